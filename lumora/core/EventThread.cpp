/*
 * Runs queued events one at a time on a worker thread, choosing each handler by the event's key.
 * Callers append to the normal queue and then wake the loop; a handler may have its event moved to
 * the pooled queue, which the loop reads first when told to. m_QueueAccessMutex guards both
 * queues, while m_WaitMutex pairs the empty check with the wait. The flags bEnd and
 * m_bEndWhenEmpty decide when the loop leaves, and with auto restart on, a later enqueue starts
 * the thread again.
 */
#include "core/EventThread.h"

#include <QDebug>
#include <QElapsedTimer>

#include "base/DebugLog.h"
#include "base/ExceptionLog.h"

namespace {
// How long an enqueue waits for an ending loop before it gives up.
const qint64 kRestartWaitMs = 30000;
// How long a stop waits before it forces the thread to quit.
const qint64 kStopWaitMs = 5000;
} // namespace

CEventThread::CEventThread(QObject* parent) : QThread(parent) {}

CEventThread::~CEventThread()
{
    try {
        if (!isFinished())
            quit();
        f_ClearEventQueue();
    }
    LUMORA_CATCH_AND_LOG
}

int CEventThread::f_RegisterEventFunction(int key, EventFunction function)
{
    if (m_EventFunctionMap.contains(key))
        return -2;
    m_EventFunctionMap.insert(key, function);
    return 0;
}

CEventThread::EventFunction CEventThread::f_FindEventFunction(int key) const
{
    return m_EventFunctionMap.value(key, nullptr);
}

// Dispatches directly, without the queues or the loop's signals. The event must not be null, and
// it is not deleted here, so the caller keeps ownership.
bool CEventThread::f_CallEventFunction(CEventBase* event)
{
    const EventFunction function = f_FindEventFunction(event->GetKey());
    if (!function)
        return false;
    (this->*function)(event);
    return true;
}

void CEventThread::f_EnqueueEvent(CEventBase* event)
{
    // Held from the restart check to the append, so a loop started here cannot look at the queue
    // before the new event is in it.
    QMutexLocker locker(&m_QueueAccessMutex);
    if (IsThreadRestartRequired())
        f_Restart();
    auto* container = new CEventContainer(event);
    LUMORA_DEBUG("[%p:%p] m_EventQueue.enqueue[%d] ... Queue EQ",
           static_cast<void*>(QThread::currentThreadId()), static_cast<void*>(this),
           event ? event->GetKey() : -1);
    m_EventQueue.append(container);
}

void CEventThread::f_WakeUp()
{
    // The loop holds this mutex from its empty check until it waits. Taking it here keeps a wake
    // from falling between the two and being lost, provided the event was enqueued first.
    m_WaitMutex.lock();
    m_WaitCondition.wakeOne();
    m_WaitMutex.unlock();
}

void CEventThread::f_Abort()
{
    f_EnqueueEvent(new CEventAbort());
    f_WakeUp();
}

bool CEventThread::f_DequeueEvent(QList<CEventContainer*>& queue, CEventContainer*& out)
{
    // Locked by hand instead of with a QMutexLocker, because the ending path has to return with
    // the mutex still held.
    m_QueueAccessMutex.lock();
    out = nullptr;
    if (!queue.isEmpty()) {
        out = queue.takeFirst();
        if (out) {
            // Taking an event withdraws a pending end request, so the loop goes on at least until
            // this event has been handled.
            m_bEndWhenEmpty = false;
            bEnd = false;
            m_QueueAccessMutex.unlock();
            return true;
        }
        LUMORA_DEBUG("[%p] Queue Access Failed.", static_cast<void*>(this));
    }
    if (!m_bEndWhenEmpty) {
        bEnd = false;
        m_QueueAccessMutex.unlock();
        return false;
    }
    // The loop is about to end: it leaves with the mutex held so that no
    // enqueue slips in between the decision and the end, and unlocks it on
    // its way out. Events still waiting in the normal queue keep it going.
    if (&queue == &m_PooledEventQueue && !m_EventQueue.isEmpty()) {
        bEnd = false;
        m_QueueAccessMutex.unlock();
        return false;
    }
    bEnd = true;
    return false;
}

