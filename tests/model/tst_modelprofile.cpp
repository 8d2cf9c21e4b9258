/*
 * Checks how CModelProfile turns ini text into members, name tables and a model code, and which
 * defaults it falls back on. Most tests pass a body to Load, which writes it to a temporary file,
 * runs f_LoadProfile and returns the profile for comparison. Two tests construct a profile without
 * an ini file to check the built-in defaults. The loops over FunctionKeyTable read each member
 * through MemberValue, so a flag or number key added to the table is picked up without a new test.
 * Qt Test runs init before each test and each data row, so every run starts with an empty folder.
 */
#include <QtTest>

#include <QTemporaryDir>

#include <memory>

#include "model/CodeNameMap.h"
#include "model/IniFile.h"
#include "model/ModelProfile.h"
#include "model/ProfileKeys.h"

using namespace ProfileKeys;

namespace {

// The comparison is exact, so a default text other than upper-case TRUE counts as false here. A
// key carries two default texts, one for profiles read from a file and one for the built-in
// profile.
bool DefaultIsTrue(const FunctionKey& key, bool builtIn)
{
    return QString::fromLatin1(builtIn ? key.builtInText : key.defaultText) == QLatin1String("TRUE");
}

// The value of a member by its key, through the function ids where the
// key has one and directly for the four that have none.
int MemberValue(const CModelProfile& profile, const FunctionKey& key)
{
    if (key.id >= 0) {
        // The two getters are not interchangeable: as integerItems shows, GetIntValue gives 0 for
        // a flag id and GetFunction gives 0 for an integer id. FlagNumber keys hold 0 or 1 but go
        // through GetIntValue.
        if (key.kind == FunctionKind::Flag)
            return profile.GetFunction(unsigned(key.id));
        return profile.GetIntValue(key.id);
    }
    // Wrapped in a QByteArray so that == compares the characters and not the pointers.
    const QByteArray name(key.key);
    if (name == "SetIdentification")
        return profile.SetIdentification;
    if (name == "UsePeripheryFocus")
        return profile.UsePeripheryFocus;
    if (name == "SetLensCalibration")
        return profile.SetLensCalibration;
    if (name == "SetLensMemory")
        return profile.SetLensMemory;
    // The tests expect 0, 1 or 1000 plus an id, so -1 matches none of them. A new key without an
    // id and without a branch above therefore fails with its own name in the message.
    return -1;
}

} // namespace

class TestModelProfile : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void flagValues_data();
    void flagValues();
    void missingSectionGivesDefaults();
    void builtInProfileUsesNewCommands();
    void everyKeyReachesItsMember();
    void integerItems();
    void autoAdjustSettings_data();
    void autoAdjustSettings();

    void tableCounts();
    void tableEntryRules();
    void nameSlotsByLanguage_data();
    void nameSlotsByLanguage();
    void secondNamesAndSubCodes();
    void missingTablesGetDefaultNames();
    void defaultAspectTableCountsItsEntries();

    void modelKeys_data();
    void modelKeys();

private:
    // A negative language means that the caller does not choose one. The result of f_LoadProfile
    // goes to loaded when that pointer is given.
    std::unique_ptr<CModelProfile> Load(const QString& body, const QString& key = QStringLiteral("AABBCC01"),
                                        int language = -1, bool* loaded = nullptr);

    // Owns the folder of the current test or data row; replacing it deletes the old folder with
    // its files.
    QScopedPointer<QTemporaryDir> m_Dir;
    // Runs on through all tests, because Qt Test uses one object for the whole run, and gives each
    // Load call its own file name.
    int m_FileNumber = 0;
};

void TestModelProfile::init()
{
    m_Dir.reset(new QTemporaryDir);
    QVERIFY(m_Dir->isValid());
}

