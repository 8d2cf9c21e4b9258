/*
 * A filter on the whole application catches the show event of dialog-like windows, and PlaceBox
 * then sets the transient parent of their native handle. ManagedTopLevel climbs the X window tree
 * from the owner; when the climb ends at the owner itself, the owner is used as it is, otherwise
 * the window found is wrapped as a foreign QWindow. The wrappers are kept in m_Foreign, shared by
 * later boxes and deleted with the object. On a platform other than X11 no owner is changed.
 */
#include "warpline/app/BoxStacking.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    // The 1 asks for an existing atom only: a name that no client has interned gives
    // XCB_ATOM_NONE, as a failed request does, so the callers have one value to test.
    xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The values of a property of 32-bit items; empty when it is not set.
std::vector<quint32> Property32(xcb_connection_t* connection, xcb_window_t window,
                                xcb_atom_t property, xcb_atom_t type)
{
    std::vector<quint32> values;
    if (property == XCB_ATOM_NONE)
        return values;
    // Reads at most 4096 items. A property of another type comes back with a length of zero, so it
    // ends as an empty list too.
    xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, property, type, 0, 4096);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (reply && reply->format == 32) {
        const auto* items = static_cast<const quint32*>(xcb_get_property_value(reply));
        // The length is in bytes: 12 bytes are 3 items.
        const int count = xcb_get_property_value_length(reply) / 4;
        values.assign(items, items + count);
    }
    std::free(reply);
    return values;
}

bool HasProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    if (property == XCB_ATOM_NONE)
        return false;
    // Asks for zero items of any type; the type in the reply alone tells whether the property is
    // set.
    xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    const bool set = reply && reply->type != XCB_ATOM_NONE;
    std::free(reply);
    return set;
}

bool IsBox(const QWidget* widget)
{
    if (!widget->isWindow())
        return false;
    switch (widget->windowType()) {
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool: return true;
    default: return false;
    }
}

} // namespace

BoxStacking::BoxStacking(QWidget* mainWindow, QObject* parent)
    : QObject(parent),
      m_Main(mainWindow)
{
    qApp->installEventFilter(this);
}

BoxStacking::~BoxStacking()
{
    qApp->removeEventFilter(this);
    // The wrappers have no QObject parent, so they are deleted here; a null entry does no harm.
    for (auto& entry : m_Foreign)
        delete entry.second;
}

quint32 BoxStacking::ManagedTopLevel(quint32 window)
{
    if (!QX11Info::isPlatformX11() || window == 0)
        return 0;
    xcb_connection_t* connection = QX11Info::connection();
    const xcb_window_t root = xcb_window_t(QX11Info::appRootWindow());
    // A window manager that keeps a client list manages exactly its
    // windows; one without it marks them with WM_STATE.
    const std::vector<quint32> clients =
        Property32(connection, root, Atom(connection, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    const xcb_atom_t wmState = Atom(connection, "WM_STATE");
    // Starts with the window itself, then goes from parent to parent. With a client list that
    // holds only C, and A inside B inside C, the call for A tests A and B and returns C. The depth
    // limit ends the climb after 64 levels.
    xcb_window_t current = window;
    for (int depth = 0; depth < 64 && current != XCB_WINDOW_NONE && current != root; ++depth) {
        if (clients.empty() ? HasProperty(connection, current, wmState)
                            : std::find(clients.begin(), clients.end(), current) != clients.end())
            return current;
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, current), nullptr);
        if (!tree)
            return 0;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        // Without a window manager the root's child is the top-level one.
        if (parent == root)
            return current;
        current = parent;
    }
    // Reached when the climb starts at the root or runs past the depth limit; PlaceBox then leaves
    // the box's owner as it is.
    return 0;
}

quint32 BoxStacking::TransientFor(quint32 window)
{
    if (!QX11Info::isPlatformX11() || window == 0)
        return 0;
    const std::vector<quint32> owner =
        Property32(QX11Info::connection(), window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
    return owner.empty() ? 0 : owner.front();
}

bool BoxStacking::eventFilter(QObject* watched, QEvent* event)
{
    // The show event comes before the window maps: the owner named then is
    // the one the window manager reads.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // The main window is left out even if it is of a dialog type, as it is the fallback owner
        // itself.
        if (IsBox(widget) && widget != m_Main)
            PlaceBox(widget);
    }
    return QObject::eventFilter(watched, event);
}

void BoxStacking::PlaceBox(QWidget* box)
{
    QWindow* handle = box->windowHandle();
    if (!handle || !QX11Info::isPlatformX11())
        return;
    // An owner that Qt already knows goes first; the main window only stands in for a missing one,
    // and never for its own handle.
    QWindow* owner = handle->transientParent();
    if (!owner && m_Main && m_Main->windowHandle() && m_Main->windowHandle() != handle)
        owner = m_Main->windowHandle();
    if (!owner)
        return;
    const quint32 ownerWindow = quint32(owner->winId());
    const quint32 topLevel = ManagedTopLevel(ownerWindow);
    if (topLevel == 0)
        return;
    if (topLevel == ownerWindow) {
        // Needed for the box that had no owner: until here the main window was only chosen, not
        // set.
        handle->setTransientParent(owner);
        return;
    }
    if (QWindow* foreign = ForeignWindow(topLevel))
        handle->setTransientParent(foreign);
}

QWindow* BoxStacking::ForeignWindow(quint32 window)
{
    // One wrapper for each X window, however many boxes it owns. A null result is stored as well,
    // so a window that could not be wrapped is not tried again.
    auto it = m_Foreign.find(window);
    if (it != m_Foreign.end())
        return it->second;
    QWindow* foreign = QWindow::fromWinId(WId(window));
    m_Foreign[window] = foreign;
    return foreign;
}
