/*
 * Runs the gamma tone part of the auto adjust engine against a simulated plant and checks what it
 * sends to the host. Apart from the pure table lookups, a test sets levels in m_Plant and settings
 * or records in m_Host, then hands Run a lambda that drives the engine through a Probe. The
 * outcome is read back from the recorded host events, the trace lines and the fields of m_Engine.
 * All plant and host setup has to come before Run, because the lambda already measures and
 * adjusts. Qt Test calls init and cleanup around each data row, so a row can't rely on what an
 * earlier one set up.
 */
#include <QLoggingCategory>
#include <QtTest>

#include <climits>

#include "AdjustPlantRig.h"
#include "autoadjust/engine/AutoAdjustStepTables.h"

using namespace adjustrig;

namespace {

constexpr int kPj1 = FakeAutoAdjustHost::Pj1Id;
constexpr int kPj2 = FakeAutoAdjustHost::Pj2Id;
// Marks a row that expects no gamma request at all. A real value is held in a char, so it can't
// collide with INT_MIN.
constexpr int kNone = INT_MIN;

// Presets one stored gamma tone value: color picks the list and point the entry in it. The caller
// must keep color within 0 to 2 and point within the list, as nothing is checked here. The value
// is narrowed to char, so it should lie between -128 and 127.
void SetGamma(FakeAutoAdjustHost& host, int index, int color, int point, int value)
{
    CProjectorData& record = host.Record(index);
    QVector<CVariantParameter>* lists[3] = {&record.m_GammaTone0, &record.m_GammaTone1,
                                            &record.m_GammaTone2};
    (*lists[color])[point].SetChar(char(value));
}

} // namespace

class TestAutoAdjustGamma : public PlantTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tables_data();
    void tables();
    void compareSteps_data();
    void compareSteps();
    void overflow_data();
    void overflow();
    void neverConverges_data();
    void neverConverges();
    void baseChoice_data();
    void baseChoice();
    void maskZero();
    void maskOnlyEighty();

private:
    // In these events args[0] is the projector id, args[1] the value sent, args[2] the point and
    // args[3] the colour, where 1 is green.
    QList<FakeAutoAdjustHost::Event> GammaSets() const
    {
        return m_Host->EventsNamed(QStringLiteral("sigPJSetGammaToneValue"));
    }
};

void TestAutoAdjustGamma::initTestCase()
{
    InitCase();
}

void TestAutoAdjustGamma::init()
{
    InitHost();
}

void TestAutoAdjustGamma::cleanup()
{
    CleanupHost();
}

void TestAutoAdjustGamma::tables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QVector<int>>("ds");
    QTest::addColumn<QVector<int>>("steps");
    // ds and steps pair up by index. A difference of 3 or -3 still gives step 0, the converged
    // window, while 15 gives 10 here and 20 in the 60/80 table.
    QTest::newRow("gamma_ADJ1 20/40")
        << "gamma_ADJ1 20/40" << QVector<int>{15, 10, 7, 4, 3, -3, -4, -7, -10, -15}
        << QVector<int>{10, 7, 3, 1, 0, 0, -1, -3, -7, -10};
    QTest::newRow("gamma_ADJ1 60/80")
        << "gamma_ADJ1 60/80" << QVector<int>{15, 10, 7, 4, 3, -3, -4, -7, -10, -15}
        << QVector<int>{20, 15, 10, 5, 0, 0, -5, -10, -15, -20};
    // The window is narrower here: just 1 and -1 give step 0 among these values, and a difference
    // of 2 already steps by 1.
    QTest::newRow("gamma_ADJ3") << "gamma_ADJ3" << QVector<int>{10, 6, 4, 2, 1, -1, -2, -4, -7}
                                << QVector<int>{7, 4, 2, 1, 0, 0, -1, -2, -4};
}

