#pragma once

#include <QString>
#include <QTextStream>

#include <functional>

#include "warpline/model/Qmsmsg.h"

// The tool's text-file layer and its locale-free number text.
//
// Two file kinds exist, named by their key (compared exactly): "wrp4", the
// correction data file (Latin-1 text), and "ini", the tool's settings file
// (UTF-16 little-endian with a byte-order mark). Reading hands every line to
// the kind's parser until the end of the file or the first empty line, then
// runs the kind's header and value checks; writing checks the target, then
// hands a stream to the kind's writer. Failures are reported in error boxes
// (Qmsmsg) where they happen; the results only say whether the call worked.
namespace Qmscheck {

// The procedures a file kind supplies.
struct KindHooks {
    // Resets the kind's reader state before a file is read.
    std::function<void()> resetParser;
    // Parses one line (without its line end): 0 or more goes on, a negative
    // value rejects the file. The layer turns -9 into -12, -10 into -2,
    // keeps -13 and makes every other negative value -8.
    std::function<qint32(const QString& line)> parseLine;
    // After the last line: 0 when the header checks pass, else the file
    // result code to report (-2, -3, ...).
    std::function<qint32()> checkHeader;
    // After the header check: false reports -8.
    std::function<bool()> checkValues;
    // Writes the whole file into the stream (lines ended by WriteLine);
    // false when a write failed.
    std::function<bool(QTextStream& stream)> writeBody;
    // "wrp4" only, both optional: after a successful read, when
    // isCurrentForm gives false, saveConvertedFileAs is called with the
    // caller's path variable (which it may change).
    std::function<bool()> isCurrentForm;
    std::function<void(QString& path)> saveConvertedFileAs;
};

// Installs the hooks of the "wrp4" kind (the correction data file). Until
// then reading and writing that kind fail.
void SetWrp4Hooks(const KindHooks& hooks);

// Free space a kind needs on the target's drive, in bytes.
constexpr qint64 RequiredFreeSpace = 2048;

// Reads the free space of the drive that holds a path; -1 when it can't be
// had. Tests install their own; nullptr restores the file system's.
using FreeSpaceProbe = std::function<qint64(const QString& path)>;
void SetFreeSpaceProbe(FreeSpaceProbe probe);

// Reads a file of the kind. True when every line was accepted and both
// checks passed. A missing "ini" file gives false without a message.
bool ReadTextFile(QString& path, const QString& kind);

// Writes a file of the kind. A target that is read-only, hidden (a dot
// name), not an ordinary file or folder, a folder or a symbolic link is
// refused (-7), as is a drive with less than RequiredFreeSpace free (-4);
// both leave an existing file untouched. The content is written whole or
// not at all (platform::WriteFileWhole), so a write that fails, also on a
// disk that fills while it runs, leaves an existing file byte for byte as
// it was; a file this call created is removed again after any failure.
bool WriteTextFile(const QString& path, const QString& kind);

// Writes one line and its CR LF; false when the stream has failed.
bool WriteLine(QTextStream& stream, const QString& line);

// The Open dialog for a data file: the filter follows the correction's
// geometric type (type 1: .wr4 files; others also .wrx and .tgf, and the
// name "*.*" when that filter was chosen last). The chosen full path, the
// empty text on cancel.
QString ShowOpenDialog(Qmsmsg::FileDialogControl& dialog, const QString& fileName);

// Internal steps of the layer, one per hook; the parser and the checks show
// the box of a failing code themselves.
void ResetParser(const QString& kind);
bool ParseTextLine(const QString& kind, const QString& line);
bool CheckFileHeader(const QString& kind);
bool CheckFileValues(const QString& kind);
bool WriteTextBody(const QString& kind, QTextStream& stream);

// Reads a number written with the given decimal separator, independent of
// the regional settings: an optional "-", a whole part, an optional fraction
// after the separator and an optional exponent after "e" or "E". Any
// malformed text ("", "abc", "5.", "1e") gives 0.
double TextToDouble(const QString& text, const QString& separator);

// Writes a number with at most 15 significant digits and the given decimal
// separator (never the locale's); fractionDigits > 0 pads the fraction with
// zeros to that many digits (a longer fraction stays as it is).
QString DoubleToText(double value, const QString& separator, qint16 fractionDigits);

// True when the text converts to a 16-bit signed integer by the platform's
// numeric conversion (blanks, sign, a fraction rounded half to even, "&H").
bool IsIntegerText(const QString& text);

} // namespace Qmscheck
