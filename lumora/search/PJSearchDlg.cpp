/*
 * Lets the user collect projectors from two pages: a table filled by network searches and rows for
 * addresses typed by hand. A search runs in one PJSearchUdp object, and a timer polls it, appends
 * new hits to the table and ends the search when it takes too long. Ticks, typed addresses and
 * page changes lead to f_UpdateControls, which counts the choices and enables the Connect buttons.
 * Connect, Close and Escape all go through closeEvent, which asks the user and sets the dialog's
 * result; the list it builds must be fetched while the dialog still exists.
 */
#include "search/PJSearchDlg.h"

#include "base/DefaultPort.h"
#include "ui_PJSearchDlg.h"

#include "base/ExceptionLog.h"
#include "search/AddressInput.h"
#include "search/PJSearchUdp.h"
#include "widgets/DesignStyle.h"
#include "widgets/LanguageFont.h"
#include "widgets/LineEditForIPAddress.h"
#include "widgets/Prompt.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTabBar>

namespace {

// Marks a list entry for an address that was searched for but gave no answer. SearchTimerTimuout
// writes it and f_AppendRows tests for it.
constexpr int kNotAnswered = 255;

// Makes the protected key handler reachable for eventFilter. The using declaration still names the
// base class's member, so the pointer works on a plain field without a cast and the call stays
// virtual.
struct FieldKeys : CLineEditForIPAddress
{
    using CLineEditForIPAddress::keyPressEvent;
};

} // namespace

