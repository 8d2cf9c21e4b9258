#pragma once

#include <QImage>
#include <QLineF>
#include <QVector>

namespace EditorDrawing {

// One-pixel solid lines (pixel coordinates of the image's logical size)
// straight into a 32-bit image, each clipped to the image first: the
// painter's cost per line is too high for grids of thousands of segments.
void PlotLines(QImage& image, const QVector<QLineF>& lines, QRgb colour);

} // namespace EditorDrawing
