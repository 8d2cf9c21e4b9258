// The uniformity operations.
//
// Not built yet: every handler stands in with NotAvailableOperationProc,
// which runs the common start steps and then ends the operation with
// ProtocolConstants::ResultOperationNotAvailable, so that no caller waits
// for ever. Replace each body with the operation's step machine (see
// CommandOpsSimple.cpp for the shape); the registration in
// CommandFunctions.cpp already names these handlers.

#include "core/CommandFunctions.h"

void CCommandFunctions::SetUniformityModeProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::SetUniformityParameterProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::SetUniformityParameterRGBProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::SaveUniformityProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::LoadUniformityProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::GetUniformityParameterProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::SetUniformityGridProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}
