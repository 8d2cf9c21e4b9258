#include "core/DeviceAccess.h"

#include <QAbstractSocket>
#include <QDebug>
#include <QElapsedTimer>

#include <algorithm>
#include <memory>

#include "base/DebugLog.h"
#include "base/ExceptionLog.h"
#include "core/DeviceAccessRequest.h"
#include "core/PortTCP.h"

namespace {
// The projector frame: class, command, a byte, the 12-bit data length in the
// low nibble of byte 3 and in byte 4 (bits 28 to 39 counted from the top bit
// of byte 0), the data and one checksum byte; 6 bytes plus the data.
const int kFrameRuleType = 3;
const int kFrameFixedLength = 6;
const int kFrameFieldStart = 28;
const int kFrameFieldEnd = 39;
const int kFrameRadix = 0;

const int kDefaultDisconnectInterval = 500;
const int kDefaultReceiveInterval = 5000;
const int kDefaultFrameInterval = 600;
const int kDefaultConnectTimeout = 3000;

// How long one turn of the event loop runs queued requests before it lets
// the rest wait for the next turn (opening thousands of connections at once
// must not freeze the window).
const qint64 kCheckSliceNs = 4000000;

// The reply check takes a reply that never came or stayed incomplete as a
// short reply.
const int kReplyTimeoutCode = -21;

// The local time stamp of the signals. Converting every stamp to local time
// on its own makes the C library check the time-zone file several times per
// frame, a file-system call each; with hundreds of projectors that is most
// of the engine's work. The offset from UTC changes only at a whole second,
// so it is looked up once a second.
QDateTime Now()
{
    thread_local qint64 cachedSecond = -1;
    thread_local int cachedOffset = 0;
    // A stamp with an offset is a shared block of its own; the signals of
    // one millisecond (often dozens with many projectors) share one.
    thread_local qint64 cachedMsecs = -1;
    thread_local QDateTime cachedStamp;
    const qint64 msecs = QDateTime::currentMSecsSinceEpoch();
    if (msecs == cachedMsecs)
        return cachedStamp;
    const qint64 second = msecs / 1000;
    if (second != cachedSecond) {
        cachedOffset = QDateTime::fromMSecsSinceEpoch(msecs, Qt::LocalTime).offsetFromUtc();
        cachedSecond = second;
    }
    cachedStamp = QDateTime::fromMSecsSinceEpoch(msecs, Qt::OffsetFromUTC, cachedOffset);
    cachedMsecs = msecs;
    return cachedStamp;
}

void StopTimers(CPortTCP* port)
{
    port->f_StopTimer(CPortBase::PortTimerDisconnect);
    port->f_StopTimer(CPortBase::PortTimerReceive);
    port->f_StopTimer(CPortBase::PortTimerFrame);
}

QString ConnectedText() { return QStringLiteral("Connected."); }
QString DisconnectedText() { return QStringLiteral("Disconnected."); }
} // namespace

CDeviceAccess::CDeviceAccess(QObject* parent)
    : QObject(parent), m_Transports(kTargetSlots, nullptr), m_TransportSlots(kTargetSlots, false),
      m_QueuedSends(kTargetSlots, 0),
      m_nDisconnectInterval(kDefaultDisconnectInterval),
      m_nReceiveInterval(kDefaultReceiveInterval), m_nFrameInterval(kDefaultFrameInterval),
      m_nConnectTimeout(kDefaultConnectTimeout)
{
    try {
        qRegisterMetaType<CTransport*>("CTransport*");
        connect(this, &CDeviceAccess::CheckEvent, this, &CDeviceAccess::f_OnCheckEvent,
                Qt::QueuedConnection);
        connect(this, &CDeviceAccess::DeleteLatorSignal, this, &CDeviceAccess::DeleteLator,
                Qt::QueuedConnection);
    }
    LUMORA_CATCH_LOG_RETHROW
}

CDeviceAccess::~CDeviceAccess()
{
    try {
        QList<CTransport*> transports = f_AllTransports();
        transports.append(m_RemovedTransports);
        std::fill(m_Transports.begin(), m_Transports.end(), nullptr);
        m_RemovedTransports.clear();
        for (CTransport* transport : transports) {
            if (transport->m_pPort)
                disconnect(transport->m_pPort, nullptr, this, nullptr);
            delete transport;
        }
        m_RequestList.clear();
    }
    LUMORA_CATCH_AND_LOG
}

