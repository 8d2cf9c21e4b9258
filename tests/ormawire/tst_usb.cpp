// The USB HID transport, with the hidapi calls answered by a scripted
// stand-in (FakeHid.cpp) linked into this test.
#include <QtTest>

#include "FakeHid.h"
#include "OrmawireTestSupport.h"

using namespace ormawiretest;

namespace {

// Must equal the VID written to the ini file, which is decimal there: 0x1234 is 4660.
const unsigned short kVid = 0x1234;

// A device that the library counts as a projector, given a product id such as the default. The
// other entries in initTestCase() each differ from it in one respect.
fakehid::Device Projector(const QString& path, unsigned short productId = 0x0001)
{
    return fakehid::Device{path, kVid, productId, 0xFF01, 0x0001};
}

// Byte 0 is the report id, byte 1 the length, and the data starts at byte 2. The length is passed
// separately so that a test can make it disagree with the data. Data is cut to size - 2 bytes and
// padded with zeros: size 8 leaves room for 6.
QByteArray InputReport(quint8 reportId, int lengthByte, const QByteArray& data, int size = 64)
{
    QByteArray report(size, '\0');
    report[0] = static_cast<char>(reportId);
    report[1] = static_cast<char>(lengthByte);
    report.replace(2, qMin(data.size(), size - 2), data.left(size - 2));
    return report.left(size);
}

} // namespace

// The order of the slots matters, as Qt Test runs them as declared. listNeverBuilt() has to be
// first, while no projector list exists, and its _USBStart() builds the list that the later tests
// open from. The tests that change the list come last.
class TestUsb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void listNeverBuilt();
    void numbersProjectorsInOrder();
    void writesFeatureReports();
    void refusedFeatureReportFailsSend();
    void inputReports_data();
    void inputReports();
    void unplugClosesOnUpdate();
    void usbNumberFromName();

private:
    QTemporaryDir m_Folder;
    QString m_OldFolder;
};

