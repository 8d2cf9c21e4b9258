/*
 * Tests the canvas on which a layout is edited: it turns pixels into grid cells, shows the
 * laid-out projectors as tiles, marks the current one and answers keys, presses, drags and drops.
 * The fixture keeps the store and two lists and gives the canvas pointers to them, so a test
 * changes this shared data in place and calls UpdateView to bring it on screen. Input goes to a
 * tile or its button as Qt events. A wanted move comes out as MoveLayoutRequest signals, which are
 * collected and compared as a whole, order included.
 */
#include <QtTest>

#include <QBitmap>
#include <QDrag>
#include <QFrame>
#include <QLineEdit>
#include <QMimeData>
#include <QStandardPaths>

#include "listedit/LayoutEditWidget.h"
#include "listedit/LayoutProjectorWidget.h"
#include "widgets/DesignStyle.h"

#include "LayoutEditFixture.h"

namespace {

// A move request as (position, x, y); every request of these tests names
// the layout "Hall".
using Move = QList<int>;
using Moves = QList<Move>;

// Turns the recorded requests into number lists in the order they were sent and empties the spy,
// so that a later count covers new requests only. A request for another layout becomes the single
// number -100, which can never equal an expected move of three numbers.
Moves TakeMoves(QSignalSpy& spy)
{
    Moves moves;
    for (const QList<QVariant>& args : qAsConst(spy)) {
        if (args.at(0).toString() != QStringLiteral("Hall"))
            moves << Move{-100};
        else
            moves << Move{args.at(1).toInt(), args.at(2).toInt(), args.at(3).toInt()};
    }
    spy.clear();
    return moves;
}

// The canvas with its drop handler in reach: a drop event sent without a
// drag that the toolkit runs never reaches the widget.
class DropCanvas : public LayoutEditWidget
{
public:
    using LayoutEditWidget::dropEvent;
};

// Adds a canvas to the store and lists of the base. As a member of the derived struct the canvas
// is destroyed before the base members it has pointers to; keep that order when moving members
// around.
struct CanvasFixture : LayoutStoreFixture
{
    explicit CanvasFixture(const Cells& cells, int orientation = 0)
        : LayoutStoreFixture(cells, orientation)
    {
        canvas.SetData(store.get());
        // The canvas gets the addresses of the lists, not copies. A test may therefore edit
        // selection or layouted later, and the next UpdateView shows the change.
        canvas.SetLists(&selection, &layouted);
    }

    // Gives the numbers, counted from 1, of the tiles that are not hidden. The tests that use this
    // never show the canvas, and isVisible() would then be false for every tile, so isHidden() is
    // asked instead.
    QList<int> ShownTiles() const
    {
        QList<int> shown;
        for (int i = 0; i < LayoutEditWidget::TileCount; ++i) {
            if (!canvas.Tile(i)->isHidden())
                shown << i + 1;
        }
        return shown;
    }

