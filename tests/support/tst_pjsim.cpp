/*
 * Tests the frame builder, the stream reader and the command table directly, and the projectors,
 * the epoll cluster and the pjsim program over loopback connections. A typical network test
 * listens on a free port, queues a script or presets the state, sends a request through Client and
 * compares the answer byte for byte, then looks at the recorded frames or the state. Client's
 * waits run the event loop, which also gives a projector in the same thread its turn to answer.
 * The tests share no projector, so each starts from the defaults.
 */
#include <QtTest>

#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "TestHelpers.h"
#include "pjsim/Cluster.h"
#include "pjsim/EpollCluster.h"
#include "pjsim/Frame.h"
#include "pjsim/Projector.h"

// The simulator checked against hand-written bytes and a plain socket, so
// that the tests of Lumora's communication rest on known ground.

namespace {

// A plain client of a simulated projector.
class Client
{
public:
    // Waits up to 2 s for the connection. The system can complete it from the listen queue before
    // the projector has taken it, so being connected does not yet mean that the projector counts
    // the connection.
    explicit Client(quint16 port,
                    const QHostAddress& address = QHostAddress(QHostAddress::LocalHost))
    {
        m_Socket.connectToHost(address, port);
        m_bConnected = m_Socket.waitForConnected(2000);
    }

    bool IsConnected() const { return m_bConnected; }

    // flush hands the bytes to the system at once where it can, instead of leaving them for the
    // next turn of the event loop.
    void Send(const QByteArray& bytes)
    {
        m_Socket.write(bytes);
        m_Socket.flush();
    }

    // Reads until count bytes have come or timeoutMs passed; every read is
    // kept as one chunk.
    QByteArray Read(int count, int timeoutMs = 2000)
    {
        QElapsedTimer timer;
        timer.start();
        // Polls through the event loop rather than blocking on the socket, so that objects in this
        // thread can work while the client waits.
        while (m_Buffer.size() < count && timer.elapsed() < timeoutMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            const QByteArray chunk = m_Socket.readAll();
            if (!chunk.isEmpty()) {
                m_Buffer.append(chunk);
                // A chunk is what one readAll returned, not what one send wrote: pieces sent close
                // together can arrive as one. The list covers the client's whole life and is not
                // cleared by a read.
                m_Chunks.append(chunk);
            }
        }
        // Bytes beyond count stay buffered for the next Read, which lets a test take a header
        // first and the rest after. On a timeout the result is shorter than count, and a
        // comparison with the full frame fails.
        const QByteArray result = m_Buffer.left(count);
        m_Buffer.remove(0, result.size());
        return result;
    }

    // Waits timeoutMs and returns whatever came.
    QByteArray ReadFor(int timeoutMs)
    {
        Read(1 << 20, timeoutMs);
        const QByteArray result = m_Buffer;
        m_Buffer.clear();
        return result;
    }

    // True as soon as the socket is unconnected. A socket that never connected would pass too, so
    // the tests check IsConnected first.
    bool WaitClosed(int timeoutMs = 2000)
    {
        QElapsedTimer timer;
        timer.start();
        while (m_Socket.state() != QAbstractSocket::UnconnectedState && timer.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return m_Socket.state() == QAbstractSocket::UnconnectedState;
    }

    QList<QByteArray> m_Chunks;

private:
    QTcpSocket m_Socket;
    QByteArray m_Buffer;
    bool m_bConnected = false;
};

// The ports the pjsim program reports for its first count projectors
// ("listening on <host>:<port>" lines); fewer when it says less within
// 5 s.
QList<quint16> ReadListeningPorts(QProcess& process, const QString& host, int count)
{
    QList<quint16> ports;
    // The host is escaped, as the dots of an address would otherwise match any character. The
    // group captures the port.
    const QRegularExpression line(
        QStringLiteral("listening on %1:(\\d+)").arg(QRegularExpression::escape(host)));
    QElapsedTimer timer;
    timer.start();
    while (ports.size() < count && timer.elapsed() < 5000) {
        // Lines already buffered are looked for first, because waitForReadyRead reports new data
        // and could wait in vain for lines that have come. After 200 ms without data the loop
        // checks its 5 s limit again.
        if (!process.canReadLine() && !process.waitForReadyRead(200))
            continue;
        // One arrival can hold several lines, so all complete ones are taken; a line that is not
        // about listening on this host is passed over.
        while (process.canReadLine()) {
            const QRegularExpressionMatch match = line.match(QString::fromUtf8(process.readLine()));
            if (match.hasMatch())
                ports.append(static_cast<quint16>(match.captured(1).toUInt()));
        }
    }
    return ports;
}

} // namespace

// Qt Test runs each private slot as a test, in the order of declaration. A slot ending in _data is
// not a test itself but supplies the rows for the slot it is named after.
class TestPjsim : public QObject
{
    Q_OBJECT

private slots:
    void buildFrame_data();
    void buildFrame();
    void readerCutsStream_data();
    void readerCutsStream();
    void answersFromTableAndRecords();
    void powerOnWarmsUpToRunning_data();
    void powerOnWarmsUpToRunning();
    void setThenReadReturnsWhatWasSet();
    void setThenReadEveryArea_data();
    void setThenReadEveryArea();
    void tableLongestPrefixWins();
    void unknownCommandIsRefused();
    void scriptedRefusalAndBadChecksum();
    void splitReplyArrivesInPieces();
    void silentAndOneShotScripts();
    void trailingAndRawBytes();
    void closesAndRefusesConnections();
    void badRequestChecksumIsRecordedNotAnswered();
    void stalledPortNeverAnswers();
    void programStartsProjectors();
    void programListensOnAddressAndLogsFrames();
    void programRefusesBadOptions_data();
    void programRefusesBadOptions();
    void programHelpListsEveryOption();
    void defaultsAnswerAsTheModelFamily();
    void epollClusterAnswersLikeProjector();
    void inputSwitchEndsTestPattern_data();
    void inputSwitchEndsTestPattern();
};

void TestPjsim::buildFrame_data()
{
    QTest::addColumn<int>("classByte");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("frame");

    // The last byte is the sum of all bytes before it, cut to 8 bits: here BFh + 01h = C0h.
    QTest::newRow("status request") << 0x00 << 0xBF << Hex("00") << Hex("00bf00000100c0");
    QTest::newRow("no data") << 0x02 << 0x00 << QByteArray() << Hex("020000000002");
    QTest::newRow("identity") << 0x01 << 0xD3 << Hex("01") << Hex("01d300000101d6");
    // More than 255 bytes, so the length needs both of its bytes: 300 is 01 2C. The data are zeros
    // and add nothing, which leaves 03 + 10 + 01 + 2C = 40h as the checksum.
    QByteArray big(300, '\0');
    QByteArray bigFrame = Hex("0310") + Hex("00012c") + big;
    bigFrame.append(static_cast<char>((0x03 + 0x10 + 0x01 + 0x2C) & 0xFF));
    QTest::newRow("300 data bytes") << 0x03 << 0x10 << big << bigFrame;
}

void TestPjsim::buildFrame()
{
    QFETCH(int, classByte);
    QFETCH(int, command);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, frame);
    QCOMPARE(pjsim::BuildFrame(static_cast<quint8>(classByte), static_cast<quint8>(command), data),
             frame);
}

