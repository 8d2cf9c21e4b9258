/*
 * Checks the small layout preview against a store built in memory: which tiles it shows, where
 * they lie, what they say, which are marked as selected, and how clicks, keys and focus behave.
 * The tests that need data build a fixture that fills the store and hands the preview pointers to
 * a selection list and a laid-out list. A test changes those lists or the store's records, calls
 * UpdateView() to make the preview read them again, and then compares the tiles or the recorded
 * click signals. Tiles are indexed from 0, while the numbers reported by the click signal start at
 * 1.
 */
#include <QtTest>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>

#include "listedit/LayoutProjectorWidget.h"
#include "listedit/LayoutView.h"
#include "listedit/MiniLayoutWidget.h"
#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"
#include "widgets/CustomStylePushButton.h"
#include "widgets/DesignStyle.h"

#include "StoreTestSupport.h"

namespace {

using Cells = QList<QPoint>;

// A store with one layout "Hall" whose positions hold the given cells, a
// projector at each (named "PJ-<n>" and at 192.168.0.<10 + n>), the
// layout's projectors as the laid-out list and the first of them selected.
struct PreviewFixture
{
    // The steps build on each other: the group must exist before its layout can be fetched, and a
    // projector needs its record number before it can join the group. The preview gets its data
    // last, and the constructor doesn't call UpdateView(), so each test decides when the first
    // refresh happens.
    explicit PreviewFixture(const Cells& cells)
        : store(MakeStore())
    {
        groupId = store->AddGroup(QStringLiteral("Hall"));
        CGroupLayout* layout = store->GetGroup(groupId)->m_Layout;
        for (int i = 0; i < cells.size(); ++i) {
            // The address ends in 11 + i while the name ends in i + 1, so the fourth projector is
            // PJ-4 at 192.168.0.14. A later test relies on that pairing.
            CProjectorData* record =
                store->AddProjector(QString(), 0, 1, QStringLiteral("192.168.0.%1").arg(11 + i),
                                    QStringLiteral("7142"), true, QString());
            record->m_ProjectorName.SetString(QStringLiteral("PJ-%1").arg(i + 1));
            store->AddProjectorToGroup(record->m_SettingNumber, groupId);
            // Position i must already exist in both lists, since indexing a list doesn't grow it.
            // The id and the cell at the same index describe one position.
            layout->m_ProjectorIds[i] = record->m_SettingNumber;
            layout->m_Cells[i] = cells.at(i);
            ids << record->m_SettingNumber;
        }
        // Starts with the same ids in the same order as the layout's positions. Tests replace this
        // list to make the two differ.
        layouted = ids;
        if (!ids.isEmpty())
            selection << ProjectorEntry(ids.first());
        preview.SetData(store.get());
        // The preview keeps the addresses, so a change to either list takes effect at the next
        // UpdateView() without another SetLists(). It also means the fixture has to stay where it
        // was built.
        preview.SetLists(&selection, &layouted);
    }

    // Builds a selection entry of kind 0, a projector within the fixture's group. Path and name
    // are the same for every projector, so two entries differ in their id alone.
    PJ_LIST_SELECTION_INFO ProjectorEntry(int projectorId) const
    {
        PJ_LIST_SELECTION_INFO entry;
        entry.kind = 0;
        entry.id = projectorId;
        entry.groupId = groupId;
        entry.path = QStringLiteral("Hall\\x");
        entry.name = QStringLiteral("x");
        return entry;
    }

    // Looks the group up again on each call instead of keeping a pointer to the layout.
    CGroupLayout* Layout() const { return store->GetGroup(groupId)->m_Layout; }

    // Lists the numbers of the tiles that aren't hidden, counted from 1. It asks isHidden()
    // because isVisible() stays false for every child while the preview itself isn't on screen,
    // and several tests never show it.
    QList<int> ShownTiles() const
    {
        QList<int> shown;
        for (int i = 0; i < MiniLayoutWidget::TileCount; ++i) {
            if (!preview.Tile(i)->isHidden())
                shown << i + 1;
        }
        return shown;
    }

