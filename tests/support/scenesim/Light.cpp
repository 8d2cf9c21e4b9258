/*
 * Computes the linear light a simulated projector puts at a panel point, from its state and
 * optics. The ProjectorLight constructor resolves settings into per-channel levels, ramps, markers
 * and a uniformity grid, so later state changes need a new object. At combines these for one
 * point, and AddRow adds the results, weighted by pixel cover, to a camera row. ToXyz and ToUv
 * convert light to colour coordinates.
 */
#include "scenesim/Light.h"

#include <algorithm>
#include <cmath>

#include "pjsim/State.h"

namespace scenesim {

namespace {

// The first of three consecutive ids; the channel number 0 to 2 is added to it.
constexpr quint16 kContrastRed = 0x3A03;
constexpr quint16 kLightAdjust = 0x9600;

qint16 GainOr(const pjsim::ProjectorState& state, quint16 id, qint16 absent)
{
    const auto it = state.gains.constFind(id);
    return it == state.gains.constEnd() ? absent : it->current;
}

// The gamma tone correction of channel c at drive x: piecewise linear
// through the six points at 0, 20 ... 100 %, in steps of 1/512.
double ToneCorrection(const pjsim::ProjectorState& state, int c, double x)
{
    double v[6];
    // Points that aren't set count as 0, meaning no correction.
    for (int k = 0; k < 6; ++k)
        v[k] = state.gamma.points.value(pjsim::ProjectorState::GammaKey(quint8(c), quint8(k)), 0);
    const double at = std::clamp(x, 0.0, 1.0) * 5;
    // The cap at 4 makes x = 1 the end of the last segment (k = 4, t = 1), so v[k + 1] stays
    // inside the array. At x = 0.5, at is 2.5 and the result is the mean of points 2 and 3, over
    // 512.
    const int k = std::min(int(at), 4);
    const double t = at - k;
    return (v[k] + t * (v[k + 1] - v[k])) / 512;
}

double LampModeFactor(quint8 mode)
{
    switch (mode) {
    case 2: return 0.8;
    case 3:
    case 4: return 0.5;
    default: return 1.0;
    }
}

} // namespace

Rgb RasterDrive(double percent)
{
    // Rounds to one of the 256 levels of an 8-bit picture: 50 % becomes 127.5, then 128, so the
    // drive is 128 / 255, about 0.502.
    const double level = std::round(std::clamp(percent, 0.0, 100.0) * 255 / 100) / 255;
    return {{level, level, level}};
}

Rgb ProcessedDrive(const pjsim::ProjectorState& state, const Drive& drive)
{
    Rgb x;
    const auto& installation = state.installation;
    for (int c = 0; c < 3; ++c) {
        // An explicit drive wins over the test pattern; with neither, the picture counts as a flat
        // 0.45.
        double level = 0.45;
        if (drive)
            level = (*drive)[size_t(c)];
        else if (installation.testPattern != 0)
            level = installation.testLevels[size_t(c)] / 255.0;
        // Contrast multiplies first and the tone correction is looked up at the new level, so the
        // order matters. A gain of 64 is a factor of 1.25 and lifts 0.45 to 0.5625. Clamping waits
        // until both have acted.
        level *= 1 + GainOr(state, quint16(kContrastRed + c), 0) / 256.0;
        if (state.gamma.mode == 1)
            level += ToneCorrection(state, c, level);
        x[size_t(c)] = std::clamp(level, 0.0, 1.0);
    }
    return x;
}

double OutputFactor(const pjsim::ProjectorState& state, const Optics& optics)
{
    // Light adjustment is a percentage, so a missing entry counts as 100 and changes nothing.
    return optics.power * LampModeFactor(state.lamp.mode) * GainOr(state, kLightAdjust, 100) /
           100.0;
}

ProjectorLight::ProjectorLight(const pjsim::ProjectorState& state, const Optics& optics,
                               const Drive& drive)
{
    m_Lit = state.power.status == 0x01 && state.installation.shutter != 0;
    m_Width = state.installation.panelWidth;
    m_Height = state.installation.panelHeight;
    m_Falloff = optics.falloff;
    const double output = OutputFactor(state, optics);
    const Rgb x = ProcessedDrive(state, drive);
    const auto& blending = state.edgeBlending;
    const auto& centre = blending.blackLevel[0];
    for (int c = 0; c < 3; ++c) {
        const double base = output * optics.cast[size_t(c)];
        // The drive is raised to the optics' gamma here, so everything after this point works in
        // linear light.
        m_Video[size_t(c)] = base * std::pow(x[size_t(c)], optics.gamma);
        // Black scales with output and cast but not with the drive, so a black picture still gives
        // light.
        m_Black[size_t(c)] = base * optics.black;
        // The common and the channel setting add up, and a negative sum counts as 0. A sum of 16
        // raises the centre by one more black level, as much as a second, equal projector adds in
        // the overlap.
        m_Raise[size_t(c)] =
            base * std::max(0, centre[0] + centre[size_t(c + 1)]) * optics.black / 16;
        m_White[size_t(c)] = base;
    }
    m_Blending = blending.mode == 1;
    for (int s = 0; s < 4; ++s) {
        const auto& side = blending.sides[size_t(s)];
        // Sides run top, bottom, right, left: the first two are measured along the height, the
        // others along the width.
        const double limit = s < 2 ? m_Height : m_Width;
        const double range = std::clamp<double>(side.range, 0, limit);
        m_Ramp[size_t(s)] = m_Blending && side.control != 0 ? range : 0;
        m_Marker[size_t(s)] = -1;
        // Markers don't depend on blending or the side's control being on. The line sits at the
        // ramp's inner end: a right-hand range of 300 on a 1920-wide panel puts it at x = 1620. -1
        // means no marker.
        if (side.marker && range > 0) {
            m_Marker[size_t(s)] = (s == 0 || s == 3) ? range : limit - range;
            m_AnyMarker = true;
        }
    }
    const auto& uniformity = state.uniformity;
    m_Uniform = uniformity.mode == 1 && uniformity.columns > 0 && uniformity.rows > 0;
    if (m_Uniform) {
        m_Columns = uniformity.columns;
        m_Rows = uniformity.rows;
        // Mounted upside down, the panel's table runs the other way round
        // the picture.
        const bool rotated =
            state.installation.orientation == 1 || state.installation.orientation == 3;
        for (int c = 0; c < 3; ++c) {
            auto& cells = m_Cells[size_t(c)];
            cells.assign(size_t(m_Columns * m_Rows), 1.0);
            for (int row = 0; row < m_Rows; ++row) {
                for (int col = 0; col < m_Columns; ++col) {
                    // Reversing both column and row is a half turn, so the first cell reads the
                    // table's last entry.
                    const int tc = rotated ? m_Columns - 1 - col : col;
                    const int tr = rotated ? m_Rows - 1 - row : row;
                    const qint16 s = uniformity.values.value(
                        pjsim::ProjectorState::UniformityKey(0, quint8(c), tr * m_Columns + tc), 0);
                    // The low byte is read as signed: 0 or a missing entry gives 1, 64 gives 1.5
                    // and -128 gives 0.
                    cells[size_t(row * m_Columns + col)] = (128.0 + qint8(s)) / 128.0;
                }
            }
        }
    }
}

double ProjectorLight::BlendWeight(double x, double y) const
{
    if (!m_Blending)
        return 1;
    // Each ramp is linear in light, from 0 at the panel's edge to 1 at its inner end, and ramps
    // multiply where they cross in a corner. Facing ramps of equal range over an exact overlap add
    // up to 1: with 300 columns, x = 1770 on the left panel and x = 150 on the right one both
    // weigh 0.5. Partly covered pixels can have centres beyond the edge, so distances are held at
    // 0.
    double w = 1;
    const auto& r = m_Ramp;
    if (r[0] > 0 && y < r[0])
        w *= std::max(0.0, y) / r[0];
    if (r[1] > 0 && y > m_Height - r[1])
        w *= std::max(0.0, m_Height - y) / r[1];
    if (r[2] > 0 && x > m_Width - r[2])
        w *= std::max(0.0, m_Width - x) / r[2];
    if (r[3] > 0 && x < r[3])
        w *= std::max(0.0, x) / r[3];
    return w;
}

bool ProjectorLight::InCentre(double x, double y) const
{
    const auto& r = m_Ramp;
    // A side without a ramp has r = 0, which leaves the panel's own edge as the limit.
    return y >= r[0] && y <= m_Height - r[1] && x <= m_Width - r[2] && x >= r[3];
}

double ProjectorLight::Uniformity(int c, double x, double y) const
{
    return UniformityAt(x, y)[size_t(c)];
}

Rgb ProjectorLight::UniformityAt(double x, double y) const
{
    if (!m_Uniform)
        return {{1, 1, 1}};
    // Values belong to cell centres, hence the half-cell shift; the clamp holds the outer half
    // cells constant. With 16 columns on 1920, x = 120 gives gx = 0.5, midway between columns 0
    // and 1.
    const double gx = std::clamp(x * m_Columns / m_Width - 0.5, 0.0, double(m_Columns - 1));
    const double gy = std::clamp(y * m_Rows / m_Height - 0.5, 0.0, double(m_Rows - 1));
    const int x0 = int(gx), y0 = int(gy);
    // At the last column or row both neighbours are the same cell, and the weights still add up to
    // 1.
    const int x1 = std::min(x0 + 1, m_Columns - 1), y1 = std::min(y0 + 1, m_Rows - 1);
    const double tx = gx - x0, ty = gy - y0;
    const size_t i00 = size_t(y0 * m_Columns + x0), i01 = size_t(y0 * m_Columns + x1);
    const size_t i10 = size_t(y1 * m_Columns + x0), i11 = size_t(y1 * m_Columns + x1);
    const double w00 = (1 - tx) * (1 - ty), w01 = tx * (1 - ty), w10 = (1 - tx) * ty, w11 = tx * ty;
    Rgb u;
    for (int c = 0; c < 3; ++c) {
        const auto& v = m_Cells[size_t(c)];
        u[size_t(c)] = v[i00] * w00 + v[i01] * w01 + v[i10] * w10 + v[i11] * w11;
    }
    return u;
}

double ProjectorLight::MarkerShare(double x, double y, double footprint) const
{
    // The share of the sample that a 4-unit marker line covers.
    double line = 0;
    for (int s = 0; s < 4; ++s) {
        const double edge = m_Marker[size_t(s)];
        if (edge < 0)
            continue;
        // Top and bottom markers are horizontal lines, so y decides; for the other two x does.
        const double p = s < 2 ? y : x;
        double share;
        // Without a footprint the sample is a point, either on the line or off it. Otherwise the
        // overlap of two intervals counts: a 7-unit sample centred on the line gives 4 / 7.
        if (footprint <= 0) {
            share = std::abs(p - edge) <= 2 ? 1 : 0;
        } else {
            const double overlap =
                std::min(edge + 2, p + footprint / 2) - std::max(edge - 2, p - footprint / 2);
            share = std::clamp(overlap / footprint, 0.0, 1.0);
        }
        // The larger share, not the sum, keeps crossing lines from exceeding 1.
        line = std::max(line, share);
    }
    return line;
}

Rgb ProjectorLight::At(double x, double y) const
{
    // Same measure as PixelMap's r2: 0 at the centre, 1 at the corners.
    const double dx = (x - m_Width / 2) / (m_Width / 2), dy = (y - m_Height / 2) / (m_Height / 2);
    return At(x, y, (dx * dx + dy * dy) / 2);
}

Rgb ProjectorLight::At(double x, double y, double r2, double footprint) const
{
    if (!m_Lit)
        return {{0, 0, 0}};
    const double blend = BlendWeight(x, y);
    const bool centre = m_Blending && InCentre(x, y);
    const double line = m_AnyMarker ? MarkerShare(x, y, footprint) : 0;
    const Rgb uniformity = UniformityAt(x, y);
    Rgb out;
    for (int c = 0; c < 3; ++c) {
        const size_t i = size_t(c);
        double video = m_Video[i] * uniformity[i] * blend;
        // The marker is mixed in after blending and uniformity, so a fully covered sample shows
        // full white even where the ramp is 0.
        video += line * (m_White[i] - video);
        // Black is added after the blend weight, so ramps don't dim it and it adds up where panels
        // overlap. The falloff then dims picture and black alike.
        const double black = m_Black[i] + (centre ? m_Raise[i] : 0);
        out[i] = (1 - m_Falloff[i] * r2) * (video + black);
    }
    return out;
}

void ProjectorLight::AddRow(const PixelMap::Sample* samples, int first, int last, double footprint,
                            float* radiance) const
{
    if (!m_Lit)
        return;
    // samples and radiance both point at the start of the row, not at first. Light is added to
    // what is there, so projectors can be summed in the same buffer, which must be initialised
    // beforehand.
    for (int x = first; x < last; ++x) {
        const PixelMap::Sample& s = samples[x];
        if (s.cover <= 0)
            continue;
        const Rgb rgb = At(s.x, s.y, s.r2, footprint);
        for (int c = 0; c < 3; ++c)
            radiance[3 * x + c] += float(s.cover * rgb[size_t(c)]);
    }
}

Rgb ToXyz(const Rgb& rgb)
{
    // Expects linear RGB with sRGB primaries. The Y weights add up to 1, so white (1, 1, 1) has Y
    // = 1.
    const double r = rgb[0], g = rgb[1], b = rgb[2];
    return {{0.4124 * r + 0.3576 * g + 0.1805 * b, 0.2126 * r + 0.7152 * g + 0.0722 * b,
             0.0193 * r + 0.1192 * g + 0.9505 * b}};
}

std::array<double, 2> ToUv(const Rgb& xyz)
{
    const double d = xyz[0] + 15 * xyz[1] + 3 * xyz[2];
    // Black has no chromaticity; returning zeros avoids dividing by 0. White from ToXyz gives
    // about (0.198, 0.468).
    if (d <= 0)
        return {{0, 0}};
    return {{4 * xyz[0] / d, 9 * xyz[1] / d}};
}

} // namespace scenesim
