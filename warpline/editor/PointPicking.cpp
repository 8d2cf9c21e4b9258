// Picking points of the correction view: the nearest point to a place,
// the points inside a rectangle (at their current or initial positions),
// a point's initial position in the view and whether the selected points
// can be reset.
#include "warpline/editor/frmImage.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QWidget>

#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/PointerProbe.h"
#include "warpline/link/Markers.h"
#include "warpline/link/Units.h"
#include "warpline/model/EditorServices.h"
#include "warpline/model/Moves.h"
#include "warpline/model/NumberRules.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Selection.h"

#include <algorithm>
#include <cmath>

// Scales each candidate's current position into view coordinates and keeps the smallest squared
// distance, which avoids a square root. hOut and vOut are written only on a hit, so the caller
// must test the result before using them.
bool frmImage::FindNearestPoint(float x, float y, qint32& hOut, qint32& vOut, qint32 radius) const
{
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    // 1.
    const double sx = double(m_ViewRight - m_ViewLeft) / data.ResolutionHorizontal();
    const double sy = double(m_ViewBottom - m_ViewTop) / data.ResolutionVertical();
    // Starting at the squared radius makes it the first limit to beat. With radius 60, offsets
    // (36, 47) give 3505, below 3600, and count; (36, 48) give exactly 3600 and do not.
    double best = double(radius) * radius;
    bool found = false;
    // 2. Every shown point of point-grid data, else the thin-grid steps.
    const bool pointGrid = data.GeometricType() == 1;
    qint32 stepH = 1;
    qint32 stepV = 1;
    if (!pointGrid) {
        const clsResolution& entry =
            Qmsglobal::ResolutionList.Resolution(Qmsglobal::ResolutionList.CurrentID());
        // A step of at least 1 keeps the loops below moving; a step of 0 would never end.
        stepH = std::max<qint32>(1, entry.ThinGridPointX);
        stepV = std::max<qint32>(1, entry.ThinGridPointY);
    }
    // 3 and 4. Strictly inside the radius; the first in row order on a tie.
    for (qint32 v = 0; v < data.GridVertical(); v += stepV) {
        for (qint32 h = 0; h < data.GridHorizontal(); h += stepH) {
            const clsCorrectionPoint& point = data.CorrectionPoint(h, v);
            const double dx = point.CurrentPositionHorizontal() * sx + m_ViewLeft - x;
            const double dy = point.CurrentPositionVertical() * sy + m_ViewTop - y;
            const double d = dx * dx + dy * dy;
            if (d < best &&
                (!pointGrid || (Qmsglobal::IsVisibleColumn(h) && Qmsglobal::IsVisibleRow(v)))) {
                hOut = h;
                vOut = v;
                best = d;
                found = true;
            }
        }
    }
    return found;
}

// Maps the initial position linearly from the resolution to the view. With a view from 100 to 1100
// and a resolution of 2000, position 500 becomes 500 * 1000 / 2000 + 100 = 350.
void frmImage::GetInitialPointPosition(qint32 h, qint32 v, double& xOut, double& yOut) const
{
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    const clsCorrectionPoint& point = data.CorrectionPoint(h, v);
    xOut = point.InitialPositionHorizontal() * (m_ViewRight - m_ViewLeft) /
               data.ResolutionHorizontal() +
           m_ViewLeft;
    yOut =
        point.InitialPositionVertical() * (m_ViewBottom - m_ViewTop) / data.ResolutionVertical() +
        m_ViewTop;
}

bool frmImage::MarkPointsInRect(QPointF corner1, QPointF corner2, qint32 margin, bool value,
                                bool toBand)
{
    return MarkPoints(corner1, corner2, margin, value, toBand, false);
}

bool frmImage::MarkPointsInRectInitial(QPointF corner1, QPointF corner2, qint32 margin, bool value,
                                       bool toBand)
{
    return MarkPoints(corner1, corner2, margin, value, toBand, true);
}

