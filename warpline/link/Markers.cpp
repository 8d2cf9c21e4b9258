/*
 * Keeps the markers and grid lines drawn by the projector in step with the points marked in the
 * editor. UpdateMarkers collects the points into MarkerList and either sends them at once or
 * starts the wait timer, whose MarkerWaitStep calls SendMarkers; that goes through
 * DrawMarkerPoints or hides what is shown. The Qmsmarker functions send the single commands and do
 * nothing while marker mode is off, so MarkerModeON_Func comes first, on an open projector.
 * MarkerModeOn, LastMarkerColor and SentList remember what the projector was told, so that repeats
 * can be skipped; a failed draw or delete clears the first two.
 */
#include "warpline/link/Markers.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <vector>

#include "warpline/link/Qmscom.h"
#include "warpline/link/QmsmsgShell.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/EditorServices.h"
#include "warpline/model/NumberRules.h"
#include "warpline/model/Profile.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Selection.h"

namespace Qmsmarker {

using namespace Qmsglobal;

namespace {

// The colour of MarkerColor, whatever was sent last.
qint32 SendColour()
{
    quint8 r = 0, g = 0, b = 0;
    GetMarkerColorRGB(r, g, b);
    const qint32 result = Qmscom::SetMarkerColor(r, g, b);
    // After a failure the projector's colour is unknown; -1 makes the next MarkerColor_Func send
    // it again.
    LastMarkerColor = result == 0 ? Settings.MarkerColor : qint16(-1);
    return result;
}

// The projector ended the marker feature: both switches off and the
// editor's buttons and view refreshed.
void MarkersRefused()
{
    Qmsmsg::ShowTextBox(142, Qmsmsg::Icon::Critical);
    Settings.MarkerDisplay = 0;
    Settings.GridLineDisplay = 0;
    frmImage().PostButtonUpdate();
    frmImage().Redraw();
}

// Passes the failing result through. With the flags cleared, the next switch-on and colour are
// really sent instead of being skipped as already done.
qint32 Failed(qint32 result)
{
    ClearMarkerModeFlags();
    return result;
}

// One byte stands for eight pixels along the axis (0 horizontal, else vertical): a width of 1920
// gives 240.
qint32 GridBytes(qint16 axis)
{
    return (axis == 0 ? CorrectionData->ResolutionHorizontal()
                      : CorrectionData->ResolutionVertical()) /
           8;
}

// The second attempt after a refused grid draw. MarkerModeON_Func sends only while MarkerModeOn is
// false, which is why GridDraw clears the flags first; a direct call with the mode on goes
// straight to the colour and the draw. Each failure comes back as -1, and after a failed draw the
// flags are left to the caller.
qint32 GridRetry(qint16 axis)
{
    if (MarkerModeON_Func() != 0)
        return -1;
    MarkerModeOn = true;
    MarkerColor_Func();
    const qint32 result = Qmscom::DrawGridLines(axis, GridBytes(axis));
    if (result == 0)
        return 0;
    // Only a second refusal (1) shows the error box; other results return without one.
    if (result == 1)
        Qmsmsg::ShowError(4, -100);
    return -1;
}

qint32 GridDraw(qint16 axis)
{
    if (!MarkerModeOn)
        return 0;
    qint32 result = Qmscom::DrawGridLines(axis, GridBytes(axis));
    // Result 1 gets one more try with mode and colour sent afresh; other failures go straight to
    // Failed.
    if (result == 1) {
        ClearMarkerModeFlags();
        result = GridRetry(axis);
    }
    return result != 0 ? Failed(result) : 0;
}

} // namespace

void ClearMarkerModeFlags()
{
    MarkerModeOn = false;
    LastMarkerColor = -1;
}

// Switch-on answers 1 for success, unlike the draw commands, which answer 0. The function turns
// that into 0, and also returns 0 when the mode is already on. It gives -100 when markers are not
// available (box shown, both switches off), -2 for other negative results and -1 for the rest,
// such as an answer of 0.
qint32 MarkerModeON_Func()
{
    if (MarkerModeOn)
        return 0;
    const qint32 result = Qmscom::SetMarkerMode(1);
    if (result == 1) {
        MarkerModeOn = true;
        return 0;
    }
    if (result == -100) {
        Qmsmsg::ShowTextBox(142, Qmsmsg::Icon::Critical);
        Settings.MarkerDisplay = 0;
        Settings.GridLineDisplay = 0;
        MarkerAvailable = false;
        frmImage().PostButtonUpdate();
        frmImage().Redraw();
        return -100;
    }
    ClearMarkerModeFlags();
    return result < 0 ? -2 : -1;
}

qint32 MarkerModeOFF_Func()
{
    if (!MarkerModeOn)
        return 0;
    const qint32 result = Qmscom::SetMarkerMode(0);
    // Switch-off answers 0 for success. After a failure the flags stay, as the mode may still be
    // on, and a later call tries again.
    if (result == 0)
        ClearMarkerModeFlags();
    return result;
}

qint32 MarkerColor_Func()
{
    // Saves a command when the projector already has this colour.
    if (!MarkerModeOn || LastMarkerColor == Settings.MarkerColor)
        return 0;
    return SendColour();
}

// The callers use id 0 to 3; a position of -1, -1 hides that marker.
qint32 MarkerType1Draw_Func(qint16 id, qint16 x, qint16 y)
{
    if (!MarkerModeOn)
        return 0;
    qint32 result = Qmscom::DrawMarkerType1(id, x, y);
    if (result == 1) {
        // Refused once: marker mode on again, the colour, one more try.
        const qint32 mode = Qmscom::SetMarkerMode(1);
        // Qmscom is called directly because MarkerModeOn is still true here and MarkerModeON_Func
        // would return 0 without sending. An answer of 0 is turned into -1, so that the failed
        // switch-on is not taken for success.
        if (mode != 1)
            return Failed(mode < 0 ? mode : -1);
        MarkerModeOn = true;
        const qint32 colour = SendColour();
        if (colour != 0)
            return Failed(colour);
        result = Qmscom::DrawMarkerType1(id, x, y);
        if (result == 1) {
            Qmsmsg::ShowError(4, -100);
            return Failed(1);
        }
    }
    return result != 0 ? Failed(result) : 0;
}

qint32 MarkerType2Draw_Func(const QByteArray& data, qint32 byteCount, qint32 pointCount)
{
    if (!MarkerModeOn)
        return 0;
    const qint32 result = Qmscom::DrawMarkerType2(data, byteCount, pointCount);
    if (result == 1) {
        // Must come before MarkerRetry, whose switch-on would otherwise be skipped.
        ClearMarkerModeFlags();
        return MarkerRetry(data, byteCount, pointCount);
    }
    return result != 0 ? Failed(result) : 0;
}

qint32 MarkerRetry(const QByteArray& data, qint32 byteCount, qint32 pointCount)
{
    const qint32 mode = MarkerModeON_Func();
    // With -1 the projector answered but did not switch on, so the markers are given up in the
    // editor too. For -100 MarkerModeON_Func has already shown its box, and -2 returns without
    // one.
    if (mode == -1) {
        MarkersRefused();
        return -1;
    }
    if (mode != 0)
        return -1;
    MarkerModeOn = true;
    // Forced, because after a refusal SentList does not tell what the projector still shows. The
    // results of the delete and the colour are not looked at; the draw decides.
    MarkerType2Delete_Func(true);
    SendColour();
    const qint32 result = Qmscom::DrawMarkerType2(data, byteCount, pointCount);
    if (result == 0)
        return 0;
    if (result == 1)
        Qmsmsg::ShowError(4, -100);
    ClearMarkerModeFlags();
    return -1;
}

qint32 MarkerType2Delete_Func(bool forced)
{
    if (!MarkerModeOn)
        return 0;
    // Entry 1 at (-1, -1) means that nothing is on show, so an unforced delete has nothing to do.
    if (!forced && (SentList.size() < 2 || SentList.at(1) == QPointF(-1, -1)))
        return 0;
    const qint32 result = Qmscom::DeleteMarkerType2();
    return result != 0 ? Failed(result) : 0;
}

qint32 GridDrawX_Func()
{
    return GridDraw(0);
}

qint32 GridDrawY_Func()
{
    return GridDraw(1);
}

qint32 GridDrawXRetry()
{
    return GridRetry(0);
}

qint32 GridDrawYRetry()
{
    return GridRetry(1);
}

qint32 GridDelete_Func()
{
    if (!MarkerModeOn)
        return 0;
    const qint32 result = Qmscom::DeleteGridLines();
    return result != 0 ? Failed(result) : 0;
}

} // namespace Qmsmarker

