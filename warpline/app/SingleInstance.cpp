#include "warpline/app/SingleInstance.h"

#include <QLocalSocket>

#include "platform/UserFolders.h"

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

bool SingleInstance::Claim()
{
    if (m_Name.isEmpty()) {
        m_First = true;
        return true;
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
