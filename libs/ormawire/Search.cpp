// The projector search: a broadcast request on every open device, a
// handshake with each projector that replies, and the exports that list
// the confirmed projectors. Serial devices that hear nothing are tried at
// the other speeds.
#include <cstdlib>
#include <cstring>

#include "libs/ormawire/Internal.h"

namespace ormawire {

namespace {

// Finds projectors and keeps them as rows in the shared library state. ConnectPj drops old rows,
// sends the request on every open device, then lets AwaitAnswers collect replies device by device;
// a reply fills a row and triggers a handshake, and the answer to that sets the row's state to 1.
// The other exports read those rows, so they have results only after a search. Callers name a row
// by an id of 1000 plus its index, and negative results are error codes.
const unsigned char kRequest[] = {0x00, 0x01, 0xFF, 0xF0, 0x00, 0xF0};
const int kRetrySpeeds[] = {38400, 19200, 9600, 4800};

// Returns -1 when the library is not in use and -2 when no device is registered. Every export runs
// it first and passes a nonzero result on.
int CommonCheck()
{
    if (!Lib().inUse)
        return -1;
    if (Lib().registeredCount <= 0)
        return -2;
    return 0;
}

int ConfirmedOn(int device)
{
    int n = 0;
    for (const MachineEntry& e : Lib().rows) {
        if (e.state == 1 && e.device == device)
            ++n;
    }
    return n;
}

// Sends the handshake (search table row 1) to a projector that replied.
void SendHandshake(int device, uint8_t projectorId, uint8_t modelNibble, const unsigned char* data16)
{
    unsigned char frame[5 + 16 + 1];
    frame[0] = 0x40;
    frame[1] = 0x02;
    frame[2] = projectorId;
    // Only the high four bits are kept: 0x35 is sent as 0x30.
    frame[3] = static_cast<unsigned char>((modelNibble & 0xF0) | 0x00);
    frame[4] = 0x10;
    std::memcpy(frame + 5, data16, 16);
    // The checksum covers the 21 bytes before it, so it must be computed after all the others are
    // set.
    frame[21] = static_cast<unsigned char>(CheckSumCal(frame, 21));
    SendFrame(device, frame, sizeof(frame));
}

// The first unconfirmed row of the device with a queued frame; -1 none.
int NextRowWithFrame(int device)
{
    for (int r = 0; r < kRowCount; ++r) {
        const MachineEntry& e = Lib().rows[r];
        if (e.state == 0 && e.device == device && e.queue && e.queue->hasData)
            return r;
    }
    return -1;
}

// Returns how many projectors are confirmed on the device, 0 if it is closed. A second pass runs
// only when the first confirmed a different number than machinesHeard: with 2 heard and 1
// confirmed it listens once more, with none of either it stops.
int AwaitAnswers(int device, int wait, int answerWait)
{
    Library& lib = Lib();
    DeviceRecord& d = lib.devices[device];
    if (!d.IsOpen())
        return 0;
    const int defaultWait = Timing(ORMAWIRE_T_SEARCH_WAIT);
    const uint64_t replyWait = static_cast<uint64_t>(wait ? wait : defaultWait);
    const uint64_t ackWait = static_cast<uint64_t>(answerWait ? answerWait : defaultWait);
    unsigned char frame[kSlotSize];
    for (int pass = 0; pass < 2; ++pass) {
        // The deadline moves with each answer, so the wait runs from the latest one: with a wait
        // of 1000 ms, a reply at 900 ms extends it to 1900 ms.
        lib.searchDeadline = Now() + replyWait;
        while (!Passed(lib.searchDeadline) && !lib.cancel.load()) {
            CutFrames(device);
            for (int row = NextRowWithFrame(device); row >= 0; row = NextRowWithFrame(device)) {
                const int length = TakeFrame(row, frame);
                if (length < 6)
                    continue;
                const uint8_t id = frame[2];
                // The length test covers the 16 bytes copied from offset 5 plus the checksum, 22
                // in all. A shorter frame of this type is dropped.
                if (frame[0] == 0x60 && frame[1] == 0x01 && length >= 22) {
                    // The row is looked up by the id inside the frame, so a projector that replies
                    // twice keeps one row. When no row can be had, the reply is skipped without a
                    // handshake.
                    int target = FindRow(device, id);
                    if (target < 0)
                        target = NewRow(device, id, frame[3]);
                    if (target < 0)
                        continue;
                    std::memcpy(lib.rows[target].machineData, frame + 5, 16);
                    SendHandshake(device, id, frame[3], frame + 5);
                    lib.searchDeadline = Now() + replyWait;
                } else if (frame[0] == 0x20 && frame[1] == 0x02) {
                    const int target = FindRow(device, id);
                    // Confirming a row also takes it out of NextRowWithFrame, which looks only at
                    // state 0. An answer from an unknown id confirms nothing but still extends the
                    // wait.
                    if (target >= 0)
                        lib.rows[target].state = 1;
                    lib.searchDeadline = Now() + ackWait;
                }
                Idle();
            }
            Idle();
            SleepMs(1);
        }
        const int confirmed = ConfirmedOn(device);
        if (pass == 0 && confirmed == d.machinesHeard)
            return confirmed;
    }
    return ConfirmedOn(device);
}

// Reconfigures an open serial port at a speed; 0 or an error number.
int Reconfigure(int device, int speed)
{
    return SerialConfigure(device, speed);
}

int CheckSerial(int index, DeviceRecord** out)
{
    // The index is cut to 16 bits before the range test, so 65537 is taken as device 1.
    const int16_t i = static_cast<int16_t>(index);
    if (i < 0 || i >= kDeviceCount)
        return -3;
    DeviceRecord& d = Lib().devices[i];
    if (!d.registered || d.kind != ORMAWIRE_KIND_SERIAL)
        return -4;
    *out = &d;
    return 0;
}

// The n-th confirmed row counted over devices in order and rows in order.
int NthConfirmed(int n)
{
    int seen = 0;
    for (int device = 0; device < kDeviceCount; ++device) {
        for (int r = 0; r < kRowCount; ++r) {
            const MachineEntry& e = Lib().rows[r];
            if (e.state == 1 && e.device == device && Lib().devices[device].registered) {
                if (seen == n)
                    return r;
                ++seen;
            }
        }
    }
    return -1;
}

int ConfirmedRow(int rowId)
{
    if (rowId < 1000 || rowId >= 1000 + kRowCount)
        return -1;
    const MachineEntry& e = Lib().rows[rowId - 1000];
    // The test for a negative device must come before the lookup, since it is used as an array
    // index.
    if (e.state != 1 || e.device < 0 || !Lib().devices[e.device].registered)
        return -1;
    return rowId - 1000;
}

} // namespace

} // namespace ormawire

