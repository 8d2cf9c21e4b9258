/*
 * Drives the white balance part of the adjustment engine against a simulated pair of projectors
 * and checks what it requests, traces and returns. Apart from the table test, a case sets camera
 * levels in m_Plant and contrast limits on m_Host, then gives Run a lambda that places the
 * projectors and calls engine methods on the probe. Levels and limits have to be set before Run,
 * and inside the lambda capture_Level precedes a comparator, which works on the captured points.
 * Afterwards the case reads the events recorded by the fake host, the trace lines and the fields
 * left in m_Engine.
 */
#include <QLoggingCategory>
#include <QtTest>

#include <climits>

#include "AdjustPlantRig.h"
#include "autoadjust/engine/AutoAdjustStepTables.h"

using namespace adjustrig;

namespace {

// Projectors are numbered in three ways here. These ids are the first argument of host events,
// indexes 0 and 1 select m_Plant.base, Record and wbOverflow, and referenceProjector takes 1 or 2,
// with 0 for an automatic reference. All are plain int, so a mix-up compiles and addresses the
// wrong projector.
constexpr int kPj1 = FakeAutoAdjustHost::Pj1Id;
constexpr int kPj2 = FakeAutoAdjustHost::Pj2Id;
// Marks a row in which nothing may be sent. Zero would not do, because 0 is a contrast the engine
// can send, for example when it restores a value.
constexpr int kNone = INT_MIN;

// The result is also an offset: 0x3A03 plus the channel is the contrast gain, and 3 plus the
// channel is the colour number in a gain request. A string other than R and G counts as blue, so a
// mistyped colour is not noticed.
int ChannelOf(const QString& color)
{
    return color == QLatin1String("R") ? 0 : color == QLatin1String("G") ? 1 : 2;
}

} // namespace

// Qt Test calls init and cleanup around each data row, not just around each function, so a case
// has to set the limits, replies and levels it relies on in its own body.
class TestAutoAdjustWhiteBalance : public PlantTest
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
    void lightDirection_data();
    void lightDirection();
    void neverConverges_data();
    void neverConverges();
    void lightAuto_data();
    void lightAuto();
    void lightStd();
    void lightNoChange();
    void setLightMode_data();
    void setLightMode();
    void referenceChanged_data();
    void referenceChanged();
    void wholeStep_data();
    void wholeStep();

private:
    // The contrast requests in the order they were sent. Argument 0 is the projector id, 1 the
    // colour number (3 red, 4 green, 5 blue) and 2 the new contrast itself, not the step. Where
    // the contrast starts at 0, the first value sent therefore equals the first step.
    QList<FakeAutoAdjustHost::Event> WbSets() const
    {
        return m_Host->EventsNamed(QStringLiteral("sigPJSetGainRefWhiteBalanceAdjust"));
    }
};

void TestAutoAdjustWhiteBalance::initTestCase()
{
    InitCase();
}

void TestAutoAdjustWhiteBalance::init()
{
    InitHost();
}

void TestAutoAdjustWhiteBalance::cleanup()
{
    CleanupHost();
}

// One row per band: the data the comparators and the trace read.
void TestAutoAdjustWhiteBalance::tables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("converged");
    using namespace autoadjuststeps;
    // The values in ds are paired by position with the vector of the same table name in steps.
    // Both need the same length: a missing name or a shorter vector would make expected[i] run out
    // of range.
    const struct
    {
        const CAutoAdjustStepTable* table;
        QVector<int> ds;
    } tables[] = {
        {&kWbAuto1, {16, 11, 7, 4, 2, -3, -4}},
        {&kWbAuto2, {16, 11, 7, 4, 2, -2, -3, -4}},
        {&kWbStd1, {16, 10, 7, 4, 2, 0, -2, -4, -7, -10, -16}},
        {&kWbCompare3, {6, 4, 2, 0, -2, -4, -6}},
        {&kLight, {15, 8, 7, 1}},
    };
    // The sign follows from how d is formed. The automatic tables take adjusted minus base, so a
    // positive d gives a negative step; the Std1 and Compare3 tables take reference minus
    // adjusted, so both have the same sign. The tables also differ near zero: d -3 is converged in
    // kWbAuto1 but still steps by 1 in kWbAuto2. In the light rows even d 1 gives a step, -2.
    const QMap<QString, QVector<int>> steps = {
        {"color_Compare_Auto1", {-22, -15, -10, -5, -2, 0, 2}},
        {"color_Compare_Auto2", {-20, -15, -10, -5, -2, 0, 1, 1}},
        {"color_Compare_Std1", {22, 15, 10, 4, 2, 0, -2, -4, -10, -15, -22}},
        {"color_Compare3", {4, 3, 1, 0, -1, -3, -4}},
        {"light", {-10, -4, -4, -2}},
    };
    for (const auto& t : tables) {
        const QVector<int> expected = steps.value(QLatin1String(t.table->name));
        for (int i = 0; i < t.ds.size(); ++i) {
            QTest::addRow("%s d=%d", t.table->name, t.ds[i])
                << QString::fromLatin1(t.table->name) << t.ds[i] << expected[i]
                << (expected[i] == 0);
        }
    }
}

