// The popups' resets, the projector's memories and mode, the main window's
// menus, the Correction Area items and the send split, against pjsim on
// 127.0.0.2 with a scripted prompt.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "../link/SendTestSupport.h"
#include "../link/ShellTestSupport.h"
#include "../model/PromptRecorder.h"
#include "EditorTestSupport.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/DataFiles.h"
#include "warpline/link/Qmsapmode.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/ShellState.h"
#include "warpline/link/Units.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Selection.h"
#include "warpline/model/UndoRedoLib.h"

using shelltest::Hex;

namespace {

// Puts the process-wide model, profile table and settings into a known state for grid entry id.
// Each test calls it before it builds its frmImage, because the form works on the Qmsglobal data
// set up here.
void UseEntry(int id)
{
    ResetCorrectionModel(id);
    shelltest::SetSingleModel();
    sendtest::ModelFor(id);
    Qmsglobal::Settings.ModelCode = shelltest::kModelCode;
}

// Replaces the point selection. The marks are flags but the count is raised once per list element,
// so the points must be distinct: the same point twice would give one mark and a count of 2.
void Select(std::initializer_list<QPoint> points)
{
    Qmsglobal::ClearPointSelection();
    Qmsglobal::SelectedCount = 0;
    for (const QPoint& p : points) {
        Qmsglobal::PointSelected[size_t(Qmsglobal::MarkIndex(p.x(), p.y()))] = true;
        ++Qmsglobal::SelectedCount;
    }
}

// Every point's coarse (kind 7) or fine (8) correction set to (h, v).
void SetAllPoints(qint32 kind, double h, double v)
{
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    for (qint32 row = 0; row < data.GridVertical(); ++row)
        for (qint32 column = 0; column < data.GridHorizontal(); ++column)
            data.SetPointParam(kind, column, row, h, v, false);
    // One recalculation after the loops brings the computed points in line with the values just
    // set. Without it, a later step would start from positions that do not match the parameters.
    data.CalcAllPoints(false);
}

// The record of a step for point (h, v), or nullptr.
const UndoRecord* RecordOf(const clsUndoData& step, qint32 h, qint32 v)
{
    // Linear search that stops at the first match. The pointer refers into the step, so the caller
    // has to hold the UndoStep for as long as it uses the record.
    for (qint32 i = 0; i < step.DataCount(); ++i)
        if (step.TargetIdentifier1(i) == h && step.TargetIdentifier2(i) == v)
            return &step.Record(i);
    return nullptr;
}

// Index 0 is the step added last. The history is that of the current projector slot, so a change
// of CurrentProjectorSlot in between reads a different list.
UndoStep LastStep()
{
    return UndoRedoLib::CurrentHistory().GetUndoList(0);
}

// The values in this step do not matter to the tests that use it; they only ask whether an undo is
// possible. It lands in the history of the slot that is current at the time of the call.
void AddSomeStep()
{
    auto step = std::make_shared<clsUndoData>();
    step->AddData(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0);
    UndoRedoLib::AddUndoData(step);
}

// Emits the signal by name instead of showing the menu. The connected handlers run synchronously
// and update the items, and no popup window or nested event loop gets in the way of the test.
void Open(QMenu* menu)
{
    QMetaObject::invokeMethod(menu, "aboutToShow");
}

// Whether a modal dialog of type T opens while f runs (it is closed).
template <typename T, typename F>
bool OpensDialog(F f)
{
    // A modal exec() inside f blocks until the dialog closes, so the closing has to come from the
    // dialog's own event loop. The timer is started before f and fires there every 10 ms. If f
    // returns without running a dialog of type T, the flag stays false.
    bool opened = false;
    QTimer timer;
    timer.setInterval(10);
    // Capturing the flag by reference is sound because the timer is declared after it and is
    // destroyed first, so no timeout can arrive once the flag is gone.
    QObject::connect(&timer, &QTimer::timeout, [&opened]() {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            opened = true;
            // Ends the dialog as a cancel, which lets f return. T must therefore be a QDialog with
            // its own Q_OBJECT, or the cast above could not tell it from other dialogs.
            dialog->reject();
        }
    });
    timer.start();
    f();
    return opened;
}

} // namespace

// The tests share the static state of Qmsglobal, Qmscom and UndoRedoLib, so each one sets what it
// relies on through UseEntry and its own first lines. Where a test has a Bench, it is declared
// before the form, so the form is destroyed while the simulator still exists.
class tst_editormenus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    // Resets.
    void kindReset();
    void selectedCoarseReset();
    void selectedFineReset();
    void pointPopupResetsEveryPoint();
    void pausedResetSendsNothing();
    // Memories and mode.
    void popupMarks_data();
    void popupMarks();
    void popupsNeedAProjector_data();
    void popupsNeedAProjector();
    void saveToMemory3_data();
    void saveToMemory3();
    void modeOffWritesZero();
    void refusedMode_data();
    void refusedMode();
    // Menus.
    void menuTree();
    void modeSettingsDemo();
    void modeSettingsRefusedRead();
    void sendSplitRestrict();
    void allResetCancelled();
    void allResetVersion4();
    // Correction Area and send split.
    void areaEnabling();
    void areaChoice();
    void splitToggle();
    void splitKeepsOtherHistories();
    void splitBlockedByBow();
    void splitCancelKeepsMark();

