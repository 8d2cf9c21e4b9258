/*
 * Shows a block grid in a view, turns it in quarter steps and passes key steps and selection calls
 * to its scene, which holds the grid and the selection. The view itself keeps only the angle, the
 * two style sheets and whether it has been shown. The first show sizes the scene and lays out the
 * blocks; after that the scene's selection signal is passed on as the view's own. The background
 * is cached, so a turn, a new background brush or a change of the enabled state has to drop the
 * cached picture.
 */
#include "pages/UniformityGridWidget.h"

#include "pages/UniformityGridScene.h"
#include "widgets/ApplyStyleSheet.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTransform>

namespace {
// Arrow keys on the turned picture, by angle index, as the keys they mean
// in grid terms.
Qt::Key MapArrowKey(int key, int angleIndex)
{
    // A row is the angle index, a column the pressed key. At index 1 the picture is turned 90
    // degrees clockwise and the grid's left edge lies on top, so Up reads table[1][0] and becomes
    // Left.
    static const Qt::Key table[4][4] = {
        // Up, Down, Left, Right
        {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right},
        {Qt::Key_Left, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up},
        {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left},
        {Qt::Key_Right, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down},
    };
    int column = 0;
    switch (key) {
    case Qt::Key_Up: column = 0; break;
    case Qt::Key_Down: column = 1; break;
    case Qt::Key_Left: column = 2; break;
    default: column = 3; break;
    }
    // The mask keeps the row within 0..3. Keys other than Up, Down and Left count as Right, so the
    // caller must let only arrow keys through.
    return table[angleIndex & 3][column];
}
} // namespace

UniformityGridWidget::UniformityGridWidget(QWidget* parent)
    : QGraphicsView(parent),
      m_Scene(new UniformityGridScene(this))
{
    // setScene does not take ownership; the scene is deleted with the view because the view was
    // given to it as its parent.
    setScene(m_Scene);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    // The blocks are the scene's background: kept in a picture, a repaint
    // of the view copies it, and a selection step redraws only the blocks
    // that changed in it.
    setCacheMode(QGraphicsView::CacheBackground);
    connect(m_Scene, &UniformityGridScene::selectChanged, this,
            &UniformityGridWidget::selectChanged);
}

void UniformityGridWidget::SetGridSize(int columns, int rows)
{
    // The turn is undone before the layout, so GetRotation gives 0 after a change of size and a
    // caller showing the angle has to read it again.
    SetRotation(0);
    m_Scene->SetGridSize(columns, rows);
}

void UniformityGridWidget::SetPanelResolution(int horizontal, int vertical)
{
    m_Scene->SetPanelResolution(horizontal, vertical);
}

void UniformityGridWidget::SetRotation(int angleIndex)
{
    if (angleIndex < 0 || angleIndex > 3)
        return;
    // The pivot is the middle of the view at its present size, (271, 271) for a 542 x 542 view.
    // The steps apply to a point in reverse: move the pivot to the origin, turn, move back.
    const int cx = width() / 2;
    const int cy = height() / 2;
    QTransform transform;
    transform.translate(cx, cy);
    transform.rotate(90.0 * angleIndex);
    transform.translate(-cx, -cy);
    setTransform(transform);
    // The cached background was drawn at the former angle.
    resetCachedContent();
    m_AngleIndex = angleIndex;
}

int UniformityGridWidget::GetColumnCount() const
{
    return m_Scene->ColumnCount();
}

int UniformityGridWidget::GetRowCount() const
{
    return m_Scene->RowCount();
}

void UniformityGridWidget::GetSelectedCells(int& firstColumn, int& firstRow, int& lastColumn,
                                            int& lastRow) const
{
    firstColumn = m_Scene->FirstColumn();
    firstRow = m_Scene->FirstRow();
    lastColumn = m_Scene->LastColumn();
    lastRow = m_Scene->LastRow();
}

QPointF UniformityGridWidget::GetSelectionStart() const
{
    return m_Scene->AnchorPoint();
}

QPointF UniformityGridWidget::GetSelectionEnd() const
{
    return m_Scene->EndPoint();
}

QRectF UniformityGridWidget::GetGridRect() const
{
    return m_Scene->GridRect();
}

