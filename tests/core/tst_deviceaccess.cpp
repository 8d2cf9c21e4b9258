#include <QtTest>

#include <QSignalSpy>

#include <memory>

#include "TestHelpers.h"

#include "core/DeviceAccess.h"
#include "pjsim/Cluster.h"
#include "pjsim/Frame.h"
#include "pjsim/Projector.h"
#include "platform/Clock.h"

// The device access against simulated projectors on 127.0.0.1, with short
// timers: reply wait 400 ms, byte gap 150 ms, idle close 50 ms, connect
// time-out 200 ms. The timers run on a test clock: a test moves it to
// make one fall due, and nothing times out while a test waits for a socket.

namespace {

QString Loopback() { return QStringLiteral("127.0.0.1"); }

const int kReceiveMs = 400;
const int kFrameMs = 150;
const int kDisconnectMs = 50;
const int kConnectMs = 200;

// Requests and their acceptance replies, as the simulator answers them.
const QByteArray kPowerOn = Hex("020000000002");
const QByteArray kPowerOnReply = Hex("220000000022");
const QByteArray kPowerOff = Hex("020100000003");
const QByteArray kPowerOffReply = Hex("220100000023");
const QByteArray kBasicInfo = Hex("00bf00000102c2");

// Every signal of the device access that reports a projector's traffic, as
// one line each, in order.
class Recorder : public QObject
{
public:
    explicit Recorder(CDeviceAccess& access)
    {
        connect(&access, &CDeviceAccess::ConnectCheck, this,
                [this](QDateTime, QString target, QString msg, int id) {
                    Add(id, QStringLiteral("check %1 %2").arg(target, msg));
                });
        connect(&access, &CDeviceAccess::ConnectCompleted, this,
                [this](QDateTime, QString target, QString msg, int id) {
                    Add(id, QStringLiteral("connect %1 %2").arg(target, msg));
                });
        connect(&access, &CDeviceAccess::SendCompleted, this,
                [this](QDateTime, QString, QByteArray data, int id) {
                    Add(id, QStringLiteral("tx ") + QString::fromLatin1(data.toHex()));
                });
        connect(&access, &CDeviceAccess::Received, this,
                [this](QDateTime, QString, QByteArray data, int id) {
                    Add(id, QStringLiteral("rx ") + QString::fromLatin1(data.toHex()));
                });
        connect(&access, &CDeviceAccess::Error, this,
                [this](QDateTime, QString target, int code, int id) {
                    Add(id, QStringLiteral("error %1 %2").arg(target).arg(code));
                });
        connect(&access, &CDeviceAccess::DisconnectCompleted, this,
                [this](QDateTime, QString target, QString msg, int id) {
                    Add(id, QStringLiteral("disconnect %1 %2").arg(target, msg));
                });
        connect(&access, &CDeviceAccess::Canceled, this,
                [this](int id) { Add(id, QStringLiteral("canceled")); });
    }

    QStringList Of(int target) const { return m_Lines.value(target); }
    int Count(int target, const QString& line) const { return Of(target).count(line); }
    bool Has(int target, const QString& line) const { return Of(target).contains(line); }
    void Clear() { m_Lines.clear(); }

private:
    void Add(int target, const QString& line) { m_Lines[target].append(line); }
    QMap<int, QStringList> m_Lines;
};

QString Tx(const QByteArray& frame) { return QStringLiteral("tx ") + QString::fromLatin1(frame.toHex()); }
QString Rx(const QByteArray& frame) { return QStringLiteral("rx ") + QString::fromLatin1(frame.toHex()); }
QString Err(int code, const QString& target = Loopback())
{
    return QStringLiteral("error %1 %2").arg(target).arg(code);
}
QString Connected() { return QStringLiteral("connect 127.0.0.1 Connected."); }
QString Disconnected(const QString& target = Loopback())
{
    return QStringLiteral("disconnect %1 Disconnected.").arg(target);
}
QString Check() { return QStringLiteral("check 127.0.0.1 Connect Start"); }

} // namespace

