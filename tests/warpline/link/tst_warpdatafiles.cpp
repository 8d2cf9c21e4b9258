/*
 * Opens, sends and resets correction data through QmscomProc and StandLib, and checks what reaches
 * the simulated projector and what the editor holds afterwards. ResetCorrectionModel puts the
 * editor on one resolution entry, and sendtest::ModelFor, called after the Bench is built, fits
 * the projector side to an entry; a test gives the two different entries when the resolution has
 * to change. Entries 0 to 2 are of type 0 and use .tgf blocks, entries 3 to 11 are of type 1 and
 * use .wr4 point grids. The program folder, the memory dialog and the Qmsglobal values are shared
 * by the tests, so each test sets up what it relies on.
 */
#include <QSaveFile>
#include <QTextStream>
#include <QtTest>

#include "../model/PromptRecorder.h"
#include "SendTestSupport.h"
#include "warpline/link/DataFiles.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/WarpData.h"
#include "warpline/model/SaveCommands.h"
#include "warpline/model/StandLib.h"
#include "warpline/model/UndoRedoLib.h"
#include "warpline/model/wrpfile.h"

// Opening data files and the default data, against the projector
// simulator and the default files the build wrote beside the program.
class tst_warpdatafiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void defaultNames_data();
    void defaultNames();
    void defaultFilesExist();
    void openUnknownExtension();
    void openCancelled();
    void resetSendsTheDefaults();
    void resetWithAMissingFile();
    void resetStopsAtAFailure();
    void tgfFileCancelledAtTheMemory();
    void tgfFileToTheChosenMemory();
    void tgfFileNotATgfBlock();
    void tgfFileRefusedIsSentAgain_data();
    void tgfFileRefusedIsSentAgain();
    void failedReadRestoresTheEditor();
    void openWr4AppliesIt();
    void olderFileTakesTheProjectorsResolution();
};

void tst_warpdatafiles::initTestCase()
{
    sendtest::Home();
    // The default files are looked for below this folder, so it has to be set before a test asks
    // for DefaultDataFolder.
    Qmsresource::SetProgramFolder(QStringLiteral(LUMORA_BIN_DIR "/Tools"));
}

// Runs after each test, also after one that a failed check ended early. Without it a memory dialog
// or a program folder set by one test would still be in force in the next.
void tst_warpdatafiles::cleanup()
{
    QmscomProc::SetMemoryDialog(nullptr);
    Qmsresource::SetProgramFolder(QStringLiteral(LUMORA_BIN_DIR "/Tools"));
}

// Digits 1 to 3 name the data for that memory, and digit 0 the data the editor itself gets at a
// reset. Type 0 has no file for digit 0, and a digit above 3 has none for either type; both give
// an empty name.
void tst_warpdatafiles::defaultNames_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("digit");
    QTest::addColumn<QString>("name");
    QTest::newRow("xga type 0, memory 3") << 0 << 3 << "xga3.tgf";
    QTest::newRow("type 0 has no digit 0") << 0 << 0 << "";
    QTest::newRow("wxga type 0") << 1 << 1 << "wxga1.tgf";
    QTest::newRow("wuxga type 0") << 2 << 2 << "wuxga2.tgf";
    QTest::newRow("xga type 1") << 3 << 0 << "xga0.wr4";
    QTest::newRow("wxga type 1, memory 2") << 4 << 2 << "wxga2.wr4";
    QTest::newRow("wuxga type 1") << 5 << 1 << "wuxga1.wr4";
    QTest::newRow("fhd") << 6 << 3 << "fhd3.wr4";
    QTest::newRow("dci4k") << 7 << 1 << "dci4k1.wr4";
    QTest::newRow("4kuhd") << 8 << 2 << "4kuhd2.wr4";
    QTest::newRow("2560 x 1792") << 9 << 1 << "wuxga1(p).wr4";
    QTest::newRow("1792 x 1152") << 10 << 0 << "wxga0(p).wr4";
    QTest::newRow("1280 x 1024") << 11 << 3 << "xga3(p).wr4";
    QTest::newRow("digit 4") << 5 << 4 << "";
}

