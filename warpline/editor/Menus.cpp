// The main window's menus and the popups' items: the menu tree and what
// each item does, Mode Settings, Reset and All Reset, the Correction Area
// items, the send split toggles and the projector's memories and mode.
#include <QAction>
#include <QActionGroup>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>
#include <QVariant>

#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/DataFiles.h"
#include "warpline/link/Qmsabout.h"
#include "warpline/link/Qmsapmode.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/QmscomProc.h"
#include "warpline/link/QmsmsgShell.h"
#include "warpline/link/ShellState.h"
#include "warpline/link/WarpData.h"
#include "warpline/model/Profile.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/SaveCommands.h"
#include "warpline/model/Selection.h"
#include "warpline/model/UndoRedoLib.h"

namespace {

// The Correction Area items by start point, their texts and the quadrant
// each sets: a corner its own, the top and left middles and the centre the
// left-upper one, the right middle the right-upper, the bottom middle the
// left-lower.
struct AreaItem
{
    // The key BuildMenus makes the item under, and the one PrepareCorrectionAreaMenu and
    // CheckCorrectionAreaMenu look it up by, so a change here reaches all three.
    const char* name;
    quint32 text;
    // 0 upper right, 1 upper left, 2 lower left, 3 lower right, the numbering the parameter
    // panel's frames use too.
    qint32 quadrant;
};
// A row's position is the start point itself: it is stored in CorrectionStartPoint and also
// indexes m_CorrectionStartList. The rows run left to right from the top, so 4 is the centre and 7
// the bottom middle; reordering them would change the meaning of both.
constexpr AreaItem kAreaItems[9] = {
    {"mnuOptionCorrectionAreaUL", 246, 1}, {"mnuOptionCorrectionAreaT", 258, 1},
    {"mnuOptionCorrectionAreaUR", 245, 0}, {"mnuOptionCorrectionAreaL", 259, 1},
    {"mnuOptionCorrectionAreaC", 260, 1},  {"mnuOptionCorrectionAreaR", 261, 0},
    {"mnuOptionCorrectionAreaLL", 247, 2}, {"mnuOptionCorrectionAreaB", 262, 2},
    {"mnuOptionCorrectionAreaLR", 248, 3},
};

// The components of the data split.
constexpr qint32 kLeftRight = 1;
// The components are bits, not a count: 3 means both splits are on, and ToggleSendSplit flips one
// without touching the other.
constexpr qint32 kTopBottom = 2;

// The editor's form of the mode read: the readiness check first.
qint16 ReadMode()
{
    // Callers take 0 as success, and ModeSettings_Click takes -2 as a refusal by the projector.
    // The mode is then picked up from Qmscom::CurrentCorrectionMode.
    return Qmscom::ReadGeometricMode(true, 0);
}

} // namespace

