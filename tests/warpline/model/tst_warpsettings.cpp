/*
 * Checks how an ini settings file is read into the global Settings record and the Qmsglobal
 * arrays, and how these are written back. A test usually writes a UTF-16 file into a temporary
 * home, loads it, and then compares the record, the bytes of a new save, and the numbers of the
 * message boxes shown. Because that state is global, init() puts it back to defaults before a test
 * function or data row runs, and tests that save and reload repeat the reset in between.
 * ReadBackState() compares two loads whole, while FieldText() picks out one value for the table in
 * readingLines_data().
 */
#include <QtTest>

#include "PromptRecorder.h"
#include "SettingsTestSupport.h"

#include "warpline/model/Qmscheck.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/inifile.h"

using Qmsglobal::Settings;

namespace {

// 1920 x 1080 pixels at 15 twips a pixel, 10 pixels inwards, one twip off so
// that both centred positions end in a half.
const QRect kWorkArea(150, 150, 28499, 15901);

// The macro has to expand to a plain string literal, because the path is joined to it as a
// neighbouring literal at compile time. A variable would not compile here.
QString GoldenPath()
{
    return QStringLiteral(LUMORA_TEST_DATA_DIR "/warpline/model/Warpline4_defaults.ini");
}

// The text of one field of the record, for the tables below.
QString FieldText(const QString& name)
{
    // A reference, not a copy, so the text shows the record as it is after the load under test.
    // Numbers of type double go through QString::number with its default six significant digits,
    // which is why the tables can hold short texts such as 0.003.
    const ToolSettings& s = Settings;
    if (name == QLatin1String("DemoMode"))
        return QString::number(s.DemoMode);
    if (name == QLatin1String("LANTimeOut"))
        return QString::number(s.LANTimeOut);
    if (name == QLatin1String("LANPort"))
        return s.LANPort;
    if (name == QLatin1String("ResolutionX"))
        return QString::number(s.ResolutionX);
    if (name == QLatin1String("ResolutionID"))
        return QString::number(s.ResolutionID);
    if (name == QLatin1String("ModelName"))
        return s.ModelName;
    // Written in hexadecimal, as in the file, so a table row can give the same digits as input and
    // as expected value: 17001a in, 17001a out.
    if (name == QLatin1String("ModelCode"))
        return QString::number(s.ModelCode, 16);
    if (name == QLatin1String("FilePath"))
        return s.FilePath;
    if (name == QLatin1String("FineAdjustment"))
        return QString::number(s.FineAdjustment);
    if (name == QLatin1String("GAIN_RATIO"))
        return QString::number(s.GAIN_RATIO);
    if (name == QLatin1String("SKEW"))
        return QString::number(Qmsglobal::Coefficient[0]);
    if (name == QLatin1String("TILT"))
        return QString::number(Qmsglobal::Coefficient[1]);
    // Each bound is held twice, in MinParameterFile as a 16-bit number and in MinParameter as a
    // double. The SKEW bounds are read from the first form and BOW(H)_MIN below from the second,
    // so both are covered by the table.
    if (name == QLatin1String("SKEW_MIN"))
        return QString::number(Qmsglobal::MinParameterFile[0]);
    if (name == QLatin1String("SKEW_MAX"))
        return QString::number(Qmsglobal::MaxParameterFile[0]);
    if (name == QLatin1String("BOW(H)_MIN"))
        return QString::number(Qmsglobal::MinParameter[2]);
    if (name == QLatin1String("CorrectionType"))
        return QString::number(s.CorrectionType);
    // Shows the first five values of slot 0 and its last one, index 257. A short line in the file
    // must fill the front and leave the end at -1, so 101 gives "1 0 1 -1 -1 -1".
    if (name == QLatin1String("GridXGA")) {
        QString text;
        for (int i = 0; i < 5; ++i)
            text += QString::number(Qmsglobal::GridMaskX[0][size_t(i)]) + QLatin1Char(' ');
        return text + QString::number(Qmsglobal::GridMaskX[0][257]);
    }
    // Reached when a table row names a field that has no branch above. The text matches no
    // expected value, so a misspelt row fails instead of passing unnoticed.
    return QStringLiteral("<unknown field>");
}

// Everything a load takes from the file, as one text, so that two loads can
// be compared whole.
QString ReadBackState()
{
    const ToolSettings& s = Settings;
    // An empty model name is written empty and read as "---".
    const QString modelName = s.ModelName.isEmpty() ? QStringLiteral("---") : s.ModelName;
    // CorrectionType is left out on purpose of the comparison: it can be read from a file but is
    // not saved, so it would differ after a save and a load. A new setting that is both saved and
    // read has to be added here, or whatIsWrittenReadsBackTheSame() will not notice its loss.
    QStringList parts{QString::number(s.DemoMode),
                      QString::number(s.LANTimeOut),
                      s.LANPort,
                      QString::number(s.ResolutionX),
                      QString::number(s.ResolutionY),
                      modelName,
                      QString::number(s.ModelCode),
                      QString::number(s.ResolutionID),
                      QString::number(s.GridMode),
                      QString::number(s.FineAdjustment, 'g', 17),
                      s.FilePath,
                      QString::number(s.GAIN_RATIO)};
    // Seventeen significant digits identify a double exactly, so even a last-bit change in a
    // coefficient makes the two texts differ. The default six digits would hide it.
    for (int i = 0; i < Qmsglobal::CoefficientCount; ++i)
        parts << QString::number(Qmsglobal::Coefficient[size_t(i)], 'g', 17)
              << QString::number(Qmsglobal::MinParameter[size_t(i)])
              << QString::number(Qmsglobal::MaxParameter[size_t(i)]);
    // All slots go in at full length, the -1 of unset values included. A value that turns from
    // unset to 0, or the other way, is therefore seen as a difference.
    for (int slot = 0; slot < Qmsglobal::GridMaskSlots; ++slot) {
        QString x, y;
        for (const qint16 v : Qmsglobal::GridMaskX[size_t(slot)])
            x += QString::number(v) + QLatin1Char(',');
        for (const qint16 v : Qmsglobal::GridMaskY[size_t(slot)])
            y += QString::number(v) + QLatin1Char(',');
        parts << x << y;
    }
    return parts.join(QLatin1Char('|'));
}

} // namespace

class TestWarpSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaultsWriteTheGoldenFile();
    void roundTripRestoresWhatTheFileKeeps();
    void whatIsWrittenReadsBackTheSame_data();
    void whatIsWrittenReadsBackTheSame();
    void readingLines_data();
    void readingLines();
    void coefficientsAreScaledOnce();
    void missingFileKeepsTheDefaultsSilently();
    void onlyTheCoefficientSectionIsNoSettingsFile();
    void rejectedLineKeepsWhatDefaultsDoNotTouch();
    void readingStopsAtTheFirstEmptyLine();
    void addressCheckAfterReading();
    void readOnlyFileIsNotWritten();
    void gridMaskWrittenUpToItsFirstUnsetValue();

private:
    // Returns false both when the file cannot be written and when the load refuses it. Tests that
    // expect a refusal therefore also look at the recorded message number or at the values left
    // behind.
    bool Load(const QStringList& lines);
    // Created anew for each test function and data row, so no settings file is left over from the
    // one before.
    std::unique_ptr<TestHome> m_Home;
    std::unique_ptr<PromptRecorder> m_Prompt;
};

// QtTest calls this before each test function and, for the table-driven ones, before each row. The
// temporary home comes first because the settings path lies below it, and the work area must be
// set before the defaults, which centre the dialog in it.
void TestWarpSettings::init()
{
    m_Home = std::make_unique<TestHome>();
    QVERIFY(m_Home->IsValid());
    m_Prompt = std::make_unique<PromptRecorder>();
    Qmsglobal::SetWorkAreaProvider([] { return kWorkArea; });
    // SetDefaultSettings() does not touch ResolutionID or the grid masks, as
    // rejectedLineKeepsWhatDefaultsDoNotTouch() shows. Both are reset by hand here, or values from
    // an earlier test would carry over.
    Settings.ResolutionID = 0;
    inifile::SetDefaultSettings();
    Qmsglobal::ClearGridMasks();
}

void TestWarpSettings::cleanup()
{
    // The provider is taken out again so that the fixed work area does not outlive the test. The
    // other two objects go in the reverse order of their creation.
    Qmsglobal::SetWorkAreaProvider(nullptr);
    m_Prompt.reset();
    m_Home.reset();
}

bool TestWarpSettings::Load(const QStringList& lines)
{
    const QString path = inifile::SettingsFilePath();
    // The file replaces whatever the settings path held, and the lines are stored as UTF-16, the
    // encoding the settings file uses.
    if (!WriteBytes(path, Utf16Lines(lines)))
        return false;
    return inifile::LoadSettings();
}

void TestWarpSettings::defaultsWriteTheGoldenFile()
{
    // The two positions round in opposite directions, which tells half-to-even apart from other
    // rules: 7574.5 goes down to 7574 and 3525.5 goes up to 3526. Rounding halves up would give
    // 7575 for the first.
    QCOMPARE(Settings.DialogPosX, 7574); // 7574.5, halves to even
    QCOMPARE(Settings.DialogPosY, 3526); // 3525.5
    QVERIFY(inifile::SaveSettings());
    QVERIFY(m_Prompt->boxes.isEmpty());
    const QByteArray written = ReadBytes(inifile::SettingsFilePath());
    const QByteArray golden = ReadBytes(GoldenPath());
    // Without this check, a golden file that reads as empty could compare equal to an empty
    // written file and the test would pass without testing anything.
    QVERIFY(!golden.isEmpty());
    QCOMPARE(written, golden);
    QVERIFY(inifile::SettingsFilePath().startsWith(m_Home->Path()));
    QVERIFY(
        inifile::SettingsFilePath().endsWith(QLatin1String("/Halvane/Lumora/Tools/Warpline4.ini")));
}

