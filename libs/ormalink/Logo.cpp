// The logo upload: PJInitLogo checks an image file against the projector
// and announces it, PJSetLogo sends it in 1024-byte blocks, polls each
// block's status and checks the projector's 16-bit sum at the end. One
// upload at a time per process.
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "libs/ormalink/Internal.h"

namespace ormalink {

namespace {

// Row numbers of kCommandTable as passed to Command(); they must follow the order of that table.
enum : int {
    kLogoStart = 17,
    kLogoFormat = 18,
    kLogoBlock = 19,
    kLogoChecksum = 20,
    kLogoBlockStatus = 21,
    kLogoEnd = 22,
    kStatusRow = 10,
    kRunningRow = 23,
};

constexpr int kBlockSize = 1024;
constexpr int kPathMax = 256;
constexpr int kBlockTimeoutMs = 20000;
constexpr int kStatusPolls = 30;

enum class State { Idle, Prepared, Sending };

// Carries one upload from PJInitLogo through repeated PJSetLogo calls. Only the path is kept, not
// an open file, so the image must stay unchanged until the upload ends.
struct Upload
{
    std::string path;
    int handle = -1;
    int blockCount = 0;
    int blocksSent = 0;
    // Sum of the file bytes sent so far, modulo 65536, without the padding of the last block.
    uint16_t checksum = 0;
    State state = State::Idle;
    // Kept between blocks: the last block is padded with what it held.
    unsigned char block[kBlockSize + 4] = {};
};

Upload& U()
{
    static Upload upload;
    return upload;
}

// Closes the file on every early return.
struct File
{
    FILE* f = nullptr;
    ~File()
    {
        if (f)
            std::fclose(f);
    }
};

// Image kind by the extension of the file name, compared without case; -1
// none.
int ImageKind(const std::string& path)
{
    // Only the part after the last separator counts, so the dot in "a.b/logo" is not taken for an
    // extension.
    const size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return -1;
    std::string ext = name.substr(dot + 1);
    // The cast matters: tolower is undefined for negative values, which a plain char above 127 may
    // have.
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "bmp")
        return 0;
    if (ext == "jpeg" || ext == "jpg")
        return 1;
    if (ext == "gif")
        return 2;
    if (ext == "png")
        return 3;
    return -1;
}

bool HasDot(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return path.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
}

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

int InitLogo(int handle, const char* path)
{
    Upload& u = U();
    // Any failure below leaves the state Idle, so PJSetLogo then answers -18 instead of going on
    // with an earlier upload.
    u.state = State::Idle;
    if (handle == -1)
        return RefuseEveryDevice();
    if (!path)
        return -10;
    if (std::strlen(path) > static_cast<size_t>(kPathMax))
        return -14;
    u.path = path;
    u.handle = handle;
    struct stat info;
    if (stat(path, &info) != 0 || !S_ISREG(info.st_mode))
        return -10;
    File file;
    // Opened only to prove that the file can be read; SetLogo opens it again for the data.
    file.f = std::fopen(path, "rb");
    if (!file.f)
        return -11;
    if (!HasDot(u.path))
        return -12;
    int result = Command(handle, kStatusRow);
    if (result != 0)
        return result;
    // Bytes missing from the answer read as 0, so a status answer too short for byte 70 refuses
    // GIF and PNG.
    const int s0 = Data(0);
    const int s70 = Data(70);
    const int kind = ImageKind(u.path);
    if (kind < 0)
        return -12;
    if (kind == 1 && s70 == 1 && s0 == 0)
        return -19;
    if (kind == 2 && s70 < 5)
        return -20;
    if (kind == 3 && s70 < 5)
        return -21;
    // An empty file is no image: nothing to announce.
    if (info.st_size <= 0)
        return -15;
    // The block count has to fit 16 bits, which is the tighter limit: 65535 x 1024 = 67107840
    // bytes.
    if (info.st_size > 0xFFFFFFFFLL || (info.st_size + kBlockSize - 1) / kBlockSize > 0xFFFF)
        return -15;
    const uint32_t length = static_cast<uint32_t>(info.st_size);
    // Rounds up: 2500 bytes give 3523 / 1024 = 3 blocks, the last holding 452 bytes.
    const int blocks = static_cast<int>((length + kBlockSize - 1) / kBlockSize);
    unsigned char start[6];
    PutLe32(start, length);
    PutLe16(start + 4, static_cast<uint32_t>(blocks));
    result = Command(handle, kLogoStart, 6, start);
    if (result != 0)
        return result;
    if (Data(0) != 1)
        return -13;
    unsigned char format[5];
    format[0] = static_cast<unsigned char>(kind);
    PutLe32(format + 1, length);
    result = Command(handle, kLogoFormat, 5, format);
    if (result != 0)
        return result;
    u.blockCount = blocks;
    u.blocksSent = 0;
    u.checksum = 0;
    u.state = State::Prepared;
    return blocks;
}

// Polls the status of the block just sent. 0 go on, or a result.
int PollBlockStatus(int handle, bool lastBlock)
{
    int result = 0;
    for (int i = 0; i < kStatusPolls; ++i) {
        result = Command(handle, kLogoBlockStatus);
        // A failed command uses up one try and is repeated without a pause.
        if (result != 0)
            continue;
        const int answer = Data(0);
        if (answer == 0)
            return 0;
        if (answer == 1) {
            PumpAndSleep(Timing(ORMALINK_T_LOGO_POLL));
            continue;
        }
        // An unexpected status of the last block is let through, since SetLogo still compares the
        // checksum afterwards.
        return lastBlock ? 0 : -16;
    }
    return result;
}

int SetLogo(bool oneBlock)
{
    Upload& u = U();
    if (u.state == State::Idle)
        return -18;
    u.state = State::Sending;
    if (u.blocksSent >= u.blockCount) {
        u.state = State::Idle;
        return 0;
    }
    File file;
    file.f = std::fopen(u.path.c_str(), "rb");
    if (!file.f)
        return -11;
    // Each call resumes at the first unsent block: with 3 blocks sent, reading starts at byte
    // 3072.
    if (std::fseek(file.f, static_cast<long>(u.blocksSent) * kBlockSize, SEEK_SET) != 0)
        return -15;
    while (u.blocksSent < u.blockCount) {
        int result = Command(u.handle, kRunningRow);
        if (result != 0)
            return result;
        if (Data(0) & 0x20)
            return -17;
        unsigned char* data = u.block + 4;
        const size_t n = std::fread(data, 1, kBlockSize, file.f);
        // Nothing to read although blocks remain means the file became shorter after PJInitLogo.
        if (n == 0)
            return -15;
        // Four header bytes precede the data: block number from 0, then the count of real bytes.
        // The frame's data length stays 1028 even for a short last block.
        PutLe16(u.block, static_cast<uint32_t>(u.blocksSent));
        PutLe16(u.block + 2, static_cast<uint32_t>(n));
        result = Command(u.handle, kLogoBlock, kBlockSize + 4, u.block, kBlockTimeoutMs);
        if (result == -190) {
            // Only an error answer of two data bytes is a -190 of its own.
            if (!(AnswerLength() >= 5 && Answer()[4] == 2))
                result = -159;
            return result;
        }
        // blocksSent is not advanced, so the next call sends this same block again; the state
        // stays Sending.
        if (result == -151)
            return u.blockCount - u.blocksSent; // busy: the caller tries again
        if (result != 0)
            return result;
        if (Data(4) > 1)
            return -16;
        const bool last = u.blocksSent + 1 == u.blockCount;
        result = PollBlockStatus(u.handle, last);
        if (result != 0)
            return result;
        // Added only once the block is accepted, so a block sent again after a busy answer is not
        // counted twice.
        for (size_t i = 0; i < n; ++i)
            u.checksum = static_cast<uint16_t>(u.checksum + data[i]);
        ++u.blocksSent;
        if (oneBlock)
            break;
    }
    std::fclose(file.f);
    // Keeps the destructor of File from closing it a second time.
    file.f = nullptr;
    // In one-block mode this part is reached with blocks remaining too; the closing commands run
    // only in the call that sends the last one.
    if (u.blocksSent >= u.blockCount) {
        int result = Command(u.handle, kLogoChecksum);
        if (result != 0)
            return result;
        if (Data16(0) != u.checksum)
            return -16;
        result = Command(u.handle, kLogoEnd);
        if (result != 0)
            return result;
        u.state = State::Idle;
    }
    // Blocks still to send; 0 means the upload is complete.
    return u.blockCount - u.blocksSent;
}

} // namespace

} // namespace ormalink

using namespace ormalink;

extern "C" {

int PJInitLogo(int handle, const char* path)
{
    const int result = InitLogo(handle, path);
    // Must come before MessageHook, which reads the LAN flag to choose its hint.
    SetLanFlagFromHandle(handle);
    MessageHook(16, result);
    return result;
}

int PJSetLogo(int oneBlock)
{
    const int result = SetLogo(oneBlock != 0);
    // The export has no handle parameter, so the one stored by InitLogo is used.
    SetLanFlagFromHandle(U().handle);
    MessageHook(17, result);
    return result;
}

} // extern "C"
