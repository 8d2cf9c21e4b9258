/*
 * Checks how CLanguageInfo picks an interface language and supplies a translator for it. The
 * language is an index into a table; the constructor, a code or a locale sets it, and the getters
 * for culture, code page, codec and font answer from it. LoadTranslator then makes a translator
 * below a given parent object, taking English from a built-in resource and the other languages
 * tried here from a culture folder beside the program. Installing it in the application is left to
 * the caller, so a test that installs one must see it removed again, or later lookups would no
 * longer give the bare keys.
 */
#include <QtTest>

#include <QPointer>

#include "store/CommandLine.h"
#include "store/LanguageInfo.h"

// The folder the build puts the programs and their translations in.
static const QString kBinDir = QStringLiteral(LUMORA_BIN_DIR);

// Builds the debug line that LoadTranslator writes, line breaks and blanks included.
// QTest::ignoreMessage compares the whole text and fails the test when the line never comes, so
// this also pins the folder and file a load looks for. Both values go into one arg call, so a
// percent sign in a path is not taken for a placeholder.
static QString LoadLine(const QString& folder, const QString& file)
{
    return QStringLiteral("translateFile load complete \n  dir[%1] \n  filename[%2]").arg(folder, file);
}

class TestLanguageInfo : public QObject
{
    Q_OBJECT

private slots:
    void newInfoIsJapaneseWithoutTranslator();
    void setLanguageByCode_data();
    void setLanguageByCode();
    void chooseLanguage_data();
    void chooseLanguage();
    void columns_data();
    void columns();
    void indexOutsideTableAnswersForCurrent();
    void englishComesFromResource_data();
    void englishComesFromResource();
    void languageFileBesideProgram_data();
    void languageFileBesideProgram();
    void missingLanguageFileLeavesTranslatorEmpty_data();
    void missingLanguageFileLeavesTranslatorEmpty();
    void destructorRemovesInstalledTranslator();
    void parentDestroyedFirst();
};

// Without an argument the index is 1, and there is no translator until LoadTranslator runs. An
// index given to the constructor is kept; 20 is the last one inside the table.
void TestLanguageInfo::newInfoIsJapaneseWithoutTranslator()
{
    const CLanguageInfo info;
    QCOMPARE(info.m_nLanguage, 1);
    QVERIFY(info.m_pTranslator.isNull());
    QVERIFY(!info.m_bTranslatorReady);
    QCOMPARE(CLanguageInfo(20).m_nLanguage, 20);
}

// Codes are matched exactly, so case and a trailing blank count. French has an index of its own,
// 3, yet the code FRA is refused.
void TestLanguageInfo::setLanguageByCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("language");

    // Each row starts from index 5, which no code selects.
    QTest::newRow("ENG") << "ENG" << 0 << 0;
    QTest::newRow("EN") << "EN" << 0 << 0;
    QTest::newRow("JPN") << "JPN" << 0 << 1;
    QTest::newRow("JP") << "JP" << 0 << 1;
    QTest::newRow("CHI") << "CHI" << 0 << 7;
    QTest::newRow("lower-case jpn") << "jpn" << -1 << 5;
    QTest::newRow("lower-case eng") << "eng" << -1 << 5;
    QTest::newRow("empty") << "" << -1 << 5;
    QTest::newRow("FRA") << "FRA" << -1 << 5;
    QTest::newRow("trailing blank") << "ENG " << -1 << 5;
}

// A known code returns 0 and moves the index; an unknown one returns -1 and leaves it at 5. From
// the default start of 1, a JPN that changed nothing would look right by its index.
void TestLanguageInfo::setLanguageByCode()
{
    QFETCH(QString, code);
    QFETCH(int, result);
    QFETCH(int, language);

    CLanguageInfo info(5);
    QCOMPARE(info.SetLanguageByCode(code), result);
    QCOMPARE(info.m_nLanguage, language);
}

