/*
 * Pins the numbers the warp correction model produces, in places down to the last bit, since the
 * order of the floating-point operations is part of what is tested. The init() slot rebuilds the
 * shared model in Qmsglobal before each test row, so a test may change coefficients, the inverse
 * mode or the shared correction object without undoing it. Values go in per quadrant or per point,
 * a Calc call or a reset turns them into positions, and the tests read back initial, current and
 * inverse positions. Tests that need other limits or grids build a clsCorrectionData of their own.
 */
#include <QtTest>

#include <stdexcept>

#include "CorrectionTestSupport.h"

#include "warpline/model/clsCorrectionData.h"
#include "warpline/model/clsCorrectionPoint.h"
#include "warpline/model/clsResolution.h"

// The resolution table, the correction point and the correction data.
class TestWarpCorrection : public QObject
{
    Q_OBJECT

private slots:
    void init();

    // Qt Test runs a slot once for each row added by the slot of the same name ending in _data, so
    // the two names of a pair have to change together.
    void getResolutionID_data();
    void getResolutionID();
    void gridLookups_data();
    void gridLookups();
    void tableEntries();
    void currentIdIgnoresValuesOutsideTheTable();

    void topRightPointWithSkewTilt_data();
    void topRightPointWithSkewTilt();
    void termsAreSummedInTheFixedOrder();
    void centrePointMovesOnlyByPositionAndPoints_data();
    void centrePointMovesOnlyByPositionAndPoints();
    void inverseRule_data();
    void inverseRule();
    void pointPreviewSet();

    void setCorrectionParamClampsAndSpreads();
    void previewLeavesTheCommittedPair();
    void limitsUpperBelowLower_data();
    void limitsUpperBelowLower();
    void quadrantRanges_data();
    void quadrantRanges();
    void pointRebuildReachesThePanelEdges();
    void resets();
    void badIndicesChangeNothing();
};

void TestWarpCorrection::init()
{
    // Entry 3 is 1024 x 768 with 65 x 49 points. Later tests rest on this: column 64 is the right
    // edge, and 512 and 384 are the centre. The coefficients have to be back at 0.002 as well,
    // because one test overwrites them all.
    ResetCorrectionModel(3);
}

void TestWarpCorrection::getResolutionID_data()
{
    QTest::addColumn<QVariant>("gtype");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("expected");
    QTest::newRow("fine 1024x768") << QVariant(1) << 1024 << 768 << 65 << 49 << 3;
    QTest::newRow("coarse 1024x768") << QVariant(0) << 1024 << 768 << 17 << 13 << 0;
    // Size and grid are those of entry 3, but the family is 0, so no entry matches. All five
    // arguments have to agree with the same entry.
    QTest::newRow("family does not fit") << QVariant(0) << 1024 << 768 << 65 << 49 << -1;
    QTest::newRow("family as text")
        << QVariant(QStringLiteral("1")) << 1920 << 1200 << 121 << 76 << 5;
    QTest::newRow("family no number")
        << QVariant(QStringLiteral("x")) << 1024 << 768 << 65 << 49 << -1;
    // Columns and rows are not interchangeable: 15 x 19 finds entry 10, while the swapped 19 x 15
    // in the grid lookups finds nothing.
    QTest::newRow("15 columns 19 rows") << QVariant(1) << 1792 << 1152 << 15 << 19 << 10;
    QTest::newRow("unknown size") << QVariant(1) << 1024 << 769 << 65 << 49 << -1;
}

void TestWarpCorrection::getResolutionID()
{
    QFETCH(QVariant, gtype);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, expected);
    const clsResolutionList list;
    QCOMPARE(list.GetResolutionID(gtype, width, height, qint16(columns), qint16(rows)), expected);
}

