#pragma once

#include <QRect>

class QScreen;
class QWidget;

// The screen's twips and work area.
namespace Qmsglobal {

// Twips per pixel of the screen (1440 / logical DPI), horizontally and
// vertically.
double TwipsPerPixelX();
double TwipsPerPixelY();
// The work area of the screen in twips, 10 pixels inside on every side
// (right and bottom exclusive).
QRect ScreenWorkArea();

} // namespace Qmsglobal

// The monitor of a window and the centring of dialogs on it.
namespace EnumMonitors {

// The screen that holds most of the window (the primary screen when the
// window lies on none, or for no window).
QScreen* GetWindowMonitor(const QWidget* window);
// The left and top (twips) that centre a form of the given size (twips)
// on a monitor rectangle (pixels): the monitor rectangle, not the work
// area, with integer halves cut toward zero.
QPoint CenteredPosition(const QRect& monitorPx, double twipsX, double twipsY, qint32 formWidth,
                        qint32 formHeight);
// Moves the form to the centre of the monitor of the window.
QScreen* CenterOnWindowMonitor(QWidget* form, const QWidget* window);

} // namespace EnumMonitors
