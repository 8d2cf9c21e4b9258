// Drops in the projector list editor's tree carried out by the main window
// on a store in a temporary home: what the store, layout.lst and the
// rebuilt tree show afterwards. Drag events name their source only while a
// drag runs, so this runs on the xcb platform (on an X server of its own):
// the tree's drag events are sent while a drag from the tree runs, and one
// move is made by the mouse.
#include <QtTest>

#include <QCursor>
#include <QRegularExpression>
#include <QScreen>
#include <QTreeWidgetItemIterator>

#include <cstdio>
#include <memory>

#include "../store/LayoutTestSupport.h"
#include "DragTestSupport.h"
#include "OfflineWindow.h"
#include "StoreTestSupport.h"
#include "TreeTestSupport.h"

#include "app/LumoraMainWindow.h"
#include "app/MainAreaWidget.h"
#include "listedit/DialogProjectorListEdit.h"
#include "listedit/LayoutSelectAreaWidget.h"
#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"
#include "widgets/QTreeWidgetEx.h"

class TestListEditDrop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void projectorToAnotherLayout();
    void layoutToTheTopLevel();
    void mouseDragRebuildsDuringTheDrag();

private:
    // Records 127.0.0.1 to 127.0.0.4 (ids 1 to 4) in the layouts Stage (1,
    // 2), Five (3) and Hall\Room (4), the group Hall, and the editor opened
    // on them.
    void OpenEditor();
    CProjectorGroup* MakeGroup(const QString& path, const QList<int>& ids);
    QTreeWidgetItem* Item(const QString& path) const;
    // Sends the tree's drag events for the item at path (none: below the
    // items) while a drag from the tree runs.
    CDragAnswers DropOn(const QString& path);

    std::unique_ptr<CTestHome> m_Home;
    std::unique_ptr<LumoraMainWindow> m_Window;
    CLumoraData* m_Data = nullptr;
    QTreeWidgetEx* m_Tree = nullptr;
};

void TestListEditDrop::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // A drag starts where the X pointer is; it stays away from the editor.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight() - QPoint(5, 5));
}

void TestListEditDrop::init()
{
    m_Home = std::make_unique<CTestHome>();
    QVERIFY(m_Home->IsValid());
    m_Window = MakeOfflineWindow();
    QVERIFY(m_Window->IsProfileLoaded());
    m_Data = m_Window->Data();
    // Nothing goes to the (absent) projectors.
    m_Window->SetRequestRecorder([](const CSentRequest&) {});
}

void TestListEditDrop::cleanup()
{
    m_Tree = nullptr;
    m_Window.reset();
    m_Home.reset();
}

CProjectorGroup* TestListEditDrop::MakeGroup(const QString& path, const QList<int>& ids)
{
    CProjectorGroup* group = m_Data->GetGroup(m_Data->AddGroup(path));
    if (!group)
        return nullptr;
    for (int i = 0; i < ids.size(); ++i) {
        group->m_Layout->m_ProjectorIds[i] = ids[i];
        group->m_Layout->m_Cells[i] = QPoint(2 * i, 0);
        group->m_Members->insert(ids[i], ids[i]);
        m_Data->GetProjector(ids[i])->m_GroupList.insert(group->m_Id, path);
    }
    return group;
}

void TestListEditDrop::OpenEditor()
{
    for (int n = 1; n <= 4; ++n) {
        QVERIFY(m_Data->AddProjector(QString(), 0, 1, QStringLiteral("127.0.0.%1").arg(n),
                                     QStringLiteral("7142"), true, QString()));
    }
    QVERIFY(MakeGroup(QStringLiteral("Stage"), {1, 2}));
    QVERIFY(MakeGroup(QStringLiteral("Five"), {3}));
    QVERIFY(MakeGroup(QStringLiteral("Hall"), {}));
    QVERIFY(MakeGroup(QStringLiteral("Hall\\Room"), {4}));
    m_Window->OnOpenProjectorListEditRequest();
    DialogProjectorListEdit* editor = m_Window->ProjectorListEditor();
    QVERIFY(editor);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    m_Tree = editor->SelectArea()->GetForm().treeWidgetProjectorList;
    QVERIFY(Item(QStringLiteral("Stage\\(127.0.0.1)")));
}

