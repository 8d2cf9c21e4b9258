// The reply parser: the data of an accepted reply into the projector
// record, read by the command index of the request it answers.
//
// Data byte k is frame byte 5 + k. Bytes past the end of the reply's data
// are never read: a byte field is taken shorter, a number whose bytes are
// missing keeps its value. The checksum byte is never read as a value.

#include "core/CommandFunctions.h"

#include <QTextCodec>

#include "base/ExceptionLog.h"
#include "core/CommandIndex.h"
#include "core/ProtocolConstants.h"
#include "model/GainInfo.h"
#include "model/ProjectorData.h"

namespace {

// Read access to the data bytes of one frame.
class FrameData
{
public:
    // The count comes from the real size of the frame, not from its length field: 16 bytes less 5
    // of header and 1 of checksum leave 10 data bytes. A frame shorter than 6 bytes counts as
    // having none.
    explicit FrameData(const QByteArray& frame)
        : m_Frame(frame), m_Count(qMax(0, frame.size() - ProtocolConstants::FrameOverhead))
    {
    }

    int Count() const { return m_Count; }
    // True when all n bytes from k are data. With 10 data bytes, Has(8, 2) holds and Has(9, 2)
    // does not, since the second byte would be the checksum.
    bool Has(int k, int n = 1) const { return k >= 0 && n >= 0 && k + n <= m_Count; }
    // Makes no range check. At k equal to Count it would return the checksum byte, and further on
    // there is no byte at all, so Has must be asked first; the same goes for S8, S16 and U32.
    quint8 U8(int k) const
    {
        return static_cast<quint8>(m_Frame.at(ProtocolConstants::FrameHeaderSize + k));
    }
    qint8 S8(int k) const { return static_cast<qint8>(U8(k)); }
    // Low byte first: 34h 12h gives 1234h (4660), and FFh FFh gives -1.
    qint16 S16(int k) const { return static_cast<qint16>(U8(k) | (U8(k + 1) << 8)); }
    // The result is signed despite the name, so four bytes of FFh give -1. Each byte is widened to
    // quint32 before its shift, because a byte of 80h or more shifted by 24 would not fit a signed
    // int.
    qint32 U32(int k) const
    {
        return static_cast<qint32>(quint32(U8(k)) | (quint32(U8(k + 1)) << 8) |
                                   (quint32(U8(k + 2)) << 16) | (quint32(U8(k + 3)) << 24));
    }
    // Up to n bytes from k, fewer where the data ends.
    QByteArray Bytes(int k, int n) const
    {
        // A negative k would reach back into the header, so it yields an empty array like a start
        // past the data.
        if (k < 0 || n <= 0 || k >= m_Count)
            return QByteArray();
        // The length is cut to what is left before the checksum: with 20 data bytes, 16 bytes from
        // 18 become 2.
        return m_Frame.mid(ProtocolConstants::FrameHeaderSize + k, qMin(n, m_Count - k));
    }
    // A missing byte counts as a mismatch, so a reply too short to hold its selector byte fails
    // the check instead of being read.
    bool Is(int k, int value) const { return Has(k) && U8(k) == value; }

