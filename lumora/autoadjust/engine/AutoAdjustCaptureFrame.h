#pragma once

#include <QByteArray>
#include <QImage>

// A camera frame as the automatic adjustment measures it: RGB888, exactly
// 640 x 480 (another size is scaled to it, ignoring the aspect ratio, with
// smoothing). A null image stays null.
QImage ToCaptureFrame(const QImage& image);

// The frame as the bytes of a 24-bit bottom-up BMP with a 54-byte header
// (921654 bytes at 640 x 480); empty for a null image.
QByteArray EncodeCaptureBmp(const QImage& frame);

constexpr int CaptureFrameWidth = 640;
constexpr int CaptureFrameHeight = 480;
