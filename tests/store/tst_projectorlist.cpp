/*
 * Tests how CLumoraData gives out projector ids and setting names, and how it frees numbers when
 * projectors are deleted singly, all together or for want of a group. Two tables tie this
 * together: m_UsedSettingNumbers tells which ids are taken, and m_FreedSettingNumbers tells which
 * sections DropFreedSettingSections removes from a layout list. A deletion clears the id in the
 * first and marks the section's number in the second, and these two numbers can differ. The tests
 * each work on a new store from MakeStore, so no number is carried over between them or between
 * data rows. initTestCase comes first and switches the standard paths to test mode.
 */
#include <QtTest>

#include <QStandardPaths>

#include "model/IniFile.h"
#include "model/ProjectorData.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"

#include "StoreTestSupport.h"

class TestProjectorList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void addTakesLowestFreeId_data();
    void addTakesLowestFreeId();
    void addFillsRecord();
    void settingNames_data();
    void settingNames();
    void settingNameWhenAllNumbersTaken();
    void deleteFreesSectionNumber_data();
    void deleteFreesSectionNumber();
    void deleteSkipsUnknownIds();
    void deleteAllFreesEveryNumber();
    void deleteUngroupedProjectors();
    void clearAll();
};

void TestProjectorList::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

// The existing ids get records, the deleted ones lose them again, and the reserved ones are only
// marked as used. id is what AddProjector must then choose, with 0 for no record at all.
void TestProjectorList::addTakesLowestFreeId_data()
{
    QTest::addColumn<QList<int>>("existing");
    QTest::addColumn<QList<int>>("deleted");
    // Numbers held by sections that were not read (serial settings).
    QTest::addColumn<QList<int>>("reserved");
    QTest::addColumn<int>("id");

    QTest::newRow("empty list") << QList<int>{} << QList<int>{} << QList<int>{} << 1;
    QTest::newRow("1 to 5, 3 deleted") << QList<int>{1, 2, 3, 4, 5} << QList<int>{3} << QList<int>{} << 3;
    QTest::newRow("gap") << QList<int>{1, 2, 4} << QList<int>{} << QList<int>{} << 3;
    QTest::newRow("lowest of two gaps") << QList<int>{2, 4} << QList<int>{} << QList<int>{} << 1;
    // Number 2 has a record and 1 and 3 are reserved, so 4 is the lowest one left.
    QTest::newRow("reserved number skipped") << QList<int>{2} << QList<int>{} << QList<int>{1, 3} << 4;
    QTest::newRow("after the last") << QList<int>{1, 2, 3} << QList<int>{} << QList<int>{} << 4;
    QTest::newRow("all deleted") << QList<int>{1, 2} << QList<int>{1, 2} << QList<int>{} << 1;
    // -2256 marks 1 to 2255 and leaves the last number free; -2257 in the next row marks 2256 as
    // well, and the add has to fail.
    QTest::newRow("only 2256 left") << QList<int>{} << QList<int>{} << QList<int>{-2256} << 2256;
    QTest::newRow("none left") << QList<int>{} << QList<int>{} << QList<int>{-2257} << 0;
}

// A negative entry in reserved marks every number below its absolute value.
void TestProjectorList::addTakesLowestFreeId()
{
    QFETCH(QList<int>, existing);
    QFETCH(QList<int>, deleted);
    QFETCH(QList<int>, reserved);
    QFETCH(int, id);

    const auto store = MakeStore();
    for (const int n : existing)
        QVERIFY(store->CreateProjector(n));
    // Rows without deletions pass an empty list, which leaves the store as it is.
    store->DeleteModifyProjectors(deleted);
    for (const int n : reserved) {
        if (n > 0) {
            (*store->m_UsedSettingNumbers)[n] = true;
            continue;
        }
        // Marking numbers without creating records fills the range quickly, and shows that a
        // number can be taken with no record behind it.
        for (int i = 1; i < -n; ++i)
            (*store->m_UsedSettingNumbers)[i] = true;
    }
    const int before = store->GetProjectorCount();

    CProjectorData* record = store->AddProjector(QString(), 0, 1, QStringLiteral("192.168.0.20"),
                                                 QStringLiteral("7142"), true, QString());
    if (id == 0) {
        QVERIFY(!record);
        // A refused add must not leave a record behind.
        QCOMPARE(store->GetProjectorCount(), before);
        return;
    }
    QVERIFY(record);
    QCOMPARE(record->m_SettingNumber, id);
    QCOMPARE(store->GetProjector(id), record);
    QVERIFY(store->m_UsedSettingNumbers->at(id));
    // A new record's key name has no zero filling: id 3 gives Setting 3, while sections in the
    // list have the form Setting 003.
    QCOMPARE(record->m_KeyName, QStringLiteral("Setting %1").arg(id));
}

