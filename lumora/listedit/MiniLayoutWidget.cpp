/*
 * Draws a group's layout as a scaled preview of fixed tiles and reports clicks on them. The owner
 * hands in the store, style and lists, then calls UpdateView, which reads them afresh, marks the
 * selected tiles and places or hides each one. Mouse presses and keys both end in OnClicked, which
 * joins the tile number with the Ctrl state recorded just before. Styles are applied once, at the
 * first show, so the style and the store have to be set by then.
 */
#include "listedit/MiniLayoutWidget.h"

#include "base/ExceptionLog.h"
#include "listedit/LayoutProjectorWidget.h"
#include "listedit/LayoutView.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "widgets/ApplyStyleSheet.h"
#include "widgets/DesignStyle.h"
#include "widgets/ProjectorTree.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Usable width and height of the preview; a tile adds 2 px each way and
// stands 3 px in.
const int kSpanWidth = 265;
const int kSpanHeight = 155;

// Starting places only; UpdateView gives each tile it shows a rectangle scaled to the layout.
const QRect kFirstPlaces[MiniLayoutWidget::TileCount] = {
    QRect(10, 10, 71, 51), QRect(90, 10, 71, 51), QRect(170, 10, 71, 51),
    QRect(10, 70, 71, 51), QRect(90, 70, 71, 51), QRect(170, 70, 71, 51)};

} // namespace

MiniLayoutWidget::MiniLayoutWidget(QWidget* parent)
    : QWidget(parent)
{
    try {
        if (objectName().isEmpty())
            setObjectName(QStringLiteral("MiniLayoutWidget"));
        setFixedSize(PreviewWidth, PreviewHeight);

        // Created before the tiles because later siblings stack on top; made after them, it would
        // cover them.
        m_pCentralWidget = new QWidget(this);
        m_pCentralWidget->setObjectName(QStringLiteral("centralWidget"));
        m_pCentralWidget->setGeometry(0, 0, PreviewWidth, PreviewHeight);

        for (int i = 0; i < TileCount; ++i) {
            auto* tile = new LayoutProjectorWidget(this);
            tile->setObjectName(QStringLiteral("projectorItem%1").arg(i + 1));
            tile->setFocusPolicy(Qt::StrongFocus);
            tile->setGeometry(kFirstPlaces[i]);
            m_Tiles.append(tile);
        }
        for (int i = 1; i < TileCount; ++i)
            setTabOrder(m_Tiles.at(i - 1), m_Tiles.at(i));

        ConnectTiles();
        setAcceptDrops(true);
    } LUMORA_CATCH_LOG_RETHROW
}

// The tiles are children and are deleted in QWidget's destructor, after this body has run, so they
// can still send signals while the derived part is already gone.
MiniLayoutWidget::~MiniLayoutWidget()
{
    // A tile losing the focus while the preview goes must reach no slot.
    for (LayoutProjectorWidget* tile : qAsConst(m_Tiles))
        tile->disconnect(this);
}

void MiniLayoutWidget::ConnectTiles()
{
    for (LayoutProjectorWidget* tile : qAsConst(m_Tiles)) {
        connect(tile, &LayoutProjectorWidget::clicked, this, &MiniLayoutWidget::OnClicked);
        // clicked carries only a number, so the press is watched as well to learn whether Ctrl was
        // held.
        connect(tile, &LayoutProjectorWidget::mousePressed, this,
                &MiniLayoutWidget::f_OnTileMousePressed);
    }
}

// Keeps the pointer without owning it; the tiles change at the next UpdateView.
void MiniLayoutWidget::SetData(CLumoraData* data)
{
    m_pData = data;
}

void MiniLayoutWidget::SetDesignStyle(CDesignStyle* style)
{
    m_pStyle = style;
}

void MiniLayoutWidget::SetLists(QList<PJ_LIST_SELECTION_INFO>* projectorListSelection,
                                QList<int>* layoutedProjectors)
{
    m_pSelection = projectorListSelection;
    m_pLayouted = layoutedProjectors;
}

LayoutProjectorWidget* MiniLayoutWidget::Tile(int index) const
{
    return index >= 0 && index < m_Tiles.size() ? m_Tiles.at(index) : nullptr;
}

