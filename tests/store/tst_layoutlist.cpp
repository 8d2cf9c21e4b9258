/*
 * Tests how CLumoraData saves, loads, exports and imports its layout list, the file of projectors,
 * groups and group layouts. Most tests fill a store through BuildSmallStore or from text written
 * to LayoutPath, save it, and let a fresh store read the file, so that one store's memory cannot
 * hide what the file lacks. The folder behind LayoutPath is made anew by init and dropped by
 * cleanup. A saved projector comes back under its section number, and a membership needs a slot in
 * the group's layout, or the load refuses the list.
 */
#include <QtTest>

#include <QDir>
#include <QFileInfo>

#include "model/IniFile.h"
#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"

#include "LayoutTestSupport.h"
#include "StoreTestSupport.h"

// The table of layoutRules has a column of this type, and test data columns are stored by meta
// type.
Q_DECLARE_METATYPE(QList<QPoint>)

namespace {

// Makes a record that looks as if it came from a file: the caller picks the id, and the key name
// follows from it, padded to three digits, so 9 gives Setting 009. AddProjector, in contrast,
// picks the id itself and leaves the key name to a save. A null from CreateProjector is passed on.
CProjectorData* Loaded(CLumoraData& store, int id, const QString& name, int lanType,
                       const QString& address, const QString& port, bool enabled)
{
    CProjectorData* record = store.CreateProjector(id);
    if (!record)
        return nullptr;
    record->m_KeyName = QStringLiteral("Setting %1").arg(id, 3, 10, QLatin1Char('0'));
    record->m_SettingName = name;
    record->m_LanType = lanType;
    record->m_Address = address;
    record->m_PortText = port;
    record->m_Enabled = enabled;
    return record;
}

// A membership is held twice, in the group's member list and in the projector's group list, and
// both must agree. The layout slots are a third place that Join does not touch. The caller fills
// them, since a saved membership without a slot makes the next load return -3.
void Join(CLumoraData& store, int projectorId, int groupId)
{
    store.AddProjectorToGroup(projectorId, groupId);
    store.AddGroupToProjector(projectorId, store.GetGroup(groupId));
}

// The small store of the golden file: every address type, a serial
// setting, a projector saved under another number than its id (id 9 in
// Setting 012), one added during the run, a connected projector that
// reports its name, an ungrouped projector, a nested group and a deleted
// one.
void BuildSmallStore(CLumoraData& store)
{
    CProjectorData* left = Loaded(store, 1, QStringLiteral("Left wall"), 0,
                                  QStringLiteral("hall-left.example"), QStringLiteral("7142"), true);
    left->m_Comment.SetString(QStringLiteral("upper row"));
    left->m_LastProjectorName = QStringLiteral("PJ-LEFT");

    CProjectorData* centre = Loaded(store, 3, QStringLiteral("Centre"), 1, QStringLiteral("192.168.0.10"),
                                    QStringLiteral("7142"), true);
    // State 3 stands for a live connection. The save then takes the reported name and replaces
    // m_LastProjectorName with it, so the old name must not reach the file.
    centre->m_ConnectionState = 3;
    centre->m_ProjectorName.SetString(QStringLiteral("PJ-CENTRE"));
    centre->m_LastProjectorName = QStringLiteral("old name");

    // Type 4 is an address range; type 3, used for the right wall, is a network with a prefix
    // length.
    CProjectorData* spare = Loaded(store, 4, QStringLiteral("Spare"), 4, QStringLiteral("192.168.0.20-40"),
                                   QStringLiteral("10000"), true);
    spare->m_Comment.SetString(QStringLiteral("not placed"));

    CProjectorData* console = Loaded(store, 5, QStringLiteral("Console"), 1, QStringLiteral("COM1"),
                                     QStringLiteral("7142"), true);
    // Device type 1 is the serial setting. It is written to the file but skipped on reading, so
    // number 5 stays taken without a record behind it.
    console->m_DeviceType = 1;

    CProjectorData* right = Loaded(store, 9, QStringLiteral("Right wall"), 3, QStringLiteral("192.168.1.0/24"),
                                   QStringLiteral("7142"), false);
    right->m_KeyName = QStringLiteral("Setting 012");

    // Added during the run: the lowest free id (2) and, at its first save,
    // the lowest number no section or record holds (2 as well).
    store.AddProjector(QString(), 0, 1, QStringLiteral("192.168.0.30"), QStringLiteral("7142"), true,
                       QStringLiteral("new"));

    CProjectorGroup* hall = store.CreateGroup(QStringLiteral("Hall"), 1, 1);
    // A layout has six slots, and -1 marks a free one. The slots hold record ids here but section
    // numbers in the file, so 9 comes back as 12.
    hall->m_Layout->m_ProjectorIds = {3, 9, 1, -1, -1, -1};
    CProjectorGroup* wall = store.CreateGroup(QStringLiteral("Hall\\Left wall"), 2, 1);
    wall->m_Layout->m_Orientation = 1;
    wall->m_Layout->m_ProjectorIds = {1, 2, -1, -1, -1, -1};
    // The file stores a cell as one number, y * 11 + x, so this one becomes 1 * 11 + 2 = 13. The
    // other cells keep the default row, x = 0, 2, 4 and so on with y = 0.
    wall->m_Layout->m_Cells[1] = QPoint(2, 1);
    // The deleted group has a null path and state 3. A save still writes its lines, with an empty
    // name, and the next load leaves it out.
    store.CreateGroup(QString(), 3, 3);

    // Each pair matches a slot set above: 1 stands in both layouts, 2 in the second, 3 and 9 in
    // the first. Projectors 4 and 5 stay without a group.
    Join(store, 1, 1);
    Join(store, 1, 2);
    Join(store, 2, 2);
    Join(store, 3, 1);
    Join(store, 9, 1);
}

// The list lies below the folder of m_Home, so the path is asked for at each use and not kept from
// one test to the next.
QString LayoutPath()
{
    return CLumoraData::GetLayoutListPath();
}

// The folder of the list may not exist yet in a new test home, so it is made first. mkpath also
// succeeds when the folder is there; its result is not looked at, and the answer is that of
// WriteText.
bool Write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return WriteText(path, text);
}

// A layout list of this family with three groups whose layouts hold the
// projectors 1 and 1000, then the given sections.
QByteArray ReadingFixture(const QByteArray& sections)
{
    // The slots for 1 and 1000 in all three groups back every membership that the rows expect.
    // Where no such record is read, the slots name projectors that do not exist, which the load
    // accepts.
    return FamilyHeader() + sections
           + "[Group Layout]\r\n"
             "Orientation001=0\r\nProj001=1,1000,-1,-1,-1,-1,\r\nPosi001=0,2,4,6,8,10,\r\n"
             "Orientation002=0\r\nProj002=1,1000,-1,-1,-1,-1,\r\nPosi002=0,2,4,6,8,10,\r\n"
             "Orientation003=0\r\nProj003=1,1000,-1,-1,-1,-1,\r\nPosi003=0,2,4,6,8,10,\r\n"
             "[Group]\r\n001=\"G1\"\r\n002=\"G2\"\r\n003=\"G3\"\r\n";
}

// Gives each number an address of its own, up to the 2001 of the largest test: 2001 / 250 = 8 and
// 2001 % 250 + 1 = 2 become the last two parts. The last part stays between 1 and 250 and so never
// reaches 255, which the reader refuses in a row of readingRules. Lines in extra go at the end of
// the section and bring their own line ends.
QByteArray LanSection(int number, const QByteArray& extra = QByteArray())
{
    return "[Setting " + QByteArray::number(number).rightJustified(3, '0') + "]\r\nSettingName=P"
           + QByteArray::number(number) + "\r\nDeviceType=LAN\r\nLanType=IP\r\nIPAddress=10.0."
           + QByteArray::number(number / 250) + "." + QByteArray::number(number % 250 + 1)
           + "\r\nLanPort=7142\r\nEnabled=True\r\n" + extra;
}

} // namespace

