#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

#include <array>
#include <functional>

#include "warpline/model/ToolSettings.h"

// Tool-wide values and the procedures of the tool's global module that this
// library holds. Later parts of the tool add their procedures to the same
// namespace.
namespace Qmsglobal {

// The tool's settings record (read and written by inifile).
extern ToolSettings Settings;

// Number of correction coefficient entries: SkewTilt H, V, Bow H, V,
// WidthHeight H, V, Linear H, V, KeyStone H, V, PinCushion H, V,
// Position H, V.
constexpr int CoefficientCount = 14;

// One coefficient entry of the settings file: its key ("SKEW", ...; the
// limits are key + "_MIN" and key + "_MAX"), its correction kind and axis
// (0 horizontal, 1 vertical) and its default limits.
struct CoefficientEntry {
    const char* key;
    int kind;
    int axis;
    qint16 defaultMin;
    qint16 defaultMax;
};
extern const std::array<CoefficientEntry, CoefficientCount> CoefficientTable;

// The default coefficient of every entry.
constexpr double DefaultCoefficient = 0.002;
// The default scale of the coefficient lines.
constexpr qint16 DefaultGainRatio = 1000;

// The coefficients (between a settings read and ApplyGainRatio they hold
// the file's whole numbers) and the parameter limits, as doubles and in the
// 16-bit form the settings file holds. The two forms of a limit always hold
// the same number.
extern std::array<double, CoefficientCount> Coefficient;
extern std::array<double, CoefficientCount> MaxParameter;
extern std::array<double, CoefficientCount> MinParameter;
extern std::array<qint16, CoefficientCount> MaxParameterFile;
extern std::array<qint16, CoefficientCount> MinParameterFile;

// Sets both forms of one limit (entry 0..13; other entries change nothing).
void SetMinParameter(int entry, qint16 value);
void SetMaxParameter(int entry, qint16 value);

// Stores a coefficient line's whole number and marks the entry as taken
// from the file, so that ApplyGainRatio scales it.
void SetCoefficientFileValue(int entry, qint16 value);
// Forgets which entries the file gave (before a settings read).
void ClearCoefficientFileMarks();
// Sets the defaults of the coefficient section: GAIN_RATIO 1000, every
// coefficient 0.002, both forms of every limit from CoefficientTable.
void SetDefaultCoefficients();

// After an accepted settings file: a GAIN_RATIO of 0 becomes 1000 (in the
// record too); then every coefficient the file gave is divided by it. An
// entry that the file left out keeps its default 0.002.
void ApplyGainRatio();

// The custom grid masks of the fine-grid resolution entries 3 to 11 (slot =
// entry - 3): 1 (any non-zero digit) a column or row of the user's grid, 0
// not, -1 not set; a slot whose first value is -1 has no custom grid.
constexpr int GridMaskSlots = 9;
constexpr int GridMaskColumns = 258;
constexpr int GridMaskRows = 138;
extern std::array<std::array<qint16, GridMaskColumns>, GridMaskSlots> GridMaskX;
extern std::array<std::array<qint16, GridMaskRows>, GridMaskSlots> GridMaskY;
// Sets every value of both masks to -1.
void ClearGridMasks();

// The desktop work area in twips, each edge 10 pixels inwards; right and
// bottom are exclusive edges (x + width, y + height). The shell installs
// the provider; without one the work area is taken as exactly 13500 x 9000
// twips at 0, 0, which centres the default window at 0, 0.
using WorkAreaProvider = std::function<QRect()>;
void SetWorkAreaProvider(WorkAreaProvider provider);
QRect GetWorkArea();

// The bytes from start up to the first zero byte or the array's end, as
// Latin-1 characters; at most 512 characters.
QString ReadFixedText(const QByteArray& bytes, qint16 start);

} // namespace Qmsglobal