std::unique_ptr<CModelProfile> TestModelProfile::Load(const QString& body, const QString& key, int language,
                                                      bool* loaded)
{
    const QString path = m_Dir->filePath(QStringLiteral("p%1.ini").arg(++m_FileNumber));
    QFile file(path);
    // On this path loaded keeps the value the caller gave it, which is why callers start it as
    // false.
    if (!file.open(QIODevice::WriteOnly))
        return nullptr;
    // The UTF-8 byte order mark comes directly before the [Models] line. Every test that loads a
    // model therefore also needs the reader to recognise that first section behind the mark.
    file.write(body.toUtf8().prepend("\xEF\xBB\xBF"));
    // Closing flushes the buffered text to disk; CIniFile opens the same path next and could
    // otherwise find it incomplete.
    file.close();
    const CIniFile ini(path);
    // The one-argument form leaves the language to the constructor's own default, so -1 is never
    // passed on as an index.
    auto profile = language < 0 ? std::make_unique<CModelProfile>(&ini)
                                : std::make_unique<CModelProfile>(&ini, language);
    // A failed load still returns the profile, so that modelKeys can test refused keys through
    // loaded.
    const bool ok = profile->f_LoadProfile(key);
    if (loaded)
        *loaded = ok;
    return profile;
}

// Only the word true, in any letter case, switches a flag on. Other text such as 1, yes or ON
// switches it off even where the default is TRUE. The two result columns have opposite defaults,
// so the empty row, which gives true and false, shows that an empty value takes the default.
void TestModelProfile::flagValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("powerSts");  // default "TRUE"
    QTest::addColumn<bool>("edgeBlend"); // default "FALSE"

    QTest::newRow("true") << "true" << true << true;
    QTest::newRow("True") << "True" << true << true;
    QTest::newRow("TRUE") << "TRUE" << true << true;
    QTest::newRow("1") << "1" << false << false;
    QTest::newRow("yes") << "yes" << false << false;
    QTest::newRow("ON") << "ON" << false << false;
    QTest::newRow("FALSE") << "FALSE" << false << false;
    QTest::newRow("empty takes the default") << "" << true << false;
}

void TestModelProfile::flagValues()
{
    QFETCH(QString, value);
    QFETCH(bool, powerSts);
    QFETCH(bool, edgeBlend);
    bool loaded = false;
    // A single arg call replaces all three %1 markers, so the three keys get the same value.
    const auto profile = Load(QStringLiteral("[Models]\nAABBCC01=M\n[M Functions]\nReqPowerSts=%1\n"
                                             "EdgeBlendingFunctions=%1\nSetFreezeSupported=%1\n")
                                  .arg(value),
                              QStringLiteral("AABBCC01"), -1, &loaded);
    QVERIFY(loaded);
    QCOMPARE(profile->ReqPowerSts, powerSts);
    QCOMPARE(profile->EdgeBlendingFunctions, edgeBlend);
    // This member is a number, not a bool, but follows the same text rules. Its default is TRUE as
    // well, so the empty value gives 1.
    QCOMPARE(profile->SetFreezeSupported, powerSts ? 1 : 0);
}

// The model is listed but has no functions section, so each member must hold the default for
// profiles read from a file.
void TestModelProfile::missingSectionGivesDefaults()
{
    const auto profile = Load(QStringLiteral("[Models]\nAABBCC01=M\n"));
    for (const FunctionKey& key : FunctionKeyTable) {
        const int expected = key.kind == FunctionKind::Number || key.kind == FunctionKind::Text
                                 ? 0
                                 : (DefaultIsTrue(key, false) ? 1 : 0);
        // Text keys have no number to compare; ModelImage is checked by itself after the loop.
        if (key.kind == FunctionKind::Text)
            continue;
        QVERIFY2(MemberValue(*profile, key) == expected, key.key);
    }
    QVERIFY(!profile->UseNewCommandProjectorName);
    QVERIFY(!profile->UseNewCommandReqRemainingLampTime);
    QVERIFY(!profile->UseNewCommandReqGainParameter);
    QVERIFY(!profile->UniformityFunctions && !profile->GammaToneFunctions && !profile->TestPatternFunctions);
    QVERIFY(profile->ModelImage.isEmpty());
    // 0xAABBCC01 has its top bit set and is negative as an int, so the expected value needs the
    // cast.
    QCOMPARE(profile->m_ModelCode, int(0xAABBCC01));
    QCOMPARE(profile->m_ModelCodeDigits, 8);
}