void TestWarpCorrection::gridLookups_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("stepX");
    QTest::addColumn<int>("stepY");
    QTest::newRow("15 x 19") << 15 << 19 << 1792 << 1152 << 1 << 1 << 1;
    QTest::newRow("19 x 15 is none") << 19 << 15 << 1792 << 1152 << -1 << -1 << -1;
    // The expected steps divide the intervals between the points without remainder: 120 / 5 = 24
    // across and 68 / 4 = 17 down. The 65 x 35 row works the same way, with 64 / 4 = 16 and 34 / 2
    // = 17.
    QTest::newRow("121 x 69") << 121 << 69 << 1920 << 1088 << 1 << 5 << 4;
    QTest::newRow("17 x 11 wuxga") << 17 << 11 << 1920 << 1200 << 0 << 1 << 1;
    QTest::newRow("65 x 35") << 65 << 35 << 4096 << 2176 << 1 << 4 << 2;
}

void TestWarpCorrection::gridLookups()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, width);
    QFETCH(int, height);
    const clsResolutionList list;
    // QTEST takes the expected value from the named column by itself, so the three result columns
    // need no QFETCH.
    QTEST(list.GetGeometricType(columns, rows, width, height), "type");
    QTEST(list.GetThinGridPointX(columns, rows, width, height), "stepX");
    QTEST(list.GetThinGridPointY(columns, rows, width, height), "stepY");
}

void TestWarpCorrection::tableEntries()
{
    const clsResolutionList list;
    QCOMPARE(list.count(), 12);
    // A newly constructed list already points to entry 3 without any call to SetCurrentID.
    QCOMPARE(list.CurrentID(), 3);
    QCOMPARE(list.Resolution(0).ResolutionName(), QStringLiteral("1024x768"));
    QCOMPARE(list.Resolution(7).ResolutionName(), QStringLiteral("4096x2176"));
    QCOMPARE(list.Resolution(10).GridHorizontal, 15);
    QCOMPARE(list.Resolution(10).GridVertical, 19);
    // The spacing fits the height used for the 15 x 19 lookup: 19 rows have 18 intervals, and 18 *
    // 64 = 1152.
    QCOMPARE(list.Resolution(10).YGridDotSpace, qint16(64));
    // The grid area of entries 9 to 11 less twice the image offsets is the
    // panel, and the offset less its adjustment is whole grid steps.
    const int panels[3][2] = {{1920, 1200}, {1280, 800}, {1024, 768}};
    for (int id = 9; id <= 11; ++id) {
        const clsResolution& e = list.Resolution(id);
        QCOMPARE(e.XImageSize - 2 * e.XImageOffset, double(panels[id - 9][0]));
        QCOMPARE(e.YImageSize - 2 * e.YImageOffset, double(panels[id - 9][1]));
        // A comparison with 0.0 leaves no tolerance, so the difference has to be an exact multiple
        // of the spacing. Even a tiny rounding error in the table values would show up as a
        // remainder.
        QCOMPARE(std::fmod(e.XImageOffset - e.XImageOffsetAdj, e.XGridDotSpace), 0.0);
        QCOMPARE(std::fmod(e.YImageOffset - e.YImageOffsetAdj, e.YGridDotSpace), 0.0);
        QCOMPARE(e.DataType, qint16(1));
        QCOMPARE(e.convertType, qint16(1));
        QCOMPARE(e.XGridOffset, 640.0);
    }
    // Entry 8 marks the lower end of the range above: its data type is 0 and it has no image area,
    // so the panel equations do not apply to it.
    QCOMPARE(list.Resolution(8).DataType, qint16(0));
    QCOMPARE(list.Resolution(8).XImageSize, 0.0);
    QVERIFY_EXCEPTION_THROWN(list.Resolution(12), std::out_of_range);
}

void TestWarpCorrection::currentIdIgnoresValuesOutsideTheTable()
{
    clsResolutionList list;
    list.SetCurrentID(5);
    // The value 12 equals the number of entries and is the first one outside. It is dropped
    // without an error and the earlier 5 stays; it is not clamped to 11.
    list.SetCurrentID(12);
    QCOMPARE(list.CurrentID(), 5);
    list.SetCurrentID(-1);
    QCOMPARE(list.CurrentID(), 5);
    list.SetCurrentID(11);
    QCOMPARE(list.CurrentID(), 11);
}