// Every row with a known code pairs it with a country that would give another index, so the row
// fails if the country wins: /E on Japan must give 0 where the country alone gives 1.
void TestLanguageInfo::chooseLanguage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("language");

    const QLocale france(QLocale::French, QLocale::France);
    const QLocale japan(QLocale::Japanese, QLocale::Japan);
    const QLocale china(QLocale::Chinese, QLocale::China);
    const QLocale germany(QLocale::German, QLocale::Germany);

    // No code: the system's country decides.
    QTest::newRow("France") << QStringList{"Lumora"} << france << 3;
    QTest::newRow("Japan") << QStringList{"Lumora"} << japan << 1;
    QTest::newRow("China") << QStringList{"Lumora"} << china << 7;
    QTest::newRow("Germany") << QStringList{"Lumora"} << germany << 0;
    // The country counts, not the spoken language: French in Belgium gives 0, while French in
    // France gives 3. Chinese in Taiwan behaves the same way.
    QTest::newRow("Belgium in French") << QStringList{"Lumora"} << QLocale(QLocale::French, QLocale::Belgium)
                                       << 0;
    QTest::newRow("Taiwan") << QStringList{"Lumora"} << QLocale(QLocale::Chinese, QLocale::Taiwan) << 0;
    QTest::newRow("C locale") << QStringList{"Lumora"} << QLocale::c() << 0;
    // A known code wins over the country.
    QTest::newRow("/L=JP on France") << QStringList{"Lumora", "/L=JP"} << france << 1;
    QTest::newRow("/E on Japan") << QStringList{"Lumora", "/E"} << japan << 0;
    QTest::newRow("/L=CHI on Germany") << QStringList{"Lumora", "/L=CHI"} << germany << 7;
    QTest::newRow("/J on China") << QStringList{"Lumora", "/J"} << china << 1;
    // An unknown code falls back to the country.
    QTest::newRow("/L=FRA on France") << QStringList{"Lumora", "/L=FRA"} << france << 3;
    QTest::newRow("/L=DEU on Japan") << QStringList{"Lumora", "/L=DEU"} << japan << 1;
}

// The arguments pass through CCommandLine first, so the spellings /L=JP, /E and /J are tested
// together with the choice. The returned index and the stored one must agree.
void TestLanguageInfo::chooseLanguage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QLocale, locale);
    QFETCH(int, language);

    const CCommandLine commandLine(arguments);
    CLanguageInfo info;
    QCOMPARE(info.ChooseLanguage(commandLine.m_strLanguage, locale), language);
    QCOMPARE(info.m_nLanguage, language);
}

void TestLanguageInfo::columns_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("culture");
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("font");

    QTest::newRow("English") << 0 << "en-US" << 20127 << "us-ascii" << "Segoe UI";
    QTest::newRow("Japanese") << 1 << "ja-JP" << 932 << "shift_jis" << "Meiryo";
    QTest::newRow("French") << 3 << "fr-FR" << 28591 << "iso-8859-1" << "Segoe UI";
    QTest::newRow("Chinese") << 7 << "zh-CN" << 20936 << "x-cp20936" << "Microsoft Yahei";
    QTest::newRow("Turkish") << 11 << "tr-TR" << 28599 << "iso-8859-9" << "Segoe UI";
    QTest::newRow("Korean") << 15 << "ko-KR" << 949 << "ks_c_5601-1987" << "Segoe UI";
    QTest::newRow("Arabic") << 19 << "ar-SA" << 28596 << "iso-8859-6" << "Segoe UI";
    QTest::newRow("Danish") << 20 << "da-DK" << 28591 << "iso-8859-1" << "Segoe UI";
}

// With an index a getter answers for that row, whatever the current language is; without one it
// answers for the current language. The record named other stands on a different index than the
// one asked for, so a getter that ignored its argument would give the wrong culture name.
void TestLanguageInfo::columns()
{
    QFETCH(int, index);
    QFETCH(QString, culture);
    QFETCH(int, codePage);
    QFETCH(QString, codec);
    QFETCH(QString, font);

    // Asked by index from another current language, and as the current one.
    const CLanguageInfo other(index == 2 ? 4 : 2);
    // The name getters return pointers, so these are tested for null before they are dereferenced.
    QVERIFY(other.GetCultureName(index));
    QCOMPARE(*other.GetCultureName(index), culture);
    QCOMPARE(other.GetCodePage(index), codePage);
    QVERIFY(other.GetCodecName(index));
    QCOMPARE(*other.GetCodecName(index), codec);
    QCOMPARE(other.GetFontName(index), font);

    const CLanguageInfo current(index);
    QCOMPARE(*current.GetCultureName(), culture);
    QCOMPARE(current.GetCodePage(), codePage);
    QCOMPARE(*current.GetCodecName(), codec);
    QCOMPARE(current.GetFontName(), font);
    // The pointers refer to the stored names.
    QCOMPARE(current.GetCultureName(), current.GetCultureName(index));
}

