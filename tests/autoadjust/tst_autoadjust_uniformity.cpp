/*
 * Tests the uniformity step of the auto-adjust engine by driving it against a fake host that
 * supplies camera frames and records each request as an event. The lower-level tests build an
 * engine, set its grid and tables directly inside RunBody, then call single calculations or one
 * projector's whole adjustment. The later tests run the engine from start to end and judge it by
 * the recorded events or, on a simulated scene, by the colour spread before and after. Frame
 * sources, settings, replies and record values go into the host before the engine is run. Results
 * are read back from the engine's tables, the traces and the order of host events.
 */
#include <QImage>
#include <QLoggingCategory>
#include <QMutex>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

#include "AutoAdjustProbe.h"
#include "AutoAdjustStepRig.h"
#include "FakeAutoAdjustHost.h"
#include "autoadjust/engine/AutoAdjustClock.h"
#include "autoadjust/engine/AutoAdjustDebug.h"
#include "autoadjust/engine/AutoAdjustThread.h"
#include "model/ProjectorData.h"
#include "scenesim/Truth.h"

using Event = FakeAutoAdjustHost::Event;

namespace {

// The ids are what the host sees as the first argument of a request. The engine's own calls take
// an index instead, so uniformityAdjust(0) shows up in the events as kPj1.
constexpr int kPj1 = FakeAutoAdjustHost::Pj1Id;
constexpr int kPj2 = FakeAutoAdjustHost::Pj2Id;

using proberig::Traces;

// Raises the engine's step methods and tables to public through using-declarations, so that tests
// can fill and read them directly. This works for members the engine declares protected or public;
// one made private there would stop the build here. The first using inherits the constructors.
class Probe : public proberig::BodyProbe<Probe>
{
public:
    using BodyProbe::BodyProbe;

    using AutoAdjustThread::calc_UniBrightness;
    using AutoAdjustThread::calc_UniCorrection;
    using AutoAdjustThread::calc_UniImage;
    using AutoAdjustThread::calc_UniJudge;
    using AutoAdjustThread::disp_Uni;
    using AutoAdjustThread::progressEnd;
    using AutoAdjustThread::rasterLevel;
    using AutoAdjustThread::traceUniTable;
    using AutoAdjustThread::uniBrightness;
    using AutoAdjustThread::uniCapture;
    using AutoAdjustThread::uniCorrection;
    using AutoAdjustThread::uniDevice;
    using AutoAdjustThread::uniformityAdjust;
    using AutoAdjustThread::uniImage;
    using AutoAdjustThread::uniOrientation;
    using AutoAdjustThread::uniPJValue;
    using AutoAdjustThread::uniTarget;
    using AutoAdjustThread::uniVerteX;
    using AutoAdjustThread::uniVerteY;
    using AutoAdjustThread::uniX;
    using AutoAdjustThread::uniY;
};

// The uniformity frame over the middle of the picture.
void PlaceFrame(Probe& p)
{
    // Corners run top left, bottom left, bottom right, top right, with y growing downward. The
    // frame is 440 x 320 and centred on (320, 240) in the 640 x 480 picture, so the edge in
    // RedLeft at x = 320 cuts it into equal halves.
    const int xs[4] = {100, 100, 540, 540};
    const int ys[4] = {80, 400, 400, 80};
    for (int k = 0; k < 4; ++k) {
        p.uniVerteX[k] = xs[k];
        p.uniVerteY[k] = ys[k];
    }
}

// A picture of one colour in the 640 x 480 size that PlaceFrame's corners and the loops in RedLeft
// rely on; a change of size has to be made in all three.
QImage Flat(int r, int g, int b)
{
    QImage frame(640, 480, QImage::Format_RGB888);
    frame.fill(QColor(r, g, b));
    return frame;
}

// The camera sees red at `red` on the left half, 150 elsewhere.
QImage RedLeft(int red)
{
    // Starts from grey and repaints the left 320 columns, so green and blue stay at 150 everywhere
    // and red is the single channel that can differ between points.
    QImage frame = Flat(150, 150, 150);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 320; ++x)
            frame.setPixelColor(x, y, QColor(red, 150, 150));
    return frame;
}