void TestWarpCorrection::topRightPointWithSkewTilt_data()
{
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("v");
    QTest::addColumn<double>("expectedH");
    QTest::addColumn<double>("expectedV");
    // 1024 + 0.002 * 100 * 1 * 512 and 0 - 0.002 * 100 * 1 * 384 in double
    // precision: 1126.4 and -76.80000000000001 (the product of the second
    // lies exactly between two doubles and rounds to even).
    QTest::newRow("H 100") << 100.0 << 0.0 << 1126.4 << 0.0;
    // Given as the calculation and not as a decimal, because the literal -76.8 is a different
    // double from the rounded product and the test compares exactly.
    QTest::newRow("V 100") << 0.0 << 100.0 << 1024.0 << 0.0 - 0.002 * 100 * 1 * 384;
}

void TestWarpCorrection::topRightPointWithSkewTilt()
{
    QFETCH(double, h);
    QFETCH(double, v);
    QFETCH(double, expectedH);
    QFETCH(double, expectedV);
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    // Quadrant 0 has to be the one set, as it holds the top right corner. There both normalised
    // distances from the centre are 1, so the shift is simply coefficient times value times half
    // the panel size.
    QVERIFY(data.SetCorrectionParam(0, CorrectionKind::SkewTilt, h, v, false));
    data.CalcAllPoints(false);
    const clsCorrectionPoint& point = data.CorrectionPoint(64, 0);
    QCOMPARE(point.InitialPositionHorizontal(), 1024.0);
    // Exact: the results must not differ in the last bit.
    QVERIFY2(point.CurrentPositionHorizontal() == expectedH,
             qPrintable(QString::number(point.CurrentPositionHorizontal(), 'g', 17)));
    // QCOMPARE would accept a small relative difference between doubles, hence the plain ==.
    // Seventeen digits in the message are enough to tell two neighbouring doubles apart.
    QVERIFY2(point.CurrentPositionVertical() == expectedV,
             qPrintable(QString::number(point.CurrentPositionVertical(), 'g', 17)));
}

