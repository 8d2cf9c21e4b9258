/*
 * Turns the warp correction of Qmsglobal::CorrectionData into text and back. Saving and loading
 * run through the "wrp4" hooks of Qmscheck: a load parses line by line into a scratch copy, and
 * the correction changes when the value check has passed, so a refused file leaves it as it was.
 * The parsers share the state variables at the top, which the reset hook clears before the first
 * line, and the header line decides how later lines are understood. ReadDataFileHeader takes just
 * the form and grid sizes from such a file. WriteWrxFile and ReadWrxFile handle a second form that
 * holds point positions at fixed line numbers.
 */
#include "warpline/model/wrpfile.h"

#include <QFile>

#include <exception>
#include <memory>

#include "platform/SafeWrite.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/NumberRules.h"
#include "warpline/model/Qmscheck.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Qmsmsg.h"
#include "warpline/model/Qmssub.h"
#include "warpline/model/SaveCommands.h"
#include "warpline/model/clsCorrectionData.h"

namespace wrpfile {

// Key text, kind and axis (0 horizontal, 1 vertical) of the parameters. WriteDataFile writes them
// in this order and FindParameter looks them up by exact text, so changing a name makes files
// saved earlier unreadable.
const std::array<ParameterName, 14> ParameterTable = {{
    {"SKEW", CorrectionKind::SkewTilt, 0},
    {"TILT", CorrectionKind::SkewTilt, 1},
    {"BOW(H)", CorrectionKind::Bow, 0},
    {"BOW(V)", CorrectionKind::Bow, 1},
    {"WIDTH", CorrectionKind::WidthHeight, 0},
    {"HEIGHT", CorrectionKind::WidthHeight, 1},
    {"LINEAR(H)", CorrectionKind::Linear, 0},
    {"LINEAR(V)", CorrectionKind::Linear, 1},
    {"KEYSTONE(H)", CorrectionKind::KeyStone, 0},
    {"KEYSTONE(V)", CorrectionKind::KeyStone, 1},
    {"PINCUSHION(H)", CorrectionKind::PinCushion, 0},
    {"PINCUSHION(V)", CorrectionKind::PinCushion, 1},
    {"POSITION(H)", CorrectionKind::Position, 0},
    {"POSITION(V)", CorrectionKind::Position, 1},
}};

// While this is false, the parsers treat the next line as a header line; nothing else is accepted
// before it.
bool DataHeaderFound = false;
// Set by the oldest header alone, which leaves DataHeaderFound false.
bool OldHeaderSeen = false;
// Set by the header line: 1 oldest, 2 "2.0", 3 "File 2", 4 the tab form, 5 for "File 3", "File 4"
// and "File 5"; 0 before a header.
qint16 FileVersionCode = 0;
// At most one of the two section flags is true. With both false, a line with "=" is a parameter
// line.
bool InPointSection = false;
bool InSplitSection = false;
// 1 after the "File 4" header, otherwise 0. It allows the fine grid counts 241, 257 and 137 in the
// point section.
qint16 Version4Header = 0;
// Decided by the GRIDX line, so that line has to come before the point lines.
bool SubsampleGrid = false;
// Column count of the file's point lines, 241 or 257, used when SubsampleGrid is set.
qint16 FileGridX = 0;
// Stays set once a parameter was out of range. The line itself is still accepted; the whole read
// is refused at the end by the checkValues hook.
bool BadValueFound = false;
// Chooses ParseOldLine over ParseLine. It is looked at for each line and ResetParseState leaves it
// alone, so it must be set before a read and not change during it.
bool UseOlderParser = false;

TestPatternShape ShapeData;

namespace {

const QString kKind = QStringLiteral("wrp4");
const QString kDot = QStringLiteral(".");
// Headers are searched for as part of a line, and the closing bracket keeps them apart: "[Warpline
// 4 Data File]" is not contained in "[Warpline 4 Data File 2]". The order of the tests therefore
// does not matter.
const QLatin1String kHeader5("[Warpline 4 Data File 5]");
const QLatin1String kHeader4("[Warpline 4 Data File 4]");
const QLatin1String kHeader3("[Warpline 4 Data File 3]");
const QLatin1String kHeaderTab("[Warpline 4 Data File]");
const QLatin1String kHeader42("[Warpline 4 Data File 2]");
const QLatin1String kHeader20("[Warpline Data File 2.0]");
const QLatin1String kHeaderOldest("[Warpline Data File]");
const QLatin1String kPointSection("[Warpline 4 Point Data]");
const QLatin1String kSplitSection("[Warpline 4 Split Data]");
const QLatin1String kCrLf("\r\n");

// The target of a read: a scratch copy of the correction and its own
// inverse mode and direct-form flag, taken over only after a whole read.
struct ReadTarget {
    // Null outside a read, which is how Target and SetInverseState tell the two cases apart.
    std::unique_ptr<clsCorrectionData> data;
    qint16 inverseMode = 0;
    qint16 directForm = 0;
};
ReadTarget g_Read;

// The correction the parser functions work on: the scratch copy during a read, otherwise the live
// object. Parser code must come through here, because writing to Qmsglobal directly would survive
// a refused file.
clsCorrectionData& Target()
{
    return g_Read.data ? *g_Read.data : *Qmsglobal::CorrectionData;
}

// Follows the same choice as Target, so the two flags are taken over or dropped together with the
// data.
void SetInverseState(qint16 inverseMode, qint16 directForm)
{
    if (g_Read.data) {
        g_Read.inverseMode = inverseMode;
        g_Read.directForm = directForm;
    } else {
        Qmsglobal::InverseMode = inverseMode;
        Qmsglobal::DirectFormFlag = directForm;
    }
}

void BeginRead()
{
    // Starting from a copy rather than an empty object keeps the grid and all values the file does
    // not mention.
    g_Read.data = std::make_unique<clsCorrectionData>(*Qmsglobal::CorrectionData);
    // The flags start from the current ones because ParseOldLine does not set them.
    g_Read.inverseMode = Qmsglobal::InverseMode;
    g_Read.directForm = Qmsglobal::DirectFormFlag;
}

// The whole read succeeded: its values become the correction's (the object
// itself stays, so references to it remain valid).
void CommitRead()
{
    // Without a read in progress there is nothing to take over.
    if (!g_Read.data)
        return;
    *Qmsglobal::CorrectionData = std::move(*g_Read.data);
    Qmsglobal::InverseMode = g_Read.inverseMode;
    Qmsglobal::DirectFormFlag = g_Read.directForm;
    // Ends the read: from here Target returns the live correction again, and a later DiscardRead
    // finds nothing to drop.
    g_Read.data.reset();
}

void DiscardRead()
{
    g_Read.data.reset();
}

bool Has(const QString& line, QLatin1String text)
{
    return line.contains(text, Qt::CaseInsensitive);
}

// "SKEW1=2;note" becomes "SKEW1=2". A line that starts with ";" becomes empty, which BodyLine
// ignores but the header step refuses.
QString CutComment(const QString& line)
{
    const int semicolon = line.indexOf(QLatin1Char(';'));
    return semicolon < 0 ? line : line.left(semicolon);
}

void ClearSections()
{
    InPointSection = false;
    InSplitSection = false;
}

// Accepts ASCII digits only, unlike QChar::isDigit, because callers subtract '0' from the
// character.
bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Drops a trailing two-digit number "00" to "15" of a parameter key.
QString DropIndexSuffix(const QString& key)
{
    if (key.size() < 2)
        return key;
    const QChar tens = key.at(key.size() - 2);
    const QChar ones = key.at(key.size() - 1);
    if (!IsDigit(tens) || !IsDigit(ones))
        return key;
    // "SKEW103" gives 3 and becomes "SKEW1", while "SKEW116" gives 16 and stays whole. "SKEW1" has
    // just one digit at its end and was already returned above.
    const int number = (tens.unicode() - '0') * 10 + (ones.unicode() - '0');
    return number <= 15 ? key.left(key.size() - 2) : key;
}

// The comparison is exact and case-sensitive, unlike the header search. Returns null for an
// unknown name.
const ParameterName* FindParameter(const QString& name)
{
    for (const ParameterName& entry : ParameterTable) {
        if (name == QLatin1String(entry.name))
            return &entry;
    }
    return nullptr;
}

// One parameter value of one quadrant, the other axis kept.
void ApplyParameter(const ParameterName& entry, qint32 quadrant, double value)
{
    clsCorrectionData& data = Target();
    // An out-of-range value is marked and still stored. During a read it lands in the scratch
    // copy, which is then not taken over.
    if (value < data.GetMinParameter(entry.kind, entry.axis)
        || value > data.GetMaxParameter(entry.kind, entry.axis))
        BadValueFound = true;
    // SetCorrectionParam takes both axes at once, so the axis that is not being set is read back
    // and passed along.
    const double h = entry.axis == 0 ? value : data.CorrectionData(0, entry.kind, quadrant);
    const double v = entry.axis == 0 ? data.CorrectionData(1, entry.kind, quadrant) : value;
    data.SetCorrectionParam(quadrant, entry.kind, h, v, false);
}

// The row of a point line: the integer between the first "(" and the
// first ")"; false when there is none.
bool PointRow(const QString& line, qint32* row)
{
    // For "POINTX(12)=..." the brackets are at 6 and 9, so the two characters from 7 on, "12", are
    // converted. The result is written only on success.
    const int open = line.indexOf(QLatin1Char('('));
    const int close = line.indexOf(QLatin1Char(')'));
    if (open < 0 || close <= open)
        return false;
    qint16 value = 0;
    if (!NumberRules::ConvertToInt16(line.mid(open + 1, close - open - 1), &value))
        return false;
    *row = value;
    return true;
}

// None stands for a line that names neither axis; PointLine skips it.
enum class PointAxis { None, Horizontal, Vertical };

// Sets one axis of the coarse point corrections of the points given, the
// other axis kept.
void SetCoarse(clsCorrectionData& data, qint32 column, qint32 row, PointAxis axis, double value)
{
    // As in ApplyParameter, both axes are set in one call, so the value of the other axis comes
    // from the point itself.
    const clsCorrectionPoint& point = data.CorrectionPoint(column, row);
    if (axis == PointAxis::Horizontal)
        data.SetPointParam(CorrectionKind::CorrectionPointCoarse, column, row, value,
                           point.CorrectionPointCoarseVertical(), false);
    else
        data.SetPointParam(CorrectionKind::CorrectionPointCoarse, column, row,
                           point.CorrectionPointCoarseHorizontal(), value, false);
}

// The fine 4K grid of a version 4 file: every step-th column of every
// step-th row (steps from the selected entry's dot spacing).
qint32 SubsamplePointLine(qint32 row, PointAxis axis, const QVector<double>& values)
{
    const clsResolution& entry =
        Qmsglobal::ResolutionList.Resolution(Qmsglobal::ResolutionList.CurrentID());
    // A dot spacing of 64 gives step 4, and 24 gives 1.5, rounded to 2. A spacing of 8 gives 0.5,
    // which rounds to 0; qMax raises it to 1, since a step of 0 would divide by zero below and
    // keep the column loop from advancing.
    const qint32 stepX = qMax(1, qint32(NumberRules::RoundHalfEven(entry.XGridDotSpace / 16.0)));
    const qint32 stepY = qMax(1, qint32(NumberRules::RoundHalfEven(entry.YGridDotSpace / 16.0)));
    // Rows between the steps are skipped without an error. With step 4, row 5 is ignored and row 8
    // becomes grid row 2.
    if (row % stepY != 0)
        return 0;
    clsCorrectionData& data = Target();
    const qint32 gridRow = row / stepY;
    if (gridRow < 0 || gridRow >= data.GridVertical())
        return -8;
    // With 241 file columns and step 4, i runs 0, 4, ... 240 and fills columns 0 to 60, which
    // makes 61 columns.
    for (qint32 i = 0; i < FileGridX; i += stepX) {
        const qint32 column = i / stepX;
        if (column >= data.GridHorizontal())
            break; // columns beyond the grid are extra elements
        // A line with too few values is refused here, after its earlier columns were already
        // stored in the target.
        if (i >= values.size())
            return -8;
        SetCoarse(data, column, gridRow, axis, values.at(i));
    }
    return 0;
}

// Returns 0 for a stored or skipped line and -8 for a malformed one. In the older parser, a point
// line without "POINTX" counts as vertical.
qint32 PointLine(const QString& line, const QString& value, bool oldParser)
{
    PointAxis axis = PointAxis::None;
    if (Has(line, QLatin1String("POINTX")))
        axis = PointAxis::Horizontal;
    else if (oldParser || Has(line, QLatin1String("POINTY")))
        axis = PointAxis::Vertical;
    if (axis == PointAxis::None)
        return 0;

    qint32 row = 0;
    if (!PointRow(line, &row))
        return -8;
    QVector<double> values = Qmssub::ParseDoubleList(value);
    // Must come before the size check below: rows of the fine file grid go up to 136 and would be
    // refused there as outside the correction's smaller grid.
    if (!oldParser && Version4Header == 1 && SubsampleGrid)
        return SubsamplePointLine(row, axis, values);

    clsCorrectionData& data = Target();
    // Checked before the first point is set, so a short line changes nothing. Values beyond the
    // grid width are ignored.
    if (row < 0 || row >= data.GridVertical() || values.size() < data.GridHorizontal())
        return -8;
    // Versions before the tab form keep the vertical correction negated.
    const bool negate = oldParser && axis == PointAxis::Vertical && FileVersionCode < 4;
    for (qint32 c = 0; c < data.GridHorizontal(); ++c)
        SetCoarse(data, c, row, axis, negate ? -values.at(c) : values.at(c));
    return 0;
}

// The split type works as two bits: 1 for horizontal, 2 for vertical, 3 for both. Only zero or not
// zero counts here: with type 2, "HORIZONTAL=5" gives 3 and "HORIZONTAL=0" then gives 2 again.
// Other keys leave the type as it is.
void SplitLine(const QString& key, qint32 number)
{
    clsCorrectionData& data = Target();
    const qint32 before = data.DataSplitType();
    qint32 after = before;
    if (key == QLatin1String("HORIZONTAL")) {
        if (number != 0)
            after = before == 0 ? 1 : before == 2 ? 3 : before;
        else
            after = before == 1 ? 0 : before == 3 ? 2 : before;
    } else if (key == QLatin1String("VERTICAL")) {
        if (number != 0)
            after = before == 0 ? 2 : before == 1 ? 3 : before;
        else
            after = before == 2 ? 0 : before == 3 ? 1 : before;
    }
    if (after == before)
        return;
    data.SetDataSplitType(after);
    // AreaMove does not stay selected once no split is left; the selection goes back to 0.
    if (after == 0 && data.CurrentCorrection() == CorrectionKind::AreaMove)
        data.SetCurrentCorrection(0);
}

// Steps after the header, shared by both parsers.
qint32 BodyLine(const QString& line, bool oldParser)
{
    // Section headers are tested before the "=" test, which would drop them. Each one switches the
    // other section off, so the sections may come in either order.
    if (Has(line, kPointSection)) {
        InPointSection = true;
        InSplitSection = false;
        return 0;
    }
    if (Has(line, kSplitSection)) {
        InPointSection = false;
        InSplitSection = true;
        return 0;
    }
    // Text without "=" is ignored rather than refused.
    if (!line.contains(QLatin1Char('=')))
        return 0;

    // Makes "BOW(H)1 = 0.5" the same as "BOW(H)1=0.5". Only spaces are removed, not tabs.
    QString compact = line;
    compact.remove(QLatin1Char(' '));
    const int equals = compact.indexOf(QLatin1Char('='));
    const QString key = compact.left(equals);
    const QString value = compact.mid(equals + 1);
    const auto number = [&value] {
        return Qmssub::FilterNumber(value, QStringLiteral("0"), 6).toInt();
    };

    if (InPointSection) {
        if (key == QLatin1String("GRIDX")) {
            const qint32 n = number();
            // The fine grid of a "File 4" file is accepted without comparing it with the working
            // grid, because SubsamplePointLine thins it out.
            if (!oldParser && (n == 241 || n == 257) && Version4Header == 1) {
                SubsampleGrid = true;
                FileGridX = qint16(n);
                return 0;
            }
            // Any other column count must equal the working grid. Leaving the section keeps later
            // lines from being stored as rows of a grid of another size.
            if (n != Qmsglobal::GridCountX) {
                InPointSection = false;
                return -9;
            }
            SubsampleGrid = false;
            return 0;
        }
        if (key == QLatin1String("GRIDY")) {
            const qint32 n = number();
            // 137 rows belong to the fine grid; SubsamplePointLine picks the needed rows out of
            // them.
            if (!oldParser && n == 137 && Version4Header == 1)
                return 0;
            if (n != Qmsglobal::GridCountY) {
                InPointSection = false;
                return -9;
            }
            return 0;
        }
        // Known keys that a full read does not use. ReadDataFileHeader is the function that
        // evaluates them.
        if (key == QLatin1String("RESOLUTION(H)") || key == QLatin1String("RESOLUTION(V)"))
            return 0;
        if (Has(compact, QLatin1String("POINT")))
            return PointLine(compact, value, oldParser);
        return 0;
    }
    if (InSplitSection) {
        SplitLine(key, number());
        return 0;
    }

    // A parameter line.
    if (oldParser && FileVersionCode == 2) {
        // In the "2.0" form one digit from 0 to 7 may follow the name: "SKEW3" becomes "SKEW", and
        // the value goes to all quadrants.
        QString name = key;
        if (!name.isEmpty() && name.back() >= QLatin1Char('0') && name.back() <= QLatin1Char('7'))
            name.chop(1);
        return ParseOldParameter(name, value);
    }
    const QString name = DropIndexSuffix(key);
    // Codes 3 and 4 have names without a quadrant. Code 5, the "File 3" header in the older
    // parser, has the quadrant digit and goes on to ParseParameter.
    if (oldParser && FileVersionCode != 5)
        return ParseOldParameter(name, value);
    return ParseParameter(name, value);
}

// Runs a parser and turns an exception of the model (a point outside the
// grid) into a refused line.
template <typename F>
qint32 Guarded(F parse)
{
    try {
        return parse();
    } catch (const std::exception&) {
        return -8;
    }
}

QString Number(double value)
{
    return Qmscheck::DoubleToText(value, kDot, 0);
}

// A position rounded to 6 decimals (ties to the even digit) with at least 6
// fraction digits; magnitudes that the general form would write with an
// exponent are written as plain fixed text, which reads back the same way.
QString PositionText(double value)
{
    // For example, 1.23456789 becomes 1234567.89, is rounded to 1234568 and gives 1.234568.
    const double rounded = NumberRules::RoundHalfEven(value * 1e6) / 1e6;
    QString text = Qmscheck::DoubleToText(rounded, kDot, 6);
    if (text.contains(QLatin1Char('E')))
        text = QString::number(rounded, 'f', 6);
    return text;
}

// The lines of a text file as the layer reads them: LF or CR LF ends a line,
// reading ends at the first empty line.
QStringList ReadLines(const QString& path, bool* ok)
{
    QStringList lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *ok = false;
        return lines;
    }
    const QByteArray bytes = file.readAll();
    *ok = file.error() == QFileDevice::NoError;
    file.close();
    // Latin-1 maps each byte to one character, so the conversion cannot fail on unexpected bytes.
    const QString text = QString::fromLatin1(bytes);
    int start = 0;
    while (start < text.size()) {
        // The last line is also taken when no line feed follows it.
        const int lineFeed = text.indexOf(QLatin1Char('\n'), start);
        int end = lineFeed < 0 ? text.size() : lineFeed;
        const int next = lineFeed < 0 ? text.size() : lineFeed + 1;
        // The first test keeps the index in range when the text begins with an empty line.
        if (end > start && text.at(end - 1) == QLatin1Char('\r'))
            --end;
        // A line holding just CR LF is empty at this point and ends the reading; text after it is
        // dropped.
        if (end == start)
            break;
        lines.append(text.mid(start, end - start));
        start = next;
    }
    return lines;
}

} // namespace