bool CDeviceAccess::IsValidTarget(int nTargetID)
{
    return nTargetID >= 0 && nTargetID < kTargetSlots;
}

CTransport* CDeviceAccess::f_Transport(int nTargetID) const
{
    return IsValidTarget(nTargetID) ? m_Transports[size_t(nTargetID)] : nullptr;
}

QList<CTransport*> CDeviceAccess::f_AllTransports() const
{
    QList<CTransport*> transports;
    for (CTransport* transport : m_Transports) {
        if (transport)
            transports.append(transport);
    }
    return transports;
}

CTransport* CDeviceAccess::f_FindTransport(int nTargetID)
{
    // A port that was taken out lives on until DeleteLator, but its signals
    // no longer reach the device access (RemoveTransport cuts them), so
    // nothing it still reports meets the transport that replaced it.
    return f_Transport(nTargetID);
}

// ---------------------------------------------------------------------------
// Requests

int CDeviceAccess::Send(int nTargetID, const QByteArray& frame, int nConnectionKind,
                        int nDeviceType, const QString& strAddress, const QString& strPort,
                        bool bBlocking)
{
    try {
        if (!IsValidTarget(nTargetID)) {
            LUMORA_DEBUG("CDeviceAccess::Send target id %d out of range.", nTargetID);
            return -1;
        }
        m_RequestList.emplace_back();
        CDeviceAccessRequest& request = m_RequestList.back();
        request.m_nTargetID = nTargetID;
        request.m_nKind = CDeviceAccessRequest::KindSend;
        request.m_aryFrame = frame;
        request.m_nConnectionKind = nConnectionKind;
        request.m_nDeviceType = nDeviceType;
        request.m_strAddress = strAddress;
        request.m_strPort = strPort;
        request.m_bBlocking = bBlocking;
        ++m_QueuedSends[nTargetID];
        f_QueueCheck(nTargetID);
        return 0;
    }
    LUMORA_CATCH_AND_LOG
    return -1;
}

int CDeviceAccess::Disconnect(int nTargetID)
{
    try {
        if (!IsValidTarget(nTargetID))
            return -1;
        m_RequestList.emplace_back();
        m_RequestList.back().m_nTargetID = nTargetID;
        m_RequestList.back().m_nKind = CDeviceAccessRequest::KindDisconnect;
        f_QueueCheck(nTargetID);
        return 0;
    }
    LUMORA_CATCH_AND_LOG
    return -1;
}

int CDeviceAccess::Cancel(int nTargetID)
{
    try {
        // Requests still queued for the target go first, with or without a
        // connection: a frame of a canceled operation must not be sent later.
        if (IsValidTarget(nTargetID)) {
            m_RequestList.erase(
                std::remove_if(m_RequestList.begin(), m_RequestList.end(),
                               [nTargetID](const CDeviceAccessRequest& request) {
                                   return request.m_nTargetID == nTargetID;
                               }),
                m_RequestList.end());
            m_QueuedSends[nTargetID] = 0;
        }
        CTransport* transport = f_Transport(nTargetID);
        if (!transport)
            return -1;
        CPortTCP* port = transport->m_pPort;
        StopTimers(port);
        const int state = port->GetSocketState();
        if (state <= QAbstractSocket::UnconnectedState || state > QAbstractSocket::ClosingState)
            return -1;
        transport->m_bCanceled = true;
        port->Abort();
        return 0;
    }
    LUMORA_CATCH_AND_LOG
    return -1;
}

int CDeviceAccess::AbortAll()
{
    try {
        const QList<CTransport*> transports = f_AllTransports();
        for (CTransport* transport : transports)
            transport->m_pPort->Abort();
        return 0;
    }
    LUMORA_CATCH_AND_LOG
    return 0;
}

// One queued CheckEvent serves every request queued before it runs: a
// request never runs in the call that queued it, and a turn of the event
// loop with thousands of requests costs one posted event, not thousands.
void CDeviceAccess::f_QueueCheck(int nTargetID)
{
    if (m_bCheckQueued)
        return;
    m_bCheckQueued = true;
    emit CheckEvent(nTargetID);
}