using namespace ormawire;

extern "C" {

// Returns the number of confirmed projectors, 0 also when a request could not be sent, -2 when no
// device is registered or open, and -3 after a cancel.
int ConnectPj(int waitMs, int answerWaitMs)
{
    if (const int common = CommonCheck())
        return common;
    Library& lib = Lib();
    for (int i = 0; i < kDeviceCount; ++i) {
        DeviceRecord& d = lib.devices[i];
        if (d.registered && d.IsOpen() && d.machinesHeard)
            FreeRowsOf(i);
    }
    // Clears a cancel left from before, which would otherwise end this search at once.
    lib.cancel = 0;
    int tried = 0;
    bool failed = false;
    for (int i = 0; i < kDeviceCount; ++i) {
        DeviceRecord& d = lib.devices[i];
        if (!d.registered || !d.IsOpen())
            continue;
        ++tried;
        if (SendFrame(i, kRequest, sizeof(kRequest)) < 0)
            failed = true;
    }
    if (tried == 0)
        return -2;
    // One failed send ends the search without waiting, though the requests on the other devices
    // have gone out.
    if (failed)
        return 0;
    // Devices are awaited one after another, so the waits add up: three silent LAN devices at 1000
    // ms take about 3 s.
    for (int i = 0; i < kDeviceCount && !lib.cancel.load(); ++i) {
        DeviceRecord& d = lib.devices[i];
        if (!d.registered || !d.IsOpen())
            continue;
        if (AwaitAnswers(i, waitMs, answerWaitMs) > 0 || d.kind != ORMAWIRE_KIND_SERIAL)
            continue;
        const int inUse = d.settingsSpeed;
        int lastTried = inUse;
        bool found = false;
        // With the port at 9600, the speeds tried are 38400, 19200 and 4800. Each needs a new
        // request, because the first went out at the old speed.
        for (int speed : kRetrySpeeds) {
            if (speed == inUse || lib.cancel.load())
                continue;
            if (Reconfigure(i, speed) != 0)
                break;
            lastTried = speed;
            if (SendFrame(i, kRequest, sizeof(kRequest)) < 0)
                break;
            if (AwaitAnswers(i, waitMs, answerWaitMs) > 0) {
                found = true;
                break;
            }
        }
        // After a fruitless round the port goes back to the speed kept in the record. When a
        // projector answered, the port stays at the speed that worked.
        if (!found && lastTried != d.speed)
            Reconfigure(i, d.speed);
    }
    // Rows confirmed before the cancel are kept; only the return value reports it.
    if (lib.cancel.load()) {
        lib.cancel = 0;
        return -3;
    }
    int total = 0;
    for (int i = 0; i < kDeviceCount; ++i) {
        if (lib.devices[i].registered)
            total += ConfirmedOn(i);
    }
    lib.cancel = 0;
    return total;
}

// Takes either a position from 0 to 255 among the confirmed projectors or a row id from 1000 up;
// what selects the value returned.
int PjInfoGet(int n, int what)
{
    if (const int common = CommonCheck())
        return common;
    int row = -1;
    if (n >= 0 && n <= 255)
        row = NthConfirmed(n);
    else if (n >= 1000 && n < 1000 + kRowCount)
        row = ConfirmedRow(n);
    if (row < 0)
        return -3;
    const MachineEntry& e = Lib().rows[row];
    const DeviceRecord& d = Lib().devices[e.device];
    const unsigned char* m = e.machineData;
    switch (what) {
    case 0: return 1000 + row;
    case 1: return e.projectorId;
    case 2: return e.device;
    // Two flags in one number: 1 for open, 2 for machines heard, so 3 means both.
    case 3: return (d.IsOpen() ? 1 : 0) + (d.machinesHeard ? 2 : 0);
    case 4:
        // Packs 28 bits, so the result is never negative and cannot be mistaken for an error code.
        // With m[11] = 0x34, m[0] = 0x12, m[13] = 0x05, model = 0x60 and m[10] = 0x01 it gives
        // 0x01651234.
        return m[11] | (m[0] << 8) | ((m[13] & 0x0F) << 16) | (((e.model >> 4) & 0x0F) << 20)
               | ((m[10] & 0x0F) << 24);
    default: return -3;
    }
}

int MachineTableGet(int rowId, unsigned char* data16)
{
    if (const int common = CommonCheck())
        return common;
    const int row = ConfirmedRow(rowId);
    if (row < 0)
        return -3;
    // A null buffer only checks that the id is confirmed; otherwise it needs room for 16 bytes.
    if (data16)
        std::memcpy(data16, Lib().rows[row].machineData, 16);
    return 0;
}

int DeviceIdGet(int rowId)
{
    if (const int common = CommonCheck())
        return common;
    const int row = ConfirmedRow(rowId);
    return row < 0 ? -3 : Lib().rows[row].device;
}

// Also lists rows not confirmed yet, whose ids the other exports refuse with -3. A null ids just
// counts, so a caller can size the array first.
int ConnectPjIdListGet(int index, int* ids)
{
    if (const int common = CommonCheck())
        return common;
    const int16_t i = static_cast<int16_t>(index);
    if (i < 0 || i >= kDeviceCount)
        return -3;
    if (!Lib().devices[i].registered)
        return -4;
    int count = 0;
    for (int r = 0; r < kRowCount; ++r) {
        const MachineEntry& e = Lib().rows[r];
        if ((e.state == 0 || e.state == 1) && e.device == i) {
            if (ids)
                ids[count] = 1000 + r;
            ++count;
        }
    }
    return count;
}

int CommSpeedGet(int index)
{
    if (const int common = CommonCheck())
        return common;
    DeviceRecord* d = nullptr;
    if (const int bad = CheckSerial(index, &d))
        return bad;
    return d->machinesHeard ? d->settingsSpeed : d->speed;
}

int CommSpeedSet(int index, const char* speed)
{
    if (const int common = CommonCheck())
        return common;
    DeviceRecord* d = nullptr;
    if (const int bad = CheckSerial(index, &d))
        return bad;
    // Null or text without a leading number gives 0. The value is not checked here;
    // SerialConfigure refuses unknown speeds, but only on the last path below.
    const int value = speed ? static_cast<int>(std::strtol(speed, nullptr, 10)) : 0;
    // Until a machine has been heard only the record changes, even if the port is open.
    // CommSpeedGet picks between the two fields by the same test.
    if (!d->machinesHeard) {
        d->speed = value;
        return 0;
    }
    if (!d->IsOpen()) {
        d->settingsSpeed = value;
        return 0;
    }
    // Repeats the cast in CheckSerial so that both act on the same device. Any configuration error
    // becomes -5.
    return Reconfigure(static_cast<int16_t>(index), value) == 0 ? 0 : -5;
}

} // extern "C"
