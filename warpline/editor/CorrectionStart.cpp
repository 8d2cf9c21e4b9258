// The start points of the correction view: the direction icons on the
// corners, edge middles or centre of the panel rectangle that drag the
// current kind's parameters.
#include <QWidget>

#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/PictureBox.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/Units.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/EditorServices.h"
#include "warpline/model/NumberRules.h"
#include "warpline/model/Selection.h"

namespace {

qint32 Nearest(double value)
{
    return qint32(NumberRules::RoundHalfEven(value));
}

// Direction by DataSplitType for the centre and the area move's corners:
// 0 both, 1 vertical, 2 horizontal, 3 (or anything else) none.
qint32 SplitDirection(qint32 dataSplit)
{
    // The result is a drag direction, 1 horizontal, 2 vertical, 3 both, 0 none. The numbers cross
    // over: data split 1 gives direction 2 and data split 2 gives direction 1.
    switch (dataSplit) {
    case 0: return 3;
    case 1: return 2;
    case 2: return 1;
    default: return 0;
    }
}

} // namespace

// Only the Used mark is cleared. Places and directions of the last build remain in unused entries,
// so Used has to be tested before they are read.
void frmImage::InitCorrectionStartList()
{
    for (int i = 0; i < 9; ++i) {
        m_CorrectionStartList[size_t(i)].Index = i;
        m_CorrectionStartList[size_t(i)].Used = 0;
    }
}

// Takes top before left and bottom before right, all in twips. An index outside 0 to 8 is ignored.
void frmImage::AddCorrectionStartList(qint32 index, qint32 direction, qint32 top, qint32 left,
                                      qint32 bottom, qint32 right)
{
    if (index < 0 || index > 8)
        return;
    CorrectionStartEntry& entry = m_CorrectionStartList[size_t(index)];
    entry.Top = top;
    entry.Left = left;
    entry.Bottom = bottom;
    entry.Right = right;
    entry.Direction = direction;
    // Any value but 0 counts as used.
    entry.Used = -1;
}

