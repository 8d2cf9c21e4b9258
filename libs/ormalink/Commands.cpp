// The command table and the command exports: sets, status reads, hour
// meters, source and terminal information, names, the image sensor and
// lamp times. Each builds its frame from a row of the table and reads
// fields of the answer; bytes the answer lacks read as 0, so that no export
// reads what an earlier answer left in the shared buffer.
#include <algorithm>
#include <cstring>

#include "libs/ormalink/Internal.h"
#include "libs/ormawire/ormawire.h"

namespace ormalink {

namespace {

// Derives the expected answer from the request: the same code, and the class byte with bit 20h
// set, so 03 10 is answered by 23 10.
constexpr CommandRow Row(uint8_t classByte, uint8_t code)
{
    return CommandRow{classByte, code, 0, 0, static_cast<uint8_t>(classByte | 0x20), code};
}

// Rows used by this file.
enum : int {
    // The values are positions in kCommandTable and must move together with its rows. Each on row
    // is followed directly by its off row, because SetOnOff reaches the off command as onRow + 1.
    kPowerOn = 0,
    kPowerOff = 1,
    kInput = 2,
    kPictureMuteOn = 3,
    kSoundMuteOn = 5,
    kOsdMuteOn = 7,
    kGainSet = 9,
    kStatus = 10,
    kGainRead1 = 11,
    kGainRead2 = 12,
    kInformation = 13,
    kCounters = 14,
    kSource = 15,
    kErrorStatus = 16,
    kRunning = 23,
    kSetting = 28,
    kFilterAlarm = 29,
    kTerminalInformation = 30,
    kTerminalName = 31,
    kNameSet = 32,
    kGainRead3 = 33,
    kSourceText = 34,
    kLogoAuthority = 35,
    kViewerControl = 36,
    kSensorControl = 37,
    kSensorInformation = 38,
    kSensorPicture = 39,
    kLampTime = 40,
};

constexpr int kStatusSize = 128; // status data bytes kept
// One less than the text buffer size, which leaves room for the terminator.
constexpr int kTextCopyMax = ORMALINK_TEXT_SIZE - 1;
constexpr int kProjectorNameMax = 48;
// A leading 00h, up to 48 name bytes and the terminator.
constexpr int kNameDataSize = 50;

// The basic status of one read, kept while later commands reuse the
// answer buffer.
struct Status
{
    uint8_t s[kStatusSize] = {};
    // An index outside the kept bytes reads as 0, like Data() does for the answer.
    uint8_t operator[](int k) const { return k >= 0 && k < kStatusSize ? s[k] : 0; }
};

// On failure the status keeps its zeros. PJGetHourMeter relies on this when it evaluates the bytes
// before it checks the result.
int ReadStatus(int handle, Status& status)
{
    const int result = Command(handle, kStatus);
    if (result == 0)
        CopyData(0, kStatusSize, status.s);
    return result;
}

// Ends an export: the LAN flag from the handle, the message hook, the
// result.
int Report(int handle, int function, int result)
{
    SetLanFlagFromHandle(handle);
    MessageHook(function, result);
    return result;
}

// A null pointer means that the caller does not want this value.
template <typename T> void Put(T* out, T value)
{
    if (out)
        *out = value;
}

// Copies the 0-terminated text at data byte k into text: never past the
// answer, at most max bytes, always terminated.
void CopyText(int k, int max, char* text)
{
    int n = 0;
    // Ends at max bytes, at the end of the answer or at a 0 byte, whichever comes first. The
    // buffer needs max + 1 bytes for the terminator.
    while (n < max && k + n < DataLength() && Data(k + n) != 0) {
        text[n] = static_cast<char>(Data(k + n));
        ++n;
    }
    text[n] = '\0';
}

// Copies count data bytes from k (cut to what the answer holds and to
// 255) into buffer and terminates them.
void CopyBounded(int k, int count, unsigned char* buffer)
{
    // With 10 data bytes, k = 2 and count = 20, 8 bytes are copied. A k past the end gives n = 0
    // and an empty text, never a negative length. The buffer needs one byte more than is copied.
    const int available = std::max(0, DataLength() - k);
    const int n = std::max(0, std::min({count, available, kTextCopyMax}));
    CopyData(k, n, buffer);
    buffer[n] = 0;
}

int SetOnOff(int handle, int onRow, int on, int function)
{
    // Just the value 1 selects the on row; any other number, 2 or -1 included, switches off.
    const int result = Command(handle, on == 1 ? onRow : onRow + 1);
    return Report(handle, function, result);
}

// Looks at whatever answer is in the buffer, so it has to follow the kSetting command with data
// 00h directly, before another command replaces that answer.
bool IsLimited()
{
    return Data(0) == 4 && Data(1) == 0 && Data(2) == 2;
}

// The adjustment value read of PJGetGain and PJGetGain2: the form by the
// command set generation of status byte 70.
int GainRead(int handle, int b1, int b2, bool thirdForm, int* form)
{
    // The status read comes first because its byte 70 picks the command. Generation 0 takes form 1
    // with two data bytes and generation 1 takes form 2 with three. Higher ones take form 3 if the
    // caller allows it, otherwise form 2. If the status read fails, form keeps the caller's value.
    Status status;
    int result = ReadStatus(handle, status);
    if (result != 0)
        return result;
    const unsigned char data[3] = {static_cast<unsigned char>(b1), static_cast<unsigned char>(b2),
                                   0x01};
    const int generation = status[70];
    if (generation == 0) {
        *form = 1;
        result = Command(handle, kGainRead1, 2, data);
    } else if (generation == 1 || !thirdForm) {
        *form = 2;
        result = Command(handle, kGainRead2, 3, data);
    } else {
        *form = 3;
        result = Command(handle, kGainRead3, 3, data);
    }
    // Gain callers get -149 both for an engine result of -190 and for an FFh first byte in a form
    // 1 answer.
    if (result == -190)
        result = -149;
    if (result == 0 && *form == 1 && Data(0) == 0xFF)
        result = -149;
    return result;
}

// Reads the answer buffer, so it must run before the next command. The 16-bit values are signed:
// FFF6h becomes -10. Form 1 is reported as adjustable without a check, the other forms when the
// first byte is 2.
void GainOutputs(int form, short* current, short* upper, short* lower, int* adjustable)
{
    Put(current, static_cast<short>(Data16(7)));
    Put(upper, static_cast<short>(Data16(1)));
    Put(lower, static_cast<short>(Data16(3)));
    Put(adjustable, form == 1 ? 1 : (Data(0) == 2 ? 1 : 0));
}

} // namespace

// The order is the meaning: the enum above and other users of the table address rows by position.
// Row 9, for instance, is kGainSet with 03 10, and row 32 is kNameSet with 03 8B. Inserting a row
// shifts all that follow.
const CommandRow kCommandTable[kCommandRowCount] = {
    Row(0x02, 0x00), Row(0x02, 0x01), Row(0x02, 0x03), Row(0x02, 0x10), Row(0x02, 0x11),
    Row(0x02, 0x12), Row(0x02, 0x13), Row(0x02, 0x14), Row(0x02, 0x15), Row(0x03, 0x10),
    Row(0x00, 0xC0), Row(0x03, 0x03), Row(0x03, 0x04), Row(0x03, 0x8A), Row(0x03, 0x8C),
    Row(0x00, 0x92), Row(0x00, 0x88), Row(0x01, 0x80), Row(0x01, 0x81), Row(0x01, 0x82),
    Row(0x01, 0x84), Row(0x01, 0x85), Row(0x01, 0x86), Row(0x00, 0x81), Row(0x01, 0xA0),
    Row(0x01, 0xA1), Row(0x01, 0xA2), Row(0x01, 0xA3), Row(0x00, 0x85), Row(0x03, 0x95),
    Row(0x00, 0xC1), Row(0x00, 0xC2), Row(0x03, 0x8B), Row(0x03, 0x05), Row(0x00, 0xD0),
    Row(0x01, 0x88), Row(0x01, 0x90), Row(0x03, 0x28), Row(0x03, 0x29), Row(0x03, 0x2B),
    Row(0x03, 0x96),
};

// Used by exports that do not accept the handle -1. It sends no command of its own, stores -2 as
// the result of the listed open devices and returns -2. The loop is held to the array size even if
// the reported count is larger.
int RefuseEveryDevice()
{
    int ids[256];
    const int count = OpenDeviceIdGet(ids);
    for (int i = 0; i < count && i < 256; ++i)
        SetResult(ids[i], -2);
    return -2;
}

// Overwrites the stored result of the current targets. Needed where the exchange itself succeeded
// but the export reads a refusal out of the answer, so that the stored and the returned result
// agree.
void SetTargetsResult(int result)
{
    Library& lib = Lib();
    for (int i = 0; i < lib.targetCount; ++i)
        SetResult(lib.targets[i], result);
}

// The row is not range checked. The answer buffer is shared, so values still needed from an
// earlier answer must be copied out before this call.
int Command(int handle, int row, int dataLength, const unsigned char* data, int timeoutMs)
{
    return Transaction(handle, &kCommandTable[row], dataLength, data, timeoutMs, true);
}

// A 20-byte answer holds 14 data bytes; one of 6 bytes or fewer, or none, counts as holding 0.
int DataLength()
{
    // Header of five bytes and the checksum.
    return std::max(0, AnswerLength() - 6);
}

// Data byte 0 stands at offset 5 of the frame, behind the header. The range check also keeps the
// checksum from being read as data.
uint8_t Data(int k)
{
    return k >= 0 && k < DataLength() ? Answer()[5 + k] : 0;
}

// Low byte first: 34h 12h gives 1234h. If the answer ends between the two bytes, the high one
// counts as 0.
uint16_t Data16(int k)
{
    return static_cast<uint16_t>(Data(k) | (Data(k + 1) << 8));
}

// Low word first, built from two Data16 reads, so a cut answer again fills up with zeros.
uint32_t Data32(int k)
{
    return static_cast<uint32_t>(Data16(k)) | (static_cast<uint32_t>(Data16(k + 2)) << 16);
}

// Unlike CopyBounded it writes exactly count bytes, zeros for those the answer lacks, and adds no
// terminator. The target must have room for all of them.
void CopyData(int k, int count, unsigned char* out)
{
    for (int i = 0; i < count; ++i)
        out[i] = Data(k + i);
}

} // namespace ormalink

