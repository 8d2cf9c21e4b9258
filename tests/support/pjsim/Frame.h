#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace pjsim {

// One frame of the projector protocol, in either direction:
//   byte 0      class (requests 00h..03h; acceptance = class | 20h,
//               refusal = class | A0h)
//   byte 1      command
//   byte 2      00h in requests
//   byte 3      low nibble: bits 11..8 of the data length
//   byte 4      bits 7..0 of the data length
//   byte 5..    data (0 to 4095 bytes)
//   last byte   sum of all bytes before it, modulo 256
struct Frame
{
    quint8 classByte = 0;
    quint8 command = 0;
    quint8 byte2 = 0;
    QByteArray data;
    bool checksumOk = true;
    // The frame exactly as it travelled.
    QByteArray raw;
};

static const int kHeaderSize = 5;
static const int kMaxDataLength = 0x0FFF;

// The sum of all bytes, modulo 256.
quint8 Checksum(const QByteArray& bytes);

// A complete frame: header, data (masked to 4095 bytes' worth of length
// field, so keep data within that) and checksum.
QByteArray BuildFrame(quint8 classByte, quint8 command, const QByteArray& data = QByteArray(),
                      quint8 byte2 = 0);

// The data length a frame header announces; -1 for fewer than 5 bytes.
int AnnouncedDataLength(const QByteArray& bytes);

// Cuts a byte stream into frames by their length fields.
class FrameReader
{
public:
    void Append(const QByteArray& bytes);
    // Takes the next complete frame off the front; false while none is.
    bool Next(Frame* frame);
    // Bytes that do not yet make a whole frame.
    QByteArray Pending() const;
    void Clear();

private:
    QByteArray m_Buffer;
};

} // namespace pjsim
