// The custom grid panel PictureSub: its layout, its drawing into a retained
// image, the marking of rows and columns by handle, band and popup, and
// its life cycle (opening, templates, Save and Cancel). The panel edits
// m_PanelColumn and m_PanelRow only; the user grid changes at Save.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "warpline/editor/ButtonBar.h"
#include "warpline/editor/CorrectionView.h"
#include "warpline/editor/CustomGridPanel.h"
#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/LinePlot.h"
#include "warpline/editor/ParamPanel.h"
#include "warpline/editor/PictureBox.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/Qmsresource.h"
#include "warpline/link/ShellState.h"
#include "warpline/link/Units.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/NumberRules.h"
#include "warpline/model/Profile.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Selection.h"

double gGridImageOffsetX = 0;
double gGridImageOffsetY = 0;
double gGridImageOffsetAdjX = 0;
double gGridImageOffsetAdjY = 0;

namespace {

const QColor kPanelColour(127, 127, 127);
constexpr QRgb kMarkedHandle = 0xff8000ff; // RGB(128, 0, 255)
constexpr QRgb kUnmarkedHandle = 0xff000000;
// Room for the handles: the grid begins this far inside the view
// rectangle on the left and at the top, the handles lie as far outside.
constexpr double kHandleRoom = 300;
constexpr double kScrollThickness = 300;
// The corner icon's centre lies this far below the column handles' line.
constexpr double kCornerIconDrop = 30;
// Room between the buttons along the top edge and the handles' strip.
constexpr double kStripGap = 60;

QPen Black()
{
    QPen pen(Qt::black, 0);
    pen.setCosmetic(true);
    return pen;
}

const clsResolution& CurrentEntry()
{
    return Qmsglobal::ResolutionList.Resolution(Qmsglobal::ResolutionList.CurrentID());
}

// Entries 9 to 11: image offsets on both axes, so the two outer columns
// and rows on each side lie outside the image.
bool HasImageOffsets()
{
    const clsResolution& entry = CurrentEntry();
    return entry.XImageOffset != 0 && entry.YImageOffset != 0;
}

bool HasImageSize()
{
    const clsResolution& entry = CurrentEntry();
    return entry.XImageSize != 0 && entry.YImageSize != 0;
}

qint32 Columns()
{
    return qMax(Qmsglobal::CorrectionData->GridHorizontal(), 0);
}

qint32 Rows()
{
    return qMax(Qmsglobal::CorrectionData->GridVertical(), 0);
}

bool Marked(const std::vector<bool>& flags, qint32 i)
{
    return i >= 0 && size_t(i) < flags.size() && flags[size_t(i)];
}

void SetMark(std::vector<bool>& flags, qint32 i, bool value)
{
    if (i >= 0 && size_t(i) < flags.size())
        flags[size_t(i)] = value;
}

// The rectangle of two corners in whole twips (halves to even); a handle
// is inside only strictly between its edges.
struct TwipsRect
{
    TwipsRect(QPointF a, QPointF b)
        : left(NumberRules::RoundHalfEven(std::min(a.x(), b.x()))),
          right(NumberRules::RoundHalfEven(std::max(a.x(), b.x()))),
          top(NumberRules::RoundHalfEven(std::min(a.y(), b.y()))),
          bottom(NumberRules::RoundHalfEven(std::max(a.y(), b.y())))
    {
    }
    bool Holds(QPointF p) const
    {
        return left < p.x() && p.x() < right && top < p.y() && p.y() < bottom;
    }
    double left, right, top, bottom;
};

} // namespace

// ---- wiring ----------------------------------------------------------------

