/*
 * Runs the adjustment engine against a fake host, from the bytes of a single captured picture up
 * to complete frame detection. A test either calls engine methods directly on planes it has
 * filled, or hands a function to RunBody, which executes it on the engine's thread while the host
 * answers the requests. The host delivers the frames and records the requests as events; the tests
 * compare these with the trace lines and the engine's members. Before each test init provides a
 * new host, an empty results folder and empty traces, and some tests call it again midway. The
 * home folder is temporary and the engine's clock shortened.
 */
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>

#include "AutoAdjustProbe.h"
#include "AutoAdjustStepRig.h"
#include "FakeAutoAdjustHost.h"
#include "autoadjust/engine/AutoAdjustBuffers.h"
#include "autoadjust/engine/AutoAdjustCaptureFrame.h"
#include "autoadjust/engine/AutoAdjustClock.h"
#include "autoadjust/engine/AutoAdjustDebug.h"
#include "autoadjust/engine/AutoAdjustThread.h"
#include "model/GainInfo.h"
#include "model/ProjectorData.h"
#include "platform/UserFolders.h"

using Answer = FakeAutoAdjustHost::Answer;

namespace {

// These two ids appear as 3 and 7 in the request texts compared below.
constexpr int kPj1 = FakeAutoAdjustHost::Pj1Id;
constexpr int kPj2 = FakeAutoAdjustHost::Pj2Id;
// Each rectangle is 280 x 320 pixels. They share the columns 300 to 339, an overlap 40 wide, so
// the two pictures count as side by side.
const QRect kPj1Rect(QPoint(60, 80), QPoint(339, 399));
const QRect kPj2Rect(QPoint(300, 80), QPoint(579, 399));

using proberig::Traces;

// The engine with the members under test reachable.
class Probe : public proberig::BodyProbe<Probe>
{
public:
    using BodyProbe::BodyProbe;

    using AutoAdjustThread::binarizeImage;
    using AutoAdjustThread::blendRange;
    using AutoAdjustThread::bmpData;
    using AutoAdjustThread::calcRange;
    using AutoAdjustThread::captureFunc;
    using AutoAdjustThread::captureHistogram;
    using AutoAdjustThread::clearLastResults;
    using AutoAdjustThread::decideLayout;
    using AutoAdjustThread::detect_Exposure;
    using AutoAdjustThread::detectSpan;
    using AutoAdjustThread::frameAll;
    using AutoAdjustThread::frameDetected;
    using AutoAdjustThread::frameDetectionFunc;
    using AutoAdjustThread::frameDetectionUniformityFunc;
    using AutoAdjustThread::framePJ1;
    using AutoAdjustThread::framePJ2;
    using AutoAdjustThread::frameSearch;
    using AutoAdjustThread::histB;
    using AutoAdjustThread::histG;
    using AutoAdjustThread::histHeight;
    using AutoAdjustThread::histMax;
    using AutoAdjustThread::histR;
    using AutoAdjustThread::histWidth;
    using AutoAdjustThread::layoutName;
    using AutoAdjustThread::measureX;
    using AutoAdjustThread::measureY;
    using AutoAdjustThread::pj2First;
    using AutoAdjustThread::placeMeasuringPoints;
    using AutoAdjustThread::planeB;
    using AutoAdjustThread::planeG;
    using AutoAdjustThread::planeMask;
    using AutoAdjustThread::planeR;
    using AutoAdjustThread::pointG;
    using AutoAdjustThread::sampleUniformityGrid;
    using AutoAdjustThread::saveBmp;
    using AutoAdjustThread::uniCapture;
    using AutoAdjustThread::uniVerteX;
    using AutoAdjustThread::uniX;
    using AutoAdjustThread::uniY;
    using AutoAdjustThread::verticalLayout;
    using AutoAdjustThread::writeBmp;
};

bool RunToEnd(QThread& thread, int timeoutMs = 60000)
{
    return proberig::RunToEnd(thread, timeoutMs);
}

// Turns each event into one text such as sigPJSetTestPatternType(3,48,100), so that a whole
// sequence of requests can be compared as a list of strings.
QStringList Describe(const QList<FakeAutoAdjustHost::Event>& events)
{
    QStringList lines;
    for (const FakeAutoAdjustHost::Event& event : events) {
        QStringList args;
        for (const QVariant& arg : event.args)
            args << arg.toString();
        lines << QStringLiteral("%1(%2)").arg(event.name, args.join(QLatin1Char(',')));
    }
    return lines;
}

QByteArray Hex(const QByteArray& bytes)
{
    return bytes.toHex(' ').toUpper();
}

// A 24-bit BMP header with the given fields, followed by pixels bytes.
QByteArray BmpBytes(int width, int height, int bits, int offset, int pixels)
{
    // The fields not set below stay 0, which also means no compression. The pixels argument counts
    // bytes, not pixels, and the data directly follows the 54 header bytes whatever offset the
    // header claims, so a test can state a wrong offset.
    QByteArray b(54, '\0');
    // Writes a number lowest byte first, as BMP headers hold it: 640 becomes 80 02 00 00.
    auto put32 = [&b](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, quint32(54 + pixels));
    put32(10, quint32(offset));
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    b[26] = 1;
    b[28] = char(bits);
    return b + QByteArray(pixels, '\x40');
}

// The date as it stands in the names of the capture files, for example Capture_ followed by eight
// digits.
QString Today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

class TestAutoAdjustCapture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void bmpWriter_data();
    void bmpWriter();
    void decode_data();
    void decode();
    void meanOfFiveFrames();
    void captureRefusals_data();
    void captureRefusals();
    void captureFileNames();
    void clearLastResultsOnlyItsFolder();
    void histogram_data();
    void histogram();
    void exposureSweep_data();
    void exposureSweep();
    void uniformityGridSamples();

    void calcAngle_data();
    void calcAngle();
    void binarizeSplitsDarkAndLit();
    void frameSearch_data();
    void frameSearch();
    void frameSearchKeepsCornersInThePicture_data();
    void frameSearchKeepsCornersInThePicture();
    void layoutAndPoints_data();
    void layoutAndPoints();

    void frameDetectionOnRectangles_data();
    void frameDetectionOnRectangles();
    void frameDetectionCanceledDuringSettle();
    void dynamicContrastBeforeBlendingOff();
    void uniformityFrameShutters();
    void sceneFrameDetection_data();
    void sceneFrameDetection();
    void sceneFrameTestRestores();

private:
    std::unique_ptr<QTemporaryDir> m_Home;
    // The engine keeps a pointer to the host. Declared after it, the engine is destroyed first;
    // init and cleanupTestCase keep the same order by hand.
    std::unique_ptr<FakeAutoAdjustHost> m_Host;
    std::unique_ptr<Probe> m_Engine;

    // Replaces an engine left from before, so references to that one end here. The host has to be
    // attached to the new engine before the engine's thread is started.
    Probe& NewEngine()
    {
        m_Engine = std::make_unique<Probe>(m_Host.get());
        m_Host->Attach(m_Engine.get());
        return *m_Engine;
    }
    // Runs the function on the engine's thread and returns its result. An engine already made by
    // the test is reused, so planes and settings written into it beforehand are still there.
    int RunBody(std::function<int(Probe&)> body)
    {
        Probe& engine = m_Engine ? *m_Engine : NewEngine();
        engine.body = std::move(body);
        // A thread that does not end in time gives 1, which is none of the results expected by the
        // tests (0, -1000, -2000 and -3000), so the comparison fails.
        if (!RunToEnd(engine))
            return 1;
        return engine.result;
    }
    // Worked out at each call, because it follows XDG_DATA_HOME and one test changes that
    // variable.
    QString Folder() const { return platform::LumoraUserFolder() + QStringLiteral("/LastResults"); }
};

// Moves the whole run into a temporary home. The check that the user folder really lies in there
// is essential: init deletes the results folder under it before each test.
void TestAutoAdjustCapture::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    m_Home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Home->isValid());
    qputenv("HOME", m_Home->path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (m_Home->path() + QStringLiteral("/share")).toLocal8Bit());
    QVERIFY(platform::LumoraUserFolder().startsWith(m_Home->path()));
    // Engine waits are cut to a thousandth, so tests with waits of many seconds end quickly. The
    // engine still counts the nominal time, which captureRefusals examines.
    CAutoAdjustClock::SetTimeScale(0.001, 1);
    proberig::InstallTraceSink();
}

