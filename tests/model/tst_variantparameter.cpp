/*
 * Pins down how one value object keeps its number, text, byte and list views in step. A setter
 * fills the views from its input, getters read them back, and separate calls reformat the text,
 * convert it through a codec, clear the value or stamp the time of change. Most tests build a
 * fresh object, set it and compare several views, with table-driven tests covering the numeric
 * edges and text parsing. Later tests cover stamps, which order values by time and can be shared
 * within a scope on one thread, and copies, which keep their source's stamp.
 */
#include <QtTest>

#include <QTextCodec>

#include <cmath>
#include <limits>
#include <thread>

#include "model/VariantParameter.h"

// Each row sets a value through one setter and states every numeric and text
// view a reader may take.
class TestVariantParameter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data: the data slot builds the
    // table, then the test slot runs once for each row.
    void views_data();
    void views();
    void newObjectIsEmpty();
    void narrowGetters();
    void radixAndCase();
    void stringParsing_data();
    void stringParsing();
    void textNumberViews_data();
    void textNumberViews();
    void byteArrayDecoding();
    void codecRoundTrip();
    void listSetters();
    void emptyListClearsAndStamps();
    void dateTimeAndPointerClearOtherViews();
    void integerSetterKeepsDateTimeAndPointer();
    void clearKeepsOrDropsValues();
    void updateStamps();
    void sharedStampGivesOneTime();
    void copyKeepsEveryView();
};

// Names the setter a table row goes through, so that one test body can cover them all by way of
// Apply.
enum Setter { Int, UInt, UChar, Char, Short, Long, ULong, Bool, Double, LongLong, ULongLong, String };
// A table column can hold the enum only once its type is known to Qt's meta-type system.
Q_DECLARE_METATYPE(Setter)

static void Apply(CVariantParameter& v, Setter setter, const QVariant& value)
{
    // The casts bring the row's value down to the setter's own width before the call. SetLong is
    // fed from toInt and SetULong from toUInt, so rows for those two must fit in 32 bits.
    switch (setter) {
    case Int: v.SetInt(value.toInt()); break;
    case UInt: v.SetUInt(value.toUInt()); break;
    case UChar: v.SetUChar(static_cast<unsigned char>(value.toUInt())); break;
    case Char: v.SetChar(static_cast<char>(value.toInt())); break;
    case Short: v.SetShort(static_cast<short>(value.toInt())); break;
    case Long: v.SetLong(value.toInt()); break;
    case ULong: v.SetULong(value.toUInt()); break;
    case Bool: v.SetBool(value.toBool()); break;
    case Double: v.SetDouble(value.toDouble()); break;
    case LongLong: v.SetLongLong(value.toLongLong()); break;
    case ULongLong: v.SetULongLong(value.toULongLong()); break;
    case String: v.SetString(value.toString()); break;
    }
}

