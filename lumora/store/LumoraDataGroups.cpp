#include "store/LumoraData.h"

#include <QDebug>
#include <QMutexLocker>
#include <QStringList>

#include <memory>

#include "base/ExceptionLog.h"
#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/ProjectorGroup.h"

namespace {

const QChar kSeparator = QLatin1Char('\\');

QStringList Segments(const QString& path)
{
    return path.split(kSeparator, Qt::KeepEmptyParts);
}

// The group's path has at least the prefix's segments and they are equal:
// the group at the prefix path or one of its descendants. "A\B" does not
// cover "A\BB".
bool CoversPath(const QStringList& prefix, const QString& path)
{
    const QStringList segments = Segments(path);
    if (segments.size() < prefix.size())
        return false;
    for (int i = 0; i < prefix.size(); ++i) {
        if (segments.at(i) != prefix.at(i))
            return false;
    }
    return true;
}

QString LastSegment(const QString& path)
{
    return path.mid(path.lastIndexOf(kSeparator) + 1);
}

} // namespace

void CLumoraData::ResetGroupSlots()
{
    try {
        if (!m_GroupSlots)
            return;
        m_GroupSlots->clear();
        for (int i = 0; i < GroupSlotCount; ++i)
            m_GroupSlots->append(CProjectorGroup::StateFree);
    } LUMORA_CATCH_AND_LOG
}

CProjectorGroup* CLumoraData::GetGroup(int groupId) const
{
    try {
        if (!m_Groups)
            return nullptr;
        for (CProjectorGroup* group : *m_Groups) {
            if (group && group->m_Id == groupId)
                return group;
        }
    } LUMORA_CATCH_AND_LOG
    return nullptr;
}

CProjectorGroup* CLumoraData::FindGroupByPath(const QString& path) const
{
    try {
        if (!m_Groups || path.isEmpty())
            return nullptr;
        for (CProjectorGroup* group : *m_Groups) {
            if (group && group->m_Path == path)
                return group;
        }
    } LUMORA_CATCH_AND_LOG
    return nullptr;
}

int CLumoraData::GetNamedGroupCount() const
{
    try {
        if (!m_Groups)
            return 0;
        int count = 0;
        for (const CProjectorGroup* group : *m_Groups) {
            if (group && !group->m_Path.isEmpty())
                ++count;
        }
        return count;
    } LUMORA_CATCH_AND_LOG
    return 0;
}

int CLumoraData::AddGroupToProjector(int projectorId, CProjectorGroup* group)
{
    try {
        QMutexLocker locker(&m_DataMutex);
        CProjectorData* record = m_ProjectorMap ? m_ProjectorMap->value(projectorId, nullptr) : nullptr;
        if (!record || !group)
            return -1;
        if (!record->m_GroupList.contains(group->m_Id)) {
            record->m_GroupList.insert(group->m_Id, group->m_Path);
            record->m_GroupListChanged = true;
        }
        return 0;
    } LUMORA_CATCH_AND_LOG
    return -1;
}

int CLumoraData::RemoveGroupFromProjector(int projectorId, CProjectorGroup* group)
{
    try {
        CProjectorData* record = GetProjector(projectorId);
        if (!record || !group)
            return -1;
        record->m_GroupList.remove(group->m_Id);
        record->m_GroupListChanged = true;
        return 0;
    } LUMORA_CATCH_AND_LOG
    return -1;
}

void CLumoraData::PruneToBranch(const QString& path, QMap<int, QMap<int, QString>>* memberships,
                                QList<CProjectorGroup*>* groups)
{
    try {
        if (!groups)
            return;
        const QString branch = path + kSeparator;
        QList<CProjectorGroup*> off;
        for (CProjectorGroup* group : qAsConst(*groups)) {
            if (!group)
                continue;
            const QString text = group->m_Path + kSeparator;
            if (!text.startsWith(branch) && !branch.startsWith(text))
                off.append(group);
        }
        if (memberships) {
            for (const CProjectorGroup* group : qAsConst(off)) {
                for (auto it = memberships->begin(); it != memberships->end(); ++it)
                    it.value().remove(group->m_Id);
            }
        }
        for (CProjectorGroup* group : qAsConst(off))
            groups->removeOne(group);
    } LUMORA_CATCH_AND_LOG
}