// The caller must hold m_QueueAccessMutex. Containers do not own their events, so each event is
// deleted separately; a null container is skipped.
void CEventThread::f_DeleteContainers(QList<CEventContainer*>& queue)
{
    while (!queue.isEmpty()) {
        CEventContainer* container = queue.takeFirst();
        if (container) {
            delete container->GetEvent();
            delete container;
        }
    }
}

int CEventThread::f_ClearEventQueue()
{
    try {
        LUMORA_DEBUG("[%p:%p] m_QueueAccessMutex.lock() clear start",
               static_cast<void*>(QThread::currentThreadId()), static_cast<void*>(this));
        QMutexLocker locker(&m_QueueAccessMutex);
        LUMORA_DEBUG("[%p:%p] m_QueueAccessMutex.lock() clear end",
               static_cast<void*>(QThread::currentThreadId()), static_cast<void*>(this));
        f_DeleteContainers(m_EventQueue);
        f_DeleteContainers(m_PooledEventQueue);
        LUMORA_DEBUG("[%p:%p] m_QueueAccessMutex.unlock() clear start",
               static_cast<void*>(QThread::currentThreadId()), static_cast<void*>(this));
        locker.unlock();
        LUMORA_DEBUG("[%p:%p] m_QueueAccessMutex.unlock() clear end",
               static_cast<void*>(QThread::currentThreadId()), static_cast<void*>(this));
        return 0;
    } catch (...) {
        return -1;
    }
}

// While bEnd is unset, the answer is simply whether the thread is not running. Otherwise the loop
// is ending, and its state is polled once a second: true when it has stopped, false when a new run
// has cleared bEnd or after 30000 ms, about thirty rounds.
bool CEventThread::IsThreadRestartRequired()
{
    // A wait for a thread, on real time whatever clock is installed.
    QElapsedTimer waited;
    waited.start();
    if (!bEnd)
        return !isRunning();
    for (;;) {
        if (!isRunning()) {
            bEnd = false;
            return true;
        }
        if (!bEnd)
            return false;
        QThread::msleep(1000);
        if (waited.elapsed() >= kRestartWaitMs) {
            LUMORA_DEBUG("!!! CEventThread::IsThreadRestartRequired");
            return false;
        }
    }
}

// With auto restart off nothing is started, and the enqueued event stays in the queue until the
// thread is started by other means.
void CEventThread::f_Restart()
{
    if (m_bAutoRestart)
        start();
}

void CEventThread::f_Stop()
{
    if (!isRunning())
        return;
    // Waiting events are deleted unhandled so that the abort event is the next one the loop takes.
    // When bEnd is already set the loop is on its way out and needs no abort.
    if (!bEnd) {
        f_ClearEventQueue();
        f_Abort();
        LUMORA_DEBUG("[%p] Abort.", static_cast<void*>(this));
    }
    QElapsedTimer elapsed;
    elapsed.start();
    for (;;) {
        if (wait(1000) || isFinished()) {
            LUMORA_DEBUG("[%p] Finished.", static_cast<void*>(this));
            return;
        }
        if (elapsed.elapsed() >= kStopWaitMs) {
            LUMORA_DEBUG("Timeout! Thread [%p] is not finished. Execute forced quit.",
                   static_cast<void*>(this));
            quit();
        }
    }
}

int CEventThread::GetEventCount()
{
    QMutexLocker locker(&m_QueueAccessMutex);
    return m_EventQueue.count();
}

int CEventThread::GetPooledEventCount()
{
    QMutexLocker locker(&m_QueueAccessMutex);
    return m_PooledEventQueue.count();
}

