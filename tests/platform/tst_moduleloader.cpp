/*
 * Checks how ModulePath builds a full path and how ModuleLoader uses one. The path is given to the
 * constructor or to SetPath, Load opens the library, Resolve then looks up entry points by name,
 * and Unload ends its use. Failures show as false or null results, with a text in ErrorString
 * after a failed Load.
 */
#include <QtTest>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "platform/ModuleLoader.h"

// Modules loaded by full path: a real module built beside the test, a
// missing file, a missing entry point.
class TestModuleLoader : public QObject
{
    Q_OBJECT

private slots:
    void pathBesideProgramOrInFolder_data();
    void pathBesideProgramOrInFolder();
    void loadsAndResolves();
    void missingModuleFails();
};

void TestModuleLoader::pathBesideProgramOrInFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    const QString program = QCoreApplication::applicationDirPath();
    // A null folder stands for the program's own directory; a name may carry a subfolder, which is
    // kept.
    QTest::newRow("beside the program") << "libx.so" << QString() << program + "/libx.so";
    QTest::newRow("a language folder beside the program")
        << "ja-JP/x.so" << QString() << program + "/ja-JP/x.so";
    QTest::newRow("a folder the caller names") << "libx.so"
                                               << "/opt/tool"
                                               << "/opt/tool/libx.so";
}

void TestModuleLoader::pathBesideProgramOrInFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(QString, path);
    QCOMPARE(platform::ModulePath(name, folder), path);
}

void TestModuleLoader::loadsAndResolves()
{
    // PROBE_MODULE_PATH must expand to a string literal, as QStringLiteral accepts nothing else.
    // Constructing the loader does not load yet.
    platform::ModuleLoader module(QStringLiteral(PROBE_MODULE_PATH));
    QVERIFY(!module.IsLoaded());
    QVERIFY2(module.Load(), qPrintable(module.ErrorString()));
    QVERIFY(module.IsLoaded());
    using Answer = int (*)();
    const auto answer = module.Resolve<Answer>("ProbeAnswer");
    QVERIFY(answer);
    QCOMPARE(answer(), 42);
    // An unknown name gives null, so callers have to test the pointer before calling it.
    QVERIFY(!module.Resolve<Answer>("NoSuchEntry"));
    QVERIFY(module.Unload());
    QVERIFY(!module.IsLoaded());
}

void TestModuleLoader::missingModuleFails()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    platform::ModuleLoader module;
    // The temporary folder is new and empty, so the file is certain to be missing.
    module.SetPath(platform::ModulePath(QStringLiteral("libmissing.so"), folder.path()));
    QVERIFY(!module.Load());
    QVERIFY(!module.IsLoaded());
    QVERIFY(!module.ErrorString().isEmpty());
    // Resolve after a failed Load must also give null.
    QVERIFY(!module.Resolve<int (*)()>("ProbeAnswer"));
}

QTEST_GUILESS_MAIN(TestModuleLoader)
#include "tst_moduleloader.moc"
