#pragma once

// For tests and benchmarks that broadcast: they run in a network namespace
// of their own, where only loopback exists, so that nothing they send can
// leave the machine. EnterFreshNetNamespace() must run first thing in
// main, before any thread or socket exists; LUMORA_NETNS_TEST_MAIN does it
// for a QtTest. Inside, loopback is up with the one address 127.0.0.2/8
// (broadcast 127.255.255.255), so that the search's own broadcast comes back
// from the interface's address as on a LAN, and every 127.x.x.x address is
// local for simulated projectors.

#include <QApplication>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ifaddrs.h>
#include <sched.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace lumoratest {

inline bool RunIp(std::initializer_list<const char*> arguments)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>("ip"));
    for (const char* argument : arguments)
        argv.push_back(const_cast<char*>(argument));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "ip", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline unsigned long long NetNamespaceId(const char* path)
{
    struct stat info
    {
    };
    return stat(path, &info) == 0 ? static_cast<unsigned long long>(info.st_ino) : 0;
}

// True when this process's network namespace is not the one it started in
// (nor, where it can be seen, the one of process 1) and holds no interface
// but lo.
inline bool InFreshNetNamespace()
{
    const unsigned long long own = NetNamespaceId("/proc/self/ns/net");
    const unsigned long long started = qgetenv("LUMORA_NETNS_PARENT").toULongLong();
    const unsigned long long init = NetNamespaceId("/proc/1/ns/net");
    if (own == 0 || started == 0 || own == started || own == init)
        return false;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool onlyLoopback = true;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next)
        onlyLoopback = onlyLoopback && std::strcmp(entry->ifa_name, "lo") == 0;
    freeifaddrs(list);
    return onlyLoopback;
}

inline bool EnterFreshNetNamespace(QString* why)
{
    const unsigned long long parent = NetNamespaceId("/proc/self/ns/net");
    if (parent == 0 || !qgetenv("LUMORA_NETNS_PARENT").isEmpty()) {
        *why = QStringLiteral("cannot tell the namespace it started in");
        return false;
    }
    if (unshare(CLONE_NEWNET) != 0) {
        *why = QStringLiteral("cannot enter a network namespace of its own (%1); run as root")
                   .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    qputenv("LUMORA_NETNS_PARENT", QByteArray::number(parent));
    if (!RunIp({"link", "set", "lo", "up"}) || !RunIp({"addr", "flush", "dev", "lo"}) ||
        !RunIp({"addr", "add", "127.0.0.2/8", "brd", "+", "dev", "lo"})) {
        *why = QStringLiteral("cannot set up loopback with ip");
        return false;
    }
    if (!InFreshNetNamespace()) {
        *why = QStringLiteral("the namespace is not fresh");
        return false;
    }
    return true;
}

} // namespace lumoratest

// main for a QtTest that broadcasts (include QtTest first): it refuses to run outside a fresh
// namespace with loopback alone.
#define LUMORA_NETNS_TEST_MAIN(TestObject)                                                         \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        QString why;                                                                               \
        if (!lumoratest::EnterFreshNetNamespace(&why)) {                                           \
            std::fprintf(stderr, "refusing to run: %s\n", qPrintable(why));                        \
            return 1;                                                                              \
        }                                                                                          \
        QApplication app(argc, argv);                                                              \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
