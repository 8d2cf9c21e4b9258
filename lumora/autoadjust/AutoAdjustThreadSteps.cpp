#include "autoadjust/AutoAdjustThread.h"

// The step that is not built yet (the colour-value run): it succeeds
// without doing anything, so the run sequence around it is complete.

int AutoAdjustThread::measureColorValues()
{
    return 0;
}
