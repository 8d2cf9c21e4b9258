/*
 * Builds the profile of one model: flags, numbers and texts of its functions, plus code-to-name
 * tables, taken either from an INI file or from built-in defaults. The work is driven by static
 * arrays of member pointers, so loading, resetting and applying defaults are loops over the same
 * entries. An INI-based object starts with a private CIniFile and gets its values when
 * f_LoadProfile turns a model code into a section prefix, resets the old state and reads each
 * section, with built-in names for tables that cannot be read. An object constructed without an
 * INI is filled at once from the built-in values. The language index selects which of an entry's
 * names is taken from the INI.
 */
#include "model/ModelProfile.h"

#include <QCoreApplication>
#include <QDebug>

#include <iterator>

#include "base/ExceptionLog.h"
#include "model/CodeNameMap.h"
#include "model/IniFile.h"
#include "model/ProfileKeys.h"

using namespace ProfileKeys;

namespace {

// The member behind each entry of ProfileKeys::FunctionKeyTable, in the
// same order.
struct FunctionMember
{
    // Exactly one of the three pointers is set in each entry. The loops over the functions rely on
    // this: Reset tests which pointer is set, while ReadFunctions and SetBuiltInDefaults follow
    // the kind in FunctionKeyTable, which must agree with it.
    bool CModelProfile::*flag;
    int CModelProfile::*number;
    QString CModelProfile::*text;
};

// The second macro argument is used as the member's name, so an entry of LUMORA_MODEL_FUNCTIONS
// has to match a member of CModelProfile exactly. The int macro is passed twice below, because
// flags stored as numbers and plain numbers both live in int members.
#define LUMORA_MEMBER_FLAG(id, key, def, builtIn) {&CModelProfile::key, nullptr, nullptr},
#define LUMORA_MEMBER_INT(id, key, def, builtIn) {nullptr, &CModelProfile::key, nullptr},
#define LUMORA_MEMBER_TEXT(id, key, def, builtIn) {nullptr, nullptr, &CModelProfile::key},
const FunctionMember kFunctionMembers[] = {
    LUMORA_MODEL_FUNCTIONS(LUMORA_MEMBER_FLAG, LUMORA_MEMBER_INT, LUMORA_MEMBER_INT, LUMORA_MEMBER_TEXT)
};
#undef LUMORA_MEMBER_FLAG
#undef LUMORA_MEMBER_INT
#undef LUMORA_MEMBER_TEXT
// Only the number of entries is checked here. The order has to match as well, since the loops use
// one index for both arrays and a swapped pair would write a value into the wrong member.
static_assert(std::size(kFunctionMembers) == size_t(FunctionKeyCount),
              "one member per Functions key");

bool IsTrueText(const QString& text)
{
    // Only the text is upper-cased, so TrueText has to be in upper case to match at all. Blanks
    // around the text are not removed.
    return text.toUpper() == QLatin1String(TrueText);
}

bool IsTrueText(const char* text)
{
    return IsTrueText(QString::fromLatin1(text));
}

// A hexadecimal number, 0 when the text is not one.
int HexNumber(const QString& text)
{
    bool ok = false;
    // Text that does not fit an int also fails the conversion and gives 0, so a caller cannot tell
    // a bad value from a real zero.
    const int number = text.toInt(&ok, 16);
    return ok ? number : 0;
}

// A decimal number, 0 when the text is not one.
int DecimalNumber(const QString& text)
{
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    return ok ? number : 0;
}

// Returns the value 0 to 15, or -1 for a character that is no hexadecimal digit, so that HexPair
// can tell an invalid digit from the digit 0.
int HexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

// Two hexadecimal digits of a model code, 0 when they are not both digits.
quint32 HexPair(const QStringRef& pair)
{
    // The pair must hold two characters. ParseModelCode makes sure of it by accepting only texts
    // of 6 or 8 characters before it cuts out pairs.
    const int high = HexDigit(pair.at(0));
    const int low = HexDigit(pair.at(1));
    // For example "1A" gives 1 * 16 + 10 = 26, while "1G" gives 0 as a whole and not 16.
    return high < 0 || low < 0 ? 0u : quint32(high * 16 + low);
}

// One built-in name: the code, the source text translated in the context
// "QObject", and the English name shown while no translation is loaded.
struct DefaultName
{
    int code;
    // Serves as the lookup key for the translation and is also compared with the result, so it
    // must stay the untranslated text.
    const char* source;
    const char* english;
};

// QT_TRANSLATE_NOOP only marks the text for the translation tools and leaves it unchanged. The
// lookup has to wait until FillDefaults runs, because these arrays are set up before a translator
// can be installed.
const DefaultName kDefaultInputTerminal[] = {
    {0x01, QT_TRANSLATE_NOOP("QObject", "DefaultInputTerminal01H"), "COMPUTER1"},
    {0x02, QT_TRANSLATE_NOOP("QObject", "DefaultInputTerminal02H"), "COMPUTER2"},
    {0x1A, QT_TRANSLATE_NOOP("QObject", "DefaultInputTerminal1AH"), "DVI"},
    {0x06, QT_TRANSLATE_NOOP("QObject", "DefaultInputTerminal06H"), "VIDEO"},
    {0x0B, QT_TRANSLATE_NOOP("QObject", "DefaultInputTerminal0BH"), "S-VIDEO"},
    {0x12, QT_TRANSLATE_NOOP("QObject", "DefaultInputTerminal12H"), "BNC"},
    {0x1F, QT_TRANSLATE_NOOP("QObject", "DefaultInputTerminal1FH"), "USB-A"},
    {0x20, QT_TRANSLATE_NOOP("QObject", "DefaultInputTerminal20H"), "LAN"},
};
const DefaultName kDefaultPicturePreset[] = {
    {0x00, QT_TRANSLATE_NOOP("QObject", "DefaultPicturePreset00H"), "HIGH-BRIGHT"},
    {0x01, QT_TRANSLATE_NOOP("QObject", "DefaultPicturePreset01H"), "PRESENTATION"},
    {0x02, QT_TRANSLATE_NOOP("QObject", "DefaultPicturePreset02H"), "VIDEO"},
    {0x03, QT_TRANSLATE_NOOP("QObject", "DefaultPicturePreset03H"), "MOVIE"},
    {0x04, QT_TRANSLATE_NOOP("QObject", "DefaultPicturePreset04H"), "GRAPHIC"},
    {0x05, QT_TRANSLATE_NOOP("QObject", "DefaultPicturePreset05H"), "sRGB"},
    {0x06, QT_TRANSLATE_NOOP("QObject", "DefaultPicturePreset06H"), "DICOM SIM."},
};
const DefaultName kDefaultPictureGamma[] = {
    {0x00, QT_TRANSLATE_NOOP("QObject", "DefaultPictureGamma00H"), "DYNAMIC"},
    {0x01, QT_TRANSLATE_NOOP("QObject", "DefaultPictureGamma01H"), "NATURAL"},
    {0x02, QT_TRANSLATE_NOOP("QObject", "DefaultPictureGamma02H"), "BLACK DETAIL"},
};
// The source texts are keys, so their spelling, "Temprature" included, has to be the same in the
// translation files. A corrected spelling here alone would bring back the English names.
const DefaultName kDefaultColorTemprature[] = {
    {0x00, QT_TRANSLATE_NOOP("QObject", "DefaultPictureColorTemprature00H"), "5000"},
    {0x01, QT_TRANSLATE_NOOP("QObject", "DefaultPictureColorTemprature01H"), "6500"},
    {0x02, QT_TRANSLATE_NOOP("QObject", "DefaultPictureColorTemprature02H"), "7800"},
    {0x03, QT_TRANSLATE_NOOP("QObject", "DefaultPictureColorTemprature03H"), "8500"},
    {0x04, QT_TRANSLATE_NOOP("QObject", "DefaultPictureColorTemprature04H"), "9300"},
    {0x05, QT_TRANSLATE_NOOP("QObject", "DefaultPictureColorTemprature05H"), "10500"},
};
const DefaultName kDefaultOverscan[] = {
    {0x00, QT_TRANSLATE_NOOP("QObject", "DefaultImageOverscan00H"), "0%"},
    {0x01, QT_TRANSLATE_NOOP("QObject", "DefaultImageOverscan01H"), "5%"},
    {0x02, QT_TRANSLATE_NOOP("QObject", "DefaultImageOverscan02H"), "10%"},
};
// Code 02 comes twice: the later "WIDE SCREEN" is the one the table keeps.
const DefaultName kDefaultAspect[] = {
    {0x00, QT_TRANSLATE_NOOP("QObject", "DefaultImageAspect00H"), "4:3"},
    {0x0B, QT_TRANSLATE_NOOP("QObject", "DefaultImageAspect0BH"), "5:4"},
    {0x02, QT_TRANSLATE_NOOP("QObject", "DefaultImageAspect02H169"), "16:9"},
    {0x0C, QT_TRANSLATE_NOOP("QObject", "DefaultImageAspect0CH"), "16:10"},
    {0x0D, QT_TRANSLATE_NOOP("QObject", "DefaultImageAspect0DH"), "15:9"},
    {0x01, QT_TRANSLATE_NOOP("QObject", "DefaultImageAspect01H"), "LETTER BOX"},
    {0x02, QT_TRANSLATE_NOOP("QObject", "DefaultImageAspect02HWIDESCREEN"), "WIDE SCREEN"},
    {0x04, QT_TRANSLATE_NOOP("QObject", "DefaultImageAspect04H"), "4:3 FILL"},
    {0x07, QT_TRANSLATE_NOOP("QObject", "DefaultImageAspect07H"), "ZOOM"},
};
const DefaultName kDefaultRandomNR[] = {
    {0x00, QT_TRANSLATE_NOOP("QObject", "DefaultVideoRandomNR00H"), "OFF"},
    {0x01, QT_TRANSLATE_NOOP("QObject", "DefaultVideoRandomNR01H"), "LOW"},
    {0x02, QT_TRANSLATE_NOOP("QObject", "DefaultVideoRandomNR02H"), "MEDIUM"},
    {0x03, QT_TRANSLATE_NOOP("QObject", "DefaultVideoRandomNR03H"), "HIGH"},
};
const DefaultName kDefaultMosquitoNR[] = {
    {0x00, QT_TRANSLATE_NOOP("QObject", "DefaultVideoMosquitoNR00H"), "OFF"},
    {0x01, QT_TRANSLATE_NOOP("QObject", "DefaultVideoMosquitoNR01H"), "LOW"},
    {0x02, QT_TRANSLATE_NOOP("QObject", "DefaultVideoMosquitoNR02H"), "MEDIUM"},
    {0x03, QT_TRANSLATE_NOOP("QObject", "DefaultVideoMosquitoNR03H"), "HIGH"},
};
const DefaultName kDefaultBlockNR[] = {
    {0x00, QT_TRANSLATE_NOOP("QObject", "DefaultVideoBlockNR00H"), "OFF"},
    {0x01, QT_TRANSLATE_NOOP("QObject", "DefaultVideoBlockNR01H"), "ON"},
};
const DefaultName kDefaultDeinterlace[] = {
    {0x00, QT_TRANSLATE_NOOP("QObject", "DefaultVideoDeinterlace00H"), "AUTO"},
    {0x01, QT_TRANSLATE_NOOP("QObject", "DefaultVideoDeinterlace01H"), "VIDEO"},
    {0x02, QT_TRANSLATE_NOOP("QObject", "DefaultVideoDeinterlace02H"), "FILM"},
};
const DefaultName kDefault3DYCSeparation[] = {
    {0x00, QT_TRANSLATE_NOOP("QObject", "DefaultVideo3DYCSeparation00H"), "OFF"},
    {0x01, QT_TRANSLATE_NOOP("QObject", "DefaultVideo3DYCSeparation01H"), "ON"},
};
const DefaultName kDefault3DSurround[] = {
    {0x00, QT_TRANSLATE_NOOP("QObject", "DefaultVolume3DSurround00H"), "OFF"},
    {0x01, QT_TRANSLATE_NOOP("QObject", "DefaultVolume3DSurround01H"), "ON"},
};

QString DefaultNameText(const DefaultName& name)
{
    // When no translation is found, translate returns the source text itself. That is why equality
    // with the source means the English name is used instead of showing the raw key.
    const QString translated = QCoreApplication::translate("QObject", name.source);
    if (translated == QLatin1String(name.source))
        return QString::fromLatin1(name.english);
    return translated;
}

// Empties the table and adds the built-in names keyed by their codes. The
// count is the number of entries the table then holds, so that a code
// given twice is counted once.
template <size_t N>
void FillDefaults(CCodeNameMap* table, int* count, const DefaultName (&names)[N])
{
    // The old entries go first, so a second call does not mix built-in names with names read from
    // an INI file. The translated text is looked up at this moment, so a translator installed
    // later does not change names already in the table.
    table->Clear();
    for (const DefaultName& name : names)
        table->Add(name.code, DefaultNameText(name), true);
    *count = table->Count();
}

// The code-to-name tables with built-in defaults, in reading order.
struct TableSlot
{
    // The table's part of the section name; ModelSection joins it with the model's prefix.
    const char* name;
    int CModelProfile::*count;
    CCodeNameMap* CModelProfile::*table;
    // Makes ReadCodeNameTable store the name from slot 0 next to the name in the chosen language.
    // Only the picture preset table asks for this.
    bool secondName;
    // Called when the section gives no usable table, and also by SetBuiltInDefaults.
    void (CModelProfile::*setDefault)();
};

// A table added here also needs its entries in kAllTables and kAllCounts. Otherwise CreateTables
// would not allocate it, and its setDefault function would work on a table that was never created.
const TableSlot kDefaultedTables[] = {
    {TableInputTerminal, &CModelProfile::m_InputTerminalCount, &CModelProfile::m_InputTerminal, false,
     &CModelProfile::SetDefaultInputTerminal},
    {TableGainPicturePreset, &CModelProfile::m_GainPicturePresetCount, &CModelProfile::m_GainPicturePreset,
     true, &CModelProfile::SetDefaultGainPicturePreset},
    {TableGainVideoModeGamma, &CModelProfile::m_GainVideoModeGammaCount,
     &CModelProfile::m_GainVideoModeGamma, false, &CModelProfile::SetDefaultGainVideoModeGamma},
    {TableGainPictureColorTemprature, &CModelProfile::m_GainPictureColorTempratureCount,
     &CModelProfile::m_GainPictureColorTemprature, false,
     &CModelProfile::SetDefaultGainPictureColorTemprature},
    {TableGainImageOverscan, &CModelProfile::m_GainImageOverscanCount, &CModelProfile::m_GainImageOverscan,
     false, &CModelProfile::SetDefaultGainImageOverscan},
    {TableGainImageAspect, &CModelProfile::m_GainImageAspectCount, &CModelProfile::m_GainImageAspect, false,
     &CModelProfile::SetDefaultGainImageAspect},
    {TableGainVideoRandomNR, &CModelProfile::m_GainVideoRandomNRCount, &CModelProfile::m_GainVideoRandomNR,
     false, &CModelProfile::SetDefaultGainVideoRandomNR},
    {TableGainVideoMosquitoNR, &CModelProfile::m_GainVideoMosquitoNRCount,
     &CModelProfile::m_GainVideoMosquitoNR, false, &CModelProfile::SetDefaultGainVideoMosquitoNR},
    {TableGainVideoBlockNR, &CModelProfile::m_GainVideoBlockNRCount, &CModelProfile::m_GainVideoBlockNR,
     false, &CModelProfile::SetDefaultGainVideoBlockNR},
    {TableGainVideoDeinterlace, &CModelProfile::m_GainVideoDeinterlaceCount,
     &CModelProfile::m_GainVideoDeinterlace, false, &CModelProfile::SetDefaultGainVideoDeinterlace},
    {TableGainVideo3DYCSeparation, &CModelProfile::m_GainVideo3DYCSeparationCount,
     &CModelProfile::m_GainVideo3DYCSeparation, false, &CModelProfile::SetDefaultGainVideo3DYCSeparation},
    {TableGainVolume3DSurround, &CModelProfile::m_GainVolume3DSurroundCount,
     &CModelProfile::m_GainVolume3DSurround, false, &CModelProfile::SetDefaultGainVolume3DSurround},
};

// All 14 tables: the 12 above, then the two without defaults.
CCodeNameMap* CModelProfile::*const kAllTables[] = {
    &CModelProfile::m_InputTerminal,           &CModelProfile::m_GainPicturePreset,
    &CModelProfile::m_GainVideoModeGamma,      &CModelProfile::m_GainPictureColorTemprature,
    &CModelProfile::m_GainImageOverscan,       &CModelProfile::m_GainImageAspect,
    &CModelProfile::m_GainVideoRandomNR,       &CModelProfile::m_GainVideoMosquitoNR,
    &CModelProfile::m_GainVideoBlockNR,        &CModelProfile::m_GainVideoDeinterlace,
    &CModelProfile::m_GainVideo3DYCSeparation, &CModelProfile::m_GainVolume3DSurround,
    &CModelProfile::m_EcologicalMark,          &CModelProfile::m_TestPatternType,
};
// Has to be as long as kAllTables, because Reset runs over both arrays with the size of kAllTables
// as its limit.
int CModelProfile::*const kAllCounts[] = {
    &CModelProfile::m_InputTerminalCount,           &CModelProfile::m_GainPicturePresetCount,
    &CModelProfile::m_GainVideoModeGammaCount,      &CModelProfile::m_GainPictureColorTempratureCount,
    &CModelProfile::m_GainImageOverscanCount,       &CModelProfile::m_GainImageAspectCount,
    &CModelProfile::m_GainVideoRandomNRCount,       &CModelProfile::m_GainVideoMosquitoNRCount,
    &CModelProfile::m_GainVideoBlockNRCount,        &CModelProfile::m_GainVideoDeinterlaceCount,
    &CModelProfile::m_GainVideo3DYCSeparationCount, &CModelProfile::m_GainVolume3DSurroundCount,
    &CModelProfile::m_EcologicalMarkCount,          &CModelProfile::m_TestPatternTypeCount,
};

QString Number(int i)
{
    return QString::number(i);
}

} // namespace

