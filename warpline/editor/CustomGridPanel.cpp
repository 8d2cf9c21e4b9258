#include "warpline/editor/CustomGridPanel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "warpline/editor/CorrectionView.h"
#include "warpline/link/Units.h"

namespace {

// The key codes the editor's key handlers take; every other key is 0.
qint16 KeyCodeOf(int key)
{
    switch (key) {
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

float TwipsX(const QMouseEvent* event)
{
    return float(event->localPos().x() * Units::TwipsPerPixelX());
}

float TwipsY(const QMouseEvent* event)
{
    return float(event->localPos().y() * Units::TwipsPerPixelY());
}

} // namespace

CustomGridPanel::CustomGridPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PictureSub"));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::ClickFocus);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(127, 127, 127));
    setPalette(colours);

    // The title of the template buttons: white on RGB(128, 128, 128),
    // sized to its text.
    lblRefer = new QLabel(this);
    lblRefer->setObjectName(QStringLiteral("lblRefer"));
    lblRefer->setAutoFillBackground(true);
    QPalette title = lblRefer->palette();
    title.setColor(QPalette::Window, QColor(128, 128, 128));
    title.setColor(QPalette::WindowText, Qt::white);
    lblRefer->setPalette(title);
    lblRefer->adjustSize();

    okbutton = new QPushButton(this);
    okbutton->setObjectName(QStringLiteral("okbutton"));
    okbutton->hide();
    cancelbutton = new QPushButton(this);
    cancelbutton->setObjectName(QStringLiteral("cancelbutton"));
    cancelbutton->hide();
}

void CustomGridPanel::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (!m_Image || m_Image->isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), *m_Image);
}

void CustomGridPanel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    setFocus(Qt::MouseFocusReason);
    emit MousePressed(ViewMouse::ButtonsOf(event->button()), ViewMouse::ShiftOf(event->modifiers()),
                      TwipsX(event), TwipsY(event));
}

void CustomGridPanel::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    emit MouseMoved(ViewMouse::ButtonsOf(event->buttons()), ViewMouse::ShiftOf(event->modifiers()),
                    TwipsX(event), TwipsY(event));
}

void CustomGridPanel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    emit MouseReleased(ViewMouse::ButtonsOf(event->button()),
                       ViewMouse::ShiftOf(event->modifiers()), TwipsX(event), TwipsY(event));
}

void CustomGridPanel::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    emit KeyPressed(KeyCodeOf(event->key()), ViewMouse::ShiftOf(event->modifiers()));
}

void CustomGridPanel::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    if (event->isAutoRepeat())
        return;
    emit KeyReleased(KeyCodeOf(event->key()), ViewMouse::ShiftOf(event->modifiers()));
}