void CLumoraData::FormatGroupList(const QMap<int, QString>& memberships, QString* text)
{
    try {
        if (!text)
            return;
        text->clear();
        for (auto it = memberships.cbegin(); it != memberships.cend(); ++it) {
            if (!text->isEmpty())
                text->append(QLatin1Char(','));
            text->append(QString::number(it.key()));
        }
    } LUMORA_CATCH_AND_LOG
}

CProjectorGroup* CLumoraData::CreateGroup(const QString& path, int groupId, int state)
{
    try {
        if (!m_Groups)
            return nullptr;
        auto group = std::make_unique<CProjectorGroup>();
        group->m_Id = groupId;
        group->m_Path = path;
        group->m_State = state;
        m_Groups->append(group.get());
        if (m_GroupSlots && groupId >= 1 && groupId <= m_GroupSlots->size())
            (*m_GroupSlots)[groupId - 1] = state;
        return group.release();
    } LUMORA_CATCH_AND_LOG
    return nullptr;
}

CProjectorGroup* CLumoraData::CreateLoadedGroup(const QString& path, int groupId)
{
    return CreateGroup(path, groupId, CProjectorGroup::StateSaved);
}

int CLumoraData::SetGroup(const QString& path, int groupId, int state)
{
    try {
        CProjectorGroup* group = GetGroup(groupId);
        if (!group)
            return -1;
        group->m_Path = path;
        group->m_State = state;
        for (const int member : group->m_Members->keys()) {
            if (CProjectorData* record = GetProjector(member)) {
                record->m_GroupList.insert(groupId, path);
                record->m_GroupListChanged = true;
            }
        }
        if (m_GroupSlots && groupId >= 1 && groupId <= m_GroupSlots->size())
            (*m_GroupSlots)[groupId - 1] = state;
        return 0;
    } LUMORA_CATCH_AND_LOG
    return -1;
}

// A reused slot starts as a new group would: the layout of the group that
// was deleted there does not come back.
int CLumoraData::AddGroup(const QString& path)
{
    int id = -1;
    try {
        if (!m_GroupSlots)
            return -1;
        for (int i = 0; i < m_GroupSlots->size() && i < GroupSlotCount; ++i) {
            const int state = m_GroupSlots->at(i);
            if (state != CProjectorGroup::StateDeleted && state != CProjectorGroup::StateFree)
                continue;
            id = i + 1;
            CProjectorGroup* group = state == CProjectorGroup::StateDeleted ? GetGroup(id) : nullptr;
            if (group) {
                SetGroup(path, id, CProjectorGroup::StateAdded);
                group->m_Members->clear();
                group->ResetLayout();
            } else if (!CreateGroup(path, id, CProjectorGroup::StateAdded)) {
                return -1;
            }
            return id;
        }
        return -1;
    } LUMORA_CATCH_AND_LOG
    return id;
}

int CLumoraData::RenameGroup(const QString& newName, const QString& path)
{
    try {
        if (newName.isEmpty() || path.isEmpty()) {
            qDebug("update group error targetGroupPath:[%s] newGroup:[%s]", qUtf8Printable(path),
                   qUtf8Printable(newName));
            return -1;
        }
        if (!m_Groups)
            return -1;
        const QStringList prefix = Segments(path);
        const int n = prefix.size();
        bool changed = false;
        const QList<CProjectorGroup*> groups = *m_Groups;
        for (CProjectorGroup* group : groups) {
            if (!group || !CoversPath(prefix, group->m_Path))
                continue;
            QStringList segments = Segments(group->m_Path);
            segments[n - 1] = newName;
            SetGroup(segments.join(kSeparator), group->m_Id, CProjectorGroup::StateChanged);
            changed = true;
        }
        return changed ? 0 : -1;
    } LUMORA_CATCH_AND_LOG
    return -1;
}

