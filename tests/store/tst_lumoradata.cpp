/*
 * Tests the state that a CLumoraData keeps and the layout list files it checks, loads and writes.
 * The tests that need a store build their own, through MakeStore or directly where the parent
 * object, the language or the profile path matters, and read its members to see what a call has
 * changed. initTestCase has to come first: it switches the standard paths to test mode and makes
 * sure of the temporary folder that the file tests share. The names used in that folder differ
 * from test to test, so one test doesn't meet the files of another.
 */
#include <QtTest>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/CommandFunctions.h"
#include "core/DeviceAccess.h"
#include "model/IniFile.h"
#include "model/ProfileKeys.h"
#include "model/ProfileList.h"
#include "model/ProjectorData.h"
#include "platform/UserFolders.h"
#include "store/CommandLine.h"
#include "store/LumoraData.h"
#include "store/OptionSettings.h"
#include "store/RegistrySettings.h"

#include "StoreTestSupport.h"

namespace {

// Section and key names of the layout list header, used to read it back from a model after a check
// or a write.
const QString kHeader = QStringLiteral("Header Info");
const QString kMagic = QStringLiteral("MagicCode");
const QString kRev = QStringLiteral("RevCode");

// The expected MagicCode as a QString, the type in which it is compared; LayoutText takes the byte
// constant itself.
QString Family()
{
    return QString::fromLatin1(ProfileKeys::MagicCodeValue);
}

// Builds a layout list with a header and one setting, number 001. The default RevCode differs from
// the Rev.1.0 expected after a check, so a value merely carried over from the file would show.
QByteArray LayoutText(const QByteArray& magic, const QByteArray& rev = "Rev.0.9")
{
    return "[Header Info]\r\nMagicCode=" + magic + "\r\nRevCode=" + rev
           + "\r\n[Setting 001]\r\nSettingName=Hall\r\n";
}

} // namespace

class TestLumoraData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void constructionWiresEngineAndTables();
    void demoSwitchSetsOfflineAndDemo_data();
    void demoSwitchSetsOfflineAndDemo();
    void optionRecordKeepsNothingBetweenStores();
    void ackKeysStartAtOneAndWrap();
    void lookups();
    void loadProfileFreesGroupSlots();
    void loadProfileWithoutFileKeepsFirstSet_data();
    void loadProfileWithoutFileKeepsFirstSet();
    void layoutListPathKeepsUserFolderNames();
    void checkLayoutListHeader_data();
    void checkLayoutListHeader();
    void checkLayoutListFileLeavesFileAlone();
    void checkImportFileLeavesStoreModel();
    void dropFreedSettingSectionsUsesTableGiven();
    void writeIniReportsFailedWrite();
    void twoStoresShareNothing();

private:
    // Removed with its contents when the test object is destroyed.
    QTemporaryDir m_Dir;
};

// A failure in here stops the whole run, so without a usable folder the file tests aren't started
// at all.
void TestLumoraData::initTestCase()
{
    // In test mode the writable standard locations lie in separate test folders, so paths taken
    // from there don't lead to the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_Dir.isValid());
}

