/*
 * Sets up two projectors that start out different but repeatable. The constructor fixes the
 * optics, which stay in the Scenario, while Apply writes the settings into the caller's states; a
 * scene needs both. BlendSide and BlendRange tie the settings to the layout, so that each
 * projector's ramp lies on the edge facing the other one.
 */
#include "scenesim/Scenario.h"

#include "pjsim/State.h"

namespace scenesim {

namespace {

void SetGain(pjsim::ProjectorState& state, quint16 id, qint16 lower, qint16 upper, qint16 value)
{
    pjsim::ProjectorState::Gain gain;
    gain.lower = lower;
    gain.upper = upper;
    gain.defaultValue = value;
    gain.current = value;
    gain.status = 2; // adjustable
    state.gains[id] = gain;
}

} // namespace

Scenario::Scenario(Layout layout, Variant variant)
    : m_Layout(layout)
{
    Optics& pj1 = m_Optics[0];
    pj1.power = 1.00;
    pj1.cast = {{1.00, 1.00, 1.00}};
    pj1.gamma = 2.2;
    pj1.black = 1.0 / 1500;
    pj1.falloff = {{0.18, 0.18, 0.22}};
    Optics& pj2 = m_Optics[1];
    pj2.power = variant == Variant::BrightPj2 ? 1.45 : 1.12;
    pj2.cast = {{1.05, 1.00, 0.93}};
    pj2.gamma = 2.35;
    pj2.black = 1.05 / 1500;
    pj2.falloff = {{0.24, 0.22, 0.22}};
}

int Scenario::BlendRange() const
{
    return m_Layout == Layout::Stacked ? 200 : 300;
}

int Scenario::BlendSide(int projector) const
{
    switch (m_Layout) {
    case Layout::Side: return projector == 0 ? 2 : 3;
    case Layout::Swapped: return projector == 0 ? 3 : 2;
    case Layout::Stacked: break;
    }
    // Stacked leaves the switch for this line: projector 0 blends its bottom edge (1) and
    // projector 1 its top (0).
    return projector == 0 ? 1 : 0;
}

void Scenario::Apply(pjsim::ProjectorState& pj1, pjsim::ProjectorState& pj2) const
{
    Apply(0, pj1);
    Apply(1, pj2);
}

void Scenario::Apply(int projector, pjsim::ProjectorState& state) const
{
    using State = pjsim::ProjectorState;
    state.identity.modelName = QByteArrayLiteral("HL-U950");
    state.identity.modelCodes = {{0x19, 0x00, 0x10, 0xFF}};
    // Replacing the whole Power also resets its other fields, such as the warm-up time, before the
    // status is set.
    state.power = State::Power();
    state.power.status = 0x01;

    // Input HDMI1 (code A1h), as the input switch reports it.
    const int input = 0xA1;
    // Codes count from 1 in groups of five: A1h is 161, so the terminal is 160 % 5 + 1 = 1 and the
    // group 160 / 5 + 1 = 33.
    state.input.terminal = quint8((input - 1) % 5 + 1);
    state.input.group = quint8((input - 1) / 5 + 1);
    state.signal.sourceName = QByteArrayLiteral("HDMI1");

    auto& installation = state.installation;
    installation.orientation = 0;
    installation.shutter = 1;
    installation.testPattern = 0;
    installation.testLevels = {{0, 0, 0}};
    installation.panelWidth = 1920;
    installation.panelHeight = 1200;
    installation.markerMode = 0;

    for (quint16 id = 0x3A03; id <= 0x3A05; ++id)
        SetGain(state, id, -64, 63, 0);
    SetGain(state, 0x9600, 0, 100, 100);
    SetGain(state, 0x9000, 0, 6, 5); // picture preset 05h
    state.lamp.mode = 0;

    auto& gamma = state.gamma;
    gamma.mode = 0;
    gamma.pointCount = 6;
    // Cleared first, so that the map ends with just the 3 x 6 = 18 points written here.
    gamma.points.clear();
    for (quint8 channel = 0; channel < 3; ++channel) {
        for (quint8 point = 0; point < 6; ++point)
            gamma.points[State::GammaKey(channel, point)] = 0;
    }

    auto& uniformity = state.uniformity;
    uniformity.mode = 0;
    uniformity.columns = 16;
    uniformity.rows = 10;
    uniformity.values.clear();
    for (quint8 colour = 0; colour < 3; ++colour) {
        for (int cell = 0; cell < 16 * 10; ++cell)
            uniformity.values[State::UniformityKey(0, colour, cell)] = 0;
    }

    auto& blending = state.edgeBlending;
    blending.mode = 1;
    blending.markerAll = false;
    // All sides are reset before one is set; a side left from an Apply with another layout would
    // otherwise keep its ramp.
    blending.sides = {};
    blending.blackLevel = {};
    blending.blackLevelLimits = {31, -31, 0};
    auto& side = blending.sides[size_t(BlendSide(projector))];
    side.control = 1;
    side.range = qint16(BlendRange());
}

} // namespace scenesim
