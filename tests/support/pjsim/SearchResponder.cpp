/*
 * Answers the UDP projector search with replies laid out byte by byte. Both sockets of a responder
 * lead to OnReadyRead, which records each datagram, signals it, and then answers searches with
 * what BuildReply makes of the request and the script. Replies leave through the responder's own
 * socket, whichever socket the request came in on. A cluster owns a row of such responders on
 * neighbouring addresses, all on one port.
 */
#include "pjsim/SearchResponder.h"

#include <QTimer>
#include <QtEndian>

namespace pjsim {

namespace {

constexpr int kReplyBytes = 256;

// Reads little-endian: bytes 34 12 give 0x1234. Input that is too short gives 0 instead of a read
// past the end. The quint8 casts keep bytes from 0x80 up from being sign-extended.
quint16 U16At(const QByteArray& bytes, int offset)
{
    if (bytes.size() < offset + 2)
        return 0;
    return quint16(quint8(bytes[offset]) | (quint8(bytes[offset + 1]) << 8));
}

// Starts at the highest byte and shifts down to the lowest, so 02 00 00 00 gives 2. Short input
// gives 0, as in U16At.
quint32 U32At(const QByteArray& bytes, int offset)
{
    if (bytes.size() < offset + 4)
        return 0;
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(bytes[offset + i]);
    return value;
}

void PutU16(QByteArray& bytes, int offset, quint16 value)
{
    bytes[offset] = char(value & 0xff);
    bytes[offset + 1] = char(value >> 8);
}

void PutU32(QByteArray& bytes, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xff);
}

// Cuts the text at room bytes and writes no terminator; the zero fill of the reply ends it.
void PutText(QByteArray& bytes, int offset, const QByteArray& text, int room)
{
    for (int i = 0; i < text.size() && i < room; ++i)
        bytes[offset + i] = text[i];
}

} // namespace

quint16 SearchDatagram::SeqNo() const
{
    return U16At(bytes, 8);
}

// A datagram under 20 bytes gives command 0, which is not a search, so it is recorded but not
// answered.
quint32 SearchDatagram::Command() const
{
    return U32At(bytes, 16);
}

SearchResponder::SearchResponder(QObject* parent)
    : QObject(parent)
{
    connect(&m_Socket, &QUdpSocket::readyRead, this, [this] { OnReadyRead(&m_Socket, false); });
    connect(&m_BroadcastSocket, &QUdpSocket::readyRead, this,
            [this] { OnReadyRead(&m_BroadcastSocket, true); });
}

SearchResponder::~SearchResponder() = default;

// Starts from closed sockets, so it can be called again to move the responder. If the second bind
// fails, the first is undone too, and no half-open responder is left.
bool SearchResponder::Listen(const QHostAddress& address, quint16 port,
                             const QHostAddress& broadcastAddress)
{
    Close();
    // Sharing lets many responders bind the same broadcast address and port side by side.
    const auto mode = QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint;
    if (!m_Socket.bind(address, port, mode))
        return false;
    m_Address = address;
    // Takes the port from the first socket, so both are on the same one.
    if (!broadcastAddress.isNull() &&
        !m_BroadcastSocket.bind(broadcastAddress, m_Socket.localPort(), mode)) {
        Close();
        return false;
    }
    return true;
}

void SearchResponder::Close()
{
    m_Socket.close();
    m_BroadcastSocket.close();
}

quint16 SearchResponder::Port() const
{
    return m_Socket.localPort();
}

QByteArray SearchResponder::BuildReply(const QByteArray& request) const
{
    QByteArray reply(kReplyBytes, '\0');
    PutText(reply, 0, m_Script.badMagic ? QByteArray("XXXX") : QByteArray("ZRQK"), 4);
    reply[4] = char(0x13);
    // The sum is cut to 16 bits: sequence number 65535 with offset 1 answers 0, and 0 with offset
    // -1 answers 65535.
    PutU16(reply, 8, quint16(U16At(request, 8) + m_Script.seqOffset));
    PutU16(reply, 10, 0x0070);
    PutU32(reply, 16, m_Script.command >= 0 ? quint32(m_Script.command) : U32At(request, 16));
    PutU32(reply, 20, m_Script.value);
    const QByteArray declared = m_Script.declaredAddress.isNull() ? m_Address.toString().toLatin1()
                                                                  : m_Script.declaredAddress;
    // The limits leave a zero byte after each text: 63 bytes from 32 end at 94, and 47 bytes from
    // 96 end at 142, just before the flags at 144.
    PutText(reply, 32, declared, 63);
    PutText(reply, 96, m_Script.name, 47);
    PutU32(reply, 144, m_Script.flags);
    // A replyLength outside 0 to 256 is pulled to the nearer end.
    return reply.left(qBound(0, m_Script.replyLength, kReplyBytes));
}

void SearchResponder::SendTo(const QByteArray& bytes, const QHostAddress& address, quint16 port)
{
    m_Socket.writeDatagram(bytes, address, port);
}

int SearchResponder::CountOf(quint32 command) const
{
    int count = 0;
    for (const SearchDatagram& datagram : m_Received)
        count += datagram.Command() == command ? 1 : 0;
    return count;
}

void SearchResponder::OnReadyRead(QUdpSocket* socket, bool broadcast)
{
    // Empties the socket, because one readyRead can stand for several datagrams.
    while (socket->hasPendingDatagrams()) {
        SearchDatagram datagram;
        datagram.bytes.resize(int(qMax<qint64>(socket->pendingDatagramSize(), 0)));
        const qint64 read = socket->readDatagram(datagram.bytes.data(), datagram.bytes.size(),
                                                 &datagram.from, &datagram.fromPort);
        if (read < 0)
            break;
        datagram.bytes.resize(int(read));
        datagram.broadcast = broadcast;
        // Recorded before the signal and before the script is looked at, so a slot finds the
        // datagram in Received() and a silent responder still keeps it.
        m_Received << datagram;
        emit DatagramReceived(datagram);

        // Searches (broadcast 2, directed 3) with the magic are answered;
        // accepts and anything else are only recorded.
        const quint32 command = datagram.Command();
        if (m_Script.silent || !datagram.bytes.startsWith("ZRQK") || (command != 2 && command != 3))
            continue;
        // Built on arrival, so a script changed during the delay does not alter this reply.
        const QByteArray reply = BuildReply(datagram.bytes);
        const QHostAddress to = datagram.from;
        const quint16 toPort = datagram.fromPort;
        // A repeat of 0 or less still sends one copy.
        const int copies = qMax(1, m_Script.repeat);
        auto send = [this, reply, to, toPort, copies] {
            for (int i = 0; i < copies; ++i)
                m_Socket.writeDatagram(reply, to, toPort);
        };
        if (m_Script.delayMs > 0)
            QTimer::singleShot(m_Script.delayMs, this, send);
        else
            send();
    }
}

SearchCluster::SearchCluster(QObject* parent)
    : QObject(parent)
{
}

SearchCluster::~SearchCluster()
{
    // The responders are created without a parent, so the cluster has to delete them.
    qDeleteAll(m_Responders);
}

bool SearchCluster::Start(const QHostAddress& first, int count, quint16 port,
                          const QHostAddress& broadcastAddress)
{
    const quint32 base = first.toIPv4Address();
    for (int i = 0; i < count; ++i) {
        auto* responder = new SearchResponder;
        m_Responders << responder;
        if (!responder->Listen(QHostAddress(base + quint32(i)), port, broadcastAddress))
            return false;
    }
    return true;
}

} // namespace pjsim