// Has to run before ConnectDialogs, which finds the menus and items made here by name. The File
// and Correction Area items get their handlers here, the other items there.
void frmImage::BuildMenus()
{
    QMenu* file = AddMenu(nullptr, QStringLiteral("mnuFile"), 155);
    connect(AddAction(file, QStringLiteral("mnuFileOpen"), 151, true), &QAction::triggered, this,
            []() { QmscomProc::OpenDataFile(); });
    file->addSeparator();
    connect(AddAction(file, QStringLiteral("mnuFileSave"), 152, true), &QAction::triggered, this,
            []() { Qmsglobal::SaveFile(); });
    connect(AddAction(file, QStringLiteral("mnuFileSaveAs"), 153, true), &QAction::triggered, this,
            []() { Qmsglobal::SaveFileAs(); });
    file->addSeparator();
    // Goes through QWidget::close, so the window receives a close event and can still refuse to
    // close.
    connect(AddAction(file, QStringLiteral("mnuFileExit"), 156, true), &QAction::triggered,
            m_Window.get(), &QWidget::close);

    QMenu* option = AddMenu(nullptr, QStringLiteral("mnuOption"), 116);
    QMenu* area = AddMenu(option, QStringLiteral("mnuOptionCorrectionArea"), 244);
    m_AreaGroup = new QActionGroup(area);
    // In an exclusive group Qt moves the mark to the clicked item by itself. Clicking the marked
    // item keeps its mark but still emits triggered, so CorrectionArea_Click runs again for the
    // same start point.
    m_AreaGroup->setExclusive(true);
    for (qint32 p = 0; p < 9; ++p) {
        QAction* item = AddAction(area, QString::fromLatin1(kAreaItems[p].name), kAreaItems[p].text,
                                  false);
        item->setCheckable(true);
        m_AreaGroup->addAction(item);
        // p is captured by value so that each item keeps its own start point after the loop has
        // ended.
        connect(item, &QAction::triggered, this, [this, p]() { CorrectionArea_Click(p); });
    }
    option->addSeparator();
    AddAction(option, QStringLiteral("mnuOptionCommunicationSettings"), 113, true);
    option->addSeparator();
    AddAction(option, QStringLiteral("mnuOptionModeSettings"), 114, true);
    QMenu* split = AddMenu(option, QStringLiteral("mnuOptionSendSplit"), 249);
    // The V item stands for the left-right component and the H item for the top-bottom one;
    // ToggleSendSplit relies on this pairing.
    QAction* leftRight = AddAction(split, QStringLiteral("mnuOptionSendSplitV"), 243, true);
    QAction* topBottom = AddAction(split, QStringLiteral("mnuOptionSendSplitH"), 242, true);
    leftRight->setCheckable(true);
    topBottom->setCheckable(true);
    option->addSeparator();
    QAction* pattern = AddAction(option, QStringLiteral("mnuTestPattern"), 222, true);
    pattern->setCheckable(true);
    option->addSeparator();
    AddAction(option, QStringLiteral("mnuOptionReset"), 270, true);

    QMenu* help = AddMenu(nullptr, QStringLiteral("mnuHelp"), 117);
    AddAction(help, QStringLiteral("mnuHelpHelp"), 213, true)->setShortcut(Qt::Key_F1);
    AddAction(help, QStringLiteral("mnuHelpAbout"), 118, true);
}