void TestAutoAdjustWhiteBalance::tables()
{
    QFETCH(QString, table);
    QFETCH(int, d);
    QFETCH(int, step);
    QFETCH(bool, converged);
    using namespace autoadjuststeps;
    const CAutoAdjustStepTable* all[] = {&kWbAuto1, &kWbAuto2, &kWbStd1, &kWbCompare3, &kLight};
    for (const CAutoAdjustStepTable* t : all) {
        if (table != QLatin1String(t->name))
            continue;
        QCOMPARE(t->RowOf(d).step, step);
        QCOMPARE(t->RowOf(d).converged, converged);
        return;
    }
    // Reached only when the row names a table that is not in the list above, since a match returns
    // from the loop. A new table has to be added to that list too.
    QFAIL("no such table");
}

// Each comparator on a plant where a contrast step moves the camera value
// by one: the first step sent, its target and the iterations counted.
void TestAutoAdjustWhiteBalance::compareSteps_data()
{
    // p is the camera level of PJ1 and q that of PJ2. reference picks the fixed reference for Std1
    // and Compare3, while base is used by the automatic comparators alone and names the projector
    // the other one is brought to.
    QTest::addColumn<QString>("comparator");
    QTest::addColumn<int>("reference");
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("color");
    QTest::addColumn<int>("p");
    QTest::addColumn<int>("q");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("firstSent");
    QTest::addColumn<int>("execCount");

    // d is 116 - 100 = 16, so PJ2 gets -22 and overshoots to 94. The remaining -6 is made up in
    // smaller steps, which brings the count to 3.
    QTest::newRow("auto1 d 16") << "Auto1" << 0 << 1 << "G" << 100 << 116 << kPj2 << -22 << 3;
    QTest::newRow("auto1 d -3 converged")
        << "Auto1" << 0 << 1 << "G" << 103 << 100 << kPj2 << kNone << 0;
    // With base 2 the roles swap: d is 105 - 100 = 5, PJ1 is lowered by 5 to 100, and the next
    // pass finds nothing left to do.
    QTest::newRow("auto1 base 2") << "Auto1" << 0 << 2 << "R" << 105 << 100 << kPj1 << -5 << 1;
    QTest::newRow("auto2 d -3 steps") << "Auto2" << 0 << 1 << "B" << 103 << 100 << kPj2 << 1 << 1;
    // Starting from d -4, one step of 1 leaves -3, which this comparator still corrects, and a
    // second leaves -2, which counts as converged. Hence two iterations, against one for the row
    // before.
    QTest::newRow("auto2 d -4") << "Auto2" << 0 << 1 << "B" << 104 << 100 << kPj2 << 1 << 2;
    // Green tolerates a difference of 3 either way in this comparator. The red and blue rows below
    // show that those colours are still stepped at a difference of 2.
    for (int d : {2, 3, -2, -3})
        QTest::addRow("std1 green d %d converged", d)
            << "Std1" << 1 << 0 << "G" << 100 + d << 100 << kPj2 << kNone << 0;
    QTest::newRow("std1 red d 2") << "Std1" << 1 << 0 << "R" << 102 << 100 << kPj2 << 2 << 1;
    QTest::newRow("std1 blue d -2") << "Std1" << 1 << 0 << "B" << 98 << 100 << kPj2 << -2 << 1;
    // With PJ2 as the reference d is 116 - 100 = 16 and PJ1 is the one raised, first by 22 to 122
    // and then back down towards 116.
    QTest::newRow("std1 reference PJ2 d 16")
        << "Std1" << 2 << 0 << "R" << 100 << 116 << kPj1 << 22 << 3;
    QTest::newRow("compare3 counts the converged pass")
        << "Compare3" << 1 << 0 << "G" << 101 << 100 << kPj2 << kNone << 1;
    // The passes see d 5, 2 and 1: a step of 3 takes PJ2 to 103, a step of 1 to 104, and the last
    // pass converges but is counted as well, giving 3.
    QTest::newRow("compare3 d 5") << "Compare3" << 1 << 0 << "G" << 105 << 100 << kPj2 << 3 << 3;
}