void CDeviceAccess::f_OnCheckEvent(int)
{
    try {
        m_bCheckQueued = false;
        // The requests queued so far, in their order, within one slice of
        // time; the rest (and what these queue) on a later turn.
        size_t count = m_RequestList.size();
        QElapsedTimer slice;
        slice.start();
        while (count-- > 0 && !m_RequestList.empty()) {
            // Taken off first: what it runs may queue or cancel requests.
            const CDeviceAccessRequest request = std::move(m_RequestList.front());
            m_RequestList.pop_front();
            switch (request.m_nKind) {
            case CDeviceAccessRequest::KindSend:
                --m_QueuedSends[request.m_nTargetID];
                f_RunSend(&request);
                break;
            case CDeviceAccessRequest::KindDisconnect:
                if (CTransport* transport = f_Transport(request.m_nTargetID))
                    transport->m_pPort->Abort();
                break;
            default:
                break;
            }
            if (slice.nsecsElapsed() > kCheckSliceNs)
                break;
        }
        if (!m_RequestList.empty())
            f_QueueCheck(m_RequestList.front().m_nTargetID);
    }
    LUMORA_CATCH_AND_LOG
}

void CDeviceAccess::f_RunSend(const CDeviceAccessRequest* request)
{
    const int target = request->m_nTargetID;
    CTransport* transport = f_Transport(target);
    if (!transport)
        transport = f_CreateTransport(request);
    transport->m_listPending.append(request->m_aryFrame);
    switch (transport->m_nState) {
    case CTransport::StateReplied:
    case CTransport::StateIdle:
        f_SendFirstPending(target, transport);
        break;
    case CTransport::StateNew:
    case CTransport::StateClosed:
        // While the connection is being made the state stays as it is; a
        // further request meets a port that refuses a second connect (-4),
        // and its frame waits in the pending list.
        transport->m_pPort->Connect(request->m_strAddress, request->m_strPort,
                                    request->m_bBlocking);
        break;
    default:
        break;
    }
}

CTransport* CDeviceAccess::f_CreateTransport(const CDeviceAccessRequest* request)
{
    const int target = request->m_nTargetID;
    auto transport = std::make_unique<CTransport>();
    transport->m_pPort = new CPortTCP();
    CPortTCP* port = transport->m_pPort;
    port->SetKey(target);
    transport->m_strTarget = request->m_strAddress;
    transport->m_strPort = request->m_strPort;
    transport->m_nConnectionKind = request->m_nConnectionKind;
    transport->m_nDeviceType = request->m_nDeviceType;
    connect(port, &CPortBase::Connected, this, &CDeviceAccess::f_OnConnected, Qt::DirectConnection);
    connect(port, &CPortBase::ReadyRead, this, &CDeviceAccess::f_OnReadyRead, Qt::DirectConnection);
    connect(port, &CPortBase::Disconnected, this, &CDeviceAccess::f_OnDisconnected,
            Qt::DirectConnection);
    connect(port, &CPortBase::Error, this, &CDeviceAccess::f_OnError, Qt::DirectConnection);
    connect(port, &CPortBase::FrameTimerTimeout, this, &CDeviceAccess::f_OnFrameTimerTimeout,
            Qt::DirectConnection);
    connect(port, &CPortBase::ReceiveTimerTimeout, this, &CDeviceAccess::f_OnReceiveTimerTimeout,
            Qt::DirectConnection);
    connect(port, &CPortBase::DisconnectTimerTimeout, this,
            &CDeviceAccess::f_OnDisconnectTimerTimeout, Qt::DirectConnection);
    connect(port, &CPortBase::StateChanged, this, &CDeviceAccess::f_OnStateChanged,
            Qt::DirectConnection);
    connect(port, &CPortBase::ConnectCheck, this, &CDeviceAccess::f_OnConnectCheck,
            Qt::DirectConnection);
    port->SetFrameRule(kFrameRuleType, kFrameFixedLength, kFrameFieldStart, kFrameFieldEnd,
                       kFrameRadix, true, true);
    // Bytes left over from an earlier reply must not be taken for the start
    // of the next one.
    port->SetClearBeforeSend(true);
    f_ApplyIntervals(port);
    m_TransportSlots[target] = true;
    m_Transports[size_t(target)] = transport.get();
    return transport.release();
}

