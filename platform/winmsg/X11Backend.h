#pragma once

#include "platform/winmsg/WinMsg.h"

#include <xcb/xcb.h>

namespace platform {
namespace winmsg {

// The backend on an X11 display, over the connection it is given (the
// application's own on the xcb platform, so posts stay in order with the
// application's requests).
class X11Backend : public Backend
{
public:
    X11Backend(xcb_connection_t* connection, xcb_window_t root);

    quint32 Register(const QByteArray& name) override;
    bool Post(WindowHandle target, quint32 message, quint32 wParam, quint32 lParam,
              WindowHandle sender, quint64 secret) override;
    WindowHandle FindTopLevel(const QString& title, const QByteArray& wmClass) override;
    bool RequestClose(WindowHandle window) override;
    qint64 ProcessOf(WindowHandle window) override;
    bool SetInputFocus(WindowHandle window) override;
    bool InjectKey(quint32 keysym) override;
    bool TellScreenPosition(WindowHandle window) override;

private:
    QByteArray Property(xcb_window_t window, xcb_atom_t property, quint32 maxLongs = 1024);
    bool Matches(xcb_window_t window, const QByteArray& title, const QByteArray& wmClass);
    WindowHandle FindBelow(xcb_window_t parent, const QByteArray& title, const QByteArray& wmClass,
                           int depth);
    bool Send(xcb_window_t target, const QByteArray& event);
    bool IsTopLevel(xcb_window_t window);
    xcb_keycode_t KeycodeOf(quint32 keysym);

    xcb_connection_t* m_Connection;
    xcb_window_t m_Root;
};

} // namespace winmsg
} // namespace platform
