#pragma once

#include <array>

// Constants of the projector control protocol that the command engine
// needs and that belong to this suite's own configuration rather than to
// the frame format itself. They are collected here, in one place, so that a
// model family added later changes one file.
namespace ProtocolConstants {

// ---- Result codes of the command path (Completed / Error / NackReceived
// ---- signals, m_ResultCode). Refusal codes -100 .. -190 come from
// ---- CCommandFunctions::GetNackCode.
constexpr int ResultDone = 0;
constexpr int ResultNoRecord = -2;
constexpr int ResultCanceled = -10;
// Reply shorter than 5 bytes, length field that does not fit its size, or
// a reply that never came.
constexpr int ResultShortReply = -21;
// The operation could not be queued or its request could not be built
// (a data block longer than one frame holds, missing parameters).
constexpr int ResultQueueFailure = -30;
// A request whose values do not fit the projector record: an edge-blending
// side or area, a uniformity rectangle or value count, or a gamma point
// outside what the record holds, or a grid pattern over a grid of unknown
// size. Such values can come from a file; the operation is refused with
// this error when it starts, before anything is sent or stored. It is the
// code of a request that cannot be built.
constexpr int ResultInvalidRequest = ResultQueueFailure;
constexpr int ResultPowerSaveStandby = -42;
constexpr int ResultUnknownModel = -43;
constexpr int ResultSocketError = -301;
constexpr int ResultChecksumError = -401;
// Reply does not belong to the request.
constexpr int ResultMismatch = -402;
// Refusal codes lie in this range.
constexpr int NackCodeFirst = -190;
constexpr int NackCodeLast = -100;
// Socket errors of the port (-1000 - n, -1099) lie in this range; inside a
// running operation they are reported as ResultSocketError.
constexpr int SocketCodeFirst = -1100;
constexpr int SocketCodeLast = -1000;

// ---- Frame format.
// The 12-bit length field of a frame: no frame carries more data.
constexpr int MaxFrameDataLength = 0x0FFF;
constexpr int FrameHeaderSize = 5;
// Header plus checksum.
constexpr int FrameOverhead = 6;

// ---- Identity check.
// The maker tag that a projector of this family reports as the second
// 16-byte text of its identity reply (command 01h D3h 01h). The start steps
// accept a projector whose model code is not in the profile set only when
// it carries this tag.
constexpr std::array<unsigned char, 16> MakerTag = {{
    'H', 'A', 'L', 'V', 'A', 'N', 'E', ' ', 'D', 'I', 'S', 'P', 'L', 'A', 'Y', 'S'}};

// ---- MAC address validity.
// Some models report a fixed placeholder address for a network interface
// they do not have. Such an address is shown as "not available" on the
// models it belongs to; on every other model it is an ordinary address.
// Model codes hold byte 1 in bits 31..24 down to byte 4 in bits 7..0.
struct MacPlaceholder
{
    std::array<unsigned char, 6> address;
    // The models on which the address stands for "none".
    std::array<unsigned int, 2> modelCodes;
    int modelCodeCount;
    // True: all four code bytes are compared; false: bytes 1 to 3 only.
    bool compareFourthByte;
};

// The entry model reports a locally administered dummy address for its
// missing second interface.
constexpr MacPlaceholder MacPlaceholderEntry = {
    {{0x02, 0x00, 0x00, 0x00, 0x00, 0x01}}, {{0x130010FFu, 0u}}, 1, true};
// Two models of the blending line report all ones for an interface that is
// not fitted, whatever their fourth code byte.
constexpr MacPlaceholder MacPlaceholderBlending = {
    {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, {{0x15001000u, 0x17001000u}}, 2, false};

// ---- Input terminal code rule.
// On these models the terminal that the profile lists as 18 (12h) is
// switched with code 16 (10h). Bytes 1 to 3 of the model code are compared;
// byte 4 is not.
constexpr std::array<unsigned int, 7> Terminal18To16Models = {{
    0x0B001000u, 0x0B001100u, 0x0B001200u, 0x0B001300u,
    0x0B011000u, 0x0B011100u, 0x0B011200u}};
constexpr int TerminalCode18 = 0x12;
constexpr int TerminalCode16 = 0x10;

// ---- Power states of the basic-information reply.
constexpr int PowerStatusOn = 0x01;
constexpr int PowerStatusPowerSave1 = 0x0F;
constexpr int PowerStatusPowerSave2 = 0x10;

} // namespace ProtocolConstants
