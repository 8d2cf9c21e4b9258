/*
 * Collects files sent by TFTP write requests, driven by the socket's readyRead signal once Listen
 * has bound it. A write request records the peer and resets the buffer; data blocks from that peer
 * are then appended in order until a short one passes the file to the handler.
 */
#include "pjsim/TftpServer.h"

#include <QNetworkDatagram>

namespace pjsim {

TftpServer::TftpServer(QObject* parent)
    : QObject(parent)
{
    connect(&m_Socket, &QUdpSocket::readyRead, this, &TftpServer::OnReadyRead);
}

bool TftpServer::Listen(const QHostAddress& address, quint16 port)
{
    if (address.protocol() != QAbstractSocket::IPv4Protocol || (address.toIPv4Address() >> 24) != 127)
        return false;
    return m_Socket.bind(address, port);
}

quint16 TftpServer::Port() const
{
    return m_Socket.localPort();
}

void TftpServer::SetFileHandler(FileHandler handler)
{
    m_Handler = std::move(handler);
}

void TftpServer::Ack(int block)
{
    QByteArray ack(4, '\0');
    ack[1] = 4;
    // The block number goes high byte first: 258 becomes 1, 2.
    ack[2] = char((block >> 8) & 0xFF);
    ack[3] = char(block & 0xFF);
    m_Socket.writeDatagram(ack, m_Peer, m_PeerPort);
}

void TftpServer::OnReadyRead()
{
    while (m_Socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_Socket.receiveDatagram();
        const QByteArray bytes = datagram.data();
        if (bytes.size() < 4 || bytes.at(0) != 0)
            continue;
        const int opcode = bytes.at(1);
        if (opcode == 2) {
            // A write request starts a new transfer (a running one is
            // given up).
            m_Peer = datagram.senderAddress();
            m_PeerPort = quint16(datagram.senderPort());
            m_Name = QString::fromLatin1(bytes.mid(2, bytes.indexOf('\0', 2) - 2));
            m_File.clear();
            m_Expected = 1;
            Ack(0);
            continue;
        }
        if (opcode != 3 || m_Expected == 0 || datagram.senderAddress() != m_Peer ||
            quint16(datagram.senderPort()) != m_PeerPort)
            continue;
        const int block = (quint8(bytes.at(2)) << 8) | quint8(bytes.at(3));
        // m_Expected keeps counting past 65535, so block 65536 matches 0 on the wire without
        // looking like the idle state. A repeated earlier block is acknowledged again but not
        // appended.
        if (block == (m_Expected & 0xFFFF)) {
            m_File.append(bytes.mid(4));
            ++m_Expected;
            // A file of exactly 1024 bytes therefore ends with an empty third block.
            if (bytes.size() - 4 < 512) {
                m_Expected = 0;
                if (m_Handler)
                    m_Handler(m_Name, m_File);
            }
        }
        Ack(block);
    }
}

} // namespace pjsim
