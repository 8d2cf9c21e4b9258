// The main window's refreshes over 2000 projectors in 256 groups (the demo
// list filled up by benchlist::FillUp), demo mode, offscreen, with the areas the
// window has now:
//   (a) one coalesced refresh (views, layout list saved, views): time on
//       the GUI thread;
//   (b) a completion notice every 50 ms for 10 s with the program's own
//       timer lengths: layout-list saves and their total time;
//   (c) a demo refresh of all 2000 through f_RefreshAllProjectors until the
//       redraw it asks for has run: wall time and full view refreshes.
// The per-user folder is a temporary one, so the user's own layout list is
// never touched.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchLayoutList.h"
#include "app/LumoraMainWindow.h"
#include "core/CommandFunctions.h"
#include "model/ProjectorData.h"
#include "platform/Clock.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"

namespace {

using benchlist::BinFile;
using benchlist::FillUp;
using benchlist::kGroups;
using benchlist::kProjectors;
using benchlist::Median;
using benchlist::Milliseconds;
using benchlist::Wait;

} // namespace

int main(int argc, char** argv)
{
    benchlist::CBenchHome home;
    if (!home.IsValid()) {
        std::fprintf(stderr, "refresh_bench: no temporary folder\n");
        return 1;
    }
    QApplication app(argc, argv);
    qInstallMessageHandler(benchlist::WarningsOnly);

    CMainWindowSetup setup;
    setup.arguments = QStringList{QStringLiteral("Lumora"), QStringLiteral("/DEMO")};
    setup.profilePath = BinFile("Profile.ini");
    setup.designStylePath = BinFile("DesignStyle.xml");
    LumoraMainWindow window(setup);
    if (!window.IsProfileLoaded()) {
        std::fprintf(stderr, "refresh_bench: no model profile\n");
        return 1;
    }
    CLumoraData* store = window.Data();
    FillUp(*store);
    if (store->GetProjectorCount() != kProjectors) {
        std::fprintf(stderr, "refresh_bench: the store was not filled\n");
        return 1;
    }
    // The first save numbers the records and creates the file.
    store->SaveLayoutList();
    window.UpdateAllView();
    Wait(50);

    // (a), median of five, and the save's share of it.
    QElapsedTimer timer;
    std::vector<double> rounds;
    const double saveMsStart = window.LayoutSaveMilliseconds();
    for (int i = 0; i < 5; ++i) {
        timer.restart();
        window.OnTimerUpdateDelay();
        rounds.push_back(Milliseconds(timer));
    }
    std::sort(rounds.begin(), rounds.end());
    std::printf("coalesced_refresh: %.1f ms\n", rounds[rounds.size() / 2]);
    std::printf("coalesced_refresh_save: %.1f ms\n",
                (window.LayoutSaveMilliseconds() - saveMsStart) / 5);

    // (b)
    const int savesBefore = window.LayoutSaveCount();
    const double saveMsBefore = window.LayoutSaveMilliseconds();
    CCommandFunctions* engine = store->m_CommandFunctions;
    QElapsedTimer stream;
    stream.start();
    int notices = 0;
    while (stream.elapsed() < 10000) {
        emit engine->UpdateTiming(1, 1, 1, 1 + notices % kProjectors);
        ++notices;
        Wait(50);
    }
    std::printf("stream_saves: %d count\n", window.LayoutSaveCount() - savesBefore);
    std::printf("stream_save_time: %.1f ms\n", window.LayoutSaveMilliseconds() - saveMsBefore);
    Wait(1200);
    std::printf("stream_saves_with_last: %d count\n", window.LayoutSaveCount() - savesBefore);

    // (c): the coalesced timers are stopped first, so that only the
    // immediate redraws count.
    window.UpdateDelayTimer()->stop();
    window.MidFlowTimer()->stop();
    Wait(20);
    const int viewsBefore = window.ViewRefreshCount();
    timer.restart();
    window.f_RefreshAllProjectors(store->m_ProjectorMap, nullptr);
    QCoreApplication::processEvents();
    const double demoMs = Milliseconds(timer);
    window.UpdateDelayTimer()->stop();
    window.MidFlowTimer()->stop();
    std::printf("demo_refresh_all: %.1f ms\n", demoMs);
    std::printf("demo_refresh_views: %d count\n", window.ViewRefreshCount() - viewsBefore);
    return 0;
}
