/*
 * Computes how well the two projectors match, straight from the light model. The constructor finds
 * the overlap with SeamOf, then samples the scene at full white and at black and stores the
 * results. The figures are plain arithmetic on these stored values, so a later change of the
 * projectors' states does not reach an existing Truth. Sample positions are chosen on a panel and
 * mapped to the wall, where the light of both projectors is summed.
 */
#include "scenesim/Truth.h"

#include <algorithm>
#include <cmath>

#include "scenesim/Scene.h"

namespace scenesim {

namespace {

// Which panel edge of each projector faces the other one, and the
// overlap's width in panel pixels.
struct Seam
{
    bool vertical = false; // the seam runs top to bottom (side by side)
    std::array<bool, 2> atHighEdge{}; // the overlap at x (or y) = panel size
    double overlap = 0;
};

Seam SeamOf(const Geometry& g)
{
    Seam seam;
    switch (g.layout()) {
    // Two panels side by side are wider than the wall by the overlap: with panels of 1920 and a
    // wall of 3540 it is 3840 - 3540 = 300.
    case Layout::Side: seam = {true, {{true, false}}, 2.0 * g.PanelWidth() - g.WallWidth()}; break;
    case Layout::Swapped:
        seam = {true, {{false, true}}, 2.0 * g.PanelWidth() - g.WallWidth()};
        break;
    case Layout::Stacked:
        seam = {false, {{true, false}}, 2.0 * g.PanelHeight() - g.WallHeight()};
        break;
    }
    return seam;
}

// A panel point given by its position across the seam (a) and along it
// (b, 0..1).
QPointF PanelPoint(const Geometry& g, const Seam& seam, double a, double b)
{
    return seam.vertical ? QPointF(a, b * g.PanelHeight()) : QPointF(b * g.PanelWidth(), a);
}

double Distance(const std::array<double, 2>& p, const std::array<double, 2>& q)
{
    return std::hypot(p[0] - q[0], p[1] - q[1]);
}

// Black is measured along the middle 80 % of the seam.
constexpr int kLineSamples = 41;
// "Just outside" the overlap, in panel pixels.
constexpr double kOutside = 20;

} // namespace

Rgb Truth::OwnAreaMean(const Scene& scene, int projector, const Rgb& drive)
{
    const Geometry& g = scene.geometry();
    const Seam seam = SeamOf(g);
    const Scene::Lights lights = scene.LightsOf(drive);
    const double across = seam.vertical ? g.PanelWidth() : g.PanelHeight();
    // The own area stops where the overlap begins. With a panel of 1920 and an overlap of 300, the
    // projector with the overlap at its high edge is sampled over 0..1620, the other over
    // 300..1920.
    const double lo = seam.atHighEdge[size_t(projector)] ? 0 : seam.overlap;
    const double hi = seam.atHighEdge[size_t(projector)] ? across - seam.overlap : across;
    Rgb sum{{0, 0, 0}};
    int n = 0;
    const int steps = 40;
    for (int i = 0; i < steps; ++i) {
        // Samples sit in the middle of 40 equal strips, so none falls on the border of the area:
        // over 0..1620 a strip is 40.5 wide and the first sample is at 20.25.
        const double a = lo + (i + 0.5) * (hi - lo) / steps;
        for (int j = 0; j < steps; ++j) {
            const double b = (j + 0.5) / steps;
            const QPointF wall = scene.PanelToWall(projector, PanelPoint(g, seam, a, b));
            const Rgb xyz = ToXyz(scene.WallLight(lights, wall));
            for (int c = 0; c < 3; ++c)
                sum[size_t(c)] += xyz[size_t(c)];
            ++n;
        }
    }
    for (double& v : sum)
        v /= n;
    return sum;
}

Truth::Truth(const Scene& scene)
{
    const Geometry& g = scene.geometry();
    const Seam seam = SeamOf(g);
    const Rgb white{{1, 1, 1}};
    const Scene::Lights whites = scene.LightsOf(white);
    const Scene::Lights blacks = scene.LightsOf(Rgb{{0, 0, 0}});
    const double across = seam.vertical ? g.PanelWidth() : g.PanelHeight();

    // The mean black Y along a line parallel to the seam, at position a across the given
    // projector's panel. It includes the light of both projectors wherever both reach the wall
    // point.
    auto lineY = [&](int projector, double a) {
        double sum = 0;
        for (int j = 0; j < kLineSamples; ++j) {
            // Both ends are included: j = 0 gives 0.1 and j = 40 gives 0.9.
            const double b = 0.1 + 0.8 * j / (kLineSamples - 1);
            const QPointF wall = scene.PanelToWall(projector, PanelPoint(g, seam, a, b));
            sum += ToXyz(scene.WallLight(blacks, wall))[1];
        }
        return sum / kLineSamples;
    };

    for (int p = 0; p < 2; ++p) {
        Projector& truth = m_Projectors[size_t(p)];
        truth.white = OwnAreaMean(scene, p, white);
        truth.cells.clear();
        for (int row = 0; row < kRows; ++row) {
            for (int col = 0; col < kColumns; ++col) {
                const QPointF panel((col + 0.5) * g.PanelWidth() / kColumns,
                                    (row + 0.5) * g.PanelHeight() / kRows);
                // Pushed row by row, so cell (row, col) is at row * kColumns + col; ChromaSpread
                // relies on this order. Cells in the overlap hold the light of both projectors.
                truth.cells.push_back(ToXyz(scene.WallLight(whites, scene.PanelToWall(p, panel))));
            }
        }
        const bool high = seam.atHighEdge[size_t(p)];
        // With a panel of 1920 and an overlap of 300 the line lies at 1600 for an overlap at the
        // high edge, and at 320 for one at the low edge.
        truth.blackOutside =
            lineY(p, high ? across - seam.overlap - kOutside : seam.overlap + kOutside);
    }
    // Measured once, through projector 0's panel, and compared with both outside values later.
    m_BlackSeam = lineY(0, seam.atHighEdge[0] ? across - seam.overlap / 2 : seam.overlap / 2);
}

double Truth::DeltaUv() const
{
    return Distance(ToUv(m_Projectors[0].white), ToUv(m_Projectors[1].white));
}

double Truth::LuminanceMismatchPct() const
{
    const double y1 = m_Projectors[0].white[1], y2 = m_Projectors[1].white[1];
    // Dividing by the mean makes the figure the same whichever projector is brighter: 1.0 against
    // 1.1 gives 100 * 0.1 / 1.05, about 9.52.
    return 100 * std::abs(y1 - y2) / ((y1 + y2) / 2);
}

double Truth::LuminanceSpreadPct() const
{
    double spread = 0;
    for (const Projector& p : m_Projectors) {
        double lo = p.cells.front()[1], hi = lo, sum = 0;
        for (const Rgb& cell : p.cells) {
            lo = std::min(lo, cell[1]);
            hi = std::max(hi, cell[1]);
            sum += cell[1];
        }
        spread = std::max(spread, 100 * (hi - lo) / (sum / p.cells.size()));
    }
    return spread;
}

double Truth::ChromaSpread() const
{
    double spread = 0;
    for (const Projector& p : m_Projectors) {
        // With even counts no cell lies exactly in the middle; this takes index 5 * 16 + 8 = 88,
        // just below and right of it.
        const auto centre = ToUv(p.cells[size_t((kRows / 2) * kColumns + kColumns / 2)]);
        for (const Rgb& cell : p.cells)
            spread = std::max(spread, Distance(ToUv(cell), centre));
    }
    return spread;
}

double Truth::BlackStepPct() const
{
    double step = 0;
    for (const Projector& p : m_Projectors) {
        // A side with no light outside the overlap is skipped, as the step relative to 0 is
        // undefined. If both are dark, the result is 0.
        if (p.blackOutside > 0)
            step = std::max(step, 100 * std::abs(m_BlackSeam - p.blackOutside) / p.blackOutside);
    }
    return step;
}

QStringList Truth::Lines() const
{
    QStringList lines;
    auto add = [&](const QString& name, double value, const char* unit, int decimals) {
        QString line = name + QStringLiteral(": ") + QString::number(value, 'f', decimals);
        if (*unit)
            line += QLatin1Char(' ') + QLatin1String(unit);
        lines << line;
    };
    for (int p = 0; p < 2; ++p) {
        const QString pj = QStringLiteral("pj%1_").arg(p + 1);
        const Projector& t = m_Projectors[size_t(p)];
        const auto uv = ToUv(t.white);
        add(pj + QStringLiteral("white_Y"), t.white[1], "rel", 4);
        add(pj + QStringLiteral("white_u"), uv[0], "u'", 4);
        add(pj + QStringLiteral("white_v"), uv[1], "v'", 4);
        add(pj + QStringLiteral("black_outside_Y"), t.blackOutside, "rel", 6);
    }
    add(QStringLiteral("black_seam_Y"), m_BlackSeam, "rel", 6);
    add(QStringLiteral("delta_uv"), DeltaUv(), "u'v'", 4);
    add(QStringLiteral("luminance_mismatch_pct"), LuminanceMismatchPct(), "%", 2);
    add(QStringLiteral("luminance_spread_pct"), LuminanceSpreadPct(), "%", 2);
    add(QStringLiteral("chroma_spread"), ChromaSpread(), "u'v'", 4);
    add(QStringLiteral("black_step_pct"), BlackStepPct(), "%", 2);
    return lines;
}

} // namespace scenesim
