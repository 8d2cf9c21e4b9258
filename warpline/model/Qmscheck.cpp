/*
 * Reads and writes the tool's text files through a set of hooks for each file kind, and converts
 * numbers to and from text. ReadTextFile resets the kind's parser, feeds it the decoded lines one
 * by one, and then has the header and the values checked, in that order. WriteTextFile tests the
 * target and the free space before the kind's hook writes the body. Both work on parser state that
 * lives behind the hooks, so a read has to begin with the reset. The "wrp4" hooks must be
 * registered through SetWrp4Hooks before that kind can be read or written; the "ini" hooks are
 * built in.
 */
#include "warpline/model/Qmscheck.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTextCodec>

#include <cmath>

#include "platform/SafeWrite.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/NumberRules.h"
#include "warpline/model/Qmsfile.h"
#include "warpline/model/Qmsmsg.h"
#include "warpline/model/inifile.h"

namespace Qmscheck {

namespace {

const QString kKindWrp4 = QStringLiteral("wrp4");
const QString kKindIni = QStringLiteral("ini");

// The text shown when writing a text file failed.
constexpr quint32 kTextWriteFailed = 149;

// The codec serves writing, and also reading when the file has no byte-order mark. byteOrderMark
// concerns writing only.
struct Kind {
    KindHooks hooks;
    const char* codec;
    bool byteOrderMark;
};

// Empty until SetWrp4Hooks is called. The functions below test each hook before use, so an unset
// one counts as a failure or is passed over.
KindHooks g_Wrp4Hooks;
FreeSpaceProbe g_FreeSpaceProbe;

KindHooks IniHooks()
{
    KindHooks hooks;
    hooks.resetParser = [] { inifile::ResetHeaderFlag(); };
    // ParseSettingsLine reports just true or false. The -1 has no entry in MapParserResult and so
    // ends up as error -8.
    hooks.parseLine = [](const QString& line) { return inifile::ParseSettingsLine(line) ? 0 : -1; };
    hooks.checkHeader = [] { return inifile::IsHeaderFound() ? 0 : -2; };
    hooks.checkValues = [] { return inifile::ValidateSettings(); };
    hooks.writeBody = [](QTextStream& stream) { return inifile::WriteSettings(stream); };
    return hooks;
}

// The kind of a key, or false for a key the layer does not know.
bool FindKind(const QString& key, Kind* kind)
{
    if (key == kKindIni) {
        *kind = {IniHooks(), "UTF-16LE", true};
        return true;
    }
    if (key == kKindWrp4) {
        *kind = {g_Wrp4Hooks, "ISO-8859-1", false};
        return true;
    }
    return false;
}

// Translates the parser's codes into those ShowFileError takes. Only -13 means the same on both
// sides, and unlisted codes become -8.
qint32 MapParserResult(qint32 result)
{
    switch (result) {
    case -9: return -12;
    case -10: return -2;
    case -13: return -13;
    default: return -8;
    }
}

// Decodes the file's bytes: a byte-order mark chooses the encoding, else the
// kind's own.
QString DecodeText(const QByteArray& bytes, const char* kindCodec)
{
    struct Mark { const char* bytes; int size; const char* codec; };
    static const Mark marks[] = {
        {"\xEF\xBB\xBF", 3, "UTF-8"},
        {"\xFF\xFE", 2, "UTF-16LE"},
        {"\xFE\xFF", 2, "UTF-16BE"},
    };
    const char* codecName = kindCodec;
    int skip = 0;
    for (const Mark& mark : marks) {
        if (bytes.startsWith(QByteArray::fromRawData(mark.bytes, mark.size))) {
            codecName = mark.codec;
            skip = mark.size;
            break;
        }
    }
    QTextCodec* codec = QTextCodec::codecForName(codecName);
    const QByteArray body = bytes.mid(skip);
    // Without a codec of that name each byte is taken as one Latin-1 character.
    return codec ? codec->toUnicode(body) : QString::fromLatin1(body);
}

qint64 FreeSpaceOf(const QString& path)
{
    // A registered probe replaces the system query entirely. A negative result means the space is
    // unknown, which WriteTextFile reports as a write failure and not as a full disk.
    if (g_FreeSpaceProbe)
        return g_FreeSpaceProbe(path);
    QStorageInfo storage(QFileInfo(path).absolutePath());
    if (!storage.isValid() || !storage.isReady())
        return -1;
    return storage.bytesAvailable();
}

// The attributes that refuse a target: read-only, hidden, system (anything
// but an ordinary file), folder and alias (symbolic link).
bool IsRefusedTarget(const QFileInfo& info)
{
    // Links are tested first because isDir and isFile look at what a link points to.
    if (info.isSymLink() || info.isDir())
        return true;
    if (info.fileName().startsWith(QLatin1Char('.')))
        return true;
    if (!info.isFile())
        return true;
    // Looks at the owner's write permission bit, not at what the current user may do.
    return !(info.permissions() & QFileDevice::WriteOwner);
}

bool CreateEmptyFile(const QString& path, const Kind& kind)
{
    QFile file(path);
    // NewOnly makes the open fail if a file has appeared since the caller's check, so an existing
    // file isn't emptied here.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    bool ok = true;
    if (kind.byteOrderMark)
        ok = file.write("\xFF\xFE", 2) == 2;
    file.close();
    return ok && file.error() == QFileDevice::NoError;
}

// A plain decimal number: blanks around it, a leading "+", digits only.
bool PlainDecimal(const QString& text, double* value)
{
    QString body = text.trimmed();
    if (body.startsWith(QLatin1Char('+')))
        body.remove(0, 1);
    // Both "" and "+" end up empty here and are refused; a minus, a point or an exponent fails in
    // the loop.
    if (body.isEmpty())
        return false;
    for (const QChar c : body) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    *value = body.toDouble(&ok);
    return ok && std::isfinite(*value);
}

// A 16-bit exponent: an optional sign and digits.
bool ExponentValue(const QString& text, int* value)
{
    QString body = text;
    bool negative = false;
    if (body.startsWith(QLatin1Char('+')) || body.startsWith(QLatin1Char('-'))) {
        negative = body.at(0) == QLatin1Char('-');
        body.remove(0, 1);
    }
    // At most six digits keep number below 1000000, so the loop can't overflow an int. The 16-bit
    // range is tested after the sign is applied.
    if (body.isEmpty() || body.size() > 6)
        return false;
    int number = 0;
    for (const QChar c : body) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        number = number * 10 + (c.unicode() - '0');
    }
    if (negative)
        number = -number;
    if (number < -32768 || number > 32767)
        return false;
    *value = number;
    return true;
}

} // namespace

