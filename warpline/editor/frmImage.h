#pragma once

#include <QAction>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Clock.h"
#include "warpline/editor/Pictures.h"
#include "warpline/link/Qmsview.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/EditorServices.h"

class EditorWindow;
class clsUndoData;
class QActionGroup;
class QMenu;
class QPainter;
class QWidget;

// The program's single-instance rule as the editor's load sees it; the
// program supplies it (nullptr: no rule, the window is the first).
class InstanceClaim
{
public:
    virtual ~InstanceClaim() = default;
    // True when this is the first instance.
    virtual bool Claim() = 0;
    virtual bool IsFirst() const = 0;
    // Asks the running instance to come forward.
    virtual bool RequestFront(int timeoutMs = 1000) = 0;
};

// The view area of picSub (twips): left and top 0, right and bottom its
// width and height to the nearest whole twip.
extern qint32 gViewAreaLeft;
extern qint32 gViewAreaTop;
extern qint32 gViewAreaRight;
extern qint32 gViewAreaBottom;

// One start point of the correction view: an icon rectangle in picSub
// (twips) and the directions it may be dragged in (1 horizontal, 2
// vertical, 3 both; also the icon's number in imgDirection).
struct CorrectionStartEntry
{
    qint16 Used = 0; // -1 the start point exists for the current kind
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Right = 0;
    qint32 Bottom = 0;
    qint32 Index = 0;
    qint32 Direction = 0;
};

// The image area of the current entry scaled into the view (twips), kept
// by every redraw; 0 for entries without an image size.
extern double gViewImageOffsetX;
extern double gViewImageOffsetY;
extern double gViewImageOffsetAdjX;
extern double gViewImageOffsetAdjY;
// A rubber band is being dragged, and the mark the points inside it will
// get (-1 selected, 0 deselected).
extern bool gBandDragging;
// A drag of points or of a start point is in progress; where the last
// accepted left press and the latest mouse position over picSub were
// (twips); the drag's axis lock.
extern bool gPointDragging;
extern double gDragStartX;
extern double gDragStartY;
extern double gDragCurrentX;
extern double gDragCurrentY;
extern qint32 gDragAxisLock;
extern qint32 gBandMarkValue;
// The keyboard move held back while Ctrl and an arrow are down (0 none)
// and its direction (0 none, 1 right, 2 left, 3 up, 4 down).
extern double gPendingKeyMove;
extern qint32 gPendingKeyMoveDirection;

// A marker or grid-line switch by the M or G key is running.
extern bool gKeyToggleBusy;

namespace Qmsglobal {
// PointSelectPreview (the band marks) cleared for every point of the grid.
void ClearBandMarks();
} // namespace Qmsglobal

class PictureBox;

// ---- the custom grid panel ------------------------------------------------
// The image area of the current entry scaled into the custom grid panel
// (twips), kept by every redraw of the panel; 0 for entries without an
// image size.
extern double gGridImageOffsetX;
extern double gGridImageOffsetY;
extern double gGridImageOffsetAdjX;
extern double gGridImageOffsetAdjY;
// ---- end of the custom grid panel ---------------------------------------

