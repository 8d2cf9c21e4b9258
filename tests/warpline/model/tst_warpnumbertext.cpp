/*
 * Checks the conversions between numbers and text in Qmscheck and NumberRules while the default
 * locale uses a decimal comma. initTestCase() installs that locale once, before the data tables
 * run. The tables then cover reading, writing, writing followed by reading, and the test for text
 * that fits a 16-bit integer. The separator is passed to the conversions explicitly, so a result
 * that follows the locale fails.
 */
#include <QtTest>

#include <clocale>

#include "warpline/model/NumberRules.h"
#include "warpline/model/Qmscheck.h"

// Number text never follows the regional settings: every case runs under a
// locale whose decimal separator is ",".
class TestWarpNumberText : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void textToDouble_data();
    void textToDouble();
    void doubleToText_data();
    void doubleToText();
    void doubleToTextReadsBack_data();
    void doubleToTextReadsBack();
    void isIntegerText_data();
    void isIntegerText();
};

void TestWarpNumberText::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // may be missing; Qt's default is what counts
    // Guards the premise of the suite: if this fails, Qt Test runs none of the test functions,
    // which would prove little under a locale with a decimal point.
    QCOMPARE(QLocale().decimalPoint(), QChar(','));
}

// Text that cannot be read gives 0.0, the same as a real zero, so the result alone does not tell a
// caller that reading failed.
void TestWarpNumberText::textToDouble_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<double>("value");
    QTest::newRow("-.5") << "-.5" << "." << -0.5;
    QTest::newRow("1.5e3") << "1.5e3" << "." << 1500.0;
    QTest::newRow("2.5E-2") << "2.5E-2" << "." << 0.025;
    QTest::newRow("integer") << "512" << "." << 512.0;
    QTest::newRow("plus and blanks") << " +7 " << "." << 7.0;
    QTest::newRow("exponent without fraction") << "3e+2" << "." << 300.0;
    QTest::newRow("comma separator") << "1,25" << "," << 1.25;
    // Just the given separator is accepted. The point is then a foreign character, and the whole
    // text is rejected instead of being read as 1 or 125.
    QTest::newRow("point under a comma separator") << "1.25" << "," << 0.0;
    QTest::newRow("empty") << "" << "." << 0.0;
    QTest::newRow("abc") << "abc" << "." << 0.0;
    // Digits may be missing before the separator, as in "-.5", but not after it.
    QTest::newRow("5.") << "5." << "." << 0.0;
    QTest::newRow("1e") << "1e" << "." << 0.0;
    QTest::newRow("e before the separator") << "1e2.5" << "." << 0.0;
    QTest::newRow("two minus signs") << "--5" << "." << 0.0;
    // The exponent must fit 16 bits, and 40000 is above 32767. In the next row 400 fits, but the
    // value exceeds the range of a double and gives 0.0, not infinity.
    QTest::newRow("exponent out of 16 bits") << "1e40000" << "." << 0.0;
    QTest::newRow("overflow") << "1e400" << "." << 0.0;
    QTest::newRow("fraction letters") << "1.5x" << "." << 0.0;
}

void TestWarpNumberText::textToDouble()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(double, value);
    QCOMPARE(Qmscheck::TextToDouble(text, separator), value);
}

// "digits" is a minimum number of decimals: short fractions are padded with zeros, longer ones are
// not rounded. With 0 nothing is padded.
void TestWarpNumberText::doubleToText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("text");
    QTest::newRow("half") << 0.5 << 0 << "0.5";
    QTest::newRow("minus quarter") << -0.25 << 0 << "-0.25";
    QTest::newRow("three") << 3.0 << 0 << "3";
    QTest::newRow("three, 6 digits") << 3.0 << 6 << "3.000000";
    QTest::newRow("12.5, 6 digits") << 12.5 << 6 << "12.500000";
    QTest::newRow("512, 6 digits") << 512.0 << 6 << "512.000000";
    QTest::newRow("long fraction stays") << 1.23456789 << 6 << "1.23456789";
    // Small values switch to an exponent of at least two digits, while 0.0001 in the next row is
    // still written plainly.
    QTest::newRow("small") << 1.5e-5 << 0 << "1.5E-05";
    QTest::newRow("0.0001 plain") << 0.0001 << 0 << "0.0001";
    QTest::newRow("below 10^15 plain") << 999999999999999.0 << 0 << "999999999999999";
    // The sum is stored as roughly 0.30000000000000004. Limiting the text to 15 significant digits
    // hides that error.
    QTest::newRow("15 digits") << 0.1 + 0.2 << 0 << "0.3";
    QTest::newRow("negative zero") << -0.0 << 0 << "0";
    // The padding goes into the part before the exponent: 1.5 becomes 1.500.
    QTest::newRow("exponent with digits") << 1.5e-5 << 3 << "1.500E-05";
}

