// Times the save of a full layout list (2000 projectors in 256 groups) to
// layout.lst and its load into a fresh store at start (and, for
// comparison, the export of the whole list). The first save
// numbers every projector and creates the file; the figure for the save is
// the steady state, a merge over the existing file. The per-user folder is
// a temporary one (QStandardPaths test mode below a temporary home), so the
// user's own layout list is never touched. Figures are medians.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchLayoutList.h"
#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"

namespace {

using benchlist::Fill;
using benchlist::ProfilePath;
using benchlist::kGroups;
using benchlist::kProjectors;

std::unique_ptr<CLumoraData> NewStore()
{
    auto store = std::make_unique<CLumoraData>(QStringList{QStringLiteral("lumora")}, nullptr, ProfilePath());
    store->LoadProfile();
    return store;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

void Quiet(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "layout_bench: no temporary folder\n");
        return 1;
    }
    qputenv("HOME", QFile::encodeName(home.path()));
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(Quiet);

    auto store = NewStore();
    Fill(*store);
    if (store->GetProjectorCount() != kProjectors || store->GetNamedGroupCount() != kGroups) {
        std::fprintf(stderr, "layout_bench: the store was not filled\n");
        return 1;
    }

    QElapsedTimer timer;
    timer.start();
    int result = store->SaveLayoutList();
    const double firstSave = Milliseconds(timer);
    if (result != 0) {
        std::fprintf(stderr, "layout_bench: save failed (%d)\n", result);
        return 1;
    }
    std::vector<double> saves;
    for (int i = 0; i < 9; ++i) {
        // One change per round, as after a batch of update notices.
        store->GetProjector(i + 1)->m_LastProjectorName = QStringLiteral("renamed %1").arg(i);
        timer.restart();
        result = store->SaveLayoutList();
        saves.push_back(Milliseconds(timer));
        if (result != 0) {
            std::fprintf(stderr, "layout_bench: save failed (%d)\n", result);
            return 1;
        }
    }

    // The export of the whole list, over the file of the previous round.
    std::vector<double> exports;
    const QString exportPath = home.filePath(QStringLiteral("export.lst"));
    for (int i = 0; i < 5; ++i) {
        timer.restart();
        result = store->ExportLayoutList(exportPath, QString());
        exports.push_back(Milliseconds(timer));
        if (result != 0) {
            std::fprintf(stderr, "layout_bench: export failed (%d)\n", result);
            return 1;
        }
    }

    std::vector<double> loads;
    int loaded = 0;
    for (int i = 0; i < 7; ++i) {
        auto fresh = NewStore();
        timer.restart();
        result = fresh->LoadLayoutList();
        loads.push_back(Milliseconds(timer));
        loaded = fresh->GetProjectorCount();
        if (result != 0 || loaded != kProjectors) {
            std::fprintf(stderr, "layout_bench: load gave %d with %d projectors\n", result, loaded);
            return 1;
        }
    }

    std::printf("layout_projectors: %d projectors\n", kProjectors);
    std::printf("layout_groups: %d groups\n", kGroups);
    std::printf("layout_file_size: %lld bytes\n",
                static_cast<long long>(QFileInfo(CLumoraData::GetLayoutListPath()).size()));
    std::printf("layout_first_save: %.1f ms\n", firstSave);
    std::printf("layout_save: %.1f ms\n", Median(saves));
    std::printf("layout_load: %.1f ms\n", Median(loads));
    std::printf("layout_export: %.1f ms\n", Median(exports));
    return 0;
}
