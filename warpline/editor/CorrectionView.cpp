/*
 * Paints a borrowed image and turns Qt input into plain numbers for the editor. Each mouse handler
 * accepts its event, packs buttons and modifiers into bit masks, scales the position from pixels
 * to twips and emits a signal. No drag state is kept here, so the connected slots must track it.
 */
#include "warpline/editor/CorrectionView.h"

#include <QMouseEvent>
#include <QPainter>

#include "warpline/link/Units.h"

qint16 ViewMouse::ButtonsOf(Qt::MouseButtons buttons)
{
    // Left and right together give 1 + 2 = 3; a middle button alone gives 0.
    return qint16(((buttons & Qt::LeftButton) ? 1 : 0) | ((buttons & Qt::RightButton) ? 2 : 0));
}

qint16 ViewMouse::ShiftOf(Qt::KeyboardModifiers modifiers)
{
    return qint16(((modifiers & Qt::ShiftModifier) ? 1 : 0) |
                  ((modifiers & Qt::ControlModifier) ? 2 : 0) |
                  ((modifiers & Qt::AltModifier) ? 4 : 0));
}

qint16 ViewKeys::KeyCodeOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_A: return 65;
    case Qt::Key_G: return 71;
    case Qt::Key_M: return 77;
    case Qt::Key_Y: return 89;
    case Qt::Key_Z: return 90;
    case Qt::Key_Menu: return 93;
    default: return 0;
    }
}

namespace {

using ViewMouse::ButtonsOf;
using ViewMouse::ShiftOf;

float TwipsX(const QMouseEvent* event)
{
    // localPos can hold fractions of a pixel, and these survive the scaling.
    return float(event->localPos().x() * Units::TwipsPerPixelX());
}

float TwipsY(const QMouseEvent* event)
{
    return float(event->localPos().y() * Units::TwipsPerPixelY());
}

} // namespace

CorrectionView::CorrectionView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("picSub"));
    // Has Qt fill the widget with the Window colour before paintEvent runs, so the early return
    // there still leaves a grey view.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(127, 127, 127));
    setPalette(colours);
}

void CorrectionView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (!m_Image || m_Image->isNull())
        return;
    QPainter painter(this);
    // No target size is given, so the image is not stretched to fit the widget.
    painter.drawImage(QPoint(0, 0), *m_Image);
}

void CorrectionView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit MousePressed(ButtonsOf(event->button()), ShiftOf(event->modifiers()), TwipsX(event),
                      TwipsY(event));
}

void CorrectionView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    emit MouseMoved(ButtonsOf(event->buttons()), ShiftOf(event->modifiers()), TwipsX(event),
                    TwipsY(event));
}

void CorrectionView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // On release, buttons() no longer contains the button let go, so button() has to name it.
    emit MouseReleased(ButtonsOf(event->button()), ShiftOf(event->modifiers()), TwipsX(event),
                       TwipsY(event));
}
