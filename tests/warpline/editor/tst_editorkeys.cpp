// The window's keys, the button bar's clicks and undo and redo: key events
// on the real window's top-level window and mouse clicks on its buttons,
// offscreen at 15 twips per pixel with the English texts, against the
// projector simulator on 127.0.0.2 counting the warp data sends (a slow
// reply opens the windows of re-entry).
#include <QApplication>
#include <QMenu>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>

#include "EditorTestSupport.h"
#include "ProjectorSends.h"
#include "platform/Clock.h"
#include "platform/winmsg/InProcessBackend.h"
#include "warpline/editor/CorrectionView.h"
#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/PictureBox.h"
#include "warpline/editor/PointerProbe.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/Qmsresource.h"
#include "warpline/link/ShellState.h"
#include "warpline/link/Units.h"
#include "warpline/model/Moves.h"
#include "warpline/model/Selection.h"
#include "warpline/model/UndoRedoLib.h"

namespace {

constexpr int kScale = 16;

// The test clock every test runs on (installed by init).
platform::TestClock* g_Clock = nullptr;

// Key events as the window's top-level window gets them from the display.
void Key(frmImage& form, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = {},
         bool autoRepeat = false)
{
    QWindow* window = form.Window()->windowHandle();
    QVERIFY(window);
    QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(window, &event);
}

void Down(frmImage& form, int key, Qt::KeyboardModifiers modifiers = {}, bool repeat = false)
{
    Key(form, QEvent::KeyPress, key, modifiers, repeat);
}

// A release as the display sends it: the editor acts on it once no press
// of the same key has followed within the repeat window.
void RawUp(frmImage& form, int key, Qt::KeyboardModifiers modifiers = {}, bool repeat = false)
{
    Key(form, QEvent::KeyRelease, key, modifiers, repeat);
}

// A release with nothing after it: the repeat window passes.
void Up(frmImage& form, int key, Qt::KeyboardModifiers modifiers = {}, bool repeat = false)
{
    RawUp(form, key, modifiers, repeat);
    if (!repeat)
        g_Clock->Advance(frmImage::kKeyRepeatWindowMs);
}

const clsCorrectionPoint& Point(int h, int v)
{
    return Qmsglobal::CorrectionData->CorrectionPoint(h, v);
}

using editortest::NextShownColumn;
using editortest::NextShownRow;

int LastShownColumn()
{
    int last = -1;
    for (int h = NextShownColumn(-1); h != -1; h = NextShownColumn(h))
        last = h;
    return last;
}

QString AreaName()
{
    const Qmsglobal::AreaRectangle& area = Qmsglobal::AreaRect;
    if (area.x1 == -1)
        return QStringLiteral("none");
    return QStringLiteral("%1,%2-%3,%4").arg(area.x1).arg(area.y1).arg(area.x2).arg(area.y2);
}

int UndoSteps()
{
    return UndoRedoLib::CurrentHistory().undoCount();
}

int RedoSteps()
{
    return UndoRedoLib::CurrentHistory().redoCount();
}

// A form with its native window (so that keys reach it), the panel at 16
// twips a panel pixel over the whole view, POINT current and one shown
// point (h, v) selected as the area.
void Ready(frmImage& form, int h, int v)
{
    form.Window()->winId();
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    form.m_ViewLeft = 0;
    form.m_ViewTop = 0;
    form.m_ViewRight = data.ResolutionHorizontal() * kScale;
    form.m_ViewBottom = data.ResolutionVertical() * kScale;
    gViewAreaLeft = 0;
    gViewAreaTop = 0;
    gViewAreaRight = form.m_ViewRight;
    gViewAreaBottom = form.m_ViewBottom;
    form.m_PixelsPerTwip = 1.0 / kScale;
    Qmsglobal::CorrectionData->SetCurrentCorrection(7);
    Qmsglobal::ClearPointSelection();
    Qmsglobal::ClearAreaSelection();
    if (h >= 0) {
        Qmsglobal::PointSelected[size_t(Qmsglobal::MarkIndex(h, v))] = true;
        Qmsglobal::SelectedCount = 1;
        Qmsglobal::SetAreaSelection(h, v, h, v);
    }
    form.UpdateButtonState();
}

// A key pressed and released at once.
void Tap(frmImage& form, int key, Qt::KeyboardModifiers modifiers = {})
{
    Down(form, key, modifiers);
    Up(form, key, modifiers);
}

// One committed Ctrl+arrow, its key held for steps key events (the later
// ones auto-repeats), Ctrl let go last.
void CtrlArrow(frmImage& form, int key, int steps = 1)
{
    Down(form, Qt::Key_Control, Qt::ControlModifier);
    for (int i = 0; i < steps; ++i)
        Down(form, key, Qt::ControlModifier, i > 0);
    Up(form, key, Qt::ControlModifier);
    Up(form, Qt::Key_Control);
}

// One committed Ctrl+Right of amount steps on POINT: a recorded, sent move.
void CtrlRight(frmImage& form, int steps = 1)
{
    CtrlArrow(form, Qt::Key_Right, steps);
}

// A form against the projector with one shown point selected as the area,
// POINT current and Ctrl held down.
struct CtrlHeld
{
    CtrlHeld()
        : projector(form)
    {
        Ready(form, h, v);
        undoBefore = UndoSteps();
        Down(form, Qt::Key_Control, Qt::ControlModifier);
    }
    frmImage form;
    editortest::ProjectorSends projector;
    const int h = NextShownColumn(0);
    const int v = NextShownRow(0);
    int undoBefore = 0;
};

// Closes every popup menu that opens, keeping its name and its shown
// items' texts; onOpen sees it open first.
class PopupWatcher
{
public:
    explicit PopupWatcher(std::function<void(QMenu*)> onOpen = {})
        : m_OnOpen(std::move(onOpen))
    {
        m_Timer.setInterval(5);
        QObject::connect(&m_Timer, &QTimer::timeout, [this]() {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || m_Inside)
                return;
            m_Inside = true;
            opened << menu->objectName();
            QStringList texts;
            for (QAction* action : menu->actions())
                if (action->isVisible())
                    texts << action->text();
            items << texts;
            if (m_OnOpen)
                m_OnOpen(menu);
            menu->close();
            m_Inside = false;
        });
        m_Timer.start();
    }

    QStringList opened;
    QList<QStringList> items;

private:
    std::function<void(QMenu*)> m_OnOpen;
    QTimer m_Timer;
    bool m_Inside = false;
};

void Click(frmImage& form, int index, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(form.Window()->picImage[size_t(index)], button);
}

QString T(quint32 id)
{
    return Qmsresource::LoadText(id);
}

// A step of one record, as the moves and resets record them.
void AddStep(qint32 kind, qint32 initialize, qint32 x, qint32 y, qint32 count = 1,
             qint32 keyCount = 1)
{
    auto step = std::make_shared<clsUndoData>();
    step->AddData(kind, x, y, 0, 0, 1, 1, initialize, x, y, count, keyCount);
    UndoRedoLib::AddUndoData(step);
}

} // namespace

