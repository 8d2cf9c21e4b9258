/*
 * Stateless geometry and arithmetic: each result depends on the arguments alone. A drag passes
 * through most of it: the draw state yields the handle lines, these yield the hit rectangles, a
 * press is matched against them, and the pointer then gives a drawing value that is converted to
 * projector pixels and clamped. Zones and fills are computed from the same draw state, so what is
 * painted and what can be grabbed agree as long as both use the same state. Limit sums are done in
 * 64 bits and narrowed by saturation, so extreme values cannot wrap.
 */
#include "pages/EdgeBlendingRules.h"

#include <cmath>
#include <limits>

#include <QtGlobal>

using namespace EdgeBlending;

namespace {

// Casting a floating value outside the int range is undefined, hence the comparisons before the
// cast. A NaN would fail both comparisons and reach it, so callers with floating values must rule
// NaN out first.
template <class T> int f_SaturateToInt(T value)
{
    constexpr T lowest = static_cast<T>(std::numeric_limits<int>::min());
    constexpr T highest = static_cast<T>(std::numeric_limits<int>::max());
    if (value <= lowest)
        return std::numeric_limits<int>::min();
    if (value >= highest)
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// Keeps references into the state, so it must not outlive it; the functions here use it only as a
// local.
struct Sides
{
    explicit Sides(const CEdgeBlendingDrawState& s)
        : T(s.side[Top]),
          B(s.side[Bottom]),
          R(s.side[Right]),
          L(s.side[Left]),
          W(s.W),
          H(s.H)
    {
    }
    const CEdgeBlendingSideDraw& T;
    const CEdgeBlendingSideDraw& B;
    const CEdgeBlendingSideDraw& R;
    const CEdgeBlendingSideDraw& L;
    int W;
    int H;
};

// QRect counts both corner points as inside, so the width is x2 - x1 + 1. When x2 is x1 - 1 the
// rectangle is empty, which the fills rely on for a position of 0.
QRect f_Corners(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

} // namespace

bool f_IsUsableEdgeBlendingScale(double scale)
{
    // The sign test alone would let infinity through, which is what a division by a panel size of
    // 0 gives.
    return std::isfinite(scale) && scale > 0.0;
}

int f_EdgeBlendingToDrawing(double scale, int value)
{
    // Adding 0.5 before the cut rounds to the nearest pixel: at scale 0.25, 101 gives 25.75 and so
    // 25, while 102 gives 26.
    const double drawing = scale * value + 0.5;
    if (!std::isfinite(drawing))
        return 0;
    // The integer part, as the value is never negative in use.
    return f_SaturateToInt(std::trunc(drawing));
}

// Truncates where the other direction rounds, so a round trip can lose pixels: at scale 0.25, 101
// is drawn at 25 and comes back as 100.
int f_EdgeBlendingToProjector(int val, double scale)
{
    const long double x = static_cast<long double>(val) / static_cast<long double>(scale);
    if (std::isnan(x))
        return 0;
    return f_SaturateToInt(std::trunc(x));
}

// No lower bound is applied: limit 20 with range 30 gives a position maximum of -10.
CEdgeBlendingMaxima f_EdgeBlendingInputMaxima(int limit, int range, int rangeMax, int position,
                                              int positionMax)
{
    const qint64 positionCap = qint64(limit) - range;
    const qint64 rangeCap = qint64(limit) - position;
    // The initialiser follows the member order of the struct, range first. Swapping the two would
    // still compile.
    return {f_SaturateToInt(qMin(rangeCap, qint64(rangeMax))),
            f_SaturateToInt(qMin(positionCap, qint64(positionMax)))};
}

// With t 200, position 20 and limit 150 the range is cut to 130, and a range maximum of 120 lowers
// it to 120. With position 160 nothing is left (-10), so the result is 1, returned without a look
// at the maximum.
int f_ClampDraggedRange(int t, int position, int limit, int rangeMax)
{
    qint64 c = t;
    if (qint64(limit) < qint64(t) + position)
        c = qint64(limit) - position;
    if (c <= 0)
        return 1;
    return f_SaturateToInt(qMin(c, qint64(rangeMax)));
}

CDraggedPosition f_ClampDraggedPosition(int t, int range, int limit, int positionMax)
{
    qint64 v = t;
    bool beyond = false;
    if (qint64(limit) < qint64(t) + range) {
        beyond = true;
        v = qint64(limit) - range;
    }
    // The flag is already settled here, so it tells only of the limit, not of a cut by the
    // position maximum. With t 200, range 30, limit 150 and maximum 100, the value goes to 120 and
    // then 100, with the flag set.
    v = qMin(qMax(v, qint64(0)), qint64(positionMax));
    return {f_SaturateToInt(v), beyond};
}

// Each line ends at the neighbours' position lines, whether or not those sides are on, and off
// sides get lines too; callers must check the on flag. Right and bottom count back from W and H:
// with W 429, right position 10 and range 30, the lines stand at x 419 and 389.
void f_EdgeBlendingLines(const CEdgeBlendingDrawState& s,
                         CEdgeBlendingLine lines[EdgeBlendingLineCount])
{
    const Sides d(s);
    const int top = d.T.position;
    const int bottom = d.H - d.B.position;
    const int left = d.L.position;
    const int right = d.W - d.R.position;
    lines[0] = {Bottom, KindPosition, {left, bottom}, {right, bottom}, 0x00FF00};
    lines[1] = {Left, KindPosition, {left, top}, {left, bottom}, 0x00FF00};
    lines[2] = {Top, KindPosition, {left, top}, {right, top}, 0x00FFFF};
    lines[3] = {Right, KindPosition, {right, top}, {right, bottom}, 0x00FFFF};
    lines[4] = {Top, KindRange, {left, top + d.T.range}, {right, top + d.T.range}, 0xCC0099};
    lines[5] = {Right, KindRange, {right - d.R.range, top}, {right - d.R.range, bottom}, 0xCC0099};
    lines[6] = {
        Bottom, KindRange, {left, bottom - d.B.range}, {right, bottom - d.B.range}, 0xFF0000};
    lines[7] = {Left, KindRange, {left + d.L.range, top}, {left + d.L.range, bottom}, 0xFF0000};
}

CEdgeBlendingHitRects f_EdgeBlendingHitRects(const CEdgeBlendingDrawState& s)
{
    CEdgeBlendingLine lines[EdgeBlendingLineCount];
    f_EdgeBlendingLines(s, lines);
    CEdgeBlendingHitRects rects;
    for (const CEdgeBlendingLine& line : lines) {
        // The rectangle grows only across the line, which makes a band 11 pixels thick, and ends
        // flush with it.
        const bool horizontal = line.ctl == Top || line.ctl == Bottom;
        const QRect hit = horizontal ? f_Corners(line.from.x(), line.from.y() - HitTolerance,
                                                 line.to.x(), line.to.y() + HitTolerance)
                                     : f_Corners(line.from.x() - HitTolerance, line.from.y(),
                                                 line.to.x() + HitTolerance, line.to.y());
        (line.kind == KindPosition ? rects.position : rects.range)[line.ctl] = hit;
    }
    return rects;
}

// Expects the side itself to be on and looks only at its neighbours' flags. With top at position 5
// and range 20, and left on at 10 and 30, the left corners are (10, 5) and (40, 25), a slanted
// joint; with left off they are (0, 5) and (0, 25).
CEdgeBlendingZone f_EdgeBlendingZone(const CEdgeBlendingDrawState& s, int ctl)
{
    const Sides d(s);
    CEdgeBlendingZone zone;
    // Ends of a horizontal zone along x (a, b at the left, c, d at the right)
    // and of a vertical zone along y (e, f at the top, g, h at the bottom).
    const int a = d.L.on ? d.L.position : 0;
    const int b = d.L.on ? d.L.position + d.L.range : 0;
    const int c = d.R.on ? d.W - d.R.position - d.R.range : d.W;
    const int dd = d.R.on ? d.W - d.R.position : d.W;
    const int e = d.T.on ? d.T.position : 0;
    const int f = d.T.on ? d.T.position + d.T.range : 0;
    const int g = d.B.on ? d.H - d.B.position - d.B.range : d.H;
    const int h = d.B.on ? d.H - d.B.position : d.H;
    switch (ctl) {
    case Top: {
        const int outer = d.T.position;
        const int inner = d.T.position + d.T.range;
        // Outer, inner, inner, outer: this order keeps the outline from crossing itself.
        zone.corners << QPoint(a, outer) << QPoint(b, inner) << QPoint(c, inner)
                     << QPoint(dd, outer);
        // Both gradient points share one coordinate, so the ramp runs straight across the zone.
        zone.gradientStart = QPoint(d.L.position, inner);
        zone.gradientEnd = QPoint(d.L.position, outer);
        break;
    }
    case Bottom: {
        // Measured up from the last row: H 264, position 4 and range 20 give outer 260 and inner
        // 240.
        const int outer = d.H - d.B.position;
        const int inner = outer - d.B.range;
        zone.corners << QPoint(a, outer) << QPoint(b, inner) << QPoint(c, inner)
                     << QPoint(dd, outer);
        zone.gradientStart = QPoint(d.L.position, inner);
        zone.gradientEnd = QPoint(d.L.position, outer);
        break;
    }
    case Right: {
        const int outer = d.W - d.R.position;
        const int inner = outer - d.R.range;
        zone.corners << QPoint(outer, e) << QPoint(inner, f) << QPoint(inner, g)
                     << QPoint(outer, h);
        zone.gradientStart = QPoint(inner, d.T.position);
        zone.gradientEnd = QPoint(outer, d.T.position);
        break;
    }
    case Left: {
        const int outer = d.L.position;
        const int inner = outer + d.L.range;
        zone.corners << QPoint(outer, e) << QPoint(inner, f) << QPoint(inner, g)
                     << QPoint(outer, h);
        zone.gradientStart = QPoint(inner, d.T.position);
        zone.gradientEnd = QPoint(outer, d.T.position);
        break;
    }
    default: break;
    }
    return zone;
}

// Expects ctl to be off. The count includes empty rectangles, such as the strip of a side whose
// position is 0.
int f_EdgeBlendingOffFills(const CEdgeBlendingDrawState& s, int ctl, QRect rects[3])
{
    const Sides d(s);
    const int W = d.W;
    const int H = d.H;
    const int leftInner = d.L.position + d.L.range;
    const int rightInner = W - d.R.position - d.R.range;
    int n = 0;
    switch (ctl) {
    case Top:
        // The strip outside the position line, between the neighbours' range lines. With left and
        // right both at 10 and 30, W 429 and top position 5, it runs from (40, 0) to (388, 4); the
        // -1 keeps it off the next rectangle.
        rects[n++] = f_Corners(leftInner, 0, rightInner - 1, d.T.position - 1);
        // The corner is filled only if the neighbour is off as well. A neighbour that is on runs
        // its own zone out to this edge, and white here would paint over its ramp.
        if (!d.R.on)
            rects[n++] = f_Corners(rightInner, 0, W - 1, d.T.position + d.T.range - 1);
        if (!d.L.on)
            rects[n++] = f_Corners(0, 0, leftInner - 1, d.T.position + d.T.range - 1);
        break;
    case Bottom: {
        const int bottomInner = H - d.B.position - d.B.range;
        rects[n++] = f_Corners(leftInner, H - d.B.position, rightInner - 1, H - 1);
        if (!d.R.on)
            rects[n++] = f_Corners(rightInner, bottomInner, W - 1, H - 1);
        if (!d.L.on)
            rects[n++] = f_Corners(0, bottomInner, leftInner - 1, H - 1);
        break;
    }
    case Right:
        // Left and right fill only between the top and bottom range lines, as the corners belong
        // to the top and bottom cases.
        rects[n++] = f_Corners(W - d.R.position, d.T.position + d.T.range, W - 1,
                               H - d.B.position - d.B.range - 1);
        break;
    case Left:
        rects[n++] = f_Corners(0, d.T.position + d.T.range, d.L.position - 1,
                               H - d.B.position - d.B.range - 1);
        break;
    default: break;
    }
    return n;
}

// Left and right are tested before top and bottom, so a point near a corner where their rectangles
// meet picks the vertical line. Reordering the tests changes which line wins.
CEdgeBlendingPick f_PickEdgeBlendingLine(const QPoint& p, const CEdgeBlendingDrawState& s,
                                         const CEdgeBlendingHitRects& rects)
{
    const Sides d(s);
    const int x = p.x();
    const int y = p.y();
    auto in = [&](const QRect* set, int ctl) { return set[ctl].contains(p); };
    const QRect* pos = rects.position;
    const QRect* rng = rects.range;

    if (d.L.on && in(pos, Left)) {
        // With position 10 and range 8 the rectangles share x 13 to 15 and the split is 18 - 4 =
        // 14, so 15 picks the range and 14 the position.
        if (in(rng, Left) && x > d.L.position + d.L.range - d.L.range / 2)
            return {Left, KindRange};
        return {Left, KindPosition};
    }
    if (d.L.on && in(rng, Left)) {
        // When the two range lines come close, a point past the right one belongs to the right
        // side.
        if (d.R.on && in(rng, Right) && x > d.W - d.R.position - d.R.range)
            return {Right, KindRange};
        return {Left, KindRange};
    }
    if (d.R.on && in(pos, Right)) {
        // With W 429, position 10 and range 2 the threshold is 417 - 1 = 416, so x 414 and 415
        // pick the range, and 416 onwards the position.
        if (in(rng, Right) && x < d.W - d.R.position - d.R.range - d.R.range / 2)
            return {Right, KindRange};
        return {Right, KindPosition};
    }
    if (d.R.on && in(rng, Right))
        return {Right, KindRange};
    if (d.T.on && in(pos, Top)) {
        if (in(rng, Top) && y > d.T.position + d.T.range - d.T.range / 2)
            return {Top, KindRange};
        return {Top, KindPosition};
    }
    if (d.T.on && in(rng, Top)) {
        // The vertical counterpart of the left and right case: below the bottom range line, the
        // bottom side wins.
        if (d.B.on && in(rng, Bottom) && y > d.H - d.B.position - d.B.range)
            return {Bottom, KindRange};
        return {Top, KindRange};
    }
    if (d.B.on && in(pos, Bottom)) {
        if (in(rng, Bottom) && y < d.H - d.B.position - d.B.range - d.B.range / 2)
            return {Bottom, KindRange};
        return {Bottom, KindPosition};
    }
    if (d.B.on && in(rng, Bottom))
        return {Bottom, KindRange};
    return {NoSide, KindNone};
}

// Inverts the line placement: with H 264 and bottom position 4, a pointer at y 240 gives range 20.
// The grab offset is not considered, so the line goes to the pointer itself. A range turns
// negative once the pointer crosses the position line, and the projector-side clamp must deal with
// that.
int f_EdgeBlendingDragValue(const QPoint& p, const CEdgeBlendingDrawState& s, int ctl, int kind)
{
    const Sides d(s);
    const bool range = kind == KindRange;
    switch (ctl) {
    case Top: return range ? p.y() - d.T.position : p.y();
    case Bottom: return range ? d.H - p.y() - d.B.position : d.H - p.y();
    case Right: return range ? d.W - p.x() - d.R.position : d.W - p.x();
    case Left: return range ? p.x() - d.L.position : p.x();
    default: return 0;
    }
}

bool f_EdgeBlendingOverLine(const QPoint& p, const CEdgeBlendingDrawState& s,
                            const CEdgeBlendingHitRects& rects)
{
    // Relies on the side codes being consecutive from Top to Left. The on test is needed because
    // sides that are off have hit rectangles too.
    for (int ctl = Top; ctl <= Left; ++ctl) {
        if (s.side[ctl].on && (rects.position[ctl].contains(p) || rects.range[ctl].contains(p)))
            return true;
    }
    return false;
}