// The object makes its own CIniFile from the given one and never keeps the caller's pointer; a
// null pointer leads to a default-constructed CIniFile. No section is read here, so f_LoadProfile
// has to be called before the profile describes a model.
CModelProfile::CModelProfile(const CIniFile* ini)
{
    try {
        try {
            CreateTables();
            m_Ini = ini ? new CIniFile(*ini) : new CIniFile();
        } LUMORA_CATCH_LOG_RETHROW
    } catch (...) {
        // C++ does not run the destructor of an object whose constructor throws, so tables already
        // created must be freed here. DeleteTables can do this after a partial CreateTables only
        // if the remaining pointers are null.
        DeleteTables();
        throw;
    }
}

CModelProfile::CModelProfile(const CIniFile* ini, int languageIndex)
    : m_LanguageGiven(true), m_LanguageIndex(languageIndex)
{
    try {
        try {
            CreateTables();
            m_Ini = ini ? new CIniFile(*ini) : new CIniFile();
        } LUMORA_CATCH_LOG_RETHROW
    } catch (...) {
        DeleteTables();
        throw;
    }
}

// Creates a profile that needs no INI file. A later f_LoadProfile finds no section prefix and
// returns false before it reaches Reset, so the built-in functions and tables stay in place.
CModelProfile::CModelProfile()
{
    try {
        try {
            CreateTables();
            m_IsBuiltIn = true;
            // Reset has to come before SetBuiltInDefaults. It empties the two tables that have no
            // defaults and sets the auto adjust values, none of which the defaults touch; in the
            // reverse order it would wipe the defaults.
            Reset();
            m_EcologicalMarkLoaded = false;
            m_ModelCodeDigits = 0;
            SetBuiltInDefaults();
        } LUMORA_CATCH_LOG_RETHROW
    } catch (...) {
        DeleteTables();
        throw;
    }
}

