#include "warpline/app/HostWatch.h"

#include <csignal>

#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Qmsglobal {

bool WatchHost(int fd)
{
    // A socket pair keeps the credentials of the process that made it:
    // that is the host, whatever happened to it since.
    ucred peer{};
    socklen_t size = sizeof(peer);
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof(peer) ||
        peer.pid <= 0)
        return true;
    // Killed, not asked to end: the host is gone, so nothing the tool
    // holds can reach anybody, and a tool stuck in a box's loop ends too.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
        return true;
    // Asked first, checked second: a host that ends after this check kills
    // the tool through the request; one that ended before it is seen here.
    return ::getppid() == peer.pid;
}

} // namespace Qmsglobal
