#pragma once

#include <QList>
#include <QString>

#include "store/ListSelectionInfo.h"

class CGroupLayout;
class CLumoraData;
class CProjectorData;
class QWidget;

// What the layout widgets (the editor's canvas and the pane's preview)
// derive from a selection and the store. None of these keeps anything.

// The group whose layout a selection shows: for its first entry the entry's
// own id when it names a group or layout, its group id when it names a
// projector. -1 without a list or without an entry.
int CurrentLayoutGroupId(const QList<PJ_LIST_SELECTION_INFO>* selection);

// The layout of that group; null without a store, without such a group or
// without a layout.
const CGroupLayout* FindGroupLayout(const CLumoraData* data, int groupId);

// True when the layout has both a projector id and a cell for the position,
// so that a tile can stand there.
bool HasLayoutPosition(const CGroupLayout* layout, int position);

// The name a projector is shown by: the name the projector reported, or
// "(" + its address text + ")" while that is empty. Empty for no record.
QString ProjectorDisplayName(const CProjectorData* record);

// The text of the tile at a position of the group's layout: the display
// name of the projector placed there. Empty when the position is empty
// (-1), lies beyond the layout's lists, or names a record that is gone,
// and without a store, group or layout.
QString GetLayoutProjectorText(const CLumoraData* data, int groupId, int position);

// The font family of the layout widgets for a UI language index:
// 1 "Meiryo", 7 "Microsoft Yahei", 0 and any other "Segoe UI".
QString LayoutFontFamily(int language);

// Gives every child widget of root, at any depth, a font of the language's
// family with the child's former point size (fraction kept), weight and
// italic setting. root itself keeps its font.
void ApplyLayoutLanguageFont(QWidget* root, int language);
