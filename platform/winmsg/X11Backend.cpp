/*
 * Carries window messages, window searches, focus changes and key presses to an X server over one
 * borrowed xcb connection. Outgoing events are built as 32 bytes and leave through Send, which
 * waits for the server's verdict, so false means the server refused or there was nothing to send
 * to. Lookups go through Property, and both the title search and the top-level test prefer the
 * window manager's client list and fall back to the window tree. The public methods stop on a null
 * connection before the private helpers run, because Property, FindBelow, IsTopLevel and KeycodeOf
 * use it unchecked.
 */
#include "platform/winmsg/X11Backend.h"

#include <QList>

#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>

namespace platform {
namespace winmsg {

namespace {

// Frames of a window manager lie between the root and the client windows;
// two levels reach the clients under any ordinary reparenting manager.
constexpr int kSearchDepth = 2;

} // namespace

X11Backend::X11Backend(xcb_connection_t* connection, xcb_window_t root)
    : m_Connection(connection),
      m_Root(root)
{
}

quint32 X11Backend::Register(const QByteArray& name)
{
    // The request holds the name's length in 16 bits, so a longer name would be cut by the cast
    // and intern a different atom.
    if (!m_Connection || name.isEmpty() || name.size() > 0xffff)
        return 0;
    // The 0 (only_if_exists) makes the server create a missing atom, so either side may register a
    // name first. Waiting for the reply costs a round trip on every call, as nothing is cached.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        m_Connection, xcb_intern_atom(m_Connection, 0, uint16_t(name.size()), name.constData()),
        nullptr);
    const quint32 atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}

// The event must hold at least 32 bytes, since xcb reads that many whatever the array's size. With
// an empty event mask the server delivers it to the client that created the target window.
bool X11Backend::Send(xcb_window_t target, const QByteArray& event)
{
    if (!m_Connection || !target)
        return false;
    // Checked, so that a window that has gone reports failure instead of an
    // asynchronous error on the application's connection.
    xcb_generic_error_t* error = xcb_request_check(
        m_Connection, xcb_send_event_checked(m_Connection, 0, target, XCB_EVENT_MASK_NO_EVENT,
                                             event.constData()));
    const bool ok = !error;
    std::free(error);
    return ok;
}

bool X11Backend::Post(WindowHandle target, quint32 message, quint32 wParam, quint32 lParam,
                      WindowHandle sender, quint64 secret)
{
    // 0 is what Register returns on failure, so a failed registration ends here without a request.
    if (!message)
        return false;
    return Send(xcb_window_t(target),
                EncodeClientMessage(target, message, wParam, lParam, sender, secret));
}

bool X11Backend::TellScreenPosition(WindowHandle window)
{
    const xcb_window_t target = xcb_window_t(window);
    if (!m_Connection || !target)
        return false;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(m_Connection, xcb_get_geometry(m_Connection, target), nullptr);
    // Maps the window's own corner (0, 0) to the root: a child at (10, 20) in a borderless parent
    // at (100, 50) gives (110, 70).
    xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
        m_Connection, xcb_translate_coordinates(m_Connection, target, m_Root, 0, 0), nullptr);
    bool ok = false;
    // Either reply is null when the window has gone; the other may still exist, so both are freed
    // below on every path.
    if (geometry && origin) {
        xcb_configure_notify_event_t notify;
        std::memset(&notify, 0, sizeof notify);
        notify.response_type = XCB_CONFIGURE_NOTIFY;
        notify.event = target;
        notify.window = target;
        notify.above_sibling = XCB_NONE;
        notify.x = origin->dst_x;
        notify.y = origin->dst_y;
        notify.width = geometry->width;
        notify.height = geometry->height;
        notify.border_width = geometry->border_width;
        // An event on the wire is 32 bytes, whatever its own size.
        QByteArray event(32, '\0');
        std::memcpy(event.data(), &notify, sizeof notify);
        ok = Send(target, event);
    }
    std::free(geometry);
    std::free(origin);
    return ok;
}

bool X11Backend::RequestClose(WindowHandle window)
{
    const quint32 protocols = Register("WM_PROTOCOLS");
    const quint32 deleteWindow = Register("WM_DELETE_WINDOW");
    if (!protocols || !deleteWindow)
        return false;
    // The close request is a WM_PROTOCOLS message with the WM_DELETE_WINDOW atom in wParam and the
    // time in lParam. True means it was sent; the window may still stay open.
    return Send(xcb_window_t(window),
                EncodeClientMessage(window, protocols, deleteWindow, XCB_CURRENT_TIME, 0));
}

// maxLongs counts 32-bit units, so the default 1024 reads at most 4096 bytes and a longer value
// comes back cut. A missing property, an empty one and a failed request all give an empty array.
QByteArray X11Backend::Property(xcb_window_t window, xcb_atom_t property, quint32 maxLongs)
{
    QByteArray value;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        m_Connection,
        xcb_get_property(m_Connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, maxLongs),
        nullptr);
    if (reply && reply->type != XCB_ATOM_NONE) {
        const int length = xcb_get_property_value_length(reply);
        if (length > 0)
            value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), length);
    }
    std::free(reply);
    return value;
}

bool X11Backend::Matches(xcb_window_t window, const QByteArray& title, const QByteArray& wmClass)
{
    // The UTF-8 title comes first and the older WM_NAME only stands in when it is empty; the
    // comparison is byte for byte.
    QByteArray name = Property(window, Register("_NET_WM_NAME"));
    if (name.isEmpty())
        name = Property(window, XCB_ATOM_WM_NAME);
    if (name != title)
        return false;
    if (wmClass.isEmpty())
        return true;
    // "instance\0class\0"
    const QList<QByteArray> parts = Property(window, XCB_ATOM_WM_CLASS).split('\0');
    // The closing zero byte leaves an empty last part, which cannot match because an empty wmClass
    // has already returned.
    return parts.contains(wmClass);
}

