/*
 * Carries the engine's exchanges with projectors and camera. An exchange writes a pending state to
 * the page, emits a signal and polls the page in waitUIStateChange until the answer state, a
 * failure, a cancel or the time limit. There is a single state for the page, so requests must
 * follow one another and cannot overlap. The wait leaves its final state in lastUIState, from
 * which the callers tell a refusal from other failures. Setters differ in whether they send a
 * value as given or first add a step to the engine's own copy.
 */
#include "autoadjust/engine/AutoAdjustThread.h"

#include "autoadjust/engine/AutoAdjustHost.h"
#include "autoadjust/engine/AutoAdjustTrace.h"
#include "base/GainId.h"

namespace {

constexpr int kStateRunning = 1;
constexpr int kStateCaptureFailed = 5;
constexpr int kStateCameraFailed = 6;
// Projector requests go from 7 to 8, or to 9 when refused; camera settings go from 12 to 13.
constexpr int kStateRequestPending = 7;
constexpr int kStateRequestDone = 8;
constexpr int kStateRequestFailed = 9;
constexpr int kStateCameraPending = 12;
constexpr int kStateCameraDone = 13;
constexpr int kStateCanceled = 18;
constexpr int kStateFrameTestClosed = 19;

// Nominal limit of one wait, counted in pauses.
constexpr int kWaitLimitMs = 60000;
// Nominal time a camera may stay not ready before that is a camera start
// failure.
constexpr int kCameraStartLimitMs = 10000;

constexpr int kGainWhiteBalance = Gain::RefWhiteBalance;
constexpr int kGainLightAdjust = Gain::LightAdjust;
// Dynamic contrast is the main gain of this class.
constexpr int kGainDynamicContrast = Gain::PresetOther;
constexpr int kLampRounds = 31;
constexpr int kLampRoundMs = 1000;

} // namespace

// Returns 0 once the page shows the expected state, ResultCanceled on a cancel or a stopped clock,
// otherwise ResultFailed. The cancel is tested before the expected state, so it wins over an
// answer that has arrived at the same time.
int AutoAdjustThread::waitUIStateChange(int expected)
{
    int elapsed = 0;
    for (;;) {
        if (m_Clock.IsStopped())
            return ResultCanceled;
        // Kept in a member because callers look at it after the wait, when the page may have moved
        // on.
        lastUIState = tab->GetUIState();
        const int notReady = tab->IsCaptureNotReady();
        if (tab->GetCancelState() == kStateCanceled) {
            tab->SetUIState(kStateCanceled);
            AA_TRACE("waitUIStateChange", "TextEdit: User canceled");
            return ResultCanceled;
        }
        if (lastUIState == expected) {
            // An answer that comes while the camera is still busy is held
            // until it is ready, for as long as a camera may take to start;
            // the held time counts toward the limit. After a camera fault
            // nothing is held: the run is ending.
            const int ready = notReady ? pollCameraReady() : 0;
            // A result of 1 means the camera is still busy: control goes on to the limit and the
            // pause below, and the answer is looked at again in the next round.
            if (ready == 0)
                return 0;
            if (ready < 0)
                return ResultFailed;
        } else if (lastUIState == kStateCaptureFailed) {
            AA_TRACE("waitUIStateChange", "TextEdit: Capture failed");
            noteCameraFault(kStateCaptureFailed);
            return ResultFailed;
        } else if (lastUIState == kStateCameraFailed) {
            AA_TRACE("waitUIStateChange", "TextEdit: Camera startup failed");
            noteCameraFault(kStateCameraFailed);
            return ResultFailed;
        } else if (lastUIState == kStateRequestFailed) {
            AA_TRACE("waitUIStateChange", "TextEdit: The command execution failed.");
            return ResultFailed;
        }
        // The time is a sum of nominal pauses, not a clock reading. The wait for state 19 has no
        // limit.
        if (elapsed > kWaitLimitMs && expected != kStateFrameTestClosed) {
            AA_TRACE("waitUIStateChange", "TextEdit: No response.");
            return ResultFailed;
        }
        elapsed += CAutoAdjustClock::PauseMs;
        if (m_Clock.Pause())
            return ResultCanceled;
    }
}

