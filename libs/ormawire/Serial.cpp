// The serial transport: termios on a tty device. The port is opened
// non-blocking and exclusively (TIOCEXCL, and an advisory lock that also
// binds root); reads take what the input queue holds, writes wait until
// their bytes have left, up to the port's write time-out.
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "libs/ormawire/Internal.h"

namespace ormawire {

namespace {

int FdOf(int device) { return static_cast<int>(Lib().devices[device].handle.load()); }

bool EqualsNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i]))
            != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// "COMn" of a name "\\.\COMn" or "COMn"; empty for another name.
std::string ComNameOf(const std::string& name)
{
    std::string rest = name;
    if (rest.compare(0, 4, "\\\\.\\") == 0)
        rest = rest.substr(4);
    if (rest.size() < 4 || !EqualsNoCase(rest.substr(0, 3), "COM"))
        return std::string();
    for (size_t i = 3; i < rest.size(); ++i) {
        if (rest[i] < '0' || rest[i] > '9')
            return std::string();
    }
    return "COM" + rest.substr(3);
}

// The device a serial name opens; empty when it names none.
std::string DevicePathOf(const std::string& name)
{
    if (name.compare(0, 5, "/dev/") == 0)
        return name;
    const std::string com = ComNameOf(name);
    if (com.empty())
        return std::string();
    if (const char* map = std::getenv("ORMAWIRE_COM_MAP")) {
        std::string entries = map;
        size_t start = 0;
        while (start <= entries.size()) {
            size_t end = entries.find(';', start);
            if (end == std::string::npos)
                end = entries.size();
            const std::string entry = entries.substr(start, end - start);
            const size_t eq = entry.find('=');
            if (eq != std::string::npos && EqualsNoCase(entry.substr(0, eq), com))
                return entry.substr(eq + 1);
            start = end + 1;
        }
    }
    const long n = std::strtol(com.c_str() + 3, nullptr, 10);
    if (n < 1)
        return std::string();
    return "/dev/ttyS" + std::to_string(n - 1);
}

speed_t SpeedConstant(int speed)
{
    switch (speed) {
    case 110: return B110;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    case 460800: return B460800;
    case 921600: return B921600;
    default: return B0;
    }
}

int Fail(int device, int number)
{
    RecordError(device, number, SystemErrorOf(errno));
    return number;
}

} // namespace

int SerialOpen(int device)
{
    DeviceRecord& d = Lib().devices[device];
    const std::string path = DevicePathOf(d.name);
    if (path.empty()) {
        RecordError(device, 1001, 2);
        return 1001;
    }
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        int number = 1000;
        if (err == ENOENT || err == ENODEV || err == ENXIO)
            number = 1001;
        else if (err == EBUSY || err == EACCES || err == EPERM)
            number = 1002;
        RecordError(device, number, SystemErrorOf(err));
        return number;
    }
    if (!isatty(fd)) {
        ::close(fd);
        RecordError(device, 1000, 1);
        return 1000;
    }
    // TIOCEXCL binds every other program but root's; the lock binds root
    // too (and every program that locks ports the same way).
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || ioctl(fd, TIOCEXCL) != 0) {
        const int err = errno;
        ::close(fd);
        RecordError(device, 1002, SystemErrorOf(err == EWOULDBLOCK ? EBUSY : err));
        return 1002;
    }
    d.handle = fd;
    d.countersKnown = false;
    d.inputQueued = 0;
    return 0;
}

int SerialConfigure(int device, int speed)
{
    DeviceRecord& d = Lib().devices[device];
    const int fd = FdOf(device);
    // Queue sizes are the driver's on this platform: nothing to set (1003).
    struct termios tio {};
    if (tcgetattr(fd, &tio) != 0)
        return Fail(device, 1004);
    if (tcflush(fd, TCOFLUSH) != 0 || tcflush(fd, TCIFLUSH) != 0)
        return Fail(device, 1005);
    const speed_t constant = SpeedConstant(speed);
    if (constant == B0) {
        errno = EINVAL;
        return Fail(device, 1006);
    }
    cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CREAD | CLOCAL;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (cfsetispeed(&tio, constant) != 0 || cfsetospeed(&tio, constant) != 0
        || tcsetattr(fd, TCSANOW, &tio) != 0)
        return Fail(device, 1006);
    d.settings = tio;
    d.settingsSpeed = speed;
    // Reads take only what the input queue holds, so they never wait.
    // Writes wait by speed; any other speed keeps the time-out the port had.
    switch (speed) {
    case 4800: d.writeTimeoutMs = Timing(ORMAWIRE_T_WRITE_4800); break;
    case 9600: d.writeTimeoutMs = Timing(ORMAWIRE_T_WRITE_9600); break;
    case 19200: d.writeTimeoutMs = Timing(ORMAWIRE_T_WRITE_19200); break;
    case 38400: d.writeTimeoutMs = Timing(ORMAWIRE_T_WRITE_38400); break;
    default: break;
    }
    return 0;
}

