/*
 * Tests the engine's black level step from its parts up to a whole run. The grid test checks where
 * the measuring points go, the comparator test drives one channel in a closed loop against
 * computed frames, and the next two run the complete step on constant frames. The last test lets
 * the engine work on a simulated scene and judges the outcome by the scene's own truth. Tests that
 * replace the engine's body set the grid and projector order by hand, then read the outcome from
 * return values, host events and traces.
 */
#include <QImage>
#include <QLoggingCategory>
#include <QMutex>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "AutoAdjustProbe.h"
#include "AutoAdjustStepRig.h"
#include "FakeAutoAdjustHost.h"
#include "autoadjust/engine/AutoAdjustClock.h"
#include "autoadjust/engine/AutoAdjustDebug.h"
#include "autoadjust/engine/AutoAdjustThread.h"
#include "model/ProjectorData.h"
#include "platform/UserFolders.h"
#include "scenesim/Truth.h"

namespace {

constexpr int kPj1 = FakeAutoAdjustHost::Pj1Id;

using proberig::Traces;

// The using-declarations make engine members public here, so test bodies can set the state a step
// expects and call a single stage without a full run.
class Probe : public proberig::BodyProbe<Probe>
{
public:
    using BodyProbe::BodyProbe;

    using AutoAdjustThread::adjustBlackLevelFunc;
    using AutoAdjustThread::black_Compare1;
    using AutoAdjustThread::black_Compare2;
    using AutoAdjustThread::blackLevelNow;
    using AutoAdjustThread::blackOverflow;
    using AutoAdjustThread::blackX;
    using AutoAdjustThread::blackY;
    using AutoAdjustThread::blendRange;
    using AutoAdjustThread::calcRange;
    using AutoAdjustThread::capture_Level_Black2;
    using AutoAdjustThread::detectSpan;
    using AutoAdjustThread::firstPJ;
    using AutoAdjustThread::frameDetected;
    using AutoAdjustThread::frameDetectionFunc;
    using AutoAdjustThread::get_ini_Black;
    using AutoAdjustThread::measureX;
    using AutoAdjustThread::measureY;
    using AutoAdjustThread::placeBlackGrid;
    using AutoAdjustThread::pointG;
    using AutoAdjustThread::pointR;
    using AutoAdjustThread::secondPJ;
    using AutoAdjustThread::verticalLayout;
};

// The grid of a side-by-side pair whose blend range is not above the limit:
// columns 100 (first side's own area), 500 (the blend) and 600, rows 100,
// 240, 380.
void PlaceTestGrid(Probe& p)
{
    // Only the first three entries are real points. Column 100 lies in the left half of a 640
    // pixel frame and columns 500 and 600 in the right half; the scripted frames below rely on
    // this to light the own point and the blend point differently.
    const int xs[5] = {100, 500, 600, 0, 0};
    const int ys[5] = {100, 240, 380, 0, 0};
    for (int i = 0; i < 5; ++i) {
        p.measureX[i] = xs[i];
        p.measureY[i] = ys[i];
    }
    p.blendRange = 100;
    p.verticalLayout = false;
    p.frameDetected = true;
}

} // namespace

class TestAutoAdjustBlackLevel : public steprig::StepTest<Probe>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void grid_data();
    void grid();
    void comparator_data();
    void comparator();
    void noModeFits();
    void stagesTraceTargetNumbers_data();
    void stagesTraceTargetNumbers();
    void sceneLowersBlackStep();

private:
    // Returns the values sent to one projector for one channel, in sending order. The event's
    // arguments are read as 0 for the projector id, 2 for the channel and 3 for the value.
    QList<int> SentBlackLevels(int id, int channel) const
    {
        QList<int> values;
        for (const auto& e : m_Host->EventsNamed(QStringLiteral("sigPJSetEdgeBlendingBlackLevel")))
            if (e.args.at(0).toInt() == id && e.args.at(2).toInt() == channel)
                values << e.args.at(3).toInt();
        return values;
    }
};

void TestAutoAdjustBlackLevel::initTestCase()
{
    InitCase();
}