// Expects the popup items to exist as well as the main menus, since they are looked up by name and
// used without a null check. State that depends on data or model is refreshed in aboutToShow, just
// before the menu appears.
void frmImage::ConnectDialogs()
{
    // A menu never opens in the middle of a drag.
    for (const char* name : {"mnuFile", "mnuOption", "mnuHelp"})
        connect(m_Menus.value(QLatin1String(name)), &QMenu::aboutToShow, this,
                [this]() { CancelMouseOperation(); });
    connect(m_Menus.value(QStringLiteral("mnuOption")), &QMenu::aboutToShow, this, [this]() {
        // Without a projector the window takes no input: the item stays
        // as disabling left it, and enabling gives it back.
        if (!m_WindowEnabled)
            return;
        // A submenu is greyed through its menuAction, the entry in the parent menu. A restriction
        // of 1 closes Send Split; any other value opens it.
        m_Menus.value(QStringLiteral("mnuOptionSendSplit"))
            ->menuAction()
            ->setEnabled(Profile::GetCorrectionRestrict(Qmsglobal::Settings.ModelCode) != 1);
    });
    connect(m_Menus.value(QStringLiteral("mnuOptionCorrectionArea")), &QMenu::aboutToShow, this,
            &frmImage::PrepareCorrectionAreaMenu);
    connect(m_Menus.value(QStringLiteral("mnuOptionSendSplit")), &QMenu::aboutToShow, this,
            &frmImage::PrepareSendSplitMenu);
    // PrepareSendSplitMenu handles only the Option menu's pair; opening the popup runs the general
    // button refresh instead.
    connect(m_Menus.value(QStringLiteral("mnuPopupSendSplit")), &QMenu::aboutToShow, this, [this]() {
        UpdateButtonState();
        UpdateButtonImage();
    });

    connect(MenuAction(QStringLiteral("mnuOptionCommunicationSettings")), &QAction::triggered, this,
            [this]() { ShowQmssetFrm(-1); });
    connect(MenuAction(QStringLiteral("mnuOptionModeSettings")), &QAction::triggered, this,
            &frmImage::ModeSettings_Click);
    connect(MenuAction(QStringLiteral("mnuOptionReset")), &QAction::triggered, this,
            &frmImage::mnuOptionReset_Click);
    connect(MenuAction(QStringLiteral("mnuHelpAbout")), &QAction::triggered, this, [this]() {
        Qmsabout box(m_Window.get());
        box.exec();
    });
    // The path is read at the click, so a HelpFile assigned after this connection is still the one
    // opened.
    connect(MenuAction(QStringLiteral("mnuHelpHelp")), &QAction::triggered, this,
            []() { QDesktopServices::openUrl(QUrl::fromLocalFile(Qmsglobal::HelpFile)); });
    connect(MenuAction(QStringLiteral("mnuTestPattern")), &QAction::triggered, this,
            &frmImage::ToggleTestPattern);

    // The send split toggles, in the Option menu and in the popup.
    connect(MenuAction(QStringLiteral("mnuOptionSendSplitV")), &QAction::triggered, this,
            [this]() { ToggleSendSplit(kLeftRight, false); });
    connect(MenuAction(QStringLiteral("mnuOptionSendSplitH")), &QAction::triggered, this,
            [this]() { ToggleSendSplit(kTopBottom, false); });
    connect(MenuAction(QStringLiteral("mnuPopupSendSplitV")), &QAction::triggered, this,
            [this]() { ToggleSendSplit(kLeftRight, true); });
    connect(MenuAction(QStringLiteral("mnuPopupSendSplitH")), &QAction::triggered, this,
            [this]() { ToggleSendSplit(kTopBottom, true); });

    // The resets of the kind and point popups.
    const char* kinds[] = {"SkewTilt", "Keystone", "WidthHeight", "Bow",
                           "Pincushion", "Linear", "Position"};
    // The index in kinds is the kind number passed to ResetKind, so the order of the names is
    // fixed: 0 is SkewTilt, 3 Bow, 6 Position. ApplySendSplitRule uses the same numbers.
    for (qint32 kind = 0; kind < 7; ++kind) {
        QAction* reset = MenuAction(QStringLiteral("mnuPopup%1Reset").arg(QLatin1String(kinds[kind])));
        reset->setEnabled(true);
        connect(reset, &QAction::triggered, this, [this, kind]() { ResetKind(kind); });
    }
    // Only the plain point reset is enabled here; the two selection resets keep the state they
    // already have.
    MenuAction(QStringLiteral("mnuPopupPointReset"))->setEnabled(true);
    for (const char* name :
         {"mnuPopupPointReset", "mnuPopupPointSelectReset", "mnuPopupGridPointSelectReset"}) {
        const QString item = QLatin1String(name);
        // True for the two items that reset a selection; ResetFromPopup receives it along with the
        // item's name.
        const bool selected = item != QLatin1String("mnuPopupPointReset");
        connect(MenuAction(item), &QAction::triggered, this,
                [this, item, selected]() { ResetFromPopup(item, selected); });
    }

    // The projector's memories and mode.
    for (int i = 0; i <= 2; ++i) {
        // Item i stands for memory i + 1, an offset that mnuPopupSaveNum_Click adds and
        // PrepareSaveMenu takes off again.
        QAction* save = MenuAction(QStringLiteral("mnuPopupSaveNum%1").arg(i));
        save->setCheckable(true);
        save->setEnabled(true);
        connect(save, &QAction::triggered, this, [this, i]() { mnuPopupSaveNum_Click(i); });
    }
    // Unlike the memories, the item number is the mode number itself, and 0 is a mode of its own.
    for (int i = 0; i <= 3; ++i) {
        QAction* mode = MenuAction(QStringLiteral("mnuPopupModeNum%1").arg(i));
        mode->setCheckable(true);
        mode->setEnabled(true);
        connect(mode, &QAction::triggered, this, [this, i]() { mnuPopupModeNum_Click(i); });
    }
}