void SerialClose(int device)
{
    const int fd = FdOf(device);
    if (fd >= 0) {
        ioctl(fd, TIOCNXCL);
        ::close(fd);
    }
}

bool SerialStatus(int device, PortStatus* status)
{
    DeviceRecord& d = Lib().devices[device];
    const int fd = FdOf(device);
    int in = 0, out = 0;
    if (ioctl(fd, FIONREAD, &in) != 0)
        in = 0;
    if (ioctl(fd, TIOCOUTQ, &out) != 0)
        out = 0;
    status->inQueue = in;
    status->outQueue = out;
    d.inputQueued = in;
    // Line errors as counter changes since the last poll; a line without
    // counters (a pseudo-terminal) reports none.
    struct serial_icounter_struct counters {};
    if (ioctl(fd, TIOCGICOUNT, &counters) == 0) {
        if (d.countersKnown) {
            if (counters.buf_overrun != d.lastBufOverrun) status->errors |= 0x0001;
            if (counters.overrun != d.lastOverrun) status->errors |= 0x0002;
            if (counters.parity != d.lastParity) status->errors |= 0x0004;
            if (counters.frame != d.lastFrame) status->errors |= 0x0008;
            if (counters.brk != d.lastBreak) status->errors |= 0x0010;
        }
        d.lastBufOverrun = counters.buf_overrun;
        d.lastOverrun = counters.overrun;
        d.lastParity = counters.parity;
        d.lastFrame = counters.frame;
        d.lastBreak = counters.brk;
        d.countersKnown = true;
    }
    return true;
}

int SerialRead(int device, unsigned char* buffer, int size)
{
    DeviceRecord& d = Lib().devices[device];
    int want = d.inputQueued < size ? d.inputQueued : size;
    if (want <= 0)
        return 0;
    const ssize_t got = ::read(FdOf(device), buffer, static_cast<size_t>(want));
    if (got < 0) {
        if (errno == EAGAIN || errno == EINTR)
            return 0;
        PortStatus status;
        SerialStatus(device, &status);
        if (status.errors)
            ++Lib().errorPolls;
        return -1;
    }
    return static_cast<int>(got);
}

int SerialWrite(int device, const unsigned char* data, int length)
{
    DeviceRecord& d = Lib().devices[device];
    const int fd = FdOf(device);
    const uint64_t deadline = d.writeTimeoutMs > 0 ? Now() + static_cast<uint64_t>(d.writeTimeoutMs) : 0;
    int done = 0;
    while (done < length) {
        const ssize_t n = ::write(fd, data + done, static_cast<size_t>(length - done));
        if (n > 0) {
            done += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;
        if (deadline && Passed(deadline))
            break;
        struct pollfd p {fd, POLLOUT, 0};
        poll(&p, 1, 10);
    }
    // A write is done when its bytes have left the line, as its time-out
    // (sized by speed for a whole frame) assumes; write() only queues them.
    while (done == length) {
        int queued = 0;
        if (ioctl(fd, TIOCOUTQ, &queued) != 0 || queued <= 0)
            break;
        if (deadline && Passed(deadline)) {
            done = -1;
            break;
        }
        SleepMs(1);
    }
    if (done < length) {
        PortStatus status;
        SerialStatus(device, &status);
        if (status.errors)
            RecordError(device, LineErrorNumber(status.errors), SystemErrorOf(errno));
        return -1;
    }
    return done;
}

int SerialEscape(int device, int function)
{
    int bits = 0;
    unsigned long request = 0;
    switch (function) {
    case 3: bits = TIOCM_RTS; request = TIOCMBIS; break;
    case 4: bits = TIOCM_RTS; request = TIOCMBIC; break;
    case 5: bits = TIOCM_DTR; request = TIOCMBIS; break;
    case 6: bits = TIOCM_DTR; request = TIOCMBIC; break;
    default:
        errno = EINVAL;
        return -1;
    }
    if (ioctl(FdOf(device), request, &bits) != 0) {
        // A pseudo-terminal has no modem lines; that is no failure of the line.
        if (errno == ENOTTY || errno == EINVAL)
            return 0;
        return -1;
    }
    return 0;
}

} // namespace ormawire
