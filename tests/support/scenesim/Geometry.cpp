/*
 * Places two projector panels on a wall and the wall in the camera frame, and works out what each
 * camera pixel sees of each panel. Geometry builds panel-to-wall and wall-to-frame maps from
 * corner quads and stores them with their inverses. PixelMap chains the inverses, frame to wall to
 * panel, and tabulates the result for every pixel, so rendering needs no projective arithmetic.
 * Corner order (top left, top right, bottom right, bottom left) is shared by the quads and offset
 * tables and must stay the same throughout.
 */
#include "scenesim/Geometry.h"

#include <algorithm>
#include <cmath>

namespace scenesim {

// Matching is exact and case-sensitive; on failure *layout keeps its old value.
bool ParseLayout(const QString& text, Layout* layout)
{
    if (text == QLatin1String("side"))
        *layout = Layout::Side;
    else if (text == QLatin1String("stacked"))
        *layout = Layout::Stacked;
    else if (text == QLatin1String("swapped"))
        *layout = Layout::Swapped;
    else
        return false;
    return true;
}

Homography::Homography()
    : h{{1, 0, 0, 0, 1, 0, 0, 0, 1}}
{
}

Homography Homography::FromQuads(const std::array<QPointF, 4>& from,
                                 const std::array<QPointF, 4>& to)
{
    // Eight equations in h0..h7 (h8 = 1), solved by elimination with
    // partial pivoting.
    double a[8][9] = {};
    // Each point pair gives two rows. Multiplying u = (h0 x + h1 y + h2) / (h6 x + h7 y + 1) by
    // its denominator makes it linear in h: h0 x + h1 y + h2 - h6 x u - h7 y u = u, and likewise
    // for v.
    for (int k = 0; k < 4; ++k) {
        const double x = from[size_t(k)].x(), y = from[size_t(k)].y();
        const double u = to[size_t(k)].x(), v = to[size_t(k)].y();
        double* r = a[2 * k];
        r[0] = x, r[1] = y, r[2] = 1, r[6] = -x * u, r[7] = -y * u, r[8] = u;
        r = a[2 * k + 1];
        r[3] = x, r[4] = y, r[5] = 1, r[6] = -x * v, r[7] = -y * v, r[8] = v;
    }
    for (int c = 0; c < 8; ++c) {
        // Pivoting is needed even for plain rectangles: a corner at (0, 0) puts a zero in the
        // first diagonal place.
        int pivot = c;
        for (int r = c + 1; r < 8; ++r) {
            if (std::abs(a[r][c]) > std::abs(a[pivot][c]))
                pivot = r;
        }
        std::swap(a[c], a[pivot]);
        // Rows above the pivot are cleared as well as those below, which leaves a diagonal matrix
        // and makes back substitution unnecessary.
        for (int r = 0; r < 8; ++r) {
            if (r == c || a[r][c] == 0)
                continue;
            // Taken before the inner loop, which overwrites a[r][c]. Columns left of c are already
            // zero in the pivot row, so the loop can start at c.
            const double f = a[r][c] / a[c][c];
            for (int k = c; k < 9; ++k)
                a[r][k] -= f * a[c][k];
        }
    }
    Homography m;
    for (int k = 0; k < 8; ++k)
        m.h[size_t(k)] = a[k][8] / a[k][k];
    m.h[8] = 1;
    return m;
}

QPointF Homography::Map(double x, double y) const
{
    // The divisor varies across the plane under perspective; points where it is 0 have no finite
    // image.
    const double w = h[6] * x + h[7] * y + h[8];
    return QPointF((h[0] * x + h[1] * y + h[2]) / w, (h[3] * x + h[4] * y + h[5]) / w);
}

Homography Homography::Inverted() const
{
    const auto& m = h;
    Homography r;
    // The adjugate, which is the inverse up to a factor. A projective map ignores scale, so the
    // determinant isn't needed; dividing by the last element restores h[8] = 1, and that element
    // must not be 0.
    r.h = {{m[4] * m[8] - m[5] * m[7], m[2] * m[7] - m[1] * m[8], m[1] * m[5] - m[2] * m[4],
            m[5] * m[6] - m[3] * m[8], m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5],
            m[3] * m[7] - m[4] * m[6], m[1] * m[6] - m[0] * m[7], m[0] * m[4] - m[1] * m[3]}};
    const double n = r.h[8];
    for (double& v : r.h)
        v /= n;
    return r;
}

