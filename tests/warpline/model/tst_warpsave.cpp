/*
 * Runs the save, open and point position code on real files in a temporary folder, while recorders
 * stand in for dialogs and message boxes. A test queues file names in m_Prompt->fileAnswers and
 * button choices in m_Prompt->answers, calls a command, and then checks its result, the recorded
 * dialogs and boxes, the bytes on disk and the state in Qmsglobal. That state and the two dialog
 * controls are global, so init sets them up again for each test. Type 1 corrections save a .wr4
 * alone; tests that need the .wrx and .tgf as well switch to type 0.
 */
#include <QtTest>

#include <QDir>
#include <QTemporaryDir>

#include <unistd.h>

#include "DataFileTestSupport.h"
#include "PromptRecorder.h"
#include "SettingsTestSupport.h"

#include "platform/UserFolders.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/NumberRules.h"
#include "warpline/model/Qmscheck.h"
#include "warpline/model/Qmsfile.h"
#include "warpline/model/SaveCommands.h"
#include "warpline/model/wrpfile.h"

namespace {

// A .tgf builder that writes a fixed block, or refuses.
class TgfRecorder : public Qmsglobal::TgfBlockBuilder
{
public:
    // Registers itself for its own lifetime, so a test has to keep the object in scope over the
    // saves. The destructor sets the builder to null and does not restore an earlier one, so two
    // recorders must not overlap.
    TgfRecorder() { Qmsglobal::SetTgfBlockBuilder(this); }
    ~TgfRecorder() override { Qmsglobal::SetTgfBlockBuilder(nullptr); }
    // A copy would clear the registered builder when it is destroyed, while the original is still
    // in use.
    TgfRecorder(const TgfRecorder&) = delete;
    TgfRecorder& operator=(const TgfRecorder&) = delete;

    bool BuildTgfBlock(clsCorrectionData& data, QByteArray& block) override
    {
        ++builds;
        // The column count in the block lets a test see which correction was passed in: 17 columns
        // give "TGF17". The block is filled even when the builder refuses, so a save that ignored
        // the result would leave a file behind.
        block = QByteArray("TGF") + QByteArray::number(data.GridHorizontal());
        return succeed;
    }
    // Counts refused builds too; 0 means that the save never got as far as the .tgf.
    int builds = 0;
    bool succeed = true;
};

} // namespace

// Data file names, the file dialogs, Save, Save As, the combined save, the
// question before changes are dropped, the window placement, and the point
// position file.
class TestWarpSave : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dataFileName_data();
    void dataFileName();
    void folderAndFileName_data();
    void folderAndFileName();
    void overwriteList();
    void saveDialogAsksAgainAfterCancel();
    void openDialog();
    void dialogFolderFallsBackToUserFolder();
    void saveWithCurrentFile();
    void saveAsMakesNewNameCurrent();
    void failedSaveAsKeepsName();
    void typeZeroSaveWhoseWrxFails();
    void typeZeroSaveWritesAllThree();
    void confirmSaveChanges_data();
    void confirmSaveChanges();
    void windowPlacement();

    void wrxSplitLines_data();
    void wrxSplitLines();
    void wrxPositionText();
    void wrxRoundTrip();
    void wrxRefused_data();
    void wrxRefused();
    void wrxEmptyLineEndsPoints();
    void wrxWriteFailureLeavesNoFile();

private:
    // Only builds the name; nothing is created on disk.
    QString Path(const QString& name) const { return m_Dir->filePath(name); }

    std::unique_ptr<TestHome> m_Home;
    std::unique_ptr<QTemporaryDir> m_Dir;
    std::unique_ptr<PromptRecorder> m_Prompt;
    std::unique_ptr<EditorRecorder> m_Editor;
    std::unique_ptr<SenderRecorder> m_Sender;
};

void TestWarpSave::init()
{
    // The per-user folder lies below this home, as dialogFolderFallsBackToUserFolder checks, so it
    // has to be there before a test asks for that folder.
    m_Home = std::make_unique<TestHome>();
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
    m_Editor = std::make_unique<EditorRecorder>();
    m_Sender = std::make_unique<SenderRecorder>();
    m_Prompt = std::make_unique<PromptRecorder>();
    // This model gives a type 1 correction. Tests of the three-file save call
    // ResetCorrectionModel(0) instead.
    ResetCorrectionModel(3);
    Qmsglobal::CurrentDataFile.clear();
    // The controls hold a folder, a file name and a filter index, which would otherwise carry over
    // from the test before.
    Qmsfile::open_comdlg = Qmsmsg::FileDialogControl();
    Qmsfile::save_comdlg = Qmsmsg::FileDialogControl();
}

void TestWarpSave::cleanup()
{
    // Takes the fixtures down in the reverse order of init, so the home goes last.
    m_Prompt.reset();
    m_Sender.reset();
    m_Editor.reset();
    m_Dir.reset();
    m_Home.reset();
}

