#include "autoadjust/engine/AutoAdjustCaptureFrame.h"

#include <QBuffer>

QImage ToCaptureFrame(const QImage& image)
{
    if (image.isNull())
        return QImage();
    QImage frame = image;
    if (frame.width() != CaptureFrameWidth || frame.height() != CaptureFrameHeight)
        frame = frame.scaled(CaptureFrameWidth, CaptureFrameHeight, Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    // Scaling may change the format; the conversion comes last.
    return frame.convertToFormat(QImage::Format_RGB888);
}

QByteArray EncodeCaptureBmp(const QImage& frame)
{
    if (frame.isNull())
        return QByteArray();
    // The writer keeps 24 bits only for a format without alpha or palette.
    const QImage rgb = frame.format() == QImage::Format_RGB888
                           ? frame
                           : frame.convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!rgb.save(&buffer, "BMP"))
        return QByteArray();
    return bytes;
}