// The built-in names come from the installed translation and not from languageIndex, which is used
// only when names are read from an INI file.
CModelProfile::CModelProfile(int languageIndex)
    : m_LanguageGiven(true), m_LanguageIndex(languageIndex)
{
    try {
        try {
            CreateTables();
            m_IsBuiltIn = true;
            Reset();
            m_EcologicalMarkLoaded = false;
            m_ModelCodeDigits = 0;
            SetBuiltInDefaults();
        } LUMORA_CATCH_LOG_RETHROW
    } catch (...) {
        DeleteTables();
        throw;
    }
}

CModelProfile::~CModelProfile()
{
    // The object owns both the CIniFile and the tables. In a built-in profile m_Ini is not
    // assigned by the constructor, and deleting a null pointer does nothing.
    delete m_Ini;
    m_Ini = nullptr;
    DeleteTables();
}

void CModelProfile::CreateTables()
{
    // Overwrites the pointers without freeing them, so it must run only once for each object,
    // before anything that reads or fills a table.
    for (CCodeNameMap* CModelProfile::*table : kAllTables)
        this->*table = new CCodeNameMap;
}

void CModelProfile::DeleteTables()
{
    for (CCodeNameMap* CModelProfile::*table : kAllTables) {
        delete (this->*table);
        // Clearing the pointer makes a second call harmless, since deleting null has no effect.
        this->*table = nullptr;
    }
}