// Returns 0 if nothing needs to be held, 1 while the camera may still start, and -1 once its time
// is up. A start of -1 means that no busy period is being timed. If the camera is first seen busy
// at 2000 ms, the result is 1 up to 11999 and -1 at 12000.
int AutoAdjustThread::pollCameraReady()
{
    // An undo or redo run takes no picture: the camera does not hold it.
    if (m_Demo || m_CameraFault || m_UndoRedo || tab->IsCaptureNotReady() == 0) {
        m_NotReadySinceMs = -1;
        return 0;
    }
    const qint64 now = m_Clock.NominalMsecs();
    if (m_NotReadySinceMs < 0)
        m_NotReadySinceMs = now;
    if (now - m_NotReadySinceMs < kCameraStartLimitMs)
        return 1;
    AA_TRACE("waitUIStateChange", "TextEdit: Camera startup failed");
    tab->SetUIState(kStateCameraFailed);
    noteCameraFault(kStateCameraFailed);
    return -1;
}

// Keeps the first fault: a 6 after a 5 leaves 5.
void AutoAdjustThread::noteCameraFault(int state)
{
    if (!m_CameraFault)
        m_CameraFault = state;
}

// The emission runs inside this call, so the callers' lambdas may capture their locals by
// reference.
int AutoAdjustThread::request(const std::function<void()>& emitRequest)
{
    // 7 first, so that an 8 left by the previous request cannot end this
    // wait.
    tab->SetUIState(kStateRequestPending);
    emitRequest();
    return waitUIStateChange(kStateRequestDone);
}

// Turns a refusal (state 9) into 0 and sets the page back to running; a timeout or camera failure
// stays ResultFailed. It has to be called directly after the wait, while lastUIState still belongs
// to it.
int AutoAdjustThread::tolerantResult(int waited)
{
    if (waited == 0)
        return 0;
    if (waited == ResultCanceled)
        return ResultCanceled;
    // The state the wait ended on: the page may already have written the
    // next one.
    const int state = lastUIState;
    if (state == kStateCanceled)
        return ResultCanceled;
    if (state == kStateRequestFailed) {
        tab->SetUIState(kStateRunning);
        return 0;
    }
    return ResultFailed;
}

// ---- Presets and gamma correction. ----

int AutoAdjustThread::setPreset(int index, int value)
{
    const int id = idOf(index);
    if (id < 0)
        return ResultFailed;
    return strictResult(request([&]() { emit sigPJSetGainPresetRequest(id, value); }));
}

// Unlike setPreset, a refusal counts as success here.
int AutoAdjustThread::setPresetById(int id, int value)
{
    return tolerantResult(request([&]() { emit sigPJSetGainPresetRequest(id, value); }));
}

int AutoAdjustThread::setGammaCorrection(int index, int value)
{
    const int id = idOf(index);
    if (id < 0)
        return ResultFailed;
    return tolerantResult(request([&]() { emit sigPJSetGainGammaCorrectionRequest(id, value); }));
}

int AutoAdjustThread::setGammaSettings(int index, int value)
{
    const int id = idOf(index);
    if (id < 0)
        return ResultFailed;
    return tolerantResult(request([&]() { emit sigPJSetGainGammaSettingsRequest(id, value); }));
}

// Passes a refusal through strictResult, while the variant by index above tolerates it.
int AutoAdjustThread::setGammaCorrectionById(int id, int value)
{
    return strictResult(request([&]() { emit sigPJSetGainGammaCorrectionRequest(id, value); }));
}

int AutoAdjustThread::setGammaSettingsById(int id, int value)
{
    return strictResult(request([&]() { emit sigPJSetGainGammaSettingsRequest(id, value); }));
}

// ---- White balance. ----

int AutoAdjustThread::getWhiteBalance(const QString& color, int index)
{
    const int id = idOf(index);
    if (id < 0)
        return ResultFailed;
    const int channel = wbChannelOf(color);
    const int waited =
        request([&]() { emit sigPJGetRefWhiteBalance(id, kGainWhiteBalance, channel); });
    if (waited)
        return failureResult();
    if (channel < 0)
        return 0;
    return readTarget(id).Gain(Gain::Id(kGainWhiteBalance, channel));
}

