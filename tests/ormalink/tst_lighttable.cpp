// The warp light table: grids on their nominal places, shifted and scaled
// grids, the limits four end intervals out, and the segment spline.
#include <QtTest>

#include <vector>

#include "libs/ormalink/OrmalinkTesting.h"
#include "libs/ormalink/ormalink.h"

namespace {

// Gives the warp table calculation node grids whose answer can be worked out by hand. A Grid
// starts with its nodes on their regular places; a test shifts or stretches them, and Calculate
// then has both arrays overwritten with the table. CalcWpLightTableInit has to come first, as it
// alone receives the panel flag, spacing and dimensions. The table is the inverse of the
// distortion, so nodes moved by +10 give entries 10 lower. The spline tests call
// CalcSplineSegments directly, which returns the number of segments and fills four doubles for
// each: value, slope, square and cubic coefficient.
struct Grid
{
    int spacing, w, v;
    std::vector<float> x, y;

    Grid(int dotSpacing, int columns, int rows)
        : spacing(dotSpacing),
          w(columns),
          v(rows),
          x(columns * rows),
          y(columns * rows)
    {
        for (int gy = 0; gy < v; ++gy) {
            for (int gx = 0; gx < w; ++gx) {
                // Rows follow one another: in a grid 21 wide with spacing 32, index 22 is column 1
                // of row 1, at 32, 32.
                x[gy * w + gx] = static_cast<float>(gx * spacing);
                y[gy * w + gx] = static_cast<float>(gy * spacing);
            }
        }
    }
    // Works the regular place out from the index alone, so it still holds after Calculate has
    // overwritten x and y.
    float NominalX(int i) const { return static_cast<float>((i % w) * spacing); }
    float NominalY(int i) const { return static_cast<float>((i / w) * spacing); }
    void Calculate(int panelFlag)
    {
        QCOMPARE(CalcWpLightTableInit(panelFlag, spacing, w, v), 0);
        QCOMPARE(CalcWpLightTable(x.data(), y.data()), 0);
    }
};

} // namespace

class TestLightTable : public QObject
{
    Q_OBJECT

private slots:
    void nominalNodesGiveNominalTable_data();
    void nominalNodesGiveNominalTable();
    void shiftedGrid_data();
    void shiftedGrid();
    void limitsFourIntervalsOut_data();
    void limitsFourIntervalsOut();
    void twoKnotsStraightLine();
    void localThreeRowCurvatures();
    void onlyFirst257Knots();
};

void TestLightTable::nominalNodesGiveNominalTable_data()
{
    QTest::addColumn<int>("panelFlag");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("v");
    QTest::newRow("65x49 at 16") << 0 << 16 << 65 << 49;
    QTest::newRow("17x9 at 64, panel") << 1 << 64 << 17 << 9;
    // Two columns and two rows leave a single interval in each direction.
    QTest::newRow("2x2 at 128") << 0 << 128 << 2 << 2;
    QTest::newRow("257x137 at 16") << 1 << 16 << 257 << 137;
}

void TestLightTable::nominalNodesGiveNominalTable()
{
    QFETCH(int, panelFlag);
    QFETCH(int, spacing);
    QFETCH(int, w);
    QFETCH(int, v);
    Grid grid(spacing, w, v);
    grid.Calculate(panelFlag);
    for (int i = 0; i < w * v; ++i) {
        // The largest coordinate in these rows is 256 * 16 = 4096, where neighbouring floats are
        // about 0.0005 apart, so the tolerance is about two float steps.
        QVERIFY2(qAbs(grid.x[i] - grid.NominalX(i)) < 1e-3, qPrintable(QString::number(i)));
        QVERIFY2(qAbs(grid.y[i] - grid.NominalY(i)) < 1e-3, qPrintable(QString::number(i)));
    }
}

