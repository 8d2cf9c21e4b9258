#pragma once

#include <QString>

#include <functional>

#include "app/LumoraMainWindow.h"

// How the program starts; the defaults are the program's. Tests run the
// start-up with their own socket, folders, timers and a scripted prompt.
struct CLumoraStartup
{
    // The single-instance socket; empty: CStartService::DefaultSocketPath().
    QString instanceSocket;
    int instanceWaitMs = 5000;
    CMainWindowSetup window;
    // Called with the window once it is shown, before the event loop.
    std::function<void(LumoraMainWindow&)> onShown;
    // False: return 0 right after the show instead of running the loop.
    bool runEventLoop = true;
};

// The whole program: the default logging rule, high-DPI and codec
// settings, the application object, then f_RunLumora. The process exit
// code.
int f_LumoraMain(int argc, char** argv);

// Debug output (Qt's category "default") off, through the program's own
// logging rules: QT_LOGGING_RULES and QT_LOGGING_CONF still win over it
// (the user's QtProject/qtlogging.ini does not). Called before anything
// logs, and before the application object reads the environment's rules.
void f_SetDefaultLogRules();

// Everything after the application object (which must exist): the version
// table, the single-instance check, the main window, the model-profile
// check, the message filter, the toolkit's catalogue, the show and the
// event loop. Exit codes: 0 a later start (nothing shown) or a normal end
// with the loop's result; 1 the model profile is missing or not of this
// family (after the message); -1 an exception.
int f_RunLumora(const CLumoraStartup& startup = CLumoraStartup());

// The toolkit's own catalogue for a language index: the file name, empty
// for English (the toolkit's texts are English already).
QString f_ToolkitCatalogueName(int language);
