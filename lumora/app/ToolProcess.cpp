#include "app/ToolProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMetaObject>
#include <QSocketNotifier>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// More output than the one line the tool announces its window with is not
// kept: a tool writing without end must not fill Lumora's memory.
constexpr int kMaxKeptOutput = 64 * 1024;

void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

std::atomic<ToolProcess::SpawnedHook> g_SpawnedHook{nullptr};

// A descriptor that becomes readable when the process ends, -1 where the
// kernel has none.
int OpenPidFd(qint64 pid)
{
#ifdef SYS_pidfd_open
    const long fd = ::syscall(SYS_pidfd_open, pid_t(pid), 0);
    if (fd >= 0) {
        ::fcntl(int(fd), F_SETFD, FD_CLOEXEC);
        return int(fd);
    }
#else
    Q_UNUSED(pid);
#endif
    return -1;
}

} // namespace

void ToolProcess::SetSpawnedHook(SpawnedHook hook)
{
    g_SpawnedHook.store(hook);
}

ToolProcess::ToolProcess(QObject* parent)
    : QObject(parent)
{
}

ToolProcess::~ToolProcess()
{
    m_OutputNotifier.reset();
    m_EndNotifier.reset();
    m_EndPoll.reset();
    if (isRunning()) {
        f_Signal(SIGKILL);
        f_Reap(-1);
    }
    CloseFd(m_nOutputFd);
    CloseFd(m_nPidFd);
}