    // The setters test the range themselves and leave the target as it was when bytes are missing,
    // so ParseReply can call them without asking Has.
    void SetU8(CVariantParameter& target, int k) const
    {
        if (Has(k))
            target.SetUChar(U8(k));
    }
    void SetS16(CVariantParameter& target, int k) const
    {
        if (Has(k, 2))
            target.SetInt(S16(k));
    }
    void SetU32(CVariantParameter& target, int k) const
    {
        if (Has(k, 4))
            target.SetLong(U32(k));
    }

private:
    // A reference, not a copy: the frame must outlive this object and stay unchanged while it is
    // read, or m_Count no longer fits it.
    const QByteArray& m_Frame;
    int m_Count;
};

// The four values of a group from data 3-4, 5-6, 7-8 and 9-10, after its
// status 2 (the group was filled by a read).
void StoreGroup(const FrameData& d, CParamGroup5& group)
{
    group.m_Status.SetInt(2);
    // Each value is tested by itself. A reply that ends with data 6 updates both limits and leaves
    // the default and the current value as they were, although the status already says 2.
    d.SetS16(group.m_UpperLimit, 3);
    d.SetS16(group.m_LowerLimit, 5);
    d.SetS16(group.m_Default, 7);
    d.SetS16(group.m_Current, 9);
}

// Stores a gain reply in the entry named by the request. The id is read from m_LastSentFrame,
// which must therefore still hold the request that this reply answers.
bool StoreGain(CProjectorData* record, const FrameData& d, bool newForm)
{
    const FrameData request(record->m_LastSentFrame);
    if (!request.Has(0, 2))
        return false;
    // The id is sent high byte first, the reverse of S16: 01h 02h is 258.
    const int gainId = (request.U8(0) << 8) + request.U8(1);
    CGainInfo* gain = record->m_GainInfosReply.value(gainId, nullptr);
    // An id without an entry is refused; no entry is created for it.
    if (!gain)
        return false;
    // This line and the next set each field to the integer it already holds; no reply data goes
    // into them.
    gain->m_Class.SetInt(gain->m_Class.GetInt());
    gain->m_SubCode.SetInt(gain->m_SubCode.GetInt());
    if (d.Has(0))
        gain->m_Status.SetInt(d.S8(0));
    // The values start right after the one status byte, at data 1, not at data 3 as in StoreGroup.
    d.SetS16(gain->m_UpperLimit, 1);
    d.SetS16(gain->m_LowerLimit, 3);
    d.SetS16(gain->m_Default, 5);
    d.SetS16(gain->m_Current, 7);
    // The older form has no flag for the default, so it is marked valid without a test. The newer
    // form brings the flag in data 13; if that byte is missing, the earlier flag stays.
    if (!newForm)
        gain->m_DefaultValid.SetInt(1);
    else if (d.Has(13))
        gain->m_DefaultValid.SetInt(d.U8(13));
    return true;
}

// Takes over the grid size and sizes the three value lists to it. When the size is unchanged the
// lists are left alone, so values read earlier survive a repeated request.
void StoreUniformityBlock(CProjectorData* record, const FrameData& d)
{
    if (!d.Has(1, 2))
        return;
    // Must be worked out before the two setters below, which overwrite the old size it compares
    // with.
    const bool differs = d.S8(1) != record->m_UniformityColumns.GetInt() ||
                         d.S8(2) != record->m_UniformityRows.GetInt();
    record->m_UniformityColumns.SetUChar(d.U8(1));
    record->m_UniformityRows.SetUChar(d.U8(2));
    if (!differs)
        return;
    // One element for each grid cell: 5 columns and 3 rows give 15. The new lists hold default
    // values, as the old ones belonged to another layout.
    const int cells = record->m_UniformityColumns.GetInt() * record->m_UniformityRows.GetInt();
    record->m_UniformityR = QVector<CVariantParameter>(cells);
    record->m_UniformityG = QVector<CVariantParameter>(cells);
    record->m_UniformityB = QVector<CVariantParameter>(cells);
}

// The reply carries bare values; which colour and which rectangle they belong to is known from the
// request: list in data 2, left column, top row, width and height in data 3 to 6. The caller must
// have checked that the request reaches data 6.
void StoreUniformityValues(CProjectorData* record, const FrameData& d, const FrameData& request)
{
    QVector<CVariantParameter>* list = nullptr;
    switch (request.U8(2)) {
    case 0: list = &record->m_UniformityR; break;
    case 1: list = &record->m_UniformityG; break;
    case 2: list = &record->m_UniformityB; break;
    default: return;
    }
    const int x0 = request.S8(3);
    const int y0 = request.S8(4);
    const int width = request.S8(5);
    const int height = request.S8(6);
    const int columns = record->m_UniformityColumns.GetInt();
    // Data 0 of the reply is the selector, so the values begin at data 1.
    int next = 1;
    for (int y = y0; y < y0 + height; ++y) {
        for (int x = x0; x < x0 + width; ++x) {
            // A reply shorter than the rectangle ends the loop; cells stored up to then keep their
            // new values.
            if (!d.Has(next))
                return;
            // The lists run row by row: with 9 columns, column 2 of row 1 is element 11.
            const int element = y * columns + x;
            if (element >= 0 && element < list->size()) {
                CVariantParameter value;
                value.SetUChar(d.U8(next));
                (*list)[element] = value;
            }
            // Advances for a cell outside the list too, so that the values after it still meet
            // their own cells.
            ++next;
        }
    }
}

// Works like StoreUniformityBlock: the old point count is compared before it is replaced, and the
// four lists are renewed when it differs, which discards the values read for the old count.
void StoreGammaPoints(CProjectorData* record, const FrameData& d)
{
    if (!d.Has(1))
        return;
    const bool same = d.S8(1) == record->m_GammaTonePoints.GetInt();
    record->m_GammaTonePoints.SetUChar(d.U8(1));
    // Four data bytes are needed, as the range takes data 2 and 3. It is stored even when the
    // point count has not changed.
    if (d.Count() >= 4)
        record->m_GammaToneRange.SetInt(d.S16(2));
    if (same)
        return;
    const int points = d.U8(1);
    record->m_GammaTone0 = QVector<CVariantParameter>(points);
    record->m_GammaTone1 = QVector<CVariantParameter>(points);
    record->m_GammaTone2 = QVector<CVariantParameter>(points);
    record->m_GammaTone3 = QVector<CVariantParameter>(points);
}

// Stores one gamma value. The reply holds the value in data 1, while the list and the point come
// from data 1 and 2 of the request.
void StoreGammaValue(CProjectorData* record, const FrameData& d, const FrameData& request)
{
    if (!d.Has(1) || !request.Has(1, 2))
        return;
    CVariantParameter value;
    value.SetUChar(d.U8(1));
    QVector<CVariantParameter>* list = nullptr;
    switch (request.U8(1)) {
    case 0: list = &record->m_GammaTone0; break;
    case 1: list = &record->m_GammaTone1; break;
    case 2: list = &record->m_GammaTone2; break;
    case 3: list = &record->m_GammaTone3; break;
    default: return;
    }
    const int point = request.S8(2);
    // A point outside the list is dropped, so the list must already have the size that
    // StoreGammaPoints gives it.
    if (point >= 0 && point < list->size())
        (*list)[point] = value;
}

// Bytes cut before their first 00h.
QByteArray UpToNul(QByteArray bytes)
{
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return bytes;
}

} // namespace

