#include "warpline/app/SingleInstance.h"

#include <QLocalSocket>

#include "platform/UserFolders.h"
#include "warpline/model/Qmsmsg.h"

QString SingleInstance::DefaultName()
{
    return platform::SessionSocketPath(QStringLiteral("Warpline4"));
}

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent),
      m_Name(name)
{
    connect(&m_Server, &QLocalServer::newConnection, this, [this]() {
        while (QLocalSocket* socket = m_Server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket]() {
                if (socket->readAll().contains("front"))
                    emit FrontRequested();
                socket->disconnectFromServer();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

SingleInstance::~SingleInstance()
{
    m_Server.close();
}

namespace {

// The refusals, in the tool's language: no private place for the lock, and
// a lock that cannot be taken (its path named below the text).
constexpr quint32 kNoPrivateLockFolderText = 520;
constexpr quint32 kLockNotTakenText = 521;

// Without a lock of its own a start could run beside another tool of the
// same session and share its work: the start says so and ends. The
// system's own reason goes to the log.
void ReportNoLock(quint32 text, const QString& lock, const QString& why)
{
    qWarning("Warpline4: %s", qPrintable(why));
    Qmsmsg::Box box;
    box.textNumber = text;
    box.icon = Qmsmsg::Icon::Critical;
    if (!lock.isEmpty())
        box.trailText = QStringLiteral("\n\n") + lock;
    Qmsmsg::ShowBox(box);
}

} // namespace

bool SingleInstance::Claim()
{
    m_First = false;
    if (m_Name.isEmpty()) {
        ReportNoLock(kNoPrivateLockFolderText, QString(),
                     QStringLiteral("no private folder for its lock"));
        return false;
    }
    QLocalSocket probe;
    probe.connectToServer(m_Name);
    if (probe.waitForConnected(500)) {
        probe.disconnectFromServer();
        m_First = false;
        return false;
    }
    // Nobody answers: a name left by an ended instance is taken over.
    QLocalServer::removeServer(m_Name);
    m_Server.setSocketOptions(QLocalServer::UserAccessOption);
    m_First = m_Server.listen(m_Name);
    if (!m_First)
        ReportNoLock(
            kLockNotTakenText, m_Name,
            QStringLiteral("its lock %1 cannot be taken: %2").arg(m_Name, m_Server.errorString()));
    return m_First;
}

bool SingleInstance::RequestFront(int timeoutMs)
{
    if (m_Name.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_Name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write("front\n");
    socket.flush();
    socket.waitForBytesWritten(timeoutMs);
    socket.waitForDisconnected(timeoutMs);
    return true;
}