class TestLayoutList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Writing.
    void saveSmallStoreMatchesGoldenFile();
    void loadGoldenFileGivesEqualStore();
    void emptyStoreWritesHeaderOnly();
    void saveMergesIntoExistingFile();
    void newRecordsTakeLowestFreeNumbers();
    void reportedNameOutlivesConnection();
    void lineBreaksStayInsideValues();
    void foreignFileIsNeverOverwritten();
    void failedSaveKeepsOldFile();
    void failedWritesAreReported();

    // Export.
    void exportWritesBranchOnly();
    void exportOverExistingListDropsOldProjectors();
    void exportFailuresReturnTwo_data();
    void exportFailuresReturnTwo();

    // Reading.
    void readingRules_data();
    void readingRules();
    void layoutRules_data();
    void layoutRules();
    void groupKeys();
    void serialSectionStaysReservedAndKept();
    void readsAtMostTwoThousandProjectors();
    void unbackedMembershipClearsList();
    void foreignListIsKeptAsBackup_data();
    void foreignListIsKeptAsBackup();
    void importReplacesListAndFile();
    void failedImportChangesNothing_data();
    void failedImportChangesNothing();
    void handEditedListsSurviveSaves_data();
    void handEditedListsSurviveSaves();
    void freeTextsReadBackAsSaved_data();
    void freeTextsReadBackAsSaved();

private:
    // Held by pointer so that init can make a new home for each test and cleanup can drop it at a
    // fixed moment.
    std::unique_ptr<CTestHome> m_Home;
};

// Runs before each test function and again before each of its data rows, so no row sees the files
// of another. The functions ending in _data run earlier than this and must not use m_Home.
void TestLayoutList::init()
{
    m_Home = std::make_unique<CTestHome>();
    QVERIFY(m_Home->IsValid());
}

// Runs after the test function has returned, also when a check in it failed. The stores are locals
// of the test and are gone by then, so none outlives its folder.
void TestLayoutList::cleanup()
{
    m_Home.reset();
}

// Compares the complete file first and then the state that the save leaves in memory. Building the
// store must not have written a file, or the save would merge into that one instead of starting
// from nothing.
void TestLayoutList::saveSmallStoreMatchesGoldenFile()
{
    const auto store = MakeStore();
    BuildSmallStore(*store);
    QVERIFY(!QFileInfo::exists(LayoutPath()));

    QCOMPARE(store->SaveLayoutList(), 0);
    QString message;
    QVERIFY2(MatchesGolden(LayoutPath(), QStringLiteral("layout_small.lst"), &message), qPrintable(message));

    // The bookkeeping of the save: the new record has its section now,
    // every group is saved but the deleted one, membership flags are clear.
    const CProjectorData* added = store->GetProjector(2);
    // Sections 1, 3, 4, 5 and 12 are taken, so 2 is the lowest free number, here the same as the
    // record's id.
    QVERIFY(!added->m_NeedsKeyName);
    QCOMPARE(added->m_KeyName, QStringLiteral("Setting 002"));
    QCOMPARE(store->GetGroup(1)->m_State, 0);
    QCOMPARE(store->GetGroup(2)->m_State, 0);
    QCOMPARE(store->GetGroup(3)->m_State, 3);
    // The group with id n has its slot at index n - 1. The values seen here are 0 for saved, 3 for
    // deleted and 4 for an id that no group uses.
    QCOMPARE(store->m_GroupSlots->mid(0, 4), (QList<int>{0, 0, 3, 4}));
    for (const CProjectorData* record : qAsConst(*store->m_ProjectorMap))
        QVERIFY(!record->m_GroupListChanged);
    // The save has put the reported name into the record as well, not just into the file.
    QCOMPARE(store->GetProjector(3)->m_LastProjectorName, QStringLiteral("PJ-CENTRE"));
}

// Loads the golden file into a fresh store and compares it with the store that the file describes.
// An id does not survive the trip when its section has another number, so each id is translated
// before it is compared.
void TestLayoutList::loadGoldenFileGivesEqualStore()
{
    const auto original = MakeStore();
    BuildSmallStore(*original);
    const QString golden = QStringLiteral(LUMORA_TEST_DATA_DIR "/store/layout_small.lst");
    QVERIFY(Write(LayoutPath(), ReadBytes(golden)));

    const auto store = MakeStore();
    QCOMPARE(store->LoadLayoutList(), 0);

    // Every LAN record comes back under the number of its section; the
    // serial setting is not read but keeps its number.
    QCOMPARE(store->m_ProjectorMap->keys(), (QList<int>{1, 2, 3, 4, 12}));
    // Leads from the id in the original to the id after loading. Id 9 was saved in Setting 012 and
    // comes back as 12; id 5 is absent because its section is serial.
    const QMap<int, int> numberOf{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {9, 12}};
    for (auto it = numberOf.cbegin(); it != numberOf.cend(); ++it) {
        const CProjectorData* before = original->GetProjector(it.key());
        const CProjectorData* after = store->GetProjector(it.value());
        QVERIFY(after);
        QCOMPARE(after->m_KeyName, QStringLiteral("Setting %1").arg(it.value(), 3, 10, QLatin1Char('0')));
        QCOMPARE(after->m_SettingName, before->m_SettingName);
        QCOMPARE(after->m_DeviceType, 0);
        QCOMPARE(after->m_LanType, before->m_LanType);
        QCOMPARE(after->m_Address, before->m_Address);
        QCOMPARE(after->m_PortText, before->m_PortText);
        QCOMPARE(after->m_Enabled, before->m_Enabled);
        QCOMPARE(after->m_Comment.GetString(), before->m_Comment.GetString());
        QCOMPARE(after->m_GroupList, before->m_GroupList);
        QVERIFY(!after->m_NeedsKeyName);
    }
    QCOMPARE(store->GetProjector(1)->m_LastProjectorName, QStringLiteral("PJ-LEFT"));
    QCOMPARE(store->GetProjector(3)->m_LastProjectorName, QStringLiteral("PJ-CENTRE"));
    // The index is the section number itself. Setting 005 gave no record but holds its number,
    // while 6 is in no section and free.
    QVERIFY(store->m_UsedSettingNumbers->at(5));
    QVERIFY(!store->m_UsedSettingNumbers->at(6));

    QCOMPARE(store->m_Groups->size(), 2);
    for (const int id : {1, 2}) {
        const CProjectorGroup* before = original->GetGroup(id);
        const CProjectorGroup* after = store->GetGroup(id);
        QVERIFY(after);
        QCOMPARE(after->m_Path, before->m_Path);
        QCOMPARE(after->m_State, 0);
        QCOMPARE(after->m_Layout->m_Orientation, before->m_Layout->m_Orientation);
        QCOMPARE(after->m_Layout->m_Cells, before->m_Layout->m_Cells);
        QList<int> slotIds;
        // The -1 of a free slot is not in the map and passes through unchanged: 3, 9, 1, -1
        // becomes 3, 12, 1, -1.
        for (const int slot : before->m_Layout->m_ProjectorIds)
            slotIds.append(numberOf.value(slot, slot));
        QCOMPARE(after->m_Layout->m_ProjectorIds, slotIds);
        QList<int> members;
        for (const int member : before->m_Members->keys())
            members.append(numberOf.value(member));
        // A translated id can be larger than before, so the order is restored before the
        // comparison with the loaded keys.
        std::sort(members.begin(), members.end());
        QCOMPARE(after->m_Members->keys(), members);
    }
    QVERIFY(!store->GetGroup(3));
    // The slot of the deleted group is 4 now and no longer 3: after a load its id can be given out
    // again.
    QCOMPARE(store->m_GroupSlots->mid(0, 4), (QList<int>{0, 0, 4, 4}));

    // Saved again, the file is the same but for the deleted group, which
    // the load did not bring back.
    QCOMPARE(store->SaveLayoutList(), 0);
    QString expected = ReadUtf16(golden);
    // The group lines are written anew from the store and not merged, or these four would survive
    // the save. Each must first be found in the golden text, since removing a line that is not
    // there would do nothing and hide a misspelling.
    for (const char* line : {"Orientation003=0\r\n", "Proj003=-1,-1,-1,-1,-1,-1,\r\n",
                             "Posi003=0,2,4,6,8,10,\r\n", "003=\"\"\r\n"}) {
        QVERIFY(expected.contains(QLatin1String(line)));
        expected.remove(QLatin1String(line));
    }
    QCOMPARE(ReadUtf16(LayoutPath()), expected);
}

// A missing file makes the load return -1. The store can still be saved afterwards and starts a
// new file.
void TestLayoutList::emptyStoreWritesHeaderOnly()
{
    const auto store = MakeStore();
    QCOMPARE(store->LoadLayoutList(), -1);
    QCOMPARE(store->SaveLayoutList(), 0);
    QCOMPARE(ReadBytes(LayoutPath()), Utf16File(QString::fromLatin1(FamilyHeader())));

    // Also a store that never read a list writes a list of this family.
    const auto unread = MakeStore();
    // The first part of the test left a file behind. Without it the save has to write the header
    // itself and cannot find it in an old list.
    QFile::remove(LayoutPath());
    unread->AddProjector(QStringLiteral("A"), 0, 1, QStringLiteral("192.168.0.2"), QStringLiteral("7142"),
                         true, QString());
    QCOMPARE(unread->SaveLayoutList(), 0);
    QVERIFY(ReadUtf16(LayoutPath()).startsWith(QString::fromLatin1(FamilyHeader())));
    // The second save meets the file of the first and must take it for its own.
    QCOMPARE(unread->SaveLayoutList(), 0);
}