    DropCanvas canvas;
};

// Delivers one mouse event to the target before returning, without the window system. button is
// the one that caused the event, buttons are those held down; a move therefore passes NoButton
// first and the held button second.
void SendMouse(QWidget* target, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Presses the left button on the tile at (10, 10) and moves it to
// (10 + dx, 10 + dy) with the button held.
void PressAndMove(LayoutProjectorWidget* tile, int dx, int dy)
{
    QWidget* button = TileButton(tile);
    SendMouse(button, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    SendMouse(button, QEvent::MouseMove, QPoint(10 + dx, 10 + dy), Qt::NoButton, Qt::LeftButton);
}

// Walks the focus chain and skips what Tab does not stop at, such as the labels and the button
// inside a tile. With no other stop the walk comes round to the start and returns the widget
// itself, so the loop ends.
QWidget* NextTabStop(QWidget* widget)
{
    QWidget* next = widget->nextInFocusChain();
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

// The drag the canvas started, until the event loop frees it.
QDrag* PendingDrag(LayoutEditWidget& canvas)
{
    return canvas.findChild<QDrag*>(QString(), Qt::FindDirectChildrenOnly);
}

// Delivers the deferred deletions waiting in this thread. A test does not return to the event loop
// between its steps, so without this call PendingDrag would still find a finished drag and take it
// for a new one.
void FreePendingDrags()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Calls the drop handler directly with an empty payload. The handler has to work from the
// position, in canvas coordinates, and from what the canvas kept of the drag started before.
void SendDrop(DropCanvas& canvas, const QPoint& pos)
{
    QMimeData mime;
    QDropEvent drop(pos, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    canvas.dropEvent(&drop);
}

} // namespace

class TestLayoutEditWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void form();
    void canPlace_data();
    void canPlace();
    void ctrlArrows_data();
    void ctrlArrows();
    void updateViewWithoutTiles_data();
    void updateViewWithoutTiles();
    void updateViewPlacesTiles_data();
    void updateViewPlacesTiles();
    void updateViewMarksTheCurrentProjector();
    void emptyAndMissingPositions();
    void pressAndFocusReport();
    void dragStartDistance_data();
    void dragStartDistance();
    void drop_data();
    void drop();
    void firstShowStyles();
    void firstShowWithoutStyle();
};

// Runs before the tests and turns the standard paths to Qt's test locations, so that code which
// looks up such a directory does not touch the user's own files.
void TestLayoutEditWidget::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

// Checks the canvas as its constructor leaves it. The grid has 12 columns of 53 px and 12 rows of
// 35 px plus one closing pixel: 12 * 53 + 1 = 637 and 12 * 35 + 1 = 421.
void TestLayoutEditWidget::form()
{
    LayoutEditWidget canvas;
    QCOMPARE(canvas.objectName(), QStringLiteral("LayoutEditWidget"));
    QCOMPARE(canvas.size(), QSize(637, 421));
    QVERIFY(canvas.acceptDrops());
    auto* central = canvas.findChild<QWidget*>(QStringLiteral("centralWidget"));
    QVERIFY(central);
    QCOMPARE(central->geometry(), QRect(0, 0, 637, 421));

    for (int n = 1; n <= LayoutEditWidget::LineCount; ++n) {
        auto* hor = canvas.findChild<QFrame*>(QStringLiteral("line_hor%1").arg(n, 2, 10, QChar('0')));
        auto* ver = canvas.findChild<QFrame*>(QStringLiteral("line_ver%1").arg(n, 2, 10, QChar('0')));
        QVERIFY(hor && ver);
        QCOMPARE(hor->frameShape(), QFrame::HLine);
        QCOMPARE(ver->frameShape(), QFrame::VLine);
        QCOMPARE(hor->frameShadow(), QFrame::Sunken);
        QCOMPARE(hor->geometry(), QRect(0, 35 * n, 637, 1));
        QCOMPARE(ver->geometry(), QRect(53 * n, 0, 1, 421));
    }
    for (int i = 0; i < LayoutEditWidget::TileCount; ++i) {
        QCOMPARE(canvas.Tile(i)->objectName(), QStringLiteral("projectorItem%1").arg(i + 1));
        QCOMPARE(canvas.Tile(i)->focusPolicy(), Qt::StrongFocus);
        if (i > 0)
            QCOMPARE(NextTabStop(canvas.Tile(i - 1)), canvas.Tile(i));
    }
    // The move area lies on top of everything and keeps the landscape size.
    auto* moveArea = canvas.findChild<QWidget*>(QStringLiteral("moveAreaWidget"));
    QVERIFY(moveArea);
    // Qt stacks sibling widgets in the order of the children list, so a widget created after the
    // move area would lie above it.
    QCOMPARE(canvas.children().last(), moveArea);
    QCOMPARE(moveArea->geometry(), QRect(0, 0, 637, 421));

    // Without lists or store nothing is shown and nothing breaks.
    canvas.UpdateView();
    QVERIFY(canvas.CanPlace(0, 0));
    QCOMPARE(canvas.GetProjectorText(0, 1), QString());
}

// dx and dy are the pixel position of the tile on the canvas, rounded to the nearest cell. A tile
// fills two by two cells, so its column and row run from 0 to 10, and two tiles collide when their
// columns and their rows both differ by less than two.
void TestLayoutEditWidget::canPlace_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<Cells>("cells"); // the current projector is at position 0
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("free");

    const Cells pair{QPoint(0, 0), QPoint(2, 0)};
    // 26 / 53 = 0.49 rounds to column 0 and 27 / 53 = 0.51 to column 1. There the tile would fill
    // columns 1 and 2, while the other one fills 2 and 3.
    QTest::newRow("landscape dx 26 is still column 0") << 0 << pair << 26 << 0 << true;
    QTest::newRow("landscape dx 27 is column 1, on the other") << 0 << pair << 27 << 0 << false;
    QTest::newRow("landscape dy 17 is still row 0") << 0 << Cells{QPoint(0, 0), QPoint(0, 2)}
                                                    << 0 << 17 << true;
    QTest::newRow("landscape dy 18 is row 1") << 0 << Cells{QPoint(0, 0), QPoint(0, 2)} << 0
                                              << 18 << false;
    // Portrait cells are 35 px wide and 53 px high, so rounding now turns over at 18 px across and
    // 27 px down.
    QTest::newRow("portrait dx 17 is still column 0") << 1 << pair << 17 << 0 << true;
    QTest::newRow("portrait dx 18 is column 1") << 1 << pair << 18 << 0 << false;
    QTest::newRow("portrait dy 26 is still row 0") << 1 << Cells{QPoint(0, 0), QPoint(0, 2)}
                                                   << 0 << 26 << true;
    QTest::newRow("portrait dy 27 is row 1") << 1 << Cells{QPoint(0, 0), QPoint(0, 2)} << 0
                                             << 27 << false;

    // -27 / 53 rounds to -1 and is refused, -26 / 53 rounds to 0. The 100 px down make row 3,
    // clear of the other tile, so that only the grid's edge decides.
    QTest::newRow("column -1") << 0 << pair << -27 << 100 << false;
    QTest::newRow("a little left of column 0") << 0 << pair << -26 << 100 << true;
    QTest::newRow("row -1") << 0 << pair << 200 << -18 << false;
    // 556 / 53 = 10.49 is column 10, the last one where both columns of a tile fit. 557 / 53 =
    // 10.51 is column 11, and the tile would need a column 12 beyond the edge.
    QTest::newRow("column 10") << 0 << pair << 556 << 0 << true;
    QTest::newRow("column 11") << 0 << pair << 557 << 0 << false;
    QTest::newRow("row 10") << 0 << pair << 0 << 367 << true;
    QTest::newRow("row 11") << 0 << pair << 0 << 368 << false;
    QTest::newRow("portrait row 10") << 1 << pair << 0 << 556 << true;
    QTest::newRow("portrait row 11") << 1 << pair << 0 << 557 << false;

    const Cells spread{QPoint(0, 0), QPoint(5, 5), QPoint(8, 8)};
    // At (6, 6) the tile shares the single cell (6, 6) with the one at (5, 5), and one shared cell
    // is enough to refuse the place.
    QTest::newRow("overlap by one cell corner") << 0 << spread << 53 * 6 << 35 * 6 << false;
    QTest::newRow("overlap from above left") << 0 << spread << 53 * 4 << 35 * 4 << false;
    QTest::newRow("side by side is free") << 0 << spread << 53 * 3 << 35 * 5 << true;
    QTest::newRow("touching the far tile") << 0 << spread << 53 * 7 << 35 * 7 << false;
    QTest::newRow("two rows below is free") << 0 << spread << 53 * 5 << 35 * 3 << true;
    QTest::newRow("own old place") << 0 << spread << 0 << 0 << true;
    QTest::newRow("overlapping own old place") << 0 << spread << 53 << 35 << true;
    // Shows that the position counts from the canvas corner and not from the old place: it means
    // cell (9, 1), whereas an offset from (4, 4) would end in column 13 and be refused.
    QTest::newRow("alone on the grid") << 0 << Cells{QPoint(4, 4)} << 53 * 9 << 35 << true;
}

void TestLayoutEditWidget::canPlace()
{
    QFETCH(int, orientation);
    QFETCH(Cells, cells);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(bool, free);

    CanvasFixture fixture(cells, orientation);
    fixture.canvas.UpdateView();
    QCOMPARE(fixture.canvas.CanPlace(dx, dy), free);
}

// Ctrl with an arrow moves the current tile by one cell. If another tile is in the way, the two
// change places in two requests: first the other tile goes to the current one's old place, then
// the current one to the other's place.
void TestLayoutEditWidget::ctrlArrows_data()
{
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<int>("current"); // position; -1 a layout entry, 99 a projector elsewhere
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Moves>("moves");

    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Cells edge{QPoint(10, 4)};
    const Cells pair{QPoint(10, 4), QPoint(8, 4)};
    QTest::newRow("right edge stops Ctrl+Right") << edge << 0 << int(Qt::Key_Right) << ctrl
                                                 << Moves{};
    // One step left of (10, 4) is (9, 4), whose columns 9 and 10 meet columns 8 and 9 of the other
    // tile. Position 1 goes to (10, 4), then position 0 to (8, 4).
    QTest::newRow("Ctrl+Left swaps with the tile in the way")
        << pair << 0 << int(Qt::Key_Left) << ctrl << Moves{{1, 10, 4}, {0, 8, 4}};
    QTest::newRow("Ctrl+Up is free") << pair << 0 << int(Qt::Key_Up) << ctrl
                                     << Moves{{0, 10, 3}};
    QTest::newRow("Ctrl+Down is free") << pair << 0 << int(Qt::Key_Down) << ctrl
                                       << Moves{{0, 10, 5}};
    QTest::newRow("second tile moves left") << pair << 1 << int(Qt::Key_Left) << ctrl
                                            << Moves{{1, 7, 4}};
    QTest::newRow("top edge stops Ctrl+Up") << Cells{QPoint(3, 0)} << 0 << int(Qt::Key_Up)
                                            << ctrl << Moves{};
    QTest::newRow("left edge stops Ctrl+Left") << Cells{QPoint(0, 3)} << 0 << int(Qt::Key_Left)
                                               << ctrl << Moves{};
    // One step right is (5, 4), which fills columns 5 and 6 and rows 4 and 5. It meets the tile at
    // (6, 3) in cell (6, 4) and the one at (6, 5) in cell (6, 5). The lower position is swapped,
    // so the current tile lands at (6, 3).
    QTest::newRow("first tile in the way is swapped")
        << Cells{QPoint(4, 4), QPoint(6, 3), QPoint(6, 5)} << 0 << int(Qt::Key_Right) << ctrl
        << Moves{{1, 4, 4}, {0, 6, 3}};
    // Keypad arrows carry KeypadModifier as well, so testing the modifiers for equality with plain
    // Ctrl would miss them.
    QTest::newRow("keypad arrow") << pair << 0 << int(Qt::Key_Up)
                                  << (ctrl | Qt::KeypadModifier) << Moves{{0, 10, 3}};
    QTest::newRow("arrow without Ctrl") << pair << 0 << int(Qt::Key_Left)
                                        << Qt::KeyboardModifiers() << Moves{};
    QTest::newRow("Ctrl with another key") << pair << 0 << int(Qt::Key_A) << ctrl << Moves{};
    QTest::newRow("layout entry as current") << pair << -1 << int(Qt::Key_Up) << ctrl
                                             << Moves{};
    QTest::newRow("current projector not in the layout")
        << pair << 99 << int(Qt::Key_Up) << ctrl << Moves{};
}

void TestLayoutEditWidget::ctrlArrows()
{
    QFETCH(Cells, cells);
    QFETCH(int, current);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Moves, moves);

    CanvasFixture fixture(cells);
    fixture.selection.clear();
    if (current == -1) {
        fixture.selection << fixture.LayoutEntry();
    } else if (current == 99) {
        // A projector that the store knows but the layout does not. Its entry is a copy of
        // position 0's with only the id replaced, so the id alone keeps it from being found.
        CProjectorData* stranger = fixture.store->AddProjector(
            QString(), 0, 1, QStringLiteral("192.168.0.99"), QStringLiteral("7142"), true, QString());
        PJ_LIST_SELECTION_INFO entry = fixture.ProjectorEntry(0);
        entry.id = stranger->m_SettingNumber;
        fixture.selection << entry;
    } else {
        fixture.selection << fixture.ProjectorEntry(current);
    }
    fixture.canvas.UpdateView();
    QSignalSpy spy(&fixture.canvas, &LayoutEditWidget::MoveLayoutRequest);

    // Keys reach the canvas from a focused tile.
    QTest::keyClick(fixture.canvas.Tile(0), Qt::Key(key), modifiers);
    // The key goes to the first tile in every row, yet the row with current 1 expects position 1
    // to move: the selection decides what moves, not the tile that got the key.
    QCOMPARE(TakeMoves(spy), moves);
}

void TestLayoutEditWidget::updateViewWithoutTiles_data()
{
    QTest::addColumn<int>("laidOut");
    QTest::addColumn<bool>("withEntry");

    QTest::newRow("no current entry") << 3 << false;
    QTest::newRow("nothing laid out") << 0 << true;
    // Seven is more than the canvas takes, and the list is then refused as a whole: even the first
    // three ids, which exist, get no tile.
    QTest::newRow("seven laid out") << 7 << true;
}

void TestLayoutEditWidget::updateViewWithoutTiles()
{
    QFETCH(int, laidOut);
    QFETCH(bool, withEntry);

    // Portrait is chosen so that the size tells whether the layout was read: 421 by 637 with an
    // entry, the landscape default without.
    CanvasFixture fixture({QPoint(0, 0), QPoint(2, 0), QPoint(4, 0)}, 1);
    fixture.layouted.clear();
    for (int i = 0; i < laidOut; ++i)
        fixture.layouted << fixture.ids.value(i, 1000 + i);
    if (!withEntry)
        fixture.selection.clear();
    fixture.canvas.UpdateView();

    QCOMPARE(fixture.ShownTiles(), QList<int>());
    // Without an entry the canvas shows the landscape grid.
    QCOMPARE(fixture.canvas.size(), withEntry ? QSize(421, 637) : QSize(637, 421));
    // This binds only in the row without an entry, where no tile may be marked. With an entry the
    // condition holds either way.
    for (int i = 0; i < LayoutEditWidget::TileCount; ++i)
        QVERIFY(!fixture.canvas.Tile(i)->IsSelected() || withEntry);
}

void TestLayoutEditWidget::updateViewPlacesTiles_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<QSize>("tile");

