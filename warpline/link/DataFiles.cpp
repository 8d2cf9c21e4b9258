/*
 * Opens correction data files and sends their contents to the projector, or restores the
 * projector's memories from a folder of default files. A path is routed by its extension: TGF
 * files go to the sender directly, WRX files are checked against the grid the projector reports,
 * and WR4 files are loaded into the editor and, except for work files, sent on. These routes share
 * the Qmsglobal editor state, so the resolution entry and the parser flag must be set before a
 * file is read, and points and shape are recalculated after it. Functions return 0 for success and
 * a negative code for failure, and the meaning of a code differs from one function to the next.
 */
#include "warpline/link/DataFiles.h"

#include <QFileInfo>

#include "warpline/link/Qmscom.h"
#include "warpline/link/QmscomProc.h"
#include "warpline/link/QmsmsgShell.h"
#include "warpline/link/Qmsresource.h"
#include "warpline/link/WarpData.h"
#include "warpline/link/frmModesel.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/EditorServices.h"
#include "warpline/model/Qmscheck.h"
#include "warpline/model/Qmsfile.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/SaveCommands.h"
#include "warpline/model/StandLib.h"
#include "warpline/model/UndoRedoLib.h"
#include "warpline/model/wrpfile.h"

namespace Qmsglobal {

qint16 MemorySelection = 1;

void InitMemorySlot()
{
    MemorySelection = 1;
}

} // namespace Qmsglobal

namespace QmscomProc {

namespace {

// Empty until SetMemoryDialog is called; while empty, ShowMemoryDialog falls back to the
// frmModesel form.
MemoryDialogFunction g_MemoryDialog;

struct DefaultRow
{
    qint32 width, height, columns, rows;
    qint16 type;
    const char* base;
    bool portrait; // "(p)" after the digit
};

// Size alone does not identify a row: 1280 by 800 appears with a 17 by 11 grid for type 0 and with
// an 81 by 51 grid for type 1. A lookup therefore has to match size, grid and type together.
constexpr DefaultRow kDefaultRows[] = {
    {1024, 768, 17, 13, 0, "xga", false},    {1280, 800, 17, 11, 0, "wxga", false},
    {1920, 1200, 17, 11, 0, "wuxga", false}, {1024, 768, 65, 49, 1, "xga", false},
    {1280, 800, 81, 51, 1, "wxga", false},   {1920, 1200, 121, 76, 1, "wuxga", false},
    {1920, 1088, 121, 69, 1, "fhd", false},  {3840, 2176, 61, 35, 1, "4kuhd", false},
    {4096, 2176, 65, 35, 1, "dci4k", false}, {2560, 1792, 21, 15, 1, "wuxga", true},
    {1792, 1152, 15, 19, 1, "wxga", true},   {1280, 1024, 21, 17, 1, "xga", true},
};

// Visits each grid point once, so a 17 by 13 grid gives 221 calculations and an empty grid none.
void RecomputePoints(clsCorrectionData& data)
{
    for (qint32 v = 0; v < data.GridVertical(); ++v)
        for (qint32 h = 0; h < data.GridHorizontal(); ++h)
            data.CorrectionPoint(h, v).CalcCurrentPosition();
}

// Only probes the projector. The connection is closed again whatever the outcome, so a caller that
// wants to send must open it anew.
bool ProjectorReady()
{
    const bool ready = Qmsglobal::OpenProjector() && Qmsglobal::CheckProjectorReady();
    Qmsglobal::CloseProjector();
    return ready;
}

// What a data file read changes, kept so that a failed read can put it
// back.
struct EditorSnapshot
{
    qint32 id = 0;
    clsCorrectionData data;
    qint16 inverseMode = 0;
    qint16 directForm = 0;
    qint16 resolutionSetting = 0;
    bool olderParser = false;
    std::vector<bool> userColumns, userRows;
    clsUndo history;

    static EditorSnapshot Take()
    {
        EditorSnapshot s;
        s.id = Qmsglobal::ResolutionList.CurrentID();
        s.data = *Qmsglobal::CorrectionData;
        s.inverseMode = Qmsglobal::InverseMode;
        s.directForm = Qmsglobal::DirectFormFlag;
        s.resolutionSetting = Qmsglobal::Settings.ResolutionID;
        s.olderParser = wrpfile::UseOlderParser;
        s.userColumns = Qmsglobal::UserGridColumn;
        s.userRows = Qmsglobal::UserGridRow;
        s.history = UndoRedoLib::CurrentHistory();
        return s;
    }

