// The projector frame and the reply check of the command engine.
//
// Frame (both directions): class, command, 00h, the 12-bit data length
// (bits 11..8 in the low nibble of byte 3, bits 7..0 in byte 4), the data
// and one byte sum of everything before it. A reply repeats the request's
// command byte; its class byte is the request's with 20h set (acceptance)
// or A0h set (refusal, error class and code in data bytes 0 and 1).

#include "core/CommandFunctions.h"

#include <cstring>

#include <QDebug>

#include "base/DebugLog.h"
#include "base/ExceptionLog.h"
#include "base/MsecTick.h"
#include "core/DeviceAccess.h"
#include "core/ProtocolConstants.h"
#include "model/ProjectorData.h"

namespace {

quint8 Byte(const QByteArray& frame, int offset)
{
    return static_cast<quint8>(frame.at(offset));
}

// Data byte k of a frame, or -1 past the end of its data.
int DataByte(const QByteArray& frame, int k)
{
    const int offset = ProtocolConstants::FrameHeaderSize + k;
    if (k < 0 || offset >= frame.size() - 1)
        return -1;
    return Byte(frame, offset);
}

int DataCount(const QByteArray& frame)
{
    return qMax(0, frame.size() - ProtocolConstants::FrameOverhead);
}

// How the acceptance of a command repeats the request: the request's data
// bytes from requestOffset on, count of them, stand at replyOffset of the
// reply's data. Only commands whose replies are known to carry the echo are
// listed; the others are told apart by class and command alone.
struct Echo
{
    int requestOffset = 0;
    int replyOffset = 0;
    int count = 0;
};

Echo EchoOf(const QByteArray& request)
{
    Echo echo;
    if (request.size() < ProtocolConstants::FrameOverhead)
        return echo;
    const quint8 classByte = Byte(request, 0);
    const quint8 command = Byte(request, 1);
    const int sub = DataByte(request, 0);
    auto same = [&echo](int count) {
        echo.count = count;
        return echo;
    };
    switch ((classByte << 8) | command) {
    case 0x00BF: // status, serial number, basic information
    case 0x0310: // gain set: the gain class
    case 0x03B1: // settings by sub-code
    case 0x03C8: // reads by sub-code
    case 0x03D2: // marker and grid
        return same(1);
    case 0x03B0: // reads by sub-code; edge blending adds its own sub-code
        return same(sub == 0xDF ? 2 : 1);
    case 0x03D5: // uniformity and gamma-tone reads
        switch (sub) {
        case 0x00: case 0x01: case 0x04: case 0x06: case 0x08: case 0x09: case 0x0C: case 0x0E:
            return same(1);
        default:
            return echo;
        }
    case 0x00D0: // signal information: item and format of the request
        echo.requestOffset = 1;
        echo.replyOffset = 0;
        echo.count = 2;
        return echo;
    default:
        return echo;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Frame writer and checks

int CCommandFunctions::MakeFrame(QByteArray& frame, int classByte, int command, int length,
                                 const QByteArray* data)
{
    frame.clear();
    const int dataSize = data ? data->size() : 0;
    if (length != dataSize)
        return ProtocolConstants::ResultQueueFailure;
    return MakeFrame(frame, classByte, command, data ? data->constData() : nullptr, length);
}

int CCommandFunctions::MakeFrame(QByteArray& frame, int classByte, int command, const char* data,
                                 int length)
{
    frame.clear();
    // The length field has 12 bits; a longer block would give a frame whose
    // length field is wrong, and the projector would misread the stream.
    if (length < 0 || length > ProtocolConstants::MaxFrameDataLength || (length > 0 && !data))
        return ProtocolConstants::ResultQueueFailure;
    // Written in place: one allocation for every frame of every projector.
    frame.resize(length + ProtocolConstants::FrameOverhead);
    char* out = frame.data();
    out[0] = static_cast<char>(classByte & 0xFF);
    out[1] = static_cast<char>(command & 0xFF);
    out[2] = '\0';
    out[3] = static_cast<char>((length >> 8) & 0x0F);
    out[4] = static_cast<char>(length & 0xFF);
    if (length > 0)
        std::memcpy(out + ProtocolConstants::FrameHeaderSize, data, size_t(length));
    const int last = length + ProtocolConstants::FrameHeaderSize;
    unsigned sum = 0;
    for (int i = 0; i < last; ++i)
        sum += static_cast<unsigned char>(out[i]);
    out[last] = static_cast<char>(sum & 0xFFu);
    return frame.size();
}

unsigned char CCommandFunctions::CheckSum(const QByteArray& bytes)
{
    return CheckSum(bytes, bytes.size());
}

unsigned char CCommandFunctions::CheckSum(const QByteArray& bytes, int count)
{
    unsigned sum = 0;
    const int end = qMin(count, bytes.size());
    for (int i = 0; i < end; ++i)
        sum += Byte(bytes, i);
    return static_cast<unsigned char>(sum & 0xFFu);
}

bool CCommandFunctions::CheckChecksum(const QByteArray& frame)
{
    if (frame.size() < 2)
        return false;
    return CheckSum(frame, frame.size() - 1) == Byte(frame, frame.size() - 1);
}

int CCommandFunctions::GetDataLength(const QByteArray& frame)
{
    if (frame.size() < ProtocolConstants::FrameHeaderSize)
        return -1;
    return ((Byte(frame, 3) & 0x0F) << 8) | Byte(frame, 4);
}

bool CCommandFunctions::IsFrameSizeValid(const QByteArray& frame)
{
    const int length = GetDataLength(frame);
    return length >= 0 && frame.size() == length + ProtocolConstants::FrameOverhead;
}

bool CCommandFunctions::IsNackCode(int code)
{
    return code >= ProtocolConstants::NackCodeFirst && code <= ProtocolConstants::NackCodeLast;
}

bool CCommandFunctions::IsReplyOf(const QByteArray& request, const QByteArray& reply)
{
    if (request.size() < 2 || reply.size() < 2)
        return false;
    const quint8 requestClass = Byte(request, 0);
    const quint8 replyClass = Byte(reply, 0);
    const bool classMatches =
        replyClass == (requestClass | 0x20) || replyClass == (requestClass | 0xA0);
    return classMatches && Byte(request, 1) == Byte(reply, 1);
}

bool CCommandFunctions::IsAnswerOf(const QByteArray& request, const QByteArray& reply)
{
    if (!IsReplyOf(request, reply))
        return false;
    // A refusal carries error class and code in place of the echo.
    if (Byte(reply, 0) & 0x80)
        return true;
    const Echo echo = EchoOf(request);
    for (int i = 0; i < echo.count; ++i) {
        const int asked = DataByte(request, echo.requestOffset + i);
        if (asked < 0)
            break;
        if (DataByte(reply, echo.replyOffset + i) != asked)
            return false;
    }
    return true;
}

int CCommandFunctions::GetNackCode(const QByteArray& reply)
{
    if (reply.isEmpty() || !(Byte(reply, 0) & 0x80))
        return 0;
    // Error class and code are data bytes 0 and 1; a refusal that lacks
    // them cannot be decoded and does not answer the request.
    if (DataCount(reply) < 2 || GetDataLength(reply) < 2)
        return ProtocolConstants::ResultMismatch;
    const int errorClass = DataByte(reply, 0);
    const int e = DataByte(reply, 1);
    switch (errorClass) {
    case 0: return e <= 8 ? -100 - e : -109;
    case 1: return e <= 8 ? -110 - e : -119;
    case 2: return e <= 18 ? -120 - e : -139;
    case 3: return e <= 8 ? -140 - e : -149;
    case 4: return e <= 8 ? -150 - e : -159;
    case 5: return e <= 8 ? -160 - e : -169;
    case 6: return -179;
    case 7: return -189;
    default: return -190;
    }
}

int CCommandFunctions::GetCommandIndex(const QByteArray& reply)
{
    if (reply.size() <= 2)
        return -1;
    const int classByte = Byte(reply, 0) & ~0x20 & 0xFF;
    const int command = Byte(reply, 1);
    const int d0 = reply.size() < 7 ? 0 : Byte(reply, 5);
    switch (classByte) {
    case 0x00:
        switch (command) {
        case 0x85:
            if (d0 == 0) return 34;
            if (d0 == 4) return 36;
            if (d0 == 5) return 37;
            return -1;
        case 0x88: return 0;
        case 0x92: return d0 == 0x63 ? 1 : -1;
        case 0xBF:
            if (d0 <= 2) return 63 + d0;
            return -1;
        case 0xD0: return 39;
        default: return -1;
        }
    case 0x01:
        if (command == 0x98) return 38;
        if (command == 0xD3) return 91;
        return -1;
    case 0x02:
        switch (command) {
        case 0x00: return 2;
        case 0x01: return 3;
        case 0x03: return 4;
        case 0x1D: return 24;
        default:
            if (command >= 0x10 && command <= 0x15)
                return 5 + (command - 0x10);
            return -1;
        }
    case 0x03:
        switch (command) {
        case 0x04: return 32;
        case 0x05: return 33;
        case 0x10:
            if (d0 <= 4) return 12;
            if (d0 == 5) return 13;
            return -1;
        case 0x8A: return 15;
        case 0x8B: return d0 == 0 ? 20 : -1;
        case 0x8C: return 16;
        case 0x95: return 17;
        case 0x96: return 18;
        case 0xB0:
            if (d0 == 0x07) return 41;
            if (d0 == 0x2C) return 44;
            if (d0 == 0x9A) return 45;
            return -1;
        case 0xB1:
            if (d0 == 0x07) return 53;
            if (d0 == 0x0A) return 54;
            if (d0 == 0x2C) return 55;
            return -1;
        case 0xC8: return d0 == 0x36 ? 68 : -1;
        case 0xD2:
            if (d0 == 0) return 71;
            if (d0 == 1) return 72;
            if (d0 == 5) return 73;
            return -1;
        default: return -1;
        }
    default:
        return -1;
    }
}

// ---------------------------------------------------------------------------
// Reply check

void CCommandFunctions::f_OnSendCompleted(QDateTime dtDateTime, QString, QByteArray data,
                                          int nTargetID)
{
    try {
        CProjectorData* record = FindRecord(nTargetID);
        if (!record)
            return;
        record->m_LastSentFrame = data;
        record->m_LastCommTime = dtDateTime;
        TargetWork& work = f_Work(nTargetID);
        work.lastCommTick = f_GetMsecTick();
        work.awaiting = true;
    }
    LUMORA_CATCH_AND_LOG
}

void CCommandFunctions::f_StoreLateReply(CProjectorData* record, TargetWork& work,
                                         const QByteArray& frame)
{
    // The parser reads some values back from the request the reply answers.
    const QByteArray current = record->m_LastSentFrame;
    record->m_LastSentFrame = work.timedOutRequest;
    work.timedOutRequest.clear();
    ParseReply(record, GetCommandIndex(frame));
    record->m_LastSentFrame = current;
}

void CCommandFunctions::f_OnReceived(QDateTime dtDateTime, QString, QByteArray data,
                                     int nTargetID)
{
    try {
        CProjectorData* record = FindRecord(nTargetID);
        if (!record)
            return;
        TargetWork& work = f_Work(nTargetID);
        // Arrival is stamped on the monotonic clock: a wall clock that steps
        // back must not make the answer to the running request look late.
        const qint64 tick = f_GetMsecTick();
        const bool late = tick < work.lastCommTick || record->m_ResultCode != 0;
        record->m_LastReplyFrame = data;
        record->m_LastCommTime = dtDateTime;
        work.lastCommTick = tick;

        auto lateError = [this, record](int code) {
            emit Error(code, record->m_RunningEventId, record->m_RunningTargetId,
                       record->m_RunningFrom, record->m_RunningAct, record->m_RunningCmd);
        };
        auto reportError = [this, &work, nTargetID](int code) {
            work.awaiting = false;
            f_OnError(code, nTargetID);
        };

        if (!IsFrameSizeValid(data)) {
            if (late)
                lateError(ProtocolConstants::ResultMismatch);
            else
                reportError(ProtocolConstants::ResultShortReply);
            return;
        }
        if (!CheckChecksum(data)) {
            if (late)
                lateError(ProtocolConstants::ResultChecksumError);
            else
                reportError(ProtocolConstants::ResultChecksumError);
            return;
        }

        const bool isTimedOutReply =
            !work.timedOutRequest.isEmpty() && IsAnswerOf(work.timedOutRequest, data);
        const int code = GetNackCode(data);
        if (code != 0) {
            if (code == ProtocolConstants::ResultMismatch) {
                // A refusal without error class and code.
                if (late)
                    lateError(code);
                else
                    reportError(code);
                return;
            }
            if (late)
                return;
            if (work.awaiting && IsReplyOf(record->m_LastSentFrame, data)) {
                work.awaiting = false;
                f_OnNackReceived(code, nTargetID);
            } else if (isTimedOutReply) {
                // The late refusal of the request that timed out.
                work.timedOutRequest.clear();
                if (work.awaiting && m_DeviceAccess)
                    m_DeviceAccess->ContinueReplyWait(nTargetID);
            } else if (work.awaiting) {
                reportError(ProtocolConstants::ResultMismatch);
            }
            return;
        }

        // An acceptance.
        if (late) {
            // Stored only as the reply of the request whose wait ran out;
            // it never advances or ends an operation.
            if (isTimedOutReply)
                f_StoreLateReply(record, work, data);
            return;
        }
        if (work.awaiting && IsAnswerOf(record->m_LastSentFrame, data)) {
            work.awaiting = false;
            f_OnSequenceCompleted(nTargetID);
        } else if (isTimedOutReply) {
            f_StoreLateReply(record, work, data);
            // The running request's answer is still to come.
            if (work.awaiting && m_DeviceAccess)
                m_DeviceAccess->ContinueReplyWait(nTargetID);
        } else if (work.awaiting) {
            reportError(ProtocolConstants::ResultMismatch);
        } else {
            LUMORA_DEBUG("CCommandFunctions: unsolicited reply of target %d dropped", nTargetID);
        }
    }
    LUMORA_CATCH_AND_LOG
}
