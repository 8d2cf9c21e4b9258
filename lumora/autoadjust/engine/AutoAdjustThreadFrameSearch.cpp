/*
 * Finds the four corners of the projected picture in a captured frame. LoadFrame spreads the image
 * over three colour planes, binarizeImage reduces them to a black and white mask, and frameSearch
 * walks outlines in that mask until one is long enough to yield corners. SearchLoadedFrame runs
 * the last two and stores the result as frame records. The steps hand their data on through
 * members (planes, mask, work buffers), so they have to run in this order. Planes and buffers are
 * indexed column first, [x][y].
 */
#include "autoadjust/engine/AutoAdjustThread.h"

#include "autoadjust/engine/AutoAdjustBuffers.h"
#include "autoadjust/engine/AutoAdjustCaptureFrame.h"
#include "autoadjust/engine/AutoAdjustTrace.h"

#include <cmath>
#include <cstring>

// The mask of the lit area and the search of the four corners of the
// topmost large figure in it.

namespace {

constexpr int kWidth = AutoAdjustThread::PlaneWidth;
constexpr int kHeight = AutoAdjustThread::PlaneHeight;
constexpr int kPixels = kWidth * kHeight;
// A filled rectangle of w by h has 2(w + h) - 4 outline points, so 150 by 100 gives 496 and is
// dropped, while 152 by 100 gives 500 and is kept.
constexpr int kMinOutline = 500;
// Directions are taken between outline points this far apart, because a single step between
// neighbours knows only multiples of 45 degrees.
constexpr int kAngleSpan = 10;
// A turn below this value belongs to a corner. Turns are negative at outward corners because the
// outline is walked down, right, up and left, which with y growing downwards is 90, 0, 270 and 180
// degrees.
constexpr int kCornerTurn = -45;
constexpr int kCornerStart = -44;

// The eight neighbours in the order they are tried, by the position of the
// previous point relative to the current one.
struct Step
{
    int dx;
    int dy;
};
// The four tables go round the current point in the same turning direction, which keeps the walk
// on the outer edge of the figure. With the previous point above, down left, down and down right
// come first, so a left side is followed downwards.
constexpr Step kOrderUp[8] = {{-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}};
constexpr Step kOrderLeft[8] = {{1, 1},   {1, 0},  {1, -1}, {0, -1},
                                {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}};
constexpr Step kOrderDown[8] = {{1, -1}, {0, -1}, {-1, -1}, {-1, 0},
                                {-1, 1}, {0, 1},  {1, 1},   {1, 0}};
constexpr Step kOrderRight[8] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1},
                                 {1, 1},   {1, 0},  {1, -1}, {0, -1}};

// a and b are the previous point minus the current one, each -1 to 1 and not both 0. A straight
// side and one diagonal share a table; (1, 0) and (1, -1) are what remains for kOrderRight.
const Step* OrderFor(int a, int b)
{
    if ((a == -1 && b == -1) || (a == 0 && b == -1))
        return kOrderUp;
    if ((a == -1 && b == 0) || (a == -1 && b == 1))
        return kOrderLeft;
    if ((a == 0 && b == 1) || (a == 1 && b == 1))
        return kOrderDown;
    return kOrderRight;
}

} // namespace

