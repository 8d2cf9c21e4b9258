#include <QtTest>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QStandardPaths>

#include "app/ProjectorSelectAreaWidget.h"
#include "base/MsecTick.h"
#include "listedit/LayoutProjectorWidget.h"
#include "listedit/MiniLayoutWidget.h"
#include "model/ModelProfile.h"
#include "model/ProfileList.h"
#include "model/ProjectorData.h"
#include "platform/winmsg/InProcessBackend.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"
#include "widgets/ClickableLabel.h"
#include "widgets/CustomStylePushButton.h"
#include "widgets/DesignStyle.h"
#include "widgets/ProjectorStatePictures.h"
#include "widgets/QTreeWidgetEx.h"
#include "widgets/TreeWidgetItem.h"
#include "widgets/WaitAnimation.h"

#include "ScriptedPrompt.h"
#include "StoreTestSupport.h"

#include <memory>

using platform::winmsg::InProcessBackend;
using platform::winmsg::WindowHandle;

namespace {

// What the pane sent, in order: its request signals and the posts to the
// correction tool.
using EventLog = QStringList;

QString Ids(const QList<int>& ids)
{
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

// The in-process backend that also writes every post into the log.
class LoggingBackend : public InProcessBackend
{
public:
    explicit LoggingBackend(EventLog* log)
        : m_pLog(log)
    {
    }
    bool Post(WindowHandle target, quint32 message, quint32 wParam, quint32 lParam,
              WindowHandle sender, quint64 secret) override
    {
        *m_pLog << QStringLiteral("post %1 %2 %3")
                       .arg(QString::fromLatin1(NameOf(message)))
                       .arg(wParam)
                       .arg(lParam);
        return InProcessBackend::Post(target, message, wParam, lParam, sender, secret);
    }

private:
    EventLog* m_pLog;
};

// The power-on dialogs: the delay question answered from the script, the
// wait run as the real dialog with 10 ms ticks.
class ScriptedDialogs : public CPaneDialogs
{
public:
    explicit ScriptedDialogs(EventLog* log)
        : m_pLog(log)
    {
        SetWaitTickMilliseconds(10);
    }
    int AskPowerOnDelay(QWidget*, int, CDesignStyle*, int* delaySeconds) override
    {
        shownDelays << *delaySeconds;
        *m_pLog << QStringLiteral("ask %1").arg(*delaySeconds);
        if (answer == QMessageBox::Ok)
            *delaySeconds = delayAnswer;
        return answer;
    }
    int WaitPowerOn(QWidget* parent, int language, CDesignStyle* style, int seconds) override
    {
        *m_pLog << QStringLiteral("wait %1").arg(seconds);
        if (waitAnswer != QMessageBox::Ok)
            return waitAnswer;
        return CPaneDialogs::WaitPowerOn(parent, language, style, seconds);
    }
    int ShowAbout(QWidget*, CLumoraData* data, CDesignStyle*) override
    {
        aboutSawModalFlag = data && data->m_ModalDialogOpen;
        return 0;
    }

    int answer = QMessageBox::Ok;
    int delayAnswer = 60;
    int waitAnswer = QMessageBox::Ok;
    QList<int> shownDelays;
    bool aboutSawModalFlag = false;

private:
    EventLog* m_pLog;
};

// A store of two groups and four projectors, and the pane over it, wired as
// the main window wires it: the selection goes into the store and the pane
// is refreshed.
//   Hall:  members 1, 2, 3, 4; layout slots [1, 2, 3] (4 has no slot)
//   Foyer: members 1, 2, 3, 4; layout slots [3, 1, 2, 4]
struct PaneFixture
{
    PaneFixture()
        : store(MakeStore({QStringLiteral("/L=EN")})),
          dialogs(&log)
    {
        if (store->m_LanguageInfo.m_pTranslator)
            QCoreApplication::installTranslator(store->m_LanguageInfo.m_pTranslator);
        style.Load(QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/DesignStyle.xml"));
        hall = store->AddGroup(QStringLiteral("Hall"));
        foyer = store->AddGroup(QStringLiteral("Foyer"));
        for (int i = 1; i <= 4; ++i) {
            CProjectorData* record =
                store->AddProjector(QString(), 0, 1, QStringLiteral("192.168.0.%1").arg(10 + i),
                                    QStringLiteral("7142"), true, QString());
            record->m_ProjectorName.SetString(QStringLiteral("PJ-%1").arg(i));
            ids << record->m_SettingNumber;
        }
        Join(ids[0], hall, 0);
        Join(ids[1], hall, 1);
        Join(ids[2], hall, 2);
        Join(ids[3], hall, -1);
        Join(ids[2], foyer, 0);
        Join(ids[0], foyer, 1);
        Join(ids[1], foyer, 2);
        Join(ids[3], foyer, 3);
        // Changed before the pane is built (a change in the millisecond of
        // a build makes the next refresh rebuild once more).
        store->m_LayoutChangeTime = f_GetMsecTick() - 1;

        pane.SetData(store.get());
        pane.SetDesignStyle(&style);
        pane.SetDialogs(&dialogs);
        pane.resize(294, 837);
        QObject::connect(&pane, &ProjectorSelectAreaWidget::ProjectorListSelectionChanged,
                         [this](QList<PJ_LIST_SELECTION_INFO> selection, QList<int> layouted) {
                             ++selectionSignals;
                             store->m_ProjectorListSelection = selection;
                             store->m_LayoutedProjectors = layouted;
                             pane.UpdateView();
                         });
        QObject::connect(&pane, &LumoraSubWidget::PJSetPowerRequest,
                         [this](QList<int>* targets, int value, int*) {
                             log << QStringLiteral("power %1 %2").arg(Ids(*targets)).arg(value);
                             delete targets;
                         });
        QObject::connect(&pane, &LumoraSubWidget::PJSetMarkerModeRequest,
                         [this](QList<int>* targets, int value, int*) {
                             log << QStringLiteral("marker %1 %2").arg(Ids(*targets)).arg(value);
                         });
        QObject::connect(&pane, &LumoraSubWidget::RefreshRequest,
                         [this](QList<int>* targets, int*) {
                             log << QStringLiteral("refresh %1").arg(Ids(*targets));
                         });
        QObject::connect(&pane, &LumoraSubWidget::IdentificationRequest,
                         [this](QList<int>* targets, int*) {
                             log << QStringLiteral("identify %1").arg(Ids(*targets));
                         });
        pane.UpdateView();
    }

    ~PaneFixture()
    {
        if (store->m_LanguageInfo.m_pTranslator)
            QCoreApplication::removeTranslator(store->m_LanguageInfo.m_pTranslator);
    }

    // Makes the projector a member of the group (both sides) and puts it in
    // the layout's slot (none for -1).
    void Join(int projectorId, int groupId, int slot)
    {
        CProjectorGroup* group = store->GetGroup(groupId);
        store->AddProjectorToGroup(projectorId, groupId);
        store->AddGroupToProjector(projectorId, group);
        if (slot >= 0)
            group->m_Layout->m_ProjectorIds[slot] = projectorId;
    }

    CProjectorData* Record(int index) const { return store->GetProjector(ids.at(index)); }

    // Makes the record look connected, valid and awake (state 0).
    void SetNormal(int index)
    {
        CProjectorData* record = Record(index);
        record->m_ConnectionState = 3;
        record->m_ResultKind = 1;
        record->m_SequenceOutcome = 1;
    }

    QTreeWidgetItem* Item(const QString& path) const
    {
        for (QTreeWidgetItemIterator it(pane.Tree()); *it; ++it) {
            if ((*it)->text(ProjectorTree::ColumnPath) == path)
                return *it;
        }
        return nullptr;
    }

    // Selects exactly these items, as the user would with Ctrl-clicks.
    void Select(const QStringList& paths)
    {
        pane.Tree()->clearSelection();
        for (const QString& path : paths) {
            QTreeWidgetItem* item = Item(path);
            QVERIFY2(item, qPrintable(path));
            item->setSelected(true);
        }
    }

    QStringList SelectedPaths() const
    {
        QStringList paths;
        for (const PJ_LIST_SELECTION_INFO& entry : store->m_ProjectorListSelection)
            paths << entry.path;
        paths.sort();
        return paths;
    }

    std::unique_ptr<CLumoraData> store;
    CDesignStyle style;
    EventLog log;
    ScriptedDialogs dialogs;
    ProjectorSelectAreaWidget pane;
    QList<int> ids;
    int hall = -1;
    int foyer = -1;
    int selectionSignals = 0;
};

qint64 IconKey(const QTreeWidgetItem* item)
{
    return item->icon(0).cacheKey();
}

qint64 PictureKey(const QString& path)
{
    return StatePictures::Icon(path).cacheKey();
}

// What the item's icon paints is the picture's own image (the waiting items
// share one icon that paints the current wait frame).
bool ShowsPicture(const QTreeWidgetItem* item, const QString& path)
{
    const QSize size(16, 16);
    return item->icon(0).pixmap(size).toImage() == StatePictures::Icon(path).pixmap(size).toImage();
}

// Counts the paints of a widget.
class CPaintCounter : public QObject
{
public:
    explicit CPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

QStringList ChildNames(const QTreeWidgetItem* item)
{
    QStringList names;
    for (int i = 0; i < item->childCount(); ++i)
        names << item->child(i)->text(0);
    return names;
}

} // namespace

class TestProjectorSelectArea : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void treeColumns();
    void stateRows_data();
    void stateRows();
    void seventhMemberKeepsProjectorPicture();
    void waitAnimationVisitsWaitingItems();
    void waitFrameRepaintsShownTree();
    void sortRule();
    void projectorInTwoGroups();
    void layoutedPerSelection_data();
    void layoutedPerSelection();
    void rebuildRestoresSelection();
    void changeInTheBuildMillisecondRebuilds();
    void renameUpdatesInPlace();
    void previewClicks();
    void previewClickAfterEditorSelection();
    void powerOnWaitsBetweenProjectors();
    void powerOnSingleAndCancel();
    void powerOff();
    void powerOffCancelled();
    void refreshAndIdentification();
    void buttonStates_data();
    void buttonStates();
    void labels();
    void editButtonModes();
    void addressLink_data();
    void addressLink();
    void aboutSetsModalFlag();
    void styledPaneShowsLayout();
};

void TestProjectorSelectArea::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

// Columns of a group and a projector item after the first rebuild.
void TestProjectorSelectArea::treeColumns()
{
    PaneFixture f;
    QTreeWidget* tree = f.pane.Tree();
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Foyer"));
    QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("Hall"));

    const QTreeWidgetItem* hall = f.Item(QStringLiteral("Hall"));
    QCOMPARE(hall->text(2), QString::number(f.hall));
    QCOMPARE(hall->text(3), QStringLiteral("0"));
    QCOMPARE(hall->text(4), QStringLiteral("1"));
    QCOMPARE(hall->text(5), QString::number(f.hall));
    QCOMPARE(IconKey(hall), PictureKey(StatePictures::GroupPicturePath()));
    // Unslotted projectors first, then those with a slot in slot order.
    QCOMPARE(ChildNames(hall), (QStringList{"PJ-4", "PJ-1", "PJ-2", "PJ-3"}));
    QCOMPARE(ChildNames(f.Item(QStringLiteral("Foyer"))),
             (QStringList{"PJ-3", "PJ-1", "PJ-2", "PJ-4"}));

    const QTreeWidgetItem* pj3 = f.Item(QStringLiteral("Hall\\PJ-3"));
    QCOMPARE(pj3->text(2), QString::number(f.ids[2]));
    QCOMPARE(pj3->text(3), QStringLiteral("2"));
    QCOMPARE(pj3->text(4), QStringLiteral("0"));
    QCOMPARE(pj3->text(5), QString::number(f.hall));
    QCOMPARE(pj3->text(6), QStringLiteral("2"));
    QCOMPARE(pj3->text(7), QStringLiteral("2"));
    QVERIFY(hall->isExpanded());
    QCOMPARE(f.Item(QStringLiteral("Foyer\\PJ-3"))->text(7), QStringLiteral("0"));
    QCOMPARE(f.Item(QStringLiteral("Hall\\PJ-4"))->text(7), QStringLiteral("-1"));
    // The first rebuild reported the (empty) selection once.
    QCOMPARE(f.selectionSignals, 1);
}

void TestProjectorSelectArea::stateRows_data()
{
    QTest::addColumn<int>("connection");
    QTest::addColumn<int>("resultKind");
    QTest::addColumn<int>("resultCode");
    QTest::addColumn<int>("shownOutcome");
    QTest::addColumn<bool>("asleep");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("toolTip");

    QTest::newRow("normal, slot 3") << 3 << 1 << 0 << 1 << false << 0 << ":/picture/online4.png"
                                    << "";
    QTest::newRow("refused -123") << 3 << 2 << -123 << 2 << false << 3 << ":/picture/nak4.png"
                                  << "Unsupported Operation";
    QTest::newRow("refusal range ends at -190")
        << 3 << 2 << -190 << 2 << false << 3 << ":/picture/nak4.png"
        << "Unsupported Operation";
    QTest::newRow("failed -301") << 3 << 2 << -301 << 2 << false << 4 << ":/picture/error4.png"
                                 << "Network Error";
    QTest::newRow("shown refusal") << 3 << 1 << 0 << 3 << false << 3 << ":/picture/nak4.png"
                                   << "Unsupported Operation";
    QTest::newRow("asleep") << 3 << 1 << 0 << 1 << true << 5 << ":/picture/standby4.png"
                            << "Stand by";
    QTest::newRow("never reached") << 0 << 0 << 0 << 0 << false << 2 << ":/picture/error4.png"
                                   << "Network Error";
    QTest::newRow("communicating") << 1 << 0 << 0 << 0 << false << 1 << ":/picture/prog01.png"
                                   << "Connecting";
}

// The state of slot position 3 of Foyer, reached by an update after the
// first rebuild, and by a rebuild.
void TestProjectorSelectArea::stateRows()
{
    QFETCH(int, connection);
    QFETCH(int, resultKind);
    QFETCH(int, resultCode);
    QFETCH(int, shownOutcome);
    QFETCH(bool, asleep);
    QFETCH(int, state);
    QFETCH(QString, picture);
    QFETCH(QString, toolTip);

    PaneFixture f;
    // Something else first, so that the update has to change the item.
    f.Record(3)->m_ConnectionState = 3;
    f.Record(3)->m_PowerSaveStandby.SetBool(state != 5);
    f.pane.UpdateView();

    CProjectorData* record = f.Record(3);
    record->m_ConnectionState = connection;
    record->m_ResultKind = resultKind;
    record->m_ResultCode = resultCode;
    record->m_SequenceOutcome = shownOutcome;
    record->m_PowerSaveStandby.SetBool(asleep);
    QCOMPARE(f.pane.GetProjectorState(record), state);
    QVERIFY(f.pane.IsTreeCurrent());
    QTreeWidgetItem* item = f.Item(QStringLiteral("Foyer\\PJ-4"));
    f.pane.UpdateView();
    QCOMPARE(f.Item(QStringLiteral("Foyer\\PJ-4")), item); // updated, not rebuilt
    QCOMPARE(item->text(6), QString::number(state));
    QVERIFY(ShowsPicture(item, picture));
    QCOMPARE(item->toolTip(0), toolTip);

    f.store->m_LayoutChangeTime = f_GetMsecTick();
    f.pane.UpdateView();
    item = f.Item(QStringLiteral("Foyer\\PJ-4"));
    QVERIFY(ShowsPicture(item, picture));
    QCOMPARE(item->toolTip(0), toolTip);
}

// A member without a slot keeps the projector picture in state 0, but gets
// the tool tip of its state.
void TestProjectorSelectArea::seventhMemberKeepsProjectorPicture()
{
    PaneFixture f;
    QTreeWidgetItem* item = f.Item(QStringLiteral("Hall\\PJ-4"));
    QCOMPARE(item->text(7), QStringLiteral("-1"));
    QCOMPARE(IconKey(item), PictureKey(StatePictures::ProjectorPicturePath()));
    QCOMPARE(item->toolTip(0), QStringLiteral("Network Error"));

    f.SetNormal(3);
    f.pane.UpdateView();
    QCOMPARE(item->text(6), QStringLiteral("0"));
    QCOMPARE(IconKey(item), PictureKey(StatePictures::ProjectorPicturePath()));
    QCOMPARE(item->toolTip(0), QString());
    // Its item under Foyer has slot 3.
    QCOMPARE(IconKey(f.Item(QStringLiteral("Foyer\\PJ-4"))),
             PictureKey(QStringLiteral(":/picture/online4.png")));
}

// The clock steps only the waiting items; a state change takes an item out.
void TestProjectorSelectArea::waitAnimationVisitsWaitingItems()
{
    PaneFixture f;
    for (int i = 0; i < 4; ++i)
        f.SetNormal(i);
    f.Record(0)->m_ConnectionState = 1;
    f.pane.UpdateView();
    QCOMPARE(f.pane.WaitingItemCount(), 2); // under both groups

    f.pane.OnWaitFrameChanged(15);
    QTreeWidgetItem* waiting = f.Item(QStringLiteral("Hall\\PJ-1"));
    QVERIFY(ShowsPicture(waiting, QStringLiteral(":/picture/prog16.png")));
    QVERIFY(ShowsPicture(f.Item(QStringLiteral("Foyer\\PJ-1")),
                         QStringLiteral(":/picture/prog16.png")));
    QCOMPARE(IconKey(f.Item(QStringLiteral("Hall\\PJ-2"))),
             PictureKey(QStringLiteral(":/picture/online2.png")));

    // The shared clock drives the pane once it was shown with a style.
    f.pane.show();
    CWaitAnimation* clock = CWaitAnimation::Shared();
    QVERIFY(clock->Users() >= 1);
    clock->Step();
    QVERIFY(ShowsPicture(waiting, StatePictures::WaitFramePicturePath(clock->CurrentFrame())));

    // An unchanged state keeps the running frame at an update.
    f.pane.UpdateView();
    QVERIFY(ShowsPicture(waiting, StatePictures::WaitFramePicturePath(clock->CurrentFrame())));

    f.SetNormal(0);
    f.pane.UpdateView();
    QCOMPARE(f.pane.WaitingItemCount(), 0);
    clock->Step();
    QCOMPARE(IconKey(waiting), PictureKey(QStringLiteral(":/picture/online1.png")));
}

// In a shown tree a frame repaints the waiting rows with the next picture
// and changes no item: no row is measured again.
void TestProjectorSelectArea::waitFrameRepaintsShownTree()
{
    PaneFixture f;
    for (int i = 0; i < 4; ++i)
        f.SetNormal(i);
    f.Record(0)->m_ConnectionState = 1;
    f.pane.UpdateView();
    f.pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.pane));
    QTreeWidget* tree = f.pane.Tree();
    QTreeWidgetItem* waiting = f.Item(QStringLiteral("Hall\\PJ-1"));
    QVERIFY(tree->uniformRowHeights());
    const QRect row = tree->visualItemRect(waiting);
    QVERIFY(tree->viewport()->rect().intersects(row));
    CWaitAnimation* clock = CWaitAnimation::Shared();
    clock->Step();
    QCoreApplication::processEvents();

    QSignalSpy changes(tree->model(), &QAbstractItemModel::dataChanged);
    CPaintCounter counter(tree->viewport());
    const QImage before = tree->viewport()->grab(row).toImage();
    clock->Step();
    QTRY_VERIFY_WITH_TIMEOUT(counter.paints > 0, 200);
    QCOMPARE(changes.count(), 0);
    QVERIFY(ShowsPicture(waiting, StatePictures::WaitFramePicturePath(clock->CurrentFrame())));
    QVERIFY(tree->viewport()->grab(row).toImage() != before);
}

