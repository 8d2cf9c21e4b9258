#pragma once

#include <QList>
#include <QString>

#include "store/AdjustmentDataFile.h"

// The list pane's Load of an adjustment data file: the store reads and
// checks the whole file (store/AdjustmentDataFile.h), and only a file that
// is good throughout becomes the list of requests that Load emits, in the
// order the projectors must receive them. Nothing here touches a projector
// or a window.

// One request of a load: which request signal, and its arguments after
// the target list (the acknowledgement key is always null, and the gain
// requests that take isRelative get false).
struct CAdjustmentRequest
{
    enum Kind {
        LightMode, // value
        GainLightAdjust, // value
        GainPreset, // value
        GainGammaCorrection, // value
        GainGammaSettings, // value
        GainContrast, // value
        GainBrightness, // value
        GainRefWhiteBalance, // category, value
        UniformityMode, // value
        UniformityParam, // plane, color, x, y, width, height; values
        EdgeBlendingMode, // value
        EdgeBlendingMarker, // value
        EdgeBlendingControl, // wire side number, value
        EdgeBlendingRange, // wire side number, value
        EdgeBlendingPosition, // wire side number, value
        EdgeBlendingBlackLevel, // position, param, value
        EdgeBlendingBlendCurve, // value
        GammaToneMode, // value
        GammaToneValue // red, green, blue, point
    };
    Kind kind = LightMode;
    QList<int> args;
    // The uniformity values of one colour, rows x columns, row after row.
    QList<int> values;
};

// Reads the file for the first target: modelText its six-character model
// code (three bytes in upper-case hex), columns and rows its uniformity
// grid. requests receives the whole ordered list on AdjustmentLoadOk and
// stays empty otherwise. Keys are found whatever their letter case.
EAdjustmentLoadResult ReadAdjustmentDataFile(const QString& path, const QString& modelText,
                                             int columns, int rows,
                                             QList<CAdjustmentRequest>* requests);

// The file name the list pane's Save proposes for a projector of that list
// name: <documents>/<name>.dat, or <documents>/LumoraData.dat without a
// usable name. The name comes from the network: path separators and
// leading dots are dropped so that it names a file inside the folder.
QString ProposedAdjustmentFileName(const QString& documentsFolder, const QString& projectorName);
