/*
 * Turns button presses, arrow keys and typed numbers into a stepped integer with separate reports
 * for a change in progress and a finished one. Steps run through f_Step, which moves m_nValue and
 * sets m_bAdjusting, while m_nCommittedValue keeps the last confirmed number; a difference between
 * the two is what still has to be confirmed. A button release confirms through a delay timer, an
 * arrow key release or a loss of focus at once, and Escape goes back to the committed value. Typed
 * numbers skip f_Step and are confirmed directly. Setters for range and value take effect on
 * screen at the next UpdateControls.
 */
#include "widgets/AdjustmentPlusMinusWidget.h"

#include "ui_AdjustmentPlusMinusWidget.h"

#include "base/ExceptionLog.h"
#include "widgets/AdjustmentControls.h"

#include <QKeyEvent>
#include <QLocale>

AdjustmentPlusMinusWidget::AdjustmentPlusMinusWidget(QWidget* parent)
    : QWidget(parent)
{
    try {
        ui = new Ui::AdjustmentPlusMinusWidget;
        ui->setupUi(this); // also connects the on_<object>_<signal> slots
        // Focus given to the whole widget lands on the minus button, whose key handlers then drive
        // the stepping.
        setFocusProxy(ui->pushButtonAdjustmentMinus);

        CustomStylePushButton* minus = ui->pushButtonAdjustmentMinus;
        CustomStylePushButton* plus = ui->pushButtonAdjustmentPlus;
        connect(minus, &CustomStylePushButton::keyReleased, this,
                &AdjustmentPlusMinusWidget::OnMinusKeyReleased);
        connect(minus, &CustomStylePushButton::keyPressed, this,
                &AdjustmentPlusMinusWidget::OnMinusKeyPressed);
        connect(minus, &CustomStylePushButton::focusOut, this,
                &AdjustmentPlusMinusWidget::OnFocusOutEvent);
        connect(plus, &CustomStylePushButton::keyReleased, this,
                &AdjustmentPlusMinusWidget::OnPlusKeyReleased);
        connect(plus, &CustomStylePushButton::keyPressed, this,
                &AdjustmentPlusMinusWidget::OnPlusKeyPressed);
        connect(plus, &CustomStylePushButton::focusOut, this,
                &AdjustmentPlusMinusWidget::OnFocusOutEvent);

        connect(&m_StepTimers.Timer(CStepRepeatTimers::Down), &platform::ClockTimer::timeout, this,
                &AdjustmentPlusMinusWidget::OnTimerMinusStep);
        connect(&m_StepTimers.Timer(CStepRepeatTimers::Up), &platform::ClockTimer::timeout, this,
                &AdjustmentPlusMinusWidget::OnTimerPlusStep);
        connect(&m_TimerButtonClick, &platform::ClockTimer::timeout, this,
                &AdjustmentPlusMinusWidget::OnTimerButtonClick);
        connect(ui->lineEditAdjustmentValue, &QLineEditEx::focusOut, this,
                &AdjustmentPlusMinusWidget::OnLineEditFocusOut);

        m_TimerButtonClick.setObjectName(QStringLiteral("timerButtonClick"));
        // The default confirm delay, which SetTimings replaces. Single shot, so one start leads to
        // at most one confirmation.
        m_TimerButtonClick.setInterval(500);
        m_TimerButtonClick.setSingleShot(true);

        // Unbounded until the first UpdateControls; '-' and digits whatever
        // the user's locale.
        m_Validator.setLocale(QLocale::c());
        ui->lineEditAdjustmentValue->setValidator(&m_Validator);
    } LUMORA_CATCH_LOG_RETHROW
}

AdjustmentPlusMinusWidget::~AdjustmentPlusMinusWidget()
{
    // The child widgets are deleted by QWidget's destructor, after the members of this class are
    // gone. Their connections and the field's pointer to m_Validator therefore have to be removed
    // here, while both sides still exist.
    m_StepTimers.StopBoth();
    m_TimerButtonClick.stop();
    if (ui) {
        f_DisconnectChildren(this, {ui->pushButtonAdjustmentMinus, ui->pushButtonAdjustmentPlus,
                                    ui->lineEditAdjustmentValue});
        ui->lineEditAdjustmentValue->setValidator(nullptr);
    }
    // Frees the struct of pointers, not the widgets it points to; those are children of this
    // widget.
    delete ui;
}

