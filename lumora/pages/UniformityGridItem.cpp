#include "pages/UniformityGridItem.h"

#include <QBrush>
#include <QPen>

UniformityGridItem::UniformityGridItem(int index, const QRectF& rect, QGraphicsItem* parent)
    : QGraphicsRectItem(rect, parent),
      m_Index(index)
{
    setData(0, index);
    // No contents: the view skips the item when painting, and its own
    // update requests go nowhere; the scene repaints what changed.
    setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsFocusable |
             QGraphicsItem::ItemHasNoContents);
    setBrush(QBrush(QColor(0x40, 0x40, 0x40)));
    setPen(QPen(Qt::black, 1));
}

void UniformityGridItem::SetFocusBlock(bool focusBlock)
{
    m_FocusBlock = focusBlock;
}
