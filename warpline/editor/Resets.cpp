// The resets of the popup menus: one kind in all quadrants, the point
// corrections of every point or of the chosen ones, each recorded as one
// undo step first; and the undo step of the All Reset.
#include <QAction>
#include <QVariant>

#include "warpline/editor/frmImage.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/Interpolation.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Selection.h"
#include "warpline/model/UndoRedoLib.h"

namespace {

// Each record carries one of these as its initialize value, and UndoCaption picks the list text by
// it: 1 gives text 6 with the kind's name, 2 gives text 292 alone, 3 gives text 254 with the
// target point.
constexpr qint32 kKindReset = 1;
constexpr qint32 kAllReset = 2;
constexpr qint32 kSelectedReset = 3;

// A point is chosen when it is selected by itself or lies in the marked area. Points past the mark
// tables count as not chosen, which keeps a larger grid from reading beyond them; h and v must not
// be negative.
bool IsChosen(qint32 h, qint32 v)
{
    if (h >= Qmsglobal::MarkColumns || v >= Qmsglobal::MarkRows)
        return false;
    const size_t i = size_t(Qmsglobal::MarkIndex(h, v));
    return Qmsglobal::PointSelected[i] || Qmsglobal::AreaMark[i];
}

Qmsglobal::PointPair Coarse(const clsCorrectionPoint& point)
{
    return {point.CorrectionPointCoarseHorizontal(), point.CorrectionPointCoarseVertical()};
}

Qmsglobal::PointPair Fine(const clsCorrectionPoint& point)
{
    return {point.CorrectionPointFineHorizontal(), point.CorrectionPointFineVertical()};
}

// The old values of kind in every quadrant, one record each.
void AddKindRecords(clsUndoData& step, const clsCorrectionData& data, qint32 kind,
                    qint32 initialize)
{
    // The quadrant takes the first target field, where point records hold the column, and the
    // second stays 0. The two zeros after the old values are the new values.
    for (qint32 q = 0; q <= 3; ++q)
        step.AddData(kind, q, 0, data.CorrectionData(0, kind, q), data.CorrectionData(1, kind, q),
                     0, 0, initialize, 0, 0, 0, 0);
}

} // namespace

void frmImage::RefreshAfterReset()
{
    UpdateButtonState();
    BuildCorrectionStartList();
    UpdateButtonImage();
    Redraw();
}

// While communication is paused the reset stays in the editor and no state is reported. Otherwise
// the state is reported whatever the send returned.
void frmImage::SendUnlessPaused()
{
    if (Qmsglobal::CorrectionData->CommunicationPaused())
        return;
    Qmsglobal::SendCurrentCorrection();
    ReportCommunicationState();
}

// The undo step has to come before ResetParameter, because AddKindRecords reads the old values
// straight from the live correction and would otherwise record the reset ones.
void frmImage::ResetKind(qint32 kind)
{
    if (kind < 0 || kind > CorrectionKind::CorrectionPointFine)
        return;
    AddKindResetUndo(kind);
    Qmsglobal::CorrectionData->ResetParameter(kind);
    RefreshAfterReset();
    SendUnlessPaused();
}

void frmImage::AddKindResetUndo(qint32 kind)
{
    if (kind < 0 || kind > CorrectionKind::CorrectionPointFine)
        return;
    auto step = std::make_shared<clsUndoData>();
    AddKindRecords(*step, *Qmsglobal::CorrectionData, kind, kKindReset);
    UndoRedoLib::AddUndoData(step);
    Qmsglobal::DataModified = -1;
}

// Records only and resets nothing, so it must run while the old values still stand.
void frmImage::AddAllResetUndo()
{
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    const qint32 columns = data.GridHorizontal();
    const qint32 rows = data.GridVertical();
    auto step = std::make_shared<clsUndoData>();
    // The 7 kinds from SkewTilt to Position times 4 quadrants make the 28, and each point adds a
    // coarse and a fine record: a grid of 17 x 13 reserves 28 + 442 = 470.
    step->Reserve(28 + 2 * qMax(0, columns) * qMax(0, rows));
    for (qint32 kind = CorrectionKind::SkewTilt; kind <= CorrectionKind::Position; ++kind)
        AddKindRecords(*step, data, kind, kAllReset);
    for (qint32 v = 0; v < rows; ++v) {
        for (qint32 h = 0; h < columns; ++h) {
            const clsCorrectionPoint& point = data.CorrectionPoint(h, v);
            const Qmsglobal::PointPair coarse = Coarse(point);
            const Qmsglobal::PointPair fine = Fine(point);
            step->AddData(CorrectionKind::CorrectionPointCoarse, h, v, coarse.H, coarse.V, 0, 0,
                          kAllReset, 0, 0, 0, 0);
            step->AddData(CorrectionKind::CorrectionPointFine, h, v, fine.H, fine.V, 0, 0,
                          kAllReset, 0, 0, 0, 0);
        }
    }
    UndoRedoLib::AddUndoData(step);
    Qmsglobal::DataModified = -1;
}

