// The frame layer: sending frames, collecting received bytes, cutting them
// into frames, the machine table with its ten-frame rings, the raw receive,
// the error store exports, the deadline slots and the cancel request.
#include <cerrno>
#include <cstring>
#include <new>

#include "libs/ormawire/Internal.h"

namespace ormawire {

namespace {

// Resolves a target to a device: 0..255 as is, 1000..1255 the row's device.
// -3 for a bad target or a free row.
int DeviceOfTarget(int16_t target, int* row)
{
    *row = -1;
    // A device number passes even if nothing is registered under it, so callers test the record
    // themselves.
    if (target >= 0 && target < kDeviceCount)
        return target;
    if (target >= 1000 && target < 1000 + kRowCount) {
        const MachineEntry& entry = Lib().rows[target - 1000];
        if (entry.state == 255)
            return -3;
        *row = target - 1000;
        return entry.device;
    }
    return -3;
}

// Collects bytes from a device into the receive buffer: frame mode ends at
// one whole frame or after the idle gap, raw mode after its own gap.
// Returns the bytes collected, or -1.
int Collect(int device, bool frameMode)
{
    Library& lib = Lib();
    DeviceRecord& d = lib.devices[device];
    if (!d.IsOpen())
        return -1;
    const int gap = frameMode ? Timing(ORMAWIRE_T_IDLE) : lib.rawIdleMs;
    int collected = 0;
    // The deadline restarts after each chunk, so the gap limits the silence between bytes, not the
    // whole collection. The field is shared with SendFrame, so the two must not run at the same
    // time.
    lib.sendDeadline = Now() + static_cast<uint64_t>(gap);
    unsigned char chunk[kReadMax];
    while (!Passed(lib.sendDeadline)) {
        PortStatus status;
        PortStatusPoll(device, &status);
        if (status.errors) {
            // The count lives in the library and only received bytes reset it, so it carries over
            // from one call to the next. Starting at 0, eleven polls with errors are passed over
            // and the twelfth fails. A passed-over poll skips the read and does not extend the
            // deadline.
            if (lib.errorPolls > 10) {
                RecordError(device, LineErrorNumber(status.errors), 0);
                PortStatusPoll(device, &status);
                return -1;
            }
            ++lib.errorPolls;
            continue;
        }
        const int n = PortRead(device, chunk, kReadMax);
        if (n < 0)
            return -1;
        // A serial port with nothing waiting returns at once; the other kinds keep trying for the
        // whole gap before giving up on the first byte.
        if (n == 0 && collected == 0 && d.kind == ORMAWIRE_KIND_SERIAL)
            return 0;
        if (n > 0) {
            lib.errorPolls = 0;
            // Bytes beyond the buffer are dropped. The largest count before a read is 7379, just
            // under kCollectStop, which leaves room for 829 of a chunk of up to 4104.
            const int room = kReceiveBufferSize - collected;
            const int take = n < room ? n : room;
            std::memcpy(lib.receiveBuffer + collected, chunk, static_cast<size_t>(take));
            collected += take;
            if (collected >= kCollectStop)
                break;
            if (frameMode && collected >= 6) {
                // The length has 12 bits: the low half of byte 3, then byte 4. The 6 added are
                // five header bytes and the checksum, so 0x41 and 0x20 give 256 + 32 + 6 = 294.
                const int size = ((lib.receiveBuffer[3] & 0x0F) << 8) + lib.receiveBuffer[4] + 6;
                // Only an exact match ends early. If more than one frame has arrived, collecting
                // goes on until the gap or the stop limit, and CutFrames separates them.
                if (collected == size)
                    break;
            }
            lib.sendDeadline = Now() + static_cast<uint64_t>(gap);
        }
        Idle();
        if (n == 0 && d.kind == ORMAWIRE_KIND_SERIAL)
            SleepMs(1);
    }
    return collected;
}

} // namespace

// Device and id together are the key, so the same id heard on two devices has two rows.
int FindRow(int device, uint8_t projectorId)
{
    Library& lib = Lib();
    for (int r = 0; r < kRowCount; ++r) {
        const MachineEntry& e = lib.rows[r];
        if (e.state != 255 && e.device == device && e.projectorId == projectorId)
            return r;
    }
    return -1;
}

// Does not look for an existing row; callers try FindRow first, or a machine would get two.
int NewRow(int device, uint8_t projectorId, uint8_t model)
{
    Library& lib = Lib();
    if (lib.rowCount >= kRowCount)
        return -1;
    int row = lib.nextFreeRow;
    if (row < 0 || row >= kRowCount || lib.rows[row].state != 255) {
        const int start = (row < 0 || row >= kRowCount) ? 0 : row;
        row = -1;
        for (int step = 1; step <= kRowCount; ++step) {
            const int candidate = (start + step) % kRowCount;
            if (lib.rows[candidate].state == 255) {
                row = candidate;
                break;
            }
        }
        if (row < 0)
            return -1;
    }
    MachineEntry& e = lib.rows[row];
    // Allocated before the row is marked used, so a failure leaves the row free and the counts
    // unchanged. A queue takes about 41 KB (10 slots of 4104 bytes), which is why free rows hold
    // none.
    e.queue.reset(new (std::nothrow) FrameQueue());
    if (!e.queue) {
        RecordError(device, 5001, 12);
        return -2;
    }
    // This row still counts as free here, so the search starts one past it and never chooses it as
    // the next hint.
    for (int step = 1; step < kRowCount; ++step) {
        const int candidate = (row + step) % kRowCount;
        if (lib.rows[candidate].state == 255) {
            lib.nextFreeRow = static_cast<int16_t>(candidate);
            break;
        }
    }
    e.state = 0;
    e.device = static_cast<int16_t>(device);
    e.projectorId = projectorId;
    // The low half of this byte belongs to the frame length, so only the high half is kept: 0x41
    // gives 0x40.
    e.model = static_cast<uint8_t>(model & 0xF0);
    std::memset(e.machineData, 0, sizeof(e.machineData));
    ++lib.rowCount;
    DeviceRecord& d = lib.devices[device];
    // Stops at 255 instead of wrapping to 0, which OpenDevice would read as no machine heard.
    if (d.machinesHeard < 255)
        ++d.machinesHeard;
    return row;
}

// A target number of 1000 plus a freed row gives -3 from now on, until the row is reused, perhaps
// for another machine. Callers must not keep such numbers after a delete.
void FreeRowsOf(int device)
{
    Library& lib = Lib();
    for (int r = 0; r < kRowCount; ++r) {
        MachineEntry& e = lib.rows[r];
        if (e.state == 255 || e.device != device)
            continue;
        e.queue.reset();
        e.state = 255;
        e.device = -1;
        e.projectorId = 0;
        e.model = 0;
        std::memset(e.machineData, 0, sizeof(e.machineData));
        if (lib.rowCount > 0)
            --lib.rowCount;
    }
    lib.devices[device].machinesHeard = 0;
}

void DropQueuedFrames(int device)
{
    for (MachineEntry& e : Lib().rows) {
        if (e.state == 255 || e.device != device || !e.queue)
            continue;
        // The rows themselves stay, so target numbers remain valid after a reopen. Old lengths and
        // bytes need no clearing, as nothing reads them while hasData is 0.
        e.queue->hasData = 0;
        e.queue->readIndex = 0;
        e.queue->writeIndex = 0;
    }
}

// Returns the bytes collected, not the frames queued, so a positive result can come with no new
// frame.
int CutFrames(int device)
{
    Library& lib = Lib();
    const int collected = Collect(device, true);
    if (collected < 0)
        return -1;
    int offset = 0;
    while (collected - offset >= 6) {
        const unsigned char* f = lib.receiveBuffer + offset;
        const int size = ((f[3] & 0x0F) << 8) + f[4] + 6;
        // An incomplete frame at the end is not kept, since the next Collect fills the buffer from
        // its start.
        if (collected - offset < size)
            break;
        // Moved on before the checks, so each continue below goes to the next frame instead of
        // looping on this one.
        offset += size;
        if (f[size - 1] != static_cast<unsigned char>(CheckSumCal(f, size - 1)))
            continue;
        int row = FindRow(device, f[2]);
        if (row < 0) {
            row = NewRow(device, f[2], f[3]);
            // Running out of memory ends the whole call, while a full table (-1) drops just this
            // frame, so machines already known still get theirs.
            if (row == -2)
                return -1;
            if (row < 0)
                continue;
        }
        FrameQueue& q = *lib.rows[row].queue;
        // Equal indices with hasData set mean a full ring, so all ten slots can be used. The new
        // frame is dropped and the older ones stay.
        if (q.hasData && q.readIndex == q.writeIndex)
            continue;
        // Always fits: the largest length is 0xFFF + 6 = 4101 bytes, below the slot size of 4104.
        std::memcpy(q.slots[q.writeIndex], f, static_cast<size_t>(size));
        q.lengths[q.writeIndex] = size;
        q.writeIndex = (q.writeIndex + 1) % kQueueSlots;
        q.hasData = 1;
    }
    return collected;
}

// Takes the oldest frame of the row, or returns 0 if there is none. No size is passed, so the
// buffer must hold the largest frame, 4101 bytes.
int TakeFrame(int row, unsigned char* buffer)
{
    MachineEntry& e = Lib().rows[row];
    if (e.state == 255 || !e.queue || !e.queue->hasData)
        return 0;
    FrameQueue& q = *e.queue;
    const int length = q.lengths[q.readIndex];
    std::memcpy(buffer, q.slots[q.readIndex], static_cast<size_t>(length));
    q.readIndex = (q.readIndex + 1) % kQueueSlots;
    // Indices that meet after a read mean an empty ring, those that meet after a write a full one;
    // hasData keeps the two apart.
    if (q.readIndex == q.writeIndex)
        q.hasData = 0;
    return length;
}

int SendFrame(int device, const unsigned char* data, int length)
{
    Library& lib = Lib();
    DeviceRecord& d = lib.devices[device];
    if (!d.IsOpen())
        return -1;
    lib.sendDeadline = Now() + static_cast<uint64_t>(Timing(ORMAWIRE_T_SEND_QUEUE));
    PortStatus status;
    // Waits for the previous output to leave the port. The status is polled at least once, even
    // with a timing of 0.
    do {
        PortStatusPoll(device, &status);
        if (status.outQueue == 0)
            break;
    } while (!Passed(lib.sendDeadline));
    if (status.outQueue != 0) {
        RecordError(device, LineErrorNumber(status.errors), 0);
        return -2;
    }
    const int written = PortWrite(device, data, length);
    if (written < 0)
        return -3;
    return written;
}

} // namespace ormawire