    QTest::newRow("landscape") << 0 << QSize(637, 421) << QSize(53, 35) << QSize(100, 65);
    QTest::newRow("portrait") << 1 << QSize(421, 637) << QSize(35, 53) << QSize(65, 100);
}

void TestLayoutEditWidget::updateViewPlacesTiles()
{
    QFETCH(int, orientation);
    QFETCH(QSize, size);
    QFETCH(QSize, cell);
    QFETCH(QSize, tile);

    const Cells cells{QPoint(0, 0), QPoint(3, 1), QPoint(10, 10), QPoint(7, 2)};
    // The first refresh uses the opposite orientation, so the second one must set every size and
    // place checked below anew.
    CanvasFixture fixture(cells, 1 - orientation);
    fixture.canvas.UpdateView();
    // A refresh after the orientation changed moves everything.
    fixture.Layout()->m_Orientation = orientation;
    fixture.canvas.UpdateView();

    QCOMPARE(fixture.canvas.size(), size);
    QCOMPARE(fixture.canvas.findChild<QWidget*>(QStringLiteral("centralWidget"))->size(), size);
    for (int n = 1; n <= LayoutEditWidget::LineCount; ++n) {
        const QString number = QStringLiteral("%1").arg(n, 2, 10, QChar('0'));
        QCOMPARE(fixture.canvas.findChild<QFrame*>(QStringLiteral("line_hor") + number)->geometry(),
                 QRect(0, cell.height() * n, size.width(), 1));
        QCOMPARE(fixture.canvas.findChild<QFrame*>(QStringLiteral("line_ver") + number)->geometry(),
                 QRect(cell.width() * n, 0, 1, size.height()));
    }
    QCOMPARE(fixture.ShownTiles(), (QList<int>{1, 2, 3, 4}));
    for (int i = 0; i < cells.size(); ++i) {
        // The tile at cell (3, 1) has its corner at 53 * 3 + 3 = 162 and 35 + 3 = 38 in landscape,
        // and at 35 * 3 + 3 = 108 and 53 + 3 = 56 in portrait.
        LayoutProjectorWidget* shown = fixture.canvas.Tile(i);
        // The tile stands 3 px in and is 2 px larger than its rectangle.
        QCOMPARE(shown->geometry(),
                 QRect(cell.width() * cells.at(i).x() + 3, cell.height() * cells.at(i).y() + 3,
                       tile.width() + 2, tile.height() + 2));
        QCOMPARE(TileButton(shown)->size(), tile);
        QCOMPARE(TileNumber(shown), QString::number(i + 1));
        QCOMPARE(TileName(shown), QStringLiteral("PJ-%1").arg(i + 1));
    }
    // The move area keeps the landscape size.
    QCOMPARE(fixture.canvas.findChild<QWidget*>(QStringLiteral("moveAreaWidget"))->size(),
             QSize(637, 421));

    // An orientation outside 0 and 1 leaves the grid as it is.
    fixture.Layout()->m_Orientation = 5;
    fixture.canvas.UpdateView();
    // Grid and tiles keep what the last valid orientation gave them; the canvas does not fall back
    // to landscape.
    QCOMPARE(fixture.canvas.size(), size);
    QCOMPARE(fixture.canvas.Tile(1)->geometry().topLeft(),
             QPoint(cell.width() * 3 + 3, cell.height() + 3));
}

