#pragma once

#include <QtGlobal>

class clsUndoData;

// Every edit of the correction by keyboard or mouse: parameter moves in
// the linked quadrants, point moves of the marked points and area moves.
namespace Qmsglobal {

// A send started by a move or an undo is running; a move asked for a send
// meanwhile.
extern bool sendBusy;
extern bool resendRequested;

// +1 or -1 for a keyboard step of kind in quadrant on axis (0 H, 1 V).
qint32 GetDirectionSign(qint32 quadrant, qint32 kind, qint32 axis);

// Applies (dx, dy) to the kind being edited, starting from the committed
// values; optionally records one undo step, recomputes every point
// (preview or committed) and sends with coalescing.
void MovePoints(double dx, double dy, bool preview, bool send, bool recordUndo, bool interpolate);
// The kind 9 part of MovePoints.
void MoveAreaPoints(double dx, double dy, bool preview, bool recordUndo, clsUndoData& step);
// One parameter change of an area move.
void MoveQuadrantParameter(double dH, double dV, qint32 kind, qint32 quadrant, bool preview,
                           bool recordUndo, clsUndoData& step);

// Takes a re-entrancy flag: false when it is already taken.
bool EnterBusy(bool& flag);
void LeaveBusy(bool& flag);

// Entry 3 as the saved resolution (1024 x 768) and a new correction.
void ResetToDefaultResolution();

} // namespace Qmsglobal
