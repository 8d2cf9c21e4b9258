/*
 * Edits an integer, or a decimal number held as a scaled integer, through a slider, two step
 * buttons, the mouse wheel and a text field. The slider's position reaches m_nValue through its
 * valueChanged handler, while steps and typed numbers set m_nValue first and move the slider
 * through UpdateControls. m_nCommittedValue holds the last confirmed value; f_Commit compares
 * against it and emits ControlConfirmed, and f_Cancel goes back to it. m_bAdjusting keeps the
 * owner's SetValue out during a change, and m_bCancel holds the slider still after a cancel.
 * Range, value and mode setters show at the next UpdateControls.
 */
#include "widgets/AdjustmentSliderWidget.h"

#include "ui_AdjustmentSliderWidget.h"

#include "base/ExceptionLog.h"
#include "widgets/AdjustmentControls.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>

#include <climits>
#include <cmath>

namespace {

// Truncates toward zero into the int range.
int TruncToInt(double x)
{
    // Converting NaN to an integer type is undefined, so it is mapped to 0.
    if (std::isnan(x))
        return 0;
    // The clamp comes before the cast, which is undefined for values an int cannot hold: 3e9 gives
    // INT_MAX, and -2.7 gives -2.
    return static_cast<int>(std::trunc(qBound(double(INT_MIN), x, double(INT_MAX))));
}

// Rounds to the nearest integer in the int range.
int RoundToInt(double x)
{
    if (std::isnan(x))
        return 0;
    // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return static_cast<int>(std::lround(qBound(double(INT_MIN), x, double(INT_MAX))));
}

// Dims a step button's normal sheet: what a disabled step button shows when
// its owner gives no disabled look of its own.
const char kDisabledStepButtonAddition[] =
    "background-color:#262626; color:#606060; border-color:#303030;";

// The value field of a disabled control: dim text on a dark box. As a rule
// after the owner's rules for a sheet with selectors, as declarations after
// a sheet of declarations.
const char kDisabledFieldDeclarations[] =
    "color:#808080; background-color:#2a2a2a; border-color:#505050;";

// The filled part of a disabled slider's groove loses its colour. Added only
// to a sheet with selectors, which is where a groove is styled at all.
const char kDisabledSliderRule[] = " QSlider::sub-page:disabled{background:#686868;}";

// A brace is taken as the mark of a sheet with selectors; a bare list of declarations has none.
bool HasSelectors(const QString& sheet)
{
    return sheet.contains(QLatin1Char('{'));
}

// The dimming goes last because the later of two equally specific rules wins. A sheet of bare
// declarations must end in a semicolon, or its last declaration runs into the first one added.
QString DimmedFieldSheet(const QString& sheet)
{
    if (HasSelectors(sheet))
        return sheet + QStringLiteral(" QLineEdit{") + QLatin1String(kDisabledFieldDeclarations) +
               QLatin1Char('}');
    return sheet + QLatin1String(kDisabledFieldDeclarations);
}

QString WithDisabledSliderRule(const QString& sheet)
{
    return HasSelectors(sheet) ? sheet + QLatin1String(kDisabledSliderRule) : sheet;
}

} // namespace

