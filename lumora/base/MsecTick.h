#pragma once

#include <QtGlobal>

// Milliseconds on the monotonic clock. Only differences between two values
// mean anything; the value never decreases, whatever the wall clock does.
qint64 f_GetMsecTick();
