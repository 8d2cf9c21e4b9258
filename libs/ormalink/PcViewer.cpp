// The PC viewer transfer: an image file converted by the conversion module
// (libormaconv.so beside the library) goes to the projector's viewer in
// blocks, with resume, cancel, fitting into the viewer's size and the
// progress dialog of the dialog module; the viewer queries, the progress
// dialog exports and the capture pass-throughs. One transfer at a time.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "libs/ormalink/Internal.h"
#include "libs/ormawire/ormawire.h"

namespace ormalink {

namespace {

// These values index kCommandTable, so they must keep step with its order. kBlockRow is also used
// directly in SendBlocks, where ReceiveOnly needs the row itself to know which answer to await.
enum : int {
    kViewerControlRow = 24,
    kViewerInformationRow = 25,
    kFileHeaderRow = 26,
    kBlockRow = 27,
};

constexpr int kPathMax = 255; // a full path of 256 characters or more is refused
// Upper limit of the data bytes in one block. Transfer::block is sized from it with 4 more bytes
// for the block's number and length, so PJSetPcViewerBlockSize must not accept more.
constexpr int kBlockSizeMax = 4000;
// Header bytes besides the name. The name starts at offset 33, so a header of 34 + n bytes ends
// with one byte after the name, normally a 0.
constexpr int kHeaderFixed = 34;

// SetPcViewerFile resumes only from kInProgress, kCancelled or kFailed, and only while blocks are
// left. A completed transfer starts afresh.
enum State { kFresh = 0, kInProgress = 1, kCancelled = 2, kCompleted = 3, kFailed = 4 };

// An entry stays null when the loaded module does not export it. Transfers check their four
// entries together through HasTransferEntries; the capture and quality exports check their own
// entry before the call.
struct ConversionModule
{
    int (*openFile)(const char* path, int slot, int maxWidth, int maxHeight) = nullptr;
    int (*getInformation)(ConvInformation* info) = nullptr;
    int (*setImageSize)(int width, int height) = nullptr;
    int (*closeFile)() = nullptr;
    int (*captureWindow)(int window, int width, int height, int format, const char* path) = nullptr;
    int (*checkCaptureStatus)(int* status) = nullptr;
    int (*setImageQuality)(int quality) = nullptr;
};

// The one transfer, kept between calls: a call that sends a single block returns, and the next
// call finds here where to go on. Path, slot and handle identify the transfer a later call may
// resume.
struct Transfer
{
    int state = kFresh;
    int handle = -1;
    std::string path;
    int slot = 0;
    int blockCount = 0;
    // Counts confirmed blocks, and so is also the number of the next block and, times blockSize,
    // its offset in the file.
    int blocksSent = 0;
    int viewerWidth = -1;
    int viewerHeight = -1;
    uint32_t startTick = 0;
    // Set once PJCommDevIsDialogCancel has reported a cancel, so that it reports each one a single
    // time; opening a dialog through PJCommDevOpenPcViewerDialog clears it.
    bool cancelSeen = false;
    // The header announces this size to the projector and SendBlocks computes file offsets from
    // it, so it has to stay the same while a transfer has blocks left.
    int blockSize = kBlockSizeMax;
    ConvInformation info = {};
    bool fileOpen = false; // the conversion module holds the file
    bool available[kHandleCount] = {};
    // One block as it is sent: number and length as 16-bit values, low byte first, then the data.
    unsigned char block[4 + kBlockSizeMax] = {};
};

// Never destroyed: the unload of the library releases the module through
// it after other static objects may be gone.
Transfer& T()
{
    static Transfer* transfer = new Transfer;
    return *transfer;
}

// Non-null means the module is loaded and g_conv holds its entries; UnloadConversionModule resets
// both together.
void* g_convHandle = nullptr;
ConversionModule g_conv;
std::string g_convOverride;
constexpr const char* kConversionModuleName = "libormaconv.so";

template <typename F> void FindConv(F& entry, const char* name)
{
    entry = reinterpret_cast<F>(dlsym(g_convHandle, name));
}

// Loads the module on first use and returns the same table afterwards. A failed load is not
// remembered, so the next call tries again. Missing entry points do not fail the load; they stay
// null for the callers to check.
const ConversionModule* LoadConversionModule()
{
    if (g_convHandle)
        return &g_conv;
    const std::string path =
        g_convOverride.empty() ? OwnFolder() + kConversionModuleName : g_convOverride;
    // Always a full path: never the library search path.
    if (path.empty() || path[0] != '/')
        return nullptr;
    // RTLD_NOW makes an unresolved function of the module fail here instead of at its first call;
    // RTLD_LOCAL keeps its symbols from resolving those of libraries loaded later.
    g_convHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!g_convHandle)
        return nullptr;
    FindConv(g_conv.openFile, "PjConvOpenFile");
    FindConv(g_conv.getInformation, "PjConvGetInformation");
    FindConv(g_conv.setImageSize, "PjConvSetImageSize");
    FindConv(g_conv.closeFile, "PjConvCloseFile");
    FindConv(g_conv.captureWindow, "PJConvCaptureWindow");
    FindConv(g_conv.checkCaptureStatus, "PJConvCheckCaptureStatus");
    FindConv(g_conv.setImageQuality, "PJConvSetImageQuality");
    return &g_conv;
}

void UnloadConversionModule()
{
    if (g_convHandle) {
        // The file has to be closed while the module's code is still mapped, so this comes before
        // dlclose.
        if (T().fileOpen && g_conv.closeFile)
            g_conv.closeFile();
        dlclose(g_convHandle);
    }
    T().fileOpen = false;
    g_convHandle = nullptr;
    // Drops the entry pointers, which would otherwise point into unloaded code.
    g_conv = ConversionModule{};
}

bool HasTransferEntries(const ConversionModule& m)
{
    return m.openFile && m.getInformation && m.setImageSize && m.closeFile;
}

// The progress dialog module with its six entry points, or nullptr.
const DialogModule* IndicModule()
{
    const DialogModule* module = LoadDialogModule();
    return module && HasIndicEntries(*module) ? module : nullptr;
}

// Answers from the library's own flag, without asking the module. Whoever opens or closes the
// dialog must therefore keep indicShown in step.
bool DialogOpen()
{
    return Lib().indicShown;
}

// Closes the progress dialog when it is open; the module's answer (1: the
// user had cancelled), 0 when none was open.
int CloseDialog()
{
    if (!DialogOpen())
        return 0;
    // The flag is cleared before the module is looked up, so the dialog counts as closed even when
    // the module can no longer be had.
    Lib().indicShown = false;
    const DialogModule* module = IndicModule();
    return module ? module->closeIndicDialog() : 0;
}

// A full path of text (relative paths against the working folder, "." and
// ".." parts resolved by name). 0, -9 it cannot be made, -14 too long.
int FullPath(const char* text, std::string& full)
{
    if (!text || !*text)
        return -9;
    std::string path = text;
    if (path[0] != '/') {
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof cwd))
            return -9;
        path = std::string(cwd) + '/' + path;
    }
    // Rebuilds the path part by part. With the working folder /home/a, the text "x/../b//c"
    // becomes /home/a/b/c: the double slash yields no part and ".." takes x away again.
    std::string out;
    size_t i = 0;
    while (i < path.size()) {
        while (i < path.size() && path[i] == '/')
            ++i;
        const size_t end = path.find('/', i);
        const std::string part = path.substr(i, end == std::string::npos ? end : end - i);
        i = end == std::string::npos ? path.size() : end;
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            const size_t slash = out.rfind('/');
            // Removes the last part: /a/b becomes /a, and /a becomes empty. At the root there is
            // nothing left to remove, so ".." stays at the root.
            out.erase(slash == std::string::npos ? 0 : slash);
            continue;
        }
        out += '/';
        out += part;
    }
    if (out.empty())
        out = "/";
    // Measured after resolving, so a long text with many ".." parts can still pass. Exactly 255
    // characters are accepted.
    if (out.size() > static_cast<size_t>(kPathMax))
        return -14;
    // The output is written only on success; on -9 and -14 the caller's string keeps its value.
    full = out;
    return 0;
}