void TestProjectorList::addFillsRecord()
{
    const auto store = MakeStore();
    CProjectorData* record = store->AddProjector(QStringLiteral("Left wall"), 0, 0,
                                                 QStringLiteral("projector-left"),
                                                 QStringLiteral("10000"), false,
                                                 QStringLiteral("upper row"));
    QVERIFY(record);
    QCOMPARE(record->m_SettingName, QStringLiteral("Left wall"));
    // Set as long as the record has no section in the layout list; SettingNumberOf then gives 0,
    // whatever number the key name carries.
    QVERIFY(record->m_NeedsKeyName);
    QCOMPARE(record->m_KeyName, QStringLiteral("Setting 1"));
    QCOMPARE(record->m_DeviceType, 0);
    QCOMPARE(record->m_LanType, 0);
    // Address and port are kept as the text given, so a host name comes back unchanged.
    QCOMPARE(record->m_Address, QStringLiteral("projector-left"));
    QCOMPARE(record->m_PortText, QStringLiteral("10000"));
    QVERIFY(!record->m_Enabled);
    QCOMPARE(record->m_Comment.GetString(), QStringLiteral("upper row"));
    QCOMPARE(record->m_ProfileList, store->m_ProfileList);
    QVERIFY(record->m_GroupList.isEmpty());
}

// An empty given name is replaced by Setting and the lowest number that no name in the list uses;
// any other name is kept.
void TestProjectorList::settingNames_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty list") << QStringList{} << QString() << "Setting1";
    // SettingX has no number and is passed over, so 2 is the first gap.
    QTest::newRow("1 3 X") << QStringList{"Setting1", "Setting3", "SettingX"} << QString() << "Setting2";
    QTest::newRow("1 2 4") << QStringList{"Setting1", "Setting2", "Setting4"} << QString() << "Setting3";
    // 01 is read as the number 1, so a second name with that number isn't made.
    QTest::newRow("zero-filled takes its number")
        << QStringList{"Setting01"} << QString() << "Setting2";
    QTest::newRow("base alone not counted") << QStringList{"Setting"} << QString() << "Setting1";
    QTest::newRow("case counts") << QStringList{"setting1", "SETTING2"} << QString() << "Setting1";
    // Numbers count from 1 up, so 0 and -1 leave Setting1 free.
    QTest::newRow("zero and negative") << QStringList{"Setting0", "Setting-1"} << QString() << "Setting1";
    // The blank before the 1 doesn't hide it: the number counts as taken and 2 is next.
    QTest::newRow("other names") << QStringList{"Hall", "Setting 1"} << QString() << "Setting2";
    // This string is empty but not null, and has to be treated like the null QString() of the rows
    // above.
    QTest::newRow("empty given") << QStringList{"Setting1"} << QString("") << "Setting2";
    QTest::newRow("given name kept") << QStringList{"Setting1"} << QString("Hall") << "Hall";
}

void TestProjectorList::settingNames()
{
    QFETCH(QStringList, names);
    QFETCH(QString, given);
    QFETCH(QString, expected);

    const auto store = MakeStore();
    // The names are written into the records after the add, so the list holds exactly these texts
    // whatever AddProjector does with a name.
    for (const QString& name : names) {
        CProjectorData* record = store->AddProjector(QStringLiteral("x"), 0, 1, QString(), QString(),
                                                     true, QString());
        QVERIFY(record);
        record->m_SettingName = name;
    }
    CProjectorData* added = store->AddProjector(given, 0, 1, QString(), QString(), true, QString());
    QVERIFY(added);
    QCOMPARE(added->m_SettingName, expected);
}

// MakeUniqueSettingName works on whatever map it is given, so a full list is built here without
// adding 2256 projectors to the store. The map holds plain pointers; records owns the objects.
void TestProjectorList::settingNameWhenAllNumbersTaken()
{
    const auto store = MakeStore();
    QMap<int, CProjectorData*> map;
    std::vector<std::unique_ptr<CProjectorData>> records;
    for (int k = 1; k <= 2256; ++k) {
        records.push_back(std::make_unique<CProjectorData>(store->m_ProfileList, k));
        records.back()->m_SettingName = QStringLiteral("Hall%1").arg(k);
        map.insert(k, records.back().get());
    }
    // With Hall1 to Hall2256 taken no number is left, and the bare name is returned.
    QCOMPARE(CLumoraData::MakeUniqueSettingName(&map, QStringLiteral("Hall")), QStringLiteral("Hall"));
    // Renaming the last record gives up 2256, the only gap then. The name Hall itself takes no
    // number.
    records.back()->m_SettingName = QStringLiteral("Hall");
    QCOMPARE(CLumoraData::MakeUniqueSettingName(&map, QStringLiteral("Hall")), QStringLiteral("Hall2256"));
    // Without a map no name counts as taken, so the number is 1.
    QCOMPARE(CLumoraData::MakeUniqueSettingName(nullptr, QStringLiteral("Hall")), QStringLiteral("Hall1"));
}

