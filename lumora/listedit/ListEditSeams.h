#pragma once

#include <QHostAddress>

#include <functional>

#include "search/PJSearchDlg.h"

class CDesignStyle;
class QDialog;
class QWidget;

// The two seams through which the projector list editor's commands run
// modal windows: the projector search and the name and projector-data
// dialogs. The program uses the real windows; a test installs its own
// runner that answers without a window being clicked. Everything runs on
// the GUI thread.

// One run of the projector search.
struct CProjectorSearchRequest
{
    // The application flag of the search dialog.
    int appFlag = 0;
    // The current connection's address (none for the editor).
    QHostAddress current;
    // The largest number of projectors the user may choose.
    int maxCount = 0;
    int language = 0;
    // Not owned; null leaves the toolkit's look.
    CDesignStyle* style = nullptr;
    QWidget* parent = nullptr;
    // In: the network interface used last; out: the one the search used
    // last, whether or not a choice was accepted.
    int nicIndex = 0;
    QHostAddress nicAddresses[2];
};

class CProjectorSearchRunner
{
public:
    virtual ~CProjectorSearchRunner();

    // Runs the search modally: 1 when the user accepted a choice, which
    // then is in chosen (in the user's order), else 0.
    virtual int Run(CProjectorSearchRequest& request, SelectIpList* chosen) = 0;

    // The runner in use: the installed one, else the real search.
    static CProjectorSearchRunner& Current();
    // Installs a runner (not owned; null goes back to the real search) and
    // gives the one installed before.
    static CProjectorSearchRunner* Install(CProjectorSearchRunner* runner);
};

// The real search dialog, through PJSearch.
class CPJSearchRunner : public CProjectorSearchRunner
{
public:
    int Run(CProjectorSearchRequest& request, SelectIpList* chosen) override;
};

// Runs a filled-in editor dialog modally and gives its result
// (QDialog::DialogCode). The default is the dialog's own exec().
using EditorDialogRunner = std::function<int(QDialog&)>;
int f_ExecEditorDialog(QDialog& dialog);
// Installs a runner (an empty one goes back to exec()) and gives the one
// installed before.
EditorDialogRunner InstallEditorDialogRunner(EditorDialogRunner runner);
