/*
 * Builds module paths and passes loading, unloading and error texts through to one QLibrary.
 */
#include "platform/ModuleLoader.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

QString ModulePath(const QString& fileName, const QString& folder)
{
    // QDir::filePath returns an absolute fileName unchanged, ignoring the folder.
    return QDir(folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder)
        .filePath(fileName);
}

ModuleLoader::ModuleLoader(const QString& path)
    : m_Library(path)
{
}

void ModuleLoader::SetPath(const QString& path)
{
    m_Library.setFileName(path);
}

QString ModuleLoader::Path() const
{
    return m_Library.fileName();
}

bool ModuleLoader::Load()
{
    return m_Library.load();
}

bool ModuleLoader::IsLoaded() const
{
    return m_Library.isLoaded();
}

bool ModuleLoader::Unload()
{
    // Returns false while another QLibrary instance in the process still uses the same module.
    return m_Library.unload();
}

QString ModuleLoader::ErrorString() const
{
    return m_Library.errorString();
}

} // namespace platform