// Connects the parser and writer here to the "wrp4" kind of the text-file layer. LoadDataFile and
// SaveDataFile call it before using the layer, so repeated calls are normal.
void InstallFileHooks()
{
    Qmscheck::KindHooks hooks;
    hooks.resetParser = [] {
        ResetParseState();
        BeginRead();
    };
    hooks.parseLine = [](const QString& line) {
        return UseOlderParser ? ParseOldLine(line) : ParseLine(line);
    };
    // The version is tested first: the oldest header leaves DataHeaderFound false, so the other
    // order would report -2, no header, instead of -3.
    hooks.checkHeader = []() -> qint32 {
        if (!IsVersionSupported())
            return -3;
        return IsHeaderFound() ? 0 : -2;
    };
    // More than a test: on success it also takes over the scratch data. It has to be the last step
    // that can refuse a file, because the correction has changed afterwards.
    hooks.checkValues = [] {
        if (!AllValuesInRange())
            return false;
        CommitRead();
        return true;
    };
    hooks.writeBody = [](QTextStream& stream) { return WriteDataFile(stream); };
    hooks.isCurrentForm = [] { return IsCurrentForm(); };
    hooks.saveConvertedFileAs = [](QString& path) { Qmsglobal::SaveConvertedFileAs(path); };
    Qmscheck::SetWrp4Hooks(hooks);
}

