/*
 * Connects a Qt Multimedia camera to the page's camera interface. Open() builds a camera, a
 * capture surface and, given a view area, a preview; Close() takes them down again, so at most one
 * camera is open. Frames arrive in the surface's present(), which feeds the preview and answers a
 * pending request through FrameReady, passed on as FrameCaptured. A single-shot timer turns a
 * missing answer into CaptureError. Exposure, gain, colour, zoom and focus bypass Qt and go to the
 * V4L2 controls object, which Open() and Close() keep in step with the camera.
 */
#include "autoadjust/camera/AutoAdjustQtCamera.h"

#include <QCamera>
#include <QCameraInfo>
#include <QGridLayout>
#include <QPainter>
#include <QTimer>
#include <QVideoSurfaceFormat>

#include "platform/camera/V4l2Controls.h"

namespace {

// A capture that brings no frame within this time is a capture error.
constexpr int kCaptureLimitMs = 5000;

} // namespace

// ---------------------------------------------------------------------------

CCameraPreview::CCameraPreview(QWidget* parent)
    : QWidget(parent)
{
    // Tells Qt not to erase the background before painting, which avoids flicker. In return
    // paintEvent must cover the whole widget, hence its black fill even when there is no image.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CCameraPreview::SetImage(const QImage& image)
{
    m_Image = image;
    update();
}

void CCameraPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_Image.isNull())
        return;
    // Fits the picture inside the widget and centres it between black bars. A 640 x 480 image in a
    // 1000 x 600 widget becomes 800 x 600 with its left edge at 100.
    const QSize size = m_Image.size().scaled(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_Image);
}

// ---------------------------------------------------------------------------

CCaptureSurface::CCaptureSurface(QObject* parent)
    : QAbstractVideoSurface(parent)
{
}

QList<QVideoFrame::PixelFormat>
CCaptureSurface::supportedPixelFormats(QAbstractVideoBuffer::HandleType type) const
{
    // Only frames in ordinary memory are accepted, since present() needs their pixels as a QImage;
    // an empty list refuses other handle types.
    if (type != QAbstractVideoBuffer::NoHandle)
        return {};
    return {QVideoFrame::Format_YUYV,  QVideoFrame::Format_NV12,  QVideoFrame::Format_YUV420P,
            QVideoFrame::Format_RGB32, QVideoFrame::Format_RGB24, QVideoFrame::Format_ARGB32,
            QVideoFrame::Format_UYVY,  QVideoFrame::Format_BGR32};
}

bool CCaptureSurface::present(const QVideoFrame& frame)
{
    const QImage image = frame.image();
    // A frame that cannot be converted is skipped without counting, and a pending request stays
    // open for the next one. Returning false would report a surface error to the producer.
    if (image.isNull())
        return true;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    ++m_FrameCount;
    m_LastFrameSize = image.size();
    if (m_Preview)
        m_Preview->SetImage(rgb);
    if (m_FrameCount == 1)
        emit FirstFrame();
    // The flag is cleared before the signal, so a receiver that asks for another frame from within
    // its handler keeps that new request.
    if (m_Requested) {
        m_Requested = false;
        emit FrameReady(rgb);
    }
    return true;
}

// ---------------------------------------------------------------------------

CQtCamera::CQtCamera(QObject* parent)
    : CAutoAdjustCamera(parent),
      m_CaptureTimer(new QTimer(this)),
      m_Controls(new platform::camera::V4l2Controls())
{
    m_CaptureTimer->setSingleShot(true);
    m_CaptureTimer->setInterval(kCaptureLimitMs);
    connect(m_CaptureTimer, &QTimer::timeout, this,
            [this]() { emit CaptureError(QStringLiteral("No frame from the camera.")); });
}

CQtCamera::~CQtCamera()
{
    // The camera is created without a parent, so nothing but Close() deletes it.
    Close();
}

QList<CAutoAdjustCameraInfo> CQtCamera::AvailableCameras() const
{
    QList<CAutoAdjustCameraInfo> list;
    // The device name is the identity because two cameras of one model can share a description.
    // Open() searches by it and also hands it to the V4L2 controls as the device to open.
    for (const QCameraInfo& info : QCameraInfo::availableCameras())
        list.append({info.description(), info.deviceName()});
    return list;
}

QString CQtCamera::DefaultCameraId() const
{
    const QCameraInfo info = QCameraInfo::defaultCamera();
    return info.isNull() ? QString() : info.deviceName();
}

void CQtCamera::Close()
{
    // Stopped first, so that a request still waiting does not report a CaptureError after its
    // camera has been closed.
    m_CaptureTimer->stop();
    // The camera goes before the surface, because it delivers its frames into that surface.
    if (m_Camera) {
        m_Camera->stop();
        delete m_Camera;
        m_Camera = nullptr;
    }
    delete m_Surface;
    m_Surface = nullptr;
    // The view area is the preview's parent and may have deleted it already; the QPointer is then
    // null and this delete does nothing. It also becomes null by itself after the delete here.
    delete m_Preview;
    m_Controls->Close();
}