void TestLayoutEditWidget::updateViewMarksTheCurrentProjector()
{
    CanvasFixture fixture({QPoint(0, 0), QPoint(2, 0), QPoint(4, 0)});
    // Only the first entry counts.
    fixture.selection = {fixture.ProjectorEntry(1), fixture.ProjectorEntry(2)};
    fixture.canvas.UpdateView();
    QVERIFY(!fixture.canvas.Tile(0)->IsSelected());
    QVERIFY(fixture.canvas.Tile(1)->IsSelected());
    QVERIFY(!fixture.canvas.Tile(2)->IsSelected());

    // A layout entry shows the layout and marks nothing.
    fixture.selection = {fixture.LayoutEntry()};
    fixture.canvas.UpdateView();
    QCOMPARE(fixture.ShownTiles(), (QList<int>{1, 2, 3}));
    for (int i = 0; i < 3; ++i)
        QVERIFY(!fixture.canvas.Tile(i)->IsSelected());
}

void TestLayoutEditWidget::emptyAndMissingPositions()
{
    CanvasFixture fixture({QPoint(0, 0), QPoint(2, 0), QPoint(4, 0)});
    CGroupLayout* layout = fixture.Layout();
    // Position 1 empty, the record of position 2 without a name.
    layout->m_ProjectorIds[1] = CGroupLayout::EmptyPlace;
    fixture.store->GetProjector(fixture.ids.at(2))->m_ProjectorName.SetString(QString());
    fixture.canvas.UpdateView();
    QCOMPARE(fixture.ShownTiles(), (QList<int>{1, 2, 3}));
    QCOMPARE(TileName(fixture.canvas.Tile(1)), QString());
    // The address is cut to the label's width.
    QVERIFY(TileName(fixture.canvas.Tile(2)).startsWith(QStringLiteral("(192.")));
    QCOMPARE(fixture.canvas.GetProjectorText(2, fixture.groupId), QStringLiteral("(192.168.0.13)"));
    QCOMPARE(fixture.canvas.GetProjectorText(1, fixture.groupId), QString());

    // A layout whose lists are shorter than the laid-out list: the tile of
    // the missing cell stays hidden and the keys move nothing for it.
    layout->m_Cells.removeLast();
    // Four cells are removed in all, which leaves those of positions 0 and 1 for three laid-out
    // projectors; the layout holds more cells than this test has projectors.
    layout->m_Cells.removeLast();
    layout->m_Cells.removeLast();
    layout->m_Cells.removeLast();
    fixture.selection = {fixture.ProjectorEntry(2)};
    fixture.canvas.UpdateView();
    QCOMPARE(fixture.ShownTiles(), (QList<int>{1, 2}));
    QSignalSpy spy(&fixture.canvas, &LayoutEditWidget::MoveLayoutRequest);
    QTest::keyClick(fixture.canvas.Tile(0), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(spy.size(), 0);

    // A group the store no longer holds shows nothing.
    fixture.selection.first().groupId = 9999;
    fixture.canvas.UpdateView();
    QCOMPARE(fixture.ShownTiles(), QList<int>());
}

void TestLayoutEditWidget::pressAndFocusReport()
{
    // The window outlives the canvas, which leaves it when destroyed.
    QWidget window;
    CanvasFixture fixture({QPoint(0, 0), QPoint(2, 0), QPoint(4, 0)});
    fixture.canvas.setParent(&window);
    auto* elsewhere = new QLineEdit(&window);
    elsewhere->move(0, 500);
    window.resize(700, 560);
    window.show();
    window.activateWindow();
    // Keyboard focus needs an active window, so without this wait the focus checks would depend on
    // timing.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    fixture.canvas.UpdateView();
    elsewhere->setFocus();
    QTRY_VERIFY(elsewhere->hasFocus());

    QSignalSpy spy(&fixture.canvas, &LayoutEditWidget::LayoutEditSelectionChanged);
    // A press on a tile without the focus: first the focus, then the press.
    QTest::mousePress(TileButton(fixture.canvas.Tile(1)), Qt::LeftButton, {}, QPoint(20, 20));
    // The signal carries the position counted from 0, so both reports about the second tile say 1.
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    QCOMPARE(spy.at(1).at(0).toInt(), 1);
    QTest::mouseRelease(TileButton(fixture.canvas.Tile(1)), Qt::LeftButton, {}, QPoint(20, 20));
    spy.clear();

    // On the focused tile only the press reports.
    QTest::mouseClick(TileButton(fixture.canvas.Tile(1)), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(spy.size(), 1);
    spy.clear();

    // Another button than the left one reports the focus only.
    QTest::mouseClick(TileButton(fixture.canvas.Tile(2)), Qt::RightButton, {}, QPoint(20, 20));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 2);
    spy.clear();

    // Tab moves the focus on, which reports too.
    QTest::keyClick(fixture.canvas.Tile(2), Qt::Key_Backtab);
    QTRY_VERIFY(fixture.canvas.Tile(1)->hasFocus());
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
}

// A drag starts once the distances across and down from the press add up to at least 4 px,
// whatever their signs: 2 + 1 and 3 + 0 stay below, 2 + 2 and 0 + 4 reach it.
void TestLayoutEditWidget::dragStartDistance_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("starts");

    QTest::newRow("2 right 1 down") << 2 << 1 << false;
    QTest::newRow("3 left") << -3 << 0 << false;
    QTest::newRow("2 right 2 down") << 2 << 2 << true;
    QTest::newRow("4 up") << 0 << -4 << true;
}

