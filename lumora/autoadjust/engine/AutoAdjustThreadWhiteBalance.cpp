/*
 * Matches two projectors by running three coarse stages and then three fine stages, in the order
 * green, blue, red, with either a base chosen from the levels or a fixed reference projector. Each
 * stage goes through colorCompare, which steps one projector's contrast, captures again and
 * rereads the two measured points through pointers into the level tables. Running out of range is
 * not an error return: colorCompare answers 0 and raises wbOverflow, which the stage code has to
 * read before the next comparator clears it. The stage code then dims a projector through
 * adjustLight, chooses another base, or carries on, and lightAdjusted records that dimming has
 * been done. Any other nonzero result is a failure or a cancel and ends the run.
 */
#include "autoadjust/engine/AutoAdjustThread.h"

#include "autoadjust/engine/AutoAdjustHost.h"
#include "autoadjust/engine/AutoAdjustStepTables.h"
#include "autoadjust/engine/AutoAdjustTrace.h"
#include "base/GainId.h"

#include <cstdlib>

// The white balance and light step: the contrast of red, green and blue of
// one projector is stepped until the measuring pair agrees, lowering a
// projector's light where a contrast runs out of range.

namespace {

constexpr int kStateCouldNotAdjust = 17;
// These keys select a gain, with its value and limits, from what readTarget returns.
constexpr int kGainRed = 0x3A03;
constexpr int kGainGreen = 0x3A04;
constexpr int kGainBlue = 0x3A05;
constexpr int kGainLight = 0x9600;

// Readings and error codes share one int, so anything at or below ResultFailed is an error. Values
// above it are real readings, which lets callers return the value itself as the result code.
bool Failed(int value)
{
    return value <= AutoAdjustThread::ResultFailed;
}

// The slot is the first index of wbContrastNow and also indexes the base array in WB_Auto_ADJ1, so
// the order R, G, B must match the colour lists there. Any string other than R or G lands in slot
// 2.
int ColorSlot(const QString& color)
{
    if (color == QLatin1String("R"))
        return 0;
    if (color == QLatin1String("G"))
        return 1;
    return 2;
}

} // namespace

// Returns a pointer into the level table rather than a copy, so that a comparator sees fresh
// levels through the same pointer after each capture. The first index runs left to right and the
// second top to bottom: the left point is [0][1], the top point [1][0].
int* AutoAdjustThread::firstPointOf(const QString& color)
{
    int(*table)[5] = color == QLatin1String("R")   ? pointR
                     : color == QLatin1String("G") ? pointG
                                                   : pointB;
    return verticalLayout ? &table[1][0] : &table[0][1];
}

// The counterpart of firstPointOf on the far side of the centre cell: [2][1] on the right, or
// [1][2] at the bottom. Both methods must test the layout the same way, or the pair would no
// longer face each other.
int* AutoAdjustThread::secondPointOf(const QString& color)
{
    int(*table)[5] = color == QLatin1String("R")   ? pointR
                     : color == QLatin1String("G") ? pointG
                                                   : pointB;
    return verticalLayout ? &table[1][2] : &table[2][1];
}

// Takes the zero-based target index, while the trace shows it one-based. The result is always
// ResultFailed, so a caller can return this call directly.
int AutoAdjustThread::couldNotAdjust(int index)
{
    tab->SetUIState(kStateCouldNotAdjust);
    AA_TRACE("couldNotAdjust", "%s%d %s", "TextEdit: PJ", index + 1, "Could not adjust.");
    return ResultFailed;
}

// Returns 0 on success. Failures of the steps are passed through failureResult() instead of being
// returned as they came, while cancelled waits and progress updates return ResultCanceled
// directly.
int AutoAdjustThread::adjustWhiteBalanceFunc()
{
    progressRate = 0;
    progressStep = 0;
    AA_TRACE("adjustWhiteBalanceFunc", "TextEdit: White Balance Auto Adjust Start");
    // 0 stands for automatic choice; other values are one-based projector numbers, so target
    // indices compare against referenceProjector - 1.
    referenceProjector = tab->GetReferenceProjector();
    if (referenceProjector == 0)
        AA_TRACE("adjustWhiteBalanceFunc", "TextEdit: Reference Projector Auto");
    else
        AA_TRACE("adjustWhiteBalanceFunc", "%s%d", "TextEdit: Reference Projector PJ",
                 referenceProjector);
    // Frame detection runs only if no earlier step has done it, and gets the bar up to 5 for
    // itself.
    if (!frameDetected) {
        progressEnd = 5;
        if (frameDetectionFunc())
            return failureResult();
    }
    // The bar restarts from 0 after frame detection.
    progressRate = setProgress(0, 5);
    // setProgress answers with either a rate or the cancel code, so the result has to be tested
    // before it is used as a rate.
    if (progressRate == ResultCanceled)
        return ResultCanceled;
    if (rasterOnAllTargets())
        return failureResult();
    // Leaves a second between sending the raster and the first measurement.
    if (sleepMs(1000))
        return ResultCanceled;
    if (tab->IsExposureDetectEnabled() && detect_Exposure(100))
        return failureResult();
    // The capture must come before the stages: both procedures compare the point levels before
    // they send their first step.
    if (get_ini_WB() || capture_Level())
        return failureResult();
    if (progressAdd(5))
        return ResultCanceled;
    // colorCompare adds to this across all stages, so it is cleared once per run and not per
    // colour.
    totalCount = 0;
    const int r = referenceProjector == 0 ? WB_Auto_ADJ1() : WB_Auto_ADJ2();
    if (r)
        return failureResult();
    AA_TRACE("adjustWhiteBalanceFunc", "%s%d", "White Balance: totalCount=", totalCount);
    AA_TRACE("adjustWhiteBalanceFunc", "TextEdit: White Balance Auto Adjust End\n");
    return 0;
}