namespace Qmsglobal {

using namespace Qmsmarker;

namespace {

qint16 MarkerTypeOfModel()
{
    return Profile::GetMarkerType(Settings.ModelCode);
}

qint16 ToInt16(double value)
{
    return qint16(NumberRules::RoundHalfEven(value));
}

// (-1, -1) stands for "not shown"; no grid point has it, as columns and rows start at 0. An index
// outside the list is ignored.
void ResetSent(qint32 index)
{
    if (index >= 0 && index < SentList.size())
        SentList[index] = QPointF(-1, -1);
}

// Called only after a successful draw, so that SentList holds what the projector accepted.
void CopySent(qint32 index)
{
    if (index >= 0 && index < SentList.size() && index < MarkerList.size())
        SentList[index] = MarkerList.at(index);
}

// Markers 0 to 3 hidden, each SentList entry reset.
qint32 HideType1()
{
    // Marker id n belongs to SentList entry n + 1, since the point lists count from 1. A failure
    // ends the loop, and the markers not yet hidden keep their entries. Marker mode must be on:
    // otherwise the draw returns 0 unsent and the entries are reset although nothing was hidden.
    for (qint16 id = 0; id <= 3; ++id) {
        const qint32 result = MarkerType1Draw_Func(id, -1, -1);
        if (result != 0)
            return result;
        ResetSent(id + 1);
    }
    return 0;
}

// Pseudo-angle of the point seen from the pivot, 0 up to 360.
float PseudoAngle(const QPointF& point, const QPointF& pivot)
{
    const double dx = NumberRules::RoundHalfEven(point.x() - pivot.x());
    const double dy = NumberRules::RoundHalfEven(point.y() - pivot.y());
    // Grows with the true angle but needs no trigonometry: (1, 1) gives 1/2 and 45, (-1, 1) gives
    // 2 - 1/2 and 135, (1, -1) gives 4 - 1/2 and 315. Between these it differs from degrees, (3,
    // 1) giving 22.5, so it serves for ordering only. The pivot itself has sum 0 and gets 0.
    const double sum = std::fabs(dx) + std::fabs(dy);
    float t = sum == 0 ? 0.0f : float(dy / sum);
    if (dx < 0)
        t = 2.0f - t;
    else if (dy < 0)
        t = t + 4.0f;
    return 90.0f * t;
}

// The cross product of q - p and r - p: positive when r lies on the side of growing pseudo-angle,
// 0 when the three are on one line. For (0, 0), (1, 0), (1, 1) it is 1.
float Turn(const QPointF& p, const QPointF& q, const QPointF& r)
{
    const float px = float(p.x()), py = float(p.y());
    const float qx = float(q.x()), qy = float(q.y());
    const float rx = float(r.x()), ry = float(r.y());
    return (ry - py) * (qx - px) - (qy - py) * (rx - px);
}

} // namespace

QPoint MarkerPosition(qint32 index, qint16 markerType)
{
    const clsResolution& entry = ResolutionList.Resolution(ResolutionList.CurrentID());
    const QPointF point = MarkerList.value(index);
    qint16 x = ToInt16(point.x() * entry.XGridDotSpace);
    qint16 y = ToInt16(point.y() * entry.YGridDotSpace);
    const qint32 width = CorrectionData->ResolutionHorizontal();
    const qint32 height = CorrectionData->ResolutionVertical();
    // A point on the last column can land one past the panel: column 30 with a spacing of 64 gives
    // 1920, which a panel 1920 wide shows at 1919.
    if (x == width)
        x = qint16(x - 1);
    // The last row moves up by one in the same way, except that type 2 on a height of 2176 goes to
    // 2159.
    if (y == height)
        y = (markerType == 2 && height == 2176) ? qint16(2159) : qint16(y - 1);
    return QPoint(x, y);
}

qint32 MarkerHull(qint32 count)
{
    // Entry 0 is not a marked point, hence the - 1.
    const qint32 n = qMin(count, qint32(MarkerList.size()) - 1);
    if (n < 1)
        return 0;
    QVector<QPointF>& list = MarkerList;
    // The pivot: the smallest row, then the largest column.
    qint32 pivot = 1;
    for (qint32 i = 2; i <= n; ++i) {
        const QPointF& p = list.at(i);
        const QPointF& best = list.at(pivot);
        if (p.y() < best.y() || (p.y() == best.y() && p.x() > best.x()))
            pivot = i;
    }
    // No point has a smaller row than the pivot, so the pseudo-angles stay within 0 to 180, and
    // the pivot, with angle 0 and distance 0, sorts first.
    std::swap(list[1], list[pivot]);
    // Ordered by pseudo-angle seen from the pivot, the nearer point first
    // on a tie. This is the order of a selection sort of the entries: two
    // different grid points never share both pseudo-angle and distance
    // (the pseudo-angle fixes the direction), so only identical points tie,
    // and their order changes no value. Sorted keys make it n log n.
    const QPointF origin = list.at(1);
    struct Keyed
    {
        float angle;
        double distance;
        QPointF point;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(n));
    for (qint32 i = 1; i <= n; ++i) {
        const QPointF& p = list.at(i);
        const double dx = p.x() - origin.x();
        const double dy = p.y() - origin.y();
        keyed.push_back({i == 1 ? 0.0f : PseudoAngle(p, origin), std::sqrt(dx * dx + dy * dy), p});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.angle != b.angle ? a.angle < b.angle : a.distance < b.distance;
    });
    for (qint32 i = 1; i <= n; ++i)
        list[i] = keyed[size_t(i - 1)].point;
    // The last point closes the ring in entry 0, which gives the first turn, the one at the pivot,
    // a predecessor.
    list[0] = list.at(n);
    // The scan.
    qint32 m = 1;
    // Corners without a positive turn are dropped, then the point is swapped in as the newest
    // corner. A square of side 2 with its centre is ordered (2,0), (2,2), (1,1), (0,2), (0,0); at
    // (0,2) the turn over (1,1) is -2, so (1,1) goes, and m ends at 4.
    for (qint32 i = 2; i <= n; ++i) {
        while (Turn(list.at(m - 1), list.at(m), list.at(i)) <= 0) {
            // With only the pivot left, points that make no turn are passed over. The last point
            // must end this: when all points lie on one line no turn is positive, and the result
            // is 2, the pivot and the point farthest from it.
            if (m > 1)
                --m;
            else if (i == n)
                break;
            else
                ++i;
        }
        ++m;
        std::swap(list[i], list[m]);
    }
    return m;
}