// Also called from within tests to start over. The engine has to go before the host it points to,
// and references to it held by the test are invalid afterwards.
void TestAutoAdjustCapture::init()
{
    m_Engine.reset();
    m_Host = proberig::ReadyHost();
    QDir(Folder()).removeRecursively();
    proberig::ClearTraces();
}

// Stops a thread that a failed check may have left running. After a test that made no engine, such
// as calcAngle, the pointer passed is null.
void TestAutoAdjustCapture::cleanup()
{
    proberig::StopEngine(m_Engine.get());
}

void TestAutoAdjustCapture::cleanupTestCase()
{
    // The static order of the members would not help here: the engine has to be gone while the
    // host still exists and before the trace sink is taken away.
    m_Engine.reset();
    m_Host.reset();
    AutoAdjustDebugSetSink({});
}

// ---- BMP writer. ----

void TestAutoAdjustCapture::bmpWriter_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("source");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<int>("size");

    // The whole 54 byte header is compared. 10 0E 00 at offset 34 is the 921600 bytes of pixels,
    // and C4 0E stands for 3780 pixels a metre in both directions.
    QTest::newRow("640 x 480 frame")
        << 640 << 480 << 1
        << QByteArray("42 4D 36 10 0E 00 00 00 00 00 36 00 00 00 28 00 00 00 80 02 00 00 E0 01 00 "
                      "00 01 00 18 00 00 00 00 00 00 10 0E 00 C4 0E 00 00 C4 0E 00 00 00 00 00 00 "
                      "00 00 00 00")
        << 921654;
    // 99 bytes of pixels and one of padding a row.
    QTest::newRow("width 33") << 33 << 2 << 1 << QByteArray("42 4D FE 00 00 00") << 254;
    // The header is the same as for a colour picture, since the mask is written with three equal
    // bytes for each pixel.
    QTest::newRow("mask") << 640 << 480 << 0 << QByteArray("42 4D 36 10 0E 00") << 921654;
}

// Fills a few pixels of the planes, writes them as a BMP and checks the bytes one by one, then
// lets the toolkit read the same bytes as a cross-check. The planes are indexed by column first,
// then by row.
void TestAutoAdjustCapture::bmpWriter()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, source);
    QFETCH(QByteArray, header);
    QFETCH(int, size);

    Probe& e = NewEngine();
    // The fraction is cut off and not rounded: 30.9 is written as 1E, which is 30.
    e.planeR[1][0] = 30.9;
    e.planeG[1][0] = 20;
    e.planeB[1][0] = 10;
    e.planeR[0][height - 1] = 256 + 7; // only the low byte is kept
    e.planeMask[1][0] = 255.0;
    QVERIFY(e.writeBmp(width, height, 1, source, 0).isEmpty()); // no log option
    const QByteArray& bmp = e.bmpData;
    QCOMPARE(bmp.size(), size);
    // The expected header may be shorter than 54 bytes. The number of blanks plus one is the
    // number of bytes listed, six in the last two rows of the table.
    QCOMPARE(Hex(bmp.left(header.count(' ') + 1)), header);

    // Rounds a row up to a multiple of four. For width 33 the 99 bytes give 102 / 4 = 25 and so
    // 100; for width 640 the 1920 bytes stay as they are.
    const int rowBytes = (3 * width + 3) / 4 * 4;
    // Pixel (1, 0) lies in the last stored row, blue first.
    const QByteArray top = bmp.mid(54 + rowBytes * (height - 1) + 3, 3);
    // Lit mask points hold 255 in the plane but appear in the picture as 7F, a middle grey of 127.
    if (source == 0)
        QCOMPARE(Hex(top), QByteArray("7F 7F 7F"));
    else
        QCOMPARE(Hex(top), QByteArray("0A 14 1E"));
    // The first stored pixel is (0, height - 1), with red as its third byte. Its value of 263 is
    // 0x107, of which the low byte 7 remains.
    if (source == 1) {
        // The bottom row comes first; padding bytes are 0.
        QCOMPARE(quint8(bmp[54 + 2]), quint8(7));
        if (rowBytes > 3 * width)
            QCOMPARE(quint8(bmp[54 + 3 * width]), quint8(0));
    }
    // What the toolkit reads back is the same picture.
    QImage image;
    // Confirms that the header, the row order and the colour order agree with each other, which
    // comparing single bytes does not show.
    QVERIFY(image.loadFromData(bmp, "BMP"));
    QCOMPARE(image.size(), QSize(width, height));
    QCOMPARE(image.pixelColor(1, 0), source == 0 ? QColor(127, 127, 127) : QColor(30, 20, 10));
}

// ---- Capture. ----

void TestAutoAdjustCapture::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("result");

    // Three marked pixels, two of them at opposite corners of the picture, so that a swap of rows,
    // columns or colours in the decoder is noticed.
    QImage frame(640, 480, QImage::Format_RGB888);
    frame.fill(QColor(1, 2, 3));
    frame.setPixelColor(5, 7, QColor(200, 150, 100));
    frame.setPixelColor(639, 0, QColor(9, 8, 7));
    frame.setPixelColor(0, 479, QColor(90, 80, 70));
    const QByteArray full = EncodeCaptureBmp(frame);
    QTest::newRow("full frame") << full << 0;
    // The last rows stored are the top rows of the picture.
    QTest::newRow("short data") << full.left(54 + 3 * 640 * 470) << 0;
    // This row and the next two each have one header field the decoder does not accept: the size,
    // the bits a pixel or the offset of the pixels. The last row is too short to hold a header.
    QTest::newRow("320 x 240") << BmpBytes(320, 240, 24, 54, 320 * 240 * 3) << -1000;
    QTest::newRow("8 bits") << BmpBytes(640, 480, 8, 54, 640 * 480) << -1000;
    QTest::newRow("offset 1078") << BmpBytes(640, 480, 24, 1078, 640 * 480 * 3) << -1000;
    QTest::newRow("no header") << QByteArray("BM") << -1000;
}

// Passes fixed bytes through a complete capture. Good ones are fetched five times and averaged,
// bad ones end the capture at the first picture.
void TestAutoAdjustCapture::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, result);
    m_Host->captureBytes = [bytes](int) { return bytes; };
    // Starts with a text so that the check below can tell that the capture emptied it.
    QString name = QStringLiteral("x");
    Probe& e = NewEngine();
    QCOMPARE(RunBody([&name](Probe& p) { return p.captureFunc(name); }), result);
    if (result) {
        QVERIFY(Traces().contains(QStringLiteral("TextEdit: Capture failed")));
        // A picture that cannot be decoded leaves the page in state 5, the same state as a failed
        // capture, and is not asked for a second time.
        QCOMPARE(m_Host->GetUIState(), 5);
        QCOMPARE(m_Host->EventsNamed(QStringLiteral("sigCaptureStartToUI")).size(), 1);
        return;
    }
    QVERIFY(name.isEmpty());
    QCOMPARE(m_Host->EventsNamed(QStringLiteral("sigCaptureStartToUI")).size(), 5);
    // Byte 54 + 3 (640 (479 - y) + x) is the blue of (x, y).
    QCOMPARE(e.planeR[0][479], 90.0);
    QCOMPARE(e.planeB[0][479], 70.0);
    QCOMPARE(e.planeB[320][400], 3.0);
    // Short data is told from the full frame by its length. 470 rows are present, counted from the
    // bottom of the picture, so rows 479 to 10 have values and rows 9 to 0 have none.
    if (bytes.size() == 921654) {
        QCOMPARE(e.planeR[5][7], 200.0);
        QCOMPARE(e.planeG[5][7], 150.0);
        QCOMPARE(e.planeB[5][7], 100.0);
        QCOMPARE(e.planeR[639][0], 9.0);
    } else {
        // The ten top rows are missing and read 0.
        QCOMPARE(e.planeR[5][7], 0.0);
        QCOMPARE(e.planeB[639][9], 0.0);
        // Row 10 is the topmost one that was delivered and shows the frame's ordinary blue of 3,
        // directly beside the 0 of row 9.
        QCOMPARE(e.planeB[639][10], 3.0);
    }
}

