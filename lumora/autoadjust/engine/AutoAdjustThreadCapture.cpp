/*
 * Turns camera pictures into the averaged colour planes planeR, planeG and planeB and derives the
 * other measurements from them. captureFunc is the hub: it waits for the camera, asks for each
 * frame by signal, decodes it and averages five. Colour points, histogram and the frame picture
 * start with a capture of their own, whereas sampleUniformityGrid works on the planes as it finds
 * them. Pictures are built in bmpData first and written to a file only when asked for or when
 * logging is on. Non-zero results mean failure or cancellation and are passed upwards.
 */
#include "autoadjust/engine/AutoAdjustThread.h"

#include "autoadjust/engine/AutoAdjustBuffers.h"
#include "autoadjust/engine/AutoAdjustHost.h"
#include "autoadjust/engine/AutoAdjustTrace.h"
#include "platform/UserFolders.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <cmath>
#include <cstring>

// Capture of camera frames, the BMP writer and its files, and the
// measurements taken on a capture: colour values, histogram, exposure and
// gain, uniformity samples and the frame-detection picture.

namespace {

constexpr int kStateRunning = 1;
constexpr int kStateCaptured = 4;
constexpr int kStateCaptureFailed = 5;
constexpr int kStateCanceled = 18;
constexpr int kCaptureIntoBuffer = 2;
constexpr int kFramesPerCapture = 5;
constexpr int kBmpHeader = 54;
constexpr int kWidth = AutoAdjustThread::PlaneWidth;
constexpr int kHeight = AutoAdjustThread::PlaneHeight;
// One bin for ten brightness values: a byte divided by 10 gives 0 to 25, and the last bin holds
// only 250 to 255.
constexpr int kHistBins = 26;
constexpr int kGainSteps = 25; // the sweep ends at gain 250

// Reads low byte first whatever the host's byte order or the alignment. There is no bounds check,
// so the caller must make sure that at + 3 lies inside the data.
quint32 Le32(const QByteArray& bytes, int at)
{
    // The unsigned view matters: through a signed char, a byte of 0x80 or more would be
    // sign-extended and spoil the higher bits.
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 Le16(const QByteArray& bytes, int at)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + at;
    return quint16(p[0] | p[1] << 8);
}

void PutLe32(char* p, quint32 v)
{
    p[0] = char(v & 0xFF);
    p[1] = char((v >> 8) & 0xFF);
    p[2] = char((v >> 16) & 0xFF);
    p[3] = char((v >> 24) & 0xFF);
}

void PutLe16(char* p, quint16 v)
{
    p[0] = char(v & 0xFF);
    p[1] = char((v >> 8) & 0xFF);
}

int ClampX(int x)
{
    return qBound(0, x, kWidth - 1);
}

int ClampY(int y)
{
    return qBound(0, y, kHeight - 1);
}

// The byte a plane value becomes in a picture (truncated, low 8 bits).
int ByteOf(double value)
{
    // Values above 255 wrap instead of saturating: 300.7 becomes 300 and then 44.
    return int(value) & 0xFF;
}

} // namespace

// ---- Files. ----

QString AutoAdjustThread::lastResultsFolder(bool create)
{
    const QString base = platform::LumoraUserFolder();
    if (base.isEmpty())
        return QString();
    // The trailing slash is part of the result: file names are appended to it directly, and
    // clearLastResults cuts it off again.
    const QString folder = base + QStringLiteral("/LastResults/");
    if (create && !QDir().mkpath(folder))
        return QString();
    return folder;
}

int AutoAdjustThread::clearLastResults()
{
    // Only the one subfolder of the per-user folder, and nothing without
    // that folder.
    const QString folder = lastResultsFolder(false);
    if (folder.isEmpty())
        return 0;
    // Without the slash the path names the entry itself, so a link can be recognised as a link
    // instead of being followed to its target.
    const QString path = folder.left(folder.size() - 1);
    const QFileInfo info(path);
    if (info.isSymLink()) {
        // A link in its place goes, never what it points to.
        QFile::remove(path);
        return 0;
    }
    // The outcome of the removal is not looked at; the function returns 0 in every case.
    if (info.isDir())
        QDir(path).removeRecursively();
    return 0;
}

