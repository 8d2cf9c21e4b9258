// USB connections through the hidapi stand-in of the Ormawire tests
// (tests/ormawire/FakeHid.cpp, linked into this test in hidapi's place):
// the USB list exports, an answer, resending to a silent projector.
#include <QtTest>

#include "../ormawire/FakeHid.h"
#include "OrmalinkTestSupport.h"

using namespace ormalinktest;

namespace {

// The last byte is the checksum over the five before it: 00 + C0 + 00 + 00 + 00 = C0.
const QByteArray kStatusRequest = QByteArray::fromHex("00C0000000C0");
const char kPath[] = "/fake/hid-a";

// Wraps a projector frame as the transport reads it: report id 3, the payload length in one byte,
// the payload from offset 2, then zeros up to 64 bytes. Only payloads of up to 62 bytes keep that
// size; with a longer one, replace would make the report grow.
QByteArray InputReport(const QByteArray& data)
{
    QByteArray report(64, '\0');
    report[0] = 3;
    report[1] = static_cast<char>(data.size());
    report.replace(2, data.size(), data);
    return report;
}

// The frames among the feature reports sent (one report per short frame).
int FramesSent(int before)
{
    int frames = 0;
    for (const QByteArray& report : fakehid::FeatureReports(kPath).mid(before)) {
        // Two header bytes come before the frame, so the comparison starts at offset 2. Callers
        // pass as before the number of reports already recorded, because the fake's record carries
        // over from one test to the next.
        if (report.mid(2, kStatusRequest.size()) == kStatusRequest)
            ++frames;
    }
    return frames;
}

} // namespace

// Qt Test runs these slots in the order they are declared, and listExports relies on that: it
// expects -1 from the list exports, which holds only until USBStart has been called.
class TestUsb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void listExports();
    void answer();
    void silentProjectorResends_data();
    void silentProjectorResends();

private:
    QTemporaryDir m_Folder;
};

void TestUsb::initTestCase()
{
    UseShortWaits();
    RestoreSettings();
    QVERIFY(m_Folder.isValid());
    // DvtUsb.ini is written by its bare name, so the current directory has to be the temporary
    // folder first. Its VID is decimal: 4660 is 0x1234, the vendor id of the device scripted
    // below.
    QVERIFY(QDir::setCurrent(m_Folder.path()));
    QFile ini(QStringLiteral("DvtUsb.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[HID_INFO]\r\nVID=4660\r\nREAD_WAIT=2\r\n");
    ini.close();
    fakehid::SetDevices({fakehid::Device{kPath, 0x1234, 1, 0xFF01, 1}});
}

void TestUsb::cleanup()
{
    int handle = -1;
    // Index 0 is asked for every time because each close takes its entry off the list; a close
    // that left it there would keep this loop running forever.
    while (OrmalinkConnectionGet(0, &handle, nullptr, nullptr) > 0)
        PJCommDevClose(handle);
}

void TestUsb::listExports()
{
    QCOMPARE(USBConnectPjGet(), -1);
    QCOMPARE(USBConnectPjUpdate(), -1);
    QCOMPARE(USBConnectPjChangeCheck(), -1);
    QCOMPARE(USBStart(), 1);
    QCOMPARE(USBConnectPjGet(), 1);
    QCOMPARE(USBConnectPjChangeCheck(), 0);
    QCOMPARE(USBConnectPjUpdate(), 0);
    // Only one device is scripted, so the second USB name has nothing to open.
    QCOMPARE(PJCommDevOpen(ORMALINK_KIND_USB, "USB2", "", 1), -14);
}

void TestUsb::answer()
{
    const int handle = PJCommDevOpen(ORMALINK_KIND_USB, "USB1", "", 1);
    QVERIFY(handle >= 0);
    const QByteArray reply = WithChecksum("20 C0 00 00 01 09");
    // The fake does not react to requests, so the reply must already be queued when the command
    // starts reading.
    fakehid::PushInput(kPath, InputReport(reply));
    unsigned char buffer[ORMALINK_ANSWER_SIZE];
    int length = 0;
    QCOMPARE(PJAnyCommand(handle, Bytes(kStatusRequest), kStatusRequest.size(), buffer, &length),
             0);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(buffer), length), reply);
}

void TestUsb::silentProjectorResends_data()
{
    QTest::addColumn<int>("resends");
    QTest::newRow("0") << 0;
    QTest::newRow("2") << 2;
}

void TestUsb::silentProjectorResends()
{
    QFETCH(int, resends);
    QCOMPARE(PJCommDevSetAckTimeoutAndReSendCount(ORMALINK_KIND_USB, 0, resends), 0);
    const int handle = PJCommDevOpen(ORMALINK_KIND_USB, "USB1", "", 1);
    QVERIFY(handle >= 0);
    const int before = fakehid::FeatureReports(kPath).size();
    unsigned char buffer[ORMALINK_ANSWER_SIZE];
    QCOMPARE(PJAnyCommand(handle, Bytes(kStatusRequest), kStatusRequest.size(), buffer, nullptr),
             -3);
    // The first send counts too: with resends at 2, three frames are expected.
    QCOMPARE(FramesSent(before), resends + 1);
}

QTEST_GUILESS_MAIN(TestUsb)
#include "tst_usb.moc"
