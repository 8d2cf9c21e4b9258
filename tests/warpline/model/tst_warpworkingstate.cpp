/*
 * Checks how the global model in Qmsglobal is rebuilt, changed and marked when the resolution,
 * split type, quadrant or selection changes. Each test starts from resolution entry 3, a 65 x 49
 * grid of which every fourth column and row is visible, and then reads the globals that the called
 * function should have changed or left alone. Recorders stand in for the editor, the message boxes
 * and the sender: they log calls and hand out prepared answers. Tests therefore dirty the state
 * first, call one function, and compare both the globals and the log.
 */
#include <QtTest>

#include "CorrectionTestSupport.h"
#include "PromptRecorder.h"

#include "warpline/model/Profile.h"
#include "warpline/model/inifile.h"

// The working state, the resolution change and the selection, area and
// quadrant marks.
class TestWarpWorkingState : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after each test, and for a test with a table around
    // each row, so no row sees the globals or logs of the one before.
    void init();
    void cleanup();

    void initCorrectionDataBuildsTheCurrentEntry();
    void changeResolution();
    void changeResolutionRefusedOrCurrent();
    void applyProjectorResolutionKeepsTheHistory();
    void resetToDefaultResolution();
    void updateInverseMode_data();
    void updateInverseMode();
    void listedModelFollowsTheSettingsFile();
    void markerColours_data();
    void markerColours();
    void sendCurrentCorrection();

    void linkedQuadrants_data();
    void linkedQuadrants();
    void setCurrentQuadrant_data();
    void setCurrentQuadrant();
    void splitArea();
    void selectAllPoints();
    void areaSelection();
    void validateAreaSelection();
    void lastSelectedPoint();

private:
    // Held by pointer so that init can build fresh recorders each time, with empty logs and no
    // answers left over.
    std::unique_ptr<EditorRecorder> m_Editor;
    std::unique_ptr<PromptRecorder> m_Prompt;
};

void TestWarpWorkingState::init()
{
    m_Editor = std::make_unique<EditorRecorder>();
    m_Prompt = std::make_unique<PromptRecorder>();
    Profile::ResetProfile();
    ResetCorrectionModel(3);
    // Building the model can itself call the editor. Dropping those calls lets a test compare the
    // complete log with its own expectation.
    m_Editor->calls.clear();
}

void TestWarpWorkingState::cleanup()
{
    m_Prompt.reset();
    m_Editor.reset();
}

// Everything InitCorrectionData should reset is first set to something else: quadrant, selection
// and history. Otherwise a reset that did nothing would look the same.
void TestWarpWorkingState::initCorrectionDataBuildsTheCurrentEntry()
{
    Qmsglobal::GridMaskX[2][0] = 1; // entry 5
    Qmsglobal::GridMaskX[2][1] = 0;
    // A value other than 1 shows that any such positive number marks the column as set, not only
    // 1.
    Qmsglobal::GridMaskX[2][5] = 7;
    Qmsglobal::GridMaskY[2][75] = 1;
    Qmsglobal::MaxParameter[2] = 123; // Bow H
    // This only changes the current entry of the list; the grid is still the one of entry 3 until
    // InitCorrectionData runs.
    Qmsglobal::ResolutionList.SetCurrentID(5);
    Qmsglobal::CurrentQuadrant = 3;
    Qmsglobal::SelectAllPoints();
    UndoRedoLib::AddUndoData(std::make_shared<clsUndoData>());

    Qmsglobal::InitCorrectionData();
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    QCOMPARE(data.GridHorizontal(), 121);
    QCOMPARE(data.GridVertical(), 76);
    QCOMPARE(data.GetMaxParameter(3, 0), 123.0);
    QCOMPARE(data.GetMinParameter(4, 1), -150.0);
    QCOMPARE(data.GetMaxParameter(7, 0), 0.0);
    // The flag lists are one longer than the grid, 122 for 121 columns and 77 for 76 rows.
    QCOMPARE(Qmsglobal::UserGridColumn.size(), size_t(122));
    QCOMPARE(Qmsglobal::UserGridRow.size(), size_t(77));
    QVERIFY(Qmsglobal::UserGridColumn[0]);
    QVERIFY(!Qmsglobal::UserGridColumn[1]);
    QVERIFY(!Qmsglobal::UserGridColumn[2]); // -1: not set
    QVERIFY(Qmsglobal::UserGridColumn[5]);
    QVERIFY(Qmsglobal::UserGridRow[75]);
    QCOMPARE(Qmsglobal::SelectedCount, 0);
    QCOMPARE(Qmsglobal::CurrentQuadrant, 1);
    QCOMPARE(Qmsglobal::AreaRect.x1, -1);
    QCOMPARE(Qmsglobal::GridDensity, 1);
    QCOMPARE(UndoRedoLib::CurrentHistory().undoCount(), 0);
    // The whole list is compared, so both the order of the calls and the absence of others are
    // checked.
    QCOMPARE(m_Editor->calls, (QStringList{"Redraw", "ResetInputState"}));
}