// The frame source changes one pixel from picture to picture: (10 + 11 + 11 + 11 + 12) / 5 = 55 /
// 5 = 11. The five requests all carry state 2.
void TestAutoAdjustCapture::meanOfFiveFrames()
{
    const int values[5] = {10, 11, 11, 11, 12};
    int frame = 0;
    m_Host->frameSource = [&](int) {
        QImage image(640, 480, QImage::Format_RGB888);
        image.fill(Qt::black);
        image.setPixelColor(100, 200, QColor(0, values[frame++ % 5], 0));
        return image;
    };
    QString name;
    Probe& e = NewEngine();
    QCOMPARE(RunBody([&name](Probe& p) { return p.captureFunc(name); }), 0);
    QCOMPARE(e.planeG[100][200], 11.0);
    QCOMPARE(Describe(m_Host->EventsNamed(QStringLiteral("sigCaptureStartToUI"))),
             QVector<QString>(5, QStringLiteral("sigCaptureStartToUI(2)")).toList());
    // The picture built last is the mean, truncated.
    QImage image;
    QVERIFY(image.loadFromData(e.bmpData, "BMP"));
    QCOMPARE(image.pixelColor(100, 200), QColor(0, 11, 0));
}

// Each row stops the capture for another reason. Emitted counts the requests the page received up
// to then: 0 when the engine never got as far as asking, otherwise 1, as none of these failures is
// repeated.
void TestAutoAdjustCapture::captureRefusals_data()
{
    QTest::addColumn<bool>("notReady");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("captureAnswer");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("emitted");

    // Never ready: nothing asked of the page.
    QTest::newRow("camera not ready") << true << false << 4 << -1000 << 0;
    QTest::newRow("cancel while waiting") << false << true << 4 << -2000 << 1;
    QTest::newRow("capture error") << false << false << 5 << -1000 << 1;
    QTest::newRow("camera error") << false << false << 6 << -1000 << 1;
}

// Plays the failing page. The answer is the state the page takes after a request; the frame source
// runs at that moment too, which makes it the place to press Cancel.
void TestAutoAdjustCapture::captureRefusals()
{
    QFETCH(bool, notReady);
    QFETCH(bool, cancel);
    QFETCH(int, captureAnswer);
    QFETCH(int, result);
    QFETCH(int, emitted);

    m_Host->SetCaptureNotReady(notReady ? 1 : 0);
    m_Host->captureAnswer = captureAnswer;
    m_Host->frameSource = [this, cancel](int) {
        // The cancel arrives while the engine waits for the answer to its first request, and no
        // picture is delivered.
        if (cancel) {
            m_Host->Cancel();
            return QImage();
        }
        QImage image(640, 480, QImage::Format_RGB888);
        image.fill(Qt::gray);
        return image;
    };
    if (cancel)
        m_Host->captureAnswer = 2; // the page stays in its capture state
    QString name;
    // A cancel gives -2000 and any of the three failures -1000, so the caller can tell a user's
    // wish from a fault.
    QCOMPARE(RunBody([&name](Probe& p) { return p.captureFunc(name); }), result);
    QCOMPARE(m_Host->EventsNamed(QStringLiteral("sigCaptureStartToUI")).size(), emitted);
    if (notReady) {
        // Not ready within a camera's start limit: a camera start failure.
        QVERIFY(Traces().contains(QStringLiteral("TextEdit: Camera startup failed")));
        QCOMPARE(m_Host->GetUIState(), 6);
        // This is nominal time, not time on the clock: the engine gives up after ten seconds of
        // its own count and with less than one second on top.
        QVERIFY(m_Engine->NominalMsecs() >= 10000);
        QVERIFY(m_Engine->NominalMsecs() < 11000);
    }
}

