/*
 * Checks that the projector list editor dialog ties its menu, select and edit areas together: a
 * request emitted by an area must come out of the dialog, in some cases completed with the
 * selected layout's path or followed by moves onto free cells. The tests act through emitted
 * signals and clicked buttons, and read the outcome from signal spies, a log of text lines, the
 * tree or the canvas tiles. What the dialog sends can depend on the last selection it was told of,
 * so a test selects first and sends its request afterwards.
 */
#include <QtTest>

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTreeWidget>

#include <functional>

#include "listedit/DialogProjectorListEdit.h"
#include "listedit/LayoutEditAreaWidget.h"
#include "listedit/LayoutEditWidget.h"
#include "listedit/LayoutSelectAreaWidget.h"
#include "listedit/ProjectorListEditMenuAreaWidget.h"
#include "widgets/DesignStyle.h"
#include "widgets/QTreeWidgetEx.h"

#include "LayoutEditFixture.h"
#include "ScriptedPrompt.h"

using ProjectorMap = QMap<int, CProjectorData*>;
// QVariant can hold these pointers only once they are declared as metatypes; relayTable() wraps
// them with QVariant::fromValue(). The map goes by its alias because the comma in QMap<int,
// CProjectorData*> would split the macro's argument in two.
Q_DECLARE_METATYPE(QList<int>*)
Q_DECLARE_METATYPE(int*)
Q_DECLARE_METATYPE(ProjectorMap*)

namespace {

// A dialog on a store with one layout "Hall" (see LayoutStoreFixture),
// told of a selection the way the select area tells it: with the area's
// own lists.
struct DialogFixture : LayoutStoreFixture
{
    explicit DialogFixture(const Cells& cells)
        : LayoutStoreFixture(cells),
          dialog(nullptr, nullptr)
    {
        dialog.SetData(store.get());
    }

    // The tree is built first, from a store older than the build, so that
    // the refreshes the notice leads to keep the lists as given.
    void Select(const QList<PJ_LIST_SELECTION_INFO>& entries)
    {
        QTest::qWait(2);
        dialog.UpdateView();
        // The entries are copied into the area's own lists because the signal carries pointers. A
        // pointer to the argument would dangle once the caller's braced temporary is gone, while
        // requests sent after Select() still depend on the selection.
        LayoutSelectAreaWidget* area = dialog.SelectArea();
        *area->SelectionList() = entries;
        *area->LayoutedProjectors() = layouted;
        emit area->ProjectorListSelectionChanged(area->SelectionList(), area->LayoutedProjectors());
    }

    // As a member it is destroyed before the base with the store, so the raw store pointer it was
    // given stays valid for its whole life.
    DialogProjectorListEdit dialog;
};

// Everything the dialog sends, in order, as "Name(arg, ...)" lines.
struct SentLog
{
    // The connections last as long as the dialog and capture this log by address, so the log must
    // stay where it is while the dialog can still send requests.
    explicit SentLog(DialogProjectorListEdit* dialog)
    {
        QObject::connect(
            dialog, &DialogProjectorListEdit::AddProjectorRequest, dialog,
            [this](const QString& path, ProjectorMap* datas) {
                // A null map is logged as -1, which keeps it apart from an empty map, logged as 0.
                lines << QStringLiteral("Add(%1, %2)").arg(path).arg(datas ? datas->size() : -1);
            });
        QObject::connect(
            dialog, &DialogProjectorListEdit::MoveLayoutRequest, dialog,
            [this](const QString& path, int index, int x, int y) {
                lines << QStringLiteral("Move(%1, %2, %3, %4)").arg(path).arg(index).arg(x).arg(y);
            });
    }
    // Both request kinds go into this one list, so comparing it also checks that the Add comes
    // before its Moves.
    QStringList lines;
};

} // namespace

// Qt Test runs the private slots as tests. A slot named after another with _data added is no test
// of its own: it fills the table from which its namesake runs once per row.
class TestDialogProjectorListEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void form();
    void findFreeCells_data();
    void findFreeCells();
    void addPlacesOnFreeCells_data();
    void addPlacesOnFreeCells();
    void relayTable();
    void layoutPathCompletesRequests_data();
    void layoutPathCompletesRequests();
    void canvasPick_data();
    void canvasPick();
    void selectionReachesCanvas();
    void backClosesWithFinished();
    void firstShowStyles();
};

