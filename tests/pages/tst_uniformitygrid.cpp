// The uniformity grid: block layout, mouse and keyboard selection, the
// turned view and the look of the blocks.
#include "pages/UniformityGridItem.h"
#include "pages/UniformityGridScene.h"
#include "pages/UniformityGridWidget.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

namespace {

struct Cells
{
    int c0, r0, c1, r1;
    bool operator==(const Cells& o) const
    {
        return c0 == o.c0 && r0 == o.r0 && c1 == o.c1 && r1 == o.r1;
    }
};

char* toString(const Cells& c)
{
    return QTest::toString(
        QStringLiteral("columns %1..%2 rows %3..%4").arg(c.c0).arg(c.c1).arg(c.r0).arg(c.r1));
}

Cells Selected(const UniformityGridWidget& grid)
{
    Cells c{};
    grid.GetSelectedCells(c.c0, c.r0, c.c1, c.r1);
    return c;
}

// The page's grid: 542 x 542, shown, so its scene is 540 x 540.
struct ShownGrid
{
    explicit ShownGrid(int columns, int rows, int panelH = 0, int panelV = 0)
    {
        grid.resize(542, 542);
        grid.SetPanelResolution(panelH, panelV);
        grid.show();
        grid.SetGridSize(columns, rows);
    }
    UniformityGridScene* scene() const { return grid.Scene(); }
    // A scene point in the viewport's coordinates.
    QPoint At(const QPointF& scenePoint) const { return grid.mapFromScene(scenePoint); }
    QPoint AtCell(int row, int column) const { return At(scene()->CellCenter(row, column)); }
    void Mouse(QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, pos, grid.viewport()->mapToGlobal(pos), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &event);
    }
    void Press(const QPoint& pos) { Mouse(QEvent::MouseButtonPress, pos, Qt::LeftButton); }
    void Drag(const QPoint& pos) { Mouse(QEvent::MouseMove, pos, Qt::LeftButton); }
    void Release(const QPoint& pos) { Mouse(QEvent::MouseButtonRelease, pos, Qt::NoButton); }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&grid, &event);
    }
    UniformityGridWidget grid;
};

} // namespace

class TestUniformityGrid : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void blocksInIndexOrder();
    void firstShowSizesScene();
    void dragSelectsRectangle();
    void dragStopsAtGridEdge();
    void pressOnSelectedBlockChangesNothing();
    void pressInMarginKeepsSelection();
    void arrowKeys_data();
    void arrowKeys();
    void shiftExtendsFromAnchor();
    void arrowAtEdge();
    void relayoutClearsSelectionAndAngle();
    void refreshColoursAndHides();
    void focusOutlineAndFill();
    void styleSheetFollowsFocus();
    void pictureMatchesGolden_data();
    void pictureMatchesGolden();
    void dragRepaintsOnlyChangedBlocks();
};

void TestUniformityGrid::layout_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("panelH");
    QTest::addColumn<int>("panelV");
    QTest::addColumn<double>("blockW");
    QTest::addColumn<double>("blockH");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");

    QTest::newRow("17x9 no panel: tall blocks") << 17 << 9 << 0 << 0 << 30.0 << 60.0 << 15.0 << 0.0;
    QTest::newRow("60x17 no panel: wide grid") << 60 << 17 << 0 << 0 << 9.0 << 18.0 << 0.0 << 117.0;
    QTest::newRow("16x10 at 1920x1200")
        << 16 << 10 << 1920 << 1200 << 33.75 << 33.75 << 0.0 << 101.25;
    QTest::newRow("16x10 at 1200x1920 portrait")
        << 16 << 10 << 1200 << 1920 << 21.09375 << 54.0 << 101.25 << 0.0;
    QTest::newRow("one panel value only counts as none")
        << 17 << 9 << 1920 << 0 << 30.0 << 60.0 << 15.0 << 0.0;
}

