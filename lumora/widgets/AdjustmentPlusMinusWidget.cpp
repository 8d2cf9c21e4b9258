#include "widgets/AdjustmentPlusMinusWidget.h"

#include "ui_AdjustmentPlusMinusWidget.h"

#include "core/ExceptionLog.h"

#include <QKeyEvent>
#include <QLocale>

AdjustmentPlusMinusWidget::AdjustmentPlusMinusWidget(QWidget* parent)
    : QWidget(parent)
{
    try {
        ui = new Ui::AdjustmentPlusMinusWidget;
        ui->setupUi(this);  // also connects the on_<object>_<signal> slots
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

        connect(&m_TimerMinusStep, &QTimer::timeout, this,
                &AdjustmentPlusMinusWidget::OnTimerMinusStep);
        connect(&m_TimerPlusStep, &QTimer::timeout, this,
                &AdjustmentPlusMinusWidget::OnTimerPlusStep);
        connect(&m_TimerButtonClick, &QTimer::timeout, this,
                &AdjustmentPlusMinusWidget::OnTimerButtonClick);
        connect(ui->lineEditAdjustmentValue, &QLineEditEx::focusOut, this,
                &AdjustmentPlusMinusWidget::OnLineEditFocusOut);

        m_TimerMinusStep.setObjectName(QStringLiteral("timerMinusStep"));
        m_TimerMinusStep.setInterval(m_nRepeatDelay);
        m_TimerMinusStep.setSingleShot(false);
        m_TimerPlusStep.setObjectName(QStringLiteral("timerPlusStep"));
        m_TimerPlusStep.setInterval(m_nRepeatDelay);
        m_TimerPlusStep.setSingleShot(false);
        m_TimerButtonClick.setObjectName(QStringLiteral("timerButtonClick"));
        m_TimerButtonClick.setInterval(500);
        m_TimerButtonClick.setSingleShot(true);

        // Unbounded until the first UpdateControls; '-' and digits whatever
        // the user's locale.
        m_Validator.setLocale(QLocale::c());
        ui->lineEditAdjustmentValue->setValidator(&m_Validator);
    }
    LUMORA_CATCH_LOG_RETHROW
}

AdjustmentPlusMinusWidget::~AdjustmentPlusMinusWidget()
{
    m_TimerMinusStep.stop();
    m_TimerPlusStep.stop();
    m_TimerButtonClick.stop();
    if (ui) {
        // The children outlive this part of the object: a focus-out sent
        // while they are torn down must not reach the handlers here.
        for (QObject* child : {static_cast<QObject*>(ui->pushButtonAdjustmentMinus),
                               static_cast<QObject*>(ui->pushButtonAdjustmentPlus),
                               static_cast<QObject*>(ui->lineEditAdjustmentValue)})
            child->disconnect(this);
        ui->lineEditAdjustmentValue->setValidator(nullptr);
    }
    delete ui;
}