// What the program does not know survives a save; a deleted projector's
// section goes whole; keys of an earlier address type stay.
void TestLayoutList::saveMergesIntoExistingFile()
{
    // Section 1 has an unknown key that must stay, section 2 one that must go with its projector,
    // and section 3 a host name that its later address type does not use.
    QVERIFY(Write(LayoutPath(),
                  FamilyHeader() + "; kept comment\r\n[Unknown]\r\nKey=value\r\n"
                  + LanSection(1, "Extra=kept\r\n") + LanSection(2, "Private=gone with the section\r\n")
                  + "[Setting 003]\r\nSettingName=Host\r\nLanType=HOST\r\nHostName=old-host\r\nEnabled=True\r\n"));
    const auto store = MakeStore();
    QCOMPARE(store->LoadLayoutList(), 0);
    QCOMPARE(store->GetProjectorCount(), 3);

    store->DeleteModifyProjectors({2});
    CProjectorData* host = store->GetProjector(3);
    host->m_LanType = 1;
    host->m_Address = QStringLiteral("192.168.0.33");
    QCOMPARE(store->SaveLayoutList(), 0);

    const QString text = ReadUtf16(LayoutPath());
    QVERIFY(text.contains(QLatin1String("; kept comment\r\n[Unknown]\r\nKey=value\r\n")));
    QVERIFY(text.contains(QLatin1String("Extra=kept\r\n")));
    QVERIFY(!text.contains(QLatin1String("[Setting 002]")));
    QVERIFY(!text.contains(QLatin1String("Private=")));
    // The old and the new address now stand side by side in one section. LanType=IP tells the
    // reader which of the two keys counts, as the fresh store below confirms.
    QVERIFY(text.contains(QLatin1String("HostName=old-host\r\n")));
    QVERIFY(text.contains(QLatin1String("LanType=IP\r\n")));
    QVERIFY(text.contains(QLatin1String("IPAddress=192.168.0.33\r\n")));
    // Section 3 had no GroupList key, so it was added behind the old keys. Nothing follows it,
    // because a list without groups gets no group sections.
    QVERIFY(text.endsWith(QLatin1String("GroupList=\r\n")));

    const auto reread = MakeStore();
    QCOMPARE(reread->LoadLayoutList(), 0);
    QCOMPARE(reread->GetProjector(3)->m_LanType, 1);
    QCOMPARE(reread->GetProjector(3)->m_Address, QStringLiteral("192.168.0.33"));
}

void TestLayoutList::newRecordsTakeLowestFreeNumbers()
{
    // Sections 1 and 3 are in the file (3 is serial, not read); record 4 is
    // read; two records added in the run take ids 2 and 5 and, at the
    // save, the numbers 2 and 5 (the lowest that no section and no record
    // holds).
    QVERIFY(Write(LayoutPath(), FamilyHeader() + LanSection(1)
                                    + "[Setting 003]\r\nDeviceType=Serial\r\nCommPort=COM2\r\n"
                                    + LanSection(4)));
    const auto store = MakeStore();
    QCOMPARE(store->LoadLayoutList(), 0);
    // Record 1 leaves the store at once, so its id goes to the first new record and 2 to the
    // second. Id 3 is held back by the serial section, and 4 is in use.
    store->DeleteModifyProjectors({1});
    CProjectorData* first = store->AddProjector(QStringLiteral("first"), 0, 1, QStringLiteral("192.168.0.40"),
                                                QStringLiteral("7142"), true, QString());
    CProjectorData* second = store->AddProjector(QStringLiteral("second"), 0, 1,
                                                 QStringLiteral("192.168.0.41"), QStringLiteral("7142"),
                                                 true, QString());
    QCOMPARE(first->m_SettingNumber, 1);
    QCOMPARE(second->m_SettingNumber, 2);

    QCOMPARE(store->SaveLayoutList(), 0);
    // The freed section 1 is dropped before numbering, so it is free again.
    QCOMPARE(first->m_KeyName, QStringLiteral("Setting 001"));
    QCOMPARE(second->m_KeyName, QStringLiteral("Setting 002"));
    const QString text = ReadUtf16(LayoutPath());
    QVERIFY(text.contains(QLatin1String("[Setting 003]\r\nDeviceType=Serial\r\nCommPort=COM2\r\n")));
    QVERIFY(text.contains(QLatin1String("SettingName=first")));

    // Every number reserved: a new record waits for a later save.
    for (int n = 1; n <= CLumoraData::MaxProjectorId; ++n)
        store->m_LayoutIni->SetValue(QStringLiteral("Setting %1").arg(n, 3, 10, QLatin1Char('0')),
                                     QStringLiteral("SettingName"), QStringLiteral("x"));
    // A deletion marks the number as freed, and a save drops freed sections before it numbers new
    // records. With all marks cleared, section 4 stays and its number remains taken; otherwise the
    // waiting record would become Setting 004.
    store->DeleteModifyProjectors({4});
    for (bool& freed : *store->m_FreedSettingNumbers)
        freed = false;
    CProjectorData* waiting = store->AddProjector(QStringLiteral("waiting"), 0, 1, QStringLiteral("192.168.0.42"),
                                                  QStringLiteral("7142"), true, QString());
    // Ids and section numbers are given out separately: an id was still free, so the record is
    // made although no number is left for it.
    QVERIFY(waiting);
    QCOMPARE(store->SaveLayoutList(), 0);
    // The save returns 0 although this record is not in the file. The flag that stays set is the
    // sign that it still has no section.
    QVERIFY(waiting->m_NeedsKeyName);
    QVERIFY(!ReadUtf16(LayoutPath()).contains(QLatin1String("SettingName=waiting")));
}

// While the state is 3, the save writes the name in m_ProjectorName and copies it to
// m_LastProjectorName. That copy is what later saves write once the connection has ended.
void TestLayoutList::reportedNameOutlivesConnection()
{
    const auto store = MakeStore();
    CProjectorData* record = store->AddProjector(QStringLiteral("P"), 0, 1, QStringLiteral("192.168.0.2"),
                                                 QStringLiteral("7142"), true, QString());
    record->m_ConnectionState = 3;
    record->m_ProjectorName.SetString(QStringLiteral("Reported"));
    QCOMPARE(store->SaveLayoutList(), 0);
    QVERIFY(ReadUtf16(LayoutPath()).contains(QLatin1String("LastPjName=Reported\r\n")));

    // The projector goes away: the name it reported is still the last one.
    record->m_ConnectionState = 0;
    QCOMPARE(store->SaveLayoutList(), 0);
    QVERIFY(ReadUtf16(LayoutPath()).contains(QLatin1String("LastPjName=Reported\r\n")));
}

// A name that a projector reports about itself, or one the user typed,
// must not forge lines of the file.
void TestLayoutList::lineBreaksStayInsideValues()
{
    const auto store = MakeStore();
    CProjectorData* record = store->AddProjector(QStringLiteral("A\r\n[Header Info]"), 0, 1,
                                                 QStringLiteral("192.168.0.2"), QStringLiteral("7142"), true,
                                                 QStringLiteral("x\nMagicCode=forged"));
    // Connected, so that the reported name is the one saved. With its line breaks kept, it would
    // open a second projector section.
    record->m_ConnectionState = 3;
    record->m_ProjectorName.SetString(QStringLiteral("PJ\n[Setting 002]\nEnabled=True"));
    const int groupId = store->AddGroup(QStringLiteral("Hall\nLeft"));
    // This slot backs the membership that Join adds next; without it the fresh store below would
    // return -3.
    store->GetGroup(groupId)->m_Layout->m_ProjectorIds[0] = 1;
    Join(*store, 1, groupId);
    QCOMPARE(store->SaveLayoutList(), 0);

    const auto reread = MakeStore();
    QCOMPARE(reread->LoadLayoutList(), 0);
    QCOMPARE(reread->GetProjectorCount(), 1);
    const CProjectorData* back = reread->GetProjector(1);
    // Each line break character becomes one blank, so the pair \r\n leaves two blanks here and a
    // single \n leaves one in the texts below.
    QCOMPARE(back->m_SettingName, QStringLiteral("A  [Header Info]"));
    QCOMPARE(back->m_Comment.GetString(), QStringLiteral("x MagicCode=forged"));
    QCOMPARE(back->m_LastProjectorName, QStringLiteral("PJ [Setting 002] Enabled=True"));
    QCOMPARE(reread->GetGroup(groupId)->m_Path, QStringLiteral("Hall Left"));
}