void TestLightTable::shiftedGrid_data()
{
    QTest::addColumn<float>("dx");
    QTest::addColumn<float>("dy");
    QTest::newRow("X + 10") << 10.0f << 0.0f;
    QTest::newRow("Y - 7") << 0.0f << -7.0f;
    QTest::newRow("X - 3, Y + 5") << -3.0f << 5.0f;
}

void TestLightTable::shiftedGrid()
{
    QFETCH(float, dx);
    QFETCH(float, dy);
    Grid grid(32, 21, 13);
    for (size_t i = 0; i < grid.x.size(); ++i) {
        grid.x[i] += dx;
        grid.y[i] += dy;
    }
    grid.Calculate(0);
    for (int i = 0; i < grid.w * grid.v; ++i) {
        // With dx = 10, column 1 has its node at 42 and its entry must be 22. Column 0 must give
        // -10, outside the nodes but well within four intervals of 32, so it is extrapolated and
        // not limited.
        QVERIFY2(qAbs(grid.x[i] - (grid.NominalX(i) - dx)) < 1e-3, qPrintable(QString::number(i)));
        QVERIFY2(qAbs(grid.y[i] - (grid.NominalY(i) - dy)) < 1e-3, qPrintable(QString::number(i)));
    }
}

void TestLightTable::limitsFourIntervalsOut_data()
{
    QTest::addColumn<int>("panelFlag");
    QTest::addColumn<float>("dx");
    QTest::addColumn<float>("dy");
    QTest::addColumn<float>("limitX");
    QTest::addColumn<float>("limitY");
    // Nodes 100 pixels off with end intervals of 16: the first (or last)
    // regular position lies 100 > 4 x 16 beyond the outermost crossing.
    QTest::newRow("left") << 0 << 100.0f << 0.0f << -1024.0f << 0.0f;
    QTest::newRow("right") << 0 << -100.0f << 0.0f << 3068.0f << 0.0f;
    QTest::newRow("top") << 0 << 0.0f << 100.0f << 0.0f << -1024.0f;
    QTest::newRow("bottom") << 0 << 0.0f << -100.0f << 0.0f << 3071.0f;
    QTest::newRow("left, panel") << 1 << 100.0f << 0.0f << -2048.0f << 0.0f;
    QTest::newRow("right, panel") << 1 << -100.0f << 0.0f << 6128.0f << 0.0f;
    QTest::newRow("bottom, panel") << 1 << 0.0f << -100.0f << 0.0f << 6128.0f;
}

// Each row shifts along one axis, and its sign selects the edge to check. The limit given for the
// other axis is a filler that no branch reads.
void TestLightTable::limitsFourIntervalsOut()
{
    QFETCH(int, panelFlag);
    QFETCH(float, dx);
    QFETCH(float, dy);
    QFETCH(float, limitX);
    QFETCH(float, limitY);
    Grid grid(16, 9, 7);
    for (size_t i = 0; i < grid.x.size(); ++i) {
        grid.x[i] += dx;
        grid.y[i] += dy;
    }
    grid.Calculate(panelFlag);
    const int w = grid.w, v = grid.v;
    if (dx > 0) {
        // Column 0 is 100 left of its crossing: the lower limit; column
        // 5 (80 left of crossing 5, 20 right of the first) is extrapolated.
        for (int gy = 0; gy < v; ++gy)
            QCOMPARE(grid.x[gy * w], limitX);
        QVERIFY(qAbs(grid.x[5] - (5 * 16 - dx)) < 1e-3);
    } else if (dx < 0) {
        for (int gy = 0; gy < v; ++gy)
            QCOMPARE(grid.x[gy * w + w - 1], limitX);
        // The mirror case: the last node sits at 128 - 100 = 28, and column 3, at 48, is 20 beyond
        // it. That is less than 64, so the entry is extrapolated to 148.
        QVERIFY(qAbs(grid.x[w - 6] - ((w - 6) * 16 - dx)) < 1e-3);
    } else if (dy > 0) {
        for (int gx = 0; gx < w; ++gx)
            QCOMPARE(grid.y[gx], limitY);
    } else {
        for (int gx = 0; gx < w; ++gx)
            QCOMPARE(grid.y[(v - 1) * w + gx], limitY);
    }
}