class TestDeviceAccess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaults();
    void connectOnDemandAndIdleClose();
    void replySplitIntoPieces();
    void gapLongerThanByteGap();
    void replySlowerThanReplyWait();
    void timeoutStillStrikesAfterLateBytes_data();
    void timeoutStillStrikesAfterLateBytes();
    void deliversOneFrameAndDropsStaleInput();
    void unreadInputIsDroppedBeforeSend();
    void framesWaitWhileReplyIsAwaited();
    void peerClose();
    void connectionRefused();
    void emptyAddress();
    void unreachableConnectTimesOut();
    void cancelQueuedRequest();
    void cancelWithoutConnection();
    void twoProjectorsAtOnce();
    void disconnectAndAbortAll();
    void targetIdOutOfRange();

private:
    void Send(int target, const QByteArray& frame, quint16 port,
              const QString& address = Loopback());

    // The clock's time; the next due time of the engine's timers.
    qint64 Now() const { return m_Clock->clock().Msecs(); }
    qint64 NextDue() const { return m_Clock->clock().NextDue(); }

    std::unique_ptr<platform::ScopedTestClock> m_Clock;
    std::unique_ptr<CDeviceAccess> m_Access;
    std::unique_ptr<Recorder> m_Recorder;
    std::unique_ptr<pjsim::Projector> m_Projector;
};

void TestDeviceAccess::init()
{
    m_Clock = std::make_unique<platform::ScopedTestClock>();
    m_Access = std::make_unique<CDeviceAccess>();
    m_Access->SetReceiveInterval(kReceiveMs);
    m_Access->SetFrameInterval(kFrameMs);
    m_Access->SetDisconnectInterval(kDisconnectMs);
    m_Access->SetConnectTimeout(kConnectMs);
    m_Recorder = std::make_unique<Recorder>(*m_Access);
    m_Projector = std::make_unique<pjsim::Projector>();
    QVERIFY(m_Projector->Listen());
}

void TestDeviceAccess::cleanup()
{
    m_Recorder.reset();
    m_Access.reset();
    m_Projector.reset();
    m_Clock.reset();
}

void TestDeviceAccess::Send(int target, const QByteArray& frame, quint16 port,
                            const QString& address)
{
    QCOMPARE(m_Access->Send(target, frame, 0, 0, address, QString::number(port), false), 0);
}

void TestDeviceAccess::defaults()
{
    CDeviceAccess access;
    QCOMPARE(access.GetDisconnectInterval(), 500);
    QCOMPARE(access.GetReceiveInterval(), 5000);
    QCOMPARE(access.GetFrameInterval(), 600);
    QCOMPARE(access.GetConnectTimeout(), 3000);
    QCOMPARE(access.GetSocketState(1), -1);
    QVERIFY(!access.IsSocketOpen(1));
    QCOMPARE(access.GetLastResult(1), 0);
    QVERIFY(!access.IsCanceled(1));
    QCOMPARE(access.GetProxy(1), QNetworkProxy());
    QCOMPARE(access.GetFreeSlot(), 0);
}