void CLumoraData::MoveGroup(const QString& source, const QString& destination)
{
    try {
        if (source.isEmpty() || destination.isEmpty()
            || LastSegment(source) != LastSegment(destination)) {
            qDebug("update group error srcGroupPath:[%s] dstGroupPath:[%s]", qUtf8Printable(source),
                   qUtf8Printable(destination));
            return;
        }
        if (!m_Groups)
            return;
        const QString below = source + kSeparator;
        const QList<CProjectorGroup*> groups = *m_Groups;
        for (CProjectorGroup* group : groups) {
            if (!group)
                continue;
            QString path;
            if (group->m_Path == source)
                path = destination;
            else if (group->m_Path.startsWith(below))
                path = destination + group->m_Path.mid(source.size());
            else
                continue;
            SetGroup(path, group->m_Id, CProjectorGroup::StateChanged);
        }
    } LUMORA_CATCH_AND_LOG
}

// An empty path names no group: taken as a prefix it would match the
// deleted groups, whose paths are empty, and report them as deleted anew.
int CLumoraData::DeleteGroup(const QString& path)
{
    try {
        if (path.isEmpty() || !m_Groups)
            return -1;
        const QStringList prefix = Segments(path);
        QList<int> ids;
        for (const CProjectorGroup* group : qAsConst(*m_Groups)) {
            if (group && CoversPath(prefix, group->m_Path))
                ids.append(group->m_Id);
        }
        bool released = false;
        for (const int id : qAsConst(ids))
            released = ReleaseGroup(id) == 0 || released;
        return released ? 0 : -1;
    } LUMORA_CATCH_AND_LOG
    return -1;
}

int CLumoraData::ReleaseGroup(int groupId)
{
    try {
        CProjectorGroup* group = GetGroup(groupId);
        if (!group)
            return -1;
        group->m_Path.clear();
        group->m_State = CProjectorGroup::StateDeleted;
        const QList<int> members = group->m_Members->values();
        for (const int member : members) {
            RemoveProjectorFromGroup(member, groupId);
            RemoveGroupFromProjector(member, group);
        }
        if (m_GroupSlots && groupId >= 1 && groupId <= m_GroupSlots->size())
            (*m_GroupSlots)[groupId - 1] = CProjectorGroup::StateDeleted;
        return 0;
    } LUMORA_CATCH_AND_LOG
    return -1;
}

int CLumoraData::AddSelectedProjectorsToGroup(const QString& path)
{
    try {
        for (const int id : qAsConst(m_PlacementIds)) {
            const CProjectorData* record = GetProjector(id);
            if (!record)
                return -2;
            if (record->m_GroupList.size() >= MaxGroupsPerProjector)
                return -3;
        }
        CProjectorGroup* group = FindGroupByPath(path);
        if (!group)
            return -1;
        for (const int id : qAsConst(m_PlacementIds)) {
            AddProjectorToGroup(id, group->m_Id);
            AddGroupToProjector(id, group);
        }
        return 0;
    } LUMORA_CATCH_AND_LOG
    return -1;
}

int CLumoraData::AddProjectorToGroup(int projectorId, int groupId)
{
    try {
        CProjectorGroup* group = GetGroup(groupId);
        if (!group)
            return -1;
        if (group->m_Members->contains(projectorId))
            return -2;
        group->m_Members->insert(projectorId, projectorId);
        return 0;
    } LUMORA_CATCH_AND_LOG
    return -1;
}

int CLumoraData::RemoveProjectorFromGroup(int projectorId, int groupId)
{
    try {
        CProjectorGroup* group = GetGroup(groupId);
        if (!group)
            return -1;
        group->m_Members->remove(projectorId);
        return 0;
    } LUMORA_CATCH_AND_LOG
    return -1;
}

void CLumoraData::MarkGroupsSaved(const QList<CProjectorGroup*>& groups)
{
    try {
        for (CProjectorGroup* group : groups) {
            if (!group || group->m_State == CProjectorGroup::StateDeleted)
                continue;
            group->m_State = CProjectorGroup::StateSaved;
            if (m_GroupSlots && group->m_Id >= 1 && group->m_Id <= m_GroupSlots->size())
                (*m_GroupSlots)[group->m_Id - 1] = CProjectorGroup::StateSaved;
        }
    } LUMORA_CATCH_AND_LOG
}
