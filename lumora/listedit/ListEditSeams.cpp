/*
 * Holds the two replaceable runners behind the editor's modal windows. Each call looks up the
 * installed runner and falls back to the real window, and installing one returns its predecessor
 * so that the caller can restore it. The runners live in plain globals without a lock.
 */
#include "listedit/ListEditSeams.h"

#include <QDialog>

#include "search/PJSearch.h"

namespace {

CProjectorSearchRunner* g_SearchRunner = nullptr;
EditorDialogRunner g_DialogRunner;

} // namespace

CProjectorSearchRunner::~CProjectorSearchRunner() = default;

CProjectorSearchRunner& CProjectorSearchRunner::Current()
{
    static CPJSearchRunner real;
    return g_SearchRunner ? *g_SearchRunner : real;
}

CProjectorSearchRunner* CProjectorSearchRunner::Install(CProjectorSearchRunner* runner)
{
    CProjectorSearchRunner* previous = g_SearchRunner;
    g_SearchRunner = runner;
    return previous;
}

int CPJSearchRunner::Run(CProjectorSearchRequest& request, SelectIpList* chosen)
{
    PJSearch search;
    search.SetLanguage(request.language);
    search.m_pStyle = request.style;
    const int result = search.Exec(request.appFlag, request.current, request.nicIndex,
                                   request.nicAddresses, request.parent, request.maxCount);
    // On any other result chosen keeps what the caller had in it.
    if (result == 1 && chosen)
        *chosen = search.GetSelectedList();
    search.GetLastAddressInput(&request.nicIndex, request.nicAddresses);
    return result;
}

int f_ExecEditorDialog(QDialog& dialog)
{
    if (g_DialogRunner)
        return g_DialogRunner(dialog);
    return dialog.exec();
}

EditorDialogRunner InstallEditorDialogRunner(EditorDialogRunner runner)
{
    // The old runner must be moved out before the next line overwrites it.
    EditorDialogRunner previous = std::move(g_DialogRunner);
    g_DialogRunner = std::move(runner);
    return previous;
}
