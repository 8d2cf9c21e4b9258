#include <QtTest>

#include <QFile>

#include "LayoutCheck.h"

// Every quoted include of the source folders follows the dependency table
// of docs/architecture.md. The fixture trees in tests/data/layout/ show that
// the check fails where it must.
class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tableNamesTheFolders();
    void check_data();
    void check();

private:
    layoutcheck::Table m_Table;
};

void TestLayout::initTestCase()
{
    QFile doc(QStringLiteral(LUMORA_SOURCE_DIR "/docs/architecture.md"));
    QVERIFY2(doc.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(doc.fileName()));
    m_Table = layoutcheck::ParseTable(QString::fromUtf8(doc.readAll()));
}

void TestLayout::tableNamesTheFolders()
{
    QVERIFY(!m_Table.isEmpty());
    QCOMPARE(m_Table.value(QStringLiteral("platform")), QStringList());
    QCOMPARE(m_Table.value(QStringLiteral("libs/ormalink")), QStringList{QStringLiteral("libs/ormawire")});
    QVERIFY(m_Table.value(QStringLiteral("lumora/store")).contains(QStringLiteral("lumora/core")));
    QVERIFY(!m_Table.value(QStringLiteral("lumora/store")).contains(QStringLiteral("lumora/requests")));
    // Folders not built yet stand in the table already.
    QVERIFY(m_Table.contains(QStringLiteral("lumora/autoadjust")));
    QVERIFY(m_Table.contains(QStringLiteral("warpline/editor")));
}

void TestLayout::check_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QStringList>("faults");

    const QString fixtures = QStringLiteral(LUMORA_TEST_DATA_DIR "/layout/");
    QTest::newRow("the project's own tree") << QStringLiteral(LUMORA_SOURCE_DIR) << QStringList();
    QTest::newRow("allowed edges, generated headers and relative paths")
        << fixtures + QStringLiteral("allowed") << QStringList();
    QTest::newRow("the core includes the store")
        << fixtures + QStringLiteral("core-includes-store")
        << QStringList{QStringLiteral("lumora/core/Bad.cpp:4: \"store/LumoraData.h\": lumora/core may not "
                                      "include lumora/store")};
    QTest::newRow("Lumora includes a Warpline4 header")
        << fixtures + QStringLiteral("programs-meet")
        << QStringList{QStringLiteral("lumora/pages/Page.cpp:2: \"warpline/model/Points.h\": lumora/pages may "
                                      "not include warpline/model")};
    QTest::newRow("a library below includes one above")
        << fixtures + QStringLiteral("wire-includes-link")
        << QStringList{QStringLiteral("libs/ormawire/serial.c:1: \"libs/ormalink/ormalink.h\": libs/ormawire "
                                      "may not include libs/ormalink"),
                       QStringLiteral("libs/ormawire/serial.c:2: #include <QString> uses Qt (libs/ormawire "
                                      "must not)")};
    QTest::newRow("a folder the table lacks, an include naming none")
        << fixtures + QStringLiteral("unknown-folder")
        << QStringList{QStringLiteral("lumora/extra/Extra.cpp: its folder is not in the dependency table"),
                       QStringLiteral("lumora/store/Store.cpp:1: \"nowhere/Thing.h\" names no folder of the "
                                      "dependency table")};
}

void TestLayout::check()
{
    QFETCH(QString, root);
    QFETCH(QStringList, faults);
    QVERIFY(QFileInfo(root).isDir());
    const QStringList found = layoutcheck::CheckTree(root, m_Table);
    if (found != faults)
        qWarning().noquote() << "faults:\n  " + found.join(QStringLiteral("\n  "));
    QCOMPARE(found, faults);
}

QTEST_GUILESS_MAIN(TestLayout)
#include "tst_layout.moc"