// Each row gives the chunks as they arrive, the frames expected out of them, whether each frame's
// checksum holds, and the bytes that must be left over.
void TestPjsim::readerCutsStream_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::addColumn<QList<bool>>("checksums");
    QTest::addColumn<QByteArray>("pending");

    using L = QList<QByteArray>;
    using B = QList<bool>;
    QTest::newRow("one frame") << L{Hex("020000000002")} << L{Hex("020000000002")} << B{true}
                               << QByteArray();
    // Nothing can come out before the seventh byte: five of header, one of data and the checksum.
    QTest::newRow("byte by byte") << L{Hex("00"), Hex("bf"), Hex("00"), Hex("00"),
                                       Hex("01"), Hex("00"), Hex("c0")}
                                  << L{Hex("00bf00000100c0")} << B{true} << QByteArray();
    // The first chunk ends exactly at a frame's end, and the two bytes of the second are too few
    // for a header, so they stay pending.
    QTest::newRow("two frames and a start")
        << L{Hex("020000000002020100000003"), Hex("00bf")}
        << L{Hex("020000000002"), Hex("020100000003")} << B{true, true} << Hex("00bf");
    // The length's high byte is F0h, but its upper four bits do not count, so the length is 0 and
    // the frame ends after six bytes. They still count for the checksum: 02 + F0 is F2h, not the
    // 02h sent, hence false.
    QTest::newRow("high nibble ignored") << L{Hex("0200"
                                                  "00f00002")}
                                         << L{Hex("020000f00002")} << B{false} << QByteArray();
    // A wrong checksum does not stop the reader: the frame is cut out by its length and handed
    // over, marked as bad.
    QTest::newRow("bad checksum") << L{Hex("020000000003")} << L{Hex("020000000003")} << B{false}
                                  << QByteArray();
    // The header announces one data byte that has not come, so the reader gives no frame and keeps
    // all five bytes.
    QTest::newRow("header only") << L{Hex("0200000001")} << L{} << B{} << Hex("0200000001");
}

void TestPjsim::readerCutsStream()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QList<QByteArray>, frames);
    QFETCH(QList<bool>, checksums);
    QFETCH(QByteArray, pending);

    pjsim::FrameReader reader;
    QList<QByteArray> got;
    QList<bool> sums;
    pjsim::Frame frame;
    for (const QByteArray& chunk : chunks) {
        reader.Append(chunk);
        // Next is called until it has nothing more, since one chunk can complete several frames or
        // none.
        while (reader.Next(&frame)) {
            got.append(frame.raw);
            sums.append(frame.checksumOk);
        }
    }
    QCOMPARE(got, frames);
    QCOMPARE(sums, checksums);
    QCOMPARE(reader.Pending(), pending);
}

void TestPjsim::answersFromTableAndRecords()
{
    pjsim::Projector projector;
    // Without a port the system picks a free one, so tests do not depend on a fixed port being
    // unused.
    QVERIFY(projector.Listen());
    QVERIFY(projector.Port() != 0);
    Client client(projector.Port());
    QVERIFY(client.IsConnected());

    client.Send(Hex("020000000002"));
    // An accepted request is answered with its class plus 20h and the same command: 02 00 comes
    // back as 22 00.
    QCOMPARE(client.Read(6), Hex("220000000022"));
    QCOMPARE(projector.ReceivedFrames(), QList<QByteArray>{Hex("020000000002")});
    // The reply has been read by now, so the request has been handled and the state can be checked
    // without waiting.
    QCOMPARE(projector.State().power.status, quint8(0x01));
    QCOMPARE(projector.AcceptedCount(), 1);
}

// A warm-up of -1 stands for leaving the projector's default in place; 0 and above are written
// into its state.
void TestPjsim::powerOnWarmsUpToRunning_data()
{
    QTest::addColumn<int>("warmUp");
    QTest::addColumn<QByteArray>("from"); // the power status before the power on
    QTest::newRow("default warm-up from standby") << -1 << Hex("00");
    QTest::newRow("5 s from power-save standby") << 5000 << Hex("10");
    QTest::newRow("no warm-up") << 0 << Hex("00");
}