// Prepares for a new header line. UseOlderParser is not touched, so the choice of parser outlasts
// the reset done by the hook.
void ResetParseState()
{
    DataHeaderFound = false;
    OldHeaderSeen = false;
    FileVersionCode = 0;
    InPointSection = false;
    InSplitSection = false;
    Version4Header = 0;
    BadValueFound = false;
}

bool IsVersionSupported()
{
    return !OldHeaderSeen;
}

bool IsHeaderFound()
{
    return DataHeaderFound;
}

bool AllValuesInRange()
{
    return !BadValueFound;
}

// False for the tab form, code 4, and true for all other codes, including 0 before a header was
// read.
bool IsCurrentForm()
{
    return FileVersionCode != 4;
}

// The first line must hold the "File 4" or "File 5" header, otherwise the result is -13. Later
// lines go to BodyLine.
qint32 ParseLine(const QString& rawLine)
{
    const QString line = CutComment(rawLine);
    if (!DataHeaderFound) {
        const bool v4 = Has(line, kHeader4);
        if (!v4 && !Has(line, kHeader5))
            return -13;
        DataHeaderFound = true;
        Version4Header = v4 ? 1 : 0;
        FileVersionCode = 5;
        ClearSections();
        // "File 5" stands for inverse mode and direct form on, "File 4" for both off.
        // WriteDataFile picks between the two headers by InverseMode, so both places must agree.
        SetInverseState(v4 ? 0 : 1, v4 ? 0 : 1);
        return 0;
    }
    return Guarded([&] { return BodyLine(line, false); });
}