// A save looks at the file again each time. The identifier in the file now, not the one seen at
// the load, decides whether it may write, and a foreign one gives -2.
void TestLayoutList::foreignFileIsNeverOverwritten()
{
    QVERIFY(Write(LayoutPath(), FamilyHeader() + LanSection(1)));
    const auto store = MakeStore();
    QCOMPARE(store->LoadLayoutList(), 0);

    // Another program takes the file over after the start.
    const QByteArray foreign("[Header Info]\r\nMagicCode=OTHER-PROGRAM-XY\r\n[Mine]\r\nA=1\r\n");
    QVERIFY(Write(LayoutPath(), foreign));
    store->GetProjector(1)->m_SettingName = QStringLiteral("changed");
    QCOMPARE(store->SaveLayoutList(), -2);
    // Asked a second time, so that a first refusal cannot clear the way for the next save.
    QCOMPARE(store->SaveLayoutList(), -2);
    QCOMPARE(ReadBytes(LayoutPath()), foreign);
    // The change has reached the list in memory even though the file was left alone.
    QCOMPARE(store->m_LayoutIni->GetValue(QStringLiteral("Setting 001"), QStringLiteral("SettingName")),
             QStringLiteral("changed"));
}

// The folder cannot be written: the save reports it and the old file is
// whole.
void TestLayoutList::failedSaveKeepsOldFile()
{
    const QByteArray old = FamilyHeader() + LanSection(1);
    QVERIFY(Write(LayoutPath(), old));
    const auto store = MakeStore();
    QCOMPARE(store->LoadLayoutList(), 0);
    // Gives the save something to write, so that an unchanged file cannot be put down to a lack of
    // changes.
    store->DeleteModifyProjectors({1});

    // Every folder down to the list readable for the unprivileged child,
    // the list's own folder not writable.
    const QString folder = QFileInfo(LayoutPath()).absolutePath();
    // Climbs from the list's folder up to the test home, which is included, and gives each folder
    // on the way the mode 0755.
    for (QString path = folder; path.startsWith(m_Home->Path()); path = QFileInfo(path).absolutePath()) {
        QVERIFY(SetMode(path, 0755));
        if (path == m_Home->Path())
            break;
    }
    QVERIFY(SetMode(LayoutPath(), 0644));
    QVERIFY(SetMode(folder, 0555));
    // Folder rights do not bind a privileged user, so the save runs in a child without privileges.
    // The lambda turns the expected -3 into 0 and any other result into 1.
    const int result = RunUnprivileged([&] { return store->SaveLayoutList() == -3 ? 0 : 1; });
    // The rights come back before the result is checked, because a failing check leaves the test
    // at once and the folder would stay unwritable when the home is cleared.
    QVERIFY(SetMode(folder, 0755));
    QCOMPARE(result, 0);
    QCOMPARE(ReadBytes(LayoutPath()), old);
    // Hidden files are listed too, so a temporary file left over from the failed save would show.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("layout.lst")});

    // Once the folder can be written again the removal reaches the file.
    QCOMPARE(store->SaveLayoutList(), 0);
    QVERIFY(!ReadUtf16(LayoutPath()).contains(QLatin1String("[Setting 001]")));
}

// The target lies below a regular file, so its folder cannot be made, with or without privileges.
// WriteLayoutList is called directly with the store's own lists and an empty CIniFile; the failure
// must come back as -3, and the file in the way must keep its content.
void TestLayoutList::failedWritesAreReported()
{
    const QString blocker = m_Home->FilePath(QStringLiteral("plain"));
    QVERIFY(WriteText(blocker, "x"));
    const auto store = MakeStore();
    BuildSmallStore(*store);
    CIniFile ini;
    QCOMPARE(store->WriteLayoutList(blocker + QStringLiteral("/layout.lst"), store->m_ProjectorMap,
                                    store->m_Groups, store->m_FreedSettingNumbers, &ini),
             -3);
    QCOMPARE(ReadBytes(blocker), QByteArray("x"));
}

// Exports one group out of a tree and checks three things in turn: what the file holds, that the
// running store and its next save are unchanged, and that a fresh store can import the result.
void TestLayoutList::exportWritesBranchOnly()
{
    const auto store = MakeStore();
    BuildSmallStore(*store);
    // A third branch outside the export, with a projector of its own.
    const int foyer = store->AddGroup(QStringLiteral("Foyer"));
    store->GetGroup(foyer)->m_Layout->m_ProjectorIds[0] = 4;
    Join(*store, 4, foyer);
    // A backslash separates the levels of a path, so this is a subgroup of the exported group. It
    // has no projectors and must be exported all the same.
    const int sub = store->AddGroup(QStringLiteral("Hall\\Left wall\\Top"));
    QCOMPARE(store->SaveLayoutList(), 0);
    const QByteArray saved = ReadBytes(LayoutPath());
    // Kept for comparison: the export shortens the group lists it writes, and that must not happen
    // to the live records.
    const QMap<int, QString> liveMemberships = store->GetProjector(1)->m_GroupList;

    const QString path = m_Home->FilePath(QStringLiteral("wall.lst"));
    QCOMPARE(store->ExportLayoutList(path, QStringLiteral("Hall\\Left wall")), 0);

    const CIniFile exported(path);
    QCOMPARE(exported.GetValue(QStringLiteral("Header Info"), QStringLiteral("MagicCode")),
             QString::fromLatin1(ProfileKeys::MagicCodeValue));
    // The group, its parent and its subgroup; not the other branch.
    QCOMPARE(exported.GetValue(QStringLiteral("Group"), QStringLiteral("001")), QStringLiteral("Hall"));
    QCOMPARE(exported.GetValue(QStringLiteral("Group"), QStringLiteral("002")), QStringLiteral("Hall\\Left wall"));
    QCOMPARE(exported.GetValue(QStringLiteral("Group"), QStringLiteral("%1").arg(sub, 3, 10, QLatin1Char('0'))),
             QStringLiteral("Hall\\Left wall\\Top"));
    QVERIFY(exported.GetValue(QStringLiteral("Group"), QStringLiteral("%1").arg(foyer, 3, 10, QLatin1Char('0'))).isNull());
    // Projectors in the branch, with group lists that name only its groups;
    // the Foyer's projector and the ungrouped ones stay out.
    QCOMPARE(exported.GetValue(QStringLiteral("Setting 001"), QStringLiteral("GroupList")), QStringLiteral("1,2"));
    // This projector belongs to Hall alone, the parent of the exported group. A parent thus brings
    // its own projectors along.
    QCOMPARE(exported.GetValue(QStringLiteral("Setting 012"), QStringLiteral("GroupList")), QStringLiteral("1"));
    for (const char* section : {"Setting 004", "Setting 005"})
        QVERIFY(!exported.HasSection(QLatin1String(section)));

    // The running list is as it was, and so is its next save.
    QCOMPARE(store->GetProjectorCount(), 6);
    QCOMPARE(store->m_Groups->size(), 4);
    QCOMPARE(store->GetProjector(1)->m_GroupList, liveMemberships);
    QCOMPARE(store->GetProjector(4)->m_GroupList.keys(), QList<int>{foyer});
    // The export works on lists of its own, which must be gone afterwards. No number may stay
    // marked as freed either, or the next save would drop the section of a projector that still
    // exists.
    QVERIFY(!store->m_ExportProjectorMap);
    QVERIFY(!store->m_ExportGroups);
    QVERIFY(!store->m_FreedSettingNumbers->contains(true));
    QCOMPARE(store->SaveLayoutList(), 0);
    QCOMPARE(ReadBytes(LayoutPath()), saved);

    // The exported list imports as a list of its own.
    const auto other = MakeStore();
    QCOMPARE(other->ImportLayoutList(path), 0);
    // The import numbers records by section, so the projector with id 9 in the exporting store is
    // 12 here.
    QCOMPARE(other->m_ProjectorMap->keys(), (QList<int>{1, 2, 3, 12}));
    QCOMPARE(other->GetNamedGroupCount(), 3);
}

