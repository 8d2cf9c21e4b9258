// The correction tool's reader of Profile.ini against Lumora's: for any
// file, both see the same sections, and every key Lumora finds has the
// same value in the tool's reader (cut to the tool's 255 characters).

#include <QFile>
#include <QStringList>

#include "FuzzSupport.h"

#include "model/IniFile.h"
#include "warpline/model/ProfileIni.h"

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
    const CIniFile lumora(path);
    ProfileIni tool;
    FUZZ_CHECK(tool.Load(path), "the tool's reader reads the file");
    const QString none = QStringLiteral("<none>");
    for (const QString& section : lumora.GetSectionNames()) {
        FUZZ_CHECK(tool.HasSection(section) == lumora.HasSection(section), "the same sections");
        QStringList keys;
        lumora.GetKeys(section, &keys);
        for (const QString& key : keys) {
            const QString expected = lumora.GetValue(section, key, none).left(255);
            const QString found = tool.Value(section, key, none);
            if (found != expected)
                std::fprintf(stderr, "[%s] %s: Lumora \"%s\", tool \"%s\"\n",
                             qUtf8Printable(section), qUtf8Printable(key), qUtf8Printable(expected),
                             qUtf8Printable(found));
            FUZZ_CHECK(found == expected, "the same value");
        }
    }
    return 0;
}