qint32 UpdateMarkers(bool show, bool immediate)
{
    const qint32 columns = CorrectionData->GridHorizontal();
    const qint32 rows = CorrectionData->GridVertical();
    // One entry more than there are grid points, because points are stored from entry 1: a 17 by
    // 11 grid gives 188.
    MarkerList = QVector<QPointF>(columns * rows + 1, QPointF(0, 0));
    MarkerCount = 0;
    HullCount = 0;
    const qint16 type = MarkerTypeOfModel();
    if (!show) {
        BeginBusy();
        qint32 result = 0;
        if (!OpenProjector()) {
            result = -1;
        } else if (type == 1) {
            result = MarkerModeON_Func();
            if (result == 0)
                result = HideType1();
            if (result == 0)
                Type1Shown = 0;
        } else if (type == 2) {
            result = MarkerModeON_Func();
            if (result == 0)
                result = MarkerType2Delete_Func(true);
            if (result == 0)
                for (qint32 i = 0; i < SentList.size(); ++i)
                    ResetSent(i);
        }
        // Clearing these makes the next switch-on and colour go out again and keeps a later type 2
        // send from being skipped as unchanged.
        if (result != 0) {
            ClearMarkerModeFlags();
            Type2SentCount = 0;
        }
        CloseProjector();
        EndBusy();
        return result;
    }
    // Other corrections have no points to mark; the list is empty by now, and what the projector
    // shows is left alone.
    const qint32 kind = CorrectionData->CurrentCorrection();
    if (kind != CorrectionKind::CorrectionPointCoarse &&
        kind != CorrectionKind::CorrectionPointFine)
        return 0;
    for (qint32 v = 0; v < rows && v < MarkRows; ++v) {
        for (qint32 h = 0; h < columns && h < MarkColumns; ++h) {
            const int mark = MarkIndex(h, v);
            if (PointSelectPreview[size_t(mark)] || PointSelected[size_t(mark)] ||
                (AreaMark[size_t(mark)] && IsVisibleRow(v) && IsVisibleColumn(h)))
                MarkerList[++MarkerCount] = QPointF(h, v);
        }
    }
    // Type 1 has only the markers 0 to 3, so it gets the corners of the hull instead of each
    // marked point.
    if (type == 1 && MarkerCount > 0)
        HullCount = MarkerHull(MarkerCount);
    qint32 result = 0;
    if (immediate) {
        if (!MarkerBusy)
            result = SendMarkers(true);
        frmImage().SetMarkerWaitTimer(false);
    } else {
        // Here result 0 says only that the points are collected; a failure of the send shows up in
        // MarkerWaitStep.
        frmImage().SetMarkerWaitTimer(true);
    }
    return result;
}

