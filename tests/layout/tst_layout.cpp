/*
 * Checks the project's tree and a set of fixture trees against a dependency table and compares the
 * faults found with an expected list. ReadTable turns a markdown file into the table the tests
 * use. For each row of check_data, check() picks the table, runs CheckTree on the row's root and
 * compares the lists. main() either runs these tests or scans the project and prints its table,
 * leaving before an application object exists.
 */
#include <QtTest>

#include <QFile>

#include <cstdio>

#include "LayoutCheck.h"

// Every include and link line of the tree follows the dependency table of
// docs/architecture.md, and the table names no edge the code does not
// have. The fixture trees in tests/data/layout/ show that the check fails
// where it must; a fixture with a docs/architecture.md of its own is
// checked against that table, with the unused-edge rule, the others against
// tests/data/layout/table.md without it.
//
// With LUMORA_LAYOUT_TABLE=1 the program prints the table as the project's
// code has it and runs no test.
class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void tableNamesTheFolders();
    // Qt Test ties this to check() by the _data suffix and calls check() once per row, so renaming
    // one means renaming both.
    void check_data();
    void check();
};

namespace {

// A file that can't be opened gives a table without rows, as a text without the section does. The
// tests check isEmpty() first, so a wrong path fails there and not as a list of faults.
layoutcheck::Table ReadTable(const QString& path)
{
    QFile doc(path);
    if (!doc.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return layoutcheck::ParseTable(QString::fromUtf8(doc.readAll()));
}

// Both macros must expand to string literals: the path is joined to the first one at compile time.
const QString kProjectTable = QStringLiteral(LUMORA_SOURCE_DIR "/docs/architecture.md");
const QString kQtRoot = QStringLiteral(LUMORA_QT_INCLUDE_DIR);

} // namespace

// Samples rows of the project's own table, not of a fixture's, so a change to these rows in
// docs/architecture.md has to be made here too.
void TestLayout::tableNamesTheFolders()
{
    const layoutcheck::Table table = ReadTable(kProjectTable);
    QVERIFY(!table.isEmpty());
    QCOMPARE(table.allowed(QStringLiteral("platform")), QStringList());
    QCOMPARE(table.allowed(QStringLiteral("libs/ormalink")),
             QStringList{QStringLiteral("libs/ormawire")});
    QCOMPARE(table.find(QStringLiteral("libs/ormalink"))->library, QStringLiteral("ormalink"));
    QVERIFY(table.allowed(QStringLiteral("lumora/store")).contains(QStringLiteral("lumora/core")));
    QVERIFY(
        !table.allowed(QStringLiteral("lumora/store")).contains(QStringLiteral("lumora/requests")));
    QVERIFY(table.contains(QStringLiteral("warpline/editor")));
    // The engine of the automatic adjustment uses Qt Core and Gui alone.
    QCOMPARE(table.find(QStringLiteral("lumora/autoadjust/engine"))->qt,
             (QStringList{QStringLiteral("Core"), QStringLiteral("Gui")}));
    // An empty list sets no limit. The engine's path begins with this folder's, yet its limit to
    // Core and Gui must stay in its own row.
    QCOMPARE(table.find(QStringLiteral("lumora/autoadjust"))->qt, QStringList());
}

// The expected faults stand in the order CheckTree returns them, because the lists are compared
// item by item. Their line numbers count lines of the fixture files, so a line added at the top of
// a fixture changes the text here.
void TestLayout::check_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QStringList>("faults");
    // The table a fixture is checked against when not its own nor the
    // fixtures' (the project's: a row of it is what the fixture shows).
    QTest::addColumn<QString>("table");

