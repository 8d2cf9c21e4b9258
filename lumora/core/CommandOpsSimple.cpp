// The simple operations: at most one request of their own after the common
// start steps. Power, the picture, sound and on-screen mutes, the lens
// mute, lens home, lens calibration, identification, the reads of lamp
// mode, orientation, installation position, shutter and input status, and
// the mute-all schedule.
//
// Steps: 1 to 3 start steps, 5 the operation's decision, 6 (and 7 for the
// two-way operations) the reply of its request.

#include "core/CommandFunctions.h"

#include "core/CommandIndex.h"
#include "core/CommandSteps.h"
#include "core/DeviceAccess.h"
#include "core/ProtocolConstants.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"

namespace {

namespace I = CommandIndex;
using namespace CommandSteps;

// Picture, sound and on-screen mute: request indices, flags and the record
// values written before the request and after its reply.
struct SwitchRow
{
    // Looked up by FindRow with the key the calling Proc passes in, so each key belongs in the
    // table once.
    int key;
    // A mute counts as two capabilities, since a model may offer one direction only. Just the flag
    // for the requested direction is tested.
    Flag onFlag;
    Flag offFlag;
    int onIndex;
    int offIndex;
    // Null when the switch writes nothing ahead of its request, as for sound. f_RunSwitch tests
    // this pointer alone and then uses preset2 too, so set both or neither.
    CVariantParameter CProjectorData::*preset1;
    CVariantParameter CProjectorData::*preset2;
    // Written once the reply has been parsed, with the value the caller passed in. For picture and
    // on-screen mute it is the same field as preset1.
    CVariantParameter CProjectorData::*value;
};

// The row order matters: the mute-all schedule uses its stage number as an index here, so row 0
// must stay picture, row 1 sound and row 2 on-screen. Moving a row changes the order in which that
// schedule sends its requests.
const SwitchRow kSwitches[] = {
    {CommandEventKey::SetPictureMute, &CModelProfile::SetPicMuteOn, &CModelProfile::SetPicMuteOff,
     I::PictureMuteOn, I::PictureMuteOff, &CProjectorData::m_PictureMute,
     &CProjectorData::m_RawPictureMute, &CProjectorData::m_PictureMute},
    {CommandEventKey::SetSoundMute, &CModelProfile::SetSndMuteOn, &CModelProfile::SetSndMuteOff,
     I::SoundMuteOn, I::SoundMuteOff, nullptr, nullptr, &CProjectorData::m_SoundMute},
    {CommandEventKey::SetOSDMute, &CModelProfile::SetOsdMuteOn, &CModelProfile::SetOsdMuteOff,
     I::OsdMuteOn, I::OsdMuteOff, &CProjectorData::m_OnScreenMute,
     &CProjectorData::m_RawOnScreenMute, &CProjectorData::m_OnScreenMute},
};

// Commands without values: lens home, identification, lens mute, lens
// calibration.
struct OneShotRow
{
    int key;
    // Both lens mute rows test the same flag, so a model has either both directions or neither.
    Flag flag;
    int index;
    // -1: nothing is written before the request.
    int shutterPreset;
};

// Lens mute works on the shutter state: mute off presets 1 and mute on presets 0, the reverse of
// the picture mute values, where 1 means muted.
const OneShotRow kOneShots[] = {
    {CommandEventKey::LensHomePosition, &CModelProfile::SetLensHomePosition, I::LensHome, -1},
    {CommandEventKey::Identification, &CModelProfile::SetIdentification, I::IdentifyProjector, -1},
    {CommandEventKey::SetLensMuteOff, &CModelProfile::SetShutter, I::LensMuteOff, 1},
    {CommandEventKey::SetLensMuteOn, &CModelProfile::SetShutter, I::LensMuteOn, 0},
    {CommandEventKey::SetLensCalibration, &CModelProfile::SetLensCalibration, I::LensCalibration,
     -1},
};

// Reads that may answer from a value already stored.
struct CachedReadRow
{
    int key;
    Flag flag;
    int index;
    // Does two jobs: its updated mark decides whether a stored answer will do, and it is cleared
    // before the device is asked.
    CVariantParameter CProjectorData::*cached;
};

const CachedReadRow kCachedReads[] = {
    {CommandEventKey::GetLampMode, &CModelProfile::ReqLampMode, I::LampModeRequest,
     &CProjectorData::m_LampMode},
    {CommandEventKey::GetOrientation, &CModelProfile::ReqOrientation, I::OrientationRequest,
     &CProjectorData::m_Orientation},
    {CommandEventKey::GetInstallationPosition, &CModelProfile::ReqInstallationPosition,
     I::InstallationPositionRequest, &CProjectorData::m_InstallationPosition},
    {CommandEventKey::GetShutterMode, &CModelProfile::ReqShutter, I::ShutterRequest,
     &CProjectorData::m_ShutterMode},
    // The input read tests and clears the input mark, while its reply
    // fills the test-pattern state.
    {CommandEventKey::GetInputTerminal, &CModelProfile::ReqInputTerminal, I::InputStatusRequest,
     &CProjectorData::m_InputTerminalMark},
};

// The one value of the power and mute events.
unsigned char FirstValue(CEventBase* event)
{
    // The casts are unchecked, so the key must match the real class of the event. A new operation
    // that stores its value through this function needs its own case here, otherwise it silently
    // gets 0.
    switch (event->GetKey()) {
    case CommandEventKey::SetPower:
        return static_cast<CCommandFunctionsEventSetPower*>(event)->power;
    case CommandEventKey::SetPictureMute:
        return static_cast<CCommandFunctionsEventSetPictureMute*>(event)->on;
    case CommandEventKey::SetSoundMute:
        return static_cast<CCommandFunctionsEventSetSoundMute*>(event)->on;
    case CommandEventKey::SetOSDMute:
        return static_cast<CCommandFunctionsEventSetOSDMute*>(event)->on;
    case CommandEventKey::SetMuteAllSchedule:
        return static_cast<CCommandFunctionsEventSetMuteAllSchedule*>(event)->value;
    default: return 0;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Power

void CCommandFunctions::SetPowerProc(CEventBase* event)
{
    CProjectorData* record =
        Enter(*this, event, CommandEventKey::SetPower, [&](CProjectorData* starting) {
            // Keeps the value as parameter 0 of the record. The later steps read it from there and
            // not from the event.
            AddParameterUChar(starting, FirstValue(event));
        });
    if (!record)
        return;

    switch (record->m_Step) {
    case kStepDecide:
        // Power on goes out even in power-save standby; power off does not.
        if (GetParameterUChar(record, 0) == 1) {
            // A model without the power-on command ends with result 0 and no request, not with an
            // error.
            if (Has(record, &CModelProfile::SetPowerOn))
                SendRequest(record, I::PowerOn, nullptr, kStepReply);
            else
                FinishSequence(record, 0);
        } else if (record->m_PowerSaveStandby.GetBool()) {
            // Standby is tested before the capability, so in standby a model without power off
            // also reports the standby result.
            FinishWithError(record, ProtocolConstants::ResultPowerSaveStandby);
        } else if (Has(record, &CModelProfile::SetPowerOff)) {
            // Reached for any value other than 1. Waiting in the second reply step, not the first,
            // is what later tells the two requests apart.
            SendRequest(record, I::PowerOff, nullptr, kStepSecondReply);
        } else {
            FinishSequence(record, 0);
        }
        break;
    case kStepReply:
    case kStepSecondReply:
        // The step alone shows which request is being answered: the first reply step belongs to
        // power on, the second to power off.
        ParseReply(record, record->m_Step == kStepReply ? I::PowerOn : I::PowerOff);
        FinishSequence(record, 0);
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Two-way switches

void CCommandFunctions::f_RunSwitch(CEventBase* event, int key)
{
    const SwitchRow* row = FindRow(kSwitches, key);
    if (!row)
        return;
    CProjectorData* record = Enter(*this, event, key, [&](CProjectorData* starting) {
        AddParameterUChar(starting, FirstValue(event));
    });
    if (!record)
        return;

    // Read back from the record, so the deciding step and the reply step work with the same value.
    const unsigned char value = GetParameterUChar(record, 0);
    switch (record->m_Step) {
    case kStepDecide: {
        const bool on = value == 1;
        // The gate comes before the presets, so a refused command leaves the mute fields as they
        // were.
        if (!Gate(*this, record, Has(record, on ? row->onFlag : row->offFlag)))
            return;
        // Picture and on-screen mute take on the wanted state before the request goes out. Sound
        // has no presets and changes only after its reply.
        if (row->preset1) {
            (record->*(row->preset1)).SetInt(on ? 1 : 0);
            (record->*(row->preset2)).SetInt(on ? 1 : 0);
        }
        SendRequest(record, on ? row->onIndex : row->offIndex, nullptr,
                    on ? kStepReply : kStepSecondReply);
        break;
    }
    case kStepReply:
    case kStepSecondReply:
        ParseReply(record, record->m_Step == kStepReply ? row->onIndex : row->offIndex);
        (record->*(row->value)).SetInt(value);
        FinishSequence(record, 0);
        break;
    default: break;
    }
}

void CCommandFunctions::SetPictureMuteProc(CEventBase* event)
{
    f_RunSwitch(event, CommandEventKey::SetPictureMute);
}

void CCommandFunctions::SetSoundMuteProc(CEventBase* event)
{
    f_RunSwitch(event, CommandEventKey::SetSoundMute);
}

void CCommandFunctions::SetOSDMuteProc(CEventBase* event)
{
    f_RunSwitch(event, CommandEventKey::SetOSDMute);
}

// ---------------------------------------------------------------------------
// One-shot commands

void CCommandFunctions::f_RunOneShot(CEventBase* event, int key)
{
    const OneShotRow* row = FindRow(kOneShots, key);
    if (!row)
        return;
    CProjectorData* record = Enter(*this, event, key);
    if (!record)
        return;
    // The function passed in does the shutter preset as a side effect and returns an empty list,
    // as these commands carry no values. Rows with -1 skip the preset.
    RunFrame(*this, record, Has(record, row->flag), row->index, [&] {
        if (row->shutterPreset >= 0)
            record->m_ShutterMode.SetInt(row->shutterPreset);
        return QList<CVariantParameter>();
    });
}

void CCommandFunctions::LensHomePositionProc(CEventBase* event)
{
    f_RunOneShot(event, CommandEventKey::LensHomePosition);
}

void CCommandFunctions::IdentificationProc(CEventBase* event)
{
    f_RunOneShot(event, CommandEventKey::Identification);
}

void CCommandFunctions::SetLensMuteOffProc(CEventBase* event)
{
    f_RunOneShot(event, CommandEventKey::SetLensMuteOff);
}

void CCommandFunctions::SetLensMuteOnProc(CEventBase* event)
{
    f_RunOneShot(event, CommandEventKey::SetLensMuteOn);
}

void CCommandFunctions::SetLensCalibrationProc(CEventBase* event)
{
    f_RunOneShot(event, CommandEventKey::SetLensCalibration);
}

// ---------------------------------------------------------------------------
// Cached reads

void CCommandFunctions::f_RunCachedRead(CEventBase* event, int key)
{
    const CachedReadRow* row = FindRow(kCachedReads, key);
    if (!row)
        return;
    CProjectorData* record = Enter(*this, event, key, [&](CProjectorData* starting) {
        CVariantParameter& cached = starting->*(row->cached);
        // Both conditions are needed: the caller must accept a stored value, and the record must
        // hold an updated one. Otherwise the device is asked.
        if (static_cast<CCommandFunctionsEvent*>(event)->cache && cached.IsUpdated()) {
            // Answered from the record: nothing is asked, and the connection
            // is let go.
            if (m_DeviceAccess)
                m_DeviceAccess->Disconnect(starting->m_RunningTargetId);
            FinishSequence(starting, 0);
            // The sequence is already finished at this point, so false stops the operation before
            // it reaches the request below.
            return false;
        }
        // Drops the old value before asking, so that it can't pass for the answer to this request.
        cached.Clear(false);
        return true;
    });
    if (!record)
        return;
    RunFrame(*this, record, Has(record, row->flag), row->index,
             [] { return QList<CVariantParameter>(); });
}

void CCommandFunctions::GetLampModeProc(CEventBase* event)
{
    f_RunCachedRead(event, CommandEventKey::GetLampMode);
}

void CCommandFunctions::GetOrientationProc(CEventBase* event)
{
    f_RunCachedRead(event, CommandEventKey::GetOrientation);
}

void CCommandFunctions::GetInstallationPositionProc(CEventBase* event)
{
    f_RunCachedRead(event, CommandEventKey::GetInstallationPosition);
}

void CCommandFunctions::GetShutterModeProc(CEventBase* event)
{
    f_RunCachedRead(event, CommandEventKey::GetShutterMode);
}

void CCommandFunctions::GetInputTerminalProc(CEventBase* event)
{
    f_RunCachedRead(event, CommandEventKey::GetInputTerminal);
}

// ---------------------------------------------------------------------------
// Mute-all schedule: picture, sound and on-screen mute one after the other,
// each where the model has the switch. Nothing in the suite requests it.

namespace {
// Stage 0 picture, 1 sound, 2 on-screen; steps 6/7, 8/9, 10/11 (on/off).
int MuteAllStep(int stage, bool on)
{
    // For example, sound off is stage 1: 6 + 2 + 1 = step 9. SetMuteAllScheduleProc reverses this
    // with (9 - 6) / 2 = 1, so the two formulas must change together.
    return 6 + 2 * stage + (on ? 0 : 1);
}
int MuteAllIndex(int stage, bool on)
{
    // The stage is used as an index without a check and must be 0 to 2.
    return on ? kSwitches[stage].onIndex : kSwitches[stage].offIndex;
}
Flag MuteAllFlag(int stage, bool on)
{
    return on ? kSwitches[stage].onFlag : kSwitches[stage].offFlag;
}
} // namespace

// Unlike the other operations this one can send up to three requests, one per call. The step
// number holds all the progress: each reply leads to the next stage the model supports. With
// picture and on-screen mute only, switching on runs step 6, skips sound, runs step 10 and
// finishes.
void CCommandFunctions::SetMuteAllScheduleProc(CEventBase* event)
{
    CProjectorData* record =
        Enter(*this, event, CommandEventKey::SetMuteAllSchedule, [&](CProjectorData* starting) {
            AddParameterUChar(starting, FirstValue(event));
        });
    if (!record)
        return;

    const unsigned char value = GetParameterUChar(record, 0);
    const bool on = value == 1;
    int nextStage = 0;
    if (record->m_Step == kStepDecide) {
        bool any = false;
        // One supported switch in the wanted direction is enough to go on. This also ensures that
        // the loop below sends a request when entered from this step.
        for (int stage = 0; stage < 3; ++stage)
            any = any || Has(record, MuteAllFlag(stage, on));
        if (!any) {
            FinishWithError(record, ProtocolConstants::ResultMismatch);
            return;
        }
        if (record->m_PowerSaveStandby.GetBool()) {
            FinishWithError(record, ProtocolConstants::ResultPowerSaveStandby);
            return;
        }
    } else if (record->m_Step >= 6 && record->m_Step <= 11) {
        // Integer division maps both steps of a pair to one stage: 10 and 11 both give 2.
        const int stage = (record->m_Step - 6) / 2;
        ParseReply(record, MuteAllIndex(stage, on));
        (record->*(kSwitches[stage].value)).SetInt(value);
        // After on-screen mute this becomes 3, so the loop below doesn't run and the sequence
        // finishes.
        nextStage = stage + 1;
    } else {
        // Any other step is left alone, with nothing sent and the sequence not finished.
        return;
    }
    for (int stage = nextStage; stage < 3; ++stage) {
        if (Has(record, MuteAllFlag(stage, on))) {
            // Returning right after the request keeps one request open at a time. The next stage
            // is chosen only when this reply has come in.
            SendRequest(record, MuteAllIndex(stage, on), nullptr, MuteAllStep(stage, on));
            return;
        }
    }
    // Reached only after a reply, when no later stage is supported.
    FinishSequence(record, 0);
}
