// The LAN transport against the simulated projector on 127.0.0.1.
#include <QtTest>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include "OrmawireTestSupport.h"
#include "pjsim/Cluster.h"
#include "pjsim/Projector.h"

using namespace ormawiretest;

// The simulated projector runs on the test's own event loop. Blocking library calls get an answer
// only because the idle callback installed in initTestCase keeps that loop turning, so it must be
// set before any test opens a device.
class TestLan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void connectSendReceive();
    void hostNameLookedUp();
    void backgroundConnect();
    void secondOpenWhileConnecting();
    void refusedConnection();
    void closedPeerSeenAtNextSend();
    void framesOfAClosedConnectionAreDropped();
    void unknownHostInOwnNetworkNamespace();

private:
    // Only adds a table entry and returns its index; nothing connects until OpenDevice. The port
    // travels as decimal text in the argument that holds the speed for serial devices.
    static int Register(quint16 port, const char* host = "127.0.0.1")
    {
        return AppendDeviceData(ORMAWIRE_KIND_LAN, host, QByteArray::number(port).constData());
    }
};

void TestLan::initTestCase() { UseShortWaits(); }

void TestLan::cleanup()
{
    // A connect still running ends before the table is cleared.
    ExcuteCancel();
    // The probe is never opened itself. It gives the status call a registered index to ask about,
    // whatever the test left in the table, and 2009 is the code for a connect in progress.
    const int probe = Register(1);
    QTRY_VERIFY(OpenDeviceStsCheck(probe) != 2009);
    DeleteDeviceData(-1);
}

void TestLan::connectSendReceive()
{
    pjsim::Projector projector;
    QVERIFY(projector.Listen());
    const int device = Register(projector.Port());
    QCOMPARE(OpenDevice(device, 1), 0);
    // Opening an open device is refused with 5004 and leaves the connection usable, as the
    // exchange below shows.
    QCOMPARE(OpenDevice(device, 1), 5004);
    QCOMPARE(EscapeCommFunc(device, 3), -5);
    QCOMPARE(CommSpeedGet(device), -4);
    // On the wire this is 00 BF 00 00 01 00 C0: one data byte of zero, and the checksum BF + 01 =
    // C0.
    const QByteArray request = Frame(0x00, 0xBF, 0x00, QByteArray(1, '\0'));
    QCOMPARE(TransferData(device, Bytes(request), request.size()), 0);
    const QByteArray answer = ReceiveFrame(device);
    QVERIFY(!answer.isEmpty());
    QCOMPARE(static_cast<quint8>(answer.at(0)), quint8(0x20));
    QCOMPARE(projector.ReceivedFrames(), QList<QByteArray>({request}));
    // Nothing more arrives: the idle gap ends the collection.
    unsigned char buffer[8208];
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(ReceiveData(device, 0, buffer), 0);
    // 40 is the ORMAWIRE_T_IDLE value set by UseShortWaits; the two have to change together.
    QVERIFY(timer.elapsed() >= 40);
    QCOMPARE(CloseDevice(device), 0);
    QCOMPARE(CloseDevice(device), -3);
}

void TestLan::hostNameLookedUp()
{
    pjsim::Projector projector;
    QVERIFY(projector.Listen());
    const int first = Register(projector.Port(), "localhost");
    const int second = Register(projector.Port());
    QCOMPARE(OpenDevice(first, 1), 0);
    QCOMPARE(OpenDevice(second, 1), 0);
    // A connect can succeed before the simulator has accepted it, so the count is polled while the
    // event loop runs.
    QTRY_COMPARE(projector.OpenConnectionCount(), 2);
    // Closing one leaves the other working.
    QCOMPARE(CloseDevice(first), 0);
    const QByteArray request = Frame(0x00, 0xBF, 0x00, QByteArray(1, '\0'));
    QCOMPARE(TransferData(second, Bytes(request), request.size()), 0);
    QVERIFY(!ReceiveFrame(second).isEmpty());
    QCOMPARE(CloseDevice(second), 0);
}

void TestLan::backgroundConnect()
{
    pjsim::Projector projector;
    QVERIFY(projector.Listen());
    const int device = Register(projector.Port());
    // With 0 as second argument the call returns while the connect is still running, and the
    // status has to be polled; the other tests pass 1 and get the final result.
    QCOMPARE(OpenDevice(device, 0), 2009);
    QTRY_COMPARE(OpenDeviceStsCheck(device), 0);
    int ids[256];
    QCOMPARE(OpenDeviceIdGet(ids), 1);
    QCOMPARE(ids[0], device);
    QCOMPARE(CloseDevice(device), 0);
}

