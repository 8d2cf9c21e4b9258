// The redraw of the correction view: the point positions in the view, the
// grid layer of either geometric type with its marks, markers and legend,
// the image frame and split lines, the rubber band, the start points and
// the button area's lines on the window background. Everything is drawn
// into retained images that the widgets only show.
#include <QLabel>
#include <QPainter>

#include <cmath>

#include "warpline/editor/CorrectionView.h"
#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/LinePlot.h"
#include "warpline/editor/PictureBox.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/Units.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/EditorServices.h"
#include "warpline/model/NumberRules.h"
#include "warpline/model/Profile.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Selection.h"

// The image area's inset from the view rectangle, in twips. Redraw recomputes all four offsets
// before drawing, and DrawImageFrame uses the offset minus its adjustment.
double gViewImageOffsetX = 0;
double gViewImageOffsetY = 0;
double gViewImageOffsetAdjX = 0;
double gViewImageOffsetAdjY = 0;
// While true, MarkOf lets the preview override a point's mark and DrawBand draws the rectangle.
bool gBandDragging = false;
// MarkOf tests the low 16 bits: nonzero shows the previewed points as marked, zero as unmarked.
qint32 gBandMarkValue = 0;

namespace {

const QColor kViewColour(127, 127, 127);
const QColor kWindowColour(89, 89, 89);
constexpr QRgb kMarkColour = 0xff8000ff; // RGB(128, 0, 255)
constexpr QRgb kMarkerColour = 0xffff00ff; // RGB(255, 0, 255)
constexpr QRgb kCorrectedColour = 0xff32cd32; // RGB(50, 205, 50)
const QColor kFrameColour(255, 0, 0);
const QColor kButtonLineColour(32, 32, 32);

// The separator lines of the button area (twips of the window), the
// hidden ones included.
constexpr int kButtonLines[8][4] = {
    {120, 3360, 2400, 3360},  {120, 2640, 2400, 2640}, {120, 1920, 2400, 1920},
    {1680, 2760, 1680, 3240}, {120, 4080, 2400, 4080}, {120, 5400, 2400, 5400},
    {120, 7200, 2400, 7200},  {120, 7920, 2400, 7920},
};

} // namespace

