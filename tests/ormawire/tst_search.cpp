// The projector search over pseudo-terminals: the broadcast, the
// handshake, the speed retries and the exports that list the result.
#include <QtTest>

#include "OrmawireTestSupport.h"
#include "pjsim/SerialEndpoint.h"

using namespace ormawiretest;

namespace {

// Long enough for a reply on a busy machine; every speed that hears
// nothing costs two of them.
const int kWait = 250;

void CancelFromIdle(void*)
{
    QCoreApplication::processEvents();
    ExcuteCancel();
}

} // namespace

class TestSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void findsProjectorAtAnotherSpeed();
    void unacknowledgedProjectorStaysHeard();
    void twoDevices();
    void cancel();
    void resultsWithoutDevices();

private:
    int Attach(pjsim::SerialEndpoint& endpoint, int com, int projectorSpeed, const char* speed);
    QStringList m_Map;
};

void TestSearch::initTestCase() { UseShortWaits(); }

void TestSearch::cleanup()
{
    IdleCallbackSet(&PumpEvents, nullptr);
    DeleteDeviceData(-1);
    m_Map.clear();
    MapComPorts(QString());
}

int TestSearch::Attach(pjsim::SerialEndpoint& endpoint, int com, int projectorSpeed,
                       const char* speed)
{
    if (!endpoint.Open(projectorSpeed))
        return -100;
    m_Map << QStringLiteral("COM%1=%2").arg(com).arg(endpoint.SlavePath());
    MapComPorts(m_Map.join(';'));
    const QByteArray name = QStringLiteral("\\\\.\\COM%1").arg(com).toLatin1();
    return AppendDeviceData(ORMAWIRE_KIND_SERIAL, name.constData(), speed);
}

void TestSearch::findsProjectorAtAnotherSpeed()
{
    pjsim::SerialEndpoint endpoint;
    endpoint.SetProjectorId(0x21);
    endpoint.SetModelNibble(0x7);
    const QByteArray data = QByteArray::fromHex("a1000000000000000000b5c6d7e8f9ff");
    endpoint.SetMachineData(data);
    const int device = Attach(endpoint, 1, 9600, "38400");
    QCOMPARE(OpenDevice(device, 1), 0);

    QCOMPARE(ConnectPj(kWait, kWait), 1);
    // Heard as noise at 38400 and 19200; found at 9600, where the port stays.
    QCOMPARE(endpoint.GarbledSpeeds(), QList<int>({38400, 19200}));
    QCOMPARE(endpoint.LineSpeed(), 9600);
    QCOMPARE(CommSpeedGet(device), 9600);
    const QList<QByteArray> frames = endpoint.ReceivedFrames();
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames.at(0), QByteArray::fromHex("0001fff000f0"));
    QCOMPARE(frames.at(1), Frame(0x40, 0x02, 0x21, data, 0x7));

    const int row = PjInfoGet(0, 0);
    QVERIFY(row >= 1000 && row <= 1255);
    QCOMPARE(PjInfoGet(row, 0), row);
    QCOMPARE(PjInfoGet(0, 1), 0x21);
    QCOMPARE(PjInfoGet(0, 2), device);
    QCOMPARE(PjInfoGet(0, 3), 3);
    // d[11] C6, d[0] A1, d[13] & 0F 8, model 7, d[10] & 0F 5.
    QCOMPARE(PjInfoGet(0, 4), 0x0578A1C6);
    QCOMPARE(PjInfoGet(0, 5), -3);
    QCOMPARE(PjInfoGet(1, 0), -3);
    unsigned char machine[16] = {};
    QCOMPARE(MachineTableGet(row, machine), 0);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(machine), 16), data);
    QCOMPARE(DeviceIdGet(row), device);
    int ids[256];
    QCOMPARE(ConnectPjIdListGet(device, ids), 1);
    QCOMPARE(ids[0], row);

    // Reopened later, the port starts at the speed the search found.
    QCOMPARE(CloseDevice(device), 0);
    QCOMPARE(OpenDevice(device, 1), 0);
    QCOMPARE(endpoint.LineSpeed(), 9600);
    // A closed port that heard projectors keeps a new speed for its next open.
    QCOMPARE(CloseDevice(device), 0);
    QCOMPARE(CommSpeedSet(device, "19200"), 0);
    QCOMPARE(CommSpeedGet(device), 19200);
    QCOMPARE(OpenDevice(device, 1), 0);
    QCOMPARE(endpoint.LineSpeed(), 19200);
    // An open one is reconfigured at once.
    QCOMPARE(CommSpeedSet(device, "4800"), 0);
    QCOMPARE(endpoint.LineSpeed(), 4800);
    QCOMPARE(CommSpeedSet(device, "12345"), -5);
}

