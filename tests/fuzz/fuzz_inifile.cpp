// The INI reader and writer: any bytes read, merge-written and read again
// give the same model, and a second write the same bytes; then a few edits
// chosen from the input (section and key removals, values set, a removed
// section set anew) reach the disk as they were made.

#include <QFile>
#include <QStringList>

#include "FuzzSupport.h"

#include "model/IniFile.h"

namespace {

// The model as one text, a header line for each section and a key=value line for each of its keys,
// in the order the getters report them. Two models compare equal only if that order matches too,
// not just the values.
QString Visible(const CIniFile& ini)
{
    QString dump;
    for (const QString& section : ini.GetSectionNames()) {
        dump += QLatin1Char('[') + section + QStringLiteral("]\n");
        QStringList keys;
        ini.GetKeys(section, &keys);
        for (const QString& key : keys)
            dump += key + QLatin1Char('=') + ini.GetValue(section, key) + QLatin1Char('\n');
    }
    return dump;
}

// A file that can't be opened reads as an empty array, just as an empty file does.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Uses up choice digit by digit, so one hash fixes the whole series of edits. With choice 23, 23 %
// 4 gives 3 edits and leaves 5; among two sections 5 % 2 picks the second, and 5 / 7 leaves 0,
// which picks its first key and case 0.
void Edit(CIniFile& ini, quint64 choice)
{
    const int edits = int(choice % 4);
    choice /= 4;
    for (int i = 0; i < edits; ++i) {
        // Asked for anew in each pass, since the edit before may have removed or added a section.
        // With none left, the fixed names S and k still give the edit a target.
        const QStringList sections = ini.GetSectionNames();
        const QString section = sections.isEmpty()
                                    ? QStringLiteral("S")
                                    : sections.at(int(choice % uint(sections.size())));
        choice /= 7;
        QStringList keys;
        ini.GetKeys(section, &keys);
        const QString key =
            keys.isEmpty() ? QStringLiteral("k") : keys.at(int(choice % uint(keys.size())));
        choice /= 7;
        switch (choice % 5) {
        // An empty key with an empty value removes the whole section; an empty value under a named
        // key, as in the next case, removes just that key.
        case 0: ini.SetValue(section, QString(), QString()); break;
        case 1: ini.SetValue(section, key, QString()); break;
        case 2: ini.SetValue(section, key, QStringLiteral("new")); break;
        case 3:
            ini.SetValue(section, QString(), QString());
            ini.SetValue(section, key, QStringLiteral("again"));
            break;
        default: ini.SetValue(section, QStringLiteral("[added]"), QStringLiteral("x"), true); break;
        }
        choice /= 5;
    }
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
    const QString path = fuzz::TempPath(QStringLiteral("fuzz.ini"));
    FUZZ_CHECK(fuzz::Store(path, input), "input file written");

    CIniFile first(path);
    FUZZ_CHECK(first.Write() == CIniFile::WriteOk, "first write");
    // Read before the second write, which goes to the same path and would replace the bytes to
    // compare with.
    const QByteArray written = FileBytes(path);
    CIniFile second(path);
    FUZZ_CHECK(Visible(second) == Visible(first), "read, write, read gives the same model");
    FUZZ_CHECK(second.Write() == CIniFile::WriteOk, "second write");
    FUZZ_CHECK(FileBytes(path) == written, "a second write gives the same bytes");

    // Both ways of writing start from the same input and the same hash, so they get the same
    // edits. The input must be stored again each time, because the writes before have changed the
    // file.
    for (const bool merge : {true, false}) {
        FUZZ_CHECK(fuzz::Store(path, input), "input file written");
        CIniFile edited(path);
        Edit(edited, fuzz::Hash(input));
        FUZZ_CHECK((merge ? edited.Write() : edited.WriteReplace(path)) == CIniFile::WriteOk,
                   "edited write");
        const CIniFile reread(path);
        if (Visible(reread) != Visible(edited))
            std::fprintf(stderr,
                         "%s write\n-- model after the edits:\n%s\n-- file read back:\n%s\n",
                         merge ? "merge" : "replace", qUtf8Printable(Visible(edited)),
                         qUtf8Printable(Visible(reread)));
        FUZZ_CHECK(Visible(reread) == Visible(edited), "edits reach the disk as made");
    }
    return 0;
}
