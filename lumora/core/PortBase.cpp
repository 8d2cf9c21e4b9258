/*
 * Holds the transport-independent part of a port: it works out how many bytes a received frame
 * takes, and runs the port's timers as deadlines in a CSocketPoller. The frame methods without
 * rule arguments pass the stored rule to their static namesakes, which read the length from a bit
 * field or a text field of the buffer. A time-out enters through f_OnDeadline, which picks the
 * timer's handler; for the three port timers the signal goes out only if f_TakeTimeout confirms
 * it. The poller is acquired in the constructor and given back in the destructor, after the
 * deadlines are disarmed.
 */
#include "core/PortBase.h"

#include <limits>

#include "base/ExceptionLog.h"

namespace {

// A length field given as a bit field: bits start to end, at most 32 of
// them. With msbFirst, bit n is bit 7 - (n mod 8) of byte n div 8 (bit 0 is
// the top bit of the first byte); otherwise bit n is bit n mod 8 of that
// byte. Read forward, the start bit is the most significant bit of the
// value; read backward, the end bit is. -1 while the byte holding the end bit
// has not arrived, or when the value does not fit an int.
int ReadBitField(const QByteArray& bytes, int start, int end, bool forward, bool msbFirst)
{
    if (end - start > 31)
        return -1;
    // Testing the end bit is enough, since GetFrameLength has refused a start behind the end. Bits
    // 8 to 23 need three bytes: 23 / 8 is 2, so a buffer of two gives -1.
    if (end / 8 >= bytes.size())
        return -1;
    quint32 value = 0;
    for (int i = 0; i <= end - start; ++i) {
        const int n = forward ? start + i : end - i;
        const int bit = msbFirst ? 7 - n % 8 : n % 8;
        // The first bit visited ends up on top. For the bytes 01 02 and bits 0 to 15, forward with
        // msbFirst gives 0x0102, 258; backward without msbFirst begins at the top bit of the
        // second byte and gives 0x0201, 513.
        value = (value << 1) | ((static_cast<quint8>(bytes.at(n / 8)) >> bit) & 1u);
    }
    if (value > static_cast<quint32>(std::numeric_limits<int>::max()))
        return -1;
    return static_cast<int>(value);
}

// A length field given as text: bytes start to end (at most four), one
// character each, read in the given radix. -1 while byte end has not
// arrived, or when the text is no number in that radix.
int ReadTextField(const QByteArray& bytes, int start, int end, int radix, bool forward)
{
    if (end - start > 3)
        return -1;
    if (end >= bytes.size())
        return -1;
    // QByteArray::toInt takes the bases 2 to 36, and 0, which lets a prefix such as 0x choose the
    // base.
    if (radix != 0 && (radix < 2 || radix > 36))
        return -1;
    QByteArray text;
    for (int i = start; i <= end; ++i) {
        if (forward)
            text.append(bytes.at(i));
        else
            text.prepend(bytes.at(i));
    }
    bool ok = false;
    const int value = text.toInt(&ok, radix);
    return ok ? value : -1;
}

} // namespace

CPortBase::CPortBase(QObject* parent) : CEventThread(parent)
{
    try {
        m_bAutoRestart = true;
        m_pPoller = CSocketPoller::Acquire();
        // The bound is inclusive because m_Deadlines has one slot more than there are port timers:
        // index 3 is the own timer.
        for (int i = 0; i <= kPortTimerCount; ++i) {
            m_Deadlines[i].owner = this;
            m_Deadlines[i].timerId = i;
        }
    }
    LUMORA_CATCH_LOG_RETHROW
}

CPortBase::~CPortBase()
{
    // The deadlines are members of this object, so none may stay armed once it is gone.
    for (CSocketPoller::Deadline& deadline : m_Deadlines)
        m_pPoller->Disarm(&deadline);
    CSocketPoller::Release();
}

void CPortBase::ReleaseSocket() {}

void CPortBase::SetFrameRule(int type, int fixedLength, int fieldStart, int fieldEnd, int radix,
                             bool forward, bool msbFirst)
{
    m_nFrameRuleType = type;
    m_nFrameFixedLength = fixedLength;
    m_nFrameFieldStart = fieldStart;
    m_nFrameFieldEnd = fieldEnd;
    m_nFrameRadix = radix;
    m_bFrameForward = forward;
    m_bFrameMsbFirst = msbFirst;
}

bool CPortBase::IsFrameComplete(const QByteArray& bytes) const
{
    return IsFrameComplete(bytes, m_nFrameRuleType, m_nFrameFixedLength, m_nFrameFieldStart,
                           m_nFrameFieldEnd, m_nFrameRadix, m_bFrameForward, m_bFrameMsbFirst);
}

bool CPortBase::IsFrameComplete(const QByteArray& bytes, int type, int fixedLength,
                                int fieldStart, int fieldEnd, int radix, bool forward,
                                bool msbFirst)
{
    const int length = GetFrameLength(bytes, type, fixedLength, fieldStart, fieldEnd, radix,
                                      forward, msbFirst);
    return length >= 0 && bytes.size() >= length;
}

int CPortBase::GetFrameLength(const QByteArray& bytes) const
{
    return GetFrameLength(bytes, m_nFrameRuleType, m_nFrameFixedLength, m_nFrameFieldStart,
                          m_nFrameFieldEnd, m_nFrameRadix, m_bFrameForward, m_bFrameMsbFirst);
}

