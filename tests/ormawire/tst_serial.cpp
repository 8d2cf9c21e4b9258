// The serial transport and the frame layer over pseudo-terminals, with the
// simulated projector on the master side.
#include <QtTest>

#include "OrmawireTestSupport.h"
#include "pjsim/SerialEndpoint.h"

using namespace ormawiretest;

// The device table and the COM port map belong to the library, not to this object, so the tests
// share them and cleanup() has to empty both. A test gets its own SerialEndpoint, a device number
// from Attach(), and then works through that number alone.
class TestSerial : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void openFailures();
    void configuresLineAndWriteTimeout_data();
    void configuresLineAndWriteTimeout();
    void requestAndAnswer();
    void writeTimeOutEndsBlockedWrite();
    void twoFramesInOneRead();
    void badChecksumDroppedNextKept();
    void eleventhFrameDropped();
    void fullMachineTable();
    void transferToAllAndSendStatus();
    void rawReceive();
    void modemLines_data();
    void modemLines();

private:
    // A projector on a fresh pty and a device registered for it as COMn.
    int Attach(pjsim::SerialEndpoint& endpoint, int com, int projectorSpeed, const char* speed);
    // One "COMn=path" entry for each port attached in the running test. MapComPorts() is handed
    // the joined list each time, so a second Attach() still names the first port.
    QStringList m_Map;
};

void TestSerial::initTestCase() { UseShortWaits(); }

void TestSerial::cleanup()
{
    // Runs after a failed test too: a failing QCOMPARE returns from the test at once, so closing
    // and unregistering cannot be left to its last lines. Here -1 stands for all devices.
    DeleteDeviceData(-1);
    m_Map.clear();
    MapComPorts(QString());
}

// Returns the number from AppendDeviceData(), or -100 when the pty cannot be opened. The endpoint
// must be open before SlavePath() is put in the map. With com 3 the entry is "COM3=" plus the
// slave path, and the device is registered as \\.\COM3. The projector's speed and the device's are
// separate, so they may differ at first.
int TestSerial::Attach(pjsim::SerialEndpoint& endpoint, int com, int projectorSpeed,
                       const char* speed)
{
    if (!endpoint.Open(projectorSpeed))
        return -100;
    m_Map << QStringLiteral("COM%1=%2").arg(com).arg(endpoint.SlavePath());
    MapComPorts(m_Map.join(';'));
    // Held in a variable so that the pointer from constData() stays valid through the call below.
    const QByteArray name = QStringLiteral("\\\\.\\COM%1").arg(com).toLatin1();
    return AppendDeviceData(ORMAWIRE_KIND_SERIAL, name.constData(), speed);
}

void TestSerial::openFailures()
{
    pjsim::SerialEndpoint endpoint;
    const int first = Attach(endpoint, 3, 9600, "9600");
    QVERIFY(first >= 0);
    // A second device on the same line: the port is held.
    const int second = AppendDeviceData(ORMAWIRE_KIND_SERIAL, "\\\\.\\COM3", "9600");
    QCOMPARE(OpenDevice(first, 1), 0);
    // Opening the same device twice has a code of its own, 5004; 1002 is for a port that another
    // device holds.
    QCOMPARE(OpenDevice(first, 1), 5004);
    QCOMPARE(OpenDevice(second, 1), 1002);
    QCOMPARE(OpenDeviceStsCheck(second), 1002);
    QCOMPARE(LastErrorGet(second), 5);
    // Free again once closed.
    QCOMPARE(CloseDevice(first), 0);
    // Closing a device that is already closed gives -3, not 0.
    QCOMPARE(CloseDevice(first), -3);
    QCOMPARE(OpenDevice(second, 1), 0);

    // Added to the list instead of replacing it, so COM3 stays mapped while the second device has
    // it open.
    m_Map << QStringLiteral("COM8=/dev/pts/no-such-pty");
    MapComPorts(m_Map.join(';'));
    const int missing = AppendDeviceData(ORMAWIRE_KIND_SERIAL, "\\\\.\\COM8", "9600");
    QCOMPARE(OpenDevice(missing, 1), 1001);
    QCOMPARE(LastErrorGet(missing), 2);
    const int notAPort = AppendDeviceData(ORMAWIRE_KIND_SERIAL, "PRN", "9600");
    QCOMPARE(OpenDevice(notAPort, 1), 1001);
    int ids[256];
    // The return value is the number of open devices, and the array is filled from the front. Only
    // the second device is left: the first was closed and the last two never opened.
    QCOMPARE(OpenDeviceIdGet(ids), 1);
    QCOMPARE(ids[0], second);
}

