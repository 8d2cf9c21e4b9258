// The settings exports: answer time-outs, resend counts, LAN recovery,
// per-handle results and system errors, the message display and its
// language, and the USB projector list of Ormawire.
#include <cstring>

#include "libs/ormalink/Internal.h"
#include "libs/ormawire/ormawire.h"

using namespace ormalink;

extern "C" {

// One value for serial, LAN and USB alike. A negative time returns -1 and changes nothing.
int PJCommDevSetAckTimeout(int ms)
{
    Library& lib = Lib();
    lib.lanFlag = false;
    int result = -1;
    if (ms >= 0) {
        for (int& t : lib.ackTimeout)
            t = ms;
        result = 0;
    }
    MessageHook(19, result);
    return result;
}

int PJCommDevSetAckTimeoutAndReSendCount(int kind, int ms, int count)
{
    if (kind < ORMALINK_KIND_SERIAL || kind > ORMALINK_KIND_USB)
        return -1;
    Library& lib = Lib();
    // A negative time or count leaves that setting as it is, so one of them can be changed alone.
    if (ms >= 0)
        lib.ackTimeout[kind] = ms;
    if (count >= 0)
        lib.resendCount[kind] = count;
    return 0;
}

// Counts repeats, not sends: 2 allows three sends on a serial line. On LAN it stretches the
// deadline of the whole transaction instead.
int PJSetCommDevReSendCounter(int count)
{
    if (count < 0 || count > 99)
        return -1;
    for (int& c : Lib().resendCount)
        c = count;
    return 0;
}

int PJSetLanRecoveryParameter(int count, int waitMs)
{
    if (count < 1 || count > 99 || waitMs < 0)
        return -9;
    // The count is how often a LAN recovery closes and reopens the connection, the wait the pause
    // between closing and reopening. Refused values change neither.
    Lib().lanRecoveryCount = count;
    Lib().lanRecoveryWait = waitMs;
    return 0;
}

int PJGetFunctionResult(int handle)
{
    SetLanFlagFromHandle(handle);
    const int result = ResultOf(handle);
    MessageHook(20, result);
    return result;
}

// The tick stamped when a transaction to this handle last started; 0 for a handle out of range.
int PJGetConnectLogTime(int handle)
{
    if (handle < 0 || handle >= kHandleCount)
        return 0;
    return static_cast<int>(Lib().ticks[handle]);
}

int PJCommDevGetLastError(int handle)
{
    Library& lib = Lib();
    int result;
    if (handle == -1) {
        lib.lanFlag = false;
        int ids[256];
        // Asking for every device gives no single error: each open device gets the result -2,
        // which is also returned.
        const int count = OpenDeviceIdGet(ids);
        for (int i = 0; i < count; ++i)
            SetResult(ids[i], -2);
        result = -2;
    } else {
        int device = handle;
        // 10000 stands for the last connection in the table; with an empty table the answer is -2.
        if (handle == 10000)
            device = lib.connectionCount > 0 ? lib.connections[lib.connectionCount - 1].handle : -1;
        SetLanFlagFromHandle(device);
        result = device < 0 ? -2 : LastErrorGet(device);
    }
    MessageHook(18, result);
    return result;
}

int PJCommDevSetErrorMessageDisplay(int on, int owner, const char* caption)
{
    Library& lib = Lib();
    lib.lanFlag = false;
    int result = 0;
    // Without the dialog module the display is turned off, and owner and caption keep their former
    // values.
    if (on == 1 && !LoadDialogModule()) {
        lib.display = false;
        result = -1;
    } else {
        lib.owner = owner;
        lib.display = on == 1;
        if (caption) {
            std::strncpy(lib.caption, caption, kMaxCaption);
            // strncpy writes no 0 byte when the caption has kMaxCaption characters or more, so the
            // end is set here.
            lib.caption[kMaxCaption] = '\0';
        } else {
            lib.caption[0] = '\0';
        }
    }
    MessageHook(21, result);
    return result;
}

int PJCommDevSetNoErrorMessage(int code, int remove)
{
    Library& lib = Lib();
    int at = -1;
    for (int i = 0; i < lib.noMessageCount; ++i) {
        if (lib.noMessage[i] == code) {
            at = i;
            break;
        }
    }
    if (remove == 0) {
        // A code is stored once; when the list is full a new one is dropped, and the result is
        // still 0.
        if (at < 0 && lib.noMessageCount < kNoMessageMax)
            lib.noMessage[lib.noMessageCount++] = code;
    } else if (at >= 0) {
        // Closes the gap and keeps the order: removing 5 from 3, 5, 7 leaves 3, 7.
        for (int i = at + 1; i < lib.noMessageCount; ++i)
            lib.noMessage[i - 1] = lib.noMessage[i];
        --lib.noMessageCount;
    }
    return 0;
}

int PJSetDllLanguage(int language)
{
    static const int kBases[7] = {4000, 0, 8000, 12000, 16000, 20000, 24000};
    if (language < 0 || language > 6)
        return -9;
    const DialogModule* module = LoadDialogModule();
    if (!module || !module->setDllLanguage)
        return -21;
    // The base is stored only once the module is known to take it, so the library and the dialogs
    // stay in the same language. Language 0 has base 4000 and language 1 has base 0.
    Lib().languageBase = kBases[language];
    module->setDllLanguage(kBases[language]);
    return 0;
}

// This and the three exports below pass Ormawire's answer through unchanged, without touching the
// LAN flag or the message hook.
int USBStart(void)
{
    return _USBStart();
}
int USBConnectPjGet(void)
{
    return _USBConnectPjGet();
}
int USBConnectPjUpdate(void)
{
    return _USBConnectPjUpdate();
}
int USBConnectPjChangeCheck(void)
{
    return _USBConnectPjChangeCheck();
}

int Demo_USBPjCountSet(int, int)
{
    return -1;
}

} // extern "C"
