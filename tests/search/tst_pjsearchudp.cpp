/*
 * Checks the search protocol in both directions: the bytes and timing of the requests, which
 * replies become list entries, and which are answered with an accept. A Rig first lets a responder
 * listen and then points a search at its port; a test scripts the responder, starts the search and
 * spins the event loop until datagrams are in. On the wire command 2 is the broadcast request, 3
 * the directed one and 5 the accept. Tests of timing create the test clock before the Rig and move
 * it by hand, the others run in real time.
 */
#include <QtTest>

#include <QUdpSocket>

#include "SearchTestSupport.h"
#include "TestHelpers.h"
#include "pjsim/SearchResponder.h"
#include "search/PJSearchUdp.h"

// The search protocol against a simulated projector on 127.0.0.1. The own
// address and its netmask in the address list are only compared with, never
// sent to; every datagram goes to 127.0.0.1.

using namespace searchtest;

namespace {

const QHostAddress kOwn(QStringLiteral("192.168.0.2"));
const QHostAddress kNetmask(QStringLiteral("255.255.255.0"));
const QHostAddress kLoopback(QHostAddress::LocalHost);

struct Rig
{
    // Declared before the search, so it is destroyed after it and the search never outlives its
    // partner.
    pjsim::SearchResponder responder;
    std::unique_ptr<PJSearchUdp> search;

    // The default interval of 10 s is far longer than a test spins, so in real time exactly one
    // request goes out per start and datagrams can be counted.
    explicit Rig(int resendMs = 10000, int appFlag = 0x2000)
    {
        // Port 0 lets the system pick a free one, so runs side by side do not collide. The number
        // is known only after Listen, which is why the settings are filled in afterwards.
        if (!responder.Listen(kLoopback, 0))
            qFatal("responder cannot listen");
        CSearchUdpSettings settings;
        settings.bindAddress = kLoopback;
        settings.bindPort = 0;
        settings.destinationPort = responder.Port();
        settings.resendIntervalMs = resendMs;
        search.reset(new PJSearchUdp(nullptr, appFlag, {kOwn, kLoopback}, settings));
        search->SetNetmask(kNetmask);
    }
};

} // namespace

class TestPJSearchUdp : public QObject
{
    Q_OBJECT

private slots:
    void firstBroadcastRequestBytes();
    void broadcastResendsThenStops();
    void directedRequestGoesOnce();
    void acceptAnswersBroadcastReply();
    void replyRows_data();
    void replyRows();
    void repliesPendingTogether();
    void takenPortDoesNotStart();
    void directedKeepsBroadcastResults();
};

void TestPJSearchUdp::firstBroadcastRequestBytes()
{
    Rig rig;
    // A reply would draw an accept, and that would be counted among the received datagrams too.
    rig.responder.Script().silent = true;
    QCOMPARE(rig.search->Start(PJSearchUdp::SRCH_CMD_BROADCAST), 1);
    QVERIFY(SpinUntil([&] { return rig.responder.Received().size() == 1; }));
    QByteArray request = rig.responder.Received().first().bytes;
    QCOMPARE(request.size(), 128);
    // The time stamp (12..15) is the clock's; the rest is fixed.
    request.replace(12, 4, QByteArray(4, '\0'));
    // Numbers are little-endian: bytes 16 to 19 hold command 2, and 00 20 00 00 at byte 24 is the
    // Rig's 0x2000. The 28 bytes written out and 100 zeros make the 128.
    const QByteArray expected = Hex("5A52514B 13000000 0100 7000 00000000"
                                    "02000000 00000000 00200000") +
                                QByteArray(100, '\0');
    QCOMPARE(request.toHex(' '), expected.toHex(' '));
    rig.search->Stop();
    // The sequence number goes on over Stop and Start of the same object, so the second search
    // sends 2 and not 1 again.
    QCOMPARE(rig.search->Start(PJSearchUdp::SRCH_CMD_BROADCAST), 1);
    QVERIFY(SpinUntil([&] { return rig.responder.Received().size() == 2; }));
    QCOMPARE(rig.responder.Received().last().SeqNo(), quint16(2));
}