// Numbers 0000 to 0009 are taken for today, so the capture must choose 0010 and leave the older
// files as they are.
void TestAutoAdjustCapture::captureFileNames()
{
    QDir().mkpath(Folder());
    for (int n = 0; n < 10; ++n) {
        QFile file(
            Folder() +
            QStringLiteral("/Capture_%1_%2.bmp").arg(Today()).arg(n, 4, 10, QLatin1Char('0')));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // With both options set, one capture leaves six files: the mean under the plain name, and the
    // five single pictures with _ori0 to _ori4 added to it.
    m_Host->settings.logOption = true;
    m_Host->settings.imageLog = true;
    m_Host->frameSource = [](int) {
        QImage image(640, 480, QImage::Format_RGB888);
        image.fill(QColor(40, 50, 60));
        return image;
    };
    QString name;
    QCOMPARE(RunBody([&name](Probe& p) { return p.captureFunc(name); }), 0);
    const QString stem = QStringLiteral("Capture_%1_0010").arg(Today());
    QCOMPARE(name, Folder() + QLatin1Char('/') + stem + QStringLiteral(".bmp"));
    QStringList expected;
    for (int n = 0; n < 10; ++n)
        expected
            << QStringLiteral("Capture_%1_%2.bmp").arg(Today()).arg(n, 4, 10, QLatin1Char('0'));
    expected << stem + QStringLiteral(".bmp");
    for (int k = 0; k < 5; ++k)
        expected << stem + QStringLiteral("_ori%1.bmp").arg(k);
    // The folder is read sorted by name, so the expected names are put in order as well before the
    // comparison.
    expected.sort();
    QCOMPARE(QDir(Folder()).entryList(QDir::Files, QDir::Name), expected);
    QImage saved(name);
    QCOMPARE(saved.size(), QSize(640, 480));
    QCOMPARE(saved.pixelColor(3, 3), QColor(40, 50, 60));

    // Without the log option nothing is written and the name stays empty.
    init();
    // The call of init above has replaced the host, and with it the log options and the frame
    // source, so the source is set again. What the picture shows does not matter here, hence no
    // fill.
    m_Host->frameSource = [](int) { return QImage(640, 480, QImage::Format_RGB888); };
    QCOMPARE(RunBody([&name](Probe& p) { return p.captureFunc(name); }), 0);
    // The variable still held the path of the first capture, so an empty name proves that it was
    // reset.
    QVERIFY(name.isEmpty());
    QVERIFY(!QDir(Folder()).exists() || QDir(Folder()).entryList(QDir::Files).isEmpty());
    // The grid picture of a uniformity pass is saved whatever the option.
    Probe& e = NewEngine();
    // The fourth argument chooses what is written: 0 the mask, 1 the colour planes, as in
    // bmpWriter, and 2 the grid. The log options of this host are still off.
    QVERIFY(!e.saveBmp(5, 4, 1, 2, 0).isEmpty());
    QCOMPARE(QDir(Folder()).entryList(QDir::Files).size(), 1);
}

// Sets up what a careless recursive deletion would destroy: a folder outside reached through a
// link, and a log file next to the results folder. Both have to survive, while the nested folder
// and the link itself go.
void TestAutoAdjustCapture::clearLastResultsOnlyItsFolder()
{
    const QString user = platform::LumoraUserFolder();
    QVERIFY(QDir().mkpath(Folder() + QStringLiteral("/deeper")));
    QFile(Folder() + QStringLiteral("/deeper/a.bmp")).open(QIODevice::WriteOnly);
    const QString outside = m_Home->path() + QStringLiteral("/outside");
    QVERIFY(QDir().mkpath(outside));
    QFile kept(outside + QStringLiteral("/keep.txt"));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.close();
    // The deletion may remove this link but must not follow it, or keep.txt would be lost.
    QVERIFY(QFile::link(outside, Folder() + QStringLiteral("/link")));
    QFile sibling(user + QStringLiteral("/AutoAdjust20240101.txt"));
    QVERIFY(sibling.open(QIODevice::WriteOnly));
    sibling.close();

    Probe& e = NewEngine();
    QCOMPARE(e.clearLastResults(), 0);
    QVERIFY(!QFileInfo::exists(Folder()));
    QVERIFY(QFile::exists(outside + QStringLiteral("/keep.txt")));
    QVERIFY(QFile::exists(sibling.fileName()));

    // A link in the folder's place goes; its target stays whole.
    QVERIFY(QFile::link(outside, Folder()));
    QCOMPARE(e.clearLastResults(), 0);
    // Asks about the link itself. QFileInfo::exists would follow a link to its target, which still
    // exists, and so could not show that the link is gone.
    QVERIFY(!QFileInfo(Folder()).isSymLink());
    QVERIFY(QFile::exists(outside + QStringLiteral("/keep.txt")));

    // Without a per-user folder nothing is touched (a relative data home is
    // refused).
    QVERIFY(QDir().mkpath(Folder()));
    // Kept so that the variable can be put back before the last check: Folder() reads it again,
    // and with the relative value it would name another place.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "relative/share");
    QVERIFY(platform::LumoraUserFolder().isEmpty());
    // Having no folder to clear counts as success, not as an error.
    QCOMPARE(e.clearLastResults(), 0);
    qputenv("XDG_DATA_HOME", dataHome);
    QVERIFY(QFileInfo::exists(Folder()));
}

// ---- Histogram and exposure. ----

void TestAutoAdjustCapture::histogram_data()
{
    QTest::addColumn<QSize>("viewfinder");
    QTest::newRow("viewfinder of the picture") << QSize(640, 480);
    QTest::newRow("viewfinder 1280 x 720") << QSize(1280, 720);
}

// Counts a picture whose distribution is known exactly. The number of pixels counted follows the
// viewfinder's size and not the picture's, and the surplus is booked as value 0.
void TestAutoAdjustCapture::histogram()
{
    QFETCH(QSize, viewfinder);
    // Column x shows green x % 256 (so 0..255, then 0..127), blue 255.
    m_Host->frameSource = [](int) {
        QImage image(640, 480, QImage::Format_RGB888);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                image.setPixelColor(x, y, QColor(0, x % 256, 255));
        return image;
    };
    // The size is set before the run because RunBody reuses this engine.
    Probe& e = NewEngine();
    e.histWidth = viewfinder.width();
    e.histHeight = viewfinder.height();
    QCOMPARE(RunBody([](Probe& p) { return p.captureHistogram(); }), 0);
    // For 1280 x 720 this is 921600 - 307200 = 614400, for 640 x 480 it is 0. It goes into the
    // first bin of each colour.
    const int extra = viewfinder.width() * viewfinder.height() - 640 * 480;
    // Bin k holds 10k..10k+9: columns with those greens, 480 rows each.
    QCOMPARE(e.histG[0], 3 * 10 * 480 + extra);
    // Greens 120 to 129 occur in full in the first two runs of 256 columns, but the last run stops
    // at 127 and adds just eight: 28 x 480 = 13440. Bin 13 starts at 130 and so gets nothing from
    // the last run.
    QCOMPARE(e.histG[12], (10 + 10 + 8) * 480);
    QCOMPARE(e.histG[13], 2 * 10 * 480);
    QCOMPARE(e.histG[25], 2 * 6 * 480); // 250..255
    QCOMPARE(e.histB[25], 640 * 480);
    QCOMPARE(e.histB[0], extra);
    QCOMPARE(e.histR[0], 640 * 480 + extra);
    // The maxima are stored blue, green, red, the reverse of the order in which the three
    // histograms are named.
    QCOMPARE(e.histMax[0], 255); // blue
    QCOMPARE(e.histMax[1], 255);
    QCOMPARE(e.histMax[2], 0);
}

// The lists hold the values at which a picture was measured, in order. A hit during the sweep is
// followed by one more measurement at the value found, so that value appears twice at the end; a
// gain that hits at 0 appears once.
void TestAutoAdjustCapture::exposureSweep_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("greenHitAt"); // the exposure from which green > 160
    QTest::addColumn<int>("blueHitAt"); // the gain from which blue > 180
    QTest::addColumn<QList<int>>("exposures");
    QTest::addColumn<QList<int>>("gains");

    QList<int> all;
    // Thirteen exposures, from -13 to -1. The hit values 99 and 999 used below lie beyond anything
    // the sweep can reach.
    for (int e = -13; e <= -1; ++e)
        all << e;
    QList<int> allGains;
    for (int g = 0; g <= 250; g += 10)
        allGains << g;
    // No hit: one above the range, then the sweep up to 250 and no further.
    QTest::newRow("no hit") << -13 << -1 << 99 << 999 << (all + QList<int>{0})
                            << (allGains + QList<int>{250});
    // Blue first passes its limit at gain 30, so the sweep takes 0, 10, 20 and 30, stops there and
    // measures 30 again. The missing hit in green does not stop the gain sweep from running.
    QTest::newRow("no exposure hit, gain 30")
        << -13 << -1 << 99 << 30 << (all + QList<int>{0}) << QList<int>{0, 10, 20, 30, 30};
    QTest::newRow("hit below last")
        << -13 << -1 << -5 << 0 << QList<int>{-13, -12, -11, -10, -9, -8, -7, -6, -5, -5}
        << QList<int>{0};
    // The range the page reports when the camera has no shutter speeds. No exposure is swept, and
    // the one value used is last + 1, which is 0.
    QTest::newRow("empty range") << 0 << -1 << -99 << 0 << QList<int>{0} << QList<int>{0};
}

// The sweep is a closed loop: the engine sets a value on the host, and the picture that comes back
// depends on it. The course is then read from the trace lines.
void TestAutoAdjustCapture::exposureSweep()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, greenHitAt);
    QFETCH(int, blueHitAt);
    QFETCH(QList<int>, exposures);
    QFETCH(QList<int>, gains);

    m_Host->shutterFirst = first;
    m_Host->shutterLast = last;
    m_Host->frameSource = [&](int) {
        QImage image(640, 480, QImage::Format_RGB888);
        // The two levels lie well to either side of the limits of 160 and 180, so the result does
        // not depend on small changes in the picture.
        const int green = m_Host->exposureValue >= greenHitAt ? 200 : 100;
        const int blue = m_Host->gainValue >= blueHitAt ? 220 : 120;
        image.fill(QColor(0, green, blue));
        return image;
    };
    QCOMPARE(RunBody([](Probe& p) { return p.detect_Exposure(100); }), 0);
    QList<int> gotExposures;
    QList<int> gotGains;
    for (const QString& line : Traces()) {
        // The pattern is anchored at both ends, so other trace lines that mention an exposure or a
        // gain are not counted.
        QRegularExpression re(QStringLiteral("^TextEdit: (Exposure|Gain)=(-?\\d+) raster=100%$"));
        const QRegularExpressionMatch m = re.match(line);
        if (!m.hasMatch())
            continue;
        (m.captured(1) == QLatin1String("Exposure") ? gotExposures : gotGains)
            << m.captured(2).toInt();
    }
    QCOMPARE(gotExposures, exposures);
    QCOMPARE(gotGains, gains);
    // The camera is left on the exposure and gain found.
    QCOMPARE(m_Host->exposureValue, exposures.last());
    QCOMPARE(m_Host->gainValue, gains.last());
}

