#include "warpline/app/WarplineMain.h"

#include <QApplication>

#include "warpline/app/Qmsstart.h"
#include "warpline/app/SingleInstance.h"
#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/frmImage.h"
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
        frmImage form(&instance);
        QObject::connect(&instance, &SingleInstance::FrontRequested, &form,
                         [&form]() { form.FrontWindow(); });
        prompt.SetParent(form.Window());
        if (!form.Load())
            return 0;
        form.Window()->show();
        result = application.exec();
        form.Unload();
    }
    Qmsmsg::SetPrompt(nullptr);
    return result;
}
