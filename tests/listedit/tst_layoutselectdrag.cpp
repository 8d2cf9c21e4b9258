// Drag and drop inside the layout select area's tree, on the xcb platform
// (under Xvfb): the drop rule over a tree of layouts and groups, the drag
// handlers fed with drag events while a drag from the tree (or from another
// widget) runs, and one real drag driven by the mouse.
#include <QtTest>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QScreen>
#include <QTreeWidgetItemIterator>
#include <QWindow>

#include <cstdio>
#include <memory>

#include "base/MsecTick.h"
#include "listedit/LayoutSelectAreaWidget.h"
#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"
#include "widgets/QTreeWidgetEx.h"

#include "DragTestSupport.h"
#include "StoreTestSupport.h"
#include "TreeTestSupport.h"

namespace {

// A shown area over a store of groups and layouts:
//   Deep, Deep\A, Deep\A\B (groups) and Deep\A\B\Wall (a layout four deep),
//   Deeper, Top, Top\Mid, Top\Sub (groups), Top\Stage (a layout),
//   Stage (a layout of Alpha and "Left\Right"), Full (six projectors) and
//   Five (five projectors).
// The area answers its selection reports with UpdateView, as the editor
// dialog does.
struct DragFixture
{
    DragFixture()
        : store(MakeStore())
    {
        area.SetData(store.get());
        QObject::connect(
            &area, &LayoutSelectAreaWidget::ProjectorListSelectionChanged, &area,
            [this](QList<PJ_LIST_SELECTION_INFO>*, QList<int>*) { area.UpdateView(); });
        for (const char* path :
             {"Deep", "Deep\\A", "Deep\\A\\B", "Deeper", "Top", "Top\\Mid", "Top\\Sub"})
            store->AddGroup(QString::fromLatin1(path));
        const int stage = store->AddGroup(QStringLiteral("Stage"));
        const int full = store->AddGroup(QStringLiteral("Full"));
        const int five = store->AddGroup(QStringLiteral("Five"));
        alpha = Projector(QStringLiteral("Alpha"), stage, 0);
        Projector(QStringLiteral("Left\\Right"), stage, 1);
        for (int i = 0; i < 6; ++i)
            Projector(QStringLiteral("F%1").arg(i), full, i);
        for (int i = 0; i < 5; ++i)
            Projector(QStringLiteral("V%1").arg(i), five, i);
        Projector(QStringLiteral("S"), store->AddGroup(QStringLiteral("Top\\Stage")), 0);
        Projector(QStringLiteral("W"), store->AddGroup(QStringLiteral("Deep\\A\\B\\Wall")), 0);

        // Room below the items for drops onto no item.
        Tree()->resize(Tree()->width(), 640);
        area.move(40, 40);
        area.show();
        store->m_LayoutChangeTime = f_GetMsecTick();
        area.UpdateView();
        Tree()->collapseItem(Item(QStringLiteral("Full")));
        Tree()->collapseItem(Item(QStringLiteral("Five")));
    }

    CProjectorData* Projector(const QString& name, int group, int position)
    {
        return AddLaidOutProjector(
            store.get(), name, QStringLiteral("10.0.0.%1").arg(++m_nAddresses), group, position);
    }

    QTreeWidgetEx* Tree() const { return area.GetForm().treeWidgetProjectorList; }

    QTreeWidgetItem* Item(const QString& path) const { return FindTreeItemByPath(Tree(), path); }

    // Every item's path, in tree order.
    QStringList Paths() const
    {
        QStringList paths;
        for (QTreeWidgetItemIterator it(Tree()); *it; ++it)
            paths << (*it)->text(1);
        return paths;
    }

    // The middle of the item at path, or a point below the last shown item
    // for an empty path; in viewport coordinates.
    QPoint Position(const QString& path) const
    {
        if (!path.isEmpty()) {
            QTreeWidgetItem* item = Item(path);
            return item ? Tree()->visualItemRect(item).center() : QPoint(-1, -1);
        }
        int bottom = 0;
        for (QTreeWidgetItemIterator it(Tree()); *it; ++it)
            bottom = qMax(bottom, Tree()->visualItemRect(*it).bottom());
        return QPoint(20, bottom + 12);
    }

    std::unique_ptr<CLumoraData> store;
    LayoutSelectAreaWidget area;
    CProjectorData* alpha = nullptr;

private:
    int m_nAddresses = 0;
};

} // namespace

