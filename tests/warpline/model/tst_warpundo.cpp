/*
 * Checks how correction changes are recorded, undone and redone, from a single step up to the
 * histories kept per projector slot. Some tests fill a clsUndo by hand with marked steps to see
 * which step sits where. Others change the global correction model through MovePoints or a
 * prepared reset step, then go through UndoRedoLib and compare the model's values and the number
 * of sends. The model, the current slot and the histories are global state, so the order of calls
 * inside a test matters.
 */
#include <QtTest>

#include <stdexcept>

#include "CorrectionTestSupport.h"

namespace {

// Dereferences the global pointer unchecked, so the model must exist before a test calls this.
clsCorrectionData& Data()
{
    return *Qmsglobal::CorrectionData;
}

// Makes a step with one record that can be recognised later: the old X position is the marker and
// the new one is marker + 1. A check for OldPositionX(0) == 3.0 therefore means "this is step 3".
UndoStep StepOf(int marker)
{
    auto step = std::make_shared<clsUndoData>();
    step->AddData(0, 1, 0, marker, 0, marker + 1, 0, 0, 0, 0, 0, 0);
    return step;
}

// The editor's All Reset step: every parameter of kinds 0..6 per quadrant,
// then both point corrections of every point row by row, all set to 0.
UndoStep AllResetStep()
{
    // Old values are read from the live model, so the step has to be built before the model is
    // reset; afterwards it would record zeros as old values.
    auto step = std::make_shared<clsUndoData>();
    const clsCorrectionData& data = Data();
    // Seven kinds times four quadrants give 28 records, with the two values of a parameter stored
    // as old X and old Y.
    for (int ct = 0; ct <= 6; ++ct)
        for (int sg = 0; sg < 4; ++sg)
            step->AddData(ct, sg, 0, data.CorrectionData(0, ct, sg), data.CorrectionData(1, ct, sg),
                          0, 0, 2, 0, 0, 0, 0);
    // Two records per point, coarse as type 7 and fine as type 8. On a grid of 65 by 49 points
    // that makes 6370.
    for (int v = 0; v < data.GridVertical(); ++v) {
        for (int h = 0; h < data.GridHorizontal(); ++h) {
            const clsCorrectionPoint& p = data.CorrectionPoint(h, v);
            step->AddData(7, h, v, p.CorrectionPointCoarseHorizontal(),
                          p.CorrectionPointCoarseVertical(), 0, 0, 2, 0, 0, 0, 0);
            step->AddData(8, h, v, p.CorrectionPointFineHorizontal(),
                          p.CorrectionPointFineVertical(), 0, 0, 2, 0, 0, 0, 0);
        }
    }
    return step;
}

} // namespace

// The undo step, the 51-slot history and the histories per projector slot.
class TestWarpUndo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stepRecords();
    void sixtyMovesKeepFifty();
    void newStepDropsTheRedoSide();
    void listsAcrossTheRingEnd();
    void allResetUndoneAndRedone();
    void undoListSendsOnce_data();
    void undoListSendsOnce();
    void undoRecomputesWithThePreviewForm();
    void slotsKeepTheirHistories();
    void listItems();

private:
    // Lives from init() to cleanup(), so every test runs with its own recorder.
    std::unique_ptr<EditorRecorder> m_Editor;
};

void TestWarpUndo::init()
{
    m_Editor = std::make_unique<EditorRecorder>();
    // The tests rely on an unmoved model at the start: sixty moves by 1 have to end at exactly 60.
    ResetCorrectionModel(3);
}

void TestWarpUndo::cleanup()
{
    m_Editor.reset();
}

