/*
 * Works on flat copies of the point corrections during a point move. The interpolation compares
 * the grid before and after the move, and fills in the hidden points between visible lines so that
 * they follow their moved visible neighbours. The marking step then decides which points the
 * caller writes back, and it must cover at least what the interpolation changed. Both find the
 * neighbouring lines through the same visibility vectors, so these must not change between the two
 * calls.
 */
#include "warpline/model/Interpolation.h"

#include "warpline/model/CorrectionState.h"
#include "warpline/model/EditorServices.h"
#include "warpline/model/Selection.h"

namespace Qmsglobal {

qint32 MoveTargetPointX = 0;
qint32 MoveTargetPointY = 0;

namespace {

// The first visible column (row) from start stepping by step, within
// 0..count - 1; -1 when there is none.
qint32 FindVisibleColumn(qint32 start, qint32 step, qint32 count)
{
    // A start outside the range, such as h - 1 for column 0, skips the loop and yields -1. The
    // step must not be 0, or a hidden start would loop forever.
    for (qint32 c = start; c >= 0 && c < count; c += step) {
        if (IsVisibleColumn(c))
            return c;
    }
    return -1;
}

qint32 FindVisibleRow(qint32 start, qint32 step, qint32 count)
{
    for (qint32 r = start; r >= 0 && r < count; r += step) {
        if (IsVisibleRow(r))
            return r;
    }
    return -1;
}

} // namespace

void InterpolateHiddenPoints(PointGrid& newGrid, PointGrid& oldGrid)
{
    const qint32 columns = CorrectionData->GridHorizontal();
    const qint32 rows = CorrectionData->GridVertical();
    if (columns <= 0 || rows <= 0 || newGrid.size() < size_t(columns) * size_t(rows) ||
        oldGrid.size() < newGrid.size())
        return;
    auto at = [columns](qint32 h, qint32 v) { return size_t(h + v * columns); };

    struct Moved
    {
        qint32 h, v;
    };
    // Collected before anything is spread. The spreading adds only to points in a hidden row or
    // column, so the visible points listed here keep their own change whatever the order.
    std::vector<Moved> moved;
    for (qint32 v = 0; v < rows; ++v) {
        if (!IsVisibleRow(v))
            continue;
        for (qint32 h = 0; h < columns; ++h) {
            if (!IsVisibleColumn(h))
                continue;
            const PointPair& n = newGrid[at(h, v)];
            const PointPair& o = oldGrid[at(h, v)];
            // An exact comparison works because untouched points are plain copies of the old
            // values.
            if (n.H != o.H || n.V != o.V)
                moved.push_back({h, v});
        }
    }

    for (const Moved& p : moved) {
        const qint32 h = p.h;
        const qint32 v = p.v;
        const double dH = newGrid[at(h, v)].H - oldGrid[at(h, v)].H;
        const double dV = newGrid[at(h, v)].V - oldGrid[at(h, v)].V;
        const qint32 L = FindVisibleColumn(h - 1, -1, columns);
        const qint32 R = FindVisibleColumn(h + 1, 1, columns);
        const qint32 U = FindVisibleRow(v - 1, -1, rows);
        const qint32 D = FindVisibleRow(v + 1, 1, rows);
        // The distances t and w stay 0 without a neighbour on that side. The loops that divide by
        // them are skipped then, so points beyond the outermost visible line get no share.
        const qint32 t = L >= 0 ? h - L : 0;
        const qint32 w = R >= 0 ? R - h : 0;

        if (L >= 0) {
            // A linear ramp that rises towards the moved point: with t = 4 and dH = 8 the three
            // hidden points gain 2, 4 and 6.
            for (qint32 k = 1; k <= t - 1; ++k) {
                PointPair& q = newGrid[at(L + k, v)];
                q.H += (dH / t) * k;
                q.V += (dV / t) * k;
            }
        }
        if (R >= 0) {
            for (qint32 k = 1; k <= w - 1; ++k) {
                PointPair& q = newGrid[at(h + k, v)];
                q.H += (dH / w) * (w - k);
                q.V += (dV / w) * (w - k);
            }
        }

        // One hidden point of column h got its share: spread what it got
        // along its row towards the neighbouring visible columns.
        auto spreadRow = [&](qint32 r) {
            PointPair& n = newGrid[at(h, r)];
            PointPair& o = oldGrid[at(h, r)];
            const double deltaH = n.H - o.H;
            const double deltaV = n.V - o.V;
            // Takes the share just spread into the old value. When the visible points above and
            // below both moved, this hidden point is visited twice, and the second visit must
            // spread only the newly added share.
            o = n;
            if (L >= 0) {
                for (qint32 s = 1; s <= t - 1; ++s) {
                    PointPair& q = newGrid[at(L + s, r)];
                    q.H += (deltaH / t) * s;
                    q.V += (deltaV / t) * s;
                }
            }
            if (R >= 0) {
                for (qint32 s = 1; s <= w - 1; ++s) {
                    PointPair& q = newGrid[at(h + s, r)];
                    q.H += (deltaH / w) * (w - s);
                    q.V += (deltaV / w) * (w - s);
                }
            }
        };

        if (U >= 0) {
            const qint32 b = v - U;
            for (qint32 m = 1; m <= b - 1; ++m) {
                const qint32 r = U + m;
                PointPair& q = newGrid[at(h, r)];
                // With b = 4, m = 3 and dH = 8 this point gains 6; spreadRow then gives the point
                // one column away, at t = 4, 6 / 4 * 3 = 4.5, which is 8 * 0.75 * 0.75.
                q.H += (dH / b) * m;
                q.V += (dV / b) * m;
                spreadRow(r);
            }
        }
        if (D >= 0) {
            const qint32 c = D - v;
            for (qint32 m = 1; m <= c - 1; ++m) {
                const qint32 r = v + m;
                PointPair& q = newGrid[at(h, r)];
                q.H += (dH / c) * (c - m);
                q.V += (dV / c) * (c - m);
                spreadRow(r);
            }
        }
    }
}

void MarkMovedPoints(qint32 kind, UpdateMarks& marks, qint16 geometricType)
{
    // Selection marks cover at most MarkColumns x MarkRows points and have their own index, while
    // marks uses the full grid width as its stride. The two indices must not be mixed.
    const qint32 columns = qMin(CorrectionData->GridHorizontal(), MarkColumns);
    const qint32 rows = qMin(CorrectionData->GridVertical(), MarkRows);
    const qint32 gridColumns = CorrectionData->GridHorizontal();
    if (columns <= 0 || rows <= 0 || marks.size() < size_t(gridColumns) * size_t(rows))
        return;
    const bool blocks = kind == 7 && geometricType == 1;
    bool first = true;
    for (qint32 v = 0; v < rows; ++v) {
        for (qint32 h = 0; h < columns; ++h) {
            const size_t i = size_t(MarkIndex(h, v));
            if (!PointSelected[i] && !AreaMark[i])
                continue;
            marks[size_t(h + v * gridColumns)] = true;
            // The scan runs row by row, so the target is the leftmost marked point of the topmost
            // marked row.
            if (first) {
                MoveTargetPointX = h;
                MoveTargetPointY = v;
                first = false;
            }
            if (!blocks)
                continue;
            qint32 previousRow = FindVisibleRow(v - 1, -1, rows);
            qint32 nextRow = FindVisibleRow(v + 1, 1, rows);
            qint32 previousColumn = FindVisibleColumn(h - 1, -1, columns);
            qint32 nextColumn = FindVisibleColumn(h + 1, 1, columns);
            if (previousRow < 0)
                previousRow = 0;
            if (nextRow < 0)
                nextRow = rows;
            if (previousColumn < 0)
                previousColumn = 0;
            if (nextColumn < 0)
                nextColumn = columns;
            // From the previous visible line up to just before the next one: with step 4, a point
            // at column 8 marks columns 4 to 11. Without a neighbour the block reaches the grid's
            // edge, which may include points the interpolation left alone.
            for (qint32 r = previousRow; r <= nextRow - 1; ++r)
                for (qint32 c = previousColumn; c <= nextColumn - 1; ++c)
                    marks[size_t(c + r * gridColumns)] = true;
        }
    }
}

} // namespace Qmsglobal
