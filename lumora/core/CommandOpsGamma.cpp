// The gamma-tone operations.
//
// Not built yet: every handler stands in with NotAvailableOperationProc,
// which runs the common start steps and then ends the operation with
// ProtocolConstants::ResultOperationNotAvailable, so that no caller waits
// for ever. Replace each body with the operation's step machine (see
// CommandOpsSimple.cpp for the shape); the registration in
// CommandFunctions.cpp already names these handlers.

#include "core/CommandFunctions.h"

void CCommandFunctions::SetGammaToneModeProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::SetGammaToneValueProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::SetGammaToneValueRGBProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::SaveGammaToneProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::LoadGammaToneProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::GetGammaToneValueProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}
