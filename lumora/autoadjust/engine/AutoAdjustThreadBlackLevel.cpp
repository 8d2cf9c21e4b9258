/*
 * Matches the black level of two blended projectors by camera: the area one projector lights alone
 * is compared with the neighbouring blend, and the projector's level is stepped until the
 * difference is small. adjustBlackLevelFunc makes sure a frame is detected, shows the raster, sets
 * the exposure if enabled, reads the starting levels and takes a first capture, then works through
 * fourteen stages. Each stage hands blackCompare pointers into pointR, pointG or pointB, and each
 * new capture rewrites those tables in place. A non-zero result ends the run; a level out of range
 * is reported through blackOverflow instead.
 */
#include "autoadjust/engine/AutoAdjustThread.h"

#include "autoadjust/engine/AutoAdjustHost.h"
#include "autoadjust/engine/AutoAdjustTrace.h"

#include <climits>

namespace {

constexpr int kStateImpossible = 17;
constexpr int kTestPatternRaster = 48;
// A comparator that has not converged after this many passes gives up.
constexpr int kComparePassLimit = 50;

// One row of a step table: the step for every d at or above `from` (rows
// from the top down); a converged row has no step.
struct StepRow
{
    // A row reaches from this value up to just below the `from` of the row before it, so a table
    // must stay in descending order.
    int from;
    int refStep;
    int colourStep;
    bool converged;
};

// The coarse comparator: a symmetric window of -3 to 3.
constexpr StepRow kCoarseTable[] = {
    {20, -15, -10, false}, {10, -10, -8, false}, {7, -5, -3, false},
    {4, -2, -2, false},    {-3, 0, 0, true},     {-6, 2, 2, false},
    {-9, 5, 3, false},     {-19, 10, 8, false},  {INT_MIN, 15, 10, false},
};
// The fine comparator: the window is -2 to 0, so the own area ends at most
// two levels darker than the blend, never lighter.
constexpr StepRow kFineTable[] = {
    {10, -2, -4, false}, {7, -2, -3, false}, {4, -1, -2, false},
    {1, -1, -1, false},  {-2, 0, 0, true},   {-4, 1, 1, false},
    {-6, 1, 2, false},   {-9, 2, 3, false},  {INT_MIN, 2, 4, false},
};

// The first row from the top whose `from` is not above d wins. In the coarse table d = 8 fails 20
// and 10 and stops at 7, giving -5 for REF and -3 for a colour; d = -4 misses the window at -3 and
// gets +2. The last row is returned without a test and catches whatever is left.
const StepRow& RowOf(const StepRow* table, int count, int d)
{
    for (int i = 0; i < count - 1; ++i) {
        if (d >= table[i].from)
            return table[i];
    }
    return table[count - 1];
}

// The three (own point, blend point) pairs of each side, mode 0 to 2, as
// grid (x, y).
struct PointPair
{
    // The own point lies on the outer line of the 5 by 5 grid (index 0 or 4) and the blend point
    // one line further in (1 or 3), so both indices must stay within 0 to 4.
    int ownX, ownY, blendX, blendY;
};
constexpr PointPair kSidePairs[2][3] = {
    {{0, 2, 1, 2}, {0, 0, 1, 0}, {0, 4, 1, 4}},
    {{4, 2, 3, 2}, {4, 0, 3, 0}, {4, 4, 3, 4}},
};
// With stacked projectors the blend runs across the picture, so a pair shares its x and differs in
// y, the reverse of kSidePairs.
constexpr PointPair kStackedPairs[2][3] = {
    {{3, 0, 3, 1}, {0, 0, 0, 1}, {4, 0, 4, 1}},
    {{2, 4, 2, 3}, {0, 4, 0, 3}, {4, 4, 4, 3}},
};

// The channel names of the texts, by the black-level parameter code.
const char* const kChannelCodes[4] = {"REF", "R", "G", "B"};
const char* const kChannelWords[4] = {"REF", "Red", "Green", "Blue"};

const PointPair& PairOf(bool stacked, int side, int mode)
{
    return stacked ? kStackedPairs[side][mode] : kSidePairs[side][mode];
}

} // namespace

