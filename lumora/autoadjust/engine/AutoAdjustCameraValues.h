#pragma once

#include <QString>

class CIniFile;

// The six camera values of one camera's section of the profile file, as
// the page reads them for a run: the histogram thresholds, the blend range
// limit, the black grid's multiplier (in hundredths, and its text) and the
// measuring points' distance from the seam.
struct CAutoAdjustCameraValues
{
    int histogramThreshExposeGreen = 160;
    int histogramThreshGainBlue = 180;
    int blendAreaRangeLimit = 200;
    int autoAdjustMultiplier = 80;
    QString autoAdjustMultiplierText = QStringLiteral("0.8");
    int xDiff = 10;
    int yDiff = 10;
};

// The picture the values place points in.
constexpr int kAutoAdjustPictureWidth = 640;
constexpr int kAutoAdjustPictureHeight = 480;
// The ranges a value must lie in; outside, it takes its default.
constexpr int kAutoAdjustThresholdMax = 255;
constexpr int kAutoAdjustBlendLimitMax = 65535;
constexpr double kAutoAdjustMultiplierMin = 0.01;
constexpr double kAutoAdjustMultiplierMax = 100.0;

// Reads the section's values (a key that is missing takes its default, a
// text that is not a number is 0). A value that a 640 x 480 picture cannot
// use (a threshold outside 0..255, a blend range limit outside 0..65535, a
// multiplier outside 0.01..100, a distance of a picture's width or height
// or more) takes its default, and the trace gets one line naming the key:
// the engine's arithmetic on them then cannot overflow.
CAutoAdjustCameraValues ReadAutoAdjustCameraValues(const CIniFile& ini, const QString& section);
