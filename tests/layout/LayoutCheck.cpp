#include "LayoutCheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>

namespace layoutcheck {

const Row* Table::find(const QString& folder) const
{
    for (const Row& row : rows) {
        if (row.folder == folder)
            return &row;
    }
    return nullptr;
}

QStringList Table::allowed(const QString& folder) const
{
    const Row* row = find(folder);
    return row ? row->allowed : QStringList();
}

QString Table::ownerOf(const QString& path) const
{
    QString best;
    for (const Row& row : rows) {
        if (path.startsWith(row.folder + QLatin1Char('/')) && row.folder.size() > best.size())
            best = row.folder;
    }
    return best;
}

QStringList Table::foldersOf(const QString& library) const
{
    QStringList folders;
    for (const Row& row : rows) {
        if (row.library == library)
            folders << row.folder;
    }
    return folders;
}

QSet<QString> Table::reach(const QString& folder) const
{
    QSet<QString> seen;
    QStringList todo = allowed(folder);
    while (!todo.isEmpty()) {
        const QString next = todo.takeFirst();
        if (next == folder || seen.contains(next))
            continue;
        seen.insert(next);
        todo << allowed(next);
    }
    return seen;
}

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
        Row row;
        row.folder = folderMatch.captured(1);
        row.library = tick.match(cells.at(2)).captured(1);
        auto it = tick.globalMatch(cells.at(3));
        while (it.hasNext())
            row.allowed << it.next().captured(1);
        // "", folder, library, allowed, Qt, ""
        if (cells.size() >= 6) {
            auto qt = tick.globalMatch(cells.at(4));
            while (qt.hasNext())
                row.qt << qt.next().captured(1);
        }
        table.rows << row;
    }
    return table;
}

