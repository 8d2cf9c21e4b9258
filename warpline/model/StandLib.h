#pragma once

#include <QByteArray>
#include <QString>

// Small routines the whole tool leans on: special folders and paths, folder
// creation and deletion, byte-array copies and fills, values written into
// byte arrays in either byte order, and the one-byte sum of projector
// frames. Byte arrays belong to the caller; no routine keeps state.
//
// Positions and counts typed qint16 reach at most element 32767, those typed
// qint32 the whole array. The integer writers and the copies write only when
// every byte lies inside the array and return false otherwise (nothing is
// written then); the floating-point writers skip the bytes that fall outside.
namespace StandLib {

// The Windows special-folder numbers that the tool asks for.
enum SpecialFolder : qint32 {
    CSIDL_DESKTOPDIRECTORY = 0x10,
    CSIDL_PERSONAL = 0x05,        // the user's documents
    CSIDL_APPDATA = 0x1A,         // per-user application data
    CSIDL_LOCAL_APPDATA = 0x1C,
    CSIDL_MYPICTURES = 0x27,
};

// The path of a special folder, without creating it; the empty text for a
// number this platform has no folder for.
QString GetSpecialFolderPath(qint32 folder);

// AddPathSeparator(program folder) + name.
QString GetAppFilePath(const QString& fileName);

// The path with a separator appended unless it already ends with "\" or
// "/". The separator appended is "/", the one this platform's paths take.
QString AddPathSeparator(const QString& path);

// Creates the missing folders of a path whose folders end in "\" or "/"
// (a last part without a separator is not a folder). "\\server\share" and
// "//server/share" count as one first folder. Stops at the first folder that
// cannot be created. Returns true when every folder of the path exists
// afterwards.
bool CreateDirectories(const QString& path);

// Deletes a folder with everything in it; errors are ignored.
void DeleteFolder(const QString& path);

bool CopyBytes(QByteArray& destination, qint16 destinationPos,
               const QByteArray& source, qint16 sourcePos, qint16 count);
bool CopyBytesL(QByteArray& destination, qint32 destinationPos,
                const QByteArray& source, qint32 sourcePos, qint32 count);
// Copies like CopyBytesL and returns the sum of the copied bytes modulo
// 65536; -1 when a byte lies outside either array (nothing is copied).
qint32 CopyBytesSum(QByteArray& destination, qint32 destinationPos,
                    const QByteArray& source, qint32 sourcePos, qint32 count);
bool FillBytes(QByteArray& destination, qint16 position, qint32 value, qint16 count);

bool SetWordBE(qint16 value, QByteArray& array, qint16 position);
bool SetWordLE(qint16 value, QByteArray& array, qint16 position);
bool SetWordLEL(qint16 value, QByteArray& array, qint32 position);
bool SetDWordBE(qint32 value, QByteArray& array, qint16 position);
bool SetDWordLE(qint32 value, QByteArray& array, qint16 position);
bool SetDWordLEL(qint32 value, QByteArray& array, qint32 position);
void SetSingleBE(float value, QByteArray& array, qint16 position);
void SetSingleLEL(float value, QByteArray& array, qint32 position);

// Writes exactly the bytes as the file's content (replacing the file
// through platform::WriteFileWhole, so a failed write leaves the old file
// whole); false on any file error.
bool WriteBinaryFile(const QString& path, const QByteArray& bytes);
// True when bytes 185 .. 188 are "TGD0" (a .tgf block).
bool IsTgfData(const QByteArray& bytes);

// The sum of the elements first to last (both included) modulo 256;
// positions outside the array are skipped.
quint8 CalcCheckSum(const QByteArray& array, qint16 first, qint16 last);

} // namespace StandLib