void TestWarpSettings::roundTripRestoresWhatTheFileKeeps()
{
    // The values set here differ from the defaults, so that after the reset further down a correct
    // value can have come from nowhere but the file.
    ToolSettings& s = Settings;
    s.DemoMode = 1;
    s.LANTimeOut = 4500;
    s.LANPort = QStringLiteral("7000");
    s.ResolutionX = 1920;
    s.ResolutionY = 1200;
    s.ModelName = QStringLiteral("HL-U950");
    s.ModelCode = 0x190010;
    s.ResolutionID = 5;
    s.GridMode = 1;
    s.FineAdjustment = 0.25;
    s.FilePath = QStringLiteral("/home/user/my data");
    // Written but never read back:
    s.ConnectDevice = 0;
    s.ComPort = 4;
    s.ComSpeed = 1;
    s.SerialTimeOut = 1000;
    s.IPAddress = QStringLiteral("10.0.0.5");
    s.TestPattern = 1;
    s.DialogPosX = 99;
    s.DialogSizeW = 20000;
    s.DialogWindowState = 2;
    // Neither written nor read back:
    s.CorrectionType = 3;
    s.OutputModel = QStringLiteral("X");
    // Fills 65 of the 258 columns of slot 0 with 1 0 0 1 0 0 and so on, and below 69 of the 138
    // rows of slot 3 with 0 1 0 1. The rest stays at -1 from ClearGridMasks(), so the save has to
    // stop in the middle of a slot.
    for (int c = 0; c < 65; ++c)
        Qmsglobal::GridMaskX[0][size_t(c)] = qint16(c % 3 == 0);
    for (int r = 0; r < 69; ++r)
        Qmsglobal::GridMaskY[3][size_t(r)] = qint16(r % 2);
    // The file holds a coefficient as a whole number, the coefficient times this ratio: 0.006 *
    // 500 = 3 and -0.01 * 500 = -5. Loading divides by the ratio again.
    s.GAIN_RATIO = 500;
    Qmsglobal::Coefficient[0] = 0.006; // written as 3
    Qmsglobal::Coefficient[13] = -0.01; // written as -5
    Qmsglobal::SetMinParameter(2, -100);
    Qmsglobal::SetMaxParameter(11, 99);
    QVERIFY(inifile::SaveSettings());
    const QString text = QString::fromUtf16(
        reinterpret_cast<const char16_t*>(ReadBytes(inifile::SettingsFilePath()).constData() + 2));
    // The line breaks on both sides pin the whole line, so SKEW=30 or a longer key ending in SKEW
    // would not match. The model code is expected in hexadecimal without a prefix.
    QVERIFY(text.contains(QLatin1String("\r\nSKEW=3\r\n")));
    QVERIFY(text.contains(QLatin1String("\r\nPOSITION(V)=-5\r\n")));
    QVERIFY(text.contains(QLatin1String("\r\nModelCode=190010\r\n")));

    // Everything is put back to defaults before the load. Otherwise the values set above would
    // still be in memory and the checks would pass even if nothing were read.
    s.ResolutionID = 0;
    inifile::SetDefaultSettings();
    Qmsglobal::ClearGridMasks();
    QVERIFY(inifile::LoadSettings());
    QVERIFY(m_Prompt->boxes.isEmpty());

    // The casts give both sides of QCOMPARE the same type, since these fields are 16-bit. Changing
    // the type of a field means changing its checks as well.
    QCOMPARE(s.DemoMode, qint16(1));
    QCOMPARE(s.LANTimeOut, 4500);
    QCOMPARE(s.LANPort, QStringLiteral("7000"));
    QCOMPARE(s.ResolutionX, qint16(1920));
    QCOMPARE(s.ResolutionY, qint16(1200));
    QCOMPARE(s.ModelName, QStringLiteral("HL-U950"));
    QCOMPARE(s.ModelCode, 0x190010);
    QCOMPARE(s.ResolutionID, qint16(5));
    QCOMPARE(s.GridMode, qint16(1));
    QCOMPARE(s.FineAdjustment, 0.25);
    QCOMPARE(s.FilePath, QStringLiteral("/home/user/my data"));
    for (int c = 0; c < 258; ++c)
        QCOMPARE(Qmsglobal::GridMaskX[0][size_t(c)], qint16(c < 65 ? (c % 3 == 0) : -1));
    for (int r = 0; r < 138; ++r)
        QCOMPARE(Qmsglobal::GridMaskY[3][size_t(r)], qint16(r < 69 ? r % 2 : -1));
    QCOMPARE(Qmsglobal::GridMaskX[3][0], qint16(-1)); // no line: still not set
    QCOMPARE(s.GAIN_RATIO, qint16(500));
    // QCOMPARE compares doubles with a small relative tolerance, so the division 3 / 500 need not
    // give the very bits of 0.006.
    QCOMPARE(Qmsglobal::Coefficient[0], 0.006);
    QCOMPARE(Qmsglobal::Coefficient[13], -0.01);
    // A coefficient left at its default also has to survive the ratio of 500: 0.002 * 500 is the
    // whole number 1, and 1 / 500 is 0.002 again.
    QCOMPARE(Qmsglobal::Coefficient[5], 0.002);
    QCOMPARE(Qmsglobal::MinParameter[2], -100.0);
    QCOMPARE(Qmsglobal::MaxParameterFile[11], qint16(99));

    // From here on the defaults are expected, not the values set above. If one of these keys
    // starts to be read, its check fails: ComPort, for example, would come back as 4 instead of 0.
    QCOMPARE(s.ConnectDevice, qint16(1));
    QCOMPARE(s.ComPort, qint16(0));
    QCOMPARE(s.ComSpeed, qint16(3));
    QCOMPARE(s.SerialTimeOut, 3000);
    QCOMPARE(s.IPAddress, QString());
    QCOMPARE(s.TestPattern, qint16(0));
    QCOMPARE(s.DialogPosX, 7574);
    QCOMPARE(s.DialogSizeW, 13500);
    QCOMPARE(s.DialogWindowState, 0);
    QCOMPARE(s.CorrectionType, qint16(0));
    QCOMPARE(s.OutputModel, QString());
}