// Without an ini file the built-in default texts apply. The three UseNewCommand flags, off in
// missingSectionGivesDefaults, are on here.
void TestModelProfile::builtInProfileUsesNewCommands()
{
    const CModelProfile builtIn(1);
    QVERIFY(builtIn.m_IsBuiltIn);
    QVERIFY(!builtIn.m_Ini);
    QCOMPARE(builtIn.m_LanguageIndex, 1);
    int differences = 0;
    for (const FunctionKey& key : FunctionKeyTable) {
        if (key.kind != FunctionKind::Flag)
            continue;
        QVERIFY2(MemberValue(builtIn, key) == (DefaultIsTrue(key, true) ? 1 : 0), key.key);
        // Counts the flags whose two default texts disagree. Changing only one of a flag's texts
        // alters the total and fails the check below, even if the member still follows the table.
        differences += DefaultIsTrue(key, true) != DefaultIsTrue(key, false);
    }
    QCOMPARE(differences, 3);
    QVERIFY(builtIn.UseNewCommandProjectorName && builtIn.UseNewCommandReqRemainingLampTime
            && builtIn.UseNewCommandReqGainParameter);
    QCOMPARE(builtIn.SetFreezeSupported, 1);
    QCOMPARE(builtIn.m_ModelCode, 0);
    QCOMPARE(builtIn.m_InputTerminalCount, 8);
    QVERIFY(builtIn.m_TestPatternType->IsEmpty());
    QVERIFY(!builtIn.m_EcologicalMarkLoaded);
}

// A key that does not reach its member leaves the default there, which is the opposite of the
// expected value. Numbers are 1000 plus the id, so two mixed-up items show up as well: id 160 must
// read back as 1160.
void TestModelProfile::everyKeyReachesItsMember()
{
    // Every key set to the opposite of its default.
    QString body = QStringLiteral("[Models]\nAABBCC01=M\n[M Functions]\n");
    for (const FunctionKey& key : FunctionKeyTable) {
        QString value;
        switch (key.kind) {
        case FunctionKind::Flag:
        case FunctionKind::FlagNumber:
            value = DefaultIsTrue(key, false) ? QStringLiteral("FALSE") : QStringLiteral("TRUE");
            break;
        case FunctionKind::Number:
            value = QString::number(1000 + key.id);
            break;
        case FunctionKind::Text:
            value = QStringLiteral("model.png");
            break;
        }
        body += QLatin1String(key.key) + QLatin1Char('=') + value + QLatin1Char('\n');
    }
    const auto profile = Load(body);
    for (const FunctionKey& key : FunctionKeyTable) {
        if (key.kind == FunctionKind::Text)
            continue;
        const int expected = key.kind == FunctionKind::Number ? 1000 + key.id : (DefaultIsTrue(key, false) ? 0 : 1);
        QVERIFY2(MemberValue(*profile, key) == expected, key.key);
    }
    QCOMPARE(profile->ModelImage, QStringLiteral("model.png"));
    QCOMPARE(profile->ReplaceResolutionH, 1159);
    QCOMPARE(profile->ReplaceResolutionV, 1160);
}

void TestModelProfile::integerItems()
{
    // The whole value must be a number: 1920x gives 0, not 1920. SetGainVolume is an integer item
    // that takes flag text, so TRUE is stored as 1.
    const auto profile = Load(QStringLiteral("[Models]\nAABBCC01=M\n[M Functions]\nReplaceResolutionH=1920x\n"
                                             "ReplaceResolutionV=1200\nSetGainVolume=TRUE\n"));
    QCOMPARE(profile->ReplaceResolutionH, 0);
    QCOMPARE(profile->GetIntValue(160), 1200);
    QCOMPARE(profile->GetIntValue(28), 1);
    // Id 27 is a flag, not an integer item.
    QCOMPARE(profile->GetIntValue(27), 0);
    // The file does not set id 27, so this 1 is its default. The same holds for id 8 below.
    QCOMPARE(profile->GetFunction(27), 1);
    QCOMPARE(profile->GetFunction(28), 0);
    QCOMPARE(profile->GetFunction(170), 0);
    QCOMPARE(profile->GetFunction(8), 1);
}