namespace {

std::array<QPointF, 4> Rect(double x, double y, double w, double h)
{
    return {{QPointF(x, y), QPointF(x + w, y), QPointF(x + w, y + h), QPointF(x, y + h)}};
}

// Fixed corner moves, the same for every run: at most 12 wall units per
// axis for the panels, 6 pixels for the wall in the frame.
const QPointF kKeystone[2][4] = {
    {QPointF(7, 9), QPointF(-10, 4), QPointF(-5, -11), QPointF(12, -6)},
    {QPointF(9, -8), QPointF(-6, 11), QPointF(10, 5), QPointF(-11, 7)}};
// Pixels in the frame, in the same corner order as Rect.
const QPointF kCameraTilt[4] = {QPointF(4, 3), QPointF(-5, 2), QPointF(3, -6), QPointF(-2, 5)};

} // namespace

Geometry::Geometry(Layout layout, bool keystone, int panelWidth, int panelHeight)
    : m_Layout(layout),
      m_PanelWidth(panelWidth),
      m_PanelHeight(panelHeight)
{
    const double w = panelWidth, h = panelHeight;
    std::array<QPointF, 2> origin;
    // On a 1920 x 1200 panel, stacking overlaps 200 rows and gives a wall of 1920 x 2200; side by
    // side overlaps 300 columns and gives 3540 x 1200.
    if (layout == Layout::Stacked) {
        // 200 rows of overlap on a 1200-row panel, in proportion.
        const double overlap = h / 6;
        m_WallWidth = w;
        m_WallHeight = 2 * h - overlap;
        origin = {{QPointF(0, 0), QPointF(0, h - overlap)}};
    } else {
        // 300 columns of overlap on a 1920-column panel, in proportion.
        const double overlap = w * 5 / 32;
        m_WallWidth = 2 * w - overlap;
        m_WallHeight = h;
        const QPointF left(0, 0), right(w - overlap, 0);
        // Index 0 is PJ1, so swapping the origins moves PJ1 to the right and leaves projector
        // numbers unchanged elsewhere.
        origin = layout == Layout::Side ? std::array<QPointF, 2>{{left, right}}
                                        : std::array<QPointF, 2>{{right, left}};
    }
    const std::array<QPointF, 4> panel = Rect(0, 0, w, h);
    for (int p = 0; p < 2; ++p) {
        auto quad = Rect(origin[size_t(p)].x(), origin[size_t(p)].y(), w, h);
        if (keystone) {
            for (int k = 0; k < 4; ++k)
                quad[size_t(k)] += kKeystone[p][k];
        }
        // The wall size stays that of the exact rectangles, so a moved corner may lie slightly
        // outside it, such as PJ2's top left at y = -8 when side by side.
        m_PanelQuads[size_t(p)] = quad;
        m_PanelToWall[size_t(p)] = Homography::FromQuads(panel, quad);
        m_WallToPanel[size_t(p)] = m_PanelToWall[size_t(p)].Inverted();
    }
    // The wall fills about 80 % of the frame's width, or 85 % of its
    // height when it is the taller.
    const double scale =
        std::min(0.80 * kFrameWidth / m_WallWidth, 0.85 * kFrameHeight / m_WallHeight);
    // One scale for both axes keeps the wall's proportions. The 3540 x 1200 wall is limited by
    // width: 512 / 3540 is about 0.145, so it is 512 pixels wide and about 174 high.
    const double fw = m_WallWidth * scale, fh = m_WallHeight * scale;
    m_WallQuad = Rect((kFrameWidth - fw) / 2, (kFrameHeight - fh) / 2, fw, fh);
    if (keystone) {
        for (int k = 0; k < 4; ++k)
            m_WallQuad[size_t(k)] += kCameraTilt[k];
    }
    // Must follow the corner moves above, so that the map includes the tilt.
    m_WallToFrame = Homography::FromQuads(Rect(0, 0, m_WallWidth, m_WallHeight), m_WallQuad);
    m_FrameToWall = m_WallToFrame.Inverted();
}

