/*
 * Shows an image drawn elsewhere and turns the widget's raw input into signals. Each mouse or key
 * event is accepted, so it does not travel on to the parent widget; its button, key and modifier
 * codes go through ViewMouse and ViewKeys, and mouse positions are converted from pixels to twips.
 * The connected receiver decides what the input means, as the panel itself changes nothing but the
 * focus. Painting reads the image through a borrowed pointer, which must stay valid for as long as
 * it is set.
 */
#include "warpline/editor/CustomGridPanel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "warpline/editor/CorrectionView.h"
#include "warpline/link/Units.h"

namespace {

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
    // Without an image the automatically filled grey background stays visible.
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
    // Qt names no single button for a move, so the held buttons are passed; press and release pass
    // the one button that changed.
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
    emit KeyPressed(ViewKeys::KeyCodeOf(event->key()), ViewMouse::ShiftOf(event->modifiers()));
}

void CustomGridPanel::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    // A key held down can therefore give many KeyPressed signals but a single KeyReleased at the
    // end.
    if (event->isAutoRepeat())
        return;
    emit KeyReleased(ViewKeys::KeyCodeOf(event->key()), ViewMouse::ShiftOf(event->modifiers()));
}
