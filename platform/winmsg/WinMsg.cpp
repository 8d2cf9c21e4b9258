#include "platform/winmsg/WinMsg.h"

#include "platform/winmsg/InProcessBackend.h"
#include "platform/winmsg/X11Backend.h"

#include <QGuiApplication>
#include <QX11Info>

#include <QRandomGenerator>

#include <cctype>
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
    // Built again when the connection differs from the one it was made for, since the old backend
    // holds the old connection.
    if (!backend || connectionOfBackend != connection) {
        backend = std::make_unique<X11Backend>(connection, xcb_window_t(QX11Info::appRootWindow()));
        connectionOfBackend = connection;
    }
    return backend.get();
}

} // namespace

Backend::~Backend() = default;

// This and the three defaults below let a backend leave an ability out: the caller gets 0 or
// false.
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

bool Backend::TellScreenPosition(WindowHandle)
{
    return false;
}

Backend* CurrentBackend()
{
    // A set backend comes first, then X11 if the application runs on it, then the one in memory.
    // Message numbers come from the backend in use, so they should not be kept across a change.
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
    // Just the pointer is kept, so the backend must outlive its use; null brings back the
    // automatic choice.
    g_Backend = backend;
}

quint32 RegisterMessage(const char* name)
{
    if (!name || !*name)
        return 0;
    return CurrentBackend()->Register(QByteArray(name));
}

bool PostMessage(WindowHandle target, quint32 message, quint32 wParam, quint32 lParam,
                 WindowHandle sender, quint64 secret)
{
    return CurrentBackend()->Post(target, message, wParam, lParam, sender, secret);
}

bool PostNamed(WindowHandle target, const char* name, quint32 wParam, quint32 lParam,
               WindowHandle sender, quint64 secret)
{
    const quint32 message = RegisterMessage(name);
    // 0 means the name is null, empty or could not be registered; nothing is posted then.
    if (!message)
        return false;
    return PostMessage(target, message, wParam, lParam, sender, secret);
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

bool TellScreenPosition(WindowHandle window)
{
    return window && CurrentBackend()->TellScreenPosition(window);
}

bool DecodeNativeEvent(const QByteArray& eventType, void* message, Message* out)
{
    if (eventType != kNativeEventType || !message)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client, so it is masked off: 0xA1 and 0x21 both
    // count as a client message (33).
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    // Only format 32 fills the data as five 32-bit words, which the reads below rely on.
    if (client->format != 32)
        return false;
    // A null out just asks whether the event is such a message.
    if (out) {
        out->window = client->window;
        out->message = client->type;
        out->wParam = client->data.data32[0];
        out->lParam = client->data.data32[1];
        out->sender = client->data.data32[2];
        out->secret = quint64(client->data.data32[3]) | (quint64(client->data.data32[4]) << 32);
    }
    return true;
}

QByteArray EncodeClientMessage(WindowHandle target, quint32 message, quint32 wParam, quint32 lParam,
                               WindowHandle sender, quint64 secret)
{
    xcb_client_message_event_t event;
    // Clears the fields not set below, so no stray stack bytes go out with the event.
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(target);
    event.type = message;
    event.data.data32[0] = wParam;
    event.data.data32[1] = lParam;
    event.data.data32[2] = quint32(sender);
    // The secret is split with its low half first: 0x1122334455667788 gives 0x55667788 here and
    // 0x11223344 in the next word.
    event.data.data32[3] = quint32(secret & 0xffffffffu);
    event.data.data32[4] = quint32(secret >> 32);
    static_assert(sizeof event == 32, "an X11 event is 32 bytes");
    return QByteArray(reinterpret_cast<const char*>(&event), int(sizeof event));
}

quint64 NewLinkSecret()
{
    quint64 secret = 0;
    // 0 is drawn again because ParseLinkSecretLine refuses it as a secret.
    while (secret == 0)
        secret = QRandomGenerator::system()->generate64();
    return secret;
}

QByteArray LinkSecretLine(quint64 secret)
{
    // Padded to the 16 digits the parser insists on: 255 becomes "00000000000000ff" and a line
    // end.
    return QByteArray::number(secret, 16).rightJustified(16, '0') + '\n';
}

bool ParseLinkSecretLine(const QByteArray& line, quint64* secret)
{
    const QByteArray text = line.trimmed();
    if (text.size() != 16)
        return false;
    // Checked digit by digit because toULongLong alone would also take a prefix such as "0x". The
    // cast matters, as isxdigit is undefined for negative char values.
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    bool ok = false;
    const quint64 value = text.toULongLong(&ok, 16);
    if (!ok || value == 0)
        return false;
    // Written only after all checks, so a refused line leaves the caller's value as it was.
    if (secret)
        *secret = value;
    return true;
}

QByteArray WindowAnnouncementLine(WindowHandle window)
{
    return QByteArray("WINDOW ") + QByteArray::number(quint64(window)) + '\n';
}

bool ParseWindowAnnouncementLine(const QByteArray& line, WindowHandle* window)
{
    const QByteArray text = line.trimmed();
    if (!text.startsWith("WINDOW "))
        return false;
    // 7 is the length of "WINDOW " with its space.
    const QByteArray number = text.mid(7);
    // The largest id, 4294967295, has ten digits. A ten-digit number above it, such as 9999999999,
    // passes here and fails the range check below.
    if (number.isEmpty() || number.size() > 10)
        return false;
    for (const char c : number) {
        if (c < '0' || c > '9')
            return false;
    }
    bool ok = false;
    const quint64 value = number.toULongLong(&ok, 10);
    // X11 window ids are 32-bit.
    if (!ok || value == 0 || value > 0xffffffffu)
        return false;
    if (window)
        *window = WindowHandle(value);
    return true;
}

} // namespace winmsg
} // namespace platform
