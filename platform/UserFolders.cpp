#include "platform/UserFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

namespace {

QString EnsureFolder(const QString& path)
{
    if (path.isEmpty())
        return QString();
    QDir dir(path);
    if (!dir.exists() && !dir.mkpath(QStringLiteral(".")))
        return QString();
    return dir.absolutePath();
}

} // namespace

QString LumoraUserFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return QString();
    return EnsureFolder(base + QStringLiteral("/Halvane/Lumora"));
}

QString ToolsUserFolder()
{
    const QString lumora = LumoraUserFolder();
    if (lumora.isEmpty())
        return QString();
    return EnsureFolder(lumora + QStringLiteral("/Tools"));
}

} // namespace platform
