#pragma once

// What every test of the engine's steps shares: the trace lines the engine
// wrote, the engine with a test body run on its own thread, and the run of
// a thread to its end with this thread's event loop going.

#include <QCoreApplication>
#include <QEventLoop>
#include <QMutex>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

#include "FakeAutoAdjustHost.h"
#include "autoadjust/engine/AutoAdjustDebug.h"
#include "autoadjust/engine/AutoAdjustThread.h"

namespace proberig {

inline QMutex& TraceMutex()
{
    static QMutex mutex;
    return mutex;
}

inline QStringList& TraceLines()
{
    static QStringList lines;
    return lines;
}

// The trace lines written since the last clear, in order.
inline QStringList Traces()
{
    QMutexLocker lock(&TraceMutex());
    return TraceLines();
}

inline void InstallTraceSink()
{
    AutoAdjustDebugSetSink([](const CAutoAdjustTraceLine& line) {
        QMutexLocker lock(&TraceMutex());
        TraceLines() << line.text;
    });
}

inline void ClearTraces()
{
    QMutexLocker lock(&TraceMutex());
    TraceLines().clear();
}

// A new host that is ready, not cancelled and with its capture ready.
inline std::unique_ptr<FakeAutoAdjustHost> ReadyHost()
{
    auto host = std::make_unique<FakeAutoAdjustHost>();
    host->SetUIState(1);
    host->SetCancelState(0);
    host->SetCaptureNotReady(0);
    return host;
}

// A test that failed with its engine still running stops it, so that the
// next test starts clean.
inline void StopEngine(AutoAdjustThread* engine)
{
    if (engine && engine->isRunning()) {
        engine->RequestStop();
        QTRY_VERIFY(engine->isFinished());
    }
}

// The engine with a test body: without a body it runs as the page runs it;
// with one, the body runs on the engine's thread after the first two of the
// run's targets are taken from the host. Self is the test's probe class,
// which makes the members under test reachable.
template <class Self> class BodyProbe : public AutoAdjustThread
{
public:
    explicit BodyProbe(FakeAutoAdjustHost* host)
        : AutoAdjustThread(host)
    {
    }

    std::function<int(Self&)> body;
    int result = 1;

protected:
    void run() override
    {
        if (!body) {
            AutoAdjustThread::run();
            return;
        }
        m_TargetIds = tab->GetTargetIds().mid(0, 2);
        result = body(static_cast<Self&>(*this));
    }
};

// Starts the thread unless it already runs or ran, and runs this thread's
// events until it has ended, so the fake host answers; false when it did
// not end within the guard (against a hanging engine).
inline bool RunToEnd(QThread& thread, int timeoutMs)
{
    QEventLoop loop;
    QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (!thread.isRunning() && !thread.isFinished())
        thread.start();
    guard.start(timeoutMs);
    if (!thread.isFinished())
        loop.exec();
    const bool ended = thread.wait(1000);
    // What the engine emitted last may still be queued here when it ended
    // before the loop ran.
    QCoreApplication::processEvents();
    return ended;
}

// Requests as "name(args)" lines, a list argument as its size in brackets.
inline QStringList Describe(const QList<FakeAutoAdjustHost::Event>& events)
{
    QStringList lines;
    for (const FakeAutoAdjustHost::Event& event : events) {
        QStringList args;
        for (const QVariant& arg : event.args)
            args << (arg.type() == QVariant::List ? QStringLiteral("[%1]").arg(arg.toList().size())
                                                  : arg.toString());
        lines << QStringLiteral("%1(%2)").arg(event.name, args.join(QLatin1Char(',')));
    }
    return lines;
}

} // namespace proberig