// Groups before projectors, groups by name (upper case first), projectors
// in the order they were attached.
void TestProjectorSelectArea::sortRule()
{
    PaneFixture f;
    const int top = f.hall;
    f.store->AddGroup(QStringLiteral("Hall\\B"));
    f.store->AddGroup(QStringLiteral("Hall\\a"));
    f.store->AddGroup(QStringLiteral("Hall\\A"));
    f.store->m_LayoutChangeTime = f_GetMsecTick();
    f.pane.UpdateView();
    QCOMPARE(ChildNames(f.Item(QStringLiteral("Hall"))),
             (QStringList{"A", "B", "a", "PJ-4", "PJ-1", "PJ-2", "PJ-3"}));
    QCOMPARE(f.Item(QStringLiteral("Hall\\a"))->text(4), QStringLiteral("2"));
    QCOMPARE(IconKey(f.Item(QStringLiteral("Hall\\a"))),
             PictureKey(StatePictures::FolderPicturePath()));
    Q_UNUSED(top);

    // The rule on its own: a strict weak ordering.
    TreeWidgetItem groupB, groupA, projectorZ, projectorY;
    groupB.setText(0, QStringLiteral("B"));
    groupB.setText(4, QStringLiteral("1"));
    groupA.setText(0, QStringLiteral("a"));
    groupA.setText(4, QStringLiteral("2"));
    projectorZ.setText(0, QStringLiteral("Z"));
    projectorZ.setText(4, QStringLiteral("0"));
    projectorY.setText(0, QStringLiteral("A"));
    projectorY.setText(4, QStringLiteral("0"));
    QVERIFY(groupB < groupA);
    QVERIFY(!(groupA < groupB));
    QVERIFY(groupA < projectorY);
    QVERIFY(!(projectorY < groupA));
    QVERIFY(!(projectorZ < projectorY));
    QVERIFY(!(projectorY < projectorZ));
    QVERIFY(!(groupB < groupB));
}

