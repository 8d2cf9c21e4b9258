#include "warpline/model/Profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/ShippedFiles.h"
#include "warpline/model/NumberRules.h"
#include "warpline/model/ProfileIni.h"
#include "warpline/model/Qmsmsg.h"
#include "warpline/model/StandLib.h"

namespace Profile {

const QString MagicCodeValue = QStringLiteral("HALVANE-LUMORA-01");

ModelTableData ModelTable;
QString ProfileVersion = QStringLiteral("---");
QString ExtraVersion;
QString CopyrightYear;

namespace {

const QString kFileName = QStringLiteral("Profile.ini");
const QString kHeaderSection = QStringLiteral("Header Info");
const QString kModelsSection = QStringLiteral("Models");

constexpr quint32 kTextProfileInvalid = 235;
constexpr quint32 kTextCannotRead = 148;

// The comparison is exact, case included. A missing key reads as an empty text and so doesn't
// match.
bool MagicCodeMatches(const ProfileIni& ini)
{
    return ini.Value(kHeaderSection, QStringLiteral("MagicCode"), QString()) == MagicCodeValue;
}

int HexPair(const QString& text, int at)
{
    bool ok = false;
    const QString pair = text.mid(at, 2);
    // toInt with base 16 would also take a sign, so a pair such as "+5" has to be refused here
    // first.
    for (const QChar c : pair) {
        const ushort u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f')))
            return -1;
    }
    const int value = pair.toInt(&ok, 16);
    return ok ? value : -1;
}

// Reads one key: *number is set when the text is a 16-bit number.
bool ReadNumber(const ProfileIni& ini, const QString& section, const char* key, const char* missing,
                qint16* number)
{
    // The missing text stands in only when the key or section is absent. A key that is present but
    // empty yields an empty text, which is no number, so the caller's fallback applies instead.
    const QString text = ini.Value(section, QLatin1String(key), QLatin1String(missing));
    return NumberRules::ConvertToInt16(text, number);
}

// A key whose non-number and negative values both give the fallback.
qint16 NonNegative(const ProfileIni& ini, const QString& section, const char* key, const char* missing,
                   qint16 fallback)
{
    qint16 number = 0;
    if (!ReadNumber(ini, section, key, missing, &number))
        return fallback;
    return number < 0 ? fallback : number;
}

qint32 BlockSize(qint16 number)
{
    if (number < 0)
        return 0;
    if (number > 4087)
        return 4086;
    return number;
}

// The pointer leads into ModelTable.Entries, so it must not be kept across a reload or a reset of
// the table.
const ModelProfile* Found(qint32 modelCode)
{
    const int index = FindModel(modelCode);
    return index < 0 ? nullptr : &ModelTable.Entries.at(index);
}

} // namespace

QString ProfilePath()
{
    const QString beside = StandLib::GetAppFilePath(kFileName);
    QDir parent(QCoreApplication::applicationDirPath());
    // When there is no parent folder the candidate stays empty and the loop skips it.
    const QString above = parent.cdUp() ? parent.filePath(kFileName) : QString();
    for (const QString& candidate : {beside, above, platform::ShippedFilePath(kFileName)}) {
        if (!candidate.isEmpty() && QFileInfo(candidate).isFile())
            return candidate;
    }
    return beside;
}

qint16 LoadProfile(bool showMessage, bool resetOnError, const QString& path)
{
    // IsInvalidProfile stands for -1, so ReadModels doesn't run on a missing or foreign file and
    // the old table is still in place at this point.
    const qint16 result = IsInvalidProfile(path) ? qint16(-1) : ReadModels(path);
    if (result == 0)
        return 0;
    // ReadModels has already reset the table on its own failures, so resetOnError makes a
    // difference only for -1: without it, a table loaded earlier stays in use.
    if (resetOnError)
        ResetProfile();
    if (showMessage)
        Qmsmsg::ShowErrorText(result == -1 ? kTextProfileInvalid : kTextCannotRead);
    return result;
}

bool IsInvalidProfile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return true;
    ProfileIni ini;
    return !ini.Load(path) || !MagicCodeMatches(ini);
}

