/*
 * Tells whether the left mouse button is down at this moment. An installed reader takes
 * precedence; otherwise the X server is asked, or Qt where the platform is not X11.
 */
#include "warpline/editor/PointerProbe.h"

#include <QGuiApplication>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// A function-local static is built on first use, so a reader can be installed at any time, even
// during static initialisation.
std::function<bool()>& Reader()
{
    static std::function<bool()> reader;
    return reader;
}

bool PlatformLeftButtonDown()
{
    if (QX11Info::isPlatformX11()) {
        xcb_connection_t* connection = QX11Info::connection();
        const xcb_query_pointer_cookie_t cookie =
            xcb_query_pointer(connection, xcb_window_t(QX11Info::appRootWindow()));
        if (xcb_query_pointer_reply_t* reply =
                xcb_query_pointer_reply(connection, cookie, nullptr)) {
            // The mask is read before the reply is freed; xcb leaves freeing to the caller.
            const bool down = (reply->mask & XCB_BUTTON_MASK_1) != 0;
            std::free(reply);
            return down;
        }
    }
    // Also reached on X11 when the query brings no reply.
    return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
}

} // namespace

bool PointerProbe::LeftButtonDown()
{
    const std::function<bool()>& reader = Reader();
    return reader ? reader() : PlatformLeftButtonDown();
}

void PointerProbe::SetLeftButtonReader(std::function<bool()> reader)
{
    Reader() = std::move(reader);
}
