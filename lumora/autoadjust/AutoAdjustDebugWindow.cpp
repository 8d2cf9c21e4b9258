/*
 * Keeps the one trace window of the program and ties its life to the engine's trace. Opening
 * registers the window, then starts the trace with it as view; closing forgets it, stops the trace
 * and then closes it.
 */
#include "autoadjust/AutoAdjustDebugWindow.h"

#include "autoadjust/DebugDialogAutoAdjust.h"
#include "autoadjust/engine/AutoAdjustDebug.h"
#include "base/ExceptionLog.h"
#include "store/CommandLine.h"

#include <QCoreApplication>

namespace {

DebugDialogAutoAdjust*& Window()
{
    static DebugDialogAutoAdjust* window = nullptr;
    return window;
}

} // namespace

DebugDialogAutoAdjust* AutoAdjustDebugWindow()
{
    return Window();
}

// The trace drops its view even when the window is no longer the registered one, as after
// AutoAdjustDebugClose.
void AutoAdjustDebugForget(DebugDialogAutoAdjust* window)
{
    AutoAdjustTraceForgetView(window);
    if (Window() == window)
        Window() = nullptr;
}

void AutoAdjustDebugOpen()
{
    try {
        if (DebugDialogAutoAdjust* window = Window()) {
            if (AutoAdjustTraceWindowOn())
                window->show();
            return;
        }
        const CCommandLine commandLine(QCoreApplication::arguments());
        const bool windowTrace = AutoAdjustTraceWindowOn() || commandLine.m_bDebug;
        const bool fileTrace = AutoAdjustTraceFileOn() || commandLine.m_bLog;
        // /LOG alone gives windowTrace false and fileTrace true: the window is built but stays
        // hidden.
        if (!windowTrace && !fileTrace)
            return;
        // Top-level and never deleted while the program runs: a trace call
        // on the engine's thread may still hold it.
        auto* window = new DebugDialogAutoAdjust(nullptr);
        Window() = window;
        AutoAdjustTraceStart(windowTrace, fileTrace, window);
        if (windowTrace)
            window->show();
    } LUMORA_CATCH_AND_LOG
}

void AutoAdjustDebugClose()
{
    try {
        DebugDialogAutoAdjust* window = Window();
        Window() = nullptr;
        AutoAdjustTraceStop();
        if (window)
            window->close();
    } LUMORA_CATCH_AND_LOG
}
