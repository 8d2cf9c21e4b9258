/*
 * Checks the number, address, byte-array, command-line and path helpers of Qmssub, StandLib and
 * Qmsglobal against literal inputs and expected results. Where many inputs share one check, a slot
 * ending in _data builds a table of named rows, and Qt Test calls the matching slot once for each
 * row, which reads its values by column name. The other slots hold their cases directly. The
 * helpers are judged by return value, by the array they were handed or by files in a temporary
 * directory; the parameter limit checks instead use tables in Qmsglobal that outlast a slot, so
 * they load the defaults first.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Qmssub.h"
#include "warpline/model/StandLib.h"

namespace {

// Lets byte arrays be written as pairs of hex digits, so "FF00" is two bytes. fromHex skips
// characters that are not hex digits, so a mistyped literal gives a different array and no error.
QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

} // namespace

// Qt Test finds the tests through the meta-object, so each must be a private slot, and a table
// slot must carry the exact name of its test plus _data. As the class is declared in a .cpp file,
// the moc file has to be included at the end.
class TestWarpUtility : public QObject {
    Q_OBJECT

private slots:
    void isValidIPAddress_data();
    void isValidIPAddress();
    void isIPAddressFormat();
    void isValidPort_data();
    void isValidPort();
    void filterNumber_data();
    void filterNumber();
    void hexToLong_data();
    void hexToLong();
    void setHexCommand_data();
    void setHexCommand();
    void setHexCommandOutsideTheArrayWritesNothing();
    void checkSums();
    void copiesAndFills();
    void valueWriters();
    void floatWritersSkipBytesOutside();
    void setStringBytesKeepsTheLastElement();
    void readFixedText();
    void splitCommandLine_data();
    void splitCommandLine();
    void parameterLimitTexts_data();
    void parameterLimitTexts();
    void parseDoubleList();
    void needsNumericValue_data();
    void needsNumericValue();
    void pathsAndFolders();
    void isIntegerAndNumericText();
};

// An empty text counts as valid. Any other text needs four decimal parts, where the first may not
// be 0 or 224 and the last may not be 0 or 255; the rows take the values on both sides of these
// bounds.
void TestWarpUtility::isValidIPAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("plain") << "192.168.0.10" << true;
    QTest::newRow("first 0") << "0.1.2.3" << false;
    QTest::newRow("first 224") << "224.0.0.1" << false;
    QTest::newRow("first 223") << "223.0.0.1" << true;
    QTest::newRow("last 0") << "10.0.0.0" << false;
    QTest::newRow("last 255") << "10.0.0.255" << false;
    QTest::newRow("last 254") << "10.0.0.254" << true;
    QTest::newRow("middle 256") << "10.256.0.1" << false;
    // Only this one loopback address is refused. The next row shows that the rest of 127.x is not
    // treated as a group.
    QTest::newRow("loopback 1") << "127.0.0.1" << false;
    QTest::newRow("loopback 2") << "127.0.0.2" << true;
    QTest::newRow("empty part") << "1..2.3" << false;
    QTest::newRow("three parts") << "1.2.3" << false;
    QTest::newRow("five parts") << "1.2.3.4.5" << false;
    QTest::newRow("empty fourth") << "1.2.3." << false;
    QTest::newRow("letters") << "10.0.a.1" << false;
    QTest::newRow("sign") << "10.0.-1.1" << false;
    // Twenty digits do not fit a 64-bit integer, so the failed conversion has to count as a
    // refusal and not wrap round to some value below 256.
    QTest::newRow("huge") << "10.0.99999999999999999999.1" << false;
}

void TestWarpUtility::isValidIPAddress()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(Qmssub::IsValidIPAddress(text), valid);
}

void TestWarpUtility::isIPAddressFormat()
{
    QVERIFY(Qmssub::IsIPAddressFormat(QStringLiteral("0.0.0.0")));
    QVERIFY(Qmssub::IsIPAddressFormat(QStringLiteral("255.255.255.255")));
    QVERIFY(!Qmssub::IsIPAddressFormat(QStringLiteral("256.0.0.0")));
    QVERIFY(!Qmssub::IsIPAddressFormat(QStringLiteral("1.2.3")));
    QVERIFY(!Qmssub::IsIPAddressFormat(QStringLiteral("1.2..3")));
    QVERIFY(!Qmssub::IsIPAddressFormat(QStringLiteral("a.2.3.4")));
}

// Both the value and the length are limited. "000001" is refused for its six characters although
// its value is 1, and port 0 is accepted.
void TestWarpUtility::isValidPort_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("0") << "0" << true;
    QTest::newRow("7142") << "7142" << true;
    QTest::newRow("65535") << "65535" << true;
    QTest::newRow("65536") << "65536" << false;
    QTest::newRow("six digits") << "123456" << false;
    QTest::newRow("leading zeros") << "000001" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letter") << "7a42" << false;
    QTest::newRow("minus") << "-1" << false;
    QTest::newRow("blank") << " 80" << false;
}

void TestWarpUtility::isValidPort()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(Qmssub::IsValidPort(text), valid);
}

// The filter keeps digits, and a minus only while nothing has been kept before it. If no digit
// remains, the fallback takes the place of the text. The cut to the given length comes last.
void TestWarpUtility::filterNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("result");
    // The letters and the point drop out and the digits close up, so "a-1.5b" becomes "-15" and
    // not a rounded number.
    QTest::newRow("mixed") << "a-1.5b" << "0" << 5 << "-15";
    // One minus survives the filter, but a minus without a digit is no number, so the fallback is
    // returned.
    QTest::newRow("two minus") << "--" << "0" << 5 << "0";
    QTest::newRow("minus after digit") << "1-2" << "0" << 5 << "12";
    QTest::newRow("minus then digits") << "--5" << "0" << 5 << "-5";
    QTest::newRow("empty") << "" << "3000" << 5 << "3000";
    QTest::newRow("only a point") << "." << "7" << 0 << "7";
    QTest::newRow("cut") << "123456" << "0" << 5 << "12345";
    QTest::newRow("cut to one") << "12" << "0" << 1 << "1";
    // Length 0 means no limit; it does not mean an empty result.
    QTest::newRow("no cut") << "123456" << "0" << 0 << "123456";
    // Since the cut follows the choice of the fallback, "3000" with length 2 comes back as "30".
    QTest::newRow("fallback is cut too") << "x" << "3000" << 2 << "30";
}

void TestWarpUtility::filterNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, fallback);
    QFETCH(int, length);
    QFETCH(QString, result);
    QCOMPARE(Qmssub::FilterNumber(text, fallback, qint16(length)), result);
}

// Text that is not purely hex digits gives 0, the same result as a real zero, so a caller cannot
// tell the two apart by the value.
void TestWarpUtility::hexToLong_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("value");
    QTest::newRow("1A") << "1A" << 26;
    QTest::newRow("lower") << "ff" << 255;
    QTest::newRow("1G") << "1G" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("model code") << "190010" << 0x190010;
    // Ten characters are more than 32 bits of digits, yet the value is only 26: the limit is on
    // the value and not on the length of the text.
    QTest::newRow("leading zeros") << "000000001A" << 26;
    QTest::newRow("largest") << "7FFFFFFF" << 0x7FFFFFFF;
    QTest::newRow("too large") << "80000000" << 0;
    QTest::newRow("blank") << " 1A" << 0;
}

void TestWarpUtility::hexToLong()
{
    QFETCH(QString, text);
    QFETCH(qint32, value);
    QCOMPARE(Qmssub::HexToLong(text), value);
}

// Each pair of characters becomes one byte from the given position on, and a "cs" pair in either
// case writes the low byte of the sum of all bytes before it.
void TestWarpUtility::setHexCommand_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("after");
    // The returned number is the position after the last byte written, so a caller can append the
    // next command there.
    QTest::addColumn<int>("result");
    QTest::newRow("checksum") << Hex("FFFFFFFFFFFFFFFF") << 0 << "0001020000cs"
                              << Hex("000102000003FFFF") << 6;
    // The sum starts at element 0 and not at the start position: 10 + 20 + 03 + 04 = 37 hex, which
    // includes the two bytes that were already in the array.
    QTest::newRow("upper CS sums from element 0") << Hex("1020000000000000") << 2 << "0304CS"
                                                  << Hex("1020030437000000") << 5;
    // FF + FF is 1FE hex, and only FE is stored.
    QTest::newRow("checksum wraps") << Hex("0000000000") << 0 << "FFFFcs" << Hex("FFFFFE0000") << 3;
    // Five characters give three groups, the last of them the single "0", while the three
    // characters of the next row give one group and lose the "c". Odd lengths therefore need both
    // rows.
    QTest::newRow("odd length writes the last character") << Hex("000000") << 0 << "01020"
                                                          << Hex("010200") << 3;
    QTest::newRow("three characters give one group") << Hex("0000") << 1 << "abc" << Hex("00AB") << 2;
    QTest::newRow("empty text") << Hex("00") << 1 << "" << Hex("00") << 1;
    QTest::newRow("not hex writes 0") << Hex("FFFF") << 0 << "zz01" << Hex("0001") << 2;
}

void TestWarpUtility::setHexCommand()
{
    QFETCH(QByteArray, before);
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(QByteArray, after);
    QFETCH(int, result);
    QByteArray array = before;
    QCOMPARE(Qmssub::SetHexCommand(array, position, text), result);
    QCOMPARE(array.toHex(), after.toHex());
}

// The first byte of "0102" would still fit at position 1, but the range is refused as a whole: the
// result is -1 and no byte changes.
void TestWarpUtility::setHexCommandOutsideTheArrayWritesNothing()
{
    QByteArray array = Hex("AAAA");
    QCOMPARE(Qmssub::SetHexCommand(array, 1, QStringLiteral("0102")), -1);
    QCOMPARE(array, Hex("AAAA"));
    QCOMPARE(Qmssub::SetHexCommand(array, -1, QStringLiteral("01")), -1);
    QCOMPARE(array, Hex("AAAA"));
}

// CalcCheckSum takes the first and the last index, both included, while CalcHexCheckSum takes a
// count of bytes from the start. Over 01 02 FF, indexes 0 to 2 sum to 102 hex, stored as 02, but a
// count of 2 gives 03.
void TestWarpUtility::checkSums()
{
    const QByteArray bytes = Hex("0102FF");
    QCOMPARE(StandLib::CalcCheckSum(bytes, 0, 2), quint8(0x02));
    QCOMPARE(StandLib::CalcCheckSum(bytes, 1, 1), quint8(0x02));
    QCOMPARE(StandLib::CalcCheckSum(bytes, -5, 40), quint8(0x02)); // outside skipped
    QCOMPARE(StandLib::CalcCheckSum(bytes, 2, 1), quint8(0));
    QCOMPARE(Qmssub::CalcHexCheckSum(bytes, 2), quint8(0x03));
    QCOMPARE(Qmssub::CalcHexCheckSum(bytes, 10), quint8(0x02));

    QByteArray target(3, '\0');
    // The sum of a copy is not cut to a byte: 1 + 2 + 255 = 258. This leaves -1 free as the sign
    // of a refused copy.
    QCOMPARE(StandLib::CopyBytesSum(target, 0, bytes, 0, 3), 258);
    QCOMPARE(target, bytes);
}

// The arguments are target, target position, source, source position and count. Copying 2 bytes
// from source index 1 to target index 1 puts BB CC behind the first byte.
void TestWarpUtility::copiesAndFills()
{
    QByteArray target = Hex("0000000000");
    QVERIFY(StandLib::CopyBytes(target, 1, Hex("AABBCC"), 1, 2));
    QCOMPARE(target, Hex("00BBCC0000"));
    // Any byte outside either array refuses the whole copy.
    QVERIFY(!StandLib::CopyBytesL(target, 4, Hex("1122"), 0, 2));
    QVERIFY(!StandLib::CopyBytesL(target, 0, Hex("1122"), 1, 2));
    QCOMPARE(StandLib::CopyBytesSum(target, 0, Hex("11"), 0, 2), -1);
    QCOMPARE(target, Hex("00BBCC0000"));

    // Only the low byte of the fill value is used, so 0x1FF writes FF into elements 2 to 4. The
    // next fill would need element 5 of a five-byte array and is refused.
    QVERIFY(StandLib::FillBytes(target, 2, 0x1FF, 3));
    QCOMPARE(target, Hex("00BBFFFFFF"));
    QVERIFY(!StandLib::FillBytes(target, 3, 0, 3));
    QCOMPARE(target, Hex("00BBFFFFFF"));
}

// BE puts the high byte first, LE and LEL the low byte. For 0x1234 this gives 12 34 and 34 12, and
// -2, which is FFFE in 16 bits, is stored as FE FF.
void TestWarpUtility::valueWriters()
{
    QByteArray a(8, '\0');
    QVERIFY(StandLib::SetWordBE(qint16(0x1234), a, 0));
    QVERIFY(StandLib::SetWordLE(qint16(0x1234), a, 2));
    QVERIFY(StandLib::SetWordLEL(qint16(-2), a, 4));
    QCOMPARE(a, Hex("12343412FEFF0000"));

    QVERIFY(StandLib::SetDWordBE(0x01020304, a, 0));
    QVERIFY(StandLib::SetDWordLE(0x01020304, a, 4));
    QCOMPARE(a, Hex("0102030404030201"));
    QVERIFY(StandLib::SetDWordLEL(-1, a, 4));
    QCOMPARE(a, Hex("01020304FFFFFFFF"));

    // The integer writers need every byte inside the array.
    QVERIFY(!StandLib::SetWordBE(1, a, 7));
    QVERIFY(!StandLib::SetDWordLEL(1, a, 5));
    QVERIFY(!StandLib::SetDWordBE(1, a, -1));
    QCOMPARE(a, Hex("01020304FFFFFFFF"));

    // The single writers store the IEEE 754 pattern: 1.0 is 3F800000, and -2.5 is C0200000,
    // written low byte first as 00 00 20 C0.
    QByteArray f(8, '\0');
    StandLib::SetSingleBE(1.0f, f, 0);
    StandLib::SetSingleLEL(-2.5f, f, 4);
    QCOMPARE(f, Hex("3F800000000020C0"));
}

// Unlike the integer writers, these check each byte on its own, so a value that only partly fits
// still changes the array. A negative position drops the leading bytes.
void TestWarpUtility::floatWritersSkipBytesOutside()
{
    QByteArray f(3, '\0');
    StandLib::SetSingleBE(1.0f, f, 1); // 3F 80 00 00: the last byte falls outside
    QCOMPARE(f, Hex("003F80"));
    QByteArray g(2, '\0');
    StandLib::SetSingleLEL(-2.5f, g, -2); // 00 00 20 C0: the first two fall outside
    QCOMPARE(g, Hex("20C0"));
}

// The text is cut to one element less than the array and the space behind it is filled with zeros,
// but the last element is never touched. In 64 bytes, 15 characters are followed by 48 zeros, and
// index 63 keeps its 55.
void TestWarpUtility::setStringBytesKeepsTheLastElement()
{
    QByteArray field(64, char(0x55));
    Qmssub::SetStringBytes(field, QStringLiteral("192.168.100.200"));
    QCOMPARE(field.left(15), QByteArray("192.168.100.200"));
    QCOMPARE(field.mid(15, 48), QByteArray(48, '\0'));
    QCOMPARE(field.at(63), char(0x55));

    QByteArray small(4, char(0x55));
    Qmssub::SetStringBytes(small, QStringLiteral("abcdef"));
    QCOMPARE(small, QByteArray("abc\x55"));
    QByteArray empty;
    Qmssub::SetStringBytes(empty, QStringLiteral("x"));
    QVERIFY(empty.isEmpty());
}

void TestWarpUtility::readFixedText()
{
    // The explicit length 13 is needed because the array has a zero inside; without it the
    // constructor would stop there, and the bytes after the terminator would not be part of the
    // test.
    const QByteArray bytes("\x01" "HL-U950\0junk", 13);
    QCOMPARE(Qmsglobal::ReadFixedText(bytes, 1), QStringLiteral("HL-U950"));
    QCOMPARE(Qmsglobal::ReadFixedText(QByteArray("abc"), 0), QStringLiteral("abc"));
    QCOMPARE(Qmsglobal::ReadFixedText(QByteArray("abc"), 5), QString());
    QCOMPARE(Qmsglobal::ReadFixedText(QByteArray("\xE9t\xE9"), 0), QString::fromLatin1("\xE9t\xE9"));
    // Without a terminator the read ends at the end of the array or after 512 characters,
    // whichever comes first.
    QCOMPARE(Qmsglobal::ReadFixedText(QByteArray(600, 'x'), 0).size(), 512);
}

// Each expected list starts with an empty element, so the first real argument is at index 1 even
// when the command line is empty.
void TestWarpUtility::splitCommandLine_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QStringList>("args");
    QTest::newRow("quoted blank") << "/L=JPN \"a b\"" << 10 << QStringList{"", "/L=JPN", "a b"};
    QTest::newRow("none") << "" << 10 << QStringList{""};
    QTest::newRow("only blanks") << " \t " << 10 << QStringList{""};
    QTest::newRow("tabs and runs") << "\t/E   -J\t" << 10 << QStringList{"", "/E", "-J"};
    // Quotes only switch off splitting at blanks and are then removed; they do not start or end an
    // argument, so a"b c"d is one argument.
    QTest::newRow("quotes inside") << "a\"b c\"d e" << 10 << QStringList{"", "ab cd", "e"};
    QTest::newRow("empty quotes") << "\"\" x" << 10 << QStringList{"", "", "x"};
    // The maximum counts the arguments without the empty first element: 2 gives a list of three.
    QTest::newRow("maximum") << "a b c d" << 2 << QStringList{"", "a", "b"};
    QTest::newRow("unclosed quote") << "\"a b" << 10 << QStringList{"", "a b"};
}

void TestWarpUtility::splitCommandLine()
{
    QFETCH(QString, commandLine);
    QFETCH(int, maximum);
    QFETCH(QStringList, args);
    QCOMPARE(Qmssub::SplitCommandLine(commandLine, qint16(maximum)), args);
}

// Limit numbers 0 to 11 match the table entry, but the two position limits 16 and 17 are stored in
// entries 12 and 13. A minimum may not be positive and a maximum may not be negative; such a text,
// or one that is no number, gives -400 or 400.
void TestWarpUtility::parameterLimitTexts_data()
{
    QTest::addColumn<int>("limitNumber");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("value");
    QTest::newRow("min 100") << 0 << false << "100" << 0 << -400;
    QTest::newRow("min 0") << 0 << false << "0" << 0 << 0;
    QTest::newRow("min -300") << 1 << false << "-300" << 1 << -300;
    QTest::newRow("min letters on BOW(H)") << 2 << false << "abc" << 2 << -400;
    QTest::newRow("min too large") << 3 << false << "-40000" << 3 << -400;
    QTest::newRow("max -5") << 0 << true << "-5" << 0 << 400;
    QTest::newRow("max 0") << 11 << true << "0" << 11 << 0;
    QTest::newRow("max position H") << 16 << true << "123" << 12 << 123;
    QTest::newRow("min position V") << 17 << false << "-7" << 13 << -7;
}

void TestWarpUtility::parameterLimitTexts()
{
    QFETCH(int, limitNumber);
    QFETCH(bool, upper);
    QFETCH(QString, text);
    QFETCH(int, entry);
    QFETCH(int, value);
    // The tables are global and keep the values of the row before, so each row starts again from
    // the defaults.
    Qmsglobal::SetDefaultCoefficients();
    if (upper)
        Qmssub::SetMaxParameterText(qint16(limitNumber), text);
    else
        Qmssub::SetMinParameterText(qint16(limitNumber), text);
    // Each setter has to update two tables, the one kept for the file and the one of doubles.
    // Checking the same entry in both catches a change made to only one.
    const auto& file = upper ? Qmsglobal::MaxParameterFile : Qmsglobal::MinParameterFile;
    const auto& limits = upper ? Qmsglobal::MaxParameter : Qmsglobal::MinParameter;
    QCOMPARE(int(file[size_t(entry)]), value);
    QCOMPARE(limits[size_t(entry)], double(value));
}

void TestWarpUtility::parseDoubleList()
{
    QVERIFY(Qmssub::ParseDoubleList(QString()).isEmpty());
    // An empty or unreadable item becomes 0 and keeps its place, so later numbers do not move to
    // another index. For the same reason a single comma gives two zeros.
    QCOMPARE(Qmssub::ParseDoubleList(QStringLiteral("1.5,,-.25,x")),
             QVector<double>({1.5, 0, -0.25, 0}));
    QCOMPARE(Qmssub::ParseDoubleList(QStringLiteral(",")), QVector<double>({0, 0}));

    // Limit numbers outside the table change nothing.
    Qmsglobal::SetDefaultCoefficients();
    const auto before = Qmsglobal::MinParameterFile;
    // 12 lies in the gap between the plain limits and the position limits, and 18 is behind the
    // last one. The text "-1" would be accepted for a known number, so an unchanged table shows
    // that the number was refused.
    Qmssub::SetMinParameterText(12, QStringLiteral("-1"));
    Qmssub::SetMinParameterText(18, QStringLiteral("-1"));
    QCOMPARE(Qmsglobal::MinParameterFile, before);
}

// ModelCode takes hex digits such as "1A", so the decimal check must not apply to it. Optional
// keys are checked only when they have a value, and a key that is not known is checked even when
// empty.
void TestWarpUtility::needsNumericValue_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("needed");
    QTest::newRow("empty key") << "" << "x" << false;
    QTest::newRow("text key") << "ModelName" << "x" << false;
    QTest::newRow("model code") << "ModelCode" << "1A" << false;
    QTest::newRow("optional empty") << "DialogPosX" << "" << false;
    QTest::newRow("optional given") << "ResolutionID" << "3" << true;
    QTest::newRow("other key empty") << "LANPort" << "" << true;
    QTest::newRow("unknown key") << "Whatever" << "" << true;
}

void TestWarpUtility::needsNumericValue()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, needed);
    QCOMPARE(Qmssub::NeedsNumericValue(key, value), needed);
}

void TestWarpUtility::pathsAndFolders()
{
    QCOMPARE(StandLib::AddPathSeparator(QStringLiteral("C:\\")), QStringLiteral("C:\\"));
    QCOMPARE(StandLib::AddPathSeparator(QStringLiteral("C:/")), QStringLiteral("C:/"));
    QCOMPARE(StandLib::AddPathSeparator(QStringLiteral("/tmp")), QStringLiteral("/tmp/"));
    QCOMPARE(StandLib::GetAppFilePath(QStringLiteral("Profile.ini")),
             QCoreApplication::applicationDirPath() + QStringLiteral("/Profile.ini"));
    // A folder number that is not known gives an empty path, which a caller has to test before
    // adding a file name to it.
    QVERIFY(StandLib::GetSpecialFolderPath(12345).isEmpty());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Both separators, several folders in one call; a last part without a
    // separator is no folder.
    QVERIFY(StandLib::CreateDirectories(dir.path() + QStringLiteral("\\a\\b/c\\file")));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("a/b/c"))).isDir());
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("a/b/c/file"))));
    // The folders exist by now, so this shows that existing ones count as success.
    QVERIFY(StandLib::CreateDirectories(dir.path() + QStringLiteral("/a/b/c/")));

    // A file in the way ends the walk.
    QFile blocker(dir.filePath(QStringLiteral("x")));
    // Opening for writing creates the empty file on disk, which then blocks a folder of the same
    // name.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!StandLib::CreateDirectories(dir.path() + QStringLiteral("/x/y/")));

    QFile inner(dir.filePath(QStringLiteral("a/b/c/data.bin")));
    QVERIFY(inner.open(QIODevice::WriteOnly));
    inner.close();
    // The read-only state can stop a plain delete on Windows, so the folder removal has to cope
    // with it. The path passed below also ends in a backslash part.
    QVERIFY(inner.setPermissions(QFileDevice::ReadOwner));
    StandLib::DeleteFolder(dir.path() + QStringLiteral("\\a"));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("a"))));
    StandLib::DeleteFolder(dir.filePath(QStringLiteral("missing"))); // ignored
}

// IsIntegerText looks only at the characters, so "1-2" passes: true does not promise that a
// conversion works. In IsNumericText the second argument decides whether a minus is accepted.
void TestWarpUtility::isIntegerAndNumericText()
{
    QVERIFY(Qmssub::IsIntegerText(QStringLiteral("-12")));
    QVERIFY(Qmssub::IsIntegerText(QStringLiteral("1-2")));
    QVERIFY(!Qmssub::IsIntegerText(QString()));
    QVERIFY(!Qmssub::IsIntegerText(QStringLiteral("1.5")));
    QVERIFY(!Qmssub::IsIntegerText(QStringLiteral(" 1")));
    QVERIFY(Qmssub::IsNumericText(QStringLiteral("1.5"), false, true));
    QVERIFY(!Qmssub::IsNumericText(QStringLiteral("-1.5"), false, true));
    QVERIFY(Qmssub::IsNumericText(QStringLiteral("-1.5"), true, true));
}

// This main creates a QCoreApplication, which applicationDirPath needs in the path checks, but no
// GUI.
QTEST_GUILESS_MAIN(TestWarpUtility)
#include "tst_warputility.moc"
