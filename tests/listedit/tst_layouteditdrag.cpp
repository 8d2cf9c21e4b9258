// One real drag of a tile on the canvas, through the X11 drag and drop of
// the xcb platform: the mouse is pressed on a tile, moved until the drag
// starts, moved over the canvas while the drag's own event loop runs, and
// released.
#include <QtTest>

#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

#include "listedit/LayoutEditWidget.h"
#include "listedit/LayoutProjectorWidget.h"

#include "DragTestSupport.h"
#include "LayoutEditFixture.h"

class TestLayoutEditDrag : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void realDrag_data();
    void realDrag();

private:
    void dragOnce(const QPoint& target, int requests, int* emitted);
};

void TestLayoutEditDrag::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void TestLayoutEditDrag::realDrag_data()
{
    QTest::addColumn<QPoint>("target");
    QTest::addColumn<int>("requests");

    // The other tile stands at (4, 2) and, after a refresh during the drag
    // that the canvas does not show, at (4, 3).
    QTest::newRow("onto a free place") << QPoint(6, 5) << 1;
    QTest::newRow("onto the other tile") << QPoint(4, 2) << 0;
    QTest::newRow("onto the other's new place") << QPoint(5, 4) << 0;
}

// One drag onto the target cell; gives the requests it caused.
void TestLayoutEditDrag::dragOnce(const QPoint& target, int requests, int* emitted)
{
    LayoutStoreFixture fixture({QPoint(0, 0), QPoint(4, 2)});
    LayoutEditWidget canvas;
    canvas.SetData(fixture.store.get());
    canvas.SetLists(&fixture.selection, &fixture.layouted);
    canvas.move(40, 40);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    canvas.UpdateView();
    QWindow* window = canvas.windowHandle();
    QVERIFY(window);

    QSignalSpy spy(&canvas, &LayoutEditWidget::MoveLayoutRequest);
    LayoutProjectorWidget* tile = canvas.Tile(0);
    const QPoint press = tile->mapTo(&canvas, QPoint(10, 10));
    // The drag starts 4 px further; there the hot spot is (14, 14).
    const QPoint start = press + QPoint(4, 4);
    const QPoint drop =
        LayoutEditWidget::TileRect(0, target.x(), target.y()).topLeft() + QPoint(3 + 14, 3 + 14);

    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseMove(window, press + QPoint(2, 1));
    QVERIFY(!canvas.IsDragging());

    // While the drag runs its own event loop, the timers move and release.
    bool moved = false;
    bool released = false;
    bool dragging = false;
    bool partsHidden = false;
    bool areaCovers = false;
    QRect otherBefore;
    QRect otherDuring;
    QTimer::singleShot(50, &canvas, [&] {
        dragging = canvas.IsDragging();
        partsHidden = TileButton(tile)->isHidden();
        auto* moveArea = canvas.findChild<QWidget*>(QStringLiteral("moveAreaWidget"));
        areaCovers = moveArea->isVisible() && moveArea->geometry() == canvas.rect();
        // A refresh while the drag runs leaves every tile where it is.
        otherBefore = canvas.Tile(1)->geometry();
        fixture.Layout()->m_Cells[1] = QPoint(4, 3);
        canvas.UpdateView();
        otherDuring = canvas.Tile(1)->geometry();
        QTest::mouseMove(window, (start + drop) / 2);
        QTest::mouseMove(window, drop - QPoint(1, 0));
        QTest::mouseMove(window, drop);
        moved = true;
    });
    QTimer::singleShot(200, &canvas, [&] {
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, drop);
        released = true;
    });
    // Should the drag not end, Escape cancels it so that the test fails
    // rather than hangs.
    QTimer::singleShot(5000, &canvas, [&] { QTest::keyClick(window, Qt::Key_Escape); });
    QTest::mouseMove(window, start); // returns when the drag has ended
    QVERIFY(moved);
    QVERIFY(released);
    QVERIFY(dragging);
    QVERIFY(partsHidden);
    QVERIFY(areaCovers);
    QCOMPARE(otherDuring, otherBefore);

    *emitted = spy.size();
    if (spy.size() != requests)
        return;
    if (requests == 1) {
        QCOMPARE(spy.at(0), (QList<QVariant>{QStringLiteral("Hall"), 0, target.x(), target.y()}));
    }
    QVERIFY(!canvas.IsDragging());
    QVERIFY(canvas.findChild<QWidget*>(QStringLiteral("moveAreaWidget"))->isHidden());
    QVERIFY(!TileButton(tile)->isHidden());
    QVERIFY(!tile->IsPressed());
}

void TestLayoutEditDrag::realDrag()
{
    QFETCH(QPoint, target);
    QFETCH(int, requests);
    // The X server answers the drop target's status asynchronously; on a
    // heavily loaded machine a drop can reach the source before that
    // answer and is then cancelled by the toolkit. A drop that must be
    // accepted gets three tries; each still checks everything above.
    int emitted = -1;
    for (int attempt = 0; attempt < (requests ? 3 : 1); ++attempt) {
        dragOnce(target, requests, &emitted);
        if (QTest::currentTestFailed() || emitted == requests)
            break;
    }
    QCOMPARE(emitted, requests);
}

LUMORA_XCB_TEST_MAIN(TestLayoutEditDrag)

#include "tst_layouteditdrag.moc"
