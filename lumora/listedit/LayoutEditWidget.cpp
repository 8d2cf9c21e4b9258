/*
 * Shows the projectors of the selected layout as tiles on a grid and turns drags and Ctrl+arrow
 * keys into move requests. Pressing or focusing a tile reports its index, and the owner is
 * expected to answer by selecting that projector, because drop and key handling act on the
 * selected entry and not on the tile touched. The canvas itself writes nothing to the layout: it
 * emits MoveLayoutRequest, and a tile changes place when UpdateView reads the stored cells again.
 * While a drag runs, a flag holds back refreshes and focus reports.
 */
#include "listedit/LayoutEditWidget.h"

#include "ui_LayoutEditWidget.h"

#include "base/ExceptionLog.h"
#include "listedit/LayoutProjectorWidget.h"
#include "listedit/LayoutView.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "widgets/ApplyStyleSheet.h"
#include "widgets/DesignStyle.h"
#include "widgets/ProjectorTree.h"

#include <QBitmap>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>

#include <cmath>

namespace {

// Mouse positions are rounded to whole pixels, halves upwards.
int RoundHalfUp(qreal value)
{
    // floor rounds downwards for negative values as well, where a bare cast would cut towards
    // zero: -0.7 becomes floor(-0.2) = -1, not 0. Points left of or above the canvas need this.
    return static_cast<int>(std::floor(value + 0.5));
}

QPoint RoundedPoint(const QPointF& point)
{
    return QPoint(RoundHalfUp(point.x()), RoundHalfUp(point.y()));
}

bool IsPlaceOnGrid(const QPoint& place)
{
    return place.x() >= 0 && place.x() <= LayoutEditWidget::MaxPlace && place.y() >= 0 &&
           place.y() <= LayoutEditWidget::MaxPlace;
}

// Tiles cover two cells each way: two places closer than two cells in both
// directions overlap.
bool PlacesOverlap(const QPoint& a, const QPoint& b)
{
    // (2, 3) and (3, 4) overlap, while (2, 3) and (4, 3) just fit side by side, being two cells
    // apart in x.
    return qAbs(a.x() - b.x()) <= 1 && qAbs(a.y() - b.y()) <= 1;
}

} // namespace

LayoutEditWidget::LayoutEditWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    try {
        ui = new Ui::LayoutEditWidget;
        ui->setupUi(this);

        // The order in these lists carries meaning: line i stands for grid line i + 1, and tile i
        // shows position i of the layout.
        m_HorizontalLines = {ui->line_hor01, ui->line_hor02, ui->line_hor03, ui->line_hor04,
                             ui->line_hor05, ui->line_hor06, ui->line_hor07, ui->line_hor08,
                             ui->line_hor09, ui->line_hor10, ui->line_hor11};
        m_VerticalLines = {ui->line_ver01, ui->line_ver02, ui->line_ver03, ui->line_ver04,
                           ui->line_ver05, ui->line_ver06, ui->line_ver07, ui->line_ver08,
                           ui->line_ver09, ui->line_ver10, ui->line_ver11};
        m_Tiles = {ui->projectorItem1, ui->projectorItem2, ui->projectorItem3,
                   ui->projectorItem4, ui->projectorItem5, ui->projectorItem6};

        for (LayoutProjectorWidget* tile : qAsConst(m_Tiles)) {
            connect(tile, &LayoutProjectorWidget::mousePressed, this,
                    &LayoutEditWidget::OnMousePressEvent);
            connect(tile, &LayoutProjectorWidget::mouseMoved, this,
                    &LayoutEditWidget::OnMouseMoveEvent);
            connect(tile, &LayoutProjectorWidget::focusIn, this, &LayoutEditWidget::OnFocusInEvent);
        }
        setAcceptDrops(true);
    } LUMORA_CATCH_LOG_RETHROW
}

LayoutEditWidget::~LayoutEditWidget()
{
    // A tile losing the focus while the canvas goes must reach no slot.
    for (LayoutProjectorWidget* tile : qAsConst(m_Tiles))
        tile->disconnect(this);
    delete ui;
}

void LayoutEditWidget::SetLists(QList<PJ_LIST_SELECTION_INFO>* projectorListSelection,
                                QList<int>* layoutedProjectors)
{
    // Neither list is copied or owned; both are read afresh at each refresh, drop and key press.
    m_pSelection = projectorListSelection;
    m_pLayouted = layoutedProjectors;
}

