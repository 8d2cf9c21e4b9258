#include "warpline/app/WarplineMain.h"

#include <QApplication>

#include <unistd.h>

#include "warpline/app/BoxStacking.h"
#include "warpline/app/HostWatch.h"
#include "warpline/app/Qmsstart.h"
#include "warpline/app/SingleInstance.h"
#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/LumoraLink.h"
#include "warpline/link/QmsmsgShell.h"
#include "warpline/model/Qmsmsg.h"

int WarplineMain(int argc, char** argv)
{
    // The Lumora that starts the tool hands it the link's secret on the
    // standard input at once; a user's start has none.
    const quint64 secret = Qmsglobal::ReadLinkSecret(STDIN_FILENO, 2000);
    // A tool whose Lumora has already gone ends before it shows anything.
    if (secret && !Qmsglobal::WatchHost(STDIN_FILENO))
        return 0;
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
        frmImage form(&instance);
        QObject::connect(&instance, &SingleInstance::FrontRequested, &form,
                         [&form]() { form.FrontWindow(); });
        prompt.SetParent(form.Window());
        // Every box stays in front of the window it blocks, embedded too.
        BoxStacking stacking(form.Window());
        Qmsglobal::SetLinkSecret(secret);
        if (!form.Load())
            return 0;
        // From here a host that goes gets the unload its window's
        // destruction gets, queued into the loop that runs then (a box's
        // included), and the process ends within a bound whatever it meets.
        Qmsglobal::HostGoneNotice hostGone;
        QObject::connect(&hostGone, &Qmsglobal::HostGoneNotice::HostGone, &form,
                         &frmImage::HostDestroyedWindow, Qt::QueuedConnection);
        form.Window()->show();
        // Lumora embeds the window named here, and no other.
        Qmsglobal::AnnounceLinkWindow(STDOUT_FILENO);
        result = application.exec();
        form.Unload();
    }
    Qmsmsg::SetPrompt(nullptr);
    Qmsglobal::FreeToolkitTranslation();
    return result;
}
