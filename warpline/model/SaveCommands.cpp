#include "warpline/model/SaveCommands.h"

#include "platform/SafeWrite.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/NumberRules.h"
#include "warpline/model/Qmsfile.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Qmsmsg.h"
#include "warpline/model/clsCorrectionData.h"
#include "warpline/model/wrpfile.h"

namespace Qmsglobal {

QString CurrentDataFile;

namespace {

TgfBlockBuilder* g_TgfBuilder = nullptr;

// Step 3 of Save and Save As: the folder becomes the dialogs' folder, then
// the combined save.
qint16 SaveTo(QString& path)
{
    Settings.FilePath = Qmsfile::GetFolderName(path);
    return SaveDataFiles(path) == 0 ? 0 : -2;
}

// Steps 1 and 2 of Save As.
QString ChooseSaveAsName()
{
    if (!CurrentDataFile.isEmpty())
        Qmsfile::save_comdlg.FileName = CurrentDataFile;
    else
        Qmsfile::save_comdlg.InitDir = Settings.FilePath;
    return Qmsfile::ShowSaveDialog(Qmsfile::save_comdlg, QString());
}

} // namespace

void SetTgfBlockBuilder(TgfBlockBuilder* builder)
{
    g_TgfBuilder = builder;
}

qint16 SaveFile()
{
    QString path = CurrentDataFile;
    if (path.isEmpty()) {
        Qmsfile::save_comdlg.InitDir = Settings.FilePath;
        path = Qmsfile::ShowSaveDialog(Qmsfile::save_comdlg, QStringLiteral("*.wr4"));
        if (path.isEmpty())
            return -1;
    }
    return SaveTo(path);
}

qint16 SaveFileAs()
{
    QString path = ChooseSaveAsName();
    if (path.isEmpty())
        return -1;
    return SaveTo(path);
}

qint16 SaveConvertedFileAs(QString& path)
{
    QString chosen = ChooseSaveAsName();
    if (chosen.isEmpty())
        return 0;
    Settings.FilePath = Qmsfile::GetFolderName(chosen);
    // The read has not recomputed the positions yet; the point position
    // file and the data block are written from them.
    CorrectionData->CalcAllPoints(false);
    if (SaveDataFiles(chosen) == 0)
        path = chosen;
    return 0;
}

qint16 SaveDataFiles(QString& path)
{
    if (path.isEmpty())
        return -1;
    const QString base = Qmsfile::RemoveExtension(path);
    BeginBusy();
    bool saved = wrpfile::SaveDataFile(path);
    if (saved && CorrectionData->GeometricType() != 1) {
        saved = wrpfile::WriteWrxFile(base + QLatin1String(".wrx"));
        if (saved)
            SaveTgfFile(base + QLatin1String(".tgf"));
    }
    if (saved) {
        CurrentDataFile = path;
        DataModified = 0;
    }
    EndBusy();
    return saved ? 0 : -1;
}

bool SaveTgfFile(const QString& path)
{
    QByteArray block;
    if (!g_TgfBuilder || !g_TgfBuilder->BuildTgfBlock(*CorrectionData, block))
        return false;
    // The user asked for this file: a write that fails says so (the old
    // file is left as it was).
    if (platform::WriteFileWhole(path, block))
        return true;
    Qmsmsg::ShowTextBox(149, Qmsmsg::Icon::Critical);
    return false;
}

qint16 ConfirmSaveChanges()
{
    if (DataModified == 0)
        return 0;
    switch (Qmsmsg::AskSaveChanges()) {
    case Qmsmsg::AnswerYes:
        // A cancelled dialog or a failed save keeps the changes: stop here.
        return SaveFile() == 0 ? -1 : -3;
    case Qmsmsg::AnswerNo:
        return -2;
    case Qmsmsg::AnswerCancel:
        return -3;
    default:
        return 0;
    }
}

void StoreWindowPlacement(const FormPlacement& form, bool keepState)
{
    if (keepState)
        Settings.DialogWindowState = form.WindowState;
    if (form.WindowState == 1 || form.WindowState == 2)
        return;
    Settings.DialogPosX = qint32(NumberRules::RoundHalfEven(form.Left));
    Settings.DialogPosY = qint32(NumberRules::RoundHalfEven(form.Top));
    Settings.DialogSizeW = qint32(NumberRules::RoundHalfEven(form.Width));
    Settings.DialogSizeH = qint32(NumberRules::RoundHalfEven(form.Height));
}

} // namespace Qmsglobal
