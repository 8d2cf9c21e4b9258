// The projector list pane over 2000 projectors in 256 groups (built as
// refresh_bench builds them), in the main window, demo mode, offscreen and
// shown:
//   rebuild: the tree rebuilt from the store (median of five);
//   update_unchanged: the in-place update when nothing changed;
//   animation_step_all / animation_step_none: one wait-animation step with
//       every projector waiting, and with none;
//   demo_refresh_all: a demo refresh of all 2000 through the main window
//       until the redraw it asks for (this pane among the views) has run.
// The per-user folder is a temporary one.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/LumoraMainWindow.h"
#include "app/ProjectorSelectAreaWidget.h"
#include "core/MsecTick.h"
#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"
#include "widgets/QTreeWidgetEx.h"

namespace {

constexpr int kProjectors = 2000;
constexpr int kGroups = 256;

QString BinFile(const char* name)
{
    const QString besideBin =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/") + QLatin1String(name);
    return QFileInfo::exists(besideBin) ? QFileInfo(besideBin).absoluteFilePath()
                                        : QString::fromLatin1(name);
}

// Fills the store up to 2000 projectors and adds 256 groups of six.
void Fill(CLumoraData& store)
{
    for (int n = store.GetProjectorCount() + 1; n <= kProjectors; ++n) {
        store.AddProjector(
            QString(), 0, 1,
            QStringLiteral("10.%1.%2.%3").arg(n / 250 + 1).arg(n % 250).arg(n % 200 + 1),
            QStringLiteral("7142"), true, QStringLiteral("row %1").arg(n % 7));
    }
    const QList<int> ids = store.GetProjectorIds(false);
    QStringList paths;
    for (int hall = 0; hall < 16; ++hall) {
        const QString hallPath = QStringLiteral("Hall %1").arg(hall + 1);
        paths.append(hallPath);
        for (int wall = 1; wall < 16; ++wall)
            paths.append(hallPath + QStringLiteral("\\Wall %1").arg(wall));
    }
    for (int g = 0; g < kGroups; ++g) {
        const int id = store.AddGroup(paths.at(g));
        CProjectorGroup* group = store.GetGroup(id);
        if (!group)
            continue;
        store.m_PlacementIds.clear();
        for (int place = 0; place < CGroupLayout::PlaceCount; ++place) {
            const int n = ids.value(g * CGroupLayout::PlaceCount + place);
            store.m_PlacementIds.append(n);
            group->m_Layout->m_ProjectorIds[place] = n;
            group->m_Layout->m_Cells[place] = QPoint(2 * place, g % 3);
        }
        store.AddSelectedProjectorsToGroup(paths.at(g));
    }
}

double Milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

void Quiet(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

void Wait(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

namespace {

double Median(int rounds, const std::function<void(int)>& prepare,
              const std::function<void(int)>& work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        prepare(i);
        QElapsedTimer timer;
        timer.start();
        work(i);
        times.push_back(Milliseconds(timer));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void SetAllConnection(CLumoraData* store, int state)
{
    for (CProjectorData* record : *store->m_ProjectorMap) {
        record->m_ConnectionState = state;
        record->m_ResultKind = 1;
        record->m_SequenceOutcome = 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "pane_bench: no temporary folder\n");
        return 1;
    }
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    qInstallMessageHandler(Quiet);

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
    Fill(*store);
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

    SetAllConnection(store, 1);
    pane->UpdateProjectorTree(true);
    std::printf("waiting_items: %d count\n", pane->WaitingItemCount());
    const double stepAll = Median(
        11, [](int) {}, [&](int i) { pane->OnWaitFrameChanged(i % 16); });
    std::printf("animation_step_all: %.3f ms\n", stepAll);

    SetAllConnection(store, 3);
    pane->UpdateProjectorTree(true);
    const double stepNone = Median(
        11, [](int) {}, [&](int i) { pane->OnWaitFrameChanged(i % 16); });
    std::printf("animation_step_none: %.4f ms\n", stepNone);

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