// Fills planeMask with 255 or 0 and returns the grey threshold p. The threshold comes from the
// histogram in three steps: the best split into two classes, the dark peak up to that split, and
// the lowest averaged count between the two. p is never below 5, so a black picture gives an empty
// mask.
int AutoAdjustThread::binarizeImage()
{
    CAutoAdjustBuffers& buf = *buffers;
    std::memset(planeMask, 0, sizeof planeMask);

    long long hist[256] = {};
    for (int x = 0; x < kWidth; ++x) {
        for (int y = 0; y < kHeight; ++y) {
            const int g = int((planeR[x][y] + planeG[x][y] + planeB[x][y]) / 3);
            // The histogram has 256 bins, so its index is clamped; grayImage keeps the unclamped
            // mean.
            const int v = qBound(0, g, 255);
            buf.grayImage[x][y] = g;
            ++hist[v];
        }
        buf.grayImage[x][kHeight] = 0;
    }

    // 1 2 1 / 2 4 2 / 1 2 1 over 16; neighbours left of or above the
    // picture count 0; the last column and row stay 0.
    std::memset(buf.smoothImage, 0, sizeof buf.smoothImage);
    for (int x = 0; x < kWidth - 1; ++x) {
        const int* left = x > 0 ? buf.grayImage[x - 1] : nullptr;
        const int* mid = buf.grayImage[x];
        const int* right = buf.grayImage[x + 1];
        for (int y = 0; y < kHeight - 1; ++y) {
            auto column = [y](const int* c) {
                if (!c)
                    return 0;
                return (y > 0 ? c[y - 1] : 0) + 2 * c[y] + c[y + 1];
            };
            // The weights add up to 16, so an even area keeps its level, but the first column and
            // row darken: 160 everywhere gives (960 + 480) / 16 = 90 at (0, 0).
            buf.smoothImage[x][y] = (column(left) + 2 * column(mid) + column(right)) / 16;
        }
    }

    // Moving average over nine bins, fewer at the top end.
    long long average[256] = {};
    // Bins 0 to 4 keep an average of 0 and bin 0 enters no window, so a large share of pure black
    // cannot become the dark peak. At 255 the window is 251 to 255 and the count is 5.
    for (int i = 5; i < 256; ++i) {
        long long sum = 0;
        int count = 0;
        for (int k = i - 4; k <= i + 4 && k < 256; ++k) {
            sum += hist[k];
            ++count;
        }
        average[i] = sum / count;
    }

    // The class split with the highest (w0 w1 (mu0 - mu1))^2.
    double totalSum = 0;
    for (int v = 0; v < 256; ++v)
        totalSum += double(v) * hist[v];
    double w0 = 0;
    double sum0 = 0;
    double best = 0;
    int split = 0;
    // After step t the lower class holds the levels 0 to t - 1. An empty class has weight 0 and so
    // scores 0, which leaves split at 0 for a picture of a single level.
    for (int t = 1; t <= 256; ++t) {
        w0 += hist[t - 1];
        sum0 += double(t - 1) * hist[t - 1];
        const double w1 = kPixels - w0;
        const double mu0 = w0 > 0 ? sum0 / w0 : 0;
        const double mu1 = w1 > 0 ? (totalSum - sum0) / w1 : 0;
        const double product = w0 * w1 * (mu0 - mu1);
        const double score = product * product;
        if (score > best) {
            best = score;
            split = t - 1;
        }
    }

    // The valley between the dark peak and the split.
    int p = 5;
    if (split > 5) {
        for (int i = 5; i <= split; ++i)
            if (average[i] > average[p])
                p = i;
    }
    // Goes down the bright side of the peak while the averages keep falling. If that runs past the
    // split, p stands; otherwise the lowest average up to the split is taken, the first one on a
    // tie.
    while (p < 255 && average[p + 1] < average[p])
        ++p;
    if (p <= split) {
        int low = p;
        for (int i = p; i <= split; ++i)
            if (average[i] < average[low])
                low = i;
        p = low;
    }

    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y)
            planeMask[x][y] = buf.smoothImage[x][y] > p ? 255.0 : 0.0;
    return p;
}

// Direction of (dx, dy) in whole degrees, 0 to 360; with y growing downwards (0, 10) gives 90 and
// (0, -10) gives 270. Rounding can yield 360 as well as 0, which the wrap of the turns in
// frameSearch evens out.
int AutoAdjustThread::calcAngle(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return 0;
    double angle = std::atan2(double(dy), double(dx)) * 180.0 / M_PI;
    if (angle < 0)
        angle += 360.0;
    return int(angle + 0.5);
}

// Clears each row from its leftmost to its rightmost marked point, so the inside of a rejected
// figure goes with its outline. Rows without a mark still have their minimum above their maximum
// and are skipped.
void AutoAdjustThread::eraseMarkedRows()
{
    CAutoAdjustBuffers& buf = *buffers;
    for (int y = 1; y <= kHeight; ++y) {
        if (buf.markMin[y] > buf.markMax[y])
            continue;
        for (int x = buf.markMin[y]; x <= buf.markMax[y]; ++x)
            buf.binImage[x][y] = 0;
    }
}