void TestVariantParameter::views_data()
{
    // The column names and types must match the QFETCH lines in views, which look them up by name
    // at run time.
    QTest::addColumn<Setter>("setter");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<qlonglong>("ll");
    QTest::addColumn<qulonglong>("ull");
    QTest::addColumn<double>("d");
    QTest::addColumn<QString>("text");

    const qulonglong allBits = std::numeric_limits<qulonglong>::max();
    // A negative integer is sign-extended to 64 bits, and the unsigned view shows the same bits,
    // so -1 reads as 18446744073709551615.
    QTest::newRow("SetInt(-1)") << Int << QVariant(-1) << -1LL << allBits << -1.0 << "-1";
    QTest::newRow("SetInt(0)") << Int << QVariant(0) << 0LL << 0ULL << 0.0 << "0";
    QTest::newRow("SetUInt(4294967295)") << UInt << QVariant(4294967295U) << 4294967295LL
                                         << 4294967295ULL << 4294967295.0 << "4294967295";
    QTest::newRow("SetUChar(200)") << UChar << QVariant(200) << 200LL << 200ULL << 200.0 << "200";
    QTest::newRow("SetChar(-56)") << Char << QVariant(-56) << -56LL << qulonglong(-56LL) << -56.0 << "-56";
    QTest::newRow("SetShort(-32768)") << Short << QVariant(-32768) << -32768LL << qulonglong(-32768LL)
                                      << -32768.0 << "-32768";
    QTest::newRow("SetLong(-70000)") << Long << QVariant(-70000) << -70000LL << qulonglong(-70000LL)
                                     << -70000.0 << "-70000";
    QTest::newRow("SetULong(3000000000)") << ULong << QVariant(3000000000U) << 3000000000LL
                                          << 3000000000ULL << 3.0e9 << "3000000000";
    QTest::newRow("SetBool(true)") << Bool << QVariant(true) << 1LL << 1ULL << 1.0 << "1";
    QTest::newRow("SetBool(false)") << Bool << QVariant(false) << 0LL << 0ULL << 0.0 << "0";
    // The integer views of a double drop the fraction towards zero, so 2.75 gives 2 and -2.75
    // gives -2, while the double and text views keep it.
    QTest::newRow("SetDouble(2.75)") << Double << QVariant(2.75) << 2LL << 2ULL << 2.75 << "2.75";
    QTest::newRow("SetDouble(-2.75)") << Double << QVariant(-2.75) << -2LL << qulonglong(-2LL) << -2.75 << "-2.75";
    QTest::newRow("SetDouble(0.5)") << Double << QVariant(0.5) << 0LL << 0ULL << 0.5 << "0.5";
    // The text of a double has six significant digits, so 1234567 becomes 1.23457e+06. The numeric
    // views stay exact, which shows they are not parsed back from that text.
    QTest::newRow("SetDouble(1234567)") << Double << QVariant(1234567.0) << 1234567LL << 1234567ULL
                                        << 1234567.0 << "1.23457e+06";
    // 2^63 is one more than the largest signed 64-bit value, so the signed view stops at that
    // maximum while the unsigned view still holds the exact number.
    QTest::newRow("SetDouble(2^63)") << Double << QVariant(9223372036854775808.0)
                                     << std::numeric_limits<qlonglong>::max() << 9223372036854775808ULL
                                     << 9223372036854775808.0 << "9.22337e+18";
    QTest::newRow("SetLongLong(min)") << LongLong << QVariant(std::numeric_limits<qlonglong>::min())
                                      << std::numeric_limits<qlonglong>::min() << 9223372036854775808ULL
                                      << -9223372036854775808.0 << "-9223372036854775808";
    // Here the signed view shares the bits instead of stopping at a limit: all 64 bits set reads
    // as -1, unlike the 2^63 double above.
    QTest::newRow("SetULongLong(max)") << ULongLong << QVariant(allBits) << -1LL << allBits
                                       << 18446744073709551615.0 << "18446744073709551615";
    // The signed view of a text follows int's range, so 3000000000 gives 0 there although the
    // unsigned and double views parse it.
    QTest::newRow("SetString(3000000000)") << String << QVariant("3000000000") << 0LL << 3000000000ULL
                                           << 3.0e9 << "3000000000";
    // Text is parsed separately for each view, with no wrapping: "-5" is no valid unsigned number
    // and gives 0, whereas SetInt(-1) gives all bits set.
    QTest::newRow("SetString(-5)") << String << QVariant("-5") << -5LL << 0ULL << -5.0 << "-5";
    QTest::newRow("SetString(12abc)") << String << QVariant("12abc") << 0LL << 0ULL << 0.0 << "12abc";
    // A fraction fails both integer parses, so they give 0 rather than 1. SetDouble would have
    // truncated instead.
    QTest::newRow("SetString(1.5)") << String << QVariant("1.5") << 0LL << 0ULL << 1.5 << "1.5";
}