// GammaToneLevel is read as hexadecimal with or without 0x: 20 gives 2 * 16 = 32 and 0x1A gives 16
// + 10 = 26. A missing key gives 15, but text that is not hexadecimal gives 0 and not that
// default. Both wait rows end up with the last two digits of their text: 120 gives 20 and 1500
// gives 0.
void TestModelProfile::autoAdjustSettings_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<bool>("supported");
    QTest::addColumn<int>("gammaToneLevel");
    QTest::addColumn<int>("shutterWait");

    QTest::newRow("missing") << "" << false << 15 << 0;
    QTest::newRow("hex 20") << "GammaToneLevel=20\n" << false << 32 << 0;
    QTest::newRow("0x10") << "GammaToneLevel=0x10\n" << false << 16 << 0;
    QTest::newRow("0x1A") << "GammaToneLevel=0x1A\n" << false << 26 << 0;
    QTest::newRow("single digit") << "GammaToneLevel=7\n" << false << 7 << 0;
    QTest::newRow("not hex") << "GammaToneLevel=zz\n" << false << 0 << 0;
    QTest::newRow("wait 120") << "ShutterOnAfterWait=120\nAutoAdjustSupported=True\n" << true << 15 << 20;
    QTest::newRow("wait 1500") << "ShutterOnAfterWait=1500\n" << false << 15 << 0;
}

void TestModelProfile::autoAdjustSettings()
{
    QFETCH(QString, lines);
    QFETCH(bool, supported);
    QFETCH(int, gammaToneLevel);
    QFETCH(int, shutterWait);
    // The lines go directly under the section header, so a row may hold no key, one key or
    // several.
    const auto profile = Load(QStringLiteral("[Models]\nAABBCC01=M\n[M AutoAdjustSettings]\n") + lines);
    QCOMPARE(profile->AutoAdjustSupported, supported);
    QCOMPARE(profile->GammaToneLevel, gammaToneLevel);
    QCOMPARE(profile->ShutterOnAfterWait, shutterWait);
}

void TestModelProfile::tableCounts()
{
    QString forty;
    // Each code is the entry number as two hexadecimal digits: entry 35 becomes Code35=23H and
    // Name35=T35.
    for (int i = 1; i <= 40; ++i)
        forty += QStringLiteral("Code%1=%2H\nName%1=T%1\n").arg(i).arg(i, 2, 16, QLatin1Char('0'));
    // TestPatternType has to stay the last section, because the forty entries are appended to the
    // end of the text and belong to whichever section comes last.
    const auto profile = Load(QStringLiteral("[Models]\nAABBCC01=M\n"
                                             "[M InputTerminal]\nCount=0\n"
                                             "[M EcologicalMark]\nCount=0\n"
                                             "[M GainImageAspect]\nCount=-5\nCode1=01H\n"
                                             "[M GainImageOverscan]\nCount=abc\n"
                                             "[M TestPatternType]\nCount=40\n")
                              + forty);
    // Count 0: an empty table that counts as read.
    QVERIFY(profile->m_InputTerminal->IsEmpty());
    QCOMPARE(profile->m_InputTerminalCount, 0);
    // An empty table alone does not tell a section with Count=0 from an absent one. This flag
    // does: it is true here and false in missingTablesGetDefaultNames.
    QVERIFY(profile->m_EcologicalMarkLoaded);
    // A count below -1 or not a number: the default names.
    QCOMPARE(profile->m_GainImageAspectCount, 8);
    QCOMPARE(profile->m_GainImageOverscanCount, 3);
    // At most 35 entries.
    QCOMPARE(profile->m_TestPatternTypeCount, 35);
    QCOMPARE(profile->m_TestPatternType->Entries().lastKey(), 35);
    QCOMPARE(profile->m_TestPatternType->Get(35)->m_nCode, 0x23);
}

