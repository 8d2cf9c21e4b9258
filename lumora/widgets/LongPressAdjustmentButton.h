#pragma once

#include "widgets/CustomStylePushButton.h"

// A styled push button for actions that run while it is held (a lens
// motor, for example): ControlConfirmed(0) when a press begins, by the mouse
// or by Space, Return or Enter, and ControlStop when it ends, by the
// release or by a focus loss. Key auto-repeats and other keys are swallowed.
class LongPressAdjustmentButton : public CustomStylePushButton
{
    Q_OBJECT

public:
    explicit LongPressAdjustmentButton(QWidget* parent = nullptr);

    bool IsPressed() const { return m_bPressed; }

signals:
    void ControlConfirmed(int value);
    void ControlStop();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_bPressed = false;
};