int CPortBase::GetFrameLength(const QByteArray& bytes, int type, int fixedLength, int fieldStart,
                              int fieldEnd, int radix, bool forward, bool msbFirst)
{
    // Tested before the type is looked at, so a negative or reversed field gives -1 even for types
    // 0 and 1, which read no field.
    if (fieldEnd < fieldStart || fieldStart < 0 || fieldEnd < 0 || fixedLength < 0)
        return -1;
    int field = -1;
    switch (type) {
    case 1:
        return fixedLength;
    case 2:
    case 3:
        field = ReadBitField(bytes, fieldStart, fieldEnd, forward, msbFirst);
        break;
    case 4:
    case 5:
        field = ReadTextField(bytes, fieldStart, fieldEnd, radix, forward);
        break;
    default:
        return bytes.size();
    }
    // Also catches a text field with a minus sign, whose negative number ReadTextField passes
    // through.
    if (field < 0)
        return -1;
    // In types 2 and 4 the field is the length of the whole frame. In 3 and 5 it is added to the
    // fixed part: fixed length 4 and field 10 make 14 bytes.
    if (type == 2 || type == 4)
        return field;
    // Added in 64 bits, because the sum of two large ints could overflow before it is tested.
    const qint64 total = static_cast<qint64>(fixedLength) + field;
    return total > std::numeric_limits<int>::max() ? -1 : static_cast<int>(total);
}

QString CPortBase::GetHost() const { return m_strHost; }
int CPortBase::GetPort() const { return m_nPort; }
bool CPortBase::IsConnected() const { return m_bConnected; }
QByteArray CPortBase::GetSendData() const { return m_arySend; }
QByteArray CPortBase::GetReceiveData() const { return m_aryReceive; }
int CPortBase::GetLastResult() const { return m_nLastResult; }
QNetworkProxy CPortBase::GetProxy() const { return m_Proxy; }
int CPortBase::GetKey() const { return m_nKey; }
void CPortBase::SetKey(int key) { m_nKey = key; }

void CPortBase::f_StartTimer(PortTimer timer)
{
    try {
        if (IsPortTimer(timer)) {
            m_bTimerArmed[timer] = true;
            m_pPoller->Arm(&m_Deadlines[timer], m_nTimerInterval[timer]);
        }
    }
    LUMORA_CATCH_AND_LOG
}

void CPortBase::f_StopTimer(PortTimer timer)
{
    try {
        if (IsPortTimer(timer)) {
            m_bTimerArmed[timer] = false;
            m_pPoller->Disarm(&m_Deadlines[timer]);
        }
    }
    LUMORA_CATCH_AND_LOG
}

bool CPortBase::IsTimerActive(PortTimer timer) const
{
    return IsPortTimer(timer) && CSocketPoller::IsArmed(&m_Deadlines[timer]);
}

void CPortBase::SetTimerInterval(PortTimer timer, int msec)
{
    if (!IsPortTimer(timer))
        return;
    m_nTimerInterval[timer] = msec;
    // An idle timer just keeps the new value for its next start; arming it here would start it
    // unasked.
    if (CSocketPoller::IsArmed(&m_Deadlines[timer]))
        m_pPoller->Arm(&m_Deadlines[timer], msec);
}

int CPortBase::GetTimerInterval(PortTimer timer) const
{
    return IsPortTimer(timer) ? m_nTimerInterval[timer] : 0;
}

void CPortBase::f_StartOwnTimer(int msec)
{
    m_pPoller->Arm(&m_Deadlines[kOwnTimer], msec);
}

void CPortBase::f_StopOwnTimer()
{
    m_pPoller->Disarm(&m_Deadlines[kOwnTimer]);
}

void CPortBase::f_OnDeadline(int timerId)
{
    switch (timerId) {
    case PortTimerDisconnect:
        f_OnDisconnectTimerTimeout();
        break;
    case PortTimerReceive:
        f_OnReceiveTimerTimeout();
        break;
    case PortTimerFrame:
        f_OnFrameTimerTimeout();
        break;
    case kOwnTimer:
        // The port timers' handlers catch for themselves, but an override of f_OnOwnTimerTimeout
        // need not. It also gets no f_TakeTimeout test and must judge by itself whether the
        // time-out still matters.
        try {
            f_OnOwnTimerTimeout();
        }
        LUMORA_CATCH_AND_LOG
        break;
    default:
        break;
    }
}

bool CPortBase::f_TakeTimeout(PortTimer timer)
{
    // A stopped timer fails on the flag, a restarted one on being active again. If a timer fires
    // and is started anew before its handler runs, the old time-out is dropped and the new one
    // still counts.
    if (!IsPortTimer(timer) || !m_bTimerArmed[timer] || IsTimerActive(timer))
        return false;
    // Cleared before the signal goes out, so that a slot can start the same timer again without
    // losing the new flag.
    m_bTimerArmed[timer] = false;
    return true;
}

void CPortBase::f_OnDisconnectTimerTimeout()
{
    try {
        if (f_TakeTimeout(PortTimerDisconnect))
            emit DisconnectTimerTimeout(m_nKey);
    }
    LUMORA_CATCH_AND_LOG
}

void CPortBase::f_OnReceiveTimerTimeout()
{
    try {
        if (f_TakeTimeout(PortTimerReceive))
            emit ReceiveTimerTimeout(m_nKey);
    }
    LUMORA_CATCH_AND_LOG
}

void CPortBase::f_OnFrameTimerTimeout()
{
    try {
        if (f_TakeTimeout(PortTimerFrame))
            emit FrameTimerTimeout(m_nKey);
    }
    LUMORA_CATCH_AND_LOG
}