LayoutProjectorWidget* LayoutEditWidget::Tile(int index) const
{
    return index >= 0 && index < m_Tiles.size() ? m_Tiles.at(index) : nullptr;
}

// ---- geometry -------------------------------------------------------------

QSize LayoutEditWidget::CanvasSize(int orientation)
{
    // Twelve cells each way plus one pixel: 12 * 53 + 1 = 637 and 12 * 35 + 1 = 421. Portrait
    // swaps the two sides.
    return orientation == 1 ? QSize(421, 637) : QSize(637, 421);
}

QSize LayoutEditWidget::CellSize(int orientation)
{
    return orientation == 1 ? QSize(35, 53) : QSize(53, 35);
}

QRect LayoutEditWidget::TileRect(int orientation, int x, int y)
{
    const QSize cell = CellSize(orientation);
    // A tile is slightly smaller than its two by two cells, 100 x 65 within 106 x 70 in landscape,
    // so neighbours two cells apart keep a gap. Place (2, 1) in landscape starts at pixel (106,
    // 35).
    const QSize tile = orientation == 1 ? QSize(65, 100) : QSize(100, 65);
    return QRect(QPoint(cell.width() * x, cell.height() * y), tile);
}

QRect LayoutEditWidget::HorizontalLineRect(int orientation, int number)
{
    return QRect(0, CellSize(orientation).height() * number, CanvasSize(orientation).width(), 1);
}

QRect LayoutEditWidget::VerticalLineRect(int orientation, int number)
{
    return QRect(CellSize(orientation).width() * number, 0, 1, CanvasSize(orientation).height());
}

QPoint LayoutEditWidget::NearestPlace(int orientation, int dx, int dy)
{
    // In landscape the point (80, 40) gives 80 / 53 = 1.51 and 40 / 35 = 1.14, so place (2, 1).
    // The result may lie outside the grid and callers have to check it: -26 still snaps to column
    // 0, but -27 gives -1.
    const QSize cell = CellSize(orientation);
    // The cell sizes are odd, so a whole-pixel point never lies halfway.
    return QPoint(qRound(qreal(dx) / cell.width()), qRound(qreal(dy) / cell.height()));
}

void LayoutEditWidget::f_PlaceLines(int orientation)
{
    for (int i = 0; i < m_HorizontalLines.size(); ++i)
        m_HorizontalLines.at(i)->setGeometry(HorizontalLineRect(orientation, i + 1));
    for (int i = 0; i < m_VerticalLines.size(); ++i)
        m_VerticalLines.at(i)->setGeometry(VerticalLineRect(orientation, i + 1));
}

// ---- the current entry ----------------------------------------------------

const PJ_LIST_SELECTION_INFO* LayoutEditWidget::f_CurrentEntry() const
{
    // Points into the selection list, so it must not be kept beyond a change of that list.
    return m_pSelection && !m_pSelection->isEmpty() ? &m_pSelection->first() : nullptr;
}

int LayoutEditWidget::f_CurrentGroupId() const
{
    return CurrentLayoutGroupId(m_pSelection);
}

const CGroupLayout* LayoutEditWidget::f_CurrentLayout() const
{
    // Null without an entry as well as for a group the store does not know; a result other than
    // null therefore also means that there is an entry.
    return f_CurrentEntry() ? FindGroupLayout(m_pData, f_CurrentGroupId()) : nullptr;
}

QString LayoutEditWidget::f_CurrentLayoutPath() const
{
    const PJ_LIST_SELECTION_INFO* entry = f_CurrentEntry();
    if (!entry)
        return QString();
    if (entry->kind != ProjectorTree::KindProjector)
        return entry->path;
    // A projector entry's path is its layout's path, a backslash and the
    // projector's display name.
    return entry->path.left(qMax(0, entry->path.size() - entry->name.size() - 1));
}

// EmptyPlace stands for no projector selected, which callers have to test before comparing it with
// layout ids, as vacant positions carry the same value.
int LayoutEditWidget::f_CurrentProjector() const
{
    const PJ_LIST_SELECTION_INFO* entry = f_CurrentEntry();
    // A group or layout entry carries a group id, which names no projector.
    return entry && entry->kind == ProjectorTree::KindProjector ? entry->id
                                                                : CGroupLayout::EmptyPlace;
}

