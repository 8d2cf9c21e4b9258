/*
 * Tests how a model profile in INI form is loaded into the global Profile::ModelTable and what the
 * lookups by model code then return. A test usually builds its text with ProfileText, puts it on
 * disk with Write, loads it with Profile::LoadProfile and compares the result code, the table and
 * the boxes held by m_Prompt. The table outlives a test, so init puts it back to its default state
 * first. The last test leaves Profile aside and reads a file through ProfileIni alone.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "PromptRecorder.h"

#include "warpline/model/Profile.h"
#include "warpline/model/ProfileIni.h"

namespace {

QString ShippedProfile()
{
    // The macro has to expand to a string literal, because it is joined with the relative path at
    // compile time. The file is used in place and not copied, so tests may only read it.
    return QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/Profile.ini");
}

// Builds a model profile: a header, the "Models" lines and any further
// text.
QByteArray ProfileText(const QStringList& models, const QString& more = QString(),
                       const QString& magic = Profile::MagicCodeValue)
{
    // Only this header goes through arg, so a percent sign in a model line or in the further text
    // is left as it is.
    QString text = QStringLiteral("[Header Info]\r\nMagicCode=%1\r\nProfileVersion=1.02.003\r\n"
                                  "CopyrightYear=2026\r\n\r\n[Models]\r\n").arg(magic);
    for (const QString& line : models)
        text += line + QStringLiteral("\r\n");
    // The further text has to open with its own section header; otherwise its lines would still
    // belong to [Models].
    text += QStringLiteral("\r\n") + more;
    // Latin-1 cannot carry Japanese text, so the reader test at the end builds its Shift-JIS bytes
    // by hand.
    return text.toLatin1();
}

} // namespace

class TestWarpProfile : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function and each data row. A slot ending in
    // _data is no test itself; it fills the rows for the slot of the same name.
    void init();
    void cleanup();
    void shippedProfileHasTheToolsKeys();
    void parseModelCode_data();
    void parseModelCode();
    void modelsKeepFileOrderAndFirstMatchWins();
    void functionKeys_data();
    void functionKeys();
    void missingSectionGivesTheMissingKeyValues();
    void modelCountLimit();
    void loadFailures_data();
    void loadFailures();
    void gettersBeforeAndAfterAFailedLoad();
    void versionTexts_data();
    void versionTexts();
    void readerMatchesNamesWithoutCase();

private:
    QString Write(const QByteArray& bytes);
    std::unique_ptr<QTemporaryDir> m_Dir;
    std::unique_ptr<PromptRecorder> m_Prompt;
};

void TestWarpProfile::init()
{
    // A new folder for each row means that no Profile.ini from an earlier row can be read by
    // mistake.
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
    m_Prompt = std::make_unique<PromptRecorder>();
    // Without this a table loaded by an earlier test would still be there, and
    // gettersBeforeAndAfterAFailedLoad could not see the state before any load.
    Profile::ModelTable = Profile::ModelTableData();
}

void TestWarpProfile::cleanup()
{
    m_Prompt.reset();
    m_Dir.reset();
}

// Writes the bytes to the one name Profile.ini, so a second call within a test replaces the first
// file and returns the same path. The QFile is closed when the function returns, which puts the
// bytes on disk before the caller loads them. A failed open or a short write gives an empty path.
QString TestWarpProfile::Write(const QByteArray& bytes)
{
    const QString path = m_Dir->filePath(QStringLiteral("Profile.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestWarpProfile::shippedProfileHasTheToolsKeys()
{
    ProfileIni ini;
    QVERIFY(ini.Load(ShippedProfile()));
    // The tag is first read through the plain reader, so that a difference shows up as two texts
    // and not just as a failed load.
    QCOMPARE(ini.Value(QStringLiteral("Header Info"), QStringLiteral("MagicCode"), QString()),
             Profile::MagicCodeValue);
    QCOMPARE(Profile::MagicCodeValue.size(), 17);

    QCOMPARE(Profile::LoadProfile(true, true, ShippedProfile()), qint16(0));
    QVERIFY(m_Prompt->boxes.isEmpty());
    QCOMPARE(Profile::ModelTable.Count, quint8(4));
    // Sets drop repeats: the shipped models have to cover both geometric types and exactly two
    // marker types, however the four models share them out.
    QSet<int> families, markers;
    int lan2 = 0;
    for (const ModelProfile& model : Profile::ModelTable.Entries) {
        families << model.GeometricType;
        markers << model.MarkerType;
        // The comparison adds 0 or 1, so lan2 counts the models with the key set, whatever its
        // value.
        lan2 += model.Lan2 != 0;
        // 4087 is the largest size that a load keeps unchanged, as the SendDataSize rows of
        // functionKeys_data show.
        QVERIFY(model.SendDataSize > 0 && model.SendDataSize <= 4087);
        QVERIFY(QList<int>({16, 32, 64, 128}).contains(model.DotSpacing));
    }
    QCOMPARE(families, QSet<int>({0, 1}));
    QCOMPARE(markers.size(), 2);
    QCOMPARE(lan2, 1);
    // Only the presence of the model is checked, not its index, so the shipped file may change its
    // order.
    QVERIFY(Profile::FindModel(0x190010) >= 0);
}

void TestWarpProfile::parseModelCode_data()
{
    QTest::addColumn<QString>("text");
    // -1 can stand for "no code" because six hexadecimal digits reach at most 0xFFFFFF, which is
    // positive in a qint32.
    QTest::addColumn<qint32>("code");
    QTest::newRow("six") << "190010" << 0x190010;
    QTest::newRow("eight") << "190010FF" << 0x190010;
    // With eight characters only the first six are parsed. The last two are dropped without being
    // checked as digits, so "zz" does no harm.
    QTest::newRow("eight, any last two") << "190010zz" << 0x190010;
    QTest::newRow("lower case") << "1a00ff" << 0x1A00FF;
    QTest::newRow("seven") << "1900100" << -1;
    QTest::newRow("five") << "19001" << -1;
    QTest::newRow("not hex") << "19G010" << -1;
    // The text has six characters, so its length alone does not rule it out; the sign has to be
    // refused as a non-digit.
    QTest::newRow("sign") << "-90010" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestWarpProfile::parseModelCode()
{
    QFETCH(QString, text);
    QFETCH(qint32, code);
    QCOMPARE(Profile::ParseModelCode(text), code);
}

void TestWarpProfile::modelsKeepFileOrderAndFirstMatchWins()
{
    // Six lines give four entries. "1300100" has seven digits and "13G010" is not hexadecimal, so
    // both are skipped without failing the load, while "13001000" is cut to 0x130010. The function
    // section of a model is found by its name followed by " Functions".
    const QString path = Write(ProfileText(
        {"130010FF=First", "1300100=Seven", "13G010=Bad", "150010=Second", "13001000=Again",
         "130010=Third"},
        QStringLiteral("[First Functions]\r\nDotSpacing=32\r\n[Again Functions]\r\nDotSpacing=64\r\n"
                       "[Second Functions]\r\nDotSpacing=128\r\n")));
    QCOMPARE(Profile::LoadProfile(true, true, path), qint16(0));
    QCOMPARE(Profile::ModelTable.Count, quint8(4));
    QList<qint32> codes;
    for (const ModelProfile& model : Profile::ModelTable.Entries)
        codes << model.ModelCode;
    QCOMPARE(codes, QList<qint32>({0x130010, 0x150010, 0x130010, 0x130010}));
    // The code 0x130010 is in the table three times, at 0, 2 and 3, and the lookup stops at the
    // first.
    QCOMPARE(Profile::FindModel(0x130010), 0);
    QCOMPARE(Profile::GetDotSpacing(0x130010), qint16(32));
    QCOMPARE(Profile::FindModel(0x150010), 1);
    QCOMPARE(Profile::GetDotSpacing(0x150010), qint16(128));
    // Entry 2 still got its own section's value, 64, but only its index leads there:
    // GetDotSpacing(0x130010) answers 32 from entry 0.
    QCOMPARE(Profile::ModelTable.Entries.at(2).DotSpacing, qint16(64));
    QCOMPARE(Profile::FindModel(0x170010), -1);
}

void TestWarpProfile::functionKeys_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("field");
    // A double holds all the integer field types exactly, so one column serves every row.
    QTest::addColumn<double>("value");
    QTest::newRow("SendDataSize 4087") << "SendDataSize=4087" << "SendDataSize" << 4087.0;
    // A size above the limit is not cut to the limit itself: 4087 stays, but 4088 becomes 4086.
    QTest::newRow("SendDataSize 4088") << "SendDataSize=4088" << "SendDataSize" << 4086.0;
    // 40000 does not fit a signed 16-bit number and gives 0, not the 4086 that 4088 gets.
    QTest::newRow("SendDataSize 40000") << "SendDataSize=40000" << "SendDataSize" << 0.0;
    QTest::newRow("SendDataSize -5") << "SendDataSize=-5" << "SendDataSize" << 0.0;
    QTest::newRow("SendDataSize letters") << "SendDataSize=big" << "SendDataSize" << 0.0;
    // A value that is no number falls back to the SendDataSize of the same model, here 2000,
    // whereas the next row shows that a missing key gives 0.
    QTest::newRow("MinSendDataSize letters") << "SendDataSize=2000\r\nMinSendDataSize=abc" << "MinSendDataSize" << 2000.0;
    QTest::newRow("MinSendDataSize missing") << "SendDataSize=2000" << "MinSendDataSize" << 0.0;
    QTest::newRow("MinSendDataSize 5000") << "MinSendDataSize=5000" << "MinSendDataSize" << 4086.0;
    // A spacing outside the permitted ones becomes 16 and is not rounded to a neighbour such as 32
    // or 64.
    QTest::newRow("DotSpacing 48") << "DotSpacing=48" << "DotSpacing" << 16.0;
    QTest::newRow("DotSpacing 128") << "DotSpacing=128" << "DotSpacing" << 128.0;
    QTest::newRow("GeometricType 1") << "GeometricType=1" << "GeometricType" << 1.0;
    QTest::newRow("GeometricType 2") << "GeometricType=2" << "GeometricType" << 0.0;
    // A refused value does not always become 0: the wait falls back to 3, the retry count to 1 and
    // the grid spacing to 16.
    QTest::newRow("GeometricDataWait -1") << "GeometricDataWait=-1" << "GeometricDataWait" << 3.0;
    QTest::newRow("GeometricSendRetry letters") << "GeometricSendRetry=x" << "GeometricSendRetry" << 1.0;
    QTest::newRow("XGridDotSpace -1") << "XGridDotSpace=-1" << "XGridDotSpace" << 16.0;
    QTest::newRow("XImageSize") << "XImageSize=2688" << "XImageSize" << 2688.0;
    QTest::newRow("YImageSize -2") << "YImageSize=-2" << "YImageSize" << 0.0;
    QTest::newRow("ReplaceResolutionH -1") << "ReplaceResolutionH=-1" << "ReplaceResolutionH" << 0.0;
    QTest::newRow("Lan2") << "Lan2=1" << "Lan2" << 1.0;
    QTest::newRow("MarkerType blanks") << "MarkerType = 2 " << "MarkerType" << 2.0;
    QTest::newRow("key in other case") << "markertype=1" << "MarkerType" << 1.0;
    QTest::newRow("first key wins") << "MarkerType=1\r\nMarkerType=2" << "MarkerType" << 1.0;
    QTest::newRow("hexadecimal notation") << "GridEditMode=&H1" << "GridEditMode" << 1.0;
}

void TestWarpProfile::functionKeys()
{
    QFETCH(QString, lines);
    QFETCH(QString, field);
    QFETCH(double, value);
    // The model name is in upper case and its section in lower case, so each row also relies on
    // section names matching in any case.
    const QString path = Write(ProfileText({"170010FF=HL-X"},
                                           QStringLiteral("[hl-x functions]\r\n") + lines + QStringLiteral("\r\n")));
    QCOMPARE(Profile::LoadProfile(true, true, path), qint16(0));
    const ModelProfile& m = Profile::ModelTable.Entries.at(0);
    const QMap<QString, double> fields{
        {"SendDataSize", m.SendDataSize}, {"MinSendDataSize", m.MinSendDataSize},
        {"DotSpacing", m.DotSpacing}, {"GeometricType", m.GeometricType},
        {"GeometricDataWait", m.GeometricDataWait}, {"GeometricSendRetry", m.GeometricSendRetry},
        {"XGridDotSpace", m.XGridDotSpace}, {"XImageSize", m.XImageSize}, {"YImageSize", m.YImageSize},
        {"ReplaceResolutionH", m.ReplaceResolutionH}, {"Lan2", m.Lan2}, {"MarkerType", m.MarkerType},
        {"GridEditMode", m.GridEditMode}};
    // QMap::value gives 0.0 for an unknown name, which is just what several rows expect, so a
    // misspelt field would pass without this check.
    QVERIFY(fields.contains(field));
    QCOMPARE(fields.value(field), value);
}

void TestWarpProfile::missingSectionGivesTheMissingKeyValues()
{
    // The model has no function section at all, yet it is accepted and filled with the values for
    // missing keys.
    const QString path = Write(ProfileText({"170010=Lonely"}));
    QCOMPARE(Profile::LoadProfile(true, true, path), qint16(0));
    // A missing SendDataSize gives 1024, while an unreadable one gives 0 in functionKeys_data and
    // an unknown model gives -1.
    QCOMPARE(Profile::GetSendDataSize(0x170010), 1024);
    QCOMPARE(Profile::GetMinSendDataSize(0x170010), 0);
    QCOMPARE(Profile::GetDotSpacing(0x170010), qint16(16));
    QCOMPARE(Profile::GetGeometricSendRetry(0x170010), qint16(1));
    QCOMPARE(Profile::ModelTable.Entries.at(0).GeometricDataWait, qint16(3));
    QCOMPARE(Profile::ModelTable.Entries.at(0).YGridDotSpace, qint16(16));
    QCOMPARE(Profile::GetLan2(0x170010), qint16(0));
}

void TestWarpProfile::modelCountLimit()
{
    QStringList models;
    // Makes 256 different six-digit codes, 16 apart: i = 0 gives 100000 and i = 254 gives 100fe0.
    for (int i = 0; i < 256; ++i)
        models << QStringLiteral("%1=M%2").arg(i * 16 + 0x100000, 6, 16, QLatin1Char('0')).arg(i);
    // Count is a quint8, so 255 models are the most it can hold.
    QCOMPARE(Profile::LoadProfile(false, true, Write(ProfileText(models.mid(0, 255)))), qint16(0));
    QCOMPARE(Profile::ModelTable.Count, quint8(255));
    QCOMPARE(Profile::FindModel(0x100000 + 254 * 16), 254);

    // One model more would wrap the count to 0, so the load has to refuse the file with -2.
    QCOMPARE(Profile::LoadProfile(true, true, Write(ProfileText(models))), qint16(-2));
    QCOMPARE(m_Prompt->TextNumbers(), QVector<quint32>{148});
    // The whole table is dropped; the first 255 models are not kept.
    QVERIFY(Profile::IsProfileEmpty());
    QCOMPARE(Profile::FindModel(0x100000), -1);
}

void TestWarpProfile::loadFailures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The result tells the kind of failure: -1 for a wrong or missing tag, -2 for a model list
    // that is broken or too long, -3 for a list that yields no model.
    QTest::addColumn<qint16>("result");
    QTest::addColumn<quint32>("text");
    QTest::newRow("tag in other case")
        << ProfileText({"170010=A"}, QString(), Profile::MagicCodeValue.toLower()) << qint16(-1) << 235u;
    QTest::newRow("no tag") << QByteArray("[Models]\r\n170010=A\r\n") << qint16(-1) << 235u;
    // A line without "=" fails the load even though the line before it is good, unlike a line with
    // a bad code, which is merely skipped.
    QTest::newRow("entry without =") << ProfileText({"170010=A", "170011"}) << qint16(-2) << 148u;
    QTest::newRow("no Models section") << ProfileText({}).replace("[Models]", "[Other]") << qint16(-3) << 148u;
    QTest::newRow("empty Models section") << ProfileText({}) << qint16(-3) << 148u;
    // Both lines are skipped, one for having five digits and one for its letters, so the list ends
    // up empty and the result is -3, not -2.
    QTest::newRow("no valid code") << ProfileText({"17001=A", "xx0010=B"}) << qint16(-3) << 148u;
}

void TestWarpProfile::loadFailures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint16, result);
    QFETCH(quint32, text);
    // A good load first, so that the failure visibly resets the table.
    QCOMPARE(Profile::LoadProfile(true, true, Write(ProfileText({"170010=A"}))), qint16(0));
    QCOMPARE(Profile::LoadProfile(true, true, Write(bytes)), result);
    // The list holds one number, so the good load before showed no box and the failure showed just
    // one.
    QCOMPARE(m_Prompt->TextNumbers(), QVector<quint32>{text});
    QCOMPARE(m_Prompt->boxes.first().icon, Qmsmsg::Icon::Critical);
    QVERIFY(Profile::IsProfileEmpty());
    // A reset table keeps one placeholder entry. Code that asks whether there are models has to
    // use IsProfileEmpty, not the size of Entries.
    QCOMPARE(Profile::ModelTable.Entries.size(), 1);
    QCOMPARE(Profile::ModelTable.Entries.first().ModelCode, 0);
    // The placeholder has 1024 here, unlike a loaded model without the key, which gets 0.
    QCOMPARE(Profile::ModelTable.Entries.first().MinSendDataSize, 1024);
    QCOMPARE(Profile::FindModel(0x170010), -1);

    // Without the flags, nothing is shown.
    m_Prompt->Clear();
    QCOMPARE(Profile::LoadProfile(false, false, Write(bytes)), result);
    QVERIFY(m_Prompt->boxes.isEmpty());
}

void TestWarpProfile::gettersBeforeAndAfterAFailedLoad()
{
    // A failing QCOMPARE only leaves the lambda, so the rest of the test still runs after a
    // mismatch, though the test is marked as failed.
    const auto checkNotFound = [] {
        QCOMPARE(Profile::FindModel(0), -1);
        QCOMPARE(Profile::GetGeometricMode(0), qint16(0));
        QCOMPARE(Profile::GetDotSpacing(0), qint16(16));
        // Both sizes answer -1 for an unknown model, while the other getters answer with the
        // ordinary fallback, such as 16 or 1, and so cannot be used to tell whether a model
        // exists.
        QCOMPARE(Profile::GetSendDataSize(0), -1);
        QCOMPARE(Profile::GetMinSendDataSize(0), -1);
        QCOMPARE(Profile::GetMarkerType(0), qint16(0));
        QCOMPARE(Profile::GetGridIconMode(0), qint16(0));
        QCOMPARE(Profile::GetGridEditMode(0), qint16(0));
        QCOMPARE(Profile::GetGeometricSendRetry(0), qint16(1));
        QCOMPARE(Profile::GetCorrectionRestrict(0), qint16(0));
        QCOMPARE(Profile::GetUnsupportGeometricCorrectionRequest(0), qint16(0));
        QCOMPARE(Profile::GetLan2(0), qint16(0));
    };
    QVERIFY(Profile::IsProfileEmpty());
    checkNotFound();
    // A file that cannot be read gives the same -1 as a wrong tag.
    QCOMPARE(Profile::LoadProfile(false, true, m_Dir->filePath(QStringLiteral("missing.ini"))), qint16(-1));
    checkNotFound(); // the reset entry has code 0, but the table counts as empty
}

void TestWarpProfile::versionTexts_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("version");
    // The text is cut before the second dot, so "1.00.001" becomes "1.00", while "2.5" has only
    // one dot and stays whole.
    QTest::newRow("three numbers") << "ProfileVersion=1.00.001" << true << "1.00";
    QTest::newRow("one dot") << "ProfileVersion=2.5" << true << "2.5";
    QTest::newRow("missing") << "Other=1" << false << "---";
}

void TestWarpProfile::versionTexts()
{
    QFETCH(QString, line);
    QFETCH(bool, found);
    QFETCH(QString, version);
    // The two-argument arg fills both places in one pass, so a percent sign in an inserted text is
    // not taken for a place marker.
    const QString path = Write(QStringLiteral("[Header Info]\r\nMagicCode=%1\r\n%2\r\nExtraVersion=b\r\n")
                                   .arg(Profile::MagicCodeValue, line).toLatin1());
    QCOMPARE(Profile::ReadProfileVersion(path), found);
    QCOMPARE(Profile::ProfileVersion, version);
    // ExtraVersion is in the file on every row, but it is only filled when ProfileVersion was
    // found too.
    QCOMPARE(Profile::ExtraVersion, found ? QStringLiteral("b") : QString());
    QVERIFY(!Profile::ReadCopyrightYear(path));
    QCOMPARE(Profile::CopyrightYear, QString());

    QVERIFY(Profile::ReadCopyrightYear(ShippedProfile()));
    QVERIFY(!Profile::CopyrightYear.isEmpty());
    // The earlier reads may have left a version in the global, so this shows that a failed read
    // overwrites it with "---".
    QVERIFY(!Profile::ReadProfileVersion(m_Dir->filePath(QStringLiteral("missing.ini"))));
    QCOMPARE(Profile::ProfileVersion, QStringLiteral("---"));
}

void TestWarpProfile::readerMatchesNamesWithoutCase()
{
    // The key is given twice in different case, with a commented-out line between, and the section
    // itself comes back as [SEC]; the checks below tell which of them count.
    const QString path = Write(QByteArray(
        "; comment\r\n[Sec]\r\nKey = \"quoted value\" \r\n;Key=comment\r\nkey=second\r\n"
        "Path=C:\\data\r\nName=\x83\x65\x83\x58\x83\x67\r\n[SEC]\r\nOther=1\r\n[Long]\r\nValue=") + QByteArray(300, 'v') + "\r\n");
    ProfileIni ini;
    QVERIFY(ini.Load(path));
    // The first of the two keys wins, and the quotes and the outer blanks are removed.
    QCOMPARE(ini.Value(QStringLiteral("sec"), QStringLiteral("KEY"), QStringLiteral("d")), QStringLiteral("quoted value"));
    QCOMPARE(ini.Value(QStringLiteral("sec"), QStringLiteral("Path"), QString()), QStringLiteral("C:\\data"));
    // Without a byte-order mark the file is Shift-JIS.
    QCOMPARE(ini.Value(QStringLiteral("sec"), QStringLiteral("Name"), QString()),
             QString::fromUtf8("\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88"));
    // The repeated section adds nothing.
    QCOMPARE(ini.Value(QStringLiteral("Sec"), QStringLiteral("Other"), QStringLiteral("d")), QStringLiteral("d"));
    QCOMPARE(ini.Value(QStringLiteral("None"), QStringLiteral("Key"), QStringLiteral("d")), QStringLiteral("d"));
    // A value is cut at 255 characters; the file holds 300.
    QCOMPARE(ini.Value(QStringLiteral("Long"), QStringLiteral("Value"), QString()).size(), 255);
    // SectionEntries gives whole lines, not values: the quotes, the blanks around "=" and the
    // repeated key stay, while comment lines and the trailing blank go.
    QCOMPARE(ini.SectionEntries(QStringLiteral("SEC")),
             QStringList({"Key = \"quoted value\"", "key=second", "Path=C:\\data",
                          QString::fromUtf8("Name=\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88")}));
    QVERIFY(!ini.Load(m_Dir->filePath(QStringLiteral("missing.ini"))));
}

// The class with Q_OBJECT is declared in a .cpp file, so the moc file has to be included below it.
QTEST_GUILESS_MAIN(TestWarpProfile)
#include "tst_warpprofile.moc"