void frmImage::ResetPoints(qint32 kind, bool selectedOnly, qint16 geometricType)
{
    // 1.
    auto step = std::make_shared<clsUndoData>();
    // The records serve twice, as the undo step and as the list of changes applied below, so they
    // are collected before any point changes.
    CollectPointReset(kind, selectedOnly, *step, geometricType);
    UndoRedoLib::AddUndoData(step);
    Qmsglobal::DataModified = -1;
    // 2.
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    for (qint32 i = 0; i < step->DataCount(); ++i) {
        const UndoRecord& r = step->Record(i);
        data.SetPointParam(r.DataType, r.TargetIdentifier1, r.TargetIdentifier2, r.NewPositionX,
                           r.NewPositionY, false);
        // With chosen points only, the recorded ones are recalculated one by one; with all points,
        // ResetParameter deals with the whole kind after the loop.
        if (selectedOnly)
            data.CorrectionPoint(r.TargetIdentifier1, r.TargetIdentifier2).CalcCurrentPosition();
    }
    // 3.
    if (!selectedOnly)
        data.ResetParameter(kind);
    // 4.
    RefreshAfterReset();
    SendUnlessPaused();
}

void frmImage::CollectPointReset(qint32 kind, bool selectedOnly, clsUndoData& record,
                                 qint16 geometricType)
{
    using namespace Qmsglobal;
    const clsCorrectionData& data = *CorrectionData;
    const qint32 columns = data.GridHorizontal();
    const qint32 rows = data.GridVertical();
    const qint32 initialize = selectedOnly ? kSelectedReset : kKindReset;
    const auto chosen = [selectedOnly](qint32 h, qint32 v) {
        return !selectedOnly || IsChosen(h, v);
    };

    if (kind == CorrectionKind::CorrectionPointFine) {
        qint32 targetX = 0;
        qint32 targetY = 0;
        bool first = true;
        // A pass of its own, since each record carries the target and needs it before the first is
        // added. The first chosen point row by row wins: of (3, 4) and (5, 2) it is (5, 2).
        for (qint32 v = 0; v < rows && first; ++v)
            for (qint32 h = 0; h < columns && first; ++h)
                if (chosen(h, v)) {
                    targetX = h;
                    targetY = v;
                    first = false;
                }
        for (qint32 v = 0; v < rows; ++v)
            for (qint32 h = 0; h < columns; ++h)
                if (chosen(h, v)) {
                    const PointPair old = Fine(data.CorrectionPoint(h, v));
                    record.AddData(kind, h, v, old.H, old.V, 0, 0, initialize, targetX, targetY,
                                   SelectedCount, AreaCount);
                }
        return;
    }

    // The coarse kind: with a thinned grid the hidden points between a
    // reset point and its shown neighbours follow it.
    const size_t count = size_t(qMax(columns, 0)) * size_t(qMax(rows, 0));
    PointGrid oldGrid(count);
    PointGrid newGrid(count);
    for (qint32 v = 0; v < rows; ++v)
        for (qint32 h = 0; h < columns; ++h) {
            // Stored row by row: with 17 columns the point (3, 2) has index 3 + 2 * 17 = 37.
            const size_t i = size_t(h + v * columns);
            oldGrid[i] = Coarse(data.CorrectionPoint(h, v));
            newGrid[i] = chosen(h, v) ? PointPair{0, 0} : oldGrid[i];
        }
    // A reset of all points makes the whole new grid 0, so no hidden point is left to follow a
    // neighbour.
    if (geometricType == 1 && selectedOnly) {
        // The interpolation takes the old grid as scratch.
        PointGrid scratch = oldGrid;
        InterpolateHiddenPoints(newGrid, scratch);
    }
    UpdateMarks flags(count, false);
    MarkMovedPoints(kind, flags, geometricType);
    for (qint32 v = 0; v < rows; ++v)
        for (qint32 h = 0; h < columns; ++h) {
            const size_t i = size_t(h + v * columns);
            // The flags decide here and not chosen(), because hidden points that moved with a
            // chosen one need a record too.
            if (selectedOnly && !flags[i])
                continue;
            record.AddData(CorrectionKind::CorrectionPointCoarse, h, v, oldGrid[i].H, oldGrid[i].V,
                           newGrid[i].H, newGrid[i].V, initialize, MoveTargetPointX,
                           MoveTargetPointY, SelectedCount, AreaCount);
        }
}

void frmImage::ResetFromPopup(const QString& item, bool selectedOnly)
{
    QAction* action = MenuAction(item);
    // A missing action or data that is no number gives 0, and only the two point kinds go on.
    const qint32 kind = action ? action->data().toString().toInt() : 0;
    if (kind != CorrectionKind::CorrectionPointCoarse && kind != CorrectionKind::CorrectionPointFine)
        return;
    ResetPoints(kind, selectedOnly, Qmsglobal::CorrectionData->GeometricType());
}