void TestAutoAdjustWhiteBalance::compareSteps()
{
    QFETCH(QString, comparator);
    QFETCH(int, reference);
    QFETCH(int, base);
    QFETCH(QString, color);
    QFETCH(int, p);
    QFETCH(int, q);
    QFETCH(int, target);
    QFETCH(int, firstSent);
    QFETCH(int, execCount);

    const int c = ChannelOf(color);
    m_Plant.base[0][c] = p;
    m_Plant.base[1][c] = q;
    const int result = Run([&](Probe& e) {
        e.PlaceHorizontal(false);
        e.referenceProjector = reference;
        // A non-zero code ends the run at once and becomes its result, so a failed capture shows
        // up in the check for 0 below and not as a puzzling step.
        if (int r = e.capture_Level())
            return r;
        int* first = e.firstPointOf(color);
        int* second = e.secondPointOf(color);
        if (comparator == QLatin1String("Auto1"))
            return e.color_Compare_Auto1(base, first, second, color, 0);
        if (comparator == QLatin1String("Auto2"))
            return e.color_Compare_Auto2(base, first, second, color, 0);
        if (comparator == QLatin1String("Std1"))
            return e.color_Compare_Std1(first, second, color);
        return e.color_Compare3(first, second, color);
    });
    QCOMPARE(result, 0);
    const QList<FakeAutoAdjustHost::Event> sets = WbSets();
    // A converged start must leave the contrast alone altogether; sending the current value again
    // would fail here too.
    if (firstSent == kNone) {
        QVERIFY(sets.isEmpty());
    } else {
        QVERIFY(!sets.isEmpty());
        QCOMPARE(sets[0].args[0].toInt(), target);
        QCOMPARE(sets[0].args[1].toInt(), 3 + c);
        QCOMPARE(sets[0].args[2].toInt(), firstSent);
        QCOMPARE(sets[0].args[3].toBool(), false);
    }
    // The trace names the adjusted projector, not the reference, so its number comes from target.
    // If the line is absent, the failure message prints the traces that were written.
    const int n = target == kPj1 ? 1 : 2;
    QVERIFY2(
        Traces().contains(
            QStringLiteral("White Balance: PJ%1 %2 execCount=%3").arg(n).arg(color).arg(execCount)),
        qPrintable(Traces().join(QLatin1Char('\n'))));
    // Only one comparator has run, so the total over the whole adjustment has to equal its own
    // count.
    QCOMPARE(m_Engine->totalCount, execCount);
}

// A value whose magnitude reaches the red contrast's upper limit is an
// overflow whatever the colour's own limits; a blue overflow before any
// light adjustment also clears green.
void TestAutoAdjustWhiteBalance::overflow_data()
{
    QTest::addColumn<QString>("comparator");
    QTest::addColumn<QString>("color");
    QTest::addColumn<bool>("lightAdjusted");
    QTest::addColumn<bool>("restore");
    QTest::addColumn<bool>("greenClear");

    QTest::newRow("auto1 blue clears green") << "Auto1"
                                             << "B" << false << true << true;
    QTest::newRow("auto1 blue after light") << "Auto1"
                                            << "B" << true << true << false;
    QTest::newRow("auto1 green") << "Auto1"
                                 << "G" << false << true << false;
    QTest::newRow("std1 blue clears green") << "Std1"
                                            << "B" << false << true << true;
    QTest::newRow("compare3 blue restores only") << "Compare3"
                                                 << "B" << false << true << false;
    // This is the comparator that leaves the overflowing value in place: nothing is sent after it,
    // and the stored contrast stays at that value.
    QTest::newRow("auto2 keeps the value") << "Auto2"
                                           << "B" << false << false << false;
}