void TestUniformityGrid::layout()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, panelH);
    QFETCH(int, panelV);
    QFETCH(double, blockW);
    QFETCH(double, blockH);
    QFETCH(double, left);
    QFETCH(double, top);

    UniformityGridScene scene;
    scene.setSceneRect(0, 0, 540, 540);
    scene.SetPanelResolution(panelH, panelV);
    scene.SetGridSize(columns, rows);
    QCOMPARE(scene.BlockWidth(), blockW);
    QCOMPARE(scene.BlockHeight(), blockH);
    QCOMPARE(scene.GridRect(), QRectF(left, top, columns * blockW - 1, rows * blockH - 1));
    QCOMPARE(scene.items().size(), columns * rows);
    const UniformityGridItem* last = scene.Item(columns * rows - 1);
    QCOMPARE(last->rect(),
             QRectF(left + (columns - 1) * blockW, top + (rows - 1) * blockH, blockW, blockH));
    // Nothing selected, anchor and end at the origin.
    QCOMPARE(scene.LastColumn(), -1);
    QCOMPARE(scene.AnchorPoint(), QPointF(0, 0));
    QCOMPARE(scene.EndPoint(), QPointF(0, 0));
}

void TestUniformityGrid::blocksInIndexOrder()
{
    UniformityGridScene scene;
    scene.setSceneRect(0, 0, 540, 540);
    scene.SetGridSize(5, 3);
    for (int i = 0; i < 15; ++i) {
        const UniformityGridItem* item = scene.Item(i);
        QCOMPARE(item->Index(), i);
        QCOMPARE(item->data(0).toInt(), i);
        QVERIFY(item->flags() & QGraphicsItem::ItemIsSelectable);
        QVERIFY(item->flags() & QGraphicsItem::ItemIsFocusable);
        QCOMPARE(scene.BlockIndexAt(item->rect().center()), i);
    }
    // Ascending stacking order is the index order.
    const QList<QGraphicsItem*> ascending = scene.items(Qt::AscendingOrder);
    for (int i = 0; i < ascending.size(); ++i)
        QCOMPARE(ascending.at(i), static_cast<QGraphicsItem*>(scene.Item(i)));
    QCOMPARE(scene.BlockIndexAt(QPointF(1, 1)), -1); // margin of a 5 x 3 grid
}

void TestUniformityGrid::firstShowSizesScene()
{
    UniformityGridWidget grid;
    grid.resize(542, 542);
    grid.SetGridSize(17, 9); // before the first show: laid out again then
    grid.show();
    QCOMPARE(grid.Scene()->sceneRect(), QRectF(0, 0, 540, 540));
    QCOMPARE(grid.Scene()->BlockWidth(), 30.0);
    QCOMPARE(grid.GetGridRect(), QRectF(15, 0, 509, 539));
    QVERIFY(grid.hasMouseTracking());
}

void TestUniformityGrid::dragSelectsRectangle()
{
    ShownGrid g(17, 9);
    QSignalSpy spy(&g.grid, &UniformityGridWidget::selectChanged);
    g.Press(g.AtCell(2, 3));
    QCOMPARE(Selected(g.grid), (Cells{3, 2, 3, 2}));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(g.grid.GetSelectionStart(), g.scene()->CellCenter(2, 3));

    g.Drag(g.AtCell(3, 4));
    QCOMPARE(spy.count(), 2);
    g.Drag(g.AtCell(4, 6));
    QCOMPARE(spy.count(), 3);
    g.Release(g.AtCell(4, 6));
    QCOMPARE(Selected(g.grid), (Cells{3, 2, 6, 4}));
    QCOMPARE(g.scene()->selectedItems().size(), 12);
    QCOMPARE(g.scene()->FocusIndex(), 4 * 17 + 6);
    // The same end again changes nothing.
    g.Drag(g.AtCell(4, 6));
    QCOMPARE(spy.count(), 3);
    // A move without the button selects nothing new.
    g.Mouse(QEvent::MouseMove, g.AtCell(7, 10), Qt::NoButton);
    QCOMPARE(Selected(g.grid), (Cells{3, 2, 6, 4}));

    // Dragging back up and left of the anchor selects towards it.
    g.Drag(g.AtCell(1, 1));
    QCOMPARE(Selected(g.grid), (Cells{1, 1, 3, 2}));
}

