/*
 * Checks how CProfileList loads a Profile.ini, finds a model by its four code bytes and falls back
 * to its built-in profile. The tests on small files let Write put a text into a temporary
 * directory, load it in the constructor and compare the public members of the list. The directory
 * is made anew before each test function, so no file carries over. The last two tests read the
 * project's own Profile.ini, so an edit of that file alone can make them fail.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "model/CodeNameMap.h"
#include "model/IniFile.h"
#include "model/ModelProfile.h"
#include "model/ProfileKeys.h"
#include "model/ProfileList.h"

using namespace ProfileKeys;

namespace {

// Header that the loader accepts, to which the tests append their sections. It names no profile
// version and no extra version, and the first test relies on that.
const char kHeader[] = "[Header Info]\nMagicCode=HALVANE-LUMORA-01\nRevCode=Rev.9\nSetupVersion=2.0\n"
                       "CopyrightYear=2031\n";

QString ShippedProfile()
{
    return QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/Profile.ini");
}

} // namespace

class TestProfileList : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void loadsHeaderAndModels();
    void foreignFilesFail_data();
    void foreignFilesFail();
    void findModel();
    void unknownModelGetsBuiltInProfile();
    void modelsSectionEdgeCases_data();
    void modelsSectionEdgeCases();
    void refusedKeyStopsTheLoad();
    void laterKeyOfTheSameCodeReplaces();
    void multipleSelectedInputTerminals();
    void languageReachesTheProfiles();
    void reloadStartsAfresh();

    void shippedProfileHoldsTheCatalogue();
    void shippedModelsDiffer();

private:
    QString Write(const QString& text);

    QScopedPointer<QTemporaryDir> m_Dir;
    int m_FileNumber = 0;
};

void TestProfileList::init()
{
    m_Dir.reset(new QTemporaryDir);
    QVERIFY(m_Dir->isValid());
}

QString TestProfileList::Write(const QString& text)
{
    // The number is raised before use and not reset, so one test can write several files without
    // overwriting an earlier one.
    const QString path = m_Dir->filePath(QStringLiteral("Profile%1.ini").arg(++m_FileNumber));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toLatin1());
    // The QFile goes out of scope on return, which flushes and closes it before the list opens the
    // path.
    return path;
}

void TestProfileList::loadsHeaderAndModels()
{
    // A model key is the code in hex digits and its value is the prefix of that model's sections,
    // so 11223344=Alpha leads to [Alpha Functions].
    CProfileList set(Write(QLatin1String(kHeader)
                           + QStringLiteral("[Models]\n11223344=Alpha\n556677=Beta\n"
                                            "[Alpha Functions]\nEdgeBlendingFunctions=TRUE\n")));
    QVERIFY(!set.m_LoadFailed);
    QCOMPARE(set.m_MagicCode, QLatin1String(MagicCodeValue));
    QCOMPARE(set.m_RevCode, QStringLiteral("Rev.9"));
    QCOMPARE(set.m_SetupVersion, QStringLiteral("2.0"));
    QCOMPARE(set.m_ProfileVersion, QStringLiteral("---"));
    QVERIFY(set.m_ExtraVersion.isEmpty());
    QCOMPARE(set.m_CopyrightYear, QStringLiteral("2031"));
    // A six-digit key gets FF as its fourth byte: 556677 becomes 556677FF. The built-in profile
    // sits at -1, ahead of both positive keys.
    QCOMPARE(set.m_Profiles->keys(), QList<int>({-1, 0x11223344, 0x556677FF}));
    QVERIFY(set.m_Profiles->value(0x11223344)->EdgeBlendingFunctions);
    QVERIFY(set.m_Profiles->value(-1)->m_IsBuiltIn);
}

void TestProfileList::foreignFilesFail_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("another identifier") << "[Header Info]\nMagicCode=OTHER-FAMILY-0001\n[Models]\n11223344=A\n";
    // The identifier is compared with regard to case, so this row fails like a wrong one.
    QTest::newRow("identifier in other capitals") << "[Header Info]\nMagicCode=halvane-lumora-01\n[Models]\n11223344=A\n";
    QTest::newRow("no identifier") << "[Header Info]\nRevCode=1\n[Models]\n11223344=A\n";
    QTest::newRow("empty file") << "";
}

void TestProfileList::foreignFilesFail()
{
    QFETCH(QString, text);
    CProfileList set(Write(text), 0);
    QVERIFY(set.m_LoadFailed);
    QCOMPARE(set.m_Profiles->keys(), QList<int>({-1}));
    QVERIFY(set.m_MagicCode.isEmpty());
    // Empty, not the dashes that an accepted file without the entry gives.
    QVERIFY(set.m_ProfileVersion.isEmpty());

    CProfileList missing(m_Dir->filePath(QStringLiteral("none.ini")));
    QVERIFY(missing.m_LoadFailed);
    QCOMPARE(missing.GetProfileList().size(), 1);
}

void TestProfileList::findModel()
{
    const CProfileList set(Write(QLatin1String(kHeader)
                                 + QStringLiteral("[Models]\n11223344=Eight\n556677=Six\n")));
    CModelProfile* profile = nullptr;
    QVERIFY(set.FindModel(0x11, 0x22, 0x33, 0x44, &profile));
    QCOMPARE(profile, set.m_Profiles->value(0x11223344));
    // 8 digits need the fourth byte.
    QVERIFY(!set.FindModel(0x11, 0x22, 0x33, 0x45, &profile));
    // A miss overwrites the pointer from the previous hit, so a caller can use the profile without
    // testing the result first.
    QCOMPARE(profile, set.GetBuiltInProfile());
    // 6 digits match whatever the fourth byte.
    for (const uchar fourth : {uchar(0x00), uchar(0x10), uchar(0xFF)}) {
        QVERIFY(set.FindModel(0x55, 0x66, 0x77, fourth, profile));
        QCOMPARE(profile, set.m_Profiles->value(0x556677FF));
    }
    // The built-in profile has code 0.
    QVERIFY(set.FindModel(0, 0, 0, 0, &profile));
    QVERIFY(profile->m_IsBuiltIn);
}

void TestProfileList::unknownModelGetsBuiltInProfile()
{
    // A code with a first byte of 80h or more sorts below the built-in key.
    const CProfileList set(Write(QLatin1String(kHeader) + QStringLiteral("[Models]\n90112233=High\n")));
    // As a signed int, 90112233 is -1877925325 and so less than -1. A fallback that simply took
    // the first map entry would return this model.
    QVERIFY(set.m_Profiles->firstKey() < CProfileList::BuiltInKey);
    CModelProfile* profile = nullptr;
    QVERIFY(!set.FindModel(0x12, 0x34, 0x56, 0x78, &profile));
    QVERIFY(profile);
    QVERIFY(profile->m_IsBuiltIn);
    QVERIFY(set.FindModel(0x90, 0x11, 0x22, 0x33, &profile));
    QVERIFY(!profile->m_IsBuiltIn);

    // The list starts with the built-in profile all the same.
    const QList<CModelProfile*> profiles = set.GetProfileList();
    QCOMPARE(profiles.size(), 2);
    // shippedModelsDiffer depends on this order when it skips the first list entry.
    QVERIFY(profiles.first()->m_IsBuiltIn);
}

void TestProfileList::modelsSectionEdgeCases_data()
{
    QTest::addColumn<QString>("models");
    QTest::newRow("empty Models section") << "[Models]\n";
    // Section names are matched with regard to case: [MODELS] is not [Models], so its model is not
    // found.
    QTest::newRow("Models header in capitals") << "[MODELS]\n11223344=A\n";
    QTest::newRow("no Models section") << "";
}

void TestProfileList::modelsSectionEdgeCases()
{
    QFETCH(QString, models);
    const CProfileList set(Write(QLatin1String(kHeader) + models));
    QVERIFY(!set.m_LoadFailed);
    CModelProfile* profile = nullptr;
    QVERIFY(!set.FindModel(0x11, 0x22, 0x33, 0x44, &profile));
    QVERIFY(profile && profile->m_IsBuiltIn);
}

void TestProfileList::refusedKeyStopsTheLoad()
{
    // Filled up like other six-digit keys, FFFFFF would be FFFFFFFF, which as an int is -1, the
    // key of the built-in profile. The good model after it and the later terminal section show
    // where reading stops.
    CProfileList set(Write(QLatin1String(kHeader)
                           + QStringLiteral("[Models]\n11223344=A\nFFFFFF=Bad\n55667788=C\n"
                                            "[MultipleSelected InputTerminal]\nCount=1\nCode1=01H\nName1=X\n")));
    QVERIFY(set.m_LoadFailed);
    QCOMPARE(set.m_Profiles->keys(), QList<int>({-1, 0x11223344}));
    QVERIFY(set.m_MultiInputTerminals->IsEmpty());

    // A model without a section prefix fails the load as well.
    CProfileList noPrefix(Write(QLatin1String(kHeader) + QStringLiteral("[Models]\n11223344=\n")));
    QVERIFY(noPrefix.m_LoadFailed);
}

void TestProfileList::laterKeyOfTheSameCodeReplaces()
{
    // Both keys come to 112233FF, once written out and once filled up from six digits.
    const CProfileList set(Write(QLatin1String(kHeader) + QStringLiteral("[Models]\n112233FF=Eight\n112233=Six\n")));
    QCOMPARE(set.m_Profiles->size(), 2);
    QCOMPARE(set.m_Profiles->value(0x112233FF)->m_ModelCodeDigits, 6);
}

void TestProfileList::multipleSelectedInputTerminals()
{
    const CProfileList set(Write(QLatin1String(kHeader)
                                 + QStringLiteral("[Models]\n[MultipleSelected InputTerminal]\nCount=3\n"
                                                  "Code1=01H\nName1=COMPUTER\nShowTerminal1=true\n"
                                                  "Code2=A1H\nName2=HDMI\nShowTerminal2=FALSE\n"
                                                  "Code3=x\nName3=skipped\n")));
    // Count says 3, but Code3 is no hex number, so its entry is dropped and the count is that of
    // the entries kept.
    QCOMPARE(set.m_MultiInputCount, 2);
    const CCodeNameMap* table = set.m_MultiInputTerminals;
    QVERIFY(table->Get(1)->m_bShow);
    QVERIFY(!table->Get(2)->m_bShow);
    QCOMPARE(table->Get(2)->m_nCode, 0xA1);
    QVERIFY(!table->Get(1)->m_bBuiltIn);
}

void TestProfileList::languageReachesTheProfiles()
{
    // The last constructor argument is the language index, counted from 0, so 1 picks the second
    // of the comma-separated names.
    const CProfileList set(Write(QLatin1String(kHeader)
                                 + QStringLiteral("[Models]\n11223344=A\n[A InputTerminal]\nCount=1\n"
                                                  "Code1=01H\nName1=English,Japanese\n")),
                           1);
    const CModelProfile* profile = set.m_Profiles->value(0x11223344);
    QVERIFY(profile->m_LanguageGiven);
    QCOMPARE(profile->m_InputTerminal->Get(1)->m_strName, QStringLiteral("Japanese"));
    QCOMPARE(set.GetBuiltInProfile()->m_LanguageIndex, 1);
}

void TestProfileList::reloadStartsAfresh()
{
    const QString path = Write(QLatin1String(kHeader) + QStringLiteral("[Models]\n11223344=A\n"));
    CProfileList set(path);
    QFile file(path);
    // Opening for writing only truncates the file, so the old model is gone from the disk before
    // the reload.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(kHeader) + "[Models]\n55667788=B\n");
    file.close();
    QVERIFY(set.Load());
    QCOMPARE(set.m_Profiles->keys(), QList<int>({-1, 0x55667788}));

    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Header Info]\nMagicCode=foreign\n");
    file.close();
    QVERIFY(!set.Load());
    // The flag tells about the constructor's load only.
    QVERIFY(!set.m_LoadFailed);
    // The failed reload has dropped 55667788 too: the list does not keep the models of its last
    // good load.
    QCOMPARE(set.m_Profiles->keys(), QList<int>({-1}));
}

void TestProfileList::shippedProfileHoldsTheCatalogue()
{
    const CProfileList set(ShippedProfile());
    QVERIFY(!set.m_LoadFailed);
    QCOMPARE(set.m_MagicCode, QLatin1String(MagicCodeValue));
    QVERIFY(set.m_Profiles->size() >= 4);
    QVERIFY(set.m_MultiInputCount > 0);

    // Every model's Functions section lists the whole catalogue in order,
    // followed by the keys that only the correction tool reads.
    const QStringList toolKeys = {
        "GeometricType", "GeometricMode", "DotSpacing", "SendDataSize", "MinSendDataSize",
        "MarkerType", "GridIconMode", "GridEditMode", "GeometricDataWait", "GeometricSendRetry",
        "XGridDotSpace", "YGridDotSpace", "XImageSize", "YImageSize", "CorrectionRestrict",
        "UnsupportGeometricCorrectionRequest", "Lan2"};
    // A second reader opens the same file, since this test needs the order of the keys within a
    // section, which the profile fields do not show.
    const CIniFile ini(ShippedProfile());
    QStringList models;
    ini.GetKeys(QLatin1String(SectionModels), &models);
    QVERIFY(models.size() >= 3);
    for (const QString& key : models) {
        const QString prefix = ini.GetValue(QLatin1String(SectionModels), key);
        QStringList keys;
        ini.GetKeys(ModelSection(prefix, TableFunctions), &keys);
        // The sizes are compared first: a mismatch ends the test here, before keys.at(i) could run
        // past the end.
        QCOMPARE(keys.size(), FunctionKeyCount + toolKeys.size());
        for (int i = 0; i < FunctionKeyCount; ++i)
            QCOMPARE(keys.at(i), QLatin1String(FunctionKeyTable[i].key));
        QCOMPARE(keys.mid(FunctionKeyCount), toolKeys);
    }
}

void TestProfileList::shippedModelsDiffer()
{
    const CProfileList set(ShippedProfile());
    // Skips the built-in profile, so only models from the file are compared.
    const QList<CModelProfile*> profiles = set.GetProfileList().mid(1);
    QSet<QString> blending, uniformity, gammaTone, lens, terminals, gammaLevel, resolution;
    for (const CModelProfile* profile : profiles) {
        // Two flags joined to one text count as a pair, so 10 and 01 are different values.
        blending << QString::number(profile->EdgeBlendingFunctions) + QString::number(profile->EdgeBlendingMarkerUseAll);
        uniformity << QString::number(profile->UniformityFunctions);
        gammaTone << QString::number(profile->GammaToneFunctions);
        lens << QString::number(profile->LensControlSupported) + QString::number(profile->SetLensCalibration);
        gammaLevel << QString::number(profile->GammaToneLevel);
        resolution << QString::number(profile->ReplaceResolutionH);
        QStringList names;
        for (const CCodeNameEntry* entry : profile->m_InputTerminal->Entries())
            names << entry->m_strName;
        terminals << names.join(QLatin1Char(','));
        QVERIFY(!profile->m_InputTerminal->Get(1)->m_bBuiltIn);
        QCOMPARE(profile->m_GainPicturePreset->Get(1)->m_strBaseName, QLatin1String(PresetHighBright));
    }
    // A set of one value would mean that the models agree on that setting, so each set needs two
    // or more.
    for (const QSet<QString>* values : {&blending, &uniformity, &gammaTone, &lens, &terminals, &gammaLevel,
                                        &resolution})
        QVERIFY(values->size() >= 2);

    // The demo projectors' codes (13h, 15h, 17h, 19h, then 00h 10h FFh) are
    // all listed.
    for (const uchar first : {uchar(0x13), uchar(0x15), uchar(0x17), uchar(0x19)}) {
        CModelProfile* profile = nullptr;
        // For 13h the bytes make 130010FF, which a key of 130010 or of 130010FF matches.
        QVERIFY(set.FindModel(first, 0x00, 0x10, 0xFF, &profile));
    }
}

QTEST_GUILESS_MAIN(TestProfileList)
#include "tst_profilelist.moc"
