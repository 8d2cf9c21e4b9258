// The read-out of K simulated projectors (K = 1 and 2000) as a user meets
// it: the real main window, started on a layout list of K pjsim projectors
// on 127.0.0.1 (20 ms replies, pjsim processes of at most 125) in the 256
// groups of BenchLayoutList.h (as many whole groups of six as K fills),
// runs the read-out that its first show starts. Each K runs in a process of
// its own (this program with --child), in a private per-user folder,
// offscreen unless QT_QPA_PLATFORM says otherwise, with the program's own
// debug output going to its stderr as in the application. Prints:
//   app_readout_wall_kK: show to the last projector's read-out ended;
//   app_readout_ratio_k2000_k1;
//   app_cpu_per_request_kK: the window process's CPU time per request;
//   app_vs_engine_kK: the wall over the engine's alone (readout_bench run
//       for the same K in the same run, its readout_wall_kK);
//   app_max_stall_kK: the largest lateness of a 16 ms timer on the GUI
//       thread from the show to the end of the read-out (the first paint
//       included);
//   app_max_stall_after_paint_kK: the same from the end of the first paint;
//   app_peak_rss_kK: the window process's peak resident size;
//   app_stderr_bytes_kK: what the window process wrote to stderr.
//
//   app_readout_bench [--pjsim PATH] [--engine-bench PATH] [--counts 1,2000]
//                     [--delay MS] [--per-process N]
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <functional>
#include <map>

#include "BenchLayoutList.h"
#include "BenchSimulators.h"
#include "app/LumoraMain.h"
#include "app/LumoraMainWindow.h"
#include "core/CommandFunctions.h"
#include "core/DeviceAccess.h"
#include "store/LumoraData.h"

namespace {

using benchsim::ProcessCpuMicros;
using benchsim::Simulators;
using benchsim::StallProbe;

void Print(const QByteArray& name, double value, const char* unit)
{
    std::printf("%s: %.3f %s\n", name.constData(), value, unit);
    std::fflush(stdout);
}

QString BesideBench(const QString& relative)
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(relative);
}

// Calls done once the first paint of the window has run (a zero timer
// queued at that paint).
class CFirstPaint : public QObject
{
public:
    CFirstPaint(QWidget* window, std::function<void()> done)
        : m_Done(std::move(done))
    {
        window->installEventFilter(this);
    }
    bool Done() const { return m_bPainted; }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_bPainted && event->type() == QEvent::Paint) {
            m_bPainted = true;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this]() { m_Done(); });
        }
        return false;
    }

private:
    std::function<void()> m_Done;
    bool m_bPainted = false;
};

// The layout list of the child: one projector per port, then the groups of
// six over the first projectors, as many as there are whole groups.
bool WriteLayoutList(const QList<int>& ports)
{
    CLumoraData store(QStringList{QStringLiteral("Lumora")}, nullptr, benchlist::ProfilePath());
    if (!store.LoadProfile())
        return false;
    for (int port : ports) {
        if (!store.AddProjector(QString(), 0, 1, QStringLiteral("127.0.0.1"), QString::number(port),
                                true, QString()))
            return false;
    }
    const QList<int> ids = store.GetProjectorIds(false);
    const QStringList paths = benchlist::GroupPaths();
    for (int g = 0; g < benchlist::kGroups && (g + 1) * CGroupLayout::PlaceCount <= ids.size();
         ++g) {
        benchlist::AddLaidOutGroup(store, paths.at(g), g, [&ids, g](int place) {
            return ids.value(g * CGroupLayout::PlaceCount + place);
        });
    }
    store.SaveLayoutList();
    return QFileInfo::exists(CLumoraData::GetLayoutListPath());
}

