#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>

#include <functional>

namespace pjsim {

// The receiving side of a projector's second LAN port: TFTP writes (RFC
// 1350) on one loopback address, one at a time, answered with the plain
// acknowledgement (no options, so the sender keeps 512-byte blocks). Each
// completed file goes to the handler with its name. Replies go from the
// listening port.
class TftpServer : public QObject
{
    Q_OBJECT

public:
    using FileHandler = std::function<void(const QString& name, const QByteArray& bytes)>;
    explicit TftpServer(QObject* parent = nullptr);

    // False when the address is not 127.x.x.x or the port cannot be bound
    // (69 needs root's rights).
    bool Listen(const QHostAddress& address, quint16 port);
    quint16 Port() const;
    void SetFileHandler(FileHandler handler);

private:
    void OnReadyRead();
    void Ack(int block);

    QUdpSocket m_Socket;
    FileHandler m_Handler;
    QHostAddress m_Peer;
    quint16 m_PeerPort = 0;
    QString m_Name;
    QByteArray m_File;
    int m_Expected = 0; // 0: no transfer running
};

} // namespace pjsim
