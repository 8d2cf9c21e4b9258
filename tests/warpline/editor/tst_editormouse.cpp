// Picking points of the correction view with the mouse: the nearest point,
// the points inside a rectangle and the selected points' reset, over the
// model at 16 twips a panel pixel (positions and midpoints exact).
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "EditorTestSupport.h"
#include "ProjectorSends.h"
#include "warpline/editor/CorrectionView.h"
#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/PointerProbe.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/Units.h"
#include "warpline/model/EditorServices.h"
#include "warpline/model/Moves.h"
#include "warpline/model/Selection.h"
#include "warpline/model/UndoRedoLib.h"

namespace {

constexpr int kScale = 16;

void SetView(frmImage& form)
{
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    form.m_ViewLeft = 0;
    form.m_ViewTop = 0;
    form.m_ViewRight = data.ResolutionHorizontal() * kScale;
    form.m_ViewBottom = data.ResolutionVertical() * kScale;
}

using editortest::NextShownColumn;
using editortest::NextShownRow;

QPointF At(const frmImage& form, int h, int v)
{
    double x = 0, y = 0;
    form.GetInitialPointPosition(h, v, x, y);
    return QPointF(x, y);
}

QString Picked(const frmImage& form, QPointF at, int radius)
{
    qint32 h = -1, v = -1;
    if (!form.FindNearestPoint(float(at.x()), float(at.y()), h, v, radius))
        return QStringLiteral("none");
    return QStringLiteral("%1,%2").arg(h).arg(v);
}

QString Name(int h, int v)
{
    return QStringLiteral("%1,%2").arg(h).arg(v);
}

bool Selected(int h, int v)
{
    return Qmsglobal::PointSelected[size_t(Qmsglobal::MarkIndex(h, v))];
}

bool InBand(int h, int v)
{
    return Qmsglobal::PointSelectPreview[size_t(Qmsglobal::MarkIndex(h, v))];
}

} // namespace

class tst_editormouse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void nearestPoint_data();
    void nearestPoint();
    void nearestPointTies();
    void nearestPointThinSteps();
    void pointsInRect();
    void pointsInBand();
    void pointsAtInitialPositions();
    void canResetSelectedPoints();
    void press_data();
    void press();
    void pressIgnored();
    void shiftRange();
    void viewEvents();
    void pointDrag();
    void dragSigns();
    void snap_data();
    void snap();
    void dragAxes_data();
    void dragAxes();
    void dragAxisTie();
    void dragDuringSend();
    void dragSendsToProjector();
    void dragDuringSlowProjectorSend();
    void bandAndDragOnScreen();
    void band_data();
    void band();
    void bandEdge();
    void lostRelease_data();
    void lostRelease();
    void startPointHover();
    void startPointPress_data();
    void startPointPress();
    void selectAllAndPendingKeyMove();

private:
    QTemporaryDir m_Home;
    bool m_LeftDown = true;
};

