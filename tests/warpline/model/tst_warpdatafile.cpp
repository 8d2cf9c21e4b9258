/*
 * Runs the reader, the writer and the header probe of wrpfile on small files made in a temporary
 * directory, with results read from the shared model in Qmsglobal. The parser keeps its state in
 * wrpfile between calls, so init() clears the flags and rebuilds the model before each test row.
 * Recorders stand in for message boxes and file dialogs: a test queues its answers before the load
 * and afterwards compares the text numbers shown. Typically a test passes its lines through
 * Write() and Load(), whose flag chooses the parser for older versions.
 */
#include <QtTest>

#include <QBuffer>
#include <QTemporaryDir>

#include "DataFileTestSupport.h"
#include "PromptRecorder.h"
#include "SettingsTestSupport.h"

#include "warpline/model/CorrectionState.h"
#include "warpline/model/Qmscheck.h"
#include "warpline/model/SaveCommands.h"
#include "warpline/model/wrpfile.h"

// The correction data file: the three versions written against golden
// files and read back, the reader's tolerance and refusals, the older
// versions, the 4K subsampling and the header probe.
class TestWarpDataFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void goldenFiles_data();
    void goldenFiles();
    void writerNumberForms();
    void readerLines_data();
    void readerLines();
    void outOfRangeValueIsClampedInTheTarget();
    void splitLineEndsAreaMove();
    void olderVersions_data();
    void olderVersions();
    void tabFormDeclinedAppliesNothing();
    void tabFormOfferedSaveAs();
    void oldestHeader();
    void subsampledFourKFile();
    void version5FineGridRefused();
    void probe_data();
    void probe();
    void probeKeepsOutputsTheFileLacks();

private:
    QString Write(const QString& name, const QStringList& lines);
    bool Load(const QString& path, bool older);

    // Held by pointer so that init() can give each test row a new directory, settings home and set
    // of recorders, and cleanup() can end them before the next row.
    std::unique_ptr<QTemporaryDir> m_Dir;
    std::unique_ptr<TestHome> m_Home;
    std::unique_ptr<PromptRecorder> m_Prompt;
    std::unique_ptr<EditorRecorder> m_Editor;
};

void TestWarpDataFile::init()
{
    m_Home = std::make_unique<TestHome>();
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
    m_Editor = std::make_unique<EditorRecorder>();
    m_Prompt = std::make_unique<PromptRecorder>();
    ResetCorrectionModel(3);
    // These values outlive a test: the 4K test, for example, leaves SubsampleGrid true and
    // FileGridX at 257. Without the reset the next test would start from them.
    Qmsglobal::CurrentDataFile.clear();
    wrpfile::UseOlderParser = false;
    wrpfile::SubsampleGrid = false;
    wrpfile::FileGridX = 0;
}

void TestWarpDataFile::cleanup()
{
    // Released in the reverse order of their creation in init(), so the recorders go before the
    // directory and the settings home.
    m_Prompt.reset();
    m_Editor.reset();
    m_Dir.reset();
    m_Home.reset();
}

// Returns the full path of the file written, or an empty string if writing failed.
QString TestWarpDataFile::Write(const QString& name, const QStringList& lines)
{
    const QString path = m_Dir->filePath(name);
    if (!WriteFileBytes(path, AsciiLines(lines)))
        return QString();
    return path;
}

// LoadDataFile takes the path by reference and may replace it after a Save As. The copy keeps
// callers simple but hides the new path, so the Save As test calls LoadDataFile directly.
bool TestWarpDataFile::Load(const QString& path, bool older)
{
    wrpfile::UseOlderParser = older;
    QString p = path;
    return wrpfile::LoadDataFile(p);
}

void TestWarpDataFile::goldenFiles_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("inverseMode");
    QTest::addColumn<int>("split");
    QTest::addColumn<QString>("golden");
    QTest::addColumn<QString>("header");
    // The version follows from the model: the fine grid with inverse mode 1 gives version 5, the
    // fine grid with mode 0 gives version 4, and the coarse grid gives version 3.
    QTest::newRow("version 5, 65 x 49") << 3 << 1 << 3 << "v5_65x49.wr4" << "[Warpline 4 Data File 5]";
    QTest::newRow("version 4, 65 x 49") << 3 << 0 << 1 << "v4_65x49.wr4" << "[Warpline 4 Data File 4]";
    QTest::newRow("version 3, 17 x 13") << 0 << 0 << 2 << "v3_17x13.wr4" << "[Warpline 4 Data File 3]";
}

