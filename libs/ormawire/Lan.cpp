// The LAN transport: one TCP client connection per device, made on the
// caller's thread or on the one LAN worker thread, cancellable. Every
// socket operation passes the worker's busy flag, so one runs at a time.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "libs/ormawire/Internal.h"

namespace ormawire {

namespace {

// Connects, sends and receives over IPv4 TCP for devices whose records live in the shared library
// state. LanOpen claims a busy flag, then runs ConnectOperation on the caller's thread or on a
// worker; ConnectSteps does the socket work and ConnectOperation stores the descriptor in the
// device record. LanSend, LanReceive and LanClose take the descriptor from that record, so they
// need a finished open first. LanCancel and LanShutdown reach a connect in progress through the
// descriptor it publishes in the worker state.
constexpr int kHostNotFound = 11001;

struct Worker
{
    std::atomic<int> busy{0};
    std::atomic<int> running{0}; // a worker thread has not ended yet
    // Holds a descriptor only while a connect is under way, so that another thread can shut it
    // down; -1 otherwise.
    std::atomic<int> connectSocket{-1};
    std::thread thread;
    std::mutex threadLock;
    std::atomic<int> users{0}; // connected sockets
};

Worker& W()
{
    // Allocated once and not deleted, so no destructor runs at exit; destroying a std::thread that
    // is still joinable would end the program.
    static Worker* worker = new Worker;
    return *worker;
}

int SocketOf(int device) { return static_cast<int>(Lib().devices[device].handle.load()); }

int Fail(int device, int number, int systemError)
{
    RecordError(device, number, systemError);
    return -1;
}

bool Cancelled() { return Lib().cancel.load() != 0; }

// Connects a TCP socket to the device's address and port. The socket, or
// -1 with the error number recorded.
int ConnectSteps(int device, const std::string& address, uint16_t port)
{
    Worker& w = W();
    w.connectSocket = -1;
    int fd = -1;
    // Captures fd by reference, so it closes the socket if one exists by the time of the failure
    // and closes nothing before that.
    auto failWith = [&](int number, int systemError) {
        if (fd >= 0)
            ::close(fd);
        w.connectSocket = -1;
        return Fail(device, number, systemError);
    };
    if (Cancelled())
        return failWith(2010, 0);
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return failWith(2002, SocketErrorOf(errno));
    w.connectSocket = fd;
    if (Cancelled())
        return failWith(2010, 0);
    struct sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0)
        return failWith(2003, SocketErrorOf(errno));
    if (Cancelled())
        return failWith(2010, 0);
    struct sockaddr_in remote {};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(port);
    // A numeric IPv4 address needs no lookup. For a name, the hints allow only IPv4 results, which
    // is what makes the cast to sockaddr_in below valid; the first result is used.
    if (inet_pton(AF_INET, address.c_str(), &remote.sin_addr) != 1) {
        struct addrinfo hints {};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        struct addrinfo* found = nullptr;
        if (getaddrinfo(address.c_str(), nullptr, &hints, &found) != 0 || !found)
            return failWith(2004, kHostNotFound);
        remote.sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
        freeaddrinfo(found);
    }
    // The lookup can block and does not watch the cancel flag, so a cancel made during it is first
    // seen here.
    if (Cancelled())
        return failWith(2010, 0);
    // Non-blocking, so that a projector that never answers gives up after
    // the connect time-out and a cancel is seen between polls.
    const int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof(remote)) != 0) {
        if (errno != EINPROGRESS)
            return failWith(2005, SocketErrorOf(errno));
        const uint64_t deadline = Now() + static_cast<uint64_t>(Timing(ORMAWIRE_T_CONNECT));
        for (;;) {
            struct pollfd p {fd, POLLOUT, 0};
            const int r = poll(&p, 1, 20);
            if (r > 0) {
                // Writable only means that the connect has ended; SO_ERROR tells how.
                int err = 0;
                socklen_t len = sizeof(err);
                getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
                // A socket shut down during the connect can show a hang-up with no pending error.
                // Without this test it would pass as connected.
                if (err == 0 && (p.revents & POLLHUP))
                    err = ECONNRESET;
                if (err != 0)
                    return failWith(2005, SocketErrorOf(err));
                break;
            }
            // An interrupted poll is no failure: it falls through to the cancel and deadline
            // tests. Cancel is tested first, so it wins when both apply.
            if (r < 0 && errno != EINTR)
                return failWith(2005, SocketErrorOf(errno));
            if (Cancelled())
                return failWith(2010, 0);
            if (Passed(deadline))
                return failWith(2005, SocketErrorOf(ETIMEDOUT));
        }
    }
    // Back to blocking mode, so that send() in LanSend waits for buffer space instead of failing
    // with EAGAIN.
    fcntl(fd, F_SETFL, flags);
    ++w.users;
    return fd;
}

// The connect operation on either thread: a cancelled connect leaves the
// device closed; a good one opens it.
int ConnectOperation(int device, const std::string& address, uint16_t port)
{
    int fd = ConnectSteps(device, address, port);
    DeviceRecord& d = Lib().devices[device];
    // A cancel can arrive after ConnectSteps has succeeded. The new socket is then closed and its
    // count in users taken back. The flag is cleared so that the next connect does not start out
    // cancelled.
    if (Cancelled()) {
        if (fd >= 0) {
            ::close(fd);
            --W().users;
            RecordError(device, 2010, 0);
        }
        Lib().cancel = 0;
        fd = -1;
    } else if (fd >= 0) {
        d.handle = fd;
        d.openState = 1;
    }
    W().connectSocket = -1;
    return fd;
}

} // namespace

