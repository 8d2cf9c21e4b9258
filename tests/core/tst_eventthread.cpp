/*
 * Checks the event queue, the handler map and the start and stop rules of CEventThread, and next
 * to them the thread pool, a variant-list helper and the millisecond tick. The queue tests hand
 * counted events to a RecordingThread; its handlers note on the worker thread what they got, and
 * the test thread polls those notes. An enqueued event belongs to the thread, so a test learns of
 * its end through a counter and does not touch the event again.
 */
#include <QtTest>

#include <QSignalSpy>

#include "base/MsecTick.h"
#include "core/CommandIF.h"
#include "core/EventThread.h"
#include "core/ThreadPool.h"

namespace {

// Adds one to the caller's counter when destroyed, so a leak shows as too few and a double delete
// as too many. The counter must outlive the event; null means no counting.
class CountedEvent : public CEventBase
{
public:
    explicit CountedEvent(int key, int* deleted = nullptr) : m_Deleted(deleted) { ekey = key; }
    ~CountedEvent() override
    {
        if (m_Deleted)
            ++*m_Deleted;
    }

private:
    int* m_Deleted;
};

// A worker whose handlers record which events they saw.
class RecordingThread : public CEventThread
{
    Q_OBJECT

public:
    using CEventThread::CEventThread;
    // Waits here, while the handlers and m_Seen still exist for the running thread. It does not
    // ask the loop to end, so a test that keeps the loop running has to call f_Stop first.
    ~RecordingThread() override { wait(); }

    void OnFirst(CEventBase* e) { Record(QStringLiteral("first:%1").arg(e->GetID())); }
    void OnSecond(CEventBase* e) { Record(QStringLiteral("second:%1").arg(e->GetID())); }
    void OnOther(CEventBase*) { Record(QStringLiteral("other")); }

    void Record(const QString& text)
    {
        // Handlers append on the worker thread while the test reads through Seen(), so both take
        // the mutex.
        QMutexLocker locker(&m_SeenMutex);
        m_Seen.append(text);
    }

    QStringList Seen()
    {
        QMutexLocker locker(&m_SeenMutex);
        return m_Seen;
    }

    int RegisterCount = 0;

protected:
    // Not run by the constructor: handlerMap finds no entry for key 1 in a new thread.
    void f_RegisterEventFunctions() override
    {
        ++RegisterCount;
        f_RegisterEventFunction(1, &RecordingThread::OnFirst);
        f_RegisterEventFunction(2, &RecordingThread::OnSecond);
    }

private:
    QMutex m_SeenMutex;
    QStringList m_Seen;
};

} // namespace

class TestEventThread : public QObject
{
    Q_OBJECT

private slots:
    void handlerMap();
    void eventFields();
    void clearQueueDeletesEachEventOnce();
    void enqueueDoesNotStartWithoutAutoRestart();
    void autoRestartRunsEventsAndEndsWhenEmpty();
    void abortEndsLoop();
    void poolStartsAndReleasesThreads();
    void setVariantData();
    void msecTickNeverDecreases();
};

void TestEventThread::handlerMap()
{
    RecordingThread thread;
    QCOMPARE(thread.f_FindEventFunction(1), nullptr);
    QCOMPARE(thread.f_RegisterEventFunction(1, &RecordingThread::OnFirst), 0);
    QCOMPARE(thread.f_RegisterEventFunction(1, &RecordingThread::OnOther), -2);
    // The second registration for key 1 got -2 and left OnFirst in place. The cast gives both
    // sides the one type QCOMPARE needs.
    QCOMPARE(thread.f_FindEventFunction(1), static_cast<CEventThread::EventFunction>(&RecordingThread::OnFirst));
    QCOMPARE(thread.f_FindEventFunction(7), nullptr);
}

void TestEventThread::eventFields()
{
    CEventBase e;
    QCOMPARE(e.GetID(), 0);
    QCOMPARE(e.GetKey(), 0);
    e.SetID(12);
    e.SetKey(34);
    CEventBase copy(e);
    QCOMPARE(copy.GetID(), 12);
    QCOMPARE(copy.GetKey(), 34);
    CEventAbort abort;
    QCOMPARE(abort.GetKey(), 0);
    CEventContainer container(&e);
    // The container must only refer to e, which lives on the stack.
    QCOMPARE(container.GetEvent(), &e);
}

void TestEventThread::clearQueueDeletesEachEventOnce()
{
    RecordingThread thread;
    QCOMPARE(thread.f_ClearEventQueue(), 0);
    int deleted = 0;
    thread.f_EnqueueEvent(new CountedEvent(1, &deleted));
    thread.f_EnqueueEvent(new CountedEvent(2, &deleted));
    thread.f_EnqueueEvent(new CountedEvent(3, &deleted));
    QCOMPARE(thread.GetEventCount(), 3);
    // The result is a status and not a count: 0 for the empty queue above and 0 again with three
    // events.
    QCOMPARE(thread.f_ClearEventQueue(), 0);
    QCOMPARE(deleted, 3);
    QCOMPARE(thread.GetEventCount(), 0);
    QCOMPARE(thread.GetPooledEventCount(), 0);
}

