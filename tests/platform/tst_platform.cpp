#include <QtTest>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "platform/ShippedFiles.h"
#include "platform/UserFolders.h"

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void userFoldersAreCreatedOnDemand();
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
    QDir(base + "/Halvane").removeRecursively();

    const QString lumora = platform::LumoraUserFolder();
    QCOMPARE(lumora, QDir(base + "/Halvane/Lumora").absolutePath());
    QVERIFY(QDir(lumora).exists());

    const QString tools = platform::ToolsUserFolder();
    QCOMPARE(tools, lumora + "/Tools");
    QVERIFY(QDir(tools).exists());
    QDir(base + "/Halvane").removeRecursively();
}

void TestPlatform::shippedFileBesideProgram()
{
    const QString name = QStringLiteral("tst_platform_shipped.txt");
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QCOMPARE(platform::ShippedFilePath(name), path);
    QFile::remove(path);
}

void TestPlatform::missingShippedFilePointsBesideProgram()
{
    const QString name = QStringLiteral("no-such-file.ini");
    QCOMPARE(platform::ShippedFilePath(name),
             QDir(QCoreApplication::applicationDirPath()).filePath(name));
    QCOMPARE(platform::ShippedFileFolders().first(), QCoreApplication::applicationDirPath());
}

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