void TestDeviceAccess::connectOnDemandAndIdleClose()
{
    const quint16 port = m_Projector->Port();
    Send(4, kPowerOn, port);
    // Requests run on a later turn of the event loop.
    QCOMPARE(m_Access->GetSocketState(4), -1);
    QTRY_VERIFY(m_Recorder->Has(4, Rx(kPowerOnReply)));
    QCOMPARE(m_Recorder->Of(4), (QStringList{Check(), Connected(), Tx(kPowerOn), Rx(kPowerOnReply)}));
    QCOMPARE(m_Projector->ReceivedFrames(), QList<QByteArray>{kPowerOn});
    QCOMPARE(m_Access->GetSocketState(4), int(QAbstractSocket::ConnectedState));
    QVERIFY(m_Access->IsSocketOpen(4));
    QCOMPARE(m_Access->GetProxy(4).type(), QNetworkProxy::NoProxy);
    QCOMPARE(m_Access->GetFreeSlot(), 0);

    // The next frame uses the open connection.
    Send(4, kPowerOff, port);
    QTRY_VERIFY(m_Recorder->Has(4, Rx(kPowerOffReply)));
    QCOMPARE(m_Projector->AcceptedCount(), 1);

    // Idle close.
    QSignalSpy stateChanged(m_Access.get(), &CDeviceAccess::StateChanged);
    m_Access->StartDisconnectTimer(4);
    m_Clock->Run(kDisconnectMs - 1);
    QCOMPARE(m_Access->GetSocketState(4), int(QAbstractSocket::ConnectedState));
    m_Clock->Run(1);
    QTRY_VERIFY(m_Recorder->Has(4, Disconnected()));
    QCOMPARE(m_Access->GetSocketState(4), -1);
    QVERIFY(!stateChanged.isEmpty());
    QTRY_COMPARE(m_Projector->OpenConnectionCount(), 0);

    // A later send starts over.
    m_Recorder->Clear();
    Send(4, kPowerOn, port);
    QTRY_VERIFY(m_Recorder->Has(4, Rx(kPowerOnReply)));
    QCOMPARE(m_Recorder->Of(4), (QStringList{Check(), Connected(), Tx(kPowerOn), Rx(kPowerOnReply)}));
    QCOMPARE(m_Projector->AcceptedCount(), 2);

    // A stopped idle timer closes nothing.
    m_Access->StartDisconnectTimer(4);
    m_Access->StopDisconnectTimer(4);
    m_Clock->Run(kDisconnectMs * 3);
    QCOMPARE(m_Access->GetSocketState(4), int(QAbstractSocket::ConnectedState));
}

void TestDeviceAccess::replySplitIntoPieces()
{
    m_Projector->PushScript(pjsim::ReplyScript::Split({1, 3, 5}, kFrameMs / 5));
    Send(1, kBasicInfo, m_Projector->Port());
    const QByteArray reply = pjsim::BuildFrame(0x20, 0xBF, Hex("02000001000000000000"));
    QTRY_VERIFY(m_Recorder->Has(1, Rx(reply)));
    m_Clock->Run(kFrameMs * 2);
    QCOMPARE(m_Recorder->Of(1), (QStringList{Check(), Connected(), Tx(kBasicInfo), Rx(reply)}));
}

// The gap time-out hands over what has come; once the rest arrives, the
// whole frame follows.
void TestDeviceAccess::gapLongerThanByteGap()
{
    m_Projector->PushScript(pjsim::ReplyScript::Raw(kPowerOnReply.left(3)));
    Send(1, kPowerOn, m_Projector->Port());
    // The first bytes are in once the byte gap is the next time-out.
    QTRY_COMPARE(NextDue(), Now() + kFrameMs);
    m_Clock->Run(kFrameMs - 1);
    QVERIFY(!m_Recorder->Has(1, Rx(kPowerOnReply.left(3))));
    m_Clock->Run(1);
    QVERIFY(m_Recorder->Has(1, Rx(kPowerOnReply.left(3))));
    m_Projector->SendRaw(kPowerOnReply.mid(3));
    QTRY_VERIFY(m_Recorder->Has(1, Rx(kPowerOnReply)));
    QCOMPARE(m_Recorder->Of(1),
             (QStringList{Check(), Connected(), Tx(kPowerOn), Rx(kPowerOnReply.left(3)),
                          Rx(kPowerOnReply)}));
}

void TestDeviceAccess::replySlowerThanReplyWait()
{
    m_Projector->PushScript(pjsim::ReplyScript::Silent());
    Send(1, kPowerOn, m_Projector->Port());
    QTRY_VERIFY(m_Recorder->Has(1, Tx(kPowerOn)));
    m_Clock->Run(kReceiveMs - 1);
    QVERIFY(!m_Recorder->Has(1, Err(-21)));
    m_Clock->Run(1);
    QVERIFY(m_Recorder->Has(1, Err(-21)));
    // The late reply is still delivered, for the reply check to judge.
    m_Projector->SendRaw(kPowerOnReply);
    QTRY_VERIFY(m_Recorder->Has(1, Rx(kPowerOnReply)));
    QCOMPARE(m_Recorder->Of(1),
             (QStringList{Check(), Connected(), Tx(kPowerOn), Err(-21), Rx(kPowerOnReply)}));
    // The connection carries on.
    Send(1, kPowerOff, m_Projector->Port());
    QTRY_VERIFY(m_Recorder->Has(1, Rx(kPowerOffReply)));
    QCOMPARE(m_Projector->AcceptedCount(), 1);
}

