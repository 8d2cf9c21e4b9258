// The correction tool's process runner against real programs (the shell,
// sleep): its input line, its output by lines, its end, a start that
// fails, and ending a tool that does not end by itself.
#include "app/ToolProcess.h"

#include <QSignalSpy>
#include <QtTest>

#include <csignal>
#include <memory>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

const QString kShell = QStringLiteral("/bin/sh");

// Whether a process of that id still exists (a zombie counts).
bool Exists(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == 0;
}

} // namespace

class TestToolProcess : public QObject
{
    Q_OBJECT
private slots:
    void inputReachesToolAndOutputComesBackByLines();
    void failedStartIsReportedAsSuch_data();
    void failedStartIsReportedAsSuch();
    void toolGoneBeforeItsInputIsNoFault();
    void endingAToolThatRuns_data();
    void endingAToolThatRuns();
    void destroyingEndsTheTool();
    void toolInheritsOnlyItsStandardDescriptors();
    void inputArrivesWhenTheStarterDiesAtTheSpawn();
};

// The line given at the start is the tool's standard input; what it writes
// arrives line by line, all of it before its end is told, and its end
// carries its exit code. Its standard error reaches nobody.
void TestToolProcess::inputReachesToolAndOutputComesBackByLines()
{
    ToolProcess process;
    QSignalSpy started(&process, &ToolProcess::started);
    QSignalSpy failed(&process, &ToolProcess::failedToStart);
    QStringList lines;
    int linesAtEnd = -1;
    connect(&process, &ToolProcess::readyReadStandardOutput, this, [&]() {
        while (process.canReadLine())
            lines << QString::fromLatin1(process.readLine(256));
    });
    QSignalSpy finished(&process, &ToolProcess::finished);
    connect(&process, &ToolProcess::finished, this, [&]() { linesAtEnd = lines.size(); });
    process.Start(kShell,
                  {QStringLiteral("-c"),
                   QStringLiteral("read line; echo \"got:$line\"; echo oops >&2; echo second; "
                                  "exit 3")},
                  "secret 42\n");
    // Told from the event loop, never from inside the start.
    QCOMPARE(started.count(), 0);
    QVERIFY(process.processId() > 0);
    QVERIFY(finished.wait(10000));
    QCOMPARE(started.count(), 1);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(finished.at(0).at(0).toInt(), 3);
    QCOMPARE(process.exitCode(), 3);
    QVERIFY(!process.isRunning());
    QCOMPARE(lines, (QStringList{QStringLiteral("got:secret 42\n"), QStringLiteral("second\n")}));
    QCOMPARE(linesAtEnd, 2);
    QVERIFY(!Exists(process.processId()));
}

void TestToolProcess::failedStartIsReportedAsSuch_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("missing") << QStringLiteral("/nonexistent/Tools/Warpline4");
    QTest::newRow("not executable") << QStringLiteral("/etc/passwd");
    QTest::newRow("empty") << QString();
}

// A program that cannot run is a failed start, told once, never a start
// followed by an end.
void TestToolProcess::failedStartIsReportedAsSuch()
{
    QFETCH(QString, program);
    ToolProcess process;
    QSignalSpy started(&process, &ToolProcess::started);
    QSignalSpy failed(&process, &ToolProcess::failedToStart);
    QSignalSpy finished(&process, &ToolProcess::finished);
    process.Start(program, {QStringLiteral("/L=ENG")}, "line\n");
    QCOMPARE(failed.count(), 0);
    QVERIFY(failed.wait(5000));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(started.count(), 0);
    QCOMPARE(finished.count(), 0);
    QVERIFY(!process.isRunning());
    QVERIFY(!process.waitForFinished(10));
}

// A tool that ends before it reads its input: writing the input raises no
// SIGPIPE (which would end Lumora) and the end is told as usual.
void TestToolProcess::toolGoneBeforeItsInputIsNoFault()
{
    ToolProcess process;
    QSignalSpy finished(&process, &ToolProcess::finished);
    process.Start(QStringLiteral("/bin/true"), {}, QByteArray(512 * 1024, 'x'));
    QVERIFY(finished.count() == 1 || finished.wait(10000));
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
}

void TestToolProcess::endingAToolThatRuns_data()
{
    QTest::addColumn<bool>("hard");
    QTest::newRow("terminate") << false;
    QTest::newRow("kill") << true;
}

// terminate and kill end a tool that would run on; the bounded wait says
// whether it ended and tells the end (an end by a signal has code -1).
void TestToolProcess::endingAToolThatRuns()
{
    QFETCH(bool, hard);
    ToolProcess process;
    QSignalSpy started(&process, &ToolProcess::started);
    QSignalSpy finished(&process, &ToolProcess::finished);
    process.Start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, QByteArray());
    QVERIFY(started.wait(5000));
    QVERIFY(process.isRunning());
    QVERIFY(!process.waitForFinished(50));
    QCOMPARE(finished.count(), 0);
    if (hard)
        process.kill();
    else
        process.terminate();
    QVERIFY(process.waitForFinished(5000));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), -1);
    QVERIFY(!process.isRunning());
    QVERIFY(!Exists(process.processId()));
    // Ended and told once: a second wait tells nothing more.
    QVERIFY(process.waitForFinished(10));
    QCOMPARE(finished.count(), 1);
}