// Returns 0 only after all stages have finished; levels already sent by earlier stages are not
// rolled back here when a later one fails or the run is cancelled.
int AutoAdjustThread::adjustBlackLevelFunc()
{
    progressRate = 0;
    progressStep = 0;
    AA_TRACE("adjustBlackLevelFunc", "TextEdit: Black Level Auto Adjust Start");
    if (!frameDetected) {
        detectSpan = 5;
        if (frameDetectionFunc())
            return failureResult();
    }
    progressRate = setProgress(0, 5);
    if (progressRate == ResultCanceled)
        return ResultCanceled;
    // The pattern goes to all targets, not just the two that are adjusted, and is given a second
    // before anything is captured.
    for (int i = 0; i < targetCount(); ++i) {
        const int id = idOf(i);
        if (request([&]() { emit sigPJSetTestPatternType(id, kTestPatternRaster, 0); }))
            return failureResult();
    }
    if (sleepMs(1000))
        return ResultCanceled;
    if (tab->IsExposureDetectEnabled()) {
        const int r = detect_Exposure(100);
        if (r)
            return r;
    }
    // The starting levels must be read and the first capture taken before the stages begin,
    // because the first stage already works on the point tables.
    int r = get_ini_Black();
    if (r)
        return r;
    r = capture_Level_Black2();
    if (r)
        return r;
    progressRate = setProgress(progressRate, 5);
    if (progressRate == ResultCanceled)
        return ResultCanceled;
    totalCount = 0;
    // What is left of the progress is shared among the 14 stages. The division need not come out
    // even, so the end of the function sets 100 outright.
    progressStep = (100 - progressRate) / 14;

    AA_TRACE("adjustBlackLevelFunc", "%s",
             verticalLayout ? "TextEdit: Projector Vertical" : "TextEdit: Projector Horizontal");

    struct Stage
    {
        int side; // 0 the first side of the blend, 1 the second
        int channel; // 0 REF, 1 R, 2 G, 3 B
        bool fine; // the caption's word
        // Kept apart from `fine` because the coarse red stages announce themselves as coarse but
        // already run with the fine table.
        bool fineComparator;
    };
    // REF of both sides comes first, since those two stages also choose the point pairs that the
    // colour stages reuse. Green, blue and red follow coarsely for each side, then again finely in
    // the same order.
    static const Stage stages[14] = {
        {0, 0, false, false}, {1, 0, false, false}, {0, 2, false, false}, {0, 3, false, false},
        {0, 1, false, true},  {1, 2, false, false}, {1, 3, false, false}, {1, 1, false, true},
        {0, 2, true, true},   {0, 3, true, true},   {0, 1, true, true},   {1, 2, true, true},
        {1, 3, true, true},   {1, 1, true, true},
    };
    // Indexed by side and filled in by the REF stages; a colour stage placed before its side's REF
    // stage would work with pair 0 whatever the picture shows.
    int mode[2] = {0, 0};
    for (const Stage& stage : stages) {
        const int index = stage.side == 0 ? firstPJ : secondPJ;
        const int n = index + 1;
        if (stage.channel == 0) {
            int chosen = -1;
            // The pairs are tried in order and the first one that checkBlackReference leaves with
            // blackRefLower false is kept. If all three are refused, the run ends as not
            // adjustable.
            for (int m = 0; m < 3 && chosen < 0; ++m) {
                const PointPair& pair = PairOf(verticalLayout, stage.side, m);
                checkBlackReference(pointG[pair.ownX][pair.ownY], pointG[pair.blendX][pair.blendY],
                                    QStringLiteral("REF"));
                if (!blackRefLower)
                    chosen = m;
            }
            if (chosen < 0)
                return blackCouldNotAdjust(n);
            mode[stage.side] = chosen;
            const char* const modeTexts[3] = {"Black Mode = 0", "Black Mode = 1", "Black Mode = 2"};
            AA_TRACE("adjustBlackLevelFunc", "%s%d %s", "TextEdit: PJ", n, modeTexts[chosen]);
        }
        const char* const word = kChannelWords[stage.channel];
        const QByteArray caption =
            QByteArray(stage.fine ? "Fine Adjustment " : "Coarse Adjustment ") + QByteArray(word);
        AutoAdjustDebugPrint(autoadjusttrace::Window | autoadjusttrace::File, "edtExecutionProcess",
                             "adjustBlackLevelFunc", __LINE__, "%s%d %s", "Black Level: PJ", n,
                             caption.constData());
        const PointPair& pair = PairOf(verticalLayout, stage.side, mode[stage.side]);
        const QByteArray start =
            QByteArray(stage.fine ? "Fine ADJ " : "Coarse ADJ ") + word + '(' +
            QByteArray::number(pair.ownX) + ',' + QByteArray::number(pair.ownY) + "), (" +
            QByteArray::number(pair.blendX) + ',' + QByteArray::number(pair.blendY) + ") Start";
        AA_TRACE("adjustBlackLevelFunc", "%s%d %s", "TextEdit: PJ", n, start.constData());

        // REF has no table of its own and is judged on green, like channel 2.
        int(*table)[5] = stage.channel == 3 ? pointB : stage.channel == 1 ? pointR : pointG;
        // Pointers rather than values: blackCompare captures again after each step, and the new
        // readings show up behind these same addresses.
        int* own = &table[pair.ownX][pair.ownY];
        int* blend = &table[pair.blendX][pair.blendY];
        const QString color = QString::fromLatin1(kChannelCodes[stage.channel]);
        r = stage.fineComparator ? black_Compare2(own, blend, color, index)
                                 : black_Compare1(own, blend, color, index);
        if (r)
            return r;
        // blackCompare returns 0 after an overflow when the level could be reset and read back, so
        // this flag is the only sign of it and has to be tested after r.
        if (blackOverflow)
            return blackCouldNotAdjust(n);

        const QByteArray end = QByteArray(stage.fine ? "Fine ADJ " : "Coarse ADJ ") + word + " End";
        AA_TRACE("adjustBlackLevelFunc", "%s%d %s", "TextEdit: PJ", n, end.constData());
        progressRate = setProgress(progressRate, progressStep);
        if (progressRate == ResultCanceled)
            return ResultCanceled;
    }

    progressRate = setProgress(100, 0);
    if (progressRate == ResultCanceled)
        return ResultCanceled;
    for (int i = 0; i < targetCount(); ++i)
        showBlackLevelOf(i, "Black Level result: PJ", "After");
    AA_TRACE("adjustBlackLevelFunc", "%s%d", "Black Level: totalCount=", totalCount);
    AA_TRACE("adjustBlackLevelFunc", "TextEdit: Black Level Auto Adjust End\n");
    return 0;
}