class TestLayoutSelectDrag : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dropRule_data();
    void dropRule();
    void foreignDragsAreRefused();
    void dropAsksTheRuleAgain();
    void realDrag_data();
    void realDrag();

private:
    void dragOnce(const QString& target, int* emitted);
};

void TestLayoutSelectDrag::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // The X pointer stays away from the area: a drag starts where the
    // pointer is, and only the test's own moves shall reach the tree.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight() - QPoint(5, 5));
}

void TestLayoutSelectDrag::dropRule_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("allowed");
    // The request: the projector's destination and source layouts, or the
    // layout's or group's new path.
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("log");

    const QString alpha = QStringLiteral("Stage\\Alpha");
    const QString split = QStringLiteral("Stage\\Left\\Right");
    const QString none;
    QTest::newRow("projector onto its own layout")
        << alpha << "Stage" << false << none << none << none;
    QTest::newRow("projector onto a projector") << alpha << split << false << none << none << none;
    QTest::newRow("projector onto a group") << alpha << "Top" << false << none << none << none;
    QTest::newRow("projector onto a layout of six")
        << alpha << "Full" << false << none << none << none;
    QTest::newRow("projector onto a layout of five") << alpha << "Five" << true << "Five"
                                                     << "Stage" << none;
    QTest::newRow("projector onto no item") << alpha << none << false << none << none << none;
    // A display name may hold a backslash: the layout is the path less the
    // name.
    QTest::newRow("backslashed projector onto its own layout")
        << split << "Stage" << false << none << none << none;
    QTest::newRow("backslashed projector onto another layout") << split << "Five" << true << "Five"
                                                               << "Stage" << none;

    QTest::newRow("layout onto a group with a child of its name")
        << "Stage"
        << "Top" << false << none << none << none;
    QTest::newRow("layout onto a group") << "Stage"
                                         << "Top\\Mid" << true << "Top\\Mid\\Stage" << none << none;
    QTest::newRow("layout onto a layout") << "Stage"
                                          << "Full" << false << none << none << none;
    QTest::newRow("layout onto a projector") << "Five" << alpha << false << none << none << none;
    QTest::newRow("layout to the top level, name taken")
        << "Top\\Stage" << none << false << none << none << none;
    QTest::newRow("layout to the top level")
        << "Deep\\A\\B\\Wall" << none << true << "Wall" << none << none;

    // Deep reaches two group levels below itself (its layout four deep does
    // not count).
    QTest::newRow("group reaching 2 below onto depth 1")
        << "Deep"
        << "Top" << true << "Top\\Deep" << none << "[src]2 [dst]1";
    QTest::newRow("group onto a group whose name begins with its own")
        << "Deep"
        << "Deeper" << true << "Deeper\\Deep" << none << "[src]2 [dst]1";
    QTest::newRow("group reaching 2 below onto depth 2")
        << "Deep"
        << "Top\\Mid" << false << none << none << "[src]2 [dst]2";
    QTest::newRow("sub-group reaching 1 below onto depth 2")
        << "Deep\\A"
        << "Top\\Mid" << true << "Top\\Mid\\A" << none << "[src]1 [dst]2";
    QTest::newRow("group onto itself") << "Deep"
                                       << "Deep" << false << none << none << none;
    QTest::newRow("group onto its sub-group") << "Deep"
                                              << "Deep\\A" << false << none << none << none;
    QTest::newRow("group onto a deeper sub-group") << "Deep"
                                                   << "Deep\\A\\B" << false << none << none << none;
    QTest::newRow("group onto its current parent") << "Top\\Sub"
                                                   << "Top" << false << none << none << none;
    QTest::newRow("group onto a layout") << "Top\\Sub"
                                         << "Five" << false << none << none << none;
    QTest::newRow("group onto a projector") << "Top\\Sub" << alpha << false << none << none << none;
    QTest::newRow("group to the top level") << "Top\\Sub" << none << true << "Sub" << none << none;
    QTest::newRow("group to the top level, name taken")
        << "Deep" << none << false << none << none << none;
}