void frmImage::Grid_Connect()
{
    CustomGridPanel* panel = m_Window->PictureSub;
    panel->SetImage(&m_GridImage);
    connect(panel, &CustomGridPanel::MousePressed, this, &frmImage::PictureSub_MouseDown);
    connect(panel, &CustomGridPanel::MouseMoved, this, &frmImage::PictureSub_MouseMove);
    connect(panel, &CustomGridPanel::MouseReleased, this, &frmImage::PictureSub_MouseUp);
    connect(panel, &CustomGridPanel::KeyPressed, this, &frmImage::PictureSub_KeyDown);
    connect(panel, &CustomGridPanel::KeyReleased, this, &frmImage::PictureSub_KeyUp);
    connect(panel->okbutton, &QPushButton::clicked, this, &frmImage::okbutton_Click);
    connect(panel->cancelbutton, &QPushButton::clicked, this, &frmImage::cancelbutton_Click);
    // The user density's popup opens the panel.
    if (QAction* edit = MenuAction(QStringLiteral("mnuPopupGridEdit"))) {
        edit->setEnabled(true);
        connect(edit, &QAction::triggered, this, &frmImage::mnuPopupGridEdit_Click);
    }

    // The selection popup of the corner icon and the band's popup.
    const auto popup = [this](const QString& name) {
        auto* menu = new QMenu(m_Window.get());
        menu->setObjectName(name);
        m_Menus.insert(name, menu);
        return menu;
    };
    const auto entry = [this](QMenu* menu, const QString& name, quint32 text,
                              void (frmImage::*handler)()) {
        QAction* action = menu->addAction(QString());
        action->setObjectName(name);
        m_Actions.insert(name, action);
        m_TextNumbers.insert(name, text);
        connect(action, &QAction::triggered, this, handler);
    };
    QMenu* reset = popup(QStringLiteral("mnuPopupReset"));
    entry(reset, QStringLiteral("mnuPopupAllSelect"), 284, &frmImage::mnuPopupAllSelect_Click);
    entry(reset, QStringLiteral("mnuPopupAllErase"), 285, &frmImage::mnuPopupAllErase_Click);
    QMenu* area = popup(QStringLiteral("mnuPopupArea"));
    entry(area, QStringLiteral("mnuPopupSelect"), 286, &frmImage::mnuPopupSelect_Click);
    entry(area, QStringLiteral("mnuPopupErase"), 287, &frmImage::mnuPopupErase_Click);
}

void frmImage::SetGridPanelTexts()
{
    for (const char* name :
         {"mnuPopupAllSelect", "mnuPopupAllErase", "mnuPopupSelect", "mnuPopupErase"}) {
        const QString key = QLatin1String(name);
        if (QAction* action = m_Actions.value(key))
            action->setText(Qmsresource::LoadText(m_TextNumbers.value(key)));
    }
    for (int i = 49; i <= 51; ++i)
        m_Window->picImage[size_t(i)]->SetTooltipText(Qmsresource::LoadText(quint32(276 + i - 49)));
    QLabel* title = m_Window->PictureSub->lblRefer;
    title->setText(Qmsresource::LoadText(289));
    title->adjustSize();
}

// ---- layout ----------------------------------------------------------------

void frmImage::InitPictureBox()
{
    EditorWindow* window = m_Window.get();
    const double tx = Units::TwipsPerPixelX();
    const double ty = Units::TwipsPerPixelY();
    // 1. The scroll bars are placed along the client area's edges but stay
    // hidden: the panel never scrolls.
    const double clientWidth = window->Client()->width() * tx;
    const double clientHeight = window->Client()->height() * ty;
    window->HScrollPicture->setGeometry(Units::ToPixels(
        0, clientHeight - kScrollThickness, clientWidth - kScrollThickness, kScrollThickness));
    window->VScrollPicture->resize(Units::ToPixelsX(kScrollThickness),
                                   window->VScrollPicture->height());
    window->VScrollPicture->hide();
    if (clientHeight > 350)
        window->VScrollPicture->setGeometry(Units::ToPixels(clientWidth - kScrollThickness, 0,
                                                            kScrollThickness,
                                                            clientHeight - kScrollThickness));
    window->HScrollPicture->hide();
    // 2.
    window->PictureSub->move(0, 0);
    // 3 to 6.
    Grid_PlaceControls(window->picMain->width() * tx);
    // 7.
    Grid_SetPictureSize();
    // 8. The panel has picMain's size: nothing to scroll.
    window->HScrollPicture->setMaximum(
        std::max(0, window->PictureSub->width() - window->picMain->width()));
    window->VScrollPicture->setMaximum(
        std::max(0, window->PictureSub->height() - window->picMain->height()));
    // 9.
    window->HScrollPicture->raise();
    window->VScrollPicture->raise();
}