// Qt Test calls this before each test function and each data row, so levels changed by one row do
// not reach the next.
void TestAutoAdjustBlackLevel::init()
{
    InitHost();
    // One zero for each of REF, R, G and B, the order in which the comparator test numbers its
    // channels.
    const int zeros[4] = {0, 0, 0, 0};
    steprig::SetBlackArea(m_Host->Record(0), 31, 31, zeros);
    steprig::SetBlackArea(m_Host->Record(1), 31, 31, zeros);
}

void TestAutoAdjustBlackLevel::cleanup()
{
    CleanupHost();
}

// ---- The measuring grid. ----

void TestAutoAdjustBlackLevel::grid_data()
{
    // At a blend range of 200 the two inner points fall onto the middle one, 331; at 300 they
    // stand apart, at 306 and 355. The outer points, 290 and 372, are the same in both rows.
    QTest::addColumn<int>("blendRange");
    QTest::addColumn<QList<int>>("columns");
    QTest::newRow("wide blend") << 300 << QList<int>{290, 306, 331, 355, 372};
    QTest::newRow("at the limit") << 200 << QList<int>{290, 331, 331, 331, 372};
}

void TestAutoAdjustBlackLevel::grid()
{
    QFETCH(int, blendRange);
    QFETCH(QList<int>, columns);
    Probe& e = NewEngine();
    // The inputs are set inside the body, just before the grid is placed, and the result is read
    // after RunToEnd has returned. X and Y get the same inputs, so one expected list serves for
    // both.
    e.body = [blendRange](Probe& p) {
        const int m[3] = {290, 331, 372};
        for (int i = 0; i < 3; ++i)
            p.measureX[i] = p.measureY[i] = m[i];
        p.calcRange = 62;
        p.blendRange = blendRange;
        p.placeBlackGrid();
        return 0;
    };
    QVERIFY(steprig::RunToEnd(e));
    QList<int> xs, ys;
    for (int i = 0; i < 5; ++i) {
        xs << e.blackX[i];
        ys << e.blackY[i];
    }
    QCOMPARE(xs, columns);
    QCOMPARE(ys, columns);
}

// ---- One comparator on a scripted plant: the camera sees the own point
// at the blend's level plus d0 plus slope x (the channel's level - its
// start), the blend point at 60. ----

void TestAutoAdjustBlackLevel::comparator_data()
{
    // The coarse rows stop at a difference of 3 either way. The fine rows go on from 1 down to 0,
    // yet accept -2. `sent` lists the levels sent, and is compared only when `result` is 0.
    QTest::addColumn<bool>("fine");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("d0");
    QTest::addColumn<int>("slope");
    QTest::addColumn<int>("rLimit");
    QTest::addColumn<QList<int>>("sent");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("overflow");
    QTest::addColumn<QString>("trace");

    const QList<int> none;
    QTest::newRow("coarse d 3 converged") << false << "G" << 0 << 3 << 1 << 31 << none << 0 << false
                                          << "Black Level: PJ1 G execCount=0";
    QTest::newRow("coarse d -3 converged") << false << "G" << 0 << -3 << 1 << 31 << none << 0
                                           << false << "Black Level: PJ1 G execCount=0";
    // From level 20 the difference of 20 gives a step of -15, to level 5. The own point then reads
    // 60 + 20 - 15 = 65, a difference of 5, and the next step goes to 3, where the difference of 3
    // ends it: two passes.
    QTest::newRow("coarse REF d 20 steps -15")
        << false << "REF" << 20 << 20 << 1 << 31 << QList<int>{5, 3} << 0 << false
        << "Black Level: PJ1 REF execCount=2";
    // Same start as the REF row but a smaller first step: 20 - 10 = 10 leaves a difference of 10,
    // and the next level, 2, leaves 2.
    QTest::newRow("coarse R d 20 steps -10")
        << false << "R" << 20 << 20 << 1 << 31 << QList<int>{10, 2} << 0 << false
        << "TextEdit: PJ1 Black Level Red Set=-10, diff=20";
    QTest::newRow("fine d 1 steps -1") << true << "G" << 5 << 1 << 1 << 31 << QList<int>{4} << 0
                                       << false << "TextEdit: PJ1 Black Level Green Set=-1, diff=1";
    QTest::newRow("fine d -2 converged") << true << "B" << 5 << -2 << 1 << 31 << none << 0 << false
                                         << "Black Level: PJ1 B execCount=0";
    // The first step of -2 takes 10 to 8 and the difference from 7 to 5; after that the level
    // falls by 1 at a time until it reaches 3 and the difference 0.
    QTest::newRow("fine REF d 7 steps -2")
        << true << "REF" << 10 << 7 << 1 << 31 << QList<int>{8, 7, 6, 5, 4, 3} << 0 << false
        << "Black Level: PJ1 REF execCount=6";
    // REF read as 0 is the floor: 0 is sent and the step may go on.
    QTest::newRow("REF floor") << false << "REF" << 0 << 0 << 1 << 31 << QList<int>{0} << 0 << false
                               << "Black Level: PJ1 Overflow    0,    0,    0,    0";
    // 5 - 15 = -10 is sent before the limit is applied, then 0 follows. Overflow is flagged
    // through blackOverflow while the comparator still returns 0, so the two have to be checked
    // separately.
    QTest::newRow("REF below 0 overflows")
        << false << "REF" << 5 << 20 << 1 << 31 << QList<int>{-10, 0} << 0 << true
        << "TextEdit: Black Level REF Overflow -10";
    // Green is checked against the R channel's limits; the start goes back.
    QTest::newRow("green beyond the R limits overflows")
        << false << "G" << 9 << -20 << 1 << 10 << QList<int>{19, 9} << 0 << true
        << "TextEdit: Black Level Green Overflow 19";
    // A camera that never follows: the pass limit ends the comparator.
    QTest::newRow("pass limit") << false << "G" << 0 << 20 << 0 << 100000 << QList<int>() << -1000
                                << false << "TextEdit: PJ1 Could not adjust.";
}