QString AutoAdjustThread::nextCaptureFileName()
{
    const QString folder = lastResultsFolder(true);
    if (folder.isEmpty())
        return QString();
    const QString stem = folder + QStringLiteral("Capture_") +
                         QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // The first free number is taken. When 0000 to 9998 are all in use, 9999 is handed out even if
    // it exists, and saving then overwrites that file.
    for (int n = 0; n < 10000; ++n) {
        const QString name = stem + QStringLiteral("_%1.bmp").arg(n, 4, 10, QLatin1Char('0'));
        // The name is only looked up, not reserved: until a file is saved under it, another call
        // returns the same one.
        if (n == 9999 || !QFileInfo::exists(name))
            return name;
    }
    return QString();
}

QString AutoAdjustThread::nextSingleFrameFileName()
{
    const QString plain = nextCaptureFileName();
    if (plain.isEmpty())
        return QString();
    // The single frames borrow the next free capture name without using it up. The five frames of
    // a capture thus become _ori0 to _ori4 of one stem, and the averaged picture saved afterwards
    // takes the plain name of that same stem.
    const QString stem = plain.left(plain.size() - 4); // without ".bmp"
    for (int k = 0; k < 10; ++k) {
        const QString name = stem + QStringLiteral("_ori%1.bmp").arg(k);
        if (k == 9 || !QFileInfo::exists(name))
            return name;
    }
    return QString();
}

// ---- BMP writer. ----

QString AutoAdjustThread::writeBmp(int width, int height, int scale, int source, int nameKind)
{
    // The picture lands in bmpData either way; the log option decides only whether a file is
    // written and a name returned.
    return buildBmp(width, height, scale, source, nameKind, tab->IsLogOptionEnabled());
}

QString AutoAdjustThread::saveBmp(int width, int height, int scale, int source, int nameKind)
{
    return buildBmp(width, height, scale, source, nameKind, true);
}

QString AutoAdjustThread::buildBmp(int width, int height, int scale, int source, int nameKind,
                                   bool save)
{
    // The planes are indexed directly by x and y below, so a larger size would read past them.
    // Clearing bmpData keeps a caller from using the previous picture by mistake.
    if (width <= 0 || height <= 0 || width > kWidth || height > kHeight) {
        bmpData.clear();
        return QString();
    }
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets (15 +
    // 3) / 4 * 4 = 16. The padding stays 0 from the fill below.
    const int rowBytes = (3 * width + 3) / 4 * 4;
    const int imageBytes = rowBytes * height;
    // Zeroed first, because the fields not set below, the compression among them, have to be 0 for
    // plain uncompressed pixels.
    char header[kBmpHeader] = {};
    header[0] = 'B';
    header[1] = 'M';
    PutLe32(header + 2, quint32(imageBytes + kBmpHeader));
    PutLe32(header + 10, kBmpHeader);
    PutLe32(header + 14, 40);
    PutLe32(header + 18, quint32(width));
    PutLe32(header + 22, quint32(height));
    PutLe16(header + 26, 1);
    PutLe16(header + 28, 24);
    PutLe32(header + 34, quint32(imageBytes));
    PutLe32(header + 38, 3780);
    PutLe32(header + 42, 3780);
    bmpData = QByteArray(imageBytes + kBmpHeader, '\0');
    char* out = bmpData.data();
    std::memcpy(out, header, sizeof header);

    for (int y = 0; y < height; ++y) {
        // A positive height means the bottom row is stored first, so y = 0 goes to the end of the
        // data.
        char* row = out + kBmpHeader + rowBytes * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            double b = 0;
            double g = 0;
            double r = 0;
            // The mask is drawn at half brightness and ignores the scale. Source 2 covers only the
            // uniformity grid, and pixels beyond it stay black.
            if (source == 0) {
                b = g = r = planeMask[x][y] * 0.5;
            } else if (source == 1) {
                b = planeB[x][y] * scale;
                g = planeG[x][y] * scale;
                r = planeR[x][y] * scale;
            } else if (source == 2 && x < UniColumns && y < UniRows) {
                b = uniCapture[2][x][y] * scale;
                g = uniCapture[1][x][y] * scale;
                r = uniCapture[0][x][y] * scale;
            }
            // Pixels are stored as blue, green, red; decodeCapture reads them in the same order.
            row[3 * x] = char(ByteOf(b));
            row[3 * x + 1] = char(ByteOf(g));
            row[3 * x + 2] = char(ByteOf(r));
        }
    }
    if (!save)
        return QString();
    const QString name = nameKind == 1 ? nextSingleFrameFileName() : nextCaptureFileName();
    if (name.isEmpty())
        return QString();
    // A file that cannot be written is not reported; the name still is.
    QImage image;
    if (image.loadFromData(bmpData, "BMP"))
        image.save(name, "BMP");
    return name;
}