void TestDialogProjectorListEdit::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // A spy finds the types of a signal's arguments by name at run time, so these names must match
    // the normalised signatures letter by letter. The map is therefore spelled out, without a
    // space after the comma, and not registered as ProjectorMap.
    qRegisterMetaType<QList<int>*>("QList<int>*");
    qRegisterMetaType<int*>("int*");
    qRegisterMetaType<ProjectorMap*>("QMap<int,CProjectorData*>*");
}

void TestDialogProjectorListEdit::form()
{
    DialogProjectorListEdit dialog(nullptr, nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("DialogProjectorListEdit"));
    QCOMPARE(dialog.minimumSize(), QSize(1280, 747));
    QCOMPARE(dialog.maximumSize(), QSize(1280, 747));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Projector List Editor"));
    QCOMPARE(dialog.findChild<QWidget*>(QStringLiteral("centralWidget"))->geometry(),
             QRect(0, 0, 1280, 747));
    QCOMPARE(dialog.findChild<ProjectorListEditMenuAreaWidget*>(QStringLiteral("widgetMenuArea"))
                 ->geometry(),
             QRect(2, 2, 1276, 41));
    auto* select =
        dialog.findChild<LayoutSelectAreaWidget*>(QStringLiteral("widgetLayoutSelectArea"));
    QCOMPARE(select, dialog.SelectArea());
    // The areas meet without a gap inside a 2 pixel border: the menu ends at 2 + 41 = 43, where
    // the other two begin, and the select area at 2 + 294 = 296, where the edit area begins. That
    // one ends at 296 + 982 = 1278 and 43 + 702 = 745, 2 short of the window's 1280 by 747.
    QCOMPARE(select->geometry().topLeft(), QPoint(2, 43));
    QCOMPARE(select->width(), 294);
    auto* edit = dialog.findChild<LayoutEditAreaWidget*>(QStringLiteral("widgetLayoutEditArea"));
    QCOMPARE(edit, dialog.EditArea());
    QCOMPARE(edit->geometry(), QRect(296, 43, 982, 702));
    QVERIFY(QRect(0, 0, 1280, 747).contains(select->geometry()));
}

// Cells are (column, row), and the expected ones come in the order found: along a row from the
// left, then down. A tile covers two cells each way, so two positions clash when they are less
// than 2 apart in both directions, and a position just handed out blocks its neighbours like a
// placed tile.
void TestDialogProjectorListEdit::findFreeCells_data()
{
    QTest::addColumn<Cells>("placed");
    QTest::addColumn<int>("count");
    QTest::addColumn<Cells>("expected");

    QTest::newRow("three into an empty layout") << Cells{} << 3 << Cells{{0, 0}, {2, 0}, {4, 0}};
    // (1, 0) and (0, 1) touch the placed tile.
    QTest::newRow("two next to a tile at (0, 0)") << Cells{{0, 0}} << 2 << Cells{{2, 0}, {4, 0}};
    // (0, 0) is 3 columns away and fits; (1, 0) clashes with it, and (2, 0) and (4, 0) are 1 away
    // from the tile at (3, 0). The search goes on to 5, 7 and 9.
    QTest::newRow("a tile in the middle of the first row")
        << Cells{{3, 0}} << 4 << Cells{{0, 0}, {5, 0}, {7, 0}, {9, 0}};
    // Row 0 is full after (10, 0); row 1 is blocked by it, row 2 begins anew.
    QTest::newRow("onto the next rows")
        << Cells{{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}, {10, 0}} << 2 << Cells{{0, 2}, {2, 2}};
    QTest::newRow("none asked") << Cells{{0, 0}} << 0 << Cells{};
}