int LayoutEditWidget::f_CurrentPosition(const CGroupLayout* layout) const
{
    const int projectorId = f_CurrentProjector();
    if (!layout || projectorId == CGroupLayout::EmptyPlace)
        return -1;
    const int position = layout->IndexOfProjector(projectorId);
    // A position beyond the tiles is treated like none, since no tile could show it.
    return position >= 0 && position < TileCount ? position : -1;
}

int LayoutEditWidget::f_ShownOrientation() const
{
    return m_nShownOrientation;
}

int LayoutEditWidget::f_Language() const
{
    return m_pData ? m_pData->m_LanguageInfo.m_nLanguage : 0;
}

QString LayoutEditWidget::GetProjectorText(int position, int groupId) const
{
    return GetLayoutProjectorText(m_pData, groupId, position);
}

// ---- placement ------------------------------------------------------------

bool LayoutEditWidget::CanPlace(int dx, int dy) const
{
    try {
        // The arguments are the pixel position of the tile's upper left corner, snapped to a place
        // in the same way as dropEvent does it, so the test and the later request agree.
        const QPoint place = NearestPlace(f_ShownOrientation(), dx, dy);
        if (!IsPlaceOnGrid(place))
            return false;
        const CGroupLayout* layout = f_CurrentLayout();
        // Without a layout there is nothing to collide with, and the grid bounds alone decide.
        if (!layout)
            return true;
        const int current = f_CurrentProjector();
        for (int i = 0; i < layout->m_ProjectorIds.size(); ++i) {
            const int id = layout->m_ProjectorIds.at(i);
            // The dragged projector must not block itself, or a shift by one cell, say from (4, 4)
            // to (5, 4), would be refused because of its own old place. Vacant positions and those
            // without a cell take up no room.
            if (id == CGroupLayout::EmptyPlace || id == current || !HasLayoutPosition(layout, i))
                continue;
            if (PlacesOverlap(place, layout->m_Cells.at(i)))
                return false;
        }
        return true;
    } LUMORA_CATCH_AND_LOG
    return false;
}

// ---- refresh --------------------------------------------------------------

void LayoutEditWidget::UpdateView()
{
    try {
        // The dragged tile keeps its place until the drop.
        if (m_bDragging)
            return;

        const PJ_LIST_SELECTION_INFO* entry = f_CurrentEntry();
        const int groupId = f_CurrentGroupId();
        // A group the store does not hold is shown as no entry.
        const CGroupLayout* layout = f_CurrentLayout();

        for (int i = 0; i < TileCount; ++i) {
            // Testing the layout first also covers the entry, which is not null whenever a layout
            // was found. The id is compared only for a projector entry, because a group's id could
            // equal a projector's.
            const bool selected = layout && entry->kind == ProjectorTree::KindProjector &&
                                  i < layout->m_ProjectorIds.size() &&
                                  layout->m_ProjectorIds.at(i) != CGroupLayout::EmptyPlace &&
                                  layout->m_ProjectorIds.at(i) == entry->id;
            // Set on hidden tiles too, so that no mark of an earlier selection stays behind.
            m_Tiles.at(i)->SetSelected(selected);
        }

        const int orientation = layout ? layout->m_Orientation : 0;
        // For a stored value other than 0 and 1 the canvas keeps its last size and orientation,
        // and the tiles below are laid out by that one.
        if (orientation == 0 || orientation == 1) {
            m_nShownOrientation = orientation;
            const QSize size = CanvasSize(orientation);
            resize(size);
            ui->centralWidget->resize(size);
            f_PlaceLines(orientation);
        }

        // The laid-out list gives the number of tiles and the layout their cells; without either,
        // n is 0 and the canvas is left empty.
        const int n = layout && m_pLayouted ? m_pLayouted->size() : 0;
        const int kind = m_nShownOrientation == 1 ? LayoutProjectorWidget::KindPortrait
                                                  : LayoutProjectorWidget::KindLandscape;
        for (int i = 0; i < TileCount; ++i) {
            LayoutProjectorWidget* tile = m_Tiles.at(i);
            // A position the layout holds no id or cell for keeps its tile
            // hidden, whatever the laid-out list says.
            if (n == 0 || n > TileCount || i >= n || !HasLayoutPosition(layout, i)) {
                // More laid-out projectors than tiles hide the whole set instead of showing a part
                // of it.
                tile->hide();
                continue;
            }
            const QPoint& cell = layout->m_Cells.at(i);
            tile->show();
            tile->SetTileGeometry(TileRect(m_nShownOrientation, cell.x(), cell.y()), kind);
            // Numbers shown to the user start at 1, while positions in requests and signals start
            // at 0.
            tile->SetLayoutNumber(i + 1);
            tile->SetProjectorName(GetProjectorText(i, groupId));
            tile->RefreshStyle();
        }
    } LUMORA_CATCH_AND_LOG
}