void TestAutoAdjustBlackLevel::comparator()
{
    QFETCH(bool, fine);
    QFETCH(QString, channel);
    QFETCH(int, start);
    QFETCH(int, d0);
    QFETCH(int, slope);
    QFETCH(int, rLimit);
    QFETCH(QList<int>, sent);
    QFETCH(int, result);
    QFETCH(bool, overflow);
    QFETCH(QString, trace);

    // This code is used as the index into `current`, as the channel asked of the record and as the
    // channel argument of the sent events, so all three must keep the order REF, R, G, B.
    const int code = channel == QLatin1String("REF") ? 0
                     : channel == QLatin1String("R") ? 1
                     : channel == QLatin1String("G") ? 2
                                                     : 3;
    int current[4] = {0, 0, 0, 0};
    current[code] = start;
    steprig::SetBlackArea(m_Host->Record(0), rLimit, rLimit, current);
    // Limits of the colour under test are the R channel's in the check; the
    // others stay wide, so only that rule can fire.
    if (code >= 2)
        steprig::SetBlackArea(m_Host->Record(0), 31, rLimit, current);

    FakeAutoAdjustHost* host = m_Host.get();
    // Closes the loop: the level is read from the record when the frame is made, not when the
    // lambda is set. With start 20 and d0 20, a level of 5 gives an own point of 60 + 20 + (5 -
    // 20) = 65.
    host->frameSource = [host, code, start, d0, slope](int) {
        const int level = host->Record(0).m_BlackLevelAreas[0].GetChannel(code)->m_Current.GetInt();
        QImage frame(640, 480, QImage::Format_RGB888);
        frame.fill(QColor(60, 60, 60));
        // Bounded to 0..255, since QColor takes no component outside that range.
        const int own = qBound(0, 60 + d0 + slope * (level - start), 255);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 320; ++x)
                frame.setPixelColor(x, y, QColor(own, own, own));
        return frame;
    };
    Probe& e = NewEngine();
    // The order matters: the initial levels are read and the black points captured before a
    // comparator looks at the point tables. A non-zero result from either call ends the body and
    // becomes the test's result.
    const int got = RunBody([fine, channel, code](Probe& p) {
        PlaceTestGrid(p);
        int r = p.get_ini_Black();
        if (r)
            return r;
        r = p.capture_Level_Black2();
        if (r)
            return r;
        // The green table serves for REF and B as well, because the frames are grey and have equal
        // R, G and B. Index [0][2] is the own point and [1][2] the blend point, both in the third
        // row.
        int(*table)[5] = code == 1 ? p.pointR : p.pointG;
        return fine ? p.black_Compare2(&table[0][2], &table[1][2], channel, 0)
                    : p.black_Compare1(&table[0][2], &table[1][2], channel, 0);
    });
    QVERIFY2(got == result, qPrintable(Traces().join('\n')));
    QCOMPARE(e.blackOverflow, overflow);
    const QList<int> values = SentBlackLevels(kPj1, code);
    // In the pass limit row the level moves but the picture does not, so the number of sends, 50,
    // is checked instead of the values.
    if (result == 0)
        QCOMPARE(values, sent);
    else
        QCOMPARE(values.size(), 50);
    QVERIFY2(Traces().contains(trace),
             qPrintable(Traces().filter(QStringLiteral("PJ1")).join('\n')));
    if (result != 0)
        QCOMPARE(m_Host->GetUIState(), 17);
}

