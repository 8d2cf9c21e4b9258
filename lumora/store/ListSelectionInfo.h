#pragma once

#include <QMetaType>
#include <QString>

// One entry of a projector-list selection, filled by the projector list
// pane from the columns of its tree; the store keeps the current selection
// as a list of them. kind: a ProjectorTree::Kind (widgets/ProjectorTree.h):
// 0 projector, 1 layout (a group with members), 2 folder (one without).
struct PJ_LIST_SELECTION_INFO
{
    int listIndex = 0;
    QString name;
    QString path;
    int kind = 0;
    int id = 0;
    int groupId = 0;
};

Q_DECLARE_METATYPE(PJ_LIST_SELECTION_INFO)
