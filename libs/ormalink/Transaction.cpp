// The transaction engine: frames, targets, transmit and receive, resending
// on serial and USB lines, the LAN transaction with its recovery, the raw
// exchange, answer decoding, the mapping of Ormawire's error numbers and the
// any-command exports.
#include <algorithm>
#include <cstring>

#include "libs/ormalink/Internal.h"
#include "libs/ormawire/ormawire.h"

namespace ormalink {

namespace {

// Ormawire's status for a connection still being made; WireResult turns it into -1.
constexpr int kWireConnecting = 2009;
// Receive gives up only after this many polls, so even a time-out of 0 looks for an answer several
// times.
constexpr int kMinPolls = 10;
constexpr int kWireListSize = 256;
constexpr int kRawBufferSize = 8208; // what Ormawire's raw receive may write

// What the receive awaits.
struct Expectation
{
    // With raw set, whatever bytes arrive are the answer and the class and code below are not
    // used.
    bool raw = false;
    int idleMs = 0;
    uint8_t answerClass = 0;
    uint8_t answerCode = 0;
    bool inputSelect = false;
};

Expectation ExpectFor(const CommandRow* row)
{
    Library& lib = Lib();
    Expectation e;
    if (row) {
        e.answerClass = row->answerClass;
        e.answerCode = row->answerCode;
        // The input selection is refused by an answer with data byte FFh.
        e.inputSelect = row->classByte == 0x02 && row->code == 0x03;
    } else {
        // Without a row the answer is derived from the frame itself: class 02h awaits 22h with the
        // same code. The frame must therefore be in the send buffer before this is called.
        e.answerClass = static_cast<uint8_t>(lib.sendBuffer[0] | 0x20);
        e.answerCode = lib.sendBuffer[1];
    }
    return e;
}

Expectation ExpectRaw(int idleMs)
{
    Expectation e;
    e.raw = true;
    e.idleMs = idleMs;
    return e;
}

// Resolves the targets of handle into the target list. 0, or a result.
int ResolveTargets(int handle)
{
    Library& lib = Lib();
    int ids[kWireListSize];
    int count = OpenDeviceIdGet(ids);
    if (count <= 0 && count != -1) {
        // Only a single handle is waited for; with no device open, a send to every device fails at
        // once.
        if (handle == -1)
            return -2;
        // Gives a connection being made up to 100 waits, 5 seconds at the default 50 ms. While it
        // is still connecting the list of open devices is not read again.
        for (int i = 0; i < 100; ++i) {
            PumpAndSleep(Timing(ORMALINK_T_TARGET_WAIT));
            if (OpenDeviceStsCheck(handle) == kWireConnecting)
                continue;
            count = OpenDeviceIdGet(ids);
            if (count > 0 || count == -1)
                break;
        }
    }
    if (count == -1)
        return -1;
    if (count > kHandleCount)
        return -199;
    if (count <= 0)
        return -2;
    // The ids index the per-handle arrays later on, so one out of range refuses the whole list
    // before any target is stored.
    for (int i = 0; i < count; ++i) {
        if (ids[i] < 0 || ids[i] >= kHandleCount)
            return -199;
    }
    lib.targetCount = 0;
    if (handle == -1) {
        for (int i = 0; i < count; ++i)
            lib.targets[lib.targetCount++] = ids[i];
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        if (ids[i] == handle) {
            lib.targets[lib.targetCount++] = handle;
            return 0;
        }
    }
    return -2;
}

void StampTargets()
{
    Library& lib = Lib();
    const uint32_t now = Tick();
    for (int i = 0; i < lib.targetCount; ++i)
        lib.ticks[lib.targets[i]] = now;
}

// The first non-zero result of the targets; 0 when all are 0.
int TargetsResult()
{
    Library& lib = Lib();
    for (int i = 0; i < lib.targetCount; ++i) {
        const int r = ResultOf(lib.targets[i]);
        if (r != 0)
            return r;
    }
    return 0;
}

// Sends the send buffer to handle (-1: every open device). True when it
// went out to at least one target.
bool Transmit(int handle)
{
    Library& lib = Lib();
    if (TransferData(handle, lib.sendBuffer, lib.sendLength) == 0) {
        // A result of 0 marks the target as awaiting its answer; Receive skips targets with any
        // other result.
        for (int i = 0; i < lib.targetCount; ++i)
            SetResult(lib.targets[i], 0);
        return true;
    }
    bool sent = false;
    // The send failed for at least one target, so each is asked for its own state. Those that
    // failed get -4 and are not waited for.
    for (int i = 0; i < lib.targetCount; ++i) {
        const int t = lib.targets[i];
        if (TransferProcStsGet(t) == 0) {
            SetResult(t, 0);
            sent = true;
        } else {
            SetResult(t, -4);
        }
    }
    return sent;
}

// Waits for the answers of the targets whose result is 0 (and, with a mask,
// whose mask entry is set). 0 when none is pending any more; -3 when the
// wait ran out (those targets get -3).
int Receive(const Expectation& e, int timeoutMs, const bool* mask = nullptr)
{
    Library& lib = Lib();
    // Cleared first, so that after a time-out the previous exchange's answer is not taken for this
    // one.
    lib.answerLength = 0;
    bool pending[kHandleCount];
    int pendingCount = 0;
    for (int i = 0; i < lib.targetCount; ++i) {
        pending[i] = ResultOf(lib.targets[i]) == 0 && (!mask || mask[i]);
        if (pending[i])
            ++pendingCount;
    }
    if (pendingCount == 0)
        return 0;
    // A raw receive must last at least as long as the silence that ends it.
    const int wait = e.raw ? std::max(timeoutMs, e.idleMs) : timeoutMs;
    SetSlot(kSlotReceive, wait);
    static unsigned char buffer[kRawBufferSize];
    int polls = 0;
    for (;;) {
        for (int i = 0; i < lib.targetCount && pendingCount > 0; ++i) {
            if (!pending[i])
                continue;
            const int t = lib.targets[i];
            const int n = e.raw ? _ReceiveData2(t, 0, buffer, e.idleMs) : ReceiveData(t, 0, buffer);
            ++polls;
            if (n == 0)
                continue;
            if (n < 0) {
                // A line failure ends the wait for this target only. It is kept in the target's
                // result, while the function itself still returns 0; callers have to read the
                // results.
                SetResult(t, (n == -1 || n == -4) ? -1 : (n == -2 || n == -3) ? -2 : -5);
                pending[i] = false;
                --pendingCount;
                continue;
            }
            const int length = std::min(n, kAnswerBufferSize);
            if (e.raw) {
                LastErrorSet(t);
                std::memcpy(lib.answer, buffer, static_cast<size_t>(length));
                lib.answerLength = length;
                pending[i] = false;
                --pendingCount;
                continue;
            }
            const int decoded = DecodeAnswer(buffer, n, e.answerClass, e.answerCode, e.inputSelect);
            // A frame that belongs to another command is dropped, and the wait goes on within the
            // same deadline.
            if (decoded == 1)
                continue;
            // There is one answer buffer for all targets; with several, the bytes of the last one
            // to answer remain.
            std::memcpy(lib.answer, buffer, static_cast<size_t>(length));
            lib.answerLength = length;
            if (decoded == 0)
                LastErrorSet(t);
            else
                SetResult(t, decoded);
            pending[i] = false;
            --pendingCount;
        }
        if (pendingCount == 0)
            return 0;
        // Polls are counted over all targets, and both conditions must hold before the pending
        // ones get -3.
        if (SlotPassed(kSlotReceive) && polls >= kMinPolls) {
            for (int i = 0; i < lib.targetCount; ++i) {
                if (pending[i])
                    SetResult(lib.targets[i], -3);
            }
            return -3;
        }
        Pump();
        // An empty serial poll returns at once: do not spin.
        SleepMs(1);
    }
}

// The slot-1 deadline ran out during a recovery.
int RecoveryOutOfTime(int handle)
{
    // A result that already names a failure is kept; -3 is set only where there is none yet.
    if (ResultOf(handle) == 0)
        SetResult(handle, -3);
    return -1;
}

bool IsResetOrRefused(int systemError)
{
    return systemError == kConnectionReset || systemError == kConnectionRefused;
}

// Closes and reopens a LAN connection. 0 open again; -1 out of time; -2
// the failure is not one a reconnect mends.
int Recover(int handle, bool forced)
{
    Library& lib = Lib();
    // A forced run follows a time-out, where no system error need exist. Otherwise only a reset or
    // refused connection is worth reopening.
    if (!forced && !IsResetOrRefused(LastErrorGet(handle)))
        return -2;
    if (SlotPassed(kSlotLan))
        return RecoveryOutOfTime(handle);
    CloseDevice(handle);
    uint32_t attempt = Tick();
    SleepMs(lib.lanRecoveryWait);
    Connection* c = FindConnection(handle);
    if (!c)
        return -2;
    c->closing = 0;
    OpenDevice(handle, 0);
    for (;;) {
        const int status = OpenDeviceStsCheck(handle);
        if (status == 0)
            return 0;
        // -1 means the connection is still being made, so the loop only polls on. Anything else is
        // a failed attempt, repeated only after another reset or refusal.
        if (WireResult(status) != -1) {
            if (!IsResetOrRefused(LastErrorGet(handle)))
                return -2;
            CloseDevice(handle);
            // Keeps the pause between attempts counted from the start of the last one. The signed
            // difference stays right when the tick counter wraps: from FFFFFFF0h to 10h is 32.
            while (static_cast<int32_t>(Tick() - attempt) < lib.lanRecoveryWait &&
                   !SlotPassed(kSlotLan))
                SleepMs(
                    std::min(Timing(ORMALINK_T_RECOVERY_RETRY), std::max(1, lib.lanRecoveryWait)));
            attempt = Tick();
            OpenDevice(handle, 0);
        }
        if (SlotPassed(kSlotLan))
            return RecoveryOutOfTime(handle);
        PumpAndSleep(Timing(ORMALINK_T_RECOVERY_POLL));
    }
}

// Runs the recovery count times in a row: every run closes and reopens.
// The cause of the failure is judged once, by the first run: a reconnect
// clears the device's system error, so later runs of the series would
// otherwise never find the reset that started it.
bool RecoverRuns(int handle, bool forced)
{
    for (int i = 0; i < Lib().lanRecoveryCount; ++i) {
        if (Recover(handle, forced || i > 0) != 0)
            return false;
    }
    return true;
}

int LanTransaction(int handle, const Expectation& e, int timeoutMs, bool wait)
{
    Library& lib = Lib();
    if (e.raw && e.idleMs > timeoutMs)
        timeoutMs = e.idleMs;
    // One deadline for the whole transaction with all its recoveries, never renewed in the loop: 2
    // resends and 3000 ms give 9000 ms. Recover checks it, which is what ends the loop on a dead
    // line.
    SetSlot(kSlotLan, (lib.resendCount[ORMALINK_KIND_LAN] + 1) * timeoutMs);
    for (;;) {
        if (!Transmit(handle)) {
            if (!RecoverRuns(handle, false))
                return -1;
            continue;
        }
        if (!wait)
            return 0;
        const int received = Receive(e, timeoutMs);
        const int result = ResultOf(handle);
        // Results from -100 down are refusals sent by the projector: the line works, so repeating
        // would not help. Those from -1 to -99 are failures of the line and lead to a recovery.
        if (received == 0 && (result >= 0 || result <= -100))
            return 0;
        // After a time-out the reconnect is forced; other failures must show a reset or refusal
        // first.
        if (!RecoverRuns(handle, received == -3))
            return -1;
    }
}

// Sends again only after a time-out; a refusal or a line failure ends the attempts. The outcome is
// in the target's result, not in the return value.
int SerialTransaction(int handle, const Expectation& e, int timeoutMs, bool wait, int attempts)
{
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (!Transmit(handle) || !wait)
            break;
        if (Receive(e, timeoutMs) != -3)
            break;
    }
    return 0;
}

// Targets may be of different kinds, so the slowest one sets the wait. The -1 that asks for the
// default never wins against the stored times.
int LargestTimeout(int timeoutMs)
{
    const Library& lib = Lib();
    return std::max({timeoutMs, lib.ackTimeout[0], lib.ackTimeout[1], lib.ackTimeout[2]});
}

// Runs the send buffer to the targets of handle.
int Run(int handle, const Expectation& e, int timeoutMs, bool wait)
{
    Library& lib = Lib();
    lib.answerLength = 0;
    const int resolved = ResolveTargets(handle);
    if (resolved < 0)
        return resolved;
    StampTargets();
    if (lib.targetCount == 1) {
        const int target = lib.targets[0];
        const int kind = ConnectionKind(target);
        if (kind < 0)
            return -2;
        if (timeoutMs < 0)
            timeoutMs = lib.ackTimeout[kind];
        if (kind == ORMALINK_KIND_LAN) {
            const int lan = LanTransaction(target, e, timeoutMs, wait);
            // A failed LAN transaction never reads as success.
            if (lan < 0 && ResultOf(target) == 0)
                SetResult(target, lan);
        } else {
            // Raw bytes are sent only once, since nothing tells whether repeating them is
            // harmless.
            SerialTransaction(target, e, timeoutMs, wait, e.raw ? 1 : lib.resendCount[kind] + 1);
        }
        return TargetsResult();
    }
    // Several targets share one send and one wait. LAN connections among them get resends like the
    // others, but no recovery.
    timeoutMs = LargestTimeout(timeoutMs);
    const int resends =
        e.raw ? 0 : std::max({lib.resendCount[0], lib.resendCount[1], lib.resendCount[2]});
    if (Transmit(handle) && wait) {
        int received = Receive(e, timeoutMs);
        // A resend round waits only for the targets it resent to: one that
        // has answered is neither sent the command again nor waited for.
        bool resent[kHandleCount];
        for (int made = 0; received == -3 && made < resends; ++made) {
            for (int i = 0; i < lib.targetCount; ++i) {
                const int t = lib.targets[i];
                resent[i] = false;
                // A target whose resend fails keeps its -3 and stays out of the mask, so this
                // round does not wait for it.
                if (ResultOf(t) == -3 && TransferData(t, lib.sendBuffer, lib.sendLength) == 0) {
                    SetResult(t, 0);
                    resent[i] = true;
                }
            }
            received = Receive(e, timeoutMs, resent);
        }
    }
    return TargetsResult();
}

} // namespace

