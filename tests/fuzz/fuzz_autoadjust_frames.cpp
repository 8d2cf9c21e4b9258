// The auto-adjust frame search on captured frames. The input is a camera
// picture: a BMP (as the page hands captures over, of any size up to
// 2048 x 2048, scaled to 640 x 480 as a capture is), or else raw grey
// bytes 80 pixels wide, scaled up alike; its first bytes also choose the
// blend range and the camera's seam distances (within what the page lets
// through). For any picture the search ends with a frame or -3000; a frame's
// corners lie in the bordered picture (1 to 640, 1 to 480), the layout and
// measuring points are computed from them without overflow.

#include <QImage>

#include <cstring>
#include <memory>

#include "AutoAdjustFuzzSupport.h"
#include "FuzzSupport.h"

namespace {

constexpr int kRawWidth = 80;
constexpr int kMaxBmpSide = 2048;

quint32 Le32(const QByteArray& bytes, int at)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | uchar(bytes.at(at + i));
    return v;
}

QImage Picture(const QByteArray& bytes)
{
    if (bytes.size() >= 54 && bytes.startsWith("BM")) {
        const qint32 width = qint32(Le32(bytes, 18));
        const qint32 height = qint32(Le32(bytes, 22));
        // The toolkit's reader would allocate whatever the header claims.
        if (width > 0 && width <= kMaxBmpSide && height != 0 && height >= -kMaxBmpSide &&
            height <= kMaxBmpSide) {
            QImage image;
            if (image.loadFromData(bytes, "BMP"))
                return image;
        }
    }
    const int rows = qMin(bytes.size() / kRawWidth, 60);
    if (rows < 1)
        return QImage();
    QImage grey(kRawWidth, rows, QImage::Format_Grayscale8);
    for (int y = 0; y < rows; ++y)
        std::memcpy(grey.scanLine(y), bytes.constData() + y * kRawWidth, kRawWidth);
    return grey;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::Bytes(data, size);
    if (input.size() < 4)
        return 0;
    fuzz::Rig& rig = fuzz::TheRig();
    // The seam distances a profile may give (what the page lets through).
    const quint64 hash = fuzz::Hash(input.left(64));
    rig.host.values.xDiff =
        int(hash % (2 * kAutoAdjustPictureWidth - 1)) - (kAutoAdjustPictureWidth - 1);
    rig.host.values.yDiff =
        int((hash >> 16) % (2 * kAutoAdjustPictureHeight - 1)) - (kAutoAdjustPictureHeight - 1);
    const int blendRangeValue = int((hash >> 32) & 0xFFFF);

    fuzz::AutoAdjustEngine& engine = *rig.engine;
    engine.LoadFrame(Picture(input));
    int vx[4] = {};
    int vy[4] = {};
    const int r = engine.SearchLoadedFrame(blendRangeValue, vx, vy);
    FUZZ_CHECK(r == 0 || r == -3000, "a frame or none");
    if (r != 0)
        return 0;
    for (int i = 0; i < 4; ++i) {
        FUZZ_CHECK(vx[i] >= 1 && vx[i] <= kAutoAdjustPictureWidth, "corner x in the picture");
        FUZZ_CHECK(vy[i] >= 1 && vy[i] <= kAutoAdjustPictureHeight, "corner y in the picture");
    }
    return 0;
}