// value is a step, whatever isRelative says. With 10 in the copy, a step of -2 stores 8 and sends
// 8.
int AutoAdjustThread::setWhiteBalance(const QString& color, int index, int value, bool isRelative)
{
    Q_UNUSED(isRelative);
    const int id = idOf(index);
    if (id < 0)
        return ResultFailed;
    const int channel = wbChannelOf(color);
    // The engine keeps its own copy: the step is added to it and the sum
    // goes out as an absolute value.
    int sent = 0;
    if (channel >= 0) {
        // Channel 3 is the first row of the copy, hence the offset.
        int& now = wbContrastNow[channel - 3][index];
        now += value;
        sent = now;
    }
    return strictResult(
        request([&]() { emit sigPJSetGainRefWhiteBalanceAdjust(id, channel, sent, false); }));
}

// Sends value and isRelative as given and leaves wbContrastNow alone, so a later setWhiteBalance
// still steps from the old copy.
int AutoAdjustThread::sendWhiteBalance(const QString& color, int index, int value, bool isRelative)
{
    const int id = idOf(index);
    if (id < 0)
        return ResultFailed;
    const int channel = wbChannelOf(color);
    return strictResult(
        request([&]() { emit sigPJSetGainRefWhiteBalanceAdjust(id, channel, value, isRelative); }));
}

int AutoAdjustThread::setWhiteBalanceById(const QString& color, int id, int value, bool isRelative)
{
    const int channel = wbChannelOf(color);
    return strictResult(
        request([&]() { emit sigPJSetGainRefWhiteBalanceAdjust(id, channel, value, isRelative); }));
}

// ---- Black level (always the centre area, position 0). ----

int AutoAdjustThread::getBlackLevel(const QString& color, int index)
{
    const int id = idOf(index);
    if (id < 0)
        return ResultFailed;
    const int param = blackParamOf(color);
    if (request([&]() { emit sigPJGetEdgeBlendingBlackLevel(id, 0, param); }))
        return failureResult();
    return readTarget(id).blackLevel[param].current;
}

int AutoAdjustThread::setBlackLevel(const QString& areaName, const QString& color, int index,
                                    int step)
{
    const int id = idOf(index);
    if (id < 0)
        return ResultFailed;
    const int param = blackParamOf(color);
    int value = 0;
    // For the centre the step is added to the copy and the sum is sent: 12 with a step of 3 sends
    // 15.
    if (areaName == QLatin1String("CENTER")) {
        blackLevelNow[param][index] += step;
        value = blackLevelNow[param][index];
    }
    return strictResult(
        request([&]() { emit sigPJSetEdgeBlendingBlackLevel(id, 0, param, value); }));
}

// Sends an absolute value without changing blackLevelNow.
int AutoAdjustThread::sendBlackLevel(const QString& color, int index, int value)
{
    const int id = idOf(index);
    if (id < 0)
        return ResultFailed;
    return setBlackLevelById(color, id, value);
}

int AutoAdjustThread::setBlackLevelById(const QString& color, int id, int value)
{
    const int param = blackParamOf(color);
    return strictResult(
        request([&]() { emit sigPJSetEdgeBlendingBlackLevel(id, 0, param, value); }));
}

// ---- Gamma tone. ----

int AutoAdjustThread::getGammaTone(const QString& color, int index, int point)
{
    const int id = idOf(index);
    if (id < 0)
        return ResultFailed;
    const int c = gammaColorOf(color);
    if (request([&]() { emit sigPJGetGammaToneValue(id, point, c); }))
        return failureResult();
    return readTarget(id).GammaTone(c, point);
}

// delta is the change, but the projector receives the resulting value that addGammaNow returns.
int AutoAdjustThread::setGammaTone(const QString& color, int index, int point, int delta)
{
    const int id = idOf(index);
    if (id < 0)
        return ResultFailed;
    const int c = gammaColorOf(color);
    const int value = addGammaNow(index, c, point, delta);
    return strictResult(request([&]() { emit sigPJSetGammaToneValue(id, value, point, c); }));
}

// Takes the final value and leaves gammaNow unchanged.
int AutoAdjustThread::setGammaToneById(const QString& color, int id, int point, int value)
{
    const int c = gammaColorOf(color);
    return strictResult(request([&]() { emit sigPJSetGammaToneValue(id, value, point, c); }));
}

// ---- Light. ----

int AutoAdjustThread::getLightAdjust(int index)
{
    const int id = idOf(index);
    if (id < 0)
        return ResultFailed;
    return strictResult(
        request([&]() { emit sigPJGetRefWhiteBalance(id, kGainLightAdjust, Gain::kSubMain); }));
}

