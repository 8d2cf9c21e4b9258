#pragma once

#include <QAbstractVideoSurface>
#include <QImage>
#include <QMutex>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "autoadjust/camera/AutoAdjustCamera.h"

class QCamera;
class QTimer;

namespace platform {
namespace camera {
class V4l2Controls;
}
} // namespace platform

// Paints the latest frame of a capture surface, scaled to the widget.
class CCameraPreview : public QWidget
{
    Q_OBJECT

public:
    explicit CCameraPreview(QWidget* parent = nullptr);
    void SetImage(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_Image;
};

// The video surface frames come through: it offers the raw formats cameras
// deliver, keeps the latest frame converted to RGB888, paints the preview
// and answers a frame request with the next frame presented after it.
class CCaptureSurface : public QAbstractVideoSurface
{
    Q_OBJECT

public:
    explicit CCaptureSurface(QObject* parent = nullptr);

    QList<QVideoFrame::PixelFormat>
    supportedPixelFormats(QAbstractVideoBuffer::HandleType type) const override;
    bool present(const QVideoFrame& frame) override;

    void SetPreview(CCameraPreview* preview) { m_Preview = preview; }
    // The next presented frame is sent as FrameReady.
    void RequestFrame() { m_Requested = true; }
    bool HasFrame() const { return m_FrameCount > 0; }
    int FrameCount() const { return m_FrameCount; }
    // The size of the last frame the camera delivered, as it came (empty
    // before the first).
    QSize LastFrameSize() const { return m_LastFrameSize; }

signals:
    void FirstFrame();
    void FrameReady(const QImage& image);

private:
    QPointer<CCameraPreview> m_Preview;
    bool m_Requested = false;
    int m_FrameCount = 0;
    QSize m_LastFrameSize;
};

// The program's camera: Qt Multimedia's list and camera with our surface as
// its viewfinder; every control through the camera's V4L2 device node.
class CQtCamera : public CAutoAdjustCamera
{
    Q_OBJECT

public:
    explicit CQtCamera(QObject* parent = nullptr);
    ~CQtCamera() override;

    QList<CAutoAdjustCameraInfo> AvailableCameras() const override;
    QString DefaultCameraId() const override;
    bool Open(const CAutoAdjustCameraInfo& camera, QWidget* viewArea) override;
    bool IsOpen() const override { return m_Camera != nullptr; }
    void RequestFrame() override;

    QSize ViewfinderResolution() const override;
    void SetExposureMode(int mode) override;
    QList<int> SupportedShutterSpeeds() const override;
    int ShutterSpeed() const override;
    void SetManualShutterSpeed(int value) override;
    bool HasGain() const override;
    double Gain() const override;
    void SetGain(double fraction) override;
    bool HasBrightness() const override;
    double Brightness() const override;
    void SetBrightness(double level) override;
    bool HasContrast() const override;
    double Contrast() const override;
    void SetContrast(double level) override;
    bool IsWhiteBalanceModeSupported(bool automatic) const override;
    bool IsWhiteBalanceAutomatic() const override;
    void SetWhiteBalanceAutomatic(bool automatic) override;
    int ManualWhiteBalance() const override;
    void SetManualWhiteBalance(int kelvin) override;
    double MaximumOpticalZoom() const override;
    double OpticalZoom() const override;
    void ZoomTo(double optical) override;
    int GetFocus(long* maximum, long* minimum, long* unused, long* defaultPosition) override;
    void FocusTo(int position, int mode) override;

private:
    void Close();

    QCamera* m_Camera = nullptr;
    CCaptureSurface* m_Surface = nullptr;
    QPointer<CCameraPreview> m_Preview;
    QTimer* m_CaptureTimer = nullptr;
    std::unique_ptr<platform::camera::V4l2Controls> m_Controls;
};