PJSearchDlg::PJSearchDlg(int appFlag, const QHostAddress& connectedAddress, int inputMode,
                         const QHostAddress inputRange[2], QWidget* parent, int freeCount,
                         const CSearchDialogSettings& settings, const QList<CNicSource>* nics)
    : QDialog(parent),
      m_PortValidator(0, 65535),
      m_SearchTimer(this),
      m_Settings(settings)
{
    try {
        for (QString& port : m_PortList)
            port = QString::number(kDefaultProjectorPort);
        ui = new Ui::PJSearchDlg;
        ui->setupUi(this);
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

        m_pChecks[0] = ui->checkBoxManual_1;
        m_pChecks[1] = ui->checkBoxManual_2;
        m_pChecks[2] = ui->checkBoxManual_3;
        m_pChecks[3] = ui->checkBoxManual_4;
        m_pChecks[4] = ui->checkBoxManual_5;
        m_pChecks[5] = ui->checkBoxManual_6;
        m_pAddresses[0] = ui->lineEditManualIPv4_1;
        m_pAddresses[1] = ui->lineEditManualIPv4_2;
        m_pAddresses[2] = ui->lineEditManualIPv4_3;
        m_pAddresses[3] = ui->lineEditManualIPv4_4;
        m_pAddresses[4] = ui->lineEditManualIPv4_5;
        m_pAddresses[5] = ui->lineEditManualIPv4_6;
        m_pPorts[0] = ui->lineEditManualPort_1;
        m_pPorts[1] = ui->lineEditManualPort_2;
        m_pPorts[2] = ui->lineEditManualPort_3;
        m_pPorts[3] = ui->lineEditManualPort_4;
        m_pPorts[4] = ui->lineEditManualPort_5;
        m_pPorts[5] = ui->lineEditManualPort_6;

        const QString startText = inputRange[0].isNull() ? QString() : inputRange[0].toString();
        for (int row = 0; row < kRows; ++row) {
            m_pAddresses[row]->m_nInputMode = CLineEditForIPAddress::ModeIPv4;
            // The text is set before textChanged is connected below, so filling the rows does not
            // run f_UpdateControls while m_nFreeCount has yet to be set.
            m_pAddresses[row]->setText(startText);
            m_pAddresses[row]->installEventFilter(this);
            // The first row has no address field above it, so Backtab from its check box needs no
            // special handling.
            if (row > 0)
                m_pChecks[row]->installEventFilter(this);
            connect(m_pChecks[row], &QCheckBox::stateChanged, this, [this] { f_UpdateControls(); });
            connect(m_pAddresses[row], &QLineEdit::textChanged, this,
                    [this] { f_UpdateControls(); });
            // textEdited reports typing but not setText, so f_PortEdited can put the old text back
            // without being called again.
            connect(m_pPorts[row], &QLineEdit::textEdited, this,
                    [this, row](const QString& text) { f_PortEdited(row, text); });
        }
        ui->pushButtonConnectManual->installEventFilter(this);
        ui->pushButtonCloseManual->installEventFilter(this);
        connect(ui->lineEditManualPort_1, &QLineEditEx::focusOut, this,
                &PJSearchDlg::OnLineEditManualPort1FocusOut);
        connect(ui->lineEditManualPort_2, &QLineEditEx::focusOut, this,
                &PJSearchDlg::OnLineEditManualPort2FocusOut);
        connect(ui->lineEditManualPort_3, &QLineEditEx::focusOut, this,
                &PJSearchDlg::OnLineEditManualPort3FocusOut);
        connect(ui->lineEditManualPort_4, &QLineEditEx::focusOut, this,
                &PJSearchDlg::OnLineEditManualPort4FocusOut);
        connect(ui->lineEditManualPort_5, &QLineEditEx::focusOut, this,
                &PJSearchDlg::OnLineEditManualPort5FocusOut);
        connect(ui->lineEditManualPort_6, &QLineEditEx::focusOut, this,
                &PJSearchDlg::OnLineEditManualPort6FocusOut);

        m_nAppFlag = appFlag;
        m_ConnectedAddress = connectedAddress;
        m_nInputMode = inputMode;
        m_InputRange[0] = inputRange[0];
        m_InputRange[1] = inputRange[1];
        m_nFreeCount = freeCount;
        ui->pushButtonConnect->setEnabled(false);
        m_SearchTimer.setInterval(m_Settings.pollIntervalMs);
        connect(&m_SearchTimer, &platform::ClockTimer::timeout, this,
                &PJSearchDlg::SearchTimerTimuout);

        // Linux has no adapter descriptions: the combo shows the
        // interface's display name.
        m_pNicTable = nics ? new CNicTable(*nics) : new CNicTable();
        // Item i of the combo box must stand for entry i of the table, because the current index
        // is used directly to look up addresses and netmask. An item is therefore added even if no
        // name comes back.
        for (int i = 0; i < m_pNicTable->GetCount(); ++i) {
            QString name;
            m_pNicTable->GetDisplayName(i, name);
            ui->comboBoxNic->addItem(name);
        }

        m_SelectIpList.clear();
        // Connected after the items are in: the first item added to an empty combo box becomes the
        // current one and sends this signal, which would start a search inside the constructor.
        connect(ui->comboBoxNic, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &PJSearchDlg::comboBoxNicCurrentIndexChanged);

        QTableWidget* table = ui->tableWidgetPJList;
        table->setColumnCount(3);
        table->setHorizontalHeaderLabels({tr("Projector"), tr("IP Address"), tr("Status")});
        table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        table->setColumnWidth(0, 203);
        table->setColumnWidth(1, 170);
        table->setColumnWidth(2, 100);
        // The status column takes the rest of the width, so that "Search
        // Failed" is not cut.
        table->horizontalHeader()->setStretchLastSection(true);
        table->verticalHeader()->setVisible(false);
        table->setShowGrid(false);
        table->setCornerButtonEnabled(false);
        table->setAlternatingRowColors(false);
        table->horizontalHeader()->setSectionsClickable(false);
        // This stops text editing alone; the check box in the first column still works, through
        // the item's own flags.
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setTabKeyNavigation(false);
        table->setAutoScroll(true);
        table->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
        table->verticalHeader()->setDefaultSectionSize(QFontMetrics(QApplication::font()).height() +
                                                       6);
    } LUMORA_CATCH_LOG_RETHROW
}

PJSearchDlg::~PJSearchDlg()
{
    // The timer stops before the search object its slot reads goes away.
    m_SearchTimer.stop();
    delete m_pSearchUdp;
    delete m_pNicTable;
    delete ui;
}

void PJSearchDlg::SetLanguage(int language)
{
    m_nLanguage = language;
}

