/*
 * Brings the grey levels of two projectors together by measuring them and stepping one of the two.
 * adjustGammaToneFunc settles which projector is stepped, has the present values read into
 * gammaNow, and then for each enabled level shows a pattern, captures it and calls
 * gammatone_Auto_ADJ2. That runs gammaCompare for the three colours, first coarse and then fine.
 * gammaNow has to be filled before the first step, because steps are applied to this copy. A
 * nonzero result goes straight up to the caller, so the save is requested only after the levels
 * have gone through.
 */
#include "autoadjust/engine/AutoAdjustThread.h"

#include "autoadjust/engine/AutoAdjustHost.h"
#include "autoadjust/engine/AutoAdjustStepTables.h"
#include "autoadjust/engine/AutoAdjustTrace.h"

#include <cstring>

// The gamma tone step: for each enabled grey level the gamma tone value of
// that level of one projector is stepped until the measuring pair agrees
// in green, blue and red; both projectors then save to memory 0.

namespace {

constexpr int kPoints = 6;
// Point index to grey level in percent. The points 0 and 5 (0% and 100%) are read by get_ini_Gamma
// but not stepped.
constexpr int kPointLevels[kPoints] = {0, 20, 40, 60, 80, 100};
// Progress reached when the level with the same index is finished.
constexpr int kLevelEnd[5] = {0, 25, 50, 75, 100};

// Tone values may be negative, down to -128, so a failure is told by the range of the result codes
// and not by the sign.
bool Failed(int value)
{
    return value <= AutoAdjustThread::ResultFailed;
}

int LevelOf(int k)
{
    return k >= 1 && k <= 5 ? kPointLevels[k] : 0;
}

} // namespace

// Runs the whole step and returns 0 or the first failure. With a reference projector set on the
// page the other one is stepped; without one, select_Gamma_Mode measures which to step.
int AutoAdjustThread::adjustGammaToneFunc()
{
    progressRate = 0;
    progressStep = 0;
    progressEnd = 0;
    AA_TRACE("adjustGammaToneFunc", "TextEdit: Gamma Auto Adjust Start");
    referenceProjector = tab->GetReferenceProjector();
    if (referenceProjector != 0) {
        AA_TRACE("adjustGammaToneFunc", "%s%d", "TextEdit: Reference Projector PJ",
                 referenceProjector);
    } else {
        AA_TRACE("adjustGammaToneFunc", "TextEdit: Projector Auto");
        if (int r = select_Gamma_Mode())
            return r;
    }
    if (!frameDetected) {
        progressEnd = 5;
        if (int r = frameDetectionFunc())
            return r;
    }
    if (int r = get_ini_Gamma())
        return r;
    const int mask = tab->GetGammaToneLevel();
    totalCount = 0;
    for (int k = 1; k <= 4; ++k) {
        const int level = LevelOf(k);
        progressEnd = kLevelEnd[k];
        // Bit k - 1 enables point k: a mask of 5 selects 20% and 60%. A skipped level still moves
        // the progress to its end.
        if (!(mask & (1 << (k - 1)))) {
            progressRate = setProgress(progressEnd, 0);
            if (progressRate == ResultCanceled)
                return ResultCanceled;
            continue;
        }
        // The pattern goes to each target before the pause, so one wait serves them together.
        for (int i = 0; i < targetCount(); ++i) {
            const int id = idOf(i);
            if (strictResult(request([&]() { emit sigPJSetTestPatternType(id, 48, level); })))
                return failureResult();
        }
        if (sleepMs(1500))
            return ResultCanceled;
        if (tab->IsExposureDetectEnabled()) {
            if (int r = detect_Exposure(level))
                return r;
            if (sleepMs(2000))
                return ResultCanceled;
        }
        if (int r = capture_Level())
            return r;
        if (progressAdd(5))
            return ResultCanceled;
        // levelCount starts again for each level, while totalCount runs on over the levels;
        // gammaCompare raises both with each step.
        levelCount = 0;
        if (referenceProjector != 0)
            gammaBase = referenceProjector == 1 ? 0 : 1;
        if (int r = gammatone_Auto_ADJ2(k))
            return r;
        AA_TRACE("adjustGammaToneFunc", "%s%d%% %s%d", "Gamma Tone: ", level,
                 "totalCount=", levelCount);
    }
    AA_TRACE("adjustGammaToneFunc", "%s%d", "Gamma Tone: totalCount=", totalCount);
    for (int i = 0; i < targetCount(); ++i) {
        const int id = idOf(i);
        if (strictResult(request([&]() { emit sigPJSaveGammaTone(id, 0); })))
            return failureResult();
    }
    AA_TRACE("adjustGammaToneFunc", "TextEdit: Gamma Auto Adjust End\n");
    return 0;
}

