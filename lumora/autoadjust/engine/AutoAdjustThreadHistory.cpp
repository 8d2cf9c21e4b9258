/*
 * Sends a stored set of settings back to up to two projectors, one request at a time. For each
 * slot the order is light, preset and gamma, uniformity, white balance, black level, gamma tone.
 * The requests go through the setters that take a projector id, so they don't depend on the
 * present target list and leave the engine's own copies of the values alone. How a failure is
 * treated differs from setting to setting: some end the run, some are tolerated when the projector
 * refuses, and some are ignored.
 */
#include "autoadjust/engine/AutoAdjustThread.h"

#include "autoadjust/engine/AutoAdjustHistory.h"
#include "autoadjust/engine/AutoAdjustHost.h"

// The undo/redo run: the settings of the history record at the page's
// index go back to the projectors of that record, slot by slot.

namespace {
constexpr int kStateRunning = 1;
constexpr int kStateRequestPending = 7;
constexpr int kStateRequestDone = 8;
constexpr int kStateRequestFailed = 9;

const char* const kWhiteBalanceColors[3] = {"R", "G", "B"};
const char* const kBlackLevelChannels[4] = {"REF", "R", "G", "B"};
const char* const kGammaColors[3] = {"R", "G", "B"};
} // namespace

// Returns 0 or the first result that isn't tolerated; the settings sent up to then are not taken
// back.
int AutoAdjustThread::reapplyHistoryRecord()
{
    AutoAdjustHistoryRecord record;
    tab->GetHistoryRecord(record);

    // A failure the re-apply tolerates: the projector refused (state 9),
    // which leaves 1 and goes on (0); a cancel or any other failure ends
    // the re-apply with its result.
    auto tolerated = [this](int result) {
        if (result == 0)
            return 0;
        // lastUIState belongs to the latest wait, so a result has to be passed in here before
        // another request is made.
        if (result != ResultCanceled && lastUIState == kStateRequestFailed) {
            tab->SetUIState(kStateRunning);
            return 0;
        }
        return result;
    };
    // A request without a wrapper: state 7, the emission, the wait for 8.
    auto raw = [this](const std::function<void()>& emitRequest) {
        tab->SetUIState(kStateRequestPending);
        emitRequest();
        return strictResult(waitUIStateChange(kStateRequestDone));
    };

    for (int k = 0; k < 2; ++k) {
        // An id of 0 marks an empty slot.
        const int id = record.projectorId[k];
        if (id == 0)
            continue;
        // The light value is sent as absolute (false), and even a refusal ends the run.
        int r = setLightAdjustById(id, record.lightAdjust[k], false);
        if (r)
            return r;
        // Preset, gamma correction and gamma settings never end the
        // re-apply; a cancel is noticed at the next wait.
        setPresetById(id, record.picturePreset[k]);
        const CAutoAdjustTargetValues profile = tab->GetHistoryTarget(id);
        if (profile.valid && profile.hasProfile) {
            if (profile.reqVideoModeGamma)
                setGammaCorrectionById(id, record.gammaCorrection[k]);
            if (profile.reqGainGamma)
                setGammaSettingsById(id, record.gammaSettings[k]);
        }

        // Mode 1 is switched on before the values are sent, mode 0 is set after they are saved.
        // Edge blending around the black level and the gamma tone mode below follow the same
        // pattern. A recorded value other than 0 or 1 leaves the mode as it is.
        if (record.uniformityMode[k] == 1) {
            r = setUniformityMode(id, 1);
            if (r)
                return r;
        }
        // The position in this array is the colour number sent with the request: 0 is R, 1 is G, 2
        // is B.
        const QList<int>* lists[3] = {&record.uniformityR[k], &record.uniformityG[k],
                                      &record.uniformityB[k]};
        for (int color = 0; color < 3; ++color) {
            const QList<int> values = *lists[color];
            r = tolerated(raw([&]() {
                emit sigPJSetUniformityParamRequest(
                    id, 0, color, record.uniformityX[k], record.uniformityY[k],
                    record.uniformityWidth[k], record.uniformityHeight[k], values);
            }));
            if (r)
                return r;
        }
        r = tolerated(raw([&]() { emit sigPJSaveUniformityRequest(id, 0); }));
        if (r)
            return r;
        if (record.uniformityMode[k] == 0) {
            r = setUniformityMode(id, 0);
            if (r)
                return r;
        }

        for (int c = 0; c < 3; ++c) {
            r = tolerated(setWhiteBalanceById(QString::fromLatin1(kWhiteBalanceColors[c]), id,
                                              record.contrast[k][c], false));
            if (r)
                return r;
        }
        if (record.edgeBlendingMode[k] == 1) {
            r = tolerated(setEdgeBlendingMode(id, 1));
            if (r)
                return r;
        }
        // The channel order must match the last index of record.blackLevel: REF is 0, then R, G
        // and B.
        for (int ch = 0; ch < 4; ++ch) {
            r = tolerated(setBlackLevelById(QString::fromLatin1(kBlackLevelChannels[ch]), id,
                                            record.blackLevel[k][ch]));
            if (r)
                return r;
        }
        if (record.edgeBlendingMode[k] == 0) {
            r = tolerated(setEdgeBlendingMode(id, 0));
            if (r)
                return r;
        }

        if (record.gammaToneMode[k] == 1) {
            r = setGammaToneMode(id, 1);
            if (r)
                return r;
        }
        // Six points in three colours make 18 requests. The record is indexed by point and then
        // colour, unlike gammaNow, where the colour comes first.
        for (int point = 0; point < 6; ++point) {
            for (int c = 0; c < 3; ++c) {
                r = tolerated(setGammaToneById(QString::fromLatin1(kGammaColors[c]), id, point,
                                               record.gammaTone[k][point][c]));
                if (r)
                    return r;
            }
        }
        // Saved once after the last point, and before a recorded mode of 0 switches gamma tone
        // off.
        r = tolerated(raw([&]() { emit sigPJSaveGammaTone(id, 0); }));
        if (r)
            return r;
        if (record.gammaToneMode[k] == 0) {
            r = setGammaToneMode(id, 0);
            if (r)
                return r;
        }
    }
    return 0;
}