// A runner destroyed while its tool runs leaves neither a running tool nor
// a zombie behind.
void TestToolProcess::destroyingEndsTheTool()
{
    auto process = std::make_unique<ToolProcess>();
    QSignalSpy started(process.get(), &ToolProcess::started);
    process->Start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, QByteArray());
    QVERIFY(started.wait(5000));
    const qint64 pid = process->processId();
    QVERIFY(pid > 0);
    QVERIFY(Exists(pid));
    process.reset();
    QVERIFY(!Exists(pid));
}

// Descriptors that Lumora holds without close-on-exec (a pipe and a file
// here) stay behind: the tool has its input, its output and /dev/null.
// While the tool starts, its loader and its locale open files of their
// own for a moment, and a fast machine sees one of them as a fourth
// descriptor. An inherited descriptor stays for as long as the tool runs,
// so seeing the three alone at any moment shows that none was inherited.
void TestToolProcess::toolInheritsOnlyItsStandardDescriptors()
{
    int leaked[2] = {-1, -1};
    QVERIFY(::pipe(leaked) == 0);
    const int file = ::open("/dev/zero", O_RDONLY);
    struct Closer
    {
        int* pipe;
        int file;
        ~Closer()
        {
            ::close(pipe[0]);
            ::close(pipe[1]);
            if (file >= 0)
                ::close(file);
        }
    } closer{leaked, file};
    QVERIFY(file > 2);
    ToolProcess process;
    QSignalSpy started(&process, &ToolProcess::started);
    process.Start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, QByteArray());
    QVERIFY(started.wait(5000));
    const QString fdDir = QStringLiteral("/proc/%1/fd").arg(process.processId());
    auto link = [](const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        char text[4096];
        const ssize_t n = ::readlink(name.constData(), text, sizeof(text));
        return n > 0 ? QByteArray(text, int(n)) : QByteArray();
    };
    auto target = [&](const QString& fd) { return link(fdDir + QLatin1Char('/') + fd); };
    auto descriptors = [&]() {
        return QDir(fdDir).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
                                     QDir::Name);
    };
    // Whatever the moment, none of them is one of the test's own.
    const QByteArray mine[] = {link(QStringLiteral("/proc/self/fd/%1").arg(leaked[0])),
                               link(QStringLiteral("/proc/self/fd/%1").arg(leaked[1]))};
    for (const QString& fd : descriptors()) {
        const QByteArray what = target(fd);
        QVERIFY2(what != mine[0] && what != mine[1] && what != "/dev/zero",
                 qPrintable(fd + QLatin1Char(' ') + QString::fromLocal8Bit(what)));
    }
    const QStringList standard{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    QStringList seen = descriptors();
    for (int tries = 0; seen != standard && tries < 1000; ++tries) {
        QTest::qSleep(5);
        seen = descriptors();
    }
    QCOMPARE(seen, standard);
    QVERIFY(target(QStringLiteral("0")).startsWith("socket:"));
    QVERIFY(target(QStringLiteral("1")).startsWith("pipe:"));
    QCOMPARE(target(QStringLiteral("2")), QByteArray("/dev/null"));
}

// A starter killed the moment its tool exists (here at the spawn hook,
// inside Start) has still handed the tool its line: the tool reads it, and
// never the end of an input that nobody will write any more.
void TestToolProcess::inputArrivesWhenTheStarterDiesAtTheSpawn()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString received = dir.filePath(QStringLiteral("received"));
    QProcess starter;
    starter.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--die-at-spawn"), received});
    QVERIFY(starter.waitForFinished(10000));
    QCOMPARE(starter.exitStatus(), QProcess::CrashExit);
    // The shell runs on alone for the moment it takes to write the file.
    const auto text = [&]() {
        QFile file(received);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QTRY_VERIFY_WITH_TIMEOUT(text().endsWith('\n'), 10000);
    QCOMPARE(text(), QByteArray("secret 42\n"));
}

namespace {

// The starter of inputArrivesWhenTheStarterDiesAtTheSpawn: it starts a
// shell that writes its input line to the file, and is killed at the spawn.
int DieAtSpawn(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ToolProcess::SetSpawnedHook([](qint64) { ::raise(SIGKILL); });
    ToolProcess process;
    process.Start(kShell,
                  {QStringLiteral("-c"),
                   QStringLiteral("IFS= read -r line; printf '%s\\n' \"$line\" > \"$0\""),
                   QString::fromLocal8Bit(argv[2])},
                  QByteArray("secret 42\n"));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--die-at-spawn") == 0)
        return DieAtSpawn(argc, argv);
    QCoreApplication app(argc, argv);
    TestToolProcess test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_toolprocess.moc"