namespace {

// Where a path lies. A table folder is a source folder; a test folder
// (tests/<folder>/, tests/warpline/<folder>/) tests the table folder of the
// same name; bench/ and the test folders that mirror none (tests/support
// outside its rows, tests/layout, tests/fuzz) are programs of their own
// that may reach what one program is built from.
struct Place
{
    enum Kind { None, Source, Test, Bench };
    Kind kind = None;
    QString name; // the table folder, "tests/<folder>", "bench"
    QString tested; // for a test folder: the table folder it tests
};

// The table folder a test folder's name (without "tests/") stands for:
// the folder itself, a Lumora folder (found from lumora/), or the one
// folder whose last part it is (libs/ormawire).
QString TestedFolder(const QString& name, const Table& table)
{
    if (table.contains(name))
        return name;
    const QString lumora = QStringLiteral("lumora/") + name;
    if (table.contains(lumora))
        return lumora;
    QString found;
    for (const Row& row : table.rows) {
        if (row.folder.endsWith(QLatin1Char('/') + name)) {
            if (!found.isEmpty())
                return QString();
            found = row.folder;
        }
    }
    return found;
}

Place PlaceOf(const QString& path, const Table& table)
{
    Place place;
    const QString owner = table.ownerOf(path);
    if (!owner.isEmpty()) {
        place.kind = Place::Source;
        place.name = owner;
        return place;
    }
    if (path.startsWith(QLatin1String("bench/"))) {
        place.kind = Place::Bench;
        place.name = QStringLiteral("bench");
        return place;
    }
    if (!path.startsWith(QLatin1String("tests/")))
        return place;
    place.kind = Place::Test;
    QStringList parts = path.split(QLatin1Char('/'));
    parts.removeFirst(); // tests
    parts.removeLast(); // the file
    for (int n = parts.size(); n > 0; --n) {
        const QString name = parts.mid(0, n).join(QLatin1Char('/'));
        const QString tested = TestedFolder(name, table);
        if (!tested.isEmpty()) {
            place.name = QStringLiteral("tests/") + name;
            place.tested = tested;
            return place;
        }
    }
    place.name =
        parts.isEmpty() ? QStringLiteral("tests") : QStringLiteral("tests/") + parts.first();
    return place;
}

bool InSupport(const QString& name)
{
    return name == QLatin1String("tests/support") ||
           name.startsWith(QLatin1String("tests/support/"));
}

// What the tests of a folder are built from: the folder, the table folders
// below it (tests/platform tests platform/winmsg too) and all they reach.
// tested may name several folders, separated by ';' (a test program that
// compares what both programs read).
QSet<QString> TestedReach(const QString& tested, const Table& table)
{
    QSet<QString> reach;
    for (const QString& folder : tested.split(QLatin1Char(';'))) {
        for (const Row& row : table.rows) {
            if (row.folder == folder || row.folder.startsWith(folder + QLatin1Char('/'))) {
                reach.insert(row.folder);
                reach.unite(table.reach(row.folder));
            }
        }
    }
    return reach;
}

// May code at from include (or link) code at to? A source folder follows
// its row. A test folder may include what its folder is built from, the
// test folders of those folders (their fixtures) and tests/support.
// tested names the folder for tests and benches (a program's folder for
// bench/ and the test folders that mirror none).
bool Allowed(const Place& from, const QString& tested, const Place& to, const Table& table)
{
    if (to.kind == Place::None)
        return false;
    if (to.name == from.name)
        return true;
    if (from.kind == Place::Source)
        return to.kind == Place::Source && table.allowed(from.name).contains(to.name);
    if (InSupport(to.name))
        return true;
    if (tested.isEmpty())
        return false;
    const QSet<QString> reach = TestedReach(tested, table);
    if (to.kind == Place::Source)
        return reach.contains(to.name);
    if (to.kind == Place::Test)
        return !to.tested.isEmpty() && reach.contains(to.tested);
    return false;
}

// The folders whose code bench/ may reach: one program's.
QStringList Programs(const Table& table)
{
    QStringList programs;
    for (const char* folder : {"lumora/app", "warpline/app"}) {
        if (table.contains(QLatin1String(folder)))
            programs << QLatin1String(folder);
    }
    return programs;
}

// One include or linked library, and where it leads.
struct Use
{
    QString where; // file:line
    QString text; // "store/X.h" or the library
    QString verb; // include, link
    Place to;
};

// Checks the uses of one file or target and adds a fault per use that its
// place may not make. A bench (and a test folder that tests no folder)
// measures the program whose folders it reaches with fewest faults.
void CheckUses(const Place& from, const QVector<Use>& uses, const Table& table, QStringList* faults)
{
    QStringList choices;
    if (from.kind == Place::Source || !from.tested.isEmpty()) {
        choices << from.tested;
    } else {
        choices = Programs(table);
        // A fuzz target's oracle may compare the two programs' readers of
        // one shared file (Profile.ini); a bench measures one program, and
        // the programs themselves never meet.
        if (from.kind == Place::Test && from.name == QLatin1String("tests/fuzz") &&
            choices.size() > 1)
            choices << choices.join(QLatin1Char(';'));
    }
    if (choices.isEmpty())
        choices << QString();
    QStringList best;
    bool first = true;
    for (const QString& tested : choices) {
        QStringList found;
        QString label = from.name;
        if (from.kind != Place::Source && from.tested.isEmpty() && !tested.isEmpty())
            label += QStringLiteral(" (built like %1)")
                         .arg(QString(tested).replace(QLatin1Char(';'), QLatin1String(" and ")));
        for (const Use& use : uses) {
            if (Allowed(from, tested, use.to, table))
                continue;
            const QString target =
                use.to.kind == Place::None ? QStringLiteral("(outside every folder)") : use.to.name;
            found << QStringLiteral("%1: %2: %3 may not %4 %5")
                         .arg(use.where, use.text, label, use.verb, target);
        }
        if (first || found.size() < best.size())
            best = found;
        first = false;
    }
    *faults << best;
}

bool IsSource(const QString& name)
{
    static const char* const endings[] = {".h",   ".hpp",  ".c",      ".cpp",
                                          ".inc", ".h.in", ".cpp.in", ".c.in"};
    for (const char* ending : endings) {
        if (name.endsWith(QLatin1String(ending)))
            return true;
    }
    return false;
}

// The include roots a file's own build has, in the compiler's order:
// Lumora's folders also find headers below lumora/ ("core/X.h"), the
// simulator below tests/support/ ("pjsim/X.h"); tests and benches have all
// the roots of what they link. Every folder finds headers from the project
// root ("platform/X.h", "libs/ormawire/ormawire.h", "warpline/model/X.h").
QStringList RootsOf(const QString& file)
{
    if (file.startsWith(QLatin1String("lumora/")))
        return {QStringLiteral("lumora/"), QString()};
    if (file.startsWith(QLatin1String("tests/support/")))
        return {QStringLiteral("tests/support/"), QString(), QStringLiteral("lumora/")};
    if (file.startsWith(QLatin1String("tests/")) || file.startsWith(QLatin1String("bench/")))
        return {QString(), QStringLiteral("lumora/"), QStringLiteral("tests/support/")};
    return {QString()};
}

bool IsFile(const QDir& root, const QString& path)
{
    return !path.startsWith(QLatin1String("../")) && QFileInfo(root.filePath(path)).isFile();
}

// The project file an include names, or empty. A quoted include is looked
// up beside the file first; one in angle brackets only below the include
// roots (not found there, it is a system or Qt header).
QString Resolve(const QDir& root, const QString& file, const QString& include, bool quoted)
{
    if (quoted) {
        const QString local = QDir::cleanPath(QFileInfo(file).path() + QLatin1Char('/') + include);
        if (IsFile(root, local))
            return local;
    }
    for (const QString& prefix : RootsOf(file)) {
        const QString candidate = QDir::cleanPath(prefix + include);
        if (IsFile(root, candidate))
            return candidate;
    }
    return QString();
}

// The Qt module of a Qt header ("Widgets" for <QWidget> and for
// <QtWidgets/QWidget>), or empty when it is none of Qt's.
QString QtModuleOf(const QString& include, const QString& qtRoot)
{
    const int slash = include.indexOf(QLatin1Char('/'));
    if (slash > 0) {
        const QString folder = include.left(slash);
        return folder.startsWith(QLatin1String("Qt")) ? folder.mid(2) : QString();
    }
    static QMap<QString, QString> known;
    static QString knownRoot;
    if (knownRoot != qtRoot) {
        known.clear();
        knownRoot = qtRoot;
    }
    const auto found = known.constFind(include);
    if (found != known.constEnd())
        return found.value();
    QString module;
    if (!qtRoot.isEmpty()) {
        const QDir root(qtRoot);
        for (const QString& folder : root.entryList(
                 {QStringLiteral("Qt*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            if (QFileInfo(root.filePath(folder + QLatin1Char('/') + include)).isFile()) {
                module = folder.mid(2);
                break;
            }
        }
    }
    known.insert(include, module);
    return module;
}

// --- CMake ---------------------------------------------------------------

struct Command
{
    QString name;
    QStringList args;
    int line = 0;
};

// The commands of a CMakeLists.txt with their arguments (comments dropped,
// quoted arguments unquoted).
QVector<Command> ParseCMake(const QString& text)
{
    QVector<Command> commands;
    int i = 0;
    int line = 1;
    const int n = text.size();
    auto skipComment = [&]() {
        while (i < n && text.at(i) != QLatin1Char('\n'))
            ++i;
    };
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n')) {
            ++line;
            ++i;
        } else if (c == QLatin1Char('#')) {
            skipComment();
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            Command command;
            command.line = line;
            while (i < n && (text.at(i).isLetterOrNumber() || text.at(i) == QLatin1Char('_')))
                command.name += text.at(i++);
            while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
                ++i;
            if (i >= n || text.at(i) != QLatin1Char('('))
                continue;
            ++i;
            int depth = 1;
            QString arg;
            bool inArg = false;
            auto flush = [&]() {
                if (inArg)
                    command.args << arg;
                arg.clear();
                inArg = false;
            };
            while (i < n && depth > 0) {
                const QChar a = text.at(i);
                if (a == QLatin1Char('"')) {
                    ++i;
                    inArg = true;
                    while (i < n && text.at(i) != QLatin1Char('"')) {
                        if (text.at(i) == QLatin1Char('\\') && i + 1 < n)
                            arg += text.at(i++);
                        if (text.at(i) == QLatin1Char('\n'))
                            ++line;
                        arg += text.at(i++);
                    }
                    ++i;
                } else if (a == QLatin1Char('#')) {
                    flush();
                    skipComment();
                } else if (a == QLatin1Char('(')) {
                    ++depth;
                    inArg = true;
                    arg += a;
                    ++i;
                } else if (a == QLatin1Char(')')) {
                    if (--depth > 0)
                        arg += a;
                    ++i;
                } else if (a.isSpace()) {
                    if (a == QLatin1Char('\n'))
                        ++line;
                    flush();
                    ++i;
                } else {
                    inArg = true;
                    arg += a;
                    ++i;
                }
            }
            flush();
            commands << command;
        } else {
            ++i;
        }
    }
    return commands;
}

bool IsKeyword(const QString& arg)
{
    static const QRegularExpression keyword(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    return keyword.match(arg).hasMatch();
}

// One link line: the target and the libraries it names (variables set in
// the same file expanded; others dropped).
struct Link
{
    QString target;
    QStringList libraries;
    int line = 0;
};

QVector<Link> LinksOf(const QVector<Command>& commands)
{
    QMap<QString, QStringList> variables;
    static const QRegularExpression variable(QStringLiteral("^\\$\\{([A-Za-z0-9_]+)\\}$"));
    auto expand = [&](const QStringList& args) {
        QStringList out;
        for (const QString& arg : args) {
            const auto match = variable.match(arg);
            if (match.hasMatch())
                out << variables.value(match.captured(1));
            else if (!arg.contains(QLatin1Char('$')))
                out << arg;
        }
        return out;
    };
    QVector<Link> links;
    for (const Command& command : commands) {
        const QString name = command.name.toLower();
        if (name == QLatin1String("set") && !command.args.isEmpty()) {
            variables.insert(command.args.first(), expand(command.args.mid(1)));
            continue;
        }
        if (command.args.isEmpty())
            continue;
        Link link;
        link.target = command.args.first();
        link.line = command.line;
        if (name == QLatin1String("target_link_libraries")) {
            for (const QString& arg : expand(command.args.mid(1))) {
                if (!IsKeyword(arg))
                    link.libraries << arg;
            }
        } else if (name.startsWith(QLatin1String("lumora_add_"))) {
            // The project's helpers link what follows LIBS.
            const int at = command.args.indexOf(QStringLiteral("LIBS"));
            if (at < 0)
                continue;
            for (const QString& arg : expand(command.args.mid(at + 1))) {
                if (IsKeyword(arg))
                    break;
                link.libraries << arg;
            }
        } else {
            continue;
        }
        links << link;
    }
    return links;
}

QStringList TargetsDefined(const QVector<Command>& commands)
{
    QStringList targets;
    for (const Command& command : commands) {
        const QString name = command.name.toLower();
        if ((name == QLatin1String("add_library") || name == QLatin1String("add_executable") ||
             name.startsWith(QLatin1String("lumora_add_"))) &&
            !command.args.isEmpty() && !command.args.first().contains(QLatin1Char('$')))
            targets << command.args.first();
    }
    return targets;
}

} // namespace

Result Scan(const QString& rootPath, const Table& table, bool unusedEdges, const QString& qtRoot)
{
    Result result;
    QStringList& faults = result.faults;
    const QDir root(rootPath);
    QStringList starts{QStringLiteral("tests"), QStringLiteral("bench")};
    for (const Row& row : table.rows) {
        const QString top = row.folder.section(QLatin1Char('/'), 0, 0);
        if (!starts.contains(top))
            starts << top;
    }
    starts.sort();

    // The fixture trees of this test are not the project's code.
    auto skipped = [](const QString& path) {
        return path.startsWith(QLatin1String("tests/data/"));
    };
    QStringList files;
    QStringList cmakeFiles;
    if (QFileInfo(root.filePath(QStringLiteral("CMakeLists.txt"))).isFile())
        cmakeFiles << QStringLiteral("CMakeLists.txt");
    for (const QString& start : starts) {
        if (!QFileInfo(root.filePath(start)).isDir())
            continue;
        QDirIterator walk(root.filePath(start), QDir::Files, QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QString path = root.relativeFilePath(walk.next());
            if (skipped(path))
                continue;
            if (IsSource(path))
                files << path;
            else if (QFileInfo(path).fileName() == QLatin1String("CMakeLists.txt"))
                cmakeFiles << path;
        }
    }
    files.sort();
    cmakeFiles.sort();
    QSet<QString> known(files.begin(), files.end());

    static const QRegularExpression includeLine(
        QStringLiteral("^\\s*#\\s*include\\s*([<\"])([^\">]+)[\">]"));
    static const QRegularExpression qtHeader(QStringLiteral("^(Q[A-Za-z]*|Qt[A-Za-z]*/.*)$"));
    // Files included that the walk did not take for sources are read too.
    for (int index = 0; index < files.size(); ++index) {
        const QString file = files.at(index);
        const Place from = PlaceOf(file, table);
        if (from.kind == Place::None) {
            faults << QStringLiteral("%1: its folder is not in the dependency table").arg(file);
            continue;
        }
        if (from.kind == Place::Source)
            result.built.insert(from.name);
        const bool qtFree = from.name.startsWith(QLatin1String("libs/"));
        const QStringList qtModules =
            from.kind == Place::Source ? table.find(from.name)->qt : QStringList();
        QFile in(root.filePath(file));
        if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
            faults << QStringLiteral("%1: cannot be read").arg(file);
            continue;
        }
        QTextStream text(&in);
        int number = 0;
        QVector<Use> uses;
        while (!text.atEnd()) {
            const QString line = text.readLine();
            ++number;
            const auto match = includeLine.match(line);
            if (!match.hasMatch())
                continue;
            const bool quoted = match.captured(1) == QLatin1String("\"");
            const QString include = match.captured(2);
            if (qtFree && !quoted && qtHeader.match(include).hasMatch()) {
                faults << QStringLiteral("%1:%2: %3 uses Qt (%4 must not)")
                              .arg(file)
                              .arg(number)
                              .arg(line.trimmed(), from.name);
                continue;
            }
            const QString path = Resolve(root, file, include, quoted);
            if (!qtModules.isEmpty() && !quoted && path.isEmpty() &&
                qtHeader.match(include).hasMatch()) {
                const QString module = QtModuleOf(include, qtRoot);
                if (!module.isEmpty() && !qtModules.contains(module))
                    faults << QStringLiteral("%1:%2: <%3>: %4 may not use Qt %5")
                                  .arg(file)
                                  .arg(number)
                                  .arg(include, from.name, module);
                continue;
            }
            Place to;
            if (!path.isEmpty()) {
                to = PlaceOf(path, table);
                if (!known.contains(path)) {
                    known.insert(path);
                    files << path;
                }
            } else if (!quoted) {
                continue; // a system or Qt header
            } else {
                // Not on disk (yet): judge by the folder the text names; a
                // bare name is a generated file of the folder (ui_X.h, X.moc).
                for (const QString& prefix : RootsOf(file)) {
                    const QString owner = table.ownerOf(QDir::cleanPath(prefix + include));
                    if (!owner.isEmpty()) {
                        to.kind = Place::Source;
                        to.name = owner;
                        break;
                    }
                }
                if (to.kind == Place::None && !include.contains(QLatin1Char('/')))
                    to = from;
                if (to.kind == Place::None) {
                    faults << QStringLiteral(
                                  "%1:%2: \"%3\" names no folder of the dependency table")
                                  .arg(file)
                                  .arg(number)
                                  .arg(include);
                    continue;
                }
            }
            if (from.kind == Place::Source && to.kind == Place::Source && to.name != from.name)
                result.edges[from.name].insert(to.name);
            const QString shown = quoted ? QStringLiteral("\"%1\"").arg(include)
                                         : QStringLiteral("<%1>").arg(include);
            const Use use{QStringLiteral("%1:%2").arg(file).arg(number), shown,
                          QStringLiteral("include"), to};
            // A file built like a program is judged once its uses are known.
            if (from.kind == Place::Source || !from.tested.isEmpty())
                CheckUses(from, {use}, table, &faults);
            else
                uses << use;
        }
        if (!uses.isEmpty())
            CheckUses(from, uses, table, &faults);
    }