bool CQtCamera::Open(const CAutoAdjustCameraInfo& camera, QWidget* viewArea)
{
    // The old camera is closed before the new one is looked up, so a failed Open() leaves no
    // camera open and readiness reported as false.
    Close();
    emit ReadyChanged(false);
    QCameraInfo info;
    for (const QCameraInfo& candidate : QCameraInfo::availableCameras())
        if (candidate.deviceName() == camera.id)
            info = candidate;
    if (info.isNull()) {
        emit CameraError(QStringLiteral("The camera is gone: %1").arg(camera.description));
        return false;
    }
    m_Camera = new QCamera(info);
    connect(m_Camera, QOverload<QCamera::Error>::of(&QCamera::error), this,
            [this](QCamera::Error) { emit CameraError(m_Camera->errorString()); });
    // A new surface for each opening starts the frame count at 0, so FirstFrame, and with it
    // ReadyChanged(true), comes again for the new camera.
    m_Surface = new CCaptureSurface(this);
    if (viewArea) {
        // The layout is made once and reused by later openings, as a widget can have only one.
        if (!viewArea->layout()) {
            auto* layout = new QGridLayout(viewArea);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        m_Preview = new CCameraPreview(viewArea);
        viewArea->layout()->addWidget(m_Preview);
        m_Surface->SetPreview(m_Preview);
    }
    connect(m_Surface, &CCaptureSurface::FirstFrame, this, [this]() { emit ReadyChanged(true); });
    connect(m_Surface, &CCaptureSurface::FrameReady, this, [this](const QImage& image) {
        // The timer stops before FrameCaptured goes out. A handler that requests the next frame at
        // once restarts it, and stopping it afterwards would leave that request without a time
        // limit.
        m_CaptureTimer->stop();
        emit FrameCaptured(image);
        emit ReadyChanged(true);
    });
    m_Camera->setViewfinder(m_Surface);
    m_Camera->setCaptureMode(QCamera::CaptureViewfinder);
    // The controls go through the device node; a camera without one (or
    // with another kind of name) keeps every control unsupported.
    m_Controls->Open(info.deviceName().toStdString());
    // True from here means only that the start was requested. Readiness follows with the first
    // frame, and a later failure comes as CameraError.
    m_Camera->start();
    return true;
}

void CQtCamera::RequestFrame()
{
    if (!m_Surface) {
        emit CaptureError(QStringLiteral("No camera is open."));
        return;
    }
    m_Surface->RequestFrame();
    // Starting a running timer restarts it, so a repeated request gets the full time limit again.
    m_CaptureTimer->start();
}

QSize CQtCamera::ViewfinderResolution() const
{
    if (!m_Camera)
        return QSize();
    // The toolkit's camera leaves the resolution empty until it is active or
    // a setting is made: the frames it delivers tell the size meanwhile.
    const QSize resolution = m_Camera->viewfinderSettings().resolution();
    if (resolution.isValid() && !resolution.isEmpty())
        return resolution;
    return m_Surface ? m_Surface->LastFrameSize() : QSize();
}

void CQtCamera::SetExposureMode(int mode)
{
    m_Controls->SetExposureMode(mode);
}

QList<int> CQtCamera::SupportedShutterSpeeds() const
{
    QList<int> speeds;
    int first = 0;
    int last = -1;
    // Each whole step of the range is listed, both ends included: -13 to -5 gives nine speeds.
    // Without a range the list stays empty, which means no exposure control.
    if (m_Controls->GetShutterSpeedRange(&first, &last))
        for (int e = first; e <= last; ++e)
            speeds.append(e);
    return speeds;
}

int CQtCamera::ShutterSpeed() const
{
    return m_Controls->Exposure(0);
}

void CQtCamera::SetManualShutterSpeed(int value)
{
    m_Controls->SetExposure(value);
}

bool CQtCamera::HasGain() const
{
    return m_Controls->HasGain();
}

double CQtCamera::Gain() const
{
    return m_Controls->Gain();
}

void CQtCamera::SetGain(double fraction)
{
    m_Controls->SetGain(fraction);
}

bool CQtCamera::HasBrightness() const
{
    return m_Controls->HasBrightness();
}

double CQtCamera::Brightness() const
{
    return m_Controls->Brightness();
}

void CQtCamera::SetBrightness(double level)
{
    m_Controls->SetBrightness(level);
}

bool CQtCamera::HasContrast() const
{
    return m_Controls->HasContrast();
}

double CQtCamera::Contrast() const
{
    return m_Controls->Contrast();
}

void CQtCamera::SetContrast(double level)
{
    m_Controls->SetContrast(level);
}

bool CQtCamera::IsWhiteBalanceModeSupported(bool automatic) const
{
    return automatic ? m_Controls->HasAutoWhiteBalance() : m_Controls->HasManualWhiteBalance();
}

bool CQtCamera::IsWhiteBalanceAutomatic() const
{
    return m_Controls->IsAutoWhiteBalance();
}

void CQtCamera::SetWhiteBalanceAutomatic(bool automatic)
{
    m_Controls->SetAutoWhiteBalance(automatic);
}

int CQtCamera::ManualWhiteBalance() const
{
    return m_Controls->WhiteBalance(0);
}

void CQtCamera::SetManualWhiteBalance(int kelvin)
{
    m_Controls->SetWhiteBalance(kelvin);
}

double CQtCamera::MaximumOpticalZoom() const
{
    return m_Controls->MaximumOpticalZoom();
}

double CQtCamera::OpticalZoom() const
{
    return m_Controls->OpticalZoom();
}

void CQtCamera::ZoomTo(double optical)
{
    m_Controls->ZoomTo(optical);
}

int CQtCamera::GetFocus(long* maximum, long* minimum, long* unused, long* defaultPosition)
{
    if (unused)
        *unused = 0;
    return m_Controls->GetFocus(maximum, minimum, defaultPosition);
}

void CQtCamera::FocusTo(int position, int mode)
{
    m_Controls->FocusTo(position, mode);
}
