// The tool's windows on an X server of the test's own with a window manager
// (openbox, when installed). A first start puts the main window's whole
// frame on the screen. The tool's boxes stay in front of the window they
// block: alone, the
// box is owned by the tool's window; embedded in a foreign program's window
// (xstranger standing in for Lumora, the tool's window reparented into it
// as Lumora's page does) by that program's top-level window, and it stays
// above it when that window is activated. Each box is answered in its own
// modal loop by a key press.
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWindow>
#include <QX11Info>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "WindowManager.h"
#include "warpline/app/BoxStacking.h"
#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/EnumMonitors.h"
#include "warpline/link/QmsmsgShell.h"
#include "warpline/link/Units.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Qmsmsg.h"
#include "warpline/model/inifile.h"

namespace {

xcb_connection_t* Connection()
{
    return QX11Info::connection();
}

xcb_window_t Root()
{
    return xcb_window_t(QX11Info::appRootWindow());
}

xcb_atom_t Atom(const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        Connection(), xcb_intern_atom(Connection(), 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

std::vector<quint32> RootWindows(const char* property)
{
    std::vector<quint32> values;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        Connection(),
        xcb_get_property(Connection(), 0, Root(), Atom(property), XCB_ATOM_WINDOW, 0, 4096),
        nullptr);
    if (reply && reply->format == 32) {
        const auto* items = static_cast<const quint32*>(xcb_get_property_value(reply));
        values.assign(items, items + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// Whether the window manager manages the window (its client list names it).
bool Managed(quint32 window)
{
    const std::vector<quint32> clients = RootWindows("_NET_CLIENT_LIST");
    return std::find(clients.begin(), clients.end(), window) != clients.end();
}

using wmtest::WindowManagerRuns;

int StackIndex(quint32 window)
{
    const std::vector<quint32> stack = RootWindows("_NET_CLIENT_LIST_STACKING");
    for (size_t i = 0; i < stack.size(); ++i)
        if (stack[i] == window)
            return int(i);
    return -1;
}

xcb_window_t ParentOf(xcb_window_t window)
{
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(Connection(), xcb_query_tree(Connection(), window), nullptr);
    const xcb_window_t parent = tree ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
    std::free(tree);
    return parent;
}

// What a click on a window's title bar does: the window manager activates
// and raises it.
void Activate(quint32 window)
{
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom("_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 2;
    xcb_send_event(Connection(), 0, Root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(Connection());
}

bool WaitFor(const std::function<bool()>& condition, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QTest::qWait(20);
    }
    return true;
}

// What was seen of the box while it was open.
struct Seen
{
    quint32 box = 0;
    quint32 owner = 0;
    bool managed = false;
    int boxIndex = -1;
    int blockedIndex = -1;
};

// Shows a box through the tool's prompt; while it is open, reads its owner
// and, when `activate` is set and a window manager runs, activates that
// window and reads the stacking; then answers it with Return.
Seen ShowBoxAndAnswer(Qmsmsg::WidgetPrompt& prompt, quint32 activate)
{
    Seen seen;
    bool answered = false;
    QTimer::singleShot(0, [&]() {
        QWidget* box = nullptr;
        WaitFor([&]() {
            box = QApplication::activeModalWidget();
            return box && box->isVisible();
        });
        if (box) {
            seen.box = quint32(box->winId());
            if (WindowManagerRuns()) {
                seen.managed = WaitFor([&]() { return StackIndex(seen.box) >= 0; });
                if (activate) {
                    Activate(activate);
                    // The window manager's answer: the activated window
                    // raised, its box kept above it.
                    WaitFor([&]() { return StackIndex(activate) >= 0; });
                    QTest::qWait(300);
                    seen.boxIndex = StackIndex(seen.box);
                    seen.blockedIndex = StackIndex(activate);
                }
            }
            seen.owner = BoxStacking::TransientFor(seen.box);
            QTest::keyClick(box, Qt::Key_Return);
            answered = true;
        }
    });
    Qmsmsg::SetPrompt(&prompt);
    Qmsmsg::ShowTextBox(275, Qmsmsg::Icon::Question, Qmsmsg::Buttons::OkCancel);
    Qmsmsg::SetPrompt(nullptr);
    if (!answered)
        qWarning("no box was seen");
    return seen;
}

} // namespace

class tst_toolwindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void firstStartOnScreen_data();
    void firstStartOnScreen();
    void alone();
    void withoutOwner();
    void embedded();

private:
    QTemporaryDir m_Home;
    QProcess m_WindowManager;
};

void tst_toolwindow::initTestCase()
{
    if (!QX11Info::isPlatformX11())
        QSKIP("needs an X server");
    QVERIFY(m_Home.isValid());
    qputenv("HOME", m_Home.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    Units::SetFixedTwipsPerPixel(15);
    // A window manager of the test's own, on the test's own display.
    if (!wmtest::StartWindowManager(m_WindowManager))
        qWarning("no window manager: the owners are checked, not the stacking");
}

void tst_toolwindow::cleanupTestCase()
{
    wmtest::StopWindowManager(m_WindowManager);
}

void tst_toolwindow::firstStartOnScreen_data()
{
    QTest::addColumn<bool>("corner");
    QTest::newRow("defaults, centred") << false;
    QTest::newRow("stored at the work area's corner") << true;
}

void tst_toolwindow::firstStartOnScreen()
{
    QFETCH(bool, corner);
    Qmsglobal::SetWorkAreaProvider(&Qmsglobal::ScreenWorkArea);
    inifile::SetDefaultSettings();
    ToolSettings& s = Qmsglobal::Settings;
    s.IPAddress.clear();
    if (corner) {
        s.DialogPosX = 0;
        s.DialogPosY = 0;
    }
    frmImage form(nullptr);
    QVERIFY(form.Load());
    EditorWindow* window = form.Window();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (WindowManagerRuns())
        QTRY_VERIFY(window->frameGeometry() != window->geometry());
    const QRect frame = window->frameGeometry();
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(work.contains(frame), qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())));
    if (corner) {
        // The work area's corner, 10 pixels in, is the frame's.
        QCOMPARE(frame.topLeft(), work.topLeft() + QPoint(10, 10));
    } else {
        QVERIFY(qAbs(frame.center().x() - work.center().x()) <= 20);
        QVERIFY(qAbs(frame.center().y() - work.center().y()) <= 40);
    }
    form.Unload();
    Qmsglobal::SetWorkAreaProvider(nullptr);
}

void tst_toolwindow::alone()
{
    frmImage form(nullptr);
    EditorWindow* window = form.Window();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const quint32 tool = quint32(window->winId());
    BoxStacking stacking(window);
    QCOMPARE(BoxStacking::ManagedTopLevel(tool), tool);
    Qmsmsg::WidgetPrompt prompt(window);
    const Seen seen = ShowBoxAndAnswer(prompt, tool);
    QVERIFY(seen.box != 0);
    QCOMPARE(seen.owner, tool);
    if (WindowManagerRuns()) {
        QVERIFY(seen.managed);
        QVERIFY2(seen.boxIndex > seen.blockedIndex, "the box went behind the tool's window");
    }
}

void tst_toolwindow::withoutOwner()
{
    // A box shown before its prompt knew the window is still the tool's.
    frmImage form(nullptr);
    EditorWindow* window = form.Window();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    BoxStacking stacking(window);
    Qmsmsg::WidgetPrompt prompt(nullptr);
    const Seen seen = ShowBoxAndAnswer(prompt, 0);
    QVERIFY(seen.box != 0);
    QCOMPARE(seen.owner, quint32(window->winId()));
}

void tst_toolwindow::embedded()
{
    // The foreign program's top-level window.
    QProcess host;
    host.start(QCoreApplication::applicationDirPath() + QStringLiteral("/xstranger"),
               {QStringLiteral("window"), QStringLiteral("Lumora"), QStringLiteral("1")});
    QVERIFY(host.waitForStarted());
    QVERIFY(host.waitForReadyRead(10000));
    const quint32 lumora = host.readLine().trimmed().toUInt();
    QVERIFY(lumora != 0);
    // The window manager takes the foreign window in its own time: until it
    // manages it, only its frame stands above the tool.
    if (WindowManagerRuns())
        QVERIFY(WaitFor([&]() { return Managed(lumora); }));
    {
        frmImage form(nullptr);
        EditorWindow* window = form.Window();
        // Lumora's page takes the tool's window into its own before it maps,
        // so the window manager never frames it (a window it had managed
        // would be framed again when it let go of it).
        const quint32 tool = quint32(window->winId());
        xcb_reparent_window(Connection(), tool, lumora, 0, 0);
        xcb_flush(Connection());
        QVERIFY(WaitFor([&]() { return ParentOf(tool) == lumora; }));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(ParentOf(tool), lumora);
        QVERIFY(!Managed(tool));
        BoxStacking stacking(window);
        QCOMPARE(BoxStacking::ManagedTopLevel(tool), lumora);
        Qmsmsg::WidgetPrompt prompt(window);
        const Seen seen = ShowBoxAndAnswer(prompt, lumora);
        QVERIFY(seen.box != 0);
        QCOMPARE(seen.owner, lumora);
        if (WindowManagerRuns()) {
            QVERIFY(seen.managed);
            QVERIFY2(seen.boxIndex > seen.blockedIndex, "the box went behind Lumora's window");
        }
        // The tool's window back on the root before it goes.
        xcb_reparent_window(Connection(), tool, Root(), 0, 0);
        xcb_flush(Connection());
    }
    host.closeWriteChannel();
    if (!host.waitForFinished(5000))
        host.kill();
    host.waitForFinished(5000);
}

QTEST_MAIN(tst_toolwindow)
#include "tst_toolwindow.moc"
