#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <QString>

class CDesignStyle;
class QWidget;

// One message for the user, as DialogMessageWindow shows it. The defaults
// are the window's own: OK alone, OK focused, the information icon.
struct CMessageRequest
{
    QWidget* parent = nullptr;
    QString title;
    QString message;
    // QMessageBox::StandardButton flags, or-ed: Ok, Cancel, Yes, No.
    int buttons = QMessageBox::Ok;
    int defaultButton = QMessageBox::Ok;
    // QMessageBox::Icon numbering: 0 none, 1 information, 2 warning,
    // 3 critical, 4 question.
    int icon = QMessageBox::Information;
    // The user-interface language index, which picks the font family.
    int language = 0;
    // Not owned; null leaves the toolkit's look.
    CDesignStyle* style = nullptr;
    bool wordWrap = false;
};

// One file dialog: the arguments of QFileDialog::getOpenFileName and
// getSaveFileName.
struct CFileRequest
{
    QWidget* parent = nullptr;
    QString caption;
    // The start folder, or the proposed file.
    QString path;
    QString filter;
    // In: the filter shown first; out: the filter the user chose.
    QString selectedFilter;
    QFileDialog::Options options;
};

// The seam through which Lumora asks the user: its message window, the
// toolkit's critical message box and the file dialogs. The program uses the
// real dialogs; a test installs a prompt of its own that records what was
// asked and answers from a script, so that no modal window has to be
// clicked. Everything runs on the GUI thread.
class CPrompt
{
public:
    virtual ~CPrompt();

    // A DialogMessageWindow run modally: the flag of the pressed button
    // (Ok 400h, Cancel 400000h, Yes 4000h, No 10000h), or 0 when the
    // window was closed by Escape.
    virtual int Message(const CMessageRequest& request) = 0;
    // The toolkit's critical message box with the OK button alone; gives
    // QMessageBox::Ok, also when the box is closed otherwise.
    virtual int Critical(QWidget* parent, const QString& title, const QString& text) = 0;
    // The chosen file, or an empty text when the dialog was cancelled.
    virtual QString OpenFileName(CFileRequest& request) = 0;
    virtual QString SaveFileName(CFileRequest& request) = 0;

    // The prompt in use: the installed one, else the real dialogs.
    static CPrompt& Current();
    // Installs a prompt (not owned; null goes back to the real dialogs) and
    // gives the one installed before, so that it can be restored.
    static CPrompt* Install(CPrompt* prompt);
};

// The real dialogs.
class CDialogPrompt : public CPrompt
{
public:
    int Message(const CMessageRequest& request) override;
    int Critical(QWidget* parent, const QString& title, const QString& text) override;
    QString OpenFileName(CFileRequest& request) override;
    QString SaveFileName(CFileRequest& request) override;
};

// Shorthands for the prompt in use.
inline int f_PromptMessage(const CMessageRequest& request)
{
    return CPrompt::Current().Message(request);
}
inline int f_PromptCritical(QWidget* parent, const QString& title, const QString& text)
{
    return CPrompt::Current().Critical(parent, title, text);
}
inline QString f_PromptOpenFileName(CFileRequest& request)
{
    return CPrompt::Current().OpenFileName(request);
}
inline QString f_PromptSaveFileName(CFileRequest& request)
{
    return CPrompt::Current().SaveFileName(request);
}