    // Takes a tile number from 1, as ShownTiles() returns it, and reads the label as displayed.
    // That text can be shorter than the full one when the tile is narrow.
    QString Name(int tile) const
    {
        return preview.Tile(tile - 1)->findChild<QLabel*>(QStringLiteral("projectorName"))->text();
    }

    std::unique_ptr<CLumoraData> store;
    int groupId = -1;
    QList<int> ids;
    QList<PJ_LIST_SELECTION_INFO> selection;
    QList<int> layouted;
    // Declared after the store and the lists, so it is destroyed before the data it points to.
    MiniLayoutWidget preview;
};

// Places the projectors two columns apart, the distance at which tiles stand side by side without
// overlapping. Row(3) gives columns 0, 2 and 4.
Cells Row(int count, int y = 0)
{
    Cells cells;
    for (int i = 0; i < count; ++i)
        cells << QPoint(2 * i, y);
    return cells;
}

// The button inside a tile receives the mouse events in these tests; the key events go to the tile
// itself.
CustomStylePushButton* Button(LayoutProjectorWidget* tile)
{
    return tile->findChild<CustomStylePushButton*>(QStringLiteral("pushButton"));
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the slot of the same name, which then runs once per row.
class TestMiniLayoutWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fixedSizeAndTiles();
    void tileRects_data();
    void tileRects();
    void oneProjectorFillsThePreview();
    void marksEverySelectedProjector();
    void laidOutCount_data();
    void laidOutCount();
    void emptyAndMissingPositions();
    void groupEntrySelectedShowsItsLayout();
    void clickCarriesCtrl_data();
    void clickCarriesCtrl();
    void keysOnAFocusedTile_data();
    void keysOnAFocusedTile();
    void focusWidgetAndRestore();
};

void TestMiniLayoutWidget::initTestCase()
{
    // Sends QStandardPaths to separate test locations, so nothing here reads or writes the user's
    // own settings and data. It has to run before the first path is asked for.
    QStandardPaths::setTestModeEnabled(true);
}

void TestMiniLayoutWidget::fixedSizeAndTiles()
{
    MiniLayoutWidget preview;
    // Equal minimum and maximum sizes mean that no layout or window can resize the preview. The
    // expected pixel values in the other tests depend on this size.
    QCOMPARE(preview.minimumSize(), QSize(267, 157));
    QCOMPARE(preview.maximumSize(), QSize(267, 157));
    QVERIFY(preview.acceptDrops());
    // The tiles' places before any refresh: three columns 80 pixels apart and two rows 60 pixels
    // apart. UpdateView() moves the tiles away from here once there is a layout to show.
    const QList<QRect> places = {QRect(10, 10, 71, 51),  QRect(90, 10, 71, 51),
                                 QRect(170, 10, 71, 51), QRect(10, 70, 71, 51),
                                 QRect(90, 70, 71, 51),  QRect(170, 70, 71, 51)};
    for (int i = 0; i < MiniLayoutWidget::TileCount; ++i) {
        QCOMPARE(preview.Tile(i)->objectName(), QStringLiteral("projectorItem%1").arg(i + 1));
        QCOMPARE(preview.Tile(i)->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(preview.Tile(i)->geometry(), places.at(i));
    }
    // Without lists nothing is shown and nothing breaks.
    preview.UpdateView();
    QCOMPARE(preview.GetTileRect(0), QRect());
}

void TestMiniLayoutWidget::tileRects_data()
{
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<QList<QRect>>("rects");

    // A single projector gets the full 262 x 152 area. Its cell (7, 4) has no influence, since
    // positions count relative to the leftmost and topmost projector.
    QTest::newRow("one projector anywhere")
        << Cells{QPoint(7, 4)} << QList<QRect>{QRect(0, 0, 262, 152)};
    QTest::newRow("two side by side")
        << Cells{QPoint(0, 0), QPoint(2, 0)}
        << QList<QRect>{QRect(0, 0, 130, 152), QRect(132, 0, 130, 152)};
    // The tiles start 44 pixels apart and are 42 wide, so the last one ends at 220 + 42 = 262. Row
    // 5 is the top row here because no projector lies above it.
    QTest::newRow("six across the width")
        << Row(6, 5)
        << QList<QRect>{QRect(0, 0, 42, 152),   QRect(44, 0, 42, 152),  QRect(88, 0, 42, 152),
                        QRect(132, 0, 42, 152), QRect(176, 0, 42, 152), QRect(220, 0, 42, 152)};
    // Column 3 and row 2 become the origin, so the result has the same widths as the pair at
    // columns 0 and 2.
    QTest::newRow("two rows, offset from the corner")
        << Cells{QPoint(3, 2), QPoint(5, 2), QPoint(3, 4), QPoint(5, 4)}
        << QList<QRect>{QRect(0, 0, 130, 74), QRect(132, 0, 130, 74), QRect(0, 77, 130, 74),
                        QRect(132, 77, 130, 74)};
    // Three columns and one row apart, the second tile starts at 159 = 3 * 53 across and 51 down.
    // Both tiles share some height but not width, as the first ends at 104. The right edge comes
    // to 159 + 104 = 263, so the sums can miss 262 by a pixel.
    QTest::newRow("one cell apart")
        << Cells{QPoint(0, 0), QPoint(3, 1)}
        << QList<QRect>{QRect(0, 0, 104, 100), QRect(159, 51, 104, 100)};
}

void TestMiniLayoutWidget::tileRects()
{
    QFETCH(Cells, cells);
    QFETCH(QList<QRect>, rects);

    PreviewFixture fixture(cells);
    fixture.preview.UpdateView();
    for (int i = 0; i < rects.size(); ++i) {
        QCOMPARE(fixture.preview.GetTileRect(i), rects.at(i));
        // The tile sits 3 pixels right of and below its computed rectangle. Moving the far edges
        // by 5 makes it 2 pixels larger each way: 262 x 152 at (0, 0) becomes 264 x 154 at (3, 3),
        // which ends exactly at the preview's 267 x 157.
        QCOMPARE(fixture.preview.Tile(i)->geometry(), rects.at(i).adjusted(3, 3, 5, 5));
    }
}

void TestMiniLayoutWidget::oneProjectorFillsThePreview()
{
    PreviewFixture fixture({QPoint(4, 4)});
    fixture.preview.UpdateView();
    LayoutProjectorWidget* tile = fixture.preview.Tile(0);
    QCOMPARE(tile->geometry(), QRect(3, 3, 264, 154));
    const auto* number = tile->findChild<QLabel*>(QStringLiteral("layoutNum"));
    const auto* name = tile->findChild<QLabel*>(QStringLiteral("projectorName"));
    QCOMPARE(number->text(), QStringLiteral("1"));
    QCOMPARE(name->text(), QStringLiteral("PJ-1"));
    // The number above the middle, the name below it.
    QVERIFY(!name->isHidden());
    // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the edge below it.
    // With the name starting at 73, the two labels overlap by 3 pixels.
    QCOMPARE(number->geometry().bottom() + 1, 76);
    QCOMPARE(name->geometry().top(), 73);
}

void TestMiniLayoutWidget::marksEverySelectedProjector()
{
    PreviewFixture fixture(Row(3));
    CDesignStyle style;
    QVERIFY(style.Load(QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/DesignStyle.xml")));
    fixture.preview.SetDesignStyle(&style);
    // The fixture already selected the first projector, so now the first and third are selected
    // and the second isn't. Their entries have equal path and name, so the mark has to follow the
    // id.
    fixture.selection << fixture.ProjectorEntry(fixture.ids.at(2));
    fixture.preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.preview));
    fixture.preview.UpdateView();

    QCOMPARE(fixture.ShownTiles(), (QList<int>{1, 2, 3}));
    QVERIFY(fixture.preview.Tile(0)->IsSelected());
    QVERIFY(!fixture.preview.Tile(1)->IsSelected());
    QVERIFY(fixture.preview.Tile(2)->IsSelected());
    const auto* box =
        fixture.preview.Tile(2)->findChild<QGroupBox*>(QStringLiteral("groupBoxBackGround"));
    QCOMPARE(box->styleSheet(), style[CDesignStyle::MiniLayoutBackgroundSelectedStyle]);
    const auto* other =
        fixture.preview.Tile(1)->findChild<QGroupBox*>(QStringLiteral("groupBoxBackGround"));
    QCOMPARE(other->styleSheet(), style[CDesignStyle::MiniLayoutBackgroundNormalStyle]);
    QCOMPARE(fixture.preview.Tile(1)->styleSheet(), style[CDesignStyle::MiniLayoutProjStyle]);

    // A new selection unmarks at the next refresh.
    fixture.selection.removeLast();
    // The list shrinks in place, and the preview notices it through the pointer it was given.
    fixture.preview.UpdateView();
    QVERIFY(!fixture.preview.Tile(2)->IsSelected());
}

void TestMiniLayoutWidget::laidOutCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("shown");

    QTest::newRow("none") << 0 << QList<int>{};
    QTest::newRow("three") << 3 << QList<int>{1, 2, 3};
    QTest::newRow("six") << 6 << QList<int>{1, 2, 3, 4, 5, 6};
    // One more than the preview has tiles. Such a layout isn't cut down to six; nothing is shown
    // at all.
    QTest::newRow("seven") << 7 << QList<int>{};
}

void TestMiniLayoutWidget::laidOutCount()
{
    QFETCH(int, count);
    QFETCH(QList<int>, shown);

    PreviewFixture fixture(Row(6));
    // Shows all six tiles first, so that the second refresh has to hide tiles and not merely leave
    // them hidden.
    fixture.preview.UpdateView();
    fixture.layouted = fixture.ids.mid(0, qMin(count, 6));
    // The fixture has just six projectors, so the seventh entry repeats the first id. The length
    // of the list is what matters here.
    if (count > 6)
        fixture.layouted << fixture.ids.first();
    fixture.preview.UpdateView();
    QCOMPARE(fixture.ShownTiles(), shown);

    // Without a selection nothing is shown either.
    fixture.selection.clear();
    fixture.preview.UpdateView();
    QCOMPARE(fixture.ShownTiles(), QList<int>{});
}

void TestMiniLayoutWidget::emptyAndMissingPositions()
{
    PreviewFixture fixture(Row(5));
    CGroupLayout* layout = fixture.Layout();
    // Position 2 becomes an empty place, and the projector of position 3 is deleted. Both keep
    // their tile with a blank name, and the positions after them don't move up.
    layout->m_ProjectorIds[1] = CGroupLayout::EmptyPlace;
    QCOMPARE(fixture.store->DeleteModifyProjectors({fixture.ids.at(2)}), 0);
    fixture.store->GetProjector(fixture.ids.at(3))->m_ProjectorName.SetString(QString());
    fixture.store->GetProjector(fixture.ids.at(4))->m_ProjectorName.SetString(QString());
    // Without a name the text falls back to the address in parentheses. For a record with device
    // type 1 it is "(-)" instead.
    fixture.store->GetProjector(fixture.ids.at(4))->m_DeviceType = 1;
    fixture.preview.UpdateView();

    QCOMPARE(fixture.ShownTiles(), (QList<int>{1, 2, 3, 4, 5}));
    QCOMPARE(fixture.Name(1), QStringLiteral("PJ-1"));
    QCOMPARE(fixture.Name(2), QString());
    QCOMPARE(fixture.Name(3), QString());
    // Five across leave the addresses too little room: the tile cuts them.
    QCOMPARE(GetLayoutProjectorText(fixture.store.get(), fixture.groupId, 3),
             QStringLiteral("(192.168.0.14)"));
    QVERIFY(fixture.Name(4).startsWith(QStringLiteral("(19")));
    QCOMPARE(GetLayoutProjectorText(fixture.store.get(), fixture.groupId, 4),
             QStringLiteral("(-)"));
    QCOMPARE(fixture.Name(5), QStringLiteral("(-)"));

    // Lists shorter than the laid-out list: the positions beyond them stay
    // hidden, and the text of such a position is empty.
    layout->m_Cells = layout->m_Cells.mid(0, 4);
    // The laid-out list still has five entries, the cells now four and the ids three. The shortest
    // of them decides, which leaves tiles 1 to 3.
    layout->m_ProjectorIds = layout->m_ProjectorIds.mid(0, 3);
    fixture.preview.UpdateView();
    QCOMPARE(fixture.ShownTiles(), (QList<int>{1, 2, 3}));
    QCOMPARE(GetLayoutProjectorText(fixture.store.get(), fixture.groupId, 3), QString());
    QCOMPARE(GetLayoutProjectorText(fixture.store.get(), fixture.groupId, -1), QString());
    QCOMPARE(GetLayoutProjectorText(fixture.store.get(), 999, 0), QString());
    QCOMPARE(GetLayoutProjectorText(nullptr, fixture.groupId, 0), QString());
    QCOMPARE(GetLayoutProjectorText(fixture.store.get(), fixture.groupId, 0),
             QStringLiteral("PJ-1"));

    // A group that is gone shows nothing.
    fixture.selection.first().groupId = 999;
    fixture.preview.UpdateView();
    QCOMPARE(fixture.ShownTiles(), QList<int>{});
}

void TestMiniLayoutWidget::groupEntrySelectedShowsItsLayout()
{
    PreviewFixture fixture(Row(2));
    PJ_LIST_SELECTION_INFO group;
    // Kind 1 stands for a group entry. It is enough to choose the layout, but it names no
    // projector, so no tile is marked.
    group.kind = 1;
    group.id = fixture.groupId;
    group.groupId = fixture.groupId;
    group.path = QStringLiteral("Hall");
    fixture.selection = {group};
    fixture.preview.UpdateView();
    QCOMPARE(fixture.ShownTiles(), (QList<int>{1, 2}));
    QVERIFY(!fixture.preview.Tile(0)->IsSelected());
    QVERIFY(!fixture.preview.Tile(1)->IsSelected());
}

void TestMiniLayoutWidget::clickCarriesCtrl_data()
{
    // The tile number counts from 1, the same way the signal reports it, so one column serves both
    // for finding the tile and for checking the result.
    QTest::addColumn<int>("tile");
    QTest::addColumn<Qt::KeyboardModifiers>("atPress");
    QTest::addColumn<Qt::KeyboardModifiers>("atRelease");
    QTest::addColumn<bool>("ctrl");

    const Qt::KeyboardModifiers none;
    QTest::newRow("plain click") << 2 << none << none << false;
    QTest::newRow("Ctrl+click") << 3 << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
    QTest::newRow("Shift+click") << 1 << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                 << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    // The press decides, not what the keyboard says afterwards.
    QTest::newRow("Ctrl at the press only")
        << 1 << Qt::KeyboardModifiers(Qt::ControlModifier) << none << true;
}

void TestMiniLayoutWidget::clickCarriesCtrl()
{
    QFETCH(int, tile);
    QFETCH(Qt::KeyboardModifiers, atPress);
    QFETCH(Qt::KeyboardModifiers, atRelease);
    QFETCH(bool, ctrl);

    PreviewFixture fixture(Row(3));
    fixture.preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.preview));
    fixture.preview.UpdateView();
    // Created after the refresh, so it records nothing but the signals of the click that follows.
    QSignalSpy clicked(&fixture.preview, &MiniLayoutWidget::ProjectorClicked);

    CustomStylePushButton* button = Button(fixture.preview.Tile(tile - 1));
    // Press and release are sent separately because the table gives each its own modifiers;
    // mouseClick() would use the same for both.
    QTest::mousePress(button, Qt::LeftButton, atPress);
    QTest::mouseRelease(button, Qt::LeftButton, atRelease);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), tile);
    QCOMPARE(clicked.at(0).at(1).toBool(), ctrl);
}

