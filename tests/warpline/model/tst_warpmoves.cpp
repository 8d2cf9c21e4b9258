/*
 * Drives Qmsglobal::MovePoints and its helpers against the global correction model, then checks
 * what a move leaves in correction values, point positions, undo history and recorded sends. A
 * test first chooses the correction kind and, where needed, the linked quadrants, marked points or
 * start point, because MovePoints reads these from shared global state. The move then either
 * previews or commits, and may also send the result and record an undo step. Later tests call the
 * interpolation and marking helpers directly with grids of their own. Since the state is global,
 * init() resets the model before a test runs.
 */
#include <QtTest>

#include "CorrectionTestSupport.h"

#include "warpline/model/Interpolation.h"

namespace {

// Looks the global pointer up at each call and dereferences it unchecked, so the model must exist
// before a test body uses this.
clsCorrectionData& Data()
{
    return *Qmsglobal::CorrectionData;
}

// Sets the mark and raises the counter together, since the code under test keeps them as two
// separate globals. Selecting the same point twice would count it twice while leaving one mark.
void Select(int h, int v)
{
    Qmsglobal::PointSelected[size_t(Qmsglobal::MarkIndex(h, v))] = true;
    ++Qmsglobal::SelectedCount;
}

// Reads the committed coarse value. A preview leaves it unchanged, which
// cancelRestoresTheCommittedPositions() relies on.
double CoarseH(int h, int v)
{
    return Data().CorrectionPoint(h, v).CorrectionPointCoarseHorizontal();
}

} // namespace

// Moves of parameters, points and areas, the send coalescing, and the
// hidden-point interpolation with its update marks.
class TestWarpMoves : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void directionSigns_data();
    void directionSigns();
    void parameterMoveInTheLinkedQuadrants();
    void previewsDoNotAccumulate();
    void cancelRestoresTheCommittedPositions();
    void moveBeyondALimitRecordsTheSum();
    void pointMove();
    void pointMoveWithoutMarksRecordsNothing();
    void areaMove_data();
    void areaMove();
    void areaMoveFromOutsideTheTable();
    void resendsCoalesce_data();
    void resendsCoalesce();
    void pausedCommunicationSendsNothing();

    void interpolationAroundOnePoint();
    void interpolationBetweenTwoMovedPoints();
    void interpolationAtTheGridEdge();
    void interpolationKeepsTheFrameOfEntries9To11_data();
    void interpolationKeepsTheFrameOfEntries9To11();
    void markMovedPoints_data();
    void markMovedPoints();
    void markMovedPointsWithoutMarks();

private:
    // Owned per test: init() creates it and cleanup() destroys it, so nothing it holds carries
    // over into the next test.
    std::unique_ptr<EditorRecorder> m_Editor;
};

// Qt Test calls this before every test function and again for every data row, so rows of one table
// do not build on each other's moves.
void TestWarpMoves::init()
{
    m_Editor = std::make_unique<EditorRecorder>();
    ResetCorrectionModel(3);
}

void TestWarpMoves::cleanup()
{
    m_Editor.reset();
}

// The row number in "kind" is the same index that CorrectionData() and the undo records use for a
// kind, for example 1 for KeyStone and 6 for Position.
void TestWarpMoves::directionSigns_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVector<int>>("signs"); // H, V for quadrants 0..3
    QTest::newRow("SkewTilt") << 0 << QVector<int>{1, -1, 1, 1, -1, 1, -1, -1};
    QTest::newRow("KeyStone") << 1 << QVector<int>{1, -1, -1, 1, 1, -1, -1, 1};
    QTest::newRow("WidthHeight") << 2 << QVector<int>{1, -1, -1, -1, -1, 1, 1, 1};
    QTest::newRow("Bow") << 3 << QVector<int>{1, -1, 1, -1, 1, -1, 1, -1};
    QTest::newRow("PinCushion") << 4 << QVector<int>{1, -1, -1, -1, -1, 1, 1, 1};
    QTest::newRow("Linear") << 5 << QVector<int>{1, -1, 1, -1, 1, -1, 1, -1};
    QTest::newRow("Position") << 6 << QVector<int>{1, -1, 1, -1, 1, -1, 1, -1};
    QTest::newRow("coarse") << 7 << QVector<int>{1, -1, 1, -1, 1, -1, 1, -1};
    QTest::newRow("fine") << 8 << QVector<int>{1, -1, 1, -1, 1, -1, 1, -1};
    // An area move gets no sign change here because its directions come from the table checked in
    // areaMove_data().
    QTest::newRow("area move") << 9 << QVector<int>{1, 1, 1, 1, 1, 1, 1, 1};
}