// Red grows with x and green with y, so the mean of a cell tells directly where its samples were
// taken.
void TestAutoAdjustCapture::uniformityGridSamples()
{
    Probe& e = NewEngine();
    for (int x = 0; x < 640; ++x)
        for (int y = 0; y < 480; ++y) {
            e.planeR[x][y] = x / 4.0;
            e.planeG[x][y] = y / 2.0;
            e.planeB[x][y] = 9;
        }
    // Two cells across and one down.
    e.uniX = 2;
    e.uniY = 1;
    // The corners run top left, bottom left, bottom right, top right, the order that frameSearch
    // delivers as well.
    const int vx[4] = {100, 100, 299, 299};
    const int vy[4] = {100, 199, 199, 100};
    QString name;
    e.sampleUniformityGrid(vx, vy, name);
    // Twenty samples across 100..299: the cells' means of x are
    // 100 + 199 x 4.5 / 19 and 100 + 199 x 14.5 / 19.
    QVERIFY(std::abs(e.uniCapture[0][0][0] - (100 + 199 * 4.5 / 19) / 4) < 1e-9);
    // The second cell takes samples 10 to 19, with a mean index of 14.5: x = 100 + 151.87 =
    // 251.87, and a quarter of that is 62.97. The first index of the result is the colour, the
    // second the column, the third the row.
    QVERIFY(std::abs(e.uniCapture[0][1][0] - (100 + 199 * 14.5 / 19) / 4) < 1e-9);
    // Seen downward the single cell covers 100 to 199, so its mean row is 149.5 and its green half
    // of that.
    QVERIFY(std::abs(e.uniCapture[1][0][0] - 149.5 / 2) < 1e-9);
    QVERIFY(std::abs(e.uniCapture[2][1][0] - 9) < 1e-9);
    // The grid picture is saved without the log option.
    QVERIFY(QFile::exists(name));
    QCOMPARE(QImage(name).size(), QSize(2, 1));

    // Corners outside the picture read its edge pixels.
    const int outX[4] = {-50, -50, 700, 700};
    const int outY[4] = {-40, 600, 600, -40};
    // Reading the planes at -50 or 700 would leave the arrays, so the positions have to be limited
    // to the picture. The means then lie between the values of its two outer columns, 0 and
    // 159.75.
    e.sampleUniformityGrid(outX, outY, name);
    QVERIFY(e.uniCapture[0][0][0] >= 0 && e.uniCapture[0][1][0] <= 639 / 4.0);
}

// ---- Mask and corner search. ----

void TestAutoAdjustCapture::calcAngle_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("angle");
    // Whole degrees, rounded, from 0 up to and including 360: (3, 4) is 53.13 and gives 53, (-3,
    // -4) lies half a turn further at 233.
    QTest::newRow("(3, 4)") << 3 << 4 << 53;
    QTest::newRow("(-3, -4)") << -3 << -4 << 233;
    QTest::newRow("(1, -1000)") << 1 << -1000 << 270;
    // The true angle is 359.94. It rounds to 360 and is not brought back to 0, so code that
    // compares angles has to expect both. (0, 0) has no direction and gives 0.
    QTest::newRow("(1000, -1)") << 1000 << -1 << 360;
    QTest::newRow("(0, 0)") << 0 << 0 << 0;
    QTest::newRow("(-1, 0)") << -1 << 0 << 180;
}

void TestAutoAdjustCapture::calcAngle()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, angle);
    QCOMPARE(AutoAdjustThread::calcAngle(dx, dy), angle);
}

// Builds a picture with an obvious split, lets the engine find its threshold and checks the mask
// on both sides of it.
void TestAutoAdjustCapture::binarizeSplitsDarkAndLit()
{
    Probe& e = NewEngine();
    for (int x = 0; x < 640; ++x) {
        for (int y = 0; y < 480; ++y) {
            const bool lit = x >= 200 && y >= 100;
            // The lit part varies a little, from 200 to 206, so the histogram has a small hill
            // there and not a single spike.
            const double v = lit ? 200 + (x + y) % 7 : 0;
            e.planeR[x][y] = e.planeG[x][y] = e.planeB[x][y] = v;
        }
    }
    const int threshold = e.binarizeImage();
    // A threshold from 5 to 199 divides the dark 0 from the lit part whose lowest value is 200.
    QVERIFY2(threshold >= 5 && threshold < 200, qPrintable(QString::number(threshold)));
    QCOMPARE(e.planeMask[100][300], 0.0);
    QCOMPARE(e.planeMask[400][300], 255.0);
    // The last column and row stay black.
    QCOMPARE(e.planeMask[639][300], 0.0);
    QCOMPARE(e.planeMask[400][479], 0.0);
    // The innermost pixel beside the black border is lit, so the border is one pixel wide and no
    // more.
    QCOMPARE(e.planeMask[638][478], 255.0);
}

// Each row paints a mask and states the four corners found, counted in the picture with its border
// of one pixel and moved inward. In the row with specks on either side the frame begins at row 47
// but loses rows 47 to 49 with the specks; it is found from row 50 and so gives the same result as
// the plain rectangle.
void TestAutoAdjustCapture::frameSearch_data()
{
    QTest::addColumn<QList<QRect>>("white");
    QTest::addColumn<QPolygon>("triangle");
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<int>>("verteX");
    QTest::addColumn<QList<int>>("verteY");
    QTest::addColumn<int>("count");

    // Column 100 ends up as 103 and column 539 as 536, so the corners lie inside the lit area. The
    // corners run top left, bottom left, bottom right, top right.
    const QRect frame(QPoint(100, 50), QPoint(539, 429));
    QTest::newRow("rectangle") << QList<QRect>{frame} << QPolygon() << 0
                               << QList<int>{103, 103, 536, 536} << QList<int>{53, 426, 426, 54}
                               << 1636;
    QTest::newRow("all black") << QList<QRect>() << QPolygon() << -3000 << QList<int>()
                               << QList<int>() << 0;
    // Even a square of 40 x 40 counts as a speck; its outline is 2 x (40 + 40) - 4 = 156 pixels
    // long.
    QTest::newRow("specks only") << QList<QRect>{QRect(10, 10, 5, 5), QRect(300, 200, 40, 40),
                                                 QRect(600, 400, 1, 1)}
                                 << QPolygon() << -3000 << QList<int>() << QList<int>() << 0;
    // Three corner runs would give a corner of (0, 0).
    QTest::newRow("triangle") << QList<QRect>()
                              << QPolygon({QPoint(320, 40), QPoint(600, 440), QPoint(40, 440)})
                              << -3000 << QList<int>() << QList<int>() << 0;
    // Two specks above the frame's top on the same rows: erasing the second
    // clears everything between both, the frame's top rows too.
    QTest::newRow("specks either side") << QList<QRect>{QRect(QPoint(20, 45), QPoint(24, 49)),
                                                        QRect(QPoint(600, 45), QPoint(604, 49)),
                                                        QRect(QPoint(100, 47), QPoint(539, 429))}
                                        << QPolygon() << 0 << QList<int>{103, 103, 536, 536}
                                        << QList<int>{53, 426, 426, 54} << 1636;
    // A speck on its own ahead of the frame is passed over.
    QTest::newRow("speck first") << QList<QRect>{QRect(5, 5, 3, 3), frame} << QPolygon() << 0
                                 << QList<int>{103, 103, 536, 536} << QList<int>{53, 426, 426, 54}
                                 << 1636;
}

// Figures that touch the edges of the picture, where there is no room for the outline or for the
// inward move of the corners.
void TestAutoAdjustCapture::frameSearchKeepsCornersInThePicture_data()
{
    QTest::addColumn<QPolygon>("figure");
    // A diamond whose top lies on the picture's top edge: its corner found
    // as bottom left is that top, which the fixed move would put at -3.
    QTest::newRow("diamond on the top and left edges")
        << QPolygon({QPoint(0, 200), QPoint(200, 0), QPoint(400, 200), QPoint(200, 400)});
    QTest::newRow("diamond on the bottom and right edges")
        << QPolygon({QPoint(239, 279), QPoint(439, 79), QPoint(639, 279), QPoint(439, 479)});
    QTest::newRow("the whole picture")
        << QPolygon({QPoint(0, 0), QPoint(639, 0), QPoint(639, 479), QPoint(0, 479)});
    // Reaches the last column, 340 + 300 - 1 = 639, and the last row, 280 + 200 - 1 = 479.
    QTest::newRow("rectangle in a corner") << QPolygon(QRect(340, 280, 300, 200));
}

