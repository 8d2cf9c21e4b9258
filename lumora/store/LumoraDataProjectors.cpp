/*
 * Manages the store's projector records from creation to deletion. AddProjector picks a free id
 * from m_UsedSettingNumbers, and CreateProjector enters the new record in m_ProjectorMap, which
 * owns it. The routes that remove records here go through DeleteModifyProjectors, which cancels
 * their operations, unlinks them under m_DataMutex and deletes them once the lock is released. It
 * marks the saved section numbers in m_FreedSettingNumbers separately from freeing the ids.
 * ClearAll goes further and also replaces the groups and the layout model.
 */
#include "store/LumoraData.h"

#include <QDebug>
#include <QMutexLocker>
#include <QSet>

#include <memory>

#include "base/DebugLog.h"
#include "base/ExceptionLog.h"
#include "core/CommandFunctions.h"
#include "core/DeviceAccess.h"
#include "core/EventBase.h"
#include "model/IniFile.h"
#include "model/ProfileList.h"
#include "model/ProjectorData.h"
#include "store/CommandLine.h"
#include "store/OptionSettings.h"
#include "store/ProjectorGroup.h"
#include "store/RegistrySettings.h"

CLumoraData::~CLumoraData()
{
    try {
        if (m_DeviceAccess)
            m_DeviceAccess->AbortAll();
        delete m_DeviceAccess;
        m_DeviceAccess = nullptr;
        delete m_CommandFunctions;
        m_CommandFunctions = nullptr;

        delete m_LayoutIni;
        m_LayoutIni = nullptr;
        delete m_CommandLine;
        m_CommandLine = nullptr;
        delete m_OptionSettings;
        m_OptionSettings = nullptr;

        // Without the device access no cancel is issued; the records go
        // with their queued operations.
        DeleteAllProjectors();

        // The map and the number tables are used by DeleteAllProjectors, so they can go only after
        // it. The profile list also has to wait, as the records were constructed with a pointer to
        // it.
        delete m_ProjectorMap;
        m_ProjectorMap = nullptr;
        delete m_ExportProjectorMap;
        m_ExportProjectorMap = nullptr;
        delete m_ExportGroups;
        m_ExportGroups = nullptr;
        delete m_UsedSettingNumbers;
        m_UsedSettingNumbers = nullptr;
        delete m_FreedSettingNumbers;
        m_FreedSettingNumbers = nullptr;
        delete m_RegistrySettings;
        m_RegistrySettings = nullptr;
        delete m_GroupSlots;
        m_GroupSlots = nullptr;
        if (m_Groups)
            qDeleteAll(*m_Groups);
        delete m_Groups;
        m_Groups = nullptr;
        delete m_ProfileList;
        m_ProfileList = nullptr;
    } LUMORA_CATCH_AND_LOG
}

CProjectorData* CLumoraData::AddProjector(const QString& settingName, int deviceType, int lanType,
                                          const QString& address, const QString& port,
                                          bool enabled, const QString& comment)
{
    try {
        if (!m_UsedSettingNumbers || !m_ProjectorMap)
            return nullptr;
        int id = 0;
        // The lowest free number wins, so freed ones are reused: with 1, 2 and 4 taken the new id
        // is 3. Index 0 is not handed out.
        for (int n = 1; n < m_UsedSettingNumbers->size(); ++n) {
            if (!m_UsedSettingNumbers->at(n)) {
                id = n;
                break;
            }
        }
        if (id == 0)
            return nullptr;

        // A given name is taken as it is, even if another record has it; only an empty one is
        // replaced by a numbered name.
        const QString name = settingName.isEmpty()
                                 ? MakeUniqueSettingName(m_ProjectorMap, QStringLiteral("Setting"))
                                 : settingName;
        CProjectorData* record = CreateProjector(id);
        if (!record)
            return nullptr;
        record->m_SettingName = name;
        record->m_NeedsKeyName = true;
        record->m_KeyName = QStringLiteral("Setting %1").arg(id);
        record->m_DeviceType = deviceType;
        record->m_LanType = lanType;
        record->m_Address = address;
        record->m_PortText = port;
        record->m_Enabled = enabled;
        record->m_Comment.SetString(comment);
        return record;
    } LUMORA_CATCH_AND_LOG
    return nullptr;
}

// A record is never entered over another one: the id must be in range and
// free in the map.
CProjectorData* CLumoraData::CreateProjector(int projectorId)
{
    try {
        if (!m_ProjectorMap || !m_UsedSettingNumbers || projectorId < 1
            || projectorId > MaxProjectorId || m_ProjectorMap->contains(projectorId))
            return nullptr;
        // The unique_ptr holds the record until the map has it, so a failing insert frees it.
        // After the release the map is the owner, and the returned pointer only refers to the
        // record.
        auto record = std::make_unique<CProjectorData>(m_ProfileList, projectorId);
        m_ProjectorMap->insert(projectorId, record.get());
        (*m_UsedSettingNumbers)[projectorId] = true;
        return record.release();
    } LUMORA_CATCH_AND_LOG
    return nullptr;
}

