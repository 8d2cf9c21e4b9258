/*
 * Centres a form on the monitor that shows the largest part of another window. The monitor is
 * picked by overlap in pixels, the centring is done on whole twips, and the result is turned back
 * into pixels for the move, so both twips factors must be non-zero.
 */
#include "warpline/app/EnumMonitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

#include "warpline/app/Qmsstart.h"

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
            // The comparison is strict: of two equal overlaps the earlier screen stays. A window
            // that is null or on no screen falls through to the primary one.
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
    // With 15 twips per pixel, a monitor 1920 wide at left 1920 and a form of 6000 twips: 28800 +
    // (14400 - 3000) = 40200 twips, which is pixel 2680.
    const qint32 left =
        qint32(std::lround(monitorPx.left() * twipsX)) + (width / 2 - formWidth / 2);
    const qint32 top =
        qint32(std::lround(monitorPx.top() * twipsY)) + (height / 2 - formHeight / 2);
    return QPoint(left, top);
}

QScreen* CenterOnWindowMonitor(QWidget* form, const QWidget* window)
{
    // The screen is returned even when there is no form to move.
    QScreen* screen = GetWindowMonitor(window);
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