void TestDeviceAccess::timeoutStillStrikesAfterLateBytes_data()
{
    QTest::addColumn<bool>("splitFirstReply");
    QTest::addColumn<QByteArray>("unsolicited");
    QTest::newRow("reply finished after the gap time-out") << true << QByteArray();
    QTest::newRow("frame while idle") << false << pjsim::BuildFrame(0x22, 0x55);
}

// Bytes that come while no timer runs must not make the next reply's
// time-out count as stale: the request would wait for ever.
void TestDeviceAccess::timeoutStillStrikesAfterLateBytes()
{
    QFETCH(bool, splitFirstReply);
    QFETCH(QByteArray, unsolicited);
    const quint16 port = m_Projector->Port();
    if (splitFirstReply) {
        // The gap time-out hands over the first bytes, the rest comes
        // while no timer runs.
        m_Projector->PushScript(pjsim::ReplyScript::Raw(kPowerOnReply.left(3)));
        Send(1, kPowerOn, port);
        QTRY_COMPARE(NextDue(), Now() + kFrameMs);
        m_Clock->Run(kFrameMs);
        QVERIFY(m_Recorder->Has(1, Rx(kPowerOnReply.left(3))));
        m_Projector->SendRaw(kPowerOnReply.mid(3));
    } else {
        Send(1, kPowerOn, port);
    }
    QTRY_VERIFY(m_Recorder->Has(1, Rx(kPowerOnReply)));
    if (!unsolicited.isEmpty()) {
        m_Projector->SendRaw(unsolicited);
        QTRY_VERIFY(m_Recorder->Has(1, Rx(unsolicited)));
    }
    m_Projector->PushScript(pjsim::ReplyScript::Silent());
    Send(1, kPowerOff, port);
    QTRY_VERIFY(m_Recorder->Has(1, Tx(kPowerOff)));
    m_Clock->Run(kReceiveMs);
    QVERIFY(m_Recorder->Has(1, Err(-21)));
}

// Extra bytes after a reply are not delivered with it, and what is left of
// them is dropped before the next request goes out.
void TestDeviceAccess::deliversOneFrameAndDropsStaleInput()
{
    const quint16 port = m_Projector->Port();
    const QByteArray unsolicited = pjsim::BuildFrame(0x22, 0x77, Hex("01"));
    m_Projector->PushScript(pjsim::ReplyScript::Trailing(unsolicited + Hex("aabb")));
    Send(1, kPowerOn, port);
    QTRY_VERIFY(m_Recorder->Has(1, Rx(kPowerOnReply)));
    m_Clock->Run(kFrameMs * 2);
    QCOMPARE(m_Recorder->Of(1), (QStringList{Check(), Connected(), Tx(kPowerOn), Rx(kPowerOnReply)}));

    Send(1, kPowerOff, port);
    QTRY_VERIFY(m_Recorder->Has(1, Rx(kPowerOffReply)));
    m_Clock->Run(kFrameMs * 2);
    QCOMPARE(m_Recorder->Of(1), (QStringList{Check(), Connected(), Tx(kPowerOn), Rx(kPowerOnReply),
                                             Tx(kPowerOff), Rx(kPowerOffReply)}));

    // Bytes still unread in the socket when the next request goes out are
    // dropped as well.
    m_Projector->PushScript(pjsim::ReplyScript::Trailing(Hex("ccdd")));
    Send(1, kPowerOn, port);
    QTRY_VERIFY(m_Recorder->Count(1, Rx(kPowerOnReply)) == 2);
    Send(1, kPowerOff, port);
    QTRY_VERIFY(m_Recorder->Count(1, Rx(kPowerOffReply)) == 2);
    QVERIFY(!m_Recorder->Of(1).join(' ').contains(QStringLiteral("ccdd")));
}