// Writes the corners in the order top left, bottom left, bottom right, top right and returns 0. On
// ResultFrameNotFound both arrays are left untouched. The coordinates count from 1, as in
// binImage.
int AutoAdjustThread::frameSearch(int verteX[4], int verteY[4])
{
    CAutoAdjustBuffers& buf = *buffers;
    std::memset(buf.binImage, 0, sizeof buf.binImage);
    std::memset(buf.contourMark, 0, sizeof buf.contourMark);
    for (int y = 0; y < kHeight + 2; ++y) {
        buf.markMin[y] = kWidth + 2;
        buf.markMax[y] = -1;
    }
    int cornerX[4] = {};
    int cornerY[4] = {};

    // The shift by one leaves a border of zeros around the picture, so the neighbour tests below
    // need no range checks.
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y)
            buf.binImage[x + 1][y + 1] = planeMask[x][y] > 128.0 ? 1 : 0;

    auto mark = [&buf](int x, int y) {
        buf.contourMark[x][y] = 1;
        if (x < buf.markMin[y])
            buf.markMin[y] = x;
        if (x > buf.markMax[y])
            buf.markMax[y] = x;
    };

    // Everything above and left of a start point is 0 (an erased figure
    // only clears), so each new scan goes on from the last start.
    int scanY = 1;
    int scanX = 1;
    int count = 0;
    for (;;) {
        int sx = 0;
        int sy = 0;
        for (int y = scanY; y <= kHeight && !sy; ++y) {
            for (int x = y == scanY ? scanX : 1; x <= kWidth; ++x) {
                if (buf.binImage[x][y]) {
                    sx = x;
                    sy = y;
                    break;
                }
            }
        }
        if (!sy)
            return ResultFrameNotFound;
        scanX = sx;
        scanY = sy;
        mark(sx, sy);
        buf.contourPoints[0][0] = sx;
        buf.contourPoints[0][1] = sy;

        // The start is the first set point in reading order, so its left neighbour and the row
        // above are 0 and four directions are enough.
        const Step second[4] = {{-1, 1}, {0, 1}, {1, 1}, {1, 0}};
        int cx = 0;
        int cy = 0;
        bool found = false;
        for (const Step& s : second) {
            if (buf.binImage[sx + s.dx][sy + s.dy]) {
                cx = sx + s.dx;
                cy = sy + s.dy;
                found = true;
                break;
            }
        }
        if (!found) {
            // A single point has no outline. Erasing clears at least the start point, so each
            // rejected figure leaves fewer set points and the scan comes to an end.
            eraseMarkedRows();
            continue;
        }
        mark(cx, cy);
        buf.contourPoints[1][0] = cx;
        buf.contourPoints[1][1] = cy;
        int n = 2;
        int px = sx;
        int py = sy;
        bool closed = false;
        while (n < CAutoAdjustBuffers::ContourLimit) {
            // The previous point is itself set, so the eight tries find it at the latest; a line
            // one point wide is walked back this way.
            const Step* order = OrderFor(px - cx, py - cy);
            int nx = px;
            int ny = py;
            for (int k = 0; k < 8; ++k) {
                const int tx = cx + order[k].dx;
                const int ty = cy + order[k].dy;
                if (buf.binImage[tx][ty]) {
                    nx = tx;
                    ny = ty;
                    break;
                }
            }
            mark(nx, ny);
            buf.contourPoints[n][0] = nx;
            buf.contourPoints[n][1] = ny;
            ++n;
            px = cx;
            py = cy;
            cx = nx;
            cy = ny;
            if (cx == sx && cy == sy) {
                closed = true;
                break;
            }
        }
        // A trace that fills its buffer without closing finds no frame.
        if (!closed)
            return ResultFrameNotFound;
        // The closing point repeats the start and is not counted: two lone points are stored as
        // three entries and give a count of 2.
        count = n - 1;
        if (count < kMinOutline) {
            eraseMarkedRows();
            continue;
        }
        break;
    }

    AA_TRACE("frameSearch", "%s %d", "TextEdit: Frame Count", count);
    for (int k = 0; k < count; ++k)
        AA_TRACE("frameSearch", "%s %4d %3d %3d", "TextEdit:", k, buf.contourPoints[k][0],
                 buf.contourPoints[k][1]);

    for (int k = 0; k < count; ++k) {
        const int j = (k + kAngleSpan) % count;
        buf.contourAngle[k] = calcAngle(buf.contourPoints[j][0] - buf.contourPoints[k][0],
                                        buf.contourPoints[j][1] - buf.contourPoints[k][1]);
    }
    for (int k = 0; k < count; ++k) {
        // Compares the direction from k to k + 10 with that from k + 10 to k + 20. The wrap keeps
        // the turn within -180 to 180: from right (0) to up (270) is 270, which becomes -90.
        int turn = buf.contourAngle[(k + kAngleSpan) % count] - buf.contourAngle[k];
        if (turn > 180)
            turn -= 360;
        else if (turn < -180)
            turn += 360;
        buf.contourTurn[k] = turn;
    }

    // Starting outside a corner keeps a run that crosses the end of the outline from being counted
    // as two corners.
    int k0 = count;
    for (int k = 0; k < count; ++k) {
        if (buf.contourTurn[k] >= kCornerStart) {
            k0 = k;
            break;
        }
    }
    int corners = 0;
    int runFirst = -1;
    int runLast = -1;
    // Goes one full round and visits k0 twice, so that a run reaching the end of the round is
    // still closed.
    for (int s = k0; s <= k0 + count && corners < 4; ++s) {
        if (buf.contourTurn[s % count] < kCornerTurn) {
            if (runFirst < 0)
                runFirst = s;
            runLast = s;
        } else if (runFirst >= 0) {
            // The turn stored at k happens at point k + 10, hence the added span. A run from 95 to
            // 105 has its middle at 100 and puts the corner at point 110.
            const int at = ((runFirst + runLast) / 2 + kAngleSpan) % count;
            cornerX[corners] = buf.contourPoints[at][0];
            cornerY[corners] = buf.contourPoints[at][1];
            ++corners;
            runFirst = -1;
        }
    }
    // Fewer than four corners would give a corner of (0, 0) and a wrong
    // frame.
    if (corners < 4)
        return ResultFrameNotFound;

    // x + y is smallest at the top left and largest at the bottom right. Of the two corners left
    // over, the smaller x is taken as bottom left and the larger as top right.
    int topLeft = 0;
    int bottomRight = 0;
    int smallest = 32767;
    int largest = 0;
    for (int i = 0; i < 4; ++i) {
        const int sum = cornerX[i] + cornerY[i];
        if (sum < smallest) {
            smallest = sum;
            topLeft = i;
        }
        if (sum > largest) {
            largest = sum;
            bottomRight = i;
        }
    }
    int bottomLeft = 0;
    int topRight = 0;
    int leftX = 32767;
    int rightX = 0;
    bool leftFound = false;
    bool rightFound = false;
    for (int i = 0; i < 4; ++i) {
        if (i == topLeft || i == bottomRight)
            continue;
        if (cornerX[i] < leftX) {
            leftX = cornerX[i];
            bottomLeft = i;
            leftFound = true;
        }
        if (cornerX[i] > rightX) {
            rightX = cornerX[i];
            topRight = i;
            rightFound = true;
        }
    }
    if (!leftFound)
        bottomLeft = 0;
    if (!rightFound)
        topRight = 0;
    // Two corners of one x: the first is bottom left, the second top right.
    if (bottomLeft == topRight) {
        for (int i = 0; i < 4; ++i)
            if (i != topLeft && i != bottomRight && i != bottomLeft)
                topRight = i;
    }

    // The corners are moved inwards, off the traced edge: a top left of (100, 80) becomes (102,
    // 82), a bottom right of (500, 400) becomes (496, 396).
    verteX[0] = cornerX[topLeft] + 2;
    verteX[1] = cornerX[bottomLeft] + 2;
    verteX[2] = cornerX[bottomRight] - 4;
    verteX[3] = cornerX[topRight] - 4;
    verteY[0] = cornerY[topLeft] + 2;
    verteY[1] = cornerY[bottomLeft] - 4;
    verteY[2] = cornerY[bottomRight] - 4;
    verteY[3] = cornerY[topRight] + 3;
    // A figure that touches the picture's edge would move a corner out of
    // it: the corners stay in the bordered picture (1 to 640, 1 to 480).
    for (int i = 0; i < 4; ++i) {
        verteX[i] = qBound(1, verteX[i], kWidth);
        verteY[i] = qBound(1, verteY[i], kHeight);
    }
    return 0;
}

