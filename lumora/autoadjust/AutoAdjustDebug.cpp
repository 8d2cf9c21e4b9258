#include "autoadjust/AutoAdjustDebug.h"

#include "base/ExceptionLog.h"

#include <QMutex>
#include <QPointer>
#include <QWidget>

#include <cstdarg>
#include <cstdio>

namespace {

// A guarded pointer, so that a window deleted by its owner is never closed
// through a dangling pointer.
QPointer<QWidget>& TraceWindow()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

void AutoAdjustDebugSetWindow(QWidget* window)
{
    TraceWindow() = window;
}

QWidget* AutoAdjustDebugWindow()
{
    return TraceWindow().data();
}

void AutoAdjustDebugClose()
{
    try {
        QPointer<QWidget> window = TraceWindow();
        TraceWindow().clear();
        if (window)
            window->close();
    } LUMORA_CATCH_AND_LOG
}

namespace {

struct TraceSink
{
    QMutex mutex;
    std::function<void(const CAutoAdjustTraceLine&)> sink;
};

TraceSink& Sink()
{
    static TraceSink sink;
    return sink;
}

} // namespace

void AutoAdjustDebugSetSink(std::function<void(const CAutoAdjustTraceLine&)> sink)
{
    QMutexLocker lock(&Sink().mutex);
    Sink().sink = std::move(sink);
}

void AutoAdjustDebugPrint(int flags, const char* ctrlName, const char* funcName, int line,
                          const char* format, ...)
{
    Q_UNUSED(line);
    try {
        QMutexLocker lock(&Sink().mutex);
        if (!Sink().sink || !format)
            return;
        char text[1024];
        va_list args;
        va_start(args, format);
        vsnprintf(text, sizeof text, format, args);
        va_end(args);
        CAutoAdjustTraceLine traced;
        traced.flags = flags;
        traced.control = QString::fromUtf8(ctrlName ? ctrlName : "");
        traced.function = QString::fromUtf8(funcName ? funcName : "");
        traced.text = QString::fromUtf8(text);
        Sink().sink(traced);
    } LUMORA_CATCH_AND_LOG
}
