/*
 * Lights the projectors together and then one at a time, photographs each state, and reads the
 * corners of the lit area from the binarized picture. frameDetectionFunc drives the sequence:
 * searchRecord fills frameAll, framePJ1 and framePJ2 through coordinateSearch, decideLayout
 * compares the first two, and placeMeasuringPoints uses all three with the blend range read from
 * the projector. frameDetectionUniformityFunc reuses the stored single-projector records, so they
 * must be filled before it runs. Steps return 0 on success, and any other code is handed straight
 * up and ends the run.
 */
#include "autoadjust/engine/AutoAdjustThread.h"

#include "autoadjust/engine/AutoAdjustHost.h"
#include "autoadjust/engine/AutoAdjustTrace.h"
#include "base/EdgeSide.h"

#include <QImage>

#include <cstdlib>

// Frame detection: where each projector's picture lies in the camera
// frame, how the pair stands, the blend width in camera pixels and the
// measuring points; and the frame of one projector for uniformity.

namespace {

constexpr int kStateFrameNotFound = 15;
constexpr int kRasterPattern = 48;
constexpr int kFlatPattern = 8;

} // namespace

// Shows a pattern, captures it and turns the found corners into a size and a start point. Mode 0
// lights both targets, 1 only the first and 2 only the second. The outputs are written before the
// corners are checked, so after ResultFrameNotFound from that check they still hold the rejected
// numbers, which searchRecord traces.
int AutoAdjustThread::coordinateSearch(int mode, int* width, int* height, int* startX, int* startY,
                                       int verteX[4], int verteY[4])
{
    // Rows are modes and columns are targets. Mode 2 gives the first target level 0 and the second
    // 100, so only the second picture is lit in the capture.
    const int levels[3][2] = {{100, 100}, {100, 0}, {0, 100}};
    const int type = tab->IsTestPatternMode() ? kRasterPattern : kFlatPattern;
    const int count = targetCount();
    // Clamping keeps the table lookup in bounds: a mode of 5 is treated as 2, a negative one as 0.
    const int m = qBound(0, mode, 2);
    for (int i = 0; i < count && i < 2; ++i) {
        const int id = idOf(i);
        const int level = levels[m][i];
        if (request([&]() { emit sigPJSetTestPatternType(id, type, level); }))
            return failureResult();
        AA_TRACE("coordinateSearch", "%s %d %s%d", "TextEdit: Test Pattern", level, "PJ", i + 1);
    }
    // The pattern needs time to appear before the camera is used. A true result from the sleep
    // means the run was cancelled, which is why each wait is checked.
    if (sleepMs(3000))
        return ResultCanceled;
    // With two targets the exposure found for both lit serves the
    // single-projector searches too.
    if ((mode == 0 || count == 1) && tab->IsExposureDetectEnabled()) {
        const int r = detect_Exposure(100);
        if (r)
            return r;
        if (sleepMs(2000))
            return ResultCanceled;
    }
    QString name;
    int r = captureFunc(name);
    if (r)
        return r;
    if (sleepMs(1000))
        return ResultCanceled;
    binarizeImage();
    const bool log = tab->IsLogOptionEnabled();
    if (log)
        writeBmp(PlaneWidth, PlaneHeight, 1, 0, 0);
    r = frameSearch(verteX, verteY);
    if (r)
        return r;
    // The logged picture with the outline is made before the corner check below, so a search
    // rejected there still leaves an image to look at. An image that cannot be loaded, or an empty
    // file name, only skips the logging and does not fail the search.
    if (log) {
        QImage image;
        if (image.loadFromData(bmpData, "BMP")) {
            image = image.convertToFormat(QImage::Format_RGB32);
            drawOutline(image, verteX, verteY);
            const QString file = nextCaptureFileName();
            if (!file.isEmpty()) {
                image.save(file, "BMP");
                tab->ShowImageFile(file);
            }
        }
    }
    *width = std::abs(verteX[1] - verteX[2]);
    *height = std::abs(verteY[1] - verteY[0]);
    *startX = verteX[0];
    *startY = verteY[0];
    // A negative coordinate marks a corner that was not found, and one such corner rejects the
    // whole frame. Corner 0 is the start point, 0 to 1 gives the height and 1 to 2 the width:
    // (100,50), (100,450), (740,450) yield 640 by 400.
    for (int k = 0; k < 4; ++k)
        if (verteX[k] < 0 || verteY[k] < 0)
            return ResultFrameNotFound;
    return 0;
}