// Does the work for both rectangle functions. The corners may come in any order. With toBand it
// writes only the preview marks, otherwise the real selection, its count and the area. Returns
// whether a shown point lay inside, even if no mark changed.
bool frmImage::MarkPoints(QPointF corner1, QPointF corner2, qint32 margin, bool value, bool toBand,
                          bool initial)
{
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    // 1.
    const double x1 = NumberRules::RoundHalfEven(std::min(corner1.x(), corner2.x()));
    const double x2 = NumberRules::RoundHalfEven(std::max(corner1.x(), corner2.x()));
    const double y1 = NumberRules::RoundHalfEven(std::min(corner1.y(), corner2.y()));
    const double y2 = NumberRules::RoundHalfEven(std::max(corner1.y(), corner2.y()));
    const double sx = double(m_ViewRight - m_ViewLeft) / data.ResolutionHorizontal();
    const double sy = double(m_ViewBottom - m_ViewTop) / data.ResolutionVertical();
    // 2 and 3.
    bool any = false;
    qint32 lastH = -1;
    qint32 lastV = -1;
    for (qint32 v = 0; v < data.GridVertical(); ++v) {
        if (!Qmsglobal::IsVisibleRow(v))
            continue;
        for (qint32 h = 0; h < data.GridHorizontal(); ++h) {
            if (!Qmsglobal::IsVisibleColumn(h))
                continue;
            double x = 0;
            double y = 0;
            if (initial) {
                GetInitialPointPosition(h, v, x, y);
            } else {
                const clsCorrectionPoint& point = data.CorrectionPoint(h, v);
                x = point.CurrentPositionHorizontal() * sx + m_ViewLeft;
                y = point.CurrentPositionVertical() * sy + m_ViewTop;
            }
            const bool inside =
                x1 - margin <= x && x <= x2 + margin && y1 - margin <= y && y <= y2 + margin;
            const int index = Qmsglobal::MarkIndex(h, v);
            if (toBand) {
                // Shown points outside are written too, so a point the band has left loses its
                // preview mark.
                Qmsglobal::PointSelectPreview[size_t(index)] = inside && value;
            } else if (inside) {
                // The count moves only when the mark really flips, so marking a selected point
                // again does not count it twice.
                bool& selected = Qmsglobal::PointSelected[size_t(index)];
                if (!selected && value)
                    ++Qmsglobal::SelectedCount;
                else if (selected && !value)
                    --Qmsglobal::SelectedCount;
                selected = value;
            }
            if (inside) {
                any = true;
                // Rows are the outer loop, so this ends at the rightmost inside point of the last
                // row that has one: of (3, 1), (5, 1) and (2, 4) it keeps (2, 4).
                lastH = h;
                lastV = v;
            }
        }
    }
    // 4.
    if (!toBand && any) {
        // Selecting reduces the area to that last point and deselecting drops it. When nothing lay
        // inside, the area stays as it was.
        if (value)
            Qmsglobal::SetAreaSelection(lastH, lastV, lastH, lastV);
        else
            Qmsglobal::ClearAreaSelection();
    }
    return any;
}

// True only for the current kind and with something selected or in the area. Kind 8 needs no more
// than that; other kinds also need a marked point in a shown row and column, so marks on hidden
// points alone are not enough.
bool frmImage::CanResetSelectedPoints(qint32 kind) const
{
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    if (kind != data.CurrentCorrection() ||
        (Qmsglobal::SelectedCount <= 0 && Qmsglobal::AreaCount <= 0))
        return false;
    if (kind == 8)
        return true;
    for (qint32 v = 0; v < data.GridVertical(); ++v) {
        if (!Qmsglobal::IsVisibleRow(v))
            continue;
        for (qint32 h = 0; h < data.GridHorizontal(); ++h) {
            const int index = Qmsglobal::MarkIndex(h, v);
            if (Qmsglobal::IsVisibleColumn(h) &&
                (Qmsglobal::PointSelected[size_t(index)] || Qmsglobal::AreaMark[size_t(index)]))
                return true;
        }
    }
    return false;
}

