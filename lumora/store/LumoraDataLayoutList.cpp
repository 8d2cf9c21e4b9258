// Writing the layout list: the live list to layout.lst and one branch of
// groups to an exported list. The store keeps one model of layout.lst for
// the whole run (m_LayoutIni); a save first changes that model and then
// merges it into the file, so that what the program does not know survives.
#include "store/LumoraData.h"

#include <QDebug>

#include <memory>

#include "base/ConnectionState.h"
#include "base/ExceptionLog.h"
#include "model/IniFile.h"
#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/ProjectorGroup.h"

namespace {

const QString kSectionGroupLayout = QStringLiteral("Group Layout");
const QString kSectionGroup = QStringLiteral("Group");

const QString kKeySettingName = QStringLiteral("SettingName");
const QString kKeyComment = QStringLiteral("Comment");
const QString kKeyDeviceType = QStringLiteral("DeviceType");
const QString kKeyCommPort = QStringLiteral("CommPort");
const QString kKeyLanType = QStringLiteral("LanType");
const QString kKeyHostName = QStringLiteral("HostName");
const QString kKeyIPAddress = QStringLiteral("IPAddress");
const QString kKeyNetwork = QStringLiteral("Network");
const QString kKeyLanPort = QStringLiteral("LanPort");
const QString kKeyLastPjName = QStringLiteral("LastPjName");
const QString kKeyEnabled = QStringLiteral("Enabled");
const QString kKeyGroupList = QStringLiteral("GroupList");

// Every number in a section or key name has at least three digits.
QString Number3(int number)
{
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

// A value as one line of the file. Free texts (names, comments, the name a
// projector reports about itself) must not break the line: a line feed in
// a value would start a line of its own and could forge sections or keys.
// Never null, since a null value asks the INI model for a removal.
QString LineValue(const QString& text)
{
    QString value = text.isNull() ? QString::fromLatin1("") : text;
    for (QChar& c : value) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return value;
}

// Sets a free text as one line that reads back as it was: the reader trims
// a value and takes one pair of surrounding quotes off, so a text with
// blanks at either end or quotes around it is written between quotes.
void SetLineValue(CIniFile* ini, const QString& section, const QString& key, const QString& text)
{
    const QString value = LineValue(text);
    const bool quoted = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace() ||
                                             (value.size() >= 2 && value.front() == QLatin1Char('"') &&
                                              value.back() == QLatin1Char('"')));
    ini->SetValue(section, key, value, quoted);
}

} // namespace

int CLumoraData::SaveLayoutList()
{
    try {
        const int result = WriteLayoutList(QString(), m_ProjectorMap, m_Groups, m_FreedSettingNumbers,
                                           m_LayoutIni, nullptr,
                                           m_ReplaceLayoutListOnSave ? LayoutWriteReplace
                                                                     : LayoutWriteMerge);
        if (result == 0)
            m_ReplaceLayoutListOnSave = false;
        return result;
    } LUMORA_CATCH_AND_LOG
    return -3;
}

int CLumoraData::WriteLayoutList(const QString& path, QMap<int, CProjectorData*>* map,
                                 QList<CProjectorGroup*>* groups, QList<bool>* freed, CIniFile* ini,
                                 const MembershipView* memberships, LayoutWriteMode mode)
{
    try {
        if (!map || !groups || !ini)
            return -3;
        const QString target = path.isEmpty() ? GetLayoutListPath() : path;

        // Every list written is one of this family, also from a store that
        // never read one: without its header the file would be refused as
        // foreign by the next save and the next start.
        WriteLayoutListHeader(ini);
        if (freed && !freed->isEmpty())
            DropFreedSettingSections(*freed, ini);
        StoreSettingSections(map, ini);
        StoreGroupSections(map, groups, ini, memberships);

        if (mode == LayoutWriteExport) {
            // A section the export did not write belongs to a projector of
            // whatever the file held before; left in place, it would come
            // back on import with group ids that now name other groups.
            for (int n = 1; n <= MaxProjectorId; ++n) {
                const QString section = f_SettingSectionName(n);
                if (!ini->HasSection(section))
                    ini->SetValue(section, QString(), QString());
            }
        }

        if (target.isEmpty())
            return -3;
        if (CheckLayoutListFile(target) == -2) {
            qDebug("CLumoraData::WriteLayoutList [%s] belongs to another program; not written",
                   qUtf8Printable(target));
            return -2;
        }
        if (mode == LayoutWriteReplace) {
            // The model was made anew by the import or the clearing and has
            // not written since (replace saves write through a copy), so a
            // copy of it writes the model exactly as it stands, also when an
            // earlier attempt failed.
            CIniFile copy(*ini);
            return WriteIniReplace(target, &copy);
        }
        return WriteIni(target, ini);
    } LUMORA_CATCH_AND_LOG
    return -3;
}