void frmImage::Grid_PlaceControls(double W)
{
    EditorWindow* window = m_Window.get();
    const auto size = [](int i) {
        const ButtonBar::Place& place = ButtonBar::PlaceOf(i);
        return QSizeF(place.width, place.height);
    };
    const auto place = [this, window, &size](int i, double left, double top) {
        m_GridPlaces[size_t(i)] = QRectF(QPointF(left, top), size(i));
        window->picImage[size_t(i)]->setGeometry(
            Units::ToPixels(left, top, size(i).width(), size(i).height()));
    };
    // 3. The templates, centred, 50 twips apart.
    const double top = 50;
    const double normal = W / 2 - size(50).width() / 2;
    place(50, normal, top);
    place(49, normal - size(49).width() - 50, top);
    place(51, normal + size(50).width() + 50, top);
    // 4. The title left of the coarse template, centred on it.
    QLabel* title = window->PictureSub->lblRefer;
    const QSizeF titleSize(title->width() * Units::TwipsPerPixelX(),
                           title->height() * Units::TwipsPerPixelY());
    const QRectF& coarse = m_GridPlaces[49];
    const QPointF titleAt(coarse.left() - titleSize.width() - 50,
                          coarse.top() + coarse.height() / 2 - titleSize.height() / 2);
    m_GridPlaces[0] = QRectF(titleAt, titleSize);
    title->move(Units::ToPixelsX(titleAt.x()), Units::ToPixelsY(titleAt.y()));
    // 5. Cancel keeps a right margin of two scroll bar widths, unless that
    // brings Save nearer than 100 twips to the fine template.
    const double fineRight = m_GridPlaces[51].right();
    const double margin = 2 * kScrollThickness;
    const double save = size(54).width();
    const double cancel = size(55).width();
    double cancelLeft = W - cancel - margin;
    if (fineRight + save + cancel + 150 + margin > W)
        cancelLeft = fineRight + save + 150;
    cancelLeft = NumberRules::RoundHalfEven(cancelLeft);
    place(55, cancelLeft, 100);
    // 6.
    place(54, cancelLeft - save - 50, 100);
}

void frmImage::Grid_SetPictureSize()
{
    m_Window->PictureSub->resize(m_Window->picMain->size());
}

void frmImage::PictureScrollMouse(float& x, float& y)
{
    // The scroll ranges are 0 while the panel is shown (it has picMain's
    // size), so a band that leaves the panel scrolls nothing.
    Q_UNUSED(x);
    Q_UNUSED(y);
}

// ---- drawing ---------------------------------------------------------------

void frmImage::Grid_KeepBelowTemplates()
{
    // The column handles' strip (its top edge is the corner icon's, 510
    // twips above T) starts below the template buttons, Save and Cancel
    // and the title: a rectangle set high by the height of the view (a 4:3
    // entry in a wide window) shrinks about its centre, its bottom and
    // its shape kept, so no handle lies under a button and no strip border
    // crosses the title.
    double buttonsBottom = 0;
    for (int i : {0, 49, 50, 51, 54, 55})
        buttonsBottom = std::max(buttonsBottom, m_GridPlaces[size_t(i)].bottom());
    const double stripAboveT =
        kHandleRoom + ButtonBar::PlaceOf(53).height / 2 - kCornerIconDrop;
    // On a whole pixel, as the view's own margins are.
    const double ty = Units::TwipsPerPixelY();
    const double top = std::ceil((buttonsBottom + kStripGap + stripAboveT) / ty) * ty;
    if (m_GridViewTop >= top)
        return;
    const double h = m_GridViewBottom - top;
    const double r = Qmsglobal::PanelWidth / Qmsglobal::PanelHeight;
    if (h <= kHandleRoom || !(r > 0))
        return;
    const double w = h * r;
    const double cx = (double(m_GridViewLeft) + m_GridViewRight) / 2;
    m_GridViewTop = qint32(top);
    m_GridViewLeft = qint32(NumberRules::RoundHalfEven(cx - w / 2));
    m_GridViewRight = qint32(NumberRules::RoundHalfEven(cx + w / 2));
}

