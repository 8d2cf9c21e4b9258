#pragma once

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// Checks of group names and paths for the dialogs of the projector list
// editor. The tree they search shows every group's full path in column 1.

// True when the name holds no backslash (the empty name included); true
// on an exception.
bool IsValidGroupName(const QString& name);

// The path parent\name (name alone for an empty parent) is in no item of
// the tree, at any depth. True on an exception or without a tree.
bool IsUniqueGroupPath(const QString& name, const QString& parentPath, const QTreeWidget* tree);

// The item or one of its descendants (depth first) shows exactly the path
// in column 1. False on an exception or without an item.
bool IsGroupPathInTree(const QString& path, const QTreeWidgetItem* item);