void UpdateShownMarkers()
{
    if (Settings.MarkerDisplay != 1)
        return;
    if (MarkerBusy) {
        MarkerPending = true;
        return;
    }
    UpdateMarkers(true, false);
    MarkerPending = false;
}

qint32 SendMarkers(bool forced)
{
    MarkerBusy = true;
    bool busy = false;
    qint32 result = 0;
    const qint16 type = MarkerTypeOfModel();
    // Used by the hiding branches only, as DrawMarkerPoints opens and closes the projector itself.
    // The busy flag pairs this BeginBusy with the EndBusy at the end, also when the projector did
    // not open.
    const auto open = [&busy]() {
        BeginBusy();
        busy = true;
        return OpenProjector();
    };
    if (type == 1) {
        // Four markers cannot show a larger hull: with 5 corners the next branch hides those on
        // show.
        if (HullCount >= 1 && HullCount <= 4) {
            result = DrawMarkerPoints(HullCount, forced);
        } else if (Type1Shown != 0) {
            if (!open()) {
                result = -3;
            } else {
                result = MarkerModeON_Func();
                if (result == 0)
                    result = HideType1();
                if (result == 0)
                    Type1Shown = 0;
            }
            CloseProjector();
        }
    } else if (type == 2) {
        const bool shown = SentList.size() > 1 && SentList.at(1) != QPointF(-1, -1);
        if (MarkerCount > 0) {
            result = DrawMarkerPoints(MarkerCount, forced);
        } else if (shown) {
            if (!open()) {
                result = -3;
            } else {
                result = MarkerModeON_Func();
                if (result == 0)
                    result = MarkerType2Delete_Func(false);
                if (result == 0) {
                    for (qint32 i = 0; i < SentList.size(); ++i)
                        ResetSent(i);
                    MarkerCount = 0;
                    Type2SentCount = 0;
                }
            }
            CloseProjector();
        }
    }
    // Cleared on success and failure alike; MarkerWaitStep sets the flag before its call and
    // relies on this to clear it.
    MarkerBusy = false;
    frmImage().SetMarkerWaitTimer(false);
    if (busy)
        EndBusy();
    return result;
}