// ---- Capture. ----

int AutoAdjustThread::waitCaptureStsChange()
{
    // Polls until the camera is ready. Fault, stop and cancel are checked in each round before the
    // camera is asked, so a cancelled run does not wait for a camera that stays busy.
    for (;;) {
        // A camera that failed once in this run is not asked again.
        if (m_CameraFault)
            return ResultFailed;
        if (m_Clock.IsStopped())
            return ResultCanceled;
        if (tab->GetCancelState() == kStateCanceled) {
            // The cancel is also written to the UI state before the loop is left.
            tab->SetUIState(kStateCanceled);
            return ResultCanceled;
        }
        const int ready = pollCameraReady();
        // 0 means ready, a negative value failure, and a positive one not yet, which leads to a
        // pause and another round.
        if (ready == 0)
            return 0;
        if (ready < 0)
            return ResultFailed;
        if (m_Clock.Pause())
            return ResultCanceled;
    }
}

int AutoAdjustThread::requestCapture(int mode)
{
    if (waitCaptureStsChange())
        return failureResult();
    // Set before the signal goes out, so the wait for the captured state cannot be satisfied by
    // the state left over from the previous frame.
    tab->SetUIState(kStateRunning);
    emit sigCaptureStartToUI(mode);
    return 0;
}

bool AutoAdjustThread::decodeCapture(const QByteArray& bytes)
{
    // The size test has to come first, as the header reads after it rely on 54 bytes being there.
    // Only an uncompressed 24-bit picture of exactly the plane size passes; a top-down one, with
    // its negative height, is refused as well.
    if (bytes.size() < kBmpHeader || bytes.at(0) != 'B' || bytes.at(1) != 'M' ||
        Le32(bytes, 10) != quint32(kBmpHeader) || Le32(bytes, 18) != quint32(kWidth) ||
        Le32(bytes, 22) != quint32(kHeight) || Le16(bytes, 28) != 24 || Le32(bytes, 30) != 0)
        return false;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const int size = bytes.size();
    for (int y = 0; y < kHeight; ++y) {
        // Undoes the bottom-up order. The row length carries no padding, so this fits the BMP
        // layout only while 3 * kWidth is a multiple of four; keep that in mind when changing
        // PlaneWidth.
        const int rowStart = kBmpHeader + 3 * kWidth * (kHeight - 1 - y);
        for (int x = 0; x < kWidth; ++x) {
            const int at = rowStart + 3 * x;
            // Bytes beyond the data read 0.
            buffers->frameSingle[2][x][y] = at < size ? data[at] : 0;
            buffers->frameSingle[1][x][y] = at + 1 < size ? data[at + 1] : 0;
            buffers->frameSingle[0][x][y] = at + 2 < size ? data[at + 2] : 0;
        }
    }
    return true;
}

