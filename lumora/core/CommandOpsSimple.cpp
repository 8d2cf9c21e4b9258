// The simple operations: at most one request of their own after the common
// start steps. Power, the picture, sound and on-screen mutes, the lens
// mute, lens home, lens calibration, identification, the reads of lamp
// mode, orientation, installation position, shutter and input status, and
// the mute-all schedule.
//
// Steps: 1 to 3 start steps, 5 the operation's decision, 6 (and 7 for the
// two-way operations) the reply of its request.

#include "core/CommandFunctions.h"

#include "core/DeviceAccess.h"
#include "core/ProtocolConstants.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"

namespace {

using Flag = bool CModelProfile::*;

const int kStepDecide = 5;
const int kStepFirstReply = 6;
const int kStepSecondReply = 7;

bool Has(const CProjectorData* record, Flag flag)
{
    return record->m_ModelProfile && record->m_ModelProfile->*flag;
}

// Picture, sound and on-screen mute: request indices, flags and the record
// values written before the request and after its reply.
struct SwitchRow
{
    int key;
    Flag onFlag;
    Flag offFlag;
    int onIndex;
    int offIndex;
    CVariantParameter CProjectorData::*preset1;
    CVariantParameter CProjectorData::*preset2;
    CVariantParameter CProjectorData::*value;
};

const SwitchRow kSwitches[] = {
    {CommandEventKey::SetPictureMute, &CModelProfile::SetPicMuteOn, &CModelProfile::SetPicMuteOff,
     5, 6, &CProjectorData::m_PictureMute, &CProjectorData::m_RawPictureMute,
     &CProjectorData::m_PictureMute},
    {CommandEventKey::SetSoundMute, &CModelProfile::SetSndMuteOn, &CModelProfile::SetSndMuteOff,
     7, 8, nullptr, nullptr, &CProjectorData::m_SoundMute},
    {CommandEventKey::SetOSDMute, &CModelProfile::SetOsdMuteOn, &CModelProfile::SetOsdMuteOff, 9,
     10, &CProjectorData::m_OnScreenMute, &CProjectorData::m_RawOnScreenMute,
     &CProjectorData::m_OnScreenMute},
};

// Commands without values: lens home, identification, lens mute, lens
// calibration.
struct OneShotRow
{
    int key;
    Flag flag;
    int index;
    // -1: nothing is written before the request.
    int shutterPreset;
};

const OneShotRow kOneShots[] = {
    {CommandEventKey::LensHomePosition, &CModelProfile::SetLensHomePosition, 29, -1},
    {CommandEventKey::Identification, &CModelProfile::SetIdentification, 90, -1},
    {CommandEventKey::SetLensMuteOff, &CModelProfile::SetShutter, 22, 1},
    {CommandEventKey::SetLensMuteOn, &CModelProfile::SetShutter, 21, 0},
    {CommandEventKey::SetLensCalibration, &CModelProfile::SetLensCalibration, 31, -1},
};

// Reads that may answer from a value already stored.
struct CachedReadRow
{
    int key;
    Flag flag;
    int index;
    CVariantParameter CProjectorData::*cached;
};

const CachedReadRow kCachedReads[] = {
    {CommandEventKey::GetLampMode, &CModelProfile::ReqLampMode, 41, &CProjectorData::m_LampMode},
    {CommandEventKey::GetOrientation, &CModelProfile::ReqOrientation, 42,
     &CProjectorData::m_Orientation},
    {CommandEventKey::GetInstallationPosition, &CModelProfile::ReqInstallationPosition, 19,
     &CProjectorData::m_InstallationPosition},
    {CommandEventKey::GetShutterMode, &CModelProfile::ReqShutter, 68,
     &CProjectorData::m_ShutterMode},
    // The input read tests and clears the input mark, while its reply
    // fills the test-pattern state.
    {CommandEventKey::GetInputTerminal, &CModelProfile::ReqInputTerminal, 35,
     &CProjectorData::m_InputTerminalMark},
};

template <class Row, size_t N> const Row* FindRow(const Row (&rows)[N], int key)
{
    for (const Row& row : rows) {
        if (row.key == key)
            return &row;
    }
    return nullptr;
}

// The one value of the power and mute events.
unsigned char FirstValue(CEventBase* event)
{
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
    default:
        return 0;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Power

void CCommandFunctions::SetPowerProc(CEventBase* event)
{
    bool starting = false;
    CProjectorData* record = BeginStep(event, CommandEventKey::SetPower, &starting);
    if (!record)
        return;
    if (starting)
        AddParameterUChar(record, FirstValue(event));
    if (!RunStartSteps(record))
        return;

    switch (record->m_Step) {
    case kStepDecide:
        // Power on goes out even in power-save standby; power off does not.
        if (GetParameterUChar(record, 0) == 1) {
            if (Has(record, &CModelProfile::SetPowerOn))
                SendRequest(record, 2, nullptr, kStepFirstReply);
            else
                FinishSequence(record, 0);
        } else if (record->m_PowerSaveStandby.GetBool()) {
            FinishWithError(record, ProtocolConstants::ResultPowerSaveStandby);
        } else if (Has(record, &CModelProfile::SetPowerOff)) {
            SendRequest(record, 3, nullptr, kStepSecondReply);
        } else {
            FinishSequence(record, 0);
        }
        break;
    case kStepFirstReply:
    case kStepSecondReply:
        ParseReply(record, record->m_Step == kStepFirstReply ? 2 : 3);
        FinishSequence(record, 0);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Two-way switches

void CCommandFunctions::f_RunSwitch(CEventBase* event, int key)
{
    const SwitchRow* row = FindRow(kSwitches, key);
    bool starting = false;
    CProjectorData* record = BeginStep(event, key, &starting);
    if (!record || !row)
        return;
    if (starting)
        AddParameterUChar(record, FirstValue(event));
    if (!RunStartSteps(record))
        return;

    const unsigned char value = GetParameterUChar(record, 0);
    switch (record->m_Step) {
    case kStepDecide: {
        if (record->m_PowerSaveStandby.GetBool()) {
            FinishWithError(record, ProtocolConstants::ResultPowerSaveStandby);
            return;
        }
        const bool on = value == 1;
        if (!Has(record, on ? row->onFlag : row->offFlag)) {
            FinishSequence(record, 0);
            return;
        }
        if (row->preset1) {
            (record->*(row->preset1)).SetInt(on ? 1 : 0);
            (record->*(row->preset2)).SetInt(on ? 1 : 0);
        }
        SendRequest(record, on ? row->onIndex : row->offIndex, nullptr,
                    on ? kStepFirstReply : kStepSecondReply);
        break;
    }
    case kStepFirstReply:
    case kStepSecondReply:
        ParseReply(record, record->m_Step == kStepFirstReply ? row->onIndex : row->offIndex);
        (record->*(row->value)).SetInt(value);
        FinishSequence(record, 0);
        break;
    default:
        break;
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
    bool starting = false;
    CProjectorData* record = BeginStep(event, key, &starting);
    if (!record || !row)
        return;
    if (!RunStartSteps(record))
        return;

    switch (record->m_Step) {
    case kStepDecide:
        if (record->m_PowerSaveStandby.GetBool()) {
            FinishWithError(record, ProtocolConstants::ResultPowerSaveStandby);
        } else if (Has(record, row->flag)) {
            if (row->shutterPreset >= 0)
                record->m_ShutterMode.SetInt(row->shutterPreset);
            SendRequest(record, row->index, nullptr, kStepFirstReply);
        } else {
            FinishSequence(record, 0);
        }
        break;
    case kStepFirstReply:
        ParseReply(record, row->index);
        FinishSequence(record, 0);
        break;
    default:
        break;
    }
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
    bool starting = false;
    CProjectorData* record = BeginStep(event, key, &starting);
    if (!record || !row)
        return;
    if (starting) {
        CVariantParameter& cached = record->*(row->cached);
        if (static_cast<CCommandFunctionsEvent*>(event)->cache && cached.IsUpdated()) {
            // Answered from the record: nothing is asked, and the connection
            // is let go.
            if (m_DeviceAccess)
                m_DeviceAccess->Disconnect(record->m_RunningTargetId);
            FinishSequence(record, 0);
            return;
        }
        cached.Clear(false);
    }
    if (!RunStartSteps(record))
        return;

    switch (record->m_Step) {
    case kStepDecide:
        if (record->m_PowerSaveStandby.GetBool())
            FinishWithError(record, ProtocolConstants::ResultPowerSaveStandby);
        else if (Has(record, row->flag))
            SendRequest(record, row->index, nullptr, kStepFirstReply);
        else
            FinishSequence(record, 0);
        break;
    case kStepFirstReply:
        ParseReply(record, row->index);
        FinishSequence(record, 0);
        break;
    default:
        break;
    }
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
int MuteAllStep(int stage, bool on) { return 6 + 2 * stage + (on ? 0 : 1); }
int MuteAllIndex(int stage, bool on) { return 5 + 2 * stage + (on ? 0 : 1); }
Flag MuteAllFlag(int stage, bool on) { return on ? kSwitches[stage].onFlag : kSwitches[stage].offFlag; }
} // namespace

void CCommandFunctions::SetMuteAllScheduleProc(CEventBase* event)
{
    bool starting = false;
    CProjectorData* record = BeginStep(event, CommandEventKey::SetMuteAllSchedule, &starting);
    if (!record)
        return;
    if (starting)
        AddParameterUChar(record, FirstValue(event));
    if (!RunStartSteps(record))
        return;

    const unsigned char value = GetParameterUChar(record, 0);
    const bool on = value == 1;
    int nextStage = 0;
    if (record->m_Step == kStepDecide) {
        bool any = false;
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
        const int stage = (record->m_Step - 6) / 2;
        ParseReply(record, MuteAllIndex(stage, on));
        (record->*(kSwitches[stage].value)).SetInt(value);
        nextStage = stage + 1;
    } else {
        return;
    }
    for (int stage = nextStage; stage < 3; ++stage) {
        if (Has(record, MuteAllFlag(stage, on))) {
            SendRequest(record, MuteAllIndex(stage, on), nullptr, MuteAllStep(stage, on));
            return;
        }
    }
    FinishSequence(record, 0);
}
