#include "warpline/app/HostWatch.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Qmsglobal {

namespace {

// Catchable, so that the end of the host can become the tool's unload;
// not SIGTERM, which Lumora sends to a tool that is slow to close and
// which must keep ending it.
constexpr int kHostGoneSignal = SIGUSR1;

volatile sig_atomic_t g_HostPid = 0;
// Set once the unload can run: until then the host's end ends the process.
volatile sig_atomic_t g_Armed = 0;
// The signal's way into the event loop: written by the handler, read by a
// socket notifier.
int g_Pipe[2] = {-1, -1};

// Async-signal-safe only: getppid, _exit, alarm, write.
void OnHostGone(int)
{
    const int saved = errno;
    // The kernel gives the tool its new parent before it signals; a signal
    // while the host is still the parent is somebody else's.
    if (::getppid() == pid_t(g_HostPid)) {
        errno = saved;
        return;
    }
    if (!g_Armed)
        ::_exit(0);
    // The hard bound of the unload: SIGALRM's default ends the process.
    ::alarm(kHostGoneUnloadSeconds);
    const char byte = 1;
    const ssize_t written = ::write(g_Pipe[1], &byte, 1);
    (void)written;
    errno = saved;
}

} // namespace

bool WatchHost(int fd)
{
    // A socket pair keeps the credentials of the process that made it:
    // that is the host, whatever happened to it since.
    ucred peer{};
    socklen_t size = sizeof(peer);
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof(peer) ||
        peer.pid <= 0)
        return true;
    // A peer that has gone (Lumora's output pipe, a projector's socket)
    // must not end the tool in the middle of its unload.
    ::signal(SIGPIPE, SIG_IGN);
    int signalNumber = kHostGoneSignal;
    if (::pipe2(g_Pipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        g_HostPid = peer.pid;
        struct sigaction action
        {
        };
        action.sa_handler = &OnHostGone;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        if (::sigaction(kHostGoneSignal, &action, nullptr) != 0)
            signalNumber = SIGKILL;
    } else {
        // Without a way into the event loop the tool can only die with
        // its host: never orphaned, even without its unload.
        signalNumber = SIGKILL;
    }
    if (::prctl(PR_SET_PDEATHSIG, signalNumber) != 0)
        return true;
    // Asked first, checked second: a host that ends after this check
    // signals the tool through the request; one that ended before it is
    // seen here.
    return ::getppid() == peer.pid;
}

HostGoneNotice::HostGoneNotice(QObject* parent)
    : QObject(parent)
{
    if (g_Pipe[0] < 0)
        return;
    m_Notifier = std::make_unique<QSocketNotifier>(g_Pipe[0], QSocketNotifier::Read);
    connect(m_Notifier.get(), &QSocketNotifier::activated, this, &HostGoneNotice::Drain);
    g_Armed = 1;
    // A host that ended just before the arming ended the process in the
    // handler; one that ends from here on is reported.
}

HostGoneNotice::~HostGoneNotice()
{
    // The process is ending by its own way: a late end of the host ends it
    // at once again.
    g_Armed = 0;
}

void HostGoneNotice::Drain()
{
    char bytes[16];
    bool any = false;
    for (;;) {
        const ssize_t n = ::read(g_Pipe[0], bytes, sizeof(bytes));
        if (n > 0) {
            any = true;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    if (any)
        emit HostGone();
}

} // namespace Qmsglobal
