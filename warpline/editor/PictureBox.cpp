/*
 * Draws retained images and turns mouse and focus events into signals. Callers fetch the image
 * with SizedImage, draw into it and request a repaint; paintEvent then only copies it to the
 * widget. The button box reports its index with each signal and remembers the pressed button from
 * press to release, which is how a click is recognised.
 */
#include "warpline/editor/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

#include "warpline/editor/CorrectionView.h"

PictureBox::PictureBox(const QString& name, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
}

QImage& PictureBox::SizedImage(QColor fill)
{
    const qreal ratio = devicePixelRatioF();
    const QSize size(qMax(1, qRound(width() * ratio)), qMax(1, qRound(height() * ratio)));
    // Only a change of pixel size replaces the image; otherwise the earlier drawing stays and fill
    // is ignored. A 100 x 50 box at ratio 1.5 gets 150 x 75 pixels.
    if (m_Image.size() != size) {
        m_Image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_Image.setDevicePixelRatio(ratio);
        m_Image.fill(fill);
    }
    return m_Image;
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (m_Image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_Image);
}

ImageButton::ImageButton(int index, QWidget* parent)
    : PictureBox(QStringLiteral("picImage%1").arg(index), parent),
      m_Index(index)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void ImageButton::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    emit MouseMoved(m_Index);
}

void ImageButton::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit Pressed(m_Index);
    const Qt::MouseButton button = event->button();
    const qint16 code = ViewMouse::ButtonsOf(button);
    const qint16 shift = ViewMouse::ShiftOf(event->modifiers());
    // A second button pressed during a press starts no click of its own.
    if (m_PressedButton == Qt::NoButton && code != 0)
        m_PressedButton = button;
    emit MouseDown(m_Index, code, shift, event->pos().x(), event->pos().y());
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // Releasing another button leaves the remembered press in place, so its own release can still
    // click.
    if (event->button() != m_PressedButton)
        return;
    m_PressedButton = Qt::NoButton;
    if (rect().contains(event->pos()))
        emit Clicked(m_Index);
}

void ImageButton::focusInEvent(QFocusEvent* event)
{
    PictureBox::focusInEvent(event);
    emit GotFocus(m_Index);
}
