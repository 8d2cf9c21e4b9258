#include "pages/UniformityGridScene.h"

#include "pages/UniformityGridItem.h"

#include <QBrush>
#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
const QBrush kBlockBrush(QColor(0x40, 0x40, 0x40));
const QBrush kSelectedBrush(QColor(0x8C, 0xC5, 0xFE));
const QColor kFocusOutline(0x41, 0x9E, 0xFD);
const QPointF kNoAnchor(-1, -1);
} // namespace

UniformityGridScene::UniformityGridScene(QObject* parent)
    : QGraphicsScene(parent)
{
    // Nothing asks the scene where its blocks are (the layout answers), and
    // a spatial index of tens of thousands of them costs at every layout
    // and at every paint of the view.
    setItemIndexMethod(QGraphicsScene::NoIndex);
}

UniformityGridScene::~UniformityGridScene()
{
    f_FlushQueuedWork();
}

void UniformityGridScene::f_FlushQueuedWork()
{
    // The scene queues every item it is given for polishing at the next turn
    // of the event loop, and removing an item still queued searches that
    // queue: taking tens of thousands of blocks out in the turn that added
    // them would be quadratic (seconds for the largest grid). Running the
    // scene's queued calls now empties the queue; they would run next anyway.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void UniformityGridScene::SetGridSize(int columns, int rows)
{
    m_Columns = qMax(0, columns);
    m_Rows = qMax(0, rows);
    // Laid out at once: the item indices must always follow the counts.
    BuildGrid();
}

void UniformityGridScene::SetPanelResolution(int horizontal, int vertical)
{
    m_PanelH = horizontal;
    m_PanelV = vertical;
}

void UniformityGridScene::BuildGrid()
{
    m_Items.clear();
    m_FocusIndex = -1;
    f_FlushQueuedWork();
    clear();
    // The blocks paint nothing of their own: the whole picture changes.
    invalidate(sceneRect().adjusted(-2, -2, 2, 2), QGraphicsScene::BackgroundLayer);
    m_DirtyFirst.fill(m_Columns, m_Rows);
    m_DirtyLast.fill(-1, m_Rows);
    m_AnyDirty = false;
    m_FirstColumn = 0;
    m_FirstRow = 0;
    m_LastColumn = -1;
    m_LastRow = -1;
    m_Anchor = QPointF(0, 0);
    m_End = QPointF(0, 0);
    m_GridRect = QRectF();
    m_BlockWidth = 0;
    m_BlockHeight = 0;
    m_Left = 0;
    m_Top = 0;
    if (m_Columns <= 0 || m_Rows <= 0)
        return;

    const double s = sceneRect().width();
    const double t = sceneRect().height();
    const int c = m_Columns;
    const int r = m_Rows;
    if (m_PanelH > 0 && m_PanelV > 0) {
        const double ph = m_PanelH;
        const double pv = m_PanelV;
        if (ph > pv) {
            m_BlockWidth = s / c;
            m_BlockHeight = (pv * t / ph) / r;
        } else {
            m_BlockHeight = t / r;
            m_BlockWidth = (ph * s / pv) / c;
        }
    } else if (2 * r < c) {
        m_BlockWidth = s / c;
        m_BlockHeight = 2 * m_BlockWidth;
    } else {
        m_BlockHeight = t / r;
        m_BlockWidth = m_BlockHeight / 2;
    }
    m_Left = (s - c * m_BlockWidth) / 2;
    m_Top = (t - r * m_BlockHeight) / 2;

    m_Items.reserve(c * r);
    for (int row = 0; row < r; ++row) {
        for (int column = 0; column < c; ++column) {
            auto* item = new UniformityGridItem(
                row * c + column, QRectF(m_Left + column * m_BlockWidth,
                                         m_Top + row * m_BlockHeight, m_BlockWidth, m_BlockHeight));
            addItem(item);
            m_Items.append(item);
        }
    }
    m_GridRect = QRectF(m_Left, m_Top, c * m_BlockWidth - 1, r * m_BlockHeight - 1);
}

void UniformityGridScene::Refresh(bool visible)
{
    m_FirstColumn = 0;
    m_FirstRow = 0;
    m_LastColumn = -1;
    m_LastRow = -1;
    if (m_Columns <= 0 || m_Rows <= 0)
        return;
    bool first = true;
    for (UniformityGridItem* item : qAsConst(m_Items)) {
        const bool selected = item->isSelected();
        const QBrush& brush = selected ? kSelectedBrush : kBlockBrush;
        if (item->isVisible() != visible || item->brush() != brush) {
            item->setVisible(visible);
            item->setBrush(brush);
            f_MarkDirty(item->Index());
        }
        if (!selected)
            continue;
        const int column = item->Index() % m_Columns;
        const int row = item->Index() / m_Columns;
        if (first) {
            m_FirstColumn = column;
            m_FirstRow = row;
            first = false;
        }
        m_LastColumn = column;
        m_LastRow = row;
    }
    f_UpdateDirty();
}

void UniformityGridScene::SelectRange(const QPointF& start, const QPointF& end)
{
    f_SelectRange(start, end, false);
}

void UniformityGridScene::SelectCell(int row, int column)
{
    const QPointF centre = CellCenter(row, column);
    f_SelectRange(centre, centre, true);
}

void UniformityGridScene::ExtendSelection(int row, int column)
{
    f_SelectRange(m_Anchor, CellCenter(row, column), true);
}

int UniformityGridScene::BlockIndexAt(const QPointF& point) const
{
    if (m_Items.isEmpty() || m_BlockWidth <= 0 || m_BlockHeight <= 0)
        return -1;
    const double fx = std::floor((point.x() - m_Left) / m_BlockWidth);
    const double fy = std::floor((point.y() - m_Top) / m_BlockHeight);
    if (!(fx >= 0 && fx < m_Columns && fy >= 0 && fy < m_Rows))
        return -1;
    return static_cast<int>(fy) * m_Columns + static_cast<int>(fx);
}

QPointF UniformityGridScene::CellCenter(int row, int column) const
{
    return QPointF(m_Left + (column + 0.5) * m_BlockWidth, m_Top + (row + 0.5) * m_BlockHeight);
}

UniformityGridItem* UniformityGridScene::Item(int index) const
{
    return index >= 0 && index < m_Items.size() ? m_Items.at(index) : nullptr;
}

void UniformityGridScene::f_SelectRange(const QPointF& start, const QPointF& end, bool interactive)
{
    // QPointF compares fuzzily: a relative tolerance of 1e-12 per
    // coordinate, an absolute one where a coordinate is 0.
    if (start == m_Anchor && end == m_End)
        return;
    if (interactive && m_Anchor == kNoAnchor)
        return;

    QPointF limited = end;
    if (!m_GridRect.isNull()) {
        limited.setX(qBound(m_GridRect.left(), end.x(), m_GridRect.left() + m_GridRect.width()));
        limited.setY(qBound(m_GridRect.top(), end.y(), m_GridRect.top() + m_GridRect.height()));
    }
    m_End = limited;
    const int endIndex = BlockIndexAt(limited);
    f_SetFocusBlock(endIndex);
    m_Anchor = start;

    const double width = limited.x() - start.x();
    const double height = limited.y() - start.y();
    if (width == 0 && height == 0) {
        if (endIndex >= 0)
            f_SelectCells(endIndex % m_Columns, endIndex / m_Columns, endIndex % m_Columns,
                          endIndex / m_Columns);
        else
            f_SelectCells(0, 0, -1, -1);
    } else if (m_BlockWidth > 0 && m_BlockHeight > 0) {
        // A block covers [x, x + width) by [y, y + height); the selection
        // rectangle holds its edges.
        const double minX = qMin(start.x(), limited.x());
        const double maxX = qMax(start.x(), limited.x());
        const double minY = qMin(start.y(), limited.y());
        const double maxY = qMax(start.y(), limited.y());
        const double c0 = std::floor((minX - m_Left) / m_BlockWidth);
        const double c1 = std::floor((maxX - m_Left) / m_BlockWidth);
        const double r0 = std::floor((minY - m_Top) / m_BlockHeight);
        const double r1 = std::floor((maxY - m_Top) / m_BlockHeight);
        const auto clampColumn = [this](double v) {
            return static_cast<int>(qBound(-1.0, v, static_cast<double>(m_Columns)));
        };
        const auto clampRow = [this](double v) {
            return static_cast<int>(qBound(-1.0, v, static_cast<double>(m_Rows)));
        };
        f_SelectCells(qMax(0, clampColumn(c0)), qMax(0, clampRow(r0)),
                      qMin(m_Columns - 1, clampColumn(c1)), qMin(m_Rows - 1, clampRow(r1)));
    }

    Refresh(true);
    emit selectChanged();
}

void UniformityGridScene::f_SelectCells(int firstColumn, int firstRow, int lastColumn, int lastRow)
{
    for (UniformityGridItem* item : qAsConst(m_Items)) {
        const int column = item->Index() % m_Columns;
        const int row = item->Index() / m_Columns;
        item->setSelected(column >= firstColumn && column <= lastColumn && row >= firstRow &&
                          row <= lastRow);
    }
}

void UniformityGridScene::f_SetFocusBlock(int index)
{
    if (index != m_FocusIndex) {
        if (UniformityGridItem* old = Item(m_FocusIndex)) {
            old->SetFocusBlock(false);
            f_MarkDirty(m_FocusIndex);
        }
        if (Item(index))
            f_MarkDirty(index);
    }
    m_FocusIndex = index;
    if (UniformityGridItem* item = Item(index)) {
        item->SetFocusBlock(true);
        item->setFocus(Qt::OtherFocusReason);
    }
}

void UniformityGridScene::f_Press(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    const int index = BlockIndexAt(event->scenePos());
    if (index < 0) {
        // Beside the blocks: the selection stays, but drags and arrow keys
        // wait for the next press on a block.
        m_Anchor = kNoAnchor;
        m_End = kNoAnchor;
        return;
    }
    m_Anchor = CellCenter(index / m_Columns, index % m_Columns);
    f_SelectRange(m_Anchor, m_Anchor, true);
}

void UniformityGridScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    f_Press(event);
}

void UniformityGridScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    f_Press(event);
}

void UniformityGridScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    if (event->buttons() & Qt::LeftButton)
        f_SelectRange(m_Anchor, event->scenePos(), true);
}

void UniformityGridScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
}

void UniformityGridScene::f_MarkDirty(int index)
{
    const int row = index / m_Columns;
    const int column = index % m_Columns;
    m_DirtyFirst[row] = qMin(m_DirtyFirst[row], column);
    m_DirtyLast[row] = qMax(m_DirtyLast[row], column);
    m_AnyDirty = true;
}

void UniformityGridScene::f_UpdateDirty()
{
    if (!m_AnyDirty)
        return;
    m_AnyDirty = false;
    // A block's edge is half a pen wide outside its rectangle, and the
    // neighbours that share the edge are drawn again in their turn.
    const auto flush = [this](int firstRow, int lastRow, int firstColumn, int lastColumn) {
        // The blocks are background: a view that caches it redraws them.
        invalidate(QRectF(m_Left + firstColumn * m_BlockWidth, m_Top + firstRow * m_BlockHeight,
                          (lastColumn - firstColumn + 1) * m_BlockWidth,
                          (lastRow - firstRow + 1) * m_BlockHeight)
                       .adjusted(-2, -2, 2, 2),
                   QGraphicsScene::BackgroundLayer);
    };
    int runStart = -1;
    for (int row = 0; row <= m_Rows; ++row) {
        const bool dirty = row < m_Rows && m_DirtyFirst[row] <= m_DirtyLast[row];
        if (runStart >= 0 && (!dirty || m_DirtyFirst[row] != m_DirtyFirst[runStart] ||
                              m_DirtyLast[row] != m_DirtyLast[runStart])) {
            flush(runStart, row - 1, m_DirtyFirst[runStart], m_DirtyLast[runStart]);
            runStart = -1;
        }
        if (dirty && runStart < 0)
            runStart = row;
    }
    m_DirtyFirst.fill(m_Columns);
    m_DirtyLast.fill(-1);
}