// Turns a table argument of an event into plain integers for comparison. An entry that does not
// convert to a number becomes 0 and would look like a real 0 step.
QList<int> Ints(const QVariant& list)
{
    QList<int> values;
    for (const QVariant& v : list.toList())
        values << v.toInt();
    return values;
}

// Largest distance in u'v' between a cell and the centre cell. Each XYZ cell becomes u' = 4X / (X
// + 15Y + 3Z) and v' = 9Y / (X + 15Y + 3Z), so a cell that is merely darker in the same colour
// adds nothing. The centre cell needs some light, since that sum is the divisor.
double CellSpread(const scenesim::Truth::Projector& p)
{
    const auto uv = [](const scenesim::Rgb& xyz, double* u, double* v) {
        const double d = xyz[0] + 15 * xyz[1] + 3 * xyz[2];
        *u = 4 * xyz[0] / d;
        *v = 9 * xyz[1] / d;
    };
    double uc = 0, vc = 0;
    // Cells are stored row after row, so the centre is the middle row times the row length plus
    // the middle column.
    uv(p.cells[size_t((scenesim::Truth::kRows / 2) * scenesim::Truth::kColumns +
                      scenesim::Truth::kColumns / 2)],
       &uc, &vc);
    double spread = 0;
    for (const scenesim::Rgb& cell : p.cells) {
        double u = 0, v = 0;
        uv(cell, &u, &v);
        spread = std::max(spread, std::hypot(u - uc, v - vc));
    }
    return spread;
}

} // namespace

// Qt Test calls the private slots by name: initTestCase once, then init and cleanup around every
// data row, with each _data slot supplying the rows of the test it is named after. Each row
// therefore starts with a fresh host setup and has to call NewEngine itself before it touches the
// engine.
class TestAutoAdjustUniformity : public steprig::StepTest<Probe>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void levels_data();
    void levels();
    void levelRefused_data();
    void levelRefused();
    void gridTooLarge();
    void orientation_data();
    void orientation();
    void deviceSteps_data();
    void deviceSteps();
    void brightnessAndImage();
    void oneColumnTrace();
    void passesWhileFalling();
    void worsePassRewritesBest();
    void referenceChoosesTarget_data();
    void referenceChoosesTarget();
    void sceneHalvesChromaSpread_data();
    void sceneHalvesChromaSpread();

private:
    // uniformityAdjust of PJ1 within a frame, the progress ending at 100.
    int AdjustPj1(int raster)
    {
        // The level is captured by value and set inside the body, after the engine exists. The
        // body's return value comes back as the result, 0 when the adjustment went through and
        // -1000 when it was refused.
        return RunBody([raster](Probe& p) {
            PlaceFrame(p);
            p.rasterLevel = raster;
            p.progressEnd = 100;
            return p.uniformityAdjust(0);
        });
    }
    // The table writes in the order sent. A pass sends three of them, one per colour, so pass n
    // begins at index 3n.
    QList<Event> Writes() const
    {
        return m_Host->EventsNamed(QStringLiteral("sigPJSetUniformityParamRequest"));
    }
};

void TestAutoAdjustUniformity::initTestCase()
{
    InitCase();
}

void TestAutoAdjustUniformity::init()
{
    InitHost();
    // An even grey picture is the default camera view; tests that need a colour error replace it
    // before they run the engine.
    m_Host->frameSource = [](int) { return Flat(200, 200, 200); };
}

void TestAutoAdjustUniformity::cleanup()
{
    CleanupHost();
}

// ---- Levels, the refusal and the grid limit. ----

void TestAutoAdjustUniformity::levels_data()
{
    QTest::addColumn<int>("raster");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("sent");
    // The expected level is the percentage of 4095 cut to an integer, and the target is the
    // percentage of 4080 rounded: 30 % gives 1228.5, so 1228, and 1224. Their ratio times 128,
    // less 128, is 0.4, which truncates to a step of 0.
    QTest::newRow("30 %") << 30 << 1228 << 1224 << 0;
    QTest::newRow("100 %") << 100 << 4095 << 4080 << 0;
    // The one row where the two scales drift apart enough to show. Level 40 against target 41
    // gives 40 / 41 * 128 - 128 = -3.1, cut to -3, which travels as the unsigned byte 256 - 3 =
    // 253.
    QTest::newRow("1 %") << 1 << 40 << 41 << 253;
}

