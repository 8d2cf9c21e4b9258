/*
 * Drives LayoutSelectAreaWidget over a CLumoraData store and checks the tree, icons, buttons,
 * labels and requests it produces. Most tests follow one path: groups and projectors are put into
 * the store, the layout change time is stamped, UpdateView builds the tree, and a selection or a
 * changed record leads to another UpdateView. SelectFixture joins store and widget and answers
 * selection reports synchronously, so results can be read right after an item is selected. A stamp
 * not older than the last build makes UpdateView rebuild the tree and replace its items; otherwise
 * it refreshes them in place. Item pointers are therefore held only where no rebuild is expected.
 */
#include <QtTest>

#include <QAbstractSocket>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QTreeWidgetItemIterator>
#include <QUrl>

#include <memory>

#include "base/MsecTick.h"
#include "listedit/LayoutSelectAreaWidget.h"
#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"
#include "widgets/ClickableLabel.h"
#include "widgets/CustomStylePushButton.h"
#include "widgets/DesignStyle.h"
#include "widgets/ProjectorStatePictures.h"
#include "widgets/QTreeWidgetEx.h"
#include "widgets/WaitAnimation.h"

#include "ScriptedPrompt.h"
#include "StoreTestSupport.h"

namespace {

// Records the addresses the desktop would open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // The handler is registered for the whole process and finds its target by name, so Open has to
    // remain a slot taking one QUrl. Only the http scheme is diverted; a link with another scheme
    // would still go to the desktop.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened << url; }
};

// A store with layouts and projectors, and an area on it that answers its
// own selection reports with UpdateView, as the editor dialog does.
struct SelectFixture
{
    SelectFixture()
        : store(MakeStore())
    {
        area.SetData(store.get());
        // Both lists are ignored because UpdateView works out the selection itself. The call
        // happens inside the signal, so buttons and labels are already up to date when
        // setCurrentItem returns.
        QObject::connect(&area, &LayoutSelectAreaWidget::ProjectorListSelectionChanged, &area,
                         [this](QList<PJ_LIST_SELECTION_INFO>*, QList<int>*) {
                             ++selectionReports;
                             area.UpdateView();
                         });
    }

    int Group(const QString& path) { return store->AddGroup(path); }

    // A projector named name (empty: never read) at address, placed in the
    // layouts at the given positions.
    CProjectorData* Projector(const QString& name, const QString& address,
                              const QList<QPair<int, int>>& places)
    {
        // Each pair in places is a group id and a zero-based position. For example {beta, 2}
        // writes the projector's number to slot 2 of beta's layout, and the tree then shows it
        // there with picture number 3. Connection state 3 makes the new record count as idle, so
        // it starts with an online picture.
        CProjectorData* record =
            store->AddProjector(QString(), 0, 1, address, QStringLiteral("7142"), true, QString());
        record->m_ProjectorName.SetString(name);
        record->m_ConnectionState = 3;
        for (const auto& place : places) {
            // Membership is kept in three places: the group's side, the projector's side and the
            // position slot of the layout. All three are filled so that the store is consistent
            // whichever one the widget reads.
            store->AddProjectorToGroup(record->m_SettingNumber, place.first);
            store->AddGroupToProjector(record->m_SettingNumber, store->GetGroup(place.first));
            store->GetGroup(place.first)->m_Layout->m_ProjectorIds[place.second] =
                record->m_SettingNumber;
        }
        return record;
    }

    // UpdateView compares this stamp with the time of its last build. Tests that only alter a
    // record leave it alone, which is how they reach the in-place refresh.
    void Changed() { store->m_LayoutChangeTime = f_GetMsecTick(); }

    // Builds the tree and lets the clock pass the change: a change in the
    // build's own millisecond rebuilds once more on the next call.
    void Build()
    {
        Changed();
        area.UpdateView();
        // Two milliseconds put the clock past the stamp, so the build below gets a later time than
        // the change. From then on UpdateView only refreshes, and item pointers taken after Build
        // stay valid until the next change.
        QTest::qWait(2);
        area.UpdateView();
    }

    QTreeWidgetEx* Tree() const { return area.GetForm().treeWidgetProjectorList; }

    // Walks the whole tree and compares column 1, which holds the full backslash path. The counter
    // drops only on a path match, because the comparison comes first in the condition: occurrence
    // 1 skips the first match and returns the second. Returns null when there are too few matches.
    QTreeWidgetItem* Item(const QString& path, int occurrence = 0) const
    {
        for (QTreeWidgetItemIterator it(Tree()); *it; ++it) {
            if ((*it)->text(1) == path && occurrence-- == 0)
                return *it;
        }
        return nullptr;
    }

