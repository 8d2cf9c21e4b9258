#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// The trace of the automatic adjustment: a trace window (shown with /DEBUG)
// and a daily trace file (with /LOG), both off unless the program was
// started with those switches. The engine traces through the functions
// here and knows the window only as a view that the page installs; the
// trace file is written here. The process-wide state is two switches that
// only ever turn on, whether the trace is open and the view;
// AutoAdjustTraceStart and AutoAdjustTraceStop change it on the GUI
// thread, the print and picture calls read it from any thread. File and
// debug-output lines are written on the GUI thread, in the order traced.

// Destinations of a trace line, a bit set: a field of the trace window
// named by its control name, the trace file, the debug output. Progress and
// value lines go to the window's log area and the file.
namespace autoadjusttrace {
constexpr int Window = 1;
constexpr int File = 2;
constexpr int DebugOutput = 4;
constexpr int Log = Window | File;
} // namespace autoadjusttrace

// Where the window's lines go. Both calls come from any thread with the
// trace's lock held: a view hands the work to its own thread and returns.
class CAutoAdjustTraceView
{
public:
    // Text for the field named control.
    virtual void TraceField(const QString& control, const QString& text) = 0;
    // An image file to show in the picture named control.
    virtual void TracePicture(const QString& control, const QString& fileName) = 0;

protected:
    ~CAutoAdjustTraceView() = default;
};

// Opens the trace, GUI thread: turns on the switches given (a switch once
// on stays on), installs the view (null: none) and fixes the trace
// file's folder. Lines are written from now until AutoAdjustTraceStop.
void AutoAdjustTraceStart(bool window, bool file, CAutoAdjustTraceView* view);
// Closes the trace and forgets the view; the switches stay. GUI thread.
void AutoAdjustTraceStop();
// Closes the trace if view is the installed one: a view's destructor calls
// this, and once it returns no trace call uses the view any more.
void AutoAdjustTraceForgetView(CAutoAdjustTraceView* view);
// The switches as they stand.
bool AutoAdjustTraceWindowOn();
bool AutoAdjustTraceFileOn();

// One trace line, from any thread. The format is always a literal; texts
// from outside (camera names, profile texts, file names) go in as "%s"
// values. The text is formatted into 1024 bytes (at most 1023 characters)
// and read as UTF-8. ctrlName names the window field for bit 0 (empty
// otherwise); funcName and line are accepted and not used. With both
// switches off (and no test sink) it returns before formatting.
void AutoAdjustDebugPrint(int flags, const char* ctrlName, const char* funcName, int line,
                          const char* format, ...) __attribute__((format(printf, 5, 6)));

// Shows an image file (UTF-8 path) in the window's picture ctrlName; only
// with /DEBUG. Any thread.
void AutoAdjustDebugPicture(const char* ctrlName, const char* fileName);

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
