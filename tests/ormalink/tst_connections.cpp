// LAN connections against the projector simulator on 127.0.0.1: background
// and blocking opens, the address rewrite, closing, the open-status checks
// with the connect dialog of a scripted dialog module, and the settings
// exports.
#include <QtTest>

#include "OrmalinkTestSupport.h"
#include "pjsim/Cluster.h"
#include "pjsim/Projector.h"

using namespace ormalinktest;

// Runs the library's exported calls against a simulated projector listening on the loopback
// address, and checks return codes, the list of registered connections and the calls made on the
// dialog module. Each test gets a fresh simulator and restored settings from init, and cleanup
// closes whatever connections the test left behind, so tests may end with handles open. Background
// opens return a handle while the connect is still pending, so those tests poll the status until
// it leaves -1 before checking the outcome. Tests that need a connect to hang use a stalled port
// in place of the simulator.
class TestConnections : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void backgroundOpen();
    void dottedAddressLosesLeadingZeros();
    void closing();
    void closeMinusOneKeepsOthers();
    void failedBackgroundConnect();
    void dialogModuleMissing();
    void dialogShownAndClosed();
    void dialogRefusedOrCancelled_data();
    void dialogRefusedOrCancelled();
    void closeDuringDialogWait();
    void shippedDialogModuleLoads();
    void openFailureMessage();
    void settingsArguments();
    void lastError();

private:
    // The final 0 passed to PJCommDevOpen makes the open a background one: a handle comes back
    // even for a port that will refuse, and the failure shows only in later status checks.
    int OpenBackground(quint16 port, const char* address = "127.0.0.1");
    pjsim::Projector* m_pProjector = nullptr;
};

void TestConnections::initTestCase()
{
    UseShortWaits();
}

// The settings exports take no handle, so a value set by one test, such as the resend count of 99,
// would otherwise carry over into the next.
void TestConnections::init()
{
    RestoreSettings();
    m_pProjector = new pjsim::Projector(this);
    QVERIFY(m_pProjector->Listen());
}

void TestConnections::cleanup()
{
    int handle = -1;
    // Index 0 is asked for every time, because closing an entry takes it out of the list. An entry
    // that survived its close would keep this loop running forever.
    while (OrmalinkConnectionGet(0, &handle, nullptr, nullptr) > 0)
        PJCommDevClose(handle);
    delete m_pProjector;
    m_pProjector = nullptr;
    // shippedDialogModuleLoads sets no module path of its own, so a path left by an earlier test
    // must not reach it.
    OrmalinkDialogModuleSet(nullptr);
}

int TestConnections::OpenBackground(quint16 port, const char* address)
{
    const QByteArray text = QByteArray::number(port);
    return PJCommDevOpen(ORMALINK_KIND_LAN, address, text.constData(), 0);
}

void TestConnections::backgroundOpen()
{
    const int handle = OpenBackground(m_pProjector->Port());
    QVERIFY(handle >= 0);
    // -1 means still pending. This check has to follow the open directly, before any wait gives
    // the connect a chance to finish.
    QCOMPARE(PJGetFunctionResult(handle), -1);
    QVERIFY(WaitFor([&] { return PJCommDevCheckOpenStatus(handle) != -1; }));
    QCOMPARE(PJCommDevCheckOpenStatus(handle), 0);
    QCOMPARE(PJGetFunctionResult(handle), 0);
    // A TCP connect can complete on the client side before the listening application accepts it,
    // so the simulator's count is polled instead of read once.
    QVERIFY(WaitFor([&] { return m_pProjector->AcceptedCount() == 1; }));
}

void TestConnections::dottedAddressLosesLeadingZeros()
{
    const QByteArray port = QByteArray::number(m_pProjector->Port());
    // Each group loses its padding: 000 becomes 0 and 001 becomes 1, giving 127.0.0.1. Address
    // parsers may read zero-led groups as octal or refuse them. The last argument, 1, makes the
    // open blocking.
    const int handle = PJCommDevOpen(ORMALINK_KIND_LAN, "127.000.000.001", port.constData(), 1);
    QVERIFY(handle >= 0);
    QVERIFY(WaitFor([&] { return m_pProjector->AcceptedCount() == 1; }));
    int kind = -1;
    OrmalinkConnectionGet(0, nullptr, &kind, nullptr);
    QCOMPARE(kind, ORMALINK_KIND_LAN);
}

