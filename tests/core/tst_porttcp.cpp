/*
 * Drives a TCP port object through connects, sends, receives, time-outs and closes, and checks
 * that its return codes, signals and reported states agree. The frame, error code and bad target
 * checks are tables that need no peer, while the connection tests talk to a simulated projector or
 * a port that never answers. Results that arrive later are awaited with a spy's wait or a QTRY
 * macro, which keep the event loop turning. The timer tests install a test clock and advance it by
 * hand with Run, so due times are checked to the millisecond without real waiting. Each test
 * builds its own port and peer, and the test class holds no fields, so no test depends on what
 * another one left behind.
 */
#include <QtTest>

#include <QSignalSpy>

#include "TestHelpers.h"

#include "core/PortTCP.h"
#include "pjsim/Cluster.h"
#include "pjsim/Frame.h"
#include "pjsim/Projector.h"
#include "platform/Clock.h"

namespace {
QString Loopback() { return QStringLiteral("127.0.0.1"); }
} // namespace

// The TCP port on its own: its frame rule, result codes and connect paths,
// against simulated projectors on 127.0.0.1.
class TestPortTCP : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    // Qt Test calls the slot named like a test plus _data first and then runs the test once per
    // row. The two names must therefore change together, or QFETCH finds no columns.
    void frameRule_data();
    void frameRule();
    void socketErrorCodes_data();
    void socketErrorCodes();
    void connectRefusesBadTarget_data();
    void connectRefusesBadTarget();
    void secondConnectIsRefusedSilently();
    void sendAndReceiveNeedConnection();
    void nonBlockingExchange();
    void blockingConnect();
    void connectionRefused();
    void abortWhileConnecting();
    void connectTimesOut();
    void staleTimeoutsAreDropped();
    void timersOfSeveralPortsComeInDueOrder();
    void timersFollowAClockChange();
    void connectByName();
    void peerCloseReportsErrorThenDisconnected();
};

// Pins the values of a fresh port, so a changed default shows up here. The receive time-out (3000)
// and the interval of the receive timer (5000) are separate settings, while the frame time-out and
// the frame timer's interval both start at 600.
void TestPortTCP::defaults()
{
    CPortTCP port;
    QCOMPARE(port.GetHost(), QStringLiteral("192.168.0.10"));
    QCOMPARE(port.GetPort(), 7142);
    QCOMPARE(port.GetConnectTimeout(), 3000);
    QCOMPARE(port.GetSendTimeout(), 3000);
    QCOMPARE(port.GetReceiveTimeout(), 3000);
    QCOMPARE(port.GetFrameTimeout(), 600);
    QCOMPARE(port.GetTimerInterval(CPortBase::PortTimerDisconnect), 500);
    QCOMPARE(port.GetTimerInterval(CPortBase::PortTimerReceive), 5000);
    QCOMPARE(port.GetTimerInterval(CPortBase::PortTimerFrame), 600);
    QCOMPARE(port.GetTransportState(), int(CPortTCP::TS_CLOSED));
    QCOMPARE(port.GetSocketState(), int(QAbstractSocket::UnconnectedState));
    QCOMPARE(port.GetLastResult(), 0);
    QVERIFY(!port.IsClearBeforeSend());
    QVERIFY(port.IsAutoRestart());
    QVERIFY(!port.IsEndWhenEmpty());
    QCOMPARE(port.SetConnectTimeout(250), 0);
    QCOMPARE(port.GetConnectTimeout(), 250);
}

