// Full status read-out of K simulated projectors at once (K = 1, 16, 256,
// 2000), against the pjsim program in processes of their own on 127.0.0.1,
// every projector answering each request after 20 ms. Prints per K the
// wall time, this process's own CPU time per request and its system
// (kernel) part, the simulators' CPU time per request, and how responsive
// the thread stayed: the largest lateness of a 16 ms repeating timer during
// the run (a window would freeze that long) and the part of it this
// process's own work accounts for; then T(last K) / T(first K). One
// untimed read-out first pays for what a process does once.
//
// Per K it also prints the floor of this machine: the same number of
// requests per projector sent by a bare client (one status request after
// each reply, plain non-blocking sockets and one epoll set, no Qt, nothing
// parsed beyond the length field) to fresh simulators of the same kind.
// That is what one frame out and one frame in per request cost on this
// machine's loopback whatever the program; the engine's own cost is what it
// takes beyond it, printed as the engine's CPU per request and wall time
// over the floor's (readout_engine_vs_floor_cpu_kK, ..._wall_kK).
//
//   readout_bench [--pjsim PATH] [--profile PATH] [--model CODE]
//                 [--delay MS] [--counts 1,16,256,2000] [--per-process N]
//                 [--debug-output]
//
// The simulated projectors run in pjsim processes of at most N (125) each.
//
// The engine runs with its debug output switched off unless --debug-output
// is given (it then goes to stderr, as in the application).
//
// The engine's instructions per request, which unlike its CPU time do not
// depend on what else the machine runs:
//   valgrind --tool=callgrind --toggle-collect='*MeasuredReadout*'
//            readout_bench --counts 256
// counts the timed parts of the warm-up (95 requests) and of the run.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSimulators.h"
#include "core/CommandFunctions.h"
#include "core/CommandIndex.h"
#include "core/DeviceAccess.h"
#include "core/ProtocolConstants.h"
#include "model/ProfileList.h"
#include "model/ProjectorData.h"

namespace {

using benchsim::ProcessCpuMicros;
using benchsim::Simulators;
using benchsim::StallProbe;

// CPU time of the child processes that ended and were waited for (the
// simulators), in microseconds.
qint64 ChildrenCpuMicros()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000 +
           usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
}

// The system (kernel) part of it: the socket calls' share.
qint64 ProcessSystemMicros()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_stime.tv_sec) * 1000000 + usage.ru_stime.tv_usec;
}