int AutoAdjustThread::get_ini_WB()
{
    static const char* const colors[3] = {"R", "G", "B"};
    for (int i = 0; i < targetCount(); ++i) {
        // All three slots are cleared before reading, so a read that fails partway leaves zeros
        // for this target and not contrasts from an earlier run.
        for (int c = 0; c < 3; ++c)
            wbContrastNow[c][i] = 0;
        for (int c = 0; c < 3; ++c) {
            // A failed read returns its own code at once, leaving later targets untouched.
            const int v = getWhiteBalance(QLatin1String(colors[c]), i);
            if (Failed(v))
                return v;
            wbContrastNow[c][i] = v;
        }
    }
    AA_TRACE("get_ini_WB", "%s%3d, %3d, %3d", "White Balance: PJ1 Before ", wbContrastNow[0][0],
             wbContrastNow[1][0], wbContrastNow[2][0]);
    AA_TRACE("get_ini_WB", "%s%3d, %3d, %3d", "White Balance: PJ2 Before ", wbContrastNow[0][1],
             wbContrastNow[1][1], wbContrastNow[2][1]);
    AA_FIELD("edtWBContrastBefore1", "get_ini_WB", "%3d, %3d, %3d", wbContrastNow[0][0],
             wbContrastNow[1][0], wbContrastNow[2][0]);
    AA_FIELD("edtWBContrastBefore2", "get_ini_WB", "%3d, %3d, %3d", wbContrastNow[0][1],
             wbContrastNow[1][1], wbContrastNow[2][1]);
    return 0;
}

namespace {

// The arrangement lines both colour matchings and the gamma tone trace.
void TraceLayout(bool vertical, bool pj2First, bool prefix)
{
    if (prefix)
        AA_TRACE("layout", "%s",
                 vertical ? "TextEdit: Projector Vertical" : "TextEdit: Projector Horizontal");
    else
        AA_TRACE("layout", "%s", vertical ? "Projector Vertical" : "Projector Horizontal");
    // The projector named first is the one at the first measured point, left or top; pj2First
    // swaps the names only, not the points.
    const char* order = vertical ? (pj2First ? "TextEdit: Projector Top:PJ2 Bottom:PJ1"
                                             : "TextEdit: Projector Top:PJ1 Bottom:PJ2")
                                 : (pj2First ? "TextEdit: Projector Left:PJ2 Right:PJ1"
                                             : "TextEdit: Projector Left:PJ1 Right:PJ2");
    AA_TRACE("layout", "%s", order);
}

} // namespace

// The full raster on every target, target by target; any answer but a
// success stops at that target.
int AutoAdjustThread::rasterOnAllTargets()
{
    for (int i = 0; i < targetCount(); ++i) {
        const int id = idOf(i);
        // Whatever nonzero code the request gives, the caller sees ResultFailed.
        if (strictResult(request([&]() { emit sigPJSetTestPatternType(id, 48, 100); })))
            return ResultFailed;
    }
    return 0;
}

// A new exposure where the page asks for one, then a new capture.
int AutoAdjustThread::wbExposureAndCapture()
{
    if (tab->IsExposureDetectEnabled()) {
        if (int r = detect_Exposure(100))
            return r;
        // The extra wait applies only after an exposure detection; without one the capture follows
        // immediately.
        if (sleepMs(2000))
            return int(ResultCanceled);
    }
    return capture_Level();
}

// Every target's red, green and blue contrast after the step, in the log
// and in its field.
void AutoAdjustThread::traceWbResults(const char* func)
{
    for (int i = 0; i < targetCount(); ++i) {
        // The values are read again for each target instead of being taken from wbContrastNow,
        // which keeps the contrasts from the start of the run or from a restore.
        const CAutoAdjustTargetValues t = readTarget(idOf(i));
        AA_TRACE(func, "%s%d %s %3d, %3d, %3d", "White Balance result: PJ", i + 1, "After",
                 t.Gain(kGainRed), t.Gain(kGainGreen), t.Gain(kGainBlue));
        const QByteArray field = "edtWBContrastAfter" + QByteArray::number(i + 1);
        AA_FIELD(field.constData(), func, "%3d, %3d, %3d", t.Gain(kGainRed), t.Gain(kGainGreen),
                 t.Gain(kGainBlue));
    }
}

