/*
 * Checks the edge blending drawing widget without showing a window: side settings go in through
 * OnControlChanged, painting goes into a QImage, and mouse events are sent straight to the widget.
 * Results are read back as pixels, stored state, drag state, cursor shape and emitted signals. A
 * press or hover is matched against the lines as they were last painted, so the tests that use the
 * mouse render first. The drag signals carry the side, the kind, a value in drawing pixels and a
 * flag that is false while moving and true on the release that ends the drag.
 */
#include <QtTest>

#include <QImage>
#include <QMouseEvent>

#include "pages/EdgeBlendingDrawWidget.h"

using namespace EdgeBlending;

namespace {

// qRgb sets the alpha to 0xFF, and so does QImage::pixel for Format_RGB32, so whole QRgb values
// can be compared directly.
const QRgb kWhite = qRgb(0xFF, 0xFF, 0xFF);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kGrey = qRgb(0x80, 0x80, 0x80);

// Runs the widget's paint code into an image of the widget's size. This also refreshes the
// rectangles a later press is matched against, so some tests call it only for that effect. The odd
// fill colour matches none of the expected ones, so a pixel the widget leaves unpainted fails the
// comparison instead of passing by luck.
QImage Render(EdgeBlendingDrawWidget& w)
{
    QImage image(w.size(), QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    w.render(&image);
    return image;
}

int Grey(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y));
}

// Delivers the event synchronously, so a test can check the outcome on the next line. The button
// argument is the one that caused the event and is NoButton for a move; buttons are those held
// once the event has happened.
void SendMouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// The landscape drawing, on, with the given sides set.
struct Drawing
{
    Drawing()
    {
        // One pixel more than the default 430 x 265 in each direction, so that column 430 and row
        // 265 exist in the image. Lines of the right and bottom sides are measured from these:
        // position 15 on the right lies at x = 430 - 15 = 415.
        w.resize(431, 266);
        w.SetDrawEnabled(true);
    }
    // Sets one side completely; KindAll makes the widget take over all three values. Sides a test
    // does not set stay off with range 0.
    void Side(int ctl, bool on, int range, int position)
    {
        w.OnControlChanged(ctl, KindAll, on, range, position);
    }
    EdgeBlendingDrawWidget w;
};

} // namespace

class TestEdgeBlendingDraw : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void offPaintsTheEmptyFrame();
    void allSidesOffWhiteInsideGreyLines();
    void leftAndTopOnZones();
    void linesInTheirColours();
    void controlChangedStoresByKind();
    void pressPicksFromTheLastPaint();
    void topPositionDraggedAboveTheWidget();
    void rightButtonStartsNothing();
    void anyReleaseEndsTheDrag();
    void cursorOverLines();
    void disablingEndsTheDrag();
};

void TestEdgeBlendingDraw::construction()
{
    EdgeBlendingDrawWidget w;
    QCOMPARE(w.objectName(), QStringLiteral("EdgeBlendingDrawWidget"));
    QCOMPARE(w.size(), QSize(430, 265));
    QVERIFY(w.hasMouseTracking());
    QVERIFY(!w.IsDrawEnabled());
    QVERIFY(!w.isEnabled());

    QWidget parent;
    EdgeBlendingDrawWidget named(&parent);
    // A name set later, as code generated from a form does, must replace the name the constructor
    // gives.
    named.setObjectName(QStringLiteral("widgetDraw"));
    QCOMPARE(named.objectName(), QStringLiteral("widgetDraw"));
}

void TestEdgeBlendingDraw::offPaintsTheEmptyFrame()
{
    Drawing d;
    // A side that is on would paint lines and a ramp, so the black interior below shows that the
    // disabled drawing ignores the stored sides.
    d.Side(Top, true, 20, 10);
    d.w.SetDrawEnabled(false);
    QVERIFY(!d.w.isEnabled());
    const QImage image = Render(d.w);
    for (int x = 0; x <= 430; ++x) {
        QCOMPARE(image.pixel(x, 0), kWhite);
        QCOMPARE(image.pixel(x, 265), kWhite);
    }
    for (int y = 0; y <= 265; ++y) {
        QCOMPARE(image.pixel(0, y), kWhite);
        QCOMPARE(image.pixel(430, y), kWhite);
    }
    for (int y = 1; y < 265; ++y)
        for (int x = 1; x < 430; ++x)
            QCOMPARE(image.pixel(x, y), kBlack);
}