void TestWarpSave::dataFileName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("dataFile");
    // A known extension (.wrx, .tgf or .wr4, in any case) is replaced by .wr4; any other is taken
    // as part of the name and .wr4 is added after it.
    QTest::newRow("wrx upper case") << "C:\\a\\b.WRX" << "C:\\a\\b.wr4";
    QTest::newRow("tgf") << "C:\\a\\b.tgf" << "C:\\a\\b.wr4";
    QTest::newRow("wr4") << "/home/u/b.wr4" << "/home/u/b.wr4";
    QTest::newRow("other extension") << "C:\\a\\b.txt" << "C:\\a\\b.txt.wr4";
    QTest::newRow("no extension") << "C:\\a\\b" << "C:\\a\\b.wr4";
    // Only a dot behind the last separator starts an extension, so the folder "a.d" is left whole.
    // Both kinds of slash count as separators.
    QTest::newRow("dot in a folder, backslash") << "C:\\a.d\\b" << "C:\\a.d\\b.wr4";
    QTest::newRow("dot in a folder, slash") << "/a.d/b" << "/a.d/b.wr4";
    QTest::newRow("bare name") << "b.WRX" << "b.wr4";
    // A name that begins with its only dot has no extension, so ".wrx" is kept as the name and
    // becomes ".wrx.wr4".
    QTest::newRow("leading dot") << "/x/.wrx" << "/x/.wrx.wr4";
}

void TestWarpSave::dataFileName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, dataFile);
    QCOMPARE(Qmsfile::ToDataFileName(chosen), dataFile);
}

void TestWarpSave::folderAndFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("withoutExtension");
    // The folder keeps its closing separator and is empty for a bare name, so folder and file put
    // together give the path again.
    QTest::newRow("bare") << "b.wr4" << "" << "b.wr4" << "b";
    QTest::newRow("empty") << "" << "" << "" << "";
    QTest::newRow("backslashes") << "C:\\a\\b.wr4" << "C:\\a\\" << "b.wr4" << "C:\\a\\b";
    // The last separator of either kind ends the folder, and the dot in "c.d" does not count as
    // the start of an extension.
    QTest::newRow("mixed") << "/a\\c.d/b" << "/a\\c.d/" << "b" << "/a\\c.d/b";
    QTest::newRow("folder only") << "/a/" << "/a/" << "" << "/a/";
}

void TestWarpSave::folderAndFileName()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QFETCH(QString, withoutExtension);
    QCOMPARE(Qmsfile::GetFolderName(path), folder);
    QCOMPARE(Qmsfile::GetFileName(path), file);
    QCOMPARE(Qmsfile::RemoveExtension(path), withoutExtension);
}

void TestWarpSave::overwriteList()
{
    const QString base = Path(QStringLiteral("d"));
    // An empty list means that no file would be overwritten and there is nothing to ask.
    QVERIFY(Qmsfile::ConfirmOverwrite(base + ".wr4").isEmpty());
    for (const char* ext : {".tgf", ".wrx", ".wr4"})
        QVERIFY(WriteFileBytes(base + ext, "x"));
    // Type 1: only the data file.
    QCOMPARE(Qmsfile::ConfirmOverwrite(base + ".wr4"), base + ".wr4 <233>\r\n");
    // A type 0 save writes three files, so all three are looked for and listed in the order .wr4,
    // .wrx, .tgf.
    ResetCorrectionModel(0);
    QCOMPARE(Qmsfile::ConfirmOverwrite(base + ".wr4"),
             base + ".wr4 <233>\r\n" + base + ".wrx <233>\r\n" + base + ".tgf <233>\r\n");
    // The companions are listed even when the data file itself does not exist yet.
    QFile::remove(base + ".wr4");
    QCOMPARE(Qmsfile::ConfirmOverwrite(base + ".wr4"), base + ".wrx <233>\r\n" + base + ".tgf <233>\r\n");
}

