// The logo upload against the projector simulator on 127.0.0.1: a small
// logo receiver (start, format, blocks, block status, sum, end) taught to
// the simulator's command table; real image files in a temporary folder.
#include <QtTest>

#include "OrmalinkTestSupport.h"
#include "pjsim/Projector.h"

using namespace ormalinktest;

namespace {

// Uploads logo files to a simulated projector and compares what arrived with what was on disk.
// PJInitLogo announces a file and returns its block count or a negative code; PJSetLogo then sends
// blocks and returns how many are left. PJSetLogo takes no handle: it works on the upload the
// library keeps from the last successful PJInitLogo, and gives -18 if there is none. Receiver
// plays the other side, with answers steered by fields that a test sets beforehand and records
// that it reads afterwards. Simulator, receiver and connection are made anew for each test.
int OpenLan(const pjsim::Projector& projector)
{
    const QByteArray port = QByteArray::number(projector.Port());
    return PJCommDevOpen(ORMALINK_KIND_LAN, "127.0.0.1", port.constData(), 1);
}

// Low byte first, and bits above the sixteenth are dropped: 1025 is 0x0401 and becomes 01 04.
QByteArray Le16(int v)
{
    QByteArray b;
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
    return b;
}

// The casts matter where char is signed: a byte of 0x80 or more would otherwise spread its sign
// over the high bits. The data must reach at least to at + 1.
int ReadLe16(const QByteArray& d, int at)
{
    return static_cast<quint8>(d.at(at)) | (static_cast<quint8>(d.at(at + 1)) << 8);
}

// What the simulated projector does with a logo.
struct Receiver
{
    int s0 = 0;
    int s70 = 5;
    int startAnswer = 1;
    QByteArray announced; // data of 01 80
    QByteArray format; // data of 01 81
    QByteArray received; // the valid bytes of every block, in order
    QList<int> blockNumbers;
    QList<int> blockStatus; // answers of 01 85 to come (then 0)
    int statusPolls = 0;
    int sumDelta = 0; // added to the true sum in the 01 84 answer
    int refuseBlock = -1; // refuses this block number once
    int ended = 0;

    // The handlers hold a pointer to this object, so it must outlive the command table they are
    // put in. They read the fields when a command comes in, which is why a test can still change
    // them after init.
    void Install(pjsim::CommandTable& table)
    {
        using pjsim::Frame;
        using pjsim::ProjectorState;
        using pjsim::Reply;
        table.Add(0x00, 0xC0, [this](const Frame&, ProjectorState&) {
            // Bytes 0 and 70 of this answer decide which image types PJInitLogo accepts; the rows
            // in kinds_data go through the combinations.
            QByteArray data(128, '\0');
            data[0] = static_cast<char>(s0);
            data[70] = static_cast<char>(s70);
            return Reply::Accepted(data);
        });
        table.Add(0x01, 0x80, [this](const Frame& r, ProjectorState&) {
            announced = r.data;
            return Reply::Accepted(QByteArray(1, static_cast<char>(startAnswer)));
        });
        table.Add(0x01, 0x81, [this](const Frame& r, ProjectorState&) {
            format = r.data;
            return Reply::Accepted();
        });
        table.Add(0x00, 0x81, [](const Frame&, ProjectorState&) {
            return Reply::Accepted(QByteArray(1, '\0'));
        });
        table.Add(0x01, 0x82, [this](const Frame& r, ProjectorState&) {
            const int number = ReadLe16(r.data, 0);
            if (number == refuseBlock) {
                // Cleared before the refusal is sent, so the same block passes when it is tried
                // again. The refused attempt leaves no trace in blockNumbers or received.
                refuseBlock = -1;
                return Reply::Refused(0x04, 0x03);
            }
            blockNumbers.append(number);
            // The data holds the number in bytes 0 and 1, the valid length in 2 and 3, then the
            // contents. Cutting at the valid length keeps the padding of the last block out of the
            // comparison and out of the sum.
            received.append(r.data.mid(4, ReadLe16(r.data, 2)));
            return Reply::Accepted(r.data.left(4) + QByteArray(1, '\0'));
        });
        table.Add(0x01, 0x85, [this](const Frame&, ProjectorState&) {
            ++statusPolls;
            // A test scripts just the answers it cares about; when they run out, the block counts
            // as done.
            const int answer = blockStatus.isEmpty() ? 0 : blockStatus.takeFirst();
            return Reply::Accepted(QByteArray(1, static_cast<char>(answer)));
        });
        table.Add(0x01, 0x84, [this](const Frame&, ProjectorState&) {
            int sum = 0;
            for (char c : received)
                sum += static_cast<quint8>(c);
            // Only the low 16 bits of the byte sum are sent, so a sum of 65537 is answered as 01
            // 00.
            return Reply::Accepted(Le16((sum + sumDelta) & 0xFFFF));
        });
        table.Add(0x01, 0x86, [this](const Frame&, ProjectorState&) {
            ++ended;
            return Reply::Accepted();
        });
    }
};

} // namespace

