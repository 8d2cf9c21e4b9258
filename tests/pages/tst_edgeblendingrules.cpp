/*
 * Checks the geometry rules behind an edge blending drawing with table-driven Qt tests: scaling
 * between drawing and projector units, limits for typed and dragged values, picking a line with
 * the mouse, and the shapes of blending zones and fills. Most tests build a draw state with
 * Landscape() and SetSide(), pass it to a free function and compare the plain result with numbers
 * worked out by hand. The picking tests chain two rules, since the hit rectangles computed from a
 * state are handed on with that same state. Expected values depend on the 430 and 265 set in
 * Landscape(), so changing those shifts nearly every geometric expectation.
 */
#include <QtTest>

#include <cmath>
#include <limits>

#include "pages/EdgeBlendingRules.h"

using namespace EdgeBlending;

namespace {

// A drawing of the landscape size (431 x 266: last column 430, row 265)
// with one or more sides on.
CEdgeBlendingDrawState Landscape()
{
    CEdgeBlendingDrawState s;
    s.W = 430;
    s.H = 265;
    return s;
}

// Position is counted inward from the side's own edge, and range is counted further inward from
// the position line. On the right side, position 30 and range 6 give lines at 430 - 30 = 400 and
// 400 - 6 = 394; on the left, position 10 and range 6 give 10 and 16.
void SetSide(CEdgeBlendingDrawState& s, int ctl, bool on, int range, int position)
{
    s.side[ctl].on = on;
    s.side[ctl].range = range;
    s.side[ctl].position = position;
}

} // namespace

// Lets the state travel through the QVariant based test table used by pick_data() and pick(). The
// macro has to stand outside any namespace and before the first use of the type in addColumn or
// QFETCH.
Q_DECLARE_METATYPE(CEdgeBlendingDrawState)

class TestEdgeBlendingRules : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: a slot ending in _data fills the table and its partner then
    // runs once per row. Renaming only one of the two breaks the pair, and the QFETCH calls then
    // find no data.
    void usableScale_data();
    void usableScale();
    void toDrawing_data();
    void toDrawing();
    void toProjector_data();
    void toProjector();
    void inputMaxima_data();
    void inputMaxima();
    void draggedRange_data();
    void draggedRange();
    void draggedPosition_data();
    void draggedPosition();
    void pick_data();
    void pick();
    void hitRectsFollowLines();
    void topZoneCorners_data();
    void topZoneCorners();
    void allZonesMitreTheirNeighbours();
    void offFillsCoverTheFrame();
    void dragValues_data();
    void dragValues();
};

void TestEdgeBlendingRules::usableScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("usable");
    // The numerator is written as 265.0 because 265 / 1200 in integers would be 0, which is the
    // unusable case below.
    QTest::newRow("landscape height") << 265.0 / 1200 << true;
    QTest::newRow("not given yet") << 0.0 << false;
    // volatile keeps the compiler from folding the division by a constant zero, so the infinity
    // arises at run time as it would from a real panel size of 0.
    volatile double noPanel = 0.0;
    QTest::newRow("panel size 0") << 430.0 / noPanel << false;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false;
    // The result is finite, about -0.224, so a test for infinity and NaN alone would let it
    // through; the sign has to be checked as well.
    QTest::newRow("negative panel size") << 430.0 / -1920 << false;
}

void TestEdgeBlendingRules::usableScale()
{
    QFETCH(double, scale);
    QFETCH(bool, usable);
    QCOMPARE(f_IsUsableEdgeBlendingScale(scale), usable);
}

void TestEdgeBlendingRules::toDrawing_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("drawing");
    QTest::newRow("240 of 1200 rows") << 265.0 / 1200 << 240 << 53;
    QTest::newRow("full width") << 430.0 / 1920 << 1920 << 430;
    // 3 x 0.5 = 1.5 must become 2, which plain truncation to int would turn into 1.
    QTest::newRow("half rounds up") << 0.5 << 3 << 2;
    QTest::newRow("below half rounds down") << 0.5 << 2 << 1;
    QTest::newRow("zero") << 265.0 / 1200 << 0 << 0;
    // The product 1e15 does not fit an int, and converting such a double directly is undefined
    // behaviour in C++, so the largest int is expected instead.
    QTest::newRow("saturates") << 1e12 << 1000 << std::numeric_limits<int>::max();
}

