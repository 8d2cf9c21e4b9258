#pragma once

#include <QString>
#include <QWidget>

class CDesignStyle;
class LongPressAdjustmentButton;
class QLabel;

// One lens drive row of the lens page: a minus button, the row's name and
// a plus button. It only turns the press and the release of its buttons
// into its own signals (one PlusChangeEvent or MinusChangeEvent per press,
// one ControlSendStop per release or focus loss); the page makes requests
// of them.
class LensControlPanelWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LensControlPanelWidget(QWidget* parent = nullptr);
    ~LensControlPanelWidget() override;

    // The name shown between the buttons and, when a style is given, the
    // look of the label and both buttons.
    void SetPanelStyle(const QString& name, CDesignStyle* style);
    // Both buttons; the name stays as it is.
    void SetPanelEnabled(bool on);

    LongPressAdjustmentButton* PlusButton() const { return m_pPlus; }
    LongPressAdjustmentButton* MinusButton() const { return m_pMinus; }
    QLabel* NameLabel() const { return m_pName; }

public slots:
    void OnPlusButtonChange(int val);
    void OnMinusButtonChange(int val);
    void OnControlSendStop();

signals:
    void PlusChangeEvent(int val);
    void MinusChangeEvent(int val);
    void ControlSendStop();

private:
    LongPressAdjustmentButton* m_pMinus = nullptr;
    QLabel* m_pName = nullptr;
    LongPressAdjustmentButton* m_pPlus = nullptr;
};
