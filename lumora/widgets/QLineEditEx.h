#pragma once

#include <QLineEdit>

#include "widgets/FocusStyledControl.h"

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

// A line edit that re-emits its mouse, key and focus events and shows a
// normal or a focused style sheet.
class QLineEditEx : public FocusStyledControl<QLineEdit>
{
    Q_OBJECT

public:
    explicit QLineEditEx(QWidget* parent = nullptr);

    // SetStyleSheets(normal, focused) and UpdateStyle come with the base.

signals:
    void mousePressed(QMouseEvent* event);
    void mouseReleased(QMouseEvent* event);
    void keyPressed(QKeyEvent* event);
    void keyReleased(QKeyEvent* event);
    void focusIn(QFocusEvent* event);
    // After the toolkit's own focus-out handling, which emits editingFinished
    // for an acceptable text.
    void focusOut(QFocusEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
