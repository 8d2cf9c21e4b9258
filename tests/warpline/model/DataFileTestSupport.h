#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include "CorrectionTestSupport.h"

#include "warpline/model/clsCorrectionData.h"
#include "warpline/model/wrpfile.h"

// Fixed corrections for the data file tests and the golden files.

// A parameter of the fixed correction: whole, half and quarter values,
// zeros and negatives, all inside the default limits.
inline double FixedParameter(int entry, int quadrant)
{
    return ((entry * 4 + quadrant) % 9 - 4) * 0.75;
}

inline double FixedCoarseH(int h, int v)
{
    return ((h * 7 + v * 3) % 11 - 5) * 0.5;
}

inline double FixedCoarseV(int h, int v)
{
    return ((h * 5 + v * 11) % 13 - 6) * 0.25;
}

// Every parameter of the table and every coarse point correction of the
// current correction set to the fixed values; the split as given.
inline void FillFixedCorrection(qint32 dataSplitType)
{
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    for (int e = 0; e < int(wrpfile::ParameterTable.size()); ++e) {
        const wrpfile::ParameterName& entry = wrpfile::ParameterTable[size_t(e)];
        for (int q = 0; q < QuadrantCount; ++q) {
            const double h = entry.axis == 0 ? FixedParameter(e, q) : data.CorrectionData(0, entry.kind, q);
            const double v = entry.axis == 1 ? FixedParameter(e, q) : data.CorrectionData(1, entry.kind, q);
            data.SetCorrectionParam(q, entry.kind, h, v, false);
        }
    }
    for (int v = 0; v < data.GridVertical(); ++v)
        for (int h = 0; h < data.GridHorizontal(); ++h)
            data.SetPointParam(7, h, v, FixedCoarseH(h, v), FixedCoarseV(h, v), false);
    data.SetDataSplitType(dataSplitType);
    data.CalcAllPoints(false);
}

// Whether the current correction holds the fixed values; the first
// difference in *why.
inline bool HoldsFixedCorrection(QString* why)
{
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    for (int e = 0; e < int(wrpfile::ParameterTable.size()); ++e) {
        const wrpfile::ParameterName& entry = wrpfile::ParameterTable[size_t(e)];
        for (int q = 0; q < QuadrantCount; ++q) {
            if (data.CorrectionData(entry.axis, entry.kind, q) != FixedParameter(e, q)) {
                *why = QStringLiteral("%1 quadrant %2").arg(QLatin1String(entry.name)).arg(q);
                return false;
            }
        }
    }
    for (int v = 0; v < data.GridVertical(); ++v)
        for (int h = 0; h < data.GridHorizontal(); ++h) {
            const clsCorrectionPoint& p = data.CorrectionPoint(h, v);
            if (p.CorrectionPointCoarseHorizontal() != FixedCoarseH(h, v)
                || p.CorrectionPointCoarseVertical() != FixedCoarseV(h, v)) {
                *why = QStringLiteral("point %1, %2").arg(h).arg(v);
                return false;
            }
        }
    return true;
}

inline QString GoldenPath(const QString& name)
{
    return QStringLiteral(LUMORA_TEST_DATA_DIR "/warpline/model/") + name;
}

// Lines joined with CR LF, one after the last, as Latin-1 bytes.
inline QByteArray AsciiLines(const QStringList& lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

inline bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The 56 parameter lines of a correction whose parameters are all 0.
inline QStringList ZeroParameterLines()
{
    QStringList lines;
    for (const wrpfile::ParameterName& entry : wrpfile::ParameterTable)
        for (int q = 1; q <= 4; ++q)
            lines << QStringLiteral("%1%2=0").arg(QLatin1String(entry.name)).arg(q);
    return lines;
}

// One point line of `columns` values from value(column).
template <typename F>
QString PointLineText(const char* prefix, int row, int columns, F value)
{
    QStringList values;
    for (int c = 0; c < columns; ++c)
        values << QString::number(value(c), 'g', 15);
    return QStringLiteral("%1(%2)=%3").arg(QLatin1String(prefix)).arg(row).arg(values.join(QLatin1Char(',')));
}
