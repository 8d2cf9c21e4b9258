#pragma once

#include <memory>

#include "autoadjust/camera/AutoAdjustCamera.h"
#include "scenesim/Camera.h"
#include "scenesim/Scenario.h"

namespace pjsim {
struct ProjectorState;
}
namespace scenesim {
class Scene;
}

// A camera looking at two simulated projectors: one camera, "Scene
// Camera", ready at once; each frame request renders the scene from the
// two states as they stand (on the thread that owns them). Only exposure
// and gain act; every other control is reported unsupported.
class CSceneCamera : public CAutoAdjustCamera
{
public:
    CSceneCamera(const pjsim::ProjectorState& pj1, const pjsim::ProjectorState& pj2,
                 const scenesim::Scenario& scenario = scenesim::Scenario(),
                 QObject* parent = nullptr);
    ~CSceneCamera() override;

    const scenesim::Scene& Scene() const { return *m_Scene; }
    const scenesim::CameraSettings& Settings() const { return m_Settings; }
    // The settings of the next frame (the frame index counts on).
    scenesim::CameraSettings& Settings() { return m_Settings; }
    int FramesRendered() const { return m_Frames; }
    // Frame requests seen so far.
    int Requests() const { return m_Requests; }
    // The camera's fault at a later request: request number n (counted as
    // Requests() counts, from 1) and every one after it gives CaptureError
    // (or CameraError) instead of a frame, as a camera that stopped
    // delivering does; 0 for none.
    // A covered lens: every frame is black.
    void SetCovered(bool covered) { m_Covered = covered; }
    void FailFromRequest(int n, bool cameraError = false)
    {
        m_FailFrom = n;
        m_FailAsCamera = cameraError;
    }

    QList<CAutoAdjustCameraInfo> AvailableCameras() const override;
    QString DefaultCameraId() const override;
    bool Open(const CAutoAdjustCameraInfo& camera, QWidget* viewArea) override;
    bool IsOpen() const override { return m_Open; }
    void RequestFrame() override;

    QSize ViewfinderResolution() const override { return QSize(640, 480); }
    void SetExposureMode(int mode) override;
    QList<int> SupportedShutterSpeeds() const override;
    int ShutterSpeed() const override;
    void SetManualShutterSpeed(int value) override;
    bool HasGain() const override { return true; }
    double Gain() const override { return m_Settings.gain; }
    void SetGain(double fraction) override;
    bool HasBrightness() const override { return false; }
    double Brightness() const override { return 0; }
    void SetBrightness(double) override {}
    bool HasContrast() const override { return false; }
    double Contrast() const override { return 0; }
    void SetContrast(double) override {}
    bool IsWhiteBalanceModeSupported(bool) const override { return false; }
    bool IsWhiteBalanceAutomatic() const override { return false; }
    void SetWhiteBalanceAutomatic(bool) override {}
    int ManualWhiteBalance() const override { return 0; }
    void SetManualWhiteBalance(int) override {}
    double MaximumOpticalZoom() const override { return 1.0; }
    double OpticalZoom() const override { return 1.0; }
    void ZoomTo(double) override {}
    int GetFocus(long* maximum, long* minimum, long* unused, long* defaultPosition) override;
    void FocusTo(int, int) override {}

private:
    std::unique_ptr<scenesim::Scene> m_Scene;
    scenesim::CameraSettings m_Settings;
    bool m_Open = false;
    int m_Frames = 0;
    int m_Requests = 0;
    int m_FailFrom = 0;
    bool m_FailAsCamera = false;
    bool m_Covered = false;
};
