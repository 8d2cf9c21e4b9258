#pragma once

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <QVector>

#include <vector>

// What the model and the tool's shell ask of the correction editor (its
// main window frmImage), and the values they share with it. The editor
// implements EditorServices and installs itself with SetEditor; until then,
// and in tests without one, every member does nothing.
namespace Qmsglobal {

class EditorServices
{
public:
    virtual ~EditorServices() = default;

    // The view: recompute every view position from the current positions
    // and redraw (nothing until the window's load has enabled drawing).
    virtual void Redraw() {}
    // Full refresh after a connection or data change: working values,
    // button bar, grid controls, view and target label.
    virtual void UpDatefrmImage() {}
    // Button states from the connection, markers, split types, thinned grid
    // and kind; repaint of the buttons; both in one.
    virtual void UpdateButtonState() {}
    virtual void UpdateButtonImage() {}
    virtual void PostButtonUpdate() {}
    // Every button of the button bar and the parameter panel disabled.
    virtual void AllbuttonDisable() {}
    // The target label under the button bar.
    virtual void UpdateTargetView() {}

    // Rebuilds the thinned grid after every rebuild of the grid: the marker
    // lists (ResetThinGridMarkerState, with tmrMarkerWait off) and
    // VisibleColumn/VisibleRow from GridDensity, the entry's steps and image
    // offsets and the user grid.
    virtual void InitThinGrid() {}
    // The editor's transient input state back to idle: both mouse-drag
    // flags, the parameter window's "points with point corrections" flag,
    // the accumulated arrow-key step and its direction.
    virtual void ResetInputState() {}
    // Ends a mouse drag in progress and releases the mouse capture.
    virtual void EndMouseDrag() {}

    // CorrectionStartPoint from a position in the picture (thirds across
    // and down), or the first start point the editor enables.
    virtual void UpdateCurrentCorrectionStartIcon(double /*x*/, double /*y*/) {}
    virtual void SetDefaultCorrectionStartPoint() {}

    // The whole correction back to its reset state without sending, then
    // recomputed and redrawn.
    virtual void ReadAllReset() {}
    // Stores the custom grid panel's selection when that panel is shown.
    virtual void customGrid_Save() {}

    // The shell's members on the window (projector switch, connection,
    // communication settings, communication state report).
    virtual void SetReceiveIpAddress(const QString& /*address*/) {}
    virtual void ChangePJConnect(qint16 /*confirm*/) {}
    virtual void ShowQmssetFrm(qint16 /*confirm*/) {}
    virtual void ReportCommunicationState() {}

    // Window, controls and timers the shell switches: the window itself,
    // the correction view picSub, the parameter and custom grid panels
    // (PicParam, PictureSub), the tooltip (lblTooltip, PictureTooltip) and
    // the timers tmrReceive, tmrMarkerWait and tmrMarkerDraw.
    virtual void SetWindowEnabled(bool /*enabled*/) {}
    // Whether the window takes input (true without an editor).
    virtual bool IsWindowEnabled() const { return true; }
    virtual void SetCorrectionViewEnabled(bool /*enabled*/) {}
    virtual void ShowCorrectionView() {}
    virtual void HidePanels() {}
    virtual void HideTooltip() {}
    virtual void SetReceiveTimer(bool /*on*/) {}
    virtual void SetMarkerWaitTimer(bool /*on*/) {}
    virtual void SetMarkerDrawTimer(bool /*on*/) {}
};

// Installs the editor (not owned; nullptr: none).
void SetEditor(EditorServices* editor);
// The installed editor, or one that does nothing.
EditorServices& frmImage();

// Calls the editor's InitThinGrid.
void InitThinGrid();

// Grid density of the thinned grid: 0 coarse, 1 normal, 2 fine, 3 user.
extern qint32 GridDensity;

// The columns (rows) the editor shows on its thinned grid, indices 0 to
// GridHorizontal (GridVertical). An index the vectors do not reach is not
// visible.
extern std::vector<bool> VisibleColumn;
extern std::vector<bool> VisibleRow;
bool IsVisibleColumn(qint32 column);
bool IsVisibleRow(qint32 row);

// The area a move of kind 9 works on: 0 Upper Left, 1 Top, 2 Upper Right,
// 3 Left, 4 Center, 5 Right, 6 Lower Left, 7 Bottom, 8 Lower Right.
extern qint32 CorrectionStartPoint;

// The marker state shared by the projector markers and the editor. The
// switches MarkerDisplay, GridLineDisplay and MarkerColor are fields of the
// settings record (Qmsglobal::Settings).
extern bool MarkerModeOn; // the projector is in marker mode
extern qint16 LastMarkerColor; // the colour last sent, -1 none
extern bool MarkerAvailable; // false once the projector refused marker mode
extern bool MarkerBusy; // a send of the wait timer is running
extern bool MarkerPending; // a collection was asked for while busy
// Grid column and row of each marked point in entries 1..MarkerCount
// (entry 0 is the hull's working space); the entry last sent for each
// position, (-1, -1) for none.
extern QVector<QPointF> MarkerList;
extern QVector<QPointF> SentList;
extern qint32 MarkerCount;
extern qint32 HullCount;
extern qint32 Type1Shown;
extern qint32 Type2SentCount;
// The grid-line bitmaps the editor builds before it shows grid lines: one
// bit per pixel column (panel width / 8 bytes) and per pixel row.
extern QByteArray GridLinesX;
extern QByteArray GridLinesY;

// The marker part of a thinned-grid rebuild: MarkerList and SentList sized
// for GridHorizontal x GridVertical + 1 entries of the current correction,
// SentList all (-1, -1), Type1Shown, MarkerCount and Type2SentCount 0, and
// tmrMarkerWait off.
void ResetThinGridMarkerState();

// A plain thinned grid for use without the editor (the model's tests): every
// ThinGridPointX-th column and ThinGridPointY-th row of the current
// correction from 0, and on entries whose image offsets are both non-zero
// the two outer columns and rows on each side hidden.
void BuildStepVisibleGrid();

} // namespace Qmsglobal
