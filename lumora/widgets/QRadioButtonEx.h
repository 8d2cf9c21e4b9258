#pragma once

#include <QRadioButton>

#include "widgets/FocusStyledControl.h"

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

// A radio button that re-emits its mouse, key and focus events and shows a
// normal or a focused style sheet.
class QRadioButtonEx : public FocusStyledControl<QRadioButton>
{
    Q_OBJECT

public:
    explicit QRadioButtonEx(QWidget* parent = nullptr);

    // SetStyleSheets(normal, focused) and UpdateStyle come with the base.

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
};