// A flat picture: pass 0 writes the flat level, pass 1 measures the same
// judge and the passes end; pass 1's correction is what gets saved.
void TestAutoAdjustUniformity::levels()
{
    QFETCH(int, raster);
    QFETCH(int, level);
    QFETCH(int, target);
    QFETCH(int, sent);
    NewEngine();
    QCOMPARE(AdjustPj1(raster), 0);
    const QList<Event> writes = Writes();
    // Two passes of three colours. The second pass is needed to find that the judge no longer
    // falls.
    QCOMPARE(writes.size(), 6);
    for (int k = 0; k < 3; ++k) {
        // The third argument is the colour and the sixth and seventh are the grid, 5 columns by 4
        // rows, hence the 20 values in the list that follows.
        QCOMPARE(writes.at(k).args.mid(0, 7), (QVariantList{kPj1, 0, k, 0, 0, 5, 4}));
        QCOMPARE(Ints(writes.at(k).args.at(7)), QVector<int>(20, sent).toList());
    }
    const QStringList traces = Traces();
    QVERIFY(traces.contains(QStringLiteral("TextEdit: Red %1").arg(target)));
    const QString row = QStringList(QVector<QString>(5, QString::number(level)).toList()).join(',');
    QVERIFY(traces.contains(QStringLiteral("TextEdit: ") + row));
    QCOMPARE(traces.filter(QRegularExpression(QStringLiteral("^n=\\d"))),
             (QStringList{"n=0, Judge=  0.00", "n=1, Judge=  0.00"}));
    const QList<Event> saves = m_Host->EventsNamed(QStringLiteral("sigPJSaveUniformityRequest"));
    QCOMPARE(saves.size(), 1);
    QCOMPARE(saves.at(0).args, (QVariantList{kPj1, 0}));
    // The save has to come after the last table write, or it would not cover the correction
    // written last.
    QVERIFY(m_Host->EventNames().lastIndexOf(QStringLiteral("sigPJSaveUniformityRequest")) >
            m_Host->EventNames().lastIndexOf(QStringLiteral("sigPJSetUniformityParamRequest")));
}

void TestAutoAdjustUniformity::levelRefused_data()
{
    QTest::addColumn<int>("raster");
    // 0 and 101 lie just outside the two ends of the accepted range. The refusal has to come
    // before any table is sent, which the empty write list checks.
    QTest::newRow("0") << 0;
    QTest::newRow("101") << 101;
}

void TestAutoAdjustUniformity::levelRefused()
{
    QFETCH(int, raster);
    NewEngine();
    QCOMPARE(AdjustPj1(raster), -1000);
    QCOMPARE(m_Host->GetUIState(), 16);
    QVERIFY(
        Traces().contains(QStringLiteral("TextEdit: Uniformity level setting range is 1-100.")));
    QVERIFY(Writes().isEmpty());
}

void TestAutoAdjustUniformity::gridTooLarge()
{
    // One column over the limit while the rows sit exactly on it, so the column check alone must
    // refuse the grid. The record is filled before the engine is made.
    m_Host->Record(0).m_UniformityColumns.SetInt(33);
    m_Host->Record(0).m_UniformityRows.SetInt(24);
    NewEngine();
    QCOMPARE(AdjustPj1(30), -1000);
    QCOMPARE(m_Host->GetUIState(), 17);
    QVERIFY(Traces().contains(QStringLiteral("TextEdit: Uniformity grid is larger than 32 x 24.")));
    QVERIFY(Writes().isEmpty());
}

// ---- Orientation and the device steps. ----

void TestAutoAdjustUniformity::orientation_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("first");
    QTest::newRow("desktop front") << 0 << 0;
    QTest::newRow("ceiling rear") << 1 << 127;
    QTest::newRow("desktop rear") << 2 << 0;
    QTest::newRow("ceiling front") << 3 << 127;
    QTest::newRow("auto") << 4 << 0;
}