    // Lists column 0 of the direct children in display order, so a comparison checks sorting as
    // well as content. A null parent stands for the top level.
    QStringList Names(QTreeWidgetItem* parent) const
    {
        QStringList names;
        const int count = parent ? parent->childCount() : Tree()->topLevelItemCount();
        for (int i = 0; i < count; ++i)
            names << (parent ? parent->child(i) : Tree()->topLevelItem(i))->text(0);
        return names;
    }

    // QVERIFY2 leaves only this helper when the path is missing; the failure is recorded, but the
    // calling test runs on. Selecting also triggers UpdateView, which may rebuild, so a pointer
    // fetched before the call is dependable only after Build.
    void Select(const QString& path)
    {
        QTreeWidgetItem* item = Item(path);
        QVERIFY2(item, qPrintable(path));
        Tree()->setCurrentItem(item);
    }

    // The name must be the object name of an existing button, because the result of findChild is
    // dereferenced directly.
    bool Enabled(const char* name) const
    {
        return area.findChild<CustomStylePushButton*>(QString::fromLatin1(name))->isEnabled();
    }

    // What the icon paints (the waiting items share one icon that paints
    // the current wait frame).
    static bool HasIcon(QTreeWidgetItem* item, const QString& picture)
    {
        // QIcon has no equality operator, so both icons are rendered at the same size and their
        // pixels are compared.
        const QSize size(16, 16);
        return item->icon(0).pixmap(size).toImage() ==
               StatePictures::Icon(picture).pixmap(size).toImage();
    }

    // Declared before area, so it is created first and destroyed last; the area works on a bare
    // pointer to it.
    std::unique_ptr<CLumoraData> store;
    LayoutSelectAreaWidget area;
    int selectionReports = 0;
};

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once per
// row with a fresh fixture where it uses one.
class TestLayoutSelectAreaWidget : public QObject
{
    Q_OBJECT

private slots:
    void stateKind_data();
    void stateKind();
    void rebuild();
    void sameMillisecondChange();
    void refreshInPlace();
    void buttons_data();
    void buttons();
    void details();
    void powerOff();
    void commandsWithoutSelection();
    void ipLink_data();
    void ipLink();
    void waitAnimation();
    void selectTreeItem();
    void firstShowClockAndFocus();
};

// The rows pin an order of precedence. An active socket decides first, then the connection state,
// then an error result, then the outcome, then standby, and idle is what remains. Many rows also
// set values that would win further down, to show that they are overruled. Socket values are those
// of QAbstractSocket::SocketState, with -1 for no socket.
void TestLayoutSelectAreaWidget::stateKind_data()
{
    QTest::addColumn<int>("socket");
    QTest::addColumn<int>("runningKey");
    QTest::addColumn<int>("connection");
    QTest::addColumn<int>("resultKind");
    QTest::addColumn<int>("resultCode");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("asleep");
    QTest::addColumn<int>("kind");

    // The socket state wins over everything the record says.
    QTest::newRow("host lookup") << 1 << 0 << 0 << 2 << -100 << 3 << true << 1;
    QTest::newRow("connecting") << 2 << 0 << 3 << 0 << 0 << 0 << false << 1;
    QTest::newRow("bound") << 4 << 0 << 3 << 0 << 0 << 0 << false << 1;
    // On a connected socket the running key splits the result: 15 and 16 give kind 6, while
    // another key such as 7 gives kind 7. A closing socket also gives 7.
    QTest::newRow("connected, full update") << 3 << 15 << 0 << 0 << 0 << 0 << false << 6;
    QTest::newRow("connected, gain read") << 3 << 16 << 3 << 2 << -100 << 0 << false << 6;
    QTest::newRow("connected, other") << 3 << 7 << 3 << 0 << 0 << 0 << false << 7;
    QTest::newRow("closing, other") << 6 << 0 << 3 << 0 << 0 << 0 << false << 7;
    // An unconnected socket decides nothing, so the record is consulted. Connection state 0 gives
    // kind 2 although the error code, the outcome and standby are all set as well.
    QTest::newRow("connection state 0") << 0 << 0 << 0 << 2 << -100 << 3 << true << 2;
    QTest::newRow("connection state 1") << -1 << 0 << 1 << 2 << -100 << 3 << true << 1;
    // With result kind 2 the codes from -100 down to -190, both ends included, give kind 3. The
    // neighbours -99 and -191 fall outside that band and give kind 4.
    QTest::newRow("error -100") << -1 << 0 << 3 << 2 << -100 << 0 << true << 3;
    QTest::newRow("error -190") << -1 << 0 << 3 << 2 << -190 << 0 << false << 3;
    QTest::newRow("error -99") << -1 << 0 << 3 << 2 << -99 << 0 << false << 4;
    QTest::newRow("error -191") << -1 << 0 << 3 << 2 << -191 << 0 << false << 4;
    // The 3 stands in the outcome column while the result kind is 1. Outcome 3 gives kind 3 even
    // though the record is asleep; with outcome 1 the next row reaches kind 5.
    QTest::newRow("result kind 3") << -1 << 0 << 3 << 1 << 0 << 3 << true << 3;
    QTest::newRow("asleep") << -1 << 0 << 3 << 1 << 0 << 1 << true << 5;
    QTest::newRow("idle") << -1 << 0 << 3 << 1 << 0 << 1 << false << 0;
}