void PJSearchDlg::GetAddressInput(int* mode, QHostAddress range[2]) const
{
    if (mode)
        *mode = m_nInputMode;
    range[0] = m_InputRange[0];
    range[1] = m_InputRange[1];
}

void PJSearchDlg::on_pushButtonHelp_clicked()
{
    emit ShowHelpSignal(this);
}

// Styling waits until the dialog is shown because the caller sets m_pStyle after construction.
// Fonts, page layout and port fields are set up with or without a style.
void PJSearchDlg::showEvent(QShowEvent* event)
{
    try {
        if (m_pStyle) {
            const CDesignStyle& style = *m_pStyle;
            setStyleSheet(style.Sheet(CDesignStyle::PjSearchBackgroundStyle));
            ui->tabWidgetPJSearchMain->setStyleSheet(style.Sheet(CDesignStyle::TabWidgetStyle));
            ui->tabAuto->setStyleSheet(style.Sheet(CDesignStyle::CmnBorderNoneStyle));
            ui->tabManual->setStyleSheet(style.Sheet(CDesignStyle::CmnBorderNoneStyle));
            for (QLabel* label : {ui->labelProjectorList, ui->labelMessageManual,
                                  ui->labelManualIPv4, ui->labelManualPort})
                label->setStyleSheet(style.Sheet(CDesignStyle::CmnLabelStyle));
            ui->comboBoxNic->SetStyleSheets(
                style.Sheet(CDesignStyle::CmnComboboxStyleSheet),
                style.Sheet(CDesignStyle::CmnComboboxStyleSheetFocused),
                style.Sheet(CDesignStyle::CmnComboboxStyleSheetDisable));
            ui->tableWidgetPJList->setStyleSheet(style.Sheet(CDesignStyle::PjSearchListStyle));
            for (CustomStylePushButton* button :
                 {ui->pushButtonClose, ui->pushButtonConnect, ui->pushButtonInputAddress,
                  ui->pushButtonUpdate, ui->pushButtonCloseManual, ui->pushButtonConnectManual})
                button->SetStyleSheets(style.Sheet(CDesignStyle::SubWindowButtonStyle),
                                       style.Sheet(CDesignStyle::SubWindowButtonPressedStyle),
                                       style.Sheet(CDesignStyle::SubWindowButtonFocusedStyle),
                                       style.Sheet(CDesignStyle::SubWindowButtonFloatingStyle),
                                       style.Sheet(CDesignStyle::SubWindowButtonDisabledStyle));
            for (int row = 0; row < kRows; ++row) {
                m_pChecks[row]->SetStyleSheets(
                    style.Sheet(CDesignStyle::CmnCheckBoxSquareSwitchStyleSheet),
                    style.Sheet(CDesignStyle::CmnCheckBoxSquareSwitchStyleSheetFocused));
                m_pAddresses[row]->setStyleSheet(style.Sheet(CDesignStyle::CmnIpTextboxStyleSheet));
                m_pPorts[row]->SetStyleSheets(style.Sheet(CDesignStyle::CmnTextboxStyleSheet),
                                              style.Sheet(CDesignStyle::CmnTextboxStyleSheet));
            }
        }

        const QString family = f_DialogFontFamily(m_nLanguage);
        f_ApplyFontFamily(this, family);
        QFont headerFont = ui->tableWidgetPJList->horizontalHeader()->font();
        headerFont.setFamily(family);
        ui->tableWidgetPJList->horizontalHeader()->setFont(headerFont);

        // The Auto and Manual buttons switch the pages in place of the tab bar.
        ui->tabWidgetPJSearchMain->tabBar()->hide();
        f_LayoutPages();

        for (int row = 0; row < kRows; ++row) {
            m_pPorts[row]->setText(QString::number(kDefaultProjectorPort));
            m_pPorts[row]->setValidator(&m_PortValidator);
            // Ports are hidden along with their label. f_UpdateControls enables the port of a
            // checked row again but does not show it, so the entries use the text kept in
            // m_PortList.
            m_pPorts[row]->setEnabled(false);
            m_pPorts[row]->hide();
        }
        ui->labelManualPort->setEnabled(false);
        ui->labelManualPort->hide();

        f_UpdateControls();
    } LUMORA_CATCH_AND_LOG
    QDialog::showEvent(event);
}

