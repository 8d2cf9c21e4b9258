#include "search/PJSearchUdp.h"

#include "base/ExceptionLog.h"

#include <QDateTime>
#include <QTextCodec>
#include <QtEndian>

namespace {

constexpr int kOffsetSeqNo = 8;
constexpr int kOffsetHeaderWord = 10;
constexpr int kOffsetTimeStamp = 12;
constexpr int kOffsetCommand = 16;
constexpr int kOffsetValue = 20;
constexpr int kOffsetAppFlag = 24;
constexpr int kOffsetAddressText = 32;
constexpr int kOffsetName = 96;
constexpr int kOffsetReplyFlags = 144;
constexpr quint16 kHeaderWord = 0x0070;
// Room for a few hundred replies that arrive together, as a directed search
// of a whole /24 brings them.
constexpr int kReceiveBufferBytes = 1 << 20;

void PutU16(QByteArray& bytes, int offset, quint16 value)
{
    qToLittleEndian(value, reinterpret_cast<uchar*>(bytes.data() + offset));
}

void PutU32(QByteArray& bytes, int offset, quint32 value)
{
    qToLittleEndian(value, reinterpret_cast<uchar*>(bytes.data() + offset));
}

quint16 GetU16(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(bytes.constData() + offset));
}

quint32 GetU32(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData() + offset));
}

// The bytes from offset up to the first zero byte or the end of the buffer.
QByteArray ZeroEnded(const QByteArray& bytes, int offset)
{
    const int end = bytes.indexOf('\0', offset);
    return bytes.mid(offset, end < 0 ? -1 : end - offset);
}

// The sender in IPv4 form when it has one (a dual-stack socket reports
// IPv4 peers as mapped IPv6 addresses).
QHostAddress AsIPv4(const QHostAddress& address)
{
    bool ok = false;
    const quint32 value = address.toIPv4Address(&ok);
    return ok ? QHostAddress(value) : address;
}

} // namespace

PJSearchUdp::PJSearchUdp(QObject* parent, int appFlag, const QList<QHostAddress>& addressList,
                         const CSearchUdpSettings& settings)
    : QObject(parent),
      m_AppFlag(appFlag),
      m_AddressList(addressList),
      m_Request(RequestSize, '\0'),
      m_Socket(this),
      m_ResendTimer(this),
      m_Port(settings.destinationPort),
      m_Settings(settings)
{
    try {
        m_Request[0] = 'Z';
        m_Request[1] = 'R';
        m_Request[2] = 'Q';
        m_Request[3] = 'K';
        m_Request[4] = char(0x13);
        PutU16(m_Request, kOffsetHeaderWord, kHeaderWord);
        m_ResendTimer.setInterval(m_Settings.resendIntervalMs);

        connect(&m_Socket, &QUdpSocket::readyRead, this, &PJSearchUdp::UdpReadyRead);
        connect(&m_Socket, &QUdpSocket::errorOccurred, this, &PJSearchUdp::UdpSocketError);
        connect(&m_Socket, &QUdpSocket::disconnected, this, &PJSearchUdp::UdpSocketDisconnect);
        connect(&m_ResendTimer, &platform::ClockTimer::timeout, this, &PJSearchUdp::UdpSendTimeout);

        for (const QHostAddress& address : m_AddressList)
            qDebug("PJSearchUdp address : %s", qPrintable(address.toString()));
    } LUMORA_CATCH_LOG_RETHROW
}

PJSearchUdp::~PJSearchUdp()
{
    m_ResendTimer.stop();
    m_Socket.close();
}

int PJSearchUdp::Start(int command)
{
    try {
        if (command == SRCH_CMD_BROADCAST)
            m_PJList.clear();

        if (m_AddressList.isEmpty() || m_AddressList.first().toIPv4Address() == 0) {
            qDebug("####NIC Error!!");
            qDebug("    NIC Count = %d", int(m_AddressList.size()));
            if (!m_AddressList.isEmpty())
                qDebug("    My IP Address %s", qPrintable(m_AddressList.first().toString()));
            return 0;
        }

        // A start while a search runs begins afresh.
        m_ResendTimer.stop();
        m_Socket.close();
        if (!m_Socket.bind(m_Settings.bindAddress, m_Settings.bindPort,
                           QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
            // With the port taken no reply could be read: the search does
            // not start rather than pretend to run.
            qDebug("####Bind Error!! port %d : %s", int(m_Settings.bindPort),
                   qPrintable(m_Socket.errorString()));
            m_bSearching = false;
            return 0;
        }
        m_Socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption,
                                 kReceiveBufferBytes);

        ++m_SeqNo;
        m_Command = command;
        m_TimeStamp = quint32(QDateTime::currentMSecsSinceEpoch() & 0xffffffffu);
        m_bSearching = true;

        PutU16(m_Request, kOffsetSeqNo, m_SeqNo);
        PutU16(m_Request, kOffsetHeaderWord, kHeaderWord);
        PutU32(m_Request, kOffsetTimeStamp, m_TimeStamp);
        PutU32(m_Request, kOffsetCommand, quint32(command));
        PutU32(m_Request, kOffsetAppFlag, quint32(m_AppFlag));

        f_SendToDestinations();

        m_ResendCount = 1;
        m_ResendTimer.start(m_Settings.resendIntervalMs);
        return 1;
    } LUMORA_CATCH_AND_LOG
    return 0;
}