qint32 ParseOldLine(const QString& rawLine)
{
    const QString line = CutComment(rawLine);
    if (!DataHeaderFound) {
        if (Has(line, kHeaderOldest)) {
            // DataHeaderFound is deliberately not set with it: IsVersionSupported then returns
            // false and the checkHeader hook answers -3.
            OldHeaderSeen = true;
            FileVersionCode = 1;
            ClearSections();
            return 0;
        }
        qint16 code = 0;
        if (Has(line, kHeader20)) {
            code = 2;
        } else if (Has(line, kHeader42)) {
            // Shows a warning and carries on, whereas the tab form below lets the user cancel.
            Qmsmsg::ShowTextBox(255, Qmsmsg::Icon::Warning);
            code = 3;
        } else if (Has(line, kHeader3)) {
            // "File 3" shares code 5 with the newer forms because its parameter keys also end in a
            // quadrant digit.
            code = 5;
        } else if (Has(line, kHeaderTab)) {
            // Asked before any state is set, so a cancelled file returns -10 with DataHeaderFound
            // still false.
            if (Qmsmsg::ShowTextBox(236, Qmsmsg::Icon::Warning, Qmsmsg::Buttons::OkCancel)
                != Qmsmsg::AnswerOk)
                return -10;
            code = 4;
        } else {
            return -13;
        }
        DataHeaderFound = true;
        FileVersionCode = code;
        ClearSections();
        return 0;
    }
    return Guarded([&] { return BodyLine(line, true); });
}

