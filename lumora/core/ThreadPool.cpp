/*
 * Runs queued worker threads in a fixed table of slots, with a limit on how many run at once.
 * Adding a thread claims a slot under the mutex and queues an event; its handler puts the slot
 * index in the waiting list and starts a thread if the count is below the limit. A thread's end
 * queues a release event, whose handler empties the slot and lets the next waiting one start. The
 * slot index doubles as the thread's ID and ties these steps together. Slots, counts and waiting
 * list are shared under one mutex.
 */
#include "core/ThreadPool.h"

#include <QDebug>

#include "base/ExceptionLog.h"

CThreadPool::CThreadPool(QObject* parent) : CEventThread(parent)
{
    try {
        // The slots must exist before the loop starts, because the event handlers index into them.
        f_Reset();
        start();
    }
    LUMORA_CATCH_LOG_RETHROW
}

CThreadPool::~CThreadPool()
{
    try {
        // The pool's own loop must be gone before the object is: a thread
        // object destroyed while its thread runs takes the program down.
        f_Stop();
        wait();
        QMutexLocker locker(&m_PoolMutex);
        for (Slot& slot : m_Slots) {
            if (slot.state == SlotRegistered)
                slot = Slot();
        }
    }
    LUMORA_CATCH_AND_LOG
}

void CThreadPool::f_Reset()
{
    QMutexLocker locker(&m_PoolMutex);
    m_Slots.clear();
    m_Slots.reserve(kSlotCount);
    for (int i = 0; i < kSlotCount; ++i)
        m_Slots.append(Slot());
    m_RunningCount = 0;
    m_Waiting.clear();
    // With -1 the first search begins at slot 0: (-1 + 1) % kSlotCount.
    m_SearchCursor = -1;
    m_MaxRunning = kDefaultMaxRunning;
}

void CThreadPool::f_RegisterEventFunctions()
{
    // The handlers cast the event without a check, so each number must stay paired with the event
    // class its handler expects.
    f_RegisterEventFunction(1, &CThreadPool::f_OnAddThread);
    f_RegisterEventFunction(2, &CThreadPool::f_OnReleaseThread);
}

// Returns the claimed slot index, -101 when no slot is free, or -1 for a refused duplicate or an
// exception. An index means the thread is queued, not that it has started.
int CThreadPool::f_AddThread(CEventThread* thread, bool allowDuplicates, QThread::Priority priority)
{
    try {
        int index = -1;
        {
            QMutexLocker locker(&m_PoolMutex);
            if (!allowDuplicates) {
                for (const Slot& slot : qAsConst(m_Slots)) {
                    if (slot.state != SlotFree && slot.thread == thread)
                        return -1;
                }
            }
            // The search begins behind the last slot handed out and wraps round: with the cursor
            // at 4 it tries 5 first and 4 itself last.
            for (int n = 1; n <= kSlotCount; ++n) {
                const int candidate = (m_SearchCursor + n) % kSlotCount;
                if (m_Slots[candidate].state == SlotFree) {
                    index = candidate;
                    break;
                }
            }
            if (index < 0)
                return -101;
            m_SearchCursor = index;
            m_Slots[index].state = SlotRegistered;
            m_Slots[index].thread = thread;
            m_Slots[index].priority = priority;
        }
        auto* event = new CAddThreadEvent();
        event->nIndex = index;
        f_EnqueueEvent(event);
        f_WakeUp();
        return index;
    } catch (...) {
        return -1;
    }
}

void CThreadPool::f_OnAddThread(CEventBase* event)
{
    auto* add = static_cast<CAddThreadEvent*>(event);
    bool startNext;
    {
        QMutexLocker locker(&m_PoolMutex);
        if (add->nIndex >= 0 && add->nIndex < kSlotCount)
            m_Slots[add->nIndex].state = SlotRegistered;
        m_Waiting.append(add->nIndex);
        startNext = m_RunningCount < m_MaxRunning;
    }
    if (startNext)
        f_StartNextThread();
}

void CThreadPool::f_OnReleaseThread(CEventBase* event)
{
    auto* release = static_cast<CReleaseThreadEvent*>(event);
    if (release->nIndex < 0 || release->nIndex >= kSlotCount) {
        qDebug("Thread Release Failed.");
        return;
    }
    int running;
    bool startNext;
    {
        QMutexLocker locker(&m_PoolMutex);
        m_Slots[release->nIndex] = Slot();
        // At a limit of 2 with 2 running, this leaves 1, and 1 < 2 lets a waiting thread start.
        if (m_RunningCount > 0)
            --m_RunningCount;
        running = m_RunningCount;
        startNext = m_RunningCount < m_MaxRunning;
    }
    // Emitted after the lock is released, since a directly connected slot may call
    // GetRunningCount, which takes the same mutex.
    emit ThreadCountChanged(running);
    if (startNext)
        f_StartNextThread();
}

void CThreadPool::f_StartNextThread()
{
    CEventThread* thread = nullptr;
    int index = -1;
    int running = 0;
    QThread::Priority priority = QThread::InheritPriority;
    {
        QMutexLocker locker(&m_PoolMutex);
        if (m_Waiting.isEmpty())
            return;
        index = m_Waiting.takeFirst();
        if (index < 0 || index >= kSlotCount || m_Slots[index].state != SlotRegistered)
            return;
        running = ++m_RunningCount;
        m_Slots[index].state = SlotStarting;
        thread = m_Slots[index].thread;
        priority = m_Slots[index].priority;
    }
    emit ThreadCountChanged(running);
    if (!thread) {
        emit FailedThreadStarted(-1);
        return;
    }
    // A thread object added again would otherwise keep its old connection, and one end would queue
    // two releases.
    disconnect(thread, &CEventThread::ThreadEnd, this, &CThreadPool::OnThreadFinished);
    connect(thread, &CEventThread::ThreadEnd, this, &CThreadPool::OnThreadFinished,
            Qt::DirectConnection);
    thread->f_StartWithID(index, priority);
    QMutexLocker locker(&m_PoolMutex);
    // The lock was open during the start, so only a slot still marked as starting moves on.
    if (m_Slots[index].state == SlotStarting)
        m_Slots[index].state = SlotRunning;
}

// The direct connection runs this in the emitting thread, so it only queues an event and leaves
// the slots to the handler.
void CThreadPool::OnThreadFinished(int nID)
{
    auto* event = new CReleaseThreadEvent();
    event->nIndex = nID;
    f_EnqueueEvent(event);
    f_WakeUp();
}

int CThreadPool::GetRunningCount()
{
    QMutexLocker locker(&m_PoolMutex);
    return m_RunningCount;
}

int CThreadPool::GetSlotState(int index)
{
    QMutexLocker locker(&m_PoolMutex);
    if (index < 0 || index >= kSlotCount)
        return -1;
    return m_Slots[index].state;
}

// Lowering the limit stops no running thread; a new value is first consulted at the next add or
// release event.
void CThreadPool::SetMaxRunning(int count)
{
    QMutexLocker locker(&m_PoolMutex);
    m_MaxRunning = count;
}
