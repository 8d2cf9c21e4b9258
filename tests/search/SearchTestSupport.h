#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QStringList>
#include <QtTest>

#include "pjsim/SearchResponder.h"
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

} // namespace searchtest