void TestAutoAdjustWhiteBalance::overflow()
{
    QFETCH(QString, comparator);
    QFETCH(QString, color);
    QFETCH(bool, lightAdjusted);
    QFETCH(bool, restore);
    QFETCH(bool, greenClear);

    const int c = ChannelOf(color);
    // PJ2 adjusted: red's upper limit 10, the colour's own range wide.
    SetGain(*m_Host, 1, 0x3A03, 0, -64, 10);
    // Blue gets the range -100 to 100, so a blue value such as -22 is well inside its own limits.
    // The overflow can then only come from comparing its magnitude with red's limit of 10.
    if (c == 2)
        SetGain(*m_Host, 1, 0x3A05, 0, -100, 100);
    // Green starts at 5 and not at 0, which makes the three outcomes distinguishable: untouched or
    // restored it reads 5, cleared it reads 0.
    SetGain(*m_Host, 1, 0x3A04, 5, -100, 100);
    const bool fixed =
        comparator == QLatin1String("Std1") || comparator == QLatin1String("Compare3");
    // Automatic: PJ2 brighter by 30; fixed (reference PJ1): PJ2 darker by 30.
    m_Plant.base[0][c] = 100;
    // The levels differ by 30, far beyond what a contrast below 10 in magnitude can close, so an
    // overflow is certain whichever comparator runs.
    m_Plant.base[1][c] = fixed ? 70 : 130;
    const int result = Run([&](Probe& e) {
        e.PlaceHorizontal(false);
        e.referenceProjector = fixed ? 1 : 0;
        e.lightAdjusted = lightAdjusted;
        if (int r = e.get_ini_WB())
            return r;
        if (int r = e.capture_Level())
            return r;
        int* first = e.firstPointOf(color);
        int* second = e.secondPointOf(color);
        if (comparator == QLatin1String("Auto1"))
            return e.color_Compare_Auto1(1, first, second, color, 0);
        if (comparator == QLatin1String("Auto2"))
            return e.color_Compare_Auto2(1, first, second, color, 0);
        if (comparator == QLatin1String("Std1"))
            return e.color_Compare_Std1(first, second, color);
        return e.color_Compare3(first, second, color);
    });
    QCOMPARE(result, 0);
    QVERIFY(m_Engine->wbOverflow[1]);
    QVERIFY(!m_Engine->wbOverflow[0]);
    const QList<FakeAutoAdjustHost::Event> sets = WbSets();
    // The step that ran out of range, then the restore and the clear.
    int over = 0;
    // The number of requests before the overflow depends on the step size. Steps of 4, for
    // example, would send 4 and 8 before 12 reaches the limit, so the first value of magnitude 10
    // or more is searched for and only what follows it is compared.
    while (over < sets.size() && qAbs(sets[over].args[2].toInt()) < 10)
        ++over;
    QVERIFY(over < sets.size());
    QStringList sent;
    for (int i = over + 1; i < sets.size(); ++i)
        sent << QStringLiteral("%1:%2").arg(sets[i].args[1].toInt()).arg(sets[i].args[2].toInt());
    const int initial = c == 1 ? 5 : 0;
    QStringList expected;
    if (restore)
        expected << QStringLiteral("%1:%2").arg(3 + c).arg(initial);
    // Colour number 4 is green. The order counts: the overflowing colour is put back first and
    // green is cleared after it.
    if (greenClear)
        expected << QStringLiteral("4:0");
    QCOMPARE(sent, expected);
    QCOMPARE(Traces().contains(QStringLiteral("White Balance: PJ2 Green Clear")), greenClear);
    // wbContrastNow is indexed by colour first and projector second, the reverse of m_Plant.base.
    // It must agree with what was sent, since a stored contrast that differs from the projector's
    // would falsify later steps.
    QCOMPARE(m_Engine->wbContrastNow[1][1], greenClear ? 0 : 5);
    QCOMPARE(m_Engine->wbContrastNow[c][1], restore ? initial : sets[over].args[2].toInt());
    QVERIFY(Traces()
                .filter(QStringLiteral("Ref. White Balance %1 Overflow")
                            .arg(c == 0   ? "Red"
                                 : c == 1 ? "Green"
                                          : "Blue"))
                .size() == 1);
}

void TestAutoAdjustWhiteBalance::lightDirection_data()
{
    QTest::addColumn<int>("reference");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("expected");

    // The result is the index of the projector whose light has to come down. Here PJ2 would need
    // 22 but ends at 20, so PJ1, the brighter one, is to be dimmed: 0. At the lower limit PJ2
    // cannot get dark enough, so the row below expects 1.
    QTest::newRow("PJ1 at upper") << 1 << 16 << -20 << 0;
    QTest::newRow("PJ1 at lower") << 1 << -16 << -20 << 1;
    // The step to -22 is within -64 to 20, yet its magnitude passes 20 and counts as an overflow.
    // Neither limit was truly reached, so no direction can be derived and -1 is expected.
    QTest::newRow("PJ1 by magnitude") << 1 << -16 << -64 << -1;
    QTest::newRow("PJ2 at upper") << 2 << 16 << -20 << 1;
    QTest::newRow("PJ2 at lower") << 2 << -16 << -20 << 0;
    QTest::newRow("PJ2 by magnitude") << 2 << -16 << -64 << -1;
}