void TestLumoraData::constructionWiresEngineAndTables()
{
    // Only the program name is passed, so no switch has a part in the state checked below.
    const CLumoraData store(QStringList{QStringLiteral("lumora")}, nullptr, ShippedProfilePath());

    QVERIFY(store.m_CommandFunctions);
    QVERIFY(store.m_DeviceAccess);
    QVERIFY(store.m_ProjectorMap);
    // These compare addresses: the engine has to work on the very map and device access of the
    // store, or it wouldn't see the projectors added there later.
    QCOMPARE(store.m_CommandFunctions->GetProjectorMap(), store.m_ProjectorMap);
    QCOMPARE(store.m_CommandFunctions->GetDeviceAccess(), store.m_DeviceAccess);
    QVERIFY(store.m_ProjectorMap->isEmpty());

    QVERIFY(store.m_LayoutIni);
    QVERIFY(store.m_LayoutIni->GetSectionNames().isEmpty());
    // One entry for each number from 0 to 2256, so that a setting number is its own index. Entry 0
    // belongs to no projector, since CreateProjector refuses that id.
    QCOMPARE(store.m_UsedSettingNumbers->size(), 2257);
    QCOMPARE(store.m_FreedSettingNumbers->size(), 2257);
    QVERIFY(!store.m_UsedSettingNumbers->contains(true));
    QVERIFY(!store.m_FreedSettingNumbers->contains(true));
    // The slots stay empty until the profile is loaded in the UI language.
    QVERIFY(store.m_GroupSlots->isEmpty());
    QVERIFY(store.m_Groups->isEmpty());
    QVERIFY(!store.m_ExportProjectorMap);
    QVERIFY(!store.m_ExportGroups);

    // Init's profile set is in English, whatever the UI language.
    QVERIFY(store.m_ProfileList);
    QVERIFY(!store.m_ProfileList->m_LoadFailed);
    QCOMPARE(store.m_ProfileList->m_LanguageIndex, 0);
    QVERIFY(store.m_LanguageInfo.m_bTranslatorReady);
    QVERIFY(store.m_CommandLine);

    // The first NewAckKey call steps this to 1.
    QCOMPARE(store.m_AckKey, 0);
    QCOMPARE(store.m_CurrentMainTab, 0);
    QCOMPARE(store.m_CorrectionToolWindow, quintptr(0));
    QVERIFY(!store.m_OfflineMode);
    QVERIFY(!store.m_DemoMode);
    QVERIFY(store.m_LayoutChangeTime > 0);
}

// The demo switch sets both flags and is read in either case; /LOG is a valid switch that must
// leave them alone.
void TestLumoraData::demoSwitchSetsOfflineAndDemo_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("demo");

    QTest::newRow("none") << QStringList() << false;
    QTest::newRow("/DEMO") << QStringList{QStringLiteral("/DEMO")} << true;
    QTest::newRow("/demo") << QStringList{QStringLiteral("/demo")} << true;
    QTest::newRow("/LOG") << QStringList{QStringLiteral("/LOG")} << false;
}

void TestLumoraData::demoSwitchSetsOfflineAndDemo()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, demo);

    const auto store = MakeStore(arguments);
    QCOMPARE(store->m_OfflineMode, demo);
    QCOMPARE(store->m_DemoMode, demo);
    // Setting the opposite of what the command line gave makes the flag change in every row: on
    // where there was no demo switch, off where there was one.
    store->SetOfflineMode(!demo);
    QCOMPARE(store->m_OfflineMode, !demo);
}

// Edits the options of one store and passes them to its registry record, then expects the next
// store to begin with the defaults again.
void TestLumoraData::optionRecordKeepsNothingBetweenStores()
{
    const QString userFolder = platform::LumoraUserFolder();
    QVERIFY(!userFolder.isEmpty());
    {
        const auto store = MakeStore({QStringLiteral("/LOG=D:/logs")});
        const COptionSettings& options = *store->m_OptionSettings;
        QVERIFY(options.m_bSaveLog);
        QVERIFY(!options.m_bAutoUpdate);
        QCOMPARE(options.m_nAutoUpdateInterval, 1);
        QCOMPARE(options.m_strSaveLogPath, userFolder);
        // The main window copies the command line's log folder in itself.
        QCOMPARE(store->m_CommandLine->m_strLogFolder, QStringLiteral("D:/logs"));

        store->m_OptionSettings->m_bAutoUpdate = true;
        store->m_OptionSettings->m_nAutoUpdateInterval = 9;
        store->m_OptionSettings->m_strSaveLogPath = QStringLiteral("D:/logs");
        // The edited values differ from the defaults checked above, 9 against 1 for the interval,
        // so a field that StoreSettings didn't copy would show.
        store->StoreSettings();
        const COptionSettings& kept = *store->m_RegistrySettings->m_pOptionSettings;
        QVERIFY(kept.m_bAutoUpdate);
        QCOMPARE(kept.m_nAutoUpdateInterval, 9);
        QCOMPARE(kept.m_strSaveLogPath, QStringLiteral("D:/logs"));
        // Load and Save are checked for their return values only; that nothing is carried over is
        // shown by the new store below.
        QCOMPARE(store->m_RegistrySettings->Load(), 1);
        QCOMPARE(store->m_RegistrySettings->Save(-1), 0);
    }
    // The first store was destroyed at the end of the block, so the two are never alive together,
    // as with two runs of the program.
    const auto next = MakeStore();
    QVERIFY(!next->m_OptionSettings->m_bAutoUpdate);
    QCOMPARE(next->m_OptionSettings->m_nAutoUpdateInterval, 1);
    QCOMPARE(next->m_OptionSettings->m_strSaveLogPath, userFolder);
}