    // The link lines: a library stands for its table folders, or for the
    // folder of the CMakeLists.txt that defines it; other names (Qt, system
    // libraries) are not the project's.
    QMap<QString, QVector<Command>> parsed;
    QMap<QString, QString> definedIn;
    for (const QString& cmake : cmakeFiles) {
        QFile in(root.filePath(cmake));
        if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
            faults << QStringLiteral("%1: cannot be read").arg(cmake);
            continue;
        }
        parsed.insert(cmake, ParseCMake(QString::fromUtf8(in.readAll())));
        for (const QString& target : TargetsDefined(parsed.value(cmake)))
            definedIn.insert(target, cmake);
    }
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        const QString& cmake = it.key();
        const Place from = PlaceOf(cmake, table);
        // One check per target, as a bench's libraries decide its program.
        QMap<QString, QVector<Use>> byTarget;
        QStringList order;
        for (const Link& link : LinksOf(it.value())) {
            for (const QString& library : link.libraries) {
                QVector<Place> places;
                for (const QString& folder : table.foldersOf(library))
                    places << PlaceOf(folder + QStringLiteral("/CMakeLists.txt"), table);
                if (places.isEmpty() && definedIn.contains(library))
                    places << PlaceOf(definedIn.value(library), table);
                if (places.isEmpty())
                    continue;
                if (!order.contains(link.target))
                    order << link.target;
                // A library of several folders may be linked where one of them may be included.
                Place to = places.first();
                for (const Place& place : places) {
                    if (from.kind != Place::None && Allowed(from, from.tested, place, table))
                        to = place;
                }
                byTarget[link.target] << Use{QStringLiteral("%1:%2").arg(cmake).arg(link.line),
                                             library, QStringLiteral("link"), to};
            }
        }
        if (order.isEmpty())
            continue;
        if (from.kind == Place::None) {
            faults << QStringLiteral("%1: its folder is not in the dependency table").arg(cmake);
            continue;
        }
        for (const QString& target : order)
            CheckUses(from, byTarget.value(target), table, &faults);
    }

    if (unusedEdges) {
        for (const Row& row : table.rows) {
            if (!result.built.contains(row.folder))
                continue;
            for (const QString& edge : row.allowed) {
                if (!result.edges.value(row.folder).contains(edge))
                    faults << QStringLiteral(
                                  "docs/architecture.md: %1 may include %2, but no file of %1 does")
                                  .arg(row.folder, edge);
            }
        }
    }
    return result;
}