void TestAutoAdjustWhiteBalance::lightDirection()
{
    QFETCH(int, reference);
    QFETCH(int, d);
    QFETCH(int, lower);
    QFETCH(int, expected);
    // The adjusted projector is the other one; its red range 'lower'..20.
    const int adjusted = reference == 1 ? 1 : 0;
    // Written before the run because get_ini_WB in the lambda comes first and the comparator then
    // judges its steps by these limits.
    SetGain(*m_Host, adjusted, 0x3A03, 0, lower, 20);
    // d is the reference's value minus the adjusted one's.
    m_Plant.base[reference - 1][0] = 100 + d;
    m_Plant.base[adjusted][0] = 100;
    const int result = Run([&](Probe& e) {
        e.PlaceHorizontal(false);
        e.referenceProjector = reference;
        if (int r = e.get_ini_WB())
            return r;
        if (int r = e.capture_Level())
            return r;
        const QString red = QStringLiteral("R");
        return e.color_Compare_Std1(e.firstPointOf(red), e.secondPointOf(red), red);
    });
    QCOMPARE(result, 0);
    QVERIFY(m_Engine->wbOverflow[adjusted]);
    QCOMPARE(m_Engine->lightDirection, expected);
}

// 50 iterations without convergence end as could-not-adjust.
void TestAutoAdjustWhiteBalance::neverConverges_data()
{
    QTest::addColumn<QString>("comparator");
    QTest::newRow("auto1") << "Auto1";
    QTest::newRow("auto2") << "Auto2";
    QTest::newRow("std1") << "Std1";
    QTest::newRow("compare3") << "Compare3";
}

void TestAutoAdjustWhiteBalance::neverConverges()
{
    QFETCH(QString, comparator);
    const bool fixed =
        comparator == QLatin1String("Std1") || comparator == QLatin1String("Compare3");
    // Red's limit decides about overflow for green as well. With a range this wide even 50 steps
    // of 22, which make 1100, stay inside, so the iteration limit is what ends the run.
    SetGain(*m_Host, 1, 0x3A03, 0, -100000, 100000);
    // Contrast steps no longer move the camera level, so d is the same in every pass and
    // convergence is impossible.
    m_Plant.frozen = true;
    // Automatic d -30 and fixed d 30: every step raises PJ2's green.
    m_Plant.base[0][1] = 130;
    m_Plant.base[1][1] = 100;
    const int result = Run([&](Probe& e) {
        e.PlaceHorizontal(false);
        e.referenceProjector = fixed ? 1 : 0;
        if (int r = e.capture_Level())
            return r;
        const QString g = QStringLiteral("G");
        int* first = e.firstPointOf(g);
        int* second = e.secondPointOf(g);
        if (comparator == QLatin1String("Auto1"))
            return e.color_Compare_Auto1(1, first, second, g, 0);
        if (comparator == QLatin1String("Auto2"))
            return e.color_Compare_Auto2(1, first, second, g, 0);
        if (comparator == QLatin1String("Std1"))
            return e.color_Compare_Std1(first, second, g);
        return e.color_Compare3(first, second, g);
    });
    QCOMPARE(result, -1000);
    QCOMPARE(m_Host->GetUIState(), 17);
    // One request per iteration: the limit is reached after exactly 50 values have gone out, and
    // the run then ends with the error code and UI state 17.
    QCOMPARE(WbSets().size(), 50);
    QVERIFY(Traces().contains(QStringLiteral("TextEdit: PJ2 Could not adjust.")));
}