// Covers hidden rows and columns as well. MarkPoints skips those, so it could not remove a mark
// left on a point that was hidden later.
void Qmsglobal::ClearBandMarks()
{
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    for (qint32 v = 0; v < data.GridVertical(); ++v)
        for (qint32 h = 0; h < data.GridHorizontal(); ++h)
            PointSelectPreview[size_t(MarkIndex(h, v))] = false;
}

// ---- the press on the view -----------------------------------------------

bool gPointDragging = false;
// The press place. DragDelta measures the whole move from it, the band takes it as its fixed
// corner, and CancelMouseOperation goes back to it.
double gDragStartX = 0;
double gDragStartY = 0;
// The latest mouse place, which serves as the moving corner when the band marks points.
double gDragCurrentX = 0;
double gDragCurrentY = 0;
// 0 leaves both axes free, 1 holds the vertical move at 0 and 2 the horizontal one.
qint32 gDragAxisLock = 0;
// Non-zero while a keyboard move is previewed but not yet committed; meanwhile plain mouse moves
// do no start point hover.
double gPendingKeyMove = 0;
qint32 gPendingKeyMoveDirection = 0;

// Button 2 cancels a running drag or band, and button 1 starts a new operation. The checks for a
// running drag and for the view area come before the drag state is written, so a rejected press
// cannot move the start of a drag.
void frmImage::picSub_MouseDown(qint16 button, qint16 shift, float x, float y)
{
    // 1.
    CancelKeyMovePreview();
    // 2 and 3.
    if (button == 2) {
        CancelMouseOperation();
        return;
    }
    if (button != 1)
        return;
    // 4. Bounds included.
    if (gPointDragging)
        return;
    if (x < gViewAreaLeft || x > gViewAreaRight || y < gViewAreaTop || y > gViewAreaBottom)
        return;
    // All of this is set before the dispatch because BandStart already marks points between the
    // start and current places.
    gDragAxisLock = 0;
    gDragStartX = gDragCurrentX = x;
    gDragStartY = gDragCurrentY = y;
    // 5.
    const qint32 kind = Qmsglobal::CorrectionData->CurrentCorrection();
    // Kinds 7 and 8 act on grid points; every other kind acts on start points.
    if (kind == 7 || kind == 8)
        PointPress(shift, x, y);
    else
        StartPointPress(x, y);
}

void frmImage::picSub_MouseMove(qint16 button, qint16 shift, float x, float y)
{
    // Kept so that CancelMouseOperation can replay a move with the same button and shift.
    m_LastMouseButton = button;
    m_LastMouseShift = shift;
    m_LastMouseX = x;
    m_LastMouseY = y;
    gDragCurrentX = x;
    gDragCurrentY = y;
    if (gPointDragging) {
        // 1. A release lost while events were pumped ends the drag here,
        // committed once; otherwise the whole move since the press is
        // previewed.
        if (!PointerProbe::LeftButtonDown()) {
            HideTooltip();
            picSub_MouseUp(1, shift, x, y);
            return;
        }
        double dx = 0;
        double dy = 0;
        DragDelta(shift, x, y, dx, dy);
        // This is the preview form of the call; the storing form is made once, in picSub_MouseUp.
        Qmsglobal::MovePoints(dx, dy, true, false, false, true);
        BuildCorrectionStartList();
        Redraw();
    } else if (gBandDragging) {
        // 2.
        BandMove(shift, x, y);
    } else if (gPendingKeyMove == 0) {
        // 3.
        StartPointHover(x, y);
    }
    // 4.
    HideTooltip();
}