void TestWarpUndo::stepRecords()
{
    clsUndoData step;
    QCOMPARE(step.DataCount(), 0);
    // Nearly every argument has a value of its own, so two swapped fields would fail the
    // comparisons below.
    step.AddData(7, 3, 4, 1.5, -2.5, 3.5, -4.5, 3, 8, 9, 10, 11);
    step.AddData(2, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0);
    QCOMPARE(step.DataCount(), 2);
    QCOMPARE(step.DataType(0), 7);
    QCOMPARE(step.TargetIdentifier1(0), 3);
    QCOMPARE(step.TargetIdentifier2(0), 4);
    QCOMPARE(step.OldPositionX(0), 1.5);
    QCOMPARE(step.OldPositionY(0), -2.5);
    QCOMPARE(step.NewPositionX(0), 3.5);
    QCOMPARE(step.NewPositionY(0), -4.5);
    QCOMPARE(step.Initialize(0), 3);
    QCOMPARE(step.TargetPointX(0), 8.0);
    QCOMPARE(step.TargetPointY(0), 9);
    QCOMPARE(step.TargetPointCount(0), 10);
    QCOMPARE(step.TargetPointKeyCount(0), 11);
    QCOMPARE(step.DataType(1), 2);
    // Index 2 equals DataCount() and is the first one out of range; negative indexes throw as
    // well.
    QVERIFY_EXCEPTION_THROWN(step.DataType(2), std::out_of_range);
    QVERIFY_EXCEPTION_THROWN(step.OldPositionX(-1), std::out_of_range);
}

// Each move adds 1 to the X value of kind 6 and records one step. Only the latest fifty steps are
// kept, so undoing goes from 60 back to 10 and the first ten moves can no longer be taken back.
void TestWarpUndo::sixtyMovesKeepFifty()
{
    Data().SetCurrentCorrection(CorrectionKind::Position);
    for (int i = 0; i < 60; ++i)
        Qmsglobal::MovePoints(1, 0, false, false, true, false);
    // A reference, so the counts read later follow the undos and redos.
    const clsUndo& history = UndoRedoLib::CurrentHistory();
    QCOMPARE(history.undoCount(), 50);
    QCOMPARE(history.PopupUndoCount(), 50);
    QCOMPARE(Data().CorrectionData(0, 6, 0), 60.0);
    for (int i = 0; i < 50; ++i)
        QCOMPARE(UndoRedoLib::ExecuteUndo(), qint16(0));
    // With nothing left to undo the call returns -1, and the value stays at 10, as checked below.
    QCOMPARE(UndoRedoLib::ExecuteUndo(), qint16(-1));
    QCOMPARE(history.redoCount(), 50);
    QCOMPARE(history.PopupRedoCount(), 50);
    QCOMPARE(Data().CorrectionData(0, 6, 0), 10.0);
    for (int i = 0; i < 50; ++i)
        QCOMPARE(UndoRedoLib::ExecuteRedo(), qint16(0));
    QCOMPARE(UndoRedoLib::ExecuteRedo(), qint16(-1));
    QCOMPARE(Data().CorrectionData(0, 6, 0), 60.0);
}

void TestWarpUndo::newStepDropsTheRedoSide()
{
    clsUndo history;
    QVERIFY(!history.IsUndoPossible());
    QCOMPARE(history.MaxUndoCount(), 50);
    history.AddData(StepOf(1));
    history.AddData(StepOf(2));
    history.AddData(StepOf(3));
    QCOMPARE(history.Undo()->OldPositionX(0), 3.0);
    QCOMPARE(history.Undo()->OldPositionX(0), 2.0);
    QVERIFY(history.IsRedoPossible());
    // Entry 0 of the redo list is the step that Redo would apply next, here 2, the one undone
    // last.
    QCOMPARE(history.GetRedoList(0)->OldPositionX(0), 2.0);
    // At this point step 1 can be undone and steps 2 and 3 can be redone. Adding step 4 discards
    // both of those, so the undo list reads 4, 1 with the newest first.
    history.AddData(StepOf(4));
    QCOMPARE(history.redoCount(), 0);
    QVERIFY(!history.IsRedoPossible());
    QCOMPARE(history.undoCount(), 2);
    QCOMPARE(history.GetUndoList(0)->OldPositionX(0), 4.0);
    QCOMPARE(history.GetUndoList(1)->OldPositionX(0), 1.0);
    QVERIFY_EXCEPTION_THROWN(history.GetUndoList(2), std::out_of_range);
    history.ClearData();
    QCOMPARE(history.undoCount(), 0);
    QCOMPARE(history.PopupUndoCount(), 0);
}

