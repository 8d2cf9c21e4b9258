#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>

// Where both programs take their time from. Real time is the default; a test
// installs a TestClock and moves it forward, so timers of seconds or minutes
// fire at once and in a known order, without waiting.
namespace platform {

class ClockTimer;

class Clock
{
public:
    virtual ~Clock();

    // Milliseconds on a monotonic clock: only differences mean anything, and
    // the value never decreases, whatever the wall clock does.
    virtual qint64 Msecs() const = 0;
    // The local wall-clock time.
    virtual QDateTime CurrentDateTime() const = 0;

    // The clock in use: the real one unless a test installed another.
    static Clock& Instance();
    // Instance().Msecs(), without the virtual call under real time: what a
    // hot path (a stamp per value of a reply) reads.
    static qint64 NowMsecs();
    // Installs a clock (nullptr: the real one again). The caller keeps
    // ownership and must uninstall it before deleting it.
    static void SetInstance(Clock* clock);

protected:
    friend class ClockTimer;
    // A clock that drives ClockTimers itself (the test clock) takes the
    // timers started while it is installed; the real clock leaves them to
    // their QTimer.
    virtual bool DrivesTimers() const { return false; }
    virtual void Schedule(ClockTimer* timer, qint64 due);
    virtual void Unschedule(ClockTimer* timer);
};

// The real clock: CLOCK_MONOTONIC and QDateTime::currentDateTime().
class RealClock final : public Clock
{
public:
    qint64 Msecs() const override;
    QDateTime CurrentDateTime() const override;
};

// A timer with QTimer's interface that runs on the clock installed when it
// is started: a QTimer under real time, the test clock's schedule under a
// TestClock. It belongs to the thread it lives in, as a QTimer does.
class ClockTimer : public QObject
{
    Q_OBJECT

public:
    explicit ClockTimer(QObject* parent = nullptr);
    ~ClockTimer() override;

    void setInterval(int msec);
    int interval() const { return m_Interval; }
    void setSingleShot(bool singleShot);
    bool isSingleShot() const { return m_SingleShot; }
    void setTimerType(Qt::TimerType type) { m_Timer.setTimerType(type); }
    bool isActive() const;
    // Milliseconds until the timer fires, 0 when overdue, -1 when inactive.
    int remainingTime() const;

    // Calls functor once after msec on the clock in use, in context's
    // thread; nothing when context is destroyed first.
    static void singleShot(int msec, QObject* context, std::function<void()> functor);

public slots:
    void start();
    void start(int msec);
    void stop();

signals:
    void timeout();

private:
    friend class TestClock;
    void f_FireFromClock();

    QTimer m_Timer;
    int m_Interval = 0;
    bool m_SingleShot = false;
    Clock* m_Driver = nullptr; // the test clock holding this timer, if any
    qint64 m_Due = 0;
};

// A clock that stands still until Advance moves it. Timers started while it
// is installed fire inside Advance, in the order they fall due, each with
// Msecs() at its own due time. A timer living in another thread is fired
// through that thread's event loop (queued), so its handler runs there.
class TestClock : public Clock
{
public:
    explicit TestClock(qint64 startMsecs = 1000000,
                       const QDateTime& startTime = QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    ~TestClock() override;

    qint64 Msecs() const override;
    QDateTime CurrentDateTime() const override;

    // Moves the clock forward by msec, firing what falls due on the way,
    // including timers that a fired handler starts within the span.
    void Advance(qint64 msec);
    // Advance in steps: after each due time that fires a timer, the calling
    // thread's pending events run (QCoreApplication::processEvents), so what
    // a handler posts (a queued slot, a deferred delivery) happens before
    // the next timer falls due, as under real time. Timers of other threads
    // are fired, not waited for.
    void Run(qint64 msec);
    // Sets the time without firing anything (a jump of the wall clock only
    // when msecs is unchanged).
    void SetMsecs(qint64 msecs);
    // Due time of the next active timer, -1 when none is active.
    qint64 NextDue() const;
    int ActiveTimers() const;

protected:
    bool DrivesTimers() const override { return true; }
    void Schedule(ClockTimer* timer, qint64 due) override;
    void Unschedule(ClockTimer* timer) override;

private:
    struct Private;
    Private* d;
};

// Installs a TestClock for the lifetime of the object.
class ScopedTestClock
{
public:
    explicit ScopedTestClock(qint64 startMsecs = 1000000);
    ~ScopedTestClock();
    ScopedTestClock(const ScopedTestClock&) = delete;
    ScopedTestClock& operator=(const ScopedTestClock&) = delete;

    TestClock& clock() { return m_Clock; }
    void Advance(qint64 msec) { m_Clock.Advance(msec); }
    void Run(qint64 msec) { m_Clock.Run(msec); }

private:
    TestClock m_Clock;
    Clock* m_Previous;
};

} // namespace platform
