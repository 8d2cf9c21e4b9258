/*
 * Routes questions to the user through one replaceable object. Current gives the prompt set by
 * Install or, without one, a CDialogPrompt that opens the real windows. The only shared state is
 * the pointer g_installed, which owns nothing, so the installer keeps its prompt alive while it is
 * in use.
 */
#include "widgets/Prompt.h"

#include "widgets/DialogMessageWindow.h"

namespace {

CPrompt* g_installed = nullptr;

} // namespace

CPrompt::~CPrompt()
{
    // A prompt that goes away while installed leaves the real dialogs.
    if (g_installed == this)
        g_installed = nullptr;
}

CPrompt& CPrompt::Current()
{
    // Built on the first call and kept until the program ends, so the reference stays valid.
    static CDialogPrompt dialogs;
    return g_installed ? *g_installed : dialogs;
}

CPrompt* CPrompt::Install(CPrompt* prompt)
{
    CPrompt* previous = g_installed;
    g_installed = prompt;
    // Null when the real dialogs were in use; passing that back to Install restores them. A
    // returned prompt may be reinstalled only while it still exists.
    return previous;
}

int CDialogPrompt::Message(const CMessageRequest& request)
{
    DialogMessageWindow dialog(request.parent);
    dialog.m_pDesignStyle = request.style;
    dialog.SetLanguage(request.language);
    dialog.SetTitle(request.title);
    dialog.SetMessage(request.message);
    dialog.SetButtons(request.buttons);
    dialog.SetDefaultButton(request.defaultButton);
    dialog.SetIcon(request.icon);
    dialog.SetWordWrap(request.wordWrap);
    return dialog.exec();
}

int CDialogPrompt::Critical(QWidget* parent, const QString& title, const QString& text)
{
    return QMessageBox::critical(parent, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

QString CDialogPrompt::OpenFileName(CFileRequest& request)
{
    return QFileDialog::getOpenFileName(request.parent, request.caption, request.path,
                                        request.filter, &request.selectedFilter, request.options);
}

QString CDialogPrompt::SaveFileName(CFileRequest& request)
{
    return QFileDialog::getSaveFileName(request.parent, request.caption, request.path,
                                        request.filter, &request.selectedFilter, request.options);
}