void ToolProcess::Start(const QString& program, const QStringList& arguments,
                        const QByteArray& input)
{
    if (m_nPid != 0 || m_bReported)
        return;
    auto fail = [this]() {
        m_bReported = true;
        QMetaObject::invokeMethod(this, &ToolProcess::failedToStart, Qt::QueuedConnection);
    };
    // Standard input is a socket so that writing to a tool that has
    // already gone raises no SIGPIPE (MSG_NOSIGNAL); the tool reads it as
    // it would a pipe. Lumora's end does not block: input beyond what the
    // socket buffers (far more than the line it carries) is dropped rather
    // than the GUI thread waiting for a tool that does not read.
    int inputPair[2] = {-1, -1};
    int outputPipe[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, inputPair) != 0) {
        fail();
        return;
    }
    if (::pipe2(outputPipe, O_CLOEXEC) != 0) {
        CloseFd(inputPair[0]);
        CloseFd(inputPair[1]);
        fail();
        return;
    }

    // The input waits in the socket before the tool exists: a Lumora that
    // is killed right after the spawn has still handed the tool its line
    // (the tool then finds its host gone and ends), where a line written
    // afterwards would never come and the tool would run on as if a user
    // had started it.
    for (int done = 0; done < input.size();) {
        const ssize_t n = ::send(inputPair[0], input.constData() + done,
                                 size_t(input.size() - done), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += int(n);
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inputPair[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outputPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The tool inherits its three standard descriptors and nothing else:
    // a descriptor some library of Lumora opened without close-on-exec (a
    // file, a socket, the X connection of a plugin) would otherwise stay
    // open in the tool for as long as it runs, and with it the file or the
    // peer's end of the connection.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    const QByteArray path = QFile::encodeName(program);
    std::vector<QByteArray> words{path};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int rc = path.isEmpty() ? ENOENT
                                  : posix_spawn(&pid, path.constData(), &actions, &attributes,
                                                argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    CloseFd(inputPair[1]);
    CloseFd(outputPipe[1]);
    if (rc != 0) {
        CloseFd(inputPair[0]);
        CloseFd(outputPipe[0]);
        fail();
        return;
    }
    m_nPid = pid;
    if (SpawnedHook hook = g_SpawnedHook.load())
        hook(m_nPid);
    CloseFd(inputPair[0]);

    m_nOutputFd = outputPipe[0];
    ::fcntl(m_nOutputFd, F_SETFL, ::fcntl(m_nOutputFd, F_GETFL) | O_NONBLOCK);
    m_OutputNotifier = std::make_unique<QSocketNotifier>(m_nOutputFd, QSocketNotifier::Read);
    connect(m_OutputNotifier.get(), &QSocketNotifier::activated, this, &ToolProcess::f_OnOutput);

    m_nPidFd = OpenPidFd(m_nPid);
    if (m_nPidFd >= 0) {
        m_EndNotifier = std::make_unique<QSocketNotifier>(m_nPidFd, QSocketNotifier::Read);
        connect(m_EndNotifier.get(), &QSocketNotifier::activated, this, &ToolProcess::f_CheckEnded);
    } else {
        m_EndPoll = std::make_unique<QTimer>();
        m_EndPoll->setInterval(100);
        connect(m_EndPoll.get(), &QTimer::timeout, this, &ToolProcess::f_CheckEnded);
        m_EndPoll->start();
    }
    QMetaObject::invokeMethod(this, &ToolProcess::started, Qt::QueuedConnection);
}

bool ToolProcess::canReadLine() const
{
    return m_Output.contains('\n');
}

QByteArray ToolProcess::readLine(int maxSize)
{
    const int newline = m_Output.indexOf('\n');
    const int take = qMin(newline >= 0 ? newline + 1 : m_Output.size(), qMax(0, maxSize));
    const QByteArray line = m_Output.left(take);
    m_Output.remove(0, take);
    return line;
}

void ToolProcess::f_OnOutput()
{
    if (m_nOutputFd < 0)
        return;
    bool read = false;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_nOutputFd, buffer, sizeof(buffer));
        if (n > 0) {
            if (m_Output.size() < kMaxKeptOutput)
                m_Output.append(buffer, int(qMin<ssize_t>(n, kMaxKeptOutput - m_Output.size())));
            read = true;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            f_CloseOutput();
        break;
    }
    if (read)
        emit readyReadStandardOutput();
}

void ToolProcess::f_CloseOutput()
{
    m_OutputNotifier.reset();
    CloseFd(m_nOutputFd);
}

bool ToolProcess::f_Reap(int msecs)
{
    if (m_nPid <= 0)
        return false;
    if (m_bEnded)
        return true;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        int status = 0;
        const pid_t rc = ::waitpid(pid_t(m_nPid), &status, msecs < 0 ? 0 : WNOHANG);
        if (rc == pid_t(m_nPid)) {
            m_bEnded = true;
            m_nExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return true;
        }
        if (rc < 0 && errno == EINTR)
            continue;
        if (rc < 0) {
            // Reaped by someone else (children ignored, say): it has gone.
            m_bEnded = true;
            return true;
        }
        const qint64 left = qint64(msecs) - clock.elapsed();
        if (msecs <= 0 || left <= 0)
            return false;
        if (m_nPidFd >= 0) {
            pollfd watch{m_nPidFd, POLLIN, 0};
            ::poll(&watch, 1, int(left));
        } else {
            ::usleep(useconds_t(qMin<qint64>(left, 10) * 1000));
        }
    }
}

void ToolProcess::f_CheckEnded()
{
    if (m_bReported || !f_Reap(0))
        return;
    m_bReported = true;
    m_EndNotifier.reset();
    m_EndPoll.reset();
    CloseFd(m_nPidFd);
    // What the tool wrote before it ended is read before its end is told.
    f_OnOutput();
    f_CloseOutput();
    emit finished(m_nExitCode);
}

bool ToolProcess::waitForFinished(int msecs)
{
    if (m_nPid <= 0)
        return false;
    // As with QProcess, a negative wait has no limit.
    if (!f_Reap(msecs < 0 ? -1 : msecs))
        return false;
    f_CheckEnded();
    return true;
}

void ToolProcess::terminate()
{
    f_Signal(SIGTERM);
}

void ToolProcess::kill()
{
    f_Signal(SIGKILL);
}

void ToolProcess::f_Signal(int signal)
{
    // Not yet reaped, so the id is still this process's.
    if (isRunning())
        ::kill(pid_t(m_nPid), signal);
}
