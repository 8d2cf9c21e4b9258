// Serial connections over pseudo-terminals with the simulated projector on
// the master side: opening by COM name, answers, resending on time-outs,
// the control lines.
#include <QtTest>

#include "OrmalinkTestSupport.h"
#include "pjsim/SerialEndpoint.h"

using namespace ormalinktest;

namespace {

// Used both as the frame to send and as the frame that must have arrived, so a changed byte on the
// way fails the comparison.
const QByteArray kStatusRequest = QByteArray::fromHex("00C0000000C0");

// Replaces the whole map, so only one port is mapped at a time: MapCom(5, "/dev/pts/3") gives
// "COM5=/dev/pts/3". The variable belongs to the process and stays set until cleanup() removes it.
void MapCom(int com, const QString& path)
{
    qputenv("ORMAWIRE_COM_MAP", QStringLiteral("COM%1=%2").arg(com).arg(path).toLocal8Bit());
}

} // namespace

class TestSerial : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openByComName();
    void nameTooLong();
    void answerOverSerial();
    void silentProjectorResends_data();
    void silentProjectorResends();
    void controlLines_data();
    void controlLines();

private:
    int Open(const char* name = "COM5");
    // Lives from init() to cleanup(), so each data row gets a pseudo-terminal of its own, with no
    // frames left from an earlier row.
    pjsim::SerialEndpoint* m_pEndpoint = nullptr;
};

void TestSerial::initTestCase()
{
    UseShortWaits();
}

void TestSerial::init()
{
    RestoreSettings();
    m_pEndpoint = new pjsim::SerialEndpoint(this);
    // The endpoint must be open before MapCom(), which needs its slave path. The speed is the one
    // Open() asks for.
    QVERIFY(m_pEndpoint->Open(38400));
    MapCom(5, m_pEndpoint->SlavePath());
}

void TestSerial::cleanup()
{
    int handle = -1;
    // Index 0 is asked for again after each close, because closing takes the entry out and the
    // next one moves up. This also clears up after a test that a failed check ended early. The
    // endpoint goes last, after its connections.
    while (OrmalinkConnectionGet(0, &handle, nullptr, nullptr) > 0)
        PJCommDevClose(handle);
    delete m_pEndpoint;
    m_pEndpoint = nullptr;
    qunsetenv("ORMAWIRE_COM_MAP");
}

int TestSerial::Open(const char* name)
{
    return PJCommDevOpen(ORMALINK_KIND_SERIAL, name, "38400", 1);
}

void TestSerial::openByComName()
{
    const int handle = Open("COM5");
    QVERIFY(handle >= 0);
    QCOMPARE(PJGetFunctionResult(handle), 0);
    QVERIFY(PJGetConnectLogTime(handle) != 0);
    int kind = -1, closing = -1;
    QCOMPARE(OrmalinkConnectionGet(0, nullptr, &kind, &closing), 1);
    QCOMPARE(kind, ORMALINK_KIND_SERIAL);
    QCOMPARE(closing, 0);

    // The same port again, with the prefix already there: in use.
    QCOMPARE(Open("\\\\.\\COM5"), -3);
    // The refused open still leaves an entry, marked as closing. Its handle has to come from the
    // list, since Open() returned the error instead.
    int failed = -1;
    QCOMPARE(OrmalinkConnectionGet(1, &failed, nullptr, &closing), 2);
    QCOMPARE(closing, 1);
    QCOMPARE(PJGetConnectLogTime(failed), 0);

    // The next open sweeps the failed connection away.
    QCOMPARE(PJCommDevClose(handle), 0);
    const int again = Open("\\\\.\\COM5");
    QVERIFY(again >= 0);
    int first = -1;
    QCOMPARE(OrmalinkConnectionGet(0, &first, nullptr, &closing), 1);
    QCOMPARE(first, again);
    QCOMPARE(closing, 0);

    // An unmapped port that does not exist.
    QCOMPARE(PJCommDevOpen(ORMALINK_KIND_SERIAL, "COM250", "38400", 1), -2);
}

void TestSerial::nameTooLong()
{
    // 4 characters of prefix and 252 of name: 256 in all.
    const QByteArray name = "COM" + QByteArray(249, '1');
    QCOMPARE(PJCommDevOpen(ORMALINK_KIND_SERIAL, name.constData(), "38400", 1), -12);
    // The name is a valid one, so -10 can only come from the kind.
    QCOMPARE(PJCommDevOpen(3, "COM5", "38400", 1), -10);
    QCOMPARE(PJCommDevOpen(-1, "COM5", "38400", 1), -10);
}