    const QString fixtures = QStringLiteral(LUMORA_TEST_DATA_DIR "/layout/");
    // This root has its own docs/architecture.md, so the unused-edge rule applies as well: a table
    // entry that has outlived its last include fails here.
    QTest::newRow("the project's own tree")
        << QStringLiteral(LUMORA_SOURCE_DIR) << QStringList() << QString();
    QTest::newRow("allowed edges, generated headers, relative paths, system headers, test fixtures")
        << fixtures + QStringLiteral("allowed") << QStringList() << QString();
    QTest::newRow("the core includes the store")
        << fixtures + QStringLiteral("core-includes-store")
        << QStringList{QStringLiteral(
               "lumora/core/Bad.cpp:4: \"store/LumoraData.h\": lumora/core may not "
               "include lumora/store")}
        << QString();
    QTest::newRow("the core includes the store in angle brackets")
        << fixtures + QStringLiteral("angle-include")
        << QStringList{QStringLiteral(
               "lumora/core/Bad.cpp:3: <store/LumoraData.h>: lumora/core may not "
               "include lumora/store")}
        << QString();
    // The faults are placed in the included files, not in the file that includes them. Texts.inc
    // comes before Codes.def, so the order isn't alphabetical.
    QTest::newRow("an included table file and an included file of any name")
        << fixtures + QStringLiteral("included-files")
        << QStringList{QStringLiteral(
                           "lumora/core/Texts.inc:2: \"store/LumoraData.h\": lumora/core may not "
                           "include lumora/store"),
                       QStringLiteral(
                           "lumora/core/Codes.def:1: \"widgets/Button.h\": lumora/core may not "
                           "include lumora/widgets")}
        << QString();
    QTest::newRow("a CMake link line")
        << fixtures + QStringLiteral("link-line")
        << QStringList{QStringLiteral(
                           "lumora/store/CMakeLists.txt:3: lumora_pages: lumora/store may not link "
                           "lumora/pages"),
                       QStringLiteral(
                           "tests/store/CMakeLists.txt:2: lumora_app: tests/store may not link "
                           "lumora/app")}
        << QString();
    // The second path is resolved from the including file's folder: ../pages seen from tests/store
    // is tests/pages, not lumora/pages.
    QTest::newRow("a test includes above its folder")
        << fixtures + QStringLiteral("test-include")
        << QStringList{QStringLiteral(
                           "tests/store/tst_store.cpp:3: \"pages/Page.h\": tests/store may not "
                           "include lumora/pages"),
                       QStringLiteral("tests/store/tst_store.cpp:4: \"../pages/PageFixture.h\": "
                                      "tests/store may "
                                      "not include tests/pages")}
        << QString();
    // bench is judged by what lumora/app may reach, as the message says, so warpline/model is out
    // of bounds both as an include and as a link.
    QTest::newRow("a bench reaches both programs (a fuzz target may)")
        << fixtures + QStringLiteral("bench-include")
        << QStringList{QStringLiteral("bench/mixed_bench.cpp:3: \"warpline/model/Points.h\": bench "
                                      "(built like "
                                      "lumora/app) may not include warpline/model"),
                       QStringLiteral("bench/CMakeLists.txt:2: warpline_model: bench (built like "
                                      "lumora/app) may "
                                      "not link warpline/model")}
        << QString();
    // The fault belongs to the table, so it names docs/architecture.md and no line. The fixture
    // needs that file of its own, as check() turns the rule on only then, and at least one file in
    // lumora/store, as folders without files are exempt.
    QTest::newRow("a row names an edge no file has")
        << fixtures + QStringLiteral("unused-edge")
        << QStringList{QStringLiteral(
               "docs/architecture.md: lumora/store may include platform, but no file of "
               "lumora/store does")}
        << QString();
    QTest::newRow("Lumora includes a Warpline4 header")
        << fixtures + QStringLiteral("programs-meet")
        << QStringList{QStringLiteral(
               "lumora/pages/Page.cpp:2: \"warpline/model/Points.h\": lumora/pages may "
               "not include warpline/model")}
        << QString();
    QTest::newRow("a library below includes one above")
        << fixtures + QStringLiteral("wire-includes-link")
        << QStringList{QStringLiteral(
                           "libs/ormawire/serial.c:1: \"libs/ormalink/ormalink.h\": libs/ormawire "
                           "may not include libs/ormalink"),
                       QStringLiteral(
                           "libs/ormawire/serial.c:2: #include <QString> uses Qt (libs/ormawire "
                           "must not)")}
        << QString();
    // The project's own rows: the engine includes its own folder, the
    // ground floor and Qt Core and Gui, and nothing above it.
    QTest::newRow("the engine includes a widget, a page and a camera")
        << fixtures + QStringLiteral("engine-planted")
        << QStringList{QStringLiteral("lumora/autoadjust/engine/Planted.cpp:1: "
                                      "\"autoadjust/AutoAdjustTabWidget.h\": "
                                      "lumora/autoadjust/engine may not include lumora/autoadjust"),
                       QStringLiteral(
                           "lumora/autoadjust/engine/Planted.cpp:2: "
                           "\"autoadjust/camera/AutoAdjustCamera.h\": "
                           "lumora/autoadjust/engine may not include lumora/autoadjust/camera"),
                       QStringLiteral(
                           "lumora/autoadjust/engine/Planted.cpp:5: \"pages/LumoraSubWidget.h\": "
                           "lumora/autoadjust/engine may not include lumora/pages"),
                       QStringLiteral(
                           "lumora/autoadjust/engine/Planted.cpp:6: \"widgets/QCheckBoxEx.h\": "
                           "lumora/autoadjust/engine may not include lumora/widgets"),
                       QStringLiteral("lumora/autoadjust/engine/Planted.cpp:8: <QWidget>: "
                                      "lumora/autoadjust/engine may not use Qt Widgets"),
                       QStringLiteral(
                           "lumora/autoadjust/engine/Planted.cpp:10: <QtMultimedia/QCamera>: "
                           "lumora/autoadjust/engine may not use Qt Multimedia")}
        << kProjectTable;
    QTest::newRow("a folder the table lacks, an include naming none")
        << fixtures + QStringLiteral("unknown-folder")
        << QStringList{QStringLiteral(
                           "lumora/extra/Extra.cpp: its folder is not in the dependency table"),
                       QStringLiteral(
                           "lumora/store/Store.cpp:1: \"nowhere/Thing.h\" names no folder of the "
                           "dependency table")}
        << QString();
}

