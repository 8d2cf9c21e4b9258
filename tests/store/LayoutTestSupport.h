#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "TestHelpers.h"

#include "model/ProfileKeys.h"
#include "store/LumoraData.h"

// A per-user folder of its own for each test function: QStandardPaths in
// test mode below a fresh temporary home, so that tests running in
// parallel never share a layout.lst and the user's own one is never
// touched.
class CTestHome
{
public:
    CTestHome()
    {
        m_Dir = std::make_unique<QTemporaryDir>();
        qputenv("HOME", QFile::encodeName(m_Dir->path()));
        QStandardPaths::setTestModeEnabled(true);
    }
    bool IsValid() const { return m_Dir && m_Dir->isValid(); }
    QString Path() const { return m_Dir->path(); }
    QString FilePath(const QString& name) const { return m_Dir->filePath(name); }

private:
    std::unique_ptr<QTemporaryDir> m_Dir;
};

// The text of a file written by the INI class (UTF-16 little-endian with a
// byte-order mark); empty when the file is missing or has no mark.
inline QString ReadUtf16(const QString& path)
{
    const QByteArray bytes = ReadBytes(path);
    if (bytes.size() < 2 || uchar(bytes.at(0)) != 0xFF || uchar(bytes.at(1)) != 0xFE)
        return QString();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                              (bytes.size() - 2) / 2);
}

inline QByteArray Utf16File(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes;
}

inline QByteArray FamilyHeader()
{
    return QByteArray("[Header Info]\r\nMagicCode=") + ProfileKeys::MagicCodeValue
           + "\r\nRevCode=Rev.1.0\r\n";
}

// Compares a written file with a golden file byte for byte. On a mismatch
// the written bytes are kept as <golden name>.actual in the temporary
// folder, to be looked at (and, once reviewed, to become the golden file).
inline bool MatchesGolden(const QString& written, const QString& goldenName, QString* message)
{
    const QString golden = QStringLiteral(LUMORA_TEST_DATA_DIR "/store/") + goldenName;
    const QByteArray actual = ReadBytes(written);
    if (!actual.isEmpty() && actual == ReadBytes(golden))
        return true;
    const QString keep = QDir::temp().filePath(goldenName + QStringLiteral(".actual"));
    QFile::remove(keep);
    QFile::copy(written, keep);
    *message = QStringLiteral("%1 differs from %2; written bytes kept in %3").arg(written, golden, keep);
    return false;
}