// Repeats the position formula by hand, one product at a time, and expects identical bits.
// Reordering the terms or regrouping a product in the model is mathematically neutral but fails
// here.
void TestWarpCorrection::termsAreSummedInTheFixedOrder()
{
    // Every kind and every coefficient different, so that another order of
    // the sums would change the last bits.
    for (int i = 0; i < Qmsglobal::CoefficientCount; ++i)
        Qmsglobal::Coefficient[size_t(i)] = 0.0013 + 0.00017 * i;
    // The first index is the kind number and the second is H or V. The sums below do not follow
    // the kind numbers: they take kinds 0, 3, 2, 5, 1, 4, 6, while the coefficients run from 0 to
    // 13 in the order of the sums.
    const double p[7][2] = {{31.7, -12.3}, {-7.1, 19.9}, {13.3, 3.7},  {-29.1, 17.3},
                            {5.9, -3.1},   {11.1, 7.7},  {-17.7, 23.9}};
    clsCorrectionPoint point;
    // This gives x = 48 and y = 720, so xn = -0.90625 and yn = -0.875. The two differ in size and
    // both are negative, so a swapped axis or a missing square changes the result.
    const double x = 1024.0 * 3 / 64, y = 768.0 * 45 / 48, ch = 512, cv = 384;
    point.SetInitial(x, y, ch, cv);
    for (int ct = 0; ct < 7; ++ct)
        point.SetCorrectionParam(ct, p[ct][0], p[ct][1], false);
    point.SetCorrectionParam(7, 0.37, -1.9, false);
    point.SetCorrectionParam(8, -0.11, 0.73, false);
    point.CalcCurrentPosition();

    const double xn = (x - ch) / ch;
    const double yn = -(y - cv) / cv;
    const auto& k = Qmsglobal::Coefficient;
    // The variable t takes every partial product, because a * (b * c) and (a * b) * c may round
    // differently. The factors of 1 stand for the axis a term does not depend on.
    double h = x, v = y, t;
    // clang-format off
    t = 1 * (k[0] * p[0][0]); t = yn * t; h = h + t * ch;            // SkewTilt H
    // Vertical positions grow downwards while yn grows upwards, so the V terms are multiplied by
    // -1: a positive value moves the point up.
    t = xn * (k[1] * p[0][1]); t = 1 * t; v = v + t * cv * (-1);     // SkewTilt V
    t = 1 * (k[2] * p[3][0]); t = (yn * yn) * t; h = h + t * ch;     // Bow H
    t = (xn * xn) * (k[3] * p[3][1]); t = 1 * t; v = v + t * cv * (-1);
    t = xn * (k[4] * p[2][0]); t = 1 * t; h = h + t * ch;            // WidthHeight H
    t = 1 * (k[5] * p[2][1]); t = yn * t; v = v + t * cv * (-1);
    t = (xn * xn) * (k[6] * p[5][0]); t = 1 * t; h = h + t * ch;     // Linear H
    t = 1 * (k[7] * p[5][1]); t = (yn * yn) * t; v = v + t * cv * (-1);
    t = xn * (k[8] * p[1][0]); t = yn * t; h = h + t * ch;           // KeyStone H
    t = xn * (k[9] * p[1][1]); t = yn * t; v = v + t * cv * (-1);
    t = xn * (k[10] * p[4][0]); t = (yn * yn) * t; h = h + t * ch;   // PinCushion H
    t = (xn * xn) * (k[11] * p[4][1]); t = yn * t; v = v + t * cv * (-1);
    t = 1 * (k[12] * p[6][0]); t = 1 * t; h = h + t * ch;            // Position H
    t = 1 * (k[13] * p[6][1]); t = 1 * t; v = v + t * cv * (-1);
    // Kinds 7 and 8 come last and are added as they stand, with no coefficient, no scaling by the
    // half size and no change of sign in V.
    h += 0.37; v += -1.9; h += -0.11; v += 0.73;
    // clang-format on
    QVERIFY(point.CurrentPositionHorizontal() == h);
    QVERIFY(point.CurrentPositionVertical() == v);
}

void TestWarpCorrection::centrePointMovesOnlyByPositionAndPoints_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("moves");
    // At the centre xn and yn are 0, and each term of kinds 0 to 5 has one of them as a factor.
    // Kind 6 has neither, and kinds 7 and 8 are plain offsets, so these three still move the
    // point.
    for (int ct = 0; ct <= 8; ++ct)
        QTest::addRow("kind %d", ct) << ct << (ct >= 6);
}

void TestWarpCorrection::centrePointMovesOnlyByPositionAndPoints()
{
    QFETCH(int, kind);
    QFETCH(bool, moves);
    clsCorrectionPoint point;
    point.SetInitial(512, 384, 512, 384);
    // Both values are non-zero so that both axes are tested. For kind 6 they give 512 + 0.002 * 50
    // * 512 = 563.2 and 384 - 0.002 * 40 * 384 = 353.28.
    point.SetCorrectionParam(kind, 50, 40, false);
    point.CalcCurrentPosition();
    QCOMPARE(point.CurrentPositionHorizontal() != 512, moves);
    QCOMPARE(point.CurrentPositionVertical() != 384, moves);
}

void TestWarpCorrection::inverseRule_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("inverseH");
    QTest::newRow("mirrored") << 0 << 97.0;
    QTest::newRow("direct") << 1 << 103.0;
    QTest::newRow("converted") << 2 << 103.0;
}