// Cancel in the overwrite question shows the dialog again with the name
// just chosen; OK takes it.
void TestWarpSave::saveDialogAsksAgainAfterCancel()
{
    const QString existing = Path(QStringLiteral("e.wr4"));
    QVERIFY(WriteFileBytes(existing, "x"));
    // The first choice, e.WRX, stands for the data file e.wr4, which exists, so the question comes
    // up and is cancelled. The second choice is the same file by its real name and is confirmed.
    m_Prompt->fileAnswers << Path(QStringLiteral("e.WRX")) << existing;
    m_Prompt->answers << Qmsmsg::AnswerCancel << Qmsmsg::AnswerOk;
    Qmsfile::save_comdlg.InitDir = m_Dir->path();
    QCOMPARE(Qmsfile::ShowSaveDialog(Qmsfile::save_comdlg, QStringLiteral("*.wr4")), existing);
    QCOMPARE(m_Prompt->dialogs.size(), 2);
    QCOMPARE(m_Prompt->dialogs.at(0).FileName, QStringLiteral("*.wr4"));
    QCOMPARE(m_Prompt->dialogs.at(0).InitDir, m_Dir->path());
    // The second dialog starts from the name as it was chosen, not from the .wr4 name made from
    // it.
    QCOMPARE(m_Prompt->dialogs.at(1).FileName, Path(QStringLiteral("e.WRX")));
    QCOMPARE(m_Prompt->TextNumbers(), (QVector<quint32>{234, 234}));
    const Qmsmsg::Box& box = m_Prompt->boxes.first();
    // The question names the file that would really be overwritten, e.wr4, although e.WRX was
    // chosen.
    QCOMPARE(box.leadText, existing + " <233>\r\n");
    QCOMPARE(box.buttons, Qmsmsg::Buttons::OkCancel);
    QCOMPARE(box.icon, Qmsmsg::Icon::Warning);

    // A cancelled dialog gives the empty text.
    m_Prompt->Clear();
    // No file answer is left in the queue, which the recorder treats as a cancelled dialog.
    QVERIFY(Qmsfile::ShowSaveDialog(Qmsfile::save_comdlg, QString()).isEmpty());
    QVERIFY(m_Prompt->boxes.isEmpty());
}

void TestWarpSave::openDialog()
{
    Qmsfile::open_comdlg.InitDir = m_Dir->path();
    // The file is not created on disk; the dialog's answer is handed back as it is.
    m_Prompt->fileAnswers << Path(QStringLiteral("a.wr4"));
    QCOMPARE(Qmscheck::ShowOpenDialog(Qmsfile::open_comdlg, QStringLiteral("*.wr4")),
             Path(QStringLiteral("a.wr4")));
    QCOMPARE(m_Prompt->dialogKinds.first(), Qmsmsg::FileDialogKind::Open);
    QCOMPARE(m_Prompt->dialogs.first().Filter,
             QStringLiteral("WR4 Files (*.wr4)|*.wr4|All Files (*.*)|*.*"));
    QCOMPARE(m_Prompt->dialogs.first().FileName, QStringLiteral("*.wr4"));

    // Type 0 with the second filter chosen last: "*.*".
    ResetCorrectionModel(0);
    // Type 0 has an extra filter for all three data files. With an index of 2 the dialog starts
    // with "*.*" in place of the name passed in.
    Qmsfile::open_comdlg.FilterIndex = 2;
    m_Prompt->Clear();
    QVERIFY(Qmscheck::ShowOpenDialog(Qmsfile::open_comdlg, QStringLiteral("*.wr4")).isEmpty());
    QCOMPARE(m_Prompt->dialogs.first().Filter,
             QStringLiteral("WR4 Files (*.wr4)|*.wr4|Data Files (*.wr4,*.wrx,*.tgf)|*.wr4;*.wrx;*.tgf|"
                            "All Files (*.*)|*.*"));
    QCOMPARE(m_Prompt->dialogs.first().FileName, QStringLiteral("*.*"));
    QCOMPARE(m_Prompt->dialogs.first().TitleText, 1u);
}

// Without an initial folder the dialogs take the folder of their file
// name, else the per-user folder.
void TestWarpSave::dialogFolderFallsBackToUserFolder()
{
    // init left InitDir empty, so the folder part of this name is used.
    Qmsfile::open_comdlg.FileName = QStringLiteral("/some/where/x.wr4");
    Qmscheck::ShowOpenDialog(Qmsfile::open_comdlg, QStringLiteral("*.wr4"));
    QCOMPARE(m_Prompt->dialogs.last().InitDir, QStringLiteral("/some/where/"));

    // Clears the folder again, so that the second call has neither a folder nor a path to take one
    // from.
    Qmsfile::open_comdlg.InitDir.clear();
    Qmsfile::open_comdlg.FileName = QStringLiteral("x.wr4");
    Qmscheck::ShowOpenDialog(Qmsfile::open_comdlg, QStringLiteral("*.wr4"));
    const QString user = m_Prompt->dialogs.last().InitDir;
    QCOMPARE(user, platform::LumoraUserFolder() + QLatin1Char('/'));
    QVERIFY(user.startsWith(m_Home->Path()));
    // The folder has to exist by the time it is offered to the dialog.
    QVERIFY(QDir(user).exists());

    // The Save dialog keeps the file part of a split name.
    Qmsfile::save_comdlg.FileName = QStringLiteral("/f/g/h.wr4");
    Qmsfile::ShowSaveDialog(Qmsfile::save_comdlg, QString());
    QCOMPARE(m_Prompt->dialogs.last().FileName, QStringLiteral("h.wr4"));
    QCOMPARE(m_Prompt->dialogs.last().InitDir, QStringLiteral("/f/g/"));
}