using namespace ormalink;

extern "C" {

// ---- Sets -----------------------------------------------------------------

int PJSetPower(int handle, int on)
{
    // The last argument is the number under which Report announces this export to the message
    // hook; the other exports that end in Report pass theirs in the same way.
    return SetOnOff(handle, kPowerOn, on, 4);
}

int PJSetInput(int handle, int input)
{
    // The answer's FFh refusal is judged by the engine for this row.
    const unsigned char data[2] = {0x01, static_cast<unsigned char>(input)};
    return Report(handle, 5, Command(handle, kInput, 2, data));
}

int PJSetPictureMute(int handle, int on)
{
    return SetOnOff(handle, kPictureMuteOn, on, 6);
}

int PJSetSoundMute(int handle, int on)
{
    return SetOnOff(handle, kSoundMuteOn, on, 7);
}

int PJSetOsdMute(int handle, int on)
{
    return SetOnOff(handle, kOsdMuteOn, on, 8);
}

int PJSetGain(int handle, int b1, int b2, int b3, int value)
{
    // The value travels as 16 bits, low byte first: -10 is sent as F6 FF. Higher bits are dropped.
    const unsigned char data[5] = {static_cast<unsigned char>(b1), static_cast<unsigned char>(b2),
                                   static_cast<unsigned char>(b3),
                                   static_cast<unsigned char>(value & 0xFF),
                                   static_cast<unsigned char>((value >> 8) & 0xFF)};
    int result = Command(handle, kGainSet, 5, data);
    if (result == -190)
        result = -149;
    return Report(handle, 9, result);
}

// ---- Status reads ---------------------------------------------------------

int PJGetStatus(int handle, int* power, int* input, int* pictureMute, int* soundMute, int* osdMute)
{
    if (handle == -1)
        return Report(handle, 10, RefuseEveryDevice());
    Status s;
    const int result = ReadStatus(handle, s);
    if (result == 0) {
        Put(power, static_cast<int>(s[3]));
        // When byte 2 is 0 the input is put together from two bytes in groups of five: s[6] = 2
        // and s[7] = 3 give 2 + 15 - 5 = 12. For 1 and 2 byte 6 is the input as it stands; other
        // values leave the caller's variable unchanged.
        if (s[2] == 0)
            Put(input, s[6] + 5 * s[7] - 5);
        else if (s[2] == 1 || s[2] == 2)
            Put(input, static_cast<int>(s[6]));
        Put(pictureMute, static_cast<int>(s[28]));
        Put(soundMute, static_cast<int>(s[29]));
        // From generation 2 on this state is taken from byte 82 instead of byte 30.
        Put(osdMute, static_cast<int>(s[70] >= 2 ? s[82] : s[30]));
    }
    return Report(handle, 10, result);
}

int PJGetRunningStatus(int handle, int* flag1, int* flag2, int* flag3, int* flag4)
{
    if (handle == -1)
        return Report(handle, 11, RefuseEveryDevice());
    Status s;
    int result = ReadStatus(handle, s);
    if (result == 0) {
        Put(flag1, static_cast<int>(s[68]));
        Put(flag2, s[67] & 1);
        Put(flag3, static_cast<int>(s[2]));
        // The extra command is sent only when flag4 is wanted. If it fails, the first three flags
        // are already written although the export returns an error.
        if (flag4) {
            result = Command(handle, kRunning);
            if (result == 0)
                *flag4 = (Data(0) >> 4) & 1;
        }
    }
    return Report(handle, 11, result);
}

int PJGetGain(int handle, int b1, int b2, short* current, short* upper, short* lower,
              int* adjustable)
{
    if (handle == -1)
        return Report(handle, 12, RefuseEveryDevice());
    int form = 0;
    const int result = GainRead(handle, b1, b2, false, &form);
    if (result == 0)
        GainOutputs(form, current, upper, lower, adjustable);
    return Report(handle, 12, result);
}

int PJGetGain2(int handle, int b1, int b2, short* current, short* upper, short* lower,
               int* adjustable, int* step, short* defaultValue)
{
    if (handle == -1)
        return Report(handle, 39, RefuseEveryDevice());
    int form = 0;
    const int result = GainRead(handle, b1, b2, true, &form);
    if (result == 0) {
        GainOutputs(form, current, upper, lower, adjustable);
        // Forms 1 and 2 have no step in what is read here, so 1 is reported. In form 1 the default
        // value is not written either, and the caller's variable keeps its content.
        Put(step, form == 3 ? static_cast<int>(Data(13)) : 1);
        if (form != 1)
            Put(defaultValue, static_cast<short>(Data16(5)));
    }
    return Report(handle, 39, result);
}

int PJGetHourMeter(int handle, int* usage, int* meter2, int* meter3, int* meter4, int* remaining)
{
    if (handle == -1)
        return Report(handle, 13, RefuseEveryDevice());
    Status s;
    const int statusResult = ReadStatus(handle, s);
    const bool extended = s[70] != 0 || s[0] > 2;
    // Sent even after a failed status read, so meters 2 to 4 can still be filled; the status error
    // is then returned below.
    const int informationResult = Command(handle, kInformation);
    if (informationResult == 0) {
        Put(meter2, static_cast<int>(Data32(86)));
        Put(meter3, static_cast<int>(Data32(90)));
        Put(meter4, static_cast<int>(Data32(94)));
    }
    if (statusResult != 0)
        return Report(handle, 13, statusResult);
    // Without the extended set the usage comes from the information answer, which is still in the
    // buffer, and no remaining share is known, so 0 is given.
    if (!extended) {
        if (informationResult == 0) {
            Put(usage, static_cast<int>(Data32(82)));
            Put(remaining, 0);
        }
        return Report(handle, 13, informationResult);
    }
    const int countersResult = Command(handle, kCounters);
    if (countersResult == 0 && usage) {
        // In 64 bits: 100 x usage overflows 32 bits above about 21.5
        // million seconds.
        const int64_t total = static_cast<int64_t>(Data32(4)) + Data32(0);
        *usage = static_cast<int>(static_cast<uint32_t>(total));
        if (s[0] != 0 && remaining) {
            // The remaining share in percent of the limit, with 7200000 standing in when the
            // device reports 0. A total of 5400000 against that limit leaves 100 - 75 = 25. An
            // overrun goes negative but stops at -10: a total of 9000000 gives -25 and is reported
            // as -10.
            int64_t limit = Data32(8);
            if (limit == 0)
                limit = 7200000;
            const int64_t left = 100 - (100 * total) / limit;
            *remaining = static_cast<int>(std::max<int64_t>(left, -10));
        }
    }
    // When both commands fail, the information error wins over the counters error.
    return Report(handle, 13, informationResult != 0 ? informationResult : countersResult);
}

int PJGetSourceInformation(int handle, unsigned char* info15, unsigned char* record2,
                           unsigned char* record3, int* horizontalSign, int* verticalSign,
                           int* sourceKind, int* flags)
{
    if (handle == -1)
        return Report(handle, 14, RefuseEveryDevice());
    Status s;
    int result = ReadStatus(handle, s);
    if (result != 0)
        return Report(handle, 14, result);
    // The kind comes from the status copy, which outlives the next command. Values 64h and 65h in
    // byte 5 override byte 7 and force kind 0.
    const int kind = (s[5] == 0x64 || s[5] == 0x65) ? 0 : s[7];
    const unsigned char all = 0xFF;
    result = Command(handle, kSource, 1, &all);
    if (result == 0) {
        if (info15)
            CopyData(3, 15, info15);
        // Both records are 7 raw status bytes, from offsets 12 and 20, with no terminator added.
        if (record2)
            std::memcpy(record2, s.s + 12, 7);
        if (record3)
            std::memcpy(record3, s.s + 20, 7);
        Put(horizontalSign, static_cast<int>(Data(38)));
        Put(verticalSign, static_cast<int>(Data(39)));
        Put(sourceKind, kind);
        Put(flags, s[8] & 0x0F);
    }
    return Report(handle, 14, result);
}

int PJGetSourceInformation2(int handle, int source, unsigned char* info15, char* text1, char* text2,
                            char* text3)
{
    if (handle == -1)
        return Report(handle, 14, RefuseEveryDevice());
    Status s;
    int result = ReadStatus(handle, s);
    if (result != 0)
        return Report(handle, 14, result);
    const int kind = (s[5] == 0x64 || s[5] == 0x65) ? 0 : s[7];
    const unsigned char all = 0xFF;
    result = Command(handle, kSource, 1, &all);
    const bool signsKnown = result == 0;
    int h = -1;
    int w = -1;
    if (signsKnown) {
        // These fields are taken out before the loop, because each text command in it replaces the
        // answer buffer.
        if (info15)
            CopyData(3, 15, info15);
        h = Data(38);
        w = Data(39);
    }
    char* texts[3] = {text1, text2, text3};
    // Each requested text is tried by its own command from generation 2 on and otherwise, or if
    // that command fails, taken from the fallback below. The export returns the result of the last
    // command sent, so a later success replaces an earlier error.
    for (int i = 0; i < 3; ++i) {
        char* text = texts[i];
        if (!text)
            continue;
        if (s[70] >= 2) {
            const unsigned char data[3] = {static_cast<unsigned char>(source),
                                           static_cast<unsigned char>(3 + i), 0x01};
            result = Command(handle, kSourceText, 3, data);
            if (result == 0) {
                // A value of 16 or more in byte 2 leaves the text as the caller passed it; the
                // fallback is not used then, as the command itself succeeded.
                if (Data(2) < 16)
                    CopyText(3, ORMALINK_SOURCE_TEXT_SIZE - 1, text);
                continue;
            }
        }
        // Texts 1 and 2 fall back to 7 raw status bytes without a terminator, so the caller has to
        // provide for the end of the text.
        if (i < 2) {
            std::memcpy(text, s.s + (i == 0 ? 12 : 20), 7);
        } else if (signsKnown && (kind == 1 || kind == 4 || kind == 6)) {
            // With h = 0 and w = 1 this writes "H:(+) V:(-)", 11 characters and the terminator.
            std::strcpy(text, h == 0 ? "H:(+)" : h == 1 ? "H:(-)" : "H:( )");
            std::strcat(text, w == 0 ? " V:(+)" : w == 1 ? " V:(-)" : " V:( )");
        } else {
            std::strcpy(text, "---");
        }
    }
    return Report(handle, 14, result);
}

int PJGetErrorStatus(int handle, unsigned char* status12)
{
    if (handle == -1)
        return Report(handle, 15, RefuseEveryDevice());
    const int result = Command(handle, kErrorStatus);
    // The caller's buffer must hold 12 bytes; a shorter answer is filled up with zeros.
    if (result == 0 && status12)
        CopyData(0, 12, status12);
    return Report(handle, 15, result);
}

int PJGetPjSettingInformation(int handle, unsigned char* record)
{
    if (handle == -1)
        return Report(handle, 33, RefuseEveryDevice());
    if (!record)
        return Report(handle, 33, -9);
    Status s;
    int result = ReadStatus(handle, s);
    if (result != 0)
        return Report(handle, 33, result);
    // The record is put together locally and copied out at the end, so the caller's 48 bytes stay
    // untouched on an error. Generation 0 is served from status bytes alone; for the others the
    // settings answer replaces bytes 0 to 15.
    unsigned char r[48] = {};
    r[0] = s[0];
    r[1] = s[69];
    r[2] = s[70];
    for (int i = 0; i < 10; ++i)
        r[6 + i] = s[34 + i];
    if (s[70] != 0) {
        const unsigned char zero = 0x00;
        result = Command(handle, kSetting, 1, &zero);
        if (result == 0) {
            CopyData(0, 5, r);
            r[5] = 0;
            CopyData(5, 10, r + 6);
        }
    }
    // An optional block from generation 3 on. A failure here does not fail the export: bytes 16 to
    // 47 stay 0 and the result stays 0.
    if (result == 0 && s[70] >= 3) {
        const unsigned char four = 0x04;
        if (Command(handle, kSetting, 1, &four) == 0)
            CopyData(0, 32, r + 16);
    }
    if (result == 0)
        std::memcpy(record, r, sizeof r);
    return Report(handle, 33, result);
}

// ---- Other reads ----------------------------------------------------------

int PJGetInputTerminalInformation(int handle, unsigned char* buffer)
{
    int result = 0;
    // Without a buffer no command is sent and 0 is reported.
    if (buffer) {
        result = Command(handle, kTerminalInformation);
        if (result == 0)
            CopyBounded(1, Data(0), buffer);
    }
    return Report(handle, 34, result);
}

int PJGetInputTerminalName(int handle, int x, int y, char* text)
{
    int result = 0;
    if (text) {
        // The order in the frame is the reverse of the parameters: y goes first, then x.
        const unsigned char data[2] = {static_cast<unsigned char>(y),
                                       static_cast<unsigned char>(x)};
        result = Command(handle, kTerminalName, 2, data);
        // The exchange succeeded but the first data byte carries a refusal, so the stored results
        // are changed along with the returned one.
        if (result == 0 && Data(0) != 0) {
            result = -9;
            SetTargetsResult(result);
        }
        // Byte 1 is a length and the text starts at byte 2. One byte beyond the length is copied,
        // and CopyBounded then adds its own terminator: length 5 takes 6 bytes plus a 0, so the
        // buffer needs 7.
        if (result == 0)
            CopyBounded(2, Data(1) + 1, reinterpret_cast<unsigned char*>(text));
    }
    return Report(handle, 35, result);
}

int PJGetUsageInformation(int handle, int* value1, int* value2, int* value3, int* value4,
                          int* value5, int* value6)
{
    if (handle == -1)
        return Report(handle, 36, RefuseEveryDevice());
    // Up to four commands follow, each replacing the previous answer, so every value is held in a
    // local first. The outputs are written after the last possible error, which leaves them all
    // untouched on failure.
    const unsigned char zero = 0x00;
    int result = Command(handle, kSetting, 1, &zero);
    if (result != 0)
        return Report(handle, 36, result);
    // Evaluated now, as the counters command below overwrites the answer it looks at.
    const bool limited = IsLimited();
    result = Command(handle, kCounters, 1, &zero);
    if (result != 0)
        return Report(handle, 36, result);
    const int v1 = static_cast<int>(Data32(0));
    const int v2 = static_cast<int>(Data32(8));
    const int v3 = static_cast<int>(Data32(12));
    result = Command(handle, kInformation);
    if (result != 0)
        return Report(handle, 36, result);
    int v4 = static_cast<int>(Data32(86));
    const int v6 = static_cast<int>(Data32(94));
    int v5 = 0;
    // The filter command is sent only if value5 is wanted and the device is not limited. Results
    // -100 and -190 give the default 360000 instead of an error. Result -101 sets both value 5 and
    // value 4 to -1, so value 4 can depend on whether value5 was passed.
    if (value5) {
        if (limited) {
            v5 = 360000;
        } else {
            const int alarm = Command(handle, kFilterAlarm);
            if (alarm == -100 || alarm == -190) {
                v5 = 360000;
            } else if (alarm == -101) {
                v5 = -1;
                v4 = -1;
            } else if (alarm != 0) {
                return Report(handle, 36, alarm);
            } else {
                v5 = static_cast<int>(Data32(4));
            }
        }
        *value5 = v5;
    }
    Put(value1, v1);
    Put(value2, v2);
    Put(value3, v3);
    Put(value4, v4);
    Put(value6, v6);
    return Report(handle, 36, 0);
}

int PJGetProjectorName(int handle, char* text)
{
    if (handle == -1)
        return Report(handle, 37, RefuseEveryDevice());
    int result = 0;
    if (text) {
        const unsigned char zero = 0x00;
        result = Command(handle, kSetting, 1, &zero);
        // A limited device is turned away with -101 before the information command, which is where
        // the name would be read.
        if (result == 0 && IsLimited())
            result = -101;
        if (result == 0)
            result = Command(handle, kInformation);
        if (result == 0)
            CopyText(0, kTextCopyMax, text);
    }
    return Report(handle, 37, result);
}

int PJSetProjectorName(int handle, const char* name)
{
    int result;
    if (!name) {
        result = -9;
    } else if (std::strlen(name) > static_cast<size_t>(kProjectorNameMax)) {
        // A name of 48 bytes is accepted, one of 49 returns -10 without sending anything.
        result = -10;
    } else {
        // 00h, the name, its terminator and zeros to 50 bytes.
        unsigned char data[kNameDataSize] = {};
        // The name starts at index 1 and ends at index 48 at the latest, so index 49 stays 0 and
        // terminates it.
        std::memcpy(data + 1, name, std::strlen(name));
        result = Command(handle, kNameSet, kNameDataSize, data);
        // The device's refusals are mapped to the export's own codes; answer value 2 gets the same
        // -10 as a name that is too long.
        if (result == 0 && Data(1) == 1)
            result = -11;
        else if (result == 0 && Data(1) == 2)
            result = -10;
    }
    return Report(handle, 38, result);
}

int PJGetLogoAuthority(int handle, const char* permission)
{
    if (handle == -1)
        return Report(handle, 40, RefuseEveryDevice());
    // The terminator is sent with the text. The cap leaves room in the frame for the five header
    // bytes and the checksum. A null permission sends the command without data.
    const int length = permission ? static_cast<int>(std::min<size_t>(std::strlen(permission) + 1,
                                                                      ORMALINK_FRAME_MAX - 6))
                                  : 0;
    int result =
        Command(handle, kLogoAuthority, length, reinterpret_cast<const unsigned char*>(permission));
    if (result == 0 && Data(0) != 0) {
        result = -9;
        SetTargetsResult(result);
    }
    return Report(handle, 40, result);
}

// Returns directly and not through Report, so neither the LAN flag nor the message hook is
// touched. The image sensor exports below do the same.
int PJSetViewerControl(int handle, int control)
{
    if (handle == -1)
        return RefuseEveryDevice();
    if (control < 0 || control > 3)
        return -9;
    const unsigned char two = 0x02;
    int result = Command(handle, kSetting, 1, &two);
    // Asks the device first: unless byte 3 of this answer is 7, the control command is not sent
    // and -10 is returned. A refusal of the control command itself gives -11.
    if (result == 0 && Data(3) != 7)
        result = -10;
    if (result == 0) {
        const unsigned char value = static_cast<unsigned char>(control);
        result = Command(handle, kViewerControl, 1, &value);
        if (result == 0 && Data(0) != 0)
            result = -11;
    }
    return result;
}

int PJSetImageSensorControl(int handle, int control)
{
    if (handle == -1)
        return RefuseEveryDevice();
    if (control < 0 || control > 4)
        return -9;
    const unsigned char data[2] = {0x00, static_cast<unsigned char>(control)};
    return Command(handle, kSensorControl, 2, data);
}

int PJGetImageSensorInformation(int handle, unsigned char* state)
{
    if (handle == -1)
        return RefuseEveryDevice();
    if (!state)
        return -9;
    const unsigned char zero = 0x00;
    const int result = Command(handle, kSensorInformation, 1, &zero);
    // The state is byte 1 of the answer; on an error the caller's variable keeps its value.
    if (result == 0)
        *state = Data(1);
    return result;
}

int PJGetImageSensorPicture(int handle, int number, short* width, short* height,
                            unsigned char* picture)
{
    if (handle == -1)
        return RefuseEveryDevice();
    // All three outputs are required here, unlike in the status exports, where a null pointer
    // skips a value.
    if (number < 0 || number > 255 || !width || !height || !picture)
        return -9;
    const unsigned char data[2] = {static_cast<unsigned char>(number), 0x00};
    const int result = Command(handle, kSensorPicture, 2, data);
    if (result == 0) {
        *width = static_cast<short>(Data16(2));
        *height = static_cast<short>(Data16(4));
        // The whole answer frame, header included; what did not come is 0.
        const int n = std::min(AnswerLength(), 972);
        // The caller's buffer must hold 972 bytes, whatever the length of the answer. A 500-byte
        // answer is copied and followed by 472 zeros; a longer one than 972 is cut.
        std::memcpy(picture, Answer(), static_cast<size_t>(n));
        std::memset(picture + n, 0, static_cast<size_t>(972 - n));
    }
    return result;
}

int PJGetLampTimeInformation(int handle, int lamp, int* value1, int* value2, int* value3)
{
    if (handle == -1)
        return Report(handle, 42, RefuseEveryDevice());
    if (lamp != 0 && lamp != 1)
        return Report(handle, 42, -9);
    int* outputs[3] = {value1, value2, value3};
    const unsigned char items[3] = {0, 2, 3};
    int first = 0;
    // One command for each item, sent even if its output is null. A failure does not stop the
    // loop: the other values are still read, the failed output stays as it was, and the first
    // error is the one returned.
    for (int i = 0; i < 3; ++i) {
        const unsigned char data[2] = {static_cast<unsigned char>(lamp), items[i]};
        const int result = Command(handle, kLampTime, 2, data);
        if (result == 0)
            Put(outputs[i], static_cast<int>(Data32(2)));
        else if (first == 0)
            first = result;
    }
    return Report(handle, 42, first);
}

int PJGetTestPatternInformation(int handle, int* available)
{
    if (handle == -1)
        return Report(handle, 43, RefuseEveryDevice());
    const unsigned char zero = 0x00;
    int result = Command(handle, kSetting, 1, &zero);
    if (result == 0) {
        // Kept before the second command replaces the answer, since it decides which byte of that
        // one counts: for t = 3 byte 8 must be 3, for t = 2 byte 5 must be 1.
        const int t = Data(2);
        const unsigned char two = 0x02;
        result = Command(handle, kSetting, 1, &two);
        // The output is set to 1 or not written at all, so the caller has to set it to 0
        // beforehand.
        if (result == 0 && ((t > 2 && Data(8) == 3) || (t <= 2 && Data(5) == 1)))
            Put(available, 1);
    }
    return Report(handle, 43, result);
}

} // extern "C"
