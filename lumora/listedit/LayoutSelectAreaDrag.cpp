// Drag and drop inside the layout select area's tree: a projector moves to
// another layout, a layout or a group into another group or to the top
// level. The area only decides where a drop may land and turns the drop
// into a request; the tree never moves an item itself, and the rebuild that
// follows the main window's refresh shows the new place.
#include "listedit/LayoutSelectAreaWidget.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

#include "base/ExceptionLog.h"
#include "listedit/GroupPathTree.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"
#include "widgets/ProjectorTree.h"
#include "widgets/QTreeWidgetEx.h"

using namespace ProjectorTree;

namespace {

// A layout holds at most six projectors; groups nest at most four deep (the
// limit of Group Add as well).
const int MaxLayoutProjectors = 6;
const int MaxGroupDepth = 4;

const QChar Separator = QLatin1Char('\\');

int f_Depth(const QString& path)
{
    return 1 + path.count(Separator);
}

// The path of the layout or group an entry is shown under: its path less
// its name and the backslash before it. A projector's display name may
// itself hold a backslash, so the name's length decides, not the last
// backslash.
QString f_ParentPath(const PJ_LIST_SELECTION_INFO& entry)
{
    return entry.path.left(qMax(0, entry.path.size() - entry.name.size() - 1));
}

// The tree's own drag handling frames the item under the pointer whatever
// the rule says; only a place the rule allows keeps the frame.
void f_ShowDropIndicator(QTreeWidgetEx* tree, bool allowed)
{
    if (tree->showDropIndicator() != allowed)
        tree->setDropIndicatorShown(allowed);
}

} // namespace

bool LayoutSelectAreaWidget::CanDropAt(QPoint position) const
{
    try {
        if (m_Selection.isEmpty())
            return false;
        const PJ_LIST_SELECTION_INFO& entry = m_Selection.first();
        QTreeWidgetEx* tree = m_Form.treeWidgetProjectorList;
        const QTreeWidgetItem* target = tree->itemAt(position);
        const QString targetPath = target ? target->text(ColumnPath) : QString();
        const QString targetKind = target ? target->text(ColumnKind) : QString();

        if (entry.kind == KindProjector) {
            if (!target || targetKind != KindText(KindLayout) || targetPath == f_ParentPath(entry))
                return false;
            const CProjectorGroup* layout =
                Data() ? Data()->GetGroup(target->text(ColumnGroupId).toInt()) : nullptr;
            return layout && layout->m_Members &&
                   layout->m_Members->size() <= MaxLayoutProjectors - 1;
        }
        if (entry.kind != KindLayout && entry.kind != KindFolder)
            return false;
        // To the top level: nothing there may carry the name already.
        if (!target)
            return IsUniqueGroupPath(entry.name, QString(), tree);
        if (targetKind != KindText(KindFolder))
            return false;
        if (entry.kind == KindLayout)
            return IsUniqueGroupPath(entry.name, targetPath, tree);

        const QString inside = entry.path + Separator;
        if (targetPath == entry.path || targetPath.startsWith(inside))
            return false;
        if (!IsUniqueGroupPath(entry.name, targetPath, tree))
            return false;
        // How far the group's own sub-groups reach below it; layouts inside
        // it add no level.
        const int depth = f_Depth(entry.path);
        int below = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const QTreeWidgetItem* item = *it;
            if (item->text(ColumnKind) != KindText(KindFolder))
                continue;
            const QString path = item->text(ColumnPath);
            if (path.startsWith(inside))
                below = qMax(below, f_Depth(path) - depth);
        }
        const int targetDepth = f_Depth(targetPath);
        qDebug("[src]%d [dst]%d", below, targetDepth);
        return targetDepth + below < MaxGroupDepth;
    } LUMORA_CATCH_AND_LOG
    return false;
}

void LayoutSelectAreaWidget::OnDragEnterProjectorList(QDragEnterEvent* event)
{
    try {
        if (!event)
            return;
        // Only the tree's own drags: anything else stays refused.
        if (event->source() != m_Form.treeWidgetProjectorList) {
            event->ignore();
            return;
        }
        // Accepted in every case, so that the moves follow and decide.
        const bool allowed = CanDropAt(event->pos());
        if (!allowed)
            event->setDropAction(Qt::IgnoreAction);
        event->accept();
        f_ShowDropIndicator(m_Form.treeWidgetProjectorList, allowed);
    } LUMORA_CATCH_AND_LOG
}

void LayoutSelectAreaWidget::OnDragMoveProjectorList(QDragMoveEvent* event)
{
    try {
        if (!event)
            return;
        const bool allowed =
            event->source() == m_Form.treeWidgetProjectorList && CanDropAt(event->pos());
        if (allowed) {
            // A refused entry left the action at none; the drop moves.
            event->setDropAction(Qt::MoveAction);
            event->accept();
        } else {
            event->ignore();
        }
        f_ShowDropIndicator(m_Form.treeWidgetProjectorList, allowed);
    } LUMORA_CATCH_AND_LOG
}

void LayoutSelectAreaWidget::OnDropProjectorList(QDropEvent* event)
{
    try {
        if (!event)
            return;
        // The drag always ends without an action: a move reported back to
        // the view would make it remove the selected row itself.
        event->setDropAction(Qt::IgnoreAction);
        const QPoint position = event->pos();
        // The rule is asked again: the last accepted move and the drop need
        // not be at the same place, and the main window applies a move
        // unchecked (a group moved into itself would vanish from the tree).
        if (event->source() != m_Form.treeWidgetProjectorList || !CanDropAt(position)) {
            event->ignore();
            return;
        }
        event->accept();

        // The request's receiver rebuilds the tree and the selection, so
        // everything needed is copied first.
        const PJ_LIST_SELECTION_INFO entry = m_Selection.first();
        const QTreeWidgetItem* target = m_Form.treeWidgetProjectorList->itemAt(position);
        const QString targetPath = target ? target->text(ColumnPath) : QString();
        if (entry.kind == KindProjector) {
            if (!target)
                return;
            emit MoveProjectorRequest(entry.id, targetPath, f_ParentPath(entry));
            return;
        }
        const QString destination = target ? targetPath + Separator + entry.name : entry.name;
        qDebug("[MoveGroup]src:%s", qUtf8Printable(entry.path));
        qDebug("[MoveGroup]dst:%s", qUtf8Printable(destination));
        emit MoveGroupRequest(entry.path, destination);
    } LUMORA_CATCH_AND_LOG
}
