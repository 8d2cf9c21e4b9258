/*
 * Lets the user choose a delay on a slider and hands it back in seconds. The slider counts in
 * steps of StepSeconds, so the delay is divided on its way in and multiplied on its way out.
 * showEvent loads the slider from m_nDelaySeconds, moving it changes only the label, and OK alone
 * writes the choice back. After any other ending the caller still finds the delay it set.
 */
#include "app/DialogProjectorPowerOn.h"

#include "ui_DialogProjectorPowerOn.h"

#include "base/ExceptionLog.h"
#include "widgets/DesignStyle.h"
#include "widgets/LanguageFont.h"

#include <QMessageBox>

DialogProjectorPowerOn::DialogProjectorPowerOn(QWidget* parent)
    : QDialog(parent)
{
    try {
        ui = new Ui::DialogProjectorPowerOn;
        ui->setupUi(this);
        setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    } LUMORA_CATCH_LOG_RETHROW
}

DialogProjectorPowerOn::~DialogProjectorPowerOn()
{
    // The form object is a plain struct that Qt's parent ownership does not cover; the widgets it
    // points to belong to the dialog.
    delete ui;
}

void DialogProjectorPowerOn::SetDelaySeconds(int seconds)
{
    // Stored unchecked and read at the next show, so it has to be set before exec().
    m_nDelaySeconds = seconds;
}

void DialogProjectorPowerOn::SetLanguage(int language)
{
    m_nLanguage = language;
}

void DialogProjectorPowerOn::showEvent(QShowEvent* event)
{
    try {
        setWindowTitle(m_strTitle);
        f_ApplyFontFamily(this, f_DialogFontFamily(m_nLanguage));

        if (m_pDesignStyle) {
            const CDesignStyle& style = *m_pDesignStyle;
            ui->centralWidget->setStyleSheet(
                style.Sheet(CDesignStyle::CmnCentralBackgroundStyleSheet));
            const QString label = style.Sheet(CDesignStyle::CmnLabelStyle);
            ui->labelMessage->setStyleSheet(label);
            ui->labelDelayTime->setStyleSheet(label);
            ui->labelSecond->setStyleSheet(label);
            const QString transparent =
                QStringLiteral("background:transparent; border-style:none;");
            ui->widgetButtonArea->setStyleSheet(transparent);
            ui->widgetMessageArea->setStyleSheet(transparent);
            for (CustomStylePushButton* button : {ui->pushButtonOK, ui->pushButtonCancel})
                button->SetStyleSheets(style.Sheet(CDesignStyle::SubWindowButtonStyle),
                                       style.Sheet(CDesignStyle::SubWindowButtonPressedStyle),
                                       style.Sheet(CDesignStyle::SubWindowButtonFocusedStyle),
                                       style.Sheet(CDesignStyle::SubWindowButtonFloatingStyle),
                                       style.Sheet(CDesignStyle::SubWindowButtonDisabledStyle));
            ui->sliderDelayTime->SetStyleSheets(
                style.Sheet(CDesignStyle::PictureSliderStyle),
                style.Sheet(CDesignStyle::PictureSliderStyle),
                style.Sheet(CDesignStyle::PictureSliderCenterStyle),
                style.Sheet(CDesignStyle::PictureSliderCenterStyle));
        }
        // The steps are set up with or without a style: the form's range
        // (0 to 600 steps) would offer delays of hours.
        ui->sliderDelayTime->setMinimum(0);
        ui->sliderDelayTime->setMaximum(MaxSteps);
        ui->sliderDelayTime->setSingleStep(1);
        // A multiple of 30 from 0 to 300 survives the round trip: 90 becomes step 3, and OK turns
        // that back into 90.
        ui->sliderDelayTime->setValue(m_nDelaySeconds / StepSeconds);
        if (m_pDesignStyle)
            ui->sliderDelayTime->UpdateStyle();

        // Set by hand, since setValue emits nothing when the slider already has the value, as with
        // a delay of 0 on a slider at 0.
        ui->labelDelayTime->setText(QString::number(m_nDelaySeconds));
        // showEvent can run more than once for the same dialog; the unique connection keeps a
        // further show from adding a second call for each move.
        connect(ui->sliderDelayTime, &QSlider::valueChanged, this,
                &DialogProjectorPowerOn::OnsliderDelayTimeConfirmed, Qt::UniqueConnection);
    } LUMORA_CATCH_AND_LOG
    QDialog::showEvent(event);
}

void DialogProjectorPowerOn::on_pushButtonOK_clicked()
{
    try {
        m_nDelaySeconds = ui->sliderDelayTime->value() * StepSeconds;
        done(QMessageBox::Ok);
    } LUMORA_CATCH_AND_LOG
}

void DialogProjectorPowerOn::on_pushButtonCancel_clicked()
{
    try {
        done(QMessageBox::Cancel);
    } LUMORA_CATCH_AND_LOG
}

void DialogProjectorPowerOn::OnsliderDelayTimeConfirmed(int value)
{
    try {
        // Step 4 shows as 120. GetDelaySeconds() keeps giving the old delay until OK.
        ui->labelDelayTime->setText(QString::number(value * StepSeconds));
    } LUMORA_CATCH_AND_LOG
}
