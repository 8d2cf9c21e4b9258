#pragma once

#include <QString>
#include <QTextStream>

#include <array>

class clsCorrectionData;

// The correction data file (.wr4) of every version, the probe of its
// header, the point position file (.wrx) and the test pattern's shape
// defaults. The data file plugs into the text-file layer as its kind
// "wrp4"; the point position file is read and written directly.
//
// A read goes into a scratch copy of the correction (with its own inverse
// mode, direct-form flag, split type and kind being edited); only when every
// line was accepted and both checks passed does the copy replace the values
// of Qmsglobal::CorrectionData, so a refused file leaves the correction as
// it was.
namespace wrpfile {

// One name of the parameter lines: its correction kind and axis (0 H, 1 V).
struct ParameterName {
    const char* name;
    qint32 kind;
    qint32 axis;
};
// "SKEW", "TILT", "BOW(H)", ... "POSITION(V)", in the order they are written.
extern const std::array<ParameterName, 14> ParameterTable;

// The reader state. ResetParseState clears all of it except SubsampleGrid,
// FileGridX and UseOlderParser.
extern bool DataHeaderFound;
extern bool OldHeaderSeen;
// 1 the oldest form, 2 "2.0", 3 "4 ... 2", 4 the tab form, 5 versions 3 to 5.
extern qint16 FileVersionCode;
extern bool InPointSection;
extern bool InSplitSection;
// 1 while a version 4 file is read (its fine 4K grid may be subsampled).
extern qint16 Version4Header;
extern bool SubsampleGrid;
extern qint16 FileGridX;
extern bool BadValueFound;
// The loader's choice: true reads with ParseOldLine (geometric type 0
// files), false with ParseLine.
extern bool UseOlderParser;

void ResetParseState();
// The hooks' checks after the last line.
bool IsVersionSupported();
bool IsHeaderFound();
bool AllValuesInRange();
// False after a file in the tab form was read (Save As is then offered).
bool IsCurrentForm();

// The line parsers of versions 4 and 5 and of version 3 and older: 0 goes
// on; -13 no known header first, -9 a grid that differs from the working
// grid, -10 the tab form declined, -1 or -8 a line refused.
qint32 ParseLine(const QString& line);
qint32 ParseOldLine(const QString& line);
// A parameter line with quadrant digit ("SKEW1"), and one without ("SKEW"),
// which sets all four quadrants. 0, or -1 for an unknown name or quadrant,
// -8 when the key has no quadrant digit.
qint32 ParseParameter(const QString& key, const QString& valueText);
qint32 ParseOldParameter(const QString& name, const QString& valueText);

// Writes Qmsglobal::CorrectionData as version 5, 4 or 3 (geometric type and
// inverse mode); false when a write failed.
bool WriteDataFile(QTextStream& stream);

// Through the text-file layer, with all its checks and messages.
bool SaveDataFile(QString& path);
// Reads the file into Qmsglobal::CorrectionData (positions not recomputed);
// the loader has chosen the resolution and UseOlderParser first.
bool LoadDataFile(QString& path);

// Finds a file's header and sizes before it is read: 0 found, -1 nothing
// usable or a file failure, -2 a newer version. An output the file does not
// give keeps the caller's value. Shows no message.
qint16 ReadDataFileHeader(const QString& path, qint16& geometricType, qint32& gridColumns,
                          qint32& gridRows, qint32& resolutionH, qint32& resolutionV);

// The point position file: every point's current position, one per line.
// Written whole or not at all (a failed write leaves an existing file as it
// was, and no partial file); no message either way.
bool WriteWrxFile(const QString& path);
// Replaces Qmsglobal::FileCorrectionData with the file's grid and point
// corrections (also when the read then fails). A file is refused unless it
// has 2 to 257 columns, 2 to 137 rows and a positive width and height.
bool ReadWrxFile(const QString& path);

// Installs the "wrp4" hooks into the text-file layer. SaveDataFile and
// LoadDataFile do it before they call the layer.
void InstallFileHooks();

// The test pattern's band and curve data.
struct TestPatternShape {
    qint16 BandDirectionH = 0; // the direction flags of the two band kinds
    qint16 BandDirectionV = 0;
    // The two default bands in units from the pattern's centre: the left and
    // right bands at +-400 across, 600 long; the top band at 300 up, 800 long.
    qint32 BandOffsetH = 400;
    qint32 BandLengthH = 600;
    qint32 BandOffsetV = 300;
    qint32 BandLengthV = 800;
    // The kinds of the two default curves.
    std::array<qint16, 2> CurveKind{{1, 0}};
};
extern TestPatternShape ShapeData;
// The start-up defaults of ShapeData.
void InitShapeData();

} // namespace wrpfile