void TestAutoAdjustGamma::tables()
{
    QFETCH(QString, table);
    QFETCH(QVector<int>, ds);
    QFETCH(QVector<int>, steps);
    using namespace autoadjuststeps;
    const CAutoAdjustStepTable* all[] = {&kGammaAdj1Low, &kGammaAdj1High, &kGammaAdj3};
    for (const CAutoAdjustStepTable* t : all) {
        // The row's text must equal the table's own name exactly, since that is how the table is
        // found.
        if (table != QLatin1String(t->name))
            continue;
        for (int i = 0; i < ds.size(); ++i) {
            QCOMPARE(t->RowOf(ds[i]).step, steps[i]);
            // Step 0 and the converged flag have to agree, otherwise a comparator could stop early
            // or keep sending steps of 0.
            QCOMPARE(t->RowOf(ds[i]).converged, steps[i] == 0);
        }
        return;
    }
    // Reached when no name matched, so a renamed table fails the row instead of passing without a
    // single comparison.
    QFAIL("no such table");
}

// Each comparator on a plant where a gamma tone step moves the camera
// value by one: the first value sent, its target and the count.
void TestAutoAdjustGamma::compareSteps_data()
{
    QTest::addColumn<bool>("fine");
    QTest::addColumn<int>("reference");
    QTest::addColumn<int>("gammaBase");
    QTest::addColumn<bool>("swapped");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("pj1");
    QTest::addColumn<int>("pj2");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("firstSent");
    QTest::addColumn<int>("execCount");

    // The difference is pj1 - pj2 = 3, inside the gamma_ADJ1 window, so nothing is sent and the
    // count stays 0.
    QTest::newRow("adj1 d 3 converged")
        << false << 1 << 0 << false << 1 << 103 << 100 << kPj2 << kNone << 0;
    QTest::newRow("adj1 d -3 converged")
        << false << 1 << 0 << false << 1 << 97 << 100 << kPj2 << kNone << 0;
    // The same difference of 3 lies outside the finer window. PJ2 goes up by 1 twice, the
    // difference falls from 3 to 2 to 1, and 1 counts as converged, hence two sets.
    QTest::newRow("adj3 d 3 steps 1")
        << true << 1 << 0 << false << 1 << 103 << 100 << kPj2 << 1 << 2;
    QTest::newRow("adj3 d -3 steps -1")
        << true << 1 << 0 << false << 1 << 97 << 100 << kPj2 << -1 << 2;
    // The first step of 20 overshoots to 15 - 20 = -5, and one more set brings the difference back
    // into the window.
    QTest::newRow("adj1 60% d 15")
        << false << 1 << 0 << false << 3 << 115 << 100 << kPj2 << 20 << 2;
    // At 20 % the first step is 10 and leaves 5. Two steps of 1 then reach 4 and 3, and 3 is in
    // the window, which makes three sets.
    QTest::newRow("adj1 20% d 15")
        << false << 1 << 0 << false << 1 << 115 << 100 << kPj2 << 10 << 3;
    // With reference 0 the gammaBase value decides which projector stays fixed: 0 keeps the first
    // and raises the second, 1 keeps the second and lowers the first.
    QTest::newRow("automatic base 0 raises the second")
        << false << 0 << 0 << false << 4 << 115 << 100 << kPj2 << 20 << 2;
    QTest::newRow("automatic base 1 lowers the first")
        << false << 0 << 1 << false << 3 << 115 << 100 << kPj1 << -20 << 2;
    // An explicit reference names the projector that stays fixed, so reference 2 moves PJ1.
    QTest::newRow("reference PJ2 lowers PJ1")
        << false << 2 << 1 << false << 3 << 115 << 100 << kPj1 << -20 << 2;
    QTest::newRow("reference PJ1 swapped")
        << false << 1 << 0 << true << 3 << 115 << 100 << kPj2 << 20 << 2;
}