// Expects a key whose index suffix is already dropped. Returns -8 when no digit ends the key and
// -1 for an unknown name or quadrant.
qint32 ParseParameter(const QString& key, const QString& valueText)
{
    if (key.isEmpty() || !IsDigit(key.back()))
        return -8;
    // Quadrants are numbered from 1 in the file and from 0 in the model: "SKEW1" is quadrant 0,
    // while "SKEW0" gives -1 and is refused.
    const qint32 quadrant = key.back().unicode() - '0' - 1;
    if (quadrant < 0 || quadrant >= QuadrantCount)
        return -1;
    const ParameterName* entry = FindParameter(key.left(key.size() - 1));
    if (!entry)
        return -1;
    ApplyParameter(*entry, quadrant, Qmscheck::TextToDouble(valueText, kDot));
    return 0;
}

qint32 ParseOldParameter(const QString& name, const QString& valueText)
{
    // Keys of older files that are accepted but whose values are not used. Without this list they
    // would be refused with -1 like any unknown name.
    static const QLatin1String balanceNames[] = {
        QLatin1String("KEY-BALANCE(H)"), QLatin1String("KEY-BALANCE(V)"),
        QLatin1String("PIN-BALANCE(H)"), QLatin1String("PIN-BALANCE(V)")};
    const ParameterName* entry = FindParameter(name);
    if (!entry) {
        for (const QLatin1String& balance : balanceNames) {
            if (name == balance)
                return 0;
        }
        return -1;
    }
    // The older forms hold one value per parameter, so it is copied to all quadrants.
    for (qint32 quadrant = 0; quadrant < QuadrantCount; ++quadrant)
        ApplyParameter(*entry, quadrant, Qmscheck::TextToDouble(valueText, kDot));
    return 0;
}