// Builds class, code, projector id, model code with the length's upper 4 bits, the lower 8 bits,
// the data and a checksum over all of these. For 300 data bytes (12Ch) and model code 1 the length
// bytes are 11h and 2Ch, and the frame has 306 bytes.
int BuildFrame(const CommandRow& row, int dataLength, const unsigned char* data)
{
    Library& lib = Lib();
    // Leaves room for the 5 leading bytes and the checksum; longer data is cut off without an
    // error.
    const int n = std::max(0, std::min(dataLength, kSendBufferSize - 6));
    lib.sendBuffer[0] = row.classByte;
    lib.sendBuffer[1] = row.code;
    lib.sendBuffer[2] = row.projectorId;
    lib.sendBuffer[3] =
        static_cast<unsigned char>(((row.modelCode & 0x0F) << 4) | ((n >> 8) & 0x0F));
    lib.sendBuffer[4] = static_cast<unsigned char>(n & 0xFF);
    if (n > 0 && data)
        std::memcpy(lib.sendBuffer + 5, data, static_cast<size_t>(n));
    else if (n > 0)
        std::memset(lib.sendBuffer + 5, 0, static_cast<size_t>(n));
    lib.sendBuffer[n + 5] = static_cast<unsigned char>(CheckSumCal(lib.sendBuffer, n + 5));
    lib.sendLength = n + 6;
    return lib.sendLength;
}