// ---- Mode Settings, Reset, All Reset -----------------------------------

void frmImage::ModeSettings_Click()
{
    using namespace Qmsglobal;
    // 1.
    Qmsglobal::BeginBusy(m_Window.get());
    // Becomes true only after a mode read that returned 0. Every other way through leaves it
    // false, and then the dialog opens in demo mode alone.
    bool ok = false;
    // 2.
    if (OpenProjector()) {
        if (CheckProjectorReady()) {
            // A result other than 0 or -2 falls through without a message from this method, and
            // the dialog stays closed unless demo mode is on.
            const qint16 result = ReadMode();
            if (result == 0) {
                ok = true;
            } else if (result == -2) {
                // Refused: a model that switches its mode item may be
                // brought to accept the read.
                if (Profile::GetGeometricMode(Settings.ModelCode) == 1) {
                    // Only 0 leads to the second read. The memory and mode clicks go on with any
                    // result that is not negative.
                    if (QmscomProc::EnsureProjectorMode() == 0) {
                        const qint16 again = ReadMode();
                        if (again == 0)
                            ok = true;
                        else if (again == -2)
                            Qmsmsg::ShowError(0, 1);
                    }
                    // Runs whatever EnsureProjectorMode returned, and before CloseProjector while
                    // the projector is still open.
                    Qmscom::SetPictureMute(0);
                } else {
                    Qmsmsg::ShowError(0, 1);
                }
            }
        }
        // Pairs with the successful OpenProjector, so it also runs when the projector was not
        // ready.
        CloseProjector();
    }
    // 3.
    Qmsglobal::EndBusy(m_Window.get());
    // 4.
    if (ok || Settings.DemoMode == 1) {
        // The dialog is modal, so it opens only after the connection is closed and the busy state
        // has ended. With DemoMode 1 it opens even if no projector answered.
        Qmsapmode dialog(m_Window.get());
        dialog.exec();
    }
}

void frmImage::mnuOptionReset_Click()
{
    // The question comes before the busy state, so a cancel leaves without changing anything.
    if (Qmsmsg::ConfirmReset() != Qmsmsg::AnswerOk)
        return;
    Qmsglobal::BeginBusy(m_Window.get());
    QmscomProc::ResetToDefault();
    Qmsglobal::EndBusy(m_Window.get());
}

void frmImage::ExecuteAllReset()
{
    using namespace Qmsglobal;
    clsCorrectionData& data = *CorrectionData;
    // 1. Point-grid data read from an older data file cannot be undone
    // into: the history goes and the data take the newer form.
    bool confirmed = false;
    // The undoable branch is taken unless the geometric type is 1 and DirectFormFlag is still 0.
    // Its undo entry has to be recorded before AllReset overwrites the values.
    if (DirectFormFlag != 0 || data.GeometricType() != 1) {
        confirmed = Qmsmsg::ConfirmAllReset() == Qmsmsg::AnswerOk;
        if (confirmed)
            AddAllResetUndo();
    } else {
        // Confirming sets DirectFormFlag to 1, so the next All Reset takes the undoable branch
        // above. On cancel the history and both flags stay as they are.
        confirmed = Qmsmsg::ConfirmAllResetWarp() == Qmsmsg::AnswerOk;
        if (confirmed) {
            UndoRedoLib::ClearUndoData();
            InverseMode = 1;
            DirectFormFlag = 1;
        }
    }
    // 2.
    if (confirmed) {
        data.AllReset();
        BuildCorrectionStartList();
        Redraw();
        // While communication is paused the reset changes only the editor's data and nothing is
        // sent.
        if (!data.CommunicationPaused()) {
            ConfirmResolutionChange = false;
            qint16 toMemory = 0;
            QmscomProc::SendCorrectionData(toMemory);
        }
    }
    // 3.
    BuildCorrectionStartList();
    // These refreshes also run after a cancel. After a confirmed reset they come once the send has
    // returned.
    UpdateButtonState();
    UpdateButtonImage();
    Redraw();
}

