// The connection table, opening (blocking or with a background LAN
// connect), the open-status checks with and without the connect dialog,
// closing, the serial control lines and the exit procedure.
#include <cstdlib>
#include <cstring>
#include <string>

#include "libs/ormalink/Internal.h"
#include "libs/ormawire/ormawire.h"

namespace ormalink {

namespace {

// OpenDevice and OpenDeviceStsCheck give this value while a connect still runs; it is a state to
// wait on, not a failure.
constexpr int kWireConnecting = 2009;
const char kSerialPrefix[] = "\\\\.\\";

// A dotted text of four decimal numbers 0..255 (digits and exactly three
// points) without its leading zeros; any other text unchanged.
std::string RewriteAddress(const std::string& text)
{
    int parts[4] = {};
    int part = 0;
    int digits = 0;
    for (char c : text) {
        if (c == '.') {
            // An empty group ("1..2.3") or a fourth point ends the rewrite, which also keeps part
            // within 0..3 for the array.
            if (digits == 0 || ++part > 3)
                return text;
            digits = 0;
        } else if (c >= '0' && c <= '9') {
            parts[part] = parts[part] * 10 + (c - '0');
            // Tested after each digit, so the number cannot overflow: it reaches 2559 at most
            // before the return.
            if (parts[part] > 255)
                return text;
            ++digits;
        } else {
            return text;
        }
    }
    if (part != 3 || digits == 0)
        return text;
    return std::to_string(parts[0]) + '.' + std::to_string(parts[1]) + '.' +
           std::to_string(parts[2]) + '.' + std::to_string(parts[3]);
}

// Removes an older entry of the same handle first, so a handle stands in the table at most once.
// With a full table the handle stays unregistered and ConnectionKind answers -1 for it.
void AddConnection(int handle, int kind)
{
    Library& lib = Lib();
    RemoveConnection(handle);
    if (lib.connectionCount >= kHandleCount)
        return;
    Connection& c = lib.connections[lib.connectionCount++];
    c.handle = handle;
    c.kind = kind;
    c.closing = 0;
}

// Only sets a flag. The entry and its device data stay until the next PJCommDevOpen sweeps them,
// so a failed handle can still be looked up.
void MarkClosing(int handle)
{
    if (Connection* c = FindConnection(handle))
        c->closing = 1;
}

// Unregisters every connection whose open failed.
void RemoveClosingConnections()
{
    Library& lib = Lib();
    // Compacts in place: kept never runs ahead of i, so no entry is overwritten before it has been
    // read.
    int kept = 0;
    for (int i = 0; i < lib.connectionCount; ++i) {
        const Connection c = lib.connections[i];
        if (c.closing) {
            if (c.handle >= 0)
                DeleteDeviceData(c.handle);
            continue;
        }
        lib.connections[kept++] = c;
    }
    lib.connectionCount = kept;
}

// Zero means that no system error was recorded, and a reconnect is tried then too.
bool IsResetOrNone(int systemError)
{
    return systemError == kConnectionReset || systemError == 0;
}

// The reconnect step of the connect dialog wait: false when it gives up.
bool ReconnectStep(int handle)
{
    if (!IsResetOrNone(LastErrorGet(handle)))
        return false;
    // True without a new attempt means "keep waiting"; attempts are spaced by lanRecoveryWait.
    if (!SlotPassed(kSlotReconnect))
        return true;
    SetSlot(kSlotReconnect, Lib().lanRecoveryWait);
    // The connection lives on: it must not be swept away by the next open.
    if (Connection* c = FindConnection(handle))
        c->closing = 0;
    return OpenDevice(handle, 0) == kWireConnecting;
}

// Waits for the pending LAN connect. Returns 0 once open, -99 after a cancel or close, -17 if the
// connect dialog cannot be opened, -21 if the dialog module lacks a needed function, and otherwise
// the result of CheckOpenStatus.
int CheckOpenStatusDialog(int handle, int delayMs)
{
    Library& lib = Lib();
    // Address, port and time limits are kept for one LAN connect only; any other handle gets a
    // single check, which may answer -1.
    if (handle != lib.pendingHandle)
        return CheckOpenStatus(handle);
    if (delayMs != 0 && SlotPassed(kSlotPendingOpen)) {
        const int status = CheckOpenStatus(handle);
        if (status != -1)
            return status;
    }
    // The dialog opens only after this slot has passed, so a connect that finishes sooner shows
    // none.
    SetSlot(kSlotDialogShow, delayMs);
    const DialogModule* module = LoadDialogModule();
    if (!module || !module->openConnectDialog || !module->checkConnectDialog ||
        !module->closeConnectDialog || !module->checkIndicDialog)
        return -21;
    if (lib.closeRequested)
        return -99;
    // A further LAN open overwrites the pending fields, so the loop uses its own copies.
    const std::string address = lib.pendingAddress;
    const int port = lib.pendingPort;
    for (;;) {
        if (!lib.dialogShown && SlotPassed(kSlotDialogShow)) {
            const int opened = module->openConnectDialog(address.c_str(), port);
            if (opened == -2) {
                LastErrorSet(handle);
                return -17;
            }
            if (opened != 0)
                return -17;
            lib.dialogShown = true;
        }
        const int status = CheckOpenStatus(handle);
        // The order of the tests matters: ReconnectStep runs only for a failed open whose time
        // limit has not passed. If it returns true, the loop goes on as if the connect were still
        // running.
        if (status != -1 &&
            (status == 0 || SlotPassed(kSlotPendingOpen) || !ReconnectStep(handle))) {
            if (lib.dialogShown) {
                module->closeConnectDialog();
                lib.dialogShown = false;
            }
            return status;
        }
        if (lib.dialogShown && module->checkConnectDialog() == 1) {
            ExcuteCancel();
            // Cleared before CloseConnection, which would otherwise call closeConnectDialog as
            // well.
            lib.dialogShown = false;
            CloseConnection(handle);
            return -99;
        }
        int state = 0;
        // Asked in every round that gets this far, whether or not the connect dialog is shown; -2
        // is handled as a cancel.
        if (module->checkIndicDialog(&state) == -2) {
            ExcuteCancel();
            if (lib.dialogShown) {
                module->closeConnectDialog();
                lib.dialogShown = false;
            }
            CloseConnection(handle);
            return -99;
        }
        PumpAndSleep(Timing(ORMALINK_T_DIALOG_POLL));
        // CloseConnection raises this flag after closing the dialog and then closes the device
        // itself, so nothing is left to undo here.
        if (lib.closeRequested)
            return -99;
    }
}

// The caller supplies the code pair: with 5 and 6, on = 1 sends 5 and on = 0 sends 6. Results -1
// and -2 leave the recorded result of the handle as it was.
int SetControlLine(int handle, int on, int setCode, int clearCode)
{
    if (on != 0 && on != 1)
        return -9;
    const int result = EscapeCommFunc(handle, on ? setCode : clearCode);
    if (result == 0) {
        SetResult(handle, 0);
        return 0;
    }
    if (result == -6) {
        SetResult(handle, -10);
        return -10;
    }
    if (result == -4)
        return -1;
    return -2;
}

} // namespace

// The pointer leads into the table itself. Removing entries moves later ones down, so it must not
// be kept across a removal.
Connection* FindConnection(int handle)
{
    Library& lib = Lib();
    for (int i = 0; i < lib.connectionCount; ++i) {
        if (lib.connections[i].handle == handle)
            return &lib.connections[i];
    }
    return nullptr;
}

// Touches the table only, not the device data; the remaining entries keep their order.
void RemoveConnection(int handle)
{
    Library& lib = Lib();
    int kept = 0;
    for (int i = 0; i < lib.connectionCount; ++i) {
        if (lib.connections[i].handle != handle)
            lib.connections[kept++] = lib.connections[i];
    }
    lib.connectionCount = kept;
}

int ConnectionKind(int handle)
{
    const Connection* c = FindConnection(handle);
    return c ? c->kind : -1;
}

void SetLanFlagFromHandle(int handle)
{
    Lib().lanFlag = ConnectionKind(handle) == ORMALINK_KIND_LAN;
}

// Answers 0 for open and -1 for still connecting. Any other result is final: it is recorded and
// the entry is marked for removal.
int CheckOpenStatus(int handle)
{
    const int status = OpenDeviceStsCheck(handle);
    if (status == 0) {
        SetResult(handle, 0);
        return 0;
    }
    const int result = WireResult(status);
    if (result == -1)
        return -1;
    SetResult(handle, -2);
    MarkClosing(handle);
    return result;
}

int CloseConnection(int handle)
{
    Library& lib = Lib();
    // From here on CheckOpenStatusDialog treats the handle like any other that is not pending.
    if (handle == lib.pendingHandle)
        lib.pendingHandle = -1;
    if (handle == lib.dialogHandle) {
        if (lib.dialogShown) {
            const DialogModule* module = LoadDialogModule();
            if (module && module->closeConnectDialog)
                module->closeConnectDialog();
            lib.dialogShown = false;
        }
        // Makes a running CheckOpenStatusDialog for this handle return -99 at its next test.
        lib.closeRequested = true;
    }
    // Ormawire reports 2009 for any device while its one LAN worker runs:
    // only a LAN connection's close may cancel the connect.
    // The cancel's pause does not end the connect: the worker sees the flag
    // at its next step, which on a loaded machine comes later, and until
    // then it may still open the device record deleted below and keeps the
    // worker busy for the next open. It always ends soon after a cancel.
    if (ConnectionKind(handle) == ORMALINK_KIND_LAN &&
        OpenDeviceStsCheck(handle) == kWireConnecting) {
        ExcuteCancel();
        while (OpenDeviceStsCheck(handle) == kWireConnecting)
            PumpAndSleep(1);
    }
    int result;
    switch (CloseDevice(handle)) {
    case 0: result = 0; break;
    case -1:
    case -2: result = -1; break;
    case -3: result = -2; break;
    default: result = -3; break;
    }
    // Only a device index: -1 would unregister every device.
    if (handle >= 0 && handle <= 255) {
        // A failed delete shows in the result only if CloseDevice succeeded; an earlier error
        // takes precedence.
        if (DeleteDeviceData(handle) != 0 && result == 0)
            result = -3;
    }
    // Has to follow the ConnectionKind test above, which needs the entry.
    RemoveConnection(handle);
    SetResult(handle, -2);
    return result;
}

void ExitProc()
{
    Library& lib = Lib();
    if (lib.indicShown && DialogModuleLoaded()) {
        const DialogModule* module = LoadDialogModule();
        if (module && module->closeIndicDialog)
            module->closeIndicDialog();
        lib.indicShown = false;
        SleepMs(Timing(ORMALINK_T_EXIT_WAIT));
    }
    // Comes after closeIndicDialog, which is called through the module's own pointer.
    UnloadDialogModule();
    ExitTransfers();
    ExitFolders();
}

} // namespace ormalink

