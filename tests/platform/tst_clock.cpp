/*
 * Checks Clock and ClockTimer, for the most part on virtual time. A ScopedTestClock takes the
 * place of Clock::Instance() until it leaves scope, and its Advance or Run moves the time forward
 * and fires the timers that fall due on the way. Without an argument it starts at 1000000 ms,
 * which is why expected times add or subtract that number. Timers are declared after the test
 * clock, so they are destroyed before it. The last test leaves the real clock in place and waits
 * through the event loop.
 */
#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

using platform::Clock;
using platform::ClockTimer;
using platform::ScopedTestClock;

class tst_clock : public QObject
{
    Q_OBJECT

private slots:
    void realClockIsDefault();
    void timersFireInDueOrder();
    void repeatingTimerKeepsItsBeat();
    void stopAndRestart();
    void handlerStartsTimerWithinSpan();
    void runDeliversQueuedSlotsBetweenTimers();
    void singleShotFollowsContext();
    void timerInAnotherThreadFiresThere();
    void realTimerStillRuns();
};

void tst_clock::realClockIsDefault()
{
    Clock& real = Clock::Instance();
    const qint64 before = real.Msecs();
    {
        // The inner block limits the replacement: the real clock must be back as the instance
        // right after the closing brace.
        ScopedTestClock test(5000);
        QCOMPARE(&Clock::Instance(), static_cast<Clock*>(&test.clock()));
        QCOMPARE(Clock::Instance().Msecs(), qint64(5000));
        QCOMPARE(Clock::NowMsecs(), qint64(5000));
        const QDateTime start = Clock::Instance().CurrentDateTime();
        // Both the millisecond count and the calendar time have to move by the same 1500 ms, so
        // 5000 becomes 6500.
        test.Advance(1500);
        QCOMPARE(Clock::Instance().Msecs(), qint64(6500));
        QCOMPARE(start.msecsTo(Clock::Instance().CurrentDateTime()), qint64(1500));
    }
    QCOMPARE(&Clock::Instance(), &real);
    QVERIFY(real.Msecs() >= before);
    // Taken between two readings of the real clock, so the static shortcut must read the same time
    // source as the instance.
    const qint64 now = Clock::NowMsecs();
    QVERIFY(now >= before && now <= real.Msecs());
}

void tst_clock::timersFireInDueOrder()
{
    ScopedTestClock test;
    QStringList order;
    QList<qint64> at;
    ClockTimer late;
    ClockTimer early;
    ClockTimer same;
    for (auto pair : {std::make_pair(&late, "late"), std::make_pair(&early, "early"),
                      std::make_pair(&same, "same")}) {
        pair.first->setSingleShot(true);
        const QString name = QString::fromLatin1(pair.second);
        // The name is copied because it dies with each pass of the loop, while the two lists
        // outlive all firings and are captured by reference.
        connect(pair.first, &ClockTimer::timeout, this, [&, name] {
            order << name;
            at << Clock::Instance().Msecs() - 1000000;
        });
    }
    // late and same share the due time 5000. late is started first and is expected to fire first,
    // so ties need a stable order.
    late.start(5000);
    early.start(1000);
    same.start(5000);
    QCOMPARE(late.remainingTime(), 5000);
    test.Advance(999);
    QVERIFY(order.isEmpty());
    test.Advance(1);
    QCOMPARE(order, QStringList{"early"});
    QVERIFY(!early.isActive());
    // One step from 1000 to 11000 crosses the due time 5000. The handlers must see the clock at
    // 5000, not at the end of the step, which is what the list of times checks.
    test.Advance(10000);
    QCOMPARE(order, (QStringList{"early", "late", "same"}));
    QCOMPARE(at, (QList<qint64>{1000, 5000, 5000}));
    QCOMPARE(Clock::Instance().Msecs(), qint64(1000000 + 11000));
    QCOMPARE(test.clock().ActiveTimers(), 0);
}

void tst_clock::repeatingTimerKeepsItsBeat()
{
    ScopedTestClock test;
    ClockTimer timer;
    QSignalSpy spy(&timer, &ClockTimer::timeout);
    timer.start(100);
    // Firings come at 100, 200 and so on up to 1000, ten in all. The next is due at 1100, so 50 ms
    // remain at 1050.
    test.Advance(1050);
    QCOMPARE(spy.count(), 10);
    QVERIFY(timer.isActive());
    QCOMPARE(timer.remainingTime(), 50);
}

void tst_clock::stopAndRestart()
{
    ScopedTestClock test;
    ClockTimer timer;
    timer.setSingleShot(true);
    QSignalSpy spy(&timer, &ClockTimer::timeout);
    timer.start(1000);
    test.Advance(600);
    // At 600 the due time moves from 1000 to 1600. The next step ends at 1200, past the old due
    // time, without a firing, and the last 400 ms land exactly on 1600.
    timer.start(); // restarts from now
    test.Advance(600);
    QCOMPARE(spy.count(), 0);
    test.Advance(400);
    QCOMPARE(spy.count(), 1);
    timer.start(100);
    timer.stop();
    test.Advance(1000);
    QCOMPARE(spy.count(), 1);
    // A timer that is not running reports -1, which differs from 0 for one that is due now.
    QCOMPARE(timer.remainingTime(), -1);
    {
        auto* doomed = new ClockTimer;
        doomed->start(10);
        delete doomed; // leaves nothing behind to fire
    }
    test.Advance(100);
    // With the stopped timer and the deleted one both gone from the clock, no due time is left,
    // and that is reported as -1.
    QCOMPARE(test.clock().NextDue(), qint64(-1));
}