// Keys count up from 1 and start at 1 again after the largest int, so 0 isn't handed out and the
// counter doesn't overflow. Setting it to 2147483646 gives 2147483647 next, then 1, then 2.
void TestLumoraData::ackKeysStartAtOneAndWrap()
{
    const auto store = MakeStore();
    QCOMPARE(store->NewAckKey(), 1);
    QCOMPARE(store->NewAckKey(), 2);
    store->m_AckKey = 2147483646;
    QCOMPARE(store->NewAckKey(), 2147483647);
    QCOMPARE(store->NewAckKey(), 1);
    QCOMPARE(store->NewAckKey(), 2);
}

void TestLumoraData::lookups()
{
    const auto store = MakeStore();
    QCOMPARE(store->GetProjectorCount(), 0);
    QVERIFY(!store->GetProjector(1));
    QVERIFY(store->GetProjectorIds(false).isEmpty());

    // Created out of order, so the list 1, 3, 7 below has to come from sorting by id and not from
    // the order of creation.
    CProjectorData* seven = store->CreateProjector(7);
    CProjectorData* one = store->CreateProjector(1);
    CProjectorData* three = store->CreateProjector(3);
    QVERIFY(one && three && seven);
    // A disabled record still counts and is listed by GetProjectorIds(false); with true it is left
    // out, which gives 3 and 7.
    one->m_Enabled = false;

    QCOMPARE(store->GetProjectorCount(), 3);
    QCOMPARE(store->GetProjector(3), three);
    QCOMPARE(store->GetProjectorLocked(7), seven);
    QVERIFY(!store->GetProjector(5));
    QVERIFY(!store->GetProjectorLocked(5));
    QCOMPARE(store->GetProjectorIds(false), (QList<int>{1, 3, 7}));
    QCOMPARE(store->GetProjectorIds(true), (QList<int>{3, 7}));
    // Creating a record also takes its number in this table, which keeps AddProjector from giving
    // the same id out again.
    QVERIFY(store->m_UsedSettingNumbers->at(7));
    QCOMPARE(seven->m_ProfileList, store->m_ProfileList);

    // An id that is taken or out of range never gets a record over it.
    QVERIFY(!store->CreateProjector(7));
    // 0 and 2257 lie just outside the range of 1 to 2256.
    QVERIFY(!store->CreateProjector(0));
    QVERIFY(!store->CreateProjector(2257));
    QCOMPARE(store->GetProjector(7), seven);
    // The lock is free again after every lookup.
    QVERIFY(store->m_DataMutex.tryLock());
    store->m_DataMutex.unlock();
}

void TestLumoraData::loadProfileFreesGroupSlots()
{
    // /L=JP selects language index 1, which tells the loaded set from the constructor's set with
    // index 0.
    CLumoraData store(QStringList{QStringLiteral("lumora"), QStringLiteral("/L=JP")}, nullptr,
                      ShippedProfilePath());
    CProfileList* first = store.m_ProfileList;
    QVERIFY(store.LoadProfile());
    // The old pointer serves only as an address to compare; nothing is read through it after the
    // load.
    QVERIFY(store.m_ProfileList != first);
    QCOMPARE(store.m_ProfileList->m_LanguageIndex, 1);
    // LoadProfile makes 256 slots with the value 4 in each, and ClearAll has to come back to the
    // same table.
    QCOMPARE(*store.m_GroupSlots, QVector<int>(256, 4).toList());
}

