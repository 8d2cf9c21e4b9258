// The installation, marker and test-pattern operations: the reference lens
// memory options (load by signal, forced mute), the menu angle, the
// orientation, the marker mode and the test pattern. Each writes one setting
// with one request of its own after the common start steps.
//
// Steps: 1 to 3 start steps, 5 the decision (standby, the model's flag, the
// record change and the request), 6 the reply of the request.

#include "core/CommandFunctions.h"

#include "core/CommandIndex.h"
#include "core/ProtocolConstants.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"

namespace {

namespace I = CommandIndex;
using Flag = bool CModelProfile::*;

const int kStepDecide = 5;
const int kStepReply = 6;

bool Has(const CProjectorData* record, Flag flag)
{
    return record->m_ModelProfile && record->m_ModelProfile->*flag;
}

// The five single-value settings: the model's flag, the record member the
// value goes to before the request, the request, and the option byte that
// leads the value in the reference lens memory request (-1: none).
struct SettingRow
{
    int key;
    Flag flag;
    CVariantParameter CProjectorData::*member;
    int index;
    int option;
};

const SettingRow kSettings[] = {
    {CommandEventKey::SetLoadBySignal, &CModelProfile::SetRefLensMemory,
     &CProjectorData::m_LoadBySignal, I::RefLensMemorySet, 0x00},
    {CommandEventKey::SetForcedMute, &CModelProfile::SetRefLensMemory,
     &CProjectorData::m_ForcedMute, I::RefLensMemorySet, 0x01},
    {CommandEventKey::SetMenuAngle, &CModelProfile::SetMenuAngle, &CProjectorData::m_MenuAngle,
     I::MenuAngleSet, -1},
    {CommandEventKey::SetOrientation, &CModelProfile::SetOrientation,
     &CProjectorData::m_Orientation, I::OrientationSet, -1},
    // The reply carries the marker mode in force; the parser stores it.
    {CommandEventKey::SetMarkerMode, &CModelProfile::SetMarkerMode, &CProjectorData::m_MarkerMode,
     I::MarkerModeSet, -1},
};

const SettingRow* FindSetting(int key)
{
    for (const SettingRow& row : kSettings) {
        if (row.key == key)
            return &row;
    }
    return nullptr;
}

// The one value of a single-value setting event.
int SettingValue(CEventBase* event)
{
    switch (event->GetKey()) {
    case CommandEventKey::SetLoadBySignal:
        return static_cast<CCommandFunctionsEventSetLoadBySignal*>(event)->value;
    case CommandEventKey::SetForcedMute:
        return static_cast<CCommandFunctionsEventSetForcedMute*>(event)->value;
    case CommandEventKey::SetMenuAngle:
        return static_cast<CCommandFunctionsEventSetMenuAngle*>(event)->angle;
    case CommandEventKey::SetOrientation:
        return static_cast<CCommandFunctionsEventSetOrientation*>(event)->orientation;
    case CommandEventKey::SetMarkerMode:
        return static_cast<CCommandFunctionsEventSetMarkerMode*>(event)->mode;
    default: return 0;
    }
}

CVariantParameter Byte(int value)
{
    CVariantParameter parameter;
    parameter.SetUChar(static_cast<unsigned char>(value));
    return parameter;
}

// The shape of the five single-value settings.
void RunSetting(CCommandFunctions& engine, CEventBase* event, int key)
{
    const SettingRow* row = FindSetting(key);
    bool starting = false;
    CProjectorData* record = engine.BeginStep(event, key, &starting);
    if (!record || !row)
        return;
    if (starting)
        engine.AddParameterUChar(record, static_cast<unsigned char>(SettingValue(event)));
    if (!engine.RunStartSteps(record))
        return;

    switch (record->m_Step) {
    case kStepDecide: {
        if (record->m_PowerSaveStandby.GetBool()) {
            engine.FinishWithError(record, ProtocolConstants::ResultPowerSaveStandby);
            return;
        }
        if (!Has(record, row->flag)) {
            engine.FinishSequence(record, 0);
            return;
        }
        const unsigned char value = engine.GetParameterUChar(record, 0);
        (record->*(row->member)).SetUChar(value);
        QList<CVariantParameter> params;
        if (row->option >= 0)
            params.append(Byte(row->option));
        params.append(Byte(value));
        engine.SendRequest(record, row->index, &params, kStepReply);
        break;
    }
    case kStepReply:
        engine.ParseReply(record, row->index);
        engine.FinishSequence(record, 0);
        break;
    default: break;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Single-value settings

void CCommandFunctions::SetLoadBySignalProc(CEventBase* event)
{
    RunSetting(*this, event, CommandEventKey::SetLoadBySignal);
}

void CCommandFunctions::SetForcedMuteProc(CEventBase* event)
{
    RunSetting(*this, event, CommandEventKey::SetForcedMute);
}

void CCommandFunctions::SetMenuAngleProc(CEventBase* event)
{
    RunSetting(*this, event, CommandEventKey::SetMenuAngle);
}

void CCommandFunctions::SetOrientationProc(CEventBase* event)
{
    RunSetting(*this, event, CommandEventKey::SetOrientation);
}

void CCommandFunctions::SetMarkerModeProc(CEventBase* event)
{
    RunSetting(*this, event, CommandEventKey::SetMarkerMode);
}

// ---------------------------------------------------------------------------
// Test pattern: p0 the pattern (0 none), p1 to p3 the three levels. Models
// with the second form take the levels as they are; the others only learn
// whether each level is on.

void CCommandFunctions::SetTestPatternProc(CEventBase* event)
{
    bool starting = false;
    CProjectorData* record = BeginStep(event, CommandEventKey::SetTestPattern, &starting);
    if (!record)
        return;
    if (starting) {
        auto* pattern = static_cast<CCommandFunctionsEventSetTestPattern*>(event);
        AddParameterUChar(record, static_cast<unsigned char>(pattern->value1));
        AddParameterUChar(record, static_cast<unsigned char>(pattern->value2));
        AddParameterUChar(record, static_cast<unsigned char>(pattern->value3));
        AddParameterUChar(record, static_cast<unsigned char>(pattern->value4));
    }
    if (!RunStartSteps(record))
        return;

    const int index = Has(record, &CModelProfile::UseTestPatternSet2) ? I::TestPatternSet
                                                                      : I::TestPatternSet1;
    switch (record->m_Step) {
    case kStepDecide: {
        if (record->m_PowerSaveStandby.GetBool()) {
            FinishWithError(record, ProtocolConstants::ResultPowerSaveStandby);
            return;
        }
        // The record shows the pattern only once it is on its way to the
        // projector: a model without test patterns keeps what it reported.
        if (!Has(record, &CModelProfile::TestPatternFunctions)) {
            FinishSequence(record, 0);
            return;
        }
        const unsigned char pattern = GetParameterUChar(record, 0);
        record->m_TestPattern.SetUChar(pattern);
        record->m_TestPatternLevel1.SetUChar(GetParameterUChar(record, 1));
        record->m_TestPatternLevel2.SetUChar(GetParameterUChar(record, 2));
        record->m_TestPatternLevel3.SetUChar(GetParameterUChar(record, 3));
        record->m_TestPatternActive.SetUChar(pattern != 0 ? 1 : 0);
        const QList<CVariantParameter> params = ParameterValues(record, 0, 4);
        SendRequest(record, index, &params, kStepReply);
        break;
    }
    case kStepReply:
        ParseReply(record, index);
        FinishSequence(record, 0);
        break;
    default: break;
    }
}
