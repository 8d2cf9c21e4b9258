// Window messages on a real X display (xvfb-run): atoms shared by every
// client, ClientMessage posts that arrive with wParam, lParam and sender,
// the search by exact title and WM_CLASS, the close request; and the
// in-process backend that offscreen tests use.
#include "platform/winmsg/InProcessBackend.h"
#include "platform/winmsg/WinMsg.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>

using namespace platform::winmsg;

namespace {

// Keeps each native event that DecodeNativeEvent accepts, in order of arrival. Tests install it on
// the application and search received afterwards. The base class destructor removes the filter, so
// a test that returns early on a failed check leaves no dangling pointer behind.
class Collector : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, long*) override
    {
        Message decoded;
        if (DecodeNativeEvent(eventType, message, &decoded))
            received << decoded;
        // False means the event was only watched, so Qt goes on handling it. The in-process test
        // also counts on it, as Deliver is expected to return false with this filter installed.
        return false;
    }
    QList<Message> received;
};

class ClosableWidget : public QWidget
{
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        // Accepting lets the close go through. With WA_DeleteOnClose set the widget is then
        // deleted, which the close test waits for; an ignored event would keep it alive.
        event->accept();
    }
};

// Windows stand in the bottom-right corner, away from the top-left region
// that other tests on the same display grab.
bool WaitFor(const std::function<bool()>& condition, int ms = 3000)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is asked first, so one that already holds costs no event processing.
    // processEvents returns early when nothing is pending, so the loop polls rather than sleeps.
    while (!condition() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so that a condition met in the last pass counts even if the time has just
    // run out.
    return condition();
}

} // namespace

// Cases that need an X server skip themselves when m_X11 is false. Decoding, link lines, secrets
// and the in-process backend run on any platform plugin.
class TestWinMsg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void atomsAreSharedByEveryClient();
    void postArrivesWithParametersAndSender();
    void postToNoWindowFails();
    void searchByExactTitleAndClass_data();
    void searchByExactTitleAndClass();
    void closeRequestClosesTheWindow();
    void decodeTakesOnlyThirtyTwoBitClientMessages();
    void inProcessBackendRecordsAndDelivers();
    void linkLines_data();
    void linkLines();
    void secretsAreFreshAndNeverZero();

private:
    // Set once in initTestCase, before any case runs, and only read afterwards.
    bool m_X11 = false;
};

void TestWinMsg::initTestCase()
{
    m_X11 = QGuiApplication::platformName() == QLatin1String("xcb");
}

void TestWinMsg::atomsAreSharedByEveryClient()
{
    if (!m_X11)
        QSKIP("needs an X display (run under xvfb-run)");
    const quint32 first = RegisterMessage("WRP4_TestAtom");
    QVERIFY(first != 0);
    QCOMPARE(RegisterMessage("WRP4_TestAtom"), first);
    QVERIFY(RegisterMessage("WRP4_OtherTestAtom") != first);
    // An empty name yields 0, the value that stands for no message and that PostMessage is
    // expected to refuse.
    QCOMPARE(RegisterMessage(""), 0u);

    // Another client (the other program) gets the same number.
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    // xcb_connect reports failure through the state of the connection rather than by a null
    // pointer, so the error check is the one that counts.
    QVERIFY(other && !xcb_connection_has_error(other));
    // sizeof includes the closing zero: 14 bytes here, so 13 are sent. Counting the zero would
    // name a different atom.
    const char name[] = "WRP4_TestAtom";
    // The argument 1 asks only for an existing atom. The server then answers 0 instead of creating
    // one, so a match proves that RegisterMessage made the atom on the server.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        other, xcb_intern_atom(other, 1, uint16_t(sizeof name - 1), name), nullptr);
    QVERIFY(reply);
    QCOMPARE(quint32(reply->atom), first);
    // xcb hands over replies allocated with malloc, so the caller frees them with free, not
    // delete.
    std::free(reply);
    xcb_disconnect(other);
}

