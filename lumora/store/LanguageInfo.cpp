/*
 * Keeps the language table and the current index, and loads the translation for that index. The
 * constructors copy the static rows into maps, which the getters then search, falling back to the
 * current index when asked for one outside the table. The index has to be settled before
 * LoadTranslator runs, since it selects the file; changing it later alters what the getters answer
 * but not the translation already loaded.
 */
#include "store/LanguageInfo.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "base/ExceptionLog.h"

namespace {

// The index is written out in each row and becomes the map key, so a row's position carries no
// meaning.
struct LanguageRow
{
    int index;
    const char* culture;
    int codePage;
    const char* codec;
    const char* font;
};

// Stored exactly as written: the culture name is a folder name and part of
// the translation file names.
const LanguageRow kLanguages[] = {
    {0, "en-US", 20127, "us-ascii", "Segoe UI"},
    {1, "ja-JP", 932, "shift_jis", "Meiryo"},
    {2, "de-DE", 28591, "iso-8859-1", "Segoe UI"},
    {3, "fr-FR", 28591, "iso-8859-1", "Segoe UI"},
    {4, "it-IT", 28591, "iso-8859-1", "Segoe UI"},
    {5, "es-ES", 28591, "iso-8859-1", "Segoe UI"},
    {6, "sv-SE", 28591, "iso-8859-1", "Segoe UI"},
    {7, "zh-CN", 20936, "x-cp20936", "Microsoft Yahei"},
    {8, "fi-FI", 28591, "iso-8859-1", "Segoe UI"},
    {9, "nb-NO", 28591, "iso-8859-1", "Segoe UI"},
    {10, "nl-NL", 28591, "iso-8859-1", "Segoe UI"},
    {11, "tr-TR", 28599, "iso-8859-9", "Segoe UI"},
    {12, "pl-PL", 28592, "iso-8859-2", "Segoe UI"},
    {13, "ru-RU", 28595, "iso-8859-5", "Segoe UI"},
    {14, "el-GR", 28597, "iso-8859-7", "Segoe UI"},
    {15, "ko-KR", 949, "ks_c_5601-1987", "Segoe UI"},
    {16, "hu-HU", 28592, "iso-8859-2", "Segoe UI"},
    {17, "pt-PT", 28591, "iso-8859-1", "Segoe UI"},
    {18, "cs-CZ", 28592, "iso-8859-2", "Segoe UI"},
    {19, "ar-SA", 28596, "iso-8859-6", "Segoe UI"},
    {20, "da-DK", 28591, "iso-8859-1", "Segoe UI"},
};

// Code-table keys that stand for another index.
const int kEnglishAlias = 1000;
const int kJapaneseAlias = 1001;

const char* const kEnglishFolder = ":/translations";
const char* const kEnglishFile = "Lumora.en-US";

void LogLoad(const QString& folder, const QString& file)
{
    const QByteArray line(73, '=');
    qDebug("%s", line.constData());
    qDebug("translateFile load complete \n  dir[%s] \n  filename[%s]",
           folder.toUtf8().constData(), file.toUtf8().constData());
    qDebug("%s", line.constData());
}

} // namespace

// The English translation lives in this library's resources; a static
// library's resources are registered by hand, from outside any namespace.
static void RegisterTranslationResource()
{
    // A local static is initialised once, so repeated loads register the resource a single time.
    static const bool registered = [] {
        Q_INIT_RESOURCE(lumora_translations);
        return true;
    }();
    Q_UNUSED(registered);
}

QTranslatorEx::QTranslatorEx(QObject* parent) : QTranslator(parent)
{
}

// The -1 tells the base lookup that there is no plural count. This is a separate virtual, not an
// override of the four-argument one, and it hides that one from calls made through a QTranslatorEx
// pointer.
QString QTranslatorEx::translate(const char* context, const char* sourceText,
                                 const char* disambiguation) const
{
    try {
        return QTranslator::translate(context, sourceText, disambiguation, -1);
    }
    LUMORA_CATCH_AND_LOG
    return QString();
}

// The current index stays at its default, Japanese. A failure while filling the tables is passed
// on, so no object with half-filled tables comes into being.
CLanguageInfo::CLanguageInfo()
{
    try {
        f_BuildTables();
    }
    LUMORA_CATCH_LOG_RETHROW
}

// The index is not checked against the table. With one outside it, the getters have nothing to
// fall back on and give null, an empty font name or code page 0.
CLanguageInfo::CLanguageInfo(int language) : m_nLanguage(language)
{
    try {
        f_BuildTables();
    }
    LUMORA_CATCH_LOG_RETHROW
}

// If the parent was destroyed first, the guarded pointer is null and the delete does nothing.
CLanguageInfo::~CLanguageInfo()
{
    try {
        // Deleting the translator also takes it out of its parent and out of
        // the application's translators.
        delete m_pTranslator.data();
    }
    LUMORA_CATCH_AND_LOG
}