void frmImage::Grid_Redraw()
{
    // 1. The view's layout (the panel has the view's size) as the start of
    // the panel's own rectangle; the view's stays as the view computed it.
    CalcViewRect();
    m_GridViewLeft = m_ViewLeft;
    m_GridViewTop = m_ViewTop;
    m_GridViewRight = m_ViewRight;
    m_GridViewBottom = m_ViewBottom;
    Grid_KeepBelowTemplates();
    // 2.
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    const qint32 resH = data.ResolutionHorizontal();
    const qint32 resV = data.ResolutionVertical();
    const qint32 gridH = Columns();
    const qint32 gridV = Rows();
    m_PointX.assign(size_t(gridH) * size_t(gridV) + 1, 0.0);
    m_PointY.assign(size_t(gridH) * size_t(gridV) + 1, 0.0);
    const double L = m_GridViewLeft;
    const double T = m_GridViewTop;
    const double R = m_GridViewRight;
    const double B = m_GridViewBottom;
    // 3, 4. The points at their initial positions, the grid area 300
    // twips inside on the left and at the top.
    double sx = (R - L - kHandleRoom) / resH;
    double sy = (B - T - kHandleRoom) / resV;
    for (qint32 v = 0; v < gridV; ++v) {
        for (qint32 h = 0; h < gridH; ++h) {
            const clsCorrectionPoint& point = data.CorrectionPoint(h, v);
            const size_t i = size_t(h + gridH * v);
            m_PointX[i] = point.InitialPositionHorizontal() * sx + L + kHandleRoom;
            m_PointY[i] = point.InitialPositionVertical() * sy + T + kHandleRoom;
        }
    }
    // 5.
    gGridImageOffsetX = 0;
    gGridImageOffsetY = 0;
    gGridImageOffsetAdjX = 0;
    gGridImageOffsetAdjY = 0;
    const clsResolution& entry = CurrentEntry();
    if (HasImageSize()) {
        sx = (R - L - kHandleRoom) / entry.XImageSize;
        sy = (B - T - kHandleRoom) / entry.YImageSize;
        gGridImageOffsetX = entry.XImageOffset * sx;
        gGridImageOffsetY = entry.YImageOffset * sy;
        gGridImageOffsetAdjX = entry.XImageOffsetAdj * sx;
        gGridImageOffsetAdjY = entry.YImageOffsetAdj * sy;
    }
    // 6. Columns and rows at the scale step 5 left.
    m_GridColumnX.assign(size_t(gridH) + 1, 0.0);
    m_GridRowY.assign(size_t(gridV) + 1, 0.0);
    for (qint32 h = 0; h < gridH; ++h)
        m_GridColumnX[size_t(h)] =
            data.CorrectionPoint(h, 0).InitialPositionHorizontal() * sx + L + kHandleRoom;
    for (qint32 v = 0; v < gridV; ++v)
        m_GridRowY[size_t(v)] =
            data.CorrectionPoint(0, v).InitialPositionVertical() * sy + T + kHandleRoom;
    // 7. The retained image, cleared.
    CustomGridPanel* panel = m_Window->PictureSub;
    EditorDrawing::ClearImage(m_GridImage, *panel, kPanelColour);
    {
        QPainter painter(&m_GridImage);
        painter.setRenderHint(QPainter::Antialiasing, false);
        m_Painter = &painter;
        // 8, 9.
        Grid_DrawGrid();
        Grid_DrawBand();
        m_Painter = nullptr;
    }
    // 10. One refresh.
    panel->update();
}

void frmImage::Grid_DrawGrid()
{
    if (!m_Painter)
        return;
    const qint32 gridH = Columns();
    const qint32 gridV = Rows();
    if (gridH < 1 || gridV < 1)
        return;
    const double tx = Units::TwipsPerPixelX();
    const double ty = Units::TwipsPerPixelY();
    const double L = m_GridViewLeft;
    const double T = m_GridViewTop;
    const bool offsets = HasImageOffsets();
    // 1, 2. Handles, none on the first and the last column and row (nor,
    // with image offsets, on the two next to them).
    for (qint32 h = 1; h <= gridH - 2; ++h) {
        if (offsets && (h <= 2 || h > gridH - 4))
            continue;
        const double x = m_GridColumnX[size_t(h)];
        if (Marked(m_PanelColumn, h))
            Grid_DrawMarkedHandle(x, T - kHandleRoom, true);
        else
            Grid_DrawUnmarkedHandle(x, T - kHandleRoom);
    }
    for (qint32 v = 1; v <= gridV - 2; ++v) {
        if (offsets && (v <= 2 || v > gridV - 4))
            continue;
        const double y = m_GridRowY[size_t(v)];
        if (Marked(m_PanelRow, v))
            Grid_DrawMarkedHandle(L - kHandleRoom, y, true);
        else
            Grid_DrawUnmarkedHandle(L - kHandleRoom, y);
    }
    // 3. The corner icon centred on (L - 300, T - 270).
    ImageButton* corner = m_Window->picImage[53];
    const double w = ButtonBar::PlaceOf(53).width;
    const double hh = ButtonBar::PlaceOf(53).height;
    const double l = L - kHandleRoom - w / 2;
    const double t = T - kHandleRoom - hh / 2 + 30;
    corner->move(Units::ToPixelsX(l), Units::ToPixelsY(t));
    // 4. The borders of the two handle strips.
    m_Painter->setPen(Black());
    const auto outline = [this, tx, ty](double x1, double y1, double x2, double y2) {
        m_Painter->drawRect(QRectF(QPointF(x1 / tx, y1 / ty), QPointF(x2 / tx, y2 / ty)));
    };
    const double firstX = m_GridColumnX[0];
    const double lastX = m_GridColumnX[size_t(gridH - 1)];
    const double firstY = m_GridRowY[0];
    const double lastY = m_GridRowY[size_t(gridV - 1)];
    outline(firstX, t, lastX, t + 15);
    outline(firstX, t + hh - 15, lastX, t + hh - 30);
    outline(l, firstY, l + 10, lastY);
    outline(l + w - 15, firstY, l + w - 25, lastY);
    // 5, 6. The lines of the marked rows and columns; with an image size
    // the two outer rings stay out.
    EditorDrawing::PlotLines(
        m_GridImage,
        EditorDrawing::GridSegments(
            m_PointX, m_PointY, gridH, gridV, HasImageSize(),
            [this](qint32 v) { return Marked(m_PanelRow, v); },
            [this](qint32 h) { return Marked(m_PanelColumn, h); }),
        0xff000000);
    // 7.
    Grid_DrawImageFrame();
}