void Print(const char* name, double value, const char* unit)
{
    std::printf("%s: %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

struct RunResult
{
    bool ok = false;
    double wallMs = 0;
    qint64 cpuMicros = 0;
    qint64 systemMicros = 0;
    int requests = 0;
    int completed = 0;
    int failed = 0;
    // The largest lateness of the 16 ms tick during the run.
    double maxStallMs = 0;
    // The part of it this process's own CPU time accounts for.
    double maxBusyStallMs = 0;
};

// The timed part of a read-out: queuing every projector's read-out and
// running the event loop until the last one ended. A function of its own so
// that an instruction count can be limited to it
// (valgrind --tool=callgrind --toggle-collect='*MeasuredReadout*').
__attribute__((noinline)) void MeasuredReadout(CCommandFunctions& engine, int count,
                                               QEventLoop& loop, QTimer& limit, RunResult& result)
{
    StallProbe probe;
    const qint64 cpuBefore = ProcessCpuMicros();
    const qint64 systemBefore = ProcessSystemMicros();
    QElapsedTimer wall;
    wall.start();
    probe.Start();
    for (int i = 0; i < count; ++i)
        engine.AllUpdate(i + 1, i + 1, 0, 0, 0, 0, false);
    limit.start(300000);
    loop.exec();
    result.wallMs = double(wall.nsecsElapsed()) / 1e6;
    result.cpuMicros = ProcessCpuMicros() - cpuBefore;
    result.systemMicros = ProcessSystemMicros() - systemBefore;
    probe.Stop(&result.maxStallMs, &result.maxBusyStallMs);
}

RunResult RunReadout(CProfileList& profiles, const QList<int>& ports)
{
    RunResult result;
    CDeviceAccess access;
    CCommandFunctions engine;
    QMap<int, CProjectorData*> map;
    engine.SetProjectorMap(&map);
    engine.SetDeviceAccess(&access);
    for (int i = 0; i < ports.size(); ++i) {
        auto* record = new CProjectorData(&profiles, i + 1);
        record->m_Address = QStringLiteral("127.0.0.1");
        record->m_PortText = QString::number(ports.at(i));
        record->m_DeviceType = 0;
        map.insert(i + 1, record);
    }

    QEventLoop loop;
    const int count = ports.size();
    auto done = [&result, &loop, count]() {
        if (result.completed + result.failed >= count)
            loop.quit();
    };
    QObject::connect(&engine, &CCommandFunctions::Completed, &loop,
                     [&result, done](int, int, int, int, int) {
                         ++result.completed;
                         done();
                     });
    QObject::connect(&engine, &CCommandFunctions::Error, &loop,
                     [&result, done](int code, int, int target, int, int, int) {
                         std::fprintf(stderr, "readout_bench: projector %d ended with %d\n", target,
                                      code);
                         ++result.failed;
                         done();
                     });
    QObject::connect(&engine, &CCommandFunctions::NackReceived, &loop,
                     [&result, done](int code, int, int target, int, int, int) {
                         std::fprintf(stderr, "readout_bench: projector %d refused with %d\n",
                                      target, code);
                         ++result.failed;
                         done();
                     });
    QObject::connect(&access, &CDeviceAccess::SendCompleted, &loop,
                     [&result](QDateTime, QString, QByteArray, int) { ++result.requests; });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);

    MeasuredReadout(engine, count, loop, limit, result);
    result.ok = result.completed == count;

    access.AbortAll();
    // Let the aborted transports go before the records do.
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    engine.disconnect();
    access.disconnect();
    qDeleteAll(map);
    return result;
}

// The bare client of the floor figures: rounds status requests to each
// port, the next one as soon as the reply to the last is in (its result
// has no stall or completion figures).
RunResult RunFloor(const QList<int>& ports, int rounds)
{
    RunResult result;
    QByteArray frame;
    if (CCommandFunctions::BuildCommand(&frame, CommandIndex::StatusRequest, nullptr) <= 0)
        return result;
    struct Peer
    {
        int fd = -1;
        int left = 0;
        int have = 0;
        char buffer[4096 + 8];
    };
    std::vector<Peer> peers(size_t(ports.size()));
    const int epoll = ::epoll_create1(EPOLL_CLOEXEC);
    auto closeAll = [&peers, epoll]() {
        for (Peer& peer : peers) {
            if (peer.fd >= 0)
                ::close(peer.fd);
        }
        if (epoll >= 0)
            ::close(epoll);
    };
    if (epoll < 0)
        return result;
    for (int i = 0; i < ports.size(); ++i) {
        Peer& peer = peers[size_t(i)];
        peer.left = rounds;
        peer.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(ports.at(i)));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int one = 1;
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.u32 = quint32(i);
        if (peer.fd < 0 ||
            ::connect(peer.fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
            ::setsockopt(peer.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one)) != 0 ||
            ::epoll_ctl(epoll, EPOLL_CTL_ADD, peer.fd, &event) != 0) {
            closeAll();
            return result;
        }
    }
    auto send = [&frame, &result](const Peer& peer) {
        ++result.requests;
        return ::send(peer.fd, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL) ==
               ssize_t(frame.size());
    };

    const qint64 cpuBefore = ProcessCpuMicros();
    const qint64 systemBefore = ProcessSystemMicros();
    QElapsedTimer wall;
    wall.start();
    int active = ports.size();
    bool ok = true;
    for (const Peer& peer : peers)
        ok = send(peer) && ok;
    epoll_event events[256];
    while (ok && active > 0) {
        const int ready = ::epoll_wait(epoll, events, 256, 10000);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            ok = false;
            break;
        }
        for (int e = 0; e < ready && ok; ++e) {
            Peer& peer = peers[events[e].data.u32];
            const ssize_t count =
                ::read(peer.fd, peer.buffer + peer.have, sizeof(peer.buffer) - size_t(peer.have));
            if (count <= 0) {
                ok = count < 0 && (errno == EAGAIN || errno == EINTR);
                continue;
            }
            peer.have += int(count);
            if (peer.have < ProtocolConstants::FrameHeaderSize)
                continue;
            const int length = ((quint8(peer.buffer[3]) & 0x0F) << 8) | quint8(peer.buffer[4]);
            if (peer.have < length + ProtocolConstants::FrameOverhead)
                continue;
            peer.have = 0;
            if (--peer.left == 0)
                --active;
            else
                ok = send(peer);
        }
    }
    result.wallMs = double(wall.nsecsElapsed()) / 1e6;
    result.cpuMicros = ProcessCpuMicros() - cpuBefore;
    result.systemMicros = ProcessSystemMicros() - systemBefore;
    result.ok = ok;
    closeAll();
    return result;
}

