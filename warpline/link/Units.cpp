/*
 * Converts between twips and screen pixels with one factor per axis, which is looked up again on
 * each call, so a changed primary screen or fixed value takes effect at once.
 */
#include "warpline/link/Units.h"

#include <QGuiApplication>
#include <QScreen>

#include "warpline/model/NumberRules.h"

namespace Units {

namespace {
double g_Fixed = 0;

double FromDpi(bool horizontal)
{
    if (g_Fixed > 0)
        return g_Fixed;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi =
        screen ? (horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY())
               : 96.0;
    // A twip is 1/1440 inch: 96 dpi gives 15 twips per pixel, 144 dpi gives 10.
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}
} // namespace

double TwipsPerPixelX()
{
    return FromDpi(true);
}

double TwipsPerPixelY()
{
    return FromDpi(false);
}

void SetFixedTwipsPerPixel(double twipsPerPixel)
{
    g_Fixed = twipsPerPixel > 0 ? twipsPerPixel : 0;
}

int ToPixelsX(double twips)
{
    return int(NumberRules::RoundHalfEven(twips / TwipsPerPixelX()));
}

int ToPixelsY(double twips)
{
    return int(NumberRules::RoundHalfEven(twips / TwipsPerPixelY()));
}

double ToTwipsX(double pixels)
{
    return pixels * TwipsPerPixelX();
}

double ToTwipsY(double pixels)
{
    return pixels * TwipsPerPixelY();
}

QRect ToPixels(double left, double top, double width, double height)
{
    // Width and height are rounded on their own, not from the right and bottom edges: at 15, left
    // 8 and width 8 both become 1.
    return QRect(ToPixelsX(left), ToPixelsY(top), ToPixelsX(width), ToPixelsY(height));
}

} // namespace Units