void tst_editormouse::initTestCase()
{
    QVERIFY(m_Home.isValid());
    qputenv("HOME", m_Home.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    Units::SetFixedTwipsPerPixel(15);
}

void tst_editormouse::init()
{
    gPointDragging = false;
    gBandDragging = false;
    gPendingKeyMove = 0;
    editortest::StartOn(3);
    // Synthetic events press no real button: the left button is held
    // unless a test lets it go.
    m_LeftDown = true;
    PointerProbe::SetLeftButtonReader([this]() { return m_LeftDown; });
    Qmsglobal::ClearPointSelection();
    Qmsglobal::ClearAreaSelection();
}

void tst_editormouse::nearestPoint_data()
{
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<bool>("found");
    // 4 pixels at 15 twips a pixel: 60 twips, strictly inside.
    QTest::newRow("on the point") << 0.0 << 0.0 << true;
    QTest::newRow("59 right") << 59.0 << 0.0 << true;
    QTest::newRow("exactly 60 right") << 60.0 << 0.0 << false;
    QTest::newRow("exactly 60 up") << 0.0 << -60.0 << false;
    QTest::newRow("36, 48 away (60)") << 36.0 << 48.0 << false;
    QTest::newRow("36, 47 away") << 36.0 << 47.0 << true;
}

void tst_editormouse::nearestPoint()
{
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(bool, found);
    frmImage form;
    SetView(form);
    const int h = NextShownColumn(0);
    const int v = NextShownRow(0);
    QVERIFY(h > 0 && v > 0);
    QCOMPARE(Picked(form, At(form, h, v) + QPointF(dx, dy), 60),
             found ? Name(h, v) : QStringLiteral("none"));
}

void tst_editormouse::nearestPointTies()
{
    frmImage form;
    SetView(form);
    const int h1 = NextShownColumn(0), h2 = NextShownColumn(h1);
    const int v1 = NextShownRow(0), v2 = NextShownRow(v1);
    const QPointF a = At(form, h1, v1);
    const QPointF right = At(form, h2, v1);
    const QPointF below = At(form, h1, v2);
    const int radius = 100000;
    // Midway across: the left one; midway down: the upper one.
    QCOMPARE(Picked(form, (a + right) / 2, radius), Name(h1, v1));
    QCOMPARE(Picked(form, (a + below) / 2, radius), Name(h1, v1));
    // A hair towards the other one: the other one.
    QCOMPARE(Picked(form, (a + right) / 2 + QPointF(0.25, 0), radius), Name(h2, v1));
    QCOMPARE(Picked(form, (a + below) / 2 + QPointF(0, 0.25), radius), Name(h1, v2));
    // A point not shown is never picked on point-grid data.
    if (h1 > 1) {
        QVERIFY(!Qmsglobal::IsVisibleColumn(1));
        QCOMPARE(Picked(form, At(form, 1, v1), 30), QStringLiteral("none"));
    }
}

void tst_editormouse::nearestPointThinSteps()
{
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    data.SetResolution(data.ResolutionHorizontal(), data.ResolutionVertical(),
                       data.GridHorizontal(), data.GridVertical(), data.ThinGridPointX(),
                       data.ThinGridPointY(), 0);
    clsResolution& entry =
        Qmsglobal::ResolutionList.Resolution(Qmsglobal::ResolutionList.CurrentID());
    entry.ThinGridPointX = 4;
    entry.ThinGridPointY = 2;
    // Nothing shown: parameter data take no visibility test.
    std::fill(Qmsglobal::VisibleColumn.begin(), Qmsglobal::VisibleColumn.end(), false);
    std::fill(Qmsglobal::VisibleRow.begin(), Qmsglobal::VisibleRow.end(), false);
    frmImage form;
    SetView(form);
    QCOMPARE(Picked(form, At(form, 4, 2), 30), QStringLiteral("4,2"));
    QCOMPARE(Picked(form, At(form, 0, 0), 30), QStringLiteral("0,0"));
    // Off the steps: nothing near enough.
    QCOMPARE(Picked(form, At(form, 1, 2), 30), QStringLiteral("none"));
    QCOMPARE(Picked(form, At(form, 4, 1), 30), QStringLiteral("none"));
    // A wide radius takes the nearest step.
    QCOMPARE(Picked(form, At(form, 3, 2), 100000), QStringLiteral("4,2"));
}

void tst_editormouse::pointsInRect()
{
    frmImage form;
    SetView(form);
    const int h1 = NextShownColumn(0), h2 = NextShownColumn(h1), h3 = NextShownColumn(h2);
    const int v1 = NextShownRow(0), v2 = NextShownRow(v1);
    // Selected beforehand, outside the rectangle: kept.
    Qmsglobal::PointSelected[size_t(Qmsglobal::MarkIndex(h3, v2))] = true;
    Qmsglobal::SelectedCount = 1;
    // The rectangle's edges lie on the points: inside.
    QVERIFY(form.MarkPointsInRect(At(form, h2, v2), At(form, h1, v1), 0, true, false));
    QVERIFY(Selected(h1, v1) && Selected(h2, v1) && Selected(h1, v2) && Selected(h2, v2));
    QVERIFY(Selected(h3, v2));
    QCOMPARE(Qmsglobal::SelectedCount, 5);
    // The last inside in row order is the area.
    QCOMPARE(Qmsglobal::AreaRect.x1, h2);
    QCOMPARE(Qmsglobal::AreaRect.y1, v2);
    QCOMPARE(Qmsglobal::AreaRect.x2, h2);
    // One twip short of the points, with a margin of one: inside again.
    const QPointF shift(1, 1);
    QVERIFY(
        form.MarkPointsInRect(At(form, h1, v1) + shift, At(form, h2, v2) - shift, 1, false, false));
    QVERIFY(!Selected(h1, v1) && !Selected(h2, v2));
    QCOMPARE(Qmsglobal::SelectedCount, 1);
    QCOMPARE(Qmsglobal::AreaRect.x1, -1);
    // Without a margin they lie outside; an empty rectangle changes nothing.
    Qmsglobal::SetAreaSelection(h3, v2, h3, v2);
    QVERIFY(!form.MarkPointsInRect(At(form, h1, v1) + shift, At(form, h1, v1) + shift * 2, 0, true,
                                   false));
    QCOMPARE(Qmsglobal::SelectedCount, 1);
    QCOMPARE(Qmsglobal::AreaRect.x1, h3);
}

void tst_editormouse::pointsInBand()
{
    frmImage form;
    SetView(form);
    const int h1 = NextShownColumn(0), h2 = NextShownColumn(h1);
    const int v1 = NextShownRow(0);
    Qmsglobal::PointSelectPreview[size_t(Qmsglobal::MarkIndex(h2, v1))] = true;
    QVERIFY(form.MarkPointsInRect(At(form, h1, v1), At(form, h1, v1), 0, true, true));
    QVERIFY(InBand(h1, v1));
    // Outside the band: its flag cleared; the selection untouched.
    QVERIFY(!InBand(h2, v1));
    QVERIFY(!Selected(h1, v1));
    QCOMPARE(Qmsglobal::SelectedCount, 0);
    QCOMPARE(Qmsglobal::AreaRect.x1, -1);
}

void tst_editormouse::pointsAtInitialPositions()
{
    frmImage form;
    SetView(form);
    const int h1 = NextShownColumn(0), v1 = NextShownRow(0);
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    // Moved far from where it started.
    QVERIFY(data.SetPointParam(7, h1, v1, 50, 40, false));
    data.CalcAllPoints(false);
    const QPointF start = At(form, h1, v1);
    QVERIFY(!form.MarkPointsInRect(start, start, 0, true, false));
    QVERIFY(form.MarkPointsInRectInitial(start, start, 0, true, false));
    QVERIFY(Selected(h1, v1));
}

void tst_editormouse::canResetSelectedPoints()
{
    frmImage form;
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    data.SetCurrentCorrection(7);
    QVERIFY(!form.CanResetSelectedPoints(7));
    // A point not shown is selected: not enough for the coarse kind.
    QVERIFY(!Qmsglobal::IsVisibleColumn(1));
    Qmsglobal::PointSelected[size_t(Qmsglobal::MarkIndex(1, 0))] = true;
    Qmsglobal::SelectedCount = 1;
    QVERIFY(!form.CanResetSelectedPoints(7));
    QVERIFY(!form.CanResetSelectedPoints(8));
    data.SetCurrentCorrection(8);
    QVERIFY(form.CanResetSelectedPoints(8));
    data.SetCurrentCorrection(7);
    Qmsglobal::PointSelected[size_t(Qmsglobal::MarkIndex(0, 0))] = true;
    Qmsglobal::SelectedCount = 2;
    QVERIFY(form.CanResetSelectedPoints(7));
}

namespace {

// The view of a form taking presses over the whole panel, kind 7.
void PressReady(frmImage& form)
{
    SetView(form);
    gViewAreaLeft = 0;
    gViewAreaTop = 0;
    gViewAreaRight = form.m_ViewRight;
    gViewAreaBottom = form.m_ViewBottom;
    Qmsglobal::CorrectionData->SetCurrentCorrection(7);
}

QString AreaName()
{
    const Qmsglobal::AreaRectangle& area = Qmsglobal::AreaRect;
    if (area.x1 == -1)
        return QStringLiteral("none");
    return QStringLiteral("%1,%2-%3,%4").arg(area.x1).arg(area.y1).arg(area.x2).arg(area.y2);
}

void Press(frmImage& form, int shift, QPointF at)
{
    form.picSub_MouseDown(1, qint16(shift), float(at.x()), float(at.y()));
}

} // namespace

void tst_editormouse::press_data()
{
    QTest::addColumn<int>("shift");
    QTest::addColumn<bool>("wasSelected");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("dragging");
    // P the pressed point, Q the other selected point and the area.
    QTest::addColumn<QString>("area");
    QTest::addColumn<bool>("otherKept");

    QTest::newRow("plain, not selected: alone, no drag")
        << 0 << false << true << false << "P" << false;
    QTest::newRow("plain, selected: drag") << 0 << true << true << true << "P" << true;
    QTest::newRow("Alt, not selected: as plain") << 4 << false << true << false << "P" << false;
    QTest::newRow("Shift, selected: drag, no change") << 1 << true << true << true << "Q" << true;
    QTest::newRow("Ctrl, selected: drag, no change") << 2 << true << true << true << "Q" << true;
    QTest::newRow("Ctrl, not selected: added") << 2 << false << true << false << "P" << true;
    QTest::newRow("Shift Ctrl, selected: removed") << 3 << true << false << false << "none" << true;
    QTest::newRow("Shift Ctrl, not selected: area cleared")
        << 3 << false << false << false << "none" << true;
}

void tst_editormouse::press()
{
    QFETCH(int, shift);
    QFETCH(bool, wasSelected);
    QFETCH(bool, selected);
    QFETCH(bool, dragging);
    QFETCH(QString, area);
    QFETCH(bool, otherKept);
    frmImage form;
    PressReady(form);
    const int h1 = NextShownColumn(0), h2 = NextShownColumn(h1);
    const int v1 = NextShownRow(0);
    const QString p = QStringLiteral("%1,%2-%1,%2").arg(h1).arg(v1);
    const QString q = QStringLiteral("%1,%2-%1,%2").arg(h2).arg(v1);
    // Q selected and the area.
    Press(form, 0, At(form, h2, v1));
    if (wasSelected)
        Press(form, 2, At(form, h1, v1));
    Qmsglobal::SetAreaSelection(h2, v1, h2, v1);
    const int before = Qmsglobal::SelectedCount;
    // A hair beside the point: still inside the 4 pixels.
    Press(form, shift, At(form, h1, v1) + QPointF(20, -20));
    QCOMPARE(Selected(h1, v1), selected);
    QCOMPARE(gPointDragging, dragging);
    QCOMPARE(AreaName(), area == QLatin1String("P") ? p : area == QLatin1String("Q") ? q : area);
    QCOMPARE(Selected(h2, v1), otherKept);
    int count = 0;
    for (bool flag : Qmsglobal::PointSelected)
        count += flag ? 1 : 0;
    QCOMPARE(Qmsglobal::SelectedCount, count);
    if (dragging)
        QCOMPARE(Qmsglobal::SelectedCount, before);
    QCOMPARE(gDragStartX, double(float(At(form, h1, v1).x() + 20)));
}

void tst_editormouse::pressIgnored()
{
    frmImage form;
    PressReady(form);
    const int h1 = NextShownColumn(0), v1 = NextShownRow(0);
    // A second left press during a drag.
    gPointDragging = true;
    gDragStartX = -1;
    Press(form, 0, At(form, h1, v1));
    QVERIFY(!Selected(h1, v1));
    QCOMPARE(gDragStartX, -1.0);
    gPointDragging = false;
    // Outside the area; its bounds belong to it.
    Press(form, 0, QPointF(gViewAreaRight + 1, 10));
    QCOMPARE(gDragStartX, -1.0);
    Press(form, 0, QPointF(gViewAreaRight, gViewAreaBottom));
    QCOMPARE(gDragStartX, double(gViewAreaRight));
    // The right button ends a drag.
    gPointDragging = true;
    form.picSub_MouseDown(2, 0, 10, 10);
    QVERIFY(!gPointDragging);
}

void tst_editormouse::shiftRange()
{
    frmImage form;
    PressReady(form);
    const int h1 = NextShownColumn(0), h2 = NextShownColumn(h1), h3 = NextShownColumn(h2);
    const int v1 = NextShownRow(0), v2 = NextShownRow(v1), v3 = NextShownRow(v2);
    // Without an anchor a Shift press selects the point.
    Press(form, 1, At(form, h2, v2));
    QVERIFY(Selected(h2, v2));
    QCOMPARE(Qmsglobal::SelectedCount, 1);
    // From the anchor (h2, v2) to (h3, v3): the block between them.
    Press(form, 1, At(form, h3, v3));
    for (int v : {v1, v2, v3})
        for (int h : {h1, h2, h3})
            QCOMPARE(Selected(h, v), h != h1 && v != v1);
    QCOMPARE(Qmsglobal::AreaRect.x2, h2);
    QCOMPARE(Qmsglobal::AreaRect.y2, v2);
    // The next range starts from the same anchor, the other way.
    Press(form, 1, At(form, h1, v1));
    QVERIFY(Selected(h1, v1) && Selected(h1, v2) && Selected(h2, v1));
    QVERIFY(!Selected(h1, v3) && !Selected(h3, v1));
    QCOMPARE(Qmsglobal::AreaRect.x2, h2);
    QCOMPARE(Qmsglobal::AreaRect.y2, v2);
    int count = 0;
    for (bool flag : Qmsglobal::PointSelected)
        count += flag ? 1 : 0;
    QCOMPARE(Qmsglobal::SelectedCount, count);
}

void tst_editormouse::viewEvents()
{
    frmImage form;
    PressReady(form);
    CorrectionView* view = form.Window()->picSub;
    view->resize(800, 600);
    const int h1 = NextShownColumn(0), v1 = NextShownRow(0);
    // Pixels of the view at 15 twips a pixel.
    const QPoint at = (At(form, h1, v1) / 15).toPoint();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(Selected(h1, v1));
    QVERIFY(!gPointDragging);
    QCOMPARE(gDragStartX, double(float(at.x() * 15)));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
    // The second press on it starts a drag, the release ends it.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(gPointDragging);
    // (QTest moves only a shown window's pointer.)
    QMouseEvent move(QEvent::MouseMove, at + QPoint(3, 2), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QCOMPARE(form.m_LastMouseX, float((at.x() + 3) * 15));
    QCOMPARE(form.m_LastMouseY, float((at.y() + 2) * 15));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at + QPoint(3, 2));
    QVERIFY(!gPointDragging);
    // Ctrl and Shift reach the handler: the point goes out.
    QTest::mousePress(view, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, at);
    QVERIFY(!Selected(h1, v1));
    QCOMPARE(Qmsglobal::AreaRect.x1, -1);
}

namespace {

// A drag from (1000, 1000) twips of kind in quadrant q with only q linked,
// 0.1 panel pixels a twip.
void DragReady(frmImage& form, qint32 kind, qint32 q)
{
    PressReady(form);
    Qmsglobal::CorrectionData->SetCurrentCorrection(kind);
    form.m_PixelsPerTwip = 0.1;
    Qmsglobal::CurrentQuadrant = q;
    Qmsglobal::LinkedQuadrant = {false, false, false, false};
    Qmsglobal::LinkedQuadrant[size_t(q)] = true;
    gDragStartX = gDragStartY = 1000;
    gDragAxisLock = 0;
}

// A second drag: the point the first drag moved 10 panel pixels right of
// start, where it is drawn now, pressed there and released 200 twips
// further right.
void DragMovedPoint(frmImage& form, QPointF start)
{
    PressReady(form);
    form.m_PixelsPerTwip = 0.1;
    const QPointF moved = start + QPointF(10 * kScale, 0);
    Press(form, 0, moved);
    QVERIFY(gPointDragging);
    form.picSub_MouseUp(1, 0, float(moved.x() + 200), float(moved.y()));
}

QPointF Delta(frmImage& form, int shift, double x, double y)
{
    double dx = 0, dy = 0;
    form.DragDelta(qint16(shift), float(x), float(y), dx, dy);
    return QPointF(dx, dy);
}

} // namespace

void tst_editormouse::pointDrag()
{
    frmImage form;
    PressReady(form);
    form.m_PixelsPerTwip = 0.1;
    SenderRecorder sender;
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    const int h1 = NextShownColumn(0), h2 = NextShownColumn(h1), v1 = NextShownRow(0);
    Press(form, 0, At(form, h1, v1));
    Press(form, 2, At(form, h2, v1));
    const QPointF start = At(form, h1, v1);
    const double x0 = data.CorrectionPoint(h1, v1).CurrentPositionHorizontal();
    const double y0 = data.CorrectionPoint(h1, v1).CurrentPositionVertical();
    const int undoBefore = UndoRedoLib::CurrentHistory().undoCount();

    // A release at the press stores, records and sends nothing.
    Press(form, 0, start);
    QVERIFY(gPointDragging);
    form.picSub_MouseMove(1, 0, float(start.x() + 40), float(start.y()));
    form.picSub_MouseMove(1, 0, float(start.x()), float(start.y()));
    form.picSub_MouseUp(1, 0, float(start.x()), float(start.y()));
    QVERIFY(!gPointDragging);
    QCOMPARE(sender.sends, 0);
    QCOMPARE(UndoRedoLib::CurrentHistory().undoCount(), undoBefore);
    QCOMPARE(data.CorrectionPoint(h1, v1).CorrectionPointCoarseHorizontal(), 0.0);

    // 300 right and 150 down: every selected point +30 H and +15 V.
    Press(form, 0, start);
    form.picSub_MouseMove(1, 0, float(start.x() + 300), float(start.y() + 150));
    for (int h : {h1, h2}) {
        const clsCorrectionPoint& point = data.CorrectionPoint(h, v1);
        QCOMPARE(point.PreviewValue(7, 0), 30.0);
        QCOMPARE(point.PreviewValue(7, 1), 15.0);
        QCOMPARE(point.CorrectionPointCoarseHorizontal(), 0.0);
    }
    QCOMPARE(data.CorrectionPoint(h1, v1).CurrentPositionHorizontal(), x0 + 30);
    QCOMPARE(data.CorrectionPoint(h1, v1).CurrentPositionVertical(), y0 + 15);
    QCOMPARE(sender.sends, 0);
    form.picSub_MouseUp(1, 0, float(start.x() + 300), float(start.y() + 150));
    for (int h : {h1, h2}) {
        QCOMPARE(data.CorrectionPoint(h, v1).CorrectionPointCoarseHorizontal(), 30.0);
        QCOMPARE(data.CorrectionPoint(h, v1).CorrectionPointCoarseVertical(), 15.0);
    }
    QCOMPARE(sender.sends, 1);
    QCOMPARE(UndoRedoLib::CurrentHistory().undoCount(), undoBefore + 1);

    // A cancelled drag goes back to the committed points, unsent.
    // (the refresh laid the view out anew; the point is drawn 30 and 15
    // panel pixels off now)
    PressReady(form);
    form.m_PixelsPerTwip = 0.1;
    const QPointF moved = start + QPointF(30 * kScale, 15 * kScale);
    Press(form, 0, moved);
    QVERIFY(gPointDragging);
    form.picSub_MouseMove(1, 0, float(moved.x() + 100), float(moved.y()));
    QCOMPARE(data.CorrectionPoint(h1, v1).PreviewValue(7, 0), 40.0);
    form.CancelMouseOperation();
    QVERIFY(!gPointDragging);
    QCOMPARE(data.CorrectionPoint(h1, v1).PreviewValue(7, 0), 30.0);
    QCOMPARE(data.CorrectionPoint(h1, v1).CorrectionPointCoarseHorizontal(), 30.0);
    QCOMPARE(sender.sends, 1);
}

void tst_editormouse::dragSigns()
{
    // SkewTilt dragged right: negative in quadrant 2, positive in 1.
    frmImage form;
    DragReady(form, 0, 2);
    QCOMPARE(Delta(form, 0, 1300, 1000).x(), -30.0);
    DragReady(form, 0, 1);
    QCOMPARE(Delta(form, 0, 1300, 1000).x(), 30.0);
    // Down in quadrant 1 (vertical sign +1), with the aspect factor.
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    QCOMPARE(Delta(form, 0, 1000, 1150).y(),
             15.0 * data.ResolutionHorizontal() / data.ResolutionVertical());
}

void tst_editormouse::snap_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("other");
    QTest::addColumn<double>("delta");
    QTest::addColumn<double>("snapped");
    QTest::addColumn<double>("limit");
    // Quadrant 0 linked, quadrant 1 holds other; 15 panel pixels snap;
    // the kind's limits are -limit and limit.
    QTest::newRow("shorter than 150 twips stays") << 100.0 << 0.0 << 14.9 << 0.0 << 5000.0;
    QTest::newRow("exactly 150 twips moves") << 100.0 << 300.0 << 15.0 << 15.0 << 5000.0;
    QTest::newRow("near 0 becomes 0") << 100.0 << 300.0 << -90.0 << -100.0 << 5000.0;
    QTest::newRow("near the other quadrant's value")
        << 100.0 << 300.0 << 190.0 << 200.0 << 5000.0;
    QTest::newRow("near its negative") << 100.0 << 300.0 << -390.0 << -400.0 << 5000.0;
    QTest::newRow("just outside: unchanged") << 100.0 << 300.0 << 215.0 << 215.0 << 5000.0;
    QTest::newRow("near the upper limit takes it") << 100.0 << 300.0 << 590.0 << 600.0 << 700.0;
    QTest::newRow("near the lower limit takes it")
        << 100.0 << 300.0 << -790.0 << -800.0 << 700.0;
    QTest::newRow("just short of the limit: unchanged")
        << 100.0 << 300.0 << 585.0 << 585.0 << 700.0;
}