void TestSerial::configuresLineAndWriteTimeout_data()
{
    QTest::addColumn<int>("firstSpeed");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("writeTimeout");
    QTest::newRow("4800") << 4800 << 4800 << 9500;
    QTest::newRow("9600") << 9600 << 9600 << 5000;
    QTest::newRow("19200") << 19200 << 19200 << 2500;
    QTest::newRow("38400") << 38400 << 38400 << 1500;
    // This speed brings no time-out of its own: the first open at 19200 sets 2500, and the open at
    // 57600 leaves it.
    QTest::newRow("57600 keeps the time-out the port had") << 19200 << 57600 << 2500;
}

// Opens the port twice. The first open, at firstSpeed, leaves a write time-out on the port; the
// speed is then changed while the device is closed, and the second open puts it on the line. Only
// the last row has two different speeds, so only there can a time-out left from before be seen.
void TestSerial::configuresLineAndWriteTimeout()
{
    QFETCH(int, firstSpeed);
    QFETCH(int, speed);
    QFETCH(int, writeTimeout);
    pjsim::SerialEndpoint endpoint;
    const int device = Attach(endpoint, 2, speed, QByteArray::number(firstSpeed).constData());
    QVERIFY(device >= 0);
    QCOMPARE(OpenDevice(device, 1), 0);
    QCOMPARE(CloseDevice(device), 0);
    QCOMPARE(CommSpeedSet(device, QByteArray::number(speed).constData()), 0);
    QCOMPARE(CommSpeedGet(device), speed);
    QCOMPARE(OpenDevice(device, 1), 0);
    QCOMPARE(endpoint.LineSpeed(), speed);
    QVERIFY(endpoint.LineIs8N1());
    QCOMPARE(OrmawireWriteTimeoutGet(device), writeTimeout);
}

void TestSerial::requestAndAnswer()
{
    pjsim::SerialEndpoint endpoint;
    const int device = Attach(endpoint, 1, 38400, "38400");
    QCOMPARE(OpenDevice(device, 1), 0);
    // A status request the simulator knows; it answers with class | 20h.
    const QByteArray request = Frame(0x00, 0xBF, 0x00, QByteArray(1, '\0'));
    QCOMPARE(TransferData(device, Bytes(request), request.size()), 0);
    const QByteArray answer = ReceiveFrame(device);
    QVERIFY(!answer.isEmpty());
    // The request's class 0x00 comes back as 0x20, and the second byte is the request's own 0xBF.
    QCOMPARE(static_cast<quint8>(answer.at(0)), quint8(0x20));
    QCOMPARE(static_cast<quint8>(answer.at(1)), quint8(0xBF));
    QCOMPARE(endpoint.ReceivedFrames(), QList<QByteArray>({request}));
}

// The projector reads nothing while the test sends: once the line's
// buffers are full, a write fails after the port's write time-out.
void TestSerial::writeTimeOutEndsBlockedWrite()
{
    // The port takes its time-out when it is opened, so the short value must be set before
    // OpenDevice(). It is put back straight after, and the device still reports 60.
    const int old = OrmawireTimingSet(ORMAWIRE_T_WRITE_9600, 60);
    pjsim::SerialEndpoint endpoint;
    const int device = Attach(endpoint, 1, 9600, "9600");
    QCOMPARE(OpenDevice(device, 1), 0);
    OrmawireTimingSet(ORMAWIRE_T_WRITE_9600, old);
    QCOMPARE(OrmawireWriteTimeoutGet(device), 60);
    const QByteArray frame = Frame(0x03, 0x10, 0x00, QByteArray(4095, 'w'));
    int result = 0;
    int sent = 0;
    QElapsedTimer timer;
    timer.start();
    // Ends at the first send that fails, so sent counts only frames that went out. The limit of
    // 1000 keeps a line that never fills from looping forever; result is then still 0 and the next
    // check fails.
    while (sent < 1000 && (result = TransferData(device, Bytes(frame), frame.size())) == 0)
        ++sent;
    QCOMPARE(result, -6);
    // At least one frame went out first, so the failure comes from full buffers and not from a
    // line that never worked.
    QVERIFY(sent > 0);
    QCOMPARE(TransferProcStsGet(device), 3);
    QVERIFY(timer.elapsed() < 2000);
    // Once the projector reads again, sending works.
    QTRY_VERIFY(endpoint.ReceivedFrames().size() >= sent);
    QCOMPARE(TransferData(device, Bytes(frame), frame.size()), 0);
}

