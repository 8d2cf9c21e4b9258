#include "warpline/app/WarplineMain.h"

#include <QApplication>

#include <unistd.h>

#include "warpline/app/Qmsstart.h"
#include "warpline/app/frmImage.h"
#include "warpline/link/LumoraLink.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/QmsmsgShell.h"
#include "warpline/model/Qmsmsg.h"

int WarplineMain(int argc, char** argv)
{
    // The Lumora that starts the tool hands it the link's secret on the
    // standard input at once; a user's start has none.
    const quint64 secret = Qmsglobal::ReadLinkSecret(STDIN_FILENO, 2000);
    QApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    Qmsmsg::WidgetPrompt prompt;
    Qmsmsg::SetPrompt(&prompt);
    if (!Qmsglobal::PrepareStart(arguments))
        return 0;
    SingleInstance instance;
    int result = 0;
    {
        frmImage window(&instance);
        prompt.SetParent(&window);
        Qmsglobal::SetLinkSecret(secret);
        if (!window.Load())
            return 0;
        window.show();
        // Lumora embeds the window named here, and no other.
        Qmsglobal::AnnounceLinkWindow(STDOUT_FILENO);
        result = application.exec();
        window.Unload();
    }
    Qmsmsg::SetPrompt(nullptr);
    return result;
}