// An export over an older list keeps what the export does not know, but no
// projector of the older list: those would come back on import with group
// ids that now name other groups.
void TestLayoutList::exportOverExistingListDropsOldProjectors()
{
    // Section 7 names group 1, which would put its projector into Hall on import. Section 3 has a
    // number that the exporting store uses as well.
    const QString path = m_Home->FilePath(QStringLiteral("old.lst"));
    QVERIFY(Write(path, FamilyHeader() + "[Notes]\r\nWho=kept\r\n" + LanSection(7, "GroupList=1\r\n")
                            + LanSection(3, "Old=key\r\n")
                            + "[Group Layout]\r\nOrientation001=0\r\nProj001=7,-1,-1,-1,-1,-1,\r\n"
                              "[Group]\r\n001=\"Old group\"\r\n"));
    const auto store = MakeStore();
    BuildSmallStore(*store);
    // An empty group path exports the whole list, ungrouped projectors included. Id 5 is missing
    // below because a serial section gives no record on reading.
    QCOMPARE(store->ExportLayoutList(path, QString()), 0);

    const QString text = ReadUtf16(path);
    QVERIFY(text.contains(QLatin1String("[Notes]\r\nWho=kept\r\n")));
    QVERIFY(!text.contains(QLatin1String("[Setting 007]")));
    QVERIFY(!text.contains(QLatin1String("Old group")));
    const auto other = MakeStore();
    QCOMPARE(other->ImportLayoutList(path), 0);
    QCOMPARE(other->m_ProjectorMap->keys(), (QList<int>{1, 2, 3, 4, 12}));
}

// An empty existing column means that no file is at the target before the export.
void TestLayoutList::exportFailuresReturnTwo_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("existing");

    QTest::newRow("foreign file") << QStringLiteral("foreign.lst")
                                  << QByteArray("[Header Info]\r\nMagicCode=OTHER-PROGRAM-XY\r\n");
    QTest::newRow("file without header") << QStringLiteral("plain.lst") << QByteArray("just text\r\n");
    QTest::newRow("below a regular file") << QStringLiteral("blocker/list.lst") << QByteArray();
    QTest::newRow("empty path") << QString() << QByteArray();
}

// One code, 2, covers all these failures, whereas a save tells -2 and -3 apart. A file that was in
// the way must keep its bytes, and the running list must not be written as a side effect.
void TestLayoutList::exportFailuresReturnTwo()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, existing);

    QVERIFY(WriteText(m_Home->FilePath(QStringLiteral("blocker")), "x"));
    // An empty target has to stay empty; put through FilePath it would no longer be the case this
    // row is about.
    const QString path = target.isEmpty() ? QString() : m_Home->FilePath(target);
    if (!existing.isEmpty())
        QVERIFY(WriteText(path, existing));
    const auto store = MakeStore();
    BuildSmallStore(*store);

    QCOMPARE(store->ExportLayoutList(path, QStringLiteral("Hall")), 2);
    if (!existing.isEmpty())
        QCOMPARE(ReadBytes(path), existing);
    QVERIFY(!QFileInfo::exists(LayoutPath()));
    QVERIFY(!store->m_ExportProjectorMap);
    QVERIFY(!store->m_ExportGroups);
}

// Each row is one section and what it must give. Three outcomes occur: a record, no record but a
// reserved number, and neither of them when the section name is not in the form the reader knows.
void TestLayoutList::readingRules_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<int>("number");
    // 0: no record is read.
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("lanType");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QList<int>>("groups");
    // The number stays reserved for new projectors.
    QTest::addColumn<bool>("reserved");

    const QByteArray ip = "[Setting 001]\r\nSettingName=S\r\nDeviceType=LAN\r\nLanType=IP\r\nIPAddress=192.168.0.1\r\n";
    // Forty characters, an h and 39 digits. A host name is cut to its first 32 when it is read.
    const QString host40 = QStringLiteral("h123456789012345678901234567890123456789");
    const QList<int> none;

    QTest::newRow("ip address") << ip + "LanPort=7142\r\nEnabled=True\r\n" << 1 << 1 << 1 << "192.168.0.1"
                                << "7142" << true << none << true;
    QTest::newRow("missing port and lan type") << QByteArray("[Setting 001]\r\nIPAddress=192.168.0.1\r\n") << 1
                                               << 1 << 1 << "192.168.0.1" << "7142" << false << none << true;
    QTest::newRow("port not a number") << ip + "LanPort=abc\r\n" << 1 << 1 << 1 << "192.168.0.1" << "7142"
                                       << false << none << true;
    QTest::newRow("highest port") << ip + "LanPort=65535\r\n" << 1 << 1 << 1 << "192.168.0.1" << "65535"
                                  << false << none << true;
    // A number that cannot be a port drops the record, whereas text that is no number, like abc
    // above, becomes the default 7142.
    QTest::newRow("port out of range") << ip + "LanPort=70000\r\n" << 1 << 0 << 0 << "" << "" << false << none
                                       << true;
    QTest::newRow("negative port") << ip + "LanPort=-1\r\n" << 1 << 0 << 0 << "" << "" << false << none << true;
    QTest::newRow("broadcast address")
        << QByteArray("[Setting 001]\r\nLanType=IP\r\nIPAddress=192.168.0.255\r\n") << 1 << 0 << 0 << "" << ""
        << false << none << true;
    // Enabled needs the exact word True, while LanType values and section names are also accepted
    // in other case, as later rows show.
    QTest::newRow("lower-case true") << ip + "Enabled=true\r\n" << 1 << 1 << 1 << "192.168.0.1" << "7142"
                                     << false << none << true;
    QTest::newRow("lower-case host, 40-character name")
        << "[Setting 001]\r\nLanType=host\r\nHostName=" + host40.toLatin1() + "\r\n" << 1 << 1 << 0
        << host40.left(32) << "7142" << false << none << true;
    // A missing key and an empty value differ: without HostName the record is dropped, with an
    // empty one it is read and has an empty address.
    QTest::newRow("host without name") << QByteArray("[Setting 001]\r\nLanType=HOST\r\n") << 1 << 0 << 0 << ""
                                       << "" << false << none << true;
    QTest::newRow("host with empty name") << QByteArray("[Setting 001]\r\nLanType=HOST\r\nHostName=\r\n") << 1
                                          << 1 << 0 << "" << "7142" << false << none << true;
    QTest::newRow("network with prefix")
        << QByteArray("[Setting 001]\r\nLanType=Network\r\nNetwork=192.168.1.0/24\r\n") << 1 << 1 << 3
        << "192.168.1.0/24" << "7142" << false << none << true;
    QTest::newRow("address range")
        << QByteArray("[Setting 001]\r\nLanType=RANGE\r\nNetwork=192.168.0.10-20\r\n") << 1 << 1 << 4
        << "192.168.0.10-20" << "7142" << false << none << true;
    // The type fixes the form of the address: the same text is accepted under RANGE in the row
    // above.
    QTest::newRow("range given as network")
        << QByteArray("[Setting 001]\r\nLanType=NETWORK\r\nNetwork=192.168.0.10-20\r\n") << 1 << 0 << 0 << ""
        << "" << false << none << true;
    QTest::newRow("unknown lan type") << QByteArray("[Setting 001]\r\nLanType=WIFI\r\nIPAddress=192.168.0.1\r\n")
                                      << 1 << 0 << 0 << "" << "" << false << none << true;
    QTest::newRow("serial device") << QByteArray("[Setting 001]\r\nDeviceType=serial\r\nCommPort=COM1\r\n") << 1
                                   << 0 << 0 << "" << "" << false << none << true;
    QTest::newRow("other device") << QByteArray("[Setting 001]\r\nDeviceType=USB\r\nIPAddress=192.168.0.1\r\n")
                                  << 1 << 0 << 0 << "" << "" << false << none << true;
    QTest::newRow("group list out of order") << ip + "GroupList=3,1\r\n" << 1 << 1 << 1 << "192.168.0.1"
                                             << "7142" << false << QList<int>{1, 3} << true;
    // The trailing comma makes an empty last entry, and one bad entry discards the whole list, so
    // 1 and 3 are lost too. The 0 in the next row has the same effect. A proper number without a
    // group, like 7 in the row after that, is left out on its own.
    QTest::newRow("group list with trailing comma") << ip + "GroupList=1,3,\r\n" << 1 << 1 << 1 << "192.168.0.1"
                                                    << "7142" << false << none << true;
    QTest::newRow("group list with 0") << ip + "GroupList=2,0\r\n" << 1 << 1 << 1 << "192.168.0.1" << "7142"
                                       << false << none << true;
    QTest::newRow("group without Group key") << ip + "GroupList=7,2\r\n" << 1 << 1 << 1 << "192.168.0.1"
                                             << "7142" << false << QList<int>{2} << true;
    QTest::newRow("lower-case section name")
        << QByteArray("[setting 001]\r\nIPAddress=192.168.0.1\r\n") << 1 << 1 << 1 << "192.168.0.1" << "7142"
        << false << none << true;
    // A number below 1000 must have three digits, padded with zeros. A section with another form
    // is not taken for a projector, so it does not reserve a number either.
    QTest::newRow("section number of one digit") << QByteArray("[Setting 1]\r\nIPAddress=192.168.0.1\r\n") << 1
                                                 << 0 << 0 << "" << "" << false << none << false;
    QTest::newRow("section number of four digits")
        << QByteArray("[Setting 0001]\r\nIPAddress=192.168.0.1\r\n") << 1 << 0 << 0 << "" << "" << false << none
        << false;
    QTest::newRow("number 1000") << QByteArray("[Setting 1000]\r\nIPAddress=192.168.0.1\r\nGroupList=1\r\n")
                                 << 1000 << 1000 << 1 << "192.168.0.1" << "7142" << false << QList<int>{1}
                                 << true;
}