void CDeviceAccess::f_SendFirstPending(int nTargetID, CTransport* transport)
{
    transport->m_aryReceived.clear();
    const QByteArray frame = transport->m_listPending.takeFirst();
    // A send that fails is reported through the port's Error.
    if (transport->m_pPort->Send(frame, 0, -1) != 0)
        return;
    transport->m_nState = CTransport::StateAwaitingReply;
    transport->m_pPort->f_StartTimer(CPortBase::PortTimerReceive);
    emit SendCompleted(Now(), transport->m_strTarget, frame, nTargetID);
}

CTransport* CDeviceAccess::f_LiveTransport(int nTargetID)
{
    CTransport* transport = f_FindTransport(nTargetID);
    if (transport && transport->m_bCanceled) {
        f_EndCanceled(nTargetID, transport);
        return nullptr;
    }
    return transport;
}

void CDeviceAccess::f_EndCanceled(int nTargetID, CTransport* transport)
{
    emit Canceled(nTargetID);
    if (f_Transport(nTargetID) != transport)
        return;
    transport->m_bCanceled = false;
    transport->m_nState = CTransport::StateClosed;
    RemoveTransport(nTargetID, transport);
}

void CDeviceAccess::f_RefreshState(CTransport* transport)
{
    switch (transport->m_pPort->GetSocketState()) {
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
        transport->m_nState = CTransport::StateConnecting;
        break;
    case QAbstractSocket::ConnectedState:
    case QAbstractSocket::BoundState:
        transport->m_nState = CTransport::StateIdle;
        break;
    case QAbstractSocket::ListeningState:
        transport->m_nState = CTransport::StateListening;
        break;
    case QAbstractSocket::UnconnectedState:
    case QAbstractSocket::ClosingState:
        transport->m_nState = CTransport::StateClosed;
        break;
    default:
        break;
    }
}

void CDeviceAccess::RemoveTransport(int nTargetID, CTransport* transport)
{
    // Cut here rather than asking each signal for its sender: that walks
    // every connection of the device access, which grows with the number
    // of projectors.
    if (transport->m_pPort)
        disconnect(transport->m_pPort, nullptr, this, nullptr);
    StopTimers(transport->m_pPort);
    m_RemovedTransports.append(transport);
    if (IsValidTarget(nTargetID)) {
        m_Transports[size_t(nTargetID)] = nullptr;
        m_TransportSlots[nTargetID] = false;
    }
    emit DeleteLatorSignal(nTargetID, transport);
}

void CDeviceAccess::DeleteLator(int nTargetID, CTransport* transport)
{
    try {
        if (!m_RemovedTransports.removeOne(transport))
            return;
        const QString address = transport->m_strTarget;
        if (transport->m_pPort) {
            disconnect(transport->m_pPort, nullptr, this, nullptr);
            transport->m_pPort->ReleaseSocket();
        }
        delete transport;
        // The end of this connection is reported on a later turn than its
        // removal; by then the target may have a newer connection, or a
        // frame queued that will open one. Listeners learn that the report
        // is about the old connection, so that it ends none of the new
        // one's work.
        const bool former = IsValidTarget(nTargetID)
                            && (f_Transport(nTargetID) || m_QueuedSends[nTargetID] > 0);
        const int outer = m_nFormerTarget;
        m_nFormerTarget = former ? nTargetID : -1;
        emit StateChanged(nTargetID);
        emit DisconnectCompleted(Now(), address, DisconnectedText(), nTargetID);
        m_nFormerTarget = outer;
    }
    LUMORA_CATCH_AND_LOG
}

bool CDeviceAccess::IsReportingFormerConnection(int nTargetID) const
{
    return nTargetID >= 0 && nTargetID == m_nFormerTarget;
}

// ---------------------------------------------------------------------------
// Port signals

void CDeviceAccess::f_OnConnected(int target)
{
    try {
        CTransport* transport = f_LiveTransport(target);
        if (!transport)
            return;
        transport->m_nState = CTransport::StateIdle;
        transport->m_aryReceived.clear();
        emit ConnectCompleted(Now(), transport->m_strTarget, ConnectedText(), target);
        if (f_Transport(target) != transport || transport->m_bCanceled)
            return;
        if (!transport->m_listPending.isEmpty())
            f_SendFirstPending(target, transport);
    }
    LUMORA_CATCH_AND_LOG
}