void TestSearch::unacknowledgedProjectorStaysHeard()
{
    pjsim::SerialEndpoint endpoint;
    endpoint.SetAcknowledgesHandshake(false);
    const int device = Attach(endpoint, 1, 9600, "9600");
    QCOMPARE(OpenDevice(device, 1), 0);
    QCOMPARE(ConnectPj(kWait, kWait), 0);
    int ids[256];
    QCOMPARE(ConnectPjIdListGet(device, ids), 1);
    QCOMPARE(PjInfoGet(0, 0), -3);
    QCOMPARE(PjInfoGet(ids[0], 0), -3);
    unsigned char machine[16];
    QCOMPARE(MachineTableGet(ids[0], machine), -3);
    QCOMPARE(DeviceIdGet(ids[0]), -3);
    // No other speed found one: the port is back at its own.
    QCOMPARE(endpoint.LineSpeed(), 9600);
    QCOMPARE(CommSpeedGet(device), 9600);
}

void TestSearch::twoDevices()
{
    pjsim::SerialEndpoint a, b, off;
    a.SetProjectorId(1);
    b.SetProjectorId(2);
    off.SetAnswersSearch(false);
    const int deviceA = Attach(a, 1, 38400, "38400");
    const int deviceOff = Attach(off, 2, 38400, "38400");
    const int deviceB = Attach(b, 3, 19200, "19200");
    QCOMPARE(OpenDevice(deviceA, 1), 0);
    QCOMPARE(OpenDevice(deviceOff, 1), 0);
    QCOMPARE(OpenDevice(deviceB, 1), 0);
    QCOMPARE(ConnectPj(kWait, kWait), 2);
    QCOMPARE(PjInfoGet(0, 1), 1);
    QCOMPARE(PjInfoGet(1, 1), 2);
    QCOMPARE(PjInfoGet(1, 2), deviceB);
    QCOMPARE(off.LineSpeed(), 38400);
    // A second search replaces the rows.
    QCOMPARE(ConnectPj(kWait, kWait), 2);
    int ids[256];
    QCOMPARE(ConnectPjIdListGet(deviceA, ids), 1);
}

void TestSearch::cancel()
{
    pjsim::SerialEndpoint endpoint;
    const int device = Attach(endpoint, 1, 9600, "9600");
    QCOMPARE(OpenDevice(device, 1), 0);
    IdleCallbackSet(&CancelFromIdle, nullptr);
    QCOMPARE(ConnectPj(kWait, kWait), -3);
    IdleCallbackSet(&PumpEvents, nullptr);
    Settle();
    QCOMPARE(ConnectPj(kWait, kWait), 1);
}

void TestSearch::resultsWithoutDevices()
{
    const int closed = AppendDeviceData(ORMAWIRE_KIND_SERIAL, "\\\\.\\COM1", "9600");
    QVERIFY(closed >= 0);
    QCOMPARE(ConnectPj(10, 10), -2);
    int ids[256];
    QCOMPARE(ConnectPjIdListGet(closed, ids), 0);
    QCOMPARE(ConnectPjIdListGet((closed + 1) % 256, ids), -4);
    QCOMPARE(ConnectPjIdListGet(256, ids), -3);
    QCOMPARE(MachineTableGet(999, nullptr), -3);
    QCOMPARE(DeviceIdGet(1256), -3);
}

QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
