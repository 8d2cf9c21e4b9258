// Keyboard editing: the window's key preview, the keyboard move by Ctrl
// and the arrows, the keyboard area, the shortcuts and the keys on the
// focused button.
#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

#include "warpline/editor/CorrectionView.h"
#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/ParamPanel.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/LumoraLink.h"
#include "warpline/link/Markers.h"
#include "warpline/model/Moves.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Selection.h"
#include "warpline/model/UndoRedoLib.h"

bool gKeyToggleBusy = false;

namespace {

// The key codes as ViewKeys::KeyCodeOf gives them.
constexpr qint16 kEnter = 13;
constexpr qint16 kShift = 16;
constexpr qint16 kCtrl = 17;
constexpr qint16 kAlt = 18;
constexpr qint16 kEscape = 27;
constexpr qint16 kSpace = 32;
constexpr qint16 kLeft = 37;
constexpr qint16 kUp = 38;
constexpr qint16 kRight = 39;
constexpr qint16 kDown = 40;
constexpr qint16 kKeyA = 65;
constexpr qint16 kKeyG = 71;
constexpr qint16 kKeyM = 77;
constexpr qint16 kKeyY = 89;
constexpr qint16 kKeyZ = 90;
constexpr qint16 kMenu = 93;

bool IsArrow(qint16 keyCode)
{
    return keyCode >= kLeft && keyCode <= kDown;
}

// The direction of an arrow: 1 right, 2 left, 3 up, 4 down.
qint32 DirectionOf(qint16 keyCode)
{
    switch (keyCode) {
    case kRight: return 1;
    case kLeft: return 2;
    case kUp: return 3;
    case kDown: return 4;
    default: return 0;
    }
}

// The first column (row) after from, stepping by step up to last, that is
// shown, when the crossing row (column) is shown too; else from.
qint32 StepShown(qint32 from, qint32 step, qint32 last, bool crossingShown,
                 bool (*shown)(qint32))
{
    if (!crossingShown)
        return from;
    for (qint32 i = from + step; step > 0 ? i <= last : i >= last; i += step)
        if (shown(i))
            return i;
    return from;
}

bool IsPointKind(qint32 kind)
{
    return kind == 7 || kind == 8;
}

// The window's key preview: sees every event of the application, acts on
// the keys of the editor's window.
class KeyPreviewFilter : public QObject
{
public:
    explicit KeyPreviewFilter(frmImage* form)
        : QObject(form),
          m_Form(form)
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return m_Form->PreviewKeyEvent(watched, event);
    }

private:
    frmImage* m_Form;
};

} // namespace

void frmImage::InstallKeyPreview()
{
    qApp->installEventFilter(new KeyPreviewFilter(this));
    tmrKeyRelease.setSingleShot(true);
    tmrKeyRelease.setInterval(kKeyRepeatWindowMs);
    connect(&tmrKeyRelease, &platform::ClockTimer::timeout, this, &frmImage::DeliverHeldRelease);
}

void frmImage::Activate()
{
    // A release still waiting happened before the activation.
    DeliverHeldRelease();
    m_IgnoreKeyUp = true;
}

void frmImage::HoldKeyRelease(int key, qint16 keyCode, qint16 shift)
{
    DeliverHeldRelease();
    m_ReleaseHeld = true;
    m_HeldKey = key;
    m_HeldKeyCode = keyCode;
    m_HeldShift = shift;
    tmrKeyRelease.start();
}

void frmImage::DeliverHeldRelease()
{
    if (!m_ReleaseHeld)
        return;
    m_ReleaseHeld = false;
    tmrKeyRelease.stop();
    if (!m_Unloaded)
        KeyUp(m_HeldKeyCode, m_HeldShift);
}

