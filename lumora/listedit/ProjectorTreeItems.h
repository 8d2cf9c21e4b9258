#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>

#include <functional>

class CLumoraData;
class CProjectorData;
class QTreeWidgetItem;

// The items of a projector tree (the list pane's and the list editor's),
// made from the store: one item per named group (a layout with members, a
// folder without, the group or folder picture) and one per membership of a
// projector, with the columns of ProjectorTree each, attached to the group
// whose path is their own without the last segment; a projector goes
// before the first sibling that stands later in that group's layout. Items
// whose parent is missing are made but reach no parent (the caller frees
// every item without a tree).
struct CProjectorTreeItems
{
    // Every item made, groups first, in the order made; every one is a
    // TreeWidgetItem.
    QVector<QTreeWidgetItem*> work;
    // The items that belong at the top of the tree.
    QList<QTreeWidgetItem*> topLevel;
    // Projector items and their states.
    QHash<QTreeWidgetItem*, int> stateOf;
};

// The state picture of a projector in both trees (StatePictures states):
// the socket's state first (connecting; reading while the full read-out
// runs, else busy), then what the record knows (no values, connecting,
// refused or failed, standby, normal). socketState -1 means no socket.
int ProjectorTreeState(const CProjectorData* record, int socketState);
// The same with the socket state from the store's device access.
int ProjectorTreeState(CLumoraData* data, const CProjectorData* record);

// nameOf gives a projector's shown name, stateOf its state; setState is
// called for every attached projector item with its state.
CProjectorTreeItems BuildProjectorTreeItems(
    CLumoraData* data, const std::function<QString(CProjectorData*)>& nameOf,
    const std::function<int(CProjectorData*)>& stateOf,
    const std::function<void(QTreeWidgetItem*, int)>& setState);
