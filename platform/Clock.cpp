/*
 * Supplies time and timers from one replaceable clock. ClockTimer::start asks the installed clock
 * whether it drives timers: if not, an inner QTimer does the waiting; if so, the timer is entered
 * in that clock's schedule and m_Driver remembers which clock holds it. TestClock::Advance takes
 * due entries out one by one, sets the time and calls back f_FireFromClock, which emits timeout. A
 * test clock has to be installed before the timers it should drive are started.
 */
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include <time.h>

namespace platform {

namespace {

RealClock& TheRealClock()
{
    static RealClock clock;
    return clock;
}

// Null stands for real time. The pointer does not own the clock.
std::atomic<Clock*> g_Installed{nullptr};

qint64 RealMsecs()
{
    // The clock and rounding of QElapsedTimer::msecsSinceReference, without
    // a timer object: this is read for every value a reply sets.
    timespec now{};
    if (::clock_gettime(CLOCK_MONOTONIC, &now) != 0) {
        QElapsedTimer timer;
        timer.start();
        return timer.msecsSinceReference();
    }
    // 12 s and 345678901 ns give 12345. The cast comes before the multiplication so that it is
    // done in 64 bits.
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace

Clock::~Clock() = default;

Clock& Clock::Instance()
{
    Clock* installed = g_Installed.load(std::memory_order_acquire);
    return installed ? *installed : TheRealClock();
}

qint64 Clock::NowMsecs()
{
    if (Clock* installed = g_Installed.load(std::memory_order_acquire))
        return installed->Msecs();
    return RealMsecs();
}

void Clock::SetInstance(Clock* clock)
{
    // Release pairs with the acquire loads, so a thread that sees the pointer also sees the clock
    // fully constructed.
    g_Installed.store(clock, std::memory_order_release);
}

void Clock::Schedule(ClockTimer*, qint64)
{
}

void Clock::Unschedule(ClockTimer*)
{
}

qint64 RealClock::Msecs() const
{
    return RealMsecs();
}

QDateTime RealClock::CurrentDateTime() const
{
    return QDateTime::currentDateTime();
}

// ---------------------------------------------------------------------------

ClockTimer::ClockTimer(QObject* parent)
    : QObject(parent)
{
    connect(&m_Timer, &QTimer::timeout, this, &ClockTimer::timeout);
}

ClockTimer::~ClockTimer()
{
    // Takes the entry out so that the schedule keeps no pointer to a dead timer.
    if (m_Driver) {
        m_Driver->Unschedule(this);
    }
}

void ClockTimer::setInterval(int msec)
{
    m_Interval = std::max(0, msec);
    m_Timer.setInterval(m_Interval);
    // As with an active QTimer, a new interval restarts the wait from now.
    if (m_Driver) {
        start();
    }
}

void ClockTimer::setSingleShot(bool singleShot)
{
    m_SingleShot = singleShot;
    m_Timer.setSingleShot(singleShot);
}

bool ClockTimer::isActive() const
{
    return m_Driver != nullptr || m_Timer.isActive();
}

int ClockTimer::remainingTime() const
{
    if (m_Driver) {
        return int(std::max<qint64>(0, m_Due - m_Driver->Msecs()));
    }
    return m_Timer.remainingTime();
}

void ClockTimer::start(int msec)
{
    setInterval(msec);
    start();
}

void ClockTimer::start()
{
    // Leaves the clock that held the timer so far, which may not be the one installed now.
    stop();
    Clock& clock = Clock::Instance();
    if (clock.DrivesTimers()) {
        m_Driver = &clock;
        m_Due = clock.Msecs() + m_Interval;
        clock.Schedule(this, m_Due);
    } else {
        m_Timer.start(m_Interval);
    }
}

void ClockTimer::stop()
{
    if (m_Driver) {
        Clock* driver = m_Driver;
        // A null driver also tells a call already queued by Advance that the timer was stopped.
        m_Driver = nullptr;
        driver->Unschedule(this);
    }
    m_Timer.stop();
}

void ClockTimer::f_FireFromClock()
{
    if (!m_Driver) {
        return; // stopped after it fell due
    }
    if (m_SingleShot) {
        // Cleared before timeout() so that a handler finds the timer inactive and may start it
        // again.
        m_Driver = nullptr;
    } else {
        // A repeating timer keeps its beat, so a long Advance fires it once
        // per interval.
        m_Due += std::max(1, m_Interval);
        // Rescheduled before timeout() so that a handler can still stop or retime it. The step of
        // at least 1 ms lets Advance reach its end with an interval of 0.
        m_Driver->Schedule(this, m_Due);
    }
    emit timeout();
}

void ClockTimer::singleShot(int msec, QObject* context, std::function<void()> functor)
{
    if (!context) {
        return;
    }
    if (!Clock::Instance().DrivesTimers()) {
        QTimer::singleShot(msec, context, std::move(functor));
        return;
    }
    // The timer has no parent; it is deleted after firing or when the context goes, whichever
    // comes first.
    auto* timer = new ClockTimer;
    timer->moveToThread(context->thread());
    timer->setSingleShot(true);
    connect(timer, &ClockTimer::timeout, context, std::move(functor));
    connect(timer, &ClockTimer::timeout, timer, &QObject::deleteLater);
    connect(context, &QObject::destroyed, timer, &QObject::deleteLater);
    timer->start(msec);
}

// ---------------------------------------------------------------------------

struct TestClock::Private
{
    struct Entry
    {
        ClockTimer* timer;
        qint64 due;
        // Running number that decides between equal due times: the timer scheduled first fires
        // first.
        quint64 order;
    };
    // Guards entries and nextOrder; now is atomic because it is read without the lock.
    mutable std::mutex mutex;
    std::vector<Entry> entries;
    quint64 nextOrder = 0;
    std::atomic<qint64> now{0};
    qint64 start = 0;
    QDateTime startTime;
};

TestClock::TestClock(qint64 startMsecs, const QDateTime& startTime)
    : d(new Private)
{
    d->now = startMsecs;
    d->start = startMsecs;
    d->startTime = startTime;
}

TestClock::~TestClock()
{
    if (&Clock::Instance() == this) {
        Clock::SetInstance(nullptr);
    }
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        for (const Private::Entry& entry : d->entries) {
            // Without this, a timer outliving the clock would call Unschedule on a destroyed
            // object.
            entry.timer->m_Driver = nullptr;
        }
        d->entries.clear();
    }
    delete d;
}

qint64 TestClock::Msecs() const
{
    return d->now.load();
}

QDateTime TestClock::CurrentDateTime() const
{
    // Wall time follows the monotonic value: with a start of 1000000 at 9:00, 1060000 reads 9:01.
    return d->startTime.addMSecs(d->now.load() - d->start);
}

void TestClock::SetMsecs(qint64 msecs)
{
    d->now = msecs;
}

void TestClock::Schedule(ClockTimer* timer, qint64 due)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // Keeps at most one entry per timer; a rescheduled one queues behind others with the same due
    // time.
    d->entries.erase(std::remove_if(d->entries.begin(), d->entries.end(),
                                    [timer](const Private::Entry& e) { return e.timer == timer; }),
                     d->entries.end());
    d->entries.push_back({timer, due, d->nextOrder++});
}

void TestClock::Unschedule(ClockTimer* timer)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->entries.erase(std::remove_if(d->entries.begin(), d->entries.end(),
                                    [timer](const Private::Entry& e) { return e.timer == timer; }),
                     d->entries.end());
}

