// The projector search opened from the tool's Communication Settings, on an
// X server of the test's own with a window manager (openbox, when
// installed), in a network namespace of its own (the search broadcasts):
// however the search dialog is closed (a press of Escape, the window
// manager's close), its invisible host ends with it, Communication
// Settings takes input again and closes on a key press, and the tool's
// message loop ends normally at File > Exit. Each dialog runs in its own
// real modal loop, as the user meets it.
//
// LUMORA_SCREENSHOT=<folder> keeps a grab of the screen with the search
// dialog open and one after it closed, for a person to look at.
#include <QApplication>
#include <QDialog>
#include <QLibrary>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QX11Info>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "NetNamespace.h"
#include "WindowManager.h"
#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/Qmsset.h"
#include "warpline/link/QmsmsgShell.h"
#include "warpline/link/SearchDll.h"
#include "warpline/link/Units.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Qmsmsg.h"
#include "warpline/model/inifile.h"

namespace {

xcb_atom_t Atom(const char* name)
{
    xcb_connection_t* c = QX11Info::connection();
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The window manager's close of a window: asked of the window manager
// through the root (openbox then sends WM_DELETE_WINDOW); without one, the
// WM_DELETE_WINDOW message a window manager would send.
void CloseAsWindowManager(quint32 window)
{
    xcb_connection_t* c = QX11Info::connection();
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    if (wmtest::WindowManagerRuns()) {
        event.window = window;
        event.type = Atom("_NET_CLOSE_WINDOW");
        event.data.data32[0] = XCB_CURRENT_TIME;
        event.data.data32[1] = 2;
        xcb_send_event(c, 0, xcb_window_t(QX11Info::appRootWindow()),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
    } else {
        event.window = window;
        event.type = Atom("WM_PROTOCOLS");
        event.data.data32[0] = Atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&event));
    }
    xcb_flush(c);
}

bool WaitFor(const std::function<bool()>& condition, int ms = 10000)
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

// The screen as a person sees it, into the folder LUMORA_SCREENSHOT names.
void Grab(const QString& name)
{
    const QString folder = qEnvironmentVariable("LUMORA_SCREENSHOT");
    if (folder.isEmpty())
        return;
    QProcess::execute(QStringLiteral("import"),
                      {QStringLiteral("-window"), QStringLiteral("root"),
                       folder + QLatin1Char('/') + name + QStringLiteral(".png")});
}

QDialog* SearchDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("Ormafind3Dialog") && widget->isVisible())
            return static_cast<QDialog*>(widget);
    return nullptr;
}

bool SearchHostOpen()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->objectName() == QLatin1String("frmPjSearchCallDlg"))
            return true;
    return false;
}

} // namespace

class tst_searchclose : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void searchClosed_data();
    void searchClosed();

private:
    QTemporaryDir m_Home;
    QProcess m_WindowManager;
};

