#include "core/SocketPoller.h"

#include <QSocketNotifier>

#include <sys/epoll.h>
#include <unistd.h>

#include <limits>

namespace {
thread_local CSocketPoller* t_Poller = nullptr;
// Events handled per wake-up. The rest stay ready (the set is level
// triggered) and are handled on the next turn, after the timers and events
// that came meanwhile: a burst of replies from thousands of projectors
// must not hold the thread for its whole length.
const int kEventBatch = 64;
} // namespace

CSocketPoller* CSocketPoller::Acquire()
{
    if (!t_Poller)
        t_Poller = new CSocketPoller();
    ++t_Poller->m_nUsers;
    return t_Poller;
}

void CSocketPoller::Release()
{
    if (!t_Poller)
        return;
    if (--t_Poller->m_nUsers > 0)
        return;
    delete t_Poller;
    t_Poller = nullptr;
}

qint64 CSocketPoller::NowMs()
{
    return platform::Clock::NowMsecs();
}

qint64 CSocketPoller::f_Now()
{
    const platform::Clock& clock = platform::Clock::Instance();
    const qint64 now = clock.Msecs();
    if (&clock != m_pClock || now < m_nLastNowMs)
        f_ChangeClock(&clock, now);
    m_nLastNowMs = now;
    return now;
}

void CSocketPoller::f_ChangeClock(const platform::Clock* clock, qint64 now)
{
    const bool first = m_pClock == nullptr;
    const qint64 shift = now - m_nLastNowMs;
    m_pClock = clock;
    m_nLastNowMs = now;
    if (first)
        return;
    // One shift for all keeps each lane in due order.
    for (Lane& lane : m_Lanes) {
        for (Deadline* deadline = lane.first; deadline; deadline = deadline->next)
            deadline->dueMs += shift;
    }
    // The timer ran on the old clock (a test clock that is gone drops it).
    m_Timer.stop();
    m_bTimerSet = false;
    const int lane = f_EarliestLane();
    if (lane >= 0)
        f_ArmTimerFor(m_Lanes[size_t(lane)].first->dueMs);
}

CSocketPoller::CSocketPoller()
{
    m_nEpollFd = ::epoll_create1(EPOLL_CLOEXEC);
    if (m_nEpollFd >= 0) {
        m_Notifier = std::make_unique<QSocketNotifier>(m_nEpollFd, QSocketNotifier::Read);
        connect(m_Notifier.get(), &QSocketNotifier::activated, this,
                &CSocketPoller::f_OnReadable);
    } else {
        qWarning("CSocketPoller: epoll_create1 failed");
    }
    m_Timer.setSingleShot(true);
    m_Timer.setTimerType(Qt::PreciseTimer);
    connect(&m_Timer, &platform::ClockTimer::timeout, this, &CSocketPoller::f_OnTimer);
}

CSocketPoller::~CSocketPoller()
{
    m_Timer.stop();
    for (Lane& lane : m_Lanes) {
        while (lane.first) {
            Deadline* deadline = lane.first;
            lane.first = deadline->next;
            deadline->lane = -1;
            deadline->previous = deadline->next = nullptr;
        }
    }
    m_Lanes.clear();
    for (Deadline* deadline : m_Fired) {
        if (deadline)
            deadline->fired = false;
    }
    m_Fired.clear();
    m_Notifier.reset();
    if (m_nEpollFd >= 0)
        ::close(m_nEpollFd);
}

// ---------------------------------------------------------------------------
// Sockets

int CSocketPoller::Add(int fd, quint32 events, SocketClient* client)
{
    if (m_nEpollFd < 0 || fd < 0)
        return -1;
    int watch = -1;
    if (!m_FreeWatches.empty()) {
        watch = m_FreeWatches.back();
        m_FreeWatches.pop_back();
    } else {
        watch = static_cast<int>(m_Watches.size());
        m_Watches.push_back(Watch());
    }
    Watch& entry = m_Watches[size_t(watch)];
    epoll_event event{};
    event.events = events;
    event.data.u64 = (quint64(entry.generation) << 32) | quint32(watch);
    if (::epoll_ctl(m_nEpollFd, EPOLL_CTL_ADD, fd, &event) != 0) {
        m_FreeWatches.push_back(watch);
        return -1;
    }
    entry.client = client;
    return watch;
}

bool CSocketPoller::Modify(int watch, int fd, quint32 events)
{
    if (watch < 0 || size_t(watch) >= m_Watches.size())
        return false;
    epoll_event event{};
    event.events = events;
    event.data.u64 = (quint64(m_Watches[size_t(watch)].generation) << 32) | quint32(watch);
    return ::epoll_ctl(m_nEpollFd, EPOLL_CTL_MOD, fd, &event) == 0;
}

void CSocketPoller::Remove(int watch, int fd)
{
    if (watch < 0 || size_t(watch) >= m_Watches.size())
        return;
    ::epoll_ctl(m_nEpollFd, EPOLL_CTL_DEL, fd, nullptr);
    Watch& entry = m_Watches[size_t(watch)];
    entry.client = nullptr;
    // Events of the old fd collected in the running batch carry the old
    // generation and are dropped.
    ++entry.generation;
    m_FreeWatches.push_back(watch);
}