// ---- Correction Area ---------------------------------------------------

void frmImage::PrepareCorrectionAreaMenu()
{
    // Item k follows entry k of the start list: Used 0 greys it. Both arrays are in start point
    // order.
    for (qint32 k = 0; k < 9; ++k)
        MenuAction(QString::fromLatin1(kAreaItems[k].name))
            ->setEnabled(m_CorrectionStartList[size_t(k)].Used != 0);
}

void frmImage::CheckCorrectionAreaMenu()
{
    // The mark is derived from CorrectionStartPoint, so callers must set that first. An item that
    // is not found is skipped.
    const qint32 current = Qmsglobal::CorrectionStartPoint;
    for (qint32 k = 0; k < 9; ++k)
        if (QAction* item = MenuAction(QString::fromLatin1(kAreaItems[k].name)))
            item->setChecked(k == current);
}

void frmImage::CorrectionArea_Click(qint32 startPoint)
{
    // The value indexes the nine-row table below, so anything outside 0 to 8 is dropped before
    // use.
    if (startPoint < 0 || startPoint > 8)
        return;
    // 1.
    Qmsglobal::CurrentQuadrant = kAreaItems[startPoint].quadrant;
    // Both globals are set before the steps that follow, which read them: the mark needs the start
    // point and the linking needs the quadrant. Start point 7, the bottom middle, gives quadrant
    // 2.
    Qmsglobal::CorrectionStartPoint = startPoint;
    // 2. to 6.
    CheckCorrectionAreaMenu();
    BuildCorrectionStartList();
    // SplitType is a different value from DataSplitType, the one the send split items toggle.
    Qmsglobal::SetLinkedQuadrants(Qmsglobal::CurrentQuadrant,
                                  Qmsglobal::CorrectionData->SplitType());
    Qmsglobal::UpdateSplitArea();
    Redraw();
}

// ---- Send split --------------------------------------------------------

void frmImage::ApplySendSplitRule(QAction* leftRight, QAction* topBottom)
{
    // Takes the two actions as arguments, so one rule can serve any pair of split items. It
    // changes only the items, never the data.
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    // 1. A value of Position, SkewTilt or Bow in any quadrant blocks the
    // split along its axis, on and off alike.
    const auto used = [&data](qint32 axis) {
        // One nonzero value is enough. A horizontal Bow in quadrant 2 disables the left-right item
        // and leaves the top-bottom item to the vertical values.
        for (qint32 sg = 0; sg <= 3; ++sg)
            for (qint32 kind : {6, 0, 3})
                if (data.CorrectionData(axis, kind, sg) != 0)
                    return true;
        return false;
    };
    // Qt shows a mark only on a checkable action, so this comes before setChecked.
    leftRight->setCheckable(true);
    topBottom->setCheckable(true);
    // 2. (3: the menu repaints a changed mark itself.)
    const qint32 split = data.DataSplitType();
    // A split of 3 marks both items, 1 only the left-right one, 0 neither.
    leftRight->setChecked((split & kLeftRight) != 0);
    topBottom->setChecked((split & kTopBottom) != 0);
    // 4.
    leftRight->setEnabled(!used(0));
    // The mark is independent of this: a split that is on stays marked while its item is disabled,
    // and it cannot be switched off there until the blocking values are zero.
    topBottom->setEnabled(!used(1));
}