// Fills the three planes with the average of five frames. After a non-zero result they may hold
// zeros or a single frame, so they must not be measured then.
int AutoAdjustThread::captureFunc(QString& fileName)
{
    fileName.clear();
    AA_TRACE("captureFunc", "TextEdit: Capture Start");
    std::memset(planeR, 0, sizeof planeR);
    std::memset(planeG, 0, sizeof planeG);
    std::memset(planeB, 0, sizeof planeB);
    // The sums must start at 0 for each capture, or frames of an earlier one would enter the
    // average.
    std::memset(buffers->frameAccum, 0, sizeof buffers->frameAccum);
    const bool singleFrames = tab->IsLogOptionEnabled() && tab->IsImageLogEnabled();

    for (int frame = 0; frame < kFramesPerCapture; ++frame) {
        std::memset(buffers->frameSingle, 0, sizeof buffers->frameSingle);
        int r = requestCapture(kCaptureIntoBuffer);
        if (r)
            return r;
        if (waitUIStateChange(kStateCaptured))
            return failureResult();
        if (!decodeCapture(tab->GetCaptureData())) {
            AA_TRACE("captureFunc", "TextEdit: Capture failed");
            tab->SetUIState(kStateCaptureFailed);
            noteCameraFault(kStateCaptureFailed);
            return ResultFailed;
        }
        double(*planes[3])[PlaneHeight] = {planeR, planeG, planeB};
        for (int c = 0; c < 3; ++c) {
            // The planes hold the single frame for the moment because writeBmp draws from them;
            // the average replaces it after the loop.
            std::memcpy(planes[c], buffers->frameSingle[c], sizeof planeR);
            const double* single = &buffers->frameSingle[c][0][0];
            double* accum = &buffers->frameAccum[c][0][0];
            for (int i = 0; i < PlaneWidth * PlaneHeight; ++i)
                accum[i] += single[i];
        }
        if (singleFrames)
            writeBmp(PlaneWidth, PlaneHeight, 1, 1, 1);
    }
    double(*planes[3])[PlaneHeight] = {planeR, planeG, planeB};
    for (int c = 0; c < 3; ++c) {
        const double* accum = &buffers->frameAccum[c][0][0];
        double* plane = &planes[c][0][0];
        // The fraction is kept: readings of 10, 10, 11, 11 and 12 give 54 / 5 = 10.8. It is lost
        // only where a byte is made from the plane.
        for (int i = 0; i < PlaneWidth * PlaneHeight; ++i)
            plane[i] = accum[i] / kFramesPerCapture;
    }
    // fileName stays empty when logging is off, so an empty name does not mean that the capture
    // failed.
    fileName = writeBmp(PlaneWidth, PlaneHeight, 1, 1, 0);
    AA_TRACE("captureFunc", "TextEdit: Capture End");
    return 0;
}

// ---- Colour values. ----

int AutoAdjustThread::capture_Level()
{
    // Fills only the first 3 by 3 entries of pointR, pointG and pointB. capture_Level_Black2
    // writes its 5 by 5 grid into the same tables, so readings of one do not survive the other.
    QString name;
    int r = captureFunc(name);
    if (r)
        return r;
    if (sleepMs(2000))
        return ResultCanceled;
    // The picture's bytes are the averaged planes truncated, read here
    // directly; a measuring point outside the picture reads its edge.
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const int x = ClampX(measureX[i]);
            const int y = ClampY(measureY[j]);
            pointR[i][j] = ByteOf(planeR[x][y]);
            pointG[i][j] = ByteOf(planeG[x][y]);
            pointB[i][j] = ByteOf(planeB[x][y]);
            const QByteArray field =
                QByteArray("edtRGBData") + QByteArray::number(i + 1) + QByteArray::number(j + 1);
            AA_FIELD(field.constData(), "capture_Level", "%3d, %3d, %3d", pointR[i][j],
                     pointG[i][j], pointB[i][j]);
        }
    }
    AA_FILE("capture_Level", "%s       %s %3d         %s %3d         %s %3d    ",
            "Color Value:   ", "X1", measureX[0], "X2", measureX[1], "X3", measureX[2]);
    const char* const rows[3] = {"Color Value: Y1", "Color Value: Y2", "Color Value: Y3"};
    for (int j = 0; j < 3; ++j)
        AA_FILE("capture_Level", "%s %3d (%3d,%3d,%3d)  (%3d,%3d,%3d)  (%3d,%3d,%3d)", rows[j],
                measureY[j], pointR[0][j], pointG[0][j], pointB[0][j], pointR[1][j], pointG[1][j],
                pointB[1][j], pointR[2][j], pointG[2][j], pointB[2][j]);
    return 0;
}

// ---- Histogram, exposure and gain. ----