// Wraps coordinateSearch for one record and traces the result under the given prefix. Only
// ResultFrameNotFound changes the UI state and traces the rejected corners; cancellation and other
// failures pass through untouched.
int AutoAdjustThread::searchRecord(int mode, FrameRecord& record, const char* prefix)
{
    const int r = coordinateSearch(mode, &record.Width, &record.Height, &record.StartX,
                                   &record.StartY, record.VerteX, record.VerteY);
    const QByteArray p = QByteArray("TextEdit: ") + prefix;
    auto traceVertices = [&]() {
        AA_TRACE("frameDetectionFunc", "%s%d, %d, %d, %d)", (p + "VerteX=(").constData(),
                 record.VerteX[0], record.VerteX[1], record.VerteX[2], record.VerteX[3]);
        AA_TRACE("frameDetectionFunc", "%s%d, %d, %d, %d)", (p + "VerteY=(").constData(),
                 record.VerteY[0], record.VerteY[1], record.VerteY[2], record.VerteY[3]);
    };
    if (r == ResultFrameNotFound) {
        tab->SetUIState(kStateFrameNotFound);
        AA_TRACE("frameDetectionFunc", "TextEdit: Frame detection failed.");
        traceVertices();
        return r;
    }
    if (r)
        return r;
    AA_TRACE("frameDetectionFunc", "%s%d", (p + "Width=").constData(), record.Width);
    AA_TRACE("frameDetectionFunc", "%s%d", (p + "Height=").constData(), record.Height);
    AA_TRACE("frameDetectionFunc", "%s%d", (p + "StartX=").constData(), record.StartX);
    AA_TRACE("frameDetectionFunc", "%s%d", (p + "StartY=").constData(), record.StartY);
    traceVertices();
    return 0;
}

// Derives the arrangement from frameAll and framePJ1 alone, so both must be fresh. It sets
// verticalLayout, pj2First, firstPJ, secondPJ and layoutName, and returns the side of PJ1 that
// faces PJ2.
int AutoAdjustThread::decideLayout()
{
    // The pair counts as side by side when both together are at least 30 camera pixels wider than
    // PJ1 alone; anything else is taken as stacked, and heights are not compared. With 1000
    // against 550 the difference is 450, so the layout is horizontal.
    const bool sideBySide = frameAll.Width - framePJ1.Width > 29;
    const int dx = std::abs(frameAll.StartX - framePJ1.StartX);
    const int dy = std::abs(frameAll.StartY - framePJ1.StartY);
    verticalLayout = !sideBySide;
    // If PJ1 starts where the joint frame starts, it is the left or upper picture. A larger offset
    // means PJ2 comes first: a joint start at x=100 and PJ1 at x=550 give dx=450, hence rotated.
    // The tolerance is 9 pixels side by side and 29 stacked.
    const bool rotated = sideBySide ? dx > 9 || dy > 9 : dx > 29 || dy > 29;
    pj2First = rotated;
    firstPJ = rotated ? 1 : 0;
    secondPJ = rotated ? 0 : 1;
    if (sideBySide) {
        layoutName = rotated ? QStringLiteral("Horizontal rotation") : QStringLiteral("Horizontal");
        // PJ2 on the left: PJ1 blends on its left side.
        return rotated ? EdgeSide::Left : EdgeSide::Right;
    }
    layoutName = rotated ? QStringLiteral("Vertical rotation") : QStringLiteral("Vertical");
    return rotated ? EdgeSide::Top : EdgeSide::Bottom;
}

// Sets three positions across the blend zone and three along it. It relies on verticalLayout from
// decideLayout and on blendRange, so it has to run after both are set.
void AutoAdjustThread::placeMeasuringPoints()
{
    double scale = 0;
    if (verticalLayout) {
        scale = framePJ1.Height / 1200.0;
        AA_TRACE("frameDetectionFunc",
                 "%s dRange=PJ1Height/1200=(double)%lf, rangeH*256+rangeL=(int)%d)",
                 "TextEdit:", scale, blendRange);
    } else {
        scale = framePJ1.Width / 1920.0;
        AA_TRACE("frameDetectionFunc",
                 "%s dRange=PJ1Width/1920=(double)%lf, rangeH*256+rangeL=(int)%d)",
                 "TextEdit:", scale, blendRange);
    }
    // Converts the range from projector units to camera pixels, dropping the fraction. A PJ1 width
    // of 960 gives a scale of 0.5, so a range of 200 becomes 100.
    calcRange = int(blendRange * scale);
    AA_TRACE("frameDetectionFunc", "%s calcRange=%d", "TextEdit:", calcRange);
    if (!verticalLayout) {
        const int d = tab->GetXDiff();
        // The larger start is the near edge of the picture lying further right, which is where the
        // overlap begins, whichever projector that is. With s=500, calcRange=100 and d=10 the
        // points fall at 490, 550 and 610: just before, in the middle of and just past the blend.
        const int s = qMax(framePJ1.StartX, framePJ2.StartX);
        measureX[0] = s - d;
        measureX[1] = s + calcRange / 2;
        measureX[2] = s + calcRange + d;
        measureY[0] = frameAll.StartY + frameAll.Height / 4;
        measureY[1] = frameAll.StartY + frameAll.Height / 2;
        measureY[2] = frameAll.StartY + 3 * frameAll.Height / 4;
    } else {
        const int d = tab->GetYDiff();
        const int s = qMax(framePJ1.StartY, framePJ2.StartY);
        measureX[0] = frameAll.StartX + frameAll.Width / 4;
        measureX[1] = frameAll.StartX + frameAll.Width / 2;
        measureX[2] = frameAll.StartX + 3 * frameAll.Width / 4;
        measureY[0] = s - d;
        measureY[1] = s + calcRange / 2;
        measureY[2] = s + calcRange + d;
    }
}