void frmImage::picSub_MouseUp(qint16 button, qint16 shift, float x, float y)
{
    if (button == 1) {
        // Only a grab held by a widget of this window is released; another window's grab is left
        // alone.
        if (QWidget* grabber = QWidget::mouseGrabber())
            if (grabber->window() == m_Window.get())
                grabber->releaseMouse();
        gDragCurrentX = x;
        gDragCurrentY = y;
        if (gPointDragging) {
            // Cleared before the commit, so a mouse move handled while MovePoints runs does not
            // enter the drag branch again.
            gPointDragging = false;
            double dx = 0;
            double dy = 0;
            DragDelta(shift, x, y, dx, dy);
            // A drag that ends where it began stores, records and sends
            // nothing; its preview goes back to the committed correction.
            if (dx != 0 || dy != 0) {
                Qmsglobal::MovePoints(dx, dy, false, true, true, true);
                ReportCommunicationState();
                UpDatefrmImage();
            } else {
                Qmsglobal::MovePoints(0, 0, true, false, false, true);
                BuildCorrectionStartList();
                Redraw();
            }
        } else if (gBandDragging) {
            BandRelease(shift, x, y);
        }
        UpdateButtonState();
        UpdateButtonImage();
        return;
    }
    const qint32 kind = Qmsglobal::CorrectionData->CurrentCorrection();
    if (button == 2 && (kind == 7 || kind == 8)) {
        // The current kind tags the item (7 or 8), for its enabling too.
        QAction* reset = MenuAction(QStringLiteral("mnuPopupGridPointSelectReset"));
        QMenu* popup = PopupMenu(QStringLiteral("mnuPopupGridPoint"));
        if (!reset || !popup)
            return;
        // State and data must be set before exec, which returns only when the menu has closed.
        reset->setEnabled(CanResetSelectedPoints(kind));
        reset->setData(QString::number(kind));
        popup->exec(QCursor::pos());
    }
}

// A press near a point selects, deselects or starts dragging it, depending on shift; a press on
// empty space starts a band. Only a press on an already selected point starts a drag, so the press
// that selects a point does not also move it.
void frmImage::PointPress(qint16 shift, float x, float y)
{
    // 1 and 2.
    const qint32 radius = qint32(NumberRules::RoundHalfEven(4 * Units::TwipsPerPixelX()));
    qint32 h = -1;
    qint32 v = -1;
    const bool found = FindNearestPoint(x, y, h, v, radius);
    // 3.
    Qmsglobal::AddAreaToSelection();
    // 4.
    if (!found)
        BandStart(shift, x, y);
    if (found) {
        // A reference into the selection, so selectAlone changes the real mark. That helper counts
        // without checking, so it may run only for an unselected point. It does not clear other
        // points itself; the default branch does that first.
        bool& selected = Qmsglobal::PointSelected[size_t(Qmsglobal::MarkIndex(h, v))];
        const auto selectAlone = [&]() {
            selected = true;
            ++Qmsglobal::SelectedCount;
            Qmsglobal::SetAreaSelection(h, v, h, v);
        };
        // The value is compared whole: 1 is Shift, 2 is Ctrl, 3 is both. Any other combination,
        // such as 5, takes the default branch.
        switch (shift) {
        case 1:
            if (selected)
                gPointDragging = true;
            else if (Qmsglobal::AreaRect.x2 == -1 && Qmsglobal::AreaRect.y2 == -1)
                selectAlone();
            else
                ShiftRange(h, v, x, y);
            break;
        case 2:
            if (selected)
                gPointDragging = true;
            else
                selectAlone();
            break;
        case 3:
            // Shift with Ctrl only removes the point and never starts a drag; an unselected point
            // still loses the area.
            if (selected) {
                selected = false;
                --Qmsglobal::SelectedCount;
            }
            Qmsglobal::ClearAreaSelection();
            if (Qmsglobal::Settings.MarkerDisplay == 1)
                Qmsglobal::ClearBandMarks();
            break;
        default:
            if (selected) {
                gPointDragging = true;
                Qmsglobal::SetAreaSelection(h, v, h, v);
            } else {
                Qmsglobal::ClearPointSelection();
                selectAlone();
            }
            break;
        }
    }
    // 6.
    if (Qmsglobal::Settings.MarkerDisplay == 1)
        Qmsglobal::UpdateMarkers(true, false);
    // 7.
    BuildCorrectionStartList();
    Redraw();
}