void CLumoraData::MarkSettingSections(const QString& prefix, QList<bool>* table, int count) const
{
    try {
        if (!table)
            return;
        table->clear();
        table->reserve(count + 1);
        for (int i = 0; i <= count; ++i)
            table->append(false);
        if (!m_LayoutIni)
            return;
        // Section names match without regard to case, as the reader finds
        // them; the number must be in the three-digit form ("Setting 5" and
        // "Setting 0005" are not the section of number 5).
        const QStringList sections = m_LayoutIni->GetSectionNames();
        for (const QString& name : sections) {
            if (name.size() <= prefix.size() || !name.startsWith(prefix, Qt::CaseInsensitive))
                continue;
            const QString digits = name.mid(prefix.size());
            bool onlyDigits = true;
            for (const QChar c : digits) {
                if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                    onlyDigits = false;
                    break;
                }
            }
            if (!onlyDigits || digits.size() > 6)
                continue;
            const int n = digits.toInt();
            if (n >= 1 && n <= count && digits == Number3(n))
                (*table)[n] = true;
        }
    } LUMORA_CATCH_AND_LOG
}

void CLumoraData::StoreSettingSections(QMap<int, CProjectorData*>* map, CIniFile* ini)
{
    try {
        if (!map || !ini)
            return;
        QList<bool> reserved;
        bool reservedBuilt = false;

        for (CProjectorData* record : qAsConst(*map)) {
            if (!record)
                continue;
            if (record->m_NeedsKeyName) {
                if (!reservedBuilt) {
                    // Numbers held by a section of the list (also one that
                    // was not read) or by another record's key name. An
                    // export works on a part of the map; the records left
                    // out of it still hold their numbers.
                    MarkSettingSections(QString::fromLatin1(SettingSectionPrefix), &reserved,
                                        MaxProjectorId);
                    for (const QMap<int, CProjectorData*>* owner : {map, m_ProjectorMap}) {
                        if (!owner)
                            continue;
                        for (const CProjectorData* other : *owner) {
                            const int held = SettingNumberOf(other);
                            if (held > 0)
                                reserved[held] = true;
                        }
                    }
                    reservedBuilt = true;
                }
                int number = 0;
                for (int n = 1; n <= MaxProjectorId; ++n) {
                    if (!reserved.at(n)) {
                        number = n;
                        break;
                    }
                }
                if (number == 0) {
                    qDebug("CLumoraData::StoreSettingSections no free setting number for [%d]",
                           record->m_SettingNumber);
                    continue;
                }
                record->m_KeyName = f_SettingSectionName(number);
                record->m_NeedsKeyName = false;
                reserved[number] = true;
            }

            const QString& section = record->m_KeyName;
            SetLineValue(ini, section, kKeySettingName, record->m_SettingName);
            SetLineValue(ini, section, kKeyComment, record->m_Comment.GetString());
            const bool serial = record->m_DeviceType != 0;
            ini->SetValue(section, kKeyDeviceType,
                          serial ? QStringLiteral("Serial") : QStringLiteral("LAN"));
            const QString address = LineValue(record->m_Address);
            if (serial) {
                ini->SetValue(section, kKeyCommPort, address);
            } else {
                switch (record->m_LanType) {
                case 0:
                    ini->SetValue(section, kKeyLanType, QStringLiteral("HOST"));
                    SetLineValue(ini, section, kKeyHostName, address);
                    break;
                case 1:
                case 2:
                    ini->SetValue(section, kKeyLanType, QStringLiteral("IP"));
                    ini->SetValue(section, kKeyIPAddress, address);
                    break;
                case 3:
                    ini->SetValue(section, kKeyLanType, QStringLiteral("Network"));
                    ini->SetValue(section, kKeyNetwork, address);
                    break;
                case 4:
                    ini->SetValue(section, kKeyLanType, QStringLiteral("RANGE"));
                    ini->SetValue(section, kKeyNetwork, address);
                    break;
                default:
                    break;
                }
                ini->SetValue(section, kKeyLanPort, LineValue(record->m_PortText));
            }

            // The name the projector reports while it is connected becomes
            // the stored one, so that it is still written once the
            // projector is gone.
            const QString reported = record->m_ProjectorName.GetString();
            if (record->m_ConnectionState == ConnectionConnected && !reported.isEmpty())
                record->m_LastProjectorName = reported;
            SetLineValue(ini, section, kKeyLastPjName, record->m_LastProjectorName);
            ini->SetValue(section, kKeyEnabled,
                          record->m_Enabled ? QStringLiteral("True") : QStringLiteral("False"));
        }
    } LUMORA_CATCH_AND_LOG
}

