// The picture operations: input terminal, freeze, gain set and read, lamp mode and projector name.
//
// Not built yet: every handler stands in with NotAvailableOperationProc,
// which runs the common start steps and then ends the operation with
// ProtocolConstants::ResultOperationNotAvailable, so that no caller waits
// for ever. Replace each body with the operation's step machine (see
// CommandOpsSimple.cpp for the shape); the registration in
// CommandFunctions.cpp already names these handlers.

#include "core/CommandFunctions.h"

void CCommandFunctions::SetInputTerminalProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::SetFreezeProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::SetGainProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::GetGainProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::SetLampModeProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::SetProjectorNameProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}