int AutoAdjustThread::frameDetectionFunc()
{
    const int end = detectSpan;
    const int step = end / 5;
    // Cleared first and set only at the two successful ends, so a failed or cancelled run leaves
    // it false.
    frameDetected = false;
    AA_TRACE("frameDetectionFunc", "TextEdit: Frame Detection Start");
    const int count = qMin(targetCount(), 2);

    for (int i = 0; i < count; ++i) {
        const int id = idOf(i);
        if (request([&]() { emit sigPJGetInputRequest(id); }))
            return failureResult();
        const CAutoAdjustTargetValues values = readTarget(id);
        // Input and test pattern state are saved before the first search, because the searches
        // overwrite the test pattern.
        savedInput[i] = values.inputTerminalCode;
        savedTestPattern[i] = values.testPatternActive;
        const int r = setEdgeBlendingMarker(id, 0);
        if (r)
            return r;
        AA_TRACE("frameDetectionFunc", "%s%d", "TextEdit: Edge Blending Marker Mode OFF PJ", i + 1);
    }
    int r = progressAdd(step);
    if (r)
        return r;

    // The joint search comes before blending is switched off. With a single target it is skipped,
    // and frameAll and framePJ2 keep their earlier contents.
    if (count == 2) {
        r = searchRecord(0, frameAll, "All PJ ");
        if (r)
            return r;
    }
    r = progressAdd(step);
    if (r)
        return r;

    // Dynamic contrast is switched with blending on; it goes first, so the
    // single-projector searches below see each projector unblended.
    r = suspendDynamicContrast();
    if (r)
        return r;
    for (int i = 0; i < count; ++i) {
        r = setEdgeBlendingMode(idOf(i), 0);
        if (r)
            return r;
        AA_TRACE("frameDetectionFunc", "%s%d", "TextEdit: Edge Blending OFF PJ", i + 1);
    }

    r = searchRecord(1, framePJ1, "PJ1 ");
    if (r)
        return r;
    r = progressAdd(step);
    if (r)
        return r;
    if (count == 2) {
        r = searchRecord(2, framePJ2, "PJ2 ");
        if (r)
            return r;
    }
    r = progressAdd(step);
    if (r)
        return r;

    // The last single search left one projector dark, so both are set back to full level with the
    // raster pattern.
    for (int i = 0; i < count; ++i) {
        const int id = idOf(i);
        if (request([&]() { emit sigPJSetTestPatternType(id, kRasterPattern, 100); }))
            return failureResult();
        AA_TRACE("frameDetectionFunc", "%s %d %s%d", "TextEdit: Test Pattern", 100, "PJ", i + 1);
    }

    // One projector has no blend zone, so layout, blend range and measuring points are skipped.
    if (count < 2) {
        r = drawFrameImage();
        if (r)
            return r;
        // Four steps of end / 5 cannot reach the end, so the position is set outright: with end=22
        // each step is 4 and the sum 16.
        progressRate = setProgress(end, 0);
        if (progressRate == ResultCanceled)
            return ResultCanceled;
        frameDetected = true;
        AA_TRACE("frameDetectionFunc", "TextEdit: Frame Detection End");
        return 0;
    }

    for (int i = 0; i < count; ++i) {
        r = setEdgeBlendingMode(idOf(i), 1);
        if (r)
            return r;
        AA_TRACE("frameDetectionFunc", "%s%d", "TextEdit: Edge Blending ON PJ", i + 1);
    }

    const int side = decideLayout();
    const int pj1 = idOf(0);
    if (request([&]() { emit sigPJGetEdgeBlendingRange(pj1, side); }))
        return failureResult();
    // The side from decideLayout is both the request argument and the index here; the two must
    // match, or a value that was not just requested would be read.
    blendRange = readTarget(pj1).edgeBlendingRange[side];
    AA_TRACE("frameDetectionFunc", "%s range=%d, rangeH=%d, rangeL=%d)", "TextEdit:", blendRange,
             blendRange / 256, blendRange % 256);
    placeMeasuringPoints();

    for (int k = 0; k < 4; ++k) {
        AA_TRACE("frameDetectionFunc", "%s%d, %d)", "Frame Coordinates: (", frameAll.VerteX[k],
                 frameAll.VerteY[k]);
        const QByteArray field = QByteArray("edtFrameCood") + QByteArray::number(k + 1);
        AA_FIELD(field.constData(), "frameDetectionFunc", "%3d, %3d", frameAll.VerteX[k],
                 frameAll.VerteY[k]);
    }
    AA_TRACE("frameDetectionFunc", "%s%d, %d, %d)", "Color Value: X=(", measureX[0], measureX[1],
             measureX[2]);
    AA_TRACE("frameDetectionFunc", "%s%d, %d, %d)", "Color Value: Y=(", measureY[0], measureY[1],
             measureY[2]);
    for (int k = 0; k < 3; ++k) {
        const QByteArray fx = QByteArray("lblChkCoodX") + QByteArray::number(k + 1);
        const QByteArray fy = QByteArray("lblChkCoodY") + QByteArray::number(k + 1);
        AA_FIELD(fx.constData(), "frameDetectionFunc", "%d", measureX[k]);
        AA_FIELD(fy.constData(), "frameDetectionFunc", "%d", measureY[k]);
    }

    r = capture_Level();
    if (r)
        return r;
    r = drawFrameImage();
    if (r)
        return r;
    progressRate = setProgress(end, 0);
    if (progressRate == ResultCanceled)
        return ResultCanceled;
    frameDetected = true;
    AA_TRACE("frameDetectionFunc", "TextEdit: Frame Detection End");
    return 0;
}

