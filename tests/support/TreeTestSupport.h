#pragma once

#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"

// The first item, at any depth, whose path column (1) holds path: the
// projector trees' items carry their group path, or for a projector its
// layout's path and its display name.
inline QTreeWidgetItem* FindTreeItemByPath(QTreeWidget* tree, const QString& path)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->text(1) == path)
            return *it;
    }
    return nullptr;
}

// A connected LAN projector with a read name, member of the group and laid
// out at place in its layout.
inline CProjectorData* AddLaidOutProjector(CLumoraData* store, const QString& name,
                                           const QString& address, int group, int place)
{
    CProjectorData* record =
        store->AddProjector(QString(), 0, 1, address, QStringLiteral("7142"), true, QString());
    record->m_ProjectorName.SetString(name);
    record->m_ConnectionState = 3;
    store->AddProjectorToGroup(record->m_SettingNumber, group);
    store->AddGroupToProjector(record->m_SettingNumber, store->GetGroup(group));
    store->GetGroup(group)->m_Layout->m_ProjectorIds[place] = record->m_SettingNumber;
    return record;
}