void TestConnections::closing()
{
    const QByteArray port = QByteArray::number(m_pProjector->Port());
    const int handle = PJCommDevOpen(ORMALINK_KIND_LAN, "127.0.0.1", port.constData(), 1);
    QVERIFY(handle >= 0);
    QCOMPARE(PJCommDevClose(handle), 0);
    QCOMPARE(OrmalinkConnectionGet(0, nullptr, nullptr, nullptr), 0);
    QCOMPARE(PJGetFunctionResult(handle), -2);
    QVERIFY(WaitFor([&] { return m_pProjector->OpenConnectionCount() == 0; }));
    // Closed already: not registered any more.
    QCOMPARE(PJCommDevClose(handle), -1);
    QCOMPARE(PJCommDevClose(4000), -1);
    QCOMPARE(OrmalinkConnectionGet(0, nullptr, nullptr, nullptr), 0);
}

void TestConnections::closeMinusOneKeepsOthers()
{
    const QByteArray port = QByteArray::number(m_pProjector->Port());
    const int handle = PJCommDevOpen(ORMALINK_KIND_LAN, "127.0.0.1", port.constData(), 1);
    QVERIFY(handle >= 0);
    // -1 is not a request to close everything here, unlike PJCommDevGetLastError(-1), which
    // affects every open device. The command exchange below shows that the remaining connection
    // still carries traffic.
    QCOMPARE(PJCommDevClose(-1), -1);
    QCOMPARE(OrmalinkConnectionGet(0, nullptr, nullptr, nullptr), 1);
    unsigned char answer[ORMALINK_ANSWER_SIZE];
    // The last byte, C0, is the sum of the five before it. The reply is scripted before the
    // command goes out, so the simulator has it ready when the request arrives.
    const QByteArray request = QByteArray::fromHex("00C0000000C0");
    m_pProjector->SetScript(pjsim::ReplyScript::Raw(WithChecksum("20 C0 00 00 00")));
    QCOMPARE(PJAnyCommand(handle, Bytes(request), request.size(), answer, nullptr), 0);
}

void TestConnections::failedBackgroundConnect()
{
    // The port is read while the simulator still listens; once it stops, a connect to that port is
    // refused.
    const quint16 port = m_pProjector->Port();
    m_pProjector->StopListening();
    const int handle = OpenBackground(port);
    QVERIFY(handle >= 0);
    QVERIFY(WaitFor([&] { return PJCommDevCheckOpenStatus(handle) != -1; }));
    // One failure shows up differently in each call: -8 from the status check, -2 as the function
    // result, and 10061, the Winsock code for a refused connection, as the last error. The entry
    // stays listed, marked as closing.
    QCOMPARE(PJCommDevCheckOpenStatus(handle), -8);
    QCOMPARE(PJGetFunctionResult(handle), -2);
    QCOMPARE(PJCommDevGetLastError(handle), 10061);
    int closing = 0;
    OrmalinkConnectionGet(0, nullptr, nullptr, &closing);
    QCOMPARE(closing, 1);
}

void TestConnections::dialogModuleMissing()
{
    // With no module to load, the calls that depend on it fail with -21, or -1 for the message
    // display setting, but the pending connect is left alone and still completes.
    OrmalinkDialogModuleSet("/nonexistent/libormadisp.so");
    const int handle = OpenBackground(m_pProjector->Port());
    QVERIFY(handle >= 0);
    QCOMPARE(PJCommDevCheckOpenStatusDialog(handle, 0), -21);
    QCOMPARE(PJSetDllLanguage(1), -21);
    QCOMPARE(PJCommDevSetErrorMessageDisplay(1, 0, nullptr), -1);
    // The plain check goes on working.
    QVERIFY(WaitFor([&] { return PJCommDevCheckOpenStatus(handle) != -1; }));
    QCOMPARE(PJCommDevCheckOpenStatus(handle), 0);
}

