// A full automatic adjustment as a user runs it: Lumora's main window
// offscreen, two simulated projectors at the scene's mistuned start behind
// the real command engine, the scene camera, every step on, Execution
// answered Ok. The figures come from the scene's truth (never the camera),
// before the run and with the settings it left.
#include "autoadjust_full_run.h"

#include <QElapsedTimer>
#include <QFile>

#include <atomic>
#include <cstdio>

#include "../tests/app/PageTestRig.h"
#include "../tests/autoadjust/SceneCamera.h"
#include "autoadjust/AutoAdjustTabWidget.h"
#include "autoadjust/engine/AutoAdjustClock.h"
#include "autoadjust/engine/AutoAdjustDebug.h"
#include "autoadjust/engine/AutoAdjustThread.h"
#include "scenesim/Scene.h"
#include "scenesim/Truth.h"

namespace {

// A field of /proc/self/status in MB ("VmRSS", "VmHWM").
double StatusMb(const char* field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').value(0).toDouble() /
                   1024.0;
    }
    return 0;
}

void PrintTruth(const scenesim::Truth& truth, const char* when)
{
    std::printf("delta_uv_%s: %.4f\n", when, truth.DeltaUv());
    std::printf("luminance_mismatch_%s_pct: %.2f %%\n", when, truth.LuminanceMismatchPct());
    std::printf("luminance_spread_%s_pct: %.2f %%\n", when, truth.LuminanceSpreadPct());
    std::printf("chroma_spread_%s: %.4f\n", when, truth.ChromaSpread());
    std::printf("black_step_%s_pct: %.2f %%\n", when, truth.BlackStepPct());
}

} // namespace

int RunFullAdjustment(scenesim::Layout layout, double timeScale, quint64 seed)
{
    CAutoAdjustClock::SetTimeScale(timeScale, 1);
    pagetest::PageTestRig rig(false);
    if (!rig.IsReady()) {
        std::fprintf(stderr, "the main window did not start\n");
        return 2;
    }
    auto* page = rig.Page<AutoAdjustTabWidget>();
    QList<int> ids;
    for (int i = 0; i < 2; ++i) {
        const int id = rig.AddProjector(pagetest::models::kU950);
        if (id < 0) {
            std::fprintf(stderr, "no simulated projector\n");
            return 2;
        }
        ids << id;
    }
    const scenesim::Scenario scenario(layout);
    scenario.Apply(rig.SimState(ids.at(0)), rig.SimState(ids.at(1)));
    if (!page || !rig.Refresh(ids)) {
        std::fprintf(stderr, "the projectors did not answer\n");
        return 2;
    }
    rig.SelectProjectors(ids);
    CSceneCamera* camera = nullptr;
    CAutoAdjustCamera::SetFactory([&rig, ids, scenario, seed, &camera]() {
        camera = new CSceneCamera(rig.SimState(ids.at(0)), rig.SimState(ids.at(1)), scenario);
        camera->Settings().seed = seed;
        return camera;
    });
    page->on_pushButtonCameraUpdate_clicked();
    if (!camera) {
        std::fprintf(stderr, "no scene camera\n");
        return 2;
    }
    page->SetAdjustSteps(true, true, true, true, true);

    PrintTruth(scenesim::Truth(camera->Scene()), "before");
    rig.ClearSent();
    rig.Prompt().AnswerMessage(QMessageBox::Ok);
    const int framesBefore = camera->FramesRendered();
    const double rssBefore = StatusMb("VmRSS:");
    // The state the run ended on, read on the engine's thread at its last
    // trace line, before the page goes idle.
    std::atomic<int> finalState{-1};
    AutoAdjustDebugSetSink([page, &finalState](const CAutoAdjustTraceLine& line) {
        if (line.text.startsWith(QLatin1String("TextEdit: Auto Adjustment END")))
            finalState.store(page->GetUIState());
    });
    QElapsedTimer wall;
    wall.start();
    page->on_pushButtonAutoAdjustExecution_clicked();
    const bool ended = rig.WaitFor([page]() { return !page->IsRunActive(); }, 3600 * 1000);
    const double wallS = wall.nsecsElapsed() / 1e9;
    const double rssAdded = StatusMb("VmHWM:") - rssBefore;

    PrintTruth(scenesim::Truth(camera->Scene()), "after");
    std::printf("run_final_state: %d\n", finalState.load());
    const QString message =
        rig.Prompt().messages.isEmpty() ? QString() : rig.Prompt().messages.last().message;
    std::printf("run_message: %s\n", qPrintable(message));
    std::printf("run_requests: %d\n", int(rig.SentWithoutRefreshes().size()));
    std::printf("run_captures: %d\n", camera->FramesRendered() - framesBefore);
    std::printf("run_time_scale: %g\n", timeScale);
    std::printf("run_wall_s: %.1f s\n", wallS);
    // The run's own clock sum, as the page took it from the run's engine at
    // its finish: the sleeps (the same for the same run) and the poll
    // pauses (as many as the answers took).
    const qint64 pausedMs = page->LastRunPauses() * CAutoAdjustClock::PauseMs;
    std::printf("run_nominal_sleep_s: %.1f s\n", (page->LastRunNominalMsecs() - pausedMs) / 1000.0);
    std::printf("run_nominal_pause_s: %.1f s\n", pausedMs / 1000.0);
    std::printf("run_rss_added_mb: %.1f MB\n", rssAdded);
    AutoAdjustDebugSetSink({});
    CAutoAdjustCamera::SetFactory({});
    return ended ? 0 : 1;
}