// A power on reports 01h (powering on) for the warm-up, then 04h, the
// running state the correction tool waits for; the simulators' clock seam
// moves the time. A second power on while warming up keeps the end; a running
// projector stays running.
void TestPjsim::powerOnWarmsUpToRunning()
{
    QFETCH(int, warmUp);
    QFETCH(QByteArray, from);
    qint64 now = 1000000;
    const pjsim::ClockFunction previous = pjsim::SetClock([&now]() { return now; });
    // A failing QCOMPARE returns from the test at once, so the old clock is put back by a
    // destructor. Otherwise later tests would run on a clock that refers to the dead variable now.
    struct Restore
    {
        pjsim::ClockFunction clock;
        ~Restore() { pjsim::SetClock(clock); }
    } restore{previous};
    const auto advance = [&now](qint64 ms) { now += ms; };
    pjsim::Projector projector;
    if (warmUp >= 0)
        projector.State().power.warmUpMs = warmUp;
    const int wait = warmUp >= 0 ? warmUp : pjsim::kDefaultWarmUpMs;
    // The default must be above 0, or the first row would never see the powering-on state it
    // checks below.
    QVERIFY(pjsim::kDefaultWarmUpMs > 0 && pjsim::kDefaultWarmUpMs <= 5000);
    projector.State().power.status = quint8(from.at(0));
    QVERIFY(projector.Listen());
    Client client(projector.Port());
    // Asks for the basic information: the reply has 5 bytes of header, 10 of data and a checksum,
    // and the power status is the second data byte, at index 6. A reply of another length gives
    // EEh, which matches none of the expected states.
    const auto status = [&client]() {
        client.Send(Hex("00bf00000102c2"));
        const QByteArray reply = client.Read(16);
        return reply.size() == 16 ? quint8(reply.at(6)) : quint8(0xEE);
    };
    client.Send(Hex("020000000002"));
    QCOMPARE(client.Read(6), Hex("220000000022"));
    // Without a warm-up the projector runs at once, and there is no powering-on phase to step
    // through.
    if (wait == 0) {
        QCOMPARE(status(), quint8(0x04));
        return;
    }
    QCOMPARE(status(), quint8(0x01));
    advance(wait / 2);
    // Sent halfway through the warm-up. If it started the time again, a warm-up of 5000 would end
    // at 7500 and the check for 04h at 5000 below would fail.
    client.Send(Hex("020000000002"));
    QCOMPARE(client.Read(6), Hex("220000000022"));
    QCOMPARE(status(), quint8(0x01));
    // Goes to the last millisecond before the end: with 5000 the steps are 2500, 2499 and 1, so
    // the state must still be 01h at 4999 and become 04h at 5000.
    advance(wait - wait / 2 - 1);
    QCOMPARE(status(), quint8(0x01));
    advance(1);
    QCOMPARE(status(), quint8(0x04));
    // A power on to a running projector is accepted but must not send it back to warming up.
    client.Send(Hex("020000000002"));
    QCOMPARE(client.Read(6), Hex("220000000022"));
    QCOMPARE(status(), quint8(0x04));
    // Power off and on again: a new warm-up.
    client.Send(Hex("020100000003"));
    QCOMPARE(client.Read(6), Hex("220100000023"));
    QCOMPARE(status(), quint8(0x00));
    client.Send(Hex("020000000002"));
    QCOMPARE(client.Read(6), Hex("220000000022"));
    QCOMPARE(status(), quint8(0x01));
}

void TestPjsim::setThenReadReturnsWhatWasSet()
{
    pjsim::Projector projector;
    QVERIFY(projector.Listen());
    Client client(projector.Port());
    QVERIFY(client.IsConnected());

    // Power on, picture mute on, input 05h (group 1, number 5), then the
    // basic information.
    client.Send(pjsim::BuildFrame(0x02, 0x00));
    client.Send(pjsim::BuildFrame(0x02, 0x10));
    client.Send(pjsim::BuildFrame(0x02, 0x03, Hex("0105")));
    // The three requests went out without waiting, so the answers are read together: 6 + 6 bytes
    // without data and 7 for the input's one data byte make 19, in the order of the requests.
    QCOMPARE(client.Read(19), pjsim::BuildFrame(0x22, 0x00) + pjsim::BuildFrame(0x22, 0x10) +
                                  pjsim::BuildFrame(0x22, 0x03, Hex("00")));
    client.Send(pjsim::BuildFrame(0x00, 0xBF, Hex("02")));
    // After the echoed 02 come the power status 01, then the input as number 05 and group 01, and
    // later the mute as 01.
    QCOMPARE(client.Read(16), pjsim::BuildFrame(0x20, 0xBF, Hex("02010005010001000000")));
}