void TestVariantParameter::views()
{
    QFETCH(Setter, setter);
    QFETCH(QVariant, value);
    QFETCH(qlonglong, ll);
    QFETCH(qulonglong, ull);
    QFETCH(double, d);
    QFETCH(QString, text);

    CVariantParameter v;
    Apply(v, setter, value);
    QCOMPARE(v.GetLongLong(), ll);
    QCOMPARE(v.GetULongLong(), ull);
    QCOMPARE(v.GetDouble(), d);
    QCOMPARE(v.GetString(), text);
    // The object still has its default codec, UTF-8, so the bytes must equal the text's UTF-8
    // form.
    QCOMPARE(v.GetByteArray(), text.toUtf8());
    // A single value also fills the list views, each with exactly one element equal to the
    // matching scalar view.
    QCOMPARE(v.GetStringList(), QStringList{text});
    QCOMPARE(v.GetLongLongList(), QList<qint64>{ll});
    QCOMPARE(v.GetULongLongList(), QList<quint64>{ull});
    QCOMPARE(v.GetDoubleList(), QList<double>{d});
    QVERIFY(v.IsUpdated());
}

void TestVariantParameter::newObjectIsEmpty()
{
    const CVariantParameter v;
    QCOMPARE(v.GetULongLong(), 0ULL);
    QCOMPARE(v.GetLongLong(), 0LL);
    QCOMPARE(v.GetDouble(), 0.0);
    QVERIFY(v.GetString().isEmpty());
    QVERIFY(v.GetByteArray().isEmpty());
    QVERIFY(v.GetStringList().isEmpty());
    QVERIFY(v.GetDoubleList().isEmpty());
    QCOMPARE(v.GetCodec(), QTextCodec::codecForName("UTF-8"));
    // A date never set reads as the epoch in local time, not as an invalid QDateTime, so callers
    // cannot use isValid to detect it.
    QCOMPARE(v.GetDateTime().toMSecsSinceEpoch(), 0LL);
    QCOMPARE(v.GetDateTime().timeSpec(), Qt::LocalTime);
    QCOMPARE(v.GetUpdateTime().toMSecsSinceEpoch(), 0LL);
    QCOMPARE(v.GetPointer(), nullptr);
    // Tick 0 stands for never set, which places a new object before one that has been stamped.
    QCOMPARE(v.GetUpdateTick(), 0LL);
    QVERIFY(!v.IsUpdated());
}

void TestVariantParameter::narrowGetters()
{
    CVariantParameter v;
    v.SetInt(-1);
    QCOMPARE(v.GetInt(), -1);
    // The narrow getters keep the low bits of the 64-bit value: -1 fills 32, 16 or 8 bits with
    // ones, giving 4294967295, 65535 and 255.
    QCOMPARE(v.GetUInt(), 4294967295U);
    QCOMPARE(v.GetUChar(), static_cast<unsigned char>(255));
    QCOMPARE(v.GetUShort(), static_cast<unsigned short>(65535));
    QCOMPARE(v.GetULong(), 4294967295U);
    QVERIFY(v.GetBool());

    v.SetUChar(200);
    // Whether plain char is signed depends on the platform, so the cast fixes it before comparing.
    // The byte 200 read as signed is 200 - 256 = -56.
    QCOMPARE(static_cast<int>(static_cast<signed char>(v.GetChar())), -56);
    QCOMPARE(static_cast<int>(v.GetUChar()), 200);

    v.SetInt(0x12345678);
    // The low 16 bits of 0x12345678 are 0x5678; the upper half is dropped without any clamping.
    QCOMPARE(v.GetShort(), static_cast<short>(0x5678));
    QCOMPARE(v.GetLong(), 0x12345678);

    v.SetBool(true);
    QCOMPARE(v.GetInt(), 1);
    v.SetInt(0);
    QVERIFY(!v.GetBool());
}