void TestLayoutSelectAreaWidget::stateKind()
{
    QFETCH(int, socket);
    QFETCH(int, runningKey);
    QFETCH(int, connection);
    QFETCH(int, resultKind);
    QFETCH(int, resultCode);
    QFETCH(int, outcome);
    QFETCH(bool, asleep);
    QFETCH(int, kind);

    CProjectorData record(nullptr, 0);
    record.m_RunningKey = runningKey;
    record.m_ConnectionState = connection;
    record.m_ResultKind = resultKind;
    record.m_ResultCode = resultCode;
    record.m_SequenceOutcome = outcome;
    record.m_PowerSaveStandby.SetBool(asleep);
    QCOMPARE(LayoutSelectAreaWidget::StateKindFor(&record, socket), kind);
    // The area looks up the socket itself, so only the rows without one can be compared with it.
    // This record is not part of the fixture's store and has no connection there.
    if (socket == -1) {
        // Without a connection the area's own reading agrees.
        SelectFixture f;
        QCOMPARE(f.area.GetStateKind(&record), kind);
    }
    // A missing record gives kind 2 for every socket value in the table, even a connecting one, so
    // the null case has to be decided before the socket is looked at.
    QCOMPARE(LayoutSelectAreaWidget::StateKindFor(nullptr, socket), 2);
}

void TestLayoutSelectAreaWidget::rebuild()
{
    SelectFixture f;
    const int hall = f.Group(QStringLiteral("Hall"));
    const int beta = f.Group(QStringLiteral("Hall\\Beta"));
    const int alpha = f.Group(QStringLiteral("Hall\\alpha"));
    const int gone = f.Group(QStringLiteral("Gone"));
    f.Group(QStringLiteral("Empty"));
    // Ids ascend with creation; positions run the other way.
    CProjectorData* one =
        f.Projector(QStringLiteral("Zed"), QStringLiteral("10.0.0.1"), {{beta, 2}, {alpha, 0}});
    CProjectorData* two =
        f.Projector(QStringLiteral("Amy"), QStringLiteral("10.0.0.2"), {{beta, 0}});
    CProjectorData* three = f.Projector(QString(), QStringLiteral("10.0.0.3"), {{beta, 1}});
    // The group stays in the store with an empty path, which is the case the build has to skip.
    f.store->GetGroup(gone)->m_Path.clear();
    // Set before the build because the path can be resolved only once the items exist. The build
    // uses it up, so it is empty afterwards.
    f.area.SetPendingCurrentPath(QStringLiteral("Hall\\alpha"));
    f.Changed();
    f.area.UpdateView();

    // Groups are sorted by name, not by creation: Hall was added first but comes after Empty. The
    // comparison is case-sensitive, so Beta precedes alpha because capital B has the lower
    // character code.
    QCOMPARE(f.Names(nullptr), (QStringList{"Empty", "Hall"}));
    QTreeWidgetItem* hallItem = f.Item(QStringLiteral("Hall"));
    QCOMPARE(f.Names(hallItem), (QStringList{"Beta", "alpha"}));
    QTreeWidgetItem* betaItem = f.Item(QStringLiteral("Hall\\Beta"));
    // Projectors follow their position in the layout, here 0, 1 and 2, and neither name nor id.
    // One whose name was never read appears as its address in parentheses.
    QCOMPARE(f.Names(betaItem), (QStringList{"Amy", "(10.0.0.3)", "Zed"}));
    // Column 4 tells item kinds apart: 2 for Hall, which holds groups, and 1 for Beta, which holds
    // projectors. Column 2 carries the item's own number, a group id for groups and a setting
    // number for projectors.
    QCOMPARE(hallItem->text(4), QStringLiteral("2"));
    QCOMPARE(betaItem->text(4), QStringLiteral("1"));
    QCOMPARE(betaItem->text(2), QString::number(beta));
    QVERIFY(SelectFixture::HasIcon(hallItem, StatePictures::FolderPicturePath()));
    QVERIFY(SelectFixture::HasIcon(betaItem, StatePictures::GroupPicturePath()));
    Q_UNUSED(hall)

    // The projector in two layouts: one item each, numbered by its place.
    QTreeWidgetItem* inBeta = f.Item(QStringLiteral("Hall\\Beta\\Zed"));
    QTreeWidgetItem* inAlpha = f.Item(QStringLiteral("Hall\\alpha\\Zed"));
    QVERIFY(inBeta && inAlpha);
    // Column 5 names the group an item sits in and column 7 its zero-based position there.
    // Together they distinguish the two items of one projector, which share the same number in
    // column 2.
    QCOMPARE(inBeta->text(5), QString::number(beta));
    QCOMPARE(inAlpha->text(5), QString::number(alpha));
    QCOMPARE(inBeta->text(7), QStringLiteral("2"));
    QCOMPARE(inAlpha->text(7), QStringLiteral("0"));
    // Picture numbers start at one, so position 2 shows online3 and position 0 shows online1.
    QVERIFY(SelectFixture::HasIcon(inBeta, QStringLiteral(":/picture/online3.png")));
    QVERIFY(SelectFixture::HasIcon(inAlpha, QStringLiteral(":/picture/online1.png")));
    QCOMPARE(inBeta->text(2), QString::number(one->m_SettingNumber));
    QCOMPARE(inBeta->text(3), inAlpha->text(3));
    QCOMPARE(f.Item(QStringLiteral("Hall\\Beta\\Amy"))->text(2),
             QString::number(two->m_SettingNumber));
    QCOMPARE(f.Item(QStringLiteral("Hall\\Beta\\(10.0.0.3)"))->text(2),
             QString::number(three->m_SettingNumber));

    // The emptied path gave no item; the pending path became current.
    int items = 0;
    for (QTreeWidgetItemIterator it(f.Tree()); *it; ++it)
        ++items;
    // Four groups (Hall, Beta, alpha, Empty) plus three projectors in Beta and one in alpha make
    // eight; the projector placed twice counts twice.
    QCOMPARE(items, 8);
    QCOMPARE(f.Tree()->currentItem(), f.Item(QStringLiteral("Hall\\alpha")));
    QVERIFY(f.area.PendingCurrentPath().isEmpty());
    QCOMPARE(f.area.SelectionList()->size(), 1);
    QCOMPARE(f.area.SelectionList()->first().kind, 1);
    QCOMPARE(*f.area.LayoutedProjectors(), QList<int>{one->m_SettingNumber});

    // A second rebuild keeps the selection by path.
    f.Changed();
    // The wait makes the next stamp later than the first build. The pending path is already used
    // up, so the selection can survive only by being carried over from the old items.
    QTest::qWait(2);
    f.Changed();
    f.area.UpdateView();
    QVERIFY(f.Item(QStringLiteral("Hall\\alpha"))->isSelected());
}

