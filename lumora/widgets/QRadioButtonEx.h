#pragma once

#include <QRadioButton>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QShowEvent;

// A radio button that re-emits its mouse, key and focus events and shows a
// normal or a focused style sheet.
class QRadioButtonEx : public QRadioButton
{
    Q_OBJECT

public:
    explicit QRadioButtonEx(QWidget* parent = nullptr);

    // Stored as given (an empty text stays empty), then applied.
    void SetStyleSheets(const QString& normal, const QString& focused);
    void UpdateStyle();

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
    QString m_strNormalStyle;
    QString m_strFocusedStyle;
};
