#include "autoadjust/AutoAdjustThread.h"

// The step families that are not built yet: each succeeds without doing
// anything, so the run sequence around them is complete.

int AutoAdjustThread::clearLastResults()
{
    return 0;
}

int AutoAdjustThread::captureFunc(int mode)
{
    Q_UNUSED(mode);
    return 0;
}

int AutoAdjustThread::capture_Level()
{
    return 0;
}

int AutoAdjustThread::detect_Exposure()
{
    return 0;
}

int AutoAdjustThread::measureColorValues()
{
    return 0;
}

int AutoAdjustThread::frameDetectionFunc()
{
    return 0;
}

int AutoAdjustThread::coordinateSearch(int mode, int* width, int* height, int* startX, int* startY,
                                       int verteX[4], int verteY[4])
{
    Q_UNUSED(mode);
    Q_UNUSED(width);
    Q_UNUSED(height);
    Q_UNUSED(startX);
    Q_UNUSED(startY);
    Q_UNUSED(verteX);
    Q_UNUSED(verteY);
    return 0;
}

int AutoAdjustThread::binarizeImage()
{
    return 0;
}

int AutoAdjustThread::frameSearch(int verteX[4], int verteY[4])
{
    Q_UNUSED(verteX);
    Q_UNUSED(verteY);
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
