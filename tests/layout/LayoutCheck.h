#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

// The include and link check of the tree: every #include of a project
// header (quoted or in angle brackets) and every library a CMakeLists.txt
// links must reach a folder that the dependency table of
// docs/architecture.md allows, and every edge the table names must be used.
namespace layoutcheck {

// One row of the table: | `folder` | `library` | `a`, `b` | `Core` |. The
// last cell, where a row fills it, names the only Qt modules the folder's
// files may include; empty, any.
struct Row
{
    QString folder;
    QString library;
    QStringList allowed;
    QStringList qt;
};

struct Table
{
    QVector<Row> rows;

    bool isEmpty() const { return rows.isEmpty(); }
    bool contains(const QString& folder) const { return find(folder) != nullptr; }
    const Row* find(const QString& folder) const;
    QStringList allowed(const QString& folder) const;
    // The row that holds a path (the longest folder prefix), or empty.
    QString ownerOf(const QString& path) const;
    // The folders built into a library (lumora_core holds two).
    QStringList foldersOf(const QString& library) const;
    // Every folder a folder reaches through the rows, itself excluded.
    QSet<QString> reach(const QString& folder) const;
};

// Reads the rows of the "Allowed dependencies" table from the markdown
// text. An empty table means the section was not found.
Table ParseTable(const QString& markdown);

// What a scan of a tree found.
struct Result
{
    QStringList faults;
    // Table folder -> the folders its own files include (not tests/bench).
    QMap<QString, QSet<QString>> edges;
    // The table folders that hold at least one file.
    QSet<QString> built;
};

// Scans the tree at root: the C and C++ files (and every file they include,
// whatever its name) of the table's top folders, tests/ and bench/, and
// their CMakeLists.txt. With unusedEdges, a row naming a folder that no
// file of its folder includes is a fault too (rows of folders without
// files are exempt). qtRoot is the folder of Qt's module folders (QtCore,
// QtWidgets, ...): a header without its module's folder (<QWidget>) is
// looked up there.
Result Scan(const QString& root, const Table& table, bool unusedEdges, const QString& qtRoot);

// The faults of Scan, one line each, naming the file and line.
QStringList CheckTree(const QString& root, const Table& table, bool unusedEdges,
                      const QString& qtRoot);

// The table rows as the tree's own files have them: the table's rows in
// their order with the edges found (rows of folders without files keep
// theirs), then folders with files that the table lacks.
QString ActualTable(const Result& result, const Table& table);

} // namespace layoutcheck
