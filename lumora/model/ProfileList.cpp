/*
 * Builds the set of model profiles from the INI file and finds the profile that belongs to four
 * model code bytes. The constructors store the file name and language choice, then run Construct,
 * which creates the two containers and calls Load. Load puts in the built-in profile, checks the
 * file's identifier and adds one profile per model key. FindModel and GetProfileList read that map
 * and hand out borrowed pointers, which a later Load or the destructor makes invalid.
 */
#include "model/ProfileList.h"

#include <QDebug>
#include <QDir>

#include <memory>

#include "base/ExceptionLog.h"
#include "model/CodeNameMap.h"
#include "model/IniFile.h"
#include "model/ModelProfile.h"
#include "model/ProfileKeys.h"
#include "platform/ShippedFiles.h"

using namespace ProfileKeys;

CProfileList::CProfileList() : m_FileName(QLatin1String(FileName))
{
    Construct();
}

CProfileList::CProfileList(const QString& fileName) : m_FileName(fileName), m_FileNameGiven(true)
{
    Construct();
}

CProfileList::CProfileList(int languageIndex)
    : m_FileName(QLatin1String(FileName)), m_LanguageGiven(true), m_LanguageIndex(languageIndex)
{
    Construct();
}

CProfileList::CProfileList(const QString& fileName, int languageIndex)
    : m_FileName(fileName), m_FileNameGiven(true), m_LanguageGiven(true), m_LanguageIndex(languageIndex)
{
    Construct();
}

// Catches everything, because an exception that leaves a constructor skips the destructor and
// would leak the containers made so far. A failure shows in m_LoadFailed, and the lookups test
// m_Profiles for null.
void CProfileList::Construct()
{
    try {
        m_Profiles = new QMap<int, CModelProfile*>;
        m_MultiInputTerminals = new CCodeNameMap;
        m_LoadFailed = !Load();
    } catch (const std::exception& e) {
        f_LogException(e);
        m_LoadFailed = true;
    } catch (...) {
        f_LogUnknownException();
        m_LoadFailed = true;
    }
}

CProfileList::~CProfileList()
{
    DeleteProfiles();
    delete m_Profiles;
    delete m_MultiInputTerminals;
}

void CProfileList::DeleteProfiles()
{
    if (!m_Profiles)
        return;
    qDeleteAll(*m_Profiles);
    m_Profiles->clear();
}

QString CProfileList::MakePath(const QString& name)
{
    if (QDir::isAbsolutePath(name))
        return name;
    return platform::ShippedFilePath(name);
}

QString CProfileList::DefaultPath()
{
    return MakePath(QLatin1String(FileName));
}

