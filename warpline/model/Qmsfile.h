#pragma once

#include <QString>

#include "warpline/model/Qmsmsg.h"

// Names of the correction data file and its companions, the main window's
// file dialog controls and the Save dialog with its overwrite question.
// Paths take both "/" and "\" as separators.
namespace Qmsfile {

// The main window's dialog controls for File > Open and for Save and Save
// As; they keep their values between uses. The Save dialog's filter is
// fixed: "Data Files (*.WR4)|*.wr4|All Files (*.*)|*.*".
extern Qmsmsg::FileDialogControl open_comdlg;
extern Qmsmsg::FileDialogControl save_comdlg;

// The text up to and including the last separator; empty when there is none.
QString GetFolderName(const QString& path);
// The text after the last separator; the whole text when there is none.
QString GetFileName(const QString& path);
// The path less its extension: the text before the last "." of the file
// part; the whole path when the "." is the file part's first character or
// missing.
QString RemoveExtension(const QString& path);
// The data file for a chosen name: a .wrx, .wr4 or .tgf name (any letter
// case) becomes the same base with ".wr4"; any other name gets ".wr4"
// appended.
QString ToDataFileName(const QString& path);
// The files a save to this data file would overwrite (the .wr4 and, unless
// the correction has geometric type 1, the .wrx and the .tgf), each as its
// path, a blank, text 233 and CR LF; empty when none exists.
QString ConfirmOverwrite(const QString& path);

// The folder steps of both dialogs: when the control has no initial folder,
// the folder of its file name; when that is empty too, the per-user folder
// (created). Gives the folder and, when the file name was split, its file
// part.
void TakeDialogFolder(const Qmsmsg::FileDialogControl& dialog, QString* folder, QString* filePart);

// The Save dialog with the overwrite question (Cancel there shows the
// dialog again): the data file name to save to, empty on cancel.
QString ShowSaveDialog(Qmsmsg::FileDialogControl& dialog, const QString& fileName);

// The transfer file of the warp data: "distortion.bin" in the work folder
// ("temp" below the tool's user folder); empty when the tool's folder
// cannot be made.
QString DistortionFilePath();
// The warp data of n bytes as distortion.bin: "SWF" and the memory digit
// (0 for TargetMemory 255), 23h ECh 0Ah 0Ah at 7, the data from 32 and
// their 16-bit sum (high byte first) behind them; the sum goes to
// checksum. The folder is made when missing. A failed write shows text 149
// and gives false.
bool WriteDistortionFile(const QByteArray& data, qint32 n, qint16 targetMemory, quint16& checksum);

} // namespace Qmsfile
