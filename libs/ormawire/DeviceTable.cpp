// The device table, the per-kind port operations, the error store, the
// clock and timing table, and what happens when the library is loaded and
// unloaded.
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "libs/ormawire/Internal.h"

namespace ormawire {

namespace {

// Set once by OnLoad and read through Lib() without a check, so no code may call into the library
// before its load-time constructor has run.
Library* g_library = nullptr;

// Entries stand in the order of the ORMAWIRE_T_ indices, by which OnLoad and OrmawireTimingReset
// copy them. A change to the order of those constants needs the same change here.
const int kTimingDefaults[ORMAWIRE_T_COUNT] = {300, 10, 10, 200, 21000, 1000, 5,
                                               9500, 5000, 2500, 1500};
// Atomic, so one thread may change an entry while another waits on it. Each entry is consistent by
// itself, but not the table as a set.
std::atomic<int> g_timing[ORMAWIRE_T_COUNT];

// Puts a record back to its unregistered state. It closes no port and frees no rows, so both must
// be done first, while kind and handle still hold their values.
void ResetRecord(DeviceRecord& d)
{
    d.registered = false;
    d.name.clear();
    d.kind = 0;
    d.openState = 255;
    d.machinesHeard = 0;
    d.handle = -1;
    std::memset(&d.settings, 0, sizeof(d.settings));
    d.settingsSpeed = 0;
    d.writeTimeoutMs = 0;
    d.speed = kDefaultSpeed;
    d.port = 0;
    d.countersKnown = false;
    d.inputQueued = 0;
    d.errorNumber = 0;
    d.systemError = 0;
    d.sendStatus = 0;
}

int ParseDecimal(const char* text)
{
    // A null text counts as 0, and strtol stops at the first character that is no digit: "19200,n"
    // gives 19200, "abc" gives 0.
    if (!text)
        return 0;
    return static_cast<int>(std::strtol(text, nullptr, 10));
}

// Runs when the library is loaded. It uses only constants and zero-initialised storage, so its
// order among other static initialisers does not matter.
__attribute__((constructor)) void OnLoad()
{
    for (int i = 0; i < ORMAWIRE_T_COUNT; ++i)
        g_timing[i] = kTimingDefaults[i];
    g_library = new Library;
}

__attribute__((destructor)) void OnUnload()
{
    if (!g_library)
        return;
    Library& lib = *g_library;
    // The ports are closed before UsbRelease, so that no USB device is still open when the shared
    // USB side goes. A LAN device whose close failed is still marked open, and DeleteDeviceData
    // tries it once more.
    if (lib.inUse) {
        for (int i = 0; i < kDeviceCount; ++i) {
            if (lib.devices[i].registered && lib.devices[i].IsOpen())
                CloseDeviceInternal(i);
        }
        UsbRelease();
        lib.detaching = 1;
        DeleteDeviceData(-1);
    }
    // Stands outside the inUse test, so it runs even when no device was ever registered.
    LanShutdown();
    // The table stays: a reader of another library's destructor may still
    // look at it, and the process is ending.
}

} // namespace

Library& Lib() { return *g_library; }

uint64_t Now()
{
    using namespace std::chrono;
    // The steady clock does not jump when the system time is changed, so stored deadlines stay
    // valid.
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The comparison is strict: a deadline equal to the current millisecond has not passed yet. A
// deadline of 0, as in a timer slot that was never set, counts as passed.
bool Passed(uint64_t deadline) { return Now() > deadline; }

int Timing(int which) { return g_timing[which].load(); }

void SleepMs(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Idle()
{
    // The callback runs on the waiting thread, in the middle of a wait such as the one in Collect.
    // It must not start a send or receive itself, since these share receiveBuffer and sendDeadline
    // with the wait it interrupts.
    Library& lib = Lib();
    if (lib.idle)
        lib.idle(lib.idleContext);
}

void RecordError(int device, int number, int systemError)
{
    // Ignores a bad index, so callers need not check it first. A new error replaces the previous
    // one; there is no history.
    if (device < 0 || device >= kDeviceCount)
        return;
    Lib().devices[device].errorNumber = number;
    Lib().devices[device].systemError = systemError;
}

// Several errno values share one result, so it cannot be turned back into an errno. A value
// without a case passes through unchanged and is then not a Windows number.
int SystemErrorOf(int err)
{
    switch (err) {
    case 0:
        return 0;
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return 2;
    case EACCES:
    case EPERM:
    case EBUSY:
    case EWOULDBLOCK:
        return 5;
    case ETIMEDOUT:
        return 1460;
    default:
        return err;
    }
}

// Kept apart from SystemErrorOf because the same errno needs another number for a socket:
// ETIMEDOUT gives 10060 here and 1460 there, EACCES 10013 instead of 5.
int SocketErrorOf(int err)
{
    switch (err) {
    case 0:
        return 0;
    case EINTR: return 10004;
    case EBADF: return 10009;
    case EACCES: return 10013;
    case EFAULT: return 10014;
    case EINVAL: return 10022;
    case EMFILE: return 10024;
    case EWOULDBLOCK: return 10035;
    case EINPROGRESS: return 10036;
    case EALREADY: return 10037;
    case ENOTSOCK: return 10038;
    case EMSGSIZE: return 10040;
    case EADDRINUSE: return 10048;
    case EADDRNOTAVAIL: return 10049;
    case ENETDOWN: return 10050;
    case ENETUNREACH: return 10051;
    case ECONNABORTED: return 10053;
    // Writing to a connection the peer has closed gives EPIPE on POSIX systems; callers see it as
    // a reset connection.
    case ECONNRESET:
    case EPIPE: return 10054;
    case ENOBUFS: return 10055;
    case EISCONN: return 10056;
    case ENOTCONN: return 10057;
    case ESHUTDOWN: return 10058;
    case ETIMEDOUT: return 10060;
    case ECONNREFUSED: return 10061;
    case EHOSTDOWN: return 10064;
    case EHOSTUNREACH: return 10065;
    default: return err;
    }
}

// The order of the tests is the priority when several flags are set: 0x0009 gives 1011, not 1014.
// Without a known flag the result is 1000, which is also what SendFrame stores for a queue that
// stays full without a line error.
int LineErrorNumber(unsigned flags)
{
    if (flags & 0x8000) return 1010;
    if (flags & 0x0001) return 1011;
    if (flags & 0x0002) return 1012;
    if (flags & 0x0004) return 1013;
    if (flags & 0x0008) return 1014;
    if (flags & 0x0010) return 1015;
    if (flags & 0x0100) return 1016;
    return 1000;
}

bool PortStatusPoll(int device, PortStatus* status)
{
    *status = PortStatus();
    // The other kinds report no line errors and an empty output queue, so SendFrame writes to them
    // at once and Collect never counts an error poll for them.
    if (Lib().devices[device].kind == ORMAWIRE_KIND_SERIAL)
        return SerialStatus(device, status);
    return true;
}

int PortRead(int device, unsigned char* buffer, int size)
{
    switch (Lib().devices[device].kind) {
    case ORMAWIRE_KIND_SERIAL: return SerialRead(device, buffer, size);
    case ORMAWIRE_KIND_LAN: return LanReceive(device, buffer, size);
    case ORMAWIRE_KIND_USB: return UsbRead(device, buffer, size);
    }
    return -1;
}

int PortWrite(int device, const unsigned char* data, int length)
{
    switch (Lib().devices[device].kind) {
    case ORMAWIRE_KIND_SERIAL: return SerialWrite(device, data, length);
    case ORMAWIRE_KIND_LAN: return LanSend(device, data, length);
    case ORMAWIRE_KIND_USB: return UsbWrite(device, data, length);
    }
    return -1;
}

int CloseDeviceInternal(int device)
{
    // Registration, machine rows and speed survive a close, so the device can be opened again
    // without a new AppendDeviceData.
    DeviceRecord& d = Lib().devices[device];
    switch (d.kind) {
    case ORMAWIRE_KIND_SERIAL:
        SerialClose(device);
        break;
    case ORMAWIRE_KIND_LAN:
        // On failure the record stays open, with its handle and queued frames, so the close can be
        // tried again.
        if (LanClose(device) == 0)
            return -4;
        break;
    case ORMAWIRE_KIND_USB:
        UsbClose(device);
        break;
    }
    d.handle = -1;
    d.openState = 255;
    // Frames cut from the closed line but not yet taken answered requests
    // made on it: after a reopen (the recovery of a timed-out transaction)
    // they would be taken for the answers of the requests sent anew, and
    // the new requests' own answers left for the exchanges after them.
    DropQueuedFrames(device);
    return 0;
}

} // namespace ormawire

using namespace ormawire;

extern "C" {

int AppendDeviceData(int kind, const char* name, const char* parameter)
{
    Library& lib = Lib();
    if (lib.registeredCount >= kDeviceCount)
        return -1;
    if (!name || std::strlen(name) > static_cast<size_t>(kMaxName))
        return -2;
    // nextFree is only a hint. If its slot is taken, the search starts one past it and wraps,
    // reaching the start slot itself on the last step: from 254 it tries 255, 0, 1 and so on up to
    // 254.
    int index = lib.nextFree;
    if (index < 0 || index >= kDeviceCount || lib.devices[index].registered) {
        const int start = (index < 0 || index >= kDeviceCount) ? 0 : index;
        index = -1;
        for (int step = 1; step <= kDeviceCount; ++step) {
            const int candidate = (start + step) % kDeviceCount;
            if (!lib.devices[candidate].registered) {
                index = candidate;
                break;
            }
        }
        if (index < 0)
            return -3;
    }
    DeviceRecord& d = lib.devices[index];
    // Carried over the reset because not every kind sets both values: USB sets only the port, and
    // an unknown kind sets neither.
    const int keepSpeed = d.speed;
    const uint16_t keepPort = d.port;
    ResetRecord(d);
    d.registered = true;
    d.name = name;
    d.kind = static_cast<uint8_t>(kind);
    d.speed = keepSpeed;
    d.port = keepPort;
    switch (kind) {
    case ORMAWIRE_KIND_SERIAL:
        d.speed = ParseDecimal(parameter);
        d.port = 0;
        break;
    case ORMAWIRE_KIND_LAN:
        d.speed = kDefaultSpeed;
        d.port = static_cast<uint16_t>(ParseDecimal(parameter));
        break;
    case ORMAWIRE_KIND_USB:
        // For USB the number comes from the name, after its first three characters, and the
        // parameter is not used: "USB12" gives 12, "USB" gives 0.
        d.port = static_cast<uint16_t>(std::strlen(name) > 3 ? ParseDecimal(name + 3) : 0);
        break;
    default:
        break;
    }
    ++lib.registeredCount;
    // Points the hint at the next free slot after this one. If none is free, it stays on a taken
    // slot and the next registration has to search.
    for (int step = 1; step < kDeviceCount; ++step) {
        const int candidate = (index + step) % kDeviceCount;
        if (!lib.devices[candidate].registered) {
            lib.nextFree = static_cast<int16_t>(candidate);
            break;
        }
    }
    // DeleteDeviceData leaves this set, which lets callers tell "never registered" (-1) from "none
    // registered any more" (-2).
    lib.inUse = 1;
    return index;
}

int DeleteDeviceData(int index)
{
    Library& lib = Lib();
    // Only the low 16 bits count, so 65535 means -1, all devices, just as -1 does.
    const int16_t i16 = static_cast<int16_t>(index);
    if (!lib.inUse)
        return -1;
    if (lib.registeredCount <= 0)
        return -2;
    if (i16 < -1 || i16 >= kDeviceCount)
        return -3;
    const int first = i16 == -1 ? 0 : i16;
    const int last = i16 == -1 ? kDeviceCount - 1 : i16;
    for (int i = first; i <= last; ++i) {
        DeviceRecord& d = lib.devices[i];
        if (!d.registered)
            continue;
        // The order matters: closing needs the kind and handle that ResetRecord wipes, and
        // FreeRowsOf must run before the slot can go to another device, which would otherwise
        // inherit the rows.
        if (d.IsOpen())
            CloseDeviceInternal(i);
        FreeRowsOf(i);
        ResetRecord(d);
        if (lib.registeredCount > 0)
            --lib.registeredCount;
    }
    return 0;
}

int OpenDevice(int index, int waitFlag)
{
    Library& lib = Lib();
    const int16_t i = static_cast<int16_t>(index);
    if (i < 0 || i >= kDeviceCount)
        return 5002;
    DeviceRecord& d = lib.devices[i];
    if (!d.registered)
        return 5003;
    if (d.IsOpen())
        return 5004;
    // A cancel request left from an earlier operation must not carry over into this open.
    lib.cancel = 0;
    switch (d.kind) {
    case ORMAWIRE_KIND_SERIAL: {
        int result = SerialOpen(i);
        if (result != 0) {
            d.handle = -1;
            return result;
        }
        // The record is marked open before the port is configured, so a failure below has to undo
        // the port, the handle and the state.
        d.openState = 1;
        // Once a machine has been heard, the speed last written to the port is used in place of
        // the registered one. A device registered at 38400 and later switched to 9600 reopens at
        // 9600.
        result = SerialConfigure(i, d.machinesHeard ? d.settingsSpeed : d.speed);
        if (result != 0) {
            SerialClose(i);
            d.handle = -1;
            d.openState = 255;
            return result;
        }
        return 0;
    }
    case ORMAWIRE_KIND_LAN: {
        const int result = LanOpen(i, waitFlag != 0);
        // Unlike the other kinds, openState is not set here but left to LanOpen. An error alone
        // does not drop the handle; the record must also not be open.
        if (result != 0 && !d.IsOpen())
            d.handle = -1;
        return result;
    }
    case ORMAWIRE_KIND_USB: {
        const int result = UsbOpen(i);
        if (result != 0) {
            d.handle = -1;
            return result;
        }
        d.openState = 1;
        return 0;
    }
    default:
        RecordError(i, 1000, 0);
        return 1000;
    }
}

int OpenDeviceStsCheck(int index)
{
    const int16_t i = static_cast<int16_t>(index);
    if (i < 0 || i >= kDeviceCount)
        return 5002;
    DeviceRecord& d = Lib().devices[i];
    if (!d.registered)
        return 5003;
    if (d.IsOpen())
        return 0;
    // LanBusy takes no device, so 2009 says that the LAN side is busy, not that this device is the
    // one connecting.
    if (LanBusy())
        return 2009;
    return d.errorNumber;
}

int CloseDevice(int index)
{
    const int16_t i = static_cast<int16_t>(index);
    if (i < 0 || i >= kDeviceCount)
        return -1;
    DeviceRecord& d = Lib().devices[i];
    if (!d.registered)
        return -2;
    if (!d.IsOpen())
        return -3;
    return CloseDeviceInternal(i);
}

int EscapeCommFunc(int index, int function)
{
    Library& lib = Lib();
    const int16_t i = static_cast<int16_t>(index);
    if (i < 0 || i >= kDeviceCount)
        return -3;
    if (!lib.inUse)
        return -1;
    if (lib.registeredCount <= 0)
        return -2;
    DeviceRecord& d = lib.devices[i];
    if (!d.registered || !d.IsOpen())
        return -4;
    if (d.kind != ORMAWIRE_KIND_SERIAL)
        return -5;
    if (SerialEscape(i, function) != 0) {
        // errno is read before RecordError runs; a call placed in between could overwrite it.
        RecordError(i, 1017, SystemErrorOf(errno));
        return -6;
    }
    return 0;
}

int OpenDeviceIdGet(int* ids)
{
    Library& lib = Lib();
    if (!lib.inUse)
        return -1;
    if (lib.registeredCount <= 0)
        return -2;
    int count = 0;
    for (int i = 0; i < kDeviceCount; ++i) {
        if (lib.devices[i].registered && lib.devices[i].IsOpen()) {
            // With a null array only the count is returned. Otherwise the array needs room for
            // every open device, at most kDeviceCount, and is filled in ascending order.
            if (ids)
                ids[count] = i;
            ++count;
        }
    }
    return count;
}

int IdleCallbackSet(OrmawireIdleCallback callback, void* context)
{
    Lib().idle = callback;
    Lib().idleContext = context;
    return 0;
}

int OrmawireTimingSet(int entry, int ms)
{
    if (entry < 0 || entry >= ORMAWIRE_T_COUNT)
        return -1;
    // Returns the old value so that a caller can restore it later. A wait that has already read
    // its timing keeps the old one.
    return g_timing[entry].exchange(ms);
}

void OrmawireTimingReset(void)
{
    for (int i = 0; i < ORMAWIRE_T_COUNT; ++i)
        g_timing[i] = kTimingDefaults[i];
}

int OrmawireWriteTimeoutGet(int index)
{
    if (index < 0 || index >= kDeviceCount)
        return -1;
    return Lib().devices[index].writeTimeoutMs;
}

} // extern "C"