// With a row the data is wrapped into a frame; without one it already is the complete frame and is
// sent as it stands.
int Transaction(int handle, const CommandRow* row, int dataLength, const unsigned char* data,
                int timeoutMs, bool wait)
{
    Library& lib = Lib();
    if (row) {
        BuildFrame(*row, dataLength, data);
    } else {
        const int n = std::max(0, std::min(dataLength, kSendBufferSize));
        // memmove, because data may lie in the send buffer itself.
        if (n > 0 && data)
            std::memmove(lib.sendBuffer, data, static_cast<size_t>(n));
        lib.sendLength = n;
    }
    return Run(handle, ExpectFor(row), timeoutMs, wait);
}

int RawExchange(int handle, int count, const unsigned char* bytes, int timeoutMs, bool wait,
                int idleMs)
{
    Library& lib = Lib();
    const int n = std::max(0, std::min(count, kSendBufferSize));
    if (n > 0 && bytes)
        std::memmove(lib.sendBuffer, bytes, static_cast<size_t>(n));
    lib.sendLength = n;
    return Run(handle, ExpectRaw(idleMs), timeoutMs, wait);
}

// Waits for a further answer without sending. Only targets whose result is 0 are waited for, so a
// caller must reset the result first, as SendBlocks does; otherwise the old result comes straight
// back.
int ReceiveOnly(int handle, const CommandRow* row, int timeoutMs)
{
    Library& lib = Lib();
    const int resolved = ResolveTargets(handle);
    if (resolved < 0)
        return resolved;
    if (timeoutMs < 0) {
        const int kind = lib.targetCount == 1 ? ConnectionKind(lib.targets[0]) : -1;
        timeoutMs = kind >= 0 ? lib.ackTimeout[kind] : LargestTimeout(timeoutMs);
    }
    Receive(ExpectFor(row), timeoutMs);
    return TargetsResult();
}

