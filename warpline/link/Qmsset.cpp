/*
 * Lets the user pick a serial or a LAN connection and writes the choice to Qmsglobal::Settings.
 * The constructor builds the controls, takes their texts from Qmsresource and fills them through
 * LoadValues, so the text library has to be loaded before a dialog is made. OK checks the LAN
 * fields, calls StoreValues and ends with 1. Auto Search takes another way: the search itself
 * writes the settings, and the dialog then closes without StoreValues.
 */
#include "warpline/link/Qmsset.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "warpline/link/EnumMonitors.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/QmsmsgShell.h"
#include "warpline/link/Qmsresource.h"
#include "warpline/link/SearchDll.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Qmssub.h"

namespace {

// While this is empty, cmdLANAutoSearch_Click opens frmPjSearchCallDlg itself.
Qmsset::SearchHost g_SearchHost;

} // namespace

void Qmsset::SetSearchHost(SearchHost host)
{
    g_SearchHost = std::move(host);
}

Qmsset::Qmsset(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Qmsset"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    com_option = new QRadioButton(frame);
    com_option->setObjectName(QStringLiteral("com_option"));
    Label1 = new QLabel(frame);
    Combo1 = new QComboBox(frame);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Label2 = new QLabel(frame);
    Combo2 = new QComboBox(frame);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    // The order matters: ComSpeed is stored as the index in this list, so 1 means 9600bps, and a
    // rate put in between would shift the meaning of stored settings.
    Combo2->addItems({QStringLiteral(" 4800bps"), QStringLiteral(" 9600bps"),
                      QStringLiteral("19200bps"), QStringLiteral("38400bps"),
                      QStringLiteral("115200bps")});
    lan_option = new QRadioButton(frame);
    lan_option->setObjectName(QStringLiteral("lan_option"));
    Label3 = new QLabel(frame);
    Text1 = new QLineEdit(frame);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(15);
    // Only digits and "." can be typed.
    Text1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), Text1));
    cmdLANAutoSearch = new QPushButton(frame);
    cmdLANAutoSearch->setObjectName(QStringLiteral("cmdLANAutoSearch"));
    lblLANPort = new QLabel(frame);
    edtLANPort = new QLineEdit(QLatin1String(ToolSettings::DefaultLANPort), frame);
    edtLANPort->setObjectName(QStringLiteral("edtLANPort"));
    edtLANPort->setMaxLength(5);
    grid->addWidget(com_option, 0, 0, 1, 3);
    grid->addWidget(Label1, 1, 1);
    grid->addWidget(Combo1, 1, 2);
    grid->addWidget(Label2, 2, 1);
    grid->addWidget(Combo2, 2, 2);
    grid->addWidget(lan_option, 3, 0, 1, 3);
    grid->addWidget(Label3, 4, 1);
    grid->addWidget(Text1, 4, 2);
    grid->addWidget(cmdLANAutoSearch, 4, 3);
    grid->addWidget(lblLANPort, 5, 1);
    grid->addWidget(edtLANPort, 5, 2);
    grid->setColumnMinimumWidth(0, 16);
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    okbutton = new QPushButton(this);
    okbutton->setObjectName(QStringLiteral("okbutton"));
    okbutton->setDefault(true);
    cancelbutton = new QPushButton(this);
    cancelbutton->setObjectName(QStringLiteral("cancelbutton"));
    buttons->addWidget(okbutton);
    buttons->addWidget(cancelbutton);
    layout->addLayout(buttons);
    com_option->setChecked(true);

    // clicked comes from the user only, not from setChecked, so LoadValues has to call
    // SetSerialEnabled itself.
    connect(com_option, &QRadioButton::clicked, this, [this]() { SetSerialEnabled(true); });
    connect(lan_option, &QRadioButton::clicked, this, [this]() { SetSerialEnabled(false); });
    // A pasted text with anything but digits and "." goes back to the
    // stored address; a port that is no run of digits to the stored port.
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& text) {
        // setText emits textChanged again, so this handler runs a second time with the stored
        // address; the comparison lets that text through even if it fails the pattern.
        const QString& stored = Qmsglobal::Settings.IPAddress;
        if (text != stored &&
            !QRegularExpression(QStringLiteral("^[0-9.]*$")).match(text).hasMatch())
            Text1->setText(stored);
    });
    connect(edtLANPort, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString& stored = Qmsglobal::Settings.LANPort;
        if (text != stored && !Qmssub::IsNumericText(text, false, false))
            edtLANPort->setText(stored);
    });
    connect(okbutton, &QPushButton::clicked, this, &Qmsset::okbutton_Click);
    connect(cancelbutton, &QPushButton::clicked, this, [this]() {
        m_RetValue = 2;
        reject();
    });
    connect(cmdLANAutoSearch, &QPushButton::clicked, this, &Qmsset::cmdLANAutoSearch_Click);

    // Load.
    if (QApplication::overrideCursor()) {
        // Qt keeps override cursors on a stack: the caller's cursor stays below this arrow and
        // comes back when the destructor takes the arrow off.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        m_CursorOverridden = true;
    }
    // Comes after all controls are made, because SetFormFont sets the font on the children it
    // finds at this moment.
    Qmsresource::SetFormFont(this);
    setWindowTitle(Qmsresource::LoadText(20));
    frame->setTitle(Qmsresource::LoadText(30));
    com_option->setText(Qmsresource::LoadText(31));
    Label1->setText(Qmsresource::LoadText(32));
    Label2->setText(Qmsresource::LoadText(33));
    lan_option->setText(Qmsresource::LoadText(34));
    Label3->setText(Qmsresource::LoadText(35));
    cmdLANAutoSearch->setText(Qmsresource::LoadText(256));
    lblLANPort->setText(Qmsresource::LoadText(257));
    okbutton->setText(Qmsresource::LoadText(9));
    cancelbutton->setText(Qmsresource::LoadText(8));
    Combo1->clear();
    // Index 0 is COM1, so the ComPort setting is one less than the port's number: 2 stands for
    // COM3. The items have to be there before LoadValues selects one.
    for (int i = 1; i <= 256; ++i)
        Combo1->addItem(QStringLiteral("COM%1").arg(i));
    // Font and texts decide the size, so it is taken after them, and before the centring that
    // depends on it.
    adjustSize();
    EnumMonitors::CenterOnWindowMonitor(this, parent ? parent->window() : nullptr);
    LoadValues();
}