int MiniLayoutWidget::f_LayoutedCount() const
{
    return m_pLayouted ? m_pLayouted->size() : 0;
}

int MiniLayoutWidget::f_Language() const
{
    return m_pData ? m_pData->m_LanguageInfo.m_nLanguage : 0;
}

QRect MiniLayoutWidget::GetTileRect(int position) const
{
    try {
        const CGroupLayout* layout = FindGroupLayout(m_pData, CurrentLayoutGroupId(m_pSelection));
        if (!layout)
            return QRect();
        // Only positions with a cell count: the lists may be shorter than
        // the laid-out list.
        const int n = qMin(f_LayoutedCount(), layout->m_Cells.size());
        // The minima start high and the maxima at 0 so that the first cell replaces them. With no
        // cell counted, cols and rows become 0 - 11 + 2 = -9 and the check below returns an empty
        // rectangle before any division.
        int minX = 11;
        int minY = 11;
        int maxX = 0;
        int maxY = 0;
        for (int i = 0; i < n; ++i) {
            const QPoint& cell = layout->m_Cells.at(i);
            minX = qMin(minX, cell.x());
            minY = qMin(minY, cell.y());
            maxX = qMax(maxX, cell.x());
            maxY = qMax(maxY, cell.y());
        }
        // A tile covers two grid steps each way, hence the + 2: one for the inclusive range and
        // one for the second half of the last tile. Cells (0,0) and (2,0) give cols 4 and rows 2,
        // so tiles are 66 * 2 - 2 = 130 wide and 77 * 2 - 2 = 152 high, with left edges at 0 and 2
        // * 265 / 4 = 132.
        const int cols = maxX - minX + 2;
        const int rows = maxY - minY + 2;
        if (cols <= 0 || rows <= 0 || position < 0 || position >= layout->m_Cells.size())
            return QRect();
        const int tileW = (kSpanWidth / cols) * 2 - 2;
        const int tileH = (kSpanHeight / rows) * 2 - 2;
        const QPoint& cell = layout->m_Cells.at(position);
        // Multiplies before dividing, so that the rounding loss does not grow with the column.
        const int left = (cell.x() - minX) * kSpanWidth / cols;
        const int top = (cell.y() - minY) * kSpanHeight / rows;
        return QRect(left, top, tileW, tileH);
    } LUMORA_CATCH_AND_LOG
    return QRect();
}

void MiniLayoutWidget::UpdateView()
{
    try {
        const int groupId = CurrentLayoutGroupId(m_pSelection);
        const CGroupLayout* layout = groupId < 0 ? nullptr : FindGroupLayout(m_pData, groupId);

        // The mark is set on all tiles, including those hidden below, so a tile that is shown
        // again carries no old mark.
        for (int i = 0; i < TileCount; ++i) {
            bool selected = false;
            if (layout && i < layout->m_ProjectorIds.size()) {
                const int id = layout->m_ProjectorIds.at(i);
                if (id != CGroupLayout::EmptyPlace) {
                    // A layout was found, so the group id came from a first entry and the
                    // selection pointer is not null.
                    for (const PJ_LIST_SELECTION_INFO& entry : qAsConst(*m_pSelection)) {
                        if (entry.kind == ProjectorTree::KindProjector && entry.id == id) {
                            selected = true;
                            break;
                        }
                    }
                }
            }
            m_Tiles.at(i)->SetSelected(selected);
        }

        // More laid-out projectors than tiles hides the whole preview instead of showing a part:
        // with 7, n > TileCount holds for each tile. An empty place within the range still gets
        // its tile, with an empty name.
        const int n = layout ? f_LayoutedCount() : 0;
        for (int i = 0; i < TileCount; ++i) {
            LayoutProjectorWidget* tile = m_Tiles.at(i);
            // A position the layout holds no id or cell for keeps its tile
            // hidden, whatever the laid-out list says.
            if (n == 0 || n > TileCount || i >= n || !HasLayoutPosition(layout, i)) {
                tile->hide();
                continue;
            }
            tile->show();
            tile->SetTileGeometry(GetTileRect(i), LayoutProjectorWidget::KindPreview);
            tile->SetLayoutNumber(i + 1);
            tile->SetProjectorName(GetLayoutProjectorText(m_pData, groupId, i));
            tile->RefreshStyle();
        }
    } LUMORA_CATCH_AND_LOG
}

