#pragma once

#include <QGraphicsView>
#include <QPointF>
#include <QRectF>
#include <QString>

class UniformityGridScene;

// The view of a projector's uniformity blocks in which the user selects a
// rectangle of them by mouse or arrow keys. The view turns by the
// projector's mounting angle; the arrow keys follow the turned picture.
class UniformityGridWidget : public QGraphicsView
{
    Q_OBJECT

public:
    explicit UniformityGridWidget(QWidget* parent = nullptr);

    // Turns the view back to 0 degrees and lays the grid out anew.
    void SetGridSize(int columns, int rows);
    // Shapes the blocks from the next layout on.
    void SetPanelResolution(int horizontal, int vertical);
    // Angle index 0..3 for 0, 90, 180 and 270 degrees; others are ignored.
    void SetRotation(int angleIndex);
    int GetRotation() const { return m_AngleIndex; }

    int GetColumnCount() const;
    int GetRowCount() const;
    // First column, first row, last column, last row of the selection;
    // 0, 0, -1, -1 with none.
    void GetSelectedCells(int& firstColumn, int& firstRow, int& lastColumn, int& lastRow) const;
    QPointF GetSelectionStart() const;
    QPointF GetSelectionEnd() const;
    QRectF GetGridRect() const;
    // Replays a recorded selection.
    void SelectRange(const QPointF& start, const QPointF& end);
    // Keeps both sheets; the focused one applies while the view has focus.
    void SetStyleSheets(const QString& normal, const QString& focused);

    UniformityGridScene* Scene() const { return m_Scene; }

public slots:
    // Redraws the selection; the blocks are hidden while the view is
    // disabled.
    void UpdateView();

signals:
    void selectChanged();

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void f_ApplySheet(const QString& sheet);

    UniformityGridScene* m_Scene;
    int m_AngleIndex = 0;
    QString m_NormalSheet;
    QString m_FocusedSheet;
    bool m_ShownOnce = false;
};
