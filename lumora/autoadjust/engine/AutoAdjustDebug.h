#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class DebugDialogAutoAdjust;

// The trace of the automatic adjustment: a trace window (shown with /DEBUG)
// and a daily trace file (with /LOG), both off unless the program was
// started with those switches. The process-wide state is two switches that
// only ever turn on and one trace window; AutoAdjustDebugOpen and
// AutoAdjustDebugClose change it on the GUI thread, the print and picture
// calls read it from any thread and hand their work to the window by
// queued signals.

// Destinations of a trace line, a bit set: a field of the trace window
// named by its control name, the trace file, the debug output. Progress and
// value lines go to the window's log area and the file.
namespace autoadjusttrace {
constexpr int Window = 1;
constexpr int File = 2;
constexpr int DebugOutput = 4;
constexpr int Log = Window | File;
} // namespace autoadjusttrace

// Opens the trace at the start of a full run, GUI thread. The first call
// reads the program's arguments; with /DEBUG or /LOG it builds the window
// (shown with /DEBUG, hidden with /LOG alone). A later call shows the
// window again when /DEBUG was given.
void AutoAdjustDebugOpen();

// One trace line, from any thread. The format is always a literal; texts
// from outside (camera names, profile texts, file names) go in as "%s"
// values. The text is formatted into 1024 bytes (at most 1023 characters)
// and read as UTF-8. ctrlName names the window field for bit 0 (empty
// otherwise); funcName and line are accepted and not used. With both
// switches off (and no test sink) it returns before formatting.
void AutoAdjustDebugPrint(int flags, const char* ctrlName, const char* funcName, int line,
                          const char* format, ...) __attribute__((format(printf, 5, 6)));

// Shows an image file (UTF-8 path) in the window's QLabel ctrlName; only
// with /DEBUG. Any thread.
void AutoAdjustDebugPicture(const char* ctrlName, const char* fileName);

// Closes (hides) the trace window when one is open and forgets it; the
// switches stay. A later open builds a new window. GUI thread.
void AutoAdjustDebugClose();

// The trace window, or null.
DebugDialogAutoAdjust* AutoAdjustDebugWindow();
// Forgets window if it is the trace window; its destructor calls this.
void AutoAdjustDebugForget(DebugDialogAutoAdjust* window);

// The local date and time of the trace: the stamp of a line and the day of
// its file. The platform clock unless a test installed its own function
// (null restores it).
using AutoAdjustTraceNowFunction = QDateTime (*)();
void AutoAdjustDebugSetNow(AutoAdjustTraceNowFunction now);
QDateTime AutoAdjustDebugNow();

// Receives every formatted trace line on the thread that traced it,
// whatever the switches; an empty function removes the sink. Tests read the
// engine's traces through it.
struct CAutoAdjustTraceLine
{
    int flags = 0;
    QString control;
    QString function;
    QString text;
};
void AutoAdjustDebugSetSink(std::function<void(const CAutoAdjustTraceLine&)> sink);