void PJSearchDlg::f_LayoutPages()
{
    QTabWidget* pages = ui->tabWidgetPJSearchMain;
    const QRect area = pages->geometry();
    // Leaves the same margin on the right as on the left and reaches one pixel past the bottom
    // edge. In a dialog of 600 by 400 with the pages at (10, 50), they become 580 wide and 351
    // high and end at 401.
    pages->resize(width() - 2 * area.x(), height() - area.y() + 1);
}

void PJSearchDlg::resizeEvent(QResizeEvent* event)
{
    try {
        f_LayoutPages();
    } LUMORA_CATCH_AND_LOG
    QDialog::resizeEvent(event);
}

// Works out the button texts and enabled states afresh from the widgets, with no running totals,
// so it can be called after any change and in any order.
void PJSearchDlg::f_UpdateControls()
{
    const bool autoPage = ui->tabWidgetPJSearchMain->currentIndex() == 0;
    if (m_pStyle) {
        const CDesignStyle& style = *m_pStyle;
        auto dress = [&style](CustomStylePushButton* button, bool current) {
            // The focused and floating sheets are appended to the normal one, so they need to hold
            // just the differences.
            const QString normal = style.Sheet(current ? CDesignStyle::FunctionSelectedButtonStyle
                                                       : CDesignStyle::FunctionButtonStyle);
            button->SetStyleSheets(
                normal, style.Sheet(CDesignStyle::FunctionButtonStylePressed),
                normal + style.Sheet(CDesignStyle::FunctionButtonStyleFocusedAppend),
                normal + style.Sheet(CDesignStyle::FunctionButtonStyleFloatingAppend),
                style.Sheet(CDesignStyle::FunctionButtonStyleDisabled));
        };
        dress(ui->pushButtonAuto, autoPage);
        dress(ui->pushButtonManual, !autoPage);
    }

    int autoCount = 0;
    QTableWidget* table = ui->tableWidgetPJList;
    for (int row = 0; row < table->rowCount(); ++row) {
        // A cell can still be empty, as between insertRow and setItem in f_AppendRows, and item()
        // then gives null. Rows without an answer have no check state and read as unchecked.
        const QTableWidgetItem* item = table->item(row, 0);
        if (item && item->checkState() == Qt::Checked)
            ++autoCount;
    }
    ui->pushButtonAuto->setText(tr("Auto (%1)").arg(autoCount));

    int manualCount = 0;
    bool manualInvalid = false;
    for (int row = 0; row < kRows; ++row) {
        const bool checked = m_pChecks[row]->isChecked();
        // An address that is not valid matters only in a checked row, where it blocks both Connect
        // buttons however many good choices there are.
        if (checked) {
            if (IsValidIPv4Text(m_pAddresses[row]->text(), 1))
                ++manualCount;
            else
                manualInvalid = true;
        }
        m_pAddresses[row]->setEnabled(checked);
        m_pPorts[row]->setEnabled(checked);
    }
    ui->pushButtonManual->setText(tr("Manual (%1)").arg(manualCount));

    const int total = autoCount + manualCount;
    // With three free places, two ticks in the list and one manual row make 3 and are allowed; a
    // fourth choice disables the buttons until one is taken back.
    const bool ok = !manualInvalid && total >= 1 && total <= m_nFreeCount;
    ui->pushButtonConnect->setEnabled(ok);
    ui->pushButtonConnectManual->setEnabled(ok);
}

QHostAddress PJSearchDlg::f_CurrentNetmask() const
{
    // Stays null when no interface is selected, since the table refuses index -1 and leaves the
    // variable alone.
    QHostAddress netmask;
    m_pNicTable->GetNetmask(ui->comboBoxNic->currentIndex(), netmask);
    return netmask;
}

