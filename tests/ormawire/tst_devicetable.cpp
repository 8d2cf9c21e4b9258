// The device table, the checksum and the deadline slots of Ormawire.
#include <QtTest>

#include "OrmawireTestSupport.h"

using namespace ormawiretest;

// The table belongs to the process, not to a test, and the position where the next free index is
// sought survives cleanup. The tests therefore compare indices relative to the first one they get,
// modulo 256. Qt Test runs the slots in declaration order, which neverRegistered depends on.
class TestDeviceTable : public QObject
{
    Q_OBJECT

private slots:
    void neverRegistered();
    void cleanup();
    void nextFreeIndexMovesPastDeleted();
    void fullTableAndWrap();
    void refusesLongNames();
    void resultsOfTheTableExports_data();
    void resultsOfTheTableExports();
    void checksum_data();
    void checksum();
    void timerSlots();
    void timingDefaults();
};

// Runs first, before this process registered anything.
void TestDeviceTable::neverRegistered()
{
    QCOMPARE(DeleteDeviceData(-1), -1);
    // One slot for each of the 256 possible indices, so a full list would fit.
    int ids[256];
    QCOMPARE(OpenDeviceIdGet(ids), -1);
    QCOMPARE(TransferData(-1, nullptr, 0), -1);
    QCOMPARE(ReceiveData(0, 0, nullptr), -1);
    QCOMPARE(EscapeCommFunc(0, 3), -1);
    QCOMPARE(ConnectPj(0, 0), -1);
    QCOMPARE(PjInfoGet(0, 0), -1);
    // Registered once and deleted: "none registered" from now on.
    const int index = AppendDeviceData(ORMAWIRE_KIND_LAN, "127.0.0.1", "7142");
    QVERIFY(index >= 0);
    QCOMPARE(DeleteDeviceData(index), 0);
    QCOMPARE(DeleteDeviceData(-1), -2);
    QCOMPARE(TransferData(-1, nullptr, 0), -2);
    QCOMPARE(ConnectPj(0, 0), -2);
}

// Index -1 stands for the whole table. The result is ignored because a test may leave nothing
// registered.
void TestDeviceTable::cleanup() { DeleteDeviceData(-1); }

void TestDeviceTable::nextFreeIndexMovesPastDeleted()
{
    const int a = AppendDeviceData(ORMAWIRE_KIND_SERIAL, "\\\\.\\COM1", "9600");
    const int b = AppendDeviceData(ORMAWIRE_KIND_SERIAL, "\\\\.\\COM2", "9600");
    const int c = AppendDeviceData(ORMAWIRE_KIND_SERIAL, "\\\\.\\COM3", "9600");
    QVERIFY(a >= 0);
    QCOMPARE(b, (a + 1) % 256);
    QCOMPARE(c, (a + 2) % 256);
    QCOMPARE(DeleteDeviceData(b), 0);
    // The index freed by b is passed over, as the search goes on after c. If a is 255, b is 0, c
    // is 1 and this one is 2.
    QCOMPARE(AppendDeviceData(ORMAWIRE_KIND_SERIAL, "\\\\.\\COM4", "9600"), (a + 3) % 256);
}

void TestDeviceTable::fullTableAndWrap()
{
    QList<int> indices;
    // Filling starts wherever the earlier tests left the search position, so the indices may come
    // out as, say, 4 to 255 and then 0 to 3. They are sorted before the ends are compared.
    for (int i = 0; i < 256; ++i) {
        const int index = AppendDeviceData(ORMAWIRE_KIND_LAN, "127.0.0.1", "7142");
        QVERIFY2(index >= 0, qPrintable(QString::number(i)));
        indices.append(index);
    }
    QCOMPARE(AppendDeviceData(ORMAWIRE_KIND_LAN, "127.0.0.1", "7142"), -1);
    // Free two entries: the next registration searches on from where the
    // last one ended and wraps to the lowest free index.
    std::sort(indices.begin(), indices.end());
    QCOMPARE(indices.first(), 0);
    QCOMPARE(indices.last(), 255);
    QCOMPARE(DeleteDeviceData(5), 0);
    QCOMPARE(DeleteDeviceData(9), 0);
    const int first = AppendDeviceData(ORMAWIRE_KIND_LAN, "127.0.0.1", "7142");
    const int second = AppendDeviceData(ORMAWIRE_KIND_LAN, "127.0.0.1", "7142");
    // Compared as a set because the order depends on that position: a search going on from index 7
    // meets 9 before it wraps to 5.
    QCOMPARE(QSet<int>({first, second}), QSet<int>({5, 9}));
    QCOMPARE(AppendDeviceData(ORMAWIRE_KIND_LAN, "127.0.0.1", "7142"), -1);
}

void TestDeviceTable::refusesLongNames()
{
    // 255 characters is the longest name accepted. One more is refused with the same code as a
    // null name.
    const QByteArray longest(255, 'a');
    const QByteArray tooLong(256, 'a');
    QVERIFY(AppendDeviceData(ORMAWIRE_KIND_LAN, longest.constData(), "1") >= 0);
    QCOMPARE(AppendDeviceData(ORMAWIRE_KIND_LAN, tooLong.constData(), "1"), -2);
    QCOMPARE(AppendDeviceData(ORMAWIRE_KIND_LAN, nullptr, "1"), -2);
}