// Each line is clipped to the image first, then stepped from the pixel
// holding one end to the pixel holding the other, both included.
void EditorDrawing::PlotLines(QImage& image, const QVector<QLineF>& lines, QRgb colour)
{
    // The lines come in logical pixels but the loop writes raw device pixels, so the scaling a
    // QPainter would apply is done here: at a ratio of 1.5, x = 100 becomes 150.
    const double ratio = image.devicePixelRatio();
    const int width = image.width();
    const int height = image.height();
    // The pixels are written as 32-bit values, so the image needs a 32-bit format such as the
    // Format_RGB32 that ClearImage allocates.
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto plot = [&](int x, int y) {
        // The clip below still admits x == width and y == height, one past the last pixel, so
        // those are dropped here.
        if (x >= 0 && y >= 0 && x < width && y < height)
            reinterpret_cast<QRgb*>(bits + y * stride)[x] = colour;
    };
    for (const QLineF& line : lines) {
        double x0 = line.x1() * ratio;
        double y0 = line.y1() * ratio;
        double x1 = line.x2() * ratio;
        double y1 = line.y2() * ratio;
        // Liang-Barsky against [0, width] x [0, height].
        double t0 = 0;
        double t1 = 1;
        const double dx = x1 - x0;
        const double dy = y1 - y0;
        // The four pairs stand for the left, right, top and bottom edges. With width 100, a line
        // from x = -50 to 150 has dx = 200: the left edge gives t0 = -50 / -200 = 0.25 and the
        // right edge t1 = 150 / 200 = 0.75, so the kept part runs from x = 0 to 100.
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {x0, width - x0, y0, height - y0};
        bool outside = false;
        for (int k = 0; k < 4 && !outside; ++k) {
            // A line parallel to this edge has no crossing, and dividing would be by zero; it is
            // outside only if its start already lies beyond the edge.
            if (p[k] == 0) {
                outside = q[k] < 0;
                continue;
            }
            const double t = q[k] / p[k];
            if (p[k] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            outside = t0 > t1;
        }
        if (outside)
            continue;
        // Because the ends are clipped, the conversion to int stays in range and the number of
        // steps is bounded by the image size, however far away a grid point lies.
        int ax = int(std::floor(x0 + t0 * dx));
        int ay = int(std::floor(y0 + t0 * dy));
        const int bx = int(std::floor(x0 + t1 * dx));
        const int by = int(std::floor(y0 + t1 * dy));
        const int sx = ax < bx ? 1 : -1;
        const int sy = ay < by ? 1 : -1;
        const int ex = std::abs(bx - ax);
        const int ey = -std::abs(by - ay);
        // Bresenham's method with one error term for all directions. From (0, 0) to (3, 1), ex =
        // 3, ey = -1 and error starts at 2; the pixels are (0, 0), (1, 0), (2, 1) and (3, 1).
        int error = ex + ey;
        while (true) {
            plot(ax, ay);
            if (ax == bx && ay == by)
                break;
            const int e2 = 2 * error;
            if (e2 >= ey) {
                error += ey;
                ax += sx;
            }
            // This compares e2 from before the x step, so one pass can step both ways and move
            // diagonally.
            if (e2 <= ex) {
                error += ex;
                ay += sy;
            }
        }
    }
}

// Turns point positions in twips, stored row by row (h + columns * v), into line pieces in the
// logical pixels that PlotLines expects. Both vectors must hold at least columns * rows values.
QVector<QLineF> EditorDrawing::GridSegments(const std::vector<double>& x,
                                            const std::vector<double>& y, qint32 columns,
                                            qint32 rows, bool framed,
                                            const std::function<bool(qint32)>& rowShown,
                                            const std::function<bool(qint32)>& columnShown)
{
    const double tx = Units::TwipsPerPixelX();
    const double ty = Units::TwipsPerPixelY();
    QVector<QLineF> lines;
    lines.reserve(columns * rows * 2);
    const auto segment = [&](size_t a, size_t b) {
        lines << QLineF(x[a] / tx, y[a] / ty, x[b] / tx, y[b] / ty);
    };
    for (qint32 v = 0; v < rows; ++v) {
        // A hidden row loses only its own horizontal line; the shown columns still run through its
        // points.
        if (!rowShown(v))
            continue;
        for (qint32 h = 1; h < columns; ++h) {
            // Each piece joins h - 1 to h, hence the lower limit 3 for a first point at 2. With 11
            // columns and 9 rows, the pieces h = 3 to 8 in rows 2 to 6 join columns 2 to 8,
            // leaving out two columns and two rows on every side.
            if (framed && !(h >= 3 && h <= columns - 3 && v >= 2 && v <= rows - 3))
                continue;
            segment(size_t(h - 1 + columns * v), size_t(h + columns * v));
        }
    }
    for (qint32 h = 0; h < columns; ++h) {
        if (!columnShown(h))
            continue;
        for (qint32 v = 1; v < rows; ++v) {
            // The same limits with the roles swapped: here v is the far end of the piece, so v
            // starts at 3 and h at 2.
            if (framed && !(h >= 2 && h <= columns - 3 && v >= 3 && v <= rows - 3))
                continue;
            segment(size_t(h + columns * (v - 1)), size_t(h + columns * v));
        }
    }
    return lines;
}

// Draws three nested rectangles with the painter's current pen, inset by dx and dy on both sides.
// With 15 twips to a pixel, left = 0, right = 3000 and dx = 150, the left edges fall at pixels 9,
// 10 and 11 and the right edges at 191, 190 and 189.
void EditorDrawing::DrawFrame(QPainter& painter, double left, double top, double right,
                              double bottom, double dx, double dy)
{
    const double px = Units::TwipsPerPixelX();
    const double py = Units::TwipsPerPixelY();
    for (int i = -1; i <= 1; ++i) {
        const QPointF from((left + dx + i * px) / px, (top + dy + i * py) / py);
        const QPointF to((right - dx - i * px) / px, (bottom - dy - i * py) / py);
        painter.drawRect(QRectF(from, to));
    }
}

void EditorDrawing::ClearImage(QImage& image, const QWidget& widget, const QColor& fill)
{
    const qreal ratio = widget.devicePixelRatioF();
    // Rounded up so that a fractional device pixel at the edge is still covered: a width of 801 at
    // a ratio of 1.5 gives 1202. The minimum of 1 keeps the image from being null for an empty
    // widget.
    const QSize size(std::max(1, int(std::ceil(widget.width() * ratio))),
                     std::max(1, int(std::ceil(widget.height() * ratio))));
    if (image.size() != size) {
        image = QImage(size, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
    }
    image.fill(fill);
}

namespace {

using EditorDrawing::PlotLines;

QPen Cosmetic(const QColor& colour, Qt::PenStyle style = Qt::SolidLine)
{
    // A cosmetic pen of width 0 stays one device pixel thick whatever scale the painter applies.
    QPen pen(colour, 0, style);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

// ---- the redraw ----------------------------------------------------------

void frmImage::Redraw()
{
    // 1.
    if (!m_Initialized)
        return;
    // 2.
    CalcViewRect();
    // 3.
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    const qint32 resH = data.ResolutionHorizontal();
    const qint32 resV = data.ResolutionVertical();
    // A negative count is taken as 0, since the conversion to size_t below would turn it into a
    // huge size.
    const qint32 gridH = qMax(data.GridHorizontal(), 0);
    const qint32 gridV = qMax(data.GridVertical(), 0);
    // Sized anew on each redraw, as the grid may have changed. The spare last entry stays 0 and
    // keeps the vectors from being empty.
    m_PointX.assign(size_t(gridH) * size_t(gridV) + 1, 0.0);
    m_PointY.assign(size_t(gridH) * size_t(gridV) + 1, 0.0);
    // 4. The whole panel fills the view rectangle.
    const double L = m_ViewLeft;
    const double T = m_ViewTop;
    const double R = m_ViewRight;
    const double B = m_ViewBottom;
    // Twips of the view per unit of panel resolution: a 1920 wide panel in a 9600 twip view gives
    // 5, so position 960 lands 4800 twips right of L.
    const double scaleX = (R - L) / resH;
    const double scaleY = (B - T) / resV;
    for (qint32 v = 0; v < gridV; ++v) {
        for (qint32 h = 0; h < gridH; ++h) {
            const clsCorrectionPoint& point = data.CorrectionPoint(h, v);
            const size_t i = size_t(h + gridH * v);
            m_PointX[i] = point.CurrentPositionHorizontal() * scaleX + L;
            m_PointY[i] = point.CurrentPositionVertical() * scaleY + T;
        }
    }
    // 5.
    gViewImageOffsetX = 0;
    // Cleared first, so that without an image size the offsets stay 0 and DrawImageFrame outlines
    // the whole view rectangle.
    gViewImageOffsetY = 0;
    gViewImageOffsetAdjX = 0;
    gViewImageOffsetAdjY = 0;
    const clsResolution& res =
        Qmsglobal::ResolutionList.Resolution(Qmsglobal::ResolutionList.CurrentID());
    // Guards the divisions below; DrawPointGrid uses the same condition to leave its outer rings
    // unconnected. An image 1920 wide in a 9600 twip view gives sx = 5, so an offset of 192
    // becomes 960 twips.
    if (res.XImageSize != 0 && res.YImageSize != 0) {
        const double sx = (R - L) / res.XImageSize;
        const double sy = (B - T) / res.YImageSize;
        gViewImageOffsetX = res.XImageOffset * sx;
        gViewImageOffsetY = res.YImageOffset * sy;
        gViewImageOffsetAdjX = res.XImageOffsetAdj * sx;
        gViewImageOffsetAdjY = res.YImageOffsetAdj * sy;
    }
    // 6.
    CorrectionView* view = m_Window->picSub;
    // Must come before the painter is opened, because it may replace the image with one of another
    // size.
    EditorDrawing::ClearImage(m_SubImage, *view, kViewColour);
    {
        QPainter painter(&m_SubImage);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The drawing helpers reach the painter through this member, so it is valid only inside
        // this block. FillTwips and LineTwips use it without a null check.
        m_Painter = &painter;
        // 7.
        if (data.GeometricType() == 1)
            DrawPointGrid();
        else
            DrawParameterGrid();
        // 8.
        DrawBand();
        // Cleared before the local painter is destroyed, so that no later call draws through a
        // dangling pointer.
        m_Painter = nullptr;
    }
    // 9.
    DrawCorrectionStartIcons();
    // 10.
    DrawBGButtonArea();
    // 11. One refresh.
    view->update();
    // update() only schedules a repaint, so both images are complete by the time the widgets show
    // them.
    m_Window->Client()->update();
}

// ---- shapes --------------------------------------------------------------

void frmImage::FillTwips(double x1, double y1, double x2, double y2, QRgb colour)
{
    // The pixels from the one holding the first corner to the one holding
    // the second, both included.
    const double tx = Units::TwipsPerPixelX();
    const double ty = Units::TwipsPerPixelY();
    const QPoint from(int(std::floor(x1 / tx)), int(std::floor(y1 / ty)));
    const QPoint to(int(std::floor(x2 / tx)), int(std::floor(y2 / ty)));
    // A QRect built from two points includes both, so equal corners still fill one pixel, which
    // DrawCorrectedDot relies on.
    m_Painter->fillRect(QRect(from, to), QColor::fromRgb(colour));
}

void frmImage::LineTwips(double x1, double y1, double x2, double y2)
{
    const double tx = Units::TwipsPerPixelX();
    const double ty = Units::TwipsPerPixelY();
    m_Painter->drawLine(QPointF(x1 / tx, y1 / ty), QPointF(x2 / tx, y2 / ty));
}

void frmImage::DrawPointMark(double x, double y, qint32 flag, QRgb colour)
{
    // Only the low 16 bits of the flag count; the callers pass -1 for marked and 0 for unmarked.
    if (!m_Painter || (flag & 0xffff) == 0)
        return;
    // At 15 twips to a pixel, a point at x = 600 covers pixels 37 (555 / 15) to 43 (645 / 15), a
    // square 7 pixels wide.
    FillTwips(x - 45, y - 45, x + 45, y + 45, colour);
}

void frmImage::DrawCorrectedDot(double x, double y)
{
    if (!m_Painter)
        return;
    FillTwips(x, y, x, y, kCorrectedColour);
}

void frmImage::make_markerPointShape(double x, double y)
{
    if (!m_Painter)
        return;
    // Wider than a point mark, 11 pixels against 7 at 15 twips to a pixel, so a marker drawn later
    // covers the mark at the same point.
    FillTwips(x - 75, y - 75, x + 75, y + 75, kMarkerColour);
}

bool frmImage::MarkOf(qint32 h, qint32 v, bool pointKind) const
{
    // The mark arrays have a fixed size independent of the grid, so a point beyond them counts as
    // unmarked instead of being read out of bounds.
    if (h < 0 || v < 0 || h >= Qmsglobal::MarkColumns || v >= Qmsglobal::MarkRows)
        return false;
    const size_t i = size_t(Qmsglobal::MarkIndex(h, v));
    if (!pointKind)
        return Qmsglobal::QuadrantMark[i];
    // Either the point's own selection or an area mark is enough. During a drag the preview then
    // overrides both, so a selected point inside a band that clears is already shown unmarked.
    bool mark = Qmsglobal::PointSelected[i];
    if (!mark)
        mark = Qmsglobal::AreaMark[i];
    // Inside a band being dragged the points show the mark they will get.
    if (gBandDragging && Qmsglobal::PointSelectPreview[i])
        mark = (gBandMarkValue & 0xffff) != 0;
    return mark;
}

// ---- the grid layer ------------------------------------------------------

void frmImage::DrawPointGrid()
{
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    const qint32 gridH = qMax(data.GridHorizontal(), 0);
    const qint32 gridV = qMax(data.GridVertical(), 0);
    // 1.
    const qint16 markerType = Profile::GetMarkerType(Qmsglobal::Settings.ModelCode);
    const qint32 kind = data.CurrentCorrection();
    // These two kinds take their marks from the point selection, the others from QuadrantMark; the
    // projector's markers further down also need one of them.
    const bool pointKind = kind == 7 || kind == 8;
    // 2. Marks only where a shown row meets a shown column; a dot at
    // every point with a coarse point correction.
    for (qint32 v = 0; v < gridV; ++v) {
        for (qint32 h = 0; h < gridH; ++h) {
            const size_t i = size_t(h + gridH * v);
            const bool mark = MarkOf(h, v, pointKind);
            const clsCorrectionPoint& point = data.CorrectionPoint(h, v);
            if (point.CorrectionPointCoarseHorizontal() != 0 ||
                point.CorrectionPointCoarseVertical() != 0)
                DrawCorrectedDot(m_PointX[i], m_PointY[i]);
            if (Qmsglobal::IsVisibleColumn(h) && Qmsglobal::IsVisibleRow(v))
                DrawPointMark(m_PointX[i], m_PointY[i], mark ? -1 : 0, kMarkColour);
        }
    }
    // 3 to 5. Shown rows and columns through all their points; with an
    // image inside the grid the two outer rings stay unconnected.
    const clsResolution& res =
        Qmsglobal::ResolutionList.Resolution(Qmsglobal::ResolutionList.CurrentID());
    const bool framed = res.XImageSize != 0 && res.YImageSize != 0;
    // Written straight into the image that m_Painter is open on. The call order sets the layers:
    // lines over the marks, then markers, legend and frame over the lines.
    PlotLines(m_SubImage,
              EditorDrawing::GridSegments(
                  m_PointX, m_PointY, gridH, gridV, framed,
                  [](qint32 v) { return Qmsglobal::IsVisibleRow(v); },
                  [](qint32 h) { return Qmsglobal::IsVisibleColumn(h); }),
              0xff000000);
    // 6. The markers the projector shows.
    if (Qmsglobal::Settings.MarkerDisplay == 1 && pointKind) {
        // With first above last the loop below does nothing unless one of the marker types sets a
        // range.
        qint32 first = 1;
        qint32 last = 0;
        if (markerType == 2) {
            last = Qmsglobal::MarkerCount;
        } else if (markerType == 1 && Qmsglobal::HullCount >= 1 && Qmsglobal::HullCount <= 4) {
            // This type starts at entry 0 and includes HullCount, so a count of 4 visits five
            // entries; the other type starts at entry 1.
            first = 0;
            last = Qmsglobal::HullCount;
        }
        for (qint32 k = first; k <= last && k < Qmsglobal::MarkerList.size(); ++k) {
            const QPointF& marker = Qmsglobal::MarkerList.at(k);
            // A marker holds its column in x and its row in y: with 17 columns, (3, 2) gives point
            // 17 * 2 + 3 = 37.
            const double index = NumberRules::RoundHalfEven(gridH * marker.y() + marker.x());
            // Checked while still a double, as converting a negative value to size_t would be
            // undefined.
            if (index < 0 || index >= double(m_PointX.size()))
                continue;
            make_markerPointShape(m_PointX[size_t(index)], m_PointY[size_t(index)]);
        }
    }
    // 7, 8.
    DrawLegend();
    DrawImageFrame();
}

void frmImage::DrawParameterGrid()
{
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    const qint32 gridH = qMax(data.GridHorizontal(), 0);
    const qint32 gridV = qMax(data.GridVertical(), 0);
    const double tx = Units::TwipsPerPixelX();
    const double ty = Units::TwipsPerPixelY();
    // Only the coarse point kind marks by the selection here.
    const bool pointKind = data.CurrentCorrection() == 7;
    QVector<QLineF> lines;
    lines.reserve(gridH * gridV * 2);
    const auto segment = [&](size_t a, size_t b) {
        lines << QLineF(m_PointX[a] / tx, m_PointY[a] / ty, m_PointX[b] / tx, m_PointY[b] / ty);
    };
    // 1.
    const qint32 count = gridH * gridV;
    // An empty grid gives count 0, so the remainder by gridH is never taken with 0. With 17
    // columns, i = 36 is column 2 of row 2. Unlike DrawPointGrid, this draws every row and column,
    // hidden or not.
    for (qint32 i = 0; i < count; ++i) {
        const qint32 h = i % gridH;
        const qint32 v = (i - h) / gridH;
        DrawPointMark(m_PointX[size_t(i)], m_PointY[size_t(i)], MarkOf(h, v, pointKind) ? -1 : 0,
                      kMarkColour);
        // The last point of a row has no right neighbour; without this test it would be joined to
        // the first point of the next row.
        if ((i + 1) % gridH != 0)
            segment(size_t(i), size_t(i + 1));
    }
    // 2.
    for (qint32 h = 0; h < gridH; ++h)
        for (qint32 v = 0; v + 1 < gridV; ++v)
            segment(size_t(h + gridH * v), size_t(h + gridH * (v + 1)));
    PlotLines(m_SubImage, lines, 0xff000000);
    // 3, 4.
    DrawLegend();
    DrawImageFrame();
}

void frmImage::DrawLegend()
{
    const double tx = Units::TwipsPerPixelX();
    const double ty = Units::TwipsPerPixelY();
    QLabel* select = m_Window->lblSelectPoint;
    QLabel* shown = m_Window->lblDispPoint;
    QLabel* corrected = m_Window->lblCorrectionPoint;
    // 1.
    double half = select->height() * ty / 2 + 50;
    // The swatches are painted into the view's image while the texts are child labels. The value
    // of half is the label's vertical centre, half its height plus its top of 50 twips, so the two
    // line up.
    FillTwips(95 - 45, half - 45, 95 + 45, half + 45, kMarkColour);
    select->move(Units::ToPixelsX(190), Units::ToPixelsY(50));
    // 2.
    const double x1 = (select->x() + select->width()) * tx;
    // x1 is read after the first label has moved, so the entries must be placed from left to
    // right. The swatch is centred 365 twips past that label's right edge and ends at 440, leaving
    // 20 before its own label at 460.
    half = shown->height() * ty / 2 + 50;
    FillTwips(x1 + 365 - 75, half - 75, x1 + 365 + 75, half + 75, kMarkerColour);
    shown->move(Units::ToPixelsX(x1 + 460), Units::ToPixelsY(50));
    // 3.
    const double x2 = (shown->x() + shown->width()) * tx;
    half = corrected->height() * ty / 2 + 50;
    FillTwips(x2 + 365 - 45, half - 45, x2 + 365 + 45, half + 45, kCorrectedColour);
    corrected->move(Units::ToPixelsX(x2 + 460), Units::ToPixelsY(50));
    // 4.
    select->show();
    shown->show();
    corrected->show();
}

// ---- frame, band and the window's lines ---------------------------------

void frmImage::DrawImageFrame()
{
    if (!m_Painter)
        return;
    const double px = Units::TwipsPerPixelX();
    const double py = Units::TwipsPerPixelY();
    const double L = m_ViewLeft;
    const double T = m_ViewTop;
    const double R = m_ViewRight;
    const double B = m_ViewBottom;
    // Serves the split lines as well, since LineTwips draws with whatever pen is current.
    m_Painter->setPen(Cosmetic(kFrameColour));
    // 1. Three outlines a pixel apart about the image area.
    EditorDrawing::DrawFrame(*m_Painter, L, T, R, B, gViewImageOffsetX - gViewImageOffsetAdjX,
                             gViewImageOffsetY - gViewImageOffsetAdjY);
    // 2, 3. The split lines of the data split over the whole rectangle.
    const qint32 split = Qmsglobal::CorrectionData->DataSplitType();
    if (split == 1 || split == 3) {
        // The middle of the whole view rectangle, not of the inset image area, rounded to a whole
        // twip: 0 and 9601 give 4800.5, which becomes 4800.
        const double c = NumberRules::RoundHalfEven((L + R) / 2);
        for (int i = -1; i <= 1; ++i)
            LineTwips(c + i * px, T, c + i * px, B);
    }
    if (split == 2 || split == 3) {
        const double m = NumberRules::RoundHalfEven((T + B) / 2);
        for (int i = -1; i <= 1; ++i)
            LineTwips(L, m + i * py, R, m + i * py);
    }
}

void frmImage::DrawBand()
{
    if (!m_Painter || !gBandDragging)
        return;
    const double tx = Units::TwipsPerPixelX();
    const double ty = Units::TwipsPerPixelY();
    // Plain white dots, whatever lies below.
    m_Painter->setPen(Cosmetic(Qt::white, Qt::DotLine));
    // Drawn after the grid layer, so the band lies on top. Redraw clears the image each time, so
    // the band's previous position needs no erasing.
    m_Painter->drawRect(QRectF(QPointF(m_BandLeft / tx, m_BandTop / ty),
                               QPointF(m_BandRight / tx, m_BandBottom / ty)));
    m_Painter->setPen(Cosmetic(Qt::black));
}

void frmImage::DrawBGButtonArea()
{
    PictureBox* client = m_Window->Client();
    // The lines go into the client's own image through a separate painter, as m_Painter belonged
    // to the view's image and is null again by now.
    QImage& image = client->SizedImage(kWindowColour);
    const double tx = Units::TwipsPerPixelX();
    const double ty = Units::TwipsPerPixelY();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Cosmetic(kButtonLineColour));
    for (const auto& line : kButtonLines)
        painter.drawLine(QPointF(line[0] / tx, line[1] / ty), QPointF(line[2] / tx, line[3] / ty));
}

void frmImage::PrintLeftCentered(PictureBox& box, const QString& text)
{
    QImage& image = box.SizedImage(box.palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.setFont(box.font());
    painter.setPen(box.palette().color(QPalette::WindowText));
    const QFontMetrics metrics(box.font());
    // The top of the text line when centred; drawText wants the baseline, hence the added ascent.
    // A box 25 high with a font height of 15 and ascent of 12 gives y = 5 and a baseline at 17.
    const double y = (box.height() - metrics.height()) / 2.0;
    painter.drawText(QPointF(7, y + metrics.ascent()), text);
    box.update();
}
