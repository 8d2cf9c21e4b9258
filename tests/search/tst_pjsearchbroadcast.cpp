#include <QtTest>

#include "NetNamespace.h"
#include "SearchTestSupport.h"
#include "pjsim/SearchResponder.h"
#include "search/NicTable.h"
#include "search/PJSearchUdp.h"

// The search as the product runs it, port 5320 and a real broadcast, inside
// a network namespace of its own (main refuses to run outside one): the
// interface table sees loopback alone, 127.0.0.2/8, and three simulated
// projectors on 127.0.1.1-3 take the broadcasts to 127.255.255.255.

using namespace searchtest;

class TestPJSearchBroadcast : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void broadcastFindsEveryResponder();
    void directedRangeFindsThoseThatAnswer();

private:
    QHostAddress m_Own;
    QHostAddress m_Netmask;
    QHostAddress m_Broadcast;
};

void TestPJSearchBroadcast::initTestCase()
{
    QVERIFY2(lumoratest::InFreshNetNamespace(), "broadcasts only inside a fresh namespace");
    CNicTable table;
    QCOMPARE(table.GetCount(), 1);
    QVERIFY(table.GetIPAddress(0, m_Own));
    QVERIFY(table.GetNetmask(0, m_Netmask));
    QVERIFY(table.GetBroadcastAddress(0, m_Broadcast));
    QCOMPARE(m_Own.toString(), QStringLiteral("127.0.0.2"));
    QCOMPARE(m_Broadcast.toString(), QStringLiteral("127.255.255.255"));
}

// The search runs on the test clock with its real resend interval.
void TestPJSearchBroadcast::broadcastFindsEveryResponder()
{
    platform::ScopedTestClock clock;
    pjsim::SearchCluster cluster;
    QVERIFY(cluster.Start(QHostAddress(QStringLiteral("127.0.1.1")), 3, 5320, m_Broadcast));
    const CSearchUdpSettings settings;
    PJSearchUdp search(nullptr, 0x2000, {m_Own, m_Broadcast}, settings);
    search.SetNetmask(m_Netmask);
    QCOMPARE(search.Start(PJSearchUdp::SRCH_CMD_BROADCAST), 1);
    QVERIFY(RunBroadcastSearch(clock.clock(), cluster, settings.resendIntervalMs));
    QVERIFY(!search.IsSearching());

    // The own broadcast came back from 127.0.0.2 and is not listed.
    QCOMPARE(Entries(search), QStringLiteral("127.0.1.1/PJ-SIM/1;127.0.1.2/PJ-SIM/1;"
                                             "127.0.1.3/PJ-SIM/1"));
    for (int i = 0; i < cluster.Count(); ++i) {
        QCOMPARE(cluster.At(i)->CountOf(2), 4);
        // One accept per broadcast sent.
        QCOMPARE(cluster.At(i)->CountOf(5), 4);
        QVERIFY(cluster.At(i)->Received().first().broadcast);
    }
    QCOMPARE(search.AcceptsSent(), 12);
}

void TestPJSearchBroadcast::directedRangeFindsThoseThatAnswer()
{
    platform::ScopedTestClock clock;
    pjsim::SearchCluster cluster;
    QVERIFY(cluster.Start(QHostAddress(QStringLiteral("127.0.1.1")), 3, 5320));
    QList<QHostAddress> list{m_Own};
    for (int i = 1; i <= 5; ++i)
        list << QHostAddress(QStringLiteral("127.0.1.%1").arg(i));
    const CSearchUdpSettings settings;
    PJSearchUdp search(nullptr, 0x2000, list, settings);
    search.SetNetmask(m_Netmask);
    QCOMPARE(search.Start(PJSearchUdp::SRCH_CMD_UNICAST), 1);
    QVERIFY(SpinUntil([&] { return search.PJListCount() == 3; }));
    // A directed search ends after one resend interval, sending nothing more.
    clock.Run(settings.resendIntervalMs);
    QVERIFY(!search.IsSearching());
    Spin(30);
    QCOMPARE(search.PJListCount(), 3);
    for (int i = 0; i < cluster.Count(); ++i) {
        QCOMPARE(cluster.At(i)->CountOf(3), 1);
        QCOMPARE(cluster.At(i)->CountOf(5), 0);
    }
}

LUMORA_NETNS_TEST_MAIN(TestPJSearchBroadcast)
#include "tst_pjsearchbroadcast.moc"
