// The lens operations: drive an axis, set a position, the lens memory and
// the reference lens memory profiles.
//
// Steps: 1 to 3 start steps, 5 the decision and the first request, 6 its
// reply (for the reference lens memory: the action request after the
// profile selection), 7 the action's reply.

#include "core/CommandFunctions.h"

#include "core/CommandIndex.h"
#include "core/ProtocolConstants.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"

namespace {

namespace I = CommandIndex;
using Flag = bool CModelProfile::*;

const int kStepDecide = 5;
const int kStepFirstReply = 6;
const int kStepSecondReply = 7;

// The action byte of the lens memory and reference lens memory commands.
const unsigned char kActionMove = 0x00;
const unsigned char kActionStore = 0x01;
const unsigned char kActionReset = 0x02;

bool Has(const CProjectorData* record, Flag flag)
{
    return record->m_ModelProfile && record->m_ModelProfile->*flag;
}

CVariantParameter Byte(unsigned char value)
{
    CVariantParameter parameter;
    parameter.SetUChar(value);
    return parameter;
}

// The memory operations (lens memory, reference lens memory) by key.
struct MemoryRow
{
    int key;
    unsigned char action;
    bool reference;
};

const MemoryRow kMemories[] = {
    {CommandEventKey::StoreLensPosition, kActionStore, false},
    {CommandEventKey::MoveLensPosition, kActionMove, false},
    {CommandEventKey::ResetLensPosition, kActionReset, false},
    {CommandEventKey::StoreRefLensPosition, kActionStore, true},
    {CommandEventKey::MoveRefLensPosition, kActionMove, true},
    {CommandEventKey::ResetRefLensPosition, kActionReset, true},
};

const MemoryRow* FindMemoryRow(int key)
{
    for (const MemoryRow& row : kMemories) {
        if (row.key == key)
            return &row;
    }
    return nullptr;
}

// The profile number of the reference lens memory events.
int ProfileNumber(CEventBase* event)
{
    switch (event->GetKey()) {
    case CommandEventKey::StoreRefLensPosition:
        return static_cast<CCommandFunctionsEventStoreRefLensPosition*>(event)->value;
    case CommandEventKey::MoveRefLensPosition:
        return static_cast<CCommandFunctionsEventMoveRefLensPosition*>(event)->value;
    case CommandEventKey::ResetRefLensPosition:
        return static_cast<CCommandFunctionsEventResetRefLensPosition*>(event)->value;
    default: return 0;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Lens drive: axis and drive byte as the page sends them (0 stops the axis).

void CCommandFunctions::LensControlProc(CEventBase* event)
{
    bool starting = false;
    CProjectorData* record = BeginStep(event, CommandEventKey::LensControl, &starting);
    if (!record)
        return;
    if (starting) {
        auto* drive = static_cast<CCommandFunctionsEventLensControl*>(event);
        AddParameterUChar(record, static_cast<unsigned char>(drive->item));
        AddParameterUChar(record, static_cast<unsigned char>(drive->drive));
    }
    if (!RunStartSteps(record))
        return;

    switch (record->m_Step) {
    case kStepDecide: {
        if (record->m_PowerSaveStandby.GetBool()) {
            FinishWithError(record, ProtocolConstants::ResultPowerSaveStandby);
            return;
        }
        if (!Has(record, &CModelProfile::LensControlSupported)) {
            FinishSequence(record, 0);
            return;
        }
        const QList<CVariantParameter> values = ParameterValues(record, 0, 2);
        SendRequest(record, I::LensDrive, &values, kStepFirstReply);
        break;
    }
    case kStepFirstReply:
        ParseReply(record, I::LensDrive);
        FinishSequence(record, 0);
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Lens position: two leading bytes and a 16-bit position.

void CCommandFunctions::LensPositionControlProc(CEventBase* event)
{
    bool starting = false;
    CProjectorData* record = BeginStep(event, CommandEventKey::LensPositionControl, &starting);
    if (!record)
        return;
    if (starting) {
        auto* position = static_cast<CCommandFunctionsEventLensPositionControl*>(event);
        const auto value = static_cast<unsigned short>(position->position);
        AddParameterUChar(record, static_cast<unsigned char>(position->item));
        AddParameterUChar(record, static_cast<unsigned char>(position->mode));
        AddParameterUChar(record, static_cast<unsigned char>(value & 0xFF));
        AddParameterUChar(record, static_cast<unsigned char>(value >> 8));
    }
    if (!RunStartSteps(record))
        return;

    switch (record->m_Step) {
    case kStepDecide: {
        if (record->m_PowerSaveStandby.GetBool()) {
            FinishWithError(record, ProtocolConstants::ResultPowerSaveStandby);
            return;
        }
        // Every model with a profile takes it; there is no flag for it.
        if (!record->m_ModelProfile) {
            FinishSequence(record, 0);
            return;
        }
        const QList<CVariantParameter> values = ParameterValues(record, 0, 4);
        SendRequest(record, I::LensPositionSet, &values, kStepFirstReply);
        break;
    }
    case kStepFirstReply:
        ParseReply(record, I::LensPositionSet);
        FinishSequence(record, 0);
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Lens memory and reference lens memory. The reference operations select
// the profile first and act on it only once the selection was accepted.

void CCommandFunctions::StoreLensPositionProc(CEventBase* event)
{
    f_RunLensMemory(event, CommandEventKey::StoreLensPosition);
}

void CCommandFunctions::MoveLensPositionProc(CEventBase* event)
{
    f_RunLensMemory(event, CommandEventKey::MoveLensPosition);
}

void CCommandFunctions::ResetLensPositionProc(CEventBase* event)
{
    f_RunLensMemory(event, CommandEventKey::ResetLensPosition);
}

void CCommandFunctions::StoreRefLensPositionProc(CEventBase* event)
{
    f_RunLensMemory(event, CommandEventKey::StoreRefLensPosition);
}

void CCommandFunctions::MoveRefLensPositionProc(CEventBase* event)
{
    f_RunLensMemory(event, CommandEventKey::MoveRefLensPosition);
}

void CCommandFunctions::ResetRefLensPositionProc(CEventBase* event)
{
    f_RunLensMemory(event, CommandEventKey::ResetRefLensPosition);
}

void CCommandFunctions::f_RunLensMemory(CEventBase* event, int key)
{
    const MemoryRow* row = FindMemoryRow(key);
    bool starting = false;
    CProjectorData* record = BeginStep(event, key, &starting);
    if (!record || !row)
        return;
    if (starting && row->reference)
        AddParameterUChar(record, static_cast<unsigned char>(ProfileNumber(event)));
    if (!RunStartSteps(record))
        return;

    const QList<CVariantParameter> action{Byte(row->action)};
    switch (record->m_Step) {
    case kStepDecide: {
        if (record->m_PowerSaveStandby.GetBool()) {
            FinishWithError(record, ProtocolConstants::ResultPowerSaveStandby);
            return;
        }
        if (!Has(record, row->reference ? &CModelProfile::SetRefLensMemory
                                        : &CModelProfile::SetLensMemory)) {
            FinishSequence(record, 0);
            return;
        }
        if (row->reference) {
            const QList<CVariantParameter> profile = ParameterValues(record, 0, 1);
            SendRequest(record, I::LensProfileSelect, &profile, kStepFirstReply);
        } else {
            SendRequest(record, I::LensMemory, &action, kStepFirstReply);
        }
        break;
    }
    case kStepFirstReply:
        if (row->reference) {
            ParseReply(record, I::LensProfileSelect);
            SendRequest(record, I::RefLensMemory, &action, kStepSecondReply);
        } else {
            ParseReply(record, I::LensMemory);
            FinishSequence(record, 0);
        }
        break;
    case kStepSecondReply:
        ParseReply(record, I::RefLensMemory);
        FinishSequence(record, 0);
        break;
    default: break;
    }
}