// One search object is made on first use and kept. Address list and netmask are handed over on
// each call, the settings only when the object is created.
void PJSearchDlg::f_StartSearch(const QList<QHostAddress>& addressList, int command)
{
    if (!m_pSearchUdp)
        m_pSearchUdp = new PJSearchUdp(this, m_nAppFlag, addressList, m_Settings.udp);
    else
        m_pSearchUdp->SetAddressList(addressList);
    m_pSearchUdp->SetNetmask(f_CurrentNetmask());

    // A running search is not restarted. The button that asked is disabled instead, and
    // SearchTimerTimuout enables it again when the search has ended.
    if (m_pSearchUdp->IsSearching()) {
        (command == PJSearchUdp::SRCH_CMD_BROADCAST ? ui->pushButtonUpdate
                                                    : ui->pushButtonInputAddress)
            ->setEnabled(false);
    } else {
        m_nSearchTicks = 0;
        if (m_pSearchUdp->Start(command) == 0)
            qDebug("Start Error!!");
    }
    // Polling starts even if Start gave 0: a tick that finds no search running tidies up and stops
    // the timer.
    m_SearchTimer.start(m_Settings.pollIntervalMs);
}

void PJSearchDlg::on_pushButtonUpdate_clicked()
{
    try {
        // The table must be empty, because f_AppendRows carries on from the current row count. If
        // a search is still running, the next tick fills the table again from that search's list.
        ui->tableWidgetPJList->clearContents();
        ui->tableWidgetPJList->setRowCount(0);

        QList<QHostAddress> addressList;
        // With no interface selected the index is -1, both lookups fail and the list stays empty.
        const int index = ui->comboBoxNic->currentIndex();
        QHostAddress address;
        if (m_pNicTable->GetIPAddress(index, address))
            addressList << address;
        if (m_pNicTable->GetBroadcastAddress(index, address))
            addressList << address;
        f_StartSearch(addressList, PJSearchUdp::SRCH_CMD_BROADCAST);
        f_UpdateControls();
    } LUMORA_CATCH_AND_LOG
}

// Another interface means other own, broadcast and netmask addresses, so the hits shown are
// dropped and a new search is asked for.
void PJSearchDlg::comboBoxNicCurrentIndexChanged()
{
    on_pushButtonUpdate_clicked();
}

void PJSearchDlg::on_pushButtonInputAddress_clicked()
{
    try {
        int result = QDialog::Rejected;
        AddressInput* input = new AddressInput(m_nInputMode, m_InputRange, this);
        input->SetLanguage(m_nLanguage);
        input->m_pStyle = m_pStyle;
        // The viewer is attached to the input dialog while it runs and brought back to this one
        // before the input dialog is deleted.
        emit HTMLViewerParentChangeSignal(input);
        result = input->exec();
        emit HTMLViewerParentChangeSignal(this);
        const int index = ui->comboBoxNic->currentIndex();
        // Without an interface even an accepted input is dropped, and the stored mode and range
        // stay as they were.
        if (result != QDialog::Accepted || index < 0) {
            delete input;
            return;
        }

        m_TargetList.clear();
        QHostAddress own;
        if (m_pNicTable->GetIPAddress(index, own))
            m_TargetList << own;
        // Must come before the delete, since GetResult reads the widgets. In mode 0 it leaves the
        // end alone, so the old end is offered again next time.
        input->GetResult(&m_nInputMode, m_InputRange);
        delete input;

        const quint32 start = m_InputRange[0].toIPv4Address();
        const quint32 end = m_InputRange[1].toIPv4Address();
        if (m_nInputMode == 1 && end >= start && end - start < 256) {
            // This loop relies on end being below 0xffffffff, where value would wrap to 0 and
            // never pass it. AddressInput refuses that address.
            for (quint32 value = start; value <= end; ++value)
                m_TargetList << QHostAddress(value);
        } else {
            m_TargetList << m_InputRange[0];
        }
        // Unlike the broadcast search, this leaves the table as it is, and rows already listed
        // stay.
        f_StartSearch(m_TargetList, PJSearchUdp::SRCH_CMD_UNICAST);
    } LUMORA_CATCH_AND_LOG
}