private:
    // Lives as long as the test object, so the home folder handed out in initTestCase stays valid
    // through all tests and is deleted at the end.
    QTemporaryDir m_Home;
};

void tst_editormenus::initTestCase()
{
    QVERIFY(m_Home.isValid());
    editortest::UseHome(m_Home.path());
    // Fixes the scale at 15 twips per pixel, which is 1440 / 96 for a 96 dpi screen, so
    // coordinates do not depend on the display the tests run on.
    Units::SetFixedTwipsPerPixel(15);
}

// Qt Test runs this before each test function and again before each data row. The flags and the
// counts are separate variables and have to be cleared together, or a count would outlive its
// marks.
void tst_editormenus::init()
{
    Qmsglobal::ClearPointSelection();
    Qmsglobal::ClearAreaSelection();
    Qmsglobal::SelectedCount = 0;
    Qmsglobal::AreaCount = 0;
}

// ---- Resets --------------------------------------------------------------

void tst_editormenus::kindReset()
{
    UseEntry(3);
    frmImage form;
    // No simulator runs in this test, so the address is emptied before the reset is triggered.
    Qmsglobal::Settings.IPAddress.clear();
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    // Mind the argument order: SetCorrectionParam takes the quadrant first, while CorrectionData
    // below takes the axis first (0 horizontal, 1 vertical) and the quadrant last.
    QVERIFY(data.SetCorrectionParam(0, CorrectionKind::Bow, 3, -2, false));
    form.MenuAction(QStringLiteral("mnuPopupBowReset"))->trigger();
    QCOMPARE(data.CorrectionData(0, CorrectionKind::Bow, 0), 0.0);
    QCOMPARE(data.CorrectionData(1, CorrectionKind::Bow, 0), 0.0);
    QCOMPARE(int(Qmsglobal::DataModified), -1);
    const UndoStep step = LastStep();
    // The reset records the four quadrants even though only quadrant 0 held a value; the other
    // three go from (0, 0) to (0, 0).
    QCOMPARE(step->DataCount(), 4);
    for (qint32 q = 0; q < 4; ++q) {
        const UndoRecord& r = step->Record(q);
        QCOMPARE(r.DataType, 3);
        QCOMPARE(r.TargetIdentifier1, q);
        QCOMPARE(QPointF(r.OldPositionX, r.OldPositionY), q == 0 ? QPointF(3, -2) : QPointF(0, 0));
        QCOMPARE(QPointF(r.NewPositionX, r.NewPositionY), QPointF(0, 0));
        // The Initialize value tells the kinds of reset apart: 1 for one kind or for every point,
        // 2 for the reset of all corrections, 3 for selected coarse points.
        QCOMPARE(r.Initialize, 1);
    }
    // The undo has to bring back both axes from the old position in the step, which is why the two
    // values were chosen different.
    UndoRedoLib::ExecuteUndo();
    QCOMPARE(data.CorrectionData(0, CorrectionKind::Bow, 0), 3.0);
    QCOMPARE(data.CorrectionData(1, CorrectionKind::Bow, 0), -2.0);
}

void tst_editormenus::selectedCoarseReset()
{
    // Entry 3: 65 x 49 points, every fourth shown.
    UseEntry(3);
    frmImage form;
    Qmsglobal::Settings.IPAddress.clear();
    Qmsglobal::CorrectionData->SetCurrentCorrection(CorrectionKind::CorrectionPointCoarse);
    SetAllPoints(CorrectionKind::CorrectionPointCoarse, 4, 4);
    // The point (8, 8) is a shown one, since both 8s are multiples of 4. Its shown neighbours lie
    // at 4 and 12 in each direction.
    Select({{8, 8}});
    QAction* item = form.MenuAction(QStringLiteral("mnuPopupGridPointSelectReset"));
    // The popup item carries the correction kind as text in its data, and the handler resets that
    // kind. Here 7 is the coarse correction; the fine one is 8.
    item->setData(QStringLiteral("7"));
    item->setEnabled(true);
    item->trigger();
    const UndoStep step = LastStep();
    // The block to the neighbouring shown rows and columns, 4 .. 11.
    QCOMPARE(step->DataCount(), 64);
    // The block includes its lower edge and leaves out its upper one: 4 to 11 is 8 columns by 8
    // rows, or 64 records. Column 12 is the next shown one and column 3 lies before the edge, so
    // neither has a record.
    QVERIFY(!RecordOf(*step, 12, 8));
    QVERIFY(!RecordOf(*step, 3, 8));
    const UndoRecord* chosen = RecordOf(*step, 8, 8);
    QVERIFY(chosen);
    QCOMPARE(chosen->Initialize, 3);
    QCOMPARE(QPoint(chosen->TargetPointX, chosen->TargetPointY), QPoint(8, 8));
    QCOMPARE(chosen->TargetPointCount, 1);
    QCOMPARE(QPointF(chosen->NewPositionX, chosen->NewPositionY), QPointF(0, 0));
    // Half way to a shown neighbour half the change, a quarter inside the
    // cell diagonally.
    const UndoRecord* half = RecordOf(*step, 6, 8);
    QVERIFY(half);
    // Column 6 is 2 of 4 columns away from the chosen point, so it takes 1 - 2/4 = 1/2 of the
    // change of -4, and 4 becomes 2.
    QCOMPARE(QPointF(half->OldPositionX, half->NewPositionX), QPointF(4, 2));
    const UndoRecord* quarter = RecordOf(*step, 10, 10);
    QVERIFY(quarter);
    // The shares of both directions multiply: (10, 10) is half way in each, so 1/2 x 1/2 = 1/4 of
    // the change of -4 leaves 3.
    QCOMPARE(quarter->NewPositionY, 3.0);
    // The same figures must stand in the model itself, not only in the undo step: 2 at column 6,
    // and an untouched 4 at column 12.
    const clsCorrectionPoint& point = Qmsglobal::CorrectionData->CorrectionPoint(6, 8);
    QCOMPARE(point.CorrectionPointCoarseHorizontal(), 2.0);
    QCOMPARE(Qmsglobal::CorrectionData->CorrectionPoint(12, 8).CorrectionPointCoarseHorizontal(),
             4.0);
}