void TestLayoutEditWidget::dragStartDistance()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(bool, starts);

    CanvasFixture fixture({QPoint(0, 0), QPoint(2, 1)});
    fixture.canvas.show();
    fixture.canvas.UpdateView();
    LayoutProjectorWidget* tile = fixture.canvas.Tile(1);
    auto* moveArea = fixture.canvas.findChild<QWidget*>(QStringLiteral("moveAreaWidget"));
    FreePendingDrags();

    PressAndMove(tile, dx, dy);
    // Fetched before FreePendingDrags deletes it: the drag is over by now, but the object can
    // still be read.
    QDrag* drag = PendingDrag(fixture.canvas);
    QCOMPARE(drag != nullptr, starts);
    if (starts) {
        // The drag image is the whole tile; it hangs at the point where the
        // drag started.
        QCOMPARE(drag->pixmap().size(), tile->size());
        QVERIFY(!drag->pixmap().mask().isNull());
        // The press point plus the movement: (12, 12) for 2 right and 2 down, (10, 6) for 4 up.
        QCOMPARE(drag->hotSpot(), QPoint(10 + dx, 10 + dy));
        QVERIFY(drag->mimeData());
        // This platform ends a drag at once: everything is back.
        QVERIFY(!tile->IsPressed());
        QVERIFY(!fixture.canvas.IsDragging());
    } else {
        QVERIFY(tile->IsPressed());
    }
    QVERIFY(moveArea->isHidden());
    QVERIFY(!TileButton(tile)->isHidden());
    FreePendingDrags();

    // Moves without the left button held start nothing.
    SendMouse(TileButton(tile), QEvent::MouseMove, QPoint(40, 40), Qt::NoButton, Qt::NoButton);
    // The pointer went 30 px each way, far over the start distance, and the earlier drag is freed,
    // so only a new one could be found.
    QVERIFY(!PendingDrag(fixture.canvas));
}

