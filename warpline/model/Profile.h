#pragma once

#include <QString>
#include <QVector>

class ProfileIni;

// One model's capabilities as the tool reads them from Profile.ini.
struct ModelProfile {
    qint32 ModelCode = 0;             // first code byte * 65536 + second * 256 + third
    qint16 GeometricType = 0;         // 0 coarse, 1 fine data family
    qint16 ReplaceResolutionV = 0;    // panel height to use; 0 = the projector's
    qint16 ReplaceResolutionH = 0;    // panel width to use; 0 = the projector's
    qint16 GeometricMode = 0;
    qint16 DotSpacing = 16;           // 16, 32, 64 or 128
    qint32 SendDataSize = 1024;       // data bytes per correction block, 0..4087
    qint32 MinSendDataSize = 1024;    // lower bound of the bytes per block; 0 = none
    qint16 MarkerType = 0;
    qint16 GridIconMode = 0;
    qint16 GridEditMode = 0;
    qint16 GeometricDataWait = 3;
    qint16 GeometricSendRetry = 1;
    qint16 XGridDotSpace = 16;
    qint16 YGridDotSpace = 16;
    double XImageSize = 0;
    double YImageSize = 0;
    qint16 CorrectionRestrict = 0;
    qint16 UnsupportGeometricCorrectionRequest = 0;
    qint16 Lan2 = 0;                  // non-zero: a second LAN for the file transfer
};

// The model profile: read once at start into Profile::ModelTable; every
// other part finds a model by its 24-bit code.
namespace Profile {

// The file-kind tag of this family's files ("MagicCode" in "Header Info"),
// the same as Lumora's.
extern const QString MagicCodeValue;

enum class TableState { Defaults, Loaded };

struct ModelTableData {
    QVector<ModelProfile> Entries; // in the order of "Models"
    TableState State = TableState::Defaults;
    quint8 Count = 0;              // 0..255
};
extern ModelTableData ModelTable;

// The header values the about box shows.
extern QString ProfileVersion; // "---" when missing
extern QString ExtraVersion;
extern QString CopyrightYear;

// Where Profile.ini is looked up: beside the program, then in the folder
// above it (the tool lives in "Tools" below Lumora), then in the installed
// data folder. The first that exists, else the path beside the program.
QString ProfilePath();

// Loads the table: 0 loaded, -1 file missing or not of this family, -2 read
// failure, -3 no usable model. On a failure resetOnError resets the table
// and showMessage shows the error box (text 235 for -1, 148 otherwise).
qint16 LoadProfile(bool showMessage, bool resetOnError, const QString& path = ProfilePath());

// True when the file does not exist or its MagicCode is not this family's.
bool IsInvalidProfile(const QString& path);

// Reads the models into the table: 0, -2 or -3; every failure resets it.
qint16 ReadModels(const QString& path);

// Fills one record from its section (missing keys give their defaults).
bool ReadModelFunctions(const QString& path, const QString& section, ModelProfile& record);
bool ReadModelFunctions(const ProfileIni& ini, const QString& section, ModelProfile& record);

// The 24-bit code of a 6- or 8-character code text, or -1.
qint32 ParseModelCode(const QString& text);

// The defaults of a record without a section of its own in the table.
void SetModelDefaults(ModelProfile& record);

// One entry with code 0 and the defaults; state defaults, count 0.
void ResetProfile();

bool IsProfileEmpty();

// The index of the first entry with that code, or -1.
int FindModel(qint32 modelCode);

qint16 GetGeometricMode(qint32 modelCode);
qint16 GetDotSpacing(qint32 modelCode);
qint32 GetSendDataSize(qint32 modelCode);
qint32 GetMinSendDataSize(qint32 modelCode);
qint16 GetMarkerType(qint32 modelCode);
qint16 GetGridIconMode(qint32 modelCode);
qint16 GetGridEditMode(qint32 modelCode);
qint16 GetGeometricSendRetry(qint32 modelCode);
qint16 GetCorrectionRestrict(qint32 modelCode);
qint16 GetUnsupportGeometricCorrectionRequest(qint32 modelCode);
qint16 GetLan2(qint32 modelCode);

// Read the header values again (for the about box).
bool ReadProfileVersion(const QString& path = ProfilePath());
bool ReadCopyrightYear(const QString& path = ProfilePath());

} // namespace Profile
