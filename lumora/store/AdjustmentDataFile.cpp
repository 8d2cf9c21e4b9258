/*
 * Loads one projector's adjustment settings from an INI section, all or nothing.
 * ReadAdjustmentData first turns away a wrong file, section or model, then pulls each value
 * through a CKeyReader. The reader's good flag only ever goes from true to false, so most reads
 * need no check of their own and one test at the end covers them. Mode values read on the way
 * decide which further keys must be present.
 */
#include "store/AdjustmentDataFile.h"

#include <QFile>
#include <QStringList>

#include "model/IniFile.h"
#include "store/LumoraData.h"

namespace AdjustmentFile {

// The reader indexes the record by the side number, not by the row's position, so row order sets
// only the order of reading.
const SideKey kSides[EdgeSide::Count] = {{"Top", EdgeSide::Top},
                                         {"Bottom", EdgeSide::Bottom},
                                         {"Left", EdgeSide::Left},
                                         {"Right", EdgeSide::Right}};
// A name's position is its first index in blackLevel, so reordering the names would move values to
// other areas.
const char* const kAreas[kAreaCount] = {"Center",       "Top",        "Bottom",
                                        "Left",         "Right",      "BorderTop",
                                        "BorderBottom", "BorderLeft", "BorderRight"};
const char* const kAreaParams[kAreaParamCount] = {"REF", "R", "G", "B"};
const char* const kColours[kColourCount] = {"R", "G", "B"};

} // namespace AdjustmentFile

namespace {

constexpr int kUniformityMax = 255;

// Reads the keys of the section one by one; the first key that is missing,
// empty or no decimal integer marks the whole file bad.
class CKeyReader
{
public:
    explicit CKeyReader(const CIniFile& ini)
        : m_Ini(ini),
          m_Section(QString::fromLatin1(CLumoraData::DataFileSection))
    {
    }
    bool Good() const { return m_Good; }