void TestLan::secondOpenWhileConnecting()
{
    pjsim::StalledPort stalled;
    QVERIFY(stalled.Open());
    pjsim::Projector projector;
    QVERIFY(projector.Listen());
    const int slow = Register(stalled.Port());
    const int other = Register(projector.Port());
    QCOMPARE(OpenDevice(slow, 0), 2009);
    QCOMPARE(OpenDeviceStsCheck(slow), 2009);
    // Only one connect may run at a time: this projector is listening, yet its open is turned away
    // until the stalled one has ended.
    QCOMPARE(OpenDevice(other, 1), 2011);
    QCOMPARE(LastErrorGet(other), 0x20000000);
    // The cancel leaves the device closed.
    ExcuteCancel();
    QTRY_VERIFY(OpenDeviceStsCheck(slow) != 2009);
    const int status = OpenDeviceStsCheck(slow);
    // Either code is accepted for the cancelled connect. What matters is that the device ends up
    // closed, which the -3 from CloseDevice confirms, and that the other device can then be
    // opened.
    QVERIFY2(status == 2010 || status == 2005, qPrintable(QString::number(status)));
    QCOMPARE(CloseDevice(slow), -3);
    QCOMPARE(OpenDevice(other, 1), 0);
}

void TestLan::refusedConnection()
{
    quint16 port = 0;
    {
        // The server is used only to get a port number that was free. Leaving the scope closes it,
        // so nothing listens there when the device connects.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        port = server.serverPort();
    }
    const int device = Register(port);
    QCOMPARE(OpenDevice(device, 1), 2005);
    QCOMPARE(LastErrorGet(device), 10061);
    // The failure stays readable as the device's status after OpenDevice has returned.
    QCOMPARE(OpenDeviceStsCheck(device), 2005);
    QCOMPARE(CloseDevice(device), -3);
}

void TestLan::closedPeerSeenAtNextSend()
{
    pjsim::Projector projector;
    QVERIFY(projector.Listen());
    const int device = Register(projector.Port());
    QCOMPARE(OpenDevice(device, 1), 0);
    QTRY_COMPARE(projector.OpenConnectionCount(), 1);
    projector.CloseConnections();
    QTRY_COMPARE(projector.OpenConnectionCount(), 0);
    // The simulator has closed its end by now; this gives the close time to reach the library's
    // socket, so that the send below meets it.
    Settle();
    const QByteArray request = Frame(0x00, 0xBF, 0x00, QByteArray(1, '\0'));
    QCOMPARE(TransferData(device, Bytes(request), request.size()), -6);
    QCOMPARE(TransferProcStsGet(device), 3);
    QCOMPARE(LastErrorGet(device), 10054);
    // Losing the peer does not close the device: this close still returns 0, where a device that
    // never connected gives -3.
    QCOMPARE(CloseDevice(device), 0);
}

// A frame cut into the queue but not yet taken belongs to its connection: a
// close and reopen (the transaction's recovery after a time-out) must not
// hand it to the next request as that request's answer.
void TestLan::framesOfAClosedConnectionAreDropped()
{
    pjsim::Projector projector;
    QVERIFY(projector.Listen());
    const int device = Register(projector.Port());
    QCOMPARE(OpenDevice(device, 1), 0);
    const QByteArray request = Frame(0x00, 0xBF, 0x00, QByteArray(1, '\x02'));
    QCOMPARE(TransferData(device, Bytes(request), request.size()), 0);
    // The answer has to be waiting in the socket before the single poll below, so the test first
    // sees the request arrive and then lets the reply cross.
    QTRY_COMPARE(projector.ReceivedFrames().size(), 1);
    Settle(50);
    // This poll cuts the answer into the queue and returns nothing yet.
    unsigned char buffer[8208];
    QCOMPARE(ReceiveData(device, 0, buffer), 0);
    QCOMPARE(CloseDevice(device), 0);
    QCOMPARE(OpenDevice(device, 1), 0);
    // Two polls are needed, since one may only cut a frame into the queue and the next hand it
    // out. A leftover frame would show up in one of them.
    QCOMPARE(ReceiveData(device, 0, buffer), 0);
    QCOMPARE(ReceiveData(device, 0, buffer), 0);
    // The new connection's own answer still comes through.
    QCOMPARE(TransferData(device, Bytes(request), request.size()), 0);
    const QByteArray answer = ReceiveFrame(device);
    QCOMPARE(answer.left(2), QByteArray::fromHex("20bf"));
    QCOMPARE(CloseDevice(device), 0);
}

// The look-up runs in a child in a network namespace of its own, where no
// name server is reachable, so no query leaves the machine.
void TestLan::unknownHostInOwnNetworkNamespace()
{
    // The child is a copy of the whole test process. It reports through exit codes and leaves by
    // _exit, because a QVERIFY would return into a second test run and a normal exit would run the
    // parent's exit handlers again.
    const pid_t child = fork();
    if (child == 0) {
        // A new network namespace needs privileges; where the system refuses it, the child ends
        // with 10 and the test fails.
        if (unshare(CLONE_NEWNET) != 0)
            _exit(10);
        const int device = AppendDeviceData(ORMAWIRE_KIND_LAN, "no-such-projector.invalid", "7142");
        const int result = OpenDevice(device, 1);
        if (result != 2004)
            _exit(11);
        // 11 means the open gave another result than 2004, 12 that only the stored error differed,
        // and 0 that both matched.
        _exit(LastErrorGet(device) == 11001 ? 0 : 12);
    }
    QVERIFY(child > 0);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code, so this is checked before the code is read.
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

QTEST_GUILESS_MAIN(TestLan)
#include "tst_lan.moc"