// Collects the answers as H, V pairs in quadrant order, so one comparison covers the whole table
// row: index 2 * q is horizontal and 2 * q + 1 is vertical.
void TestWarpMoves::directionSigns()
{
    QFETCH(int, kind);
    QFETCH(QVector<int>, signs);
    QVector<int> got;
    for (int q = 0; q < 4; ++q)
        got << Qmsglobal::GetDirectionSign(q, kind, 0) << Qmsglobal::GetDirectionSign(q, kind, 1);
    QCOMPARE(got, signs);
    // Quadrants on either side of 0..3 fall back to 1, which leaves a move unchanged instead of
    // reading outside the table.
    QCOMPARE(Qmsglobal::GetDirectionSign(4, kind, 1), 1);
    QCOMPARE(Qmsglobal::GetDirectionSign(-1, kind, 1), 1);
}

// A committed parameter move must reach the linked quadrant, leave the others at zero and produce
// a single undo record.
void TestWarpMoves::parameterMoveInTheLinkedQuadrants()
{
    Data().SetCurrentCorrection(CorrectionKind::KeyStone);
    Qmsglobal::SetLinkedQuadrants(1, 3);
    // The third argument asks for a preview, the fourth for a send and the fifth for an undo
    // record. This call therefore commits and records without sending.
    Qmsglobal::MovePoints(3, 2, false, false, true, false);
    for (int q = 0; q < 4; ++q) {
        QCOMPARE(Data().CorrectionData(0, 1, q), q == 1 ? 3.0 : 0.0);
        QCOMPARE(Data().CorrectionData(1, 1, q), q == 1 ? 2.0 : 0.0);
    }
    const clsUndo& history = UndoRedoLib::CurrentHistory();
    QCOMPARE(history.undoCount(), 1);
    const UndoStep step = history.GetUndoList(0);
    QCOMPARE(step->DataCount(), 1);
    QCOMPARE(step->DataType(0), 1);
    // For a parameter the first identifier is the quadrant; for a point it is the column, as
    // pointMove() shows.
    QCOMPARE(step->TargetIdentifier1(0), 1);
    QCOMPARE(step->NewPositionX(0), 3.0);
    QCOMPARE(step->Initialize(0), 0);
    QVERIFY(Qmsglobal::DataModified != 0);
    // The points of quadrant 1 moved, committed.
    const clsCorrectionPoint& corner = Data().CorrectionPoint(0, 0);
    QVERIFY(corner.CurrentPositionHorizontal() != corner.InitialPositionHorizontal());
}