void frmImage::Grid_DrawImageFrame()
{
    if (!m_Painter)
        return;
    const double px = Units::TwipsPerPixelX();
    const double py = Units::TwipsPerPixelY();
    const double L = m_GridViewLeft + kHandleRoom;
    const double T = m_GridViewTop + kHandleRoom;
    const double R = m_GridViewRight;
    const double B = m_GridViewBottom;
    m_Painter->setPen(Black());
    // 1. Three outlines a pixel apart about the image area.
    EditorDrawing::DrawFrame(*m_Painter, L, T, R, B, gGridImageOffsetX - gGridImageOffsetAdjX,
                             gGridImageOffsetY - gGridImageOffsetAdjY);
    // 2, 3. The split lines of the data split, 150 twips past the middle
    // of the view rectangle, over the whole grid area.
    const qint32 split = Qmsglobal::CorrectionData->DataSplitType();
    if (split == 1 || split == 3) {
        const double c = NumberRules::RoundHalfEven((m_GridViewLeft + m_GridViewRight) / 2.0);
        for (int i = -1; i <= 1; ++i)
            LineTwips(c + 150 + i * px, T, c + 150 + i * px, B);
    }
    if (split == 2 || split == 3) {
        const double m = NumberRules::RoundHalfEven((m_GridViewTop + m_GridViewBottom) / 2.0);
        for (int i = -1; i <= 1; ++i)
            LineTwips(L, m + 150 + i * py, R, m + 150 + i * py);
    }
}

void frmImage::Grid_DrawBand()
{
    // The same white dotted outline as the view's band, only while a band
    // is dragged.
    DrawBand();
}

void frmImage::Grid_DrawMarkedHandle(double x, double y, bool flag)
{
    if (!m_Painter || !flag)
        return;
    FillTwips(x - 30, y - 30, x + 30, y + 30, kMarkedHandle);
}

void frmImage::Grid_DrawUnmarkedHandle(double x, double y)
{
    if (!m_Painter)
        return;
    FillTwips(x - 7.5, y - 7.5, x + 7.5, y + 7.5, kUnmarkedHandle);
}

// ---- marking ---------------------------------------------------------------

bool frmImage::Grid_IsEditable(qint32 i, bool column) const
{
    const qint32 n = column ? Columns() : Rows();
    if (i < 1 || i > n - 2)
        return false;
    return !HasImageOffsets() || (i >= 3 && i <= n - 4);
}

QPointF frmImage::Grid_InitialPoint(qint32 h, qint32 v) const
{
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    const double sx =
        (m_GridViewRight - m_GridViewLeft - kHandleRoom) / data.ResolutionHorizontal();
    const double sy = (m_GridViewBottom - m_GridViewTop - kHandleRoom) / data.ResolutionVertical();
    const clsCorrectionPoint& point = data.CorrectionPoint(h, v);
    return QPointF(m_GridViewLeft + kHandleRoom + point.InitialPositionHorizontal() * sx,
                   m_GridViewTop + kHandleRoom + point.InitialPositionVertical() * sy);
}