// A projector of two groups has an item under each, with its own slot;
// selecting both gives no layouted projectors.
void TestProjectorSelectArea::projectorInTwoGroups()
{
    PaneFixture f;
    QCOMPARE(f.Item(QStringLiteral("Hall\\PJ-3"))->text(7), QStringLiteral("2"));
    QCOMPARE(f.Item(QStringLiteral("Foyer\\PJ-3"))->text(7), QStringLiteral("0"));
    f.Select({QStringLiteral("Hall\\PJ-3"), QStringLiteral("Foyer\\PJ-3")});
    QCOMPARE(f.store->m_ProjectorListSelection.size(), 2);
    QVERIFY(f.store->m_LayoutedProjectors.isEmpty());
}

void TestProjectorSelectArea::layoutedPerSelection_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QList<int>>("layouted");
    // Ids are 1 to 4 in a fresh store.
    QTest::newRow("one group") << QStringList{"Hall"} << QList<int>{1, 2, 3};
    QTest::newRow("projectors of one group")
        << QStringList{"Hall\\PJ-1", "Hall\\PJ-4"} << QList<int>{1, 2, 3};
    QTest::newRow("one projector") << QStringList{"Foyer\\PJ-3"} << QList<int>{3, 1, 2, 4};
    QTest::newRow("two groups") << QStringList{"Hall", "Foyer"} << QList<int>{};
    QTest::newRow("a group with its projectors")
        << QStringList{"Hall", "Hall\\PJ-1"} << QList<int>{};
    QTest::newRow("projectors of two groups")
        << QStringList{"Hall\\PJ-1", "Foyer\\PJ-4"} << QList<int>{};
    QTest::newRow("nothing") << QStringList{} << QList<int>{};
}

