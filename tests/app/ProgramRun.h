#pragma once

// Runs the real program build/bin/Lumora with folders of its own: a
// private home, data folder and runtime folder below a temporary folder,
// so that a test never meets the user's layout list or socket.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

class CProgramFolders
{
public:
    CProgramFolders()
    {
        for (const char* name : {"home", "data", "run"})
            QDir(m_Dir.path()).mkpath(QString::fromLatin1(name));
        QFile::setPermissions(Runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool IsValid() const { return m_Dir.isValid(); }
    QString Home() const { return m_Dir.filePath(QStringLiteral("home")); }
    QString Data() const { return m_Dir.filePath(QStringLiteral("data")); }
    QString Runtime() const { return m_Dir.filePath(QStringLiteral("run")); }
    QString Socket() const { return Runtime() + QStringLiteral("/Lumora"); }
    QString LayoutList() const { return Data() + QStringLiteral("/Halvane/Lumora/layout.lst"); }

    // The environment of a start: these folders, and the given platform
    // ("offscreen", or empty to keep the display's).
    QProcessEnvironment Environment(const QString& platform) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), Home());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), Data());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Home() + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime());
        if (platform.isEmpty())
            environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        else
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        return environment;
    }

    static QString Program() { return QStringLiteral(LUMORA_BIN_DIR "/Lumora"); }

    // The text of a layout list as the program writes it (UTF-16
    // little-endian after a byte-order mark); empty when the file is
    // missing or has no mark.
    static QString ReadList(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        const QByteArray bytes = file.readAll();
        if (bytes.size() < 2 || uchar(bytes.at(0)) != 0xFF || uchar(bytes.at(1)) != 0xFE)
            return QString();
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                  (bytes.size() - 2) / 2);
    }

    // Starts the program (not waiting for it to end), with the extra
    // variables on top of the start's environment.
    void Start(QProcess* process, const QStringList& arguments, const QString& platform,
               const QProcessEnvironment& extra = QProcessEnvironment()) const
    {
        QProcessEnvironment environment = Environment(platform);
        for (const QString& name : extra.keys())
            environment.insert(name, extra.value(name));
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->start(Program(), arguments);
    }

private:
    QTemporaryDir m_Dir;
};

// Kills and reaps a process when it goes out of scope, unless it was
// reaped already (Release).
class CProcessGuard
{
public:
    explicit CProcessGuard(pid_t pid = 0) : m_nPid(pid) {}
    ~CProcessGuard()
    {
        if (m_nPid > 0) {
            ::kill(m_nPid, SIGKILL);
            ::waitpid(m_nPid, nullptr, 0);
        }
    }
    CProcessGuard(const CProcessGuard&) = delete;
    CProcessGuard& operator=(const CProcessGuard&) = delete;
    void Release() { m_nPid = 0; }

private:
    pid_t m_nPid;
};

// The tests that end a program's host and watch the program end: the test
// process becomes the subreaper of what it starts (prctl
// PR_SET_CHILD_SUBREAPER), so an orphan becomes its child, to be waited
// for and reaped here.

// Waits up to ms for a child of this process to end; its wait status, or
// -1 when it has not ended. With serve, this thread's events run while it
// waits (a simulator in the test answers from them).
inline int WaitForEnd(pid_t pid, int ms, bool serve = false)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        int status = 0;
        const pid_t rc = ::waitpid(pid, &status, WNOHANG);
        if (rc == pid)
            return status;
        if (rc < 0 || clock.elapsed() > ms)
            return -1;
        if (serve)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ::usleep(20000);
    }
}

// The id of a running child of parent whose command name is name, waited
// for up to ms; 0 when none came.
inline pid_t WaitForChild(qint64 parent, const QByteArray& name, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString& entry : entries) {
            bool number = false;
            const qint64 pid = entry.toLongLong(&number);
            if (!number)
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            // "pid (comm) state ppid ...": comm may hold blanks, so split
            // after its closing parenthesis.
            const QByteArray line = stat.readAll();
            const int open = line.indexOf('(');
            const int close = line.lastIndexOf(')');
            if (open < 0 || close < open)
                continue;
            const QList<QByteArray> rest = line.mid(close + 2).split(' ');
            if (line.mid(open + 1, close - open - 1) == name && rest.size() > 1 &&
                rest.at(0) != "Z" && rest.at(1).toLongLong() == parent)
                return pid_t(pid);
        }
        QThread::msleep(50);
    }
    return 0;
}