// A hand-edited file is loaded (taken or refused), saved, loaded again and
// saved again: the second load finds every value the first one had, and
// the second save writes the same bytes.
void TestWarpSettings::whatIsWrittenReadsBackTheSame_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("accepted");

    const QString main = QStringLiteral("[Warpline 4]");
    const QString coefficients = QStringLiteral("[Warpline 4 Coefficient File]");
    // Takes the number ranges to their ends, with 32767 and -32768 as the limits of a 16-bit
    // value, and gives grid lines that are far shorter than a slot. At ratio 500, TILT=-7 stands
    // for -0.014.
    QTest::newRow("every key") << QStringList{main,
                                              "DemoMode=1",
                                              "LANTimeOut=4500",
                                              "LANPort=7143",
                                              "ResolutionX=1920",
                                              "ResolutionY=1200",
                                              "ModelName=HL-U950",
                                              "ModelCode=190010",
                                              "ResolutionID=5",
                                              "GridMode=1",
                                              "Grid_XGA_X=10110",
                                              "Grid_WXGA(p)_Y=0000000000000000001",
                                              "FineAdjustment=0.125",
                                              "FilePath=/home/user/my data",
                                              coefficients,
                                              "GAIN_RATIO=500",
                                              "SKEW=3",
                                              "SKEW_MIN=-100",
                                              "SKEW_MAX=0",
                                              "TILT=-7",
                                              "BOW(H)=0",
                                              "PINCUSHION(V)_MAX=32767",
                                              "POSITION(V)=32767",
                                              "POSITION(V)_MIN=-32768"}
                               << true;
    // With a ratio of 7 the default 0.002 corresponds to 0.014, which is no whole number. A
    // coefficient without a line of its own is thus the hard case for the save, and the row still
    // wants the same value back. The next two rows do this with a negative and with the largest
    // ratio.
    QTest::newRow("scale 7, a coefficient line missing")
        << QStringList{main, coefficients, "GAIN_RATIO=7", "SKEW=14"} << true;
    QTest::newRow("scale -7, lines missing")
        << QStringList{main, coefficients, "GAIN_RATIO=-7"} << true;
    QTest::newRow("scale 32767, lines missing")
        << QStringList{main, coefficients, "GAIN_RATIO=32767", "TILT=1"} << true;
    QTest::newRow("scale 0") << QStringList{main, coefficients, "GAIN_RATIO=0", "SKEW=3"} << true;
    QTest::newRow("port after the coefficient header")
        << QStringList{main, coefficients, "LANPort=7150"} << true;
    // Ordinary keys are accepted after the coefficient header too, but their values are held to
    // the same rule as before it: letters in a port refuse the file. The state compared afterwards
    // is then the one a refused load leaves.
    QTest::newRow("text port after the coefficient header")
        << QStringList{main, "DemoMode=1", coefficients, "LANPort=abc"} << false;
    QTest::newRow("coefficient keys before the coefficient header")
        << QStringList{main, "GAIN_RATIO=250", "WIDTH=1"} << true;
}

