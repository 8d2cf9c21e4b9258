// A stand-in for Lumora in the tests of the correction tool's tie to its
// host: starts the program it is given through ToolProcess, as the main
// area starts the tool (a fresh secret on its standard input), prints
// "tool PID" and then "out LINE" for each line the tool writes, and runs
// until it is killed or the tool ends. It holds the file named by
// TOOLHOST_MARKER open without close-on-exec, as a library of Lumora's
// might, which the tool must not inherit. With --exit it ends right after
// the start instead, leaving a tool whose host has gone.
//   toolhost [--exit] PROGRAM [ARGS...]
#include "app/ToolProcess.h"
#include "platform/winmsg/WinMsg.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const bool exitAfterStart = !arguments.isEmpty() && arguments.first() == QLatin1String("--exit");
    if (exitAfterStart)
        arguments.removeFirst();
    if (arguments.isEmpty())
        return 2;
    const QByteArray marker = qgetenv("TOOLHOST_MARKER");
    if (!marker.isEmpty() && ::open(marker.constData(), O_RDONLY) < 0)
        return 2;
    const QString program = arguments.takeFirst();
    ToolProcess tool;
    QObject::connect(&tool, &ToolProcess::readyReadStandardOutput, [&tool]() {
        while (tool.canReadLine()) {
            const QByteArray line = tool.readLine(4096);
            std::printf("out %s", line.constData());
            std::fflush(stdout);
        }
    });
    QObject::connect(&tool, &ToolProcess::failedToStart, [] { QCoreApplication::exit(3); });
    QObject::connect(&tool, &ToolProcess::finished, [](int) { QCoreApplication::exit(0); });
    using namespace platform;
    tool.Start(program, arguments, winmsg::LinkSecretLine(winmsg::NewLinkSecret()));
    std::printf("tool %lld\n", static_cast<long long>(tool.processId()));
    std::fflush(stdout);
    if (exitAfterStart)
        ::_exit(0);
    return application.exec();
}