// The rule alone, then the same place through the tree's drag events while
// a drag from the tree runs: the entry is refused (but accepted with no
// action) or accepted, the move follows the rule (and so does the drop
// frame), and only an allowed drop sends its request. The tree itself
// never changes.
void TestLayoutSelectDrag::dropRule()
{
    QFETCH(QString, entry);
    QFETCH(QString, target);
    QFETCH(bool, allowed);
    QFETCH(QString, destination);
    QFETCH(QString, source);
    QFETCH(QString, log);

    DragFixture f;
    QTreeWidgetItem* dragged = f.Item(entry);
    QVERIFY(dragged);
    f.Tree()->setCurrentItem(dragged);
    QCOMPARE(f.area.SelectionList()->size(), 1);
    QCOMPARE(f.area.SelectionList()->first().path, entry);

    const QPoint position = f.Position(target);
    QVERIFY2(f.Tree()->viewport()->rect().contains(position), qPrintable(target));
    QCOMPARE(f.Tree()->itemAt(position), target.isEmpty() ? nullptr : f.Item(target));

    if (!log.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(log));
    QCOMPARE(f.area.CanDropAt(position), allowed);

    QSignalSpy projectorMoves(&f.area, &LayoutSelectAreaWidget::MoveProjectorRequest);
    QSignalSpy groupMoves(&f.area, &LayoutSelectAreaWidget::MoveGroupRequest);
    const QStringList paths = f.Paths();
    const bool projector = dragged->text(4) == QLatin1String("0");
    const int id = dragged->text(2).toInt();
    if (allowed && !projector) {
        QTest::ignoreMessage(QtDebugMsg, qPrintable("[MoveGroup]src:" + entry));
        QTest::ignoreMessage(QtDebugMsg, qPrintable("[MoveGroup]dst:" + destination));
    }
    CDragAnswers answers;
    QVERIFY(RunWhileDragging(f.Tree(), [&](const QMimeData* mime) {
        answers = SendDragEvents(f.Tree()->viewport(), position, mime);
    }));
    QVERIFY(answers.enterAccepted);
    QCOMPARE(answers.enterAction, allowed ? Qt::MoveAction : Qt::IgnoreAction);
    QCOMPARE(answers.moveAccepted, allowed);
    QCOMPARE(answers.dropAccepted, allowed);
    QCOMPARE(answers.dropAction, Qt::IgnoreAction);
    // The tree frames the place under the pointer only where it may land.
    QCOMPARE(f.Tree()->showDropIndicator(), allowed);

    if (!allowed) {
        QCOMPARE(projectorMoves.size() + groupMoves.size(), 0);
    } else if (projector) {
        QCOMPARE(groupMoves.size(), 0);
        QCOMPARE(projectorMoves.size(), 1);
        QCOMPARE(projectorMoves.first(), (QList<QVariant>{id, destination, source}));
    } else {
        QCOMPARE(projectorMoves.size(), 0);
        QCOMPARE(groupMoves.size(), 1);
        QCOMPARE(groupMoves.first(), (QList<QVariant>{entry, destination}));
    }
    QCOMPARE(f.Paths(), paths);
    QCOMPARE(f.Item(entry), dragged);
}

// Drags from another widget, and drag events without a drag of this
// program, are refused by the tree and by the handlers themselves, even
// where the tree's own drag could land.
void TestLayoutSelectDrag::foreignDragsAreRefused()
{
    DragFixture f;
    f.Tree()->setCurrentItem(f.Item(QStringLiteral("Stage\\Alpha")));
    const QPoint position = f.Position(QStringLiteral("Five"));
    QVERIFY(f.area.CanDropAt(position));
    QSignalSpy projectorMoves(&f.area, &LayoutSelectAreaWidget::MoveProjectorRequest);

    auto handlersRefuse = [&](const QMimeData* mime) {
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(position, actions, mime, Qt::LeftButton, Qt::NoModifier);
        enter.accept();
        f.area.OnDragEnterProjectorList(&enter);
        QVERIFY(!enter.isAccepted());
        QDragMoveEvent move(position, actions, mime, Qt::LeftButton, Qt::NoModifier);
        move.accept();
        f.area.OnDragMoveProjectorList(&move);
        QVERIFY(!move.isAccepted());
        QDropEvent drop(position, actions, mime, Qt::LeftButton, Qt::NoModifier);
        drop.accept();
        f.area.OnDropProjectorList(&drop);
        QVERIFY(!drop.isAccepted());
        QCOMPARE(drop.dropAction(), Qt::IgnoreAction);
    };

    QLabel other(QStringLiteral("elsewhere"));
    CDragAnswers answers;
    QVERIFY(RunWhileDragging(&other, [&](const QMimeData* mime) {
        answers = SendDragEvents(f.Tree()->viewport(), position, mime);
        handlersRefuse(mime);
    }));
    QVERIFY(!answers.enterAccepted);
    QVERIFY(!answers.moveAccepted);
    QVERIFY(!answers.dropAccepted);

    // Outside any drag the events name no source (another program's drag).
    QMimeData mime;
    handlersRefuse(&mime);
    QCOMPARE(projectorMoves.size(), 0);
}