void TestEdgeBlendingDraw::allSidesOffWhiteInsideGreyLines()
{
    Drawing d;
    d.Side(Top, false, 20, 10);
    d.Side(Bottom, false, 30, 5);
    d.Side(Right, false, 40, 15);
    d.Side(Left, false, 25, 12);
    const QImage image = Render(d.w);
    // Lines: x 12, 37, 375, 415; y 10, 30, 230, 260.
    const QList<int> lineX{12, 37, 375, 415};
    const QList<int> lineY{10, 30, 230, 260};
    for (int y = 1; y < 265; ++y) {
        for (int x = 1; x < 430; ++x) {
            // The lines end where they meet the outermost position lines instead of running to the
            // frame: vertical ones span y 10 to 260, horizontal ones x 12 to 415. The area outside
            // them stays white, because a side that is off has no black border zone.
            const bool onLine = ((lineX.contains(x) && y >= 10 && y <= 260) ||
                                 (lineY.contains(y) && x >= 12 && x <= 415));
            const QRgb expected = onLine ? kGrey : kWhite;
            if (image.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3")
                                     .arg(x)
                                     .arg(y)
                                     .arg(image.pixel(x, y), 0, 16)));
        }
    }
    QCOMPARE(image.pixel(0, 100), kWhite);
    QCOMPARE(image.pixel(430, 100), kWhite);
}

void TestEdgeBlendingDraw::leftAndTopOnZones()
{
    Drawing d;
    d.Side(Left, true, 20, 10);
    d.Side(Top, true, 20, 10);
    const QImage image = Render(d.w);

    // The top zone's ramp: white towards its range line at y 30, black
    // towards its position line at y 10, all the way to the right edge.
    for (int x : {100, 250, 429}) {
        // Rows 29 and 11 are the last ones inside the ramp next to the coloured lines at 30 and
        // 10. Column 429 is included because the right side is off, so the top ramp must not stop
        // short of the frame.
        QVERIFY2(Grey(image, x, 29) > 230, qPrintable(QString::number(x)));
        QVERIFY2(Grey(image, x, 11) < 25, qPrintable(QString::number(x)));
        // Brightness may stay equal from row to row but must not fall going down; row 30 is left
        // out since the magenta line covers it.
        for (int y = 12; y <= 29; ++y)
            QVERIFY(Grey(image, x, y) >= Grey(image, x, y - 1));
    }
    // The lines themselves: top position cyan at y 10, top range magenta at
    // y 30.
    QCOMPARE(image.pixel(200, 10), qRgb(0x00, 0xFF, 0xFF));
    QCOMPARE(image.pixel(200, 30), qRgb(0xCC, 0x00, 0x99));
    // The mitre between (10, 10) and (30, 30): above it the top ramp
    // (dark at y 14), below it the left ramp (dark at x 14).
    QVERIFY(Grey(image, 28, 14) < 80);
    // At (28, 14) the left ramp alone would be nearly white, 18 of 20 pixels in, while the top
    // ramp is only 4 of 20 in and dark. The point (14, 28) mirrors this, so a mitre with its
    // halves swapped would fail both checks.
    QVERIFY(Grey(image, 14, 28) < 80);
    // Outside both zones, before the position lines: black.
    QCOMPARE(image.pixel(5, 5), kBlack);
    QCOMPARE(image.pixel(100, 5), kBlack);
    QCOMPARE(image.pixel(5, 100), kBlack);
    // The screen is white, and the sides that are off reach the edge white.
    QCOMPARE(image.pixel(200, 100), kWhite);
    QCOMPARE(image.pixel(429, 100), kWhite);
    QCOMPARE(image.pixel(200, 264), kWhite);
}

void TestEdgeBlendingDraw::linesInTheirColours()
{
    Drawing d;
    d.Side(Top, true, 20, 10);
    d.Side(Bottom, true, 30, 5);
    d.Side(Right, true, 40, 15);
    d.Side(Left, false, 25, 12);
    const QImage image = Render(d.w);
    // Samples at x 200 or y 100 keep clear of the crossings, where two lines of different colours
    // share a pixel. The bottom side has a colour pair of its own, green and red; top and right
    // share cyan and magenta.
    QCOMPARE(image.pixel(200, 260), qRgb(0x00, 0xFF, 0x00)); // bottom position
    QCOMPARE(image.pixel(200, 10), qRgb(0x00, 0xFF, 0xFF)); // top position
    QCOMPARE(image.pixel(415, 100), qRgb(0x00, 0xFF, 0xFF)); // right position
    QCOMPARE(image.pixel(200, 30), qRgb(0xCC, 0x00, 0x99)); // top range
    QCOMPARE(image.pixel(375, 100), qRgb(0xCC, 0x00, 0x99)); // right range
    QCOMPARE(image.pixel(200, 230), qRgb(0xFF, 0x00, 0x00)); // bottom range
    QCOMPARE(image.pixel(12, 100), kGrey); // left position, off
    QCOMPARE(image.pixel(37, 100), kGrey); // left range, off
}