void tst_editormouse::snap()
{
    QFETCH(double, start);
    QFETCH(double, other);
    QFETCH(double, delta);
    QFETCH(double, snapped);
    QFETCH(double, limit);
    frmImage form;
    DragReady(form, 5, 0);
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    data.SetMaxParameter(5, 0, limit);
    data.SetMinParameter(5, 0, -limit);
    QVERIFY(data.SetCorrectionParam(0, 5, start, 0, false));
    QVERIFY(data.SetCorrectionParam(1, 5, other, 0, false));
    QVERIFY(data.SetCorrectionParam(2, 5, -other, 0, false));
    QVERIFY(data.SetCorrectionParam(3, 5, other, 0, false));
    QCOMPARE(data.CorrectionData(0, 5, 0), start);
    QCOMPARE(form.SnapDragDelta(0, delta), snapped);
}

void tst_editormouse::dragAxes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("lock");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QPointF>("delta");
    // 1024 x 768: the vertical distance counts 4/3 for the dominant axis.
    QTest::newRow("points, Shift, mostly right: H only, unsnapped")
        << 7 << 0 << 1 << QPointF(1050, 1020) << QPointF(5, 0);
    QTest::newRow("points, Shift, mostly up: V only")
        << 7 << 0 << 1 << QPointF(1040, 970) << QPointF(0, 3);
    QTest::newRow("points, Ctrl: both") << 8 << 0 << 2 << QPointF(1050, 950) << QPointF(5, 5);
    QTest::newRow("start point of direction 1 ignores V")
        << 6 << 1 << 0 << QPointF(1300, 400) << QPointF(30, 0);
    QTest::newRow("start point of direction 2 ignores H")
        << 7 << 2 << 0 << QPointF(1300, 900) << QPointF(0, 10);
}