// One stage: start line and caption, the comparator, the end line.
#define WB_STAGE(fine, color, retry, call)                                                         \
    do {                                                                                           \
        const char* kind_ = (fine) ? "TextEdit: Fine ADJ " : "TextEdit: Coarse ADJ ";              \
        const char* word_ = ColorWord(QLatin1String(color));                                       \
        AA_TRACE("stage", "%s%s%s%s", kind_, word_, pair, (retry) ? " Retry" : " Start");          \
        AA_CAPTION("stage", "%s%s%s",                                                              \
                   (fine) ? "White Balance: Fine Adjustment "                                      \
                          : "White Balance: Coarse Adjustment ",                                   \
                   word_, (retry) ? " Retry" : "");                                                \
        const int r_ = (call);                                                                     \
        if (r_)                                                                                    \
            return r_;                                                                             \
        AA_TRACE("stage", "%s%s%s%s", kind_, word_, pair, (retry) ? " Retry End" : " End");        \
    } while (0)

// Automatic reference: for each colour the side with the lower level becomes the base and the
// other side is stepped towards it. An overflow that remains after a retry is only traced, and the
// procedure goes on to the next stage.
int AutoAdjustThread::WB_Auto_ADJ1()
{
    wbOverflow[0] = wbOverflow[1] = false;
    lightAdjusted = false;
    TraceLayout(verticalLayout, pj2First, true);
    // Six stages share what is left of the bar. At a rate of 5 this is 95 / 6 = 15; next() is
    // called five times, adding 75, and the final setProgress(100, 0) covers the last stage and
    // the rounding remainder.
    progressStep = (100 - progressRate) / 6;
    // WB_STAGE uses this variable by name without taking it as an argument, so it must stay in
    // scope under this name. The macro also returns from the enclosing method when its comparator
    // gives a nonzero result.
    const char* pair = verticalLayout ? "(1,0), (1,2)" : "(0,1), (2,1)";
    const char* const labels[3] = {
        verticalLayout ? "Red  (1,0)(1,2)=" : "Red  (0,1)(2,1)=",
        verticalLayout ? "Green(1,0)(1,2)=" : "Green(0,1)(2,1)=",
        verticalLayout ? "Blue (1,0)(1,2)=" : "Blue (0,1)(2,1)=",
    };
    static const char* const colors[3] = {"R", "G", "B"};
    int base[3] = {2, 2, 2};
    // The base is a side, not a projector number: 1 is the first point, 2 the second, and equal
    // levels give 2. With p = 120 and q = 130 the base is 1, so colorCompare steps the projector
    // at the second point.
    auto baseOf = [this, &base, &labels](int c) {
        const QString color = QLatin1String(colors[c]);
        const int p = *firstPointOf(color);
        const int q = *secondPointOf(color);
        base[c] = p < q ? 1 : 2;
        AA_TRACE("WB_Auto_ADJ1", "%s%d %s%d,%d", "TextEdit: BasePJ", base[c], labels[c], p, q);
    };
    // All three colours are chosen again together after a light change, because dimming a
    // projector shifts all its levels. The levels must have been captured anew before this is
    // called.
    auto newBases = [&baseOf]() {
        for (int c = 0; c < 3; ++c)
            baseOf(c);
    };
    // Speaks only for the latest comparator, since colorCompare clears both flags when it starts.
    auto overflow = [this]() { return wbOverflow[0] || wbOverflow[1]; };
    auto next = [this]() { return progressAdd(progressStep); };
    const QString R = QStringLiteral("R"), G = QStringLiteral("G"), B = QStringLiteral("B");
    int r = 0;

    newBases();
    // Coarse green.
    WB_STAGE(false, "G", false,
             color_Compare_Auto1(base[1], firstPointOf(G), secondPointOf(G), G, 0));
    // On overflow Auto1 has already put the old contrast back, so the light can be lowered from a
    // known state. The retry uses Auto2, which keeps the contrast it reached even if it overflows
    // again.
    if (overflow()) {
        AA_TRACE("WB_Auto_ADJ1", "TextEdit: Green ADJ Overflow");
        // The chain stops at the first nonzero result and r carries that code out. No capture is
        // needed in front, because adjust_Light_Auto2 takes its own.
        if ((r = adjust_Light_Auto2(firstPointOf(G), secondPointOf(G))) ||
            (r = wbExposureAndCapture()))
            return r;
        newBases();
        WB_STAGE(false, "G", true,
                 color_Compare_Auto2(base[1], firstPointOf(G), secondPointOf(G), G, 0));
        if (overflow())
            AA_TRACE("WB_Auto_ADJ1", "TextEdit: Green ADJ Failure");
    }
    if ((r = next()))
        return r;
    // Coarse blue.
    WB_STAGE(false, "B", false,
             color_Compare_Auto1(base[2], firstPointOf(B), secondPointOf(B), B, 0));
    if (overflow()) {
        // The light is lowered at most once per run. If green already needed it, blue only gets a
        // newly chosen base; otherwise the light is lowered now and green has to be matched again
        // before blue.
        if (lightAdjusted) {
            baseOf(2);
            WB_STAGE(false, "B", true,
                     color_Compare_Auto2(base[2], firstPointOf(B), secondPointOf(B), B, 0));
            if (overflow())
                AA_TRACE("WB_Auto_ADJ1", "TextEdit: Blue ADJ Failure");
        } else {
            AA_TRACE("WB_Auto_ADJ1", "TextEdit: Blue ADJ Overflow");
            // The green points steer the light here too, although blue overflowed. The comparator
            // has just restored blue and set green to 0, so the levels are captured again first.
            if ((r = capture_Level()) ||
                (r = adjust_Light_Auto2(firstPointOf(G), secondPointOf(G))) ||
                (r = wbExposureAndCapture()))
                return r;
            newBases();
            // Green starts over because the blue overflow cleared its contrast. lightAdjusted is
            // set by now, so a further blue overflow no longer clears green.
            WB_STAGE(false, "G", true,
                     color_Compare_Auto1(base[1], firstPointOf(G), secondPointOf(G), G, 0));
            if (overflow())
                AA_TRACE("WB_Auto_ADJ1", "TextEdit: Green ADJ Failure");
            WB_STAGE(false, "B", true,
                     color_Compare_Auto2(base[2], firstPointOf(B), secondPointOf(B), B, 0));
            if (overflow())
                AA_TRACE("WB_Auto_ADJ1", "TextEdit: Blue ADJ Failure");
        }
    }
    if ((r = next()))
        return r;
    // Coarse red.
    WB_STAGE(false, "R", false,
             color_Compare_Auto2(base[0], firstPointOf(R), secondPointOf(R), R, 0));
    // Red gets no light change or retry at this point: Auto2 leaves the contrast where it stopped,
    // and the fine red stage takes over from there.
    if (overflow())
        AA_TRACE("WB_Auto_ADJ1", "TextEdit: Red ADJ Overflow");
    if ((r = next()))
        return r;
    // The fine stages compare before they step, so they start from a new capture.
    if ((r = capture_Level()))
        return r;
    // The fine stages, each with a base change on an overflow.
    static const char* const fineOrder[3] = {"G", "B", "R"};
    static const char* const overflowLines[3] = {"TextEdit: Green ADJ Overflow",
                                                 "TextEdit: Blue ADJ Overflow",
                                                 "TextEdit: Red ADJ Overflow"};
    static const char* const changeLines[3] = {
        "TextEdit: Green Base Change", "TextEdit: Blue Base Change", "TextEdit: Red Base Change"};
    // The fine stages start with the bases left by the coarse ones. Only a colour that overflows
    // gets its base chosen again, from the latest levels, and its retry with Auto2 is final.
    for (int s = 0; s < 3; ++s) {
        const QString color = QLatin1String(fineOrder[s]);
        const int c = ColorSlot(color);
        WB_STAGE(true, fineOrder[s], false,
                 color_Compare_Auto1(base[c], firstPointOf(color), secondPointOf(color), color, 0));
        if (overflow()) {
            AA_TRACE("WB_Auto_ADJ1", "%s", overflowLines[s]);
            AA_TRACE("WB_Auto_ADJ1", "%s", changeLines[s]);
            baseOf(c);
            WB_STAGE(
                true, fineOrder[s], true,
                color_Compare_Auto2(base[c], firstPointOf(color), secondPointOf(color), color, 0));
        }
        // The last stage adds no step, as the bar is then set to 100 directly.
        if (s < 2 && (r = next()))
            return r;
    }
    progressRate = setProgress(100, 0);
    if (progressRate == ResultCanceled)
        return ResultCanceled;
    traceWbResults("WB_Auto_ADJ1");
    return 0;
}

