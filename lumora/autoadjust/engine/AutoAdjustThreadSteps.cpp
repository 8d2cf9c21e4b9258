#include "autoadjust/engine/AutoAdjustThread.h"

// The colour-value run (Get Color Value): the colours at the measuring
// points the page handed over, read as every step reads them.
int AutoAdjustThread::measureColorValues()
{
    return capture_Level();
}