QTreeWidgetItem* TestListEditDrop::Item(const QString& path) const
{
    return FindTreeItemByPath(m_Tree, path);
}

CDragAnswers TestListEditDrop::DropOn(const QString& path)
{
    QPoint position;
    if (QTreeWidgetItem* item = path.isEmpty() ? nullptr : Item(path)) {
        position = m_Tree->visualItemRect(item).center();
    } else {
        int bottom = 0;
        for (QTreeWidgetItemIterator it(m_Tree); *it; ++it)
            bottom = qMax(bottom, m_Tree->visualItemRect(*it).bottom());
        position = QPoint(20, bottom + 12);
    }
    CDragAnswers answers;
    const bool ran = RunWhileDragging(m_Tree, [&](const QMimeData* mime) {
        answers = SendDragEvents(m_Tree->viewport(), position, mime);
    });
    if (!ran)
        qWarning("the drag ended before its events were sent");
    return answers;
}

// Projector 1 dragged from Stage onto Five: it leaves Stage's first slot
// (the slot moves to the end with the cell (10, 0)), takes Five's first
// empty slot at the first free cell, the records and groups list the new
// membership, layout.lst says so, and the rebuilt tree shows it under Five.
void TestListEditDrop::projectorToAnotherLayout()
{
    OpenEditor();
    m_Tree->setCurrentItem(Item(QStringLiteral("Stage\\(127.0.0.1)")));
    const qint64 before = m_Data->m_LayoutChangeTime;
    QTest::qWait(2);

    const CDragAnswers answers = DropOn(QStringLiteral("Five"));
    QVERIFY(answers.dropAccepted);
    QCOMPARE(answers.dropAction, Qt::IgnoreAction);

    const CProjectorGroup* stage = m_Data->FindGroupByPath(QStringLiteral("Stage"));
    const CProjectorGroup* five = m_Data->FindGroupByPath(QStringLiteral("Five"));
    QCOMPARE(stage->m_Layout->m_ProjectorIds, (QList<int>{2, -1, -1, -1, -1, -1}));
    QCOMPARE(stage->m_Layout->m_Cells.first(), QPoint(2, 0));
    QCOMPARE(stage->m_Layout->m_Cells.last(), QPoint(10, 0));
    QCOMPARE(stage->m_Members->keys(), QList<int>{2});
    QCOMPARE(five->m_Layout->m_ProjectorIds, (QList<int>{3, 1, -1, -1, -1, -1}));
    QCOMPARE(five->m_Layout->m_Cells.at(1), QPoint(2, 0));
    QCOMPARE(five->m_Members->keys(), (QList<int>{1, 3}));
    QCOMPARE(m_Data->GetProjector(1)->m_GroupList.keys(), QList<int>{five->m_Id});
    QVERIFY(m_Data->m_LayoutChangeTime > before);

    const QString file = ReadUtf16(CLumoraData::GetLayoutListPath());
    const auto line = [](const char* key, int group, const char* value) {
        return QStringLiteral("%1%2=%3\r\n")
            .arg(QLatin1String(key))
            .arg(group, 3, 10, QLatin1Char('0'))
            .arg(QLatin1String(value));
    };
    QVERIFY2(file.contains(line("Proj", five->m_Id, "3,1,-1,-1,-1,-1,")), qUtf8Printable(file));
    QVERIFY2(file.contains(line("Posi", five->m_Id, "0,2,4,6,8,10,")), qUtf8Printable(file));
    QVERIFY2(file.contains(line("Proj", stage->m_Id, "2,-1,-1,-1,-1,-1,")), qUtf8Printable(file));
    const QRegularExpression groups(
        QStringLiteral("\\[Setting 001\\][^\\[]*\r\nGroupList=%1\r\n").arg(five->m_Id));
    QVERIFY2(file.contains(groups), qUtf8Printable(file));

    QTreeWidgetItem* moved = Item(QStringLiteral("Five\\(127.0.0.1)"));
    QVERIFY(moved);
    QCOMPARE(moved->parent(), Item(QStringLiteral("Five")));
    QVERIFY(!Item(QStringLiteral("Stage\\(127.0.0.1)")));
    QCOMPARE(Item(QStringLiteral("Stage"))->childCount(), 1);
}

