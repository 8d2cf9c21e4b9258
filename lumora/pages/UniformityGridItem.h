#pragma once

#include <QGraphicsRectItem>

// One block of the uniformity grid: a plain rectangle that knows its index
// (row x column count + column, also kept as item data 0). It paints no
// dashed selection frame; the block where the last selection step ended
// gets a blue outline instead.
class UniformityGridItem : public QGraphicsRectItem
{
public:
    UniformityGridItem(int index, const QRectF& rect, QGraphicsItem* parent = nullptr);

    int Index() const { return m_Index; }

    // Set by the scene on the block that ends the current selection step.
    void SetFocusBlock(bool focusBlock);
    bool IsFocusBlock() const { return m_FocusBlock; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

private:
    int m_Index;
    bool m_FocusBlock = false;
};