void TestVariantParameter::radixAndCase()
{
    CVariantParameter v;
    v.SetInt(-1);
    // Kept to show that reformatting is not an update: the tick must be the same after FormatHex.
    const qint64 tick = v.GetUpdateTick();
    v.FormatHex();
    // Hex digits come from the full 64-bit value, so an int of -1 gives sixteen digits, not eight.
    QCOMPARE(v.GetString(), QString(16, QLatin1Char('f')));
    QCOMPARE(v.GetByteArray(), QByteArray(16, 'f'));
    QCOMPARE(v.GetStringList(), QStringList{QString(16, QLatin1Char('f'))});
    QCOMPARE(v.GetUpdateTick(), tick);
    v.ToUpper();
    QCOMPARE(v.GetString(), QString(16, QLatin1Char('F')));
    QCOMPARE(v.GetStringList(), QStringList{QString(16, QLatin1Char('F'))});
    // Changing the radix or the case touches the text, the bytes and the text list, but the number
    // behind them stays as it was set.
    QCOMPARE(v.GetInt(), -1);

    v.SetUInt(10);
    // Each format call starts from the number and not from the text before it, so 10 goes to 1010,
    // then 12, then back to 10.
    v.FormatBin();
    QCOMPARE(v.GetString(), QStringLiteral("1010"));
    v.FormatOct();
    QCOMPARE(v.GetString(), QStringLiteral("12"));
    v.FormatDec();
    QCOMPARE(v.GetString(), QStringLiteral("10"));

    v.SetULongLongList({255, 16});
    // With a list, each element is reformatted on its own: 255 becomes ff and 16 becomes 10.
    v.FormatHex();
    QCOMPARE(v.GetStringList(), (QStringList{"ff", "10"}));

    v.SetString(QStringLiteral("MiXeD"));
    v.ToLower();
    QCOMPARE(v.GetString(), QStringLiteral("mixed"));
    QCOMPARE(v.GetByteArray(), QByteArray("mixed"));
}

void TestVariantParameter::stringParsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNull");
    QTest::newRow("empty") << QString("") << false;
    QTest::newRow("null") << QString() << true;
}

void TestVariantParameter::stringParsing()
{
    QFETCH(QString, text);
    CVariantParameter v;
    // Starts from a nonzero value, so a view the empty text failed to reset would still show 7.
    v.SetInt(7);
    v.SetString(text);
    QVERIFY(v.GetByteArray().isEmpty());
    QCOMPARE(v.GetULongLong(), 0ULL);
    QCOMPARE(v.GetLongLong(), 0LL);
    QCOMPARE(v.GetDouble(), 0.0);
    // Empty and null text both count as one value: the text list holds one empty entry and the
    // signed list one 0, unlike an empty list, which leaves no elements.
    QCOMPARE(v.GetStringList().size(), 1);
    QVERIFY(v.GetStringList().first().isEmpty());
    QCOMPARE(v.GetLongLongList(), QList<qint64>{0});
}

// A text's number views are what QString's own parses give (0 where one
// fails), whatever the text: names, digits, signs, spaces, exponents,
// infinities, bytes below 20h, values beyond int and beyond 64 bits.
void TestVariantParameter::textNumberViews_data()
{
    QTest::addColumn<QString>("text");
    const char* const texts[] = {"PJ-0001", "projector", "Z", "e5", "E2", "inf", "Inf", "nan",
                                 "NaN", "n", "i1", "0", "7", "42", "007", "2147483647",
                                 "2147483648", "4294967296", "123456789012345",
                                 "1234567890123456", "18446744073709551615",
                                 "18446744073709551616", "-0", "-5", "+5", " 5", "5 ", "1.5",
                                 "1e3", ".5", "5a", "12,345", "0x10"};
    for (const char* text : texts)
        QTest::newRow(text) << QString::fromLatin1(text);
    // The length is passed because the text starts with a nul, which would otherwise end it at
    // once.
    QTest::newRow("nul first") << QString::fromLatin1("\0ab", 3);
    // The literal is split so that the 5 is a character of its own; joined, it would be read as
    // part of the hex escape.
    QTest::newRow("control 01h") << QString::fromLatin1("\x01" "5");
    QTest::newRow("tab 5") << QString::fromLatin1("\t5");
    QTest::newRow("minus sign 2212h") << (QString(QChar(0x2212)) + QLatin1String("5"));
    QTest::newRow("full-width digit") << QString(QChar(0xFF15));
}

