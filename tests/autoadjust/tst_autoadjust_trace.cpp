/*
 * Drives the trace functions through three outlets: the debug window's widgets, the daily text
 * file and a sink that collects lines as text. main() either acts as a short-lived child that
 * reports on its standard output, or prepares a private home and runs the test class. Around each
 * test a fixed clock, an open window, an empty user folder and a fresh sink are put in place. A
 * typical test prints, lets Qt process events, and then reads the widget or file back. The
 * snapshot tests run the engine on its own thread against a fake host and compare the lines
 * gathered under a mutex.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMutex>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

#include "FakeAutoAdjustHost.h"
#include "autoadjust/AutoAdjustDebugWindow.h"
#include "autoadjust/DebugDialogAutoAdjust.h"
#include "autoadjust/engine/AutoAdjustClock.h"
#include "autoadjust/engine/AutoAdjustDebug.h"
#include "autoadjust/engine/AutoAdjustThread.h"
#include "model/GainInfo.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"

// The trace of the automatic adjustment: the switches of the command line
// (each row in a program of its own, since the switches only turn on), the
// lines in the window and the daily file, the window's fields and life, and
// the settings snapshots of the engine. The test program itself runs with
// /DEBUG and /LOG in a private home folder.

namespace {

// The time handed to the trace code. Tests change it between a print and the processing of events,
// so the two moments can be told apart. It has no lock; set it while no engine is running.
QDateTime g_Now;
QDateTime SeamNow()
{
    return g_Now;
}

// The text must carry milliseconds, as in "2024-01-31 13:05:07.042". A text that does not match
// the format gives an invalid QDateTime without any message.
QDateTime At(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text),
                                 QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

// Worked out from the home folder on each call. init() deletes this folder with its contents, so
// HOME must already point to the temporary home when a test starts.
QString UserFolder()
{
    return QDir::homePath() + QStringLiteral("/.local/share/Halvane/Lumora");
}

// An unreadable file gives a marker instead of an empty string, so a missing file and an empty one
// fail a comparison differently.
QString ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(file.readAll());
}

// Looks up the current window on every call, so after a close and reopen it finds the field of the
// new window. The result is null when no window is open or when no child has both this name and
// class T; callers that dereference it directly rely on the field being there.
template <typename T> T* Field(const char* name)
{
    DebugDialogAutoAdjust* window = AutoAdjustDebugWindow();
    return window ? window->findChild<T*>(QLatin1String(name)) : nullptr;
}

QString LogText()
{
    // The marker keeps a missing window or log apart from a log that is merely empty.
    QTextEdit* log = Field<QTextEdit>("txtLog");
    return log ? log->toPlainText() : QStringLiteral("<no log>");
}

// The text a field shows, whatever of the three classes it is.
QString FieldText(QWidget* widget)
{
    // The three classes do not derive from one another, so the order of the casts does not matter.
    // Subclasses match too, and any other widget gives "<other>", which equals no text the tests
    // write.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* text = qobject_cast<QTextEdit*>(widget))
        return text->toPlainText();
    return QStringLiteral("<other>");
}

// The child mode: one open and a few traces under the given switches; what
// the window shows is written to the standard output.
int RunChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    g_Now = At("2024-01-31 13:05:07.042");
    // The clock is fixed before the first trace, so the parent can expect the exact file name
    // AutoAdjust20240131.txt and the exact time stamp in it.
    AutoAdjustDebugSetNow(&SeamNow);
    AutoAdjustDebugOpen();
    DebugDialogAutoAdjust* window = AutoAdjustDebugWindow();
    QTextStream out(stdout);
    if (!window) {
        // Without a switch nothing is formatted: a value that would crash
        // the formatting proves that the call returned before it.
        const char* poison = reinterpret_cast<const char*>(1);
        AutoAdjustDebugPrint(autoadjusttrace::Log, "txtLog", "child", __LINE__, "%s", poison);
        out << "window=0\n";
        return 0;
    }
    const QString image = QDir::homePath() + QStringLiteral("/picture.png");
    // HOME is the parent's temporary folder here, so the picture disappears together with it.
    QImage(8, 8, QImage::Format_RGB32).save(image);
    AutoAdjustDebugPrint(autoadjusttrace::Log, "txtLog", "child", __LINE__,
                         "TextEdit: Capture Start");
    // Each number is padded to six characters, so the parent looks for five spaces before the 1,
    // and for six between a comma and the next digit: one from the format and five from the
    // padding.
    AutoAdjustDebugPrint(autoadjusttrace::Window, "edtHistgram0", "child", __LINE__,
                         "%6d, %6d, %6d", 1, 2, 3);
    AutoAdjustDebugPicture("beforeImage1", image.toUtf8().constData());
    QCoreApplication::processEvents();
    const QLabel* picture = window->findChild<QLabel*>(QStringLiteral("beforeImage1"));
    // The parent splits the report at line feeds, so those inside the log become '|'. A log of
    // "TextEdit: Capture Start" and its line feed is reported as "log=TextEdit: Capture Start|" on
    // a single line.
    out << "window=1\n"
        << "visible=" << (window->isVisible() ? 1 : 0) << "\n"
        << "log=" << LogText().replace(QLatin1Char('\n'), QLatin1Char('|')) << "\n"
        << "field=" << window->findChild<QLineEdit*>(QStringLiteral("edtHistgram0"))->text() << "\n"
        << "picture=" << (picture->pixmap(Qt::ReturnByValue).isNull() ? 0 : 1) << "\n";
    return 0;
}

// The engine with its snapshots reachable; the body runs on the engine's
// thread.
class SnapshotProbe : public AutoAdjustThread
{
public:
    // The host is passed on as a pointer, so it must outlive the probe. The tests declare the host
    // first, which destroys the engine before it.
    explicit SnapshotProbe(FakeAutoAdjustHost* host)
        : AutoAdjustThread(host)
    {
    }
    // Selects which snapshot run() takes. Set it before start(), since run() reads it on the
    // engine's thread without a lock.
    bool after = false;
    using AutoAdjustThread::lightAdjustAfter;
    using AutoAdjustThread::lightAdjustBefore;
    using AutoAdjustThread::uniX;
    using AutoAdjustThread::uniY;

protected:
    void run() override
    {
        // This body takes the place of the engine's normal sequence, so the list of targets has to
        // be filled here before a snapshot is taken.
        m_TargetIds = tab->GetTargetIds();
        if (after)
            getCurrentDataAfter();
        else
            getCurrentDataBefore();
    }
};

// Holds the sink's lines in the order they arrive, each written as "flags|control|text". The mutex
// covers the list, so the sink may be called from the engine's thread while the test's thread
// reads or clears it.
struct Traces
{
    QMutex mutex;
    QStringList lines;
};
// One list for the whole program, built on first use. It outlives each test, which is why init()
// has to empty it.
Traces& AllTraces()
{
    static Traces traces;
    return traces;
}

// A line edit of another class, given a field's name at run time.
class LineEditSubclass : public QLineEdit
{
    Q_OBJECT
};

// An edit of the fake's records before the snapshot.
using RecordSetup = void (*)(FakeAutoAdjustHost&);

} // namespace

// Lets a function pointer be used as a test data column. It must stand at global scope, outside
// the unnamed namespace, and before the first addColumn or QFETCH of this type.
Q_DECLARE_METATYPE(RecordSetup)

class TestAutoAdjustTrace : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and again for each data
    // row. A slot whose name ends in _data fills the rows of the test with the same name.
    void init();
    void cleanup();

    void switches_data();
    void switches();

    void lineText_data();
    void lineText();
    void lineAfterMidnightGoesToTheNewDay();
    void unopenableFileIsReported();

    void form();
    void captions_data();
    void captions();
    void fieldNames_data();
    void fieldNames();
    void widestValuesFit_data();
    void widestValuesFit();
    void unknownAndForeignFieldsAreLeftAlone();
    void pictureFillsTheLabel();
    void closeHidesThenForgets();

    void snapshot_data();
    void snapshot();
    void snapshotOrder_data();
    void snapshotOrder();
};

// Opening keeps a window that already exists, so texts written by earlier tests remain in its
// fields; the log alone is cleared here. A test that needs the form's own texts has to close and
// reopen the window itself.
void TestAutoAdjustTrace::init()
{
    g_Now = At("2024-01-31 13:05:07.042");
    AutoAdjustDebugSetNow(&SeamNow);
    AutoAdjustDebugOpen();
    // A failure here makes Qt Test skip the test function, and it also guards the dereference of
    // the log on the next line.
    QVERIFY(AutoAdjustDebugWindow());
    Field<QTextEdit>("txtLog")->clear();
    // The day files of earlier tests go, so a file found later was written by the current row. The
    // folder is then created again, empty.
    QDir(UserFolder()).removeRecursively();
    QDir().mkpath(UserFolder());
    AutoAdjustDebugSetSink([](const CAutoAdjustTraceLine& line) {
        QMutexLocker lock(&AllTraces().mutex);
        // The last two values go in through one call, which replaces both places in a single pass.
        // A text such as "Histogram: 50% of %d %1" therefore stays as it is; with chained calls
        // its "%1" could be taken for a place to fill.
        AllTraces().lines
            << QStringLiteral("%1|%2|%3").arg(line.flags).arg(line.control, line.text);
    });
    QMutexLocker lock(&AllTraces().mutex);
    AllTraces().lines.clear();
}

// Runs even when a test stops at a failed check, so the sink, the clock and the logging rules do
// not leak into the next test.
void TestAutoAdjustTrace::cleanup()
{
    AutoAdjustDebugSetSink({});
    AutoAdjustDebugSetNow(nullptr);
    // The snapshot tests switch off debug output of the default category. Left in force, that rule
    // would silence such messages in later tests.
    QLoggingCategory::setFilterRules(QString());
}

// ---- The switches. ----

void TestAutoAdjustTrace::switches_data()
{
    // The columns say whether a window object exists, whether it is on screen, whether the daily
    // file is written, and whether the log, the line edit and the picture receive their traces.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("window");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("file");
    QTest::addColumn<bool>("fields");

    QTest::newRow("none") << QStringList() << false << false << false << false;
    // With this switch alone the window object exists but stays hidden and its fields stay
    // unfilled, while the line does reach the file.
    QTest::newRow("/LOG") << QStringList{"/LOG"} << true << false << true << false;
    // The "<dir>" part is a placeholder that switches() replaces with the path of a temporary
    // folder, since that path is known only at run time.
    QTest::newRow("/LOG=dir") << QStringList{"/LOG=<dir>"} << true << false << true << false;
    QTest::newRow("/DEBUG") << QStringList{"/DEBUG"} << true << true << false << true;
    // The second switch is in lower case, so this row also expects switches to be matched without
    // regard to case.
    QTest::newRow("both") << QStringList{"/DEBUG", "/log"} << true << true << true << true;
}

// Starts this same program again with "--trace-child" and a home of its own, then judges the
// result by the exit state, the report on standard output and the files left behind.
void TestAutoAdjustTrace::switches()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, window);
    QFETCH(bool, visible);
    QFETCH(bool, file);
    QFETCH(bool, fields);

    QTemporaryDir home;
    QTemporaryDir logDir;
    QVERIFY(home.isValid() && logDir.isValid());
    // Works on the fetched copy; the data row keeps its placeholder.
    for (QString& argument : arguments)
        argument.replace(QStringLiteral("<dir>"), logDir.path());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    // By the XDG convention this variable takes precedence over ~/.local/share. A value inherited
    // from the user's session could send the trace file outside the temporary home.
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    child.setProcessEnvironment(environment);
    // main() looks for the child marker in the first argument alone, so it must stay ahead of the
    // switches.
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--trace-child")} + arguments);
    // The limit is 30 seconds. The call also returns false when the program cannot be started.
    QVERIFY(child.waitForFinished(30000));
    // A child that crashes, for instance by formatting the invalid pointer in the row without
    // switches, is caught here. The exit code below has a meaning only after a normal exit.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const QStringList report =
        QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'));

    QCOMPARE(report.contains(QStringLiteral("window=1")), window);
    const QString traceFile =
        home.path() + QStringLiteral("/.local/share/Halvane/Lumora/AutoAdjust20240131.txt");
    // The comparison covers the whole file: of the child's three traces just the log line may be
    // in it, not the histogram values or the picture.
    if (file)
        QCOMPARE(ReadFile(traceFile),
                 QStringLiteral("[2024/01/31 13:05:07.042] TextEdit: Capture Start\n"));
    else
        QVERIFY(!QFile::exists(traceFile));
    // The folder named in "/LOG=" must stay empty; the file is expected in the user folder in that
    // row as well.
    QCOMPARE(QDir(logDir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    // Without a window the child reports "window=0" and stops, so the values checked below do not
    // exist.
    if (!window)
        return;
    QCOMPARE(report.contains(QStringLiteral("visible=1")), visible);
    QCOMPARE(report.contains(QStringLiteral("log=TextEdit: Capture Start|")), fields);
    QCOMPARE(report.contains(QStringLiteral("field=     1,      2,      3")), fields);
    QCOMPARE(report.contains(QStringLiteral("picture=1")), fields);
}

// ---- Lines in the log and the file. ----

void TestAutoAdjustTrace::lineText_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("logged");

    // 2000 characters go in and the first 1023 must come out; the time stamp in the file and the
    // closing line feed are not part of that limit.
    const QByteArray longText(2000, 'x');
    QTest::newRow("cut at 1023") << longText << QString(1023, QLatin1Char('x'));
    // The value is passed as an argument to "%s", and its own percent signs must not be read as a
    // format a second time on the way to the log or the file.
    QTest::newRow("percent in a value")
        << QByteArray("Histogram: 50% of %d %1") << "Histogram: 50% of %d %1";
    // A text that already ends in a line feed still gets one more, so the log and the file end in
    // an empty line.
    QTest::newRow("own line feed")
        << QByteArray("TextEdit: Initialize END\n") << "TextEdit: Initialize END\n";
    // The bytes go in as UTF-8 and the file is read back as UTF-8, so the name must come through
    // without loss in both places.
    QTest::newRow("UTF-8 camera") << QByteArray("TextEdit: Profile CameraName=[カメラ]")
                                  << QStringLiteral("TextEdit: Profile CameraName=[カメラ]");
}

void TestAutoAdjustTrace::lineText()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, logged);

    // A single log print has to reach both outlets checked below: the text box without a time
    // stamp and the file with one.
    AutoAdjustDebugPrint(autoadjusttrace::Log, "txtLog", "test", __LINE__, "%s", value.constData());
    QCoreApplication::processEvents();
    // The log shows the text alone, one line feed after it.
    QCOMPARE(LogText(), logged + QLatin1Char('\n'));
    QCOMPARE(ReadFile(UserFolder() + QStringLiteral("/AutoAdjust20240131.txt")),
             QStringLiteral("[2024/01/31 13:05:07.042] ") + logged + QLatin1Char('\n'));
}

// The time stamp is taken when the print is called, but the file is chosen by the day on which the
// line is written, while events are processed. Here the clock moves by 5 ms between the two, so a
// line stamped 2024/01/31 23:59:59.998 lands in AutoAdjust20240201.txt and no file for January 31
// appears.
void TestAutoAdjustTrace::lineAfterMidnightGoesToTheNewDay()
{
    g_Now = At("2024-01-31 23:59:59.998");
    AutoAdjustDebugPrint(autoadjusttrace::File, "", "test", __LINE__, "%s", "TextEdit: late");
    g_Now = At("2024-02-01 00:00:00.003");
    QCoreApplication::processEvents();
    QVERIFY(!QFile::exists(UserFolder() + QStringLiteral("/AutoAdjust20240131.txt")));
    QCOMPARE(ReadFile(UserFolder() + QStringLiteral("/AutoAdjust20240201.txt")),
             QStringLiteral("[2024/01/31 23:59:59.998] TextEdit: late\n"));
    // A file-only line leaves the log alone.
    QCOMPARE(LogText(), QString());
}

void TestAutoAdjustTrace::unopenableFileIsReported()
{
    // A folder in the place of the day's file: the line is reported and
    // dropped; the next day's line is written as usual.
    QVERIFY(QDir().mkpath(UserFolder() + QStringLiteral("/AutoAdjust20240131.txt")));
    // This must be registered before the message is issued. It keeps the message out of the test
    // output and also fails the test if the message does not come.
    QTest::ignoreMessage(QtDebugMsg, "log file open error");
    AutoAdjustDebugPrint(autoadjusttrace::Log, "txtLog", "test", __LINE__, "TextEdit: lost");
    QCoreApplication::processEvents();
    // The failed file must not cost the window its line.
    QCOMPARE(LogText(), QStringLiteral("TextEdit: lost\n"));
    // The new day leads to another file name, which the folder does not block, so one failed open
    // must not stop later writes.
    g_Now = At("2024-02-01 08:00:00.000");
    AutoAdjustDebugPrint(autoadjusttrace::File, "", "test", __LINE__, "TextEdit: kept");
    QCoreApplication::processEvents();
    QCOMPARE(ReadFile(UserFolder() + QStringLiteral("/AutoAdjust20240201.txt")),
             QStringLiteral("[2024/02/01 08:00:00.000] TextEdit: kept\n"));
}

// ---- The window's fields. ----

// The window: its size, no title, no help button, the three pages with
// "PJ1" current.
void TestAutoAdjustTrace::form()
{
    DebugDialogAutoAdjust* window = AutoAdjustDebugWindow();
    QCOMPARE(window->size(), QSize(743, 863));
    QCOMPARE(window->windowTitle(), QString());
    QVERIFY(!(window->windowFlags() & Qt::WindowContextHelpButtonHint));
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 3);
    const char* pages[3][2] = {{"tabPJ1", "PJ1"}, {"tabPJ2", "PJ2"}, {"tab", "BLK"}};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(tabs->widget(i)->objectName(), QLatin1String(pages[i][0]));
        QCOMPARE(tabs->tabText(i), QLatin1String(pages[i][1]));
    }
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(Field<QTextEdit>("txtLog")->size(), QSize(721, 71));
    QCOMPARE(Field<QLineEdit>("edtExecutionProcess")->size(), QSize(721, 20));
}

void TestAutoAdjustTrace::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Each pair is a label's object name and its exact text. The object name doubles as the name
    // of the data row, so a failure points to the label.
    const char* rows[][2] = {
        {"lblDebugTitle", "Auto Adjust Debug Dialog"},
        {"lblProcess", "Execution Process"},
        {"lblRGBData", "Color Value"},
        {"lblX3", "X3"},
        {"lblY1", "Y1"},
        {"lblExposureValue", "Exposure Value"},
        {"lblExposureValue100", "100%"},
        {"lblFrameCood", "Frame Coodinates"},
        {"lblFrameCoodXY", "X, Y"},
        {"lblMaxValue", "MaxValue B,G,R"},
        {"lblHistgram", "Histogram"},
        {"lblHistgram_2", "B, G, R"},
        {"lblHistgramNum00", "0"},
        {"lblHistgramNum25", "25"},
        {"lblWhiteBalance1", "White Balance"},
        {"lblContrast2", "Contrast R,G,B"},
        {"lblGammaData1", "Gamma Data"},
        {"lblGD100Before1", "100%"},
        {"lblGD100_2", "100%"},
        {"lblLightAdjust2", "Light Adjust"},
        {"lblBLData1", "Black Level Data"},
        {"lblUniformity2", "Uniformity"},
        {"lblBlackX", "X"},
        {"lblBlackY", "Y"},
    };
    for (const auto& row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

void TestAutoAdjustTrace::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    auto* label = AutoAdjustDebugWindow()->findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
}

// Builds the names by pattern, group by group, so that a row covers fields of one class with one
// initial text. A field added to the form under such a pattern needs its loop bound changed here
// to be covered.
void TestAutoAdjustTrace::fieldNames_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QString>("initial");

    // Joins a prefix and each number: "edtFrameCood" with {1, 2, 3, 4} gives edtFrameCood1 to
    // edtFrameCood4.
    auto numbered = [](const char* prefix, std::initializer_list<int> numbers) {
        QStringList names;
        for (int n : numbers)
            names << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n);
        return names;
    };
    QStringList histogram, rgb, black, gd, uniFrame, exposure, chk, blackChk;
    // The upper bound is included, which makes 26 fields, 0 to 25.
    for (int b = 0; b <= 25; ++b)
        histogram << QStringLiteral("edtHistgram%1").arg(b);
    // The outer counter is the first digit, so the names run edtRGBData11, 12, 13, 21 and so on to
    // 33, nine in total.
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 3; ++r)
            rgb << QStringLiteral("edtRGBData%1%2").arg(c).arg(r);
    for (int c = 1; c <= 5; ++c)
        for (int r = 1; r <= 5; ++r)
            black << QStringLiteral("edtBlackRGBData%1%2").arg(c).arg(r);
    // Six levels, two moments and two numbers make 24 names, from edtGD0Before1 to edtGD100After2.
    for (int level : {0, 20, 40, 60, 80, 100})
        for (const char* when : {"Before", "After"})
            for (int n = 1; n <= 2; ++n)
                gd << QStringLiteral("edtGD%1%2%3").arg(level).arg(QLatin1String(when)).arg(n);
    // Eight names; k = 3 and n = 2 give edtUniFrame3_2.
    for (int k = 1; k <= 4; ++k)
        for (int n = 1; n <= 2; ++n)
            uniFrame << QStringLiteral("edtUniFrame%1%2%3").arg(k).arg(QStringLiteral("_")).arg(n);
    for (int level : {0, 20, 40, 60, 80, 100})
        exposure << QStringLiteral("edtExposureValue%1").arg(level);
    for (const char* axis : {"X", "Y"}) {
        for (int i = 1; i <= 3; ++i)
            chk << QStringLiteral("lblChkCood%1%2").arg(QLatin1String(axis)).arg(i);
        for (int i = 1; i <= 5; ++i)
            blackChk << QStringLiteral("lblChkBlackCood%1%2").arg(QLatin1String(axis)).arg(i);
    }

    // The initial texts are compared character by character, spaces included. Groups that look
    // alike differ: the gamma and white balance fields start with two spaces, the colour values do
    // not.
    QTest::newRow("histogram") << histogram << QByteArray("QLineEdit") << "0,      0,      0";
    QTest::newRow("colour values") << rgb << QByteArray("QLineEdit") << "0,   0,   0";
    QTest::newRow("black grid") << black << QByteArray("QLineEdit") << "0,   0,   0";
    QTest::newRow("gamma data") << gd << QByteArray("QLineEdit") << "  0,   0,   0";
    QTest::newRow("white balance")
        << (numbered("edtWBContrastBefore", {1, 2}) + numbered("edtWBContrastAfter", {1, 2}))
        << QByteArray("QLineEdit") << "  0,   0,   0";
    QTest::newRow("uniformity frame") << uniFrame << QByteArray("QLineEdit") << "0,   0";
    QTest::newRow("frame") << numbered("edtFrameCood", {1, 2, 3, 4}) << QByteArray("QLineEdit")
                           << "0,   0";
    QTest::newRow("exposure") << exposure << QByteArray("QLineEdit") << "0";
    QTest::newRow("light adjust") << (numbered("edtLightAdjustBefore", {1, 2}) +
                                      numbered("edtLightAdjustAfter", {1, 2}))
                                  << QByteArray("QLineEdit") << "0";
    QTest::newRow("raster level") << numbered("edtRasterLevel", {1, 2}) << QByteArray("QLineEdit")
                                  << "0";
    QTest::newRow("black level") << (numbered("edtBLBefore", {1, 2}) +
                                     numbered("edtBLAfter", {1, 2}))
                                 << QByteArray("QLineEdit") << "0,    0,    0,    0";
    // The parentheses make the extra name part of the list. Without them it would go into the row
    // as the value of the next column, className.
    QTest::newRow("status") << (numbered("edtUniStatus", {1, 2}) << "edtExecutionProcess")
                            << QByteArray("QLineEdit") << "";
    QTest::newRow("coordinates") << chk << QByteArray("QLabel") << "0";
    QTest::newRow("black coordinates") << blackChk << QByteArray("QLabel") << "0";
    QTest::newRow("max value") << QStringList{"lblMaxValueRGB"} << QByteArray("QLabel")
                               << "0,   0,   0";
    QTest::newRow("judge values") << (numbered("lblUniBeforeResult", {1, 2}) +
                                      numbered("lblUniAfterResult", {1, 2}))
                                  << QByteArray("QLabel") << "0.0";
    QTest::newRow("images") << (numbered("beforeImage", {1, 2}) + numbered("afterImage", {1, 2}))
                            << QByteArray("QLabel") << "";
}

// Every name the engine writes is a field of the form, of a class the
// window fills, with its initial text; a write through the print lands.
void TestAutoAdjustTrace::fieldNames()
{
    QFETCH(QStringList, names);
    QFETCH(QByteArray, className);
    QFETCH(QString, initial);

    // Opening alone would return the existing window, with the texts written by earlier rows still
    // in its fields.
    AutoAdjustDebugClose();
    AutoAdjustDebugOpen(); // a fresh window: the form's own texts
    DebugDialogAutoAdjust* window = AutoAdjustDebugWindow();
    QVERIFY(window);
    for (const QString& name : names) {
        QWidget* field = window->findChild<QWidget*>(name);
        QVERIFY2(field, qPrintable(name));
        // Compares the exact class name, so even a subclass of the expected class fails.
        QCOMPARE(QByteArray(field->metaObject()->className()), className);
        QCOMPARE(FieldText(field), initial);
        // The name is part of the written value, as in "edtGD0After2=7", so a text that lands in
        // the wrong field is noticed when the fields are read after the loop.
        const QByteArray id = name.toLatin1();
        AutoAdjustDebugPrint(autoadjusttrace::Window, id.constData(), "test", __LINE__, "%s=%d",
                             id.constData(), 7);
    }
    QCoreApplication::processEvents();
    for (const QString& name : names)
        QCOMPARE(FieldText(window->findChild<QWidget*>(name)), name + QStringLiteral("=7"));
}

void TestAutoAdjustTrace::widestValuesFit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("widest");
    // One field stands for its whole group. For signed values the minus sign counts towards the
    // width, so "-128, 127, -128" is the long case rather than three times 127.
    QTest::newRow("colour value") << "edtRGBData11"
                                  << "255, 255, 255";
    QTest::newRow("white balance") << "edtWBContrastAfter1"
                                   << "-128, 127, -128";
    QTest::newRow("gamma data") << "edtGD100After2"
                                << "-128, 127, -128";
    QTest::newRow("black grid") << "edtBlackRGBData55"
                                << "255, 255, 255";
    QTest::newRow("histogram") << "edtHistgram25"
                               << "307200, 307200, 307200";
    QTest::newRow("black level") << "edtBLAfter2"
                                 << "1023, 1023, 1023, 1023";
    QTest::newRow("frame") << "edtFrameCood3"
                           << "639, 479";
    QTest::newRow("uniformity frame") << "edtUniFrame3_2"
                                      << "639, 479";
    QTest::newRow("light adjust") << "edtLightAdjustAfter2"
                                  << "LONGLIFE";
    QTest::newRow("status") << "edtUniStatus1"
                            << "n=99, Judge=100.00";
    QTest::newRow("exposure") << "edtExposureValue100"
                              << "-11";
}

// The widest value a step writes is shown whole in its field.
void TestAutoAdjustTrace::widestValuesFit()
{
    QFETCH(QString, name);
    QFETCH(QString, widest);
    auto* edit = Field<QLineEdit>(name.toLatin1().constData());
    QVERIFY(edit);
    // Frame width and font both come from the style in use, so the result depends on the platform
    // the test runs on.
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    // The frame is taken off on both sides. With a frame width of 2, an edit 100 pixels wide
    // leaves 100 - 4 - 4 = 92 pixels for the text.
    const int room = edit->width() - 2 * frame - 4; // and the line edit's own margin
    QVERIFY2(edit->fontMetrics().horizontalAdvance(widest) <= room,
             qPrintable(QStringLiteral("%1 > %2")
                            .arg(edit->fontMetrics().horizontalAdvance(widest))
                            .arg(room)));
}

void TestAutoAdjustTrace::unknownAndForeignFieldsAreLeftAlone()
{
    DebugDialogAutoAdjust* window = AutoAdjustDebugWindow();
    // Beyond the rows the form shows.
    for (const char* name : {"edtHistgram26", "edtGD120Before1", "edtRGBData44", "edtUniFrame5_1",
                             "edtBlackRGBData66", "edtGD0Before3", ""})
        AutoAdjustDebugPrint(autoadjusttrace::Window, name, "test", __LINE__, "%s", "stray");
    // A line edit of another class, and a QFrame, under field names.
    auto* foreign = new LineEditSubclass;
    // The class declares its own meta-object, so it reports another class name than QLineEdit
    // although a cast to QLineEdit succeeds. Making it a child of the window lets a lookup by name
    // find it.
    foreign->setParent(window);
    foreign->setObjectName(QStringLiteral("edtForeign"));
    foreign->setText(QStringLiteral("mine"));
    AutoAdjustDebugPrint(autoadjusttrace::Window, "edtForeign", "test", __LINE__, "%s", "stray");
    AutoAdjustDebugPrint(autoadjusttrace::Window, "frame", "test", __LINE__, "%s", "stray");
    QCoreApplication::processEvents();
    QCOMPARE(foreign->text(), QStringLiteral("mine"));
    // Searches all child widgets and not just the names used above, so a text that slipped into a
    // neighbouring field is found as well.
    for (QWidget* widget : window->findChildren<QWidget*>())
        QVERIFY2(FieldText(widget) != QStringLiteral("stray"), qPrintable(widget->objectName()));
    // The window stays open for the tests that follow, so the extra child has to be removed from
    // it.
    delete foreign;
}

void TestAutoAdjustTrace::pictureFillsTheLabel()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("uni.png"));
    // The 2:1 shape tells stretching from scaling in proportion: kept in proportion, the picture
    // would be about 45 pixels high at a width of 91, not 61.
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path));
    AutoAdjustDebugPicture("afterImage2", path.toUtf8().constData());
    QCoreApplication::processEvents();
    auto* label = Field<QLabel>("afterImage2");
    // Scaled to the label, the aspect ratio not kept.
    QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(91, 61));

    // A file that cannot be loaded must empty the label; the picture shown before must not stay as
    // if it belonged to the new path.
    AutoAdjustDebugPicture("afterImage2",
                           dir.filePath(QStringLiteral("missing.png")).toUtf8().constData());
    QCoreApplication::processEvents();
    QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
}

// Takes a window through its three kinds of ending: closed by the user, closed by the trace code,
// and destroyed from outside. The first keeps it registered, the other two make the accessor
// return null. The raw pointers are kept to tell the old window from the new one.
void TestAutoAdjustTrace::closeHidesThenForgets()
{
    DebugDialogAutoAdjust* window = AutoAdjustDebugWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    AutoAdjustDebugPrint(autoadjusttrace::Window, "edtRasterLevel1", "test", __LINE__, "%d", 30);
    QCoreApplication::processEvents();
    // A plain QDialog emits finished() when it is closed. The count of 0 checked further down
    // shows that this window hides without ending the dialog.
    QSignalSpy finished(window, &QDialog::finished);

    // The title-bar button hides; the lines keep coming in.
    window->close();
    QVERIFY(!window->isVisible());
    // Hidden is not forgotten: the same object is still registered, and the print below has to
    // reach its log.
    QCOMPARE(AutoAdjustDebugWindow(), window);
    AutoAdjustDebugPrint(autoadjusttrace::Log, "txtLog", "test", __LINE__, "TextEdit: hidden");
    QCoreApplication::processEvents();
    // Opening again shows the hidden window instead of building another, so the 30 written earlier
    // and the line printed while hidden are both still there.
    AutoAdjustDebugOpen();
    QCOMPARE(AutoAdjustDebugWindow(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(Field<QLineEdit>("edtRasterLevel1")->text(), QStringLiteral("30"));
    QCOMPARE(LogText(), QStringLiteral("TextEdit: hidden\n"));
    QCOMPARE(finished.count(), 0);

    // The shut-down close hides and forgets; the next open builds anew.
    AutoAdjustDebugClose();
    QVERIFY(!window->isVisible());
    QCOMPARE(AutoAdjustDebugWindow(), static_cast<DebugDialogAutoAdjust*>(nullptr));
    // With no window registered the value is dropped. The check below reads the closed window
    // directly and must still find 30, not 50.
    AutoAdjustDebugPrint(autoadjusttrace::Window, "edtRasterLevel1", "test", __LINE__, "%d", 50);
    AutoAdjustDebugClose(); // nothing open: nothing happens
    QCoreApplication::processEvents();
    QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("edtRasterLevel1"))->text(),
             QStringLiteral("30"));
    AutoAdjustDebugOpen();
    DebugDialogAutoAdjust* fresh = AutoAdjustDebugWindow();
    // The closed window still exists at this point, so the new one cannot have been given the same
    // address and the comparison is a real proof.
    QVERIFY(fresh && fresh != window);
    QVERIFY(fresh->isVisible());
    QCOMPARE(Field<QLineEdit>("edtRasterLevel1")->text(), QStringLiteral("0"));

    // A window that is destroyed is forgotten, never reached again.
    delete fresh;
    QCOMPARE(AutoAdjustDebugWindow(), static_cast<DebugDialogAutoAdjust*>(nullptr));
    // Both calls come after the registered window was deleted; they must notice that and do
    // nothing, or they would touch freed memory.
    AutoAdjustDebugPrint(autoadjusttrace::Log, "txtLog", "test", __LINE__, "TextEdit: gone");
    AutoAdjustDebugClose();
    QCoreApplication::processEvents();
    // The shut-down close gives up the window without destroying it, so the test has to delete it.
    delete window;
}

// ---- The settings snapshots. ----

void TestAutoAdjustTrace::snapshot_data()
{
    // "setup" edits the fake's records before the engine runs. "present" lists complete sink
    // lines, while "absent" lists fragments that must not occur in any line. An empty "field"
    // skips the check of the window.
    QTest::addColumn<RecordSetup>("setup");
    QTest::addColumn<bool>("after");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");

    // Record 0 appears as PJ1. With lamp mode 3 the mode's name is shown in place of the number,
    // so the 42 stored in the gain must not turn up. The unary plus turns the lambda, which
    // captures nothing, into a plain function pointer.
    QTest::newRow("light mode ECO2") << RecordSetup(+[](FakeAutoAdjustHost& host) {
        host.Record(0).m_LampMode.SetInt(3);
        host.Record(0).GetGainInfo(0x9600)->m_Current.SetInt(42);
    }) << false << QStringList{"3|txtLog|TextEdit: PJ1 Before Light Adjust=ECO2"}
                                     << QStringList{"Before Light Adjust=42"}
                                     << "edtLightAdjustBefore1"
                                     << "ECO2";
    // Record 1 appears as PJ2. With lamp mode 1 the stored number itself is shown.
    QTest::newRow("light value on PJ2") << RecordSetup(+[](FakeAutoAdjustHost& host) {
        host.Record(1).m_LampMode.SetInt(1);
        host.Record(1).GetGainInfo(0x9600)->m_Current.SetInt(42);
    }) << false << QStringList{"3|txtLog|TextEdit: PJ2 Before Light Adjust=42"}
                                        << QStringList() << "edtLightAdjustBefore2"
                                        << "42";
    // A grid of 3 columns and 1 row gives a single line. Each value is padded to three characters
    // and followed by a comma: 0, 5 and -3 become "  0,  5, -3,".
    QTest::newRow("uniformity row") << RecordSetup(+[](FakeAutoAdjustHost& host) {
        CProjectorData& pj = host.Record(0);
        pj.m_UniformityColumns.SetInt(3);
        pj.m_UniformityRows.SetInt(1);
        pj.m_UniformityR.resize(3);
        pj.m_UniformityR[0].SetInt(0);
        pj.m_UniformityR[1].SetInt(5);
        pj.m_UniformityR[2].SetInt(-3);
    }) << false << QStringList{"3|txtLog|TextEdit: PJ1 Before Uniformity R=  0,  5, -3,"}
                                    << QStringList() << ""
                                    << "";
    // A 2 x 2 grid asks for four values but the list has three. The missing one is shown as 0,
    // giving "-128,127," and "  1,  0,". The -128 needs four characters and is not cut to three.
    QTest::newRow("uniformity -128, list short")
        << RecordSetup(+[](FakeAutoAdjustHost& host) {
               CProjectorData& pj = host.Record(1);
               pj.m_UniformityColumns.SetInt(2);
               pj.m_UniformityRows.SetInt(2);
               pj.m_UniformityB.resize(3);
               pj.m_UniformityB[0].SetInt(-128);
               pj.m_UniformityB[1].SetInt(127);
               pj.m_UniformityB[2].SetInt(1);
           })
        << true
        << QStringList{"3|txtLog|TextEdit: PJ2 After Uniformity B=-128,127,",
                       "3|txtLog|TextEdit: PJ2 After Uniformity B=  1,  0,"}
        << QStringList() << ""
        << "";
    // When the model profile lacks both abilities, their two lines are left out while the others,
    // such as the preset, still appear.
    QTest::newRow("no gamma gains") << RecordSetup(+[](FakeAutoAdjustHost& host) {
        host.Record(0).m_ModelProfile->ReqVideoModeGamma = false;
        host.Record(0).m_ModelProfile->ReqGainGamma = false;
    }) << false << QStringList{"3|txtLog|TextEdit: PJ1 Before Preset=0"}
                                    << QStringList{"Gamma Correction", "Gamma Settings"} << ""
                                    << "";
    QTest::newRow("gamma gains") << RecordSetup(+[](FakeAutoAdjustHost& host) {
        host.Record(0).m_ModelProfile->ReqVideoModeGamma = true;
        host.Record(0).m_ModelProfile->ReqGainGamma = true;
    }) << true
                                 << QStringList{"3|txtLog|TextEdit: PJ1 After Gamma Correction=0",
                                                "3|txtLog|TextEdit: PJ1 After Gamma Settings=0"}
                                 << QStringList() << ""
                                 << "";
    // The six points run from 0% to 100% in steps of 20, so three entries reach as far as 40%. The
    // points beyond the end of the list must read as 0.
    QTest::newRow("short gamma list")
        << RecordSetup(+[](FakeAutoAdjustHost& host) {
               CProjectorData& pj = host.Record(0);
               pj.m_GammaTone1.resize(3);
               for (int k = 0; k < 3; ++k)
                   pj.m_GammaTone1[k].SetChar(char(-9));
           })
        << false
        << QStringList{"3|txtLog|TextEdit: PJ1 Before Gamma Tone 40% G=-9",
                       "3|txtLog|TextEdit: PJ1 Before Gamma Tone 60% G=0",
                       "3|txtLog|TextEdit: PJ1 Before Gamma Tone 100% G=0"}
        << QStringList() << ""
        << "";
    // The stored -20 lies below the lower limit of -10, and the snapshot after the run shows the
    // limit instead.
    QTest::newRow("light raised after the run") << RecordSetup(+[](FakeAutoAdjustHost& host) {
        CGainInfo* light = host.Record(0).GetGainInfo(0x9600);
        light->m_LowerLimit.SetInt(-10);
        light->m_Current.SetInt(-20);
    }) << true << QStringList{"3|txtLog|TextEdit: PJ1 After Light Adjust=-10"}
                                                << QStringList{"Light Adjust=-20"}
                                                << "edtLightAdjustAfter1"
                                                << "-10";
    // The same record as in the row above, but the snapshot before the run shows the value as
    // stored, even below its limit.
    QTest::newRow("light as read before the run") << RecordSetup(+[](FakeAutoAdjustHost& host) {
        CGainInfo* light = host.Record(0).GetGainInfo(0x9600);
        light->m_LowerLimit.SetInt(-10);
        light->m_Current.SetInt(-20);
    }) << false << QStringList{"3|txtLog|TextEdit: PJ1 Before Light Adjust=-20"}
                                                  << QStringList() << "edtLightAdjustBefore1"
                                                  << "-20";
    // Index 5 is the last of the six gamma points, the one for 100%. The value -128 is the lowest
    // a signed 8-bit number can hold and must keep its sign.
    QTest::newRow("values") << RecordSetup(+[](FakeAutoAdjustHost& host) {
        CProjectorData& pj = host.Record(1);
        pj.GetGainInfo(0x3A05)->m_Current.SetInt(-17);
        pj.m_GammaTone2[5].SetChar(char(-128));
    }) << true
                            << QStringList{"3|txtLog|TextEdit: PJ2 After White Balance B=-17",
                                           "3|txtLog|TextEdit: PJ2 After Gamma Tone 100% B=-128"}
                            << QStringList() << ""
                            << "";
}

// Edits the fake, runs one snapshot on the engine's thread, waits for it to end, and then checks
// the sink lines, one window field and the grid counts left in the engine.
void TestAutoAdjustTrace::snapshot()
{
    QFETCH(RecordSetup, setup);
    QFETCH(bool, after);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QFETCH(QString, field);
    QFETCH(QString, shown);

    // Quiets debug output of the default category. The sink still gets the lines, and the checks
    // below depend on that.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    FakeAutoAdjustHost host;
    // The setup functions use these pointers without a check of their own.
    QVERIFY(host.Record(0).m_ModelProfile && host.Record(0).GetGainInfo(0x9600));
    setup(host);
    // About 10 MB of buffers: on the heap.
    auto engine = std::make_unique<SnapshotProbe>(&host);
    engine->after = after;
    engine->start();
    // Keeps processing events while it waits. Once the thread has finished, the engine's members
    // can be read here without a lock.
    QTRY_VERIFY(engine->isFinished());
    // One more round, so that prints still waiting when the thread ended are in the fields before
    // these are compared.
    QCoreApplication::processEvents();

    QStringList lines;
    {
        // The list is copied in a scope of its own, so the lock is released before the checks,
        // which may leave the function early.
        QMutexLocker lock(&AllTraces().mutex);
        lines = AllTraces().lines;
    }
    for (const QString& line : present)
        QVERIFY2(lines.contains(line), qPrintable(line + QStringLiteral("\n") + lines.join('\n')));
    for (const QString& part : absent)
        for (const QString& line : lines)
            QVERIFY2(!line.contains(part), qPrintable(line));
    if (!field.isEmpty()) {
        QCOMPARE(Field<QLineEdit>(field.toLatin1().constData())->text(), shown);
        // A write to a field carries flag value 1 and the field's name, where a log line carries 3
        // and "txtLog". For the first row this is "1|edtLightAdjustBefore1|ECO2".
        QVERIFY(lines.contains(QStringLiteral("1|%1|%2").arg(field, shown)));
    }
    // The grid counts are copied per target; the last target's stay.
    QCOMPARE(engine->uniX, host.Record(1).m_UniformityColumns.GetInt());
    QCOMPARE(engine->uniY, host.Record(1).m_UniformityRows.GetInt());
}

// The two snapshots list the same eight items, but the uniformity comes fifth before the run and
// last after it.
void TestAutoAdjustTrace::snapshotOrder_data()
{
    QTest::addColumn<bool>("after");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("before") << false
                            << QStringList{"Preset",       "Gamma Correction", "Gamma Settings",
                                           "Light Adjust", "Uniformity",       "White Balance",
                                           "Black Level",  "Gamma Tone"};
    QTest::newRow("after") << true
                           << QStringList{"Preset",       "Gamma Correction", "Gamma Settings",
                                          "Light Adjust", "White Balance",    "Black Level",
                                          "Gamma Tone",   "Uniformity"};
}

// Each target's lines in their order, PJ1 before PJ2.
void TestAutoAdjustTrace::snapshotOrder()
{
    QFETCH(bool, after);
    QFETCH(QStringList, order);

    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    FakeAutoAdjustHost host;
    // The two gamma items appear only for a model with these abilities. Both records need them, or
    // the expected list would have entries that are never printed.
    for (int i = 0; i < 2; ++i) {
        host.Record(i).m_ModelProfile->ReqVideoModeGamma = true;
        host.Record(i).m_ModelProfile->ReqGainGamma = true;
    }
    // About 10 MB of buffers: on the heap.
    auto engine = std::make_unique<SnapshotProbe>(&host);
    engine->after = after;
    engine->start();
    QTRY_VERIFY(engine->isFinished());

    QStringList lines;
    {
        QMutexLocker lock(&AllTraces().mutex);
        lines = AllTraces().lines;
    }
    // Collects the order of the items: neighbouring lines of one item shrink to a single entry, so
    // twelve uniformity lines for PJ1 become one "PJ1 Uniformity".
    QStringList seen;
    const QString when = after ? QStringLiteral("After ") : QStringLiteral("Before ");
    for (const QString& line : lines) {
        const QStringList parts = line.split(QLatin1Char('|'));
        // Writes to single fields are passed over; the order is judged by the log lines alone.
        if (parts.at(1) != QLatin1String("txtLog"))
            continue;
        const QString text = parts.at(2);
        // The prefix is 10 characters long, so the three characters after it are "PJ1" or "PJ2".
        const QString pj = text.mid(int(std::strlen("TextEdit: ")), 3);
        // For "TextEdit: PJ1 Before Gamma Tone 40% G=-9" the word is found at 14 and is 7 long
        // with its space, so the item starts at 21. If the word is missing, the search gives -1
        // and the item starts at 6; such a text matches no known item and fails the final
        // comparison.
        const int start = text.indexOf(when) + when.size();
        QString item = text.mid(start);
        // Cuts "Gamma Tone 40% G=-9" down to "Gamma Tone". A text that starts with none of these
        // stays whole and so shows up in the final comparison.
        for (const char* known : {"Preset", "Gamma Correction", "Gamma Settings", "Light Adjust",
                                  "Uniformity", "White Balance", "Black Level", "Gamma Tone"})
            if (item.startsWith(QLatin1String(known)))
                item = QLatin1String(known);
        const QString entry = pj + QLatin1Char(' ') + item;
        // Compared with the last entry alone, so an item that comes back later is listed a second
        // time and breaks the expected order.
        if (seen.isEmpty() || seen.last() != entry)
            seen << entry;
    }
    QStringList expected;
    for (const char* pj : {"PJ1", "PJ2"})
        for (const QString& item : order)
            expected << QLatin1String(pj) + QLatin1Char(' ') + item;
    QCOMPARE(seen, expected);
    // 3 colours x 4 rows of the fake's 5 x 4 grid, 6 points x 3 colours.
    QCOMPARE(lines.filter(QStringLiteral("PJ1 ") + when + QStringLiteral("Uniformity")).size(), 12);
    QCOMPARE(lines.filter(QStringLiteral("PJ2 ") + when + QStringLiteral("Gamma Tone")).size(), 18);
    QCOMPARE(engine->uniX, 5);
    QCOMPARE(engine->uniY, 4);
}

int main(int argc, char** argv)
{
    // Decided before HOME is replaced, because the child has to keep the home its parent gave it,
    // and before a QApplication exists, because RunChild() makes its own.
    if (argc > 1 && std::strcmp(argv[1], "--trace-child") == 0)
        return RunChild(argc, argv);

    // A private home: the per-user folder and the trace files stay here.
    QTemporaryDir home;
    // The folder is declared ahead of the application and the test object, so it is removed after
    // both are gone.
    if (!home.isValid())
        return 1;
    // Must come before the application is created and before init() runs, since init() deletes the
    // user folder below HOME.
    qputenv("HOME", home.path().toLocal8Bit());
    qunsetenv("XDG_DATA_HOME");
    // The program runs as Lumora with both trace switches.
    static char debugSwitch[] = "/DEBUG";
    // QApplication takes writable strings that must stay valid as long as it exists; static arrays
    // meet both needs.
    static char logSwitch[] = "/LOG";
    // Copies the program name alone. The arguments of the command line go to the test runner
    // below, and the application sees just the two switches.
    std::vector<char*> appArgs(argv, argv + 1);
    appArgs.push_back(debugSwitch);
    appArgs.push_back(logSwitch);
    // The size is taken before the closing null pointer is added, so the count is 3. QApplication
    // keeps a reference to this variable, which therefore has to live as long as the application.
    int appArgc = int(appArgs.size());
    appArgs.push_back(nullptr);
    QApplication app(appArgc, appArgs.data());
    TestAutoAdjustTrace test;
    // Returns the runner's result, which is 0 when no test failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_autoadjust_trace.moc"