void TestSerial::answerOverSerial()
{
    const int handle = Open();
    QVERIFY(handle >= 0);
    const QByteArray answer = WithChecksum("20 C0 00 00 02 01 02");
    pjsim::ReplyScript script;
    script.replace = true;
    script.replacement = answer;
    m_pEndpoint->SetScript(script);
    unsigned char buffer[ORMALINK_ANSWER_SIZE];
    int length = 0;
    QCOMPARE(PJAnyCommand(handle, Bytes(kStatusRequest), kStatusRequest.size(), buffer, &length),
             0);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(buffer), length), answer);
    // One frame only: the answer has to stop the resending.
    QCOMPARE(m_pEndpoint->ReceivedFrames(), QList<QByteArray>{kStatusRequest});
}

void TestSerial::silentProjectorResends_data()
{
    QTest::addColumn<int>("resends");
    QTest::addColumn<int>("timeoutMs");
    // Here -1 keeps the count already set, whereas 0 in the next row means no resend at all.
    QTest::newRow("load default (2)") << -1 << 30;
    QTest::newRow("0") << 0 << 30;
    QTest::newRow("4") << 4 << 30;
    // A time-out of 0 still polls ten times before it gives up.
    QTest::newRow("2, time-out 0") << 2 << 0;
}

void TestSerial::silentProjectorResends()
{
    QFETCH(int, resends);
    QFETCH(int, timeoutMs);
    QCOMPARE(PJCommDevSetAckTimeoutAndReSendCount(ORMALINK_KIND_SERIAL, timeoutMs, resends), 0);
    // Changing the LAN count leaves the serial one as it is.
    QCOMPARE(PJCommDevSetAckTimeoutAndReSendCount(ORMALINK_KIND_LAN, -1, 7), 0);
    const int handle = Open();
    QVERIFY(handle >= 0);
    m_pEndpoint->SetScript(pjsim::ReplyScript::Silent());
    unsigned char buffer[ORMALINK_ANSWER_SIZE];
    // Starts at -1 so that the 0 below proves that a time-out writes the length too.
    int length = -1;
    QCOMPARE(PJAnyCommand(handle, Bytes(kStatusRequest), kStatusRequest.size(), buffer, &length),
             -3);
    QCOMPARE(length, 0);
    QCOMPARE(PJGetFunctionResult(handle), -3);
    // The first send plus the resends: -1 gives 2 + 1 = 3 frames, 0 gives 1 and 4 gives 5. The LAN
    // count of 7, if it counted here, would give 8.
    const int frames = (resends < 0 ? 2 : resends) + 1;
    // The wait ends as soon as enough frames are in; the pause after it lets a surplus one arrive,
    // so that the exact count below can catch it.
    QVERIFY(WaitFor([&] { return m_pEndpoint->ReceivedFrames().size() >= frames; }, 1000));
    Settle(50);
    QCOMPARE(m_pEndpoint->ReceivedFrames().size(), frames);
    for (const QByteArray& frame : m_pEndpoint->ReceivedFrames())
        QCOMPARE(frame, kStatusRequest);
}

void TestSerial::controlLines_data()
{
    QTest::addColumn<bool>("dtr");
    QTest::newRow("DTR") << true;
    QTest::newRow("RTS") << false;
}

void TestSerial::controlLines()
{
    QFETCH(bool, dtr);
    auto set = dtr ? &PJCommDevSetDTR : &PJCommDevSetRTS;
    const int handle = Open();
    QVERIFY(handle >= 0);
    QCOMPARE(set(handle, 1), 0);
    QCOMPARE(set(handle, 0), 0);
    // Another value touches nothing, not even the handle's result.
    m_pEndpoint->SetScript(pjsim::ReplyScript::Silent());
    PJCommDevSetAckTimeoutAndReSendCount(ORMALINK_KIND_SERIAL, 0, 0);
    QCOMPARE(PJAnyCommand(handle, Bytes(kStatusRequest), kStatusRequest.size(), nullptr, nullptr),
             0);
    // With a buffer the call waits for an answer and fails with -3. That leaves a result in the
    // handle which differs from -9, so the check after the bad value can tell whether it was
    // overwritten.
    unsigned char buffer[ORMALINK_ANSWER_SIZE];
    QCOMPARE(PJAnyCommand(handle, Bytes(kStatusRequest), kStatusRequest.size(), buffer, nullptr),
             -3);
    QCOMPARE(set(handle, 2), -9);
    QCOMPARE(PJGetFunctionResult(handle), -3);
    QCOMPARE(set(handle, -1), -9);
    // Closed and unregistered: another failure than "not open".
    QCOMPARE(PJCommDevClose(handle), 0);
    // The value 1 is valid, so -2 comes from the handle alone.
    QCOMPARE(set(handle, 1), -2);
}

QTEST_GUILESS_MAIN(TestSerial)
#include "tst_serial.moc"