void TestEdgeBlendingRules::toDrawing()
{
    QFETCH(double, scale);
    QFETCH(int, value);
    QFETCH(int, drawing);
    QCOMPARE(f_EdgeBlendingToDrawing(scale, value), drawing);
}

void TestEdgeBlendingRules::toProjector_data()
{
    QTest::addColumn<int>("val");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("projector");
    // The reverse of the first toDrawing row: 53 / (265 / 1200) = 240. The round trip is not exact
    // for every value, because this direction truncates where the other one rounds.
    QTest::newRow("53 drawing rows") << 53 << 265.0 / 1200 << 240;
    // 430 / (430 / 1920) lies just below 1920 and is truncated.
    QTest::newRow("full width truncates") << 430 << 430.0 / 1920 << 1919;
    // -20 / (265 / 1200) is about -90.57. Truncation gives -90, while rounding or flooring would
    // give -91.
    QTest::newRow("negative truncates toward zero") << -20 << 265.0 / 1200 << -90;
    // 400 / 1e-300 is still a finite double, so a check for infinity would not catch it; the range
    // of int has to be compared before the conversion.
    QTest::newRow("tiny scale saturates") << 400 << 1e-300 << std::numeric_limits<int>::max();
    QTest::newRow("tiny scale below") << -400 << 1e-300 << std::numeric_limits<int>::min();
}

void TestEdgeBlendingRules::toProjector()
{
    QFETCH(int, val);
    QFETCH(double, scale);
    QFETCH(int, projector);
    QCOMPARE(f_EdgeBlendingToProjector(val, scale), projector);
}

void TestEdgeBlendingRules::inputMaxima_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("rangeMax");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("positionMax");
    QTest::addColumn<int>("rangeInputMax");
    QTest::addColumn<int>("positionInputMax");
    // Range and position share one limit, so each input may grow to the smaller of its own maximum
    // and the limit less the other value. Here 1000 - 50 and 1000 - 100 both exceed 500, and the
    // own maxima apply. In the next row 400 - 50 = 350 and 400 - 100 = 300 take over.
    QTest::newRow("limit far") << 1000 << 100 << 500 << 50 << 500 << 500 << 500;
    QTest::newRow("limit near") << 400 << 100 << 500 << 50 << 500 << 350 << 300;
    QTest::newRow("limit below the values") << 100 << 100 << 500 << 50 << 500 << 50 << 0;
    // Subtracting 50 or 100 from the smallest int would overflow, so the result has to stay at
    // that smallest value rather than wrap to a large positive maximum.
    QTest::newRow("no overflow") << std::numeric_limits<int>::min() << 100 << 500 << 50 << 500
                                 << std::numeric_limits<int>::min()
                                 << std::numeric_limits<int>::min();
}

void TestEdgeBlendingRules::inputMaxima()
{
    QFETCH(int, limit);
    QFETCH(int, range);
    QFETCH(int, rangeMax);
    QFETCH(int, position);
    QFETCH(int, positionMax);
    const CEdgeBlendingMaxima m =
        f_EdgeBlendingInputMaxima(limit, range, rangeMax, position, positionMax);
    // QTEST compares with the named column of the current row. The expected columns carry "Input"
    // in their names to stay apart from rangeMax and positionMax, which are arguments.
    QTEST(m.range, "rangeInputMax");
    QTEST(m.position, "positionInputMax");
}