QPointF frmImage::Grid_ColumnHandle(qint32 h) const
{
    return Grid_InitialPoint(h, 0) - QPointF(0, 2 * kHandleRoom);
}

QPointF frmImage::Grid_RowHandle(qint32 v) const
{
    return Grid_InitialPoint(0, v) - QPointF(2 * kHandleRoom, 0);
}

bool frmImage::Grid_HitHandle(double x, double y, qint32& column, qint32& row,
                              qint32 tolerance) const
{
    column = -1;
    row = -1;
    const double limit = double(tolerance) * tolerance;
    const auto near = [x, y, limit](QPointF handle) {
        const double dx = handle.x() - x;
        const double dy = handle.y() - y;
        return dx * dx + dy * dy < limit;
    };
    for (qint32 h = 0; h < Columns(); ++h) {
        if (Grid_IsEditable(h, true) && near(Grid_ColumnHandle(h))) {
            column = h;
            return true;
        }
    }
    for (qint32 v = 0; v < Rows(); ++v) {
        if (Grid_IsEditable(v, false) && near(Grid_RowHandle(v))) {
            row = v;
            return true;
        }
    }
    return false;
}

qint16 frmImage::Grid_AreaState(QPointF corner1, QPointF corner2) const
{
    const TwipsRect rect(corner1, corner2);
    bool marked = false;
    bool unmarked = false;
    const auto note = [&](bool mark) {
        (mark ? marked : unmarked) = true;
        return marked && unmarked;
    };
    for (qint32 h = 0; h < Columns(); ++h)
        if (Grid_IsEditable(h, true) && rect.Holds(Grid_ColumnHandle(h)) &&
            note(Marked(m_PanelColumn, h)))
            return 2;
    for (qint32 v = 0; v < Rows(); ++v)
        if (Grid_IsEditable(v, false) && rect.Holds(Grid_RowHandle(v)) &&
            note(Marked(m_PanelRow, v)))
            return 2;
    if (marked)
        return 1;
    return unmarked ? 0 : -1;
}

void frmImage::Grid_MarkArea(QPointF corner1, QPointF corner2, bool value)
{
    const TwipsRect rect(corner1, corner2);
    for (qint32 h = 0; h < Columns(); ++h)
        if (Grid_IsEditable(h, true) && rect.Holds(Grid_ColumnHandle(h)))
            SetMark(m_PanelColumn, h, value);
    for (qint32 v = 0; v < Rows(); ++v)
        if (Grid_IsEditable(v, false) && rect.Holds(Grid_RowHandle(v)))
            SetMark(m_PanelRow, v, value);
    Grid_RefreshGridLines(true);
}

void frmImage::Grid_MarkAll(bool value)
{
    for (qint32 h = 0; h < Columns(); ++h)
        if (Grid_IsEditable(h, true))
            SetMark(m_PanelColumn, h, value);
    for (qint32 v = 0; v < Rows(); ++v)
        if (Grid_IsEditable(v, false))
            SetMark(m_PanelRow, v, value);
    Grid_RefreshGridLines(true);
    Grid_Redraw();
}

void frmImage::mnuPopupAllSelect_Click()
{
    Grid_MarkAll(true);
}

void frmImage::mnuPopupAllErase_Click()
{
    Grid_MarkAll(false);
}

void frmImage::mnuPopupSelect_Click()
{
    Grid_MarkArea(QPointF(gDragStartX, gDragStartY), QPointF(gDragCurrentX, gDragCurrentY), true);
}

void frmImage::mnuPopupErase_Click()
{
    Grid_MarkArea(QPointF(gDragStartX, gDragStartY), QPointF(gDragCurrentX, gDragCurrentY),
                  false);
}

void frmImage::PictureSub_MouseDown(qint16 button, qint16 shift, float x, float y)
{
    Q_UNUSED(shift);
    // 1.
    if (button != 1 || gPointDragging)
        return;
    // 2.
    gDragStartX = gDragCurrentX = x;
    gDragStartY = gDragCurrentY = y;
    // 3.
    qint32 column = -1;
    qint32 row = -1;
    const qint32 tolerance = qint32(NumberRules::RoundHalfEven(3 * Units::TwipsPerPixelX()));
    if (Grid_HitHandle(x, y, column, row, tolerance)) {
        // 4. The handle's column or row toggles.
        if (column >= 0)
            SetMark(m_PanelColumn, column, !Marked(m_PanelColumn, column));
        else
            SetMark(m_PanelRow, row, !Marked(m_PanelRow, row));
        Grid_RefreshGridLines(true);
        Grid_Redraw();
        return;
    }
    // 5. Beside the handles a band starts.
    gBandDragging = true;
    SetBandRect(x, y, x, y);
    Grid_Redraw();
}

