#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The include check of the source folders: every #include "..." of a
// source file must stay inside its folder or reach a folder that the
// dependency table of docs/architecture.md allows.
namespace layoutcheck {

// Folder (relative to the project root, e.g. "lumora/core") -> the folders
// its files may include.
using Table = QMap<QString, QStringList>;

// Reads the rows of the "Allowed dependencies" table from the markdown
// text: | `folder` | `library` | `a`, `b` |. An empty table means the
// section was not found.
Table ParseTable(const QString& markdown);

// Checks every C and C++ file below the table's top folders in the tree at
// root and gives one line per fault, naming the file and line.
QStringList CheckTree(const QString& root, const Table& table);

} // namespace layoutcheck