void CEventThread::SetAutoRestart(bool on) { m_bAutoRestart = on; }
bool CEventThread::IsAutoRestart() const { return m_bAutoRestart; }
void CEventThread::SetPoolEvent(bool on) { m_bPoolEvent = on; }
bool CEventThread::IsPoolEvent() const { return m_bPoolEvent; }
void CEventThread::SetNextEventIsPooled(bool on) { m_bNextEventIsPooled = on; }
bool CEventThread::IsNextEventIsPooled() const { return m_bNextEventIsPooled; }
void CEventThread::SetEndWhenEmpty(bool on) { m_bEndWhenEmpty = on; }
bool CEventThread::IsEndWhenEmpty() const { return m_bEndWhenEmpty; }
// Meant to be called from a handler: run reads the flag after the handler returns and moves the
// container to the pooled queue instead of deleting it.
void CEventThread::f_KeepCurrentEvent() { m_bPoolEvent = true; }

// The pooled request stays set until an event has been taken from either queue. With end true, the
// loop leaves once it finds both queues empty.
void CEventThread::f_SetPooledNext(bool end)
{
    m_bNextEventIsPooled = true;
    m_bEndWhenEmpty = end;
}

void CEventThread::f_StartWithID(int id, QThread::Priority priority)
{
    // Set before the start so that ThreadStarted already carries the id.
    m_nID = id;
    start(priority);
}

int CEventThread::GetThreadID() const { return m_nID; }

// Empty because run itself ends the loop on key 0; being registered lets the abort event pass
// through the usual start and finish signals.
void CEventThread::f_OnEndOfLoop(CEventBase*) {}

#define LOOP_TRACE(text) \
    LUMORA_DEBUG("[%p:%p] " text, static_cast<void*>(QThread::currentThreadId()), static_cast<void*>(this))

