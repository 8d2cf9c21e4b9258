/*
 * Pins down how CIniFile reads, looks up, edits and writes ini text. The tests write raw bytes or
 * text into a temporary folder, load them into a CIniFile, edit that model with SetValue and
 * compare either look-ups or the bytes written. Two kinds of write are told apart: Write merges
 * the model and its recorded removals into the file on disk, while WriteReplace puts the model in
 * its place. SetValue with a null value, key or section removes the key, the section or
 * everything, so null and empty strings must be kept apart throughout.
 */
#include <QtTest>

#include <QTemporaryDir>
#include <QTextCodec>

#include <sys/stat.h>

#include "TestHelpers.h"

#include "model/IniFile.h"

namespace {

// Puts the byte-order mark first, then each code unit with its low byte ahead: U+65E5 becomes E5
// 65. The loop runs over QChar, so a character beyond U+FFFF would be written as its two
// surrogates.
QByteArray Utf16Le(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// Same as Utf16Le with the bytes of each unit swapped: U+65E5 becomes 65 E5 after the mark FE FF.
QByteArray Utf16Be(const QString& text)
{
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return bytes;
}

// The result carries no byte-order mark, so the reader has to work out the encoding from the bytes
// alone.
QByteArray ShiftJis(const QString& text)
{
    return QTextCodec::codecForName("Shift_JIS")->fromUnicode(text);
}

// Creates the file or empties an existing one first. A failed check returns from this helper only:
// QtTest records the failure, but the calling test runs on. The file closes when the helper
// returns, so the caller can open it at once.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// What lookups see: every section in file order with its keys and their
// (first) values.
QString Visible(const CIniFile& ini)
{
    // Keys that differ only in case get a line each, both with the first value: Dup=first and
    // DUP=second are dumped as Dup=first and DUP=first.
    QString dump;
    for (const QString& section : ini.GetSectionNames()) {
        dump += QLatin1Char('[') + section + QStringLiteral("]\n");
        QStringList keys;
        // GetKeys wants the exact spelling of the section, which holds here because the name comes
        // straight from GetSectionNames.
        ini.GetKeys(section, &keys);
        for (const QString& key : keys)
            dump += key + QLatin1Char('=') + ini.GetValue(section, key) + QLatin1Char('\n');
    }
    return dump;
}

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void readsEncodings_data();
    void readsEncodings();
    void yenSignBecomesBackslash();
    void lineRules_data();
    void lineRules();
    void fileTextEndsEveryLineWithCrLf();
    void missingFileGivesEmptyModel();
    void getKeysNeedsExactSpelling();
    void commentOnlySection();
    void getIntValue_data();
    void getIntValue();

    void setValueEditsTheModel();
    void sectionSizes_data();
    void sectionSizes();
    void removals();
    void copiesAreIndependent();

    void replaceWriteMatchesGoldenFile();
    void writtenFileReadsBack();
    void mergeWriteKeepsUnknownKeys();
    void mergeWriteAppliesRecordedRemovals();
    void mergeWriteKeepsFirstOfDuplicateKeys();
    void replaceWriteReplacesTheFile();
    void writeCreatesMissingFolders();
    void unencodableCharacterIsReported();
    void failedWriteKeepsRemovalsForTheNextWrite();
    void writeIntoReadOnlyFolderFailsAndKeepsOldFile();
    void writeBelowAFileFails();
    void mergeWriteLeavesUnreadableFileAlone();
    void hostileTextSurvivesWrites_data();
    void hostileTextSurvivesWrites();
    void editsOverRepeatedSections_data();
    void editsOverRepeatedSections();

private:
    // Only builds the name; nothing is created on disk.
    QString Path(const QString& name) const { return m_Dir->filePath(name); }
    CIniFile ReadText(const QString& text);

    QScopedPointer<QTemporaryDir> m_Dir;
};

// QtTest calls this before every test function and every data row, so no file left by one row can
// be seen by the next.
void TestIniFile::init()
{
    // Replacing the pointer destroys the previous QTemporaryDir, which deletes its folder and
    // everything in it.
    m_Dir.reset(new QTemporaryDir);
    QVERIFY(m_Dir->isValid());
}

// Uses the same file name on each call, so a second call in one test overwrites the first text.
// The object returned remembers this path, and a Write() without a path goes back to it.
CIniFile TestIniFile::ReadText(const QString& text)
{
    const QString path = Path(QStringLiteral("text.ini"));
    WriteBytes(path, Utf16Le(text));
    return CIniFile(path);
}

void TestIniFile::readsEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    const QString text = QStringLiteral("[Sec]\r\nKey=Value\r\nName=\u65E5\u672C\u8A9E\r\n");
    QTest::newRow("utf-16le bom, crlf") << Utf16Le(text) << "Sec"
                                        << "Name" << QStringLiteral("\u65E5\u672C\u8A9E");
    // With the carriage returns taken out this row covers bare line feeds as well as the byte
    // order.
    QTest::newRow("utf-16be bom, lf") << Utf16Be(QString(text).remove(QLatin1Char('\r'))) << "Sec"
                                      << "Key"
                                      << "Value";
    QTest::newRow("utf-8 bom, lf")
        << QByteArray("\xEF\xBB\xBF") + QString(text).remove('\r').toUtf8() << "Sec"
        << "Name" << QStringLiteral("\u65E5\u672C\u8A9E");
    // The files are never UTF-32: FF FE 00 00 is UTF-16 beginning with U+0000.
    QTest::newRow("utf-16le, first character U+0000")
        << Utf16Le(QString(QChar(0)) + QStringLiteral("\r\n") + text) << "Sec"
        << "Key"
        << "Value";
    // The big-endian counterpart: the file begins FE FF 00 00.
    QTest::newRow("utf-16be, first character U+0000")
        << Utf16Be(QString(QChar(0)) + QStringLiteral("\r\n") + text) << "Sec"
        << "Key"
        << "Value";
    QTest::newRow("no bom, crlf") << QByteArray("[Sec]\r\nKey=Value\r\n") << "Sec"
                                  << "Key"
                                  << "Value";
    QTest::newRow("no bom, lf") << QByteArray("[Sec]\nKey=Value\n") << "Sec"
                                << "Key"
                                << "Value";
    // The last line counts as a line even though nothing ends it.
    QTest::newRow("no final line break") << QByteArray("[Sec]\nKey=Value") << "Sec"
                                         << "Key"
                                         << "Value";
    QTest::newRow("shift-jis key and value")
        << ShiftJis(QStringLiteral("[\u30C6\u30B9\u30C8]\n\u540D\u524D=\u5024\n"))
        << QStringLiteral("\u30C6\u30B9\u30C8") << QStringLiteral("\u540D\u524D")
        << QStringLiteral("\u5024");
    // Byte 5Ch as the second byte of a double-byte character is not a
    // backslash.
    QTest::newRow("shift-jis trail byte 5Ch")
        << ShiftJis(QStringLiteral("[Sec]\nKey=\u8868\u793A\n")) << "Sec"
        << "Key" << QStringLiteral("\u8868\u793A");
}