// ---- tile events ----------------------------------------------------------

int LayoutEditWidget::f_TileIndex(QWidget* widget) const
{
    // Compared by pointer, and the index found is the layout position. A widget that is not one of
    // the tiles gives -1, which makes the callers stop.
    for (int i = 0; i < m_Tiles.size(); ++i) {
        if (m_Tiles.at(i) == widget)
            return i;
    }
    return -1;
}

void LayoutEditWidget::OnMousePressEvent(QWidget* widget, QMouseEvent* event)
{
    try {
        if (!event || event->button() != Qt::LeftButton)
            return;
        const int index = f_TileIndex(widget);
        if (index < 0)
            return;
        // Kept in the tile's own coordinates, as the move handler measures the drag distance
        // against it in the same system.
        m_PressPoint = RoundedPoint(event->localPos());
        // Reported at the press already, so that the projector can be selected before a drag
        // begins; the drop moves whichever projector is selected then.
        emit LayoutEditSelectionChanged(index);
    } LUMORA_CATCH_AND_LOG
}

void LayoutEditWidget::OnFocusInEvent(QWidget* widget, QFocusEvent* /*event*/)
{
    try {
        // A change of focus during a drag must not change the selection, or the drop would move
        // another projector.
        if (m_bDragging)
            return;
        const int index = f_TileIndex(widget);
        if (index >= 0)
            emit LayoutEditSelectionChanged(index);
    } LUMORA_CATCH_AND_LOG
}

void LayoutEditWidget::OnMouseMoveEvent(QWidget* widget, QMouseEvent* event)
{
    try {
        // The flag also keeps move events that arrive while the drag's own loop runs from starting
        // a second drag.
        if (!event || !(event->buttons() & Qt::LeftButton) || m_bDragging)
            return;
        const int index = f_TileIndex(widget);
        if (index < 0)
            return;
        const QPoint point = RoundedPoint(event->localPos());
        // The distance is the sum of both directions: from (10, 10) to (13, 14) it is 3 + 4 = 7.
        // Shorter movements stay a plain click.
        if ((point - m_PressPoint).manhattanLength() < DragStartDistance)
            return;

        LayoutProjectorWidget* tile = m_Tiles.at(index);
        // Above the tiles, so that the drag events over them reach the
        // canvas, whichever orientation it shows.
        ui->moveAreaWidget->setGeometry(rect());
        ui->moveAreaWidget->show();
        ui->moveAreaWidget->raise();
        m_bDragging = true;
        // Where the mouse holds the tile. The drag handlers subtract it from the cursor to get the
        // tile's corner: a cursor at (200, 100) with a hot spot of (40, 30) gives (160, 70), in
        // landscape place (3, 2).
        m_HotSpot = point;

        // Left empty, but needed: QDrag does not start without mime data, and takes ownership of
        // it. The handlers recognise the drag by its source, not by its content.
        auto* mimeData = new QMimeData;
        auto* drag = new QDrag(this);
        drag->setMimeData(mimeData);
        // Taken before HideParts, so that the picture under the cursor still shows the whole tile.
        QPixmap image = tile->grab();
        image.setMask(image.createHeuristicMask(true));
        drag->setPixmap(image);
        drag->setHotSpot(m_HotSpot);

        tile->HideParts();
        // Guarded pointers turn null when their object is deleted, which is how the code after
        // exec can tell whether the canvas and the tile still exist.
        QPointer<LayoutEditWidget> self(this);
        QPointer<LayoutProjectorWidget> dragged(tile);
        // Blocks until the drop or a cancel; the enter, move and drop handlers below run inside
        // this call.
        drag->exec(Qt::MoveAction);
        // The drag runs its own event loop; the editor may have gone.
        if (!self)
            return;
        // A drop has reset the flag already; this covers a cancelled drag, after which refreshes
        // would otherwise stay blocked.
        m_bDragging = false;
        if (dragged) {
            dragged->ShowParts();
            dragged->ClearPressed();
        }
        ui->moveAreaWidget->hide();
        ui->moveAreaWidget->setGeometry(QRect(QPoint(0, 0), CanvasSize(0)));
    } LUMORA_CATCH_AND_LOG
}