int AutoAdjustThread::captureHistogram()
{
    QString name;
    const int r = captureFunc(name);
    if (r)
        return r;
    // Blue is index 0 here, then green and red, unlike the red-first order in captureFunc.
    // histMax, histAve and histDev follow this order too.
    double(*planes[3])[PlaneHeight] = {planeB, planeG, planeR};
    int* bins[3] = {histB, histG, histR};
    for (int c = 0; c < 3; ++c) {
        std::memset(bins[c], 0, sizeof histB);
        int maximum = 0;
        // histWidth and histHeight must have been set beforehand, as detect_Exposure does. A
        // viewfinder smaller than the picture counts only its upper left part.
        for (int y = 0; y < histHeight; ++y) {
            for (int x = 0; x < histWidth; ++x) {
                // A viewfinder larger than the picture counts its extra
                // pixels as 0.
                const int v = x < PlaneWidth && y < PlaneHeight ? ByteOf(planes[c][x][y]) : 0;
                if (v > maximum)
                    maximum = v;
                ++bins[c][v / 10];
            }
        }
        histMax[c] = maximum;
    }
    return 0;
}

int AutoAdjustThread::calc_Histogram()
{
    const int* bins[3] = {histB, histG, histR};
    for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int k = 0; k < kHistBins; ++k)
            sum += bins[c][k];
        // This is the mean number of pixels per bin, not a brightness. Each pixel falls into
        // exactly one bin, so the three channels get the same value: 2600 pixels give 100.
        histAve[c] = sum / kHistBins;
        double squares = 0;
        for (int k = 0; k < kHistBins; ++k) {
            const double d = bins[c][k] - histAve[c];
            squares += d * d;
        }
        // Measures how unevenly the pixels spread over the bins. 2600 pixels shared evenly give 0;
        // all of them in one bin give sqrt((2500 * 2500 + 25 * 100 * 100) / 26) = 500.
        histDev[c] = int(std::sqrt(squares / kHistBins));
    }
    AA_FILE("calc_Histogram", "Histogram: No.    B        G        R");
    for (int k = 0; k < kHistBins; ++k) {
        AA_FILE("calc_Histogram", "%s %3d %6d, %6d, %6d", "Histogram: No.", k, histB[k], histG[k],
                histR[k]);
        const QByteArray field = QByteArray("edtHistgram") + QByteArray::number(k);
        AA_FIELD(field.constData(), "calc_Histogram", "%6d, %6d, %6d", histB[k], histG[k],
                 histR[k]);
    }
    AA_FIELD("lblMaxValueRGB", "calc_Histogram", "%3d, %3d, %3d", histMax[0], histMax[1],
             histMax[2]);
    AA_TRACE("calc_Histogram", "%s %6d, %6d, %6d", "Histogram: Max=", histMax[0], histMax[1],
             histMax[2]);
    AA_TRACE("calc_Histogram", "%s %6d, %6d, %6d", "Histogram: Ave=", histAve[0], histAve[1],
             histAve[2]);
    AA_TRACE("calc_Histogram", "%s %6d, %6d, %6d", "Histogram: Dev=", histDev[0], histDev[1],
             histDev[2]);
    return 0;
}

int AutoAdjustThread::exposureStart(int exposure, int gain)
{
    AA_TRACE("exposureStart", "TextEdit: Exposure Histogram Start");
    // The chain stops at the first setting that fails, so the order of the calls is also the order
    // in which the camera gets them.
    if (setExposureMode(1) || setExposureValue(exposure) || setGainValue(gain))
        return failureResult();
    // A gain of 0 is approached through 2, with a capture in between. That histogram is thrown
    // away, as the capture further down fills the bins again.
    if (gain == 0) {
        if (setGainValue(2) || captureHistogram() || setGainValue(0))
            return failureResult();
    }
    if (sleepMs(300))
        return ResultCanceled;
    AA_TRACE("exposureStart", "TextEdit: Exposure change 300 ms wait");
    if (captureHistogram())
        return failureResult();
    if (sleepMs(200))
        return ResultCanceled;
    AA_TRACE("exposureStart", "TextEdit: Exposure Histogram End");
    return 0;
}