void tst_editormenus::selectedFineReset()
{
    UseEntry(3);
    frmImage form;
    Qmsglobal::Settings.IPAddress.clear();
    SetAllPoints(CorrectionKind::CorrectionPointFine, 1, -1);
    // Given with the lower row first on purpose, so that the order of the records shows whether
    // they follow the grid rows or the order of choosing.
    Select({{3, 5}, {7, 2}});
    form.ResetPoints(CorrectionKind::CorrectionPointFine, true, 1);
    const UndoStep step = LastStep();
    // A fine reset does not spread to neighbours as the coarse one does: two chosen points give
    // exactly two records, and (4, 5) next to (3, 5) keeps its value of 1 below.
    QCOMPARE(step->DataCount(), 2);
    // In row order; the first chosen point names the step.
    QCOMPARE(QPoint(step->TargetIdentifier1(0), step->TargetIdentifier2(0)), QPoint(7, 2));
    QCOMPARE(QPoint(step->TargetIdentifier1(1), step->TargetIdentifier2(1)), QPoint(3, 5));
    // The second record describes point (3, 5) but still names (7, 2) as target point, because the
    // records of one step share the first chosen point.
    QCOMPARE(QPoint(int(step->TargetPointX(1)), step->TargetPointY(1)), QPoint(7, 2));
    QCOMPARE(QPointF(step->OldPositionX(0), step->OldPositionY(0)), QPointF(1, -1));
    QCOMPARE(step->TargetPointCount(0), 2);
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    QCOMPARE(data.CorrectionPoint(3, 5).CorrectionPointFineHorizontal(), 0.0);
    QCOMPARE(data.CorrectionPoint(4, 5).CorrectionPointFineHorizontal(), 1.0);
}

void tst_editormenus::pointPopupResetsEveryPoint()
{
    // Nothing is selected here, and the item still resets the whole grid. That is how it differs
    // from mnuPopupGridPointSelectReset.
    UseEntry(3);
    frmImage form;
    Qmsglobal::Settings.IPAddress.clear();
    SetAllPoints(CorrectionKind::CorrectionPointFine, 2, 2);
    QAction* item = form.MenuAction(QStringLiteral("mnuPopupPointReset"));
    item->setData(QStringLiteral("8"));
    item->trigger();
    const UndoStep step = LastStep();
    // One record per grid point, 65 x 49 = 3185, whether or not the point is shown on screen.
    QCOMPARE(step->DataCount(), 65 * 49);
    for (qint32 i = 0; i < step->DataCount(); ++i) {
        QCOMPARE(step->Initialize(i), 1);
        QCOMPARE(step->DataType(i), 8);
        QCOMPARE(step->NewPositionX(i), 0.0);
    }
    // Indexes start at 0, so (64, 48) is the last point of the grid and would expose a loop that
    // stops one short.
    QCOMPARE(Qmsglobal::CorrectionData->CorrectionPoint(64, 48).CorrectionPointFineVertical(),
             0.0);
}

void tst_editormenus::pausedResetSendsNothing()
{
    UseEntry(3);
    shelltest::Bench bench;
    sendtest::ModelFor(3);
    PromptRecorder prompt;
    frmImage form;
    Qmsglobal::SetCorrectionSender(&form);
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    // Pausing holds back only the transfer. The reset still changes the data, as the next checks
    // show: the value is 0 and the simulator has accepted nothing.
    data.SetCommunicationPaused(true);
    QVERIFY(data.SetCorrectionParam(1, CorrectionKind::KeyStone, 5, 5, false));
    form.ResetKind(CorrectionKind::KeyStone);
    QCOMPARE(data.CorrectionData(0, CorrectionKind::KeyStone, 1), 0.0);
    QCOMPARE(bench.projector.AcceptedCount(), 0);
    // Not paused: the correction goes out.
    data.SetCommunicationPaused(false);
    // The value has to be set again, since the paused reset already brought it to 0.
    QVERIFY(data.SetCorrectionParam(1, CorrectionKind::KeyStone, 5, 5, false));
    form.ResetKind(CorrectionKind::KeyStone);
    QVERIFY(bench.projector.AcceptedCount() > 0);
    QVERIFY(!bench.projector.State().warp.warpBlocks.isEmpty());
}