void TestAutoAdjustGamma::compareSteps()
{
    QFETCH(bool, fine);
    QFETCH(int, reference);
    QFETCH(int, gammaBase);
    QFETCH(bool, swapped);
    QFETCH(int, k);
    QFETCH(int, pj1);
    QFETCH(int, pj2);
    QFETCH(int, target);
    QFETCH(int, firstSent);
    QFETCH(int, execCount);

    // Point k stands for a level of 20 * k percent, so k = 3 is measured at 60 %. The plant level
    // and the k given to the comparator must match.
    m_Plant.level = 20 * k;
    // The plant and the probe's placement get the same flag, so that the simulated picture and the
    // engine's idea of the layout agree.
    m_Plant.swapped = swapped;
    m_Plant.base[0][1] = pj1;
    m_Plant.base[1][1] = pj2;
    const QString green = QStringLiteral("G");
    const int result = Run([&](Probe& e) {
        e.PlaceHorizontal(swapped);
        e.referenceProjector = reference;
        e.gammaBase = gammaBase;
        // A non-zero code ends the lambda at once and becomes the result of Run, which the check
        // for 0 below then reports.
        if (int r = e.capture_Level())
            return r;
        return fine ? e.gamma_ADJ3(e.firstPointOf(green), e.secondPointOf(green), green, k)
                    : e.gamma_ADJ1(e.firstPointOf(green), e.secondPointOf(green), green, k);
    });
    QCOMPARE(result, 0);
    const QList<FakeAutoAdjustHost::Event> sets = GammaSets();
    if (firstSent == kNone) {
        QVERIFY(sets.isEmpty());
    } else {
        QVERIFY(!sets.isEmpty());
        QCOMPARE(sets[0].args[0].toInt(), target);
        QCOMPARE(sets[0].args[1].toInt(), firstSent);
        QCOMPARE(sets[0].args[2].toInt(), k);
        QCOMPARE(sets[0].args[3].toInt(), 1);
    }
    // A converged comparator still reads its value once.
    QVERIFY(!m_Host->EventsNamed(QStringLiteral("sigPJGetGammaToneValue")).isEmpty());
    // The traces number the projectors 1 and 2, whereas target holds the host's id.
    const int n = target == kPj1 ? 1 : 2;
    const QStringList traces = Traces();
    QVERIFY2(
        traces.contains(QStringLiteral("Gamma Tone: PJ%1 G execCount=%2").arg(n).arg(execCount)),
        qPrintable(traces.join(QLatin1Char('\n'))));
    QCOMPARE(m_Engine->levelCount, execCount);
    // The label is reversed just for a swapped layout with an explicit reference. The number
    // printed after it is pj1 - pj2 in both cases.
    const QString label = swapped && reference != 0 ? QStringLiteral("pj1_dat - pj0_dat diff=")
                                                    : QStringLiteral("pj0_dat - pj1_dat diff=");
    const int d0 = pj1 - pj2;
    QVERIFY(traces.contains(QStringLiteral("TextEdit: PJ%1 %2%3").arg(n).arg(label).arg(d0)));
}

// Values at the ends of the range: the step is clamped, and a read 127 or
// -128 is an overflow even with d in the window.
void TestAutoAdjustGamma::overflow_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<int>("d");
    QTest::addColumn<QVector<int>>("sent");
    // At 60 % a difference of 15 asks for a step of 20, and 120 + 20 = 140 is clamped to 127. The
    // next pass reads 127, treats it as overflow, sends it once more and ends, so 127 appears
    // twice.
    QTest::newRow("step past 127") << 120 << 15 << QVector<int>{127, 127};
    // The difference is 0, yet the value read is already at the end of the range, so the overflow
    // branch sends it a single time.
    QTest::newRow("127 in the window") << 127 << 0 << QVector<int>{127};
    QTest::newRow("step past -128") << -120 << -15 << QVector<int>{-128, -128};
}

void TestAutoAdjustGamma::overflow()
{
    QFETCH(int, initial);
    QFETCH(int, d);
    QFETCH(QVector<int>, sent);
    // Record 1 is PJ2, colour 1 is green and point 3 is the 60 % level used below.
    SetGamma(*m_Host, 1, 1, 3, initial);
    m_Plant.frozen = true;
    m_Plant.level = 60;
    m_Plant.base[0][1] = 100 + d;
    m_Plant.base[1][1] = 100;
    const QString green = QStringLiteral("G");
    const int result = Run([&](Probe& e) {
        e.PlaceHorizontal(false);
        e.referenceProjector = 1;
        if (int r = e.get_ini_Gamma())
            return r;
        if (int r = e.capture_Level())
            return r;
        return e.gamma_ADJ1(e.firstPointOf(green), e.secondPointOf(green), green, 3);
    });
    QCOMPARE(result, 0);
    QVector<int> got;
    for (const FakeAutoAdjustHost::Event& e : GammaSets()) {
        QCOMPARE(e.args[0].toInt(), kPj2);
        got << e.args[1].toInt();
    }
    QCOMPARE(got, sent);
    const int end = sent.last();
    // gammaNow is indexed by colour, projector and point, in that order.
    QCOMPARE(m_Engine->gammaNow[1][1][3], end);
    QVERIFY(Traces().contains(QStringLiteral("TextEdit: PJ2 Gamma 60% Overflow%1").arg(end)));
}