void frmImage::PictureSub_MouseMove(qint16 button, qint16 shift, float x, float y)
{
    Q_UNUSED(button);
    Q_UNUSED(shift);
    // 1.
    gDragCurrentX = x;
    gDragCurrentY = y;
    // 2.
    if (gBandDragging) {
        PictureScrollMouse(x, y);
        SetBandRect(gDragStartX, gDragStartY, x, y);
        Grid_Redraw();
    }
    // 3.
    PutTooltipAway();
}

void frmImage::PictureSub_MouseUp(qint16 button, qint16 shift, float x, float y)
{
    Q_UNUSED(shift);
    // 1.
    if (button != 1)
        return;
    if (QWidget* grabber = QWidget::mouseGrabber())
        if (grabber->window() == m_Window.get())
            grabber->releaseMouse();
    // 2.
    gDragCurrentX = x;
    gDragCurrentY = y;
    // 3.
    if (!gBandDragging)
        return;
    // 4.
    gBandDragging = false;
    SetBandRect(gDragStartX, gDragStartY, x, y);
    // 5. Both kinds inside: the user chooses; else the handles inside all
    // take the other mark.
    const QPointF start(gDragStartX, gDragStartY);
    const QPointF current(gDragCurrentX, gDragCurrentY);
    switch (Grid_AreaState(start, current)) {
    case 2:
        if (QMenu* menu = PopupMenu(QStringLiteral("mnuPopupArea"))) {
            const QPoint at(Units::ToPixelsX(x), Units::ToPixelsY(y));
            menu->exec(m_Window->PictureSub->mapToGlobal(at));
        }
        break;
    case 1: Grid_MarkArea(start, current, false); break;
    case 0: Grid_MarkArea(start, current, true); break;
    default: break;
    }
    // 6.
    Grid_Redraw();
}

void frmImage::PictureSub_KeyDown(qint16 keyCode, qint16 shift)
{
    Q_UNUSED(shift);
    if (keyCode != 17)
        return;
    Grid_UpdateButtonImage();
    Grid_Redraw();
}

void frmImage::PictureSub_KeyUp(qint16 keyCode, qint16 shift)
{
    Q_UNUSED(keyCode);
    Q_UNUSED(shift);
}

void frmImage::Grid_RefreshGridLines(bool report)
{
    if (Qmsglobal::Settings.GridLineDisplay != 1 ||
        Profile::GetMarkerType(Qmsglobal::Settings.ModelCode) != 2)
        return;
    Qmsglobal::BeginBusy(m_Window.get());
    if (Qmsglobal::OpenProjector()) {
        ShowPanelGridLines();
        Qmsglobal::CloseProjector();
    }
    if (report)
        ReportCommunicationState();
    Qmsglobal::EndBusy(m_Window.get());
}

// ---- opening, templates, Save and Cancel ------------------------------------

void frmImage::mnuPopupGridEdit_Click()
{
    EditorWindow* window = m_Window.get();
    // 1.
    const qint16 markerType = Profile::GetMarkerType(Qmsglobal::Settings.ModelCode);
    // 2, 3. The panel's copy of the user grid and the steps of the moment.
    const qint32 nx = Columns();
    const qint32 ny = Rows();
    m_PanelUserColumn.assign(size_t(nx) + 1, false);
    m_PanelUserRow.assign(size_t(ny) + 1, false);
    for (qint32 i = 0; i < nx; ++i)
        m_PanelUserColumn[size_t(i)] = Marked(Qmsglobal::UserGridColumn, i);
    for (qint32 i = 0; i < ny; ++i)
        m_PanelUserRow[size_t(i)] = Marked(Qmsglobal::UserGridRow, i);
    const clsResolution& entry = CurrentEntry();
    m_SavedThinStepX = entry.ThinGridPointX;
    m_SavedThinStepY = entry.ThinGridPointY;
    // 4. The panel over the view.
    window->PictureSub->show();
    window->PictureSub->raise();
    window->PicParam->hide();
    window->picSub->setEnabled(false);
    window->picSub->hide();
    // 5, 6.
    SetGridPanelTexts();
    InitPictureBox();
    // 7.
    Qmsglobal::Settings.MarkerDisplay = 0;
    Qmsglobal::Settings.GridLineDisplay = markerType == 2 ? 1 : 0;
    // 8.
    Grid_SetDensity(3);
    // 9. The main bar's buttons are disabled while the panel is shown.
    Grid_Redraw();
    UpdateButtonState();
    UpdateButtonImage();
}