void TestPortTCP::frameRule_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("fixedLength");
    QTest::addColumn<int>("fieldStart");
    QTest::addColumn<int>("fieldEnd");
    QTest::addColumn<int>("radix");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<bool>("msbFirst");
    QTest::addColumn<bool>("complete");
    // The length the first frame takes, -1 while it cannot be told.
    QTest::addColumn<int>("length");

    // The projector frame: 6 bytes plus the 12-bit length of bits 28 to 39.
    const auto frame = [](const char* name, const QByteArray& bytes, bool complete, int length) {
        // Type 3 adds the field to the fixed length. Bits count from the top bit of byte 0, so
        // bits 28 to 39 are the low nibble of byte 3 followed by the whole of byte 4.
        QTest::newRow(name) << bytes << 3 << 6 << 28 << 39 << 0 << true << true << complete
                            << length;
    };
    frame("projector: empty", QByteArray(), false, -1);
    // Four bytes end at bit 31, before the field does, so the length is still unknown. The fifth
    // byte in the next row completes the field: the length is 6 + 0, although the frame itself is
    // still one byte short.
    frame("projector: 4 bytes", Hex("02010000"), false, -1);
    frame("projector: 5 bytes, no data", Hex("0201000000"), false, 6);
    frame("projector: 6 bytes, no data", Hex("020100000003"), true, 6);
    // The literal is split where the length field begins: 00a is 10, and 6 + 10 = 16. The hex part
    // yields 5 bytes, so ten fill bytes make 15 and the eleven of the next row make 16.
    frame("projector: 15 of 16", Hex("2203000" "00a") + QByteArray(10, '\x01'), false, 16);
    frame("projector: 16 of 16", Hex("2203000" "00a") + QByteArray(11, '\x01'), true, 16);
    // Bytes beyond the first frame neither spoil its completeness nor count in its length, so a
    // caller can cut off 16 and keep the other 4.
    frame("projector: 20 bytes, frame of 16", Hex("2203000" "00a") + QByteArray(15, '\x01'),
          true, 16);
    // Byte 3 is f1, but its high nibble is bits 24 to 27, outside the field. What remains is 0x100
    // = 256, so the length is 262, and the 5 + 256 = 261 bytes here are one short.
    frame("projector: high nibble ignored", Hex("22030" "0f100") + QByteArray(256, '\0'), false,
          262);
    // The largest value of the field: 0xfff = 4095, plus 6 gives 4101, which is exactly the 5 +
    // 4096 bytes supplied.
    frame("projector: 12-bit length", Hex("2203000" "fff") + QByteArray(4096, '\0'), true, 4101);

    // Type 0 sets no length of its own: whatever has arrived is a whole frame, even nothing at
    // all, and the length is the byte count.
    QTest::newRow("type 0: empty") << QByteArray() << 0 << 0 << 0 << 0 << 0 << false << false
                                   << true << 0;
    QTest::newRow("type 0: any") << Hex("0102") << 0 << 0 << 0 << 0 << 0 << false << false << true
                                 << 2;
    QTest::newRow("type 1: short") << Hex("010203") << 1 << 4 << 0 << 0 << 0 << false << false
                                   << false << 4;
    QTest::newRow("type 1: full") << Hex("01020304") << 1 << 4 << 0 << 0 << 0 << false << false
                                  << true << 4;
    // Type 2: the field is the whole length; here byte 1.
    QTest::newRow("type 2: byte 1 says 4") << Hex("0004aabb") << 2 << 0 << 8 << 15 << 0 << true
                                           << true << true << 4;
    QTest::newRow("type 2: byte 1 says 5") << Hex("0005aabb") << 2 << 0 << 8 << 15 << 0 << true
                                           << true << false << 5;
    // Bits 0 to 32 make 33 bits, one too many for a 32-bit length. The six bytes do cover the
    // field, so -1 comes from its width and not from missing data.
    QTest::newRow("type 2: field over 32 bits") << Hex("000000000000") << 2 << 0 << 0 << 32 << 0
                                                << true << true << false << -1;
    // The bit orders the projector frame does not use.
    QTest::newRow("lsb numbering, forward") << Hex("01") << 2 << 0 << 0 << 7 << 0 << true << false
                                            << false << 128;
    // The numbering decides which end of a byte is bit 0, and the direction decides which end of
    // the field weighs most. In 01 with lsb numbering bit 0 is set: read forward it is the
    // heaviest bit and gives 128, read backward it is the lightest and gives 1.
    QTest::newRow("lsb numbering, backward") << Hex("01") << 2 << 0 << 0 << 7 << 0 << false
                                             << false << true << 1;
    // With msb numbering the set bit of 80 is bit 0, and reading backward gives it weight 1, so
    // the single byte is a complete frame.
    QTest::newRow("msb numbering, backward") << Hex("80") << 2 << 0 << 0 << 7 << 0 << false
                                             << true << true << 1;
    // Types 4 and 5: the length as text.
    QTest::newRow("type 4: decimal") << QByteArray("05abc") << 4 << 0 << 0 << 1 << 10 << true
                                     << true << true << 5;
    // Backward takes the characters of the field from last to first, so "50" is read as "05" and
    // gives 5.
    QTest::newRow("type 4: backward") << QByteArray("50abc") << 4 << 0 << 0 << 1 << 10 << false
                                      << true << true << 5;
    QTest::newRow("type 4: not a number") << QByteArray("x5abc") << 4 << 0 << 0 << 1 << 10 << true
                                          << true << false << -1;
    // The field "00005" would read as 5 and nine bytes are present, so it is the width of five
    // characters that is refused, not the value.
    QTest::newRow("type 4: five characters") << QByteArray("000051234") << 4 << 0 << 0 << 4 << 10
                                             << true << true << false << -1;
    // Type 5 adds the fixed length to the text field, as type 3 does for a bit field: "0A" in
    // radix 16 is 10, plus 2 gives 12, the two digits and ten letters supplied.
    QTest::newRow("type 5: hex plus header") << QByteArray("0Aabcdefghij") << 5 << 2 << 0 << 1
                                             << 16 << true << true << true << 12;
    QTest::newRow("type 5: one short") << QByteArray("0Aabcdefghi") << 5 << 2 << 0 << 1 << 16
                                       << true << true << false << 12;
    // Rules that can never be met.
    QTest::newRow("end before start") << Hex("020100000003") << 3 << 6 << 39 << 28 << 0 << true
                                      << true << false << -1;
    QTest::newRow("negative fixed length") << Hex("01") << 1 << -1 << 0 << 0 << 0 << true << true
                                           << false << -1;
    // Type 0 takes no length from the field, yet a negative start still invalidates the rule: the
    // result is -1 instead of the byte count.
    QTest::newRow("type 0, negative start") << Hex("01") << 0 << 0 << -1 << 0 << 0 << true << true
                                            << false << -1;
}