// Three reasons for a load to fail: no file, a header with another MagicCode, and a file without
// the header section.
void TestLumoraData::loadProfileWithoutFileKeepsFirstSet_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("missing");

    QTest::newRow("missing") << QByteArray() << true;
    QTest::newRow("foreign") << QByteArray("[Header Info]\r\nMagicCode=SOMEONE-ELSE-0001\r\n") << false;
    QTest::newRow("no header") << QByteArray("[Models]\r\nCount=0\r\n") << false;
}

// The constructor already marks its set as failed for these files. LoadProfile must then fail too
// and change nothing: the same set stays in place and the slots stay empty.
void TestLumoraData::loadProfileWithoutFileKeepsFirstSet()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, missing);

    const QString path = m_Dir.filePath(QStringLiteral("profile-%1.ini").arg(QTest::currentDataTag()));
    if (!missing)
        QVERIFY(WriteText(path, content));
    else
        QFile::remove(path);

    CLumoraData store(QStringList{QStringLiteral("lumora")}, nullptr, path);
    CProfileList* first = store.m_ProfileList;
    QVERIFY(first);
    QVERIFY(first->m_LoadFailed);
    // An expected message that doesn't come fails the test, so this also checks that LoadProfile
    // logs it. It stands after the constructor and therefore covers the LoadProfile call alone.
    if (missing)
        QTest::ignoreMessage(QtDebugMsg, "!!! [Profile.ini] didn't exist !!!");
    QVERIFY(!store.LoadProfile());
    QCOMPARE(store.m_ProfileList, first);
    QVERIFY(store.m_GroupSlots->isEmpty());
}

// The per-user folder is taken whole from the platform: a folder of the
// user's own called "lumora" (any case) further up stays as it is.
void TestLumoraData::layoutListPathKeepsUserFolderNames()
{
    // Kept so that it can be put back; the changed HOME would otherwise stay in force for the
    // tests that follow.
    const QByteArray oldHome = qgetenv("HOME");
    // The program's name occurs twice in the user's part of the path, in two spellings, so code
    // that searched the whole path for it would cut or change the wrong folder.
    const QString home = m_Dir.filePath(QStringLiteral("Lumora/lumora/home"));
    QVERIFY(QDir().mkpath(home));
    qputenv("HOME", QFile::encodeName(home));
    // Both paths are read while HOME points to the new folder. HOME is restored before the first
    // check, because a failing QCOMPARE leaves the function at once.
    const QString path = CLumoraData::GetLayoutListPath();
    const QString folder = platform::LumoraUserFolder();
    qputenv("HOME", oldHome);

    QCOMPARE(path, folder + QStringLiteral("/layout.lst"));
    QVERIFY2(path.startsWith(home + QLatin1Char('/')), qPrintable(path));
    QVERIFY2(path.endsWith(QStringLiteral("/Halvane/Lumora/layout.lst")), qPrintable(path));
    // A folder name added twice in a row could pass the checks above, since they look only at the
    // two ends of the path; the count finds it.
    QCOMPARE(path.count(QStringLiteral("Halvane")), 1);
}

// result is -1 for a missing file, -2 for a MagicCode that is absent or different, and 0 for a
// match. The last two columns tell whether the file and its setting are there after the check.
void TestLumoraData::checkLayoutListHeader_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("fileKept");
    QTest::addColumn<bool>("settingKept");

    QTest::newRow("missing") << QByteArray() << true << -1 << false << false;
    QTest::newRow("ours") << LayoutText(ProfileKeys::MagicCodeValue) << false << 0 << true << true;
    QTest::newRow("other family") << LayoutText("SOMEONE-ELSE-0001") << false << -2 << false << false;
    // The comparison is case-sensitive, so the right code in small letters is refused like a
    // foreign one.
    QTest::newRow("other case") << LayoutText(QByteArray(ProfileKeys::MagicCodeValue).toLower())
                                << false << -2 << false << false;
    QTest::newRow("no header") << QByteArray("[Setting 001]\r\nSettingName=Hall\r\n") << false << -2
                               << false << false;
}