bool WriteDataFile(QTextStream& stream)
{
    try {
        const clsCorrectionData& data = *Qmsglobal::CorrectionData;
        // Geometric type 1 is written under "File 4" or "File 5" and any other type under "File
        // 3". ReadDataFileHeader derives the type from the header in the same way.
        const bool fine = data.GeometricType() == 1;
        const QLatin1String header =
            fine ? (Qmsglobal::InverseMode != 0 ? kHeader5 : kHeader4) : kHeader3;
        if (!Qmscheck::WriteLine(stream, header))
            return false;
        for (const ParameterName& entry : ParameterTable) {
            for (qint32 quadrant = 0; quadrant < QuadrantCount; ++quadrant) {
                const QString line = QLatin1String(entry.name) + QString::number(quadrant + 1)
                                     + QLatin1Char('=')
                                     + Number(data.CorrectionData(entry.axis, entry.kind, quadrant));
                if (!Qmscheck::WriteLine(stream, line))
                    return false;
            }
        }
        const qint32 columns = Qmsglobal::GridCountX;
        const qint32 rows = Qmsglobal::GridCountY;
        QStringList lines;
        lines << kPointSection << QStringLiteral("GRIDX=%1").arg(columns)
              << QStringLiteral("GRIDY=%1").arg(rows);
        // Left out under the "File 3" header. ReadDataFileHeader relies on this: for type 0 it is
        // satisfied by GRIDY, for type 1 by RESOLUTION(V).
        if (fine)
            lines << QStringLiteral("RESOLUTION(H)=%1").arg(data.ResolutionHorizontal())
                  << QStringLiteral("RESOLUTION(V)=%1").arg(data.ResolutionVertical());
        for (const QString& line : lines) {
            if (!Qmscheck::WriteLine(stream, line))
                return false;
        }
        // All horizontal rows come first, then all vertical ones. PointLine sets one axis per line
        // and keeps the other, so the two halves do not overwrite each other.
        for (int axis = 0; axis < 2; ++axis) {
            const QLatin1String prefix(axis == 0 ? "POINTX(" : "POINTY(");
            for (qint32 v = 0; v < rows; ++v) {
                QString line = prefix + QString::number(v) + QLatin1String(")=");
                for (qint32 h = 0; h < columns; ++h) {
                    const clsCorrectionPoint& point = data.CorrectionPoint(h, v);
                    if (h > 0)
                        line += QLatin1Char(',');
                    line += Number(axis == 0 ? point.CorrectionPointCoarseHorizontal()
                                             : point.CorrectionPointCoarseVertical());
                }
                if (!Qmscheck::WriteLine(stream, line))
                    return false;
            }
        }
        // A direction without a split is written as 0, which SplitLine reads as off.
        const qint32 split = data.DataSplitType();
        const qint32 horizontal = split == 1 || split == 3 ? data.SplitHorizontal() : 0;
        const qint32 vertical = split == 2 || split == 3 ? data.SplitVertical() : 0;
        return Qmscheck::WriteLine(stream, kSplitSection)
               && Qmscheck::WriteLine(stream, QStringLiteral("HORIZONTAL=%1").arg(horizontal))
               && Qmscheck::WriteLine(stream, QStringLiteral("VERTICAL=%1").arg(vertical));
    } catch (const std::exception&) {
        return false; // the working grid is larger than the correction's
    }
}