void TestVariantParameter::textNumberViews()
{
    QFETCH(QString, text);
    bool ok = false;
    const quint64 ull = text.toULongLong(&ok);
    const quint64 expectedULL = ok ? ull : 0;
    // The signed view is expected to match toInt, not toLongLong. "2147483648" is one past int's
    // maximum, so it gives 0 here while the unsigned view gives 2147483648.
    const int asInt = text.toInt(&ok);
    const qint64 expectedLL = ok ? asInt : 0;
    const double d = text.toDouble(&ok);
    const double expectedD = ok ? d : 0.0;
    CVariantParameter v;
    v.SetString(text);
    QCOMPARE(v.GetULongLong(), expectedULL);
    QCOMPARE(v.GetLongLong(), expectedLL);
    // Comparing as text with 17 digits tells neighbouring doubles apart and lets a NaN match a
    // NaN, which == would not.
    QCOMPARE(QByteArray::number(v.GetDouble(), 'g', 17), QByteArray::number(expectedD, 'g', 17));
    // The sign is checked separately because -0.0 and 0.0 compare equal as numbers.
    QCOMPARE(std::signbit(v.GetDouble()), std::signbit(expectedD));
    QCOMPARE(v.GetULongLongList(), QList<quint64>{expectedULL});
    CVariantParameter bytes;
    // Sends the same text in as UTF-8 bytes, so decoding followed by parsing must give the same
    // integers as SetString.
    bytes.SetByteArray(text.toUtf8());
    QCOMPARE(bytes.GetULongLong(), expectedULL);
    QCOMPARE(bytes.GetLongLong(), expectedLL);
}

void TestVariantParameter::byteArrayDecoding()
{
    CVariantParameter v;
    v.SetByteArray(QByteArray());
    // A null byte array must give a null string, not merely an empty one.
    QVERIFY(v.GetString().isNull());
    QCOMPARE(v.GetLongLong(), 0LL);

    v.SetByteArray(QByteArray("42"));
    QCOMPARE(v.GetString(), QStringLiteral("42"));
    QCOMPARE(v.GetInt(), 42);
    QCOMPARE(v.GetDouble(), 42.0);
    QCOMPARE(v.GetStringList(), QStringList{"42"});
}

void TestVariantParameter::codecRoundTrip()
{
    QTextCodec* sjis = QTextCodec::codecForName("Shift_JIS");
    // Stops here if Qt has no such codec, since the pointer is dereferenced below.
    QVERIFY(sjis);
    // The 1 stands in a literal of its own so that it does not run on into the hex escape before
    // it.
    const QString name = QString::fromUtf8("\xe3\x83\x97\xe3\x83\xad\xe3\x82\xb8\xe3\x82\xa7\xe3\x82\xaf\xe3\x82\xbf" "1");

    CVariantParameter v;
    v.SetString(name);
    const QByteArray utf8 = v.GetByteArray();
    QCOMPARE(utf8, name.toUtf8());

    // A new codec changes nothing until a conversion asks for it.
    v.SetCodec(sjis);
    QCOMPARE(v.GetCodec(), sjis);
    QCOMPARE(v.GetByteArray(), utf8);
    // With false, Convert goes from text to bytes: the string stays and the byte view is encoded
    // again with the value's codec.
    v.Convert(false);
    QCOMPARE(v.GetByteArray(), sjis->fromUnicode(name));
    QCOMPARE(v.GetString(), name);

    // Bytes read from a projector decode with the value's codec.
    CVariantParameter fromWire;
    fromWire.SetCodec(sjis);
    fromWire.SetByteArray(sjis->fromUnicode(name));
    QCOMPARE(fromWire.GetString(), name);

    // Converting with a given codec leaves the value's own codec alone.
    CVariantParameter other;
    other.SetByteArray(sjis->fromUnicode(name));
    // With true, Convert goes from bytes to text. The bytes were first decoded as UTF-8, so the
    // right name can come back only if the original bytes were kept.
    other.Convert(true, sjis);
    QCOMPARE(other.GetString(), name);
    QCOMPARE(other.GetCodec(), QTextCodec::codecForName("UTF-8"));

    // An integer setter on a value with another codec encodes with it.
    CVariantParameter n;
    n.SetCodec(sjis);
    n.SetInt(12);
    QCOMPARE(n.GetCodec(), sjis);
    QCOMPARE(n.GetByteArray(), QByteArray("12"));
}

