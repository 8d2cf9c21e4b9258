// Figures of the correction model on the largest grid (121 x 76): one
// preview step of a parameter move, a coarse point move on 65 x 49 with
// every visible point selected, the undo of an All Reset step and the bytes
// that step holds.
#include <QElapsedTimer>

#include <cstdio>
#include <functional>
#include <memory>

#include "warpline/model/CorrectionState.h"
#include "warpline/model/EditorServices.h"
#include "warpline/model/Moves.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Selection.h"
#include "warpline/model/UndoRedoLib.h"

namespace {

// Loads one resolution entry and starts from fresh correction data. Callers look up
// Qmsglobal::CorrectionData again after each call, since the grid size may differ from the one
// before.
void Setup(int entry)
{
    Qmsglobal::ResolutionList.SetCurrentID(entry);
    Qmsglobal::SelectResolution(entry);
    Qmsglobal::InitCorrectionData();
    Qmsglobal::BuildStepVisibleGrid();
}

// Mean milliseconds per run of f over n runs.
double Measure(int n, const std::function<void()>& f)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < n; ++i)
        f();
    // Divides as double, so 3,000,000 ns over 200 runs gives 0.015 ms. n must not be 0.
    return double(timer.nsecsElapsed()) / 1e6 / n;
}

UndoStep AllResetStep()
{
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    auto step = std::make_shared<clsUndoData>();
    // 28 is 7 parameter types times 4 segments, and each grid point adds a coarse and a fine
    // record. For 121 x 76 that is 28 + 2 x 9196 = 18420, matching the AddData calls below.
    step->Reserve(28 + 2 * data.GridHorizontal() * data.GridVertical());
    for (int ct = 0; ct <= 6; ++ct)
        for (int sg = 0; sg < 4; ++sg)
            step->AddData(ct, sg, 0, data.CorrectionData(0, ct, sg), data.CorrectionData(1, ct, sg),
                          0, 0, 2, 0, 0, 0, 0);
    for (int v = 0; v < data.GridVertical(); ++v)
        for (int h = 0; h < data.GridHorizontal(); ++h) {
            const clsCorrectionPoint& p = data.CorrectionPoint(h, v);
            step->AddData(7, h, v, p.CorrectionPointCoarseHorizontal(),
                          p.CorrectionPointCoarseVertical(), 0, 0, 2, 0, 0, 0, 0);
            step->AddData(8, h, v, p.CorrectionPointFineHorizontal(),
                          p.CorrectionPointFineVertical(), 0, 0, 2, 0, 0, 0, 0);
        }
    return step;
}

} // namespace

int main()
{
    UndoRedoLib::CreateUndoList();

    Setup(5);
    Qmsglobal::CorrectionData->SetCurrentCorrection(CorrectionKind::SkewTilt);
    int total = 0;
    // The counter runs on through both move measurements, so two runs in a row never ask for the
    // same target: run 1 moves to (1, 1), run 50 to (0, 20).
    const double preview = Measure(200, [&] {
        ++total;
        Qmsglobal::MovePoints(total % 50, total % 30, true, false, false, true);
    });
    std::printf("parameter_preview_step_121x76: %.3f ms\n", preview);

    Setup(3);
    Qmsglobal::CorrectionData->SetCurrentCorrection(CorrectionKind::CorrectionPointCoarse);
    // Selected before the clock starts, so the figure holds the moves alone.
    Qmsglobal::SelectAllPoints();
    const double pointMove = Measure(200, [&] {
        ++total;
        Qmsglobal::MovePoints(total % 7, total % 5, true, false, false, true);
    });
    std::printf("coarse_point_move_all_visible_65x49: %.3f ms\n", pointMove);

    Setup(5);
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    // The setter takes the segment before the type, while the getter in AllResetStep takes the
    // type first.
    for (int sg = 0; sg < 4; ++sg)
        for (int ct = 0; ct <= 6; ++ct)
            data.SetCorrectionParam(sg, ct, 10, -10, false);
    for (int v = 0; v < data.GridVertical(); ++v)
        for (int h = 0; h < data.GridHorizontal(); ++h) {
            data.SetPointParam(7, h, v, 1, 1, false);
            data.SetPointParam(8, h, v, 0.5, 0.5, false);
        }
    // Taken after the fill, so the records carry the non-zero values set above.
    const UndoStep step = AllResetStep();
    std::printf("all_reset_step_records_121x76: %d records\n", step->DataCount());
    std::printf("all_reset_step_bytes_121x76: %zu bytes\n",
                sizeof(clsUndoData) + step->RecordBytes());
    // Each run puts the same shared step back on the list and undoes it, so the figure covers both
    // calls.
    const double undo = Measure(50, [&] {
        UndoRedoLib::AddUndoData(step);
        UndoRedoLib::ExecuteUndo();
    });
    std::printf("all_reset_undo_121x76: %.3f ms\n", undo);
    return 0;
}