void TestConnections::dialogShownAndClosed()
{
    ScriptedDialog dialog;
    QVERIFY(dialog.IsValid());
    // A handle that is not the pending LAN connect: the plain check.
    const QByteArray port = QByteArray::number(m_pProjector->Port());
    const int open = PJCommDevOpen(ORMALINK_KIND_LAN, "127.0.0.1", port.constData(), 1);
    QCOMPARE(PJCommDevCheckOpenStatusDialog(open, 0), 0);
    QCOMPARE(dialog.Calls("PjDispOpenConnectDialog"), 0);

    const int handle = OpenBackground(m_pProjector->Port());
    QVERIFY(handle >= 0);
    QCOMPARE(PJCommDevCheckOpenStatusDialog(handle, 0), 0);
    // Shown at once unless the connect was quicker; closed when shown.
    QVERIFY(dialog.Calls("PjDispOpenConnectDialog") <= 1);
    // The two counts are compared with each other because either 0 or 1 is valid: a quick connect
    // gives 0 and 0, a slower one 1 and 1.
    QCOMPARE(dialog.Calls("PjDispCloseConnectDialog"), dialog.Calls("PjDispOpenConnectDialog"));
    QCOMPARE(PJGetFunctionResult(handle), 0);

    // With a delay the connect is done before the dialog is due.
    dialog.Reset();
    const int quick = OpenBackground(m_pProjector->Port());
    QCOMPARE(PJCommDevCheckOpenStatusDialog(quick, 5000), 0);
    QCOMPARE(dialog.Calls("PjDispOpenConnectDialog"), 0);
}

// A -1 in a cancel column means that dialog never cancels. Both ways of not opening the dialog, -2
// and 5, end as -17, and a cancel from either dialog ends as -99.
void TestConnections::dialogRefusedOrCancelled_data()
{
    QTest::addColumn<int>("openResult");
    QTest::addColumn<int>("cancelAfter");
    QTest::addColumn<int>("indicCancelAfter");
    QTest::addColumn<int>("result");
    QTest::newRow("refused") << -2 << -1 << -1 << -17;
    QTest::newRow("failed") << 5 << -1 << -1 << -17;
    QTest::newRow("cancelled") << 0 << 3 << -1 << -99;
    QTest::newRow("progress cancelled") << 0 << -1 << 2 << -99;
}

void TestConnections::dialogRefusedOrCancelled()
{
    QFETCH(int, openResult);
    QFETCH(int, cancelAfter);
    QFETCH(int, indicCancelAfter);
    QFETCH(int, result);
    ScriptedDialog dialog;
    QVERIFY(dialog.IsValid());
    QCOMPARE(PJCommDevSetErrorMessageDisplay(1, 0, nullptr), 0);
    dialog.Configure(openResult, cancelAfter, indicCancelAfter);
    // The connect to this port stays pending, so the dialog is certain to be needed and exactly
    // one open call can be demanded, which a live simulator would not allow.
    pjsim::StalledPort stalled;
    QVERIFY(stalled.Open());
    const int handle = OpenBackground(stalled.Port());
    QVERIFY(handle >= 0);
    QCOMPARE(PJCommDevCheckOpenStatusDialog(handle, 0), result);
    QCOMPARE(dialog.Calls("PjDispOpenConnectDialog"), 1);
    // Any failure of the dialog wait ends the progress dialog.
    QCOMPARE(dialog.Calls("PjDispUpdateBlockIndicDialog(end)"), 1);
    int function = 0, reported = 0, owner = 0, hint = 0;
    dialog.LastMessage(&function, &reported, &owner, &hint);
    QCOMPARE(function, 28);
    QCOMPARE(reported, result);
    if (result == -99) {
        // A cancel closes the connection.
        QCOMPARE(OrmalinkConnectionGet(0, nullptr, nullptr, nullptr), 0);
        QCOMPARE(PJGetFunctionResult(handle), -2);
    } else {
        // Closed while the stalled port still exists; cleanup runs only after this function's
        // locals are gone.
        PJCommDevClose(handle);
    }
}

