#pragma once

#include <QLibrary>
#include <QString>

// Modules (shared libraries) that a program loads at run time by their full
// path, from its own folder or from one a caller names.
namespace platform {

// The full path of a module file (a name, or a path below the folder such
// as "ja-JP/X.so") in folder, or in the program's folder when folder is
// empty.
QString ModulePath(const QString& fileName, const QString& folder = QString());

// One module, loaded from one full path. Like QLibrary, destroying it keeps
// the module in the process; Unload() takes it out.
class ModuleLoader
{
public:
    ModuleLoader() = default;
    explicit ModuleLoader(const QString& path);
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    void SetPath(const QString& path);
    QString Path() const;

    // Loads the module; false with ErrorString() telling why.
    bool Load();
    bool IsLoaded() const;
    bool Unload();
    QString ErrorString() const;

    // An exported function as the caller's pointer type, nullptr when the
    // module or the name is missing (a module not loaded yet is loaded).
    template <typename Function> Function Resolve(const char* name)
    {
        return reinterpret_cast<Function>(m_Library.resolve(name));
    }

private:
    QLibrary m_Library;
};

} // namespace platform