void TestProjectorSelectArea::layoutedPerSelection()
{
    QFETCH(QStringList, paths);
    QFETCH(QList<int>, layouted);
    PaneFixture f;
    QCOMPARE(f.ids, (QList<int>{1, 2, 3, 4}));
    f.Select(paths);
    f.pane.NotifySelectionChanged();
    QCOMPARE(f.store->m_LayoutedProjectors, layouted);
    QCOMPARE(f.store->m_ProjectorListSelection.size(), paths.size());
    QStringList expected = paths;
    expected.sort();
    QCOMPARE(f.SelectedPaths(), expected);
    for (const PJ_LIST_SELECTION_INFO& entry : f.store->m_ProjectorListSelection) {
        if (entry.kind == 0) {
            QCOMPARE(entry.name, entry.path.section(QLatin1Char('\\'), -1));
            QCOMPARE(entry.listIndex, entry.id - 1);
        } else {
            QCOMPARE(entry.groupId, entry.id);
        }
    }
}

// A rebuild keeps the selection by path, and by id for projectors; a
// projector moved to another group loses it.
void TestProjectorSelectArea::rebuildRestoresSelection()
{
    PaneFixture f;
    f.Select({QStringLiteral("Hall\\PJ-2"), QStringLiteral("Foyer")});
    const int signalsBefore = f.selectionSignals;
    f.store->m_LayoutChangeTime = f_GetMsecTick();
    f.pane.UpdateView();
    QCOMPARE(f.selectionSignals, signalsBefore + 1); // once, after the rebuild
    QCOMPARE(f.SelectedPaths(), (QStringList{"Foyer", "Hall\\PJ-2"}));

    // PJ-2 leaves Hall: its item there goes, and with it the selection.
    CProjectorGroup* hall = f.store->GetGroup(f.hall);
    f.store->RemoveProjectorFromGroup(f.ids[1], f.hall);
    f.store->RemoveGroupFromProjector(f.ids[1], hall);
    hall->m_Layout->m_ProjectorIds = {1, 3, -1, -1, -1, -1};
    f.store->m_LayoutChangeTime = f_GetMsecTick();
    f.pane.UpdateView();
    QCOMPARE(f.SelectedPaths(), (QStringList{"Foyer"}));
    QCOMPARE(ChildNames(f.Item(QStringLiteral("Hall"))), (QStringList{"PJ-4", "PJ-1", "PJ-3"}));
}

