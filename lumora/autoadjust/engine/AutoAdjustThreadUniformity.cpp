/*
 * Evens out the colour across a projector's picture in a closed loop: show a correction table,
 * capture the picture, compare the grid points with the centre, derive the next table.
 * adjustUniformityFunc picks the targets and turns edge blending off around each adjustment;
 * uniformityAdjust runs the passes and requests the save. The steps share member tables, so their
 * order is fixed: disp_Uni, capture and sampling, calc_UniBrightness, calc_UniImage,
 * calc_UniJudge. Measured tables are indexed [colour][x][y], correction tables [colour][y][x].
 */
#include "autoadjust/engine/AutoAdjustThread.h"

#include "autoadjust/engine/AutoAdjustHost.h"
#include "autoadjust/engine/AutoAdjustTrace.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int kStateLevelOutOfRange = 16;
constexpr int kStateImpossible = 17;
constexpr int kTestPatternRaster = 48;
// Upper limit on measurements per target. The first one measures the flat starting table, so at
// most ten corrected tables are judged.
constexpr int kPasses = 11;
constexpr double kImageGain = 0.5;
constexpr int kLevelScale = 4095;
constexpr int kTargetScale = 4080;
// The largest grid the tables and the projector's grid hold.
constexpr int kMaxColumns = 32;
constexpr int kMaxRows = 24;

const char* const kPlaneNames[3] = {"Red", "Green", "Blue"};

QByteArray Field(const char* stem, int n)
{
    return QByteArray(stem) + QByteArray::number(n);
}

// Turns a 0 to 255 capture level into linear light between 0 and 1 with a gamma of 2.2; level 128
// gives about 0.22. Ratios between points mean amounts of light only after this step.
double Linear(double level)
{
    return std::pow(level / 255.0, 2.2);
}

} // namespace

int AutoAdjustThread::adjustUniformityFunc()
{
    progressRate = 0;
    progressStep = 0;
    rasterLevel = tab->GetRasterLevel();
    const int count = qMin(targetCount(), 2);
    bool adjust[2] = {true, true};
    // In a uniformity-only run with two targets, a reference of 1 adjusts just the first and 2
    // just the second. Zero leaves both selected.
    if (uniformityOnly && count == 2 && referenceProjector != 0) {
        adjust[0] = referenceProjector == 1;
        adjust[1] = referenceProjector == 2;
    }
    for (int i = 0; i < count; ++i) {
        const int id = idOf(i);
        // Progress value this target ends at: 50 and 100 for two targets, 100 for a single one.
        progressEnd = (i + 3 - count) * 50;
        if (adjust[i]) {
            AA_TRACE("adjustUniformityFunc", "TextEdit: PJ%d Uniformity Auto Adjust Start", i + 1);
            int r = setEdgeBlendingMode(id, 0);
            if (r)
                return r;
            AA_TRACE("adjustUniformityFunc", "%s", "Blending Off");
            if (frameDetectionUniformityFunc(i) || progressAdd(5))
                return failureResult();
            r = uniformityAdjust(i);
            AA_TRACE("adjustUniformityFunc", "TextEdit: PJ%d Uniformity Auto Adjust End", i + 1);
            if (r)
                return failureResult();
            if (setEdgeBlendingMode(id, edgeBlendingOn[i] ? 1 : 0))
                return failureResult();
        }
        // Reached for a skipped target too, so the progress still moves to that target's end
        // value. The return value doubles as the cancel signal.
        progressRate = setProgress(progressEnd, 0);
        if (progressRate == ResultCanceled)
            return ResultCanceled;
    }
    for (int i = 0; i < count; ++i) {
        if (setShutter(idOf(i), 0))
            return failureResult();
    }
    return 0;
}

