// The full status read-out (AllUpdate).
//
// Not built yet: every handler stands in with NotAvailableOperationProc,
// which runs the common start steps and then ends the operation with
// ProtocolConstants::ResultOperationNotAvailable, so that no caller waits
// for ever. Replace each body with the operation's step machine (see
// CommandOpsSimple.cpp for the shape); the registration in
// CommandFunctions.cpp already names these handlers.

#include "core/CommandFunctions.h"

void CCommandFunctions::AllUpdateProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

bool CCommandFunctions::AllUpdateSteps(CProjectorData*, bool* send)
{
    if (send)
        *send = false;
    return false;
}
