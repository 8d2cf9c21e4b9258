/*
 * Exercises the groups of CLumoraData: backslash-separated paths, numbered slots, states and the
 * memberships that tie groups to projectors. A typical case fills a store, calls one operation and
 * then compares the group list, the slot table and the projector records, which have to agree with
 * one another. States run from 1 (added) or 2 (changed) to 0 once saved, while 3 marks a deleted
 * group, which stays in the list until its id is used again. Rename, move and delete run as tables
 * over one shared tree, whose similar names show whether paths are matched by whole segments.
 */
#include <QtTest>

#include <QStandardPaths>

#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/GroupPathChecks.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"

#include "StoreTestSupport.h"

namespace {

// The tree of every case: the prefixes must keep A\BB, AB and B\A\B apart
// from A and A\B.
const QStringList kTree = {
    QStringLiteral("A"),     QStringLiteral("A\\B"), QStringLiteral("A\\B\\D"),
    QStringLiteral("A\\BB"), QStringLiteral("AB"),   QStringLiteral("B\\A\\B")};

// Groups are added in kTree order to a new store, so index i gets id i + 1 and state 1; A\B\D, at
// index 2, gets id 3. No missing parent is created: B\A\B exists here without a group B.
std::unique_ptr<CLumoraData> MakeTreeStore()
{
    auto store = MakeStore();
    for (const QString& path : kTree)
        store->AddGroup(path);
    return store;
}

// Paths come in list order and a deleted group gives an empty string, so results can be compared
// position by position with kTree.
QStringList Paths(const CLumoraData& store)
{
    QStringList paths;
    for (const CProjectorGroup* group : *store.m_Groups)
        paths << group->m_Path;
    return paths;
}

QList<int> States(const CLumoraData& store)
{
    QList<int> states;
    for (const CProjectorGroup* group : *store.m_Groups) {
        // Ids start at 1 and slots at index 0, hence the id - 1 below. On a mismatch the extra
        // -100 makes the list longer than expected, so the caller's comparison fails.
        states << group->m_State;
        // The slot table mirrors every group's state.
        if (store.m_GroupSlots->at(group->m_Id - 1) != group->m_State)
            states << -100;
    }
    return states;
}

// 2 where the path changed, 1 (added) elsewhere.
QList<int> ChangedStates(const QStringList& before, const QStringList& after)
{
    // Both lists must have the same length, with index i meaning the same group. Renaming A\B to
    // A\C changes indexes 1 and 2 of kTree and gives 1, 2, 2, 1, 1, 1.
    QList<int> states;
    for (int i = 0; i < before.size(); ++i)
        states << (before.at(i) == after.at(i) ? 1 : 2);
    return states;
}

// The list is taken by value, so changing an entry leaves kTree itself alone.
QStringList Replaced(QStringList paths, int index, const QString& path)
{
    paths[index] = path;
    return paths;
}

} // namespace

// Stores are local to a test function, so each table row starts with ids from 1 and no state left
// by another row.
class TestGroups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newLayoutAndGroup();
    void groupName_data();
    void groupName();
    void getGroupFirstWins();
    void addGroupTakesLowestFreeSlot();
    void deletedSlotComesBackWithNewLayout();
    void renameGroup_data();
    void renameGroup();
    void moveGroup_data();
    void moveGroup();
    void deleteGroup_data();
    void deleteGroup();
    void pathChangesReachMemberships();
    void membershipLimits_data();
    void membershipLimits();
    void membershipOperations();
    void pruneToBranch();
    void formatGroupList_data();
    void formatGroupList();
    void groupNameChecks();
};

void TestGroups::initTestCase()
{
    // From here on, QStandardPaths lookups lead to test folders and not to the user's own data.
    QStandardPaths::setTestModeEnabled(true);
}

