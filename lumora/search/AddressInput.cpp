/*
 * Runs the modal form that takes one IPv4 address or a start and an end. The constructor fills the
 * fields from the caller's values, the slots keep the end field in step with the start and the
 * chosen mode, and the Add button accepts the dialog once the numbers pass its checks. GetResult
 * then reads the same widgets again, so it must be called before the dialog is deleted. The event
 * filter and focusNextPrevChild steer the keyboard between fields and buttons.
 */
#include "search/AddressInput.h"

#include "ui_AddressInput.h"

#include "base/ExceptionLog.h"
#include "widgets/DesignStyle.h"
#include "widgets/LanguageFont.h"
#include "widgets/LineEditForIPAddress.h"
#include "widgets/Prompt.h"

#include <QKeyEvent>
#include <QMessageBox>

namespace {

// The field's own key handling, which the dialog calls before the toolkit
// would take Tab and Backtab for a focus move.
struct FieldKeys : CLineEditForIPAddress
{
    using CLineEditForIPAddress::keyPressEvent;
};

bool IsRefusedAddress(quint32 value)
{
    const quint32 first = value >> 24;
    return value == 0xffffffffu || first == 0 || first == 127;
}

} // namespace

QHostAddress f_AddressOfField(const QString& text)
{
    // Empty parts are kept so that a blank number still counts as a field: 10.0..5 gives four
    // parts, and the empty third one is refused below.
    const QStringList fields = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (fields.size() != 4)
        return QHostAddress();
    for (const QString& field : fields) {
        const QString digits = field.trimmed();
        if (digits.isEmpty())
            return QHostAddress();
        for (const QChar c : digits) {
            if (!c.isDigit())
                return QHostAddress();
        }
    }
    const QHostAddress address(NormalizeIPv4Text(text));
    return address.protocol() == QAbstractSocket::IPv4Protocol ? address : QHostAddress();
}

