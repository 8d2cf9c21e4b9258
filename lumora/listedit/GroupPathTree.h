#pragma once

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// Group-path checks over the projector list editor's tree, which shows
// every group's full path in column 1.

// The path parent\name (name alone for an empty parent) is in no item of
// the tree, at any depth. True on an exception or without a tree.
bool IsUniqueGroupPath(const QString& name, const QString& parentPath, const QTreeWidget* tree);

// The item or one of its descendants (depth first) shows exactly the path
// in column 1. False on an exception or without an item.
bool IsGroupPathInTree(const QString& path, const QTreeWidgetItem* item);