void CSocketPoller::f_OnReadable()
{
    epoll_event events[kEventBatch];
    const int count = ::epoll_wait(m_nEpollFd, events, kEventBatch, 0);
    for (int i = 0; i < count; ++i) {
        const quint32 watch = quint32(events[i].data.u64 & 0xffffffffu);
        const quint32 generation = quint32(events[i].data.u64 >> 32);
        if (watch >= m_Watches.size())
            continue;
        const Watch& entry = m_Watches[watch];
        if (entry.generation != generation || !entry.client)
            continue;
        entry.client->f_OnSocketEvents(events[i].events);
    }
}

// ---------------------------------------------------------------------------
// Deadlines. A port arms its reply wait for every request and disarms it at
// the reply, so both must cost the same at 2000 ports as at one. Deadlines
// of one length armed one after the other fall due in the order they were
// armed (the clock never goes back), so each length keeps a list in that
// order: arming appends, disarming unlinks, and the earliest deadline is the
// first of one of the few lists (the idle close, the reply wait, the byte
// gap, the connect time-out). One precise timer is set for the earliest
// deadline; it is set again only when an earlier one comes in (a disarmed
// earliest deadline leaves it to fire early and find nothing due).

void CSocketPoller::Arm(Deadline* deadline, int msec)
{
    f_Forget(deadline);
    if (deadline->lane >= 0)
        f_Unlink(deadline);
    const int length = qMax(0, msec);
    deadline->dueMs = f_Now() + length;
    int index = 0;
    const int lanes = static_cast<int>(m_Lanes.size());
    while (index < lanes && m_Lanes[size_t(index)].lengthMs != length)
        ++index;
    if (index == lanes) {
        m_Lanes.push_back(Lane());
        m_Lanes.back().lengthMs = length;
    }
    Lane& lane = m_Lanes[size_t(index)];
    deadline->lane = index;
    deadline->previous = lane.last;
    deadline->next = nullptr;
    if (lane.last)
        lane.last->next = deadline;
    else
        lane.first = deadline;
    lane.last = deadline;
    if (!m_bTimerSet || deadline->dueMs < m_nTimerDueMs)
        f_ArmTimerFor(deadline->dueMs);
}

void CSocketPoller::Disarm(Deadline* deadline)
{
    f_Forget(deadline);
    if (deadline->lane >= 0)
        f_Unlink(deadline);
}

void CSocketPoller::f_Unlink(Deadline* deadline)
{
    Lane& lane = m_Lanes[size_t(deadline->lane)];
    if (deadline->previous)
        deadline->previous->next = deadline->next;
    else
        lane.first = deadline->next;
    if (deadline->next)
        deadline->next->previous = deadline->previous;
    else
        lane.last = deadline->previous;
    deadline->lane = -1;
    deadline->previous = deadline->next = nullptr;
}

int CSocketPoller::f_EarliestLane() const
{
    int earliest = -1;
    for (size_t i = 0; i < m_Lanes.size(); ++i) {
        const Deadline* first = m_Lanes[i].first;
        if (first && (earliest < 0 || first->dueMs < m_Lanes[size_t(earliest)].first->dueMs))
            earliest = static_cast<int>(i);
    }
    return earliest;
}

void CSocketPoller::f_ArmTimerFor(qint64 dueMs)
{
    const qint64 wait = dueMs - NowMs();
    m_nTimerDueMs = dueMs;
    m_bTimerSet = true;
    m_Timer.start(static_cast<int>(qBound<qint64>(0, wait, std::numeric_limits<int>::max())));
}

void CSocketPoller::f_OnTimer()
{
    m_bTimerSet = false;
    const qint64 now = f_Now();
    for (;;) {
        const int lane = f_EarliestLane();
        if (lane < 0)
            break;
        Deadline* first = m_Lanes[size_t(lane)].first;
        if (first->dueMs > now)
            break;
        f_Unlink(first);
        first->fired = true;
        m_Fired.push_back(first);
    }
    if (!m_Fired.empty() && !m_bDeliveryQueued) {
        m_bDeliveryQueued = true;
        QMetaObject::invokeMethod(this, &CSocketPoller::f_DeliverFired, Qt::QueuedConnection);
    }
    const int lane = f_EarliestLane();
    if (lane >= 0)
        f_ArmTimerFor(m_Lanes[size_t(lane)].first->dueMs);
}

void CSocketPoller::f_DeliverFired()
{
    m_bDeliveryQueued = false;
    // A handler may disarm or arm any deadline, also one still to come in
    // this list (f_Forget blanks its entry): each entry is taken out before
    // its owner is called.
    for (size_t i = 0; i < m_Fired.size(); ++i) {
        Deadline* deadline = m_Fired[i];
        if (!deadline)
            continue;
        m_Fired[i] = nullptr;
        deadline->fired = false;
        deadline->owner->f_OnDeadline(deadline->timerId);
    }
    m_Fired.clear();
}

void CSocketPoller::f_Forget(Deadline* deadline)
{
    if (!deadline->fired)
        return;
    deadline->fired = false;
    for (Deadline*& entry : m_Fired) {
        if (entry == deadline)
            entry = nullptr;
    }
}
