// The library's state, clock, waits and timing table, the dialog module
// and the message hook, load and unload.
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "libs/ormalink/Internal.h"
#include "libs/ormawire/ormawire.h"

namespace ormalink {

namespace {

constexpr int kTimingDefaults[ORMALINK_T_COUNT] = {400, 250, 100, 50, 500, 1000, 100};
// Atomic, so an entry can change while another thread reads it. The starting values repeat
// kTimingDefaults, which OrmalinkTimingReset copies back, so the two lists must be kept equal.
std::atomic<int> g_timing[ORMALINK_T_COUNT] = {{400}, {250}, {100}, {50}, {500}, {1000}, {100}};

// The dialog module.
void* g_dialogHandle = nullptr;
DialogModule g_dialog = {};
std::string g_dialogOverride; // empty: the module beside the library

constexpr const char* kDialogModuleName = "libormadisp.so";

// Relies on g_dialogHandle being set. dlsym gives null for a name the module lacks, which is why
// callers test an entry before calling through it.
template <typename T> void Find(T& entry, const char* name)
{
    entry = reinterpret_cast<T>(dlsym(g_dialogHandle, name));
}

} // namespace

std::string OwnFolder()
{
    Dl_info info;
    // The address of a function in this library makes dladdr report the file that holds this code,
    // not the main program.
    if (dladdr(reinterpret_cast<void*>(&OwnFolder), &info) == 0 || !info.dli_fname)
        return std::string();
    std::string path = info.dli_fname;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    // Keeps the slash: "/opt/a/lib.so" gives "/opt/a/", so a file name can be appended directly.
    return path.substr(0, slash + 1);
}

Library::Library()
{
    // The same value ResultOf gives for a handle out of range, so a handle without any operation
    // yet reads like an invalid one.
    for (int& r : results)
        r = -2;
    for (uint32_t& t : ticks)
        t = 0;
}

Library& Lib()
{
    // Built at the first call, so static initializers in other files can use it whatever their
    // order.
    static Library library;
    return library;
}

uint32_t Tick()
{
    using namespace std::chrono;
    // The value wraps after 2^32 ms, about 49.7 days. Compare ticks by unsigned subtraction, which
    // stays right across one wrap.
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int Timing(int entry)
{
    return g_timing[entry].load();
}

void Pump()
{
    Library& lib = Lib();
    if (lib.idle)
        lib.idle(lib.idleContext);
}

void SleepMs(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void PumpAndSleep(int ms)
{
    Pump();
    SleepMs(ms);
}

bool SlotPassed(int slot)
{
    return TimerCheckDll(slot) == -1;
}

void SetSlot(int slot, int ms)
{
    TimerSetDll(slot, ms);
}

void SetResult(int handle, int result)
{
    if (handle >= 0 && handle < kHandleCount)
        Lib().results[handle] = result;
}

int ResultOf(int handle)
{
    if (handle < 0 || handle >= kHandleCount)
        return -2;
    return Lib().results[handle];
}

// ---- Dialog module -------------------------------------------------------

const DialogModule* LoadDialogModule()
{
    // A failed load leaves the handle null, so the next call tries again.
    if (g_dialogHandle)
        return &g_dialog;
    // Always a full path: never the library search path.
    const std::string path =
        g_dialogOverride.empty() ? OwnFolder() + kDialogModuleName : g_dialogOverride;
    // With an empty OwnFolder() the path is the bare module name, which dlopen would look up in
    // its search path; the test for a leading '/' stops that and also refuses a relative override.
    if (path.empty() || path[0] != '/')
        return nullptr;
    // RTLD_NOW makes unresolved symbols fail here instead of in a later call; RTLD_LOCAL keeps the
    // module's symbols from serving other libraries.
    g_dialogHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!g_dialogHandle)
        return nullptr;
    Find(g_dialog.errorMessageBox, "PJDispErrorMessageBox");
    Find(g_dialog.setDllLanguage, "PjDispSetDllLanguage");
    Find(g_dialog.openConnectDialog, "PjDispOpenConnectDialog");
    Find(g_dialog.checkConnectDialog, "PjDispCheckConnectDialog");
    Find(g_dialog.closeConnectDialog, "PjDispCloseConnectDialog");
    Find(g_dialog.openIndicDialog, "PjDispOpenIndicDialog");
    Find(g_dialog.updateStatusIndicDialog, "PjDispUpdateStatusIndicDialog");
    Find(g_dialog.updateBlockIndicDialog, "PjDispUpdateBlockIndicDialog");
    Find(g_dialog.updatePathMsgIndicDialog, "PjDispUpdatePathMsgIndicDialog");
    Find(g_dialog.checkIndicDialog, "PjDispCheckIndicDialog");
    Find(g_dialog.closeIndicDialog, "PjDispCloseIndicDialog");
    return &g_dialog;
}

bool DialogModuleLoaded()
{
    return g_dialogHandle != nullptr;
}

void UnloadDialogModule()
{
    if (g_dialogHandle)
        dlclose(g_dialogHandle);
    g_dialogHandle = nullptr;
    // The old pointers lead into unmapped code once the module is closed. Callers hold a pointer
    // to this same table, so they must call LoadDialogModule again after an unload.
    g_dialog = DialogModule{};
}

bool HasIndicEntries(const DialogModule& m)
{
    return m.openIndicDialog && m.updateStatusIndicDialog && m.updateBlockIndicDialog &&
           m.updatePathMsgIndicDialog && m.checkIndicDialog && m.closeIndicDialog;
}

void EndIndicDialogOnFailure()
{
    if (!Lib().display)
        return;
    const DialogModule* module = LoadDialogModule();
    if (module && HasIndicEntries(*module))
        module->updateBlockIndicDialog(0xFFFF);
}

// ---- Message hook --------------------------------------------------------

void MessageHook(int function, int result)
{
    Library& lib = Lib();
    if (!lib.display)
        return;
    // The list is matched on the result alone, whichever function reports it.
    for (int i = 0; i < lib.noMessageCount; ++i) {
        if (lib.noMessage[i] == result)
            return;
    }
    const DialogModule* module = LoadDialogModule();
    if (!module) {
        // Switching the display off spares every later result another failed load.
        lib.display = false;
        return;
    }
    if (!module->errorMessageBox)
        return;
    int hint = 0;
    if (lib.lanFlag) {
        const bool openFunction = function == 1 || function == 2 || function == 28;
        const bool commandFunction = (function >= 4 && function <= 17) || function == 22 ||
                                     function == 23 || function == 24 || function == 29 ||
                                     function == 32;
        // Needs lanFlag set for the current handle beforehand. With it set, function 4 and result
        // -3 give hint 1, while function 1 and result -3 give 0.
        if (((result == -7 || result == -8) && openFunction) ||
            ((result == -3 || result == -4 || result == -5) && commandFunction))
            hint = 1;
    }
    module->errorMessageBox(function, result, lib.owner, lib.caption, hint);
}

} // namespace ormalink

using namespace ormalink;

namespace {

// Unloading does what PJExitProcDll does.
struct Unloader
{
    // Runs when the library is unloaded or the process ends. Being defined after g_dialogOverride,
    // it is destroyed before that string.
    ~Unloader() { ExitProc(); }
} g_unloader;

} // namespace

extern "C" {

int PJSetIdleCallback(OrmalinkIdleCallback callback, void* context)
{
    Lib().idle = callback;
    Lib().idleContext = context;
    IdleCallbackSet(callback, context);
    return 0;
}

int OrmalinkTimingSet(int entry, int ms)
{
    if (entry < 0 || entry >= ORMALINK_T_COUNT)
        return -1;
    // Swaps in one step and returns the former value, so the caller can restore it later.
    return g_timing[entry].exchange(ms);
}

void OrmalinkTimingReset(void)
{
    for (int i = 0; i < ORMALINK_T_COUNT; ++i)
        g_timing[i] = kTimingDefaults[i];
}

void OrmalinkDialogModuleSet(const char* path)
{
    // Unloading first makes the next LoadDialogModule open the new path. A null or empty path goes
    // back to the module beside the library.
    UnloadDialogModule();
    g_dialogOverride = path ? path : "";
}

} // extern "C"