// Top left at the target, bottom right at twice it: the ceiling codes send
// the bottom-right point first. The orientation is read before the write.
void TestAutoAdjustUniformity::orientation()
{
    QFETCH(int, code);
    QFETCH(int, first);
    FakeAutoAdjustHost::Reply reply;
    // The reply edits the projector record when the engine asks for the orientation, so the code
    // reaches the engine by the same request it uses in a real run and not through uniOrientation
    // directly.
    reply.edit = [code](CProjectorData& record, const QVariantList&) {
        record.m_Orientation.SetInt(code);
    };
    m_Host->SetReply(QStringLiteral("sigPJGetOrientation"), reply);
    NewEngine();
    QCOMPARE(RunBody([](Probe& p) {
                 p.rasterLevel = 30;
                 p.uniX = 5;
                 p.uniY = 4;
                 for (int c = 0; c < 3; ++c)
                     for (int y = 0; y < 4; ++y)
                         for (int x = 0; x < 5; ++x)
                             p.uniCorrection[c][y][x] = 1224;
                 // uniCorrection is indexed colour, row, column, so [3][4] is the bottom right of
                 // the 5 x 4 grid. Twice the target of 1224 becomes the largest step, 127, and
                 // every other point becomes 0, which makes the marked corner easy to find in the
                 // list.
                 for (int c = 0; c < 3; ++c)
                     p.uniCorrection[c][3][4] = 2448;
                 return p.disp_Uni(0);
             }),
             0);
    QCOMPARE(m_Engine->uniOrientation, code);
    const QList<Event> writes = Writes();
    QCOMPARE(writes.size(), 3);
    for (const Event& w : writes) {
        const QList<int> values = Ints(w.args.at(7));
        QCOMPARE(values.first(), first);
        // The opposite end of the list must hold the other value. With the ceiling codes the 127
        // is first and the last entry is 0; with the others it is the reverse.
        QCOMPARE(values.last(), 127 - first);
    }
    const QStringList names = m_Host->EventNames();
    QVERIFY(names.indexOf(QStringLiteral("sigPJGetOrientation")) <
            names.indexOf(QStringLiteral("sigPJSetUniformityParamRequest")));
}

void TestAutoAdjustUniformity::deviceSteps_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("pj");
    QTest::addColumn<int>("step");
    // 2448 / 1224 * 128 - 128 is 128, one more than a signed byte holds, so the step is held at
    // 127. A correction of 0 gives exactly -128, the other end of the range.
    QTest::newRow("twice the target") << 2448 << 2448 << 127;
    // The correction is first limited to 4095, the top of the 12-bit scale, and that limited value
    // is what uniPJValue keeps.
    QTest::newRow("above the scale") << 5000 << 4095 << 127;
    QTest::newRow("zero") << 0 << 0 << -128;
    QTest::newRow("at the target") << 1224 << 1224 << 0;
    // 1100 / 1224 * 128 - 128 is about -12.97 and is expected as -12: the cut goes toward zero and
    // comes after the subtraction. Cutting 115.03 to 115 first would give -13.
    QTest::newRow("below") << 1100 << 1100 << -12;
}

void TestAutoAdjustUniformity::deviceSteps()
{
    QFETCH(int, value);
    QFETCH(int, pj);
    QFETCH(int, step);
    NewEngine();
    QCOMPARE(RunBody([value](Probe& p) {
                 p.rasterLevel = 30;
                 p.uniX = 1;
                 p.uniY = 1;
                 p.uniOrientation = 0;
                 // A single point of one colour is enough, because each value is converted by
                 // itself against the common target. The middle colour also shows that the colour
                 // index is kept through all three tables.
                 p.uniCorrection[1][0][0] = value;
                 p.calc_UniCorrection();
                 return 0;
             }),
             0);
    QCOMPARE(m_Engine->uniTarget, 1224);
    QCOMPARE(m_Engine->uniPJValue[1][0][0], pj);
    QCOMPARE(m_Engine->uniDevice[1][0][0], step);
}