// Runs each row through the static functions, which get the rule as arguments, and through a port
// that stores it, so both ways must agree. Not complete with a positive length means that more
// bytes are needed; not complete with -1 means that no length can be told from these bytes.
void TestPortTCP::frameRule()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, type);
    QFETCH(int, fixedLength);
    QFETCH(int, fieldStart);
    QFETCH(int, fieldEnd);
    QFETCH(int, radix);
    QFETCH(bool, forward);
    QFETCH(bool, msbFirst);
    QFETCH(bool, complete);
    QFETCH(int, length);

    QCOMPARE(CPortBase::IsFrameComplete(bytes, type, fixedLength, fieldStart, fieldEnd, radix,
                                        forward, msbFirst),
             complete);
    QCOMPARE(CPortBase::GetFrameLength(bytes, type, fixedLength, fieldStart, fieldEnd, radix,
                                       forward, msbFirst),
             length);
    CPortTCP port;
    port.SetFrameRule(type, fixedLength, fieldStart, fieldEnd, radix, forward, msbFirst);
    QCOMPARE(port.IsFrameComplete(bytes), complete);
}

// A code is -1000 minus Qt's error value: a time-out is 5 and gives -1005, a temporary error is 22
// and gives -1022. Values outside that range share -1099. Without that case Qt's unknown error,
// which is -1, would come out as -999.
void TestPortTCP::socketErrorCodes_data()
{
    QTest::addColumn<int>("socketError");
    QTest::addColumn<int>("code");
    QTest::newRow("refused") << int(QAbstractSocket::ConnectionRefusedError) << -1000;
    QTest::newRow("remote closed") << int(QAbstractSocket::RemoteHostClosedError) << -1001;
    QTest::newRow("host not found") << int(QAbstractSocket::HostNotFoundError) << -1002;
    QTest::newRow("time-out") << int(QAbstractSocket::SocketTimeoutError) << -1005;
    QTest::newRow("network") << int(QAbstractSocket::NetworkError) << -1007;
    QTest::newRow("temporary") << int(QAbstractSocket::TemporaryError) << -1022;
    QTest::newRow("23") << 23 << -1099;
    QTest::newRow("unknown") << int(QAbstractSocket::UnknownSocketError) << -1099;
}

