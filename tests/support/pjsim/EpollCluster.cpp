/*
 * Runs many simulated projectors from one epoll set and one timer. OnReadable hands each ready
 * socket to Accept, Read or Flush. Read cuts the input into text lines and frames, asks the
 * matching Projector for its answer and puts the resulting writes on the connection. Schedule then
 * places the first of them in m_Due, OnTimer passes it to RunWrite when it is due, and RunWrite
 * sends it and schedules the next. Connections live in reusable slots, so a tag or queue entry
 * kept for later names both the slot and its generation.
 */
#include "pjsim/EpollCluster.h"

#include <QSocketNotifier>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <limits>

namespace pjsim {

namespace {

// Ready sockets taken per wake-up; the rest stay ready for the next one.
const int kEventBatch = 256;
// Read takes a completely filled chunk as a sign that more may be waiting, and a shorter one as
// the end for now.
const int kReadChunk = 16384;
// The backlog of a listening socket: a client may open all its
// connections at once.
const int kBacklog = 1024;
// Bit 63 tells listening sockets from connections in the epoll data. Connection generations are
// kept to 31 bits so that they never set it.
const quint64 kListenerTag = quint64(1) << 63;

// Packs the generation into the upper half and the slot index into the lower: slot 5 in generation
// 2 gives 0000000200000005h. OnReadable takes it apart again with the same layout.
quint64 ConnectionTag(int index, quint32 generation)
{
    return (quint64(generation) << 32) | quint32(index);
}

} // namespace

EpollCluster::EpollCluster(QObject* parent)
    : QObject(parent)
{
    m_Timer.setSingleShot(true);
    m_Timer.setTimerType(Qt::PreciseTimer);
    connect(&m_Timer, &QTimer::timeout, this, &EpollCluster::OnTimer);
}

EpollCluster::~EpollCluster()
{
    Stop();
}

// The steady clock never jumps with the wall clock, so due times stay comparable.
qint64 EpollCluster::NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool EpollCluster::Start(quint16 firstPort, int count)
{
    return Start(QHostAddress(QHostAddress::LocalHost), firstPort, count);
}

bool EpollCluster::Start(const QHostAddress& listenAddress, quint16 firstPort, int count)
{
    // Whatever ran before ends here, even when the arguments are then refused.
    Stop();
    // The last port must still fit: from 65530, six projectors end at 65535 and are accepted,
    // seven are refused. With firstPort 0 the kernel picks every port, so there is no range to
    // check.
    if (count < 0 || (firstPort != 0 && firstPort + count - 1 > 65535))
        return false;
    // A simulator never listens on a real interface.
    if (listenAddress.protocol() != QAbstractSocket::IPv4Protocol ||
        (listenAddress.toIPv4Address() >> 24) != 127)
        return false;
    m_Address = listenAddress;
    m_nEpollFd = ::epoll_create1(EPOLL_CLOEXEC);
    if (m_nEpollFd < 0)
        return false;
    for (int i = 0; i < count; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            Stop();
            return false;
        }
        // Recorded before bind and listen are tried, so that Stop closes this descriptor too if
        // one of them fails.
        m_ListenFds.push_back(fd);
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(firstPort == 0 ? 0 : static_cast<quint16>(firstPort + i));
        address.sin_addr.s_addr = htonl(listenAddress.toIPv4Address());
        socklen_t size = sizeof(address);
        epoll_event event{};
        event.events = EPOLLIN;
        // The listener's number is also the index of its projector and port; Accept stores it in
        // the connection.
        event.data.u64 = kListenerTag | quint64(i);
        // getsockname overwrites address with the bound one, which is how the port chosen by the
        // kernel is learnt when firstPort is 0.
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(fd, kBacklog) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
            ::epoll_ctl(m_nEpollFd, EPOLL_CTL_ADD, fd, &event) != 0) {
            Stop();
            return false;
        }
        m_Ports.push_back(ntohs(address.sin_port));
        m_Projectors.append(new Projector(this));
    }
    // An epoll descriptor is itself readable while a socket in its set is ready, so this one
    // notifier stands for all of them.
    m_Notifier = std::make_unique<QSocketNotifier>(m_nEpollFd, QSocketNotifier::Read);
    connect(m_Notifier.get(), &QSocketNotifier::activated, this, &EpollCluster::OnReadable);
    return true;
}

