/*
 * Turns one move (dx, dy) into changes of the correction, chosen by the kind being edited: a table
 * of parameter changes for area moves, the marked points for the two point kinds, or the linked
 * quadrants for the rest. The changes of one move gather in a single undo step, so they are undone
 * together. After that the points are recalculated once, and the result is sent if asked. The send
 * can be re-entered through the message loop, which the busy flag and the resend request handle
 * between them.
 */
#include "warpline/model/Moves.h"

#include <memory>

#include "warpline/model/CorrectionState.h"
#include "warpline/model/EditorServices.h"
#include "warpline/model/Interpolation.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Selection.h"
#include "warpline/model/UndoRedoLib.h"
#include "warpline/model/clsUndo.h"

namespace Qmsglobal {

bool sendBusy = false;
bool resendRequested = false;

namespace {

// One change of an area move: kind, quadrant and the factors of h and v.
struct AreaChange
{
    qint32 kind;
    qint32 quadrant;
    int hFactor;
    int vFactor;
};

// The changes of each start point, in the order they are applied: the
// kinds SkewTilt, KeyStone, WidthHeight, Position, and within a kind
// quadrants 0 to 3.
const std::vector<AreaChange>& AreaChanges(qint32 startPoint)
{
    // The corner start points use only kinds 0 and 1. Top and Bottom have no h factor and Left and
    // Right no v factor, so a drag along such an edge changes nothing.
    static const std::vector<AreaChange> kTable[9] = {
        // 0 Upper Left
        {{0, 0, 1, 0}, {0, 1, 1, 1}, {0, 2, 0, 1}, {1, 0, -1, 0}, {1, 1, -1, 1}, {1, 2, 0, 1}},
        // 1 Top
        {{0, 0, 0, 1},
         {0, 1, 0, -1},
         {0, 2, 0, -1},
         {0, 3, 0, 1},
         {1, 0, 0, 1},
         {1, 1, 0, -1},
         {1, 2, 0, -1},
         {1, 3, 0, 1},
         {2, 0, 0, -1},
         {2, 1, 0, -1},
         {2, 2, 0, -1},
         {2, 3, 0, -1},
         {6, 0, 0, -1},
         {6, 1, 0, -1},
         {6, 2, 0, -1},
         {6, 3, 0, -1}},
        // 2 Upper Right
        {{0, 0, 1, -1}, {0, 1, 1, 0}, {0, 3, 0, -1}, {1, 0, 1, -1}, {1, 1, 1, 0}, {1, 3, 0, -1}},
        // 3 Left
        {{0, 0, -1, 0},
         {0, 1, -1, 0},
         {0, 2, 1, 0},
         {0, 3, 1, 0},
         {1, 0, 1, 0},
         {1, 1, 1, 0},
         {1, 2, -1, 0},
         {1, 3, -1, 0},
         {2, 0, -1, 0},
         {2, 1, -1, 0},
         {2, 2, -1, 0},
         {2, 3, -1, 0},
         {6, 0, 1, 0},
         {6, 1, 1, 0},
         {6, 2, 1, 0},
         {6, 3, 1, 0}},
        // 4 Center
        {{0, 0, 0, 0}},
        // 5 Right
        {{0, 0, -1, 0},
         {0, 1, -1, 0},
         {0, 2, 1, 0},
         {0, 3, 1, 0},
         {1, 0, -1, 0},
         {1, 1, -1, 0},
         {1, 2, 1, 0},
         {1, 3, 1, 0},
         {2, 0, 1, 0},
         {2, 1, 1, 0},
         {2, 2, 1, 0},
         {2, 3, 1, 0},
         {6, 0, 1, 0},
         {6, 1, 1, 0},
         {6, 2, 1, 0},
         {6, 3, 1, 0}},
        // 6 Lower Left
        {{0, 1, 0, 1}, {0, 2, -1, 1}, {0, 3, -1, 0}, {1, 1, 0, -1}, {1, 2, 1, -1}, {1, 3, 1, 0}},
        // 7 Bottom
        {{0, 0, 0, 1},
         {0, 1, 0, -1},
         {0, 2, 0, -1},
         {0, 3, 0, 1},
         {1, 0, 0, -1},
         {1, 1, 0, 1},
         {1, 2, 0, 1},
         {1, 3, 0, -1},
         {2, 0, 0, 1},
         {2, 1, 0, 1},
         {2, 2, 0, 1},
         {2, 3, 0, 1},
         {6, 0, 0, -1},
         {6, 1, 0, -1},
         {6, 2, 0, -1},
         {6, 3, 0, -1}},
        // 8 Lower Right
        {{0, 0, 0, -1}, {0, 2, -1, 0}, {0, 3, -1, -1}, {1, 0, 0, 1}, {1, 2, -1, 0}, {1, 3, -1, 1}},
    };
    // An unknown start point falls back to the centre, whose single row has zero factors and so
    // leaves the values as they are.
    if (startPoint < 0 || startPoint > 8)
        startPoint = 4;
    return kTable[startPoint];
}

void MovePointCorrections(qint32 kind, double dx, double dy, bool preview, bool recordUndo,
                          bool interpolate, clsUndoData& step)
{
    clsCorrectionData& data = *CorrectionData;
    const qint32 columns = data.GridHorizontal();
    const qint32 rows = data.GridVertical();
    // A negative dimension counts as 0, which gives empty grids and loops that do not run.
    const size_t count = size_t(qMax(columns, 0)) * size_t(qMax(rows, 0));
    PointGrid oldGrid(count);
    PointGrid newGrid(count);
    UpdateMarks marks(count, false);
    const bool coarse = kind == CorrectionKind::CorrectionPointCoarse;

    for (qint32 v = 0; v < rows; ++v) {
        for (qint32 h = 0; h < columns; ++h) {
            const clsCorrectionPoint& point = data.CorrectionPoint(h, v);
            const size_t i = size_t(h + v * columns);
            oldGrid[i] = coarse ? PointPair{point.CorrectionPointCoarseHorizontal(),
                                            point.CorrectionPointCoarseVertical()}
                                : PointPair{point.CorrectionPointFineHorizontal(),
                                            point.CorrectionPointFineVertical()};
            newGrid[i] = oldGrid[i];
            // Tested before MarkIndex is used, because the selection arrays do not reach beyond
            // these limits.
            const bool inMarks = h < MarkColumns && v < MarkRows;
            if (inMarks &&
                (PointSelected[size_t(MarkIndex(h, v))] || AreaMark[size_t(MarkIndex(h, v))])) {
                newGrid[i].H = oldGrid[i].H + dx;
                // Here dy is subtracted, while the parameter moves add it: dy = 3 takes V from 10
                // to 7.
                newGrid[i].V = oldGrid[i].V - dy;
            }
        }
    }

    if (interpolate && data.GeometricType() == 1 && coarse)
        InterpolateHiddenPoints(newGrid, oldGrid);
    // Has to come before the write-back: it fills marks and sets the move target point that the
    // undo entries below store.
    MarkMovedPoints(kind, marks, data.GeometricType());

    for (qint32 v = 0; v < rows; ++v) {
        for (qint32 h = 0; h < columns; ++h) {
            const size_t i = size_t(h + v * columns);
            if (!marks[i])
                continue;
            const clsCorrectionPoint& point = data.CorrectionPoint(h, v);
            if (recordUndo) {
                // The old values are read from the point again because the interpolation may have
                // overwritten oldGrid. This must happen before SetPointParam stores the new ones.
                const double oldH = coarse ? point.CorrectionPointCoarseHorizontal()
                                           : point.CorrectionPointFineHorizontal();
                const double oldV = coarse ? point.CorrectionPointCoarseVertical()
                                           : point.CorrectionPointFineVertical();
                step.AddData(kind, h, v, oldH, oldV, newGrid[i].H, newGrid[i].V, 0,
                             MoveTargetPointX, MoveTargetPointY, SelectedCount, AreaCount);
            }
            data.SetPointParam(kind, h, v, newGrid[i].H, newGrid[i].V, preview);
        }
    }
}

} // namespace

qint32 GetDirectionSign(qint32 quadrant, qint32 kind, qint32 axis)
{
    // An unknown quadrant gives +1, as does a kind that the switch does not list, so the result
    // can be used as a factor without a check.
    if (quadrant < 0 || quadrant > 3)
        return 1;
    // Horizontal and vertical sign per quadrant 0..3.
    static const qint32 kSkewTilt[4][2] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    static const qint32 kKeyStone[4][2] = {{1, -1}, {-1, 1}, {1, -1}, {-1, 1}};
    static const qint32 kWidthHeight[4][2] = {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
    static const qint32 kPlain[2] = {1, -1};
    // Any axis other than 0 counts as vertical. KeyStone in quadrant 1, for example, gives -1 on
    // axis 0 and +1 on axis 1.
    const int a = axis == 0 ? 0 : 1;
    switch (kind) {
    case CorrectionKind::SkewTilt: return kSkewTilt[quadrant][a];
    case CorrectionKind::KeyStone: return kKeyStone[quadrant][a];
    case CorrectionKind::WidthHeight:
    case CorrectionKind::PinCushion: return kWidthHeight[quadrant][a];
    case CorrectionKind::Bow:
    case CorrectionKind::Linear:
    case CorrectionKind::Position:
    case CorrectionKind::CorrectionPointCoarse:
    case CorrectionKind::CorrectionPointFine: return kPlain[a];
    default: return 1;
    }
}

void MoveQuadrantParameter(double dH, double dV, qint32 kind, qint32 quadrant, bool preview,
                           bool recordUndo, clsUndoData& step)
{
    clsCorrectionData& data = *CorrectionData;
    const double oldH = data.CorrectionData(0, kind, quadrant);
    const double oldV = data.CorrectionData(1, kind, quadrant);
    const double newH = oldH + dH;
    const double newV = oldV + dV;
    // Both old and new values are recorded, so the step can be replayed in either direction
    // without knowing the factors.
    if (recordUndo)
        step.AddData(kind, quadrant, 0, oldH, oldV, newH, newV, 4, 0, 0, 0, 0);
    data.SetCorrectionParam(quadrant, kind, newH, newV, preview);
}

void MoveAreaPoints(double dx, double dy, bool preview, bool recordUndo, clsUndoData& step)
{
    // Each change gets half of the move, times its factors. For Upper Left, dx = 4 and dy = 2 give
    // h = 2 and v = 1: kind 0 gains (2, 0) in quadrant 0, (2, 1) in quadrant 1 and (0, 1) in
    // quadrant 2.
    const double h = dx / 2;
    const double v = dy / 2;
    for (const AreaChange& change : AreaChanges(CorrectionStartPoint))
        MoveQuadrantParameter(h * change.hFactor, v * change.vFactor, change.kind, change.quadrant,
                              preview, recordUndo, step);
}

void MovePoints(double dx, double dy, bool preview, bool send, bool recordUndo, bool interpolate)
{
    clsCorrectionData& data = *CorrectionData;
    auto step = std::make_shared<clsUndoData>();
    // Cleared so that a move which marks no point does not keep the target of an earlier one.
    MoveTargetPointX = 0;
    MoveTargetPointY = 0;

    const qint32 kind = data.CurrentCorrection();
    if (kind == CorrectionKind::AreaMove) {
        MoveAreaPoints(dx, dy, preview, recordUndo, *step);
    } else if (kind == CorrectionKind::CorrectionPointCoarse ||
               kind == CorrectionKind::CorrectionPointFine) {
        MovePointCorrections(kind, dx, dy, preview, recordUndo, interpolate, *step);
    } else {
        // One pass per linked quadrant, with the same dx and dy added to that quadrant's own
        // value, so differences between the quadrants survive the move.
        for (qint32 sg = 0; sg < 4; ++sg) {
            if (!LinkedQuadrant[size_t(sg)])
                continue;
            const double oldH = data.CorrectionData(0, kind, sg);
            const double oldV = data.CorrectionData(1, kind, sg);
            const double newH = oldH + dx;
            const double newV = oldV + dy;
            if (recordUndo)
                step->AddData(kind, sg, 0, oldH, oldV, newH, newV, 0, 0, 0, 0, 0);
            data.SetCorrectionParam(sg, kind, newH, newV, preview);
        }
    }

    // An empty step is not added to the history, and the correction then does not count as
    // modified. A move made without recordUndo leaves DataModified alone too, even if it changed
    // values.
    if (recordUndo && step->DataCount() > 0) {
        UndoRedoLib::AddUndoData(step);
        DataModified = -1;
    }

    // Runs once after all parameters are set, and before the send, so no point is computed from a
    // half-applied move.
    data.CalcAllPoints(preview);

    // While communication is paused the move still takes full effect here; only the send is left
    // out.
    if (!send || data.CommunicationPaused())
        return;
    if (!EnterBusy(sendBusy)) {
        // A send is running (this call came through the message loop
        // during it): the running loop sends the latest state once more.
        resendRequested = true;
        return;
    }
    for (;;) {
        // Cleared before the send, so that a request arriving during it is seen afterwards. If two
        // moves come in while one send runs, a single further send covers both, since it takes the
        // state current at that time.
        resendRequested = false;
        // A failed send ends the loop and drops a waiting request, instead of trying again at
        // once; the next move that sends starts afresh.
        if (!SendCurrentCorrection())
            break;
        if (!resendRequested)
            break;
    }
    resendRequested = false;
    LeaveBusy(sendBusy);
}

bool EnterBusy(bool& flag)
{
    // A plain test and set, enough for calls that re-enter on the same thread through the message
    // loop. It is no lock between threads.
    if (flag)
        return false;
    flag = true;
    return true;
}

void LeaveBusy(bool& flag)
{
    // Only for the caller whose EnterBusy returned true; a call from anyone else would release a
    // flag that an outer call still holds.
    flag = false;
}

void ResetToDefaultResolution()
{
    const clsResolution& entry = ResolutionList.Resolution(3);
    // The order matters: SelectSavedResolution reads the ID set here, SelectResolution copies the
    // entry that it made current, and InitCorrectionData builds on that entry. The last call
    // replaces CorrectionData, so references to the old object must not be used afterwards.
    Settings.ResolutionID = 3;
    Settings.ResolutionX = qint16(entry.ResolutionWidth);
    Settings.ResolutionY = qint16(entry.ResolutionHeight);
    SelectSavedResolution();
    SelectResolution(ResolutionList.CurrentID());
    InitCorrectionData();
}

} // namespace Qmsglobal
