#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Writing a file that may already hold something the user saved: the new
// content goes to a temporary file beside it, which replaces the old file
// only when every byte reached the disk. A write that fails for any reason
// (no room, a read-only folder, a refused name) leaves the old file byte for
// byte as it was and no temporary file behind.
//
// QSaveFile alone is not enough: its commit() flushes its own buffer and
// renames even when that last flush failed (a full disk), so the old file
// is replaced by a short one. These writers flush and check before they
// commit.
namespace platform {

// Fills the open device; false when the content could not be made or
// written (the file is then left alone).
using FileContentWriter = std::function<bool(QIODevice& device)>;

// Writes the file whole or not at all. True when the file now holds exactly
// what the writer gave; false otherwise, with *error (when given) saying
// why.
bool WriteFileWhole(const QString& path, const FileContentWriter& writer,
                    QString* error = nullptr);

// The same for content that is ready in memory.
bool WriteFileWhole(const QString& path, const QByteArray& content, QString* error = nullptr);

} // namespace platform
