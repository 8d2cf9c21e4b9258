/*
 * Converts between pixels and twips and places dialogs in the middle of a monitor. The twips
 * factors come from the primary screen, whichever monitor is concerned. To centre a form, the code
 * picks the monitor by overlap, computes the position in twips, then divides by the same factors
 * to move the form in pixels.
 */
#include "warpline/link/EnumMonitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace Qmsglobal {

double TwipsPerPixelX()
{
    // At 96 DPI this gives 1440 / 96 = 15, which is also the result without a screen or with a DPI
    // of zero.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

double TwipsPerPixelY()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

QRect ScreenWorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double tx = TwipsPerPixelX();
    const double ty = TwipsPerPixelY();
    if (!screen)
        return QRect(0, 0, 13500, 9000);
    const QRect area = screen->availableGeometry();
    const int left = int(std::lround((area.left() + 10) * tx));
    const int top = int(std::lround((area.top() + 10) * ty));
    // Computed from width() because QRect::right() is one pixel short of the edge. At 15 twips, a
    // 1920 pixel wide area from 0 gives left 150, right 28650 and width 28500.
    const int right = int(std::lround((area.left() + area.width() - 10) * tx));
    const int bottom = int(std::lround((area.top() + area.height() - 10) * ty));
    return QRect(left, top, right - left, bottom - top);
}

} // namespace Qmsglobal

namespace EnumMonitors {

QScreen* GetWindowMonitor(const QWidget* window)
{
    QScreen* best = nullptr;
    if (window) {
        const QRect frame = window->frameGeometry();
        qint64 bestArea = 0;
        for (QScreen* screen : QGuiApplication::screens()) {
            const QRect common = screen->geometry().intersected(frame);
            const qint64 area = qint64(common.width()) * common.height();
            // The strict comparison lets the first screen win a tie.
            if (common.isValid() && area > bestArea) {
                bestArea = area;
                best = screen;
            }
        }
    }
    return best ? best : QGuiApplication::primaryScreen();
}

QPoint CenteredPosition(const QRect& monitorPx, double twipsX, double twipsY, qint32 formWidth,
                        qint32 formHeight)
{
    const qint32 width = qint32(std::lround(monitorPx.width() * twipsX));
    const qint32 height = qint32(std::lround(monitorPx.height() * twipsY));
    // A 1920 pixel monitor at 0 with 15 twips and a form of 6000 gives 14400 - 3000 = 11400. A
    // form wider than the monitor starts left of it.
    const qint32 left =
        qint32(std::lround(monitorPx.left() * twipsX)) + (width / 2 - formWidth / 2);
    const qint32 top =
        qint32(std::lround(monitorPx.top() * twipsY)) + (height / 2 - formHeight / 2);
    return QPoint(left, top);
}

QScreen* CenterOnWindowMonitor(QWidget* form, const QWidget* window)
{
    QScreen* screen = GetWindowMonitor(window);
    // Without a form nothing moves, but the caller still gets the screen.
    if (!form || !screen)
        return screen;
    const double tx = Qmsglobal::TwipsPerPixelX();
    const double ty = Qmsglobal::TwipsPerPixelY();
    const QSize size = form->frameGeometry().size();
    const QPoint twips = CenteredPosition(screen->geometry(), tx, ty, qint32(size.width() * tx),
                                          qint32(size.height() * ty));
    form->move(qRound(twips.x() / tx), qRound(twips.y() / ty));
    return screen;
}

} // namespace EnumMonitors
