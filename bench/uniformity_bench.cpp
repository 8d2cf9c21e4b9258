// Times the uniformity grid and its cell adjustment for the demo's grid
// (60 x 17 blocks) and the largest grid a block-information reply reports
// (255 x 255): the layout, a refresh with a selection, one drag step (the
// selection to a new end with its refresh and the medians), one
// confirmation over the whole grid (weights, values, record) and, for
// comparison, one repaint of the view (from its cached picture) and one
// redraw of the picture. Runs on the offscreen platform
// unless another is chosen. Figures are medians in milliseconds.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "model/ProjectorData.h"
#include "pages/LumoraSubWidget.h"
#include "pages/UniformityAdjustment.h"
#include "pages/UniformityGridScene.h"
#include "pages/UniformityGridWidget.h"

namespace {

// A page whose request signals reach no one.
class QuietPage : public LumoraSubWidget
{
public:
    void UpdateView() override {}
};

double MedianMs(int runs, const std::function<void(int)>& step)
{
    std::vector<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        step(i);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Print(const char* name, int columns, int rows, double ms)
{
    std::printf("%s_%dx%d: %.3f ms\n", name, columns, rows, ms);
}

void Run(int columns, int rows, int runs)
{
    UniformityGridWidget grid;
    grid.resize(542, 542);
    grid.show();
    QuietPage page;
    CProjectorData projector(nullptr, 1);
    projector.m_UniformityColumns.SetInt(columns);
    projector.m_UniformityRows.SetInt(rows);
    for (QVector<CVariantParameter>* values :
         {&projector.m_UniformityR, &projector.m_UniformityG, &projector.m_UniformityB}) {
        values->resize(columns * rows);
        for (int i = 0; i < values->size(); ++i)
            (*values)[i].SetInt((i * 37) % 256 - 128);
    }
    QLineEdit red, green, blue;
    CUniformityAdjustment adjustment(&grid, &page);
    adjustment.SetMedianFields(&red, &green, &blue);
    const QList<int> targets{1};

    Print("layout", columns, rows, MedianMs(runs, [&](int) { grid.SetGridSize(columns, rows); }));

    UniformityGridScene* scene = grid.Scene();
    grid.SelectRange(scene->CellCenter(rows / 4, columns / 4),
                     scene->CellCenter(rows * 3 / 4, columns * 3 / 4));
    Print("refresh", columns, rows, MedianMs(runs, [&](int) { grid.UpdateView(); }));

    // Each step moves the end one block further right and down, then back.
    const QPointF anchor = scene->CellCenter(0, 0);
    Print("drag_step", columns, rows, MedianMs(runs, [&](int i) {
              const int k = i % 2 ? columns / 2 : columns / 2 + 1;
              const int r = i % 2 ? rows / 2 : rows / 2 + 1;
              grid.SelectRange(anchor, scene->CellCenter(qMin(r, rows - 1), qMin(k, columns - 1)));
              grid.UpdateView();
              adjustment.UpdateAdjusters(&projector);
          }));

    grid.SelectRange(scene->CellCenter(0, 0), scene->CellCenter(rows - 1, columns - 1));
    Print("confirm_whole_grid", columns, rows, MedianMs(runs, [&](int) {
              // A fresh adjustment each time: the weights are built too.
              CUniformityAdjustment fresh(&grid, &page);
              fresh.ApplyOffset(&projector, targets, 0, 5);
              projector.m_UniformityUndo.Clear();
          }));

    Print("repaint", columns, rows, MedianMs(runs, [&](int) { grid.viewport()->grab(); }));
    // The picture drawn anew, as after a layout or a turn of the view.
    Print("redraw", columns, rows, MedianMs(runs, [&](int) {
              grid.resetCachedContent();
              grid.viewport()->grab();
          }));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Run(60, 17, 21);
    Run(255, 255, 7);
    return 0;
}