qint32 DrawMarkerPoints(qint32 count, bool forced)
{
    const qint16 type = MarkerTypeOfModel();
    count = qMin(count, qint32(MarkerList.size()) - 1);
    if (!forced) {
        bool same = count <= qint32(SentList.size()) - 1;
        for (qint32 i = 1; same && i <= count; ++i)
            same = MarkerList.at(i) == SentList.at(i);
        // Type 2 is replaced as a whole set, so the count must match too: after 5 sent points, the
        // first 3 of them alone are a change.
        if (type == 2)
            same = same && Type2SentCount == count;
        if (same)
            return 0;
    }
    BeginBusy();
    qint32 result = 0;
    if (!OpenProjector()) {
        result = -1;
    } else if (type == 1) {
        result = MarkerModeON_Func();
        if (result == 0)
            result = MarkerColor_Func();
        for (qint32 i = 1; result == 0 && i <= count; ++i) {
            const QPoint at = MarkerPosition(i, 1);
            result = MarkerType1Draw_Func(qint16(i - 1), qint16(at.x()), qint16(at.y()));
            if (result == 0)
                CopySent(i);
        }
        if (result == 0) {
            // Hides what is left of a larger set, from the top down: with 4 shown and 2 wanted,
            // ids 3 and 2 go and SentList entries 4 and 3 are reset.
            if (Type1Shown > count) {
                for (qint32 id = 3; result == 0 && id >= count; --id) {
                    result = MarkerType1Draw_Func(qint16(id), -1, -1);
                    if (result == 0)
                        ResetSent(id + 1);
                }
            }
            if (result == 0)
                Type1Shown = count;
        }
    } else if (type == 2) {
        result = MarkerModeON_Func();
        if (result == 0)
            result = MarkerType2Delete_Func(true);
        if (result == 0)
            result = MarkerColor_Func();
        if (result == 0) {
            // Four bytes a point, low byte first: x 300 and y 1079 become 2C 01 37 04.
            QByteArray data(4 * count, '\0');
            for (qint32 i = 1; i <= count; ++i) {
                const QPoint at = MarkerPosition(i, 2);
                const int o = 4 * (i - 1);
                data[o] = char(at.x() & 0xFF);
                data[o + 1] = char((at.x() >> 8) & 0xFF);
                data[o + 2] = char(at.y() & 0xFF);
                data[o + 3] = char((at.y() >> 8) & 0xFF);
            }
            result = MarkerType2Draw_Func(data, 4 * count, count);
            if (result == 0) {
                for (qint32 i = 1; i <= count; ++i)
                    CopySent(i);
                Type2SentCount = count;
            }
        }
    }
    CloseProjector();
    frmImage().SetMarkerWaitTimer(false);
    EndBusy();
    return result;
}

