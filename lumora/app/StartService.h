#pragma once

#include <QLocalSocket>
#include <QObject>
#include <QString>

class QLocalServer;

// Lumora's single-instance guard. The first instance listens on a local
// socket; a later start finds it answering and ends quietly.
//
// The socket is the user's own: platform::SessionSocketPath("Lumora")
// ($XDG_RUNTIME_DIR/Lumora, else the per-user folder's "Lumora", else
// /tmp/Lumora-<uid>/Lumora in an owner-only folder); it is created with
// user-only access. Without any private place for it the check is skipped
// and the start goes on. A stale
// socket left by a crashed instance (the connection is refused) is removed
// and listened on again; nothing but that one path is ever removed.
class CStartService : public QObject
{
    Q_OBJECT

public:
    // waitMs: how long CheckStart waits for an answer (5 s in the program).
    explicit CStartService(QObject* parent = nullptr, const QString& socketPath = QString(),
                           int waitMs = 5000);
    // Closes the server and removes its socket; aborts the probing socket.
    ~CStartService() override;

    // The socket path the program uses.
    static QString DefaultSocketPath();
    QString SocketPath() const { return m_SocketPath; }

    // 0 no answer yet, 1 an instance answered, 2 an error that does not
    // prove the name free, -1 the name is free and this instance took it.
    int ConnectionState() const { return m_ConnectState; }
    bool IsListening() const;

public slots:
    // True when this process is the first instance and now listens; false
    // in every other case (an instance answered, no answer in time,
    // another socket error, the socket could not be taken). Pumps events
    // for at most the wait.
    bool CheckStart();
    void ConnectSuccess();
    void ConnectError(QLocalSocket::LocalSocketError socketError);

signals:
    // Each time a later start connects.
    void MultipleStarted();

private:
    QString m_SocketPath;
    int m_WaitMs = 5000;
    int m_ConnectState = 0;
    QLocalServer* m_LocalServer = nullptr;
    QLocalSocket* m_Socket = nullptr;
};