// A row holds the request that sets a value, the request that reads it back and the data part of
// the expected answer. Header and checksum are added by the test.
void TestPjsim::setThenReadEveryArea_data()
{
    QTest::addColumn<int>("setClass");
    QTest::addColumn<int>("setCommand");
    QTest::addColumn<QByteArray>("setData");
    QTest::addColumn<int>("readClass");
    QTest::addColumn<int>("readCommand");
    QTest::addColumn<QByteArray>("readData");
    QTest::addColumn<QByteArray>("answer");

    // Fills the text up with zero bytes to the fixed width of the name field.
    auto padded = [](const char* text, int width) {
        return QByteArray(text).leftJustified(width, '\0');
    };
    QTest::newRow("lamp mode") << 0x03 << 0xB1 << Hex("0702") << 0x03 << 0xB0 << Hex("07")
                               << Hex("0702");
    QTest::newRow("orientation") << 0x03 << 0xB1 << Hex("0a01") << 0x03 << 0xB0 << Hex("0a")
                                 << Hex("0a01");
    QTest::newRow("name") << 0x03 << 0xB1 << Hex("2c") + padded("HALL-A", 17) << 0x03 << 0xB0
                          << Hex("2c") << Hex("2c") + padded("HALL-A", 17);
    // The set puts 01h before the name, but the read returns the 49 bytes alone, without echoing a
    // selector.
    QTest::newRow("long name") << 0x03 << 0x8B << Hex("01") + padded("LONG NAME", 49) << 0x03
                               << 0x8A << QByteArray() << padded("LONG NAME", 49);
    // Values of 16 bits are sent low byte first: 2c01 is 012Ch = 300. The read puts the limits
    // before it, upper 500 (f401) and lower 0, then the default 0 and last the current 300.
    QTest::newRow("blend range") << 0x03 << 0xB1 << Hex("df0302002c01") << 0x03 << 0xB0
                                 << Hex("df0302")
                                 << Hex("df0302"
                                        "f401"
                                        "0000"
                                        "0000"
                                        "2c01");
    // Negative values travel as two's complement: e1ff is -31, the lower limit, and ffff the -1
    // that was set. The limits 31, -31 and 0 come from the state's defaults.
    QTest::newRow("black level") << 0x03 << 0xB1 << Hex("df051900ffff") << 0x03 << 0xB0
                                 << Hex("df0519")
                                 << Hex("df0519"
                                        "1f00"
                                        "e1ff"
                                        "0000"
                                        "ffff");
    // Set with FFh in place of a side, but read back for side 01h alone, which shows that the
    // setting for all reaches a single side.
    QTest::newRow("marker all") << 0x03 << 0xB1 << Hex("df02ff01") << 0x03 << 0xB0 << Hex("df0201")
                                << Hex("df020101");
    QTest::newRow("blend mode") << 0x03 << 0xB1 << Hex("df0001") << 0x03 << 0xB0 << Hex("df00")
                                << Hex("df0001");
    QTest::newRow("blend curve") << 0x03 << 0xB1 << Hex("df0603") << 0x03 << 0xB0 << Hex("df06")
                                 << Hex("df0603");
    QTest::newRow("menu angle") << 0x03 << 0xC9 << Hex("1f02") << 0x03 << 0xC8 << Hex("1f")
                                << Hex("1f02");
    // Pattern type 30h with three levels of 32h = 50.
    QTest::newRow("test pattern") << 0x03 << 0xC9 << Hex("3530323232") << 0x03 << 0xC8 << Hex("35")
                                  << Hex("3530323232");
    // Set and read use different commands here, and the layout differs as well: the 05h that leads
    // the set comes last in the answer.
    QTest::newRow("old test pattern")
        << 0x03 << 0x89 << Hex("0530010001") << 0x03 << 0xB0 << Hex("26") << Hex("26300005");
    QTest::newRow("forced mute") << 0x02 << 0x21 << Hex("0101") << 0x02 << 0x20 << Hex("01")
                                 << Hex("0101");
    // The set carries no data, as the command itself says what to do; the result shows in the read
    // of 36h.
    QTest::newRow("shutter") << 0x02 << 0x16 << QByteArray() << 0x03 << 0xC8 << Hex("36")
                             << Hex("3600");
    // The request ends with two cell values, 05h and FBh, and the read must return both in the
    // same order after its own selector 01h.
    QTest::newRow("uniformity values") << 0x03 << 0xD5
                                       << Hex("020001010102"
                                              "01"
                                              "05fb")
                                       << 0x03 << 0xD5 << Hex("01000101010201") << Hex("0105fb");
    // Command D5h serves for sets and reads alike, and the first data byte tells them apart: 07h
    // sets the mode, 06h reads it. The answer starts with the read's own byte, so it is 06h and
    // not 07h.
    QTest::newRow("uniformity mode")
        << 0x03 << 0xD5 << Hex("0701") << 0x03 << 0xD5 << Hex("06") << Hex("0601");
    QTest::newRow("uniformity table")
        << 0x03 << 0xD5 << Hex("0502") << 0x03 << 0xD5 << Hex("04") << Hex("0402");
    QTest::newRow("gamma point") << 0x03 << 0xD5 << Hex("0a0105f0") << 0x03 << 0xD5 << Hex("090105")
                                 << Hex("09f0");
    QTest::newRow("gamma mode") << 0x03 << 0xD5 << Hex("0f01") << 0x03 << 0xD5 << Hex("0e")
                                << Hex("0e01");
    QTest::newRow("gamma table") << 0x03 << 0xD5 << Hex("0d03") << 0x03 << 0xD5 << Hex("0c")
                                 << Hex("0c03");
    // The third byte, 00, makes the value absolute: 2800 is 0028h = 40. The answer lists status 2,
    // upper 100, lower 0, default 50 and current 40.
    QTest::newRow("gain") << 0x03 << 0x10 << Hex("0100002800") << 0x03 << 0x04 << Hex("010001")
                          << Hex("02"
                                 "6400"
                                 "0000"
                                 "3200"
                                 "2800");
    // With 01 as the third byte the value is a difference: fbff is -5, and from the 50 that the
    // test presets the gain goes to 45 (2d00).
    QTest::newRow("relative gain")
        << 0x03 << 0x10 << Hex("010001fbff") << 0x03 << 0x05 << Hex("010001")
        << Hex("02"
               "6400"
               "0000"
               "3200"
               "2d00"
               "0000000001");
    // Set by a command of its own but read in the basic information, where it is the last data
    // byte.
    QTest::newRow("freeze") << 0x01 << 0x98 << Hex("01") << 0x00 << 0xBF << Hex("02")
                            << Hex("02000001000000000001");
    // Input code A1h: group 33, number 1.
    QTest::newRow("input") << 0x02 << 0x03 << Hex("01a1") << 0x00 << 0x85 << Hex("02")
                           << Hex("020121000000");
}

// Each area the simulator keeps answers a read with what a set stored.
void TestPjsim::setThenReadEveryArea()
{
    QFETCH(int, setClass);
    QFETCH(int, setCommand);
    QFETCH(QByteArray, setData);
    QFETCH(int, readClass);
    QFETCH(int, readCommand);
    QFETCH(QByteArray, readData);
    QFETCH(QByteArray, answer);

    pjsim::Projector projector;
    QVERIFY(projector.Listen());
    // Gives the two gain rows a known start; the relative one is counted from here.
    projector.State().gains[0x0100].current = 50;
    Client client(projector.Port());
    QVERIFY(client.IsConnected());
    client.Send(pjsim::BuildFrame(quint8(setClass), quint8(setCommand), setData));
    // The length of the reply to the set differs from row to row, so the header is read first and
    // tells how much follows. The rest, data and checksum, must be taken out too, or it would
    // stand before the answer to the read.
    const QByteArray header = client.Read(5);
    QCOMPARE(header.size(), 5);
    // Also rules out a refusal, which would come with 80h added to the class, as A3h instead of
    // 23h.
    QCOMPARE(quint8(header.at(0)), quint8(setClass | 0x20));
    client.Read(pjsim::AnnouncedDataLength(header) + 1);
    client.Send(pjsim::BuildFrame(quint8(readClass), quint8(readCommand), readData));
    const QByteArray expected =
        pjsim::BuildFrame(quint8(readClass | 0x20), quint8(readCommand), answer);
    // Compared as hex text, so that a mismatch is printed in readable form.
    QCOMPARE(client.Read(expected.size()).toHex(), expected.toHex());
}