// Copies the stored corners of the chosen projector into uniVerteX and uniVerteY without a new
// capture, then leaves only that projector's shutter open. The index is 0 or 1; anything else
// fails before a shutter is touched.
int AutoAdjustThread::frameDetectionUniformityFunc(int index)
{
    if (index < 0 || index > 1)
        return ResultFailed;
    const FrameRecord& record = index == 0 ? framePJ1 : framePJ2;
    for (int k = 0; k < 4; ++k) {
        uniVerteX[k] = record.VerteX[k];
        uniVerteY[k] = record.VerteY[k];
        // Field names carry the corner first and the projector second, both counted from 1: corner
        // 0 of index 1 goes to edtUniFrame1_2.
        const QByteArray field = QByteArray("edtUniFrame") + QByteArray::number(k + 1) + '_' +
                                 QByteArray::number(index + 1);
        AA_FIELD(field.constData(), "frameDetectionUniformityFunc", "%3d, %3d", uniVerteX[k],
                 uniVerteY[k]);
    }
    AA_TRACE("frameDetectionUniformityFunc", "%s%d %s%d, %d, %d, %d)", "TextEdit: PJ", index + 1,
             "VerteX=(", uniVerteX[0], uniVerteX[1], uniVerteX[2], uniVerteX[3]);
    AA_TRACE("frameDetectionUniformityFunc", "%s%d %s%d, %d, %d, %d)", "TextEdit: PJ", index + 1,
             "VerteY=(", uniVerteY[0], uniVerteY[1], uniVerteY[2], uniVerteY[3]);

    const int count = qMin(targetCount(), 2);
    int closed = 0;
    for (int i = 0; i < count; ++i) {
        const int id = idOf(i);
        const int r = getShutterMode(id);
        if (r)
            return r;
        if (readTarget(id).shutterMode == 0)
            ++closed;
    }
    int r = setShutter(idOf(index), 0);
    if (r) {
        AA_TRACE("frameDetectionUniformityFunc", "%s%d %s", "PJ", index + 1, "Shutter Open Error");
        return r;
    }
    AA_TRACE("frameDetectionUniformityFunc", "%s%d %s", "PJ", index + 1, "Shutter Open");
    // The other shutter exists only in a pair, and it is closed after the chosen one has opened.
    // If closing fails, the chosen one stays open.
    if (count == 2) {
        const int other = 1 - index;
        r = setShutter(idOf(other), 1);
        if (r) {
            AA_TRACE("frameDetectionUniformityFunc", "%s%d %s", "PJ", other + 1,
                     "Shutter Close Error");
            return r;
        }
        AA_TRACE("frameDetectionUniformityFunc", "%s%d %s", "PJ", other + 1, "Shutter Close");
    }
    if (closed) {
        const int seconds = tab->GetShutterOnAfterWait();
        AA_TRACE("frameDetectionUniformityFunc", "%s%d %s", "TextEdit: ", seconds,
                 "second wait start");
        if (sleepMs(seconds * 1000))
            return ResultCanceled;
        AA_TRACE("frameDetectionUniformityFunc", "%s%d %s", "TextEdit: ", seconds,
                 "second wait end");
    }
    return 0;
}