// Low byte first, whatever the byte order of the machine: 4000 (0FA0h) is stored as A0 0F. Bits
// above the lower 16 are dropped.
void PutLe16(unsigned char* p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v & 0xFF);
    p[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

void PutLe32(unsigned char* p, uint32_t v)
{
    PutLe16(p, v & 0xFFFF);
    PutLe16(p + 2, v >> 16);
}

// The file header (show false: prepare a transfer; true: show the file).
int SendHeader(bool show)
{
    Transfer& t = T();
    const ConvInformation& info = t.info;
    unsigned char h[kHeaderFixed + kPathMax + 1] = {};
    h[0] = show ? 1 : 0;
    // The size must be that of the file SendBlocks will read, which is the converted one when the
    // module made one.
    PutLe32(h + 1, static_cast<uint32_t>(info.converted ? info.convertedSize : info.originalSize));
    PutLe16(h + 5, static_cast<uint32_t>(info.year));
    // The module's month is sent one higher, so 11 goes out as 12.
    h[7] = static_cast<unsigned char>(info.month + 1);
    h[8] = static_cast<unsigned char>(info.day);
    h[9] = static_cast<unsigned char>(info.hour);
    h[10] = static_cast<unsigned char>(info.minute);
    h[11] = static_cast<unsigned char>(info.second);
    PutLe16(h + 13, info.width);
    PutLe16(h + 15, info.height);
    // A show request announces no blocks, so its block size is 0.
    PutLe16(h + 17, show ? 0 : static_cast<uint32_t>(t.blockSize));
    // The name: the full path and the slot's digit; at 255 characters the
    // digit takes the place of the 0 byte.
    std::string name = t.path;
    // The digit keeps the slots apart under one path: slot 2 appends '2', while slot 0 leaves the
    // name as it is.
    if (t.slot != 0)
        name += static_cast<char>('0' + t.slot);
    const int n = static_cast<int>(std::min<size_t>(name.size(), kPathMax));
    h[32] = static_cast<unsigned char>(n);
    // Copies the whole name, which may be 256 bytes for a 255-character path with a digit. It then
    // fills offsets 33 to 288, and the 34 + 255 = 289 bytes sent just include the digit; h has
    // 290.
    std::memcpy(h + 33, name.data(), name.size());
    return Command(t.handle, kFileHeaderRow, kHeaderFixed + n, h);
}

// Tells the projector that no more blocks follow: laid out like a block, with number FFFFh and
// length 0. The result is not looked at, since callers are ending the transfer anyway.
void SendAbort()
{
    const unsigned char abort[4] = {0xFF, 0xFF, 0x00, 0x00};
    Command(T().handle, kBlockRow, 4, abort);
}

// The viewer's availability, checked once per handle. 0, or -20 / a
// transaction result; the state is the caller's.
int CheckAvailable(int handle)
{
    Transfer& t = T();
    if (handle >= 0 && handle < kHandleCount && t.available[handle])
        return 0;
    const unsigned char query = 0x00;
    int result = Command(handle, kViewerControlRow, 1, &query);
    // A refusal with -100 and an answer whose first data byte is 0 both mean the same to callers:
    // -20, viewer not available.
    if (result == -100)
        result = -20;
    if (result == 0 && Data(0) == 0)
        result = -20;
    // Only success is remembered. After -20 or a line failure the next call asks the projector
    // again.
    if (result == 0 && handle >= 0 && handle < kHandleCount)
        t.available[handle] = true;
    return result;
}

// Fits width x height into the viewer's size; false when it cannot be.
bool Fit(int w, int h, int limitW, int limitH, int* newW, int* newH)
{
    if (w <= 0 || h <= 0 || limitW <= 0 || limitH <= 0)
        return false;
    // Ratios in thousandths, with 1 standing for "fits on this side". For 1920 x 1080 into 1024 x
    // 768, rw is 1875 and rh is 1406. The products are made in long long because width times 1000
    // can exceed an int.
    const long long rw = w <= limitW ? 1 : static_cast<long long>(w) * 1000 / limitW;
    const long long rh = h <= limitH ? 1 : static_cast<long long>(h) * 1000 / limitH;
    // A picture that fits both ways keeps its size; it is never enlarged.
    if (rw == 1 && rh == 1) {
        *newW = w;
        *newH = h;
        return true;
    }
    // The side that overshoots more is set to its limit and the other follows in proportion: 1920
    // x 1080 into 1024 x 768 gives 1024 x 576. Equal ratios take the branch below, so 2048 x 1536
    // gives 1024 x 768.
    if (rw > rh) {
        if (rw < 1000)
            return false;
        *newW = limitW;
        *newH = static_cast<int>(static_cast<long long>(limitW) * h / w);
        return true;
    }
    if (rh < 1000)
        return false;
    *newW = static_cast<int>(static_cast<long long>(w) * limitH / h);
    *newH = limitH;
    return true;
}

// A cancel answer (-1 or 1) of the progress dialog's update calls.
bool Cancelled(int answer)
{
    return answer == -1 || answer == 1;
}

// Sends the remaining blocks (one with oneBlock). The blocks left, or a
// result.
int SendBlocks(bool oneBlock)
{
    Transfer& t = T();
    // A converted file is read in place of the original; its path belongs to the module's
    // information, so the module's file stays open until the blocks are through.
    const char* file =
        t.info.converted && t.info.convertedPath ? t.info.convertedPath : t.path.c_str();
    FILE* f = std::fopen(file, "rb");
    if (!f)
        return -11;
    // Closes the file on every return below, including the error and cancel exits inside the loop.
    struct Closer
    {
        FILE* f;
        ~Closer() { std::fclose(f); }
    } closer{f};
    // Takes up where the last call stopped: with 4000-byte blocks and 3 sent, reading starts at
    // byte 12000.
    if (std::fseek(f, static_cast<long>(t.blockSize) * t.blocksSent, SEEK_SET) != 0)
        return -15;
    const CommandRow& row = kCommandTable[kBlockRow];
    while (t.blocksSent < t.blockCount) {
        unsigned char* data = t.block + 4;
        const size_t n = std::fread(data, 1, static_cast<size_t>(t.blockSize), f);
        // The projector named the block count, so running out of data before that count is a read
        // failure and not a normal end.
        if (n == 0)
            return -15;
        PutLe16(t.block, static_cast<uint32_t>(t.blocksSent));
        PutLe16(t.block + 2, static_cast<uint32_t>(n));
        // The frame always carries a full block; the length field tells how many of its bytes
        // count. A 10000-byte file in 4000-byte blocks ends with a block of length 2000 in a frame
        // of the same size as the others.
        int result = Command(t.handle, kBlockRow, 4 + t.blockSize, t.block);
        // -111 does not end the transfer: the loop below goes on waiting for the echo of this
        // block.
        if (result != 0 && result != -111)
            return result;
        // The answer echoes block number and count; other answers to the
        // same command are passed over until it comes.
        while (result != 0 || DataLength() < 4 || std::memcmp(Answer() + 5, t.block, 4) != 0) {
            // Receive waits only for targets whose result is 0. Without this reset a -111 would
            // still stand, ReceiveOnly would return it at once and the loop would never end.
            SetResult(t.handle, 0);
            result = ReceiveOnly(t.handle, &row, -1);
            // Any other failure while waiting for the echo is reported as a time-out, whatever its
            // own code.
            if (result != 0 && result != -111)
                return -3;
        }
        // Counted only after the echo came, so a block that failed is sent again when the transfer
        // is resumed, and none is skipped.
        ++t.blocksSent;
        if (DialogOpen()) {
            // The cancel is noticed after the block was counted; a resumed transfer therefore
            // starts with the following block.
            if (Cancelled(IndicModule()->updateBlockIndicDialog(t.blocksSent))) {
                CloseDialog();
                return -99;
            }
        }
        if (oneBlock)
            break;
    }
    if (t.blocksSent >= t.blockCount && DialogOpen())
        IndicModule()->updateStatusIndicDialog(3, 0, 0);
    return t.blockCount - t.blocksSent;
}

// Ends the transfer by the result of the blocks (step after sending).
int FinishBlocks(int result, bool showAfter, int dialog)
{
    Transfer& t = T();
    // Blocks are left only after a one-block call. The dialog and the module's file stay open for
    // the next call, and the positive count goes back to the caller.
    if (result > 0) {
        t.state = kInProgress;
        return result;
    }
    if (result == 0) {
        int show = 0;
        if (showAfter)
            show = SendHeader(true);
        // With dialog 2 the dialog is left open for the caller to close.
        if (dialog != 2)
            CloseDialog();
        t.state = kCompleted;
        if (t.fileOpen && g_conv.closeFile) {
            g_conv.closeFile();
            t.fileOpen = false;
        }
        // The blocks have all arrived, so of the failures of the show request only -121 is passed
        // on; others still return 0.
        return show == -121 ? -121 : 0;
    }
    // Both states can be resumed. The module's file is kept open, because its converted file is
    // needed for the remaining blocks.
    t.state = result == -99 ? kCancelled : kFailed;
    CloseDialog();
    return result;
}

// Preparation of a fresh transfer: dialog, viewer size, conversion, header.
// 1 blocks to send; 0 or a result to return as it stands.
int Prepare(int mode, bool showAfter, int dialog, int* outcome)
{
    Transfer& t = T();
    const DialogModule* indic = dialog != 0 ? IndicModule() : nullptr;
    // The dialog.
    if (dialog == 0) {
        // A dialog left from an earlier call is closed when this call wants none; a cancel the
        // user made in it still counts.
        if (CloseDialog() == 1) {
            t.state = kCancelled;
            *outcome = -99;
            return 0;
        }
    } else if (DialogOpen()) {
        if (indic->updateStatusIndicDialog(1, 0, 0) == 1) {
            t.state = kCancelled;
            *outcome = -99;
            return 0;
        }
    } else {
        // The block count is not known yet, so the dialog opens with 100 and start tick 0; the
        // real values follow in the status 2 update further down.
        if (indic->openIndicDialog(t.path.c_str(), 100, 0) == -2) {
            t.state = kFailed;
            *outcome = -17;
            return 0;
        }
        Lib().indicShown = true;
    }
    // Common exit for failures from here on: closes the dialog, marks the transfer failed and
    // hands the result out. It returns 0 so that callers can write "return fail(...)".
    auto fail = [&](int result) {
        CloseDialog();
        t.state = kFailed;
        *outcome = result;
        return 0;
    };
    // The viewer's size.
    int result = Command(t.handle, kViewerInformationRow);
    if (result != 0)
        return fail(result);
    // The third and fourth 16-bit values of the answer, the same ones PJGetPcViewerInformation
    // returns as value3 and value4.
    t.viewerWidth = Data16(4);
    t.viewerHeight = Data16(6);
    // The conversion.
    if (t.fileOpen) {
        g_conv.closeFile();
        t.fileOpen = false;
    }
    result = ConvResult(0, g_conv.openFile(t.path.c_str(), t.slot, t.viewerWidth, t.viewerHeight));
    if (result != 0)
        return fail(result);
    t.fileOpen = true;
    // Cleared first, so that nothing of an earlier file, such as its converted path, can remain.
    t.info = ConvInformation{};
    result = ConvResult(0, g_conv.getInformation(&t.info));
    if (result != 0)
        return fail(result);
    // The header; a picture too large for the viewer is fitted and the
    // header sent again.
    result = SendHeader(false);
    // -161 is the projector's refusal with error bytes 5 and 1. Only this refusal leads to
    // fitting; if the second header is refused too, the preparation fails.
    if (result == -161) {
        if (DialogOpen() && Cancelled(indic->updateStatusIndicDialog(1, 0, 0))) {
            Lib().indicShown = false;
            t.state = kCancelled;
            *outcome = -99;
            return 0;
        }
        int w = 0;
        int h = 0;
        if (!Fit(t.info.width, t.info.height, t.viewerWidth, t.viewerHeight, &w, &h))
            return fail(-16);
        result = ConvResult(0, g_conv.setImageSize(w, h));
        if (result != 0)
            return fail(result);
        // The new size changes what the module reports, and the header is built from this
        // information, so it must be read again before sending.
        result = ConvResult(0, g_conv.getInformation(&t.info));
        if (result != 0)
            return fail(result);
        result = SendHeader(false);
    }
    if (result != 0)
        return fail(result);
    // Modes 3 and 4 skip both checks below and send the blocks whatever the projector says about
    // the file.
    const bool normalMode = mode == 0 || mode == 1;
    if (Data(0) == 1 && normalMode) {
        // The projector has the file already.
        int show = 0;
        if (showAfter) {
            show = SendHeader(true);
            // The request went through but the projector answered 0 for the show, which is
            // reported as -160.
            if (show == 0 && Data(0) == 0)
                show = -160;
        }
        if (dialog != 2)
            CloseDialog();
        t.state = show == 0 ? kCompleted : kFailed;
        *outcome = show;
        return 0;
    }
    if (Data(1) != 0 && normalMode) {
        t.state = kFailed;
        *outcome = Data(1) == 2 ? -18 : -19;
        return 0;
    }
    // The projector decides the number of blocks, from the size and block size in the header.
    // Until this line the count is 0, so a transfer that failed earlier is not taken for one to
    // resume.
    t.blockCount = Data16(14);
    // Kept so that a dialog reopened on resume gets the original start time.
    t.startTick = Tick();
    if (DialogOpen() &&
        Cancelled(indic->updateStatusIndicDialog(2, t.blockCount, static_cast<int>(t.startTick)))) {
        // The projector has accepted the header and expects blocks, so it must be told that none
        // will come.
        SendAbort();
        CloseDialog();
        t.state = kCancelled;
        *outcome = -99;
        return 0;
    }
    return 1;
}

// Modes 0 and 3 send all blocks, 1 and 4 one block per call, and 2 gives the transfer up. For a
// file of 10 blocks, mode 1 returns 9 on the first call, then 8 and so on, and 0 on the tenth.
int SetPcViewerFile(int handle, const char* path, int mode, int showAfter, int slot, int dialog)
{
    Transfer& t = T();
    // A transfer keeps its state for one device only, so the handle for every device is refused.
    if (handle == -1)
        return RefuseEveryDevice();
    if (slot < 0 || slot > 3 || mode < 0 || mode > 4 || dialog < 0 || dialog > 2)
        return -9;
    if (!path || !*path)
        return -10;
    std::string full;
    const int pathResult = FullPath(path, full);
    if (pathResult != 0)
        return pathResult;
    // Both modules are checked before the projector is contacted, so a missing one costs no
    // traffic and leaves the state of a stopped transfer untouched.
    if (dialog != 0 && !IndicModule())
        return -21;
    const ConversionModule* conv = LoadConversionModule();
    if (!conv || !HasTransferEntries(*conv))
        return -22;
    const int available = CheckAvailable(handle);
    if (available != 0) {
        t.state = kFailed;
        return available;
    }
    const bool oneBlock = mode == 1 || mode == 4;
    // Resuming the transfer that stopped with blocks left.
    if ((t.state == kInProgress || t.state == kCancelled || t.state == kFailed) &&
        t.blocksSent < t.blockCount && t.slot == slot && t.path == full && t.handle == handle) {
        if (mode == 2) {
            // Marked completed, so that a later call with the same file starts from the beginning
            // instead of resuming.
            t.state = kCompleted;
            SendAbort();
            CloseDialog();
            return 0;
        }
        if (dialog != 0 && !DialogOpen()) {
            // The reopened dialog gets the real block count and the first start tick, since both
            // are already known here.
            if (IndicModule()->openIndicDialog(full.c_str(), t.blockCount,
                                               static_cast<int>(t.startTick)) == -2) {
                t.state = kFailed;
                SendAbort();
                return -17;
            }
            Lib().indicShown = true;
        } else if (dialog == 0 && DialogOpen() && CloseDialog() == 1) {
            // The cancel was made in the dialog of an earlier call. No abort is sent, and the
            // remaining blocks can still be resumed.
            t.state = kCancelled;
            return -99;
        }
        return FinishBlocks(SendBlocks(oneBlock), showAfter != 0, dialog);
    }
    // A fresh transfer.
    t.state = kFresh;
    t.path = full;
    t.handle = handle;
    t.slot = slot;
    // With both counts at 0 the resume test fails until Prepare has a block count, so a
    // preparation that breaks off is started anew by the next call.
    t.blockCount = 0;
    t.blocksSent = 0;
    t.viewerWidth = -1;
    t.viewerHeight = -1;
    // Giving up with nothing to resume only closes the dialog; the projector is not sent an abort.
    if (mode == 2) {
        CloseDialog();
        t.state = kCompleted;
        return 0;
    }
    int outcome = 0;
    if (Prepare(mode, showAfter != 0, dialog, &outcome) == 0)
        return outcome;
    return FinishBlocks(SendBlocks(oneBlock), showAfter != 0, dialog);
}

} // namespace