void tst_editormouse::dragAxes()
{
    QFETCH(int, kind);
    QFETCH(int, lock);
    QFETCH(int, shift);
    QFETCH(QPointF, to);
    QFETCH(QPointF, delta);
    frmImage form;
    DragReady(form, kind, 0);
    gDragAxisLock = lock;
    QCOMPARE(Delta(form, shift, to.x(), to.y()), delta);
}

void tst_editormouse::dragAxisTie()
{
    // Equal distances after the aspect factor (exact at 0.75): vertical.
    frmImage form;
    DragReady(form, 7, 0);
    QCOMPARE(Qmsglobal::CorrectionData->ResolutionHorizontal(), 1024);
    QCOMPARE(Qmsglobal::CorrectionData->ResolutionVertical(), 768);
    form.m_PixelsPerTwip = 0.75;
    QCOMPARE(Delta(form, 1, 1040, 970), QPointF(0, 22.5));
    QCOMPARE(Delta(form, 1, 1041, 970), QPointF(30.75, 0));
}

void tst_editormouse::dragDuringSend()
{
    // A second drag released while the first one's send runs is sent
    // after it, not inside it.
    frmImage form;
    PressReady(form);
    form.m_PixelsPerTwip = 0.1;
    SenderRecorder sender;
    const int h1 = NextShownColumn(0), v1 = NextShownRow(0);
    const QPointF start = At(form, h1, v1);
    Press(form, 0, start);
    int depth = 0;
    int deepest = 0;
    sender.duringSend = [&](int sends) {
        deepest = std::max(deepest, ++depth);
        if (sends == 1) {
            // The point is drawn where the first drag left it: 10 panel
            // pixels to the right.
            DragMovedPoint(form, start);
        }
        --depth;
    };
    Press(form, 0, start);
    form.picSub_MouseUp(1, 0, float(start.x() + 100), float(start.y()));
    QCOMPARE(sender.sends, 2);
    QCOMPARE(deepest, 1);
    QCOMPARE(Qmsglobal::CorrectionData->CorrectionPoint(h1, v1).CorrectionPointCoarseHorizontal(),
             30.0);
}