// Gives an empty text when there is no INI file and passes an empty default when there is one. The
// callers therefore treat an empty value like a missing one.
QString CModelProfile::Value(const QString& section, const QString& key) const
{
    if (!m_Ini)
        return QString::fromLatin1("");
    return m_Ini->GetValue(section, key, QString::fromLatin1(""));
}

// Maps a language index, counted from 1, to its position in the list that ReadNames returns.
// Language 2 gives slot 4 and language 7 gives slot 2. An index outside 1 to 20 gives slot 0, the
// name that is also the fallback for an empty slot.
int CModelProfile::NameSlot(int languageIndex)
{
    static const int slotTable[] = {1, 4, 5, 6, 7, 8, 2, 11, 12, 13, 14, 15, 9, 16, 3, 17, 10, 18, 19, 20};
    if (languageIndex >= 1 && languageIndex <= int(std::size(slotTable)))
        return slotTable[languageIndex - 1];
    return 0;
}

// Packs the text into 32 bits with the first pair in the highest byte. Six characters leave the
// last byte at FF: "12AB34" becomes 12AB34FF and "12AB3401" stays 12AB3401. Any other length
// returns -1 and leaves m_ModelCodeDigits as it was.
int CModelProfile::ParseModelCode(const QString& text)
{
    try {
        if (text.size() != 6 && text.size() != 8)
            return -1;
        // Remembered because the packed code no longer shows whether its last byte was given or
        // filled in; f_LoadProfile needs this to rebuild the key.
        m_ModelCodeDigits = text.size();
        const quint32 byte4 = text.size() == 8 ? HexPair(text.midRef(6, 2)) : 0xFFu;
        const quint32 code = HexPair(text.midRef(0, 2)) << 24 | HexPair(text.midRef(2, 2)) << 16
                             | HexPair(text.midRef(4, 2)) << 8 | byte4;
        return int(code);
    } LUMORA_CATCH_AND_LOG
    return -1;
}