bool MarkerWaitStep()
{
    if (Settings.MarkerDisplay != 1) {
        frmImage().SetMarkerWaitTimer(false);
        return false;
    }
    // Waiting events run first, so that the newest points are sent. They may change MarkerBusy,
    // which is why it is looked at only afterwards.
    QCoreApplication::processEvents();
    if (MarkerBusy)
        return false;
    MarkerBusy = true;
    const qint32 result = SendMarkers(false);
    if (result != 0) {
        // A drag still running would move points whose markers cannot
        // follow.
        frmImage().EndMouseDrag();
        MarkerPending = false;
    } else if (MarkerPending) {
        // The points changed during the send; collecting them again restarts the timer for another
        // step.
        frmImage().SetMarkerWaitTimer(false);
        if (UpdateMarkers(true, false) != 0)
            frmImage().EndMouseDrag();
        MarkerPending = false;
    }
    return true;
}

void SwitchMarkerModeOff()
{
    if (!MarkerModeOn)
        return;
    BeginBusy();
    if (OpenProjector()) {
        // Stopped before the switch-off, since a tick of the wait timer could switch marker mode
        // on again.
        frmImage().SetMarkerWaitTimer(false);
        frmImage().SetMarkerDrawTimer(false);
        MarkerModeOFF_Func();
    }
    CloseProjector();
    EndBusy();
}

} // namespace Qmsglobal
