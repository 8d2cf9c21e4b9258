// The warp light table: cubic curves along the rows and columns of the
// correction grid and their inverses turn node positions into the table a
// projector's warp unit reads. Pure arithmetic on fixed static tables:
// nothing is allocated, one calculation at a time.
#include "libs/ormalink/Internal.h"

namespace ormalink {

namespace {

constexpr int kMaxColumns = 257;
constexpr int kMaxRows = 137;
constexpr int kMaxKnots = 257;
constexpr int kBaseCell = 16;

struct Segment
{
    double a, b, c, d;
};

struct Setup
{
    int r = 1;
    int dotSpacing = 16;
    int gridH = 2;
    int gridV = 2;
    double xLow = -1024, xHigh = 3068, yLow = -1024, yHigh = 3071;
    int panelFlag = 0;
    double knotX[kMaxColumns] = {};
    double knotY[kMaxRows] = {};
};

Setup g_setup;
// Node positions by node (row, column), and by column (column, row) for
// contiguous column knots.
double g_nodeX[kMaxRows][kMaxColumns];
double g_nodeY[kMaxRows][kMaxColumns];
double g_colX[kMaxColumns][kMaxRows];
double g_colY[kMaxColumns][kMaxRows];
Segment g_rowCurves[kMaxRows][kMaxColumns - 1];
Segment g_colCurves[kMaxColumns][kMaxRows - 1];
Segment g_inverseY[kMaxColumns][kMaxRows - 1];
Segment g_inverseX[kMaxColumns - 1];
// Row crossings YR(gx, gy), and the values of the inverse curves.
double g_rowCross[kMaxColumns][kMaxRows];
double g_colCross[kMaxColumns];
double g_values[kMaxKnots];
double g_resultX[kMaxRows][kMaxColumns];
double g_resultY[kMaxRows][kMaxColumns];

// The segment of t over knots p(0 .. n-1): the first s with t < p(s + 1),
// else the last. The search starts at cursor, the segment of an earlier
// smaller t (the first match of a larger t is never before it), and leaves
// the segment there; 0 searches from the start.
double Evaluate(const Segment* curve, const double* p, int n, double t, int& cursor)
{
    const int last = n >= 2 ? n - 2 : 0;
    int s = cursor;
    while (s < last && !(t < p[s + 1]))
        ++s;
    cursor = s;
    const Segment& g = curve[s];
    const double u = t - p[s];
    return g.a + u * (g.b + u * (g.c + u * g.d));
}

// Clamps a computed or limit value into [low, high].
double Clamp(double v, double low, double high)
{
    return v < low ? low : v > high ? high : v;
}

// One table value: position t against the crossings p(0 .. n-1) and the
// inverse curve over them.
double TableValue(double t, const double* p, int n, const Segment* inverse, double low, double high,
                  int& cursor)
{
    double v;
    if (t - p[0] < -4.0 * (p[1] - p[0]))
        v = low;
    else if (t - p[n - 1] > 4.0 * (p[n - 1] - p[n - 2]))
        v = high;
    else
        v = t + Evaluate(inverse, p, n, t, cursor);
    return Clamp(v, low, high);
}

// Search cursors: per row, per column, and within one row.
int g_rowCursor[kMaxRows];
int g_colCursor[kMaxColumns];
int g_colCursor2[kMaxColumns];

} // namespace

// The segment spline: curvatures from the local three rows of the
// curvature system around each knot (the terms two knots away dropped).
int SplineSegments(const double* x, const double* y, int n, Segment* out)
{
    if (n < 2) {
        out[0] = Segment{y[0], 0, 0, 0};
        return 1;
    }
    if (n > kMaxKnots)
        n = kMaxKnots;
    double h[kMaxKnots], D[kMaxKnots];
    for (int k = 0; k + 1 < n; ++k) {
        h[k] = x[k + 1] - x[k];
        D[k] = (y[k + 1] - y[k]) / h[k];
    }
    double H[kMaxKnots + 1], S[kMaxKnots + 1];
    H[0] = h[0];
    S[0] = D[0];
    for (int k = 1; k < n; ++k) {
        H[k] = h[k - 1];
        S[k] = D[k - 1];
    }
    H[n] = h[n - 2];
    S[n] = D[n - 2];
    // Rows -1 .. n, stored at index + 1; rows -1 and n copy rows 0 and n-1.
    double L[kMaxKnots + 2], M[kMaxKnots + 2], U[kMaxKnots + 2], R[kMaxKnots + 2];
    for (int k = 0; k < n; ++k) {
        L[k + 1] = H[k];
        M[k + 1] = 2.0 * (H[k] + H[k + 1]);
        U[k + 1] = H[k + 1];
        R[k + 1] = 3.0 * (S[k + 1] - S[k]);
    }
    L[0] = L[1], M[0] = M[1], U[0] = U[1], R[0] = R[1];
    L[n + 1] = L[n], M[n + 1] = M[n], U[n + 1] = U[n], R[n + 1] = R[n];
    double c[kMaxKnots];
    for (int k = 0; k < n; ++k) {
        const int i = k + 1;
        const double num =
            R[i] * M[i - 1] * M[i + 1] - L[i] * M[i + 1] * R[i - 1] - U[i] * M[i - 1] * R[i + 1];
        const double den =
            M[i - 1] * M[i] * M[i + 1] - L[i] * M[i + 1] * U[i - 1] - U[i] * M[i - 1] * L[i + 1];
        c[k] = num / den;
    }
    for (int k = 0; k + 1 < n; ++k) {
        Segment& s = out[k];
        s.a = y[k];
        s.c = c[k];
        s.d = (c[k + 1] - c[k]) / (3.0 * h[k]);
        s.b = D[k] - (c[k] + s.d * h[k]) * h[k];
    }
    return n - 1;
}

} // namespace ormalink