// ---- Memories and mode ---------------------------------------------------

void tst_editormenus::popupMarks_data()
{
    QTest::addColumn<int>("projectorMode"); // -1: the read refused
    // The save items count from 0 but the memories from 1, so mode 2 ticks save item 1 and mode 3
    // ticks save item 2. The mode items carry the mode number itself, with item 0 for off.
    QTest::addColumn<int>("saveItem");
    QTest::addColumn<int>("modeItem");
    QTest::newRow("mode 2") << 2 << 1 << 2;
    QTest::newRow("mode 3") << 3 << 2 << 3;
    QTest::newRow("off") << 0 << 0 << 0;
    QTest::newRow("no answer") << -1 << 0 << 0;
}

void tst_editormenus::popupMarks()
{
    QFETCH(int, projectorMode);
    QFETCH(int, saveItem);
    QFETCH(int, modeItem);
    UseEntry(3);
    shelltest::Bench bench;
    sendtest::ModelFor(3);
    PromptRecorder prompt;
    frmImage form;
    // The mode is read with command 03 B0 and data BE. The row with -1 replaces that command by
    // one that refuses; the other rows put the mode into the simulator's state.
    if (projectorMode < 0)
        bench.projector.Commands().Add(0x03, 0xB0, Hex("be"),
                                       [](const pjsim::Frame&, pjsim::ProjectorState&) {
                                           return pjsim::Reply::Refused(0x01, 0x01);
                                       });
    else
        bench.projector.State().warp.geometricMode = quint8(projectorMode);
    // Stale marks go.
    form.MenuAction(QStringLiteral("mnuPopupSaveNum2"))->setChecked(true);
    form.MenuAction(QStringLiteral("mnuPopupModeNum1"))->setChecked(true);
    // A refused read still returns 0 and ticks the first item. The return value -1 is kept for the
    // case without a usable projector, see popupsNeedAProjector.
    QCOMPARE(form.PrepareSaveMenu(), 0);
    for (int i = 0; i <= 2; ++i)
        QCOMPARE(form.MenuAction(QStringLiteral("mnuPopupSaveNum%1").arg(i))->isChecked(),
                 i == saveItem);
    QCOMPARE(form.PrepareModeMenu(), 0);
    for (int i = 0; i <= 3; ++i)
        QCOMPARE(form.MenuAction(QStringLiteral("mnuPopupModeNum%1").arg(i))->isChecked(),
                 i == modeItem);
    // The prepare calls close their connection and give back the busy count on the refused read
    // too; otherwise the window would stay busy after a popup.
    QVERIFY(!Qmscom::ProjectorConnected);
    QCOMPARE(int(Qmsglobal::BusyCount), 0);
}

void tst_editormenus::popupsNeedAProjector_data()
{
    QTest::addColumn<bool>("demo");
    QTest::newRow("no address") << false;
    QTest::newRow("demo mode") << true;
}

void tst_editormenus::popupsNeedAProjector()
{
    QFETCH(bool, demo);
    UseEntry(3);
    shelltest::Bench bench;
    PromptRecorder prompt;
    frmImage form;
    if (demo)
        Qmsglobal::Settings.DemoMode = 1;
    else
        Qmsglobal::Settings.IPAddress.clear();
    QCOMPARE(form.PrepareSaveMenu(), -1);
    QCOMPARE(form.PrepareModeMenu(), -1);
    // The simulator is running in both rows, so a connection attempt would show up here. Both
    // calls have to give up before they connect.
    QCOMPARE(bench.projector.AcceptedCount(), 0);
    QCOMPARE(int(Qmsglobal::BusyCount), 0);
}

void tst_editormenus::saveToMemory3_data()
{
    QTest::addColumn<int>("entry");
    QTest::newRow("geometric type 1: warp data") << 3;
    QTest::newRow("geometric type 0: .tgf block") << 0;
}

void tst_editormenus::saveToMemory3()
{
    QFETCH(int, entry);
    UseEntry(entry);
    shelltest::Bench bench;
    sendtest::ModelFor(entry);
    PromptRecorder prompt;
    frmImage form;
    // Item 2 stands for memory 3. Triggering the item runs the whole path: it stores the memory
    // selection, connects, and sends the correction.
    form.MenuAction(QStringLiteral("mnuPopupSaveNum2"))->trigger();
    QCOMPARE(int(Qmsglobal::MemorySelection), 3);
    const auto& warp = bench.projector.State().warp;
    if (entry == 0) {
        QCOMPARE(warp.tgfCount, 1);
        QCOMPARE(int(warp.tgfMemory), 3);
        QVERIFY(warp.warpBlocks.isEmpty());
    } else {
        // Warp data goes out in several blocks, and each one names the target memory, so the
        // number is checked on every block and not only on the first.
        QVERIFY(warp.warpBlocks.size() > 1);
        for (const auto& block : warp.warpBlocks)
            QCOMPARE(int(block.memory), 3);
        // One end of transfer for the whole series, however many blocks it took, and no .tgf block
        // beside it.
        QCOMPARE(warp.warpEndCount, 1);
        QCOMPARE(warp.tgfCount, 0);
    }
    // Picture mute off at the end, the connection closed.
    QCOMPARE(bench.projector.ReceivedFrames().last(), Hex("021100000013"));
    QVERIFY(!Qmscom::ProjectorConnected);
    QCOMPARE(int(Qmsglobal::BusyCount), 0);
}