// Compares the green values of the two measuring points with the raster on. gammaBase becomes 1 if
// the first side is brighter, otherwise 0, also on a tie: 180 against 170 gives 1. gammaCompare
// then steps the side found brighter here.
int AutoAdjustThread::select_Gamma_Mode()
{
    if (rasterOnAllTargets())
        return failureResult();
    if (sleepMs(1000))
        return ResultCanceled;
    if (tab->IsExposureDetectEnabled()) {
        if (int r = detect_Exposure(100))
            return r;
        if (sleepMs(2000))
            return ResultCanceled;
    }
    if (int r = capture_Level())
        return r;
    const QString green = QStringLiteral("G");
    // The values are read after capture_Level, which refreshes what these pointers refer to.
    const int p = *firstPointOf(green);
    const int q = *secondPointOf(green);
    gammaBase = p > q ? 1 : 0;
    AA_TRACE("select_Gamma_Mode", "%s%d %s%d,%d", "TextEdit: BasePJ", gammaBase + 1,
             verticalLayout ? "Green(1,0)(1,2)=" : "Green(0,1)(2,1)=", p, q);
    return 0;
}

// Reads six points in three colours for each target. gammaNow is indexed by colour (R, G, B as 0
// to 2), target and point. A failed read ends the method with its code, and the entries not yet
// read stay 0.
int AutoAdjustThread::get_ini_Gamma()
{
    if (targetCount() == 0)
        return 0;
    std::memset(gammaNow, 0, sizeof(gammaNow));
    static const char* const colors[3] = {"R", "G", "B"};
    for (int i = 0; i < targetCount(); ++i) {
        for (int k = 0; k < kPoints; ++k) {
            for (int c = 0; c < 3; ++c) {
                const int v = getGammaTone(QLatin1String(colors[c]), i, k);
                if (Failed(v))
                    return v;
                gammaNow[c][i][k] = v;
            }
            AA_TRACE("get_ini_Gamma", "%s%d %s %d%% %3d, %3d, %3d", "Gamma: PJ", i + 1, "Before",
                     kPointLevels[k], gammaNow[0][i][k], gammaNow[1][i][k], gammaNow[2][i][k]);
            // Builds the name of the output field: 20% of the first projector gives
            // edtGD20Before1.
            const QByteArray field = "edtGD" + QByteArray::number(kPointLevels[k]) + "Before" +
                                     QByteArray::number(i + 1);
            AA_FIELD(field.constData(), "get_ini_Gamma", "%3d, %3d, %3d", gammaNow[0][i][k],
                     gammaNow[1][i][k], gammaNow[2][i][k]);
        }
    }
    return 0;
}

