/*
 * Fills the current QtTest data table and puts a row's bytes on disk as they stand.
 * AddProfileRuleRows belongs in a test's data function; the test function then runs once for each
 * row, where it can fetch the columns by name, write the file and compare what its reader finds.
 * The value and hasSection columns are separate because a key can be missing from a section that
 * exists.
 */
#pragma once

// One table of Profile.ini files and lookups for the two readers of the
// file: Lumora's (tests/model) and the correction tool's
// (tests/warpline/model) run the same rows, so that a file can't mean one
// thing to Lumora and another to the tool. Columns: the file's bytes, a
// section and a key, the value found ("<none>" when nothing is), and
// whether the section exists.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtTest>

inline void AddProfileRuleRows()
{
    // The columns must stand before the first row, and each row streams its values in this order.
    // QtTest turns a plain literal into a QString, so the file column needs an explicit
    // QByteArray.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // "<none>" when the lookup finds nothing
    QTest::addColumn<bool>("hasSection");

    QTest::newRow("empty section repeated later does not hide its key")
        << QByteArray("[Header Info]\n[Models]\n190010=A\n[Header Info]\nMagicCode=M\n")
        << "Header Info"
        << "MagicCode"
        << "M" << true;
    QTest::newRow("a section with a blank line is begun: its repeat is not read")
        << QByteArray("[Header Info]\n\n[Models]\n190010=A\n[Header Info]\nMagicCode=M\n")
        << "Header Info"
        << "MagicCode"
        << "<none>" << true;
    // j stands only in the repeat, so finding 3 would mean that the two sections were merged.
    QTest::newRow("first section wins, its repeat's keys unseen")
        << QByteArray("[A]\nk=1\n[A]\nk=2\nj=3\n") << "A"
        << "j"
        << "<none>" << true;
    // In the first row a header with a new name follows the empty section; here [A] was begun
    // already, so its repeat begins [B], and z=3 in the second [B] stays unseen.
    QTest::newRow("a repeated header begins the empty section before it")
        << QByteArray("[A]\nx=1\n[B]\n[A]\ny=2\n[B]\nz=3\n") << "B"
        << "z"
        << "<none>" << true;
    QTest::newRow("a header of only [ is an ordinary line")
        << QByteArray("[A]\nk=1\n[\nj=2\n") << "A"
        << "j"
        << "2" << true;
    QTest::newRow("a header of blanks is an ordinary line")
        << QByteArray("[A]\nk=1\n[  ]\nj=2\n") << "A"
        << "j"
        << "2" << true;
    QTest::newRow("blanks before [ make no header") << QByteArray("[A]\nk=1\n  [B]\nj=2\n") << "A"
                                                    << "j"
                                                    << "2" << true;
    QTest::newRow("blanks before [ make no section") << QByteArray("[A]\nk=1\n  [B]\nj=2\n") << "B"
                                                     << "j"
                                                     << "<none>" << false;
    QTest::newRow("header without ]") << QByteArray("[A\nk=1\n") << "A"
                                      << "k"
                                      << "1" << true;
    QTest::newRow("blanks inside the brackets")
        << QByteArray("[  Header Info ]\nMagicCode=M\n") << "Header Info"
        << "MagicCode"
        << "M" << true;
    QTest::newRow("names without regard to case, blanks around key and value")
        << QByteArray("[header INFO]\n  magiccode  =  M x  \n") << "Header Info"
        << "MagicCode"
        << "M x" << true;
    QTest::newRow("first match of a key wins") << QByteArray("[A]\nk=1\nK=2\n") << "A"
                                               << "k"
                                               << "1" << true;
    QTest::newRow("one pair of double quotes is taken off") << QByteArray("[A]\nk=\"a b\"\n") << "A"
                                                            << "k"
                                                            << "a b" << true;
    QTest::newRow("a ; before = makes no key")
        << QByteArray("[A]\n;k=1\nk;x=2\n  ;k=3\nk=4\n") << "A"
        << "k"
        << "4" << true;
    QTest::newRow("lines before the first header hold no keys")
        << QByteArray("k=1\n[A]\nj=2\n") << "A"
        << "k"
        << "<none>" << true;
    QTest::newRow("empty value is a value") << QByteArray("[A]\nk=\n") << "A"
                                            << "k"
                                            << "" << true;
    QTest::newRow("CR LF line ends") << QByteArray("[A]\r\nk=1\r\n") << "A"
                                     << "k"
                                     << "1" << true;
    // With no line after it the header doesn't count as a section, so hasSection is false although
    // the name is there.
    QTest::newRow("header only, nothing after") << QByteArray("[A]") << "A"
                                                << "k"
                                                << "<none>" << false;
    // The length is given because the constructor would otherwise stop at the first zero byte: 2
    // bytes for the mark and 2 for each of 8 characters make 18. The yen sign, U+00A5, must come
    // out as a backslash.
    QTest::newRow("UTF-16 little-endian")
        << QByteArray("\xFF\xFE[\0A\0]\0\n\0k\0=\0\xA5\0x\0", 18) << "A"
        << "k"
        << "\\x" << true;
    // A mark left in place would stand before the [, and the header would then not start its line.
    QTest::newRow("UTF-8 with its mark, yen sign as backslash")
        << QByteArray("\xEF\xBB\xBF[A]\nk=C:\xC2\xA5x\n") << "A"
        << "k"
        << "C:\\x" << true;
}

// Writes the row's file; false when it can't be written.
inline bool WriteProfileRuleFile(const QString& path, const QByteArray& bytes)
{
    // Opened without the Text flag, so that LF and CR LF reach the disk as the row has them. The
    // file closes on return, before a reader opens it.
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}