void TestUsb::initTestCase()
{
    UseShortWaits();
    QVERIFY(m_Folder.isValid());
    m_OldFolder = QDir::currentPath();
    // The ini file is opened by its bare name, so the current directory must be changed before it
    // is written.
    QVERIFY(QDir::setCurrent(m_Folder.path()));
    QFile ini(QStringLiteral("DvtUsb.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[HID_INFO]\r\nVID=4660\r\nREAD_WAIT=2\r\n");
    ini.close();
    // Only hid-a and hid-b count as projectors. The others are skipped for their vendor, for
    // product id 0x1001 and for the last two values, so USB1 is hid-a and USB2 is hid-b.
    fakehid::SetDevices({Projector("/fake/hid-a"),
                         fakehid::Device{"/fake/other-maker", 0x4321, 1, 0xFF01, 1},
                         Projector("/fake/hid-high-product", 0x1001),
                         fakehid::Device{"/fake/keyboard", kVid, 2, 0x0001, 6},
                         Projector("/fake/hid-b")});
}

void TestUsb::cleanup()
{
    DeleteDeviceData(-1);
    // Reset here and not in the test that sets it, since a failed check would leave that test
    // early and make later sends fail.
    fakehid::SetRefuseFeatureReports(false);
}

void TestUsb::listNeverBuilt()
{
    QCOMPARE(_USBConnectPjGet(), -1);
    QCOMPARE(_USBConnectPjUpdate(), -1);
    QCOMPARE(_USBConnectPjChangeCheck(), -1);
    QCOMPARE(_USBStart(), 2);
    QCOMPARE(_USBConnectPjGet(), 2);
    QCOMPARE(_USBConnectPjChangeCheck(), 0);
    // Enumeration closes every device it opened.
    QVERIFY(fakehid::OpenPaths().isEmpty());
}

void TestUsb::numbersProjectorsInOrder()
{
    const int one = AppendDeviceData(ORMAWIRE_KIND_USB, "USB1", "");
    const int two = AppendDeviceData(ORMAWIRE_KIND_USB, "USB2", "");
    const int three = AppendDeviceData(ORMAWIRE_KIND_USB, "USB3", "");
    // Two devices may be registered for the same USB number; only opening both at once is refused,
    // with 3003.
    const int again = AppendDeviceData(ORMAWIRE_KIND_USB, "USB1", "");
    QCOMPARE(OpenDevice(one, 1), 0);
    QCOMPARE(fakehid::OpenPaths(), QStringList({"/fake/hid-a"}));
    QCOMPARE(OpenDevice(two, 1), 0);
    QCOMPARE(fakehid::OpenPaths(), QStringList({"/fake/hid-a", "/fake/hid-b"}));
    // The number 3 is past the end of a list of two.
    QCOMPARE(OpenDevice(three, 1), 3002);
    QCOMPARE(OpenDevice(again, 1), 3003);
    QCOMPARE(OpenDeviceStsCheck(again), 3003);
    // Modem lines exist only on serial devices, so an open USB device answers -5.
    QCOMPARE(EscapeCommFunc(one, 3), -5);
    QCOMPARE(CloseDevice(one), 0);
    QCOMPARE(OpenDevice(again, 1), 0);
    QCOMPARE(CloseDevice(again), 0);
    QCOMPARE(CloseDevice(two), 0);
    QVERIFY(fakehid::OpenPaths().isEmpty());
    // Closing must also end the read that was waiting for input, not just give up the handle.
    QCOMPARE(fakehid::ReadsInProgress(), 0);
}

void TestUsb::writesFeatureReports()
{
    const int device = AppendDeviceData(ORMAWIRE_KIND_USB, "USB2", "");
    QCOMPARE(OpenDevice(device, 1), 0);
    // A 64-byte report has 62 bytes left after its id and length, so 70 bytes need two reports: 62
    // and 8. The values 1 to 70 contain no zero and cannot be mistaken for the padding.
    QByteArray data(70, '\0');
    for (int i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i + 1);
    const int before = fakehid::FeatureReports("/fake/hid-b").size();
    QCOMPARE(TransferData(device, Bytes(data), data.size()), 0);
    const QList<QByteArray> reports = fakehid::FeatureReports("/fake/hid-b").mid(before);
    QCOMPARE(reports.size(), 2);
    QCOMPARE(reports.at(0).size(), 64);
    QCOMPARE(reports.at(1).size(), 64);
    QCOMPARE(int(quint8(reports.at(0).at(0))), 3);
    QCOMPARE(int(quint8(reports.at(0).at(1))), 62);
    QCOMPARE(int(quint8(reports.at(1).at(1))), 8);
    QCOMPARE(reports.at(0).mid(2), data.left(62));
    QCOMPARE(reports.at(1).mid(2, 8), data.mid(62));
    // After 2 leading bytes and 8 of data, the remaining 54 are zeros.
    QCOMPARE(reports.at(1).mid(10), QByteArray(54, '\0'));
}

void TestUsb::refusedFeatureReportFailsSend()
{
    const int device = AppendDeviceData(ORMAWIRE_KIND_USB, "USB1", "");
    QCOMPARE(OpenDevice(device, 1), 0);
    fakehid::SetRefuseFeatureReports(true);
    const QByteArray frame = Frame(0x00, 0xBF, 0x00, QByteArray(1, '\0'));
    QCOMPARE(TransferData(device, Bytes(frame), frame.size()), -6);
    QCOMPARE(TransferProcStsGet(device), 3);
    // A failed send does not close the device.
    QCOMPARE(OpenDeviceStsCheck(device), 0);
}

void TestUsb::inputReports_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<int>("expected");
    const QByteArray data(64, 'd');
    QTest::newRow("five bytes") << InputReport(3, 5, data) << 5;
    QTest::newRow("largest: report length - 2") << InputReport(3, 62, data) << 62;
    // The data would end at byte 2 + 63 = 65 of a 64-byte report. Such a report is dropped whole,
    // not shortened.
    QTest::newRow("report length - 1 runs past the report") << InputReport(3, 63, data) << 0;
    QTest::newRow("length byte equal to the report length") << InputReport(3, 64, data) << 0;
    // The limit is what arrived, not the full report length: 8 bytes received can carry 6, so 10
    // is too many.
    QTest::newRow("longer than the bytes received") << InputReport(3, 10, data, 8) << 0;
    QTest::newRow("exactly the bytes received") << InputReport(3, 6, data, 8) << 6;
    QTest::newRow("no data") << InputReport(3, 0, data) << 0;
    QTest::newRow("another report id") << InputReport(4, 5, data) << 0;
}

