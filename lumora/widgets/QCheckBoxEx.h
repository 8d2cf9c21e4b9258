#pragma once

#include <QCheckBox>

#include "widgets/FocusStyledControl.h"

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

// A check box that re-emits its mouse, key and focus events, shows a normal
// or a focused style sheet, and can be switched with the arrow keys (Right
// checks, Left unchecks) while leaving those keys to its parent.
class QCheckBoxEx : public FocusStyledControl<QCheckBox>
{
    Q_OBJECT

public:
    explicit QCheckBoxEx(QWidget* parent = nullptr);

    // SetStyleSheets(normal, focused) and UpdateStyle come with the base.
    void SetArrowKeySwitch(bool on);

signals:
    void mousePressed(QMouseEvent* event);
    void mouseReleased(QMouseEvent* event);
    void keyPressed(QKeyEvent* event);
    void keyReleased(QKeyEvent* event);
    void focusIn(QFocusEvent* event);
    void focusOut(QFocusEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_bArrowKeySwitch = false;
};