// ---- The whole step. ----

// An own point lighter than its blend point in every mode of the first
// projector: the step ends before anything of that projector changes.
void TestAutoAdjustBlackLevel::noModeFits()
{
    // The frame ignores the levels sent, so the picture is the same in every mode: the own point
    // at column 100 reads 50, and the blend point at column 500 reads 40.
    m_Host->frameSource = [](int) {
        QImage frame(640, 480, QImage::Format_RGB888);
        frame.fill(QColor(40, 40, 40));
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 200; ++x)
                frame.setPixelColor(x, y, QColor(50, 50, 50));
        return frame;
    };
    NewEngine();
    QCOMPARE(RunBody([](Probe& p) {
                 PlaceTestGrid(p);
                 return p.adjustBlackLevelFunc();
             }),
             -1000);
    QCOMPARE(m_Host->GetUIState(), 17);
    QVERIFY(Traces().contains(QStringLiteral("TextEdit: PJ1 Could not adjust.")));
    // The failure must come before a level is sent, so that the projector keeps the levels it had.
    QVERIFY(m_Host->EventsNamed(QStringLiteral("sigPJSetEdgeBlendingBlackLevel")).isEmpty());
    // Both projectors show black.
    const auto patterns = m_Host->EventsNamed(QStringLiteral("sigPJSetTestPatternType"));
    QCOMPARE(patterns.size(), 2);
    QCOMPARE(patterns.at(0).args, (QVariantList{kPj1, 48, 0}));
}

void TestAutoAdjustBlackLevel::stagesTraceTargetNumbers_data()
{
    // `first` is an index into the target list, while the traces count from 1: index 1 appears as
    // PJ2. `starts` holds a sample of the stage lines, not all fourteen.
    QTest::addColumn<bool>("stacked");
    QTest::addColumn<int>("first");
    QTest::addColumn<QStringList>("starts");
    QTest::newRow("side by side, PJ2 first")
        << false << 1
        << QStringList{"TextEdit: PJ2 Coarse ADJ REF(0,2), (1,2) Start",
                       "TextEdit: PJ1 Coarse ADJ REF(4,2), (3,2) Start",
                       "TextEdit: PJ2 Coarse ADJ Green(0,2), (1,2) Start",
                       "TextEdit: PJ1 Fine ADJ Red(4,2), (3,2) Start"};
    QTest::newRow("stacked") << true << 0
                             << QStringList{"TextEdit: PJ1 Coarse ADJ REF(3,0), (3,1) Start",
                                            "TextEdit: PJ2 Coarse ADJ REF(2,4), (2,3) Start",
                                            "TextEdit: PJ2 Fine ADJ Blue(2,4), (2,3) Start"};
}

