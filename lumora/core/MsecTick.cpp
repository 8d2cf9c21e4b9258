/*
 * Gives the current reading of QElapsedTimer's clock in milliseconds.
 */
#include "core/MsecTick.h"

#include <QElapsedTimer>

qint64 f_GetMsecTick()
{
    QElapsedTimer timer;
    timer.start();
    return timer.msecsSinceReference();
}