void SetWrp4Hooks(const KindHooks& hooks)
{
    // FindKind copies the hooks at each call, so a new set takes effect from the next call on.
    g_Wrp4Hooks = hooks;
}

void SetFreeSpaceProbe(FreeSpaceProbe probe)
{
    // An empty probe brings the QStorageInfo query back.
    g_FreeSpaceProbe = std::move(probe);
}

void ResetParser(const QString& kind)
{
    Kind k;
    // An unknown kind or an unset hook is passed over without a message.
    if (FindKind(kind, &k) && k.hooks.resetParser)
        k.hooks.resetParser();
}

bool ParseTextLine(const QString& kind, const QString& line)
{
    Kind k;
    if (!FindKind(kind, &k) || !k.hooks.parseLine) {
        Qmsmsg::ShowFileError(-8);
        return false;
    }
    const qint32 result = k.hooks.parseLine(line);
    // Any result from 0 up counts as success; only negative ones are translated and shown.
    if (result >= 0)
        return true;
    Qmsmsg::ShowFileError(MapParserResult(result));
    return false;
}

bool CheckFileHeader(const QString& kind)
{
    Kind k;
    // An unknown kind or an unset hook gives -2, the same code the "ini" hook gives for a header
    // not found.
    const qint32 code = FindKind(kind, &k) && k.hooks.checkHeader ? k.hooks.checkHeader() : -2;
    if (code == 0)
        return true;
    Qmsmsg::ShowFileError(code);
    return false;
}

bool CheckFileValues(const QString& kind)
{
    Kind k;
    if (FindKind(kind, &k) && k.hooks.checkValues && k.hooks.checkValues())
        return true;
    Qmsmsg::ShowFileError(-8);
    return false;
}

bool WriteTextBody(const QString& kind, QTextStream& stream)
{
    Kind k;
    // Shows no message itself; WriteTextFile reports the failure once for the whole write.
    return FindKind(kind, &k) && k.hooks.writeBody && k.hooks.writeBody(stream);
}

