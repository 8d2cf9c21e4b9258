#pragma once

// What the read-out benchmarks share: the simulated projectors (the pjsim
// program in processes of their own on 127.0.0.1) and the CPU clocks.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

#include <sys/resource.h>

#include <memory>
#include <vector>

namespace benchsim {

// User plus system CPU time of this process, in microseconds.
inline qint64 ProcessCpuMicros()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000 +
           usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
}

// The pjsim program with count projectors on free ports, in as many
// processes as it takes to put at most perProcess projectors in each (one
// simulator process for 2000 projectors would itself be the bottleneck);
// their ports, or false when one did not start.
class Simulators
{
public:
    bool Start(const QString& program, int count, int delayMs, const QString& model, int perProcess)
    {
        for (int first = 0; first < count; first += perProcess) {
            const int part = qMin(perProcess, count - first);
            auto process = std::make_unique<QProcess>();
            process->setProgram(program);
            process->setArguments({QStringLiteral("--port"), QStringLiteral("0"),
                                   QStringLiteral("--count"), QString::number(part),
                                   QStringLiteral("--delay"), QString::number(delayMs),
                                   QStringLiteral("--model"), model});
            // Its errors go straight to ours; only its port lines are read.
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->start();
            if (!process->waitForStarted(10000))
                return false;
            m_Processes.push_back(std::move(process));
            m_Counts.append(part);
        }
        for (size_t i = 0; i < m_Processes.size(); ++i) {
            if (!f_ReadPorts(*m_Processes[i], m_Counts.at(int(i))))
                return false;
            m_Processes[i]->closeReadChannel(QProcess::StandardOutput);
        }
        // What starting the processes left for the event loop is not part
        // of a read-out.
        QCoreApplication::sendPostedEvents();
        return true;
    }

    void Stop()
    {
        for (auto& process : m_Processes) {
            if (process->state() != QProcess::NotRunning)
                process->terminate();
        }
        for (auto& process : m_Processes) {
            if (process->state() != QProcess::NotRunning && !process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        m_Processes.clear();
    }

    ~Simulators() { Stop(); }

    QList<int> Ports() const { return m_Ports; }

private:
    bool f_ReadPorts(QProcess& process, int count)
    {
        QByteArray pending;
        int found = 0;
        while (found < count) {
            if (!process.waitForReadyRead(10000))
                return false;
            pending.append(process.readAllStandardOutput());
            int end = -1;
            while ((end = pending.indexOf('\n')) >= 0) {
                const QByteArray line = pending.left(end).trimmed();
                pending.remove(0, end + 1);
                const int colon = line.lastIndexOf(':');
                if (line.contains("listening on 127.0.0.1") && colon > 0) {
                    m_Ports.append(line.mid(colon + 1).toInt());
                    ++found;
                }
            }
        }
        return true;
    }

    std::vector<std::unique_ptr<QProcess>> m_Processes;
    QList<int> m_Counts;
    QList<int> m_Ports;
};

// A 16 ms repeating timer, the pace of a window's repaint; the largest gap
// between two of its ticks beyond 16 ms is the longest the thread did not
// get to its events. On a machine whose cores are all taken that includes
// the time the process waited for a core; the part of each lateness that
// this process's own CPU time in that gap can account for (at most that
// CPU time) is kept as well: what the engine itself held the thread for.
class StallProbe
{
public:
    static const int kIntervalMs = 16;

    StallProbe()
    {
        m_Timer.setTimerType(Qt::PreciseTimer);
        m_Timer.setInterval(kIntervalMs);
        QObject::connect(&m_Timer, &QTimer::timeout, [this]() { f_Tick(); });
    }

    void Start()
    {
        m_MaxLateMs = 0;
        m_MaxBusyMs = 0;
        m_Clock.start();
        m_LastNs = 0;
        m_LastCpu = ProcessCpuMicros();
        m_Timer.start();
    }

    // Stops; the largest lateness and its busy part, counting the time
    // since the last tick.
    void Stop(double* lateMs, double* busyMs)
    {
        m_Timer.stop();
        f_Tick();
        *lateMs = m_MaxLateMs;
        *busyMs = m_MaxBusyMs;
    }

private:
    void f_Tick()
    {
        const qint64 now = m_Clock.nsecsElapsed();
        const qint64 cpu = ProcessCpuMicros();
        const double late = double(now - m_LastNs) / 1e6 - kIntervalMs;
        const double busy = qMin(late, double(cpu - m_LastCpu) / 1e3);
        m_MaxLateMs = qMax(m_MaxLateMs, late);
        m_MaxBusyMs = qMax(m_MaxBusyMs, busy);
        m_LastNs = now;
        m_LastCpu = cpu;
    }

    QTimer m_Timer;
    QElapsedTimer m_Clock;
    qint64 m_LastNs = 0;
    qint64 m_LastCpu = 0;
    double m_MaxLateMs = 0;
    double m_MaxBusyMs = 0;
};

} // namespace benchsim
