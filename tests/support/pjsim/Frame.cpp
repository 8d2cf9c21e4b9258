/*
 * Builds protocol frames and cuts a received byte stream back into them. FrameReader collects
 * bytes through Append, and Next removes one frame at a time once the announced length and its
 * checksum byte have arrived.
 */
#include "pjsim/Frame.h"

namespace pjsim {

quint8 Checksum(const QByteArray& bytes)
{
    unsigned sum = 0;
    for (char byte : bytes)
        sum += static_cast<quint8>(byte);
    return static_cast<quint8>(sum & 0xFFu);
}

QByteArray BuildFrame(quint8 classByte, quint8 command, const QByteArray& data, quint8 byte2)
{
    const int length = data.size();
    QByteArray frame;
    frame.reserve(length + kHeaderSize + 1);
    frame.append(static_cast<char>(classByte));
    frame.append(static_cast<char>(command));
    frame.append(static_cast<char>(byte2));
    // A length of 300 (12Ch) is sent as 01h, 2Ch.
    frame.append(static_cast<char>((length >> 8) & 0x0F));
    frame.append(static_cast<char>(length & 0xFF));
    frame.append(data);
    frame.append(static_cast<char>(Checksum(frame)));
    return frame;
}

int AnnouncedDataLength(const QByteArray& bytes)
{
    if (bytes.size() < kHeaderSize)
        return -1;
    // The high nibble of byte 3 is ignored, so the result is at most 4095.
    return ((static_cast<quint8>(bytes.at(3)) & 0x0F) << 8) | static_cast<quint8>(bytes.at(4));
}

void FrameReader::Append(const QByteArray& bytes) { m_Buffer.append(bytes); }

bool FrameReader::Next(Frame* frame)
{
    const int length = AnnouncedDataLength(m_Buffer);
    if (length < 0)
        return false;
    const int total = kHeaderSize + length + 1;
    if (m_Buffer.size() < total)
        return false;
    Frame parsed;
    parsed.raw = m_Buffer.left(total);
    parsed.classByte = static_cast<quint8>(parsed.raw.at(0));
    parsed.command = static_cast<quint8>(parsed.raw.at(1));
    parsed.byte2 = static_cast<quint8>(parsed.raw.at(2));
    parsed.data = parsed.raw.mid(kHeaderSize, length);
    // A wrong checksum is only noted. The frame is still removed, so the next one starts at the
    // right byte.
    parsed.checksumOk =
        Checksum(parsed.raw.left(total - 1)) == static_cast<quint8>(parsed.raw.at(total - 1));
    m_Buffer.remove(0, total);
    // With a null pointer the frame is removed and dropped.
    if (frame)
        *frame = parsed;
    return true;
}

QByteArray FrameReader::Pending() const { return m_Buffer; }
void FrameReader::Clear() { m_Buffer.clear(); }

} // namespace pjsim