bool SaveDataFile(QString& path)
{
    InstallFileHooks();
    return Qmscheck::WriteTextFile(path, kKind);
}

bool LoadDataFile(QString& path)
{
    // Cleared here as well as in the reset hook, so an earlier failed read cannot leave it set.
    BadValueFound = false;
    InstallFileHooks();
    const bool ok = Qmscheck::ReadTextFile(path, kKind);
    // Called whatever the result: after a failure it drops the partly filled scratch copy, after a
    // success CommitRead has already emptied it.
    DiscardRead();
    return ok;
}

// Returns 0 when the sizes were found, -2 for a header with a higher number and -1 otherwise.
// Outputs are written as their keys turn up, so they may be partly changed even with -1. The
// correction is not touched.
qint16 ReadDataFileHeader(const QString& path, qint16& geometricType, qint32& gridColumns,
                          qint32& gridRows, qint32& resolutionH, qint32& resolutionV)
{
    struct Header {
        QLatin1String text;
        qint16 type;
        bool version4;
    };
    static const Header headers[] = {
        {kHeaderOldest, 0, false}, {kHeader20, 0, false}, {kHeader42, 0, false},
        {kHeaderTab, 0, false},    {kHeader3, 0, false},  {kHeader4, 1, true},
        {kHeader5, 1, false},
    };

    // Clears the state shared with the parsers, so this function must not be called in the middle
    // of a read.
    ResetParseState();
    bool ok = false;
    const QStringList lines = ReadLines(path, &ok);
    if (!ok)
        return -1;

    bool headerFound = false;
    bool version4 = false;
    bool pointSection = false;
    bool found = false;
    qint16 type = geometricType;
    for (const QString& rawLine : lines) {
        const QString line = CutComment(rawLine);
        if (!headerFound) {
            for (const Header& header : headers) {
                if (Has(line, header.text)) {
                    headerFound = true;
                    type = header.type;
                    version4 = version4 || header.version4;
                }
            }
            if (!headerFound) {
                // Numbers 6 to 99 mark forms this code does not read. They are told apart from a
                // file with no header, and the outputs are still unchanged at this point.
                for (int n = 6; n <= 99; ++n) {
                    if (line.contains(QStringLiteral("[Warpline 4 Data File %1]").arg(n),
                                      Qt::CaseInsensitive)) {
                        ResetParseState();
                        return -2;
                    }
                }
            }
            // Lines before the header are passed over here, while the parsers refuse them with
            // -13.
            continue;
        }
        if (!pointSection) {
            pointSection = Has(line, kPointSection);
            continue;
        }
        if (!line.contains(QLatin1Char('=')))
            continue;
        QString compact = line;
        compact.remove(QLatin1Char(' '));
        const int equals = compact.indexOf(QLatin1Char('='));
        const QString key = compact.left(equals);
        const qint32 n =
            Qmssub::FilterNumber(compact.mid(equals + 1), QStringLiteral("0"), 6).toInt();
        if (key == QLatin1String("GRIDX")) {
            // Reports the grid after thinning, taking one column in four with both ends kept: (241
            // - 1) / 4 + 1 = 61 and (257 - 1) / 4 + 1 = 65.
            gridColumns = version4 && n == 241 ? 61 : version4 && n == 257 ? 65 : n;
        } else if (key == QLatin1String("GRIDY")) {
            // The same thinning for rows: (137 - 1) / 4 + 1 = 35.
            gridRows = version4 && n == 137 ? 35 : n;
            if (type == 0)
                found = true;
        } else if (key == QLatin1String("RESOLUTION(H)")) {
            resolutionH = n;
        } else if (key == QLatin1String("RESOLUTION(V)")) {
            resolutionV = n;
            found = true;
        }
    }
    // Without a header the caller's type stays as passed in.
    if (headerFound)
        geometricType = type;
    ResetParseState();
    return found ? 0 : -1;
}