void tst_editormouse::dragSendsToProjector()
{
    // The projector receives one warp data send per committed drag, none
    // for a drag released where it began; the last one holds the moves.
    frmImage form;
    editortest::ProjectorSends projector(form);
    PressReady(form);
    form.m_PixelsPerTwip = 0.1;
    const int h1 = NextShownColumn(0), v1 = NextShownRow(0);
    const QPointF start = At(form, h1, v1);
    Press(form, 0, start);
    Press(form, 0, start);
    QVERIFY(gPointDragging);
    form.picSub_MouseUp(1, 0, float(start.x()), float(start.y()));
    QCOMPARE(projector.Sends(), 0);
    for (int drag = 0; drag < 2; ++drag) {
        PressReady(form);
        form.m_PixelsPerTwip = 0.1;
        const QPointF at = start + QPointF(10 * kScale * drag, 0);
        Press(form, 0, at);
        QVERIFY(gPointDragging);
        form.picSub_MouseMove(1, 0, float(at.x() + 50), float(at.y()));
        form.picSub_MouseMove(1, 0, float(at.x() + 100), float(at.y()));
        form.picSub_MouseUp(1, 0, float(at.x() + 100), float(at.y()));
        QCOMPARE(projector.Sends(), drag + 1);
    }
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    QCOMPARE(data.CorrectionPoint(h1, v1).CorrectionPointCoarseHorizontal(), 20.0);
    QVERIFY(projector.HoldsCurrentCorrection());
    QVERIFY(projector.prompt.boxes.isEmpty());
}

