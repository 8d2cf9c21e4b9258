#pragma once

#include <QLocale>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QTranslator>

// The application translator. Lookups by the toolkit go through the base
// class unchanged; translate() with three arguments is the lookup without a
// plural count.
class QTranslatorEx : public QTranslator
{
    Q_OBJECT

public:
    explicit QTranslatorEx(QObject* parent);

    virtual QString translate(const char* context, const char* sourceText,
                              const char* disambiguation) const;
};

// Lumora's language model: a fixed table of 21 language indices (culture
// name, code page, codec name, font family), the language codes that the
// command line hands over, the current language index and the application
// translator. The interface runs in one language from start to exit.
//
// Index: 0 English, 1 Japanese, 2 German, 3 French, 4 Italian, 5 Spanish,
// 6 Swedish, 7 Chinese (simplified), 8 Finnish, 9 Norwegian, 10 Dutch,
// 11 Turkish, 12 Polish, 13 Russian, 14 Greek, 15 Korean, 16 Hungarian,
// 17 Portuguese, 18 Czech, 19 Arabic, 20 Danish.
class CLanguageInfo
{
public:
    enum {
        kEnglish = 0,
        kJapanese = 1,
        kFrench = 3,
        kChinese = 7,
        kLanguageCount = 21
    };

    CLanguageInfo();
    explicit CLanguageInfo(int language);
    ~CLanguageInfo();

    // Owns its translator: not to be copied.
    CLanguageInfo(const CLanguageInfo&) = delete;
    CLanguageInfo& operator=(const CLanguageInfo&) = delete;

    // "ENG"/"EN" 0, "JPN"/"JP" 1, "CHI" 7 (exact, case-sensitive): sets the
    // current index and gives 0. Any other code, the empty one included,
    // gives -1 and leaves the index as it was.
    int SetLanguageByCode(const QString& code);

    // The language index a system locale of that country selects when the
    // command line names no known language: France 3, Japan 1, China 7,
    // any other country 0.
    static int LanguageForCountry(QLocale::Country country);

    // The start-up choice: the code first (SetLanguageByCode), else the
    // country of the given locale (normally QLocale::system()). Gives the
    // index chosen, which is then the current index.
    int ChooseLanguage(const QString& code, const QLocale& locale);

    // Getters for one index; an index outside the table answers for the
    // current index. Without an argument they answer for the current index.
    const QString* GetCultureName(int index) const;
    const QString* GetCultureName() const { return GetCultureName(m_nLanguage); }
    QString GetFontName(int index) const;
    QString GetFontName() const { return GetFontName(m_nLanguage); }
    int GetCodePage(int index) const;
    int GetCodePage() const { return GetCodePage(m_nLanguage); }
    const QString* GetCodecName(int index) const;
    const QString* GetCodecName() const { return GetCodecName(m_nLanguage); }

    // Creates the application translator as a child of parent and loads the
    // translation of the current language: English from the program's
    // resources (":/translations/Lumora.en-US.qm"), any other language from
    // <program folder>/<culture>/<program base name>.<culture>.qm. A missing
    // file leaves the translator empty (the source texts appear). Marks the
    // translator ready whatever the load gave; installs nothing.
    void LoadTranslator(QObject* parent);
    // The same with the program's folder and base name given.
    void LoadTranslator(QObject* parent, const QString& programFolder,
                        const QString& programBaseName);

    int m_nLanguage = kJapanese;
    // Null until LoadTranslator; owned here. Guarded, so that a parent that
    // is destroyed first leaves no dangling pointer.
    QPointer<QTranslatorEx> m_pTranslator;
    bool m_bTranslatorReady = false;

private:
    void f_BuildTables();
    int f_TableIndex(int index) const;

    QMap<int, QString> m_CultureNames;
    QMap<int, int> m_CodePages;
    QMap<int, QString> m_CodecNames;
    QMap<int, QString> m_FontNames;
    // Key → code, searched in key order; 1000 stands for English and 1001
    // for Japanese.
    QMap<int, QString> m_Codes;
};