class TestLogo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void setBeforeInit();
    void blocks_data();
    void blocks();
    void kinds_data();
    void kinds();
    void fileErrors();
    void wrongSum();
    void busyStatusPolled();
    void failedBlockResumes();
    void handleMinusOne();

private:
    QString WriteFile(const QString& name, int size);

    QTemporaryDir m_Dir;
    pjsim::Projector* m_pProjector = nullptr;
    Receiver* m_pReceiver = nullptr;
    int m_Handle = -1;
};

// The bytes differ from block to block, so a swapped or repeated block shows up: i * 7 alone would
// repeat every 256 bytes, but i / 251 shifts it, and blocks 0, 1 and 2 start with 0, 4 and 8.
// Returns an empty path if the file can't be opened.
QString TestLogo::WriteFile(const QString& name, int size)
{
    const QString path = m_Dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    file.write(bytes);
    return path;
}

void TestLogo::initTestCase()
{
    UseShortWaits();
    OrmalinkTimingSet(ORMALINK_T_LOGO_POLL, 5);
    QVERIFY(m_Dir.isValid());
}

void TestLogo::init()
{
    RestoreSettings();
    m_pProjector = new pjsim::Projector(this);
    QVERIFY(m_pProjector->Listen());
    m_pReceiver = new Receiver;
    // The commands are in place before the connection is opened, so the simulator can answer from
    // the first request.
    m_pReceiver->Install(m_pProjector->Commands());
    m_Handle = OpenLan(*m_pProjector);
    QVERIFY(m_Handle >= 0);
}

// The receiver goes last, because the simulator's command table holds handlers that point to it.
void TestLogo::cleanup()
{
    PJCommDevClose(m_Handle);
    delete m_pProjector;
    m_pProjector = nullptr;
    delete m_pReceiver;
    m_pReceiver = nullptr;
}

void TestLogo::setBeforeInit()
{
    // A failed prepare leaves no upload behind.
    QCOMPARE(PJInitLogo(m_Handle, m_Dir.filePath("missing.bmp").toUtf8().constData()), -10);
    QCOMPARE(PJSetLogo(0), -18);
    QCOMPARE(PJSetLogo(1), -18);
}

void TestLogo::blocks_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("oneBlock");
    QTest::addColumn<QList<int>>("results"); // of PJSetLogo, call by call

    QTest::newRow("1024 bytes") << 1024 << false << QList<int>{0};
    QTest::newRow("1025 bytes") << 1025 << false << QList<int>{0};
    // 3000 bytes are three blocks, so with one block sent per call 2, 1 and 0 remain.
    QTest::newRow("three blocks, one per call") << 3000 << true << QList<int>{2, 1, 0};
    QTest::newRow("three blocks at once") << 3000 << false << QList<int>{0};
}

void TestLogo::blocks()
{
    QFETCH(int, size);
    QFETCH(bool, oneBlock);
    QFETCH(QList<int>, results);
    const QString path = WriteFile("logo.bmp", size);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Rounds up: 1024 bytes are one block, 1025 are two.
    const int blockCount = (size + 1023) / 1024;

    QCOMPARE(PJInitLogo(m_Handle, path.toUtf8().constData()), blockCount);
    // Length (32 bits) and block count (16 bits), little endian.
    QByteArray announced = Le16(size & 0xFFFF) + Le16(size >> 16) + Le16(blockCount);
    QCOMPARE(m_pReceiver->announced, announced);
    // The image kind comes first, 0 for a bmp, followed by the same 32-bit length as in the
    // announcement.
    QCOMPARE(m_pReceiver->format, QByteArray(1, '\0') + announced.left(4));
    for (int expected : results)
        QCOMPARE(PJSetLogo(oneBlock ? 1 : 0), expected);
    QCOMPARE(m_pReceiver->received, bytes);
    QList<int> numbers;
    for (int i = 0; i < blockCount; ++i)
        numbers.append(i);
    QCOMPARE(m_pReceiver->blockNumbers, numbers);
    QCOMPARE(m_pReceiver->ended, 1);
    // Every block frame carries 1024 data bytes, the last one padded.
    for (const QByteArray& frame : m_pProjector->ReceivedFrames()) {
        if (static_cast<quint8>(frame.at(0)) == 0x01 && static_cast<quint8>(frame.at(1)) == 0x82)
            QCOMPARE(frame.size(), 6 + 1028);
    }
    // Completed: a further call finds no upload.
    QCOMPARE(PJSetLogo(0), -18);
}