void TestGroups::newLayoutAndGroup()
{
    const CGroupLayout layout;
    QCOMPARE(layout.m_Orientation, 0);
    // A new layout has six places, and -1 marks a free one.
    QCOMPARE(layout.m_ProjectorIds, QVector<int>(6, -1).toList());
    // Place i starts at x = 2 * i in row 0, so the sixth is at x = 10.
    QCOMPARE(layout.m_Cells, (QList<QPoint>{{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}, {10, 0}}));
    QCOMPARE(layout.IndexOfProjector(3), -1);
    // The search compares plain values, so asking for -1 finds the first free place; once two
    // places are filled below, the answer moves from 0 to 2.
    QCOMPARE(layout.IndexOfProjector(-1), 0);

    CProjectorGroup group;
    QCOMPARE(group.m_State, 0);
    QVERIFY(group.m_Path.isEmpty());
    QVERIFY(group.m_Members->isEmpty());
    QVERIFY(group.m_Layout);
    // One projector may stand in two places at once; the search returns the lower index.
    group.m_Layout->m_ProjectorIds[0] = 3;
    group.m_Layout->m_ProjectorIds[1] = 3;
    QCOMPARE(group.m_Layout->IndexOfProjector(3), 0);
    QCOMPARE(group.m_Layout->IndexOfProjector(-1), 2);
    group.ResetLayout();
    QCOMPARE(group.m_Layout->IndexOfProjector(3), -1);
}

// The name is whatever follows the last backslash: the whole path if there is none, and nothing if
// the path ends with one.
void TestGroups::groupName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");

    QTest::newRow("three segments") << "A\\B\\C" << "C";
    QTest::newRow("top level") << "A" << "A";
    QTest::newRow("blank in name") << "Hall\\Left wall" << "Left wall";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("trailing backslash") << "A\\" << "";
}

void TestGroups::groupName()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    CProjectorGroup group;
    group.m_Path = path;
    QCOMPARE(group.GetGroupName(), name);
}

void TestGroups::getGroupFirstWins()
{
    const auto store = MakeStore();
    // CreateGroup() takes the id as given, even one already in use. Lookup by id then returns the
    // group created first, while the second can still be found by its path.
    CProjectorGroup* first = store->CreateGroup(QStringLiteral("A"), 5, 0);
    store->CreateGroup(QStringLiteral("B"), 5, 0);
    QCOMPARE(store->GetGroup(5), first);
    QVERIFY(!store->GetGroup(6));
    QCOMPARE(store->FindGroupByPath(QStringLiteral("B"))->m_Id, 5);
    QVERIFY(!store->FindGroupByPath(QString()));
}

void TestGroups::addGroupTakesLowestFreeSlot()
{
    // This store is built directly and not through MakeStore(); in this condition AddGroup() must
    // refuse with -1.
    CLumoraData unloaded(QStringList{QStringLiteral("lumora")}, nullptr, ShippedProfilePath());
    QCOMPARE(unloaded.AddGroup(QStringLiteral("A")), -1);

    const auto store = MakeStore();
    QCOMPARE(store->AddGroup(QStringLiteral("A")), 1);
    QCOMPARE(store->AddGroup(QStringLiteral("B")), 2);
    QCOMPARE(store->AddGroup(QStringLiteral("C")), 3);
    QCOMPARE(store->GetGroup(3)->m_State, 1);
    // Id 3 is mirrored at slot index 2.
    QCOMPARE(store->m_GroupSlots->at(2), 1);

    // A saved or renamed group keeps its slot.
    for (int id = 4; id <= 256; ++id)
        QCOMPARE(store->AddGroup(QStringLiteral("G%1").arg(id)), id);
    // Neither saving nor renaming frees a slot. With ids 1 to 256 taken, the next AddGroup()
    // returns -1 and the list does not grow.
    store->MarkGroupsSaved(*store->m_Groups);
    QCOMPARE(store->RenameGroup(QStringLiteral("Z"), QStringLiteral("A")), 0);
    QCOMPARE(store->AddGroup(QStringLiteral("full")), -1);
    QCOMPARE(store->m_Groups->size(), 256);
    QCOMPARE(store->GetNamedGroupCount(), 256);
}

