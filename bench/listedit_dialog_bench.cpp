// Times the whole projector list editor dialog over the list of
// layout_bench (2000 projectors, 256 groups of six): a click on a
// projector item (the select area's selection, the dialog's relay, both
// areas' UpdateView and the canvas), and a Ctrl + arrow move on the canvas
// answered as the main window answers it: the move applied to the layout
// and the dialog refreshed (the layout file is not written here). Figures
// are medians.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "BenchLayoutList.h"
#include "base/MsecTick.h"
#include "listedit/DialogProjectorListEdit.h"
#include "listedit/LayoutEditAreaWidget.h"
#include "listedit/LayoutEditWidget.h"
#include "listedit/LayoutProjectorWidget.h"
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
        std::fprintf(stderr, "listedit_dialog_bench: no temporary folder\n");
        return 1;
    }
    QApplication app(argc, argv);
    qInstallMessageHandler(Quiet);

    auto store = std::make_unique<CLumoraData>(QStringList{QStringLiteral("lumora")}, nullptr,
                                               ProfilePath());
    if (!store->LoadProfile()) {
        std::fprintf(stderr, "listedit_dialog_bench: no model profile\n");
        return 1;
    }
    Fill(*store);

    DialogProjectorListEdit dialog(nullptr, nullptr);
    dialog.SetData(store.get());
    // The main window's answer to a move: apply it, refresh the dialog.
    int moves = 0;
    QObject::connect(&dialog, &DialogProjectorListEdit::MoveLayoutRequest, &dialog,
                     [&](const QString& path, int index, int x, int y) {
                         ++moves;
                         CProjectorGroup* group = store->FindGroupByPath(path);
                         if (group && group->m_Layout && index >= 0 &&
                             index < group->m_Layout->m_Cells.size())
                             group->m_Layout->m_Cells[index] = QPoint(x, y);
                         dialog.UpdateView();
                     });
    store->m_LayoutChangeTime = f_GetMsecTick();
    dialog.show();
    QCoreApplication::processEvents();
    QTest::qWait(2);
    dialog.UpdateView();

    // Projector items under layouts, spread over the tree.
    QList<QTreeWidgetItem*> projectors;
    for (QTreeWidgetItemIterator it(dialog.SelectArea()->GetForm().treeWidgetProjectorList); *it;
         ++it) {
        if ((*it)->text(4) == QLatin1String("0") && (*it)->parent() &&
            (*it)->parent()->text(4) == QLatin1String("1"))
            projectors << *it;
    }
    if (projectors.size() < 20) {
        std::fprintf(stderr, "listedit_dialog_bench: tree without projectors\n");
        return 1;
    }
    QTreeWidget* tree = dialog.SelectArea()->GetForm().treeWidgetProjectorList;
    const double click = Median(
        21, [&](int) {},
        [&](int i) { tree->setCurrentItem(projectors.at((i * 97) % projectors.size())); });
    std::printf("dialog_projector_click: %.2f ms\n", click);

    // The first projector of its layout, moved right and back (tile 0
    // shows place 0); a neighbour in the way makes it a swap.
    LayoutEditWidget* canvas = dialog.EditArea()->Canvas();
    tree->setCurrentItem(projectors.at(0));
    const double move = Median(
        21, [&](int) {},
        [&](int i) {
            QTest::keyClick(canvas->Tile(0), i % 2 ? Qt::Key_Left : Qt::Key_Right,
                            Qt::ControlModifier);
        });
    std::printf("dialog_ctrl_arrow_move: %.2f ms\n", move);
    std::printf("dialog_moves_applied: %d count\n", moves);
    return 0;
}