void TestLogo::kinds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("s0");
    QTest::addColumn<int>("s70");
    QTest::addColumn<int>("result"); // of PJInitLogo
    QTest::addColumn<int>("kind"); // announced kind, -1 none

    QTest::newRow("bmp") << "a.bmp" << 0 << 0 << 1 << 0;
    QTest::newRow("upper-case PNG") << "a.PNG" << 0 << 5 << 1 << 3;
    QTest::newRow("png on an older projector") << "a.png" << 0 << 4 << -21 << -1;
    QTest::newRow("gif") << "a.gif" << 0 << 5 << 1 << 2;
    QTest::newRow("gif on an older projector") << "a.gif" << 0 << 1 << -20 << -1;
    QTest::newRow("jpeg") << "a.jpeg" << 1 << 1 << 1 << 1;
    QTest::newRow("jpg refused") << "a.jpg" << 0 << 1 << -19 << -1;
    QTest::newRow("unknown extension") << "a.tif" << 0 << 5 << -12 << -1;
    QTest::newRow("no extension") << "logo" << 0 << 5 << -12 << -1;
}

void TestLogo::kinds()
{
    QFETCH(QString, name);
    QFETCH(int, s0);
    QFETCH(int, s70);
    QFETCH(int, result);
    QFETCH(int, kind);
    m_pReceiver->s0 = s0;
    m_pReceiver->s70 = s70;
    // The contents are a byte pattern and no real image, so the outcome rests on the extension and
    // the two status bytes. 100 bytes fit one block, hence the result 1 for accepted files.
    const QString path = WriteFile(name, 100);
    QCOMPARE(PJInitLogo(m_Handle, path.toUtf8().constData()), result);
    if (kind >= 0)
        QCOMPARE(static_cast<int>(m_pReceiver->format.at(0)), kind);
    else
        QVERIFY(m_pReceiver->format.isEmpty());
}

void TestLogo::fileErrors()
{
    const QByteArray longPath = "/" + QByteArray(256, 'p') + ".bmp";
    // The path has 261 characters and names no file either; -14 and not -10 shows that the length
    // is checked first.
    QCOMPARE(PJInitLogo(m_Handle, longPath.constData()), -14);
    QCOMPARE(PJInitLogo(m_Handle, nullptr), -10);
    QCOMPARE(PJInitLogo(m_Handle, WriteFile("empty.bmp", 0).toUtf8().constData()), -15);
    m_pReceiver->startAnswer = 0;
    QCOMPARE(PJInitLogo(m_Handle, WriteFile("refused.bmp", 10).toUtf8().constData()), -13);
    // The status request's failure is the result.
    m_pProjector->SetScript(pjsim::ReplyScript::Refused(0x00, 0x04));
    // startAnswer is still 0 here, which alone would give -13. Getting -104 shows that the status
    // is asked for before the upload is announced.
    QCOMPARE(PJInitLogo(m_Handle, WriteFile("status.bmp", 10).toUtf8().constData()), -104);
}

// The blocks arrive intact, but the projector's sum is one too high: PJSetLogo reports -16 and
// must not send the end command.
void TestLogo::wrongSum()
{
    m_pReceiver->sumDelta = 1;
    const QString path = WriteFile("sum.bmp", 2000);
    QCOMPARE(PJInitLogo(m_Handle, path.toUtf8().constData()), 2);
    QCOMPARE(PJSetLogo(0), -16);
    QCOMPARE(m_pReceiver->ended, 0);
}

void TestLogo::busyStatusPolled()
{
    m_pReceiver->blockStatus = {1, 1, 0};
    const QString path = WriteFile("busy.bmp", 500);
    QCOMPARE(PJInitLogo(m_Handle, path.toUtf8().constData()), 1);
    QCOMPARE(PJSetLogo(0), 0);
    // Two busy answers and one that is done make three polls for the single block.
    QCOMPARE(m_pReceiver->statusPolls, 3);
    // A status other than 0 and 1 refuses a block that is not the last.
    m_pReceiver->blockStatus = {7};
    QCOMPARE(PJInitLogo(m_Handle, WriteFile("refused.bmp", 2000).toUtf8().constData()), 2);
    QCOMPARE(PJSetLogo(0), -16);
}

void TestLogo::failedBlockResumes()
{
    // The projector refuses block 1 once: the upload stays, and the next
    // call starts at block 1.
    m_pReceiver->refuseBlock = 1;
    const QString path = WriteFile("resume.bmp", 3000);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(PJInitLogo(m_Handle, path.toUtf8().constData()), 3);
    QCOMPARE(PJSetLogo(0), -153);
    // Block 1 was refused, so just block 0 is on record. After the second call the list has no
    // repeated 0, and the received bytes equal the file.
    QCOMPARE(m_pReceiver->blockNumbers, (QList<int>{0}));
    QCOMPARE(PJSetLogo(0), 0);
    QCOMPARE(m_pReceiver->blockNumbers, (QList<int>{0, 1, 2}));
    QCOMPARE(m_pReceiver->received, file.readAll());
}

// A handle of -1 is refused with -2, which is also stored as the last result of the open handle,
// and no upload is left for PJSetLogo.
void TestLogo::handleMinusOne()
{
    QCOMPARE(PJInitLogo(-1, WriteFile("all.bmp", 10).toUtf8().constData()), -2);
    QCOMPARE(PJGetFunctionResult(m_Handle), -2);
    QCOMPARE(PJSetLogo(0), -18);
}

QTEST_GUILESS_MAIN(TestLogo)
#include "tst_logo.moc"
