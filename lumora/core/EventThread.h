#pragma once

#include <QList>
#include <QMap>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

#include "core/EventBase.h"

// Worker base with a handler map by event key and two event queues.
//
// In Lumora no worker thread is started: the derived classes dispatch their
// events directly on the GUI thread through the handler map (or call their
// handlers themselves). The queue, the run loop, restart and stop are kept
// complete so that a derived class can be run on its own thread.
class CEventThread : public QThread
{
    Q_OBJECT

public:
    // A handler is a member function of the derived class; it casts the
    // event to its own event class.
    typedef void (CEventThread::*EventFunction)(CEventBase* event);

    explicit CEventThread(QObject* parent = nullptr);
    ~CEventThread() override;

    // -2 when the key already has a handler (the first one stays), else 0.
    int f_RegisterEventFunction(int key, EventFunction function);
    template <class T>
    int f_RegisterEventFunction(int key, void (T::*function)(CEventBase*))
    {
        return f_RegisterEventFunction(key, static_cast<EventFunction>(function));
    }
    // The handler of the key, or null.
    EventFunction f_FindEventFunction(int key) const;

    // Takes ownership of the event. Does not wake the loop.
    void f_EnqueueEvent(CEventBase* event);
    void f_WakeUp();
    void f_Abort();
    // Takes the first container of the queue into out. See the source for
    // the one case that returns with m_QueueAccessMutex still locked.
    bool f_DequeueEvent(QList<CEventContainer*>& queue, CEventContainer*& out);
    // 0, or -1 when an exception interrupted the clearing.
    int f_ClearEventQueue();
    bool IsThreadRestartRequired();
    virtual void f_Restart();
    void f_Stop();

    int GetEventCount();
    int GetPooledEventCount();

    void SetAutoRestart(bool on);
    bool IsAutoRestart() const;
    void SetPoolEvent(bool on);
    bool IsPoolEvent() const;
    void SetNextEventIsPooled(bool on);
    bool IsNextEventIsPooled() const;
    void SetEndWhenEmpty(bool on);
    bool IsEndWhenEmpty() const;
    void f_KeepCurrentEvent();
    void f_SetPooledNext(bool end);

    void f_StartWithID(int id, QThread::Priority priority);
    int GetThreadID() const;

signals:
    void ThreadStarted(int nID);
    void ThreadEventWait(int nID);
    void ThreadEventStart(int nID, int ekey, int eid);
    void ThreadEventFinished(int nID, int ekey, int eid);
    void ThreadEnd(int nID);

protected:
    void run() override;
    virtual void f_RegisterEventFunctions() = 0;

    // Calls the handler of the event's key with the event; false when the
    // key has none.
    bool f_CallEventFunction(CEventBase* event);

    QList<CEventContainer*> m_EventQueue;
    QList<CEventContainer*> m_PooledEventQueue;
    QMap<int, EventFunction> m_EventFunctionMap;
    QWaitCondition m_WaitCondition;
    QMutex m_WaitMutex;
    QMutex m_QueueAccessMutex;
    std::atomic<int> m_nID{0};
    std::atomic<bool> bEnd{false};
    std::atomic<bool> m_bAutoRestart{false};
    std::atomic<bool> m_bPoolEvent{false};
    std::atomic<bool> m_bNextEventIsPooled{false};
    std::atomic<bool> m_bEndWhenEmpty{false};

private:
    void f_OnEndOfLoop(CEventBase* event);
    static void f_DeleteContainers(QList<CEventContainer*>& queue);
};