void TestWarpSettings::whatIsWrittenReadsBackTheSame()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, accepted);
    QCOMPARE(Load(lines), accepted);
    // Taken whether the file was accepted or refused, because the state after a refusal must also
    // be one that can be saved and read back.
    const QString first = ReadBackState();
    QVERIFY(inifile::SaveSettings());
    QByteArray written = ReadBytes(inifile::SettingsFilePath());
    // An empty model name is saved as an empty value but read as "---", so the second save differs
    // in that line and the expected bytes are adjusted first. The mid(2) drops the two-byte mark
    // that Utf16Bytes() puts in front, which would keep the text from matching inside the file. If
    // a name is set, nothing is replaced.
    written.replace(Utf16Bytes(QStringLiteral("\r\nModelName=\r\n")).mid(2),
                    Utf16Bytes(QStringLiteral("\r\nModelName=---\r\n")).mid(2));

    // A refused first load has left its message in the recorder. It is cleared so that the check
    // after the second load sees new messages alone.
    m_Prompt->boxes.clear();
    Settings.ResolutionID = 0;
    inifile::SetDefaultSettings();
    Qmsglobal::ClearGridMasks();
    QVERIFY(inifile::LoadSettings());
    QVERIFY(m_Prompt->boxes.isEmpty());
    QCOMPARE(ReadBackState(), first);
    QVERIFY(inifile::SaveSettings());
    QCOMPARE(ReadBytes(inifile::SettingsFilePath()), written);
}