// One read takes at most 8192 bytes; what a burst leaves unread in the
// socket must not be taken for the start of the next reply.
void TestDeviceAccess::unreadInputIsDroppedBeforeSend()
{
    const quint16 port = m_Projector->Port();
    Send(1, kPowerOn, port);
    QTRY_VERIFY(m_Recorder->Has(1, Rx(kPowerOnReply)));
    const QByteArray junk(9000, '\xff');
    m_Projector->SendRaw(junk);
    // Its length field says 4095 data bytes: one frame of 4101 is delivered.
    QTRY_VERIFY(m_Recorder->Has(1, Rx(junk.left(4101))));
    Send(1, kPowerOff, port);
    QTRY_VERIFY(m_Recorder->Has(1, Rx(kPowerOffReply)));
}

// A frame handed over while a reply is awaited waits; it does not go out at
// once and cut into the reply being collected. The connected state counts as
// awaiting a reply once the first frame went out with the connection.
void TestDeviceAccess::framesWaitWhileReplyIsAwaited()
{
    const quint16 port = m_Projector->Port();
    pjsim::ReplyScript slowSplit = pjsim::ReplyScript::Split({2}, kFrameMs / 5);
    slowSplit.delayMs = kFrameMs / 5;
    m_Projector->PushScript(slowSplit);
    Send(1, kPowerOn, port);
    QTRY_VERIFY(m_Recorder->Has(1, Tx(kPowerOn)));
    Send(1, kPowerOff, port);
    QTRY_VERIFY(m_Recorder->Has(1, Rx(kPowerOnReply)));
    m_Clock->Run(kFrameMs);
    QCOMPARE(m_Projector->ReceivedFrames(), QList<QByteArray>{kPowerOn});
    QCOMPARE(m_Recorder->Of(1), (QStringList{Check(), Connected(), Tx(kPowerOn), Rx(kPowerOnReply)}));

    // The waiting frame goes out with the next request, oldest first.
    Send(1, kBasicInfo, port);
    QTRY_VERIFY(m_Recorder->Has(1, Rx(kPowerOffReply)));
    QCOMPARE(m_Projector->ReceivedFrames(), (QList<QByteArray>{kPowerOn, kPowerOff}));
}

void TestDeviceAccess::peerClose()
{
    const quint16 port = m_Projector->Port();
    Send(1, kPowerOn, port);
    QTRY_VERIFY(m_Recorder->Has(1, Rx(kPowerOnReply)));
    m_Recorder->Clear();
    m_Projector->PushScript(pjsim::ReplyScript::Close());
    Send(1, kPowerOff, port);
    QTRY_VERIFY(m_Recorder->Has(1, Disconnected()));
    QCOMPARE(m_Recorder->Of(1), (QStringList{Tx(kPowerOff), Err(-1001), Disconnected()}));
    // The transport stays and connects again on the next send.
    QCOMPARE(m_Access->GetSocketState(1), int(QAbstractSocket::UnconnectedState));
    QVERIFY(!m_Access->IsSocketOpen(1));
    Send(1, kPowerOn, port);
    QTRY_VERIFY(m_Recorder->Has(1, Rx(kPowerOnReply)));
    QCOMPARE(m_Projector->AcceptedCount(), 2);
    // No time-out of the closed exchange strikes later.
    m_Clock->Run(kReceiveMs + 100);
    QVERIFY(!m_Recorder->Has(1, Err(-21)));
}

void TestDeviceAccess::connectionRefused()
{
    const quint16 port = m_Projector->Port();
    m_Projector->StopListening();
    QSignalSpy stateChanged(m_Access.get(), &CDeviceAccess::StateChanged);
    Send(2, kPowerOn, port);
    QTRY_VERIFY(m_Recorder->Has(2, Disconnected()));
    QCOMPARE(m_Recorder->Of(2), (QStringList{Check(), Err(-1000), Disconnected()}));
    QCOMPARE(m_Access->GetSocketState(2), -1);
    QVERIFY(!stateChanged.isEmpty());
    QCOMPARE(stateChanged.last().at(0).toInt(), 2);

    // Once the projector listens again, the next send gets through.
    QVERIFY(m_Projector->Listen(port));
    Send(2, kPowerOn, port);
    QTRY_VERIFY(m_Recorder->Has(2, Rx(kPowerOnReply)));
}

