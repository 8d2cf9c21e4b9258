#pragma once

#include <QDateTime>
#include <QList>

// One entry of the page's adjustment history: the settings of the two
// targets of one run (slot k is the k-th target by id).
struct AutoAdjustHistoryRecord
{
    QDateTime time;
    int projectorId[2] = {};
    int picturePreset[2] = {};
    int gammaCorrection[2] = {};
    int gammaSettings[2] = {};
    int lightAdjust[2] = {};
    int contrast[2][3] = {};
    int edgeBlendingMode[2] = {};
    int blackLevel[2][4] = {};
    int gammaToneMode[2] = {};
    int gammaTone[2][6][3] = {};
    int uniformityMode[2] = {};
    QList<int> uniformityR[2];
    QList<int> uniformityG[2];
    QList<int> uniformityB[2];
    int uniformityX[2] = {};
    int uniformityY[2] = {};
    int uniformityWidth[2] = {};
    int uniformityHeight[2] = {};

    // Now as its time, every number 0 and every list empty.
    void Clear()
    {
        *this = AutoAdjustHistoryRecord();
        time = QDateTime::currentDateTime();
    }
};

constexpr int kAutoAdjustHistorySize = 100;