void tst_warpdatafiles::defaultNames()
{
    QFETCH(int, id);
    QFETCH(int, digit);
    QFETCH(QString, name);
    const clsResolutionList list;
    QCOMPARE(QmscomProc::DefaultDataFileName(list.Resolution(id), qint16(digit)), name);
    // A grid that fits no row.
    clsResolution other = list.Resolution(5);
    // The copy keeps the 1920 x 1200 size of entry 5 and changes only the grid to 61 x 38. The
    // empty name shows that the grid takes part in the lookup and not just the size.
    other.GridHorizontal = 61;
    other.GridVertical = 38;
    QCOMPARE(QmscomProc::DefaultDataFileName(other, 1), QString());
}

void tst_warpdatafiles::defaultFilesExist()
{
    // Every name of the table was written by the build, as reset data of
    // its entry.
    const clsResolutionList list;
    int files = 0;
    for (int id = 0; id < clsResolutionList::EntryCount; ++id) {
        for (qint16 digit = 0; digit <= 3; ++digit) {
            const QString name = QmscomProc::DefaultDataFileName(list.Resolution(id), digit);
            if (name.isEmpty())
                continue;
            const QString path = QmscomProc::DefaultDataFolder() + QLatin1Char('/') + name;
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
            ++files;
            if (list.Resolution(id).GeometricType == 0) {
                // A .tgf file is a binary block without the header that ReadDataFileHeader reads,
                // so its form is all that is checked.
                QVERIFY(StandLib::IsTgfData(sendtest::ReadAll(path)));
                continue;
            }
            qint16 type = -1;
            qint32 columns = 0, rows = 0, width = 0, height = 0;
            QCOMPARE(wrpfile::ReadDataFileHeader(path, type, columns, rows, width, height),
                     qint16(0));
            QCOMPARE(int(type), 1);
            QCOMPARE(columns, list.Resolution(id).GridHorizontal);
            QCOMPARE(rows, list.Resolution(id).GridVertical);
        }
    }
    // Guards the loop itself: if the names came back empty, each file would be skipped and nothing
    // tested. Three type-0 entries with 3 files and nine type-1 entries with 4 make 9 + 36 = 45.
    QCOMPARE(files, 3 * 3 + 9 * 4);
}

// The extension decides before the content matters: the test never writes notes.txt, and the
// result is still -3 with box 232.
void tst_warpdatafiles::openUnknownExtension()
{
    ResetCorrectionModel(3);
    PromptRecorder prompt;
    prompt.fileAnswers << sendtest::Home().filePath(QStringLiteral("notes.txt"));
    Qmsglobal::Settings.FilePath = sendtest::Home().path();
    QCOMPARE(QmscomProc::OpenDataFile(), -3);
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({232}));
    // The dialog opened in FilePath with "*.wr4"; FilePath follows the
    // chosen folder.
    QCOMPARE(prompt.dialogs.size(), 1);
    QCOMPARE(prompt.dialogs.first().FileName, QStringLiteral("*.wr4"));
    QCOMPARE(prompt.dialogs.first().InitDir, sendtest::Home().path());
    // FilePath was set without a slash at the end and comes back with one. It is updated although
    // the file was not opened.
    QCOMPARE(Qmsglobal::Settings.FilePath, sendtest::Home().path() + QLatin1Char('/'));
}

