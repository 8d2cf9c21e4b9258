// Times the auto-adjust engine's picture work on the simulated scene: the
// mask, the corner search and the layout and measuring-point arithmetic on
// one frame of both projectors lit (trace off), as thread CPU time, and the
// scene's own frame (medians in milliseconds); then, unless --frame-only,
// one full run of the page on the scene (autoadjust_full_run.cpp).
//   autoadjust_bench [--frame-only] [--layout side|stacked|swapped]
//                    [--time-scale S] [--seed N]
#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "autoadjust_full_run.h"

#include "../tests/autoadjust/SettingsAutoAdjustHost.h"
#include "autoadjust/engine/AutoAdjustThread.h"
#include "pjsim/State.h"
#include "scenesim/Scenario.h"
#include "scenesim/Scene.h"

namespace {

// CPU time used so far by the calling thread alone, in milliseconds. Only the difference between
// two calls on the same thread means anything, and work done on other threads is not counted.
double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Takes a copy, so the caller's list keeps its order. The list must not be empty. An even count
// gives the upper of the two middle values: 20 times yield the 11th smallest, index 10.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, whose constructor picks the platform plugin; a platform
    // the user has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool frameOnly = args.contains(QStringLiteral("--frame-only"));
    scenesim::Layout layout = scenesim::Layout::Side;
    double timeScale = 0.01;
    quint64 seed = 1;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // Past the end this is an empty string, so an option given last without its value fails
        // its check and ends in the usage message.
        const QString value = args.value(i + 1);
        bool ok = true;
        if (a == QLatin1String("--frame-only")) {
            // Skips the extra step at the loop's end, since this flag has no value to pass over.
            continue;
        } else if (a == QLatin1String("--layout")) {
            if (value == QLatin1String("side"))
                layout = scenesim::Layout::Side;
            else if (value == QLatin1String("stacked"))
                layout = scenesim::Layout::Stacked;
            else if (value == QLatin1String("swapped"))
                layout = scenesim::Layout::Swapped;
            else
                ok = false;
        } else if (a == QLatin1String("--time-scale")) {
            timeScale = value.toDouble(&ok);
            ok = ok && timeScale > 0;
        } else if (a == QLatin1String("--seed")) {
            seed = value.toULongLong(&ok);
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr,
                         "usage: autoadjust_bench [--frame-only] [--layout side|stacked|swapped] "
                         "[--time-scale S] [--seed N]\n");
            return 2;
        }
        // Passes over the value just read, so it is not taken for an option.
        ++i;
    }

    // The timed frame is the side layout whatever --layout says; that option, the time scale and
    // the seed reach only the full run.
    const scenesim::Scenario scenario(scenesim::Layout::Side);
    pjsim::ProjectorState pj1, pj2;
    scenario.Apply(pj1, pj2);
    for (pjsim::ProjectorState* s : {&pj1, &pj2}) {
        s->installation.testPattern = 48;
        s->installation.testLevels = {{255, 255, 255}};
    }
    const scenesim::Scene scene(scenario.MakeGeometry(), pj1, pj2, scenario.OpticsOf(0),
                                scenario.OpticsOf(1));
    scenesim::CameraSettings settings;

    QElapsedTimer timer;
    std::vector<double> frameMs;
    QImage frame;
    for (int k = 0; k < 21; ++k) {
        // Each render gets its own frame number, 0 to 20; the last one rendered is the frame
        // searched below. These times are wall time, unlike the search's CPU time.
        settings.frameIndex = quint64(k);
        timer.start();
        frame = scene.Render(settings);
        frameMs.push_back(timer.nsecsElapsed() / 1e6);
    }

    // The routines timed here ask the host only for its settings.
    CSettingsAutoAdjustHost host;
    auto engine = std::make_unique<AutoAdjustThread>(&host);
    std::vector<double> searchMs;
    int verteX[4] = {};
    int verteY[4] = {};
    int result = 0;
    // Loaded once, outside the timing, so the 20 rounds measure the search alone on the same
    // frame.
    engine->LoadFrame(frame);
    for (int k = 0; k < 20; ++k) {
        const double start = ThreadCpuMs();
        result = engine->SearchLoadedFrame(scenario.BlendRange(), verteX, verteY);
        searchMs.push_back(ThreadCpuMs() - start);
    }

    std::printf("frame_search_cpu_ms: %.3f ms\n", Median(searchMs));
    std::printf("scene_frame_ms: %.3f ms\n", Median(frameMs));
    if (!frameOnly) {
        std::printf("frame_search_result: %d\n", result);
        std::printf("frame_search_corners: (%d, %d) (%d, %d) (%d, %d) (%d, %d)\n", verteX[0],
                    verteY[0], verteX[1], verteY[1], verteX[2], verteY[2], verteX[3], verteY[3]);
    }
    // A non-zero search result ends the program with 1 in either mode, after the figures are
    // printed and before a full run.
    if (result != 0)
        return 1;
    if (frameOnly)
        return 0;
    // The engine goes before the full run sets up its own window and engine.
    engine.reset();
    const int run = RunFullAdjustment(layout, timeScale, seed);
    // Repeats the two medians after the run's output, so without --frame-only each name appears
    // twice.
    std::printf("frame_search_cpu_ms: %.3f ms\n", Median(searchMs));
    std::printf("scene_frame_ms: %.3f ms\n", Median(frameMs));
    return run;
}