// The light adjustment with automatic reference lowers the brighter point
// (equal values: the second); d = 7 steps -4.
void TestAutoAdjustWhiteBalance::lightAuto_data()
{
    QTest::addColumn<int>("p");
    QTest::addColumn<int>("q");
    QTest::addColumn<int>("lowered");
    QTest::addColumn<int>("firstStep");

    // Equal levels still choose a projector, which shows in the lamp mode request, but no light
    // step follows.
    QTest::newRow("equal lowers the second") << 100 << 100 << kPj2 << kNone;
    QTest::newRow("second brighter") << 100 << 120 << kPj2 << -10;
    QTest::newRow("first brighter") << 120 << 100 << kPj1 << -10;
    // 7 is the lower edge of a band: differences of 7 and 8 step by -4, while 6 falls into the
    // next band with -2.
    QTest::newRow("d 7") << 100 << 107 << kPj2 << -4;
    QTest::newRow("d 8") << 100 << 108 << kPj2 << -4;
    QTest::newRow("d 6") << 100 << 106 << kPj2 << -2;
}

void TestAutoAdjustWhiteBalance::lightAuto()
{
    QFETCH(int, p);
    QFETCH(int, q);
    QFETCH(int, lowered);
    QFETCH(int, firstStep);
    m_Plant.base[0][1] = p;
    m_Plant.base[1][1] = q;
    const int result = Run([](Probe& e) {
        e.PlaceHorizontal(false);
        const QString g = QStringLiteral("G");
        return e.adjust_Light_Auto2(e.firstPointOf(g), e.secondPointOf(g));
    });
    QCOMPARE(result, 0);
    QVERIFY(m_Engine->lightAdjusted);
    const QList<FakeAutoAdjustHost::Event> modes =
        m_Host->EventsNamed(QStringLiteral("sigPJGetLampMode"));
    QCOMPARE(modes.size(), 1);
    QCOMPARE(modes[0].args[0].toInt(), lowered);
    const QList<FakeAutoAdjustHost::Event> lights =
        m_Host->EventsNamed(QStringLiteral("sigPJSetLightAdjust"));
    if (firstStep == kNone) {
        QVERIFY(lights.isEmpty());
        return;
    }
    QVERIFY(!lights.isEmpty());
    QCOMPARE(lights[0].args[0].toInt(), lowered);
    QCOMPARE(lights[0].args[1].toInt(), firstStep);
    // True accompanies a relative step such as -10. setLightMode sends absolute levels such as 80
    // with false, so the flag decides how the number is to be read.
    QCOMPARE(lights[0].args[2].toBool(), true);
    for (const auto& e : lights)
        QCOMPARE(e.args[0].toInt(), lowered);
    // The plant ends within 1 of the other point.
    CGainInfo* other = m_Host->Record(lowered == kPj1 ? 1 : 0).GetGainInfo(0x9600);
    // The record read here belongs to the projector that was not lowered: its light gain has to be
    // 100 at the end, as no request was addressed to it.
    QCOMPARE(other->m_Current.GetInt(), 100);
    QVERIFY(Traces().contains(QStringLiteral("TextEdit: Light Adjust End")));
}

void TestAutoAdjustWhiteBalance::lightStd()
{
    // Without a direction nothing changes, yet the light counts as adjusted.
    int result = Run([](Probe& e) {
        e.PlaceHorizontal(false);
        e.referenceProjector = 1;
        e.lightDirection = -1;
        const QString g = QStringLiteral("G");
        return e.adjust_Light_Std2(e.firstPointOf(g), e.secondPointOf(g));
    });
    QCOMPARE(result, 0);
    QVERIFY(m_Engine->lightAdjusted);
    QVERIFY(m_Host->EventsNamed(QStringLiteral("sigPJSetLightAdjust")).isEmpty());
    QVERIFY(m_Host->EventsNamed(QStringLiteral("sigPJGetLampMode")).isEmpty());
    QVERIFY(m_Host->EventsNamed(QStringLiteral("SetReferenceChanged")).isEmpty());

    // Lowering the reference PJ2: the first step -5 x (21 / 7), the flag.
    init();
    m_Plant.base[0][1] = 100;
    m_Plant.base[1][1] = 121;
    result = Run([](Probe& e) {
        e.PlaceHorizontal(false);
        e.referenceProjector = 2;
        e.lightDirection = 1;
        const QString g = QStringLiteral("G");
        // The size of the first step depends on the measured difference, so the levels are
        // captured before the light adjustment is called.
        if (int r = e.capture_Level())
            return r;
        return e.adjust_Light_Std2(e.firstPointOf(g), e.secondPointOf(g));
    });
    QCOMPARE(result, 0);
    const QList<FakeAutoAdjustHost::Event> lights =
        m_Host->EventsNamed(QStringLiteral("sigPJSetLightAdjust"));
    QVERIFY(lights.size() >= 2);
    QCOMPARE(lights[0].args[0].toInt(), kPj2);
    QCOMPARE(lights[0].args[1].toInt(), -15);
    QCOMPARE(lights[0].args[2].toBool(), true);
    const QList<FakeAutoAdjustHost::Event> changed =
        m_Host->EventsNamed(QStringLiteral("SetReferenceChanged"));
    // Dimming the reference itself moves the target for everything adjusted to it. The host is
    // told so once, however many light steps were needed.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0].args[0].toBool(), true);
}

