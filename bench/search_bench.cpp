// The projector search against 254 simulated projectors (pjsim --search on
// 127.0.1.1-254), inside a network namespace of its own: a directed search
// of the whole /24 and a broadcast that all of them answer at once. Prints
// the time until all are found, the entries lost, the accepts per responder
// and broadcast, and the longest stall of the event loop (the lateness of a
// 1 ms timer). Run as root; it refuses to run outside a fresh namespace.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QTimer>

#include <cstdio>

#include "NetNamespace.h"
#include "search/PJSearchUdp.h"

namespace {

constexpr int kResponders = 254;
const QHostAddress kOwn(QStringLiteral("127.0.0.2"));
const QHostAddress kBroadcast(QStringLiteral("127.255.255.255"));

struct StallProbe
{
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 worst = 0;
    void Start()
    {
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.elapsed();
            worst = qMax(worst, now - last - 1);
            last = now;
        });
        clock.start();
        timer.start(1);
    }
};

// Runs one search; gives the ms until all were found (-1: never) and the
// entries found when it ended.
QPair<qint64, int> RunSearch(const QList<QHostAddress>& list, int command)
{
    PJSearchUdp search(nullptr, 0x2000, list);
    search.SetNetmask(QHostAddress(QStringLiteral("255.0.0.0")));
    QElapsedTimer clock;
    clock.start();
    if (search.Start(command) != 1) {
        std::fprintf(stderr, "search_bench: the search did not start\n");
        return qMakePair(qint64(-1), 0);
    }
    qint64 allFound = -1;
    while (search.IsSearching()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (allFound < 0 && search.PJListCount() >= kResponders)
            allFound = clock.elapsed();
    }
    return qMakePair(allFound, search.PJListCount());
}

} // namespace

int main(int argc, char* argv[])
{
    QString why;
    if (!lumoratest::EnterFreshNetNamespace(&why)) {
        std::fprintf(stderr, "search_bench: refusing to run: %s\n", qPrintable(why));
        return 1;
    }
    QCoreApplication app(argc, argv);

    QProcess pjsim;
    QHash<QString, int> accepts;
    QByteArray pending;
    QObject::connect(&pjsim, &QProcess::readyReadStandardOutput, [&] {
        pending += pjsim.readAllStandardOutput();
        int end = 0;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QList<QByteArray> words = pending.left(end).split(' ');
            pending.remove(0, end + 1);
            // pjsim: search <address> got command <c> ...
            if (words.size() > 5 && words[1] == "search" && words[5] == "5")
                ++accepts[QString::fromLatin1(words[2])];
        }
    });
    pjsim.start(QStringLiteral(LUMORA_BIN_DIR "/pjsim"),
                {QStringLiteral("--search"), QStringLiteral("--address"),
                 QStringLiteral("127.0.1.1"), QStringLiteral("--count"),
                 QString::number(kResponders), QStringLiteral("--broadcast"), kBroadcast.toString(),
                 QStringLiteral("--log")});
    if (!pjsim.waitForStarted(5000)) {
        std::fprintf(stderr, "search_bench: cannot start pjsim\n");
        return 1;
    }
    QElapsedTimer wait;
    wait.start();
    while (pending.isEmpty() && wait.elapsed() < 5000)
        pjsim.waitForReadyRead(100);
    pending.clear();

    StallProbe probe;
    probe.Start();

    QList<QHostAddress> directed{kOwn};
    for (int i = 1; i <= kResponders; ++i)
        directed << QHostAddress(QStringLiteral("127.0.1.%1").arg(i));
    const auto direct = RunSearch(directed, PJSearchUdp::SRCH_CMD_UNICAST);
    const auto broadcast = RunSearch({kOwn, kBroadcast}, PJSearchUdp::SRCH_CMD_BROADCAST);

    // The accepts still on their way to pjsim's output.
    QElapsedTimer drain;
    drain.start();
    while (drain.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    int fewest = accepts.isEmpty() ? 0 : INT_MAX, most = 0;
    for (int i = 1; i <= kResponders; ++i) {
        const int count = accepts.value(QStringLiteral("127.0.1.%1").arg(i));
        fewest = qMin(fewest, count);
        most = qMax(most, count);
    }

    std::printf("directed_all_found: %lld ms\n", static_cast<long long>(direct.first));
    std::printf("directed_lost: %d entries\n", kResponders - direct.second);
    std::printf("broadcast_all_found: %lld ms\n", static_cast<long long>(broadcast.first));
    std::printf("broadcast_lost: %d entries\n", kResponders - broadcast.second);
    std::printf("accepts_per_responder_per_broadcast_min: %.2f accepts\n", fewest / 4.0);
    std::printf("accepts_per_responder_per_broadcast_max: %.2f accepts\n", most / 4.0);
    std::printf("longest_stall: %lld ms\n", static_cast<long long>(probe.worst));

    pjsim.terminate();
    pjsim.waitForFinished(3000);
    return 0;
}