// The distance passed during a drag is the total since its start, not the step since the last
// call. Each preview must therefore be computed from the committed value.
void TestWarpMoves::previewsDoNotAccumulate()
{
    Data().SetCurrentCorrection(CorrectionKind::Position);
    // Starts the four quadrants at 10, so a preview that ignored the committed value would show up
    // as 1 instead of 11.
    Data().SetCorrectionParam(0, 6, 10, 0, false);
    Data().SetCorrectionParam(1, 6, 10, 0, false);
    Data().SetCorrectionParam(2, 6, 10, 0, false);
    Data().SetCorrectionParam(3, 6, 10, 0, false);
    for (int total = 1; total <= 3; ++total) {
        Qmsglobal::MovePoints(total, 0, true, false, false, true);
        QCOMPARE(Data().CorrectionData(0, 6, 2), 10.0);
        // With totals 1, 2 and 3 the preview reads 11, 12 and 13. Adding each total to the
        // previous preview would give 11, 13 and 16.
        QCOMPARE(Data().PreviewData(0, 6, 2), 10.0 + total);
    }
    QCOMPARE(UndoRedoLib::CurrentHistory().undoCount(), 0);
    // The commit also starts from 10 and gives 13. The three previews before it leave no trace in
    // the value or in the history, and the one step holds a record for each of the four quadrants.
    Qmsglobal::MovePoints(3, 0, false, true, true, true);
    QCOMPARE(Data().CorrectionData(0, 6, 2), 13.0);
    QCOMPARE(UndoRedoLib::CurrentHistory().undoCount(), 1);
    QCOMPARE(UndoRedoLib::CurrentHistory().GetUndoList(0)->DataCount(), 4);
}

void TestWarpMoves::cancelRestoresTheCommittedPositions()
{
    Data().SetCurrentCorrection(CorrectionKind::CorrectionPointCoarse);
    Select(8, 8);
    // Commits without an undo record, so the reference positions differ from the initial ones and
    // the history is still empty at the end.
    Qmsglobal::MovePoints(2, 2, false, false, false, true);
    std::vector<double> committed;
    for (const clsCorrectionPoint& p : Data().Points())
        committed.push_back(p.CurrentPositionHorizontal());

    Qmsglobal::MovePoints(5, 5, true, false, false, true);
    QCOMPARE(CoarseH(8, 8), 2.0);
    // The position has to be recalculated from the preview values before it is read, because the
    // preview itself is kept apart from the committed value.
    Data().CorrectionPoint(8, 8).CalcCurrentPositionPreview();
    // Points are stored row by row with 65 columns, so column 8 of row 8 is index 8 + 8 * 65 =
    // 528.
    QCOMPARE(Data().CorrectionPoint(8, 8).CurrentPositionHorizontal(), committed[8 + 8 * 65] + 5);

    // A preview with distance zero is the cancel. The loop then checks the complete grid, since
    // the earlier preview of a coarse move also shifted interpolated neighbours.
    Qmsglobal::MovePoints(0, 0, true, false, false, false);
    for (size_t i = 0; i < committed.size(); ++i) {
        Data().Points()[i].CalcCurrentPositionPreview();
        QCOMPARE(Data().Points()[i].CurrentPositionHorizontal(), committed[i]);
    }
    QCOMPARE(UndoRedoLib::CurrentHistory().undoCount(), 0);
}

// The model holds the limited value while the undo record keeps the unlimited sum, so redo has to
// pass through the limit again.
void TestWarpMoves::moveBeyondALimitRecordsTheSum()
{
    Data().SetCurrentCorrection(CorrectionKind::PinCushion);
    Data().SetCorrectionParam(0, 4, 100, 0, false);
    Qmsglobal::SetLinkedQuadrants(0, 3);
    Qmsglobal::MovePoints(80, 0, false, false, true, false);
    // 100 + 80 = 180 exceeds the limit, so 150 is stored.
    QCOMPARE(Data().CorrectionData(0, 4, 0), 150.0);
    const UndoStep step = UndoRedoLib::CurrentHistory().GetUndoList(0);
    QCOMPARE(step->OldPositionX(0), 100.0);
    QCOMPARE(step->NewPositionX(0), 180.0);
    QCOMPARE(UndoRedoLib::ExecuteUndo(), qint16(0));
    QCOMPARE(Data().CorrectionData(0, 4, 0), 100.0);
    // Redo applies the recorded 180, which is cut to 150 again. Undo and redo both answer 0 here.
    QCOMPARE(UndoRedoLib::ExecuteRedo(), qint16(0));
    QCOMPARE(Data().CorrectionData(0, 4, 0), 150.0);
}

