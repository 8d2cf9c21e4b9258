/*
 * Turns a display state and a layout position into a resource path, and a path into a shared icon.
 * Building a path needs no resources; Icon registers them before its first load and keeps what it
 * loaded. WaitFrameIcon fills its own table through Icon. Both stores last until the program ends
 * and have no lock.
 */
#include "widgets/ProjectorStatePictures.h"

#include <QHash>

// Stands outside the namespace because Q_INIT_RESOURCE declares a function that must be found in
// the global one.
static void f_InitWidgetResources()
{
    Q_INIT_RESOURCE(lumora_widgets);
}

namespace StatePictures {

void Init()
{
    static const bool done = [] {
        f_InitWidgetResources();
        return true;
    }();
    Q_UNUSED(done);
}

bool IsWaitingState(int state)
{
    return state == StateConnecting || state == StateReading || state == StateBusy;
}

QString StatePicturePath(int state, int position)
{
    if (IsWaitingState(state))
        return WaitFramePicturePath(0);
    const char* name = nullptr;
    switch (state) {
    case StateNormal: name = "online"; break;
    case StateNoValues:
    case StateFailed: name = "error"; break;
    case StateRefused: name = "nak"; break;
    case StateStandby: name = "standby"; break;
    default: return QString();
    }
    if (position < 0 || position >= PositionCount)
        return QString();
    // Positions count from 0 and file names from 1: StateRefused at position 2 gives
    // ":/picture/nak3.png".
    return QStringLiteral(":/picture/%1%2.png").arg(QLatin1String(name)).arg(position + 1);
}

QString WaitFramePicturePath(int frame)
{
    // The second modulo brings negative frames into range: -1 gives -1, then 15, so prog16; 17
    // gives 1, so prog02.
    const int index = ((frame % WaitFrameCount) + WaitFrameCount) % WaitFrameCount;
    return QStringLiteral(":/picture/prog%1.png").arg(index + 1, 2, 10, QLatin1Char('0'));
}

QString ProjectorPicturePath()
{
    return QStringLiteral(":/picture/projector.png");
}

QString GroupPicturePath()
{
    return QStringLiteral(":/picture/group.png");
}

QString FolderPicturePath()
{
    return QStringLiteral(":/picture/folder.png");
}

QIcon Icon(const QString& path)
{
    if (path.isEmpty())
        return QIcon();
    Init();
    static QHash<QString, QIcon> cache;
    auto it = cache.find(path);
    if (it == cache.end())
        it = cache.insert(path, QIcon(path));
    return it.value();
}

QIcon WaitFrameIcon(int frame)
{
    // A table filled once spares each repaint of a waiting item the path building and the hash
    // lookup.
    static QIcon frames[WaitFrameCount];
    static bool loaded = false;
    if (!loaded) {
        for (int i = 0; i < WaitFrameCount; ++i)
            frames[i] = Icon(WaitFramePicturePath(i));
        loaded = true;
    }
    return frames[((frame % WaitFrameCount) + WaitFrameCount) % WaitFrameCount];
}

} // namespace StatePictures
