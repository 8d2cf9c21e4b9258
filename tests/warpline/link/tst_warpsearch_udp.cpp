// The search stand-in's UDP search in a network namespace of its own: the
// module's dialog broadcasts, lists the simulated projectors that answer,
// and choosing one sets the tool's address through the host.
#include <QtTest>

#include <QPushButton>
#include <QTreeWidget>

#include "../model/PromptRecorder.h"
#include "NetNamespace.h"
#include "pjsim/SearchResponder.h"
#include "warpline/link/SearchDll.h"
#include "warpline/model/Qmsglobal.h"

class tst_warpsearch_udp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void searchFindsAndChooses();
};

// If this check fails, Qt Test skips the test functions, so the search below cannot broadcast into
// a real network.
void tst_warpsearch_udp::initTestCase()
{
    QVERIFY2(lumoratest::InFreshNetNamespace(), "broadcasts only inside a fresh namespace");
}

void tst_warpsearch_udp::searchFindsAndChooses()
{
    // The broadcast address of the loopback network, which both simulated projectors belong to.
    const QHostAddress broadcast(QStringLiteral("127.255.255.255"));
    pjsim::SearchResponder first, second;
    QVERIFY(first.Listen(QHostAddress(QStringLiteral("127.0.1.20")), 5320, broadcast));
    QVERIFY(second.Listen(QHostAddress(QStringLiteral("127.0.1.3")), 5320, broadcast));
    PromptRecorder prompt;
    Qmsglobal::Settings = ToolSettings();
    Qmsglobal::Settings.IPAddress = QStringLiteral("10.1.1.1");
    SearchDll::TypedPort = QStringLiteral("7143");
    SearchDll::SetLibraryPath(QStringLiteral(LUMORA_BIN_DIR "/Tools/libormafind3.so"));
    QLibrary module(SearchDll::LibraryPath());
    // The cast has to match the signature of the exported function, since resolve() returns an
    // untyped function pointer.
    auto setSearch =
        reinterpret_cast<void (*)(int32_t, int32_t)>(module.resolve("Ormafind3SetSearch"));
    QVERIFY(setSearch);
    // 5320 is the port both responders listen on. It is set before the dialog opens, so that the
    // search goes there.
    setSearch(5320, 300);

    frmPjSearchCallDlg host;
    QVERIFY(prompt.TextNumbers().isEmpty());
    // open() returns at once where exec() would block; the waits below then run the event loop
    // that the search needs.
    host.open();
    auto* list = host.findChild<QTreeWidget*>(QStringLiteral("projectorList"));
    QVERIFY(list);
    QTRY_COMPARE_WITH_TIMEOUT(list->topLevelItemCount(), 2, 10000);
    QVERIFY(first.CountOf(2) >= 1);
    // The simulated projector at 127.0.1.3 chosen.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == QLatin1String("127.0.1.3"))
            list->setCurrentItem(list->topLevelItem(i));
    auto* ok = host.findChild<QPushButton*>(QStringLiteral("okButton"));
    QVERIFY(ok);
    ok->click();
    // The host may handle the choice only after click() has returned, so Chosen() is polled
    // instead of read once.
    QTRY_VERIFY_WITH_TIMEOUT(host.Chosen(), 10000);
    QCOMPARE(Qmsglobal::Settings.IPAddress, QStringLiteral("127.0.1.3"));
    QCOMPARE(Qmsglobal::Settings.LANPort, QStringLiteral("7143"));
    QCOMPARE(Qmsglobal::Settings.ConnectDevice, qint16(1));
    QVERIFY(!host.isVisible());
}

LUMORA_NETNS_TEST_MAIN(tst_warpsearch_udp)
#include "tst_warpsearch_udp.moc"
