/*
 * Builds the memory choice in code, fills its texts from the resources and preselects the memory
 * the projector is using. All of this happens in the constructor, so the projector is read before
 * the dialog appears. The choice leaves through Qmsglobal::MemorySelection and the OK state
 * through Result().
 */
#include "warpline/link/frmModesel.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "warpline/link/DataFiles.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/Qmsresource.h"
#include "warpline/model/CorrectionState.h"

frmModesel::frmModesel(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmModesel"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* options = new QVBoxLayout(frame);
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(frame);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        options->addWidget(Option1[i]);
    }
    // The choice that stands when the projector cannot be read.
    Option1[0]->setChecked(true);
    layout->addWidget(frame);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    ok->setObjectName(QStringLiteral("okbutton"));
    cancel->setObjectName(QStringLiteral("cancelbutton"));
    layout->addWidget(buttons);
    // Button index 0 to 2 becomes memory 1 to 3. Cancel leaves both MemorySelection and the false
    // result untouched.
    connect(ok, &QPushButton::clicked, this, [this]() {
        for (int i = 0; i < 3; ++i)
            if (Option1[i]->isChecked())
                Qmsglobal::MemorySelection = qint16(i + 1);
        m_Result = true;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    Qmsresource::SetFormFont(this);
    setWindowTitle(Qmsresource::LoadText(226));
    frame->setTitle(Qmsresource::LoadText(227));
    for (int i = 0; i < 3; ++i)
        Option1[i]->setText(Qmsresource::LoadText(quint32(401 + i)));
    ok->setText(Qmsresource::LoadText(9));
    cancel->setText(Qmsresource::LoadText(8));
    // Last, because it checks one of the option buttons made above.
    Load();
}

void frmModesel::Load()
{
    Qmsglobal::BeginBusy();
    if (Qmsglobal::OpenProjector() && Qmsglobal::CheckProjectorReady()) {
        // A failed read counts as mode 1, so a mode left from earlier is not shown as the current
        // one.
        if (Qmscom::ReadGeometricMode(true, 0) != 0)
            Qmscom::CurrentCorrectionMode = 1;
        const qint16 mode = Qmscom::CurrentCorrectionMode;
        // Mode 3 checks the third button; a mode outside 1 to 3 checks the first instead of
        // indexing past the array.
        Option1[(mode >= 1 && mode <= 3) ? mode - 1 : 0]->setChecked(true);
    }
    // Runs whether or not opening succeeded, as does EndBusy, which keeps the busy count balanced.
    Qmsglobal::CloseProjector();
    Qmsglobal::EndBusy();
}

bool frmModesel::ShowDialog(QWidget* parent)
{
    frmModesel dialog(parent ? parent : QApplication::activeWindow());
    dialog.exec();
    return dialog.Result();
}
