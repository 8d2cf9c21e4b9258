/*
 * Checks where the programs keep a user's files, their session sockets and the files shipped
 * beside them. The tests steer the platform functions from outside, through HOME, XDG_DATA_HOME
 * and XDG_RUNTIME_DIR, held in local EnvironmentValue objects, and through the test mode of
 * QStandardPaths. That mode is global to the process and switched on once at the start, so a test
 * that turns it off has to turn it on again.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "../support/TestHelpers.h"
#include "platform/ShippedFiles.h"
#include "platform/UserFolders.h"

#include <sys/stat.h>
#include <unistd.h>

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void userFoldersAreCreatedOnDemand();
    void relativeUserFolderIsRefused_data();
    void relativeUserFolderIsRefused();
    void userFolderStaysPutWhenTheWorkingFolderMoves();
    void sessionSocketPath_data();
    void sessionSocketPath();
    void sharedTemporaryFolderIsUsedOnlyWhenPrivate();
    void shippedFileBesideProgram();
    void missingShippedFilePointsBesideProgram();
};

void TestPlatform::initTestCase()
{
    // Keeps the test away from the user's real folders.
    QStandardPaths::setTestModeEnabled(true);
}

void TestPlatform::userFoldersAreCreatedOnDemand()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Clears what an earlier run may have left, so that the folders found below were made by the
    // calls under test.
    QDir(base + "/Halvane").removeRecursively();

    const QString lumora = platform::LumoraUserFolder();
    QCOMPARE(lumora, QDir(base + "/Halvane/Lumora").absolutePath());
    QVERIFY(QDir(lumora).exists());

    const QString tools = platform::ToolsUserFolder();
    QCOMPARE(tools, lumora + "/Tools");
    QVERIFY(QDir(tools).exists());
    QDir(base + "/Halvane").removeRecursively();
}

void TestPlatform::relativeUserFolderIsRefused_data()
{
    QTest::addColumn<QByteArray>("dataHome");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<bool>("testMode");
    QTest::addColumn<QString>("variable"); // empty: accepted

    QTest::newRow("absolute home") << QByteArray() << QByteArray("/tmp") << false << QString();
    QTest::newRow("relative home") << QByteArray() << QByteArray("rel/home") << false << "HOME";
    // Qt's test mode places its folders below the home folder, so a relative HOME is a problem
    // there too.
    QTest::newRow("relative home, test mode") << QByteArray() << QByteArray(".") << true << "HOME";
    QTest::newRow("relative data home")
        << QByteArray("share") << QByteArray("/tmp") << false << "XDG_DATA_HOME";
    // An absolute XDG_DATA_HOME decides the location alone, so the relative HOME does no harm and
    // the row is accepted.
    QTest::newRow("absolute data home, relative home")
        << QByteArray("/tmp/share") << QByteArray("rel") << false << QString();
}

void TestPlatform::relativeUserFolderIsRefused()
{
    QFETCH(QByteArray, dataHome);
    QFETCH(QByteArray, home);
    QFETCH(bool, testMode);
    QFETCH(QString, variable);
    const EnvironmentValue data("XDG_DATA_HOME", dataHome);
    const EnvironmentValue homeValue("HOME", home);
    // The row's mode holds only for the one call. It is set back before any check, because a
    // failing check returns from the function at once and would leave later tests working on the
    // real folders.
    QStandardPaths::setTestModeEnabled(testMode);
    QString problem;
    const bool accepted = platform::CheckUserFolder(&problem);
    QStandardPaths::setTestModeEnabled(true);
    QCOMPARE(accepted, variable.isEmpty());
    if (!accepted) {
        QVERIFY2(problem.contains(variable + QLatin1String(" is the relative path")),
                 qPrintable(problem));
        // The same bracket again: the result is kept and compared only after the test mode is back
        // on. A refused setting must give an empty path instead of a folder relative to the
        // working directory.
        QStandardPaths::setTestModeEnabled(testMode);
        const QString folder = platform::LumoraUserFolder();
        QStandardPaths::setTestModeEnabled(true);
        QCOMPARE(folder, QString());
    }
}

// The tool changes its working folder at start: the folder both programs
// use must not move with it.
void TestPlatform::userFolderStaysPutWhenTheWorkingFolderMoves()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // Test mode is on, so the user folder lies below this temporary home, which the startsWith
    // check confirms.
    const EnvironmentValue homeValue("HOME", QFile::encodeName(home.path()));
    const QString before = platform::ToolsUserFolder();
    QVERIFY(before.startsWith(home.path()));
    const QString working = QDir::currentPath();
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
    const QString after = platform::ToolsUserFolder();
    // Restored before the comparison, so that a failure does not leave later tests in another
    // working folder.
    QDir::setCurrent(working);
    QCOMPARE(after, before);
}

void TestPlatform::sessionSocketPath_data()
{
    QTest::addColumn<int>("runtimeMode"); // 0: unset, -1: a link to a private folder
    QTest::addColumn<bool>("inRuntime");

    // Only mode 0700 qualifies. 0755 is refused as well, although others could merely read and
    // enter the folder.
    QTest::newRow("private runtime folder") << 0700 << true;
    QTest::newRow("runtime folder open to the group") << 0770 << false;
    QTest::newRow("runtime folder open to all") << 0755 << false;
    QTest::newRow("runtime folder is a link") << -1 << false;
    QTest::newRow("no runtime folder") << 0 << false;
}

void TestPlatform::sessionSocketPath()
{
    QFETCH(int, runtimeMode);
    QFETCH(bool, inRuntime);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Keeps the fallback, the user folder, inside the temporary directory, so it goes away with
    // it.
    const EnvironmentValue homeValue("HOME",
                                     QFile::encodeName(dir.filePath(QStringLiteral("home"))));
    QString runtime = dir.filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(runtime));
    if (runtimeMode > 0) {
        // The mode is set explicitly, since the one mkpath gives depends on the umask of the
        // process.
        QVERIFY(chmod(QFile::encodeName(runtime).constData(), mode_t(runtimeMode)) == 0);
    } else if (runtimeMode < 0) {
        // The target itself is private, so the link is the only reason left for refusing the
        // folder.
        QVERIFY(chmod(QFile::encodeName(runtime).constData(), 0700) == 0);
        const QString link = dir.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(runtime, link));
        runtime = link;
    }
    // A null byte array leaves the variable unset, the case of mode 0.
    const EnvironmentValue runtimeValue(
        "XDG_RUNTIME_DIR", runtimeMode == 0 ? QByteArray() : QFile::encodeName(runtime));
    const QString path = platform::SessionSocketPath(QStringLiteral("Tool"));
    if (inRuntime)
        QCOMPARE(path, runtime + QStringLiteral("/Tool"));
    else
        QCOMPARE(path, platform::LumoraUserFolder() + QStringLiteral("/Tool"));
}

// Without a runtime folder and with a user folder too long for a socket
// address, the socket goes below /tmp, in a folder of its own that nobody
// else may have made first.
void TestPlatform::sharedTemporaryFolderIsUsedOnlyWhenPrivate()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A Unix socket address on Linux holds 108 bytes of path, and this folder name alone takes
    // 120.
    const QString longHome = dir.filePath(QString(120, QLatin1Char('h')));
    const EnvironmentValue homeValue("HOME", QFile::encodeName(longHome));
    const EnvironmentValue runtimeValue("XDG_RUNTIME_DIR", QByteArray());
    // The process number keeps parallel runs apart. The function adds the user number to the
    // folder's name, but not to that of the socket in it.
    const QString name = QStringLiteral("tst_platform-%1").arg(QCoreApplication::applicationPid());
    const QString folder = QStringLiteral("/tmp/%1-%2").arg(name).arg(getuid());
    // A leftover may be a folder or a link, and each kind needs its own way of removal.
    QDir(folder).removeRecursively();
    QFile::remove(folder);

    QCOMPARE(platform::SessionSocketPath(name), folder + QLatin1Char('/') + name);
    struct stat info
    {
    };
    // lstat does not follow links, so the check below proves that the entry itself is a directory.
    QCOMPARE(lstat(QFile::encodeName(folder).constData(), &info), 0);
    QVERIFY(S_ISDIR(info.st_mode));
    // The mask drops the file type and leaves the permission bits: access for the owner and nobody
    // else.
    QCOMPARE(int(info.st_mode & 0777), 0700);
    // Found again as it was left.
    QCOMPARE(platform::SessionSocketPath(name), folder + QLatin1Char('/') + name);

    // Opened to others, or replaced by a link: not used.
    QCOMPARE(chmod(QFile::encodeName(folder).constData(), 0777), 0);
    // With mode 0777 the result is an empty path, so callers must be ready to get no socket path
    // at all.
    QCOMPARE(platform::SessionSocketPath(name), QString());
    QVERIFY(QDir(folder).removeRecursively());
    // The link leads to a folder that QTemporaryDir made private, so following it would wrongly
    // find mode 0700.
    QVERIFY(QFile::link(dir.path(), folder));
    QCOMPARE(platform::SessionSocketPath(name), QString());
    QFile::remove(folder);
}

void TestPlatform::shippedFileBesideProgram()
{
    const QString name = QStringLiteral("tst_platform_shipped.txt");
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    QFile file(path);
    // An empty file is enough, as only its presence counts. The test needs write access to the
    // folder of its own program.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QCOMPARE(platform::ShippedFilePath(name), path);
    QFile::remove(path);
}

void TestPlatform::missingShippedFilePointsBesideProgram()
{
    const QString name = QStringLiteral("no-such-file.ini");
    // A missing file still yields a full path, the place beside the program, and not an empty
    // string. A caller has to find out by opening it.
    QCOMPARE(platform::ShippedFilePath(name),
             QDir(QCoreApplication::applicationDirPath()).filePath(name));
    QCOMPARE(platform::ShippedFileFolders().first(), QCoreApplication::applicationDirPath());
}

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
