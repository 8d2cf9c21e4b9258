#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QStringList>
#include <QtTest>

#include "pjsim/SearchResponder.h"
#include "platform/Clock.h"
#include "search/PJSearchUdp.h"

namespace searchtest {

// The found list as "address/name/value" joined by ";".
inline QString Entries(const PJSearchUdp& search)
{
    QStringList rows;
    for (int i = 0; i < search.PJListCount(); ++i) {
        PJSearchInfo info;
        search.GetPJInfo(i, &info);
        rows << QStringLiteral("%1/%2/%3").arg(info.address.toString(), info.name).arg(info.value);
    }
    return rows.join(QLatin1Char(';'));
}

// Runs the event loop for ms without sleeping between turns.
inline void Spin(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

template <typename Condition> bool SpinUntil(Condition condition, int timeoutMs = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Moves the test clock to each next due timer, turning the event loop after
// each, until done() holds; false when no timer is left or limitMs have
// passed on the clock.
template <typename Done>
bool RunClockUntil(platform::TestClock& clock, Done done, qint64 limitMs = 60000)
{
    const qint64 end = clock.Msecs() + limitMs;
    while (!done()) {
        const qint64 next = clock.NextDue();
        if (next < 0 || next > end)
            return false;
        clock.Run(next - clock.Msecs());
    }
    return true;
}

// A broadcast search that has just started, run on the test clock: its
// request goes out at the start and again after each of three resend
// intervals, and the search stops after the fourth. Before each interval
// the event loop turns (real time, for the loopback) until every responder
// has taken the request and the search's accept of its answer, its count
// of accepts (command 5) rising from acceptsBefore; the clock stands still
// meanwhile, so nothing times out while the answers travel.
inline bool RunBroadcastSearch(platform::TestClock& clock, const pjsim::SearchCluster& cluster,
                               int resendMs, int acceptsBefore = 0)
{
    for (int sent = 1; sent <= 4; ++sent) {
        const bool answered = SpinUntil([&] {
            for (int i = 0; i < cluster.Count(); ++i) {
                if (cluster.At(i)->CountOf(5) < acceptsBefore + sent)
                    return false;
            }
            return true;
        });
        if (!answered)
            return false;
        clock.Run(resendMs);
    }
    return true;
}

} // namespace searchtest
