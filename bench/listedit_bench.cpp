// Times the layout select area of the projector list editor over the list
// of layout_bench (2000 projectors, 256 groups of six): the first rebuild,
// a rebuild after one rename, the in-place refresh with unchanged states,
// one animation frame with six projectors connecting, and a click on a
// projector item (selection, details and buttons, with the editor's answer
// to the selection report). Figures are medians.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "BenchLayoutList.h"
#include "base/MsecTick.h"
#include "listedit/LayoutSelectAreaWidget.h"
#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"
#include "widgets/QTreeWidgetEx.h"

namespace {

using benchlist::Fill;
using benchlist::kGroups;
using benchlist::kProjectors;
using benchlist::Median;
using benchlist::ProfilePath;

void Quiet(QtMsgType, const QMessageLogContext&, const QString&)
{
}

} // namespace

int main(int argc, char** argv)
{
    benchlist::CBenchHome home;
    if (!home.IsValid()) {
        std::fprintf(stderr, "listedit_bench: no temporary folder\n");
        return 1;
    }
    QApplication app(argc, argv);
    qInstallMessageHandler(Quiet);

    auto store = std::make_unique<CLumoraData>(QStringList{QStringLiteral("lumora")}, nullptr,
                                               ProfilePath());
    if (!store->LoadProfile()) {
        std::fprintf(stderr, "listedit_bench: no model profile\n");
        return 1;
    }
    Fill(*store);
    for (CProjectorData* record : *store->m_ProjectorMap) {
        record->m_ConnectionState = 3;
        record->m_ResultKind = 1;
        record->m_SequenceOutcome = 1;
    }

    LayoutSelectAreaWidget area;
    area.SetData(store.get());
    QObject::connect(&area, &LayoutSelectAreaWidget::ProjectorListSelectionChanged, &area,
                     [&area](QList<PJ_LIST_SELECTION_INFO>*, QList<int>*) { area.UpdateView(); });
    area.show();
    QCoreApplication::processEvents();

    // Each round stamps a change well before the build, so that the call
    // after it only refreshes.
    const double first = Median(
        1, [&](int) { store->m_LayoutChangeTime = f_GetMsecTick(); },
        [&](int) { area.UpdateView(); });
    int items = 0;
    for (QTreeWidgetItemIterator it(area.GetForm().treeWidgetProjectorList); *it; ++it)
        ++items;
    std::printf("tree_items: %d count\n", items);
    std::printf("first_rebuild: %.2f ms\n", first);

    const double renamed = Median(
        5,
        [&](int i) {
            store->GetProjector(1)->m_ProjectorName.SetString(QStringLiteral("Renamed %1").arg(i));
            store->m_LayoutChangeTime = f_GetMsecTick();
        },
        [&](int) { area.UpdateView(); });
    std::printf("rebuild_after_rename: %.2f ms\n", renamed);

    // Past the millisecond of the last change.
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 3) {}
    area.UpdateView();
    const double refresh = Median(
        11, [](int) {}, [&](int) { area.UpdateView(); });
    std::printf("refresh_unchanged: %.3f ms\n", refresh);

    for (int id = 1; id <= 6; ++id)
        store->GetProjector(id)->m_ConnectionState = 1;
    area.UpdateView();
    const double frame = Median(
        11, [](int) {}, [&](int i) { area.OnWaitFrameChanged(i % 16); });
    std::printf("animation_frame_six_connecting: %.4f ms\n", frame);

    QTreeWidgetEx* tree = area.GetForm().treeWidgetProjectorList;
    std::vector<QTreeWidgetItem*> projectorItems;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->text(4) == QLatin1String("0"))
            projectorItems.push_back(*it);
    }
    if (projectorItems.size() < 20) {
        std::fprintf(stderr, "listedit_bench: too few projector items\n");
        return 1;
    }
    const double click = Median(
        11, [](int) {},
        [&](int i) { tree->setCurrentItem(projectorItems[(i * 97) % projectorItems.size()]); });
    std::printf("click_projector: %.3f ms\n", click);
    return 0;
}
