/*
 * Holds the tool's shared settings, coefficients, limits and grid masks, and gives them their
 * defaults at start-up. One entry index, 0 to 13, ties the coefficient table to the arrays beside
 * it. Scaling depends on an order of calls: clear the file marks, store the whole numbers through
 * SetCoefficientFileValue, then call ApplyGainRatio once the ratio is known.
 */
#include "warpline/model/Qmsglobal.h"

namespace Qmsglobal {

ToolSettings Settings;

// The row position is the entry number; kind does not follow it, as WIDTH at entry 4 has kind 2. A
// row left out would leave a null key and zero limits at the end.
const std::array<CoefficientEntry, CoefficientCount> CoefficientTable = {{
    {"SKEW", 0, 0, -400, 400},
    {"TILT", 0, 1, -400, 400},
    {"BOW(H)", 3, 0, -250, 250},
    {"BOW(V)", 3, 1, -250, 250},
    {"WIDTH", 2, 0, -400, 400},
    {"HEIGHT", 2, 1, -400, 400},
    {"LINEAR(H)", 5, 0, -400, 400},
    {"LINEAR(V)", 5, 1, -400, 400},
    {"KEYSTONE(H)", 1, 0, -400, 400},
    {"KEYSTONE(V)", 1, 1, -400, 400},
    {"PINCUSHION(H)", 4, 0, -150, 150},
    {"PINCUSHION(V)", 4, 1, -150, 150},
    {"POSITION(H)", 6, 0, -400, 400},
    {"POSITION(V)", 6, 1, -400, 400},
}};

std::array<double, CoefficientCount> Coefficient;
std::array<double, CoefficientCount> MaxParameter;
std::array<double, CoefficientCount> MinParameter;
std::array<qint16, CoefficientCount> MaxParameterFile;
std::array<qint16, CoefficientCount> MinParameterFile;

std::array<std::array<qint16, GridMaskColumns>, GridMaskSlots> GridMaskX;
std::array<std::array<qint16, GridMaskRows>, GridMaskSlots> GridMaskY;

namespace {

std::array<bool, CoefficientCount> g_FromFile{};
WorkAreaProvider g_WorkAreaProvider;

bool ValidEntry(int entry)
{
    return entry >= 0 && entry < CoefficientCount;
}

// The start state: the defaults and no custom grids.
const bool g_Initialised = [] {
    // Within one source file, dynamic initialisation runs in order of definition, so this must
    // stay below the settings record and the arrays it fills.
    SetDefaultCoefficients();
    ClearGridMasks();
    return true;
}();

} // namespace

void SetMinParameter(int entry, qint16 value)
{
    if (!ValidEntry(entry))
        return;
    MinParameterFile[size_t(entry)] = value;
    MinParameter[size_t(entry)] = value;
}

void SetMaxParameter(int entry, qint16 value)
{
    if (!ValidEntry(entry))
        return;
    MaxParameterFile[size_t(entry)] = value;
    MaxParameter[size_t(entry)] = value;
}

void SetCoefficientFileValue(int entry, qint16 value)
{
    if (!ValidEntry(entry))
        return;
    Coefficient[size_t(entry)] = value;
    g_FromFile[size_t(entry)] = true;
}

void ClearCoefficientFileMarks()
{
    g_FromFile.fill(false);
}

void SetDefaultCoefficients()
{
    Settings.GAIN_RATIO = DefaultGainRatio;
    for (int i = 0; i < CoefficientCount; ++i) {
        Coefficient[size_t(i)] = DefaultCoefficient;
        SetMinParameter(i, CoefficientTable[size_t(i)].defaultMin);
        SetMaxParameter(i, CoefficientTable[size_t(i)].defaultMax);
    }
    ClearCoefficientFileMarks();
}

void ApplyGainRatio()
{
    if (Settings.GAIN_RATIO == 0)
        Settings.GAIN_RATIO = DefaultGainRatio;
    for (int i = 0; i < CoefficientCount; ++i) {
        // With a ratio of 1000 a file value of 5 becomes 0.005. A default of 0.002 is already
        // scaled, so dividing it too would give 0.000002.
        if (g_FromFile[size_t(i)])
            Coefficient[size_t(i)] /= Settings.GAIN_RATIO;
    }
    // Without the marks a second call divides nothing, so values are not scaled twice.
    ClearCoefficientFileMarks();
}

void ClearGridMasks()
{
    // Zero is a real mask value, so zero-filled arrays would pass for custom grids; -1 marks them
    // as not set.
    for (auto& slot : GridMaskX)
        slot.fill(-1);
    for (auto& slot : GridMaskY)
        slot.fill(-1);
}

void SetWorkAreaProvider(WorkAreaProvider provider)
{
    g_WorkAreaProvider = std::move(provider);
}

QRect GetWorkArea()
{
    if (g_WorkAreaProvider)
        return g_WorkAreaProvider();
    return QRect(0, 0, 13500, 9000);
}

QString ReadFixedText(const QByteArray& bytes, qint16 start)
{
    QString text;
    if (start < 0)
        return text;
    for (int i = start; i < bytes.size() && text.size() < 512; ++i) {
        const char byte = bytes.at(i);
        if (byte == '\0')
            break;
        // The quint8 step stops sign extension where char is signed: byte E9h becomes character
        // 00E9h, not FFE9h.
        text.append(QChar(ushort(quint8(byte))));
    }
    return text;
}

} // namespace Qmsglobal