void TestWarpUndo::listsAcrossTheRingEnd()
{
    // 52 steps: the position wraps to 1 (slot 0 holds step 51, slot 1 step
    // 52); five undoable steps from there reach back to slot 49.
    clsUndo history;
    // Steps 1 and 2 fall out of the history, so the oldest entry, number 49, is step 52 - 49 = 3.
    // Its slot wraps in the same way as below: 1 - 49 + 51 = 3.
    for (int i = 1; i <= 52; ++i)
        history.AddData(StepOf(i));
    QCOMPARE(history.undoCount(), 50);
    QCOMPARE(history.GetUndoList(0)->OldPositionX(0), 52.0);
    QCOMPARE(history.GetUndoList(1)->OldPositionX(0), 51.0);
    QCOMPARE(history.GetUndoList(3)->OldPositionX(0), 49.0); // slot 49 = 1 - 3 + 51
    QCOMPARE(history.GetUndoList(49)->OldPositionX(0), 3.0);
    // Takes back 52 and then 51, so the redo list starts with 51, the nearer one, followed by 52.
    history.Undo();
    history.Undo();
    QCOMPARE(history.GetRedoList(0)->OldPositionX(0), 51.0);
    QCOMPARE(history.GetRedoList(1)->OldPositionX(0), 52.0);
    QCOMPARE(history.Redo()->OldPositionX(0), 51.0);
}

void TestWarpUndo::allResetUndoneAndRedone()
{
    // Made before the model is filled, so the count of one send after the undo also shows that
    // neither the filling nor the reset sent anything.
    SenderRecorder sender;
    for (int ct = 0; ct <= 6; ++ct)
        for (int sg = 0; sg < 4; ++sg)
            Data().SetCorrectionParam(sg, ct, 10 + ct + sg, -(ct + sg), false);
    for (int v = 0; v < 49; ++v)
        for (int h = 0; h < 65; ++h) {
            Data().SetPointParam(7, h, v, h * 0.5, -v * 0.25, false);
            Data().SetPointParam(8, h, v, 0.125, v, false);
        }
    // The setters above run without a recalculation being relied on; this brings the positions up
    // to date before they are saved for the comparison.
    Data().CalcAllPoints(false);
    std::vector<double> before;
    for (const clsCorrectionPoint& p : Data().Points())
        before.push_back(p.CurrentPositionHorizontal());

    const UndoStep step = AllResetStep();
    QCOMPARE(step->DataCount(), 28 + 2 * 65 * 49);
    // The step was built first, while the old values were still there, and is added by hand after
    // the reset.
    Data().AllReset();
    UndoRedoLib::AddUndoData(step);

    QCOMPARE(UndoRedoLib::ExecuteUndo(), qint16(0));
    for (int ct = 0; ct <= 6; ++ct)
        for (int sg = 0; sg < 4; ++sg) {
            QCOMPARE(Data().CorrectionData(0, ct, sg), 10.0 + ct + sg);
            QCOMPARE(Data().CorrectionData(1, ct, sg), -double(ct + sg));
        }
    // The last point was set to 64 * 0.5 = 32 for coarse horizontal and to its row, 48, for fine
    // vertical.
    QCOMPARE(Data().CorrectionPoint(64, 48).CorrectionPointCoarseHorizontal(), 32.0);
    QCOMPARE(Data().CorrectionPoint(64, 48).CorrectionPointFineVertical(), 48.0);
    for (size_t i = 0; i < before.size(); ++i)
        QCOMPARE(Data().Points()[i].CurrentPositionHorizontal(), before[i]);
    // Undoing thousands of records counts as one operation: one send, and one busy notice that is
    // begun and ended.
    QCOMPARE(sender.sends, 1);
    QCOMPARE(sender.busyBegun, 1);
    QCOMPARE(sender.busyEnded, 1);

    QCOMPARE(UndoRedoLib::ExecuteRedo(), qint16(0));
    // After the redo the corrections are 0 again, so every point is back at its initial horizontal
    // position.
    for (const clsCorrectionPoint& p : Data().Points()) {
        QCOMPARE(p.CurrentPositionHorizontal(), p.InitialPositionHorizontal());
        QCOMPARE(p.CorrectionPointFineVertical(), 0.0);
    }
    QCOMPARE(Data().CorrectionData(0, 4, 3), 0.0);
    QCOMPARE(sender.sends, 2);
}