// Collects the numbers that follow base in the existing names and returns base with the lowest
// free one: "Setting1" and "Setting3" give "Setting2". A name like "SettingA" blocks nothing. If 1
// to MaxProjectorId are all taken, base comes back without a number.
QString CLumoraData::MakeUniqueSettingName(const QMap<int, CProjectorData*>* map,
                                           const QString& base)
{
    try {
        QSet<int> taken;
        if (map) {
            for (const CProjectorData* record : *map) {
                if (!record)
                    continue;
                const QString& name = record->m_SettingName;
                if (base.size() >= name.size() || !name.startsWith(base))
                    continue;
                bool ok = false;
                const int number = name.mid(base.size()).toInt(&ok, 10);
                if (ok && number != 0)
                    taken.insert(number);
            }
        }
        for (int k = 1; k <= MaxProjectorId; ++k) {
            if (!taken.contains(k))
                return base + QString::number(k);
        }
        return base;
    } LUMORA_CATCH_AND_LOG
    return base;
}

// The cancels run before the lock is taken: the engine reports a cancelled
// operation at once, and the slots of those reports look projectors up
// under the same lock. The records are still in the map then, so the
// reports carry their projector. The lock covers only the map changes.
int CLumoraData::DeleteModifyProjectors(const QList<int>& ids)
{
    try {
        if (!m_ProjectorMap)
            return 0;
        if (m_DeviceAccess && m_CommandFunctions) {
            for (const int id : ids) {
                if (m_ProjectorMap->value(id, nullptr))
                    m_CommandFunctions->Cancel(0, id, 0, 0, 0, 0, false);
            }
        }

        QList<QPair<int, CProjectorData*>> removed;
        {
            QMutexLocker locker(&m_DataMutex);
            for (const int id : ids) {
                const auto it = m_ProjectorMap->find(id);
                // An id given twice is found only the first time, so its record is not deleted
                // twice; unknown ids are skipped the same way.
                if (it == m_ProjectorMap->end())
                    continue;
                CProjectorData* record = it.value();
                m_ProjectorMap->erase(it);
                // The section to drop is the one the record was saved
                // under, which may differ from its id.
                const int number = SettingNumberOf(record);
                if (number > 0 && m_FreedSettingNumbers && number < m_FreedSettingNumbers->size())
                    (*m_FreedSettingNumbers)[number] = true;
                // This frees the id for AddProjector, while the flag above concerns the saved
                // section.
                if (m_UsedSettingNumbers && id > 0 && id < m_UsedSettingNumbers->size())
                    (*m_UsedSettingNumbers)[id] = false;
                removed.append(qMakePair(id, record));
            }
        }

        for (const auto& entry : qAsConst(removed)) {
            if (entry.second) {
                f_DropPendingEvents(entry.second);
                delete entry.second;
            }
            LUMORA_DEBUG("CLumoraData::DeleteModifyProjectors Delete Device: [%d]", entry.first);
        }
    } LUMORA_CATCH_AND_LOG
    return 0;
}

// The event is reached through its container, so it must be deleted first. The locker uses a mutex
// inside the record, so the record must outlive this call; DeleteModifyProjectors deletes it only
// afterwards.
void CLumoraData::f_DropPendingEvents(CProjectorData* record)
{
    QMutexLocker locker(&record->m_QueueMutex);
    for (CEventContainer* container : qAsConst(record->m_PendingList)) {
        if (container)
            delete container->GetEvent();
        delete container;
    }
    record->m_PendingList.clear();
}

int CLumoraData::DeleteAllProjectors()
{
    try {
        // The key list is a copy, so the map can shrink while the ids are worked through.
        if (m_ProjectorMap)
            DeleteModifyProjectors(m_ProjectorMap->keys());
    } LUMORA_CATCH_AND_LOG
    return 0;
}

// A projector that leaves its last group leaves the store the way a deleted
// one does: its operations are cancelled, its record deleted, its id and
// its section number freed.
int CLumoraData::DeleteUngroupedProjectors()
{
    try {
        if (!m_ProjectorMap)
            return -1;
        QList<int> ids;
        // The ids are gathered first because DeleteModifyProjectors erases from the very map this
        // loop walks.
        for (auto it = m_ProjectorMap->cbegin(); it != m_ProjectorMap->cend(); ++it) {
            if (it.value() && it.value()->m_GroupList.isEmpty())
                ids.append(it.key());
        }
        // Here -1 says that there was nothing to delete; 0 is returned once ids were handed over
        // for deletion.
        if (ids.isEmpty())
            return -1;
        DeleteModifyProjectors(ids);
        return 0;
    } LUMORA_CATCH_AND_LOG
    return -1;
}

void CLumoraData::ClearAll()
{
    try {
        DeleteAllProjectors();
        m_PlacementIds.clear();
        // The deletions above have just marked these numbers as freed. The model that replaces the
        // old one has no sections to drop, so the marks must not outlive it.
        if (m_FreedSettingNumbers) {
            for (bool& freed : *m_FreedSettingNumbers)
                freed = false;
        }
        ResetGroupSlots();
        if (m_Groups) {
            qDeleteAll(*m_Groups);
            m_Groups->clear();
        }
        // The new model is built before the old one is deleted, so an exception here leaves
        // m_LayoutIni pointing at a live object. ReadLayoutList writes a list header into the new
        // model when it has to keep it after a failed validation.
        auto ini = std::make_unique<CIniFile>();
        delete m_LayoutIni;
        m_LayoutIni = ini.release();
    } LUMORA_CATCH_AND_LOG
}