// A drop lands where the pointer is, which need not be where the last move
// was accepted: a projector allowed onto Five but dropped onto its own
// layout, and a group allowed onto Top but dropped into itself, send
// nothing.
void TestLayoutSelectDrag::dropAsksTheRuleAgain()
{
    DragFixture f;
    QSignalSpy projectorMoves(&f.area, &LayoutSelectAreaWidget::MoveProjectorRequest);
    QSignalSpy groupMoves(&f.area, &LayoutSelectAreaWidget::MoveGroupRequest);
    const QList<QPair<QString, QPair<QString, QString>>> cases{
        {QStringLiteral("Stage\\Alpha"), {QStringLiteral("Five"), QStringLiteral("Stage")}},
        {QStringLiteral("Deep"), {QStringLiteral("Top"), QStringLiteral("Deep\\A")}}};
    for (const auto& c : cases) {
        f.Tree()->setCurrentItem(f.Item(c.first));
        const QPoint allowed = f.Position(c.second.first);
        const QPoint refused = f.Position(c.second.second);
        QVERIFY(RunWhileDragging(f.Tree(), [&](const QMimeData* mime) {
            const CDragAnswers answers = SendDragEvents(f.Tree()->viewport(), allowed, mime, false);
            QVERIFY(answers.moveAccepted);
            QDropEvent drop(refused, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton,
                            Qt::NoModifier);
            f.area.OnDropProjectorList(&drop);
            QVERIFY(!drop.isAccepted());
            QCOMPARE(drop.dropAction(), Qt::IgnoreAction);
        }));
    }
    QCOMPARE(projectorMoves.size(), 0);
    QCOMPARE(groupMoves.size(), 0);
}

void TestLayoutSelectDrag::realDrag_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("requests");

    QTest::newRow("onto a layout of five") << QStringLiteral("Five") << 1;
    QTest::newRow("onto a layout of six") << QStringLiteral("Full") << 0;
}

// One drag of Alpha by the mouse onto the target's item.
void TestLayoutSelectDrag::dragOnce(const QString& target, int* emitted)
{
    DragFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.area));
    QWindow* window = f.area.windowHandle();
    QVERIFY(window);
    QWidget* viewport = f.Tree()->viewport();
    QSignalSpy spy(&f.area, &LayoutSelectAreaWidget::MoveProjectorRequest);

    const QPoint press = viewport->mapTo(&f.area, f.Position(QStringLiteral("Stage\\Alpha")));
    const QPoint drop = viewport->mapTo(&f.area, f.Position(target));
    const QStringList pathsBefore = f.Paths();

    const CMouseDrag drag =
        MouseDrag(window, f.Tree(), press, drop, target == QLatin1String("Five") ? 5000 : 300);
    QVERIFY(drag.started);
    QVERIFY(drag.released);
    QCOMPARE(f.area.SelectionList()->first().id, f.alpha->m_SettingNumber);
    if (!drag.answered && target == QLatin1String("Five"))
        qWarning("the drop went out before the tree's answer arrived");

    *emitted = spy.size();
    if (spy.size() == 1) {
        QCOMPARE(spy.first(),
                 (QList<QVariant>{f.alpha->m_SettingNumber, target, QStringLiteral("Stage")}));
    }
    // The tree moved and removed nothing.
    QCOMPARE(f.Paths(), pathsBefore);
    QVERIFY(f.Item(QStringLiteral("Stage\\Alpha"))->isSelected());
}

void TestLayoutSelectDrag::realDrag()
{
    QFETCH(QString, target);
    QFETCH(int, requests);
    // On a heavily loaded machine the drag's answers can still come late;
    // a drop that must go through gets three tries, each checking all.
    int emitted = -1;
    for (int attempt = 0; attempt < (requests ? 3 : 1); ++attempt) {
        dragOnce(target, &emitted);
        if (QTest::currentTestFailed() || emitted == requests)
            break;
    }
    QCOMPARE(emitted, requests);
}

LUMORA_XCB_TEST_MAIN(TestLayoutSelectDrag)

#include "tst_layoutselectdrag.moc"
