// The button bar's actions: the click dispatcher, the buttons' popups,
// the editing split, the correction kind, the communication pause and the
// test pattern window.
#include <QAction>
#include <QMenu>
#include <QSignalBlocker>

#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/PictureBox.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/DataFiles.h"
#include "warpline/link/ShellState.h"
#include "warpline/model/Profile.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/SaveCommands.h"
#include "warpline/model/Selection.h"

// The click handler gets only an index, so the button of the last press is kept here;
// picImage_Click and ShowButtonPopup read it, 1 for left and 2 for right.
void frmImage::picImage_MouseDown(int index, qint16 button, qint16 shift, float x, float y)
{
    Q_UNUSED(index);
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    m_MouseButton = button;
}

// Runs one button's action from start to end. The index test comes first because m_ButtonState is
// indexed with it. The early returns lie before BusyCount is set to 1, so every click that raises
// it also reaches the reset to 0; a new return in between would leave it at 1 and make later
// clicks do nothing.
void frmImage::picImage_Click(int index)
{
    if (index < 1 || index > 56)
        return;
    // 1.
    if (gPendingKeyMove != 0 || m_ButtonState[size_t(index)] == 1 || Qmsglobal::BusyCount != 0)
        return;
    // 2. The click is one busy level; the action's busy sections nest
    // above it.
    Qmsglobal::BusyCount = 1;
    // 3.
    CancelMouseOperation();
    // 4.
    tmrTooltip.stop();
    HideTooltip();
    // 5.
    if (m_MouseButton == 2) {
        ShowButtonPopup(index, false);
    } else if (m_MouseButton == 1) {
        // A group of buttons passes the offset from its first member: button 7 selects kind 7 - 5
        // = 2, button 32 colour 2, button 50 grid density 1. Indices without a case, such as 19,
        // do nothing on a left click.
        switch (index) {
        case 1:
        case 2:
        case 3:
        case 4: SetSplitType(index - 1); break;
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14: SelectCorrectionKind(index - 5); break;
        case 16: ShowParameterPanel(); break;
        case 20: UndoOneStep(); break;
        case 21: RedoOneStep(); break;
        case 22: ToggleCommunicationPause(); break;
        case 23: Qmsglobal::SendCurrentCorrection(); break;
        case 24: ExecuteAllReset(); break;
        case 25: ShowButtonPopup(25, false); break;
        case 28: ToggleMarkerDisplay(); break;
        case 29: ToggleGridLineDisplay(); break;
        case 30:
        case 31:
        case 32:
        case 33:
        case 34:
        case 35:
        case 36:
        case 37: SelectMarkerColor(index - 30); break;
        case 38:
        case 39:
        case 40:
        case 41: SetGridDensity(index - 38); break;
        case 42:
        case 43:
        case 44:
        case 45: ShowButtonPopup(index, false); break;
        case 46: mnuOptionReset_Click(); break;
        case 47: Qmsglobal::SaveFileAs(); break;
        case 48: QmscomProc::OpenDataFile(); break;
        case 49:
        case 50:
        case 51: Grid_SetDensity(index - 49); break;
        case 53: ShowButtonPopup(53, false); break;
        case 54: customGrid_Save(); break;
        case 55: cancelbutton_Click(); break;
        case 56: paramClosebutton_Click(); break;
        default: break;
        }
    }
    // 6. A state an action left pending reaches Lumora now.
    ReportCommunicationState();
    // 7.
    Qmsglobal::BusyCount = 0;
}

// Finds the menu for a button, prepares its entries and opens it. exec returns when the menu
// closes, so a popup opened by picImage_Click runs under that click's busy level.
void frmImage::ShowButtonPopup(int index, bool atCentre)
{
    if (index < 1 || index > 56)
        return;
    // 1.
    if (m_ButtonState[size_t(index)] == 1)
        return;
    // 2. The menu, and what it needs before it opens.
    static const char* const kKindPopups[] = {"mnuPopupSkewTilt", "mnuPopupKeystone",
                                              "mnuPopupWidthHeight", "mnuPopupBow",
                                              "mnuPopupPincushion", "mnuPopupLinear",
                                              "mnuPopupPosition"};
    // The menus of 19, 25 and 42 to 45 open for the left button alone; the other branches do not
    // test it.
    const bool left = m_MouseButton == 1;
    QString name;
    if (index >= 5 && index <= 11) {
        name = QLatin1String(kKindPopups[index - 5]);
    } else if (index == 12 || index == 13) {
        // These are the kinds a left click selects for the same buttons: 12 - 5 = 7 and 13 - 5 =
        // 8. Both share one menu, so the kind is stored in its entries anew at every opening.
        const qint32 kind = index == 12 ? 7 : 8;
        name = QStringLiteral("mnuPopupPoint");
        QAction* selected = MenuAction(QStringLiteral("mnuPopupPointSelectReset"));
        QAction* all = MenuAction(QStringLiteral("mnuPopupPointReset"));
        if (selected) {
            selected->setEnabled(CanResetSelectedPoints(kind));
            selected->setData(QString::number(kind));
        }
        if (all)
            all->setData(QString::number(kind));
    } else if (index == 41) {
        name = QStringLiteral("mnuPopupGridChange");
    } else if (index == 19 || index == 25) {
        if (!left)
            return;
        // The state is reported before the result is tested, so the report is made on failure too;
        // a non-zero result keeps the menu closed.
        const qint32 prepared = PrepareSaveMenu();
        ReportCommunicationState();
        if (prepared != 0)
            return;
        name = QStringLiteral("mnuPopupSave");
    } else if (index == 42 || index == 43) {
        if (!left)
            return;
        if (index == 42)
            BuildUndoList();
        else
            BuildRedoList();
        name = index == 42 ? QStringLiteral("mnuPopupUndo") : QStringLiteral("mnuPopupRedo");
    } else if (index == 44) {
        if (!left)
            return;
        const qint32 prepared = PrepareModeMenu();
        ReportCommunicationState();
        if (prepared != 0)
            return;
        name = QStringLiteral("mnuPopupMode");
    } else if (index == 45) {
        if (!left)
            return;
        name = QStringLiteral("mnuPopupSendSplit");
    } else if (index == 53) {
        name = QStringLiteral("mnuPopupReset");
    } else {
        return;
    }
    QMenu* popup = PopupMenu(name);
    ImageButton* button = m_Window->picImage[size_t(index)];
    if (!popup || !button)
        return;
    // 3. At the button, in its own container (a panel's button too).
    const QPoint at = atCentre ? QPoint(button->width() / 2, button->height() / 2)
                               : QPoint(button->width(), 0);
    // exec wants screen coordinates. On a button 32 pixels square the menu opens at its point (16,
    // 16) when centred, else at (32, 0), the top right corner.
    popup->exec(button->mapToGlobal(at));
}