// A light adjust value that does not change four times in a row.
void TestAutoAdjustWhiteBalance::lightNoChange()
{
    FakeAutoAdjustHost::Reply stuck;
    // An edit that does nothing replaces the usual effect of the request: it is still answered,
    // but the light value in the projector's data stays as it was.
    stuck.edit = [](CProjectorData&, const QVariantList&) {};
    m_Host->SetReply(QStringLiteral("sigPJSetLightAdjust"), stuck);
    m_Plant.base[0][1] = 100;
    m_Plant.base[1][1] = 130;
    const int result = Run([](Probe& e) {
        e.PlaceHorizontal(false);
        const QString g = QStringLiteral("G");
        return e.adjust_Light_Auto2(e.firstPointOf(g), e.secondPointOf(g));
    });
    QCOMPARE(result, -1000);
    QCOMPARE(m_Host->GetUIState(), 17);
    QVERIFY(Traces().contains(QStringLiteral("TextEdit: No change in light adjustment value.")));
    // A failed light adjustment must not count as done, unlike the case in lightStd where no
    // change was wanted in the first place.
    QVERIFY(!m_Engine->lightAdjusted);
    QCOMPARE(m_Host->EventsNamed(QStringLiteral("sigPJSetLightAdjust")).size(), 5);
}

void TestAutoAdjustWhiteBalance::setLightMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<int>("sleptMs");
    QTest::newRow("normal") << 0 << QStringList() << 0;
    QTest::newRow("1") << 1 << QStringList{"mode 0"} << 0;
    QTest::newRow("ECO1") << 2 << QStringList{"mode 0", "light 80"} << 200;
    QTest::newRow("ECO2") << 3 << QStringList{"mode 0", "light 50"} << 200;
    QTest::newRow("LONGLIFE") << 4 << QStringList{"mode 0", "light 50"} << 200;
    QTest::newRow("BOOST") << 5 << QStringList{"mode 0", "light 100"} << 200;
    QTest::newRow("6") << 6 << QStringList{"mode 0"} << 0;
}

void TestAutoAdjustWhiteBalance::setLightMode()
{
    QFETCH(int, mode);
    QFETCH(QStringList, sent);
    // Compared only against a threshold: with 200 the nominal clock must have reached 200 ms, with
    // 0 it must have stayed below.
    QFETCH(int, sleptMs);
    m_Host->Record(1).m_LampMode.SetInt(mode);
    const int result = Run([](Probe& e) { return e.setLightMode(1); });
    QCOMPARE(result, 0);
    QStringList got;
    // Requests of other kinds are skipped, but their target is checked as well. setLightMode takes
    // the index 1, so each one has to go to PJ2. The order in the list matters: the mode is set to
    // 0 before the light level is sent.
    for (const FakeAutoAdjustHost::Event& e : m_Host->Requests()) {
        QCOMPARE(e.args[0].toInt(), kPj2);
        if (e.name == QLatin1String("sigPJSetLightMode"))
            got << QStringLiteral("mode %1").arg(e.args[1].toInt());
        else if (e.name == QLatin1String("sigPJSetLightAdjust")) {
            QCOMPARE(e.args[2].toBool(), false);
            got << QStringLiteral("light %1").arg(e.args[1].toInt());
        }
    }
    QCOMPARE(got, sent);
    // The clock also counts the 10 ms pauses of the waits.
    QCOMPARE(m_Engine->NominalMsecs() >= 200, sleptMs == 200);
}

// With a fixed reference and PJ2 at the first point, a base change sets the
// reference-changed flag exactly when the base is not the reference.
void TestAutoAdjustWhiteBalance::referenceChanged_data()
{
    QTest::addColumn<int>("pj1Red");
    QTest::addColumn<int>("pj2Red");
    QTest::addColumn<bool>("changed");
    QTest::newRow("PJ2 darker becomes the base") << 130 << 100 << true;
    QTest::newRow("PJ1 the base") << 100 << 130 << false;
}

