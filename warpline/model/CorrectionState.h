#pragma once

#include <QtGlobal>

#include <array>
#include <memory>
#include <vector>

#include "warpline/model/clsCorrectionData.h"
#include "warpline/model/clsResolution.h"

// The working state around the correction being edited: the resolution
// table, the current and the file correction, the working copy of the
// current resolution, the inverse mode, the user grid of the current
// resolution, and the procedures that build a correction and change its
// resolution.
namespace Qmsglobal {

// What the model asks of the tool's shell: sending the correction to the
// projector and the busy bracket around it. The shell implements it and
// installs it with SetCorrectionSender.
class CorrectionSender
{
public:
    virtual ~CorrectionSender() = default;
    // Sends the current correction (toMemory 0: only applied; the sender
    // may change the value). True when the data reached the projector; the
    // sender reports its failures itself.
    virtual bool SendCorrectionData(qint16& toMemory) = 0;
    // Busy count, hourglass and correction view disabled; and back.
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;
};

// Installs the sender (not owned; nullptr: none). Without one a send fails
// and the busy bracket does nothing.
void SetCorrectionSender(CorrectionSender* sender);
CorrectionSender* CurrentCorrectionSender();
void BeginBusy();
void EndBusy();

extern clsResolutionList ResolutionList;
// The correction being edited; replaced by every InitCorrectionData.
extern std::unique_ptr<clsCorrectionData> CorrectionData;
// The correction a point position file was read into; empty until then.
extern std::unique_ptr<clsCorrectionData> FileCorrectionData;

// Working copy of the current entry (SelectResolution).
extern qint16 GridCountX;
extern qint16 GridCountY;
extern double PanelWidth;
extern double PanelHeight;

// 0 mirrored, 1 direct, 2 direct for the entries with convertType 1.
extern qint16 InverseMode;
extern qint16 DirectFormFlag;

// The user grid of the current resolution, indices 0 to GridHorizontal
// (GridVertical).
extern std::vector<bool> UserGridColumn;
extern std::vector<bool> UserGridRow;

// The current model code is one of ListedModelCodes (IsListedModel).
extern bool ListedModel;
// Six hexadecimal digits each.
extern const std::array<const char*, 7> ListedModelCodes;

// True while SendCurrentCorrection runs.
extern bool ConfirmResolutionChange;

// The current entry (1..1000) of the table of projectors seen in this run;
// each has its own undo history.
extern qint16 CurrentProjectorSlot;

// The correction holds changes not yet saved.
extern qint16 DataModified;

// A new correction for the current entry: geometry, user grid, history of
// the current slot cleared, limits, selections and quadrant 1, start grid
// density, the view redrawn and the transient input state idle.
void InitCorrectionData();
// Loads the tool-wide limits of kinds 0..6 into data.
void ApplyCoefficients(clsCorrectionData& data);
// Copies columns, rows, width and height of entry id. Returns 0.
qint16 SelectResolution(qint32 id);
// Makes the ResolutionID setting the current entry (out of range keeps it).
void SelectSavedResolution();
// Switches the correction to entry id after an All Reset (never
// converting it): 0 already current, -1 refused at the warning (text 224),
// 1 changed. The view is not redrawn.
qint16 ChangeResolution(qint32 id, bool confirm);
// The same without asking and keeping the history: 0 or 1.
qint16 ApplyProjectorResolution(qint32 id);
// Redraws the editor's view; the argument changes nothing shown.
void CalcShapePoints(bool useFile);
void UpdateInverseMode();
// GridDensity 2 when the connected model's GridEditMode is 1, else 1.
void UpdateGridEditState();
void IsListedModel();
// The marker colour's bytes; a colour outside 0..7 leaves them as they are.
void GetMarkerColorRGB(quint8& r, quint8& g, quint8& b);
// Sends the current correction with ConfirmResolutionChange set; true on
// success.
bool SendCurrentCorrection();

} // namespace Qmsglobal
