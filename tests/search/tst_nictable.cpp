/*
 * Feeds hand-built interface lists to CNicTable, so the results do not depend on the network of
 * the machine running the tests. Entry() and Nic() build the input, and Addresses() flattens a
 * table into one string, which lets entries() check content, order and count in a single
 * comparison. The remaining tests cover the getters: indexes outside the table, and the fields
 * held for one entry.
 */
#include <QtTest>

#include "search/NicTable.h"

// The interface table over made-up interfaces: which addresses it takes,
// in which order, how many, and which indexes it answers.

namespace {

QNetworkAddressEntry Entry(const QString& ip, const QString& netmask,
                           const QString& broadcast = QString())
{
    QNetworkAddressEntry entry;
    // The address is set first because setNetmask() drops a netmask whose protocol differs from
    // that of the address already there.
    entry.setIp(QHostAddress(ip));
    if (!netmask.isEmpty())
        entry.setNetmask(QHostAddress(netmask));
    if (!broadcast.isEmpty())
        entry.setBroadcast(QHostAddress(broadcast));
    return entry;
}

// The adapter name gets a suffix so that a mix-up with the display name shows in a comparison. The
// valid flag keeps its default here; a test that needs an invalid interface clears it afterwards.
CNicSource Nic(const QString& name, const QList<QNetworkAddressEntry>& entries,
               QNetworkInterface::InterfaceFlags flags = QNetworkInterface::IsUp)
{
    CNicSource nic;
    nic.displayName = name;
    nic.adapterName = name + QStringLiteral("-id");
    nic.flags = flags;
    nic.entries = entries;
    return nic;
}

// Getter results are not checked here: a failed read leaves the name and address empty, which then
// fails the comparison with the expected text.
QString Addresses(const CNicTable& table)
{
    QStringList texts;
    for (int i = 0; i < table.GetCount(); ++i) {
        QHostAddress address;
        QString name;
        table.GetIPAddress(i, address);
        table.GetDisplayName(i, name);
        texts << name + QLatin1Char(' ') + address.toString();
    }
    return texts.join(QLatin1Char(';'));
}

} // namespace

// Needed for the list to serve as a test data column; the macro must stand outside any namespace
// and before the first use of the type.
Q_DECLARE_METATYPE(QList<CNicSource>)

class TestNicTable : public QObject
{
    Q_OBJECT

private slots:
    void entries_data();
    void entries();
    void indexes();
    void entryHoldsNamesNetmaskAndBroadcast();
};

void TestNicTable::entries_data()
{
    QTest::addColumn<QList<CNicSource>>("nics");
    QTest::addColumn<QString>("expected");

    QTest::newRow("IPv6 only") << QList<CNicSource>{Nic("eth0", {Entry("fe80::1", "ffff:ffff::")})}
                               << QString();
    QTest::newRow("zero netmask") << QList<CNicSource>{Nic("eth0", {Entry("10.0.0.5", "0.0.0.0")})}
                                  << QString();
    QTest::newRow("two addresses in order")
        << QList<CNicSource>{Nic("eth0",
                                 {Entry("10.0.0.5", "255.0.0.0"), Entry("fe80::1", "ffff::"),
                                  Entry("192.168.3.4", "255.255.255.0")})}
        << QStringLiteral("eth0 10.0.0.5;eth0 192.168.3.4");
    QTest::newRow("127.0.0.1 left out, another loopback address taken")
        << QList<CNicSource>{Nic("lo",
                                 {Entry("127.0.0.1", "255.0.0.0"), Entry("127.0.0.2", "255.0.0.0")},
                                 QNetworkInterface::IsUp | QNetworkInterface::IsLoopBack)}
        << QStringLiteral("lo 127.0.0.2");
    CNicSource invalid = Nic("ghost", {Entry("10.9.9.9", "255.0.0.0")});
    invalid.valid = false;
    // The second interface has no flags set at all, not even IsUp, and its address is still taken.
    QTest::newRow("invalid interface skipped, down one kept")
        << QList<CNicSource>{invalid, Nic("down0", {Entry("10.1.1.1", "255.0.0.0")}, {})}
        << QStringLiteral("down0 10.1.1.1");

    QList<QNetworkAddressEntry> many;
    QStringList sixteen;
    for (int i = 1; i <= 17; ++i) {
        many << Entry(QStringLiteral("10.0.0.%1").arg(i), QStringLiteral("255.255.255.0"));
        if (i <= 16)
            sixteen << QStringLiteral("eth0 10.0.0.%1").arg(i);
    }
    QTest::newRow("17 addresses keep the first 16")
        << QList<CNicSource>{Nic("eth0", many)} << sixteen.join(QLatin1Char(';'));
}

void TestNicTable::entries()
{
    QFETCH(QList<CNicSource>, nics);
    QFETCH(QString, expected);
    const CNicTable table(nics);
    QCOMPARE(Addresses(table), expected);
    QVERIFY(table.GetCount() <= CNicTable::MaxEntries);
}

void TestNicTable::indexes()
{
    QList<QNetworkAddressEntry> many;
    for (int i = 1; i <= 17; ++i)
        many << Entry(QStringLiteral("10.0.0.%1").arg(i), QStringLiteral("255.255.255.0"));
    const CNicTable full({Nic("eth0", many)});
    const CNicTable two(
        {Nic("eth0", {Entry("10.0.0.1", "255.0.0.0"), Entry("10.0.0.2", "255.0.0.0")})});
    const QHostAddress marker(QStringLiteral("1.2.3.4"));
    // Index 16 is the first past a full table, and 2 the first past a table of two, where it is
    // still below MaxEntries. A failed getter must return false and leave its output argument as
    // it was.
    for (const auto& probe :
         {qMakePair(&full, 16), qMakePair(&full, -1), qMakePair(&two, 2), qMakePair(&two, 5)}) {
        QHostAddress out = marker;
        QString name = QStringLiteral("unchanged");
        QVERIFY(!probe.first->GetIPAddress(probe.second, out));
        QVERIFY(!probe.first->GetDisplayName(probe.second, name));
        QCOMPARE(out, marker);
        QCOMPARE(name, QStringLiteral("unchanged"));
    }
    QHostAddress last;
    // Addresses count from 1 and indexes from 0, so the last index, 15, holds 10.0.0.16.
    QVERIFY(full.GetIPAddress(15, last));
    QCOMPARE(last.toString(), QStringLiteral("10.0.0.16"));
}

void TestNicTable::entryHoldsNamesNetmaskAndBroadcast()
{
    // One entry with four different values, so a getter that returned a neighbouring field would
    // be caught.
    const CNicTable table({Nic("Wired", {Entry("192.168.5.7", "255.255.255.0", "192.168.5.255")})});
    QString display, adapter;
    QHostAddress netmask, broadcast;
    QVERIFY(table.GetDisplayName(0, display));
    QVERIFY(table.GetAdapterName(0, adapter));
    QVERIFY(table.GetNetmask(0, netmask));
    QVERIFY(table.GetBroadcastAddress(0, broadcast));
    QCOMPARE(display, QStringLiteral("Wired"));
    QCOMPARE(adapter, QStringLiteral("Wired-id"));
    QCOMPARE(netmask.toString(), QStringLiteral("255.255.255.0"));
    QCOMPARE(broadcast.toString(), QStringLiteral("192.168.5.255"));
}

// Runs on a QCoreApplication, as the table needs no widgets or display.
QTEST_GUILESS_MAIN(TestNicTable)
#include "tst_nictable.moc"