// A plant that overshoots each step never converges: 50 iterations, then
// the could-not-adjust ending.
void TestAutoAdjustGamma::neverConverges_data()
{
    QTest::addColumn<bool>("fine");
    QTest::addColumn<int>("gain");
    QTest::addColumn<int>("d");
    // At 20 % a difference of 4 steps by 1, which the gain turns into 9 and so into a difference
    // of -5. The step back of -1 returns it to 4, and the loop swings between the two without
    // meeting the window.
    QTest::newRow("gamma_ADJ1") << false << 9 << 4;
    // The same swing for the finer table: 2 becomes -3 after one step and 2 again after the next.
    QTest::newRow("gamma_ADJ3") << true << 5 << 2;
}

void TestAutoAdjustGamma::neverConverges()
{
    QFETCH(bool, fine);
    QFETCH(int, gain);
    QFETCH(int, d);
    m_Plant.gammaGain = gain;
    m_Plant.level = 20;
    m_Plant.base[0][1] = 100 + d;
    m_Plant.base[1][1] = 100;
    const QString green = QStringLiteral("G");
    const int result = Run([&](Probe& e) {
        e.PlaceHorizontal(false);
        e.referenceProjector = 1;
        if (int r = e.capture_Level())
            return r;
        return fine ? e.gamma_ADJ3(e.firstPointOf(green), e.secondPointOf(green), green, 1)
                    : e.gamma_ADJ1(e.firstPointOf(green), e.secondPointOf(green), green, 1);
    });
    QCOMPARE(result, -1000);
    QCOMPARE(m_Host->GetUIState(), 17);
    // One set goes out per iteration. The values swing around 0, far from 127 and -128, so the
    // iteration limit ends the run and not an overflow.
    QCOMPARE(GammaSets().size(), 50);
    QVERIFY(Traces().contains(QStringLiteral("TextEdit: PJ2 Could not adjust.")));
}

void TestAutoAdjustGamma::baseChoice_data()
{
    QTest::addColumn<int>("pj1");
    QTest::addColumn<int>("pj2");
    QTest::addColumn<int>("gammaBase");
    // Equal values count as not brighter, so the base falls to 0. One unit more on the first
    // projector is enough to make it 1.
    QTest::newRow("equal greens") << 100 << 100 << 0;
    QTest::newRow("first brighter") << 101 << 100 << 1;
    QTest::newRow("second brighter") << 100 << 101 << 0;
}

void TestAutoAdjustGamma::baseChoice()
{
    QFETCH(int, pj1);
    QFETCH(int, pj2);
    QFETCH(int, gammaBase);
    m_Plant.base[0][1] = pj1;
    m_Plant.base[1][1] = pj2;
    const int result = Run([](Probe& e) {
        e.PlaceHorizontal(false);
        // 7 is neither possible answer, so a selection that left the field alone would fail the
        // check.
        e.gammaBase = 7;
        return e.select_Gamma_Mode();
    });
    QCOMPARE(result, 0);
    QCOMPARE(m_Engine->gammaBase, gammaBase);
    for (const auto& e : m_Host->EventsNamed(QStringLiteral("sigPJSetTestPatternType")))
        QCOMPARE(e.args[2].toInt(), 100);
    QVERIFY(Traces().contains(QStringLiteral("TextEdit: BasePJ%1 Green(0,1)(2,1)=%2,%3")
                                  .arg(gammaBase + 1)
                                  .arg(pj1)
                                  .arg(pj2)));
}