void tst_clock::handlerStartsTimerWithinSpan()
{
    ScopedTestClock test;
    ClockTimer first;
    ClockTimer second;
    first.setSingleShot(true);
    second.setSingleShot(true);
    qint64 secondAt = -1;
    // first fires at 200 and starts second for 300 ms, due at 500. This holds only if the clock
    // stands at 200 during the handler and Advance looks for new timers after each firing.
    connect(&first, &ClockTimer::timeout, this, [&] { second.start(300); });
    connect(&second, &ClockTimer::timeout, this, [&] { secondAt = Clock::Instance().Msecs(); });
    first.start(200);
    test.Advance(1000);
    QCOMPARE(secondAt, qint64(1000000 + 500));
}

// A slot queued by a timeout runs before the next timer falls due, and a
// timer it starts fires within the same span; Advance alone leaves the slot
// for the event loop.
void tst_clock::runDeliversQueuedSlotsBetweenTimers()
{
    ScopedTestClock test;
    ClockTimer first;
    ClockTimer second;
    ClockTimer late;
    first.setSingleShot(true);
    second.setSingleShot(true);
    late.setSingleShot(true);
    QList<qint64> at;
    connect(
        &first, &ClockTimer::timeout, this, [&] { second.start(50); }, Qt::QueuedConnection);
    connect(&second, &ClockTimer::timeout, this,
            [&] { at << Clock::Instance().Msecs() - 1000000; });
    connect(&late, &ClockTimer::timeout, this, [&] { at << Clock::Instance().Msecs() - 1000000; });

    first.start(100);
    late.start(120);
    // The queued slot must run while the clock stands at 100, so that second is due at 150.
    // Delivered any later, for example after late at 120, it would give a different second entry.
    test.Run(1000);
    QCOMPARE(at, (QList<qint64>{120, 150}));
    QCOMPARE(Clock::Instance().Msecs(), qint64(1000000 + 1000));

    at.clear();
    first.start(100);
    // The clock goes from 1000 to 2000 and first fires at 1100, but its slot stays queued. It runs
    // in processEvents at 2000, so second is due at 2050, and Run(49) stops one millisecond short
    // of that.
    test.Advance(1000);
    QVERIFY(!second.isActive());
    QCoreApplication::processEvents();
    QCOMPARE(second.remainingTime(), 50);
    test.Run(49);
    QVERIFY(at.isEmpty());
    test.Run(1);
    QCOMPARE(at, QList<qint64>{2050});
}

void tst_clock::singleShotFollowsContext()
{
    ScopedTestClock test;
    int calls = 0;
    auto* context = new QObject;
    // The context is deleted at 200, long before this call is due at 5000, so only the 100 ms call
    // may be counted.
    ClockTimer::singleShot(5000, context, [&] { ++calls; });
    ClockTimer::singleShot(100, this, [&] { ++calls; });
    test.Advance(200);
    QCOMPARE(calls, 1);
    delete context;
    // Delivers pending deferred deletions, so that an object waiting on deleteLater is gone before
    // the clock passes 5000.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    test.Advance(10000);
    QCOMPARE(calls, 1);
}

void tst_clock::timerInAnotherThreadFiresThere()
{
    ScopedTestClock test;
    QThread worker;
    worker.start();
    auto* timer = new ClockTimer;
    timer->setSingleShot(true);
    timer->moveToThread(&worker);
    QThread* firedIn = nullptr;
    // A direct connection runs the lambda in whichever thread emits timeout, so the recorded
    // thread shows where the timer really fired.
    connect(
        timer, &ClockTimer::timeout, timer, [&] { firedIn = QThread::currentThread(); },
        Qt::DirectConnection);
    // The start runs in the worker, and the blocking call returns only once it is done. Otherwise
    // Advance could move the clock before the timer is known to it.
    QMetaObject::invokeMethod(
        timer, [timer] { timer->start(60000); }, Qt::BlockingQueuedConnection);
    test.Advance(60000);
    // The firing happens in the other thread, so the result is polled for up to two seconds.
    QTRY_COMPARE_WITH_TIMEOUT(firedIn, &worker, 2000);
    // The timer is deleted in its own thread. This must come before quit, as the blocking call
    // needs the worker's event loop to answer.
    QMetaObject::invokeMethod(
        timer, [timer] { delete timer; }, Qt::BlockingQueuedConnection);
    worker.quit();
    worker.wait();
}

void tst_clock::realTimerStillRuns()
{
    ClockTimer timer;
    timer.setSingleShot(true);
    QSignalSpy spy(&timer, &ClockTimer::timeout);
    QElapsedTimer elapsed;
    elapsed.start();
    timer.start(20);
    QVERIFY(timer.isActive());
    QVERIFY(spy.wait(1000));
    // The bound is 15 and not 20, so a timer that fires slightly early still passes.
    QVERIFY(elapsed.elapsed() >= 15);
}

QTEST_GUILESS_MAIN(tst_clock)
#include "tst_clock.moc"
