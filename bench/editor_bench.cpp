// Figures of the correction editor: one step of a mouse drag on the
// largest grid (121 x 76) at the fine density (41 x 26 shown) with every
// shown point selected, the window at its smallest size: a mouse move
// event to the view, with the handler's preview move and its spread, the
// start points, the redraw and the view's paint; and one band move in
// the custom grid panel on the same grid with every row and column marked.
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <algorithm>
#include <cstdio>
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
    std::sort(steps.begin(), steps.end());
    std::printf("drag_step: %.3f ms\n", (steps[24] + steps[25]) / 2);

    // The custom grid panel on the same entry with every row and column
    // marked (about 18,000 segments): one band move is the panel's mouse
    // event with its redraw, and the paint.
    QMouseEvent up(QEvent::MouseButtonRelease, press + QPoint(50, 25), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &up);
    form.mnuPopupGridEdit_Click();
    form.m_PanelColumn.assign(form.m_PanelColumn.size(), true);
    form.m_PanelRow.assign(form.m_PanelRow.size(), true);
    CustomGridPanel* panel = window->PictureSub;
    const QPoint corner(form.m_ViewLeft / 15 + 40, form.m_ViewTop / 15 + 40);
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
    std::sort(bands.begin(), bands.end());
    std::printf("grid_band_redraw: %.3f ms\n", (bands[24] + bands[25]) / 2);
    return 0;
}