void AdjustmentPlusMinusWidget::SetTimings(int repeatDelay, int repeatInterval, int confirmDelay)
{
    m_StepTimers.SetTimings(repeatDelay, repeatInterval);
    m_TimerButtonClick.setInterval(qMax(0, confirmDelay));
}

void AdjustmentPlusMinusWidget::SetMinimum(int minimum)
{
    m_nMinimum = minimum;
}

void AdjustmentPlusMinusWidget::SetMaximum(int maximum)
{
    m_nMaximum = maximum;
}

void AdjustmentPlusMinusWidget::SetReferenceValue(int referenceValue)
{
    m_nReferenceValue = referenceValue;
}

// Dropping the owner's value during an adjustment keeps a late report from overwriting steps that
// are not confirmed yet. Otherwise both values are set together, so nothing is left to confirm.
void AdjustmentPlusMinusWidget::SetValue(int value)
{
    if (m_bAdjusting)
        return;
    m_nValue = value;
    m_nCommittedValue = value;
}

void AdjustmentPlusMinusWidget::SetButtonOnlyMode(bool buttonOnly)
{
    try {
        m_bButtonOnlyMode = buttonOnly;
        if (buttonOnly)
            ui->lineEditAdjustmentValue->hide();
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::SetMinusButtonStyleSheets(const QString& normal,
                                                          const QString& pressed,
                                                          const QString& focused,
                                                          const QString& hover,
                                                          const QString& disabled)
{
    try {
        ui->pushButtonAdjustmentMinus->SetStyleSheets(normal, pressed, focused, hover, disabled);
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::SetPlusButtonStyleSheets(const QString& normal,
                                                         const QString& pressed,
                                                         const QString& focused,
                                                         const QString& hover,
                                                         const QString& disabled)
{
    try {
        ui->pushButtonAdjustmentPlus->SetStyleSheets(normal, pressed, focused, hover, disabled);
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::SetLineEditStyleSheets(const QString& normal,
                                                       const QString& focused)
{
    try {
        ui->lineEditAdjustmentValue->SetStyleSheets(normal, focused);
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::SetMinusShortcut(const QKeySequence& shortcut)
{
    try {
        ui->pushButtonAdjustmentMinus->setShortcut(shortcut);
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::SetPlusShortcut(const QKeySequence& shortcut)
{
    try {
        ui->pushButtonAdjustmentPlus->setShortcut(shortcut);
    } LUMORA_CATCH_AND_LOG
}

// Enabling respects the range: with value 127 and maximum 127 the minus button comes on and the
// plus button stays off. In button-only mode both come on whatever the value, and f_Step alone
// guards the ends.
void AdjustmentPlusMinusWidget::SetControlsEnabled(bool enabled)
{
    try {
        CustomStylePushButton* minus = ui->pushButtonAdjustmentMinus;
        CustomStylePushButton* plus = ui->pushButtonAdjustmentPlus;
        if (enabled) {
            if (m_bButtonOnlyMode) {
                minus->setEnabled(true);
                plus->setEnabled(true);
            } else {
                minus->setEnabled(m_nValue > m_nMinimum);
                plus->setEnabled(m_nValue < m_nMaximum);
            }
            m_strLastAcceptedText = QString::number(m_nValue);
        } else {
            minus->setEnabled(false);
            plus->setEnabled(false);
            m_strLastAcceptedText.clear();
        }
        ui->lineEditAdjustmentValue->setEnabled(enabled);
        setEnabled(enabled);
        ui->lineEditAdjustmentValue->setText(m_strLastAcceptedText);
    } LUMORA_CATCH_AND_LOG
}

// Pushes the stored range and value into the controls. setText does not raise textEdited, so the
// refusal of edits is not triggered from here. In button-only mode the enabled state of the
// buttons is left alone.
void AdjustmentPlusMinusWidget::UpdateControls()
{
    try {
        m_Validator.setRange(m_nMinimum, m_nMaximum);
        ui->lineEditAdjustmentValue->setValidator(&m_Validator);
        m_strLastAcceptedText = QString::number(m_nValue);
        if (!m_bButtonOnlyMode) {
            ui->pushButtonAdjustmentMinus->setEnabled(m_nValue > m_nMinimum);
            ui->pushButtonAdjustmentPlus->setEnabled(m_nValue < m_nMaximum);
        }
        ui->lineEditAdjustmentValue->setText(m_strLastAcceptedText);
    } LUMORA_CATCH_AND_LOG
}

// Moves the value by one and reports it without confirming. With a maximum of 127, a step up from
// 126 gives 127 and true; a further one changes nothing, emits nothing and returns false, which
// lets the caller finish the change instead.
bool AdjustmentPlusMinusWidget::f_Step(CStepRepeatTimers::Direction direction)
{
    if (direction == CStepRepeatTimers::Down ? m_nValue <= m_nMinimum : m_nValue >= m_nMaximum)
        return false;
    // The direction itself is the amount added, so Down has to be negative and Up positive.
    m_nValue += direction;
    UpdateControls();
    // Set before the signal, so a receiver that answers with SetValue is ignored while the user is
    // stepping.
    m_bAdjusting = true;
    emit CurrentValueChanged(m_nValue);
    return true;
}

void AdjustmentPlusMinusWidget::f_ButtonOnlyReset()
{
    // A difference is applied once by the owner: back to 0.
    if (!m_bButtonOnlyMode)
        return;
    // Assigned directly, so the return to 0 is not reported through CurrentValueChanged.
    m_nValue = 0;
    m_nCommittedValue = 0;
    UpdateControls();
}

// Completes a change. The committed value and the flag are settled before the signal, so a
// receiver may call SetValue and have it taken; in button-only mode the reset that follows still
// puts the value to 0.
void AdjustmentPlusMinusWidget::f_Confirm()
{
    m_nCommittedValue = m_nValue;
    m_bAdjusting = false;
    emit ControlConfirmed(m_nValue);
    f_ButtonOnlyReset();
}

// Finishes an adjustment without the click delay. The flag is cleared even when there is nothing
// to confirm, as after one step up and one down, so that SetValue works again.
void AdjustmentPlusMinusWidget::f_ConfirmPending()
{
    m_StepTimers.StopBoth();
    m_bAdjusting = false;
    if (m_nValue != m_nCommittedValue)
        f_Confirm();
}

// Abandons the steps made since the last confirmation: committed 10 and stepped to 13 gives 10
// again and ControlCanceled(10). A click timer still running then finds no difference and does
// nothing.
void AdjustmentPlusMinusWidget::f_Escape()
{
    m_nValue = m_nCommittedValue;
    UpdateControls();
    m_bAdjusting = false;
    emit ControlCanceled(m_nCommittedValue);
}

void AdjustmentPlusMinusWidget::showEvent(QShowEvent* /*event*/)
{
    try {
        if (!m_bShownOnce) {
            m_bShownOnce = true;
            setAttribute(Qt::WA_MouseTracking);
        }
    } LUMORA_CATCH_AND_LOG
}

// Draws nothing for the widget's own area; the child controls paint themselves.
void AdjustmentPlusMinusWidget::paintEvent(QPaintEvent* /*event*/)
{
}

// Shared by both buttons. A held key can deliver auto-repeat releases as well; skipping them makes
// a long hold one confirmed change, at the real release.
void AdjustmentPlusMinusWidget::f_OnArrowKeyReleased(QKeyEvent* event)
{
    // Arrow keys confirm at their release, without the click delay.
    if (event->isAutoRepeat())
        return;
    if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right)
        return;
    if (m_nValue != m_nCommittedValue)
        f_Confirm();
}

void AdjustmentPlusMinusWidget::OnMinusKeyReleased(QKeyEvent* event)
{
    try {
        f_OnArrowKeyReleased(event);
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::OnMinusKeyPressed(QKeyEvent* event)
{
    try {
        switch (event->key()) {
        case Qt::Key_Left: f_Step(CStepRepeatTimers::Down); break;
        case Qt::Key_Right:
            // Left and Right walk between the two buttons while stepping.
            ui->pushButtonAdjustmentPlus->setFocus();
            f_Step(CStepRepeatTimers::Up);
            break;
        case Qt::Key_Escape:
            if (!event->isAutoRepeat())
                f_Escape();
            break;
        default: break;
        }
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::OnPlusKeyReleased(QKeyEvent* event)
{
    try {
        f_OnArrowKeyReleased(event);
    } LUMORA_CATCH_AND_LOG
}

// Unlike on the minus button, a step refused at the end of the range confirms what has been
// stepped so far. In button-only mode with a maximum of 10, a held Right that has reached 10 gets
// 10 confirmed at its next repeat and starts again from 0.
void AdjustmentPlusMinusWidget::OnPlusKeyPressed(QKeyEvent* event)
{
    try {
        switch (event->key()) {
        case Qt::Key_Left:
            // When the focus moves, the plus button's focus-out runs OnFocusOutEvent, so steps
            // still pending are confirmed before this one is made.
            ui->pushButtonAdjustmentMinus->setFocus();
            if (!f_Step(CStepRepeatTimers::Down))
                f_ConfirmPending();
            break;
        case Qt::Key_Right:
            if (!f_Step(CStepRepeatTimers::Up))
                f_ConfirmPending();
            break;
        case Qt::Key_Escape:
            if (!event->isAutoRepeat())
                f_Escape();
            break;
        default: break;
        }
    } LUMORA_CATCH_AND_LOG
}

// Makes one further step for each timeout while the button is held; at the minimum f_Step refuses
// and the value stays.
void AdjustmentPlusMinusWidget::OnTimerMinusStep()
{
    try {
        m_StepTimers.Repeat(CStepRepeatTimers::Down);
        f_Step(CStepRepeatTimers::Down);
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::OnTimerPlusStep()
{
    try {
        m_StepTimers.Repeat(CStepRepeatTimers::Up);
        f_Step(CStepRepeatTimers::Up);
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::OnTimerButtonClick()
{
    try {
        // Escape, a loss of focus or an arrow key release may have settled the value while the
        // delay was running; then there is nothing left to send.
        if (m_nValue != m_nCommittedValue) {
            UpdateControls();
            f_Confirm();
        }
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::OnFocusOutEvent(QFocusEvent* /*event*/)
{
    try {
        f_ConfirmPending();
    } LUMORA_CATCH_AND_LOG
}

// An empty field or a lone '-' is not an acceptable number and so brings no confirmation; the
// current value is written back over it.
void AdjustmentPlusMinusWidget::OnLineEditFocusOut(QFocusEvent* /*event*/)
{
    try {
        m_strLastAcceptedText = QString::number(m_nValue);
        ui->lineEditAdjustmentValue->setText(m_strLastAcceptedText);
    } LUMORA_CATCH_AND_LOG
}

// Confirms a typed number without a CurrentValueChanged: committed 5 and typed 8 gives
// ControlConfirmed(8).
void AdjustmentPlusMinusWidget::on_lineEditAdjustmentValue_editingFinished()
{
    try {
        const int typed = ui->lineEditAdjustmentValue->text().toInt();
        // Return and a later loss of focus can both raise editingFinished for one entry. The first
        // call commits the number, so the second stops here.
        if (typed == m_nCommittedValue)
            return;
        m_nValue = typed;
        m_nCommittedValue = typed;
        UpdateControls();
        m_bAdjusting = false;
        emit ControlConfirmed(typed);
        f_ButtonOnlyReset();
    } LUMORA_CATCH_AND_LOG
}

// Checks the upper bound alone, since a number below the minimum may still be growing: 1 on the
// way to 15 with a minimum of 10. toInt gives 0 for an empty text or a lone '-', which passes
// under the default maximum of 127, while 128 is taken back.
void AdjustmentPlusMinusWidget::on_lineEditAdjustmentValue_textEdited(const QString& text)
{
    try {
        f_AcceptOrRevertEdit(ui->lineEditAdjustmentValue, m_strLastAcceptedText, text,
                             text.toInt() > m_nMaximum);
    } LUMORA_CATCH_AND_LOG
}

// The other direction's timer is stopped first, so the two cannot pull against each other. The
// first step is made at once, which gives a short click its step without waiting for the repeat
// timer.
void AdjustmentPlusMinusWidget::f_OnButtonPressed(CStepRepeatTimers::Direction direction)
{
    m_StepTimers.StopOther(direction);
    f_Step(direction);
    m_StepTimers.Start(direction);
}

void AdjustmentPlusMinusWidget::on_pushButtonAdjustmentMinus_pressed()
{
    try {
        f_OnButtonPressed(CStepRepeatTimers::Down);
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::f_OnButtonReleased()
{
    m_StepTimers.StopBoth();
    // Restarted by every release, so a burst of clicks confirms once.
    if (m_nValue != m_nCommittedValue)
        m_TimerButtonClick.start();
}

void AdjustmentPlusMinusWidget::on_pushButtonAdjustmentMinus_released()
{
    try {
        f_OnButtonReleased();
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::on_pushButtonAdjustmentPlus_pressed()
{
    try {
        f_OnButtonPressed(CStepRepeatTimers::Up);
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::on_pushButtonAdjustmentPlus_released()
{
    try {
        f_OnButtonReleased();
    } LUMORA_CATCH_AND_LOG
}