void TestPortTCP::socketErrorCodes()
{
    QFETCH(int, socketError);
    QFETCH(int, code);
    QCOMPARE(CPortTCP::SocketErrorCode(socketError), code);
}

// The port number is passed as text, so the rows cover text that is no number as well as numbers
// outside 1 to 65535.
void TestPortTCP::connectRefusesBadTarget_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::newRow("empty host") << QString() << QStringLiteral("7142");
    QTest::newRow("port not a number") << Loopback() << QStringLiteral("71x2");
    QTest::newRow("empty port") << Loopback() << QString();
    QTest::newRow("port 0") << Loopback() << QStringLiteral("0");
    QTest::newRow("port above 65535") << Loopback() << QStringLiteral("70000");
    QTest::newRow("negative port") << Loopback() << QStringLiteral("-1");
}

// Every refused connect is reported, the empty host included: whoever waits
// for the connection must learn that it will not come.
void TestPortTCP::connectRefusesBadTarget()
{
    QFETCH(QString, host);
    QFETCH(QString, port);
    CPortTCP tcp;
    tcp.SetKey(17);
    QSignalSpy errors(&tcp, &CPortBase::Error);
    QSignalSpy starts(&tcp, &CPortBase::ConnectStart);
    // The event loop does not run between this call and the checks, so the error must be signalled
    // from within Connect. No ConnectStart may come, as the target is refused before an attempt
    // begins.
    QCOMPARE(tcp.Connect(host, port, false), -3);
    QCOMPARE(tcp.GetLastResult(), -3);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).toInt(), 17);
    QCOMPARE(errors.at(0).at(1).toInt(), -3);
    QCOMPARE(starts.size(), 0);
    QCOMPARE(tcp.GetTransportState(), int(CPortTCP::TS_CLOSED));
}

// A second Connect returns -4 both while the first is still opening and once it stands. Unlike a
// bad target it raises no Error, which a listener could mistake for a failure of the first
// connection, and the first connect still completes.
void TestPortTCP::secondConnectIsRefusedSilently()
{
    pjsim::Projector projector;
    QVERIFY(projector.Listen());
    CPortTCP tcp;
    QSignalSpy errors(&tcp, &CPortBase::Error);
    QSignalSpy connected(&tcp, &CPortBase::Connected);
    const QString port = QString::number(projector.Port());
    QCOMPARE(tcp.Connect(Loopback(), port, false), 0);
    QCOMPARE(tcp.Connect(Loopback(), port, false), -4);
    QVERIFY(connected.wait(2000));
    QCOMPARE(tcp.Connect(Loopback(), port, false), -4);
    QCOMPARE(errors.size(), 0);
}

// Without a connection both calls return -5 and each also raises Error with the port's key, before
// the call returns.
void TestPortTCP::sendAndReceiveNeedConnection()
{
    CPortTCP tcp;
    tcp.SetKey(3);
    QSignalSpy errors(&tcp, &CPortBase::Error);
    QCOMPARE(tcp.Send(Hex("020000000002"), 0, -1), -5);
    QByteArray out;
    QCOMPARE(tcp.Receive(&out, 5000), -5);
    QCOMPARE(errors.size(), 2);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(errors.at(0), (QList<QVariant>{3, -5}));
    QCOMPARE(errors.at(1), (QList<QVariant>{3, -5}));
}