// Written from a fixed correction byte for byte as the golden file, then
// read back into a fresh correction with every value equal.
void TestWarpDataFile::goldenFiles()
{
    QFETCH(int, entry);
    QFETCH(int, inverseMode);
    QFETCH(int, split);
    QFETCH(QString, golden);
    QFETCH(QString, header);

    ResetCorrectionModel(entry);
    Qmsglobal::InverseMode = qint16(inverseMode);
    FillFixedCorrection(split);
    QString path = m_Dir->filePath(golden);
    QVERIFY(wrpfile::SaveDataFile(path));
    const QByteArray written = ReadFileBytes(path);
    // With this variable set, the golden file is first replaced by the bytes just written, so the
    // comparison below then holds by itself. Set it when the format is meant to change.
    if (qEnvironmentVariableIsSet("LUMORA_UPDATE_GOLDEN"))
        QVERIFY(WriteFileBytes(GoldenPath(golden), written));
    QCOMPARE(written, ReadFileBytes(GoldenPath(golden)));

    const QList<QByteArray> lines = written.split('\n');
    // Splitting at the line feed leaves the carriage return on each line, so it is added to the
    // expected header.
    QCOMPARE(lines.first(), (header + QStringLiteral("\r")).toLatin1());
    const bool fine = Qmsglobal::CorrectionData->GeometricType() == 1;
    QCOMPARE(written.contains("RESOLUTION(H)=1024\r\nRESOLUTION(V)=768\r\n"), fine);

    // Read back into a fresh correction, with another inverse mode set.
    ResetCorrectionModel(entry);
    // Mode 2 is what neither version 4 nor version 5 stands for, so a mode set by the reader is
    // visible. Version 3 carries no mode and has to leave the 2 in place.
    Qmsglobal::InverseMode = 2;
    // Version 3 is read by the parser for older versions, the other two by the current one.
    QVERIFY(Load(path, !fine));
    QString why;
    QVERIFY2(HoldsFixedCorrection(&why), qPrintable(why));
    QCOMPARE(Qmsglobal::CorrectionData->DataSplitType(), split);
    QCOMPARE(int(Qmsglobal::InverseMode), fine ? inverseMode : 2);
    QVERIFY(m_Prompt->boxes.isEmpty());
}

// The number forms of the writer on a grid of three columns: 0.5, 3, -0.25
// and the row 0, 1.5, -2.
void TestWarpDataFile::writerNumberForms()
{
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    data.SetResolution(1024, 768, 3, 2, 1, 1, 1);
    // The grid counts are also kept in Qmsglobal, apart from the correction object, so the test
    // sets both to the same 3 x 2.
    Qmsglobal::GridCountX = 3;
    Qmsglobal::GridCountY = 2;
    data.SetCorrectionParam(0, CorrectionKind::SkewTilt, 0.5, -0.25, false);
    data.SetPointParam(7, 0, 0, 0, 3, false);
    data.SetPointParam(7, 1, 0, 1.5, -0.25, false);
    data.SetPointParam(7, 2, 0, -2, 0, false);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextStream stream(&buffer);
    QVERIFY(wrpfile::WriteDataFile(stream));
    // The text stream holds its output back, so the byte array may be incomplete before the flush.
    stream.flush();
    const QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.value(1), QStringLiteral("SKEW1=0.5"));
    // Index 0 is the header and SKEW1 is at index 1, so TILT1 at index 5 leaves one line for each
    // of the four quadrants.
    QCOMPARE(lines.value(5), QStringLiteral("TILT1=-0.25"));
    QVERIFY(lines.contains(QStringLiteral("POINTX(0)=0,1.5,-2")));
    QVERIFY(lines.contains(QStringLiteral("POINTY(0)=3,-0.25,0")));
    QVERIFY(lines.contains(QStringLiteral("POINTX(1)=0,0,0")));
    // The last element is empty because the file ends with a line end. The split section is
    // written even without a split, with both values 0.
    QCOMPARE(lines.mid(lines.size() - 4),
             QStringList({"[Warpline 4 Split Data]", "HORIZONTAL=0", "VERTICAL=0", ""}));
}

