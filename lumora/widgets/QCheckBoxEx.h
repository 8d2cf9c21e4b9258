#pragma once

#include <QCheckBox>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QShowEvent;

// A check box that re-emits its mouse, key and focus events, shows a normal
// or a focused style sheet, and can be switched with the arrow keys (Right
// checks, Left unchecks) while leaving those keys to its parent.
class QCheckBoxEx : public QCheckBox
{
    Q_OBJECT

public:
    explicit QCheckBoxEx(QWidget* parent = nullptr);

    // Stored as given (an empty text stays empty), then applied.
    void SetStyleSheets(const QString& normal, const QString& focused);
    void UpdateStyle();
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
    void showEvent(QShowEvent* event) override;

private:
    bool m_bFocused = false;
    bool m_bArrowKeySwitch = false;
    QString m_strNormalStyle;
    QString m_strFocusedStyle;
};