void CEventThread::run()
{
    LOOP_TRACE("Thread started.");
    emit ThreadStarted(m_nID);
    // Clears what an earlier run left behind. Pool and end flags set before the start are
    // therefore lost, while m_bAutoRestart is kept.
    bEnd = false;
    m_bPoolEvent = false;
    m_bNextEventIsPooled = false;
    m_bEndWhenEmpty = false;

    // Registered ahead of the derived handlers so that those cannot claim key 0 first. On a
    // restart the map is still filled, and repeated keys just return -2.
    f_RegisterEventFunction(0, &CEventThread::f_OnEndOfLoop);
    f_RegisterEventFunctions();

    for (;;) {
        CEventContainer* container = nullptr;
        try {
            LOOP_TRACE("while(1) ... 1");
            bool haveEvent = false;
            if (m_bNextEventIsPooled) {
                LOOP_TRACE("f_DequeueEvent(pool) ... 1");
                if (f_DequeueEvent(m_PooledEventQueue, container)) {
                    m_bNextEventIsPooled = false;
                    haveEvent = true;
                    LUMORA_DEBUG("[%p:%p] event = container->GetEvent()[%d] ... Queue DQ pool",
                           static_cast<void*>(QThread::currentThreadId()), static_cast<void*>(this),
                           container->GetEvent() ? container->GetEvent()->GetKey() : -1);
                } else if (bEnd) {
                    LOOP_TRACE("bEnd = true ... 2");
                    // A false return with bEnd set means f_DequeueEvent kept the mutex; without
                    // this unlock every later enqueue would block.
                    m_QueueAccessMutex.unlock();
                    break;
                }
            }
            if (!haveEvent) {
                LOOP_TRACE("while(1) ... 2");
                m_WaitMutex.lock();
                bool queueEmpty;
                {
                    QMutexLocker locker(&m_QueueAccessMutex);
                    queueEmpty = m_EventQueue.isEmpty();
                }
                if (queueEmpty) {
                    LOOP_TRACE("m_EventQueue.count() <= 0 ... 1");
                    // With auto restart on, a run ends here after its last event: the handler
                    // returns, m_bEndWhenEmpty is set, and the next pass finds the queue empty.
                    if (m_bEndWhenEmpty) {
                        LOOP_TRACE("bEnd = true ... 1");
                        bEnd = true;
                        m_WaitMutex.unlock();
                        break;
                    }
                    emit ThreadEventWait(m_nID);
                    LOOP_TRACE("m_WaitCondition.wait ... 1");
                    // The wait may return with nothing queued; the dequeue below then yields no
                    // container and the loop starts another pass.
                    m_WaitCondition.wait(&m_WaitMutex);
                    LOOP_TRACE("m_WaitCondition.wait end ... 1");
                }
                m_WaitMutex.unlock();

                LOOP_TRACE("f_DequeueEvent(normal) ... 1");
                if (f_DequeueEvent(m_EventQueue, container)) {
                    m_bNextEventIsPooled = false;
                    haveEvent = true;
                    LUMORA_DEBUG("[%p:%p] event = container->GetEvent()[%d] ... Queue DQ",
                           static_cast<void*>(QThread::currentThreadId()), static_cast<void*>(this),
                           container->GetEvent() ? container->GetEvent()->GetKey() : -1);
                } else if (bEnd) {
                    LOOP_TRACE("bEnd = true ... 3");
                    m_QueueAccessMutex.unlock();
                    break;
                } else {
                    LOOP_TRACE("continue ... 1");
                    continue;
                }
            }
        } catch (...) {
            LOOP_TRACE("Queue Access Failed.");
            continue;
        }

        CEventBase* event = container->GetEvent();
        // A null event gets key -1, so it runs no handler and cannot be mistaken for the abort key
        // 0.
        const int key = event ? event->GetKey() : -1;
        const int id = event ? event->GetID() : -1;
        try {
            const EventFunction function = event ? f_FindEventFunction(key) : nullptr;
            if (function) {
                LUMORA_DEBUG("[%p:%p] Thread event(%d:%d) started.",
                       static_cast<void*>(QThread::currentThreadId()), static_cast<void*>(this), key, id);
                emit ThreadEventStart(m_nID, key, id);
                (this->*function)(event);
                emit ThreadEventFinished(m_nID, key, id);
                LUMORA_DEBUG("[%p:%p] Thread event(%d:%d) finished.",
                       static_cast<void*>(QThread::currentThreadId()), static_cast<void*>(this), key, id);
                // Set after the handler because f_DequeueEvent cleared the flag when it took this
                // event.
                if (m_bAutoRestart)
                    m_bEndWhenEmpty = true;
            } else {
                LUMORA_DEBUG("[%p:%p] Thread event(%d:%d) is not started.",
                       static_cast<void*>(QThread::currentThreadId()), static_cast<void*>(this), key, id);
            }
        } catch (...) {
            // A throwing handler does not end the loop; ThreadEventFinished is skipped, but the
            // event is still pooled or deleted below.
            LOOP_TRACE("Event Execute Failed.");
        }

        if (key == 0) {
            LOOP_TRACE("bEnd = true ... 4");
            bEnd = true;
        }
        // Either the pooled queue takes over the container with its event, or both are deleted
        // here. The flag is cleared after one use, so the next event is deleted unless it asks
        // again.
        if (m_bPoolEvent) {
            QMutexLocker locker(&m_QueueAccessMutex);
            LUMORA_DEBUG("[%p:%p] m_PooledEventQueue.enqueue[%d] ... Queue EQ pool",
                   static_cast<void*>(QThread::currentThreadId()), static_cast<void*>(this), key);
            m_PooledEventQueue.append(container);
            m_bPoolEvent = false;
        } else {
            delete event;
            delete container;
        }
        if (bEnd)
            break;
    }

    LOOP_TRACE("Thread end.");
    // Emitted before the id is reset, so that listeners still receive the id of this run.
    emit ThreadEnd(m_nID);
    m_nID = 0;
}
