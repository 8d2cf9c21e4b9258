// The adjustment data file: the picture, uniformity, edge-blending and
// gamma-tone settings of one projector as one INI section, written from
// memory alone (a file at the path is replaced). The reader beside it
// (AdjustmentDataFile.cpp) reads the keys back over the same tables.
#include "store/LumoraData.h"

#include "store/AdjustmentDataFile.h"

#include <QDebug>

#include <QStringList>

#include "base/ExceptionLog.h"
#include "base/GainId.h"
#include "model/GainInfo.h"
#include "model/IniFile.h"
#include "model/ProjectorData.h"

namespace {

// The text of a value as the record holds it, "0" when it has none (a
// value never read from the projector).
QString TextOrZero(const CVariantParameter& value)
{
    const QString text = value.GetString();
    return text.isEmpty() ? QStringLiteral("0") : text;
}

QString GainTextOrZero(const CGainInfo* gain)
{
    return gain ? TextOrZero(gain->m_Current) : QStringLiteral("0");
}

QString GainIntOr(const CGainInfo* gain, int fallback)
{
    return QString::number(gain ? gain->m_Current.GetInt() : fallback);
}

// A value written as the record holds it; never null, since a null value
// would ask the model for a removal.
QString AsIs(const CVariantParameter& value)
{
    const QString text = value.GetString();
    return text.isNull() ? QString::fromLatin1("") : text;
}

// Every value is one line of the file, whatever text a value holds.
QString OneLine(QString text)
{
    for (QChar& c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return text;
}

using AdjustmentFile::kAreas;
using AdjustmentFile::kColours;
using AdjustmentFile::kSides;
using AdjustmentFile::SideKey;

} // namespace

int CLumoraData::SaveDataFile(const QString& path)
{
    try {
        if (path.isEmpty())
            return -3;
        return WriteDataFile(path);
    } LUMORA_CATCH_AND_LOG
    return -3;
}

int CLumoraData::WriteDataFile(const QString& path)
{
    try {
        if (path.isEmpty())
            return -3;
        CIniFile ini;
        // A model that could not be built whole is not written: a file of
        // half the keys would load as a projector's settings.
        if (!FillDataFile(&ini))
            return -3;
        return WriteIniReplace(path, &ini);
    } LUMORA_CATCH_AND_LOG
    return -3;
}

bool CLumoraData::FillDataFile(CIniFile* ini)
{
    try {
        if (!ini)
            return false;
        if (m_ProjectorListSelection.isEmpty()) {
            qDebug("CLumoraData::FillDataFile nothing selected");
            return false;
        }
        CProjectorData* p = GetProjector(m_ProjectorListSelection.first().id);
        if (!p) {
            qDebug("CLumoraData::FillDataFile no projector [%d]",
                   m_ProjectorListSelection.first().id);
            return false;
        }

        const int uniformityMode = p->m_UniformityMode.GetInt();
        const int rows = p->m_UniformityRows.GetInt();
        const int columns = p->m_UniformityColumns.GetInt();
        const int edgeBlendingMode = p->m_EdgeBlendingMode.GetInt();
        const int gammaToneMode = p->m_GammaToneMode.GetInt();
        const QVector<CVariantParameter>* uniformity[] = {&p->m_UniformityR, &p->m_UniformityG,
                                                          &p->m_UniformityB};
        // The tables are read by index: a record whose lists do not hold
        // what its sizes promise is refused rather than read past its end.
        if (uniformityMode != 0 && rows > 0 && columns > 0) {
            const qint64 cells = qint64(rows) * qint64(columns);
            for (const QVector<CVariantParameter>* list : uniformity) {
                if (list->size() < cells) {
                    qDebug("CLumoraData::FillDataFile uniformity list of %d values for %d x %d",
                           int(list->size()), rows, columns);
                    return false;
                }
            }
        }
        if (edgeBlendingMode != 0 &&
            (p->m_EdgeBlendingSides.size() < CProjectorData::EdgeBlendingSideCount ||
             p->m_BlackLevelAreas.size() < CProjectorData::BlackLevelAreaCount)) {
            qDebug("CLumoraData::FillDataFile edge-blending records missing");
            return false;
        }

        const QString section = QString::fromLatin1(DataFileSection);
        auto set = [&](const QString& key, const QString& value) {
            ini->SetValue(section, key, OneLine(value));
        };
        auto setKey = [&](const char* key, const QString& value) {
            set(QString::fromLatin1(key), value);
        };

        QString model;
        for (const CVariantParameter* code : {&p->m_ModelCode1, &p->m_ModelCode2, &p->m_ModelCode3})
            model +=
                QString::number(code->GetInt(), 16).rightJustified(2, QLatin1Char('0')).toUpper();
        setKey("Model", model);

        const QString lampModeText = p->GetLampModeText();
        setKey("LightMode", lampModeText.isEmpty() ? QStringLiteral("0")
                                                   : QString::number(p->m_LampMode.GetInt()));
        setKey("LightAdjust", GainTextOrZero(p->GetGainInfo(Gain::Id(Gain::LightAdjust))));
        setKey("Preset", GainTextOrZero(p->GetPicturePresetGainInfo()));
        setKey("GammaCorrection", GainIntOr(p->GetGainInfo(Gain::Id(Gain::GammaCorrection)), 0));
        setKey("GammaSettings", GainTextOrZero(p->GetGainInfo(Gain::Id(Gain::GammaSettings))));
        setKey("Contrast", GainIntOr(p->GetGainInfo(Gain::Id(Gain::Contrast)), 50));
        setKey("Brightness", GainIntOr(p->GetGainInfo(Gain::Id(Gain::Brightness)), 50));
        for (int i = 0; i < 3; ++i)
            set(QStringLiteral("WhiteBalanceContrast") + QLatin1String(kColours[i]),
                GainTextOrZero(p->GetGainInfo(Gain::Id(Gain::RefWhiteBalance, 3 + i))));
        for (int i = 0; i < 3; ++i)
            set(QStringLiteral("WhiteBalanceBrightness") + QLatin1String(kColours[i]),
                GainTextOrZero(p->GetGainInfo(Gain::Id(Gain::RefWhiteBalance, i))));

        setKey("UniformityMode", QString::number(uniformityMode));
        for (int colour = 0; colour < 3; ++colour) {
            const QVector<CVariantParameter>& list = *uniformity[colour];
            for (int row = 1; row <= rows; ++row) {
                QStringList items;
                for (int column = 0; column < columns; ++column) {
                    if (uniformityMode == 0)
                        items.append(QStringLiteral("0"));
                    else
                        items.append(TextOrZero(list.at((row - 1) * columns + column)));
                }
                set(QStringLiteral("Uniformity%1(%2)")
                        .arg(QLatin1String(kColours[colour]))
                        .arg(row),
                    items.join(QLatin1Char(',')));
            }
        }

        setKey("EdgeBlendingMode", QString::number(edgeBlendingMode));
        setKey("EdgeBlendingMarker", QString::number(p->GetEdgeBlendingMarker()));
        const QString zero = QStringLiteral("0");
        const QString prefix = QStringLiteral("EdgeBlending");
        for (const SideKey& side : kSides) {
            const QString name = prefix + QLatin1String(side.name);
            const bool on = edgeBlendingMode != 0;
            const CEdgeBlendingSide* record = on ? &p->m_EdgeBlendingSides.at(side.side) : nullptr;
            set(name + QStringLiteral("Mode"), on ? AsIs(record->m_Control) : zero);
            set(name + QStringLiteral("Range"), on ? AsIs(record->m_Range.m_Current) : zero);
            set(name + QStringLiteral("Position"), on ? AsIs(record->m_Position.m_Current) : zero);
        }
        for (int area = 0; area < CProjectorData::BlackLevelAreaCount; ++area) {
            const QString name = prefix + QLatin1String(kAreas[area]);
            const bool on = edgeBlendingMode != 0;
            const CBlackLevelArea* record = on ? &p->m_BlackLevelAreas.at(area) : nullptr;
            // In the order of the file's parameter names.
            const CVariantParameter* values[AdjustmentFile::kAreaParamCount] = {
                on ? &record->m_Ref.m_Current : nullptr, on ? &record->m_R.m_Current : nullptr,
                on ? &record->m_G.m_Current : nullptr, on ? &record->m_B.m_Current : nullptr};
            for (int param = 0; param < AdjustmentFile::kAreaParamCount; ++param)
                set(name + QLatin1String(AdjustmentFile::kAreaParams[param]),
                    on ? AsIs(*values[param]) : zero);
        }
        setKey("EdgeBlendingBlendCurve", edgeBlendingMode != 0
                                             ? QString::number(p->m_EdgeBlendingBlendCurve.GetInt())
                                             : zero);

        setKey("GammaToneMode", QString::number(gammaToneMode));
        const QVector<CVariantParameter>* gamma[] = {&p->m_GammaTone0, &p->m_GammaTone1,
                                                     &p->m_GammaTone2};
        for (int level = 0; level < AdjustmentFile::kGammaPoints; ++level) {
            for (int colour = 0; colour < 3; ++colour) {
                int value = 0;
                if (gammaToneMode != 0 && level < gamma[colour]->size())
                    value = static_cast<qint8>(gamma[colour]->at(level).GetLongLong());
                set(QStringLiteral("GammaTone%1%2")
                        .arg(level * 20)
                        .arg(QLatin1String(kColours[colour])),
                    QString::number(value));
            }
        }
        return true;
    } LUMORA_CATCH_AND_LOG
    return false;
}