// Loads one section into a list with the groups 1 to 3, compares the record, then sends it through
// a save and a second load. The round trip catches a value that is read well but written in a form
// that reads differently.
void TestLayoutList::readingRules()
{
    QFETCH(QByteArray, section);
    QFETCH(int, number);
    QFETCH(int, id);
    QFETCH(int, lanType);
    QFETCH(QString, address);
    QFETCH(QString, port);
    QFETCH(bool, enabled);
    QFETCH(QList<int>, groups);
    QFETCH(bool, reserved);

    QVERIFY(Write(LayoutPath(), ReadingFixture(section)));
    const auto store = MakeStore();
    QCOMPARE(store->LoadLayoutList(), 0);
    QCOMPARE(store->GetProjectorCount(), id == 0 ? 0 : 1);
    QCOMPARE(store->m_UsedSettingNumbers->at(number), reserved);
    // Rows without a record end here. The load has returned 0 for them as well, so a refused
    // section is no error for the list as a whole.
    if (id == 0)
        return;
    const CProjectorData* record = store->GetProjector(id);
    QVERIFY(record);
    QCOMPARE(record->m_DeviceType, 0);
    QCOMPARE(record->m_LanType, lanType);
    QCOMPARE(record->m_Address, address);
    QCOMPARE(record->m_PortText, port);
    QCOMPARE(record->m_Enabled, enabled);
    QCOMPARE(record->m_GroupList.keys(), groups);
    for (const int group : groups)
        QVERIFY(store->GetGroup(group)->m_Members->contains(id));

    // Written back and read again, the record is the same.
    QCOMPARE(store->SaveLayoutList(), 0);
    const auto again = MakeStore();
    QCOMPARE(again->LoadLayoutList(), 0);
    const CProjectorData* back = again->GetProjector(id);
    QVERIFY(back);
    QCOMPARE(back->m_LanType, lanType);
    QCOMPARE(back->m_Address, address);
    QCOMPARE(back->m_PortText, port);
    QCOMPARE(back->m_GroupList.keys(), groups);
}

// A cell is stored as y * 11 + x: 25 is 2 * 11 + 3 and gives the cell (3, 2). Values missing at
// the end of a line keep their defaults, -1 for a projector and the row 0, 2, 4, 6, 8, 10 for the
// cells.
void TestLayoutList::layoutRules_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QList<int>>("slotIds");
    QTest::addColumn<QList<QPoint>>("cells");

    const QList<int> empty{-1, -1, -1, -1, -1, -1};
    const QList<QPoint> row{{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}, {10, 0}};

    QTest::newRow("three slots") << QByteArray("Orientation001=1\r\nProj001=5,7,9\r\n") << 1
                                 << QList<int>{5, 7, 9, -1, -1, -1} << row;
    QTest::newRow("cell codes") << QByteArray("Orientation001=0\r\nPosi001=25,0\r\n") << 0 << empty
                                << QList<QPoint>{{3, 2}, {0, 0}, {4, 0}, {6, 0}, {8, 0}, {10, 0}};
    // Quotient and remainder both keep the sign: -12 / 11 = -1 and -12 % 11 = -1. The comma opens
    // a second, empty entry that reads as 0, so the second cell is (0, 0) and not the default (2,
    // 0).
    QTest::newRow("negative cell code") << QByteArray("Orientation001=2\r\nPosi001=-12,\r\n") << 2 << empty
                                        << QList<QPoint>{{-1, -1}, {0, 0}, {4, 0}, {6, 0}, {8, 0}, {10, 0}};
    // Without an Orientation key the other two lines of the group are passed over, although they
    // are well formed. A key whose value is no number, as in the next row, counts as 0 and lets
    // them be read.
    QTest::newRow("no orientation") << QByteArray("Proj001=5,6\r\nPosi001=25\r\n") << 0 << empty << row;
    // Entries that are no number, the empty one included, become 0, whereas entries missing at the
    // end stay -1.
    QTest::newRow("orientation not a number") << QByteArray("Orientation001=x\r\nProj001=,5,y\r\n") << 0
                                              << QList<int>{0, 5, 0, -1, -1, -1} << row;
    // Six values and a closing comma, as a save writes them; the empty seventh entry has no slot
    // and is ignored. Each step of 13 goes one row down and two columns on.
    QTest::newRow("written form") << QByteArray("Orientation001=1\r\nProj001=1,2,3,4,5,6,\r\nPosi001=0,13,26,39,52,65,\r\n")
                                  << 1 << QList<int>{1, 2, 3, 4, 5, 6}
                                  << QList<QPoint>{{0, 0}, {2, 1}, {4, 2}, {6, 3}, {8, 4}, {10, 5}};
}

void TestLayoutList::layoutRules()
{
    QFETCH(QByteArray, lines);
    QFETCH(int, orientation);
    QFETCH(QList<int>, slotIds);
    QFETCH(QList<QPoint>, cells);

    // The slots name projectors that the file does not have, and they are kept as read. A
    // membership without a slot is refused, but not a slot without a member.
    QVERIFY(Write(LayoutPath(), FamilyHeader() + "[Group Layout]\r\n" + lines + "[Group]\r\n001=\"Hall\"\r\n"));
    const auto store = MakeStore();
    QCOMPARE(store->LoadLayoutList(), 0);
    const CProjectorGroup* group = store->GetGroup(1);
    QVERIFY(group);
    QCOMPARE(group->m_Layout->m_Orientation, orientation);
    QCOMPARE(group->m_Layout->m_ProjectorIds, slotIds);
    QCOMPARE(group->m_Layout->m_Cells, cells);
}

// An empty name leaves its id free, a path may stand with or without quotes, and ids end at 256,
// so the key 257 is passed over.
void TestLayoutList::groupKeys()
{
    QByteArray groups = "[Group]\r\n001=\"First\"\r\n002=\"\"\r\n003=Plain\\Path\r\n";
    groups += "256=\"Last\"\r\n257=\"Never\"\r\n";
    QVERIFY(Write(LayoutPath(), FamilyHeader() + groups));
    const auto store = MakeStore();
    QCOMPARE(store->LoadLayoutList(), 0);

    QList<int> ids;
    for (const CProjectorGroup* group : qAsConst(*store->m_Groups))
        ids.append(group->m_Id);
    QCOMPARE(ids, (QList<int>{1, 3, 256}));
    QCOMPARE(store->GetGroup(3)->m_Path, QStringLiteral("Plain\\Path"));
    QCOMPARE(store->GetGroup(256)->m_Path, QStringLiteral("Last"));
    // Id 2 has its slot at index 1, and 4 marks it as free. That is why AddGroup gives out 2 next,
    // although 3 is already in use.
    QCOMPARE(store->m_GroupSlots->at(1), 4);
    QCOMPARE(store->AddGroup(QStringLiteral("New")), 2);
}

// The serial section gives no record, yet its number must be skipped when ids are given out, and
// its keys must be in the saved file as they were, Baud included.
void TestLayoutList::serialSectionStaysReservedAndKept()
{
    QVERIFY(Write(LayoutPath(), FamilyHeader() + LanSection(1)
                                    + "[Setting 005]\r\nSettingName=Console\r\nDeviceType=Serial\r\n"
                                      "CommPort=COM1\r\nBaud=9600\r\n"));
    const auto store = MakeStore();
    QCOMPARE(store->LoadLayoutList(), 0);
    QCOMPARE(store->m_ProjectorMap->keys(), QList<int>{1});
    // Four additions are enough to reach the reserved number: 2, 3 and 4 are free, and the fourth
    // has to go past 5 to 6.
    for (int i = 0; i < 4; ++i)
        QVERIFY(store->AddProjector(QString(), 0, 1, QStringLiteral("192.168.0.%1").arg(i + 10),
                                    QStringLiteral("7142"), true, QString()));
    QCOMPARE(store->m_ProjectorMap->keys(), (QList<int>{1, 2, 3, 4, 6}));
    QCOMPARE(store->SaveLayoutList(), 0);
    QVERIFY(ReadUtf16(LayoutPath()).contains(
        QLatin1String("[Setting 005]\r\nSettingName=Console\r\nDeviceType=Serial\r\nCommPort=COM1\r\nBaud=9600\r\n")));
    QCOMPARE(store->GetProjector(6)->m_KeyName, QStringLiteral("Setting 006"));
}

