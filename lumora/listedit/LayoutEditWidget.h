#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include "pages/LumoraSubWidget.h"
#include "store/ListSelectionInfo.h"

class CGroupLayout;
class LayoutProjectorWidget;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QFocusEvent;
class QFrame;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QShowEvent;

namespace Ui {
class LayoutEditWidget;
}

// The canvas of the projector list editor on which the user arranges the
// projectors of one layout: a grid of 12 x 12 cells with a tile for each
// laid-out projector. A tile stands on a place (x, y), its top-left cell;
// it covers two cells each way, so x and y run from 0 to 10. The user
// moves the current projector (the first entry of the editor's selection)
// by dragging its tile or with Ctrl + arrow keys. The canvas changes
// nothing itself: each move leaves as MoveLayoutRequest, checked for range
// and overlap first, and what it shows changes only through UpdateView.
// The store and the design style come through the page base, the editor's
// two lists through SetLists.
class LayoutEditWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    static constexpr int TileCount = 6;
    static constexpr int LineCount = 11;
    // Places run from 0 to MaxPlace in both directions.
    static constexpr int MaxPlace = 10;
    // Manhattan distance in pixels a held mouse must travel to start a drag.
    static constexpr int DragStartDistance = 4;

    explicit LayoutEditWidget(QWidget* parent = nullptr);
    ~LayoutEditWidget() override;

    // Both lists stay the owner's; set before the first UpdateView.
    void SetLists(QList<PJ_LIST_SELECTION_INFO>* projectorListSelection,
                  QList<int>* layoutedProjectors);

    // The geometry of orientation 0 (landscape) or 1 (portrait); any other
    // value is taken as landscape.
    static QSize CanvasSize(int orientation);
    static QSize CellSize(int orientation);
    // The rectangle a tile on place (x, y) is handed; the tile stands 3 px
    // right of and below it.
    static QRect TileRect(int orientation, int x, int y);
    // Grid line number 1 to 11, a strip one pixel wide across the canvas.
    static QRect HorizontalLineRect(int orientation, int number);
    static QRect VerticalLineRect(int orientation, int number);
    // The place nearest to a tile's top-left at (dx, dy); it may lie
    // outside 0 to 10.
    static QPoint NearestPlace(int orientation, int dx, int dy);

    // Whether the current projector's tile may land with its top-left at
    // (dx, dy): the nearest place lies on the grid and overlaps no other
    // projector of the shown layout.
    bool CanPlace(int dx, int dy) const;

    // The text of the tile at a position of the group's layout.
    QString GetProjectorText(int position, int groupId) const;

    // The tiles projectorItem1 to projectorItem6.
    LayoutProjectorWidget* Tile(int index) const;
    bool IsDragging() const { return m_bDragging; }

public slots:
    void UpdateView() override;
    void OnMousePressEvent(QWidget* widget, QMouseEvent* event);
    void OnMouseMoveEvent(QWidget* widget, QMouseEvent* event);
    void OnFocusInEvent(QWidget* widget, QFocusEvent* event);

signals:
    // Move the projector at position layoutIndex of the layout at
    // layoutPath to place (x, y).
    void MoveLayoutRequest(const QString& layoutPath, int layoutIndex, int x, int y);
    // The user pressed or focused the tile at that position (0 to 5).
    void LayoutEditSelectionChanged(int layoutIndex);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void f_ApplyStyles();
    void f_PlaceLines(int orientation);
    int f_TileIndex(QWidget* widget) const;
    int f_Language() const;

    // Derived from the current entry at each use.
    const PJ_LIST_SELECTION_INFO* f_CurrentEntry() const;
    int f_CurrentGroupId() const;
    const CGroupLayout* f_CurrentLayout() const;
    QString f_CurrentLayoutPath() const;
    // The id of the current entry when it names a projector, else -1.
    int f_CurrentProjector() const;
    // The position (0 to 5) of the current projector in the shown layout,
    // or -1 when it is not placed there.
    int f_CurrentPosition(const CGroupLayout* layout) const;
    int f_ShownOrientation() const;

    Ui::LayoutEditWidget* ui = nullptr;

    QList<PJ_LIST_SELECTION_INFO>* m_pSelection = nullptr;
    QList<int>* m_pLayouted = nullptr;

    QPoint m_PressPoint;
    QPoint m_HotSpot;
    bool m_bDragging = false;
    bool m_bShown = false;
    // The orientation whose geometry the canvas shows now (0 or 1).
    int m_nShownOrientation = 0;

    QList<QFrame*> m_HorizontalLines;
    QList<QFrame*> m_VerticalLines;
    QList<LayoutProjectorWidget*> m_Tiles;
};