// A deleted group stays deleted through saves, so its id is free for the
// next group of the run, and that group starts with an empty layout.
void TestGroups::deletedSlotComesBackWithNewLayout()
{
    const auto store = MakeStore();
    QVERIFY(store->CreateProjector(5));
    QCOMPARE(store->AddGroup(QStringLiteral("A")), 1);
    QCOMPARE(store->AddGroup(QStringLiteral("B")), 2);
    CProjectorGroup* a = store->GetGroup(1);
    // Orientation, projector and cell are moved off their defaults, so anything left over would
    // show when the id is used again.
    a->m_Layout->m_Orientation = 2;
    a->m_Layout->m_ProjectorIds[0] = 5;
    a->m_Layout->m_Cells[0] = QPoint(3, 2);
    // AddSelectedProjectorsToGroup() takes its projectors from this list, so it must be set before
    // the call.
    store->m_PlacementIds = {5};
    QCOMPARE(store->AddSelectedProjectorsToGroup(QStringLiteral("A")), 0);

    QCOMPARE(store->DeleteGroup(QStringLiteral("A")), 0);
    // Deleting empties the group but keeps the object in the list, so the pointer stays valid for
    // the checks below.
    QCOMPARE(a->m_State, 3);
    QVERIFY(a->m_Path.isEmpty());
    QVERIFY(a->m_Members->isEmpty());
    QVERIFY(store->GetProjector(5)->m_GroupList.isEmpty());
    QCOMPARE(store->GetNamedGroupCount(), 1);

    // Saving sets group 2 from 1 to 0 but must leave group 1 at 3; a 0 there would make its slot
    // look occupied.
    store->MarkGroupsSaved(*store->m_Groups);
    QCOMPARE(a->m_State, 3);
    QCOMPARE(store->m_GroupSlots->at(0), 3);
    QCOMPARE(store->GetGroup(2)->m_State, 0);
    QCOMPARE(store->m_GroupSlots->at(1), 0);

    // Id 1 is the lowest free slot. The deleted object itself is filled again, so the pointer is
    // the same and the list stays at two entries.
    QCOMPARE(store->AddGroup(QStringLiteral("C")), 1);
    QCOMPARE(store->GetGroup(1), a);
    QCOMPARE(store->m_Groups->size(), 2);
    QCOMPARE(a->m_Path, QStringLiteral("C"));
    QCOMPARE(a->m_State, 1);
    QCOMPARE(store->m_GroupSlots->at(0), 1);
    // The new group must not inherit the orientation, projector or cell set before the deletion.
    QCOMPARE(a->m_Layout->m_Orientation, 0);
    QCOMPARE(a->m_Layout->IndexOfProjector(5), -1);
    QCOMPARE(a->m_Layout->m_Cells.at(0), QPoint(0, 0));
    QVERIFY(a->m_Members->isEmpty());
}

void TestGroups::renameGroup_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("paths");

    // The new name replaces the last segment of the path, and descendants follow: A\B\D becomes
    // A\C\D. A\BB only shares leading letters, and B\A\B has the same segments elsewhere, so both
    // stay.
    QTest::newRow("middle segment") << "C" << "A\\B" << 0
        << QStringList{"A", "A\\C", "A\\C\\D", "A\\BB", "AB", "B\\A\\B"};
    QTest::newRow("top level") << "X" << "A" << 0
        << QStringList{"X", "X\\B", "X\\B\\D", "X\\BB", "AB", "B\\A\\B"};
    QTest::newRow("leaf") << "C" << "A\\B\\D" << 0
        << QStringList{"A", "A\\B", "A\\B\\C", "A\\BB", "AB", "B\\A\\B"};
    // "A\" begins several paths but is not the whole path of a group, so nothing matches.
    QTest::newRow("prefix of a name only") << "C" << "A\\" << -1 << kTree;
    QTest::newRow("no such group") << "C" << "Q" << -1 << kTree;
    QTest::newRow("case counts") << "C" << "a\\b" << -1 << kTree;
    QTest::newRow("empty new name") << "" << "A\\B" << -1 << kTree;
    QTest::newRow("empty path") << "C" << "" << -1 << kTree;
}