// Also runs on a cluster that was never started or only half started: the lists are then empty or
// short and the epoll descriptor may be -1.
void EpollCluster::Stop()
{
    m_Timer.stop();
    // The notifier goes before the epoll descriptor is closed, as it must not watch a closed
    // descriptor.
    m_Notifier.reset();
    for (Connection& connection : m_Connections) {
        if (connection.fd >= 0)
            ::close(connection.fd);
    }
    m_Connections.clear();
    m_FreeConnections.clear();
    // New slots start again at generation 0, so an entry left here could match a connection of the
    // next run.
    m_Due = decltype(m_Due)();
    for (int fd : m_ListenFds)
        ::close(fd);
    m_ListenFds.clear();
    m_Ports.clear();
    qDeleteAll(m_Projectors);
    m_Projectors.clear();
    if (m_nEpollFd >= 0)
        ::close(m_nEpollFd);
    m_nEpollFd = -1;
}

int EpollCluster::Count() const
{
    return m_Projectors.size();
}
Projector* EpollCluster::At(int index) const
{
    // Gives null for an index out of range.
    return m_Projectors.value(index, nullptr);
}
quint16 EpollCluster::Port(int index) const
{
    return index >= 0 && size_t(index) < m_Ports.size() ? m_Ports[size_t(index)] : 0;
}

QHostAddress EpollCluster::Address() const
{
    return m_Address;
}

void EpollCluster::SetTrafficObserver(TrafficObserver observer)
{
    m_Observer = std::move(observer);
}

void EpollCluster::OnReadable()
{
    epoll_event events[kEventBatch];
    // The zero timeout keeps the event loop from blocking. On an error count is -1 and the loop
    // below does nothing.
    const int count = ::epoll_wait(m_nEpollFd, events, kEventBatch, 0);
    for (int i = 0; i < count; ++i) {
        const quint64 tag = events[i].data.u64;
        if (tag & kListenerTag) {
            Accept(static_cast<int>(tag & 0xffffffffu));
            continue;
        }
        const int index = static_cast<int>(tag & 0xffffffffu);
        const quint32 generation = quint32((tag >> 32) & 0x7fffffffu);
        if (index < 0 || size_t(index) >= m_Connections.size())
            continue;
        Connection& connection = m_Connections[size_t(index)];
        // An event counts only for the connection it was registered for. A slot that was freed, or
        // freed and taken again, has a different generation.
        if (connection.fd < 0 || connection.generation != generation)
            continue;
        if (events[i].events & EPOLLOUT)
            Flush(index);
        // Flush may just have closed the connection, so the slot is looked up again. Hang-ups and
        // errors go to Read as well, whose read call then finds the end or the error and closes
        // the slot.
        if (m_Connections[size_t(index)].fd >= 0 &&
            m_Connections[size_t(index)].generation == generation &&
            (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)))
            Read(index);
    }
}

