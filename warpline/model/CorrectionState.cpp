/*
 * Holds the correction being edited and the state that depends on its resolution: grid size, panel
 * size, user grid, inverse mode and the listed-model flag. A resolution change runs through
 * SwitchResolution, which resets the correction, makes the new entry current and then rebuilds
 * everything derived from it. Sending and the busy display go through an installed
 * CorrectionSender, so this code works without a link: with none set, busy calls do nothing and a
 * send returns false.
 */
#include "warpline/model/CorrectionState.h"

#include "warpline/model/EditorServices.h"
#include "warpline/model/Moves.h"
#include "warpline/model/Profile.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Qmsmsg.h"
#include "warpline/model/Qmssub.h"
#include "warpline/model/Selection.h"
#include "warpline/model/UndoRedoLib.h"
#include "warpline/model/inifile.h"

namespace Qmsglobal {

clsResolutionList ResolutionList;
std::unique_ptr<clsCorrectionData> CorrectionData = std::make_unique<clsCorrectionData>();
std::unique_ptr<clsCorrectionData> FileCorrectionData;

qint16 GridCountX = 65;
qint16 GridCountY = 49;
double PanelWidth = 1024;
double PanelHeight = 768;

qint16 InverseMode = 0;
qint16 DirectFormFlag = 0;

std::vector<bool> UserGridColumn;
std::vector<bool> UserGridRow;

bool ListedModel = false;
// The project's model codes of the shipped profile, then codes kept for
// models of the family still to come.
const std::array<const char*, 7> ListedModelCodes = {
    "130010", "150010", "170010", "190010", "1A0010", "1B0010", "1C0010",
};

// True only while SendCurrentCorrection runs.
bool ConfirmResolutionChange = false;
qint16 CurrentProjectorSlot = 1;
qint16 DataModified = 0;

namespace {

CorrectionSender* g_Sender = nullptr;

// The settings reader evaluates the listed-model flag after every
// "ModelCode" line.
const bool g_HookInstalled = [] {
    // Runs during static initialisation, so no start-up code has to install the hook.
    inifile::SetModelCodeHook(&IsListedModel);
    return true;
}();

// The user grid of the current entry from the grid masks: a column (row)
// is in it when its mask value is neither 0 nor -1.
void FillUserGrid()
{
    // Entries 0 to 2 have no mask and keep the cleared grid; entry 3 uses mask 0. SizeUserGrid has
    // to run first, because the flags are written by index into vectors it sizes.
    const qint32 id = ResolutionList.CurrentID();
    if (id <= 2)
        return;
    const auto& maskX = GridMaskX[size_t(id - 3)];
    const auto& maskY = GridMaskY[size_t(id - 3)];
    const qint32 columns = CorrectionData->GridHorizontal();
    const qint32 rows = CorrectionData->GridVertical();
    for (qint32 c = 0; c < columns && c < GridMaskColumns; ++c)
        UserGridColumn[size_t(c)] = maskX[size_t(c)] != 0 && maskX[size_t(c)] != -1;
    for (qint32 r = 0; r < rows && r < GridMaskRows; ++r)
        UserGridRow[size_t(r)] = maskY[size_t(r)] != 0 && maskY[size_t(r)] != -1;
}

void SizeUserGrid()
{
    // One flag more than there are columns, so 65 columns give 66 flags; a negative count is
    // treated as 0. Every flag starts as false.
    UserGridColumn.assign(size_t(qMax(CorrectionData->GridHorizontal(), 0) + 1), false);
    UserGridRow.assign(size_t(qMax(CorrectionData->GridVertical(), 0) + 1), false);
}

void SetResolutionOf(clsCorrectionData& data, const clsResolution& entry)
{
    data.SetResolution(entry.ResolutionWidth, entry.ResolutionHeight, entry.GridHorizontal,
                       entry.GridVertical, entry.ThinGridPointX, entry.ThinGridPointY,
                       entry.GeometricType);
}

// Steps 1 and 3 to 9 of a resolution change; the warning and the history
// are the callers'.
void SwitchResolution(qint32 id, bool clearHistory)
{
    CorrectionData->AllReset();
    // The new ID has to be current before FillUserGrid, which looks up its mask by CurrentID, and
    // the correction needs its new grid before SizeUserGrid measures it.
    ResolutionList.SetCurrentID(id);
    SetResolutionOf(*CorrectionData, ResolutionList.Resolution(id));
    SizeUserGrid();
    // In other icon modes the user grid stays empty.
    if (Profile::GetGridIconMode(Settings.ModelCode) == 2)
        FillUserGrid();
    SelectResolution(id);
    // Kept in the settings so that SelectSavedResolution can return to this entry.
    Settings.ResolutionID = qint16(id);
    if (clearHistory)
        UndoRedoLib::ClearUndoData();
    ClearPointSelection();
    ClearAreaSelection();
    UpdateGridEditState();
    InitThinGrid();
    SetLinkedQuadrants(CurrentQuadrant, CorrectionData->SplitType());
    UpdateSplitArea();
}

bool ValidId(qint32 id)
{
    return id >= 0 && id < ResolutionList.count();
}

} // namespace

void SetCorrectionSender(CorrectionSender* sender)
{
    g_Sender = sender;
}

CorrectionSender* CurrentCorrectionSender()
{
    return g_Sender;
}

void BeginBusy()
{
    if (g_Sender)
        g_Sender->BeginBusy();
}

void EndBusy()
{
    if (g_Sender)
        g_Sender->EndBusy();
}

void InitCorrectionData()
{
    // Replaces the object, so pointers and references to the old correction end here. The new one
    // starts without resolution or limits, which is why SetResolutionOf and ApplyCoefficients
    // follow.
    CorrectionData = std::make_unique<clsCorrectionData>();
    SetResolutionOf(*CorrectionData, ResolutionList.Resolution(ResolutionList.CurrentID()));
    SizeUserGrid();
    FillUserGrid();
    UndoRedoLib::ClearUndoData();
    ApplyCoefficients(*CorrectionData);
    ClearPointSelection();
    ClearSplitMarks();
    ResetCurrentQuadrant();
    UpdateGridEditState();
    ClearAreaSelection();
    CalcShapePoints(false);
    frmImage().ResetInputState();
    sendBusy = false;
    HullCount = 0;
}

void ApplyCoefficients(clsCorrectionData& data)
{
    // The table and the two limit arrays run in parallel: one index names the kind and axis and
    // their largest and smallest value.
    for (int entry = 0; entry < CoefficientCount; ++entry) {
        const CoefficientEntry& e = CoefficientTable[size_t(entry)];
        data.SetMaxParameter(e.kind, e.axis, MaxParameter[size_t(entry)]);
        data.SetMinParameter(e.kind, e.axis, MinParameter[size_t(entry)]);
    }
}

qint16 SelectResolution(qint32 id)
{
    // An invalid ID keeps the previous grid and panel size; the result is 0 either way.
    if (!ValidId(id))
        return 0;
    const clsResolution& entry = ResolutionList.Resolution(id);
    GridCountX = qint16(entry.GridHorizontal);
    GridCountY = qint16(entry.GridVertical);
    PanelWidth = entry.ResolutionWidth;
    PanelHeight = entry.ResolutionHeight;
    return 0;
}

void SelectSavedResolution()
{
    ResolutionList.SetCurrentID(Settings.ResolutionID);
}

qint16 ChangeResolution(qint32 id, bool confirm)
{
    // 0 means nothing changed, -1 that the user declined, 1 that the resolution was switched. The
    // current ID returns before the question, so the user is not asked for nothing.
    if (id == ResolutionList.CurrentID() || !ValidId(id))
        return 0;
    if (confirm && Qmsmsg::ShowTextBox(224, Qmsmsg::Icon::Warning, Qmsmsg::Buttons::OkCancel,
                                       Qmsmsg::AnswerCancel) != Qmsmsg::AnswerOk)
        return -1;
    SwitchResolution(id, true);
    return 1;
}

qint16 ApplyProjectorResolution(qint32 id)
{
    if (id == ResolutionList.CurrentID() || !ValidId(id))
        return 0;
    // Unlike ChangeResolution this asks nothing and does not clear the undo history.
    SwitchResolution(id, false);
    return 1;
}

void CalcShapePoints(bool /*useFile*/)
{
    frmImage().Redraw();
}

void UpdateInverseMode()
{
    // Type 0 has no inverse mode. For the other types convertType 1 gives mode 2 whatever the flag
    // says; otherwise DirectFormFlag decides between 1 and 0. Mode 1 is the one that makes
    // SendWarpData calculate the light table.
    const clsResolution& entry = ResolutionList.Resolution(ResolutionList.CurrentID());
    if (entry.GeometricType == 0)
        InverseMode = 0;
    else if (entry.convertType == 1)
        InverseMode = 2;
    else
        InverseMode = DirectFormFlag != 0 ? 1 : 0;
}

void UpdateGridEditState()
{
    GridDensity = Profile::GetGridEditMode(Settings.ModelCode) == 1 ? 2 : 1;
}

void IsListedModel()
{
    // Reset first, so changing from a listed to an unlisted model clears the flag.
    ListedModel = false;
    for (const char* code : ListedModelCodes) {
        if (Qmssub::HexToLong(QString::fromLatin1(code)) == Settings.ModelCode)
            ListedModel = true;
    }
}

void GetMarkerColorRGB(quint8& r, quint8& g, quint8& b)
{
    static const quint8 kColours[8][3] = {
        {255, 255, 255}, {255, 0, 0}, {255, 255, 0}, {0, 255, 0},
        {0, 255, 255},   {0, 0, 255}, {255, 0, 255}, {0, 0, 0},
    };
    const qint16 colour = Settings.MarkerColor;
    // Outside 0 to 7 the three values stay as the caller passed them, so they need a start value
    // there.
    if (colour < 0 || colour > 7)
        return;
    r = kColours[colour][0];
    g = kColours[colour][1];
    b = kColours[colour][2];
}

bool SendCurrentCorrection()
{
    // The flag is raised only around the send, where it is passed to ConnectProjector as its
    // confirm argument.
    ConfirmResolutionChange = true;
    // 0 applies the correction without choosing a memory.
    qint16 toMemory = 0;
    const bool sent = g_Sender ? g_Sender->SendCorrectionData(toMemory) : false;
    ConfirmResolutionChange = false;
    return sent;
}

} // namespace Qmsglobal
