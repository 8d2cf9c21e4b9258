#pragma once

#include <QWidget>

#include "pages/EdgeBlendingRules.h"

class QEvent;
class QMouseEvent;
class QPaintEvent;

// The panel of the edge-blending page: a white screen with a white-to-black
// ramp on each blended side and two handle lines per side, the position
// line (where the zone starts, from the panel edge) and the range line
// (where it ends inside the image). Dragging a line reports the value in
// drawing pixels to the side input, which clamps it and sends the clamped
// value back through OnControlChanged; the drawing keeps nothing else.
class EdgeBlendingDrawWidget : public QWidget
{
    Q_OBJECT

public:
    explicit EdgeBlendingDrawWidget(QWidget* parent = nullptr);

    // Off paints the empty frame only and takes no mouse input; turning it
    // off also ends a drag, whose release would never arrive.
    void SetDrawEnabled(bool on);

    bool IsDrawEnabled() const { return m_bDrawOn; }
    const CEdgeBlendingDrawState& State() const { return m_State; }
    // The rectangles of the last paint with the drawing on.
    const CEdgeBlendingHitRects& HitRects() const { return m_HitRects; }
    // The drag under way: side code and value kind, {0, 0} for none.
    CEdgeBlendingPick Drag() const { return {m_nDragSide, m_nDragKind}; }

public slots:
    // valType 1 stores the on/off, 2 the range, 3 the position, any other
    // all three; a ctl that is no side code stores nothing.
    void OnControlChanged(int ctl, int valType, bool enable, int range, int position);

signals:
    // valType 2 (range) or 3 (position), val in drawing pixels; isFinish
    // only at the release.
    void TopContChangedEvent(int ctl, int valType, int val, bool isFinish);
    void BtmContChangedEvent(int ctl, int valType, int val, bool isFinish);
    void RgtContChangedEvent(int ctl, int valType, int val, bool isFinish);
    void LftContChangedEvent(int ctl, int valType, int val, bool isFinish);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void f_SyncSize();
    void f_EmitDrag(int val, bool isFinish);

    bool m_bDrawOn = false;
    CEdgeBlendingDrawState m_State;
    CEdgeBlendingHitRects m_HitRects;
    int m_nDragSide = 0;
    int m_nDragKind = 0;
};