// The colour ratio to the centre with luminance divided out, a black point
// other than the centre, the damped correction and the judge.
void TestAutoAdjustUniformity::brightnessAndImage()
{
    NewEngine();
    QCOMPARE(RunBody([](Probe& p) {
                 p.uniX = 3;
                 p.uniY = 3;
                 for (int c = 0; c < 3; ++c)
                     for (int x = 0; x < 3; ++x)
                         for (int y = 0; y < 3; ++y) {
                             // All captures start equal and all factors at 1.0, so each later
                             // difference comes from the points changed below.
                             p.uniCapture[c][x][y] = 128;
                             p.uniImage[c][x][y] = 1.0;
                         }
                 // Twice the light in every colour: the same colour.
                 for (int c = 0; c < 3; ++c)
                     p.uniCapture[c][2][2] =
                         255 * std::pow(2 * std::pow(128 / 255.0, 2.2), 1 / 2.2);
                 // A black point has no colour to compare. It is expected to get the neutral ratio
                 // 1.0, so that it neither asks for a correction nor adds to the judge.
                 for (int c = 0; c < 3; ++c)
                     p.uniCapture[c][0][0] = 0;
                 return p.calc_UniBrightness();
             }),
             0);
    Probe& e = *m_Engine;
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(e.uniBrightness[c][1][1], 1.0);
        QCOMPARE(e.uniBrightness[c][0][0], 1.0);
        QVERIFY(std::abs(e.uniBrightness[c][2][2] - 1.0) < 1e-9);
    }
    QVERIFY(std::abs(e.calc_UniJudge()) < 1e-9);

    // Red 20 % too strong at one point: its factor is divided by 1.1.
    e.uniBrightness[0][0][1] = 1.2;
    // With a damping of 0.5 half of the 20 % excess is taken: 1 + 0.5 * (1.2 - 1) = 1.1, and the
    // factor goes from 1.0 to 1 / 1.1. Green at the same point had a ratio of 1.0 and must keep
    // its factor.
    e.calc_UniImage(0.5);
    QVERIFY(std::abs(e.uniImage[0][0][1] - 1 / 1.1) < 1e-12);
    QCOMPARE(e.uniImage[1][0][1], 1.0);
    QVERIFY(e.calc_UniJudge() > 0);

    // A black centre cannot be judged.
    for (int c = 0; c < 3; ++c)
        e.uniCapture[c][1][1] = 0;
    // Every ratio is taken against the centre, so without light there the calculation has to fail
    // instead of dividing by zero.
    QCOMPARE(e.calc_UniBrightness(), -1000);
}

void TestAutoAdjustUniformity::oneColumnTrace()
{
    NewEngine();
    QCOMPARE(RunBody([](Probe& p) {
                 p.uniX = 1;
                 p.uniY = 3;
                 // uniImage is indexed colour, column, row, unlike uniCorrection. With one column
                 // and three rows each row holds a single value, so the trace must print three
                 // lines without separators, each number to six significant digits.
                 for (int c = 0; c < 3; ++c)
                     for (int y = 0; y < 3; ++y)
                         p.uniImage[c][0][y] = 1.0 / 3 + y;
                 p.traceUniTable("TextEdit: Uniformity Image data", p.uniImage);
                 return 0;
             }),
             0);
    const QStringList traces = Traces();
    const int at = traces.indexOf(QStringLiteral("TextEdit: Uniformity Image data"));
    QVERIFY(at >= 0);
    QCOMPARE(traces.mid(at + 1, 4), (QStringList{"TextEdit: Red", "TextEdit: 0.333333",
                                                 "TextEdit: 1.33333", "TextEdit: 2.33333"}));
}

// ---- The passes. ----

// A red excess that shrinks with every capture: the judge keeps falling
// and all eleven passes run.
void TestAutoAdjustUniformity::passesWhileFalling()
{
    int frames = 0;
    // Five captures make up a pass here, so the integer division keeps red constant within one:
    // 190 in pass 0, 187 in pass 1, down to 160 in pass 10. The counter lives on this test's
    // stack, so the source is valid just while the test runs.
    m_Host->frameSource = [&frames](int) { return RedLeft(190 - 3 * (frames++ / 5)); };
    NewEngine();
    QCOMPARE(AdjustPj1(30), 0);
    QStringList status;
    for (int p = 0; p <= 10; ++p)
        status << QStringLiteral("n=%1").arg(p);
    QStringList got;
    for (const QString& line : Traces().filter(QRegularExpression(QStringLiteral("^n=\\d+,"))))
        got << line.section(QLatin1Char(','), 0, 0);
    QCOMPARE(got, status);
    // Eleven passes of three colours and no extra write, because the last pass is also the best
    // one.
    QCOMPARE(Writes().size(), 33);
    QCOMPARE(m_Host->EventsNamed(QStringLiteral("sigPJSaveUniformityRequest")).size(), 1);
}