class tst_editorkeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ctrlArrowMovesOnce();
    void heldArrowRepeats_data();
    void heldArrowRepeats();
    void releaseWaitsForRepeatWindow_data();
    void releaseWaitsForRepeatWindow();
    void ctrlArrowThenAnotherArrow();
    void droppedKeyMove_data();
    void droppedKeyMove();
    void keysThatDoNothing_data();
    void keysThatDoNothing();
    void releaseBeforeActivation();
    void selectAllKeepsAreaCount();
    void parameterKindSteps();
    void keyboardAreaThinSteps();
    void keyboardAreaShownColumns();
    void keyboardAreaShift();
    void escapeAndShiftDuringDrags();
    void keysOnFocusedButton();
    void backgroundPressAndMove();
    void injectedEscapeReachesKeys();

    void rightClickPopups_data();
    void rightClickPopups();
    void droppedClicks_data();
    void droppedClicks();
    void clickEndsDrag();
    void kindMovesOn();
    void splitAndKind();
    void parameterKindTakesMarkersOff_data();
    void parameterKindTakesMarkersOff();
    void pauseAndResume();

    void undoListItems();
    void undoListCaptions_data();
    void undoListCaptions();
    void undoListAfterWrap();
    void listItemUndoesSteps();
    void redoListItem();

    void undoDuringMoveSend();
    void moveDuringUndoSend();
    void redoDuringMoveSend();
    void listItemDuringSend();

    void popupsOnScreen();

private:
    QTemporaryDir m_Home;
    std::unique_ptr<platform::ScopedTestClock> m_Clock;
};

void tst_editorkeys::initTestCase()
{
    QVERIFY(m_Home.isValid());
    editortest::UseHome(m_Home.path());
    Units::SetFixedTwipsPerPixel(15);
    Qmsresource::SetProgramFolder(QStringLiteral(LUMORA_BIN_DIR "/Tools"));
    Qmsresource::LanguageCode = 0;
}

void tst_editorkeys::init()
{
    // (an unload frees the texts)
    QVERIFY(Qmsresource::LoadTextLibrary());
    gPointDragging = false;
    gBandDragging = false;
    gPendingKeyMove = 0;
    gPendingKeyMoveDirection = 0;
    gKeyToggleBusy = false;
    Qmsglobal::BusyCount = 0;
    Qmsglobal::sendBusy = false;
    Qmsglobal::resendRequested = false;
    editortest::StartOn(3);
    PointerProbe::SetLeftButtonReader([]() { return true; });
    m_Clock = std::make_unique<platform::ScopedTestClock>();
    g_Clock = &m_Clock->clock();
}

void tst_editorkeys::cleanup()
{
    g_Clock = nullptr;
    m_Clock.reset();
    QVERIFY(!Qmsglobal::sendBusy);
    QCOMPARE(int(Qmsglobal::BusyCount), 0);
}

// ---- the keyboard move -----------------------------------------------------