void TestUsb::inputReports()
{
    QFETCH(QByteArray, report);
    QFETCH(int, expected);
    const int device = AppendDeviceData(ORMAWIRE_KIND_USB, "USB1", "");
    QCOMPARE(OpenDevice(device, 1), 0);
    // A good report after it shows the reader went past.
    fakehid::PushInput("/fake/hid-a", report);
    fakehid::PushInput("/fake/hid-a", InputReport(3, 3, "end"));
    unsigned char buffer[8208];
    QByteArray got;
    QElapsedTimer timer;
    timer.start();
    // Reports reach the device in the background and may take several calls. The filler 'd' cannot
    // form "end", so the loop stops only at the second report, or after two seconds.
    while (!got.endsWith("end") && timer.elapsed() < 2000) {
        const int n = _ReceiveData2(device, 0, buffer, 20);
        QVERIFY(n >= 0);
        got.append(reinterpret_cast<char*>(buffer), n);
    }
    QVERIFY(got.endsWith("end"));
    QCOMPARE(got.size() - 3, expected);
    QCOMPARE(got.left(expected), report.mid(2, expected));
}

void TestUsb::unplugClosesOnUpdate()
{
    const int device = AppendDeviceData(ORMAWIRE_KIND_USB, "USB1", "");
    QCOMPARE(OpenDevice(device, 1), 0);
    const QList<fakehid::Device> before = {Projector("/fake/hid-a"), Projector("/fake/hid-b")};
    // One projector goes and another comes, so the number stays 2 and the change shows only in
    // which devices are there.
    fakehid::SetDevices({Projector("/fake/hid-b"), Projector("/fake/hid-c")});
    QCOMPARE(_USBConnectPjChangeCheck(), 1);
    // Checking changes nothing.
    QCOMPARE(OpenDeviceStsCheck(device), 0);
    QCOMPARE(_USBConnectPjGet(), 2);
    QCOMPARE(_USBConnectPjUpdate(), 1);
    // The update has already closed the device, so closing it again gives -3.
    QCOMPARE(CloseDevice(device), -3);
    QVERIFY(fakehid::OpenPaths().isEmpty());
    QCOMPARE(fakehid::ReadsInProgress(), 0);
    QCOMPARE(_USBConnectPjUpdate(), 0);
    // USB number 1 now names the projector found first.
    QCOMPARE(OpenDevice(device, 1), 0);
    QCOMPARE(fakehid::OpenPaths(), QStringList({"/fake/hid-b"}));
    QCOMPARE(CloseDevice(device), 0);
    fakehid::SetDevices(before);
    QCOMPARE(_USBConnectPjUpdate(), 1);
}

void TestUsb::usbNumberFromName()
{
    QList<fakehid::Device> twelve;
    for (int i = 1; i <= 12; ++i)
        twelve << Projector(QStringLiteral("/fake/hid-%1").arg(i));
    fakehid::SetDevices(twelve);
    QCOMPARE(_USBConnectPjUpdate(), 1);
    // Two digits: if only the first were read, this would open hid-1.
    const int device = AppendDeviceData(ORMAWIRE_KIND_USB, "USB12", "");
    QCOMPARE(OpenDevice(device, 1), 0);
    QCOMPARE(fakehid::OpenPaths(), QStringList({"/fake/hid-12"}));
    const int thirteen = AppendDeviceData(ORMAWIRE_KIND_USB, "USB13", "");
    QCOMPARE(OpenDevice(thirteen, 1), 3002);
    fakehid::SetDevices({});
    QCOMPARE(_USBConnectPjUpdate(), 1);
    // An empty list has its own code, 3001, where a number beyond a filled list gave 3002.
    QCOMPARE(OpenDevice(thirteen, 1), 3001);
}

QTEST_GUILESS_MAIN(TestUsb)
#include "tst_usb.moc"
