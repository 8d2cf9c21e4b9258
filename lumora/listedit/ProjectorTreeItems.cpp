/*
 * Builds the items of the projector tree from the store and derives the state a projector is drawn
 * with. Groups become items first, then projectors get one item per membership, and a final pass
 * hangs each item under its parent by comparing path texts. That order matters: parents are looked
 * up among the group items, and children with equal positions keep the order in which they were
 * made. The state functions put a live socket ahead of the results stored in the record.
 */
#include "listedit/ProjectorTreeItems.h"

#include "base/ConnectionState.h"
#include "core/DeviceAccess.h"
#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"
#include "widgets/ProjectorStatePictures.h"
#include "widgets/ProjectorTree.h"
#include "widgets/TreeWidgetItem.h"

#include <QAbstractSocket>
#include <QIcon>

// The items are not added to a tree widget here. The caller gets the roots in topLevel and all
// items in work, including those that found no parent and so belong to nothing else. setState is
// called only for projectors that were attached.
CProjectorTreeItems BuildProjectorTreeItems(
    CLumoraData* data, const std::function<QString(CProjectorData*)>& nameOf,
    const std::function<int(CProjectorData*)>& stateOf,
    const std::function<void(QTreeWidgetItem*, int)>& setState)
{
    using namespace ProjectorTree;
    CProjectorTreeItems result;
    if (!data)
        return result;

    QHash<QString, QTreeWidgetItem*> groupByPath;
    QHash<QTreeWidgetItem*, const CGroupLayout*> layoutOf;
    int groupNumber = 0;
    if (data->m_Groups) {
        for (const CProjectorGroup* group : qAsConst(*data->m_Groups)) {
            if (!group || group->m_Path.isEmpty())
                continue;
            auto* item = new TreeWidgetItem();
            const bool members = group->m_Members && !group->m_Members->isEmpty();
            const QString id = QString::number(group->m_Id);
            item->setText(ColumnName, group->GetGroupName());
            item->setText(ColumnPath, group->m_Path);
            item->setText(ColumnId, id);
            // Counts only the groups that get an item, so skipped ones leave no gap.
            item->setText(ColumnNumber, QString::number(groupNumber++));
            item->setText(ColumnKind, KindText(members ? KindLayout : KindFolder));
            item->setText(ColumnGroupId, id);
            item->setIcon(ColumnName,
                          StatePictures::Icon(members ? StatePictures::GroupPicturePath()
                                                      : StatePictures::FolderPicturePath()));
            result.work << item;
            // The first item of a path is the one its children attach to.
            if (!groupByPath.contains(group->m_Path))
                groupByPath.insert(group->m_Path, item);
            layoutOf.insert(item, group->m_Layout);
        }
    }

    // One projector item per membership, in ascending group id order.
    const QList<int> ids = data->GetProjectorIds(false);
    const QIcon projectorIcon = StatePictures::Icon(StatePictures::ProjectorPicturePath());
    for (int number = 0; number < ids.size(); ++number) {
        CProjectorData* record = data->GetProjector(ids.at(number));
        if (!record || record->m_GroupList.isEmpty())
            continue;
        // Asked once per record, so that all its items show the same name and state.
        const QString name = nameOf(record);
        const int state = stateOf(record);
        const QString id = QString::number(ids.at(number));
        for (auto it = record->m_GroupList.cbegin(); it != record->m_GroupList.cend(); ++it) {
            auto* item = new TreeWidgetItem();
            item->setText(ColumnName, name);
            item->setText(ColumnPath, it.value() + QLatin1Char('\\') + name);
            item->setText(ColumnId, id);
            // The index in the id list, so a skipped record leaves a gap, unlike the group
            // numbers.
            item->setText(ColumnNumber, QString::number(number));
            item->setText(ColumnKind, KindText(KindProjector));
            // A placeholder until the attach pass writes the id of the parent group.
            item->setText(ColumnGroupId, QStringLiteral("-1"));
            item->setText(ColumnState, QString::number(state));
            item->setIcon(ColumnName, projectorIcon);
            result.work << item;
            // This entry also marks the item as a projector: the attach pass tells projectors from
            // groups by it.
            result.stateOf.insert(item, state);
        }
    }

    // Attach: an item whose path is its name is top-level; any other goes
    // under the group whose path + "\" + the item's name is the item's
    // path. Under a group the subgroups come first (attached first), then
    // the projectors without a slot in id order, then those with a slot in
    // slot order.
    QHash<QTreeWidgetItem*, QVector<int>> childPositions;
    for (QTreeWidgetItem* item : qAsConst(result.work)) {
        const QString name = item->text(ColumnName);
        const QString path = item->text(ColumnPath);
        // Only groups can match, because a projector's path has at least a backslash in front of
        // its name.
        if (path == name) {
            result.topLevel << item;
            continue;
        }
        QTreeWidgetItem* parent = nullptr;
        // Cuts by the length of the name and not at the last backslash, so a name that contains
        // one still finds its group. For "Hall\East" and "East", cut is 9 - 4 - 1 = 4, the
        // character there is the backslash, and the parent's path is "Hall".
        const int cut = path.size() - name.size() - 1;
        if (cut >= 0 && path.endsWith(name) && path.at(cut) == QLatin1Char('\\'))
            parent = groupByPath.value(path.left(cut));
        if (!parent)
            continue; // never shown
        // Subgroups and projectors without a slot share -1, which sorts them ahead of slot 0.
        int position = -1;
        if (result.stateOf.contains(item)) {
            item->setText(ColumnGroupId, parent->text(ColumnId));
            const CGroupLayout* layout = layoutOf.value(parent);
            position = layout ? layout->IndexOfProjector(item->text(ColumnId).toInt()) : -1;
            item->setText(ColumnPosition, QString::number(position));
            setState(item, result.stateOf.value(item));
        }
        // Mirrors the parent's children, one position for each in the same order, so both inserts
        // below must use the same index.
        QVector<int>& positions = childPositions[parent];
        int index = positions.size();
        // Stops at the first larger position, so equal ones go behind those already there. With
        // -1, -1, 0, 2 present, a projector in slot 1 gets index 3 and another without a slot gets
        // index 2.
        for (int k = 0; k < positions.size(); ++k) {
            if (positions.at(k) > position) {
                index = k;
                break;
            }
        }
        parent->insertChild(index, item);
        positions.insert(index, position);
    }
    return result;
}