void TestWarpDataFile::readerLines_data()
{
    QTest::addColumn<QStringList>("parameterLines");
    QTest::addColumn<QStringList>("pointLines");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QVector<quint32>>("texts");
    QTest::addColumn<double>("skew");

    const QVector<quint32> none;
    const QVector<quint32> refused{197};
    // A read that fails leaves SKEW of quadrant 0 at its previous 7.
    QTest::newRow("blanks and a comment") << QStringList{"SKEW 1 = 0.5 ; note"} << QStringList()
                                          << true << none << 0.5;
    QTest::newRow("plain") << QStringList{"SKEW1=0.5"} << QStringList() << true << none << 0.5;
    // Keys are case-sensitive, while the older header in another test is accepted in lower case.
    QTest::newRow("lower-case key") << QStringList{"skew1=0.5"} << QStringList() << false << refused
                                    << 7.0;
    // SKEW1 is valid and comes first, yet the old 7 remains: one bad line refuses the whole file,
    // not just itself.
    QTest::newRow("quadrant 5") << QStringList{"SKEW1=0.5", "SKEW5=0"} << QStringList() << false
                                << refused << 7.0;
    QTest::newRow("index suffix leaves no digit") << QStringList{"SKEW10=0"} << QStringList()
                                                  << false << refused << 7.0;
    // With the suffix of two digits taken off, SKEW101 becomes SKEW1 and is read. SKEW10 above is
    // left without a quadrant digit and is refused.
    QTest::newRow("index suffix dropped") << QStringList{"SKEW101=0.5"} << QStringList() << true
                                          << none << 0.5;
    // Blanks around the key and inside it are dropped, but a tab is not, so the key stays unknown.
    QTest::newRow("tab in the key") << QStringList{"SKEW\t1=0.5"} << QStringList() << false
                                    << refused << 7.0;
    // The limit is 400. In a file such a value refuses the read, although the parser by itself
    // would clamp it.
    QTest::newRow("above the limit") << QStringList{"SKEW1=500"} << QStringList() << false
                                     << refused << 7.0;
    QTest::newRow("grid line among parameters") << QStringList{"GRIDX=65"} << QStringList() << false
                                                << refused << 7.0;
    // The point section already has GRIDX=65. A second value that does not match the model's grid
    // is refused with a text number of its own.
    QTest::newRow("grid differs") << QStringList{"SKEW1=0.5"} << QStringList{"GRIDX=64"} << false
                                  << QVector<quint32>{274} << 7.0;
    // The grid has 49 rows numbered 0 to 48, so 49 is the first row outside.
    QTest::newRow("point row outside the grid") << QStringList{"SKEW1=0.5"}
                                                << QStringList{"POINTX(49)=0"} << false << refused
                                                << 7.0;
    QTest::newRow("short point row") << QStringList{"SKEW1=0.5"} << QStringList{"POINTX(0)=1,2"}
                                     << false << refused << 7.0;
    QTest::newRow("row text no number") << QStringList{"SKEW1=0.5"}
                                        << QStringList{"POINTX(a)=1"} << false << refused << 7.0;
    // The point section skips keys it does not know, while the parameter section refuses them.
    QTest::newRow("unknown keys in the point section")
        << QStringList{"SKEW1=0.5"} << QStringList{"COLOUR=3", "RESOLUTION(H)=5", "POINTZ(0)=1"}
        << true << none << 0.5;
    // Nothing after the empty line is looked at, so the row that could not be parsed does no harm
    // and the read succeeds with what came before.
    QTest::newRow("empty line ends reading") << QStringList{"SKEW1=0.5", ""}
                                             << QStringList{"POINTX(0)=x"} << true << none << 0.5;
}