void TestLayoutEditWidget::drop_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("dragged"); // the tile's position; position 1 is current
    QTest::addColumn<QPoint>("target"); // the place the tile is dropped on
    QTest::addColumn<Moves>("moves");

    QTest::newRow("own old place") << 0 << 1 << QPoint(2, 1) << Moves{{1, 2, 1}};
    QTest::newRow("free place") << 0 << 1 << QPoint(6, 7) << Moves{{1, 6, 7}};
    QTest::newRow("portrait free place") << 1 << 1 << QPoint(9, 3) << Moves{{1, 9, 3}};
    // At (1, 0) the tile would fill columns 1 and 2 and meet the first tile in column 1.
    QTest::newRow("onto the other tile") << 0 << 1 << QPoint(1, 0) << Moves{};
    QTest::newRow("off the grid") << 0 << 1 << QPoint(11, 3) << Moves{};
    // The editor follows a press only with a single selection: the drag
    // then moves the current projector, not the dragged tile's.
    QTest::newRow("another tile dragged") << 0 << 0 << QPoint(6, 7) << Moves{{1, 6, 7}};
}

void TestLayoutEditWidget::drop()
{
    QFETCH(int, orientation);
    QFETCH(int, dragged);
    QFETCH(QPoint, target);
    QFETCH(Moves, moves);

    CanvasFixture fixture({QPoint(0, 0), QPoint(2, 1)}, orientation);
    fixture.selection = {fixture.ProjectorEntry(1), fixture.ProjectorEntry(0)};
    fixture.canvas.show();
    fixture.canvas.UpdateView();
    PressAndMove(fixture.canvas.Tile(dragged), 2, 2);
    QVERIFY(PendingDrag(fixture.canvas));
    FreePendingDrags();

    // The drop point is where the hot spot (12, 12) of the tile, which
    // stands 3 px inside its rectangle, lies over the target place.
    const QRect rect = LayoutEditWidget::TileRect(orientation, target.x(), target.y());
    QSignalSpy spy(&fixture.canvas, &LayoutEditWidget::MoveLayoutRequest);
    // For (6, 7) in landscape the rectangle starts at (318, 245), so the drop is at (333, 260).
    // Less the hot spot, the tile's corner lies at (321, 248), which rounds to column 6 and row 7.
    SendDrop(fixture.canvas, rect.topLeft() + QPoint(3, 3) + QPoint(12, 12));
    QCOMPARE(TakeMoves(spy), moves);
    QVERIFY(!fixture.canvas.IsDragging());

    // A drop while a layout entry is current moves nothing.
    fixture.selection = {fixture.LayoutEntry()};
    SendDrop(fixture.canvas, rect.topLeft() + QPoint(15, 15));
    QCOMPARE(spy.size(), 0);
}

