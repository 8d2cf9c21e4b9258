#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// Text and number helpers of the tool: hexadecimal command texts, number
// filtering, address and port checks, the command-line split, the limits of
// the coefficient section, comma lists of numbers and which settings keys
// need numbers. No routine keeps state.
namespace Qmssub {

// Writes the two-character groups of a hexadecimal text into the array from
// position on; a group "cs" or "CS" writes the sum of all bytes before it.
// The number of groups is half the text length, less one, rounded half to
// even, plus one (so "0001020000cs" writes six bytes). Returns the position
// after the last byte written, or -1 when a byte would fall outside the
// array (nothing is written then).
qint32 SetHexCommand(QByteArray& array, qint32 position, const QString& text);

// The sum of elements 0 to count - 1 modulo 256 (elements past the array's
// end are skipped).
quint8 CalcHexCheckSum(const QByteArray& array, qint16 count);

// The value of a text of hexadecimal digits; 0 for the empty text, for any
// other character and for a value of 80000000h or more.
qint32 HexToLong(const QString& text);

// The digits of the text in order, a "-" kept only before the first kept
// character; the fallback when that leaves "", "-", "." or "-."; then cut to
// length characters unless length is 0.
QString FilterNumber(const QString& text, const QString& fallback, qint16 length);

// Copies the text's characters (low bytes) into elements 0 to n - 1, n the
// smaller of the text length and the array's upper bound, and zeros up to
// the upper bound - 1; the last element keeps its value.
void SetStringBytes(QByteArray& array, const QString& text);

// True when the text is not empty and every character is 0-9 or "-".
bool IsIntegerText(const QString& text);

// True when the text is not empty and every character is a digit, or "-"
// with minusAllowed, or "." with pointAllowed.
bool IsNumericText(const QString& text, bool minusAllowed, bool pointAllowed);

// A projector address the tool accepts: empty, or four whole numbers with
// the first 1..223, the last 1..254, none 256 or more, and not 127.0.0.1.
bool IsValidIPAddress(const QString& text);

// Exactly four "."-separated numbers, each 0..255.
bool IsIPAddressFormat(const QString& text);

// At most five digits with a value of 0..65535.
bool IsValidPort(const QString& text);

// Splits a command-line text: blanks and tabs separate arguments except
// inside double quotes; a double quote switches the quoted state and is not
// kept. Reading stops when another argument would start while maximum are
// already held. The arguments are at indices 1..n; index 0 is empty.
QStringList SplitCommandLine(const QString& commandLine, qint16 maximum = 10);

// SplitCommandLine of the program's own command line (its arguments joined
// with blanks, an argument with blanks or tabs in double quotes).
QStringList GetCommandLineArgs(qint16 maximum = 10);

// The limit numbers of SetMinParameterText and SetMaxParameterText: 0..11
// are the coefficient entries 0..11, 16 and 17 the entries 12 and 13
// ("POSITION(H)", "POSITION(V)"). Returns -1 for any other number.
int CoefficientEntryOfLimit(qint16 limitNumber);

// Sets both forms of one lower limit from the text of a "_MIN" line: a text
// that is no 16-bit integer, or a value above 0, gives -400.
void SetMinParameterText(qint16 limitNumber, const QString& text);

// Sets both forms of one upper limit from the text of a "_MAX" line: a text
// that is no 16-bit integer, or a value below 0, gives 400.
void SetMaxParameterText(qint16 limitNumber, const QString& text);

// The ","-separated numbers of the text ("." as the decimal point, an empty
// piece reads as 0); the empty text gives an empty list.
QVector<double> ParseDoubleList(const QString& text);

// Whether a settings line of this key and value must hold a numbers-only
// value.
bool NeedsNumericValue(const QString& key, const QString& value);

} // namespace Qmssub