// Four requests one resend interval apart on the test clock, the search's
// end exactly one interval after the last, and nothing after it.
void TestPJSearchUdp::broadcastResendsThenStops()
{
    const int interval = 500;
    // Must exist before the Rig, so that the search already runs its timer on it.
    platform::ScopedTestClock clock;
    Rig rig(interval);
    rig.responder.Script().silent = true;
    const qint64 start = clock.clock().Msecs();
    QList<qint64> arrivals;
    connect(&rig.responder, &pjsim::SearchResponder::DatagramReceived, this,
            [&](const pjsim::SearchDatagram&) { arrivals << clock.clock().Msecs() - start; });
    QCOMPARE(rig.search->Start(PJSearchUdp::SRCH_CMD_BROADCAST), 1);
    for (int sent = 1; sent <= 4; ++sent) {
        // The clock stands still until the request has come in.
        QVERIFY(SpinUntil([&] { return rig.responder.Received().size() == sent; }));
        // Stepping 499 ms and then 1 ms pins each event to the millisecond: requests at 0, 500,
        // 1000 and 1500, still searching at 1999, ended at 2000.
        clock.Run(interval - 1);
        QVERIFY(rig.search->IsSearching());
        clock.Run(1);
    }
    QVERIFY(!rig.search->IsSearching());
    QCOMPARE(clock.clock().ActiveTimers(), 0);
    // Time for four more requests on the test clock, then 50 ms of real time, so that a stray
    // datagram would get through the socket and show up in arrivals.
    clock.Run(4 * interval);
    Spin(50);
    QCOMPARE(arrivals, (QList<qint64>{0, interval, 2 * interval, 3 * interval}));
    for (const pjsim::SearchDatagram& datagram : rig.responder.Received())
        QCOMPARE(datagram.Command(), quint32(2));
}

void TestPJSearchUdp::directedRequestGoesOnce()
{
    const int interval = 500;
    platform::ScopedTestClock clock;
    Rig rig(interval);
    rig.responder.Script().silent = true;
    QCOMPARE(rig.search->Start(PJSearchUdp::SRCH_CMD_UNICAST), 1);
    QVERIFY(SpinUntil([&] { return rig.responder.Received().size() == 1; }));
    clock.Run(interval - 1);
    QVERIFY(rig.search->IsSearching());
    // A directed search lasts one interval and does not resend: it is still on at 499 ms and over
    // at 500.
    clock.Run(1);
    QVERIFY(!rig.search->IsSearching());
    clock.Run(3 * interval);
    Spin(50);
    QCOMPARE(rig.responder.Received().size(), 1);
    QCOMPARE(rig.responder.Received().first().Command(), quint32(3));
}

void TestPJSearchUdp::acceptAnswersBroadcastReply()
{
    Rig rig;
    QCOMPARE(rig.search->Start(PJSearchUdp::SRCH_CMD_BROADCAST), 1);
    QVERIFY(SpinUntil([&] { return rig.responder.CountOf(5) == 1; }));
    const QByteArray request = rig.responder.Received().first().bytes;
    const QByteArray accept = rig.responder.Received().last().bytes;
    QCOMPARE(accept.size(), 128);
    QCOMPARE(quint8(accept[16]), quint8(0x05));
    // The accept is the request sent back with only the command byte changed, so it carries the
    // same sequence number and time stamp.
    QByteArray expected = request;
    expected[16] = char(0x05);
    QCOMPARE(accept, expected);
}

