/*
 * Plays a projector at the far end of a serial line, using a pseudo terminal: the endpoint holds
 * the master, and the code under test opens the slave by its path. Bytes arriving wake OnReadable,
 * which drops them if the line settings do not fit and otherwise has m_Reader cut them into frames
 * for OnFrame. OnFrame records each frame, answers the search and the handshake itself, and leaves
 * the rest to the script and the command table. Answers go back through Write. Nothing flows until
 * Open has succeeded, and Close ends it.
 */
#include "pjsim/SerialEndpoint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace pjsim {

namespace {

struct SpeedEntry
{
    int speed;
    speed_t constant;
};

// The termios constants are codes, not speeds in baud, so both directions of the conversion go
// through this table. A speed that is not listed cannot be used.
const SpeedEntry kSpeeds[] = {{1200, B1200},     {2400, B2400},     {4800, B4800},
                              {9600, B9600},     {19200, B19200},   {38400, B38400},
                              {57600, B57600},   {115200, B115200}, {230400, B230400}};

// Five header bytes, the data, then a checksum over all of them. The fourth byte holds the model
// in its high half and the top four bits of the data size in its low half: model 3 with 16 data
// bytes gives 0x30 and 0x10, and a frame of 22 bytes.
QByteArray SearchFrame(quint8 classByte, quint8 command, quint8 id, quint8 model,
                       const QByteArray& data)
{
    QByteArray frame;
    frame.append(static_cast<char>(classByte));
    frame.append(static_cast<char>(command));
    frame.append(static_cast<char>(id));
    frame.append(static_cast<char>(((model & 0x0F) << 4) | ((data.size() >> 8) & 0x0F)));
    frame.append(static_cast<char>(data.size() & 0xFF));
    frame.append(data);
    frame.append(static_cast<char>(Checksum(frame)));
    return frame;
}

} // namespace

// 0 stands for an unknown speed; the table has no B0 entry that it could be confused with.
unsigned SpeedConstantOf(int speed)
{
    for (const SpeedEntry& entry : kSpeeds) {
        if (entry.speed == speed)
            return entry.constant;
    }
    return 0;
}

int SpeedOfConstant(unsigned constant)
{
    for (const SpeedEntry& entry : kSpeeds) {
        if (entry.constant == constant)
            return entry.speed;
    }
    return 0;
}

SerialEndpoint::SerialEndpoint(QObject* parent)
    : QObject(parent), m_MachineData(16, '\0'), m_Commands(CommandTable::Defaults())
{
    // Default machine data is 0x10 to 0x1F, so each byte shows its own position.
    for (int i = 0; i < 16; ++i)
        m_MachineData[i] = static_cast<char>(0x10 + i);
}

SerialEndpoint::~SerialEndpoint() { Close(); }

// The speed is checked before the terminal is made, so a refused speed leaves nothing open. A
// terminal from an earlier call is closed in either case.
bool SerialEndpoint::Open(int speed)
{
    Close();
    const speed_t constant = SpeedConstantOf(speed);
    if (constant == 0)
        return false;
    char name[256] = {};
    if (openpty(&m_nMaster, &m_nSlave, name, nullptr, nullptr) != 0)
        return false;
    // OnReadable reads until nothing is left, and on a blocking descriptor that last read would
    // stall the event loop.
    fcntl(m_nMaster, F_SETFL, fcntl(m_nMaster, F_GETFL) | O_NONBLOCK);
    // Keeps child processes from inheriting the descriptors and holding the terminal open after
    // Close.
    fcntl(m_nMaster, F_SETFD, FD_CLOEXEC);
    fcntl(m_nSlave, F_SETFD, FD_CLOEXEC);
    // Raw from the start, so that nothing is echoed back before the code
    // under test configures the line. The slave stays open here, so the
    // master does not hang up when the code under test closes its end.
    struct termios tio {};
    tcgetattr(m_nSlave, &tio);
    cfmakeraw(&tio);
    cfsetispeed(&tio, constant);
    cfsetospeed(&tio, constant);
    tcsetattr(m_nSlave, TCSANOW, &tio);
    m_SlavePath = QString::fromLocal8Bit(name);
    m_nSpeed = speed;
    m_pNotifier.reset(new QSocketNotifier(m_nMaster, QSocketNotifier::Read));
    connect(m_pNotifier.get(), &QSocketNotifier::activated, this, [this]() { OnReadable(); });
    return true;
}