// Repeats show, measure and correct until the judge stops falling or the passes run out, then
// requests the save. A nonzero result ends the method at once, before the save.
int AutoAdjustThread::uniformityAdjust(int index)
{
    const int id = idOf(index);
    if (id < 0)
        return ResultFailed;
    const int n = index + 1;
    const int raster = rasterLevel;
    if (request([&]() { emit sigPJSetTestPatternType(id, kTestPatternRaster, raster); }))
        return failureResult();
    AA_TRACE("uniformityAdjust", "%s%d %s %d%%", "PJ", n, "Test Pattern", raster);
    AA_FIELD(Field("edtRasterLevel", n).constData(), "uniformityAdjust", "%d", raster);
    // The pattern is already requested at this point, so exposure is detected against the raster
    // level used for the measurement.
    if (tab->IsExposureDetectEnabled()) {
        const int r = detect_Exposure(raster);
        if (r)
            return r;
        if (sleepMs(2000))
            return ResultCanceled;
    }
    if (raster < 1 || raster > 100) {
        AA_TRACE("uniformityAdjust", "%s", "TextEdit: Uniformity level setting range is 1-100.");
        tab->SetUIState(kStateLevelOutOfRange);
        return failureResult();
    }
    // Starting value for the grid points: raster 50 gives 2047, as the fraction is cut off.
    const int level = int(raster / 100.0 * kLevelScale);

    const CAutoAdjustTargetValues values = readTarget(id);
    uniX = values.uniformityColumns;
    uniY = values.uniformityRows;
    if (uniX <= 0 || uniY <= 0)
        return ResultFailed;
    // Refused here because the calculations clamp the grid to the table size, which would leave
    // the outer points uncorrected without notice.
    if (uniX > kMaxColumns || uniY > kMaxRows) {
        AA_TRACE("uniformityAdjust", "TextEdit: Uniformity grid is larger than 32 x 24.");
        tab->SetUIState(kStateImpossible);
        return ResultFailed;
    }
    AA_TRACE("uniformityAdjust", "%s%d %s%d", "TextEdit: uniX=", uniX, "uniY=", uniY);

    // The full tables are reset, not just the grid in use, so nothing from an earlier target
    // remains. uniImage starts at 1.0 because calc_UniImage keeps dividing its previous content.
    for (int c = 0; c < 3; ++c) {
        for (int x = 0; x < UniColumns; ++x) {
            for (int y = 0; y < UniRows; ++y) {
                uniCapture[c][x][y] = 0.0;
                uniBrightness[c][x][y] = 0.0;
                uniImage[c][x][y] = 1.0;
                uniCorrection[c][y][x] = level;
                uniPJValue[c][y][x] = 0;
            }
        }
    }
    // The flat table counts as the best one until a pass beats it, so it is what returns if the
    // first correction makes things worse.
    std::memcpy(uniBest, uniCorrection, sizeof uniBest);
    double previousJudge = 0;
    double bestJudge = 0;
    progressStep = (progressEnd - progressRate) / 10;

    QString lastImage;
    for (int p = 0; p < kPasses; ++p) {
        int r = disp_Uni(index);
        if (r)
            return r;
        if (sleepMs(300))
            return ResultCanceled;
        // Capture follows the display and the pause, so the judge below rates the table just sent,
        // not the one computed at the end of this pass.
        r = captureFunc(lastImage);
        if (r)
            return r;
        QString gridFile;
        sampleUniformityGrid(uniVerteX, uniVerteY, gridFile);
        if (p == 0)
            AutoAdjustDebugPicture(Field("beforeImage", n).constData(),
                                   lastImage.toUtf8().constData());
        traceUniTable("TextEdit: Uniformity Capture data", uniCapture);
        r = calc_UniBrightness();
        if (r)
            return r;
        traceUniTable("TextEdit: Uniformity Brightness data", uniBrightness);
        calc_UniImage(kImageGain);
        traceUniTable("TextEdit: Uniformity Image data", uniImage);

        const double judge = calc_UniJudge();
        AA_FIELD(Field("edtUniStatus", n).constData(), "uniformityAdjust", "%s%d, %s%6.2lf",
                 "n=", p, "Judge=", judge);
        AA_TRACE("uniformityAdjust", "%s%d, %s%6.2lf", "TextEdit: n=", p, "Judge=", judge);
        if (p == 0) {
            AA_FIELD(Field("lblUniBeforeResult", n).constData(), "uniformityAdjust", "%6.2lf",
                     judge);
            AA_FILE("uniformityAdjust", "%s%6.2lf", "Before Judge: ", judge);
            bestJudge = judge;
        } else {
            AA_FIELD(Field("lblUniAfterResult", n).constData(), "uniformityAdjust", "%6.2lf",
                     judge);
            AA_FILE("uniformityAdjust", "%s%6.2lf", "After Judge: ", judge);
            // A judge that is not a number is no improvement.
            if (!(judge < previousJudge)) {
                // Judges of 4.0, 3.0 and 3.5 stop the third pass and bring back the second pass's
                // table. An equal judge also stops the loop but keeps the current table, since it
                // is no worse.
                if (!(judge <= bestJudge)) {
                    // This pass made it worse: the best pass's correction
                    // goes back before the save.
                    std::memcpy(uniCorrection, uniBest, sizeof uniCorrection);
                    r = disp_Uni(index);
                    if (r)
                        return r;
                }
                break;
            }
            // Reached only on an improvement, before uniCorrection is overwritten below, so
            // uniBest holds the table that earned this judge.
            bestJudge = judge;
            std::memcpy(uniBest, uniCorrection, sizeof uniBest);
        }

        // Builds the next pass's table from the starting level, not from the previous table,
        // because uniImage already accumulates the factors. The indices swap from [x][y] to
        // [y][x]; a factor of 0.98 at level 2047 gives 2006.
        for (int c = 0; c < 3; ++c)
            for (int y = 0; y < uniY; ++y)
                for (int x = 0; x < uniX; ++x)
                    uniCorrection[c][y][x] = int(uniImage[c][x][y] * level);
        r = progressAdd(progressStep);
        if (r)
            return r;
        previousJudge = judge;
    }

    AutoAdjustDebugPicture(Field("afterImage", n).constData(), lastImage.toUtf8().constData());
    if (request([&]() { emit sigPJSaveUniformityRequest(id, 0); }))
        return failureResult();
    return 0;
}