// Tests all children of one parent before going deeper, so a match nearer the root wins. Depth 2
// covers the children and their children.
WindowHandle X11Backend::FindBelow(xcb_window_t parent, const QByteArray& title,
                                   const QByteArray& wmClass, int depth)
{
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(m_Connection, xcb_query_tree(m_Connection, parent), nullptr);
    if (!tree)
        return 0;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    WindowHandle found = 0;
    for (int i = 0; i < count && !found; ++i) {
        if (Matches(children[i], title, wmClass))
            found = children[i];
    }
    for (int i = 0; i < count && !found && depth > 1; ++i)
        found = FindBelow(children[i], title, wmClass, depth - 1);
    std::free(tree);
    return found;
}

WindowHandle X11Backend::FindTopLevel(const QString& title, const QByteArray& wmClass)
{
    if (!m_Connection || !m_Root)
        return 0;
    const QByteArray wanted = title.toUtf8();
    // With a window manager: its list of client windows.
    const QByteArray list = Property(m_Root, Register("_NET_CLIENT_LIST"), 65536);
    if (!list.isEmpty()) {
        const auto* windows = reinterpret_cast<const quint32*>(list.constData());
        const int count = list.size() / int(sizeof(quint32));
        for (int i = 0; i < count; ++i) {
            if (Matches(windows[i], wanted, wmClass))
                return windows[i];
        }
        // A non-empty list is final: a window missing from it is not looked for in the tree.
        return 0;
    }
    // Without one (a bare Xvfb): the root's tree.
    return FindBelow(m_Root, wanted, wmClass, kSearchDepth);
}

bool X11Backend::IsTopLevel(xcb_window_t window)
{
    const QByteArray list = Property(m_Root, Register("_NET_CLIENT_LIST"), 65536);
    if (!list.isEmpty()) {
        const auto* windows = reinterpret_cast<const quint32*>(list.constData());
        const int count = list.size() / int(sizeof(quint32));
        for (int i = 0; i < count; ++i) {
            if (windows[i] == window)
                return true;
        }
        return false;
    }
    // Without a client list only a direct child of the root counts, a narrower rule than
    // FindBelow's two levels. A vanished window gives no reply and so false.
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(m_Connection, xcb_query_tree(m_Connection, window), nullptr);
    const bool topLevel = tree && tree->parent == m_Root;
    std::free(tree);
    return topLevel;
}

qint64 X11Backend::ProcessOf(WindowHandle window)
{
    // A handle can be 64 bits wide but an X11 id has 32; without the range test 0x100000005 would
    // be cut to window 5.
    if (!m_Connection || !m_Root || !window || window > 0xffffffffu ||
        !IsTopLevel(xcb_window_t(window)))
        return 0;
    const QByteArray pid = Property(xcb_window_t(window), Register("_NET_WM_PID"), 1);
    // One unit was asked for, so anything but 4 bytes means the id is absent or malformed.
    if (pid.size() != int(sizeof(quint32)))
        return 0;
    return qint64(*reinterpret_cast<const quint32*>(pid.constData()));
}

bool X11Backend::SetInputFocus(WindowHandle window)
{
    if (!m_Connection || !window)
        return false;
    // The server refuses a window that is not viewable, which shows up here as an error. Should
    // the window later become unviewable, focus reverts to its parent.
    xcb_generic_error_t* error = xcb_request_check(
        m_Connection, xcb_set_input_focus_checked(m_Connection, XCB_INPUT_FOCUS_PARENT,
                                                  xcb_window_t(window), XCB_CURRENT_TIME));
    const bool ok = !error;
    std::free(error);
    return ok;
}

xcb_keycode_t X11Backend::KeycodeOf(quint32 keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(m_Connection);
    const xcb_keycode_t first = setup->min_keycode;
    const int count = int(setup->max_keycode) - int(first) + 1;
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        m_Connection, xcb_get_keyboard_mapping(m_Connection, first, quint8(count)), nullptr);
    if (!mapping)
        return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping);
    const int perCode = mapping->keysyms_per_keycode;
    xcb_keycode_t found = 0;
    for (int code = 0; code < count && !found; ++code) {
        for (int i = 0; i < perCode; ++i) {
            // The table is flat, perCode entries per key: with first 8 and perCode 7, index 7
            // belongs to keycode 9. The lowest matching keycode wins, and 0 can mean "none"
            // because X11 keycodes start at 8.
            if (syms[code * perCode + i] == keysym) {
                found = xcb_keycode_t(first + code);
                break;
            }
        }
    }
    std::free(mapping);
    return found;
}

bool X11Backend::InjectKey(quint32 keysym)
{
    if (!m_Connection)
        return false;
    const xcb_keycode_t code = KeycodeOf(keysym);
    if (!code)
        return false;
    xcb_generic_error_t* error = xcb_request_check(
        m_Connection, xcb_test_fake_input_checked(m_Connection, XCB_KEY_PRESS, code,
                                                  XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0));
    // The release follows only an accepted press, so error holds whichever step failed first and
    // one free is enough.
    if (!error)
        error = xcb_request_check(m_Connection,
                                  xcb_test_fake_input_checked(m_Connection, XCB_KEY_RELEASE, code,
                                                              XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0));
    const bool ok = !error;
    std::free(error);
    return ok;
}

} // namespace winmsg
} // namespace platform