void TestIniFile::readsEncodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);

    const QString path = Path(QStringLiteral("enc.ini"));
    WriteBytes(path, bytes);
    // The constructor reads the file, so no call to Read is needed.
    CIniFile ini(path);
    QCOMPARE(ini.GetValue(section, key), value);
    QCOMPARE(ini.FilePath(), path);
}

// U+00A5 in the file is read as a backslash, since Japanese systems show byte 5Ch as a yen sign.
// Both yen signs in the path are replaced, not just the first.
void TestIniFile::yenSignBecomesBackslash()
{
    const QString path = Path(QStringLiteral("yen.ini"));
    WriteBytes(path, Utf16Le(QStringLiteral("[Sec]\r\nPath=C:\u00A5data\u00A5x\r\n")));
    QCOMPARE(CIniFile(path).GetValue(QStringLiteral("Sec"), QStringLiteral("Path")),
             QStringLiteral("C:\\data\\x"));

    // The literal is split after \x5C because a hex escape takes in every hex digit that follows,
    // and the d and a of "data" are hex digits.
    WriteBytes(path, QByteArray("[Sec]\nPath=C:\x5C"
                                "data\n"));
    QCOMPARE(CIniFile(path).GetValue(QStringLiteral("Sec"), QStringLiteral("Path")),
             QStringLiteral("C:\\data"));
}

void TestIniFile::lineRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // null: not found

    // A default QString is null, which stands for "not found"; an empty value that was found is
    // written as "" in the rows below.
    const QString missing;
    // Only the first equals sign separates key from value.
    QTest::newRow("second equals sign") << "[S]\nk=a=b"
                                        << "S"
                                        << "k"
                                        << "a=b";
    // Behind the equals sign a semicolon is part of the value, so text after it is not cut off as
    // a comment.
    QTest::newRow("semicolon after equals") << "[S]\nk = v ; note"
                                            << "S"
                                            << "k"
                                            << "v ; note";
    QTest::newRow("comment line") << "[S]\n;k=v"
                                  << "S"
                                  << ";k" << missing;
    // A semicolon anywhere ahead of the equals sign keeps the line from being a key, not just one
    // at its start.
    QTest::newRow("semicolon before equals") << "[S]\na;b=c"
                                             << "S"
                                             << "a;b" << missing;
    // One pair of quotes is taken off and the blanks inside it survive, while blanks around an
    // unquoted value are trimmed.
    QTest::newRow("quoted keeps blanks") << "[S]\nk=\"  x  \""
                                         << "S"
                                         << "k"
                                         << "  x  ";
    QTest::newRow("two quotes") << "[S]\nk=\"\""
                                << "S"
                                << "k"
                                << "";
    // A single quote is no pair, so it stays as the value.
    QTest::newRow("one quote") << "[S]\nk=\""
                               << "S"
                               << "k"
                               << "\"";
    QTest::newRow("empty value") << "[S]\nk="
                                 << "S"
                                 << "k"
                                 << "";
    // U+3000, the full-width blank of Japanese text, is trimmed like an ordinary one on both sides
    // of key and value.
    QTest::newRow("ideographic space trimmed")
        << QStringLiteral("[S]\n\u3000k\u3000=\u3000v\u3000") << "S"
        << "k"
        << "v";
    // The name ends at the closing bracket: blanks inside are trimmed and the text behind is
    // ignored.
    QTest::newRow("header with blanks and trailer") << "[  My Sec  ] trailing\nk=1"
                                                    << "My Sec"
                                                    << "k"
                                                    << "1";
    QTest::newRow("header without closing bracket") << "[Open\nk=1"
                                                    << "Open"
                                                    << "k"
                                                    << "1";
    // A header must start in the first column. " [T]" therefore leaves S open, k=1 becomes a
    // second k in S, and the first value, 0, wins.
    QTest::newRow("header after a blank is a plain line") << "[S]\nk=0\n [T]\nk=1"
                                                          << "S"
                                                          << "k"
                                                          << "0";
    // "[]" does not open a section, so j still belongs to S.
    QTest::newRow("empty brackets are a plain line") << "[S]\nk=0\n[]\nj=1"
                                                     << "S"
                                                     << "j"
                                                     << "1";
    QTest::newRow("case-insensitive lookup") << "[Setting 001]\nLastPjName=P1"
                                             << "SETTING 001"
                                             << "lastpjname"
                                             << "P1";
    QTest::newRow("duplicate key: first wins") << "[S]\nk=1\nk=2"
                                               << "S"
                                               << "k"
                                               << "1";
    // "[a]" names the same section as "[A]", and the later part is not consulted.
    QTest::newRow("repeated section: first part") << "[A]\nk=1\n[B]\nk=2\n[a]\nk=3"
                                                  << "A"
                                                  << "k"
                                                  << "1";
    // The repeat does not disturb the section standing in between: B keeps k=2 and gains neither
    // k=3 nor j=4.
    QTest::newRow("repeated section: next section") << "[A]\nk=1\n[B]\nk=2\n[a]\nk=3\nj=4"
                                                    << "B"
                                                    << "k"
                                                    << "2";
    QTest::newRow("repeated section lines are not keys") << "[A]\nk=1\n[B]\nx=2\n[a]\nj=3"
                                                         << "A"
                                                         << "j" << missing;
    // Keys ahead of the first header belong to no section, and an empty section name does not
    // reach them.
    QTest::newRow("lines before the first header") << "k=1\n[S]\nj=2"
                                                   << ""
                                                   << "k" << missing;
}