// n is the one-based projector number and serves the text only. The UI state is set before the
// failure is returned, so callers just pass the result on.
int AutoAdjustThread::blackCouldNotAdjust(int n)
{
    tab->SetUIState(kStateImpossible);
    AA_TRACE("adjustBlackLevelFunc", "%s%d %s", "TextEdit: PJ", n, "Could not adjust.");
    return ResultFailed;
}

int AutoAdjustThread::get_ini_Black()
{
    const int count = qMin(targetCount(), 2);
    for (int i = 0; i < count; ++i) {
        const int id = idOf(i);
        // All four channels are cleared before the first request, so if one fails, the channels
        // not yet read hold 0 instead of a value from an earlier run.
        for (int channel = 0; channel < 4; ++channel)
            blackLevelNow[channel][i] = 0;
        for (int channel = 0; channel < 4; ++channel) {
            // The level is taken from the target's stored values only once the request has come
            // back without an error.
            if (request([&]() { emit sigPJGetEdgeBlendingBlackLevel(id, 0, channel); }))
                return failureResult();
            blackLevelNow[channel][i] = readTarget(id).blackLevel[channel].current;
        }
    }
    const char* const items[2] = {"Black Level: PJ1 Before ", "Black Level: PJ2 Before "};
    const char* const fields[2] = {"edtBLBefore1", "edtBLBefore2"};
    for (int i = 0; i < 2; ++i) {
        AA_TRACE("get_ini_Black", "%s%4d, %4d, %4d, %4d", items[i], blackLevelNow[0][i],
                 blackLevelNow[1][i], blackLevelNow[2][i], blackLevelNow[3][i]);
        AA_FIELD(fields[i], "get_ini_Black", "%4d, %4d, %4d, %4d", blackLevelNow[0][i],
                 blackLevelNow[1][i], blackLevelNow[2][i], blackLevelNow[3][i]);
    }
    return 0;
}

