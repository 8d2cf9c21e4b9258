// Figures of the correction editor: one step of a mouse drag on the
// largest grid (121 x 76) at the fine density (41 x 26 shown) with every
// shown point selected, the window at its smallest size: the preview move
// with its spread, the start points, the redraw and the view's paint.
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "warpline/editor/CorrectionView.h"
#include "warpline/editor/EditorWindow.h"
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

    // Steps of growing length, as a drag moves away from its press.
    std::vector<double> steps;
    for (int i = 1; i <= 50; ++i) {
        QElapsedTimer timer;
        timer.start();
        Qmsglobal::MovePoints(0.4 * i, -0.3 * i, true, false, false, true);
        form.BuildCorrectionStartList();
        form.Redraw();
        window->picSub->repaint();
        steps.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(steps.begin(), steps.end());
    std::printf("drag_step: %.3f ms\n", (steps[24] + steps[25]) / 2);
    return 0;
}