// A version 4 file on entry 3 with the given lines; a refused file leaves
// the whole correction as it was.
void TestWarpDataFile::readerLines()
{
    QFETCH(QStringList, parameterLines);
    QFETCH(QStringList, pointLines);
    QFETCH(bool, ok);
    QFETCH(QVector<quint32>, texts);
    QFETCH(double, skew);

    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    data.SetCorrectionParam(0, CorrectionKind::SkewTilt, 7, 0, false);
    data.SetPointParam(7, 0, 0, 9, 9, false);
    Qmsglobal::InverseMode = 2;
    // The address is kept to show that a read fills the existing object and does not replace it.
    // The reference above would dangle otherwise, so the identity is compared before the data is
    // read through it.
    const clsCorrectionData* object = Qmsglobal::CorrectionData.get();

    QStringList lines{"[Warpline 4 Data File 4]"};
    lines << parameterLines << "[Warpline 4 Point Data]" << "GRIDX=65" << "GRIDY=49" << pointLines;
    QCOMPARE(Load(Write("f.wr4", lines), false), ok);
    QCOMPARE(m_Prompt->TextNumbers(), texts);
    QCOMPARE(static_cast<const clsCorrectionData*>(Qmsglobal::CorrectionData.get()), object);
    QCOMPARE(data.CorrectionData(0, CorrectionKind::SkewTilt, 0), skew);
    // This holds for the successful rows too: none of them has a valid point row, and points a
    // file does not mention keep their values.
    QCOMPARE(data.CorrectionPoint(0, 0).CorrectionPointCoarseHorizontal(), 9.0);
    // The header's inverse mode comes with a successful read only.
    QCOMPARE(int(Qmsglobal::InverseMode), ok ? 0 : 2);
}

// Without a read in progress the parameter parser works on the correction
// itself: a value above the limit is clamped and marked.
void TestWarpDataFile::outOfRangeValueIsClampedInTheTarget()
{
    wrpfile::ResetParseState();
    // A clamped value still returns 0, so the result alone does not reveal it. That is the purpose
    // of the mark tested below.
    QCOMPARE(wrpfile::ParseParameter(QStringLiteral("SKEW1"), QStringLiteral("500")), 0);
    QCOMPARE(Qmsglobal::CorrectionData->CorrectionData(0, CorrectionKind::SkewTilt, 0), 400.0);
    QVERIFY(wrpfile::BadValueFound);
    QVERIFY(!wrpfile::AllValuesInRange());
    // Exponents are understood, so this is -1000, clamped to -250. The digit in the key counts
    // from 1, hence quadrant index 3 for BOW(V)4.
    QCOMPARE(wrpfile::ParseParameter(QStringLiteral("BOW(V)4"), QStringLiteral("-1e3")), 0);
    QCOMPARE(Qmsglobal::CorrectionData->CorrectionData(1, CorrectionKind::Bow, 3), -250.0);
    // Because the digits start at 1, SKEW0 is refused like an unknown key with -1. A key without
    // any digit has its own result, -8.
    QCOMPARE(wrpfile::ParseParameter(QStringLiteral("SKEW0"), QStringLiteral("1")), -1);
    QCOMPARE(wrpfile::ParseParameter(QStringLiteral("WARP1"), QStringLiteral("1")), -1);
    QCOMPARE(wrpfile::ParseParameter(QStringLiteral("SKEW"), QStringLiteral("1")), -8);
}

void TestWarpDataFile::splitLineEndsAreaMove()
{
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    data.SetDataSplitType(1);
    // Area move is current and a split is set, so the file below has something to end. Its
    // HORIZONTAL=0 turns the split type to 0 and the current correction back to 0.
    data.SetCurrentCorrection(CorrectionKind::AreaMove);
    QStringList lines{"[Warpline 4 Data File 5]"};
    lines << "[Warpline 4 Split Data]" << "HORIZONTAL=0";
    QVERIFY(Load(Write("s.wr4", lines), false));
    QCOMPARE(data.DataSplitType(), 0);
    QCOMPARE(data.CurrentCorrection(), 0);
    QCOMPARE(int(Qmsglobal::InverseMode), 1);
    QCOMPARE(int(Qmsglobal::DirectFormFlag), 1);

    // Both values are non-zero and give split type 3. The vertical line comes first here, so the
    // reader must not depend on their order.
    lines = QStringList{"[Warpline 4 Data File 5]", "[Warpline 4 Split Data]", "VERTICAL=384",
                        "HORIZONTAL=512"};
    QVERIFY(Load(Write("s.wr4", lines), false));
    QCOMPARE(data.DataSplitType(), 3);
}