void PJSearchDlg::SearchTimerTimuout()
{
    try {
        if (!m_pSearchUdp) {
            m_SearchTimer.stop();
            return;
        }
        if (m_pSearchUdp->IsSearching()) {
            ++m_nSearchTicks;
            // With a limit of 10 the eleventh tick stops the search. The state is then asked for
            // again below, so the same tick can also do the tidying up.
            if (m_nSearchTicks > m_Settings.pollLimit) {
                m_pSearchUdp->Stop();
                m_nSearchTicks = 0;
                qDebug("#####################SearchTimeout!!");
            }
        }
        if (!m_pSearchUdp->IsSearching()) {
            for (CustomStylePushButton* button :
                 {ui->pushButtonUpdate, ui->pushButtonInputAddress}) {
                // A disabled button here is one f_StartSearch switched off during the search. It
                // gets the focus back too; if both were off, the second one ends up with it.
                if (!button->isEnabled()) {
                    button->setEnabled(true);
                    button->setFocus();
                }
            }
            m_SearchTimer.stop();
            // After a directed search for one address, that address is handed over with the
            // no-answer marker. This comes before f_AppendRows because the timer has stopped and
            // no later tick would show the row. A range gets no such entries.
            if (m_pSearchUdp->CurrentCommand() == PJSearchUdp::SRCH_CMD_UNICAST &&
                m_nInputMode == 0)
                m_pSearchUdp->AddPJ(m_InputRange[0], QString(), kNotAnswered);
            qDebug("PJSearchDlg: search ended, %d found", m_pSearchUdp->PJListCount());
        }
        f_AppendRows();
    } LUMORA_CATCH_AND_LOG
}

void PJSearchDlg::f_AppendRows()
{
    QTableWidget* table = ui->tableWidgetPJList;
    const QColor disabledText = table->palette().color(QPalette::Disabled, QPalette::Text);
    // Row i of the table stands for entry i of the search's list, so just the entries beyond the
    // last row are new. Sorting the table or removing single rows would break this. If an entry
    // cannot be read, the loop ends and a later call tries again from there.
    for (int index = table->rowCount(); index < m_pSearchUdp->PJListCount(); ++index) {
        PJSearchInfo info;
        if (!m_pSearchUdp->GetPJInfo(index, &info))
            break;
        const bool answered = info.value != kNotAnswered;
        // Items are completed before they enter the table, so setting flags and check states here
        // sends no itemChanged.
        auto* name = new QTableWidgetItem(info.name);
        auto* address = new QTableWidgetItem(info.address.toString());
        QString status;
        if (!answered)
            status = tr("Search Failed");
        else if (info.address == m_ConnectedAddress)
            status = tr("Connected");
        auto* state = new QTableWidgetItem(status);
        state->setToolTip(status);
        if (answered) {
            name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            name->setCheckState(Qt::Unchecked);
            address->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            state->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        } else {
            for (QTableWidgetItem* item : {name, address, state}) {
                // Without flags the row can be neither selected nor ticked, which keeps addresses
                // that gave no answer out of the choice.
                item->setFlags(Qt::NoItemFlags);
                item->setForeground(disabledText);
            }
        }
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, name);
        table->setItem(row, 1, address);
        table->setItem(row, 2, state);
    }
}

// Runs when a box in the list is ticked or cleared. f_UpdateControls only reads the items, so it
// does not set off this slot again.
void PJSearchDlg::on_tableWidgetPJList_itemChanged(QTableWidgetItem* /*item*/)
{
    try {
        f_UpdateControls();
    } LUMORA_CATCH_AND_LOG
}

void PJSearchDlg::on_pushButtonAuto_clicked()
{
    try {
        ui->tabWidgetPJSearchMain->setCurrentIndex(0);
        f_UpdateControls();
    } LUMORA_CATCH_AND_LOG
}

void PJSearchDlg::on_pushButtonManual_clicked()
{
    try {
        ui->tabWidgetPJSearchMain->setCurrentIndex(1);
        f_UpdateControls();
    } LUMORA_CATCH_AND_LOG
}

