/*
 * Loads a Qt catalogue into the caller's translator from the first of two folders that holds it.
 */
#include "platform/ToolkitCatalogue.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

QString LoadToolkitCatalogue(QTranslator& translator, const QString& file,
                             const QString& cultureFolder)
{
    if (file.isEmpty())
        return QString();
    // With an empty folder, QTranslator would look in the working folder.
    if (!cultureFolder.isEmpty() && translator.load(file, cultureFolder))
        return cultureFolder;
    const QString system = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    if (translator.load(file, system))
        return system;
    return QString();
}

} // namespace platform
