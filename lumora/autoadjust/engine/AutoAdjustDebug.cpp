#include "autoadjust/AutoAdjustDebug.h"

#include "autoadjust/DebugDialogAutoAdjust.h"
#include "base/ExceptionLog.h"
#include "platform/Clock.h"
#include "store/CommandLine.h"

#include <QCoreApplication>
#include <QMutex>

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace {

struct TraceState
{
    // Guards the window reference against the window's destruction: a
    // trace call emits while holding it, so the window it took stays alive
    // for the whole call.
    QMutex mutex;
    DebugDialogAutoAdjust* window = nullptr;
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

} // namespace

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

DebugDialogAutoAdjust* AutoAdjustDebugWindow()
{
    TraceState& state = State();
    QMutexLocker lock(&state.mutex);
    return state.window;
}

void AutoAdjustDebugForget(DebugDialogAutoAdjust* window)
{
    TraceState& state = State();
    QMutexLocker lock(&state.mutex);
    if (state.window == window)
        state.window = nullptr;
}

void AutoAdjustDebugOpen()
{
    try {
        TraceState& state = State();
        if (DebugDialogAutoAdjust* window = AutoAdjustDebugWindow()) {
            if (state.windowTrace)
                window->show();
            return;
        }
        const CCommandLine commandLine(QCoreApplication::arguments());
        if (commandLine.m_bDebug)
            state.windowTrace = true;
        if (commandLine.m_bLog)
            state.fileTrace = true;
        if (!state.windowTrace && !state.fileTrace)
            return;
        // Top-level and never deleted while the program runs: a trace call
        // on the engine's thread may still hold it.
        auto* window = new DebugDialogAutoAdjust(nullptr);
        {
            QMutexLocker lock(&state.mutex);
            state.window = window;
        }
        if (state.windowTrace)
            window->show();
    } LUMORA_CATCH_AND_LOG
}

void AutoAdjustDebugClose()
{
    try {
        DebugDialogAutoAdjust* window = nullptr;
        {
            TraceState& state = State();
            QMutexLocker lock(&state.mutex);
            window = state.window;
            state.window = nullptr;
        }
        if (window)
            window->close();
    } LUMORA_CATCH_AND_LOG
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
        DebugDialogAutoAdjust* window = state.window;
        if (!window)
            return;
        if ((flags & autoadjusttrace::Window) && windowTrace)
            emit window->signalCtrlID(control, text);
        if (!(flags & (autoadjusttrace::File | autoadjusttrace::DebugOutput)))
            return;
        // Substituted in order, so a percent sign inside the text stays.
        const QString stamped =
            QStringLiteral("[%1 %2] %3\n")
                .arg(stamp.date().toString(QStringLiteral("yyyy/MM/dd")),
                     stamp.time().toString(QStringLiteral("hh:mm:ss.zzz")), text);
        if ((flags & autoadjusttrace::File) && fileTrace)
            emit window->signalFile(stamped);
        if (flags & autoadjusttrace::DebugOutput)
            emit window->signalConsole(stamped);
    } LUMORA_CATCH_AND_LOG
}

void AutoAdjustDebugPicture(const char* ctrlName, const char* fileName)
{
    try {
        TraceState& state = State();
        if (!state.windowTrace)
            return;
        QMutexLocker lock(&state.mutex);
        if (!state.window)
            return;
        emit state.window->signalPicture(QLatin1String(ctrlName ? ctrlName : ""),
                                         QString::fromUtf8(fileName ? fileName : ""));
    } LUMORA_CATCH_AND_LOG
}
