#include "autoadjust/engine/AutoAdjustDebug.h"

#include "base/ExceptionLog.h"
#include "platform/Clock.h"
#include "platform/UserFolders.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QMutex>
#include <QTextStream>
#include <QtDebug>

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace {

struct TraceState
{
    // Guards the view against its destruction and the open state against
    // a stop: a trace call reaches the view while holding it, so the view
    // it took stays alive for the whole call.
    QMutex mutex;
    bool open = false;
    CAutoAdjustTraceView* view = nullptr;
    // The per-user folder with a trailing slash, fixed at the start; empty
    // when that folder cannot be had.
    QString folder;
    std::atomic<bool> windowTrace{false};
    std::atomic<bool> fileTrace{false};

    std::atomic<AutoAdjustTraceNowFunction> now{nullptr};

    QMutex sinkMutex;
    std::atomic<bool> hasSink{false};
    std::function<void(const CAutoAdjustTraceLine&)> sink;
};

TraceState& State()
{
    static TraceState state;
    return state;
}

QString TraceFilePath(const QString& folder, const QDateTime& dateTime)
{
    return QStringLiteral("%1%2%3%4")
        .arg(folder, QStringLiteral("AutoAdjust"),
             dateTime.date().toString(QStringLiteral("yyyyMMdd")), QStringLiteral(".txt"));
}

// Appends a stamped line to the trace file of the day the write runs (the
// stamp inside the line is the moment of the trace call). GUI thread.
void WriteFile(const QString& folder, const QString& stamped)
{
    try {
        QFile file(TraceFilePath(folder, AutoAdjustDebugNow()));
        // Without a per-user folder the name has no folder: never write
        // beside whatever the working folder happens to be.
        if (folder.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            qDebug("log file open error");
            return;
        }
        QTextStream stream(&file);
        stream.setCodec("UTF-8");
        stream << stamped;
        stream.flush();
        file.close();
    } LUMORA_CATCH_AND_LOG
}

// Runs work on the GUI thread after what was traced before it, window
// lines included (they are queued to the same thread).
template <typename Work> void OnGuiThread(Work work)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

} // namespace

void AutoAdjustTraceStart(bool window, bool file, CAutoAdjustTraceView* view)
{
    TraceState& state = State();
    if (window)
        state.windowTrace = true;
    if (file)
        state.fileTrace = true;
    const QString folder = platform::LumoraUserFolder();
    QMutexLocker lock(&state.mutex);
    state.folder = folder.isEmpty() ? QString() : folder + QLatin1Char('/');
    state.view = view;
    state.open = true;
}

void AutoAdjustTraceStop()
{
    TraceState& state = State();
    QMutexLocker lock(&state.mutex);
    state.view = nullptr;
    state.open = false;
}

void AutoAdjustTraceForgetView(CAutoAdjustTraceView* view)
{
    TraceState& state = State();
    QMutexLocker lock(&state.mutex);
    if (state.view == view && view) {
        state.view = nullptr;
        state.open = false;
    }
}

bool AutoAdjustTraceWindowOn()
{
    return State().windowTrace;
}

bool AutoAdjustTraceFileOn()
{
    return State().fileTrace;
}

void AutoAdjustDebugSetNow(AutoAdjustTraceNowFunction now)
{
    State().now.store(now);
}

QDateTime AutoAdjustDebugNow()
{
    if (AutoAdjustTraceNowFunction now = State().now.load())
        return now();
    return platform::Clock::Instance().CurrentDateTime();
}

void AutoAdjustDebugSetSink(std::function<void(const CAutoAdjustTraceLine&)> sink)
{
    TraceState& state = State();
    QMutexLocker lock(&state.sinkMutex);
    state.hasSink = bool(sink);
    state.sink = std::move(sink);
}

void AutoAdjustDebugPrint(int flags, const char* ctrlName, const char* funcName, int line,
                          const char* format, ...)
{
    Q_UNUSED(line);
    try {
        TraceState& state = State();
        const bool windowTrace = state.windowTrace;
        const bool fileTrace = state.fileTrace;
        const bool hasSink = state.hasSink;
        if ((!windowTrace && !fileTrace && !hasSink) || !format)
            return;

        const QDateTime stamp = AutoAdjustDebugNow();
        char buffer[1024];
        va_list args;
        va_start(args, format);
        const int written = vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        if (written < 0)
            buffer[0] = '\0';
        const QString text = QString::fromUtf8(buffer);
        const QString control = QLatin1String(ctrlName ? ctrlName : "");

        if (hasSink) {
            QMutexLocker lock(&state.sinkMutex);
            if (state.sink) {
                CAutoAdjustTraceLine traced;
                traced.flags = flags;
                traced.control = control;
                traced.function = QString::fromUtf8(funcName ? funcName : "");
                traced.text = text;
                state.sink(traced);
            }
        }

        QMutexLocker lock(&state.mutex);
        if (!state.open)
            return;
        if ((flags & autoadjusttrace::Window) && windowTrace && state.view)
            state.view->TraceField(control, text);
        if (!(flags & (autoadjusttrace::File | autoadjusttrace::DebugOutput)))
            return;
        // Substituted in order, so a percent sign inside the text stays.
        const QString stamped =
            QStringLiteral("[%1 %2] %3\n")
                .arg(stamp.date().toString(QStringLiteral("yyyy/MM/dd")),
                     stamp.time().toString(QStringLiteral("hh:mm:ss.zzz")), text);
        if ((flags & autoadjusttrace::File) && fileTrace) {
            const QString folder = state.folder;
            OnGuiThread([folder, stamped]() { WriteFile(folder, stamped); });
        }
        if (flags & autoadjusttrace::DebugOutput)
            OnGuiThread([stamped]() { qDebug().noquote() << stamped; });
    } LUMORA_CATCH_AND_LOG
}

void AutoAdjustDebugPicture(const char* ctrlName, const char* fileName)
{
    try {
        TraceState& state = State();
        if (!state.windowTrace)
            return;
        QMutexLocker lock(&state.mutex);
        if (!state.open || !state.view)
            return;
        state.view->TracePicture(QLatin1String(ctrlName ? ctrlName : ""),
                                 QString::fromUtf8(fileName ? fileName : ""));
    } LUMORA_CATCH_AND_LOG
}
