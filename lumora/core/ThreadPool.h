#pragma once

#include <QList>
#include <QMutex>

#include "core/EventThread.h"

class CThreadPoolEvent : public CEventBase
{
public:
    int nIndex = 0;
};

class CAddThreadEvent : public CThreadPoolEvent
{
public:
    CAddThreadEvent() { ekey = 1; }
};

class CReleaseThreadEvent : public CThreadPoolEvent
{
public:
    CReleaseThreadEvent() { ekey = 2; }
};

// A pool that starts registered worker threads, at most a fixed number at a
// time, and takes the next one when a running one ends. Lumora builds none;
// it is kept with the worker base it belongs to.
class CThreadPool : public CEventThread
{
    Q_OBJECT

public:
    static const int kSlotCount = 5000;
    static const int kDefaultMaxRunning = 25;

    enum SlotState { SlotFree = 0, SlotRegistered = 1, SlotStarting = 2, SlotRunning = 3 };

    explicit CThreadPool(QObject* parent = nullptr);
    ~CThreadPool() override;

    // The slot index, -1 when the thread is registered already and
    // duplicates are not allowed, -101 when every slot is taken.
    int f_AddThread(CEventThread* thread, bool allowDuplicates, QThread::Priority priority);

    int GetRunningCount();
    int GetSlotState(int index);
    void SetMaxRunning(int count);

signals:
    void FailedThreadStarted(int nErrorCode);
    void ThreadCountChanged(int count);

public slots:
    void OnThreadFinished(int nID);

protected:
    void f_RegisterEventFunctions() override;

private:
    struct Slot
    {
        int state = SlotFree;
        CEventThread* thread = nullptr;
        QThread::Priority priority = QThread::InheritPriority;
    };

    void f_Reset();
    void f_OnAddThread(CEventBase* event);
    void f_OnReleaseThread(CEventBase* event);
    void f_StartNextThread();

    QList<Slot> m_Slots;
    QMutex m_PoolMutex;
    int m_RunningCount = 0;
    QList<int> m_Waiting;
    int m_SearchCursor = -1;
    int m_MaxRunning = kDefaultMaxRunning;
};
