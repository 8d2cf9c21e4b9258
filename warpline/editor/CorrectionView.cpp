#include "warpline/editor/CorrectionView.h"

#include <QPainter>

CorrectionView::CorrectionView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("picSub"));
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
    painter.drawImage(QPoint(0, 0), *m_Image);
}
