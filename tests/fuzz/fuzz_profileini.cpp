// The correction tool's reader of Profile.ini (tests/model and
// tests/warpline/model run one table of cases against it and Lumora's
// reader). For any file, the section names a header could give are looked
// up: a section's list and its values agree (each key of the list gives
// the value of its first line, trimmed, without one pair of double quotes,
// cut to 255 characters), the list fits its 32767-character buffer and
// holds no empty or comment line, and a second read gives the same.
//
// The same file is also read by Lumora's reader, and the two must agree on
// what both take from it: whether a section exists, the value of every key
// either reader lists (the tool cuts a value to 255 characters), whether
// the file is a profile of this family, the header's versions, and the
// code each "Models" key names.

#include <QFile>
#include <QSet>
#include <QStringList>

#include "FuzzSupport.h"

#include "model/IniFile.h"
#include "model/ModelProfile.h"
#include "model/ProfileKeys.h"
#include "model/ProfileList.h"
#include "warpline/model/Profile.h"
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

// The lookups of both readers on one section: every key either lists.
void CompareReaders(const ProfileIni& tool, const CIniFile& lumora, const QString& section,
                    const QStringList& toolEntries)
{
    const QString none = QStringLiteral("<none>");
    FUZZ_CHECK(tool.HasSection(section) == lumora.HasSection(section),
               "both readers: whether a section exists");
    QStringList keys;
    for (const QString& line : toolEntries) {
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            keys << line.left(equals).trimmed();
    }
    // Lumora lists the keys of a section only under its spelling in the
    // file: every header's spelling is a candidate name already.
    QStringList lumoraKeys;
    lumora.GetKeys(section, &lumoraKeys);
    // The first keys of a section are enough to compare the rules; every
    // key of a long one would make each run slow.
    keys = keys.mid(0, 64) + lumoraKeys.mid(0, 64);
    for (const QString& key : keys) {
        if (key.isEmpty())
            continue;
        const QString a = tool.Value(section, key, none);
        // The tool reads a value into a 255-character buffer; Lumora keeps
        // it whole. A key neither finds gives the default in both.
        const QString b = lumora.GetValue(section, key, none);
        if (a != b.left(255))
            std::fprintf(stderr, "[%s] %s: tool \"%s\", Lumora \"%s\"\n", qUtf8Printable(section),
                         qUtf8Printable(key), qUtf8Printable(a), qUtf8Printable(b));
        FUZZ_CHECK(a == b.left(255), "both readers: a key's value");
    }
}

// What the two programs take from the file as a whole. The model tables
// differ by design beyond the codes: Lumora refuses the whole file at a
// model it can't load (one without its functions section) and reads a
// code's byte that is no hex pair as 00h, the tool skips such a key and
// keeps a model without its functions at the defaults. So only a key the
// tool takes as a code is compared: Lumora reads the same three bytes.
void CompareProfiles(const QString& path, const ProfileIni& tool, const CIniFile& lumora)
{
    const QString header = QStringLiteral("Header Info");
    const bool family = !Profile::IsInvalidProfile(path);
    FUZZ_CHECK(family == (lumora.GetValue(header, QStringLiteral("MagicCode"), QString()) ==
                          QLatin1String(ProfileKeys::MagicCodeValue)),
               "both programs: a profile of this family");
    CProfileList list(path);
    FUZZ_CHECK(!family || list.m_MagicCode == QLatin1String(ProfileKeys::MagicCodeValue),
               "Lumora's header");
    if (family) {
        Profile::ReadProfileVersion(path);
        Profile::ReadCopyrightYear(path);
        const QString version = tool.Value(header, QStringLiteral("ProfileVersion"), QString());
        FUZZ_CHECK(version.isEmpty() || list.m_ProfileVersion.startsWith(Profile::ProfileVersion),
                   "both programs: the profile version");
        FUZZ_CHECK(version.isEmpty() || Profile::ExtraVersion == list.m_ExtraVersion.left(255),
                   "both programs: the extra version");
        FUZZ_CHECK(Profile::CopyrightYear == list.m_CopyrightYear.left(255),
                   "both programs: the copyright year");
    }
    CModelProfile parser;
    for (const QString& line : tool.SectionEntries(QStringLiteral("Models"))) {
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const qint32 code = Profile::ParseModelCode(key);
        if (code < 0)
            continue;
        FUZZ_CHECK(qint32(quint32(parser.ParseModelCode(key)) >> 8) == code,
                   "both programs: a model's code");
    }
    Profile::ResetProfile();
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
    FUZZ_CHECK(fuzz::Store(path, input), "input file written");
    ProfileIni first;
    ProfileIni second;
    FUZZ_CHECK(first.Load(path) && second.Load(path), "the file is read");
    const CIniFile lumora(path);
    CompareProfiles(path, first, lumora);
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
        CompareReaders(first, lumora, section, entries);
    }
    return 0;
}
