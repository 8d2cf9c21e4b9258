/*
 * Builds the shared store and provides its lookups, its settings exchange and the lowest layer of
 * layout-list reading and writing. Both constructors end in f_Construct, which parses the command
 * line, picks the language from it and then has Init allocate the owned objects, load the settings
 * and build a first profile set. LoadProfile later swaps that set for one in the UI language. The
 * header checks work either on the shared m_LayoutIni model or on a temporary one, and report
 * through small result codes. An exception inside a try block is logged, and control falls through
 * to the return behind it.
 */
#include "store/LumoraData.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutexLocker>

#include <memory>

#include "base/ExceptionLog.h"
#include "base/MsecTick.h"
#include "core/CommandFunctions.h"
#include "core/DeviceAccess.h"
#include "model/IniFile.h"
#include "model/ProfileKeys.h"
#include "model/ProfileList.h"
#include "model/ProjectorData.h"
#include "platform/UserFolders.h"
#include "store/CommandLine.h"
#include "store/OptionSettings.h"
#include "store/RegistrySettings.h"

namespace {

QString Text(const char* text)
{
    return QString::fromLatin1(text);
}

// The family identifier, the same text that marks Profile.ini.
QString FamilyIdentifier()
{
    return QString::fromLatin1(ProfileKeys::MagicCodeValue);
}

QString ReadMagicCode(const CIniFile& ini)
{
    return ini.GetValue(Text(CLumoraData::SectionHeaderInfo), Text(CLumoraData::KeyMagicCode),
                        QString::fromLatin1(""));
}

// A directory at the path counts as no file, and so does a link whose target is gone.
bool IsFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

// m_ProfilePath has to be set before f_Construct runs, because Init already builds a profile set
// from it.
CLumoraData::CLumoraData(const QStringList& arguments, QObject* parent)
    : m_ProfilePath(Text(DefaultProfileFile))
{
    f_Construct(arguments, parent);
}

CLumoraData::CLumoraData(const QStringList& arguments, QObject* parent, const QString& profilePath)
    : m_ProfilePath(profilePath)
{
    f_Construct(arguments, parent);
}

void CLumoraData::f_Construct(const QStringList& arguments, QObject* parent)
{
    // The order matters: ChooseLanguage reads m_CommandLine, the translator depends on the chosen
    // language, and LoadSettings inside Init reads the demo switch. An exception skips the
    // remaining steps and leaves the later pointers null, which is why the lookups test
    // m_ProjectorMap first.
    try {
        m_CommandLine = new CCommandLine(arguments);
        ChooseLanguage();
        m_LanguageInfo.LoadTranslator(parent);
        Init();
    } LUMORA_CATCH_AND_LOG
}

void CLumoraData::Init()
{
    try {
        m_LayoutIni = new CIniFile;
        m_OptionSettings = new COptionSettings;
        m_ProjectorMap = new QMap<int, CProjectorData*>;

        m_DeviceAccess = new CDeviceAccess(nullptr);
        m_CommandFunctions = new CCommandFunctions;
        // The engine receives the map object itself, not a copy, so records entered later are
        // visible to it. Putting another map object into m_ProjectorMap would leave the engine on
        // the old one.
        m_CommandFunctions->SetProjectorMap(m_ProjectorMap);
        m_CommandFunctions->SetDeviceAccess(m_DeviceAccess);

        // The slot table starts empty; LoadProfile fills it through ResetGroupSlots.
        m_GroupSlots = new QList<int>;
        m_Groups = new QList<CProjectorGroup*>;

        m_UsedSettingNumbers = new QList<bool>;
        m_UsedSettingNumbers->reserve(SettingNumberCount);
        for (int i = 0; i < SettingNumberCount; ++i)
            m_UsedSettingNumbers->append(false);
        // Starts as a copy of the all-false table, so both have 2257 entries and a number from 1
        // to 2256 indexes either one directly.
        m_FreedSettingNumbers = new QList<bool>(*m_UsedSettingNumbers);
        m_PlacementIds.clear();

        m_LayoutChangeTime = f_GetMsecTick();
        m_ExportProjectorMap = nullptr;
        m_ExportGroups = nullptr;

        m_RegistrySettings = new CRegistrySettings;
        // Must be null before CreateProfileList runs, since that is how it recognises the first
        // set.
        m_ProfileList = nullptr;
        m_AckKey = 0;
        m_CurrentMainTab = 0;
        m_CorrectionToolWindow = 0;
        m_CorrectionToolSecret = 0;

        // Needs m_OptionSettings and m_RegistrySettings; without either one it returns silently
        // and leaves the offline and demo flags alone.
        LoadSettings();
        CreateProfileList(false);
    } LUMORA_CATCH_AND_LOG
}

void CLumoraData::ChooseLanguage()
{
    try {
        const QString code = m_CommandLine ? m_CommandLine->m_strLanguage : QString();
        m_LanguageInfo.ChooseLanguage(code, QLocale::system());
    } LUMORA_CATCH_AND_LOG
}

QString CLumoraData::GetProfilePath() const
{
    try {
        return CProfileList::MakePath(m_ProfilePath);
    } LUMORA_CATCH_AND_LOG
    return QString();
}

bool CLumoraData::LoadProfile()
{
    try {
        if (!IsFile(GetProfilePath())) {
            qDebug("!!! [Profile.ini] didn't exist !!!");
            return false;
        }
        if (!CreateProfileList(true))
            return false;
        // Done only after the new set is in place, so a failed load leaves the slots as they were.
        // Because it frees the ids of existing groups too, it belongs before any group is created.
        ResetGroupSlots();
        return true;
    } LUMORA_CATCH_AND_LOG
    return false;
}

bool CLumoraData::CreateProfileList(bool withLanguage)
{
    try {
        const int language = withLanguage ? m_LanguageInfo.m_nLanguage : 0;
        // Held by a unique_ptr so that a rejected set, or one caught by an exception, is freed on
        // the way out.
        auto profiles = std::make_unique<CProfileList>(m_ProfilePath, language);
        // The first set is kept without looking at m_LoadFailed, so later code has a set object
        // even when its file did not load.
        if (!m_ProfileList) {
            m_ProfileList = profiles.release();
            return true;
        }
        if (profiles->m_LoadFailed)
            return false;
        // Records point into the held set: the main window loads the
        // profile before any record exists.
        delete m_ProfileList;
        m_ProfileList = profiles.release();
        return true;
    } LUMORA_CATCH_AND_LOG
    return false;
}

void CLumoraData::LoadSettings()
{
    try {
        if (!m_RegistrySettings || !m_OptionSettings)
            return;
        m_RegistrySettings->Load();
        // Copies the values rather than sharing the object: changes to m_OptionSettings reach the
        // registry record only through StoreSettings.
        if (m_RegistrySettings->m_pOptionSettings)
            *m_OptionSettings = *m_RegistrySettings->m_pOptionSettings;
        // Both flags are derived anew from the command line, so another call discards an earlier
        // SetOfflineMode.
        const bool demo = m_CommandLine && m_CommandLine->m_bDemo;
        m_OfflineMode = demo;
        m_DemoMode = demo;
    } LUMORA_CATCH_AND_LOG
}

void CLumoraData::StoreSettings()
{
    try {
        if (!m_RegistrySettings || !m_OptionSettings)
            return;
        // The copy has to come before Save, which would otherwise write the option values from the
        // last load.
        if (m_RegistrySettings->m_pOptionSettings)
            *m_RegistrySettings->m_pOptionSettings = *m_OptionSettings;
        m_RegistrySettings->Save(-1);
    } LUMORA_CATCH_AND_LOG
}

void CLumoraData::SetOfflineMode(bool offline)
{
    m_OfflineMode = offline;
}

int CLumoraData::NewAckKey()
{
    // Tested before the increment because 2147483647 is the largest int and adding one would
    // overflow. The keys run 2147483646, 2147483647, 1; the initial 0 is never handed out.
    if (m_AckKey == 2147483647)
        m_AckKey = 1;
    else
        ++m_AckKey;
    return m_AckKey;
}

int CLumoraData::GetProjectorCount() const
{
    try {
        return m_ProjectorMap ? m_ProjectorMap->size() : 0;
    } LUMORA_CATCH_AND_LOG
    return 0;
}

CProjectorData* CLumoraData::GetProjector(int projectorId) const
{
    try {
        return m_ProjectorMap ? m_ProjectorMap->value(projectorId, nullptr) : nullptr;
    } LUMORA_CATCH_AND_LOG
    return nullptr;
}

CProjectorData* CLumoraData::GetProjectorLocked(int projectorId)
{
    try {
        // The lock covers the lookup only, not the caller's later use of the record. The mutex is
        // not recursive, so code already holding it must call GetProjector instead.
        QMutexLocker locker(&m_DataMutex);
        return m_ProjectorMap ? m_ProjectorMap->value(projectorId, nullptr) : nullptr;
    } LUMORA_CATCH_AND_LOG
    return nullptr;
}

QList<int> CLumoraData::GetProjectorIds(bool enabledOnly)
{
    QList<int> ids;
    try {
        QMutexLocker locker(&m_DataMutex);
        if (!m_ProjectorMap)
            return ids;
        // The map is walked in key order, but the value returned is m_SettingNumber; the result is
        // ascending only while that field equals the record's key.
        for (const CProjectorData* record : qAsConst(*m_ProjectorMap)) {
            if (record && (!enabledOnly || record->m_Enabled))
                ids.append(record->m_SettingNumber);
        }
    } LUMORA_CATCH_AND_LOG
    return ids;
}

int CLumoraData::SettingNumberOf(const CProjectorData* record)
{
    try {
        if (!record || record->m_NeedsKeyName)
            return 0;
        // The prefix loses its trailing blank here, and the rest is trimmed after the cut.
        // "Setting 012" leaves " 012", then "012", and base 10 gives 12 despite the leading zero.
        // "Setting 2257" is out of range and gives 0, as does "Setting" with nothing behind it.
        const QString prefix = Text(SettingSectionPrefix).trimmed();
        if (!record->m_KeyName.startsWith(prefix))
            return 0;
        bool ok = false;
        const int number = record->m_KeyName.mid(prefix.size()).trimmed().toInt(&ok, 10);
        return ok && number >= 1 && number <= MaxProjectorId ? number : 0;
    } LUMORA_CATCH_AND_LOG
    return 0;
}

QString CLumoraData::f_SettingSectionName(int number)
{
    // Three digits is a minimum width, not a limit: 12 gives "Setting 012" and 2256 gives "Setting
    // 2256".
    return Text(SettingSectionPrefix) + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

// The per-user folder is named by the platform helper as a whole, so no
// part of the user's own path is rewritten on the way.
QString CLumoraData::GetLayoutListPath()
{
    try {
        const QString folder = platform::LumoraUserFolder();
        // Without this test an empty folder would yield "/layout.lst", a path in the root
        // directory.
        if (folder.isEmpty())
            return QString();
        return folder + Text(ListFileName);
    } LUMORA_CATCH_AND_LOG
    return QString();
}

void CLumoraData::WriteLayoutListHeader(CIniFile* ini)
{
    try {
        if (!ini)
            return;
        ini->SetValue(Text(SectionHeaderInfo), Text(KeyMagicCode), FamilyIdentifier());
        ini->SetValue(Text(SectionHeaderInfo), Text(KeyRevCode), Text(RevisionText));
    } LUMORA_CATCH_AND_LOG
}

int CLumoraData::CheckLayoutListHeader(const QString& path)
{
    try {
        if (!IsFile(path)) {
            // Only the header entries are set in this case; anything else the model holds stays.
            WriteLayoutListHeader(m_LayoutIni);
            return -1;
        }
        m_LayoutIni->Read(path);
        if (ReadMagicCode(*m_LayoutIni) == FamilyIdentifier()) {
            WriteLayoutListHeader(m_LayoutIni);
            return 0;
        }
        // Three empty arguments empty the whole model, so the header must be written again
        // afterwards. This keeps foreign entries out of the next save.
        m_LayoutIni->SetValue(QString(), QString(), QString());
        WriteLayoutListHeader(m_LayoutIni);
        // The store goes on without the file, but what the user had is kept
        // beside it rather than deleted. A file that cannot be moved aside
        // stays where it is; saves then refuse to write over it.
        if (!f_KeepBackup(path, true))
            qDebug("CLumoraData::CheckLayoutListHeader could not put [%s] aside",
                   qUtf8Printable(path));
        // Returned whether or not the file could be moved aside; the caller cannot tell the two
        // apart from the result.
        return -2;
    } LUMORA_CATCH_AND_LOG
    WriteLayoutListHeader(m_LayoutIni);
    return -1;
}

bool CLumoraData::f_KeepBackup(const QString& path, bool move)
{
    try {
        if (!IsFile(path))
            return false;
        const QString backup = path + QStringLiteral(".bak");
        // QFile::rename and QFile::copy both refuse an existing target, so the older backup has to
        // go first. If it cannot be removed, the file at path is left untouched.
        if (QFileInfo::exists(backup) && !QFile::remove(backup))
            return false;
        return move ? QFile::rename(path, backup) : QFile::copy(path, backup);
    } LUMORA_CATCH_AND_LOG
    return false;
}

int CLumoraData::CheckLayoutListFile(const QString& path)
{
    try {
        if (!IsFile(path))
            return -1;
        // A local model keeps m_LayoutIni out of the check, so the running list is unaffected by
        // the result.
        const CIniFile ini(path);
        return ReadMagicCode(ini) == FamilyIdentifier() ? 0 : -2;
    } LUMORA_CATCH_AND_LOG
    return -1;
}

int CLumoraData::CheckImportFile(const QString& path)
{
    try {
        if (!IsFile(path)) {
            WriteLayoutListHeader(m_LayoutIni);
            return -1;
        }
        const CIniFile ini(path);
        if (ReadMagicCode(ini) == FamilyIdentifier())
            return 0;
        WriteLayoutListHeader(m_LayoutIni);
        return -2;
    } LUMORA_CATCH_AND_LOG
    WriteLayoutListHeader(m_LayoutIni);
    return -1;
}

// The table passed in decides, so that an export drops the sections of its
// own freed numbers from its target and not those of the running list.
void CLumoraData::DropFreedSettingSections(const QList<bool>& freed, CIniFile* ini)
{
    try {
        if (!ini)
            return;
        for (int number = 0; number < freed.size(); ++number) {
            // An empty key with a named section removes that section: a flag at index 12 drops
            // "Setting 012". Numbers beyond the end of a shorter table are left alone.
            if (freed.at(number))
                ini->SetValue(f_SettingSectionName(number), QString(), QString());
        }
    } LUMORA_CATCH_AND_LOG
}

// A file that could not be written is reported like an exception: the
// callers tell the user only about -3, and a lost save must not pass for a
// successful one.
int CLumoraData::WriteIni(const QString& path, CIniFile* ini)
{
    try {
        if (!ini)
            return -3;
        const int result = ini->Write(path);
        // Just these two codes become -3; whatever else Write returns is reported as 0.
        return result == CIniFile::WriteException || result == CIniFile::WriteFailed ? -3 : 0;
    } LUMORA_CATCH_AND_LOG
    return -3;
}

int CLumoraData::WriteIniReplace(const QString& path, CIniFile* ini)
{
    try {
        if (!ini)
            return -3;
        const int result = ini->WriteReplace(path);
        return result == CIniFile::WriteException || result == CIniFile::WriteFailed ? -3 : 0;
    } LUMORA_CATCH_AND_LOG
    return -3;
}