void TestWinMsg::postArrivesWithParametersAndSender()
{
    if (!m_X11)
        QSKIP("needs an X display (run under xvfb-run)");
    Collector collector;
    QCoreApplication::instance()->installNativeEventFilter(&collector);
    QWidget target;
    target.setWindowTitle(QStringLiteral("winmsg target"));
    target.move(1500, 750);
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));

    const quint32 message = RegisterMessage("WRP4_TestPost");
    // Every field gets a different value, so swapped fields show up. 0xC0A8000A and 0xFFFFFFFF
    // have the top bit set and would reveal a signed conversion; the secret has eight different
    // bytes, which reveals a wrong order of its halves.
    QVERIFY(PostMessage(target.winId(), message, 0xC0A8000Au, 0xFFFFFFFFu, 0x1234567,
                        0x8877665544332211ULL));
    // The toolkit's own client messages may come first.
    Message got;
    // Searches the whole list on each pass by message number and copies out the first match,
    // because the position of the post among other events is not fixed.
    QVERIFY(WaitFor([&] {
        for (const Message& m : collector.received) {
            if (m.message == message) {
                got = m;
                return true;
            }
        }
        return false;
    }));
    QCOMPARE(got.window, WindowHandle(target.winId()));
    QCOMPARE(got.message, message);
    QCOMPARE(got.wParam, 0xC0A8000Au);
    QCOMPARE(got.lParam, 0xFFFFFFFFu);
    QCOMPARE(got.sender, WindowHandle(0x1234567));
    QCOMPARE(got.secret, 0x8877665544332211ULL);
    QCoreApplication::instance()->removeNativeEventFilter(&collector);
}

void TestWinMsg::postToNoWindowFails()
{
    if (!m_X11)
        QSKIP("needs an X display (run under xvfb-run)");
    const quint32 message = RegisterMessage("WRP4_TestPost");
    QVERIFY(!PostMessage(0, message, 1, 2));
    WindowHandle gone = 0;
    {
        QWidget window;
        window.move(1500, 750);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The id is taken while the window exists. Leaving the block destroys the widget and its
        // native window, so gone then names a window the server no longer has.
        gone = window.winId();
    }
    QCoreApplication::processEvents();
    QVERIFY(!PostMessage(gone, message, 1, 2));
    QVERIFY(!PostMessage(gone, 0, 1, 2));
}

void TestWinMsg::searchByExactTitleAndClass_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("wmClass");
    // 0 none, 1 the window, 2 the decoy titled with a prefix of its title.
    QTest::addColumn<int>("expected");
    // An empty class puts no condition on WM_CLASS, so the title alone decides.
    QTest::newRow("exact title") << "<Winmsg Search Target>" << QByteArray() << 1;
    QTest::newRow("prefix is another title") << "<Winmsg Search" << QByteArray() << 2;
    // One trailing blank is enough to find nothing: titles are compared untrimmed and in full.
    QTest::newRow("longer title") << "<Winmsg Search Target> " << QByteArray() << 0;
    QTest::newRow("other case") << "<warpline 4 lumora>" << QByteArray() << 0;
    // Qt derives WM_CLASS from the program name, so this row depends on the test binary being
    // called tst_winmsg.
    QTest::newRow("title and class") << "<Winmsg Search Target>" << QByteArray("tst_winmsg") << 1;
    QTest::newRow("wrong class") << "<Winmsg Search Target>" << QByteArray("Qt5QWindowIcon") << 0;
}

void TestWinMsg::searchByExactTitleAndClass()
{
    if (!m_X11)
        QSKIP("needs an X display (run under xvfb-run)");
    QFETCH(QString, title);
    QFETCH(QByteArray, wmClass);
    QFETCH(int, expected);
    // The decoy's title is a true prefix of the other one, and both windows are up together. A
    // search by prefix could return the wrong window in either direction.
    QWidget decoy;
    decoy.setWindowTitle(QStringLiteral("<Winmsg Search"));
    decoy.move(1500, 750);
    decoy.show();
    QWidget window;
    window.setWindowTitle(QStringLiteral("<Winmsg Search Target>"));
    window.move(1500, 750);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const WindowHandle result = FindTopLevelWindow(title, wmClass);
    // Window ids exist only at run time, so the rows carry an index into this array instead of a
    // handle.
    const WindowHandle want[] = {0, WindowHandle(window.winId()), WindowHandle(decoy.winId())};
    QCOMPARE(result, want[expected]);
}

void TestWinMsg::closeRequestClosesTheWindow()
{
    if (!m_X11)
        QSKIP("needs an X display (run under xvfb-run)");
    // Allocated on the heap because WA_DeleteOnClose makes Qt delete it; a local object would be
    // destroyed twice.
    auto* window = new ClosableWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    // QPointer turns null when the widget is destroyed, which makes the deletion visible without
    // touching freed memory.
    QPointer<QWidget> guard(window);
    window->move(1500, 750);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(RequestClose(window->winId()));
    QVERIFY(WaitFor([&] { return guard.isNull(); }));
    QVERIFY(!RequestClose(0));
}