void TestVariantParameter::listSetters()
{
    CVariantParameter v;
    v.SetLongLongList({-1, 2, 3});
    // The first element also serves as the scalar value, in the number views as well as in the
    // text.
    QCOMPARE(v.GetLongLong(), -1LL);
    QCOMPARE(v.GetULongLong(), std::numeric_limits<quint64>::max());
    QCOMPARE(v.GetString(), QStringLiteral("-1"));
    QCOMPARE(v.GetLongLongList(), (QList<qint64>{-1, 2, 3}));
    QCOMPARE(v.GetULongLongList(), (QList<quint64>{std::numeric_limits<quint64>::max(), 2, 3}));
    QCOMPARE(v.GetDoubleList(), (QList<double>{-1.0, 2.0, 3.0}));
    QCOMPARE(v.GetStringList(), (QStringList{"-1", "2", "3"}));

    v.SetULongLongList({std::numeric_limits<quint64>::max(), 5});
    QCOMPARE(v.GetDouble(), 18446744073709551615.0);
    // Elements pass between signed and unsigned by their bits, so the unsigned maximum reads as -1
    // in the signed list.
    QCOMPARE(v.GetLongLongList(), (QList<qint64>{-1, 5}));
    QCOMPARE(v.GetStringList(), (QStringList{"18446744073709551615", "5"}));

    v.SetDoubleList({2.75, -1.5, 1234567.0});
    QCOMPARE(v.GetInt(), 2);
    QCOMPARE(v.GetString(), QStringLiteral("2.75"));
    // Each element is truncated towards zero by itself, so -1.5 gives -1, and each text has the
    // same six-digit form as a single double.
    QCOMPARE(v.GetLongLongList(), (QList<qint64>{2, -1, 1234567}));
    QCOMPARE(v.GetStringList(), (QStringList{"2.75", "-1.5", "1.23457e+06"}));

    v.SetStringList({"17", "x", "3"});
    QCOMPARE(v.GetString(), QStringLiteral("17"));
    QCOMPARE(v.GetInt(), 17);
    QCOMPARE(v.GetStringList(), (QStringList{"17", "x", "3"}));
    // A text list fills the number lists from its first entry alone. "3" would parse, yet the
    // signed list is just {17}.
    QCOMPARE(v.GetLongLongList(), QList<qint64>{17});
    QCOMPARE(v.GetDoubleList(), QList<double>{17.0});
}

void TestVariantParameter::emptyListClearsAndStamps()
{
    CVariantParameter v;
    v.SetString(QStringLiteral("99"));
    // Takes away the updated mark but not the value, so the mark seen after the next call can only
    // come from SetDoubleList.
    v.Clear(false);
    QVERIFY(!v.IsUpdated());
    v.SetDoubleList({});
    QVERIFY(v.IsUpdated());
    // An empty list still counts as an update, and it resets the scalar views too: the 99 set
    // earlier is gone.
    QCOMPARE(v.GetInt(), 0);
    QVERIFY(v.GetString().isEmpty());
    QVERIFY(v.GetStringList().isEmpty());
    QVERIFY(v.GetLongLongList().isEmpty());
}