void CDeviceAccess::f_OnReadyRead(int target)
{
    try {
        CTransport* transport = f_LiveTransport(target);
        if (!transport)
            return;
        CPortTCP* port = transport->m_pPort;
        QByteArray bytes;
        port->Receive(&bytes, kReceiveMaxSize);
        if (bytes.isEmpty())
            return;
        transport->m_aryReceived.append(bytes);
        const int length = port->GetFrameLength(transport->m_aryReceived);
        if (length >= 0 && transport->m_aryReceived.size() >= length) {
            port->f_StopTimer(CPortBase::PortTimerReceive);
            port->f_StopTimer(CPortBase::PortTimerFrame);
            // One frame per delivery; what follows it stays for the next read
            // (and is dropped by the next send).
            QByteArray frame;
            if (transport->m_aryReceived.size() == length) {
                frame.swap(transport->m_aryReceived);
            } else {
                frame = transport->m_aryReceived.left(length);
                transport->m_aryReceived.remove(0, length);
            }
            transport->m_nState = CTransport::StateReplied;
            emit Received(Now(), transport->m_strTarget, frame, target);
        } else {
            port->f_StartTimer(CPortBase::PortTimerFrame);
        }
    }
    LUMORA_CATCH_AND_LOG
}

void CDeviceAccess::f_OnDisconnected(int target)
{
    try {
        CTransport* transport = f_LiveTransport(target);
        if (!transport)
            return;
        transport->m_nState = CTransport::StateClosed;
        emit DisconnectCompleted(Now(), transport->m_strTarget,
                                 DisconnectedText(), target);
    }
    LUMORA_CATCH_AND_LOG
}

void CDeviceAccess::f_OnError(int target, int code)
{
    try {
        CTransport* transport = f_LiveTransport(target);
        if (!transport)
            return;
        transport->m_pPort->f_StopTimer(CPortBase::PortTimerReceive);
        transport->m_pPort->f_StopTimer(CPortBase::PortTimerFrame);
        f_RefreshState(transport);
        const QString address = transport->m_strTarget;
        if (transport->m_nState == CTransport::StateNew
            || transport->m_nState == CTransport::StateClosed)
            RemoveTransport(target, transport);
        emit Error(Now(), address, code, target);
    }
    LUMORA_CATCH_AND_LOG
}

void CDeviceAccess::f_OnStateChanged(int nTargetID)
{
    try {
        if (f_FindTransport(nTargetID))
            emit StateChanged(nTargetID);
    }
    LUMORA_CATCH_AND_LOG
}

// The reply wait and the byte gap end a reply the same way: the other timer
// stops, and what arrived so far is delivered, or the time-out reported.
void CDeviceAccess::f_OnReplyTimeout(int nTargetID, int otherTimer)
{
    try {
        CTransport* transport = f_FindTransport(nTargetID);
        if (!transport)
            return;
        transport->m_pPort->f_StopTimer(static_cast<CPortBase::PortTimer>(otherTimer));
        f_RefreshState(transport);
        if (!transport->m_aryReceived.isEmpty())
            emit Received(Now(), transport->m_strTarget,
                          transport->m_aryReceived, nTargetID);
        else
            emit Error(Now(), transport->m_strTarget, kReplyTimeoutCode,
                       nTargetID);
    }
    LUMORA_CATCH_AND_LOG
}

void CDeviceAccess::f_OnFrameTimerTimeout(int nTargetID)
{
    f_OnReplyTimeout(nTargetID, CPortBase::PortTimerReceive);
}

void CDeviceAccess::f_OnReceiveTimerTimeout(int nTargetID)
{
    f_OnReplyTimeout(nTargetID, CPortBase::PortTimerFrame);
}

void CDeviceAccess::f_OnDisconnectTimerTimeout(int nTargetID)
{
    try {
        if (CTransport* transport = f_FindTransport(nTargetID))
            RemoveTransport(nTargetID, transport);
    }
    LUMORA_CATCH_AND_LOG
}