void SerialEndpoint::Close()
{
    // The notifier watches the master, so it goes before that descriptor is closed. Setting both
    // to -1 makes a second Close harmless. A half-received frame is dropped, while the recorded
    // frames and the script stay.
    m_pNotifier.reset();
    if (m_nMaster >= 0)
        ::close(m_nMaster);
    if (m_nSlave >= 0)
        ::close(m_nSlave);
    m_nMaster = m_nSlave = -1;
    m_SlavePath.clear();
    m_Reader.Clear();
}

bool SerialEndpoint::IsOpen() const { return m_nMaster >= 0; }
QString SerialEndpoint::SlavePath() const { return m_SlavePath; }
int SerialEndpoint::Speed() const { return m_nSpeed; }

// Changes only the speed this endpoint expects, not the line. Until the other end switches to it
// as well, what arrives counts as garbled.
bool SerialEndpoint::SetSpeed(int speed)
{
    if (SpeedConstantOf(speed) == 0)
        return false;
    m_nSpeed = speed;
    return true;
}

// On Linux the master reports the settings of the slave, so this shows what the other end
// configured. Gives -1 when closed and 0 for a speed outside the table.
int SerialEndpoint::LineSpeed() const
{
    struct termios tio {};
    if (m_nMaster < 0 || tcgetattr(m_nMaster, &tio) != 0)
        return -1;
    return SpeedOfConstant(cfgetospeed(&tio));
}

bool SerialEndpoint::LineIs8N1() const
{
    struct termios tio {};
    if (m_nMaster < 0 || tcgetattr(m_nMaster, &tio) != 0)
        return false;
    return (tio.c_cflag & CSIZE) == CS8 && !(tio.c_cflag & PARENB) && !(tio.c_cflag & CSTOPB);
}

void SerialEndpoint::SetProjectorId(quint8 id) { m_ProjectorId = id; }
void SerialEndpoint::SetModelNibble(quint8 nibble) { m_ModelNibble = nibble & 0x0F; }
// Keeps the length at exactly 16: longer data is cut, shorter data is filled up with zeros.
void SerialEndpoint::SetMachineData(const QByteArray& data16) { m_MachineData = data16.left(16).leftJustified(16, '\0'); }
QByteArray SerialEndpoint::MachineData() const { return m_MachineData; }
void SerialEndpoint::SetAnswersSearch(bool on) { m_bAnswersSearch = on; }
void SerialEndpoint::SetAcknowledgesHandshake(bool on) { m_bAcknowledges = on; }
void SerialEndpoint::SetScript(const ReplyScript& script) { m_Script = script; }
void SerialEndpoint::SendRaw(const QByteArray& bytes) { Write(bytes, 0); }
// Counts bytes written here that the other end has not read yet, or gives -1 when that cannot be
// asked.
int SerialEndpoint::PendingForSlave() const
{
    int count = 0;
    if (m_nSlave < 0 || ioctl(m_nSlave, FIONREAD, &count) != 0)
        return -1;
    return count;
}

// Waits until at least count bytes are unread at the slave; bytes the other end has already taken
// no longer count. Events are processed meanwhile, because a delayed Write runs from a timer and
// would otherwise never go out.
bool SerialEndpoint::WaitDelivered(int count, int ms) const
{
    QElapsedTimer timer;
    timer.start();
    while (PendingForSlave() < count) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return true;
}

ProjectorState& SerialEndpoint::State() { return m_State; }
CommandTable& SerialEndpoint::Commands() { return m_Commands; }
QList<QByteArray> SerialEndpoint::ReceivedFrames() const { return m_Received; }
void SerialEndpoint::ClearReceived() { m_Received.clear(); }
QList<int> SerialEndpoint::GarbledSpeeds() const { return m_Garbled; }