bool LanBusy() { return W().busy.load() != 0; }

// With wait, returns 0 or the recorded error number once the connect has ended. Without it,
// returns 2009 as soon as the worker has started, and the outcome shows up later in the device
// record.
int LanOpen(int device, bool wait)
{
    Worker& w = W();
    DeviceRecord& d = Lib().devices[device];
    // Tests and claims the flag in one step, so two callers cannot both start a connect.
    if (w.busy.exchange(1)) {
        RecordError(device, 2011, kLanBusySystemError);
        return 2011;
    }
    const std::string address = d.name;
    const uint16_t port = d.port;
    if (wait) {
        const int fd = ConnectOperation(device, address, port);
        w.busy = 0;
        return fd >= 0 ? 0 : d.errorNumber.load();
    }
    // Recorded before the worker starts, so that its own result is the
    // one that stays.
    RecordError(device, 2009, 0);
    {
        std::lock_guard<std::mutex> guard(w.threadLock);
        // A finished thread stays joinable until joined, and assigning over it would end the
        // program. The join also ensures that the old worker's running = 0 comes before the 1 set
        // below.
        if (w.thread.joinable())
            w.thread.join();
        w.running = 1;
        try {
            w.thread = std::thread([device, address, port]() {
                ConnectOperation(device, address, port);
                W().busy = 0;
                W().running = 0;
            });
        } catch (...) {
            // Both flags must be undone here: a stuck running would keep LanClose waiting forever,
            // and a stuck busy would make every later LanOpen return 2011.
            w.running = 0;
            w.busy = 0;
            RecordError(device, 2002, 0);
            return 2002;
        }
    }
    return 2009;
}

// Returns 1 when closed and 0 on failure, unlike LanOpen. A busy transport refuses the close,
// except while detaching, when it waits for the worker instead.
int LanClose(int device)
{
    Worker& w = W();
    if (w.busy.load() && !Lib().detaching.load()) {
        RecordError(device, 2011, kLanBusySystemError);
        return 0;
    }
    while (w.running.load())
        Idle(), SleepMs(1);
    {
        std::lock_guard<std::mutex> guard(w.threadLock);
        if (w.thread.joinable())
            w.thread.join();
    }
    const int fd = SocketOf(device);
    if (w.users.load() > 0)
        --w.users;
    if (fd >= 0 && ::close(fd) != 0) {
        RecordError(device, 1009, SocketErrorOf(errno));
        return 0;
    }
    return 1;
}

int LanSend(int device, const unsigned char* data, int length)
{
    const int fd = SocketOf(device);
    struct pollfd p {fd, POLLIN, 0};
    // Looks for a connection the peer has already closed, since a send could still seem to
    // succeed. MSG_PEEK leaves the byte in place for LanReceive.
    if (poll(&p, 1, 0) > 0) {
        unsigned char byte = 0;
        const ssize_t n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        if (n < 0 && errno != EAGAIN)
            return Fail(device, 2007, SocketErrorOf(errno));
        if (n == 0)
            return Fail(device, 2007, 10054);
    }
    int done = 0;
    while (done < length) {
        // One call may take only part of the data: if 10 of 22 bytes go out, the next round sends
        // 12 from offset 10. MSG_NOSIGNAL turns a broken connection into an error instead of a
        // SIGPIPE.
        const ssize_t n = ::send(fd, data + done, static_cast<size_t>(length - done), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Fail(device, 2007, SocketErrorOf(errno));
        }
        done += static_cast<int>(n);
    }
    return length;
}

// Returns the bytes read, 0 when nothing has arrived yet, or -1 with the error recorded. A close
// by the peer counts as an error, which keeps 0 unambiguous; size must be above 0, because an
// empty recv also returns 0.
int LanReceive(int device, unsigned char* buffer, int size)
{
    const int fd = SocketOf(device);
    struct pollfd p {fd, POLLIN, 0};
    const int r = poll(&p, 1, Timing(ORMAWIRE_T_LAN_RECEIVE));
    if (r < 0) {
        if (errno == EINTR)
            return 0;
        return Fail(device, 2006, SocketErrorOf(errno));
    }
    if (r == 0)
        return 0;
    const ssize_t n = ::recv(fd, buffer, static_cast<size_t>(size), MSG_DONTWAIT);
    if (n < 0) {
        if (errno == EAGAIN)
            return 0;
        return Fail(device, 2008, SocketErrorOf(errno));
    }
    if (n == 0)
        return Fail(device, 2008, 10054);
    return static_cast<int>(n);
}

// Shuts the connecting socket down so that its poll returns early, then pauses to let that thread
// finish. It does not set the cancel flag; without the flag the connect ends as an ordinary
// failure.
void LanCancel()
{
    Worker& w = W();
    const int fd = w.connectSocket.load();
    if (w.busy.load() && fd >= 0) {
        ::shutdown(fd, SHUT_RDWR);
        SleepMs(Timing(ORMAWIRE_T_CANCEL_SLEEP));
    }
}

void LanShutdown()
{
    Worker& w = W();
    if (w.running.load()) {
        Lib().cancel = 1;
        const int fd = w.connectSocket.load();
        if (fd >= 0)
            ::shutdown(fd, SHUT_RDWR);
    }
    // The join waits until the worker has left ConnectOperation, so none is running when this
    // returns.
    std::lock_guard<std::mutex> guard(w.threadLock);
    if (w.thread.joinable())
        w.thread.join();
}

} // namespace ormawire