// Fixed reference: Std1 and Compare3 step only the projector that is not the reference. Auto2
// serves as the fallback, and it may step the reference itself.
int AutoAdjustThread::WB_Auto_ADJ2()
{
    wbOverflow[0] = wbOverflow[1] = false;
    lightAdjusted = false;
    TraceLayout(verticalLayout, pj2First, false);
    progressStep = (100 - progressRate) / 6;
    const char* pair = verticalLayout ? "(1,0), (1,2)" : "(0,1), (2,1)";
    auto overflow = [this]() { return wbOverflow[0] || wbOverflow[1]; };
    // The base change of a fixed reference: a base projector other than
    // the reference means the retry moves the reference.
    auto baseChange = [this](const QString& color) {
        const char* word = ColorWord(color);
        AA_TRACE("WB_Auto_ADJ2", "%s%s%s", "TextEdit: ", word, " Base Change");
        const int p = *firstPointOf(color);
        const int q = *secondPointOf(color);
        const int b = p < q ? 1 : 2;
        AA_TRACE("WB_Auto_ADJ2", "%s%d %s%s%s%d,%d", "TextEdit: BasePJ", b, word, "  ",
                 verticalLayout ? "(1,0)(1,2)=" : "(0,1)(2,1)=", p, q);
        // Turns the side into a target index. Auto2 steps the projector opposite the base, so a
        // base other than the reference means that the reference gets stepped. With reference 1,
        // firstPJ 0 and secondPJ 1, levels p = 140 and q = 130 give base 2, index 1, and projector
        // 1 is the one changed.
        const int baseIndex = b == 1 ? firstPJ : secondPJ;
        if (baseIndex != referenceProjector - 1)
            tab->SetReferenceChanged(true);
        return b;
    };
    auto next = [this]() { return progressAdd(progressStep); };
    const QString R = QStringLiteral("R"), G = QStringLiteral("G"), B = QStringLiteral("B");
    int r = 0;

    // Coarse green.
    WB_STAGE(false, "G", false, color_Compare_Std1(firstPointOf(G), secondPointOf(G), G));
    if (overflow()) {
        AA_TRACE("WB_Auto_ADJ2", "TextEdit: Green ADJ Overflow");
        // Unlike the automatic variant, adjust_Light_Std2 computes its first step from the levels
        // as they stand. The capture must come first, because the comparator has just put the old
        // contrast back.
        if ((r = capture_Level()) || (r = adjust_Light_Std2(firstPointOf(G), secondPointOf(G))) ||
            (r = wbExposureAndCapture()))
            return r;
        WB_STAGE(false, "G", true, color_Compare_Std1(firstPointOf(G), secondPointOf(G), G));
        if (overflow())
            AA_TRACE("WB_Auto_ADJ2", "TextEdit: Green ADJ Failure");
    }
    if ((r = next()))
        return r;
    // Coarse blue.
    WB_STAGE(false, "B", false, color_Compare_Std1(firstPointOf(B), secondPointOf(B), B));
    if (overflow()) {
        AA_TRACE("WB_Auto_ADJ2", "TextEdit: Blue ADJ Overflow");
        // If the light was already lowered for green, the only remedy left for blue is a base
        // change. Otherwise the light is tried first, and the base changes only if blue overflows
        // again.
        bool changeBase = lightAdjusted;
        if (!lightAdjusted) {
            if ((r = capture_Level()) || (r = adjust_Light_Std2(firstPointOf(G), secondPointOf(G))))
                return r;
            if (lightAdjusted)
                AA_TRACE("WB_Auto_ADJ2", "TextEdit: Light ADJ Adjusted");
            if ((r = wbExposureAndCapture()))
                return r;
            // Green was set to 0 by the blue overflow, so it is matched again before blue is
            // retried.
            WB_STAGE(false, "G", true, color_Compare_Std1(firstPointOf(G), secondPointOf(G), G));
            if (overflow())
                AA_TRACE("WB_Auto_ADJ2", "TextEdit: Green ADJ Failure");
            WB_STAGE(false, "B", true, color_Compare_Std1(firstPointOf(B), secondPointOf(B), B));
            if (overflow()) {
                AA_TRACE("WB_Auto_ADJ2", "TextEdit: Blue ADJ Overflow");
                changeBase = true;
            }
        }
        if (changeBase) {
            const int b = baseChange(B);
            // Passes a base side instead of relying on the reference, and accepts the contrast
            // reached even on overflow.
            WB_STAGE(false, "B", true,
                     color_Compare_Auto2(b, firstPointOf(B), secondPointOf(B), B, 0));
            if (overflow())
                AA_TRACE("WB_Auto_ADJ2", "TextEdit: Blue ADJ Failure");
        }
    }
    if ((r = next()))
        return r;
    // Coarse red.
    WB_STAGE(false, "R", false, color_Compare_Std1(firstPointOf(R), secondPointOf(R), R));
    // Red never lowers the light; an overflow goes straight to a base change.
    if (overflow()) {
        AA_TRACE("WB_Auto_ADJ2", "TextEdit: Red ADJ Overflow");
        const int b = baseChange(R);
        WB_STAGE(false, "R", true, color_Compare_Auto2(b, firstPointOf(R), secondPointOf(R), R, 0));
        if (overflow())
            AA_TRACE("WB_Auto_ADJ2", "TextEdit: Red ADJ Failure");
    }
    if ((r = next()))
        return r;
    if ((r = capture_Level()))
        return r;
    static const char* const fineOrder[3] = {"G", "B", "R"};
    for (int s = 0; s < 3; ++s) {
        const QString color = QLatin1String(fineOrder[s]);
        WB_STAGE(true, fineOrder[s], false,
                 color_Compare3(firstPointOf(color), secondPointOf(color), color));
        // Compare3 has restored the contrast at this point, so the fallback starts again from the
        // value the fine stage began with.
        if (overflow()) {
            AA_TRACE("WB_Auto_ADJ2", "%s%s%s", "TextEdit: ", ColorWord(color), " ADJ Overflow");
            const int b = baseChange(color);
            WB_STAGE(true, fineOrder[s], true,
                     color_Compare_Auto2(b, firstPointOf(color), secondPointOf(color), color, 0));
        }
        if (s < 2 && (r = next()))
            return r;
    }
    traceWbResults("WB_Auto_ADJ2");
    progressRate = setProgress(100, 0);
    return progressRate == ResultCanceled ? int(ResultCanceled) : 0;
}

