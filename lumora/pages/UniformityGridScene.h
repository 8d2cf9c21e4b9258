#pragma once

#include <QGraphicsScene>
#include <QPointF>
#include <QRectF>
#include <QVector>

class UniformityGridItem;

// The blocks of a projector's uniformity grid and the rectangle of them the
// user selects. Blocks are laid out row by row over the scene rectangle,
// shaped by the panel resolution when one is known; the selection runs from
// an anchor point (the centre of the block pressed or chosen by key) to an
// end point held inside the blocks.
//
// The items are kept in a vector by index (row x column count + column):
// the scene's own item list is sorted on every query, far too slow for the
// 65025 blocks of the largest grid. For the same reason the block under a
// point and the blocks a selection covers are worked out from the regular
// layout rather than asked of the scene's index. The blocks are drawn by
// the scene in index order (drawBackground), exactly as the items would
// paint themselves, and a change repaints only the rows of blocks whose
// fill, visibility or focus outline changed.
class UniformityGridScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit UniformityGridScene(QObject* parent = nullptr);
    ~UniformityGridScene() override;

    // Lays the grid out anew with the counts (BuildGrid).
    void SetGridSize(int columns, int rows);
    // Takes effect at the next BuildGrid.
    void SetPanelResolution(int horizontal, int vertical);

    // Removes every block and lays the grid out anew over the scene
    // rectangle; the selection, the focus block and the anchor are gone.
    void BuildGrid();

    // Shows (or hides) the blocks, colours the selected ones and takes the
    // selection bounds from them.
    void Refresh(bool visible);

    // Selects the blocks from start to end, end held inside the blocks.
    // Used to replay a recorded selection: an anchor of (-1, -1), left by a
    // press beside the blocks, does not hold it back.
    void SelectRange(const QPointF& start, const QPointF& end);

    // Keyboard steps: the block alone, or the rectangle from the anchor to
    // it. Like a drag, they do nothing while the anchor is (-1, -1).
    void SelectCell(int row, int column);
    void ExtendSelection(int row, int column);

    int ColumnCount() const { return m_Columns; }
    int RowCount() const { return m_Rows; }
    int PanelResolutionH() const { return m_PanelH; }
    int PanelResolutionV() const { return m_PanelV; }
    double BlockWidth() const { return m_BlockWidth; }
    double BlockHeight() const { return m_BlockHeight; }
    QPointF AnchorPoint() const { return m_Anchor; }
    QPointF EndPoint() const { return m_End; }
    int FirstColumn() const { return m_FirstColumn; }
    int FirstRow() const { return m_FirstRow; }
    int LastColumn() const { return m_LastColumn; }
    int LastRow() const { return m_LastRow; }
    QRectF GridRect() const { return m_GridRect; }

    // The block whose rectangle holds the point, -1 for none.
    int BlockIndexAt(const QPointF& point) const;
    QPointF CellCenter(int row, int column) const;
    // The block where the last selection step ended, -1 for none.
    int FocusIndex() const { return m_FocusIndex; }
    UniformityGridItem* Item(int index) const;

signals:
    void selectChanged();

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void f_FlushQueuedWork();
    void f_SelectRange(const QPointF& start, const QPointF& end, bool interactive);
    void f_SelectCells(int firstColumn, int firstRow, int lastColumn, int lastRow);
    void f_SetFocusBlock(int index);
    void f_Press(QGraphicsSceneMouseEvent* event);
    // Notes the block as needing a repaint; f_UpdateDirty asks the views
    // for the covering rectangles: one per run of rows whose changed
    // blocks span the same columns.
    void f_MarkDirty(int index);
    void f_DrawBlocks(QPainter* painter, const QRectF& rect);
    void f_UpdateDirty();

    int m_Columns = 0;
    int m_Rows = 0;
    int m_PanelH = 0;
    int m_PanelV = 0;
    double m_BlockWidth = 0;
    double m_BlockHeight = 0;
    double m_Left = 0;
    double m_Top = 0;
    QPointF m_Anchor{-1, -1};
    QPointF m_End{-1, -1};
    int m_FirstColumn = 0;
    int m_FirstRow = 0;
    int m_LastColumn = -1;
    int m_LastRow = -1;
    QRectF m_GridRect;
    QVector<UniformityGridItem*> m_Items;
    int m_FocusIndex = -1;
    // Per row, the first and last column changed since the last repaint
    // request; first > last for none.
    QVector<int> m_DirtyFirst;
    QVector<int> m_DirtyLast;
    bool m_AnyDirty = false;
};