// The window process: reads the ports, writes the list, starts the window
// and measures its first read-out. Its figures go to stdout as
// "child_<name>: value" lines.
int RunChild(int argc, char** argv, const QString& portsFile)
{
    benchlist::CBenchHome home;
    if (!home.IsValid())
        return 1;
    // The program's own logging rule, as main sets it.
    f_SetDefaultLogRules();
    QApplication app(argc, argv);
    QFile file(portsFile);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QList<int> ports;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            ports.append(line.trimmed().toInt());
    }
    if (ports.isEmpty() || !WriteLayoutList(ports)) {
        std::fprintf(stderr, "app_readout_bench: the layout list was not written\n");
        return 1;
    }

    CMainWindowSetup setup;
    setup.arguments = QStringList{QStringLiteral("Lumora")};
    setup.profilePath = benchlist::ProfilePath();
    setup.designStylePath = benchlist::BinFile("DesignStyle.xml");
    LumoraMainWindow window(setup);
    CLumoraData* store = window.Data();
    if (!window.IsProfileLoaded() || !store || store->GetProjectorCount() != ports.size()) {
        std::fprintf(stderr, "app_readout_bench: the window did not load the list\n");
        return 1;
    }
    CCommandFunctions* engine = store->m_CommandFunctions;
    CDeviceAccess* access = store->m_DeviceAccess;
    const int count = ports.size();

    QSet<int> ended;
    int requests = 0;
    QElapsedTimer wall;
    double lastEndMs = 0;
    qint64 lastEndCpu = 0;
    QTimer quiet;
    quiet.setSingleShot(true);
    QObject::connect(&quiet, &QTimer::timeout, &app, &QCoreApplication::quit);
    auto end = [&](int target) {
        ended.insert(target);
        lastEndMs = double(wall.nsecsElapsed()) / 1e6;
        lastEndCpu = ProcessCpuMicros();
        // Done when every projector ended and nothing more was sent for a
        // while (a read-out may end in more than one step).
        if (ended.size() >= count)
            quiet.start(300);
    };
    QObject::connect(engine, &CCommandFunctions::Completed, &app,
                     [&](int, int target, int, int, int) { end(target); });
    QObject::connect(engine, &CCommandFunctions::Error, &app,
                     [&](int, int, int target, int, int, int) { end(target); });
    QObject::connect(engine, &CCommandFunctions::NackReceived, &app,
                     [&](int, int, int target, int, int, int) { end(target); });
    QObject::connect(access, &CDeviceAccess::SendCompleted, &app,
                     [&](QDateTime, QString, QByteArray, int) {
                         ++requests;
                         if (quiet.isActive())
                             quiet.start(300);
                     });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &app, &QCoreApplication::quit);

    StallProbe probe;
    StallProbe afterPaint;
    CFirstPaint painted(&window, [&afterPaint]() { afterPaint.Start(); });
    const qint64 cpuBefore = ProcessCpuMicros();
    wall.start();
    probe.Start();
    window.show();
    limit.start(300000);
    app.exec();
    double stallMs = 0;
    double busyMs = 0;
    probe.Stop(&stallMs, &busyMs);
    double afterPaintMs = -1;
    if (painted.Done())
        afterPaint.Stop(&afterPaintMs, &busyMs);
    if (ended.size() < count) {
        std::fprintf(stderr, "app_readout_bench: %d of %d read-outs ended\n", int(ended.size()),
                     count);
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("child_wall: %.3f\n", lastEndMs);
    std::printf("child_requests: %d\n", requests);
    std::printf("child_cpu: %lld\n", static_cast<long long>(lastEndCpu - cpuBefore));
    std::printf("child_stall: %.3f\n", stallMs);
    std::printf("child_stall_after_paint: %.3f\n", afterPaintMs);
    std::printf("child_rss_kb: %ld\n", usage.ru_maxrss);
    std::fflush(stdout);
    return 0;
}

struct ChildResult
{
    bool ok = false;
    std::map<QByteArray, double> values;
    qint64 stderrBytes = 0;
};

ChildResult RunWindow(const QString& portsFile)
{
    ChildResult result;
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QStringLiteral("--child"), portsFile});
    child.start();
    if (!child.waitForFinished(330000)) {
        child.kill();
        child.waitForFinished(5000);
        return result;
    }
    const QByteArray errors = child.readAllStandardError();
    result.stderrBytes = errors.size();
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const int colon = line.indexOf(": ");
        if (line.startsWith("child_") && colon > 0)
            result.values[line.mid(6, colon - 6)] = line.mid(colon + 2).toDouble();
    }
    result.ok = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                result.values.count("wall");
    if (!result.ok)
        std::fprintf(stderr, "%s", errors.right(2000).constData());
    return result;
}

