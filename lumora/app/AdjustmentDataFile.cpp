/*
 * Turns a checked adjustment data file into the ordered requests of a load, and proposes a file
 * name for a save. ReadAdjustmentDataFile has the store fill a CAdjustmentData and then lays its
 * fields out as requests, each optional group opening with its mode, followed by the values that
 * mode makes meaningful. Nothing is sent from here: the caller gets the complete list, or a result
 * other than AdjustmentLoadOk.
 */
#include "app/AdjustmentDataFile.h"

namespace {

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
    using namespace AdjustmentFile;
    using R = CAdjustmentRequest;
    if (!requests)
        return AdjustmentLoadInvalid;
    // Cleared before the read, so that a load that fails cannot leave the requests of an earlier
    // one in the caller's list.
    requests->clear();
    CAdjustmentData d;
    const EAdjustmentLoadResult result = ReadAdjustmentData(path, modelText, columns, rows, &d);
    if (result != AdjustmentLoadOk)
        return result;

    QList<CAdjustmentRequest> list;
    list << Request(R::LightMode, {d.lightMode});
    // The adjustment value goes out only with light mode 0; in any other mode the request is
    // absent, not sent with a default.
    if (d.lightMode == 0)
        list << Request(R::GainLightAdjust, {d.lightAdjust});
    list << Request(R::GainPreset, {d.preset});
    list << Request(R::GainGammaCorrection, {d.gammaCorrection});
    list << Request(R::GainGammaSettings, {d.gammaSettings});
    list << Request(R::GainContrast, {d.contrast});
    list << Request(R::GainBrightness, {d.brightness});
    // Sub-codes 3 to 5 are the contrast of red, green, blue, 0 to 2 their
    // brightness.
    for (int i = 0; i < kColourCount; ++i)
        list << Request(R::GainRefWhiteBalance, {3 + i, d.whiteBalanceContrast[i]});
    for (int i = 0; i < kColourCount; ++i)
        list << Request(R::GainRefWhiteBalance, {i, d.whiteBalanceBrightness[i]});

    list << Request(R::UniformityMode, {d.uniformityMode});
    if (d.uniformityMode != 0) {
        for (int colour = 0; colour < kColourCount; ++colour) {
            // The arguments are plane 0, the colour, the origin 0, 0 and the size of the grid. On
            // a grid of 9 columns and 5 rows, colour 2 gives {0, 2, 0, 0, 9, 5}.
            CAdjustmentRequest request =
                Request(R::UniformityParam, {0, colour, 0, 0, columns, rows});
            request.values = d.uniformity[colour];
            list << request;
        }
    }

    list << Request(R::EdgeBlendingMode, {d.edgeBlendingMode});
    // Mode 0 sends the mode alone: marker, sides, black levels and curve are all left out.
    if (d.edgeBlendingMode != 0) {
        list << Request(R::EdgeBlendingMarker, {d.edgeBlendingMarker});
        // A value the file leaves empty was not known when it was saved:
        // its request is left out and the projector keeps what it has.
        // Sides go in the file's order, each by its wire number.
        for (const SideKey& key : kSides) {
            const int side = key.side;
            if (d.sideMode[side].known)
                list << Request(R::EdgeBlendingControl, {side, d.sideMode[side].value});
            if (d.sideRange[side].known)
                list << Request(R::EdgeBlendingRange, {side, d.sideRange[side].value});
            if (d.sidePosition[side].known)
                list << Request(R::EdgeBlendingPosition, {side, d.sidePosition[side].value});
        }
        for (int area = 0; area < kAreaCount; ++area) {
            for (int param = 0; param < kAreaParamCount; ++param) {
                if (d.blackLevel[area][param].known)
                    list << Request(R::EdgeBlendingBlackLevel,
                                    {area, param, d.blackLevel[area][param].value});
            }
        }
        list << Request(R::EdgeBlendingBlendCurve, {d.blendCurve});
    }

    list << Request(R::GammaToneMode, {d.gammaToneMode});
    if (d.gammaToneMode != 0) {
        for (int point = 0; point < kGammaPoints; ++point)
            list << Request(R::GammaToneValue, {d.gammaTone[point][0], d.gammaTone[point][1],
                                                d.gammaTone[point][2], point});
    }
    *requests = list;
    return AdjustmentLoadOk;
}

QString ProposedAdjustmentFileName(const QString& documentsFolder, const QString& projectorName)
{
    QString name = projectorName;
    // Separators go before the dots are counted, since removing them can bring dots to the front:
    // "/..a.b" becomes "..a.b" and then "a.b". Dots further inside the name stay.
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