void TestLanguageInfo::indexOutsideTableAnswersForCurrent()
{
    const CLanguageInfo chinese(7);
    // Index 20 is the last row, so 21 lies just past the end and -1 just before the start. None of
    // the four gives an error, so a caller cannot tell such an answer from one for a valid index.
    for (int index : {1000, 1001, 21, -1}) {
        QCOMPARE(chinese.GetFontName(index), QStringLiteral("Microsoft Yahei"));
        QCOMPARE(*chinese.GetCultureName(index), QStringLiteral("zh-CN"));
        QCOMPARE(chinese.GetCodePage(index), 20936);
        QCOMPARE(*chinese.GetCodecName(index), QStringLiteral("x-cp20936"));
    }
    const CLanguageInfo english(0);
    QCOMPARE(english.GetFontName(1000), QStringLiteral("Segoe UI"));
    // An index inside the table still wins over the current language: the English record asked for
    // 7 gives the Chinese font.
    QCOMPARE(english.GetFontName(7), QStringLiteral("Microsoft Yahei"));
}

// A null folder makes the test call LoadTranslator with its defaults. The other row names a folder
// that does not exist and another program, and must load the same texts, because neither value
// matters for index 0.
void TestLanguageInfo::englishComesFromResource_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("baseName");

    QTest::newRow("this program") << QString() << QString();
    QTest::newRow("any program name") << "/nonexistent" << "Renamed";
}

// The parent is declared before info, so info is destroyed first and can remove its translator
// while the parent is still alive.
void TestLanguageInfo::englishComesFromResource()
{
    QFETCH(QString, folder);
    QFETCH(QString, baseName);

    QObject parent;
    CLanguageInfo info(0);
    QTest::ignoreMessage(QtDebugMsg, qPrintable(LoadLine(":/translations", "Lumora.en-US")));
    if (folder.isNull())
        info.LoadTranslator(&parent);
    else
        info.LoadTranslator(&parent, folder, baseName);

    QVERIFY(info.m_bTranslatorReady);
    QVERIFY(info.m_pTranslator);
    QCOMPARE(info.m_pTranslator->parent(), &parent);
    QCOMPARE(info.m_pTranslator->metaObject()->className(), "QTranslatorEx");
    QVERIFY(!info.m_pTranslator->isEmpty());
    // Calling translate on the object works before it is installed, so this tests the loaded file
    // alone. The checks further down test the lookup through the application.
    QCOMPARE(info.m_pTranslator->translate("QObject", "MsgProfileError", nullptr),
             QStringLiteral("Profile read failed."));

    // Installed, it gives the message keys their texts.
    QVERIFY(QCoreApplication::installTranslator(info.m_pTranslator));
    QCOMPARE(QObject::tr("MsgProfileError"), QStringLiteral("Profile read failed."));
    QCOMPARE(QObject::tr("LumoraMsgTitle"), QStringLiteral("Lumora"));
    QCOMPARE(QCoreApplication::translate("LumoraMainWindow", "MainMsgUserListReadErrorMessage"),
             QStringLiteral("The file format is corrupted."));
    QCOMPARE(QCoreApplication::translate("LumoraMainWindow", "MsgUnknownError"),
             QStringLiteral("An unknown error occurred.\nPlease exit the application."));
    QCoreApplication::removeTranslator(info.m_pTranslator);
}

// Each row has one text stored under a key and one whose source is an English sentence, in two
// different contexts.
void TestLanguageInfo::languageFileBesideProgram_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("culture");
    QTest::addColumn<QString>("profileError");
    QTest::addColumn<QString>("imported");

    QTest::newRow("Japanese") << 1 << "ja-JP" << QString::fromUtf8(u8"プロファイルの読み込みに失敗しました。")
                              << QString::fromUtf8(u8"レイアウトリストをインポートしました。");
    QTest::newRow("French") << 3 << "fr-FR" << QString::fromUtf8(u8"Échec de la lecture du profil.")
                            << QString::fromUtf8(u8"La liste de disposition a été importée.");
    QTest::newRow("Chinese") << 7 << "zh-CN" << QString::fromUtf8(u8"配置文件读取失败。")
                             << QString::fromUtf8(u8"布局列表已导入。");
}

// The place is put together from the program folder, the culture, and the base name with the
// culture behind a dot: index 3 gives the folder fr-FR and the file Lumora.fr-FR. The base name
// must be passed, since this test program's own name would lead to another file.
void TestLanguageInfo::languageFileBesideProgram()
{
    QFETCH(int, language);
    QFETCH(QString, culture);
    QFETCH(QString, profileError);
    QFETCH(QString, imported);

    // The files the build puts beside the program Lumora.
    QObject parent;
    CLanguageInfo info(language);
    QTest::ignoreMessage(QtDebugMsg, qPrintable(LoadLine(kBinDir + "/" + culture, "Lumora." + culture)));
    info.LoadTranslator(&parent, kBinDir, "Lumora");

    QVERIFY(info.m_bTranslatorReady);
    QVERIFY(!info.m_pTranslator->isEmpty());
    QCOMPARE(info.m_pTranslator->translate("QObject", "MsgProfileError", nullptr), profileError);
    QCOMPARE(info.m_pTranslator->translate("LumoraMainWindow", "The layout list has been imported.", nullptr),
             imported);
}