    // Order matters here: the entry and its data go back before SelectResolution runs, and the
    // mode flags and the resolution setting are written after it, so the saved values win over
    // whatever that call sets. The redraw comes last, when the state is complete.
    void Restore() const
    {
        Qmsglobal::ResolutionList.SetCurrentID(id);
        *Qmsglobal::CorrectionData = data;
        Qmsglobal::SelectResolution(id);
        Qmsglobal::InverseMode = inverseMode;
        Qmsglobal::DirectFormFlag = directForm;
        Qmsglobal::Settings.ResolutionID = resolutionSetting;
        wrpfile::UseOlderParser = olderParser;
        Qmsglobal::UserGridColumn = userColumns;
        Qmsglobal::UserGridRow = userRows;
        UndoRedoLib::CurrentHistory() = history;
        Qmsglobal::UpdateGridEditState();
        Qmsglobal::InitThinGrid();
        Qmsglobal::frmImage().Redraw();
    }
};

// Steps 1 to 3 of a data file's load: the resolution entry of the file,
// or the failure (reported when report is set).
qint32 FileEntry(const QString& path, bool alternate, bool report, qint16& type)
{
    type = 0;
    qint32 columns = 0, rows = 0, width = 0, height = 0;
    const qint16 header = wrpfile::ReadDataFileHeader(path, type, columns, rows, width, height);
    if (header < 0) {
        if (report)
            Qmsmsg::ShowError(5, header == -2 ? -13 : -8);
        return -4;
    }
    // For type 0 the size is chosen from the grid, replacing whatever the header gave. A 17 by 13
    // grid means 1024 by 768; any other grid, such as 17 by 11, fits two sizes, and the alternate
    // flag picks 1280 by 800 instead of 1920 by 1200.
    if (type == 0) {
        if (columns == 17 && rows == 13) {
            width = 1024;
            height = 768;
        } else if (alternate) {
            width = 1280;
            height = 800;
        } else {
            width = 1920;
            height = 1200;
        }
    }
    const qint32 id = Qmsglobal::ResolutionList.GetResolutionID(type, width, height,
                                                                qint16(columns), qint16(rows));
    if (id < 0) {
        if (report)
            Qmsmsg::ShowError(5, -8);
        return -5;
    }
    return id;
}

// Step 7 of the load: the entry's working values, every point and the
// shape.
void FinishLoad()
{
    Qmsglobal::SelectResolution(Qmsglobal::ResolutionList.CurrentID());
    RecomputePoints(*Qmsglobal::CorrectionData);
    Qmsglobal::CalcShapePoints(false);
}

qint32 Dispatch(const QString& path, bool workFile)
{
    // Upper case makes the match independent of case, and suffix() takes only the text after the
    // last dot, so "a.b.wr4" is handled as WR4.
    const QString extension = QFileInfo(path).suffix().toUpper();
    if (extension == QLatin1String("TGF"))
        return OpenTgfFile(path, false);
    if (extension == QLatin1String("WRX"))
        return OpenWrxFile(path);
    if (extension == QLatin1String("WR4")) {
        qint32 result = 0;
        if (workFile) {
            result = LoadDataFileOnly(path, false, false);
        } else {
            result = LoadAndSendDataFile(path, false, false);
            // Here -6 means that the connected projector did not suit the 1920 by 1200 reading of
            // a type 0 file. The same file is then tried once more as 1280 by 800.
            if (result == -6)
                result = LoadAndSendDataFile(path, true, false);
        }
        Qmsglobal::frmImage().UpDatefrmImage();
        return result;
    }
    Qmsmsg::ShowTextBox(232, Qmsmsg::Icon::Critical);
    return -3;
}

} // namespace

void SetMemoryDialog(MemoryDialogFunction dialog)
{
    g_MemoryDialog = std::move(dialog);
}

bool ShowMemoryDialog()
{
    if (g_MemoryDialog)
        return g_MemoryDialog();
    return frmModesel::ShowDialog();
}

// Builds the name from the matching row, or returns an empty string if no row matches or the digit
// is out of range. For example, a type 1 entry of 1920 by 1200 with a 121 by 76 grid and digit 2
// gives "wuxga2.wr4".
QString DefaultDataFileName(const clsResolution& entry, qint16 digit)
{
    for (const DefaultRow& row : kDefaultRows) {
        if (row.width != entry.ResolutionWidth || row.height != entry.ResolutionHeight ||
            row.columns != entry.GridHorizontal || row.rows != entry.GridVertical ||
            row.type != entry.GeometricType)
            continue;
        // Type 0 entries have files for digits 1 to 3 only; digit 0 is valid for the other rows.
        if (row.type == 0 && (digit < 1 || digit > 3))
            return QString();
        if (digit < 0 || digit > 3)
            return QString();
        return QString::fromLatin1(row.base) + QString::number(digit) +
               (row.portrait ? QStringLiteral("(p)") : QString()) +
               (row.type == 0 ? QStringLiteral(".tgf") : QStringLiteral(".wr4"));
    }
    return QString();
}

QString DefaultDataFolder()
{
    return StandLib::AddPathSeparator(Qmsresource::ProgramFolder()) + QStringLiteral("Default");
}

qint32 OpenDataFile()
{
    // Asked before the file dialog, because opening a file can replace the data being edited; -3
    // abandons the command.
    if (Qmsglobal::ConfirmSaveChanges() == -3)
        return -1;
    Qmsfile::open_comdlg.InitDir = Qmsglobal::Settings.FilePath;
    const QString path = Qmscheck::ShowOpenDialog(Qmsfile::open_comdlg, QStringLiteral("*.wr4"));
    if (path.isEmpty())
        return -2;
    Qmsglobal::Settings.FilePath = Qmsfile::GetFolderName(path);
    return Dispatch(path, false);
}

qint32 OpenDataFilePath(const QString& path)
{
    return Dispatch(path, true);
}

// With noDialog set, the memory is not asked for and TargetMemory must already hold the
// destination, as ResetToDefault arranges before each call.
qint32 OpenTgfFile(const QString& path, bool noDialog)
{
    // A TGF file is refused while the editor holds type 1 data, before the projector is contacted.
    if (Qmsglobal::CorrectionData->GeometricType() == 1) {
        Qmsmsg::ShowTextBox(273, Qmsmsg::Icon::Critical);
        return -4;
    }
    if (!ProjectorReady())
        return -5;
    if (!noDialog) {
        if (!ShowMemoryDialog())
            return -6;
        Qmscom::TargetMemory = Qmsglobal::MemorySelection;
    }
    StandLib::SendTgfFile(path);
    return 0;
}

qint32 OpenWrxFile(const QString& path)
{
    if (!ProjectorReady())
        return -6;
    qint32 code = 0, width = 0, height = 0, columns = 0, rows = 0;
    qint16 type = 0;
    if (ReadProjectorGrid(code, type, width, height, columns, rows) != 0)
        return -6;
    // The dialog's choice applies to this one send. Every exit after the dialog is accepted goes
    // through finish, which puts the earlier selection back.
    const qint16 kept = Qmsglobal::MemorySelection;
    if (!ShowMemoryDialog())
        return -7;
    const auto finish = [kept](qint32 result) {
        Qmsglobal::MemorySelection = kept;
        return result;
    };
    if (!wrpfile::ReadWrxFile(path) || !Qmsglobal::FileCorrectionData) {
        Qmsmsg::ShowTextBox(148, Qmsmsg::Icon::Critical);
        return finish(-4);
    }
    clsCorrectionData& file = *Qmsglobal::FileCorrectionData;
    // Type and grid must both equal what the projector reported, since the file's points are sent
    // as they are and not fitted to another grid.
    if (file.GeometricType() != type) {
        Qmsmsg::ShowTextBox(273, Qmsmsg::Icon::Critical);
        return finish(-5);
    }
    if (file.GridHorizontal() != columns || file.GridVertical() != rows) {
        Qmsmsg::ShowTextBox(274, Qmsmsg::Icon::Critical);
        return finish(-5);
    }
    // Works on the file's own data, not on the editor's CorrectionData.
    RecomputePoints(file);
    // The earlier readiness check closed its connection, so the projector is opened and checked
    // again for the send.
    if (!Qmsglobal::OpenProjector() || !Qmsglobal::CheckProjectorReady()) {
        Qmsglobal::CloseProjector();
        return finish(-6);
    }
    const qint16 memory = Qmsglobal::MemorySelection;
    Qmscom::TargetMemory = memory;
    Qmsglobal::CollectInversePositions(true);
    const bool sent = type == 1 ? Qmsglobal::SendWarpData(QString(), true)
                                : Qmsglobal::SendTgfData(QString(), true);
    Qmsglobal::CloseProjector();
    Qmsglobal::SelectResolution(Qmsglobal::ResolutionList.CurrentID());
    // A send that failed is a failure of the command.
    return finish(sent ? 0 : -8);
}

// Loads the file into the editor and sends it. With fromReset set, the current file name, undo
// history and modified flag are left alone, and the projector check for 1920 by 1200 is skipped.
qint32 LoadAndSendDataFile(const QString& path, bool alternate, bool fromReset)
{
    qint16 type = 0;
    const qint32 id = FileEntry(path, alternate, true, type);
    if (id < 0)
        return id;
    // Taken before ChangeResolution, so that it holds the state from before the load.
    const EditorSnapshot before = EditorSnapshot::Take();
    Qmsglobal::ChangeResolution(id, false);
    Qmsglobal::UpdateInverseMode();
    // Must be set before LoadDataFile reads the file; type 1 is the only type read with the newer
    // parser.
    wrpfile::UseOlderParser = type != 1;
    QString file = path;
    if (!wrpfile::LoadDataFile(file)) {
        // The file is not taken: the editor goes back to what it showed.
        before.Restore();
        return -7;
    }
    const clsResolution& entry = Qmsglobal::ResolutionList.Resolution(id);
    // Reached with this size only when alternate is false for type 0. The second pass from
    // Dispatch selects 1280 by 800 and skips this test, so the retry cannot repeat itself.
    if (!fromReset && type == 0 && entry.ResolutionWidth == 1920 &&
        entry.ResolutionHeight == 1200) {
        const qint16 connected = ConnectProjector(true, false);
        if (connected == 1)
            return -6;
        if (connected < 0)
            return -7;
        Qmsglobal::CloseProjector();
    }
    FinishLoad();
    if (!fromReset) {
        Qmsglobal::CurrentDataFile = path;
        Qmsglobal::frmImage().Redraw();
    }
    // Raised only around the send and lowered straight after it, so later sends do not inherit it.
    Qmsglobal::ConfirmResolutionChange = true;
    qint16 toMemory = fromReset ? 1 : 0;
    SendCorrectionData(toMemory);
    Qmsglobal::ConfirmResolutionChange = false;
    if (!fromReset) {
        UndoRedoLib::ClearUndoData();
        Qmsglobal::DataModified = 0;
        Qmsglobal::frmImage().UpdateButtonImage();
    }
    return 0;
}

qint32 ResetToDefault()
{
    if (Qmsglobal::ConfirmSaveChanges() == -3)
        return -1;
    if (ConnectProjector(false, false) < 0) {
        Qmsglobal::CloseProjector();
        return -2;
    }
    Qmsglobal::frmImage().UpdateTargetView();
    Qmsglobal::CloseProjector();
    // A copy, because each load below may change the current entry while the file names must keep
    // following the one the reset began with.
    const clsResolution entry =
        Qmsglobal::ResolutionList.Resolution(Qmsglobal::ResolutionList.CurrentID());
    const QString folder = StandLib::AddPathSeparator(DefaultDataFolder());
    // An unknown name stays empty instead of becoming the bare folder path, so that missing can
    // recognise it.
    const auto fileOf = [&](qint16 digit) {
        const QString name = DefaultDataFileName(entry, digit);
        return name.isEmpty() ? QString() : folder + name;
    };
    const auto missing = [](const QString& path) {
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return false;
        Qmsmsg::ShowTextBox(293, Qmsmsg::Icon::Critical);
        return true;
    };
    const bool alternate = entry.ResolutionWidth == 1280 && entry.ResolutionHeight == 800 &&
                           Qmsglobal::CorrectionData->GeometricType() == 0;
    qint32 result = 0;
    for (qint16 memory = 1; memory <= 3; ++memory) {
        const QString path = fileOf(memory);
        if (missing(path))
            return -1;
        Qmscom::TargetMemory = memory;
        if (QFileInfo(path).suffix().compare(QLatin1String("tgf"), Qt::CaseInsensitive) == 0)
            result = OpenTgfFile(path, true);
        else
            result = LoadAndSendDataFile(path, alternate, true);
        // A failed step ends the reset with its failure.
        if (result < 0)
            return result;
    }
    // Type 0 has no file for digit 0, so its reset ends with the third memory.
    if (entry.GeometricType == 0)
        return result;
    const QString path = fileOf(0);
    if (missing(path))
        return -1;
    Qmscom::TargetMemory = 255;
    result = LoadAndSendDataFile(path, false, true);
    if (result < 0)
        return result;
    if (Qmsglobal::OpenProjector()) {
        Qmscom::CurrentCorrectionMode = 0;
        Qmscom::WriteGeometricMode();
    }
    Qmsglobal::CloseProjector();
    return result;
}

// Loads a file into the editor without sending it. Any failure returns -7, whichever step it came
// from.
qint32 LoadDataFileOnly(const QString& path, bool alternate, bool noRedraw)
{
    qint16 type = 0;
    // A work file whose header cannot be read or that fits no entry shows
    // the box File > Open would: a failed read is never silent.
    const qint32 id = FileEntry(path, alternate, true, type);
    if (id < 0) {
        // A work file that fits no entry: the correction starts afresh.
        Qmsglobal::InitCorrectionData();
        return -7;
    }
    Qmsglobal::ApplyProjectorResolution(id);
    Qmsglobal::UpdateInverseMode();
    wrpfile::UseOlderParser = type != 1;
    QString file = path;
    if (!wrpfile::LoadDataFile(file))
        return -7;
    FinishLoad();
    if (!noRedraw)
        Qmsglobal::frmImage().Redraw();
    Qmsglobal::frmImage().UpdateButtonImage();
    return 0;
}

} // namespace QmscomProc