void TestPJSearchUdp::replyRows_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("declared");
    QTest::addColumn<quint32>("flags");
    QTest::addColumn<int>("seqOffset");
    // The rows use -1 for an ordinary reply and 8 for a notification.
    QTest::addColumn<int>("replyCommand");
    QTest::addColumn<bool>("badMagic");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("repeat");
    QTest::addColumn<QString>("entries");
    QTest::addColumn<int>("accepts");

    // Entries read address/name/value. A reply can add two of them, the address it declares and
    // then the one it was sent from.
    const QString both = QStringLiteral("192.168.0.50/PJ-A/1;127.0.0.1/PJ-A/1");
    const QString sender = QStringLiteral("127.0.0.1/PJ-A/1");
    const QByteArray valid("192.168.0.50");
    QTest::newRow("valid broadcast reply")
        << 2 << valid << 0x2000u << 0 << -1 << false << 256 << 1 << both << 1;
    QTest::newRow("flags 0 dropped")
        << 2 << valid << 0u << 0 << -1 << false << 256 << 1 << QString() << 0;
    // The first request has sequence number 1, so an offset of -1 makes the reply carry 0.
    QTest::newRow("SeqNo 0 dropped")
        << 2 << valid << 0x2000u << -1 << -1 << false << 256 << 1 << QString() << 0;
    QTest::newRow("notification with wrong magic dropped")
        << 2 << valid << 0x2000u << 0 << 8 << true << 256 << 1 << QString() << 0;
    QTest::newRow("notification recorded, not accepted")
        << 2 << valid << 0x2000u << 0 << 8 << false << 256 << 1 << both << 0;
    QTest::newRow("declared address off the subnet")
        << 2 << QByteArray("10.1.2.3") << 0x2000u << 0 << -1 << false << 256 << 1 << sender << 1;
    QTest::newRow("declared address is the sender")
        << 2 << QByteArray("127.0.0.1") << 0x2000u << 0 << -1 << false << 256 << 1 << sender << 1;
    // A declared address that is the PC's own, or the network or broadcast address of its subnet,
    // drops the whole reply: the sender is not listed either and gets no accept. An address merely
    // off the subnet costs only its own entry.
    QTest::newRow("declared address is this PC's") << 2 << QByteArray("192.168.0.2") << 0x2000u << 0
                                                   << -1 << false << 256 << 1 << QString() << 0;
    QTest::newRow("declared address is the subnet's network address")
        << 2 << QByteArray("192.168.0.0") << 0x2000u << 0 << -1 << false << 256 << 1 << QString()
        << 0;
    QTest::newRow("declared address is the subnet's broadcast address")
        << 2 << QByteArray("192.168.0.255") << 0x2000u << 0 << -1 << false << 256 << 1 << QString()
        << 0;
    QTest::newRow("declared address next to the broadcast address")
        << 2 << QByteArray("192.168.0.254") << 0x2000u << 0 << -1 << false << 256 << 1
        << QStringLiteral("192.168.0.254/PJ-A/1;127.0.0.1/PJ-A/1") << 1;
    QTest::newRow("no declared address")
        << 2 << QByteArray("") << 0x2000u << 0 << -1 << false << 256 << 1 << sender << 1;
    // The flags end at byte 148, so this is the shortest reply that counts; at 144 bytes they are
    // missing.
    QTest::newRow("short reply up to the flags")
        << 2 << valid << 0x2000u << 0 << -1 << false << 148 << 1 << both << 1;
    QTest::newRow("reply without the flags dropped")
        << 2 << valid << 0x2000u << 0 << -1 << false << 144 << 1 << QString() << 0;
    QTest::newRow("one accept for a sender answering five times")
        << 2 << valid << 0x2000u << 0 << -1 << false << 256 << 5 << both << 1;
    QTest::newRow("directed answer, no accept")
        << 3 << valid << 0x2000u << 0 << -1 << false << 256 << 1 << both << 0;
}

void TestPJSearchUdp::replyRows()
{
    QFETCH(int, command);
    QFETCH(QByteArray, declared);
    QFETCH(quint32, flags);
    QFETCH(int, seqOffset);
    QFETCH(int, replyCommand);
    QFETCH(bool, badMagic);
    QFETCH(int, length);
    QFETCH(int, repeat);
    QFETCH(QString, entries);
    QFETCH(int, accepts);

    // A new Rig for each row starts with an empty list and sequence number 1, which the offsets in
    // the table rely on.
    Rig rig;
    pjsim::SearchScript& script = rig.responder.Script();
    script.name = "PJ-A";
    script.value = 1;
    script.declaredAddress = declared;
    script.flags = flags;
    script.seqOffset = seqOffset;
    script.command = replyCommand;
    script.badMagic = badMagic;
    script.replyLength = length;
    script.repeat = repeat;

    QCOMPARE(rig.search->Start(command), 1);
    QVERIFY(SpinUntil([&] { return !rig.responder.Received().isEmpty(); }));
    // A dropped reply leaves nothing to wait for, so a fixed time is given before the list and the
    // accepts are compared.
    Spin(100);
    QCOMPARE(Entries(*rig.search), entries);
    QCOMPARE(rig.responder.CountOf(5), accepts);
}

