/*
 * Turns the projectors' states into light, for a whole camera frame or for single points. Render
 * sums both projectors per pixel and passes the total to the sensor; WallLight makes the same sum
 * at one wall point without the camera. The pixel map is built once, but the states are held by
 * pointer, so they must outlive the Scene and are read again for each new ProjectorLight.
 */
#include "scenesim/Scene.h"

#include "pjsim/State.h"

namespace scenesim {

Scene::Scene(const Geometry& geometry, const pjsim::ProjectorState& pj1,
             const pjsim::ProjectorState& pj2, const Optics& optics1, const Optics& optics2)
    : m_Map(std::make_shared<PixelMap>(geometry)),
      m_States{{&pj1, &pj2}},
      m_Optics{{optics1, optics2}}
{
}

QImage Scene::Render(const CameraSettings& settings) const
{
    const size_t pixels = size_t(kFrameWidth) * kFrameHeight;
    // Refilled with the ambient light for each frame, or the light of the frame before would add
    // up. The buffer is shared by all calls on this Scene, so Render must not run on two threads
    // at once.
    m_Radiance.assign(pixels * 3, float(camera::kAmbient));
    for (int p = 0; p < 2; ++p) {
        const ProjectorLight light(*m_States[size_t(p)], m_Optics[size_t(p)]);
        if (!light.Lit())
            continue;
        const double footprint = (m_Map->FootprintX(p) + m_Map->FootprintY(p)) / 2;
        for (int y = 0; y < kFrameHeight; ++y) {
            const PixelMap::Span& span = m_Map->RowSpan(p, y);
            light.AddRow(&m_Map->At(p, 0, y), span.first, span.last, footprint,
                         m_Radiance.data() + size_t(y) * kFrameWidth * 3);
        }
    }
    QImage frame(kFrameWidth, kFrameHeight, QImage::Format_RGB888);
    m_Sensor.Expose(m_Radiance, m_Map->VignettingData(), kFrameWidth, kFrameHeight, settings,
                    frame.bits(), frame.bytesPerLine());
    return frame;
}

Rgb Scene::PanelLight(int projector, const QPointF& panel, const Drive& drive) const
{
    const ProjectorLight light(*m_States[size_t(projector)], m_Optics[size_t(projector)], drive);
    return light.At(panel.x(), panel.y());
}

Scene::Lights Scene::LightsOf(const Drive& drive) const
{
    return {{ProjectorLight(*m_States[0], m_Optics[0], drive),
             ProjectorLight(*m_States[1], m_Optics[1], drive)}};
}

Rgb Scene::WallLight(const Lights& lights, const QPointF& wall) const
{
    Rgb sum{{0, 0, 0}};
    const Geometry& g = geometry();
    for (int p = 0; p < 2; ++p) {
        const QPointF u = g.WallToPanel(p).Map(wall);
        // A point on the panel's edge still counts. In the overlap both projectors pass this test
        // and their light adds; beyond both panels the sum stays 0.
        if (u.x() < 0 || u.y() < 0 || u.x() > g.PanelWidth() || u.y() > g.PanelHeight())
            continue;
        const Rgb rgb = lights[size_t(p)].At(u.x(), u.y());
        for (int c = 0; c < 3; ++c)
            sum[size_t(c)] += rgb[size_t(c)];
    }
    return sum;
}

QPointF Scene::PanelToWall(int projector, const QPointF& panel) const
{
    return geometry().PanelToWall(projector).Map(panel);
}

QPointF Scene::WallToFrame(const QPointF& wall) const
{
    return geometry().WallToFrame().Map(wall);
}

} // namespace scenesim
