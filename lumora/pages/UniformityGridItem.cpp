#include "pages/UniformityGridItem.h"

#include <QBrush>
#include <QPainter>
#include <QPen>

namespace {
const QColor kFocusOutline(0x41, 0x9E, 0xFD);
}

UniformityGridItem::UniformityGridItem(int index, const QRectF& rect, QGraphicsItem* parent)
    : QGraphicsRectItem(rect, parent),
      m_Index(index)
{
    setData(0, index);
    setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsFocusable);
    setBrush(QBrush(QColor(0x40, 0x40, 0x40)));
    setPen(QPen(Qt::black, 1));
}

void UniformityGridItem::SetFocusBlock(bool focusBlock)
{
    if (m_FocusBlock == focusBlock)
        return;
    m_FocusBlock = focusBlock;
    update();
}

void UniformityGridItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                               QWidget* widget)
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    // Drawn here rather than by the base class, which would add the
    // style's dashed frame to a selected item; the fill shows the selection.
    painter->setPen(pen());
    painter->setBrush(brush());
    painter->drawRect(rect());
    if (m_FocusBlock) {
        const qreal w = pen().widthF() > 0 ? pen().widthF() : 1.0;
        painter->setPen(QPen(kFocusOutline, w));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect().adjusted(0, 0, -w, -w));
    }
}