// A marked point and a point inside the area selection are moved by the same call, and both end up
// in one undo step.
void TestWarpMoves::pointMove()
{
    Data().SetCurrentCorrection(CorrectionKind::CorrectionPointFine);
    Select(4, 8);
    // First and last column and row are equal, so the area consists of the single point (12, 12),
    // which has no mark.
    Qmsglobal::SetAreaSelection(12, 12, 12, 12);
    Qmsglobal::MovePoints(1, 1, false, false, true, true);
    const clsCorrectionPoint& p = Data().CorrectionPoint(4, 8);
    QCOMPARE(p.CorrectionPointFineHorizontal(), 1.0);
    // The vertical sign of the fine kind is -1, so a move of 1 is stored as -1 and the position
    // drops by 1 as well.
    QCOMPARE(p.CorrectionPointFineVertical(), -1.0);
    QCOMPARE(p.CurrentPositionVertical(), p.InitialPositionVertical() - 1);
    QCOMPARE(Data().CorrectionPoint(12, 12).CorrectionPointFineHorizontal(), 1.0);
    QCOMPARE(Data().CorrectionPoint(5, 8).CorrectionPointFineHorizontal(), 0.0); // fine: no spread
    const UndoStep step = UndoRedoLib::CurrentHistory().GetUndoList(0);
    QCOMPARE(step->DataCount(), 2);
    QCOMPARE(step->TargetIdentifier1(0), 4);
    QCOMPARE(step->TargetIdentifier2(0), 8);
    // Record 1 also names (4, 8) as its target point, so the target describes the move as a whole
    // and not the point that the record changes.
    QCOMPARE(step->TargetPointX(1), 4.0);
    QCOMPARE(step->TargetPointY(1), 8);
    QCOMPARE(step->TargetPointCount(0), 1);
    QCOMPARE(step->TargetPointKeyCount(0), 1);
    QCOMPARE(step->NewPositionY(0), -1.0);
}

// With nothing selected, a commit must leave the history, the modified flag and the move target
// alone.
void TestWarpMoves::pointMoveWithoutMarksRecordsNothing()
{
    SenderRecorder sender;
    Data().SetCurrentCorrection(CorrectionKind::CorrectionPointCoarse);
    Data().CorrectionPoint(3, 3).SetCorrectionParam(7, 0, 0, false);
    Qmsglobal::MovePoints(1, 1, false, true, true, true);
    QCOMPARE(UndoRedoLib::CurrentHistory().undoCount(), 0);
    QCOMPARE(Qmsglobal::DataModified, qint16(0));
    // The send still happens once: it follows from the fourth argument and does not depend on a
    // value having changed.
    QCOMPARE(sender.sends, 1);
    QCOMPARE(Qmsglobal::MoveTargetPointX, 0);
}