void TestLayoutSelectAreaWidget::sameMillisecondChange()
{
    SelectFixture f;
    const int hall = f.Group(QStringLiteral("Hall"));
    f.Projector(QStringLiteral("PJ"), QStringLiteral("10.0.0.1"), {{hall, 0}});
    f.Changed();
    f.area.UpdateView();
    QVERIFY(f.Item(QStringLiteral("Hall\\PJ")));

    // A change stamped with the very tick of the last build.
    f.Group(QStringLiteral("Later"));
    // An equal tick has to count as a change. If only a later stamp caused a rebuild, a group
    // added in the same millisecond as the build would never appear.
    f.store->m_LayoutChangeTime = f.area.LastBuildTime();
    f.area.UpdateView();
    QVERIFY(f.Item(QStringLiteral("Later")));

    // Without a change only the refresh runs: the items stay.
    QTest::qWait(2);
    // A rebuild would create new items, so finding the same pointer again shows that the tree was
    // left standing.
    QTreeWidgetItem* item = f.Item(QStringLiteral("Hall\\PJ"));
    f.area.UpdateView();
    QCOMPARE(f.Item(QStringLiteral("Hall\\PJ")), item);
}

void TestLayoutSelectAreaWidget::refreshInPlace()
{
    SelectFixture f;
    const int hall = f.Group(QStringLiteral("Hall"));
    CProjectorData* record =
        f.Projector(QStringLiteral("PJ"), QStringLiteral("10.0.0.1"), {{hall, 1}});
    f.Build();
    f.Select(QStringLiteral("Hall\\PJ"));
    QTreeWidgetItem* item = f.Item(QStringLiteral("Hall\\PJ"));
    QVERIFY(SelectFixture::HasIcon(item, QStringLiteral(":/picture/online2.png")));

    QTest::qWait(2);
    // The record is changed without stamping the layout. The refresh must then rewrite name, path,
    // state, picture and tooltip in the existing item, as well as the selection entry and the
    // detail label.
    record->m_ProjectorName.SetString(QStringLiteral("Renamed"));
    record->m_ConnectionState = 0;
    f.area.UpdateView();
    QCOMPARE(f.Item(QStringLiteral("Hall\\Renamed")), item);
    QCOMPARE(item->text(6), QStringLiteral("2"));
    // Connection state 0 gives state kind 2 in column 6 and the error picture. The position is
    // still 1, so the picture number stays 2.
    QVERIFY(SelectFixture::HasIcon(item, QStringLiteral(":/picture/error2.png")));
    QCOMPARE(item->toolTip(0), QStringLiteral("Communication error"));
    QCOMPARE(f.area.SelectionList()->first().name, QStringLiteral("Renamed"));
    QCOMPARE(f.area.GetForm().labelName->text(), QStringLiteral("Renamed"));
}

