#include "warpline/link/Qmsabout.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "warpline/link/EnumMonitors.h"
#include "warpline/link/Qmsresource.h"
#include "warpline/link/ShellState.h"
#include "warpline/model/Profile.h"
#include "warpline/model/StandLib.h"

#ifndef WARPLINE_SETUP_VERSION
// This default and the two below let the code compile when the build sets no version.
#define WARPLINE_SETUP_VERSION ""
#endif
#ifndef WARPLINE_VERSION_MAJOR
#define WARPLINE_VERSION_MAJOR 0
#endif
#ifndef WARPLINE_VERSION_MINOR
#define WARPLINE_VERSION_MINOR 0
#endif

QString Qmsabout::GetSetupVersion(const QString& recorded)
{
    if (recorded.isEmpty())
        return QStringLiteral("---");
    const int first = recorded.indexOf(QLatin1Char('.'));
    const int second = first < 0 ? -1 : recorded.indexOf(QLatin1Char('.'), first + 1);
    return second < 0 ? recorded : recorded.left(second);
}

QString Qmsabout::GetSetupVersion()
{
    return GetSetupVersion(QStringLiteral(WARPLINE_SETUP_VERSION));
}

QString Qmsabout::AppVersionText(int major, int minor)
{
    // The minor number is padded to two digits: 2 and 5 give 2.05, 2 and 12 give 2.12.
    return QStringLiteral("%1.%2").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
}

Qmsabout::Qmsabout(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Qmsabout"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 6; ++i) {
        lblApp[i] = new QLabel(this);
        lblApp[i]->setObjectName(QStringLiteral("lblApp_%1").arg(i));
    }
    lblSetupVersion = new QLabel(this);
    lblSetupVersion->setObjectName(QStringLiteral("lblSetupVersion"));
    lblAppVersion = new QLabel(this);
    lblAppVersion->setObjectName(QStringLiteral("lblAppVersion"));
    lblProfileVersion = new QLabel(this);
    lblProfileVersion->setObjectName(QStringLiteral("lblProfileVersion"));
    cmdHelpVersion = new QPushButton(this);
    cmdHelpVersion->setObjectName(QStringLiteral("cmdHelpVersion"));
    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    // Each call makes a new line, owned by the dialog like the other widgets.
    const auto separator = [this]() {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        return line;
    };
    grid->addWidget(lblApp[0], 0, 0, 1, 3);
    grid->addWidget(lblApp[1], 1, 0);
    grid->addWidget(lblSetupVersion, 1, 1, 1, 2);
    grid->addWidget(separator(), 2, 0, 1, 3);
    grid->addWidget(lblApp[2], 3, 0);
    grid->addWidget(lblAppVersion, 3, 1, 1, 2);
    grid->addWidget(lblApp[3], 4, 0);
    grid->addWidget(lblProfileVersion, 4, 1, 1, 2);
    grid->addWidget(lblApp[4], 5, 0);
    grid->addWidget(cmdHelpVersion, 5, 1);
    grid->addWidget(separator(), 6, 0, 1, 3);
    grid->addWidget(lblApp[5], 7, 0, 1, 3);
    grid->addWidget(cmdOK, 8, 2);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdHelpVersion, &QPushButton::clicked, this, []() {
        QUrl url = QUrl::fromLocalFile(Qmsglobal::HelpFile);
        // setFragment expects the name without its #, so the sign is removed from the loaded text.
        url.setFragment(Qmsresource::LoadText(508).remove(QLatin1Char('#')));
        QDesktopServices::openUrl(url);
    });

    // Load.
    Qmsresource::SetFormFont(this);
    // Copied after SetFormFont, so that the bold font builds on the form's font.
    QFont product = lblApp[0]->font();
    product.setBold(true);
    lblApp[0]->setFont(product);
    setWindowTitle(Qmsresource::LoadText(59));
    const quint32 texts[6] = {1, 60, 510, 511, 512, 62};
    for (int i = 0; i < 6; ++i)
        lblApp[i]->setText(Qmsresource::LoadText(texts[i]));
    cmdHelpVersion->setText(Qmsresource::LoadText(513));
    cmdOK->setText(Qmsresource::LoadText(9));
    Qmsglobal::HelpFile =
        StandLib::AddPathSeparator(Qmsresource::ProgramFolder()) + Qmsresource::LoadText(507);
    // Comes before the label is filled, so that ProfileVersion holds what was read.
    Profile::ReadProfileVersion();
    lblProfileVersion->setText(Profile::ProfileVersion);
    lblSetupVersion->setText(GetSetupVersion() + QLatin1Char(' ') + Profile::ExtraVersion);
    lblAppVersion->setText(AppVersionText(WARPLINE_VERSION_MAJOR, WARPLINE_VERSION_MINOR));
    // Without a year the loaded text would show a bare %1, so a fixed line without one takes its
    // place.
    if (Profile::ReadCopyrightYear() && !Profile::CopyrightYear.isEmpty())
        lblApp[5]->setText(lblApp[5]->text().replace(QStringLiteral("%1"), Profile::CopyrightYear));
    else
        lblApp[5]->setText(QStringLiteral("Copyright (C) Halvane Displays. All rights reserved."));
    // Sized only when the texts are in place, and before centring, which depends on the size.
    adjustSize();
    EnumMonitors::CenterOnWindowMonitor(this, parent ? parent->window() : nullptr);
}
