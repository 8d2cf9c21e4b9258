#include "pages/GammaGraphDrawWidget.h"

#include "base/ExceptionLog.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace {

constexpr qint64 kFullScale = 1000000;

// The pixel row of a value: the bottom row H for 0, row 0 for the full
// scale. 64-bit, because a strong step times a correction overflows an int
// once it is multiplied by the height.
qint64 RowOf(qint64 value, qint64 h)
{
    return h - value * h / kFullScale;
}

} // namespace

GammaGraphDrawWidget::GammaGraphDrawWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    try {
        if (objectName().isEmpty())
            setObjectName(QStringLiteral("GammaGraphDrawWidget"));
        resize(525, 434);
    } LUMORA_CATCH_LOG_RETHROW
}

GammaGraphDrawWidget::~GammaGraphDrawWidget() = default;

void GammaGraphDrawWidget::SetPointCount(int count)
{
    m_nPointCount = qBound(0, count, MaxPoints);
}

void GammaGraphDrawWidget::SetPoint(int index, int red, int green, int blue)
{
    if (index < 0 || index >= m_nPointCount)
        return;
    m_Red[index] = red;
    m_Green[index] = green;
    m_Blue[index] = blue;
}

void GammaGraphDrawWidget::UpdateView()
{
    update();
}

void GammaGraphDrawWidget::PaintCurves(QPainter& painter, int width, int height) const
{
    if (m_nPointCount < 2)
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor colours[3] = {QColor(0xFF, 0x00, 0x00), QColor(0x00, 0xE2, 0x66),
                               QColor(0x00, 0x70, 0xC0)};
    const int* values[3] = {m_Red, m_Green, m_Blue};
    QPen pens[3];
    for (int c = 0; c < 3; ++c) {
        pens[c] = QPen(colours[c], 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    }
    for (int i = 0; i + 1 < m_nPointCount; ++i) {
        // Blue over green over red, segment by segment.
        for (int c = 0; c < 3; ++c) {
            painter.setPen(pens[c]);
            DrawSegment(painter, width, height, i, values[c][i], i + 1, values[c][i + 1]);
        }
    }
}

void GammaGraphDrawWidget::DrawSegment(QPainter& painter, int width, int height, int i0, int va,
                                       int i1, int vb) const
{
    const int n = m_nPointCount;
    if (n < 2)
        return;
    const qint64 w = width - 1;
    const qint64 h = height - 1;
    const qint64 xa = i0 * w / (n - 1);
    const qint64 xb = i1 * w / (n - 1);
    const qint64 ya = RowOf(va, h);
    const qint64 yb = RowOf(vb, h);
    // Lines are drawn in int coordinates; rows far outside are limited well
    // beyond the picture so that the visible part keeps its slope.
    const auto px = [](qint64 v) {
        return static_cast<int>(qBound<qint64>(-1000000000, v, 1000000000));
    };
    painter.drawLine(px(xa), px(ya), px(xb), px(yb));

    // Along the bottom edge where the segment lies below it: from the left
    // end to where it comes up through the edge, from where it goes down
    // through the edge to the right end, or all the way.
    if (ya > h || yb > h) {
        qint64 from = xa;
        qint64 to = xb;
        if (ya > h && yb < h)
            to = xb - (xb - xa) * (h - yb) / (ya - yb);
        else if (ya < h && yb > h)
            from = xa + (xb - xa) * (h - ya) / (yb - ya);
        painter.drawLine(px(from), px(h), px(to), px(h));
    }
    // Along the top edge where the segment lies above it, likewise.
    if (ya < 0 || yb < 0) {
        qint64 from = xa;
        qint64 to = xb;
        if (ya > 0 && yb < 0)
            from = xa + (xb - xa) * ya / (ya - yb);
        else if (ya < 0 && yb > 0)
            to = xb - (xb - xa) * yb / (yb - ya);
        painter.drawLine(px(from), 0, px(to), 0);
    }
}

void GammaGraphDrawWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (!isEnabled())
        return;
    QPainter painter(this);
    PaintCurves(painter, width(), height());
}

void GammaGraphDrawWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit Clicked(this, event);
}

void GammaGraphDrawWidget::showEvent(QShowEvent* event)
{
    LumoraSubWidget::showEvent(event);
    if (!m_bShown) {
        m_bShown = true;
        setMouseTracking(true);
    }
}