qint16 ReadModels(const QString& path)
{
    // Each failure exit goes through here, so a failed read leaves the defaults table and not the
    // earlier one.
    const auto fail = [](qint16 code) {
        ResetProfile();
        return code;
    };
    ProfileIni ini;
    if (!ini.Load(path) || !MagicCodeMatches(ini))
        return fail(-2);
    const QStringList entries = ini.SectionEntries(kModelsSection);
    if (entries.isEmpty())
        return fail(-3);

    struct Model { qint32 code; QString name; };
    QVector<Model> models;
    for (const QString& entry : entries) {
        const int equals = entry.indexOf(QLatin1Char('='));
        // One entry without "=" fails the whole file, whereas an entry whose code can't be parsed
        // is just skipped.
        if (equals < 0)
            return fail(-2);
        const qint32 code = ParseModelCode(entry.left(equals).trimmed());
        if (code < 0)
            continue;
        models.append({code, entry.mid(equals + 1).trimmed()});
    }
    if (models.isEmpty())
        return fail(-3);
    // Count is a quint8, so 256 models would wrap to 0 and make the loaded table look empty.
    if (models.size() > 255)
        return fail(-2);

    // The new table is built aside and assigned in one step, so State, Count and Entries change
    // together.
    ModelTableData table;
    for (const Model& model : models) {
        ModelProfile record;
        record.ModelCode = model.code;
        // An entry "012A03 = Foo" takes its settings from the section "Foo Functions". If that
        // section is absent, each key reads as its missing text and the model is still added.
        ReadModelFunctions(ini, model.name + QLatin1String(" Functions"), record);
        table.Entries.append(record);
    }
    table.State = TableState::Loaded;
    table.Count = quint8(models.size());
    ModelTable = table;
    return 0;
}

bool ReadModelFunctions(const QString& path, const QString& section, ModelProfile& record)
{
    ProfileIni ini;
    ini.Load(path); // an unreadable file reads every key as missing
    return ReadModelFunctions(ini, section, record);
}

// Each value is checked on its own and a bad one is replaced, so this doesn't fail. The two
// literals on a line differ in use: the text is for an absent key, the number for an unusable
// value.
bool ReadModelFunctions(const ProfileIni& ini, const QString& section, ModelProfile& r)
{
    qint16 n = 0;
    r.GeometricType = ReadNumber(ini, section, "GeometricType", "0", &n) && (n == 0 || n == 1) ? n : 0;
    r.ReplaceResolutionV = NonNegative(ini, section, "ReplaceResolutionV", "0", 0);
    r.ReplaceResolutionH = NonNegative(ini, section, "ReplaceResolutionH", "0", 0);
    r.GeometricMode = NonNegative(ini, section, "GeometricMode", "0", 0);
    r.DotSpacing = ReadNumber(ini, section, "DotSpacing", "16", &n) && (n == 16 || n == 32 || n == 64 || n == 128)
                       ? n : 16;
    r.SendDataSize = ReadNumber(ini, section, "SendDataSize", "1024", &n) ? BlockSize(n) : 0;
    // Must follow the SendDataSize line, whose result is the fallback for a text that is no 16-bit
    // number. An absent key gives 0, not the 1024 that a fresh ModelProfile holds.
    r.MinSendDataSize = ReadNumber(ini, section, "MinSendDataSize", "0", &n) ? BlockSize(n) : r.SendDataSize;
    r.MarkerType = NonNegative(ini, section, "MarkerType", "0", 0);
    r.GridIconMode = NonNegative(ini, section, "GridIconMode", "0", 0);
    r.GridEditMode = NonNegative(ini, section, "GridEditMode", "0", 0);
    r.GeometricDataWait = NonNegative(ini, section, "GeometricDataWait", "3", 3);
    r.GeometricSendRetry = NonNegative(ini, section, "GeometricSendRetry", "1", 1);
    r.XGridDotSpace = NonNegative(ini, section, "XGridDotSpace", "16", 16);
    r.YGridDotSpace = NonNegative(ini, section, "YGridDotSpace", "16", 16);
    r.XImageSize = NonNegative(ini, section, "XImageSize", "0", 0);
    r.YImageSize = NonNegative(ini, section, "YImageSize", "0", 0);
    r.CorrectionRestrict = NonNegative(ini, section, "CorrectionRestrict", "0", 0);
    r.UnsupportGeometricCorrectionRequest = NonNegative(ini, section, "UnsupportGeometricCorrectionRequest", "0", 0);
    r.Lan2 = NonNegative(ini, section, "Lan2", "0", 0);
    return true;
}