void TestLightTable::twoKnotsStraightLine()
{
    const double x[2] = {10, 50};
    const double y[2] = {3, 23};
    // Filled with -1 so that the zeros expected for the square and cubic terms must have been
    // written by the call.
    double records[4] = {-1, -1, -1, -1};
    QCOMPARE(CalcSplineSegments(x, y, 2, records), 1);
    QCOMPARE(records[0], 3.0);
    // The slope is (23 - 3) / (50 - 10).
    QCOMPARE(records[1], 0.5);
    QCOMPARE(records[2], 0.0);
    QCOMPARE(records[3], 0.0);

    // A 2 x 2 grid stretched by 1.5: the table is the inverse stretch.
    Grid grid(128, 2, 2);
    for (size_t i = 0; i < grid.x.size(); ++i) {
        grid.x[i] *= 1.5f;
        grid.y[i] *= 1.5f;
    }
    grid.Calculate(0);
    for (int i = 0; i < 4; ++i) {
        // The far node lies at 192, so its entry is 128 / 1.5, about 85.33.
        QVERIFY(qAbs(grid.x[i] - grid.NominalX(i) / 1.5f) < 1e-3);
        QVERIFY(qAbs(grid.y[i] - grid.NominalY(i) / 1.5f) < 1e-3);
    }

    // One knot: a constant.
    QCOMPARE(CalcSplineSegments(x, y, 1, records), 1);
    QCOMPARE(records[0], 3.0);
    QCOMPARE(records[1], 0.0);
}

void TestLightTable::localThreeRowCurvatures()
{
    // y = 0, 1, 0, 1 at 0, 1, 2, 3. Each curvature comes from its own row
    // and its two neighbours: c(1) = -120 / 56 = -15/7 (the full system
    // would give -24/11).
    const double x[4] = {0, 1, 2, 3};
    const double y[4] = {0, 1, 0, 1};
    double r[12];
    QCOMPARE(CalcSplineSegments(x, y, 4, r), 3);
    QVERIFY(qAbs(r[0] - 0.0) < 1e-12);
    // The first segment has to arrive at knot 1: 0 + 10/7 + 3/7 - 6/7 = 1. Its cubic term follows
    // from the curvatures at both ends, (-15/7 - 3/7) / 3 = -6/7.
    QVERIFY(qAbs(r[1] - 10.0 / 7) < 1e-12);
    QVERIFY(qAbs(r[2] - 3.0 / 7) < 1e-12);
    QVERIFY(qAbs(r[3] - (-6.0 / 7)) < 1e-12);
    QVERIFY(qAbs(r[4] - 1.0) < 1e-12);
    // Index 6 is the square term of segment 1 and index 10 that of segment 2; they mirror each
    // other as the data does.
    QVERIFY(qAbs(r[6] - (-15.0 / 7)) < 1e-12);
    QVERIFY(qAbs(r[10] - 15.0 / 7) < 1e-12);
}

void TestLightTable::onlyFirst257Knots()
{
    std::vector<double> x(300), y(300);
    for (int i = 0; i < 300; ++i) {
        x[i] = i * 16.0;
        // The 257 knots used lie on a line that rises 2 for every 16. One later knot let into the
        // calculation would bend it far beyond the tolerance.
        y[i] = i < 257 ? 2.0 * i : 1e9;
    }
    std::vector<double> records(4 * 300, 0.0);
    // 257 knots make 256 segments, so the last record is number 255.
    QCOMPARE(CalcSplineSegments(x.data(), y.data(), 300, records.data()), 256);
    // The far values never reach the curve: the last record is still the line.
    QVERIFY(qAbs(records[4 * 255 + 1] - 2.0 / 16) < 1e-12);
}

QTEST_GUILESS_MAIN(TestLightTable)
#include "tst_lighttable.moc"
