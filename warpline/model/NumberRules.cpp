/*
 * Turns texts into numbers without any regional setting and narrows them to 16-bit or 32-bit
 * integers. ParseNumber does the reading: it strips blanks, hands "&H" and "&O" texts to
 * ParseRadixNumber and checks other texts against a fixed grammar before Qt converts them.
 * ConvertToInt16 and ConvertToInt32 round its result half to even and then test the range. No
 * state is kept between calls, and a failed call leaves the caller's output as it was.
 */
#include "warpline/model/NumberRules.h"

#include <cfenv>
#include <cmath>

namespace NumberRules {

namespace {

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// ASCII digits only; QChar::isDigit would also let the digits of other scripts through.
bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// 0..9, A..F and a..f as 0..15; -1 for any other character.
int DigitValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

// "&H..." and "&O..." texts: digits only, at most 32 bits. Four hexadecimal
// digits (or an octal value within 16 bits) form a 16-bit pattern, longer
// ones a 32-bit pattern, both read as signed values.
bool ParseRadixNumber(const QString& digits, int radix, double* value)
{
    if (digits.isEmpty())
        return false;
    quint64 number = 0;
    for (const QChar c : digits) {
        const int digit = DigitValue(c);
        if (digit < 0 || digit >= radix)
            return false;
        number = number * quint64(radix) + quint64(digit);
        // Testing after each digit keeps number within 32 bits, so the next multiplication can't
        // overflow the 64-bit variable.
        if (number > 0xFFFFFFFFull)
            return false;
    }
    // The width goes by digit count for hexadecimal but by value for octal: "&HFFFF" gives -1,
    // "&H0FFFF" gives 65535 and "&O177777" gives -1.
    const bool sixteenBits = radix == 16 ? digits.size() <= 4 : number <= 0xFFFFull;
    if (sixteenBits)
        *value = double(qint16(quint16(number)));
    else
        *value = double(qint32(quint32(number)));
    return true;
}

} // namespace

double RoundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, so the mode is set for this one call and then
    // put back for the caller.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(saved);
    return rounded;
}

bool ParseNumber(const QString& text, double* value)
{
    int begin = 0;
    int end = text.size();
    while (begin < end && IsBlank(text.at(begin)))
        ++begin;
    while (end > begin && IsBlank(text.at(end - 1)))
        --end;
    const QString body = text.mid(begin, end - begin);
    if (body.isEmpty())
        return false;

    // A bare "&H" is too short for this branch and fails below, where "&" leaves the mantissa
    // without digits.
    if (body.size() > 2 && body.at(0) == QLatin1Char('&')) {
        const QChar kind = body.at(1).toUpper();
        if (kind == QLatin1Char('H'))
            return ParseRadixNumber(body.mid(2), 16, value);
        if (kind == QLatin1Char('O'))
            return ParseRadixNumber(body.mid(2), 8, value);
        return false;
    }

    // sign, digits, optional fraction, optional exponent
    int i = 0;
    const int n = body.size();
    if (body.at(i) == QLatin1Char('+') || body.at(i) == QLatin1Char('-'))
        ++i;
    int mantissaDigits = 0;
    while (i < n && IsDigit(body.at(i))) {
        ++i;
        ++mantissaDigits;
    }
    if (i < n && body.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && IsDigit(body.at(i))) {
            ++i;
            ++mantissaDigits;
        }
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass here while "." and
    // "+" fail.
    if (mantissaDigits == 0)
        return false;
    if (i < n && (body.at(i) == QLatin1Char('e') || body.at(i) == QLatin1Char('E'))) {
        ++i;
        if (i < n && (body.at(i) == QLatin1Char('+') || body.at(i) == QLatin1Char('-')))
            ++i;
        int exponentDigits = 0;
        while (i < n && IsDigit(body.at(i))) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    if (i != n)
        return false;
    bool ok = false;
    const double parsed = body.toDouble(&ok); // QString::toDouble is locale-free
    // "1E999" fits the grammar but not a double, and is refused here.
    if (!ok || !std::isfinite(parsed))
        return false;
    *value = parsed;
    return true;
}

bool ConvertToInt16(const QString& text, qint16* value)
{
    double number = 0;
    if (!ParseNumber(text, &number))
        return false;
    // Rounding comes before the range test: 32767.4 becomes 32767 and passes, 32767.5 becomes
    // 32768 and fails, and -32768.5 becomes -32768 and passes.
    number = RoundHalfEven(number);
    if (number < -32768.0 || number > 32767.0)
        return false;
    *value = qint16(number);
    return true;
}

bool ConvertToInt32(const QString& text, qint32* value)
{
    double number = 0;
    if (!ParseNumber(text, &number))
        return false;
    number = RoundHalfEven(number);
    if (number < -2147483648.0 || number > 2147483647.0)
        return false;
    *value = qint32(number);
    return true;
}

} // namespace NumberRules
