#pragma once

#include <QImage>
#include <QPointF>

#include <array>
#include <memory>
#include <vector>

#include "scenesim/Camera.h"
#include "scenesim/Geometry.h"
#include "scenesim/Light.h"

namespace pjsim {
struct ProjectorState;
}

namespace scenesim {

// Two projectors on one screen in a dark room, seen by a camera. The
// states are read at the moment of each frame (on the thread that owns
// them), so a frame shows whatever the projectors were last told.
class Scene
{
public:
    Scene(const Geometry& geometry, const pjsim::ProjectorState& pj1,
          const pjsim::ProjectorState& pj2, const Optics& optics1, const Optics& optics2);

    const Geometry& geometry() const { return m_Map->geometry(); }
    const PixelMap& Map() const { return *m_Map; }
    const pjsim::ProjectorState& State(int projector) const { return *m_States[size_t(projector)]; }
    const Optics& OpticsOf(int projector) const { return m_Optics[size_t(projector)]; }

    // One 640 x 480 RGB888 frame.
    QImage Render(const CameraSettings& settings) const;

    // Both projectors' light, evaluated once from their states, each
    // showing drive or, without one, what its state says.
    using Lights = std::array<ProjectorLight, 2>;
    Lights LightsOf(const Drive& drive = Drive()) const;
    // The light on the screen at a wall point from both projectors (no
    // ambient).
    Rgb WallLight(const Lights& lights, const QPointF& wall) const;
    Rgb WallLight(const QPointF& wall, const Drive& drive = Drive()) const
    {
        return WallLight(LightsOf(drive), wall);
    }
    // The light of one projector alone at one of its panel points.
    Rgb PanelLight(int projector, const QPointF& panel, const Drive& drive = Drive()) const;
    // A panel point on the wall, and the wall point in the frame.
    QPointF PanelToWall(int projector, const QPointF& panel) const;
    QPointF WallToFrame(const QPointF& wall) const;

private:
    std::shared_ptr<const PixelMap> m_Map;
    std::array<const pjsim::ProjectorState*, 2> m_States;
    std::array<Optics, 2> m_Optics;
    Sensor m_Sensor;
    mutable std::vector<float> m_Radiance;
};

} // namespace scenesim