void TestMiniLayoutWidget::keysOnAFocusedTile_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("emits");
    QTest::addColumn<bool>("ctrl");

    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << true << false;
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true << false;
    QTest::newRow("Ctrl+Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << true << true;
    // Return and the keypad's Enter are different keys in Qt, and the tile reacts to Return alone.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << false << false;
    QTest::newRow("a letter") << int(Qt::Key_A) << Qt::KeyboardModifiers() << false << false;
}

void TestMiniLayoutWidget::keysOnAFocusedTile()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, emits);
    QFETCH(bool, ctrl);

    // The window outlives the preview, which leaves it when destroyed.
    QWidget window;
    PreviewFixture fixture(Row(3));
    // Done before show(), so the preview appears together with the window. The line edit goes to y
    // = 170, below the preview's 157 pixels, and belongs to the window.
    fixture.preview.setParent(&window);
    auto* elsewhere = new QLineEdit(&window);
    elsewhere->move(0, 170);
    window.show();
    window.activateWindow();
    // A widget receives the keyboard focus only in the active window, so the focus checks below
    // would fail without this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    fixture.preview.UpdateView();
    QSignalSpy clicked(&fixture.preview, &MiniLayoutWidget::ProjectorClicked);

    fixture.preview.Tile(1)->setFocus();
    QTRY_VERIFY(fixture.preview.Tile(1)->hasFocus());
    QTest::keyClick(fixture.preview.Tile(1), Qt::Key(key), modifiers);
    QCOMPARE(clicked.size(), emits ? 1 : 0);
    if (emits) {
        // Tile(1) was focused, and the signal reports it as number 2.
        QCOMPARE(clicked.at(0).at(0).toInt(), 2);
        QCOMPARE(clicked.at(0).at(1).toBool(), ctrl);
    }

    // The same key with the focus outside the preview does nothing there.
    elsewhere->setFocus();
    QTRY_VERIFY(elsewhere->hasFocus());
    QTest::keyClick(&fixture.preview, Qt::Key(key), modifiers);
    // The spy still holds the signal of the first key, so an unchanged count shows that this key
    // added none.
    QCOMPARE(clicked.size(), emits ? 1 : 0);
}

