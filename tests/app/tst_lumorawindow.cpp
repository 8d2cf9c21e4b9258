#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSet>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include "ProgramRun.h"

// The real program on the X display: started in demo mode with a private
// home, its top-level window is found by its title, grabbed and looked at
// (not blank: several colours, the projector tree not uniform), then
// closed as a window manager closes it; the program ends with 0.
//
// LUMORA_SCREENSHOT=<file> keeps the grab for a person to look at.
class TestLumoraWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void demoWindowIsDrawnAndCloses();

private:
    xcb_window_t FindWindow(const QByteArray& title) const;
    xcb_window_t FindBelow(xcb_window_t parent, const QByteArray& title, int depth) const;
    QByteArray WindowTitle(xcb_window_t window) const;
    xcb_atom_t Atom(const char* name) const;
    void SendDelete(xcb_window_t window) const;

    xcb_connection_t* m_Connection = nullptr;
    xcb_window_t m_Root = 0;
};

void TestLumoraWindow::cleanupTestCase()
{
    if (m_Connection)
        xcb_disconnect(m_Connection);
    m_Connection = nullptr;
}

void TestLumoraWindow::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (run under xvfb-run)");
    m_Connection = xcb_connect(nullptr, nullptr);
    QVERIFY(m_Connection && !xcb_connection_has_error(m_Connection));
    m_Root = xcb_setup_roots_iterator(xcb_get_setup(m_Connection)).data->root;
}

xcb_atom_t TestLumoraWindow::Atom(const char* name) const
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        m_Connection, xcb_intern_atom(m_Connection, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

QByteArray TestLumoraWindow::WindowTitle(xcb_window_t window) const
{
    QByteArray title;
    for (xcb_atom_t property : {Atom("_NET_WM_NAME"), xcb_atom_t(XCB_ATOM_WM_NAME)}) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_Connection,
            xcb_get_property(m_Connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
            nullptr);
        if (reply && xcb_get_property_value_length(reply) > 0)
            title = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        free(reply);
        if (!title.isEmpty())
            break;
    }
    return title;
}

xcb_window_t TestLumoraWindow::FindBelow(xcb_window_t parent, const QByteArray& title,
                                         int depth) const
{
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(m_Connection, xcb_query_tree(m_Connection, parent), nullptr);
    if (!tree)
        return 0;
    xcb_window_t found = 0;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    for (int i = 0; i < count && !found; ++i) {
        if (WindowTitle(children[i]) == title)
            found = children[i];
        else if (depth > 0)
            found = FindBelow(children[i], title, depth - 1);
    }
    free(tree);
    return found;
}

xcb_window_t TestLumoraWindow::FindWindow(const QByteArray& title) const
{
    return FindBelow(m_Root, title, 2);
}

void TestLumoraWindow::SendDelete(xcb_window_t window) const
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom("WM_PROTOCOLS");
    event.data.data32[0] = Atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(m_Connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(m_Connection);
}

void TestLumoraWindow::demoWindowIsDrawnAndCloses()
{
    CProgramFolders folders;
    QVERIFY(folders.IsValid());
    QProcess program;
    // A failed check must not leave the program running.
    struct KillOnExit
    {
        QProcess* process;
        ~KillOnExit()
        {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
        }
    } guard{&program};
    folders.Start(&program, {QStringLiteral("/DEMO")}, QString());
    QVERIFY(program.waitForStarted());

    xcb_window_t window = 0;
    QElapsedTimer clock;
    clock.start();
    while (!window && clock.elapsed() < 20000 && program.state() == QProcess::Running) {
        window = FindWindow("Lumora (DEMO)");
        if (!window)
            QTest::qWait(100);
    }
    QVERIFY2(window, program.readAllStandardError().constData());

    // Wait until the first frame is drawn: the list pane differs from the
    // main area. The main area first starts the correction tool beside the
    // program and looks for its window; while the tool does not yet answer
    // Lumora's link, that search runs its full length before the first
    // paint.
    QScreen* screen = QGuiApplication::primaryScreen();
    QImage image;
    clock.restart();
    while (clock.elapsed() < 90000) {
        image = screen->grabWindow(window).toImage();
        if (!image.isNull() && image.width() >= 1280 &&
            image.pixel(10, 300) != image.pixel(640, 300))
            break;
        QTest::qWait(100);
    }
    QTest::qWait(500);
    image = screen->grabWindow(window).toImage().convertToFormat(QImage::Format_RGB32);
    const QByteArray keep = qgetenv("LUMORA_SCREENSHOT");
    if (!keep.isEmpty())
        image.save(QString::fromLocal8Bit(keep));

    // 1280 x 747 logical pixels; the program scales by the display's
    // resolution, so the grab may be larger in the same proportions.
    QVERIFY2(image.width() >= 1280 && qAbs(image.width() * 747 - image.height() * 1280) < 1280 * 3,
             qPrintable(QStringLiteral("%1 x %2").arg(image.width()).arg(image.height())));
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    }
    QVERIFY2(colours.size() >= 4, qPrintable(QString::number(colours.size())));
    // The projector tree (inside the list pane at the left) shows the
    // sixteen names: its region is not one colour.
    QSet<QRgb> tree;
    for (int y = 60; y < 500; ++y) {
        for (int x = 12; x < 280; ++x)
            tree.insert(image.pixel(x, y));
    }
    QVERIFY2(tree.size() >= 3, qPrintable(QString::number(tree.size())));

    SendDelete(window);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // The close wrote the list with the demo projectors.
    QVERIFY(QFile::exists(folders.LayoutList()));
}

QTEST_MAIN(TestLumoraWindow)
#include "tst_lumorawindow.moc"