// Follows the transport state through one exchange: opening after Connect, connected after the
// signal, sending after Send, and connected again once the reply has been received.
void TestPortTCP::nonBlockingExchange()
{
    pjsim::Projector projector;
    QVERIFY(projector.Listen());
    CPortTCP tcp;
    tcp.SetKey(9);
    QSignalSpy checks(&tcp, &CPortBase::ConnectCheck);
    QSignalSpy connected(&tcp, &CPortBase::Connected);
    QSignalSpy sent(&tcp, &CPortBase::SendCompleted);
    QSignalSpy ready(&tcp, &CPortBase::ReadyRead);

    QCOMPARE(tcp.Connect(Loopback(), QString::number(projector.Port()), false), 0);
    // This signal is raised during Connect itself, since no event has been processed yet.
    QCOMPARE(checks.size(), 1);
    QCOMPARE(checks.at(0), (QList<QVariant>{9, QStringLiteral("Connect Start")}));
    QCOMPARE(tcp.GetTransportState(), int(CPortTCP::TS_OPENING));
    QVERIFY(connected.wait(2000));
    QCOMPARE(tcp.GetTransportState(), int(CPortTCP::TS_CONNECTED));

    // Position and length pick the bytes that go out.
    const QByteArray request = pjsim::BuildFrame(0x02, 0x00);
    // Two stray bytes stand on each side of the request. Position 2 and the request's own size
    // must leave them out, both in the SendCompleted data and in what the projector receives.
    QCOMPARE(tcp.Send(QByteArray("xx") + request + "yy", 2, request.size()), 0);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).at(1).toByteArray(), request);
    QCOMPARE(tcp.GetTransportState(), int(CPortTCP::TS_SENDING));
    QTRY_COMPARE(projector.ReceivedFrames(), QList<QByteArray>{request});

    QByteArray reply;
    QTRY_VERIFY(!ready.isEmpty());
    // The comma expression calls Receive on each poll, drops its result code and looks only at the
    // size of the reply, because TCP does not promise when the bytes arrive. Six bytes are a
    // complete frame without data.
    QTRY_VERIFY((tcp.Receive(&reply, 5000), reply.size() >= 6));
    QCOMPARE(reply, pjsim::BuildFrame(0x22, 0x00));
    QCOMPARE(tcp.GetTransportState(), int(CPortTCP::TS_CONNECTED));
}

// The blocking form raises Connected before it returns, so the count is checked at once without
// running the event loop.
void TestPortTCP::blockingConnect()
{
    pjsim::Projector projector;
    QVERIFY(projector.Listen());
    CPortTCP tcp;
    QSignalSpy connected(&tcp, &CPortBase::Connected);
    QCOMPARE(tcp.Connect(Loopback(), QString::number(projector.Port()), true), 0);
    QCOMPARE(connected.size(), 1);
    QVERIFY(tcp.IsConnected());
    QCOMPARE(tcp.GetSocketState(), int(QAbstractSocket::ConnectedState));
}

void TestPortTCP::connectionRefused()
{
    pjsim::Projector projector;
    QVERIFY(projector.Listen());
    // Listening first and then stopping yields a port number on which nobody listens any more. The
    // number has to be read while the projector still holds it.
    const quint16 port = projector.Port();
    projector.StopListening();

    CPortTCP tcp;
    QSignalSpy errors(&tcp, &CPortBase::Error);
    // The non-blocking connect starts successfully with 0 and reports the refusal later through
    // Error. The blocking one below returns the same code, -1000, directly.
    QCOMPARE(tcp.Connect(Loopback(), QString::number(port), false), 0);
    QTRY_COMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(1).toInt(), -1000);
    QCOMPARE(tcp.GetLastResult(), -1000);
    QCOMPARE(tcp.GetTransportState(), int(CPortTCP::TS_CLOSED));

    CPortTCP blocking;
    QCOMPARE(blocking.Connect(Loopback(), QString::number(port), true), -1000);
}

// The stalled port leaves the connect pending, so Abort strikes in the connecting state. An abort
// is no failure: it must end in one Disconnected and no Error.
void TestPortTCP::abortWhileConnecting()
{
    platform::ScopedTestClock clock;
    pjsim::StalledPort stalled;
    QVERIFY(stalled.Open());
    CPortTCP tcp;
    QSignalSpy errors(&tcp, &CPortBase::Error);
    QSignalSpy disconnected(&tcp, &CPortBase::Disconnected);
    QCOMPARE(tcp.Connect(Loopback(), QString::number(stalled.Port()), false), 0);
    QCOMPARE(tcp.GetSocketState(), int(QAbstractSocket::ConnectingState));
    tcp.Abort();
    // Disconnected is not raised inside Abort but arrives once the event loop runs, so a caller
    // can finish its own work before its handler is entered.
    QCOMPARE(disconnected.size(), 0);
    QVERIFY(disconnected.wait(1000));
    QCOMPARE(disconnected.size(), 1);
    QCOMPARE(tcp.GetSocketState(), int(QAbstractSocket::UnconnectedState));
    // Nor does the connect time-out strike later for the aborted connect.
    clock.Run(tcp.GetConnectTimeout() + 100);
    QCOMPARE(errors.size(), 0);
}

