#include "warpline/app/WarplineMain.h"

#include <QApplication>

#include "warpline/app/Qmsstart.h"
#include "warpline/app/frmImage.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/QmsmsgShell.h"
#include "warpline/model/Qmsmsg.h"

int WarplineMain(int argc, char** argv)
{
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
        if (!window.Load())
            return 0;
        window.show();
        result = application.exec();
        window.Unload();
    }
    Qmsmsg::SetPrompt(nullptr);
    return result;
}