void TestVariantParameter::dateTimeAndPointerClearOtherViews()
{
    int target = 0;
    const QDateTime when = QDateTime::fromString(QStringLiteral("2026-03-04T05:06:07"), Qt::ISODate);
    CVariantParameter v;
    v.SetInt(5);
    // Setting a date replaces the value as a whole: the number, the text and the text list left by
    // SetInt are emptied.
    v.SetDateTime(when);
    QCOMPARE(v.GetDateTime(), when);
    QCOMPARE(v.GetInt(), 0);
    QVERIFY(v.GetString().isEmpty());
    QVERIFY(v.GetStringList().isEmpty());
    QVERIFY(v.IsUpdated());

    v.SetPointer(&target);
    QCOMPARE(v.GetPointer(), static_cast<void*>(&target));
    // The pointer setter in turn puts the date back to the epoch, so the date set above does not
    // outlive it.
    QCOMPARE(v.GetDateTime().toMSecsSinceEpoch(), 0LL);
    QCOMPARE(v.GetInt(), 0);
}

void TestVariantParameter::integerSetterKeepsDateTimeAndPointer()
{
    int target = 0;
    const QDateTime when = QDateTime::fromString(QStringLiteral("2026-03-04T05:06:07"), Qt::ISODate);
    CVariantParameter v;
    v.SetDateTime(when);
    // The clearing works one way only. A number setter renews the number and text views but leaves
    // a stored date or pointer in place, so a reader cannot take a date's presence to mean it was
    // the last thing set.
    v.SetInt(3);
    QCOMPARE(v.GetDateTime(), when);
    QCOMPARE(v.GetString(), QStringLiteral("3"));

    v.SetPointer(&target);
    v.SetDouble(1.5);
    QCOMPARE(v.GetPointer(), static_cast<void*>(&target));
    QCOMPARE(v.GetString(), QStringLiteral("1.5"));
}

void TestVariantParameter::clearKeepsOrDropsValues()
{
    CVariantParameter v;
    v.SetInt(42);
    // Read before Clear(false) to show that the call lowers the updated mark while the value and
    // its update time stay.
    const QDateTime updated = v.GetUpdateTime();
    v.Clear(false);
    QVERIFY(!v.IsUpdated());
    QCOMPARE(v.GetInt(), 42);
    QCOMPARE(v.GetString(), QStringLiteral("42"));
    QCOMPARE(v.GetUpdateTime(), updated);

    v.SetString(QStringLiteral("name"));
    // With true, the values go as well and the update time returns to the epoch, as in a new
    // object.
    v.Clear(true);
    QVERIFY(!v.IsUpdated());
    QCOMPARE(v.GetInt(), 0);
    QVERIFY(v.GetString().isEmpty());
    QVERIFY(v.GetStringList().isEmpty());
    QCOMPARE(v.GetUpdateTime().toMSecsSinceEpoch(), 0LL);
}

void TestVariantParameter::updateStamps()
{
    CVariantParameter first;
    CVariantParameter second;
    first.SetInt(1);
    QVERIFY(first.GetUpdateTick() > 0);
    // Checks the time against the wall clock with five seconds of slack, so a slow machine does
    // not fail the test.
    QVERIFY(qAbs(first.GetUpdateTime().msecsTo(QDateTime::currentDateTime())) < 5000);
    QVERIFY(first.IsNewerThan(second));
    QVERIFY(!second.IsNewerThan(first));
    // Lets the clock move on, as IsNewerThan and IsUpdatedAfter need a later stamp and two sets in
    // a row might fall on the same one.
    QTest::qSleep(3);
    second.SetInt(2);
    QVERIFY(second.IsNewerThan(first));
    QVERIFY(second.IsUpdatedAfter(first.GetUpdateTick()));
    QVERIFY(!first.IsUpdatedAfter(second.GetUpdateTick()));
}

