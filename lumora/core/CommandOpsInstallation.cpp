// The installation, marker and test-pattern operations.
//
// Not built yet: every handler stands in with NotAvailableOperationProc,
// which runs the common start steps and then ends the operation with
// ProtocolConstants::ResultOperationNotAvailable, so that no caller waits
// for ever. Replace each body with the operation's step machine (see
// CommandOpsSimple.cpp for the shape); the registration in
// CommandFunctions.cpp already names these handlers.

#include "core/CommandFunctions.h"

void CCommandFunctions::SetLoadBySignalProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::SetForcedMuteProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::SetMenuAngleProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::SetOrientationProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::SetMarkerModeProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::SetTestPatternProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}
