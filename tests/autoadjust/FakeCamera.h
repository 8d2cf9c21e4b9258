/*
 * Answers queries from public fields and writes commands as text into `calls` instead of acting on
 * them. Setters leave the fields alone: after SetGain(0.5), Gain() still returns what the test put
 * in `gain`. Signals are emitted from inside Open, RequestFrame and FailCamera, so directly
 * connected slots run before those calls return. A test fills in the fields and `frame`, lets the
 * code under test drive the camera, and can then compare `calls` line by line.
 */
#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

#include "autoadjust/camera/AutoAdjustCamera.h"

// A scripted camera: the list, the default, what it supports and its
// ranges are set by the test; frames come from a callback; errors on
// demand; every call is recorded as a line ("Open Cam A", "SetGain 0.5").
class CFakeCamera : public CAutoAdjustCamera
{
public:
    QList<CAutoAdjustCameraInfo> cameras;
    QString defaultId;
    QSize resolution{1280, 720};
    QList<int> speeds;
    int shutterSpeed = 0;
    bool hasGain = true;
    double gain = 0.0;
    bool hasBrightness = true;
    double brightness = 0.0;
    bool hasContrast = true;
    double contrast = 0.0;
    bool whiteBalanceAuto = true;
    bool whiteBalanceManual = true;
    bool whiteBalanceIsAuto = false;
    int kelvin = 5000;
    double maximumZoom = 1.0;
    double zoom = 1.0;
    int focusCapability = 0;
    long focusMaximum = 0;
    long focusMinimum = 0;
    long focusDefault = 0;
    // The frame answering a request; none: no answer (the request hangs).
    std::function<QImage()> frame;
    // Set: the next request is answered with a capture error.
    bool failNextCapture = false;

    // Lines stand in call order; queries such as Gain() or GetFocus() leave no line.
    QStringList calls;
    bool open = false;

    QList<CAutoAdjustCameraInfo> AvailableCameras() const override { return cameras; }
    QString DefaultCameraId() const override { return defaultId; }
    bool Open(const CAutoAdjustCameraInfo& camera, QWidget*) override
    {
        // The id is recorded whether or not `cameras` lists it, and opening always succeeds.
        calls << QStringLiteral("Open %1").arg(camera.id);
        open = true;
        emit ReadyChanged(true);
        return true;
    }
    bool IsOpen() const override { return open; }
    void RequestFrame() override
    {
        calls << QStringLiteral("RequestFrame");
        // Tested before `frame`, so a failure is reported even when no frame callback is set.
        if (failNextCapture) {
            // Cleared before the signal goes out, so a slot that requests another frame from
            // within CaptureError gets the normal answer, not a second failure.
            failNextCapture = false;
            emit CaptureError(QStringLiteral("scripted"));
            return;
        }
        if (!frame)
            return;
        emit FrameCaptured(frame());
        // Ready follows the frame; a failed or unanswered request does not report it.
        emit ReadyChanged(true);
    }
    // Needs no pending request, and leaves `open` as it was.
    void FailCamera() { emit CameraError(QStringLiteral("scripted")); }

    QSize ViewfinderResolution() const override { return resolution; }
    void SetExposureMode(int mode) override
    {
        calls << QStringLiteral("SetExposureMode %1").arg(mode);
    }
    QList<int> SupportedShutterSpeeds() const override { return speeds; }
    int ShutterSpeed() const override { return shutterSpeed; }
    void SetManualShutterSpeed(int value) override
    {
        calls << QStringLiteral("SetManualShutterSpeed %1").arg(value);
    }
    bool HasGain() const override { return hasGain; }
    double Gain() const override { return gain; }
    void SetGain(double fraction) override { calls << QStringLiteral("SetGain %1").arg(fraction); }
    bool HasBrightness() const override { return hasBrightness; }
    double Brightness() const override { return brightness; }
    void SetBrightness(double level) override
    {
        calls << QStringLiteral("SetBrightness %1").arg(level);
    }
    bool HasContrast() const override { return hasContrast; }
    double Contrast() const override { return contrast; }
    void SetContrast(double level) override
    {
        calls << QStringLiteral("SetContrast %1").arg(level);
    }
    bool IsWhiteBalanceModeSupported(bool automatic) const override
    {
        return automatic ? whiteBalanceAuto : whiteBalanceManual;
    }
    bool IsWhiteBalanceAutomatic() const override { return whiteBalanceIsAuto; }
    void SetWhiteBalanceAutomatic(bool automatic) override
    {
        // The bool is written as a number: "SetWhiteBalanceAutomatic 1" or
        // "SetWhiteBalanceAutomatic 0".
        calls << QStringLiteral("SetWhiteBalanceAutomatic %1").arg(automatic);
    }
    int ManualWhiteBalance() const override { return kelvin; }
    void SetManualWhiteBalance(int value) override
    {
        calls << QStringLiteral("SetManualWhiteBalance %1").arg(value);
    }
    double MaximumOpticalZoom() const override { return maximumZoom; }
    double OpticalZoom() const override { return zoom; }
    void ZoomTo(double optical) override { calls << QStringLiteral("ZoomTo %1").arg(optical); }
    // Callers pass four valid pointers, since each one is written. The return value is
    // `focusCapability`, which is 0 unless the test changes it.
    int GetFocus(long* maximum, long* minimum, long* unused, long* defaultPosition) override
    {
        *maximum = focusMaximum;
        *minimum = focusMinimum;
        *unused = 0;
        *defaultPosition = focusDefault;
        return focusCapability;
    }
    void FocusTo(int position, int mode) override
    {
        calls << QStringLiteral("FocusTo %1 %2").arg(position).arg(mode);
    }
};