// Better in pass 1, worse in pass 2: pass 1's correction is written again
// before the save.
void TestAutoAdjustUniformity::worsePassRewritesBest()
{
    int frames = 0;
    const int red[3] = {180, 155, 175};
    // Pass 0 sees red at 180, pass 1 at 155 and pass 2 at 175. qMin keeps any further capture at
    // the last value, so the index stays inside the array.
    m_Host->frameSource = [&frames, red](int) { return RedLeft(red[qMin(frames++ / 5, 2)]); };
    NewEngine();
    QCOMPARE(AdjustPj1(30), 0);
    const QList<Event> writes = Writes();
    // Passes 0, 1, 2, then pass 1's again.
    QCOMPARE(writes.size(), 12);
    for (int k = 0; k < 3; ++k) {
        // Writes 3 to 5 belong to pass 1, 6 to 8 to pass 2 and 9 to 11 are the repeat, so each
        // colour is compared with its own table from pass 1.
        QCOMPARE(Ints(writes.at(9 + k).args.at(7)), Ints(writes.at(3 + k).args.at(7)));
        // Red alone is required to differ between passes 1 and 2, which shows that the repeat is
        // not simply pass 2 sent twice. Green and blue are left free.
        QVERIFY(Ints(writes.at(6 + k).args.at(7)) != Ints(writes.at(3 + k).args.at(7)) || k > 0);
    }
    QVERIFY(m_Host->EventNames().lastIndexOf(QStringLiteral("sigPJSaveUniformityRequest")) >
            m_Host->EventNames().lastIndexOf(QStringLiteral("sigPJSetUniformityParamRequest")));
}

// ---- The step in a run. ----

void TestAutoAdjustUniformity::referenceChoosesTarget_data()
{
    QTest::addColumn<int>("reference");
    QTest::addColumn<QVariantList>("saved");
    QTest::addColumn<bool>("pj1First");
    QTest::newRow("PJ1") << 1 << QVariantList{kPj1} << true;
    QTest::newRow("PJ2") << 2 << QVariantList{kPj2} << false;
}

void TestAutoAdjustUniformity::referenceChoosesTarget()
{
    QFETCH(int, reference);
    QFETCH(QVariantList, saved);
    QFETCH(bool, pj1First);
    // The other adjustments are switched off so that the run reaches uniformity without them and
    // their requests do not mix with the events checked here.
    m_Host->settings.whiteBalance = false;
    m_Host->settings.gammaTone = false;
    m_Host->settings.uniformity = true;
    m_Host->settings.reference = reference;
    // QRect corners are inclusive, so each picture is 280 x 320, and the two share the 40 columns
    // from x = 300 to 339.
    m_Host->UseRectangles(QRect(QPoint(60, 80), QPoint(339, 399)),
                          QRect(QPoint(300, 80), QPoint(579, 399)));
    Probe& e = NewEngine();
    QVERIFY(steprig::RunToEnd(e));
    QCOMPARE(m_Host->runResult, 0);
    QVariantList savedIds;
    for (const Event& s : m_Host->EventsNamed(QStringLiteral("sigPJSaveUniformityRequest")))
        savedIds << s.args.at(0);
    QCOMPARE(savedIds, saved);

    // The progress of the uniformity step (caption kind 4).
    QList<int> progress;
    // Progress values carry no step of their own, so the most recent SetProgressStep decides
    // whether they count. Values from other steps would break the look at the neighbours of 50
    // below.
    bool inStep = false;
    for (const Event& ev : m_Host->Events()) {
        if (ev.name == QLatin1String("SetProgressStep"))
            inStep = ev.args.value(1).toInt() == 4;
        else if (inStep && ev.name == QLatin1String("sigSetProgressRateToUI"))
            progress << ev.args.at(0).toInt();
    }
    // PJ1 has the range up to 50 and PJ2 the range from 50 to 100. A skipped projector jumps
    // straight to its end, so the values on either side of 50 tell which one really ran.
    QVERIFY(progress.contains(50));
    const int at50 = progress.indexOf(50);
    QCOMPARE(progress.last(), 100);
    if (pj1First) {
        QVERIFY(progress.at(at50 - 1) > 0); // PJ1's passes led there
        QCOMPARE(progress.at(at50 + 1), 100);
    } else {
        QCOMPARE(progress.at(at50 - 1), 0); // PJ1 skipped at once
        QVERIFY(progress.at(at50 + 1) > 50);
    }
    // Both shutters opened at the end of the step.
    QList<QVariantList> shutters;
    for (const Event& s : m_Host->EventsNamed(QStringLiteral("sigPJSetShutter")))
        shutters << s.args;
    // The size is checked first because the start index for mid is counted back from the end. The
    // last two requests must come in the order PJ1, PJ2.
    QVERIFY(shutters.size() >= 2);
    QCOMPARE(shutters.mid(shutters.size() - 2),
             (QList<QVariantList>{QVariantList{kPj1, 0}, QVariantList{kPj2, 0}}));
}

