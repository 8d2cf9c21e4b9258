#include "platform/SafeWrite.h"

#include <QSaveFile>

namespace platform {

bool WriteFileWhole(const QString& path, const FileContentWriter& writer, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("no file name"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // The destructor of an uncommitted file removes its temporary file.
    if (!writer || !writer(file)) {
        const QString why = file.error() != QFileDevice::NoError
                                ? file.errorString()
                                : QStringLiteral("the content could not be written");
        file.cancelWriting();
        return fail(why);
    }
    // What is still buffered goes out here, where a failure can be seen;
    // commit() would flush it too but rename over the old file regardless.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

bool WriteFileWhole(const QString& path, const QByteArray& content, QString* error)
{
    return WriteFileWhole(
        path,
        [&content](QIODevice& device) { return device.write(content) == content.size(); },
        error);
}

} // namespace platform
