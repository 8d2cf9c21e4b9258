#pragma once

#include <QtGlobal>

// Milliseconds on the clock in use (platform::Clock: the monotonic clock
// unless a test installed its own). Only differences between two values
// mean anything; the value never decreases, whatever the wall clock does.
qint64 f_GetMsecTick();