Qmsset::~Qmsset()
{
    // Takes off only what the constructor put on; an unpaired restore would remove a cursor set by
    // the caller.
    if (m_CursorOverridden)
        QApplication::restoreOverrideCursor();
}

qint32 Qmsset::ShowDaialog()
{
    // Esc and the window's close button end the dialog without running the cancel handler, so 2
    // has to be in place beforehand. This also clears a 1 left from an earlier showing.
    m_RetValue = 2;
    exec();
    return m_RetValue;
}

// The two option buttons are in neither list, so the user can switch back from either side.
void Qmsset::SetSerialEnabled(bool serial)
{
    for (QWidget* widget : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Combo1),
                            static_cast<QWidget*>(Label2), static_cast<QWidget*>(Combo2)})
        widget->setEnabled(serial);
    for (QWidget* widget : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(Text1),
                            static_cast<QWidget*>(edtLANPort), static_cast<QWidget*>(lblLANPort),
                            static_cast<QWidget*>(cmdLANAutoSearch)})
        widget->setEnabled(!serial);
}

void Qmsset::LoadValues()
{
    const ToolSettings& s = Qmsglobal::Settings;
    if (s.ConnectDevice == 0) {
        com_option->setChecked(true);
        SetSerialEnabled(true);
    } else if (s.ConnectDevice == 1) {
        lan_option->setChecked(true);
        SetSerialEnabled(false);
    } else {
        // Neither option: the group lets both go.
        com_option->setAutoExclusive(false);
        // A checked button in an exclusive group ignores setChecked(false), so the exclusive mode
        // is off for just this call.
        com_option->setChecked(false);
        com_option->setAutoExclusive(true);
    }
    Combo1->setCurrentIndex(s.ComPort);
    Combo2->setCurrentIndex(s.ComSpeed);
    Text1->setText(s.IPAddress);
    edtLANPort->setText(s.LANPort);
}

void Qmsset::StoreValues()
{
    ToolSettings& s = Qmsglobal::Settings;
    // With neither option checked ConnectDevice keeps the value it had.
    if (com_option->isChecked())
        s.ConnectDevice = 0;
    else if (lan_option->isChecked())
        s.ConnectDevice = 1;
    s.ComPort = qint16(Combo1->currentIndex());
    s.ComSpeed = qint16(Combo2->currentIndex());
    s.IPAddress = Text1->text();
    s.LANPort = edtLANPort->text();
    // Chosen after ConnectDevice is written, so a change from serial to LAN takes LANTimeOut at
    // once.
    Qmscom::AnswerTimeOut = s.ConnectDevice == 0   ? s.SerialTimeOut
                            : s.ConnectDevice == 1 ? s.LANTimeOut
                                                   : 3000;
}

bool Qmsset::IsAddressValid() const
{
    return Qmssub::IsValidIPAddress(Text1->text());
}

void Qmsset::okbutton_Click()
{
    // With the serial line chosen these checks are skipped, so text left in the disabled LAN
    // fields cannot hold up OK.
    if (lan_option->isChecked()) {
        if (Text1->text().isEmpty() || !IsAddressValid()) {
            // The first wrong field gets the focus, and the return leaves the dialog open with the
            // settings untouched.
            Qmsmsg::ShowAddressError();
            Text1->setFocus();
            return;
        }
        if (edtLANPort->text().isEmpty() || !Qmssub::IsValidPort(edtLANPort->text())) {
            Qmsmsg::ShowPortError();
            edtLANPort->setFocus();
            return;
        }
    }
    StoreValues();
    m_RetValue = 1;
    accept();
}

void Qmsset::cmdLANAutoSearch_Click()
{
    // Only the port has to be valid here; the address is what the search is to find, so Text1 may
    // be empty or half typed.
    const QString port = edtLANPort->text();
    if (port.isEmpty() || !Qmssub::IsValidPort(port)) {
        Qmsmsg::ShowPortError();
        edtLANPort->setFocus();
        return;
    }
    if (g_SearchHost) {
        // This path does not call accept: closing the dialog is left to the host as well.
        g_SearchHost(*this, port);
        return;
    }
    // Has to be set before exec, because TakeSelectedProjector copies it to the LANPort setting
    // once a projector is chosen.
    SearchDll::TypedPort = port;
    frmPjSearchCallDlg host(this);
    host.exec();
    if (host.Chosen()) {
        // The search has already written the address, port and time-out. StoreValues must not
        // follow, as it would put the old text of Text1 back over the address found.
        m_RetValue = 1;
        accept();
    }
}