std::array<QPointF, 4> Geometry::PanelFrameQuad(int projector) const
{
    std::array<QPointF, 4> quad;
    for (int k = 0; k < 4; ++k)
        quad[size_t(k)] = m_WallToFrame.Map(m_PanelQuads[size_t(projector)][size_t(k)]);
    return quad;
}

PixelMap::PixelMap(const Geometry& geometry)
    : m_Geometry(geometry)
{
    const double w = geometry.PanelWidth(), h = geometry.PanelHeight();
    for (int p = 0; p < 2; ++p) {
        // The matrix product WallToPanel * FrameToWall; the right-hand factor acts first. Its h[8]
        // need not be 1, because Map divides by w and a common factor cancels.
        const Homography frameToPanel = [&] {
            Homography m;
            const Homography& a = geometry.WallToPanel(p);
            const Homography& b = geometry.FrameToWall();
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c) {
                    double sum = 0;
                    for (int k = 0; k < 3; ++k)
                        sum += a.h[size_t(r * 3 + k)] * b.h[size_t(k * 3 + c)];
                    m.h[size_t(r * 3 + c)] = sum;
                }
            }
            return m;
        }();
        // The pixel's size on the panel, taken at the panel's centre.
        const QPointF centre =
            geometry.WallToFrame().Map(geometry.PanelToWall(p).Map(w / 2, h / 2));
        // One-pixel steps centred on the panel's middle, measured in panel pixels. The lengths
        // stand for the whole panel, though perspective changes them slightly from place to place.
        const QPointF x0 = frameToPanel.Map(centre - QPointF(0.5, 0));
        const QPointF x1 = frameToPanel.Map(centre + QPointF(0.5, 0));
        const QPointF y0 = frameToPanel.Map(centre - QPointF(0, 0.5));
        const QPointF y1 = frameToPanel.Map(centre + QPointF(0, 0.5));
        const double fx = std::hypot(x1.x() - x0.x(), x1.y() - x0.y());
        const double fy = std::hypot(y1.x() - y0.x(), y1.y() - y0.y());
        m_Footprint[size_t(p)] = {{fx, fy}};

        auto& samples = m_Samples[size_t(p)];
        auto& spans = m_Spans[size_t(p)];
        samples.assign(size_t(kFrameWidth) * kFrameHeight, Sample());
        spans.assign(size_t(kFrameHeight), Span());
        for (int y = 0; y < kFrameHeight; ++y) {
            // Starts reversed, so the first covered pixel sets both ends and a row without one is
            // recognised below.
            Span span{kFrameWidth, 0};
            for (int x = 0; x < kFrameWidth; ++x) {
                const QPointF u = frameToPanel.Map(x + 0.5, y + 0.5);
                Sample& s = samples[size_t(y) * kFrameWidth + size_t(x)];
                s.x = float(u.x());
                s.y = float(u.y());
                // Distance to the nearer edge, in pixels, plus one half: a centre on the edge
                // gives 0.5, half a pixel inside gives 1, half a pixel outside gives 0. The
                // product with cy makes a panel corner 0.25.
                const double cx = std::clamp(std::min(u.x(), w - u.x()) / fx + 0.5, 0.0, 1.0);
                const double cy = std::clamp(std::min(u.y(), h - u.y()) / fy + 0.5, 0.0, 1.0);
                s.cover = float(cx * cy);
                const double dx = (u.x() - w / 2) / (w / 2), dy = (u.y() - h / 2) / (h / 2);
                s.r2 = float((dx * dx + dy * dy) / 2);
                if (s.cover > 0) {
                    span.first = std::min(span.first, x);
                    span.last = std::max(span.last, x + 1);
                }
            }
            if (span.first >= span.last)
                span = Span{0, 0};
            spans[size_t(y)] = span;
        }
    }
    m_Vignetting.resize(size_t(kFrameWidth) * kFrameHeight);
    const double cx = kFrameWidth / 2.0, cy = kFrameHeight / 2.0;
    const double corner2 = cx * cx + cy * cy;
    for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            // Falls with the squared distance from 1 at the frame's centre to 0.94 at its extreme
            // corners.
            m_Vignetting[size_t(y) * kFrameWidth + size_t(x)] =
                float(1 - 0.06 * (dx * dx + dy * dy) / corner2);
        }
    }
}

} // namespace scenesim