void tst_editormouse::dragDuringSlowProjectorSend()
{
    // The projector answers the first drag's send after 300 ms; a second
    // drag released meanwhile sends nothing inside it and is sent once
    // more after it.
    frmImage form;
    editortest::ProjectorSends projector(form);
    PressReady(form);
    form.m_PixelsPerTwip = 0.1;
    const int h1 = NextShownColumn(0), v1 = NextShownRow(0);
    const QPointF start = At(form, h1, v1);
    Press(form, 0, start);
    int sendsInside = -1;
    bool resendAsked = false;
    projector.DuringNextSend([&]() {
        DragMovedPoint(form, start);
        sendsInside = projector.Sends();
        resendAsked = Qmsglobal::resendRequested;
    });
    Press(form, 0, start);
    form.picSub_MouseUp(1, 0, float(start.x() + 100), float(start.y()));
    QVERIFY(projector.RanInside());
    QCOMPARE(sendsInside, 0);
    QVERIFY(resendAsked);
    QCOMPARE(projector.Sends(), 2);
    QVERIFY(projector.prompt.boxes.isEmpty());
    QVERIFY(!Qmsglobal::sendBusy);
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    QCOMPARE(data.CorrectionPoint(h1, v1).CorrectionPointCoarseHorizontal(), 30.0);
    QVERIFY(projector.HoldsCurrentCorrection());
}

void tst_editormouse::bandAndDragOnScreen()
{
    // Real presses and moves on the loaded window with the projector
    // named: a band under way is drawn, a drag under way moves the points
    // in the view. EDITOR_SCREENSHOTS keeps pictures of both.
    frmImage form;
    editortest::ProjectorSends projector(form);
    Qmsglobal::Settings.MarkerDisplay = 0;
    QVERIFY(editortest::ShowLoaded(form));
    EditorWindow* window = form.Window();
    Qmsglobal::CorrectionData->SetCurrentCorrection(7);
    form.UpDatefrmImage();
    CorrectionView* view = window->picSub;
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    const int h1 = NextShownColumn(0), h2 = NextShownColumn(NextShownColumn(h1));
    const int v1 = NextShownRow(0), v2 = NextShownRow(NextShownRow(v1));
    const auto pixel = [&](int h, int v) {
        const size_t i = size_t(h + v * data.GridHorizontal());
        return QPoint(qRound(form.m_PointX[i] / 15), qRound(form.m_PointY[i] / 15));
    };
    // The band from beside the first point to beyond the second.
    const QPoint from = pixel(h1, v1) - QPoint(6, 6);
    const QPoint to = pixel(h2, v2) + QPoint(6, 6);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
    QVERIFY(gBandDragging);
    QMouseEvent bandMove(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &bandMove);
    QVERIFY(InBand(h1, v1) && InBand(h2, v2));
    QVERIFY(form.m_BandRight > form.m_BandLeft && form.m_BandBottom > form.m_BandTop);
    editortest::Screenshot(window, "band.png");
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);
    QVERIFY(Selected(h1, v1) && Selected(h2, v2));
    // A drag of the selection, 20 pixels right and 10 up, under way.
    const QPoint grip = pixel(h1, v1);
    const double x0 = form.m_PointX[size_t(h1 + v1 * data.GridHorizontal())];
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, grip);
    QVERIFY(gPointDragging);
    QMouseEvent dragMove(QEvent::MouseMove, grip + QPoint(20, -10), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
    QApplication::sendEvent(view, &dragMove);
    QVERIFY(form.m_PointX[size_t(h1 + v1 * data.GridHorizontal())] > x0);
    QCOMPARE(projector.Sends(), 0);
    editortest::Screenshot(window, "drag.png");
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, grip + QPoint(20, -10));
    QCOMPARE(projector.Sends(), 1);
    form.Unload();
}

void tst_editormouse::band_data()
{
    QTest::addColumn<int>("pressShift");
    QTest::addColumn<int>("releaseShift");
    // How the band ends: "release", "right" (a right press), "cancel".
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("bandSelected");
    QTest::addColumn<bool>("otherKept");
    // "band" the band's last point, "other" the earlier one, "none".
    QTest::addColumn<QString>("area");

    QTest::newRow("plain: the band alone") << 0 << 0 << "release" << true << false << "band";
    QTest::newRow("Shift at the release deselects")
        << 0 << 1 << "release" << false << false << "none";
    QTest::newRow("Ctrl adds") << 2 << 0 << "release" << true << true << "band";
    QTest::newRow("Ctrl, Shift at the release removes")
        << 2 << 1 << "release" << false << true << "none";
    QTest::newRow("Shift at the press, none at the release selects")
        << 1 << 0 << "release" << true << false << "band";
    QTest::newRow("right press: cleared at the press, nothing more")
        << 0 << 0 << "right" << false << false << "none";
    QTest::newRow("cancelled: cleared at the press, nothing more")
        << 0 << 0 << "cancel" << false << false << "none";
    QTest::newRow("Ctrl, right press: unchanged") << 2 << 0 << "right" << true << true << "other";
}

