/*
 * Checks and converts texts: hexadecimal commands into bytes of the caller's array, comma lists
 * into doubles, a command line into arguments, limit texts into entries of Qmsglobal. HexToLong,
 * FilterNumber and the two limit setters put a substitute value in place of text they can't use,
 * so their callers get no sign of bad input. Only the limit setters write shared state. Calls need
 * no fixed order, except that a checksum group in SetHexCommand sums what the array already holds.
 */
#include "warpline/model/Qmssub.h"

#include <QCoreApplication>

#include "warpline/model/NumberRules.h"
#include "warpline/model/Qmscheck.h"
#include "warpline/model/Qmsglobal.h"

namespace Qmssub {

namespace {

// Accepts ASCII digits only. QChar::isDigit would also let in digits of other scripts, and
// subtracting '0' from those gives no usable value.
bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A non-empty text of the digits 0-9 only, read without overflow.
bool WholeNumber(const QString& text, qint64* value)
{
    if (text.isEmpty())
        return false;
    qint64 number = 0;
    for (const QChar c : text) {
        if (!IsDigit(c))
            return false;
        number = number * 10 + (c.unicode() - '0');
        // The cap keeps number * 10 within qint64 however long the text is, and stays far above
        // the 255 that IsValidIPAddress allows.
        if (number > 0xFFFFFFFFll)
            number = 0xFFFFFFFFll; // large enough to fail every range
    }
    *value = number;
    return true;
}

} // namespace

// A negative count gives 0. The sum wraps at 256: FFh + 02h = 101h gives 01h.
quint8 CalcHexCheckSum(const QByteArray& array, qint16 count)
{
    quint32 sum = 0;
    for (int i = 0; i < count && i < array.size(); ++i)
        sum += quint8(array.at(i));
    return quint8(sum & 0xFF);
}

qint32 SetHexCommand(QByteArray& array, qint32 position, const QString& text)
{
    // Rounding decides what an odd length does. 5 characters give 1.5, rounded to 2, so 3 groups,
    // the last a single digit. 7 characters give 2.5, also rounded to 2, so 3 groups, and the last
    // character is not used.
    const double half = text.size() / 2.0 - 1.0;
    const qint64 groups = qint64(NumberRules::RoundHalfEven(half)) + 1;
    if (groups <= 0)
        return position;
    // Checked before the first write, so that a command is written whole or not at all.
    if (position < 0 || position + groups > array.size())
        return -1;
    // Groups must be written left to right, because a checksum group sums bytes stored by earlier
    // passes. "0001020000cs" at position 0 stores 00 01 02 00 00, then 03. At a later position the
    // sum still starts at element 0 and so takes in what stood there before.
    for (qint64 i = 0; i < groups; ++i) {
        const QString group = text.mid(int(i) * 2, 2);
        const int target = int(position + i);
        if (group == QLatin1String("cs") || group == QLatin1String("CS"))
            array[target] = char(CalcHexCheckSum(array, qint16(qMin<qint64>(target, 32767))));
        else
            array[target] = char(HexToLong(group) & 0xFF);
    }
    return qint32(position + groups);
}

qint32 HexToLong(const QString& text)
{
    quint64 value = 0;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        int digit;
        if (u >= '0' && u <= '9')
            digit = u - '0';
        else if (u >= 'A' && u <= 'F')
            digit = u - 'A' + 10;
        else if (u >= 'a' && u <= 'f')
            digit = u - 'a' + 10;
        else
            return 0;
        value = value * 16 + quint64(digit);
        // Tested after each digit, so value is below 80000000h when it is next multiplied and
        // can't overflow, even for a very long text.
        if (value >= 0x80000000ull)
            return 0;
    }
    return qint32(value);
}

// The point is dropped like any other character, so "-1.5" gives "-15". The cut comes last and
// counts the minus: "-1234" with length 3 gives "-12". It shortens the fallback as well.
QString FilterNumber(const QString& text, const QString& fallback, qint16 length)
{
    QString result;
    for (const QChar c : text) {
        if (IsDigit(c) || (c == QLatin1Char('-') && result.isEmpty()))
            result.append(c);
    }
    if (result.isEmpty() || result == QLatin1String("-") || result == QLatin1String(".")
        || result == QLatin1String("-."))
        result = fallback;
    if (length > 0)
        result = result.left(length);
    return result;
}

void SetStringBytes(QByteArray& array, const QString& text)
{
    // With 5 elements, "AB" stores A, B, 0, 0 and leaves element 4 alone. An empty array makes the
    // bound -1, and neither loop runs.
    const int upperBound = array.size() - 1;
    const int n = qMin(text.size(), upperBound);
    for (int i = 0; i < n; ++i)
        array[i] = char(text.at(i).unicode() & 0xFF);
    for (int i = qMax(n, 0); i < upperBound; ++i)
        array[i] = '\0';
}

// Looks at characters, not at their places, so a minus may stand anywhere; a caller that needs the
// value still has to convert the text.
bool IsIntegerText(const QString& text)
{
    return IsNumericText(text, true, false);
}

bool IsNumericText(const QString& text, bool minusAllowed, bool pointAllowed)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (IsDigit(c))
            continue;
        if (minusAllowed && c == QLatin1Char('-'))
            continue;
        if (pointAllowed && c == QLatin1Char('.'))
            continue;
        return false;
    }
    return true;
}