void TestLayoutSelectAreaWidget::buttons_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<int>("laidOut");
    QTest::addColumn<int>("power");
    QTest::addColumn<int>("extraGroups");
    // ProjectorEdit, ProjectorDelete, ProjectorAdd, LayoutEdit/Delete,
    // GroupEdit/Delete, LayoutAdd, GroupAdd, Identification/Refresh,
    // PowerOff, PowerOn.
    QTest::addColumn<QString>("enabled");

    // A digit of 1 means enabled, in the order listed above. Here places six and seven are set, so
    // without a selection only adding a layout or a group is possible.
    QTest::newRow("nothing") << "" << 2 << 0 << 0 << "0000011000";
    QTest::newRow("group") << "A" << 2 << 0 << 0 << "0000111000";
    // A group at depth 4 can still take layouts but no further group, so the seventh digit drops
    // to 0. At depth 3 it is still 1.
    QTest::newRow("group of depth 4") << "A\\B\\C\\D" << 2 << 0 << 0 << "0000110000";
    QTest::newRow("group of depth 3") << "A\\B\\C" << 2 << 0 << 0 << "0000111000";
    // Six projectors fill a layout: adding is off at six and on again at five, while editing the
    // layout stays possible in both cases.
    QTest::newRow("layout of six") << "A\\L" << 6 << 0 << 0 << "0001000000";
    QTest::newRow("layout of five") << "A\\L" << 5 << 0 << 0 << "0011000000";
    // The sole projector of a layout can be edited but not deleted, so the second digit is 0; with
    // two projectors it becomes 1.
    QTest::newRow("only projector") << "A\\L\\PJ-1" << 1 << 2 << 0 << "1000000110";
    QTest::newRow("power status 2") << "A\\L\\PJ-1" << 2 << 2 << 0 << "1100000110";
    // The power status selects which of the two power buttons is offered: 2 enables switching off,
    // 5 enables switching on.
    QTest::newRow("power status 5") << "A\\L\\PJ-1" << 2 << 5 << 0 << "1100000101";
    // The test always creates five groups, so 95 extra ones reach 100 named groups and 94 stop at
    // 99. At 100 nothing can be added, but a selected group can still be edited.
    QTest::newRow("100 named, nothing") << "" << 2 << 0 << 95 << "0000000000";
    QTest::newRow("99 named, group") << "A" << 2 << 0 << 94 << "0000111000";
    QTest::newRow("100 named, group") << "A" << 2 << 0 << 95 << "0000100000";
}

void TestLayoutSelectAreaWidget::buttons()
{
    QFETCH(QString, select);
    QFETCH(int, laidOut);
    QFETCH(int, power);
    QFETCH(int, extraGroups);
    QFETCH(QString, enabled);

    SelectFixture f;
    f.Group(QStringLiteral("A"));
    f.Group(QStringLiteral("A\\B"));
    f.Group(QStringLiteral("A\\B\\C"));
    f.Group(QStringLiteral("A\\B\\C\\D"));
    const int layout = f.Group(QStringLiteral("A\\L"));
    for (int i = 0; i < laidOut; ++i) {
        CProjectorData* record = f.Projector(QStringLiteral("PJ-%1").arg(i + 1),
                                             QStringLiteral("10.0.0.%1").arg(i + 1), {{layout, i}});
        record->m_PowerStatus.SetInt(power);
    }
    for (int i = 0; i < extraGroups; ++i)
        f.Group(QStringLiteral("X%1").arg(i));
    // Guards the rows about the limit: if a helper group were not counted, they would test the
    // wrong side of 100.
    QCOMPARE(f.store->GetNamedGroupCount(), 5 + extraGroups);
    f.Changed();
    f.area.UpdateView();
    if (!select.isEmpty())
        f.Select(select);

    const char* names[] = {"pushButtonProjectorEdit", "pushButtonProjectorDelete",
                           "pushButtonProjectorAdd",  "pushButtonLayoutEdit",
                           "pushButtonGroupEdit",     "pushButtonLayoutAdd",
                           "pushButtonGroupAdd",      "pushButtonIdentification",
                           "pushButtonPowerOff",      "pushButtonPowerOn"};
    QString shown;
    for (const char* name : names)
        shown += f.Enabled(name) ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(shown, enabled);
    // These buttons share a digit with their partners in the expected string, so they are compared
    // with them here.
    QCOMPARE(f.Enabled("pushButtonLayoutDelete"), f.Enabled("pushButtonLayoutEdit"));
    QCOMPARE(f.Enabled("pushButtonGroupDelete"), f.Enabled("pushButtonGroupEdit"));
    QCOMPARE(f.Enabled("pushButtonRefresh"), f.Enabled("pushButtonIdentification"));
    // The last projector of a layout cannot be dragged away.
    QCOMPARE(f.Tree()->dragEnabled(), !(select.endsWith("PJ-1") && laidOut == 1));
}