// Three handlers for the same command differ in the data prefix they are registered with, and each
// answers with a word of its own, so the answer tells which one was chosen.
void TestPjsim::tableLongestPrefixWins()
{
    pjsim::CommandTable table;
    table.Add(0x03, 0xB0, [](const pjsim::Frame&, pjsim::ProjectorState&) {
        return pjsim::Reply::Accepted(QByteArray("any"));
    });
    table.Add(0x03, 0xB0, Hex("df"), [](const pjsim::Frame&, pjsim::ProjectorState&) {
        return pjsim::Reply::Accepted(QByteArray("df"));
    });
    table.Add(0x03, 0xB0, Hex("df03"), [](const pjsim::Frame&, pjsim::ProjectorState&) {
        return pjsim::Reply::Accepted(QByteArray("df03"));
    });
    pjsim::ProjectorState state;
    pjsim::Frame request;
    request.classByte = 0x03;
    request.command = 0xB0;
    // Runs the table alone, without a socket, and changes nothing in the request but its data.
    const auto answer = [&](const QByteArray& data) {
        request.data = data;
        return table.Handle(request, state).data;
    };
    QCOMPARE(answer(Hex("df0301")), QByteArray("df03"));
    // df04 does not start with df03, so the next shorter prefix, df, takes it.
    QCOMPARE(answer(Hex("df04")), QByteArray("df"));
    QCOMPARE(answer(Hex("07")), QByteArray("any"));
    // Empty data matches no prefix and falls to the handler registered without one.
    QCOMPARE(answer(QByteArray()), QByteArray("any"));
    QCOMPARE(table.Size(), 3);
    // Removing one prefix leaves the others in place: the same data now goes to the handler for
    // df.
    table.Remove(0x03, 0xB0, Hex("df03"));
    QCOMPARE(answer(Hex("df0301")), QByteArray("df"));
}

void TestPjsim::unknownCommandIsRefused()
{
    pjsim::Projector projector;
    QVERIFY(projector.Listen());
    Client client(projector.Port());
    QVERIFY(client.IsConnected());
    client.Send(pjsim::BuildFrame(0x03, 0x7F));
    // A refusal has the class plus A0h and two data bytes, 5 + 2 + 1 = 8 bytes in all.
    QCOMPARE(client.Read(8), pjsim::BuildFrame(0xA3, 0x7F, Hex("0000")));
}

void TestPjsim::scriptedRefusalAndBadChecksum()
{
    pjsim::Projector projector;
    QVERIFY(projector.Listen());
    Client client(projector.Port());
    QVERIFY(client.IsConnected());

    // The script is queued before the request it is meant for, as the projector needs it when the
    // frame arrives.
    projector.PushScript(pjsim::ReplyScript::Refused(0x02, 0x0D));
    client.Send(pjsim::BuildFrame(0x02, 0x00));
    QCOMPARE(client.Read(8), pjsim::BuildFrame(0xA2, 0x00, Hex("020d")));
    // A refused command changes nothing.
    QCOMPARE(projector.State().power.status, quint8(0x00));

    projector.PushScript(pjsim::ReplyScript::BadChecksum());
    client.Send(pjsim::BuildFrame(0x02, 0x00));
    // The right checksum of this reply would be 22h. The frame is otherwise unchanged, so what a
    // receiver can object to is the last byte alone.
    QCOMPARE(client.Read(6), Hex("220000000023"));

    // A refusal that waits for its request: another request before it is
    // answered as usual, and the refusal still meets the one it names.
    projector.PushScript(pjsim::ReplyScript::Refused(0x02, 0x0D).For(0x02, 0x00));
    client.Send(pjsim::BuildFrame(0x03, 0x7F));
    QCOMPARE(client.Read(8), pjsim::BuildFrame(0xA3, 0x7F, Hex("0000")));
    client.Send(pjsim::BuildFrame(0x02, 0x00));
    QCOMPARE(client.Read(8), pjsim::BuildFrame(0xA2, 0x00, Hex("020d")));
}

// A reply of 16 bytes is cut after 2 and after 3 more, which leaves 11 for the last piece. The
// client must see three chunks of these sizes and still get the complete frame by joining them.
void TestPjsim::splitReplyArrivesInPieces()
{
    pjsim::Projector projector;
    QVERIFY(projector.Listen());
    Client client(projector.Port());
    QVERIFY(client.IsConnected());

    projector.PushScript(pjsim::ReplyScript::Split({2, 3}, 150));
    client.Send(pjsim::BuildFrame(0x00, 0xBF, Hex("02")));
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(client.Read(16, 3000), pjsim::BuildFrame(0x20, 0xBF, Hex("02000001000000000000")));
    // Two gaps of 150 ms make 300; the bound is lower because the clock starts after the request
    // was sent and timers are not exact.
    QVERIFY2(timer.elapsed() >= 250, "two gaps of 150 ms");
    QCOMPARE(client.m_Chunks.size(), 3);
    QCOMPARE(client.m_Chunks.at(0).size(), 2);
    QCOMPARE(client.m_Chunks.at(1).size(), 3);
}

void TestPjsim::silentAndOneShotScripts()
{
    pjsim::Projector projector;
    QVERIFY(projector.Listen());
    Client client(projector.Port());
    QVERIFY(client.IsConnected());

    projector.PushScript(pjsim::ReplyScript::Silent());
    client.Send(pjsim::BuildFrame(0x02, 0x00));
    QCOMPARE(client.ReadFor(200), QByteArray());
    // The silenced power on has not been carried out either, so the status is still standby.
    QCOMPARE(projector.State().power.status, quint8(0x00));
    // The one-shot script is used up; the default answers again.
    client.Send(pjsim::BuildFrame(0x02, 0x00));
    QCOMPARE(client.Read(6), Hex("220000000022"));

    // Unlike a pushed script, the delay is a setting of the projector and not tied to one request.
    projector.SetReplyDelay(200);
    QElapsedTimer timer;
    timer.start();
    client.Send(pjsim::BuildFrame(0x02, 0x01));
    QCOMPARE(client.Read(6), Hex("220100000023"));
    QVERIFY(timer.elapsed() >= 180);
    // The request that met the silent script is recorded like the other two, which makes three.
    QCOMPARE(projector.ReceivedFrames().size(), 3);
}