bool IsValidIPAddress(const QString& text)
{
    if (text.isEmpty())
        return true;
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4 || parts.at(3).isEmpty())
        return false;
    // Empty parts fail in WholeNumber. The end ranges then rule out 0 and 255 as the last number,
    // while the two middle numbers may be anything from 0 to 255.
    qint64 values[4];
    for (int i = 0; i < 4; ++i) {
        if (!WholeNumber(parts.at(i), &values[i]) || values[i] >= 256)
            return false;
    }
    if (values[0] < 1 || values[0] > 223 || values[3] < 1 || values[3] > 254)
        return false;
    return !(values[0] == 127 && values[1] == 0 && values[2] == 0 && values[3] == 1);
}

bool IsIPAddressFormat(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        double value = 0;
        if (!NumberRules::ParseNumber(part, &value) || value < 0 || value > 255)
            return false;
    }
    return true;
}

bool IsValidPort(const QString& text)
{
    // The length test also keeps toInt from overflowing, since the largest text that gets past it
    // is 99999.
    if (text.size() > 5 || !IsNumericText(text, false, false))
        return false;
    return text.toInt() <= 65535;
}

QStringList SplitCommandLine(const QString& commandLine, qint16 maximum)
{
    QStringList args{QString()};
    bool quoted = false;
    bool inArgument = false;
    for (const QChar c : commandLine) {
        const bool separator = !quoted && (c == QLatin1Char(' ') || c == QLatin1Char('\t'));
        if (separator) {
            inArgument = false;
            continue;
        }
        // An argument starts at its first non-separator, even a quote, so "" gives an empty
        // argument. A quote inside an argument does not end it: a "b c"d gives a and b cd. Index 0
        // is not counted against maximum.
        if (!inArgument) {
            if (args.size() - 1 >= maximum)
                break;
            args.append(QString());
            inArgument = true;
        }
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else
            args.last().append(c);
    }
    return args;
}

QStringList GetCommandLineArgs(qint16 maximum)
{
    QStringList pieces;
    // The first entry is the program itself, which must not count as an argument.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (const QString& argument : arguments) {
        // Without the quotes SplitCommandLine would cut this argument at its blanks.
        if (argument.contains(QLatin1Char(' ')) || argument.contains(QLatin1Char('\t')))
            pieces.append(QLatin1Char('"') + argument + QLatin1Char('"'));
        else
            pieces.append(argument);
    }
    return SplitCommandLine(pieces.join(QLatin1Char(' ')), maximum);
}

int CoefficientEntryOfLimit(qint16 limitNumber)
{
    if (limitNumber >= 0 && limitNumber <= 11)
        return limitNumber;
    if (limitNumber == 16)
        return 12;
    if (limitNumber == 17)
        return 13;
    return -1;
}

void SetMinParameterText(qint16 limitNumber, const QString& text)
{
    const int entry = CoefficientEntryOfLimit(limitNumber);
    if (entry < 0)
        return;
    qint16 value = 0;
    // 0 is accepted as a limit. The value is tested only after a successful conversion. An unknown
    // limit number has already returned, leaving the stored limits as they were.
    if (!NumberRules::ConvertToInt16(text, &value) || value > 0)
        value = -400;
    Qmsglobal::SetMinParameter(entry, value);
}

void SetMaxParameterText(qint16 limitNumber, const QString& text)
{
    const int entry = CoefficientEntryOfLimit(limitNumber);
    if (entry < 0)
        return;
    qint16 value = 0;
    if (!NumberRules::ConvertToInt16(text, &value) || value < 0)
        value = 400;
    Qmsglobal::SetMaxParameter(entry, value);
}

QVector<double> ParseDoubleList(const QString& text)
{
    QVector<double> values;
    // Needed because splitting an empty text gives one empty piece, which would become a single 0.
    // Inner empty pieces do count: "1.5,,2" gives 1.5, 0 and 2.
    if (text.isEmpty())
        return values;
    const QStringList pieces = text.split(QLatin1Char(','));
    values.reserve(pieces.size());
    for (const QString& piece : pieces)
        values.append(Qmscheck::TextToDouble(piece, QStringLiteral(".")));
    return values;
}

// An unlisted key needs a number, even when its value is empty, so a new setting that holds text
// must be added to textKeys. The optional keys may be empty but must be numeric once filled. Names
// are compared with case.
bool NeedsNumericValue(const QString& key, const QString& value)
{
    static const QStringList textKeys = {
        QStringLiteral("IPAddress"), QStringLiteral("OutputModel"), QStringLiteral("FilePath"),
        QStringLiteral("FineAdjustment"), QStringLiteral("ModelName"), QStringLiteral("ModelCode")};
    static const QStringList optionalKeys = {
        QStringLiteral("DialogPosX"), QStringLiteral("DialogPosY"), QStringLiteral("DialogSizeW"),
        QStringLiteral("DialogSizeH"), QStringLiteral("DialogWindowState"), QStringLiteral("ImagePosX"),
        QStringLiteral("ImagePosY"), QStringLiteral("ResolutionID")};
    if (key.isEmpty() || textKeys.contains(key))
        return false;
    if (optionalKeys.contains(key))
        return !value.isEmpty();
    return true;
}

} // namespace Qmssub