bool frmImage::PreviewKeyEvent(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
        // A key let go just before a click was let go first: its release
        // runs before the click does (a keyboard move is committed, not
        // dropped by the press).
        if (m_ReleaseHeld && m_Window) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (watched == m_Window->windowHandle() ||
                (widget && widget->window() == m_Window.get()))
                DeliverHeldRelease();
        }
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    // The window's own input: what reaches its top-level window, once per
    // key, before the focused control; an open menu or box has a window of
    // its own.
    if (!m_Window || watched != m_Window->windowHandle())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const qint16 code = ViewKeys::KeyCodeOf(key->key());
    const qint16 shift = ViewMouse::ShiftOf(key->modifiers());
    if (type == QEvent::KeyPress) {
        // The display repeats a held key as a release and a press at once.
        // Qt marks the pair only when the press has been read with the
        // release, which a loaded machine misses; so a press of the key
        // whose release waits makes that release part of the repeat. Any
        // other press comes after the release.
        if (m_ReleaseHeld && key->key() == m_HeldKey) {
            m_ReleaseHeld = false;
            tmrKeyRelease.stop();
        }
        DeliverHeldRelease();
        // Escape closes the parameter panel as its close button does: the
        // bar is disabled while it is open, so the key is the other way
        // out. It acts on the user's own key, nothing is re-injected.
        if (code == kEscape && !m_Window->PicParam->isHidden()) {
            picImage_MouseDown(56, 1, shift, 0, 0);
            picImage_Click(56);
            return true;
        }
        // The user's Escape is re-injected once (the link's rule); its copy
        // comes back here and is the one the editor sees.
        if (code == kEscape && LinkInstalled() && Qmsglobal::HandleEscapeKey())
            return true;
        KeyDown(code, shift);
        return false;
    }
    // A held key commits once, at its real release: a repeat's release
    // does nothing, and any other waits for the repeat window.
    if (key->isAutoRepeat())
        return false;
    HoldKeyRelease(key->key(), code, shift);
    return false;
}

void frmImage::KeyDisplacement(qint32 direction, double amount, double& dxOut, double& dyOut)
{
    const qint32 kind = Qmsglobal::CorrectionData->CurrentCorrection();
    const qint32 axis = direction == 1 || direction == 2 ? 0 : 1;
    const double s = Qmsglobal::GetDirectionSign(Qmsglobal::CurrentQuadrant, kind, axis);
    dxOut = 0;
    dyOut = 0;
    switch (direction) {
    case 1: dxOut = s * amount; break;
    case 2: dxOut = -s * amount; break;
    case 3: dyOut = -s * amount; break;
    case 4: dyOut = s * amount; break;
    default: break;
    }
}

void frmImage::EndPendingInput(qint16 keyCode, qint16 shift)
{
    Q_UNUSED(shift);
    // 1.
    if (gPendingKeyMove != 0) {
        if (IsArrow(keyCode)) {
            // Another arrow applies the pending move in its own direction;
            // the held arrow's repeat leaves it pending.
            if (DirectionOf(keyCode) != gPendingKeyMoveDirection)
                CommitKeyMove();
        } else {
            CancelKeyMovePreview();
        }
    }
    // 2.
    if (keyCode == kCtrl || keyCode == kShift || keyCode == kAlt)
        return;
    // 3. Any other key ends a mouse drag without applying it.
    CancelMouseOperation();
}

void frmImage::KeyDown(qint16 keyCode, qint16 shift)
{
    m_IgnoreKeyUp = false;
    EndPendingInput(keyCode, shift);
    switch (keyCode) {
    case kEscape:
        // The drag itself ended above; its capture goes.
        if (QWidget* grabber = QWidget::mouseGrabber())
            if (grabber->window() == m_Window.get())
                grabber->releaseMouse();
        break;
    case kKeyA:
        // The area count is the selection's own (one point at most).
        if (shift == 2)
            ExecutePointAllSelect();
        break;
    case kKeyY:
        if (shift == 2 && UndoRedoLib::CurrentHistory().IsRedoPossible())
            RedoOneStep();
        break;
    case kKeyZ:
        if (shift == 2 && UndoRedoLib::CurrentHistory().IsUndoPossible())
            UndoOneStep();
        break;
    case kShift:
        // The drag evaluated again as if Shift had been down at the last
        // move.
        if ((gPointDragging || gBandDragging) && (m_LastMouseShift & 1) == 0)
            picSub_MouseMove(m_LastMouseButton, qint16(m_LastMouseShift | 1), m_LastMouseX,
                             m_LastMouseY);
        break;
    case kCtrl:
        if (gPointDragging && (m_LastMouseShift & 2) == 0)
            picSub_MouseMove(m_LastMouseButton, qint16(m_LastMouseShift | 2), m_LastMouseX,
                             m_LastMouseY);
        BuildCorrectionStartList();
        UpdateButtonState();
        UpdateButtonImage();
        Redraw();
        break;
    case kLeft:
    case kUp:
    case kRight:
    case kDown: ArrowKeyDown(keyCode, shift); break;
    case kEnter: PressFocusedButton(1, shift); break;
    default: break;
    }
    HideTooltip();
}

