#pragma once

#include <QtGlobal>

#include <vector>

// Carrying a coarse point move over to the hidden points of a thinned grid,
// and the marks of the points a move writes back.
namespace Qmsglobal {

// One point correction pair.
struct PointPair
{
    double H = 0;
    double V = 0;
};
// A work grid of the current correction, element h + v * GridHorizontal.
using PointGrid = std::vector<PointPair>;
// One mark per point, element h + v * GridHorizontal.
using UpdateMarks = std::vector<bool>;

// The move target point: the first marked point of the last point move.
extern qint32 MoveTargetPointX;
extern qint32 MoveTargetPointY;

// Spreads the change of every moved visible point (newGrid - oldGrid) over
// the hidden points of its thinned-grid cells, bilinearly, in newGrid.
// oldGrid is used as scratch and must not be used afterwards.
void InterpolateHiddenPoints(PointGrid& newGrid, PointGrid& oldGrid);

// Marks every point marked in PointSelected or AreaMark (the first becomes
// the move target point) and, for kind 7 on geometric type 1, the block
// around each such point that the interpolation may have changed. Marks are
// only set.
void MarkMovedPoints(qint32 kind, UpdateMarks& marks, qint16 geometricType);

} // namespace Qmsglobal