// Whatever the figure, the corners handed on lie in the bordered picture
// (1 to 640, 1 to 480), so the layout and the points are computed inside it.
void TestAutoAdjustCapture::frameSearchKeepsCornersInThePicture()
{
    QFETCH(QPolygon, figure);
    QImage mask(640, 480, QImage::Format_Grayscale8);
    mask.fill(0);
    {
        // The inner block ends the painter before the pixels are read below.
        QPainter painter(&mask);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawPolygon(figure);
    }
    Probe& e = NewEngine();
    for (int x = 0; x < 640; ++x)
        for (int y = 0; y < 480; ++y)
            e.planeMask[x][y] = qGray(mask.pixel(x, y)) > 128 ? 255.0 : 0.0;
    // The start value lies outside the permitted range, so a corner that the search does not write
    // fails the checks.
    int vx[4] = {-1, -1, -1, -1};
    int vy[4] = {-1, -1, -1, -1};
    QCOMPARE(e.frameSearch(vx, vy), 0);
    for (int i = 0; i < 4; ++i) {
        QVERIFY2(vx[i] >= 1 && vx[i] <= 640, qPrintable(QString::number(vx[i])));
        QVERIFY2(vy[i] >= 1 && vy[i] <= 480, qPrintable(QString::number(vy[i])));
    }
}

// Paints the mask with a QPainter, copies it into the engine's plane as 0 and 255, and searches
// it. The painter has no pen, so the shapes have hard edges and no outline of their own.
void TestAutoAdjustCapture::frameSearch()
{
    QFETCH(QList<QRect>, white);
    QFETCH(QPolygon, triangle);
    QFETCH(int, result);
    QFETCH(QList<int>, verteX);
    QFETCH(QList<int>, verteY);
    QFETCH(int, count);

    QImage mask(640, 480, QImage::Format_Grayscale8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        for (const QRect& r : white)
            painter.fillRect(r, Qt::white);
        if (!triangle.isEmpty())
            painter.drawPolygon(triangle);
    }
    Probe& e = NewEngine();
    for (int x = 0; x < 640; ++x)
        for (int y = 0; y < 480; ++y)
            e.planeMask[x][y] = qGray(mask.pixel(x, y)) > 128 ? 255.0 : 0.0;
    int vx[4] = {-1, -1, -1, -1};
    int vy[4] = {-1, -1, -1, -1};
    QCOMPARE(e.frameSearch(vx, vy), result);
    // After a failed search the corners have no meaning and are not compared.
    if (result)
        return;
    QCOMPARE(QList<int>({vx[0], vx[1], vx[2], vx[3]}), verteX);
    QCOMPARE(QList<int>({vy[0], vy[1], vy[2], vy[3]}), verteY);
    const QStringList traces = Traces();
    // The length shows that the outline was followed all the way round: for 440 x 380 pixels it is
    // 2 x (440 + 380) - 4 = 1636.
    QVERIFY(traces.contains(QStringLiteral("TextEdit: Frame Count %1").arg(count)));
    // The outline starts at the top-left pixel and goes down the left side.
    QVERIFY(traces.contains(QStringLiteral("TextEdit:    0 101  %1").arg(verteY[0] - 2)));
}

// The whole picture's width beyond that of PJ1 decides between side by side and stacked, and the
// distance of the two left edges decides which projector comes first. The blend range is then
// converted into camera pixels, and nine points are placed around the seam.
void TestAutoAdjustCapture::layoutAndPoints_data()
{
    QTest::addColumn<int>("allWidth");
    QTest::addColumn<int>("allStartX");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("calcRange");
    QTest::addColumn<QList<int>>("x");
    QTest::addColumn<QList<int>>("y");

    // PJ1 is 400 x 300 at (100, 100); PJ2 starts at x 300 side by side,
    // y 300 stacked; blend range 300.
    QTest::newRow("side by side") << 700 << 100 << "Horizontal" << 2 << 62
                                  << QList<int>{290, 331, 372} << QList<int>{175, 250, 325};
    // From a distance of 10 on, the order counts as swapped; the next row shows that 9 does not.
    // The points stay the same, since the start of PJ2 is the same.
    QTest::newRow("StartX 10 away") << 700 << 110 << "Horizontal rotation" << 3 << 62
                                    << QList<int>{290, 331, 372} << QList<int>{175, 250, 325};
    QTest::newRow("StartX 9 away") << 700 << 109 << "Horizontal" << 2 << 62
                                   << QList<int>{290, 331, 372} << QList<int>{175, 250, 325};
    // 300 x 300 / 1200: 75 camera pixels.
    QTest::newRow("width difference 29") << 429 << 100 << "Vertical" << 1 << 75
                                         << QList<int>{207, 314, 421} << QList<int>{290, 337, 385};
    // Across the seam the points lie at 300 - 10 = 290 and 300 + 75 + 10 = 385, with 337 between
    // them. Along it they divide the whole width in quarters: 130 + 429 / 4 gives 237.
    QTest::newRow("stacked, StartX 30 away")
        << 429 << 130 << "Vertical rotation" << 0 << 75 << QList<int>{237, 344, 451}
        << QList<int>{290, 337, 385};
}

// Writes the frames into the engine as if they had been detected, then calls the two steps that
// work on them.
void TestAutoAdjustCapture::layoutAndPoints()
{
    QFETCH(int, allWidth);
    QFETCH(int, allStartX);
    QFETCH(QString, layout);
    QFETCH(int, side);
    QFETCH(int, calcRange);
    QFETCH(QList<int>, x);
    QFETCH(QList<int>, y);

    m_Host->settings.xDiff = 10;
    m_Host->settings.yDiff = 10;
    Probe& e = NewEngine();
    e.framePJ1.Width = 400;
    e.framePJ1.Height = 300;
    e.framePJ1.StartX = 100;
    e.framePJ1.StartY = 100;
    e.frameAll.Width = allWidth;
    e.frameAll.Height = 300;
    e.frameAll.StartX = allStartX;
    e.frameAll.StartY = 100;
    // A width difference of up to 29 still counts as stacked, as in 429 - 400.
    const bool stacked = allWidth - 400 <= 29;
    e.framePJ2.StartX = stacked ? 100 : 300;
    e.framePJ2.StartY = stacked ? 300 : 100;
    // Has to run before the points are placed, because placeMeasuringPoints is not told the layout
    // and finds it in the engine.
    QCOMPARE(e.decideLayout(), side);
    QCOMPARE(e.layoutName, layout);
    QCOMPARE(e.verticalLayout, stacked);
    QCOMPARE(e.pj2First, layout.endsWith(QLatin1String("rotation")));
    e.blendRange = 300;
    e.placeMeasuringPoints();
    // Side by side this is 300 x 400 / 1920 = 62.5, cut to 62. The points across the seam follow
    // from it: 300 - 10 = 290, 300 + 62 + 10 = 372, and 331 in the middle.
    QCOMPARE(e.calcRange, calcRange);
    QCOMPARE(QList<int>({e.measureX[0], e.measureX[1], e.measureX[2]}), x);
    QCOMPARE(QList<int>({e.measureY[0], e.measureY[1], e.measureY[2]}), y);
    if (!stacked) {
        // The scale is 400 / 1920 = 0.2083. When no such line exists, value(0) gives an empty text
        // and the check fails without reading past the list.
        const QString scale = Traces().filter(QStringLiteral("dRange=PJ1Width/1920")).value(0);
        QVERIFY2(scale.contains(QStringLiteral("0.2083")), qPrintable(scale));
    }
}

// ---- Frame detection against the fake host. ----

void TestAutoAdjustCapture::frameDetectionOnRectangles_data()
{
    QTest::addColumn<int>("targets");
    QTest::addColumn<bool>("lit");
    QTest::addColumn<int>("result");
    QTest::newRow("two targets") << 2 << true << 0;
    QTest::newRow("one target") << 1 << true << 0;
    QTest::newRow("black frames") << 2 << false << -3000;
}