void PJSearchDlg::on_pushButtonConnect_clicked()
{
    try {
        // Nothing is accepted here. The flag tells closeEvent to ask about adding the projectors
        // instead of discarding them.
        m_bConnect = true;
        close();
    } LUMORA_CATCH_AND_LOG
}

void PJSearchDlg::on_pushButtonConnectManual_clicked()
{
    on_pushButtonConnect_clicked();
}

void PJSearchDlg::on_pushButtonClose_clicked()
{
    try {
        // The search is stopped before the question is asked, so it stays stopped even if the user
        // then decides to keep the dialog open.
        if (m_pSearchUdp && m_pSearchUdp->IsSearching())
            m_pSearchUdp->Stop();
        close();
    } LUMORA_CATCH_AND_LOG
}

void PJSearchDlg::on_pushButtonCloseManual_clicked()
{
    on_pushButtonClose_clicked();
}

void PJSearchDlg::keyPressEvent(QKeyEvent* event)
{
    // Escape goes through close() so that closeEvent can ask first; QDialog's own handling would
    // reject the dialog.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

int PJSearchDlg::f_BuildSelectList()
{
    m_SelectIpList.clear();
    QTableWidget* table = ui->tableWidgetPJList;
    int autoEntries = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* check = table->item(row, 0);
        const QTableWidgetItem* address = table->item(row, 1);
        if (!check || !address || check->checkState() == Qt::Unchecked)
            continue;
        m_SelectIpList << SelectIpInfo{QHostAddress(address->text()),
                                       QString::number(kDefaultProjectorPort)};
        ++autoEntries;
    }
    for (int row = 0; row < kRows; ++row) {
        if (!m_pChecks[row]->isChecked())
            continue;
        // The text is taken as a valid address, because f_UpdateControls keeps Connect disabled
        // while a checked row holds anything else.
        const QString text = NormalizeIPv4Text(m_pAddresses[row]->text());
        bool listed = false;
        // The port plays no part in the comparison, so the first entry for an address wins with
        // its own port.
        for (const SelectIpInfo& entry : qAsConst(m_SelectIpList))
            listed = listed || entry.address.toString() == text;
        if (!listed)
            m_SelectIpList << SelectIpInfo{QHostAddress(text), m_PortList[row]};
    }
    return autoEntries;
}

void PJSearchDlg::closeEvent(QCloseEvent* event)
{
    try {
        CMessageRequest request;
        request.parent = this;
        request.title = tr("Lumora");
        request.language = m_nLanguage;
        request.style = m_pStyle;
        // The Connect buttons set this flag; any other way of closing leads to the question about
        // discarding the input.
        if (m_bConnect) {
            const int autoEntries = f_BuildSelectList();
            QString message = tr("Add the following projectors:");
            for (int i = 0; i < m_SelectIpList.size(); ++i) {
                message += QLatin1String("\n- ") + m_SelectIpList.at(i).address.toString() +
                           QLatin1String(" (") + (i < autoEntries ? tr("Auto") : tr("Manual")) +
                           QLatin1String(")");
            }
            request.message = message;
            request.buttons = QMessageBox::Ok | QMessageBox::Cancel;
            // The default answer leaves the dialog open, here as in the question below.
            request.defaultButton = QMessageBox::Cancel;
            request.icon = QMessageBox::Information;
            if (f_PromptMessage(request) == QMessageBox::Ok) {
                event->accept();
                done(QDialog::Accepted);
            } else {
                // Without this reset a later Close or Escape would again offer to add the
                // projectors.
                m_bConnect = false;
                event->ignore();
            }
            return;
        }
        request.message =
            tr("Cancel adding projectors and discard the entered information.\nIs it OK?");
        request.buttons = QMessageBox::Yes | QMessageBox::No;
        request.defaultButton = QMessageBox::No;
        request.icon = QMessageBox::Warning;
        if (f_PromptMessage(request) == QMessageBox::Yes) {
            event->accept();
            done(QDialog::Rejected);
        } else {
            event->ignore();
        }
        // Both answers leave from inside the try block. The ignore at the end is reached after an
        // exception and keeps the dialog open.
        return;
    } LUMORA_CATCH_AND_LOG
    event->ignore();
}