bool ReadTextFile(QString& path, const QString& kind)
{
    Kind k;
    if (!FindKind(kind, &k))
        return false;
    // Comes before the existence test, so even a missing file leaves the parser without the header
    // flag of an earlier read.
    ResetParser(kind);
    // A missing "ini" file fails without a message, while for "wrp4" the open below fails and
    // shows the error.
    if (kind == kKindIni && !QFileInfo::exists(path))
        return false;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Qmsmsg::ShowErrorDescription(file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        const QString description = file.errorString();
        file.close();
        Qmsmsg::ShowErrorDescription(description);
        return false;
    }
    file.close();

    const QString text = DecodeText(bytes, k.codec);
    int start = 0;
    const int size = text.size();
    while (start < size) {
        const int lineFeed = text.indexOf(QLatin1Char('\n'), start);
        int end = lineFeed < 0 ? size : lineFeed;
        const int next = lineFeed < 0 ? size : lineFeed + 1;
        if (end > start && text.at(end - 1) == QLatin1Char('\r'))
            --end;
        // The carriage return is already cut off, so a bare CR LF counts as empty, but a line of
        // blanks doesn't.
        if (end == start)
            break; // reading ends at the first empty line
        // ParseTextLine has shown the error itself. Lines before the bad one have already been
        // handed to the parser and aren't taken back.
        if (!ParseTextLine(kind, text.mid(start, end - start)))
            return false;
        start = next;
    }

    // The short circuit keeps it to one message: values aren't checked when the header check has
    // failed.
    if (!CheckFileHeader(kind) || !CheckFileValues(kind))
        return false;
    if (kind == kKindWrp4 && k.hooks.isCurrentForm && !k.hooks.isCurrentForm()
        && k.hooks.saveConvertedFileAs)
        k.hooks.saveConvertedFileAs(path);
    return true;
}

bool WriteTextFile(const QString& path, const QString& kind)
{
    Kind k;
    if (!FindKind(kind, &k))
        return false;

    bool created = false;
    bool ok = false;
    // Removes only a file that this call created, so a failure leaves no empty newcomer behind and
    // doesn't delete a file that was there before.
    const auto cleanUp = [&] {
        if (created)
            QFile::remove(path);
    };

    QFileInfo info(path);
    // exists() follows links and is false for a dangling one. The link test keeps such a path from
    // being created and leaves it to IsRefusedTarget.
    if (!info.exists() && !info.isSymLink()) {
        if (!CreateEmptyFile(path, k)) {
            Qmsmsg::ShowErrorText(kTextWriteFailed);
            cleanUp();
            return false;
        }
        created = true;
        // QFileInfo caches what it found, so without the refresh the new file would still look
        // missing and be refused.
        info.refresh();
    }
    if (IsRefusedTarget(info)) {
        Qmsmsg::ShowFileError(-7);
        cleanUp();
        return false;
    }
    const qint64 freeSpace = FreeSpaceOf(path);
    if (freeSpace < 0) {
        Qmsmsg::ShowErrorText(kTextWriteFailed);
        cleanUp();
        return false;
    }
    if (freeSpace < RequiredFreeSpace) {
        Qmsmsg::ShowFileError(-4);
        cleanUp();
        return false;
    }

    ok = platform::WriteFileWhole(path, [&](QIODevice& device) {
        QTextStream stream(&device);
        // Codec and mark have to be set before the first text is written.
        stream.setCodec(k.codec);
        stream.setGenerateByteOrderMark(k.byteOrderMark);
        const bool body = WriteTextBody(kind, stream);
        // QTextStream buffers its output, so a failed write may show in status() only after the
        // flush.
        stream.flush();
        return body && stream.status() == QTextStream::Ok;
    });
    if (!ok) {
        Qmsmsg::ShowErrorText(kTextWriteFailed);
        cleanUp();
        return false;
    }
    return true;
}

bool WriteLine(QTextStream& stream, const QString& line)
{
    // The line end is spelled out as CR LF. An empty line written here would end the reading in
    // ReadTextFile at that point.
    stream << line << QLatin1String("\r\n");
    return stream.status() == QTextStream::Ok;
}