// In mode 0 the inverse position is the current one mirrored at the initial one: 2 * 100 - 103 =
// 97 and 2 * 50 - 48 = 52. In modes 1 and 2 it equals the current position.
void TestWarpCorrection::inverseRule()
{
    QFETCH(int, mode);
    QFETCH(double, inverseH);
    Qmsglobal::InverseMode = qint16(mode);
    clsCorrectionPoint point;
    point.SetInitial(100, 50, 512, 384);
    point.SetCorrectionParam(7, 3, -2, false);
    point.CalcCurrentPosition();
    QCOMPARE(point.CurrentPositionHorizontal(), 103.0);
    QCOMPARE(point.InversePositionHorizontal(), inverseH);
    QCOMPARE(point.InversePositionVertical(), mode == 0 ? 52.0 : 48.0);
}

void TestWarpCorrection::pointPreviewSet()
{
    clsCorrectionPoint point;
    point.SetInitial(100, 50, 512, 384);
    point.SetCorrectionParam(7, 5, 6, true);
    // The committed calculation must not see the preview value, so the point stays at 100 until
    // the preview calculation runs.
    point.CalcCurrentPosition();
    QCOMPARE(point.CurrentPositionHorizontal(), 100.0);
    point.CalcCurrentPositionPreview();
    QCOMPARE(point.CurrentPositionHorizontal(), 105.0);
    QCOMPARE(point.CurrentPositionVertical(), 56.0);
    QCOMPARE(point.CorrectionPointCoarseHorizontal(), 0.0);

    // A committed value goes into the preview set too, which is why this 1 appears again in the
    // preview sum at the end.
    point.SetCorrectionParam(8, 1, 1, false);
    point.CalcCurrentPosition();
    QCOMPARE(point.CurrentPositionHorizontal(), 101.0);
    QCOMPARE(point.CorrectionPointFineVertical(), 1.0);

    // A parameter kind goes into both sets even while previewing.
    point.SetCorrectionParam(6, 10, 0, true);
    QCOMPARE(point.CommittedValue(6, 0), 10.0);

    // Kinds outside 0 to 8 are ignored, and reading one gives 0. The last sum shows no trace of
    // the 99s: 100 + 5 + 1 + 10.24 = 116.24.
    point.SetCorrectionParam(9, 99, 99, false);
    point.SetCorrectionParam(-1, 99, 99, false);
    point.CalcCurrentPositionPreview();
    QCOMPARE(point.PreviewValue(9, 0), 0.0);
    QCOMPARE(point.CurrentPositionHorizontal(), 100.0 + 5 + 1 + 0.002 * 10 * 512);
}

void TestWarpCorrection::setCorrectionParamClampsAndSpreads()
{
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    // The limits of this kind are -250 and 250. Clamping is not a failure, so the call still
    // returns true, and each axis is clamped separately.
    QVERIFY(data.SetCorrectionParam(0, CorrectionKind::Bow, 300, -300, false));
    // The getter takes axis, kind and quadrant in that order, whereas the setter starts with the
    // quadrant.
    QCOMPARE(data.CorrectionData(0, 3, 0), 250.0);
    QCOMPARE(data.CorrectionData(1, 3, 0), -250.0);
    QCOMPARE(data.PreviewData(0, 3, 0), 250.0);
    QCOMPARE(data.PreviewData(7, 3, 0), -250.0); // any axis but 0 is V
    int inQuadrant = 0;
    for (int v = 0; v < 49; ++v) {
        for (int h = 0; h < 65; ++h) {
            const double value = data.CorrectionPoint(h, v).CommittedValue(3, 0);
            // The centre column 32 belongs to the left half and the centre row 24 to the upper
            // half. Quadrant 0 is therefore columns 33 to 64 and rows 0 to 24, which makes 32 * 25
            // = 800 points.
            const bool q0 = h >= 33 && v <= 24;
            QCOMPARE(value, q0 ? 250.0 : 0.0);
            if (q0) {
                QCOMPARE(data.CorrectionPoint(h, v).CommittedValue(3, 1), -250.0);
                ++inQuadrant;
            }
        }
    }
    QCOMPARE(inQuadrant, 32 * 25);
}