void tst_editormenus::modeOffWritesZero()
{
    UseEntry(3);
    shelltest::Bench bench;
    sendtest::ModelFor(3);
    PromptRecorder prompt;
    frmImage form;
    bench.projector.State().warp.geometricMode = 2;
    form.MenuAction(QStringLiteral("mnuPopupModeNum0"))->trigger();
    QCOMPARE(int(bench.projector.State().warp.geometricMode), 0);
    // The data is BE followed by the mode, here 00. The checksum is the low byte of the sum: 03 +
    // B1 + 02 + BE = 174 in hex, so 74.
    QVERIFY(bench.FramesHex().contains(QStringLiteral("03 b1 00 00 02 be 00 74")));
    QVERIFY(prompt.boxes.isEmpty());
}

void tst_editormenus::refusedMode_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void tst_editormenus::refusedMode()
{
    QFETCH(bool, ok);
    UseEntry(3);
    shelltest::Bench bench;
    sendtest::ModelFor(3);
    PromptRecorder prompt;
    prompt.answers = {ok ? Qmsmsg::AnswerOk : Qmsmsg::AnswerCancel};
    frmImage form;
    // The projector refuses the mode until its geometric correction is
    // enabled.
    bench.projector.Commands().Add(
        0x03, 0xB1, Hex("be"), [](const pjsim::Frame& request, pjsim::ProjectorState& state) {
            // The refusal depends on the state, so the same request fails before the enable
            // command and succeeds after it. Byte 0 of the data is BE and byte 1 is the mode.
            if (state.warp.enableType1Count == 0)
                return pjsim::Reply::Refused(0x02, 0x03);
            state.warp.geometricMode = quint8(request.data.at(1));
            return pjsim::Reply::Accepted(request.data.left(1) + QByteArray(1, '\0'));
        });
    form.MenuAction(QStringLiteral("mnuPopupModeNum3"))->trigger();
    // A single question in both rows: after OK the second attempt runs without asking again.
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({225}));
    QCOMPARE(prompt.boxes.first().defaultAnswer, Qmsmsg::AnswerCancel);
    const QStringList frames = bench.FramesHex();
    const int enable = frames.indexOf(QStringLiteral("02 0f 00 00 02 da 00 ed"));
    if (ok) {
        // Greater than 0 and not merely found, because the refused mode command must come before
        // the enable command.
        QVERIFY(enable > 0);
        // The mode frame occurs twice, refused and then accepted. The last occurrence is the
        // repeat, and that one has to follow the enable.
        QCOMPARE(frames.lastIndexOf(QStringLiteral("03 b1 00 00 02 be 03 77")) > enable, true);
        QCOMPARE(int(bench.projector.State().warp.geometricMode), 3);
    } else {
        QCOMPARE(enable, -1);
        QCOMPARE(int(bench.projector.State().warp.geometricMode), 0);
    }
    // Cancel also has to end with the picture mute off, although the mode was not changed.
    QCOMPARE(frames.last(), QStringLiteral("02 11 00 00 00 13"));
}

// ---- Menus ---------------------------------------------------------------

void tst_editormenus::menuTree()
{
    UseEntry(3);
    frmImage form;
    // Lists a menu in display order. A submenu appears in its parent as an action, so the name is
    // taken from the menu behind it; separators become a dash.
    const auto names = [&form](const char* menu) {
        QStringList list;
        for (QAction* action : form.PopupMenu(QLatin1String(menu))->actions())
            list << (action->isSeparator() ? QStringLiteral("-")
                     : action->menu()      ? action->menu()->objectName()
                                           : action->objectName());
        return list;
    };
    QCOMPARE(names("mnuFile"), QStringList({"mnuFileOpen", "-", "mnuFileSave", "mnuFileSaveAs", "-",
                                            "mnuFileExit"}));
    QCOMPARE(names("mnuOption"),
             QStringList({"mnuOptionCorrectionArea", "-", "mnuOptionCommunicationSettings", "-",
                          "mnuOptionModeSettings", "mnuOptionSendSplit", "-", "mnuTestPattern", "-",
                          "mnuOptionReset"}));
    QCOMPARE(names("mnuOptionSendSplit"),
             QStringList({"mnuOptionSendSplitV", "mnuOptionSendSplitH"}));
    QCOMPARE(names("mnuOptionCorrectionArea").size(), 9);
    QCOMPARE(names("mnuHelp"), QStringList({"mnuHelpHelp", "mnuHelpAbout"}));
    QCOMPARE(form.MenuAction(QStringLiteral("mnuHelpHelp"))->shortcut(), QKeySequence(Qt::Key_F1));
    // Opening a menu ends a band drag.
    gBandDragging = true;
    Open(form.PopupMenu(QStringLiteral("mnuHelp")));
    QVERIFY(!gBandDragging);
}