// Each call is a verb and a target: "lan" is the device registered for the row, "free" an index
// with no device, anything else a literal index. The same mistake has a different code in each
// export: index 256 gives 5002 from open, -1 from close and -3 from escape. Delete is tried with
// -2 because -1 would clear the table.
void TestDeviceTable::resultsOfTheTableExports_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("expected");
    QTest::newRow("open index 256") << "open 256" << 5002;
    QTest::newRow("open index -1") << "open -1" << 5002;
    QTest::newRow("open unregistered") << "open free" << 5003;
    QTest::newRow("status unregistered") << "status free" << 5003;
    QTest::newRow("status index 300") << "status 300" << 5002;
    QTest::newRow("close index 256") << "close 256" << -1;
    QTest::newRow("close unregistered") << "close free" << -2;
    QTest::newRow("close closed") << "close lan" << -3;
    QTest::newRow("escape on a LAN device") << "escape lan" << -4;
    QTest::newRow("escape index 256") << "escape 256" << -3;
    QTest::newRow("delete index -2") << "delete -2" << -3;
    QTest::newRow("speed of a LAN device") << "speed lan" << -4;
    QTest::newRow("speed index 256") << "speed 256" << -3;
}

void TestDeviceTable::resultsOfTheTableExports()
{
    QFETCH(QString, call);
    QFETCH(int, expected);
    const int lan = AppendDeviceData(ORMAWIRE_KIND_LAN, "127.0.0.1", "7142");
    // Cleanup empties the table after every row, so the index after the only device is sure to be
    // unregistered; the modulo turns 256 into 0 when lan is 255.
    const int free = (lan + 1) % 256;
    const QStringList words = call.split(' ');
    const int index = words[1] == "lan" ? lan : words[1] == "free" ? free : words[1].toInt();
    // No row expects 0, so a misspelt verb, which matches no branch, fails the comparison.
    int result = 0;
    if (words[0] == "open") result = OpenDevice(index, 1);
    else if (words[0] == "status") result = OpenDeviceStsCheck(index);
    else if (words[0] == "close") result = CloseDevice(index);
    else if (words[0] == "escape") result = EscapeCommFunc(index, 3);
    else if (words[0] == "delete") result = DeleteDeviceData(index);
    else if (words[0] == "speed") result = CommSpeedGet(index);
    QCOMPARE(result, expected);
}

void TestDeviceTable::checksum_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expected");
    // 61 + 62 + 63 is 126 in hex, and only the low byte, 26, is kept.
    QTest::newRow("abc") << QByteArray("abc") << 3 << 0x26;
    QTest::newRow("search request") << QByteArray::fromHex("0001fff000") << 5 << 0xF0;
    QTest::newRow("wraps modulo 256") << QByteArray::fromHex("ff02") << 2 << 0x01;
    QTest::newRow("count 0") << QByteArray("abc") << 0 << 0;
    QTest::newRow("negative count") << QByteArray("abc") << -1 << 0;
    // 0x10003 cut to its low 16 bits is 3, so the result equals the first row's and nothing past
    // the array is read.
    QTest::newRow("count taken as 16 bits") << QByteArray("abc") << 0x10003 << 0x26;
}

void TestDeviceTable::checksum()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QFETCH(int, expected);
    QCOMPARE(CheckSumCal(Bytes(bytes), count), expected);
}

void TestDeviceTable::timerSlots()
{
    // Arms slot 7 for 60 ms, so it has run out after the 80 ms wait below. The returned tick count
    // is kept as the start for the clock comparison.
    const int set = TimerSetDll(7, 60);
    QCOMPARE(TimerCheckDll(7), 0);
    QTest::qWait(80);
    QCOMPARE(TimerCheckDll(7), -1);
    // The returned tick count moves with the clock.
    const int later = TimerSetDll(8, 60);
    // 80 ms have been waited; asking for 70 leaves room for a coarse clock.
    QVERIFY(static_cast<unsigned>(later - set) >= 70u);
    TimerSetDll(9, 0);
    QTest::qWait(3);
    QCOMPARE(TimerCheckDll(9), -1);
    // Slots are separate.
    TimerSetDll(10, 100000);
    QCOMPARE(TimerCheckDll(10), 0);
    QCOMPARE(TimerCheckDll(9), -1);
}

// The waits tests shorten start at the values the library runs with.
void TestDeviceTable::timingDefaults()
{
    const QList<QPair<int, int>> defaults = {
        {ORMAWIRE_T_IDLE, 300},         {ORMAWIRE_T_SEND_QUEUE, 10},
        {ORMAWIRE_T_LAN_RECEIVE, 10},   {ORMAWIRE_T_CANCEL_SLEEP, 200},
        {ORMAWIRE_T_CONNECT, 21000},    {ORMAWIRE_T_SEARCH_WAIT, 1000},
        {ORMAWIRE_T_USB_START_POLL, 5}, {ORMAWIRE_T_WRITE_4800, 9500},
        {ORMAWIRE_T_WRITE_9600, 5000},  {ORMAWIRE_T_WRITE_19200, 2500},
        {ORMAWIRE_T_WRITE_38400, 1500}};
    // Fails when a timing is added to the library without a row here.
    QCOMPARE(defaults.size(), int(ORMAWIRE_T_COUNT));
    // One value is changed first, so the loop also shows that the reset restores it.
    OrmawireTimingSet(ORMAWIRE_T_IDLE, 5);
    OrmawireTimingReset();
    // OrmawireTimingSet returns the value it replaces. Setting each default again reads it without
    // changing it.
    for (const auto& entry : defaults)
        QCOMPARE(OrmawireTimingSet(entry.first, entry.second), entry.second);
    QCOMPARE(OrmawireTimingSet(ORMAWIRE_T_COUNT, 1), -1);
}

QTEST_GUILESS_MAIN(TestDeviceTable)
#include "tst_devicetable.moc"