void TestWarpCorrection::previewLeavesTheCommittedPair()
{
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    data.SetCorrectionParam(0, 3, 10, 20, false);
    // A preview value is clamped like a committed one. Unlike a single point, the grid object
    // keeps its committed pair for a parameter kind, so 10 and 20 survive.
    data.SetCorrectionParam(0, 3, 300, -300, true);
    QCOMPARE(data.CorrectionData(0, 3, 0), 10.0);
    QCOMPARE(data.CorrectionData(1, 3, 0), 20.0);
    QCOMPARE(data.PreviewData(0, 3, 0), 250.0);
    QCOMPARE(data.CorrectionPoint(64, 0).PreviewValue(3, 0), 250.0);
    QCOMPARE(data.CorrectionPoint(64, 0).PreviewValue(3, 1), -250.0);
}

void TestWarpCorrection::limitsUpperBelowLower_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("stored");
    // Upper 10, lower 20: the upper limit is tested first.
    QTest::newRow("above upper") << 30.0 << 10.0;
    // This row decides the order: 15 is above 10 and gives 10, while testing the lower limit first
    // would give 20. The upper limit must also end the test, as 10 is itself below 20.
    QTest::newRow("above upper, below lower") << 15.0 << 10.0;
    QTest::newRow("below lower") << 5.0 << 20.0;
}

void TestWarpCorrection::limitsUpperBelowLower()
{
    QFETCH(double, value);
    QFETCH(double, stored);
    clsCorrectionData data;
    data.SetMaxParameter(0, 0, 10);
    data.SetMinParameter(0, 0, 20);
    data.SetCorrectionParam(1, 0, value, 0, false);
    QCOMPARE(data.CorrectionData(0, 0, 1), stored);
    // Kind 9 does not exist, so its limit is neither stored nor reported as anything but 0.
    data.SetMaxParameter(9, 0, 5);
    QCOMPARE(data.GetMaxParameter(9, 0), 0.0);
    QCOMPARE(data.GetMinParameter(0, 1), 0.0);
}

void TestWarpCorrection::quadrantRanges_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("quadrant");
    QTest::addColumn<QVector<int>>("range"); // first, last column; first, last row
    QTest::newRow("65x49 q1") << 65 << 49 << 1 << QVector<int>{0, 32, 0, 24};
    QTest::newRow("65x49 q3") << 65 << 49 << 3 << QVector<int>{33, 64, 25, 48};
    QTest::newRow("17x13 q0") << 17 << 13 << 0 << QVector<int>{9, 16, 0, 6};
    // The left and upper halves end at the count divided by two as an integer, here 60 and 38.
    // With an even count they are larger by two: 39 rows above and 37 below.
    QTest::newRow("121x76 q1") << 121 << 76 << 1 << QVector<int>{0, 60, 0, 38};
    QTest::newRow("121x76 q2") << 121 << 76 << 2 << QVector<int>{0, 60, 39, 75};
}

void TestWarpCorrection::quadrantRanges()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, quadrant);
    QFETCH(QVector<int>, range);
    clsCorrectionData data;
    data.SetResolution(1920, 1200, columns, rows, 1, 1, 1);
    qint32 c0 = -1, c1 = -1, r0 = -1, r1 = -1;
    QVERIFY(data.QuadrantRange(quadrant, c0, c1, r0, r1));
    QCOMPARE((QVector<int>{c0, c1, r0, r1}), range);
    QVERIFY(!data.QuadrantRange(4, c0, c1, r0, r1));
}