void TestPortTCP::connectTimesOut()
{
    pjsim::StalledPort stalled;
    QVERIFY(stalled.Open());
    CPortTCP tcp;
    tcp.SetConnectTimeout(100);
    QSignalSpy errors(&tcp, &CPortBase::Error);
    {
        platform::ScopedTestClock clock;
        QCOMPARE(tcp.Connect(Loopback(), QString::number(stalled.Port()), false), 0);
        // Brackets the limit of 100 ms: nothing may come after 99, and one more millisecond must
        // bring exactly one error.
        clock.Run(99);
        QCOMPARE(errors.size(), 0);
        clock.Run(1);
        QCOMPARE(errors.size(), 1);
    }
    QCOMPARE(errors.at(0).at(1).toInt(), -1005);
    QCOMPARE(tcp.GetLastResult(), -1005);
    QCOMPARE(tcp.GetSocketState(), int(QAbstractSocket::UnconnectedState));
    QCOMPARE(tcp.GetTransportState(), int(CPortTCP::TS_CLOSED));

    // The test clock's scope has ended, so this connect waits in real time. Nothing could advance
    // a test clock while the call blocks.
    CPortTCP blocking;
    blocking.SetConnectTimeout(100);
    QCOMPARE(blocking.Connect(Loopback(), QString::number(stalled.Port()), true), -1005);
}

// A time-out is queued to the port; one that arrives after its timer was
// stopped or restarted is dropped, and a genuine one after such a drop still
// comes through.
void TestPortTCP::staleTimeoutsAreDropped()
{
    platform::ScopedTestClock clock;
    CPortTCP tcp;
    QSignalSpy receive(&tcp, &CPortBase::ReceiveTimerTimeout);
    QSignalSpy frame(&tcp, &CPortBase::FrameTimerTimeout);
    tcp.SetTimerInterval(CPortBase::PortTimerReceive, 30);
    tcp.SetTimerInterval(CPortBase::PortTimerFrame, 30);

    // Never started.
    tcp.f_OnReceiveTimerTimeout();
    // Started, then stopped.
    tcp.f_StartTimer(CPortBase::PortTimerReceive);
    tcp.f_StopTimer(CPortBase::PortTimerReceive);
    tcp.f_OnReceiveTimerTimeout();
    // Running again.
    tcp.f_StartTimer(CPortBase::PortTimerFrame);
    // Calling the handler directly stands for a time-out left over from an earlier start. The
    // timer is running but not yet due, so the call must neither raise the signal nor disturb the
    // run in progress.
    tcp.f_OnFrameTimerTimeout();
    QCOMPARE(receive.size(), 0);
    QCOMPARE(frame.size(), 0);

    // The frame timer, started at 0 with 30 ms, still comes through on time in spite of the
    // dropped call.
    clock.Run(30);
    QCOMPARE(frame.size(), 1);
    tcp.f_StartTimer(CPortBase::PortTimerReceive);
    clock.Run(30);
    QCOMPARE(receive.size(), 1);
    // Well over two further intervals pass without another signal: a timer fires once per start
    // and does not repeat.
    clock.Run(80);
    QCOMPARE(receive.size(), 1);
    QCOMPARE(frame.size(), 1);
}