void TestVariantParameter::sharedStampGivesOneTime()
{
    CVariantParameter first;
    CVariantParameter text;
    CVariantParameter number;
    CVariantParameter otherThread;
    {
        // While this object lives, values set on this thread take one common stamp. Its lifetime
        // is the scope, so the braces around it are part of the test.
        const CVariantParameter::SharedStamp outer;
        first.SetUChar(1);
        // Without this wait the values could match simply by being set close together, and the
        // equal ticks below would prove nothing.
        QTest::qSleep(3);
        {
            // An inner scope keeps the outer one's time.
            const CVariantParameter::SharedStamp inner;
            text.SetByteArray(QByteArrayLiteral("name"));
        }
        number.SetDouble(2.5);
        // Another thread's values keep their own time.
        std::thread([&otherThread] { otherThread.SetInt(3); }).join();
    }
    QCOMPARE(text.GetUpdateTick(), first.GetUpdateTick());
    QCOMPARE(number.GetUpdateTick(), first.GetUpdateTick());
    QCOMPARE(text.GetUpdateTime(), first.GetUpdateTime());
    QCOMPARE(number.GetUpdateTime(), first.GetUpdateTime());
    // The thread ran after the wait, so its own stamp is later than the shared one. An equal tick
    // would mean the sharing had leaked across threads.
    QVERIFY(otherThread.IsUpdatedAfter(first.GetUpdateTick()));

    // Once the scopes end, every value set is stamped afresh.
    QTest::qSleep(3);
    CVariantParameter later;
    later.SetInt(4);
    QVERIFY(later.IsUpdatedAfter(first.GetUpdateTick()));
    QVERIFY(later.GetUpdateTime() > first.GetUpdateTime());
}

void TestVariantParameter::copyKeepsEveryView()
{
    QTextCodec* sjis = QTextCodec::codecForName("Shift_JIS");
    CVariantParameter original;
    original.SetCodec(sjis);
    original.SetLongLongList({4, 5});
    CVariantParameter copy(original);
    CVariantParameter assigned;
    // Gives the target a value of its own first, so assignment has to replace old content and not
    // just fill an empty object.
    assigned.SetInt(9);
    assigned = original;
    for (const CVariantParameter* v : {&copy, &assigned}) {
        QCOMPARE(v->GetLongLong(), original.GetLongLong());
        QCOMPARE(v->GetString(), original.GetString());
        QCOMPARE(v->GetByteArray(), original.GetByteArray());
        QCOMPARE(v->GetLongLongList(), original.GetLongLongList());
        QCOMPARE(v->GetStringList(), original.GetStringList());
        QCOMPARE(v->GetCodec(), sjis);
        // A copy takes over the source's stamp and is not stamped afresh, so copying does not make
        // a value look newer.
        QCOMPARE(v->GetUpdateTick(), original.GetUpdateTick());
        QCOMPARE(v->GetUpdateTime(), original.GetUpdateTime());
    }
    // The copies are independent of the original.
    original.SetInt(1);
    QCOMPARE(copy.GetLongLongList(), (QList<qint64>{4, 5}));

    CVariantParameter compact;
    compact.SetUChar(7);
    // This form runs the copy constructor, not assignment. It repeats the check for a value with
    // no list or codec set on it.
    CVariantParameter compactCopy = compact;
    QCOMPARE(compactCopy.GetString(), QStringLiteral("7"));
    QCOMPARE(compactCopy.GetUpdateTick(), compact.GetUpdateTick());
}

// Runs the tests with a QCoreApplication and no GUI. The moc include after it is needed because
// the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestVariantParameter)
#include "tst_variantparameter.moc"