// Spreads the three measuring lines of each axis to five: the outer two stay, and the middle one
// gets a neighbour on either side. It only computes coordinates, which may lie outside the
// picture; capture_Level_Black2 clamps them when reading.
void AutoAdjustThread::placeBlackGrid()
{
    const int x0 = measureX[0], x1 = measureX[1], x2 = measureX[2];
    const int y0 = measureY[0], y1 = measureY[1], y2 = measureY[2];
    if (blendRange > tab->GetBlendAreaRangeLimit()) {
        // In 64 bits: the multiplier and the range come from outside.
        const qint64 d = qint64(tab->GetAutoAdjustMultiplier()) * (calcRange / 2);
        // The multiplier acts as a percentage of half the range. With calcRange 200 and multiplier
        // 80, d is 80 * 100 = 8000, so a centre of 960 gives (96000 - 8000) / 100 = 880 and 1040.
        auto at = [d](int centre, int sign) {
            const qint64 v = (100 * qint64(centre) + sign * d) / 100;
            return int(qBound<qint64>(INT_MIN, v, INT_MAX));
        };
        const int xs[5] = {x0, at(x1, -1), x1, at(x1, +1), x2};
        const int ys[5] = {y0, at(y1, -1), y1, at(y1, +1), y2};
        for (int i = 0; i < 5; ++i) {
            blackX[i] = xs[i];
            blackY[i] = ys[i];
        }
    } else {
        // For a narrow blend the three inner lines fall together on the centre, so indices 1 and 3
        // of the point pairs read the same line.
        const int xs[5] = {x0, x1, x1, x1, x2};
        const int ys[5] = {y0, y1, y1, y1, y2};
        for (int i = 0; i < 5; ++i) {
            blackX[i] = xs[i];
            blackY[i] = ys[i];
        }
    }
}