// This check acts on what it finds: a matching file is loaded into m_LayoutIni, and one that
// doesn't match is gone from its path afterwards.
void TestLumoraData::checkLayoutListHeader()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, missing);
    QFETCH(int, result);
    QFETCH(bool, fileKept);
    QFETCH(bool, settingKept);

    const QString path = m_Dir.filePath(QStringLiteral("header-%1.lst").arg(QTest::currentDataTag()));
    if (!missing)
        QVERIFY(WriteText(path, content));

    const auto store = MakeStore();
    QCOMPARE(store->CheckLayoutListHeader(path), result);
    QCOMPARE(QFile::exists(path), fileKept);
    // The header entries are set in every case, RevCode anew.
    QCOMPARE(store->m_LayoutIni->GetValue(kHeader, kMagic), Family());
    QCOMPARE(store->m_LayoutIni->GetValue(kHeader, kRev), QStringLiteral("Rev.1.0"));
    // Only the setting of an accepted file may reach the model; nothing of a refused one may stay
    // beside the new header.
    QCOMPARE(store->m_LayoutIni->HasSection(QStringLiteral("Setting 001")), settingKept);
}

// Gives the same codes as CheckLayoutListHeader, but neither removes a foreign file nor loads
// anything into the store.
void TestLumoraData::checkLayoutListFileLeavesFileAlone()
{
    const QString foreign = m_Dir.filePath(QStringLiteral("file-foreign.lst"));
    const QString ours = m_Dir.filePath(QStringLiteral("file-ours.lst"));
    QVERIFY(WriteText(foreign, LayoutText("SOMEONE-ELSE-0001")));
    QVERIFY(WriteText(ours, LayoutText(ProfileKeys::MagicCodeValue)));

    const auto store = MakeStore();
    QCOMPARE(store->CheckLayoutListFile(m_Dir.filePath(QStringLiteral("file-none.lst"))), -1);
    QCOMPARE(store->CheckLayoutListFile(foreign), -2);
    QCOMPARE(store->CheckLayoutListFile(ours), 0);
    QVERIFY(QFile::exists(foreign));
    // The file checked last was a matching one, so the empty model shows that even an accepted
    // file isn't loaded.
    QVERIFY(store->m_LayoutIni->GetSectionNames().isEmpty());
}

void TestLumoraData::checkImportFileLeavesStoreModel()
{
    const QString foreign = m_Dir.filePath(QStringLiteral("import-foreign.lst"));
    QVERIFY(WriteText(foreign, LayoutText("SOMEONE-ELSE-0001")));
    const QString ours = m_Dir.filePath(QStringLiteral("import-ours.lst"));
    QVERIFY(WriteText(ours, LayoutText(ProfileKeys::MagicCodeValue)));

    const auto store = MakeStore();
    // A setting already in the model, under another number than the file's 001, so that the two
    // can be told apart.
    store->m_LayoutIni->SetValue(QStringLiteral("Setting 004"), QStringLiteral("SettingName"),
                                 QStringLiteral("Left"));
    QCOMPARE(store->CheckImportFile(foreign), -2);
    QVERIFY(QFile::exists(foreign));
    QCOMPARE(store->m_LayoutIni->GetValue(QStringLiteral("Setting 004"), QStringLiteral("SettingName")),
             QStringLiteral("Left"));
    // The layout model of a new store is empty, so this entry was set during the import check; the
    // settings themselves stay as they were.
    QCOMPARE(store->m_LayoutIni->GetValue(kHeader, kMagic), Family());
    QVERIFY(!store->m_LayoutIni->HasSection(QStringLiteral("Setting 001")));

    QCOMPARE(store->CheckImportFile(m_Dir.filePath(QStringLiteral("import-none.lst"))), -1);
    QCOMPARE(store->CheckImportFile(ours), 0);
    QVERIFY(!store->m_LayoutIni->HasSection(QStringLiteral("Setting 001")));
}