void TestGroups::renameGroup()
{
    QFETCH(QString, newName);
    QFETCH(QString, path);
    QFETCH(int, result);
    QFETCH(QStringList, paths);

    const auto store = MakeTreeStore();
    // Empty input makes the store write this debug message. It has to be announced before the
    // call, and Qt Test fails the row if it doesn't arrive.
    if (newName.isEmpty() || path.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("update group error targetGroupPath:[%1] newGroup:[%2]")
                                                        .arg(path, newName)));
    QCOMPARE(store->RenameGroup(newName, path), result);
    QCOMPARE(Paths(*store), paths);
    // Descendants count as changed too, in the list and in the slot table.
    QCOMPARE(States(*store), ChangedStates(kTree, paths));
}

void TestGroups::moveGroup_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("paths");

    // The destination is the full new path, last segment included. Its parent C need not exist as
    // a group.
    QTest::newRow("to another parent") << "A\\B" << "C\\B" << false
        << QStringList{"A", "C\\B", "C\\B\\D", "A\\BB", "AB", "B\\A\\B"};
    // The prefix A\B is replaced by B, so A\B\D becomes B\D; the existing B\A\B is left alone.
    QTest::newRow("to the top") << "A\\B" << "B" << false
        << QStringList{"A", "B", "B\\D", "A\\BB", "AB", "B\\A\\B"};
    QTest::newRow("a leaf") << "A\\B\\D" << "AB\\D" << false
        << Replaced(kTree, 2, QStringLiteral("AB\\D"));
    // A move may change the parent but not the name: B and X differ, so nothing happens apart from
    // the debug message.
    QTest::newRow("names differ") << "A\\B" << "C\\X" << true << kTree;
    QTest::newRow("empty source") << "" << "C\\B" << true << kTree;
    QTest::newRow("empty destination") << "A\\B" << "" << true << kTree;
    // The paths are well formed but match no group. The tree stays as it is, and no message is
    // expected.
    QTest::newRow("no such group") << "Q\\B" << "C\\B" << false << kTree;
}

void TestGroups::moveGroup()
{
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(bool, refused);
    QFETCH(QStringList, paths);

    const auto store = MakeTreeStore();
    if (refused)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("update group error srcGroupPath:[%1] dstGroupPath:[%2]")
                                                        .arg(source, destination)));
    store->MoveGroup(source, destination);
    QCOMPARE(Paths(*store), paths);
    QCOMPARE(States(*store), ChangedStates(kTree, paths));
}

void TestGroups::deleteGroup_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("paths");

    // Deleted groups keep their position and show as empty strings, so the list still has six
    // entries.
    QTest::newRow("top level with descendants") << "A" << 0
        << QStringList{"", "", "", "", "AB", "B\\A\\B"};
    // A\B\D goes with its ancestor, while A\BB is a sibling whose name merely starts with the same
    // letter.
    QTest::newRow("middle, not the longer name") << "A\\B" << 0
        << QStringList{"A", "", "", "A\\BB", "AB", "B\\A\\B"};
    QTest::newRow("leaf") << "B\\A\\B" << 0 << Replaced(kTree, 5, QString());
    QTest::newRow("no such group") << "Q" << -1 << kTree;
    QTest::newRow("prefix of a name only") << "A\\B\\" << -1 << kTree;
    // An empty path must not be taken as a prefix of the whole tree.
    QTest::newRow("empty path") << "" << -1 << kTree;
}