using namespace ormalink;

extern "C" {

// Returns the handle both for an open device and for a connect running in the background; the
// recorded result, 0 or -1, tells them apart. Failures are negative.
int PJCommDevOpen(int kind, const char* name, const char* parameter, int wait)
{
    Library& lib = Lib();
    lib.lanFlag = kind == ORMALINK_KIND_LAN;
    int result;
    if (kind < ORMALINK_KIND_SERIAL || kind > ORMALINK_KIND_USB) {
        result = -10;
    } else {
        // Entries of earlier failed opens give up their device data before a new device is
        // appended.
        RemoveClosingConnections();
        std::string device = name ? name : "";
        if (kind == ORMALINK_KIND_SERIAL) {
            if (device.compare(0, std::strlen(kSerialPrefix), kSerialPrefix) != 0)
                device = kSerialPrefix + device;
        } else if (kind == ORMALINK_KIND_LAN) {
            device = RewriteAddress(device);
        }
        // Measured after the prefix was added, so its four characters count towards the limit.
        if (device.size() > static_cast<size_t>(kMaxDeviceName)) {
            result = -12;
        } else {
            const int handle = AppendDeviceData(kind, device.c_str(), parameter ? parameter : "");
            if (handle < 0) {
                result = handle == -1 ? -1 : handle == -2 ? -12 : -8;
            } else {
                AddConnection(handle, kind);
                const int opened = OpenDevice(handle, wait);
                if (opened == 0) {
                    lib.ticks[handle] = Tick();
                    SetResult(handle, 0);
                    result = handle;
                } else if (opened == kWireConnecting && !wait) {
                    lib.ticks[handle] = Tick();
                    SetResult(handle, -1);
                    if (kind == ORMALINK_KIND_LAN) {
                        lib.pendingHandle = handle;
                        std::strncpy(lib.pendingAddress, device.c_str(), kMaxDeviceName);
                        // strncpy writes no terminator when the name fills all kMaxDeviceName
                        // characters.
                        lib.pendingAddress[kMaxDeviceName] = '\0';
                        lib.pendingPort = static_cast<uint16_t>(
                            std::strtoul(parameter ? parameter : "0", nullptr, 10));
                        // The limit covers the first try and all resends: a resend count of 2 and
                        // a timeout of 3000 give 9000.
                        SetSlot(kSlotPendingOpen, (lib.resendCount[ORMALINK_KIND_LAN] + 1) *
                                                      lib.ackTimeout[ORMALINK_KIND_LAN]);
                        SetSlot(kSlotReconnect, lib.lanRecoveryWait);
                    }
                    result = handle;
                } else {
                    lib.ticks[handle] = 0;
                    MarkClosing(handle);
                    result = WireResult(opened);
                }
            }
        }
    }
    if (result < 0 && result != -1)
        EndIndicDialogOnFailure();
    MessageHook(1, result);
    return result;
}

int PJCommDevCheckOpenStatus(int handle)
{
    SetLanFlagFromHandle(handle);
    const int result = CheckOpenStatus(handle);
    // With -1 the connect is still under way, so the indic dialog stays.
    if (result < 0 && result != -1)
        EndIndicDialogOnFailure();
    MessageHook(2, result);
    return result;
}

int PJCommDevCheckOpenStatusDialog(int handle, int delayMs)
{
    Library& lib = Lib();
    SetLanFlagFromHandle(handle);
    lib.dialogBusy = true;
    lib.dialogHandle = handle;
    // A flag left from an earlier wait would end this one at once with -99.
    lib.closeRequested = false;
    const int result = CheckOpenStatusDialog(handle, delayMs);
    lib.dialogBusy = false;
    if (result < 0)
        EndIndicDialogOnFailure();
    MessageHook(28, result);
    return result;
}

int PJCommDevClose(int handle)
{
    // Has to precede CloseConnection, which unregisters the handle and with it the kind.
    SetLanFlagFromHandle(handle);
    const int result = CloseConnection(handle);
    MessageHook(3, result);
    return result;
}

int PJCommDevSetDTR(int handle, int on)
{
    SetLanFlagFromHandle(handle);
    const int result = SetControlLine(handle, on, 5, 6);
    MessageHook(30, result);
    return result;
}

int PJCommDevSetRTS(int handle, int on)
{
    SetLanFlagFromHandle(handle);
    const int result = SetControlLine(handle, on, 3, 4);
    MessageHook(31, result);
    return result;
}

int PJExitProcDll(void)
{
    ExitProc();
    return 0;
}

// Returns the number of entries for any position, so -1 serves to ask for the count alone. Outside
// the table the outputs stay unchanged, and null outputs are skipped.
int OrmalinkConnectionGet(int position, int* handle, int* kind, int* closing)
{
    const Library& lib = Lib();
    if (position >= 0 && position < lib.connectionCount) {
        const Connection& c = lib.connections[position];
        if (handle)
            *handle = c.handle;
        if (kind)
            *kind = c.kind;
        if (closing)
            *closing = c.closing;
    }
    return lib.connectionCount;
}

} // extern "C"