void TestDialogProjectorListEdit::findFreeCells()
{
    QFETCH(Cells, placed);
    QFETCH(int, count);
    QFETCH(Cells, expected);

    LayoutStoreFixture fixture(placed);
    QList<PJ_LIST_SELECTION_INFO> selection{fixture.LayoutEntry()};
    QCOMPARE(DialogProjectorListEdit::FindFreeCells(fixture.store.get(), &selection, count),
             expected);
    // A projector entry's layout is its group id.
    if (!placed.isEmpty()) {
        // ProjectorEntry(0) needs a first projector to describe, so the row with an empty layout
        // stops before this. The same cells must come out whichever of the two entries leads to
        // the layout.
        selection = {fixture.ProjectorEntry(0)};
        QCOMPARE(DialogProjectorListEdit::FindFreeCells(fixture.store.get(), &selection, count),
                 expected);
    }
}

// The entry column picks the selection made before the request: "none" is a notice with an empty
// list, "gone" an entry whose group the store does not hold, and "never" no notice at all.
void TestDialogProjectorListEdit::addPlacesOnFreeCells_data()
{
    QTest::addColumn<Cells>("placed");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("three into an empty layout")
        << Cells{} << "layout" << 3
        << QStringList{"Add(Hall, 3)", "Move(Hall, 0, 0, 0)", "Move(Hall, 1, 2, 0)",
                       "Move(Hall, 2, 4, 0)"};
    // New projectors are numbered after those already in the layout: with one tile placed, the two
    // added ones are moved as index 1 and 2.
    QTest::newRow("two next to a tile at (0, 0)")
        << Cells{{0, 0}} << "layout" << 2
        << QStringList{"Add(Hall, 2)", "Move(Hall, 1, 2, 0)", "Move(Hall, 2, 4, 0)"};
    // The moves name the layout, not the projector entry's own path.
    QTest::newRow("with a projector selected")
        << Cells{{0, 0}} << "projector" << 1 << QStringList{"Add(Hall, 1)", "Move(Hall, 1, 2, 0)"};
    // Here and in the two rows below there is no layout to search, so the Add is still passed on
    // but no Move follows.
    QTest::newRow("without a selection entry")
        << Cells{{0, 0}} << "none" << 2 << QStringList{"Add(Hall, 2)"};
    QTest::newRow("without the entry's group")
        << Cells{{0, 0}} << "gone" << 2 << QStringList{"Add(Hall, 2)"};
    QTest::newRow("before any selection notice")
        << Cells{{0, 0}} << "never" << 2 << QStringList{"Add(Hall, 2)"};
}

void TestDialogProjectorListEdit::addPlacesOnFreeCells()
{
    QFETCH(Cells, placed);
    QFETCH(QString, entry);
    QFETCH(int, count);
    QFETCH(QStringList, expected);

    DialogFixture fixture(placed);
    if (entry == QLatin1String("layout")) {
        fixture.Select({fixture.LayoutEntry()});
    } else if (entry == QLatin1String("projector")) {
        fixture.Select({fixture.ProjectorEntry(0)});
    } else if (entry == QLatin1String("none")) {
        fixture.Select({});
    } else if (entry == QLatin1String("gone")) {
        PJ_LIST_SELECTION_INFO stale = fixture.LayoutEntry();
        // Both fields are changed, so that neither leads back to the group in the store.
        stale.id = stale.groupId = fixture.groupId + 100;
        fixture.Select({stale});
    }
    SentLog log(&fixture.dialog);
    ProjectorMap datas;
    for (int i = 0; i < count; ++i)
        datas.insert(i, nullptr);
    emit fixture.dialog.SelectArea()->AddProjectorRequest(QStringLiteral("Hall"), &datas);
    QCOMPARE(log.lines, expected);
}