using namespace ormalink;

extern "C" {

int CalcWpLightTableInit(int panelFlag, int dotSpacing, int gridH, int gridV)
{
    Setup& s = g_setup;
    s.r = dotSpacing / kBaseCell;
    s.dotSpacing = dotSpacing;
    s.gridH = gridH;
    s.gridV = gridV;
    s.panelFlag = panelFlag;
    if (panelFlag == 0) {
        s.xLow = -1024, s.xHigh = 3068, s.yLow = -1024, s.yHigh = 3071;
    } else {
        s.xLow = -2048, s.xHigh = 6128, s.yLow = -2048, s.yHigh = 6128;
    }
    for (int i = 0; i < gridH && i < kMaxColumns; ++i)
        s.knotX[i] = static_cast<double>(i) * dotSpacing;
    for (int i = 0; i < gridV && i < kMaxRows; ++i)
        s.knotY[i] = static_cast<double>(i) * dotSpacing;
    return 0;
}

int CalcWpLightTable(float* xValues, float* yValues)
{
    const Setup& s = g_setup;
    const int W = s.gridH;
    const int V = s.gridV;
    const double ds = s.dotSpacing;
    for (int gy = 0; gy < V; ++gy) {
        for (int gx = 0; gx < W; ++gx) {
            const int i = gy * W + gx;
            g_nodeX[gy][gx] = g_colX[gx][gy] = xValues[i];
            g_nodeY[gy][gx] = g_colY[gx][gy] = yValues[i];
        }
    }
    // Y along each row as a function of X, X down each column of Y.
    for (int gy = 0; gy < V; ++gy)
        SplineSegments(g_nodeX[gy], g_nodeY[gy], W, g_rowCurves[gy]);
    for (int gx = 0; gx < W; ++gx)
        SplineSegments(g_colY[gx], g_colX[gx], V, g_colCurves[gx]);
    // Where each row crosses the regular column x, and the inverse Y curve
    // of that column.
    for (int gy = 0; gy < V; ++gy)
        g_rowCursor[gy] = 0;
    for (int gx = 0; gx < W; ++gx) {
        const double x = gx * ds;
        for (int gy = 0; gy < V; ++gy) {
            g_rowCross[gx][gy] = Evaluate(g_rowCurves[gy], g_nodeX[gy], W, x, g_rowCursor[gy]);
            g_values[gy] = s.knotY[gy] - g_rowCross[gx][gy];
        }
        SplineSegments(g_rowCross[gx], g_values, V, g_inverseY[gx]);
    }
    for (int gx = 0; gx < W; ++gx)
        g_colCursor[gx] = g_colCursor2[gx] = 0;
    for (int gy = 0; gy < V; ++gy) {
        const double y = gy * ds;
        for (int gx = 0; gx < W; ++gx) {
            g_colCross[gx] = Evaluate(g_colCurves[gx], g_colY[gx], V, y, g_colCursor[gx]);
            g_values[gx] = s.knotX[gx] - g_colCross[gx];
        }
        SplineSegments(g_colCross, g_values, W, g_inverseX);
        int rowCursor = 0;
        for (int gx = 0; gx < W; ++gx) {
            const double x = gx * ds;
            g_resultX[gy][gx] =
                TableValue(x, g_colCross, W, g_inverseX, s.xLow, s.xHigh, rowCursor);
            g_resultY[gy][gx] =
                TableValue(y, g_rowCross[gx], V, g_inverseY[gx], s.yLow, s.yHigh, g_colCursor2[gx]);
        }
    }
    for (int gy = 0; gy < V; ++gy) {
        for (int gx = 0; gx < W; ++gx) {
            xValues[gy * W + gx] = static_cast<float>(g_resultX[gy][gx]);
            yValues[gy * W + gx] = static_cast<float>(g_resultY[gy][gx]);
        }
    }
    return 0;
}

int CalcSplineSegments(const double* x, const double* y, int n, double* records)
{
    static Segment segments[kMaxKnots];
    const int count = SplineSegments(x, y, n, segments);
    for (int k = 0; k < count; ++k) {
        records[4 * k] = segments[k].a;
        records[4 * k + 1] = segments[k].b;
        records[4 * k + 2] = segments[k].c;
        records[4 * k + 3] = segments[k].d;
    }
    return count;
}

} // extern "C"