// Returns 1 for a frame that is not the awaited answer, 0 for the answer, or a negative result for
// a refusal.
int DecodeAnswer(const unsigned char* a, int length, uint8_t expectedClass, uint8_t expectedCode,
                 bool inputSelect)
{
    if (!a || length < 5)
        return 1;
    if (a[0] == expectedClass && a[1] == expectedCode) {
        if (inputSelect && length > 5 && a[5] == 0xFF)
            return -111;
        return 0;
    }
    // A refusal carries the awaited class with the top bit set: where 22h is awaited, A2h with the
    // same code is the refusal.
    if ((a[0] & 0x7F) != expectedClass || a[1] != expectedCode)
        return 1;
    // The two error bytes are at offsets 5 and 6, so a refusal needs at least 7 bytes.
    if (a[4] != 2 || length < 7)
        return -190;
    const int e = a[5];
    const int d = a[6];
    // The first error byte picks the range and the second the place in it: 2 and 5 give -125,
    // while 2 and 19 are past the known details and give -139.
    switch (e) {
    case 0: return d <= 8 ? -100 - d : -109;
    case 1: return d <= 8 ? -110 - d : -119;
    case 2: return d <= 18 ? -120 - d : -139;
    case 3: return d <= 8 ? -140 - d : -149;
    case 4: return d <= 8 ? -150 - d : -159;
    case 5: return d <= 8 ? -160 - d : -169;
    case 6: return -179;
    case 7: return -189;
    default: return -190;
    }
}