// Mask 0: the values are read and shown, the progress passes the level
// ends, the total is 0 and both projectors still save to memory 0.
void TestAutoAdjustGamma::maskZero()
{
    m_Host->settings.gammaToneLevel = 0;
    m_Host->settings.reference = 1;
    // Colour 2 at point 5 of PJ1. It shows up as the third number of the 100 % trace line, which
    // proves the order of colours in it.
    SetGamma(*m_Host, 0, 2, 5, -7);
    const int result = Run([](Probe& e) {
        e.PlaceHorizontal(false);
        return e.adjustGammaToneFunc();
    });
    QCOMPARE(result, 0);
    QVERIFY(GammaSets().isEmpty());
    // Two projectors times six points times three colours makes 36 reads.
    QCOMPARE(m_Host->EventsNamed(QStringLiteral("sigPJGetGammaToneValue")).size(), 36);
    QList<int> progress;
    for (const auto& e : m_Host->EventsNamed(QStringLiteral("sigSetProgressRateToUI")))
        progress << e.args[0].toInt();
    QCOMPARE(progress, (QList<int>{25, 50, 75, 100}));
    const QStringList traces = Traces();
    QVERIFY(traces.contains(QStringLiteral("Gamma Tone: totalCount=0")));
    QVERIFY(traces.contains(QStringLiteral("Gamma: PJ1 Before 100%   0,   0,  -7")));
    QVERIFY(traces.contains(QStringLiteral("TextEdit: Gamma Auto Adjust End\n")));
    QStringList saves;
    for (const auto& e : m_Host->EventsNamed(QStringLiteral("sigPJSaveGammaTone")))
        saves << QStringLiteral("%1:%2").arg(e.args[0].toInt()).arg(e.args[1].toInt());
    // Each entry is the projector id followed by the memory number, compared in the order the
    // requests went out.
    QCOMPARE(saves, (QStringList{QStringLiteral("3:0"), QStringLiteral("7:0")}));
}

// Mask 0x08: only point 4 (80 %) changes, on the projector the automatic
// base choice moves.
void TestAutoAdjustGamma::maskOnlyEighty()
{
    m_Host->settings.gammaToneLevel = 0x08;
    m_Host->settings.reference = 0;
    // PJ2 is brighter by 12 in all colours, so the automatic choice keeps PJ1 and lowers PJ2. Its
    // gamma must end between -13 and -11, the window of the fine table.
    for (int c = 0; c < 3; ++c) {
        m_Plant.base[0][c] = 100;
        m_Plant.base[1][c] = 112;
    }
    const int result = Run([](Probe& e) {
        e.PlaceHorizontal(false);
        return e.adjustGammaToneFunc();
    });
    QCOMPARE(result, 0);
    const QList<FakeAutoAdjustHost::Event> sets = GammaSets();
    QVERIFY(!sets.isEmpty());
    QSet<int> colors;
    for (const FakeAutoAdjustHost::Event& e : sets) {
        QCOMPARE(e.args[0].toInt(), kPj2);
        QCOMPARE(e.args[2].toInt(), 4);
        colors << e.args[3].toInt();
    }
    QCOMPARE(colors, (QSet<int>{0, 1, 2}));
    // PJ2 was lowered to meet PJ1 in every colour.
    for (int c = 0; c < 3; ++c)
        QVERIFY(qAbs(12 + m_Engine->gammaNow[c][1][4]) <= 1);
    QList<int> levels;
    for (const auto& e : m_Host->EventsNamed(QStringLiteral("sigPJSetTestPatternType")))
        levels << e.args[2].toInt();
    // The two patterns at 100 belong to the base choice, and the two at 80 to the one point the
    // mask selects.
    QCOMPARE(levels, (QList<int>{100, 100, 80, 80}));
    // Both projectors save, although just PJ2 was changed.
    QCOMPARE(m_Host->EventsNamed(QStringLiteral("sigPJSaveGammaTone")).size(), 2);
    QVERIFY(Traces().contains(QStringLiteral("TextEdit: Fine ADJ Red(0,1) (2,1) End 80%")));
}

QTEST_GUILESS_MAIN(TestAutoAdjustGamma)
#include "tst_autoadjust_gamma.moc"