// Expects three bytes per pixel from ToCaptureFrame. A null image fills the planes with 0, which
// later ends in ResultFrameNotFound.
void AutoAdjustThread::LoadFrame(const QImage& frame)
{
    const QImage rgb = ToCaptureFrame(frame);
    for (int y = 0; y < PlaneHeight; ++y) {
        const uchar* line = rgb.isNull() ? nullptr : rgb.constScanLine(y);
        for (int x = 0; x < PlaneWidth; ++x) {
            planeR[x][y] = line ? line[3 * x] : 0;
            planeG[x][y] = line ? line[3 * x + 1] : 0;
            planeB[x][y] = line ? line[3 * x + 2] : 0;
        }
    }
}

// Needs the planes filled by LoadFrame. If no frame is found, the stored frames, the layout and
// the blend range keep their earlier values.
int AutoAdjustThread::SearchLoadedFrame(int blendRangeValue, int verteX[4], int verteY[4])
{
    binarizeImage();
    const int r = frameSearch(verteX, verteY);
    if (r)
        return r;
    FrameRecord record;
    // The width is measured along the bottom edge and the height along the left edge.
    record.Width = std::abs(verteX[1] - verteX[2]);
    record.Height = std::abs(verteY[1] - verteY[0]);
    record.StartX = verteX[0];
    record.StartY = verteY[0];
    std::memcpy(record.VerteX, verteX, sizeof record.VerteX);
    std::memcpy(record.VerteY, verteY, sizeof record.VerteY);
    frameAll = record;
    framePJ1 = record;
    framePJ2 = record;
    // The second half starts in the middle of the frame: a start of 100 and a width of 400 give
    // 300.
    framePJ2.StartX += record.Width / 2;
    decideLayout();
    blendRange = blendRangeValue;
    placeMeasuringPoints();
    return 0;
}
