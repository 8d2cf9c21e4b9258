#include "autoadjust/AutoAdjustTabWidget.h"

#include "ui_AutoAdjustTabWidget.h"

#include <QMutexLocker>

#include <algorithm>

#include "autoadjust/engine/AutoAdjustTargetCopy.h"
#include "autoadjust/engine/AutoAdjustThread.h"
#include "base/ExceptionLog.h"
#include "model/ProjectorData.h"
#include "store/LumoraData.h"

// The adjustment history of the page: the engine stores the records on its
// thread during a run, from copies the page makes on the GUI thread; the
// GUI thread moves the index only in Undo and Redo, which no run allows.

QList<CAutoAdjustTargetValues> AutoAdjustTabWidget::HistoryTargets()
{
    QList<CAutoAdjustTargetValues> targets;
    for (int id : m_TargetIds.mid(0, 2)) {
        CAutoAdjustTargetValues values = ReadTarget(id);
        values.id = id;
        targets << values;
    }
    return targets;
}

int AutoAdjustTabWidget::StoreHistoryBefore()
{
    m_History.StoreBefore(HistoryTargets());
    historyCount.store(m_History.Count());
    return 0;
}

int AutoAdjustTabWidget::StoreHistoryAfter()
{
    const bool demo = IsDemoMode();
    const int index =
        m_History.StoreAfter(demo ? QList<CAutoAdjustTargetValues>() : HistoryTargets(), demo);
    historyIndex.store(m_History.Index());
    historyCount.store(m_History.Count());
    return index;
}

void AutoAdjustTabWidget::GetHistoryRecord(AutoAdjustHistoryRecord& record) const
{
    record = m_History.Current();
}

CAutoAdjustTargetValues AutoAdjustTabWidget::GetHistoryTarget(int id) const
{
    return m_HistoryTargets.value(id);
}

void AutoAdjustTabWidget::on_pushButtonUndo_clicked()
{
    StartUndoRedo(-1);
}

void AutoAdjustTabWidget::on_pushButtonRedo_clicked()
{
    StartUndoRedo(+1);
}

void AutoAdjustTabWidget::StartUndoRedo(int delta)
{
    try {
        if (IsRunBusy())
            return;
        if (!m_History.Step(delta))
            return;
        historyIndex.store(m_History.Index());
        // The profiles of the record's projectors, looked up by id now, on
        // this thread: the selection plays no part, and a projector removed
        // since its run has no copy.
        m_HistoryTargets.clear();
        const AutoAdjustHistoryRecord& record = m_History.Current();
        for (int id : record.projectorId) {
            if (id == 0 || !m_pData)
                continue;
            if (const CProjectorData* projector = m_pData->GetProjector(id))
                m_HistoryTargets.insert(id, CopyTargetValues(projector));
        }
        frameTestMode = false;
        undoRedoMode = true;
        SetRunActive(true);
        ui->pushButtonFrameTest->setEnabled(false);
        SetPageControlsEnabled(false);
        StartEngine(RunKind::UndoRedo);
    } LUMORA_CATCH_AND_LOG
}

void AutoAdjustTabWidget::ConnectUndoRedoSignals(AutoAdjustThread* engine)
{
    using T = AutoAdjustThread;
    using P = AutoAdjustTabWidget;
    connect(engine, &T::sigPJSetEdgeBlendingMode, this, &P::slotPJSetEdgeBlendingMode);
    ConnectAdjustmentWrites(engine);
    PassMeasurePoints(engine);
}