bool CProfileList::Load()
{
    try {
        if (!m_Profiles || !m_MultiInputTerminals)
            return false;
        const QString path = m_FileNameGiven ? MakePath(m_FileName) : DefaultPath();
        DeleteProfiles();
        // Goes in before the file is opened, so that an early return still leaves FindModel a
        // profile to answer with. Without a given language the index is 0.
        m_Profiles->insert(BuiltInKey, new CModelProfile(m_LanguageIndex));

        const CIniFile ini(path);
        const QString magicCode = ini.GetValue(QLatin1String(SectionHeaderInfo), QLatin1String(KeyMagicCode),
                                               QString::fromLatin1(""));
        if (magicCode != QLatin1String(MagicCodeValue)) {
            qDebug("Profile.ini: not a model profile of this family [%s]", qUtf8Printable(path));
            return false;
        }
        const QString header = QLatin1String(SectionHeaderInfo);
        const QString empty = QString::fromLatin1("");
        m_MagicCode = magicCode;
        m_RevCode = ini.GetValue(header, QLatin1String(KeyRevCode), empty);
        m_SetupVersion = ini.GetValue(header, QLatin1String(KeySetupVersion), empty);
        m_ProfileVersion = ini.GetValue(header, QLatin1String(KeyProfileVersion),
                                        QLatin1String(DefaultProfileVersion));
        m_ExtraVersion = ini.GetValue(header, QLatin1String(KeyExtraVersion), empty);
        m_CopyrightYear = ini.GetValue(header, QLatin1String(KeyCopyrightYear), empty);

        auto makeProfile = [&]() {
            return m_LanguageGiven ? std::make_unique<CModelProfile>(&ini, m_LanguageIndex)
                                   : std::make_unique<CModelProfile>(&ini);
        };

        QStringList modelKeys;
        ini.GetKeys(QLatin1String(SectionModels), &modelKeys);
        for (const QString& key : modelKeys) {
            // The unique_ptr frees the profile when its key does not load; otherwise release()
            // hands it to the map. Profiles of earlier keys stay in the map after such a failure.
            std::unique_ptr<CModelProfile> profile = makeProfile();
            if (!profile->f_LoadProfile(key)) {
                qDebug("Profile.ini: model key [%s] could not be loaded", qUtf8Printable(key));
                return false;
            }
            const int code = profile->m_ModelCode;
            // Two keys can give one code: a 6-digit key gets FFh as byte 4, just like an 8-digit
            // key with that last byte. The later key wins, and the earlier profile is freed here
            // because insert would drop its pointer.
            delete m_Profiles->value(code, nullptr);
            m_Profiles->insert(code, profile.release());
        }

        // A throwaway profile serves as reader, since the table parser is a member of
        // CModelProfile. Its result is ignored, so a file without this table still loads.
        std::unique_ptr<CModelProfile> reader = makeProfile();
        reader->ReadMultipleSelectedInputTerminal(&m_MultiInputCount, m_MultiInputTerminals);
        return true;
    } LUMORA_CATCH_AND_LOG
    return false;
}

bool CProfileList::FindModel(uchar b1, uchar b2, uchar b3, uchar b4, CModelProfile** profile) const
{
    try {
        CModelProfile* fallback = nullptr;
        if (m_Profiles) {
            // A projector that no profile matches gets the built-in profile,
            // even where a model's code sorts below its key.
            fallback = m_Profiles->value(BuiltInKey, nullptr);
            if (!fallback && !m_Profiles->isEmpty())
                fallback = m_Profiles->first();
            // Codes ascend in the map, so among profiles that share bytes 1 to 3 an 8-digit key
            // comes before a 6-digit one, whose byte 4 is FFh. With 01020304h and 010203FFh
            // loaded, byte 4 = 04h finds the first and 05h the second.
            for (CModelProfile* candidate : *m_Profiles) {
                const quint32 code = quint32(candidate->m_ModelCode);
                const bool match = uchar(code >> 24) == b1 && uchar(code >> 16) == b2
                                   && uchar(code >> 8) == b3
                                   && (candidate->IsSixDigitCode() || uchar(code) == b4);
                if (match) {
                    if (profile)
                        *profile = candidate;
                    return true;
                }
            }
        }
        if (profile)
            *profile = fallback;
    } LUMORA_CATCH_AND_LOG
    return false;
}

bool CProfileList::FindModel(uchar b1, uchar b2, uchar b3, uchar b4, CModelProfile*& profile) const
{
    return FindModel(b1, b2, b3, b4, &profile);
}

QList<CModelProfile*> CProfileList::GetProfileList() const
{
    QList<CModelProfile*> profiles;
    try {
        if (!m_Profiles)
            return profiles;
        if (CModelProfile* builtIn = m_Profiles->value(BuiltInKey, nullptr))
            profiles.append(builtIn);
        // Codes whose byte 1 is 80h or more are negative and can sort before -1, so the built-in
        // profile is taken first and skipped here.
        for (auto it = m_Profiles->cbegin(); it != m_Profiles->cend(); ++it) {
            if (it.key() != BuiltInKey)
                profiles.append(it.value());
        }
    } LUMORA_CATCH_AND_LOG
    return profiles;
}

CModelProfile* CProfileList::GetBuiltInProfile() const
{
    return m_Profiles ? m_Profiles->value(BuiltInKey, nullptr) : nullptr;
}