// Converts uniCorrection for the projector and sends it. Orientation is requested anew on each
// call and must be read before calc_UniCorrection, which decides from it whether to turn the
// table.
int AutoAdjustThread::disp_Uni(int index)
{
    const int id = idOf(index);
    if (id < 0)
        return ResultFailed;
    if (request([&]() { emit sigPJGetOrientation(id); }))
        return failureResult();
    uniOrientation = readTarget(id).orientation;
    calc_UniCorrection();

    AA_TRACE("disp_Uni", "TextEdit: Uniformity correction PJ (Adjust + Touch Up) data");
    AA_TRACE("disp_Uni", "%s X=%2d Y=%2d", "TextEdit:", uniX, uniY);
    for (int c = 0; c < 3; ++c) {
        AA_TRACE("disp_Uni", "%s %s %d", "TextEdit:", kPlaneNames[c], uniTarget);
        traceUniRows(uniPJValue[c]);
    }
    AA_TRACE("disp_Uni", "TextEdit: Uniformity correction Device(UNI) data");
    AA_TRACE("disp_Uni", "%s X=%2d Y=%2d", "TextEdit:", uniX, uniY);
    for (int c = 0; c < 3; ++c) {
        AA_TRACE("disp_Uni", "%s %s", "TextEdit:", kPlaneNames[c]);
        traceUniRows(uniDevice[c]);
    }
    return writeUniformityTable(index);
}

// Fills uniPJValue with capped levels and uniDevice with signed steps around the target level.
// uniCorrection itself stays unturned, in the layout of the captured picture.
void AutoAdjustThread::calc_UniCorrection()
{
    uniTarget = int(std::lround(rasterLevel / 100.0 * kTargetScale));
    // Ceiling mounts show the table turned by half a turn.
    const bool flip = uniOrientation != 0 && uniOrientation != 2 && uniOrientation != 4;
    const int columns = qBound(0, uniX, UniColumns);
    const int rows = qBound(0, uniY, UniRows);
    for (int c = 0; c < 3; ++c) {
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                // In a 5 by 3 grid the turned table takes point (0, 0) from column 4, row 2.
                const int v =
                    flip ? uniCorrection[c][rows - 1 - y][columns - 1 - x] : uniCorrection[c][y][x];
                uniPJValue[c][y][x] = qMin(v, kLevelScale);
                // A zero target would divide by zero; a ratio of 1.0 yields the neutral step 0
                // instead.
                const double g = uniTarget != 0 ? double(uniPJValue[c][y][x]) / uniTarget : 1.0;
                // Ratio 1 maps to 0 and 0.5 to -64. A ratio of 2 would give 128, hence the cap at
                // 127.
                int s = int(g * 128 - 128);
                if (g >= 1)
                    s = qMin(s, 127);
                uniDevice[c][y][x] = s;
            }
        }
    }
}

