#pragma once

#include <QSlider>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

// The slider of the adjustment controls: re-emits its mouse, key, focus and
// wheel events after the toolkit's own handling (so a value change comes
// before the signal) and shows one of four style sheets: normal or focused,
// each with a variant for the value at a reference value (such as a
// default) while reference marking is on.
class AdjustSlider : public QSlider
{
    Q_OBJECT

public:
    explicit AdjustSlider(QWidget* parent = nullptr);

    // Normal, focused, normal at reference, focused at reference.
    void SetStyleSheets(const QString& normal, const QString& focused,
                        const QString& normalAtReference, const QString& focusedAtReference);
    // Stored only; the look follows at the next UpdateStyle.
    void SetReferenceValue(int referenceValue, bool marking);
    void UpdateStyle();

signals:
    void mousePressed(QMouseEvent* event);
    void mouseReleased(QMouseEvent* event);
    void keyPressed(QKeyEvent* event);
    void keyReleased(QKeyEvent* event);
    void focusIn(QFocusEvent* event);
    void focusOut(QFocusEvent* event);
    void wheelMoved(QWheelEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_bFocused = false;
    QString m_strNormalStyle;
    QString m_strFocusedStyle;
    QString m_strNormalAtReferenceStyle;
    QString m_strFocusedAtReferenceStyle;
    int m_nReferenceValue = 0;
    bool m_bReferenceMarking = false;
};