// Every area signal reaches the dialog's signal of the same name with the
// same arguments; the orientation and export requests gain the layout path
// of the selection (here a projector entry Hall\PJ-1, so "Hall").
void TestDialogProjectorListEdit::relayTable()
{
    DialogFixture fixture({{0, 0}});
    // The selection has to come before the rows: without it the orientation and export requests
    // would carry an empty path instead of "Hall".
    fixture.Select({fixture.ProjectorEntry(0)});
    DialogProjectorListEdit& dialog = fixture.dialog;
    LayoutSelectAreaWidget* select = dialog.SelectArea();
    LayoutEditAreaWidget* edit = dialog.EditArea();
    ProjectorListEditMenuAreaWidget* menu = dialog.MenuArea();

    // The variants compare these pointers by address, so a row passes only if the dialog hands on
    // the very pointer it got and not one to a copy.
    QList<int> targets{1, 2};
    int key = 0;
    ProjectorMap datas;
    QList<int>* t = &targets;
    int* k = &key;
    ProjectorMap* d = &datas;

    struct Row
    {
        const char* signal;
        std::function<void()> emitter;
        QVariantList expected;
    };
    const QString a = QStringLiteral("A"), b = QStringLiteral("B"), c = QStringLiteral("C");
    // The MoveLayoutRequest row expects its own path "C" back although "Hall" is selected, as that
    // request names its layout itself. The added path comes first in SetOrientationRequest but
    // last in ExportRequest.
    const QList<Row> rows{
        {SIGNAL(AddProjectorRequest(QString, QMap<int, CProjectorData*>*)),
         [&] { emit select->AddProjectorRequest(a, d); },
         {a, QVariant::fromValue(d)}},
        {SIGNAL(EditProjectorRequest(QString, QString, QMap<int, CProjectorData*>*)),
         [&] { emit select->EditProjectorRequest(a, b, d); },
         {a, b, QVariant::fromValue(d)}},
        {SIGNAL(PJSetProjectorNameRequest(QList<int>*, QString, int*)),
         [&] { emit select->PJSetProjectorNameRequest(t, a, k); },
         {QVariant::fromValue(t), a, QVariant::fromValue(k)}},
        {SIGNAL(DeleteProjectorRequest(QString, int)),
         [&] { emit select->DeleteProjectorRequest(a, 7); },
         {a, 7}},
        {SIGNAL(AddLayoutRequest(QString, QString, QMap<int, CProjectorData*>*)),
         [&] { emit select->AddLayoutRequest(a, b, d); },
         {a, b, QVariant::fromValue(d)}},
        {SIGNAL(AddGroupRequest(QString, QString)),
         [&] { emit select->AddGroupRequest(a, b); },
         {a, b}},
        {SIGNAL(SetGroupNameRequest(QString, QString)),
         [&] { emit select->SetGroupNameRequest(a, b); },
         {a, b}},
        {SIGNAL(DeleteGroupRequest(QString)), [&] { emit select->DeleteGroupRequest(a); }, {a}},
        {SIGNAL(PJSetPowerRequest(QList<int>*, int, int*)),
         [&] { emit select->PJSetPowerRequest(t, 1, k); },
         {QVariant::fromValue(t), 1, QVariant::fromValue(k)}},
        {SIGNAL(RefreshRequest(QList<int>*, int*)),
         [&] { emit select->RefreshRequest(t, k); },
         {QVariant::fromValue(t), QVariant::fromValue(k)}},
        {SIGNAL(IdentificationRequest(QList<int>*, int*)),
         [&] { emit select->IdentificationRequest(t, k); },
         {QVariant::fromValue(t), QVariant::fromValue(k)}},
        {SIGNAL(MoveProjectorRequest(int, QString, QString)),
         [&] { emit select->MoveProjectorRequest(7, a, b); },
         {7, a, b}},
        {SIGNAL(MoveGroupRequest(QString, QString)),
         [&] { emit select->MoveGroupRequest(a, b); },
         {a, b}},
        {SIGNAL(SetOrientationRequest(QString, int)),
         [&] { emit edit->SetOrientationRequest(1); },
         {QStringLiteral("Hall"), 1}},
        {SIGNAL(MoveLayoutRequest(QString, int, int, int)),
         [&] { emit edit->MoveLayoutRequest(c, 3, 4, 5); },
         {c, 3, 4, 5}},
        {SIGNAL(ImportRequest(QString)), [&] { emit menu->ImportRequest(a); }, {a}},
        {SIGNAL(ExportRequest(QString, QString)),
         [&] { emit menu->ExportRequest(a); },
         {a, QStringLiteral("Hall")}},
    };

    // The editor's selection never leaves it.
    QSignalSpy selectionSpy(&dialog, &DialogProjectorListEdit::ProjectorListSelectionChanged);
    for (const Row& row : rows) {
        QSignalSpy spy(&dialog, row.signal);
        QVERIFY2(spy.isValid(), row.signal);
        row.emitter();
        // Exactly one: a signal connected twice fails here just like one not connected.
        QVERIFY2(spy.count() == 1, row.signal);
        QVERIFY2(spy.first() == row.expected, row.signal);
    }
    fixture.Select({fixture.LayoutEntry()});
    QCOMPARE(selectionSpy.count(), 0);
}