void TestUniformityGrid::dragStopsAtGridEdge()
{
    ShownGrid g(17, 9);
    g.Press(g.AtCell(6, 14));
    g.Drag(g.At(QPointF(539, 539)));
    QCOMPARE(Selected(g.grid), (Cells{14, 6, 16, 8}));
    const QRectF rect = g.grid.GetGridRect();
    QCOMPARE(g.grid.GetSelectionEnd(), QPointF(rect.right(), rect.bottom()));
    QCOMPARE(g.scene()->FocusIndex(), 8 * 17 + 16);
    g.Drag(g.At(QPointF(0, 0)));
    QCOMPARE(Selected(g.grid), (Cells{0, 0, 14, 6}));
}

void TestUniformityGrid::pressOnSelectedBlockChangesNothing()
{
    ShownGrid g(8, 6);
    g.Press(g.AtCell(1, 1));
    QSignalSpy spy(&g.grid, &UniformityGridWidget::selectChanged);
    g.Press(g.AtCell(1, 1));
    QCOMPARE(spy.count(), 0);
    // A double click is a press too.
    g.Mouse(QEvent::MouseButtonDblClick, g.AtCell(2, 2), Qt::LeftButton);
    QCOMPARE(Selected(g.grid), (Cells{2, 2, 2, 2}));
    QCOMPARE(spy.count(), 1);
}

void TestUniformityGrid::pressInMarginKeepsSelection()
{
    ShownGrid g(17, 9); // 15 units of margin left and right
    g.Press(g.AtCell(1, 1));
    g.Drag(g.AtCell(2, 2));
    QSignalSpy spy(&g.grid, &UniformityGridWidget::selectChanged);
    g.Press(g.At(QPointF(5, 100)));
    QCOMPARE(Selected(g.grid), (Cells{1, 1, 2, 2}));
    QCOMPARE(g.grid.GetSelectionStart(), QPointF(-1, -1));
    // Drags and arrow keys wait for a press on a block.
    g.Drag(g.AtCell(5, 5));
    g.Key(Qt::Key_Right);
    g.Key(Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(Selected(g.grid), (Cells{1, 1, 2, 2}));
    // A replayed selection is not held back.
    g.grid.SelectRange(g.scene()->CellCenter(3, 3), g.scene()->CellCenter(4, 5));
    QCOMPARE(Selected(g.grid), (Cells{3, 3, 5, 4}));
    QCOMPARE(spy.count(), 1);
    // Keys work again after that replay set an anchor.
    g.Key(Qt::Key_Right);
    QCOMPARE(Selected(g.grid), (Cells{6, 4, 6, 4}));
}

void TestUniformityGrid::arrowKeys_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");

    // From row 3, column 4 of an 8 x 6 grid.
    QTest::newRow("0: up") << 0 << int(Qt::Key_Up) << 2 << 4;
    QTest::newRow("0: right") << 0 << int(Qt::Key_Right) << 3 << 5;
    QTest::newRow("90: up is left") << 1 << int(Qt::Key_Up) << 3 << 3;
    QTest::newRow("90: down is right") << 1 << int(Qt::Key_Down) << 3 << 5;
    QTest::newRow("90: left is down") << 1 << int(Qt::Key_Left) << 4 << 4;
    QTest::newRow("90: right is up") << 1 << int(Qt::Key_Right) << 2 << 4;
    QTest::newRow("180: up is down") << 2 << int(Qt::Key_Up) << 4 << 4;
    QTest::newRow("180: left is right") << 2 << int(Qt::Key_Left) << 3 << 5;
    QTest::newRow("270: up is right") << 3 << int(Qt::Key_Up) << 3 << 5;
    QTest::newRow("270: left is up") << 3 << int(Qt::Key_Left) << 2 << 4;
}