// An empty address ends the request with -3 instead of leaving the frame
// pending without a timer.
void TestDeviceAccess::emptyAddress()
{
    Send(3, kPowerOn, m_Projector->Port(), QString());
    QTRY_VERIFY(m_Recorder->Has(3, Disconnected(QString())));
    QCOMPARE(m_Recorder->Of(3), (QStringList{Err(-3, QString()), Disconnected(QString())}));
    QCOMPARE(m_Access->GetSocketState(3), -1);

    m_Recorder->Clear();
    Send(3, kPowerOn, m_Projector->Port());
    QTRY_VERIFY(m_Recorder->Has(3, Rx(kPowerOnReply)));
    QCOMPARE(m_Projector->ReceivedFrames(), QList<QByteArray>{kPowerOn});
}

void TestDeviceAccess::unreachableConnectTimesOut()
{
    pjsim::StalledPort stalled;
    QVERIFY(stalled.Open());
    Send(1, kPowerOn, stalled.Port());
    QTRY_VERIFY(m_Recorder->Has(1, Check()));
    m_Clock->Run(kConnectMs - 1);
    QVERIFY(!m_Recorder->Has(1, Err(-1005)));
    m_Clock->Run(1);
    QTRY_VERIFY(m_Recorder->Has(1, Disconnected()));
    QCOMPARE(m_Recorder->Of(1), (QStringList{Check(), Err(-1005), Disconnected()}));
    QCOMPARE(m_Access->GetSocketState(1), -1);
}

void TestDeviceAccess::cancelQueuedRequest()
{
    pjsim::Projector second;
    QVERIFY(second.Listen());
    m_Projector->SetScript(pjsim::ReplyScript::Silent());
    Send(1, kPowerOn, m_Projector->Port());
    QTRY_VERIFY(m_Recorder->Has(1, Tx(kPowerOn)));

    // Queued, not yet run: one for each projector.
    Send(1, kPowerOff, m_Projector->Port());
    Send(2, kPowerOn, second.Port());
    QCOMPARE(m_Access->Cancel(1), 0);
    QTRY_VERIFY(m_Recorder->Has(1, QStringLiteral("canceled")));
    QTRY_VERIFY(m_Recorder->Has(2, Rx(kPowerOnReply)));
    QTRY_VERIFY(m_Recorder->Has(1, Disconnected()));
    QCOMPARE(m_Access->GetSocketState(1), -1);
    m_Clock->Run(kReceiveMs + 100);
    QCOMPARE(m_Recorder->Of(1), (QStringList{Check(), Connected(), Tx(kPowerOn),
                                             QStringLiteral("canceled"), Disconnected()}));
    QCOMPARE(m_Projector->ReceivedFrames(), QList<QByteArray>{kPowerOn});
    QCOMPARE(second.ReceivedFrames(), QList<QByteArray>{kPowerOn});
}

void TestDeviceAccess::cancelWithoutConnection()
{
    QSignalSpy canceled(m_Access.get(), &CDeviceAccess::Canceled);
    QCOMPARE(m_Access->Cancel(7), -1);
    // A request still queued for a projector without connection is dropped
    // too: a canceled frame must not go out later.
    Send(7, kPowerOn, m_Projector->Port());
    QCOMPARE(m_Access->Cancel(7), -1);
    m_Clock->Run(kFrameMs * 2);
    QCOMPARE(canceled.size(), 0);
    QCOMPARE(m_Recorder->Of(7), QStringList());
    QCOMPARE(m_Projector->AcceptedCount(), 0);

    // Canceling a connection that is still being made.
    pjsim::StalledPort stalled;
    QVERIFY(stalled.Open());
    Send(8, kPowerOn, stalled.Port());
    QTRY_VERIFY(m_Recorder->Has(8, Check()));
    QCOMPARE(m_Access->Cancel(8), 0);
    QVERIFY(m_Access->IsCanceled(8));
    QTRY_VERIFY(m_Recorder->Has(8, Disconnected()));
    QCOMPARE(m_Recorder->Of(8), (QStringList{Check(), QStringLiteral("canceled"), Disconnected()}));
    m_Clock->Run(kConnectMs + 100);
    QCOMPARE(m_Recorder->Of(8).size(), 3);
}