// Takes the point index k, not the percentage. The captured values must already belong to this
// level, since the first comparison uses them without a new capture.
int AutoAdjustThread::gammatone_Auto_ADJ2(int k)
{
    progressStep = 3;
    const int level = LevelOf(k);
    AA_TRACE("gammatone_Auto_ADJ2", "%s",
             verticalLayout ? "TextEdit: Projector Vertical" : "TextEdit: Projector Horizontal");
    AA_TRACE("gammatone_Auto_ADJ2", "%s",
             verticalLayout ? (pj2First ? "TextEdit: Projector Top:PJ2 Bottom:PJ1"
                                        : "TextEdit: Projector Top:PJ1 Bottom:PJ2")
                            : (pj2First ? "TextEdit: Projector Left:PJ2 Right:PJ1"
                                        : "TextEdit: Projector Left:PJ1 Right:PJ2"));
    const char* pair = verticalLayout ? "(1,0) (1,2)" : "(0,1) (2,1)";
    static const char* const order[3] = {"G", "B", "R"};
    // Passes 0 to 2 are coarse and 3 to 5 fine, each in the order green, blue, red. The coarse
    // round covers the three colours before a fine pass begins.
    for (int s = 0; s < 6; ++s) {
        const bool fine = s >= 3;
        const QString color = QLatin1String(order[s % 3]);
        const char* word = ColorWord(color);
        AA_TRACE("gammatone_Auto_ADJ2", "%s%s%s%s %d%%",
                 fine ? "TextEdit: Fine ADJ " : "TextEdit: Coarse ADJ ", word, pair, " Start",
                 level);
        AA_CAPTION("gammatone_Auto_ADJ2", "%s%s %d%%",
                   fine ? "Gamma: Fine Adjustment " : "Gamma: Coarse Adjustment ", word, level);
        const int r = fine ? gamma_ADJ3(firstPointOf(color), secondPointOf(color), color, k)
                           : gamma_ADJ1(firstPointOf(color), secondPointOf(color), color, k);
        if (r)
            return r;
        AA_TRACE("gammatone_Auto_ADJ2", "%s%s%s%s %d%%",
                 fine ? "TextEdit: Fine ADJ " : "TextEdit: Coarse ADJ ", word, pair, " End", level);
        // Five additions of 3 follow the 5 added by the caller, 20 in all; setProgress below
        // closes the level's share of 25.
        if (s < 5 && progressAdd(progressStep))
            return ResultCanceled;
    }
    progressRate = setProgress(kLevelEnd[k], 0);
    if (progressRate == ResultCanceled)
        return ResultCanceled;
    for (int i = 0; i < targetCount(); ++i) {
        AA_TRACE("gammatone_Auto_ADJ2", "%s %d%% %s%d %s %3d, %3d, %3d", "Gamma result:", level,
                 "PJ", i + 1, "After", gammaNow[0][i][k], gammaNow[1][i][k], gammaNow[2][i][k]);
        const QByteArray field =
            "edtGD" + QByteArray::number(level) + "After" + QByteArray::number(i + 1);
        AA_FIELD(field.constData(), "gammatone_Auto_ADJ2", "%3d, %3d, %3d", gammaNow[0][i][k],
                 gammaNow[1][i][k], gammaNow[2][i][k]);
    }
    return 0;
}

// The parameter level is the point index here, as in gammaCompare; the percentage is looked up
// there.
int AutoAdjustThread::gamma_ADJ1(int* p, int* q, const QString& color, int level)
{
    return gammaCompare(false, p, q, color, level);
}

int AutoAdjustThread::gamma_ADJ3(int* p, int* q, const QString& color, int level)
{
    return gammaCompare(true, p, q, color, level);
}