void TestPJSearchUdp::repliesPendingTogether()
{
    Rig rig;
    rig.responder.Script().silent = true;
    QCOMPARE(rig.search->Start(PJSearchUdp::SRCH_CMD_UNICAST), 1);
    QVERIFY(SpinUntil([&] { return rig.responder.Received().size() == 1; }));
    const QByteArray request = rig.responder.Received().first().bytes;

    // Three answers sent before the search reads any: a long name first, so
    // that a later, shorter one would show its tail if they shared a buffer.
    const QList<QPair<QByteArray, QByteArray>> replies = {
        {"192.168.0.51", "LONG-PROJECTOR-NAME"}, {"192.168.0.52", "B"}, {"192.168.0.53", "C3"}};
    pjsim::SearchScript& script = rig.responder.Script();
    script.command = 3;
    for (const auto& reply : replies) {
        script.declaredAddress = reply.first;
        script.name = reply.second;
        // The event loop does not turn between these sends, so the datagrams wait in the socket
        // until the Spin below.
        rig.responder.SendTo(rig.responder.BuildReply(request), kLoopback, rig.search->BoundPort());
    }
    Spin(100);
    // The sender's address is listed once, under the name from the first reply; the later replies
    // add only their declared addresses.
    QCOMPARE(Entries(*rig.search),
             QStringLiteral("192.168.0.51/LONG-PROJECTOR-NAME/1;127.0.0.1/LONG-PROJECTOR-NAME/1;"
                            "192.168.0.52/B/1;192.168.0.53/C3/1"));
}

void TestPJSearchUdp::takenPortDoesNotStart()
{
    Rig rig;
    QUdpSocket holder;
    QVERIFY(holder.bind(kLoopback, 0, QAbstractSocket::DontShareAddress));
    CSearchUdpSettings settings;
    settings.bindAddress = kLoopback;
    settings.bindPort = holder.localPort();
    settings.destinationPort = rig.responder.Port();
    // Only the responder of the Rig is used here; this second search is the one that meets the
    // taken port, held without sharing.
    PJSearchUdp search(nullptr, 0x2000, {kOwn, kLoopback}, settings);
    QCOMPARE(search.Start(PJSearchUdp::SRCH_CMD_BROADCAST), 0);
    QVERIFY(!search.IsSearching());
    Spin(50);
    QVERIFY(rig.responder.Received().isEmpty());
}

void TestPJSearchUdp::directedKeepsBroadcastResults()
{
    Rig rig;
    rig.responder.Script().name = "PJ-A";
    QCOMPARE(rig.search->Start(PJSearchUdp::SRCH_CMD_BROADCAST), 1);
    QVERIFY(SpinUntil([&] { return rig.search->PJListCount() == 1; }));
    rig.search->Stop();
    rig.search->AddPJ(QHostAddress(QStringLiteral("192.168.0.9")), QString(), 255);
    QCOMPARE(rig.search->Start(PJSearchUdp::SRCH_CMD_UNICAST), 1);
    Spin(50);
    // One projector found and one added by hand. The responder also answers the directed search,
    // but its address is already listed.
    QCOMPARE(rig.search->PJListCount(), 2);
    rig.search->Stop();
    QCOMPARE(rig.search->Start(PJSearchUdp::SRCH_CMD_BROADCAST), 1);
    // Compared without spinning the loop, so no reply can have come in: the start itself empties
    // the list.
    QCOMPARE(rig.search->PJListCount(), 0);
}

// Sockets and timers need only a core application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestPJSearchUdp)
#include "tst_pjsearchudp.moc"