void TestWarpMoves::areaMove_data()
{
    // (kind, quadrant, multiples of h, multiples of v) in the order applied.
    QTest::addColumn<int>("start");
    QTest::addColumn<QVector<int>>("changes");
    // Read the numbers in groups of four. The second group, 0, 1, 1, 1, means kind 0 in quadrant 1
    // moves by +h and +v. A corner start changes kinds 0 and 1 in three quadrants, here leaving
    // out quadrant 3.
    QTest::newRow("0 Upper Left") << 0 << QVector<int>{0, 0, 1,  0, 0, 1, 1,  1, 0, 2, 0, 1,
                                                       1, 0, -1, 0, 1, 1, -1, 1, 1, 2, 0, 1};
    // An edge start changes kinds 0, 1, 2 and 6 in four quadrants, giving 16 records. Top and
    // Bottom use the vertical distance alone, Left and Right the horizontal one.
    QTest::newRow("1 Top") << 1 << QVector<int>{0, 0, 0, 1,  0, 1, 0, -1, 0, 2, 0, -1, 0, 3, 0, 1,
                                                1, 0, 0, 1,  1, 1, 0, -1, 1, 2, 0, -1, 1, 3, 0, 1,
                                                2, 0, 0, -1, 2, 1, 0, -1, 2, 2, 0, -1, 2, 3, 0, -1,
                                                6, 0, 0, -1, 6, 1, 0, -1, 6, 2, 0, -1, 6, 3, 0, -1};
    QTest::newRow("2 Upper Right") << 2 << QVector<int>{0, 0, 1, -1, 0, 1, 1, 0, 0, 3, 0, -1,
                                                        1, 0, 1, -1, 1, 1, 1, 0, 1, 3, 0, -1};
    QTest::newRow("3 Left") << 3
                            << QVector<int>{0, 0, -1, 0, 0, 1, -1, 0, 0, 2, 1,  0, 0, 3, 1,  0,
                                            1, 0, 1,  0, 1, 1, 1,  0, 1, 2, -1, 0, 1, 3, -1, 0,
                                            2, 0, -1, 0, 2, 1, -1, 0, 2, 2, -1, 0, 2, 3, -1, 0,
                                            6, 0, 1,  0, 6, 1, 1,  0, 6, 2, 1,  0, 6, 3, 1,  0};
    // The centre still yields one record, but with multiples of zero, so the step changes nothing.
    QTest::newRow("4 Center") << 4 << QVector<int>{0, 0, 0, 0};
    QTest::newRow("5 Right") << 5 << QVector<int>{0, 0, -1, 0, 0, 1, -1, 0, 0, 2, 1, 0, 0, 3, 1, 0,
                                                  1, 0, -1, 0, 1, 1, -1, 0, 1, 2, 1, 0, 1, 3, 1, 0,
                                                  2, 0, 1,  0, 2, 1, 1,  0, 2, 2, 1, 0, 2, 3, 1, 0,
                                                  6, 0, 1,  0, 6, 1, 1,  0, 6, 2, 1, 0, 6, 3, 1, 0};
    QTest::newRow("6 Lower Left") << 6 << QVector<int>{0, 1, 0, 1,  0, 2, -1, 1,  0, 3, -1, 0,
                                                       1, 1, 0, -1, 1, 2, 1,  -1, 1, 3, 1,  0};
    QTest::newRow("7 Bottom") << 7
                              << QVector<int>{0, 0, 0, 1,  0, 1, 0, -1, 0, 2, 0, -1, 0, 3, 0, 1,
                                              1, 0, 0, -1, 1, 1, 0, 1,  1, 2, 0, 1,  1, 3, 0, -1,
                                              2, 0, 0, 1,  2, 1, 0, 1,  2, 2, 0, 1,  2, 3, 0, 1,
                                              6, 0, 0, -1, 6, 1, 0, -1, 6, 2, 0, -1, 6, 3, 0, -1};
    QTest::newRow("8 Lower Right") << 8 << QVector<int>{0, 0, 0, -1, 0, 2, -1, 0, 0, 3, -1, -1,
                                                        1, 0, 0, 1,  1, 2, -1, 0, 1, 3, -1, 1};
}

void TestWarpMoves::areaMove()
{
    QFETCH(int, start);
    QFETCH(QVector<int>, changes);
    Data().SetCurrentCorrection(CorrectionKind::AreaMove);
    Qmsglobal::CorrectionStartPoint = start;
    Qmsglobal::SetLinkedQuadrants(1, 3); // not consulted
    // Gives one parameter a value other than zero, so old and new values must be told apart. From
    // Upper Left, kind 0 of quadrant 2 gets 0 * h and 1 * v and goes from (1, 1) to (1, 3).
    Data().SetCorrectionParam(2, 0, 1, 1, false);
    Qmsglobal::MovePoints(6, 4, false, false, true, false); // h = 3, v = 2
    const UndoStep step = UndoRedoLib::CurrentHistory().GetUndoList(0);
    // The records are compared by index, so their order is part of what is checked, not just their
    // content.
    QCOMPARE(step->DataCount(), changes.size() / 4);
    for (int i = 0; i < step->DataCount(); ++i) {
        const int kind = changes[i * 4], quadrant = changes[i * 4 + 1];
        const double dh = 3.0 * changes[i * 4 + 2], dv = 2.0 * changes[i * 4 + 3];
        QCOMPARE(step->DataType(i), kind);
        QCOMPARE(step->TargetIdentifier1(i), quadrant);
        QCOMPARE(step->Initialize(i), 4);
        QCOMPARE(step->NewPositionX(i) - step->OldPositionX(i), dh);
        QCOMPARE(step->NewPositionY(i) - step->OldPositionY(i), dv);
        QCOMPARE(Data().CorrectionData(0, kind, quadrant), step->NewPositionX(i));
    }
}