// Adds the shown points between the anchor and the pressed point to the selection. It compares
// initial positions, so points that were moved out of line still belong to their place in the
// grid.
void frmImage::ShiftRange(qint32 h, qint32 v, float x, float y)
{
    // Copied first because MarkPoints sets the area to the last point it marked, which would
    // otherwise replace the anchor.
    const qint32 anchorH = Qmsglobal::AreaRect.x2;
    const qint32 anchorV = Qmsglobal::AreaRect.y2;
    // 1.
    double ax = 0, ay = 0, px = 0, py = 0;
    GetInitialPointPosition(anchorH, anchorV, ax, ay);
    GetInitialPointPosition(h, v, px, py);
    // 2. Widened by 4 twips on every side.
    if (float(ax) > x) {
        // The mouse place decides which side is widened. With the anchor at 500, the point at 200
        // and the mouse at 210, the range becomes 504 to 196, so points exactly on either edge
        // stay inside after rounding.
        ax += 4;
        px -= 4;
    } else {
        ax -= 4;
        px += 4;
    }
    if (float(ay) > y) {
        ay += 4;
        py -= 4;
    } else {
        ay -= 4;
        py += 4;
    }
    // 3.
    MarkPointsInRectInitial(QPointF(ax, ay), QPointF(px, py), 0, true, false);
    // 4. Further Shift presses range from the same anchor.
    Qmsglobal::AreaRect.x2 = anchorH;
    Qmsglobal::AreaRect.y2 = anchorV;
}

void frmImage::CancelMouseOperation()
{
    // A move to the press place takes the preview back to the committed
    // correction.
    if (gPointDragging) {
        // The replayed move may find the button already up and run the release instead. At the
        // press place the delta is zero, so that release stores nothing either.
        picSub_MouseMove(m_LastMouseButton, m_LastMouseShift, float(gDragStartX),
                         float(gDragStartY));
        // Cleared only after the replay, since picSub_MouseMove makes its preview only while this
        // flag is set.
        gPointDragging = false;
    } else if (gBandDragging) {
        // A band of zero size: nothing is marked (unless a lost release
        // makes this move run the release).
        picSub_MouseMove(m_LastMouseButton, m_LastMouseShift, float(gDragStartX),
                         float(gDragStartY));
        gBandDragging = false;
        BuildCorrectionStartList();
        Redraw();
    }
    if (QWidget* grabber = QWidget::mouseGrabber())
        if (grabber->window() == m_Window.get())
            grabber->releaseMouse();
}

// ---- the drag --------------------------------------------------------------

void frmImage::DragDelta(qint16 shift, float x, float y, double& dxOut, double& dyOut)
{
    // Turns the mouse path since the press into a correction delta: scaled by m_PixelsPerTwip,
    // given the direction sign of the current quadrant and kind, then limited to one axis or
    // snapped when Shift is held.
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    const qint32 kind = data.CurrentCorrection();
    const qint32 q = Qmsglobal::CurrentQuadrant;
    const double f = m_PixelsPerTwip;
    const bool pointKind = kind == 7 || kind == 8;
    const bool shiftHeld = (shift & 1) != 0;
    // 1 to 3.
    const double sh = Qmsglobal::GetDirectionSign(q, kind, 0);
    const double sv = Qmsglobal::GetDirectionSign(q, kind, 1);
    double dx = (x - gDragStartX) * f * sh;
    // The vertical path is also stretched by the ratio of the resolutions: at 1920 x 1080, a
    // scaled path of 90 becomes 160 before the sign.
    double dy =
        (y - gDragStartY) * f * data.ResolutionHorizontal() / data.ResolutionVertical() * sv;
    // 4. A tie goes to the vertical axis.
    qint32 axis = 0;
    // Compares the scaled values, so dx 30 and dy -40 give the vertical axis. Point kinds are
    // judged by this dy too, although theirs is computed anew below without sign or ratio.
    if (shiftHeld)
        axis = std::abs(dy) >= std::abs(dx) ? 2 : 1;
    // 5.
    if (gDragAxisLock == 2 || axis == 2)
        dx = 0;
    else if (!pointKind && shiftHeld)
        dx = SnapDragDelta(0, dx);
    // 6. Points follow the mouse upwards one to one.
    if (gDragAxisLock == 1 || axis == 1)
        dy = 0;
    else if (pointKind)
        dy = (gDragStartY - y) * f;
    else if (shiftHeld)
        dy = SnapDragDelta(1, dy);
    dxOut = dx;
    dyOut = dy;
}

