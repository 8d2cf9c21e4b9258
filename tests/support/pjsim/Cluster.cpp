/*
 * Gives tests loopback ports that answer or that hang. Start and Open first drop whatever an
 * earlier call left, and on a failure part way they undo their own work through Stop or Close, so
 * the caller finds either the full set or nothing. Both destructors take the same way out.
 */
#include "pjsim/Cluster.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace pjsim {

Cluster::Cluster(QObject* parent) : QObject(parent) {}

Cluster::~Cluster() { Stop(); }

bool Cluster::Start(quint16 firstPort, int count)
{
    Stop();
    // The sum is an int and doesn't wrap at 16 bits: from 65534 a count of 2 ends at 65535 and
    // passes, a count of 3 is refused. The projectors of an earlier Start are gone by then.
    if (count < 0 || (firstPort != 0 && firstPort + count - 1 > 65535))
        return false;
    for (int i = 0; i < count; ++i) {
        auto* projector = new Projector(this);
        // Listed before it listens, so that Stop also deletes the one that failed.
        m_Projectors.append(projector);
        const quint16 port = firstPort == 0 ? 0 : static_cast<quint16>(firstPort + i);
        if (!projector->Listen(port)) {
            Stop();
            return false;
        }
    }
    return true;
}

void Cluster::Stop()
{
    qDeleteAll(m_Projectors);
    m_Projectors.clear();
}

int Cluster::Count() const { return m_Projectors.size(); }
// Null for an index outside the list.
Projector* Cluster::At(int index) const { return m_Projectors.value(index, nullptr); }
QList<Projector*> Cluster::Projectors() const { return m_Projectors; }

namespace {

sockaddr_in Loopback(quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

} // namespace

StalledPort::~StalledPort() { Close(); }

bool StalledPort::Open()
{
    Close();
    m_nListenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_nListenFd < 0)
        return false;
    // Port 0 lets the kernel pick a free port, which getsockname then writes back into address.
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof(address);
    // A backlog of 0 leaves room for one completed handshake; nothing ever
    // accepts it.
    if (::bind(m_nListenFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || ::listen(m_nListenFd, 0) != 0
        || ::getsockname(m_nListenFd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        Close();
        return false;
    }
    m_Port = ntohs(address.sin_port);
    const sockaddr_in target = Loopback(m_Port);
    // The first filler completes its handshake and fills the queue; the
    // others keep retrying, so no later attempt finds room.
    for (int i = 0; i < 3; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            Close();
            return false;
        }
        m_FillerFds.append(fd);
        // The first connect blocks, so its handshake is done before the others start; those would
        // hang on the full queue if they blocked too.
        if (i > 0)
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        const int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof(target));
        if (i == 0 && rc != 0) {
            Close();
            return false;
        }
        if (i > 0 && rc != 0 && errno != EINPROGRESS) {
            Close();
            return false;
        }
    }
    return true;
}

void StalledPort::Close()
{
    for (int fd : qAsConst(m_FillerFds))
        ::close(fd);
    m_FillerFds.clear();
    if (m_nListenFd >= 0)
        ::close(m_nListenFd);
    // Reset so that a second Close, as from the destructor, doesn't close a descriptor number that
    // is in use again.
    m_nListenFd = -1;
    m_Port = 0;
}

quint16 StalledPort::Port() const { return m_Port; }

} // namespace pjsim
