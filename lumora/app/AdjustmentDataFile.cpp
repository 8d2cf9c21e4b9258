#include "app/AdjustmentDataFile.h"

#include <QFile>
#include <QStringList>

#include "model/IniFile.h"
#include "store/LumoraData.h"

namespace {

const char* const kSides[] = {"Top", "Bottom", "Left", "Right"};
const char* const kAreas[] = {"Center",    "Top",          "Bottom",     "Left",       "Right",
                              "BorderTop", "BorderBottom", "BorderLeft", "BorderRight"};
const char* const kAreaParams[] = {"REF", "R", "G", "B"};
const char* const kColours[] = {"R", "G", "B"};
constexpr int kGammaPoints = 6;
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
        const QString text = m_Ini.GetValue(m_Section, key, QString());
        if (text.isEmpty())
            m_Good = false;
        return text;
    }
    int Int(const QString& key)
    {
        const QString text = Text(key);
        return ToInt(text);
    }
    // A value of the edge-blending sides and black-level areas: Save writes
    // it empty when it was never read from the projector. False when the
    // file leaves it empty (nothing to send); a missing key marks the file
    // bad as for every other key.
    bool Known(const QString& key, int* value)
    {
        const QString text = m_Ini.GetValue(m_Section, key, QString());
        if (text.isNull()) {
            m_Good = false;
            return false;
        }
        if (text.trimmed().isEmpty())
            return false;
        *value = ToInt(text);
        return m_Good;
    }
    int ToInt(const QString& text)
    {
        if (!m_Good)
            return 0;
        bool ok = false;
        const int value = text.trimmed().toInt(&ok, 10);
        if (!ok)
            m_Good = false;
        return ok ? value : 0;
    }

private:
    const CIniFile& m_Ini;
    const QString m_Section;
    bool m_Good = true;
};

CAdjustmentRequest Request(CAdjustmentRequest::Kind kind, const QList<int>& args)
{
    CAdjustmentRequest request;
    request.kind = kind;
    request.args = args;
    return request;
}

} // namespace