void TestWarpUndo::undoListSendsOnce_data()
{
    QTest::addColumn<bool>("paused");
    QTest::addColumn<int>("sends");
    QTest::newRow("sending") << false << 1;
    QTest::newRow("paused") << true << 0;
}

void TestWarpUndo::undoListSendsOnce()
{
    QFETCH(bool, paused);
    QFETCH(int, sends);
    Data().SetCurrentCorrection(CorrectionKind::SkewTilt);
    for (int i = 0; i < 6; ++i)
        Qmsglobal::MovePoints(1, 0, false, false, true, false);
    Data().SetCommunicationPaused(paused);
    // Made after the six moves, so it counts just what the undos send.
    SenderRecorder sender;
    // The editor's fourth list entry: four steps, the flag on all but the
    // last.
    const int entry = 3;
    for (int i = 0; i <= entry; ++i) {
        // True for the first three undos and false for the fourth, which is the one that sends.
        // The six moves less four undos leave 2 in the model.
        UndoRedoLib::multiUndoRunning = i < entry;
        QCOMPARE(UndoRedoLib::ExecuteUndo(), qint16(0));
    }
    UndoRedoLib::multiUndoRunning = false;
    // With communication paused nothing is sent, but the undos still change the model and fill the
    // redo side.
    QCOMPARE(sender.sends, sends);
    QCOMPARE(Data().CorrectionData(0, 0, 2), 2.0);
    QCOMPARE(UndoRedoLib::CurrentHistory().redoCount(), 4);
}

void TestWarpUndo::undoRecomputesWithThePreviewForm()
{
    // A point preview left over from a gesture shows up after an undo: the
    // positions are recomputed with the preview values.
    Data().SetCurrentCorrection(CorrectionKind::Position);
    Qmsglobal::MovePoints(4, 0, false, false, true, false);
    // The last argument makes this a preview value: 9 for the coarse correction of point (0, 0),
    // with no undo step recorded for it. After the undo that point stands at 9, while its
    // neighbour is back at its initial position.
    Data().SetPointParam(7, 0, 0, 9, 0, true);
    QCOMPARE(UndoRedoLib::ExecuteUndo(), qint16(0));
    QCOMPARE(Data().CorrectionPoint(0, 0).CurrentPositionHorizontal(), 9.0);
    QCOMPARE(Data().CorrectionPoint(1, 0).CurrentPositionHorizontal(),
             Data().CorrectionPoint(1, 0).InitialPositionHorizontal());
}