// Both gamma comparators; they differ in their tables only.
int AutoAdjustThread::gammaCompare(bool fine, int* p, int* q, const QString& color, int k)
{
    using namespace autoadjuststeps;
    const int level = LevelOf(k);
    // The choice goes by percentage: the points 3 and 4 (60% and 80%) use the high table, 1 and 2
    // the low one. The fine table serves all levels.
    const CAutoAdjustStepTable& table = fine          ? kGammaAdj3
                                        : level >= 60 ? kGammaAdj1High
                                                      : kGammaAdj1Low;
    // a is the index of the stepped projector and lower tells whether its value is the one
    // subtracted from in diff. Raising that side raises the difference, raising the other side
    // reduces it, so the table's step has to change sign between the two cases.
    const bool fixed = referenceProjector != 0;
    int a = 0;
    bool lower = false;
    if (fixed) {
        a = referenceProjector == 1 ? 1 : 0;
        lower = referenceProjector == 2;
    } else {
        a = gammaBase == 1 ? firstPJ : secondPJ;
        lower = gammaBase == 1;
    }
    const int n = a + 1;
    // With a fixed reference the difference is always PJ1 minus PJ2, so the operands change places
    // when PJ2 is on the first side.
    const bool swapped = fixed && pj2First;
    const char* label = swapped ? "pj1_dat - pj0_dat diff=" : "pj0_dat - pj1_dat diff=";
    // Reads through the pointers at each call, so after capture_Level it gives the new difference.
    auto diff = [&]() { return swapped ? *q - *p : *p - *q; };
    const int c = gammaColorOf(color);
    const char* word = ColorWord(color);

    int count = 0;
    int d = diff();
    AA_TRACE("gammaCompare", "%s%d %s%d", "TextEdit: PJ", n, label, d);
    for (;;) {
        // The row belongs to the difference before the step. After a step the loop therefore goes
        // round once more, and the new difference is judged at the top.
        const CAutoAdjustStepRow& row = table.RowOf(d);
        if (!row.converged) {
            if (count >= kMaxIterations)
                return couldNotAdjust(a);
            const int step = lower ? -row.step : row.step;
            if (int r = setGammaTone(color, a, k, step))
                return r;
            AA_TRACE("gammaCompare", "%s%d %s%d%% %s%s%d, %s%d", "TextEdit: PJ", n, "Gamma ", level,
                     word, " Set=", step, "diff=", d);
            if (int r = capture_Level())
                return r;
            d = diff();
            AA_TRACE("gammaCompare", "%s%d %s%d", "TextEdit: PJ", n, label, d);
            ++count;
            ++totalCount;
            ++levelCount;
        }
        // The value is read back in the converged case too, so the limit check below applies even
        // if no step was needed.
        const int v = getGammaTone(color, a, k);
        if (Failed(v))
            return v;
        AA_TRACE("gammaCompare", "%s%d %s%d%% %s%s%d", "TextEdit: PJ", n, "Get Gamma ", level, word,
                 "=", v);
        AA_TRACE("gammaCompare", "%s %d%% %s%d %s %3d, %3d, %3d", "Gamma:", level, "PJ", n, "After",
                 gammaNow[0][a][k], gammaNow[1][a][k], gammaNow[2][a][k]);
        const QByteArray field =
            "edtGD" + QByteArray::number(level) + "After" + QByteArray::number(n);
        AA_FIELD(field.constData(), "gammaCompare", "%3d, %3d, %3d", gammaNow[0][a][k],
                 gammaNow[1][a][k], gammaNow[2][a][k]);
        // 127 and above or -128 and below count as the limit; 126 and -127 are still inside.
        const bool high = v > 126;
        const bool low = v < -127;
        if (!high && !low) {
            if (row.converged) {
                AA_TRACE("gammaCompare", "%s%d %s %s%d", "Gamma Tone: PJ", n, qPrintable(color),
                         "execCount=", count);
                return 0;
            }
            continue;
        }
        // The copy is set to the limit first, then sent with a step of 0. The colour is finished
        // at that point, whatever the remaining difference.
        gammaNow[c][a][k] = high ? 127 : -128;
        AA_TRACE("gammaCompare", "%s%d %s %s%d", "Gamma Tone: PJ", n, qPrintable(color),
                 "execCount=", count);
        if (int r = setGammaTone(color, a, k, 0))
            return r;
        AA_TRACE("gammaCompare", "%s%d %s %d%% %s%d", "TextEdit: PJ", n, "Gamma", level, "Overflow",
                 v);
        return 0;
    }
}