void TestGroups::deleteGroup()
{
    QFETCH(QString, path);
    QFETCH(int, result);
    QFETCH(QStringList, paths);

    const auto store = MakeTreeStore();
    // Projector 1 belongs to every group, projector 2 only to A\BB.
    QVERIFY(store->CreateProjector(1));
    QVERIFY(store->CreateProjector(2));
    for (const QString& group : kTree) {
        store->m_PlacementIds = {1};
        if (group == QStringLiteral("A\\BB"))
            store->m_PlacementIds << 2;
        QCOMPARE(store->AddSelectedProjectorsToGroup(group), 0);
    }

    QCOMPARE(store->DeleteGroup(path), result);
    QCOMPARE(Paths(*store), paths);
    QStringList memberships;
    // Deletion has to reach four places: the group's state, its slot, its member map and the
    // projector's own group list. One left behind would give a membership without a group.
    for (const CProjectorGroup* group : *store->m_Groups) {
        const bool deleted = group->m_Path.isEmpty();
        QCOMPARE(group->m_State, deleted ? 3 : 1);
        QCOMPARE(store->m_GroupSlots->at(group->m_Id - 1), group->m_State);
        QCOMPARE(group->m_Members->contains(1), !deleted);
        QCOMPARE(store->GetProjector(1)->m_GroupList.contains(group->m_Id), !deleted);
        if (!deleted)
            memberships << store->GetProjector(1)->m_GroupList.value(group->m_Id);
    }
    // Dropping the empty entries leaves the surviving paths in list order, the same order in which
    // memberships was filled.
    QStringList named = paths;
    named.removeAll(QString());
    QCOMPARE(memberships, named);
    // Deleting A removes A\BB and so empties the list of projector 2; deleting A\B must leave it
    // filled.
    QCOMPARE(store->GetProjector(2)->m_GroupList.isEmpty(), !paths.contains(QStringLiteral("A\\BB")));
}

void TestGroups::pathChangesReachMemberships()
{
    const auto store = MakeTreeStore();
    QVERIFY(store->CreateProjector(4));
    store->m_PlacementIds = {4};
    QCOMPARE(store->AddSelectedProjectorsToGroup(QStringLiteral("A\\B\\D")), 0);
    CProjectorData* record = store->GetProjector(4);
    // Joining the group may have set the flag, so it is cleared to show that the rename sets it by
    // itself.
    record->m_GroupListChanged = false;

    // Projectors hold a copy of the group's path under its id. Renaming the ancestor A\B must
    // therefore rewrite the entry of group 3 from A\B\D to A\C\D.
    QCOMPARE(store->RenameGroup(QStringLiteral("C"), QStringLiteral("A\\B")), 0);
    QCOMPARE(record->m_GroupList, (QMap<int, QString>{{3, QStringLiteral("A\\C\\D")}}));
    QVERIFY(record->m_GroupListChanged);

    record->m_GroupListChanged = false;
    store->MoveGroup(QStringLiteral("A\\C"), QStringLiteral("AB\\C"));
    QCOMPARE(record->m_GroupList.value(3), QStringLiteral("AB\\C\\D"));
    QVERIFY(record->m_GroupListChanged);

    // SetGroup of a group without members, or of an unknown id.
    QCOMPARE(store->SetGroup(QStringLiteral("E"), 5, 2), 0);
    QCOMPARE(store->SetGroup(QStringLiteral("E"), 99, 2), -1);
    QCOMPARE(store->ReleaseGroup(99), -1);
}

void TestGroups::membershipLimits_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("result");

    QTest::newRow("none") << 0 << 0;
    QTest::newRow("98") << 98 << 0;
    // A projector can be in 100 groups at most: 99 + 1 = 100 is accepted, 100 + 1 is refused with
    // -3.
    QTest::newRow("99: the hundredth is allowed") << 99 << 0;
    QTest::newRow("100") << 100 << -3;
    QTest::newRow("150") << 150 << -3;
}