// Refreshes all 25 points of the three tables from a new averaged capture. On a non-zero result
// the tables keep their earlier readings, so the caller must not go on comparing.
int AutoAdjustThread::capture_Level_Black2()
{
    placeBlackGrid();
    if (sleepMs(1000))
        return ResultCanceled;
    QString name;
    const int r = captureFunc(name);
    if (r)
        return r;
    if (sleepMs(2500))
        return ResultCanceled;
    for (int i = 1; i <= 5; ++i) {
        const QByteArray fx = QByteArray("lblChkBlackCoodX") + QByteArray::number(i);
        const QByteArray fy = QByteArray("lblChkBlackCoodY") + QByteArray::number(i);
        AA_FIELD(fx.constData(), "capture_Level_Black2", "%d", blackX[i - 1]);
        AA_FIELD(fy.constData(), "capture_Level_Black2", "%d", blackY[i - 1]);
    }
    // Single pixels, as the averaged picture holds them (truncated bytes);
    // a point outside the picture reads its edge.
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            const int px = qBound(0, blackX[x], PlaneWidth - 1);
            const int py = qBound(0, blackY[y], PlaneHeight - 1);
            // The plane holds an average with a fraction, and the cast drops it: 12.8 is compared
            // as 12.
            pointR[x][y] = qBound(0, int(planeR[px][py]), 255);
            pointG[x][y] = qBound(0, int(planeG[px][py]), 255);
            pointB[x][y] = qBound(0, int(planeB[px][py]), 255);
            // Column comes before row in the field name: x = 3, y = 0 is shown in
            // edtBlackRGBData41.
            const QByteArray field = QByteArray("edtBlackRGBData") + QByteArray::number(x + 1) +
                                     QByteArray::number(y + 1);
            AA_FIELD(field.constData(), "capture_Level_Black2", "%3d, %3d, %3d", pointR[x][y],
                     pointG[x][y], pointB[x][y]);
        }
    }
    AA_FILE("capture_Level_Black2",
            "%s       %s %3d         %s %3d         %s %3d         %s %3d         %s %3d    ",
            "Color Value:   ", "X1", blackX[0], "X2", blackX[1], "X3", blackX[2], "X4", blackX[3],
            "X5", blackX[4]);
    const char* const rows[5] = {"Color Value: Y1", "Color Value: Y2", "Color Value: Y3",
                                 "Color Value: Y4", "Color Value: Y5"};
    for (int y = 0; y < 5; ++y)
        AA_FILE("capture_Level_Black2",
                "%s %3d (%3d,%3d,%3d)  (%3d,%3d,%3d)  (%3d,%3d,%3d)  (%3d,%3d,%3d)  (%3d,%3d,%3d)",
                rows[y], blackY[y], pointR[0][y], pointG[0][y], pointB[0][y], pointR[1][y],
                pointG[1][y], pointB[1][y], pointR[2][y], pointG[2][y], pointB[2][y], pointR[3][y],
                pointG[3][y], pointB[3][y], pointR[4][y], pointG[4][y], pointB[4][y]);
    return 0;
}

int AutoAdjustThread::black_Compare1(int* own, int* blend, const QString& color, int index)
{
    return blackCompare(false, own, blend, color, index);
}

int AutoAdjustThread::black_Compare2(int* own, int* blend, const QString& color, int index)
{
    return blackCompare(true, own, blend, color, index);
}

