/*
 * Finds a shipped file by trying each candidate folder in turn, rebuilding the folder list on
 * every call.
 */
#include "platform/ShippedFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

QStringList ShippedFileFolders()
{
    QStringList folders;
    // applicationDirPath needs an application object; without one the data folder comes first and
    // so also supplies the fallback path.
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
    folders << QStringLiteral(LUMORA_INSTALL_DATA_DIR);
    return folders;
}

QString ShippedFilePath(const QString& fileName)
{
    const QStringList folders = ShippedFileFolders();
    for (const QString& folder : folders) {
        const QString candidate = QDir(folder).filePath(fileName);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return QDir(folders.first()).filePath(fileName);
}

} // namespace platform
