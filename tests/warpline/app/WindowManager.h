#pragma once
// A window manager of the test's own (openbox, when installed) on the X
// server of a test that runs on a display of its own (OWN_DISPLAY).
#include <QProcess>
#include <QStandardPaths>
#include <QX11Info>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>

namespace wmtest {

inline bool WindowManagerRuns()
{
    if (!QX11Info::isPlatformX11())
        return false;
    xcb_connection_t* c = QX11Info::connection();
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    if (!atom)
        return false;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c,
                               xcb_get_property(c, 0, xcb_window_t(QX11Info::appRootWindow()),
                                                atom->atom, XCB_ATOM_WINDOW, 0, 1),
                               nullptr);
    const bool runs = reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4;
    std::free(reply);
    std::free(atom);
    return runs;
}

// Starts openbox unless a window manager runs; true when one runs after.
inline bool StartWindowManager(QProcess& process)
{
    if (WindowManagerRuns())
        return true;
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty())
        return false;
    process.start(openbox, {QStringLiteral("--sm-disable")});
    if (!process.waitForStarted())
        return false;
    QElapsedTimer timer;
    timer.start();
    while (!WindowManagerRuns() && timer.elapsed() < 10000)
        QTest::qWait(20);
    return WindowManagerRuns();
}

inline void StopWindowManager(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(5000);
}

} // namespace wmtest
