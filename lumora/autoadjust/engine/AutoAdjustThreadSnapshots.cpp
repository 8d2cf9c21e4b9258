/*
 * Reads the current settings of up to two targets, keeps them in the object's before or after
 * members and traces them line by line. Both public methods run takeSnapshot, whose flag picks the
 * label table and the members to fill, so the two logs can be compared by their labels. The flag
 * also moves the uniformity rows within the log and applies a lower limit to the light value.
 * Uniformity values are traced but not kept; just the grid size stays behind, in uniX and uniY.
 */
#include "autoadjust/engine/AutoAdjustThread.h"

#include "autoadjust/engine/AutoAdjustHost.h"
#include "autoadjust/engine/AutoAdjustTrace.h"
#include "base/GainId.h"

#include <QByteArray>

#include <cstdio>

// The settings of every target before a run changes anything and after it
// has finished, as the records last reported them: traced to the log and
// the file, the light adjust also shown in its field. Nothing is requested
// and nothing waited for.

namespace {

// Must match the last dimension of gammaBefore and gammaNow, which takeSnapshot walks through a
// pointer to [2][6].
constexpr int kGammaPoints = 6;
constexpr int kGammaLevels[kGammaPoints] = {0, 20, 40, 60, 80, 100};

// Light modes that the snapshot names instead of showing the value.
const char* LightModeName(int mode)
{
    switch (mode) {
    case 2: return "ECO1";
    case 3: return "ECO2";
    case 4: return "LONGLIFE";
    case 5: return "BOOST";
    default: return nullptr;
    }
}

// Filled by position in kBefore and kAfter, so a new member needs its text at the same place in
// both tables.
struct SnapshotLabels
{
    const char* function;
    const char* preset;
    const char* gammaCorrection;
    const char* gammaSettings;
    const char* lightAdjust;
    // Stem of the field name; the target number is appended, giving "edtLightAdjustBefore1" for
    // the first target.
    const char* lightField;
    const char* whiteBalance[3];
    const char* blackLevel[4];
    const char* gammaTone;
    const char* uniformity[3];
};

const SnapshotLabels kBefore = {
    "getCurrentDataBefore",
    "Before Preset=",
    "Before Gamma Correction=",
    "Before Gamma Settings=",
    "Before Light Adjust=",
    "edtLightAdjustBefore",
    {"Before White Balance R=", "Before White Balance G=", "Before White Balance B="},
    {"Before Black Level REF=", "Before Black Level R=", "Before Black Level G=",
     "Before Black Level B="},
    "Before Gamma Tone",
    {"Before Uniformity R=", "Before Uniformity G=", "Before Uniformity B="},
};

const SnapshotLabels kAfter = {
    "getCurrentDataAfter",
    "After Preset=",
    "After Gamma Correction=",
    "After Gamma Settings=",
    "After Light Adjust=",
    "edtLightAdjustAfter",
    {"After White Balance R=", "After White Balance G=", "After White Balance B="},
    {"After Black Level REF=", "After Black Level R=", "After Black Level G=",
     "After Black Level B="},
    "After Gamma Tone",
    {"After Uniformity R=", "After Uniformity G=", "After Uniformity B="},
};

// The percent sign closes the gamma level printed before it, as in "Before Gamma Tone 20% R=5".
// These strings are passed as arguments, never as the format, so the sign needs no doubling.
const char* const kGammaColors[3] = {"% R=", "% G=", "% B="};

// One grid row, left to right: each value right-aligned in three places and
// followed by a comma. A position the list does not hold reads as 0.
QByteArray UniformityRow(const QVector<int>& values, int columns, int row)
{
    QByteArray text;
    // Room for the longest int: 11 characters with its sign, the comma and the terminator make 13.
    char field[16];
    for (int x = 0; x < columns; ++x) {
        // The list is stored row by row: with 5 columns, row 2 and x 3 give position 13.
        const int position = row * columns + x;
        const int value = position < values.size() ? values.at(position) : 0;
        std::snprintf(field, sizeof field, "%3d,", value);
        text.append(field);
    }
    return text;
}

} // namespace

int AutoAdjustThread::getCurrentDataBefore()
{
    return takeSnapshot(false);
}

int AutoAdjustThread::getCurrentDataAfter()
{
    return takeSnapshot(true);
}

