/*
 * Carries one adjustment run from its first progress caption to the finish signal. run() asks the
 * host for the mode, takes the matching path (colour values, history re-apply, frame test or full
 * run) and passes the outcome to endRun. Steps return 0 or a negative code, and a nonzero code
 * passed up the chain ends in endRun, which puts back what the run changed. What is put back comes
 * from arrays indexed by target 0 or 1 (markers, blending, input, dynamic contrast), so the
 * preparation that fills them has to come before the adjusting steps. Each exchange with the page
 * goes through the host's handshake state.
 */
#include "autoadjust/engine/AutoAdjustThread.h"

#include "autoadjust/engine/AutoAdjustBuffers.h"
#include "autoadjust/engine/AutoAdjustHost.h"
#include "autoadjust/engine/AutoAdjustTrace.h"

#include <QCoreApplication>
#include <QMetaType>

#include <cstring>

// Progress and value lines of the run go to the log area and the trace file.

namespace {

// The states a failure leaves for the page to name: capture, camera,
// refusal, frame not found, uniformity level, could not adjust.
bool IsFailureState(int state)
{
    // 18 (canceled), 10 and 11 (progress) are left out, so endRun does not write those back after
    // its restores.
    return state == 5 || state == 6 || state == 9 || state == 15 || state == 16 || state == 17;
}

// Handshake states the run itself writes or tests.
constexpr int kStateRunning = 1;
constexpr int kStateCanceled = 18;
constexpr int kStateFrameTestClosed = 19;
// Marks a completed full run. It is written at the end of the results step or, in demo mode, after
// the last ticks.
constexpr int kStateFinished = 20;
// setProgress writes 10, then waits for the page to answer with 11.
constexpr int kStateProgressSent = 10;
constexpr int kStateProgressShown = 11;

// Step captions.
constexpr int kCaptionInit = 0;
constexpr int kCaptionWhiteBalance = 1;
constexpr int kCaptionBlackLevel = 2;
constexpr int kCaptionGammaTone = 3;
constexpr int kCaptionUniformity = 4;
constexpr int kCaptionResults = 5;
constexpr int kCaptionFrameDetect = 6;

constexpr int kDemoTicks = 101;
constexpr int kMarkerModeAll = 255;
constexpr int kGammaCorrectionValue = 1;
constexpr int kGammaSettingsValue = 22;
constexpr int kGammaPoints = 6;
// The index is the gamma point sent in requests; the percentages here serve as labels in the
// trace, so point 2 is logged as 40%.
constexpr int kGammaLevels[kGammaPoints] = {0, 20, 40, 60, 80, 100};
// The uniformity tables hold 34 x 26 cells, so a grid at this limit still leaves two columns and
// two rows over.
constexpr int kUniformityMaxColumns = 32;
constexpr int kUniformityMaxRows = 24;
constexpr int kStateImpossible = 17;

const char* const kColorNames[3] = {"R", "G", "B"};
// The order is that of the first index of blackLevelNow and of the numbers blackParamOf returns:
// REF 0, R 1, G 2, B 3.
const char* const kBlackNames[4] = {"REF", "R", "G", "B"};

} // namespace

AutoAdjustThread::AutoAdjustThread(CAutoAdjustHost* host)
    : QThread(nullptr),
      tab(host),
      buffers(&CAutoAdjustBuffers::Shared())
{
    // Qt has to know the type by name to copy it into a queued call; the uniformity values travel
    // through such a signal from this thread to the GUI thread.
    qRegisterMetaType<QList<int>>("QList<int>");
    // These arrays have no initializers in the class. All-zero bytes read as 0 in the int tables
    // and as 0.0 in the double ones.
    std::memset(planeR, 0, sizeof planeR);
    std::memset(planeG, 0, sizeof planeG);
    std::memset(planeB, 0, sizeof planeB);
    std::memset(planeMask, 0, sizeof planeMask);
    std::memset(uniCapture, 0, sizeof uniCapture);
    std::memset(uniBrightness, 0, sizeof uniBrightness);
    std::memset(uniImage, 0, sizeof uniImage);
    std::memset(uniCorrection, 0, sizeof uniCorrection);
    std::memset(uniPJValue, 0, sizeof uniPJValue);
    std::memset(uniDevice, 0, sizeof uniDevice);
}