// Returns false for a null record, an index without a case, or a reply whose selector bytes do not
// match. True means that the reply was accepted, not that every field arrived, since fields
// missing from a short reply are skipped silently.
bool CCommandFunctions::ParseReply(CProjectorData* record, int index)
{
    try {
        if (!record)
            return false;
        // The values of one reply share its time (the parse calls nothing
        // outside it).
        const CVariantParameter::SharedStamp sharedStamp;
        // Looked up once: a look-up by name walks the codec registry.
        static QTextCodec* const shiftJis = QTextCodec::codecForName("Shift_JIS");
        // Refers to the frame inside the record, so no case may replace m_LastReplyFrame while it
        // stores values.
        const FrameData d(record->m_LastReplyFrame);
        switch (index) {
        case CommandIndex::RemarkRequest:
            d.SetU32(record->m_RawErrorStatus1, 0);
            // S16 makes no range check and there is no setter helper for a short, so the test is
            // written out here.
            if (d.Has(4, 2))
                record->m_RawErrorStatus2.SetShort(d.S16(4));
            d.SetU8(record->m_RawErrorStatus3, 6);
            d.SetU8(record->m_RawErrorStatus4, 7);
            d.SetU32(record->m_RawErrorStatus5, 8);
            return true;
        case CommandIndex::SourceNameRequest:
            // A byte field is replaced even when nothing arrived for it: a reply that ends before
            // data 3 stores an empty array, whereas the numbers below would keep their value.
            record->m_RawSourceName.SetByteArray(d.Bytes(3, 15));
            d.SetU8(record->m_RawSourceByte1, 38);
            d.SetU8(record->m_RawSourceByte2, 39);
            return true;
        case CommandIndex::ProjectorNameRequest49: record->m_RawProjectorName49.SetByteArray(d.Bytes(0, 49)); return true;
        case CommandIndex::LampUsageRequest:
            d.SetU32(record->m_RawLampUsage1, 0);
            d.SetU32(record->m_RawLampUsage2, 4);
            d.SetU32(record->m_RawLampUsage3, 8);
            d.SetU32(record->m_RawLampUsage4, 12);
            return true;
        case CommandIndex::FilterUsageRequest:
            d.SetU32(record->m_RawFilterUsage, 0);
            d.SetU32(record->m_RawFilterAlarm, 4);
            return true;
        case CommandIndex::LampInfoRequest: {
            if (!d.Has(1))
                return false;
            const int item = d.U8(1);
            // Any value other than 1 in data 0 counts as lamp 1.
            const bool lamp2 = d.Is(0, 1);
            CVariantParameter* target = nullptr;
            switch (item) {
            case 0: target = lamp2 ? &record->m_RawLamp2Item0 : &record->m_RawLamp1Item0; break;
            case 1: target = lamp2 ? &record->m_RawLamp2Item1 : &record->m_RawLamp1Item1; break;
            case 2: target = lamp2 ? &record->m_RawLamp2Item2 : &record->m_RawLamp1Item2; break;
            case 3: target = lamp2 ? &record->m_RawLamp2Item3 : &record->m_RawLamp1Item3; break;
            case 8: target = lamp2 ? &record->m_RawLamp2Item8 : &record->m_RawLamp1Item8; break;
            // Item 4 is one signed byte in data 5 rather than a 32-bit number from data 2, so FFh
            // is stored as -1. It returns here to stay clear of the common read after the switch.
            case 4: {
                CVariantParameter& item4 =
                    lamp2 ? record->m_RawLamp2Item4 : record->m_RawLamp1Item4;
                if (d.Has(5))
                    item4.SetLong(d.S8(5));
                return true;
            }
            default: return false;
            }
            d.SetU32(*target, 2);
            return true;
        }
        case CommandIndex::InstallationPositionRequest:
            if (!d.Is(0, 0x00))
                return false;
            d.SetU8(record->m_InstallationPosition, 1);
            return true;
        case CommandIndex::RefLensMemoryRequest:
            // One reply layout serves two settings, and data 0 says which of them data 1 belongs
            // to.
            if (d.Is(0, 0x00))
                d.SetU8(record->m_LoadBySignal, 1);
            else if (d.Is(0, 0x01))
                d.SetU8(record->m_ForcedMute, 1);
            else
                return false;
            return true;
        case CommandIndex::GainRequest:
        case CommandIndex::GainRequestNew: return StoreGain(record, d, index == CommandIndex::GainRequestNew);
        case CommandIndex::Command00h85h00h:
            d.SetU8(record->m_RawStatusByte0, 0);
            d.SetU8(record->m_RawStatusByte1, 1);
            d.SetU8(record->m_RawStatusByte2, 2);
            return true;
        case CommandIndex::InputStatusRequest: d.SetU8(record->m_TestPatternActive, 5); return true;
        case CommandIndex::Command00h85h04h: record->m_RawStatusBlock.SetByteArray(d.Bytes(0, 32)); return true;
        case CommandIndex::LensCoverRequest: d.SetU8(record->m_RawLensCover, 0); return true;
        case CommandIndex::SignalInfoRequest: {
            // Data 0 must be 3, 4 or 5 and selects the field below; Has comes first because U8
            // does not check the range.
            if (!d.Has(0) || d.U8(0) < 3 || d.U8(0) > 5 || !d.Is(1, 0x01))
                return false;
            // Data 2 holds the text length less one: 07h means 8 bytes from data 3. FFh reads as
            // -1 and gives a length of 0, so the text is stored empty, as it is when data 2 is
            // missing.
            const int count = d.Has(2) ? d.S8(2) + 1 : 0;
            const QByteArray text = count > 0 ? d.Bytes(3, count) : QByteArray();
            switch (d.U8(0)) {
            case 3: record->m_RawHorizontalFrequency.SetByteArray(text); break;
            case 4: record->m_RawVerticalFrequency.SetByteArray(text); break;
            default: record->m_RawSyncPolarity.SetByteArray(text); break;
            }
            return true;
        }
        case CommandIndex::PanelResolutionRequest:
            d.SetS16(record->m_PanelResolutionH, 4);
            d.SetS16(record->m_PanelResolutionV, 6);
            return true;
        case CommandIndex::LampModeRequest:
            if (d.Has(1)) {
                record->m_RawLampMode.SetUChar(d.U8(1));
                // DeriveLampMode is given just the record, so the raw mode has to be stored before
                // this call.
                DeriveLampMode(record);
            }
            return true;
        case CommandIndex::OrientationRequest: d.SetU8(record->m_Orientation, 1); return true;
        case CommandIndex::TestPatternRequest: {
            if (!d.Is(0, 0x26))
                return false;
            d.SetU8(record->m_TestPattern, 1);
            if (d.Has(3)) {
                const int v = d.U8(3);
                // The low three bits switch the three levels fully on or off: 5 gives FFh, 00h and
                // FFh. A value above 7 turns all three off, whatever its low bits.
                auto level = [v](int bit) { return v <= 7 && (v & bit) ? 0xFF : 0x00; };
                record->m_TestPatternLevel1.SetUChar(static_cast<unsigned char>(level(1)));
                record->m_TestPatternLevel2.SetUChar(static_cast<unsigned char>(level(2)));
                record->m_TestPatternLevel3.SetUChar(static_cast<unsigned char>(level(4)));
            }
            return true;
        }
        case CommandIndex::ProjectorNameRequest: {
            // Cut before decoding, or the padding would end up as null characters in the string.
            // Searching the raw bytes is sound because the second byte of a Shift_JIS character is
            // never 00h.
            const QByteArray name = UpToNul(d.Bytes(1, 17));
            record->m_RawProjectorName.SetString(shiftJis ? shiftJis->toUnicode(name)
                                                          : QString::fromLatin1(name));
            return true;
        }
        case CommandIndex::MacAddressRequest: {
            // A missing interface number is taken as 0, and any number other than 1 or 2 goes to
            // the first address.
            const int which = d.Has(1) ? d.U8(1) : 0;
            CVariantParameter& mac = which == 1   ? record->m_RawMacAddress2
                                     : which == 2 ? record->m_RawMacAddress3
                                                  : record->m_RawMacAddress1;
            mac.SetByteArray(d.Bytes(2, 6));
            return true;
        }
        case CommandIndex::EdgeBlendingModeRequest:
            if (!d.Is(0, 0xDF) || !d.Is(1, 0x00))
                return false;
            d.SetU8(record->m_EdgeBlendingMode, 2);
            return true;
        case CommandIndex::EdgeBlendingControlRequest:
        case CommandIndex::EdgeBlendingRangeRequest:
        case CommandIndex::EdgeBlendingPositionRequest: {
            // The three replies share one layout and differ in the sub-code in data 1, which must
            // fit the request. Control then stores one byte, range and position a group of four
            // values.
            const int sub = index == CommandIndex::EdgeBlendingControlRequest ? 0x01
                            : index == CommandIndex::EdgeBlendingRangeRequest ? 0x03 : 0x04;
            if (!d.Is(0, 0xDF) || !d.Is(1, sub) || !d.Has(2) || d.U8(2) > 3)
                return false;
            const int side = d.U8(2);
            // The test above limits the side to 0 to 3; this one also guards a record that holds
            // fewer sides.
            if (side >= record->m_EdgeBlendingSides.size())
                return false;
            CEdgeBlendingSide copy = record->m_EdgeBlendingSides.at(side);
            if (index == CommandIndex::EdgeBlendingControlRequest)
                d.SetU8(copy.m_Control, 3);
            else
                StoreGroup(d, index == CommandIndex::EdgeBlendingRangeRequest ? copy.m_Range : copy.m_Position);
            record->m_EdgeBlendingSides[side] = copy;
            return true;
        }
        case CommandIndex::EdgeBlendingMarkerRequest: {
            if (!d.Is(0, 0xDF) || !d.Is(1, 0x02) || !d.Has(2))
                return false;
            const int marker = d.U8(2);
            // FFh addresses the setting stored outside the marker list; other numbers are
            // positions in it. A marker beyond the list is ignored but still answered with true,
            // unlike an unknown side above.
            if (marker == 0xFF) {
                d.SetU8(record->m_EdgeBlendingMarker, 3);
            } else if (marker < record->m_EdgeBlendingMarkers.size() && d.Has(3)) {
                CVariantParameter value;
                value.SetUChar(d.U8(3));
                record->m_EdgeBlendingMarkers[marker] = value;
            }
            return true;
        }
        case CommandIndex::EdgeBlendingBlackLevelRequest: {
            if (!d.Is(0, 0xDF) || !d.Is(1, 0x05) || !d.Has(2) || d.S8(2) > 0x33)
                return false;
            int area = -1;
            int channel = -1;
            // One number in data 2 stands for both an area and a channel. GetBlackLevelArea splits
            // it, and the area is then checked against the list before it is used as an index.
            if (!CProjectorData::GetBlackLevelArea(d.S8(2), &area, &channel) || area < 0 ||
                area >= record->m_BlackLevelAreas.size())
                return false;
            CBlackLevelArea copy = record->m_BlackLevelAreas.at(area);
            // The group lies inside the copy, so the new values reach the record through the
            // assignment below. If the channel is unknown, the record stays unchanged.
            CParamGroup5* group = copy.GetChannel(channel);
            if (!group)
                return false;
            StoreGroup(d, *group);
            record->m_BlackLevelAreas[area] = copy;
            return true;
        }
        case CommandIndex::EdgeBlendingBlendCurveRequest:
            if (!d.Is(0, 0xDF) || !d.Is(1, 0x06))
                return false;
            d.SetU8(record->m_EdgeBlendingBlendCurve, 2);
            return true;
        case CommandIndex::StatusRequest:
            // The model code is scattered: its bytes 1 to 4 come from data 2, 12, 13 and 1. The
            // nine bytes of the name fill the gap from data 3 to 11.
            d.SetU8(record->m_RawModelCode1, 2);
            d.SetU8(record->m_RawModelCode2, 12);
            d.SetU8(record->m_RawModelCode3, 13);
            d.SetU8(record->m_RawModelCode4, 1);
            record->m_RawModelName.SetByteArray(d.Bytes(3, 9));
            return true;
        case CommandIndex::SerialNumberRequest: record->m_RawSerialNumber.SetByteArray(d.Bytes(2, 16)); return true;
        case CommandIndex::BasicInfoRequest:
            d.SetU8(record->m_RawPowerStatus, 1);
            d.SetU8(record->m_RawBasicStatus2, 2);
            d.SetU8(record->m_RawInputNumber, 3);
            d.SetU8(record->m_RawInputGroup, 4);
            d.SetU8(record->m_RawBasicStatus5, 5);
            d.SetU8(record->m_RawPictureMute, 6);
            d.SetU8(record->m_RawSoundMute, 7);
            d.SetU8(record->m_RawOnScreenMute, 8);
            d.SetU8(record->m_RawFreeze, 9);
            return true;
        case CommandIndex::MenuAngleRequest:
            if (!d.Is(0, 0x1F))
                return false;
            d.SetU8(record->m_MenuAngle, 1);
            return true;
        case CommandIndex::TestPatternRequest2:
            if (!d.Is(0, 0x35))
                return false;
            d.SetU8(record->m_TestPattern, 1);
            // Here each level has a whole byte of its own and is stored as sent, without the bit
            // test of TestPatternRequest.
            d.SetU8(record->m_TestPatternLevel1, 2);
            d.SetU8(record->m_TestPatternLevel2, 3);
            d.SetU8(record->m_TestPatternLevel3, 4);
            return true;
        case CommandIndex::ShutterRequest:
            if (!d.Is(0, 0x36))
                return false;
            d.SetU8(record->m_ShutterMode, 1);
            return true;
        case CommandIndex::MarkerModeSet: d.SetU8(record->m_MarkerMode, 1); return true;
        case CommandIndex::UniformityBlockInfoRequest:
            if (!d.Is(0, 0x00))
                return false;
            StoreUniformityBlock(record, d);
            return true;
        case CommandIndex::UniformityParameterRequest: {
            const FrameData request(record->m_LastSentFrame);
            // Has(6) must stand before the read of data 1 and also covers the reads of data 2 to 6
            // in StoreUniformityValues. It asks for 7 data bytes, a request frame of at least 13
            // bytes.
            if (!d.Is(0, 0x01) || record->m_LastSentFrame.size() <= 11 || !request.Has(6) ||
                request.U8(1) != 0x00)
                return false;
            StoreUniformityValues(record, d, request);
            return true;
        }
        case CommandIndex::UniformityTableRequest:
            if (!d.Is(0, 0x04))
                return false;
            d.SetU8(record->m_UniformityTable, 1);
            return true;
        case CommandIndex::UniformityModeRequest:
            if (!d.Is(0, 0x06))
                return false;
            d.SetU8(record->m_UniformityMode, 1);
            return true;
        case CommandIndex::GammaToneAdjustPointsRequest:
            if (!d.Is(0, 0x08))
                return false;
            StoreGammaPoints(record, d);
            return true;
        case CommandIndex::GammaToneParameterRequest: {
            const FrameData request(record->m_LastSentFrame);
            // More than 7 bytes means at least two data bytes in the request. StoreGammaValue
            // needs a third for the point; without it nothing is stored, yet the reply still
            // counts as accepted.
            if (!d.Is(0, 0x09) || record->m_LastSentFrame.size() <= 7)
                return false;
            StoreGammaValue(record, d, request);
            return true;
        }
        case CommandIndex::GammaToneTableRequest:
            if (!d.Is(0, 0x0C))
                return false;
            d.SetU8(record->m_GammaToneTable, 1);
            return true;
        case CommandIndex::GammaToneModeRequest:
            if (!d.Is(0, 0x0E))
                return false;
            d.SetU8(record->m_GammaToneMode, 1);
            return true;
        case CommandIndex::IdentityRequest:
            d.SetU8(record->m_RawIdentityByte, 1);
            // Three texts of 16 bytes follow one another from data 2, 18 and 34. A reply cut
            // inside the second leaves it shorter than 16 bytes, so it cannot equal the full
            // MakerTag.
            record->m_RawIdentityText1.SetByteArray(d.Bytes(2, 16));
            record->m_RawIdentityText2.SetByteArray(d.Bytes(18, 16));
            record->m_RawIdentityText3.SetByteArray(d.Bytes(34, 16));
            return true;
        default: return false;
        }
    }
    // Values stored before an exception are not rolled back, so a false result can leave the
    // record partly updated.
    LUMORA_CATCH_AND_LOG
    return false;
}
