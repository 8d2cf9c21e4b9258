#pragma once

#include "pages/LumoraSubWidget.h"

class QMouseEvent;
class QPaintEvent;
class QPainter;
class QShowEvent;

// The top layer of the gamma tone graph: the red, green and blue curves
// through the points it was given, and the clicks on the graph. The curves
// are drawn only while the widget is enabled. Point values are millionths
// of the full scale (0 at the bottom edge, 1000000 at the top); point i of
// n lies at i / (n - 1) of the width. A curve that leaves the graph goes on
// as a line along the edge it left by, so a strong correction stays
// visible.
class GammaGraphDrawWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    static constexpr int MaxPoints = 100;

    explicit GammaGraphDrawWidget(QWidget* parent = nullptr);
    ~GammaGraphDrawWidget() override;

    // The count is kept within 0 .. MaxPoints; fewer than two points draw
    // nothing.
    void SetPointCount(int count);
    int PointCount() const { return m_nPointCount; }
    // Ignored for an index outside 0 .. count - 1.
    void SetPoint(int index, int red, int green, int blue);
    int Red(int index) const { return m_Red[index]; }
    int Green(int index) const { return m_Green[index]; }
    int Blue(int index) const { return m_Blue[index]; }

    // The three curves as the widget paints them, into any paint device of
    // the given size (the widget itself, or an image in tests).
    void PaintCurves(QPainter& painter, int width, int height) const;
    // One segment from point index i0 (value va) to point index i1 (value
    // vb) in a picture of width x height pixels, with the runs along the
    // bottom and top edges where the segment lies outside the picture.
    void DrawSegment(QPainter& painter, int width, int height, int i0, int va, int i1,
                     int vb) const;

public slots:
    // Schedules a repaint.
    void UpdateView() override;

signals:
    // A press of the left mouse button, with this widget as sender.
    void Clicked(QWidget* sender, QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_bShown = false;
    int m_nPointCount = 6;
    int m_Red[MaxPoints] = {};
    int m_Green[MaxPoints] = {};
    int m_Blue[MaxPoints] = {};
};
