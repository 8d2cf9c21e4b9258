// The projector list pane over 2000 projectors in 256 groups (the demo
// list filled up by benchlist::FillUp), in the main window, demo mode, offscreen and
// shown:
//   rebuild: the tree rebuilt from the store (median of five);
//   update_unchanged: the in-place update when nothing changed;
//   animation_step_all / animation_step_none: one wait-animation step with
//       every projector waiting, and with none, and the repaint it asks
//       for: the window's pending update is painted inside the timing
//       (animation_step_*_paints: the tree's paints per step, 0 when the
//       step changed nothing);
//   demo_refresh_all: a demo refresh of all 2000 through the main window
//       until the redraw it asks for (this pane among the views) has run.
// The per-user folder is a temporary one.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchLayoutList.h"
#include "app/LumoraMainWindow.h"
#include "app/ProjectorSelectAreaWidget.h"
#include "base/MsecTick.h"
#include "model/ProjectorData.h"
#include "platform/Clock.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"
#include "widgets/QTreeWidgetEx.h"

namespace {

using benchlist::BinFile;
using benchlist::FillUp;
using benchlist::kGroups;
using benchlist::kProjectors;
using benchlist::Median;
using benchlist::Milliseconds;
using benchlist::Wait;

void SetAllConnection(CLumoraData* store, int state)
{
    for (CProjectorData* record : *store->m_ProjectorMap) {
        record->m_ConnectionState = state;
        record->m_ResultKind = 1;
        record->m_SequenceOutcome = 1;
    }
}

// Counts the paint events a widget receives.
class CPaintCounter : public QObject
{
public:
    explicit CPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int Count() const { return m_nPaints; }
    void Reset() { m_nPaints = 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_nPaints;
        return QObject::eventFilter(watched, event);
    }

private:
    int m_nPaints = 0;
};

} // namespace

int main(int argc, char** argv)
{
    benchlist::CBenchHome home;
    if (!home.IsValid()) {
        std::fprintf(stderr, "pane_bench: no temporary folder\n");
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
        std::fprintf(stderr, "pane_bench: no model profile\n");
        return 1;
    }
    CLumoraData* store = window.Data();
    FillUp(*store);
    if (store->GetProjectorCount() != kProjectors) {
        std::fprintf(stderr, "pane_bench: the store was not filled\n");
        return 1;
    }
    store->SaveLayoutList();
    store->m_LayoutChangeTime = f_GetMsecTick();
    window.show();
    Wait(100);
    ProjectorSelectAreaWidget* pane = window.ProjectorSelectArea();
    // The coalesced timers are stopped, so that only what is measured runs.
    window.UpdateDelayTimer()->stop();
    window.MidFlowTimer()->stop();

    const double rebuild = Median(
        5, [&](int) { store->m_LayoutChangeTime = f_GetMsecTick(); },
        [&](int) { pane->UpdateProjectorTree(false); });
    int items = 0;
    for (QTreeWidgetItemIterator it(pane->Tree()); *it; ++it)
        ++items;
    std::printf("tree_items: %d count\n", items);
    std::printf("rebuild: %.2f ms\n", rebuild);

    pane->UpdateProjectorTree(true);
    const double update = Median(
        11, [](int) {}, [&](int) { pane->UpdateProjectorTree(true); });
    std::printf("update_unchanged: %.3f ms\n", update);

    // A step changes item icons, which only marks the tree's viewport
    // dirty; the paint runs when the window's update request is handled.
    // What a user waits for is both: the request is handled here, inside
    // the timing, before the next step. Nothing else is pending at each
    // start (the preparation handles what came before).
    CPaintCounter paints(pane->Tree()->viewport());
    auto settle = [&](int) {
        QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
        paints.Reset();
    };
    auto step = [&](int i) {
        pane->OnWaitFrameChanged(i % 16);
        QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
    };
    constexpr int kSteps = 11;
    SetAllConnection(store, 1);
    pane->UpdateProjectorTree(true);
    std::printf("waiting_items: %d count\n", pane->WaitingItemCount());
    int paintsAll = 0;
    const double stepAll = Median(kSteps, settle, [&](int i) {
        step(i);
        paintsAll += paints.Count();
    });
    std::printf("animation_step_all: %.3f ms\n", stepAll);
    std::printf("animation_step_all_paints: %.1f count\n", double(paintsAll) / kSteps);

    SetAllConnection(store, 3);
    pane->UpdateProjectorTree(true);
    int paintsNone = 0;
    const double stepNone = Median(kSteps, settle, [&](int i) {
        step(i);
        paintsNone += paints.Count();
    });
    std::printf("animation_step_none: %.4f ms\n", stepNone);
    std::printf("animation_step_none_paints: %.1f count\n", double(paintsNone) / kSteps);

    Wait(20);
    window.UpdateDelayTimer()->stop();
    window.MidFlowTimer()->stop();
    const int viewsBefore = window.ViewRefreshCount();
    QElapsedTimer timer;
    timer.start();
    window.f_RefreshAllProjectors(store->m_ProjectorMap, nullptr);
    QCoreApplication::processEvents();
    const double demoMs = Milliseconds(timer);
    window.UpdateDelayTimer()->stop();
    window.MidFlowTimer()->stop();
    std::printf("demo_refresh_all: %.1f ms\n", demoMs);
    std::printf("demo_refresh_views: %d count\n", window.ViewRefreshCount() - viewsBefore);
    return 0;
}