void tst_editormenus::modeSettingsDemo()
{
    UseEntry(3);
    shelltest::Bench bench;
    PromptRecorder prompt;
    frmImage form;
    Qmsglobal::Settings.DemoMode = 1;
    // In demo mode the dialog opens without a projector. OpensDialog closes it again, and the
    // counters below show that no connection was made and no busy count is left.
    QVERIFY(OpensDialog<Qmsapmode>([&form]() {
        form.MenuAction(QStringLiteral("mnuOptionModeSettings"))->trigger();
    }));
    QCOMPARE(bench.projector.AcceptedCount(), 0);
    QCOMPARE(int(Qmsglobal::BusyCount), 0);
}

void tst_editormenus::modeSettingsRefusedRead()
{
    UseEntry(3);
    shelltest::Bench bench;
    // ModelFor hands out the table entry itself, so this assignment changes the model the form
    // looks up. It takes away the mode item that the last frame check depends on.
    sendtest::ModelFor(3).GeometricMode = 0;
    PromptRecorder prompt;
    frmImage form;
    bench.projector.Commands().Add(0x03, 0xB0, Hex("be"),
                                   [](const pjsim::Frame&, pjsim::ProjectorState&) {
                                       return pjsim::Reply::Refused(0x02, 0x03);
                                   });
    QVERIFY(!OpensDialog<Qmsapmode>([&form]() { form.ModeSettings_Click(); }));
    // The refused read is reported with one message, and the dialog does not open on values that
    // were never read.
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({74}));
    // No picture mute command without the mode item.
    QVERIFY(!bench.FramesHex().contains(QStringLiteral("02 11 00 00 00 13")));
    QVERIFY(!Qmscom::ProjectorConnected);
}

void tst_editormenus::sendSplitRestrict()
{
    UseEntry(3);
    frmImage form;
    QMenu* option = form.PopupMenu(QStringLiteral("mnuOption"));
    QAction* split = form.PopupMenu(QStringLiteral("mnuOptionSendSplit"))->menuAction();
    // Changed after the form was built and before the menu is opened: the item must follow the
    // table at the time of opening.
    Profile::ModelTable.Entries.first().CorrectionRestrict = 1;
    Open(option);
    QVERIFY(!split->isEnabled());
    // A model the table does not hold.
    Qmsglobal::Settings.ModelCode = 0x7F0000;
    Open(option);
    QVERIFY(split->isEnabled());
}

void tst_editormenus::allResetCancelled()
{
    UseEntry(3);
    shelltest::Bench bench;
    sendtest::ModelFor(3);
    PromptRecorder prompt;
    prompt.answers = {Qmsmsg::AnswerCancel};
    frmImage form;
    // This flag selects the question: 1 leads to text 150 here, while 0 leads to text 291 in
    // allResetVersion4.
    Qmsglobal::DirectFormFlag = 1;
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    QVERIFY(data.SetCorrectionParam(0, CorrectionKind::SkewTilt, 2, 2, false));
    // An arbitrary mark that differs from the computed value 1, so the check below can tell
    // whether the states were worked out again after Cancel.
    form.m_ButtonState[20] = 7;
    form.ExecuteAllReset();
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({150}));
    QCOMPARE(data.CorrectionData(0, CorrectionKind::SkewTilt, 0), 2.0);
    QVERIFY(!UndoRedoLib::CurrentHistory().IsUndoPossible());
    QCOMPARE(bench.projector.AcceptedCount(), 0);
    // The buttons were computed again.
    QCOMPARE(form.m_ButtonState[20], 1);
    // OK: one step of 28 + 2 per point, then sent.
    prompt.answers = {Qmsmsg::AnswerOk};
    form.ExecuteAllReset();
    QCOMPARE(data.CorrectionData(0, CorrectionKind::SkewTilt, 0), 0.0);
    // For this grid that is 28 + 2 x 3185 = 6398 records in a single step, so one undo takes back
    // the whole reset.
    QCOMPARE(LastStep()->DataCount(), 28 + 2 * 65 * 49);
    QCOMPARE(LastStep()->Initialize(0), 2);
    QVERIFY(!bench.projector.State().warp.warpBlocks.isEmpty());
}

void tst_editormenus::allResetVersion4()
{
    UseEntry(3);
    PromptRecorder prompt;
    frmImage form;
    Qmsglobal::Settings.IPAddress.clear();
    Qmsglobal::DirectFormFlag = 0;
    Qmsglobal::InverseMode = 0;
    AddSomeStep();
    // One answer for each of the two resets below. The recorded text numbers add up over both
    // calls, which is why the later check expects two of them.
    prompt.answers = {Qmsmsg::AnswerOk, Qmsmsg::AnswerOk};
    form.ExecuteAllReset();
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({291}));
    // In this case the reset empties the history instead of adding a step. It also switches both
    // flags to 1, so the second call takes the ordinary path, asks 150 and can be undone.
    QVERIFY(!UndoRedoLib::CurrentHistory().IsUndoPossible());
    QCOMPARE(int(Qmsglobal::DirectFormFlag), 1);
    QCOMPARE(int(Qmsglobal::InverseMode), 1);
    form.ExecuteAllReset();
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({291, 150}));
    QVERIFY(UndoRedoLib::CurrentHistory().IsUndoPossible());
}

