/*
 * Paints a button's retained image from the widget's top-left corner.
 */
#include "warpline/editor/ImageButton.h"

#include <QPainter>

ImageButton::ImageButton(int index, QWidget* parent)
    : QWidget(parent),
      m_Index(index)
{
    setObjectName(QStringLiteral("picImage%1").arg(index));
}

void ImageButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    // SetPicture alone leaves m_Image null, so nothing is painted.
    if (m_Image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_Image);
}
