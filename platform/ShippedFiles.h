#pragma once

#include <QString>
#include <QStringList>

// Files that ship with the programs (Profile.ini, DesignStyle.xml, ...) lie
// beside the program in a build, and in the installed data folder after an
// installation.
namespace platform {

// The folders searched, in order: the program's folder, then the installed
// data folder.
QStringList ShippedFileFolders();

// The path of the first existing file of that name in ShippedFileFolders().
// When none exists, the path it would have beside the program, so that the
// caller's own existence test fails and reports that path.
QString ShippedFilePath(const QString& fileName);

} // namespace platform