void TestEdgeBlendingRules::draggedRange_data()
{
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("rangeMax");
    QTest::addColumn<int>("range");
    QTest::newRow("inside") << 120 << 50 << 1000 << 500 << 120;
    // A dragged range never drops below 1 in these rows, unlike a dragged position, whose floor is
    // 0.
    QTest::newRow("dragged to 0") << 0 << 50 << 1000 << 500 << 1;
    QTest::newRow("dragged below 0") << -7 << 50 << 1000 << 500 << 1;
    QTest::newRow("beyond the limit") << 380 << 50 << 400 << 500 << 350;
    QTest::newRow("beyond the maximum") << 700 << 50 << 1000 << 500 << 500;
    // The limit leaves 40 - 50 = -10 for the range, so the lower bound of 1 must win over the
    // upper bound. Applying the two bounds in the other order would return -10.
    QTest::newRow("limit taken by the position") << 30 << 50 << 40 << 500 << 1;
    QTest::newRow("no overflow") << std::numeric_limits<int>::max() << 50 << 1000 << 500 << 500;
}

void TestEdgeBlendingRules::draggedRange()
{
    QFETCH(int, t);
    QFETCH(int, position);
    QFETCH(int, limit);
    QFETCH(int, rangeMax);
    QTEST(f_ClampDraggedRange(t, position, limit, rangeMax), "range");
}

void TestEdgeBlendingRules::draggedPosition_data()
{
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("positionMax");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("beyondLimit");
    QTest::newRow("inside") << 60 << 100 << 1000 << 500 << 60 << false;
    // The limit leaves 400 - 100 = 300 for the position, and the drag to 350 went past it, which
    // the flag reports.
    QTest::newRow("beyond the limit") << 350 << 100 << 400 << 500 << 300 << true;
    // 50 - 100 = -50 leaves no room at all: the position stops at 0, and the flag is still set
    // because 10 lies above -50.
    QTest::newRow("limit below the range") << 10 << 100 << 50 << 500 << 0 << true;
    QTest::newRow("above the widget") << -20 << 100 << 1000 << 500 << 0 << false;
    // Only the shared limit raises the flag. 700 is below 1000 - 100 = 900, so being cut to the
    // position's own maximum of 500 leaves it false.
    QTest::newRow("beyond the maximum") << 700 << 100 << 1000 << 500 << 500 << false;
}

void TestEdgeBlendingRules::draggedPosition()
{
    QFETCH(int, t);
    QFETCH(int, range);
    QFETCH(int, limit);
    QFETCH(int, positionMax);
    const CDraggedPosition d = f_ClampDraggedPosition(t, range, limit, positionMax);
    QTEST(d.position, "position");
    QTEST(d.beyondLimit, "beyondLimit");
}