void SerialEndpoint::Write(const QByteArray& bytes, int delayMs)
{
    if (bytes.isEmpty())
        return;
    auto send = [this, bytes]() {
        int done = 0;
        // A partial write goes on from done, a full buffer or an interrupt is tried again, and any
        // other error drops the rest. Testing m_nMaster makes a delayed write do nothing once the
        // endpoint is closed.
        while (m_nMaster >= 0 && done < bytes.size()) {
            const ssize_t n = ::write(m_nMaster, bytes.constData() + done,
                                      static_cast<size_t>(bytes.size() - done));
            if (n > 0)
                done += static_cast<int>(n);
            else if (n < 0 && errno != EAGAIN && errno != EINTR)
                break;
        }
    };
    if (delayMs > 0)
        QTimer::singleShot(delayMs, this, send);
    else
        send();
}

void SerialEndpoint::OnReadable()
{
    char buffer[4096];
    QByteArray bytes;
    for (;;) {
        const ssize_t n = ::read(m_nMaster, buffer, sizeof(buffer));
        if (n <= 0)
            break;
        bytes.append(buffer, static_cast<int>(n));
    }
    if (bytes.isEmpty())
        return;
    // A pseudo terminal delivers bytes intact whatever the speeds, so a mismatch has to be acted
    // out here. With 38400 expected and the line at 9600, the bytes are dropped, 9600 is noted,
    // and no frame is recorded. Clearing the reader also discards a frame begun earlier.
    if (LineSpeed() != m_nSpeed || !LineIs8N1()) {
        m_Garbled.append(LineSpeed());
        m_Reader.Clear();
        return;
    }
    m_Reader.Append(bytes);
    Frame frame;
    // One read can hold several frames; an incomplete one waits in the reader for the next bytes.
    while (m_Reader.Next(&frame))
        OnFrame(frame);
}

void SerialEndpoint::OnFrame(const Frame& frame)
{
    // Recorded and signalled before any check, so frames with a wrong checksum or without an
    // answer show up too.
    m_Received.append(frame.raw);
    emit FrameReceived(frame.raw);
    if (!frame.checksumOk)
        return;
    // A search goes to everyone (0xFF) or to one ID. It returns here in every case, so neither the
    // script nor the command table affects it.
    if (frame.classByte == 0x00 && frame.command == 0x01) {
        if (m_bAnswersSearch && (frame.byte2 == 0xFF || frame.byte2 == m_ProjectorId))
            Write(SearchFrame(0x60, 0x01, m_ProjectorId, m_ModelNibble, m_MachineData), 0);
        return;
    }
    // Unlike the search, the handshake must name this projector's own ID; 0xFF gets no answer.
    if (frame.classByte == 0x40 && frame.command == 0x02) {
        if (m_bAcknowledges && frame.byte2 == m_ProjectorId)
            Write(SearchFrame(0x20, 0x02, m_ProjectorId, m_ModelNibble, QByteArray()), 0);
        return;
    }
    if (m_Script.silent)
        return;
    if (m_Script.replace) {
        Write(m_Script.replacement, m_Script.delayMs);
        return;
    }
    // A scripted refusal skips Handle, so the state stays as it was.
    const Reply reply = m_Script.refuse ? Reply::Refused(m_Script.errorClass, m_Script.errorCode)
                                        : m_Commands.Handle(frame, m_State);
    QByteArray bytes;
    switch (reply.kind) {
    case Reply::Accept:
        // The answer's class is the request's with bits added: class 0x02 is accepted as 0x22 and
        // refused as 0xA2.
        bytes = BuildFrame(frame.classByte | 0x20, frame.command, reply.data);
        break;
    case Reply::Refuse: {
        QByteArray data;
        data.append(static_cast<char>(reply.errorClass));
        data.append(static_cast<char>(reply.errorCode));
        bytes = BuildFrame(frame.classByte | 0xA0, frame.command, data);
        break;
    }
    // Leaves before the checksum step, which needs at least one byte.
    case Reply::NoReply:
        return;
    }
    // Done before the trailing bytes are added, while the checksum is still the last byte. Adding
    // 1 always changes it, as 0xFF wraps to 0x00.
    if (m_Script.badChecksum)
        bytes[bytes.size() - 1] = static_cast<char>(static_cast<quint8>(bytes.back()) + 1);
    bytes.append(m_Script.trailing);
    Write(bytes, m_Script.delayMs);
}

} // namespace pjsim