void TestPjsim::trailingAndRawBytes()
{
    pjsim::Projector projector;
    QVERIFY(projector.Listen());
    Client client(projector.Port());
    QVERIFY(client.IsConnected());
    // The client can be connected before the projector has taken the connection, so the count is
    // polled until it has.
    QTRY_COMPARE(projector.OpenConnectionCount(), 1);

    projector.PushScript(pjsim::ReplyScript::Trailing(Hex("aabb")));
    client.Send(pjsim::BuildFrame(0x02, 0x00));
    QCOMPARE(client.Read(8), Hex("220000000022aabb"));

    // No request precedes this frame: the projector sends it on its own after 50 ms, as an
    // unexpected message would come.
    projector.SendRaw(pjsim::BuildFrame(0x22, 0x01), 50);
    QCOMPARE(client.Read(6), Hex("220100000023"));
}

// Covers the three ways a connection can end or fail: a script closing it in place of an answer,
// the projector dropping its open connections, and a port that no longer listens. At the end the
// projector listens again on the same port.
void TestPjsim::closesAndRefusesConnections()
{
    pjsim::Projector projector;
    QVERIFY(projector.Listen());
    {
        Client client(projector.Port());
        QVERIFY(client.IsConnected());
        projector.PushScript(pjsim::ReplyScript::Close());
        client.Send(pjsim::BuildFrame(0x02, 0x00));
        QVERIFY(client.WaitClosed());
        QTRY_COMPARE(projector.OpenConnectionCount(), 0);
    }
    {
        Client client(projector.Port());
        QVERIFY(client.IsConnected());
        // CloseConnections has to find the connection, so the test waits until the projector has
        // taken it.
        QTRY_COMPARE(projector.OpenConnectionCount(), 1);
        projector.CloseConnections();
        QVERIFY(client.WaitClosed());
    }
    // Kept from before the stop, so that the refused attempt and the new Listen use the very same
    // port.
    const quint16 port = projector.Port();
    projector.StopListening();
    QVERIFY(!projector.IsListening());
    QTcpSocket refused;
    refused.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(!refused.waitForConnected(2000));
    // The error must be a refusal and not a timeout, which is how a closed port differs from a
    // StalledPort.
    QCOMPARE(refused.error(), QAbstractSocket::ConnectionRefusedError);
    QVERIFY(projector.Listen(port));
    Client again(port);
    QVERIFY(again.IsConnected());
}

void TestPjsim::badRequestChecksumIsRecordedNotAnswered()
{
    pjsim::Projector projector;
    QVERIFY(projector.Listen());
    Client client(projector.Port());
    QVERIFY(client.IsConnected());
    // The bytes add up to 02h, but the frame says 05h. It must be recorded as it came and must not
    // switch the power on.
    client.Send(Hex("020000000005"));
    QCOMPARE(client.ReadFor(200), QByteArray());
    QCOMPARE(projector.ReceivedFrames(), QList<QByteArray>{Hex("020000000005")});
    QCOMPARE(projector.State().power.status, quint8(0x00));
}

void TestPjsim::stalledPortNeverAnswers()
{
    pjsim::StalledPort stalled;
    QVERIFY(stalled.Open());
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, stalled.Port());
    // The wait has to run into its timeout: a connection or a refusal would both end it with
    // something other than SocketTimeoutError.
    QVERIFY(!socket.waitForConnected(300));
    QCOMPARE(socket.error(), QAbstractSocket::SocketTimeoutError);
}

// Runs the real program as a process of its own. With port 0 the system chooses the ports, so the
// test learns them from the program's output.
void TestPjsim::programStartsProjectors()
{
    QProcess process;
    process.start(QStringLiteral(LUMORA_BIN_DIR "/pjsim"),
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--count"),
                   QStringLiteral("2")});
    QVERIFY(process.waitForStarted(5000));
    const QList<quint16> ports = ReadListeningPorts(process, QStringLiteral("127.0.0.1"), 2);
    QCOMPARE(ports.size(), 2);
    QVERIFY(ports.at(0) != ports.at(1));
    // Each port must lead to a working projector, so both get a request.
    for (quint16 port : ports) {
        Client client(port);
        QVERIFY(client.IsConnected());
        client.Send(pjsim::BuildFrame(0x02, 0x00));
        QCOMPARE(client.Read(6), Hex("220000000022"));
    }
    process.terminate();
    QVERIFY(process.waitForFinished(5000));

    // A second projector would need port 65535 + 1, which does not exist, so the program must give
    // up with exit code 2.
    QProcess bad;
    bad.start(QStringLiteral(LUMORA_BIN_DIR "/pjsim"),
              {QStringLiteral("--port"), QStringLiteral("65535"), QStringLiteral("--count"),
               QStringLiteral("2")});
    QVERIFY(bad.waitForFinished(5000));
    QCOMPARE(bad.exitCode(), 2);
}

// On another loopback address, with a log: the projectors answer there
// (and not on 127.0.0.1), and the log, emptied at the start, holds one
// line per frame in each direction.
void TestPjsim::programListensOnAddressAndLogsFrames()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString logPath = dir.filePath(QStringLiteral("frames.log"));
    {
        // Puts old text into the log first; the comparison of all lines at the end fails if any of
        // it is still there.
        QFile old(logPath);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("left from an earlier run\n");
    }
    QProcess process;
    process.start(QStringLiteral(LUMORA_BIN_DIR "/pjsim"),
                  {QStringLiteral("--address"), QStringLiteral("127.0.0.2"),
                   QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--count"),
                   QStringLiteral("2"), QStringLiteral("--log"), logPath});
    QVERIFY(process.waitForStarted(5000));
    const QList<quint16> ports = ReadListeningPorts(process, QStringLiteral("127.0.0.2"), 2);
    QCOMPARE(ports.size(), 2);

    const QHostAddress address(QStringLiteral("127.0.0.2"));
    Client first(ports.at(0), address);
    QVERIFY(first.IsConnected());
    first.Send(pjsim::BuildFrame(0x02, 0x00));
    QCOMPARE(first.Read(6), Hex("220000000022"));
    Client second(ports.at(1), address);
    QVERIFY(second.IsConnected());
    second.Send(pjsim::BuildFrame(0x00, 0xBF, Hex("02")));
    QCOMPARE(second.Read(16).size(), 16);
    QTcpSocket other;
    other.connectToHost(QHostAddress::LocalHost, ports.at(0));
    QVERIFY(!other.waitForConnected(1000));

    // The log is read after the program has ended, when nothing can be added to it.
    process.terminate();
    QVERIFY(process.waitForFinished(5000));
    QFile log(logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(log.readAll()).split('\n', Qt::SkipEmptyParts);
    // A line starts with the projector's index and its address and port, followed by the direction
    // and the frame in hex.
    const QString one = QStringLiteral("0 127.0.0.2:%1 ").arg(ports.at(0));
    const QString two = QStringLiteral("1 127.0.0.2:%1 ").arg(ports.at(1));
    QCOMPARE(lines, (QStringList{one + "in 020000000002", one + "out 220000000022",
                                 two + "in 00bf00000102c2",
                                 two + "out 20bf00000a02000001000000000000ec"}));
}