void TestConnections::closeDuringDialogWait()
{
    ScriptedDialog dialog;
    QVERIFY(dialog.IsValid());
    pjsim::StalledPort stalled;
    QVERIFY(stalled.Open());
    const int handle = OpenBackground(stalled.Port());
    QVERIFY(handle >= 0);
    int closed = 1;
    // The close runs from inside the dialog wait below, which therefore has to keep processing
    // events. Starting closed at 1 shows whether the timer fired at all.
    QTimer::singleShot(60, this, [&] { closed = PJCommDevClose(handle); });
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(PJCommDevCheckOpenStatusDialog(handle, 0), -99);
    // The bound shows that the close itself ends the wait, with the same -99 as a cancel by the
    // user.
    QVERIFY(timer.elapsed() < 2000);
    QCOMPARE(closed, -2); // the connect never finished: not open
    QCOMPARE(dialog.Calls("PjDispCloseConnectDialog"), 1);
    QCOMPARE(OrmalinkConnectionGet(0, nullptr, nullptr, nullptr), 0);
}

void TestConnections::shippedDialogModuleLoads()
{
    // The stand-in beside the library: loaded by full path, shows nothing.
    QCOMPARE(PJCommDevSetErrorMessageDisplay(1, 0, "caption"), 0);
    QCOMPARE(PJSetDllLanguage(0), 0);
    const QByteArray port = QByteArray::number(m_pProjector->Port());
    QVERIFY(PJCommDevOpen(ORMALINK_KIND_LAN, "127.0.0.1", port.constData(), 1) >= 0);
    // Called with a connection still open. Later tests in the same process open connections again,
    // so the library has to stay usable afterwards.
    QCOMPARE(PJExitProcDll(), 0);
}

void TestConnections::openFailureMessage()
{
    ScriptedDialog dialog;
    QVERIFY(dialog.IsValid());
    QCOMPARE(PJCommDevSetErrorMessageDisplay(1, 3, nullptr), 0);
    const QByteArray port = QByteArray::number(m_pProjector->Port());
    m_pProjector->StopListening();
    dialog.Reset();
    // A blocking open returns the error itself instead of a handle, so the failed connection can
    // only be found through the list.
    QCOMPARE(PJCommDevOpen(ORMALINK_KIND_LAN, "127.0.0.1", port.constData(), 1), -8);
    int function = 0, result = 0, owner = 0, hint = 0;
    dialog.LastMessage(&function, &result, &owner, &hint);
    QCOMPARE(function, 1);
    QCOMPARE(result, -8);
    QCOMPARE(owner, 3);
    QCOMPARE(hint, 1); // a LAN open that failed may be the network
    QCOMPARE(dialog.Calls("PjDispUpdateBlockIndicDialog(end)"), 1);
    // The failed connection stays, marked, until the next open sweeps it.
    int closing = 0;
    QCOMPARE(OrmalinkConnectionGet(0, nullptr, nullptr, &closing), 1);
    QCOMPARE(closing, 1);
    // An unknown kind is turned down without adding an entry: the count stays at 1, and the hint
    // is 0 because no network was involved.
    QCOMPARE(PJCommDevOpen(7, "x", "1", 1), -10);
    dialog.LastMessage(&function, &result, &owner, &hint);
    QCOMPARE(result, -10);
    QCOMPARE(hint, 0);
    QCOMPARE(OrmalinkConnectionGet(0, nullptr, nullptr, nullptr), 1);
    QCOMPARE(PJCommDevOpen(ORMALINK_KIND_SERIAL, "COM250", "9600", 1), -2);
    QCOMPARE(OrmalinkConnectionGet(0, nullptr, nullptr, &closing), 1);
    PJCommDevSetErrorMessageDisplay(0, 0, nullptr);
}

