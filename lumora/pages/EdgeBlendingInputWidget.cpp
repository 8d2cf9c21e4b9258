/*
 * Every edit here, typed, clicked or dragged, takes the same course: store the value in projector
 * pixels, refresh what the inputs show or accept, emit the drawing values, then emit the committed
 * ones. Drags differ in that they are converted and clamped first, and commit only at the release.
 * The stored members are the truth, while the child controls may show placeholders. SetSideCode
 * has to run before signals can leave, and SetValues supplies the scale the drawing needs.
 * SetValues also puts the full maxima back on the inputs, so the opposite side's limit must be
 * applied again after it.
 */
#include "pages/EdgeBlendingInputWidget.h"

#include "ui_EdgeBlendingInputWidget.h"

#include "base/ExceptionLog.h"
#include "pages/EdgeBlendingRules.h"
#include "widgets/AdjustmentControls.h"
#include "widgets/DesignStyle.h"

using namespace EdgeBlending;

EdgeBlendingInputWidget::EdgeBlendingInputWidget(QWidget* parent)
    : QWidget(parent)
{
    try {
        m_strTitleTop = tr("Control Top");
        m_strTitleBottom = tr("Control Bottom");
        m_strTitleLeft = tr("Control Left");
        m_strTitleRight = tr("Control Right");
        ui = new Ui::EdgeBlendingInputWidget;
        ui->setupUi(this); // also connects on_checkBox_clicked
        connect(ui->buttonPosionWidget, &AdjustmentPlusMinusWidget::ControlConfirmed, this,
                &EdgeBlendingInputWidget::OnPositionValChanged);
        connect(ui->buttonRangeWidget, &AdjustmentPlusMinusWidget::ControlConfirmed, this,
                &EdgeBlendingInputWidget::OnRangeValChanged);
    } LUMORA_CATCH_LOG_RETHROW
}

// The form object holds only pointers; the controls are children of this widget and go later, in
// the QWidget destructor. The disconnect reads those pointers, so it has to come before the
// delete.
EdgeBlendingInputWidget::~EdgeBlendingInputWidget()
{
    if (ui) {
        f_DisconnectChildren(this, {ui->checkBox, ui->buttonRangeWidget, ui->buttonPosionWidget});
    }
    delete ui;
}

AdjustmentPlusMinusWidget* EdgeBlendingInputWidget::f_RangeInput() const
{
    return ui->buttonRangeWidget;
}

AdjustmentPlusMinusWidget* EdgeBlendingInputWidget::f_PositionInput() const
{
    return ui->buttonPosionWidget;
}

QString EdgeBlendingInputWidget::SideTitle(int ctl) const
{
    switch (ctl) {
    case Top: return m_strTitleTop;
    case Bottom: return m_strTitleBottom;
    case Right: return m_strTitleRight;
    case Left: return m_strTitleLeft;
    default: return QString();
    }
}

void EdgeBlendingInputWidget::SetSideCode(int ctl)
{
    if (!IsSideCode(ctl))
        return;
    m_nCtl = ctl;
    ui->labelTitle->setText(SideTitle(ctl));
    // Top and bottom keep the arrangement of the form.
    if (ctl == Left || ctl == Right)
        f_ArrangeTall();
}

// The numbers depend on each other: the title box ends at x 108, just before "Off" at 110, and at
// y 50 + 37 = 87, exactly where the range label starts. A taller title needs every row below moved
// down.
void EdgeBlendingInputWidget::f_ArrangeTall()
{
    resize(260, 265);
    // The title has 90 pixels before "Off" here: a longer one wraps onto a
    // second line rather than running under the switch.
    ui->labelTitle->setGeometry(20, 50, 88, 37);
    ui->labelTitle->setWordWrap(true);
    ui->labelTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui->labelOff->move(110, 50);
    ui->checkBox->move(162, 53);
    ui->labelOn->move(200, 50);
    ui->labelRange->move(20, 87);
    ui->buttonRangeWidget->move(20, 120);
    ui->labelPosition->move(20, 160);
    ui->buttonPosionWidget->move(20, 194);
}

