#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Registered window messages between Lumora and the correction tool, on X11.
// A message name is an interned atom; a post is a 32-bit ClientMessage to the
// target window with data32[0] = wParam, data32[1] = lParam, data32[2] =
// the sender's window and data32[3], data32[4] the link's secret (low and
// high half); a window search walks the top-level windows by exact title
// (and WM_CLASS where asked). Receiving is a native event filter on
// "xcb_generic_event_t" that calls DecodeNativeEvent.
//
// X11 proves no sender: any client may post to any window and name any
// window or process. The link proves itself with a secret instead: Lumora
// starts the tool with a fresh random 64-bit secret on the tool's standard
// input, every registered message both ways carries it, and the tool names
// its window on its standard output (a pipe only the two share).
//
// Everything goes through one backend: the X11 one on the xcb platform,
// otherwise an in-process one (InProcessBackend.h) that records the posts,
// so widget tests run offscreen. Tests may set their own. GUI thread only.
namespace platform {
namespace winmsg {

// An X11 window id (a Qt WId); 0 is "no window".
using WindowHandle = quintptr;

struct Message
{
    WindowHandle window = 0; // the window the message was posted to
    quint32 message = 0; // the registered number of its name
    quint32 wParam = 0;
    quint32 lParam = 0;
    WindowHandle sender = 0; // what the poster put there; X11 proves nothing
    quint64 secret = 0; // data32[3] | data32[4] << 32; 0 when none was sent
};

class Backend
{
public:
    virtual ~Backend();
    // The number of a message name, the same for every client of the display;
    // 0 when it cannot be had.
    virtual quint32 Register(const QByteArray& name) = 0;
    // Posts without waiting for the receiver. False for a null or vanished
    // target (the message reaches no window) or no display.
    virtual bool Post(WindowHandle target, quint32 message, quint32 wParam, quint32 lParam,
                      WindowHandle sender, quint64 secret) = 0;
    // The first top-level window whose whole title is title and, when
    // wmClass is not empty, whose WM_CLASS instance or class name is wmClass.
    virtual WindowHandle FindTopLevel(const QString& title, const QByteArray& wmClass) = 0;
    // Asks the window to close as a window manager would (WM_DELETE_WINDOW).
    virtual bool RequestClose(WindowHandle window) = 0;

    // The process id in _NET_WM_PID of a top-level window; 0 when the
    // window is not a top-level one, has gone or carries no id.
    virtual qint64 ProcessOf(WindowHandle window);
    // Gives the keyboard focus to the window. False when it cannot be had.
    virtual bool SetInputFocus(WindowHandle window);
    // A press and a release of the key with this X11 keysym, injected into
    // the display's input as a user's key would be. False when injection
    // is not available.
    virtual bool InjectKey(quint32 keysym);
    // Tells a window that lives inside another client's window where it
    // lies on the screen, as a window manager tells a window it moved (a
    // synthetic ConfigureNotify with its position on the root and its
    // size): a toolkit places its menus and boxes by that position, which
    // it cannot learn when only an ancestor moves. False when it cannot be
    // told.
    virtual bool TellScreenPosition(WindowHandle window);
};

// The backend in use: the one set by SetBackend, else X11 on the xcb
// platform, else the process's in-process backend.
Backend* CurrentBackend();
// Not owned; null returns to the default.
void SetBackend(Backend* backend);

quint32 RegisterMessage(const char* name);
bool PostMessage(WindowHandle target, quint32 message, quint32 wParam, quint32 lParam,
                 WindowHandle sender = 0, quint64 secret = 0);
// Registers the name and posts it.
bool PostNamed(WindowHandle target, const char* name, quint32 wParam, quint32 lParam,
               WindowHandle sender = 0, quint64 secret = 0);
WindowHandle FindTopLevelWindow(const QString& title, const QByteArray& wmClass = QByteArray());
bool RequestClose(WindowHandle window);
qint64 WindowProcessId(WindowHandle window);
bool SetInputFocus(WindowHandle window);
bool InjectKey(quint32 keysym);
bool TellScreenPosition(WindowHandle window);
// The keysym of Escape.
constexpr quint32 kKeysymEscape = 0xff1b;

// The native event type that carries X11 events.
extern const char kNativeEventType[];
// Reads a posted message out of a native event: true only for a 32-bit
// ClientMessage that came with eventType "xcb_generic_event_t".
bool DecodeNativeEvent(const QByteArray& eventType, void* message, Message* out);
// The ClientMessage event (32 bytes, as xcb_send_event takes it) of a post.
QByteArray EncodeClientMessage(WindowHandle target, quint32 message, quint32 wParam, quint32 lParam,
                               WindowHandle sender, quint64 secret = 0);

// The link's proof. A secret is never 0 (0 means "none").
quint64 NewLinkSecret();
// The line Lumora writes to the tool's standard input: 16 hexadecimal
// digits and a line feed.
QByteArray LinkSecretLine(quint64 secret);
// The secret of such a line (blanks and the line end around it allowed);
// false for anything else.
bool ParseLinkSecretLine(const QByteArray& line, quint64* secret);
// The line the tool writes to its standard output once its window exists:
// "WINDOW <decimal id>" and a line feed.
QByteArray WindowAnnouncementLine(WindowHandle window);
// The window of such a line; false for anything else or window 0.
bool ParseWindowAnnouncementLine(const QByteArray& line, WindowHandle* window);

} // namespace winmsg
} // namespace platform