void TestDialogProjectorListEdit::layoutPathCompletesRequests_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("layoutPath");

    QTest::newRow("projector entry Hall\\PJ-1") << "projector"
                                                << "Hall";
    QTest::newRow("layout entry") << "layout"
                                  << "Hall";
    // The kind of entry decides, not the backslash: Hall\PJ-1 loses the projector's name, while a
    // group's path is kept whole.
    QTest::newRow("group entry Wing\\East") << "group"
                                            << "Wing\\East";
    QTest::newRow("nothing selected") << "none"
                                      << "";
    QTest::newRow("before any selection notice") << "never"
                                                 << "";
}

void TestDialogProjectorListEdit::layoutPathCompletesRequests()
{
    QFETCH(QString, entry);
    QFETCH(QString, layoutPath);

    DialogFixture fixture({{0, 0}});
    if (entry == QLatin1String("projector")) {
        fixture.Select({fixture.ProjectorEntry(0)});
    } else if (entry == QLatin1String("layout")) {
        fixture.Select({fixture.LayoutEntry()});
    } else if (entry == QLatin1String("group")) {
        // Built by hand, since the store has just the layout Hall; the expected path can therefore
        // come from the entry alone.
        PJ_LIST_SELECTION_INFO group;
        group.kind = 2;
        group.name = QStringLiteral("East");
        group.path = QStringLiteral("Wing\\East");
        fixture.Select({group});
    } else if (entry == QLatin1String("none")) {
        fixture.Select({});
    }
    QSignalSpy orientation(&fixture.dialog, &DialogProjectorListEdit::SetOrientationRequest);
    QSignalSpy exported(&fixture.dialog, &DialogProjectorListEdit::ExportRequest);
    emit fixture.dialog.EditArea()->SetOrientationRequest(1);
    CScriptedPrompt prompt;
    // The answer has to be ready before the click, because the export button asks for a file name
    // before it sends anything.
    prompt.AnswerFile(QStringLiteral("/data/lists/new.lst"));
    QTest::mouseClick(
        fixture.dialog.MenuArea()->findChild<QWidget*>(QStringLiteral("pushButtonExport")),
        Qt::LeftButton);

    QCOMPARE(orientation.count(), 1);
    QCOMPARE(orientation.first(), (QVariantList{layoutPath, 1}));
    QCOMPARE(exported.count(), 1);
    QCOMPARE(exported.first(), (QVariantList{QStringLiteral("/data/lists/new.lst"), layoutPath}));
}

// The position is what the canvas reports; currentId is not an id but an index into the fixture's
// ids, or -1 where the pick must leave the tree as it was. Two projectors are placed, so positions
// 0 and 1 are taken and 2 holds -1.
void TestDialogProjectorListEdit::canvasPick_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("currentId");

    QTest::newRow("a projector") << 1 << 1;
    QTest::newRow("an empty position (-1)") << 2 << -1;
    QTest::newRow("beyond the layout") << 6 << -1;
    QTest::newRow("negative") << -1 << -1;
}