void TestWarpSave::saveWithCurrentFile()
{
    const QString current = Path(QStringLiteral("cur.wr4"));
    QVERIFY(WriteFileBytes(current, "old"));
    // The current file exists already, but saving to it again is no overwrite to ask about, so
    // neither a dialog nor a box may appear.
    Qmsglobal::CurrentDataFile = current;
    // -1 marks unsaved changes, and a successful save sets the value to 0.
    Qmsglobal::DataModified = -1;
    QCOMPARE(int(Qmsglobal::SaveFile()), 0);
    QVERIFY(m_Prompt->dialogs.isEmpty());
    QVERIFY(m_Prompt->boxes.isEmpty());
    QVERIFY(ReadFileBytes(current).startsWith("[Warpline 4 Data File 4]\r\n"));
    QCOMPARE(int(Qmsglobal::DataModified), 0);
    // A save remembers its folder, closing slash included, and the next dialog without a current
    // file opens there.
    QCOMPARE(Qmsglobal::Settings.FilePath, m_Dir->path() + QLatin1Char('/'));
    // The busy state has to be ended as often as it was begun.
    QCOMPARE(m_Sender->busyBegun, 1);
    QCOMPARE(m_Sender->busyEnded, 1);

    // Without a current file the dialog opens in FilePath; a cancel is -1.
    Qmsglobal::CurrentDataFile.clear();
    Qmsglobal::Settings.FilePath = QStringLiteral("/start/");
    QCOMPARE(int(Qmsglobal::SaveFile()), -1);
    QCOMPARE(m_Prompt->dialogs.last().InitDir, QStringLiteral("/start/"));
    QCOMPARE(m_Prompt->dialogs.last().FileName, QStringLiteral("*.wr4"));
}

void TestWarpSave::saveAsMakesNewNameCurrent()
{
    Qmsglobal::CurrentDataFile = Path(QStringLiteral("old.wr4"));
    // The chosen .tgf name is turned into new.wr4, and that becomes the current file.
    m_Prompt->fileAnswers << Path(QStringLiteral("new.tgf"));
    QCOMPARE(int(Qmsglobal::SaveFileAs()), 0);
    // The current name split into the dialog's folder and file name.
    QCOMPARE(m_Prompt->dialogs.first().FileName, QStringLiteral("old.wr4"));
    QCOMPARE(m_Prompt->dialogs.first().InitDir, m_Dir->path() + QLatin1Char('/'));
    QCOMPARE(Qmsglobal::CurrentDataFile, Path(QStringLiteral("new.wr4")));
    QVERIFY(QFile::exists(Path(QStringLiteral("new.wr4"))));
    // Type 1: no companion files.
    QVERIFY(!QFile::exists(Path(QStringLiteral("new.wrx"))));
    QCOMPARE(int(Qmsglobal::SaveFile()), 0);
    // Still one dialog: the second save used the new current name without asking.
    QCOMPARE(m_Prompt->dialogs.size(), 1);
}

// A read-only target: the layer's box, -2, the name and the changes kept.
void TestWarpSave::failedSaveAsKeepsName()
{
    const QString locked = Path(QStringLiteral("locked.wr4"));
    QVERIFY(WriteFileBytes(locked, "keep"));
    // Without write permission the file can be chosen and confirmed, and the failure comes only
    // when it is written.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner));
    Qmsglobal::CurrentDataFile = Path(QStringLiteral("old.wr4"));
    Qmsglobal::DataModified = -1;
    m_Prompt->fileAnswers << locked;
    QCOMPARE(int(Qmsglobal::SaveFileAs()), -2);
    // First the overwrite question, 234, as the file exists, then the message of the failed write,
    // 206.
    QCOMPARE(m_Prompt->TextNumbers(), (QVector<quint32>{234, 206}));
    QCOMPARE(Qmsglobal::CurrentDataFile, Path(QStringLiteral("old.wr4")));
    QCOMPARE(int(Qmsglobal::DataModified), -1);
    QCOMPARE(ReadFileBytes(locked), QByteArray("keep"));
}