void PJSearchUdp::f_SendToDestinations()
{
    m_AcceptedSenders.clear();
    for (int i = 1; i < m_AddressList.size(); ++i)
        SendDatagram(m_AddressList.at(i), m_Request.constData(), RequestSize);
}

int PJSearchUdp::Stop()
{
    try {
        m_ResendTimer.stop();
        m_bSearching = false;
        m_Socket.close();
        return 1;
    } LUMORA_CATCH_AND_LOG
    return 0;
}

void PJSearchUdp::SetAddressList(const QList<QHostAddress>& addressList)
{
    try {
        m_AddressList = addressList;
    } LUMORA_CATCH_AND_LOG
}

void PJSearchUdp::SetNetmask(const QHostAddress& netmask)
{
    m_Netmask = netmask;
}

bool PJSearchUdp::IsSearching() const
{
    return m_bSearching;
}

int PJSearchUdp::PJListCount() const
{
    return m_PJList.size();
}

int PJSearchUdp::GetPJInfo(int index, PJSearchInfo* out) const
{
    try {
        if (!out || index < 0 || index >= m_PJList.size())
            return 0;
        *out = m_PJList.at(index);
        return 1;
    } LUMORA_CATCH_AND_LOG
    return 0;
}

int PJSearchUdp::AddPJ(const QHostAddress& address, const QString& name, int value)
{
    try {
        for (const PJSearchInfo& info : qAsConst(m_PJList)) {
            if (info.address == address)
                return 0;
        }
        PJSearchInfo info;
        info.name = name;
        info.address = address;
        info.value = value;
        m_PJList << info;
    } LUMORA_CATCH_AND_LOG
    return 0;
}

quint16 PJSearchUdp::BoundPort() const
{
    return m_Socket.localPort();
}

int PJSearchUdp::SearchAckDataCheck(const QByteArray& buffer, const QHostAddress& sender)
{
    try {
        // Fields beyond a short buffer read as zeros.
        QByteArray reply = buffer.left(ReplySize);
        if (reply.size() < ReplySize)
            reply.append(ReplySize - reply.size(), '\0');
        // Every reply, notifications included, must carry the magic, the
        // current search's number and the flags: a host that only sends
        // notifications cannot slip past the checks.
        if (!reply.startsWith("ZRQK"))
            return CheckRejected;
        if (GetU16(reply, kOffsetSeqNo) != m_SeqNo)
            return CheckRejected;
        if ((m_AppFlag & AppFlagCheckBit) != 0 &&
            (GetU32(reply, kOffsetReplyFlags) & quint32(m_AppFlag)) == 0)
            return CheckRejected;

        const quint32 command = GetU32(reply, kOffsetCommand);
        if (command == SRCH_CMD_NOTIFY)
            return CheckNotification;
        if (command == SRCH_CMD_BROADCAST)
            return CheckBroadcastAnswer;

        const QHostAddress from = AsIPv4(sender);
        for (const QHostAddress& address : qAsConst(m_AddressList)) {
            if (address == from)
                return CheckUnicastAnswer;
        }
        const QHostAddress declared(QString::fromLatin1(ZeroEnded(reply, kOffsetAddressText)));
        for (const QHostAddress& address : qAsConst(m_AddressList)) {
            if (!declared.isNull() && address == declared)
                return CheckUnicastAnswer;
        }
    } LUMORA_CATCH_AND_LOG
    return CheckRejected;
}

int PJSearchUdp::SendDatagram(const QHostAddress& address, const char* data, qint64 size)
{
    try {
        // UDP writes are not buffered; only a write still queued waits.
        if (m_Socket.bytesToWrite() > 0)
            m_Socket.waitForBytesWritten(3000);
        if (m_Socket.writeDatagram(data, size, address, quint16(m_Port)) != size) {
            qDebug("############################UDPSend Error!!  = %s",
                   qPrintable(address.toString()));
            return 0;
        }
        return 1;
    } LUMORA_CATCH_AND_LOG
    return 0;
}

void PJSearchUdp::UdpSendTimeout()
{
    try {
        if (m_AddressList.size() < 2 || m_Command != SRCH_CMD_BROADCAST || m_ResendCount > 3) {
            Stop();
            return;
        }
        m_AcceptedSenders.clear();
        SendDatagram(m_AddressList.at(1), m_Request.constData(), RequestSize);
        ++m_ResendCount;
    } LUMORA_CATCH_AND_LOG
}

