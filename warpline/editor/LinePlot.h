#pragma once

#include <QImage>
#include <QLineF>
#include <QVector>

#include <functional>
#include <vector>

class QPainter;
class QWidget;

namespace EditorDrawing {

// One-pixel solid lines (pixel coordinates of the image's logical size)
// straight into a 32-bit image, each clipped to the image first: the
// painter's cost per line is too high for grids of thousands of segments.
void PlotLines(QImage& image, const QVector<QLineF>& lines, QRgb colour);

// The segments (pixels) of the shown rows and columns through their
// points, whose positions x and y are twips by h + columns x v; with
// framed (an image inside the grid) the two outer rings stay unconnected.
QVector<QLineF> GridSegments(const std::vector<double>& x, const std::vector<double>& y,
                             qint32 columns, qint32 rows, bool framed,
                             const std::function<bool(qint32)>& rowShown,
                             const std::function<bool(qint32)>& columnShown);

// Three rectangle outlines one pixel apart (the painter's pen) about the
// area from (left + dx, top + dy) to (right - dx, bottom - dy), twips.
void DrawFrame(QPainter& painter, double left, double top, double right, double bottom,
               double dx, double dy);

// A view's retained image at the widget's size and pixel ratio, cleared to
// fill.
void ClearImage(QImage& image, const QWidget& widget, const QColor& fill);

} // namespace EditorDrawing
