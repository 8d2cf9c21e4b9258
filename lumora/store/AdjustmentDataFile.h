#pragma once

#include <QList>
#include <QString>

#include "base/EdgeSide.h"

// The adjustment data file (".dat", one section "Lumora Data File"): the
// picture, uniformity, edge-blending and gamma-tone settings of one
// projector. The store writes it (CLumoraData::SaveDataFile) and reads it
// (ReadAdjustmentData) over the same tables of key names below, so a
// file written for one projector reads back the same for another.
namespace AdjustmentFile {

// The file's sides in its order, each with the wire side number its keys
// stand for ("EdgeBlending<name>Mode", ...Range, ...Position).
struct SideKey
{
    const char* name;
    int side;
};
extern const SideKey kSides[EdgeSide::Count];

constexpr int kAreaCount = 9;
constexpr int kAreaParamCount = 4;
constexpr int kColourCount = 3;
constexpr int kGammaPoints = 6;
// The black-level areas in the record's order, which is the file's, and
// their values ("EdgeBlending<area><param>").
extern const char* const kAreas[kAreaCount];
extern const char* const kAreaParams[kAreaParamCount];
// The colours of the white balance, uniformity and gamma-tone keys.
extern const char* const kColours[kColourCount];

} // namespace AdjustmentFile

// What a read found.
enum EAdjustmentLoadResult {
    AdjustmentLoadOk = 0,
    // "Failed loading the file."
    AdjustmentLoadMissingFile = 1,
    // "An invalid value is written in the parameter inside the file.": no
    // such section, a key missing or empty (an edge-blending side or
    // black-level value may be empty), a value that is no decimal integer,
    // a uniformity value outside 0..255 or a row that does not hold one
    // value per column, or nothing to load into.
    AdjustmentLoadInvalid = 2,
    // "The selected file is not data for the connected projector."
    AdjustmentLoadOtherModel = 3
};

// The values of a good file. Those a mode switches off are not read (they
// stay 0 and unknown).
struct CAdjustmentData
{
    // An edge-blending side or black-level value: Save writes one that was
    // never read from the projector as an empty value, read as unknown.
    struct Known
    {
        bool known = false;
        int value = 0;
    };

    int lightMode = 0;
    int lightAdjust = 0; // read only with light mode 0
    int preset = 0;
    int gammaCorrection = 0;
    int gammaSettings = 0;
    int contrast = 0;
    int brightness = 0;
    int whiteBalanceContrast[AdjustmentFile::kColourCount] = {};
    int whiteBalanceBrightness[AdjustmentFile::kColourCount] = {};

    int uniformityMode = 0;
    // Per colour, rows x columns values, row after row.
    QList<int> uniformity[AdjustmentFile::kColourCount];

    int edgeBlendingMode = 0;
    int edgeBlendingMarker = 0;
    // By wire side number.
    Known sideMode[EdgeSide::Count];
    Known sideRange[EdgeSide::Count];
    Known sidePosition[EdgeSide::Count];
    Known blackLevel[AdjustmentFile::kAreaCount][AdjustmentFile::kAreaParamCount];
    int blendCurve = 0;

    int gammaToneMode = 0;
    int gammaTone[AdjustmentFile::kGammaPoints][AdjustmentFile::kColourCount] = {};
};

// Reads the whole file for a projector of modelText (its six-character
// model code, three bytes in upper-case hex, any letter case in the file)
// with a uniformity grid of columns x rows; data is set only on
// AdjustmentLoadOk. Keys are found whatever their letter case.
EAdjustmentLoadResult ReadAdjustmentData(const QString& path, const QString& modelText, int columns,
                                         int rows, CAdjustmentData* data);
