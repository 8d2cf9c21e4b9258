#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QtTest>

#include <csignal>

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "ProgramRun.h"

// The real program, offscreen, in folders of its own: one instance at a
// time, and a socket left behind by a crashed instance does not lock the
// program out.
class TestLumoraProgram : public QObject
{
    Q_OBJECT

private slots:
    void secondStartEndsAtOnce();
    void staleSocketIsRecovered();
    void demoKeepsItsOwnList();
    void debugOutputOnlyWhenAsked_data();
    void debugOutputOnlyWhenAsked();
    void toolEndsWhenLumoraIsKilled();

private:
    // Waits until a first instance listens and has written its list.
    static bool WaitForFirst(const CProgramFolders& folders, QProcess* first);
    static bool Connectable(const QString& socket);
};

bool TestLumoraProgram::Connectable(const QString& socket)
{
    QLocalSocket probe;
    probe.connectToServer(socket);
    const bool connected = probe.waitForConnected(200);
    probe.abort();
    return connected;
}

bool TestLumoraProgram::WaitForFirst(const CProgramFolders& folders, QProcess* first)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
        if (first->state() == QProcess::NotRunning)
            return false;
        if (QFile::exists(folders.LayoutList()) && Connectable(folders.Socket()))
            return true;
        QTest::qWait(50);
    }
    return false;
}

// The second start exits with 0 quickly, shows nothing and leaves the
// first instance's layout.lst as it was; the first keeps running.
void TestLumoraProgram::secondStartEndsAtOnce()
{
    CProgramFolders folders;
    QVERIFY(folders.IsValid());
    QProcess first;
    folders.Start(&first, {QStringLiteral("/DEMO")}, QStringLiteral("offscreen"));
    QVERIFY(first.waitForStarted());
    QVERIFY(WaitForFirst(folders, &first));
    // The first start writes its demo list once more when its layouts
    // stand, which may come after its single-instance socket: compare
    // against the list it ends with.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 20000 &&
           !CProgramFolders::ReadList(folders.LayoutList())
                .contains(QLatin1String("Proj003=9,10,11,12,-1,-1,")))
        QTest::qWait(50);
    const QByteArray listBefore = [&] {
        QFile file(folders.LayoutList());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const QDateTime modifiedBefore = QFileInfo(folders.LayoutList()).lastModified();

    QProcess second;
    QElapsedTimer clock;
    clock.start();
    // Its debug line says why it ended; debug output is off unless asked for.
    QProcessEnvironment rules;
    rules.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("default.debug=true"));
    folders.Start(&second, {QStringLiteral("/DEMO"), QStringLiteral("/LOG")},
                  QStringLiteral("offscreen"), rules);
    QVERIFY(second.waitForFinished(10000));
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    const QByteArray log = second.readAllStandardError();
    QVERIFY2(log.contains("!!! Lumora is already exists !!!"), log.constData());
    QVERIFY2(!log.contains("delete m_LumoraData"), log.constData());

    QFile file(folders.LayoutList());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), listBefore);
    QCOMPARE(QFileInfo(folders.LayoutList()).lastModified(), modifiedBefore);
    QVERIFY(first.state() == QProcess::Running);

    first.kill();
    first.waitForFinished();
}

// A socket file that nobody listens on (the first instance was killed)
// refuses the connection; the new start takes the path over.
void TestLumoraProgram::staleSocketIsRecovered()
{
    CProgramFolders folders;
    QVERIFY(folders.IsValid());
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(folders.Socket());
        qstrncpy(address.sun_path, path.constData(), sizeof(address.sun_path));
        QCOMPARE(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        close(fd);
    }
    QVERIFY(QFileInfo(folders.Socket()).exists());
    QVERIFY(!Connectable(folders.Socket()));

    QProcess first;
    folders.Start(&first, {QStringLiteral("/DEMO")}, QStringLiteral("offscreen"));
    QVERIFY(first.waitForStarted());
    QVERIFY2(WaitForFirst(folders, &first), first.readAllStandardError().constData());

    // It is the running instance now: a later start ends.
    QProcess second;
    folders.Start(&second, {QStringLiteral("/DEMO")}, QStringLiteral("offscreen"));
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(first.state() == QProcess::Running);

    first.kill();
    first.waitForFinished();
}

