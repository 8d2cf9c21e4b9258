#pragma once

#include <QScreen>
#include <QtTest>

#include <functional>

#include "../link/SendTestSupport.h"
#include "../link/ShellTestSupport.h"
#include "../model/PromptRecorder.h"
#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/WarpData.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/EditorServices.h"

namespace editortest {

// The projector simulator on 127.0.0.2 as the projector of the settings,
// its model fitted to resolution entry id, and the form sending through
// the real link; it counts the warp data sends (a send's first block is
// the one at offset 0). Message boxes are recorded, never shown.
class ProjectorSends
{
public:
    explicit ProjectorSends(frmImage& form, int id = 3)
    {
        sendtest::ModelFor(id);
        Qmsglobal::SetEditor(&form);
        Qmsglobal::SetCorrectionSender(&form);
        bench.projector.ClearReceived();
    }

    int Sends() const
    {
        int sends = 0;
        for (const sendtest::WarpFrame& frame :
             sendtest::WarpFrames(bench.projector.ReceivedFrames()))
            if (frame.offset == 0)
                ++sends;
        return sends;
    }

    // Whether the projector holds the warp data of the current correction.
    bool HoldsCurrentCorrection()
    {
        Qmsglobal::CollectInversePositions(false);
        return bench.projector.State().warp.warpData ==
               Qmsglobal::BuildWarpData(*Qmsglobal::CorrectionData, Qmsglobal::InversePositionsX,
                                        Qmsglobal::InversePositionsY);
    }

    // The second request of the next send (the first is the readiness
    // check of a fresh connection) is answered after ms; action runs once
    // when it arrives, inside the send that waits for its answer (within
    // an answer time-out that outlasts the wait).
    void DuringNextSend(std::function<void()> action, int ms = 300)
    {
        Qmscom::AnswerTimeOut = 10 * ms;
        Qmsglobal::Settings.LANTimeOut = 10 * ms;
        m_During = std::move(action);
        m_Ran = false;
        m_Frames = 0;
        if (!m_Watching) {
            m_Watching = true;
            QObject::connect(&bench.projector, &pjsim::Projector::FrameReceived, &bench.projector,
                             [this]() {
                                 if (m_Ran || !m_During || ++m_Frames < 2)
                                     return;
                                 m_Ran = true;
                                 m_During();
                             });
        }
        bench.projector.PushScript(pjsim::ReplyScript());
        bench.projector.PushScript(pjsim::ReplyScript::Delayed(ms));
    }
    bool RanInside() const { return m_Ran; }

    shelltest::Bench bench;
    PromptRecorder prompt;

private:
    std::function<void()> m_During;
    bool m_Ran = false;
    bool m_Watching = false;
    int m_Frames = 0;
};

// The form loaded against the projector and its window shown at 1200 x
// 800 pixels, laid out.
inline bool ShowLoaded(frmImage& form)
{
    if (!form.Load())
        return false;
    QWidget* window = form.Window();
    window->resize(1200, 800);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    form.Resize();
    return true;
}

// EDITOR_SCREENSHOTS names a folder for pictures of the screen (run the
// test on the X platform for them); without it nothing happens.
inline void Screenshot(QWidget* window, const char* name)
{
    const QString folder = qEnvironmentVariable("EDITOR_SCREENSHOTS");
    if (folder.isEmpty() || !window)
        return;
    if (!window->isVisible()) {
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return;
    }
    QTest::qWait(200);
    window->screen()->grabWindow(0).save(folder + QLatin1Char('/') + QLatin1String(name));
}

} // namespace editortest
