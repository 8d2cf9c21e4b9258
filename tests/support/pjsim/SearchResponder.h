#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QUdpSocket>

namespace pjsim {

// How a simulated projector answers the UDP search. The request is 128
// bytes: "ZRQK", the sequence number (u16 at 8), the command (u32 at 16:
// 2 broadcast, 3 directed, 5 accept); the reply carries the same magic and
// sequence number, the command of the request it answers, a value (u32 at
// 20), the declared address as text (at 32), the name (at 96) and the
// application flags (u32 at 144), all little-endian.
struct SearchScript
{
    // Raw bytes of the name (Shift-JIS on the wire).
    QByteArray name = "PJ-SIM";
    // The declared address text; empty: the responder's own address.
    QByteArray declaredAddress;
    quint32 flags = 0x2000;
    quint32 value = 1;
    // Answer nothing.
    bool silent = false;
    // Answer with "XXXX" for the magic.
    bool badMagic = false;
    // Added to the request's sequence number in the reply.
    int seqOffset = 0;
    // The reply's command; -1 answers with the request's command.
    int command = -1;
    // Bytes sent of the 256-byte reply.
    int replyLength = 256;
    // Copies of each reply.
    int repeat = 1;
    // Delay of each reply in ms.
    int delayMs = 0;
};

// One datagram a responder received.
struct SearchDatagram
{
    QByteArray bytes;
    QHostAddress from;
    quint16 fromPort = 0;
    // True when it came in on the broadcast socket.
    bool broadcast = false;
    quint16 SeqNo() const;
    quint32 Command() const;
};

// A simulated projector's search side: a UDP socket on its own address and,
// when a broadcast address is given, one on that address for broadcasts
// (both share the port, so that many responders stand side by side). It
// records every datagram and answers searches (not accepts) to the
// request's source.
class SearchResponder : public QObject
{
    Q_OBJECT

public:
    explicit SearchResponder(QObject* parent = nullptr);
    ~SearchResponder() override;

    // port 0 chooses a free port (only without a broadcast address).
    bool Listen(const QHostAddress& address, quint16 port,
                const QHostAddress& broadcastAddress = QHostAddress());
    void Close();
    QHostAddress Address() const { return m_Address; }
    quint16 Port() const;

    SearchScript& Script() { return m_Script; }
    void SetScript(const SearchScript& script) { m_Script = script; }

    // The reply to a request as the script shapes it (all 256 bytes).
    QByteArray BuildReply(const QByteArray& request) const;
    // Sends any bytes from the responder's own socket.
    void SendTo(const QByteArray& bytes, const QHostAddress& address, quint16 port);

    QList<SearchDatagram> Received() const { return m_Received; }
    int CountOf(quint32 command) const;
    void ClearReceived() { m_Received.clear(); }

signals:
    void DatagramReceived(pjsim::SearchDatagram datagram);

private:
    void OnReadyRead(QUdpSocket* socket, bool broadcast);

    QHostAddress m_Address;
    QUdpSocket m_Socket;
    QUdpSocket m_BroadcastSocket;
    SearchScript m_Script;
    QList<SearchDatagram> m_Received;
};

// Responders on consecutive addresses from first, one port.
class SearchCluster : public QObject
{
    Q_OBJECT

public:
    explicit SearchCluster(QObject* parent = nullptr);
    ~SearchCluster() override;
    bool Start(const QHostAddress& first, int count, quint16 port,
               const QHostAddress& broadcastAddress = QHostAddress());
    int Count() const { return m_Responders.size(); }
    SearchResponder* At(int index) const { return m_Responders.at(index); }

private:
    QList<SearchResponder*> m_Responders;
};

} // namespace pjsim