void tst_warpdatafiles::openCancelled()
{
    ResetCorrectionModel(3);
    PromptRecorder prompt;
    // No file answer is queued, which the recorder treats as a cancelled dialog: -2.
    QCOMPARE(QmscomProc::OpenDataFile(), -2);
    // Unsaved changes and Cancel at the question: nothing opens.
    Qmsglobal::DataModified = 1;
    prompt.answers << Qmsmsg::AnswerCancel;
    QCOMPARE(QmscomProc::OpenDataFile(), -1);
    // Still the one dialog of the first call: the question about unsaved changes comes before the
    // file dialog, and its Cancel has a result of its own, -1.
    QCOMPARE(prompt.dialogs.size(), 1);
}

void tst_warpdatafiles::resetSendsTheDefaults()
{
    ResetCorrectionModel(5);
    shelltest::Bench bench;
    PromptRecorder prompt;
    sendtest::ModelFor(5);
    // Moves a point and, below, sets the mode to 2, so that the zero point and the mode 0 checked
    // at the end can only come from the reset.
    Qmsglobal::CorrectionData->SetPointParam(CorrectionKind::CorrectionPointCoarse, 3, 3, 5, 5,
                                             false);
    auto& warp = bench.projector.State().warp;
    warp.geometricMode = 2;
    QCOMPARE(QmscomProc::ResetToDefault(), 0);
    QVERIFY(prompt.boxes.isEmpty());
    // Memories 1, 2 and 3, then the editor's data only applied: four
    // whole sets of 121 x 76 points, each closed by its end block.
    QList<int> memories;
    for (const auto& block : warp.warpBlocks)
        if (block.count == 0)
            memories << block.memory;
    QCOMPARE(memories, QList<int>({1, 2, 3, 255}));
    // warpData holds one set, the last, with 8 bytes a point: 121 x 76 = 9196 points, 73568 bytes.
    QCOMPARE(warp.warpData.size(), 121 * 76 * 8);
    // The projector's correction is switched off at the end, the editor
    // holds the reset data of digit 0.
    QCOMPARE(int(warp.geometricMode), 0);
    QCOMPARE(Qmsglobal::CorrectionData->CorrectionPoint(3, 3).CorrectionPointCoarseHorizontal(),
             0.0);
    QCOMPARE(Qmsglobal::ResolutionList.CurrentID(), 5);
    QVERIFY(!Qmscom::ProjectorConnected);
}

void tst_warpdatafiles::resetWithAMissingFile()
{
    ResetCorrectionModel(5);
    shelltest::Bench bench;
    PromptRecorder prompt;
    sendtest::ModelFor(5);
    // The home folder holds no default files, so the reset stops with -1 and box 293 before any
    // point data (03 CB) goes out.
    Qmsresource::SetProgramFolder(sendtest::Home().path());
    QCOMPARE(QmscomProc::ResetToDefault(), -1);
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({293}));
    QCOMPARE(sendtest::CountFrames(bench.projector.ReceivedFrames(), 0x03, 0xCB), 0);
    // Without a projector nothing starts.
    prompt.Clear();
    Qmsglobal::Settings.IPAddress.clear();
    QCOMPARE(QmscomProc::ResetToDefault(), -2);
}

// All four files are present, so this is not the missing-file case: the reset gets as far as
// reading xga1.wr4 and fails there.
void tst_warpdatafiles::resetStopsAtAFailure()
{
    ResetCorrectionModel(3);
    shelltest::Bench bench;
    PromptRecorder prompt;
    sendtest::ModelFor(3);
    // The default files of entry 3 with memory 1's made unreadable.
    QTemporaryDir program;
    // QFile::copy creates no folders, so Default has to exist before the files are copied.
    QDir().mkpath(program.filePath(QStringLiteral("Default")));
    for (const char* name : {"xga1.wr4", "xga2.wr4", "xga3.wr4", "xga0.wr4"})
        QVERIFY(
            QFile::copy(QmscomProc::DefaultDataFolder() + QLatin1Char('/') + QLatin1String(name),
                        program.filePath(QStringLiteral("Default/")) + QLatin1String(name)));
    QFile broken(program.filePath(QStringLiteral("Default/xga1.wr4")));
    QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a data file\r\n");
    // Closing writes out the buffered text; before that the reset could still find an empty file.
    broken.close();
    // The temporary folder is deleted when this test returns, and cleanup then points the program
    // folder back to the real files.
    Qmsresource::SetProgramFolder(program.path());
    const qint32 result = QmscomProc::ResetToDefault();
    // The failure of the first file, not 0; nothing was sent.
    QVERIFY(result < 0);
    QCOMPARE(sendtest::CountFrames(bench.projector.ReceivedFrames(), 0x03, 0xCB), 0);
}