void TestEdgeBlendingRules::pick_data()
{
    QTest::addColumn<CEdgeBlendingDrawState>("state");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("ctl");
    // Kind 3 stands for a position line and 2 for a range line; 0 for both ctl and kind means that
    // no line was hit.
    QTest::addColumn<int>("kind");

    // Left lines at 10 (position) and 16 (range): the rectangles overlap on
    // 11 to 15; the middle 13 still belongs to the position.
    CEdgeBlendingDrawState left = Landscape();
    SetSide(left, Left, true, 6, 10);
    // The cast is needed because the row operator takes its type from the value, and that type
    // must match the int column.
    QTest::newRow("left position line") << left << QPoint(10, 100) << int(Left) << 3;
    QTest::newRow("left middle keeps position") << left << QPoint(13, 100) << int(Left) << 3;
    QTest::newRow("left past middle takes range") << left << QPoint(14, 100) << int(Left) << 2;
    // The range line at 16 is caught up to 5 pixels away, so 21 is the last column that hits and
    // 22 in the next row misses.
    QTest::newRow("left range only") << left << QPoint(21, 100) << int(Left) << 2;
    QTest::newRow("left beyond tolerance") << left << QPoint(22, 100) << 0 << 0;
    QTest::newRow("left outside the lines' length") << left << QPoint(13, 266) << 0 << 0;

    // Right lines at 400 (position) and 394 (range): overlap 395 to 399,
    // where the range would need x < 391, so the position holds.
    CEdgeBlendingDrawState right = Landscape();
    SetSide(right, Right, true, 6, 30);
    for (int x = 395; x <= 399; ++x)
        QTest::addRow("right overlap %d takes position", x)
            << right << QPoint(x, 100) << int(Right) << 3;
    // The position rectangle starts at 395, so these columns lie in the range rectangle alone and
    // the rule for overlaps does not come into play.
    for (int x = 389; x <= 394; ++x)
        QTest::addRow("right %d takes range", x) << right << QPoint(x, 100) << int(Right) << 2;
    QTest::newRow("right position only") << right << QPoint(405, 100) << int(Right) << 3;

    // Lines 2 apart: the far side takes the range only left of half a range
    // beyond the range line (x < 397), the near side right of the middle.
    CEdgeBlendingDrawState closeRight = Landscape();
    SetSide(closeRight, Right, true, 2, 30); // range line 398, position 400
    // Both rectangles cover 396 and 397. The threshold is 398 - 2 / 2 = 397, so 396 is left of it
    // and goes to the range, while 397 stays with the position.
    QTest::newRow("right close lines, 396 range")
        << closeRight << QPoint(396, 100) << int(Right) << 2;
    QTest::newRow("right close lines, 397 position")
        << closeRight << QPoint(397, 100) << int(Right) << 3;
    CEdgeBlendingDrawState closeLeft = Landscape();
    SetSide(closeLeft, Left, true, 2, 10); // position line 10, range 12
    QTest::newRow("left close lines, 11 position")
        << closeLeft << QPoint(11, 100) << int(Left) << 3;
    QTest::newRow("left close lines, 12 range") << closeLeft << QPoint(12, 100) << int(Left) << 2;

    CEdgeBlendingDrawState top = Landscape();
    SetSide(top, Top, true, 6, 10);
    QTest::newRow("top middle keeps position") << top << QPoint(200, 13) << int(Top) << 3;
    QTest::newRow("top past middle takes range") << top << QPoint(200, 14) << int(Top) << 2;

    CEdgeBlendingDrawState bottom = Landscape();
    SetSide(bottom, Bottom, true, 6, 30); // position line at 235, range at 229
    // Row 230 is the first row of the position rectangle (230 to 240) and also lies in the range
    // rectangle (224 to 234). The range would need a row above 229 - 3 = 226, so the position
    // holds.
    QTest::newRow("bottom overlap takes position")
        << bottom << QPoint(200, 230) << int(Bottom) << 3;
    QTest::newRow("bottom range") << bottom << QPoint(200, 229) << int(Bottom) << 2;

    CEdgeBlendingDrawState off = Landscape();
    // The point lies exactly on the position line. Hit rectangles exist for sides that are off
    // too, as hitRectsFollowLines() shows, so picking must heed the on flag.
    SetSide(off, Left, false, 6, 10);
    QTest::newRow("a side that is off") << off << QPoint(10, 100) << 0 << 0;

    // The left lines come first where they cross the top ones.
    CEdgeBlendingDrawState corner = Landscape();
    SetSide(corner, Left, true, 20, 10);
    SetSide(corner, Top, true, 20, 10);
    QTest::newRow("corner goes to the left side") << corner << QPoint(10, 10) << int(Left) << 3;
    // Column 40 is clear of the left range line at 30, whose rectangle ends at 35, so only the top
    // line remains.
    QTest::newRow("top line right of the corner") << corner << QPoint(40, 10) << int(Top) << 3;

    // A narrow drawing where the left and right range rectangles overlap:
    // past the right range line the right range wins.
    CEdgeBlendingDrawState narrow;
    narrow.W = 60;
    narrow.H = 265;
    SetSide(narrow, Left, true, 25, 0); // left range line at 25
    SetSide(narrow, Right, true, 32, 0); // right range line at 28
    // The rectangles are 20 to 30 for the left and 23 to 33 for the right, so 27 and 29 both lie
    // in the two of them. The right range line at 28 decides between them.
    QTest::newRow("left range before right range line")
        << narrow << QPoint(27, 100) << int(Left) << 2;
    QTest::newRow("right range past its line") << narrow << QPoint(29, 100) << int(Right) << 2;

    // Same for top and bottom ranges.
    CEdgeBlendingDrawState flat;
    flat.W = 430;
    flat.H = 60;
    SetSide(flat, Top, true, 25, 0); // top range line at 25
    SetSide(flat, Bottom, true, 32, 0); // bottom range line at 28
    QTest::newRow("top range before bottom range line") << flat << QPoint(200, 28) << int(Top) << 2;
    QTest::newRow("bottom range past its line") << flat << QPoint(200, 29) << int(Bottom) << 2;
}

