#include "warpline/model/UndoRedoLib.h"

#include <memory>
#include <vector>

#include "warpline/model/CorrectionState.h"

namespace UndoRedoLib {

bool multiUndoRunning = false;
bool multiRedoRunning = false;

namespace {

// One history per slot, made when the slot is first used: most runs meet
// a few projectors, and an empty history of 51 slots costs nothing until
// then.
std::vector<std::unique_ptr<clsUndo>>& Histories()
{
    static std::vector<std::unique_ptr<clsUndo>> histories(HistoryCount);
    return histories;
}

// Applies the old or new values of every record in order, recomputes with
// the preview form and sends unless told not to.
void Apply(const clsUndoData& step, bool useNew, bool multiRunning)
{
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    const qint32 count = step.DataCount();
    for (qint32 i = 0; i < count; ++i) {
        const UndoRecord& record = step.Record(i);
        const double h = useNew ? record.NewPositionX : record.OldPositionX;
        const double v = useNew ? record.NewPositionY : record.OldPositionY;
        if (record.DataType == 7 || record.DataType == 8)
            data.SetPointParam(record.DataType, record.TargetIdentifier1, record.TargetIdentifier2,
                               h, v, false);
        else
            data.SetCorrectionParam(record.TargetIdentifier1, record.DataType, h, v, false);
    }
    data.CalcAllPoints(true);
    if (data.CommunicationPaused() || multiRunning)
        return;
    Qmsglobal::BeginBusy();
    Qmsglobal::SendCurrentCorrection();
    Qmsglobal::EndBusy();
}

void FillItem(const UndoStep& step, qint32& DataType, qint32& Initialize, qint32& TargetPointX,
              qint32& TargetPointY, qint32& TargetPointCount, qint32& TargetPointKeyCount)
{
    // A reset that found nothing to reset pushes a step without records;
    // its list entry reads as zeros.
    const UndoRecord record = step && step->DataCount() > 0 ? step->Record(0) : UndoRecord();
    DataType = record.DataType;
    Initialize = record.Initialize;
    TargetPointX = record.TargetPointX;
    TargetPointY = record.TargetPointY;
    TargetPointCount = record.TargetPointCount;
    TargetPointKeyCount = record.TargetPointKeyCount;
}

} // namespace

void CreateUndoList()
{
    auto& histories = Histories();
    histories.clear();
    histories.resize(HistoryCount);
}

clsUndo& History(int slot)
{
    if (slot < 0 || slot >= HistoryCount)
        slot = 0;
    std::unique_ptr<clsUndo>& history = Histories()[size_t(slot)];
    if (!history)
        history = std::make_unique<clsUndo>();
    return *history;
}

bool HistoryMade(int slot)
{
    return slot >= 0 && slot < HistoryCount && Histories()[size_t(slot)] != nullptr;
}

clsUndo& CurrentHistory()
{
    return History(Qmsglobal::CurrentProjectorSlot);
}

void ClearUndoData()
{
    CurrentHistory().ClearData();
}

void AddUndoData(const UndoStep& step)
{
    // A step is kept for up to 50 more; it holds no room beyond its
    // records.
    if (step)
        step->Compact();
    CurrentHistory().AddData(step);
}

qint16 ExecuteUndo()
{
    clsUndo& history = CurrentHistory();
    if (!history.IsUndoPossible())
        return -1;
    const UndoStep step = history.Undo();
    if (step)
        Apply(*step, false, multiUndoRunning);
    return 0;
}

qint16 ExecuteRedo()
{
    clsUndo& history = CurrentHistory();
    if (!history.IsRedoPossible())
        return -1;
    const UndoStep step = history.Redo();
    if (step)
        Apply(*step, true, multiRedoRunning);
    return 0;
}

void GetUndoListItem(qint16 i, qint32& DataType, qint32& Initialize, qint32& TargetPointX,
                     qint32& TargetPointY, qint32& TargetPointCount, qint32& TargetPointKeyCount)
{
    FillItem(CurrentHistory().GetUndoList(i), DataType, Initialize, TargetPointX, TargetPointY,
             TargetPointCount, TargetPointKeyCount);
}

void GetRedoListItem(qint16 i, qint32& DataType, qint32& Initialize, qint32& TargetPointX,
                     qint32& TargetPointY, qint32& TargetPointCount, qint32& TargetPointKeyCount)
{
    FillItem(CurrentHistory().GetRedoList(i), DataType, Initialize, TargetPointX, TargetPointY,
             TargetPointCount, TargetPointKeyCount);
}

} // namespace UndoRedoLib
