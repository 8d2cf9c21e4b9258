#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class clsResolution;

namespace Qmsglobal {
// The memory 1 to 3 chosen in the memory dialog; 1 at start-up.
extern qint16 MemorySelection;
void InitMemorySlot();
} // namespace Qmsglobal

// Opening the tool's data files and bringing them to the projector, and
// the default data of Option > Reset.
namespace QmscomProc {

// The memory dialog: true on OK, with MemorySelection set. The tool shows
// frmModesel; tests install their own answer (nullptr: frmModesel again).
using MemoryDialogFunction = std::function<bool()>;
void SetMemoryDialog(MemoryDialogFunction dialog);
bool ShowMemoryDialog();

// The name of the default data file of a resolution entry ("wxga2.wr4",
// "wuxga1(p).wr4", "xga3.tgf"): digit 1 to 3 a projector memory, 0 the
// data of the editor (type 1 only). Empty when no row of the table fits
// the entry's size and grid, or for digit 0 of type 0.
QString DefaultDataFileName(const clsResolution& entry, qint16 digit);
// The folder "Default" beside the program.
QString DefaultDataFolder();

// File > Open: 0 or more on success; -1 cancelled at the save question,
// -2 no file chosen, -3 wrong extension, else the procedure's result.
qint32 OpenDataFile();
// The extension dispatch for a chosen path (a work file goes to
// LoadDataFileOnly when workFile is set).
qint32 OpenDataFilePath(const QString& path);
// 0 sent (or tried), -4 wrong geometric type, -5 projector not ready, -6
// memory dialog cancelled.
qint32 OpenTgfFile(const QString& path, bool noDialog);
// 0 sent, -4 file not readable, -5 file does not fit the projector, -6
// projector not reachable or not identified, -7 memory dialog cancelled,
// -8 the send failed.
qint32 OpenWrxFile(const QString& path);
// 0 loaded (and sending tried), -4 header not readable, -5 no resolution
// entry, -6 the projector needs the alternate resolution, -7 file not
// loaded or projector check failed. A failed read leaves resolution,
// correction and history as they were.
qint32 LoadAndSendDataFile(const QString& path, bool alternate, bool fromReset);
// The last file procedure's result (its failure when one failed), -1
// cancelled or a default file missing, -2 projector not connected.
qint32 ResetToDefault();
// 0 loaded, -7 not loaded (a file that fits no entry also resets the
// correction); a header that cannot be read or fits no entry shows its box
// as LoadAndSendDataFile does. Nothing is sent.
qint32 LoadDataFileOnly(const QString& path, bool alternate, bool noRedraw);

} // namespace QmscomProc