// ---- On the simulated scene. ----

void TestAutoAdjustUniformity::sceneHalvesChromaSpread_data()
{
    QTest::addColumn<int>("orientation");
    QTest::newRow("desktop") << 0;
    QTest::newRow("PJ2 on the ceiling") << 3;
}

void TestAutoAdjustUniformity::sceneHalvesChromaSpread()
{
    QFETCH(int, orientation);
    steprig::SceneRig scene(*m_Host, scenesim::Layout::Side);
    // Index 1 is PJ2, so the second row turns that projector alone. A table sent in the wrong
    // point order would then correct the wrong corners and show up in its spread.
    scene.SetOrientation(1, orientation);
    m_Host->settings.exposureDetect = true;
    // The page's camera values.
    m_Host->settings.xDiff = 10;
    m_Host->settings.yDiff = 10;
    m_Host->settings.whiteBalance = false;
    m_Host->settings.gammaTone = false;
    m_Host->settings.uniformity = true;
    // Each projector's own light: the other's shutter closed for the truth,
    // so that the overlap does not mix in a colour this step cannot change.
    const auto spreadOf = [&scene](int i) {
        pjsim::ProjectorState& other = scene.State(1 - i);
        // The shutter is put back after the measurement, so that neither the run nor the second
        // measurement starts from a changed scene. Truth is built anew on every call and therefore
        // reflects the uniformity tables of that moment.
        const quint8 shutter = other.installation.shutter;
        other.installation.shutter = 0;
        const double spread = CellSpread(scenesim::Truth(scene.Scene()).Of(i));
        other.installation.shutter = shutter;
        return spread;
    };
    const double before[2] = {spreadOf(0), spreadOf(1)};
    Probe& e = NewEngine();
    QVERIFY(steprig::RunToEnd(e, 300000));
    QVERIFY2(m_Host->runResult == 0,
             qPrintable(Traces().filter(QStringLiteral("TextEdit")).mid(0, 60).join('\n')));
    // PJ1's blue falls off toward its corners by several per cent: halved.
    // PJ2's own spread is near 0.001 u'v', whose red deficit stays below
    // the step of 1/128 that truncated corrections keep: it must not grow.
    const double after[2] = {spreadOf(0), spreadOf(1)};
    const QString figures = QStringLiteral("PJ1 %1 -> %2, PJ2 %3 -> %4")
                                .arg(before[0])
                                .arg(after[0])
                                .arg(before[1])
                                .arg(after[1]);
    QVERIFY2(after[0] < before[0] / 2, qPrintable(figures));
    // The 5 % allowance is for a spread that is already tiny: 0.001 may end at up to 0.00105.
    QVERIFY2(after[1] <= before[1] * 1.05, qPrintable(figures));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(scene.State(i).uniformity.storedTable, quint8(0));
        QCOMPARE(scene.State(i).edgeBlending.mode, quint8(1));
        QCOMPARE(scene.State(i).uniformity.mode, quint8(1));
    }
    // Each colour's table must hold all 160 grid points, for both projectors and in every pass.
    for (const Event& w : Writes())
        QCOMPARE(w.args.at(7).toList().size(), 160);
    // No reference is set in this test, and both projectors are adjusted, so each is saved once.
    QCOMPARE(m_Host->EventsNamed(QStringLiteral("sigPJSaveUniformityRequest")).size(), 2);
}

// The tests need an event loop but no window system, and QImage works without one. The moc file is
// included because the Q_OBJECT class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestAutoAdjustUniformity)
#include "tst_autoadjust_uniformity.moc"
