#pragma once

#include "platform/winmsg/WinMsg.h"

#include <QList>
#include <QMap>

namespace platform {
namespace winmsg {

// The backend without a display: names get numbers of this process, windows
// are entries that a test adds, and every post and close request is kept in
// order. Deliver hands a message to the application's native event filters
// as the X11 server would, so a receiver's filter runs unchanged.
class InProcessBackend : public Backend
{
public:
    quint32 Register(const QByteArray& name) override;
    bool Post(WindowHandle target, quint32 message, quint32 wParam, quint32 lParam,
              WindowHandle sender, quint64 secret) override;
    WindowHandle FindTopLevel(const QString& title, const QByteArray& wmClass) override;
    bool RequestClose(WindowHandle window) override;
    qint64 ProcessOf(WindowHandle window) override;
    bool SetInputFocus(WindowHandle window) override;
    bool InjectKey(quint32 keysym) override;

    // A top-level window for the searches, owned by process pid (0: none
    // given); its handle is returned.
    WindowHandle AddWindow(const QString& title, const QByteArray& wmClass = QByteArray(),
                           qint64 pid = 0);
    void RemoveWindow(WindowHandle window);
    // The name of a registered number, empty if unknown.
    QByteArray NameOf(quint32 message) const;
    // Passes the message through the native event filters of the event
    // dispatcher; true when one of them consumed it.
    bool Deliver(const Message& message);

    // Every post, also those to a null or unknown target (which reach no
    // window and return false).
    QList<Message> posted;
    QList<WindowHandle> closeRequests;
    // The windows given the focus, and the keysyms injected, in order.
    QList<WindowHandle> focused;
    QList<quint32> injectedKeys;

private:
    struct Window
    {
        QString title;
        QByteArray wmClass;
        qint64 pid = 0;
    };
    QMap<QByteArray, quint32> m_Numbers;
    QMap<WindowHandle, Window> m_Windows;
    WindowHandle m_NextWindow = 0x7f000001;
};

// The process's own, used when no display and no test backend is set.
InProcessBackend* DefaultInProcessBackend();

} // namespace winmsg
} // namespace platform