// The corrections, moved points, selection and history belong to the old grid and must go, while
// the split type and the current correction are choices of the user and must survive.
void TestWarpWorkingState::changeResolution()
{
    // Kept as a raw pointer to show later that the object is rebuilt in place, so references to it
    // held elsewhere stay usable.
    clsCorrectionData* before = Qmsglobal::CorrectionData.get();
    before->SetSplitType(2);
    before->SetCurrentCorrection(5);
    before->SetCorrectionParam(1, 0, 50, 50, false);
    before->SetPointParam(7, 2, 2, 3, 3, false);
    Qmsglobal::MovePoints(1, 1, false, false, true, false);
    Qmsglobal::SelectAllPoints();
    // The set-up above may have called the editor too, and the check for a missing Redraw needs a
    // log of the change alone.
    m_Editor->calls.clear();

    QCOMPARE(Qmsglobal::ChangeResolution(5, false), qint16(1));
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    QCOMPARE(Qmsglobal::CorrectionData.get(), before); // the same object, rebuilt
    QCOMPARE(data.GridHorizontal(), 121);
    QCOMPARE(data.Points().size(), size_t(121 * 76));
    // Each point is back at its own initial position, which also covers the one moved by
    // SetPointParam.
    for (const clsCorrectionPoint& p : data.Points()) {
        QCOMPARE(p.CurrentPositionHorizontal(), p.InitialPositionHorizontal());
        QCOMPARE(p.CurrentPositionVertical(), p.InitialPositionVertical());
    }
    for (int sg = 0; sg < 4; ++sg)
        for (int ct = 0; ct < 9; ++ct)
            QCOMPARE(data.CorrectionData(0, ct, sg), 0.0);
    QCOMPARE(data.GetMaxParameter(3, 1), 250.0);
    QCOMPARE(data.SplitType(), 2);
    QCOMPARE(data.CurrentCorrection(), 5);
    QCOMPARE(Qmsglobal::Settings.ResolutionID, qint16(5));
    QCOMPARE(Qmsglobal::GridCountX, qint16(121));
    QCOMPARE(Qmsglobal::PanelHeight, 1200.0);
    QCOMPARE(Qmsglobal::SelectedCount, 0);
    QCOMPARE(UndoRedoLib::CurrentHistory().undoCount(), 0);
    QVERIFY(m_Editor->calls.contains("InitThinGrid"));
    QVERIFY(!m_Editor->calls.contains("Redraw"));
    // The thinned grid and the marker lists follow the new grid.
    QCOMPARE(Qmsglobal::VisibleColumn.size(), size_t(122));
    QCOMPARE(Qmsglobal::SentList.size(), 121 * 76 + 1);
    QCOMPARE(Qmsglobal::SentList.at(1), QPointF(-1, -1));
    // Split type 2 with quadrant 1: the upper half is marked.
    QVERIFY(Qmsglobal::QuadrantMark[size_t(Qmsglobal::MarkIndex(120, 0))]);
    QVERIFY(!Qmsglobal::QuadrantMark[size_t(Qmsglobal::MarkIndex(0, 39))]);
    QVERIFY(m_Prompt->boxes.isEmpty());
}