void UniformityGridWidget::SelectRange(const QPointF& start, const QPointF& end)
{
    m_Scene->SelectRange(start, end);
}

void UniformityGridWidget::SetStyleSheets(const QString& normal, const QString& focused)
{
    m_NormalSheet = normal;
    m_FocusedSheet = focused;
    f_ApplySheet(hasFocus() ? m_FocusedSheet : m_NormalSheet);
}

void UniformityGridWidget::f_ApplySheet(const QString& sheet)
{
    // Dropping the cache makes every visible block draw again, so the brush is compared before and
    // after and the cache goes only when the background really changed.
    const QBrush before = viewport()->palette().brush(viewport()->backgroundRole());
    f_ApplyStyleSheet(this, sheet);
    // The cached picture holds the background between the blocks.
    if (viewport()->palette().brush(viewport()->backgroundRole()) != before)
        resetCachedContent();
}

void UniformityGridWidget::UpdateView()
{
    // The enabled state decides whether the blocks show, so a caller has to set it before calling
    // this.
    m_Scene->Refresh(isEnabled());
}

void UniformityGridWidget::drawBackground(QPainter* painter, const QRectF& rect)
{
    if (painter->device() != viewport()) {
        // The cached picture keeps what was drawn before; a part drawn
        // again starts from the viewport's own background, as it would on
        // the screen.
        painter->save();
        // Source mode replaces the pixels together with their alpha, so the transparent fill
        // erases the old drawing. Under the usual SourceOver mode it would leave everything as it
        // was.
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->fillRect(rect, Qt::transparent);
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter->fillRect(rect, viewport()->palette().brush(viewport()->backgroundRole()));
        painter->restore();
    }
    QGraphicsView::drawBackground(painter, rect);
}

void UniformityGridWidget::changeEvent(QEvent* event)
{
    QGraphicsView::changeEvent(event);
    // A disabled view may show another background between the blocks.
    if (event->type() == QEvent::EnabledChange)
        resetCachedContent();
}

void UniformityGridWidget::showEvent(QShowEvent* event)
{
    QGraphicsView::showEvent(event);
    if (m_ShownOnce)
        return;
    // Later shows keep the scene rectangle and the selection, since laying the grid out again
    // would discard the selection.
    m_ShownOnce = true;
    // The frame takes one pixel each side: a 542 x 542 view shows a
    // 540 x 540 scene.
    m_Scene->setSceneRect(0, 0, width() - 2, height() - 2);
    // The blocks are laid out over the scene rectangle, so it has to be set first.
    m_Scene->BuildGrid();
    setMouseTracking(true);
}

void UniformityGridWidget::keyPressEvent(QKeyEvent* event)
{
    // Every key is accepted before the tests, so none goes on to the parent widget, and without a
    // call to the base class the arrows never scroll the view.
    event->accept();
    const int columns = m_Scene->ColumnCount();
    const int rows = m_Scene->RowCount();
    const int focus = m_Scene->FocusIndex();
    if (columns <= 0 || rows <= 0 || focus < 0)
        return;
    const int key = event->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right)
        return;
    // Blocks are numbered row by row: with 17 columns, index 40 is row 2, column 6. The test for
    // zero columns above also protects this division.
    int row = focus / columns;
    int column = focus % columns;
    switch (MapArrowKey(key, m_AngleIndex)) {
    // A step past the edge is held at the edge, so the same block is chosen again instead of
    // wrapping round.
    case Qt::Key_Up: row = qMax(0, row - 1); break;
    case Qt::Key_Down: row = qMin(rows - 1, row + 1); break;
    case Qt::Key_Left: column = qMax(0, column - 1); break;
    default: column = qMin(columns - 1, column + 1); break;
    }
    if (event->modifiers() & Qt::ShiftModifier)
        m_Scene->ExtendSelection(row, column);
    else
        m_Scene->SelectCell(row, column);
}

void UniformityGridWidget::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
}

void UniformityGridWidget::focusInEvent(QFocusEvent* event)
{
    f_ApplySheet(m_FocusedSheet);
    QGraphicsView::focusInEvent(event);
}

void UniformityGridWidget::focusOutEvent(QFocusEvent* event)
{
    f_ApplySheet(m_NormalSheet);
    QGraphicsView::focusOutEvent(event);
}
