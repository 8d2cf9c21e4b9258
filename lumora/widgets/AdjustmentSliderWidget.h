#pragma once

#include <QDoubleValidator>
#include <QWidget>

#include "platform/Clock.h"
#include "widgets/StepRepeatTimers.h"

class QEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QShowEvent;
class QWheelEvent;
class CustomStylePushButton;

namespace Ui {
class AdjustmentSliderWidget;
}

// The control with which the pages change one numeric projector setting: a
// slider between a left and a right step button, then a value field. Values
// are integers in units of 10^-decimals. The owner hears three things:
// CurrentValueChanged while the value moves, ControlConfirmed when a change
// is complete and is to be sent, ControlCanceled when the user abandoned it
// and the last committed value is back. While the user is in the middle of
// an adjustment the owner's SetValue is ignored, so that a refresh from the
// projector does not pull the slider out of the user's hand. In relative
// mode the field shows a signed difference, which returns to 0 after each
// confirm.
class AdjustmentSliderWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AdjustmentSliderWidget(QWidget* parent = nullptr);
    ~AdjustmentSliderWidget() override;

    // These only store; UpdateControls pushes them into the controls. The
    // usual order is SetMinimum, SetMaximum (or SetRangeF), SetReferenceValue,
    // SetValue, UpdateControls.
    void SetMinimum(int minimum);
    void SetMaximum(int maximum);
    // Range given in display units: each bound times 10^decimals, rounded
    // to the nearest unit.
    void SetRangeF(double minimum, double maximum, int decimals);
    void SetRelativeMode(bool relative);
    // Sets the value and the committed value, unless an adjustment is under
    // way.
    void SetValue(int value);

    void SetReferenceValue(int referenceValue, bool marking);
    // Normal, pressed, focused, hover, disabled, highlight (shown in place of
    // the normal sheet while an arrow key steps that way). A disabled sheet
    // that cannot show the state (empty, or the sheet of an enabled state,
    // such as the hover sheet) is replaced by the normal sheet dimmed, so a
    // disabled step button never looks usable.
    void SetLeftButtonStyleSheets(const QString& normal, const QString& pressed,
                                  const QString& focused, const QString& hover,
                                  const QString& disabled, const QString& highlight);
    void SetRightButtonStyleSheets(const QString& normal, const QString& pressed,
                                   const QString& focused, const QString& hover,
                                   const QString& disabled, const QString& highlight);
    // Normal, focused, normal at reference, focused at reference. A sheet
    // with selectors gets a rule that greys the filled groove while the
    // slider is disabled.
    void SetSliderStyleSheets(const QString& normal, const QString& focused,
                              const QString& normalAtReference, const QString& focusedAtReference);
    // Normal and focused. While the control is disabled the field shows
    // them with its text, box and border dimmed.
    void SetLineEditStyleSheets(const QString& normal, const QString& focused);
    void SetControlsEnabled(bool enabled);
    void UpdateControls();

    // Timer lengths in milliseconds of the clock in use (the timers are
    // platform::ClockTimers): a held step button repeats after
    // repeatDelay and then every repeatInterval; a wheel turn is committed
    // wheelCommitDelay after the last turn. Defaults 500, 100 and 100.
    void SetTimings(int repeatDelay, int repeatInterval, int wheelCommitDelay);

    int RepeatDelay() const { return m_StepTimers.RepeatDelay(); }
    int RepeatInterval() const { return m_StepTimers.RepeatInterval(); }
    int WheelCommitDelay() const { return m_TimerSliderWheel.interval(); }

    int Value() const { return m_nValue; }
    int CommittedValue() const { return m_nCommittedValue; }
    int Minimum() const { return m_nMinimum; }
    int Maximum() const { return m_nMaximum; }
    int Decimals() const { return m_nDecimals; }
    bool IsAdjusting() const { return m_bAdjusting; }

signals:
    void CurrentValueChanged(int value);
    void ControlCanceled(int value);
    void ControlConfirmed(int value);

protected:
    void changeEvent(QEvent* event) override;

protected slots:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void on_horizontalSliderAdjustment_valueChanged(int value);
    void OnSliderKeyReleased(QKeyEvent* event);
    void OnSliderKeyPressed(QKeyEvent* event);
    void OnSliderMouseReleased(QMouseEvent* event);
    void OnSliderMousePressed(QMouseEvent* event);
    void OnSliderLostFocus(QFocusEvent* event);
    void OnTimerLeftStep();
    void OnTimerRightStep();
    void OnTimerSliderWheel();
    void OnLineEditFocusOut(QFocusEvent* event);
    void on_lineEditAdjustmentValue_editingFinished();
    void on_lineEditAdjustmentValue_textEdited(const QString& text);
    void on_pushButtonAdjustmentL_pressed();
    void on_pushButtonAdjustmentL_released();
    void on_pushButtonAdjustmentR_pressed();
    void on_pushButtonAdjustmentR_released();
    void on_horizontalSliderAdjustment_wheelMoved(QWheelEvent* event);
    void on_horizontalSliderAdjustment_actionTriggered(int action);

private:
    enum {
        StyleNormal,
        StylePressed,
        StyleFocused,
        StyleHover,
        StyleDisabled,
        StyleHighlight,
        StyleCount
    };

    void f_Step(CStepRepeatTimers::Direction direction);
    void f_OnStepButtonPressed(CStepRepeatTimers::Direction direction);
    void f_OnStepButtonReleased();
    void f_Cancel();
    // Makes v the committed value and reports it, unless it already is.
    // refreshFirst pushes the state into the controls before the signal.
    void f_Commit(int candidate, bool refreshFirst);
    void f_AfterConfirm();
    QString f_FormatValue(int value) const;
    double f_Scale() const;
    void f_RestoreButtonStyles();
    // The field's kept sheets, dimmed while the control is disabled.
    void f_ShowLineEditStyles();
    // Keeps the six sheets of a step button and gives it the first five.
    static void f_SetButtonStyleSheets(CustomStylePushButton* button, QString* styles,
                                       const QString& normal, const QString& pressed,
                                       const QString& focused, const QString& hover,
                                       const QString& disabled, const QString& highlight);
    // The sheet a disabled step button shows (see SetLeftButtonStyleSheets).
    static QString f_DisabledSheet(const QString* styles);
    // The kept sheets, the highlight in place of the normal one if asked.
    static void f_ShowButtonStyles(CustomStylePushButton* button, const QString* styles,
                                   bool highlight);

    bool m_bAdjusting = false;
    int m_nMinimum = -128;
    int m_nMaximum = 127;
    int m_nValue = 0;
    int m_nCommittedValue = 0;
    int m_nReferenceValue = 0;
    int m_nDecimals = 0;
    bool m_bRelativeMode = false;
    bool m_bReferenceMarking = false;
    QString m_strLeftButtonStyles[StyleCount];
    QString m_strRightButtonStyles[StyleCount];
    QString m_strLineEditStyles[2];
    bool m_bLineEditStyled = false;
    QDoubleValidator m_Validator;
    // Down is the left button, up the right one.
    CStepRepeatTimers m_StepTimers{QStringLiteral("timerLeftStep"),
                                   QStringLiteral("timerRightStep")};
    platform::ClockTimer m_TimerSliderWheel;
    QString m_strLastAcceptedText;
    bool m_bCancel = false;
    Ui::AdjustmentSliderWidget* ui = nullptr;
    bool m_bShownOnce = false;
};