// ---- drag and drop --------------------------------------------------------

void LayoutEditWidget::dragEnterEvent(QDragEnterEvent* event)
{
    try {
        // Drags from other widgets or programs are refused, since the hot spot and the selected
        // projector describe this canvas's own drag only.
        if (event->source() != this) {
            event->ignore();
            return;
        }
        const QPoint topLeft = RoundedPoint(event->posF()) - m_HotSpot;
        if (CanPlace(topLeft.x(), topLeft.y())) {
            event->acceptProposedAction();
        } else {
            // Accepted without an action, so that the move events keep
            // coming and a free place can still be found.
            event->setDropAction(Qt::IgnoreAction);
            event->accept();
        }
    } LUMORA_CATCH_AND_LOG
}

void LayoutEditWidget::dragMoveEvent(QDragMoveEvent* event)
{
    try {
        // Tested anew at each move, so ignoring a blocked place does not end the drag; the next
        // free place is accepted again.
        const QPoint topLeft = RoundedPoint(event->posF()) - m_HotSpot;
        if (event->source() == this && CanPlace(topLeft.x(), topLeft.y()))
            event->acceptProposedAction();
        else
            event->ignore();
    } LUMORA_CATCH_AND_LOG
}

void LayoutEditWidget::dropEvent(QDropEvent* event)
{
    try {
        // The refresh the request causes must not be suppressed.
        m_bDragging = false;
        const QString layoutPath = f_CurrentLayoutPath();
        const QPoint topLeft = RoundedPoint(event->posF()) - m_HotSpot;
        const QPoint place = NearestPlace(f_ShownOrientation(), topLeft.x(), topLeft.y());
        // The dragged projector is found through the selection, not through the drag. Without a
        // selected projector in this layout the position is -1 and the drop is refused.
        const int position = f_CurrentPosition(f_CurrentLayout());
        // The store takes the place unchecked, so it is checked here once
        // more.
        if (position < 0 || !CanPlace(topLeft.x(), topLeft.y())) {
            event->ignore();
            return;
        }
        // Answered before the request is sent, as the receiver may refresh the canvas while the
        // emit is still running.
        event->acceptProposedAction();
        emit MoveLayoutRequest(layoutPath, position, place.x(), place.y());
    } LUMORA_CATCH_AND_LOG
}

// ---- keys -----------------------------------------------------------------