// The number to free comes from the key name and not from the id: id 4 with Setting 001 frees 1. A
// record that was never saved frees nothing, although its key name has a 5 in it.
void TestProjectorList::deleteFreesSectionNumber_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("keyName");
    QTest::addColumn<bool>("newRecord");
    // The number whose section the next save drops; 0 for none.
    QTest::addColumn<int>("freed");

    QTest::newRow("read from the list") << 3 << "Setting 003" << false << 3;
    QTest::newRow("saved under another number") << 4 << "Setting 001" << false << 1;
    QTest::newRow("saved as 1000") << 2 << "Setting 1000" << false << 1000;
    QTest::newRow("never saved") << 5 << "Setting 5" << true << 0;
    QTest::newRow("key name without number") << 6 << "Setting" << false << 0;
}

// The section of a record is named by its setting number, which can differ
// from its id once a record added during the run was saved: the number
// freed must be the section's, or the deleted projector comes back at the
// next start.
void TestProjectorList::deleteFreesSectionNumber()
{
    QFETCH(int, id);
    QFETCH(QString, keyName);
    QFETCH(bool, newRecord);
    QFETCH(int, freed);

    const auto store = MakeStore();
    CProjectorData* record = store->CreateProjector(id);
    QVERIFY(record);
    record->m_KeyName = keyName;
    record->m_NeedsKeyName = newRecord;
    // Asked before the deletion, because the record is gone afterwards.
    QCOMPARE(CLumoraData::SettingNumberOf(record), freed);

    // The deletion has to log this line with the id; if it doesn't come, the test fails.
    QTest::ignoreMessage(QtDebugMsg,
                         qPrintable(QStringLiteral("CLumoraData::DeleteModifyProjectors Delete Device: [%1]").arg(id)));
    QCOMPARE(store->DeleteModifyProjectors({id}), 0);
    QVERIFY(!store->GetProjector(id));
    // The id is free again in every row, even where no section number is marked.
    QVERIFY(!store->m_UsedSettingNumbers->at(id));
    // Goes through the whole table, so the id marked beside the section number would show. The
    // second condition keeps entry 0 from being expected as set in the rows with freed 0.
    for (int n = 0; n < store->m_FreedSettingNumbers->size(); ++n)
        QCOMPARE(store->m_FreedSettingNumbers->at(n), n == freed && freed != 0);

    CIniFile ini;
    // The sections cover the numbers that the rows free, 1, 3 and 1000. Sections 4 and 5 belong to
    // ids deleted in rows where these numbers must not be dropped.
    for (const int n : {1, 3, 4, 5, 1000})
        ini.SetValue(QStringLiteral("Setting %1").arg(n, 3, 10, QLatin1Char('0')),
                     QStringLiteral("SettingName"), QStringLiteral("x"));
    CLumoraData::DropFreedSettingSections(*store->m_FreedSettingNumbers, &ini);
    if (freed != 0)
        QVERIFY(!ini.HasSection(QStringLiteral("Setting %1").arg(freed, 3, 10, QLatin1Char('0'))));
    // One of the five sections goes when a number is freed, and none otherwise.
    QCOMPARE(ini.GetSectionNames().size(), freed != 0 ? 4 : 5);
}

void TestProjectorList::deleteSkipsUnknownIds()
{
    const auto store = MakeStore();
    for (const int n : {1, 2, 3})
        QVERIFY(store->CreateProjector(n));
    // 9 has no record and 2 is listed twice; neither counts as an error, and only projector 1 is
    // left.
    QCOMPARE(store->DeleteModifyProjectors({2, 9, 3, 2}), 0);
    QCOMPARE(store->GetProjectorIds(false), QList<int>{1});
    // Passing over an id must not leave the data mutex locked.
    QVERIFY(store->m_DataMutex.tryLock());
    store->m_DataMutex.unlock();
    QCOMPARE(store->DeleteModifyProjectors({}), 0);
    QCOMPARE(store->GetProjectorCount(), 1);
}

