/*
 * Checks an undo history that keeps a bounded run of records and a position within it. The tests
 * push small records, step back and forth with Undo and Redo, which hand a record out through
 * their argument, and compare the count, the position and what is left at either end. One test
 * looks instead at the values a fresh record starts with. No history is shared between tests, so
 * their order does not matter.
 */
#include <QtTest>

#include "model/UndoHistory.h"

class TestUndoHistory : public QObject
{
    Q_OBJECT

private slots:
    void pushUndoRedo();
    void pushAfterUndoForgetsRedo();
    void trimsAtLimit();
    void emptyEnds();
    void defaultHistoryKeepsNothing();
    void clearAfterUndo();
    void uniformityRecordDefaults();
};

// Fills two fields from one number, so a test can tell records apart and see that more than Level
// survives storage: Level(1) carries AfterR 10.
static GAMMA_TONE_UNDO_INFO Level(int level)
{
    GAMMA_TONE_UNDO_INFO info;
    info.Level = level;
    info.AfterR = level * 10;
    return info;
}

void TestUndoHistory::pushUndoRedo()
{
    CUndoHistory<GAMMA_TONE_UNDO_INFO> history(50, 0);
    history.Push(Level(1));
    QCOMPARE(history.Count(), 1);
    QCOMPARE(history.Index(), 1);
    QVERIFY(history.CanUndo());
    QVERIFY(!history.CanRedo());

    GAMMA_TONE_UNDO_INFO got;
    QVERIFY(history.Undo(got));
    QCOMPARE(got.Level, 1);
    QCOMPARE(history.Index(), 0);
    QVERIFY(history.CanRedo());
    QVERIFY(history.Redo(got));
    QCOMPARE(got.AfterR, 10);
    QCOMPARE(history.Index(), 1);
}

void TestUndoHistory::pushAfterUndoForgetsRedo()
{
    CUndoHistory<GAMMA_TONE_UNDO_INFO> history(50, 0);
    history.Push(Level(1));
    history.Push(Level(2));
    history.Push(Level(3));
    GAMMA_TONE_UNDO_INFO got;
    QVERIFY(history.Undo(got));
    QVERIFY(history.Undo(got));
    // Two undos from position 3 leave position 1, so this push discards records 2 and 3 and stores
    // record 4 at index 1.
    history.Push(Level(4));
    QCOMPARE(history.Count(), 2);
    QCOMPARE(history.Index(), 2);
    QVERIFY(!history.CanRedo());
    QCOMPARE(history.At(0).Level, 1);
    QCOMPARE(history.At(1).Level, 4);
}

void TestUndoHistory::trimsAtLimit()
{
    CUndoHistory<GAMMA_TONE_UNDO_INFO> history(50, 0);
    for (int i = 1; i <= 51; ++i)
        history.Push(Level(i));
    QCOMPARE(history.Count(), 50);
    QCOMPARE(history.Index(), 50);
    QCOMPARE(history.At(0).Level, 2);
    QCOMPARE(history.At(49).Level, 51);

    // Undoing all fifty reaches the oldest kept record, not the dropped one.
    GAMMA_TONE_UNDO_INFO got;
    int undone = 0;
    // The call that ends the loop fails and must leave got alone, or the check for Level 2 below
    // would not see the last record undone.
    while (history.Undo(got))
        ++undone;
    QCOMPARE(undone, 50);
    QCOMPARE(got.Level, 2);
}

void TestUndoHistory::emptyEnds()
{
    CUndoHistory<GAMMA_TONE_UNDO_INFO> history(50, 0);
    // The 9 is a marker: it shows that a failed Undo or Redo does not write to its argument.
    GAMMA_TONE_UNDO_INFO got = Level(9);
    QVERIFY(!history.Undo(got));
    QVERIFY(!history.Redo(got));
    QCOMPARE(got.Level, 9);
    history.Push(Level(1));
    QVERIFY(!history.Redo(got));
    QCOMPARE(history.Index(), 1);
}

void TestUndoHistory::defaultHistoryKeepsNothing()
{
    CUndoHistory<GAMMA_TONE_UNDO_INFO> history;
    history.Push(Level(1));
    QCOMPARE(history.Count(), 0);
    QCOMPARE(history.Index(), 0);
    QVERIFY(!history.CanUndo());
}

void TestUndoHistory::clearAfterUndo()
{
    CUndoHistory<UNIFORMITY_UNDO_INFO> history(50, 0);
    history.Push(UNIFORMITY_UNDO_INFO());
    history.Push(UNIFORMITY_UNDO_INFO());
    UNIFORMITY_UNDO_INFO got;
    // Leaves one record to undo and one to redo, so Clear has to remove both kinds.
    QVERIFY(history.Undo(got));
    history.Clear();
    QCOMPARE(history.Count(), 0);
    QCOMPARE(history.Index(), 0);
    QVERIFY(!history.CanUndo());
    QVERIFY(!history.CanRedo());
}

void TestUndoHistory::uniformityRecordDefaults()
{
    const UNIFORMITY_UNDO_INFO info;
    QVERIFY(info.BeforeR.isEmpty() && info.BeforeG.isEmpty() && info.BeforeB.isEmpty());
    QVERIFY(info.AfterR.isEmpty() && info.AfterG.isEmpty() && info.AfterB.isEmpty());
    QCOMPARE(info.StartPoint, QPointF(0, 0));
    QCOMPARE(info.EndPoint, QPointF(0, 0));
    QCOMPARE(info.Plane, 0);
    QVERIFY(!info.AllColors);
}

QTEST_APPLESS_MAIN(TestUndoHistory)
#include "tst_undohistory.moc"