void TestMiniLayoutWidget::focusWidgetAndRestore()
{
    // The window outlives the preview, which leaves it when destroyed.
    QWidget window;
    PreviewFixture fixture(Row(3));
    fixture.preview.setParent(&window);
    auto* elsewhere = new QLineEdit(&window);
    elsewhere->move(0, 170);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    fixture.preview.UpdateView();

    elsewhere->setFocus();
    QTRY_VERIFY(elsewhere->hasFocus());
    // The result is null while the focus lies outside the preview, even though another widget in
    // the same window has it.
    QCOMPARE(fixture.preview.GetFocusWidget(), nullptr);

    // A click gives the tile the focus.
    QTest::mouseClick(Button(fixture.preview.Tile(2)), Qt::LeftButton);
    QTRY_COMPARE(fixture.preview.GetFocusWidget(), fixture.preview.Tile(2));
    QWidget* focused = fixture.preview.GetFocusWidget();

    elsewhere->setFocus();
    QTRY_VERIFY(elsewhere->hasFocus());
    // Hands back the pointer obtained earlier, as a caller would after the focus has been
    // elsewhere for a while.
    fixture.preview.RestoreFocus(focused);
    QTRY_COMPARE(fixture.preview.GetFocusWidget(), fixture.preview.Tile(2));
    QVERIFY(fixture.preview.Tile(2)->IsFocused());
    // Null means there is nothing to restore, so the focus stays where it is.
    fixture.preview.RestoreFocus(nullptr);
    QCOMPARE(fixture.preview.GetFocusWidget(), fixture.preview.Tile(2));
}

// Generates a main() with a QApplication, which widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestMiniLayoutWidget)
#include "tst_minilayoutwidget.moc"