void TestDeviceAccess::twoProjectorsAtOnce()
{
    pjsim::Cluster cluster;
    QVERIFY(cluster.Start(0, 2));
    cluster.At(0)->SetReplyDelay(50);
    const QByteArray other = pjsim::BuildFrame(0x00, 0xBF, Hex("02"));
    Send(10, kPowerOn, cluster.At(0)->Port());
    Send(11, other, cluster.At(1)->Port());
    QTRY_VERIFY(m_Recorder->Has(10, Rx(kPowerOnReply)));
    const QByteArray otherReply = pjsim::BuildFrame(0x20, 0xBF, Hex("02000001000000000000"));
    QTRY_VERIFY(m_Recorder->Has(11, Rx(otherReply)));
    QCOMPARE(m_Recorder->Of(11), (QStringList{Check(), Connected(), Tx(other), Rx(otherReply)}));
    QCOMPARE(cluster.At(0)->ReceivedFrames(), QList<QByteArray>{kPowerOn});
    QCOMPARE(cluster.At(1)->ReceivedFrames(), QList<QByteArray>{other});
    QCOMPARE(cluster.At(0)->AcceptedCount(), 1);
    QCOMPARE(cluster.At(1)->AcceptedCount(), 1);
    QCOMPARE(m_Access->GetFreeSlot(), 0);

    // Closing one leaves the other open.
    m_Access->StartDisconnectTimer(10);
    m_Clock->Run(kDisconnectMs);
    QTRY_VERIFY(m_Recorder->Has(10, Disconnected()));
    QCOMPARE(m_Access->GetSocketState(11), int(QAbstractSocket::ConnectedState));
    QVERIFY(!m_Recorder->Has(11, Disconnected()));
}

void TestDeviceAccess::disconnectAndAbortAll()
{
    pjsim::Projector second;
    QVERIFY(second.Listen());
    Send(1, kPowerOn, m_Projector->Port());
    Send(2, kPowerOn, second.Port());
    QTRY_VERIFY(m_Recorder->Has(1, Rx(kPowerOnReply)));
    QTRY_VERIFY(m_Recorder->Has(2, Rx(kPowerOnReply)));

    QCOMPARE(m_Access->Disconnect(1), 0);
    QTRY_VERIFY(m_Recorder->Has(1, Disconnected()));
    QCOMPARE(m_Access->GetSocketState(1), int(QAbstractSocket::UnconnectedState));
    Send(1, kPowerOff, m_Projector->Port());
    QTRY_VERIFY(m_Recorder->Has(1, Rx(kPowerOffReply)));

    m_Recorder->Clear();
    QCOMPARE(m_Access->AbortAll(), 0);
    QCOMPARE(m_Recorder->Of(1), QStringList{Disconnected()});
    QCOMPARE(m_Recorder->Of(2), QStringList{Disconnected()});
    QTRY_COMPARE(m_Projector->OpenConnectionCount(), 0);
    QTRY_COMPARE(second.OpenConnectionCount(), 0);
}

void TestDeviceAccess::targetIdOutOfRange()
{
    QCOMPARE(m_Access->Send(5000, kPowerOn, 0, 0, Loopback(),
                            QString::number(m_Projector->Port()), false),
             -1);
    QCOMPARE(m_Access->Send(-1, kPowerOn, 0, 0, Loopback(),
                            QString::number(m_Projector->Port()), false),
             -1);
    QCOMPARE(m_Access->Disconnect(5000), -1);
    Send(4999, kPowerOn, m_Projector->Port());
    QTRY_VERIFY(m_Recorder->Has(4999, Rx(kPowerOnReply)));
    QCOMPARE(m_Projector->ReceivedFrames(), QList<QByteArray>{kPowerOn});
}

QTEST_GUILESS_MAIN(TestDeviceAccess)
#include "tst_deviceaccess.moc"
