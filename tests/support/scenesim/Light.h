#pragma once

#include <array>
#include <optional>
#include <vector>

#include "scenesim/Geometry.h"

namespace pjsim {
struct ProjectorState;
}

namespace scenesim {

using Rgb = std::array<double, 3>;

// What a projector is made of rather than set to: its brightness (1.0 is
// PJ1's centre white), its colour cast, the gamma of its panel, its black
// floor as a fraction of white, and the fall-off of light towards the
// corners per channel.
struct Optics
{
    double power = 1.0;
    Rgb cast{{1, 1, 1}};
    double gamma = 2.2;
    double black = 1.0 / 1500;
    Rgb falloff{{0, 0, 0}};
};

// The signal levels the projector is shown, 0..1 per channel. Without one
// the projector shows what its state says: a test pattern's three levels,
// or the input's picture.
using Drive = std::optional<Rgb>;

// A flat raster of percent (0..100), as a level of 0..255 per channel.
Rgb RasterDrive(double percent);

// The drive per channel after the projector's own processing: the signal
// levels (pattern type not 0: the levels over 255; type 0: 0.45), the white
// balance contrast, the gamma tone correction, clamped to 0..1.
Rgb ProcessedDrive(const pjsim::ProjectorState& state, const Drive& drive = Drive());

// Light adjust, lamp mode and power together: the projector's output
// relative to its own full light.
double OutputFactor(const pjsim::ProjectorState& state, const Optics& optics);

// What one projector throws at the screen for one frame, evaluated once
// from its state; At() gives the light at a panel point.
class ProjectorLight
{
public:
    ProjectorLight(const pjsim::ProjectorState& state, const Optics& optics,
                   const Drive& drive = Drive());

    bool Lit() const { return m_Lit; }

    // The light at panel point (x, y), in units of PJ1's centre white.
    // r2 is the squared distance from the panel centre (1 at the corners),
    // footprint the panel pixels one camera pixel covers (for the blend
    // marker lines; 0 for a point sample).
    Rgb At(double x, double y, double r2, double footprint = 0) const;
    Rgb At(double x, double y) const;

    // Adds the light under the pixels first..last - 1 of one frame row,
    // weighted by how much of each pixel the panel covers, to radiance
    // (3 values per pixel, from the row's start).
    void AddRow(const PixelMap::Sample* samples, int first, int last, double footprint,
                float* radiance) const;

    // The blend weight at (x, y): 1 outside the ramps, falling to 0 at the
    // panel's edge over each ramp.
    double BlendWeight(double x, double y) const;
    // Outside every ramp (the black-level centre area).
    bool InCentre(double x, double y) const;
    // The uniformity factor of channel c at (x, y); 1 with the mode off.
    double Uniformity(int c, double x, double y) const;
    // The range of side s (0 top, 1 bottom, 2 right, 3 left) while its
    // ramp is on, else 0.
    double Ramp(int side) const { return m_Ramp[size_t(side)]; }

private:
    // The uniformity factors of the three channels at once.
    Rgb UniformityAt(double x, double y) const;
    double MarkerShare(double x, double y, double footprint) const;

    bool m_Lit = false;
    bool m_AnyMarker = false;
    double m_Width = 1920;
    double m_Height = 1200;
    Rgb m_Video{}; // full video light per channel
    Rgb m_Black{}; // black floor
    Rgb m_Raise{}; // black level raise in the centre area
    Rgb m_White{}; // marker lines
    Rgb m_Falloff{};
    bool m_Blending = false;
    std::array<double, 4> m_Ramp{};
    std::array<double, 4> m_Marker{}; // inner edge per side, or -1
    bool m_Uniform = false;
    int m_Columns = 16;
    int m_Rows = 10;
    std::array<std::vector<double>, 3> m_Cells; // factors, picture orientation
};

// Linear RGB (units of PJ1's centre white) to CIE XYZ by the sRGB (D65)
// matrix, and XYZ to the u'v' chromaticity.
Rgb ToXyz(const Rgb& rgb);
std::array<double, 2> ToUv(const Rgb& xyz);

} // namespace scenesim