void TestWarpDataFile::olderVersions_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<double>("pointY0");
    QTest::addColumn<QVector<quint32>>("texts");

    // In this form a quadrant digit has no effect: SKEW3 reaches all four quadrants, just like the
    // plain SKEW of the next row.
    QTest::newRow("2.0, quadrant digit dropped") << "[Warpline Data File 2.0]"
                                                 << QStringList{"SKEW3=1.5", "KEY-BALANCE(H)=3"}
                                                 << -2.0 << QVector<quint32>();
    QTest::newRow("2.0, no digit") << "[warpline data file 2.0]" << QStringList{"SKEW=1.5"} << -2.0
                                   << QVector<quint32>();
    // The warning with text 255 does not stop the load, so the values are applied as in the 2.0
    // rows.
    QTest::newRow("4 ... 2, warning first") << "[Warpline 4 Data File 2]"
                                            << QStringList{"SKEW07=1.5", "PIN-BALANCE(V)=1"}
                                            << -2.0 << QVector<quint32>{255};
    // Version 3 does keep the quadrants apart, so all four lines are needed to get 1.5 everywhere,
    // and POINTY keeps its sign.
    QTest::newRow("version 3") << "[Warpline 4 Data File 3]"
                               << QStringList{"SKEW1=1.5", "SKEW2=1.5", "SKEW3=1.5", "SKEW4=1.5"}
                               << 2.0 << QVector<quint32>();
}

// Parameters without quadrant reach all four quadrants; POINTY is negated
// below the tab form; version 3 keeps the inverse mode.
void TestWarpDataFile::olderVersions()
{
    QFETCH(QString, header);
    QFETCH(QStringList, parameters);
    QFETCH(double, pointY0);
    QFETCH(QVector<quint32>, texts);

    ResetCorrectionModel(0);
    Qmsglobal::InverseMode = 2;
    QStringList lines{header};
    lines << parameters << "[Warpline 4 Point Data]" << "GRIDX=17" << "GRIDY=13"
          << PointLineText("POINTY", 0, 17, [](int c) { return c == 0 ? 2.0 : c == 1 ? -1.0 : 0.0; })
          << PointLineText("POINT", 1, 17, [](int) { return 0.5; })
          << PointLineText("POINTX", 0, 17, [](int c) { return c * 0.25; });
    QVERIFY(Load(Write("old.wr4", lines), true));
    QCOMPARE(m_Prompt->TextNumbers(), texts);
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    for (int q = 0; q < 4; ++q)
        QCOMPARE(data.CorrectionData(0, CorrectionKind::SkewTilt, q), 1.5);
    QCOMPARE(data.CorrectionPoint(0, 0).CorrectionPointCoarseVertical(), pointY0);
    QCOMPARE(data.CorrectionPoint(1, 0).CorrectionPointCoarseVertical(), -pointY0 / 2);
    // The horizontal row is not negated in any of the forms: column 3 holds 3 * 0.25 = 0.75.
    QCOMPARE(data.CorrectionPoint(3, 0).CorrectionPointCoarseHorizontal(), 0.75);
    // A line with "POINT" but not "POINTX" counts as a vertical line.
    QCOMPARE(data.CorrectionPoint(5, 1).CorrectionPointCoarseVertical(), pointY0 < 0 ? -0.5 : 0.5);
    QCOMPARE(int(Qmsglobal::InverseMode), 2);
    QVERIFY(wrpfile::IsCurrentForm());
}

