#include "autoadjust/AutoAdjustThread.h"

// The step families that are not built yet (white balance and light,
// gamma tone and the colour-value run): each succeeds without doing
// anything, so the run sequence around them is complete.

int AutoAdjustThread::measureColorValues()
{
    return 0;
}

int AutoAdjustThread::adjustWhiteBalanceFunc()
{
    return 0;
}

int AutoAdjustThread::setLightMode(int index)
{
    Q_UNUSED(index);
    return 0;
}

int AutoAdjustThread::adjustGammaToneFunc()
{
    return 0;
}
