#pragma once

#include <QObject>

#include <memory>
#include <vector>

#include "platform/Clock.h"

class QSocketNotifier;

// What every projector connection of a thread shares with the event loop:
// one epoll set for all their sockets and one ordered structure for all
// their timers' deadlines.
//
// The thread's event dispatcher watches one descriptor (the epoll set) and
// runs one timer (the earliest deadline), whatever the number of
// connections, so that no cost of a request grows with the number of
// projectors: the dispatcher's own notifier and timer lists stay short,
// and one wake-up handles every socket that became ready meanwhile.
//
// One poller per thread, made by the first user and deleted with the last
// (Acquire / Release). Everything runs on that thread.
class CSocketPoller : public QObject
{
public:
    // A socket's owner, told of its socket's epoll events.
    class SocketClient
    {
    public:
        virtual void f_OnSocketEvents(quint32 events) = 0;

    protected:
        ~SocketClient() = default;
    };

    // One timer: a deadline in the shared structure. When the deadline has
    // passed, the owner is called with the timer's id on a later turn of
    // the event loop (behind what was queued before it fell due), unless
    // the timer was disarmed or armed again meanwhile.
    class DeadlineClient
    {
    public:
        virtual void f_OnDeadline(int timerId) = 0;

    protected:
        ~DeadlineClient() = default;
    };

    struct Deadline
    {
        DeadlineClient* owner = nullptr;
        int timerId = 0;
        qint64 dueMs = 0;
        // The lane (list of deadlines of one length) it waits in, -1 while
        // not armed, and its neighbours there.
        int lane = -1;
        Deadline* previous = nullptr;
        Deadline* next = nullptr;
        // Fell due, its delivery is queued.
        bool fired = false;
    };

    static CSocketPoller* Acquire();
    static void Release();

    // Watches fd for events (EPOLLIN, EPOLLOUT ...); returns a watch id for
    // Modify and Remove, or -1 when the kernel refuses.
    int Add(int fd, quint32 events, SocketClient* client);
    bool Modify(int watch, int fd, quint32 events);
    // Stops watching; an event of the fd already collected is not
    // delivered any more. Call before closing the fd.
    void Remove(int watch, int fd);

    // Arms (or re-arms) deadline to pass msec from now.
    void Arm(Deadline* deadline, int msec);
    void Disarm(Deadline* deadline);
    static bool IsArmed(const Deadline* deadline) { return deadline->lane >= 0; }

    // Milliseconds on the clock in use (platform::Clock): the deadlines
    // are measured and fired on it, so a test clock moves them.
    static qint64 NowMs();

private:
    CSocketPoller();
    ~CSocketPoller() override;

    void f_OnReadable();
    void f_OnTimer();
    // NowMs, first moving the armed deadlines onto another clock when one
    // was installed or removed since the last reading.
    qint64 f_Now();
    void f_ChangeClock(const platform::Clock* clock, qint64 now);
    void f_DeliverFired();
    void f_Forget(Deadline* deadline);
    void f_ArmTimerFor(qint64 dueMs);
    void f_Unlink(Deadline* deadline);
    // The lane whose first deadline is the earliest, -1 when none is armed.
    int f_EarliestLane() const;

    struct Watch
    {
        SocketClient* client = nullptr;
        quint32 generation = 0;
    };

    int m_nEpollFd = -1;
    std::unique_ptr<QSocketNotifier> m_Notifier;
    std::vector<Watch> m_Watches;
    std::vector<int> m_FreeWatches;
    // Deadlines of one length, armed in time order, are due in that order:
    // each length has its list, oldest first, and the earliest deadline of
    // all is the first of one of the few lists.
    struct Lane
    {
        int lengthMs = 0;
        Deadline* first = nullptr;
        Deadline* last = nullptr;
    };
    std::vector<Lane> m_Lanes;
    std::vector<Deadline*> m_Fired;
    bool m_bDeliveryQueued = false;
    platform::ClockTimer m_Timer;
    // The deadline the timer is set for; later while it is not running.
    qint64 m_nTimerDueMs = 0;
    bool m_bTimerSet = false;
    // The clock the deadlines are measured on and its last reading. When a
    // test installs or removes a clock (or a new one starts earlier), each
    // armed deadline keeps the time it had left at that reading.
    const platform::Clock* m_pClock = nullptr;
    qint64 m_nLastNowMs = 0;
    int m_nUsers = 0;
};