using namespace ormawire;

namespace {

// -1 never registered, -2 none registered, 0 fine.
int CommonCheck()
{
    if (!Lib().inUse)
        return -1;
    if (Lib().registeredCount <= 0)
        return -2;
    return 0;
}

int Receive(int target, unsigned char* buffer, bool raw, int idleMs)
{
    if (const int common = CommonCheck())
        return common;
    int row = -1;
    const int device = DeviceOfTarget(static_cast<int16_t>(target), &row);
    if (device < 0 || !buffer)
        return -3;
    Library& lib = Lib();
    DeviceRecord& d = lib.devices[device];
    if (!d.registered)
        return -3;
    if (!d.IsOpen())
        return -4;
    if (raw) {
        // A gap of 0 becomes 1 ms, so that the loop in Collect has time to run.
        lib.rawIdleMs = idleMs == 0 ? 1 : idleMs;
        const int n = Collect(device, false);
        if (n < 0)
            return -5;
        // Raw bytes bypass the frame queues. The buffer must hold up to kReceiveBufferSize bytes.
        std::memcpy(buffer, lib.receiveBuffer, static_cast<size_t>(n));
        return n;
    }
    // A row target takes only that machine's frames. A device target takes from the lowest row
    // that has one, not in order of arrival between machines.
    if (row >= 0) {
        if (const int length = TakeFrame(row, buffer))
            return length;
    } else {
        for (int r = 0; r < kRowCount; ++r) {
            const MachineEntry& e = lib.rows[r];
            if (e.state != 255 && e.device == device && e.queue && e.queue->hasData)
                return TakeFrame(r, buffer);
        }
    }
    // Frames cut here are only queued, and the result is 0 even when some arrived; the caller's
    // next call takes them.
    return CutFrames(device) < 0 ? -5 : 0;
}

} // namespace