void TestWarpUndo::slotsKeepTheirHistories()
{
    // A slot's history is made when the slot is first used; a recorded
    // step keeps no room beyond its records.
    UndoRedoLib::CreateUndoList();
    QVERIFY(!UndoRedoLib::HistoryMade(3));
    QVERIFY(!UndoRedoLib::HistoryMade(7));
    Data().SetCurrentCorrection(CorrectionKind::Position);
    // Moves are recorded in the history of whichever slot is current, so switching the number is
    // enough to separate them.
    Qmsglobal::CurrentProjectorSlot = 3;
    Qmsglobal::MovePoints(1, 0, false, false, true, false);
    Qmsglobal::MovePoints(1, 0, false, false, true, false);
    Qmsglobal::CurrentProjectorSlot = 7;
    Qmsglobal::MovePoints(1, 0, false, false, true, false);
    QCOMPARE(UndoRedoLib::History(3).undoCount(), 2);
    QCOMPARE(UndoRedoLib::History(7).undoCount(), 1);
    QVERIFY(UndoRedoLib::HistoryMade(3));
    QVERIFY(!UndoRedoLib::HistoryMade(4));
    auto step = std::make_shared<clsUndoData>();
    for (int i = 0; i < 3; ++i)
        step->AddData(7, i, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1);
    // While records are being added the step holds more room than it uses. AddUndoData trims the
    // caller's own step, so the size seen through this pointer shrinks to three records.
    QVERIFY(step->RecordBytes() > 3 * sizeof(UndoRecord));
    UndoRedoLib::AddUndoData(step);
    QCOMPARE(step->RecordBytes(), 3 * sizeof(UndoRecord));
    // Empties the history of the current slot, 7, and leaves slot 3 with its two steps.
    UndoRedoLib::ClearUndoData();
    QCOMPARE(UndoRedoLib::History(7).undoCount(), 0);
    QCOMPARE(UndoRedoLib::History(3).undoCount(), 2);
    QCOMPARE(UndoRedoLib::ExecuteUndo(), qint16(-1));
    Qmsglobal::CurrentProjectorSlot = 3;
    QCOMPARE(UndoRedoLib::ExecuteUndo(), qint16(0));
    // Drops the histories of the slots, so slot 3 is empty again. Asking for slot 1000 also yields
    // an empty history and does not throw.
    UndoRedoLib::CreateUndoList();
    QCOMPARE(UndoRedoLib::History(3).undoCount(), 0);
    QCOMPARE(UndoRedoLib::History(1000).undoCount(), 0);
}

void TestWarpUndo::listItems()
{
    Data().SetCurrentCorrection(CorrectionKind::CorrectionPointCoarse);
    // The selection mark and the selected count are separate globals, so the test has to set both
    // to match.
    Qmsglobal::PointSelected[size_t(Qmsglobal::MarkIndex(12, 4))] = true;
    Qmsglobal::SelectedCount = 1;
    Qmsglobal::MovePoints(1, 1, false, false, true, true);
    UndoRedoLib::AddUndoData(std::make_shared<clsUndoData>()); // a reset that found nothing

    // Starting at -1 proves that a 0 found afterwards was written by the call.
    qint32 type = -1, init = -1, x = -1, y = -1, count = -1, keys = -1;
    UndoRedoLib::GetUndoListItem(0, type, init, x, y, count, keys);
    // A step without records still takes a place in the list and is described by zeros. The extra
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    QCOMPARE((QVector<qint32>{type, init, x, y, count, keys}), (QVector<qint32>{0, 0, 0, 0, 0, 0}));
    UndoRedoLib::GetUndoListItem(1, type, init, x, y, count, keys);
    QCOMPARE((QVector<qint32>{type, init, x, y, count, keys}),
             (QVector<qint32>{7, 0, 12, 4, 1, 0}));
    QVERIFY_EXCEPTION_THROWN(UndoRedoLib::GetUndoListItem(2, type, init, x, y, count, keys),
                             std::out_of_range);
    // The first undo takes back the empty step and the second the move, so the move becomes entry
    // 0 of the redo list.
    UndoRedoLib::ExecuteUndo();
    UndoRedoLib::ExecuteUndo();
    UndoRedoLib::GetRedoListItem(0, type, init, x, y, count, keys);
    QCOMPARE(type, 7);
    QCOMPARE(x, 12);
}

// No application object is made here, so the code under test has to work without an event loop.
QTEST_APPLESS_MAIN(TestWarpUndo)
#include "tst_warpundo.moc"