void TestEdgeBlendingDraw::controlChangedStoresByKind()
{
    EdgeBlendingDrawWidget w;
    w.OnControlChanged(Left, KindAll, true, 20, 10);
    // The arguments that do not belong to the kind are deliberately different from the stored
    // values: on = false and position 99 must be ignored, and only the range becomes 33.
    w.OnControlChanged(Left, KindRange, false, 33, 99);
    QCOMPARE(w.State().side[Left].on, true);
    QCOMPARE(w.State().side[Left].range, 33);
    QCOMPARE(w.State().side[Left].position, 10);
    w.OnControlChanged(Left, KindPosition, false, 1, 44);
    QCOMPARE(w.State().side[Left].range, 33);
    QCOMPARE(w.State().side[Left].position, 44);
    w.OnControlChanged(Left, KindOnOff, false, 1, 2);
    QCOMPARE(w.State().side[Left].on, false);
    QCOMPARE(w.State().side[Left].range, 33);
    w.OnControlChanged(Left, 9, true, 5, 6); // any other kind: all three
    QCOMPARE(w.State().side[Left].on, true);
    QCOMPARE(w.State().side[Left].range, 5);
    QCOMPARE(w.State().side[Left].position, 6);
    for (int ctl : {0, 5, -1})
        w.OnControlChanged(ctl, KindAll, true, 7, 8);
    // Index 0 is checked too: it is a slot of the array but not a side, so a call with code 0 must
    // leave it alone.
    for (int ctl = 0; ctl < SideCount; ++ctl) {
        if (ctl != Left)
            QCOMPARE(w.State().side[ctl].range, 0);
    }
}