// Start points run from 0 to 8. Any other number, here 12, must behave like the centre: one record
// whose old and new values are equal.
void TestWarpMoves::areaMoveFromOutsideTheTable()
{
    Data().SetCurrentCorrection(CorrectionKind::AreaMove);
    Qmsglobal::CorrectionStartPoint = 12;
    Qmsglobal::MovePoints(6, 4, false, false, true, false);
    const UndoStep step = UndoRedoLib::CurrentHistory().GetUndoList(0);
    QCOMPARE(step->DataCount(), 1);
    QCOMPARE(step->OldPositionX(0), step->NewPositionX(0));
}

// The list holds the answers the recorder gives to successive sends, and "sends" is the total
// expected after the outer move returns.
void TestWarpMoves::resendsCoalesce_data()
{
    QTest::addColumn<QList<bool>>("results");
    QTest::addColumn<int>("sends");
    QTest::newRow("first send succeeds") << QList<bool>{true, true} << 2;
    QTest::newRow("first send fails") << QList<bool>{false} << 1;
}

// Moves committed while a send is running must not start a nested send. They ask for one resend
// instead, which follows if the running send succeeds.
void TestWarpMoves::resendsCoalesce()
{
    QFETCH(QList<bool>, results);
    QFETCH(int, sends);
    SenderRecorder sender;
    sender.results = results;
    Data().SetCurrentCorrection(CorrectionKind::Position);
    // Two commits arrive through the message loop during the first send.
    sender.duringSend = [](int sendNumber) {
        // Without this check the resend would trigger two more moves, and those would request yet
        // another resend.
        if (sendNumber != 1)
            return;
        Qmsglobal::MovePoints(1, 0, false, true, true, false);
        Qmsglobal::MovePoints(1, 0, false, true, true, false);
    };
    Qmsglobal::MovePoints(1, 0, false, true, true, false);
    // Three commits lead to two sends, because a single resend covers both inner moves. After a
    // failed first send there is no resend, so the count stays at 1.
    QCOMPARE(sender.sends, sends);
    QVERIFY(!Qmsglobal::sendBusy);
    // Both flags must be cleared after a failure too, or later moves would keep waiting for a send
    // that has already ended.
    QVERIFY(!Qmsglobal::resendRequested);
    // Coalescing concerns sends alone: the three moves of 1 still add up to 3 and leave three undo
    // steps.
    QCOMPARE(Data().CorrectionData(0, 6, 0), 3.0);
    QCOMPARE(UndoRedoLib::CurrentHistory().undoCount(), 3);

    // The flags are free again: the next move sends at once.
    sender.duringSend = nullptr;
    Qmsglobal::MovePoints(1, 0, false, true, true, false);
    QCOMPARE(sender.sends, sends + 1);
}

void TestWarpMoves::pausedCommunicationSendsNothing()
{
    SenderRecorder sender;
    Data().SetCommunicationPaused(true);
    Qmsglobal::MovePoints(1, 0, false, true, true, false);
    QCOMPARE(sender.sends, 0);
    Data().SetCommunicationPaused(false);
    // Lifting the pause does not make up for the skipped send, and a preview with sending off adds
    // none.
    Qmsglobal::MovePoints(1, 0, true, false, false, false);
    QCOMPARE(sender.sends, 0);
}

