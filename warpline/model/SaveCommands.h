#pragma once

#include <QByteArray>
#include <QString>

class clsCorrectionData;

// The tool's save commands around the correction data file: Save, Save As,
// the Save As after an old file form, the combined save of the .wr4, .wrx
// and .tgf files, the question before unsaved changes are dropped, and the
// main window's placement kept for the settings file.
namespace Qmsglobal {

// The data file last loaded or saved; empty when there is none.
extern QString CurrentDataFile;

// What builds the projector data block of a .tgf file (the inverse
// positions collected, then the block the projector takes). The part of the
// tool that sends warp data installs it; without one no .tgf file is
// written.
class TgfBlockBuilder
{
public:
    virtual ~TgfBlockBuilder() = default;
    // The file's bytes for the correction; false when no block could be
    // built (the builder reports its failures itself).
    virtual bool BuildTgfBlock(clsCorrectionData& data, QByteArray& block) = 0;
};
// Installs the builder (not owned; nullptr: none).
void SetTgfBlockBuilder(TgfBlockBuilder* builder);

// File > Save: to CurrentDataFile, else to a name chosen in the Save
// dialog. 0 saved, -1 the dialog was cancelled, -2 the save failed.
qint16 SaveFile();
// File > Save As: the same, always with the dialog.
qint16 SaveFileAs();
// The Save As offered after a file in the tab form was read: on a
// successful save the path becomes the new file. Always 0.
qint16 SaveConvertedFileAs(QString& path);
// The .wr4 file, and for a correction of geometric type other than 1 the
// .wrx and .tgf files of the same base. 0 when the data file (and the
// point position file) was written: the path becomes CurrentDataFile and
// DataModified is cleared; -1 on failure or for an empty path, which
// change neither.
qint16 SaveDataFiles(QString& path);
// Writes the .tgf file whole or not at all (an existing file stays as it
// was); false when nothing was written, after the write-failure box (text
// 149) when the block was built but could not be written.
bool SaveTgfFile(const QString& path);
// Before unsaved changes are dropped: 0 nothing to save, -1 saved, -2 not
// saved (No), -3 stop here (Cancel, the Save dialog cancelled, or the save
// failed, so the changes are kept).
qint16 ConfirmSaveChanges();

// The main window's placement: window state (0 normal, 1 minimized, 2
// maximized) and its frame in twips.
struct FormPlacement {
    qint32 WindowState = 0;
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
};
// Keeps the state (when keepState) and, for a normal window, the frame in
// the settings.
void StoreWindowPlacement(const FormPlacement& form, bool keepState);

} // namespace Qmsglobal
