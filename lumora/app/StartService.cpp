/*
 * Decides at startup whether another instance already answers on the local socket, and takes that
 * socket over when none does. CheckStart probes the path with a client socket and pumps events
 * until ConnectSuccess or ConnectError moves m_ConnectState off 0 or the wait runs out.
 * ConnectError does the takeover itself, so when CheckStart looks at the outcome, m_LocalServer is
 * either listening or null. From then on the server announces later connections through
 * MultipleStarted, until the destructor frees the path.
 */
#include "app/StartService.h"

#include "base/ExceptionLog.h"
#include "platform/UserFolders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocalServer>

namespace {

constexpr char kSocketName[] = "Lumora";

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
        // Only an instance that took the name has a server here, so a later start that is ending
        // leaves the first one's socket in place.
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
    return platform::SessionSocketPath(QString::fromLatin1(kSocketName));
}

bool CStartService::IsListening() const
{
    return m_LocalServer && m_LocalServer->isListening();
}

bool CStartService::CheckStart()
{
    try {
        // No private place for the socket: this start runs without the
        // check rather than not at all.
        if (m_SocketPath.isEmpty()) {
            qWarning("CStartService: no private folder for the single-instance socket");
            return true;
        }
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
        // A timeout (state 0) or an undecided error (2) has created no server, and a failed
        // takeover has deleted it, so each of them gives false.
        return m_LocalServer != nullptr;
    } LUMORA_CATCH_AND_LOG
    return false;
}

void CStartService::ConnectSuccess()
{
    m_ConnectState = 1;
    qDebug("[CStartService::ConnectSuccess] Lumora already exist");
    // The running instance drops the connection at once; with errors still connected, that could
    // overwrite state 1 with 2.
    if (m_Socket)
        disconnect(m_Socket, &QLocalSocket::errorOccurred, this, &CStartService::ConnectError);
}

void CStartService::ConnectError(QLocalSocket::LocalSocketError socketError)
{
    try {
        // Any value but 0 ends the wait in CheckStart; 2 stands unless the error shows that nobody
        // answers at the path.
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
        // When the first listen fails, the path is cleared and tried once more; a second failure
        // leaves no server, so CheckStart gives false although the state is -1.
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
