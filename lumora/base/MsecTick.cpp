#include "base/MsecTick.h"

#include "platform/Clock.h"

qint64 f_GetMsecTick()
{
    // Every value set in a record is stamped: one clock read, no timer
    // object. Tests move the clock instead of waiting for it.
    return platform::Clock::NowMsecs();
}