// The .wr4 is written, the .wrx fails (a folder of that name): no .tgf,
// -2, the current name and the changes kept.
void TestWarpSave::typeZeroSaveWhoseWrxFails()
{
    ResetCorrectionModel(0);
    TgfRecorder tgf;
    // A folder of this name cannot be opened as a file for writing, so the .wrx fails after the
    // .wr4 has been written.
    QVERIFY(QDir(m_Dir->path()).mkdir(QStringLiteral("z.wrx")));
    Qmsglobal::CurrentDataFile = Path(QStringLiteral("z.wr4"));
    Qmsglobal::DataModified = -1;
    QCOMPARE(int(Qmsglobal::SaveFile()), -2);
    QVERIFY(ReadFileBytes(Path(QStringLiteral("z.wr4"))).startsWith("[Warpline 4 Data File 3]"));
    QVERIFY(!QFile::exists(Path(QStringLiteral("z.tgf"))));
    QCOMPARE(tgf.builds, 0);
    QCOMPARE(int(Qmsglobal::DataModified), -1);
    // Unlike a .wr4 that cannot be written, a failing .wrx shows no box; only the result tells the
    // caller.
    QVERIFY(m_Prompt->boxes.isEmpty());

    // SaveDataFiles itself answers -1 for this failure, which SaveFile above returned as -2. The
    // current name must not move to the file whose save failed.
    QString path = Path(QStringLiteral("z.wr4"));
    Qmsglobal::CurrentDataFile = Path(QStringLiteral("other.wr4"));
    QCOMPARE(int(Qmsglobal::SaveDataFiles(path)), -1);
    QCOMPARE(Qmsglobal::CurrentDataFile, Path(QStringLiteral("other.wr4")));
    // A named variable is used for the empty text, and an empty path is refused with -1 as well.
    QString empty;
    QCOMPARE(int(Qmsglobal::SaveDataFiles(empty)), -1);
}

void TestWarpSave::typeZeroSaveWritesAllThree()
{
    ResetCorrectionModel(0);
    TgfRecorder tgf;
    // A name without an extension gives all.wr4, and the two companions take the same base name.
    m_Prompt->fileAnswers << Path(QStringLiteral("all"));
    Qmsglobal::DataModified = -1;
    QCOMPARE(int(Qmsglobal::SaveFile()), 0);
    QCOMPARE(Qmsglobal::CurrentDataFile, Path(QStringLiteral("all.wr4")));
    QVERIFY(ReadFileBytes(Path(QStringLiteral("all.wrx"))).startsWith("[Warpline 4 Data File]\r\n0\r\n17\r\n13\r\n"));
    // 17 is also the third line of the .wrx, so both companions come from the same grid.
    QCOMPARE(ReadFileBytes(Path(QStringLiteral("all.tgf"))), QByteArray("TGF17"));
    QCOMPARE(int(Qmsglobal::DataModified), 0);

    // A builder that fails writes nothing; the save still counts.
    tgf.succeed = false;
    // Removes the file of the first save; otherwise the check below would find that one and say
    // nothing about this save.
    QVERIFY(QFile::remove(Path(QStringLiteral("all.tgf"))));
    QCOMPARE(int(Qmsglobal::SaveFile()), 0);
    QVERIFY(!QFile::exists(Path(QStringLiteral("all.tgf"))));
}

void TestWarpSave::confirmSaveChanges_data()
{
    QTest::addColumn<int>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("locked");
    // The result is 0 with nothing to save, -1 when the changes were saved, -2 when they are
    // dropped, and -3 when the caller has to stay because of a cancel or a failed save.
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("boxes");

    QTest::newRow("nothing to save") << 0 << 0 << QStringList() << false << 0 << 0;
    QTest::newRow("yes, saved") << -1 << int(Qmsmsg::AnswerYes) << QStringList{"y"} << false << -1
                                << 1;
    QTest::newRow("yes, dialog cancelled") << -1 << int(Qmsmsg::AnswerYes) << QStringList() << false
                                           << -3 << 1;
    // Three boxes: the question about the changes, the overwrite question for the existing y.wr4,
    // and the message of the failed write.
    QTest::newRow("yes, save failed") << -1 << int(Qmsmsg::AnswerYes) << QStringList{"y"} << true
                                      << -3 << 3;
    QTest::newRow("no") << -1 << int(Qmsmsg::AnswerNo) << QStringList() << false << -2 << 1;
    QTest::newRow("cancel") << -1 << int(Qmsmsg::AnswerCancel) << QStringList() << false << -3 << 1;
}

void TestWarpSave::confirmSaveChanges()
{
    QFETCH(int, modified);
    QFETCH(int, answer);
    QFETCH(QStringList, files);
    QFETCH(bool, locked);
    QFETCH(int, result);
    QFETCH(int, boxes);

    Qmsglobal::DataModified = qint16(modified);
    // 0 stands for no answer, for the row in which no question may come up.
    if (answer)
        m_Prompt->answers << Qmsmsg::Answer(answer);
    // init cleared the current file, so a Yes leads to the Save dialog, which takes its name from
    // here or counts as cancelled if there is none.
    for (const QString& file : files)
        m_Prompt->fileAnswers << Path(file);
    if (locked) {
        QVERIFY(WriteFileBytes(Path(QStringLiteral("y.wr4")), "keep"));
        QVERIFY(QFile::setPermissions(Path(QStringLiteral("y.wr4")), QFileDevice::ReadOwner));
    }
    QCOMPARE(int(Qmsglobal::ConfirmSaveChanges()), result);
    QCOMPARE(m_Prompt->boxes.size(), boxes);
    if (boxes > 0) {
        QCOMPARE(m_Prompt->boxes.first().textNumber, 199u);
        QCOMPARE(m_Prompt->boxes.first().buttons, Qmsmsg::Buttons::YesNoCancel);
    }
    // Only a successful save clears the mark. Answering No leaves it at -1, although the caller
    // may go on.
    QCOMPARE(int(Qmsglobal::DataModified), result == -1 ? 0 : modified);
}