void TestLayoutSelectAreaWidget::details()
{
    SelectFixture f;
    const int hall = f.Group(QStringLiteral("Hall"));
    CProjectorData* record =
        f.Projector(QStringLiteral("PJ"), QStringLiteral("10.0.0.7"), {{hall, 0}});
    f.Changed();
    f.area.UpdateView();
    // A reference is enough because updates change the label texts and leave the labels themselves
    // in place.
    const LayoutSelectAreaWidget::Form& form = f.area.GetForm();
    QCOMPARE(form.labelName->text(), QStringLiteral("-"));
    QCOMPARE(form.labelIP->text(), QStringLiteral("-"));
    QVERIFY(!f.area.IsIPLinkShown());

    f.Select(QStringLiteral("Hall\\PJ"));
    QCOMPARE(form.labelName->text(), QStringLiteral("PJ"));
    QCOMPARE(form.labelInput->text(), record->GetInputTerminalText());
    QCOMPARE(form.labelIP->text(), QStringLiteral("10.0.0.7"));
    QVERIFY(f.area.IsIPLinkShown());
    QCOMPARE(form.labelIP->cursor().shape(), Qt::PointingHandCursor);

    // The input is shown only while the connection state allows it: with 3 the record's text
    // appears, with 2 a dash. No layout change is needed for this.
    record->m_ConnectionState = 2;
    f.area.UpdateView();
    QCOMPARE(form.labelInput->text(), QStringLiteral("-"));

    // A group has a name but no address, so the link of the projector selected before has to be
    // withdrawn together with its text.
    f.Select(QStringLiteral("Hall"));
    QCOMPARE(form.labelName->text(), QStringLiteral("Hall"));
    QCOMPARE(form.labelIP->text(), QStringLiteral("-"));
    QVERIFY(!f.area.IsIPLinkShown());
}

void TestLayoutSelectAreaWidget::powerOff()
{
    SelectFixture f;
    const int hall = f.Group(QStringLiteral("Hall"));
    CProjectorData* record =
        f.Projector(QStringLiteral("PJ"), QStringLiteral("10.0.0.1"), {{hall, 0}});
    f.Changed();
    f.area.UpdateView();
    f.Select(QStringLiteral("Hall\\PJ"));

    QList<QPair<QList<int>, int>> sent;
    QObject::connect(&f.area, &LumoraSubWidget::PJSetPowerRequest, &f.area,
                     [&sent](QList<int>* targets, int value, int*) {
                         sent << qMakePair(*targets, value);
                         delete targets; // the receiver owns it
                     });
    // Answers are used in the order they are queued: the first click is cancelled and must send
    // nothing, the second is confirmed and sends power value 0.
    CScriptedPrompt prompt;
    prompt.AnswerMessage(QMessageBox::Cancel);
    prompt.AnswerMessage(QMessageBox::Ok);
    f.area.on_pushButtonPowerOff_clicked();
    QVERIFY(sent.isEmpty());
    f.area.on_pushButtonPowerOff_clicked();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().first, QList<int>{record->m_SettingNumber});
    QCOMPARE(sent.first().second, 0);
    QCOMPARE(prompt.messages.size(), 2);
    const CMessageRequest& asked = prompt.messages.last();
    // Cancel is the default, so pressing Enter does not switch projectors off. The names of the
    // affected projectors end the message.
    QCOMPARE(asked.defaultButton, int(QMessageBox::Cancel));
    QCOMPARE(asked.icon, int(QMessageBox::Question));
    QVERIFY(asked.message.endsWith(QStringLiteral("\nPJ")));

    // Both scripted answers are used up by now, so switching on is expected to send value 1
    // without asking.
    f.area.on_pushButtonPowerOn_clicked();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.last().second, 1);
    QList<int> identified;
    QList<int> refreshed;
    // The lists are copied while the signal is being delivered, so the checks below do not depend
    // on how long the originals live.
    QObject::connect(&f.area, &LumoraSubWidget::IdentificationRequest, &f.area,
                     [&identified](QList<int>* targets, int*) { identified = *targets; });
    QObject::connect(&f.area, &LumoraSubWidget::RefreshRequest, &f.area,
                     [&refreshed](QList<int>* targets, int*) { refreshed = *targets; });
    f.area.on_pushButtonIdentification_clicked();
    f.area.on_pushButtonRefresh_clicked();
    QCOMPARE(identified, QList<int>{record->m_SettingNumber});
    QCOMPARE(refreshed, QList<int>{record->m_SettingNumber});
}

