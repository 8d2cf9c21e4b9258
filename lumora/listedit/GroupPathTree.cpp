/*
 * Finds out whether a group path is already taken by joining parent and name and comparing the
 * result with the column 1 text of the tree's items, recursively.
 */
#include "listedit/GroupPathTree.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "base/ExceptionLog.h"

bool IsUniqueGroupPath(const QString& name, const QString& parentPath, const QTreeWidget* tree)
{
    try {
        if (!tree)
            return true;
        // Name B under A is looked up as A\B; an empty parent adds no backslash, since a leading
        // one would keep top-level paths from matching.
        const QString path = parentPath.isEmpty() ? name : parentPath + QLatin1Char('\\') + name;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (IsGroupPathInTree(path, tree->topLevelItem(i)))
                return false;
        }
        return true;
    } LUMORA_CATCH_AND_LOG
    return true;
}

bool IsGroupPathInTree(const QString& path, const QTreeWidgetItem* item)
{
    try {
        if (!item)
            return false;
        if (item->text(1) == path)
            return true;
        for (int i = 0; i < item->childCount(); ++i) {
            if (IsGroupPathInTree(path, item->child(i)))
                return true;
        }
        return false;
    } LUMORA_CATCH_AND_LOG
    return false;
}