void TestPjsim::programRefusesBadOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // All rows but the search one start from this valid option, so the refusal has to come from
    // the option that is added.
    const QStringList port{"--port", "0"};
    QTest::newRow("real interface")
        << port + QStringList{"--address", "192.168.1.20"} << "--address takes a loopback address";
    QTest::newRow("any address") << port + QStringList{"--address", "0.0.0.0"}
                                 << "--address takes a loopback address";
    // A loopback address too, but refused: the option takes the IPv4 form.
    QTest::newRow("IPv6 loopback")
        << port + QStringList{"--address", "::1"} << "--address takes a loopback address";
    QTest::newRow("host name") << port + QStringList{"--address", "localhost"}
                               << "--address takes a loopback address";
    QTest::newRow("log in a missing folder")
        << port + QStringList{"--log", "/nonexistent-folder/frames.log"}
        << "cannot open the log file \"/nonexistent-folder/frames.log\"";
    QTest::newRow("empty log name") << port + QStringList{"--log", ""} << "--log takes a file name";
    QTest::newRow("negative warm-up") << port + QStringList{"--warm-up", "-1"}
                                      << "--warm-up takes a number of milliseconds";
    // The search mode checks its address by itself and has its own message, so this row leaves out
    // the port.
    QTest::newRow("search off loopback") << QStringList{"--search", "--address", "10.0.0.1"}
                                         << "--address takes a 127.x.x.x address";
}

// A refused option ends the program with 2 and a line saying why, before
// anything listens.
void TestPjsim::programRefusesBadOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QProcess process;
    process.start(QStringLiteral(LUMORA_BIN_DIR "/pjsim"), arguments);
    // A program that took the option would go on serving, and this wait would fail after 5 s.
    QVERIFY(process.waitForFinished(5000));
    QCOMPARE(process.exitCode(), 2);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains(message), qPrintable(err));
    QVERIFY(!QString::fromUtf8(process.readAllStandardOutput()).contains("listening"));
}

// Checks that the names are in the help text, so a further option does not break the test, but a
// dropped or renamed one does.
void TestPjsim::programHelpListsEveryOption()
{
    QProcess process;
    process.start(QStringLiteral(LUMORA_BIN_DIR "/pjsim"), {QStringLiteral("--help")});
    QVERIFY(process.waitForFinished(5000));
    QCOMPARE(process.exitCode(), 0);
    const QString help = QString::fromUtf8(process.readAllStandardOutput());
    for (const char* option :
         {"--address", "--port", "--count", "--delay", "--model", "--warm-up", "--serial", "--log",
          "--search"})
        QVERIFY2(help.contains(QLatin1String(option)), option);

    // With --search the program has a different set of options and a separate help text for them.
    QProcess search;
    search.start(QStringLiteral(LUMORA_BIN_DIR "/pjsim"),
                 {QStringLiteral("--search"), QStringLiteral("--help")});
    QVERIFY(search.waitForFinished(5000));
    QCOMPARE(search.exitCode(), 0);
    const QString searchHelp = QString::fromUtf8(search.readAllStandardOutput());
    for (const char* option :
         {"--address", "--count", "--search-port", "--broadcast", "--name", "--flags", "--declared",
          "--value", "--silent", "--bad-magic", "--seq-offset", "--delay", "--log"})
        QVERIFY2(searchHelp.contains(QLatin1String(option)), option);
}

// Out of the box a projector answers as one of the simulated family: the
// picture gains adjustable (status 2) with their limits, and the six
// gamma-tone points the pages work with.
void TestPjsim::defaultsAnswerAsTheModelFamily()
{
    pjsim::Projector projector;
    QVERIFY(projector.Listen());
    Client client(projector.Port());
    QVERIFY(client.IsConnected());

    // Brightness in the old form: status, upper 100, lower 0, default 50,
    // current 50.
    client.Send(pjsim::BuildFrame(0x03, 0x04, Hex("000001")));
    // Values come low byte first: 6400 is 100 and 3200 is 50. One status byte and four values make
    // 9 data bytes, 15 with header and checksum.
    QCOMPARE(client.Read(15).toHex(), pjsim::BuildFrame(0x23, 0x04,
                                                        Hex("02"
                                                            "6400"
                                                            "0000"
                                                            "3200"
                                                            "3200"))
                                          .toHex());
    // White balance contrast red, new form: -63 to 63 around 0, default
    // valid.
    client.Send(pjsim::BuildFrame(0x03, 0x05, Hex("3a0301")));
    // 3f00 is 63 and c1ff is -63. The new form adds five bytes after the four values, of which the
    // last, 01, says that the default is valid.
    QCOMPARE(client.Read(20).toHex(), pjsim::BuildFrame(0x23, 0x05,
                                                        Hex("02"
                                                            "3f00"
                                                            "c1ff"
                                                            "0000"
                                                            "0000"
                                                            "0000000001"))
                                          .toHex());
    // A gain the family does not have reads as not adjustable.
    client.Send(pjsim::BuildFrame(0x03, 0x04, Hex("770001")));
    // Index 5 is the first byte after the header, the status; the request is still accepted, and 0
    // stands for not adjustable.
    QCOMPARE(client.Read(15).at(5), char(0x00));
    // Gamma tone: six points, range 1563.
    client.Send(pjsim::BuildFrame(0x03, 0xD5, Hex("08")));
    // The range is sent low byte first: 1b06 is 061Bh = 1563.
    QCOMPARE(client.Read(10).toHex(), pjsim::BuildFrame(0x23, 0xD5,
                                                        Hex("08"
                                                            "06"
                                                            "1b06"))
                                          .toHex());
    // Point 5 exists, point 6 does not.
    client.Send(pjsim::BuildFrame(0x03, 0xD5, Hex("090005")));
    // Both the answer and a refusal have two data bytes and so 8 bytes in all; the class byte
    // tells them apart, 23h or A3h.
    QCOMPARE(quint8(client.Read(8).at(0)), quint8(0x23));
    client.Send(pjsim::BuildFrame(0x03, 0xD5, Hex("090006")));
    QCOMPARE(quint8(client.Read(8).at(0)), quint8(0xA3));
}

