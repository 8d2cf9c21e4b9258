#include "base/MsecTick.h"

#include <QElapsedTimer>

#include <time.h>

qint64 f_GetMsecTick()
{
    // The clock and the rounding of QElapsedTimer::msecsSinceReference,
    // without a timer object: every value set in a record is stamped.
    timespec now{};
    if (::clock_gettime(CLOCK_MONOTONIC, &now) != 0) {
        QElapsedTimer timer;
        timer.start();
        return timer.msecsSinceReference();
    }
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}