// Takes connections until accept4 fails, normally because none is left. Epoll is level-triggered
// here, so any that remain waiting are reported again.
void EpollCluster::Accept(int listener)
{
    for (;;) {
        const int fd = ::accept4(m_ListenFds[size_t(listener)], nullptr, nullptr,
                                 SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        int index = -1;
        if (!m_FreeConnections.empty()) {
            index = m_FreeConnections.back();
            m_FreeConnections.pop_back();
        } else {
            index = static_cast<int>(m_Connections.size());
            // Growing the vector can move every Connection, so no reference to one may be held
            // across this call. The reference below is taken afterwards for that reason.
            m_Connections.emplace_back();
        }
        Connection& connection = m_Connections[size_t(index)];
        connection.fd = fd;
        connection.projector = listener;
        epoll_event event{};
        event.events = EPOLLIN;
        // A reused slot keeps the generation CloseConnection gave it, which makes this tag differ
        // from that of the slot's previous user.
        event.data.u64 = ConnectionTag(index, connection.generation);
        if (::epoll_ctl(m_nEpollFd, EPOLL_CTL_ADD, fd, &event) != 0) {
            CloseConnection(index);
            continue;
        }
    }
}

// Reads what the socket holds and answers each text line or frame as soon as it is whole.
// Incomplete input stays in the connection's input or its reader until the next call.
void EpollCluster::Read(int index)
{
    char chunk[kReadChunk];
    for (;;) {
        Connection& connection = m_Connections[size_t(index)];
        const ssize_t count = ::read(connection.fd, chunk, sizeof(chunk));
        if (count > 0) {
            connection.input.append(chunk, static_cast<int>(count));
            // Appends to the connection's writes, so answers leave in the order of the requests.
            // Schedule does nothing if an earlier write is still waiting.
            const auto queue = [this, index](const QList<Projector::Write>& writes) {
                if (writes.isEmpty())
                    return;
                for (const Projector::Write& write : writes)
                    m_Connections[size_t(index)].writes.push_back(write);
                Schedule(index);
            };
            // Text commands ("op ..." CR LF) arrive between frames, as a
            // projector of a Cluster takes them; a frame never starts with
            // "op" (its class byte is 00h..03h).
            while (m_Connections[size_t(index)].fd >= 0) {
                Connection& current = m_Connections[size_t(index)];
                if (current.input.isEmpty())
                    break;
                // Only with an empty reader is the input at a frame boundary; otherwise "op" could
                // be bytes inside a frame.
                if (current.reader.Pending().isEmpty()) {
                    if (current.input.startsWith("op")) {
                        const int end = current.input.indexOf("\r\n");
                        if (end < 0)
                            break;
                        const QByteArray line = current.input.left(end);
                        current.input.remove(0, end + 2);
                        if (m_Observer)
                            m_Observer(current.projector, false, line + "\r\n");
                        queue(m_Projectors.at(current.projector)->RespondText(line));
                        continue;
                    }
                    // A lone "o" may be the first half of "op", so it waits for the next byte.
                    if (current.input == "o")
                        break;
                }
                // Frame bytes go in one frame at a time, so that a text line
                // right after a frame is seen as such.
                const QByteArray pending = current.reader.Pending();
                // Five more bytes are enough to complete any header, whatever part of it the
                // reader already holds. The result is -1 while even both together are shorter than
                // a header.
                const int announced = AnnouncedDataLength(pending + current.input.left(5));
                // Takes what the current frame still lacks: with 2 bytes pending and 3 data bytes
                // announced, 5 + 3 + 1 - 2 = 7. The lower bound of 1 makes each pass use up input,
                // so the loop ends.
                const int take =
                    announced < 0
                        ? qMin(current.input.size(), qMax(1, 5 - pending.size()))
                        : qMin(current.input.size(), qMax(1, 5 + announced + 1 - pending.size()));
                current.reader.Append(current.input.left(take));
                current.input.remove(0, take);
                Frame frame;
                while (m_Connections[size_t(index)].fd >= 0 &&
                       m_Connections[size_t(index)].reader.Next(&frame)) {
                    Connection& now = m_Connections[size_t(index)];
                    if (m_Observer)
                        m_Observer(now.projector, false, frame.raw);
                    queue(m_Projectors.at(now.projector)->Respond(frame));
                }
            }
            // A short read has emptied the socket for now, which saves a read that would only
            // report EAGAIN. Later bytes wake the notifier again.
            if (count < static_cast<ssize_t>(sizeof(chunk)))
                return;
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        // The client closed or the connection failed: what was still to be
        // written goes with it.
        CloseConnection(index);
        return;
    }
}

// The first waiting write of the connection goes into the queue, due its
// delay from now, unless one is there already.
void EpollCluster::Schedule(int index)
{
    Connection& connection = m_Connections[size_t(index)];
    // With one entry per connection, each delay starts when the write before it has run: delays of
    // 100 and 50 ms fall due at about 100 and 150 ms.
    if (connection.scheduled || connection.writes.empty())
        return;
    connection.scheduled = true;
    const qint64 due = NowMs() + qMax(0, connection.writes.front().delayMs);
    // The running number decides between equal due times, so that writes due in the same
    // millisecond go out in the order they were scheduled.
    m_Due.push(Due{due, m_nOrder++, index, connection.generation});
    ArmTimer();
}

// Sets the timer for the earliest entry. A timer already due sooner is left alone: OnTimer then
// finds nothing due and calls this again.
void EpollCluster::ArmTimer()
{
    if (m_Due.empty())
        return;
    const qint64 wait = qMax<qint64>(0, m_Due.top().dueMs - NowMs());
    if (!m_Timer.isActive() || m_Timer.remainingTime() > wait)
        m_Timer.start(static_cast<int>(qMin<qint64>(wait, std::numeric_limits<int>::max())));
}

void EpollCluster::OnTimer()
{
    // Taken once, so a write scheduled during the loop runs in it only if it is due by this time;
    // otherwise ArmTimer sets the timer for it.
    const qint64 now = NowMs();
    while (!m_Due.empty() && m_Due.top().dueMs <= now) {
        const Due due = m_Due.top();
        m_Due.pop();
        if (size_t(due.connection) >= m_Connections.size())
            continue;
        Connection& connection = m_Connections[size_t(due.connection)];
        // Closing a connection leaves its entry in m_Due; it is dropped here.
        if (connection.fd < 0 || connection.generation != due.generation)
            continue;
        // Must be cleared before RunWrite, whose closing call to Schedule would otherwise return
        // without queueing the next write.
        connection.scheduled = false;
        RunWrite(due.connection);
    }
    ArmTimer();
}

// Performs the first waiting write. A write without bytes and without a close sends nothing and
// merely lets its delay pass.
void EpollCluster::RunWrite(int index)
{
    Connection& connection = m_Connections[size_t(index)];
    if (connection.writes.empty())
        return;
    const Projector::Write write = connection.writes.front();
    connection.writes.pop_front();
    if (!write.bytes.isEmpty()) {
        if (m_Observer)
            m_Observer(connection.projector, true, write.bytes);
        // Goes behind bytes the kernel has not taken yet, so the stream stays in order.
        connection.output.append(write.bytes);
        Flush(index);
        if (m_Connections[size_t(index)].fd < 0)
            return;
    }
    if (write.close) {
        // Closes once what was written has gone out; later writes are
        // dropped, as for a projector of a Cluster.
        Connection& current = m_Connections[size_t(index)];
        current.writes.clear();
        current.closeWhenFlushed = true;
        // If bytes are left, Flush closes the connection once the last of them has been sent.
        if (current.output.isEmpty())
            CloseConnection(index);
        return;
    }
    Schedule(index);
}

// Sends as much output as the kernel takes and keeps the rest: of 1000 bytes with 600 taken, the
// last 400 stay. May close the connection, so callers must check fd before using the slot further.
void EpollCluster::Flush(int index)
{
    Connection& connection = m_Connections[size_t(index)];
    int written = 0;
    while (written < connection.output.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; without it SIGPIPE
        // could end the process.
        const ssize_t count = ::send(connection.fd, connection.output.constData() + written,
                                     size_t(connection.output.size() - written), MSG_NOSIGNAL);
        if (count > 0) {
            written += static_cast<int>(count);
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        CloseConnection(index);
        return;
    }
    if (written == connection.output.size())
        connection.output.clear();
    else if (written > 0)
        connection.output.remove(0, written);
    if (connection.output.isEmpty() && connection.closeWhenFlushed) {
        CloseConnection(index);
        return;
    }
    // EPOLLOUT is asked for only while bytes remain. An idle socket is nearly always writable and
    // would wake the event loop without pause.
    Watch(index, !connection.output.isEmpty());
}

void EpollCluster::Watch(int index, bool output)
{
    Connection& connection = m_Connections[size_t(index)];
    if (connection.watchingOutput == output)
        return;
    epoll_event event{};
    event.events = output ? quint32(EPOLLIN | EPOLLOUT) : quint32(EPOLLIN);
    event.data.u64 = ConnectionTag(index, connection.generation);
    // The flag follows only a change that worked, so after a failure the next Flush tries again.
    if (::epoll_ctl(m_nEpollFd, EPOLL_CTL_MOD, connection.fd, &event) == 0)
        connection.watchingOutput = output;
}

void EpollCluster::CloseConnection(int index)
{
    Connection& connection = m_Connections[size_t(index)];
    // A second call does nothing, which keeps a slot from entering the free list twice.
    if (connection.fd < 0)
        return;
    ::epoll_ctl(m_nEpollFd, EPOLL_CTL_DEL, connection.fd, nullptr);
    ::close(connection.fd);
    // Wraps from 7fffffffh to 0, leaving bit 63 of the tag clear.
    const quint32 generation = (connection.generation + 1) & 0x7fffffffu;
    // Drops the old connection's input, waiting writes and flags; only the generation carries over
    // to the next user of the slot.
    connection = Connection();
    connection.generation = generation;
    m_FreeConnections.push_back(index);
}

} // namespace pjsim