void TestProjectorList::deleteAllFreesEveryNumber()
{
    const auto store = MakeStore();
    for (const int n : {1, 2, 3}) {
        CProjectorData* record = store->CreateProjector(n);
        // The deletion takes the number to free from this name, so the records need one with
        // digits.
        record->m_KeyName = QStringLiteral("Setting %1").arg(n, 3, 10, QLatin1Char('0'));
    }
    QCOMPARE(store->DeleteAllProjectors(), 0);
    QCOMPARE(store->GetProjectorCount(), 0);
    for (const int n : {1, 2, 3}) {
        QVERIFY(store->m_FreedSettingNumbers->at(n));
        QVERIFY(!store->m_UsedSettingNumbers->at(n));
    }
    // Id and name both start at 1 again, although 1 to 3 were marked as freed: those marks concern
    // saved sections and block no id.
    CProjectorData* next = store->AddProjector(QString(), 0, 1, QString(), QString(), true, QString());
    QVERIFY(next);
    QCOMPARE(next->m_SettingNumber, 1);
    QCOMPARE(next->m_SettingName, QStringLiteral("Setting1"));
}

// Leaving the last group deletes a projector the way a deletion does: the
// record goes, its id is free again and its section is dropped at the next
// save.
void TestProjectorList::deleteUngroupedProjectors()
{
    const auto store = MakeStore();
    for (const int n : {1, 2, 3}) {
        CProjectorData* record = store->CreateProjector(n);
        record->m_KeyName = QStringLiteral("Setting %1").arg(n, 3, 10, QLatin1Char('0'));
    }
    QCOMPARE(store->AddGroup(QStringLiteral("Hall")), 1);
    QCOMPARE(store->AddGroup(QStringLiteral("Hall\\Left")), 2);
    // AddSelectedProjectorsToGroup acts on the ids in m_PlacementIds. Projectors 1 and 2 go into
    // Hall, 2 also into Hall\Left, and 3 stays without a group.
    store->m_PlacementIds = {1, 2};
    QCOMPARE(store->AddSelectedProjectorsToGroup(QStringLiteral("Hall")), 0);
    store->m_PlacementIds = {2};
    QCOMPARE(store->AddSelectedProjectorsToGroup(QStringLiteral("Hall\\Left")), 0);

    // The result is 0 when something was deleted. It is -1 when there was nothing to delete,
    // either because the remaining projectors have groups or because none is left.
    QCOMPARE(store->DeleteUngroupedProjectors(), 0);
    QCOMPARE(store->GetProjectorIds(false), (QList<int>{1, 2}));
    QVERIFY(store->m_FreedSettingNumbers->at(3));
    QVERIFY(!store->m_UsedSettingNumbers->at(3));
    QCOMPARE(store->DeleteUngroupedProjectors(), -1);

    // Deleting Hall takes Hall\Left with it: both projectors are left
    // without a group.
    QCOMPARE(store->DeleteGroup(QStringLiteral("Hall")), 0);
    QCOMPARE(store->DeleteUngroupedProjectors(), 0);
    QCOMPARE(store->GetProjectorCount(), 0);
    // Number 3 still has its mark from the first call, beside those of 1 and 2 from this one.
    for (const int n : {1, 2, 3})
        QVERIFY(store->m_FreedSettingNumbers->at(n));
    QCOMPARE(store->DeleteUngroupedProjectors(), -1);
}

// Leaves traces in the records, groups, selection and layout model, then expects ClearAll to
// remove them and bring the slots back to their state after a profile load.
void TestProjectorList::clearAll()
{
    const auto store = MakeStore();
    for (const int n : {1, 2}) {
        CProjectorData* record = store->CreateProjector(n);
        record->m_KeyName = QStringLiteral("Setting %1").arg(n, 3, 10, QLatin1Char('0'));
    }
    QCOMPARE(store->AddGroup(QStringLiteral("Hall")), 1);
    QCOMPARE(store->AddGroup(QStringLiteral("Stage")), 2);
    // One group is deleted and one still in use, so the slots have to be reset for both cases.
    QCOMPARE(store->DeleteGroup(QStringLiteral("Stage")), 0);
    store->m_PlacementIds = {1};
    store->m_LayoutIni->SetValue(QStringLiteral("Setting 001"), QStringLiteral("SettingName"),
                                 QStringLiteral("x"));

    store->ClearAll();
    QCOMPARE(store->GetProjectorCount(), 0);
    QVERIFY(store->m_PlacementIds.isEmpty());
    // DeleteAllProjectors marks the numbers it frees, but ClearAll leaves no marks: the layout
    // model is emptied too, so no section is left to drop.
    QVERIFY(!store->m_FreedSettingNumbers->contains(true));
    QVERIFY(!store->m_UsedSettingNumbers->contains(true));
    QCOMPARE(*store->m_GroupSlots, QVector<int>(256, 4).toList());
    QVERIFY(store->m_Groups->isEmpty());
    QVERIFY(store->m_LayoutIni);
    QVERIFY(store->m_LayoutIni->GetSectionNames().isEmpty());
    // The new group gets number 1, so the slots can really be used again.
    QCOMPARE(store->AddGroup(QStringLiteral("Again")), 1);
}

QTEST_GUILESS_MAIN(TestProjectorList)
#include "tst_projectorlist.moc"