// The result is 1 for a change, 0 when nothing had to be or could be changed, and -1 when the user
// cancelled. The second argument asks for confirmation.
void TestWarpWorkingState::changeResolutionRefusedOrCurrent()
{
    Qmsglobal::CorrectionData->SetCorrectionParam(1, 0, 50, 50, false);
    Qmsglobal::MovePoints(1, 1, false, false, true, false);

    // Entry 3 is already current, so the function returns before any question is asked.
    QCOMPARE(Qmsglobal::ChangeResolution(3, true), qint16(0));
    QVERIFY(m_Prompt->boxes.isEmpty());

    m_Prompt->answers << Qmsmsg::AnswerCancel;
    QCOMPARE(Qmsglobal::ChangeResolution(4, true), qint16(-1));
    QCOMPARE(m_Prompt->TextNumbers(), QVector<quint32>{224});
    QCOMPARE(m_Prompt->boxes.at(0).buttons, Qmsmsg::Buttons::OkCancel);
    QCOMPARE(m_Prompt->boxes.at(0).defaultAnswer, Qmsmsg::AnswerCancel);
    QCOMPARE(Qmsglobal::ResolutionList.CurrentID(), 3);
    // The value 50 set above became 51 through one step of MovePoints. Finding 51 and one undo
    // step after the cancel shows that the question comes before any data is touched.
    QCOMPARE(Qmsglobal::CorrectionData->CorrectionData(0, 0, 1), 51.0);
    QCOMPARE(UndoRedoLib::CurrentHistory().undoCount(), 1);

    m_Prompt->answers << Qmsmsg::AnswerOk;
    QCOMPARE(Qmsglobal::ChangeResolution(4, true), qint16(1));
    QCOMPARE(Qmsglobal::CorrectionData->GridHorizontal(), 81);
    // Entry 12 is refused by the result 0 and not by an error, and the current entry stays 4.
    QCOMPARE(Qmsglobal::ChangeResolution(12, false), qint16(0));
    QCOMPARE(Qmsglobal::ResolutionList.CurrentID(), 4);
}

// Unlike ChangeResolution, this neither asks nor clears the undo history: the one step made by
// MovePoints is still there after the grid went from 65 to 17 columns.
void TestWarpWorkingState::applyProjectorResolutionKeepsTheHistory()
{
    Qmsglobal::MovePoints(1, 1, false, false, true, false);
    QCOMPARE(Qmsglobal::ApplyProjectorResolution(3), qint16(0));
    QCOMPARE(Qmsglobal::ApplyProjectorResolution(0), qint16(1));
    QVERIFY(m_Prompt->boxes.isEmpty());
    QCOMPARE(UndoRedoLib::CurrentHistory().undoCount(), 1);
    QCOMPARE(Qmsglobal::CorrectionData->GridHorizontal(), 17);
    QCOMPARE(Qmsglobal::CorrectionData->GeometricType(), qint16(0));
    QCOMPARE(Qmsglobal::Settings.ResolutionID, qint16(0));
}

void TestWarpWorkingState::resetToDefaultResolution()
{
    QCOMPARE(Qmsglobal::ChangeResolution(7, false), qint16(1));
    // A wrong value put in on purpose: the reset has to write the size in the settings as well as
    // the entry number and the grid.
    Qmsglobal::Settings.ResolutionX = 4096;
    Qmsglobal::ResetToDefaultResolution();
    QCOMPARE(Qmsglobal::ResolutionList.CurrentID(), 3);
    QCOMPARE(Qmsglobal::Settings.ResolutionID, qint16(3));
    QCOMPARE(Qmsglobal::Settings.ResolutionX, qint16(1024));
    QCOMPARE(Qmsglobal::Settings.ResolutionY, qint16(768));
    QCOMPARE(Qmsglobal::GridCountY, qint16(49));
    QCOMPARE(Qmsglobal::CorrectionData->GridVertical(), 49);
}