#undef WB_STAGE

int AutoAdjustThread::color_Compare_Auto1(int base, int* p, int* q, const QString& color,
                                          int margin)
{
    return colorCompare(WbComparator::Auto1, base, p, q, color, margin);
}

int AutoAdjustThread::color_Compare_Auto2(int base, int* p, int* q, const QString& color,
                                          int margin)
{
    return colorCompare(WbComparator::Auto2, base, p, q, color, margin);
}

// The base of 0 is a placeholder: the fixed kinds pick their target from referenceProjector and
// ignore both base and margin.
int AutoAdjustThread::color_Compare_Std1(int* p, int* q, const QString& color)
{
    return colorCompare(WbComparator::Std1, 0, p, q, color, 0);
}

int AutoAdjustThread::color_Compare3(int* p, int* q, const QString& color)
{
    return colorCompare(WbComparator::Compare3, 0, p, q, color, 0);
}

// The four comparators as one procedure; their rows differ in the adjusted
// target, the difference, the table, the counting and the overflow.
int AutoAdjustThread::colorCompare(WbComparator kind, int base, int* p, int* q,
                                   const QString& color, int margin)
{
    using namespace autoadjuststeps;
    // The fixed kinds hold the reference still and step the other projector; the Auto kinds step
    // whichever projector stands opposite the base.
    const bool fixed = kind == WbComparator::Std1 || kind == WbComparator::Compare3;
    const CAutoAdjustStepTable& table = kind == WbComparator::Auto1   ? kWbAuto1
                                        : kind == WbComparator::Auto2 ? kWbAuto2
                                        : kind == WbComparator::Std1  ? kWbStd1
                                                                      : kWbCompare3;
    // Coarse green against a fixed reference takes its convergence from a window of its own
    // instead of the row's flag. The step size still comes from the row.
    const bool greenWide = kind == WbComparator::Std1 && color == QLatin1String("G");
    // Compare3 also counts the pass that finds convergence, so its count is one higher than the
    // number of steps sent.
    const bool countConverged = kind == WbComparator::Compare3;
    const char* word = ColorWord(color);
    const int c = ColorSlot(color);

    wbOverflow[0] = wbOverflow[1] = false;
    int a = 0;
    // Targets are indexed from 0, so reference 1 makes index 1 the adjusted one, and any other
    // reference makes it index 0.
    if (fixed)
        a = referenceProjector == 1 ? 1 : 0;
    else
        a = base == 1 ? secondPJ : firstPJ;
    const int n = a + 1;
    // The reference lies at the first point when it is the target there.
    const bool refFirst = fixed && (1 - a) == firstPJ;

    // Kept for the whole loop, because an overflow puts exactly this contrast back.
    const int initial = getWhiteBalance(color, a);
    if (Failed(initial))
        return initial;
    AA_TRACE("colorCompare", "%s%d %s%s%s%d", "TextEdit: PJ", n, "White Balance ", word,
             " Init=", initial);

    // The sign differs by kind. Auto gives adjusted minus base, fixed gives reference minus
    // adjusted. With p = 120 and q = 130 and the second projector adjusted, Auto yields 10 and
    // fixed yields -10, so a step table cannot be swapped between the two groups.
    auto diff = [&]() {
        if (fixed)
            return refFirst ? *p - *q : *q - *p;
        return base == 1 ? *q - *p + margin : *p - *q + margin;
    };
    auto traceDiff = [&](int d) {
        if (fixed)
            AA_TRACE("colorCompare", "%s%d %s%s%d", "TextEdit: PJ", n,
                     pj2First ? "pos change " : "",
                     refFirst ? "pj0_dat - pj1_dat diff=" : "pj1_dat - pj0_dat diff=", d);
        else
            AA_TRACE("colorCompare", "%s%d %s%d", "TextEdit: PJ", n,
                     base == 1 ? "pj1_dat - pj0_dat + margin diff="
                               : "pj0_dat - pj1_dat + margin diff=",
                     d);
    };

    int count = 0;
    int d = diff();
    traceDiff(d);
    // Each pass sends a step if needed, then reads the contrast back and checks its limit. That
    // check also runs on a converged pass, so matching levels still count as overflow when the
    // contrast sits at its limit.
    for (;;) {
        const CAutoAdjustStepRow& row = table.RowOf(d);
        const bool converged = greenWide
                                   ? (d >= kWbStd1GreenWindow.low && d <= kWbStd1GreenWindow.high)
                                   : row.converged;
        if (!converged) {
            // Tested before stepping, so exactly kMaxIterations steps may be sent; a pass that
            // would need one more fails.
            if (count >= kMaxIterations)
                return couldNotAdjust(a);
            // The step is sent as a change (true), whereas the restore after an overflow sends a
            // full value (false).
            if (int r = setWhiteBalance(color, a, row.step, true))
                return r;
            AA_TRACE("colorCompare", "%s%d %s%s%s%d, %s%d", "TextEdit: PJ", n, "White Balance ",
                     word, " Set=", row.step, "diff=", d);
            // Without this capture the points would still hold the levels from before the step,
            // and the next difference would repeat the old one.
            if (int r = capture_Level())
                return r;
            ++count;
            ++totalCount;
            if (kind == WbComparator::Std1) {
                // For the trace only; d keeps the old difference until the contrast has passed the
                // limit check.
                traceDiff(diff());
            }
        } else if (countConverged) {
            ++count;
            ++totalCount;
        }
        const int v = getWhiteBalance(color, a);
        if (Failed(v))
            return v;
        AA_TRACE("colorCompare", "%s%d %s%s%s%d", "TextEdit: PJ", n, "Get Ref. White Balance ",
                 word, "=", v);
        const CAutoAdjustTargetValues t = readTarget(idOf(a));
        AA_TRACE("colorCompare", "%s%d %s %3d, %3d, %3d", "White Balance: PJ", n, "After",
                 t.Gain(kGainRed), t.Gain(kGainGreen), t.Gain(kGainBlue));
        const QByteArray field = "edtWBContrastAfter" + QByteArray::number(n);
        AA_FIELD(field.constData(), "colorCompare", "%3d, %3d, %3d", t.Gain(kGainRed),
                 t.Gain(kGainGreen), t.Gain(kGainBlue));

        // One limit for all three colours: the red contrast's upper limit.
        const CAutoAdjustGain red = t.gains.value(kGainRed);
        // Compares the magnitude with the upper limit alone: with a limit of 50, both 49 and -49
        // pass, while 50 and -50 overflow.
        if (std::abs(v) < red.upper) {
            if (converged) {
                AA_TRACE("colorCompare", "%s%d %s %s%d", "White Balance: PJ", n, qPrintable(color),
                         "execCount=", count);
                return 0;
            }
            d = diff();
            traceDiff(d);
            continue;
        }

        // Overflow.
        wbOverflow[a] = true;
        AA_TRACE("colorCompare", "%s%d %s%s%s %d", "TextEdit: PJ", n, "Ref. White Balance ", word,
                 " Overflow", v);
        AA_TRACE("colorCompare", "%s%d %s %s%d", "White Balance: PJ", n, qPrintable(color),
                 "execCount=", count);
        // Tells adjust_Light_Std2 which target index to dim, or -1 for none. With reference 1 the
        // adjusted index is 1: at its upper limit it cannot rise further, so index 0, the
        // reference, is dimmed; at its lower limit index 1 itself is dimmed.
        if (kind == WbComparator::Std1) {
            const bool atUpper = v >= red.upper;
            const bool atLower = v <= red.lower;
            if (referenceProjector == 1)
                lightDirection = atUpper ? 0 : atLower ? 1 : -1;
            else
                lightDirection = atUpper ? 1 : atLower ? 0 : -1;
        }
        // Auto2 is used where the result is to be kept, so it leaves the contrast at the limit and
        // reports only through wbOverflow.
        if (kind == WbComparator::Auto2)
            return 0;
        wbContrastNow[c][a] = initial;
        if (int r = sendWhiteBalance(color, a, initial, false))
            return r;
        // While the light is still unadjusted, a blue overflow also resets green to 0 on this
        // projector. The coarse blue stages answer by lowering the light and matching green anew
        // from there.
        if ((kind == WbComparator::Auto1 || kind == WbComparator::Std1) && c == 2 &&
            !lightAdjusted) {
            if (int r = sendWhiteBalance(QStringLiteral("G"), a, 0, false))
                return r;
            wbContrastNow[1][a] = 0;
            AA_TRACE("colorCompare", "%s%d %s", "White Balance: PJ", n, "Green Clear");
        }
        const int again = getWhiteBalance(color, a);
        if (Failed(again))
            return again;
        const CAutoAdjustTargetValues after = readTarget(idOf(a));
        AA_TRACE("colorCompare", "%s%d %s %3d, %3d, %3d", "White Balance: PJ", n, "Overflow",
                 after.Gain(kGainRed), after.Gain(kGainGreen), after.Gain(kGainBlue));
        AA_FIELD(field.constData(), "colorCompare", "%3d, %3d, %3d", after.Gain(kGainRed),
                 after.Gain(kGainGreen), after.Gain(kGainBlue));
        // Overflow still returns 0; a nonzero value here would make WB_STAGE abandon the run
        // instead of letting the caller retry.
        return 0;
    }
}