double TextToDouble(const QString& text, const QString& separator)
{
    QString body = text;
    bool negative = false;
    if (body.startsWith(QLatin1Char('-'))) {
        negative = true;
        body.remove(0, 1);
    }
    // PlainDecimal refuses an empty whole part, so ".5" is turned into "0.5" first.
    if (!separator.isEmpty() && body.startsWith(separator, Qt::CaseInsensitive))
        body.prepend(QLatin1Char('0'));

    const int s = separator.isEmpty() ? -1 : body.indexOf(separator, 0, Qt::CaseInsensitive);
    const int e = body.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);

    const QString wholeText = s >= 0 ? body.left(s) : (e >= 0 ? body.left(e) : body);
    double value = 0;
    if (!PlainDecimal(wholeText, &value))
        return 0;
    if (s >= 0) {
        const int fractionStart = s + separator.size();
        const QString fractionText = e >= 0 ? body.mid(fractionStart, e - fractionStart)
                                            : body.mid(fractionStart);
        if (e >= 0 && e < fractionStart)
            return 0;
        double fraction = 0;
        if (!PlainDecimal(fractionText, &fraction))
            return 0;
        // One division for each character, not for each significant digit, keeps leading zeros in
        // place: "05" gives 5 / 10 / 10 = 0.05.
        for (int i = 0; i < fractionText.size(); ++i)
            fraction /= 10;
        value += fraction;
    }
    if (e >= 0) {
        int exponent = 0;
        if (!ExponentValue(body.mid(e + 1), &exponent))
            return 0;
        // Stops once the value reaches zero or infinity, so an exponent such as 32767 doesn't run
        // its full count.
        for (int i = 0; i < std::abs(exponent) && value != 0 && std::isfinite(value); ++i)
            value = exponent < 0 ? value / 10 : value * 10;
        if (!std::isfinite(value))
            return 0;
    }
    return negative ? -value : value;
}

QString DoubleToText(double value, const QString& separator, qint16 fractionDigits)
{
    if (value == 0)
        value = 0; // no "-0"
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 is written as "0.3".
    QString text = QString::number(value, 'g', 15).toUpper();
    // Qt writes at least two exponent digits ("1.5E-05") and a zero in front
    // of a leading point; only the separator changes.
    const int exponentAt = text.indexOf(QLatin1Char('E'));
    QString mantissa = exponentAt >= 0 ? text.left(exponentAt) : text;
    const QString exponent = exponentAt >= 0 ? text.mid(exponentAt) : QString();
    // Pads with zeros but never cuts. With fractionDigits 3, "1.5" becomes "1.500", "2" becomes
    // "2.000" and "1.23456" stays. The exponent was split off first so that the zeros go into the
    // mantissa.
    if (fractionDigits > 0) {
        const int point = mantissa.indexOf(QLatin1Char('.'));
        if (point < 0)
            mantissa += QLatin1Char('.') + QString(fractionDigits, QLatin1Char('0'));
        else if (mantissa.size() - point - 1 < fractionDigits)
            mantissa += QString(fractionDigits - (mantissa.size() - point - 1), QLatin1Char('0'));
    }
    // Comes after the padding, which looks for "." and wouldn't find another separator.
    mantissa.replace(QLatin1Char('.'), separator);
    return mantissa + exponent;
}

QString ShowOpenDialog(Qmsmsg::FileDialogControl& dialog, const QString& fileName)
{
    QString folder;
    QString filePart;
    Qmsfile::TakeDialogFolder(dialog, &folder, &filePart);
    dialog.FileName = fileName;
    // CorrectionData is dereferenced here, so it must be set before the dialog is opened.
    if (Qmsglobal::CorrectionData->GeometricType() == 1) {
        dialog.Filter = QStringLiteral("WR4 Files (*.wr4)|*.wr4|All Files (*.*)|*.*");
    } else {
        dialog.Filter = QStringLiteral("WR4 Files (*.wr4)|*.wr4|Data Files (*.wr4,*.wrx,*.tgf)|"
                                       "*.wr4;*.wrx;*.tgf|All Files (*.*)|*.*");
        // With FilterIndex at 2 the passed fileName gives way to "*.*"; in the branch above it is
        // kept whatever the index.
        if (dialog.FilterIndex == 2)
            dialog.FileName = QStringLiteral("*.*");
    }
    dialog.InitDir = folder;
    dialog.TitleText = 1;
    return Qmsmsg::ShowFileDialog(Qmsmsg::FileDialogKind::Open, dialog);
}

bool IsIntegerText(const QString& text)
{
    qint16 value = 0;
    // True for whatever rounds into the 16-bit range: "2.5" and "&HFFFF" pass, "40000" doesn't.
    return NumberRules::ConvertToInt16(text, &value);
}

} // namespace Qmscheck