void LayoutEditWidget::keyPressEvent(QKeyEvent* event)
{
    // Ctrl with an arrow key moves the selected projector by one cell, or swaps it with a
    // projector that is in the way.
    try {
        // Keys reach the canvas from a focused tile and go no further.
        event->accept();
        const PJ_LIST_SELECTION_INFO* entry = f_CurrentEntry();
        if (!entry || entry->kind != ProjectorTree::KindProjector ||
            !(event->modifiers() & Qt::ControlModifier))
            return;

        QPoint step;
        switch (event->key()) {
        case Qt::Key_Left: step = QPoint(-1, 0); break;
        case Qt::Key_Right: step = QPoint(1, 0); break;
        case Qt::Key_Up: step = QPoint(0, -1); break;
        case Qt::Key_Down: step = QPoint(0, 1); break;
        default: return;
        }

        const CGroupLayout* layout = f_CurrentLayout();
        const int position = f_CurrentPosition(layout);
        // Not placed in the shown layout, or placed without a cell: nothing
        // to move.
        if (position < 0 || !HasLayoutPosition(layout, position))
            return;
        // A copy, because the first of two requests may change the stored cells before the second
        // one is sent; the same holds for the other projector's cell below.
        const QPoint from = layout->m_Cells.at(position);
        const QPoint to = from + step;
        // At the edge the key does nothing; there is no wrapping round to the other side.
        if (!IsPlaceOnGrid(to))
            return;

        const QString layoutPath = f_CurrentLayoutPath();
        const int current = layout->m_ProjectorIds.at(position);
        for (int i = 0; i < layout->m_ProjectorIds.size(); ++i) {
            const int id = layout->m_ProjectorIds.at(i);
            if (id == CGroupLayout::EmptyPlace || id == current || !HasLayoutPosition(layout, i))
                continue;
            const QPoint other = layout->m_Cells.at(i);
            // With the current projector at (2, 0) and another at (4, 0), a step right leads to
            // (3, 0), which overlaps. The other one is sent to (2, 0) and the current one to (4,
            // 0), so it moves two cells.
            if (PlacesOverlap(to, other)) {
                // The one in the way takes the old place, the current one
                // takes the other's.
                emit MoveLayoutRequest(layoutPath, i, from.x(), from.y());
                emit MoveLayoutRequest(layoutPath, position, other.x(), other.y());
                // The loop must not go on after the requests: the layout it walks over may have
                // been changed by them.
                return;
            }
        }
        emit MoveLayoutRequest(layoutPath, position, to.x(), to.y());
    } LUMORA_CATCH_AND_LOG
}

// ---- show and paint -------------------------------------------------------

void LayoutEditWidget::f_ApplyStyles()
{
    // Expects a style to be set; showEvent checks this before the call.
    const CDesignStyle& style = *m_pDesignStyle;
    const int language = f_Language();
    ApplyLanguageFont();
    f_ApplyStyleSheet(ui->centralWidget, style[CDesignStyle::MiniLayoutCentralWidgetStyle]);
    for (LayoutProjectorWidget* tile : qAsConst(m_Tiles)) {
        tile->SetLanguage(language);
        tile->ApplyLanguageFont();
        f_ApplyStyleSheet(tile, style[CDesignStyle::LayoutEditProjStyle]);
        tile->SetBackgroundStyles(style[CDesignStyle::LayoutEditBackgroundNormalStyle],
                                  style[CDesignStyle::LayoutEditBackgroundSelectedStyle],
                                  style[CDesignStyle::LayoutEditBackgroundNormalHoverStyle],
                                  style[CDesignStyle::LayoutEditBackgroundSelectedHoverStyle],
                                  style[CDesignStyle::LayoutEditBackgroundMousePressedStyle]);
        tile->SetFocusBackgroundStyles(
            style[CDesignStyle::LayoutEditBackgroundFocusNormalStyle],
            style[CDesignStyle::LayoutEditBackgroundFocusSelectedStyle],
            style[CDesignStyle::LayoutEditBackgroundFocusNormalHoverStyle],
            style[CDesignStyle::LayoutEditBackgroundFocusSelectedHoverStyle],
            style[CDesignStyle::LayoutEditBackgroundFocusMousePressedStyle]);
    }
    for (QFrame* line : qAsConst(m_HorizontalLines)) {
        f_ApplyStyleSheet(line, style[CDesignStyle::LayoutEditLineHoriStyle]);
    }
    for (QFrame* line : qAsConst(m_VerticalLines)) {
        f_ApplyStyleSheet(line, style[CDesignStyle::LayoutEditLineVertStyle]);
    }
    // Gives the lines their places even when the canvas is shown before its first refresh.
    f_PlaceLines(m_nShownOrientation);
}

void LayoutEditWidget::showEvent(QShowEvent* event)
{
    try {
        if (!m_bShown) {
            // Set first, so the set-up is tried once and not repeated at later shows, even if
            // styling fails.
            m_bShown = true;
            if (m_pDesignStyle)
                f_ApplyStyles();
            // Shown only while a drag runs; lying on top, it would take
            // every mouse event of the tiles.
            ui->moveAreaWidget->setAttribute(Qt::WA_TranslucentBackground);
            ui->moveAreaWidget->hide();
            setMouseTracking(true);
        }
        LumoraSubWidget::showEvent(event);
    } LUMORA_CATCH_AND_LOG
}

void LayoutEditWidget::paintEvent(QPaintEvent* /*event*/)
{
    // The central widget, the lines and the tiles draw the canvas.
}
