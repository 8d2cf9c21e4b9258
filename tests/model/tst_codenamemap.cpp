/*
 * Checks how CCodeNameMap stores, replaces and finds entries that pair a key and a code with a
 * name. The tests fill a map through its Add forms or Insert and read the entries back by key with
 * Get or by code with FindCode. Two rules run through them: a full map refuses every further
 * entry, and code searches follow key order instead of insertion order.
 */
#include <QtTest>

#include "model/CodeNameMap.h"

class TestCodeNameMap : public QObject
{
    Q_OBJECT

private slots:
    void refusesEntriesBeyondTheLimit();
    void insertTakesReadyEntries();
    void sameKeyReplaces();
    void clearAndRefill();
    void addForms();
    void findCodeWalksInKeyOrder();
};

void TestCodeNameMap::refusesEntriesBeyondTheLimit()
{
    CCodeNameMap map;
    // Keys 1 to 35 fill the map to its limit, so key 36 below is the first one refused.
    for (int key = 1; key <= 35; ++key)
        map.Add(key, key, QStringLiteral("n%1").arg(key), false);
    QCOMPARE(map.Count(), 35);
    map.Add(36, 36, QStringLiteral("n36"), false);
    QCOMPARE(map.Count(), 35);
    QVERIFY(!map.Get(36));
    // A full map refuses even a key it already holds.
    map.Add(1, 99, QStringLiteral("replaced"), false);
    QCOMPARE(map.Get(1)->m_strName, QStringLiteral("n1"));
    map.AddNumberedWithSecondName(2, 2, QStringLiteral("x"), QStringLiteral("y"), 1, false);
    QCOMPARE(map.Get(2)->m_strName, QStringLiteral("n2"));
}

void TestCodeNameMap::insertTakesReadyEntries()
{
    CCodeNameMap map;
    auto* entry = new CCodeNameEntry;
    entry->m_nCode = 0x1A;
    entry->m_strName = QStringLiteral("DVI");
    // On success the map hands back the same pointer and keeps the entry, so the test does not
    // delete it.
    QCOMPARE(map.Insert(entry), entry);
    QCOMPARE(map.Get(0x1A), entry);

    // The count starts at 1 and the filler codes at 100, clear of 0x1A (26) and of 7, so no filler
    // replaces an entry and the loop reaches the limit.
    for (int code = 0; map.Count() < CCodeNameMap::MaxEntries; ++code)
        map.Add(code + 100, QStringLiteral("fill"), false);
    auto* refused = new CCodeNameEntry;
    refused->m_nCode = 7;
    QVERIFY(!map.Insert(refused));
    QVERIFY(!map.Get(7));
    // A refused entry stays with the caller, who has to delete it.
    delete refused;
}

void TestCodeNameMap::sameKeyReplaces()
{
    CCodeNameMap map;
    // Without a separate key the code serves as the key, so the second call meets the first entry
    // and replaces it.
    map.Add(2, QStringLiteral("16:9"), true);
    map.Add(2, QStringLiteral("WIDE SCREEN"), true);
    QCOMPARE(map.Count(), 1);
    QCOMPARE(map.Get(2)->m_strName, QStringLiteral("WIDE SCREEN"));
}

void TestCodeNameMap::clearAndRefill()
{
    CCodeNameMap map;
    for (int key = 0; key < 35; ++key)
        map.Add(key, QStringLiteral("a"), false);
    map.Clear();
    QVERIFY(map.IsEmpty());
    map.Add(5, 6, QStringLiteral("again"), false);
    QCOMPARE(map.Count(), 1);
    map.Clear();
    // Clearing a map that is already empty must do no harm.
    map.Clear();
}

void TestCodeNameMap::addForms()
{
    CCodeNameMap map;
    map.Add(1, 0x10, QStringLiteral("plain"), false);
    map.Add(2, 0x11, QStringLiteral("sub"), 0x21, false);
    map.Add(3, 0x12, QStringLiteral("hidden"), false, false);
    // This form takes no key, so the entry is found under its code, 0x13.
    map.Add(0x13, QStringLiteral("by code"), true);
    map.Add(5, 0x14, QStringLiteral("base, sub 0"), QStringLiteral("first"), 0, false);
    map.Add(6, 0x15, QStringLiteral("base, sub -1"), QStringLiteral("first"), -1, false);
    map.Add(7, 0x16, QStringLiteral("base only"), QStringLiteral("first"), false);

    const CCodeNameEntry* plain = map.Get(1);
    QCOMPARE(plain->m_nCode, 0x10);
    QVERIFY(!plain->m_bHasSubCode && plain->m_nSubCode == 0 && plain->m_bShow && !plain->m_bBuiltIn);
    QVERIFY(plain->m_strBaseName.isEmpty());

    QVERIFY(map.Get(2)->m_bHasSubCode);
    QCOMPARE(map.Get(2)->m_nSubCode, 0x21);
    QVERIFY(!map.Get(3)->m_bShow);
    QVERIFY(map.Get(0x13)->m_bBuiltIn);
    QCOMPARE(map.Get(0x13)->m_nCode, 0x13);

    // A base name with sub-code 0 answers to code 0; with -1 it has none.
    QVERIFY(map.Get(5)->m_bHasSubCode);
    QVERIFY(map.Get(5)->Matches(0));
    QCOMPARE(map.Get(5)->m_strBaseName, QStringLiteral("first"));
    QVERIFY(!map.Get(6)->m_bHasSubCode);
    QVERIFY(!map.Get(6)->Matches(0));
    QVERIFY(!map.Get(7)->m_bHasSubCode);
}

void TestCodeNameMap::findCodeWalksInKeyOrder()
{
    CCodeNameMap map;
    // Key 3 carries 0x1A as its sub-code and key 9 as its main code. The search reaches key 3
    // first, so FindCode(0x1A) gives "VIDEO via sub".
    map.AddNumberedWithAlternative(3, 0x06, QStringLiteral("VIDEO via sub"), 0x1A, false);
    map.AddNumbered(9, 0x1A, QStringLiteral("DVI"), false);
    map.AddNumberedTerminal(1, 0x01, QStringLiteral("COMPUTER1"), false, true);
    QCOMPARE(map.FindCode(0x1A)->m_strName, QStringLiteral("VIDEO via sub"));
    QCOMPARE(map.FindCode(0x01)->m_strName, QStringLiteral("COMPUTER1"));
    QVERIFY(!map.FindCode(0x20));
    // Key 1 was added last and still comes first.
    QCOMPARE(map.Entries().firstKey(), 1);
}

QTEST_GUILESS_MAIN(TestCodeNameMap)
#include "tst_codenamemap.moc"