void TestGroups::membershipLimits()
{
    QFETCH(int, groups);
    QFETCH(int, result);

    const auto store = MakeStore();
    QCOMPARE(store->AddGroup(QStringLiteral("Hall")), 1);
    QVERIFY(store->CreateProjector(1));
    CProjectorData* busy = store->CreateProjector(2);
    QVERIFY(busy);
    // Entries go straight into the record, without real groups behind them. Ids from 1000 up can't
    // collide with Hall, which has id 1.
    for (int i = 0; i < groups; ++i)
        busy->m_GroupList.insert(1000 + i, QStringLiteral("G%1").arg(i));

    // Projector 1 has room and comes first, so a refusal caused by projector 2 shows that the
    // limit is checked for the whole placement before anything is stored.
    store->m_PlacementIds = {1, 2};
    QCOMPARE(store->AddSelectedProjectorsToGroup(QStringLiteral("Hall")), result);
    const CProjectorGroup* hall = store->GetGroup(1);
    if (result == 0) {
        QCOMPARE(hall->m_Members->keys(), (QList<int>{1, 2}));
        QCOMPARE(busy->m_GroupList.size(), groups + 1);
        QCOMPARE(busy->m_GroupList.value(1), QStringLiteral("Hall"));
    } else {
        // A refusal changes nothing, not even the projectors before it.
        QVERIFY(hall->m_Members->isEmpty());
        QVERIFY(store->GetProjector(1)->m_GroupList.isEmpty());
        QCOMPARE(busy->m_GroupList.size(), groups);
    }
}

void TestGroups::membershipOperations()
{
    const auto store = MakeStore();
    QCOMPARE(store->AddGroup(QStringLiteral("Hall")), 1);
    CProjectorGroup* hall = store->GetGroup(1);
    CProjectorData* record = store->CreateProjector(3);

    // A placement id without record refuses the whole placement.
    store->m_PlacementIds = {3, 4};
    // The whole placement is refused with -2, so projector 3 isn't added although its record
    // exists. An unknown or empty group path gives -1 instead.
    QCOMPARE(store->AddSelectedProjectorsToGroup(QStringLiteral("Hall")), -2);
    QVERIFY(hall->m_Members->isEmpty());
    QVERIFY(record->m_GroupList.isEmpty());
    store->m_PlacementIds = {3};
    QCOMPARE(store->AddSelectedProjectorsToGroup(QStringLiteral("Stage")), -1);
    QCOMPARE(store->AddSelectedProjectorsToGroup(QString()), -1);
    store->m_PlacementIds.clear();
    // Having nothing to place counts as success.
    QCOMPARE(store->AddSelectedProjectorsToGroup(QStringLiteral("Hall")), 0);
    QVERIFY(hall->m_Members->isEmpty());

    // The projector's side: the changed flag only when something changes
    // on entry; a removal always sets it.
    QCOMPARE(store->AddGroupToProjector(3, hall), 0);
    QVERIFY(record->m_GroupListChanged);
    record->m_GroupListChanged = false;
    // Adding the same group twice still returns 0, but the list keeps one entry and the flag stays
    // down.
    QCOMPARE(store->AddGroupToProjector(3, hall), 0);
    QVERIFY(!record->m_GroupListChanged);
    QCOMPARE(record->m_GroupList.size(), 1);
    QCOMPARE(store->AddGroupToProjector(9, hall), -1);
    QCOMPARE(store->RemoveGroupFromProjector(3, hall), 0);
    QVERIFY(record->m_GroupList.isEmpty());
    record->m_GroupListChanged = false;
    // Nothing is left to remove, yet the call succeeds and raises the flag.
    QCOMPARE(store->RemoveGroupFromProjector(3, hall), 0);
    QVERIFY(record->m_GroupListChanged);
    QCOMPARE(store->RemoveGroupFromProjector(9, hall), -1);

    // The group's side.
    QCOMPARE(store->AddProjectorToGroup(3, 1), 0);
    // On this side a duplicate is an error, -2, whereas AddGroupToProjector() accepts one with 0.
    // An unknown group gives -1.
    QCOMPARE(store->AddProjectorToGroup(3, 1), -2);
    QCOMPARE(store->AddProjectorToGroup(3, 7), -1);
    // The member map stores the projector id both as key and as value.
    QCOMPARE(hall->m_Members->value(3), 3);
    QCOMPARE(store->RemoveProjectorFromGroup(3, 1), 0);
    QCOMPARE(store->RemoveProjectorFromGroup(3, 1), 0);
    QCOMPARE(store->RemoveProjectorFromGroup(3, 7), -1);
    QVERIFY(hall->m_Members->isEmpty());

    // The mutex has to be free after the calls above, error returns included. The lock taken here
    // is given back before the store is destroyed.
    QVERIFY(store->m_DataMutex.tryLock());
    store->m_DataMutex.unlock();
}

