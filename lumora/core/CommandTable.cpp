// The request vocabulary of the projector protocol: one row per command
// index, with its class and command bytes and the layout of its data.

#include "core/CommandFunctions.h"

#include <QTextCodec>
#include <QVarLengthArray>

#include "base/ExceptionLog.h"
#include "core/ProtocolConstants.h"

namespace {

// A row's data layout is a list of blank-separated tokens:
//   "xx"   a fixed byte (two hex digits)
//   "pN"   parameter N as one byte (the low 8 bits of its value)
//   "fN"   01h when parameter N is not 0 (its low 8 bits), else 00h
//   "n49"  parameter 0 as a 49-byte name field (its bytes, zero-padded)
//   "n17"  parameter 0 as a 17-byte name field (its text in Shift-JIS)
//   "tN"   one byte for every parameter from N to the end of the list
struct Row
{
    unsigned char classByte;
    unsigned char command;
    const char* layout;
};

const Row kRows[CCommandFunctions::CommandIndexCount] = {
    {0x00, 0x88, ""},                    // 0 RemarkRequest
    {0x00, 0x92, "FF"},                  // 1 SourceNameRequest
    {0x02, 0x00, ""},                    // 2 PowerOn
    {0x02, 0x01, ""},                    // 3 PowerOff
    {0x02, 0x03, "01 p0"},               // 4 InputSwitch
    {0x02, 0x10, ""},                    // 5 PictureMuteOn
    {0x02, 0x11, ""},                    // 6 PictureMuteOff
    {0x02, 0x12, ""},                    // 7 SoundMuteOn
    {0x02, 0x13, ""},                    // 8 SoundMuteOff
    {0x02, 0x14, ""},                    // 9 OsdMuteOn
    {0x02, 0x15, ""},                    // 10 OsdMuteOff
    {0x03, 0x10, "p0 p1 p2 p3 p4"},      // 11 GainSet
    {0x03, 0x10, "p0 p1 p2 p3 p4"},      // 12 PictureGainSet
    {0x03, 0x10, "p0 p1 p2 p3 p4"},      // 13 VolumeGainSet
    {0x03, 0x89, "05 p0 f1 f2 f3"},      // 14 TestPatternSet1
    {0x03, 0x8A, ""},                    // 15 ProjectorNameRequest49
    {0x03, 0x8C, ""},                    // 16 LampUsageRequest
    {0x03, 0x95, ""},                    // 17 FilterUsageRequest
    {0x03, 0x96, "p0 p1"},               // 18 LampInfoRequest
    {0x03, 0xA2, "00"},                  // 19 InstallationPositionRequest
    {0x03, 0x8B, "01 n49"},              // 20 ProjectorNameSet49
    {0x02, 0x16, ""},                    // 21 LensMuteOn
    {0x02, 0x17, ""},                    // 22 LensMuteOff
    {0x02, 0x18, "p0 p1"},               // 23 LensDrive
    {0x02, 0x1D, "p0 p1 p2 p3"},         // 24 LensPositionSet
    {0x02, 0x1E, "p0"},                  // 25 LensMemory
    {0x02, 0x1F, "p0"},                  // 26 RefLensMemory
    {0x02, 0x20, "p0"},                  // 27 RefLensMemoryRequest
    {0x02, 0x21, "p0 p1"},               // 28 RefLensMemorySet
    {0x02, 0x26, ""},                    // 29 LensHome
    {0x02, 0x27, "p0"},                  // 30 LensProfileSelect
    {0x02, 0x33, ""},                    // 31 LensCalibration
    {0x03, 0x04, "p0 p1 p2"},            // 32 GainRequest
    {0x03, 0x05, "p0 p1 p2"},            // 33 GainRequestNew
    {0x00, 0x85, "00"},                  // 34 Command00h85h00h
    {0x00, 0x85, "02"},                  // 35 InputStatusRequest
    {0x00, 0x85, "04"},                  // 36 Command00h85h04h
    {0x00, 0x85, "05"},                  // 37 LensCoverRequest
    {0x01, 0x98, "p0"},                  // 38 FreezeSet
    {0x00, 0xD0, "p0 p1 p2"},            // 39 SignalInfoRequest
    {0x01, 0xA1, ""},                    // 40 PanelResolutionRequest
    {0x03, 0xB0, "07"},                  // 41 LampModeRequest
    {0x03, 0xB0, "0A"},                  // 42 OrientationRequest
    {0x03, 0xB0, "26"},                  // 43 TestPatternRequest
    {0x03, 0xB0, "2C"},                  // 44 ProjectorNameRequest
    {0x03, 0xB0, "9A p0"},               // 45 MacAddressRequest
    {0x03, 0xB0, "DF 00"},               // 46 EdgeBlendingModeRequest
    {0x03, 0xB0, "DF 01 p0"},            // 47 EdgeBlendingControlRequest
    {0x03, 0xB0, "DF 02 p0"},            // 48 EdgeBlendingMarkerRequest
    {0x03, 0xB0, "DF 03 p0"},            // 49 EdgeBlendingRangeRequest
    {0x03, 0xB0, "DF 04 p0"},            // 50 EdgeBlendingPositionRequest
    {0x03, 0xB0, "DF 05 p0"},            // 51 EdgeBlendingBlackLevelRequest
    {0x03, 0xB0, "DF 06"},               // 52 EdgeBlendingBlendCurveRequest
    {0x03, 0xB1, "07 p0"},               // 53 LampModeSet
    {0x03, 0xB1, "0A p0"},               // 54 OrientationSet
    {0x03, 0xB1, "2C n17"},              // 55 ProjectorNameSet
    {0x03, 0xB1, "DF 00 p0"},            // 56 EdgeBlendingModeSet
    {0x03, 0xB1, "DF 01 p0 p1"},         // 57 EdgeBlendingControlSet
    {0x03, 0xB1, "DF 02 p0 p1"},         // 58 EdgeBlendingMarkerSet
    {0x03, 0xB1, "DF 03 p0 p1 p2 p3"},   // 59 EdgeBlendingRangeSet
    {0x03, 0xB1, "DF 04 p0 p1 p2 p3"},   // 60 EdgeBlendingPositionSet
    {0x03, 0xB1, "DF 05 p0 p1 p2 p3"},   // 61 EdgeBlendingBlackLevelSet
    {0x03, 0xB1, "DF 06 p0"},            // 62 EdgeBlendingBlendCurveSet
    {0x00, 0xBF, "00"},                  // 63 StatusRequest
    {0x00, 0xBF, "01 06"},               // 64 SerialNumberRequest
    {0x00, 0xBF, "02"},                  // 65 BasicInfoRequest
    {0x03, 0xC8, "1F"},                  // 66 MenuAngleRequest
    {0x03, 0xC8, "35"},                  // 67 TestPatternRequest2
    {0x03, 0xC8, "36"},                  // 68 ShutterRequest
    {0x03, 0xC9, "1F p0"},               // 69 MenuAngleSet
    {0x03, 0xC9, "35 p0 p1 p2 p3"},      // 70 TestPatternSet
    {0x03, 0xD2, "00 p0"},               // 71 MarkerModeSet
    {0x03, 0xD2, "01 p0 p1 p2"},         // 72 UniformityGridSet1
    {0x03, 0xD2, "05 p0 p1 p2 t3"},      // 73 UniformityGridSet2
    {0x03, 0xD5, "00"},                  // 74 UniformityBlockInfoRequest
    {0x03, 0xD5, "01 p0 p1 p2 p3 p4 p5"},    // 75 UniformityParameterRequest
    {0x03, 0xD5, "02 p0 p1 p2 p3 p4 p5 t6"}, // 76 UniformityParameterSet
    {0x03, 0xD5, "03 p0"},               // 77 UniformityStore
    {0x03, 0xD5, "04"},                  // 78 UniformityTableRequest
    {0x03, 0xD5, "05 p0"},               // 79 UniformityTableSet
    {0x03, 0xD5, "06"},                  // 80 UniformityModeRequest
    {0x03, 0xD5, "07 p0"},               // 81 UniformityModeSet
    {0x03, 0xD5, "08"},                  // 82 GammaToneAdjustPointsRequest
    {0x03, 0xD5, "09 p0 p1"},            // 83 GammaToneParameterRequest
    {0x03, 0xD5, "0A p0 p1 p2"},         // 84 GammaToneParameterSet
    {0x03, 0xD5, "0B p0"},               // 85 GammaToneStore
    {0x03, 0xD5, "0C"},                  // 86 GammaToneTableRequest
    {0x03, 0xD5, "0D p0"},               // 87 GammaToneTableSet
    {0x03, 0xD5, "0E"},                  // 88 GammaToneModeRequest
    {0x03, 0xD5, "0F p0"},               // 89 GammaToneModeSet
    {0x03, 0xD6, ""},                    // 90 IdentifyProjector
    {0x01, 0xD3, "01"},                  // 91 IdentityRequest
};

char ParamByte(const CVariantParameter& parameter)
{
    return parameter.GetChar();
}

// A name field of width bytes: the bytes given, cut or padded with 00h.
QByteArray NameField(const QByteArray& bytes, int width)
{
    QByteArray field = bytes.left(width);
    field.append(QByteArray(width - field.size(), '\0'));
    return field;
}

template <class Buffer> void AppendBytes(Buffer& data, const QByteArray& bytes)
{
    data.append(bytes.constData(), bytes.size());
}

// One token of a layout: its kind ('p', 'f', 't'; 'N' for the 49-byte
// name field, 'S' for the 17-byte Shift-JIS one, 'x' for a fixed byte)
// and its number (parameter index, field width or the byte).
struct Token
{
    char kind;
    int value;
};

// The value of digits in base (10 or 16), as QString::toInt reads them:
// 0 when they are not all digits of that base.
int ReadNumber(const char* begin, const char* end, int base)
{
    if (begin == end)
        return 0;
    int value = 0;
    for (const char* c = begin; c != end; ++c) {
        int digit = -1;
        if (*c >= '0' && *c <= '9')
            digit = *c - '0';
        else if (base == 16 && *c >= 'a' && *c <= 'f')
            digit = *c - 'a' + 10;
        else if (base == 16 && *c >= 'A' && *c <= 'F')
            digit = *c - 'A' + 10;
        if (digit < 0)
            return 0;
        value = value * base + digit;
    }
    return value;
}

Token ReadToken(const char* begin, const char* end)
{
    const int length = static_cast<int>(end - begin);
    if (*begin == 'p' || *begin == 'f' || *begin == 't')
        return {*begin, ReadNumber(begin + 1, end, 10)};
    if (length == 3 && begin[0] == 'n' && begin[1] == '4' && begin[2] == '9')
        return {'N', 49};
    if (length == 3 && begin[0] == 'n' && begin[1] == '1' && begin[2] == '7')
        return {'S', 17};
    return {'x', ReadNumber(begin, end, 16)};
}

// Looked up once: a look-up by name walks the codec registry every time.
QTextCodec* ShiftJisCodec()
{
    static QTextCodec* const codec = QTextCodec::codecForName("Shift-JIS");
    return codec;
}

} // namespace