void AdjustmentPlusMinusWidget::SetTimings(int repeatDelay, int repeatInterval, int confirmDelay)
{
    m_nRepeatDelay = qMax(0, repeatDelay);
    m_nRepeatInterval = qMax(0, repeatInterval);
    if (!m_TimerMinusStep.isActive())
        m_TimerMinusStep.setInterval(m_nRepeatDelay);
    if (!m_TimerPlusStep.isActive())
        m_TimerPlusStep.setInterval(m_nRepeatDelay);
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
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::SetMinusButtonStyleSheets(const QString& normal,
                                                          const QString& pressed,
                                                          const QString& focused,
                                                          const QString& hover,
                                                          const QString& disabled)
{
    try {
        ui->pushButtonAdjustmentMinus->SetStyleSheets(normal, pressed, focused, hover, disabled);
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::SetPlusButtonStyleSheets(const QString& normal,
                                                         const QString& pressed,
                                                         const QString& focused,
                                                         const QString& hover,
                                                         const QString& disabled)
{
    try {
        ui->pushButtonAdjustmentPlus->SetStyleSheets(normal, pressed, focused, hover, disabled);
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::SetLineEditStyleSheets(const QString& normal,
                                                       const QString& focused)
{
    try {
        ui->lineEditAdjustmentValue->SetStyleSheets(normal, focused);
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::SetMinusShortcut(const QKeySequence& shortcut)
{
    try {
        ui->pushButtonAdjustmentMinus->setShortcut(shortcut);
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::SetPlusShortcut(const QKeySequence& shortcut)
{
    try {
        ui->pushButtonAdjustmentPlus->setShortcut(shortcut);
    }
    LUMORA_CATCH_AND_LOG
}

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
    }
    LUMORA_CATCH_AND_LOG
}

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
    }
    LUMORA_CATCH_AND_LOG
}

bool AdjustmentPlusMinusWidget::f_StepMinus()
{
    if (m_nValue <= m_nMinimum)
        return false;
    --m_nValue;
    UpdateControls();
    m_bAdjusting = true;
    emit CurrentValueChanged(m_nValue);
    return true;
}

bool AdjustmentPlusMinusWidget::f_StepPlus()
{
    if (m_nValue >= m_nMaximum)
        return false;
    ++m_nValue;
    UpdateControls();
    m_bAdjusting = true;
    emit CurrentValueChanged(m_nValue);
    return true;
}

void AdjustmentPlusMinusWidget::f_ButtonOnlyReset()
{
    // A difference is applied once by the owner: back to 0.
    if (!m_bButtonOnlyMode)
        return;
    m_nValue = 0;
    m_nCommittedValue = 0;
    UpdateControls();
}

void AdjustmentPlusMinusWidget::f_Confirm()
{
    m_nCommittedValue = m_nValue;
    m_bAdjusting = false;
    emit ControlConfirmed(m_nValue);
    f_ButtonOnlyReset();
}

void AdjustmentPlusMinusWidget::f_ConfirmPending()
{
    m_TimerMinusStep.stop();
    m_TimerPlusStep.stop();
    if (m_bAdjusting)
        m_bAdjusting = false;
    if (m_nValue != m_nCommittedValue) {
        m_nCommittedValue = m_nValue;
        emit ControlConfirmed(m_nValue);
        f_ButtonOnlyReset();
    }
}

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
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::paintEvent(QPaintEvent* /*event*/)
{
}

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
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::OnMinusKeyPressed(QKeyEvent* event)
{
    try {
        switch (event->key()) {
        case Qt::Key_Left:
            f_StepMinus();
            break;
        case Qt::Key_Right:
            // Left and Right walk between the two buttons while stepping.
            ui->pushButtonAdjustmentPlus->setFocus();
            f_StepPlus();
            break;
        case Qt::Key_Escape:
            if (!event->isAutoRepeat())
                f_Escape();
            break;
        default:
            break;
        }
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::OnPlusKeyReleased(QKeyEvent* event)
{
    try {
        f_OnArrowKeyReleased(event);
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::OnPlusKeyPressed(QKeyEvent* event)
{
    try {
        switch (event->key()) {
        case Qt::Key_Left:
            ui->pushButtonAdjustmentMinus->setFocus();
            if (!f_StepMinus())
                f_ConfirmPending();
            break;
        case Qt::Key_Right:
            if (!f_StepPlus())
                f_ConfirmPending();
            break;
        case Qt::Key_Escape:
            if (!event->isAutoRepeat())
                f_Escape();
            break;
        default:
            break;
        }
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::OnTimerMinusStep()
{
    try {
        m_TimerMinusStep.setInterval(m_nRepeatInterval);
        f_StepMinus();
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::OnTimerPlusStep()
{
    try {
        m_TimerPlusStep.setInterval(m_nRepeatInterval);
        f_StepPlus();
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::OnTimerButtonClick()
{
    try {
        if (m_nValue != m_nCommittedValue) {
            UpdateControls();
            f_Confirm();
        }
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::OnFocusOutEvent(QFocusEvent* /*event*/)
{
    try {
        f_ConfirmPending();
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::OnLineEditFocusOut(QFocusEvent* /*event*/)
{
    try {
        m_strLastAcceptedText = QString::number(m_nValue);
        ui->lineEditAdjustmentValue->setText(m_strLastAcceptedText);
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::on_lineEditAdjustmentValue_editingFinished()
{
    try {
        const int typed = ui->lineEditAdjustmentValue->text().toInt();
        if (typed == m_nCommittedValue)
            return;
        m_nValue = typed;
        m_nCommittedValue = typed;
        UpdateControls();
        m_bAdjusting = false;
        emit ControlConfirmed(typed);
        f_ButtonOnlyReset();
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::on_lineEditAdjustmentValue_textEdited(const QString& text)
{
    try {
        const int typed = text.toInt();
        if (typed > m_nMaximum || text.contains(QLatin1Char('+'))) {
            QLineEdit* field = ui->lineEditAdjustmentValue;
            const int cursor = field->cursorPosition();
            field->setText(m_strLastAcceptedText);
            field->setCursorPosition(cursor - 1);
        } else {
            m_strLastAcceptedText = text;
        }
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::on_pushButtonAdjustmentMinus_pressed()
{
    try {
        m_TimerPlusStep.stop();
        f_StepMinus();
        m_TimerMinusStep.start(m_nRepeatDelay);
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::f_OnButtonReleased()
{
    m_TimerMinusStep.stop();
    m_TimerPlusStep.stop();
    // Restarted by every release, so a burst of clicks confirms once.
    if (m_nValue != m_nCommittedValue)
        m_TimerButtonClick.start();
}

void AdjustmentPlusMinusWidget::on_pushButtonAdjustmentMinus_released()
{
    try {
        f_OnButtonReleased();
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::on_pushButtonAdjustmentPlus_pressed()
{
    try {
        m_TimerMinusStep.stop();
        f_StepPlus();
        m_TimerPlusStep.start(m_nRepeatDelay);
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustmentPlusMinusWidget::on_pushButtonAdjustmentPlus_released()
{
    try {
        f_OnButtonReleased();
    }
    LUMORA_CATCH_AND_LOG
}