int AutoAdjustThread::detect_Exposure(int raster)
{
    AA_TRACE("detect_Exposure", "TextEdit: Exposure/Gain Adjustment Start");
    // Has to happen before the first exposureStart, whose histogram runs over this width and
    // height.
    tab->GetViewfinderResolution(&histWidth, &histHeight);
    int first = 0;
    // An empty range to begin with: if it stays that way, the exposure sweep is skipped, and
    // lastTested, at 0, does not match -1, so the gain sweep is skipped too.
    int last = -1;
    tab->GetShutterSpeedRange(&first, &last);

    if (setExposureMode(1) || setExposureValue(first) || setGainValue(0))
        return failureResult();
    if (sleepMs(200))
        return ResultCanceled;

    const int greenThreshold = tab->GetHistogramThreshExposeGreen();
    int exposure = first;
    int lastTested = 0;
    if (last - first >= 0) {
        bool hit = false;
        for (int e = first; e <= last; ++e) {
            AA_TRACE("detect_Exposure", "%s%d %s%d%%", "TextEdit: Exposure=", e, "raster=", raster);
            if (exposureStart(e, 0))
                return failureResult();
            calc_Histogram();
            lastTested = e;
            // Index 1 is green. The sweep ends at the first exposure whose brightest green pixel
            // exceeds the threshold; a value equal to it is not enough.
            if (histMax[1] > greenThreshold) {
                exposure = e;
                hit = true;
                break;
            }
        }
        if (!hit)
            exposure = last + 1;
    }
    if (exposureStart(exposure, 0))
        return failureResult();
    const QByteArray field = QByteArray("edtExposureValue") + QByteArray::number(raster);
    AA_FIELD(field.constData(), "detect_Exposure", "%d", exposure);
    AA_TRACE("detect_Exposure", "%s%d %s%d%%", "TextEdit: Exposure=", exposure, "raster=", raster);
    AA_TRACE("detect_Exposure", "TextEdit: Exposure Adjustment End");

    int gain = 0;
    // Gain is raised only when the exposure sweep went all the way to its last value, whether that
    // value met the threshold or not. An earlier hit leaves the gain at 0.
    if (lastTested == last) {
        const int blueThreshold = tab->GetHistogramThreshGainBlue();
        // The camera's gain ends at 255: the sweep stops at 250 and takes it.
        for (int g = 0;; ++g) {
            gain = 10 * g;
            AA_TRACE("detect_Exposure", "%s%d %s%d%%", "TextEdit: Gain=", gain, "raster=", raster);
            if (exposureStart(exposure, gain))
                return failureResult();
            calc_Histogram();
            // Index 0 is blue. Gains run 0, 10, 20 and so on, so at most 26 are tried.
            if (histMax[0] > blueThreshold || g >= kGainSteps)
                break;
        }
    }
    // Applied once more so that the camera settings and the histogram belong to the chosen pair
    // whichever way the sweeps ended.
    if (exposureStart(exposure, gain))
        return failureResult();
    AA_TRACE("detect_Exposure", "%s%d %s%d%%", "TextEdit: Gain=", gain, "raster=", raster);
    AA_TRACE("detect_Exposure", "TextEdit: Gain Adjustment End");
    AA_TRACE("detect_Exposure", "TextEdit: Exposure/Gain Adjustment End");
    return 0;
}

// ---- Uniformity samples. ----