// Stores the modifiers for the click that follows; OnClicked uses them up.
void MiniLayoutWidget::f_OnTileMousePressed(QWidget* /*widget*/, QMouseEvent* event)
{
    m_bPressModifiersKnown = true;
    m_PressModifiers = event->modifiers();
}

void MiniLayoutWidget::OnClicked(int num)
{
    try {
        const Qt::KeyboardModifiers modifiers =
            m_bPressModifiersKnown ? m_PressModifiers : QGuiApplication::keyboardModifiers();
        // Cleared after one use, so that a later click without a recorded press asks the
        // application for the keyboard state instead of reusing old modifiers.
        m_bPressModifiersKnown = false;
        emit ProjectorClicked(num, modifiers.testFlag(Qt::ControlModifier));
    } LUMORA_CATCH_AND_LOG
}

int MiniLayoutWidget::f_FocusedTileIndex() const
{
    for (int i = 0; i < m_Tiles.size(); ++i) {
        if (m_Tiles.at(i)->hasFocus())
            return i;
    }
    return -1;
}

QWidget* MiniLayoutWidget::GetFocusWidget() const
{
    const int index = f_FocusedTileIndex();
    return index < 0 ? nullptr : m_Tiles.at(index);
}

void MiniLayoutWidget::RestoreFocus(QWidget* widget)
{
    if (widget)
        widget->setFocus(Qt::OtherFocusReason);
}

// A key pressed on a focused tile arrives here only if the tile leaves the event ignored, since Qt
// then passes it to the parent. The index is zero-based and the click number starts at 1, hence
// the + 1.
void MiniLayoutWidget::keyPressEvent(QKeyEvent* event)
{
    try {
        const int index = f_FocusedTileIndex();
        if (index >= 0 && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return)) {
            // The key event says whether Ctrl is held.
            m_bPressModifiersKnown = true;
            m_PressModifiers = event->modifiers();
            OnClicked(index + 1);
        }
        QWidget::keyPressEvent(event);
    } LUMORA_CATCH_AND_LOG
}

// Needs a design style, which showEvent checks before calling.
void MiniLayoutWidget::f_ApplyStyles()
{
    const CDesignStyle& style = *m_pStyle;
    const int language = f_Language();
    ApplyLayoutLanguageFont(this, language);
    f_ApplyStyleSheet(m_pCentralWidget, style[CDesignStyle::MiniLayoutCentralWidgetStyle]);
    for (LayoutProjectorWidget* tile : qAsConst(m_Tiles)) {
        tile->SetLanguage(language);
        tile->ApplyLanguageFont();
        f_ApplyStyleSheet(tile, style[CDesignStyle::MiniLayoutProjStyle]);
        tile->SetBackgroundStyles(style[CDesignStyle::MiniLayoutBackgroundNormalStyle],
                                  style[CDesignStyle::MiniLayoutBackgroundSelectedStyle],
                                  style[CDesignStyle::MiniLayoutBackgroundNormalHoverStyle],
                                  style[CDesignStyle::MiniLayoutBackgroundSelectedHoverStyle],
                                  style[CDesignStyle::MiniLayoutBackgroundMousePressedStyle]);
        tile->SetFocusBackgroundStyles(
            style[CDesignStyle::MiniLayoutBackgroundFocusNormalStyle],
            style[CDesignStyle::MiniLayoutBackgroundFocusSelectedStyle],
            style[CDesignStyle::MiniLayoutBackgroundFocusNormalHoverStyle],
            style[CDesignStyle::MiniLayoutBackgroundFocusSelectedHoverStyle],
            style[CDesignStyle::MiniLayoutBackgroundFocusMousePressedStyle]);
    }
}

void MiniLayoutWidget::showEvent(QShowEvent* event)
{
    try {
        // The flag is set before the styles are applied, so a style handed in after the first show
        // is not picked up by a later one.
        if (!m_bShown) {
            m_bShown = true;
            if (m_pStyle)
                f_ApplyStyles();
            setMouseTracking(true);
        }
        QWidget::showEvent(event);
    } LUMORA_CATCH_AND_LOG
}

void MiniLayoutWidget::paintEvent(QPaintEvent* /*event*/)
{
    // The central widget and the tiles draw the preview.
}
