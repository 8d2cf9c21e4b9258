/*
 * Reads one camera's section of the profile into a value struct that the engine's arithmetic can
 * rely on. Whole numbers go through one range-checking helper, while the multiplier is parsed
 * separately because it is kept both as text and in hundredths. A value out of range is replaced
 * by its default and traced.
 */
#include "autoadjust/engine/AutoAdjustCameraValues.h"

#include <QByteArray>
#include <QLatin1String>

#include <cmath>

#include "autoadjust/engine/AutoAdjustDebug.h"
#include "autoadjust/engine/AutoAdjustTrace.h"
#include "model/IniFile.h"

CAutoAdjustCameraValues ReadAutoAdjustCameraValues(const CIniFile& ini, const QString& section)
{
    auto value = [&](const char* key, const char* fallback) {
        return ini.GetValue(section, QLatin1String(key), QLatin1String(fallback));
    };
    auto bounded = [&](const char* key, const char* fallback, int low, int high) {
        const int fallbackValue = QByteArray(fallback).toInt();
        const QString text = value(key, fallback).trimmed();
        bool ok = false;
        const int v = text.toInt(&ok);
        // Text that is not a whole number gives 0, not the default, and leaves no trace line:
        // "abc" for BlendAreaRangeLimit gives 0, while 70000 is traced and gives 200.
        if (!ok)
            return 0;
        if (v < low || v > high) {
            AA_TRACE("ReadCameraValues", "%s %s=%s %s %d",
                     "TextEdit: Camera value out of range:", key, text.toUtf8().constData(),
                     "taken as", fallbackValue);
            return fallbackValue;
        }
        return v;
    };
    CAutoAdjustCameraValues values;
    values.histogramThreshExposeGreen =
        bounded("HistogramThreshExposeGreen", "160", 0, kAutoAdjustThresholdMax);
    values.histogramThreshGainBlue =
        bounded("HistogramThreshGainBlue", "180", 0, kAutoAdjustThresholdMax);
    values.blendAreaRangeLimit = bounded("BlendAreaRangeLimit", "200", 0, kAutoAdjustBlendLimitMax);
    values.autoAdjustMultiplierText = value("AutoAdjustMultiplier", "0.8");
    bool ok = false;
    const double multiplier = values.autoAdjustMultiplierText.trimmed().toDouble(&ok);
    // The negated form also catches NaN, which fails both comparisons and so takes the default.
    if (ok && !(multiplier >= kAutoAdjustMultiplierMin && multiplier <= kAutoAdjustMultiplierMax)) {
        AA_TRACE("ReadCameraValues", "%s %s=%s %s %s",
                 "TextEdit: Camera value out of range:", "AutoAdjustMultiplier",
                 values.autoAdjustMultiplierText.trimmed().toUtf8().constData(), "taken as", "0.8");
        // Text and number are replaced together so that they keep naming the same multiplier.
        values.autoAdjustMultiplierText = QStringLiteral("0.8");
        values.autoAdjustMultiplier = 80;
    } else {
        // Hundredths, rounded half away from zero; a small bias keeps decimal
        // texts such as 0.805 (stored just below) on the side they name.
        values.autoAdjustMultiplier = ok ? int(std::lround(multiplier * 100.0 + 1e-9)) : 0;
    }
    // A distance from the seam of a whole picture leaves it on either side.
    values.xDiff =
        bounded("X-Diff", "10", -(kAutoAdjustPictureWidth - 1), kAutoAdjustPictureWidth - 1);
    values.yDiff =
        bounded("Y-Diff", "10", -(kAutoAdjustPictureHeight - 1), kAutoAdjustPictureHeight - 1);
    // Unparsable multiplier text is returned as read, beside a number of 0.
    return values;
}