void TestDialogProjectorListEdit::canvasPick()
{
    QFETCH(int, position);
    QFETCH(int, currentId);

    DialogFixture fixture({{0, 0}, {4, 0}});
    // The tree shows a projector under each group its record lists.
    for (int id : fixture.ids)
        fixture.store->GetProjector(id)->m_GroupList.insert(fixture.groupId, QStringLiteral("Hall"));
    QTest::qWait(2);
    fixture.dialog.UpdateView();
    // Selected in the tree, as the user does.
    fixture.dialog.SelectArea()->SelectTreeItem(fixture.groupId, QStringLiteral("Hall"), 1);
    QCOMPARE(fixture.dialog.EditArea()->Canvas()->findChildren<LayoutProjectorWidget*>().isEmpty(),
             false);
    QTreeWidget* tree = fixture.dialog.SelectArea()->GetForm().treeWidgetProjectorList;
    QTreeWidgetItem* before = tree->currentItem();

    fixture.dialog.OnLayoutEditSelectionChanged(position);
    if (currentId < 0) {
        QCOMPARE(tree->currentItem(), before);
        return;
    }
    // Positions count from 0 and names from 1: position 1 is the second id and the path Hall\PJ-2.
    // The id is in column 2, the path in column 1.
    QTreeWidgetItem* current = tree->currentItem();
    QVERIFY(current);
    QCOMPARE(current->text(2), QString::number(fixture.ids.at(currentId)));
    QCOMPARE(current->text(4), QStringLiteral("0"));
    QCOMPARE(current->text(1), QStringLiteral("Hall\\PJ-2"));
}

// The select area's selection reaches the canvas, which shows its layout
// at once.
void TestDialogProjectorListEdit::selectionReachesCanvas()
{
    DialogFixture fixture({{0, 0}, {4, 0}});
    LayoutEditWidget* canvas = fixture.dialog.EditArea()->Canvas();
    QVERIFY(TileName(canvas->Tile(1)).isEmpty());
    // One projector entry is enough to bring up its whole layout, so tile 0 is named as well.
    fixture.Select({fixture.ProjectorEntry(1)});
    QCOMPARE(TileName(canvas->Tile(0)), QStringLiteral("PJ-1"));
    QCOMPARE(TileName(canvas->Tile(1)), QStringLiteral("PJ-2"));
    QSignalSpy orientation(&fixture.dialog, &DialogProjectorListEdit::SetOrientationRequest);
    QTest::mouseClick(
        fixture.dialog.EditArea()->findChild<QWidget*>(QStringLiteral("pushButtonPortrait")),
        Qt::LeftButton);
    QCOMPARE(orientation.count(), 1);
    QCOMPARE(orientation.first(), (QVariantList{QStringLiteral("Hall"), 1}));
}

void TestDialogProjectorListEdit::backClosesWithFinished()
{
    DialogFixture fixture({{0, 0}});
    // Uses show() rather than exec(), which would block here until the dialog is closed and leave
    // no place for the click.
    fixture.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.dialog));
    QSignalSpy finished(&fixture.dialog, &QDialog::finished);
    QTest::mouseClick(
        fixture.dialog.MenuArea()->findChild<QWidget*>(QStringLiteral("pushButtonBack")),
        Qt::LeftButton);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!fixture.dialog.isVisible());
}

void TestDialogProjectorListEdit::firstShowStyles()
{
    CDesignStyle style;
    // Loaded before the dialog is built, because the constructor already reads from it. The store
    // fixture also comes first and so outlives the dialog.
    QVERIFY(style.Load(QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/DesignStyle.xml")));
    LayoutStoreFixture fixture({{0, 0}});
    DialogProjectorListEdit dialog(nullptr, &style);
    QWidget* central = dialog.findChild<QWidget*>(QStringLiteral("centralWidget"));
    // The constructor applies the look of language 0.
    QCOMPARE(central->styleSheet(), style[CDesignStyle::MainWindowBackgroundStyle]);
    QCOMPARE(dialog.MenuArea()->font().family(), QStringLiteral("Segoe UI"));

    dialog.SetLanguage(7);
    dialog.SetData(fixture.store.get());
    dialog.SetDesignStyle(&style);
    auto* title = dialog.MenuArea()->findChild<QLabel*>(QStringLiteral("labelGamenTitle"));
    const qreal titleSize = title->font().pointSizeF();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // QFont::family() gives the name that was asked for, not the font the system found, so this
    // holds on machines without that font too.
    QCOMPARE(dialog.MenuArea()->font().family(), QStringLiteral("Microsoft Yahei"));
    QCOMPARE(title->font().pointSizeF(), titleSize);
    QVERIFY(title->font().bold());
    QVERIFY(dialog.hasMouseTracking());
}

QTEST_MAIN(TestDialogProjectorListEdit)
#include "tst_dialogprojectorlistedit.moc"