// The table is the row's if it names one, else the root's own, else the shared fixture table.
void TestLayout::check()
{
    QFETCH(QString, root);
    QFETCH(QStringList, faults);
    QFETCH(QString, table);
    QVERIFY(QFileInfo(root).isDir());
    const QString own = root + QStringLiteral("/docs/architecture.md");
    const bool hasOwn = QFileInfo::exists(own);
    const layoutcheck::Table rows =
        ReadTable(!table.isEmpty() ? table
                  : hasOwn         ? own
                                   : QStringLiteral(LUMORA_TEST_DATA_DIR "/layout/table.md"));
    QVERIFY(!rows.isEmpty());
    // hasOwn turns on the unused-edge rule and depends on the file alone, not on the table picked:
    // a fixture checked against the project's table needn't use all its edges unless it also has a
    // docs/architecture.md.
    const QStringList found = layoutcheck::CheckTree(root, rows, hasOwn, kQtRoot);
    // QCOMPARE reports only the first difference between two lists, so the whole list is printed
    // first; noquote() keeps its line breaks.
    if (found != faults)
        qWarning().noquote() << "faults:\n  " + found.join(QStringLiteral("\n  "));
    QCOMPARE(found, faults);
}

int main(int argc, char** argv)
{
    // An unset variable, or one that isn't a number, gives 0 and runs the tests.
    if (qEnvironmentVariableIntValue("LUMORA_LAYOUT_TABLE") == 1) {
        const layoutcheck::Table table = ReadTable(kProjectTable);
        const layoutcheck::Result result =
            layoutcheck::Scan(QStringLiteral(LUMORA_SOURCE_DIR), table, true, kQtRoot);
        // The temporary byte array lives until fputs returns. Only the table goes to stdout, so it
        // can be redirected to a file; the faults go to stderr and don't change the exit code.
        std::fputs(layoutcheck::ActualTable(result, table).toUtf8().constData(), stdout);
        for (const QString& fault : result.faults)
            std::fprintf(stderr, "%s\n", qPrintable(fault));
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_layout.moc"
