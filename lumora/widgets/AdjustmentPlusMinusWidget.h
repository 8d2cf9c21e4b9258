#pragma once

#include <QIntValidator>
#include <QKeySequence>
#include <QWidget>

#include "platform/Clock.h"
#include "widgets/StepRepeatTimers.h"

class QFocusEvent;
class QKeyEvent;
class QPaintEvent;
class QShowEvent;

namespace Ui {
class AdjustmentPlusMinusWidget;
}

// Changes an integer in steps with a minus button, a plus button and a value
// field. Reports CurrentValueChanged at every step, ControlConfirmed when a
// change is complete and ControlCanceled when it was abandoned; ignores the
// owner's SetValue while the user is adjusting. A held button repeats its
// step; a click is confirmed only some time after the button is let go, so a
// burst of clicks is sent as one change. In button-only mode the field is
// hidden and each confirmed change is a difference that returns to 0.
class AdjustmentPlusMinusWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AdjustmentPlusMinusWidget(QWidget* parent = nullptr);
    ~AdjustmentPlusMinusWidget() override;

    // These only store; UpdateControls pushes them into the controls.
    void SetMinimum(int minimum);
    void SetMaximum(int maximum);
    // Kept for the owner; the widget's behaviour does not depend on it.
    void SetReferenceValue(int referenceValue);
    // Sets the value and the committed value, unless an adjustment is under
    // way.
    void SetValue(int value);
    // True also hides the field; false does not show it again.
    void SetButtonOnlyMode(bool buttonOnly);

    // Normal, pressed, focused, hover, disabled.
    void SetMinusButtonStyleSheets(const QString& normal, const QString& pressed,
                                   const QString& focused, const QString& hover,
                                   const QString& disabled);
    void SetPlusButtonStyleSheets(const QString& normal, const QString& pressed,
                                  const QString& focused, const QString& hover,
                                  const QString& disabled);
    void SetLineEditStyleSheets(const QString& normal, const QString& focused);
    void SetMinusShortcut(const QKeySequence& shortcut);
    void SetPlusShortcut(const QKeySequence& shortcut);
    void SetControlsEnabled(bool enabled);
    void UpdateControls();

    // Timer lengths in milliseconds of the clock in use (the timers are
    // platform::ClockTimers): a held button repeats after repeatDelay
    // and then every repeatInterval; a released button's change is confirmed
    // confirmDelay later. Defaults 500, 100 and 500.
    void SetTimings(int repeatDelay, int repeatInterval, int confirmDelay);

    int RepeatDelay() const { return m_StepTimers.RepeatDelay(); }
    int RepeatInterval() const { return m_StepTimers.RepeatInterval(); }
    int ConfirmDelay() const { return m_TimerButtonClick.interval(); }

    int Minimum() const { return m_nMinimum; }
    int Maximum() const { return m_nMaximum; }
    int Value() const { return m_nValue; }
    int CommittedValue() const { return m_nCommittedValue; }
    int ReferenceValue() const { return m_nReferenceValue; }
    bool IsAdjusting() const { return m_bAdjusting; }

signals:
    void CurrentValueChanged(int value);
    void ControlCanceled(int value);
    void ControlConfirmed(int value);

protected slots:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void OnMinusKeyReleased(QKeyEvent* event);
    void OnMinusKeyPressed(QKeyEvent* event);
    void OnPlusKeyReleased(QKeyEvent* event);
    void OnPlusKeyPressed(QKeyEvent* event);
    void OnTimerMinusStep();
    void OnTimerPlusStep();
    void OnTimerButtonClick();
    void OnFocusOutEvent(QFocusEvent* event);
    void OnLineEditFocusOut(QFocusEvent* event);
    void on_lineEditAdjustmentValue_editingFinished();
    void on_lineEditAdjustmentValue_textEdited(const QString& text);
    void on_pushButtonAdjustmentMinus_pressed();
    void on_pushButtonAdjustmentMinus_released();
    void on_pushButtonAdjustmentPlus_pressed();
    void on_pushButtonAdjustmentPlus_released();

private:
    // False at the end of the range.
    bool f_Step(CStepRepeatTimers::Direction direction);
    void f_OnButtonPressed(CStepRepeatTimers::Direction direction);
    void f_Confirm();
    void f_ConfirmPending();
    void f_Escape();
    void f_ButtonOnlyReset();
    void f_OnArrowKeyReleased(QKeyEvent* event);
    void f_OnButtonReleased();

    bool m_bAdjusting = false;
    int m_nMinimum = -128;
    int m_nMaximum = 127;
    int m_nValue = 0;
    int m_nCommittedValue = 0;
    int m_nReferenceValue = 0;
    bool m_bButtonOnlyMode = false;
    QIntValidator m_Validator;
    // Down is the minus button, up the plus one.
    CStepRepeatTimers m_StepTimers{QStringLiteral("timerMinusStep"),
                                   QStringLiteral("timerPlusStep")};
    platform::ClockTimer m_TimerButtonClick;
    QString m_strLastAcceptedText;
    Ui::AdjustmentPlusMinusWidget* ui = nullptr;
    bool m_bShownOnce = false;
};