// Adjusts the delta so that a linked quadrant lands exactly on a notable value it has come close
// to. The first match wins: staying put, then zero, then an unlinked quadrant's value, then a
// limit. The one returned delta serves all linked quadrants, so the others need not land on a
// target themselves.
double frmImage::SnapDragDelta(qint32 axis, double delta) const
{
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    const qint32 kind = data.CurrentCorrection();
    // 150 twips in pixels; at 1/15 pixel per twip the threshold is 10.
    const double t = 150 * m_PixelsPerTwip;
    const auto& linked = Qmsglobal::LinkedQuadrant;
    const auto value = [&](qint32 sg) { return data.CorrectionData(axis, kind, sg); };
    // 1. A short drag stays at the start value (when any quadrant follows).
    if (std::abs(delta) < t && std::any_of(linked.begin(), linked.end(), [](bool l) { return l; }))
        return 0;
    // 2. To exactly 0.
    for (qint32 sg = 0; sg < 4; ++sg)
        if (linked[size_t(sg)] && std::abs(value(sg) + delta) < t)
            return -value(sg);
    // 3. To an unlinked quadrant's value or its negative.
    for (qint32 sg = 0; sg < 4; ++sg) {
        if (!linked[size_t(sg)])
            continue;
        const double a = value(sg);
        for (qint32 og = 0; og < 4; ++og) {
            if (linked[size_t(og)])
                continue;
            // With a = 20, b = 50 and a threshold of 10, a delta of 25 reaches 45 and becomes 30,
            // landing on 50. A delta of -65 reaches -45 and becomes -70, landing on -50.
            const double b = value(og);
            if (std::abs(a + delta - b) < t)
                return b - a;
            if (std::abs(a + delta + b) < t)
                return -a - b;
        }
    }
    // 4. To a limit.
    const double max = data.GetMaxParameter(kind, axis);
    const double min = data.GetMinParameter(kind, axis);
    for (qint32 sg = 0; sg < 4; ++sg) {
        if (!linked[size_t(sg)])
            continue;
        // Works from both sides of a limit. With a maximum of 100, a value of 70 and a threshold
        // of 10, deltas of 24 and 36 both become 30, while 45 is returned unchanged: this snaps
        // but does not clamp.
        const double nv = value(sg) + delta;
        if (std::abs(nv - max) < t)
            return max - value(sg);
        if (std::abs(nv - min) < t)
            return min - value(sg);
    }
    // 5.
    return delta;
}

// ---- the rubber band -------------------------------------------------------

void frmImage::SetBandRect(double x1, double y1, double x2, double y2)
{
    // Sorting keeps left <= right and top <= bottom whichever way the band is dragged.
    m_BandLeft = qint32(NumberRules::RoundHalfEven(std::min(x1, x2)));
    m_BandRight = qint32(NumberRules::RoundHalfEven(std::max(x1, x2)));
    m_BandTop = qint32(NumberRules::RoundHalfEven(std::min(y1, y2)));
    m_BandBottom = qint32(NumberRules::RoundHalfEven(std::max(y1, y2)));
}