void PJSearchUdp::UdpReadyRead()
{
    try {
        // One datagram at a time, each in a buffer of its own filled with
        // zeros, so that replies that arrive together neither overwrite nor
        // cut one another; a reply shorter than the fields reads zeros.
        while (m_bSearching && m_Socket.hasPendingDatagrams()) {
            QByteArray reply(ReplySize, '\0');
            QHostAddress sender;
            quint16 senderPort = 0;
            const qint64 read =
                m_Socket.readDatagram(reply.data(), ReplySize, &sender, &senderPort);
            if (read < 0)
                break;
            f_HandleReply(reply, sender);
        }
    } LUMORA_CATCH_AND_LOG
}

void PJSearchUdp::f_HandleReply(const QByteArray& datagram, const QHostAddress& sender)
{
    // The fields are read from a buffer of ReplySize bytes; a shorter
    // datagram reads zeros beyond its end.
    QByteArray reply = datagram.left(ReplySize);
    if (reply.size() < ReplySize)
        reply.append(ReplySize - reply.size(), '\0');
    const QHostAddress own = m_AddressList.isEmpty() ? QHostAddress() : m_AddressList.first();
    const QHostAddress from = AsIPv4(sender);
    if (!own.isNull() && (sender == own || from == own)) {
        qDebug("##echo##:hostip() : %s", qPrintable(sender.toString()));
        return;
    }

    const int result = SearchAckDataCheck(reply, sender);
    if (result == CheckRejected)
        return;

    // A reply that names this PC, or the subnet's network or broadcast
    // address, as a projector is no projector's: skipped whole.
    const QHostAddress declared(QString::fromLatin1(ZeroEnded(reply, kOffsetAddressText)));
    if (f_IsNoProjectorAddress(from) || (!declared.isNull() && f_IsNoProjectorAddress(declared))) {
        qDebug("PJSearchUdp: reply naming %s as a projector skipped",
               qPrintable((f_IsNoProjectorAddress(from) ? from : declared).toString()));
        return;
    }

    if (result == CheckBroadcastAnswer) {
        // One accept per sender for each broadcast sent: a host that
        // answers many times cannot turn the search into a reflector.
        bool v4 = false;
        const quint32 key = from.toIPv4Address(&v4);
        if (v4 && !m_AcceptedSenders.contains(key)) {
            m_AcceptedSenders.insert(key);
            QByteArray accept = m_Request;
            PutU32(accept, kOffsetCommand, SRCH_CMD_ACCEPT);
            if (SendDatagram(from, accept.constData(), RequestSize))
                ++m_nAcceptsSent;
            qDebug("Accept Command Send : %s", qPrintable(from.toString()));
        }
    }

    const QByteArray nameBytes = ZeroEnded(reply, kOffsetName);
    QTextCodec* codec = QTextCodec::codecForName("Shift-JIS");
    const QString name = codec ? codec->toUnicode(nameBytes) : QString::fromLatin1(nameBytes);
    const int value = int(GetU32(reply, kOffsetValue));

    if (!declared.isNull() && declared.toIPv4Address() != from.toIPv4Address()) {
        // Another address than the sender's is taken only inside the own
        // subnet, so that no host can plant an address elsewhere.
        if (f_InOwnSubnet(declared))
            AddPJ(declared, name, value);
        else
            qDebug("PJSearchUdp: declared address %s outside the subnet dropped",
                   qPrintable(declared.toString()));
    }
    if (!sender.isNull())
        AddPJ(from, name, value);
}

bool PJSearchUdp::f_IsNoProjectorAddress(const QHostAddress& address) const
{
    // The list's first address is this PC's; the others are where the
    // requests go, a directed search's projector among them.
    bool v4 = false;
    const quint32 value = address.toIPv4Address(&v4);
    if (!v4 || m_AddressList.isEmpty())
        return false;
    const quint32 own = m_AddressList.first().toIPv4Address();
    if (own != 0 && value == own)
        return true;
    const quint32 mask = m_Netmask.toIPv4Address();
    // Subnets of /31 and /32 have no network or broadcast address.
    if (own == 0 || mask == 0 || (~mask & 0xFFFFFFFEu) == 0 || (value & mask) != (own & mask))
        return false;
    return (value & ~mask) == 0 || (value & ~mask) == ~mask;
}

bool PJSearchUdp::f_InOwnSubnet(const QHostAddress& address) const
{
    if (m_AddressList.isEmpty() || address.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    const quint32 mask = m_Netmask.toIPv4Address();
    const quint32 own = m_AddressList.first().toIPv4Address();
    if (mask == 0 || own == 0)
        return false;
    return (address.toIPv4Address() & mask) == (own & mask);
}

void PJSearchUdp::UdpSocketError()
{
    qDebug("####################################udpSocketError : %s",
           qPrintable(m_Socket.errorString()));
}

void PJSearchUdp::UdpSocketDisconnect()
{
    qDebug("###################################udpSocketDisconnect :");
}