void TestConnections::settingsArguments()
{
    ScriptedDialog dialog;
    QVERIFY(dialog.IsValid());
    QCOMPARE(PJCommDevSetAckTimeout(-1), -1);
    QCOMPARE(PJCommDevSetAckTimeout(0), 0);
    QCOMPARE(PJCommDevSetAckTimeoutAndReSendCount(3, 10, 1), -1);
    QCOMPARE(PJCommDevSetAckTimeoutAndReSendCount(-1, 10, 1), -1);
    QCOMPARE(PJSetCommDevReSendCounter(100), -1);
    QCOMPARE(PJSetCommDevReSendCounter(-1), -1);
    // 99 is the highest accepted count; 100 and -1 on either side of the range are refused.
    QCOMPARE(PJSetCommDevReSendCounter(99), 0);
    QCOMPARE(PJSetLanRecoveryParameter(100, 500), -9);
    QCOMPARE(PJSetLanRecoveryParameter(0, 500), -9);
    QCOMPARE(PJSetLanRecoveryParameter(3, -1), -9);
    QCOMPARE(PJGetFunctionResult(2047), -2);
    QCOMPARE(PJGetFunctionResult(2048), -2);
    QCOMPARE(PJGetFunctionResult(-1), -2);
    // An invalid handle yields 0 here, not an error code as PJGetFunctionResult gives.
    QCOMPARE(PJGetConnectLogTime(-5), 0);
    QCOMPARE(PJGetConnectLogTime(2048), 0);
    QCOMPARE(Demo_USBPjCountSet(1, 2), -1);

    // Languages map to message bases; another language loads nothing.
    OrmalinkDialogModuleSet(ORMADISP_SCRIPTED_PATH);
    QCOMPARE(PJSetDllLanguage(7), -9);
    QCOMPARE(PJSetDllLanguage(-1), -9);
    QCOMPARE(dialog.Calls("PjDispSetDllLanguage"), 0);
    // The bases are not simply language times 4000: languages 0 and 1 are swapped, giving 4000 and
    // 0, while 2 gives 8000 and 6 gives 24000.
    const int bases[7] = {4000, 0, 8000, 12000, 16000, 20000, 24000};
    for (int language = 0; language < 7; ++language) {
        QCOMPARE(PJSetDllLanguage(language), 0);
        QCOMPARE(dialog.LanguageBase(), bases[language]);
    }

    // The caption is cut at 300 characters.
    const QByteArray caption(400, 'c');
    QCOMPARE(PJCommDevSetErrorMessageDisplay(1, 5, caption.constData()), 0);
    QCOMPARE(dialog.LastCaption(), caption.left(300));
    QCOMPARE(PJCommDevSetErrorMessageDisplay(0, 0, nullptr), 0);
}

void TestConnections::lastError()
{
    // Nothing has been opened yet in this test, so there is no most recent connection to report
    // on.
    QCOMPARE(PJCommDevGetLastError(10000), -2);
    const QByteArray port = QByteArray::number(m_pProjector->Port());
    const int open = PJCommDevOpen(ORMALINK_KIND_LAN, "127.0.0.1", port.constData(), 1);
    QVERIFY(open >= 0);
    // This second simulator only supplies a port that will refuse, while the first keeps listening
    // for the good connection.
    pjsim::Projector refusing;
    QVERIFY(refusing.Listen());
    const quint16 refusingPort = refusing.Port();
    refusing.StopListening();
    const int failed = OpenBackground(refusingPort);
    QVERIFY(failed >= 0);
    QVERIFY(WaitFor([&] { return PJCommDevCheckOpenStatus(failed) != -1; }));
    // 10000: the most recently opened connection.
    QCOMPARE(PJCommDevGetLastError(10000), 10061);
    QCOMPARE(PJCommDevGetLastError(failed), 10061);
    QCOMPARE(PJCommDevGetLastError(open), 0);
    // -1: every open device's result becomes -2.
    QCOMPARE(PJGetFunctionResult(open), 0);
    // This call changes state as well as returning -2: the good connection's result is 0 just
    // before it and -2 just after, so the order of these checks matters.
    QCOMPARE(PJCommDevGetLastError(-1), -2);
    QCOMPARE(PJGetFunctionResult(open), -2);
}

// No display is needed, but the application object is, since the sockets and timers depend on Qt's
// event loop. The moc file is included below because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TestConnections)
#include "tst_connections.moc"