// The limit counts the records read, not the sections in the file. Section 2001 gives no record,
// but its number is taken and its text stays in the list, so a save does not lose it.
void TestLayoutList::readsAtMostTwoThousandProjectors()
{
    QByteArray text = FamilyHeader();
    for (int n = 1; n <= 2001; ++n)
        text += LanSection(n);
    QVERIFY(Write(LayoutPath(), text));
    const auto store = MakeStore();
    QCOMPARE(store->LoadLayoutList(), 0);
    QCOMPARE(store->GetProjectorCount(), 2000);
    QVERIFY(!store->GetProjector(2001));
    QVERIFY(store->m_UsedSettingNumbers->at(2001));
    QVERIFY(store->m_LayoutIni->HasSection(QStringLiteral("Setting 2001")));

    QCOMPARE(store->SaveLayoutList(), 0);
    const CIniFile saved(LayoutPath());
    QCOMPARE(saved.GetValue(QStringLiteral("Setting 2001"), QStringLiteral("SettingName")), QStringLiteral("P2001"));
}

// A membership that its group's layout does not back: everything goes, the
// old file is kept as a backup, and the next save does not merge the old
// projectors back.
void TestLayoutList::unbackedMembershipClearsList()
{
    // Projector 1 is in group 1 and in its layout. Projector 2 claims group 2, whose layout holds
    // just projector 1, and this one mismatch makes the load refuse everything.
    const QByteArray old = FamilyHeader() + LanSection(1, "GroupList=1\r\n") + LanSection(2, "GroupList=2\r\n")
                           + "[Group Layout]\r\nOrientation001=0\r\nProj001=1,-1,-1,-1,-1,-1,\r\n"
                             "Orientation002=0\r\nProj002=1,-1,-1,-1,-1,-1,\r\n"
                             "[Group]\r\n001=\"A\"\r\n002=\"B\"\r\n";
    QVERIFY(Write(LayoutPath(), old));
    // A backup from an earlier time is in the way and must be replaced, not kept.
    QVERIFY(Write(LayoutPath() + QStringLiteral(".bak"), "older backup"));
    const auto store = MakeStore();
    QCOMPARE(store->LoadLayoutList(), -3);
    QCOMPARE(store->GetProjectorCount(), 0);
    QVERIFY(store->m_Groups->isEmpty());
    QCOMPARE(store->m_GroupSlots->count(4), 256);
    // The refused list is copied to the backup and stays in place, whereas a foreign file is moved
    // away.
    QCOMPARE(ReadBytes(LayoutPath()), old);
    QCOMPARE(ReadBytes(LayoutPath() + QStringLiteral(".bak")), old);
    // No section of the refused list holds a number any more, so the new projector starts at 1.
    QVERIFY(!store->m_UsedSettingNumbers->contains(true));

    store->AddProjector(QStringLiteral("fresh"), 0, 1, QStringLiteral("192.168.0.9"), QStringLiteral("7142"),
                        true, QString());
    QCOMPARE(store->SaveLayoutList(), 0);
    const auto reread = MakeStore();
    QCOMPARE(reread->LoadLayoutList(), 0);
    QCOMPARE(reread->GetProjectorCount(), 1);
    QCOMPARE(reread->GetProjector(1)->m_SettingName, QStringLiteral("fresh"));
    // Setting 001 is written again by the new record, so it is section 2 that would give away a
    // merge with the old list.
    QVERIFY(!ReadUtf16(LayoutPath()).contains(QLatin1String("[Setting 002]")));
}

// The header differs in four ways: another identifier, the right one in other case, none at all,
// and bytes that are no text. The second row shows that the identifier is compared with case.
void TestLayoutList::foreignListIsKeptAsBackup_data()
{
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("other identifier") << QByteArray("[Header Info]\r\nMagicCode=OTHER-PROGRAM-XY\r\n") + LanSection(1);
    QTest::newRow("identifier in other case")
        << QByteArray("[Header Info]\r\nMagicCode=") + QByteArray(ProfileKeys::MagicCodeValue).toLower() + "\r\n";
    QTest::newRow("no header") << LanSection(1);
    // The length is given because the first byte is zero, where a QByteArray made from the pointer
    // alone would end.
    QTest::newRow("not a text") << QByteArray("\x00\x01\x02\xFF\xFE\x00", 6);
}

void TestLayoutList::foreignListIsKeptAsBackup()
{
    QFETCH(QByteArray, content);

    QVERIFY(Write(LayoutPath(), content));
    QVERIFY(Write(LayoutPath() + QStringLiteral(".bak"), "older backup"));
    const auto store = MakeStore();
    QCOMPARE(store->LoadLayoutList(), -2);
    QCOMPARE(store->GetProjectorCount(), 0);
    // The file has been moved, not copied. Were it still in place, the save below would meet a
    // foreign file and return -2.
    QVERIFY(!QFileInfo::exists(LayoutPath()));
    QCOMPARE(ReadBytes(LayoutPath() + QStringLiteral(".bak")), content);

    // The store goes on with a new list of its own.
    store->AddProjector(QStringLiteral("new"), 0, 1, QStringLiteral("192.168.0.9"), QStringLiteral("7142"), true,
                        QString());
    QCOMPARE(store->SaveLayoutList(), 0);
    const auto reread = MakeStore();
    QCOMPARE(reread->LoadLayoutList(), 0);
    QCOMPARE(reread->GetProjectorCount(), 1);
}

// The first save after an import writes the imported list, not the
// imported list merged into the old one.
void TestLayoutList::importReplacesListAndFile()
{
    // Numbers 1 and 2 are in the old list alone, 3 is in both. The old comment of section 3 shows
    // a merge: the imported section has no Comment key, so a merged one would still carry the old
    // text.
    QVERIFY(Write(LayoutPath(), FamilyHeader() + LanSection(1, "GroupList=1\r\n") + LanSection(2)
                                    + LanSection(3, "Comment=old comment\r\n")
                                    + "[Group Layout]\r\nOrientation001=0\r\nProj001=1,-1,-1,-1,-1,-1,\r\n"
                                      "[Group]\r\n001=\"Old\"\r\n"));
    const auto store = MakeStore();
    QCOMPARE(store->LoadLayoutList(), 0);
    // Added after the load and never saved; the import must drop it along with the loaded records.
    store->AddProjector(QStringLiteral("unsaved"), 0, 1, QStringLiteral("192.168.0.99"), QStringLiteral("7142"),
                        true, QString());

    const QString path = m_Home->FilePath(QStringLiteral("import.lst"));
    QVERIFY(Write(path, FamilyHeader() + "[Setting 003]\r\nSettingName=Imported\r\nIPAddress=192.168.5.3\r\n"
                                          "GroupList=1\r\n"
                        + "[Group Layout]\r\nOrientation001=1\r\nProj001=3,-1,-1,-1,-1,-1,\r\n"
                          "[Group]\r\n001=\"New\"\r\n"));
    // The short wait below lets the clock move on, so that the new change time is strictly greater
    // than this one.
    const qint64 before = store->m_LayoutChangeTime;
    QTest::qWait(2);
    QCOMPARE(store->ImportLayoutList(path), 0);
    QVERIFY(store->m_LayoutChangeTime > before);
    QCOMPARE(store->m_ProjectorMap->keys(), QList<int>{3});
    QCOMPARE(store->GetGroup(1)->m_Path, QStringLiteral("New"));
    QVERIFY(QFileInfo::exists(path));
    // The first reserved number is 3, so 1 and 2 of the old list are free again.
    QCOMPARE(store->m_UsedSettingNumbers->indexOf(true), 3);

    QCOMPARE(store->SaveLayoutList(), 0);
    const auto reread = MakeStore();
    QCOMPARE(reread->LoadLayoutList(), 0);
    QCOMPARE(reread->m_ProjectorMap->keys(), QList<int>{3});
    QCOMPARE(reread->GetProjector(3)->m_SettingName, QStringLiteral("Imported"));
    QCOMPARE(reread->GetProjector(3)->m_Comment.GetString(), QString());
    QCOMPARE(reread->GetProjector(3)->m_GroupList.value(1), QStringLiteral("New"));

    // Later saves merge again.
    const QByteArray saved = ReadBytes(LayoutPath());
    // Adds a section from outside, in the encoding of the file. mid(2) cuts off the two-byte mark
    // in front of the new text, which belongs at the start of a file and not in the middle.
    QVERIFY(Write(LayoutPath(), saved + Utf16File(QStringLiteral("[Extra]\r\nA=1\r\n")).mid(2)));
    QCOMPARE(store->SaveLayoutList(), 0);
    QVERIFY(ReadUtf16(LayoutPath()).contains(QLatin1String("[Extra]\r\nA=1\r\n")));
}

