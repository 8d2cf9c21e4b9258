/*
 * Holds up a series of power-on commands for a set time and closes itself when the time is over.
 * The caller sets the wait, the language and the style first; showEvent applies them and starts
 * the first tick. Each tick runs checkTimer, which either starts the next one or ends the dialog
 * with its result code.
 */
#include "app/DialogPowerOnWait.h"

#include "ui_DialogPowerOnWait.h"

#include "base/ExceptionLog.h"
#include "widgets/DesignStyle.h"
#include "widgets/LanguageFont.h"

#include <QMessageBox>

DialogPowerOnWait::DialogPowerOnWait(QWidget* parent)
    : QDialog(parent)
{
    try {
        ui = new Ui::DialogPowerOnWait;
        ui->setupUi(this);
        m_nElapsedSeconds = 0;
        // Single shot, because checkTimer decides after each tick whether another is needed; this
        // is also what lets a changed tick length apply from the next tick.
        m_tickTimer.setSingleShot(true);
        connect(&m_tickTimer, &platform::ClockTimer::timeout, this, &DialogPowerOnWait::checkTimer);
        // However the dialog ends, no tick may follow.
        connect(this, &QDialog::finished, &m_tickTimer, &platform::ClockTimer::stop);
        setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    } LUMORA_CATCH_LOG_RETHROW
}

DialogPowerOnWait::~DialogPowerOnWait()
{
    delete ui;
}

void DialogPowerOnWait::SetWaitSeconds(int seconds)
{
    m_nWaitSeconds = seconds;
}

void DialogPowerOnWait::SetLanguage(int language)
{
    m_nLanguage = language;
}

void DialogPowerOnWait::SetTickMilliseconds(int milliseconds)
{
    m_nTickMilliseconds = milliseconds;
}

void DialogPowerOnWait::showEvent(QShowEvent* event)
{
    try {
        setWindowTitle(m_strTitle);
        f_ApplyFontFamily(this, f_DialogFontFamily(m_nLanguage));

        if (m_pDesignStyle) {
            const CDesignStyle& style = *m_pDesignStyle;
            ui->centralWidget->setStyleSheet(
                style.Sheet(CDesignStyle::CmnCentralBackgroundStyleSheet));
            ui->labelMessage->setStyleSheet(style.Sheet(CDesignStyle::CmnLabelStyle));
            const QString transparent =
                QStringLiteral("background:transparent; border-style:none;");
            ui->widgetButtonArea->setStyleSheet(transparent);
            ui->widgetMessageArea->setStyleSheet(transparent);
            ui->pushButtonForceStop->SetStyleSheets(
                style.Sheet(CDesignStyle::SubWindowButtonStyle),
                style.Sheet(CDesignStyle::SubWindowButtonPressedStyle),
                style.Sheet(CDesignStyle::SubWindowButtonFocusedStyle),
                style.Sheet(CDesignStyle::SubWindowButtonFloatingStyle),
                style.Sheet(CDesignStyle::SubWindowButtonDisabledStyle));
        }
        // Started outside the style block, so the wait runs without a design style too.
        m_tickTimer.start(m_nTickMilliseconds);
    } LUMORA_CATCH_AND_LOG
    QDialog::showEvent(event);
}

void DialogPowerOnWait::checkTimer()
{
    try {
        m_nElapsedSeconds += TickSeconds;
        // A wait of 45 goes on at 30 and ends at 60. A wait of 0 ends at the first tick, since 30
        // is already past it.
        if (m_nElapsedSeconds < m_nWaitSeconds)
            m_tickTimer.start(m_nTickMilliseconds);
        else
            done(QMessageBox::Ok);
    } LUMORA_CATCH_AND_LOG
}

void DialogPowerOnWait::on_pushButtonForceStop_clicked()
{
    try {
        // done() emits finished, which stops the running tick.
        done(QMessageBox::Cancel);
    } LUMORA_CATCH_AND_LOG
}