void TestEdgeBlendingDraw::pressPicksFromTheLastPaint()
{
    Drawing d;
    d.Side(Left, true, 6, 10);
    Render(d.w);
    // The lines lie at x 10 and x 16. A press at 13 is three pixels from both, and the position
    // line wins the tie; at 14 the range line is picked.
    SendMouse(&d.w, QEvent::MouseButtonPress, QPoint(13, 100), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(d.w.Drag().ctl, int(Left));
    QCOMPARE(d.w.Drag().kind, int(KindPosition));
    SendMouse(&d.w, QEvent::MouseButtonRelease, QPoint(13, 100), Qt::LeftButton, Qt::NoButton);
    SendMouse(&d.w, QEvent::MouseButtonPress, QPoint(14, 100), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(d.w.Drag().kind, int(KindRange));
    SendMouse(&d.w, QEvent::MouseButtonRelease, QPoint(14, 100), Qt::LeftButton, Qt::NoButton);

    // The lines moved, but until the next paint the old rectangles hold.
    d.Side(Left, true, 6, 100);
    SendMouse(&d.w, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(d.w.Drag().ctl, 0);
    Render(d.w);
    SendMouse(&d.w, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(d.w.Drag().ctl, int(Left));
}

void TestEdgeBlendingDraw::topPositionDraggedAboveTheWidget()
{
    Drawing d;
    d.Side(Top, true, 20, 10);
    Render(d.w);
    // The spy called others watches the left side's signal only.
    QSignalSpy top(&d.w, &EdgeBlendingDrawWidget::TopContChangedEvent);
    QSignalSpy others(&d.w, &EdgeBlendingDrawWidget::LftContChangedEvent);
    SendMouse(&d.w, QEvent::MouseButtonPress, QPoint(200, 10), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(top.count(), 0);
    SendMouse(&d.w, QEvent::MouseMove, QPoint(200, 6), Qt::NoButton, Qt::LeftButton);
    SendMouse(&d.w, QEvent::MouseMove, QPoint(200, -20), Qt::NoButton, Qt::LeftButton);
    SendMouse(&d.w, QEvent::MouseButtonRelease, QPoint(200, -20), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(top.count(), 3);
    // Moves report the position held at 0 when the mouse is above the widget, but the release
    // passes on the raw -20. A receiver of the final value therefore has to clamp it itself.
    QCOMPARE(top.at(0), (QList<QVariant>{1, 3, 6, false}));
    QCOMPARE(top.at(1), (QList<QVariant>{1, 3, 0, false}));
    QCOMPARE(top.at(2), (QList<QVariant>{1, 3, -20, true}));
    QCOMPARE(others.count(), 0);
    QCOMPARE(d.w.Drag().ctl, 0);

    // Moves after the release emit nothing.
    SendMouse(&d.w, QEvent::MouseMove, QPoint(200, 40), Qt::NoButton, Qt::NoButton);
    QCOMPARE(top.count(), 3);
}

void TestEdgeBlendingDraw::rightButtonStartsNothing()
{
    Drawing d;
    d.Side(Top, true, 20, 10);
    Render(d.w);
    QSignalSpy top(&d.w, &EdgeBlendingDrawWidget::TopContChangedEvent);
    SendMouse(&d.w, QEvent::MouseButtonPress, QPoint(200, 10), Qt::RightButton, Qt::RightButton);
    QCOMPARE(d.w.Drag().ctl, 0);
    SendMouse(&d.w, QEvent::MouseMove, QPoint(200, 40), Qt::NoButton, Qt::RightButton);
    SendMouse(&d.w, QEvent::MouseButtonRelease, QPoint(200, 40), Qt::RightButton, Qt::NoButton);
    QCOMPARE(top.count(), 0);
}

void TestEdgeBlendingDraw::anyReleaseEndsTheDrag()
{
    Drawing d;
    d.Side(Right, true, 40, 15);
    Render(d.w);
    QSignalSpy right(&d.w, &EdgeBlendingDrawWidget::RgtContChangedEvent);
    // The right range line at 375: range = W - x - R.p.
    SendMouse(&d.w, QEvent::MouseButtonPress, QPoint(375, 100), Qt::LeftButton, Qt::LeftButton);
    SendMouse(&d.w, QEvent::MouseMove, QPoint(360, 100), Qt::NoButton, Qt::LeftButton);
    // The right button is released while the left one is still held, and the drag ends all the
    // same, with its final value taken from the release point: 430 - 350 - 15 = 65.
    SendMouse(&d.w, QEvent::MouseButtonRelease, QPoint(350, 100), Qt::RightButton, Qt::LeftButton);
    QCOMPARE(right.count(), 2);
    QCOMPARE(right.at(0), (QList<QVariant>{3, 2, 55, false}));
    QCOMPARE(right.at(1), (QList<QVariant>{3, 2, 65, true}));
    QCOMPARE(d.w.Drag().ctl, 0);
}

void TestEdgeBlendingDraw::cursorOverLines()
{
    Drawing d;
    d.Side(Bottom, true, 30, 5);
    d.Side(Left, false, 25, 12);
    Render(d.w);
    // Two pixels below the position line at 260: the hand appears near a line, not just exactly on
    // it.
    SendMouse(&d.w, QEvent::MouseMove, QPoint(200, 262), Qt::NoButton, Qt::NoButton);
    QCOMPARE(d.w.cursor().shape(), Qt::PointingHandCursor);
    SendMouse(&d.w, QEvent::MouseMove, QPoint(200, 100), Qt::NoButton, Qt::NoButton);
    QCOMPARE(d.w.cursor().shape(), Qt::ArrowCursor);
    // A side that is off shows no hand.
    SendMouse(&d.w, QEvent::MouseMove, QPoint(12, 100), Qt::NoButton, Qt::NoButton);
    QCOMPARE(d.w.cursor().shape(), Qt::ArrowCursor);
    // Brings the hand back, this time at the range line at y 230, so that the leave event has
    // something to reset.
    SendMouse(&d.w, QEvent::MouseMove, QPoint(200, 228), Qt::NoButton, Qt::NoButton);
    QCOMPARE(d.w.cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&d.w, &leave);
    QCOMPARE(d.w.cursor().shape(), Qt::ArrowCursor);
}

void TestEdgeBlendingDraw::disablingEndsTheDrag()
{
    Drawing d;
    d.Side(Top, true, 20, 10);
    Render(d.w);
    QSignalSpy top(&d.w, &EdgeBlendingDrawWidget::TopContChangedEvent);
    SendMouse(&d.w, QEvent::MouseButtonPress, QPoint(200, 10), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(d.w.Drag().ctl, int(Top));
    d.w.SetDrawEnabled(false);
    // Switched on again before the move, since a disabled widget would ignore the mouse anyway and
    // the check would say nothing about the drag. The dropped drag sends no final value either.
    d.w.SetDrawEnabled(true);
    QCOMPARE(d.w.Drag().ctl, 0);
    SendMouse(&d.w, QEvent::MouseMove, QPoint(200, 40), Qt::NoButton, Qt::NoButton);
    QCOMPARE(top.count(), 0);
}

// Provides main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestEdgeBlendingDraw)
#include "tst_edgeblendingdraw.moc"