void TestUniformityGrid::arrowKeys()
{
    QFETCH(int, angle);
    QFETCH(int, key);
    QFETCH(int, row);
    QFETCH(int, column);

    ShownGrid g(8, 6);
    g.grid.SetRotation(angle);
    QCOMPARE(g.grid.GetRotation(), angle);
    // The mouse works on the turned picture too: the press lands on the block drawn there.
    g.Press(g.AtCell(3, 4));
    QCOMPARE(Selected(g.grid), (Cells{4, 3, 4, 3}));
    g.Key(key);
    QCOMPARE(Selected(g.grid), (Cells{column, row, column, row}));
    QCOMPARE(g.scene()->FocusIndex(), row * 8 + column);
    QCOMPARE(g.grid.GetSelectionStart(), g.scene()->CellCenter(row, column));
}

void TestUniformityGrid::shiftExtendsFromAnchor()
{
    ShownGrid g(8, 6);
    g.Press(g.AtCell(2, 2));
    g.Key(Qt::Key_Right, Qt::ShiftModifier);
    g.Key(Qt::Key_Right, Qt::ShiftModifier);
    g.Key(Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(Selected(g.grid), (Cells{2, 2, 4, 3}));
    QCOMPARE(g.grid.GetSelectionStart(), g.scene()->CellCenter(2, 2));
    QCOMPARE(g.scene()->FocusIndex(), 3 * 8 + 4);
    // Without Shift the step leaves the rectangle for one block.
    g.Key(Qt::Key_Left);
    QCOMPARE(Selected(g.grid), (Cells{3, 3, 3, 3}));
    // Other keys and releases do nothing.
    QSignalSpy spy(&g.grid, &UniformityGridWidget::selectChanged);
    g.Key(Qt::Key_A);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&g.grid, &release);
    QCOMPARE(spy.count(), 0);
}

void TestUniformityGrid::arrowAtEdge()
{
    ShownGrid g(8, 6);
    g.Press(g.AtCell(0, 7));
    QSignalSpy spy(&g.grid, &UniformityGridWidget::selectChanged);
    g.Key(Qt::Key_Right);
    g.Key(Qt::Key_Up);
    QCOMPARE(spy.count(), 0);
    // With a larger selection the step at the edge keeps the focus block alone.
    g.Key(Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(Selected(g.grid), (Cells{7, 0, 7, 1}));
    g.Key(Qt::Key_Right);
    QCOMPARE(Selected(g.grid), (Cells{7, 1, 7, 1}));
    // Without a focus block (no selection since the layout) keys do nothing.
    g.grid.SetGridSize(8, 6);
    spy.clear();
    g.Key(Qt::Key_Right);
    QCOMPARE(spy.count(), 0);
}

void TestUniformityGrid::relayoutClearsSelectionAndAngle()
{
    ShownGrid g(8, 6);
    g.grid.SetRotation(2);
    g.Press(g.AtCell(1, 1));
    g.grid.SetGridSize(8, 6);
    QCOMPARE(Selected(g.grid), (Cells{0, 0, -1, -1}));
    QCOMPARE(g.grid.GetRotation(), 0);
    QVERIFY(g.grid.transform().isIdentity());
    QCOMPARE(g.scene()->FocusIndex(), -1);
    QCOMPARE(g.grid.GetSelectionStart(), QPointF(0, 0));
    g.grid.SetRotation(7); // out of range: ignored
    QCOMPARE(g.grid.GetRotation(), 0);
    g.grid.SetGridSize(0, 0);
    QCOMPARE(g.scene()->items().size(), 0);
    g.grid.UpdateView();
    QCOMPARE(Selected(g.grid), (Cells{0, 0, -1, -1}));
}

void TestUniformityGrid::refreshColoursAndHides()
{
    ShownGrid g(8, 6);
    g.Press(g.AtCell(1, 1));
    g.Drag(g.AtCell(2, 3));
    const QColor selected(0x8C, 0xC5, 0xFE);
    const QColor plain(0x40, 0x40, 0x40);
    QCOMPARE(g.scene()->Item(1 * 8 + 1)->brush().color(), selected);
    QCOMPARE(g.scene()->Item(2 * 8 + 3)->brush().color(), selected);
    QCOMPARE(g.scene()->Item(0)->brush().color(), plain);
    QCOMPARE(g.scene()->Item(0)->pen().color(), QColor(Qt::black));

    // The background beside the blocks follows the enabled state though
    // the view keeps its picture between paints.
    QPalette palette = g.grid.palette();
    palette.setColor(QPalette::Active, QPalette::Base, QColor(0x10, 0x20, 0x30));
    palette.setColor(QPalette::Inactive, QPalette::Base, QColor(0x10, 0x20, 0x30));
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0x50, 0x50, 0x50));
    g.grid.setPalette(palette);
    const QPoint margin = g.At(QPointF(2, 2));
    QCOMPARE(g.grid.viewport()->grab().toImage().pixelColor(margin), QColor(0x10, 0x20, 0x30));

    g.grid.setEnabled(false);
    g.grid.UpdateView();
    QCOMPARE(g.grid.viewport()->grab().toImage().pixelColor(margin), QColor(0x50, 0x50, 0x50));
    QVERIFY(!g.scene()->Item(0)->isVisible());
    g.grid.setEnabled(true);
    g.grid.UpdateView();
    QVERIFY(g.scene()->Item(0)->isVisible());
}