// The layout Hall\Room dropped below the items goes to the top level with
// its projector; the group list in layout.lst and the tree follow.
void TestListEditDrop::layoutToTheTopLevel()
{
    OpenEditor();
    m_Tree->setCurrentItem(Item(QStringLiteral("Hall\\Room")));
    const CDragAnswers answers = DropOn(QString());
    QVERIFY(answers.dropAccepted);

    const CProjectorGroup* room = m_Data->FindGroupByPath(QStringLiteral("Room"));
    QVERIFY(room);
    QVERIFY(!m_Data->FindGroupByPath(QStringLiteral("Hall\\Room")));
    QCOMPARE(room->m_Members->keys(), QList<int>{4});
    const QString file = ReadUtf16(CLumoraData::GetLayoutListPath());
    QVERIFY2(
        file.contains(QStringLiteral("%1=\"Room\"\r\n").arg(room->m_Id, 3, 10, QLatin1Char('0'))),
        qUtf8Printable(file));

    QTreeWidgetItem* item = Item(QStringLiteral("Room"));
    QVERIFY(item);
    QVERIFY(!item->parent());
    QVERIFY(Item(QStringLiteral("Room\\(127.0.0.4)")));
    QCOMPARE(Item(QStringLiteral("Hall"))->childCount(), 0);
}

// The same move with the mouse: the main window rebuilds the tree while the
// view's own drag is still running, and the view then removes nothing.
void TestListEditDrop::mouseDragRebuildsDuringTheDrag()
{
    OpenEditor();
    QWidget* editor = m_Window->ProjectorListEditor();
    QWidget* viewport = m_Tree->viewport();
    const QString dragged = QStringLiteral("Stage\\(127.0.0.1)");
    // On a heavily loaded machine the drop target's answer can still come
    // too late for the release; the drag gets three tries.
    for (int attempt = 0; attempt < 3 && Item(dragged); ++attempt) {
        const QPoint press =
            viewport->mapTo(editor, m_Tree->visualItemRect(Item(dragged)).center());
        const QPoint drop =
            viewport->mapTo(editor, m_Tree->visualItemRect(Item(QStringLiteral("Five"))).center());
        const CMouseDrag drag = MouseDrag(editor->windowHandle(), m_Tree, press, drop, 5000);
        QVERIFY(drag.started);
        QVERIFY(drag.released);
    }
    QVERIFY(!Item(dragged));
    QVERIFY(Item(QStringLiteral("Five\\(127.0.0.1)")));
    QCOMPARE(Item(QStringLiteral("Stage"))->childCount(), 1);
    QCOMPARE(Item(QStringLiteral("Five"))->childCount(), 2);
    QCOMPARE(m_Data->FindGroupByPath(QStringLiteral("Five"))->m_Layout->m_ProjectorIds,
             (QList<int>{3, 1, -1, -1, -1, -1}));
    // The posted release and the drag's end leave the tree usable.
    QTest::qWait(50);
    m_Tree->setCurrentItem(Item(QStringLiteral("Five\\(127.0.0.1)")));
    QCOMPARE(m_Window->ProjectorListEditor()->SelectArea()->SelectionList()->first().path,
             QStringLiteral("Five\\(127.0.0.1)"));
}

LUMORA_XCB_TEST_MAIN(TestListEditDrop)

#include "tst_listeditdrop.moc"