void TestWarpDataFile::tabFormDeclinedAppliesNothing()
{
    ResetCorrectionModel(0);
    // The answer has to be queued before the load, as the question comes up during the read.
    // Cancel is followed by text 148, a failed load and no file dialog.
    m_Prompt->answers << Qmsmsg::AnswerCancel;
    const QStringList lines{"[Warpline 4 Data File]", "SKEW=1.5"};
    QVERIFY(!Load(Write("tab.wr4", lines), true));
    QCOMPARE(m_Prompt->TextNumbers(), (QVector<quint32>{236, 148}));
    QCOMPARE(m_Prompt->boxes.first().buttons, Qmsmsg::Buttons::OkCancel);
    QCOMPARE(Qmsglobal::CorrectionData->CorrectionData(0, CorrectionKind::SkewTilt, 0), 0.0);
    QVERIFY(m_Prompt->dialogs.isEmpty());
}

// The tab form read after OK: POINTY as it stands, then Save As; the saved
// file becomes the caller's path and is written in the current form.
void TestWarpDataFile::tabFormOfferedSaveAs()
{
    ResetCorrectionModel(0);
    m_Prompt->answers << Qmsmsg::AnswerOk;
    // The name has no extension on purpose: saving adds .wr4 for the data file and .wrx for the
    // position file next to it.
    const QString chosen = m_Dir->filePath(QStringLiteral("converted"));
    m_Prompt->fileAnswers << chosen;
    const QStringList lines{"[Warpline 4 Data File]",
                            "SKEW=1.5",
                            "[Warpline 4 Point Data]",
                            "GRIDX=17",
                            "GRIDY=13",
                            PointLineText("POINTY", 0, 17, [](int c) { return c == 0 ? 2.0 : 0.0; })};
    QString path = Write("tab.wr4", lines);
    wrpfile::UseOlderParser = true;
    QVERIFY(wrpfile::LoadDataFile(path));
    QCOMPARE(m_Prompt->TextNumbers(), QVector<quint32>{236});
    QCOMPARE(m_Prompt->dialogKinds, QList<Qmsmsg::FileDialogKind>{Qmsmsg::FileDialogKind::Save});
    QCOMPARE(path, chosen + QStringLiteral(".wr4"));
    QCOMPARE(Qmsglobal::CurrentDataFile, path);
    QCOMPARE(Qmsglobal::CorrectionData->CorrectionPoint(0, 0).CorrectionPointCoarseVertical(), 2.0);
    const QByteArray saved = ReadFileBytes(path);
    // The model is the coarse entry 0, so the file is saved as version 3. The parameter read
    // without a quadrant is written with one.
    QVERIFY(saved.startsWith("[Warpline 4 Data File 3]\r\nSKEW1=1.5\r\n"));
    QVERIFY(saved.contains("POINTY(0)=2,0,"));
    // The point position file holds the positions of the read correction.
    const QByteArray wrx = ReadFileBytes(chosen + QStringLiteral(".wrx"));
    // Twelve lines come before the first position, so index 12 is the point in column 0 and row 0.
    // Each line has two numbers of six decimals with a tab between them.
    const QList<QByteArray> wrxLines = wrx.split('\n');
    const clsCorrectionPoint& p = Qmsglobal::CorrectionData->CorrectionPoint(0, 0);
    QCOMPARE(wrxLines.value(12), QByteArray::number(p.CurrentPositionHorizontal(), 'f', 6) + '\t'
                                     + QByteArray::number(p.CurrentPositionVertical(), 'f', 6) + '\r');
    // Recomputed before the save: the coarse correction moved the point.
    QVERIFY(p.CurrentPositionVertical() != p.InitialPositionVertical());
}

void TestWarpDataFile::oldestHeader()
{
    ResetCorrectionModel(0);
    // A file with nothing but this header gives text 203. With one more line after it, as in the
    // next case, it gives 290.
    QVERIFY(!Load(Write("v1.wr4", {"[Warpline Data File]"}), true));
    QCOMPARE(m_Prompt->TextNumbers(), QVector<quint32>{203});
    // The recorder adds up the texts of all loads, so it is emptied between the cases to compare
    // each one by itself.
    m_Prompt->Clear();
    QVERIFY(!Load(Write("v1.wr4", {"[Warpline Data File]", "SKEW=1"}), true));
    QCOMPARE(m_Prompt->TextNumbers(), QVector<quint32>{290});
    m_Prompt->Clear();
    // The header has to be the very first line, and not even a comment may precede it. An empty
    // first line ends the reading at once and gives text 148 instead.
    QVERIFY(!Load(Write("c.wr4", {"; comment", "[Warpline 4 Data File 4]"}), false));
    QCOMPARE(m_Prompt->TextNumbers(), QVector<quint32>{290});
    m_Prompt->Clear();
    QVERIFY(!Load(Write("e.wr4", {"", "[Warpline 4 Data File 4]"}), false));
    QCOMPARE(m_Prompt->TextNumbers(), QVector<quint32>{148});
    m_Prompt->Clear();
    QVERIFY(!Load(Write("n.wr4", {"[Warpline 4 Data File 7]"}), false));
    QCOMPARE(m_Prompt->TextNumbers(), QVector<quint32>{290});
}

