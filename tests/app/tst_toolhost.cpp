// The correction tool's tie to the Lumora that started it, with the real
// tool (bin/Tools/Warpline4) started by a stand-in host (toolhost) through
// ToolProcess, as the main area starts it: the tool unloads (its settings
// written) and ends by itself when its host is killed, on the offscreen
// platform and on X; it holds no descriptor of
// its host's; and a tool whose host has already gone ends without ever
// showing its window. The test is the subreaper of what it starts, so an
// orphaned tool becomes its child: it is reaped here and, whatever the
// outcome, killed by a guard rather than left running.
#include "ProgramRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtTest>

#include <csignal>

#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kTool = QStringLiteral(LUMORA_BIN_DIR "/Tools/Warpline4");
const QString kHost = QStringLiteral(LUMORA_TEST_BIN_DIR "/toolhost");
// The sanitizer build starts the tool several times slower.
constexpr int kStartMs = 120000;
constexpr int kEndMs = 10000;

// What a descriptor of a process refers to ("socket:[123]", a path).
QString Target(qint64 pid, const QString& fd)
{
    const QByteArray link = QFile::encodeName(QStringLiteral("/proc/%1/fd/%2").arg(pid).arg(fd));
    char target[4096];
    const ssize_t n = ::readlink(link.constData(), target, sizeof(target));
    return n > 0 ? QFile::decodeName(QByteArray(target, int(n))) : QString();
}

QStringList Descriptors(qint64 pid)
{
    return QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

// The first line of the stand-in's output that begins with prefix, read
// within ms; empty when none came.
QByteArray WaitForLine(QProcess* host, const QByteArray& prefix, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        while (host->canReadLine()) {
            const QByteArray line = host->readLine().trimmed();
            if (line.startsWith(prefix))
                return line.mid(prefix.size());
        }
        if (host->state() != QProcess::Running && !host->canReadLine())
            return QByteArray();
        host->waitForReadyRead(100);
    }
    return QByteArray();
}

} // namespace

class TestToolHost : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void toolEndsWhenItsHostIsKilled_data();
    void toolEndsWhenItsHostIsKilled();
    void toolWhoseHostHasGoneNeverShows();
};

void TestToolHost::initTestCase()
{
    QVERIFY(QFileInfo(kTool).isExecutable());
    QVERIFY(QFileInfo(kHost).isExecutable());
    QCOMPARE(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
}

void TestToolHost::toolEndsWhenItsHostIsKilled_data()
{
    QTest::addColumn<QString>("platform");
    QTest::newRow("offscreen") << QStringLiteral("offscreen");
    QTest::newRow("xcb") << QStringLiteral("xcb");
}

// The tool runs and names its window; its descriptors are the socket of
// its input, the pipe of its output and /dev/null, and whatever it opened
// itself, none of its host's. A kill of the host gives it its unload,
// which writes its settings, and it ends normally within a bound.
void TestToolHost::toolEndsWhenItsHostIsKilled()
{
    QFETCH(QString, platform);
    if (platform == QLatin1String("xcb") && qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("no X display");
    CProgramFolders folders;
    QVERIFY(folders.IsValid());
    QTemporaryFile marker;
    QVERIFY(marker.open());
    QProcess host;
    QProcessEnvironment environment = folders.Environment(platform);
    environment.insert(QStringLiteral("TOOLHOST_MARKER"), marker.fileName());
    host.setProcessEnvironment(environment);
    host.start(kHost, {kTool, QStringLiteral("/L=ENG")});
    QVERIFY(host.waitForStarted(10000));
    const qint64 toolPid = WaitForLine(&host, "tool ", 10000).toLongLong();
    QVERIFY(toolPid > 0);
    CProcessGuard tool{pid_t(toolPid)};
    // The announcement of its window: it has shown it and runs its loop.
    QVERIFY(!WaitForLine(&host, "out ", kStartMs).isEmpty());

    const QStringList fds = Descriptors(toolPid);
    for (const QString& fd : {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")})
        QVERIFY2(fds.contains(fd), qPrintable(fd));
    QVERIFY(Target(toolPid, QStringLiteral("0")).startsWith(QLatin1String("socket:")));
    QVERIFY(Target(toolPid, QStringLiteral("1")).startsWith(QLatin1String("pipe:")));
    QCOMPARE(Target(toolPid, QStringLiteral("2")), QStringLiteral("/dev/null"));
    // Sockets and pipes are told apart by their inode: one the host holds
    // too was inherited; files by their path (the marker).
    QSet<QString> hostHolds;
    for (const QString& fd : Descriptors(host.processId())) {
        const QString target = Target(host.processId(), fd);
        if (target.startsWith(QLatin1String("socket:")) || target.startsWith(QLatin1String("pipe:")))
            hostHolds.insert(target);
    }
    hostHolds.insert(QFileInfo(marker.fileName()).canonicalFilePath());
    for (const QString& fd : fds) {
        if (fd.toInt() <= 2)
            continue;
        const QString target = Target(toolPid, fd);
        QVERIFY2(!hostHolds.contains(target), qPrintable(fd + QLatin1Char(' ') + target));
    }

    const QString settings = folders.Data() + QStringLiteral("/Halvane/Lumora/Tools/Warpline4.ini");
    QVERIFY(!QFile::exists(settings));
    QCOMPARE(::kill(pid_t(host.processId()), SIGKILL), 0);
    QVERIFY(host.waitForFinished(kEndMs));
    const int status = WaitForEnd(pid_t(toolPid), kEndMs);
    QVERIFY2(status != -1, "the tool outlived its host");
    tool.Release();
    QVERIFY2(WIFEXITED(status), "the tool did not end by itself");
    QCOMPARE(WEXITSTATUS(status), 0);
    QVERIFY(QFile::exists(settings));
}

// The host ends before the tool looks for it (a shell waits for that, then
// becomes the tool, keeping the host's socket as its input): the tool ends
// by itself, at once and normally, without showing its window (it would
// then run until closed, and its announcement would meet a closed pipe).
void TestToolHost::toolWhoseHostHasGoneNeverShows()
{
    CProgramFolders folders;
    QVERIFY(folders.IsValid());
    QProcess host;
    host.setProcessEnvironment(folders.Environment(QStringLiteral("offscreen")));
    // The shell may start only after the host has gone (one busy core),
    // when its parent is already another process: it waits while its parent
    // is the host, whatever its parent was when it started.
    const QString script = QStringLiteral(
        "while [ \"$(cat /proc/$PPID/comm 2>/dev/null)\" = toolhost ]; do sleep 0.05; done; "
        "exec \"$0\" /L=ENG");
    host.start(kHost, {QStringLiteral("--exit"), QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                       script, kTool});
    QVERIFY(host.waitForStarted(10000));
    const qint64 toolPid = WaitForLine(&host, "tool ", 10000).toLongLong();
    QVERIFY(toolPid > 0);
    CProcessGuard tool{pid_t(toolPid)};
    QVERIFY(host.waitForFinished(kEndMs));
    QCOMPARE(host.exitCode(), 0);
    const int status = WaitForEnd(pid_t(toolPid), kStartMs);
    QVERIFY2(status != -1, "the tool runs without its host");
    tool.Release();
    QVERIFY2(WIFEXITED(status), "the tool did not end by itself");
    QCOMPARE(WEXITSTATUS(status), 0);
}

QTEST_GUILESS_MAIN(TestToolHost)
#include "tst_toolhost.moc"