void TestWarpSettings::readingLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");

    // Rows without this header test the main section, since readingLines() puts its header in
    // front of them. A refused row expects the default of its field, because a refusal puts the
    // defaults back.
    const QString coefficients = QStringLiteral("[Warpline 4 Coefficient File]");
    // The timeout is accepted from 500 to 7000, both ends included. The four rows sit on and just
    // outside these limits, so a wrong comparison operator shows up.
    QTest::newRow("LANTimeOut 499") << QStringList{"LANTimeOut=499"} << false << "LANTimeOut"
                                    << "3000";
    QTest::newRow("LANTimeOut 7001") << QStringList{"LANTimeOut=7001"} << false << "LANTimeOut"
                                     << "3000";
    QTest::newRow("LANTimeOut 500") << QStringList{"LANTimeOut=500"} << true << "LANTimeOut"
                                    << "500";
    QTest::newRow("LANTimeOut 7000") << QStringList{"LANTimeOut=7000"} << true << "LANTimeOut"
                                     << "7000";
    // The first digit alone counts, so 12 is read as 1 and accepted, while 2 is out of range and
    // refuses the file.
    QTest::newRow("DemoMode 12 is cut to 1") << QStringList{"DemoMode=12"} << true << "DemoMode"
                                             << "1";
    QTest::newRow("DemoMode 2") << QStringList{"DemoMode=2"} << false << "DemoMode"
                                << "0";
    QTest::newRow("empty ResolutionID") << QStringList{"ResolutionID="} << true << "ResolutionID"
                                        << "0";
    QTest::newRow("ResolutionID 31") << QStringList{"ResolutionID=31"} << true << "ResolutionID"
                                     << "31";
    QTest::newRow("ResolutionID 32") << QStringList{"ResolutionID=32"} << false << "ResolutionID"
                                     << "0";
    QTest::newRow("key in other case") << QStringList{"demomode=1"} << false << "DemoMode"
                                       << "0";
    QTest::newRow("unlisted key") << QStringList{"ImagePosX=5"} << false << "DemoMode"
                                  << "0";
    QTest::newRow("empty LANPort") << QStringList{"LANPort="} << false << "LANPort"
                                   << "7142";
    QTest::newRow("LANPort") << QStringList{"LANPort = 70 00"} << true << "LANPort"
                             << "7000";
    QTest::newRow("ModelName loses its blanks")
        << QStringList{"ModelName=HL U 950"} << true << "ModelName"
        << "HLU950";
    QTest::newRow("empty ModelName") << QStringList{"ModelName="} << true << "ModelName"
                                     << "---";
    QTest::newRow("ModelCode") << QStringList{"ModelCode=17001a"} << true << "ModelCode"
                               << "17001a";
    QTest::newRow("ModelCode 0") << QStringList{"ModelCode=0"} << true << "ModelCode"
                                 << "0";
    // A code that is no hexadecimal number becomes 0 and the file is still accepted, unlike
    // letters in keys such as LANPort, which refuse it.
    QTest::newRow("ModelCode not hex") << QStringList{"ModelCode=17G"} << true << "ModelCode"
                                       << "0";
    QTest::newRow("FilePath keeps blanks")
        << QStringList{"FilePath=/home/a b/c"} << true << "FilePath"
        << "/home/a b/c";
    QTest::newRow("FilePath stops at a semicolon")
        << QStringList{"FilePath=/data;old"} << true << "FilePath"
        << "/data";
    // Zero and negative factors are replaced by the default 1 without refusing the file. A
    // positive fraction is kept.
    QTest::newRow("FineAdjustment 0") << QStringList{"FineAdjustment=0"} << true << "FineAdjustment"
                                      << "1";
    QTest::newRow("FineAdjustment -2")
        << QStringList{"FineAdjustment=-2"} << true << "FineAdjustment"
        << "1";
    QTest::newRow("FineAdjustment 0.5")
        << QStringList{"FineAdjustment=0.5"} << true << "FineAdjustment"
        << "0.5";
    // Each digit is one mask value, so 1902 gives 1, 9, 0 and 2, and places beyond the line stay
    // at -1. In the two refused rows below even the leading 1 is not stored; since a refusal does
    // not clear the masks, a partly stored line would be visible here.
    QTest::newRow("Grid_XGA_X 101") << QStringList{"Grid_XGA_X=101"} << true << "GridXGA"
                                    << "1 0 1 -1 -1 -1";
    QTest::newRow("Grid_XGA_X digits") << QStringList{"Grid_XGA_X=1902"} << true << "GridXGA"
                                       << "1 9 0 2 -1 -1";
    QTest::newRow("Grid_XGA_X letter") << QStringList{"Grid_XGA_X=1a1"} << false << "GridXGA"
                                       << "-1 -1 -1 -1 -1 -1";
    QTest::newRow("Grid_XGA_X minus") << QStringList{"Grid_XGA_X=1-1"} << false << "GridXGA"
                                      << "-1 -1 -1 -1 -1 -1";
    // An empty value is not the same as a missing line: it sets the slot back to unset, so the 11
    // read earlier is gone.
    QTest::newRow("empty Grid_ key in the coefficient section")
        << QStringList{"Grid_XGA_X=11", coefficients, "Grid_XGA_X="} << true << "GridXGA"
        << "-1 -1 -1 -1 -1 -1";
    QTest::newRow("CorrectionType 10")
        << QStringList{"CorrectionType=10"} << true << "CorrectionType"
        << "10";
    QTest::newRow("CorrectionType 11")
        << QStringList{"CorrectionType=11"} << false << "CorrectionType"
        << "0";
    QTest::newRow("comment after a value") << QStringList{"DemoMode=1 ; on"} << true << "DemoMode"
                                           << "1";
    QTest::newRow("line without =") << QStringList{"just text"} << true << "DemoMode"
                                    << "0";

    // Coefficients.
    QTest::newRow("SKEW 3") << QStringList{coefficients, "GAIN_RATIO=1000", "SKEW=3"} << true
                            << "SKEW"
                            << "0.003";
    // Characters that do not belong to a whole number are dropped before the conversion: 2.5
    // becomes 25, and with the default ratio of 1000 that is 0.025. By the same rule abc leaves
    // nothing and gives 0.
    QTest::newRow("point is filtered out")
        << QStringList{coefficients, "SKEW=2.5"} << true << "SKEW"
        << "0.025";
    // At most five digits are kept, so 123456 becomes 12345 and then 12.345. Cutting does not
    // replace the range check: 99999 fits in five digits but not in 16 bits and refuses the file.
    QTest::newRow("six digits are cut")
        << QStringList{coefficients, "SKEW=123456"} << true << "SKEW"
        << "12.345";
    QTest::newRow("letters give 0") << QStringList{coefficients, "SKEW=abc"} << true << "SKEW"
                                    << "0";
    QTest::newRow("99999 rejects") << QStringList{coefficients, "SKEW=99999"} << false << "SKEW"
                                   << "0.002";
    // The ratio applies to values read from the file. A coefficient without a line stays at 0.002
    // even with a ratio of 10.
    QTest::newRow("missing line keeps 0.002")
        << QStringList{coefficients, "GAIN_RATIO=10", "SKEW=3"} << true << "TILT"
        << "0.002";
    QTest::newRow("GAIN_RATIO 0 becomes 1000")
        << QStringList{coefficients, "GAIN_RATIO=0", "SKEW=4"} << true << "GAIN_RATIO"
        << "1000";
    QTest::newRow("negative GAIN_RATIO")
        << QStringList{coefficients, "GAIN_RATIO=-1000", "SKEW=4"} << true << "SKEW"
        << "-0.004";
    QTest::newRow("GAIN_RATIO 99999 rejects")
        << QStringList{coefficients, "GAIN_RATIO=99999"} << false << "GAIN_RATIO"
        << "1000";
    // A lower bound above zero and an upper bound below zero are not taken; the defaults -400 and
    // 400 stay and the file is still accepted. Zero itself is allowed.
    QTest::newRow("SKEW_MIN 100") << QStringList{coefficients, "SKEW_MIN=100"} << true << "SKEW_MIN"
                                  << "-400";
    QTest::newRow("SKEW_MIN 0") << QStringList{coefficients, "SKEW_MIN=0"} << true << "SKEW_MIN"
                                << "0";
    QTest::newRow("SKEW_MAX -5") << QStringList{coefficients, "SKEW_MAX=-5"} << true << "SKEW_MAX"
                                 << "400";
    QTest::newRow("letters as BOW(H)_MIN")
        << QStringList{coefficients, "BOW(H)_MIN=abc"} << true << "BOW(H)_MIN"
        << "-400";
    // The section decides how strict the reading is: the same kind of text after the coefficient
    // header would keep the default and be accepted, as the row above shows, but here it refuses
    // the file.
    QTest::newRow("SKEW_MIN before the coefficient header needs digits")
        << QStringList{"SKEW_MIN=abc"} << false << "SKEW_MIN"
        << "-400";
    QTest::newRow("SKEW before the coefficient header") << QStringList{"SKEW=5"} << true << "SKEW"
                                                        << "0.005";
    QTest::newRow("letters as ResolutionX in the coefficient section")
        << QStringList{coefficients, "ResolutionX=abc"} << false << "ResolutionX"
        << "1024";
    QTest::newRow("ResolutionX in the coefficient section")
        << QStringList{coefficients, "ResolutionX=1280"} << true << "ResolutionX"
        << "1280";
    QTest::newRow("unlisted key in the coefficient section")
        << QStringList{coefficients, "SKEWED=1"} << false << "SKEW"
        << "0.002";
}