void TestWarpSave::windowPlacement()
{
    Qmsglobal::FormPlacement form;
    form.WindowState = 0;
    form.Left = 1500.5;
    form.Top = 2500.5;
    form.Width = 13500.4;
    form.Height = 9000.6;
    // Halves go to the even neighbour: 1500.5 gives 1500 and 2500.5 gives 2500, where rounding up
    // would give 1501 and 2501. Other values go to the nearest, so 9000.6 gives 9001.
    Qmsglobal::StoreWindowPlacement(form, true);
    QCOMPARE(Qmsglobal::Settings.DialogPosX, 1500);
    QCOMPARE(Qmsglobal::Settings.DialogPosY, 2500);
    QCOMPARE(Qmsglobal::Settings.DialogSizeW, 13500);
    QCOMPARE(Qmsglobal::Settings.DialogSizeH, 9001);

    // Closing while maximized: the state is kept, then the normal placement.
    Qmsglobal::FormPlacement maximized{2, 0, 0, 28800, 16200};
    // A maximized window stores its state alone; its 28800 by 16200 must not replace the normal
    // size.
    Qmsglobal::StoreWindowPlacement(maximized, true);
    QCOMPARE(Qmsglobal::Settings.DialogWindowState, 2);
    QCOMPARE(Qmsglobal::Settings.DialogSizeW, 13500);
    Qmsglobal::FormPlacement normal{0, 300, 400, 12000, 8000};
    // With false the state is left alone, so the 2 stored before survives although this placement
    // has state 0, and only position and size are taken.
    Qmsglobal::StoreWindowPlacement(normal, false);
    QCOMPARE(Qmsglobal::Settings.DialogWindowState, 2);
    QCOMPARE(Qmsglobal::Settings.DialogPosX, 300);
    QCOMPARE(Qmsglobal::Settings.DialogSizeH, 8000);
}

void TestWarpSave::wrxSplitLines_data()
{
    QTest::addColumn<int>("split");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("split 3") << 3 << QStringList{"2", "2", "400", "640"};
    QTest::newRow("split 1") << 1 << QStringList{"1", "2", "1", "640"};
    QTest::newRow("split 2") << 2 << QStringList{"2", "1", "400", "1"};
    QTest::newRow("split 0") << 0 << QStringList{"1", "1", "1", "1"};
}

void TestWarpSave::wrxSplitLines()
{
    QFETCH(int, split);
    QFETCH(QStringList, lines);
    ResetCorrectionModel(1);
    Qmsglobal::CorrectionData->SetDataSplitType(split);
    const QString path = Path(QStringLiteral("s.wrx"));
    QVERIFY(wrpfile::WriteWrxFile(path));
    const QStringList written = QString::fromLatin1(ReadFileBytes(path)).split(QStringLiteral("\r\n"));
    QCOMPARE(written.mid(0, 8), (QStringList{"[Warpline 4 Data File]", "0", "17", "11", "1280", "800",
                                             "1280", "800"}));
    QCOMPARE(written.mid(8, 4), lines);
    // 12 header lines, 17 * 11 = 187 points and the empty text behind the last line end make 200.
    QCOMPARE(written.size(), 12 + 17 * 11 + 1);
    QCOMPARE(written.last(), QString());

    // The split read back from lines 9 and 10.
    QVERIFY(wrpfile::ReadWrxFile(path));
    QCOMPARE(Qmsglobal::FileCorrectionData->DataSplitType(), split);
}

