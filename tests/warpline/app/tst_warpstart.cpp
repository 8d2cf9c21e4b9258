/*
 * Runs the tool's start-up and shut-down code inside a Qt test process, and in one test as two
 * child processes, against temporary folders. Nearly everything under test hangs on process-wide
 * state: the settings, the loaded text module, the installed prompt, the environment and the
 * current folder. So init() resets part of it before a test, and the tests that change more put it
 * back themselves, mostly before their checks, because a failed check returns from the function at
 * once. Where a call blocks in a modal box or dialog, the helper that answers it has to be armed
 * before the call.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "../../support/PrivateMounts.h"
#include "../../support/TestHelpers.h"
#include "../model/PromptRecorder.h"
#include "../link/BoxAnswerer.h"
#include "warpline/app/Qmsstart.h"
#include "warpline/app/SingleInstance.h"
#include "warpline/editor/CorrectionView.h"
#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/DataFiles.h"
#include "warpline/link/EnumMonitors.h"
#include "warpline/link/LumoraLink.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/QmsmsgShell.h"
#include "warpline/link/Qmsresource.h"
#include "warpline/link/ShellState.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/SaveCommands.h"
#include "warpline/model/inifile.h"

using lumoratest::ReadOnlyFolder;

// Start-up and shut-down of the tool: language rules, the fixed failure
// box of a missing text module, the single-instance rule, placement, the
// busy cursor, the work folder, and the placeholder window.
class tst_warpstart : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls initTestCase() once and init() before each test function, and again before each
    // row of a data-driven one. A slot ending in _data fills the rows for the slot of the same
    // name, so the two names have to stay in step.
    void initTestCase();
    void init();
    void languageRules_data();
    void languageRules();
    void missingTextModule();
    void placement_data();
    void placement();
    void nestedBusy();
    void workFolder();
    void workFolderNotAbsolute();
    void noWorkFolderSaysWhy_data();
    void noWorkFolderSaysWhy();
    void secondInstanceEnds();
    void refusalInTheToolsLanguage_data();
    void refusalInTheToolsLanguage();
    void sessionsEachHaveTheirOwnInstance();
    void twoSessionsKeepEachOthersWorkFiles();
    void lockInAFolderOfAnotherUserRefusesToStart();
    void prepareStartRefusesRelativeUserFolder();
    void runningInstanceComesForwardOnlyWithBuiltInCaption();
    void mainWindow();
    void prepareStart();
    void saveAsFolder_data();
    void saveAsFolder();
    void qtTextsInTheToolsLanguage_data();
    void qtTextsInTheToolsLanguage();

private:
    // The macro must be a string literal, since it is joined to "/Tools" at compile time. The same
    // folder holds the text modules and the Warpline4 program that one test starts.
    static QString Tools() { return QStringLiteral(LUMORA_BIN_DIR "/Tools"); }
};

// The test mode holds for this process alone. The child processes of
// twoSessionsKeepEachOthersWorkFiles() do not inherit it and are given a temporary HOME instead.
void tst_warpstart::initTestCase()
{
    // The window's load clears the work folder and its unload writes the
    // settings: keep both away from the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
}

// Runs before each data row too. The placement rows depend on that: a row ends with DemoMode set
// to 1, and the next one expects the plain caption first.
void tst_warpstart::init()
{
    // Each test starts without Qt's catalogue of a language chosen before.
    Qmsglobal::FreeToolkitTranslation();
    // missingTextModule() points the program folder at a temporary folder that is gone when it
    // returns, so the real one is set again here.
    Qmsresource::SetProgramFolder(Tools());
    inifile::SetDefaultSettings();
}

// The first two columns are the input, the system's language number and the command line; the last
// two are the expected language and search language. The expected pairs are 0 with 1, 1 with 0,
// and 2 with 7.
void tst_warpstart::languageRules_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("search");
    QTest::newRow("English system") << 1033 << QStringList() << 0 << 1;
    QTest::newRow("Japanese system") << 1041 << QStringList() << 1 << 0;
    QTest::newRow("Chinese 2052") << 2052 << QStringList() << 2 << 7;
    QTest::newRow("Chinese 4100") << 4100 << QStringList() << 2 << 7;
    // Arguments are taken in order and a later one replaces an earlier one: /J would give 1 and 0,
    // then /L=CHI turns that into 2 and 7.
    QTest::newRow("/J then /L=CHI") << 1033 << QStringList({"/J", "/L=CHI"}) << 2 << 7;
    // The form with a value counts with a slash but not with a dash, so the system's 1041 still
    // decides and gives 1 and 0. The short form in the next row does accept the dash.
    QTest::newRow("-L=CHI changes nothing") << 1041 << QStringList({"-L=CHI"}) << 1 << 0;
    QTest::newRow("-j lower case") << 1033 << QStringList({"-j"}) << 1 << 0;
    QTest::newRow("/E over Japanese") << 1041 << QStringList({"/E"}) << 0 << 1;
    QTest::newRow("/l=jpn") << 1033 << QStringList({"/l=jpn"}) << 1 << 0;
    QTest::newRow("/L=ENG last wins") << 1033 << QStringList({"/L=CHI", "/L=ENG"}) << 0 << 1;
    // A file name and an unknown switch are passed over; the result is the one that 2052 gives
    // with no arguments.
    QTest::newRow("other arguments") << 2052 << QStringList({"file.wr4", "/X"}) << 2 << 7;
}

void tst_warpstart::languageRules()
{
    QFETCH(int, system);
    QFETCH(QStringList, arguments);
    QFETCH(int, language);
    QFETCH(int, search);
    // The system's language is handed in as a number, so the result does not depend on the machine
    // the test runs on.
    const Qmsglobal::LanguageChoice choice = Qmsglobal::ChooseLanguage(system, arguments);
    QCOMPARE(int(choice.language), language);
    QCOMPARE(int(choice.searchLanguage), search);
}

// Gives the tool a program folder with the English module alone and asks for Chinese. The start
// has to fail with the fixed text, which cannot come from a module because none is loaded at that
// point.
void tst_warpstart::missingTextModule()
{
    QTemporaryDir empty;
    Qmsresource::SetProgramFolder(empty.path());
    QStringList shown;
    // The lambda stands in for the real box and holds a reference to the local list, so it has to
    // be taken out again before the function returns.
    Qmsglobal::SetFailureBox(
        [&](const QString& title, const QString& text) { shown << title << text; });
    // Chinese without a zh-CHS folder: no fall-back to the English module.
    QDir(empty.path()).mkpath(QStringLiteral("."));
    QFile::copy(Tools() + QStringLiteral("/Warpline4.resources.so"),
                empty.path() + QStringLiteral("/Warpline4.resources.so"));
    QVERIFY(!Qmsglobal::InitLanguage({QStringLiteral("/L=CHI")}));
    // Two strings, title and text, mean exactly one box; a second box would make the list four
    // long.
    QCOMPARE(shown, QStringList({QStringLiteral("Warpline"), Qmsglobal::InitFailureText()}));
    QCOMPARE(Qmsglobal::InitFailureText(),
             QStringLiteral("This application has failed in initialization.\r\n"
                            "Re-installing the application may fix this problem."));
    // After the failed start a text lookup gives an empty string, not the English text that lies
    // in the folder.
    QVERIFY(Qmsresource::LoadText(1).isEmpty());
    // The English one is there.
    QVERIFY(Qmsglobal::InitLanguage({QStringLiteral("/E")}));
    // The module was loaded from the temporary folder, so it is released before that folder is
    // removed at the end of the function.
    Qmsresource::FreeTextLibrary();
    Qmsglobal::SetFailureBox(nullptr);
}

// The first five columns are the stored placement, the last five the expected one. A size below
// 13500 by 9000 is raised to that minimum, and a position that does not fit falls back to the work
// area's own left or top edge, not to the nearest position that would fit.
void tst_warpstart::placement_data()
{
    // Work area 150, 150 .. 28650, 17850 twips.
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("outState");
    // One twip under the minimum width: 13499 becomes 13500, while the height, already at its
    // minimum of 9000, stays.
    QTest::newRow("width 13499") << 200 << 300 << 13499 << 9000 << 0 << 200 << 300 << 13500 << 9000
                                 << 0;
    QTest::newRow("height 8999") << 200 << 300 << 14000 << 8999 << 0 << 200 << 300 << 14000 << 9000
                                 << 0;
    QTest::newRow("left at right edge")
        << 15150 << 300 << 13500 << 9000 << 0 << 15150 << 300 << 13500 << 9000 << 0;
    // The limit is exact. 15150 + 13500 = 28650 touches the right edge and is kept; 15151 ends at
    // 28651, one twip outside, so left goes back to 150. Top is judged by itself and stays at 300.
    QTest::newRow("left one beyond")
        << 15151 << 300 << 13500 << 9000 << 0 << 150 << 300 << 13500 << 9000 << 0;
    // Left 149 lies one twip before the work area and becomes 150. Top 8850 + 9000 = 17850 just
    // reaches the bottom edge and is kept, so this row tests the vertical limit as well.
    QTest::newRow("left before work area")
        << 149 << 8850 << 13500 << 9000 << 0 << 150 << 8850 << 13500 << 9000 << 0;
    // 8851 + 9000 = 17851 passes the bottom edge by one twip, so top becomes 150 and left keeps
    // its 200.
    QTest::newRow("top one beyond")
        << 200 << 8851 << 13500 << 9000 << 0 << 200 << 150 << 13500 << 9000 << 0;
    // State 1 is turned into 0, so a tool closed while minimised does not start minimised; state 2
    // in the next row is kept.
    QTest::newRow("minimised becomes normal")
        << 200 << 300 << 13500 << 9000 << 1 << 200 << 300 << 13500 << 9000 << 0;
    QTest::newRow("maximised stays")
        << 200 << 300 << 13500 << 9000 << 2 << 200 << 300 << 13500 << 9000 << 2;
}

// Writes the row into the global settings, because the computation takes its input from there and
// gets just the work area as an argument.
void tst_warpstart::placement()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, state);
    ToolSettings& s = Qmsglobal::Settings;
    s.DialogPosX = x;
    s.DialogPosY = y;
    s.DialogSizeW = w;
    s.DialogSizeH = h;
    s.DialogWindowState = state;
    // QRect takes a position and a size: 150 + 28500 = 28650 and 150 + 17700 = 17850.
    // QRect::right() and bottom() give one less than these sums, which matters for the rows that
    // sit exactly on an edge.
    const QRect work(150, 150, 28500, 17700);
    const Qmsglobal::WindowPlacement p = Qmsglobal::ComputeMainWindowPlacement(work);
    QTEST(int(p.left), "left");
    QTEST(int(p.top), "top");
    QTEST(int(p.width), "width");
    QTEST(int(p.height), "height");
    QTEST(int(p.state), "outState");
    // The computation also writes the corrected state back to the settings: after the minimised
    // row the stored 1 has become 0.
    QTEST(int(s.DialogWindowState), "outState");
    QCOMPARE(p.caption, QStringLiteral("<Warpline 4 Lumora>"));
    // DemoMode changes the caption, whose suffix ends in a blank that belongs to the expected
    // text.
    s.DemoMode = 1;
    QCOMPARE(Qmsglobal::ComputeMainWindowPlacement(work).caption,
             QStringLiteral("<Warpline 4 Lumora> (Debug) "));
}

// Busy calls may nest, but just the count does. Two begins and one end leave the count at 1 while
// the window is usable again.
void tst_warpstart::nestedBusy()
{
    frmImage form(nullptr);
    EditorWindow* window = form.Window();
    // The count is global, so it is set to a known start here.
    Qmsglobal::BusyCount = 0;
    Qmsglobal::BeginBusy(window);
    Qmsglobal::BeginBusy(window);
    QVERIFY(!window->picSub->isEnabled());
    QVERIFY(QApplication::overrideCursor());
    Qmsglobal::EndBusy(window);
    // The hourglass goes at the first EndBusy; the count only at the last.
    QVERIFY(window->picSub->isEnabled());
    // Qt keeps override cursors on a stack and returns null when it is empty. After two begins and
    // a single end nothing may be left on it, so the nested begin must not leave a cursor of its
    // own behind.
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(Qmsglobal::BusyCount, qint16(1));
    Qmsglobal::EndBusy(window);
    QCOMPARE(Qmsglobal::BusyCount, qint16(0));
}

// Deleting the work folder has to go down through its subfolders and yet not through links. A file
// in a second folder, reached by a link in both halves of the test, shows whether a link was
// followed.
void tst_warpstart::workFolder()
{
    QTemporaryDir tools;
    QTemporaryDir outside;
    QFile keep(outside.path() + QStringLiteral("/keep.txt"));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.close();
    const QString temp = tools.path() + QStringLiteral("/temp");
    // The subfolder with a file in it makes a plain removal of an empty folder insufficient.
    QVERIFY(QDir().mkpath(temp + QStringLiteral("/sub")));
    QFile work(temp + QStringLiteral("/sub/192.168.0.1.wr4"));
    QVERIFY(work.open(QIODevice::WriteOnly));
    work.close();
    // A link inside the work folder to a folder outside.
    QVERIFY(QFile::link(outside.path(), temp + QStringLiteral("/link")));
    Qmsglobal::DeleteWorkFolder(tools.path());
    QVERIFY(!QFileInfo::exists(temp));
    // The link inside was removed as an entry; the folder it points to keeps its file.
    QVERIFY(QFileInfo::exists(keep.fileName()));
    // The work folder itself a link: only the link goes.
    QVERIFY(QFile::link(outside.path(), temp));
    Qmsglobal::DeleteWorkFolder(tools.path());
    // Asks about the link itself. An existence check would follow it and would also report false
    // for a link whose target is gone.
    QVERIFY(!QFileInfo(temp).isSymLink());
    QVERIFY(QFileInfo::exists(keep.fileName()));
    // The folder passed in is the parent of the work folder and has to stay.
    QVERIFY(QFileInfo::exists(tools.path()));
    // The claim on the folder goes before the folder does.
    Qmsglobal::ReleaseWorkFolder();
}

// An empty or relative folder must delete nothing, since it would be taken relative to whatever
// folder is current.
void tst_warpstart::workFolderNotAbsolute()
{
    QTemporaryDir base;
    // The current folder is made to hold a temp folder, so that a call which did resolve "."
    // against it would delete something the test can miss.
    QVERIFY(QDir::setCurrent(base.path()));
    QVERIFY(QDir().mkpath(QStringLiteral("temp/x")));
    Qmsglobal::DeleteWorkFolder(QString());
    Qmsglobal::DeleteWorkFolder(QStringLiteral("."));
    QVERIFY(QFileInfo::exists(QStringLiteral("temp/x")));
    // Leaves the temporary folder before it is removed at the end of the function, so that later
    // tests do not run in a folder that no longer exists.
    QDir::setCurrent(QDir::tempPath());
}

// A start that can keep no work files says why in its box, in the tool's
// language, closed by a key press, and runs on: every one of the nine work
// folders held by a running tool (real locks, as a tool takes them), or
// the data folder read-only (with or without the tool folder made by an
// earlier start). Another tool's work stays untouched.
void tst_warpstart::noWorkFolderSaysWhy_data()
{
    // The why column picks how the folders are prepared, text is the number of the expected
    // message, and opening is its beginning written out, so that a lookup giving the wrong
    // language is noticed too.
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("text");
    QTest::addColumn<QString>("opening");
    QTest::newRow("all held, English")
        << "held"
        << "/L=ENG" << 522 << QStringLiteral("Every work folder is in use");
    QTest::newRow("all held, Japanese")
        << "held"
        << "/L=JPN" << 522 << QStringLiteral("作業フォルダーはすべて、実行中の別の");
    QTest::newRow("read-only, English")
        << "read-only"
        << "/L=ENG" << 523 << QStringLiteral("The work folder cannot be written.");
    QTest::newRow("read-only, Chinese")
        << "read-only"
        << "/L=CHI" << 523 << QStringLiteral("无法写入工作文件夹。");
    // The same message as for a read-only tool folder, but here the expected text carries no path
    // below it.
    QTest::newRow("read-only before any start")
        << "no tool folder"
        << "/L=ENG" << 523 << QStringLiteral("The work folder cannot be written.");
}

// Prepares the obstacle, loads the window with real boxes answered by Return, and then checks the
// single box, the reported reason and that the other tool's file is unchanged.
void tst_warpstart::noWorkFolderSaysWhy()
{
    QFETCH(QString, why);
    QFETCH(QString, language);
    QFETCH(int, text);
    QFETCH(QString, opening);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // Has to come before the data location is asked for, because that path is built from HOME.
    const EnvironmentValue homeValue("HOME", QFile::encodeName(home.path()));
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Guards the user's own files: if the location did not follow the new HOME, the test would
    // stop before it locks or writes anything.
    QVERIFY(data.startsWith(home.path()));
    const QString tools = data + QStringLiteral("/Halvane/Lumora/Tools");
    const QString othersWork = tools + QStringLiteral("/temp/temp10.0.0.1.wr4");
    if (why == QLatin1String("no tool folder")) {
        QVERIFY(QDir().mkpath(data));
    } else {
        QVERIFY(QDir().mkpath(tools + QStringLiteral("/temp")));
        QVERIFY(WriteText(othersWork, "another tool's work\r\n"));
    }
    // A lock lasts as long as its QLockFile object, so the objects are kept here until the
    // function ends. They sit behind pointers because a QLockFile cannot be copied or moved.
    std::vector<std::unique_ptr<QLockFile>> held;
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (why == QLatin1String("held")) {
        for (int slot = 1; slot <= 9; ++slot) {
            // The first slot has no number: slot 1 gives temp.lock, slot 2 temp-2.lock, and slot 9
            // temp-9.lock.
            const QString name =
                slot == 1 ? QStringLiteral("temp") : QStringLiteral("temp-%1").arg(slot);
            held.push_back(std::make_unique<QLockFile>(tools + QLatin1Char('/') + name +
                                                       QStringLiteral(".lock")));
            // A time of 0 means a single attempt without waiting; the folder is fresh, so a
            // failure here means the set-up is wrong.
            QVERIFY(held.back()->tryLock(0));
        }
    } else {
        // Comes after the folders and the file were made, since nothing could be created below the
        // data folder once it is read-only.
        readOnly = std::make_unique<ReadOnlyFolder>(data);
        if (!readOnly->IsReadOnly())
            QSKIP(qPrintable(QStringLiteral("the data folder cannot be made read-only (%1)")
                                 .arg(readOnly->why)));
    }

    QVERIFY(Qmsglobal::InitLanguage({language}));
    // The message is followed by a blank line and the tool folder, unless that folder does not
    // exist. The text has to be read before the module is released further down.
    const QString expected =
        Qmsresource::LoadText(quint32(text)) +
        (why == QLatin1String("no tool folder") ? QString() : QStringLiteral("\n\n") + tools);
    Qmsglobal::Settings.IPAddress.clear();
    Qmsmsg::WidgetPrompt prompt;
    Qmsmsg::SetPrompt(&prompt);
    bool loaded = false;
    QStringList shown;
    {
        // Must exist before Load(), which blocks in the box until a key arrives. The inner block
        // ends the window and the answerer while the prompt is still installed.
        BoxAnswerer answerer(Qt::Key_Return);
        frmImage window(nullptr);
        loaded = window.Load();
        shown = answerer.texts;
    }
    Qmsmsg::SetPrompt(nullptr);
    Qmsresource::FreeTextLibrary();
    Qmsresource::LanguageCode = 0;
    // The run goes on, without work files.
    QVERIFY(loaded);
    // One entry means one box, with exactly this text.
    QCOMPARE(shown, QStringList({expected}));
    QVERIFY2(expected.startsWith(opening), qPrintable(expected));
    QCOMPARE(Qmsglobal::LastWorkFolderProblem(), why == QLatin1String("held")
                                                     ? Qmsglobal::WorkFolderProblem::AllHeld
                                                     : Qmsglobal::WorkFolderProblem::NotWritable);
    QVERIFY(Qmsglobal::WorkFolder().isEmpty());
    // With no work folder the path of a work file is empty too, not a path relative to the current
    // folder.
    QVERIFY(Qmsglobal::WorkFilePath(QStringLiteral("10.0.0.1")).isEmpty());
    if (why != QLatin1String("no tool folder"))
        QCOMPARE(ReadBytes(othersWork), QByteArray("another tool's work\r\n"));
    Qmsglobal::ReleaseWorkFolder();
}

// The second start has to fail, ask the first to come forward and show no box, as a second start
// is an ordinary event and not an error.
void tst_warpstart::secondInstanceEnds()
{
    // The process number keeps test runs going on at the same time from meeting under one name.
    const QString name =
        QStringLiteral("wl4-test-") + QString::number(QCoreApplication::applicationPid());
    SingleInstance first(name);
    QVERIFY(first.Claim());
    int requests = 0;
    connect(&first, &SingleInstance::FrontRequested, this, [&]() { ++requests; });
    SingleInstance second(name);
    frmImage window(&second);
    PromptRecorder prompt;
    QVERIFY(!window.Load());
    // The refused window is left with this title, so it can be told apart from a window that has
    // loaded.
    QCOMPARE(window.Window()->windowTitle(), QStringLiteral("WRP4_Multi"));
    // The request goes through a socket and is received in the event loop, so the count rises some
    // time after Load() returns; the macro runs the loop while it waits. Exactly one request is
    // expected.
    QTRY_COMPARE(requests, 1);
    // Nothing of the load ran.
    QVERIFY(prompt.boxes.isEmpty());
    QVERIFY(!second.IsFirst());
}

// The socket lies in the session's own runtime folder: tools of two
// sessions start side by side, and within one session the second start
// still finds the first.
void tst_warpstart::sessionsEachHaveTheirOwnInstance()
{
    // The three objects are built under different runtime folders and claimed after the
    // environment is put back, so this also shows that an instance settles its name when it is
    // built. The third is given the first one's folder again.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(first.isValid() && second.isValid());

    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(first.path()));
    const QString firstName = SingleInstance::DefaultName();
    SingleInstance a;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(second.path()));
    SingleInstance b;
    const QString secondName = SingleInstance::DefaultName();
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(first.path()));
    SingleInstance again;
    qputenv("XDG_RUNTIME_DIR", saved);

    QCOMPARE(firstName, first.path() + QStringLiteral("/Warpline4"));
    QCOMPARE(secondName, second.path() + QStringLiteral("/Warpline4"));
    QVERIFY(a.Claim());
    QVERIFY(b.Claim());
    // Same folder as the first object, hence the same socket name: the claim fails and the request
    // reaches the one that holds it.
    QVERIFY(!again.Claim());
    QVERIFY(again.RequestFront());
}

// Two logins of one user (one HOME, two runtime folders): the second tool
// starts beside the first and takes a work folder of its own, so the
// first one's work files survive the second start.
void tst_warpstart::twoSessionsKeepEachOthersWorkFiles()
{
    // Starts the real program twice with one shared home and separate runtime folders. The
    // separate runtime folders let both run; the shared home makes them compete for the work
    // folder temp.
    QTemporaryDir home, runtimeA, runtimeB;
    QVERIFY(home.isValid() && runtimeA.isValid() && runtimeB.isValid());
    const QString tools = home.path() + QStringLiteral("/.local/share/Halvane/Lumora/Tools");
    const auto start = [&](QProcess& tool, const QString& runtime) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        // These variables take precedence over HOME, so a value from the user's environment would
        // lead the child to other folders than the ones watched here.
        env.remove(QStringLiteral("XDG_DATA_HOME"));
        env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        // Lets the program run where there is no display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        tool.setProcessEnvironment(env);
        tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        tool.start(QStringLiteral(LUMORA_BIN_DIR "/Tools/Warpline4"), {QStringLiteral("/L=ENG")});
        if (!tool.waitForStarted(10000))
            return false;
        // The child sees the end of its standard input at once and cannot wait for data from the
        // test.
        tool.closeWriteChannel();
        return true;
    };
    // Asks politely first and uses force after five seconds. A process that has already ended is
    // left alone, so it may be called in either case.
    const auto end = [](QProcess& tool) {
        if (tool.state() != QProcess::NotRunning) {
            tool.terminate();
            if (!tool.waitForFinished(5000))
                tool.kill();
            tool.waitForFinished(5000);
        }
    };
    // Each start empties the work folder it claims, right after taking its
    // lock: a file left there from before is gone once that start is past
    // it, and only then does the test go on.
    const auto leftOver = [&](const QString& folder) {
        // Gives back the path of the planted file, or an empty string when the folder or the file
        // could not be made, which the caller checks before it starts the tool.
        const QString path = tools + QLatin1Char('/') + folder + QStringLiteral("/left.wr4");
        return QDir().mkpath(tools + QLatin1Char('/') + folder) &&
                       WriteText(path, "left from an earlier run\r\n")
                   ? path
                   : QString();
    };
    QProcess first, second;
    const QString leftFirst = leftOver(QStringLiteral("temp"));
    QVERIFY(!leftFirst.isEmpty());
    QVERIFY(start(first, runtimeA.path()));
    // Waits in the order of the start: the lock is taken, the planted file is cleared away, the
    // socket appears. Writing the work file before the clearing is done would let the first tool
    // itself delete it.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(tools + QStringLiteral("/temp.lock")), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(leftFirst), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(runtimeA.path() + QStringLiteral("/Warpline4")),
                             20000);
    // The first tool's work file of a projector it switched away from.
    QVERIFY(QDir().mkpath(tools + QStringLiteral("/temp")));
    const QString work = tools + QStringLiteral("/temp/temp10.0.0.1.wr4");
    QVERIFY(WriteText(work, "work of the first session\r\n"));

    // The first tool still holds temp, so the second has to move on to temp-2; the planted file
    // shows that it got past clearing that one.
    const QString leftSecond = leftOver(QStringLiteral("temp-2"));
    QVERIFY(!leftSecond.isEmpty());
    QVERIFY(start(second, runtimeB.path()));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(tools + QStringLiteral("/temp-2.lock")), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(leftSecond), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(runtimeB.path() + QStringLiteral("/Warpline4")),
                             20000);
    // It did not take the first tool for an earlier instance and end, and the first tool's file is
    // still there.
    QCOMPARE(second.state(), QProcess::Running);
    QVERIFY(QFileInfo::exists(work));
    end(second);
    end(first);
    // The file also has to outlast the end of both tools.
    QVERIFY(QFileInfo::exists(work));
}

// Without a runtime folder and without a user folder that fits a socket
// name, the lock would lie in /tmp/Warpline4-<uid>; when another user made
// that folder first, the start says so and does not run. The start runs
// as an unprivileged user, for whom root's folder is another user's.
void tst_warpstart::lockInAFolderOfAnotherUserRefusesToStart()
{
    // Root is needed twice: to own the folder as a different user, and to run the start under
    // another account.
    if (geteuid() != 0)
        QSKIP("making a folder of another user needs root");
    const QByteArray folder = "/tmp/Warpline4-65534";
    struct stat info
    {
    };
    // lstat() looks at the entry itself, so even a link with no target counts as present. The test
    // then neither uses nor removes it.
    if (lstat(folder.constData(), &info) == 0)
        QSKIP("/tmp/Warpline4-65534 is there already; it is left as it is");
    QVERIFY(mkdir(folder.constData(), 0700) == 0);
    // The checks are made under the other user and come back packed in one number: 1 for no
    // default name, 2 for a refused load, 4 for exactly one box with text 520. The sum 7 means
    // that all three held; 5 would mean the load went through.
    const int result = RunUnprivileged([]() {
        qunsetenv("XDG_RUNTIME_DIR");
        // No folder can be created below /proc, so neither the home nor the data folder can serve
        // as a place for the lock, and the one in /tmp is left.
        qputenv("HOME", "/proc/no-home-here");
        qputenv("XDG_DATA_HOME", "/proc/no-home-here/.local/share");
        int bits = 0;
        if (SingleInstance::DefaultName().isEmpty())
            bits |= 1;
        PromptRecorder prompt;
        SingleInstance instance;
        frmImage window(&instance);
        if (!window.Load())
            bits |= 2;
        if (prompt.boxes.size() == 1 && prompt.boxes.first().textNumber == 520)
            bits |= 4;
        return bits;
    });
    // Removed before the comparison, so a failed check does not leave the folder behind and make
    // the next run skip.
    rmdir(folder.constData());
    QCOMPARE(result, 7);
}

// A start that cannot make sure it runs alone says so in the tool's
// language, in a box closed by a key press, and does not run: without a
// private place for its lock, or with a lock that cannot be taken (the
// lock named below the text).
void tst_warpstart::refusalInTheToolsLanguage_data()
{
    // lockNamed picks the cause: false gives the instance no lock name, true gives it a path in a
    // folder that does not exist.
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("lockNamed");
    QTest::addColumn<QString>("opening");
    QTest::newRow("no private folder, English")
        << "/L=ENG" << false
        << QStringLiteral("Warpline 4 cannot make sure that it runs only once in this session: "
                          "there is no private folder for its lock.");
    QTest::newRow("no private folder, Japanese")
        << "/L=JPN" << false
        << QStringLiteral("このセッションで Warpline 4 が一つだけ動作することを確認できません。"
                          "ロックを置く専用のフォルダーがありません。");
    QTest::newRow("lock not taken, Chinese")
        << "/L=CHI" << true
        << QStringLiteral("无法确认 Warpline 4 在此会话中只运行一个实例：无法获取其锁。");
    QTest::newRow("lock not taken, English")
        << "/L=ENG" << true
        << QStringLiteral("Warpline 4 cannot make sure that it runs only once in this session: "
                          "its lock cannot be taken.");
}

// Loads a window with an instance that cannot claim its lock, and reads the real box while Return
// closes it. It works like noWorkFolderSaysWhy(), but here the load must fail.
void tst_warpstart::refusalInTheToolsLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, lockNamed);
    QFETCH(QString, opening);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A socket in a folder that does not exist cannot be listened on.
    const QString lock = lockNamed ? dir.path() + QStringLiteral("/missing/Warpline4") : QString();
    QVERIFY(Qmsglobal::InitLanguage({language}));
    Qmsmsg::WidgetPrompt prompt;
    Qmsmsg::SetPrompt(&prompt);
    // Starts as true, so the later check can pass only through the value that Load() returns.
    bool loaded = true;
    QStringList shown;
    {
        BoxAnswerer answerer(Qt::Key_Return);
        SingleInstance instance(lock);
        frmImage window(&instance);
        loaded = window.Load();
        shown = answerer.texts;
    }
    // The results are in local variables by now, so the global state is put back before the first
    // check that could leave the function.
    Qmsmsg::SetPrompt(nullptr);
    Qmsresource::FreeTextLibrary();
    Qmsresource::LanguageCode = 0;
    QVERIFY(!loaded);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().startsWith(opening), qPrintable(shown.first()));
    // Works for both causes. With a lock name the text must end in a blank line and that name;
    // with an empty one the same expression asks that the text does not end in a bare blank line.
    QCOMPARE(shown.first().endsWith(QStringLiteral("\n\n") + lock), lockNamed);
}

// The caption decides whether a window may come forward: one still titled "Warpline 4" is shown,
// one with the caption of a loaded window refuses and returns false.
void tst_warpstart::runningInstanceComesForwardOnlyWithBuiltInCaption()
{
    const QString name =
        QStringLiteral("wl4-front-") + QString::number(QCoreApplication::applicationPid());
    SingleInstance instance(name);
    frmImage running(&instance);
    // The window is the receiver, so the connection ends with it and the lambda's reference cannot
    // outlive it.
    connect(&instance, &SingleInstance::FrontRequested, &running,
            [&running]() { running.FrontWindow(); });
    QVERIFY(instance.Claim());
    QCOMPARE(running.Window()->windowTitle(), QStringLiteral("Warpline 4"));
    QVERIFY(running.FrontWindow());
    QVERIFY(running.Window()->isVisible());
    // Hidden again, so that a later showing can be told from the first.
    running.Window()->hide();
    running.Window()->setWindowTitle(QStringLiteral("<Warpline 4 Lumora>"));
    QVERIFY(!running.FrontWindow());
    // A second start asks; the captioned window stays where it is.
    SingleInstance later(name);
    QVERIFY(!later.Claim());
    QVERIFY(later.RequestFront());
    // Runs the event loop long enough for the request to arrive. Without it the window would still
    // be hidden simply because nothing had been handled yet.
    QTest::qWait(50);
    QVERIFY(!running.Window()->isVisible());
}

// Loads the window with no address and a stored width that is far too small, then checks the state
// the user would meet: caption, timers, menus, popups and size.
void tst_warpstart::mainWindow()
{
    PromptRecorder prompt;
    QVERIFY(Qmsglobal::InitLanguage({QStringLiteral("/E")}));
    Qmsglobal::Settings.IPAddress.clear();
    // 100 twips is far below the minimum, so the width check near the end shows that the load
    // applies the computed placement and not the stored one.
    Qmsglobal::Settings.DialogSizeW = 100;
    frmImage window(nullptr);
    QVERIFY(window.Load());
    EditorWindow* main = window.Window();
    QCOMPARE(main->windowTitle(), QStringLiteral("<Warpline 4 Lumora>"));
    // Without an address the window waits, disabled, for Lumora.
    QVERIFY(!window.IsWindowEnabled());
    window.SetWindowEnabled(true);
    // After such a load the timers have their intervals, but the receive and draw timers are not
    // running.
    QCOMPARE(window.tmrReceive.interval(), 100);
    QCOMPARE(window.tmrMarkerWait.interval(), 100);
    QCOMPARE(window.tmrMarkerDraw.interval(), 5000);
    QVERIFY(!window.tmrReceive.isActive());
    QVERIFY(!window.tmrMarkerDraw.isActive());
    QCOMPARE(window.MenuAction(QStringLiteral("mnuFileExit"))->text(), QStringLiteral("E&xit"));
    QVERIFY(window.MenuAction(QStringLiteral("mnuFileExit"))->isEnabled());
    QVERIFY(!window.MenuAction(QStringLiteral("mnuOptionCorrectionAreaUL"))->isEnabled());
    QVERIFY(window.MenuAction(QStringLiteral("mnuOptionModeSettings"))->isEnabled());
    QVERIFY(window.MenuAction(QStringLiteral("mnuFileOpen"))->isEnabled());
    QVERIFY(window.MenuAction(QStringLiteral("mnuOptionReset"))->isEnabled());
    QCOMPARE(main->menuBar()->actions().first()->text(), QStringLiteral("&File"));
    // The popup entries carry their texts.
    const struct
    {
        const char* name;
        const char* text;
    } popups[] = {{"mnuPopupSkewTiltReset", "Reset"},
                  {"mnuPopupPointSelectReset", "Selected Point Reset"},
                  {"mnuPopupGridPointSelectReset", "Selected Point Reset"},
                  {"mnuPopupGridEdit", "Edit..."},
                  {"mnuPopupModeNum0", "OFF"},
                  {"mnuPopupModeNum3", "&3."},
                  {"mnuPopupSendSplitH", "&Top and bottom"},
                  {"mnuPopupSendSplitV", "&Left and right"},
                  {"mnuPopupSaveNum0", "&1."},
                  {"mnuPopupSaveNum2", "&3."}};
    // The name is passed to the check, so a missing entry is reported by name before its null
    // pointer would be used.
    for (const auto& popup : popups) {
        QAction* action = window.MenuAction(QLatin1String(popup.name));
        QVERIFY2(action, popup.name);
        QCOMPARE(action->text(), QLatin1String(popup.text));
    }
    // The mode popup can be looked up by name but must not appear as a menu in the bar.
    QVERIFY(!main->menuBar()->actions().contains(
        window.PopupMenu(QStringLiteral("mnuPopupMode"))->menuAction()));
    // 13500 twips at least.
    QVERIFY(main->width() * Qmsglobal::TwipsPerPixelX() >= 13499);
    // Shown after the checks on its state; waiting for exposure makes sure it has really been
    // drawn before a picture may be taken.
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    // Without this variable no picture is written; its value is the file to save to.
    const QString shot = qEnvironmentVariable("WARPLINE_SCREENSHOT");
    if (!shot.isEmpty())
        main->grab().save(shot);
    main->close();
    // Covers the whole life of the window: load, show and close all pass without a message.
    QVERIFY(prompt.boxes.isEmpty());
}

// Runs the start twice in one process and checks what it leaves in the global state: language,
// busy count, help file, data folder and current folder.
void tst_warpstart::prepareStart()
{
    PromptRecorder prompt;
    // Emptied so that the later check proves the start fills it in.
    Qmsglobal::Settings.FilePath.clear();
    QVERIFY(Qmsglobal::PrepareStart({QStringLiteral("/L=JP")}));
    // /L=JP is taken as Japanese just as /l=jpn is, with the same pair of 1 and 0.
    QCOMPARE(Qmsresource::LanguageCode, qint16(1));
    QCOMPARE(Qmsglobal::SearchLanguage, 0);
    QCOMPARE(Qmsglobal::BusyCount, qint16(0));
    QCOMPARE(Qmsglobal::HelpFile, Tools() + QStringLiteral("/Warpline4Help.html"));
    QVERIFY(!Qmsglobal::Settings.FilePath.isEmpty());
    // The start makes the program folder the current one. The current path comes back with links
    // resolved, hence the canonical form on the other side.
    QCOMPARE(QDir::currentPath(), QDir(Tools()).canonicalPath());
    // The memory slot for saving to the projector starts at 1.
    Qmsglobal::MemorySelection = 3;
    QVERIFY(Qmsglobal::PrepareStart({QStringLiteral("/L=JP")}));
    // The 3 set before the second start has to be replaced, so the slot does not carry over from
    // earlier use.
    QCOMPARE(int(Qmsglobal::MemorySelection), 1);
    Qmsresource::FreeTextLibrary();
    Qmsresource::LanguageCode = 0;
    QDir::setCurrent(QDir::tempPath());
}

// File > Save as... opens in a folder that exists, with an empty name: on
// a fresh account without a documents folder, and after the stored folder
// went away (the nearest folder above it). The dialog is the real one, in
// its own modal loop, closed by Escape.
void tst_warpstart::saveAsFolder_data()
{
    // The temporary home is not known when the rows are made, so HOME is written as a plain word
    // and replaced in the test.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fresh account") << QString() << QStringLiteral("HOME");
    // Two levels are missing: neither deeper nor gone exists, so the search goes up to HOME/work,
    // the first folder that does.
    QTest::newRow("stored folder gone")
        << QStringLiteral("HOME/work/gone/deeper/") << QStringLiteral("HOME/work");
}

// Prepares a home with just a work folder in it, opens the real dialog and reads its folder and
// name from inside its modal loop.
void tst_warpstart::saveAsFolder()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("work")));
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    qunsetenv("XDG_DOCUMENTS_DIR");
    Qmsglobal::Settings.FilePath.clear();
    Qmsglobal::InitFilePath();
    if (stored.isEmpty()) {
        // With no stored folder the start value has to be a folder that exists, even though this
        // home has no documents folder.
        QVERIFY(QFileInfo(Qmsglobal::Settings.FilePath).isDir());
    } else {
        Qmsglobal::Settings.FilePath = QString(stored).replace(QLatin1String("HOME"), home.path());
    }
    Qmsglobal::CurrentDataFile.clear();
    Qmsmsg::WidgetPrompt prompt;
    Qmsmsg::SetPrompt(&prompt);
    // Stays in place if no dialog appears, so the comparison then fails with a readable reason.
    QString folder = QStringLiteral("(no dialog)");
    QString name = QStringLiteral("(no dialog)");
    // Queued before SaveFileAs() blocks, so it runs in an event loop below that call. The dialog
    // may not be active yet, so it looks up to 250 times with 20 ms between, about five seconds.
    QTimer::singleShot(0, [&]() {
        QFileDialog* dialog = nullptr;
        for (int i = 0; i < 250 && !dialog; ++i) {
            dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                QTest::qWait(20);
        }
        if (!dialog)
            return;
        folder = dialog->directory().absolutePath();
        // This is the object name inside Qt's own file dialog; the fallback text reports a dialog
        // that has no such box.
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name = edit ? edit->text() : QStringLiteral("(no name box)");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    const qint16 result = Qmsglobal::SaveFileAs();
    Qmsmsg::SetPrompt(nullptr);
    // HOME is put back before the comparisons; the temporary folder's path is still available for
    // the expected value.
    qputenv("HOME", oldHome);
    // -1 is the result of a dialog closed without a choice.
    QCOMPARE(result, qint16(-1));
    QCOMPARE(folder,
             QDir(QString(expected).replace(QLatin1String("HOME"), home.path())).absolutePath());
    QCOMPARE(name, QString());
}

// Qt's own texts follow the tool's language: the buttons of a box and of
// the file dialog, each read back in its own modal loop. The file dialog
// opens wide enough for every column of its details view.
void tst_warpstart::qtTextsInTheToolsLanguage_data()
{
    // The & marks the shortcut key and is part of the text compared, so a translation that places
    // it differently fails.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("nameLabel");
    QTest::newRow("ENG") << "/L=ENG" << "OK" << "Cancel" << "&Save" << "File &name:";
    QTest::newRow("JPN") << "/L=JPN" << "OK" << QStringLiteral("キャンセル")
                         << QStringLiteral("保存(&S)") << QStringLiteral("ファイル名(&N):");
    QTest::newRow("CHI") << "/L=CHI" << QStringLiteral("确定") << QStringLiteral("取消")
                         << QStringLiteral("保存(&S)") << QStringLiteral("文件名称(&N)：");
}

// Opens two modal windows one after the other, a message box and the file dialog, and collects
// their texts while each is open. The checks wait until both are closed and the global state is
// put back.
void tst_warpstart::qtTextsInTheToolsLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, ok);
    QFETCH(QString, cancel);
    QFETCH(QString, save);
    QFETCH(QString, nameLabel);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // Gives the details view one entry to lay out. The temporary QFile object closes the file at
    // the end of the statement.
    QVERIFY(QFile(home.filePath(QStringLiteral("a.wr4"))).open(QIODevice::WriteOnly));
    QVERIFY(Qmsglobal::InitLanguage({language}));
    Qmsmsg::WidgetPrompt prompt;
    Qmsmsg::SetPrompt(&prompt);

    // The box of Option > Reset (OK, Cancel), closed by Escape.
    QStringList boxButtons;
    // Repeats every 10 ms, since the box appears some time after ConfirmReset() is called; ticks
    // before it is visible do nothing.
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&]() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Stopped before the key is sent, so no further tick can add the button texts a second
        // time.
        poll.stop();
        // A missing button adds an empty string, which keeps the two places in the list and shows
        // which one was absent.
        for (QMessageBox::StandardButton which : {QMessageBox::Ok, QMessageBox::Cancel})
            boxButtons << (box->button(which) ? box->button(which)->text() : QString());
        QTest::keyClick(box, Qt::Key_Escape);
    });
    poll.start();
    const Qmsmsg::Answer answer = Qmsmsg::ConfirmReset();
    poll.stop();

    // File > Save as..., in the details view, closed by Escape.
    Qmsglobal::Settings.FilePath = home.path() + QLatin1Char('/');
    Qmsglobal::CurrentDataFile.clear();
    QStringList dialogTexts;
    // Both stay at -1 if the details view is not found or not visible, and the last check then
    // fails because it asks for a positive end.
    int columnsEnd = -1;
    int viewWidth = -1;
    QTimer::singleShot(0, [&]() {
        QFileDialog* dialog = nullptr;
        for (int i = 0; i < 250 && !dialog; ++i) {
            dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                QTest::qWait(20);
        }
        if (!dialog)
            return;
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel"));
        for (QDialogButtonBox::StandardButton which :
             {QDialogButtonBox::Save, QDialogButtonBox::Cancel})
            dialogTexts << (buttons && buttons->button(which) ? buttons->button(which)->text()
                                                              : QString());
        dialogTexts << (label ? label->text() : QString());
        if (auto* detail = dialog->findChild<QToolButton*>(QStringLiteral("detailModeButton")))
            QTest::mouseClick(detail, Qt::LeftButton);
        // Gives the switch to the details view time to be laid out before the columns are
        // measured.
        QTest::qWait(50);
        if (auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
            QHeaderView* header = tree->header();
            viewWidth = tree->viewport()->width();
            // Section 3 is the fourth column. Its position in the view plus its width is where the
            // columns end: a position of 400 and a width of 120 give 520, which fits a view 520
            // wide but not one of 519.
            if (tree->isVisible() && header->count() >= 4)
                columnsEnd = header->sectionViewportPosition(3) + header->sectionSize(3);
        }
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    const qint16 saved = Qmsglobal::SaveFileAs();

    // Everything read from the dialogs is in local variables, so the prompt, Qt's catalogue and
    // the text module go before the first check.
    Qmsmsg::SetPrompt(nullptr);
    Qmsglobal::FreeToolkitTranslation();
    Qmsresource::FreeTextLibrary();
    Qmsresource::LanguageCode = 0;
    QCOMPARE(answer, Qmsmsg::AnswerCancel);
    QCOMPARE(boxButtons, QStringList({ok, cancel}));
    QCOMPARE(saved, qint16(-1));
    QCOMPARE(dialogTexts, QStringList({save, cancel, nameLabel}));
    // Name, Size, Type and Date whole in the details view.
    QVERIFY2(columnsEnd > 0 && columnsEnd <= viewWidth,
             qPrintable(QStringLiteral("%1 of %2").arg(columnsEnd).arg(viewWidth)));
}

// A relative user folder is refused before the working folder changes,
// with a message that names the setting; nothing of the start runs.
void tst_warpstart::prepareStartRefusesRelativeUserFolder()
{
    // Records boxes instead of showing them, so the refusal cannot block the test.
    PromptRecorder prompt;
    const QByteArray home = qgetenv("HOME");
    const QString working = QDir::currentPath();
    qputenv("HOME", "relative/home");
    const bool started = Qmsglobal::PrepareStart({QStringLiteral("/L=JP")});
    // Put back right after the call, before the checks, since a relative HOME would upset the
    // tests that follow.
    qputenv("HOME", home);
    QVERIFY(!started);
    // The refusal has to come first: once the current folder has changed, a relative path would
    // mean another place.
    QCOMPARE(QDir::currentPath(), working);
    QCOMPARE(prompt.boxes.size(), 1);
    QVERIFY2(prompt.boxes.first().text.contains(
                 QLatin1String("HOME is the relative path \"relative/home\"")),
             qPrintable(prompt.boxes.first().text));
    Qmsresource::FreeTextLibrary();
    Qmsresource::LanguageCode = 0;
}

// Makes a QApplication, which the windows in these tests need, and runs the slots. The include
// after it brings in the code generated for a Q_OBJECT class that is declared in a source file.
QTEST_MAIN(tst_warpstart)
#include "tst_warpstart.moc"