// On this grid the coarse points lie 4 columns and 4 rows apart. Moving one of them fills the
// hidden points around it with weights that fall linearly to zero at the next coarse point.
void TestWarpMoves::interpolationAroundOnePoint()
{
    Data().SetCurrentCorrection(CorrectionKind::CorrectionPointCoarse);
    Select(8, 8);
    Qmsglobal::MovePoints(4, 0, false, false, true, true);
    // Columns 5, 6 and 7 lie 1, 2 and 3 steps from the unmoved column 4, so they get 1/4, 2/4 and
    // 3/4 of the value 4.
    const double row[] = {1, 2, 3};
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(CoarseH(5 + k, 8), row[k]);
        QCOMPARE(CoarseH(11 - k, 8), row[k]);
        QCOMPARE(Data().CorrectionPoint(8, 5 + k).CorrectionPointCoarseHorizontal(), row[k]);
        QCOMPARE(Data().CorrectionPoint(8, 11 - k).CorrectionPointCoarseHorizontal(), row[k]);
        // Row 7 is one step from row 8 and takes 3/4 of that row's values. At column 6 this is 2 *
        // 0.75 = 1.5.
        QCOMPARE(CoarseH(5 + k, 7), 0.75 * (k + 1));
        QCOMPARE(CoarseH(11 - k, 7), 0.75 * (k + 1));
    }
    QCOMPARE(CoarseH(8, 8), 4.0);
    for (int other : {4, 12}) {
        QCOMPARE(CoarseH(other, 8), 0.0);
        QCOMPARE(CoarseH(8, other), 0.0);
    }
    QCOMPARE(Data().CorrectionPoint(6, 7).CorrectionPointCoarseVertical(), 0.0);
    // Positions follow the values.
    const clsCorrectionPoint& p = Data().CorrectionPoint(6, 7);
    QCOMPARE(p.CurrentPositionHorizontal(), p.InitialPositionHorizontal() + 1.5);
    // One record per written point: the block rows 4..11, columns 4..11.
    QCOMPARE(UndoRedoLib::CurrentHistory().GetUndoList(0)->DataCount(), 64);
}

// The areas of influence of the two points overlap between columns 4 and 8. Interpolating between
// two equal ends must give that same value, not the sum of two contributions.
void TestWarpMoves::interpolationBetweenTwoMovedPoints()
{
    Data().SetCurrentCorrection(CorrectionKind::CorrectionPointCoarse);
    Select(4, 8);
    Select(8, 8);
    Qmsglobal::MovePoints(2.5, -1, false, false, false, true);
    for (int h = 4; h <= 8; ++h) {
        QCOMPARE(CoarseH(h, 8), 2.5);
        QCOMPARE(Data().CorrectionPoint(h, 8).CorrectionPointCoarseVertical(), 1.0);
    }
}

// Works on bare grids without the model. A point in the corner has neighbours on two sides only,
// so the fill must neither leave the grid nor run on into an adjacent row.
void TestWarpMoves::interpolationAtTheGridEdge()
{
    Qmsglobal::PointGrid newGrid(65 * 49), oldGrid(65 * 49);
    newGrid[0 + 48 * 65].H = 4; // column 0, last row
    Qmsglobal::InterpolateHiddenPoints(newGrid, oldGrid);
    QCOMPARE(newGrid[1 + 48 * 65].H, 3.0);
    QCOMPARE(newGrid[0 + 47 * 65].H, 3.0);
    // The diagonal neighbour gets both weights: 4 * 0.75 * 0.75 = 2.25.
    QCOMPARE(newGrid[1 + 47 * 65].H, 2.25);
    int changed = 0;
    for (const Qmsglobal::PointPair& p : newGrid)
        changed += p.H != 0;
    // The 16 values are columns 0..3 of rows 45..48, the moved point included.
    QCOMPARE(changed, 16); // the one cell up and to the right
}

void TestWarpMoves::interpolationKeepsTheFrameOfEntries9To11_data()
{
    QTest::addColumn<int>("entry");
    QTest::newRow("9") << 9;
    QTest::newRow("10") << 10;
    QTest::newRow("11") << 11;
}

