#include "autoadjust/engine/AutoAdjustClock.h"

#include "platform/Clock.h"

#include <QEventLoop>
#include <QMutex>
#include <QObject>

#include <algorithm>
#include <cmath>

namespace {

// Longest real slice of a wait before the stop flag is looked at again.
constexpr int kSliceMs = 10;

struct TimeScale
{
    QMutex mutex;
    double scale = 1.0;
    int floorMs = 0;
};

TimeScale& Scale()
{
    static TimeScale scale;
    return scale;
}

// Runs the thread's event loop until a timer of msec on the platform clock
// fires (0: one pass through the pending events). The timer lives on the
// stack and is gone when the wait returns, on the thread that made it: no
// deferred delete is left for the thread's own finish.
void RunEventsFor(int msec)
{
    QEventLoop loop;
    platform::ClockTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &platform::ClockTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(msec);
    loop.exec();
}

} // namespace

CAutoAdjustClock::CAutoAdjustClock()
{
    QMutexLocker lock(&Scale().mutex);
    m_Scale = Scale().scale;
    m_FloorMs = Scale().floorMs;
}

void CAutoAdjustClock::SetTimeScale(double scale, int floorMs)
{
    QMutexLocker lock(&Scale().mutex);
    Scale().scale = scale > 0 ? scale : 0.0;
    Scale().floorMs = std::max(floorMs, 0);
}

double CAutoAdjustClock::TimeScale()
{
    QMutexLocker lock(&Scale().mutex);
    return Scale().scale;
}

int CAutoAdjustClock::FloorMs()
{
    QMutexLocker lock(&Scale().mutex);
    return Scale().floorMs;
}

int CAutoAdjustClock::Sleep(int nominalMs)
{
    if (IsStopped())
        return -2000;
    const int nominal = std::max(nominalMs, 0);
    m_Nominal.fetch_add(nominal, std::memory_order_acq_rel);
    return f_Wait(nominal * m_Scale);
}

int CAutoAdjustClock::Pause()
{
    if (IsStopped())
        return -2000;
    m_Nominal.fetch_add(PauseMs, std::memory_order_acq_rel);
    m_Pauses.fetch_add(1, std::memory_order_acq_rel);
    return f_Wait(std::max(PauseMs * m_Scale, double(m_FloorMs)));
}

int CAutoAdjustClock::f_Wait(double realMs)
{
    const qint64 span = qint64(std::llround(realMs));
    if (span <= 0) {
        RunEventsFor(0);
        return IsStopped() ? -2000 : 0;
    }
    const platform::Clock& clock = platform::Clock::Instance();
    const qint64 due = clock.Msecs() + span;
    for (;;) {
        const qint64 left = due - clock.Msecs();
        if (left <= 0)
            break;
        RunEventsFor(int(std::min<qint64>(left, kSliceMs)));
        if (IsStopped())
            return -2000;
    }
    return IsStopped() ? -2000 : 0;
}
