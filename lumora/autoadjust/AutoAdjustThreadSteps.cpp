#include "autoadjust/AutoAdjustThread.h"

// The step families that are not built yet (black level, uniformity, the snapshots, the history re-apply
// and the colour-value run): each succeeds without doing
// anything, so the run sequence around them is complete.

int AutoAdjustThread::measureColorValues()
{
    return 0;
}

int AutoAdjustThread::adjustBlackLevelFunc()
{
    return 0;
}

int AutoAdjustThread::adjustUniformityFunc()
{
    return 0;
}

int AutoAdjustThread::uniformityAdjust(int index)
{
    Q_UNUSED(index);
    return 0;
}