void TestLayoutSelectAreaWidget::commandsWithoutSelection()
{
    SelectFixture f;
    f.Changed();
    f.area.UpdateView();
    int requests = 0;
    QObject::connect(&f.area, &LumoraSubWidget::PJSetPowerRequest, &f.area,
                     [&requests](QList<int>* targets, int, int*) {
                         ++requests;
                         delete targets;
                     });
    QObject::connect(&f.area, &LumoraSubWidget::RefreshRequest, &f.area,
                     [&requests](QList<int>*, int*) { ++requests; });
    CScriptedPrompt prompt;
    // Ok is queued so that a confirmation appearing by mistake would be accepted and its request
    // counted, rather than hidden by a refusal.
    prompt.AnswerMessage(QMessageBox::Ok);
    f.area.on_pushButtonPowerOn_clicked();
    f.area.on_pushButtonRefresh_clicked();
    f.area.on_pushButtonPowerOff_clicked();
    QCOMPARE(requests, 0);
}

// An empty expected address means that the click must open nothing. Only a plain IPv4 address or
// host name becomes a link, completed with http and a closing slash. A path, a query, a prefix
// length or a user part would change the meaning of the finished URL, and 300 exceeds the octet
// limit of 255.
void TestLayoutSelectAreaWidget::ipLink_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("opened");
    QTest::newRow("address") << "192.168.0.10"
                             << "http://192.168.0.10/";
    QTest::newRow("host name") << "pj-7.example"
                               << "http://pj-7.example/";
    QTest::newRow("path and query") << "evil.example/x?"
                                    << "";
    QTest::newRow("network") << "10.0.0.0/24"
                             << "";
    QTest::newRow("user part") << "a@evil.example"
                               << "";
    QTest::newRow("bad octet") << "192.168.0.300"
                               << "";
}

void TestLayoutSelectAreaWidget::ipLink()
{
    QFETCH(QString, address);
    QFETCH(QString, opened);

    SelectFixture f;
    const int hall = f.Group(QStringLiteral("Hall"));
    CProjectorData* record =
        f.Projector(QStringLiteral("PJ"), QStringLiteral("10.0.0.1"), {{hall, 0}});
    record->m_Address = address; // as an imported list may carry it
    f.Changed();
    f.area.UpdateView();
    UrlCatcher catcher;
    ClickableLabel* label = f.area.GetForm().labelIP;
    // Before a projector is selected the label is no link.
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(catcher.opened.isEmpty());

    f.Select(QStringLiteral("Hall\\PJ"));
    // The label shows the address unchanged even when it is refused as a link; the check takes
    // place at the click.
    QCOMPARE(label->text(), address);
    QTest::mouseClick(label, Qt::LeftButton);
    if (opened.isEmpty())
        QVERIFY(catcher.opened.isEmpty());
    else
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl(opened)});
}

void TestLayoutSelectAreaWidget::waitAnimation()
{
    SelectFixture f;
    const int hall = f.Group(QStringLiteral("Hall"));
    CProjectorData* idle =
        f.Projector(QStringLiteral("Idle"), QStringLiteral("10.0.0.1"), {{hall, 0}});
    CProjectorData* busy =
        f.Projector(QStringLiteral("Busy"), QStringLiteral("10.0.0.2"), {{hall, 1}});
    f.Build();
    QTreeWidgetItem* busyItem = f.Item(QStringLiteral("Hall\\Busy"));
    QTreeWidgetItem* idleItem = f.Item(QStringLiteral("Hall\\Idle"));

    QTest::qWait(2);
    // State 1 turns the item into a waiting one, which starts with the first frame. The item
    // itself is kept because the layout was not stamped.
    busy->m_ConnectionState = 1;
    f.area.UpdateView();
    QCOMPARE(f.Item(QStringLiteral("Hall\\Busy")), busyItem);
    QVERIFY(SelectFixture::HasIcon(busyItem, QStringLiteral(":/picture/prog01.png")));
    QCOMPARE(busyItem->toolTip(0), QStringLiteral("Connecting"));

    // Frames count from zero and pictures from one, so frame 15 shows prog16. The slot is called
    // directly to make the frame independent of the clock, and it must touch waiting items only.
    f.area.OnWaitFrameChanged(15);
    QVERIFY(SelectFixture::HasIcon(busyItem, QStringLiteral(":/picture/prog16.png")));
    QVERIFY(SelectFixture::HasIcon(idleItem, QStringLiteral(":/picture/online1.png")));
    QVERIFY(
        SelectFixture::HasIcon(f.Item(QStringLiteral("Hall")), StatePictures::GroupPicturePath()));

    // An unchanged kind keeps the running frame; a finished one stops.
    f.area.UpdateView();
    QVERIFY(SelectFixture::HasIcon(busyItem, QStringLiteral(":/picture/prog16.png")));
    busy->m_ConnectionState = 3;
    f.area.UpdateView();
    // Frame 3 would paint prog04 on an item still waiting. The item has returned to idle at
    // position 1, so online2 has to stay.
    f.area.OnWaitFrameChanged(3);
    QVERIFY(SelectFixture::HasIcon(busyItem, QStringLiteral(":/picture/online2.png")));
    Q_UNUSED(idle)
}

