/*
 * Draws a test pattern laid out in 800 x 600 design units and stretched over the monitor the
 * window stands on. Monitor pixels become twips, the design units are scaled in twips, and Render
 * turns the result back into pixels. Redraw and Inidraw make the picture, and paintEvent only
 * copies it; before either has run the window is plain black. A timer watches for a move to
 * another monitor and then has the pattern drawn anew.
 */
#include "warpline/link/Qmsview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "warpline/link/EnumMonitors.h"

namespace {

constexpr qint64 kTwipsLimit = 2147483647;
const QColor kGrey(127, 127, 127);
const QColor kRed(255, 0, 0);

} // namespace

// Both twips values must be above zero, as they are divided by. A monitor of 1920 x 1080 at 15
// twips per pixel gives width 28800, height 16200, centre 14400 and 8100, sx = 15 * 1920 / 800 =
// 36 and sy = 15 * 1080 / 600 = 27.
Qmsview::Geometry Qmsview::CalcGeometry(const QSize& monitorPx, double twipsX, double twipsY)
{
    Geometry g;
    g.twipsX = twipsX;
    g.twipsY = twipsY;
    g.width = std::min<qint64>(kTwipsLimit, qint64(std::lround(monitorPx.width() * twipsX)));
    g.height = std::min<qint64>(kTwipsLimit, qint64(std::lround(monitorPx.height() * twipsY)));
    g.cx = g.width / 2;
    g.cy = g.height / 2;
    g.widthPx = qint64(g.width / twipsX);
    g.heightPx = qint64(g.height / twipsY);
    g.sx = twipsX * double(g.widthPx) / 800.0;
    g.sy = twipsY * double(g.heightPx) / 600.0;
    return g;
}

QImage Qmsview::Render(const Geometry& g, bool bands)
{
    QImage image(int(g.widthPx), int(g.heightPx), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // Twips to pixels.
    const auto px = [&](double twips) { return twips / g.twipsX; };
    const auto py = [&](double twips) { return twips / g.twipsY; };
    // Design units are rounded to whole twips here: with sx 36, ux(400) is 14400 twips, which px
    // turns into 960 pixels.
    const auto ux = [&](double units) { return double(std::lround(units * g.sx)); };
    const auto uy = [&](double units) { return double(std::lround(units * g.sy)); };
    const auto line = [&](double x1, double y1, double x2, double y2) {
        painter.drawLine(QPointF(px(x1), py(y1)), QPointF(px(x2), py(y2)));
    };
    // The bands come first, so the grid lines on the left and right edges are painted over them.
    if (bands) {
        painter.setPen(QPen(kRed, 3));
        QPolygonF left, right, top;
        for (int i = 0; i < 600; ++i) {
            left << QPointF(std::lround(px(g.cx - ux(400))), std::lround(py(g.cy + uy(i - 300))));
            right << QPointF(std::lround(px(g.cx + ux(400))), std::lround(py(g.cy - uy(i - 300))));
        }
        for (int i = 0; i < 800; ++i)
            top << QPointF(std::lround(px(g.cx + ux(i - 400))), std::lround(py(g.cy - uy(300))));
        painter.drawPolyline(left);
        painter.drawPolyline(right);
        painter.drawPolyline(top);
    }
    // The grid, then the auxiliary lines, grey and 2 wide.
    painter.setPen(QPen(kGrey, 2));
    for (int k = 0; k <= 8; ++k) {
        const double x = g.cx + ux(100 * k - 400);
        line(x, g.cy - uy(300), x, g.cy + uy(300));
    }
    // Starts at 1 and so leaves the top edge free. With sy 27, k = 1 gives 8100 - 6075 = 2025
    // twips, pixel row 135.
    for (int k = 1; k <= 8; ++k) {
        const double y = g.cy + uy(75 * k - 300);
        line(g.cx - ux(400), y, g.cx + ux(400), y);
    }
    line(0, g.cy, g.width, g.cy);
    line(g.cx, 0, g.cx, g.height);
    const double w = ux(800);
    const double h = uy(600);
    const double l = std::round(g.cx - w / 2);
    const double t = std::round(g.cy - h / 2);
    // The offsets are twips, not design units: 20 is 1.33 pixels at 15 twips per pixel.
    const QRectF frame(QPointF(px(l + 20), py(t + 10)), QPointF(px(l + w - 35), py(t + h - 25)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    painter.drawLine(frame.topLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomLeft());
    // One length in twips serves both axes, taken from the shorter side: 8100 twips, or 540
    // pixels, on a 1920 x 1080 monitor.
    const double radius = std::min(w, h) / 2;
    painter.drawEllipse(QPointF(px(g.cx), py(g.cy)), px(radius), py(radius));
    return image;
}

Qmsview::Qmsview(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("Qmsview"));
    setAutoFillBackground(false);
    timCheckPosition.setInterval(50);
    connect(&timCheckPosition, &QTimer::timeout, this, &Qmsview::CheckPosition);
    // Load.
    CalcGeometry();
    m_Monitor = EnumMonitors::GetWindowMonitor(this);
    timCheckPosition.start();
}

void Qmsview::CalcGeometry()
{
    QScreen* screen = EnumMonitors::GetWindowMonitor(this);
    const QSize size = screen ? screen->geometry().size() : QSize(1024, 768);
    m_Geometry = CalcGeometry(size, Qmsglobal::TwipsPerPixelX(), Qmsglobal::TwipsPerPixelY());
}

void Qmsview::Redraw()
{
    CalcGeometry();
    m_Picture = QPixmap::fromImage(Render(m_Geometry, true));
    update();
}

void Qmsview::Inidraw()
{
    CalcGeometry();
    m_Picture = QPixmap::fromImage(Render(m_Geometry, false));
    update();
}

void Qmsview::CheckPosition()
{
    QScreen* screen = EnumMonitors::GetWindowMonitor(this);
    // m_Monitor is only compared, never dereferenced, so it may outlive the screen it names.
    if (screen == m_Monitor)
        return;
    m_Monitor = screen;
    if (screen && isVisible())
        setGeometry(screen->geometry());
    Redraw();
}

void Qmsview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawPixmap(0, 0, m_Picture);
}

void Qmsview::mousePressEvent(QMouseEvent* event)
{
    grabMouse();
    event->accept();
}

void Qmsview::mouseReleaseEvent(QMouseEvent* event)
{
    // The grab ends before the signal, so the mouse is free when the main window answers.
    releaseMouse();
    event->accept();
    emit MainWindowRequested();
}