void frmImage::PrepareSendSplitMenu()
{
    ApplySendSplitRule(MenuAction(QStringLiteral("mnuOptionSendSplitV")),
                       MenuAction(QStringLiteral("mnuOptionSendSplitH")));
}

void frmImage::ToggleSendSplit(qint32 component, bool popup)
{
    // A checkable item has flipped its own mark by the time it runs; the
    // question decides the mark.
    QAction* item = MenuAction(popup ? (component == kLeftRight ? QStringLiteral("mnuPopupSendSplitV")
                                                                : QStringLiteral("mnuPopupSendSplitH"))
                                     : (component == kLeftRight ? QStringLiteral("mnuOptionSendSplitV")
                                                                : QStringLiteral("mnuOptionSendSplitH")));
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    // Read from the data, because the item's own mark has already changed at this point.
    const bool wasOn = (data.DataSplitType() & component) != 0;
    // 1.
    if (Qmsmsg::ShowTextBox(268, Qmsmsg::Icon::Warning, Qmsmsg::Buttons::OkCancel,
                            Qmsmsg::AnswerCancel) != Qmsmsg::AnswerOk) {
        if (item)
            item->setChecked(wasOn);
        // On cancel the data, the current kind and the undo history are left alone.
        return;
    }
    // 2.
    if (item)
        item->setChecked(!wasOn);
    // 3.
    const qint32 split = data.DataSplitType() ^ component;
    // The exclusive or changes one bit: 3 without left-right becomes 2, and 1 without it becomes
    // 0. Only a result of 0 moves the current kind from AreaMove to SkewTilt.
    data.SetDataSplitType(split);
    // 4.
    if (split == 0 && data.CurrentCorrection() == CorrectionKind::AreaMove)
        data.SetCurrentCorrection(CorrectionKind::SkewTilt);
    // 5. Only this projector's data changed: the other projectors keep
    // their histories.
    UndoRedoLib::ClearUndoData();
    // 6.
    RefreshSplitAndKind();
}

// ---- The projector's memories and mode --------------------------------

bool frmImage::BeginReadyProjector()
{
    using namespace Qmsglobal;
    // On true the projector is open and the busy state is on, and the caller must end both with
    // CloseProjector and EndBusy. On false both have been undone here, so the caller just returns.
    Qmsglobal::BeginBusy(m_Window.get());
    if (!OpenProjector()) {
        Qmsglobal::EndBusy(m_Window.get());
        return false;
    }
    if (!CheckProjectorReady()) {
        CloseProjector();
        Qmsglobal::EndBusy(m_Window.get());
        return false;
    }
    return true;
}

qint32 frmImage::PrepareSaveMenu()
{
    using namespace Qmsglobal;
    // -1 tells the caller that the marks were not refreshed; 0 means the menu is ready to show.
    if (!BeginReadyProjector())
        return -1;
    for (int i = 0; i <= 2; ++i)
        MenuAction(QStringLiteral("mnuPopupSaveNum%1").arg(i))->setChecked(false);
    // The result is not looked at here; the mark follows whatever CurrentCorrectionMode holds
    // afterwards.
    ReadMode();
    const qint16 mode = Qmscom::CurrentCorrectionMode;
    // Modes 1 to 3 mark items 0 to 2, so mode 2 marks item 1. Any other value, such as 0, marks
    // the first item.
    const int item = mode >= 1 && mode <= 3 ? mode - 1 : 0;
    MenuAction(QStringLiteral("mnuPopupSaveNum%1").arg(item))->setChecked(true);
    CloseProjector();
    Qmsglobal::EndBusy(m_Window.get());
    return 0;
}

