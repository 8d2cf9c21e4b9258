/*
 * Stands in for a window system inside one process, using maps and lists in memory. Registered
 * names and added windows answer the lookups, while posts, close requests, focus changes and keys
 * are just recorded. Post does not reach a receiver; Deliver does, by running the native event
 * filters directly.
 */
#include "platform/winmsg/InProcessBackend.h"

#include <QAbstractEventDispatcher>

namespace platform {
namespace winmsg {

quint32 InProcessBackend::Register(const QByteArray& name)
{
    // Entries are not removed, so the map's size gives a fresh number: 0x1000 for the first name,
    // 0x1001 for the second.
    if (name.isEmpty())
        return 0;
    auto it = m_Numbers.constFind(name);
    if (it != m_Numbers.constEnd())
        return it.value();
    // Above the atoms an X server predefines, like real interned atoms.
    const quint32 number = 0x1000u + quint32(m_Numbers.size());
    m_Numbers.insert(name, number);
    return number;
}

bool InProcessBackend::Post(WindowHandle target, quint32 message, quint32 wParam, quint32 lParam,
                            WindowHandle sender, quint64 secret)
{
    Message posted;
    posted.window = target;
    posted.message = message;
    posted.wParam = wParam;
    posted.lParam = lParam;
    posted.sender = sender;
    posted.secret = secret;
    // Needs this-> because the local message hides the list. It is recorded before the check, so
    // refused posts are kept too.
    this->posted << posted;
    return target != 0 && message != 0;
}

WindowHandle InProcessBackend::FindTopLevel(const QString& title, const QByteArray& wmClass)
{
    // QMap runs in key order and handles rise, so the window added first wins among equals. An
    // empty class matches any window.
    for (auto it = m_Windows.constBegin(); it != m_Windows.constEnd(); ++it) {
        if (it.value().title == title && (wmClass.isEmpty() || it.value().wmClass == wmClass))
            return it.key();
    }
    return 0;
}

bool InProcessBackend::RequestClose(WindowHandle window)
{
    closeRequests << window;
    return window != 0;
}

qint64 InProcessBackend::ProcessOf(WindowHandle window)
{
    // An unknown window yields a default entry and so pid 0, without being added to the map.
    return m_Windows.value(window).pid;
}

bool InProcessBackend::SetInputFocus(WindowHandle window)
{
    focused << window;
    return m_Windows.contains(window);
}

bool InProcessBackend::InjectKey(quint32 keysym)
{
    injectedKeys << keysym;
    return true;
}

WindowHandle InProcessBackend::AddWindow(const QString& title, const QByteArray& wmClass,
                                         qint64 pid)
{
    // Counts up only, so a removed window's handle is not given to another.
    const WindowHandle handle = m_NextWindow++;
    m_Windows.insert(handle, Window{title, wmClass, pid});
    return handle;
}

void InProcessBackend::RemoveWindow(WindowHandle window)
{
    m_Windows.remove(window);
}

QByteArray InProcessBackend::NameOf(quint32 message) const
{
    return m_Numbers.key(message);
}

bool InProcessBackend::Deliver(const Message& message)
{
    // The dispatcher belongs to the calling thread; without one no filter can run.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return false;
    // Filters take a non-const pointer, so they get a buffer of their own, valid for this call.
    QByteArray event = EncodeClientMessage(message.window, message.message, message.wParam,
                                           message.lParam, message.sender, message.secret);
    long result = 0;
    return dispatcher->filterNativeEvent(QByteArray(kNativeEventType), event.data(), &result);
}

InProcessBackend* DefaultInProcessBackend()
{
    static InProcessBackend backend;
    return &backend;
}

} // namespace winmsg
} // namespace platform