void TestLayoutSelectAreaWidget::selectTreeItem()
{
    SelectFixture f;
    const int hall = f.Group(QStringLiteral("Hall"));
    CProjectorData* record =
        f.Projector(QStringLiteral("PJ"), QStringLiteral("10.0.0.1"), {{hall, 0}});
    f.Changed();
    f.area.UpdateView();
    // Number and path are right in both calls and only the last argument differs: 1 matches no
    // item and leaves the tree without a current one, while 0 finds it.
    f.area.SelectTreeItem(record->m_SettingNumber, QStringLiteral("Hall\\PJ"), 1);
    QVERIFY(!f.Tree()->currentItem());
    f.area.SelectTreeItem(record->m_SettingNumber, QStringLiteral("Hall\\PJ"), 0);
    QCOMPARE(f.Tree()->currentItem(), f.Item(QStringLiteral("Hall\\PJ")));
    QCOMPARE(f.area.SelectionList()->first().groupId, hall);
}

// The first show with a design style holds the shared clock, whose frames
// reach the waiting items; the tree's focus changes its style.
void TestLayoutSelectAreaWidget::firstShowClockAndFocus()
{
    CDesignStyle style;
    QVERIFY(style.Load(QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/DesignStyle.xml")));
    CWaitAnimation* clock = CWaitAnimation::Shared();
    // The clock is shared by the process, so holds are measured against this starting count and
    // not against zero.
    const int users = clock->Users();
    {
        // The inner scope destroys the area before the last check, which shows that its hold on
        // the clock is released. The style is declared outside because the area keeps using it
        // through a pointer.
        SelectFixture f;
        f.area.SetDesignStyle(&style);
        const int hall = f.Group(QStringLiteral("Hall"));
        f.Projector(QStringLiteral("PJ"), QStringLiteral("10.0.0.1"), {{hall, 0}})
            ->m_ConnectionState = 1;
        f.Build();
        f.area.show();
        QCOMPARE(clock->Users(), users + 1);
        // A second show must not take another hold; the count would otherwise stay raised after
        // the area is gone.
        f.area.show();
        QCOMPARE(clock->Users(), users + 1);
        QCOMPARE(f.Tree()->styleSheet(), style[CDesignStyle::PjSelectGroupTreeStyle]);

        QTreeWidgetItem* item = f.Item(QStringLiteral("Hall\\PJ"));
        QVERIFY(SelectFixture::HasIcon(item, QStringLiteral(":/picture/prog01.png")));
        // Computed before the step, with the remainder wrapping the last frame round to 0.
        // Stepping by hand avoids waiting for a timer.
        const int next = (clock->CurrentFrame() + 1) % CWaitAnimation::FrameCount;
        clock->Step();
        QVERIFY(SelectFixture::HasIcon(item, StatePictures::WaitFramePicturePath(next)));

        // The handlers are called directly with no event, so the style change is tested without
        // needing real keyboard focus.
        f.area.OnTreeWidgetProjectorListFocusIn(nullptr);
        QCOMPARE(f.Tree()->styleSheet(), style[CDesignStyle::PjSelectGroupTreeStyleFocusIn]);
        f.area.OnTreeWidgetProjectorListFocusOut(nullptr);
        QCOMPARE(f.Tree()->styleSheet(), style[CDesignStyle::PjSelectGroupTreeStyleFocusOut]);
    }
    QCOMPARE(clock->Users(), users);
}

// Both classes with Q_OBJECT are defined in this source file, so the generated moc code is
// included at the end, where their definitions are known.
QTEST_MAIN(TestLayoutSelectAreaWidget)
#include "tst_layoutselectareawidget.moc"
