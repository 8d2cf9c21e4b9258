// The projector's markers and grid lines as the editor's switches ask for
// them: the marker and grid-line switches, the marker colour, bringing the
// projector in line with the switches and the deferred marker update.
#include <QCoreApplication>
#include <QMetaObject>

#include "platform/Clock.h"
#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/Markers.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/QmsmsgShell.h"
#include "warpline/link/ShellState.h"
#include "warpline/model/EditorServices.h"
#include "warpline/model/Profile.h"
#include "warpline/model/Qmsglobal.h"

namespace {

// The marker-mode command's query value: the projector answers with the
// mode it is in.
constexpr qint16 kMarkerModeQuery = 0xFF;

enum class DisplayState { None, GridOnly, MarkersOnly, Both };

DisplayState CurrentDisplayState()
{
    const bool markers = Qmsglobal::Settings.MarkerDisplay != 0;
    const bool grid = Qmsglobal::Settings.GridLineDisplay != 0;
    if (markers)
        return grid ? DisplayState::Both : DisplayState::MarkersOnly;
    return grid ? DisplayState::GridOnly : DisplayState::None;
}

} // namespace

void frmImage::ToggleMarkerDisplay()
{
    if (Qmsglobal::Settings.MarkerDisplay != 0) {
        Qmsglobal::Settings.MarkerDisplay = 0;
        tmrMarkerWait.stop();
    } else {
        Qmsglobal::Settings.MarkerDisplay = 1;
    }
    ApplyMarkerDisplay();
    UpdateButtonState();
    UpdateButtonImage();
    Redraw();
}

void frmImage::ToggleGridLineDisplay()
{
    Qmsglobal::Settings.GridLineDisplay = Qmsglobal::Settings.GridLineDisplay == 0 ? 1 : 0;
    ApplyMarkerDisplay();
    UpdateButtonState();
    UpdateButtonImage();
    Redraw();
}

void frmImage::SelectMarkerColor(qint32 colour)
{
    Qmsglobal::Settings.MarkerColor = qint16(colour);
    if (Qmsglobal::Settings.MarkerDisplay == 1 || Qmsglobal::Settings.GridLineDisplay == 1) {
        Qmsglobal::BeginBusy(m_Window.get());
        if (Qmsglobal::OpenProjector()) {
            if (MarkerModeON_Func() == 0)
                MarkerColor_Func();
            Qmsglobal::CloseProjector();
        }
        Qmsglobal::EndBusy(m_Window.get());
    }
    UpdateButtonState();
    UpdateButtonImage();
    Redraw();
}

void frmImage::ApplyMarkerDisplay()
{
    using namespace Qmsglobal;
    // 1.
    const qint16 type = Profile::GetMarkerType(Settings.ModelCode);
    if (type == 0) {
        Qmsmsg::ShowError(0, 1);
        return;
    }
    // 2.
    const DisplayState state = CurrentDisplayState();
    if (state == DisplayState::None && !MarkerModeOn)
        return;
    // 3.
    Qmsglobal::BeginBusy(m_Window.get());
    if (!OpenProjector()) {
        Qmsglobal::EndBusy(m_Window.get());
        return;
    }
    // 4. Which mode the projector is in: it may have left marker mode
    // (an input change, a restart) without the tool knowing.
    const qint32 answer = Qmscom::SetMarkerMode(kMarkerModeQuery);
    bool refused = false;
    if (answer == 0) {
        Qmsmarker::ClearMarkerModeFlags();
    } else if (answer != 1) {
        Qmsmsg::ShowTextBox(142, Qmsmsg::Icon::Critical);
        Settings.MarkerDisplay = 0;
        Settings.GridLineDisplay = 0;
        MarkerAvailable = false;
        Qmsmarker::ClearMarkerModeFlags();
        refused = true;
    }
    // 5.
    if (!refused) {
        switch (state) {
        case DisplayState::None:
            MarkerModeOFF_Func();
            break;
        case DisplayState::GridOnly:
            if (type == 1) {
                for (qint16 id = 0; id <= 3; ++id)
                    if (MarkerType1Draw_Func(id, -1, -1) != 0)
                        break;
            } else if (type == 2) {
                if (ShowGridLines() == 0)
                    MarkerType2Delete_Func(true);
            }
            break;
        case DisplayState::MarkersOnly:
            if (type == 2 && HideGridLines() != 0)
                break;
            CloseProjector();
            UpdateMarkers(true, true);
            break;
        case DisplayState::Both:
            if (type == 1) {
                UpdateMarkers(true, true);
            } else if (ShowGridLines() == 0) {
                CloseProjector();
                UpdateMarkers(true, true);
            }
            break;
        }
    }
    // 6.
    CloseProjector();
    Qmsglobal::EndBusy(m_Window.get());
}

void frmImage::PostForcedMarkerModeOff()
{
    if (m_ForcedMarkerOffPosted)
        return;
    m_ForcedMarkerOffPosted = true;
    // Not from inside the state computation: it runs in the middle of
    // actions, some of them with a connection open.
    QMetaObject::invokeMethod(
        this, [this]() { ForcedMarkerModeOff(); }, Qt::QueuedConnection);
}

void frmImage::ForcedMarkerModeOff()
{
    // The custom grid panel uses marker mode for its own grid lines.
    if (!m_Loaded || m_Unloaded || !Qmsglobal::MarkerModeOn || !MarkersForcedOff() ||
        !m_Window->PictureSub->isHidden())
        return;
    if (Qmsglobal::BusyCount != 0 || Qmscom::ProjectorConnected) {
        // An action still runs: once it is over.
        platform::ClockTimer::singleShot(100, this, [this]() { ForcedMarkerModeOff(); });
        return;
    }
    // Tried once until the switches are usable again, whatever the
    // projector answers: a projector that does not answer is not asked
    // again at every refresh. The unload still switches off a mode that
    // stayed on.
    tmrMarkerWait.stop();
    Qmsglobal::BeginBusy(m_Window.get());
    if (Qmsglobal::OpenProjector())
        MarkerModeOFF_Func();
    Qmsglobal::CloseProjector();
    Qmsglobal::EndBusy(m_Window.get());
}

void frmImage::tmrMarkerWait_Timer()
{
    if (!Qmsglobal::MarkerWaitStep())
        return;
    BuildCorrectionStartList();
    Redraw();
}