void TestWarpSettings::readingLines()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, accepted);
    QFETCH(QString, field);
    QFETCH(QString, value);
    if (field == QLatin1String("ResolutionID"))
        Settings.ResolutionID = 0;
    // Lines before the header are ignored, unlisted keys included.
    QStringList file{QStringLiteral("x=1"), QStringLiteral("DemoMode=1"),
                     QStringLiteral("[Warpline 4]")};
    file += lines;
    QCOMPARE(Load(file), accepted);
    QCOMPARE(FieldText(field), value);
    // A refusal must show exactly one message, number 197, and an accepted file none at all.
    // Comparing the whole list also catches a message that is shown twice.
    QCOMPARE(m_Prompt->TextNumbers(), accepted ? QVector<quint32>() : QVector<quint32>{197});
    if (!accepted) // all defaults again
        QCOMPARE(Settings.LANTimeOut, 3000);
}

void TestWarpSettings::coefficientsAreScaledOnce()
{
    QVERIFY(Load({QStringLiteral("[Warpline 4]"), QStringLiteral("[Warpline 4 Coefficient File]"),
                  QStringLiteral("GAIN_RATIO=0"), QStringLiteral("SKEW=3")}));
    // With the ratio 0 replaced by 1000, one division gives 3 / 1000 = 0.003. A second one would
    // give 0.000003. The save and the load below repeat the check on a file written by the code
    // itself.
    QCOMPARE(Qmsglobal::Coefficient[0], 0.003);
    QCOMPARE(Settings.GAIN_RATIO, qint16(1000));
    // Written back as the file's whole number, GAIN_RATIO as 1000.
    QVERIFY(inifile::SaveSettings());
    const QByteArray bytes = ReadBytes(inifile::SettingsFilePath());
    QVERIFY(bytes.contains(Utf16Bytes(QStringLiteral("\r\nGAIN_RATIO=1000\r\nSKEW=3\r\n")).mid(2)));
    QVERIFY(inifile::LoadSettings());
    QCOMPARE(Qmsglobal::Coefficient[0], 0.003);
}

void TestWarpSettings::missingFileKeepsTheDefaultsSilently()
{
    // Set to a value other than the default, so the 0 expected below proves that the load restored
    // the defaults although there was no file to read.
    Settings.DemoMode = 1;
    QVERIFY(!inifile::LoadSettings());
    QVERIFY(m_Prompt->boxes.isEmpty());
    QCOMPARE(Settings.DemoMode, qint16(0));
}

void TestWarpSettings::onlyTheCoefficientSectionIsNoSettingsFile()
{
    // The coefficient header starts with the same words as the main one but does not count as it.
    // A file without the main header gets its own message, 148 instead of 197, and its SKEW line
    // is not taken.
    QVERIFY(!Load({QStringLiteral("[Warpline 4 Coefficient File]"), QStringLiteral("SKEW=5")}));
    QCOMPARE(m_Prompt->TextNumbers(), QVector<quint32>{148});
    QCOMPARE(Qmsglobal::Coefficient[0], 0.002);
}