// Entry 9 without and entry 11 with the direct form both give 2, so for the converted entries the
// flag does not matter. It decides only for a fine entry such as 3, between 0 and 1.
void TestWarpWorkingState::updateInverseMode_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("directForm");
    QTest::addColumn<int>("mode");
    QTest::newRow("coarse") << 0 << 1 << 0;
    QTest::newRow("fine, older form") << 3 << 0 << 0;
    QTest::newRow("fine, direct form") << 3 << 1 << 1;
    QTest::newRow("converted entry 9") << 9 << 0 << 2;
    QTest::newRow("converted entry 11, direct") << 11 << 1 << 2;
}

void TestWarpWorkingState::updateInverseMode()
{
    QFETCH(int, entry);
    QFETCH(int, directForm);
    Qmsglobal::ResolutionList.SetCurrentID(entry);
    Qmsglobal::DirectFormFlag = qint16(directForm);
    // 7 is not a result of any row, so a case that forgets to write the mode fails, even where 0
    // is expected.
    Qmsglobal::InverseMode = 7;
    Qmsglobal::UpdateInverseMode();
    QTEST(int(Qmsglobal::InverseMode), "mode");
}

// IsListedModel stores its answer in ListedModel, which goes stale when the code changes without a
// new call. One digit apart, 0x150010 is listed and 0x150011 is not.
void TestWarpWorkingState::listedModelFollowsTheSettingsFile()
{
    Qmsglobal::Settings.ModelCode = 0x150010;
    Qmsglobal::IsListedModel();
    QVERIFY(Qmsglobal::ListedModel);
    Qmsglobal::Settings.ModelCode = 0x150011;
    Qmsglobal::IsListedModel();
    QVERIFY(!Qmsglobal::ListedModel);
    // The settings reader evaluates it after its "ModelCode" line.
    inifile::ResetHeaderFlag();
    QVERIFY(inifile::ParseSettingsLine(QStringLiteral("[Warpline 4]")));
    QVERIFY(inifile::ParseSettingsLine(QStringLiteral("ModelCode=1A0010")));
    QCOMPARE(Qmsglobal::Settings.ModelCode, 0x1A0010);
    QVERIFY(Qmsglobal::ListedModel);
    // An empty value has to be evaluated again too, or the flag would stay true from the line
    // before.
    QVERIFY(inifile::ParseSettingsLine(QStringLiteral("ModelCode=")));
    QVERIFY(!Qmsglobal::ListedModel);
}

void TestWarpWorkingState::markerColours_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<QVector<int>>("rgb");
    QTest::newRow("white") << 0 << QVector<int>{255, 255, 255};
    QTest::newRow("red") << 1 << QVector<int>{255, 0, 0};
    QTest::newRow("yellow") << 2 << QVector<int>{255, 255, 0};
    QTest::newRow("green") << 3 << QVector<int>{0, 255, 0};
    QTest::newRow("cyan") << 4 << QVector<int>{0, 255, 255};
    QTest::newRow("blue") << 5 << QVector<int>{0, 0, 255};
    QTest::newRow("magenta") << 6 << QVector<int>{255, 0, 255};
    QTest::newRow("black") << 7 << QVector<int>{0, 0, 0};
    QTest::newRow("8 leaves them") << 8 << QVector<int>{11, 22, 33};
    QTest::newRow("-1 leaves them") << -1 << QVector<int>{11, 22, 33};
}

void TestWarpWorkingState::markerColours()
{
    QFETCH(int, colour);
    QFETCH(QVector<int>, rgb);
    Qmsglobal::Settings.MarkerColor = qint16(colour);
    // Start values that no colour uses, so the rows 8 and -1 can show that an unknown colour
    // leaves the output untouched. A caller must therefore set its variables first.
    quint8 r = 11, g = 22, b = 33;
    Qmsglobal::GetMarkerColorRGB(r, g, b);
    QCOMPARE((QVector<int>{r, g, b}), rgb);
}

