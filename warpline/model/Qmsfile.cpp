/*
 * Splits and rebuilds data file paths, runs the Save dialog until a name is settled or cancelled,
 * and writes the warp data as a framed binary file. A chosen name passes through ToDataFileName to
 * ConfirmOverwrite, and a non-empty list from there leads to the overwrite question. The path
 * helpers share one separator search, so they agree on where the file part begins. The dialog
 * controls outlive a call and carry folder and name into the next one.
 */
#include "warpline/model/Qmsfile.h"

#include <QDir>
#include <QFileInfo>

#include "platform/UserFolders.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/StandLib.h"

namespace Qmsfile {

Qmsmsg::FileDialogControl open_comdlg = {
    QString(), QString(), QStringLiteral("WR4 Files (*.wr4)|*.wr4|All Files (*.*)|*.*"), 1, 1};
Qmsmsg::FileDialogControl save_comdlg = {
    QString(), QString(), QStringLiteral("Data Files (*.WR4)|*.wr4|All Files (*.*)|*.*"), 1, 1};

namespace {

// The later of the two separators wins, so mixed paths split too: in "C:\a/b.wr4" the "/" at 4
// beats the "\" at 2. With neither the result is -1, and callers that add 1 start at 0.
int LastSeparator(const QString& path)
{
    return qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

// The position of the extension's "." in the path, -1 when the file part
// has none or starts with it.
int ExtensionDot(const QString& path)
{
    const int fileStart = LastSeparator(path) + 1;
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot in a folder name must not count: in "C:\v1.2\grid" the last dot is at 5 but the file
    // part starts at 8, so the result is -1.
    return dot > fileStart ? dot : -1;
}

bool IsDataExtension(const QString& extension)
{
    return extension == QLatin1String("wrx") || extension == QLatin1String("wr4")
           || extension == QLatin1String("tgf");
}

// The existing file's line of the overwrite list.
void AddIfExists(QString& list, const QString& path)
{
    if (QFileInfo::exists(path))
        list += path + QLatin1Char(' ') + Qmsmsg::GetText(233) + QLatin1String("\r\n");
}

} // namespace

QString GetFolderName(const QString& path)
{
    return path.left(LastSeparator(path) + 1);
}

QString GetFileName(const QString& path)
{
    return path.mid(LastSeparator(path) + 1);
}

QString RemoveExtension(const QString& path)
{
    const int dot = ExtensionDot(path);
    return dot < 0 ? path : path.left(dot);
}

QString ToDataFileName(const QString& path)
{
    const QString file = GetFileName(path);
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : file.mid(dot + 1).toLower();
    if (!IsDataExtension(extension))
        return path + QLatin1String(".wr4");
    // A bare ".wr4" has its dot at 0 and keeps its whole name as the base, which gives ".wr4.wr4".
    const QString base = dot > 0 ? file.left(dot) : file;
    return GetFolderName(path) + base + QLatin1String(".wr4");
}

QString ConfirmOverwrite(const QString& path)
{
    const QString base = RemoveExtension(path);
    QString list;
    AddIfExists(list, base + QLatin1String(".wr4"));
    if (Qmsglobal::CorrectionData->GeometricType() != 1) {
        AddIfExists(list, base + QLatin1String(".wrx"));
        AddIfExists(list, base + QLatin1String(".tgf"));
    }
    return list;
}

void TakeDialogFolder(const Qmsmsg::FileDialogControl& dialog, QString* folder, QString* filePart)
{
    *folder = dialog.InitDir;
    filePart->clear();
    if (!folder->isEmpty())
        return;
    *folder = GetFolderName(dialog.FileName);
    *filePart = GetFileName(dialog.FileName);
    if (folder->isEmpty()) {
        const QString user = platform::LumoraUserFolder();
        if (!user.isEmpty()) {
            *folder = StandLib::AddPathSeparator(user);
            StandLib::CreateDirectories(*folder);
        }
    }
}

QString ShowSaveDialog(Qmsmsg::FileDialogControl& dialog, const QString& fileName)
{
    QString folder;
    QString filePart;
    // Must be read before InitDir is filled below. It tells whether TakeDialogFolder split the
    // file name, and only then may the file part replace it.
    const bool split = dialog.InitDir.isEmpty();
    TakeDialogFolder(dialog, &folder, &filePart);
    if (!fileName.isEmpty())
        dialog.FileName = fileName;
    else if (split)
        dialog.FileName = filePart;
    dialog.InitDir = folder;
    for (;;) {
        dialog.TitleText = 1;
        const QString chosen = Qmsmsg::ShowFileDialog(Qmsmsg::FileDialogKind::Save, dialog);
        if (chosen.isEmpty())
            return QString();
        const QString dataFile = ToDataFileName(chosen);
        const QString existing = ConfirmOverwrite(dataFile);
        if (existing.isEmpty())
            return dataFile;
        Qmsmsg::Box box;
        box.textNumber = 234;
        box.leadText = existing;
        box.icon = Qmsmsg::Icon::Warning;
        box.buttons = Qmsmsg::Buttons::OkCancel;
        box.defaultAnswer = Qmsmsg::AnswerOk;
        // Any answer but OK goes round again. ShowFileDialog has stored the chosen path in the
        // control, so that path is the next proposal.
        if (Qmsmsg::ShowBox(box) == Qmsmsg::AnswerOk)
            return dataFile;
    }
}

QString DistortionFilePath()
{
    const QString tools = platform::ToolsUserFolder();
    if (tools.isEmpty())
        return QString();
    return tools + QStringLiteral("/temp/distortion.bin");
}

bool WriteDistortionFile(const QByteArray& data, qint32 n, qint16 targetMemory, quint16& checksum)
{
    // Keeps the copy loop inside data: n of -5 gives 0, and n of 10 with 4 bytes gives 4.
    const qint32 count = qBound(0, n, qint32(data.size()));
    // 32 header bytes, the data and 2 sum bytes; header bytes not set below stay zero.
    QByteArray buffer(count + 34, '\0');
    buffer[0] = 'S';
    buffer[1] = 'W';
    buffer[2] = 'F';
    buffer[3] = char('0' + ((targetMemory >= 1 && targetMemory <= 3) ? targetMemory : 0));
    buffer[7] = char(0x23);
    buffer[8] = char(0xEC);
    buffer[9] = char(0x0A);
    buffer[10] = char(0x0A);
    quint16 sum = 0;
    for (qint32 i = 0; i < count; ++i) {
        buffer[32 + i] = data.at(i);
        // The sum wraps at 65536. Data FF FF 02 gives 0200h, stored as 02 at 35 and 00 at 36.
        sum = quint16(sum + quint8(data.at(i)));
    }
    buffer[32 + count] = char(sum >> 8);
    buffer[33 + count] = char(sum & 0xFF);
    // Handed out before the write, so the caller gets the sum even when the write fails.
    checksum = sum;
    const QString path = DistortionFilePath();
    const bool written = !path.isEmpty() && QDir().mkpath(QFileInfo(path).path()) &&
                         StandLib::WriteBinaryFile(path, buffer);
    if (!written)
        Qmsmsg::ShowTextBox(149, Qmsmsg::Icon::Critical);
    return written;
}

} // namespace Qmsfile