void tst_warpdatafiles::tgfFileCancelledAtTheMemory()
{
    ResetCorrectionModel(0);
    shelltest::Bench bench;
    PromptRecorder prompt;
    sendtest::ModelFor(0);
    // A dialog returning false stands for Cancel. It gives -6 without a box, as the single 273
    // checked at the end shows, and no block (03 C1) is sent.
    QmscomProc::SetMemoryDialog([]() { return false; });
    const QString path = QmscomProc::DefaultDataFolder() + QStringLiteral("/xga2.tgf");
    QCOMPARE(QmscomProc::OpenTgfFile(path, false), -6);
    QCOMPARE(sendtest::CountFrames(bench.projector.ReceivedFrames(), 0x03, 0xC1), 0);
    // A point-grid correction takes no .tgf file.
    ResetCorrectionModel(3);
    // The type of the correction being edited decides, not the file: the same path now gives -4.
    QCOMPARE(QmscomProc::OpenTgfFile(path, false), -4);
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({273}));
}

void tst_warpdatafiles::tgfFileToTheChosenMemory()
{
    ResetCorrectionModel(0);
    shelltest::Bench bench;
    PromptRecorder prompt;
    sendtest::ModelFor(0);
    // The dialog hands its choice over in MemorySelection and returns only whether to go on.
    // Memory 3 is used although the file is called xga2, so the digit in the name plays no part
    // here.
    QmscomProc::SetMemoryDialog([]() {
        Qmsglobal::MemorySelection = 3;
        return true;
    });
    const QString path = QmscomProc::DefaultDataFolder() + QStringLiteral("/xga2.tgf");
    QCOMPARE(QmscomProc::OpenDataFilePath(path), 0);
    const auto& warp = bench.projector.State().warp;
    QCOMPARE(warp.tgfCount, 1);
    QCOMPARE(int(warp.tgfMemory), 3);
    // The 1024 x 768 grid has 17 x 13 = 221 points, and 8 x 221 + 216 = 1984 bytes are sent. The
    // left() is needed because the file's last byte is not.
    QCOMPARE(warp.tgfBlock, sendtest::ReadAll(path).left(1984));
    QVERIFY(prompt.boxes.isEmpty());
}

void tst_warpdatafiles::tgfFileNotATgfBlock()
{
    ResetCorrectionModel(0);
    shelltest::Bench bench;
    PromptRecorder prompt;
    sendtest::ModelFor(0);
    const QString path = sendtest::Home().filePath(QStringLiteral("short.tgf"));
    QVERIFY(StandLib::WriteBinaryFile(path, QByteArray(100, 'x')));
    QVERIFY(!StandLib::SendTgfFile(path));
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({148}));
    // The block is checked before connecting: the simulator did not even see a connection.
    QCOMPARE(bench.projector.AcceptedCount(), 0);
}

void tst_warpdatafiles::tgfFileRefusedIsSentAgain_data()
{
    QTest::addColumn<int>("refusals");
    QTest::addColumn<QVector<quint32>>("boxes");
    QTest::newRow("taken the second time") << 1 << QVector<quint32>{225};
    // The user said OK and the file did not arrive: a box says why.
    QTest::newRow("refused again") << 2 << QVector<quint32>{225, 142};
}