// All ports' timers share one structure: timers of different lengths on
// different ports come in the order they fall due, a stopped one never
// comes, and a new interval restarts a running timer.
void TestPortTCP::timersOfSeveralPortsComeInDueOrder()
{
    platform::ScopedTestClock clock;
    const qint64 start = clock.clock().Msecs();
    CPortTCP first;
    CPortTCP second;
    first.SetKey(1);
    second.SetKey(2);
    QStringList order;
    // Notes the test clock's time inside the handler. The entries can differ only because Run
    // halts at each due time on its way; a single jump of 1000 ms would stamp them all alike.
    auto add = [&](const char* name, int key) {
        order << QStringLiteral("%1 %2 at %3")
                     .arg(QLatin1String(name))
                     .arg(key)
                     .arg(clock.clock().Msecs() - start);
    };
    connect(&first, &CPortBase::ReceiveTimerTimeout, this, [&](int key) { add("receive", key); });
    connect(&first, &CPortBase::DisconnectTimerTimeout, this, [&](int key) { add("idle", key); });
    connect(&second, &CPortBase::FrameTimerTimeout, this, [&](int key) { add("frame", key); });
    connect(&second, &CPortBase::ReceiveTimerTimeout, this, [&](int key) { add("receive", key); });
    first.SetTimerInterval(CPortBase::PortTimerReceive, 120);
    first.SetTimerInterval(CPortBase::PortTimerDisconnect, 20);
    second.SetTimerInterval(CPortBase::PortTimerFrame, 60);
    second.SetTimerInterval(CPortBase::PortTimerReceive, 40);

    // All starts happen at time 0, in an order that differs from the due order, so the result
    // cannot simply reflect the order of starting. The receive timer of the second port would be
    // first at 40 ms had it not been stopped.
    first.f_StartTimer(CPortBase::PortTimerReceive);
    second.f_StartTimer(CPortBase::PortTimerFrame);
    second.f_StartTimer(CPortBase::PortTimerReceive);
    first.f_StartTimer(CPortBase::PortTimerDisconnect);
    second.f_StopTimer(CPortBase::PortTimerReceive);
    // Restarted with 90 ms: now due after the frame timer.
    first.SetTimerInterval(CPortBase::PortTimerDisconnect, 90);
    QVERIFY(first.IsTimerActive(CPortBase::PortTimerDisconnect));
    QCOMPARE(first.GetTimerInterval(CPortBase::PortTimerDisconnect), 90);

    clock.Run(1000);
    // 60, 90 and 120 are the intervals themselves, as the clock had not moved before Run. The old
    // 20 ms of the idle timer must leave no trace, neither an early entry nor a second one.
    QCOMPARE(order, (QStringList{QStringLiteral("frame 2 at 60"), QStringLiteral("idle 1 at 90"),
                                 QStringLiteral("receive 1 at 120")}));
    QVERIFY(!first.IsTimerActive(CPortBase::PortTimerReceive));
}

// Timers armed on one clock keep the time they had left when a test clock
// is installed, and again when it is removed and the next timer is armed.
void TestPortTCP::timersFollowAClockChange()
{
    CPortTCP tcp;
    QSignalSpy idle(&tcp, &CPortBase::DisconnectTimerTimeout);
    QSignalSpy receive(&tcp, &CPortBase::ReceiveTimerTimeout);
    QSignalSpy frame(&tcp, &CPortBase::FrameTimerTimeout);
    tcp.SetTimerInterval(CPortBase::PortTimerDisconnect, 60000);
    tcp.SetTimerInterval(CPortBase::PortTimerReceive, 500);
    tcp.SetTimerInterval(CPortBase::PortTimerFrame, 100);
    // Armed in real time, before the test clock exists, so its remaining time has to be carried
    // over when the clock is installed.
    tcp.f_StartTimer(CPortBase::PortTimerDisconnect);
    {
        platform::ScopedTestClock clock;
        tcp.f_StartTimer(CPortBase::PortTimerReceive);
        clock.Run(500);
        QCOMPARE(receive.size(), 1);
        QCOMPARE(idle.size(), 0);
        // 500 + 59400 = 59900 ms, still short of 60000. The margin of 100 ms absorbs the real time
        // spent between arming the timer and installing the test clock.
        clock.Run(59400);
        QCOMPARE(idle.size(), 0);
        clock.Run(100);
        QCOMPARE(idle.size(), 1);

        tcp.f_StartTimer(CPortBase::PortTimerFrame);
        clock.Run(60);
        QCOMPARE(frame.size(), 0);
    }
    // Real time again: 40 ms are left of the frame timer.
    tcp.SetTimerInterval(CPortBase::PortTimerReceive, 60000);
    // Arming any timer is what moves the frame timer back to real time, so this start is needed
    // for the check that follows. Its 60 seconds keep the receive timer itself from firing during
    // the test, and its count stays at 1.
    tcp.f_StartTimer(CPortBase::PortTimerReceive);
    QTRY_COMPARE_WITH_TIMEOUT(frame.size(), 1, 1000);
    QCOMPARE(receive.size(), 1);
}

