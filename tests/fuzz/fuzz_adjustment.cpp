// Lumora's reader of adjustment data files: any bytes, for a target of a
// grid size chosen from the input. A file it takes is written again from
// the requests it gave (the keys in the writer's forms, an edge-blending
// value the file left empty left empty again) and read back to the same
// requests.

#include <QFile>
#include <QStringList>

#include "FuzzSupport.h"

#include "app/AdjustmentDataFile.h"

namespace {

using AdjustmentFile::kAreaParams;
using AdjustmentFile::kAreas;
using AdjustmentFile::kColours;

bool Store(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QString Dump(const QList<CAdjustmentRequest>& requests)
{
    QStringList lines;
    for (const CAdjustmentRequest& r : requests) {
        QStringList args, values;
        for (int v : r.args)
            args << QString::number(v);
        for (int v : r.values)
            values << QString::number(v);
        lines << QStringLiteral("%1 %2 %3")
                     .arg(int(r.kind))
                     .arg(args.join(','))
                     .arg(values.join(','));
    }
    return lines.join('\n');
}

QByteArray Rewrite(const QList<CAdjustmentRequest>& requests, const QString& model, int columns)
{
    using R = CAdjustmentRequest;
    QStringList lines{QStringLiteral("[Lumora Data File]"), QStringLiteral("Model=") + model};
    QString side[EdgeSide::Count][3];
    QString level[9][4];
    bool edge = false;
    auto key = [&](const QString& name, int value) {
        lines << name + '=' + QString::number(value);
    };
    auto flushEdge = [&]() {
        // The requests carry wire side numbers; the file names each side
        // by its word.
        for (const AdjustmentFile::SideKey& key : AdjustmentFile::kSides) {
            const QString name = QStringLiteral("EdgeBlending") + QLatin1String(key.name);
            lines << name + "Mode=" + side[key.side][0] << name + "Range=" + side[key.side][1]
                  << name + "Position=" + side[key.side][2];
        }
        for (int a = 0; a < 9; ++a)
            for (int p = 0; p < 4; ++p)
                lines << QStringLiteral("EdgeBlending") + kAreas[a] + kAreaParams[p] + '=' +
                             level[a][p];
        edge = false;
    };
    for (const R& r : requests) {
        if (edge && r.kind == R::EdgeBlendingBlendCurve)
            flushEdge();
        switch (r.kind) {
        case R::LightMode: key("LightMode", r.args[0]); break;
        case R::GainLightAdjust: key("LightAdjust", r.args[0]); break;
        case R::GainPreset: key("Preset", r.args[0]); break;
        case R::GainGammaCorrection: key("GammaCorrection", r.args[0]); break;
        case R::GainGammaSettings: key("GammaSettings", r.args[0]); break;
        case R::GainContrast: key("Contrast", r.args[0]); break;
        case R::GainBrightness: key("Brightness", r.args[0]); break;
        case R::GainRefWhiteBalance:
            key(QLatin1String(r.args[0] >= 3 ? "WhiteBalanceContrast" : "WhiteBalanceBrightness") +
                    QLatin1String(kColours[r.args[0] % 3]),
                r.args[1]);
            break;
        case R::UniformityMode: key("UniformityMode", r.args[0]); break;
        case R::UniformityParam:
            for (int row = 0; columns > 0 && row * columns < r.values.size(); ++row) {
                QStringList items;
                for (int c = 0; c < columns; ++c)
                    items << QString::number(r.values[row * columns + c]);
                lines << QStringLiteral("Uniformity%1(%2)=").arg(kColours[r.args[1]]).arg(row + 1) +
                             items.join(',');
            }
            break;
        case R::EdgeBlendingMode:
            key("EdgeBlendingMode", r.args[0]);
            edge = r.args[0] != 0;
            break;
        case R::EdgeBlendingMarker: key("EdgeBlendingMarker", r.args[0]); break;
        case R::EdgeBlendingControl: side[r.args[0]][0] = QString::number(r.args[1]); break;
        case R::EdgeBlendingRange: side[r.args[0]][1] = QString::number(r.args[1]); break;
        case R::EdgeBlendingPosition: side[r.args[0]][2] = QString::number(r.args[1]); break;
        case R::EdgeBlendingBlackLevel:
            level[r.args[0]][r.args[1]] = QString::number(r.args[2]);
            break;
        case R::EdgeBlendingBlendCurve: key("EdgeBlendingBlendCurve", r.args[0]); break;
        case R::GammaToneMode: key("GammaToneMode", r.args[0]); break;
        case R::GammaToneValue:
            for (int c = 0; c < 3; ++c)
                key(QStringLiteral("GammaTone%1%2").arg(r.args[3] * 20).arg(kColours[c]),
                    r.args[c]);
            break;
        }
    }
    return lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::Bytes(data, size);
    const quint64 choice = fuzz::Hash(input);
    const int columns = int(choice % 5);
    const int rows = int((choice / 5) % 5);
    const QString model = QStringLiteral("A1B2C3");
    const QString path = fuzz::TempPath(QStringLiteral("fuzz.dat"));
    FUZZ_CHECK(Store(path, input), "input file written");
    QList<CAdjustmentRequest> requests;
    if (ReadAdjustmentDataFile(path, model, columns, rows, &requests) != AdjustmentLoadOk) {
        FUZZ_CHECK(requests.isEmpty(), "a refused file gives no requests");
        return 0;
    }
    FUZZ_CHECK(Store(path, Rewrite(requests, model, columns)), "rewritten file");
    QList<CAdjustmentRequest> again;
    FUZZ_CHECK(ReadAdjustmentDataFile(path, model, columns, rows, &again) == AdjustmentLoadOk,
               "the rewritten file is taken");
    FUZZ_CHECK(Dump(again) == Dump(requests), "the same requests");
    return 0;
}