void tst_warpdatafiles::tgfFileRefusedIsSentAgain()
{
    QFETCH(int, refusals);
    QFETCH(QVector<quint32>, boxes);
    ResetCorrectionModel(0);
    shelltest::Bench bench;
    PromptRecorder prompt;
    prompt.answers << Qmsmsg::AnswerOk;
    sendtest::ModelFor(0);
    const QString path = QmscomProc::DefaultDataFolder() + QStringLiteral("/xga1.tgf");
    // Each script refuses one block. With one queued the second sending is taken, with two both
    // fail. For() limits the refusal to 03 C1, so the enabling command between the two sendings
    // still works.
    for (int i = 0; i < refusals; ++i)
        bench.projector.PushScript(pjsim::ReplyScript::Refused(0x02, 0x03).For(0x03, 0xC1));
    // The result stays that of the first sending.
    QVERIFY(!StandLib::SendTgfFile(path));
    QCOMPARE(prompt.TextNumbers(), boxes);
    const QList<QByteArray> frames = bench.projector.ReceivedFrames();
    QCOMPARE(sendtest::CountFrames(frames, 0x03, 0xC1), 2);
    // On OK the type-0 correction is enabled once, and then the block is sent again.
    QCOMPARE(bench.projector.State().warp.enableType0Count, 1);
    // Without writing the mode.
    QCOMPARE(sendtest::CountFrames(frames, 0x03, 0xB1), 0);
    QCOMPARE(bench.projector.State().warp.tgfCount, refusals == 1 ? 1 : 0);
}

// Reading a file of another resolution must be all or nothing: after a failure the old entry,
// grid, points, settings and undo history have to be back.
void tst_warpdatafiles::failedReadRestoresTheEditor()
{
    ResetCorrectionModel(3);
    PromptRecorder prompt;
    Qmsglobal::CorrectionData->SetPointParam(CorrectionKind::CorrectionPointCoarse, 4, 4, 2, 3,
                                             false);
    auto step = std::make_shared<clsUndoData>();
    // Gives the history a step to lose; on an empty history the undo check at the end could not
    // succeed.
    step->AddData(7, 4, 4, 0, 0, 2, 3, 0, 0, 0, 0, 0);
    UndoRedoLib::AddUndoData(step);
    // A file of entry 4 (1280 x 800) whose values are refused.
    const QString path = sendtest::Home().filePath(QStringLiteral("bad.wr4"));
    QByteArray bytes =
        sendtest::ReadAll(QmscomProc::DefaultDataFolder() + QStringLiteral("/wxga1.wr4"));
    // If the text were not found, replace would change nothing, the file would load and the -7
    // below would not come.
    bytes.replace("SKEW1=0", "SKEW1=99999");
    QVERIFY(StandLib::WriteBinaryFile(path, bytes));
    const qint16 setting = Qmsglobal::Settings.ResolutionID;
    QCOMPARE(QmscomProc::LoadAndSendDataFile(path, false, false), -7);
    QCOMPARE(Qmsglobal::ResolutionList.CurrentID(), 3);
    // 1024 / 16 + 1 = 65 columns, those of entry 3; the refused file's grid has 1280 / 16 + 1 =
    // 81.
    QCOMPARE(Qmsglobal::CorrectionData->GridHorizontal(), 65);
    QCOMPARE(Qmsglobal::CorrectionData->CorrectionPoint(4, 4).CorrectionPointCoarseHorizontal(),
             2.0);
    // GridCountX is kept apart from the correction data, so it needs restoring too and is checked
    // separately.
    QCOMPARE(int(Qmsglobal::GridCountX), 65);
    QCOMPARE(Qmsglobal::Settings.ResolutionID, setting);
    QVERIFY(UndoRedoLib::CurrentHistory().IsUndoPossible());
}

