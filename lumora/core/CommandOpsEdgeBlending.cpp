// The edge-blending operations.
//
// Not built yet: every handler stands in with NotAvailableOperationProc,
// which runs the common start steps and then ends the operation with
// ProtocolConstants::ResultOperationNotAvailable, so that no caller waits
// for ever. Replace each body with the operation's step machine (see
// CommandOpsSimple.cpp for the shape); the registration in
// CommandFunctions.cpp already names these handlers.

#include "core/CommandFunctions.h"

void CCommandFunctions::SetEdgeBlendingModeProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::SetEdgeBlendingMarkerProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::SetEdgeBlendingControlProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::SetEdgeBlendingRangeProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::SetEdgeBlendingPositionProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::SetEdgeBlendingBlackLevelProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::SetEdgeBlendingBlackLevelRefRGBProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::SetEdgeBlendingBlendCurveProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::GetEdgeBlendingRangeProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}

void CCommandFunctions::GetEdgeBlendingBlackLevelProc(CEventBase* event)
{
    NotAvailableOperationProc(event);
}