void AutoAdjustThread::sampleUniformityGrid(const int* verteX, const int* verteY, QString& fileName)
{
    // Cleared first, so an unusable grid size returns with an empty name and leaves uniCapture as
    // it was.
    fileName.clear();
    if (uniX <= 0 || uniY <= 0 || uniX > UniColumns || uniY > UniRows)
        return;
    // Each cell is sampled 10 by 10. With at least one cell per direction w and h are 10 or more,
    // so the divisions by w - 1 and h - 1 cannot hit zero.
    const int w = 10 * uniX;
    const int h = 10 * uniY;
    std::memset(buffers->uniSamples, 0, sizeof buffers->uniSamples);
    const double(*planes[3])[PlaneHeight] = {planeR, planeG, planeB};
    for (int t = 0; t < h; ++t) {
        const double ft = double(t) / (h - 1);
        // t runs down both sides at once, the left one from corner 0 to 1 and the right one from
        // corner 3 to 2; s then crosses between them. The corners must therefore come in this
        // order, or the grid is twisted.
        const double lx = verteX[0] + (verteX[1] - verteX[0]) * ft;
        const double ly = verteY[0] + (verteY[1] - verteY[0]) * ft;
        const double rx = verteX[3] + (verteX[2] - verteX[3]) * ft;
        const double ry = verteY[3] + (verteY[2] - verteY[3]) * ft;
        for (int s = 0; s < w; ++s) {
            const double fs = double(s) / (w - 1);
            const double px = lx + (rx - lx) * fs;
            const double py = ly + (ry - ly) * fs;
            const int ix0 = int(px);
            const int iy0 = int(py);
            const double fx = px - ix0;
            const double fy = py - iy0;
            // The four pixels stay inside the picture.
            const int ix = qBound(0, ix0, PlaneWidth - 2);
            const int iy = qBound(0, iy0, PlaneHeight - 2);
            for (int c = 0; c < 3; ++c) {
                const auto& p = planes[c];
                // Bilinear interpolation, along x on two neighbouring rows and then between them:
                // pixels of 10 and 20 with fx = 0.25 give 12.5.
                const double top = p[ix][iy] + (p[ix + 1][iy] - p[ix][iy]) * fx;
                const double bottom = p[ix][iy + 1] + (p[ix + 1][iy + 1] - p[ix][iy + 1]) * fx;
                buffers->uniSamples[c][s][t] = top + (bottom - top) * fy;
            }
        }
    }
    for (int c = 0; c < 3; ++c) {
        for (int q = 0; q < uniX; ++q) {
            for (int r = 0; r < uniY; ++r) {
                double sum = 0;
                for (int s = 10 * q; s < 10 * q + 10; ++s)
                    for (int t = 10 * r; t < 10 * r + 10; ++t)
                        sum += buffers->uniSamples[c][s][t];
                uniCapture[c][q][r] = sum / 100;
            }
        }
    }
    // Source 2 draws from uniCapture, so the cell averages must be complete before this call. One
    // cell becomes one pixel, and the file is written even when logging is off.
    fileName = saveBmp(uniX, uniY, 1, 2, 0);
}

// ---- The frame-detection picture. ----

void AutoAdjustThread::drawOutline(QImage& image, const int verteX[4], const int verteY[4])
{
    QPainter painter(&image);
    painter.setPen(QPen(QColor(QStringLiteral("green")), 1, Qt::SolidLine));
    // Neighbouring corners are joined in a ring, so the four lines close into one outline.
    const int order[4][2] = {{1, 2}, {2, 3}, {3, 0}, {0, 1}};
    for (const auto& line : order)
        painter.drawLine(verteX[line[0]], verteY[line[0]], verteX[line[1]], verteY[line[1]]);
}

int AutoAdjustThread::drawFrameImage()
{
    QString name;
    // Only a camera fault or a cancellation is passed on. Any other failed capture merely leaves
    // out the picture and counts as success.
    if (const int r = captureFunc(name))
        return m_CameraFault || r == ResultCanceled ? r : 0;
    binarizeImage();
    // Called for bmpData, which is filled even when no file is written; the picture below is
    // loaded from there.
    writeBmp(PlaneWidth, PlaneHeight, 1, 0, 0);
    QImage image;
    if (!image.loadFromData(bmpData, "BMP"))
        return 0;
    image = image.convertToFormat(QImage::Format_RGB32);
    if (targetCount() >= 2) {
        {
            // The extra block ends this painter before drawOutline opens its own, as Qt allows
            // only one active painter on an image at a time.
            QPainter painter(&image);
            painter.setPen(QPen(QColor(QStringLiteral("green")), 1, Qt::SolidLine));
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    painter.drawEllipse(QRect(measureX[i], measureY[j], 1, 1));
        }
        drawOutline(image, frameAll.VerteX, frameAll.VerteY);
    } else {
        drawOutline(image, framePJ1.VerteX, framePJ1.VerteY);
    }
    if (tab->IsLogOptionEnabled()) {
        // The mask was saved without lines by writeBmp above; this outlined version gets a capture
        // number of its own.
        const QString file = nextCaptureFileName();
        if (!file.isEmpty())
            image.save(file);
    }
    // The page scales it to its result picture on its own thread.
    if (tab->IsFrameTestMode())
        tab->SetResultPixmap(image);
    return 0;
}