AdjustmentSliderWidget::AdjustmentSliderWidget(QWidget* parent)
    : QWidget(parent)
{
    try {
        ui = new Ui::AdjustmentSliderWidget;
        ui->setupUi(this); // also connects the on_<object>_<signal> slots
        // Focus given to the whole control goes to the slider, so the arrow keys work at once.
        setFocusProxy(ui->horizontalSliderAdjustment);

        AdjustSlider* slider = ui->horizontalSliderAdjustment;
        connect(slider, &AdjustSlider::keyReleased, this,
                &AdjustmentSliderWidget::OnSliderKeyReleased);
        connect(slider, &AdjustSlider::keyPressed, this,
                &AdjustmentSliderWidget::OnSliderKeyPressed);
        connect(slider, &AdjustSlider::mouseReleased, this,
                &AdjustmentSliderWidget::OnSliderMouseReleased);
        connect(slider, &AdjustSlider::mousePressed, this,
                &AdjustmentSliderWidget::OnSliderMousePressed);
        connect(slider, &AdjustSlider::focusOut, this, &AdjustmentSliderWidget::OnSliderLostFocus);

        connect(&m_StepTimers.Timer(CStepRepeatTimers::Down), &platform::ClockTimer::timeout, this,
                &AdjustmentSliderWidget::OnTimerLeftStep);
        connect(&m_StepTimers.Timer(CStepRepeatTimers::Up), &platform::ClockTimer::timeout, this,
                &AdjustmentSliderWidget::OnTimerRightStep);
        connect(&m_TimerSliderWheel, &platform::ClockTimer::timeout, this,
                &AdjustmentSliderWidget::OnTimerSliderWheel);

        // The step buttons show which way they move the value; the style
        // sheets give them colour only.
        ui->pushButtonAdjustmentL->setText(QStringLiteral("-"));
        ui->pushButtonAdjustmentR->setText(QStringLiteral("+"));
        // The buttons share the slider's press handlers, so Escape and a right click cancel from
        // them as well. Their steps and commits come through the pressed and released slots.
        for (CustomStylePushButton* button :
             {ui->pushButtonAdjustmentL, ui->pushButtonAdjustmentR}) {
            connect(button, &CustomStylePushButton::keyPressed, this,
                    &AdjustmentSliderWidget::OnSliderKeyPressed);
            connect(button, &CustomStylePushButton::mousePressed, this,
                    &AdjustmentSliderWidget::OnSliderMousePressed);
        }
        connect(ui->lineEditAdjustmentValue, &QLineEditEx::focusOut, this,
                &AdjustmentSliderWidget::OnLineEditFocusOut);

        m_TimerSliderWheel.setObjectName(QStringLiteral("timerSliderWheel"));
        // The default pause after the last wheel movement before the value is confirmed;
        // SetTimings replaces it.
        m_TimerSliderWheel.setInterval(100);
        m_TimerSliderWheel.setSingleShot(true);

        // The field shows numbers with '.' whatever the user's locale, so it
        // accepts them the same way.
        m_Validator.setLocale(QLocale::c());
        ui->lineEditAdjustmentValue->setValidator(&m_Validator);
    } LUMORA_CATCH_LOG_RETHROW
}

AdjustmentSliderWidget::~AdjustmentSliderWidget()
{
    // Stopped and disconnected before the members go: the child widgets live on until QWidget's
    // destructor, and a signal from them would otherwise reach a half-destroyed object. The field
    // must also let go of m_Validator, which is a member here.
    m_StepTimers.StopBoth();
    m_TimerSliderWheel.stop();
    if (ui) {
        f_DisconnectChildren(this, {ui->horizontalSliderAdjustment, ui->pushButtonAdjustmentL,
                                    ui->pushButtonAdjustmentR, ui->lineEditAdjustmentValue});
        ui->lineEditAdjustmentValue->setValidator(nullptr);
    }
    delete ui;
}

void AdjustmentSliderWidget::SetTimings(int repeatDelay, int repeatInterval, int wheelCommitDelay)
{
    m_StepTimers.SetTimings(repeatDelay, repeatInterval);
    m_TimerSliderWheel.setInterval(qMax(0, wheelCommitDelay));
}

void AdjustmentSliderWidget::SetMinimum(int minimum)
{
    m_nMinimum = minimum;
}

void AdjustmentSliderWidget::SetMaximum(int maximum)
{
    m_nMaximum = maximum;
}

// Stores the range in units of the last decimal: -1.5 to 1.5 with two decimals becomes -150 to
// 150. From then on SetValue and the signals carry such units too, so 1.25 travels as 125.
// Negative decimals count as 0.
void AdjustmentSliderWidget::SetRangeF(double minimum, double maximum, int decimals)
{
    try {
        m_nDecimals = qMax(0, decimals);
        const double factor = std::pow(10.0, m_nDecimals);
        // Rounded, not truncated: 0.29 * 100 is 28.999... in binary.
        m_nMinimum = RoundToInt(minimum * factor);
        m_nMaximum = RoundToInt(maximum * factor);
    } LUMORA_CATCH_AND_LOG
}