void TestWarpSave::wrxPositionText()
{
    ResetCorrectionModel(0);
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    const clsCorrectionPoint& first = data.CorrectionPoint(0, 0);
    // A correction is an offset from the point's initial position, so subtracting that position
    // puts the point exactly at the wanted place.
    data.SetPointParam(7, 0, 0, 12.3456789 - first.InitialPositionHorizontal(),
                       0.5 - first.InitialPositionVertical(), false);
    const clsCorrectionPoint& second = data.CorrectionPoint(1, 0);
    data.SetPointParam(7, 1, 0, 100 - second.InitialPositionHorizontal(),
                       200 - second.InitialPositionVertical(), false);
    // Both values lie near the edge of six decimals: 0.00005 must not turn into exponent notation,
    // and -0.0000004 rounds to zero.
    const clsCorrectionPoint& third = data.CorrectionPoint(2, 0);
    data.SetPointParam(7, 2, 0, 0.00005 - third.InitialPositionHorizontal(),
                       -0.0000004 - third.InitialPositionVertical(), false);
    // The file holds positions, not the corrections set above, so the points are recalculated
    // before writing.
    data.CalcAllPoints(false);
    const QString path = Path(QStringLiteral("p.wrx"));
    QVERIFY(wrpfile::WriteWrxFile(path));
    const QStringList lines = QString::fromLatin1(ReadFileBytes(path)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.value(12), QStringLiteral("12.345679\t0.500000"));
    QCOMPARE(lines.value(13), QStringLiteral("100.000000\t200.000000"));
    // The small negative value is written as a plain zero, without a minus sign.
    QCOMPARE(lines.value(14), QStringLiteral("0.000050\t0.000000"));
}

// Read back, each point's position (recomputed) is the written one rounded
// to 6 decimals, carried by its coarse correction alone.
void TestWarpSave::wrxRoundTrip()
{
    ResetCorrectionModel(5);
    FillFixedCorrection(0);
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    // Thirds and sevenths have no finite decimal form, so this point shows the loss from rounding
    // to six decimals.
    data.SetPointParam(7, 3, 2, 1.0 / 3, -2.0 / 7, false);
    data.CalcAllPoints(false);
    const QString path = Path(QStringLiteral("r.wrx"));
    QVERIFY(wrpfile::WriteWrxFile(path));
    QVERIFY(wrpfile::ReadWrxFile(path));
    clsCorrectionData& read = *Qmsglobal::FileCorrectionData;
    QCOMPARE(read.GridHorizontal(), 121);
    QCOMPARE(read.GridVertical(), 76);
    QCOMPARE(read.ResolutionHorizontal(), 1920);
    QCOMPARE(int(read.GeometricType()), 1);
    QCOMPARE(read.ThinGridPointX(), 5);
    // The file has no place for the separate kinds of correction, so the tilt is 0 after reading.
    QCOMPARE(read.CorrectionData(0, CorrectionKind::SkewTilt, 0), 0.0);
    read.CalcAllPoints(false);
    for (int v = 0; v < 76; ++v)
        for (int h = 0; h < 121; ++h) {
            // Does the rounding of the file by calculation: 0.33333333 * 1e6 = 333333.33, which
            // rounds to 333333 and gives 0.333333.
            const double expectedH =
                NumberRules::RoundHalfEven(data.CorrectionPoint(h, v).CurrentPositionHorizontal() * 1e6) / 1e6;
            const double expectedV =
                NumberRules::RoundHalfEven(data.CorrectionPoint(h, v).CurrentPositionVertical() * 1e6) / 1e6;
            // The tolerance is a thousand times finer than the file's last decimal, so it allows
            // for floating-point noise but not for a wrong digit.
            QVERIFY(qAbs(read.CorrectionPoint(h, v).CurrentPositionHorizontal() - expectedH) < 1e-9);
            QVERIFY(qAbs(read.CorrectionPoint(h, v).CurrentPositionVertical() - expectedV) < 1e-9);
        }
    // The correction being edited is not touched.
    QString why;
    // Puts back the point changed at the start of the test, since the check below expects the
    // fixed correction everywhere.
    data.SetPointParam(7, 3, 2, FixedCoarseH(3, 2), FixedCoarseV(3, 2), false);
    QVERIFY2(HoldsFixedCorrection(&why), qPrintable(why));
}