void TestSerial::twoFramesInOneRead()
{
    pjsim::SerialEndpoint endpoint;
    const int device = Attach(endpoint, 1, 9600, "9600");
    QCOMPARE(OpenDevice(device, 1), 0);
    const QByteArray one = Frame(0x20, 0x10, 0x00, QByteArray("first"));
    const QByteArray two = Frame(0x20, 0x11, 0x00, QByteArray("second one"));
    endpoint.SendRaw(one + two);
    // Both frames must be waiting before the first call. If the second came later, the order of
    // return values checked below would shift.
    QVERIFY(endpoint.WaitDelivered(one.size() + two.size()));
    unsigned char buffer[8208];
    // The call that reads the line returns 0 even though it took in two complete frames. They are
    // queued, and the calls after it hand them out one at a time, oldest first.
    QCOMPARE(ReceiveData(device, 0, buffer), 0);
    // A frame sent now stays on the line: the next two calls read none.
    const QByteArray three = Frame(0x20, 0x12, 0x00);
    endpoint.SendRaw(three);
    QVERIFY(endpoint.WaitDelivered(three.size()));
    QCOMPARE(ReceiveData(device, 0, buffer), one.size());
    QCOMPARE(QByteArray(reinterpret_cast<char*>(buffer), one.size()), one);
    QCOMPARE(ReceiveData(device, 0, buffer), two.size());
    QCOMPARE(QByteArray(reinterpret_cast<char*>(buffer), two.size()), two);
    QCOMPARE(ReceiveFrame(device), three);
}

void TestSerial::badChecksumDroppedNextKept()
{
    pjsim::SerialEndpoint endpoint;
    const int device = Attach(endpoint, 1, 9600, "9600");
    QCOMPARE(OpenDevice(device, 1), 0);
    QByteArray bad = Frame(0x20, 0x10, 0x00, QByteArray("bad"));
    // The checksum is the last byte. Adding one always gives another value, since 0xFF wraps to
    // 0x00.
    bad[bad.size() - 1] = static_cast<char>(bad.back() + 1);
    const QByteArray good = Frame(0x20, 0x11, 0x00, QByteArray("good"));
    // An incomplete tail is dropped too.
    const QByteArray tail = Frame(0x20, 0x12, 0x00, QByteArray("cut")).left(6);
    endpoint.SendRaw(bad + good + tail);
    QVERIFY(endpoint.WaitDelivered(bad.size() + good.size() + tail.size()));
    QCOMPARE(ReceiveFrame(device), good);
    unsigned char buffer[8208];
    // Two calls are needed to show that nothing is left: the first may read the line and still
    // return 0, and a queued frame would come out only with the second.
    QCOMPARE(ReceiveData(device, 0, buffer), 0);
    QCOMPARE(ReceiveData(device, 0, buffer), 0);
}

void TestSerial::eleventhFrameDropped()
{
    pjsim::SerialEndpoint endpoint;
    const int device = Attach(endpoint, 1, 9600, "9600");
    QCOMPARE(OpenDevice(device, 1), 0);
    QList<QByteArray> frames;
    QByteArray all;
    for (int i = 0; i < 11; ++i) {
        // The third byte is 4 in all eleven, so they queue for one projector. Data of 0 to 10
        // bytes makes each frame different.
        frames << Frame(0x20, static_cast<quint8>(i), 0x04, QByteArray(i, 'x'));
        all += frames.last();
    }
    endpoint.SendRaw(all);
    QVERIFY(endpoint.WaitDelivered(all.size()));
    // A projector's queue holds ten frames. When it is full the newest is lost, not the oldest:
    // frames 0 to 9 come out in order and frame 10 is missing.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(ReceiveFrame(device), frames.at(i));
    unsigned char buffer[8208];
    QCOMPARE(ReceiveData(device, 0, buffer), 0);
    QCOMPARE(ReceiveData(device, 0, buffer), 0);
    // The row of projector 4 takes frames again.
    endpoint.SendRaw(frames.at(10));
    QVERIFY(endpoint.WaitDelivered(frames.at(10).size()));
    QCOMPARE(ReceiveFrame(device), frames.at(10));
}

