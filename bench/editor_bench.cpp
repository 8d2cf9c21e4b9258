// Figures of the correction editor on the largest grid (121 x 76):
// - drag_step: one step of a mouse drag at the fine density (41 x 26
//   shown) with every shown point selected, the window at its smallest
//   size: a mouse move event to the view, with the handler's preview move
//   and its spread, the start points, the redraw and the view's paint;
// - undo_all_reset: the undo of an All Reset step (every parameter of the
//   four quadrants and both point kinds of every point), sending paused,
//   the refresh included;
// - undo_history: the heap the histories of all 1001 projector slots take
//   with 50 steps each, alternating a SkewTilt drag of four linked
//   quadrants and a coarse move of one shown point at the normal density;
// - grid_band_redraw: one band move in the custom grid panel on the same
//   grid with every row and column marked (about 18,000 segments): the
//   panel's mouse event with its redraw, and the paint.
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "warpline/editor/CorrectionView.h"
#include "warpline/editor/CustomGridPanel.h"
#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/PointerProbe.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/Units.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/EditorServices.h"
#include "warpline/model/Moves.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Selection.h"
#include "warpline/model/UndoRedoLib.h"

namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The undo of an All Reset step as the reset records it, 18,420 records
// on entry 5: the kinds 0 to 6 of the four quadrants, then both point
// kinds of every point, each back from 0 to a value; sending paused.
double UndoAllReset(frmImage& form)
{
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    data.SetCommunicationPaused(true);
    UndoRedoLib::ClearUndoData();
    auto step = std::make_shared<clsUndoData>();
    for (qint32 kind = 0; kind <= 6; ++kind)
        for (qint32 q = 0; q <= 3; ++q)
            step->AddData(kind, q, 0, 1.5, -1.5, 0, 0, 2, 0, 0, 0, 0);
    for (qint32 kind = 7; kind <= 8; ++kind)
        for (qint32 v = 0; v < data.GridVertical(); ++v)
            for (qint32 h = 0; h < data.GridHorizontal(); ++h)
                step->AddData(kind, h, v, 0.5, -0.5, 0, 0, 2, 0, 0, 0, 0);
    if (step->DataCount() != 18420)
        std::fprintf(stderr, "the All Reset step holds %d records\n", int(step->DataCount()));
    UndoRedoLib::AddUndoData(step);
    std::vector<double> times;
    for (int i = 0; i < 11; ++i) {
        QElapsedTimer timer;
        timer.start();
        form.UndoOneStep();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        form.RedoOneStep();
    }
    UndoRedoLib::ClearUndoData();
    return Median(times);
}

size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// A copy of a step into fresh memory, recorded as the moves record it.
void RecordCopy(const clsUndoData& model)
{
    auto step = std::make_shared<clsUndoData>();
    for (qint32 i = 0; i < model.DataCount(); ++i) {
        const UndoRecord& r = model.Record(i);
        step->AddData(r.DataType, r.TargetIdentifier1, r.TargetIdentifier2, r.OldPositionX,
                      r.OldPositionY, r.NewPositionX, r.NewPositionY, r.Initialize,
                      r.TargetPointX, r.TargetPointY, r.TargetPointCount, r.TargetPointKeyCount);
    }
    UndoRedoLib::AddUndoData(step);
}