// The program's server: frames that come together are answered in order,
// split replies arrive whole, a scripted close ends only that connection,
// and the requests are recorded by the projector that answered.
void TestPjsim::epollClusterAnswersLikeProjector()
{
    pjsim::EpollCluster cluster;
    QVERIFY(cluster.Start(0, 2));
    QCOMPARE(cluster.Count(), 2);
    QVERIFY(cluster.Port(0) != 0 && cluster.Port(0) != cluster.Port(1));

    Client first(cluster.Port(0));
    QVERIFY(first.IsConnected());
    // Both frames go out in one write, so the server may find them in a single read and has to cut
    // them apart itself.
    first.Send(pjsim::BuildFrame(0x02, 0x00) + pjsim::BuildFrame(0x02, 0x01));
    QCOMPARE(first.Read(12), Hex("220000000022") + Hex("220100000023"));
    QCOMPARE(cluster.At(0)->ReceivedFrames(),
             QList<QByteArray>({Hex("020000000002"), Hex("020100000003")}));
    // The two projectors of a cluster keep separate records: what came in on the first port must
    // not show up here.
    QVERIFY(cluster.At(1)->ReceivedFrames().isEmpty());

    pjsim::Projector* second = cluster.At(1);
    second->SetReplyDelay(30);
    // Split sets the pieces and the gap but not the delay, so a small lambda fills that in before
    // the script is queued.
    second->PushScript([]() {
        pjsim::ReplyScript script = pjsim::ReplyScript::Split({2, 3}, 5);
        script.delayMs = 30;
        return script;
    }());
    Client client(cluster.Port(1));
    QVERIFY(client.IsConnected());
    QElapsedTimer elapsed;
    elapsed.start();
    client.Send(pjsim::BuildFrame(0x02, 0x00));
    QCOMPARE(client.Read(6), Hex("220000000022"));
    // One millisecond below the delay of 30, to allow for rounding between the two clocks.
    QVERIFY(elapsed.elapsed() >= 29);
    // With gaps of just 5 ms the client may read two pieces at once, so the test asks for two
    // chunks and not for three.
    QVERIFY(client.m_Chunks.size() >= 2);

    second->PushScript(pjsim::ReplyScript::Close());
    client.Send(pjsim::BuildFrame(0x02, 0x00));
    QVERIFY(client.WaitClosed());
    // The projector still takes new connections, and the first one's
    // connection was not touched.
    Client again(cluster.Port(1));
    QVERIFY(again.IsConnected());
    again.Send(pjsim::BuildFrame(0x02, 0x01));
    QCOMPARE(again.Read(6), Hex("220100000023"));
    // Sent over the connection made at the start of the test, on the other projector's port, which
    // must have outlived the close.
    first.Send(pjsim::BuildFrame(0x02, 0x00));
    QCOMPARE(first.Read(6), Hex("220000000022"));
}

// Each row holds the data of the input switch, the data it is answered with and the test pattern
// read back afterwards.
void TestPjsim::inputSwitchEndsTestPattern_data()
{
    QTest::addColumn<QByteArray>("switchData");
    QTest::addColumn<QByteArray>("switchAnswer");
    QTest::addColumn<QByteArray>("pattern");

    // The answer 00 reports success, and the pattern reads as type 0 with its three levels
    // cleared.
    QTest::newRow("switch ends the pattern") << Hex("01a1") << Hex("00") << Hex("3500000000");
    // Code 0 names no terminal: nothing switches, the pattern stays.
    QTest::newRow("refused code keeps it") << Hex("0100") << Hex("ff") << Hex("3530323232");
}

// A raster running when the input is switched gives way to the input's
// picture; the end of an adjustment run relies on it.
void TestPjsim::inputSwitchEndsTestPattern()
{
    QFETCH(QByteArray, switchData);
    QFETCH(QByteArray, switchAnswer);
    QFETCH(QByteArray, pattern);

    pjsim::Projector projector;
    QVERIFY(projector.Listen());
    Client client(projector.Port());
    QVERIFY(client.IsConnected());
    client.Send(pjsim::BuildFrame(0x03, 0xC9, Hex("3530323232")));
    QCOMPARE(client.Read(7), pjsim::BuildFrame(0x23, 0xC9, Hex("35")));
    // Both rows expect class 22h: a code that cannot be switched to is not refused as a command
    // but reported by the data byte FFh.
    const QByteArray switched = pjsim::BuildFrame(0x22, 0x03, switchAnswer);
    client.Send(pjsim::BuildFrame(0x02, 0x03, switchData));
    QCOMPARE(client.Read(switched.size()).toHex(), switched.toHex());
    const QByteArray read = pjsim::BuildFrame(0x23, 0xC8, pattern);
    client.Send(pjsim::BuildFrame(0x03, 0xC8, Hex("35")));
    QCOMPARE(client.Read(read.size()).toHex(), read.toHex());
    // The second byte of the expected answer is the pattern type, so the state is checked against
    // the same row. The cast to quint8 keeps a byte above 7Fh from turning negative.
    QCOMPARE(int(projector.State().installation.testPattern), int(quint8(pattern.at(1))));
}

// Runs with a core application, as the sockets and processes need an event loop but no display.
// The moc output is included below because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestPjsim)
#include "tst_pjsim.moc"
