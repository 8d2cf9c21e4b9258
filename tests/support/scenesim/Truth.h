#pragma once

#include <QStringList>

#include <array>
#include <vector>

#include "scenesim/Light.h"

namespace scenesim {

class Scene;

// What the screen really shows, from the light model and never from the
// camera: CIE XYZ (Y 1.0 for PJ1's centre white on its own) of each
// projector's own area (its panel without the overlap) at full white, of
// the centres of the 16 x 10 uniformity cells at full white, and at black
// the light on the seam's middle line against just outside each side of
// it. Read from the states as they stand when the truth is made.
class Truth
{
public:
    static constexpr int kColumns = 16;
    static constexpr int kRows = 10;

    struct Projector
    {
        Rgb white{}; // mean XYZ over the own area
        std::vector<Rgb> cells; // XYZ at the cell centres, row by row
        double blackOutside = 0; // Y at 0 % just outside the overlap
    };

    explicit Truth(const Scene& scene);

    const Projector& Of(int projector) const { return m_Projectors[size_t(projector)]; }
    // Y at 0 % on the middle line of the overlap.
    double BlackSeam() const { return m_BlackSeam; }

    // The u'v' distance of the two own-area whites.
    double DeltaUv() const;
    // |Y1 - Y2| / their mean, in percent.
    double LuminanceMismatchPct() const;
    // The larger over both of (max - min) / mean of Y over the cells, in
    // percent.
    double LuminanceSpreadPct() const;
    // The larger over both of the largest u'v' distance of a cell to the
    // centre cell.
    double ChromaSpread() const;
    // The larger over both sides of |seam - outside| / outside at 0 %, in
    // percent.
    double BlackStepPct() const;

    // The mean XYZ of one projector's own area with both showing drive.
    static Rgb OwnAreaMean(const Scene& scene, int projector, const Rgb& drive);

    // "name: value unit" lines of every figure.
    QStringList Lines() const;

private:
    std::array<Projector, 2> m_Projectors;
    double m_BlackSeam = 0;
};

} // namespace scenesim
