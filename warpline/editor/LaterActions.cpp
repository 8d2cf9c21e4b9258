// The buttons' actions whose procedures come with the custom grid panel.
// Until it lands each does nothing, so the button bar can call them all.
#include "warpline/editor/frmImage.h"

void frmImage::Grid_SetDensity(qint32 density)
{
    Q_UNUSED(density);
}

void frmImage::cancelbutton_Click() {}