    QString Text(const QString& key)
    {
        // A missing key and an empty value both arrive as empty text here, and both fail.
        const QString text = m_Ini.GetValue(m_Section, key, QString());
        if (text.isEmpty())
            m_Good = false;
        return text;
    }
    int Int(const QString& key) { return ToInt(Text(key)); }
    // A value that may be left empty (unknown when saved); a missing key
    // marks the file bad as for every other key.
    CAdjustmentData::Known Known(const QString& key)
    {
        CAdjustmentData::Known known;
        const QString text = m_Ini.GetValue(m_Section, key, QString());
        // The null default marks a missing key; a key that is present without a value must arrive
        // as empty but not null text.
        if (text.isNull()) {
            m_Good = false;
            return known;
        }
        if (text.trimmed().isEmpty())
            return known;
        known.value = ToInt(text);
        // ToInt gives 0 after any failure, so the value counts as known only while the flag still
        // holds.
        known.known = m_Good;
        return known;
    }
    int ToInt(const QString& text)
    {
        // After the first failure every later value is 0, without being converted.
        if (!m_Good)
            return 0;
        bool ok = false;
        // With base 10 fixed, "010" reads as 10 and "0x10" fails.
        const int value = text.trimmed().toInt(&ok, 10);
        if (!ok)
            m_Good = false;
        return ok ? value : 0;
    }

private:
    // Held by reference: the CIniFile must outlive the reader.
    const CIniFile& m_Ini;
    const QString m_Section;
    bool m_Good = true;
};

QString Key(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

EAdjustmentLoadResult ReadAdjustmentData(const QString& path, const QString& modelText, int columns,
                                         int rows, CAdjustmentData* data)
{
    using namespace AdjustmentFile;
    if (!data)
        return AdjustmentLoadInvalid;
    // Tested before the INI is read, so that a missing file gets its own result and not that of a
    // missing section.
    if (!QFile::exists(path))
        return AdjustmentLoadMissingFile;
    const CIniFile ini(path);
    const QString section = QString::fromLatin1(CLumoraData::DataFileSection);
    if (!ini.HasSection(section))
        return AdjustmentLoadInvalid;
    // Nothing to load into: no target, or a grid size no file can match.
    if (modelText.isEmpty() || columns < 0 || rows < 0)
        return AdjustmentLoadInvalid;
    // A missing Model key counts as another model, not as an invalid file.
    const QString model = ini.GetValue(section, QStringLiteral("Model"), QString());
    if (model.isEmpty() || model.toUpper() != modelText.toUpper())
        return AdjustmentLoadOtherModel;

    // Filled locally, so a failure at any later point leaves the caller's record untouched.
    CAdjustmentData d;
    CKeyReader keys(ini);
    d.lightMode = keys.Int(Key("LightMode"));
    // In any other light mode the key may be absent without making the file bad.
    if (d.lightMode == 0)
        d.lightAdjust = keys.Int(Key("LightAdjust"));
    d.preset = keys.Int(Key("Preset"));
    d.gammaCorrection = keys.Int(Key("GammaCorrection"));
    d.gammaSettings = keys.Int(Key("GammaSettings"));
    d.contrast = keys.Int(Key("Contrast"));
    d.brightness = keys.Int(Key("Brightness"));
    for (int i = 0; i < kColourCount; ++i)
        d.whiteBalanceContrast[i] = keys.Int(Key("WhiteBalanceContrast") + Key(kColours[i]));
    for (int i = 0; i < kColourCount; ++i)
        d.whiteBalanceBrightness[i] = keys.Int(Key("WhiteBalanceBrightness") + Key(kColours[i]));

    d.uniformityMode = keys.Int(Key("UniformityMode"));
    if (d.uniformityMode != 0) {
        // The file numbers rows from 1, as in "UniformityR(1)". Each colour's list grows row by
        // row: with 4 columns, the second value of row 2 lands at index 5.
        for (int row = 1; row <= rows && keys.Good(); ++row) {
            for (int colour = 0; colour < kColourCount && keys.Good(); ++colour) {
                const QString text = keys.Text(
                    QStringLiteral("Uniformity%1(%2)").arg(Key(kColours[colour])).arg(row));
                // Empty parts are kept so that "1,,3" counts as three values and then fails on the
                // empty one. A split gives at least one part, so with 0 columns no row can match.
                const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
                if (keys.Good() && parts.size() != columns)
                    return AdjustmentLoadInvalid;
                for (const QString& part : parts) {
                    const int value = keys.ToInt(part);
                    // A part that is no integer comes back as 0 and passes this range test; the
                    // flag then ends the loops and fails the file.
                    if (value < 0 || value > kUniformityMax)
                        return AdjustmentLoadInvalid;
                    d.uniformity[colour] << value;
                }
            }
        }
    }

    d.edgeBlendingMode = keys.Int(Key("EdgeBlendingMode"));
    if (d.edgeBlendingMode != 0) {
        d.edgeBlendingMarker = keys.Int(Key("EdgeBlendingMarker"));
        // Builds keys such as "EdgeBlendingTopMode".
        for (const SideKey& side : kSides) {
            const QString name = Key("EdgeBlending") + Key(side.name);
            d.sideMode[side.side] = keys.Known(name + Key("Mode"));
            d.sideRange[side.side] = keys.Known(name + Key("Range"));
            d.sidePosition[side.side] = keys.Known(name + Key("Position"));
        }
        for (int area = 0; area < kAreaCount; ++area) {
            for (int param = 0; param < kAreaParamCount; ++param)
                d.blackLevel[area][param] =
                    keys.Known(Key("EdgeBlending") + Key(kAreas[area]) + Key(kAreaParams[param]));
        }
        // Unlike the side and black-level values, this one may not be empty.
        d.blendCurve = keys.Int(Key("EdgeBlendingBlendCurve"));
    }

    d.gammaToneMode = keys.Int(Key("GammaToneMode"));
    if (d.gammaToneMode != 0) {
        // Points 0 to 5 stand for 0, 20, 40, 60, 80 and 100 in the key: "GammaTone40G" fills
        // gammaTone[2][1].
        for (int point = 0; point < kGammaPoints; ++point) {
            for (int colour = 0; colour < kColourCount; ++colour)
                d.gammaTone[point][colour] = keys.Int(
                    QStringLiteral("GammaTone%1%2").arg(point * 20).arg(Key(kColours[colour])));
        }
    }

    // Catches every failure that did not return at once, before anything reaches the caller.
    if (!keys.Good())
        return AdjustmentLoadInvalid;
    *data = d;
    return AdjustmentLoadOk;
}