// Returns true when the model is listed and its functions were read. Tables that could not be read
// do not make it fail. An unknown model returns false before Reset, so the functions and tables of
// the previous profile stay, although m_ModelCode already holds the new code.
bool CModelProfile::f_LoadProfile(const QString& modelKey)
{
    try {
        const int code = ParseModelCode(modelKey);
        if (code == -1)
            return false;
        m_ModelCode = code;

        // The key is rebuilt from the number, so lower-case input finds the same entry: "12ab34"
        // is packed as 12AB34FF, printed in upper case and cut back to "12AB34". The unsigned cast
        // keeps a code with a first byte of 80 or more, a negative int, at eight digits.
        QString canonical = QStringLiteral("%1").arg(quint32(code), 8, 16, QLatin1Char('0')).toUpper();
        if (m_ModelCodeDigits == 6)
            canonical.truncate(6);
        const QString prefix = Value(QLatin1String(SectionModels), canonical);
        if (prefix.isEmpty())
            return false;

        qDebug(" *** f_LoadProfile Start [%s] ***", qUtf8Printable(prefix));
        // Needed before the tables are read, because ReadCodeNameTable leaves the count alone when
        // "Count" is missing or 0 and would otherwise keep the number of the previous model.
        Reset();
        const bool functionsRead = ReadFunctions(ModelSection(prefix, TableFunctions));
        for (const TableSlot& slot : kDefaultedTables) {
            // The built-in names step in when the section is missing or holds no usable entry. A
            // "Count" of 0 is a successful read, so a model can have an empty table without
            // getting the defaults.
            if (!ReadCodeNameTable(ModelSection(prefix, slot.name), &(this->*slot.count), this->*slot.table,
                                   slot.secondName))
                (this->*slot.setDefault)();
        }
        // There are no built-in names for this table, so the result is kept to tell whether the
        // model's section supplied one. A "Count" of 0 also sets it to true.
        m_EcologicalMarkLoaded = ReadCodeNameTable(ModelSection(prefix, TableEcologicalMark),
                                                   &m_EcologicalMarkCount, m_EcologicalMark, false);
        ReadCodeNameTable(ModelSection(prefix, TableTestPatternType), &m_TestPatternTypeCount,
                          m_TestPatternType, false);
        ReadAutoAdjustSettings(ModelSection(prefix, TableAutoAdjustSettings));
        // ReadFunctions fails only through a caught exception. The tables read in the meantime are
        // then emptied too, so no half-filled profile is left.
        if (!functionsRead)
            Reset();
        qDebug(" *** f_LoadProfile End %s ***", qUtf8Printable(prefix));
        return functionsRead;
    } LUMORA_CATCH_AND_LOG
    return false;
}