qint32 ParseModelCode(const QString& text)
{
    // With 8 characters the last two are accepted unread, so "012A03" and "012A03zz" give the same
    // code.
    if (text.size() != 6 && text.size() != 8)
        return -1;
    const int first = HexPair(text, 0);
    const int second = HexPair(text, 2);
    const int third = HexPair(text, 4);
    if (first < 0 || second < 0 || third < 0)
        return -1;
    // "012A03" gives 1 * 65536 + 42 * 256 + 3 = 76291.
    return first * 65536 + second * 256 + third;
}

void SetModelDefaults(ModelProfile& record)
{
    record = ModelProfile();
}

void ResetProfile()
{
    ModelProfile record;
    SetModelDefaults(record);
    record.ModelCode = 0;
    // The single entry is a placeholder. IsProfileEmpty is true in this state, so FindModel never
    // returns it, even for code 0.
    ModelTable.Entries = {record};
    ModelTable.State = TableState::Defaults;
    ModelTable.Count = 0;
}

bool IsProfileEmpty()
{
    return ModelTable.Count == 0 || ModelTable.State == TableState::Defaults;
}

int FindModel(qint32 modelCode)
{
    if (IsProfileEmpty())
        return -1;
    // The list may hold the same code twice, since ReadModels doesn't filter duplicates; the entry
    // listed first wins.
    for (int i = 0; i < ModelTable.Entries.size(); ++i) {
        if (ModelTable.Entries.at(i).ModelCode == modelCode)
            return i;
    }
    return -1;
}

qint16 GetGeometricMode(qint32 code) { const ModelProfile* m = Found(code); return m ? m->GeometricMode : 0; }
qint16 GetDotSpacing(qint32 code) { const ModelProfile* m = Found(code); return m ? m->DotSpacing : 16; }
// For an unknown model the two size getters return -1, which no loaded record can hold because
// BlockSize turns negative numbers into 0. The other getters return the record default, so their
// callers can't tell an unknown model from a default.
qint32 GetSendDataSize(qint32 code) { const ModelProfile* m = Found(code); return m ? m->SendDataSize : -1; }
qint32 GetMinSendDataSize(qint32 code) { const ModelProfile* m = Found(code); return m ? m->MinSendDataSize : -1; }
qint16 GetMarkerType(qint32 code) { const ModelProfile* m = Found(code); return m ? m->MarkerType : 0; }
qint16 GetGridIconMode(qint32 code) { const ModelProfile* m = Found(code); return m ? m->GridIconMode : 0; }
qint16 GetGridEditMode(qint32 code) { const ModelProfile* m = Found(code); return m ? m->GridEditMode : 0; }
qint16 GetGeometricSendRetry(qint32 code) { const ModelProfile* m = Found(code); return m ? m->GeometricSendRetry : 1; }
qint16 GetCorrectionRestrict(qint32 code) { const ModelProfile* m = Found(code); return m ? m->CorrectionRestrict : 0; }
qint16 GetUnsupportGeometricCorrectionRequest(qint32 code)
{
    const ModelProfile* m = Found(code);
    return m ? m->UnsupportGeometricCorrectionRequest : 0;
}
qint16 GetLan2(qint32 code) { const ModelProfile* m = Found(code); return m ? m->Lan2 : 0; }

bool ReadProfileVersion(const QString& path)
{
    ProfileIni ini;
    // IsInvalidProfile uses a reader of its own, so the file has to be loaded again into this one.
    const bool valid = !IsInvalidProfile(path) && ini.Load(path);
    const QString version = valid ? ini.Value(kHeaderSection, QStringLiteral("ProfileVersion"), QString()) : QString();
    if (version.isEmpty()) {
        ProfileVersion = QStringLiteral("---");
        ExtraVersion.clear();
        return false;
    }
    const int firstDot = version.indexOf(QLatin1Char('.'));
    const int secondDot = firstDot < 0 ? -1 : version.indexOf(QLatin1Char('.'), firstDot + 1);
    // Keeps the first two parts: "1.2.3" becomes "1.2", while "1.2" has no second point and stays
    // whole.
    ProfileVersion = secondDot < 0 ? version : version.left(secondDot);
    ExtraVersion = ini.Value(kHeaderSection, QStringLiteral("ExtraVersion"), QString());
    return true;
}

bool ReadCopyrightYear(const QString& path)
{
    ProfileIni ini;
    const bool valid = !IsInvalidProfile(path) && ini.Load(path);
    // A failure clears the year left by an earlier call.
    CopyrightYear = valid ? ini.Value(kHeaderSection, QStringLiteral("CopyrightYear"), QString()) : QString();
    return !CopyrightYear.isEmpty();
}

} // namespace Profile