void TestEdgeBlendingRules::pick()
{
    QFETCH(CEdgeBlendingDrawState, state);
    QFETCH(QPoint, point);
    // The rectangles must come from the same state as the one passed along; rectangles of an older
    // state would not match the lines the rule compares against.
    const CEdgeBlendingPick p = f_PickEdgeBlendingLine(point, state, f_EdgeBlendingHitRects(state));
    QTEST(p.ctl, "ctl");
    QTEST(p.kind, "kind");
}

void TestEdgeBlendingRules::hitRectsFollowLines()
{
    CEdgeBlendingDrawState s = Landscape();
    SetSide(s, Top, true, 20, 10);
    SetSide(s, Bottom, false, 30, 5);
    SetSide(s, Right, true, 40, 15);
    SetSide(s, Left, false, 25, 12);
    const CEdgeBlendingHitRects r = f_EdgeBlendingHitRects(s);
    // Horizontal lines run from the left to the right position line.
    QCOMPARE(r.position[Top], QRect(QPoint(12, 5), QPoint(415, 15)));
    // The range line stands at 10 + 20 = 30, and the rectangle reaches 5 to each side. QRect built
    // from two points includes both, so it is 11 rows high.
    QCOMPARE(r.range[Top], QRect(QPoint(12, 25), QPoint(415, 35)));
    QCOMPARE(r.position[Bottom], QRect(QPoint(12, 255), QPoint(415, 265)));
    QCOMPARE(r.range[Bottom], QRect(QPoint(12, 225), QPoint(415, 235)));
    // Vertical ones from the top to the bottom position line; off sides too.
    QCOMPARE(r.position[Left], QRect(QPoint(7, 10), QPoint(17, 260)));
    QCOMPARE(r.range[Left], QRect(QPoint(32, 10), QPoint(42, 260)));
    QCOMPARE(r.position[Right], QRect(QPoint(410, 10), QPoint(420, 260)));
    QCOMPARE(r.range[Right], QRect(QPoint(370, 10), QPoint(380, 260)));

    CEdgeBlendingLine lines[EdgeBlendingLineCount];
    f_EdgeBlendingLines(s, lines);
    // The sequence itself is under test: all position lines come before all range lines. The
    // colours below are matched by index, so both tables must be reordered together.
    const int order[EdgeBlendingLineCount][2] = {{Bottom, 3}, {Left, 3},  {Top, 3},    {Right, 3},
                                                 {Top, 2},    {Right, 2}, {Bottom, 2}, {Left, 2}};
    const unsigned colours[EdgeBlendingLineCount] = {0x00FF00, 0x00FF00, 0x00FFFF, 0x00FFFF,
                                                     0xCC0099, 0xCC0099, 0xFF0000, 0xFF0000};
    for (int i = 0; i < EdgeBlendingLineCount; ++i) {
        QCOMPARE(lines[i].ctl, order[i][0]);
        QCOMPARE(lines[i].kind, order[i][1]);
        QCOMPARE(lines[i].rgb, colours[i]);
    }
}

