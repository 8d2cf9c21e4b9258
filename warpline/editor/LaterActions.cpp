// The buttons' actions whose procedures come with the resets, the
// projector markers, the memories and mode, the menus and the custom grid
// panel. Until those land each does nothing (or what the shell's menu
// entry already does), so the button bar can call them all.
#include <QAction>

#include "warpline/editor/frmImage.h"

void frmImage::ExecuteAllReset() {}

// Non-zero: the memory popup does not open.
qint32 frmImage::PrepareSaveMenu()
{
    return -1;
}

// Non-zero: the mode popup does not open.
qint32 frmImage::PrepareModeMenu()
{
    return -1;
}

void frmImage::ToggleMarkerDisplay() {}

void frmImage::ToggleGridLineDisplay() {}

void frmImage::SelectMarkerColor(qint32 colour)
{
    Q_UNUSED(colour);
}

void frmImage::ApplyMarkerDisplay() {}

void frmImage::mnuOptionReset_Click()
{
    if (QAction* reset = MenuAction(QStringLiteral("mnuOptionReset")))
        reset->trigger();
}

void frmImage::Grid_SetDensity(qint32 density)
{
    Q_UNUSED(density);
}

void frmImage::cancelbutton_Click() {}
