#pragma once

#include <QString>

// Checks of group names for the dialogs of the projector list editor. The
// checks that search the editor's tree live with the editor
// (listedit/GroupPathTree.h).

// True when the name holds no backslash (the empty name included); true
// on an exception.
bool IsValidGroupName(const QString& name);