// ---- Correction Area and send split -------------------------------------

void tst_editormenus::areaEnabling()
{
    UseEntry(3);
    frmImage form;
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    data.SetCurrentCorrection(CorrectionKind::Position);
    data.SetSplitType(0);
    data.SetDataSplitType(0);
    // The menu enables its items from the start list, so the list has to be built after the kind
    // and split types are set and before the menu opens.
    form.BuildCorrectionStartList();
    Open(form.PopupMenu(QStringLiteral("mnuOptionCorrectionArea")));
    QStringList enabled;
    for (QAction* item : form.PopupMenu(QStringLiteral("mnuOptionCorrectionArea"))->actions())
        if (item->isEnabled())
            enabled << item->objectName();
    QCOMPARE(enabled, QStringList({"mnuOptionCorrectionAreaC"}));
    // Point kinds: none.
    data.SetCurrentCorrection(CorrectionKind::CorrectionPointCoarse);
    form.BuildCorrectionStartList();
    Open(form.PopupMenu(QStringLiteral("mnuOptionCorrectionArea")));
    for (QAction* item : form.PopupMenu(QStringLiteral("mnuOptionCorrectionArea"))->actions())
        QVERIFY(!item->isEnabled());
}

void tst_editormenus::areaChoice()
{
    UseEntry(3);
    frmImage form;
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    data.SetCurrentCorrection(CorrectionKind::KeyStone);
    // Split type 3 combines both directions, which gives four quadrants and makes the corner items
    // available.
    data.SetSplitType(3);
    form.BuildCorrectionStartList();
    // The marks are kept per grid point. The four corners of the 65 x 49 grid are probed below,
    // one for each quadrant.
    const auto marked = [](qint32 h, qint32 v) {
        return Qmsglobal::QuadrantMark[size_t(Qmsglobal::MarkIndex(h, v))];
    };
    // Through the menu: Upper Left marks the left-upper quadrant alone.
    Open(form.PopupMenu(QStringLiteral("mnuOptionCorrectionArea")));
    QAction* upperLeft = form.MenuAction(QStringLiteral("mnuOptionCorrectionAreaUL"));
    QVERIFY(upperLeft->isEnabled());
    upperLeft->trigger();
    // Quadrants count from 1 here, start points from 0: the upper left corner is quadrant 1 and
    // start point 0, the lower right one quadrant 3 and start point 8.
    QCOMPARE(Qmsglobal::CurrentQuadrant, 1);
    QCOMPARE(Qmsglobal::CorrectionStartPoint, 0);
    QVERIFY(upperLeft->isChecked());
    QVERIFY(marked(0, 0));
    QVERIFY(!marked(64, 0));
    QVERIFY(!marked(0, 48));
    QVERIFY(!marked(64, 48));
    // Through the handler: Top also the left-upper quadrant, Lower Right
    // its own; the mark moves alone.
    form.CorrectionArea_Click(1);
    QCOMPARE(Qmsglobal::CurrentQuadrant, 1);
    QVERIFY(form.MenuAction(QStringLiteral("mnuOptionCorrectionAreaT"))->isChecked());
    QVERIFY(!upperLeft->isChecked());
    form.CorrectionArea_Click(8);
    QCOMPARE(Qmsglobal::CurrentQuadrant, 3);
    QVERIFY(marked(64, 48));
    QVERIFY(!marked(0, 0));
    // The current item again still rebuilds the start points.
    form.m_CorrectionStartList[8].Used = 0;
    form.CorrectionArea_Click(8);
    QVERIFY(form.m_CorrectionStartList[8].Used != 0);
}