void frmImage::KeyUp(qint16 keyCode, qint16 shift)
{
    if (m_IgnoreKeyUp)
        return;
    switch (keyCode) {
    case kShift:
        if ((gPointDragging || gBandDragging) && (m_LastMouseShift & 1) != 0)
            picSub_MouseMove(m_LastMouseButton, qint16(m_LastMouseShift & ~1), m_LastMouseX,
                             m_LastMouseY);
        break;
    case kKeyM:
        if (m_ButtonState[28] != 1 && !gKeyToggleBusy) {
            gKeyToggleBusy = true;
            ToggleMarkerDisplay();
            gKeyToggleBusy = false;
        }
        break;
    case kKeyG:
        if (m_ButtonState[29] != 1 && !gKeyToggleBusy) {
            gKeyToggleBusy = true;
            ToggleGridLineDisplay();
            gKeyToggleBusy = false;
        }
        break;
    case kCtrl:
        // Ctrl let go before the arrow drops the keyboard move.
        if (gPendingKeyMove != 0)
            CancelKeyMovePreview();
        else if (gPointDragging && (m_LastMouseShift & 2) != 0)
            picSub_MouseMove(m_LastMouseButton, qint16(m_LastMouseShift & ~2), m_LastMouseX,
                             m_LastMouseY);
        break;
    case kLeft:
    case kUp:
    case kRight:
    case kDown: ArrowKeyUp(keyCode, shift); break;
    case kSpace: PressFocusedButton(1, shift); break;
    case kMenu: PressFocusedButton(2, shift); break;
    default: break;
    }
}

void frmImage::PressFocusedButton(qint16 button, qint16 shift)
{
    // Enter and Space click the focused button; the context key opens its
    // popup at its centre.
    for (int i = 1; i <= 56; ++i) {
        if (!m_ButtonFocus[size_t(i)])
            continue;
        picImage_MouseDown(i, button, shift, 0, 0);
        if (button == 1)
            picImage_Click(i);
        else
            ShowButtonPopup(i, true);
    }
}

