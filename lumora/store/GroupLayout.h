#pragma once

#include <QList>
#include <QPoint>

// The layout of one group: up to six projectors placed in cells of a grid,
// with an orientation. Place i holds a projector id (-1 for an empty place)
// and cell i says where place i stands on the layout canvas (x column,
// y row).
class CGroupLayout
{
public:
    static constexpr int PlaceCount = 6;
    static constexpr int EmptyPlace = -1;

    // Orientation 0, every place empty, the cells side by side in the first
    // row two columns apart: (0, 0), (2, 0) ... (10, 0).
    CGroupLayout();

    // The first place (0 to 5) that holds the id, or -1. Asking for -1
    // finds the first empty place.
    int IndexOfProjector(int projectorId) const;

    int m_Orientation = 0;
    QList<int> m_ProjectorIds;
    QList<QPoint> m_Cells;
};