void frmImage::BandStart(qint16 shift, float x, float y)
{
    // 1. Ctrl adds to the selection; otherwise it goes at once.
    if ((shift & 2) == 0) {
        Qmsglobal::ClearPointSelection();
        Qmsglobal::ClearAreaSelection();
    }
    // 2 to 4.
    gBandDragging = true;
    // -1 stands for a band that selects, 0 for one that deselects.
    gBandMarkValue = (shift & 1) == 0 ? -1 : 0;
    SetBandRect(x, y, x, y);
    // Besides marking under the press place, this resets the preview marks of all other shown
    // points.
    MarkPointsInRect(QPointF(gDragStartX, gDragStartY), QPointF(gDragCurrentX, gDragCurrentY), 0,
                     true, true);
}

void frmImage::BandMove(qint16 shift, float x, float y)
{
    // 1 to 3. The band's meaning follows Shift.
    gBandMarkValue = (shift & 1) == 0 ? -1 : 0;
    SetBandRect(gDragStartX, gDragStartY, x, y);
    // The value is true even with Shift: the preview shows which points the band covers, while
    // gBandMarkValue tells what is to happen to them.
    MarkPointsInRect(QPointF(gDragStartX, gDragStartY), QPointF(gDragCurrentX, gDragCurrentY), 0,
                     true, true);
    // 4. The markers follow the band; a release lost while a marker send
    // pumped events ends the band here.
    if (Qmsglobal::Settings.MarkerDisplay == 1) {
        if (PointerProbe::LeftButtonDown()) {
            Qmsglobal::UpdateMarkers(true, false);
            ReportCommunicationState();
        } else {
            tmrMarkerWait.stop();
            // gBandDragging is still set here, so this call goes through BandRelease and applies
            // the band to the selection.
            picSub_MouseUp(1, shift, x, y);
            gPointDragging = false;
            gBandDragging = false;
        }
    }
    // 5.
    BuildCorrectionStartList();
    Redraw();
}

void frmImage::BandRelease(qint16 shift, float x, float y)
{
    // 1 to 4.
    gBandDragging = false;
    SetBandRect(gDragStartX, gDragStartY, x, y);
    // Shift as held at the release decides, whatever it was at the press: without it the covered
    // points are selected, with it they are deselected.
    const bool select = (shift & 1) == 0;
    gBandMarkValue = select ? -1 : 0;
    MarkPointsInRect(QPointF(gDragStartX, gDragStartY), QPointF(gDragCurrentX, gDragCurrentY), 0,
                     select, false);
    // 5. A running marker send makes the update afterwards.
    Qmsglobal::UpdateShownMarkers();
    // 6. The buttons follow in the release handler.
    BuildCorrectionStartList();
    Redraw();
}

// ---- select all, the pending keyboard move ---------------------------------

void frmImage::ExecutePointAllSelect()
{
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    const qint32 kind = data.CurrentCorrection();
    if (kind != 7 && kind != 8)
        return;
    Qmsglobal::SelectAllPoints();
    const qint32 h = data.GridHorizontal() - 1;
    const qint32 v = data.GridVertical() - 1;
    // The area becomes the last grid point alone, (16, 8) in a 17 x 9 grid.
    Qmsglobal::SetAreaSelection(h, v, h, v);
    if (Qmsglobal::Settings.MarkerDisplay == 1)
        Qmsglobal::UpdateMarkers(true, true);
    BuildCorrectionStartList();
    Redraw();
}

// Each press on the view runs this first, so a drag starts from the committed correction and not
// from a pending keyboard preview. Without a pending move it returns before any redraw.
void frmImage::CancelKeyMovePreview()
{
    if (gPendingKeyMove == 0)
        return;
    gPendingKeyMove = 0;
    gPendingKeyMoveDirection = 0;
    // The preview back onto the committed correction.
    Qmsglobal::MovePoints(0, 0, true, false, false, false);
    BuildCorrectionStartList();
    Redraw();
}
