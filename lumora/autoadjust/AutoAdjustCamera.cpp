/*
 * Makes the camera behind the page, through a replaceable factory, and turns camera pictures into
 * the fixed capture form. EncodeCaptureBmp relies on ToCaptureImage, so its BMP bytes hold 640 x
 * 480 RGB888 pixels; a null picture gives empty bytes.
 */
#include "autoadjust/AutoAdjustCamera.h"

#include <QBuffer>

#include "autoadjust/AutoAdjustQtCamera.h"

namespace {

CAutoAdjustCamera::Factory& CurrentFactory()
{
    static CAutoAdjustCamera::Factory factory;
    return factory;
}

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;

} // namespace

void CAutoAdjustCamera::SetFactory(Factory factory)
{
    CurrentFactory() = std::move(factory);
}

CAutoAdjustCamera* CAutoAdjustCamera::Create()
{
    if (CurrentFactory())
        return CurrentFactory()();
    return new CQtCamera();
}

QImage ToCaptureImage(const QImage& image)
{
    if (image.isNull())
        return QImage();
    QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // The aspect ratio is ignored: 1920 x 1080 shrinks by 3 across and 2.25 down. Smooth scaling
    // may change the pixel format, hence the second conversion.
    if (rgb.width() != kFrameWidth || rgb.height() != kFrameHeight)
        rgb = rgb.scaled(kFrameWidth, kFrameHeight, Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_RGB888);
    return rgb;
}

QByteArray EncodeCaptureBmp(const QImage& image)
{
    const QImage rgb = ToCaptureImage(image);
    QByteArray bytes;
    if (rgb.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    rgb.save(&buffer, "BMP");
    buffer.close();
    return bytes;
}
