// The lens operations: drive an axis, set a position, the lens memory and
// the reference lens memory profiles.
//
// Steps: 1 to 3 start steps, 5 the decision and the first request, 6 its
// reply (for the reference lens memory: the action request after the
// profile selection), 7 the action's reply.

#include "core/CommandFunctions.h"

#include "core/CommandIndex.h"
#include "core/CommandSteps.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"

namespace {

namespace I = CommandIndex;
using namespace CommandSteps;

// The action byte of the lens memory and reference lens memory commands.
const unsigned char kActionMove = 0x00;
const unsigned char kActionStore = 0x01;
const unsigned char kActionReset = 0x02;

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
    CProjectorData* record =
        Enter(*this, event, CommandEventKey::LensControl, [&](CProjectorData* starting) {
            auto* drive = static_cast<CCommandFunctionsEventLensControl*>(event);
            AddParameterUChar(starting, static_cast<unsigned char>(drive->item));
            AddParameterUChar(starting, static_cast<unsigned char>(drive->drive));
        });
    if (!record)
        return;
    RunFrame(*this, record, Has(record, &CModelProfile::LensControlSupported), I::LensDrive,
             [&] { return ParameterValues(record, 0, 2); });
}

// ---------------------------------------------------------------------------
// Lens position: two leading bytes and a 16-bit position.

void CCommandFunctions::LensPositionControlProc(CEventBase* event)
{
    CProjectorData* record =
        Enter(*this, event, CommandEventKey::LensPositionControl, [&](CProjectorData* starting) {
            auto* position = static_cast<CCommandFunctionsEventLensPositionControl*>(event);
            const auto value = static_cast<unsigned short>(position->position);
            AddParameterUChar(starting, static_cast<unsigned char>(position->item));
            AddParameterUChar(starting, static_cast<unsigned char>(position->mode));
            AddParameterUChar(starting, static_cast<unsigned char>(value & 0xFF));
            AddParameterUChar(starting, static_cast<unsigned char>(value >> 8));
        });
    if (!record)
        return;
    // Every model with a profile takes it; there is no flag for it.
    RunFrame(*this, record, record->m_ModelProfile != nullptr, I::LensPositionSet,
             [&] { return ParameterValues(record, 0, 4); });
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
    const MemoryRow* row = FindRow(kMemories, key);
    if (!row)
        return;
    CProjectorData* record = Enter(*this, event, key, [&](CProjectorData* starting) {
        if (row->reference)
            AddParameterUChar(starting, static_cast<unsigned char>(ProfileNumber(event)));
    });
    if (!record)
        return;

    const QList<CVariantParameter> action{Byte(row->action)};
    switch (record->m_Step) {
    case kStepDecide: {
        if (!Gate(*this, record,
                  Has(record, row->reference ? &CModelProfile::SetRefLensMemory
                                             : &CModelProfile::SetLensMemory)))
            return;
        if (row->reference) {
            const QList<CVariantParameter> profile = ParameterValues(record, 0, 1);
            SendRequest(record, I::LensProfileSelect, &profile, kStepReply);
        } else {
            SendRequest(record, I::LensMemory, &action, kStepReply);
        }
        break;
    }
    case kStepReply:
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
