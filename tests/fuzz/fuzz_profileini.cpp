// The correction tool's reader of Profile.ini (tests/model and
// tests/warpline/model run one table of cases against it and Lumora's
// reader). For any file, the section names a header could give are looked
// up: a section's list and its values agree (each key of the list gives
// the value of its first line, trimmed, without one pair of double quotes,
// cut to 255 characters), the list fits its 32767-character buffer and
// holds no empty or comment line, and a second read gives the same.

#include <QFile>
#include <QSet>
#include <QStringList>

#include "FuzzSupport.h"

#include "warpline/model/ProfileIni.h"

namespace {

// Every text between a "[" at a line's start and the next "]" or the
// line's end, read as Latin-1: a superset of the names a header gives for
// files in 8-bit encodings, and a few names besides.
QStringList CandidateNames(const QByteArray& input)
{
    QSet<QString> names{QStringLiteral("Header Info"), QStringLiteral("Models")};
    for (const QByteArray& line : input.split('\n')) {
        if (!line.startsWith('['))
            continue;
        const int close = line.indexOf(']');
        names.insert(
            QString::fromLatin1(close < 0 ? line.mid(1) : line.mid(1, close - 1)).trimmed());
    }
    return names.values();
}

QString Expected(const QString& line)
{
    QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    return value.left(255);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::Bytes(data, size);
    const QString path = fuzz::TempPath(QStringLiteral("Profile.ini"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                       file.write(input) == input.size(),
                   "input file written");
    }
    ProfileIni first;
    ProfileIni second;
    FUZZ_CHECK(first.Load(path) && second.Load(path), "the file is read");
    const QString none = QStringLiteral("<none>");
    for (const QString& section : CandidateNames(input)) {
        FUZZ_CHECK(first.HasSection(section) == second.HasSection(section),
                   "a second read: sections");
        const QStringList entries = first.SectionEntries(section);
        FUZZ_CHECK(entries == second.SectionEntries(section), "a second read: lists");
        FUZZ_CHECK(first.HasSection(section) || entries.isEmpty(), "a list only for a section");
        int used = 1;
        QSet<QString> seen;
        for (const QString& line : entries) {
            FUZZ_CHECK(!line.isEmpty() && !line.startsWith(QLatin1Char(';')) &&
                           line == line.trimmed(),
                       "list lines trimmed, no empty or comment line");
            used += line.size() + 1;
            const int equals = line.indexOf(QLatin1Char('='));
            if (equals < 0 || line.leftRef(equals).contains(QLatin1Char(';')))
                continue;
            const QString key = line.left(equals).trimmed();
            if (key.isEmpty() || seen.contains(key.toUpper()))
                continue;
            seen.insert(key.toUpper());
            const QString found = first.Value(section, key, none);
            if (found != Expected(line))
                std::fprintf(stderr, "[%s] %s: list \"%s\", value \"%s\"\n",
                             qUtf8Printable(section), qUtf8Printable(key),
                             qUtf8Printable(Expected(line)), qUtf8Printable(found));
            FUZZ_CHECK(found == Expected(line), "a key's value is its first line's");
        }
        FUZZ_CHECK(used <= 32767, "the list fits its buffer");
    }
    return 0;
}
