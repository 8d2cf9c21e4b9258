/*
 * Paints a small picture of the screen with the blend zones of its four sides and lets the user
 * drag the lines in it. OnControlChanged puts on/off, range and position of a side into m_State,
 * and painting derives zones, lines and hit rectangles from that. The mouse handlers test against
 * the hit rectangles stored by the last full paint and report drags through one signal per side. A
 * drag does not change m_State itself: a line moves only once the new value comes back through
 * OnControlChanged.
 */
#include "pages/EdgeBlendingDrawWidget.h"

#include "base/ExceptionLog.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

using namespace EdgeBlending;

namespace {

const QColor kBlack(0x00, 0x00, 0x00);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kGrey(0x80, 0x80, 0x80);

// A rectangle by its corners, both inclusive.
QRect f_Corners(int x1, int y1, int x2, int y2)
{
    // The constructor with four ints would take width and height. Here corners 0 and 429 give a
    // width of 430.
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

// W and H are the last pixel column and row, not sizes; with the full size the right and bottom
// lines would fall outside the widget.
void f_DrawBorder(QPainter& painter, int W, int H)
{
    painter.setPen(kWhite);
    painter.drawLine(0, 0, W, 0);
    painter.drawLine(0, 0, 0, H);
    painter.drawLine(0, H, W, H);
    painter.drawLine(W, 0, W, H);
}

} // namespace

EdgeBlendingDrawWidget::EdgeBlendingDrawWidget(QWidget* parent)
    : QWidget(parent)
{
    try {
        if (objectName().isEmpty())
            setObjectName(QStringLiteral("EdgeBlendingDrawWidget"));
        resize(430, 265);
        // Without tracking, moves arrive only while a button is held, and the pointing hand over a
        // line would not appear on hovering.
        setMouseTracking(true);
        setStyleSheet(QString());
        // Disabled until the page allows editing, as SetDrawEnabled keeps it.
        setEnabled(false);
    } LUMORA_CATCH_LOG_RETHROW
}

// Switching off also drops a running drag, without a finishing signal. A disabled widget gets no
// mouse release, so the drag would otherwise still be active when drawing is enabled again.
void EdgeBlendingDrawWidget::SetDrawEnabled(bool on)
{
    m_bDrawOn = on;
    if (!on) {
        m_nDragSide = NoSide;
        m_nDragKind = KindNone;
    }
    update();
    setEnabled(on);
}

// valType selects the one field that is taken, and the other arguments are then ignored: KindRange
// with range 60 leaves on and position alone. Any other valType sets all three. No signal is sent,
// so a drag value can be fed back here without a loop.
void EdgeBlendingDrawWidget::OnControlChanged(int ctl, int valType, bool enable, int range,
                                              int position)
{
    if (IsSideCode(ctl)) {
        CEdgeBlendingSideDraw& side = m_State.side[ctl];
        switch (valType) {
        case KindOnOff: side.on = enable; break;
        case KindRange: side.range = range; break;
        case KindPosition: side.position = position; break;
        default:
            side.on = enable;
            side.range = range;
            side.position = position;
            break;
        }
    }
    update();
}

void EdgeBlendingDrawWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    f_SyncSize();
    const int W = m_State.W;
    const int H = m_State.H;

    painter.setPen(kBlack);
    painter.setBrush(kBlack);
    painter.drawRect(f_Corners(0, 0, W, H));
    if (!m_bDrawOn) {
        f_DrawBorder(painter, W, H);
        return;
    }

    const CEdgeBlendingSideDraw* s = m_State.side;
    // The screen; its outline lies on the position lines, drawn over later.
    painter.setPen(kBlack);
    painter.setBrush(kWhite);
    // With W 429, left position 20 and right position 30 the corners are 20 and 398, a width of
    // 379. The one-pixel outline reaches x 20 + 379 = 399, which is W - 30; that is what the -1 is
    // for.
    painter.drawRect(f_Corners(s[Left].position, s[Top].position, W - s[Right].position - 1,
                               H - s[Bottom].position - 1));