void CLumoraData::StoreGroupSections(QMap<int, CProjectorData*>* map, QList<CProjectorGroup*>* groups,
                                     CIniFile* ini, const MembershipView* memberships)
{
    try {
        if (!map || !groups || !ini)
            return;
        const QChar comma = QLatin1Char(',');

        ini->SetValue(kSectionGroupLayout, QString(), QString());
        for (const CProjectorGroup* group : qAsConst(*groups)) {
            if (!group || !group->m_Layout)
                continue;
            const QString id = Number3(group->m_Id);
            const CGroupLayout& layout = *group->m_Layout;
            ini->SetIntValue(kSectionGroupLayout, QString::fromLatin1(KeyOrientationPrefix) + id,
                             layout.m_Orientation);
            QString slotText;
            for (const int projectorId : layout.m_ProjectorIds) {
                // The slot names the projector by the number of its
                // section, which the reader turns back into its id.
                const int number = SettingNumberOf(GetProjector(projectorId));
                slotText += QString::number(number > 0 ? number : projectorId);
                slotText += comma;
            }
            ini->SetValue(kSectionGroupLayout, QString::fromLatin1(KeyProjPrefix) + id, slotText);
            QString cells;
            for (const QPoint& cell : layout.m_Cells) {
                cells += QString::number(cell.y() * 11 + cell.x());
                cells += comma;
            }
            ini->SetValue(kSectionGroupLayout, QString::fromLatin1(KeyPosiPrefix) + id, cells);
        }

        ini->SetValue(kSectionGroup, QString(), QString());
        for (const CProjectorGroup* group : qAsConst(*groups)) {
            if (group)
                ini->SetValue(kSectionGroup, Number3(group->m_Id), LineValue(group->m_Path), true);
        }
        MarkGroupsSaved(*groups);

        for (auto it = map->cbegin(); it != map->cend(); ++it) {
            CProjectorData* record = it.value();
            if (!record || record->m_NeedsKeyName)
                continue;
            QString text;
            if (memberships)
                FormatGroupList(memberships->value(it.key()), &text);
            else
                FormatGroupList(record->m_GroupList, &text);
            ini->SetValue(record->m_KeyName, kKeyGroupList, LineValue(text));
            record->m_GroupListChanged = false;
        }
    } LUMORA_CATCH_AND_LOG
}

int CLumoraData::ExportLayoutList(const QString& path, const QString& groupPath)
{
    // The working copies live only while the export runs.
    struct ExportCopies {
        CLumoraData& store;
        ~ExportCopies()
        {
            delete store.m_ExportProjectorMap;
            store.m_ExportProjectorMap = nullptr;
            delete store.m_ExportGroups;
            store.m_ExportGroups = nullptr;
        }
    };
    try {
        // An empty path would mean layout.lst itself.
        if (path.isEmpty() || !m_ProjectorMap || !m_Groups || !m_FreedSettingNumbers)
            return 2;
        CIniFile ini;
        WriteLayoutListHeader(&ini);

        const ExportCopies copies{*this};
        m_ExportProjectorMap = new QMap<int, CProjectorData*>(*m_ProjectorMap);
        m_ExportGroups = new QList<CProjectorGroup*>(*m_Groups);
        QList<bool> freed = *m_FreedSettingNumbers;
        MembershipView view;
        for (auto it = m_ProjectorMap->cbegin(); it != m_ProjectorMap->cend(); ++it) {
            if (it.value())
                view.insert(it.key(), it.value()->m_GroupList);
        }
        if (!groupPath.isEmpty()) {
            PruneToBranch(groupPath, &view, m_ExportGroups);
            RemoveUngroupedProjectors(m_ExportProjectorMap, &freed, &view);
        }
        const int result = WriteLayoutList(path, m_ExportProjectorMap, m_ExportGroups, &freed, &ini,
                                           &view, LayoutWriteExport);
        return result < 0 ? 2 : 0;
    } LUMORA_CATCH_AND_LOG
    return 2;
}

int CLumoraData::RemoveUngroupedProjectors(QMap<int, CProjectorData*>* map, QList<bool>* freed,
                                           const MembershipView* memberships)
{
    try {
        if (!map)
            return -1;
        QList<int> ids;
        for (auto it = map->cbegin(); it != map->cend(); ++it) {
            const CProjectorData* record = it.value();
            if (!record)
                continue;
            const bool ungrouped = memberships ? memberships->value(it.key()).isEmpty()
                                               : record->m_GroupList.isEmpty();
            if (ungrouped)
                ids.append(it.key());
        }
        for (const int id : qAsConst(ids)) {
            const CProjectorData* record = map->take(id);
            // The section to drop is the one the record was saved under.
            const int number = SettingNumberOf(record);
            if (freed && number > 0 && number < freed->size())
                (*freed)[number] = true;
        }
        return ids.isEmpty() ? -1 : 0;
    } LUMORA_CATCH_AND_LOG
    return -1;
}
