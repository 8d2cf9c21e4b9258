#pragma once

#include "autoadjust/engine/AutoAdjustHost.h"

class CProjectorData;

// The engine's copy of a projector record and its model profile. Call it on
// the thread that owns the record (the GUI thread); a null record gives the
// empty copy.
CAutoAdjustTargetValues CopyTargetValues(const CProjectorData* record);