// The engine's walls for the counts, from readout_bench.
std::map<int, double> EngineWalls(const QString& program, const QString& counts, int delay,
                                  int perProcess)
{
    std::map<int, double> walls;
    QProcess bench;
    bench.setProgram(program);
    bench.setArguments({QStringLiteral("--counts"), counts, QStringLiteral("--delay"),
                        QString::number(delay), QStringLiteral("--per-process"),
                        QString::number(perProcess)});
    bench.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    bench.start();
    if (!bench.waitForFinished(600000)) {
        bench.kill();
        bench.waitForFinished(5000);
        return walls;
    }
    for (const QByteArray& line : bench.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("readout_wall_k") || line.startsWith("readout_wall_ratio"))
            continue;
        const int colon = line.indexOf(':');
        walls[line.mid(14, colon - 14).toInt()] =
            line.mid(colon + 1).trimmed().split(' ').value(0).toDouble();
    }
    return walls;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return RunChild(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Read-out of simulated projectors in the real main window."));
    parser.addHelpOption();
    const QCommandLineOption pjsimOption(QStringLiteral("pjsim"),
                                         QStringLiteral("The pjsim program."),
                                         QStringLiteral("PATH"), BesideBench("../bin/pjsim"));
    const QCommandLineOption engineOption(QStringLiteral("engine-bench"),
                                          QStringLiteral("The engine's benchmark."),
                                          QStringLiteral("PATH"), BesideBench("readout_bench"));
    const QCommandLineOption countsOption(QStringLiteral("counts"),
                                          QStringLiteral("Numbers of projectors, comma-separated."),
                                          QStringLiteral("LIST"), QStringLiteral("1,2000"));
    const QCommandLineOption delayOption(QStringLiteral("delay"),
                                         QStringLiteral("Reply delay of each projector in ms."),
                                         QStringLiteral("MS"), QStringLiteral("20"));
    const QCommandLineOption perProcessOption(
        QStringLiteral("per-process"),
        QStringLiteral("Most simulated projectors in one pjsim process."), QStringLiteral("N"),
        QStringLiteral("125"));
    parser.addOptions({pjsimOption, engineOption, countsOption, delayOption, perProcessOption});
    parser.process(app);

    const QString program = parser.value(pjsimOption);
    if (!QFileInfo(program).isExecutable()) {
        std::fprintf(stderr, "app_readout_bench: no pjsim program at %s\n", qPrintable(program));
        return 1;
    }
    const int delay = parser.value(delayOption).toInt();
    const int perProcess = qMax(1, parser.value(perProcessOption).toInt());
    QList<int> counts;
    for (const QString& part : parser.value(countsOption).split(QLatin1Char(','))) {
        const int count = part.trimmed().toInt();
        if (count < 1 || count > benchlist::kProjectors) {
            std::fprintf(stderr, "app_readout_bench: --counts takes numbers from 1 to 2000\n");
            return 2;
        }
        counts.append(count);
    }
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;

    std::map<int, double> walls;
    for (int count : counts) {
        Simulators simulators;
        if (!simulators.Start(program, count, delay, QStringLiteral("190010FF"), perProcess)) {
            std::fprintf(stderr, "app_readout_bench: pjsim did not start %d projectors\n", count);
            return 1;
        }
        const QString portsFile = folder.filePath(QStringLiteral("ports-%1").arg(count));
        QFile file(portsFile);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        for (int port : simulators.Ports())
            file.write(QByteArray::number(port) + '\n');
        file.close();
        const ChildResult run = RunWindow(portsFile);
        simulators.Stop();
        if (!run.ok) {
            std::fprintf(stderr, "app_readout_bench: the window's read-out of %d failed\n", count);
            return 1;
        }
        const QByteArray k = "_k" + QByteArray::number(count);
        const double wall = run.values.at("wall");
        const double requests = run.values.count("requests") ? run.values.at("requests") : 0;
        walls[count] = wall;
        Print("app_readout_wall" + k, wall, "ms");
        Print("app_requests" + k, requests, "requests");
        Print("app_cpu_per_request" + k, requests > 0 ? run.values.at("cpu") / requests : 0.0,
              "us");
        Print("app_max_stall" + k, run.values.at("stall"), "ms");
        Print("app_max_stall_after_paint" + k, run.values.at("stall_after_paint"), "ms");
        Print("app_peak_rss" + k, run.values.at("rss_kb") / 1024.0, "MB");
        Print("app_stderr_bytes" + k, double(run.stderrBytes), "bytes");
    }
    if (counts.size() > 1) {
        const QByteArray name = "app_readout_ratio_k" + QByteArray::number(counts.last()) + "_k" +
                                QByteArray::number(counts.first());
        Print(name, walls[counts.first()] > 0 ? walls[counts.last()] / walls[counts.first()] : 0.0,
              "x");
    }

    QStringList countTexts;
    for (int count : counts)
        countTexts << QString::number(count);
    const std::map<int, double> engine = EngineWalls(
        parser.value(engineOption), countTexts.join(QLatin1Char(',')), delay, perProcess);
    for (int count : counts) {
        const auto it = engine.find(count);
        if (it == engine.end() || it->second <= 0) {
            std::fprintf(stderr, "app_readout_bench: no engine figure for %d\n", count);
            return 1;
        }
        Print("app_vs_engine_k" + QByteArray::number(count), walls[count] / it->second, "x");
    }
    return 0;
}