    // Where the fills of two sides overlap, the later one covers the earlier, so this order is
    // part of the picture.
    for (int ctl : {Top, Right, Left, Bottom}) {
        painter.setPen(Qt::NoPen);
        if (s[ctl].on) {
            const CEdgeBlendingZone zone = f_EdgeBlendingZone(m_State, ctl);
            QLinearGradient gradient(zone.gradientStart, zone.gradientEnd);
            gradient.setColorAt(0.0, kWhite);
            gradient.setColorAt(1.0, kBlack);
            painter.setBrush(gradient);
            painter.drawPolygon(zone.corners, Qt::OddEvenFill);
        } else {
            // Room for three rectangles; n tells how many were filled in. One that has no width or
            // height left is skipped.
            QRect fills[3];
            const int n = f_EdgeBlendingOffFills(m_State, ctl, fills);
            painter.setBrush(kWhite);
            for (int i = 0; i < n; ++i) {
                if (fills[i].isValid())
                    painter.drawRect(fills[i]);
            }
        }
    }

    // After the sides, whose fills could otherwise cover the frame.
    f_DrawBorder(painter, W, H);

    CEdgeBlendingLine lines[EdgeBlendingLineCount];
    f_EdgeBlendingLines(m_State, lines);
    for (const CEdgeBlendingLine& line : lines) {
        painter.setPen(s[line.ctl].on ? QColor(QRgb(line.rgb)) : kGrey);
        painter.drawLine(line.from, line.to);
    }
    // Taken from the state just painted, so that a press is tested against the lines the user
    // sees.
    m_HitRects = f_EdgeBlendingHitRects(m_State);
}

void EdgeBlendingDrawWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    f_SyncSize();
    const CEdgeBlendingPick pick =
        f_PickEdgeBlendingLine(event->localPos().toPoint(), m_State, m_HitRects);
    // A press beside the lines starts nothing. A hit is only remembered; the first signal comes
    // with a move or the release.
    if (pick.ctl != NoSide) {
        m_nDragSide = pick.ctl;
        m_nDragKind = pick.kind;
    }
}

void EdgeBlendingDrawWidget::mouseMoveEvent(QMouseEvent* event)
{
    f_SyncSize();
    const QPoint p = event->localPos().toPoint();
    setCursor(f_EdgeBlendingOverLine(p, m_State, m_HitRects) ? Qt::PointingHandCursor
                                                             : Qt::ArrowCursor);
    if (m_nDragSide == NoSide)
        return;
    // A value below 0 is raised to 0, so -7 is reported as 0. False marks an intermediate value.
    f_EmitDrag(qMax(0, f_EdgeBlendingDragValue(p, m_State, m_nDragSide, m_nDragKind)), false);
}

void EdgeBlendingDrawWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_nDragSide == NoSide)
        return;
    f_SyncSize();
    const QPoint p = event->localPos().toPoint();
    const int val = f_EdgeBlendingDragValue(p, m_State, m_nDragSide, m_nDragKind);
    // Sent before the side and kind are cleared, because f_EmitDrag reads both. A press and
    // release without a move still sends this one finishing signal.
    f_EmitDrag(val, true);
    m_nDragSide = NoSide;
    m_nDragKind = KindNone;
}

// Resets the cursor but not the drag: while the button is held, Qt keeps sending moves from
// outside the widget.
void EdgeBlendingDrawWidget::leaveEvent(QEvent* /*event*/)
{
    setCursor(Qt::ArrowCursor);
}

// Called by the paint and mouse handlers before they use the geometry, so a resize needs no
// handler of its own. The initial 430 by 265 gives W 429 and H 264.
void EdgeBlendingDrawWidget::f_SyncSize()
{
    // The last pixel column and row; the page resizes the drawing with its
    // arrangement.
    m_State.W = width() - 1;
    m_State.H = height() - 1;
}

// Needs m_nDragSide and m_nDragKind still set. With NoSide no signal is sent.
void EdgeBlendingDrawWidget::f_EmitDrag(int val, bool isFinish)
{
    const int ctl = m_nDragSide;
    const int kind = m_nDragKind;
    switch (ctl) {
    case Top: emit TopContChangedEvent(ctl, kind, val, isFinish); break;
    case Bottom: emit BtmContChangedEvent(ctl, kind, val, isFinish); break;
    case Right: emit RgtContChangedEvent(ctl, kind, val, isFinish); break;
    case Left: emit LftContChangedEvent(ctl, kind, val, isFinish); break;
    default: break;
    }
}