// The checks run by priority and the first match decides. An open or opening socket outranks the
// record; an unconnected one falls through to the stored connection state, then the last result,
// the sequence outcome and standby. The order must stay, since a record can meet several
// conditions at once.
int ProjectorTreeState(const CProjectorData* record, int socketState)
{
    if (!record)
        return StatePictures::StateNoValues;
    switch (socketState) {
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
    case QAbstractSocket::BoundState: return StatePictures::StateConnecting;
    case QAbstractSocket::ConnectedState:
    case QAbstractSocket::ClosingState:
        return record->m_RunningKey == 15 || record->m_RunningKey == 16
                   ? StatePictures::StateReading
                   : StatePictures::StateBusy;
    default: break;
    }
    if (record->m_ConnectionState == ConnectionNone)
        return StatePictures::StateNoValues;
    if (record->m_ConnectionState == ConnectionCommunicating)
        return StatePictures::StateConnecting;
    // Both limits belong to the refused range: -190 and -100 are refused, -191 and -99 failed.
    if (record->m_ResultKind == 2)
        return record->m_ResultCode >= -190 && record->m_ResultCode <= -100
                   ? StatePictures::StateRefused
                   : StatePictures::StateFailed;
    if (record->m_SequenceOutcome == 3)
        return StatePictures::StateRefused;
    if (record->m_PowerSaveStandby.GetBool())
        return StatePictures::StateStandby;
    return StatePictures::StateNormal;
}

int ProjectorTreeState(CLumoraData* data, const CProjectorData* record)
{
    if (!record)
        return StatePictures::StateNoValues;
    // -1 is no QAbstractSocket state, so without device access the switch falls to its default and
    // the record alone decides.
    const int socket = data && data->m_DeviceAccess
                           ? data->m_DeviceAccess->GetSocketState(record->m_SettingNumber)
                           : -1;
    return ProjectorTreeState(record, socket);
}
