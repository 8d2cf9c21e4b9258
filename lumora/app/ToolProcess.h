#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QSocketNotifier;
class QTimer;

// The correction tool's process: started with posix_spawn, which shares
// the caller's memory until the new program runs instead of copying its
// page tables as fork does. Lumora with a few thousand projectors holds
// well over a hundred megabytes; a fork there costs tens of milliseconds
// for the copy and then a page fault on the first write to every page,
// all on the GUI thread while the window first shows.
//
// What the main area needs of it and no more: one line of input written
// and closed at the start, the output read by lines, stderr discarded, no
// other descriptor of Lumora's inherited,
// its end, and terminate / kill / a bounded wait when Lumora closes.
// Everything is reported through signals on the thread that started it,
// from the event loop (never from inside Start).
class ToolProcess : public QObject
{
    Q_OBJECT
public:
    explicit ToolProcess(QObject* parent = nullptr);
    // A process still running is killed and reaped.
    ~ToolProcess() override;

    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;

    // Starts program with arguments; input goes to its standard input,
    // which is then closed. Once only.
    void Start(const QString& program, const QStringList& arguments, const QByteArray& input);

    // Runs with the new process's id right after it is spawned, inside
    // Start; null for none. Tests end the starting process there, as a
    // kill can end Lumora at any moment.
    using SpawnedHook = void (*)(qint64 pid);
    static void SetSpawnedHook(SpawnedHook hook);

    bool isRunning() const { return m_nPid > 0 && !m_bEnded; }
    qint64 processId() const { return m_nPid; }
    // The exit code of a process that ended normally, -1 otherwise.
    int exitCode() const { return m_nExitCode; }

    bool canReadLine() const;
    // Up to and including the next newline, at most maxSize bytes.
    QByteArray readLine(int maxSize);

    // Waits up to msecs (without limit when negative) for the end, also
    // while the event loop does not run; true when it has ended.
    bool waitForFinished(int msecs);
    void terminate();
    void kill();

signals:
    void started();
    void failedToStart();
    void finished(int exitCode);
    void readyReadStandardOutput();

private:
    void f_OnOutput();
    void f_CheckEnded();
    // Reaps the process when it has ended (blocking up to msecs, -1 not at
    // all); true when it has ended.
    bool f_Reap(int msecs);
    void f_CloseOutput();
    void f_Signal(int signal);

    qint64 m_nPid = 0;
    bool m_bEnded = false;
    bool m_bReported = false;
    int m_nExitCode = -1;
    int m_nOutputFd = -1;
    int m_nPidFd = -1;
    QByteArray m_Output;
    std::unique_ptr<QSocketNotifier> m_OutputNotifier;
    std::unique_ptr<QSocketNotifier> m_EndNotifier;
    // Where the kernel cannot watch a process through a descriptor.
    std::unique_ptr<QTimer> m_EndPoll;
};