int AutoAdjustThread::takeSnapshot(bool after)
{
    const SnapshotLabels& L = after ? kAfter : kBefore;
    const char* const func = L.function;
    // The member arrays have two places per setting, so further targets are left out.
    for (int i = 0; i < targetCount() && i < 2; ++i) {
        const int n = i + 1;
        // One copy serves the whole pass, so the values logged for a target belong to the same
        // reading.
        const CAutoAdjustTargetValues values = readTarget(idOf(i));

        const int preset = values.Gain(
            Gain::Id(values.reqPictureManagement ? Gain::PictureManagement : Gain::PicturePreset));
        (after ? presetAfter : presetBefore)[i] = preset;
        AA_TRACE(func, "%s%d %s%d", "TextEdit: PJ", n, L.preset, preset);

        // With the flag clear nothing is traced and the member keeps what it held before; the same
        // goes for the gamma settings below.
        if (values.reqVideoModeGamma) {
            const int value = values.Gain(Gain::Id(Gain::GammaCorrection));
            (after ? gammaCorrectionAfter : gammaCorrectionBefore)[i] = value;
            AA_TRACE(func, "%s%d %s%d", "TextEdit: PJ", n, L.gammaCorrection, value);
        }
        if (values.reqGainGamma) {
            const int value = values.Gain(Gain::Id(Gain::GammaSettings));
            (after ? gammaSettingsAfter : gammaSettingsBefore)[i] = value;
            AA_TRACE(func, "%s%d %s%d", "TextEdit: PJ", n, L.gammaSettings, value);
        }

        // Light: a named mode is shown by its name; otherwise the value,
        // which after a run is never below the gain's lower limit.
        const CAutoAdjustGain light = values.gains.value(Gain::Id(Gain::LightAdjust));
        const char* const modeName = LightModeName(values.lampMode);
        // With a lower limit of 20, a current value of 0 is kept as 0 before the run but as 20
        // after it. Under a named mode the value stays as read and is still stored, although the
        // log and the field show the name.
        int lightValue = light.current;
        if (after && !modeName && lightValue < light.lower)
            lightValue = light.lower;
        (after ? lightAdjustAfter : lightAdjustBefore)[i] = lightValue;
        const QByteArray field =
            QStringLiteral("%1%2").arg(QLatin1String(L.lightField)).arg(n).toLatin1();
        if (modeName) {
            const QByteArray line = QByteArray(L.lightAdjust) + modeName;
            AA_TRACE(func, "%s%d %s", "TextEdit: PJ", n, line.constData());
            AutoAdjustDebugPrint(autoadjusttrace::Window, field.constData(), func, __LINE__, "%s",
                                 modeName);
        } else {
            AA_TRACE(func, "%s%d %s%d", "TextEdit: PJ", n, L.lightAdjust, lightValue);
            AutoAdjustDebugPrint(autoadjusttrace::Window, field.constData(), func, __LINE__, "%d",
                                 lightValue);
        }

        // Sets the members uniX and uniY as a side effect, so after the loop they hold the grid
        // size of the last target read.
        auto traceUniformity = [&]() {
            uniX = values.uniformityColumns;
            uniY = values.uniformityRows;
            for (int color = 0; color < 3; ++color) {
                for (int row = 0; row < uniY; ++row) {
                    const QByteArray text = UniformityRow(values.uniformity[color], uniX, row);
                    AA_TRACE(func, "%s%d %s%s", "TextEdit: PJ", n, L.uniformity[color],
                             text.constData());
                }
            }
        };
        // Before a run the grid is logged ahead of white balance; afterwards it closes the
        // target's block.
        if (!after)
            traceUniformity();

        // Points at the first colour's pair, so one loop fills either member array as
        // [colour][target].
        int(*wb)[2] = after ? wbContrastNow : wbContrastBefore;
        for (int color = 0; color < 3; ++color) {
            wb[color][i] = values.Gain(Gain::Id(Gain::RefWhiteBalance, 3 + color));
            AA_TRACE(func, "%s%d %s%d", "TextEdit: PJ", n, L.whiteBalance[color], wb[color][i]);
        }

        int(*black)[2] = after ? blackLevelNow : blackLevelBefore;
        for (int channel = 0; channel < 4; ++channel) {
            black[channel][i] = values.blackLevel[channel].current;
            AA_TRACE(func, "%s%d %s%d", "TextEdit: PJ", n, L.blackLevel[channel],
                     black[channel][i]);
        }

        int(*gamma)[2][6] = after ? gammaNow : gammaBefore;
        // Points form the outer loop so that R, G and B of one level stand together in the log,
        // while storage stays [colour][target][point].
        for (int point = 0; point < kGammaPoints; ++point) {
            for (int color = 0; color < 3; ++color) {
                gamma[color][i][point] = values.GammaTone(color, point);
                AA_TRACE(func, "%s%d %s %d%s%d", "TextEdit: PJ", n, L.gammaTone,
                         kGammaLevels[point], kGammaColors[color], gamma[color][i][point]);
            }
        }

        if (after)
            traceUniformity();
    }
    return 0;
}
