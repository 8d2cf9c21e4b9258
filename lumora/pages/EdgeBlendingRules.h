#pragma once

#include <QPoint>
#include <QPolygon>
#include <QRect>

// The arithmetic of the edge-blending side inputs and drawing, kept apart
// from the widgets so that each rule can be checked on its own.
//
// Side codes inside these widgets: 1 top, 2 bottom, 3 right, 4 left (the
// page translates them into the side numbers of its requests). Value kinds:
// 1 on/off, 2 range, 3 position, 4 all three.

namespace EdgeBlending {

enum SideCode : int { NoSide = 0, Top = 1, Bottom = 2, Right = 3, Left = 4 };
enum ValueKind : int { KindNone = 0, KindOnOff = 1, KindRange = 2, KindPosition = 3, KindAll = 4 };

constexpr int SideCount = 5; // indexed by side code; index 0 is unused
constexpr int HitTolerance = 5;

inline bool IsSideCode(int ctl)
{
    return ctl >= Top && ctl <= Left;
}

} // namespace EdgeBlending

// A scale is usable when it is finite and above 0: 430 / 0 or a scale not
// yet given leaves the drawing values undefined.
bool f_IsUsableEdgeBlendingScale(double scale);

// Projector pixels to drawing pixels: the integer part of scale x value +
// 0.5, in floating point. Saturates at the int range.
int f_EdgeBlendingToDrawing(double scale, int value);

// Drawing pixels to projector pixels: val / scale in extended precision,
// truncated toward zero and saturated at the int range. The scale must be
// usable.
int f_EdgeBlendingToProjector(int val, double scale);

// The maxima of the two inputs under the limit the opposite side leaves:
// position maximum = min(limit - range, position maximum), range maximum =
// min(limit - position, range maximum).
struct CEdgeBlendingMaxima
{
    int range;
    int position;
};
CEdgeBlendingMaxima f_EdgeBlendingInputMaxima(int limit, int range, int rangeMax, int position,
                                              int positionMax);

// A dragged range t (projector pixels): cut to limit - position when it
// would pass the limit, then 1 when that is 0 or less, else at most the
// range maximum.
int f_ClampDraggedRange(int t, int position, int limit, int rangeMax);

// A dragged position t (projector pixels): limit - range when it would pass
// the limit (beyondLimit then true, which the input logs), then at least 0
// and at most the position maximum.
struct CDraggedPosition
{
    int position;
    bool beyondLimit;
};
CDraggedPosition f_ClampDraggedPosition(int t, int range, int limit, int positionMax);

// What the drawing knows of one side, in drawing pixels.
struct CEdgeBlendingSideDraw
{
    bool on = false;
    int range = 0;
    int position = 0;
};

// The drawing's four sides, indexed by side code, and its last pixel column
// and row (W = width - 1, H = height - 1).
struct CEdgeBlendingDrawState
{
    CEdgeBlendingSideDraw side[EdgeBlending::SideCount];
    int W = 429;
    int H = 264;
};

// The position and the range hit rectangle of each side, indexed by side
// code; both corners inclusive.
struct CEdgeBlendingHitRects
{
    QRect position[EdgeBlending::SideCount];
    QRect range[EdgeBlending::SideCount];
};
CEdgeBlendingHitRects f_EdgeBlendingHitRects(const CEdgeBlendingDrawState& s);

// One handle line: its ends and the colour it has while its side is on.
struct CEdgeBlendingLine
{
    int ctl;
    int kind;
    QPoint from;
    QPoint to;
    unsigned rgb;
};
// The eight handle lines in painting order: bottom, left, top and right
// position, then top, right, bottom and left range.
constexpr int EdgeBlendingLineCount = 8;
void f_EdgeBlendingLines(const CEdgeBlendingDrawState& s,
                         CEdgeBlendingLine lines[EdgeBlendingLineCount]);

// The blend zone of a side that is on: its quadrilateral, mitred at a
// neighbour that is on and run out to the widget's edge at one that is off,
// and the gradient from white (start) to black (end).
struct CEdgeBlendingZone
{
    QPolygon corners;
    QPoint gradientStart;
    QPoint gradientEnd;
};
CEdgeBlendingZone f_EdgeBlendingZone(const CEdgeBlendingDrawState& s, int ctl);

// The white rectangles (corners inclusive) that extend the screen to the
// widget's edge on a side that is off: three for top and bottom, one for
// right and left. Returns how many were written (rects holds three).
int f_EdgeBlendingOffFills(const CEdgeBlendingDrawState& s, int ctl, QRect rects[3]);

// Which line a left-button press at p picks: side code and value kind, or
// {0, 0} when none. The rules run in a fixed order, near sides first; where
// two rectangles overlap, the near sides (left, top) split at the middle
// between their lines and the far sides (right, bottom) at half a range
// beyond their range line.
struct CEdgeBlendingPick
{
    int ctl;
    int kind;
};
CEdgeBlendingPick f_PickEdgeBlendingLine(const QPoint& p, const CEdgeBlendingDrawState& s,
                                         const CEdgeBlendingHitRects& rects);

// The value a drag of (ctl, kind) to p gives, in drawing pixels, counted
// from the side's own edge (position) or from its position line (range).
// Not clamped.
int f_EdgeBlendingDragValue(const QPoint& p, const CEdgeBlendingDrawState& s, int ctl, int kind);

// True when p lies in either hit rectangle of a side that is on.
bool f_EdgeBlendingOverLine(const QPoint& p, const CEdgeBlendingDrawState& s,
                            const CEdgeBlendingHitRects& rects);