// The correction editor: the controller of the main window. It keeps every
// member of the editor, its timers and the retained image of picSub, and
// drives the widgets of EditorWindow, which keep no state of their own.
// Without a shown window it computes, draws and runs its timers all the
// same.
class frmImage : public QObject,
                 public Qmsglobal::EditorServices,
                 public Qmsglobal::CorrectionSender
{
    Q_OBJECT
public:
    explicit frmImage(InstanceClaim* instance = nullptr, QObject* parent = nullptr);
    ~frmImage() override;

    EditorWindow* Window() const { return m_Window.get(); }

    // The window's load; false when the process must end (a second
    // instance).
    bool Load();
    // The window's unload (once).
    void Unload();
    // Window events.
    void Activate();
    void Resize();
    // The running instance's answer to a second start: comes forward only
    // while the window still bears the built-in caption "Warpline 4".
    bool FrontWindow();

    // The layout of the view.
    void PictureboxInit();
    void SetPictureSize(qint16& sizeCode);
    // The size of picMain (twips) for the client area below the menu bar,
    // the window's frame and its own size (pixels): the room right of the
    // button column, never smaller than that of the smallest window.
    static QSizeF MainPanelSize(const QSize& inner, const QSize& frame, const QSize& window);
    void CalcViewRect();
    // The parameter panel's close button: back to the correction view.
    void paramClosebutton_Click();

    // Whether the window takes input (the way to the communication
    // settings stays open while no projector is connected).
    bool IsWindowEnabled() const override { return m_WindowEnabled; }
    // The messages of Lumora reach the link (from the load's last step to
    // the unload's last step).
    bool LinkInstalled() const { return m_LinkFilter != nullptr; }

    platform::ClockTimer tmrReceive;
    platform::ClockTimer tmrMarkerWait;
    platform::ClockTimer tmrMarkerDraw;
    platform::ClockTimer tmrTooltip;
    platform::ClockTimer tmrTooltipErase;

    // Form variables.
    std::array<qint32, 57> m_ButtonState{}; // 1..56
    bool m_UndoRedoBusy = false;
    bool m_Initialized = false;
    bool m_IgnoreKeyUp = false;
    QString m_ReceivedAddress;
    // The panel rectangle in picSub (twips) and panel pixels per twip.
    qint32 m_ViewLeft = 0, m_ViewTop = 0, m_ViewRight = 0, m_ViewBottom = 0;
    double m_PixelsPerTwip = 0;
    // The caption colours by button (key 0: the label lblProjector):
    // RGB(255, 255, 255) usable, RGB(128, 128, 128) not.
    QMap<int, quint32> m_TextColour;
    // The button holding the keyboard focus (one flag at most), 1..56.
    std::array<bool, 57> m_ButtonFocus{};
    // The button whose tooltip is shown or pending, 0 none.
    qint16 m_TooltipIndex = 0;
    // The connection text of the target view (also its tooltip text).
    QString m_TargetText;

    // The button bar.
    void UpdateSendSplitMenu();
    // The menus' captions, the labels' and the buttons' tooltip texts.
    void SetMainWindowTexts();
    void DrawTextButton(PictureBox& box, const QString& text);
    void DrawCheckButton(PictureBox& box, const QString& text);
    void DrawFocusImage();
    void DrawFocusImageButton(PictureBox& box);
    void DrawFocusImageCheckBox(PictureBox& box);
    void DrawFocusDotRect(PictureBox& box, qint32 x1, qint32 y1, qint32 x2, qint32 y2);
    QString GetModelText() const;
    void picImage_GotFocus(int index);
    // The tooltip box: a move onto a button, a press on one, the two
    // timers; a move over the background or a panel puts it away (the
    // next button starts a new tooltip).
    void picImage_MouseMove(int index);
    void picImage_Pressed(int index);
    void tmrTooltip_timer();
    void tmrTooltipErase_timer();
    void PutTooltipAway();
    bool TooltipShown() const;
    // The window background's own press and move (over no child control):
    // a left press takes the focus marks off the buttons and gives the
    // view the keyboard; a move puts the tooltip away and the pointer back.
    void Form_MouseDown(qint16 button, qint16 shift);
    void Form_MouseMove();

    // The retained image of picSub.
    const QImage& SubImage() const { return m_SubImage; }

    // The view positions (twips) of the points, h + GridHorizontal x v,
    // one element more than there are points; rebuilt by every redraw.
    std::vector<double> m_PointX;
    std::vector<double> m_PointY;
    // The rubber band (twips of picSub), left <= right, top <= bottom.
    qint32 m_BandLeft = 0, m_BandTop = 0, m_BandRight = 0, m_BandBottom = 0;

    // The layers of the view.
    void DrawImageFrame();
    void DrawBand();
    void DrawBGButtonArea();
    void DrawPointGrid();
    void DrawParameterGrid();
    void DrawPointMark(double x, double y, qint32 flag, QRgb colour);
    void DrawCorrectedDot(double x, double y);
    void make_markerPointShape(double x, double y);
    // Prints text into the box's image at x = 7 pixels, centred down.
    void PrintLeftCentered(PictureBox& box, const QString& text);

    // The parameter panel: opened in picSub's place, its 56 values and its
    // 28 icons.
    void ShowParameterPanel();
    void UpdateParameter();
    void DrawParameterIcons();
    // "###0.0" of a value: one decimal, halves away from zero, the
    // system's decimal separator.
    static QString FormatParameter(double value);
    // The kinds' icons of the parameter panel, 0 to 6.
    ImageList imgCorrection;

    // The start points, by place: 0 top-left, 1 top middle, 2 top-right,
    // 3 left middle, 4 centre, 5 right middle, 6 bottom-left, 7 bottom
    // middle, 8 bottom-right.
    std::array<CorrectionStartEntry, 9> m_CorrectionStartList{};
    void InitCorrectionStartList();
    void AddCorrectionStartList(qint32 index, qint32 direction, qint32 top, qint32 left,
                                qint32 bottom, qint32 right);
    // Rebuilds the list for the current kind, split settings, view
    // rectangle and image area.
    void BuildCorrectionStartList();
    // Draws the icon of every used start point into picSub's image.
    void DrawCorrectionStartIcons();
    // The first used start point whose rectangle holds (x, y) twips, edges
    // included, else -1.
    qint32 GetCorrectionStartPoint(double x, double y) const;
    bool IsMovableHorizontal(qint32 startPoint, qint32 kind = 0) const;
    bool IsMovableVertical(qint32 startPoint, qint32 kind = 0) const;
    void SetDefaultCorrectionStartPoint() override;
    // Whether the start point under (x, y) allows drags along axis (0 H,
    // 1 V); false beside the start points.
    bool IsMovableDirection(double x, double y, qint32 axis, qint32 kind) const;
    // The start point of the ninth of the panel that holds (x, y).
    void UpdateCurrentCorrectionStartIcon(double x, double y) override;
    // The move over picSub with no drag: the start point under the mouse
    // and its quadrant current, the four-arrow pointer over an icon.
    void StartPointHover(float x, float y);
    // The press with a parameter kind: a drag of the start point under
    // it, along the directions it allows.
    void StartPointPress(float x, float y);

    // Picking points in the view (twips of picSub). The nearest pickable
    // point strictly inside radius twips of (x, y), the first in row order
    // on a tie: with point-grid data every shown point, otherwise the
    // thin-grid steps.
    bool FindNearestPoint(float x, float y, qint32& hOut, qint32& vOut, qint32 radius) const;
    // The shown points inside the rectangle widened by margin (at their
    // current or their initial positions) get value in PointSelected (the
    // last of them becomes the area, or the area is cleared) or, toBand,
    // in PointSelectPreview (the shown points outside lose theirs); true
    // when any point lay inside.
    bool MarkPointsInRect(QPointF corner1, QPointF corner2, qint32 margin, bool value, bool toBand);
    bool MarkPointsInRectInitial(QPointF corner1, QPointF corner2, qint32 margin, bool value,
                                 bool toBand);
    void GetInitialPointPosition(qint32 h, qint32 v, double& xOut, double& yOut) const;
    // The press on picSub (button 1 left, 2 right; shift 1 Shift, 2 Ctrl,
    // 4 Alt; twips): the point branch with kinds 7 and 8.
    void picSub_MouseDown(qint16 button, qint16 shift, float x, float y);
    void picSub_MouseMove(qint16 button, qint16 shift, float x, float y);
    void picSub_MouseUp(qint16 button, qint16 shift, float x, float y);
    // The arguments of the last move over picSub.
    qint16 m_LastMouseButton = 0;
    qint16 m_LastMouseShift = 0;
    float m_LastMouseX = 0;
    float m_LastMouseY = 0;
    // Ends a drag or a band drag without applying it.
    void CancelMouseOperation();
    // Selects every (shown) point with a point kind current, the
    // bottom-right point the area.
    void ExecutePointAllSelect();
    // Drops a pending keyboard move: its preview back to the committed
    // correction.
    void CancelKeyMovePreview();
    // The move of a drag from the press to (x, y) in panel pixels: the
    // kind's direction signs, Shift's dominant axis and snapping, the
    // axis lock; points' dy upward positive.
    void DragDelta(qint16 shift, float x, float y, double& dxOut, double& dyOut);
    // The snapped move along axis (0 H, 1 V) of a parameter drag with
    // Shift held: to the start value, to 0, to an unlinked quadrant's value
    // or its negative, to a limit, else delta.
    double SnapDragDelta(qint32 axis, double delta) const;
    // The band rectangle m_Band* from two corners, rounded half to even.
    void SetBandRect(double x1, double y1, double x2, double y2);
    // Whether the selected points of kind (the current one) can be reset.
    bool CanResetSelectedPoints(qint32 kind) const;

    // The thinned grid: the main view's marks for GridDensity and the
    // custom grid panel's for m_PanelDensity.
    void Grid_InitThinGrid();
    // The main view's density buttons (0 coarse, 1 normal, 2 fine, 3 user).
    void SetGridDensity(qint32 density);
    // The current entry's thin-grid steps for a preset density; the user
    // density leaves them.
    void UpdateGridChange(qint32 density);
    // Pictures and enabling of the panel's buttons 49 to 53, then the
    // panel's density applied.
    void Grid_UpdateButtonImage();
    void ShowButtonState(int i);

    qint32 m_PanelDensity = 1;
    std::vector<bool> m_PanelColumn;
    std::vector<bool> m_PanelRow;
    std::vector<bool> m_PanelUserColumn;
    std::vector<bool> m_PanelUserRow;

    // The image lists: the buttons' pictures by state and the start
    // points' direction icons.
    ImageList imgNormal;
    ImageList imgHide;
    ImageList imgActive;
    ImageList imgDirection;

    QAction* MenuAction(const QString& name) const { return m_Actions.value(name); }
    QMenu* PopupMenu(const QString& name) const { return m_Menus.value(name); }

    // The marker members (Markers.h).
    qint32 MarkerModeON_Func();
    qint32 MarkerModeOFF_Func();
    qint32 MarkerColor_Func();
    qint32 MarkerType1Draw_Func(qint16 id, qint16 x, qint16 y);
    qint32 MarkerType2Draw_Func(const QByteArray& data, qint32 byteCount, qint32 pointCount);
    qint32 MarkerRetry(const QByteArray& data, qint32 byteCount, qint32 pointCount);
    qint32 MarkerType2Delete_Func(bool forced);
    qint32 GridDrawX_Func();
    qint32 GridDrawY_Func();
    qint32 GridDrawXRetry();
    qint32 GridDrawYRetry();
    qint32 GridDelete_Func();

    // Qmsglobal::EditorServices
    void Redraw() override;
    void UpDatefrmImage() override;
    void UpdateButtonState() override;
    void UpdateButtonImage() override;
    void PostButtonUpdate() override;
    void AllbuttonDisable() override;
    void UpdateTargetView() override;
    void InitThinGrid() override;
    // The drag flags the editor keeps so far (the band's) back to idle.
    void ResetInputState() override
    {
        gBandDragging = false;
        gPointDragging = false;
    }
    void EndMouseDrag() override { CancelMouseOperation(); }
    void ReadAllReset() override;
    void customGrid_Save() override;
    void SetReceiveIpAddress(const QString& address) override { m_ReceivedAddress = address; }
    void ChangePJConnect(qint16 confirm) override;
    void ShowQmssetFrm(qint16 confirm) override;
    void ReportCommunicationState() override;
    void SetWindowEnabled(bool enabled) override;
    void SetCorrectionViewEnabled(bool enabled) override;
    void ShowCorrectionView() override;
    void HidePanels() override;
    void HideTooltip() override;
    void SetReceiveTimer(bool on) override { on ? tmrReceive.start() : tmrReceive.stop(); }
    void SetMarkerWaitTimer(bool on) override { on ? tmrMarkerWait.start() : tmrMarkerWait.stop(); }
    void SetMarkerDrawTimer(bool on) override { on ? tmrMarkerDraw.start() : tmrMarkerDraw.stop(); }

    // Qmsglobal::CorrectionSender
    bool SendCorrectionData(qint16& toMemory) override;
    void BeginBusy() override;
    void EndBusy() override;

    // Shows or hides the test pattern window by the TestPattern setting.
    void UpdateTestPatternWindow();
    Qmsview* TestPatternWindow() const { return m_TestPattern; }

    // The link with Lumora.
    void tmrReceiveExecute();
    // Registers the messages, empties the projector table and lets
    // Lumora's messages reach the link.
    void StartLink();
    // Lumora's host window destroyed ours: the unload, then exit code 0.
    void HostDestroyedWindow();

    // ---- The button bar's actions, keyboard editing, undo and redo ----
    // The mouse button (1 left, 2 right) of the last press on a button of
    // the bar, read by its click and its popup.
    qint16 m_MouseButton = 0;
    void picImage_MouseDown(int index, qint16 button, qint16 shift, float x, float y);
    // A click on button index: dropped while busy, during a pending
    // keyboard move or on a disabled button; the left button runs the
    // button's action, the right one opens its popup.
    void picImage_Click(int index);
    // Opens the popup of button index (if it has one) at its top right
    // corner or, atCentre, at its centre.
    void ShowButtonPopup(int index, bool atCentre);
    void SetSplitType(qint32 n);
    void SelectCorrectionKind(qint32 k);
    // Pauses or resumes sending; a resume sends the whole correction once.
    void ToggleCommunicationPause();
    void ToggleTestPattern();
    // The window's keys (codes 13 Enter ... 93 the context key; shift 1
    // Shift, 2 Ctrl, 4 Alt), seen before the focused control.
    void KeyDown(qint16 keyCode, qint16 shift);
    void KeyUp(qint16 keyCode, qint16 shift);
    void EndPendingInput(qint16 keyCode, qint16 shift);
    void ArrowKeyDown(qint16 keyCode, qint16 shift);
    void ArrowKeyUp(qint16 keyCode, qint16 shift);
    // The move of a keyboard step in direction (1 right, 2 left, 3 up, 4
    // down) by amount, by the current kind's direction signs.
    static void KeyDisplacement(qint32 direction, double amount, double& dxOut, double& dyOut);
    // The key preview of the application's events: true when the event is
    // consumed.
    bool PreviewKeyEvent(QObject* watched, QEvent* event);
    // How long a key's release waits for a press of the same key, which
    // makes the two one auto-repeat of the held key (ms).
    static constexpr int kKeyRepeatWindowMs = 50;
    // Undo and redo of the current projector's history: one step, several
    // steps from the lists (one send after the last), the lists' captions.
    void UndoOneStep();
    void RedoOneStep();
    void mnuUndoCount_Click(int index);
    void mnuRedoCount_Click(int index);
    void BuildUndoList();
    void BuildRedoList();
    // The caption of a list item for a step's first record.
    static QString UndoCaption(qint32 initialize, qint32 dataType, qint32 x, qint32 y,
                               qint32 count, qint32 keyCount);
    // ---- end of the button bar's actions, keys, undo and redo ----
    // ---- Resets, projector markers and grid lines, memories and mode,
    // menus, send split ----

    // The grid-line bitmaps (GridLinesX/Y): from the columns and rows the
    // main view shows, or from the custom grid panel's marks.
    void MakeGridLineBits();
    void MakePanelGridLineBits();
    // Removes element index of the array (the later ones move down one).
    static void ArrayDelete(std::vector<qint16>& target, qint32 index);
    // Moves the last element down to index - 1 .. upper - 1, clears index
    // + 1 .. upper - 1 and drops the last element.
    static void ArrayDeleteReplacement(std::vector<qint16>& target, qint32 index);
    // The custom grid panel's grid lines (inside an open connection): 0,
    // else the first failing result.
    qint32 ShowPanelGridLines();
    // Marker mode on for the panel: 0, -100 when the projector does not
    // know the command (no box; the panel refreshed), else -1.
    void PanelMarkerModeOn(qint32& result);
    // The main view's grid lines shown on the projector, or deleted; 0, else
    // the first failing result.
    qint32 ShowGridLines();
    qint32 HideGridLines();

    // The marker and grid-line switches (buttons 28 and 29, the M and G
    // keys), the marker colour (0..7) and the projector brought in line
    // with them.
    void ToggleMarkerDisplay();
    void ToggleGridLineDisplay();
    void SelectMarkerColor(qint32 colour);
    void ApplyMarkerDisplay();
    // A tick of tmrMarkerWait: the deferred marker update.
    void tmrMarkerWait_Timer();
    // Where the state computation forced the marker switches off while the
    // projector is in marker mode: its marker mode switched off, once, from
    // the event loop when nothing else talks to the projector.
    void PostForcedMarkerModeOff();
    void ForcedMarkerModeOff();
    // The marker switches cannot be used on this correction and projector:
    // geometric type 0, a model without markers, or a projector that
    // refused marker mode.
    bool MarkersForcedOff() const;

    // The resets of the popups (no question), each one undo step: a kind
    // 0..8 in every quadrant; the point corrections of kind 7 or 8 of
    // every point or of the selected and area-marked ones (the hidden
    // points between them and their shown neighbours follow on geometric
    // type 1).
    void ResetKind(qint32 kind);
    void AddKindResetUndo(qint32 kind);
    void AddAllResetUndo();
    void ResetPoints(qint32 kind, bool selectedOnly, qint16 geometricType);
    void CollectPointReset(qint32 kind, bool selectedOnly, clsUndoData& record,
                           qint16 geometricType);
    // The point popups' resets: the kind from the item's data ("7", "8").
    void ResetFromPopup(const QString& item, bool selectedOnly);

    // The menus: Mode Settings, Reset (also the Reset button) and the All
    // Reset of the All Reset buttons.
    void ModeSettings_Click();
    void mnuOptionReset_Click();
    void ExecuteAllReset();
    // The Correction Area items: enabled by the start points that exist
    // (as the submenu opens), the mark on CorrectionStartPoint, a choice.
    void PrepareCorrectionAreaMenu();
    void CheckCorrectionAreaMenu();
    void CorrectionArea_Click(qint32 startPoint);
    // The send split items: marks and enabling (the Option submenu as it
    // opens; the popup's through UpdateSendSplitMenu) and the toggle of a
    // component (1 left and right, 2 top and bottom).
    void ApplySendSplitRule(QAction* leftRight, QAction* topBottom);
    void PrepareSendSplitMenu();
    void ToggleSendSplit(qint32 component, bool popup);
    // Before the Save and Mode popups open: the mark of the projector's
    // mode; 0 open the popup, -1 do not.
    qint32 PrepareSaveMenu();
    qint32 PrepareModeMenu();
    // A memory chosen (0..2: memory 1..3) and a mode (0 OFF, 1..3).
    void mnuPopupSaveNum_Click(qint32 index);
    void mnuPopupModeNum_Click(qint32 index);

private:
    // Both grid-line bitmaps from a column and a row selection.
    void BuildGridLineBits(const std::function<bool(qint32)>& column,
                           const std::function<bool(qint32)>& row);
    // After marker mode on (its result): the colour, the bitmaps of the
    // panel's marks or of the main view, both sent; the first failing
    // result.
    qint32 SendGridLineBits(qint32 modeResult, bool panel);
    // After a reset: the buttons, the start points and the view; the
    // correction sent unless sending is paused.
    void RefreshAfterReset();
    void SendUnlessPaused();
    // Busy, the projector opened and ready: true; else closed again, not
    // busy, false.
    bool BeginReadyProjector();
    QActionGroup* m_AreaGroup = nullptr;

public:
    // ---- end of resets, markers, memories, menus, send split ----
    // ---- the custom grid panel PictureSub (CustomGrid.cpp) ----------------
    // The layout: scroll bars, the panel at (0, 0) of picMain with its size,
    // the templates centred along the top, lblRefer left of them, Save and
    // Cancel at the right; Grid_PlaceControls does it for a picMain width
    // of W twips.
    void InitPictureBox();
    void Grid_PlaceControls(double W);
    void Grid_SetPictureSize();
    // Nothing scrolls: the panel has picMain's size.
    void PictureScrollMouse(float& x, float& y);
    // Where the last layout placed the panel's controls (twips of
    // PictureSub, before the conversion to pixels): picImage(49..55) by
    // index, lblRefer at 0.
    std::array<QRectF, 56> m_GridPlaces{};

    // The drawing into the panel's retained image.
    void Grid_Redraw();
    // The panel's rectangle (twips of PictureSub): the view's layout,
    // lowered below the buttons along the top edge where that put it
    // higher. Only the panel's redraw writes it and only the panel reads
    // it (its drawing and its hit tests), so a redraw of the hidden view
    // never moves the handles, and the view's rectangle stays its own.
    qint32 m_GridViewLeft = 0, m_GridViewTop = 0, m_GridViewRight = 0, m_GridViewBottom = 0;
    void Grid_KeepBelowTemplates();
    void Grid_DrawGrid();
    void Grid_DrawImageFrame();
    void Grid_DrawBand();
    void Grid_DrawMarkedHandle(double x, double y, bool flag);
    void Grid_DrawUnmarkedHandle(double x, double y);
    const QImage& GridImage() const { return m_GridImage; }
    // x of every column and y of every row on the panel (twips), at the
    // image size's scale on entries that have one.
    std::vector<double> m_GridColumnX;
    std::vector<double> m_GridRowY;

    // Marking rows and columns. Index i of an axis of n points has a handle
    // that reacts when 1 <= i <= n - 2 and, on entries with image offsets
    // on both axes, 3 <= i <= n - 4.
    bool Grid_IsEditable(qint32 i, bool column) const;
    // The first editable handle (columns, then rows) strictly nearer than
    // tolerance twips to (x, y): (column, -1) or (-1, row).
    bool Grid_HitHandle(double x, double y, qint32& column, qint32& row, qint32 tolerance) const;
    void PictureSub_MouseDown(qint16 button, qint16 shift, float x, float y);
    void PictureSub_MouseMove(qint16 button, qint16 shift, float x, float y);
    void PictureSub_MouseUp(qint16 button, qint16 shift, float x, float y);
    void PictureSub_KeyDown(qint16 keyCode, qint16 shift);
    void PictureSub_KeyUp(qint16 keyCode, qint16 shift);
    // 1 every handle strictly inside the rectangle is marked, 0 every one
    // unmarked, 2 both kinds, -1 none inside.
    qint16 Grid_AreaState(QPointF corner1, QPointF corner2) const;
    void Grid_MarkArea(QPointF corner1, QPointF corner2, bool value);
    void Grid_MarkAll(bool value);
    void mnuPopupAllSelect_Click();
    void mnuPopupAllErase_Click();
    void mnuPopupSelect_Click();
    void mnuPopupErase_Click();

    // Opening, templates, Save and Cancel.
    void mnuPopupGridEdit_Click();
    void Grid_SetDensity(qint32 density);
    void okbutton_Click();
    void cancelbutton_Click();
    // The panel's texts: its popups' captions, the templates' tooltips and
    // lblRefer.
    void SetGridPanelTexts();
    // The current entry's thin-grid steps when the panel opened.
    qint32 m_SavedThinStepX = 0;
    qint32 m_SavedThinStepY = 0;

private:
    void Grid_Connect();
    // The projector's grid lines of the panel's marks, when they are shown
    // (MarkerType 2), then the pending communication state to Lumora when
    // report is set.
    void Grid_RefreshGridLines(bool report);
    // The initial position of point (h, v) in the panel's grid area and
    // the handle of column h or row v (twips of PictureSub).
    QPointF Grid_InitialPoint(qint32 h, qint32 v) const;
    QPointF Grid_ColumnHandle(qint32 h) const;
    QPointF Grid_RowHandle(qint32 v) const;
    QImage m_GridImage;
    // ---- end of the custom grid panel -------------------------------------

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InstallKeyPreview();
    // The release that waits for the repeat window (its key, code and
    // shift), and its run: KeyUp, unless the window was unloaded meanwhile.
    void HoldKeyRelease(int key, qint16 keyCode, qint16 shift);
    void DeliverHeldRelease();
    platform::ClockTimer tmrKeyRelease;
    bool m_ReleaseHeld = false;
    int m_HeldKey = 0;
    qint16 m_HeldKeyCode = 0;
    qint16 m_HeldShift = 0;
    void PressFocusedButton(qint16 button, qint16 shift);
    void CommitKeyMove();
    // After the split, the kind or the data split changed: the buttons,
    // the start points, the quadrant back to the upper left with its start
    // point and links, the view.
    void RefreshSplitAndKind();
    // The undo and redo popups' items (UndoRedo.cpp).
    void BuildUndoMenus();
    void RefreshAfterUndo();
    void RunOneStep(bool undo);
    void RunSteps(bool undo, int index);
    void FillList(bool undo, qint32 steps);
    void ClearButtonStates();
    void SetCaptionColour(int key, quint32 colour);
    void PointPress(qint16 shift, float x, float y);
    void BandStart(qint16 shift, float x, float y);
    void BandMove(qint16 shift, float x, float y);
    void BandRelease(qint16 shift, float x, float y);
    void ShiftRange(qint32 h, qint32 v, float x, float y);
    bool MarkPoints(QPointF corner1, QPointF corner2, qint32 margin, bool value, bool toBand,
                    bool initial);
    void DrawModelBox();
    // The legend along the top of the view.
    void DrawLegend();
    // The mark a point of the grid layer shows.
    bool MarkOf(qint32 h, qint32 v, bool pointKind) const;
    // Drawing in twips of picSub into its image (only inside a redraw): a
    // box of whole pixels from the one holding the first corner to the one
    // holding the second, and a one-pixel line.
    void FillTwips(double x1, double y1, double x2, double y2, QRgb colour);
    void LineTwips(double x1, double y1, double x2, double y2);
    QPainter* m_Painter = nullptr;
    // Marks of one density for the current entry into columns and rows
    // (the main view's or the panel's).
    void BuildThinGrid(qint32 density, bool panel, std::vector<bool>& columns,
                       std::vector<bool>& rows);
    void BuildMenus();
    void BuildPopupMenus();
    void ConnectDialogs();
    void SetPopupTexts();
    void InstallLinkFilter();
    void RemoveLinkFilter();
    void ShowTestPattern(bool on);
    QAction* AddAction(QMenu* menu, const QString& name, quint32 text, bool enabled);
    QMenu* AddMenu(QMenu* parent, const QString& name, quint32 text);

    InstanceClaim* m_pInstance;
    std::unique_ptr<EditorWindow> m_Window;
    QImage m_SubImage;
    QMap<QString, QAction*> m_Actions;
    QMap<QString, QMenu*> m_Menus;
    QMap<QString, quint32> m_TextNumbers;
    QStringList m_PopupEntries;
    bool m_Loaded = false;
    bool m_Unloaded = false;
    // The forced switch-off of marker mode is posted (or was tried) since
    // the switches were last usable.
    bool m_ForcedMarkerOffPosted = false;
    bool m_WindowEnabled = true;
    // The menu entries that disabling the window took.
    QList<QPointer<QAction>> m_ActionsTaken;
    std::unique_ptr<QObject> m_LinkFilter;
    QPointer<Qmsview> m_TestPattern;
};