void tst_editormenus::splitToggle()
{
    UseEntry(3);
    PromptRecorder prompt;
    frmImage form;
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    // The split type is made of two parts, 1 for left/right and 2 for top/bottom, and each item
    // switches its own: 2 becomes 3, then 2 again, then 0.
    data.SetDataSplitType(2);
    data.SetCurrentCorrection(CorrectionKind::AreaMove);
    // Quadrant 3 and start point 8 are set by hand so that the return to quadrant 1 and the lowest
    // start point can be seen at the end.
    Qmsglobal::CurrentQuadrant = 3;
    Qmsglobal::CorrectionStartPoint = 8;
    QAction* leftRight = form.MenuAction(QStringLiteral("mnuOptionSendSplitV"));
    QAction* topBottom = form.MenuAction(QStringLiteral("mnuOptionSendSplitH"));
    Open(form.PopupMenu(QStringLiteral("mnuOptionSendSplit")));
    QVERIFY(!leftRight->isChecked());
    QVERIFY(topBottom->isChecked());
    prompt.answers = {Qmsmsg::AnswerOk, Qmsmsg::AnswerOk, Qmsmsg::AnswerOk};
    leftRight->trigger();
    QCOMPARE(data.DataSplitType(), 3);
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({268}));
    QCOMPARE(prompt.boxes.first().defaultAnswer, Qmsmsg::AnswerCancel);
    leftRight->trigger();
    QCOMPARE(data.DataSplitType(), 2);
    // The area move survives while one part of the split remains; here top/bottom is still on.
    QCOMPARE(data.CurrentCorrection(), qint32(CorrectionKind::AreaMove));
    // The last component off: the area move becomes SkewTilt.
    topBottom->trigger();
    QCOMPARE(data.DataSplitType(), 0);
    QCOMPARE(data.CurrentCorrection(), qint32(CorrectionKind::SkewTilt));
    // Afterwards the left-upper quadrant and the lowest start point.
    QCOMPARE(Qmsglobal::CurrentQuadrant, 1);
    // Takes the first used entry of the list, the same choice the form has to make, instead of
    // assuming a fixed start point for SkewTilt.
    qint32 lowest = -1;
    for (const CorrectionStartEntry& entry : form.m_CorrectionStartList)
        if (entry.Used) {
            lowest = entry.Index;
            break;
        }
    QVERIFY(lowest >= 0);
    QCOMPARE(Qmsglobal::CorrectionStartPoint, lowest);
    // The upper left item may be ticked only if start point 0 is the one chosen, so the check
    // compares both conditions rather than expecting a tick.
    QVERIFY(form.MenuAction(QStringLiteral("mnuOptionCorrectionAreaUL"))->isChecked() ==
            (lowest == 0));
}

void tst_editormenus::splitKeepsOtherHistories()
{
    UseEntry(3);
    PromptRecorder prompt;
    frmImage form;
    // Each projector slot has its own undo history. Slot 2 gets a step first, then slot 1 becomes
    // the current one and gets its own.
    Qmsglobal::CurrentProjectorSlot = 2;
    AddSomeStep();
    Qmsglobal::CurrentProjectorSlot = 1;
    AddSomeStep();
    prompt.answers = {Qmsmsg::AnswerOk, Qmsmsg::AnswerOk};
    form.MenuAction(QStringLiteral("mnuOptionSendSplitV"))->trigger();
    // A confirmed change of the split empties the history of the current slot only.
    QVERIFY(!UndoRedoLib::History(1).IsUndoPossible());
    QVERIFY(UndoRedoLib::History(2).IsUndoPossible());
    // The popup alike.
    AddSomeStep();
    // The first change emptied the history, so a new step was added for this one. It switches the
    // same part again, which takes the split type from 0 over 1 back to 0.
    form.MenuAction(QStringLiteral("mnuPopupSendSplitV"))->trigger();
    QVERIFY(!UndoRedoLib::History(1).IsUndoPossible());
    QVERIFY(UndoRedoLib::History(2).IsUndoPossible());
    QCOMPARE(Qmsglobal::CorrectionData->DataSplitType(), 0);
}

void tst_editormenus::splitBlockedByBow()
{
    UseEntry(3);
    frmImage form;
    // A bow value in a single quadrant is enough to lock the left/right item, while top/bottom
    // stays available.
    QVERIFY(Qmsglobal::CorrectionData->SetCorrectionParam(2, CorrectionKind::Bow, 1, 0, false));
    Qmsglobal::CorrectionData->SetDataSplitType(1);
    Open(form.PopupMenu(QStringLiteral("mnuOptionSendSplit")));
    form.UpdateSendSplitMenu();
    for (const char* name : {"mnuOptionSendSplitV", "mnuPopupSendSplitV"}) {
        QAction* item = form.MenuAction(QLatin1String(name));
        QVERIFY2(!item->isEnabled(), name);
        // Disabled does not mean cleared: the split type is still 1, so the locked item has to go
        // on showing its tick in both menus.
        QVERIFY2(item->isChecked(), name);
    }
    for (const char* name : {"mnuOptionSendSplitH", "mnuPopupSendSplitH"})
        QVERIFY2(form.MenuAction(QLatin1String(name))->isEnabled(), name);
}

void tst_editormenus::splitCancelKeepsMark()
{
    UseEntry(3);
    PromptRecorder prompt;
    prompt.answers = {Qmsmsg::AnswerCancel};
    frmImage form;
    // Gives the history something to lose, so the last check can show that Cancel leaves it alone.
    AddSomeStep();
    Qmsglobal::CorrectionData->SetDataSplitType(2);
    form.UpdateSendSplitMenu();
    QAction* topBottom = form.MenuAction(QStringLiteral("mnuPopupSendSplitH"));
    QVERIFY(topBottom->isChecked());
    // Qt flips the tick of a checkable action before its handler runs. After Cancel the form
    // therefore has to set the tick again from the unchanged split type.
    topBottom->trigger();
    QVERIFY(topBottom->isChecked());
    QCOMPARE(Qmsglobal::CorrectionData->DataSplitType(), 2);
    QVERIFY(UndoRedoLib::CurrentHistory().IsUndoPossible());
}

// Creates the QApplication that the widgets need and runs the private slots. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_editormenus)
#include "tst_editormenus.moc"