// On these grids a border two points wide is neither selected nor changed, even when everything
// selectable is moved.
void TestWarpMoves::interpolationKeepsTheFrameOfEntries9To11()
{
    QFETCH(int, entry);
    QCOMPARE(Qmsglobal::ChangeResolution(entry, false), qint16(1));
    // Read after the change of resolution, so the loops follow the size of the grid now in use.
    const int columns = Data().GridHorizontal(), rows = Data().GridVertical();
    Data().SetCurrentCorrection(CorrectionKind::CorrectionPointCoarse);
    Qmsglobal::SelectAllPoints();
    // Two columns on each side and two rows at top and bottom are left out, hence the 4 subtracted
    // from both sizes.
    QCOMPARE(Qmsglobal::SelectedCount, (columns - 4) * (rows - 4));
    Qmsglobal::MovePoints(3, 3, false, false, true, true);
    for (int v = 0; v < rows; ++v) {
        for (int h = 0; h < columns; ++h) {
            const bool frame = h < 2 || h >= columns - 2 || v < 2 || v >= rows - 2;
            QCOMPARE(CoarseH(h, v), frame ? 0.0 : 3.0);
        }
    }
}

void TestWarpMoves::markMovedPoints_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QVector<int>>("block"); // first, last column; first, last row
    // Column 8 affects 4..11: the block begins at the previous coarse point and ends just before
    // the next one at 12. The same holds for rows, and the grid border cuts the block off.
    QTest::newRow("coarse, fine grid") << 7 << 1 << 8 << 8 << QVector<int>{4, 11, 4, 11};
    QTest::newRow("column 0") << 7 << 1 << 0 << 8 << QVector<int>{0, 3, 4, 11};
    QTest::newRow("last row") << 7 << 1 << 8 << 48 << QVector<int>{4, 11, 44, 48};
    // A fine move does not spread, and with type 0 a coarse one does not either, so the block
    // shrinks to the point itself.
    QTest::newRow("fine kind") << 8 << 1 << 8 << 8 << QVector<int>{8, 8, 8, 8};
    QTest::newRow("coarse grid family") << 7 << 0 << 8 << 8 << QVector<int>{8, 8, 8, 8};
}

void TestWarpMoves::markMovedPoints()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QVector<int>, block);
    Select(column, row);
    Qmsglobal::UpdateMarks marks(65 * 49, false);
    // This is the last element of the grid and lies outside the blocks in the table. It proves
    // that marks are added and not rebuilt.
    marks[64 + 48 * 65] = true; // set before: stays
    Qmsglobal::MarkMovedPoints(kind, marks, qint16(type));
    QCOMPARE(Qmsglobal::MoveTargetPointX, column);
    QCOMPARE(Qmsglobal::MoveTargetPointY, row);
    for (int v = 0; v < 49; ++v) {
        for (int h = 0; h < 65; ++h) {
            const bool inBlock = h >= block[0] && h <= block[1] && v >= block[2] && v <= block[3];
            QCOMPARE(bool(marks[size_t(h + v * 65)]), inBlock || (h == 64 && v == 48));
        }
    }
}

void TestWarpMoves::markMovedPointsWithoutMarks()
{
    // These globals outlive a test, so they get a known value before checking that the call leaves
    // them alone.
    Qmsglobal::MoveTargetPointX = 0;
    Qmsglobal::MoveTargetPointY = 0;
    Qmsglobal::UpdateMarks marks(65 * 49, false);
    Qmsglobal::MarkMovedPoints(7, marks, 1);
    QVERIFY(std::none_of(marks.begin(), marks.end(), [](bool m) { return m; }));
    QCOMPARE(Qmsglobal::MoveTargetPointX, 0);
    QCOMPARE(Qmsglobal::MoveTargetPointY, 0);
}

QTEST_APPLESS_MAIN(TestWarpMoves)
#include "tst_warpmoves.moc"