void CLanguageInfo::f_BuildTables()
{
    for (const LanguageRow& row : kLanguages) {
        m_CultureNames.insert(row.index, QString::fromLatin1(row.culture));
        m_CodePages.insert(row.index, row.codePage);
        m_CodecNames.insert(row.index, QString::fromLatin1(row.codec));
        m_FontNames.insert(row.index, QString::fromLatin1(row.font));
    }
    m_Codes.insert(kEnglish, QStringLiteral("ENG"));
    m_Codes.insert(kJapanese, QStringLiteral("JPN"));
    m_Codes.insert(kChinese, QStringLiteral("CHI"));
    // A key holds one code, so the second spellings need keys of their own, outside the range of
    // table indices.
    m_Codes.insert(kEnglishAlias, QStringLiteral("EN"));
    m_Codes.insert(kJapaneseAlias, QStringLiteral("JP"));
}

// The culture map can answer for all four tables because they are filled from the same rows with
// the same keys.
int CLanguageInfo::f_TableIndex(int index) const
{
    return m_CultureNames.contains(index) ? index : m_nLanguage;
}

int CLanguageInfo::SetLanguageByCode(const QString& code)
{
    try {
        if (code.isEmpty())
            return -1;
        for (auto it = m_Codes.constBegin(); it != m_Codes.constEnd(); ++it) {
            if (it.value() != code)
                continue;
            // "EN" is found under key 1000, which is no table index, so it must become 0 before it
            // is stored.
            int language = it.key();
            if (language == kEnglishAlias)
                language = kEnglish;
            else if (language == kJapaneseAlias)
                language = kJapanese;
            m_nLanguage = language;
            return 0;
        }
    }
    LUMORA_CATCH_AND_LOG
    return -1;
}

int CLanguageInfo::LanguageForCountry(QLocale::Country country)
{
    switch (country) {
    case QLocale::France: return kFrench;
    case QLocale::Japan: return kJapanese;
    case QLocale::China: return kChinese;
    default: return kEnglish;
    }
}

int CLanguageInfo::ChooseLanguage(const QString& code, const QLocale& locale)
{
    try {
        // A code that is given but unknown is treated like none: "DEU" on a system set to France
        // selects French.
        if (SetLanguageByCode(code) < 0)
            m_nLanguage = LanguageForCountry(locale.country());
    }
    LUMORA_CATCH_AND_LOG
    return m_nLanguage;
}

// The pointer leads into this object's map, which does not change after construction, so it stays
// valid as long as the object lives. Callers must allow for null, the answer when neither the
// given nor the current index is in the table.
const QString* CLanguageInfo::GetCultureName(int index) const
{
    try {
        const auto it = m_CultureNames.constFind(f_TableIndex(index));
        if (it != m_CultureNames.constEnd())
            return &it.value();
    }
    LUMORA_CATCH_AND_LOG
    return nullptr;
}

QString CLanguageInfo::GetFontName(int index) const
{
    try {
        return m_FontNames.value(f_TableIndex(index));
    }
    LUMORA_CATCH_AND_LOG
    return QString();
}

int CLanguageInfo::GetCodePage(int index) const
{
    try {
        return m_CodePages.value(f_TableIndex(index), 0);
    }
    LUMORA_CATCH_AND_LOG
    return 0;
}

const QString* CLanguageInfo::GetCodecName(int index) const
{
    try {
        const auto it = m_CodecNames.constFind(f_TableIndex(index));
        if (it != m_CodecNames.constEnd())
            return &it.value();
    }
    LUMORA_CATCH_AND_LOG
    return nullptr;
}

void CLanguageInfo::LoadTranslator(QObject* parent)
{
    try {
        // Both paths come from the application object, which must exist by now. Only the last
        // suffix is cut from the program's name, so "A.B.exe" gives "A.B".
        LoadTranslator(parent, QCoreApplication::applicationDirPath(),
                       QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    }
    LUMORA_CATCH_AND_LOG
}

void CLanguageInfo::LoadTranslator(QObject* parent, const QString& programFolder,
                                   const QString& programBaseName)
{
    try {
        // Has to come before the load, or the English file inside the resources would not be
        // found.
        RegisterTranslationResource();
        // A second call destroys the earlier translator, which also removes it from the
        // application: pointers kept to it are dead, and the new one has to be installed again.
        delete m_pTranslator.data();
        m_pTranslator = new QTranslatorEx(parent);

        QString folder;
        QString file;
        if (m_nLanguage == kEnglish) {
            // The same name whatever the program file is called.
            folder = QString::fromLatin1(kEnglishFolder);
            file = QString::fromLatin1(kEnglishFile);
        } else {
            // Null when the current index is not in the table; the culture part of the folder and
            // file name is then empty.
            const QString* culture = GetCultureName();
            const QString cultureName = culture ? *culture : QString();
            folder = programFolder + QLatin1Char('/') + cultureName;
            // No ".qm" here, because QTranslator::load tries that suffix itself. It also tries
            // shorter names, cut at a dot or underscore, when the full name is not found.
            file = programBaseName + QLatin1Char('.') + cultureName;
        }
        // A missing or unreadable file leaves the translator empty, and the
        // source texts appear; that is not an error.
        m_pTranslator->load(file, folder);
        // Runs whatever the load returned, so the log shows the name asked for, found or not.
        LogLoad(folder, file);
        m_bTranslatorReady = true;
    }
    LUMORA_CATCH_AND_LOG
}
