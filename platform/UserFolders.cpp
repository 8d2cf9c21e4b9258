#include "platform/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

// The per-user data location, or an empty text with the reason.
QString BaseFolder(QString* problem)
{
    const auto relative = [&](const char* variable, const QString& value) {
        if (problem)
            *problem =
                QStringLiteral("The user folder can't be used: %1 is the relative path \"%2\". "
                               "Set it to an absolute path and start again.")
                    .arg(QLatin1String(variable), value);
        return QString();
    };
    // In test mode the location lies below HOME whatever XDG_DATA_HOME says.
    const QString dataHome = QFile::decodeName(qgetenv("XDG_DATA_HOME"));
    if (!QStandardPaths::isTestModeEnabled() && !dataHome.isEmpty()) {
        if (QDir::isRelativePath(dataHome))
            return relative("XDG_DATA_HOME", dataHome);
    } else {
        const QString home = QFile::decodeName(qgetenv("HOME"));
        if (!home.isEmpty() && QDir::isRelativePath(home))
            return relative("HOME", home);
    }
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty() || QDir::isRelativePath(base)) {
        if (problem)
            *problem = QStringLiteral("The user folder can't be used: the per-user data location "
                                      "\"%1\" is not an absolute path.")
                           .arg(base);
        return QString();
    }
    return QDir::cleanPath(base);
}

bool FitsSocketAddress(const QString& path)
{
    return !path.isEmpty() && QFile::encodeName(path).size() < int(sizeof(sockaddr_un::sun_path));
}

// A folder that only this user can enter and change: a real folder (no
// link), owned by the user, with no rights for group and others.
bool IsPrivateFolder(const QByteArray& path)
{
    struct stat info
    {
    };
    if (lstat(path.constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

} // namespace

bool CheckUserFolder(QString* problem)
{
    QString reason;
    if (BaseFolder(&reason).isEmpty()) {
        if (problem)
            *problem = reason;
        return false;
    }
    return true;
}

QString LumoraUserFolder()
{
    const QString base = BaseFolder(nullptr);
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

QString SessionSocketPath(const QString& name)
{
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) &&
        IsPrivateFolder(QFile::encodeName(runtime))) {
        const QString path = QDir(runtime).filePath(name);
        if (FitsSocketAddress(path))
            return path;
    }
    const QString user = LumoraUserFolder();
    if (!user.isEmpty()) {
        const QString path = QDir(user).filePath(name);
        if (FitsSocketAddress(path))
            return path;
    }
    // The shared temporary folder: anyone may have made the name first, so
    // the folder is used only when it is ours and shut to others.
    const QString folder = QStringLiteral("/tmp/%1-%2").arg(name).arg(uint(getuid()));
    const QByteArray encoded = QFile::encodeName(folder);
    if (mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    if (!IsPrivateFolder(encoded))
        return QString();
    const QString path = folder + QLatin1Char('/') + name;
    return FitsSocketAddress(path) ? path : QString();
}

} // namespace platform