// Entry 3 repeats the code of entry 2 in lower case and is left out. The others keep their numbers
// from the file, so the keys are 1, 2 and 4 while the count is 3; looping from 1 to the count
// would miss entry 4.
void TestModelProfile::tableEntryRules()
{
    const auto profile = Load(QStringLiteral("[Models]\nAABBCC01=M\n"
                                             "[M InputTerminal]\nCount=4\n"
                                             "Code1=01H\nName1=COMPUTER1\n"
                                             "Code2=1AH\n"
                                             "Code3=1ah\nName3=skipped\n"
                                             "Code4=0BH\nName4=a,b,c,d,e\n"
                                             "[M EcologicalMark]\nCount=1\nCode1=zzH\nName1=eco\n"));
    const CCodeNameMap* table = profile->m_InputTerminal;
    QCOMPARE(profile->m_InputTerminalCount, 3);
    QCOMPARE(table->Entries().keys(), QList<int>({1, 2, 4}));
    QCOMPARE(table->Get(1)->m_strName, QStringLiteral("COMPUTER1"));
    QVERIFY(!table->Get(1)->m_bBuiltIn);
    QVERIFY(table->Get(1)->m_bShow);
    // A code key without a name key gives an empty name.
    QCOMPARE(table->Get(2)->m_nCode, 0x1A);
    QVERIFY(table->Get(2)->m_strName.isEmpty());
    QCOMPARE(table->Get(4)->m_strName, QStringLiteral("a"));
    // A code that is not a hexadecimal number is 0.
    QCOMPARE(profile->m_EcologicalMark->Get(1)->m_nCode, 0);
    QVERIFY(profile->m_EcologicalMarkLoaded);

    const QStringList names = profile->ReadNames(QStringLiteral("M InputTerminal"), QStringLiteral("Name4"));
    QCOMPARE(names.size(), 21);
    // The plain name key fills slots 0 to 3 only. The fifth item, e, is dropped and does not run
    // on into slot 4, which the _1 key fills.
    QCOMPARE(names.mid(0, 5), QStringList({"a", "b", "c", "d", ""}));
}

// The language index is not the slot number: index 7 reads slot 2 and index 2 reads slot 4. Name1
// fills slots 0 to 2 and Name1_1 fills slot 4. An empty slot or an index without a slot falls back
// to slot 0, here English.
void TestModelProfile::nameSlotsByLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("index 0: slot 0") << 0 << "English";
    QTest::newRow("index 1: slot 1") << 1 << "Japanese";
    QTest::newRow("index 7: slot 2") << 7 << "Chinese";
    QTest::newRow("index 2: slot 4 from _1") << 2 << "Slot4";
    QTest::newRow("index 3: slot 5 empty, slot 0") << 3 << "English";
    QTest::newRow("index 20: slot 20, never filled") << 20 << "English";
    QTest::newRow("other index: slot 0") << 99 << "English";
}

void TestModelProfile::nameSlotsByLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, name);
    const auto profile = Load(QStringLiteral("[Models]\nAABBCC01=M\n[M InputTerminal]\nCount=2\n"
                                             "Code1=01H\nName1=English,Japanese,Chinese\nName1_1=Slot4\n"
                                             "Code2=02H\nName2=,OnlySecond\n"),
                              QStringLiteral("AABBCC01"), language);
    QCOMPARE(profile->m_InputTerminal->Get(1)->m_strName, name);
    // A name list that begins with a comma leaves slot 0 empty.
    QCOMPARE(profile->m_InputTerminal->Get(2)->m_strName,
             language == 1 ? QStringLiteral("OnlySecond") : QString());
}

// Language index 1 makes the shown name differ from the first name in the list. The preset then
// shows KOUKIDO while its base name stays PresetHighBright, so the preset can be recognised in
// either language. Input terminals get no base name.
void TestModelProfile::secondNamesAndSubCodes()
{
    const auto profile = Load(QStringLiteral("[Models]\nAABBCC01=M\n"
                                             "[M GainPicturePreset]\nCount=2\n"
                                             "Code1=00H\nName1=HIGH-BRIGHT,KOUKIDO\n"
                                             "Code2=01H\nName2=PRESENTATION\nCode2Sub=11X\n"
                                             "[M InputTerminal]\nCount=1\nCode1=06H\nName1=VIDEO\nCode1Sub=26H\n"),
                              QStringLiteral("AABBCC01"), 1);
    const CCodeNameMap* presets = profile->m_GainPicturePreset;
    QCOMPARE(presets->Get(1)->m_strName, QStringLiteral("KOUKIDO"));
    QCOMPARE(presets->Get(1)->m_strBaseName, QLatin1String(PresetHighBright));
    QVERIFY(!presets->Get(1)->m_bHasSubCode);
    QVERIFY(presets->Get(2)->m_bHasSubCode);
    // The digits before the last character are hexadecimal, and that character need not be H: 11X
    // gives 0x11, which is 17.
    QCOMPARE(presets->Get(2)->m_nSubCode, 0x11);
    // The main code is 06H, so this match can only come from the sub code 26H.
    QVERIFY(profile->m_InputTerminal->Get(1)->Matches(0x26));
    QVERIFY(profile->m_InputTerminal->Get(1)->m_strBaseName.isEmpty());
}

