// The simulator's serial endpoint: it answers like the TCP side, takes part
// in the search, and hears bytes at another speed as noise.
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "pjsim/Frame.h"
#include "pjsim/Projector.h"
#include "pjsim/SerialEndpoint.h"

namespace {

// The slave end, opened like a serial port by a program would.
class Line
{
public:
    explicit Line(const QString& path)
    {
        // Non-blocking, so that Read can poll without stalling the event loop; O_NOCTTY keeps the
        // terminal from becoming the process's controlling one.
        m_nFd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    }
    ~Line()
    {
        if (m_nFd >= 0)
            ::close(m_nFd);
    }
    // A pseudo-terminal always carries 8 bits without parity; the stop
    // bits are kept.
    bool Configure(speed_t speed, tcflag_t stopBits = 0)
    {
        // Starting from the current settings leaves whatever is not set below as it was.
        struct termios tio {};
        if (tcgetattr(m_nFd, &tio) != 0)
            return false;
        // Without raw mode the terminal layer could translate or swallow bytes such as 03h, 0Ah or
        // 0Dh, which occur in the binary frames.
        cfmakeraw(&tio);
        // Cleared first, so that a later call with the default goes back from two stop bits to
        // one.
        tio.c_cflag &= ~CSTOPB;
        tio.c_cflag |= stopBits;
        cfsetispeed(&tio, speed);
        cfsetospeed(&tio, speed);
        return tcsetattr(m_nFd, TCSANOW, &tio) == 0;
    }
    void Write(const QByteArray& bytes)
    {
        QCOMPARE(::write(m_nFd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    }
    // Reads while the event loop runs, until want bytes came or ms passed.
    QByteArray Read(int want, int ms = 1000)
    {
        // The result can be shorter than want after a timeout, and longer when one read brings
        // more. Read(1, 100) compared with an empty array is therefore the check for silence.
        QByteArray got;
        QElapsedTimer timer;
        timer.start();
        while (got.size() < want && timer.elapsed() < ms) {
            QCoreApplication::processEvents();
            char buffer[512];
            const ssize_t n = ::read(m_nFd, buffer, sizeof(buffer));
            if (n > 0)
                got.append(buffer, int(n));
            else
                QThread::msleep(1);
        }
        return got;
    }
    bool IsOpen() const { return m_nFd >= 0; }

private:
    int m_nFd = -1;
};

} // namespace

class TestPjsimSerial : public QObject
{
    Q_OBJECT

private slots:
    void answersLikeTcpSide();
    void searchHandshake();
    void otherSpeedOrFormatIsNoise_data();
    void otherSpeedOrFormatIsNoise();
};

void TestPjsimSerial::answersLikeTcpSide()
{
    // One request goes to both sides, and the TCP reply serves as the expected value for the
    // serial one.
    const QByteArray request = pjsim::BuildFrame(0x00, 0xBF, QByteArray(1, '\0'));
    pjsim::Projector tcp;
    QVERIFY(tcp.Listen());
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, tcp.Port());
    QVERIFY(socket.waitForConnected(2000));
    socket.write(request);
    QByteArray tcpReply;
    // The condition is evaluated repeatedly, and each pass appends what has arrived. The size
    // check stands first so that the announced length is only taken from at least 6 bytes. A frame
    // has 5 bytes before its data and a checksum after it, hence the 6.
    QTRY_VERIFY((tcpReply += socket.readAll()).size() >= 6
                && tcpReply.size() == pjsim::AnnouncedDataLength(tcpReply) + 6);

    pjsim::SerialEndpoint serial;
    QVERIFY(serial.Open(9600));
    Line line(serial.SlavePath());
    QVERIFY(line.IsOpen());
    QVERIFY(line.Configure(B9600));
    line.Write(request);
    QCOMPARE(line.Read(tcpReply.size()), tcpReply);
    QCOMPARE(serial.ReceivedFrames(), QList<QByteArray>({request}));
}

void TestPjsimSerial::searchHandshake()
{
    pjsim::SerialEndpoint serial;
    QVERIFY(serial.Open(19200));
    serial.SetProjectorId(0x42);
    serial.SetModelNibble(0x3);
    const QByteArray data = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    serial.SetMachineData(data);
    Line line(serial.SlavePath());
    QVERIFY(line.Configure(B19200));
    // The last byte is the low byte of the sum of the others: 00 + 01 + FF + F0 + 00 = 1F0h, so
    // F0h.
    line.Write(QByteArray::fromHex("0001fff000f0"));
    const QByteArray reply = line.Read(22);
    // 42h is the projector id, the 3 in 30h the model nibble, and 10h announces 16 data bytes: 5 +
    // 16 + 1 = 22 bytes in the reply.
    QCOMPARE(reply.left(5), QByteArray::fromHex("6001423010"));
    QCOMPARE(reply.mid(5, 16), data);
    QCOMPARE(quint8(reply.at(21)), pjsim::Checksum(reply.left(21)));
    // The handshake to another projector id is not its business.
    QByteArray handshake = QByteArray::fromHex("4002413010") + data;
    handshake.append(char(pjsim::Checksum(handshake)));
    line.Write(handshake);
    // The wait also runs the event loop, so the endpoint gets the chance to take this frame before
    // the next one is written.
    QCOMPARE(line.Read(1, 100), QByteArray());
    handshake = QByteArray::fromHex("4002423010") + data;
    handshake.append(char(pjsim::Checksum(handshake)));
    line.Write(handshake);
    // The acknowledgement carries no data, so it is 6 bytes long; its checksum is 94h.
    QCOMPARE(line.Read(6), QByteArray::fromHex("2002423000") + QByteArray(1, char(0x20 + 0x02 + 0x42 + 0x30)));
}

void TestPjsimSerial::otherSpeedOrFormatIsNoise_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("stopBits");
    QTest::newRow("38400 for a 9600 projector") << int(B38400) << 0;
    QTest::newRow("4800 for a 9600 projector") << int(B4800) << 0;
    // The speed is right in this row, so the stop bits alone must make the bytes noise.
    QTest::newRow("two stop bits") << int(B9600) << int(CSTOPB);
}

void TestPjsimSerial::otherSpeedOrFormatIsNoise()
{
    QFETCH(int, speed);
    QFETCH(int, stopBits);
    pjsim::SerialEndpoint serial;
    QVERIFY(serial.Open(9600));
    Line line(serial.SlavePath());
    QVERIFY(line.Configure(speed_t(speed), tcflag_t(stopBits)));
    line.Write(QByteArray::fromHex("0001fff000f0"));
    QCOMPARE(line.Read(1, 100), QByteArray());
    QVERIFY(serial.ReceivedFrames().isEmpty());
    // One write at a wrong setting leaves one entry, in the stop bits row too.
    QCOMPARE(serial.GarbledSpeeds().size(), 1);
    // Set right, it hears and answers.
    QVERIFY(line.Configure(B9600));
    line.Write(QByteArray::fromHex("0001fff000f0"));
    // The same endpoint has to answer after the noise, so the garbled bytes must not linger in
    // front of this request.
    QCOMPARE(line.Read(22).size(), 22);
}

QTEST_GUILESS_MAIN(TestPjsimSerial)
#include "tst_pjsim_serial.moc"
