#pragma once

#include <QString>

// The conversions that the tool's numbers go through when a text is read as
// a number: the rules of the tool's Windows build, rebuilt here without any
// regional setting. Every routine of the tool that "converts a
// text to a 16-bit integer" uses ConvertToInt16.
namespace NumberRules {

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);

// Reads a text as the platform's numeric test and conversion read it:
// blanks around the number, a leading "+" or "-", digits with an optional
// "." fraction and an optional exponent ("E" or "e" with a sign), or the
// notations "&H" (hexadecimal, up to 8 digits) and "&O" (octal). "." is
// always the decimal separator. Returns false for any other text, the empty
// text included.
bool ParseNumber(const QString& text, double* value);

// ParseNumber, rounded half to even, and required to lie in -32768..32767.
// "&H" texts of up to four digits are 16-bit patterns (&HFFFF is -1).
bool ConvertToInt16(const QString& text, qint16* value);

// The same for -2147483648..2147483647 ("&H" texts of up to eight digits
// are 32-bit patterns).
bool ConvertToInt32(const QString& text, qint32* value);

} // namespace NumberRules