// Rates each point's colour against the centre with the luma difference removed. A grey point with
// half the light of a grey centre still gets 1.0 in each channel, so plain dimming is not
// corrected, only a colour shift.
int AutoAdjustThread::calc_UniBrightness()
{
    const int columns = qBound(0, uniX, UniColumns);
    const int rows = qBound(0, uniY, UniRows);
    if (columns == 0 || rows == 0)
        return ResultFailed;
    // With an even count this is the lower of the two middle points: 4 columns give 1.
    // calc_UniJudge uses the same centre, and the two must agree.
    const int cx = (columns - 1) / 2;
    const int cy = (rows - 1) / 2;
    double centre[3];
    for (int c = 0; c < 3; ++c)
        centre[c] = Linear(uniCapture[c][cx][cy]);
    // The product is zero if one channel is, and each channel is a divisor below.
    if (centre[0] * centre[1] * centre[2] == 0)
        return ResultFailed;
    const double yc = 0.299 * centre[0] + 0.587 * centre[1] + 0.114 * centre[2];
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            double l[3];
            for (int c = 0; c < 3; ++c)
                l[c] = Linear(uniCapture[c][x][y]);
            const double luma = 0.299 * l[0] + 0.587 * l[1] + 0.114 * l[2];
            for (int c = 0; c < 3; ++c) {
                // A black point carries no colour to correct.
                uniBrightness[c][x][y] = luma > 0 ? l[c] * (yc / luma) / centre[c] : 1.0;
            }
        }
    }
    return 0;
}

void AutoAdjustThread::calc_UniImage(double gain)
{
    const int columns = qBound(0, uniX, UniColumns);
    const int rows = qBound(0, uniY, UniRows);
    for (int c = 0; c < 3; ++c)
        for (int x = 0; x < columns; ++x)
            for (int y = 0; y < rows; ++y)
                uniImage[c][x][y] = uniImage[c][x][y] / (gain * (uniBrightness[c][x][y] - 1) + 1);
}

// Sums the colour distance of the grid points from the centre; 0 means a uniform colour. Being a
// sum, it grows with the number of points, so judges compare only within the same grid.
double AutoAdjustThread::calc_UniJudge()
{
    const int columns = qBound(0, uniX, UniColumns);
    const int rows = qBound(0, uniY, UniRows);
    if (columns == 0 || rows == 0)
        return 0;
    const auto uv = [this](int x, int y, double* u, double* v) {
        const double r = uniBrightness[0][x][y];
        const double g = uniBrightness[1][x][y];
        const double b = uniBrightness[2][x][y];
        // Weights turn linear RGB into XYZ, scaled by 10000; the scale cancels in the u' and v'
        // ratios below.
        const double bx = 4123 * r + 3576 * g + 1805 * b;
        const double by = 2126 * r + 7152 * g + 722 * b;
        const double bz = 193 * r + 1192 * g + 9506 * b;
        const double d = bx + 15 * by + 3 * bz;
        *u = 4 * bx / d;
        *v = 9 * by / d;
    };
    double uc = 0;
    double vc = 0;
    uv((columns - 1) / 2, (rows - 1) / 2, &uc, &vc);
    double judge = 0;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            double u = 0;
            double v = 0;
            uv(x, y, &u, &v);
            judge += std::sqrt((u - uc) * (u - uc) + (v - vc) * (v - vc));
        }
    }
    return judge;
}

// Takes tables indexed [colour][x][y] and prints them a grid row per line, so the log looks like
// the picture.
void AutoAdjustThread::traceUniTable(const char* title, const double (*table)[UniColumns][UniRows])
{
    AA_TRACE("traceUniTable", "%s", title);
    const int columns = qBound(0, uniX, UniColumns);
    const int rows = qBound(0, uniY, UniRows);
    for (int c = 0; c < 3; ++c) {
        AA_TRACE("traceUniTable", "%s %s", "TextEdit:", kPlaneNames[c]);
        for (int y = 0; y < rows; ++y) {
            QByteArray line;
            for (int x = 0; x < columns; ++x) {
                if (x)
                    line += ',';
                line += QByteArray::number(table[c][x][y], 'g', 6);
            }
            AA_TRACE("traceUniTable", "%s %s", "TextEdit:", line.constData());
        }
    }
}

// Counterpart for one colour plane of the integer tables, whose first index is the row.
void AutoAdjustThread::traceUniRows(const int (*plane)[UniColumns])
{
    const int columns = qBound(0, uniX, UniColumns);
    const int rows = qBound(0, uniY, UniRows);
    for (int y = 0; y < rows; ++y) {
        QByteArray line;
        for (int x = 0; x < columns; ++x) {
            if (x)
                line += ',';
            line += QByteArray::number(plane[y][x]);
        }
        AA_TRACE("traceUniRows", "%s %s", "TextEdit:", line.constData());
    }
}