// A list change stamped in the millisecond of the last build still
// rebuilds.
void TestProjectorSelectArea::changeInTheBuildMillisecondRebuilds()
{
    PaneFixture f;
    QVERIFY(f.pane.IsTreeCurrent());
    f.store->AddGroup(QStringLiteral("Stage"));
    f.store->m_LayoutChangeTime = f.pane.TreeBuildTime();
    QVERIFY(!f.pane.IsTreeCurrent());
    f.pane.UpdateView();
    QVERIFY(f.Item(QStringLiteral("Stage")));
}

// A new name read from the projector reaches every item of it without a
// rebuild, and a selected one sends the selection again.
void TestProjectorSelectArea::renameUpdatesInPlace()
{
    PaneFixture f;
    f.Select({QStringLiteral("Foyer\\PJ-3")});
    QTreeWidgetItem* hallItem = f.Item(QStringLiteral("Hall\\PJ-3"));
    const int signalsBefore = f.selectionSignals;
    f.Record(2)->m_ProjectorName.SetString(QStringLiteral("Left"));
    f.pane.UpdateView();
    QCOMPARE(hallItem->text(0), QStringLiteral("Left"));
    QCOMPARE(hallItem->text(1), QStringLiteral("Hall\\Left"));
    QCOMPARE(f.Item(QStringLiteral("Hall\\Left")), hallItem);
    QVERIFY(f.Item(QStringLiteral("Foyer\\Left")));
    QCOMPARE(f.selectionSignals, signalsBefore + 1);
    QCOMPARE(f.store->m_ProjectorListSelection.first().name, QStringLiteral("Left"));
    // An empty name shows the address.
    QCOMPARE(ProjectorSelectAreaWidget::GetProjectorDisplayName(f.Record(0)),
             QStringLiteral("PJ-1"));
    f.Record(0)->m_ProjectorName.SetString(QString());
    QCOMPARE(ProjectorSelectAreaWidget::GetProjectorDisplayName(f.Record(0)),
             QStringLiteral("(192.168.0.11)"));
    QCOMPARE(ProjectorSelectAreaWidget::GetProjectorDisplayName(nullptr), QString());
}

// Tile clicks with and without Ctrl; the Ctrl swaps send one signal each.
void TestProjectorSelectArea::previewClicks()
{
    PaneFixture f;
    f.Select({QStringLiteral("Hall\\PJ-1")});
    QCOMPARE(f.store->m_LayoutedProjectors, (QList<int>{1, 2, 3}));

    // Plain click on tile 2: PJ-2 alone.
    f.pane.OnSmallLayoutProjectorClicked(2, false);
    QCOMPARE(f.SelectedPaths(), (QStringList{"Hall\\PJ-2"}));

    // Ctrl on the only selected projector: its group instead, one signal.
    int before = f.selectionSignals;
    f.pane.OnSmallLayoutProjectorClicked(2, true);
    QCOMPARE(f.selectionSignals, before + 1);
    QCOMPARE(f.SelectedPaths(), (QStringList{"Hall"}));

    // Ctrl on a projector while its group is selected: that projector
    // instead of the group, one signal.
    before = f.selectionSignals;
    f.pane.OnSmallLayoutProjectorClicked(3, true);
    QCOMPARE(f.selectionSignals, before + 1);
    QCOMPARE(f.SelectedPaths(), (QStringList{"Hall\\PJ-3"}));

    // Ctrl adds, Ctrl again takes away.
    f.pane.OnSmallLayoutProjectorClicked(1, true);
    QCOMPARE(f.SelectedPaths(), (QStringList{"Hall\\PJ-1", "Hall\\PJ-3"}));
    f.pane.OnSmallLayoutProjectorClicked(3, true);
    QCOMPARE(f.SelectedPaths(), (QStringList{"Hall\\PJ-1"}));

    // Out of range, or past the layouted projectors: nothing.
    before = f.selectionSignals;
    f.pane.OnSmallLayoutProjectorClicked(0, false);
    f.pane.OnSmallLayoutProjectorClicked(7, false);
    f.pane.OnSmallLayoutProjectorClicked(4, false);
    // The single selected projector clicked again: nothing changes.
    f.pane.OnSmallLayoutProjectorClicked(1, false);
    QCOMPARE(f.selectionSignals, before);
}

// The list editor stores the layouted projectors in id order; a tile shows
// the layout's slot, and its click selects that projector.
void TestProjectorSelectArea::previewClickAfterEditorSelection()
{
    PaneFixture f;
    PJ_LIST_SELECTION_INFO entry;
    entry.kind = 0;
    entry.id = f.ids[0];
    entry.groupId = f.foyer;
    entry.name = QStringLiteral("PJ-1");
    entry.path = QStringLiteral("Foyer\\PJ-1");
    f.store->m_ProjectorListSelection = {entry};
    f.store->m_LayoutedProjectors = {1, 2, 3, 4}; // id order; the slots are [3, 1, 2, 4]
    f.pane.OnSmallLayoutProjectorClicked(1, false);
    QCOMPARE(f.SelectedPaths(), (QStringList{"Foyer\\PJ-3"}));
}