void TestUniformityGrid::focusOutlineAndFill()
{
    ShownGrid g(8, 6);
    g.Press(g.AtCell(2, 2));
    g.Drag(g.AtCell(3, 3));
    const QImage image = g.grid.viewport()->grab().toImage();
    const UniformityGridScene* scene = g.scene();
    const QRectF focus = scene->Item(3 * 8 + 3)->rect();
    // Inside a selected block: the selection fill.
    QCOMPARE(image.pixelColor(g.At(scene->CellCenter(2, 2))), QColor(0x8C, 0xC5, 0xFE));
    QCOMPARE(image.pixelColor(g.At(scene->CellCenter(0, 0))), QColor(0x40, 0x40, 0x40));
    // The focus block's outline, on its top edge halfway along.
    const QPoint edge = g.At(QPointF(focus.center().x(), focus.top()));
    QCOMPARE(image.pixelColor(edge), QColor(0x41, 0x9E, 0xFD));
    // The other selected blocks keep a black edge.
    const QRectF other = scene->Item(2 * 8 + 2)->rect();
    QCOMPARE(image.pixelColor(g.At(QPointF(other.center().x(), other.top()))), QColor(Qt::black));
}

void TestUniformityGrid::styleSheetFollowsFocus()
{
    ShownGrid g(8, 6);
    g.grid.SetStyleSheets("QGraphicsView { border: 1px solid gray; }",
                          "QGraphicsView { border: 1px solid blue; }");
    QCOMPARE(g.grid.styleSheet(), QStringLiteral("QGraphicsView { border: 1px solid gray; }"));
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&g.grid, &in);
    QCOMPARE(g.grid.styleSheet(), QStringLiteral("QGraphicsView { border: 1px solid blue; }"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&g.grid, &out);
    QCOMPARE(g.grid.styleSheet(), QStringLiteral("QGraphicsView { border: 1px solid gray; }"));

    // A sheet with another background shows it beside the blocks at once,
    // though the view keeps its picture between paints.
    g.grid.SetStyleSheets("QGraphicsView { background-color: #141414; }",
                          "QGraphicsView { background-color: #303030; }");
    const QPoint margin = g.At(QPointF(2, 2)); // a 8 x 6 grid leaves a margin
    QCOMPARE(g.grid.viewport()->grab().toImage().pixelColor(margin), QColor(0x14, 0x14, 0x14));
    QApplication::sendEvent(&g.grid, &in);
    QCOMPARE(g.grid.viewport()->grab().toImage().pixelColor(margin), QColor(0x30, 0x30, 0x30));
}