// Replaces the text SetSideCode put there, so the later of the two calls decides the title.
// Without a style the stored text styles stay as they were.
void EdgeBlendingInputWidget::SetTitle(const QString& title, CDesignStyle* style)
{
    ui->labelTitle->setText(title);
    if (!style)
        return;
    const CDesignStyle& sheets = *style;
    for (QLabel* label :
         {ui->labelTitle, ui->labelOff, ui->labelOn, ui->labelRange, ui->labelPosition})
        label->setStyleSheet(sheets[CDesignStyle::CmnLabelStyle]);
    ui->checkBox->SetStyleSheets(sheets[CDesignStyle::CmnCheckBoxToggleSwitchStyleSheet],
                                 sheets[CDesignStyle::CmnCheckBoxToggleSwitchStyleSheetFocused]);
    ui->checkBox->SetArrowKeySwitch(true);
    m_strEnabledTextStyle = sheets[CDesignStyle::CmnTextboxStyleSheet];
    m_strDisabledTextStyle = sheets[CDesignStyle::CmnTextboxStyleSheetDisable];
    const QString& button = sheets[CDesignStyle::CmnPushButtonStyleSheet];
    // Both inputs start in the disabled look. f_UpdateInputs picks between the two stored styles,
    // so a side that is on gets its enabled look at the next SetValues, SetInputEnabled or click.
    for (AdjustmentPlusMinusWidget* input : {f_RangeInput(), f_PositionInput()}) {
        input->SetMinusButtonStyleSheets(button, QString(), QString(), QString(), QString());
        input->SetPlusButtonStyleSheets(button, QString(), QString(), QString(), QString());
        input->SetLineEditStyleSheets(m_strDisabledTextStyle, m_strDisabledTextStyle);
        input->SetButtonOnlyMode(false);
    }
}

// Loads a side without emitting ValueChangedEvent, so values coming from the page are not reported
// back to it as a user's change. Only the range and its maximum are corrected; position values are
// stored as given.
void EdgeBlendingInputWidget::SetValues(bool on, int range, int rangeMax, int position,
                                        int positionMax, double scale)
{
    m_dScale = scale;
    m_nRange = range <= 0 ? 1 : range;
    m_nRangeMax = rangeMax <= 0 ? 1 : rangeMax;
    m_nPosition = position;
    m_nPositionMax = positionMax;

    AdjustmentPlusMinusWidget* rangeInput = f_RangeInput();
    rangeInput->SetMinimum(1);
    rangeInput->SetValue(m_nRange);
    rangeInput->SetMaximum(m_nRangeMax);
    AdjustmentPlusMinusWidget* positionInput = f_PositionInput();
    positionInput->SetMinimum(0);
    positionInput->SetValue(m_nPosition);
    positionInput->SetMaximum(m_nPositionMax);

    // Must be set before f_UpdateInputs and f_EmitDisplay, which both read it.
    m_bSideOn = on;
    ui->checkBox->setChecked(on);
    f_UpdateInputs(on);
    f_EmitDisplay(KindAll);
}

void EdgeBlendingInputWidget::SetLimit(int limit)
{
    m_nLimit = limit;
    f_UpdateLimits();
}

void EdgeBlendingInputWidget::SetInputEnabled(bool allowed)
{
    ui->checkBox->setEnabled(allowed);
    f_UpdateInputs(allowed);
}

// Range and position share one limit, so each input's maximum depends on the other's value, and
// this must run after either changes. With limit 100, range 30 of at most 80 and position 40 of at
// most 90, the position may go up to 70 and the range up to 60.
void EdgeBlendingInputWidget::f_UpdateLimits()
{
    const CEdgeBlendingMaxima maxima =
        f_EdgeBlendingInputMaxima(m_nLimit, m_nRange, m_nRangeMax, m_nPosition, m_nPositionMax);
    f_PositionInput()->SetMaximum(maxima.position);
    f_RangeInput()->SetMaximum(maxima.range);
}