void TestGroups::pruneToBranch()
{
    const auto store = MakeStore();
    // A is an ancestor of the branch A\B, A\BC shares only leading letters, and a\B differs in
    // case.
    for (const char* path : {"A", "A\\B", "A\\B\\C", "A\\BC", "D", "a\\B"})
        store->AddGroup(QString::fromLatin1(path));
    CProjectorData* record = store->CreateProjector(1);
    record->m_GroupList = {{2, QStringLiteral("A\\B")}, {4, QStringLiteral("A\\BC")}};
    const QMap<int, QString> live = record->m_GroupList;

    // The list is a copy but its pointers still lead to the store's groups, so pruning may drop
    // entries but must not delete the objects.
    QList<CProjectorGroup*> groups = *store->m_Groups;
    // The outer key is the projector id; the inner map goes from group id to path.
    QMap<int, QMap<int, QString>> memberships{{1, record->m_GroupList},
                                              {2, {{5, QStringLiteral("D")}}}};
    // Ancestors and descendants of the branch stay in the group list, so A and A\B\C survive next
    // to A\B itself.
    CLumoraData::PruneToBranch(QStringLiteral("A\\B"), &memberships, &groups);

    QStringList kept;
    for (const CProjectorGroup* group : groups)
        kept << group->m_Path;
    QCOMPARE(kept, (QStringList{"A", "A\\B", "A\\B\\C"}));
    QCOMPARE(memberships.value(1), (QMap<int, QString>{{2, QStringLiteral("A\\B")}}));
    QVERIFY(memberships.value(2).isEmpty());
    // The store and its records keep everything.
    QCOMPARE(store->m_Groups->size(), 6);
    QCOMPARE(record->m_GroupList, live);
}

void TestGroups::formatGroupList_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QString>("text");

    QTest::newRow("none") << QList<int>{} << "";
    QTest::newRow("one") << QList<int>{7} << "7";
    // QMap iterates by key, so 40, 3, 12 come out in ascending numeric order, joined by commas
    // without blanks.
    QTest::newRow("ascending") << QList<int>{40, 3, 12} << "3,12,40";
    QTest::newRow("256") << QList<int>{256, 1} << "1,256";
}

void TestGroups::formatGroupList()
{
    QFETCH(QList<int>, ids);
    QFETCH(QString, text);
    QMap<int, QString> memberships;
    for (const int id : ids)
        memberships.insert(id, QStringLiteral("G"));
    // The text set beforehand must be replaced, not added to, even when there are no memberships.
    QString result = QStringLiteral("left over");
    CLumoraData::FormatGroupList(memberships, &result);
    QCOMPARE(result, text);
}

void TestGroups::groupNameChecks()
{
    // A backslash separates path segments, so this name would read as a group Right below Left. A
    // forward slash has no such meaning and passes.
    QVERIFY(!IsValidGroupName(QStringLiteral("Left\\Right")));
    QVERIFY(IsValidGroupName(QStringLiteral("Left")));
    // This check lets an empty name through; RenameGroup() refuses one itself.
    QVERIFY(IsValidGroupName(QString()));
    QVERIFY(IsValidGroupName(QStringLiteral("Left/Right")));
}

QTEST_MAIN(TestGroups)
#include "tst_groups.moc"