void PJSearchDlg::f_FocusLastOctet(CLineEditForIPAddress* field)
{
    // The cursor is set after the focus, since arriving by Backtab moves it to the front of a
    // masked field.
    field->setFocus(Qt::BacktabFocusReason);
    const int dot = field->inputMask().lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        field->setCursorPosition(dot + 4);
}

bool PJSearchDlg::eventFilter(QObject* watched, QEvent* event)
{
    try {
        if (event->type() != QEvent::KeyPress)
            return QDialog::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        for (int row = 0; row < kRows; ++row) {
            if (watched != m_pAddresses[row])
                continue;
            // The field's own handling, and nothing further: Return, Enter
            // and Escape in an address press no button. Only a Tab or
            // Backtab the field leaves moves the focus on, so that the
            // keyboard is not trapped in the field.
            key->accept();
            (m_pAddresses[row]->*(&FieldKeys::keyPressEvent))(key);
            if (!key->isAccepted() &&
                (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
                key->ignore();
                return false;
            }
            // Accepted, or the toolkit would hand it on to the dialog.
            key->accept();
            return true;
        }
        if (key->key() != Qt::Key_Backtab)
            return false;
        CLineEditForIPAddress* target = nullptr;
        // Going back from a row's check box leads to the end of the address above it: from the
        // third box, row 2, to the address in row 1.
        for (int row = 1; row < kRows; ++row) {
            if (watched == m_pChecks[row])
                target = m_pAddresses[row - 1];
        }
        // The last address comes before Connect. While Connect is disabled it cannot hold the
        // focus, and Close takes over its part.
        if (watched == ui->pushButtonConnectManual ||
            (watched == ui->pushButtonCloseManual && !ui->pushButtonConnectManual->isEnabled()))
            target = m_pAddresses[kRows - 1];
        // An address is enabled only while its row is checked; otherwise Backtab takes its normal
        // course.
        if (target && target->isEnabled()) {
            f_FocusLastOctet(target);
            key->accept();
            return true;
        }
    } LUMORA_CATCH_AND_LOG
    return false;
}

void PJSearchDlg::f_PortEdited(int row, const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // Refused typing is undone from the last good text. Adding a 6 to 6553 gives 65536, so 6553
    // comes back and the cursor moves from 5 to 4. The plus sign is tested separately because
    // toInt reads +80 as 80. An empty text passes and is stored until the field loses the focus.
    if ((ok && value > 65535) || text.contains(QLatin1Char('+'))) {
        const int cursor = m_pPorts[row]->cursorPosition();
        m_pPorts[row]->setText(m_PortList[row]);
        m_pPorts[row]->setCursorPosition(qMax(0, cursor - 1));
        return;
    }
    m_PortList[row] = text;
}

void PJSearchDlg::f_PortFocusOut(int row)
{
    // Going through a number drops leading zeros, so 0080 becomes 80, and turns an empty text into
    // 0. The stored text is updated here as well, since setText does not lead to f_PortEdited.
    const QString plain = QString::number(m_PortList[row].toInt());
    m_PortList[row] = plain;
    m_pPorts[row]->setText(plain);
}

// The focusOut signal does not carry a row, so each port field has its own slot; the row is the
// number in the widget's name less one.
void PJSearchDlg::OnLineEditManualPort1FocusOut(QFocusEvent*)
{
    f_PortFocusOut(0);
}
void PJSearchDlg::OnLineEditManualPort2FocusOut(QFocusEvent*)
{
    f_PortFocusOut(1);
}
void PJSearchDlg::OnLineEditManualPort3FocusOut(QFocusEvent*)
{
    f_PortFocusOut(2);
}
void PJSearchDlg::OnLineEditManualPort4FocusOut(QFocusEvent*)
{
    f_PortFocusOut(3);
}
void PJSearchDlg::OnLineEditManualPort5FocusOut(QFocusEvent*)
{
    f_PortFocusOut(4);
}
void PJSearchDlg::OnLineEditManualPort6FocusOut(QFocusEvent*)
{
    f_PortFocusOut(5);
}
