/*
 * Translates between the tool's settings in Qmsglobal and the lines of an ini text.
 * ParseSettingsLine takes one line at a time, tries the main keys first and the coefficient keys
 * after them, and stores what it accepts; WriteSettings produces lines in the same form. Two flags
 * carry the current section from call to call, so ResetHeaderFlag has to run before the lines of
 * another file. Loading and saving find the path here and leave the file work to Qmscheck; a
 * failed load ends in the default settings.
 */
#include "warpline/model/inifile.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/UserFolders.h"
#include "warpline/model/NumberRules.h"
#include "warpline/model/Qmscheck.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Qmsmsg.h"
#include "warpline/model/Qmssub.h"
#include "warpline/model/StandLib.h"

namespace inifile {

const QString SettingsFileName = QStringLiteral("Warpline4.ini");
// Both headers are searched for as part of a line. The closing bracket right after the 4 keeps
// this one from matching the coefficient header.
const QString MainSectionHeader = QStringLiteral("[Warpline 4]");
const QString CoefficientSectionHeader = QStringLiteral("[Warpline 4 Coefficient File]");

namespace {

// Until this is set, lines are accepted but have no effect.
bool g_HeaderFound = false;
// Lifts the numeric test that ParseSettingsLine makes up front; it doesn't limit which keys are
// recognised.
bool g_InCoefficientSection = false;
// Built on first use: the part that installs the hook may do so while the
// program's statics are being set up.
std::function<void()>& ModelCodeHook()
{
    static std::function<void()> hook;
    return hook;
}

constexpr quint32 kTextWriteFailed = 149;

// The custom grid mask keys: slot, X key, columns written, Y key, rows
// written.
struct GridMaskKey
{
    const char* xKey;
    int columns;
    const char* yKey;
    int rows;
};
// The index of a line is the slot in GridMaskX and GridMaskY. Slot n has the columns and rows of
// resolution entry n + 3: slot 0 is 65 by 49 like entry 3, slot 8 is 21 by 17 like entry 11.
const GridMaskKey kGridMaskKeys[Qmsglobal::GridMaskSlots] = {
    {"Grid_XGA_X", 65, "Grid_XGA_Y", 49},           {"Grid_WXGA_X", 81, "Grid_WXGA_Y", 51},
    {"Grid_WUXGA_X", 121, "Grid_WUXGA_Y", 76},      {"Grid_FHD_X", 121, "Grid_FHD_Y", 69},
    {"Grid_DCI4K_X", 65, "Grid_DCI4K_Y", 35},       {"Grid_4KUHD_X", 61, "Grid_4KUHD_Y", 35},
    {"Grid_WUXGA(p)_X", 21, "Grid_WUXGA(p)_Y", 15}, {"Grid_WXGA(p)_X", 15, "Grid_WXGA(p)_Y", 19},
    {"Grid_XGA(p)_X", 21, "Grid_XGA(p)_Y", 17},
};

ToolSettings& S()
{
    return Qmsglobal::Settings;
}

// Filtered, converted to 16 bits and in range; false rejects the line.
bool ReadRanged16(qint16& target, const QString& value, const char* fallback, qint16 length,
                  qint16 lower, qint16 upper)
{
    qint16 number = 0;
    if (!NumberRules::ConvertToInt16(Qmssub::FilterNumber(value, QLatin1String(fallback), length),
                                     &number))
        return false;
    // CheckRange takes the upper limit before the lower one, the reverse of this function's own
    // parameters.
    return CheckRange<qint16>(target, number, upper, lower);
}

// Reads one character per column or row: "101" gives 1, 0, 1 and leaves the rest at -1, which
// means not set. Characters beyond the slot's size are ignored.
template <size_t N> bool ReadGridMask(std::array<qint16, N>& slot, const QString& value)
{
    if (value.isEmpty()) {
        slot.fill(-1);
        return true;
    }
    // Filled aside first, so that a character that doesn't convert leaves the old mask whole.
    std::array<qint16, N> values;
    values.fill(-1);
    for (int i = 0; i < value.size() && size_t(i) < N; ++i) {
        qint16 digit = 0;
        if (!NumberRules::ConvertToInt16(value.mid(i, 1), &digit))
            return false;
        values[size_t(i)] = digit;
    }
    slot = values;
    return true;
}

// The main keys; a handler returns false to reject the line.
using Handler = std::function<bool(const QString& value)>;

// The table is built once, on the first call. Key names must match in case, unlike the section
// headers. A handler gets the settings through S() when it runs, so it writes to the live ones.
const std::map<QString, Handler>& MainKeys()
{
    static const std::map<QString, Handler> keys = [] {
        std::map<QString, Handler> k;
        // For keys that are known but whose value is not stored: the line passes and the setting
        // stays as it is.
        const Handler accepted = [](const QString&) { return true; };
        // After the value come the fallback text and the length for the filter, then the lowest
        // and the highest number allowed.
        k[QStringLiteral("DemoMode")] = [](const QString& v) {
            return ReadRanged16(S().DemoMode, v, "0", 1, 0, 1);
        };
        for (const char* key :
             {"ConnectDevice", "SerialTimeOut", "ComPort", "ComSpeed", "IPAddress", "DialogPosX",
              "DialogPosY", "DialogSizeW", "DialogSizeH", "DialogWindowState", "TestPattern"})
            k[QLatin1String(key)] = accepted;
        k[QStringLiteral("LANTimeOut")] = [](const QString& v) {
            qint32 number = 0;
            if (!NumberRules::ConvertToInt32(Qmssub::FilterNumber(v, QStringLiteral("3000"), 5),
                                             &number))
                return false;
            return CheckRange<qint32>(S().LANTimeOut, number, 7000, 500);
        };
        // The main section lets only numbers through; the same holds in
        // the coefficient section, or a text taken there would be written
        // into the main section and refuse the whole file at the next start.
        k[QStringLiteral("LANPort")] = [](const QString& v) {
            // An empty value keeps the port already set.
            if (v.isEmpty())
                return true;
            if (!Qmssub::IsIntegerText(v))
                return false;
            S().LANPort = v;
            return true;
        };
        // No filter and no range here: what converts to 16 bits is taken.
        k[QStringLiteral("ResolutionX")] = [](const QString& v) {
            return NumberRules::ConvertToInt16(v, &S().ResolutionX);
        };
        k[QStringLiteral("ResolutionY")] = [](const QString& v) {
            return NumberRules::ConvertToInt16(v, &S().ResolutionY);
        };
        k[QStringLiteral("ModelName")] = [](const QString& v) {
            S().ModelName = v.isEmpty() ? QStringLiteral("---") : v;
            return true;
        };
        k[QStringLiteral("ModelCode")] = [](const QString& v) {
            // The value is hexadecimal, and an empty one means 0, which is also how WriteSettings
            // puts out a code of 0. The hook runs once the code is stored, so it sees the new one,
            // but lines further down the file have not been read yet.
            S().ModelCode = v.isEmpty() ? 0 : Qmssub::HexToLong(v);
            // Calling an empty std::function would throw, so a program without a hook must pass by
            // here.
            if (ModelCodeHook())
                ModelCodeHook()();
            return true;
        };
        k[QStringLiteral("ResolutionID")] = [](const QString& v) {
            return ReadRanged16(S().ResolutionID, v, "0", 2, 0, 31);
        };
        k[QStringLiteral("GridMode")] = [](const QString& v) {
            return ReadRanged16(S().GridMode, v, "0", 1, 0, 1);
        };
        for (int slot = 0; slot < Qmsglobal::GridMaskSlots; ++slot) {
            // The slot is captured by value because the loop variable is gone by the time the
            // handler runs.
            k[QLatin1String(kGridMaskKeys[slot].xKey)] = [slot](const QString& v) {
                return ReadGridMask(Qmsglobal::GridMaskX[size_t(slot)], v);
            };
            k[QLatin1String(kGridMaskKeys[slot].yKey)] = [slot](const QString& v) {
                return ReadGridMask(Qmsglobal::GridMaskY[size_t(slot)], v);
            };
        }
        k[QStringLiteral("FineAdjustment")] = [](const QString& v) {
            const double step = Qmscheck::TextToDouble(v, QStringLiteral("."));
            // Zero, a negative number and NaN all fail this comparison and become 1.0, so the step
            // stays positive.
            S().FineAdjustment = step > 0 ? step : 1.0;
            return true;
        };
        k[QStringLiteral("FilePath")] = [](const QString& v) {
            S().FilePath = v;
            return true;
        };
        k[QStringLiteral("OutputModel")] = [](const QString& v) {
            S().OutputModel = v;
            return true;
        };
        k[QStringLiteral("CorrectionType")] = [](const QString& v) {
            return ReadRanged16(S().CorrectionType, v, "0", 2, 0, 10);
        };
        k[QStringLiteral("AmountOfCorrection")] = [](const QString& v) {
            return ReadRanged16(S().AmountOfCorrection, v, "0", 1, 0, 4);
        };
        return k;
    }();
    return keys;
}

// The coefficient keys: GAIN_RATIO, each entry's key and its "_MIN" and
// "_MAX" keys. Sets *matched when the key is one of them.
bool ParseCoefficientKey(const QString& key, const QString& value, bool* matched)
{
    *matched = true;
    if (key == QLatin1String("GAIN_RATIO"))
        return NumberRules::ConvertToInt16(Qmssub::FilterNumber(value, QStringLiteral("0"), 5),
                                           &S().GAIN_RATIO);
    for (int entry = 0; entry < Qmsglobal::CoefficientCount; ++entry) {
        const QString name = QLatin1String(Qmsglobal::CoefficientTable[size_t(entry)].key);
        // Limit numbers skip 12 to 15: entry 11 uses 11, entry 12 uses 16. WriteSettings reads the
        // stored limits by the entry itself, without this shift.
        const qint16 limitNumber = qint16(entry < 12 ? entry : entry + 4);
        if (key == name) {
            qint16 number = 0;
            if (!NumberRules::ConvertToInt16(Qmssub::FilterNumber(value, QStringLiteral("0"), 5),
                                             &number))
                return false;
            // The number is still at the file's scale. LoadSettings applies the ratio after the
            // whole file is read, so GAIN_RATIO may stand before or after the coefficients.
            Qmsglobal::SetCoefficientFileValue(entry, number);
            return true;
        }
        if (key == name + QLatin1String("_MIN")) {
            // The text goes on unconverted and no result is looked at, so a limit line is accepted
            // whatever its value.
            Qmssub::SetMinParameterText(limitNumber, value);
            return true;
        }
        if (key == name + QLatin1String("_MAX")) {
            Qmssub::SetMaxParameterText(limitNumber, value);
            return true;
        }
    }
    *matched = false;
    return false;
}

QString Decimal(qint64 value)
{
    return QString::number(value);
}

// The whole number that stands for a coefficient at the file's scale, when
// the reader takes it back as it is: a 16-bit value of at most five
// characters (the reader keeps five). False for a coefficient the scale
// can't express, which only the default of an entry that the file lacked
// can be: its line is left out, and the reader keeps the default again.
bool CoefficientFileText(double fileValue, QString* text)
{
    // The product of ratio and coefficient carries rounding noise, hence the tolerance: 100 * 0.07
    // comes out slightly above 7 and is written as "7", while 2.5 is refused. The tolerance grows
    // with the value, so 20000 may be off by 0.00002.
    const double rounded = std::round(fileValue);
    if (std::abs(fileValue - rounded) > 1e-9 * std::max(1.0, std::abs(rounded)))
        return false;
    // The lower limit comes from the length, not from the 16 bits: -10000 would fit the type but
    // has six characters.
    if (rounded < -9999 || rounded > 32767)
        return false;
    *text = QString::number(qint64(rounded));
    return true;
}

QString MaskText(const qint16* values, int count)
{
    // A value that is not set ends the text: the reader sets every value
    // past the text's end to "not set", so the line reads back as it was.
    QString text;
    // The values 1, 1, 0, -1 give "110".
    for (int i = 0; i < count && values[i] != -1; ++i)
        text += QString::number(values[i]);
    // Reading takes one character per value, so the text must not outgrow the count even if a
    // value took more than one character.
    return text.left(count);
}

} // namespace

// Creates the folder as a side effect, for loading too. An empty result means there is no usable
// folder, and callers must test for it.
QString SettingsFilePath()
{
    const QString folder = platform::ToolsUserFolder();
    if (folder.isEmpty() || !StandLib::CreateDirectories(StandLib::AddPathSeparator(folder)))
        return QString();
    return StandLib::AddPathSeparator(folder) + SettingsFileName;
}

bool LoadSettings()
{
    QString path = SettingsFilePath();
    // An empty path counts as a failed load and the reader is not called.
    const bool ok = !path.isEmpty() && Qmscheck::ReadTextFile(path, QStringLiteral("ini"));
    // The ratio is applied only after a complete read. After a failure the defaults replace
    // settings and coefficients that earlier lines may have changed.
    if (ok)
        Qmsglobal::ApplyGainRatio();
    else
        SetDefaultSettings();
    return ok;
}

bool SaveSettings()
{
    const QString path = SettingsFilePath();
    // Only the missing path is reported here; the result of the writing itself is passed on to the
    // caller.
    if (path.isEmpty()) {
        Qmsmsg::ShowErrorText(kTextWriteFailed);
        return false;
    }
    return Qmscheck::WriteTextFile(path, QStringLiteral("ini"));
}

void SetDefaultSettings()
{
    ToolSettings defaults;
    // The chosen resolution survives the reset, so it must be copied before the settings are
    // replaced below.
    defaults.ResolutionID = S().ResolutionID;
    const QRect area = Qmsglobal::GetWorkArea();
    // QRect::right() would give x + width - 1, so the edge is summed by hand, in double to keep
    // large values from overflowing.
    const double right = double(area.x()) + area.width();
    const double bottom = double(area.y()) + area.height();
    // Half of what remains beside 13500: with the right edge at 28800 this is (28800 - 13500) / 2
    // = 7650. A half goes to the even neighbour, so 0.5 becomes 0 and 1.5 becomes 2.
    defaults.DialogPosX = qint32(NumberRules::RoundHalfEven((right - 13500) / 2));
    defaults.DialogPosY = qint32(NumberRules::RoundHalfEven((bottom - 9000) / 2));
    S() = defaults;
    // The coefficients live beside the settings in Qmsglobal, so the assignment above doesn't
    // reach them.
    Qmsglobal::SetDefaultCoefficients();
}

// Without this call a second file would be taken as already past its header. The coefficient flag
// is left alone, as the next main header clears it.
void ResetHeaderFlag()
{
    g_HeaderFound = false;
    Qmsglobal::ClearCoefficientFileMarks();
}

bool HeaderFound()
{
    return g_HeaderFound;
}

bool InCoefficientSection()
{
    return g_InCoefficientSection;
}

bool IsHeaderFound()
{
    return g_HeaderFound;
}

bool ValidateSettings()
{
    // The address matters only for device 1, which is LAN in the written file, so a bad one is
    // tolerated otherwise.
    return S().ConnectDevice != 1 || Qmssub::IsValidIPAddress(S().IPAddress);
}

// Returns false only for a line to be refused; blank lines, comments and text without an equals
// sign pass unused. "LANTimeOut = 2500 ;note" loses its comment and spaces, splits into LANTimeOut
// and 2500, and its handler stores 2500.
bool ParseSettingsLine(const QString& input)
{
    QString line = input;
    // Cut before anything else, so that a header or key inside a comment has no effect. A value
    // therefore ends at its first semicolon, whichever key it belongs to.
    const int comment = line.indexOf(QLatin1Char(';'));
    if (comment >= 0)
        line.truncate(comment);

    if (!g_HeaderFound) {
        if (line.contains(MainSectionHeader, Qt::CaseInsensitive)) {
            g_HeaderFound = true;
            g_InCoefficientSection = false;
        }
        return true;
    }
    // This section lasts to the end of the file: a main header further down holds no equals sign
    // and is skipped like other plain text.
    if (line.contains(CoefficientSectionHeader, Qt::CaseInsensitive)) {
        g_InCoefficientSection = true;
        return true;
    }
    if (!line.contains(QLatin1Char('=')))
        return true;
    // Paths may contain spaces, so such a line keeps them all. The equals sign must then follow
    // the key directly, because "FilePath " with a space matches no key.
    if (!line.contains(QLatin1String("FilePath")))
        line.remove(QLatin1Char(' '));

    // Splitting at the first equals sign lets a value contain more of them.
    const int equals = line.indexOf(QLatin1Char('='));
    const QString key = line.left(equals);
    const QString value = line.mid(equals + 1);

    // The lookup below finds main keys in either section, but this test covers just the main one.
    // A handler that needs a number in both has to test for itself, as LANPort does.
    if (!g_InCoefficientSection && Qmssub::NeedsNumericValue(key, value) &&
        !Qmssub::IsIntegerText(value))
        return false;

    const auto& keys = MainKeys();
    const auto found = keys.find(key);
    if (found != keys.end())
        return found->second(value);
    // A key that neither table knows refuses the line, so a new key has to be added to the reader
    // before it is written.
    bool matched = false;
    const bool accepted = ParseCoefficientKey(key, value, &matched);
    return matched && accepted;
}

bool WriteSettings(QTextStream& stream)
{
    const ToolSettings& s = S();
    QStringList lines;
    // The main header must come first, since the reader ignores what stands before it, and the
    // legend lines start with a semicolon so that it skips them. A LANPort that is no integer text
    // is replaced by the default port, because the reader would refuse it. ModelCode goes out in
    // hexadecimal, and as an empty value when it is not above 0.
    lines << MainSectionHeader << QStringLiteral(";0:NormalMode") << QStringLiteral(";1:DemoMode")
          << QStringLiteral("DemoMode=") + Decimal(s.DemoMode) << QStringLiteral(";0:Serial")
          << QStringLiteral(";1:LAN") << QStringLiteral("ConnectDevice=") + Decimal(s.ConnectDevice)
          << QStringLiteral("SerialTimeOut=") + Decimal(s.SerialTimeOut)
          << QStringLiteral("LANTimeOut=") + Decimal(s.LANTimeOut) << QStringLiteral(";0:COM1")
          << QStringLiteral(";1:COM2") << QStringLiteral("; ...") << QStringLiteral(";255:COM256")
          << QStringLiteral("ComPort=") + Decimal(s.ComPort) << QStringLiteral(";0:4800bps")
          << QStringLiteral(";1:9600bps") << QStringLiteral(";2:19200bps")
          << QStringLiteral(";3:38400bps") << QStringLiteral(";4:115200bps")
          << QStringLiteral("ComSpeed=") + Decimal(s.ComSpeed)
          << QStringLiteral("IPAddress=") + s.IPAddress
          << QStringLiteral("LANPort=") +
                 (Qmssub::IsIntegerText(s.LANPort) ? s.LANPort : ToolSettings().LANPort)
          << QStringLiteral("ResolutionX=") + Decimal(s.ResolutionX)
          << QStringLiteral("ResolutionY=") + Decimal(s.ResolutionY)
          << QStringLiteral("ModelName=") + s.ModelName
          << QStringLiteral("ModelCode=") +
                 (s.ModelCode > 0 ? QString::number(s.ModelCode, 16).toUpper() : QString())
          << QStringLiteral(";Correction Dialog Position")
          << QStringLiteral("DialogPosX=") + Decimal(s.DialogPosX)
          << QStringLiteral("DialogPosY=") + Decimal(s.DialogPosY)
          << QStringLiteral("DialogSizeW=") + Decimal(s.DialogSizeW)
          << QStringLiteral("DialogSizeH=") + Decimal(s.DialogSizeH)
          << QStringLiteral(";0,1:Normal") << QStringLiteral(";2:Maximized")
          << QStringLiteral("DialogWindowState=") + Decimal(s.DialogWindowState)
          << QStringLiteral("ResolutionID=") + Decimal(s.ResolutionID)
          << QStringLiteral(";0:Hide Test Pattern") << QStringLiteral(";1:Show Test Pattern")
          << QStringLiteral("TestPattern=") + Decimal(s.TestPattern)
          << QStringLiteral(";0:NomalMode") << QStringLiteral(";1:DefaultGridMode")
          << QStringLiteral("GridMode=") + Decimal(s.GridMode);
    for (int slot = 0; slot < Qmsglobal::GridMaskSlots; ++slot) {
        const GridMaskKey& mask = kGridMaskKeys[slot];
        const auto& x = Qmsglobal::GridMaskX[size_t(slot)];
        const auto& y = Qmsglobal::GridMaskY[size_t(slot)];
        // A mask whose first value is -1 counts as not set and gets no line.
        if (x[0] != -1)
            lines << QLatin1String(mask.xKey) + QLatin1Char('=') + MaskText(x.data(), mask.columns);
        if (y[0] != -1)
            lines << QLatin1String(mask.yKey) + QLatin1Char('=') + MaskText(y.data(), mask.rows);
    }
    // The same "." is passed when this value is read back.
    lines << QStringLiteral("FineAdjustment=") +
                 Qmscheck::DoubleToText(s.FineAdjustment, QStringLiteral("."), 0)
          << QStringLiteral("FilePath=") + s.FilePath;

    lines << CoefficientSectionHeader << QStringLiteral("GAIN_RATIO=") + Decimal(s.GAIN_RATIO);
    for (int entry = 0; entry < Qmsglobal::CoefficientCount; ++entry) {
        const QString key = QLatin1String(Qmsglobal::CoefficientTable[size_t(entry)].key);
        QString fileValue;
        // Multiplying by the ratio restores the file's scale: ratio 100 and coefficient 0.07 give
        // 7. The limits below are written even when the coefficient's own line is left out.
        if (CoefficientFileText(s.GAIN_RATIO * Qmsglobal::Coefficient[size_t(entry)], &fileValue))
            lines << key + QLatin1Char('=') + fileValue;
        lines << key + QStringLiteral("_MIN=") + Decimal(Qmsglobal::MinParameterFile[size_t(entry)])
              << key + QStringLiteral("_MAX=") +
                     Decimal(Qmsglobal::MaxParameterFile[size_t(entry)]);
    }

    for (const QString& line : lines) {
        if (!Qmscheck::WriteLine(stream, line))
            return false;
    }
    // The stream buffers its text, so an error in the last part shows in the status only after the
    // flush.
    stream.flush();
    return stream.status() == QTextStream::Ok;
}

// Replaces the earlier hook, and an empty function switches it off. Setting it calls nothing; it
// runs at the next ModelCode line.
void SetModelCodeHook(std::function<void()> hook)
{
    ModelCodeHook() = std::move(hook);
}

} // namespace inifile