// Stored only; the field changes its look at the next UpdateControls, and confirmed changes return
// to 0 from then on.
void AdjustmentSliderWidget::SetRelativeMode(bool relative)
{
    m_bRelativeMode = relative;
}

// Ignored during an adjustment, so that a report from the owner cannot pull the slider away from
// the user. Otherwise both values are set, which leaves no difference to confirm.
void AdjustmentSliderWidget::SetValue(int value)
{
    if (m_bAdjusting)
        return;
    m_nValue = value;
    m_nCommittedValue = value;
}

void AdjustmentSliderWidget::SetReferenceValue(int referenceValue, bool marking)
{
    try {
        m_nReferenceValue = referenceValue;
        m_bReferenceMarking = marking;
        // The slider stores the mark without restyling; UpdateControls calls its UpdateStyle.
        ui->horizontalSliderAdjustment->SetReferenceValue(referenceValue, marking);
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentSliderWidget::SetLeftButtonStyleSheets(const QString& normal, const QString& pressed,
                                                      const QString& focused, const QString& hover,
                                                      const QString& disabled,
                                                      const QString& highlight)
{
    try {
        f_SetButtonStyleSheets(ui->pushButtonAdjustmentL, m_strLeftButtonStyles, normal, pressed,
                               focused, hover, disabled, highlight);
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentSliderWidget::SetRightButtonStyleSheets(const QString& normal,
                                                       const QString& pressed,
                                                       const QString& focused, const QString& hover,
                                                       const QString& disabled,
                                                       const QString& highlight)
{
    try {
        f_SetButtonStyleSheets(ui->pushButtonAdjustmentR, m_strRightButtonStyles, normal, pressed,
                               focused, hover, disabled, highlight);
    } LUMORA_CATCH_AND_LOG
}

// Keeps the six sheets for later swaps and hands the button five. The highlight has no slot in the
// button: f_ShowButtonStyles shows it in place of the normal sheet. The styles array needs room
// for every index used here.
void AdjustmentSliderWidget::f_SetButtonStyleSheets(CustomStylePushButton* button, QString* styles,
                                                    const QString& normal, const QString& pressed,
                                                    const QString& focused, const QString& hover,
                                                    const QString& disabled,
                                                    const QString& highlight)
{
    styles[StyleNormal] = normal;
    styles[StylePressed] = pressed;
    styles[StyleFocused] = focused;
    styles[StyleHover] = hover;
    styles[StyleDisabled] = disabled;
    styles[StyleHighlight] = highlight;
    button->SetStyleSheets(normal, pressed, focused, hover, f_DisabledSheet(styles));
}

// Uses the owner's disabled sheet only when it is not empty and differs from the other five;
// otherwise a disabled button would look like a live one. An owner that passes the same sheet for
// normal and disabled therefore gets the normal sheet with the dimming added.
QString AdjustmentSliderWidget::f_DisabledSheet(const QString* styles)
{
    const QString& disabled = styles[StyleDisabled];
    // The dimming is added as bare declarations, so the normal sheet has to be a list of
    // declarations that ends in a semicolon.
    const QString dimmed = styles[StyleNormal] + QLatin1String(kDisabledStepButtonAddition);
    if (disabled.isEmpty())
        return dimmed;
    for (int state : {int(StyleNormal), int(StylePressed), int(StyleFocused), int(StyleHover),
                      int(StyleHighlight)}) {
        if (disabled == styles[state])
            return dimmed;
    }
    return disabled;
}

// Swaps the sheet for the resting state and passes the others again unchanged, since the button
// takes its sheets as one set.
void AdjustmentSliderWidget::f_ShowButtonStyles(CustomStylePushButton* button,
                                                const QString* styles, bool highlight)
{
    button->SetStyleSheets(styles[highlight ? StyleHighlight : StyleNormal], styles[StylePressed],
                           styles[StyleFocused], styles[StyleHover], f_DisabledSheet(styles));
}

void AdjustmentSliderWidget::SetSliderStyleSheets(const QString& normal, const QString& focused,
                                                  const QString& normalAtReference,
                                                  const QString& focusedAtReference)
{
    try {
        ui->horizontalSliderAdjustment->SetStyleSheets(
            WithDisabledSliderRule(normal), WithDisabledSliderRule(focused),
            WithDisabledSliderRule(normalAtReference), WithDisabledSliderRule(focusedAtReference));
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentSliderWidget::SetLineEditStyleSheets(const QString& normal, const QString& focused)
{
    try {
        // Stored without dimming. The dimmed variant is derived from these whenever it is shown,
        // so repeated disabling does not pile up additions.
        m_strLineEditStyles[0] = normal;
        m_strLineEditStyles[1] = focused;
        m_bLineEditStyled = true;
        f_ShowLineEditStyles();
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentSliderWidget::f_ShowLineEditStyles()
{
    // A field its owner never styled keeps the toolkit's look. Only a
    // disabled control dims its field: in relative mode the field is disabled
    // too, but it is the control's display then and stays legible.
    if (!m_bLineEditStyled)
        return;
    // isEnabled is also false when an ancestor is disabled, so the field dims in that case too.
    if (isEnabled())
        ui->lineEditAdjustmentValue->SetStyleSheets(m_strLineEditStyles[0], m_strLineEditStyles[1]);
    else
        ui->lineEditAdjustmentValue->SetStyleSheets(DimmedFieldSheet(m_strLineEditStyles[0]),
                                                    DimmedFieldSheet(m_strLineEditStyles[1]));
}

void AdjustmentSliderWidget::changeEvent(QEvent* event)
{
    try {
        QWidget::changeEvent(event);
        // However the control was disabled or enabled (SetControlsEnabled,
        // setEnabled, an ancestor), its field follows; the step buttons and
        // the slider follow by themselves.
        if (event->type() == QEvent::EnabledChange)
            f_ShowLineEditStyles();
    } LUMORA_CATCH_AND_LOG
}

// Changing the control's own state raises EnabledChange, and changeEvent then restyles the field.
// In relative mode UpdateControls has to follow an enabling, since that is what turns the field
// off again.
void AdjustmentSliderWidget::SetControlsEnabled(bool enabled)
{
    try {
        ui->pushButtonAdjustmentL->setEnabled(enabled);
        ui->pushButtonAdjustmentR->setEnabled(enabled);
        ui->horizontalSliderAdjustment->setEnabled(enabled);
        ui->lineEditAdjustmentValue->setEnabled(enabled);
        setEnabled(enabled);
    } LUMORA_CATCH_AND_LOG
}

// Units per whole number: 100 for two decimals and 1 for none, so plain integers pass through
// unchanged.
double AdjustmentSliderWidget::f_Scale() const
{
    return std::pow(10.0, m_nDecimals);
}

// With two decimals 125 reads 1.25. QString::number writes '.' in any locale, which matches the
// validator.
QString AdjustmentSliderWidget::f_FormatValue(int value) const
{
    return QString::number(value / f_Scale(), 'f', m_nDecimals);
}

// Brings slider, validator and field in line with the stored range and value. Moving the slider
// runs its valueChanged handler, which calls back into this method; the recursion ends because
// setValue emits nothing for a position the slider already has. With the value at 80 and the
// maximum lowered to 50, setMaximum moves the slider, the handler stores 50 and reports it, and
// the outer call goes on with 50.
void AdjustmentSliderWidget::UpdateControls()
{
    try {
        AdjustSlider* slider = ui->horizontalSliderAdjustment;
        slider->setMinimum(m_nMinimum);
        slider->setMaximum(m_nMaximum);
        // Read only now: when the new range moved the slider, its
        // valueChanged handler made the clamped position the value.
        slider->setValue(m_nValue);
        // Comes after setValue because the sheet depends on whether the slider's value equals the
        // reference value.
        slider->UpdateStyle();

        // The field holds display numbers, so the limits are scaled back: 150 with two decimals
        // becomes 1.5.
        m_Validator.setRange(m_nMinimum / f_Scale(), m_nMaximum / f_Scale(), m_nDecimals);
        ui->lineEditAdjustmentValue->setValidator(&m_Validator);

        // Relative mode shows a signed difference, such as +3 or -3, and leaves the field empty at
        // 0.
        QString text;
        if (m_bRelativeMode) {
            ui->lineEditAdjustmentValue->show();
            ui->lineEditAdjustmentValue->setEnabled(false);
            if (m_nValue < 0)
                text = f_FormatValue(m_nValue);
            else if (m_nValue > 0)
                text = QStringLiteral("+") + f_FormatValue(m_nValue);
        } else {
            ui->lineEditAdjustmentValue->show();
            ui->lineEditAdjustmentValue->setEnabled(true);
            text = f_FormatValue(m_nValue);
        }
        m_strLastAcceptedText = text;
        ui->lineEditAdjustmentValue->setText(m_strLastAcceptedText);
    } LUMORA_CATCH_AND_LOG
}

// Moves the value by one unit, which is 0.01 with two decimals, and leaves it uncommitted until
// the button is released. At either end of the range it returns without a signal.
void AdjustmentSliderWidget::f_Step(CStepRepeatTimers::Direction direction)
{
    if (direction == CStepRepeatTimers::Down ? m_nValue <= m_nMinimum : m_nValue >= m_nMaximum)
        return;
    m_nValue += direction;
    UpdateControls();
    m_bAdjusting = true;
    emit CurrentValueChanged(m_nValue);
}

// Stops the opposite repeat before stepping, so the two directions cannot run together; the step
// comes before the timer starts, so a short click counts.
void AdjustmentSliderWidget::f_OnStepButtonPressed(CStepRepeatTimers::Direction direction)
{
    m_StepTimers.StopOther(direction);
    f_Step(direction);
    m_StepTimers.Start(direction);
}

// Commits at the release itself, without a click delay. Clearing m_bCancel ends the hold that an
// earlier cancel put on the slider.
void AdjustmentSliderWidget::f_OnStepButtonReleased()
{
    m_StepTimers.StopBoth();
    m_bCancel = false;
    f_Commit(m_nValue, true);
}

// Goes back to the committed value: committed 40 and dragged to 55 gives 40 and
// ControlCanceled(40). m_bCancel stays set afterwards, so a key or button still held cannot carry
// the slider away again.
void AdjustmentSliderWidget::f_Cancel()
{
    m_StepTimers.StopBoth();
    m_bCancel = true;
    m_nValue = m_nCommittedValue;
    UpdateControls();
    // Cleared after UpdateControls, so a receiver of the value change it causes cannot slip in
    // another value through SetValue.
    m_bAdjusting = false;
    emit ControlCanceled(m_nCommittedValue);
}

// Common end of key, mouse, step button and wheel changes. A candidate equal to the committed
// value sends nothing, so a click that moved nothing stays silent. Callers that pass m_nValue have
// the controls refreshed first; those that pass the slider's own position do not need it.
void AdjustmentSliderWidget::f_Commit(int candidate, bool refreshFirst)
{
    if (candidate == m_nCommittedValue)
        return;
    if (refreshFirst)
        UpdateControls();
    // Settled before the signal, so that a receiver calling SetValue is heard rather than ignored.
    m_nCommittedValue = candidate;
    m_bAdjusting = false;
    emit ControlConfirmed(candidate);
    f_AfterConfirm();
}

void AdjustmentSliderWidget::f_AfterConfirm()
{
    if (!m_bRelativeMode)
        return;
    // A difference is applied once: back to 0, unless a receiver of the
    // signal already began a new adjustment.
    if (!m_bAdjusting) {
        m_nValue = 0;
        m_nCommittedValue = 0;
    }
    // With 0 in the range and 5 just confirmed, the slider goes back to 0 here, and its handler
    // reports CurrentValueChanged(0) after ControlConfirmed(5).
    UpdateControls();
}

void AdjustmentSliderWidget::f_RestoreButtonStyles()
{
    f_ShowButtonStyles(ui->pushButtonAdjustmentL, m_strLeftButtonStyles, false);
    f_ShowButtonStyles(ui->pushButtonAdjustmentR, m_strRightButtonStyles, false);
}

void AdjustmentSliderWidget::showEvent(QShowEvent* /*event*/)
{
    try {
        if (!m_bShownOnce) {
            m_bShownOnce = true;
            setAttribute(Qt::WA_MouseTracking);
        }
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentSliderWidget::paintEvent(QPaintEvent* /*event*/)
{
}

// Receives changes of the slider's value from the user and from UpdateControls alike, so
// CurrentValueChanged also follows a value set by the owner. It does not confirm; the release
// handlers and the wheel timer do.
void AdjustmentSliderWidget::on_horizontalSliderAdjustment_valueChanged(int value)
{
    try {
        m_nValue = value;
        UpdateControls();
        emit CurrentValueChanged(value);
    } LUMORA_CATCH_AND_LOG
}

// Commits at the real release of an arrow key: holding Right from 10 to 25 confirms 25 once. Other
// keys return before the commit.
void AdjustmentSliderWidget::OnSliderKeyReleased(QKeyEvent* event)
{
    try {
        m_bAdjusting = false;
        if (event->isAutoRepeat())
            return;
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Down:
            f_ShowButtonStyles(ui->pushButtonAdjustmentL, m_strLeftButtonStyles, false);
            break;
        case Qt::Key_Up:
        case Qt::Key_Right:
            f_ShowButtonStyles(ui->pushButtonAdjustmentR, m_strRightButtonStyles, false);
            break;
        default: return;
        }
        m_bCancel = false;
        f_Commit(ui->horizontalSliderAdjustment->value(), false);
    } LUMORA_CATCH_AND_LOG
}

// Serves the slider and both step buttons. Arrow keys highlight the step button of the same
// direction, while the slider does the moving itself before it emits the signal. Shift and Control
// clear the flag again because they change no value, and SetValue should not be blocked by them.
void AdjustmentSliderWidget::OnSliderKeyPressed(QKeyEvent* event)
{
    try {
        m_bAdjusting = true;
        switch (event->key()) {
        case Qt::Key_Escape:
            if (!event->isAutoRepeat())
                f_Cancel();
            break;
        case Qt::Key_Left:
        case Qt::Key_Down:
            f_ShowButtonStyles(ui->pushButtonAdjustmentL, m_strLeftButtonStyles, true);
            break;
        case Qt::Key_Up:
        case Qt::Key_Right:
            f_ShowButtonStyles(ui->pushButtonAdjustmentR, m_strRightButtonStyles, true);
            break;
        case Qt::Key_Shift:
        case Qt::Key_Control: m_bAdjusting = false; break;
        default: break;
        }
    } LUMORA_CATCH_AND_LOG
}

// Only the left button commits. After a cancel during a drag, the slider is back at the committed
// value, so the release finds no difference.
void AdjustmentSliderWidget::OnSliderMouseReleased(QMouseEvent* event)
{
    try {
        m_bAdjusting = false;
        if (event->button() == Qt::LeftButton) {
            m_bCancel = false;
            f_Commit(ui->horizontalSliderAdjustment->value(), false);
        }
    } LUMORA_CATCH_AND_LOG
}

// A right click cancels, also in the middle of a left drag or while a step button repeats, since
// f_Cancel stops the step timers.
void AdjustmentSliderWidget::OnSliderMousePressed(QMouseEvent* event)
{
    try {
        m_bAdjusting = true;
        if (event->button() == Qt::RightButton)
            f_Cancel();
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentSliderWidget::OnSliderLostFocus(QFocusEvent* /*event*/)
{
    try {
        // Removes a highlight left by an arrow key still held.
        f_RestoreButtonStyles();
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentSliderWidget::OnTimerLeftStep()
{
    try {
        m_StepTimers.Repeat(CStepRepeatTimers::Down);
        f_Step(CStepRepeatTimers::Down);
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentSliderWidget::OnTimerRightStep()
{
    try {
        m_StepTimers.Repeat(CStepRepeatTimers::Up);
        f_Step(CStepRepeatTimers::Up);
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentSliderWidget::OnTimerSliderWheel()
{
    try {
        // Nothing is sent when the wheel was turned back to the committed value.
        f_Commit(m_nValue, true);
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentSliderWidget::OnLineEditFocusOut(QFocusEvent* /*event*/)
{
    try {
        // The toolkit has already emitted editingFinished for an acceptable
        // text; whatever is left is replaced by the value.
        m_strLastAcceptedText = f_FormatValue(m_nValue);
        ui->lineEditAdjustmentValue->setText(m_strLastAcceptedText);
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentSliderWidget::on_lineEditAdjustmentValue_editingFinished()
{
    try {
        // Traced for -12.5 with one decimal: about -125, less 0.1 is -125.1, truncated to -125.
        // Zero takes the second branch, and -0.1 truncates to 0.
        const double x = ui->lineEditAdjustmentValue->text().toDouble() * f_Scale();
        // The typed decimal is not exact in binary (12.5 may come out as
        // 124.99...), so nudge it away from zero before truncating.
        const int typed = x > 0 ? TruncToInt(x + 0.1) : TruncToInt(x - 0.1);
        // Return followed by a loss of focus can raise editingFinished twice; the second call
        // finds the number already committed.
        if (typed == m_nCommittedValue)
            return;
        m_nValue = typed;
        m_nCommittedValue = typed;
        // Moves the slider, so CurrentValueChanged comes before ControlConfirmed; both values are
        // already set by then.
        UpdateControls();
        m_bAdjusting = false;
        emit ControlConfirmed(typed);
        f_AfterConfirm();
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentSliderWidget::on_lineEditAdjustmentValue_textEdited(const QString& text)
{
    try {
        // Compared as a double, so a long row of digits cannot overflow an int. With one decimal
        // and a maximum of 100 units, 10.5 becomes 105 and is taken back.
        const double typed = std::trunc(text.toDouble() * f_Scale());
        f_AcceptOrRevertEdit(ui->lineEditAdjustmentValue, m_strLastAcceptedText, text,
                             typed > m_nMaximum);
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentSliderWidget::on_pushButtonAdjustmentL_pressed()
{
    try {
        f_OnStepButtonPressed(CStepRepeatTimers::Down);
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentSliderWidget::on_pushButtonAdjustmentL_released()
{
    try {
        f_OnStepButtonReleased();
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentSliderWidget::on_pushButtonAdjustmentR_pressed()
{
    try {
        f_OnStepButtonPressed(CStepRepeatTimers::Up);
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentSliderWidget::on_pushButtonAdjustmentR_released()
{
    try {
        f_OnStepButtonReleased();
    } LUMORA_CATCH_AND_LOG
}

void AdjustmentSliderWidget::on_horizontalSliderAdjustment_wheelMoved(QWheelEvent* /*event*/)
{
    try {
        // Restarted at each wheel event, so one spin is confirmed once, after the wheel has rested
        // for the commit delay.
        m_TimerSliderWheel.stop();
        const int position = ui->horizontalSliderAdjustment->value();
        if (position != m_nValue) {
            m_nValue = position;
            UpdateControls();
            m_bAdjusting = true;
            emit CurrentValueChanged(m_nValue);
        }
        // Started even when the position equals m_nValue, because the valueChanged handler may
        // already have stored the new position and it still has to be confirmed.
        m_TimerSliderWheel.start();
    } LUMORA_CATCH_AND_LOG
}

// The toolkit emits actionTriggered after it has moved the slider position but before the value
// follows, so putting the position back here suppresses the step. Drags and jumps to either end
// lie outside the tested range of actions and pass.
void AdjustmentSliderWidget::on_horizontalSliderAdjustment_actionTriggered(int action)
{
    try {
        // After a cancel, the slider's step and page actions are undone
        // until the user releases the mouse, an arrow key or a step button.
        if (m_bCancel && action >= QAbstractSlider::SliderSingleStepAdd &&
            action <= QAbstractSlider::SliderPageStepSub)
            ui->horizontalSliderAdjustment->setSliderPosition(m_nValue);
    } LUMORA_CATCH_AND_LOG
}
