#pragma once

// What the fuzz targets share: a quiet Qt with an application object, a
// per-user home of its own below a temporary folder, and a check that ends
// the process with a report (libFuzzer keeps the input that caused it).

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void Quiet(QtMsgType, const QMessageLogContext&, const QString&)
{
}

// Called once from LLVMFuzzerInitialize.
inline void Start(int* argc, char*** argv)
{
    qInstallMessageHandler(Quiet);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    static QTemporaryDir home;
    if (!home.isValid())
        std::abort();
    qputenv("HOME", QFile::encodeName(home.path()));
    QStandardPaths::setTestModeEnabled(true);
    static QCoreApplication app(*argc, *argv);
}

inline QString TempPath(const QString& name)
{
    static QTemporaryDir dir;
    return dir.filePath(name);
}

// Writes an input to the file a reader under test opens.
inline bool Store(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

inline QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), int(size));
}

// FNV-1a over the input: the choices a target makes from its input.
inline quint64 Hash(const QByteArray& bytes)
{
    quint64 hash = 1469598103934665603ULL;
    for (const char c : bytes)
        hash = (hash ^ uchar(c)) * 1099511628211ULL;
    return hash;
}

#define FUZZ_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, __FILE__, __LINE__);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

} // namespace fuzz