void TestWarpSave::wrxRefused_data()
{
    QTest::addColumn<QStringList>("lines");
    // The rest of the header and two points of the grid. Fewer points than the grid has is not
    // itself a reason to refuse, as wrxEmptyLineEndsPoints shows, so each row fails for the reason
    // in its name.
    const QStringList tail{"1", "1", "1", "1", "0\t0", "16\t0"};
    // The first line has to match exactly; even one blank at its end is refused.
    QTest::newRow("trailing blank in the header")
        << (QStringList{"[Warpline 4 Data File] ", "0", "2", "2", "16", "16", "16", "16"} + tail);
    QTest::newRow("one column")
        << (QStringList{"[Warpline 4 Data File]", "0", "1", "2", "16", "16", "16", "16"} + tail);
    QTest::newRow("one row")
        << (QStringList{"[Warpline 4 Data File]", "0", "2", "1", "16", "16", "16", "16"} + tail);
    QTest::newRow("258 columns")
        << (QStringList{"[Warpline 4 Data File]", "0", "258", "2", "16", "16", "16", "16"} + tail);
    QTest::newRow("138 rows")
        << (QStringList{"[Warpline 4 Data File]", "0", "2", "138", "16", "16", "16", "16"} + tail);
    QTest::newRow("32767 squared")
        << (QStringList{"[Warpline 4 Data File]", "0", "32767", "32767", "16", "16", "16", "16"} + tail);
    QTest::newRow("zero width")
        << (QStringList{"[Warpline 4 Data File]", "0", "2", "2", "0", "16", "16", "16"} + tail);
    QTest::newRow("negative height")
        << (QStringList{"[Warpline 4 Data File]", "0", "2", "2", "16", "-16", "16", "16"} + tail);
    QTest::newRow("size no number")
        << (QStringList{"[Warpline 4 Data File]", "0", "two", "2", "16", "16", "16", "16"} + tail);
    QTest::newRow("no sizes") << QStringList{"[Warpline 4 Data File]", "0", "2"};
    QTest::newRow("point without tab")
        << (QStringList{"[Warpline 4 Data File]", "0", "2", "2", "16", "16", "16", "16"} + tail
            + QStringList{"0 16"});
    // A grid of 2 by 2 has four points; the two in the tail and these three make five.
    QTest::newRow("more points than the grid")
        << (QStringList{"[Warpline 4 Data File]", "0", "2", "2", "16", "16", "16", "16"} + tail
            + QStringList{"0\t16", "16\t16", "1\t1"});
    // The header of a .wr4 file must not be accepted as that of a point position file.
    QTest::newRow("data file header") << QStringList{"[Warpline 4 Data File 3]"};
}

void TestWarpSave::wrxRefused()
{
    QFETCH(QStringList, lines);
    const QString path = Path(QStringLiteral("bad.wrx"));
    QVERIFY(WriteFileBytes(path, AsciiLines(lines)));
    QVERIFY(!wrpfile::ReadWrxFile(path));
    // A refused read still leaves an object in place, so code that uses FileCorrectionData
    // afterwards does not meet a null pointer.
    QVERIFY(Qmsglobal::FileCorrectionData);
    // The reader shows no message; its caller learns of the failure from the result alone.
    QVERIFY(m_Prompt->boxes.isEmpty());
}

void TestWarpSave::wrxEmptyLineEndsPoints()
{
    // The blanks around " 3 " and " -1 " are ignored. The empty line ends the points, so the 16,
    // 16 added behind it is not read, and the file is still accepted with one point out of four.
    const QStringList lines{"[Warpline 4 Data File]", "0", "2", "2", "16", "16", "16", "16",
                            "2", "1", "8", "1", " 3 \t -1 ", ""};
    QByteArray bytes = AsciiLines(lines) + "16\t16\r\n";
    bytes.replace("\r\n", "\n"); // LF alone ends lines too
    const QString path = Path(QStringLiteral("e.wrx"));
    QVERIFY(WriteFileBytes(path, bytes));
    QVERIFY(wrpfile::ReadWrxFile(path));
    const clsCorrectionData& read = *Qmsglobal::FileCorrectionData;
    QCOMPARE(read.GridHorizontal(), 2);
    QCOMPARE(read.DataSplitType(), 2);
    const clsCorrectionPoint& p = read.CorrectionPoint(0, 0);
    // The file gives a position, while the object keeps the distance from the initial position as
    // its coarse correction.
    QCOMPARE(p.CorrectionPointCoarseHorizontal(), 3 - p.InitialPositionHorizontal());
    QCOMPARE(p.CorrectionPointCoarseVertical(), -1 - p.InitialPositionVertical());
    // A point that was not read keeps a correction of 0.
    QCOMPARE(read.CorrectionPoint(0, 1).CorrectionPointCoarseHorizontal(), 0.0);
    // The split position follows the new object's own panel.
    QCOMPARE(int(read.SplitVertical()), 8);
}

void TestWarpSave::wrxWriteFailureLeavesNoFile()
{
    // The folder is not created for the caller; the write simply fails.
    QVERIFY(!wrpfile::WriteWrxFile(Path(QStringLiteral("missing/folder.wrx"))));
    const QString locked = Path(QStringLiteral("locked"));
    QVERIFY(QDir(m_Dir->path()).mkdir(QStringLiteral("locked")));
    // The folder can still be entered and listed, but no file can be created in it.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Root is not held back by permission bits, so the write would succeed and the check has to be
    // left out.
    if (::geteuid() != 0) {
        QVERIFY(!wrpfile::WriteWrxFile(locked + QStringLiteral("/x.wrx")));
        // Hidden entries are listed too, so that a temporary file left behind would also be
        // noticed.
        QVERIFY(QDir(locked).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
    }
    // Write permission is given back so that the temporary folder can be removed in cleanup.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              | QFileDevice::ExeOwner));
}

QTEST_GUILESS_MAIN(TestWarpSave)
#include "tst_warpsave.moc"
