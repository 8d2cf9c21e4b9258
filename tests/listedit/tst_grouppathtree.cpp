/*
 * Checks the lookup of group paths in a tree, where a new group's path is its parent's path, a
 * backslash and its name, or the name alone without a parent.
 */
#include <QtTest>

#include <QTreeWidget>

#include "listedit/GroupPathTree.h"

class TestGroupPathTree : public QObject
{
    Q_OBJECT

private slots:
    void withoutTreeOrItem();
    void uniquePathSearchesEveryDepth_data();
    void uniquePathSearchesEveryDepth();
};

void TestGroupPathTree::withoutTreeOrItem()
{
    // Without a tree nothing can clash, so a path counts as unique and is not found.
    QVERIFY(IsUniqueGroupPath(QStringLiteral("A"), QString(), nullptr));
    QVERIFY(!IsGroupPathInTree(QStringLiteral("A"), nullptr));
}

void TestGroupPathTree::uniquePathSearchesEveryDepth_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<bool>("unique");

    QTest::newRow("grandchild") << "C" << "A\\B" << false;
    QTest::newRow("child") << "B" << "A" << false;
    QTest::newRow("top level") << "A" << "" << false;
    // The path compared is just "C", while the item named C has the path A\B\C.
    QTest::newRow("name alone without parent") << "C" << "" << true;
    QTest::newRow("longer name") << "BB" << "A" << true;
    QTest::newRow("case counts") << "c" << "A\\B" << true;
    QTest::newRow("second top-level item") << "X" << "" << false;
}

void TestGroupPathTree::uniquePathSearchesEveryDepth()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(bool, unique);

    QTreeWidget tree;
    tree.setColumnCount(2);
    // Column 0 holds the name and column 1 the whole path from the top.
    auto* a = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("A"), QStringLiteral("A")});
    auto* b = new QTreeWidgetItem(a, QStringList{QStringLiteral("B"), QStringLiteral("A\\B")});
    new QTreeWidgetItem(b, QStringList{QStringLiteral("C"), QStringLiteral("A\\B\\C")});
    new QTreeWidgetItem(&tree, QStringList{QStringLiteral("X"), QStringLiteral("X")});

    QCOMPARE(IsUniqueGroupPath(name, parent, &tree), unique);
}

QTEST_MAIN(TestGroupPathTree)
#include "tst_grouppathtree.moc"
