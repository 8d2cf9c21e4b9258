/*
 * Provides folder helpers and bounds-checked access to byte arrays. The copy, fill and integer
 * setters check the whole range with Inside first and then write everything or nothing; the two
 * float setters write whichever bytes fit. Integer and float setters first lay the value out as
 * bytes in the wanted order and then pass them to a shared writer. No state is kept between calls,
 * and the arrays belong to the caller.
 */
#include "warpline/model/StandLib.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstring>

#include "platform/SafeWrite.h"

namespace StandLib {

namespace {

bool IsSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

// Takes qint64 so that position + count can't overflow for 32-bit arguments. A count of 0 is
// allowed even at the very end of the array.
bool Inside(const QByteArray& array, qint64 position, qint64 count)
{
    return position >= 0 && count >= 0 && position + count <= array.size();
}

quint8 ByteAt(const QByteArray& array, int index)
{
    return quint8(array.at(index));
}

} // namespace

// Both application data numbers lead to the same folder here. An unlisted number gives an empty
// text, which callers must check before they append a name.
QString GetSpecialFolderPath(qint32 folder)
{
    QStandardPaths::StandardLocation location;
    switch (folder) {
    case CSIDL_APPDATA:
    case CSIDL_LOCAL_APPDATA:
        location = QStandardPaths::GenericDataLocation;
        break;
    case CSIDL_PERSONAL:
        location = QStandardPaths::DocumentsLocation;
        break;
    case CSIDL_DESKTOPDIRECTORY:
        location = QStandardPaths::DesktopLocation;
        break;
    case CSIDL_MYPICTURES:
        location = QStandardPaths::PicturesLocation;
        break;
    default:
        return QString();
    }
    // The Windows build reads the path into a 256-character buffer: the
    // same limit holds here.
    return QStandardPaths::writableLocation(location).left(255);
}

QString GetAppFilePath(const QString& fileName)
{
    return AddPathSeparator(QCoreApplication::applicationDirPath()) + fileName;
}

// Either kind of slash at the end is accepted as it is. An empty path becomes "/".
QString AddPathSeparator(const QString& path)
{
    if (!path.isEmpty() && IsSeparator(path.at(path.size() - 1)))
        return path;
    return path + QLatin1Char('/');
}

// Creates the folder in front of each separator, so the piece after the last one is taken as a
// file name: "a/b/c.txt" creates a and a/b, while "a/b" creates only a. Folders already made stay
// when a later one fails.
bool CreateDirectories(const QString& path)
{
    if (path.isEmpty())
        return true;
    // The replacement is one character for one, so an index found in path also fits posixPath.
    QString posixPath = path;
    posixPath.replace(QLatin1Char('\\'), QLatin1Char('/'));

    int index = 0;
    const int size = path.size();
    // "\\server\share\": server and share make the first folder.
    if (size >= 2 && IsSeparator(path.at(0)) && IsSeparator(path.at(1))) {
        int found = 0;
        index = 2;
        // Stops on the second separator without stepping past it. For "\\srv\data\x\" that is
        // index 10, so the share is "//srv/data"; the loop below then goes on at 11 and creates x.
        while (index < size && found < 2) {
            if (IsSeparator(path.at(index)))
                ++found;
            if (found < 2)
                ++index;
        }
        if (found < 2)
            return true; // no folder below the share
        const QString share = posixPath.left(index);
        if (!QFileInfo(share).isDir() && !QDir().mkdir(share))
            return false;
        ++index;
    }
    for (; index < size; ++index) {
        // A separator at index 0 is the root, with no folder name before it.
        if (!IsSeparator(path.at(index)) || index == 0)
            continue;
        const QString folder = posixPath.left(index);
        if (folder.endsWith(QLatin1Char('/')))
            continue; // two separators in a row
        if (QFileInfo(folder).isDir())
            continue;
        if (!QDir().mkdir(folder))
            return false;
    }
    return true;
}

// Removes the folder with all its contents. A missing path or a plain file is left alone, and the
// caller gets no result.
void DeleteFolder(const QString& path)
{
    QString posixPath = path;
    posixPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo(posixPath).isDir())
        QDir(posixPath).removeRecursively();
}

bool CopyBytes(QByteArray& destination, qint16 destinationPos,
               const QByteArray& source, qint16 sourcePos, qint16 count)
{
    return CopyBytesL(destination, destinationPos, source, sourcePos, count);
}

bool CopyBytesL(QByteArray& destination, qint32 destinationPos,
                const QByteArray& source, qint32 sourcePos, qint32 count)
{
    if (!Inside(destination, destinationPos, count) || !Inside(source, sourcePos, count))
        return false;
    // memmove, not memcpy, because source and destination may be the same array with overlapping
    // ranges.
    if (count > 0)
        std::memmove(destination.data() + destinationPos, source.constData() + sourcePos, size_t(count));
    return true;
}

