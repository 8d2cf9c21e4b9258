// Times one camera frame of the scene simulator (the side-by-side start
// with blending on and a full white raster, every correction switched on
// so that each term of the light model is evaluated), on one core, with the
// geometry's pixel map built once beforehand. Figures are medians in
// milliseconds.
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "pjsim/State.h"
#include "scenesim/Scenario.h"
#include "scenesim/Scene.h"

int main()
{
    const scenesim::Scenario scenario(scenesim::Layout::Side);
    pjsim::ProjectorState pj1, pj2;
    scenario.Apply(pj1, pj2);
    for (pjsim::ProjectorState* s : {&pj1, &pj2}) {
        s->installation.testPattern = 48;
        s->installation.testLevels = {{255, 255, 255}};
        s->uniformity.mode = 1;
        s->gamma.mode = 1;
    }
    QElapsedTimer timer;
    timer.start();
    const scenesim::Scene scene(scenario.MakeGeometry(), pj1, pj2, scenario.OpticsOf(0),
                                scenario.OpticsOf(1));
    const double mapMs = timer.nsecsElapsed() / 1e6;

    scenesim::CameraSettings settings;
    std::vector<double> times;
    unsigned checksum = 0;
    for (int k = 0; k < 41; ++k) {
        settings.frameIndex = quint64(k);
        timer.start();
        const QImage frame = scene.Render(settings);
        times.push_back(timer.nsecsElapsed() / 1e6);
        checksum += frame.constBits()[k * 997];
    }
    std::sort(times.begin(), times.end());
    std::printf("scene_pixel_map_ms: %.3f ms\n", mapMs);
    std::printf("scene_frame_ms: %.3f ms\n", times[times.size() / 2]);
    return checksum == 0xFFFFFFFFu ? 1 : 0;
}