void TestIniFile::lineRules()
{
    QFETCH(QString, text);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    const CIniFile ini = ReadText(text);
    const QString value = ini.GetValue(section, key);
    // Compared on its own because QString treats null and empty as equal; without this line a
    // missing key would pass for an empty value.
    QCOMPARE(value.isNull(), expected.isNull());
    QCOMPARE(value, expected);
}

void TestIniFile::fileTextEndsEveryLineWithCrLf()
{
    const QString path = Path(QStringLiteral("lf.ini"));
    WriteBytes(path, QByteArray("[S]\nk=1\r\n\nj=2"));
    // The input mixes CR LF, a bare LF, a blank line and an unended last line. Each of the four
    // lines comes out with CR LF, the blank one included.
    QCOMPARE(CIniFile(path).FileText(), QStringLiteral("[S]\r\nk=1\r\n\r\nj=2\r\n"));
}

void TestIniFile::missingFileGivesEmptyModel()
{
    CIniFile ini;
    // Reading a file that does not exist returns 0 and leaves the model empty, so look-ups fall
    // back to the caller's default.
    QCOMPARE(ini.Read(Path(QStringLiteral("none.ini"))), 0);
    QVERIFY(ini.GetSectionNames().isEmpty());
    QCOMPARE(ini.GetValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("dflt")),
             QStringLiteral("dflt"));
    // The old content shows that the output form really assigns the default instead of leaving the
    // string alone.
    QString out = QStringLiteral("unchanged");
    ini.GetValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d"), &out);
    QCOMPARE(out, QStringLiteral("d"));
}

// GetKeys compares the section name case by case, while HasSection and GetValue ignore case. Code
// that passes a name typed by hand to GetKeys may therefore get an empty list for a section that
// exists.
void TestIniFile::getKeysNeedsExactSpelling()
{
    const CIniFile ini =
        ReadText(QStringLiteral("[Setting 001]\nLastPjName=P1\n;note\nIp=1\n[Other]\nx=1\n"));
    // The leftover entry proves that GetKeys empties the list even when it finds no section.
    QStringList keys{QStringLiteral("stale")};
    ini.GetKeys(QStringLiteral("SETTING 001"), &keys);
    QVERIFY(keys.isEmpty());
    ini.GetKeys(QStringLiteral("Setting 001"), &keys);
    QCOMPARE(keys, QStringList({QStringLiteral("LastPjName"), QStringLiteral("Ip")}));
    QVERIFY(ini.HasSection(QStringLiteral("setting 001")));
    QVERIFY(!ini.HasSection(QStringLiteral("Setting 002")));
    QCOMPARE(ini.GetSectionNames(),
             QStringList({QStringLiteral("Setting 001"), QStringLiteral("Other")}));
}

void TestIniFile::commentOnlySection()
{
    CIniFile ini = ReadText(QStringLiteral("[A]\na=1\n[Notes]\n;one\n;two\n[B]\nb=1\n"));
    QVERIFY(ini.HasSection(QStringLiteral("Notes")));
    QStringList keys;
    ini.GetKeys(QStringLiteral("Notes"), &keys);
    QVERIFY(keys.isEmpty());

    // The section keeps its header without keys, so its comments stay in
    // it; a key set into it goes ahead of its comments.
    const QString path = Path(QStringLiteral("notes.ini"));
    // The write calls return int, so the enumerator is cast to give QCOMPARE two operands of the
    // same type.
    QCOMPARE(ini.WriteReplace(path), int(CIniFile::WriteOk));
    QCOMPARE(CIniFile(path).FileText(),
             QStringLiteral("[A]\r\na=1\r\n[Notes]\r\n;one\r\n;two\r\n[B]\r\nb=1\r\n"));
    QVERIFY(CIniFile(path).HasSection(QStringLiteral("Notes")));

    ini.SetValue(QStringLiteral("Notes"), QStringLiteral("k"), QStringLiteral("v"));
    QCOMPARE(ini.WriteReplace(Path(QStringLiteral("notes2.ini"))), int(CIniFile::WriteOk));
    QCOMPARE(CIniFile(Path(QStringLiteral("notes2.ini"))).FileText(),
             QStringLiteral("[A]\r\na=1\r\n[Notes]\r\nk=v\r\n;one\r\n;two\r\n[B]\r\nb=1\r\n"));
}

void TestIniFile::getIntValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("digits") << "7142" << 7142;
    QTest::newRow("negative") << "-3" << -3;
    QTest::newRow("plus sign") << "+5" << 5;
    // The whole value has to be a number: "12a" gives the fallback 99, not 12.
    QTest::newRow("letter after digits") << "12a" << 99;
    QTest::newRow("hexadecimal") << "0x10" << 99;
    QTest::newRow("empty") << "" << 99;
    // 99999999999 lies beyond the int range (2147483647), so it counts as no number and is not cut
    // down to fit.
    QTest::newRow("too large") << "99999999999" << 99;
}

void TestIniFile::getIntValue()
{
    QFETCH(QString, value);
    QFETCH(int, expected);
    const CIniFile ini = ReadText(QStringLiteral("[S]\nk=") + value + QStringLiteral("\n"));
    QCOMPARE(ini.GetIntValue(QStringLiteral("S"), QStringLiteral("k"), 99), expected);
    // A missing key gives the same fallback as a value that is no number.
    QCOMPARE(ini.GetIntValue(QStringLiteral("S"), QStringLiteral("missing"), 99), 99);
}