qint32 CopyBytesSum(QByteArray& destination, qint32 destinationPos,
                    const QByteArray& source, qint32 sourcePos, qint32 count)
{
    if (!Inside(destination, destinationPos, count) || !Inside(source, sourcePos, count))
        return -1;
    // Summed before the copy, since an overlapping copy could change the source bytes. The result
    // is 0 to 65535, which keeps -1 free for a bad range: 300 bytes of 255 make 76500 and return
    // 10964.
    quint32 sum = 0;
    for (qint32 i = 0; i < count; ++i)
        sum += ByteAt(source, sourcePos + i);
    CopyBytesL(destination, destinationPos, source, sourcePos, count);
    return qint32(sum % 65536u);
}

// Only the low byte of value is used, so 1FFh and -1 both fill with FFh.
bool FillBytes(QByteArray& destination, qint16 position, qint32 value, qint16 count)
{
    if (!Inside(destination, position, count))
        return false;
    if (count > 0)
        std::memset(destination.data() + position, int(value & 0xFF), size_t(count));
    return true;
}

namespace {

bool WriteBytes(QByteArray& array, qint64 position, const quint8* bytes, int count)
{
    if (!Inside(array, position, count))
        return false;
    for (int i = 0; i < count; ++i)
        array[int(position) + i] = char(bytes[i]);
    return true;
}

// Checks each byte by itself. Four bytes at position 8 of a 10-byte array store the first two; at
// position -1 the last three go to elements 0 to 2.
void WriteBytesClipped(QByteArray& array, qint64 position, const quint8* bytes, int count)
{
    for (int i = 0; i < count; ++i) {
        if (Inside(array, position + i, 1))
            array[int(position) + i] = char(bytes[i]);
    }
}

// Highest byte first: 258 (0102h) in two bytes gives 01 02, where LittleEndian gives 02 01.
void BigEndian(quint32 value, int count, quint8* bytes)
{
    for (int i = 0; i < count; ++i)
        bytes[i] = quint8(value >> (8 * (count - 1 - i)));
}

void LittleEndian(quint32 value, int count, quint8* bytes)
{
    for (int i = 0; i < count; ++i)
        bytes[i] = quint8(value >> (8 * i));
}

quint32 FloatBits(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

bool SetWordBE(qint16 value, QByteArray& array, qint16 position)
{
    quint8 bytes[2];
    // The cast to unsigned keeps the two's complement bits, so -2 is stored as FF FE.
    BigEndian(quint16(value), 2, bytes);
    return WriteBytes(array, position, bytes, 2);
}

bool SetWordLE(qint16 value, QByteArray& array, qint16 position)
{
    return SetWordLEL(value, array, position);
}

bool SetWordLEL(qint16 value, QByteArray& array, qint32 position)
{
    quint8 bytes[2];
    LittleEndian(quint16(value), 2, bytes);
    return WriteBytes(array, position, bytes, 2);
}

bool SetDWordBE(qint32 value, QByteArray& array, qint16 position)
{
    quint8 bytes[4];
    BigEndian(quint32(value), 4, bytes);
    return WriteBytes(array, position, bytes, 4);
}

bool SetDWordLE(qint32 value, QByteArray& array, qint16 position)
{
    return SetDWordLEL(value, array, position);
}

bool SetDWordLEL(qint32 value, QByteArray& array, qint32 position)
{
    quint8 bytes[4];
    LittleEndian(quint32(value), 4, bytes);
    return WriteBytes(array, position, bytes, 4);
}

// Unlike the integer setters it gives no result, so a caller that needs all four bytes must make
// sure of the room itself.
void SetSingleBE(float value, QByteArray& array, qint16 position)
{
    quint8 bytes[4];
    BigEndian(FloatBits(value), 4, bytes);
    WriteBytesClipped(array, position, bytes, 4);
}

void SetSingleLEL(float value, QByteArray& array, qint32 position)
{
    quint8 bytes[4];
    LittleEndian(FloatBits(value), 4, bytes);
    WriteBytesClipped(array, position, bytes, 4);
}

// Both ends are included, unlike the count taken by Qmssub::CalcHexCheckSum. A negative first
// starts at 0, and last below first gives 0. Bytes 80h, 90h and 01h add up to 111h and return 11h.
quint8 CalcCheckSum(const QByteArray& array, qint16 first, qint16 last)
{
    quint32 sum = 0;
    for (int i = qMax<int>(first, 0); i <= last && i < array.size(); ++i)
        sum += ByteAt(array, i);
    return quint8(sum & 0xFF);
}

bool WriteBinaryFile(const QString& path, const QByteArray& bytes)
{
    return platform::WriteFileWhole(path, bytes);
}

bool IsTgfData(const QByteArray& bytes)
{
    // The tag fills bytes 185 to 188, hence the minimum of 189. Nothing else is examined, so true
    // says nothing about the rest of the data.
    return bytes.size() >= 189 && bytes.mid(185, 4) == QByteArrayLiteral("TGD0");
}

} // namespace StandLib
