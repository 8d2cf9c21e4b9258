#pragma once

#include <array>

#include "scenesim/Geometry.h"
#include "scenesim/Light.h"

namespace pjsim {
struct ProjectorState;
}

namespace scenesim {

// The fixed mistuned start of the scene: two projectors of one model,
// powered on, with neutral settings and blending on, that differ in
// brightness, colour cast, gamma, black floor and fall-off. Apply writes
// every value the light model reads into both states, whatever their
// defaults.
class Scenario
{
public:
    enum class Variant {
        Start,
        // PJ2 so much brighter that matching it overflows its contrasts.
        BrightPj2,
    };

    explicit Scenario(Layout layout = Layout::Side, Variant variant = Variant::Start);

    Layout layout() const { return m_Layout; }
    const Optics& OpticsOf(int projector) const { return m_Optics[size_t(projector)]; }
    Optics& OpticsOf(int projector) { return m_Optics[size_t(projector)]; }
    Geometry MakeGeometry(bool keystone = true) const { return Geometry(m_Layout, keystone); }

    // The blend range of the facing sides, and the wire side each
    // projector blends on (0 top, 1 bottom, 2 right, 3 left).
    int BlendRange() const;
    int BlendSide(int projector) const;

    void Apply(pjsim::ProjectorState& pj1, pjsim::ProjectorState& pj2) const;
    void Apply(int projector, pjsim::ProjectorState& state) const;

private:
    Layout m_Layout;
    std::array<Optics, 2> m_Optics;
};

} // namespace scenesim