// The pictures of a few states against images kept from the item-by-item
// drawing of the blocks: the fills, the black edges where neighbours share
// them, the focus outline over its neighbours, the turned view and hidden
// blocks must all come out pixel for pixel the same.
void TestUniformityGrid::pictureMatchesGolden_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("panelH");
    QTest::addColumn<int>("panelV");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("file");

    // from and to are (row, column) of the press and the drag's end.
    QTest::newRow("8x6 selection and focus")
        << 8 << 6 << 0 << 0 << 0 << QPoint(2, 2) << QPoint(3, 4) << true << "grid_8x6.png";
    QTest::newRow("60x17 drag up and left")
        << 60 << 17 << 0 << 0 << 0 << QPoint(12, 40) << QPoint(3, 5) << true << "grid_60x17.png";
    QTest::newRow("16x10 panel turned 90 degrees") << 16 << 10 << 1920 << 1200 << 1 << QPoint(1, 1)
                                                   << QPoint(6, 9) << true << "grid_16x10_90.png";
    QTest::newRow("17x9 turned 270 degrees")
        << 17 << 9 << 0 << 0 << 3 << QPoint(4, 4) << QPoint(8, 0) << true << "grid_17x9_270.png";
    QTest::newRow("255x255 fractional blocks") << 255 << 255 << 0 << 0 << 0 << QPoint(10, 20)
                                               << QPoint(200, 90) << true << "grid_255x255.png";
    QTest::newRow("8x6 disabled hides the blocks")
        << 8 << 6 << 0 << 0 << 0 << QPoint(2, 2) << QPoint(3, 4) << false << "grid_8x6_off.png";
}

void TestUniformityGrid::pictureMatchesGolden()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, panelH);
    QFETCH(int, panelV);
    QFETCH(int, angle);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, enabled);
    QFETCH(QString, file);

    ShownGrid g(columns, rows, panelH, panelV);
    g.grid.SetRotation(angle);
    g.Press(g.AtCell(from.x(), from.y()));
    g.Drag(g.AtCell(to.x(), to.y()));
    g.grid.setEnabled(enabled);
    g.grid.UpdateView();
    const QImage image = g.grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString path = QStringLiteral(LUMORA_TEST_DATA_DIR "/pages/") + file;
    if (qEnvironmentVariableIsSet("LUMORA_WRITE_GOLDEN"))
        QVERIFY(image.save(path));
    const QImage golden(path);
    QVERIFY2(!golden.isNull(), qPrintable(path));
    QCOMPARE(image, golden.convertToFormat(QImage::Format_RGB32));
}

// A drag step on the largest grid repaints the blocks that changed (the
// row and the column the end moved by, and the old and new focus block),
// not the whole selection.
void TestUniformityGrid::dragRepaintsOnlyChangedBlocks()
{
    ShownGrid g(255, 255);
    struct PaintSpy : QObject
    {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } spy;
    g.grid.viewport()->installEventFilter(&spy);
    const auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    g.Press(g.AtCell(10, 10));
    g.Drag(g.AtCell(200, 200));
    settle();
    spy.painted = QRegion();

    g.Drag(g.AtCell(201, 201));
    settle();
    QVERIFY(!spy.painted.isEmpty());
    // The new row and column of blocks are painted ...
    QVERIFY(spy.painted.contains(g.AtCell(201, 100)));
    QVERIFY(spy.painted.contains(g.AtCell(100, 201)));
    // ... the blocks inside the selection and outside it are not.
    QVERIFY(!spy.painted.contains(g.AtCell(100, 100)));
    QVERIFY(!spy.painted.contains(g.AtCell(230, 230)));
    QVERIFY(!spy.painted.contains(g.AtCell(5, 5)));
    int area = 0;
    for (const QRect& r : spy.painted)
        area += r.width() * r.height();
    QVERIFY2(area < 540 * 540 / 20, qPrintable(QString::number(area)));
}

QTEST_MAIN(TestUniformityGrid)
#include "tst_uniformitygrid.moc"