qint64 TestClock::NextDue() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    qint64 next = -1;
    for (const Private::Entry& entry : d->entries) {
        if (next < 0 || entry.due < next) {
            next = entry.due;
        }
    }
    return next;
}

int TestClock::ActiveTimers() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return int(d->entries.size());
}

void TestClock::Advance(qint64 msec)
{
    // A negative span counts as 0, and Advance(0) still fires what is already due.
    const qint64 target = d->now.load() + std::max<qint64>(0, msec);
    // Searches afresh each round, since a handler may have added or removed entries. From 1000000,
    // Advance(250) fires a repeating 100 ms timer at 1000100 and 1000200, then stops at 1000250.
    for (;;) {
        ClockTimer* timer = nullptr;
        {
            std::lock_guard<std::mutex> lock(d->mutex);
            auto first = d->entries.end();
            for (auto it = d->entries.begin(); it != d->entries.end(); ++it) {
                if (it->due <= target && (first == d->entries.end() || it->due < first->due ||
                                          (it->due == first->due && it->order < first->order))) {
                    first = it;
                }
            }
            if (first == d->entries.end()) {
                d->now = target;
                return;
            }
            timer = first->timer;
            // An entry left overdue by SetMsecs fires without turning the clock back.
            if (first->due > d->now.load()) {
                d->now = first->due;
            }
            d->entries.erase(first);
            // A timer of another thread may be deleted there as soon as the
            // lock is free; its destructor unschedules it under this lock, so
            // it is alive while the call is posted, and a posted call dies
            // with its object.
            if (timer->thread() != QThread::currentThread()) {
                QMetaObject::invokeMethod(
                    timer, [timer] { timer->f_FireFromClock(); }, Qt::QueuedConnection);
                continue;
            }
        }
        // Called with the mutex released, because firing may call Schedule or Unschedule, which
        // lock it again.
        timer->f_FireFromClock();
    }
}

void TestClock::Run(qint64 msec)
{
    const qint64 target = d->now.load() + std::max<qint64>(0, msec);
    // Lets work already posted start its timers before the first due time is looked up.
    QCoreApplication::processEvents();
    for (;;) {
        const qint64 next = NextDue();
        if (next < 0 || next > target)
            break;
        // An overdue entry gives a negative difference, which becomes 0.
        Advance(std::max<qint64>(0, next - d->now.load()));
        QCoreApplication::processEvents();
    }
    Advance(target - d->now.load());
}

// ---------------------------------------------------------------------------

ScopedTestClock::ScopedTestClock(qint64 startMsecs)
    : m_Clock(startMsecs),
      m_Previous(&Clock::Instance())
{
    Clock::SetInstance(&m_Clock);
}

ScopedTestClock::~ScopedTestClock()
{
    // Restores null rather than the real clock's address, so NowMsecs keeps its direct path. This
    // runs before m_Clock is destroyed.
    Clock::SetInstance(m_Previous == &TheRealClock() ? nullptr : m_Previous);
}

} // namespace platform