// Buttons 1 to 4 pass 0 to 3; a value outside that range becomes 0.
void frmImage::SetSplitType(qint32 n)
{
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    // 1.
    data.SetSplitType(n >= 1 && n <= 3 ? n : 0);
    // 2.
    RefreshSplitAndKind();
}

void frmImage::RefreshSplitAndKind()
{
    // The state rules may move the kind on; the quadrant goes back to the
    // upper left with its start point and links.
    UpdateButtonState();
    BuildCorrectionStartList();
    // The reset comes before SetLinkedQuadrants, which is given CurrentQuadrant; the other way
    // round the links would belong to the quadrant just left.
    Qmsglobal::ResetCurrentQuadrant();
    SetDefaultCorrectionStartPoint();
    Qmsglobal::SetLinkedQuadrants(Qmsglobal::CurrentQuadrant,
                                  Qmsglobal::CorrectionData->SplitType());
    Qmsglobal::UpdateSplitArea();
    UpdateButtonImage();
    Redraw();
}

// Kinds 0 to 9 come from buttons 5 to 14. Kinds 7 and 8 bring the markers back according to the
// switches; the others take them off the projector, which is tried only while MarkerDisplay is 1.
void frmImage::SelectCorrectionKind(qint32 k)
{
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    // 1.
    data.SetCurrentCorrection(k);
    // 2.
    const qint16 M = Profile::GetMarkerType(Qmsglobal::Settings.ModelCode);
    if (k == 7 || k == 8) {
        // 3. The markers follow the switches.
        if (M != 0)
            ApplyMarkerDisplay();
    } else if (Qmsglobal::Settings.MarkerDisplay == 1) {
        // 4. A parameter kind shows no markers on the projector; the
        // switch stays on. The marker routines report their failures.
        Qmsglobal::BeginBusy(m_Window.get());
        if (Qmsglobal::OpenProjector()) {
            if (M == 1) {
                // Type 1 has four ids here, 0 to 3, each sent with -1, -1 as its position; the
                // first failure ends the loop.
                for (qint16 id = 0; id <= 3; ++id)
                    if (MarkerType1Draw_Func(id, -1, -1) != 0)
                        break;
            } else {
                MarkerType2Delete_Func(true);
            }
            Qmsglobal::CloseProjector();
        }
        Qmsglobal::EndBusy(m_Window.get());
    }
    // 5.
    RefreshSplitAndKind();
}

// The flag is flipped first, so the test below sees the new value: ending the pause sends,
// starting it does not.
void frmImage::ToggleCommunicationPause()
{
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    // 1.
    data.SetCommunicationPaused(!data.CommunicationPaused());
    // 2. Everything edited during the pause goes out in one transfer.
    if (!data.CommunicationPaused())
        Qmsglobal::SendCurrentCorrection();
    // 3.
    UpdateButtonState();
    UpdateButtonImage();
}

void frmImage::ToggleTestPattern()
{
    ToolSettings& s = Qmsglobal::Settings;
    // 1.
    s.TestPattern = s.TestPattern != 0 ? 0 : 1;
    if (QAction* mark = MenuAction(QStringLiteral("mnuTestPattern"))) {
        // The mark only; the window follows below.
        const QSignalBlocker blocker(mark);
        // setChecked would emit toggled. The blocker ends with this block, so the action signals
        // again before the window is updated.
        mark->setChecked(s.TestPattern == 1);
    }
    // 2.
    UpdateTestPatternWindow();
    UpdateButtonState();
    UpdateButtonImage();
}
