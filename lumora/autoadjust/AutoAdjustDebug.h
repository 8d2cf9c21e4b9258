#pragma once

#include <QString>

#include <functional>

class QWidget;

// The auto-adjust trace window (shown with /DEBUG) is one per program. Its
// owner registers it here when it opens it; the main window closes it at
// shut-down through AutoAdjustDebugClose.

// Remembers window as the open trace window (null forgets it). The window
// is not owned; one that is destroyed is forgotten by itself.
void AutoAdjustDebugSetWindow(QWidget* window);
// The open trace window, or null.
QWidget* AutoAdjustDebugWindow();
// Closes the trace window when one is open and forgets it; does nothing
// otherwise.
void AutoAdjustDebugClose();

// Destinations of a trace line, a bit set: a field of the trace window
// named by its control name, the trace file, the debug output. Progress and
// value lines go to the window's log area and the file.
namespace autoadjusttrace {
constexpr int Window = 1;
constexpr int File = 2;
constexpr int DebugOutput = 4;
constexpr int Log = Window | File;
} // namespace autoadjusttrace

// One trace line of the automatic adjustment, from any thread. The format is
// always a literal; texts from outside go in as "%s" arguments. Until the
// trace window and file exist, a line goes only to the sink below; without
// one nothing is formatted.
void AutoAdjustDebugPrint(int flags, const char* ctrlName, const char* funcName, int line,
                          const char* format, ...) __attribute__((format(printf, 5, 6)));

// Receives every formatted trace line (at most 1023 bytes) on the thread
// that traced it; an empty function removes the sink. Tests read the
// engine's traces through it.
struct CAutoAdjustTraceLine
{
    int flags = 0;
    QString control;
    QString function;
    QString text;
};
void AutoAdjustDebugSetSink(std::function<void(const CAutoAdjustTraceLine&)> sink);
