#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

// One camera of the list: its description (shown, and its section of the
// profile file) and an identity that tells two cameras of one description
// apart.
struct CAutoAdjustCameraInfo
{
    QString description;
    QString id;
    bool operator==(const CAutoAdjustCameraInfo& other) const { return id == other.id; }
};
Q_DECLARE_METATYPE(CAutoAdjustCameraInfo)

// The page's only view of a camera: the list, the open camera, its frames
// and its controls. Exposure values are log2 seconds; gain is a fraction
// 0..1; brightness and contrast -1..1; white balance in kelvin. A control
// the camera lacks is reported unsupported and its setter does nothing.
//
// A frame request is answered with FrameCaptured (the next frame after the
// request) or CaptureError; ReadyChanged follows the camera's readiness,
// CameraError a failure of the camera itself.
class CAutoAdjustCamera : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<CAutoAdjustCamera*()>;

    explicit CAutoAdjustCamera(QObject* parent = nullptr)
        : QObject(parent)
    {
    }
    ~CAutoAdjustCamera() override = default;

    // The page creates its camera through the factory; tests install their
    // own. An empty factory restores the program's (CQtCamera). Both are
    // defined beside the page, the one floor that knows every camera.
    static void SetFactory(Factory factory);
    static CAutoAdjustCamera* Create();

    virtual QList<CAutoAdjustCameraInfo> AvailableCameras() const = 0;
    // The identity of the platform's default camera, empty for none.
    virtual QString DefaultCameraId() const = 0;
    // Opens the camera (closing one open before) and shows its live
    // picture in the view area (none: no preview). False when it cannot be
    // opened; CameraError has then been sent.
    virtual bool Open(const CAutoAdjustCameraInfo& camera, QWidget* viewArea) = 0;
    virtual bool IsOpen() const = 0;
    virtual void RequestFrame() = 0;

    virtual QSize ViewfinderResolution() const = 0;
    // mode 0 automatic, any other manual.
    virtual void SetExposureMode(int mode) = 0;
    // The supported manual shutter speeds in ascending order; empty when
    // the camera has no exposure control.
    virtual QList<int> SupportedShutterSpeeds() const = 0;
    virtual int ShutterSpeed() const = 0;
    virtual void SetManualShutterSpeed(int value) = 0;
    virtual bool HasGain() const = 0;
    virtual double Gain() const = 0;
    virtual void SetGain(double fraction) = 0;
    virtual bool HasBrightness() const = 0;
    virtual double Brightness() const = 0;
    virtual void SetBrightness(double level) = 0;
    virtual bool HasContrast() const = 0;
    virtual double Contrast() const = 0;
    virtual void SetContrast(double level) = 0;
    virtual bool IsWhiteBalanceModeSupported(bool automatic) const = 0;
    virtual bool IsWhiteBalanceAutomatic() const = 0;
    virtual void SetWhiteBalanceAutomatic(bool automatic) = 0;
    virtual int ManualWhiteBalance() const = 0;
    virtual void SetManualWhiteBalance(int kelvin) = 0;
    virtual double MaximumOpticalZoom() const = 0;
    virtual double OpticalZoom() const = 0;
    virtual void ZoomTo(double optical) = 0;
    // The focus capability (1 automatic, 2 manual, 3 both, 0 none) and the
    // manual range; the third long is not used.
    virtual int GetFocus(long* maximum, long* minimum, long* unused, long* defaultPosition) = 0;
    // mode 1 automatic, 2 manual at the position.
    virtual void FocusTo(int position, int mode) = 0;

signals:
    void ReadyChanged(bool ready);
    void FrameCaptured(const QImage& image);
    void CaptureError(const QString& message);
    void CameraError(const QString& message);
};