// The table handed in decides which sections go: an export passes its own
// table, and the running list's freed numbers must not reach its file.
void TestLumoraData::dropFreedSettingSectionsUsesTableGiven()
{
    const auto store = MakeStore();
    CIniFile ini;
    // The section names are matched in their zero-filled form: number 7 drops Setting 007 but not
    // Setting 7. With 2256 the three digits prove to be a least width and not a limit.
    for (const char* section : {"Setting 005", "Setting 007", "Setting 7", "Setting 123", "Setting 2256"})
        ini.SetValue(QString::fromLatin1(section), QStringLiteral("SettingName"), QStringLiteral("x"));

    (*store->m_FreedSettingNumbers)[5] = true;
    // Number 5 is marked only in the store's table, so Setting 005 has to survive.
    QList<bool> freed = QVector<bool>(2257, false).toList();
    freed[7] = true;
    freed[123] = true;
    freed[2256] = true;
    CLumoraData::DropFreedSettingSections(freed, &ini);

    QCOMPARE(ini.GetSectionNames(), (QStringList{QStringLiteral("Setting 005"), QStringLiteral("Setting 7")}));
    // Dropping a section doesn't clear its mark in the table.
    QVERIFY(freed[7]);
}

void TestLumoraData::writeIniReportsFailedWrite()
{
    CIniFile ini;
    CLumoraData::WriteLayoutListHeader(&ini);

    // A plain file in the place of a folder makes the path unwritable whatever the user's rights
    // are; file permissions wouldn't stop an administrator.
    const QString blocker = m_Dir.filePath(QStringLiteral("blocker"));
    QVERIFY(WriteText(blocker, "not a folder"));
    const QString unwritable = blocker + QStringLiteral("/layout.lst");
    QCOMPARE(CLumoraData::WriteIni(unwritable, &ini), -3);
    QCOMPARE(CLumoraData::WriteIniReplace(unwritable, &ini), -3);
    QCOMPARE(CLumoraData::WriteIni(unwritable, nullptr), -3);

    // The folder "new" doesn't exist yet, so the first write has to create it.
    const QString merged = m_Dir.filePath(QStringLiteral("new/merged.lst"));
    const QString replaced = m_Dir.filePath(QStringLiteral("new/replaced.dat"));
    QCOMPARE(CLumoraData::WriteIni(merged, &ini), 0);
    QCOMPARE(CLumoraData::WriteIniReplace(replaced, &ini), 0);
    // New CIniFile objects read the files, so the values come from the disk and not from ini.
    QCOMPARE(CIniFile(merged).GetValue(kHeader, kMagic), Family());
    QCOMPARE(CIniFile(replaced).GetValue(kHeader, kRev), QStringLiteral("Rev.1.0"));
}

// Fills one store, then builds and destroys another beside it. The second has to start empty, and
// its end must take nothing away from the first.
void TestLumoraData::twoStoresShareNothing()
{
    // Declared before the stores, so these parents of the translators outlive them.
    QObject firstParent;
    QObject secondParent;
    CLumoraData first(QStringList{QStringLiteral("lumora")}, &firstParent, ShippedProfilePath());
    QVERIFY(first.LoadProfile());
    QVERIFY(first.AddProjector(QString(), 0, 1, QStringLiteral("127.0.0.1"), QStringLiteral("7142"),
                               true, QString()));
    QVERIFY(first.AddGroup(QStringLiteral("Hall")) > 0);
    {
        CLumoraData second(QStringList{QStringLiteral("lumora")}, &secondParent, ShippedProfilePath());
        QCOMPARE(second.GetProjectorCount(), 0);
        QVERIFY(second.m_Groups->isEmpty());
        QVERIFY(second.m_ProjectorMap != first.m_ProjectorMap);
        QVERIFY(second.m_CommandFunctions != first.m_CommandFunctions);
        QVERIFY(second.m_ProfileList != first.m_ProfileList);
        QCOMPARE(second.m_LanguageInfo.m_pTranslator->parent(), &secondParent);
    }
    // Checked after the second store is gone, when a shared map or translator would have been
    // destroyed with it.
    QCOMPARE(first.GetProjectorCount(), 1);
    QCOMPARE(first.GetNamedGroupCount(), 1);
    QVERIFY(first.m_LanguageInfo.m_pTranslator);
    QCOMPARE(first.m_LanguageInfo.m_pTranslator->parent(), &firstParent);
}

// Runs the tests on a QCoreApplication, without a GUI. The class with Q_OBJECT is declared in a
// .cpp, so the moc code has to be included below.
QTEST_GUILESS_MAIN(TestLumoraData)
#include "tst_lumoradata.moc"
