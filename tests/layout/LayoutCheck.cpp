#include "LayoutCheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

namespace layoutcheck {

namespace {

// The include roots: Lumora's own sources also find headers below lumora/
// ("core/X.h"), the simulator below tests/support/; every folder finds them from the project root
// ("platform/X.h", "libs/ormawire/ormawire.h", "warpline/model/X.h").
QStringList RootsOf(const QString& folder)
{
    if (folder.startsWith(QLatin1String("lumora/")))
        return {QStringLiteral("lumora/"), QString()};
    // The simulator includes itself as "pjsim/X.h".
    if (folder.startsWith(QLatin1String("tests/support/")))
        return {QStringLiteral("tests/support/"), QString()};
    return {QString()};
}

// The table folder that holds a path (the longest prefix), or empty.
QString OwnerOf(const QString& path, const Table& table)
{
    QString best;
    for (auto it = table.begin(); it != table.end(); ++it) {
        const QString& folder = it.key();
        if (path.startsWith(folder + QLatin1Char('/')) && folder.size() > best.size())
            best = folder;
    }
    return best;
}

bool IsSource(const QString& name)
{
    return name.endsWith(QLatin1String(".h")) || name.endsWith(QLatin1String(".cpp"))
        || name.endsWith(QLatin1String(".c")) || name.endsWith(QLatin1String(".hpp"));
}

// Where a quoted include leads: the folder that owns the header, empty when
// it is a generated file of the including folder (ui_X.h, X.moc).
// *unresolved is set when the text names no folder at all.
QString TargetOf(const QDir& root, const QString& file, const QString& folder, const QString& include,
                 const Table& table, bool* unresolved)
{
    *unresolved = false;
    const QString local = QDir::cleanPath(QFileInfo(file).path() + QLatin1Char('/') + include);
    if (!local.startsWith(QLatin1String("../")) && QFileInfo::exists(root.filePath(local)))
        return OwnerOf(local, table);
    const QStringList roots = RootsOf(folder);
    for (const QString& prefix : roots) {
        const QString candidate = QDir::cleanPath(prefix + include);
        if (QFileInfo::exists(root.filePath(candidate)))
            return OwnerOf(candidate, table);
    }
    // Not on disk (yet): judge by the folder the text names.
    for (const QString& prefix : roots) {
        const QString owner = OwnerOf(QDir::cleanPath(prefix + include), table);
        if (!owner.isEmpty())
            return owner;
    }
    if (!include.contains(QLatin1Char('/')))
        return folder;
    *unresolved = true;
    return QString();
}

} // namespace

Table ParseTable(const QString& markdown)
{
    Table table;
    bool inSection = false;
    static const QRegularExpression tick(QStringLiteral("`([^`]+)`"));
    const QStringList lines = markdown.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("## "))) {
            inSection = line == QLatin1String("## Allowed dependencies");
            continue;
        }
        if (!inSection || !line.startsWith(QLatin1String("| `")))
            continue;
        const QStringList cells = line.split(QLatin1Char('|'));
        // "", folder, library, allowed, ""
        if (cells.size() < 4)
            continue;
        const auto folderMatch = tick.match(cells.at(1));
        if (!folderMatch.hasMatch())
            continue;
        QStringList allowed;
        auto it = tick.globalMatch(cells.at(3));
        while (it.hasNext())
            allowed << it.next().captured(1);
        table.insert(folderMatch.captured(1), allowed);
    }
    return table;
}

QStringList CheckTree(const QString& rootPath, const Table& table)
{
    QStringList faults;
    const QDir root(rootPath);
    QSet<QString> tops;
    for (auto it = table.begin(); it != table.end(); ++it)
        tops.insert(it.key().section(QLatin1Char('/'), 0, 0));
    // tests/support/pjsim is checked, the rest of tests/ is not.
    QStringList starts;
    for (const QString& top : tops) {
        if (top == QLatin1String("tests")) {
            for (auto it = table.begin(); it != table.end(); ++it) {
                if (it.key().startsWith(QLatin1String("tests/")))
                    starts << it.key();
            }
        } else {
            starts << top;
        }
    }
    starts.sort();

    static const QRegularExpression quoted(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    static const QRegularExpression qtHeader(QStringLiteral("^\\s*#\\s*include\\s*<(Q[A-Za-z]*|Qt[A-Za-z]*/[^>]*)>"));
    for (const QString& start : starts) {
        if (!QFileInfo(root.filePath(start)).isDir())
            continue;
        QStringList files;
        QDirIterator walk(root.filePath(start), QDir::Files, QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QString path = root.relativeFilePath(walk.next());
            if (IsSource(path))
                files << path;
        }
        files.sort();
        for (const QString& file : files) {
            const QString folder = OwnerOf(file, table);
            if (folder.isEmpty()) {
                faults << QStringLiteral("%1: its folder is not in the dependency table").arg(file);
                continue;
            }
            const QStringList allowed = table.value(folder);
            const bool qtFree = folder.startsWith(QLatin1String("libs/"));
            QFile in(root.filePath(file));
            if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
                faults << QStringLiteral("%1: cannot be read").arg(file);
                continue;
            }
            QTextStream text(&in);
            int number = 0;
            while (!text.atEnd()) {
                const QString line = text.readLine();
                ++number;
                if (qtFree && qtHeader.match(line).hasMatch()) {
                    faults << QStringLiteral("%1:%2: %3 uses Qt (%4 must not)")
                                  .arg(file).arg(number).arg(line.trimmed(), folder);
                    continue;
                }
                const auto match = quoted.match(line);
                if (!match.hasMatch())
                    continue;
                const QString include = match.captured(1);
                bool unresolved = false;
                const QString target = TargetOf(root, file, folder, include, table, &unresolved);
                if (unresolved) {
                    faults << QStringLiteral("%1:%2: \"%3\" names no folder of the dependency table")
                                  .arg(file).arg(number).arg(include);
                } else if (target != folder && !allowed.contains(target)) {
                    faults << QStringLiteral("%1:%2: \"%3\": %4 may not include %5")
                                  .arg(file).arg(number).arg(include, folder,
                                                             target.isEmpty() ? QStringLiteral("(outside every folder)") : target);
                }
            }
        }
    }
    return faults;
}

} // namespace layoutcheck