int AutoAdjustThread::adjust_Light_Auto2(int* p, int* q)
{
    return adjustLight(false, p, q);
}

int AutoAdjustThread::adjust_Light_Std2(int* p, int* q)
{
    return adjustLight(true, p, q);
}

// Dims one projector until its green level is at most 1 above the other's or its light reaches the
// minimum. Both endings return 0; only a failed request, a cancel or a light value that stops
// moving ends it early.
int AutoAdjustThread::adjustLight(bool fixedReference, int* p, int* q)
{
    using namespace autoadjuststeps;
    lightAdjusted = false;
    AA_TRACE("adjustLight", "TextEdit: Light Adjust Start");
    // The automatic variant captures for itself before picking a target; with a fixed reference
    // the caller must have captured already.
    if (!fixedReference) {
        if (int r = capture_Level())
            return r;
    }
    // The limits are read once from the first target and applied to whichever projector is dimmed.
    const CAutoAdjustGain light = readTarget(idOf(0)).gains.value(kGainLight);
    const int minimum = light.lower;
    AA_TRACE("adjustLight", "%s%d %s%d", "TextEdit: Light ADJ Min=", minimum, "Max=", light.upper);

    int v = 0;
    int target = -1;
    // A fixed reference follows lightDirection as left by the last Std1 overflow, and -1 skips the
    // dimming. The automatic variant picks the side with the higher level, the second one on a
    // tie.
    if (fixedReference)
        target = lightDirection == 0 ? 0 : lightDirection == 1 ? 1 : -1;
    else
        target = *p - *q <= 0 ? secondPJ : firstPJ;

    if (target >= 0) {
        const int n = target + 1;
        const bool atFirst = target == firstPJ;
        // Target minus the other side, so it is positive while the target is still the brighter
        // one.
        auto diff = [&]() { return atFirst ? *p - *q : *q - *p; };
        if (int r = getLampMode(target))
            return r;
        const int mode = readTarget(idOf(target)).lampMode;
        AA_TRACE("adjustLight", "%s%d %s%d", "TextEdit: PJ", n, "Get Light Mode=", mode);
        if (mode != 0) {
            if (int r = setLightMode(target))
                return r;
        }
        if (fixedReference) {
            // A first coarse step in proportion to the gap, using integer division: a gap of 30
            // gives 30 / 7 = 4 and a step of -20, while a gap below 7 gives 0.
            const int first = -5 * (std::abs(*q - *p) / 7);
            if (int r = setLightAdjust(target, first, true))
                return r;
            AA_TRACE("adjustLight", "%s%d %s %d%s", "TextEdit: PJ", n,
                     "Ref. Light Adjust L_Step=", first, "(Relative)");
        }
        if (int r = capture_Level())
            return r;
        int d = diff();
        AA_TRACE("adjustLight", "%s%d %s%d", "TextEdit: PJ", n, "Light diff=", d);
        // With a fixed reference even equal levels enter the loop, and once entered it sends at
        // least one step.
        const bool iterate = fixedReference ? d >= 0 : d >= 1;
        if (iterate) {
            int previous = 0;
            int unchanged = 0;
            // Every round steps, waits, captures and then reads the light back, in that order, so
            // that both the difference and v in the loop condition belong to the step just sent.
            do {
                const int step = kLight.RowOf(d).step;
                if (int r = setLightAdjust(target, step, true))
                    return r;
                AA_TRACE("adjustLight", "%s%d %s%d%s%d", "TextEdit: PJ", n,
                         "Ref. Light Adjust Set=", step, "(Relative) diff=", d);
                if (sleepMs(1500))
                    return ResultCanceled;
                if (int r = capture_Level())
                    return r;
                d = diff();
                AA_TRACE("adjustLight", "%s%d %s%d", "TextEdit: PJ", n, "Light diff=", d);
                if (int r = getLightAdjust(target))
                    return r;
                v = readTarget(idOf(target)).Gain(kGainLight);
                // Counts repeats in a row, and any change resets it. A light that reads 70 five
                // times running reaches 4 on the fifth reading and ends the step as failed.
                unchanged = v == previous ? unchanged + 1 : 0;
                previous = v;
                if (unchanged >= 4) {
                    AA_TRACE("adjustLight", "TextEdit: No change in light adjustment value.");
                    tab->SetUIState(kStateCouldNotAdjust);
                    return ResultFailed;
                }
                AA_TRACE("adjustLight", "%s%d %s%d", "TextEdit: PJ", n,
                         fixedReference ? "Ref. Light Adjust=" : "Get Ref. Light Adjust=", v);
                const QByteArray field = "edtLightAdjustAfter" + QByteArray::number(n);
                AA_FIELD(field.constData(), "adjustLight", "%d", v);
            } while (d > 1 && minimum < v);
        }
        // The reference itself has been dimmed, so the page is told that it no longer has its old
        // light.
        if (fixedReference && target == referenceProjector - 1)
            tab->SetReferenceChanged(true);
    }
    if (v <= minimum)
        AA_TRACE("adjustLight", "%s%d %s", "TextEdit: Light ADJ ", minimum, "or less");
    // Set even when no target was picked or no step was needed. This is what stops a later blue
    // overflow from clearing green and adjusting the light a second time.
    lightAdjusted = true;
    AA_TRACE("adjustLight", "TextEdit: Light Adjust End");
    return 0;
}