void TestAutoAdjustWhiteBalance::referenceChanged()
{
    QFETCH(int, pj1Red);
    QFETCH(int, pj2Red);
    QFETCH(bool, changed);
    // Closing a difference of 30 would need a contrast near 30, but a magnitude of 10 already
    // overflows, so PJ2 cannot be matched to PJ1 by its red contrast.
    SetGain(*m_Host, 1, 0x3A03, 0, -64, 10);
    // Goes together with PlaceHorizontal(true) below: both put PJ2 at the first point. The traced
    // difference is second minus first, hence PJ1 minus PJ2, which is 30 in the first row and -30
    // in the second.
    m_Plant.swapped = true;
    m_Plant.base[0][0] = pj1Red;
    m_Plant.base[1][0] = pj2Red;
    const int result = Run([](Probe& e) {
        e.PlaceHorizontal(true);
        e.referenceProjector = 1;
        if (int r = e.get_ini_WB())
            return r;
        if (int r = e.capture_Level())
            return r;
        return e.WB_Auto_ADJ2();
    });
    QCOMPARE(result, 0);
    QVERIFY(Traces().contains(QStringLiteral("TextEdit: Red Base Change")));
    QVERIFY(Traces().contains(
        QStringLiteral("TextEdit: PJ2 pos change pj1_dat - pj0_dat diff=%1").arg(pj1Red - pj2Red)));
    // The flag may also be sent as false, so counting events is not enough; a single true among
    // them decides.
    bool flagged = false;
    for (const auto& e : m_Host->EventsNamed(QStringLiteral("SetReferenceChanged")))
        flagged = flagged || e.args[0].toBool();
    QCOMPARE(flagged, changed);
}

// The whole step on the plant: the brighter projector comes down
// (automatic), or the other one meets the reference.
void TestAutoAdjustWhiteBalance::wholeStep_data()
{
    QTest::addColumn<int>("reference");
    QTest::newRow("automatic") << 0;
    QTest::newRow("reference PJ1") << 1;
}

void TestAutoAdjustWhiteBalance::wholeStep()
{
    QFETCH(int, reference);
    // The whole step takes the reference from the host's settings, so it is set there and not on
    // the probe as in the single comparator cases.
    m_Host->settings.reference = reference;
    // PJ2 is brighter in all three colours. PJ1 is thus left alone in both rows, once as the
    // darker projector and once as the reference, and the same checks fit both.
    const int pj2[3] = {112, 120, 106};
    for (int c = 0; c < 3; ++c)
        m_Plant.base[1][c] = pj2[c];
    const int result = Run([](Probe& e) {
        e.PlaceHorizontal(false);
        return e.adjustWhiteBalanceFunc();
    });
    QCOMPARE(result, 0);
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(m_Host->Record(0).GetGainInfo(0x3A03 + c)->m_Current.GetInt(), 0);
        const int pj2Contrast = m_Host->Record(1).GetGainInfo(0x3A03 + c)->m_Current.GetInt();
        QVERIFY2(pj2Contrast < 0, qPrintable(QString::number(c)));
        // The final level is the start level plus the contrast and may miss 100 by up to 3. For
        // green, starting at 120, a contrast from -23 to -17 passes.
        QVERIFY(qAbs(pj2[c] + pj2Contrast - 100) <= 3);
    }
    // The contrast range suffices for these differences, so neither the light nor the reference
    // may be touched.
    QVERIFY(m_Host->EventsNamed(QStringLiteral("SetReferenceChanged")).isEmpty());
    QVERIFY(m_Host->EventsNamed(QStringLiteral("sigPJSetLightAdjust")).isEmpty());
    const QStringList traces = Traces();
    QVERIFY(traces.contains(QStringLiteral("TextEdit: White Balance Auto Adjust End\n")));
    QCOMPARE(traces.filter(QRegularExpression(QStringLiteral("^White Balance: totalCount=\\d+$")))
                 .size(),
             1);
    QVERIFY(traces.contains(QStringLiteral("White Balance: Coarse Adjustment Green")));
    QVERIFY(traces.contains(QStringLiteral("TextEdit: Fine ADJ Red(0,1), (2,1) End")));
    const QList<FakeAutoAdjustHost::Event> progress =
        m_Host->EventsNamed(QStringLiteral("sigSetProgressRateToUI"));
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last().args[0].toInt(), 100);
}

QTEST_GUILESS_MAIN(TestAutoAdjustWhiteBalance)
#include "tst_autoadjust_whitebalance.moc"