void TestLayoutEditWidget::firstShowStyles()
{
    CDesignStyle style;
    QVERIFY(style.Load(QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/DesignStyle.xml")));
    CanvasFixture fixture({QPoint(0, 0), QPoint(2, 0)});
    fixture.store->m_LanguageInfo.m_nLanguage = 1;
    // Has to come before the first show(), which is when the canvas styles itself, its lines and
    // its tiles.
    fixture.canvas.SetDesignStyle(&style);
    fixture.canvas.UpdateView();
    fixture.canvas.show();

    QCOMPARE(fixture.canvas.findChild<QWidget*>(QStringLiteral("centralWidget"))->styleSheet(),
             style[CDesignStyle::MiniLayoutCentralWidgetStyle]);
    QCOMPARE(fixture.canvas.findChild<QFrame*>(QStringLiteral("line_hor03"))->styleSheet(),
             style[CDesignStyle::LayoutEditLineHoriStyle]);
    QCOMPARE(fixture.canvas.findChild<QFrame*>(QStringLiteral("line_ver11"))->styleSheet(),
             style[CDesignStyle::LayoutEditLineVertStyle]);
    LayoutProjectorWidget* tile = fixture.canvas.Tile(0);
    QCOMPARE(tile->styleSheet(), style[CDesignStyle::LayoutEditProjStyle]);
    QCOMPARE(tile->GetLanguage(), 1);
    QCOMPARE(tile->findChild<QLabel*>(QStringLiteral("layoutNum"))->font().family(),
             QStringLiteral("Meiryo"));
    auto* box = tile->findChild<QWidget*>(QStringLiteral("groupBoxBackGround"));
    // The shown canvas may have given its first tile the focus.
    QCOMPARE(box->styleSheet(),
             style[tile->IsFocused() ? CDesignStyle::LayoutEditBackgroundFocusSelectedStyle
                                     : CDesignStyle::LayoutEditBackgroundSelectedStyle]);
    QCOMPARE(fixture.canvas.Tile(1)->findChild<QWidget*>(QStringLiteral("groupBoxBackGround"))
                 ->styleSheet(),
             style[CDesignStyle::LayoutEditBackgroundNormalStyle]);
    auto* moveArea = fixture.canvas.findChild<QWidget*>(QStringLiteral("moveAreaWidget"));
    QVERIFY(moveArea->isHidden());
    QVERIFY(moveArea->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(fixture.canvas.hasMouseTracking());

    // Only the first show styles: a new style given later is not applied.
    CDesignStyle other;
    // This style was never loaded, so if the second show applied it, the tile's sheet would no
    // longer match.
    fixture.canvas.SetDesignStyle(&other);
    fixture.canvas.hide();
    fixture.canvas.show();
    QCOMPARE(tile->styleSheet(), style[CDesignStyle::LayoutEditProjStyle]);
}

// Mouse tracking and the hidden move area do not depend on a style, so the first show has to set
// both even if SetDesignStyle was never called.
void TestLayoutEditWidget::firstShowWithoutStyle()
{
    CanvasFixture fixture({QPoint(0, 0)});
    fixture.canvas.UpdateView();
    fixture.canvas.show();
    QVERIFY(fixture.canvas.hasMouseTracking());
    QCOMPARE(fixture.canvas.Tile(0)->styleSheet(), QString());
    // The move area must not cover the tiles of an unstyled canvas either.
    QVERIFY(fixture.canvas.findChild<QWidget*>(QStringLiteral("moveAreaWidget"))->isHidden());
}

QTEST_MAIN(TestLayoutEditWidget)
#include "tst_layouteditwidget.moc"