void TestWarpNumberText::doubleToText()
{
    QFETCH(double, value);
    QFETCH(int, digits);
    QFETCH(QString, text);
    QCOMPARE(Qmscheck::DoubleToText(value, QStringLiteral("."), qint16(digits)), text);
}

// Covers the exponent form and padded text, which the reader must both accept. Zero has no place
// here, because qFuzzyCompare is unsuitable for comparing with it.
void TestWarpNumberText::doubleToTextReadsBack_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("digits");
    QTest::newRow("small") << 1.5e-5 << 0;
    QTest::newRow("small padded") << 1.5e-5 << 6;
    QTest::newRow("large") << 2.5e20 << 6;
    QTest::newRow("negative") << -12.75 << 6;
}

void TestWarpNumberText::doubleToTextReadsBack()
{
    QFETCH(double, value);
    QFETCH(int, digits);
    const QString text = Qmscheck::DoubleToText(value, QStringLiteral("."), qint16(digits));
    // The comparison allows a tiny relative difference, as text of 15 digits need not restore the
    // last bit. On failure the text is printed.
    QVERIFY2(qFuzzyCompare(Qmscheck::TextToDouble(text, QStringLiteral(".")), value), qPrintable(text));
}

// Text counts as an integer if its value, rounded to a whole number, lies between -32768 and
// 32767. A fraction is therefore no reason to reject it.
void TestWarpNumberText::isIntegerText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("integer");
    QTest::newRow("32767") << "32767" << true;
    QTest::newRow("32768") << "32768" << false;
    QTest::newRow("-32768") << "-32768" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks") << "  12 " << true;
    QTest::newRow("fraction") << "2.5" << true;
    // Halves round to the even neighbour: 32767.5 becomes 32768 and is out of range, while
    // -32768.5 becomes -32768 and just fits.
    QTest::newRow("rounds past the top") << "32767.5" << false;
    QTest::newRow("rounds to even at the bottom") << "-32768.5" << true;
    QTest::newRow("hex") << "&H7FFF" << true;
    // Four hex digits are taken as the 16-bit pattern, so &HFFFF is -1 and not 65535. &H10000
    // needs a 17th bit and is refused.
    QTest::newRow("hex pattern") << "&HFFFF" << true;
    QTest::newRow("long hex") << "&H10000" << false;
    QTest::newRow("letters") << "12a" << false;
    QTest::newRow("sign only") << "-" << false;
}

void TestWarpNumberText::isIntegerText()
{
    QFETCH(QString, text);
    QFETCH(bool, integer);
    QCOMPARE(Qmscheck::IsIntegerText(text), integer);
    qint16 value = 0;
    // The table tells just whether text is accepted, so two rows also check the converted number.
    // "value" starts at 0, which differs from both expected results and shows that the conversion
    // wrote it.
    if (text == QLatin1String("2.5")) {
        QVERIFY(NumberRules::ConvertToInt16(text, &value));
        QCOMPARE(value, qint16(2));
    }
    if (text == QLatin1String("&HFFFF")) {
        QVERIFY(NumberRules::ConvertToInt16(text, &value));
        QCOMPARE(value, qint16(-1));
    }
}

QTEST_GUILESS_MAIN(TestWarpNumberText)
#include "tst_warpnumbertext.moc"