void TestLanguageInfo::missingLanguageFileLeavesTranslatorEmpty_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<QString>("expectedFolder");
    QTest::addColumn<QString>("expectedFile");

    // This test program has no culture folders beside it: its own base name
    // is part of the file looked for.
    const QString here = QCoreApplication::applicationDirPath();
    QTest::newRow("French beside this program") << 3 << QString() << QString() << here + "/fr-FR"
                                                << "tst_languageinfo.fr-FR";
    QTest::newRow("Japanese beside this program") << 1 << QString() << QString() << here + "/ja-JP"
                                                  << "tst_languageinfo.ja-JP";
    // Beside Lumora, but a language that ships no file.
    QTest::newRow("German beside Lumora") << 2 << kBinDir << "Lumora" << kBinDir + "/de-DE" << "Lumora.de-DE";
    // Beside Lumora, under another program name.
    QTest::newRow("Japanese, other name") << 1 << kBinDir << "Other" << kBinDir + "/ja-JP" << "Other.ja-JP";
}

// A load that finds no file still sets m_bTranslatorReady and leaves a translator object behind.
// It is isEmpty, not the flag, that tells whether texts were found.
void TestLanguageInfo::missingLanguageFileLeavesTranslatorEmpty()
{
    QFETCH(int, language);
    QFETCH(QString, folder);
    QFETCH(QString, baseName);
    QFETCH(QString, expectedFolder);
    QFETCH(QString, expectedFile);

    QObject parent;
    CLanguageInfo info(language);
    QTest::ignoreMessage(QtDebugMsg, qPrintable(LoadLine(expectedFolder, expectedFile)));
    if (folder.isNull())
        info.LoadTranslator(&parent);
    else
        info.LoadTranslator(&parent, folder, baseName);

    // Ready all the same; installed, the source texts appear, keys included.
    QVERIFY(info.m_bTranslatorReady);
    QVERIFY(info.m_pTranslator);
    QVERIFY(info.m_pTranslator->isEmpty());
    // The application takes an empty translator too, and reports it empty.
    QVERIFY(!QCoreApplication::installTranslator(info.m_pTranslator));
    QCOMPARE(QObject::tr("MsgProfileError"), QStringLiteral("MsgProfileError"));
    // The false from installTranslator did not turn the translator away; it is in the
    // application's list and has to be taken out.
    QCoreApplication::removeTranslator(info.m_pTranslator);
}

// The inner block ends the life of info while the parent lives on, so it must be the destructor of
// CLanguageInfo that removes the translator. Afterwards the object, the parent's child list and
// the application's lookup must all be rid of it.
void TestLanguageInfo::destructorRemovesInstalledTranslator()
{
    QObject parent;
    // A QPointer turns null when its object is deleted, so it can be asked after the block, where
    // a plain pointer would dangle.
    QPointer<QTranslatorEx> translator;
    {
        CLanguageInfo info(0);
        info.LoadTranslator(&parent);
        translator = info.m_pTranslator;
        QCoreApplication::installTranslator(info.m_pTranslator);
        QCOMPARE(QObject::tr("MsgProfileError"), QStringLiteral("Profile read failed."));
    }
    QVERIFY(translator.isNull());
    QVERIFY(parent.children().isEmpty());
    QCOMPARE(QObject::tr("MsgProfileError"), QStringLiteral("MsgProfileError"));
}

void TestLanguageInfo::parentDestroyedFirst()
{
    // A parent that goes before the language record takes the translator
    // with it; the record must not delete it a second time.
    CLanguageInfo info(0);
    auto* parent = new QObject;
    info.LoadTranslator(parent);
    QVERIFY(info.m_pTranslator);
    // Deletes the translator as a child of the parent. A second delete would strike later, when
    // info goes out of scope at the end of the test.
    delete parent;
    QVERIFY(info.m_pTranslator.isNull());
    // The flag keeps its value after the translator has gone, so code that uses the translator
    // must test the pointer.
    QVERIFY(info.m_bTranslatorReady);
}

// Makes a QCoreApplication without a GUI, which is enough for translators and the program folder.
// The moc file is included by hand because the test class is declared in a source file and not in
// a header.
QTEST_GUILESS_MAIN(TestLanguageInfo)
#include "tst_languageinfo.moc"