extern "C" {

int CheckSumCal(const unsigned char* data, int count)
{
    // The count is cut to 16 bits, and a null pointer or a count of 0 or less gives 0. Only the
    // low byte of the sum is kept: 0x80 + 0x90 = 0x110 gives 0x10.
    const int16_t n = static_cast<int16_t>(count);
    if (!data || n <= 0)
        return 0;
    unsigned sum = 0;
    for (int i = 0; i < n; ++i)
        sum += data[i];
    return static_cast<int>(sum & 0xFF);
}

int TransferData(int target, const unsigned char* data, int length)
{
    if (const int common = CommonCheck())
        return common;
    const int16_t t = static_cast<int16_t>(target);
    const int16_t len = static_cast<int16_t>(length);
    int first = 0, last = kDeviceCount - 1;
    // Target -1 sends to every open device. The loop below leaves each device's outcome in
    // sendStatus: 0 sent, 1 not registered, 2 not open, 3 failed.
    if (t != -1) {
        int row = -1;
        const int device = DeviceOfTarget(t, &row);
        if (device < 0)
            return -3;
        first = last = device;
    }
    if (len < 0 || (len > 0 && !data))
        return -3;
    int tried = 0, failed = 0;
    for (int i = first; i <= last; ++i) {
        DeviceRecord& d = Lib().devices[i];
        if (!d.registered) {
            d.sendStatus = 1;
            continue;
        }
        if (!d.IsOpen()) {
            d.sendStatus = 2;
            continue;
        }
        ++tried;
        if (SendFrame(i, data, len) < 0) {
            d.sendStatus = 3;
            ++failed;
        } else {
            d.sendStatus = 0;
        }
    }
    // Devices that were skipped do not count as failures: of three open devices, one failure gives
    // -5, three give -6.
    if (tried == 0)
        return -4;
    if (failed == tried)
        return -6;
    return failed ? -5 : 0;
}

int TransferProcStsGet(int target)
{
    if (const int common = CommonCheck())
        return common;
    int row = -1;
    const int device = DeviceOfTarget(static_cast<int16_t>(target), &row);
    if (device < 0)
        return -3;
    return Lib().devices[device].sendStatus;
}

int ReceiveData(int target, int, unsigned char* buffer)
{
    return Receive(target, buffer, false, 0);
}

int _ReceiveData2(int target, int, unsigned char* buffer, int idleMs)
{
    return Receive(target, buffer, true, idleMs);
}

int LastErrorGet(int index)
{
    // A bad index gives 0, the same as no error stored.
    if (index < 0 || index >= kDeviceCount)
        return 0;
    return Lib().devices[index].systemError;
}

int LastErrorSet(int index)
{
    // errno is taken first, so the caller must make no other call between its failure and this
    // one. Clearing errorNumber below also changes what OpenDeviceStsCheck reports for a closed
    // device.
    const int code = SystemErrorOf(errno);
    if (index < 0 || index >= kDeviceCount)
        return code;
    Lib().devices[index].errorNumber = 0;
    Lib().devices[index].systemError = code;
    return code;
}

int TimerSetDll(int slot, int ms)
{
    // A negative time is sign-extended and wraps in the addition, giving a deadline in the past:
    // -5 is five milliseconds ago. A slot out of range stores nothing, but the low 32 bits of the
    // deadline are still returned.
    const uint64_t deadline = Now() + static_cast<uint64_t>(static_cast<int64_t>(ms));
    if (slot >= 0 && slot < 256)
        Lib().slots[slot] = deadline;
    return static_cast<int>(static_cast<uint32_t>(deadline));
}

int TimerCheckDll(int slot)
{
    if (slot < 0 || slot >= 256)
        return -1;
    // A slot that has run out and an invalid slot both give -1; 0 means still running.
    return Passed(Lib().slots[slot]) ? -1 : 0;
}

int ExcuteCancel(void)
{
    // Set before LanCancel, so that a LAN operation it interrupts can already see the request. The
    // next OpenDevice that gets past its checks clears it.
    Lib().cancel = 1;
    LanCancel();
    return 0;
}

} // extern "C"