// scripts/demo-start runs the program in a data folder below the build
// folder: the demo's list is written there, and the user's own folder (the
// XDG_DATA_HOME of the caller) keeps exactly what it held.
void TestLumoraProgram::demoKeepsItsOwnList()
{
    CProgramFolders folders;
    QVERIFY(folders.IsValid());
    QTemporaryDir build;
    QVERIFY(build.isValid());
    // A build folder of its own, whose programs are the real ones.
    QVERIFY(QFile::link(QFileInfo(CProgramFolders::Program()).absolutePath(),
                        build.filePath(QStringLiteral("bin"))));
    const QByteArray userList("the user's own list");
    QVERIFY(QDir().mkpath(QFileInfo(folders.LayoutList()).absolutePath()));
    {
        QFile file(folders.LayoutList());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(userList);
    }
    const auto userFiles = [&] {
        QStringList names;
        QDirIterator it(folders.Data(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            names << it.next();
        names.sort();
        return names;
    };
    const QStringList before = userFiles();

    QProcess demo;
    QProcessEnvironment environment = folders.Environment(QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LUMORA_BUILD_DIR"), build.path());
    demo.setProcessEnvironment(environment);
    demo.start(QStringLiteral("bash"),
               {QStringLiteral(LUMORA_TEST_DATA_DIR "/../../scripts/demo-start")});
    QVERIFY(demo.waitForStarted());
    const QString demoList = build.filePath(QStringLiteral("demo-data/Halvane/Lumora/layout.lst"));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000 && demo.state() == QProcess::Running &&
           !(QFile::exists(demoList) && Connectable(folders.Socket())))
        QTest::qWait(50);
    QVERIFY2(QFile::exists(demoList), demo.readAllStandardError().constData());
    // The demo's list holds its projectors and its three layouts while the
    // demo runs: the kill below (as Ctrl+C in the terminal) gives the
    // window no close that could still save them, and without them the
    // next start would show no layout.
    const auto complete = [&] {
        const QString text = CProgramFolders::ReadList(demoList);
        return text.contains(QLatin1String("192.168.0.16")) &&
               text.contains(QLatin1String("003=\"Layout-3\"")) &&
               text.contains(QLatin1String("Proj003=9,10,11,12,-1,-1,"));
    };
    clock.restart();
    while (clock.elapsed() < 20000 && demo.state() == QProcess::Running && !complete())
        QTest::qWait(50);
    demo.kill();
    demo.waitForFinished();
    QVERIFY2(complete(), qPrintable(CProgramFolders::ReadList(demoList)));

    QCOMPARE(userFiles(), before);
    QFile file(folders.LayoutList());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), userList);
}

// The program's debug lines (here the one of a later start) reach stderr
// only when Qt's logging rules ask for them, from the variable or from the
// rules file the environment names, which win over the program's default.
void TestLumoraProgram::debugOutputOnlyWhenAsked_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QByteArray>("rulesFile");
    QTest::addColumn<bool>("shown");
    QTest::newRow("default") << QString() << QByteArray() << false;
    QTest::newRow("variable on") << QStringLiteral("default.debug=true") << QByteArray() << true;
    QTest::newRow("variable off") << QStringLiteral("default.debug=false") << QByteArray() << false;
    QTest::newRow("rules file") << QString() << QByteArray("[Rules]\ndefault.debug=true\n") << true;
}

void TestLumoraProgram::debugOutputOnlyWhenAsked()
{
    QFETCH(QString, rules);
    QFETCH(QByteArray, rulesFile);
    QFETCH(bool, shown);

    CProgramFolders folders;
    QVERIFY(folders.IsValid());
    QProcess first;
    folders.Start(&first, {QStringLiteral("/DEMO")}, QStringLiteral("offscreen"));
    QVERIFY(first.waitForStarted());
    QVERIFY2(WaitForFirst(folders, &first), first.readAllStandardError().constData());

    QProcessEnvironment extra;
    if (!rules.isEmpty())
        extra.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
    QTemporaryDir rulesFolder;
    if (!rulesFile.isEmpty()) {
        QFile file(rulesFolder.filePath(QStringLiteral("rules.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(rulesFile);
        file.close();
        extra.insert(QStringLiteral("QT_LOGGING_CONF"), file.fileName());
    }
    QProcess second;
    folders.Start(&second, {QStringLiteral("/DEMO")}, QStringLiteral("offscreen"), extra);
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 0);
    const QByteArray log = second.readAllStandardError();
    QVERIFY2(log.contains("!!! Lumora is already exists !!!") == shown, log.constData());

    first.kill();
    first.waitForFinished();
}

// Killed, Lumora takes its correction tool with it: on the offscreen
// platform nothing else would tell the tool (tools of killed test
// instances once stayed behind, idle, for hours). Each end of the tool is
// reaped here, as the subreaper of what the test starts.
void TestLumoraProgram::toolEndsWhenLumoraIsKilled()
{
    QCOMPARE(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    CProgramFolders folders;
    QVERIFY(folders.IsValid());
    QProcess lumora;
    folders.Start(&lumora, {QStringLiteral("/DEMO")}, QStringLiteral("offscreen"));
    QVERIFY(lumora.waitForStarted());
    QVERIFY(WaitForFirst(folders, &lumora));
    // The sanitizer build starts the tool several times slower.
    const pid_t tool = WaitForChild(lumora.processId(), "Warpline4", 60000);
    QVERIFY(tool > 0);
    CProcessGuard guard(tool);
    lumora.kill();
    QVERIFY(lumora.waitForFinished(10000));
    const int status = WaitForEnd(tool, 10000);
    QVERIFY2(status != -1, "the tool outlived Lumora");
    guard.Release();
    // However it ended: after its unload, or, caught still starting, at
    // once on finding its host gone; tst_toolhost and tst_toolunload tell
    // those apart.
}

QTEST_GUILESS_MAIN(TestLumoraProgram)
#include "tst_lumoraprogram.moc"