void frmImage::ArrowKeyDown(qint16 keyCode, qint16 shift)
{
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    const clsResolution& entry = Qmsglobal::ResolutionList.Resolution(
        Qmsglobal::ResolutionList.CurrentID());
    const qint32 tx = entry.ThinGridPointX;
    const qint32 ty = entry.ThinGridPointY;
    const qint32 kind = data.CurrentCorrection();
    const bool horizontal = keyCode == kLeft || keyCode == kRight;

    if ((shift & 2) != 0) {
        // A step of the keyboard move. 1.
        if (!IsPointKind(kind)) {
            if (horizontal && !IsMovableHorizontal(Qmsglobal::CorrectionStartPoint, kind))
                return;
            if (!horizontal && !IsMovableVertical(Qmsglobal::CorrectionStartPoint, kind))
                return;
        } else if (Qmsglobal::AreaRect.x1 == -1 || Qmsglobal::AreaRect.y1 == -1) {
            return;
        }
        // 2.
        Qmsglobal::SetLinkedQuadrants(Qmsglobal::CurrentQuadrant, data.SplitType());
        // 3.
        const double step = Qmsglobal::Settings.FineAdjustment;
        gPendingKeyMove += step > 0 ? step : 1.0;
        // 4.
        gPendingKeyMoveDirection = DirectionOf(keyCode);
        double dx = 0;
        double dy = 0;
        KeyDisplacement(gPendingKeyMoveDirection, gPendingKeyMove, dx, dy);
        // 5. The whole pending amount as a preview, unsent, unrecorded.
        Qmsglobal::MovePoints(dx, dy, true, false, false, true);
        // 6.
        BuildCorrectionStartList();
        Redraw();
        return;
    }

    // A step of the keyboard area, with a point kind only.
    if (!IsPointKind(kind))
        return;
    // 1 and 2.
    Qmsglobal::ClearPointSelection();
    const bool moved = Qmsglobal::ValidateAreaSelection();
    // 3.
    const qint32 x1 = Qmsglobal::AreaRect.x1;
    const qint32 y1 = Qmsglobal::AreaRect.y1;
    qint32 x2 = Qmsglobal::AreaRect.x2;
    qint32 y2 = Qmsglobal::AreaRect.y2;
    const qint32 columns = data.GridHorizontal();
    const qint32 rows = data.GridVertical();
    // 4.
    if (!moved) {
        if (data.GeometricType() == 1) {
            // Over the shown columns and rows only.
            switch (keyCode) {
            case kRight:
                x2 = StepShown(x2, 1, columns - 1, Qmsglobal::IsVisibleRow(y2),
                               Qmsglobal::IsVisibleColumn);
                break;
            case kLeft:
                x2 = StepShown(x2, -1, 0, Qmsglobal::IsVisibleRow(y2), Qmsglobal::IsVisibleColumn);
                break;
            case kUp:
                y2 = StepShown(y2, -1, 0, Qmsglobal::IsVisibleColumn(x2), Qmsglobal::IsVisibleRow);
                break;
            case kDown:
                y2 = StepShown(y2, 1, rows - 1, Qmsglobal::IsVisibleColumn(x2),
                               Qmsglobal::IsVisibleRow);
                break;
            default: break;
            }
        } else {
            // By the thin-grid steps; a step past the grid is refused below.
            switch (keyCode) {
            case kRight:
                if (x2 < columns - 1)
                    x2 += tx;
                break;
            case kLeft:
                if (x2 != 0)
                    x2 -= tx;
                break;
            case kUp:
                if (y2 != 0)
                    y2 -= ty;
                break;
            case kDown:
                if (y2 < rows - 1)
                    y2 += ty;
                break;
            default: break;
            }
        }
    }
    // 5.
    const bool set = (shift & 1) != 0 ? Qmsglobal::SetAreaSelection(x1, y1, x2, y2)
                                      : Qmsglobal::SetAreaSelection(x2, y2, x2, y2);
    // 6.
    if (Qmsglobal::Settings.MarkerDisplay == 1)
        Qmsglobal::UpdateMarkers(true, false);
    // 7.
    if (set) {
        BuildCorrectionStartList();
        Redraw();
    }
}

void frmImage::ArrowKeyUp(qint16 keyCode, qint16 shift)
{
    Q_UNUSED(shift);
    // 1. A plain arrow, or a Ctrl arrow that did nothing: the markers
    // follow the area.
    if (gPendingKeyMove == 0) {
        Qmsglobal::UpdateShownMarkers();
        return;
    }
    // 2. The held arrow applies the pending move once; another arrow drops
    // it, and its preview with it.
    if (DirectionOf(keyCode) != gPendingKeyMoveDirection) {
        CancelKeyMovePreview();
        return;
    }
    CommitKeyMove();
    Redraw();
}

void frmImage::CommitKeyMove()
{
    // The whole pending amount into the committed correction: one undo
    // step, one send (unless paused).
    const double amount = gPendingKeyMove;
    gPendingKeyMove = 0;
    double dx = 0;
    double dy = 0;
    KeyDisplacement(gPendingKeyMoveDirection, amount, dx, dy);
    Qmsglobal::MovePoints(dx, dy, false, true, true, true);
    gPendingKeyMoveDirection = 0;
    UpdateButtonState();
    UpdateButtonImage();
}
