/*
 * Keeps the editor's point, area and quadrant marks in global grids, together with their counts.
 * An area is set first and then merged into the point selection by AddAreaToSelection. For
 * quadrants, SetLinkedQuadrants chooses which belong together and UpdateSplitArea turns that
 * choice into marks. Nearly every function reads the grid size, split type or geometric type from
 * CorrectionData, which must therefore be set before they are called.
 */
#include "warpline/model/Selection.h"

#include "warpline/model/CorrectionState.h"
#include "warpline/model/EditorServices.h"

namespace Qmsglobal {

MarkGrid PointSelected{};
MarkGrid PointSelectPreview{};
MarkGrid AreaMark{};
MarkGrid QuadrantMark{};
// The counts are kept by hand beside PointSelected and AreaMark, so code that changes those marks
// must update them too.
qint32 SelectedCount = 0;
qint32 AreaCount = 0;
AreaRectangle AreaRect;
qint32 LastSelectedX = 0;
qint32 LastSelectedY = 0;
qint32 CurrentQuadrant = 1;
std::array<bool, 4> LinkedQuadrant{{true, true, true, true}};

namespace {

// The part of the grid the marks use (never beyond the mark grids).
qint32 Columns()
{
    // The clamp protects MarkIndex: column 257 of row 0 would have the same index as column 0 of
    // row 1. A negative size becomes 0, so loops do nothing.
    return qBound(0, CorrectionData->GridHorizontal(), MarkColumns);
}

qint32 Rows()
{
    return qBound(0, CorrectionData->GridVertical(), MarkRows);
}

// Goes row by row, left to right within a row. FindLastSelectedPoint relies on this order.
template <typename F> void ForEachPoint(F f)
{
    const qint32 columns = Columns();
    const qint32 rows = Rows();
    for (qint32 v = 0; v < rows; ++v)
        for (qint32 h = 0; h < columns; ++h)
            f(h, v);
}

bool IsVisiblePoint(qint32 h, qint32 v)
{
    return IsVisibleColumn(h) && IsVisibleRow(v);
}

// Uses the unclamped grid size. The -1 corners of a cleared AreaRect fail here, so "no area"
// counts as outside.
bool InsideGrid(const AreaRectangle& r)
{
    const qint32 columns = CorrectionData->GridHorizontal();
    const qint32 rows = CorrectionData->GridVertical();
    auto inX = [columns](qint32 x) { return x >= 0 && x <= columns - 1; };
    auto inY = [rows](qint32 y) { return y >= 0 && y <= rows - 1; };
    return inX(r.x1) && inX(r.x2) && inY(r.y1) && inY(r.y2);
}

} // namespace

// Reaches only the cells of the current grid, so it has to run before a change to a smaller grid
// if no old marks are to remain beyond it.
void ClearPointSelection()
{
    ForEachPoint([](qint32 h, qint32 v) {
        PointSelected[size_t(MarkIndex(h, v))] = false;
        PointSelectPreview[size_t(MarkIndex(h, v))] = false;
    });
    SelectedCount = 0;
}

void SelectAllPoints()
{
    SelectedCount = 0;
    const bool fine = CorrectionData->GeometricType() == 1;
    ForEachPoint([fine](qint32 h, qint32 v) {
        if (fine && !IsVisiblePoint(h, v))
            return;
        PointSelected[size_t(MarkIndex(h, v))] = true;
        PointSelectPreview[size_t(MarkIndex(h, v))] = true;
        ++SelectedCount;
    });
}

void ClearSplitMarks()
{
    ForEachPoint([](qint32 h, qint32 v) { QuadrantMark[size_t(MarkIndex(h, v))] = false; });
}

void ClearAreaSelection()
{
    ForEachPoint([](qint32 h, qint32 v) { AreaMark[size_t(MarkIndex(h, v))] = false; });
    AreaCount = 0;
    AreaRect = AreaRectangle();
}

bool SetAreaSelection(qint32 x1, qint32 y1, qint32 x2, qint32 y2)
{
    const AreaRectangle rect{x1, y1, x2, y2};
    if (!InsideGrid(rect))
        return false;
    AreaRect = rect;
    AreaCount = 0;
    // AreaRect keeps the corners as given; only the marking needs them sorted. Corners (5,2) and
    // (3,4) mark columns 3 to 5 and rows 2 to 4, which is 9 points when all are visible.
    const qint32 left = qMin(x1, x2), right = qMax(x1, x2);
    const qint32 top = qMin(y1, y2), bottom = qMax(y1, y2);
    ForEachPoint([=](qint32 h, qint32 v) {
        if (!IsVisiblePoint(h, v))
            return;
        const bool inside = h >= left && h <= right && v >= top && v <= bottom;
        AreaMark[size_t(MarkIndex(h, v))] = inside;
        if (inside)
            ++AreaCount;
    });
    return true;
}

// Also places an area when there was none, because cleared corners count as outside.
bool ValidateAreaSelection()
{
    if (InsideGrid(AreaRect))
        return false;
    const qint32 columns = CorrectionData->GridHorizontal();
    const qint32 rows = CorrectionData->GridVertical();
    // The middle index, rounded down: 17 columns give 8. The searches below look from there to the
    // right and downward for the first visible column and row.
    const qint32 halfH = (columns - columns % 2) / 2;
    const qint32 halfV = (rows - rows % 2) / 2;
    qint32 c = 0;
    for (qint32 x = halfH; x <= columns; ++x) {
        if (IsVisibleColumn(x)) {
            c = x;
            break;
        }
    }
    qint32 r = 0;
    for (qint32 y = halfV; y <= rows; ++y) {
        if (IsVisibleRow(y)) {
            r = y;
            break;
        }
    }
    // Each form runs from the middle to the nearest visible point, so the area holds one visible
    // point even if the middle is hidden. With middle (8,4), column 8 visible and row 6 the next
    // visible row, the area is (8,4) to (8,6) and only (8,6) is marked.
    if (IsVisibleRow(halfV) && IsVisibleColumn(c))
        SetAreaSelection(halfH, halfV, c, halfV);
    else if (IsVisibleRow(r) && IsVisibleColumn(halfH))
        SetAreaSelection(halfH, halfV, halfH, r);
    else
        SetAreaSelection(halfH, halfV, c, r);
    return true;
}

void AddAreaToSelection()
{
    ForEachPoint([](qint32 h, qint32 v) {
        const size_t i = size_t(MarkIndex(h, v));
        if (!AreaMark[i])
            return;
        // Counts only points not yet selected, so adding overlapping areas counts no point twice.
        if (!PointSelected[i])
            ++SelectedCount;
        PointSelected[i] = true;
        PointSelectPreview[i] = true;
    });
}

void SetLinkedQuadrants(qint32 sg, qint32 splitType)
{
    if (sg < 0 || sg > 3)
        return;
    // Built aside and assigned whole, so links from an earlier split type don't survive. Quadrant
    // 3 with split type 1 links 0 and 3; a split type above 2 links the quadrant to itself alone.
    std::array<bool, 4> linked{};
    switch (splitType) {
    case 0: linked.fill(true); break;
    case 1: // left and right halves
        if (sg == 0 || sg == 3)
            linked[0] = linked[3] = true;
        else
            linked[1] = linked[2] = true;
        break;
    case 2: // top and bottom halves
        if (sg == 0 || sg == 1)
            linked[0] = linked[1] = true;
        else
            linked[2] = linked[3] = true;
        break;
    default: linked[size_t(sg)] = true; break;
    }
    LinkedQuadrant = linked;
}

void ResetCurrentQuadrant()
{
    CurrentQuadrant = 1;
    SetLinkedQuadrants(1, CorrectionData->SplitType());
}

// Leaves LinkedQuadrant as it was, so SetLinkedQuadrants must follow if the links are to match.
// Around (100,100), the centre itself gives 1, (101,100) gives 0 and (100,101) gives 2.
void SetCurrentQuadrant(double cx, double cy, double x, double y)
{
    if (y <= cy)
        CurrentQuadrant = x > cx ? 0 : 1;
    else
        CurrentQuadrant = x > cx ? 3 : 2;
}

// Adds marks and clears none, which lets UpdateSplitArea combine several quadrants. Both ends of
// the ranges are included.
void MarkQuadrant(qint32 sg)
{
    qint32 c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    if (!CorrectionData->QuadrantRange(sg, c0, c1, r0, r1))
        return;
    for (qint32 v = r0; v <= r1 && v < MarkRows; ++v)
        for (qint32 h = c0; h <= c1 && h < MarkColumns; ++h)
            QuadrantMark[size_t(MarkIndex(h, v))] = true;
}

void UpdateSplitArea()
{
    // Comes before the early return so that old marks also vanish when the correction has no split
    // to show.
    ClearSplitMarks();
    const qint32 kind = CorrectionData->CurrentCorrection();
    if (kind == 7 || kind == 8 || kind == 9 || CorrectionData->SplitType() == 0)
        return;
    for (qint32 sg = 0; sg < 4; ++sg) {
        if (LinkedQuadrant[size_t(sg)])
            MarkQuadrant(sg);
    }
}

// Each hit overwrites the one before, so the lowest marked row wins, and its rightmost point.
// Marks at (5,2) and (1,3) give (1,3). With no marks the old position stays.
void FindLastSelectedPoint()
{
    ForEachPoint([](qint32 h, qint32 v) {
        const size_t i = size_t(MarkIndex(h, v));
        if (PointSelectPreview[i] || PointSelected[i] || AreaMark[i]) {
            LastSelectedX = h;
            LastSelectedY = v;
        }
    });
}

} // namespace Qmsglobal