// A host name is looked up first; the connection then stands as for an
// address.
void TestPortTCP::connectByName()
{
    pjsim::Projector projector;
    QVERIFY(projector.Listen());
    CPortTCP tcp;
    QSignalSpy connected(&tcp, &CPortBase::Connected);
    QSignalSpy errors(&tcp, &CPortBase::Error);
    QCOMPARE(tcp.Connect(QStringLiteral("localhost"), QString::number(projector.Port()), false),
             0);
    QVERIFY(connected.wait(2000));
    QCOMPARE(errors.size(), 0);
    QCOMPARE(tcp.GetSocketState(), int(QAbstractSocket::ConnectedState));
    // Position 0 with length -1 sends the whole array; the projector then counts one complete
    // frame.
    QCOMPARE(tcp.Send(pjsim::BuildFrame(0x02, 0x00), 0, -1), 0);
    QTRY_COMPARE(projector.ReceivedFrames().size(), 1);
}

// The projector closes after its reply: the reply is readable first, then
// the close comes as error -1001 while the socket still counts as
// connected, then as Disconnected with the socket closed.
void TestPortTCP::peerCloseReportsErrorThenDisconnected()
{
    pjsim::Projector projector;
    QVERIFY(projector.Listen());
    pjsim::ReplyScript script;
    // The script is set before the connect, so it already applies when the request arrives.
    script.closeAfterReply = true;
    projector.SetScript(script);
    CPortTCP tcp;
    tcp.SetKey(5);
    QStringList events;
    // The three handlers write into one list, which shows the order between different signals;
    // separate spies would give only a count for each. The socket state is read inside the
    // handlers because it changes between the error and the disconnect.
    connect(&tcp, &CPortBase::ReadyRead, this, [&events, &tcp](int) {
        QByteArray bytes;
        tcp.Receive(&bytes, 5000);
        events << QStringLiteral("ready %1").arg(QString::fromLatin1(bytes.toHex()));
    });
    connect(&tcp, &CPortBase::Error, this, [&events, &tcp](int key, int code) {
        events << QStringLiteral("error %1 %2 state %3").arg(key).arg(code).arg(tcp.GetSocketState());
    });
    connect(&tcp, &CPortBase::Disconnected, this, [&events, &tcp](int key) {
        events << QStringLiteral("disconnected %1 state %2").arg(key).arg(tcp.GetSocketState());
    });
    QSignalSpy connected(&tcp, &CPortBase::Connected);
    QSignalSpy disconnected(&tcp, &CPortBase::Disconnected);
    QCOMPARE(tcp.Connect(Loopback(), QString::number(projector.Port()), false), 0);
    QVERIFY(connected.wait(2000));
    QCOMPARE(tcp.Send(pjsim::BuildFrame(0x02, 0x00), 0, -1), 0);
    QVERIFY(disconnected.wait(2000));
    // State 3 is Qt's connected state and 0 its unconnected state. Comparing the full list also
    // rules out a second ready, a repeated error or a second disconnect up to this point.
    QCOMPARE(events,
             (QStringList{QStringLiteral("ready %1").arg(
                              QString::fromLatin1(pjsim::BuildFrame(0x22, 0x00).toHex())),
                          QStringLiteral("error 5 -1001 state 3"),
                          QStringLiteral("disconnected 5 state 0")}));
    QCOMPARE(tcp.GetTransportState(), int(CPortTCP::TS_CLOSED));
}

// Supplies a main with a QCoreApplication, whose event loop the sockets need, and no GUI. The moc
// include below is required because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestPortTCP)
#include "tst_porttcp.moc"