// A table's "Count" decides: missing or not a number, no entries (false);
// 0, an empty table that counts as read (true); below -1, false with the
// count 0. Then entries 1 to Count (at most 35): an entry needs a "Code" i
// that ends in an upper-case H; its name is the language's name slot, else
// slot 0.
bool CModelProfile::ReadCodeNameTable(const QString& section, int* count, CCodeNameMap* table,
                                      bool secondName)
{
    try {
        if (!count || !table)
            return false;
        const int slot = NameSlot(m_LanguageIndex);
        // Cleared before "Count" is looked at, so the old entries are gone even when the function
        // returns false.
        table->Clear();
        const int total = m_Ini ? m_Ini->GetIntValue(section, QLatin1String(KeyCount), -1) : -1;
        if (total == -1)
            return false;
        if (total == 0)
            return true;
        if (total < -1) {
            *count = 0;
            return false;
        }
        int accepted = 0;
        // A "Count" of 50 reads entries 1 to 35 and ignores the rest.
        const int last = qMin(total, CCodeNameMap::MaxEntries);
        for (int i = 1; i <= last; ++i) {
            const QString codeKey = QLatin1String(KeyCode) + Number(i);
            const QString codeText = Value(section, codeKey);
            // A skipped entry does not end the loop, and the later ones keep their own number i.
            // Entry 3 is still stored as number 3 when entry 2 has no code.
            if (codeText.isEmpty() || !codeText.endsWith(QLatin1Char('H')))
                continue;
            // The H is cut off before the conversion: "1AH" becomes "1A" and then 26. Text before
            // the H that is not hexadecimal gives code 0 and the entry is still added.
            const int code = HexNumber(codeText.left(codeText.size() - 1));
            const QStringList names = ReadNames(section, QLatin1String(KeyName) + Number(i));
            const QString subText = Value(section, codeKey + QLatin1String(KeyCodeSubSuffix));
            const bool hasSub = !subText.isEmpty();
            // The last character is dropped without a check, so the sub code is expected to have
            // the same form as the main code, such as "0BH" for 11.
            const int subCode = hasSub ? HexNumber(subText.left(subText.size() - 1)) : 0;
            const QString name = names.at(slot).isEmpty() ? names.at(0) : names.at(slot);
            // The second-name form takes -1 as the mark for a missing sub code, since 0 is a
            // possible code. The other tables choose between two add functions instead.
            if (secondName)
                table->AddNumberedWithSecondName(i, code, name, names.at(0), hasSub ? subCode : -1, false);
            else if (hasSub)
                table->AddNumberedWithAlternative(i, code, name, subCode, false);
            else
                table->AddNumbered(i, code, name, false);
            ++accepted;
        }
        *count = accepted;
        // A positive "Count" without a single accepted entry is reported as false, which makes
        // f_LoadProfile use the defaults.
        return accepted != 0;
    } LUMORA_CATCH_AND_LOG
    return false;
}

// Collects the names of one entry from up to five keys: the plain key, then the key with _1 to _4.
// Each holds up to four names separated by commas, and key k fills the slots from 4 * k on. The
// third name under _1 lands in slot 4 * 1 + 2 = 6, the slot of language 4.
QStringList CModelProfile::ReadNames(const QString& section, const QString& nameKey)
{
    QStringList names;
    try {
        // All 21 slots exist from the start, so the callers can ask for any slot that NameSlot
        // returns, up to 20, even when no key is present.
        for (int i = 0; i < 21; ++i)
            names.append(QString());
        for (int k = 0; k <= 4; ++k) {
            const QString key = k == 0 ? nameKey : nameKey + QLatin1Char('_') + Number(k);
            const QString value = Value(section, key);
            if (value.isEmpty())
                continue;
            // Empty parts are kept so that the later names do not move: in "A,,C" the C stays in
            // the third slot and the second remains empty, which makes the callers fall back to
            // slot 0.
            const QStringList parts = value.split(QLatin1Char(','), Qt::KeepEmptyParts);
            for (int j = 0; j < 4 && j < parts.size(); ++j) {
                if (!parts.at(j).isEmpty())
                    names[4 * k + j] = parts.at(j);
            }
        }
        return names;
    } LUMORA_CATCH_AND_LOG
    return QStringList();
}

