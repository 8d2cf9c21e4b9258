#pragma once

#include <QtGlobal>

#include <array>

// The point, area and quadrant marks of the correction being edited. Each
// mark grid is laid out for 257 columns by 137 rows (element h + v * 257);
// only the part inside the current grid is used.
namespace Qmsglobal {

constexpr int MarkColumns = 257;
constexpr int MarkRows = 137;
using MarkGrid = std::array<bool, MarkColumns * MarkRows>;
inline int MarkIndex(qint32 h, qint32 v)
{
    return h + v * MarkColumns;
}

extern MarkGrid PointSelected;
extern MarkGrid PointSelectPreview;
extern MarkGrid AreaMark;
extern MarkGrid QuadrantMark;

extern qint32 SelectedCount;
extern qint32 AreaCount;
// Two corners in grid columns and rows, in the order given; all -1 when
// there is no area.
struct AreaRectangle
{
    qint32 x1 = -1, y1 = -1, x2 = -1, y2 = -1;
};
extern AreaRectangle AreaRect;
extern qint32 LastSelectedX;
extern qint32 LastSelectedY;

// The quadrant being edited (0 right upper, 1 left upper, 2 left lower,
// 3 right lower) and the quadrants an edit of a parameter kind goes to.
extern qint32 CurrentQuadrant;
extern std::array<bool, 4> LinkedQuadrant;

void ClearPointSelection();
// Every selectable point (on fine grids: visible row and column) marked in
// PointSelected and PointSelectPreview and counted; others keep theirs.
void SelectAllPoints();
void ClearSplitMarks();
void ClearAreaSelection();
// False without a change when a corner lies outside the grid. Otherwise
// stores the corners and marks the visible points inside the rectangle
// (unmarking the visible ones outside).
bool SetAreaSelection(qint32 x1, qint32 y1, qint32 x2, qint32 y2);
// Moves an area outside the grid to the centre; true when it moved it.
bool ValidateAreaSelection();
void AddAreaToSelection();
void SetLinkedQuadrants(qint32 sg, qint32 splitType);
void ResetCurrentQuadrant();
// The quadrant of (x, y) around (cx, cy), y downward; the centre lines
// belong to the left and upper sides.
void SetCurrentQuadrant(double cx, double cy, double x, double y);
void MarkQuadrant(qint32 sg);
void UpdateSplitArea();
void FindLastSelectedPoint();

} // namespace Qmsglobal