void CDeviceAccess::f_OnConnectCheck(int target, QString strMes)
{
    try {
        if (CTransport* transport = f_FindTransport(target))
            emit ConnectCheck(Now(), transport->m_strTarget, strMes, target);
    }
    LUMORA_CATCH_AND_LOG
}

// ---------------------------------------------------------------------------
// Queries and timers

int CDeviceAccess::GetSocketState(int nTargetID)
{
    try {
        CTransport* transport = f_Transport(nTargetID);
        return transport ? transport->m_pPort->GetSocketState() : -1;
    }
    LUMORA_CATCH_AND_LOG
    return -1;
}

bool CDeviceAccess::IsSocketOpen(int nTargetID)
{
    return GetSocketState(nTargetID) > 0;
}

QNetworkProxy CDeviceAccess::GetProxy(int nTargetID)
{
    try {
        CTransport* transport = f_Transport(nTargetID);
        return transport ? transport->m_pPort->GetProxy() : QNetworkProxy();
    }
    LUMORA_CATCH_AND_LOG
    return QNetworkProxy();
}

int CDeviceAccess::GetLastResult(int nTargetID)
{
    CTransport* transport = f_Transport(nTargetID);
    return transport ? transport->m_pPort->GetLastResult() : 0;
}

void CDeviceAccess::StartDisconnectTimer(int nTargetID)
{
    try {
        if (CTransport* transport = f_Transport(nTargetID))
            transport->m_pPort->f_StartTimer(CPortBase::PortTimerDisconnect);
    }
    LUMORA_CATCH_AND_LOG
}

void CDeviceAccess::StopDisconnectTimer(int nTargetID)
{
    try {
        if (CTransport* transport = f_Transport(nTargetID))
            transport->m_pPort->f_StopTimer(CPortBase::PortTimerDisconnect);
    }
    LUMORA_CATCH_AND_LOG
}

void CDeviceAccess::ContinueReplyWait(int nTargetID)
{
    try {
        CTransport* transport = f_Transport(nTargetID);
        if (!transport || transport->m_bCanceled
            || transport->m_pPort->GetSocketState() != QAbstractSocket::ConnectedState)
            return;
        transport->m_nState = CTransport::StateAwaitingReply;
        transport->m_pPort->f_StartTimer(CPortBase::PortTimerReceive);
    }
    LUMORA_CATCH_AND_LOG
}

bool CDeviceAccess::IsCanceled(int nTargetID)
{
    CTransport* transport = f_Transport(nTargetID);
    return transport && transport->m_bCanceled;
}

int CDeviceAccess::GetFreeSlot()
{
    const int index = m_TransportSlots.indexOf(false);
    return index;
}

void CDeviceAccess::f_ApplyIntervals(CPortTCP* port) const
{
    port->SetTimerInterval(CPortBase::PortTimerDisconnect, m_nDisconnectInterval);
    port->SetTimerInterval(CPortBase::PortTimerReceive, m_nReceiveInterval);
    port->SetTimerInterval(CPortBase::PortTimerFrame, m_nFrameInterval);
    port->SetConnectTimeout(m_nConnectTimeout);
}

void CDeviceAccess::f_ApplyIntervalsToAll() const
{
    for (CTransport* transport : m_Transports) {
        if (transport)
            f_ApplyIntervals(transport->m_pPort);
    }
}

void CDeviceAccess::SetDisconnectInterval(int msec)
{
    m_nDisconnectInterval = msec;
    f_ApplyIntervalsToAll();
}

int CDeviceAccess::GetDisconnectInterval() const { return m_nDisconnectInterval; }

void CDeviceAccess::SetReceiveInterval(int msec)
{
    m_nReceiveInterval = msec;
    f_ApplyIntervalsToAll();
}

int CDeviceAccess::GetReceiveInterval() const { return m_nReceiveInterval; }

void CDeviceAccess::SetFrameInterval(int msec)
{
    m_nFrameInterval = msec;
    f_ApplyIntervalsToAll();
}

int CDeviceAccess::GetFrameInterval() const { return m_nFrameInterval; }

void CDeviceAccess::SetConnectTimeout(int msec)
{
    m_nConnectTimeout = msec;
    f_ApplyIntervalsToAll();
}

int CDeviceAccess::GetConnectTimeout() const { return m_nConnectTimeout; }