void tst_editormouse::band()
{
    QFETCH(int, pressShift);
    QFETCH(int, releaseShift);
    QFETCH(QString, end);
    QFETCH(bool, bandSelected);
    QFETCH(bool, otherKept);
    QFETCH(QString, area);
    frmImage form;
    PressReady(form);
    const int h1 = NextShownColumn(0), h2 = NextShownColumn(h1), h3 = NextShownColumn(h2);
    const int v1 = NextShownRow(0), v2 = NextShownRow(v1);
    // The other point selected, with the area; with Ctrl the band's points
    // are selected too, so that Shift has something to take away.
    if (pressShift == 2) {
        Press(form, 0, At(form, h1, v1));
        Press(form, 2, At(form, h2, v1));
        Press(form, 2, At(form, h3, v2));
    } else {
        Press(form, 0, At(form, h3, v2));
    }
    Qmsglobal::SetAreaSelection(h3, v2, h3, v2);
    // Beside the points up left of (h1, v1) to just past (h2, v1).
    const QPointF from = At(form, h1, v1) - QPointF(45, 45);
    const QPointF to = At(form, h2, v1) + QPointF(45, 45);
    form.picSub_MouseDown(1, qint16(pressShift), float(from.x()), float(from.y()));
    QVERIFY(gBandDragging);
    QVERIFY(!gPointDragging);
    form.picSub_MouseMove(1, qint16(releaseShift), float(to.x()), float(to.y()));
    QVERIFY(InBand(h1, v1) && InBand(h2, v1));
    QVERIFY(!InBand(h3, v1) && !InBand(h1, v2));
    QCOMPARE(gBandMarkValue, releaseShift ? 0 : -1);
    QCOMPARE(form.m_BandLeft, qint32(qRound(from.x())));
    QCOMPARE(form.m_BandBottom, qint32(qRound(to.y())));
    if (end == QLatin1String("release"))
        form.picSub_MouseUp(1, qint16(releaseShift), float(to.x()), float(to.y()));
    else if (end == QLatin1String("right"))
        form.picSub_MouseDown(2, 0, float(to.x()), float(to.y()));
    else
        form.CancelMouseOperation();
    QVERIFY(!gBandDragging);
    QCOMPARE(Selected(h1, v1), bandSelected);
    QCOMPARE(Selected(h2, v1), bandSelected);
    QCOMPARE(Selected(h3, v2), otherKept);
    QVERIFY(!Selected(h3, v1));
    const QString areaName = AreaName();
    QCOMPARE(areaName, area == QLatin1String("band") ? QStringLiteral("%1,%2-%1,%2").arg(h2).arg(v1)
                       : area == QLatin1String("other")
                           ? QStringLiteral("%1,%2-%1,%2").arg(h3).arg(v2)
                           : QStringLiteral("none"));
    int count = 0;
    for (bool flag : Qmsglobal::PointSelected)
        count += flag ? 1 : 0;
    QCOMPARE(Qmsglobal::SelectedCount, count);
}

void tst_editormouse::bandEdge()
{
    frmImage form;
    PressReady(form);
    const int h1 = NextShownColumn(0), h2 = NextShownColumn(h1), h3 = NextShownColumn(h2);
    const int v1 = NextShownRow(0), v2 = NextShownRow(v1);
    Press(form, 0, At(form, h3, v2));
    Qmsglobal::SetAreaSelection(h3, v2, h3, v2);
    // An empty band with Ctrl and Shift changes nothing, not even the area.
    const QPointF gap = (At(form, h1, v1) + At(form, h2, v2)) / 2;
    form.picSub_MouseDown(1, 3, float(gap.x()), float(gap.y()));
    QVERIFY(gBandDragging);
    form.picSub_MouseMove(1, 3, float(gap.x() + 30), float(gap.y() + 30));
    form.picSub_MouseUp(1, 3, float(gap.x() + 30), float(gap.y() + 30));
    QVERIFY(Selected(h3, v2));
    QCOMPARE(Qmsglobal::SelectedCount, 1);
    QCOMPARE(AreaName(), QStringLiteral("%1,%2-%1,%2").arg(h3).arg(v2));
    // A corner half a twip short of (h2, v1) rounds onto it: the point is
    // on the edge, so inside.
    const QPointF p = At(form, h2, v1);
    QCOMPARE(p, QPointF(qRound(p.x()), qRound(p.y())));
    const QPointF from = p - QPointF(50, 50);
    form.picSub_MouseDown(1, 0, float(from.x()), float(from.y()));
    form.picSub_MouseUp(1, 0, float(p.x() - 0.5), float(p.y() - 0.5));
    QVERIFY(Selected(h2, v1));
    QCOMPARE(Qmsglobal::SelectedCount, 1);
}

void tst_editormouse::lostRelease_data()
{
    QTest::addColumn<bool>("pointDrag");
    QTest::newRow("band with markers on") << false;
    QTest::newRow("point drag") << true;
}

void tst_editormouse::lostRelease()
{
    // The left button is up when the move comes (its release was lost
    // while events were pumped): the move runs the release at its place.
    QFETCH(bool, pointDrag);
    frmImage form;
    PressReady(form);
    form.m_PixelsPerTwip = 0.1;
    SenderRecorder sender;
    Qmsglobal::Settings.MarkerDisplay = pointDrag ? 0 : 1;
    const int h1 = NextShownColumn(0), h2 = NextShownColumn(h1), v1 = NextShownRow(0);
    const QPointF start = pointDrag ? At(form, h1, v1) : At(form, h1, v1) - QPointF(45, 45);
    const QPointF to = pointDrag ? start + QPointF(200, 0) : At(form, h2, v1) + QPointF(45, 45);
    if (pointDrag)
        Press(form, 0, start);
    Press(form, 0, start);
    QVERIFY(gPointDragging || gBandDragging);
    m_LeftDown = false;
    form.picSub_MouseMove(0, 0, float(to.x()), float(to.y()));
    QVERIFY(!gPointDragging && !gBandDragging);
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    if (pointDrag) {
        QCOMPARE(data.CorrectionPoint(h1, v1).CorrectionPointCoarseHorizontal(), 20.0);
        QCOMPARE(sender.sends, 1);
        // The next click is a click, not a second commit.
        m_LeftDown = true;
        form.picSub_MouseUp(1, 0, float(to.x() + 100), float(to.y()));
        QCOMPARE(sender.sends, 1);
        QCOMPARE(data.CorrectionPoint(h1, v1).CorrectionPointCoarseHorizontal(), 20.0);
    } else {
        QVERIFY(Selected(h1, v1) && Selected(h2, v1));
    }
    Qmsglobal::Settings.MarkerDisplay = 0;
}