void TestSerial::fullMachineTable()
{
    pjsim::SerialEndpoint a, b;
    const int deviceA = Attach(a, 1, 9600, "9600");
    const int deviceB = Attach(b, 2, 9600, "9600");
    QCOMPARE(OpenDevice(deviceA, 1), 0);
    QCOMPARE(OpenDevice(deviceB, 1), 0);
    QByteArray all;
    // One frame for each possible projector number, so that this one device takes all 256 rows.
    for (int id = 0; id < 256; ++id)
        all += Frame(0x20, 0x01, static_cast<quint8>(id));
    a.SendRaw(all);
    QVERIFY(a.WaitDelivered(all.size()));
    unsigned char buffer[8208];
    QCOMPARE(ReceiveData(deviceA, 0, buffer), 0);
    int ids[256];
    QCOMPARE(ConnectPjIdListGet(deviceA, ids), 256);
    // Row ids start at 1000, clear of the device numbers, so the last of 256 rows is 1255.
    QCOMPARE(ids[0], 1000);
    QCOMPARE(ids[255], 1255);
    // A row is a target of its own.
    const int row = ids[77];
    QCOMPARE(ReceiveData(row, 0, buffer), 6);
    // Taken from the frame that came out, so the test does not depend on which projector got row
    // 77.
    const quint8 projector = buffer[2];
    QCOMPARE(TransferProcStsGet(row), 0);
    // A new projector finds no row; known ones still arrive.
    b.SendRaw(Frame(0x20, 0x02, 0x09));
    a.SendRaw(Frame(0x20, 0x03, projector));
    QVERIFY(b.WaitDelivered(6));
    QVERIFY(a.WaitDelivered(6));
    // The table is shared between devices. With its rows all held by deviceA, the frame for
    // projector 9 is read and dropped, and deviceB lists no projector.
    QCOMPARE(ReceiveData(deviceB, 0, buffer), 0);
    QCOMPARE(ReceiveData(deviceB, 0, buffer), 0);
    QCOMPARE(ConnectPjIdListGet(deviceB, ids), 0);
    QCOMPARE(ReceiveFrame(row), Frame(0x20, 0x03, projector));
    // Unregistering the device frees its rows.
    QCOMPARE(DeleteDeviceData(deviceA), 0);
    QCOMPARE(TransferProcStsGet(1000), -3);
    // The first copy was dropped for good, so the frame has to be sent again.
    b.SendRaw(Frame(0x20, 0x02, 0x09));
    QVERIFY(b.WaitDelivered(6));
    QCOMPARE(ReceiveFrame(deviceB), Frame(0x20, 0x02, 0x09));
}

void TestSerial::transferToAllAndSendStatus()
{
    pjsim::SerialEndpoint a, b;
    const int open = Attach(a, 1, 9600, "9600");
    const int closed = Attach(b, 2, 9600, "9600");
    QCOMPARE(OpenDevice(open, 1), 0);
    const QByteArray request = Frame(0x00, 0xBF, 0x00, QByteArray(1, '\0'));
    // With -1 the closed device is passed over, and the call still returns 0.
    QCOMPARE(TransferData(-1, Bytes(request), request.size()), 0);
    QCOMPARE(TransferProcStsGet(open), 0);
    QCOMPARE(TransferProcStsGet(closed), 2);
    // Nothing is registered under the number after the second device, which gives status 1. The
    // modulo keeps it within 0 to 255.
    QCOMPARE(TransferProcStsGet((closed + 1) % 256), 1);
    QCOMPARE(TransferData(closed, Bytes(request), request.size()), -4);
    QCOMPARE(TransferData(300, Bytes(request), request.size()), -3);
    // A row id is refused while no received frame has made that row.
    QCOMPARE(TransferData(1000, Bytes(request), request.size()), -3);
    QTRY_COMPARE(a.ReceivedFrames(), QList<QByteArray>({request}));
    QVERIFY(b.ReceivedFrames().isEmpty());
}

void TestSerial::rawReceive()
{
    pjsim::SerialEndpoint endpoint;
    const int device = Attach(endpoint, 1, 9600, "9600");
    QCOMPARE(OpenDevice(device, 1), 0);
    unsigned char buffer[8208];
    QCOMPARE(_ReceiveData2(device, 0, buffer, 0), 0);
    endpoint.SendRaw("%1POWR=OK\r");
    QVERIFY(endpoint.WaitDelivered(10));
    // These ten bytes are not a frame: this call hands over what is on the line without the frame
    // layer's checks.
    QCOMPARE(_ReceiveData2(device, 0, buffer, 20), 10);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(buffer), 10), QByteArray("%1POWR=OK\r"));
    QCOMPARE(CloseDevice(device), 0);
    QCOMPARE(_ReceiveData2(device, 0, buffer, 20), -4);
    QCOMPARE(ReceiveData(device, 0, buffer), -4);
}

void TestSerial::modemLines_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("expected");
    QTest::newRow("set RTS") << 3 << 0;
    QTest::newRow("clear RTS") << 4 << 0;
    QTest::newRow("set DTR") << 5 << 0;
    QTest::newRow("clear DTR") << 6 << 0;
    QTest::newRow("unknown function") << 9 << -6;
}

void TestSerial::modemLines()
{
    QFETCH(int, function);
    QFETCH(int, expected);
    pjsim::SerialEndpoint endpoint;
    const int device = Attach(endpoint, 1, 9600, "9600");
    // A closed device is reported before the function number is looked at, so even the unknown 9
    // gives -4 here and -6 only once open.
    QCOMPARE(EscapeCommFunc(device, function), -4);
    QCOMPARE(OpenDevice(device, 1), 0);
    QCOMPARE(EscapeCommFunc(device, function), expected);
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSerial)
#include "tst_serial.moc"