qint32 frmImage::PrepareModeMenu()
{
    using namespace Qmsglobal;
    if (!BeginReadyProjector())
        return -1;
    for (int i = 0; i <= 3; ++i)
        MenuAction(QStringLiteral("mnuPopupModeNum%1").arg(i))->setChecked(false);
    // A failed read counts as mode 0, so item 0 is marked rather than the mode of an earlier read.
    if (ReadMode() != 0)
        Qmscom::CurrentCorrectionMode = 0;
    const qint16 mode = Qmscom::CurrentCorrectionMode;
    MenuAction(QStringLiteral("mnuPopupModeNum%1").arg(mode >= 0 && mode <= 3 ? mode : 0))
        ->setChecked(true);
    CloseProjector();
    Qmsglobal::EndBusy(m_Window.get());
    return 0;
}

void frmImage::mnuPopupSaveNum_Click(qint32 index)
{
    using namespace Qmsglobal;
    // A valid index becomes memory 1 to 3. MemorySelection keeps the new value even if the
    // projector turns out not to be reachable.
    if (index < 0 || index > 2)
        return;
    // 1.
    MemorySelection = qint16(index + 1);
    // 2.
    if (!OpenProjector())
        return;
    // This first opening only tests the projector, so that an unreachable one ends the click
    // before the resolution is selected and the positions are collected. The connection is closed
    // for that work and opened again for the send.
    const bool ready = CheckProjectorReady();
    CloseProjector();
    if (!ready)
        return;
    // 3. and 4.
    SelectResolution(ResolutionList.CurrentID());
    Qmsglobal::BeginBusy(m_Window.get());
    // Set before the send, whose calls are not given the memory as an argument.
    Qmscom::TargetMemory = MemorySelection;
    CollectInversePositions(false);
    // 5. to 8.
    if (OpenProjector()) {
        // Checked again because this is a new connection. Models whose geometric mode is not 1
        // skip EnsureProjectorMode and go straight to the send.
        if (!CheckProjectorReady()) {
            CloseProjector();
        } else if (Profile::GetGeometricMode(Settings.ModelCode) == 1 &&
                   QmscomProc::EnsureProjectorMode() < 0) {
            Qmscom::SetPictureMute(0);
            CloseProjector();
        } else {
            // The send reports its own failures.
            if (CorrectionData->GeometricType() == 1)
                SendWarpData(QString(), false);
            else
                SendTgfData(QString(), false);
            Qmscom::SetPictureMute(0);
            CloseProjector();
        }
    }
    // 9.
    Qmsglobal::EndBusy(m_Window.get());
}

// The chosen mode is stored in CurrentCorrectionMode first, because WriteGeometricMode takes no
// argument. The stored value stays even if the projector cannot be opened or the write fails.
void frmImage::mnuPopupModeNum_Click(qint32 index)
{
    using namespace Qmsglobal;
    if (index < 0 || index > 3)
        return;
    // 1. and 2.
    Qmscom::CurrentCorrectionMode = qint16(index);
    Qmsglobal::BeginBusy(m_Window.get());
    // 3.
    if (OpenProjector()) {
        // 4.
        if (Profile::GetGeometricMode(Settings.ModelCode) != 1 ||
            QmscomProc::EnsureProjectorMode() >= 0) {
            // 5. A projector whose geometric correction is off refuses the
            // mode; the user may have it switched on.
            if (!Qmscom::WriteGeometricMode() && Qmscom::CommandRejected &&
                Qmsmsg::ShowTextBox(225, Qmsmsg::Icon::Warning, Qmsmsg::Buttons::OkCancel,
                                    Qmsmsg::AnswerCancel) == Qmsmsg::AnswerOk) {
                // The question appears only when the write failed and the command was rejected;
                // other failures pass without it. After switching on, the mode is written once
                // more, and that result is not checked.
                Qmscom::SendEnableCommand(CorrectionData->GeometricType());
                Qmscom::WriteGeometricMode();
            }
        }
        // 6.
        Qmscom::SetPictureMute(0);
        CloseProjector();
    }
    // 7.
    Qmsglobal::EndBusy(m_Window.get());
}
