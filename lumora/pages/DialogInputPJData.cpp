/*
 * Asks for a projector name and an IPv4 address and tells the caller which one of the two to
 * apply. Setters mostly store values in members; showEvent() copies them into the widgets and
 * remembers them as the starting point. Each edit rechecks whether OK may be pressed. OnAccept()
 * compares the input with the starting point, never accepts both changes together, and reports its
 * choice in m_bApplyName.
 */
#include "pages/DialogInputPJData.h"

#include "ui_DialogInputPJData.h"

#include "base/ExceptionLog.h"
#include "widgets/DesignStyle.h"
#include "widgets/LanguageFont.h"
#include "widgets/LineEditForIPAddress.h"
#include "widgets/Prompt.h"

#include <QMessageBox>

DialogInputPJData::DialogInputPJData(QWidget* parent)
    : QDialog(parent)
{
    try {
        ui = new Ui::DialogInputPJData;
        ui->setupUi(this);
        ui->lineEditIPv4->m_nInputMode = CLineEditForIPAddress::ModeIPv4;

        connect(ui->pushButtonOK, &QPushButton::clicked, this, &DialogInputPJData::OnAccept);
        connect(ui->pushButtonCancel, &QPushButton::clicked, this, &DialogInputPJData::OnReject);
        connect(ui->textEdit, &QLineEdit::textChanged, this, &DialogInputPJData::OnTextChanged);
        connect(ui->lineEditIPv4, &QLineEdit::textChanged, this, &DialogInputPJData::OnIPChanged);

        // Removes the question mark button that Qt dialogs can show in the title bar.
        setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    } LUMORA_CATCH_LOG_RETHROW
}

DialogInputPJData::~DialogInputPJData()
{
    // Frees only the structure of widget pointers; the widgets themselves are children of the
    // dialog and are deleted by QObject.
    delete ui;
}

void DialogInputPJData::SetTitle(const QString& title)
{
    m_strTitle = title;
}

void DialogInputPJData::SetNameLabel(const QString& text)
{
    m_strNameLabel = text;
}

void DialogInputPJData::SetAddressLabel(const QString& text)
{
    m_strAddressLabel = text;
}

void DialogInputPJData::SetName(const QString& name)
{
    m_strName = name;
}

// Goes straight to the widget instead of a member, so the limit also applies to the name that
// showEvent() fills in.
void DialogInputPJData::SetNameMaxLength(int length)
{
    try {
        ui->textEdit->setMaxLength(length);
    } LUMORA_CATCH_AND_LOG
}

// A null address disables the address field when the dialog is shown; it then counts as valid and
// can never count as changed.
void DialogInputPJData::SetAddress(const QHostAddress& address)
{
    m_address = address;
}

void DialogInputPJData::SetNameEditable(bool editable)
{
    m_bNameEditable = editable;
}

void DialogInputPJData::SetLanguage(int language)
{
    m_nLanguage = language;
}

// Refills the widgets from the members, so the other setters must be called before the dialog is
// shown to have an effect.
void DialogInputPJData::showEvent(QShowEvent* event)
{
    try {
        setWindowTitle(m_strTitle);
        ui->label->setText(m_strNameLabel);
        ui->textEdit->setText(m_strName);
        ApplyLanguageFont();

        // The style is optional; without one the widgets keep their current look.
        if (m_pDesignStyle) {
            const CDesignStyle& style = *m_pDesignStyle;
            setStyleSheet(style.Sheet(CDesignStyle::SubWindowBackgroundStyle));
            ui->label->setStyleSheet(style.Sheet(CDesignStyle::SubWindowTextStyle));
            ui->labelIP->setStyleSheet(style.Sheet(CDesignStyle::SubWindowTextStyle));
            ui->textEdit->setStyleSheet(style.Sheet(CDesignStyle::DialogInputLineEditStyle));
            ui->lineEditIPv4->setStyleSheet(style.Sheet(CDesignStyle::CmnIpTextboxStyleSheet));
            ui->pushButtonOK->setStyleSheet(style.Sheet(CDesignStyle::SubWindowButtonStyle));
            ui->pushButtonCancel->setStyleSheet(style.Sheet(CDesignStyle::SubWindowButtonStyle));
        }

        ui->labelIP->setText(m_strAddressLabel);
        ui->textEdit->setEnabled(m_bNameEditable);
        ui->lineEditIPv4->setText(m_address.toString());
        ui->lineEditIPv4->setEnabled(!m_address.isNull());

        // Kept apart from m_strName and m_address because OnAccept() overwrites those with the
        // input before it looks for changes.
        m_strShownName = m_strName;
        m_shownAddress = m_address;
        // The earlier setText() calls may already have triggered this check, but before both
        // fields had their final enabled state, and setEnabled() emits no textChanged.
        UpdateOkButton();
    } LUMORA_CATCH_AND_LOG
    QDialog::showEvent(event);
}

