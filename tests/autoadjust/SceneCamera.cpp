/*
 * Turns camera calls into renders of a simulated scene. The setters change m_Settings, and
 * RequestFrame renders with those settings and emits the result before it returns, so a change of
 * exposure or gain shows in the next requested frame. Open must have succeeded first; until then a
 * request gives a capture error.
 */
#include "SceneCamera.h"

#include <QImage>

#include <algorithm>

#include "scenesim/Scene.h"

namespace {

const char kDescription[] = "Scene Camera";
const char kId[] = "scene:0";
constexpr int kSlowest = -1;
constexpr int kFastest = -13;

} // namespace

CSceneCamera::CSceneCamera(const pjsim::ProjectorState& pj1, const pjsim::ProjectorState& pj2,
                           const scenesim::Scenario& scenario, QObject* parent)
    : CAutoAdjustCamera(parent),
      m_Scene(std::make_unique<scenesim::Scene>(scenario.MakeGeometry(), pj1, pj2,
                                                scenario.OpticsOf(0), scenario.OpticsOf(1)))
{
}

CSceneCamera::~CSceneCamera() = default;

QList<CAutoAdjustCameraInfo> CSceneCamera::AvailableCameras() const
{
    return {{QString::fromLatin1(kDescription), QString::fromLatin1(kId)}};
}

QString CSceneCamera::DefaultCameraId() const
{
    return QString::fromLatin1(kId);
}

bool CSceneCamera::Open(const CAutoAdjustCameraInfo& camera, QWidget*)
{
    // Opening with an unknown id also closes a camera that was open before.
    m_Open = camera.id == QLatin1String(kId);
    if (!m_Open) {
        emit CameraError(QStringLiteral("No such camera: %1").arg(camera.id));
        return false;
    }
    emit ReadyChanged(true);
    return true;
}

void CSceneCamera::RequestFrame()
{
    if (!m_Open) {
        emit CaptureError(QStringLiteral("The camera is not open."));
        return;
    }
    // Requests made while closed are not counted. With m_FailFrom = 3, requests 1 and 2 give
    // frames and request 3 and later ones give errors.
    ++m_Requests;
    if (m_FailFrom > 0 && m_Requests >= m_FailFrom) {
        if (m_FailAsCamera)
            emit CameraError(QStringLiteral("The camera stopped."));
        else
            emit CaptureError(QStringLiteral("No frame from the camera."));
        return;
    }
    QImage frame = m_Scene->Render(m_Settings);
    if (m_Covered)
        frame.fill(Qt::black);
    // Advances for covered frames too, but not for failed requests, so the index follows delivered
    // frames.
    ++m_Settings.frameIndex;
    ++m_Frames;
    emit FrameCaptured(frame);
    emit ReadyChanged(true);
}

void CSceneCamera::SetExposureMode(int mode)
{
    // Mode 0 turns automatic exposure on; every other mode turns it off.
    m_Settings.autoExposure = mode == 0;
}

QList<int> CSceneCamera::SupportedShutterSpeeds() const
{
    QList<int> speeds;
    // Ascending, both ends included: -13, -12, ... -1, thirteen values.
    for (int e = kFastest; e <= kSlowest; ++e)
        speeds << e;
    return speeds;
}

int CSceneCamera::ShutterSpeed() const
{
    return int(m_Settings.exposure);
}

void CSceneCamera::SetManualShutterSpeed(int value)
{
    // Out-of-range values go to the nearest end: 0 becomes -1 and -20 becomes -13.
    m_Settings.exposure = std::clamp(value, kFastest, kSlowest);
}

void CSceneCamera::SetGain(double fraction)
{
    m_Settings.gain = std::clamp(fraction, 0.0, 1.0);
}

int CSceneCamera::GetFocus(long* maximum, long* minimum, long* unused, long* defaultPosition)
{
    // Null pointers are skipped, so a caller may ask for some of the values only.
    for (long* value : {maximum, minimum, unused, defaultPosition})
        if (value)
            *value = 0;
    return 0;
}