// Runs the detection on ideal rectangles and checks three things: the result, the frames found,
// and the exact order of requests to the projectors.
void TestAutoAdjustCapture::frameDetectionOnRectangles()
{
    QFETCH(int, targets);
    QFETCH(bool, lit);
    QFETCH(int, result);

    if (targets == 1)
        m_Host->settings.targetIds = {kPj1};
    m_Host->settings.frameTest = true;
    // From here on the pictures depend on the test patterns the engine asks for: both rectangles,
    // one of them, or none.
    if (lit)
        m_Host->UseRectangles(kPj1Rect, kPj2Rect);
    else
        m_Host->frameSource = [](int) {
            QImage black(640, 480, QImage::Format_RGB888);
            black.fill(Qt::black);
            return black;
        };
    m_Host->Record(0).m_InputTerminalCode.SetInt(0xA2);
    m_Host->Record(1).m_TestPatternActive.SetInt(1);
    Probe& e = NewEngine();
    QCOMPARE(RunBody([](Probe& p) {
                 // The share of the progress bar this step may use; at 100 its last report must be
                 // 100.
                 p.detectSpan = 100;
                 return p.frameDetectionFunc();
             }),
             result);
    const QStringList requests = Describe(m_Host->Requests());
    const QStringList traces = Traces();
    if (result) {
        // Black pictures hold no outline, so the engine gives up, puts the page in state 15 and
        // leaves frameDetected unset.
        QCOMPARE(m_Host->GetUIState(), 15);
        QVERIFY(traces.contains(QStringLiteral("TextEdit: Frame detection failed.")));
        QVERIFY(!e.frameDetected);
        return;
    }
    QVERIFY(e.frameDetected);
    // The smoothing widens the mask by a pixel on every side; the corners
    // are bordered and moved inward.
    QCOMPARE(e.framePJ1.StartX, kPj1Rect.left() + 2);
    QCOMPARE(e.framePJ1.StartY, kPj1Rect.top() + 2);
    // The mask reaches from column 59 to 340. With the border and the inward move the corners are
    // 62 and 337, and 337 - 62 = 275 is the 280 columns less 5.
    QCOMPARE(e.framePJ1.Width, kPj1Rect.width() - 5);
    QCOMPARE(m_Host->EventsNamed(QStringLiteral("SetResultPixmap")).size(), 1);
    QCOMPARE(Describe(m_Host->EventsNamed(QStringLiteral("sigSetProgressRateToUI"))).last(),
             QStringLiteral("sigSetProgressRateToUI(100)"));
    // With one target there is no overlap to look for. The pattern is lit twice at full level,
    // blending is switched off and not on again, and no blend range is asked for.
    if (targets == 1) {
        // PJ1 alone: no other target touched, blending left off.
        for (const QString& r : requests)
            QVERIFY2(r.contains(QLatin1String("(3,")) || r.endsWith(QLatin1String("(3)")),
                     qPrintable(r));
        QCOMPARE(requests.filter(QStringLiteral("sigPJSetEdgeBlendingMode")),
                 QStringList({"sigPJSetEdgeBlendingMode(3,0)"}));
        QVERIFY(requests.filter(QStringLiteral("sigPJGetEdgeBlendingRange")).isEmpty());
        QCOMPARE(requests.filter(QStringLiteral("sigPJSetTestPatternType")),
                 QStringList(
                     {"sigPJSetTestPatternType(3,48,100)", "sigPJSetTestPatternType(3,48,100)"}));
        return;
    }
    // The pairs in order: both projectors lit, PJ1 alone, PJ2 alone, both lit again. A projector
    // that is not wanted gets level 0, so each frame can be measured by itself.
    QCOMPARE(
        requests.filter(QStringLiteral("sigPJSetTestPatternType")),
        QStringList({"sigPJSetTestPatternType(3,48,100)", "sigPJSetTestPatternType(7,48,100)",
                     "sigPJSetTestPatternType(3,48,100)", "sigPJSetTestPatternType(7,48,0)",
                     "sigPJSetTestPatternType(3,48,0)", "sigPJSetTestPatternType(7,48,100)",
                     "sigPJSetTestPatternType(3,48,100)", "sigPJSetTestPatternType(7,48,100)"}));
    QCOMPARE(requests.filter(QStringLiteral("sigPJSetEdgeBlendingMarkerRequest")),
             QStringList({"sigPJSetEdgeBlendingMarkerRequest(3,0)",
                          "sigPJSetEdgeBlendingMarkerRequest(7,0)"}));
    // Blending dims the overlap, so it is off while the frames are measured and goes on again for
    // both projectors once that is done.
    QCOMPARE(requests.filter(QStringLiteral("sigPJSetEdgeBlendingMode")),
             QStringList({"sigPJSetEdgeBlendingMode(3,0)", "sigPJSetEdgeBlendingMode(7,0)",
                          "sigPJSetEdgeBlendingMode(3,1)", "sigPJSetEdgeBlendingMode(7,1)"}));
    // PJ1 alone is asked, for side 2, which is the value decideLayout returns for this layout.
    QCOMPARE(requests.filter(QStringLiteral("sigPJGetEdgeBlendingRange")),
             QStringList({"sigPJGetEdgeBlendingRange(3,2)"}));
    QCOMPARE(e.layoutName, QStringLiteral("Horizontal"));
    // The colour values of the nine points: all inside the lit area.
    QCOMPARE(e.pointG[0][1], 255);
    QVERIFY(traces.contains(QStringLiteral("TextEdit: Frame Detection End")));
    // The middle row of points lies halfway down the whole picture.
    QCOMPARE(e.measureY[1], e.frameAll.StartY + e.frameAll.Height / 2);
}

// A cancel has to be noticed during a plain wait too, not just while an answer is outstanding.
void TestAutoAdjustCapture::frameDetectionCanceledDuringSettle()
{
    m_Host->UseRectangles(kPj1Rect, kPj2Rect);
    int patterns = 0;
    // Called for each request. The cancel is queued with a timer of 0 and so happens after this
    // handler has returned and the second pattern request has been dealt with.
    m_Host->onRequest = [&](const FakeAutoAdjustHost::Event& event) {
        // The user presses Cancel once the last pattern is acknowledged, as
        // the settling wait begins.
        if (event.name == QLatin1String("sigPJSetTestPatternType") && ++patterns == 2)
            QTimer::singleShot(0, m_Host.get(), [this]() { m_Host->Cancel(); });
    };
    QCOMPARE(RunBody([](Probe& p) { return p.frameDetectionFunc(); }), -2000);
    // The wait ended early: no picture was asked for after it.
    QCOMPARE(m_Host->EventsNamed(QStringLiteral("sigCaptureStartToUI")).size(), 0);
    QVERIFY(Traces().contains(QStringLiteral("TextEdit: User canceled")));
}

void TestAutoAdjustCapture::dynamicContrastBeforeBlendingOff()
{
    m_Host->UseRectangles(kPj1Rect, kPj2Rect);
    m_Host->settings.presetIndex = 0; // HIGH-BRIGHT
    m_Host->Record(0).GetGainInfo(0x9F00)->m_Current.SetInt(2);
    QCOMPARE(RunBody([](Probe& p) { return p.frameDetectionFunc(); }), 0);
    const QStringList requests = Describe(m_Host->Requests());
    // The single-projector searches see blending off.
    const int pj1Alone = requests.indexOf(QStringLiteral("sigPJSetTestPatternType(7,48,0)"));
    QVERIFY(pj1Alone > 0);
    // The two most recent blending requests before that point must both be off, whatever came
    // earlier.
    const QStringList before = requests.mid(0, pj1Alone).filter(QStringLiteral("EdgeBlendingMode"));
    QCOMPARE(before.mid(before.size() - 2),
             QStringList({"sigPJSetEdgeBlendingMode(3,0)", "sigPJSetEdgeBlendingMode(7,0)"}));
    // The backward search starts at the dark pattern, so it finds the last switch-off before the
    // single searches and not a later one.
    QVERIFY(requests.indexOf(QStringLiteral("sigPJSetDynamicContrast(3,159,255,0)")) <
            requests.lastIndexOf(QStringLiteral("sigPJSetEdgeBlendingMode(7,0)"), pj1Alone));
}

