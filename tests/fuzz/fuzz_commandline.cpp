// The command line: the input split at line feeds (and NULs, which no
// argv entry can hold) into arguments, parsed
// both as texts and as argv; the two forms agree and every field holds what
// its switches allow.

#include <QList>
#include <QStringList>

#include <vector>

#include "FuzzSupport.h"

#include "store/CommandLine.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<QByteArray> parts = fuzz::Bytes(data, size).replace('\0', '\n').split('\n');
    QStringList arguments{QStringLiteral("lumora")};
    std::vector<QByteArray> storage{QByteArray("lumora")};
    for (const QByteArray& part : parts) {
        arguments.append(QString::fromUtf8(part));
        storage.push_back(part);
    }
    std::vector<char*> argv;
    for (QByteArray& part : storage)
        argv.push_back(part.data());
    argv.push_back(nullptr);

    const CCommandLine texts(arguments);
    const CCommandLine raw(int(storage.size()), argv.data());
    FUZZ_CHECK(texts.m_strLanguage == raw.m_strLanguage && texts.m_bDemo == raw.m_bDemo &&
                   texts.m_bLog == raw.m_bLog && texts.m_strLogFolder == raw.m_strLogFolder &&
                   texts.m_bPortOverride == raw.m_bPortOverride && texts.m_nPort == raw.m_nPort &&
                   texts.m_bDebug == raw.m_bDebug,
               "both forms agree");
    FUZZ_CHECK(!texts.m_bPortOverride || (texts.m_nPort >= CCommandLine::kMinPort &&
                                          texts.m_nPort <= CCommandLine::kMaxPort),
               "port in range");
    FUZZ_CHECK(texts.m_strLanguage.isEmpty() || texts.m_strLanguage.size() == 3,
               "three-letter language");
    return 0;
}
