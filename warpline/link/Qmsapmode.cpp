/*
 * Lets the user pick one of four correction modes and sends the pick to the projector. Load()
 * reads the projector's mode into Qmscom::CurrentCorrectionMode, a click on an option changes only
 * that shared value, and applybutton_Click() writes it out. done() settles the shared value at
 * close, from the checked option after OK and from m_Confirmed otherwise. Load() and
 * applybutton_Click() each open and close their own connection, so none stays open while the
 * dialog waits for the user.
 */
#include "warpline/link/Qmsapmode.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "warpline/link/EnumMonitors.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/QmscomProc.h"
#include "warpline/link/QmsmsgShell.h"
#include "warpline/link/Qmsresource.h"
#include "warpline/link/ShellState.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/Profile.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Qmsmsg.h"
#include "warpline/model/clsCorrectionData.h"

Qmsapmode::Qmsapmode(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Qmsapmode"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* options = new QHBoxLayout(frame);
    for (int i = 0; i < 4; ++i) {
        Option1[i] = new QRadioButton(frame);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        options->addWidget(Option1[i]);
        // clicked comes only from the user, so the setChecked() calls here and in Load() do not
        // run Option1_Click() and count as a choice.
        connect(Option1[i], &QRadioButton::clicked, this, [this, i]() { Option1_Click(i); });
    }
    Option1[0]->setChecked(true);
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    okbutton = new QPushButton(this);
    okbutton->setObjectName(QStringLiteral("okbutton"));
    okbutton->setDefault(true);
    cancelbutton = new QPushButton(this);
    cancelbutton->setObjectName(QStringLiteral("cancelbutton"));
    applybutton = new QPushButton(this);
    applybutton->setObjectName(QStringLiteral("applybutton"));
    buttons->addWidget(okbutton);
    buttons->addWidget(cancelbutton);
    buttons->addWidget(applybutton);
    layout->addLayout(buttons);
    connect(okbutton, &QPushButton::clicked, this, &Qmsapmode::okbutton_Click);
    connect(cancelbutton, &QPushButton::clicked, this, &QDialog::reject);
    connect(applybutton, &QPushButton::clicked, this, &Qmsapmode::applybutton_Click);

    Qmsresource::SetFormFont(this);
    setWindowTitle(Qmsresource::LoadText(21));
    frame->setTitle(Qmsresource::LoadText(38));
    for (int i = 0; i < 4; ++i)
        Option1[i]->setText(Qmsresource::LoadText(quint32(400 + i)));
    okbutton->setText(Qmsresource::LoadText(9));
    cancelbutton->setText(Qmsresource::LoadText(8));
    applybutton->setText(Qmsresource::LoadText(10));
    adjustSize();
    EnumMonitors::CenterOnWindowMonitor(this, parent ? parent->window() : nullptr);
    Load();
}

// m_Pending starts true, so OK writes the shown mode even when no option was clicked. Without a
// ready projector the options and the Apply button stay as the constructor left them.
void Qmsapmode::Load()
{
    m_Pending = true;
    QWidget* form = parentWidget() ? parentWidget()->window() : nullptr;
    Qmsglobal::BeginBusy(form);
    if (Qmsglobal::OpenProjector() && Qmsglobal::CheckProjectorReady()) {
        // A failed read can leave 1 in the shared mode, which would show a memory the projector
        // never named; 0 is shown instead.
        if (Qmscom::ReadGeometricMode(true, 0) != 0)
            Qmscom::CurrentCorrectionMode = 0;
        const qint16 mode = Qmscom::CurrentCorrectionMode;
        // The mode is a byte of the answer and can exceed 3, so it is checked before it indexes
        // Option1.
        if (mode >= 0 && mode <= 3)
            Option1[mode]->setChecked(true);
        applybutton->setEnabled(false);
    }
    Qmsglobal::CloseProjector();
    Qmsglobal::EndBusy(form);
    m_Confirmed = Qmscom::CurrentCorrectionMode;
}

void Qmsapmode::Option1_Click(int index)
{
    if (index == Qmscom::CurrentCorrectionMode)
        return;
    applybutton->setEnabled(true);
    m_Pending = true;
    Qmscom::CurrentCorrectionMode = qint16(index);
}

void Qmsapmode::applybutton_Click()
{
    QWidget* form = parentWidget() ? parentWidget()->window() : nullptr;
    Qmsglobal::BeginBusy(form);
    if (Qmsglobal::OpenProjector()) {
        const bool ensure = Profile::GetGeometricMode(Qmsglobal::Settings.ModelCode) == 1;
        if (!ensure || QmscomProc::EnsureProjectorMode() >= 0) {
            const auto written = [this]() {
                applybutton->setEnabled(false);
                m_Pending = false;
                m_Confirmed = Qmscom::CurrentCorrectionMode;
            };
            // A refusal (-123) sets CommandRejected. The user is then asked, with No as the
            // default answer, whether to send the enable command for the correction type and write
            // the mode once more.
            if (Qmscom::WriteGeometricMode() || !Qmscom::CommandRejected) {
                written();
            } else if (Qmsmsg::ShowTextBox(225, Qmsmsg::Icon::Warning, Qmsmsg::Buttons::YesNo,
                                           Qmsmsg::AnswerNo) == Qmsmsg::AnswerYes) {
                Qmscom::SendEnableCommand(qint16(Qmsglobal::CorrectionData->GeometricType()));
                Qmscom::WriteGeometricMode();
                written();
            }
        }
        // Does nothing when a -3 result has already closed the connection.
        Qmscom::SetPictureMute(0);
    }
    Qmsglobal::CloseProjector();
    Qmsglobal::EndBusy(form);
}

void Qmsapmode::okbutton_Click()
{
    if (m_Pending) {
        applybutton_Click();
        m_Pending = false;
    }
    // Set before accept(), because accept() calls done(), which reads it.
    m_Ok = true;
    accept();
}

// OK, Cancel and the title-bar close all pass through here, so this is the one place that settles
// the shared mode.
void Qmsapmode::done(int result)
{
    if (m_Ok) {
        for (int i = 0; i < 4; ++i)
            if (Option1[i]->isChecked())
                Qmscom::CurrentCorrectionMode = qint16(i);
    } else {
        // Cancel or the title-bar close: nothing was written for the last
        // choice, so the tool's copy stays the projector's mode.
        Qmscom::CurrentCorrectionMode = m_Confirmed;
    }
    QDialog::done(result);
}
