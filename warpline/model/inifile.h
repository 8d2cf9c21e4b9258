#pragma once

#include <QString>
#include <QTextStream>

#include <functional>

// The tool's settings file "Warpline4.ini" in platform::ToolsUserFolder():
// UTF-16 little-endian with a byte-order mark and CR LF, the section
// "[Warpline 4]" with the settings of Qmsglobal::Settings and the section
// "[Warpline 4 Coefficient File]" with the coefficients and their limits.
//
// Written to the file but never taken back from it: ConnectDevice,
// SerialTimeOut, ComPort, ComSpeed, IPAddress, the window placement and
// TestPattern; they start from their defaults every time.
namespace inifile {

// The file name and the two section headers.
extern const QString SettingsFileName;
extern const QString MainSectionHeader;
extern const QString CoefficientSectionHeader;

// The settings file's path (creating its folders); empty when the folder
// cannot be created.
QString SettingsFilePath();

// Reads the settings file; on success scales the coefficients
// (Qmsglobal::ApplyGainRatio), on any failure restores the defaults.
bool LoadSettings();

// Writes the settings file (through the text-file layer, kind "ini").
bool SaveSettings();

// Gives every field of the settings record (except ResolutionID) and every
// coefficient and limit its default; the grid masks are left alone.
void SetDefaultSettings();

// Hooks of the "ini" file kind.
void ResetHeaderFlag();
bool ParseSettingsLine(const QString& line);
bool IsHeaderFound();
bool ValidateSettings();
bool WriteSettings(QTextStream& stream);

// Reader state: the main header was seen; the coefficient header was seen
// after it.
bool HeaderFound();
bool InCoefficientSection();

// Copies value into target when lower <= value <= upper.
template <typename T>
bool CheckRange(T& target, T value, T upper, T lower)
{
    if (value < lower || value > upper)
        return false;
    target = value;
    return true;
}

// Called after a "ModelCode" line has set a new model code, so that the
// tool can evaluate again whether the model is one of its listed models.
void SetModelCodeHook(std::function<void()> hook);

} // namespace inifile
