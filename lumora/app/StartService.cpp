#include "app/StartService.h"

#include "base/ExceptionLog.h"
#include "platform/UserFolders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocalServer>

#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr char kSocketName[] = "Lumora";

bool FitsSocketName(const QString& path)
{
    return !path.isEmpty() && QFile::encodeName(path).size() < int(sizeof(sockaddr_un::sun_path));
}

} // namespace

CStartService::CStartService(QObject* parent, const QString& socketPath, int waitMs)
    : QObject(parent),
      m_SocketPath(socketPath.isEmpty() ? DefaultSocketPath() : socketPath),
      m_WaitMs(waitMs)
{
}

CStartService::~CStartService()
{
    try {
        if (m_LocalServer) {
            m_LocalServer->close();
            QLocalServer::removeServer(m_SocketPath);
            delete m_LocalServer;
            m_LocalServer = nullptr;
        }
        if (m_Socket) {
            m_Socket->abort();
            delete m_Socket;
            m_Socket = nullptr;
        }
    } LUMORA_CATCH_AND_LOG
}

QString CStartService::DefaultSocketPath()
{
    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && QDir(runtime).exists()) {
        const QString path = QDir(runtime).filePath(QString::fromLatin1(kSocketName));
        if (FitsSocketName(path))
            return path;
    }
    const QString folder = platform::LumoraUserFolder();
    if (!folder.isEmpty()) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(kSocketName));
        if (FitsSocketName(path))
            return path;
    }
    return QStringLiteral("/tmp/Lumora-%1").arg(uint(getuid()));
}

bool CStartService::IsListening() const
{
    return m_LocalServer && m_LocalServer->isListening();
}

bool CStartService::CheckStart()
{
    try {
        m_Socket = new QLocalSocket(this);
        connect(m_Socket, &QLocalSocket::connected, this, &CStartService::ConnectSuccess);
        connect(m_Socket, &QLocalSocket::errorOccurred, this, &CStartService::ConnectError);
        m_Socket->abort();
        m_Socket->connectToServer(m_SocketPath, QIODevice::ReadWrite);

        const QDateTime deadline = QDateTime::currentDateTime().addMSecs(m_WaitMs);
        for (;;) {
            if (m_ConnectState != 0)
                break;
            QCoreApplication::processEvents();
            if (deadline < QDateTime::currentDateTime())
                break;
        }
        if (m_ConnectState == 1)
            return false;
        m_Socket->abort();
        delete m_Socket;
        m_Socket = nullptr;
        return m_LocalServer != nullptr;
    } LUMORA_CATCH_AND_LOG
    return false;
}

void CStartService::ConnectSuccess()
{
    m_ConnectState = 1;
    qDebug("[CStartService::ConnectSuccess] Lumora already exist");
    if (m_Socket)
        disconnect(m_Socket, &QLocalSocket::errorOccurred, this, &CStartService::ConnectError);
}

void CStartService::ConnectError(QLocalSocket::LocalSocketError socketError)
{
    try {
        m_ConnectState = 2;
        qDebug("[CStartService::ConnectError] Lumora not exist");
        if (socketError != QLocalSocket::ConnectionRefusedError &&
            socketError != QLocalSocket::ServerNotFoundError)
            return;
        m_ConnectState = -1;

        m_LocalServer = new QLocalServer(this);
        m_LocalServer->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_LocalServer, &QLocalServer::newConnection, this, &CStartService::MultipleStarted);
        // Nothing is read from a later start; its connection is let go at
        // once, so that connections do not pile up in the server.
        connect(m_LocalServer, &QLocalServer::newConnection, this, [this]() {
            while (m_LocalServer && m_LocalServer->hasPendingConnections()) {
                QLocalSocket* peer = m_LocalServer->nextPendingConnection();
                peer->abort();
                peer->deleteLater();
            }
        });
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (m_LocalServer->listen(m_SocketPath))
                return;
            qDebug("!!! Listen error[%s] !!!", qUtf8Printable(m_LocalServer->errorString()));
            m_LocalServer->close();
            // Only our own socket path: a stale socket of a crashed instance.
            QLocalServer::removeServer(m_SocketPath);
        }
        delete m_LocalServer;
        m_LocalServer = nullptr;
    } LUMORA_CATCH_AND_LOG
}
