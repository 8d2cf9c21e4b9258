#include "warpline/link/EnumMonitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

#include "warpline/link/Units.h"
#include "warpline/model/Qmsglobal.h"

namespace Qmsglobal {

double TwipsPerPixelX()
{
    return Units::TwipsPerPixelX();
}

double TwipsPerPixelY()
{
    return Units::TwipsPerPixelY();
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
    const int right = int(std::lround((area.left() + area.width() - 10) * tx));
    const int bottom = int(std::lround((area.top() + area.height() - 10) * ty));
    return QRect(left, top, right - left, bottom - top);
}

WindowPlacement ComputeMainWindowPlacement(const QRect& work)
{
    ToolSettings& s = Settings;
    WindowPlacement p;
    p.caption = QStringLiteral("<Warpline 4 Lumora>");
    if (s.DemoMode == 1)
        p.caption += QStringLiteral(" (Debug) ");
    p.width = s.DialogSizeW > 13499 ? s.DialogSizeW : 13500;
    p.height = s.DialogSizeH > 8999 ? s.DialogSizeH : 9000;
    const qint64 right = qint64(work.x()) + work.width();
    const qint64 bottom = qint64(work.y()) + work.height();
    p.left =
        (s.DialogPosX >= work.x() && s.DialogPosX <= right - p.width) ? s.DialogPosX : work.x();
    p.top =
        (s.DialogPosY >= work.y() && s.DialogPosY <= bottom - p.height) ? s.DialogPosY : work.y();
    if (s.DialogWindowState != 2)
        s.DialogWindowState = 0;
    p.state = s.DialogWindowState;
    return p;
}

void InitMainWindow(QWidget* form)
{
    const WindowPlacement p = ComputeMainWindowPlacement(GetWorkArea());
    if (!form)
        return;
    form->setWindowTitle(p.caption);
    form->setGeometry(Units::ToPixels(p.left, p.top, p.width, p.height));
    if (p.state == 2)
        form->setWindowState(Qt::WindowMaximized);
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
    const qint32 left =
        qint32(std::lround(monitorPx.left() * twipsX)) + (width / 2 - formWidth / 2);
    const qint32 top =
        qint32(std::lround(monitorPx.top() * twipsY)) + (height / 2 - formHeight / 2);
    return QPoint(left, top);
}

QScreen* CenterOnWindowMonitor(QWidget* form, const QWidget* window)
{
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