void TestWarpWorkingState::sendCurrentCorrection()
{
    QVERIFY(!Qmsglobal::SendCurrentCorrection()); // no sender: nothing sent
    // The recorder is created only after the first check, which needs a state without a sender.
    SenderRecorder sender;
    // One prepared result: the first send fails, and the second finds no entry left and succeeds.
    sender.results << false;
    QVERIFY(!Qmsglobal::SendCurrentCorrection());
    QVERIFY(Qmsglobal::SendCurrentCorrection());
    QCOMPARE(sender.sends, 2);
    QCOMPARE(sender.confirmFlags, (QList<bool>{true, true}));
    QCOMPARE(sender.memoryArguments, (QList<qint16>{0, 0}));
    // The flag handed to both sends was true, but it must not stay set in the global state after
    // them.
    QVERIFY(!Qmsglobal::ConfirmResolutionChange);
}

// Quadrants count from the right upper one against the clock: 0 right upper, 1 left upper, 2 left
// lower, 3 right lower. So a left and right split links 0 with 3 and 1 with 2. An unknown split
// type acts like four separate quadrants.
void TestWarpWorkingState::linkedQuadrants_data()
{
    QTest::addColumn<int>("split");
    QTest::addColumn<QVector<QString>>("table"); // linked quadrants for current 0..3
    QTest::newRow("none") << 0 << QVector<QString>{"0123", "0123", "0123", "0123"};
    QTest::newRow("left and right") << 1 << QVector<QString>{"03", "12", "12", "03"};
    QTest::newRow("top and bottom") << 2 << QVector<QString>{"01", "01", "23", "23"};
    QTest::newRow("quadrants") << 3 << QVector<QString>{"0", "1", "2", "3"};
    QTest::newRow("other") << 7 << QVector<QString>{"0", "1", "2", "3"};
}

void TestWarpWorkingState::linkedQuadrants()
{
    QFETCH(int, split);
    QFETCH(QVector<QString>, table);
    for (int current = 0; current < 4; ++current) {
        Qmsglobal::SetLinkedQuadrants(current, split);
        QString linked;
        for (int q = 0; q < 4; ++q)
            if (Qmsglobal::LinkedQuadrant[size_t(q)])
                linked += QString::number(q);
        QCOMPARE(linked, table.at(current));
    }
    const auto before = Qmsglobal::LinkedQuadrant;
    // There is no quadrant 4, so the call must keep the flags left by the last round of the loop.
    Qmsglobal::SetLinkedQuadrants(4, 0);
    QCOMPARE(Qmsglobal::LinkedQuadrant, before);
}

void TestWarpWorkingState::setCurrentQuadrant_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("quadrant");
    QTest::newRow("right upper") << 150.0 << 50.0 << 0;
    QTest::newRow("left upper") << 50.0 << 50.0 << 1;
    QTest::newRow("left lower") << 50.0 << 150.0 << 2;
    QTest::newRow("right lower") << 150.0 << 150.0 << 3;
    // A point on a dividing line belongs to the left or upper side, so x = 100 counts as left, y =
    // 100 as upper, and the centre falls into quadrant 1.
    QTest::newRow("on the vertical line, upper") << 100.0 << 50.0 << 1;
    QTest::newRow("on the horizontal line, right") << 150.0 << 100.0 << 0;
    QTest::newRow("centre") << 100.0 << 100.0 << 1;
}

void TestWarpWorkingState::setCurrentQuadrant()
{
    QFETCH(double, x);
    QFETCH(double, y);
    Qmsglobal::SetCurrentQuadrant(100, 100, x, y);
    QTEST(Qmsglobal::CurrentQuadrant, "quadrant");
}

