// Times the gamma page's refresh for one live projector and one paint of
// its graph into an offscreen image. The corrections alternate between
// -128 and 127, so the curves leave the graph at both edges and the runs
// along the bottom and top edges are drawn too. The main area refreshes
// all six pages after every update notice, whichever page is shown, so the
// refresh must stay well under a frame. Runs on the offscreen platform
// unless another is chosen. Figures are medians in microseconds.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "model/ModelProfile.h"
#include "model/ProjectorData.h"
#include "pages/GammaGraphWidget.h"
#include "pages/GammaTabWidget.h"
#include "store/LumoraData.h"
#include "widgets/DesignStyle.h"

namespace {

double MedianUs(int runs, const std::function<void(int)>& step)
{
    std::vector<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        step(i);
        times.push_back(timer.nsecsElapsed() / 1e3);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    CModelProfile profile;
    for (bool* flag :
         {&profile.GammaToneFunctions, &profile.ReqGammaToneAdjustmentPoints,
          &profile.ReqGammaToneParameter, &profile.SetGammaToneParameter,
          &profile.StoreGammaToneParameter, &profile.ReqGammaToneTableSelect,
          &profile.SetGammaToneTableSelect, &profile.ReqGammaToneMode, &profile.SetGammaToneMode})
        *flag = true;
    CLumoraData store(QStringList{QStringLiteral("gamma_bench")}, nullptr);
    CProjectorData* projector = store.CreateProjector(1);
    if (!projector) {
        std::fprintf(stderr, "no projector record\n");
        return 1;
    }
    projector->m_ModelProfile = &profile;
    projector->m_ConnectionState = 3;
    projector->m_GammaToneMode.SetUChar(1);
    projector->m_GammaTonePoints.SetUChar(6);
    projector->m_GammaToneRange.SetInt(1563);
    for (QVector<CVariantParameter>* list :
         {&projector->m_GammaTone0, &projector->m_GammaTone1, &projector->m_GammaTone2}) {
        list->resize(6);
        for (int i = 0; i < 6; ++i)
            (*list)[i].SetChar(static_cast<char>(i % 2 == 0 ? -128 : 127));
    }
    PJ_LIST_SELECTION_INFO entry;
    entry.kind = 0;
    entry.id = 1;
    store.m_ProjectorListSelection = {entry};
    store.m_LayoutedProjectors = {1};

    CDesignStyle style;
    style.Load(QStringLiteral(LUMORA_BIN_DIR "/DesignStyle.xml"));
    GammaTabWidget page;
    page.SetData(&store);
    page.SetDesignStyle(&style);
    page.show();
    QCoreApplication::processEvents();

    const int runs = 300;
    for (int i = 0; i < 20; ++i)
        page.UpdateView();
    // The refresh alone; the repaints it schedules run between the runs,
    // untimed, so that each run starts from the same state.
    std::vector<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        page.UpdateView();
        times.push_back(timer.nsecsElapsed() / 1e3);
        QCoreApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    const double refresh = times[times.size() / 2];

    GammaGraphWidget* graph = page.Graph();
    QImage image(graph->size(), QImage::Format_ARGB32_Premultiplied);
    const double paint = MedianUs(runs, [&](int) {
        image.fill(Qt::black);
        graph->render(&image);
    });

    std::printf("gamma_refresh: %.0f us\n", refresh);
    std::printf("gamma_paint: %.0f us\n", paint);
    return 0;
}