// Switches a projector to mode 0 and sends a fixed light value that depends on the mode it leaves.
// A projector already in mode 0 is left alone.
int AutoAdjustThread::setLightMode(int index)
{
    const int id = idOf(index);
    if (id < 0)
        return ResultFailed;
    if (int r = getLampMode(index))
        return r;
    // The old mode is kept in a local, because it still selects the light value after the switch
    // to 0 has been sent.
    const int mode = readTarget(id).lampMode;
    AA_TRACE("setLightMode", "%s%d %s%d", "TextEdit: PJ", index + 1, "Lamp Mode=", mode);
    if (mode == 0)
        return 0;
    if (int r = strictResult(request([&]() { emit sigPJSetLightMode(id, 0); })))
        return r;
    int value = 0;
    // For example, leaving mode 3 sends 50. A mode without a case ends here with success: the
    // switch to 0 stays, but no light value is sent.
    switch (mode) {
    case 2: value = 80; break;
    case 3:
    case 4: value = 50; break;
    case 5: value = 100; break;
    default: return 0;
    }
    if (sleepMs(200))
        return ResultCanceled;
    // Sent as a full value (false), unlike the relative steps adjustLight makes afterwards.
    if (int r = setLightAdjust(index, value, false))
        return r;
    AA_TRACE("setLightMode", "%s%d %s%d", "TextEdit: PJ", index + 1, "Set Light Adjust=", value);
    return 0;
}