// Reads a section shared by all models into a table and count owned by the caller, in the same
// entry format as ReadCodeNameTable. Here a "Count" of 0 is a failure too. The caller's count is
// written only after the loop, so it keeps its old value on an early false.
bool CModelProfile::ReadMultipleSelectedInputTerminal(int* count, CCodeNameMap* table)
{
    try {
        if (!count || !table)
            return false;
        const QString section = QLatin1String(SectionMultipleSelectedInputTerminal);
        const int slot = NameSlot(m_LanguageIndex);
        table->Clear();
        const int total = m_Ini ? m_Ini->GetIntValue(section, QLatin1String(KeyCount), -1) : -1;
        if (total < 1)
            return false;
        int accepted = 0;
        const int last = qMin(total, CCodeNameMap::MaxEntries);
        for (int i = 1; i <= last; ++i) {
            const QString codeText = Value(section, QLatin1String(KeyCode) + Number(i));
            if (codeText.isEmpty() || !codeText.endsWith(QLatin1Char('H')))
                continue;
            const int code = HexNumber(codeText.left(codeText.size() - 1));
            const QStringList names = ReadNames(section, QLatin1String(KeyName) + Number(i));
            const QString name = names.at(slot).isEmpty() ? names.at(0) : names.at(slot);
            // Each terminal carries its own show flag, which is true only if the value matches
            // TrueText. A terminal that is not shown is still added and counted.
            const bool show = IsTrueText(Value(section, QLatin1String(KeyShowTerminal) + Number(i)));
            table->AddNumberedTerminal(i, code, name, false, show);
            ++accepted;
        }
        *count = accepted;
        return accepted != 0;
    } LUMORA_CATCH_AND_LOG
    return false;
}

void CModelProfile::ReadAutoAdjustSettings(const QString& section)
{
    try {
        // Replaces a missing or empty value with its default text before the conversion, so the
        // defaults pass through the same parsing as values from the file.
        auto read = [&](const char* key, const char* defaultText) {
            const QString value = Value(section, QLatin1String(key));
            return value.isEmpty() ? QString::fromLatin1(defaultText) : value;
        };
        AutoAdjustSupported = IsTrueText(read(KeyAutoAdjustSupported, DefaultAutoAdjustSupported));
        // Both numbers are the last two characters of their values.
        GammaToneLevel = HexNumber(read(KeyGammaToneLevel, DefaultGammaToneLevel).right(2));
        // This one is decimal and the level above is hexadecimal. A value of "120" gives 20 here,
        // a single "7" stays 7, and "1A" as the level gives 26.
        ShutterOnAfterWait = DecimalNumber(read(KeyShutterOnAfterWait, DefaultShutterOnAfterWait).right(2));
    } LUMORA_CATCH_AND_LOG
}

bool CModelProfile::ReadFunctions(const QString& section)
{
    try {
        for (int i = 0; i < FunctionKeyCount; ++i) {
            const FunctionKey& key = FunctionKeyTable[i];
            const FunctionMember& member = kFunctionMembers[i];
            const QString value = Value(section, QLatin1String(key.key));
            // The default text matters only for the two flag kinds. Numbers and texts use the
            // value as read, so a missing number becomes 0 and a missing text becomes empty,
            // whatever the key's default says.
            const QString text = value.isEmpty() ? QString::fromLatin1(key.defaultText) : value;
            switch (key.kind) {
            case FunctionKind::Flag:
                this->*member.flag = IsTrueText(text);
                break;
            case FunctionKind::FlagNumber:
                this->*member.number = IsTrueText(text) ? 1 : 0;
                break;
            case FunctionKind::Number:
                this->*member.number = DecimalNumber(value);
                break;
            case FunctionKind::Text:
                this->*member.text = value;
                break;
            }
        }
        return true;
    } LUMORA_CATCH_AND_LOG
    return false;
}

// Takes the full section name from the caller. A missing "File" key empties ModelImage and still
// returns true.
bool CModelProfile::ReadModelImageFile(const QString& section)
{
    try {
        ModelImage = Value(section, QStringLiteral("File"));
        return true;
    } LUMORA_CATCH_AND_LOG
    return false;
}

// Puts functions, tables, counts and auto adjust values back to their neutral state. Text members,
// the model code and m_EcologicalMarkLoaded are left alone, so code that needs them changed has to
// set them itself, as the built-in constructors do.
void CModelProfile::Reset()
{
    try {
        for (int i = 0; i < FunctionKeyCount; ++i) {
            const FunctionMember& member = kFunctionMembers[i];
            if (member.flag)
                this->*member.flag = false;
            else if (member.number)
                this->*member.number = 0;
        }
        for (size_t i = 0; i < std::size(kAllTables); ++i) {
            // The table objects are emptied and kept, so pointers to them stay valid across a
            // reload.
            if (this->*kAllTables[i])
                (this->*kAllTables[i])->Clear();
            this->*kAllCounts[i] = 0;
        }
        AutoAdjustSupported = false;
        GammaToneLevel = 15;
        ShutterOnAfterWait = 0;
    } LUMORA_CATCH_AND_LOG
}