void frmImage::Grid_SetDensity(qint32 density)
{
    // 1.
    if (density >= 0 && density <= 3)
        m_PanelDensity = density;
    // 2.
    const bool templates = Profile::GetGridIconMode(Qmsglobal::Settings.ModelCode) != 0;
    for (int i = 49; i <= 51; ++i)
        m_ButtonState[size_t(i)] = templates ? 0 : 1;
    // 3, 4. The template's marks; edits since the last template go.
    Grid_UpdateButtonImage();
    Grid_InitThinGrid();
    // 5.
    Grid_RefreshGridLines(false);
    // 6.
    Grid_Redraw();
}

void frmImage::customGrid_Save()
{
    EditorWindow* window = m_Window.get();
    // Only while the panel is shown (the projector switch calls it always).
    if (window->PictureSub->isHidden())
        return;
    // 1. The panel's marks become the user grid.
    const qint32 nx = Columns();
    const qint32 ny = Rows();
    Qmsglobal::UserGridColumn.assign(size_t(nx) + 1, false);
    Qmsglobal::UserGridRow.assign(size_t(ny) + 1, false);
    for (qint32 i = 0; i < nx; ++i)
        Qmsglobal::UserGridColumn[size_t(i)] = Marked(m_PanelColumn, i);
    for (qint32 i = 0; i < ny; ++i)
        Qmsglobal::UserGridRow[size_t(i)] = Marked(m_PanelRow, i);
    // 2.
    Qmsglobal::GridDensity = 3;
    // 3. The store of the entry (entries 0 to 2 have none).
    const qint32 id = Qmsglobal::ResolutionList.CurrentID();
    if (id >= 3 && id < 3 + Qmsglobal::GridMaskSlots) {
        auto& columns = Qmsglobal::GridMaskX[size_t(id - 3)];
        auto& rows = Qmsglobal::GridMaskY[size_t(id - 3)];
        for (qint32 i = 0; i < nx && i < Qmsglobal::GridMaskColumns; ++i)
            columns[size_t(i)] = Qmsglobal::UserGridColumn[size_t(i)] ? 1 : 0;
        for (qint32 i = 0; i < ny && i < Qmsglobal::GridMaskRows; ++i)
            rows[size_t(i)] = Qmsglobal::UserGridRow[size_t(i)] ? 1 : 0;
    }
    // 4.
    Qmsglobal::FindLastSelectedPoint();
    Qmsglobal::ClearPointSelection();
    Qmsglobal::ClearAreaSelection();
    // 5.
    window->PictureSub->hide();
    window->picSub->show();
    window->picSub->setEnabled(true);
    // 6. Nothing is sent.
    BuildCorrectionStartList();
    UpdateButtonState();
    UpdateButtonImage();
    UpdateGridChange(Qmsglobal::GridDensity);
    InitThinGrid();
    Redraw();
}

void frmImage::okbutton_Click()
{
    customGrid_Save();
}

void frmImage::cancelbutton_Click()
{
    EditorWindow* window = m_Window.get();
    // 1. The steps the templates may have changed.
    clsResolution& entry = Qmsglobal::ResolutionList.Resolution(Qmsglobal::ResolutionList.CurrentID());
    entry.ThinGridPointX = m_SavedThinStepX;
    entry.ThinGridPointY = m_SavedThinStepY;
    // 2. The projector back to the main view's grid lines.
    if (Profile::GetMarkerType(Qmsglobal::Settings.ModelCode) != 0 &&
        Qmsglobal::Settings.GridLineDisplay == 1)
        ApplyMarkerDisplay();
    // 3.
    window->PictureSub->hide();
    window->picSub->show();
    window->picSub->setEnabled(true);
    // 4. The user grid, its store, the density and the view's marks stay.
    UpdateButtonState();
    UpdateButtonImage();
    // The view shown again lays out its own rectangle and points: what the
    // user sees is what a press picks and a drag moves.
    Redraw();
}