namespace {

// Kind 0 with its start points built over the panel.
void StartPointsReady(frmImage& form)
{
    PressReady(form);
    Qmsglobal::CorrectionData->SetCurrentCorrection(0);
    form.BuildCorrectionStartList();
    // The icons on the panel's edges reach beyond it.
    gViewAreaLeft = gViewAreaTop = -2000;
    gViewAreaRight += 2000;
    gViewAreaBottom += 2000;
}

QPointF Middle(const CorrectionStartEntry& entry)
{
    return QPointF((entry.Left + entry.Right) / 2.0, (entry.Top + entry.Bottom) / 2.0);
}

} // namespace

void tst_editormouse::startPointHover()
{
    frmImage form;
    StartPointsReady(form);
    const CorrectionStartEntry top = form.m_CorrectionStartList[1];
    QVERIFY(top.Used);
    Qmsglobal::CorrectionStartPoint = 0;
    Qmsglobal::CurrentQuadrant = 3;
    const QPointF at = Middle(top);
    form.CheckCorrectionAreaMenu();
    QVERIFY(form.MenuAction(QStringLiteral("mnuOptionCorrectionAreaUL"))->isChecked());
    form.picSub_MouseMove(0, 0, float(at.x()), float(at.y()));
    QCOMPARE(Qmsglobal::CorrectionStartPoint, 1);
    QCOMPARE(Qmsglobal::CurrentQuadrant, 1);
    QCOMPARE(form.Window()->cursor().shape(), Qt::SizeAllCursor);
    // The Correction Area menu's mark follows the hover, without a press.
    QVERIFY(form.MenuAction(QStringLiteral("mnuOptionCorrectionAreaT"))->isChecked());
    QVERIFY(!form.MenuAction(QStringLiteral("mnuOptionCorrectionAreaUL"))->isChecked());
    // Over the current start point only the quadrant changes.
    Qmsglobal::CurrentQuadrant = 3;
    Qmsglobal::LinkedQuadrant = {false, false, true, false};
    form.picSub_MouseMove(0, 0, float(at.x()), float(at.y()));
    QCOMPARE(Qmsglobal::CurrentQuadrant, 1);
    QCOMPARE(Qmsglobal::LinkedQuadrant, (std::array<bool, 4>{false, false, true, false}));
    // Beside every icon: the default pointer, the start point and the
    // quadrant kept.
    const QPointF beside(top.Left - 1, top.Top);
    QCOMPARE(form.GetCorrectionStartPoint(beside.x(), beside.y()), -1);
    form.picSub_MouseMove(0, 0, float(beside.x()), float(beside.y()));
    QCOMPARE(form.Window()->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(Qmsglobal::CorrectionStartPoint, 1);
    QCOMPARE(Qmsglobal::CurrentQuadrant, 1);
    // A press beside the start points does nothing with these kinds.
    Press(form, 0, beside);
    QVERIFY(!gPointDragging && !gBandDragging);
}

void tst_editormouse::startPointPress_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("lock");
    QTest::newRow("horizontal only") << 1 << 1;
    QTest::newRow("vertical only") << 2 << 2;
    QTest::newRow("both") << 3 << 0;
}

void tst_editormouse::startPointPress()
{
    QFETCH(int, direction);
    QFETCH(int, lock);
    frmImage form;
    StartPointsReady(form);
    SenderRecorder sender;
    CorrectionStartEntry& top = form.m_CorrectionStartList[1];
    QVERIFY(top.Used);
    top.Direction = direction;
    // Right of the vertical centre line: quadrant 0 for the drag.
    const double cx = (form.m_ViewLeft + form.m_ViewRight) / 2.0;
    QVERIFY(top.Left < cx && cx + 2 <= top.Right);
    Press(form, 0, QPointF(cx + 2, top.Top));
    QVERIFY(gPointDragging);
    QCOMPARE(gDragAxisLock, lock);
    QCOMPARE(Qmsglobal::CurrentQuadrant, 0);
    QCOMPARE(Qmsglobal::CorrectionStartPoint, 1);
    QCOMPARE(sender.sends, 0);
    form.CancelMouseOperation();
    // The ninth of the press, not the icon, becomes current: an icon moved
    // into the top-left ninth.
    QVERIFY(top.Used);
    top.Left = top.Top = 10;
    top.Right = top.Bottom = 100;
    for (int i = 0; i < 9; ++i)
        if (i != 1)
            form.m_CorrectionStartList[size_t(i)].Used = 0;
    Press(form, 0, QPointF(50, 50));
    QVERIFY(gPointDragging);
    QCOMPARE(Qmsglobal::CorrectionStartPoint, 0);
    QCOMPARE(Qmsglobal::CurrentQuadrant, 1);
}

void tst_editormouse::selectAllAndPendingKeyMove()
{
    frmImage form;
    PressReady(form);
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    const int last = data.GridHorizontal() - 1, bottom = data.GridVertical() - 1;
    // Only with a point kind.
    Qmsglobal::CorrectionData->SetCurrentCorrection(0);
    form.ExecutePointAllSelect();
    QCOMPARE(Qmsglobal::SelectedCount, 0);
    Qmsglobal::CorrectionData->SetCurrentCorrection(7);
    form.ExecutePointAllSelect();
    const int h1 = NextShownColumn(0), v1 = NextShownRow(0);
    QVERIFY(Selected(h1, v1) && Selected(last, bottom));
    QCOMPARE(AreaName(), QStringLiteral("%1,%2-%1,%2").arg(last).arg(bottom));
    // A press drops a pending keyboard move: its preview goes back.
    Qmsglobal::MovePoints(7, 0, true, false, false, false);
    QCOMPARE(data.CorrectionPoint(h1, v1).PreviewValue(7, 0), 7.0);
    gPendingKeyMove = 7;
    gPendingKeyMoveDirection = 1;
    form.picSub_MouseDown(2, 0, 10, 10);
    QCOMPARE(gPendingKeyMove, 0.0);
    QCOMPARE(gPendingKeyMoveDirection, 0);
    QCOMPARE(data.CorrectionPoint(h1, v1).PreviewValue(7, 0), 0.0);
    QCOMPARE(data.CorrectionPoint(h1, v1).CorrectionPointCoarseHorizontal(), 0.0);
}

QTEST_MAIN(tst_editormouse)
#include "tst_editormouse.moc"