void TestEdgeBlendingRules::topZoneCorners_data()
{
    QTest::addColumn<bool>("rightOn");
    // Plain points: the polygon type needs the GUI's variant handlers.
    QTest::addColumn<QVector<QPoint>>("corners");
    // Corners run from the outer start to the inner start, then the inner end and the outer end.
    // The left side is on, so its lines at 10 and 30 give the slanted start; with the right side
    // off, both ends stop at 430.
    QTest::newRow("right off runs to the edge")
        << false
        << QVector<QPoint>({QPoint(10, 10), QPoint(30, 30), QPoint(430, 30), QPoint(430, 10)});
    // Right range 20, position 10: its lines at 400 and 420.
    QTest::newRow("right on mitres")
        << true
        << QVector<QPoint>({QPoint(10, 10), QPoint(30, 30), QPoint(400, 30), QPoint(420, 10)});
}

void TestEdgeBlendingRules::topZoneCorners()
{
    QFETCH(bool, rightOn);
    CEdgeBlendingDrawState s = Landscape();
    SetSide(s, Left, true, 20, 10);
    SetSide(s, Top, true, 20, 10);
    SetSide(s, Right, rightOn, 20, 10);
    const CEdgeBlendingZone zone = f_EdgeBlendingZone(s, Top);
    QFETCH(QVector<QPoint>, corners);
    QCOMPARE(zone.corners, QPolygon(corners));
    // The gradient runs straight across the side, from the range line at row 30 to the position
    // line at row 10, and does not depend on whether the right side is on.
    QCOMPARE(zone.gradientStart, QPoint(10, 30));
    QCOMPARE(zone.gradientEnd, QPoint(10, 10));
}

void TestEdgeBlendingRules::allZonesMitreTheirNeighbours()
{
    CEdgeBlendingDrawState s = Landscape();
    SetSide(s, Top, true, 20, 10);
    SetSide(s, Bottom, true, 30, 5);
    SetSide(s, Right, true, 40, 15);
    SetSide(s, Left, true, 25, 12);
    // Bottom position line 260, range line 230; right 415 and 375; left 12
    // and 37; top 10 and 30.
    QCOMPARE(f_EdgeBlendingZone(s, Bottom).corners,
             QPolygon({QPoint(12, 260), QPoint(37, 230), QPoint(375, 230), QPoint(415, 260)}));
    QCOMPARE(f_EdgeBlendingZone(s, Bottom).gradientStart, QPoint(12, 230));
    QCOMPARE(f_EdgeBlendingZone(s, Bottom).gradientEnd, QPoint(12, 260));
    QCOMPARE(f_EdgeBlendingZone(s, Right).corners,
             QPolygon({QPoint(415, 10), QPoint(375, 30), QPoint(375, 230), QPoint(415, 260)}));
    QCOMPARE(f_EdgeBlendingZone(s, Right).gradientStart, QPoint(375, 10));
    QCOMPARE(f_EdgeBlendingZone(s, Right).gradientEnd, QPoint(415, 10));
    QCOMPARE(f_EdgeBlendingZone(s, Left).corners,
             QPolygon({QPoint(12, 10), QPoint(37, 30), QPoint(37, 230), QPoint(12, 260)}));
    QCOMPARE(f_EdgeBlendingZone(s, Left).gradientStart, QPoint(37, 10));
    QCOMPARE(f_EdgeBlendingZone(s, Left).gradientEnd, QPoint(12, 10));

    // Range and position keep their values, yet once the neighbours are off they no longer shape
    // the left zone, which becomes a plain rectangle from row 0 to row 265.
    SetSide(s, Top, false, 20, 10);
    SetSide(s, Bottom, false, 30, 5);
    QCOMPARE(f_EdgeBlendingZone(s, Left).corners,
             QPolygon({QPoint(12, 0), QPoint(37, 0), QPoint(37, 265), QPoint(12, 265)}));
    QVERIFY(f_EdgeBlendingZone(s, NoSide).corners.isEmpty());
}