void TestEventThread::enqueueDoesNotStartWithoutAutoRestart()
{
    RecordingThread thread;
    QVERIFY(thread.IsThreadRestartRequired());
    thread.f_EnqueueEvent(new CountedEvent(1));
    QVERIFY(!thread.isRunning());
    QCOMPARE(thread.GetEventCount(), 1);
}

void TestEventThread::autoRestartRunsEventsAndEndsWhenEmpty()
{
    RecordingThread thread;
    thread.SetAutoRestart(true);
    int deleted = 0;
    auto* first = new CountedEvent(1, &deleted);
    // The ID is set before the enqueue, because the thread may handle and delete the event right
    // afterwards.
    first->SetID(10);
    auto* second = new CountedEvent(2, &deleted);
    second->SetID(20);
    auto* unknown = new CountedEvent(9, &deleted);

    // The first enqueue starts the thread; it handles what it finds and
    // ends once its queue runs empty (a later enqueue may start it again).
    // An event without a handler is dropped on the way.
    thread.f_EnqueueEvent(first);
    thread.f_EnqueueEvent(unknown);
    thread.f_EnqueueEvent(second);
    thread.f_WakeUp();
    // Both conditions are needed: the second note is made before the thread has ended, and the
    // thread may end between two enqueues with fewer notes.
    QTRY_VERIFY(thread.Seen().size() == 2 && thread.isFinished());
    QCOMPARE(thread.Seen(), (QStringList{"first:10", "second:20"}));
    // Three deletions against two notes: the event with key 9 is deleted although no handler saw
    // it.
    QCOMPARE(deleted, 3);
    QCOMPARE(thread.GetEventCount(), 0);

    // The next enqueue after the end starts it again.
    thread.f_EnqueueEvent(new CountedEvent(1));
    thread.f_WakeUp();
    QTRY_VERIFY(thread.Seen().size() == 3 && thread.isFinished());
}

void TestEventThread::abortEndsLoop()
{
    RecordingThread thread;
    thread.start();
    QTRY_VERIFY(thread.isRunning());
    thread.f_EnqueueEvent(new CountedEvent(1));
    thread.f_WakeUp();
    QTRY_COMPARE(thread.Seen().size(), 1);
    thread.f_Stop();
    // Checked without polling, so f_Stop has to return only after the thread has ended.
    QVERIFY(thread.isFinished());
}

namespace {

class OneShotWorker : public CEventThread
{
    Q_OBJECT

public:
    using CEventThread::CEventThread;
    ~OneShotWorker() override { wait(); }

protected:
    void f_RegisterEventFunctions() override {}
    void run() override { emit ThreadEnd(GetThreadID()); }
};

} // namespace

void TestEventThread::poolStartsAndReleasesThreads()
{
    OneShotWorker worker;
    CThreadPool pool;
    // The spy is set up before f_AddThread so that it catches the change to 1.
    QSignalSpy counts(&pool, &CThreadPool::ThreadCountChanged);
    const int index = pool.f_AddThread(&worker, false, QThread::InheritPriority);
    QVERIFY(index >= 0);
    QCOMPARE(pool.f_AddThread(&worker, false, QThread::InheritPriority), -1);
    // Started (count 1), then released when it ended (count 0).
    QTRY_COMPARE(pool.GetSlotState(index), static_cast<int>(CThreadPool::SlotFree));
    QTRY_COMPARE(pool.GetRunningCount(), 0);
    QVERIFY(counts.count() >= 2);
    QCOMPARE(counts.first().first().toInt(), 1);
    QCOMPARE(counts.last().first().toInt(), 0);
}

void TestEventThread::setVariantData()
{
    CCommandIF commandIF;
    QList<CVariantParameter> params;
    for (int i = 0; i < 4; ++i) {
        CVariantParameter p;
        p.SetInt(100 + i);
        params.append(p);
    }
    params.removeLast();
    // Overwrites 100, 101 and 102 with the 2, the flag as 1 and "1", and the 7. The empty list
    // further down grows to three entries.
    commandIF.SetVariantData(params, 2, true, 7);
    QCOMPARE(params.size(), 3);
    QCOMPARE(params[0].GetInt(), 2);
    QCOMPARE(params[1].GetInt(), 1);
    QCOMPARE(params[1].GetString(), QStringLiteral("1"));
    QCOMPARE(params[2].GetInt(), 7);

    QList<CVariantParameter> shortList;
    commandIF.SetVariantData(shortList, 1, false, 3);
    QCOMPARE(shortList.size(), 3);
    QCOMPARE(shortList[1].GetInt(), 0);
}

void TestEventThread::msecTickNeverDecreases()
{
    qint64 last = f_GetMsecTick();
    for (int i = 0; i < 1000; ++i) {
        const qint64 now = f_GetMsecTick();
        // Equal ticks are fine, as many calls fall within one millisecond.
        QVERIFY(now >= last);
        last = now;
    }
}

QTEST_GUILESS_MAIN(TestEventThread)
#include "tst_eventthread.moc"