void tst_editorkeys::ctrlArrowMovesOnce()
{
    // Ctrl held, Right held for ten key events (the display's auto-repeat
    // with its releases) at a step of 1.0: a preview of 10, then one undo
    // step of 10 and one send at the real release.
    frmImage form;
    editortest::ProjectorSends projector(form);
    const int h = NextShownColumn(0), v = NextShownRow(0);
    Ready(form, h, v);
    QCOMPARE(Qmsglobal::Settings.FineAdjustment, 1.0);
    const int undoBefore = UndoSteps();
    Down(form, Qt::Key_Control, Qt::ControlModifier);
    for (int i = 0; i < 10; ++i) {
        if (i > 0)
            Up(form, Qt::Key_Right, Qt::ControlModifier, true);
        Down(form, Qt::Key_Right, Qt::ControlModifier, i > 0);
    }
    QCOMPARE(Point(h, v).PreviewValue(7, 0), 10.0);
    QCOMPARE(Point(h, v).CorrectionPointCoarseHorizontal(), 0.0);
    QCOMPARE(projector.Sends(), 0);
    QCOMPARE(UndoSteps(), undoBefore);
    Up(form, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(Point(h, v).CorrectionPointCoarseHorizontal(), 10.0);
    QCOMPARE(UndoSteps(), undoBefore + 1);
    // The step holds the point's move of 10 (and its hidden neighbours').
    const UndoStep step = UndoRedoLib::CurrentHistory().GetUndoList(0);
    int record = -1;
    for (int i = 0; i < step->DataCount(); ++i)
        if (step->TargetIdentifier1(i) == h && step->TargetIdentifier2(i) == v)
            record = i;
    QVERIFY(record >= 0);
    QCOMPARE(step->NewPositionX(record) - step->OldPositionX(record), 10.0);
    QCOMPARE(projector.Sends(), 1);
    QCOMPARE(gPendingKeyMove, 0.0);
    Up(form, Qt::Key_Control);
    QCOMPARE(projector.Sends(), 1);
    QCOMPARE(UndoSteps(), undoBefore + 1);
}

void tst_editorkeys::heldArrowRepeats_data()
{
    QTest::addColumn<bool>("flagged");
    QTest::addColumn<int>("gap"); // ms from a repeat's release to its press
    QTest::newRow("pairs marked as repeats") << true << 0;
    QTest::newRow("pairs not marked, the press at once") << false << 0;
    QTest::newRow("pairs not marked, the press late") << false << frmImage::kKeyRepeatWindowMs - 1;
}

void tst_editorkeys::heldArrowRepeats()
{
    // Ctrl+Right held for ten key events: the display repeats it as
    // release and press pairs, which Qt marks as auto-repeats only when it
    // reads both at once (a loaded machine misses that). Nothing is sent
    // before the real release, and the whole move is sent once after it.
    QFETCH(bool, flagged);
    QFETCH(int, gap);
    CtrlHeld held;
    frmImage& form = held.form;
    const int h = held.h, v = held.v;
    for (int i = 0; i < 10; ++i) {
        if (i > 0) {
            RawUp(form, Qt::Key_Right, Qt::ControlModifier, flagged);
            g_Clock->Advance(gap);
        }
        Down(form, Qt::Key_Right, Qt::ControlModifier, flagged && i > 0);
    }
    QCOMPARE(Point(h, v).PreviewValue(7, 0), 10.0);
    QCOMPARE(held.projector.Sends(), 0);
    QCOMPARE(UndoSteps(), held.undoBefore);
    RawUp(form, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(held.projector.Sends(), 0);
    QCOMPARE(Point(h, v).CorrectionPointCoarseHorizontal(), 0.0);
    g_Clock->Advance(frmImage::kKeyRepeatWindowMs);
    QCOMPARE(held.projector.Sends(), 1);
    QCOMPARE(Point(h, v).CorrectionPointCoarseHorizontal(), 10.0);
    QCOMPARE(UndoSteps(), held.undoBefore + 1);
    QVERIFY(held.projector.HoldsCurrentCorrection());
    Up(form, Qt::Key_Control);
    QCOMPARE(held.projector.Sends(), 1);
}

void tst_editorkeys::releaseWaitsForRepeatWindow_data()
{
    QTest::addColumn<QString>("then");
    QTest::addColumn<int>("sends");
    QTest::newRow("nothing") << QStringLiteral("nothing") << 1;
    QTest::newRow("a second tap after the window") << QStringLiteral("tap") << 2;
    QTest::newRow("Ctrl released at once") << QStringLiteral("ctrl") << 1;
    QTest::newRow("a press in the view at once") << QStringLiteral("press") << 1;
}

void tst_editorkeys::releaseWaitsForRepeatWindow()
{
    // One short Ctrl+Right: its release is acted on once no press of Right
    // followed within the window, so a second tap after it is a move of
    // its own. A key or a click right after the release comes after it:
    // the move is committed first, not dropped.
    QFETCH(QString, then);
    QFETCH(int, sends);
    CtrlHeld held;
    frmImage& form = held.form;
    const int h = held.h, v = held.v;
    Down(form, Qt::Key_Right, Qt::ControlModifier);
    RawUp(form, Qt::Key_Right, Qt::ControlModifier);
    g_Clock->Advance(frmImage::kKeyRepeatWindowMs - 1);
    QCOMPARE(held.projector.Sends(), 0);
    QCOMPARE(gPendingKeyMove, 1.0);
    if (then == QLatin1String("tap")) {
        g_Clock->Advance(1);
        QCOMPARE(held.projector.Sends(), 1);
        Down(form, Qt::Key_Right, Qt::ControlModifier);
        RawUp(form, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(held.projector.Sends(), 1);
    } else if (then == QLatin1String("ctrl")) {
        RawUp(form, Qt::Key_Control);
        QCOMPARE(held.projector.Sends(), 1);
    } else if (then == QLatin1String("press")) {
        // Beside the view's area: the press only drops a pending move.
        CorrectionView* view = form.Window()->picSub;
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
        QCOMPARE(held.projector.Sends(), 1);
    }
    g_Clock->Advance(frmImage::kKeyRepeatWindowMs);
    if (then != QLatin1String("ctrl"))
        Up(form, Qt::Key_Control);
    QCOMPARE(held.projector.Sends(), sends);
    QCOMPARE(UndoSteps(), held.undoBefore + sends);
    QCOMPARE(Point(h, v).CorrectionPointCoarseHorizontal(), double(sends));
    QCOMPARE(gPendingKeyMove, 0.0);
}

void tst_editorkeys::ctrlArrowThenAnotherArrow()
{
    // The pending right move is applied and sent at the Up press, and an
    // up move starts; its release sends once more.
    frmImage form;
    editortest::ProjectorSends projector(form);
    const int h = NextShownColumn(0), v = NextShownRow(0);
    Ready(form, h, v);
    Qmsglobal::Settings.FineAdjustment = 0.5;
    Down(form, Qt::Key_Control, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i)
        Down(form, Qt::Key_Right, Qt::ControlModifier, i > 0);
    Down(form, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(Point(h, v).CorrectionPointCoarseHorizontal(), 1.5);
    QCOMPARE(projector.Sends(), 1);
    QCOMPARE(gPendingKeyMoveDirection, 3);
    // Up moves a point up: its vertical correction goes down.
    QCOMPARE(Point(h, v).PreviewValue(7, 1), -0.5);
    Up(form, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(Point(h, v).CorrectionPointCoarseVertical(), -0.5);
    QCOMPARE(projector.Sends(), 2);
    // The Right release later does nothing.
    Up(form, Qt::Key_Right, Qt::ControlModifier);
    Up(form, Qt::Key_Control);
    QCOMPARE(projector.Sends(), 2);
    QCOMPARE(Point(h, v).CorrectionPointCoarseHorizontal(), 1.5);
}

void tst_editorkeys::droppedKeyMove_data()
{
    QTest::addColumn<int>("released");
    QTest::newRow("Ctrl released first") << int(Qt::Key_Control);
    QTest::newRow("another arrow released") << int(Qt::Key_Left);
    QTest::newRow("Escape pressed") << int(Qt::Key_Escape);
}

void tst_editorkeys::droppedKeyMove()
{
    // The preview goes back to the committed correction, nothing is sent
    // or recorded, and the later Right release does nothing.
    QFETCH(int, released);
    frmImage form;
    editortest::ProjectorSends projector(form);
    const int h = NextShownColumn(0), v = NextShownRow(0);
    Ready(form, h, v);
    const int undoBefore = UndoSteps();
    Down(form, Qt::Key_Control, Qt::ControlModifier);
    Down(form, Qt::Key_Right, Qt::ControlModifier);
    Down(form, Qt::Key_Right, Qt::ControlModifier, true);
    QCOMPARE(Point(h, v).PreviewValue(7, 0), 2.0);
    if (released == Qt::Key_Escape)
        Down(form, released, Qt::ControlModifier);
    else
        Up(form, released, Qt::ControlModifier);
    QCOMPARE(gPendingKeyMove, 0.0);
    QCOMPARE(Point(h, v).PreviewValue(7, 0), 0.0);
    Up(form, Qt::Key_Right);
    Up(form, Qt::Key_Control);
    QCOMPARE(Point(h, v).CorrectionPointCoarseHorizontal(), 0.0);
    QCOMPARE(Point(h, v).PreviewValue(7, 0), 0.0);
    QCOMPARE(UndoSteps(), undoBefore);
    QCOMPARE(projector.Sends(), 0);
}

void tst_editorkeys::keysThatDoNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("emptyHistory");
    QTest::addColumn<int>("kind");
    const int ctrl = int(Qt::ControlModifier);
    const int shift = int(Qt::ShiftModifier);
    const int alt = int(Qt::AltModifier);
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << (ctrl | shift) << false << 7;
    QTest::newRow("Ctrl+Alt+Y") << int(Qt::Key_Y) << (ctrl | alt) << false << 7;
    QTest::newRow("Ctrl+Shift+A") << int(Qt::Key_A) << (ctrl | shift) << false << 7;
    QTest::newRow("A without Ctrl") << int(Qt::Key_A) << 0 << false << 7;
    QTest::newRow("Ctrl+Z with nothing to undo") << int(Qt::Key_Z) << ctrl << true << 7;
    QTest::newRow("Ctrl+A with SkewTilt") << int(Qt::Key_A) << ctrl << false << 0;
    QTest::newRow("a plain arrow with SkewTilt") << int(Qt::Key_Right) << 0 << false << 0;
}

void tst_editorkeys::keysThatDoNothing()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, emptyHistory);
    QFETCH(int, kind);
    frmImage form;
    editortest::ProjectorSends projector(form);
    const int h = NextShownColumn(0), v = NextShownRow(0);
    Ready(form, h, v);
    if (!emptyHistory) {
        // One step to undo and one to redo.
        CtrlRight(form);
        CtrlRight(form);
        form.UndoOneStep();
    }
    Qmsglobal::CorrectionData->SetCurrentCorrection(kind);
    const QString area = AreaName();
    const int sends = projector.Sends();
    const int undo = UndoSteps(), redo = RedoSteps();
    const double value = Point(h, v).CorrectionPointCoarseHorizontal();
    Tap(form, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(UndoSteps(), undo);
    QCOMPARE(RedoSteps(), redo);
    QCOMPARE(Qmsglobal::SelectedCount, 1);
    QCOMPARE(AreaName(), area);
    QCOMPARE(Point(h, v).CorrectionPointCoarseHorizontal(), value);
    QCOMPARE(projector.Sends(), sends);
}

void tst_editorkeys::releaseBeforeActivation()
{
    // A key pressed in another window and released here does nothing.
    frmImage form;
    editortest::ProjectorSends projector(form);
    const int h = NextShownColumn(0), v = NextShownRow(0);
    Ready(form, h, v);
    Down(form, Qt::Key_Control, Qt::ControlModifier);
    Down(form, Qt::Key_Right, Qt::ControlModifier);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(form.Window(), &activate);
    QVERIFY(form.m_IgnoreKeyUp);
    Up(form, Qt::Key_Right, Qt::ControlModifier);
    Up(form, Qt::Key_Control);
    QCOMPARE(Point(h, v).CorrectionPointCoarseHorizontal(), 0.0);
    QCOMPARE(projector.Sends(), 0);
    // The next key pressed here counts again.
    Tap(form, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(Point(h, v).CorrectionPointCoarseHorizontal(), 2.0);
    QCOMPARE(projector.Sends(), 1);
}

void tst_editorkeys::selectAllKeepsAreaCount()
{
    // Ctrl+A selects every shown point; one point, the last, is the area
    // and the count says so (not GridH x GridV), so the count in undo
    // records and the reset's enabling stay true.
    frmImage form;
    Ready(form, -1, -1);
    Down(form, Qt::Key_A, Qt::ControlModifier);
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    const int last = data.GridHorizontal() - 1, bottom = data.GridVertical() - 1;
    QVERIFY(Qmsglobal::PointSelected[size_t(Qmsglobal::MarkIndex(NextShownColumn(0), 0))]);
    QCOMPARE(AreaName(), QStringLiteral("%1,%2-%1,%2").arg(last).arg(bottom));
    QCOMPARE(Qmsglobal::AreaCount, 1);
}

void tst_editorkeys::parameterKindSteps()
{
    // With a parameter kind Ctrl+arrow moves the linked quadrants along
    // the directions the start point allows; the others do nothing.
    frmImage form;
    editortest::ProjectorSends projector(form);
    Ready(form, -1, -1);
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    form.SelectCorrectionKind(6);
    QCOMPARE(data.CurrentCorrection(), 6);
    const int sp = Qmsglobal::CorrectionStartPoint;
    const bool horizontal = form.IsMovableHorizontal(sp, 6);
    const bool vertical = form.IsMovableVertical(sp, 6);
    QVERIFY(horizontal || vertical);
    const int key = horizontal ? Qt::Key_Right : Qt::Key_Down;
    const qint32 axis = horizontal ? 0 : 1;
    const double before = data.CorrectionData(axis, 6, Qmsglobal::CurrentQuadrant);
    CtrlArrow(form, key, 2);
    const double sign = Qmsglobal::GetDirectionSign(Qmsglobal::CurrentQuadrant, 6, axis);
    QCOMPARE(data.CorrectionData(axis, 6, Qmsglobal::CurrentQuadrant), before + 2 * sign);
    QCOMPARE(projector.Sends(), 1);
    if (!horizontal || !vertical) {
        // The other axis is not the start point's: nothing.
        const int other = horizontal ? Qt::Key_Down : Qt::Key_Right;
        Down(form, other, Qt::ControlModifier);
        QCOMPARE(gPendingKeyMove, 0.0);
        Up(form, other, Qt::ControlModifier);
        QCOMPARE(projector.Sends(), 1);
    }
}

// ---- the keyboard area -----------------------------------------------------

void tst_editorkeys::keyboardAreaThinSteps()
{
    // Geometric type 0 steps by the thin-grid steps; a step past the last
    // column is refused and leaves the area where it is.
    editortest::StartOn(0);
    clsResolution& entry = Qmsglobal::ResolutionList.Resolution(0);
    const qint32 stepX = entry.ThinGridPointX;
    const auto restore = qScopeGuard([&entry, stepX]() { entry.ThinGridPointX = stepX; });
    entry.ThinGridPointX = 3;
    frmImage form;
    Ready(form, 12, 2);
    QCOMPARE(int(Qmsglobal::CorrectionData->GeometricType()), 0);
    QCOMPARE(Qmsglobal::CorrectionData->GridHorizontal(), 17);
    Qmsglobal::CorrectionData->SetCurrentCorrection(8);
    Down(form, Qt::Key_Right);
    QCOMPARE(AreaName(), QStringLiteral("15,2-15,2"));
    Down(form, Qt::Key_Right);
    QCOMPARE(AreaName(), QStringLiteral("15,2-15,2"));
    Down(form, Qt::Key_Left);
    QCOMPARE(AreaName(), QStringLiteral("12,2-12,2"));
    // The mouse's selection goes with the first step.
    QCOMPARE(Qmsglobal::SelectedCount, 0);
}

void tst_editorkeys::keyboardAreaShownColumns()
{
    // Geometric type 1 skips the thinned columns and stops on the last
    // shown one.
    frmImage form;
    const int h = NextShownColumn(0), v = NextShownRow(0);
    Ready(form, h, v);
    QCOMPARE(int(Qmsglobal::CorrectionData->GeometricType()), 1);
    const int next = NextShownColumn(h);
    QVERIFY(next > h + 1);
    Down(form, Qt::Key_Right);
    QCOMPARE(AreaName(), QStringLiteral("%1,%2-%1,%2").arg(next).arg(v));
    const int last = LastShownColumn();
    Qmsglobal::SetAreaSelection(last, v, last, v);
    Down(form, Qt::Key_Right);
    QCOMPARE(AreaName(), QStringLiteral("%1,%2-%1,%2").arg(last).arg(v));
    // Without an area the first arrow puts it on a shown point near the
    // centre, and does not step.
    Qmsglobal::ClearAreaSelection();
    Down(form, Qt::Key_Right);
    QVERIFY(Qmsglobal::AreaRect.x1 != -1);
    QVERIFY(Qmsglobal::IsVisibleColumn(Qmsglobal::AreaRect.x2));
    QVERIFY(Qmsglobal::IsVisibleRow(Qmsglobal::AreaRect.y2));
}

void tst_editorkeys::keyboardAreaShift()
{
    // Shift+Down grows the area from its anchor; a plain Down then makes
    // it the one point below the moving corner.
    frmImage form;
    const int h = NextShownColumn(0), v = NextShownRow(0);
    Ready(form, h, v);
    const int v2 = NextShownRow(v), v3 = NextShownRow(v2);
    Down(form, Qt::Key_Shift, Qt::ShiftModifier);
    Down(form, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(AreaName(), QStringLiteral("%1,%2-%1,%3").arg(h).arg(v).arg(v2));
    QVERIFY(Qmsglobal::AreaMark[size_t(Qmsglobal::MarkIndex(h, v))]);
    QVERIFY(Qmsglobal::AreaMark[size_t(Qmsglobal::MarkIndex(h, v2))]);
    Up(form, Qt::Key_Down, Qt::ShiftModifier);
    Up(form, Qt::Key_Shift);
    Down(form, Qt::Key_Down);
    QCOMPARE(AreaName(), QStringLiteral("%1,%2-%1,%2").arg(h).arg(v3));
    QCOMPARE(Qmsglobal::AreaCount, 1);
}

// ---- keys and the mouse ----------------------------------------------------

void tst_editorkeys::escapeAndShiftDuringDrags()
{
    frmImage form;
    const int h = NextShownColumn(0), v = NextShownRow(0);
    Ready(form, -1, -1);
    double x = 0, y = 0;
    form.GetInitialPointPosition(h, v, x, y);
    // Escape during a band: nothing applied, the band ends.
    form.picSub_MouseDown(1, 0, float(x - 80), float(y - 80));
    QVERIFY(gBandDragging);
    form.picSub_MouseMove(1, 0, float(x + 80), float(y + 80));
    QVERIFY(Qmsglobal::PointSelectPreview[size_t(Qmsglobal::MarkIndex(h, v))]);
    // Shift turns it into a deselecting band at once, its release back.
    Down(form, Qt::Key_Shift, Qt::ShiftModifier);
    QCOMPARE(gBandMarkValue, 0);
    QVERIFY(gBandDragging);
    Up(form, Qt::Key_Shift);
    QCOMPARE(gBandMarkValue, -1);
    Down(form, Qt::Key_Escape);
    QVERIFY(!gBandDragging);
    QCOMPARE(Qmsglobal::SelectedCount, 0);
    QVERIFY(!Qmsglobal::PointSelected[size_t(Qmsglobal::MarkIndex(h, v))]);
    // Escape during a drag: the preview back at the drag's start.
    Ready(form, h, v);
    form.picSub_MouseDown(1, 0, float(x), float(y));
    QVERIFY(gPointDragging);
    form.picSub_MouseMove(1, 0, float(x + 10 * kScale), float(y));
    QCOMPARE(Point(h, v).PreviewValue(7, 0), 10.0);
    Down(form, Qt::Key_Escape);
    QVERIFY(!gPointDragging);
    QCOMPARE(Point(h, v).PreviewValue(7, 0), 0.0);
    QCOMPARE(Point(h, v).CorrectionPointCoarseHorizontal(), 0.0);
}

void tst_editorkeys::keysOnFocusedButton()
{
    // Enter on the focused Undo button undoes one step; the context key on
    // the undo list's arrow opens no menu; on a kind button it opens its
    // popup.
    frmImage form;
    editortest::ProjectorSends projector(form);
    const int h = NextShownColumn(0), v = NextShownRow(0);
    Ready(form, h, v);
    CtrlRight(form);
    CtrlRight(form);
    form.UpdateButtonState();
    QCOMPARE(UndoSteps(), 2);
    form.m_ButtonFocus.fill(false);
    form.m_ButtonFocus[20] = true;
    Tap(form, Qt::Key_Return);
    QCOMPARE(UndoSteps(), 1);
    QCOMPARE(projector.Sends(), 3);
    // Space clicks on the release.
    Down(form, Qt::Key_Space);
    QCOMPARE(UndoSteps(), 1);
    Up(form, Qt::Key_Space);
    QCOMPARE(UndoSteps(), 0);
    form.UpdateButtonState();
    PopupWatcher popups;
    CtrlRight(form);
    form.UpdateButtonState();
    form.m_ButtonFocus.fill(false);
    form.m_ButtonFocus[42] = true;
    Tap(form, Qt::Key_Menu);
    QCOMPARE(popups.opened, QStringList());
    form.m_ButtonFocus.fill(false);
    form.m_ButtonFocus[5] = true;
    Tap(form, Qt::Key_Menu);
    QCOMPARE(popups.opened, QStringList{QStringLiteral("mnuPopupSkewTilt")});
}

// A point of the window's client area over no child control.
QPoint BackgroundPoint(QWidget* client)
{
    for (int y = client->height() - 1; y >= 0; y -= 3)
        for (int x = 0; x < client->width(); x += 3)
            if (!client->childAt(x, y))
                return QPoint(x, y);
    return QPoint(-1, -1);
}

void tst_editorkeys::backgroundPressAndMove()
{
    // A press on the background drops a pending Ctrl+arrow move, takes
    // the focus marks off the buttons and gives the view the keyboard, so
    // Enter clicks no button any more; a move there puts the tooltip away
    // and the pointer back.
    frmImage form;
    editortest::ProjectorSends projector(form);
    const int h = NextShownColumn(0), v = NextShownRow(0);
    Ready(form, h, v);
    EditorWindow* window = form.Window();
    window->resize(1200, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    CtrlRight(form);
    form.UpdateButtonState();
    QCOMPARE(UndoSteps(), 1);
    form.picImage_GotFocus(20);
    QVERIFY(form.m_ButtonFocus[20]);
    QWidget* client = window->Client();
    const QPoint background = BackgroundPoint(client);
    QVERIFY(background.x() >= 0);
    Down(form, Qt::Key_Control, Qt::ControlModifier);
    Down(form, Qt::Key_Right, Qt::ControlModifier);
    QVERIFY(gPendingKeyMove != 0);
    QTest::mousePress(client, Qt::LeftButton, {}, background);
    QTest::mouseRelease(client, Qt::LeftButton, {}, background);
    QCOMPARE(gPendingKeyMove, 0.0);
    QCOMPARE(Point(h, v).PreviewValue(7, 0), Point(h, v).CorrectionPointCoarseHorizontal());
    Up(form, Qt::Key_Right, Qt::ControlModifier);
    Up(form, Qt::Key_Control);
    QCOMPARE(UndoSteps(), 1);
    for (int i = 1; i <= 56; ++i)
        QVERIFY2(!form.m_ButtonFocus[size_t(i)], qPrintable(QString::number(i)));
    QCOMPARE(window->focusWidget(), static_cast<QWidget*>(window->picSub));
    Tap(form, Qt::Key_Return);
    QCOMPARE(UndoSteps(), 1);
    // A right press leaves the marks as they are.
    form.picImage_GotFocus(20);
    QTest::mousePress(client, Qt::RightButton, {}, background);
    QTest::mouseRelease(client, Qt::RightButton, {}, background);
    QVERIFY(form.m_ButtonFocus[20]);
    // The move.
    window->setCursor(Qt::SizeAllCursor);
    form.picImage_MouseMove(20);
    QMouseEvent move(QEvent::MouseMove, background, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(client, &move);
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(form.m_TooltipIndex, 0);
    QVERIFY(!form.TooltipShown());
}

void tst_editorkeys::injectedEscapeReachesKeys()
{
    // With Lumora's link the user's Escape is re-injected and consumed;
    // the copy that comes back is the one Escape the editor sees: it ends
    // the drag, once, and is not injected again.
    platform::winmsg::InProcessBackend backend;
    platform::winmsg::SetBackend(&backend);
    const auto restore = qScopeGuard([]() { platform::winmsg::SetBackend(nullptr); });
    frmImage form;
    editortest::ProjectorSends projector(form);
    QVERIFY(form.Load());
    QVERIFY(form.LinkInstalled());
    const int h = NextShownColumn(0), v = NextShownRow(0);
    Ready(form, h, v);
    double x = 0, y = 0;
    form.GetInitialPointPosition(h, v, x, y);
    form.picSub_MouseDown(1, 0, float(x), float(y));
    QVERIFY(gPointDragging);
    Down(form, Qt::Key_Escape);
    QCOMPARE(backend.injectedKeys.size(), 1);
    QVERIFY(gPointDragging);
    Down(form, Qt::Key_Escape);
    QVERIFY(!gPointDragging);
    QCOMPARE(backend.injectedKeys.size(), 1);
    form.Unload();
}

// ---- clicks ----------------------------------------------------------------

void tst_editorkeys::rightClickPopups_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("popup");
    QTest::newRow("SKEW/TILT") << 5 << "mnuPopupSkewTilt";
    QTest::newRow("POSITION") << 11 << "mnuPopupPosition";
    QTest::newRow("POINT") << 12 << "mnuPopupPoint";
    QTest::newRow("undo list") << 42 << "";
    QTest::newRow("redo list") << 43 << "";
    QTest::newRow("mode") << 44 << "";
    QTest::newRow("send split") << 45 << "";
    QTest::newRow("memory") << 25 << "";
}

void tst_editorkeys::rightClickPopups()
{
    QFETCH(int, button);
    QFETCH(QString, popup);
    frmImage form;
    editortest::ProjectorSends projector(form);
    const int h = NextShownColumn(0), v = NextShownRow(0);
    Ready(form, h, v);
    // Steps to undo and redo, so the list buttons are usable.
    CtrlRight(form);
    CtrlRight(form);
    form.UndoOneStep();
    form.UpdateButtonState();
    form.UpdateButtonImage();
    QVERIFY(form.m_ButtonState[size_t(button)] != 1);
    PopupWatcher popups;
    Click(form, button, Qt::RightButton);
    QCOMPARE(popups.opened, popup.isEmpty() ? QStringList() : QStringList{popup});
    if (button == 12) {
        // Its items carry the kind; the selected point's reset is
        // enabled with a point selected.
        QAction* selected = form.MenuAction(QStringLiteral("mnuPopupPointSelectReset"));
        QCOMPARE(selected->data().toString(), QStringLiteral("7"));
        QCOMPARE(form.MenuAction(QStringLiteral("mnuPopupPointReset"))->data().toString(),
                 QStringLiteral("7"));
        QVERIFY(selected->isEnabled());
        Qmsglobal::ClearPointSelection();
        Qmsglobal::ClearAreaSelection();
        Click(form, button, Qt::RightButton);
        QVERIFY(!selected->isEnabled());
    }
    QCOMPARE(int(Qmsglobal::BusyCount), 0);
}

void tst_editorkeys::droppedClicks_data()
{
    QTest::addColumn<QString>("why");
    QTest::newRow("busy") << "busy";
    QTest::newRow("a pending key move") << "pending";
    QTest::newRow("a disabled button") << "disabled";
}

void tst_editorkeys::droppedClicks()
{
    // The left/right split button (2) would change the split.
    QFETCH(QString, why);
    frmImage form;
    Qmsglobal::Settings.IPAddress = QStringLiteral("127.0.0.2");
    Ready(form, -1, -1);
    form.UpdateButtonImage();
    if (why == QLatin1String("busy"))
        Qmsglobal::BusyCount = 1;
    else if (why == QLatin1String("pending"))
        gPendingKeyMove = 1;
    else
        form.m_ButtonState[2] = 1;
    Click(form, 2);
    QCOMPARE(Qmsglobal::CorrectionData->SplitType(), 0);
    Qmsglobal::BusyCount = 0;
    gPendingKeyMove = 0;
    form.UpdateButtonState();
    Click(form, 2);
    QCOMPARE(Qmsglobal::CorrectionData->SplitType(), 1);
}

void tst_editorkeys::clickEndsDrag()
{
    // A click that arrives while a drag runs ends the drag first, its
    // preview back; then the button acts.
    frmImage form;
    Qmsglobal::Settings.IPAddress = QStringLiteral("127.0.0.2");
    const int h = NextShownColumn(0), v = NextShownRow(0);
    Ready(form, h, v);
    double x = 0, y = 0;
    form.GetInitialPointPosition(h, v, x, y);
    form.picSub_MouseDown(1, 0, float(x), float(y));
    QVERIFY(gPointDragging);
    form.picSub_MouseMove(1, 0, float(x + 5 * kScale), float(y));
    QCOMPARE(Point(h, v).PreviewValue(7, 0), 5.0);
    Click(form, 2);
    QVERIFY(!gPointDragging);
    QCOMPARE(Point(h, v).PreviewValue(7, 0), 0.0);
    QCOMPARE(Qmsglobal::CorrectionData->SplitType(), 1);
}

void tst_editorkeys::kindMovesOn()
{
    // POINT chosen while the split (set meanwhile) rules it out: the walk
    // over the kinds ends on SKEW/TILT, the next usable one.
    frmImage form;
    Qmsglobal::Settings.IPAddress = QStringLiteral("127.0.0.2");
    Ready(form, -1, -1);
    Qmsglobal::CorrectionData->SetCurrentCorrection(6);
    form.UpdateButtonState();
    QCOMPARE(form.m_ButtonState[12], 0);
    Qmsglobal::CorrectionData->SetSplitType(1);
    Click(form, 12);
    QCOMPARE(Qmsglobal::CorrectionData->CurrentCorrection(), 0);
    QCOMPARE(form.m_ButtonState[5], 2);
}

void tst_editorkeys::splitAndKind()
{
    // A split or a kind: the quadrant back to the upper left, its start
    // point the default, the linked quadrants by the split.
    frmImage form;
    Qmsglobal::Settings.IPAddress = QStringLiteral("127.0.0.2");
    Ready(form, -1, -1);
    Qmsglobal::CurrentQuadrant = 3;
    form.SetSplitType(7);
    QCOMPARE(Qmsglobal::CorrectionData->SplitType(), 0);
    Click(form, 4);
    QCOMPARE(Qmsglobal::CorrectionData->SplitType(), 3);
    QCOMPARE(Qmsglobal::CurrentQuadrant, 1);
    QCOMPARE(Qmsglobal::LinkedQuadrant, (std::array<bool, 4>{false, true, false, false}));
    QCOMPARE(form.m_ButtonState[4], 2);
    Click(form, 1);
    Qmsglobal::CurrentQuadrant = 2;
    Click(form, 6);
    QCOMPARE(Qmsglobal::CorrectionData->CurrentCorrection(), 1);
    QCOMPARE(Qmsglobal::CurrentQuadrant, 1);
    QCOMPARE(Qmsglobal::LinkedQuadrant, (std::array<bool, 4>{true, true, true, true}));
    QCOMPARE(form.m_ButtonState[6], 2);
}

void tst_editorkeys::parameterKindTakesMarkersOff_data()
{
    QTest::addColumn<int>("markerType");
    QTest::addColumn<int>("display");
    QTest::addColumn<int>("markerFrames");
    QTest::newRow("type 1: the four markers hidden") << 1 << 1 << 4;
    QTest::newRow("type 2: the list deleted") << 2 << 1 << 1;
    QTest::newRow("markers not shown: nothing") << 2 << 0 << 0;
}

void tst_editorkeys::parameterKindTakesMarkersOff()
{
    // SKEW/TILT chosen while the markers are shown takes them off the
    // projector; the switch stays on.
    QFETCH(int, markerType);
    QFETCH(int, display);
    QFETCH(int, markerFrames);
    frmImage form;
    editortest::ProjectorSends projector(form);
    Profile::ModelTable.Entries[0].MarkerType = qint16(markerType);
    Qmsglobal::MarkerAvailable = true;
    const int h = NextShownColumn(0), v = NextShownRow(0);
    Ready(form, h, v);
    Qmsglobal::Settings.MarkerDisplay = qint16(display);
    Qmsglobal::MarkerModeOn = true;
    projector.bench.projector.ClearReceived();
    form.SelectCorrectionKind(0);
    QCOMPARE(sendtest::CountFrames(projector.bench.projector.ReceivedFrames(), 0x03, 0xD2),
             markerFrames);
    QCOMPARE(int(Qmsglobal::Settings.MarkerDisplay), display);
    QCOMPARE(Qmsglobal::CorrectionData->CurrentCorrection(), 0);
    QCOMPARE(int(Qmsglobal::BusyCount), 0);
    QVERIFY(projector.prompt.boxes.isEmpty());
    Qmsglobal::MarkerModeOn = false;
}

void tst_editorkeys::pauseAndResume()
{
    // Pausing sends nothing; an edit during the pause is stored unsent;
    // resuming sends the whole correction once.
    frmImage form;
    editortest::ProjectorSends projector(form);
    const int h = NextShownColumn(0), v = NextShownRow(0);
    Ready(form, h, v);
    form.UpdateButtonImage();
    Click(form, 22);
    QVERIFY(Qmsglobal::CorrectionData->CommunicationPaused());
    QCOMPARE(form.m_ButtonState[22], 0);
    CtrlRight(form, 3);
    QCOMPARE(Point(h, v).CorrectionPointCoarseHorizontal(), 3.0);
    QCOMPARE(projector.Sends(), 0);
    Click(form, 22);
    QVERIFY(!Qmsglobal::CorrectionData->CommunicationPaused());
    QCOMPARE(form.m_ButtonState[22], 2);
    QCOMPARE(projector.Sends(), 1);
    QVERIFY(projector.HoldsCurrentCorrection());
}

// ---- undo lists ------------------------------------------------------------

void tst_editorkeys::undoListItems()
{
    // 3 steps show 3 items, 12 the newest 10; the left click on the arrow
    // opens the list, each item a caption.
    frmImage form;
    Qmsglobal::Settings.IPAddress = QStringLiteral("127.0.0.2");
    Ready(form, -1, -1);
    for (int i = 0; i < 3; ++i)
        AddStep(7, 0, i, 1);
    form.UpdateButtonState();
    PopupWatcher popups;
    Click(form, 42);
    QCOMPARE(popups.opened, QStringList{QStringLiteral("mnuPopupUndo")});
    QCOMPARE(popups.items.last().size(), 3);
    QCOMPARE(popups.items.last().first(), T(360) + QStringLiteral("( 2, 1) "));
    for (int i = 3; i < 12; ++i)
        AddStep(7, 0, i, 1);
    Click(form, 42);
    QCOMPARE(popups.items.last().size(), 10);
    QCOMPARE(popups.items.last().first(), T(360) + QStringLiteral("( 11, 1) "));
    QCOMPARE(popups.items.last().last(), T(360) + QStringLiteral("( 2, 1) "));
    // The redo list: nothing to redo, the arrow disabled; after two undos
    // two items, the next redo first.
    form.UndoOneStep();
    form.UndoOneStep();
    Click(form, 43);
    QCOMPARE(popups.opened.last(), QStringLiteral("mnuPopupRedo"));
    QCOMPARE(popups.items.last(), (QStringList{T(360) + QStringLiteral("( 10, 1) "),
                                               T(360) + QStringLiteral("( 11, 1) ")}));
}

void tst_editorkeys::undoListCaptions_data()
{
    QTest::addColumn<int>("initialize");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("keyCount");
    QTest::addColumn<QString>("caption");
    // (x, y) is (12, 4) throughout; texts are the English library's.
    QTest::newRow("points moved") << 0 << 7 << 5 << 1 << "POINT( 12, 4) ... ";
    QTest::newRow("area points moved") << 0 << 7 << 1 << 2 << "POINT( 12, 4) ... ";
    QTest::newRow("one point moved") << 0 << 7 << 1 << 1 << "POINT( 12, 4) ";
    QTest::newRow("fine points, never dots") << 0 << 8 << 9 << 9 << "POINT( 12, 4) ";
    QTest::newRow("a kind moved") << 0 << 4 << 0 << 0 << "PINCUSHION";
    QTest::newRow("the corner moved") << 0 << 9 << 0 << 0 << "CORNER";
    QTest::newRow("a kind reset") << 1 << 3 << 0 << 0 << "Reset - BOW";
    QTest::newRow("the points reset") << 1 << 8 << 0 << 0 << "Reset - POINT";
    QTest::newRow("All Reset") << 2 << 5 << 0 << 0 << "@292";
    QTest::newRow("selected points reset")
        << 3 << 7 << 3 << 0 << "Selected Point Reset( 12, 4) ... ";
    QTest::newRow("an area move") << 4 << 2 << 0 << 0 << "CORNER";
    QTest::newRow("unknown: the caption stays") << 5 << 0 << 0 << 0 << "&1.";
}

void tst_editorkeys::undoListCaptions()
{
    QFETCH(int, initialize);
    QFETCH(int, kind);
    QFETCH(int, count);
    QFETCH(int, keyCount);
    QFETCH(QString, caption);
    if (caption == QLatin1String("@292"))
        caption = T(292);
    frmImage form;
    Ready(form, -1, -1);
    AddStep(kind, initialize, 12, 4, count, keyCount);
    form.BuildUndoList();
    QAction* item = form.MenuAction(QStringLiteral("mnuUndoCount0"));
    QVERIFY(item->isVisible());
    QCOMPARE(item->text(), caption);
    QVERIFY(!form.MenuAction(QStringLiteral("mnuUndoCount1"))->isVisible());
}

void tst_editorkeys::undoListAfterWrap()
{
    // More than 50 steps: the ring has wrapped; the list still reads the
    // newest first.
    frmImage form;
    Ready(form, -1, -1);
    for (int i = 0; i < 57; ++i)
        AddStep(7, 0, i, 0);
    form.BuildUndoList();
    for (int i = 0; i < 10; ++i)
        QCOMPARE(form.MenuAction(QStringLiteral("mnuUndoCount%1").arg(i))->text(),
                 T(360) + QStringLiteral("( %1, 0) ").arg(56 - i));
}

void tst_editorkeys::listItemUndoesSteps()
{
    // The third item undoes three steps and sends once, after the last.
    frmImage form;
    editortest::ProjectorSends projector(form);
    const int h = NextShownColumn(0), v = NextShownRow(0);
    Ready(form, h, v);
    for (int i = 0; i < 4; ++i)
        CtrlRight(form);
    QCOMPARE(projector.Sends(), 4);
    QCOMPARE(Point(h, v).CorrectionPointCoarseHorizontal(), 4.0);
    form.UpdateButtonState();
    PopupWatcher popups([](QMenu* menu) {
        const QList<QAction*> items = menu->actions();
        items.at(2)->trigger();
    });
    Click(form, 42);
    QCOMPARE(popups.opened, QStringList{QStringLiteral("mnuPopupUndo")});
    QCOMPARE(Point(h, v).CorrectionPointCoarseHorizontal(), 1.0);
    QCOMPARE(UndoSteps(), 1);
    QCOMPARE(RedoSteps(), 3);
    QCOMPARE(projector.Sends(), 5);
    QVERIFY(!UndoRedoLib::multiUndoRunning);
    QVERIFY(!form.m_UndoRedoBusy);
    QCOMPARE(form.m_ButtonState[21], 0);
}

void tst_editorkeys::redoListItem()
{
    // The second redo item redoes two steps, one send.
    frmImage form;
    editortest::ProjectorSends projector(form);
    const int h = NextShownColumn(0), v = NextShownRow(0);
    Ready(form, h, v);
    for (int i = 0; i < 3; ++i)
        CtrlRight(form);
    form.mnuUndoCount_Click(2);
    QCOMPARE(Point(h, v).CorrectionPointCoarseHorizontal(), 0.0);
    QCOMPARE(projector.Sends(), 4);
    form.mnuRedoCount_Click(1);
    QCOMPARE(Point(h, v).CorrectionPointCoarseHorizontal(), 2.0);
    QCOMPARE(RedoSteps(), 1);
    QCOMPARE(projector.Sends(), 5);
    QVERIFY(!UndoRedoLib::multiRedoRunning);
}

// ---- re-entry while the projector answers slowly ---------------------------

void tst_editorkeys::undoDuringMoveSend()
{
    // Ctrl+Z while a move is being sent does nothing.
    frmImage form;
    editortest::ProjectorSends projector(form);
    const int h = NextShownColumn(0), v = NextShownRow(0);
    Ready(form, h, v);
    CtrlRight(form);
    projector.DuringNextSend([&]() {
        Tap(form, Qt::Key_Z, Qt::ControlModifier);
    });
    CtrlRight(form);
    QVERIFY(projector.RanInside());
    QCOMPARE(UndoSteps(), 2);
    QCOMPARE(Point(h, v).CorrectionPointCoarseHorizontal(), 2.0);
    QCOMPARE(projector.Sends(), 2);
    // Afterwards Ctrl+Z works.
    Down(form, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(UndoSteps(), 1);
    QCOMPARE(projector.Sends(), 3);
}

void tst_editorkeys::moveDuringUndoSend()
{
    // A move committed while an undo sends is not lost: it reaches the
    // projector after the undo's send, not inside it.
    frmImage form;
    editortest::ProjectorSends projector(form);
    const int h = NextShownColumn(0), v = NextShownRow(0);
    Ready(form, h, v);
    CtrlRight(form);
    CtrlRight(form);
    QCOMPARE(projector.Sends(), 2);
    int sendsInside = -1;
    projector.DuringNextSend([&]() {
        CtrlRight(form, 5);
        sendsInside = projector.Sends();
    });
    Down(form, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(projector.RanInside());
    QCOMPARE(sendsInside, 2);
    QCOMPARE(Point(h, v).CorrectionPointCoarseHorizontal(), 6.0);
    QCOMPARE(projector.Sends(), 4);
    QVERIFY(projector.HoldsCurrentCorrection());
    QVERIFY(!form.m_UndoRedoBusy);
}

void tst_editorkeys::redoDuringMoveSend()
{
    // Ctrl+Y while a move's send runs starts no send inside it: nothing
    // happens. (A move of no point keeps the redo step: it records none.)
    frmImage form;
    editortest::ProjectorSends projector(form);
    const int h = NextShownColumn(0), v = NextShownRow(0);
    Ready(form, h, v);
    CtrlRight(form);
    form.UndoOneStep();
    QCOMPARE(RedoSteps(), 1);
    QCOMPARE(projector.Sends(), 2);
    Qmsglobal::ClearPointSelection();
    Qmsglobal::ClearAreaSelection();
    int sendsInside = -1;
    projector.DuringNextSend([&]() {
        Tap(form, Qt::Key_Y, Qt::ControlModifier);
        sendsInside = projector.Sends();
    });
    Qmsglobal::MovePoints(1, 0, false, true, true, true);
    QVERIFY(projector.RanInside());
    QCOMPARE(sendsInside, 2);
    QCOMPARE(RedoSteps(), 1);
    QCOMPARE(Point(h, v).CorrectionPointCoarseHorizontal(), 0.0);
    QCOMPARE(projector.Sends(), 3);
    QVERIFY(!form.m_UndoRedoBusy);
}

void tst_editorkeys::listItemDuringSend()
{
    // An item chosen while a move's send runs does nothing and leaves no
    // flag behind: undo and redo work again afterwards.
    frmImage form;
    editortest::ProjectorSends projector(form);
    const int h = NextShownColumn(0), v = NextShownRow(0);
    Ready(form, h, v);
    CtrlRight(form);
    projector.DuringNextSend([&]() {
        form.MenuAction(QStringLiteral("mnuUndoCount0"))->trigger();
        form.MenuAction(QStringLiteral("mnuRedoCount0"))->trigger();
        QVERIFY(Qmsglobal::sendBusy);
        QVERIFY(!form.m_UndoRedoBusy);
    });
    CtrlRight(form);
    QVERIFY(projector.RanInside());
    QCOMPARE(UndoSteps(), 2);
    QVERIFY(!form.m_UndoRedoBusy);
    QVERIFY(!Qmsglobal::sendBusy);
    Down(form, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(UndoSteps(), 1);
    Down(form, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(UndoSteps(), 2);
    QCOMPARE(Point(h, v).CorrectionPointCoarseHorizontal(), 2.0);
}

// ---- on the screen ---------------------------------------------------------

void tst_editorkeys::popupsOnScreen()
{
    // The loaded window with the projector named: a kind's popup and the
    // undo list open at their buttons' top right corners, with their
    // captions. EDITOR_SCREENSHOTS keeps pictures of both.
    frmImage form;
    editortest::ProjectorSends projector(form);
    QVERIFY(editortest::ShowLoaded(form));
    EditorWindow* window = form.Window();
    const int h = NextShownColumn(0), v = NextShownRow(0);
    Qmsglobal::CorrectionData->SetCurrentCorrection(7);
    Qmsglobal::PointSelected[size_t(Qmsglobal::MarkIndex(h, v))] = true;
    Qmsglobal::SelectedCount = 1;
    Qmsglobal::SetAreaSelection(h, v, h, v);
    CtrlRight(form, 3);
    CtrlRight(form, 2);
    form.SelectCorrectionKind(3);
    const int key = form.IsMovableHorizontal(Qmsglobal::CorrectionStartPoint, 3) ? Qt::Key_Right
                                                                                  : Qt::Key_Down;
    CtrlArrow(form, key);
    form.UpDatefrmImage();
    QPoint corner;
    QStringList shots{QStringLiteral("popup-kind.png"), QStringLiteral("popup-undo.png")};
    PopupWatcher popups([&](QMenu* menu) {
        corner = menu->geometry().topLeft();
        editortest::Screenshot(window, qPrintable(shots.takeFirst()));
    });
    Click(form, 8, Qt::RightButton);
    QCOMPARE(popups.opened, QStringList{QStringLiteral("mnuPopupBow")});
    ImageButton* bow = window->picImage[8];
    QCOMPARE(corner, bow->mapToGlobal(QPoint(bow->width(), 0)));
    Click(form, 42);
    QCOMPARE(popups.opened.last(), QStringLiteral("mnuPopupUndo"));
    ImageButton* arrow = window->picImage[42];
    QCOMPARE(corner, arrow->mapToGlobal(QPoint(arrow->width(), 0)));
    QCOMPARE(popups.items.last(), (QStringList{QStringLiteral("BOW"),
                                               QStringLiteral("POINT( %1, %2) ").arg(h).arg(v),
                                               QStringLiteral("POINT( %1, %2) ").arg(h).arg(v)}));
    form.Unload();
}

QTEST_MAIN(tst_editorkeys)
#include "tst_editorkeys.moc"
