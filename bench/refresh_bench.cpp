// The main window's refreshes over 2000 projectors in 256 groups (built as
// layout_bench builds them), demo mode, offscreen, with the areas the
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

#include "app/LumoraMainWindow.h"
#include "core/CommandFunctions.h"
#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"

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
        store.AddProjector(QString(), 0, 1,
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

int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "refresh_bench: no temporary folder\n");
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
        std::fprintf(stderr, "refresh_bench: no model profile\n");
        return 1;
    }
    CLumoraData* store = window.Data();
    Fill(*store);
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