// tab and buffers are borrowed pointers: the host outlives the run and the buffers are a shared
// block, so neither is deleted.
AutoAdjustThread::~AutoAdjustThread() = default;

// The array parameters are plain pointers in C++, so the caller must pass five readable values in
// each. endRun hands the points back to the host, whatever the run did with them.
void AutoAdjustThread::SetMeasurePoints(const int x[5], const int y[5])
{
    for (int i = 0; i < 5; ++i) {
        measureX[i] = x[i];
        measureY[i] = y[i];
    }
}

int AutoAdjustThread::idOf(int index) const
{
    return index >= 0 && index < m_TargetIds.size() ? m_TargetIds.at(index) : -1;
}

CAutoAdjustTargetValues AutoAdjustThread::readTarget(int id) const
{
    return tab->ReadTarget(id);
}

// Relies on the blending flags that the shutter loop of adjustInitFunc records, so the answer is
// meaningful only after that loop. With two targets, blending on at the first and off at the
// second gives false.
bool AutoAdjustThread::blackLevelCanRun() const
{
    if (m_TargetIds.isEmpty())
        return true;
    if (!edgeBlendingOn[0])
        return false;
    return m_TargetIds.size() < 2 || edgeBlendingOn[1];
}

void AutoAdjustThread::run()
{
    // Without a host there is nobody to report to, so the thread ends with no finish signal.
    if (!tab)
        return;
    m_Demo = tab->IsDemoMode();
    int result = 0;
    // The colour value mode is tested first and wins over undo/redo. In demo mode both leave the
    // result at 0 and still reach endRun, so the page gets its finish signal.
    if (tab->IsColorValueMode()) {
        if (!m_Demo)
            result = measureColorValues();
    } else if (tab->IsUndoRedoMode()) {
        m_UndoRedo = true;
        if (!m_Demo)
            result = reapplyHistoryRecord();
    } else {
        firstPJ = 0;
        secondPJ = 1;
        pj2First = false;
        referenceProjector = tab->GetReferenceProjector();
        // The per-target arrays have two entries, so further targets are cut off here; this bound
        // lets the loops below index by target without a check.
        m_TargetIds = tab->GetTargetIds().mid(0, 2);
        // This looks at the other three steps alone, so it is also true when no step at all is
        // chosen.
        uniformityOnly = !tab->IsWhiteBalanceEnabled() && !tab->IsBlackLevelEnabled() &&
                         !tab->IsGammaToneEnabled();
        clearLastResults();
        result = tab->IsFrameTestMode() ? frameTest() : fullRun();
    }
    endRun(result);
    // Whatever this thread still has to delete goes now, inside the run:
    // the page deletes the engine once the thread has ended, and the
    // thread's finish then has nothing of ours left to clean up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs initialization, the chosen steps, the after snapshot and the results, in that order. Each
// part starts from the state the one before left in the members, and the first nonzero result ends
// the sequence.
int AutoAdjustThread::fullRun()
{
    AA_TRACE("run", "TextEdit: Auto Adjustment START");
    AA_TRACE("run", "%s[%s]",
             "TextEdit: Profile CameraName=", qUtf8Printable(tab->GetCameraName()));
    AA_TRACE("run", "%s%d",
             "TextEdit: Profile HistogramThreshExposeGreen=", tab->GetHistogramThreshExposeGreen());
    AA_TRACE("run", "%s%d",
             "TextEdit: Profile HistogramThreshGainBlue=", tab->GetHistogramThreshGainBlue());
    AA_TRACE("run", "%s%d",
             "TextEdit: Profile BlendAreaRangeLimit=", tab->GetBlendAreaRangeLimit());
    AA_TRACE("run", "%s%s", "TextEdit: Profile AutoAdjustMultiplier=",
             qUtf8Printable(tab->GetAutoAdjustMultiplierText()));
    AA_TRACE("run", "%s%d", "TextEdit: Profile X-Diff=", tab->GetXDiff());
    AA_TRACE("run", "%s%d", "TextEdit: Profile Y-Diff=", tab->GetYDiff());

    // Counts the steps shown to the user, not the possible ones. With uniformity and gamma tone
    // chosen, the numbers are 1 initialize, 2 uniformity, 3 gamma tone, 4 results.
    int step = 1;
    // Sets the caption before the bar goes back to 0. The lambda holds step by reference, so the
    // caller raises the counter first and then calls it.
    auto startStep = [this, &step](int kind) {
        tab->SetProgressStep(step, kind);
        progressRate = setProgress(0, 0);
        return progressRate == ResultCanceled ? ResultCanceled : 0;
    };

    int result = startStep(kCaptionInit);
    if (result)
        return result;
    result = m_Demo ? demoTicks() : adjustInitFunc();
    if (result)
        return result;

    struct Step
    {
        bool chosen;
        int kind;
        int (AutoAdjustThread::*body)();
    };
    // The array order is the running order, whatever order the page shows. Each entry holds a
    // member function pointer, called on this object in the loop below.
    const Step steps[] = {
        {tab->IsUniformityEnabled(), kCaptionUniformity, &AutoAdjustThread::adjustUniformityFunc},
        {tab->IsWhiteBalanceEnabled(), kCaptionWhiteBalance,
         &AutoAdjustThread::adjustWhiteBalanceFunc},
        {tab->IsBlackLevelEnabled(), kCaptionBlackLevel, &AutoAdjustThread::adjustBlackLevelFunc},
        {tab->IsGammaToneEnabled(), kCaptionGammaTone, &AutoAdjustThread::adjustGammaToneFunc},
    };
    for (const Step& s : steps) {
        if (!s.chosen)
            continue;
        // Raised before the black level test, so a black level step that is passed over still
        // takes a number and shows its caption.
        ++step;
        result = startStep(s.kind);
        if (result)
            return result;
        // The black level step needs edge blending on every target; without
        // it the step passes silently.
        if (s.kind != kCaptionBlackLevel || blackLevelCanRun()) {
            result = m_Demo ? demoTicks() : (this->*s.body)();
            if (result)
                return result;
        }
        // Puts the handshake back to running, so the next step does not start with the state left
        // by the last exchange.
        tab->SetUIState(kStateRunning);
    }

    if (!m_Demo) {
        // Has to come before StoreHistoryAfter, so that the after values are read from the
        // projectors once the last adjustment is done.
        result = getCurrentDataAfter();
        if (result)
            return result;
    }
    tab->StoreHistoryAfter();
    ++step;
    result = startStep(kCaptionResults);
    if (result)
        return result;
    if (m_Demo) {
        result = demoTicks();
        if (result)
            return result;
        tab->SetUIState(kStateFinished);
        lastUIState = kStateFinished;
        return 0;
    }
    return resultsStep();
}

// Continues from progressRate, which startStep has set to 0, so a full pass ends at 101.
int AutoAdjustThread::demoTicks()
{
    for (int i = 0; i < kDemoTicks; ++i) {
        progressRate = setProgress(progressRate, 1);
        // Three ways to learn of a cancel: the wait inside setProgress saw it, the page changed
        // the state after that wait had ended, or RequestStop was called.
        if (progressRate == ResultCanceled || tab->GetUIState() == kStateCanceled ||
            m_Clock.IsStopped())
            return ResultCanceled;
    }
    return 0;
}

// The state becomes 10 before the signal goes out; in the other order a quick answer of 11 could
// be overwritten and the wait would miss it. A wait that fails other than by a cancel is ignored,
// because a missed bar update is no reason to end a run.
int AutoAdjustThread::setProgress(int base, int add)
{
    const int value = base + add;
    tab->SetUIState(kStateProgressSent);
    emit sigSetProgressRateToUI(value);
    const int waited = waitUIStateChange(kStateProgressShown);
    if (waited == ResultCanceled)
        return ResultCanceled;
    return value;
}

// After a cancel progressRate itself holds -2000, so the caller has to stop and not add to it
// again.
int AutoAdjustThread::progressAdd(int add)
{
    progressRate = setProgress(progressRate, add);
    return progressRate == ResultCanceled ? ResultCanceled : 0;
}

// Reads every target's marker mode and turns the markers off where they
// were on; restoreMarkers puts them back.
int AutoAdjustThread::markersOff()
{
    const int count = targetCount();
    for (int i = 0; i < count; ++i) {
        setMarkerMode(i, kMarkerModeAll);
        markerModeBefore[i] = readTarget(idOf(i)).markerMode;
        // A mode other than 1 is kept in markerModeBefore but not touched, and restoreMarkers acts
        // on 1 alone. Targets not reached after an early return keep their initial 0 and are left
        // as they are.
        if (markerModeBefore[i] == 1) {
            const int r = setMarkerMode(i, 0);
            if (r)
                return r;
        }
    }
    return 0;
}

void AutoAdjustThread::restoreMarkers(int id, int index)
{
    // Takes both forms of the target: the id addresses the projector, the index finds the saved
    // mode. The signal is emitted without waiting for an answer, so a failed restore does not hold
    // up the end of the run.
    if (markerModeBefore[index] == 1)
        emit sigPJSetUniformityGridRequest(id, 1, readTarget(id).uniformityGridColor);
}

// Only where the run read the dynamic contrast and found it on.
void AutoAdjustThread::restoreDynamicContrast(int index)
{
    // dynamicContrastRead starts at -1000, so nothing is sent unless a read has succeeded.
    if (dynamicContrastRead == 0 && dynamicContrastBefore[index] != 0)
        setDynamicContrast(index, dynamicContrastBefore[index]);
}

// Brings the projectors to a known starting point. The order matters: markers go off and shutters
// open before the camera looks, the before snapshot is taken ahead of the resets that would
// destroy its values, and frames are found before the correction values are cleared. With two
// targets the bar goes 5 + 5 for the shutters, 5 + 5 for snapshot and light, 50 for frame
// detection (70), then 15 per target, which makes 100.
int AutoAdjustThread::adjustInitFunc()
{
    progressRate = 0;
    detectStep = 0;
    detectSpan = 20;
    AA_TRACE("adjustInitFunc", "TextEdit: Initialize START");
    const int count = targetCount();

    // Markers off while the run measures.
    if (const int r = markersOff())
        return r;

    // Shutters open; remember which targets blend.
    bool opened = false;
    for (int i = 0; i < count; ++i) {
        const int id = idOf(i);
        int r = getShutterMode(id);
        if (r)
            return r;
        // Read after the shutter request has been answered, so that the copy carries the answer
        // and not an older mode.
        const CAutoAdjustTargetValues values = readTarget(id);
        AA_TRACE("adjustInitFunc", "%s%d %s%d", "TextEdit: PJ", i + 1,
                 "Shutter Mode=", values.shutterMode);
        if (values.shutterMode == 0) {
            AA_TRACE("adjustInitFunc", "%s%d", "TextEdit: Shutter Open PJ", i + 1);
            r = setShutter(id, 0);
            if (r)
                return r;
            AA_TRACE("adjustInitFunc", "%s%d", "TextEdit: Shutter Open PJ", i + 1);
            opened = true;
        }
        // The known flag is set together with the mode. A run that fails before this point then
        // sends neither blending nor shutter requests for this target.
        edgeBlendingOn[i] = values.edgeBlendingMode != 0;
        edgeBlendingKnown[i] = true;
        r = progressAdd(5);
        if (r)
            return r;
    }
    // One wait covers both projectors, and there is none when no shutter had to be opened. The
    // setting is in seconds, so 3 becomes 3000 ms.
    if (opened) {
        const int seconds = tab->GetShutterOnAfterWait();
        AA_TRACE("adjustInitFunc", "%s%d %s", "TextEdit: ", seconds, "second wait start");
        if (sleepMs(seconds * 1000))
            return ResultCanceled;
        AA_TRACE("adjustInitFunc", "%s%d %s", "TextEdit: ", seconds, "second wait end");
    }

    int r = getCurrentDataBefore();
    if (r)
        return r;
    // With another history index the before values just read are not stored as a new record.
    if (tab->GetHistoryIndex() == 0)
        tab->StoreHistoryBefore();
    r = progressAdd(5);
    if (r)
        return r;

    if (tab->IsLightAdjustEnabled()) {
        for (int i = 0; i < count; ++i) {
            r = setLightMode(i);
            if (r)
                return r;
            setLightAdjust(i, 100, false);
            AA_TRACE("adjustInitFunc", "%s%d %s", "TextEdit: PJ", i + 1,
                     "Initialize Light Adjust=100");
        }
    }
    r = progressAdd(5);
    if (r)
        return r;

    detectSpan = 50;
    r = frameDetectionFunc();
    if (r)
        return r;
    // Fixes the bar at 70 whatever frame detection reached; with one target the parts before it
    // add up to 15 and not 20.
    progressRate = setProgress(70, 0);
    if (progressRate == ResultCanceled)
        return ResultCanceled;

    // With uniformity alone and a fixed reference only the reference is
    // prepared for uniformity.
    bool uniformityTarget[2] = {true, true};
    // referenceProjector counts from 1 and 0 means none. A reference of 2 gives {false, true}, so
    // only the second target has its uniformity cleared.
    if (uniformityOnly && count == 2 && referenceProjector != 0) {
        uniformityTarget[0] = referenceProjector == 1;
        uniformityTarget[1] = referenceProjector == 2;
    }

    for (int i = 0; i < count; ++i) {
        const int id = idOf(i);
        const int n = i + 1;
        // True for the projector the other one is matched to. Its white balance and gamma tone are
        // left alone below, since clearing them would change the standard itself. Black level is
        // cleared on both.
        const bool isReference = referenceProjector != 0 && referenceProjector - 1 == i;

        if (tab->IsPresetEnabled()) {
            const int preset = tab->GetPresetIndex();
            r = setPreset(i, preset);
            if (r)
                return r;
            AA_TRACE("adjustInitFunc", "%s%d %s%d", "TextEdit: PJ", n,
                     "Initialize Preset=", preset);
        }

        if (tab->IsGammaCorrectionEnabled()) {
            const CAutoAdjustTargetValues values = readTarget(id);
            // The record's model flags decide which of the two gamma requests is sent; a model
            // with both flags set gets both.
            if (values.reqVideoModeGamma) {
                r = setGammaCorrection(i, kGammaCorrectionValue);
                if (r)
                    return r;
                AA_TRACE("adjustInitFunc", "%s%d %s%d", "TextEdit: PJ", n,
                         "Initialize Gamma Correction=", kGammaCorrectionValue);
            }
            if (values.reqGainGamma) {
                r = setGammaSettings(i, kGammaSettingsValue);
                if (r)
                    return r;
                AA_TRACE("adjustInitFunc", "%s%d %s%d", "TextEdit: PJ", n,
                         "Initialize Gamma Settings=", kGammaSettingsValue);
            }
        }

        if (tab->IsUniformityEnabled() && uniformityTarget[i]) {
            r = setUniformityMode(id, 1);
            if (r)
                return r;
            AA_TRACE("adjustInitFunc", "%s%d", "TextEdit: Uniformity Mode ON PJ", n);
            const CAutoAdjustTargetValues values = readTarget(id);
            // The grid size is kept in members, not per target, so after the loop it is that of
            // the last target prepared.
            uniX = values.uniformityColumns;
            uniY = values.uniformityRows;
            // Tested before the size is used for the value list. The state is set to 17 first,
            // because the result code alone would not tell the page which text to show.
            if (uniX < 0 || uniY < 0 || uniX > kUniformityMaxColumns || uniY > kUniformityMaxRows) {
                AA_TRACE("adjustInitFunc", "TextEdit: Uniformity grid is larger than 32 x 24.");
                tab->SetUIState(kStateImpossible);
                return ResultFailed;
            }
            // One value per grid cell, 768 for a 32 x 24 grid; the same list is sent for the three
            // colours.
            const QList<int> zeros = QVector<int>(uniX * uniY, 0).toList();
            for (int color = 0; color < 3; ++color) {
                r = request([&]() {
                    emit sigPJSetUniformityParamRequest(id, 0, color, 0, 0, uniX, uniY, zeros);
                });
                if (r)
                    return failureResult();
            }
            AA_TRACE("adjustInitFunc", "%s%d %s", "TextEdit: PJ", n, "Initialize Uniformity All 0");
        }

        if (tab->IsWhiteBalanceEnabled() && !isReference) {
            // The engine's own copy is cleared along with the projector's value, so that later
            // steps count from the same 0 on both sides.
            for (int color = 0; color < 3; ++color)
                wbContrastNow[color][i] = 0;
            const char* const items[3] = {"Initialize White Balance R=0",
                                          "Initialize White Balance G=0",
                                          "Initialize White Balance B=0"};
            for (int color = 0; color < 3; ++color) {
                r = setWhiteBalance(QString::fromLatin1(kColorNames[color]), i, 0, false);
                if (r)
                    return r;
                AA_TRACE("adjustInitFunc", "%s%d %s", "TextEdit: PJ", n, items[color]);
            }
        }

        if (tab->IsBlackLevelEnabled() && blackLevelCanRun()) {
            // The running levels go to 0 before the requests, whose last argument is declared as a
            // step and not as a level.
            for (int channel = 0; channel < 4; ++channel)
                blackLevelNow[channel][i] = 0;
            const char* const items[4] = {
                "Initialize Black Level REF=0", "Initialize Black Level R=0",
                "Initialize Black Level G=0", "Initialize Black Level B=0"};
            for (int channel = 0; channel < 4; ++channel) {
                r = setBlackLevel(QStringLiteral("CENTER"),
                                  QString::fromLatin1(kBlackNames[channel]), i, 0);
                if (r)
                    return r;
                AA_TRACE("adjustInitFunc", "%s%d %s", "TextEdit: PJ", n, items[channel]);
            }
        }

        if (tab->IsGammaToneEnabled() && !isReference) {
            r = setGammaToneMode(id, 1);
            if (r)
                return r;
            AA_TRACE("adjustInitFunc", "%s%d", "TextEdit: Gamma Tone Mode ON PJ", n);
            const CAutoAdjustTargetValues values = readTarget(id);
            const char* const suffixes[3] = {"% R=0", "% G=0", "% B=0"};
            for (int point = 0; point < kGammaPoints; ++point) {
                for (int color = 0; color < 3; ++color)
                    gammaNow[color][i][point] = 0;
                for (int color = 0; color < 3; ++color) {
                    // The copy was taken before this loop, so it still shows the projector's old
                    // values. Points already at 0 are passed over, which saves up to 18 requests
                    // per target.
                    if (values.GammaTone(color, point) == 0)
                        continue;
                    r = setGammaTone(QString::fromLatin1(kColorNames[color]), i, point, 0);
                    if (r)
                        return r;
                    AA_TRACE("adjustInitFunc", "%s%d %s %d%s", "TextEdit: PJ", n,
                             "Initialize Gamma Tone", kGammaLevels[point], suffixes[color]);
                }
            }
        }

        r = progressAdd(15);
        if (r)
            return r;
    }

    AA_TRACE("adjustInitFunc", "TextEdit: Initialize END\n");
    return 0;
}

// Searches for the frames and adjusts nothing, so input, blending and markers are put back before
// the result is shown. The run then stays alive until the page closes its view with 19, and the
// outcome of that wait is the result of the test.
int AutoAdjustThread::frameTest()
{
    tab->SetProgressStep(1, kCaptionFrameDetect);
    progressRate = setProgress(0, 0);
    if (progressRate == ResultCanceled)
        return ResultCanceled;
    if (m_Demo) {
        int r = demoTicks();
        if (r)
            return r;
        // 1 before the message, so that a quick close (19) is not
        // overwritten.
        tab->SetUIState(kStateRunning);
        emit sigFrameDetectionFinishToUI();
        return waitUIStateChange(kStateFrameTestClosed);
    }

    const int count = targetCount();
    if (const int r = markersOff())
        return r;
    int r = frameDetectionSingleExec();
    if (r)
        return r;

    // Both inputs are switched back before the second loop waits for either projector, so the two
    // changes overlap and are not waited for one after the other.
    for (int i = 0; i < count; ++i) {
        const int id = idOf(i);
        restoreDynamicContrast(i);
        r = setEdgeBlendingMode(id, edgeBlendingOn[i] ? 1 : 0);
        if (r)
            return r;
        r = restoreInput(i);
        if (r)
            return r;
        AA_TRACE("frameDetectionSingleExec", "%s%d", "TextEdit: Input Signal=", savedInput[i]);
    }
    for (int i = 0; i < count; ++i) {
        const int id = idOf(i);
        if (savedInput[i] != 1) {
            r = waitLampMode(i);
            // Only a cancel ends the test here; another failure of the wait is passed over, as the
            // frames have been found by now.
            if (r == ResultCanceled)
                return r;
        }
        restoreMarkers(id, i);
    }
    tab->SetUIState(kStateRunning);
    emit sigFrameDetectionFinishToUI();
    return waitUIStateChange(kStateFrameTestClosed);
}

int AutoAdjustThread::frameDetectionSingleExec()
{
    progressRate = 0;
    detectStep = 0;
    // Here the search has the whole bar, against a share of 50 within a full run.
    detectSpan = 100;
    AA_TRACE("frameDetectionSingleExec", "TextEdit: Frame Detection Single Execute Start");
    bool opened = false;
    for (int i = 0; i < targetCount(); ++i) {
        const int id = idOf(i);
        int r = getShutterMode(id);
        if (r)
            return r;
        const CAutoAdjustTargetValues values = readTarget(id);
        AA_TRACE("frameDetectionSingleExec", "%s%d %s%d", "TextEdit: PJ", i + 1,
                 "Shutter Mode=", values.shutterMode);
        if (values.shutterMode == 0) {
            r = setShutter(id, 0);
            if (r)
                return r;
            opened = true;
        }
        edgeBlendingOn[i] = values.edgeBlendingMode != 0;
        edgeBlendingKnown[i] = true;
    }
    if (opened) {
        const int seconds = tab->GetShutterOnAfterWait();
        AA_TRACE("frameDetectionSingleExec", "%s%d %s", "TextEdit: ", seconds, "second wait start");
        if (sleepMs(seconds * 1000))
            return ResultCanceled;
        AA_TRACE("frameDetectionSingleExec", "%s%d %s", "TextEdit: ", seconds, "second wait end");
    }
    // The result is kept until the end line is traced, so the trace has its closing line after a
    // failed search as well.
    const int r = frameDetectionFunc();
    AA_TRACE("frameDetectionSingleExec", "TextEdit: Frame Detection Single Execute End");
    return r;
}

int AutoAdjustThread::resultsStep()
{
    const int count = targetCount();
    for (int i = 0; i < count; ++i) {
        const int id = idOf(i);
        restoreDynamicContrast(i);
        int r = 0;
        // Blending goes back to its starting mode here when no other adjustment was chosen.
        if (uniformityOnly) {
            r = setEdgeBlendingMode(id, edgeBlendingOn[i] ? 1 : 0);
            if (r)
                return r;
        }
        r = restoreInput(i);
        if (r)
            return r;
        AA_TRACE("run", "%s%d", "TextEdit: Input Signal=", savedInput[i]);
        if (sleepMs(1000))
            return ResultCanceled;
    }
    for (int i = 0; i < count; ++i) {
        const int id = idOf(i);
        const int n = i + 1;
        if (savedInput[i] != 1)
            waitLampMode(i);
        restoreMarkers(id, i);
        // Only a cancel ends the run here; a refusal is passed over.
        if (tab->IsPresetEnabled()) {
            // The preset and the gamma values sent during initialization are sent once more, after
            // the input has been restored.
            const int preset = tab->GetPresetIndex();
            if (setPreset(i, preset) == ResultCanceled)
                return ResultCanceled;
            AA_TRACE("run", "%s%d %s%d", "TextEdit: PJ", n, "Set Preset=", preset);
        }
        if (tab->IsGammaCorrectionEnabled()) {
            const CAutoAdjustTargetValues values = readTarget(id);
            if (values.reqVideoModeGamma) {
                if (setGammaCorrection(i, kGammaCorrectionValue) == ResultCanceled)
                    return ResultCanceled;
                AA_TRACE("run", "%s%d %s%d", "TextEdit: PJ", n,
                         "Set Gamma Correction=", kGammaCorrectionValue);
            }
            if (values.reqGainGamma) {
                if (setGammaSettings(i, kGammaSettingsValue) == ResultCanceled)
                    return ResultCanceled;
                AA_TRACE("run", "%s%d %s%d", "TextEdit: PJ", n,
                         "Set Gamma Settings=", kGammaSettingsValue);
            }
        }
        // Whole-number division: two targets add 50 each, a single one adds 100.
        const int r = progressAdd(100 / count); // count >= 1 inside the loop
        if (r)
            return r;
    }
    tab->SetUIState(kStateFinished);
    lastUIState = kStateFinished;
    return 0;
}

void AutoAdjustThread::endRun(int result)
{
    // A cancel that arrives after the last step has succeeded still counts. It turns 0 into -2000
    // here, so the restores below run.
    if (tab->GetCancelState() == kStateCanceled && result == 0)
        result = ResultCanceled;
    if (result != 0) {
        // The restores are requests of their own and leave their states
        // behind; the failure's state is what the page's text is chosen by,
        // so it is put back once they are done.
        const int failState = m_CameraFault ? m_CameraFault : tab->GetUIState();
        // A camera fault noted during the run has priority over the state read last, since later
        // exchanges may have overwritten the state that told of it. After a cancel no failure
        // state is put back.
        restoreAfterFailure();
        if (result != ResultCanceled && IsFailureState(failState))
            tab->SetUIState(failState);
    }
    AA_TRACE("run", "TextEdit: Auto Adjustment END\n\n");
    // Points and result are handed over before the signal, because the page may read them as soon
    // as it receives it.
    tab->SetMeasurePoints(measureX, measureY);
    tab->SetRunResult(result);
    emit sigAdjustFinishToUI();
}

void AutoAdjustThread::restoreAfterFailure()
{
    const int count = targetCount();
    if (m_Demo) {
        // A demo run changes nothing but may be asked to put blending back.
        if (tab->GetCancelState() == kStateCanceled) {
            for (int i = 0; i < count; ++i)
                setEdgeBlendingMode(idOf(i), edgeBlendingOn[i] ? 1 : 0);
        }
        return;
    }
    // Best effort, per target: every request goes out even when an earlier
    // one failed.
    for (int i = 0; i < count; ++i) {
        const int id = idOf(i);
        restoreDynamicContrast(i);
        // Without this guard a run that failed early would send the default of false and turn
        // blending off on a projector whose mode was never read.
        if (edgeBlendingKnown[i])
            setEdgeBlendingMode(id, edgeBlendingOn[i] ? 1 : 0);
        // -1 means the input was not read, so there is nothing to go back to.
        if (savedInput[i] >= 0)
            restoreInput(i);
        if (edgeBlendingKnown[i])
            setShutter(id, 0);
        restoreMarkers(id, i);
    }
}

// The page's cancel state stays 18 until the run has ended, while its
// handshake state may already have moved on.
int AutoAdjustThread::failureResult() const
{
    // Decides whether a failed request is reported as a cancel. An answer can fail because the
    // user canceled while it was pending, and reporting that as -1000 would make the page show an
    // error.
    if (m_Clock.IsStopped() || tab->GetCancelState() == kStateCanceled)
        return ResultCanceled;
    return tab->GetUIState() == kStateCanceled ? ResultCanceled : ResultFailed;
}

int AutoAdjustThread::cancelResult() const
{
    // The same test as in failureResult, but with 0 when nothing was canceled, so it can be called
    // where no request has failed.
    if (m_Clock.IsStopped() || tab->GetCancelState() == kStateCanceled)
        return ResultCanceled;
    return tab->GetUIState() == kStateCanceled ? ResultCanceled : 0;
}

int AutoAdjustThread::wbChannelOf(const QString& name)
{
    if (name == QLatin1String("R"))
        return 3;
    if (name == QLatin1String("G"))
        return 4;
    if (name == QLatin1String("B"))
        return 5;
    // An unknown name gives -1 here, while the two lookups below fall back to 0.
    return -1;
}

int AutoAdjustThread::blackParamOf(const QString& name)
{
    if (name == QLatin1String("R"))
        return 1;
    if (name == QLatin1String("G"))
        return 2;
    if (name == QLatin1String("B"))
        return 3;
    // REF comes here, and so does an unknown name, so a misspelled channel would act on REF.
    return 0;
}

int AutoAdjustThread::gammaColorOf(const QString& name)
{
    if (name == QLatin1String("G"))
        return 1;
    if (name == QLatin1String("B"))
        return 2;
    // R takes this path along with unknown names.
    return 0;
}

int AutoAdjustThread::addGammaNow(int index, int color, int point, int delta)
{
    // A bad index changes nothing and returns 0, which is also a possible level, so the caller
    // cannot tell the two apart.
    if (index < 0 || index > 1 || color < 0 || color > 2 || point < 0 || point >= kGammaPoints)
        return 0;
    int& value = gammaNow[color][index][point];
    // Keeps the running value in the range of a signed byte: 120 + 10 is stored as 127, -120 - 20
    // as -128. The sum beyond the limit is lost, so a later step of -10 from 127 gives 117.
    value = qBound(-128, value + delta, 127);
    return value;
}

void AutoAdjustThread::checkBlackReference(int first, int second, const QString& name)
{
    // Rewritten on each call, so a call for R, G or B clears what an earlier REF call found. For
    // REF, 40 and 35 give true; equal values give false.
    blackRefLower = name == QLatin1String("REF") && second < first;
}