void TestIniFile::setValueEditsTheModel()
{
    CIniFile ini = ReadText(QStringLiteral("[A]\nk=1\nk=2\n\n[B]\nx=1\n"));
    // The first of duplicates changes; a new key goes after the last key,
    // ahead of the blank line that ends the block.
    ini.SetValue(QStringLiteral("a"), QStringLiteral("K"), QStringLiteral("one"));
    // The last argument asks for quotes around the value in the file; the model itself holds the
    // bare text.
    ini.SetValue(QStringLiteral("A"), QStringLiteral("n"), QStringLiteral("new"), true);
    // Section C does not exist yet, so it is added behind the last one.
    ini.SetIntValue(QStringLiteral("C"), QStringLiteral("i"), -7);
    QCOMPARE(ini.GetValue(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("one"));
    QCOMPARE(ini.GetIntValue(QStringLiteral("C"), QStringLiteral("i"), 0), -7);

    const QString path = Path(QStringLiteral("edit.ini"));
    QCOMPARE(ini.WriteReplace(path), int(CIniFile::WriteOk));
    // K was set in capitals, but the line keeps its spelling k. The second k=2 is untouched, and n
    // lands behind it, ahead of the blank line.
    QCOMPARE(
        ini.WriteText(),
        QStringLiteral("[A]\r\nk=one\r\nk=2\r\nn=\"new\"\r\n\r\n[B]\r\nx=1\r\n[C]\r\ni=-7\r\n"));
}

void TestIniFile::sectionSizes_data()
{
    QTest::addColumn<int>("filler");
    QTest::newRow("small section") << 3;
    // Eighty keys against three make sure that the result does not depend on the size of a
    // section.
    QTest::newRow("large section") << 80;
}

// Small and large sections find, edit and remove keys alike.
void TestIniFile::sectionSizes()
{
    QFETCH(int, filler);
    QString text = QStringLiteral("[Big]\nDup=first\n");
    QStringList expectedKeys{QStringLiteral("Dup")};
    for (int i = 0; i < filler; ++i) {
        text += QStringLiteral("Key%1=%1\n").arg(i);
        expectedKeys << QStringLiteral("Key%1").arg(i);
    }
    // This second spelling of Dup stands behind the filler keys, so removing the first one must
    // uncover it however many lines lie between.
    text += QStringLiteral("DUP=second\n;trailing comment\n[Next]\nx=1\n");
    expectedKeys << QStringLiteral("DUP");
    CIniFile ini = ReadText(text);

    QCOMPARE(ini.GetValue(QStringLiteral("BIG"), QStringLiteral("dup")), QStringLiteral("first"));
    QCOMPARE(ini.GetValue(QStringLiteral("big"), QStringLiteral("KEY1")), QStringLiteral("1"));
    QStringList keys;
    ini.GetKeys(QStringLiteral("Big"), &keys);
    QCOMPARE(keys, expectedKeys);

    // A null value removes the first match only, which brings DUP=second to the front.
    ini.SetValue(QStringLiteral("Big"), QStringLiteral("Dup"), QString());
    QCOMPARE(ini.GetValue(QStringLiteral("Big"), QStringLiteral("dup")), QStringLiteral("second"));
    ini.SetValue(QStringLiteral("Big"), QStringLiteral("Key0"), QString());
    QVERIFY(ini.GetValue(QStringLiteral("Big"), QStringLiteral("Key0")).isNull());
    QCOMPARE(ini.GetValue(QStringLiteral("Big"), QStringLiteral("Key2")), QStringLiteral("2"));
    ini.SetValue(QStringLiteral("Big"), QStringLiteral("Added"), QStringLiteral("a"));
    // The first Dup is gone by now, so this changes the DUP line, which keeps its capitals in the
    // file.
    ini.SetValue(QStringLiteral("Big"), QStringLiteral("dup"), QStringLiteral("changed"));
    QCOMPARE(ini.GetValue(QStringLiteral("Big"), QStringLiteral("Dup")), QStringLiteral("changed"));

    QCOMPARE(ini.WriteReplace(Path(QStringLiteral("sizes.ini"))), int(CIniFile::WriteOk));
    // A new key goes behind the last key, not behind the last line, so Added stands ahead of the
    // trailing comment.
    QVERIFY(ini.WriteText().endsWith(
        QStringLiteral("DUP=changed\r\nAdded=a\r\n;trailing comment\r\n[Next]\r\nx=1\r\n")));
    const CIniFile back(Path(QStringLiteral("sizes.ini")));
    QCOMPARE(back.GetValue(QStringLiteral("Big"), QStringLiteral("Added")), QStringLiteral("a"));
    // Checks the last filler key, Key2 or Key79, to show that the edits near the start did not
    // shift the ones behind.
    QCOMPARE(back.GetValue(QStringLiteral("Big"), QStringLiteral("Key%1").arg(filler - 1)),
             QString::number(filler - 1));
}

void TestIniFile::removals()
{
    CIniFile ini = ReadText(QStringLiteral("[A]\nk=1\nk=2\n[B]\nx=1\n[C]\ny=1\n"));
    // A removal takes out the first of duplicates only.
    ini.SetValue(QStringLiteral("A"), QStringLiteral("k"), QString());
    QCOMPARE(ini.GetValue(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("2"));

    // Removing a section's only key and setting one again puts the section
    // at the end; the section after it keeps its place.
    ini.SetValue(QStringLiteral("B"), QStringLiteral("x"), QString());
    // B had nothing but its one key, so its header goes with it. A section that still holds
    // comments would stay.
    QVERIFY(!ini.HasSection(QStringLiteral("B")));
    ini.SetValue(QStringLiteral("B"), QStringLiteral("z"), QStringLiteral("2"));
    QCOMPARE(ini.GetSectionNames(),
             QStringList({QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")}));

    // A null key removes the section, a null section everything.
    ini.SetValue(QStringLiteral("c"), QString(), QString());
    // Removal ignores case as well: "c" takes out section C.
    QVERIFY(!ini.HasSection(QStringLiteral("C")));
    QVERIFY(ini.GetValue(QStringLiteral("C"), QStringLiteral("y")).isNull());
    ini.SetValue(QString(), QString(), QString());
    QVERIFY(ini.GetSectionNames().isEmpty());

    // An empty value is a value, not a removal.
    ini.SetValue(QStringLiteral("D"), QStringLiteral("e"), QStringLiteral(""));
    const QString empty =
        ini.GetValue(QStringLiteral("D"), QStringLiteral("e"), QStringLiteral("dflt"));
    // Had the empty value been stored as a removal, the default "dflt" would have come back here.
    QVERIFY(empty.isEmpty() && !empty.isNull());
}

void TestIniFile::copiesAreIndependent()
{
    CIniFile original = ReadText(QStringLiteral("[A]\nk=1\n"));
    CIniFile copy(original);
    copy.SetValue(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
    copy.SetValue(QStringLiteral("B"), QStringLiteral("j"), QStringLiteral("3"));
    QCOMPARE(original.GetValue(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("1"));
    QVERIFY(!original.HasSection(QStringLiteral("B")));

    CIniFile assigned;
    assigned = copy;
    // Changes the source of the first copy after both copies were made; neither may notice.
    original.SetValue(QStringLiteral("A"), QString(), QString());
    QCOMPARE(assigned.GetValue(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("2"));
    QCOMPARE(copy.GetValue(QStringLiteral("B"), QStringLiteral("j")), QStringLiteral("3"));
}

void TestIniFile::replaceWriteMatchesGoldenFile()
{
    CIniFile ini;
    ini.SetValue(QStringLiteral("Header Info"), QStringLiteral("MagicCode"),
                 QStringLiteral("HALVANE-LUMORA-01"));
    ini.SetValue(QStringLiteral("Header Info"), QStringLiteral("RevCode"),
                 QStringLiteral("Rev.1.0"));
    // The true at the end puts the value in quotes in the file; the backslash in it needs no
    // escape.
    ini.SetValue(QStringLiteral("Group"), QStringLiteral("001"), QStringLiteral("Hall\\Left wall"),
                 true);
    ini.SetIntValue(QStringLiteral("Setting 001"), QStringLiteral("LanPort"), 7142);
    ini.SetValue(QStringLiteral("Setting 001"), QStringLiteral("LastPjName"),
                 QStringLiteral("\u30D7\u30ED\u30B8\u30A7\u30AF\u30BF"));
    // The folder "out" does not exist yet, so the write has to create it.
    const QString path = Path(QStringLiteral("out/golden.ini"));
    QCOMPARE(ini.WriteReplace(path), int(CIniFile::WriteOk));
    // Compares raw bytes, so the byte-order mark, the line ends and the order of sections and keys
    // all count, not just the values.
    QCOMPARE(ReadBytes(path),
             ReadBytes(QStringLiteral(LUMORA_TEST_DATA_DIR "/ini/replace_write.ini")));
}

void TestIniFile::writtenFileReadsBack()
{
    CIniFile ini;
    ini.SetValue(QStringLiteral("S"), QStringLiteral("path"), QStringLiteral("C:\\a\\b"));
    ini.SetValue(QStringLiteral("S"), QStringLiteral("quoted"), QStringLiteral("  x  "), true);
    // Written without the quote flag, so the file holds "q" with its own quotes and the reader
    // takes them for delimiters: the value comes back as q.
    ini.SetValue(QStringLiteral("S"), QStringLiteral("looks quoted"), QStringLiteral("\"q\""));
    // Blanks at the ends survive only when quotes are asked for; here they are lost on reading.
    ini.SetValue(QStringLiteral("S"), QStringLiteral("padded"), QStringLiteral("  p  "));
    ini.SetValue(QStringLiteral("S"), QStringLiteral("name"), QStringLiteral("\u65E5\u672C"));
    const QString path = Path(QStringLiteral("round.ini"));
    QCOMPARE(ini.Write(path), int(CIniFile::WriteOk));

    // The length is given because the bytes contain zeros, at which a plain literal would end: 2
    // for the mark and 10 for the five characters "[S]", CR and LF.
    QVERIFY(ReadBytes(path).startsWith(QByteArray("\xFF\xFE[\x00S\x00]\x00\r\x00\n\x00", 12)));
    const CIniFile back(path);
    QCOMPARE(back.GetValue(QStringLiteral("S"), QStringLiteral("path")),
             QStringLiteral("C:\\a\\b"));
    QCOMPARE(back.GetValue(QStringLiteral("S"), QStringLiteral("quoted")), QStringLiteral("  x  "));
    QCOMPARE(back.GetValue(QStringLiteral("S"), QStringLiteral("looks quoted")),
             QStringLiteral("q"));
    QCOMPARE(back.GetValue(QStringLiteral("S"), QStringLiteral("padded")), QStringLiteral("p"));
    QCOMPARE(back.GetValue(QStringLiteral("S"), QStringLiteral("name")),
             QStringLiteral("\u65E5\u672C"));
}

void TestIniFile::mergeWriteKeepsUnknownKeys()
{
    const QString path = Path(QStringLiteral("layout.lst"));
    WriteBytes(path, QByteArray("; kept comment\n[Header Info]\nMagicCode=X\nForeign=keep me\n\n"
                                "[Setting 001]\nLanPort=7142\nUnknown=1\n"));
    // This object never read the file, so the foreign lines can survive only because Write reads
    // the disk copy first.
    CIniFile ini;
    ini.SetValue(QStringLiteral("Header Info"), QStringLiteral("MagicCode"), QStringLiteral("Y"));
    ini.SetValue(QStringLiteral("Setting 001"), QStringLiteral("LanPort"), QStringLiteral("7000"));
    ini.SetValue(QStringLiteral("Setting 002"), QStringLiteral("LanPort"), QStringLiteral("7001"));
    QCOMPARE(ini.Write(path), int(CIniFile::WriteOk));

    // Existing keys change in place, Foreign and Unknown stay where they were, and the new section
    // is appended. The comment ahead of the first header is kept too.
    QCOMPARE(
        CIniFile(path).FileText(),
        QStringLiteral("; kept comment\r\n[Header Info]\r\nMagicCode=Y\r\nForeign=keep me\r\n\r\n"
                       "[Setting 001]\r\nLanPort=7000\r\nUnknown=1\r\n"
                       "[Setting 002]\r\nLanPort=7001\r\n"));
}

void TestIniFile::mergeWriteAppliesRecordedRemovals()
{
    const QString path = Path(QStringLiteral("layout.lst"));
    WriteBytes(path,
               QByteArray("[Setting 001]\nA=1\n[Setting 002]\nA=2\nB=2\n[Setting 003]\nA=3\n"));
    // The object must read the file before the removals below, which it records for the next
    // merge.
    CIniFile ini(path);
    ini.SetValue(QStringLiteral("Setting 001"), QString(), QString());
    ini.SetValue(QStringLiteral("Setting 002"), QStringLiteral("B"), QString());
    // A key the object never read is kept on disk.
    WriteBytes(
        path,
        QByteArray("[Setting 001]\nA=1\n[Setting 002]\nA=2\nB=2\n[Setting 003]\nA=3\nAdded=x\n"));
    // The merge starts from the file as it is now, so the recorded removals take out Setting 001
    // and B, while Added, which the model does not know, stays.
    QCOMPARE(ini.Write(path), int(CIniFile::WriteOk));

    const CIniFile back(path);
    QVERIFY(!back.HasSection(QStringLiteral("Setting 001")));
    QVERIFY(back.GetValue(QStringLiteral("Setting 002"), QStringLiteral("B")).isNull());
    QCOMPARE(back.GetValue(QStringLiteral("Setting 002"), QStringLiteral("A")),
             QStringLiteral("2"));
    QCOMPARE(back.GetValue(QStringLiteral("Setting 003"), QStringLiteral("Added")),
             QStringLiteral("x"));

    // The removals were used up: setting the section again brings it back.
    ini.SetValue(QStringLiteral("Setting 001"), QStringLiteral("A"), QStringLiteral("new"));
    QCOMPARE(ini.Write(path), int(CIniFile::WriteOk));
    QCOMPARE(CIniFile(path).GetValue(QStringLiteral("Setting 001"), QStringLiteral("A")),
             QStringLiteral("new"));
}

// Writes a model back unchanged. If the merge set the pairs one after another by name, the second
// k would overwrite the first and the value would turn from 1 into 2.
void TestIniFile::mergeWriteKeepsFirstOfDuplicateKeys()
{
    const QString path = Path(QStringLiteral("dup.ini"));
    WriteBytes(path, QByteArray("[S]\nk=1\nk=2\n"));
    CIniFile ini(path);
    QCOMPARE(ini.Write(path), int(CIniFile::WriteOk));
    const CIniFile back(path);
    QCOMPARE(back.GetValue(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("1"));
    QCOMPARE(back.FileText(), QStringLiteral("[S]\r\nk=1\r\nk=2\r\n"));
}

void TestIniFile::replaceWriteReplacesTheFile()
{
    const QString path = Path(QStringLiteral("data.dat"));
    WriteBytes(path, QByteArray("[Lumora Data File]\nOld=1\n[Other]\nx=1\n"));
    CIniFile ini;
    ini.SetValue(QStringLiteral("Lumora Data File"), QStringLiteral("New"), QStringLiteral("2"));
    QCOMPARE(ini.WriteReplace(path), int(CIniFile::WriteOk));
    // Old and the section Other are gone: a replace write takes nothing over from the file on
    // disk.
    QCOMPARE(CIniFile(path).FileText(), QStringLiteral("[Lumora Data File]\r\nNew=2\r\n"));

    // A read object written elsewhere keeps its comment lines.
    WriteBytes(path, QByteArray(";c\n[A]\nk=1\n"));
    CIniFile read(path);
    QCOMPARE(read.WriteReplace(Path(QStringLiteral("copy.dat"))), int(CIniFile::WriteOk));
    QCOMPARE(CIniFile(Path(QStringLiteral("copy.dat"))).FileText(),
             QStringLiteral(";c\r\n[A]\r\nk=1\r\n"));
}

void TestIniFile::writeCreatesMissingFolders()
{
    CIniFile ini;
    ini.SetValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
    // Three folder levels are missing and have to be created before the file.
    const QString path = Path(QStringLiteral("a/b/c/file.ini"));
    QCOMPARE(ini.Write(path), int(CIniFile::WriteOk));
    QCOMPARE(CIniFile(path).GetValue(QStringLiteral("S"), QStringLiteral("k")),
             QStringLiteral("v"));
}

void TestIniFile::unencodableCharacterIsReported()
{
    CIniFile ini;
    // The euro sign, U+20AC, has no place in ISO-8859-1.
    ini.SetValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("\u20AC"));
    const QString path = Path(QStringLiteral("latin1.ini"));
    // The file is written all the same, with "?" for the character, and the return value is the
    // only sign of the loss. Callers must not take this result for a file left unwritten.
    QCOMPARE(ini.WriteFile(path, CIniFile::ModeReplace, QStringLiteral("ISO-8859-1")),
             int(CIniFile::WriteUnencodable));
    QCOMPARE(ReadBytes(path), QByteArray("[S]\r\nk=?\r\n"));

    // The model still holds the real character, so a second write in UTF-8 is complete. This
    // encoding gets a byte-order mark, the Latin-1 file above did not.
    QCOMPARE(ini.WriteFile(path, CIniFile::ModeReplace, QStringLiteral("UTF-8")),
             int(CIniFile::WriteOk));
    QCOMPARE(ReadBytes(path), QByteArray("\xEF\xBB\xBF[S]\r\nk=\xE2\x82\xAC\r\n"));
}

void TestIniFile::failedWriteKeepsRemovalsForTheNextWrite()
{
    const QString path = Path(QStringLiteral("layout.lst"));
    WriteBytes(path, QByteArray("[Setting 001]\nA=1\n[Setting 002]\nA=2\n"));
    CIniFile ini(path);
    ini.SetValue(QStringLiteral("Setting 001"), QString(), QString());
    // The unknown codec makes the write fail after the removal was recorded. The file must stay as
    // it was, which the next check confirms.
    QCOMPARE(ini.WriteFile(path, CIniFile::ModeMerge, QStringLiteral("no such codec")),
             int(CIniFile::WriteFailed));
    QVERIFY(CIniFile(path).HasSection(QStringLiteral("Setting 001")));

    // If the failed attempt had used up the removal, this merge would find Setting 001 on disk and
    // keep it.
    QCOMPARE(ini.Write(path), int(CIniFile::WriteOk));
    QVERIFY(!CIniFile(path).HasSection(QStringLiteral("Setting 001")));
    QCOMPARE(CIniFile(path).GetValue(QStringLiteral("Setting 002"), QStringLiteral("A")),
             QStringLiteral("2"));
}

void TestIniFile::writeIntoReadOnlyFolderFailsAndKeepsOldFile()
{
    // Others get the right to enter the outer folder, so a user who does not own it can still
    // reach the file and only the mode of the inner folder decides the result.
    QVERIFY(QFile::setPermissions(
        m_Dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                           QFileDevice::ReadOther | QFileDevice::ExeOther));
    const QString folder = Path(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/layout.lst");
    const QByteArray old("[Setting 001]\nA=1\n");
    WriteBytes(path, old);
    // The old file itself stays writable: only the folder is locked, so an
    // in-place rewrite would succeed and an atomic one must fail.
    QCOMPARE(chmod(QFile::encodeName(path).constData(), 0666), 0);
    // Without write permission on the folder no entry can be created, renamed or deleted in it.
    QCOMPARE(chmod(QFile::encodeName(folder).constData(), 0555), 0);

    // The outcome travels back as 0 or 1 because a failing QCOMPARE returns without a value, which
    // a lambda with an int result does not allow.
    const int result = RunUnprivileged([&] {
        CIniFile ini(path);
        ini.SetValue(QStringLiteral("Setting 001"), QStringLiteral("A"), QStringLiteral("2"));
        const int merge = ini.Write(path);
        const int replace = ini.WriteReplace(path);
        return merge == CIniFile::WriteFailed && replace == CIniFile::WriteFailed ? 0 : 1;
    });
    // Unlocked ahead of the checks, since a failed check leaves the function at once and the
    // locked folder would then get in the way of deleting the temporary one.
    chmod(QFile::encodeName(folder).constData(), 0755);
    QCOMPARE(result, 0);
    QCOMPARE(ReadBytes(path), old);
    // Hidden files are listed too, so a temporary file left behind by the failed writes would show
    // up.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("layout.lst")}));
}

void TestIniFile::writeBelowAFileFails()
{
    // An ordinary file stands where a folder is needed, so neither the folder below it nor a file
    // in it can be created.
    const QString blocker = Path(QStringLiteral("plain"));
    WriteBytes(blocker, QByteArray("x"));
    CIniFile ini;
    ini.SetValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
    QCOMPARE(ini.Write(blocker + QStringLiteral("/sub/file.ini")), int(CIniFile::WriteFailed));
    QCOMPARE(ini.WriteReplace(blocker + QStringLiteral("/file.ini")), int(CIniFile::WriteFailed));
    QCOMPARE(ReadBytes(blocker), QByteArray("x"));
}

void TestIniFile::mergeWriteLeavesUnreadableFileAlone()
{
    QVERIFY(QFile::setPermissions(
        m_Dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                           QFileDevice::ReadOther | QFileDevice::ExeOther));
    const QString folder = Path(QStringLiteral("open"));
    QVERIFY(QDir().mkpath(folder));
    // The folder is open to everyone, so creating and renaming files in it is possible. A write
    // that ignored the unreadable content could succeed here and lose Unknown=keep.
    QCOMPARE(chmod(QFile::encodeName(folder).constData(), 0777), 0);
    const QString path = folder + QStringLiteral("/layout.lst");
    const QByteArray old("[Setting 001]\nA=1\nUnknown=keep\n");
    WriteBytes(path, old);
    // Writable but not readable: a merge cannot keep what it cannot read.
    QCOMPARE(chmod(QFile::encodeName(path).constData(), 0222), 0);

    const int result = RunUnprivileged([&] {
        CIniFile ini;
        ini.SetValue(QStringLiteral("Setting 001"), QStringLiteral("A"), QStringLiteral("2"));
        // A failed read must not be taken for an empty or absent file, or the merge would write
        // just the model's own key.
        return ini.Write(path) == CIniFile::WriteFailed ? 0 : 1;
    });
    QCOMPARE(result, 0);
    QCOMPARE(ReadBytes(path), old);
}

void TestIniFile::hostileTextSurvivesWrites_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // null: not found

    const QString missing;
    // Built from a QChar because text taken from a plain literal would end at the zero character.
    const QString nul(QChar(0));
    // "[a]" repeats the comment-only A, so its k is not read. If the write dropped the
    // empty-looking header of A, the repeat would become the first A and k=3 would appear.
    QTest::newRow("repeated header after a comment-only section") << "[A]\n;c\n[B]\nb=1\n[a]\nk=3"
                                                                  << "A"
                                                                  << "k" << missing;
    QTest::newRow("comment-only section keeps its comments") << "[A]\n;c\n[B]\nb=1\n[a]\nk=3"
                                                             << "B"
                                                             << "b"
                                                             << "1";
    QTest::newRow("repeated section: first part wins") << "[S]\nk=old\n[T]\nt=1\n[S]\nk=stale"
                                                       << "S"
                                                       << "k"
                                                       << "old";
    // The leading blank makes this a key line, and the key is trimmed to "[c]". Written back
    // without the blank it would start with a bracket and be read as a header.
    QTest::newRow("key beginning with a bracket") << "[S]\n [c]=4\nx=5"
                                                  << "S"
                                                  << "[c]"
                                                  << "4";
    // The same text seen from the next line: if "[c]" turned into a header, x would leave section
    // S.
    QTest::newRow("lines after a bracket key stay in their section") << "[S]\n [c]=4\nx=5"
                                                                     << "S"
                                                                     << "x"
                                                                     << "5";
    QTest::newRow("text beginning with U+0000") << nul + "\r\n[Header Info]\r\nMagicCode=HALVANE"
                                                << "Header Info"
                                                << "MagicCode"
                                                << "HALVANE";
    // The zero character must end neither key nor value.
    QTest::newRow("U+0000 inside key and value") << "[S]\nk" + nul + "=v" + nul + "w"
                                                 << "S"
                                                 << "k" + nul << "v" + nul + "w";
    // The two headers stand directly one after the other, and here the key behind the second one
    // is found, unlike a repeat that follows a first part with keys.
    QTest::newRow("empty first header") << "[Y]\n[Y]\nb=2"
                                        << "Y"
                                        << "b"
                                        << "2";
    // A carriage return alone does not end a line; it stays inside the value.
    QTest::newRow("carriage return inside a line") << "[S]\nk=a\rb"
                                                   << "S"
                                                   << "k"
                                                   << "a\rb";
    // The name runs from the first bracket to the first closing one, which gives "[x". The comment
    // ";[x]" must not be mistaken for a header either.
    QTest::newRow("header-like section name") << "[[x]\nk=1\n[y]\n;[x]"
                                              << "[x"
                                              << "k"
                                              << "1";
}

// Read, merge-write and read again give the same model, and a second
// write the same bytes.
void TestIniFile::hostileTextSurvivesWrites()
{
    QFETCH(QString, text);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    CIniFile first = ReadText(text);
    const QString path = first.FilePath();
    // Without a path the write goes back to the file just read, as a merge over the very text the
    // model came from.
    QCOMPARE(first.Write(), int(CIniFile::WriteOk));
    const QByteArray written = ReadBytes(path);
    CIniFile second(path);
    // Compares everything look-ups can see, so a side effect on a section the row does not name is
    // caught as well.
    QCOMPARE(Visible(second), Visible(first));
    const QString value = second.GetValue(section, key);
    QCOMPARE(value.isNull(), expected.isNull());
    QCOMPARE(value, expected);
    QCOMPARE(second.Write(), int(CIniFile::WriteOk));
    // If each write added or moved a line, the file would change on every save; equal bytes rule
    // that out.
    QCOMPARE(ReadBytes(path), written);
}

void TestIniFile::editsOverRepeatedSections_data()
{
    QTest::addColumn<QString>("text");
    // "-S" removes section S, "-S/k" key k of S, "S/k=v" sets a value.
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // null: not found

    const QString missing;
    const QString stale = QStringLiteral("[S]\nk=old\n[T]\nt=1\n[S]\nk=stale");
    QTest::newRow("section removed and set anew") << stale << QStringList{"-S", "S/k=new"} << "S"
                                                  << "k"
                                                  << "new";
    // The removal has to take both S blocks. If only the first went, the second would become the
    // valid one and k=stale would surface.
    QTest::newRow("removed section stays removed") << stale << QStringList{"-S"} << "S"
                                                   << "k" << missing;
    // k is the only key of the first S, so the section goes with it, and again the repeat must not
    // take its place.
    QTest::newRow("last key removed") << stale << QStringList{"-S/k"} << "S"
                                      << "k" << missing;
    QTest::newRow("own repeat after the last key")
        << "[Y]\na=1\n[Y]\nb=2" << QStringList{"-Y/a"} << "Y"
        << "b" << missing;
    // The comment ";c" keeps the first Y alive without keys, so the later Y remains a repeat and
    // its a=2 stays unread.
    QTest::newRow("comment keeps the section, repeat stays dead")
        << "[Y]\na=1\n;c\n[Z]\nz=1\n[Y]\na=2" << QStringList{"-Y/a"} << "Y"
        << "a" << missing;
    // The first removal uncovers k=dup and the second takes that out too. A merge must therefore
    // apply both, not one removal per key name.
    QTest::newRow("duplicate key removed twice")
        << "[S]\nk=old\n;c\nk=dup" << QStringList{"-S/k", "-S/k"} << "S"
        << "k" << missing;
    QTest::newRow("duplicate key removed once")
        << "[S]\nk=old\n;c\nk=dup" << QStringList{"-S/k"} << "S"
        << "k"
        << "dup";
    // Removes both sections and sets them anew. A leftover G1=B would stand ahead of the new Group
    // at the end of the file and win over G1=A.
    QTest::newRow("group list saved over a repeated one")
        << "[Group]\nG1=A\n[Group Layout]\nL1=1\n[Group]\nG1=B"
        << QStringList{"-Group", "-Group Layout", "Group/G1=A", "Group Layout/L1=1"} << "Group"
        << "G1"
        << "A";
    // I holds nothing but a repeat of A: removing A takes that repeat and
    // leaves I with the key set before (in its place, before T) or, set
    // after, as a section added anew at the end.
    const QString repeatOnly = QStringLiteral("[A]\na=1\n[I]\n[A]\nk=3\n[T]\nt=1");
    QTest::newRow("key set, then the repeated section removed")
        << repeatOnly << QStringList{"I/k=new", "-A"} << "I"
        << "k"
        << "new";
    QTest::newRow("repeated section removed, then a key set")
        << repeatOnly << QStringList{"-A", "I/k=new"} << "I"
        << "k"
        << "new";
    // The repeat with Ip=9 stands behind Setting 003, so the removal must look past the sections
    // in between.
    QTest::newRow("deleted setting stays deleted")
        << "[Setting 001]\nIp=1\n[Setting 002]\nIp=2\n[Setting 003]\nIp=3\n[Setting 002]\nIp=9"
        << QStringList{"-Setting 002"} << "Setting 002"
        << "Ip" << missing;
}

// An edit over a file with repeated sections reaches the disk as it was
// made: the model after the edit is what the written file reads as, both
// for a merge write over the file and for a replace write.
void TestIniFile::editsOverRepeatedSections()
{
    QFETCH(QString, text);
    QFETCH(QStringList, edits);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    for (const bool merge : {true, false}) {
        // Writes the original text again for each pass, so the replace pass does not start from
        // the result of the merge pass.
        CIniFile ini = ReadText(text);
        for (const QString& edit : qAsConst(edits)) {
            // Takes the edit apart: "S/k=new" gives section S, key k and value new; "-S/k" gives S
            // and k with a null value; "-S" has no slash and removes the section.
            const bool remove = edit.startsWith(QLatin1Char('-'));
            const QString rest = remove ? edit.mid(1) : edit;
            const int slash = rest.indexOf(QLatin1Char('/'));
            const QString name = slash < 0 ? rest : rest.left(slash);
            if (slash < 0) {
                ini.SetValue(name, QString(), QString());
            } else {
                const QString keyAndValue = rest.mid(slash + 1);
                const int equals = keyAndValue.indexOf(QLatin1Char('='));
                // The null QString is what turns the call into a removal; an empty string would
                // set an empty value. Only the first equals sign splits key and value.
                ini.SetValue(name, equals < 0 ? keyAndValue : keyAndValue.left(equals),
                             remove ? QString() : keyAndValue.mid(equals + 1));
            }
        }
        const QString path = ini.FilePath();
        QCOMPARE(merge ? ini.Write() : ini.WriteReplace(path), int(CIniFile::WriteOk));
        const CIniFile reread(path);
        // The file must read as the edited model does, so a repeated section that comes back to
        // life on disk fails here even if the row asks for another key.
        QCOMPARE(Visible(reread), Visible(ini));
        const QString value = reread.GetValue(section, key);
        QCOMPARE(value.isNull(), expected.isNull());
        QCOMPARE(value, expected);
    }
}

// Runs without a window system, as nothing here needs a widget.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
