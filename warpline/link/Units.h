#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Twips and screen pixels. Positions and sizes of the tool's windows are
// kept in twips and converted only where a widget is placed: a twip value
// becomes pixels rounded half to even, a pixel value becomes twips as a
// double.
namespace Units {

// Twips per pixel: 1440 / the primary screen's logical DPI on each axis
// (15 at 96 dpi), or the fixed value a test set.
double TwipsPerPixelX();
double TwipsPerPixelY();
// Fixes both axes (tests); 0 or less goes back to the screen's values.
void SetFixedTwipsPerPixel(double twipsPerPixel);

int ToPixelsX(double twips);
int ToPixelsY(double twips);
double ToTwipsX(double pixels);
double ToTwipsY(double pixels);

// A rectangle of twips (left, top, width, height) in pixels.
QRect ToPixels(double left, double top, double width, double height);

} // namespace Units
