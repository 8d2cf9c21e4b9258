#pragma once

#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A temporary home folder for one test function, so that the per-user
// folders (and the settings file in them) are never shared between tests
// that run in parallel.
class TestHome {
public:
    TestHome() : m_Dir(std::make_unique<QTemporaryDir>())
    {
        qputenv("HOME", QFile::encodeName(m_Dir->path()));
        qunsetenv("XDG_DATA_HOME");
        QStandardPaths::setTestModeEnabled(true);
    }
    bool IsValid() const { return m_Dir->isValid(); }
    QString Path() const { return m_Dir->path(); }

private:
    std::unique_ptr<QTemporaryDir> m_Dir;
};

// The bytes of a text in UTF-16 little-endian with a byte-order mark.
inline QByteArray Utf16Bytes(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// Lines joined with CR LF (and one after the last), as UTF-16 file bytes.
inline QByteArray Utf16Lines(const QStringList& lines)
{
    return Utf16Bytes(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
