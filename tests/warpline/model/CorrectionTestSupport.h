#pragma once

#include <QStringList>

#include <functional>

#include "warpline/model/CorrectionState.h"
#include "warpline/model/EditorServices.h"
#include "warpline/model/Moves.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Selection.h"
#include "warpline/model/UndoRedoLib.h"

// A recording editor: every member called is appended to calls by name.
// InitThinGrid does what the stand-in editor does (marker lists reset and
// the step grid) unless keepVisibleFlags is set, so that a test can set
// the visible flags itself. Installs itself for its lifetime.
class EditorRecorder : public Qmsglobal::EditorServices
{
public:
    EditorRecorder() { Qmsglobal::SetEditor(this); }
    ~EditorRecorder() override { Qmsglobal::SetEditor(nullptr); }
    EditorRecorder(const EditorRecorder&) = delete;
    EditorRecorder& operator=(const EditorRecorder&) = delete;

    void Redraw() override { calls << QStringLiteral("Redraw"); }
    void UpDatefrmImage() override { calls << QStringLiteral("UpDatefrmImage"); }
    void UpdateButtonState() override { calls << QStringLiteral("UpdateButtonState"); }
    void UpdateButtonImage() override { calls << QStringLiteral("UpdateButtonImage"); }
    void PostButtonUpdate() override { calls << QStringLiteral("PostButtonUpdate"); }
    void AllbuttonDisable() override { calls << QStringLiteral("AllbuttonDisable"); }
    void UpdateTargetView() override { calls << QStringLiteral("UpdateTargetView"); }
    void InitThinGrid() override
    {
        calls << QStringLiteral("InitThinGrid");
        if (keepVisibleFlags)
            return;
        Qmsglobal::ResetThinGridMarkerState();
        Qmsglobal::BuildStepVisibleGrid();
    }
    void ResetInputState() override { calls << QStringLiteral("ResetInputState"); }
    void EndMouseDrag() override { calls << QStringLiteral("EndMouseDrag"); }
    void ReadAllReset() override { calls << QStringLiteral("ReadAllReset"); }
    void SetMarkerWaitTimer(bool on) override
    {
        calls << (on ? QStringLiteral("tmrMarkerWait on") : QStringLiteral("tmrMarkerWait off"));
    }

    QStringList calls;
    bool keepVisibleFlags = false;
};

// A scripted sender: answers from results (true once used up), counts the
// sends and the busy bracket, and runs duringSend inside each send (the
// editor re-entering through the message loop). Installs itself.
class SenderRecorder : public Qmsglobal::CorrectionSender
{
public:
    SenderRecorder() { Qmsglobal::SetCorrectionSender(this); }
    ~SenderRecorder() override { Qmsglobal::SetCorrectionSender(nullptr); }
    SenderRecorder(const SenderRecorder&) = delete;
    SenderRecorder& operator=(const SenderRecorder&) = delete;

    bool SendCorrectionData(qint16& toMemory) override
    {
        ++sends;
        memoryArguments << toMemory;
        confirmFlags << Qmsglobal::ConfirmResolutionChange;
        if (duringSend)
            duringSend(sends);
        return results.isEmpty() ? true : results.takeFirst();
    }
    void BeginBusy() override { ++busyBegun; }
    void EndBusy() override { ++busyEnded; }

    int sends = 0;
    int busyBegun = 0;
    int busyEnded = 0;
    QList<qint16> memoryArguments;
    QList<bool> confirmFlags;
    QList<bool> results;
    std::function<void(int)> duringSend;
};

// The model's start state on resolution entry id: default settings and
// coefficients, a fresh table, empty histories, a new correction and the
// stand-in thinned grid.
inline void ResetCorrectionModel(int id = 3)
{
    Qmsglobal::Settings = ToolSettings();
    Qmsglobal::SetDefaultCoefficients();
    Qmsglobal::ClearGridMasks();
    Qmsglobal::InverseMode = 0;
    Qmsglobal::DirectFormFlag = 0;
    Qmsglobal::CurrentProjectorSlot = 1;
    Qmsglobal::DataModified = 0;
    Qmsglobal::sendBusy = false;
    Qmsglobal::resendRequested = false;
    Qmsglobal::CorrectionStartPoint = 0;
    UndoRedoLib::multiUndoRunning = false;
    UndoRedoLib::multiRedoRunning = false;
    Qmsglobal::ResolutionList = clsResolutionList();
    Qmsglobal::ResolutionList.SetCurrentID(id);
    Qmsglobal::SelectResolution(id);
    UndoRedoLib::CreateUndoList();
    Qmsglobal::InitCorrectionData();
    Qmsglobal::BuildStepVisibleGrid();
}