void TestLayoutList::failedImportChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("result");

    // Empty content means that the chosen file is not made at all.
    QTest::newRow("missing file") << QByteArray() << -1;
    QTest::newRow("foreign file") << QByteArray("[Header Info]\r\nMagicCode=OTHER-PROGRAM-XY\r\n") + LanSection(9)
                                  << -2;
    QTest::newRow("identifier in other case")
        << QByteArray("[Header Info]\r\nMagicCode=") + QByteArray(ProfileKeys::MagicCodeValue).toLower() + "\r\n"
               + LanSection(9)
        << -2;
    // A membership that its group's layout does not hold: reading it would
    // clear the list, so it is refused before anything is touched.
    QTest::newRow("inconsistent file")
        << FamilyHeader() + LanSection(1, "GroupList=1\r\n") + "[Group]\r\n001=\"A\"\r\n" << -3;
}

// The store is saved before the import, so that both the file and the lists in memory can be
// compared with what they were.
void TestLayoutList::failedImportChangesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(int, result);

    const auto store = MakeStore();
    BuildSmallStore(*store);
    QCOMPARE(store->SaveLayoutList(), 0);
    const QByteArray saved = ReadBytes(LayoutPath());
    const QList<int> ids = store->m_ProjectorMap->keys();
    // This copies the pointers. Finding the same ones afterwards shows that the groups were left
    // in place and not replaced by new objects.
    const QList<CProjectorGroup*> groups = *store->m_Groups;
    const QList<int> slotIds = store->GetGroup(1)->m_Layout->m_ProjectorIds;

    const QString path = m_Home->FilePath(QStringLiteral("chosen.lst"));
    if (!content.isEmpty())
        QVERIFY(Write(path, content));
    QCOMPARE(store->ImportLayoutList(path), result);

    QCOMPARE(store->m_ProjectorMap->keys(), ids);
    QCOMPARE(*store->m_Groups, groups);
    QCOMPARE(store->GetGroup(1)->m_Layout->m_ProjectorIds, slotIds);
    QCOMPARE(store->GetProjector(1)->m_GroupList.keys(), (QList<int>{1, 2}));
    if (!content.isEmpty())
        QCOMPARE(ReadBytes(path), content);
    // Loading an unfit layout.lst leaves a backup beside it; importing an unfit file must not add
    // one next to the file the user chose.
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".bak")));

    // The next save still merges into layout.lst as before.
    QCOMPARE(store->SaveLayoutList(), 0);
    QCOMPARE(ReadBytes(LayoutPath()), saved);
}

// Reads the golden text from the test data folder and not from the test home, since this runs
// before init.
void TestLayoutList::handEditedListsSurviveSaves_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("deleted"); // 0: none
    QTest::addColumn<QList<int>>("projectors");

    QString golden = ReadUtf16(QStringLiteral(LUMORA_TEST_DATA_DIR "/store/layout_small.lst"));
    QVERIFY(!golden.isEmpty());
    const QList<int> all{1, 2, 3, 4, 12};
    // The second Group section has other names for the ids 1 and 2. The first section counts, and
    // a save must not let the second take over.
    QTest::newRow("repeated Group section")
        << golden + "[Group]\r\n001=\"B\"\r\n002=\"B\\Left wall\"\r\n"
        << 0 << all;
    // Two sections share the number 002. Deleting the projector must remove both, or Ghost would
    // come back at the next load.
    QTest::newRow("repeated Setting section, its projector deleted")
        << golden + "[Setting 002]\r\nSettingName=Ghost\r\nDeviceType=LAN\r\nLanType=IP\r\n"
                    "IPAddress=192.168.0.99\r\nLanPort=7142\r\nEnabled=True\r\nGroupList=2\r\n"
        << 2 << QList<int>{1, 3, 4, 12};
    // The zero character is built from a QChar because a plain string literal would end there. The
    // list must still be recognised by its header.
    QTest::newRow("list beginning with U+0000") << QString(QChar(0)) + "\r\n" + golden << 0 << all;
}

// Saved twice over a hand-edited list, the list reads back as it was
// loaded (and edited): the groups keep their names, a deleted projector
// stays deleted and the file stays this program's.
void TestLayoutList::handEditedListsSurviveSaves()
{
    QFETCH(QString, text);
    QFETCH(int, deleted);
    QFETCH(QList<int>, projectors);

    QVERIFY(Write(LayoutPath(), Utf16File(text)));
    {
        const auto store = MakeStore();
        QCOMPARE(store->LoadLayoutList(), 0);
        if (deleted)
            QCOMPARE(store->DeleteModifyProjectors({deleted}), 0);
        QCOMPARE(store->SaveLayoutList(), 0);
    }
    // The first round reads what the edit saved, the second what the first round wrote after a
    // plain load. Damage that takes one more save to show is found as well.
    for (int round = 0; round < 2; ++round) {
        const auto store = MakeStore();
        QCOMPARE(store->LoadLayoutList(), 0);
        QCOMPARE(store->m_ProjectorMap->keys(), projectors);
        QCOMPARE(store->GetGroup(1)->m_Path, QStringLiteral("Hall"));
        QCOMPARE(store->GetGroup(2)->m_Path, QStringLiteral("Hall\\Left wall"));
        QCOMPARE(store->SaveLayoutList(), 0);
    }
    // A backup here would mean that one of the loads had refused the list.
    QVERIFY(!QFileInfo::exists(LayoutPath() + QStringLiteral(".bak")));
}

// Blanks at the ends and quotes around a text are what a reader of key and value lines would
// strip; the plain row shows that ordinary text is left as it is. All texts are shorter than 32
// characters, the length to which a host name is cut, because the same text also serves as the
// address.
void TestLayoutList::freeTextsReadBackAsSaved_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("blanks at both ends") << QStringLiteral("  upper row ");
    QTest::newRow("a blank at the end") << QStringLiteral("row ");
    QTest::newRow("ideographic space first") << QStringLiteral("\u3000row");
    QTest::newRow("quotes around it") << QStringLiteral("\"Main\"");
    QTest::newRow("quotes around blanks") << QStringLiteral("\" x \"");
    QTest::newRow("one quote") << QStringLiteral("\"");
    QTest::newRow("a quote inside") << QStringLiteral("a\"b");
    QTest::newRow("plain") << QStringLiteral("upper row");
}

// The names and the comment a user types come back from the saved list as
// typed, also where the file's reader would trim them or take quotes off.
void TestLayoutList::freeTextsReadBackAsSaved()
{
    QFETCH(QString, text);
    QVERIFY(QFile::copy(QStringLiteral(LUMORA_TEST_DATA_DIR "/store/layout_small.lst"),
                        LayoutPath()));
    // QFile::copy takes the permissions of the source along, and the test data may be read-only,
    // so the owner is given the right to write.
    QFile(LayoutPath()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        const auto store = MakeStore();
        QCOMPARE(store->LoadLayoutList(), 0);
        CProjectorData* record = store->GetProjector(1);
        QVERIFY(record);
        QCOMPARE(record->m_LanType, 0); // a host name: a free text too
        record->m_SettingName = text;
        record->m_Comment.SetString(text);
        // There is no connection after a load, so the save writes this name and not a reported
        // one.
        record->m_LastProjectorName = text;
        record->m_Address = text;
        QCOMPARE(store->SaveLayoutList(), 0);
    }
    const auto store = MakeStore();
    QCOMPARE(store->LoadLayoutList(), 0);
    const CProjectorData* record = store->GetProjector(1);
    QVERIFY(record);
    QCOMPARE(record->m_SettingName, text);
    QCOMPARE(record->m_Comment.GetString(), text);
    QCOMPARE(record->m_LastProjectorName, text);
    QCOMPARE(record->m_Address, text);
}

// Makes an application object without a GUI and runs the private slots in the order of their
// declaration; init, cleanup and the slots ending in _data are called around them and are not
// tests themselves.
QTEST_GUILESS_MAIN(TestLayoutList)
#include "tst_layoutlist.moc"