void tst_warpdatafiles::openWr4AppliesIt()
{
    ResetCorrectionModel(3);
    shelltest::Bench bench;
    PromptRecorder prompt;
    EditorRecorder editor;
    // The projector matches entry 4, the file's resolution, while the editor starts on entry 3.
    // The ID 4 checked below therefore comes from the file.
    sendtest::ModelFor(4);
    const QString path = QmscomProc::DefaultDataFolder() + QStringLiteral("/wxga2.wr4");
    Qmsglobal::DataModified = 0;
    QCOMPARE(QmscomProc::OpenDataFilePath(path), 0);
    // A work file is loaded, not sent.
    QCOMPARE(Qmsglobal::ResolutionList.CurrentID(), 4);
    QVERIFY(bench.projector.ReceivedFrames().isEmpty());
    QVERIFY(editor.calls.contains(QStringLiteral("UpDatefrmImage")));
    // From File > Open it is applied: TargetMemory 255.
    ResetCorrectionModel(3);
    prompt.fileAnswers << path;
    EditorRecorder second;
    Qmsglobal::Settings.IPAddress = QStringLiteral("127.0.0.2");
    // The simulator's port is asked for at run time; together with the address and model code it
    // lets OpenDataFile reach the projector.
    Qmsglobal::Settings.LANPort = QString::number(bench.projector.Port());
    Qmsglobal::Settings.ModelCode = shelltest::kModelCode;
    QCOMPARE(QmscomProc::OpenDataFile(), 0);
    QCOMPARE(Qmsglobal::CurrentDataFile, path);
    QCOMPARE(int(Qmsglobal::DataModified), 0);
    const auto& warp = bench.projector.State().warp;
    QVERIFY(!warp.warpBlocks.isEmpty());
    QCOMPARE(int(warp.warpBlocks.last().memory), 255);
    // One set of the file's grid: 800 / 16 + 1 = 51 rows by 81 columns, 8 bytes a point.
    QCOMPARE(warp.warpData.size(), 81 * 51 * 8);
}

void tst_warpdatafiles::olderFileTakesTheProjectorsResolution()
{
    // An older type-0 file of 17 x 11 points is taken for 1920 x 1200;
    // a 1280 x 800 projector makes File > Open load it once more with the
    // other resolution, and it is applied there.
    ResetCorrectionModel(2);
    const QString path = sendtest::Home().filePath(QStringLiteral("older.wr4"));
    {
        // The inner block ends the life of file and stream before the path is opened again.
        // QSaveFile writes to a temporary file and puts it in place at commit, so the stream must
        // be flushed first or its buffered text would be lost.
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QTextStream stream(&file);
        stream.setCodec("ISO-8859-1");
        QVERIFY(wrpfile::WriteDataFile(stream));
        stream.flush();
        QVERIFY(file.commit());
    }
    // The editor now holds neither entry 2, for which the file was written, nor entry 1, so the ID
    // 1 checked below has to come from the second load.
    ResetCorrectionModel(3);
    shelltest::Bench bench;
    PromptRecorder prompt;
    // The grid cannot tell the two sizes apart: 1920 / 16 = 120 and 1200 / 120 + 1 = 11 rows, 1280
    // / 16 = 80 and 800 / 80 + 1 = 11 rows. Only the connected projector settles it.
    sendtest::ModelFor(1);
    prompt.fileAnswers << path;
    QCOMPARE(QmscomProc::OpenDataFile(), 0);
    QCOMPARE(Qmsglobal::ResolutionList.CurrentID(), 1);
    QCOMPARE(Qmsglobal::CurrentDataFile, path);
    const auto& warp = bench.projector.State().warp;
    QCOMPARE(warp.tgfCount, 1);
    QCOMPARE(int(warp.tgfMemory), 255);
    // The 17 x 11 block: 8 x 187 + 217 bytes, the last not sent.
    QCOMPARE(warp.tgfBlock.size(), 8 * 187 + 216);
    QVERIFY(prompt.boxes.isEmpty());
}

QTEST_GUILESS_MAIN(tst_warpdatafiles)
#include "tst_warpdatafiles.moc"
