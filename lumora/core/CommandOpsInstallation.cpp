// The installation, marker and test-pattern operations: the reference lens
// memory options (load by signal, forced mute), the menu angle, the
// orientation, the marker mode and the test pattern. Each writes one setting
// with one request of its own after the common start steps.
//
// Steps: 1 to 3 start steps, 5 the decision (standby, the model's flag, the
// record change and the request), 6 the reply of the request.

#include "core/CommandFunctions.h"

#include "core/CommandIndex.h"
#include "core/CommandSteps.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"

namespace {

namespace I = CommandIndex;
using namespace CommandSteps;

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

// The shape of the five single-value settings.
void RunSetting(CCommandFunctions& engine, CEventBase* event, int key)
{
    const SettingRow* row = FindRow(kSettings, key);
    if (!row)
        return;
    CProjectorData* record = Enter(engine, event, key, [&](CProjectorData* starting) {
        engine.AddParameterUChar(starting, static_cast<unsigned char>(SettingValue(event)));
    });
    if (!record)
        return;
    RunFrame(engine, record, Has(record, row->flag), row->index, [&] {
        const unsigned char value = engine.GetParameterUChar(record, 0);
        (record->*(row->member)).SetUChar(value);
        QList<CVariantParameter> params;
        if (row->option >= 0)
            params.append(Byte(row->option));
        params.append(Byte(value));
        return params;
    });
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
    CProjectorData* record =
        Enter(*this, event, CommandEventKey::SetTestPattern, [&](CProjectorData* starting) {
            auto* pattern = static_cast<CCommandFunctionsEventSetTestPattern*>(event);
            AddParameterUChar(starting, static_cast<unsigned char>(pattern->value1));
            AddParameterUChar(starting, static_cast<unsigned char>(pattern->value2));
            AddParameterUChar(starting, static_cast<unsigned char>(pattern->value3));
            AddParameterUChar(starting, static_cast<unsigned char>(pattern->value4));
        });
    if (!record)
        return;
    const int index = Has(record, &CModelProfile::UseTestPatternSet2) ? I::TestPatternSet
                                                                      : I::TestPatternSet1;
    // The record shows the pattern only once it is on its way to the
    // projector: a model without test patterns keeps what it reported.
    RunFrame(*this, record, Has(record, &CModelProfile::TestPatternFunctions), index, [&] {
        const unsigned char pattern = GetParameterUChar(record, 0);
        record->m_TestPattern.SetUChar(pattern);
        record->m_TestPatternLevel1.SetUChar(GetParameterUChar(record, 1));
        record->m_TestPatternLevel2.SetUChar(GetParameterUChar(record, 2));
        record->m_TestPatternLevel3.SetUChar(GetParameterUChar(record, 3));
        record->m_TestPatternActive.SetUChar(pattern != 0 ? 1 : 0);
        return ParameterValues(record, 0, 4);
    });
}