void TestWarpSettings::rejectedLineKeepsWhatDefaultsDoNotTouch()
{
    Settings.ResolutionID = 0;
    // The unlisted key Bad refuses the file after three good lines. DemoMode goes back to 0 with
    // the defaults, while ResolutionID and the grid mask keep what was read. ResolutionX after the
    // bad line must have no effect either, so 1024 is expected and not 800.
    QVERIFY(!Load({QStringLiteral("[Warpline 4]"), QStringLiteral("ResolutionID=7"),
                   QStringLiteral("Grid_FHD_Y=11"), QStringLiteral("DemoMode=1"),
                   QStringLiteral("Bad=1"), QStringLiteral("ResolutionX=800")}));
    QCOMPARE(Settings.ResolutionID, qint16(7));
    QCOMPARE(Qmsglobal::GridMaskY[3][1], qint16(1));
    QCOMPARE(Settings.DemoMode, qint16(0));
    QCOMPARE(Settings.ResolutionX, qint16(1024));
}

void TestWarpSettings::readingStopsAtTheFirstEmptyLine()
{
    // The lines after the empty one show in two ways that they are not read: Bad=1 would refuse
    // the file, and LANTimeOut=600 is a valid value that would replace 3000.
    QVERIFY(Load({QStringLiteral("[Warpline 4]"), QStringLiteral("DemoMode=1"), QString(),
                  QStringLiteral("Bad=1"), QStringLiteral("LANTimeOut=600")}));
    QCOMPARE(Settings.DemoMode, qint16(1));
    QCOMPARE(Settings.LANTimeOut, 3000);
}

void TestWarpSettings::addressCheckAfterReading()
{
    Settings.IPAddress = QStringLiteral("1.2.3");
    QVERIFY(!inifile::ValidateSettings());
    // The address is not read from the file, so the one set in memory is still there when the
    // settings are checked after reading, and it refuses a file whose lines are all good.
    QVERIFY(!Load({QStringLiteral("[Warpline 4]"), QStringLiteral("DemoMode=1")}));
    QCOMPARE(m_Prompt->TextNumbers(), QVector<quint32>{197});
    // Set again because the refused load has put the defaults back. With ConnectDevice at 0 the
    // same incomplete address passes, so the address counts only when that field is set.
    Settings.IPAddress = QStringLiteral("1.2.3");
    Settings.ConnectDevice = 0;
    QVERIFY(inifile::ValidateSettings());
    Settings.ConnectDevice = 1;
    Settings.IPAddress = QStringLiteral("127.0.0.2");
    QVERIFY(inifile::ValidateSettings());
}

void TestWarpSettings::readOnlyFileIsNotWritten()
{
    const QString path = inifile::SettingsFilePath();
    const QByteArray before =
        Utf16Lines({QStringLiteral("[Warpline 4]"), QStringLiteral("DemoMode=1")});
    QVERIFY(WriteBytes(path, before));
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // The save must fail with message 206 and leave the old bytes as they were, which rules out
    // emptying the file before finding out that it cannot be written.
    QVERIFY(!inifile::SaveSettings());
    QCOMPARE(m_Prompt->TextNumbers(), QVector<quint32>{206});
    QCOMPARE(ReadBytes(path), before);
}

void TestWarpSettings::gridMaskWrittenUpToItsFirstUnsetValue()
{
    // A slot set only in part (a hand-edited file) is written as far as it
    // is set, so the file still reads back.
    QVERIFY(Load({QStringLiteral("[Warpline 4]"), QStringLiteral("Grid_XGA_X=101")}));
    QVERIFY(inifile::SaveSettings());
    const QByteArray bytes = ReadBytes(inifile::SettingsFilePath());
    // The unset value is -1, and its minus sign would make the loader refuse the line, so writing
    // has to stop before it. FineAdjustment directly after the grid line also shows that the
    // following slots, wholly unset, get no line.
    QVERIFY(bytes.contains(
        Utf16Bytes(QStringLiteral("\r\nGrid_XGA_X=101\r\nFineAdjustment=1\r\n")).mid(2)));
    QVERIFY(inifile::LoadSettings());
    QCOMPARE(FieldText(QStringLiteral("GridXGA")), QStringLiteral("1 0 1 -1 -1 -1"));
}

// Runs the tests with a QCoreApplication and so without a display, which is why the work area is
// supplied by a function and messages are recorded.
QTEST_GUILESS_MAIN(TestWarpSettings)
#include "tst_warpsettings.moc"