void TestModelProfile::missingTablesGetDefaultNames()
{
    const auto profile = Load(QStringLiteral("[Models]\nAABBCC01=M\n"));
    QCOMPARE(profile->m_InputTerminalCount, 8);
    // Default tables are not numbered from 1 as tables in a file are: this one has 8 entries, yet
    // DVI sits under key 0x1A, which is 26.
    const CCodeNameEntry* dvi = profile->m_InputTerminal->Get(0x1A);
    QVERIFY(dvi);
    QCOMPARE(dvi->m_strName, QStringLiteral("DVI"));
    QVERIFY(dvi->m_bBuiltIn);
    QCOMPARE(profile->m_GainPicturePreset->Get(0)->m_strName, QStringLiteral("HIGH-BRIGHT"));
    QCOMPARE(profile->m_GainPictureColorTempratureCount, 6);
    QCOMPARE(profile->m_GainVideoDeinterlace->Get(2)->m_strName, QStringLiteral("FILM"));
    // No defaults for lamp modes and test patterns.
    QVERIFY(profile->m_EcologicalMark->IsEmpty());
    QVERIFY(!profile->m_EcologicalMarkLoaded);
    QVERIFY(profile->m_TestPatternType->IsEmpty());
}

void TestModelProfile::defaultAspectTableCountsItsEntries()
{
    const CModelProfile builtIn;
    QCOMPARE(builtIn.m_GainImageAspect->Count(), 8);
    // The profile keeps the count in a field of its own beside the table, so the two are compared
    // with each other as well as with 8.
    QCOMPARE(builtIn.m_GainImageAspectCount, builtIn.m_GainImageAspect->Count());
    QCOMPARE(builtIn.m_GainImageAspect->Get(2)->m_strName, QStringLiteral("WIDE SCREEN"));
}

// Keys of 8 or 6 digits load. A 6-digit key gets FF as its lowest byte, so 112233 becomes
// 0x112233FF, and the digit count tells it from a full key. Keys made only of F are refused in
// both lengths; padded, FFFFFF would give the same code as FFFFFFFF. The 80h row has the top bit
// set, so a negative code must still load.
void TestModelProfile::modelKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("digits");

    QTest::newRow("8 digits") << "AABBCC01" << true << int(0xAABBCC01) << 8;
    QTest::newRow("8 digits, lower case") << "aabbcc02" << true << int(0xAABBCC02) << 8;
    QTest::newRow("6 digits") << "112233" << true << int(0x112233FF) << 6;
    QTest::newRow("first byte 80h") << "80000001" << true << int(0x80000001) << 8;
    QTest::newRow("7 digits") << "1122334" << false << 0 << 0;
    QTest::newRow("eight F") << "FFFFFFFF" << false << 0 << 0;
    QTest::newRow("six F") << "FFFFFF" << false << 0 << 0;
    QTest::newRow("no prefix") << "01020304" << false << 0 << 0;
}

void TestModelProfile::modelKeys()
{
    QFETCH(QString, key);
    QFETCH(bool, loads);
    QFETCH(int, code);
    QFETCH(int, digits);
    bool loaded = false;
    // The refused keys are listed here too, so they fail because of their form and not because
    // they are absent. The exception is 01020304, which has a valid form but an empty value.
    const auto profile = Load(QStringLiteral("[Models]\nAABBCC01=A\naabbcc02=B\n112233=C\n80000001=D\n"
                                             "1122334=E\nFFFFFFFF=F\nFFFFFF=G\n01020304=\n"),
                              key, -1, &loaded);
    QCOMPARE(loaded, loads);
    // For refused keys only the result counts; the zeros in their rows are fillers and are not
    // compared.
    if (loads) {
        QCOMPARE(profile->m_ModelCode, code);
        QCOMPARE(profile->m_ModelCodeDigits, digits);
    }
}

// Starts the tests with a QCoreApplication, so they run without a display. The moc include is
// needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestModelProfile)
#include "tst_modelprofile.moc"
