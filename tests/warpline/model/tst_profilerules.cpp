/*
 * Writes the bytes of each table row to a Profile.ini of its own and looks up one key in it with
 * CIniFile and with ProfileIni. Both must give the value and the section state stated in the row,
 * so they are held to the table and thereby to each other. A new rule for the file format belongs
 * in the table as a row; the test body stays the same for all of them.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "model/IniFile.h"
#include "warpline/model/ProfileIni.h"

// Lumora and the correction tool read the same Profile.ini with two
// readers; one table of files and lookups runs against both, so that a
// file can't mean one thing to Lumora and another to the tool.
class TestProfileRules : public QObject
{
    Q_OBJECT

private slots:
    void bothReadersAgree_data();
    void bothReadersAgree();
};

void TestProfileRules::bothReadersAgree_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // "<none>" when the lookup finds nothing
    // Kept apart from the value, because a section can exist and still lack the key.
    QTest::addColumn<bool>("hasSection");

    // The first [Header Info] is followed directly by the header of another section, so it still
    // counts as empty and the later one supplies MagicCode.
    QTest::newRow("empty section repeated later does not hide its key")
        << QByteArray("[Header Info]\n[Models]\n190010=A\n[Header Info]\nMagicCode=M\n")
        << "Header Info"
        << "MagicCode"
        << "M" << true;
    // Differs from the row above by one blank line, which is enough to make the first section the
    // one that counts.
    QTest::newRow("a section with a blank line is begun: its repeat is not read")
        << QByteArray("[Header Info]\n\n[Models]\n190010=A\n[Header Info]\nMagicCode=M\n")
        << "Header Info"
        << "MagicCode"
        << "<none>" << true;
    QTest::newRow("first section wins, its repeat's keys unseen")
        << QByteArray("[A]\nk=1\n[A]\nk=2\nj=3\n") << "A"
        << "j"
        << "<none>" << true;
    // [B] has no lines of its own, but the repeated [A] after it counts as one. B is thereby
    // begun, and the second [B] with z=3 is passed over.
    QTest::newRow("a repeated header begins the empty section before it")
        << QByteArray("[A]\nx=1\n[B]\n[A]\ny=2\n[B]\nz=3\n") << "B"
        << "z"
        << "<none>" << true;
    // As the line opens no section, A goes on and j=2 still belongs to it.
    QTest::newRow("a header of only [ is an ordinary line")
        << QByteArray("[A]\nk=1\n[\nj=2\n") << "A"
        << "j"
        << "2" << true;
    QTest::newRow("a header of blanks is an ordinary line")
        << QByteArray("[A]\nk=1\n[  ]\nj=2\n") << "A"
        << "j"
        << "2" << true;
    // This row and the next look at the same file from both sides: j belongs to A, and B does not
    // exist.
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
    // Blanks are trimmed at the ends of key and value, while the one inside "M x" stays.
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
    // Three lines are rejected, with the semicolon at the start, inside the key and after blanks,
    // so k=4 is the first match.
    QTest::newRow("a ; before = makes no key")
        << QByteArray("[A]\n;k=1\nk;x=2\n  ;k=3\nk=4\n") << "A"
        << "k"
        << "4" << true;
    QTest::newRow("lines before the first header hold no keys")
        << QByteArray("k=1\n[A]\nj=2\n") << "A"
        << "k"
        << "<none>" << true;
    // The lookup must return the empty text here and not the default.
    QTest::newRow("empty value is a value") << QByteArray("[A]\nk=\n") << "A"
                                            << "k"
                                            << "" << true;
    QTest::newRow("CR LF line ends") << QByteArray("[A]\r\nk=1\r\n") << "A"
                                     << "k"
                                     << "1" << true;
    // With nothing after it, not even a line end, the header does not count as a section.
    QTest::newRow("header only, nothing after") << QByteArray("[A]") << "A"
                                                << "k"
                                                << "<none>" << false;
    // The length is given because the text holds zero bytes, at which a plain C string would end:
    // 2 bytes of mark and 8 characters of 2 bytes make 18. The character A5 00 is the yen sign,
    // read as a backslash. A digit directly after \0 would become part of the escape.
    QTest::newRow("UTF-16 little-endian")
        << QByteArray("\xFF\xFE[\0A\0]\0\n\0k\0=\0\xA5\0x\0", 18) << "A"
        << "k"
        << "\\x" << true;
    // The three mark bytes must be dropped before the first line is read, or it would not begin
    // with "[". C2 A5 is the yen sign in UTF-8.
    QTest::newRow("UTF-8 with its mark, yen sign as backslash")
        << QByteArray("\xEF\xBB\xBF[A]\nk=C:\xC2\xA5x\n") << "A"
        << "k"
        << "C:\\x" << true;
}

void TestProfileRules::bothReadersAgree()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, hasSection);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Profile.ini"));
    QFile out(path);
    // Opened without the text flag, so that line ends reach the disk exactly as the row gives
    // them.
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(file), qint64(file.size()));
    // Closing writes out what is still buffered; the readers open the file by its path and could
    // otherwise find it incomplete.
    out.close();

    // Passed as the default of both lookups, so that a missing key can be told from an empty
    // value.
    const QString none = QStringLiteral("<none>");
    const CIniFile lumora(path);
    QCOMPARE(lumora.GetValue(section, key, none), value);
    QCOMPARE(lumora.HasSection(section), hasSection);

    ProfileIni tool;
    QVERIFY(tool.Load(path));
    QCOMPARE(tool.Value(section, key, none), value);
    QCOMPARE(tool.HasSection(section), hasSection);
}

QTEST_GUILESS_MAIN(TestProfileRules)
#include "tst_profilerules.moc"