// Control loop for one channel of one projector. Each round picks a step from the current
// difference, sends it, captures again and checks the level read back against its limits. For REF
// in the coarse table, d = 12 sends -10; if the next capture gives 5 it sends -2; at 1 it sends
// nothing, checks the level once more and returns 0.
int AutoAdjustThread::blackCompare(bool fine, int* own, int* blend, const QString& color, int index)
{
    const int channel = blackParamOf(color);
    const bool isRef = channel == 0;
    const int n = index + 1;
    const char* const word = kChannelWords[channel];
    const char* const code = kChannelCodes[channel];
    const QByteArray initText = QByteArray("Black Level ") + word + " Init=";
    const QByteArray setText = QByteArray("Black Level ") + word + " Set=";
    const QByteArray getText = QByteArray("Get Black Level Center ") + word + '=';
    const QByteArray overflowText = QByteArray("TextEdit: Black Level ") + word + " Overflow";
    const StepRow* table = fine ? kFineTable : kCoarseTable;
    const int rows = fine ? int(std::size(kFineTable)) : int(std::size(kCoarseTable));
    // A level and an error code come back through the same int, so errors are recognised by their
    // exact values and must be sorted out before the number is used as a level.
    const auto failed = [](int value) { return value == ResultFailed || value == ResultCanceled; };

    const int initial = getBlackLevel(color, index);
    if (failed(initial))
        return initial;
    AA_TRACE("blackCompare", "%s%d %s%d", "TextEdit: PJ", n, initText.constData(), initial);

    int passes = 0;
    // The first difference comes from the capture made before this call, so the tables must
    // already be current on entry.
    int d = *own - *blend;
    const auto traceExecCount = [&]() {
        AA_TRACE("blackCompare", "%s%d %s %s%d", "Black Level: PJ", n, code, "execCount=", passes);
    };
    const auto readAndShow = [&](const char* item) {
        const int v = getBlackLevel(color, index);
        if (failed(v))
            return v;
        showBlackLevelOf(index, "Black Level: PJ", item);
        return 0;
    };
    // REF sent to 0 and read back; the step ends there.
    const auto refToZero = [&]() {
        int r = sendBlackLevel(color, index, 0);
        if (r)
            return r;
        r = readAndShow("Overflow");
        if (r)
            return r;
        traceExecCount();
        return 0;
    };

    for (;;) {
        const StepRow& row = RowOf(table, rows, d);
        const bool converged = row.converged;
        if (!converged) {
            // Tested before a step is sent, so at most 50 steps go out. The fixed waits of one
            // pass add up to 1000 + 1000 + 2500 + 500 ms, which makes 50 passes last over four
            // minutes.
            if (passes >= kComparePassLimit)
                return blackCouldNotAdjust(n);
            const int step = isRef ? row.refStep : row.colourStep;
            int r = setBlackLevel(QStringLiteral("CENTER"), color, index, step);
            if (r)
                return r;
            if (!isRef)
                AA_TRACE("blackCompare", "%s%d %s%d, %s%d", "TextEdit: PJ", n, setText.constData(),
                         step, "diff=", d);
            if (sleepMs(1000))
                return ResultCanceled;
            r = capture_Level_Black2();
            if (r)
                return r;
            ++passes;
            ++totalCount;
            // The capture has overwritten both values behind the pointers; without this line the
            // loop would keep choosing its step from the old difference.
            d = *own - *blend;
        }

        const int v = getBlackLevel(color, index);
        if (failed(v))
            return v;
        AA_TRACE("blackCompare", "%s%d %s%d", "TextEdit: PJ", n, getText.constData(), v);
        showBlackLevelOf(index, "Black Level: PJ", "After");

        const CAutoAdjustTargetValues values = readTarget(idOf(index));
        if (!isRef) {
            // The bounds themselves are still allowed. All three colours are held against the
            // range of entry 1.
            if (v > values.blackLevel[1].upper || v < values.blackLevel[1].lower) {
                blackOverflow = true;
                AA_TRACE("blackCompare", "%s %d", overflowText.constData(), v);
                blackLevelNow[channel][index] = initial;
                traceExecCount();
                const int r = setBlackLevel(QStringLiteral("CENTER"), color, index, 0);
                if (r)
                    return r;
                return readAndShow("Overflow");
            }
        } else if (v < 0 || v > values.blackLevel[0].upper) {
            // Out of range and the floor both end in refToZero; only this flag tells them apart.
            // With it the caller gives up, without it the caller moves on to the next stage.
            blackOverflow = true;
            AA_TRACE("blackCompare", "%s %d", overflowText.constData(), v);
            blackLevelNow[0][index] = initial;
            return refToZero();
        } else if (v == 0) {
            // The floor: REF stays at 0 and the step goes on.
            return refToZero();
        }

        if (sleepMs(500))
            return ResultCanceled;
        // A converged round sends no step and takes no capture, but it leaves only here, after the
        // level has passed the limit check.
        if (converged) {
            traceExecCount();
            return 0;
        }
    }
}

// Prints what the target currently reports, not blackLevelNow. The index is zero-based, while the
// field name and the text count from 1.
void AutoAdjustThread::showBlackLevelOf(int index, const char* prefix, const char* item)
{
    const CAutoAdjustTargetValues values = readTarget(idOf(index));
    const int n = index + 1;
    const QByteArray field = QByteArray("edtBLAfter") + QByteArray::number(n);
    AA_FIELD(field.constData(), "blackCompare", "%4d, %4d, %4d, %4d", values.blackLevel[0].current,
             values.blackLevel[1].current, values.blackLevel[2].current,
             values.blackLevel[3].current);
    AA_TRACE("blackCompare", "%s%d %s %4d, %4d, %4d, %4d", prefix, n, item,
             values.blackLevel[0].current, values.blackLevel[1].current,
             values.blackLevel[2].current, values.blackLevel[3].current);
}
