#pragma once

#include <QGraphicsRectItem>

// One block of the uniformity grid: a plain rectangle that knows its index
// (row x column count + column, also kept as item data 0). It holds the
// block's state (rectangle, fill, edge, selection, visibility, focus) but
// paints nothing itself: the scene draws all blocks in one pass (see
// UniformityGridScene::drawBackground), which for the largest grid is many
// times faster than the view painting 65025 items one by one.
class UniformityGridItem : public QGraphicsRectItem
{
public:
    UniformityGridItem(int index, const QRectF& rect, QGraphicsItem* parent = nullptr);

    int Index() const { return m_Index; }

    // Set by the scene on the block that ends the current selection step;
    // it gets a blue outline instead of the style's dashed frame.
    void SetFocusBlock(bool focusBlock);
    bool IsFocusBlock() const { return m_FocusBlock; }

private:
    int m_Index;
    bool m_FocusBlock = false;
};