// A version 4 file of 257 x 137 on the 4096 x 2176 entry (65 x 35): every
// fourth column of every fourth row.
void TestWarpDataFile::subsampledFourKFile()
{
    ResetCorrectionModel(7);
    QStringList lines{"[Warpline 4 Data File 4]"};
    lines << "[Warpline 4 Point Data]" << "GRIDX=257" << "GRIDY=137" << "RESOLUTION(H)=4096"
          << "RESOLUTION(V)=2176";
    // Each value names its own source, as the column stays below 1000. Point (64, 34) has to hold
    // 136256, which is row 136 and column 256; the vertical rows are negative so that the axes
    // cannot be mixed up.
    for (int r = 0; r < 137; ++r)
        lines << PointLineText("POINTX", r, 257, [r](int c) { return r * 1000.0 + c; });
    for (int r = 0; r < 137; ++r)
        lines << PointLineText("POINTY", r, 257, [r](int c) { return -(r * 1000.0 + c); });
    const QString path = Write("4k.wr4", lines);

    qint16 type = -1;
    qint32 columns = 0, rows = 0, width = 0, height = 0;
    // The probe already reports the reduced grid: (257 - 1) / 4 + 1 = 65 and (137 - 1) / 4 + 1 =
    // 35. The caller can compare this with the table before loading.
    QCOMPARE(int(wrpfile::ReadDataFileHeader(path, type, columns, rows, width, height)), 0);
    QCOMPARE(int(type), 1);
    QCOMPARE(columns, 65);
    QCOMPARE(rows, 35);
    QCOMPARE(width, 4096);
    QCOMPARE(height, 2176);

    QVERIFY(Load(path, false));
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    for (int v = 0; v < 35; ++v)
        for (int h = 0; h < 65; ++h) {
            const clsCorrectionPoint& p = data.CorrectionPoint(h, v);
            QCOMPARE(p.CorrectionPointCoarseHorizontal(), 4 * v * 1000.0 + 4 * h);
            QCOMPARE(p.CorrectionPointCoarseVertical(), -(4 * v * 1000.0 + 4 * h));
        }
    QVERIFY(wrpfile::SubsampleGrid);
    QCOMPARE(int(wrpfile::FileGridX), 257);
}

// Taking every fourth point is reserved for version 4. The same 257 columns in a version 5 file
// count as a grid that differs from the model, even on the 4K entry.
void TestWarpDataFile::version5FineGridRefused()
{
    ResetCorrectionModel(7);
    const QStringList lines{"[Warpline 4 Data File 5]", "[Warpline 4 Point Data]", "GRIDX=257"};
    QVERIFY(!Load(Write("v5.wr4", lines), false));
    QCOMPARE(m_Prompt->TextNumbers(), QVector<quint32>{274});
}

