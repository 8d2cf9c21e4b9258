// Reading the layout list: layout.lst once at start and the lists the user
// imports. The file is read into the store's model m_LayoutIni, which then
// stays loaded for the following saves; the model, not the file, is parsed.
#include "store/LumoraData.h"

#include <QDebug>
#include <QHash>
#include <QMutexLocker>
#include <QStringList>

#include <algorithm>
#include <utility>

#include "base/DefaultPort.h"
#include "base/ExceptionLog.h"
#include "base/MsecTick.h"
#include "model/IniFile.h"
#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/ProjectorGroup.h"

namespace {

// At most this many projector records are read, and at most this many
// entries of one GroupList.
constexpr int kMaxReadProjectors = 2000;
constexpr int kMaxGroupListEntries = 100;

// Pads with zeros to three digits, so 7 gives "007", while a four-digit number keeps its full
// width. The result is part of the keys ParseLayoutList looks up, so the width must match the keys
// in the list.
QString Number3(int number)
{
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

// A decimal integer, 0 for an empty or non-numeric text.
int DecimalOrZero(const QString& text)
{
    // Blanks around the number are accepted. Trailing text such as "12a" or a value beyond the int
    // range fails the conversion as a whole and gives 0.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

// Returns 0 for a list that was read, -3 for one found inconsistent and cleared, -2 after an
// exception, and otherwise the code of the header check. The used numbers are rebuilt whatever the
// result.
int CLumoraData::LoadLayoutList()
{
    try {
        const int result = ReadLayoutList(QString());
        f_RebuildUsedSettingNumbers();
        if (result == -3) {
            // The list in memory is empty now; the next save must not merge
            // the old projectors back, and what the file held is kept.
            m_ReplaceLayoutListOnSave = true;
            f_KeepBackup(GetLayoutListPath(), false);
        }
        return result;
    } LUMORA_CATCH_AND_LOG
    return -2;
}

int CLumoraData::ImportLayoutList(const QString& path)
{
    try {
        const int check = CheckImportFile(path);
        if (check == -1 || check == -2)
            return check;
        // An inconsistent file is found before the running list is
        // cleared: reading it would empty the list, and the next save
        // would make that loss permanent.
        if (!IsLayoutListConsistent(path))
            return -3;
        ClearAll();
        // Set before the read and left set whatever the read returns, because the old list is
        // already gone from memory at this point.
        m_ReplaceLayoutListOnSave = true;
        const int result = ReadLayoutList(path);
        f_RebuildUsedSettingNumbers();
        m_LayoutChangeTime = f_GetMsecTick();
        if (result == -3)
            f_KeepBackup(GetLayoutListPath(), false);
        return result;
    } LUMORA_CATCH_AND_LOG
    return -2;
}

bool CLumoraData::IsLayoutListConsistent(const QString& path)
{
    // The file is parsed and checked by the very code that an import runs,
    // into scratch containers that stand in for the live ones meanwhile:
    // the running list, its groups and its number tables stay untouched.
    CIniFile ini(path);
    QMap<int, CProjectorData*> map;
    QList<CProjectorGroup*> groups;
    QList<int> groupSlots;
    QList<bool> used;
    // CreateProjector indexes this table by projector id, so without a live table to take the size
    // from it needs MaxProjectorId + 1 entries, index 0 included.
    const int numbers = m_UsedSettingNumbers ? m_UsedSettingNumbers->size() : MaxProjectorId + 1;
    for (int n = 0; n < numbers; ++n)
        used.append(false);
    // Points at the scratch containers and trades them with the store's members. Exchange undoes
    // itself: the first call puts the scratch containers in place, the second brings the live ones
    // back, so the calls must stay paired.
    struct Swap
    {
        CLumoraData* store;
        CIniFile* ini;
        QMap<int, CProjectorData*>* map;
        QList<CProjectorGroup*>* groups;
        QList<int>* groupSlots;
        QList<bool>* used;
        void Exchange()
        {
            std::swap(store->m_LayoutIni, ini);
            std::swap(store->m_ProjectorMap, map);
            std::swap(store->m_Groups, groups);
            std::swap(store->m_GroupSlots, groupSlots);
            std::swap(store->m_UsedSettingNumbers, used);
        }
    } swap{this, &ini, &map, &groups, &groupSlots, &used};
    bool consistent = false;
    {
        // The lock spans both exchanges, so other code that takes m_DataMutex does not meet the
        // scratch containers. The scratch map starts empty, which keeps ParseLayoutList from
        // calling DeleteAllProjectors; that call would take this mutex a second time and lead to
        // changes in m_FreedSettingNumbers, which is not exchanged.
        QMutexLocker lock(&m_DataMutex);
        swap.Exchange();
        // An exception that arrives here is logged inside the block, so the second exchange still
        // runs and consistent stays false.
        try {
            ResetGroupSlots();
            ParseLayoutList();
            consistent = !f_HasUnplacedMembership();
        } LUMORA_CATCH_AND_LOG
        swap.Exchange();
    }
    qDeleteAll(map);
    qDeleteAll(groups);
    return consistent;
}

// An empty path selects the store's own list. A nonzero header code is passed on as it is, and
// nothing is parsed then.
int CLumoraData::ReadLayoutList(const QString& path)
{
    try {
        const QString source = path.isEmpty() ? GetLayoutListPath() : path;
        const int header = CheckLayoutListHeader(source);
        if (header != 0)
            return header;
        ParseLayoutList();
        // A true result means the list was bad and ClearAll has already run, so m_LayoutIni is a
        // new, empty model inside this branch.
        if (ValidateLayoutList()) {
            // The cleared model starts again as a list of this family.
            WriteLayoutListHeader(m_LayoutIni);
            return -3;
        }
        return 0;
    } LUMORA_CATCH_AND_LOG
    return -2;
}

void CLumoraData::f_RebuildUsedSettingNumbers()
{
    try {
        if (!m_UsedSettingNumbers)
            return;
        QList<bool> sections;
        MarkSettingSections(QString::fromLatin1(SettingSectionPrefix), &sections, MaxProjectorId);
        // A number counts as held if a record uses it or a section still carries it. A SERIAL
        // section, for instance, yields no record in ParseLayoutList, yet its number must stay
        // taken, or AddProjector could give the same number to a new projector.
        for (int n = 0; n < m_UsedSettingNumbers->size(); ++n) {
            const bool held = (m_ProjectorMap && m_ProjectorMap->contains(n)) ||
                              (n < sections.size() && sections.at(n));
            (*m_UsedSettingNumbers)[n] = held;
        }
    } LUMORA_CATCH_AND_LOG
}

// Builds the groups, then their layouts, then the projectors from m_LayoutIni. The groups must
// come before the projectors because memberships are resolved through groupsById. A projector
// section that fails a check is skipped but stays in the model. Nothing here compares memberships
// with layout slots; that is left to f_HasUnplacedMembership, which the callers run afterwards.
void CLumoraData::ParseLayoutList()
{
    try {
        if (!m_LayoutIni || !m_ProjectorMap || !m_Groups)
            return;
        if (!m_ProjectorMap->isEmpty()) {
            DeleteAllProjectors();
            // The model is the file read anew: the numbers of the records
            // just deleted name nothing to drop from it.
            if (m_FreedSettingNumbers) {
                for (bool& freed : *m_FreedSettingNumbers)
                    freed = false;
            }
        }
        qDeleteAll(*m_Groups);
        m_Groups->clear();

        const CIniFile& ini = *m_LayoutIni;
        const QString empty = QString::fromLatin1("");

        // Groups in ascending id order; a deleted group was written with an
        // empty path and creates nothing.
        QHash<int, CProjectorGroup*> groupsById;
        const QString groupSection = QStringLiteral("Group");
        for (int id = 1; id <= GroupSlotCount; ++id) {
            const QString path = ini.GetValue(groupSection, Number3(id), empty);
            if (path.isEmpty())
                continue;
            if (CProjectorGroup* group = CreateLoadedGroup(path, id))
                groupsById.insert(id, group);
        }

        const QString layoutSection = QStringLiteral("Group Layout");
        const QChar comma = QLatin1Char(',');
        for (CProjectorGroup* group : qAsConst(*m_Groups)) {
            if (!group || !group->m_Layout)
                continue;
            CGroupLayout& layout = *group->m_Layout;
            const QString id = Number3(group->m_Id);
            const QString orientation =
                ini.GetValue(layoutSection, QString::fromLatin1(KeyOrientationPrefix) + id, empty);
            // Without an orientation the slots and cells of this group are not read either.
            if (orientation.isEmpty())
                continue;
            layout.m_Orientation = DecimalOrZero(orientation);

            const QString slotText =
                ini.GetValue(layoutSection, QString::fromLatin1(KeyProjPrefix) + id, empty);
            if (!slotText.isEmpty()) {
                // Empty parts are kept so that each value stays at its position: "5,,7" fills the
                // first three slots with 5, 0 and 7. Surplus parts are ignored, and slots beyond
                // the last part keep their value.
                const QStringList parts = slotText.split(comma, Qt::KeepEmptyParts);
                for (int i = 0; i < layout.m_ProjectorIds.size() && i < parts.size(); ++i)
                    layout.m_ProjectorIds[i] = DecimalOrZero(parts.at(i));
            }
            const QString cells =
                ini.GetValue(layoutSection, QString::fromLatin1(KeyPosiPrefix) + id, empty);
            if (!cells.isEmpty()) {
                const QStringList parts = cells.split(comma, Qt::KeepEmptyParts);
                for (int i = 0; i < layout.m_Cells.size() && i < parts.size(); ++i) {
                    // One number codes a cell in rows of eleven: 25 becomes x 3 and y 2, since 25
                    // = 2 * 11 + 3.
                    const int code = DecimalOrZero(parts.at(i));
                    layout.m_Cells[i] = QPoint(code % 11, code / 11);
                }
            }
        }

        const QString keySettingName = QStringLiteral("SettingName");
        const QString keyDeviceType = QStringLiteral("DeviceType");
        const QString keyLanType = QStringLiteral("LanType");
        const QString keyLanPort = QStringLiteral("LanPort");
        const QString keyLastPjName = QStringLiteral("LastPjName");
        const QString keyEnabled = QStringLiteral("Enabled");
        const QString keyComment = QStringLiteral("Comment");
        const QString keyGroupList = QStringLiteral("GroupList");
        const QString keyNetwork = QStringLiteral("Network");
        int accepted = 0;
        for (int n = 1; n <= MaxProjectorId; ++n) {
            const QString section = f_SettingSectionName(n);
            if (!ini.HasSection(section))
                continue;
            const QString deviceType = ini.GetValue(section, keyDeviceType, empty);
            if (deviceType.compare(QLatin1String("SERIAL"), Qt::CaseInsensitive) == 0) {
                qDebug("//////////Not reading usr.lst of Serial Setting//////////");
                continue;
            }
            const QString settingName = ini.GetValue(section, keySettingName, empty).left(32);
            if (!deviceType.isEmpty() &&
                deviceType.compare(QLatin1String("LAN"), Qt::CaseInsensitive) != 0)
                continue;

            const QString lanType = ini.GetValue(section, keyLanType, QStringLiteral("IP"));
            int addressType = -1;
            QString address;
            if (lanType.compare(QLatin1String("HOST"), Qt::CaseInsensitive) == 0) {
                // The null default is how a missing host name is recognised; a record without one
                // is skipped.
                const QString host = ini.GetValue(section, QStringLiteral("HostName"), QString());
                if (host.isNull())
                    continue;
                address = host.left(32);
                addressType = 0;
            } else if (lanType.compare(QLatin1String("IP"), Qt::CaseInsensitive) == 0) {
                address = ini.GetValue(section, QStringLiteral("IPAddress"), empty);
                addressType = CProjectorData::LanTypeAddress;
            } else if (lanType.compare(QLatin1String("NETWORK"), Qt::CaseInsensitive) == 0) {
                address = ini.GetValue(section, keyNetwork, empty);
                addressType = CProjectorData::LanTypeNetwork;
            } else if (lanType.compare(QLatin1String("RANGE"), Qt::CaseInsensitive) == 0) {
                address = ini.GetValue(section, keyNetwork, empty);
                addressType = CProjectorData::LanTypeRange;
            } else {
                continue;
            }
            if (addressType != 0 && !CProjectorData::IsValidIPv4Address(address, addressType))
                continue;

            // A port outside 0 to 65535 drops the whole record; the default port is used only as
            // the fallback of the lookup.
            const int port = ini.GetIntValue(section, keyLanPort, kDefaultProjectorPort);
            if (port < 0 || port > 65535)
                continue;
            const QString lastName = ini.GetValue(section, keyLastPjName, empty).left(48);
            const bool enabled =
                ini.GetValue(section, keyEnabled, QStringLiteral("False")) == QLatin1String("True");
            const QString comment = ini.GetValue(section, keyComment, empty).left(32);
            QList<int> groupIds;
            ParseGroupList(ini.GetValue(section, keyGroupList, empty), &groupIds);

            // Counts only sections that passed the checks above, so skipped ones do not use up the
            // limit. The 2001st ends the loop before a record is created for it.
            if (++accepted > kMaxReadProjectors)
                break;
            CProjectorData* record = CreateProjector(n);
            if (!record)
                break;
            record->m_SettingName = settingName;
            record->m_KeyName = section;
            record->m_DeviceType = 0;
            record->m_LanType = addressType;
            record->m_Address = address;
            record->m_PortText = QString::number(port);
            record->m_LastProjectorName = lastName;
            record->m_Enabled = enabled;
            record->m_Comment.SetString(comment);
            record->m_NeedsKeyName = false;

            // Memberships up to the first 0: an empty part (a trailing
            // comma) or a 0 ends the list.
            for (const int groupId : qAsConst(groupIds)) {
                if (groupId == 0)
                    break;
                CProjectorGroup* group = groupsById.value(groupId, nullptr);
                // A group that was not loaded leaves no trace in the record, so a membership in it
                // cannot make the list inconsistent later.
                if (!group)
                    continue;
                // The membership is written on both sides, in the group's members and in the
                // record's group list, and the two must agree. An id listed twice overwrites the
                // same entries.
                group->m_Members->insert(n, n);
                record->m_GroupList.insert(groupId, group->m_Path);
            }
        }
    } LUMORA_CATCH_AND_LOG
}

void CLumoraData::ParseGroupList(const QString& text, QList<int>* ids)
{
    try {
        if (!ids)
            return;
        ids->clear();
        if (text.isEmpty())
            return;
        const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
        // The cap counts parts in file order, before the sort, and a part that is not a number
        // takes up a place as 0.
        for (int i = 0; i < parts.size() && i < kMaxGroupListEntries; ++i)
            ids->append(DecimalOrZero(parts.at(i)));
        std::sort(ids->begin(), ids->end());
    } LUMORA_CATCH_AND_LOG
}

// True means the list was invalid and has been emptied, false that it was kept.
bool CLumoraData::ValidateLayoutList()
{
    try {
        if (!f_HasUnplacedMembership())
            return false;
        ClearAll();
        return true;
    } LUMORA_CATCH_AND_LOG
    return false;
}

// A membership is placed if its group exists, has a layout and holds the projector's number in a
// slot. If projector 12 lists group 3 but no slot of group 3 holds 12, the result is true. Records
// without groups pass, and a slot that names an unknown projector is not looked at.
bool CLumoraData::f_HasUnplacedMembership() const
{
    try {
        if (!m_ProjectorMap)
            return false;
        bool invalid = false;
        for (auto it = m_ProjectorMap->cbegin(); it != m_ProjectorMap->cend() && !invalid; ++it) {
            const CProjectorData* record = it.value();
            if (!record)
                continue;
            for (auto group = record->m_GroupList.cbegin(); group != record->m_GroupList.cend();
                 ++group) {
                const CProjectorGroup* found = GetGroup(group.key());
                if (!found || !found->m_Layout ||
                    found->m_Layout->IndexOfProjector(record->m_SettingNumber) < 0) {
                    qDebug("CLumoraData::ValidateLayoutList projector [%d] is not in the layout of "
                           "group [%d]",
                           record->m_SettingNumber, group.key());
                    invalid = true;
                    break;
                }
            }
        }
        return invalid;
    } LUMORA_CATCH_AND_LOG
    return false;
}