void DialogInputPJData::ApplyLanguageFont()
{
    f_ApplyFontFamily(this, f_DialogFontFamily(m_nLanguage));
}

// A disabled field counts as valid, since the user could not correct it. With a fixed name, for
// instance, the address alone decides whether OK is enabled.
void DialogInputPJData::UpdateOkButton()
{
    m_bNameValid = !ui->textEdit->isEnabled() || !ui->textEdit->text().isEmpty();
    m_bAddressValid =
        !ui->lineEditIPv4->isEnabled() || IsValidIPv4Text(ui->lineEditIPv4->text(), 1);
    ui->pushButtonOK->setEnabled(m_bNameValid && m_bAddressValid);
}

void DialogInputPJData::OnAccept()
{
    try {
        const bool nameEnabled = ui->textEdit->isEnabled();
        const bool addressEnabled = ui->lineEditIPv4->isEnabled();
        m_strName = ui->textEdit->text();
        // A disabled field holds no address to take over: the one given
        // stays.
        if (addressEnabled)
            m_address = QHostAddress(NormalizeIPv4Text(ui->lineEditIPv4->text()));

        // Compared with the values first shown, so the result is the same when OK is pressed again
        // after the prompt was cancelled.
        const bool nameChanged = nameEnabled && m_strName != m_strShownName;
        const bool addressChanged = addressEnabled && m_address != m_shownAddress;

        if (nameChanged && addressChanged) {
            CMessageRequest request;
            request.parent = this;
            request.title = tr("Lumora");
            request.message = tr("Cannot change the projector name and IP address at the same "
                                 "time.\nChange the IP address.\nProceed?");
            request.buttons = QMessageBox::Ok | QMessageBox::Cancel;
            // Cancel is the default, so pressing Enter by habit does not discard the name change.
            request.defaultButton = QMessageBox::Cancel;
            request.icon = QMessageBox::Information;
            request.language = m_nLanguage;
            request.style = m_pDesignStyle;
            // Agreeing applies the address only: m_strName still holds the typed name, and
            // m_bApplyName tells the caller not to use it. Any other answer leaves the dialog open
            // with the input intact.
            if (f_PromptMessage(request) == QMessageBox::Ok) {
                m_bApplyName = false;
                accept();
            }
            return;
        }
        if (nameChanged) {
            m_bApplyName = true;
            accept();
        } else if (addressChanged) {
            m_bApplyName = false;
            accept();
        } else {
            // OK without a change ends like Cancel, so an accepted dialog always means exactly one
            // change to apply.
            reject();
        }
    } LUMORA_CATCH_AND_LOG
}

void DialogInputPJData::OnReject()
{
    try {
        reject();
    } LUMORA_CATCH_AND_LOG
}

void DialogInputPJData::OnTextChanged(QString /*text*/)
{
    try {
        UpdateOkButton();
    } LUMORA_CATCH_AND_LOG
}

void DialogInputPJData::OnIPChanged(QString /*text*/)
{
    try {
        UpdateOkButton();
    } LUMORA_CATCH_AND_LOG
}
