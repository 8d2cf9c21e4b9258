/*
 * Clicks the layout select area's buttons in front of a small store and checks what each click
 * asks for. CommandFixture owns the store and the area, builds the tree and turns the request
 * signals into Sent entries in one list. A test scripts the message boxes, dialogs or projector
 * search it needs first, then selects a path, clicks, and reads the list. That order matters
 * because a click runs its dialogs to the end before it returns. The requests are only recorded,
 * not carried out, so store and tree stay as they were built. Tables of rows cover the commands
 * that differ only in texts and settings.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTreeWidgetItemIterator>

#include <memory>

#include "base/MsecTick.h"
#include "listedit/DialogInputNewName.h"
#include "listedit/LayoutSelectAreaWidget.h"
#include "model/ProjectorData.h"
#include "pages/DialogInputPJData.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"
#include "widgets/CustomStylePushButton.h"
#include "widgets/LineEditForIPAddress.h"
#include "widgets/QTreeWidgetEx.h"

#include "ListEditCommandSupport.h"
#include "ScriptedPrompt.h"
#include "StoreTestSupport.h"
#include "TreeTestSupport.h"

namespace {

// What a request record carried while its signal ran (the area frees it
// afterwards).
struct SentRecord
{
    // The key under which the record stood in the map, kept apart from the record's own id: two
    // projectors added together have keys 0 and 1, but both have id 0.
    int key = 0;
    int id = -1;
    QString settingName;
    int deviceType = -1;
    int lanType = -1;
    QString address;
    QString port;
    bool enabled = false;
};

// One received request, in a shape shared by signals with different arguments. A field the signal
// has no argument for stays empty or zero.
struct Sent
{
    // A label given by the fixture's connections: the signal's name without "Request", and for
    // PJSetProjectorNameRequest also without "PJ".
    QString signal;
    // The text arguments in the signal's own order, which differs between signals: AddGroup gives
    // path then name, SetGroupName gives name then path.
    QStringList texts;
    // Filled for DeleteProjector only, with the id of the projector to remove.
    int number = 0;
    // Filled for SetProjectorName only, with the ids of the projectors to rename.
    QList<int> targets;
    QList<SentRecord> records;
    // The pending current path while the signal ran.
    QString pending;
};

// Takes the values out while the signal still runs, so the tests never touch a freed record. QMap
// iterates in ascending key order, so index i of the result is the i-th smallest key. The map must
// not be null; an empty one gives an empty list.
QList<SentRecord> Copy(const QMap<int, CProjectorData*>* map)
{
    QList<SentRecord> copied;
    for (auto it = map->cbegin(); it != map->cend(); ++it) {
        const CProjectorData* r = it.value();
        // The values are matched to SentRecord's members by position. Several neighbours share a
        // type, so reordering the struct without this line could swap them and still compile.
        copied << SentRecord{it.key(),     r->m_SettingNumber, r->m_SettingName, r->m_DeviceType,
                             r->m_LanType, r->m_Address,       r->m_PortText,    r->m_Enabled};
    }
    return copied;
}

// A store with groups, layouts and projectors, an area on it that answers
// its own selection reports with UpdateView as the editor dialog does, and
// every request signal of the area recorded.
//   Hall (group) > Left (layout: P1 127.0.0.1, P2 127.0.0.2)
//   Stage (layout: four projectors 127.0.0.11 .. 14)
struct CommandFixture
{
    // The arguments go to the store, which is how a row with /PORT=10000 takes effect. Connections
    // are made before the tree is first built, so the selection reports are answered from the
    // start.
    explicit CommandFixture(const QStringList& arguments = QStringList())
        : store(MakeStore(arguments))
    {
        // The area gets a plain pointer; the fixture keeps ownership of the store.
        area.SetData(store.get());
        QObject::connect(
            &area, &LayoutSelectAreaWidget::ProjectorListSelectionChanged, &area,
            [this](QList<PJ_LIST_SELECTION_INFO>*, QList<int>*) { area.UpdateView(); });
        using A = LayoutSelectAreaWidget;
        // The pending path is read inside the slot, as the tests need its value at the moment the
        // request goes out, not after the click has finished.
        QObject::connect(&area, &A::AddProjectorRequest,
                         [this](QString path, QMap<int, CProjectorData*>* datas) {
                             sent << Sent{"AddProjector",           {path}, 0, {}, Copy(datas),
                                          area.PendingCurrentPath()};
                         });
        QObject::connect(&area, &A::EditProjectorRequest,
                         [this](QString oldIP, QString newIP, QMap<int, CProjectorData*>* datas) {
                             sent << Sent{"EditProjector", {oldIP, newIP}, 0, {}, Copy(datas), {}};
                         });
        QObject::connect(&area, &A::DeleteProjectorRequest, [this](QString path, int id) {
            sent << Sent{"DeleteProjector", {path}, id, {}, {}, {}};
        });
        QObject::connect(&area, &A::AddLayoutRequest,
                         [this](QString path, QString name, QMap<int, CProjectorData*>* datas) {
                             sent << Sent{"AddLayout", {path, name}, 0,
                                          {},          Copy(datas),  area.PendingCurrentPath()};
                         });
        QObject::connect(&area, &A::AddGroupRequest, [this](QString path, QString name) {
            sent << Sent{"AddGroup", {path, name}, 0, {}, {}, area.PendingCurrentPath()};
        });
        QObject::connect(&area, &A::SetGroupNameRequest, [this](QString name, QString path) {
            sent << Sent{"SetGroupName", {name, path}, 0, {}, {}, {}};
        });
        QObject::connect(&area, &A::DeleteGroupRequest, [this](QString path) {
            sent << Sent{"DeleteGroup", {path}, 0, {}, {}, {}};
        });
        // This signal is declared by the base class, hence the other qualifier. The target list
        // arrives as a pointer and is copied, like the records.
        QObject::connect(&area, &LumoraSubWidget::PJSetProjectorNameRequest,
                         [this](QList<int>* targets, QString name, int* ackKey) {
                             // A rename from the area is expected to pass null here. If it did
                             // not, QVERIFY would leave the lambda before recording, so the test's
                             // count of requests would fail as well.
                             QVERIFY(!ackKey);
                             sent << Sent{"SetProjectorName", {name}, 0, *targets, {}, {}};
                         });

        // A backslash separates the levels of a path. Groups and layouts come from the same call;
        // here Left and Stage are given projectors and Hall is not.
        hall = store->AddGroup(QStringLiteral("Hall"));
        left = store->AddGroup(QStringLiteral("Hall\\Left"));
        stage = store->AddGroup(QStringLiteral("Stage"));
        p1 = Projector(QStringLiteral("P1"), QStringLiteral("127.0.0.1"), left, 0);
        p2 = Projector(QString(), QStringLiteral("127.0.0.2"), left, 1);
        for (int i = 0; i < 4; ++i)
            Projector(QStringLiteral("S%1").arg(i), QStringLiteral("127.0.0.%1").arg(11 + i), stage,
                      i);
        Build();
    }

    CProjectorData* Projector(const QString& name, const QString& address, int group, int place)
    {
        return AddLaidOutProjector(store.get(), name, address, group, place);
    }

    // Builds the tree and lets the clock pass the change.
    void Build()
    {
        // The change time is set by hand to the present, marking the layouts as changed. A test
        // that adds a group to the store afterwards must call Build again before it uses the tree.
        store->m_LayoutChangeTime = f_GetMsecTick();
        area.UpdateView();
        // Two milliseconds are enough for the tick to move past the time stamped above, so the
        // second update runs at a later tick than the change.
        QTest::qWait(2);
        area.UpdateView();
    }

    QTreeWidgetEx* Tree() const { return area.GetForm().treeWidgetProjectorList; }

    // Gives null for a path that is not in the tree; Select checks for this.
    QTreeWidgetItem* Item(const QString& path) const { return FindTreeItemByPath(Tree(), path); }

    // Makes the item current as a user would, which lets the area report the selection and update
    // its view. The size check shows that the area has taken the selection over before a button is
    // clicked. A failed check leaves only this method, not the calling test, though the test is
    // still marked as failed.
    void Select(const QString& path)
    {
        QTreeWidgetItem* item = Item(path);
        QVERIFY2(item, qPrintable(path));
        Tree()->setCurrentItem(item);
        QCOMPARE(area.SelectionList()->size(), 1);
    }

    // Finds the button by object name and clicks it. QAbstractButton::click does nothing on a
    // disabled button, so the check before it turns a silent miss into a failure that names the
    // button. The click is synchronous: when this returns, the dialogs have closed and the
    // requests are in the list.
    void Click(const char* name)
    {
        auto* button = area.findChild<CustomStylePushButton*>(QString::fromLatin1(name));
        QVERIFY(button);
        QVERIFY2(button->isEnabled(), name);
        button->click();
    }

    // Declared before the area so that it is destroyed after it; the area holds a plain pointer to
    // the store.
    std::unique_ptr<CLumoraData> store;
    LayoutSelectAreaWidget area;
    // The ids returned by AddGroup, used to place the projectors.
    int hall = 0;
    int left = 0;
    int stage = 0;
    // Gives tests the projector's id for comparison and lets them alter the record directly, as
    // the edit test does with the device type.
    CProjectorData* p1 = nullptr;
    CProjectorData* p2 = nullptr;
    // The requests in the order they arrived. Checking that the size is 1 also shows that a click
    // sent nothing besides the expected request.
    QList<Sent> sent;
};

// The tests compare whole texts, so these constants must equal the shown messages letter for
// letter, line breaks included. The escaped pair at the end is a single backslash, the path
// separator.
const QString kLayoutForbidden =
    QStringLiteral("A layout name cannot contain any of the following charactors:\n\\");
const QString kGroupForbidden =
    QStringLiteral("A group name cannot contain any of the following charactors:\n\\");
// Layouts and groups share this text, unlike the two above, which differ by kind.
const QString kDuplicate = QStringLiteral(
    "A layout or group with the name you specified already exists.\nSpecify a different name.");
// Shown after a new layout's name is accepted and before the search opens.
const QString kLayoutInfo = QStringLiteral(
    "The projector has not been registered in the layout. Please select a projector to "
    "register.The layout creation is canceled when the projector addition screen to be "
    "displayed next is closed with the Cancel button.");

} // namespace

// Qt Test runs each slot whose name ends in _data first and then the test of the same name once
// per row. Every test builds its own fixture, so none depends on what another left behind.
class TestLayoutSelectCommands : public QObject
{
    Q_OBJECT

private slots:
    void addProjectors_data();
    void addProjectors();
    void emptyChoiceStillAdds();
    void canceledSearchSendsNothing_data();
    void canceledSearchSendsNothing();
    void addLayoutWithThreeProjectors();
    void nameCommands_data();
    void nameCommands();
    void groupAddProposesTakenName();
    void renameUnchangedSendsNothing();
    void removals_data();
    void removals();
    void editProjector_data();
    void editProjector();
};

// The search may choose the room left in the layout; every choice becomes
// one LAN record, keyed in order, with the search's port or the /PORT=
// port; the layout is made current again after the rebuild.
void TestLayoutSelectCommands::addProjectors_data()
{
    // The names and types of the columns must match the QFETCH lines of the test, since a mismatch
    // shows only when the test runs.
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("searchPort");
    QTest::addColumn<int>("maxCount");
    QTest::addColumn<QString>("port");

    // A layout takes six projectors: Stage holds four, so the search may choose 6 - 4 = 2, while
    // Left holds two and leaves 4.
    QTest::newRow("four placed leave two") << QStringLiteral("Stage") << QStringList()
                                           << QStringLiteral("7142") << 2 << QStringLiteral("7142");
    QTest::newRow("the search's port") << QStringLiteral("Hall\\Left") << QStringList()
                                       << QStringLiteral("8000") << 4 << QStringLiteral("8000");
    // Only the record's port changes: the search still reports 7142, and the request carries
    // 10000.
    QTest::newRow("/PORT= replaces it")
        << QStringLiteral("Stage") << QStringList{QStringLiteral("/PORT=10000")}
        << QStringLiteral("7142") << 2 << QStringLiteral("10000");
}

void TestLayoutSelectCommands::addProjectors()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, arguments);
    QFETCH(QString, searchPort);
    QFETCH(int, maxCount);
    QFETCH(QString, port);

    CommandFixture f(arguments);
    // Stands in for the search window: it hands out the prepared answers and keeps each request in
    // asked.
    CFakeProjectorSearch search;
    search.Accept({QStringLiteral("127.0.0.41"), QStringLiteral("127.0.0.42")}, searchPort);
    f.Select(layout);
    QTest::ignoreMessage(QtDebugMsg, "--- Connect IP Address List ---");
    // The log shows the port that came from the search, even in the row where /PORT= puts another
    // one into the records. An announced message that never comes fails the test.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("127.0.0.41:") + searchPort));
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("127.0.0.42:") + searchPort));
    f.Click("pushButtonProjectorAdd");

    QCOMPARE(search.asked.size(), 1);
    const CProjectorSearchRequest& asked = search.asked.first();
    QCOMPARE(asked.appFlag, 0x2000);
    QCOMPARE(asked.maxCount, maxCount);
    QVERIFY(asked.current.isNull());
    // The first search of an area has no earlier interface to start from, so the index is 0 and
    // the address is null. The canceled search test covers the values remembered later.
    QCOMPARE(asked.nicIndex, 0);
    QVERIFY(asked.nicAddresses[0].isNull());
    QCOMPARE(asked.parent, &f.area);

    QCOMPARE(f.sent.size(), 1);
    const Sent& sent = f.sent.first();
    QCOMPARE(sent.signal, QStringLiteral("AddProjector"));
    QCOMPARE(sent.texts, QStringList{layout});
    // The pending path is already set when the request goes out, so whoever answers it by
    // rebuilding the tree finds the layout to return to.
    QCOMPARE(sent.pending, layout);
    QCOMPARE(sent.records.size(), 2);
    // Keys follow the order of the choice: for i = 1 the record has key 1 and address 127.0.0.42.
    for (int i = 0; i < 2; ++i) {
        const SentRecord& r = sent.records.at(i);
        QCOMPARE(r.key, i);
        QCOMPARE(r.id, 0);
        QCOMPARE(r.address, QStringLiteral("127.0.0.%1").arg(41 + i));
        QCOMPARE(r.port, port);
        QCOMPARE(r.deviceType, 0);
        QCOMPARE(r.lanType, 1);
        QVERIFY(r.enabled);
        QVERIFY(r.settingName.isEmpty());
    }
}

// An accepted search without a projector still sends the request, with
// an empty map.
void TestLayoutSelectCommands::emptyChoiceStillAdds()
{
    CommandFixture f;
    CFakeProjectorSearch search;
    // Accepting an empty list is a different answer from canceling, which sends no request at all.
    search.Accept({});
    f.Select(QStringLiteral("Stage"));
    f.Click("pushButtonProjectorAdd");
    QCOMPARE(f.sent.size(), 1);
    QCOMPARE(f.sent.first().signal, QStringLiteral("AddProjector"));
    QVERIFY(f.sent.first().records.isEmpty());
}

// A canceled search sends nothing, also when it follows an accepted layout
// name; "cancel" is logged, and the interface the search used last is
// what the next search starts from.
void TestLayoutSelectCommands::canceledSearchSendsNothing_data()
{
    QTest::addColumn<bool>("layoutAdd");
    QTest::newRow("projector add") << false;
    QTest::newRow("layout add") << true;
}

void TestLayoutSelectCommands::canceledSearchSendsNothing()
{
    QFETCH(bool, layoutAdd);
    CommandFixture f;
    CScriptedPrompt prompt;
    // In the layout row each click shows the information message before its search; this answers
    // Ok without scripting each one.
    prompt.unscriptedAnswer = QMessageBox::Ok;
    CScriptedDialogs dialogs;
    CFakeProjectorSearch search;
    // The first search ends on interface 2 with two addresses, which the second request must
    // carry. The second cancel only ends that search.
    search.Cancel(2, QStringLiteral("192.0.2.10"), QStringLiteral("192.0.2.20"));
    search.Cancel();
    if (layoutAdd) {
        f.Select(QStringLiteral("Hall"));
        // One scripted dialog for each of the two clicks. "Right" can be entered both times
        // because the first, canceled attempt created no layout.
        for (int i = 0; i < 2; ++i) {
            dialogs.Next([](QDialog& d) {
                CScriptedDialogs::TypeAndClick(d, "textEdit", QStringLiteral("Right"));
            });
        }
    } else {
        f.Select(QStringLiteral("Stage"));
    }
    const char* button = layoutAdd ? "pushButtonLayoutAdd" : "pushButtonProjectorAdd";
    // An announcement covers one message, so it is repeated before the second click.
    QTest::ignoreMessage(QtDebugMsg, "cancel");
    f.Click(button);
    QTest::ignoreMessage(QtDebugMsg, "cancel");
    f.Click(button);

    QVERIFY(f.sent.isEmpty());
    // In the layout row a name had already been accepted, so this shows that "Hall\Right" is not
    // left behind as the path to select.
    QVERIFY(f.area.PendingCurrentPath().isEmpty());
    QCOMPARE(search.asked.size(), 2);
    QCOMPARE(search.asked.at(1).nicIndex, 2);
    QCOMPARE(search.asked.at(1).nicAddresses[0], QHostAddress(QStringLiteral("192.0.2.10")));
    QCOMPARE(search.asked.at(1).nicAddresses[1], QHostAddress(QStringLiteral("192.0.2.20")));
    // The new layout is still empty, so the full six are offered.
    if (layoutAdd)
        QCOMPARE(search.asked.at(1).maxCount, 6);
}

// Layout Add inside a group: the name dialog (with its settings), then the
// information message, then the search for up to six; three choices give
// one request keyed 0, 1, 2, and the new layout becomes the pending path.
void TestLayoutSelectCommands::addLayoutWithThreeProjectors()
{
    CommandFixture f;
    CScriptedPrompt prompt;
    CScriptedDialogs dialogs;
    CFakeProjectorSearch search;
    // The name dialog, the information message and the search each add a word as they run, which
    // lets the test check their sequence and not just that they took place.
    QStringList order;
    search.onRun = [&](const CProjectorSearchRequest&) { order << QStringLiteral("search"); };
    // The two name messages, then the information.
    prompt.AnswerMessage(QMessageBox::Ok);
    prompt.AnswerMessage(QMessageBox::Ok);
    // Only this third message is answered through a callback. The two messages about refused names
    // are answered without one, so "message" appears once in the order, for the information alone.
    prompt.AnswerMessageWith([&](const CMessageRequest&) {
        order << QStringLiteral("message");
        return int(QMessageBox::Ok);
    });
    search.Accept(
        {QStringLiteral("127.0.0.51"), QStringLiteral("127.0.0.52"), QStringLiteral("127.0.0.53")});
    dialogs.Next([&](QDialog& d) {
        order << QStringLiteral("name");
        // Gives null if another kind of dialog was opened, and the check then stops the callback
        // before the pointer is used.
        auto* dialog = qobject_cast<DialogInputNewName*>(&d);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Add Layout"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("label"))->text(),
                 QStringLiteral("Input new layout name."));
        QCOMPARE(dialog->GetName(), QStringLiteral("New Layout"));
        QCOMPARE(dialog->GetParentPath(), QStringLiteral("Hall"));
        // The add commands open the dialog in mode 1, the rename commands in mode 2.
        QCOMPARE(dialog->GetMode(), 1);
        // QCOMPARE needs both sides to have the same type, so the tree is cast to the base class
        // that GetTree returns.
        QCOMPARE(dialog->GetTree(), static_cast<QTreeWidget*>(f.Tree()));
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("textEdit"))->maxLength(), 64);
        // "Left" is taken inside Hall: the layout message set applies.
        CScriptedDialogs::TypeAndClick(d, "textEdit", QStringLiteral("Wall\\1"));
        // A refused name shows its message and leaves the dialog open, so the same callback can
        // type again. "Wall\1" fails for its backslash and this one because Hall already has a
        // Left.
        CScriptedDialogs::TypeAndClick(d, "textEdit", QStringLiteral("Left"));
        // Free inside Hall and without a backslash, so this name is accepted and the callback
        // ends.
        CScriptedDialogs::TypeAndClick(d, "textEdit", QStringLiteral("Wall"));
    });
    f.Select(QStringLiteral("Hall"));
    f.Click("pushButtonLayoutAdd");

    QCOMPARE(prompt.messages.size(), 3);
    QCOMPARE(prompt.messages.at(0).message, kLayoutForbidden);
    QCOMPARE(prompt.messages.at(1).message, kDuplicate);
    const CMessageRequest& info = prompt.messages.at(2);
    QCOMPARE(info.message, kLayoutInfo);
    QCOMPARE(info.title, QStringLiteral("Lumora"));
    // Ok is the only button: the creation is called off in the search that follows, not here.
    QCOMPARE(info.buttons, int(QMessageBox::Ok));
    QCOMPARE(info.icon, int(QMessageBox::Information));
    QCOMPARE(info.parent, &f.area);
    // The extra brackets keep the macro from taking the commas inside the braces as separators
    // between its arguments.
    QCOMPARE(order, (QStringList{"name", "message", "search"}));
    QCOMPARE(search.asked.size(), 1);
    QCOMPARE(search.asked.first().maxCount, 6);

    QCOMPARE(f.sent.size(), 1);
    const Sent& sent = f.sent.first();
    QCOMPARE(sent.signal, QStringLiteral("AddLayout"));
    QCOMPARE(sent.texts, (QStringList{"Hall", "Wall"}));
    // The parent path, a backslash and the new name, although no such item is in the tree yet.
    QCOMPARE(sent.pending, QStringLiteral("Hall\\Wall"));
    QCOMPARE(sent.records.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(sent.records.at(i).key, i);
        QCOMPARE(sent.records.at(i).address, QStringLiteral("127.0.0.%1").arg(51 + i));
    }
}

// The settings of the add and rename commands and the request each sends.
void TestLayoutSelectCommands::nameCommands_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("forbidden");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QStringList>("texts");
    // An empty value means that the test does not compare the pending path, as in the rename rows.
    QTest::addColumn<QString>("pending");

    // An empty selection means that nothing is selected before the click. The parent is then empty
    // too, and the pending path is "Foyer" with no leading backslash.
    QTest::newRow("group add at the top") << QString() << "pushButtonGroupAdd"
                                          << "Add Group"
                                          << "Input new group name."
                                          << "New Group" << QString() << 1 << kGroupForbidden
                                          << "AddGroup" << QStringList{"", "Foyer"} << "Foyer";
    QTest::newRow("group add inside a group") << "Hall"
                                              << "pushButtonGroupAdd"
                                              << "Add Group"
                                              << "Input new group name."
                                              << "New Group"
                                              << "Hall" << 1 << kGroupForbidden << "AddGroup"
                                              << QStringList{"Hall", "Foyer"} << "Hall\\Foyer";
    // The request carries the new name first, then the full path the layout has now. The dialog
    // starts with the last part of that path, "Left", and has the rest, "Hall", as parent.
    QTest::newRow("layout rename") << "Hall\\Left"
                                   << "pushButtonLayoutEdit"
                                   << "Edit Layout"
                                   << "Input new layout name."
                                   << "Left"
                                   << "Hall" << 2 << kLayoutForbidden << "SetGroupName"
                                   << QStringList{"Foyer", "Hall\\Left"} << QString();
    // Hall is at the top level, so its parent path is empty, and the name and the full path are
    // the same text.
    QTest::newRow("group rename") << "Hall"
                                  << "pushButtonGroupEdit"
                                  << "Edit Group"
                                  << "Input new group name."
                                  << "Hall" << QString() << 2 << kGroupForbidden << "SetGroupName"
                                  << QStringList{"Foyer", "Hall"} << QString();
}

void TestLayoutSelectCommands::nameCommands()
{
    QFETCH(QString, selected);
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(QString, prompt);
    QFETCH(QString, initial);
    QFETCH(QString, parent);
    QFETCH(int, mode);
    QFETCH(QString, forbidden);
    QFETCH(QString, signal);
    QFETCH(QStringList, texts);
    QFETCH(QString, pending);

    CommandFixture f;
    CScriptedPrompt messages;
    // The refused name below raises one message, answered with Ok; the test then checks its text.
    messages.unscriptedAnswer = QMessageBox::Ok;
    CScriptedDialogs dialogs;
    dialogs.Next([&](QDialog& d) {
        auto* dialog = qobject_cast<DialogInputNewName*>(&d);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("label"))->text(), prompt);
        QCOMPARE(dialog->GetName(), initial);
        QCOMPARE(dialog->GetParentPath(), parent);
        QCOMPARE(dialog->GetMode(), mode);
        QCOMPARE(dialog->GetTree(), static_cast<QTreeWidget*>(f.Tree()));
        // Holds one backslash, so it is refused with the message for the kind being named. The
        // next line shows that the dialog stayed open for another try.
        CScriptedDialogs::TypeAndClick(d, "textEdit", QStringLiteral("Fo\\yer"));
        CScriptedDialogs::TypeAndClick(d, "textEdit", QStringLiteral("Foyer"));
    });
    if (!selected.isEmpty())
        f.Select(selected);
    f.Click(qPrintable(button));

    // One dialog took both names; the refusal did not open a second one.
    QCOMPARE(dialogs.shown, 1);
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages.first().message, forbidden);
    QCOMPARE(f.sent.size(), 1);
    QCOMPARE(f.sent.first().signal, signal);
    QCOMPARE(f.sent.first().texts, texts);
    if (!pending.isEmpty())
        QCOMPARE(f.sent.first().pending, pending);
}

// Group Add at the top proposes "New Group"; accepting it while a
// top-level "New Group" exists gives the duplicate message.
void TestLayoutSelectCommands::groupAddProposesTakenName()
{
    CommandFixture f;
    // Goes straight into the store, so the tree has to be built again before the dialog can find
    // the name in it.
    f.store->AddGroup(QStringLiteral("New Group"));
    f.Build();
    CScriptedPrompt messages;
    messages.unscriptedAnswer = QMessageBox::Ok;
    CScriptedDialogs dialogs;
    // Accepts the proposed name without typing anything.
    dialogs.Next([](QDialog& d) { CScriptedDialogs::Click(d, "pushButtonOK"); });
    f.Click("pushButtonGroupAdd");
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages.first().message, kDuplicate);
    QVERIFY(f.sent.isEmpty());
}

// Opens the rename dialog for Hall and accepts the name it starts with. The check that a dialog
// was shown is needed: without it, a button that did nothing would pass too.
void TestLayoutSelectCommands::renameUnchangedSendsNothing()
{
    CommandFixture f;
    CScriptedDialogs dialogs;
    dialogs.Next([](QDialog& d) { CScriptedDialogs::Click(d, "pushButtonOK"); });
    f.Select(QStringLiteral("Hall"));
    f.Click("pushButtonGroupEdit");
    QCOMPARE(dialogs.shown, 1);
    QVERIFY(f.sent.isEmpty());
}

// The three removals ask Ok/Cancel (Cancel the default, warning icon) and
// on Ok send: a projector its layout's path and id, a layout or group its
// own path.
void TestLayoutSelectCommands::removals_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    // The projector question is shown without word wrap, the layout and group questions with it.
    QTest::addColumn<bool>("wordWrap");
    // The value the message box returns; 0 stands for a box closed without a button.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("path");

    QTest::newRow("projector") << "Hall\\Left\\P1"
                               << "pushButtonProjectorDelete"
                               << "Remove the projector. Is it OK?\nP1" << false
                               << int(QMessageBox::Ok) << "DeleteProjector"
                               << "Hall\\Left";
    // An empty signal marks a row in which no request may be sent.
    QTest::newRow("projector, canceled") << "Hall\\Left\\P1"
                                         << "pushButtonProjectorDelete"
                                         << "Remove the projector. Is it OK?\nP1" << false
                                         << int(QMessageBox::Cancel) << QString() << QString();
    // A layout is removed through the same DeleteGroup request as a group; only the question and
    // the button differ.
    QTest::newRow("layout") << "Hall\\Left"
                            << "pushButtonLayoutDelete"
                            << "Remove the layout Is. it OK?\nLeft" << true << int(QMessageBox::Ok)
                            << "DeleteGroup"
                            << "Hall\\Left";
    QTest::newRow("group") << "Hall"
                           << "pushButtonGroupDelete"
                           << "Remove a group. Is it OK?\nHall" << true << int(QMessageBox::Ok)
                           << "DeleteGroup"
                           << "Hall";
    // Anything but Ok must count as a refusal, so a closed box is tried as well as the Cancel
    // button.
    QTest::newRow("group, closed")
        << "Hall"
        << "pushButtonGroupDelete"
        << "Remove a group. Is it OK?\nHall" << true << 0 << QString() << QString();
}

void TestLayoutSelectCommands::removals()
{
    QFETCH(QString, selected);
    QFETCH(QString, button);
    QFETCH(QString, message);
    QFETCH(bool, wordWrap);
    QFETCH(int, answer);
    QFETCH(QString, signal);
    QFETCH(QString, path);

    CommandFixture f;
    CScriptedPrompt prompt;
    prompt.AnswerMessage(answer);
    f.Select(selected);
    f.Click(qPrintable(button));

    QCOMPARE(prompt.messages.size(), 1);
    const CMessageRequest& asked = prompt.messages.first();
    QCOMPARE(asked.message, message);
    QCOMPARE(asked.title, QStringLiteral("Lumora"));
    QCOMPARE(asked.buttons, int(QMessageBox::Ok | QMessageBox::Cancel));
    // With Cancel as the default, pressing Enter by reflex removes nothing.
    QCOMPARE(asked.defaultButton, int(QMessageBox::Cancel));
    QCOMPARE(asked.icon, int(QMessageBox::Warning));
    QCOMPARE(asked.wordWrap, wordWrap);
    QCOMPARE(asked.parent, &f.area);
    if (signal.isEmpty()) {
        QVERIFY(f.sent.isEmpty());
        return;
    }
    QCOMPARE(f.sent.size(), 1);
    QCOMPARE(f.sent.first().signal, signal);
    QCOMPARE(f.sent.first().texts, QStringList{path});
    // Several projectors share a layout's path, so the id tells which one is meant.
    if (signal == QLatin1String("DeleteProjector"))
        QCOMPARE(f.sent.first().number, f.p1->m_SettingNumber);
}

// Edit through the real projector data dialog: a new address sends only
// EditProjectorRequest (old and new address, one record with port 7142 or
// the /PORT= port); a new name of a read name sends only the name request;
// a name never read cannot be edited; a record without an IPv4 address
// gets an empty, disabled address field.
void TestLayoutSelectCommands::editProjector_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("arguments");
    // Written into P1's record in each row, including the one that selects the other projector.
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("newAddress");
    QTest::addColumn<bool>("nameEnabled");
    // The address the field shows at first. An empty value means that the field must be disabled
    // and hold no digits.
    QTest::addColumn<QString>("shownAddress");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("port");

    QTest::newRow("address") << "Hall\\Left\\P1" << QStringList() << 0 << QString() << "127.0.0.9"
                             << true << "127.0.0.1"
                             << "EditProjector" << QStringList{"127.0.0.1", "127.0.0.9"} << "7142";
    QTest::newRow("address with /PORT=")
        << "Hall\\Left\\P1" << QStringList{"/PORT=10000"} << 0 << QString() << "127.0.0.9" << true
        << "127.0.0.1"
        << "EditProjector" << QStringList{"127.0.0.1", "127.0.0.9"} << "10000";
    // Only the name changes, so the request carries the name and the projector's id, with no
    // address and no record.
    QTest::newRow("name") << "Hall\\Left\\P1" << QStringList() << 0 << "Beamer" << QString() << true
                          << "127.0.0.1"
                          << "SetProjectorName" << QStringList{"Beamer"} << QString();
    // The projector without a name is found by its bracketed address. Its name field is disabled,
    // yet its address can still be changed.
    QTest::newRow("name never read")
        << "Hall\\Left\\(127.0.0.2)" << QStringList() << 0 << QString() << "127.0.0.8" << false
        << "127.0.0.2"
        << "EditProjector" << QStringList{"127.0.0.2", "127.0.0.8"} << "7142";
    // Device type 1 makes the dialog treat the record as having no IPv4 address. Nothing is typed,
    // so pressing OK must send nothing.
    QTest::newRow("no IPv4 address")
        << "Hall\\Left\\P1" << QStringList() << 1 << QString() << QString() << true << QString()
        << QString() << QStringList() << QString();
}

void TestLayoutSelectCommands::editProjector()
{
    QFETCH(QString, selected);
    QFETCH(QStringList, arguments);
    QFETCH(int, deviceType);
    QFETCH(QString, newName);
    QFETCH(QString, newAddress);
    QFETCH(bool, nameEnabled);
    QFETCH(QString, shownAddress);
    QFETCH(QString, signal);
    QFETCH(QStringList, texts);
    QFETCH(QString, port);

    CommandFixture f(arguments);
    // Set after the tree was built but before the selection and the click, so it is in place when
    // the dialog opens.
    f.p1->m_DeviceType = deviceType;
    CScriptedPrompt prompt;
    CScriptedDialogs dialogs;
    dialogs.Next([&](QDialog& d) {
        auto* dialog = qobject_cast<DialogInputPJData*>(&d);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Projector"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("label"))->text(),
                 QStringLiteral("Input new Projector name."));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("labelIP"))->text(),
                 QStringLiteral("Input IP Address."));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("textEdit"));
        auto* address = dialog->findChild<QLineEdit*>(QStringLiteral("lineEditIPv4"));
        QCOMPARE(name->maxLength(), 16);
        QCOMPARE(name->isEnabled(), nameEnabled);
        QCOMPARE(address->isEnabled(), !shownAddress.isEmpty());
        // A masked field can hold separators even when it has no address, so the test looks for
        // digits instead of comparing with an empty text.
        if (shownAddress.isEmpty())
            QVERIFY(!address->text().contains(QRegularExpression(QStringLiteral("[0-9]"))));
        else
            QCOMPARE(NormalizeIPv4Text(address->text()), shownAddress);
        if (!newName.isEmpty())
            name->setText(newName);
        if (!newAddress.isEmpty()) {
            // Typed into the masked field, as a user would.
            address->clear();
            // Typing starts at the first position of the mask; from anywhere else the digits would
            // land in the wrong part of the address.
            address->setCursorPosition(0);
            QTest::keyClicks(address, newAddress);
        }
        CScriptedDialogs::Click(d, "pushButtonOK");
    });
    f.Select(selected);
    f.Click("pushButtonProjectorEdit");

    QCOMPARE(dialogs.shown, 1);
    if (signal.isEmpty()) {
        QVERIFY(f.sent.isEmpty());
        return;
    }
    // One request in total, so a changed address does not also send the unchanged name, nor the
    // other way round.
    QCOMPARE(f.sent.size(), 1);
    const Sent& sent = f.sent.first();
    QCOMPARE(sent.signal, signal);
    QCOMPARE(sent.texts, texts);
    if (signal == QLatin1String("SetProjectorName")) {
        // The rename names its targets by id. It has no record, so the checks below do not apply
        // to it.
        QCOMPARE(sent.targets, QList<int>{f.p1->m_SettingNumber});
        return;
    }
    QCOMPARE(sent.records.size(), 1);
    QCOMPARE(sent.records.first().key, 0);
    QCOMPARE(sent.records.first().address, texts.at(1));
    QCOMPARE(sent.records.first().port, port);
    QCOMPARE(sent.records.first().lanType, 1);
}

// Creates the application object that widgets need and runs the test slots. The class is defined
// in a source file, so its moc output has to be included after it.
QTEST_MAIN(TestLayoutSelectCommands)
#include "tst_layoutselectcommands.moc"