// Three projectors, 60 s: request, wait, request, wait, request; the next
// question starts at the last delay.
void TestProjectorSelectArea::powerOnWaitsBetweenProjectors()
{
    PaneFixture f;
    f.Select({QStringLiteral("Hall")});
    f.log.clear();
    f.pane.on_pushButtonPowerOn_clicked();
    QCOMPARE(f.log, (QStringList{"ask 0", "power [1] 1", "wait 60", "power [2] 1", "wait 60",
                                 "power [3] 1"}));
    QCOMPARE(f.pane.PowerOnDelay(), 60);

    // Force Stop in the first wait: the rest get nothing.
    f.log.clear();
    f.dialogs.waitAnswer = QMessageBox::Cancel;
    f.pane.on_pushButtonPowerOn_clicked();
    QCOMPARE(f.log, (QStringList{"ask 60", "power [1] 1", "wait 60"}));

    // A delay of 0: all at once.
    f.log.clear();
    f.dialogs.delayAnswer = 0;
    f.pane.on_pushButtonPowerOn_clicked();
    QCOMPARE(f.log, (QStringList{"ask 60", "power [1] 1", "power [2] 1", "power [3] 1"}));
}

void TestProjectorSelectArea::powerOnSingleAndCancel()
{
    PaneFixture f;
    // One projector: no question, one request.
    f.Select({QStringLiteral("Hall\\PJ-2")});
    f.log.clear();
    f.pane.on_pushButtonPowerOn_clicked();
    QCOMPARE(f.log, (QStringList{"power [2] 1"}));

    // Cancel at the question: nothing is sent, the delay stays.
    f.Select({QStringLiteral("Hall\\PJ-1"), QStringLiteral("Hall\\PJ-2")});
    f.log.clear();
    f.dialogs.answer = QMessageBox::Cancel;
    f.pane.on_pushButtonPowerOn_clicked();
    QCOMPARE(f.log, (QStringList{"ask 0"}));
    QCOMPARE(f.pane.PowerOnDelay(), 0);

    // Nothing layouted: nothing at all.
    f.Select({QStringLiteral("Hall"), QStringLiteral("Foyer")});
    f.log.clear();
    f.pane.on_pushButtonPowerOn_clicked();
    QVERIFY(f.log.isEmpty());
}

// The question names the selection; then marker off for each, the notice
// to the tool, one power-off request for all.
void TestProjectorSelectArea::powerOff()
{
    PaneFixture f;
    LoggingBackend backend(&f.log);
    platform::winmsg::SetBackend(&backend);
    f.store->m_CorrectionToolWindow = backend.AddWindow(QStringLiteral("<Warpline 4 Lumora>"));
    CScriptedPrompt prompt;
    prompt.AnswerMessage(QMessageBox::Ok);

    f.Select({QStringLiteral("Hall\\PJ-1"), QStringLiteral("Hall\\PJ-2")});
    f.Record(0)->m_MarkerMode.SetInt(1);
    f.log.clear();
    f.pane.on_pushButtonPowerOff_clicked();
    platform::winmsg::SetBackend(nullptr);

    QCOMPARE(prompt.messages.size(), 1);
    const CMessageRequest& asked = prompt.messages.first();
    const QStringList names =
        f.SelectedPaths().replaceInStrings(QStringLiteral("Hall\\"), QString());
    QCOMPARE(asked.message.section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("Are you sure you want to turn off the following projectors?"));
    QStringList shown = asked.message.split(QLatin1Char('\n')).mid(1);
    shown.sort();
    QCOMPARE(shown, names);
    QCOMPARE(asked.title, QStringLiteral("Lumora"));
    QCOMPARE(asked.buttons, int(QMessageBox::Ok | QMessageBox::Cancel));
    QCOMPARE(asked.defaultButton, int(QMessageBox::Cancel));
    QCOMPARE(asked.icon, 4);
    QCOMPARE(asked.parent, &f.pane);

    QCOMPARE(f.log.size(), 4);
    QStringList markers = f.log.mid(0, 2);
    markers.sort();
    QCOMPARE(markers, (QStringList{"marker [1] 0", "marker [2] 0"}));
    QCOMPARE(f.log.at(2), QStringLiteral("post WRP4_PowerOff 0 0"));
    QVERIFY(f.log.at(3) == QLatin1String("power [1,2] 0") ||
            f.log.at(3) == QLatin1String("power [2,1] 0"));
    QCOMPARE(f.Record(0)->m_MarkerMode.GetInt(), 0);
    QCOMPARE(backend.posted.size(), 1);
    QCOMPARE(backend.posted.first().window, f.store->m_CorrectionToolWindow);

    // A group alone: the question names the group, the layout goes off.
    CScriptedPrompt second;
    second.AnswerMessage(QMessageBox::Ok);
    f.Select({QStringLiteral("Foyer")});
    f.log.clear();
    f.pane.on_pushButtonPowerOff_clicked();
    QCOMPARE(second.messages.first().message.section(QLatin1Char('\n'), 1),
             QStringLiteral("Foyer"));
    QCOMPARE(f.log, (QStringList{"marker [3] 0", "marker [1] 0", "marker [2] 0", "marker [4] 0",
                                 "power [3,1,2,4] 0"}));
}

void TestProjectorSelectArea::powerOffCancelled()
{
    PaneFixture f;
    LoggingBackend backend(&f.log);
    platform::winmsg::SetBackend(&backend);
    CScriptedPrompt prompt;
    prompt.AnswerMessage(QMessageBox::Cancel);
    prompt.AnswerMessage(0); // closed by Escape
    f.Select({QStringLiteral("Hall")});
    f.log.clear();
    f.pane.on_pushButtonPowerOff_clicked();
    f.pane.on_pushButtonPowerOff_clicked();
    platform::winmsg::SetBackend(nullptr);
    QCOMPARE(prompt.messages.size(), 2);
    QVERIFY(f.log.isEmpty());
}