AddressInput::AddressInput(int mode, const QHostAddress addresses[2], QWidget* parent)
    : QDialog(parent)
{
    try {
        // Checking a radio button and setting text below run the slots that setupUi connects by
        // name. While this flag is set, the range slot does not copy the start into the end field.
        // It is cleared again after the catch, so a failed setup does not leave it on.
        m_bInitializing = true;
        ui = new Ui::AddressInput;
        ui->setupUi(this);
        if (mode == 0)
            ui->radioButtonInputIpSpecify->setChecked(true);
        else if (mode == 1)
            ui->radioButtonInputIpRange->setChecked(true);
        ui->txtLANIPv4Start->m_nInputMode = CLineEditForIPAddress::ModeIPv4;
        ui->txtLANIPv4End->m_nInputMode = CLineEditForIPAddress::ModeIPv4;
        // The start must be set before the end. If the end field is enabled at this point, the
        // start's slot copies the new text into it, and the next line then puts the caller's end
        // in its place.
        ui->txtLANIPv4Start->setText(addresses[0].isNull() ? QString() : addresses[0].toString());
        ui->txtLANIPv4End->setText(addresses[1].isNull() ? QString() : addresses[1].toString());
        if (mode == 1)
            ui->radioButtonInputIpRange->setFocus();
        ui->txtLANIPv4Start->installEventFilter(this);
        ui->txtLANIPv4End->installEventFilter(this);
        ui->pushButtonAdd->installEventFilter(this);
        connect(ui->pushButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        m_bInitializing = false;
        // The range button's slot runs only when that button changes, which need not happen in
        // mode 0, so the end field is disabled here directly.
        if (mode == 0)
            ui->txtLANIPv4End->setEnabled(false);
    } LUMORA_CATCH_AND_LOG
    m_bInitializing = false;
}

AddressInput::~AddressInput()
{
    delete ui;
}

void AddressInput::SetLanguage(int language)
{
    m_nLanguage = language;
}

int AddressInput::GetLanguage() const
{
    return m_nLanguage;
}

// Parses the fields anew instead of using stored values. mode may be null, but addresses must have
// room for two entries.
int AddressInput::GetResult(int* mode, QHostAddress addresses[2]) const
{
    try {
        const int chosen = ui->radioButtonInputIpSpecify->isChecked() ? 0 : 1;
        if (mode)
            *mode = chosen;
        addresses[0] = f_AddressOfField(ui->txtLANIPv4Start->text());
        if (chosen == 1)
            addresses[1] = f_AddressOfField(ui->txtLANIPv4End->text());
    } LUMORA_CATCH_AND_LOG
    return 0;
}

void AddressInput::showEvent(QShowEvent* event)
{
    try {
        if (m_pStyle) {
            const CDesignStyle& style = *m_pStyle;
            ui->centralWidget->setStyleSheet(style.Sheet(CDesignStyle::CmnBorderNoneStyle));
        }
        f_ApplyFontFamily(this, f_DialogFontFamily(m_nLanguage));
        if (m_pStyle) {
            const CDesignStyle& style = *m_pStyle;
            setStyleSheet(style.Sheet(CDesignStyle::PjSearchAddressInputBackgroundStyle));
            const QString& text = style.Sheet(CDesignStyle::PjSearchTextStyle);
            ui->radioButtonInputIpSpecify->setStyleSheet(text);
            ui->radioButtonInputIpRange->setStyleSheet(text);
            ui->label->setStyleSheet(text);
            ui->label_3->setStyleSheet(text);
            const QString& button = style.Sheet(CDesignStyle::SubWindowButtonStyle);
            ui->pushButtonAdd->SetStyleSheets(button, QString(), QString(), QString(), QString());
            ui->pushButtonCancel->SetStyleSheets(button, QString(), QString(), QString(),
                                                 QString());
            ui->txtLANIPv4Start->setStyleSheet(style.Sheet(CDesignStyle::CmnIpTextboxStyleSheet));
            ui->txtLANIPv4End->setStyleSheet(style.Sheet(CDesignStyle::CmnIpTextboxStyleSheet));
        }
    } LUMORA_CATCH_AND_LOG
    QDialog::showEvent(event);
}

void AddressInput::on_radioButtonInputIpRange_toggled(bool checked)
{
    try {
        if (!ui->txtLANIPv4End->isEnabled() && !m_bInitializing) {
            const QHostAddress end = f_AddressOfField(ui->txtLANIPv4End->text());
            if (end.isNull() || end.toIPv4Address() == 0)
                ui->txtLANIPv4End->setText(ui->txtLANIPv4Start->text());
        }
        ui->txtLANIPv4End->setEnabled(checked);
    } LUMORA_CATCH_AND_LOG
}

void AddressInput::on_txtLANIPv4Start_textChanged(const QString& text)
{
    try {
        qDebug("on_txtLANIPv4Start_textChanged= %s", qPrintable(text));
        if (ui->txtLANIPv4End->isEnabled()) {
            const QHostAddress start = f_AddressOfField(text);
            if (start != m_LastStartAddress)
                ui->txtLANIPv4End->setText(text);
            m_LastStartAddress = start;
        } else {
            // Forgetting the start here makes the next whole start count as a change once the
            // range is switched on.
            m_LastStartAddress = QHostAddress();
        }
    } LUMORA_CATCH_AND_LOG
}

void AddressInput::on_pushButtonAdd_clicked()
{
    try {
        const quint32 start = f_AddressOfField(ui->txtLANIPv4Start->text()).toIPv4Address();
        const quint32 end = f_AddressOfField(ui->txtLANIPv4End->text()).toIPv4Address();
        bool refused = IsRefusedAddress(start);
        if (!ui->radioButtonInputIpSpecify->isChecked()) {
            refused = refused || IsRefusedAddress(end) || (start >> 8) != (end >> 8) || end < start;
        }
        if (!refused) {
            accept();
            return;
        }
        CMessageRequest request;
        request.parent = this;
        request.title = tr("Lumora");
        request.message = tr("An invalid address is being used.");
        request.buttons = QMessageBox::Ok;
        request.defaultButton = QMessageBox::Ok;
        request.icon = QMessageBox::Warning;
        request.language = m_nLanguage;
        request.style = m_pStyle;
        f_PromptMessage(request);
    } LUMORA_CATCH_AND_LOG
}

void AddressInput::f_FocusLastOctet(CLineEditForIPAddress* field)
{
    field->setFocus(Qt::BacktabFocusReason);
    const QString mask = field->inputMask();
    const int dot = mask.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        field->setCursorPosition(dot + 4);
}

bool AddressInput::eventFilter(QObject* watched, QEvent* event)
{
    try {
        if (event->type() != QEvent::KeyPress)
            return QDialog::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == ui->pushButtonAdd) {
            if (key->key() == Qt::Key_Backtab) {
                f_FocusLastOctet(ui->radioButtonInputIpRange->isChecked() ? ui->txtLANIPv4End
                                                                          : ui->txtLANIPv4Start);
                key->accept();
                return true;
            }
            return false;
        }
        CLineEditForIPAddress* field = nullptr;
        if (watched == ui->txtLANIPv4Start)
            field = ui->txtLANIPv4Start;
        else if (watched == ui->txtLANIPv4End)
            field = ui->txtLANIPv4End;
        if (!field)
            return QDialog::eventFilter(watched, event);
        if (field == ui->txtLANIPv4End && key->key() == Qt::Key_Backtab &&
            field->cursorPosition() == 0) {
            f_FocusLastOctet(ui->txtLANIPv4Start);
            key->accept();
            return true;
        }
        // The field handles the key first; what it leaves (Tab in the last
        // number, Backtab in the first, Return, Escape) goes on as usual.
        key->accept();
        (field->*(&FieldKeys::keyPressEvent))(key);
        // The event was marked accepted before the call, so it is unaccepted here only if the
        // field ignored it. Returning false then delivers it the normal way, where Tab and Backtab
        // become focus moves.
        if (key->isAccepted())
            return true;
        key->ignore();
        return false;
    } LUMORA_CATCH_AND_LOG
    return false;
}

bool AddressInput::focusNextPrevChild(bool next)
{
    try {
        QWidget* current = focusWidget();
        QRadioButton* specify = ui->radioButtonInputIpSpecify;
        QRadioButton* range = ui->radioButtonInputIpRange;
        // Walks the focus chain to the first widget Tab could reach. If that is a radio button,
        // the focus goes to the checked one of the two, whichever comes first in the chain;
        // otherwise Qt's own handling decides.
        if (current && current != specify && current != range) {
            QWidget* candidate = current;
            for (int guard = 0; guard < 100; ++guard) {
                candidate =
                    next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
                if (!candidate || candidate == current)
                    break;
                const Qt::FocusPolicy policy = candidate->focusPolicy();
                const bool tabbable = (policy & Qt::TabFocus) == Qt::TabFocus;
                if (!tabbable || !candidate->isEnabled() || !candidate->isVisibleTo(this))
                    continue;
                if (candidate == specify || candidate == range) {
                    QRadioButton* target = specify->isChecked() ? specify : range;
                    if (!target->isChecked())
                        target = specify;
                    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                    return true;
                }
                break;
            }
        }
    } LUMORA_CATCH_AND_LOG
    return QDialog::focusNextPrevChild(next);
}