void TestWarpWorkingState::splitArea()
{
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    // Counts the marks over the full 65 x 49 grid of entry 3, hidden points included.
    auto marked = [] {
        int n = 0;
        for (int v = 0; v < 49; ++v)
            for (int h = 0; h < 65; ++h)
                n += Qmsglobal::QuadrantMark[size_t(Qmsglobal::MarkIndex(h, v))];
        return n;
    };
    data.SetSplitType(1);
    Qmsglobal::SetLinkedQuadrants(3, 1);
    data.SetCurrentCorrection(0);
    Qmsglobal::UpdateSplitArea();
    // The right half is columns 33 to 64, 32 of them; the centre column 32 of an odd width is not
    // part of it.
    QCOMPARE(marked(), 32 * 49); // quadrants 0 and 3: the right columns
    QVERIFY(Qmsglobal::QuadrantMark[size_t(Qmsglobal::MarkIndex(33, 48))]);
    QVERIFY(!Qmsglobal::QuadrantMark[size_t(Qmsglobal::MarkIndex(32, 0))]);
    // These corrections show no split area, and switching to one also has to clear the marks left
    // from before.
    for (int kind : {7, 8, 9}) {
        data.SetCurrentCorrection(kind);
        Qmsglobal::UpdateSplitArea();
        QCOMPARE(marked(), 0);
    }
    data.SetCurrentCorrection(0);
    data.SetSplitType(0);
    Qmsglobal::UpdateSplitArea();
    QCOMPARE(marked(), 0);
    Qmsglobal::MarkQuadrant(5);
    QCOMPARE(marked(), 0);
}

void TestWarpWorkingState::selectAllPoints()
{
    Qmsglobal::SelectAllPoints();
    // With a step of 4, columns 0 to 64 give 17 and rows 0 to 48 give 13 visible points. Hidden
    // ones such as (1, 0) are not selected.
    QCOMPARE(Qmsglobal::SelectedCount, 17 * 13);
    QVERIFY(Qmsglobal::PointSelectPreview[size_t(Qmsglobal::MarkIndex(64, 48))]);
    QVERIFY(!Qmsglobal::PointSelected[size_t(Qmsglobal::MarkIndex(1, 0))]);
    Qmsglobal::ClearPointSelection();
    QCOMPARE(Qmsglobal::SelectedCount, 0);
    QVERIFY(!Qmsglobal::PointSelectPreview[size_t(Qmsglobal::MarkIndex(64, 48))]);

    QCOMPARE(Qmsglobal::ChangeResolution(0, false), qint16(1));
    m_Editor->keepVisibleFlags = true;
    Qmsglobal::VisibleColumn.assign(18, false); // not consulted on coarse grids
    Qmsglobal::SelectAllPoints();
    // Entry 0 has 17 columns of its own, so here each point counts, although all column flags were
    // set to false.
    QCOMPARE(Qmsglobal::SelectedCount, 17 * 13);
}

void TestWarpWorkingState::areaSelection()
{
    QVERIFY(Qmsglobal::SetAreaSelection(8, 8, 16, 12));
    QCOMPARE(Qmsglobal::AreaCount, 3 * 2); // visible columns 8, 12, 16; rows 8, 12
    const Qmsglobal::MarkGrid marks = Qmsglobal::AreaMark;

    // The last valid column is 64 and the last row 48. One corner outside refuses the whole call,
    // and the rectangle and count of the earlier area remain.
    QVERIFY(!Qmsglobal::SetAreaSelection(8, 8, 65, 12));
    QVERIFY(!Qmsglobal::SetAreaSelection(-1, 8, 16, 12));
    QVERIFY(!Qmsglobal::SetAreaSelection(8, 8, 16, 49));
    QCOMPARE(Qmsglobal::AreaRect.x2, 16);
    QCOMPARE(Qmsglobal::AreaCount, 6);

    // Corners may come in any order: the marks are the same as before, but AreaRect keeps them as
    // given and is not sorted, so x1 can be larger than x2.
    QVERIFY(Qmsglobal::SetAreaSelection(16, 12, 8, 8));
    QVERIFY(Qmsglobal::AreaMark == marks);
    QCOMPARE(Qmsglobal::AreaRect.x1, 16);
    QCOMPARE(Qmsglobal::AreaRect.y2, 8);

    // Hidden points keep what they had.
    Qmsglobal::AreaMark[size_t(Qmsglobal::MarkIndex(9, 9))] = true;
    QVERIFY(Qmsglobal::SetAreaSelection(0, 0, 4, 4));
    QVERIFY(Qmsglobal::AreaMark[size_t(Qmsglobal::MarkIndex(9, 9))]);
    QVERIFY(!Qmsglobal::AreaMark[size_t(Qmsglobal::MarkIndex(8, 8))]);

    Qmsglobal::PointSelected[size_t(Qmsglobal::MarkIndex(0, 0))] = true;
    // The count is kept apart from the marks, so setting a mark by hand needs this line too, or
    // the total below would be one short.
    Qmsglobal::SelectedCount = 1;
    Qmsglobal::AddAreaToSelection();
    QCOMPARE(Qmsglobal::SelectedCount, 5); // (0,0) counted once, plus (4,0) (0,4) (4,4) (9,9)
    QVERIFY(Qmsglobal::PointSelectPreview[size_t(Qmsglobal::MarkIndex(4, 4))]);

    Qmsglobal::ClearAreaSelection();
    QCOMPARE(Qmsglobal::AreaCount, 0);
    QCOMPARE(Qmsglobal::AreaRect.y1, -1);
    // Clearing reaches hidden points as well, unlike SetAreaSelection.
    QVERIFY(!Qmsglobal::AreaMark[size_t(Qmsglobal::MarkIndex(9, 9))]);
}