// Refresh and identification send the selected projectors once; groups
// contribute nothing.
void TestProjectorSelectArea::refreshAndIdentification()
{
    PaneFixture f;
    f.Select({QStringLiteral("Hall\\PJ-2")});
    f.log.clear();
    f.pane.on_pushButtonRefresh_clicked();
    f.pane.on_pushButtonIdentification_clicked();
    QCOMPARE(f.log, (QStringList{"refresh [2]", "identify [2]"}));

    f.Select({QStringLiteral("Hall")});
    f.log.clear();
    f.pane.on_pushButtonRefresh_clicked();
    f.pane.on_pushButtonIdentification_clicked();
    QVERIFY(f.log.isEmpty());
}

void TestProjectorSelectArea::buttonStates_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<int>("power");
    QTest::addColumn<int>("connection");
    QTest::addColumn<bool>("asleep");
    // Identification and Refresh, Power On, Power Off, Save and Load.
    QTest::addColumn<QString>("expected");

    QTest::newRow("nothing") << QStringList{} << 0 << 0 << false << "0000";
    QTest::newRow("two groups, no layout")
        << QStringList{"Hall", "Foyer"} << 0 << 0 << false << "0000";
    QTest::newRow("one group") << QStringList{"Hall"} << 0 << 0 << false << "0110";
    QTest::newRow("one projector, powered, connected, awake")
        << QStringList{"Hall\\PJ-1"} << 2 << 3 << false << "1011";
    QTest::newRow("one projector, powered, asleep")
        << QStringList{"Hall\\PJ-1"} << 2 << 3 << true << "1010";
    QTest::newRow("one projector, powered, not connected")
        << QStringList{"Hall\\PJ-1"} << 4 << 0 << false << "1010";
    QTest::newRow("one projector, power status 5")
        << QStringList{"Hall\\PJ-1"} << 5 << 3 << false << "1100";
    QTest::newRow("one projector, off") << QStringList{"Hall\\PJ-1"} << 0 << 3 << false << "1100";
    QTest::newRow("two projectors")
        << QStringList{"Hall\\PJ-1", "Hall\\PJ-2"} << 2 << 3 << false << "1110";
}

void TestProjectorSelectArea::buttonStates()
{
    QFETCH(QStringList, paths);
    QFETCH(int, power);
    QFETCH(int, connection);
    QFETCH(bool, asleep);
    QFETCH(QString, expected);

    PaneFixture f;
    CProjectorData* record = f.Record(0);
    record->m_PowerStatus.SetInt(power);
    record->m_ConnectionState = connection;
    record->m_PowerSaveStandby.SetBool(asleep);
    f.Select(paths);
    f.pane.UpdateView();
    auto flag = [](CustomStylePushButton* button) { return button->isEnabled() ? '1' : '0'; };
    QCOMPARE(f.pane.IdentificationButton()->isEnabled(), f.pane.RefreshButton()->isEnabled());
    QCOMPARE(f.pane.SaveButton()->isEnabled(), f.pane.LoadButton()->isEnabled());
    const QString states = QString(QLatin1Char(flag(f.pane.IdentificationButton()))) +
                           QLatin1Char(flag(f.pane.PowerOnButton())) +
                           QLatin1Char(flag(f.pane.PowerOffButton())) +
                           QLatin1Char(flag(f.pane.SaveButton()));
    QCOMPARE(states, expected);
    QVERIFY(f.pane.EditButton()->isEnabled());
    QVERIFY(f.pane.AboutButton()->isEnabled());
}

// Name, input and address for one projector, one group and two projectors.
void TestProjectorSelectArea::labels()
{
    PaneFixture f;
    CModelProfile* model = nullptr;
    for (CModelProfile* profile : f.store->m_ProfileList->GetProfileList()) {
        if (profile && profile->ReqInputTerminal && profile->m_InputTerminal) {
            model = profile;
            break;
        }
    }
    QVERIFY(model);
    // The layouted projectors of Hall: 1, 2 and 3.
    for (int i = 0; i < 3; ++i) {
        CProjectorData* record = f.Record(i);
        record->m_ModelProfile = model;
        record->m_Identified = true;
        record->m_ConnectionState = 3;
        record->m_PowerStatus.SetInt(2);
        record->m_InputTerminalCode.SetInt(1);
        record->m_InputTerminalGroup.SetInt(1);
        record->m_InputTerminalNumber.SetInt(1);
    }
    const QString input = f.Record(0)->GetInputTerminalText();
    QVERIFY(input != QLatin1String("-"));

    f.Select({QStringLiteral("Hall\\PJ-1")});
    QCOMPARE(f.pane.NameLabel()->text(), QStringLiteral("PJ-1"));
    QCOMPARE(f.pane.InputLabel()->text(), input);
    QCOMPARE(f.pane.IpLabel()->text(), QStringLiteral("192.168.0.11"));
    QVERIFY(f.pane.IsIpLinkEnabled());
    QCOMPARE(f.pane.IpLabel()->cursor().shape(), Qt::PointingHandCursor);

    f.Select({QStringLiteral("Hall")});
    QCOMPARE(f.pane.NameLabel()->text(), QStringLiteral("Hall"));
    QCOMPARE(f.pane.InputLabel()->text(), QStringLiteral("-"));
    QCOMPARE(f.pane.IpLabel()->text(), QStringLiteral("-"));
    QVERIFY(!f.pane.IsIpLinkEnabled());

    // Two projectors with one input: its name; with two inputs: "-".
    f.Select({QStringLiteral("Hall\\PJ-1"), QStringLiteral("Hall\\PJ-2")});
    QCOMPARE(f.pane.NameLabel()->text(), QStringLiteral("-"));
    QCOMPARE(f.pane.IpLabel()->text(), QStringLiteral("-"));
    QCOMPARE(f.pane.InputLabel()->text(), input);
    QVERIFY(!f.pane.IsIpLinkEnabled());
    f.Record(1)->m_InputTerminalGroup.SetInt(33);
    f.pane.UpdateView();
    QCOMPARE(f.pane.InputLabel()->text(), QStringLiteral("-"));

    // A projector that is not connected shows no input.
    f.Record(0)->m_ConnectionState = 0;
    f.Select({QStringLiteral("Hall\\PJ-1")});
    QCOMPARE(f.pane.InputLabel()->text(), QStringLiteral("-"));
}