// Uses each key's built-in text, which is separate from the default text ReadFunctions uses for a
// key missing in the INI file. Plain numbers become 0 and text members are not touched. The tables
// must already exist, since the setDefault functions fill them directly.
void CModelProfile::SetBuiltInDefaults()
{
    try {
        for (int i = 0; i < FunctionKeyCount; ++i) {
            const FunctionKey& key = FunctionKeyTable[i];
            const FunctionMember& member = kFunctionMembers[i];
            switch (key.kind) {
            case FunctionKind::Flag:
                this->*member.flag = IsTrueText(key.builtInText);
                break;
            case FunctionKind::FlagNumber:
                this->*member.number = IsTrueText(key.builtInText) ? 1 : 0;
                break;
            case FunctionKind::Number:
                this->*member.number = 0;
                break;
            case FunctionKind::Text:
                break;
            }
        }
        for (const TableSlot& slot : kDefaultedTables)
            (this->*slot.setDefault)();
    } LUMORA_CATCH_AND_LOG
}

// Serves only the three listed ids and returns the stored number itself, where GetFunction reduces
// a flag to 1 or 0. Other ids give 0, which cannot be told from a stored 0.
int CModelProfile::GetIntValue(int functionId) const
{
    switch (functionId) {
    case 28:
        return SetFreezeSupported;
    case 159:
        return ReplaceResolutionH;
    case 160:
        return ReplaceResolutionV;
    default:
        return 0;
    }
}

int CModelProfile::GetFunction(unsigned functionId) const
{
    try {
        // Since the parameter is unsigned, a negative id passed by a caller turns into a very
        // large number and is rejected here as well.
        if (functionId > unsigned(LastFunctionId))
            return 0;
        for (int i = 0; i < FunctionKeyCount; ++i) {
            // Ids are compared because the position in the table need not equal the id. An entry
            // held as a number or text has no flag pointer and gives 0 even when its value is set.
            if (FunctionKeyTable[i].id == int(functionId))
                return kFunctionMembers[i].flag && this->*kFunctionMembers[i].flag ? 1 : 0;
        }
    } LUMORA_CATCH_AND_LOG
    return 0;
}

// This and the following SetDefault functions share one signature so that kDefaultedTables can
// point to them. Each replaces the whole content of its table and sets the matching count.
void CModelProfile::SetDefaultInputTerminal()
{
    FillDefaults(m_InputTerminal, &m_InputTerminalCount, kDefaultInputTerminal);
}

void CModelProfile::SetDefaultGainPicturePreset()
{
    FillDefaults(m_GainPicturePreset, &m_GainPicturePresetCount, kDefaultPicturePreset);
}

// The names come from the picture gamma list although the member is called video mode gamma; the
// three codes are 00 to 02.
void CModelProfile::SetDefaultGainVideoModeGamma()
{
    FillDefaults(m_GainVideoModeGamma, &m_GainVideoModeGammaCount, kDefaultPictureGamma);
}

void CModelProfile::SetDefaultGainPictureColorTemprature()
{
    FillDefaults(m_GainPictureColorTemprature, &m_GainPictureColorTempratureCount, kDefaultColorTemprature);
}

void CModelProfile::SetDefaultGainImageOverscan()
{
    FillDefaults(m_GainImageOverscan, &m_GainImageOverscanCount, kDefaultOverscan);
}

// The list has nine rows but only eight different codes, so the count must come from the filled
// table and not from the length of the array.
void CModelProfile::SetDefaultGainImageAspect()
{
    FillDefaults(m_GainImageAspect, &m_GainImageAspectCount, kDefaultAspect);
}

void CModelProfile::SetDefaultGainVideoRandomNR()
{
    FillDefaults(m_GainVideoRandomNR, &m_GainVideoRandomNRCount, kDefaultRandomNR);
}

void CModelProfile::SetDefaultGainVideoMosquitoNR()
{
    FillDefaults(m_GainVideoMosquitoNR, &m_GainVideoMosquitoNRCount, kDefaultMosquitoNR);
}

void CModelProfile::SetDefaultGainVideoBlockNR()
{
    FillDefaults(m_GainVideoBlockNR, &m_GainVideoBlockNRCount, kDefaultBlockNR);
}

void CModelProfile::SetDefaultGainVideoDeinterlace()
{
    FillDefaults(m_GainVideoDeinterlace, &m_GainVideoDeinterlaceCount, kDefaultDeinterlace);
}

void CModelProfile::SetDefaultGainVideo3DYCSeparation()
{
    FillDefaults(m_GainVideo3DYCSeparation, &m_GainVideo3DYCSeparationCount, kDefault3DYCSeparation);
}

void CModelProfile::SetDefaultGainVolume3DSurround()
{
    FillDefaults(m_GainVolume3DSurround, &m_GainVolume3DSurroundCount, kDefault3DSurround);
}