// The nine indices run in rows from 0 at the top left over 4 in the centre to 8 at the bottom
// right. The list depends on the view rectangle, the resolution, the kind and both splits, so it
// has to be built again when one of them changes, before icons are drawn or hit.
void frmImage::BuildCorrectionStartList()
{
    // 1.
    InitCorrectionStartList();
    const double L = m_ViewLeft;
    const double T = m_ViewTop;
    const double R = m_ViewRight;
    const double B = m_ViewBottom;
    const double W = m_Window->picDirectionSample->width() * Units::TwipsPerPixelX();
    const double H = m_Window->picDirectionSample->height() * Units::TwipsPerPixelY();
    // 2. The image area's offsets in view twips.
    const clsResolution& res =
        Qmsglobal::ResolutionList.Resolution(Qmsglobal::ResolutionList.CurrentID());
    double oX = 0, oY = 0, aX = 0, aY = 0;
    // Without an image size there is no scale to divide by; the offsets stay 0 and the shifted
    // places equal the plain ones.
    if (res.XImageSize != 0 && res.YImageSize != 0) {
        // Twips of the view per image pixel: a view 9600 wide for 1920 pixels gives 5, so an
        // offset of 100 pixels becomes 500 twips.
        const double sx = (R - L) / res.XImageSize;
        const double sy = (B - T) / res.YImageSize;
        oX = res.XImageOffset * sx;
        oY = res.YImageOffset * sy;
        aX = res.XImageOffsetAdj * sx;
        aY = res.YImageOffsetAdj * sy;
    }
    // Half the icon is taken off so that its middle lies on the edge: with L 1000 and W 300 the
    // icon starts at 850.
    const qint32 leftEdge = Nearest(L - W / 2);
    const qint32 rightEdge = Nearest(R - W / 2);
    const qint32 centreColumn = Nearest(((R + L) - W) / 2);
    const qint32 topEdge = Nearest(T - H / 2);
    const qint32 bottomEdge = Nearest(B - H / 2);
    const qint32 middleRow = Nearest(((B + T) - H) / 2);
    // The shifted places on the image frame.
    const qint32 shiftedLeft = Nearest(leftEdge + oX - aX);
    // Mirrors the left side: the offset moves both sides inwards and the adjustment moves them
    // back out. With oX 500 and aX 100 both end up 400 further in.
    const qint32 shiftedRight = Nearest(rightEdge - oX + aX);
    const qint32 shiftedTop = Nearest(topEdge + oY - aY);
    const qint32 shiftedBottom = Nearest(bottomEdge - oY + aY);

    // Takes left before top, the reverse of AddCorrectionStartList, and adds the icon size for the
    // far edges.
    const auto add = [this, W, H](qint32 index, qint32 direction, qint32 left, qint32 top) {
        AddCorrectionStartList(index, direction, top, left, Nearest(top + H), Nearest(left + W));
    };
    const auto addCorners = [&](qint32 direction, bool shifted) {
        add(0, direction, shifted ? shiftedLeft : leftEdge, shifted ? shiftedTop : topEdge);
        add(2, direction, shifted ? shiftedRight : rightEdge, shifted ? shiftedTop : topEdge);
        add(6, direction, shifted ? shiftedLeft : leftEdge, shifted ? shiftedBottom : bottomEdge);
        add(8, direction, shifted ? shiftedRight : rightEdge, shifted ? shiftedBottom : bottomEdge);
    };

    // 3.
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    const qint32 kind = data.CurrentCorrection();
    const qint32 split = data.SplitType();
    const qint32 dataSplit = data.DataSplitType();
    switch (kind) {
    case 0: // SkewTilt
    case 2: // WidthHeight
    case 3: // Bow
    case 5: // Linear
    {
        if (split == 3)
            break;
        // Size kinds drag an edge across itself, so the top middle moves vertically; the other two
        // kinds drag it along itself, so the top middle moves horizontally. The data split
        // restricts only those other two.
        const bool sizeKind = kind == 2 || kind == 5;
        if (split != 1 && (sizeKind || dataSplit == 0 || dataSplit == 2)) {
            const bool shifted = res.YImageOffset != 0;
            const qint32 direction = sizeKind ? 2 : 1;
            add(1, direction, centreColumn, shifted ? shiftedTop : topEdge);
            add(7, direction, centreColumn, shifted ? shiftedBottom : bottomEdge);
        }
        if (split != 2 && (sizeKind || dataSplit == 0 || dataSplit == 1)) {
            const bool shifted = res.XImageOffset != 0;
            const qint32 direction = sizeKind ? 1 : 2;
            add(3, direction, shifted ? shiftedLeft : leftEdge, middleRow);
            add(5, direction, shifted ? shiftedRight : rightEdge, middleRow);
        }
        break;
    }
    case 1: // KeyStone
    case 4: // PinCushion
        addCorners(3, res.XImageOffset != 0 || res.YImageOffset != 0);
        break;
    case 6: // Position: placed by the Position button's size, drawn by the
        // icon's, so it sits a little right of and below the centre.
        {
            const qint32 direction = SplitDirection(dataSplit);
            // The break leaves the switch with the list empty, so this kind offers no start point
            // under a split.
            if (split != 0 || direction == 0)
                break;
            const ImageButton* button = m_Window->picImage[11];
            const double bw = button->width() * Units::TwipsPerPixelX();
            const double bh = button->height() * Units::TwipsPerPixelY();
            // The icon's middle lies (W - bw) / 2 beside the panel's: with W 480 and bw 360 that
            // is 60 twips to the right.
            add(4, direction, Nearest(((R + L) - bw) / 2), Nearest(((B + T) - bh) / 2));
            break;
        }
    case 9: // area move
    {
        // Data split 1 gives six points that all move vertically: the four corners, top middle and
        // bottom middle. Data split 2 gives the corners with the left and right middles, all
        // horizontal.
        const qint32 direction = SplitDirection(dataSplit);
        if (direction != 0)
            addCorners(direction, false);
        if (dataSplit == 0 || dataSplit == 1) {
            add(1, 2, centreColumn, topEdge);
            add(7, 2, centreColumn, bottomEdge);
        }
        if (dataSplit == 0 || dataSplit == 2) {
            add(3, 1, leftEdge, middleRow);
            add(5, 1, rightEdge, middleRow);
        }
        break;
    }
    default: // the point kinds have none
        break;
    }
}

void frmImage::DrawCorrectionStartIcons()
{
    const double tx = Units::TwipsPerPixelX();
    const double ty = Units::TwipsPerPixelY();
    const QWidget* sample = m_Window->picDirectionSample;
    for (const CorrectionStartEntry& entry : m_CorrectionStartList) {
        if (!entry.Used)
            continue;
        // The direction doubles as the index of the picture in imgDirection. Places go from twips
        // to pixels here, while the sample's size is in pixels already.
        Qmsglobal::DrawListImageScaled(imgDirection, entry.Direction, m_SubImage,
                                       Nearest(entry.Left / tx), Nearest(entry.Top / ty),
                                       sample->width(), sample->height());
    }
}

// Expects view twips like the entries. The edges belong to the icon, and where icons overlap the
// lowest index wins.
qint32 frmImage::GetCorrectionStartPoint(double x, double y) const
{
    for (const CorrectionStartEntry& entry : m_CorrectionStartList)
        if (entry.Used && entry.Left <= x && x <= entry.Right && entry.Top <= y &&
            y <= entry.Bottom)
            return entry.Index;
    return -1;
}

bool frmImage::IsMovableHorizontal(qint32 startPoint, qint32 kind) const
{
    Q_UNUSED(kind);
    if (startPoint < 0 || startPoint > 8)
        return false;
    // Used is not looked at, so the index should come from GetCorrectionStartPoint; an unused
    // entry may still hold an old direction.
    const qint32 direction = m_CorrectionStartList[size_t(startPoint)].Direction;
    return direction == 1 || direction == 3;
}