void TestWinMsg::decodeTakesOnlyThirtyTwoBitClientMessages()
{
    // The encoder returns the raw bytes of an event, so decoding can be checked without a display.
    QByteArray event = EncodeClientMessage(42, 0x1001, 7, 8, 9);
    Message out;
    QVERIFY(DecodeNativeEvent(kNativeEventType, event.data(), &out));
    QCOMPARE(out.window, WindowHandle(42));
    QCOMPARE(out.message, 0x1001u);
    QCOMPARE(out.wParam, 7u);
    QCOMPARE(out.lParam, 8u);
    QCOMPARE(out.sender, WindowHandle(9));
    QCOMPARE(out.secret, quint64(0));
    event = EncodeClientMessage(42, 0x1001, 7, 8, 9, 0xFEDCBA9876543210ULL);
    QVERIFY(DecodeNativeEvent(kNativeEventType, event.data(), &out));
    const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event.constData());
    // The secret travels as two 32-bit words, low half first: 0xFEDCBA9876543210 gives 0x76543210
    // in word 3 and 0xFEDCBA98 in word 4. Encoder and decoder must keep the same order.
    QCOMPARE(client->data.data32[3], 0x76543210u);
    QCOMPARE(client->data.data32[4], 0xFEDCBA98u);
    QCOMPARE(out.secret, 0xFEDCBA9876543210ULL);
    // A sent event (high bit of the type) is still a message.
    event[0] = char(XCB_CLIENT_MESSAGE | 0x80);
    QVERIFY(DecodeNativeEvent(kNativeEventType, event.data(), &out));

    // The bytes are still a valid message here; only the event type name differs, and that alone
    // must refuse it.
    QVERIFY(!DecodeNativeEvent("windows_generic_MSG", event.data(), &out));
    QVERIFY(!DecodeNativeEvent(kNativeEventType, nullptr, &out));
    // The copies below detach from event when data() or the index operator is used, so each one
    // changes a single property of a good message.
    QByteArray eightBit = event;
    reinterpret_cast<xcb_client_message_event_t*>(eightBit.data())->format = 8;
    QVERIFY(!DecodeNativeEvent(kNativeEventType, eightBit.data(), &out));
    QByteArray keyPress = event;
    keyPress[0] = char(XCB_KEY_PRESS);
    QVERIFY(!DecodeNativeEvent(kNativeEventType, keyPress.data(), &out));
}

// The secret line on the tool's standard input and the window line on its
// standard output: only the exact forms are taken.
void TestWinMsg::linkLines_data()
{
    // Both parsers get the same line, so each row states the outcome for the two of them.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("secretLine");
    QTest::addColumn<quint64>("secret");
    QTest::addColumn<bool>("windowLine");
    QTest::addColumn<quint64>("window");

    QTest::newRow("secret") << QByteArray("0123456789abcdef\n") << true << 0x0123456789abcdefULL
                            << false << quint64(0);
    QTest::newRow("secret in capitals, CR LF") << QByteArray("FEDCBA9876543210\r\n") << true
                                               << 0xFEDCBA9876543210ULL << false << quint64(0);
    // Sixteen proper digits, refused only for the value: 0 is no secret, and NewLinkSecret must
    // not return it either.
    QTest::newRow("secret 0") << QByteArray("0000000000000000\n") << false << quint64(0) << false
                              << quint64(0);
    QTest::newRow("short secret") << QByteArray("123\n") << false << quint64(0) << false
                                  << quint64(0);
    // The length of 16 is right, but a general number parser would accept the sign.
    QTest::newRow("secret with a sign")
        << QByteArray("+123456789abcdef\n") << false << quint64(0) << false << quint64(0);
    QTest::newRow("window") << QByteArray("WINDOW 4194311\n") << false << quint64(0) << true
                            << quint64(4194311);
    QTest::newRow("window 0") << QByteArray("WINDOW 0\n") << false << quint64(0) << false
                              << quint64(0);
    // 4294967296 is 2 to the power of 32, one more than 32 bits hold; cut to 32 bits it would
    // become 0.
    QTest::newRow("window beyond 32 bits")
        << QByteArray("WINDOW 4294967296\n") << false << quint64(0) << false << quint64(0);
    // The same window as 4194311 above, but only decimal digits are taken.
    QTest::newRow("window in hex")
        << QByteArray("WINDOW 0x400007\n") << false << quint64(0) << false << quint64(0);
    QTest::newRow("other text") << QByteArray("window 12\n") << false << quint64(0) << false
                                << quint64(0);
}