// The argument is the switch state when called from SetValues or a click, and the page's
// permission when called from SetInputEnabled. It only selects between stored values and
// placeholders; no member is changed here.
void EdgeBlendingInputWidget::f_UpdateInputs(bool d)
{
    AdjustmentPlusMinusWidget* rangeInput = f_RangeInput();
    AdjustmentPlusMinusWidget* positionInput = f_PositionInput();
    if (d) {
        // The placeholders of a disallowed side are display only: the inputs
        // and the switch show the side's values again as soon as it is
        // allowed.
        rangeInput->SetValue(m_nRange);
        positionInput->SetValue(m_nPosition);
        ui->checkBox->setChecked(m_bSideOn);
    } else {
        rangeInput->SetValue(1);
        positionInput->SetValue(0);
        ui->checkBox->setChecked(false);
    }
    // Permission alone is not enough: an allowed side that is off shows its values but cannot be
    // edited.
    const bool enabled = d && m_bSideOn;
    const QString& style = enabled ? m_strEnabledTextStyle : m_strDisabledTextStyle;
    for (AdjustmentPlusMinusWidget* input : {rangeInput, positionInput}) {
        input->SetControlsEnabled(enabled);
        input->SetLineEditStyleSheets(style, style);
    }
    rangeInput->UpdateControls();
    positionInput->UpdateControls();
}

void EdgeBlendingInputWidget::f_EmitDisplay(int valType)
{
    if (!IsSideCode(m_nCtl) || !f_IsUsableEdgeBlendingScale(m_dScale))
        return;
    // Both values go out whatever valType says; the receiver uses valType to choose which to
    // store.
    emit DispValueChangedEvent(m_nCtl, valType, m_bSideOn,
                               f_EdgeBlendingToDrawing(m_dScale, m_nRange),
                               f_EdgeBlendingToDrawing(m_dScale, m_nPosition));
}

// Needs no scale check, since these values stay in projector pixels: a commit still goes out while
// the scale is unusable.
void EdgeBlendingInputWidget::f_EmitCommitted(int valType)
{
    if (!IsSideCode(m_nCtl))
        return;
    emit ValueChangedEvent(m_nCtl, valType, m_bSideOn, m_nRange, m_nPosition);
}

// Connected by name, so renaming this slot or the checkBox object would break the link without a
// compile error.
void EdgeBlendingInputWidget::on_checkBox_clicked()
{
    m_bSideOn = ui->checkBox->isChecked();
    f_UpdateInputs(m_bSideOn);
    f_EmitDisplay(KindOnOff);
    f_EmitCommitted(KindOnOff);
}

void EdgeBlendingInputWidget::OnRangeValChanged(int val)
{
    m_nRange = val;
    // The new range changes the room left for the position.
    f_UpdateLimits();
    f_EmitDisplay(KindRange);
    f_EmitCommitted(KindRange);
}

void EdgeBlendingInputWidget::OnPositionValChanged(int val)
{
    m_nPosition = val;
    f_UpdateLimits();
    f_EmitDisplay(KindPosition);
    f_EmitCommitted(KindPosition);
}

// With scale 0.25, position 20, limit 150 and a large enough range maximum, a range drag of 50
// becomes 200, is cut to 130 and goes back to the drawing as 33, so the line stops at the limit
// while the mouse moves on.
void EdgeBlendingInputWidget::OnDrawWidgetChanged(int /*ctl*/, int valType, int val, bool isFinish)
{
    if (!IsSideCode(m_nCtl) || !f_IsUsableEdgeBlendingScale(m_dScale))
        return;
    const int t = f_EdgeBlendingToProjector(val, m_dScale);
    if (valType == KindRange) {
        m_nRange = f_ClampDraggedRange(t, m_nPosition, m_nLimit, m_nRangeMax);
        f_RangeInput()->SetValue(m_nRange);
        f_RangeInput()->UpdateControls();
        f_UpdateLimits();
    } else if (valType == KindPosition) {
        const CDraggedPosition dragged =
            f_ClampDraggedPosition(t, m_nRange, m_nLimit, m_nPositionMax);
        if (dragged.beyondLimit)
            qDebug("p ran={%d} posi={%d} Oppo={%d}", m_nRange, m_nPosition, m_nLimit);
        // Assigned after the log call, which therefore prints the position held before this move.
        m_nPosition = dragged.position;
        f_PositionInput()->SetValue(m_nPosition);
        f_PositionInput()->UpdateControls();
        f_UpdateLimits();
    }
    f_EmitDisplay(valType);
    if (isFinish)
        f_EmitCommitted(valType);
}