// The result tells whether an area had to be supplied: false leaves an existing one as it is, true
// means a new one was placed at the centre.
void TestWarpWorkingState::validateAreaSelection()
{
    QVERIFY(Qmsglobal::SetAreaSelection(0, 0, 4, 4));
    QVERIFY(!Qmsglobal::ValidateAreaSelection());
    QCOMPARE(Qmsglobal::AreaRect.x2, 4);

    // Centre column 32 and row 24 are visible on 65 x 49 with step 4.
    Qmsglobal::ClearAreaSelection();
    QVERIFY(Qmsglobal::ValidateAreaSelection());
    QCOMPARE(Qmsglobal::AreaRect.x1, 32);
    QCOMPARE(Qmsglobal::AreaRect.y1, 24);
    QCOMPARE(Qmsglobal::AreaRect.x2, 32);
    QCOMPARE(Qmsglobal::AreaRect.y2, 24);
    QCOMPARE(Qmsglobal::AreaCount, 1);

    // On 121 x 76 with step 5 the centre (60, 38) has a hidden row: the far
    // corner goes to the first visible row below it.
    QCOMPARE(Qmsglobal::ChangeResolution(5, false), qint16(1));
    Qmsglobal::ClearAreaSelection();
    QVERIFY(Qmsglobal::ValidateAreaSelection());
    QCOMPARE(Qmsglobal::AreaRect.x1, 60);
    QCOMPARE(Qmsglobal::AreaRect.y1, 38);
    // Row 38 lies between the visible rows 35 and 40. Keeping y1 at 38 and moving y2 to 40 makes
    // the area reach one visible point.
    QCOMPARE(Qmsglobal::AreaRect.x2, 60);
    QCOMPARE(Qmsglobal::AreaRect.y2, 40);
}

void TestWarpWorkingState::lastSelectedPoint()
{
    Qmsglobal::LastSelectedX = 7;
    Qmsglobal::LastSelectedY = 7;
    Qmsglobal::FindLastSelectedPoint();
    // With nothing marked the old position stays, so it can be out of date.
    QCOMPARE(Qmsglobal::LastSelectedX, 7);
    // The order goes by row first: (2, 9) wins over (40, 3) despite its smaller column, and over
    // (1, 9) as the one further right in the same row. Area marks count like selected points.
    Qmsglobal::PointSelected[size_t(Qmsglobal::MarkIndex(40, 3))] = true;
    Qmsglobal::AreaMark[size_t(Qmsglobal::MarkIndex(2, 9))] = true;
    Qmsglobal::PointSelectPreview[size_t(Qmsglobal::MarkIndex(1, 9))] = true;
    Qmsglobal::FindLastSelectedPoint();
    QCOMPARE(Qmsglobal::LastSelectedX, 2);
    QCOMPARE(Qmsglobal::LastSelectedY, 9);
}

// No application object is created here, so a test that needs one, for instance for an event loop
// or the application path, does not belong in this class.
QTEST_APPLESS_MAIN(TestWarpWorkingState)
#include "tst_warpworkingstate.moc"