EAdjustmentLoadResult ReadAdjustmentDataFile(const QString& path, const QString& modelText,
                                             int columns, int rows,
                                             QList<CAdjustmentRequest>* requests)
{
    if (!requests)
        return AdjustmentLoadInvalid;
    requests->clear();
    if (!QFile::exists(path))
        return AdjustmentLoadMissingFile;
    const CIniFile ini(path);
    const QString section = QString::fromLatin1(CLumoraData::DataFileSection);
    if (!ini.HasSection(section))
        return AdjustmentLoadInvalid;
    // Nothing to load into: no target, or a grid size no file can match.
    if (modelText.isEmpty() || columns < 0 || rows < 0)
        return AdjustmentLoadInvalid;
    const QString model = ini.GetValue(section, QStringLiteral("Model"), QString());
    if (model.isEmpty() || model.toUpper() != modelText.toUpper())
        return AdjustmentLoadOtherModel;

    using R = CAdjustmentRequest;
    QList<CAdjustmentRequest> list;
    CKeyReader keys(ini);
    auto key = [](const char* name) { return QString::fromLatin1(name); };

    const int lightMode = keys.Int(key("LightMode"));
    list << Request(R::LightMode, {lightMode});
    if (lightMode == 0)
        list << Request(R::GainLightAdjust, {keys.Int(key("LightAdjust"))});
    list << Request(R::GainPreset, {keys.Int(key("Preset"))});
    list << Request(R::GainGammaCorrection, {keys.Int(key("GammaCorrection"))});
    list << Request(R::GainGammaSettings, {keys.Int(key("GammaSettings"))});
    list << Request(R::GainContrast, {keys.Int(key("Contrast"))});
    list << Request(R::GainBrightness, {keys.Int(key("Brightness"))});
    for (int i = 0; i < 3; ++i)
        list << Request(R::GainRefWhiteBalance,
                        {3 + i, keys.Int(key("WhiteBalanceContrast") + key(kColours[i]))});
    for (int i = 0; i < 3; ++i)
        list << Request(R::GainRefWhiteBalance,
                        {i, keys.Int(key("WhiteBalanceBrightness") + key(kColours[i]))});

    const int uniformityMode = keys.Int(key("UniformityMode"));
    list << Request(R::UniformityMode, {uniformityMode});
    if (uniformityMode != 0) {
        QList<int> values[3];
        for (int row = 1; row <= rows && keys.Good(); ++row) {
            for (int colour = 0; colour < 3 && keys.Good(); ++colour) {
                const QString text = keys.Text(
                    QStringLiteral("Uniformity%1(%2)").arg(key(kColours[colour])).arg(row));
                const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
                if (keys.Good() && parts.size() != columns)
                    return AdjustmentLoadInvalid;
                for (const QString& part : parts) {
                    const int value = keys.ToInt(part);
                    if (value < 0 || value > kUniformityMax)
                        return AdjustmentLoadInvalid;
                    values[colour] << value;
                }
            }
        }
        for (int colour = 0; colour < 3; ++colour) {
            CAdjustmentRequest request =
                Request(R::UniformityParam, {0, colour, 0, 0, columns, rows});
            request.values = values[colour];
            list << request;
        }
    }

    const int edgeMode = keys.Int(key("EdgeBlendingMode"));
    list << Request(R::EdgeBlendingMode, {edgeMode});
    if (edgeMode != 0) {
        list << Request(R::EdgeBlendingMarker, {keys.Int(key("EdgeBlendingMarker"))});
        // A value the file leaves empty was not known when it was saved:
        // its request is left out and the projector keeps what it has.
        int value = 0;
        for (int side = 0; side < 4; ++side) {
            const QString name = key("EdgeBlending") + key(kSides[side]);
            if (keys.Known(name + key("Mode"), &value))
                list << Request(R::EdgeBlendingControl, {side, value});
            if (keys.Known(name + key("Range"), &value))
                list << Request(R::EdgeBlendingRange, {side, value});
            if (keys.Known(name + key("Position"), &value))
                list << Request(R::EdgeBlendingPosition, {side, value});
        }
        for (int area = 0; area < 9; ++area) {
            for (int param = 0; param < 4; ++param) {
                const QString name =
                    key("EdgeBlending") + key(kAreas[area]) + key(kAreaParams[param]);
                if (keys.Known(name, &value))
                    list << Request(R::EdgeBlendingBlackLevel, {area, param, value});
            }
        }
        list << Request(R::EdgeBlendingBlendCurve, {keys.Int(key("EdgeBlendingBlendCurve"))});
    }

    const int gammaMode = keys.Int(key("GammaToneMode"));
    list << Request(R::GammaToneMode, {gammaMode});
    if (gammaMode != 0) {
        for (int point = 0; point < kGammaPoints; ++point) {
            QList<int> args;
            for (int colour = 0; colour < 3; ++colour)
                args << keys.Int(
                    QStringLiteral("GammaTone%1%2").arg(point * 20).arg(key(kColours[colour])));
            args << point;
            list << Request(R::GammaToneValue, args);
        }
    }

    if (!keys.Good())
        return AdjustmentLoadInvalid;
    *requests = list;
    return AdjustmentLoadOk;
}

QString ProposedAdjustmentFileName(const QString& documentsFolder, const QString& projectorName)
{
    QString name = projectorName;
    name.remove(QLatin1Char('/'));
    name.remove(QLatin1Char('\\'));
    int dots = 0;
    while (dots < name.size() && name.at(dots) == QLatin1Char('.'))
        ++dots;
    name.remove(0, dots);
    if (name.isEmpty())
        name = QStringLiteral("LumoraData");
    return documentsFolder + QLatin1Char('/') + name + QStringLiteral(".dat");
}
