// The lens operations: drive, position, lens memory and reference lens memory.
//
// Not built yet: every handler stands in with NotAvailableOperationProc,
// which runs the common start steps and then ends the operation with
// ProtocolConstants::ResultOperationNotAvailable, so that no caller waits
// for ever. Replace each body with the operation's step machine (see
// CommandOpsSimple.cpp for the shape); the registration in
// CommandFunctions.cpp already names these handlers.

#include "core/CommandFunctions.h"

void CCommandFunctions::LensControlProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::LensPositionControlProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::StoreLensPositionProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::MoveLensPositionProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::ResetLensPositionProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::StoreRefLensPositionProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::MoveRefLensPositionProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::ResetRefLensPositionProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}