int CCommandFunctions::BuildCommand(QByteArray* frame, int index,
                                    const QList<CVariantParameter>* params)
{
    try {
        if (!frame || index < 0 || index >= CommandIndexCount)
            return 0;
        const Row& row = kRows[index];
        const int count = params ? params->size() : 0;
        auto missing = [frame]() {
            // A row whose values were not all given would go out with
            // invented bytes; nothing is sent instead.
            frame->clear();
            return ProtocolConstants::ResultQueueFailure;
        };

        // Every request of every projector goes through here: the layout
        // is read in place, without a list of tokens or texts, and the data
        // bytes are gathered on the stack (MakeFrame copies them into the
        // frame's one block).
        QVarLengthArray<char, 256> data;
        for (const char* token = row.layout; *token;) {
            if (*token == ' ') {
                ++token;
                continue;
            }
            const char* end = token;
            while (*end && *end != ' ')
                ++end;
            const Token parsed = ReadToken(token, end);
            token = end;
            switch (parsed.kind) {
            case 'p':
            case 'f': {
                if (parsed.value >= count)
                    return missing();
                const char byte = ParamByte(params->at(parsed.value));
                data.append(parsed.kind == 'p' ? byte : char(byte != 0 ? 1 : 0));
                break;
            }
            case 't':
                if (parsed.value > count)
                    return missing();
                for (int i = parsed.value; i < count; ++i)
                    data.append(ParamByte(params->at(i)));
                break;
            case 'N':
                if (count < 1)
                    return missing();
                AppendBytes(data, NameField(params->at(0).GetByteArray(), parsed.value));
                break;
            case 'S': {
                if (count < 1)
                    return missing();
                QByteArray bytes = params->at(0).GetByteArray();
                const int nul = bytes.indexOf('\0');
                if (nul >= 0)
                    bytes.truncate(nul);
                const QString text = QString::fromUtf8(bytes);
                QTextCodec* shiftJis = ShiftJisCodec();
                AppendBytes(data, NameField(shiftJis ? shiftJis->fromUnicode(text) : text.toUtf8(),
                                            parsed.value));
                break;
            }
            default:
                data.append(static_cast<char>(parsed.value));
                break;
            }
        }
        return MakeFrame(*frame, row.classByte, row.command, data.constData(), data.size());
    }
    LUMORA_CATCH_AND_LOG
    return 0;
}