QStringList CheckTree(const QString& root, const Table& table, bool unusedEdges,
                      const QString& qtRoot)
{
    return Scan(root, table, unusedEdges, qtRoot).faults;
}

QString ActualTable(const Result& result, const Table& table)
{
    QStringList order;
    for (const Row& row : table.rows)
        order << row.folder;
    QStringList extra;
    for (const QString& folder : result.built) {
        if (!table.contains(folder))
            extra << folder;
    }
    for (auto it = result.edges.begin(); it != result.edges.end(); ++it) {
        if (!table.contains(it.key()) && !extra.contains(it.key()))
            extra << it.key();
    }
    extra.sort();
    order << extra;
    auto rank = [&](const QString& folder) {
        const int at = order.indexOf(folder);
        return at < 0 ? order.size() : at;
    };
    QString out = QStringLiteral("| folder | library | may include | Qt |\n|---|---|---|---|\n");
    for (const QString& folder : order) {
        const Row* row = table.find(folder);
        QStringList edges;
        if (result.built.contains(folder)) {
            const QSet<QString> found = result.edges.value(folder);
            edges = QStringList(found.begin(), found.end());
        } else if (row) {
            edges = row->allowed;
        }
        std::sort(edges.begin(), edges.end(), [&](const QString& a, const QString& b) {
            return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
        });
        for (QString& edge : edges)
            edge = QLatin1Char('`') + edge + QLatin1Char('`');
        QStringList qt = row ? row->qt : QStringList();
        for (QString& module : qt)
            module = QLatin1Char('`') + module + QLatin1Char('`');
        auto cell = [](const QStringList& items) {
            return items.isEmpty()
                       ? QStringLiteral(" ")
                       : QLatin1Char(' ') + items.join(QStringLiteral(", ")) + QLatin1Char(' ');
        };
        out += QStringLiteral("| `%1` | %2 |%3|%4|\n")
                   .arg(folder,
                        row && !row->library.isEmpty()
                            ? QLatin1Char('`') + row->library + QLatin1Char('`')
                            : QString(),
                        cell(edges), cell(qt));
    }
    return out;
}

} // namespace layoutcheck