void UniformityGridScene::drawBackground(QPainter* painter, const QRectF& rect)
{
    QGraphicsScene::drawBackground(painter, rect);
    if (m_Items.isEmpty() || m_BlockWidth <= 0 || m_BlockHeight <= 0)
        return;
    // A cached background is redrawn in the rectangles of its clip region,
    // which a drag step keeps to the blocks that changed; each rectangle
    // is drawn on its own (clipped to it) so that every pixel still sees
    // its blocks in index order.
    const QRegion clip = painter->hasClipping() ? painter->clipRegion() : QRegion();
    if (clip.rectCount() > 1) {
        for (const QRect& part : clip) {
            painter->save();
            painter->setClipRect(part, Qt::IntersectClip);
            f_DrawBlocks(painter, QRectF(part));
            painter->restore();
        }
        return;
    }
    f_DrawBlocks(painter, clip.isEmpty() ? rect : rect.intersected(clip.boundingRect()));
}

void UniformityGridScene::f_DrawBlocks(QPainter* painter, const QRectF& rect)
{
    // The blocks meeting the rectangle and one more all round for their
    // edges; the clip keeps the rest.
    const auto clamp = [](double v, int count) {
        return static_cast<int>(qBound(0.0, v, static_cast<double>(count - 1)));
    };
    const int c0 = clamp(std::floor((rect.left() - m_Left) / m_BlockWidth) - 1, m_Columns);
    const int c1 = clamp(std::floor((rect.right() - m_Left) / m_BlockWidth) + 1, m_Columns);
    const int r0 = clamp(std::floor((rect.top() - m_Top) / m_BlockHeight) - 1, m_Rows);
    const int r1 = clamp(std::floor((rect.bottom() - m_Top) / m_BlockHeight) + 1, m_Rows);

    // In index order, the order the items are stacked in: where neighbours
    // share an edge, the later one's fill and edge come out on top.
    painter->setPen(m_Items.first()->pen());
    painter->setBrush(m_Items.first()->brush());
    for (int row = r0; row <= r1; ++row) {
        for (int column = c0; column <= c1; ++column) {
            const UniformityGridItem* item = m_Items.at(row * m_Columns + column);
            if (!item->isVisible())
                continue;
            if (painter->brush() != item->brush())
                painter->setBrush(item->brush());
            if (painter->pen() != item->pen())
                painter->setPen(item->pen());
            painter->drawRect(item->rect());
            if (item->IsFocusBlock()) {
                const qreal w = item->pen().widthF() > 0 ? item->pen().widthF() : 1.0;
                painter->setPen(QPen(kFocusOutline, w));
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(item->rect().adjusted(0, 0, -w, -w));
                painter->setPen(item->pen());
                painter->setBrush(item->brush());
            }
        }
    }
}