int AutoAdjustThread::setLightAdjust(int index, int value, bool isRelative)
{
    const int id = idOf(index);
    if (id < 0)
        return ResultFailed;
    return setLightAdjustById(id, value, isRelative);
}

int AutoAdjustThread::setLightAdjustById(int id, int value, bool isRelative)
{
    return strictResult(request([&]() { emit sigPJSetLightAdjust(id, value, isRelative); }));
}

int AutoAdjustThread::getLampMode(int index)
{
    const int id = idOf(index);
    if (id < 0)
        return ResultFailed;
    return strictResult(request([&]() { emit sigPJGetLampMode(id); }));
}

// ---- Modes, shutter, marker. ----

int AutoAdjustThread::setEdgeBlendingMode(int id, int value)
{
    return strictResult(request([&]() { emit sigPJSetEdgeBlendingMode(id, value); }));
}

int AutoAdjustThread::setGammaToneMode(int id, int value)
{
    return strictResult(request([&]() { emit sigPJSetGammaToneMode(id, value); }));
}

int AutoAdjustThread::setUniformityMode(int id, int value)
{
    return strictResult(request([&]() { emit sigPJSetUniformityMode(id, value); }));
}

int AutoAdjustThread::getShutterMode(int id)
{
    return strictResult(request([&]() { emit sigPJGetShutterMode(id); }));
}

int AutoAdjustThread::setShutter(int id, int value)
{
    return strictResult(request([&]() { emit sigPJSetShutter(id, value); }));
}

int AutoAdjustThread::setEdgeBlendingMarker(int id, int value)
{
    return strictResult(request([&]() { emit sigPJSetEdgeBlendingMarkerRequest(id, value); }));
}

// ---- Camera settings: only a cancel fails the run. ----

int AutoAdjustThread::setExposureValue(int value)
{
    tab->SetUIState(kStateCameraPending);
    emit sigSetExposureValue(value);
    return waitUIStateChange(kStateCameraDone) ? cancelResult() : 0;
}

int AutoAdjustThread::setExposureMode(int mode)
{
    tab->SetUIState(kStateCameraPending);
    emit sigSetExposureMode(mode);
    return waitUIStateChange(kStateCameraDone) ? cancelResult() : 0;
}

int AutoAdjustThread::setGainValue(int value)
{
    tab->SetUIState(kStateCameraPending);
    emit sigSetGainValue(value);
    return waitUIStateChange(kStateCameraDone) ? cancelResult() : 0;
}

// ---- Input, marker mode, lamp. ----

int AutoAdjustThread::restoreInput(int index)
{
    const int id = idOf(index);
    tab->SetUIState(kStateRequestPending);
    // A test pattern that was on before the run stays; the input was never
    // changed then.
    if (index < 0 || index > 1 || savedTestPattern[index] != 0)
        return 0;
    if (id < 0)
        return ResultFailed;
    // An input that frame detection never read is not sent.
    const int input = savedInput[index];
    if (input < 0)
        return 0;
    emit sigPJSetInputRequest(id, input);
    return waitUIStateChange(kStateRequestDone) ? cancelResult() : 0;
}

// Treats failures as tolerantResult does, but is written out so that a refusal can be traced with
// the projector's number.
int AutoAdjustThread::setMarkerMode(int index, int mode)
{
    const int id = idOf(index);
    if (id < 0)
        return ResultFailed;
    const int waited = request([&]() { emit sigPJSetMarkerModeRequest(id, mode); });
    if (waited == 0) {
        AA_TRACE("setMarkerMode", "%s%d %s%d", "TextEdit: Marker Mode=", mode, "PJ", index + 1);
        return 0;
    }
    if (waited == ResultCanceled)
        return ResultCanceled;
    const int state = lastUIState;
    if (state == kStateCanceled)
        return ResultCanceled;
    if (state == kStateRequestFailed) {
        tab->SetUIState(kStateRunning);
        AA_TRACE("setMarkerMode", "%s%d", "TextEdit: Marker Mode command failed. PJ", index + 1);
        return 0;
    }
    return ResultFailed;
}