// No top-level group: "Add Projector..." inside the empty tree and the
// note; the first top-level group switches to "Edit..." below the tree.
void TestProjectorSelectArea::editButtonModes()
{
    auto store = MakeStore({QStringLiteral("/L=EN")});
    CDesignStyle style;
    style.Load(QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/DesignStyle.xml"));
    ProjectorSelectAreaWidget pane;
    pane.SetData(store.get());
    pane.SetDesignStyle(&style);
    pane.resize(294, 837);
    pane.show();
    store->AddGroup(QStringLiteral("Only\\Nested")); // nested groups only
    store->m_LayoutChangeTime = f_GetMsecTick();
    pane.UpdateView();
    const QRect tree = pane.Tree()->geometry();
    QCOMPARE(pane.EditButton()->text(), QStringLiteral("Add Projector..."));
    QVERIFY(pane.NoProjectorLabel()->isVisible());
    QCOMPARE(pane.EditButton()->geometry().topLeft(), tree.topLeft() + QPoint(18, 93));
    QCOMPARE(pane.EditButton()->width(), tree.width() - 36);

    const int group = store->AddGroup(QStringLiteral("Hall"));
    store->m_LayoutChangeTime = f_GetMsecTick();
    pane.UpdateView();
    QCOMPARE(pane.EditButton()->text(), QStringLiteral("Edit..."));
    QVERIFY(!pane.NoProjectorLabel()->isVisible());
    const QRect shortened = pane.Tree()->geometry();
    QCOMPARE(shortened.height(), tree.height() - pane.EditButton()->height());
    QCOMPARE(pane.EditButton()->geometry(), QRect(shortened.x(), shortened.bottom() + 1,
                                                  shortened.width(), pane.EditButton()->height()));

    // Taller: the lower block moves down, About stays at the bottom, the
    // tree grows.
    const int aboutGap = pane.height() - pane.AboutButton()->y();
    const int powerY = pane.PowerOnButton()->y();
    pane.resize(294, 937);
    QCOMPARE(pane.height() - pane.AboutButton()->y(), aboutGap);
    QCOMPARE(pane.PowerOnButton()->y(), powerY + 100);
    QCOMPARE(pane.Tree()->height(), shortened.height() + 100);

    store->ReleaseGroup(group);
    store->m_LayoutChangeTime = f_GetMsecTick();
    pane.UpdateView();
    QCOMPARE(pane.EditButton()->text(), QStringLiteral("Add Projector..."));

    QSignalSpy edit(&pane, &ProjectorSelectAreaWidget::OpenProjectorListEditRequest);
    pane.EditButton()->click();
    QCOMPARE(edit.count(), 1);
}

// The address opens as http://<address>/ only when it is a plain IPv4
// address or host name.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened << url; }
};

void TestProjectorSelectArea::addressLink_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("opened");
    QTest::newRow("IPv4") << "192.168.0.11"
                          << "http://192.168.0.11/";
    QTest::newRow("host name") << "proj-left.hall"
                               << "http://proj-left.hall/";
    QTest::newRow("path") << "host/evil"
                          << "";
    QTest::newRow("user part") << "user@host"
                               << "";
    QTest::newRow("port") << "host:8080"
                          << "";
    QTest::newRow("bad octet") << "192.168.0.300"
                               << "";
    QTest::newRow("three parts") << "10.1.2"
                                 << "";
    QTest::newRow("scheme") << "javascript:alert(1)"
                            << "";
    QTest::newRow("space") << "a b"
                           << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestProjectorSelectArea::addressLink()
{
    QFETCH(QString, address);
    QFETCH(QString, opened);
    PaneFixture f;
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "Open");
    f.Record(0)->m_Address = address;
    f.Select({QStringLiteral("Hall\\PJ-1")});
    QVERIFY(f.pane.IsIpLinkEnabled());
    QCOMPARE(f.pane.IpLabel()->text(), address);
    emit f.pane.IpLabel()->clicked(f.pane.IpLabel(), nullptr);
    // A group entry leaves the link off.
    f.Select({QStringLiteral("Hall")});
    emit f.pane.IpLabel()->clicked(f.pane.IpLabel(), nullptr);
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QCOMPARE(catcher.opened.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(catcher.opened.first().toString(), opened);
}

void TestProjectorSelectArea::aboutSetsModalFlag()
{
    PaneFixture f;
    f.pane.AboutButton()->click();
    QVERIFY(f.dialogs.aboutSawModalFlag);
    QVERIFY(!f.store->m_ModalDialogOpen);
}

// The styled pane with a group selected shows its layout's tiles and the
// selection block; LUMORA_SCREENSHOT=<file> keeps a picture of it.
void TestProjectorSelectArea::styledPaneShowsLayout()
{
    PaneFixture f;
    for (int i = 0; i < 4; ++i)
        f.SetNormal(i);
    f.Record(1)->m_ResultKind = 2;
    f.Record(1)->m_ResultCode = -123;
    f.Record(2)->m_PowerSaveStandby.SetBool(true);
    f.Record(3)->m_ConnectionState = 1;
    f.pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.pane));
    f.Select({QStringLiteral("Foyer\\PJ-1")});
    QCOMPARE(f.store->m_LayoutedProjectors, (QList<int>{3, 1, 2, 4}));
    int shownTiles = 0;
    for (int i = 0; i < MiniLayoutWidget::TileCount; ++i)
        shownTiles += f.pane.SmallLayout()->Tile(i)->isVisible() ? 1 : 0;
    QCOMPARE(shownTiles, 4);
    QVERIFY(f.pane.PowerOffButton()->isVisible());
    QVERIFY(f.pane.AboutButton()->geometry().bottom() < f.pane.height());
    QVERIFY(f.pane.EditButton()->geometry().bottom() < f.pane.PowerOnButton()->y());
    const QString file = qEnvironmentVariable("LUMORA_SCREENSHOT");
    if (!file.isEmpty())
        f.pane.grab().save(file);
}

QTEST_MAIN(TestProjectorSelectArea)
#include "tst_projectorselectarea.moc"
