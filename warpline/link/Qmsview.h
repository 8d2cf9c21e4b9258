#pragma once

#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

class QScreen;

// The test pattern window: borderless and full screen on the monitor it
// stands on, reference lines on black, drawn into a kept picture. It
// sends nothing to the projector.
class Qmsview : public QWidget
{
    Q_OBJECT
public:
    // The layout of the pattern on a monitor (twips of the client area).
    struct Geometry
    {
        qint64 width = 0, height = 0; // monitor size in twips
        qint64 cx = 0, cy = 0;
        qint64 widthPx = 0, heightPx = 0;
        double twipsX = 15, twipsY = 15;
        double sx = 0, sy = 0; // twips per design unit (800 x 600 units)
    };
    static Geometry CalcGeometry(const QSize& monitorPx, double twipsX, double twipsY);
    // The pattern in pixels; the band lines (left, right, top) only when
    // bands is set.
    static QImage Render(const Geometry& geometry, bool bands);

    explicit Qmsview(QWidget* parent = nullptr);

    void Redraw();
    void Inidraw();
    const Geometry& CurrentGeometry() const { return m_Geometry; }
    const QPixmap& Picture() const { return m_Picture; }

    QTimer timCheckPosition;

signals:
    // Mouse button up: the main window comes to the front.
    void MainWindowRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void CalcGeometry();
    void CheckPosition();

    Geometry m_Geometry;
    QPixmap m_Picture;
    QScreen* m_Monitor = nullptr;
};