// Positions are index times size over count minus one, so the last point lies on the panel edge:
// 60 * 1920 / 120 = 960, and one row is 1200 / 75 = 16. A change of resolution rebuilds the
// points, 121 * 76 = 9196 of them.
void TestWarpCorrection::pointRebuildReachesThePanelEdges()
{
    clsCorrectionData data;
    QCOMPARE(data.Points().size(), size_t(3185));
    data.SetResolution(1920, 1200, 121, 76, 5, 5, 1);
    QCOMPARE(data.Points().size(), size_t(9196));
    QCOMPARE(data.CorrectionPoint(120, 75).InitialPositionHorizontal(), 1920.0);
    QCOMPARE(data.CorrectionPoint(120, 75).InitialPositionVertical(), 1200.0);
    QCOMPARE(data.CorrectionPoint(60, 0).InitialPositionHorizontal(), 960.0);
    QCOMPARE(data.CorrectionPoint(1, 1).InitialPositionVertical(), 1200.0 / 75);
    QCOMPARE(data.SplitHorizontal(), qint16(960));
    data.SetResolution(1025, 769, 17, 13, 1, 1, 0);
    QCOMPARE(data.SplitHorizontal(), qint16(512)); // 512.5 to even
    QCOMPARE(data.SplitVertical(), qint16(384));
}

void TestWarpCorrection::resets()
{
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    for (int sg = 0; sg < 4; ++sg)
        data.SetCorrectionParam(sg, CorrectionKind::KeyStone, 40, 30, false);
    data.SetPointParam(7, 3, 4, 2, 2, false);
    data.SetPointParam(8, 3, 4, 1, 1, false);

    // Kind 9 resets nothing. Kind 7 below clears the coarse values alone: the fine value of the
    // same point and the quadrant parameters stay.
    data.ResetParameter(9);
    QCOMPARE(data.CorrectionData(0, 1, 2), 40.0);
    data.ResetParameter(7);
    QCOMPARE(data.CorrectionPoint(3, 4).CorrectionPointCoarseHorizontal(), 0.0);
    QCOMPARE(data.CorrectionPoint(3, 4).CorrectionPointFineHorizontal(), 1.0);
    QCOMPARE(data.CorrectionData(1, 1, 3), 30.0);

    // The result tells whether the point exists, not whether something was stored. Kind 3 belongs
    // to a quadrant, so the call returns true and the point keeps its values.
    QVERIFY(data.SetPointParam(3, 3, 4, 9, 9, false));
    QCOMPARE(data.CorrectionPoint(3, 4).CommittedValue(3, 0), 0.0);
    QCOMPARE(data.CorrectionPoint(3, 4).CommittedValue(1, 0), 40.0);

    for (int mode = 0; mode <= 2; ++mode) {
        Qmsglobal::InverseMode = qint16(mode);
        // No Calc call follows, so the reset itself has to bring the positions up to date. With no
        // correction left, mirrored and direct inverse positions both fall on the initial ones.
        data.AllReset();
        for (const clsCorrectionPoint& p : data.Points()) {
            QCOMPARE(p.CurrentPositionHorizontal(), p.InitialPositionHorizontal());
            QCOMPARE(p.CurrentPositionVertical(), p.InitialPositionVertical());
            QCOMPARE(p.InversePositionHorizontal(), p.InitialPositionHorizontal());
            QCOMPARE(p.InversePositionVertical(), p.InitialPositionVertical());
        }
    }
    QCOMPARE(data.CorrectionData(0, 1, 2), 0.0);
}

void TestWarpCorrection::badIndicesChangeNothing()
{
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    QVERIFY(!data.SetCorrectionParam(4, 0, 10, 10, false));
    QVERIFY(!data.SetCorrectionParam(-1, 0, 10, 10, false));
    // A bad quadrant is reported by false, but a bad kind is ignored and still returns true.
    // Reading a point outside the grid throws instead.
    QVERIFY(data.SetCorrectionParam(0, 9, 10, 10, false));
    QCOMPARE(data.CorrectionData(0, 9, 0), 0.0);
    QVERIFY(!data.SetPointParam(7, 65, 0, 1, 1, false));
    QVERIFY_EXCEPTION_THROWN(data.CorrectionPoint(65, 0), std::out_of_range);
    QVERIFY_EXCEPTION_THROWN(data.CorrectionPoint(0, -1), std::out_of_range);
}

// This main function creates no application object. The moc file is included below because a class
// with Q_OBJECT is defined in this source file.
QTEST_APPLESS_MAIN(TestWarpCorrection)
#include "tst_warpcorrection.moc"