void TestWinMsg::linkLines()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, secretLine);
    QFETCH(quint64, secret);
    QFETCH(bool, windowLine);
    QFETCH(quint64, window);
    // Both results start at 0 and refused rows expect 0, so a parser that writes a value while
    // refusing the line fails here.
    quint64 gotSecret = 0;
    QCOMPARE(ParseLinkSecretLine(line, &gotSecret), secretLine);
    QCOMPARE(gotSecret, secret);
    WindowHandle gotWindow = 0;
    QCOMPARE(ParseWindowAnnouncementLine(line, &gotWindow), windowLine);
    QCOMPARE(quint64(gotWindow), window);
    // Accepted window lines must also be rebuilt byte for byte, including the newline.
    if (windowLine)
        QCOMPARE(WindowAnnouncementLine(WindowHandle(window)), line);
}

void TestWinMsg::secretsAreFreshAndNeverZero()
{
    QSet<quint64> seen;
    for (int i = 0; i < 64; ++i) {
        const quint64 secret = NewLinkSecret();
        QVERIFY(secret != 0);
        seen.insert(secret);
        quint64 parsed = 0;
        QVERIFY(ParseLinkSecretLine(LinkSecretLine(secret), &parsed));
        QCOMPARE(parsed, secret);
    }
    // 64 draws form 2016 pairs, so among 64-bit random values a chance repeat is practically
    // impossible; a smaller set means the generator repeats itself.
    QCOMPARE(seen.size(), 64);
}

void TestWinMsg::inProcessBackendRecordsAndDelivers()
{
    InProcessBackend backend;
    // From here until SetBackend(nullptr) the free functions of winmsg work on this object instead
    // of the X server.
    SetBackend(&backend);
    const quint32 a = RegisterMessage("WRP4");
    QVERIFY(a != 0);
    QCOMPARE(RegisterMessage("WRP4"), a);
    QVERIFY(RegisterMessage("WRP4_VisibleState") != a);
    QCOMPARE(backend.NameOf(a), QByteArray("WRP4"));

    const WindowHandle tool =
        backend.AddWindow(QStringLiteral("<Winmsg Search Target>"), "Warpline4");
    QCOMPARE(FindTopLevelWindow(QStringLiteral("<Winmsg Search Target>")), tool);
    QCOMPARE(FindTopLevelWindow(QStringLiteral("<Winmsg Search Target>"), "Warpline4"), tool);
    QCOMPARE(FindTopLevelWindow(QStringLiteral("<Winmsg Search Target>"), "other"),
             WindowHandle(0));
    QCOMPARE(FindTopLevelWindow(QStringLiteral("<Winmsg Search")), WindowHandle(0));

    QVERIFY(PostNamed(tool, "WRP4", 0xC0A8000Au, 5, 6));
    QVERIFY(!PostMessage(0, a, 1, 2));
    // The refused post to window 0 is recorded too, so tests can see attempts as well as
    // successes.
    QCOMPARE(backend.posted.size(), 2);
    QCOMPARE(backend.posted[0].window, tool);
    QCOMPARE(backend.posted[0].wParam, 0xC0A8000Au);
    QCOMPARE(backend.posted[0].sender, WindowHandle(6));
    QCOMPARE(backend.posted[1].window, WindowHandle(0));

    QVERIFY(RequestClose(tool));
    QCOMPARE(backend.closeRequests, QList<WindowHandle>{tool});

    Collector collector;
    QCoreApplication::instance()->installNativeEventFilter(&collector);
    Message incoming;
    incoming.window = 77;
    incoming.message = a;
    incoming.wParam = 1;
    incoming.lParam = 2;
    incoming.sender = tool;
    // Deliver sends the message through the application's native event filters, so it reaches the
    // collector by the same decoding path as a real one.
    QVERIFY(!backend.Deliver(incoming));
    QCOMPARE(collector.received.size(), 1);
    QCOMPARE(collector.received[0].window, WindowHandle(77));
    QCOMPARE(collector.received[0].sender, tool);
    QCoreApplication::instance()->removeNativeEventFilter(&collector);
    // The backend is a local object, so the global pointer to it must be cleared before it goes
    // away.
    SetBackend(nullptr);
}

// Creates a QApplication, which the QWidget cases need.
QTEST_MAIN(TestWinMsg)
#include "tst_winmsg.moc"