// The argument chooses the projector to measure: 1 is PJ2, 0 is PJ1. In a shutter request 0 opens
// and 1 closes, and PJ2 is opened before PJ1 is closed.
void TestAutoAdjustCapture::uniformityFrameShutters()
{
    m_Host->Record(1).m_ShutterMode.SetInt(0); // closed
    m_Host->settings.shutterOnAfterWait = 0;
    Probe& e = NewEngine();
    // A marker in a corner of PJ2's stored frame. It must turn up in the corners used for the
    // uniformity pass, which shows that the frame of the chosen projector was taken.
    e.framePJ2.VerteX[2] = 77;
    QCOMPARE(RunBody([](Probe& p) { return p.frameDetectionUniformityFunc(1); }), 0);
    QCOMPARE(e.uniVerteX[2], 77);
    QCOMPARE(Describe(m_Host->Requests()).filter(QStringLiteral("sigPJSetShutter")),
             QStringList({"sigPJSetShutter(7,0)", "sigPJSetShutter(3,1)"}));
    const QStringList traces = Traces();
    // With a wait of 0 both wait lines are still written.
    QVERIFY(traces.contains(QStringLiteral("TextEdit: 0 second wait start")));
    QVERIFY(traces.contains(QStringLiteral("TextEdit: 0 second wait end")));
    QVERIFY(traces.contains(QStringLiteral("PJ2 Shutter Open")));
    QVERIFY(traces.contains(QStringLiteral("PJ1 Shutter Close")));

    // One target: only PJ1's shutter opens.
    init();
    // The call of init has ended the engine behind e, so e must not be used from here on; RunBody
    // makes a new engine for the new host.
    m_Host->settings.targetIds = {kPj1};
    QCOMPARE(RunBody([](Probe& p) { return p.frameDetectionUniformityFunc(0); }), 0);
    QCOMPARE(Describe(m_Host->Requests()).filter(QStringLiteral("sigPJSetShutter")),
             QStringList({"sigPJSetShutter(3,0)"}));
}

// ---- Frame detection on the simulated scene. ----

void TestAutoAdjustCapture::sceneFrameDetection_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("side");
    QTest::newRow("side by side") << int(scenesim::Layout::Side) << "Horizontal" << 2;
    QTest::newRow("swapped") << int(scenesim::Layout::Swapped) << "Horizontal rotation" << 3;
    QTest::newRow("stacked") << int(scenesim::Layout::Stacked) << "Vertical" << 1;
}

// Lets the simulated projectors answer the requests and compares the points with the seam worked
// out from the scene's own geometry, which the engine does not know.
void TestAutoAdjustCapture::sceneFrameDetection()
{
    QFETCH(int, layout);
    QFETCH(QString, name);
    QFETCH(int, side);

    // Connects the scene to the host, whose pictures then show what the simulated projectors
    // display.
    steprig::SceneRig scene(*m_Host, scenesim::Layout(layout));
    m_Host->settings.xDiff = 10;
    m_Host->settings.yDiff = 10;
    Probe& e = NewEngine();
    QCOMPARE(RunBody([](Probe& p) {
                 p.detectSpan = 100;
                 return p.frameDetectionFunc();
             }),
             0);
    QCOMPARE(e.layoutName, name);
    QCOMPARE(Describe(m_Host->Requests()).filter(QStringLiteral("sigPJGetEdgeBlendingRange")),
             QStringList({QStringLiteral("sigPJGetEdgeBlendingRange(3,%1)").arg(side)}));
    // The detection switches blending off for its measurements, so a mode of 1 on both projectors
    // at the end shows that it was switched on again.
    QCOMPARE(scene.State(0).edgeBlending.mode, quint8(1));
    QCOMPARE(scene.State(1).edgeBlending.mode, quint8(1));

    // The seam: where the second projector's picture begins and the first
    // one's ends, in the frame, along the line the points are read on.
    const scenesim::Layout l = scenesim::Layout(layout);
    // When the projectors are swapped, the second one shows the left part of the picture.
    const int first = l == scenesim::Layout::Swapped ? 1 : 0;
    const auto a = scene.Scene().geometry().PanelFrameQuad(first);
    const auto b = scene.Scene().geometry().PanelFrameQuad(1 - first);
    // Corners go top left, top right, bottom right, bottom left.
    double begin = 0;
    double end = 0;
    // Each edge is taken as the mean of its two ends, since perspective can tilt it. Stacked,
    // these are the top edge of the second picture and the bottom edge of the first; side by side,
    // the left edge and the right edge.
    if (l == scenesim::Layout::Stacked) {
        begin = (b[0].y() + b[1].y()) / 2;
        end = (a[2].y() + a[3].y()) / 2;
    } else {
        begin = (b[0].x() + b[3].x()) / 2;
        end = (a[1].x() + a[2].x()) / 2;
    }
    // The three points are read across the seam: downward for stacked pictures, along x otherwise.
    const int* points = l == scenesim::Layout::Stacked ? e.measureY : e.measureX;
    const QString got = QStringLiteral("%1 %2 %3 seam %4..%5")
                            .arg(points[0])
                            .arg(points[1])
                            .arg(points[2])
                            .arg(begin)
                            .arg(end);
    // The corners are taken a few pixels inside each picture, so the
    // points lie up to about 4 px toward the second projector.
    QVERIFY2(std::abs(points[0] - (begin - 10)) <= 5, qPrintable(got));
    // The middle point belongs halfway between both edges; the outer ones belong 10 pixels beyond
    // them, the distance set in xDiff and yDiff.
    QVERIFY2(std::abs(points[1] - (begin + end) / 2) <= 5, qPrintable(got));
    QVERIFY2(std::abs(points[2] - (end + 10)) <= 5, qPrintable(got));
    // X0 lies in the first picture only, X1 in the blend, X2 in the second
    // only.
    QVERIFY2(points[0] < begin && points[1] > begin && points[1] < end && points[2] > end,
             qPrintable(got));
}

// Runs the engine's thread without a function from the test, so its result is read from the host.
// What the frame test changed on the projectors has to be put back.
void TestAutoAdjustCapture::sceneFrameTestRestores()
{
    steprig::SceneRig scene(*m_Host, scenesim::Layout::Side);
    m_Host->settings.frameTest = true;
    Probe& e = NewEngine();
    QVERIFY(RunToEnd(e));
    QCOMPARE(m_Host->runResult, 0);
    QCOMPARE(scene.State(0).edgeBlending.mode, quint8(1));
    QCOMPARE(scene.State(1).edgeBlending.mode, quint8(1));
    // The inputs go back, which ends the pattern.
    QCOMPARE(Describe(m_Host->Requests()).filter(QStringLiteral("sigPJSetInputRequest")),
             QStringList({"sigPJSetInputRequest(3,161)", "sigPJSetInputRequest(7,161)"}));
    QCOMPARE(scene.State(0).installation.testPattern, quint8(0));
    QCOMPARE(scene.State(1).installation.testPattern, quint8(0));
    // The picture: the mask, the nine points and the outline in green.
    const QImage picture = m_Host->resultImage;
    QCOMPARE(picture.size(), QSize(640, 480));
    // The named colour is (0, 128, 0); Qt::green would be (0, 255, 0) and would not match the
    // picture.
    const QColor green(QStringLiteral("green"));
    const int* mx = e.measureX;
    const int* my = e.measureY;
    // Three columns and three rows of points give nine crossings.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            QCOMPARE(picture.pixelColor(mx[i], my[j]), green);
    QCOMPARE(picture.pixelColor(320, 5), QColor(0, 0, 0));
    // Twenty pixels above the upper row of points is still inside the lit area, but on no point or
    // outline. Lit parts of the mask are drawn at 127, as in the BMP writer.
    QCOMPARE(picture.pixelColor(mx[1], my[0] - 20), QColor(127, 127, 127));
    // With this variable set to a file name, the picture is also saved for viewing; a normal run
    // does not need it.
    const QString saveTo = qEnvironmentVariable("AUTOADJUST_RESULT_PICTURE");
    if (!saveTo.isEmpty())
        picture.save(saveTo);
    // The result picture went to the page before the finish message.
    const QStringList names = m_Host->EventNames();
    // Checked separately because a missing event has index -1, which would pass the comparison of
    // the order below.
    QVERIFY(names.indexOf(QStringLiteral("SetResultPixmap")) >= 0);
    QVERIFY(names.indexOf(QStringLiteral("SetResultPixmap")) <
            names.indexOf(QStringLiteral("sigFrameDetectionFinishToUI")));
}

// The tests draw into images and open no window, so an application object without a user interface
// is enough for the events between host and engine.
QTEST_GUILESS_MAIN(TestAutoAdjustCapture)
#include "tst_autoadjust_capture.moc"