// The growth of the heap in use, MB, after 50 steps in each of the 1001
// slots. The two steps are made once by the real moves (a SkewTilt drag
// of the four linked quadrants, a coarse move of one shown point with
// its spread over the hidden points at the normal density); every slot
// then records copies of them alternately. -1 when a move does not
// record the step it should.
double UndoHistory(frmImage& form)
{
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    data.SetCommunicationPaused(true);
    UndoRedoLib::CreateUndoList();
    Qmsglobal::CurrentProjectorSlot = 0;
    Qmsglobal::GridDensity = 1;
    form.UpdateGridChange(1);
    form.InitThinGrid();
    Qmsglobal::ClearPointSelection();
    Qmsglobal::ClearAreaSelection();

    data.SetCurrentCorrection(0);
    Qmsglobal::SetLinkedQuadrants(1, 0);
    Qmsglobal::MovePoints(3, 2, false, false, true, true);
    data.SetCurrentCorrection(7);
    qint32 h = data.GridHorizontal() / 2;
    while (!Qmsglobal::IsVisibleColumn(h))
        ++h;
    qint32 v = data.GridVertical() / 2;
    while (!Qmsglobal::IsVisibleRow(v))
        ++v;
    Qmsglobal::PointSelected[size_t(Qmsglobal::MarkIndex(h, v))] = true;
    Qmsglobal::SelectedCount = 1;
    Qmsglobal::MovePoints(4, -3, false, false, true, true);
    const clsUndo& first = UndoRedoLib::History(0);
    if (first.undoCount() != 2)
        return -1;
    const UndoStep pointMove = first.GetUndoList(0);
    const UndoStep drag = first.GetUndoList(1);
    std::fprintf(stderr, "undo_history steps: drag %d records, point move %d records\n",
                 int(drag->DataCount()), int(pointMove->DataCount()));

    UndoRedoLib::CreateUndoList();
    malloc_trim(0);
    const size_t before = HeapInUse();
    for (int slot = 0; slot < UndoRedoLib::HistoryCount; ++slot) {
        Qmsglobal::CurrentProjectorSlot = slot;
        for (int i = 0; i < 50; ++i)
            RecordCopy(i % 2 == 0 ? *drag : *pointMove);
    }
    const size_t after = HeapInUse();
    Qmsglobal::CurrentProjectorSlot = 1;
    return double(after - before) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Units::SetFixedTwipsPerPixel(15);
    UndoRedoLib::CreateUndoList();
    Qmsglobal::ResolutionList.SetCurrentID(5);
    Qmsglobal::SelectResolution(5);
    Qmsglobal::InitCorrectionData();

    frmImage form;
    EditorWindow* window = form.Window();
    // The smallest window: 13500 x 9000 twips.
    window->resize(900, 600);
    window->show();
    app.processEvents();
    form.m_Initialized = true;
    form.PictureboxInit();
    Qmsglobal::CorrectionData->SetCurrentCorrection(7);
    Qmsglobal::GridDensity = 2;
    form.UpdateGridChange(2);
    form.InitThinGrid();
    Qmsglobal::SelectAllPoints();
    form.BuildCorrectionStartList();
    form.Redraw();

    // A press on a shown (selected) point starts the drag; the moves come
    // as the view's mouse events, each with the handler's whole work and
    // the paint. The button is held throughout.
    PointerProbe::SetLeftButtonReader([]() { return true; });
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    qint32 h = 0;
    while (!Qmsglobal::IsVisibleColumn(h) || h < data.GridHorizontal() / 2)
        ++h;
    qint32 v = 0;
    while (!Qmsglobal::IsVisibleRow(v) || v < data.GridVertical() / 2)
        ++v;
    const clsCorrectionPoint& point = data.CorrectionPoint(h, v);
    const QPoint press(
        qRound((point.CurrentPositionHorizontal() * (form.m_ViewRight - form.m_ViewLeft) /
                    data.ResolutionHorizontal() +
                form.m_ViewLeft) /
               15),
        qRound((point.CurrentPositionVertical() * (form.m_ViewBottom - form.m_ViewTop) /
                    data.ResolutionVertical() +
                form.m_ViewTop) /
               15));
    CorrectionView* view = window->picSub;
    QMouseEvent down(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &down);
    if (!gPointDragging) {
        std::fprintf(stderr, "the press started no drag\n");
        return 1;
    }

    // Steps of growing length, as a drag moves away from its press.
    std::vector<double> steps;
    for (int i = 1; i <= 50; ++i) {
        QElapsedTimer timer;
        timer.start();
        QMouseEvent move(QEvent::MouseMove, press + QPoint(i, i / 2), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        view->repaint();
        steps.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("drag_step: %.3f ms\n", Median(steps));
    form.CancelMouseOperation();

    std::printf("undo_all_reset: %.3f ms\n", UndoAllReset(form));
    const double megabytes = UndoHistory(form);
    if (megabytes < 0)
        return 1;
    std::printf("undo_history: %.1f MB\n", megabytes);

    // The custom grid panel on the same entry with every row and column
    // marked (about 18,000 segments): one band move is the panel's mouse
    // event with its redraw, and the paint.
    form.mnuPopupGridEdit_Click();
    form.m_PanelColumn.assign(form.m_PanelColumn.size(), true);
    form.m_PanelRow.assign(form.m_PanelRow.size(), true);
    CustomGridPanel* panel = window->PictureSub;
    const QPoint corner(form.m_GridViewLeft / 15 + 40, form.m_GridViewTop / 15 + 40);
    QMouseEvent bandDown(QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
    QApplication::sendEvent(panel, &bandDown);
    if (!gBandDragging) {
        std::fprintf(stderr, "the press on the panel started no band\n");
        return 1;
    }
    std::vector<double> bands;
    for (int i = 1; i <= 50; ++i) {
        QElapsedTimer timer;
        timer.start();
        QMouseEvent move(QEvent::MouseMove, corner + QPoint(4 * i, 3 * i), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &move);
        panel->repaint();
        bands.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("grid_band_redraw: %.3f ms\n", Median(bands));
    return 0;
}