// Asks for the lamp mode up to 31 times with a pause of one second after each answer. The modes 0,
// 3, 4 and 5 end the wait. Running out of rounds also returns 0, so success does not prove that
// one of these modes was reached.
int AutoAdjustThread::waitLampMode(int index)
{
    const int id = idOf(index);
    for (int round = 0; round < kLampRounds; ++round) {
        const int r = getLampMode(index);
        if (r)
            return r;
        const int lamp = readTarget(id).lampMode;
        // The pause comes before the mode is judged, so even a lamp found ready at once costs one
        // second.
        if (sleepMs(kLampRoundMs))
            return ResultCanceled;
        if (lamp == 0 || lamp == 3 || lamp == 4 || lamp == 5)
            return 0;
    }
    return 0;
}

// ---- Dynamic contrast. ----

int AutoAdjustThread::suspendDynamicContrast()
{
    if (m_TargetIds.isEmpty())
        return 0;
    const CAutoAdjustTargetValues pj1 = readTarget(idOf(0));
    const int preset = tab->GetPresetIndex();
    if (pj1.presetNames.value(preset) != QLatin1String("HIGH-BRIGHT"))
        return 0;
    // The present values are read before the first one is set to 0, so dynamicContrastBefore keeps
    // what was set earlier. Projectors already at 0 are left out below.
    dynamicContrastRead = getDynamicContrast();
    if (dynamicContrastRead != 0)
        return dynamicContrastRead;
    for (int i = 0; i < targetCount(); ++i) {
        if (dynamicContrastBefore[i] == 0)
            continue;
        const int r = setDynamicContrast(i, 0);
        if (r)
            return r;
    }
    return 0;
}

// Only a cancel ends the loop; otherwise each target gets its entry.
int AutoAdjustThread::getDynamicContrast()
{
    for (int i = 0; i < targetCount(); ++i) {
        const int id = idOf(i);
        dynamicContrastBefore[i] = 0;
        const int waited = request(
            [&]() { emit sigPJGetDynamicContrast(id, kGainDynamicContrast, Gain::kSubMain); });
        if (waited == ResultCanceled)
            return ResultCanceled;
        // After another failure the record's value is taken as it is.
        dynamicContrastBefore[i] = readTarget(id).Gain(Gain::Id(kGainDynamicContrast));
    }
    return 0;
}

int AutoAdjustThread::setDynamicContrast(int index, int value)
{
    const int id = idOf(index);
    if (id < 0)
        return ResultFailed;
    // The projector takes dynamic contrast only with edge blending off.
    int r = setEdgeBlendingMode(id, 0);
    if (r) {
        // A refusal to switch edge blending off is passed over and the contrast is still sent;
        // other failures end here.
        if (r == ResultCanceled || lastUIState != kStateRequestFailed)
            return r;
        tab->SetUIState(kStateRunning);
    }
    r = request(
        [&]() { emit sigPJSetDynamicContrast(id, kGainDynamicContrast, Gain::kSubThis, value); });
    if (r) {
        if (r == ResultCanceled)
            return ResultCanceled;
        tab->SetUIState(kStateRunning);
        return 0;
    }
    r = setEdgeBlendingMode(id, 1);
    if (r && r != ResultCanceled && lastUIState == kStateRequestFailed) {
        tab->SetUIState(kStateRunning);
        return 0;
    }
    return r;
}

// Sends the table as three requests, one per colour, each covering uniX by uniY cells from (0, 0).
// Sizes beyond the array are turned down before anything is sent. A failure stops the remaining
// colours.
int AutoAdjustThread::writeUniformityTable(int index)
{
    const int id = idOf(index);
    if (id < 0 || uniX < 0 || uniY < 0 || uniX > UniColumns || uniY > UniRows)
        return ResultFailed;
    for (int color = 0; color < 3; ++color) {
        QList<int> values;
        values.reserve(uniX * uniY);
        // Row by row: with 8 columns the cell x = 2, y = 1 is value 10. The mask keeps the low
        // byte, so -3 goes out as 253.
        for (int y = 0; y < uniY; ++y)
            for (int x = 0; x < uniX; ++x)
                values.append(uniDevice[color][y][x] & 0xFF);
        const int width = uniX;
        const int height = uniY;
        if (request([&]() {
                emit sigPJSetUniformityParamRequest(id, 0, color, 0, 0, width, height, values);
            }))
            return failureResult();
    }
    return 0;
}