QString BesideBench(const QString& relative)
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(relative);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Full status read-out of 1 to 2000 simulated projectors at once."));
    parser.addHelpOption();
    const QCommandLineOption pjsimOption(QStringLiteral("pjsim"),
                                         QStringLiteral("The pjsim program."),
                                         QStringLiteral("PATH"), BesideBench("../bin/pjsim"));
    const QCommandLineOption profileOption(
        QStringLiteral("profile"), QStringLiteral("The model profile."), QStringLiteral("PATH"),
        BesideBench("../bin/Profile.ini"));
    const QCommandLineOption modelOption(QStringLiteral("model"),
                                         QStringLiteral("Model code the projectors report."),
                                         QStringLiteral("CODE"), QStringLiteral("190010FF"));
    const QCommandLineOption delayOption(QStringLiteral("delay"),
                                         QStringLiteral("Reply delay of each projector in ms."),
                                         QStringLiteral("MS"), QStringLiteral("20"));
    const QCommandLineOption countsOption(QStringLiteral("counts"),
                                          QStringLiteral("Numbers of projectors, comma-separated."),
                                          QStringLiteral("LIST"), QStringLiteral("1,16,256,2000"));
    const QCommandLineOption perProcessOption(
        QStringLiteral("per-process"),
        QStringLiteral("Most simulated projectors in one pjsim process."), QStringLiteral("N"),
        QStringLiteral("125"));
    const QCommandLineOption debugOption(QStringLiteral("debug-output"),
                                         QStringLiteral("Keep the engine's debug output."));
    parser.addOptions({pjsimOption, profileOption, modelOption, delayOption, countsOption,
                       perProcessOption, debugOption});
    parser.process(app);
    if (!parser.isSet(debugOption))
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));

    const QString program = parser.value(pjsimOption);
    if (!QFileInfo(program).isExecutable()) {
        std::fprintf(stderr, "readout_bench: no pjsim program at %s\n", qPrintable(program));
        return 1;
    }
    CProfileList profiles(parser.value(profileOption));
    if (profiles.m_LoadFailed) {
        std::fprintf(stderr, "readout_bench: cannot load %s\n",
                     qPrintable(parser.value(profileOption)));
        return 1;
    }
    const int delay = parser.value(delayOption).toInt();
    const int perProcess = parser.value(perProcessOption).toInt();
    if (perProcess < 1) {
        std::fprintf(stderr, "readout_bench: --per-process takes a number from 1\n");
        return 2;
    }
    QList<int> counts;
    for (const QString& part : parser.value(countsOption).split(QLatin1Char(','))) {
        const int count = part.trimmed().toInt();
        if (count < 1 || count > 4096) {
            std::fprintf(stderr, "readout_bench: --counts takes numbers from 1 to 4096\n");
            return 2;
        }
        counts.append(count);
    }

    // One untimed read-out first: what a process does once (codecs, socket
    // engine, the first connection) is not the cost of a request.
    {
        Simulators simulators;
        if (!simulators.Start(program, 1, delay, parser.value(modelOption), perProcess) ||
            !RunReadout(profiles, simulators.Ports()).ok) {
            std::fprintf(stderr, "readout_bench: the warm-up read-out failed\n");
            return 1;
        }
    }

    double first = 0;
    double last = 0;
    qint64 cpuTotal = 0;
    qint64 requestTotal = 0;
    for (int count : counts) {
        const qint64 childrenBefore = ChildrenCpuMicros();
        Simulators simulators;
        if (!simulators.Start(program, count, delay, parser.value(modelOption), perProcess)) {
            std::fprintf(stderr, "readout_bench: pjsim did not start %d projectors\n", count);
            return 1;
        }
        const RunResult run = RunReadout(profiles, simulators.Ports());
        simulators.Stop();
        const qint64 simulatorMicros = ChildrenCpuMicros() - childrenBefore;
        if (!run.ok) {
            std::fprintf(stderr, "readout_bench: %d of %d read-outs completed\n", run.completed,
                         count);
            return 1;
        }
        const QByteArray name = QByteArray("readout_wall_k") + QByteArray::number(count);
        Print(name.constData(), run.wallMs, "ms");
        const QByteArray requests = QByteArray("readout_requests_k") + QByteArray::number(count);
        Print(requests.constData(), run.requests, "requests");
        const QByteArray cpu = QByteArray("readout_cpu_per_request_k") + QByteArray::number(count);
        Print(cpu.constData(), run.requests ? double(run.cpuMicros) / run.requests : 0.0, "us");
        const QByteArray system =
            QByteArray("readout_system_cpu_per_request_k") + QByteArray::number(count);
        Print(system.constData(), run.requests ? double(run.systemMicros) / run.requests : 0.0,
              "us");
        const QByteArray simulator =
            QByteArray("readout_simulator_cpu_per_request_k") + QByteArray::number(count);
        Print(simulator.constData(), run.requests ? double(simulatorMicros) / run.requests : 0.0,
              "us");
        const QByteArray stall = QByteArray("readout_max_stall_k") + QByteArray::number(count);
        Print(stall.constData(), run.maxStallMs, "ms");
        const QByteArray busy = QByteArray("readout_max_busy_stall_k") + QByteArray::number(count);
        Print(busy.constData(), run.maxBusyStallMs, "ms");

        Simulators floorSimulators;
        if (!floorSimulators.Start(program, count, delay, parser.value(modelOption), perProcess)) {
            std::fprintf(stderr, "readout_bench: pjsim did not start %d projectors\n", count);
            return 1;
        }
        const RunResult floor = RunFloor(floorSimulators.Ports(), run.requests / count);
        floorSimulators.Stop();
        if (!floor.ok || floor.requests == 0) {
            std::fprintf(stderr, "readout_bench: the bare client's requests failed\n");
            return 1;
        }
        const QByteArray floorWall = QByteArray("readout_floor_wall_k") + QByteArray::number(count);
        Print(floorWall.constData(), floor.wallMs, "ms");
        const QByteArray floorCpu =
            QByteArray("readout_floor_cpu_per_request_k") + QByteArray::number(count);
        Print(floorCpu.constData(), double(floor.cpuMicros) / double(floor.requests), "us");
        const QByteArray floorSystem =
            QByteArray("readout_floor_system_cpu_per_request_k") + QByteArray::number(count);
        Print(floorSystem.constData(), double(floor.systemMicros) / double(floor.requests), "us");
        // The engine over the floor: what it costs beyond a bare client.
        const double engineCpu = run.requests ? double(run.cpuMicros) / run.requests : 0.0;
        const double floorCpuPer = double(floor.cpuMicros) / double(floor.requests);
        const QByteArray overCpu =
            QByteArray("readout_engine_vs_floor_cpu_k") + QByteArray::number(count);
        Print(overCpu.constData(), floorCpuPer > 0 ? engineCpu / floorCpuPer : 0.0, "x");
        const QByteArray overWall =
            QByteArray("readout_engine_vs_floor_wall_k") + QByteArray::number(count);
        Print(overWall.constData(), floor.wallMs > 0 ? run.wallMs / floor.wallMs : 0.0, "x");

        if (first == 0)
            first = run.wallMs;
        last = run.wallMs;
        cpuTotal += run.cpuMicros;
        requestTotal += run.requests;
    }
    const QByteArray ratio = QByteArray("readout_wall_ratio_k") +
                             QByteArray::number(counts.last()) + "_k" +
                             QByteArray::number(counts.first());
    Print(ratio.constData(), first > 0 ? last / first : 0.0, "x");
    Print("readout_cpu_per_request", requestTotal ? double(cpuTotal) / requestTotal : 0.0, "us");
    return 0;
}
