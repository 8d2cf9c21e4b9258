#pragma once

#include "widgets/QPushButtonEx.h"

class QEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QShowEvent;

// The push button of Lumora's windows: it shows one of five style sheets by
// its state (disabled, pressed, hover, focused, normal, in that priority) and
// re-emits its mouse, key, focus and hover events, so that its owner reacts
// without subclassing. The arrow keys never move the focus away from it.
// The sheet follows the button's effective enabled state, however it
// changes: through setEnabled here, QWidget::setEnabled, or an ancestor.
class CustomStylePushButton : public QPushButtonEx
{
    Q_OBJECT

public:
    explicit CustomStylePushButton(QWidget* parent = nullptr);
    CustomStylePushButton(const QString& text, QWidget* parent = nullptr);

    // Normal, pressed, focused, hover, disabled. An empty pressed, focused,
    // hover or disabled sheet becomes the normal sheet with that state's own
    // addition appended; the normal sheet is taken as given, even empty.
    void SetStyleSheets(const QString& normal, const QString& pressed,
                        const QString& focused, const QString& hover,
                        const QString& disabled);
    // Applies the sheet of the current state.
    void UpdateStyle();

public slots:
    // Enables or disables the button and shows the matching sheet.
    void setEnabled(bool enabled);

signals:
    void mousePressed(QMouseEvent* event);
    void mouseReleased(QMouseEvent* event);
    void keyPressed(QKeyEvent* event);
    void keyReleased(QKeyEvent* event);
    void focusIn(QFocusEvent* event);
    void focusOut(QFocusEvent* event);
    void mouseHoverEnter(QEvent* event);
    void mouseHoverLeave(QEvent* event);
    void mouseMoved(QMouseEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void f_InitStyle();

    QString m_strPressedAddition;
    QString m_strFocusedAddition;
    QString m_strHoverAddition;
    QString m_strDisabledAddition;

    bool m_bKeyPressed = false;
    bool m_bMousePressed = false;
    bool m_bHovered = false;
    bool m_bFocused = false;

    QString m_strNormalStyle;
    QString m_strPressedStyle;
    QString m_strFocusedStyle;
    QString m_strHoverStyle;
    QString m_strDisabledStyle;
};