// Builds the whole text in memory first, so an exception from the model returns false before
// anything is written. ReadWrxFile finds values by line number, so a line added or removed here
// shifts everything after it.
bool WriteWrxFile(const QString& path)
{
    try {
        const clsCorrectionData& data = *Qmsglobal::CorrectionData;
        const qint32 split = data.DataSplitType();
        const bool topBottom = split == 2 || split == 3;
        const bool leftRight = split == 1 || split == 3;
        QByteArray text;
        const auto line = [&text](const QString& content) {
            text += content.toLatin1();
            text += "\r\n";
        };
        line(kHeaderTab);
        line(QStringLiteral("0"));
        line(QString::number(Qmsglobal::GridCountX));
        line(QString::number(Qmsglobal::GridCountY));
        line(Number(Qmsglobal::PanelWidth));
        line(Number(Qmsglobal::PanelHeight));
        line(Number(Qmsglobal::PanelWidth));
        line(Number(Qmsglobal::PanelHeight));
        line(QString::number(topBottom ? 2 : 1));
        line(QString::number(leftRight ? 2 : 1));
        line(QString::number(topBottom ? data.SplitVertical() : 1));
        line(QString::number(leftRight ? data.SplitHorizontal() : 1));
        for (qint32 v = 0; v < data.GridVertical(); ++v) {
            for (qint32 h = 0; h < data.GridHorizontal(); ++h) {
                const clsCorrectionPoint& point = data.CorrectionPoint(h, v);
                line(PositionText(point.CurrentPositionHorizontal()) + QLatin1Char('\t')
                     + PositionText(point.CurrentPositionVertical()));
            }
        }
        return platform::WriteFileWhole(path, text);
    } catch (const std::exception&) {
        return false;
    }
}

// Reads into a new FileCorrectionData and leaves the current correction alone. After false, that
// object holds whatever was read up to then and should not be used.
bool ReadWrxFile(const QString& path)
{
    Qmsglobal::FileCorrectionData = std::make_unique<clsCorrectionData>();
    clsCorrectionData& data = *Qmsglobal::FileCorrectionData;
    Qmsglobal::ApplyCoefficients(data);

    bool ok = false;
    const QStringList lines = ReadLines(path, &ok);
    // The first line must equal the header exactly, without the tolerance for case and extra text
    // that Has gives.
    if (!ok || lines.isEmpty() || lines.at(0) != kHeaderTab)
        return false;

    qint16 columns = 0, rows = 0, width = 0, height = 0;
    bool sized = false;
    qint32 column = 0, row = 0;
    for (int n = 1; n < lines.size(); ++n) {
        const QString& line = lines.at(n);
        qint16 number = 0;
        switch (n) {
        case 2:
        case 3:
        case 4:
        case 5:
            if (!NumberRules::ConvertToInt16(line, &number))
                return false;
            (n == 2 ? columns : n == 3 ? rows : n == 4 ? width : height) = number;
            if (n == 5) {
                // A grid the correction can hold, and a panel to spread it on.
                if (columns < 2 || columns > 257 || rows < 2 || rows > 137 || width <= 0
                    || height <= 0)
                    return false;
                const clsResolutionList& list = Qmsglobal::ResolutionList;
                qint32 type = list.GetGeometricType(columns, rows, width, height);
                qint32 stepX = list.GetThinGridPointX(columns, rows, width, height);
                qint32 stepY = list.GetThinGridPointY(columns, rows, width, height);
                // A -1 from the list is replaced by step 4 or type 1, so the grid can still be set
                // up.
                data.SetResolution(width, height, columns, rows, stepX == -1 ? 4 : stepX,
                                   stepY == -1 ? 4 : stepY, qint16(type == -1 ? 1 : type));
                sized = true;
            }
            break;
        case 8:
        case 9: {
            // Text that is not a number counts as no split instead of failing the read.
            const bool two = NumberRules::ConvertToInt16(line, &number) && number == 2;
            const qint32 split = data.DataSplitType();
            const qint32 member = n == 8 ? 2 : 1;
            data.SetDataSplitType(two ? (split | member) : (split & ~member));
            break;
        }
        default:
            if (n < 12)
                break;
            const int tab = line.indexOf(QLatin1Char('\t'));
            // A point line needs a tab, and more lines than the grid has points make the read
            // fail.
            if (tab < 0 || row >= data.GridVertical())
                return false;
            const clsCorrectionPoint& point = data.CorrectionPoint(column, row);
            // The file holds positions and the model offsets: position 101.5 with an initial
            // position of 100 is stored as 1.5.
            const double h = Qmscheck::TextToDouble(line.left(tab).trimmed(), kDot)
                             - point.InitialPositionHorizontal();
            const double v = Qmscheck::TextToDouble(line.mid(tab + 1).trimmed(), kDot)
                             - point.InitialPositionVertical();
            data.SetPointParam(CorrectionKind::CorrectionPointCoarse, column, row, h, v, false);
            if (++column >= data.GridHorizontal()) {
                column = 0;
                ++row;
            }
            break;
        }
    }
    return sized;
}

void InitShapeData()
{
    ShapeData = TestPatternShape();
}

} // namespace wrpfile