bool frmImage::IsMovableVertical(qint32 startPoint, qint32 kind) const
{
    Q_UNUSED(kind);
    if (startPoint < 0 || startPoint > 8)
        return false;
    const qint32 direction = m_CorrectionStartList[size_t(startPoint)].Direction;
    return direction == 2 || direction == 3;
}

void frmImage::SetDefaultCorrectionStartPoint()
{
    // Without a start point the current one stays.
    for (const CorrectionStartEntry& entry : m_CorrectionStartList) {
        // The lowest used index wins, for example 1 for a kind with all four edge middles, or 3
        // where only the left and right ones are used.
        if (entry.Used) {
            Qmsglobal::CorrectionStartPoint = entry.Index;
            CheckCorrectionAreaMenu();
            return;
        }
    }
}

// Axis 0 asks for horizontal, any other value for vertical. Beside the icons the answer is false
// for both.
bool frmImage::IsMovableDirection(double x, double y, qint32 axis, qint32 kind) const
{
    const qint32 startPoint = GetCorrectionStartPoint(x, y);
    if (startPoint < 0 || startPoint > 8)
        return false;
    return axis != 0 ? IsMovableVertical(startPoint, kind) : IsMovableHorizontal(startPoint, kind);
}

void frmImage::UpdateCurrentCorrectionStartIcon(double x, double y)
{
    // The ninths of the panel, all bounds strict.
    const double L = m_ViewLeft, T = m_ViewTop, R = m_ViewRight, B = m_ViewBottom;
    // In a panel from 0 to 900, x 299 is column 0, 300 column 1 and 600 column 2. Places outside
    // the panel fall to the nearest outer column.
    const qint32 column = x < L + (R - L) / 3 ? 0 : x < R - (R - L) / 3 ? 1 : 2;
    const qint32 row = y < T + (B - T) / 3 ? 0 : y < B - (B - T) / 3 ? 1 : 2;
    Qmsglobal::CorrectionStartPoint = 3 * row + column;
    CheckCorrectionAreaMenu();
}

void frmImage::StartPointHover(float x, float y)
{
    // 1 and 2. The quadrant each start point edits.
    const qint32 startPoint = GetCorrectionStartPoint(x, y);
    // Kept before anything changes, so that moving on within the same icon, or leaving and
    // entering it again, causes no redraw.
    const qint32 old = Qmsglobal::CorrectionStartPoint;
    if (startPoint >= 0 && startPoint <= 8) {
        // The corners give quadrant 1 at the top left, 0 at the top right, 2 at the bottom left
        // and 3 at the bottom right. Top middle, left middle and centre count as 1, right middle
        // as 0, bottom middle as 2.
        static const qint32 kQuadrant[9] = {1, 1, 0, 1, 1, 0, 2, 2, 3};
        Qmsglobal::CurrentQuadrant = kQuadrant[startPoint];
        m_Window->setCursor(Qt::SizeAllCursor);
    } else {
        m_Window->setCursor(Qt::ArrowCursor);
    }
    // 3. Only a change of start point marks the quadrants anew.
    if (startPoint != -1 && startPoint != old) {
        Qmsglobal::CorrectionStartPoint = startPoint;
        // The Correction Area menu's mark follows at once, not at a press.
        CheckCorrectionAreaMenu();
        Qmsglobal::SetLinkedQuadrants(Qmsglobal::CurrentQuadrant,
                                      Qmsglobal::CorrectionData->SplitType());
        // Comes before Redraw, so that the icons are painted from a current list.
        BuildCorrectionStartList();
        Qmsglobal::UpdateSplitArea();
        Redraw();
    }
}

void frmImage::StartPointPress(float x, float y)
{
    // 1. Beside the start points a press does nothing with these kinds.
    if (GetCorrectionStartPoint(x, y) < 0)
        return;
    // 2 and 3.
    const qint32 kind = Qmsglobal::CorrectionData->CurrentCorrection();
    // A point that moves only vertically locks the drag to 2, one that moves only horizontally to
    // 1. With direction 3 the lock keeps the value it had before the press.
    if (!IsMovableDirection(x, y, 0, kind))
        gDragAxisLock = 2;
    else if (!IsMovableDirection(x, y, 1, kind))
        gDragAxisLock = 1;
    gPointDragging = true;
    // 4 to 7. The ninth of the press, not the icon, becomes current; the
    // quadrant is the press's about the panel centre. Nothing is sent.
    UpdateCurrentCorrectionStartIcon(gDragStartX, gDragStartY);
    const double cx = (double(m_ViewLeft) + m_ViewRight) / 2;
    const double cy = (double(m_ViewTop) + m_ViewBottom) / 2;
    Qmsglobal::SetCurrentQuadrant(cx, cy, gDragStartX, gDragStartY);
    Qmsglobal::SetLinkedQuadrants(Qmsglobal::CurrentQuadrant,
                                  Qmsglobal::CorrectionData->SplitType());
    // Only now, because the tests above had to read the list the pressed icon was drawn from.
    BuildCorrectionStartList();
    Qmsglobal::UpdateSplitArea();
    Redraw();
}