void tst_searchclose::initTestCase()
{
    QVERIFY2(lumoratest::InFreshNetNamespace(), "broadcasts only inside a fresh namespace");
    if (!QX11Info::isPlatformX11())
        QSKIP("needs an X server");
    QVERIFY(m_Home.isValid());
    qputenv("HOME", m_Home.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    Units::SetFixedTwipsPerPixel(15);
    if (!wmtest::StartWindowManager(m_WindowManager))
        qWarning("no window manager: its close is the message it would send");
    SearchDll::SetLibraryPath(QStringLiteral(LUMORA_BIN_DIR "/Tools/libormafind3.so"));
    QLibrary module(SearchDll::LibraryPath());
    auto setSearch =
        reinterpret_cast<void (*)(int32_t, int32_t)>(module.resolve("Ormafind3SetSearch"));
    QVERIFY(setSearch);
    setSearch(5320, 200);
}

void tst_searchclose::cleanupTestCase()
{
    wmtest::StopWindowManager(m_WindowManager);
}

void tst_searchclose::searchClosed_data()
{
    QTest::addColumn<bool>("byWindowManager");
    QTest::newRow("Escape") << false;
    QTest::newRow("window manager's close") << true;
}

void tst_searchclose::searchClosed()
{
    QFETCH(bool, byWindowManager);
    inifile::SetDefaultSettings();
    Qmsglobal::Settings.IPAddress.clear();
    Qmsglobal::Settings.ConnectDevice = 1;
    frmImage form(nullptr);
    EditorWindow* window = form.Window();
    Qmsmsg::WidgetPrompt prompt(window);
    Qmsmsg::SetPrompt(&prompt);
    QVERIFY(form.Load());
    // The window takes input (no projector named keeps it disabled
    // otherwise), as after Lumora named one.
    window->setEnabled(true);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QAction* settingsAction =
        window->findChild<QAction*>(QStringLiteral("mnuOptionCommunicationSettings"));
    QVERIFY(settingsAction);
    QAction* exitAction = window->findChild<QAction*>(QStringLiteral("mnuFileExit"));
    QVERIFY(exitAction);

    bool searchShown = false;
    bool searchGone = false;
    bool hostGone = false;
    bool settingsAnswered = false;
    bool settingsClosed = false;
    // What the user does, from inside each modal loop in turn.
    QTimer::singleShot(0, [&]() {
        QTimer::singleShot(0, [&]() {
            Qmsset* settings = nullptr;
            if (!WaitFor([&]() {
                    settings = qobject_cast<Qmsset*>(QApplication::activeModalWidget());
                    return settings && settings->isVisible();
                }))
                return;
            QTimer::singleShot(0, [&, settings]() {
                QDialog* search = nullptr;
                searchShown = WaitFor([&]() {
                    search = SearchDialog();
                    return search && QApplication::activeModalWidget() == search &&
                           search->windowHandle() && search->windowHandle()->isExposed();
                });
                if (!searchShown)
                    return;
                QTest::qWait(300);
                Grab(QStringLiteral("search-open"));
                if (byWindowManager) {
                    CloseAsWindowManager(quint32(search->winId()));
                } else {
                    search->activateWindow();
                    WaitFor([&]() { return QApplication::activeWindow() == search; }, 3000);
                    QTest::keyClick(search, Qt::Key_Escape);
                }
                searchGone = WaitFor([]() { return SearchDialog() == nullptr; });
                // Then back from the host's loop (this runs inside it): the
                // host's loop has ended, Communication Settings is the
                // modal window again and answers a key press.
                // Looked at from short turns of whatever loop runs, none
                // of which waits, so that a loop that has ended can return.
                auto* poll = new QTimer;
                poll->setInterval(20);
                auto* clock = new QElapsedTimer;
                clock->start();
                QObject::connect(poll, &QTimer::timeout, [&, settings, poll, clock]() {
                    hostGone =
                        !SearchHostOpen() && QApplication::activeModalWidget() == settings;
                    if (!hostGone && clock->elapsed() < 10000)
                        return;
                    poll->stop();
                    poll->deleteLater();
                    delete clock;
                    if (!hostGone) {
                        // What a user cannot do any more: the test ends the
                        // frozen loops itself.
                        QCoreApplication::exit(3);
                        return;
                    }
                    QTest::qWait(300);
                    Grab(QStringLiteral("settings-after"));
                    settingsAnswered = settings->isEnabled() && settings->isVisible();
                    QTest::keyClick(settings, Qt::Key_Escape);
                });
                poll->start();
            });
            QTest::mouseClick(settings->cmdLANAutoSearch, Qt::LeftButton);
        });
        settingsAction->trigger();
        settingsClosed = QApplication::activeModalWidget() == nullptr;
        // File > Exit: the window closes and the loop ends.
        exitAction->trigger();
    });
    // A loop that never ends is a frozen tool.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, []() { QCoreApplication::exit(3); });
    guard.start(60000);
    const int code = QApplication::exec();
    guard.stop();
    Qmsmsg::SetPrompt(nullptr);

    QVERIFY(searchShown);
    QVERIFY2(searchGone, "the search dialog stayed");
    QVERIFY2(hostGone, "the search's host kept its modal loop");
    QVERIFY(settingsAnswered);
    QVERIFY(settingsClosed);
    QCOMPARE(code, 0);
    QVERIFY(!window->isVisible());
}

LUMORA_NETNS_TEST_MAIN(tst_searchclose)
#include "tst_searchclose.moc"
