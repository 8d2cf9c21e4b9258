#include "platform/winmsg/WinMsg.h"

#include "platform/winmsg/InProcessBackend.h"
#include "platform/winmsg/X11Backend.h"

#include <QGuiApplication>
#include <QX11Info>

#include <cstring>
#include <memory>

namespace platform {
namespace winmsg {

const char kNativeEventType[] = "xcb_generic_event_t";

namespace {

Backend* g_Backend = nullptr;

Backend* X11Default()
{
    // One per connection of the application; the application has one.
    static std::unique_ptr<X11Backend> backend;
    static xcb_connection_t* connectionOfBackend = nullptr;
    xcb_connection_t* connection = QX11Info::connection();
    if (!connection)
        return nullptr;
    if (!backend || connectionOfBackend != connection) {
        backend = std::make_unique<X11Backend>(connection, xcb_window_t(QX11Info::appRootWindow()));
        connectionOfBackend = connection;
    }
    return backend.get();
}

} // namespace

Backend::~Backend() = default;

qint64 Backend::ProcessOf(WindowHandle)
{
    return 0;
}

bool Backend::SetInputFocus(WindowHandle)
{
    return false;
}

bool Backend::InjectKey(quint32)
{
    return false;
}

Backend* CurrentBackend()
{
    if (g_Backend)
        return g_Backend;
    if (qGuiApp && QX11Info::isPlatformX11()) {
        if (Backend* x11 = X11Default())
            return x11;
    }
    return DefaultInProcessBackend();
}

void SetBackend(Backend* backend)
{
    g_Backend = backend;
}

quint32 RegisterMessage(const char* name)
{
    if (!name || !*name)
        return 0;
    return CurrentBackend()->Register(QByteArray(name));
}

bool PostMessage(WindowHandle target, quint32 message, quint32 wParam, quint32 lParam,
                 WindowHandle sender)
{
    return CurrentBackend()->Post(target, message, wParam, lParam, sender);
}

bool PostNamed(WindowHandle target, const char* name, quint32 wParam, quint32 lParam,
               WindowHandle sender)
{
    const quint32 message = RegisterMessage(name);
    if (!message)
        return false;
    return PostMessage(target, message, wParam, lParam, sender);
}

WindowHandle FindTopLevelWindow(const QString& title, const QByteArray& wmClass)
{
    return CurrentBackend()->FindTopLevel(title, wmClass);
}

bool RequestClose(WindowHandle window)
{
    return CurrentBackend()->RequestClose(window);
}

qint64 WindowProcessId(WindowHandle window)
{
    return window ? CurrentBackend()->ProcessOf(window) : 0;
}

bool SetInputFocus(WindowHandle window)
{
    return window && CurrentBackend()->SetInputFocus(window);
}

bool InjectKey(quint32 keysym)
{
    return CurrentBackend()->InjectKey(keysym);
}

bool DecodeNativeEvent(const QByteArray& eventType, void* message, Message* out)
{
    if (eventType != kNativeEventType || !message)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->format != 32)
        return false;
    if (out) {
        out->window = client->window;
        out->message = client->type;
        out->wParam = client->data.data32[0];
        out->lParam = client->data.data32[1];
        out->sender = client->data.data32[2];
    }
    return true;
}

QByteArray EncodeClientMessage(WindowHandle target, quint32 message, quint32 wParam, quint32 lParam,
                               WindowHandle sender)
{
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(target);
    event.type = message;
    event.data.data32[0] = wParam;
    event.data.data32[1] = lParam;
    event.data.data32[2] = quint32(sender);
    static_assert(sizeof event == 32, "an X11 event is 32 bytes");
    return QByteArray(reinterpret_cast<const char*>(&event), int(sizeof event));
}

} // namespace winmsg
} // namespace platform