void TestEdgeBlendingRules::offFillsCoverTheFrame()
{
    CEdgeBlendingDrawState s = Landscape();
    SetSide(s, Top, false, 20, 10);
    SetSide(s, Bottom, false, 30, 5);
    SetSide(s, Right, false, 40, 15);
    SetSide(s, Left, false, 25, 12);
    QRect fills[3];
    // The return value tells how many entries were written, so only that many may be read. Top
    // yields the strip between the left and right range lines, then the right corner, then the
    // left corner.
    QCOMPARE(f_EdgeBlendingOffFills(s, Top, fills), 3);
    QCOMPARE(fills[0], QRect(QPoint(37, 0), QPoint(374, 9)));
    QCOMPARE(fills[1], QRect(QPoint(375, 0), QPoint(429, 29)));
    QCOMPARE(fills[2], QRect(QPoint(0, 0), QPoint(36, 29)));
    // The corners already belong to the top and bottom fills, so left and right give a single
    // strip between the range lines, rows 30 to 229, and nothing is covered twice.
    QCOMPARE(f_EdgeBlendingOffFills(s, Right, fills), 1);
    QCOMPARE(fills[0], QRect(QPoint(415, 30), QPoint(429, 229)));
    QCOMPARE(f_EdgeBlendingOffFills(s, Left, fills), 1);
    QCOMPARE(fills[0], QRect(QPoint(0, 30), QPoint(11, 229)));
    QCOMPARE(f_EdgeBlendingOffFills(s, Bottom, fills), 3);
    QCOMPARE(fills[0], QRect(QPoint(37, 260), QPoint(374, 264)));
    QCOMPARE(fills[1], QRect(QPoint(375, 230), QPoint(429, 264)));
    QCOMPARE(fills[2], QRect(QPoint(0, 230), QPoint(36, 264)));

    // With a neighbour on, its corner belongs to its zone.
    SetSide(s, Right, true, 40, 15);
    // Entries are packed without gaps: with the right corner gone, the left one moves from index 2
    // to index 1.
    QCOMPARE(f_EdgeBlendingOffFills(s, Top, fills), 2);
    QCOMPARE(fills[1], QRect(QPoint(0, 0), QPoint(36, 29)));
}

void TestEdgeBlendingRules::dragValues_data()
{
    QTest::addColumn<int>("ctl");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("value");
    // A position is the distance from the side's edge to the point, and a range is the distance
    // from the position line. For the top, row 40 gives 40 and 40 - 10 = 30; for the bottom, row
    // 200 gives 265 - 200 = 65 and 260 - 200 = 60.
    QTest::newRow("top position") << int(Top) << 3 << QPoint(100, 40) << 40;
    QTest::newRow("top range") << int(Top) << 2 << QPoint(100, 40) << 30;
    // The value stays negative here; bringing it into bounds is what the clamping rules tested
    // above do.
    QTest::newRow("top above the widget") << int(Top) << 3 << QPoint(100, -20) << -20;
    QTest::newRow("bottom position") << int(Bottom) << 3 << QPoint(100, 200) << 65;
    QTest::newRow("bottom range") << int(Bottom) << 2 << QPoint(100, 200) << 60;
    QTest::newRow("right position") << int(Right) << 3 << QPoint(300, 100) << 130;
    QTest::newRow("right range") << int(Right) << 2 << QPoint(300, 100) << 115;
    QTest::newRow("left position") << int(Left) << 3 << QPoint(50, 100) << 50;
    QTest::newRow("left range") << int(Left) << 2 << QPoint(50, 100) << 38;
}

void TestEdgeBlendingRules::dragValues()
{
    QFETCH(int, ctl);
    QFETCH(int, kind);
    QFETCH(QPoint, point);
    CEdgeBlendingDrawState s = Landscape();
    SetSide(s, Top, true, 20, 10);
    SetSide(s, Bottom, true, 30, 5);
    SetSide(s, Right, true, 40, 15);
    SetSide(s, Left, true, 25, 12);
    QTEST(f_EdgeBlendingDragValue(point, s, ctl, kind), "value");
}

// Creates no application object, which is enough for value types such as QPoint, QRect and
// QPolygon. A test that builds widgets here would need QTEST_MAIN. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(TestEdgeBlendingRules)
#include "tst_edgeblendingrules.moc"