void TestWarpDataFile::probe_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");

    QTest::newRow("newer version") << QStringList{"[Warpline 4 Data File 7]", "GRIDX=1"} << -2
                                   << -1 << 0 << 0;
    // Unlike the reader, the probe passes over lines before the header. A version too new gives -2
    // and leaves type and sizes alone, but with three digits the header is not recognised and the
    // result is -1.
    QTest::newRow("version 99") << QStringList{"junk", "[warpline 4 data file 99]"} << -2 << -1 << 0
                                << 0;
    QTest::newRow("version 100") << QStringList{"[Warpline 4 Data File 100]"} << -1 << -1 << 0 << 0;
    // The result is -1 because the rows are missing, yet the outputs found before that are filled
    // in. A caller therefore has to look at the result before using them.
    QTest::newRow("version 3 needs GRIDY")
        << QStringList{"[Warpline 4 Data File 3]", "[Warpline 4 Point Data]", "GRIDX = 17"} << -1
        << 0 << 17 << 0;
    QTest::newRow("version 3") << QStringList{"[Warpline 4 Data File 3]", "SKEW1=0",
                                              "[Warpline 4 Point Data]", "GRIDX=17", "GRIDY=13"}
                               << 0 << 0 << 17 << 13;
    // Version 5 is complete only with RESOLUTION(V), so the probe fails here and reports the sizes
    // as they stand in the file.
    QTest::newRow("version 5 needs RESOLUTION(V)")
        << QStringList{"[Warpline 4 Data File 5]", "[Warpline 4 Point Data]", "GRIDX=257",
                       "GRIDY=137"}
        << -1 << 1 << 257 << 137;
    QTest::newRow("version 4 of 257 x 137")
        << QStringList{"[Warpline 4 Data File 4]", "[Warpline 4 Point Data]", "GRIDX=257",
                       "GRIDY=137", "RESOLUTION(V)=2176"}
        << 0 << 1 << 65 << 35;
    // The same step of four applies to 241 columns: (241 - 1) / 4 + 1 = 61.
    QTest::newRow("version 4 of 241 x 137")
        << QStringList{"[Warpline 4 Data File 4]", "[Warpline 4 Point Data]", "GRIDX=241",
                       "GRIDY=137", "RESOLUTION(V)=2176"}
        << 0 << 1 << 61 << 35;
    // The grid lines count only after the point section has started, so both sizes stay 0.
    QTest::newRow("sizes before the point section")
        << QStringList{"[Warpline 4 Data File 3]", "GRIDX=17", "GRIDY=13"} << -1 << 0 << 0 << 0;
    QTest::newRow("no header") << QStringList{"[Warpline 4 Point Data]", "GRIDY=13"} << -1 << -1 << 0
                               << 0;
}

void TestWarpDataFile::probe()
{
    QFETCH(QStringList, lines);
    QFETCH(int, result);
    QFETCH(int, type);
    QFETCH(int, columns);
    QFETCH(int, rows);

    // The start values equal the expected values of outputs that are not set, so a row also
    // notices an output written too early.
    qint16 t = -1;
    qint32 c = 0, r = 0, w = 0, h = 0;
    QCOMPARE(int(wrpfile::ReadDataFileHeader(Write("p.wr4", lines), t, c, r, w, h)), result);
    QCOMPARE(int(t), type);
    QCOMPARE(c, columns);
    QCOMPARE(r, rows);
    // The probe must not disturb the state of the real reader, and it reports failures through its
    // result alone, without a message box.
    QVERIFY(!wrpfile::DataHeaderFound);
    QVERIFY(m_Prompt->boxes.isEmpty());
}

void TestWarpDataFile::probeKeepsOutputsTheFileLacks()
{
    qint16 t = 1;
    // Different start values show which outputs were written. GRIDY alone completes a version 3
    // probe, so the columns and the panel size keep what the caller passed in.
    qint32 c = 5, r = 6, w = 7, h = 8;
    const QStringList lines{"[Warpline 4 Data File 3]", "[Warpline 4 Point Data]", "GRIDY=11"};
    QCOMPARE(int(wrpfile::ReadDataFileHeader(Write("k.wr4", lines), t, c, r, w, h)), 0);
    QCOMPARE(int(t), 0);
    QCOMPARE(c, 5);
    QCOMPARE(r, 11);
    QCOMPARE(w, 7);
    QCOMPARE(h, 8);
    QCOMPARE(int(wrpfile::ReadDataFileHeader(m_Dir->filePath(QStringLiteral("missing.wr4")), t, c, r,
                                             w, h)),
             -1);
}

// Creates a core application without a user interface, which is enough here because the recorders
// answer the boxes and dialogs.
QTEST_GUILESS_MAIN(TestWarpDataFile)
#include "tst_warpdatafile.moc"