// Has no case for success: 0 would come out as -8, so callers test for it first. -1 also covers a
// connection still being made, which Recover relies on to keep polling.
int WireResult(int wireError)
{
    switch (wireError) {
    case 1001: return -2;
    case 1002:
    case 3003:
    case 5004: return -3;
    case 2001: return -4;
    case 2002: return -5;
    case 2003: return -6;
    case 2004: return -7;
    case 2006: return -9;
    case 2009:
    case -1: return -1;
    case 2010: return -99;
    case 3001: return -13;
    case 3002: return -14;
    case 5002:
    case 5003: return -10;
    case -2: return -12;
    default: return -8;
    }
}

const unsigned char* Answer()
{
    return Lib().answer;
}
int AnswerLength()
{
    return Lib().answerLength;
}

} // namespace ormalink

using namespace ormalink;

namespace {

// Copies up to kAnswerBufferSize bytes without knowing the size of the caller's buffer, which must
// be that large. The length is stored only along with an answer buffer.
void CopyAnswer(unsigned char* answer, int* answerLength)
{
    const Library& lib = Lib();
    if (!answer)
        return;
    if (lib.answerLength > 0)
        std::memcpy(answer, lib.answer, static_cast<size_t>(lib.answerLength));
    if (answerLength)
        *answerLength = lib.answerLength;
}

} // namespace

extern "C" {

int PJAnyCommand(int handle, const unsigned char* frame, int length, unsigned char* answer,
                 int* answerLength)
{
    SetLanFlagFromHandle(handle);
    int result;
    if (!frame || length < 1 || length > kSendBufferSize) {
        result = -9;
    } else {
        // A null answer means the frame is only sent and nothing awaited; -1 takes the time-out
        // set for the kind of connection.
        result = Transaction(handle, nullptr, length, frame, -1, answer != nullptr);
        // Also done after a failure, so the caller gets the bytes of a refusal; after a time-out
        // the length is 0.
        CopyAnswer(answer, answerLength);
    }
    MessageHook(29, result);
    return result;
}

int PJAnyCommandEx(int handle, const unsigned char* bytes, int length, unsigned char* answer,
                   int* answerLength, int idleMs)
{
    SetLanFlagFromHandle(handle);
    int result;
    if (!bytes || length < 1 || length > kSendBufferSize) {
        result = -9;
    } else {
        // A negative idle time stands for 50 ms, the silence after which the raw answer counts as
        // complete.
        result =
            RawExchange(handle, length, bytes, -1, answer != nullptr, idleMs < 0 ? 50 : idleMs);
        CopyAnswer(answer, answerLength);
    }
    MessageHook(32, result);
    return result;
}

int OrmalinkWireResult(int wireError)
{
    return WireResult(wireError);
}

} // extern "C"