// Translates the module's codes by the kind of call: 0 for the transfer, 1 for capturing, 2 for
// the quality. The same code can differ between them: -1 becomes -10 in a transfer but stays -1
// for a capture. Unlisted codes of these kinds become -16.
int ConvResult(int kind, int result)
{
    switch (kind) {
    case 0:
        switch (result) {
        case -99:
        case -2:
        case 0: return result;
        case -6: return -15;
        case -5:
        case -4: return -16;
        case -3: return -12;
        case -1: return -10;
        default: return -16;
        }
    case 1:
        switch (result) {
        case 0:
        case -99:
        case -24:
        case -23:
        case -22:
        case -14:
        case -9:
        case -4:
        case -2:
        case -1: return result;
        default: return -16;
        }
    case 2: return (result == -9 || result == 0) ? result : -16;
    default: return result;
    }
}

void ExitTransfers()
{
    UnloadConversionModule();
}

} // namespace ormalink

using namespace ormalink;

namespace {

// Common end of the viewer exports: the LAN flag is set from the handle before the hook is called,
// then the result goes back unchanged.
int Reported(int handle, int function, int result)
{
    SetLanFlagFromHandle(handle);
    MessageHook(function, result);
    return result;
}

} // namespace

extern "C" {

int PJSetPcViewerFile(int handle, const char* path, int mode, int showAfter, int slot, int dialog)
{
    const int result = SetPcViewerFile(handle, path, mode, showAfter, slot, dialog);
    // These results arise on this side and not in the projector's answer: a module is missing
    // (-22, -21), the dialog did not open (-17), or converting or reading the file failed (-16,
    // -15, -11).
    switch (result) {
    case -22:
    case -21:
    case -17:
    case -16:
    case -15:
    case -11: LastErrorSet(handle); break;
    default: break;
    }
    return Reported(handle, 22, result);
}

int PJGetPcViewerInformation(int handle, unsigned short* value1, unsigned short* value2,
                             unsigned short* value3, unsigned short* value4)
{
    if (handle == -1)
        return Reported(handle, 23, RefuseEveryDevice());
    const int available = CheckAvailable(handle);
    // -20 does not stop the query: the values are still read and stored, and -20 is then returned
    // along with them.
    if (available != 0 && available != -20)
        return Reported(handle, 23, available);
    int result = Command(handle, kViewerInformationRow);
    if (result == 0) {
        unsigned short* values[4] = {value1, value2, value3, value4};
        // Each output pointer may be null; its value is then left out.
        for (int i = 0; i < 4; ++i) {
            if (values[i])
                *values[i] = Data16(2 * i);
        }
        result = available;
    }
    return Reported(handle, 23, result);
}

int PJClearPcViewerCacheFile(int handle)
{
    if (handle == -1)
        return Reported(handle, 24, RefuseEveryDevice());
    int result = CheckAvailable(handle);
    if (result == 0) {
        // Goes through the same command row as the availability query, which sends 0 in this byte.
        const unsigned char clear = 0x02;
        result = Command(handle, kViewerControlRow, 1, &clear);
    }
    return Reported(handle, 24, result);
}

int PJSetPcViewerBlockSize(int size)
{
    // Only the lower 16 bits count: 65636 is taken as 100, while 70000 becomes 4464 and is
    // refused. A refused size leaves the old one in force.
    const int value = size & 0xFFFF;
    if (value < 1 || value > kBlockSizeMax)
        return -1;
    T().blockSize = value;
    return 0;
}

int PJCaptureWindow(int window, int width, int height, int format, const char* path)
{
    const ConversionModule* conv = LoadConversionModule();
    // Stands when the module cannot be loaded or lacks this entry.
    int result = -22;
    if (conv && conv->captureWindow)
        result = ConvResult(1, conv->captureWindow(window, width, height, format, path));
    // No device takes part in a capture, so the flag is cleared before the hook runs.
    Lib().lanFlag = false;
    MessageHook(25, result);
    return result;
}

int PJCheckCaptureStatus(int* status)
{
    const ConversionModule* conv = LoadConversionModule();
    int result = -22;
    if (conv && conv->checkCaptureStatus)
        result = ConvResult(1, conv->checkCaptureStatus(status));
    Lib().lanFlag = false;
    MessageHook(26, result);
    return result;
}

int PJSetImageQuality(int quality)
{
    const ConversionModule* conv = LoadConversionModule();
    int result = -22;
    // Kind 2 lets only 0 and -9 through; any other answer of the module becomes -16.
    if (conv && conv->setImageQuality)
        result = ConvResult(2, conv->setImageQuality(quality));
    Lib().lanFlag = false;
    MessageHook(27, result);
    return result;
}

int PJCommDevOpenPcViewerDialog(const char* path)
{
    std::string full;
    if (path) {
        const int result = FullPath(path, full);
        if (result != 0)
            return result;
    }
    const DialogModule* module = IndicModule();
    if (!module)
        return -21;
    module->openIndicDialog(path ? full.c_str() : nullptr, 100, 0);
    Lib().indicShown = true;
    // A new dialog can be cancelled anew, so the report of the last cancel is forgotten.
    T().cancelSeen = false;
    return 0;
}

// Always 0, also when no dialog was open; a cancel the user had made is not reported here.
int PJCommDevClosePcViewerDialog(void)
{
    CloseDialog();
    return 0;
}

int PJCommDevSetPcViewerDialogProcessMessage(int kind)
{
    if (kind < 0 || kind > 3)
        return -9;
    if (!DialogOpen())
        return -1;
    const DialogModule* module = IndicModule();
    if (!module)
        return -21;
    // Kinds 0 to 2 become the dialog's status 4 to 6; kind 3 goes through the block update
    // instead, with FFFFh in place of a block number.
    if (kind == 3) {
        module->updateBlockIndicDialog(0xFFFF);
        return 0;
    }
    const int answer = module->updateStatusIndicDialog(4 + kind, 0, 0);
    if (answer == -1)
        return -1;
    if (answer == 1)
        return -99;
    return 0;
}

int PJCommDevCheckPcViewerDialog(int* state)
{
    // A null pointer returns before the module is looked up, so it does not cause a load.
    if (!state)
        return 0;
    const DialogModule* module = IndicModule();
    if (!module)
        return -21;
    module->checkIndicDialog(state);
    return 0;
}

int PJCommDevSetPcViewerDialogMessage(const char* text, int value)
{
    std::string full;
    const char* shown = text;
    // With a value other than 0 the text is a path and is shown in full; with 0, or when it is
    // empty, it goes to the module as given.
    if (value != 0 && text && *text) {
        const int result = FullPath(text, full);
        if (result != 0)
            return result;
        shown = full.c_str();
    }
    const DialogModule* module = IndicModule();
    if (!module)
        return -21;
    return module->updatePathMsgIndicDialog(shown, value);
}

int PJCommDevIsDialogCancel(void)
{
    Transfer& t = T();
    // The loaded check comes first, so that a program polling this function does not load the
    // module by doing so.
    if (t.cancelSeen || !DialogModuleLoaded())
        return 0;
    const DialogModule* module = IndicModule();
    if (!module)
        return 0;
    int state = 0;
    if (module->checkIndicDialog(&state) == -2) {
        t.cancelSeen = true;
        return -1;
    }
    return 0;
}

// Only stores the path; it is checked at the next load, where one not starting with '/' is refused
// and the exports return -22. Unloading first is what makes that next load happen.
void OrmalinkConversionModuleSet(const char* path)
{
    UnloadConversionModule();
    g_convOverride = path ? path : "";
}

} // extern "C"