// A flat black: every comparator converges at once, the fourteen stages
// pass in order and name the projectors by their place in the target list.
void TestAutoAdjustBlackLevel::stagesTraceTargetNumbers()
{
    QFETCH(bool, stacked);
    QFETCH(int, first);
    QFETCH(QStringList, starts);
    m_Host->frameSource = [](int) {
        QImage frame(640, 480, QImage::Format_RGB888);
        frame.fill(QColor(30, 30, 30));
        return frame;
    };
    // Collects each reported value in order, so that the steps between stages can be checked as
    // well as the end.
    QList<int> progress;
    m_Host->onProgress = [&progress](int value) { progress << value; };
    NewEngine();
    QCOMPARE(RunBody([stacked, first](Probe& p) {
                 PlaceTestGrid(p);
                 p.verticalLayout = stacked;
                 // Set after PlaceTestGrid and before the step. 1 - first gives the other of the
                 // two indices, so the pair is always 0 and 1 in one order or the other.
                 p.firstPJ = first;
                 p.secondPJ = 1 - first;
                 return p.adjustBlackLevelFunc();
             }),
             0);
    const QStringList traces = Traces();
    QCOMPARE(traces.filter(QStringLiteral("Black Mode")).first(),
             QStringLiteral("TextEdit: PJ%1 Black Mode = 0").arg(first + 1));
    const QStringList got = traces.filter(QStringLiteral("ADJ ")).filter(QStringLiteral(" Start"));
    QCOMPARE(got.size(), 14);
    for (const QString& s : starts)
        QVERIFY2(got.contains(s), qPrintable(got.join('\n')));
    // One comparator count per stage, and a total of 0, show that every stage ran without needing
    // a correction.
    QCOMPARE(traces.filter(QStringLiteral("execCount=")).size(), 14);
    QVERIFY(traces.contains(QStringLiteral("Black Level: totalCount=0")));
    QCOMPARE(traces.filter(QStringLiteral("Black Level result: PJ")).size(), 2);
    // 5, 10, fourteen steps of (100 - 10) / 14 = 6, then 100.
    QCOMPARE(progress.mid(0, 3), (QList<int>{5, 10, 16}));
    // Integer division makes 90 / 14 = 6, so the stages end at 10 + 84 = 94 and the final 100 has
    // to be a report of its own.
    QCOMPARE(progress.at(progress.size() - 2), 10 + 14 * 6);
    QCOMPARE(progress.last(), 100);
}

// ---- On the simulated scene. ----

// A run with the black level step alone: the truth's black step falls to
// less than half, blending is on and the pattern off at the end.
void TestAutoAdjustBlackLevel::sceneLowersBlackStep()
{
    // The rig is built on this test's host and has to outlive the run, as the scene and both
    // projector states are read from it afterwards.
    steprig::SceneRig scene(*m_Host, scenesim::Layout::Side);
    m_Host->settings.exposureDetect = true;
    // The page's camera values.
    m_Host->settings.xDiff = 10;
    m_Host->settings.yDiff = 10;
    m_Host->settings.whiteBalance = false;
    m_Host->settings.gammaTone = false;
    m_Host->settings.blackLevel = true;
    // Taken from the scene itself, before the engine starts, so the comparison does not rest on
    // the engine's own measurements.
    const double before = scenesim::Truth(scene.Scene()).BlackStepPct();
    Probe& e = NewEngine();
    QVERIFY(steprig::RunToEnd(e));
    const double after = scenesim::Truth(scene.Scene()).BlackStepPct();
    // The run's result is checked before the black step, so a run that ended early fails here and
    // shows its projector traces. State 20 goes with success; the failing tests above end in 17.
    QVERIFY2(m_Host->runResult == 0,
             qPrintable(Traces().filter(QStringLiteral("PJ")).mid(0, 80).join('\n')));
    QCOMPARE(m_Host->GetUIState(), 20);
    // The failure text holds both percentages and the traced measurements, modes and steps, enough
    // to follow how the levels were reached.
    QVERIFY2(
        after < before / 2,
        qPrintable(QStringLiteral("%1 -> %2\n").arg(before).arg(after) +
                   Traces()
                       .filter(QRegularExpression(QStringLiteral("Color Value: Y|Black Mode|Set=")))
                       .join('\n')));
    // QCOMPARE wants both sides of the same type, hence the quint8 casts.
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(scene.State(i).edgeBlending.mode, quint8(1));
        QCOMPARE(scene.State(i).installation.testPattern, quint8(0));
    }
}

// Runs on a QCoreApplication, so no display is needed; the tests use QImage but no widgets or
// pixmaps. The moc file is included below because the Q_OBJECT class is declared in this source
// file.
QTEST_GUILESS_MAIN(TestAutoAdjustBlackLevel)
#include "tst_autoadjust_blacklevel.moc"
