/*
 * Runs one TCP connection over a non-blocking kernel socket watched by the thread's poller. The
 * event handlers drive the f_Socket functions, which keep m_nSocketState and the read and write
 * buffers. Kernel events enter through f_OnSocketEvents and leave as the port's signals, unless
 * m_bSocketSilent is set for a blocking connect, whose handler waits and reports by itself.
 * m_tsTransportState is the coarser state the handlers test, and m_nLastResult is what the
 * operations return. Slots may close or replace the socket during a signal, so descriptor, state
 * or m_nLookup are compared again where work goes on.
 */
#include "core/PortTCP.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QHostInfo>
#include <QNetworkProxy>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/DebugLog.h"
#include "base/DefaultPort.h"
#include "base/ExceptionLog.h"
#include "core/PortTCPEvent.h"

namespace {
const char* const kDefaultHost = "192.168.0.10";
// How often Destruction looks whether the port's thread has finished, and
// how long it waits before it forces the thread to quit.
const unsigned long kDestructionPollMs = 1000;
const qint64 kDestructionWaitMs = 5000;
// Bytes taken from the kernel per read call.
const int kFillChunk = 16384;

// What poll() waits for before a deadline, -1 on failure, 0 on time-out.
int PollFor(int fd, short events, int msec)
{
    pollfd entry{};
    entry.fd = fd;
    entry.events = events;
    QElapsedTimer elapsed;
    elapsed.start();
    for (;;) {
        // The time left is worked out for each call, so signals cannot stretch the wait:
        // interrupted after 200 of 500 ms, it goes on with 300. It is held at 0 because poll()
        // takes a negative value as no limit.
        const int left = static_cast<int>(qMax<qint64>(0, msec - elapsed.elapsed()));
        const int rc = ::poll(&entry, 1, left);
        if (rc < 0 && errno == EINTR)
            continue;
        return rc;
    }
}
} // namespace

CPortTCP::CPortTCP(QObject* parent) : CPortBase(parent)
{
    try {
        f_CreateSocket();
        m_strHost = QString::fromLatin1(kDefaultHost);
        m_nPort = kDefaultProjectorPort;
        m_bBlocking = true;
        m_nConnectTimeout = kDefaultConnectTimeout;
        m_nSendTimeout = kDefaultSendTimeout;
        m_nReceiveTimeout = kDefaultReceiveTimeout;
        m_nFrameTimeout = kDefaultFrameTimeout;
        m_tsTransportState = TS_CLOSED;
        m_arySend.clear();
        m_aryReceive.clear();
        m_nLastResult = 0;
        m_bEndWhenEmpty = false;
        m_Proxy = QNetworkProxy(QNetworkProxy::NoProxy);
        connect(this, &CPortTCP::InnerDisconnect, this, &CPortTCP::f_OnDisconnected,
                Qt::QueuedConnection);
    }
    LUMORA_CATCH_LOG_RETHROW
}

CPortTCP::~CPortTCP()
{
    try {
        // Dropped without reports: this port is half gone by now.
        f_StopOwnTimer();
        f_SocketDrop();
    }
    LUMORA_CATCH_AND_LOG
}

// Keeps socket errors apart from the port's own codes such as -3 to -5: a refused connection, 0,
// becomes -1000 and a time-out, 5, becomes -1005. Numbers outside 0 to 22, such as
// UnknownSocketError, -1, become -1099.
int CPortTCP::SocketErrorCode(int socketError)
{
    if (socketError >= 0 && socketError <= 22)
        return -1000 - socketError;
    return -1099;
}

// ---------------------------------------------------------------------------
// Public operations: each builds its event and runs the handler at once.

int CPortTCP::Connect(const QString& host, const QString& port, bool blocking)
{
    try {
        // A Connect on a port that is not closed is refused with -4 and must not switch the mode
        // of the connection that exists.
        if (m_tsTransportState == TS_CLOSED)
            m_bBlocking = blocking;
        CPortTCPEventConnect event(host, port);
        f_OnConnectEvent(&event);
        return m_nLastResult;
    }
    LUMORA_CATCH_AND_LOG
    return -1;
}

int CPortTCP::Connect(bool blocking)
{
    try {
        return Connect(m_strHost, QString::number(m_nPort), blocking);
    }
    LUMORA_CATCH_AND_LOG
    return -1;
}

int CPortTCP::Disconnect()
{
    try {
        CPortTCPEventDisconnect event;
        f_OnDisconnectEvent(&event);
        return m_nLastResult;
    }
    LUMORA_CATCH_AND_LOG
    return -1;
}

int CPortTCP::Send(const QByteArray& bytes, int position, int length)
{
    try {
        CPortTCPEventSend event(length < 0 ? bytes.mid(position) : bytes.mid(position, length),
                                m_bClearBeforeSend);
        f_OnSendEvent(&event);
        return m_nLastResult;
    }
    LUMORA_CATCH_AND_LOG
    return -1;
}

int CPortTCP::Receive(QByteArray* out, int maxSize)
{
    try {
        CPortTCPEventReceive event(out, maxSize);
        // The rule travels in the event because f_OnReceiveEvent tests completeness against the
        // event's copy. The non-blocking read called below tests no rule: it hands over what is
        // buffered, be it part of a frame or nothing.
        event.m_nFrameRuleType = m_nFrameRuleType;
        event.m_nFrameFixedLength = m_nFrameFixedLength;
        event.m_nFrameFieldStart = m_nFrameFieldStart;
        event.m_nFrameFieldEnd = m_nFrameFieldEnd;
        event.m_nFrameRadix = m_nFrameRadix;
        event.m_bFrameForward = m_bFrameForward;
        event.m_bFrameMsbFirst = m_bFrameMsbFirst;
        f_ReceiveNonBlocking(&event);
        return m_nLastResult;
    }
    LUMORA_CATCH_AND_LOG
    return -1;
}

int CPortTCP::Destruction(bool wait)
{
    try {
        LUMORA_DEBUG("CPortTCP::Destruction");
        f_ClearEventQueue();
        Disconnect();
        f_Abort();
        if (!wait)
            return 0;
        QElapsedTimer elapsed;
        elapsed.start();
        // A thread that was never started is not running, so the first test ends the loop. A
        // running one is looked at about once a second for 5 seconds, then told to quit and given
        // 5 more, so the call can block for around 10.
        while (elapsed.elapsed() < kDestructionWaitMs) {
            if (!isRunning()) {
                LUMORA_DEBUG("[%p] Finished.", static_cast<void*>(this));
                return 0;
            }
            // Qualified because the parameter wait hides the method of that name.
            QThread::wait(kDestructionPollMs);
        }
        LUMORA_DEBUG("Timeout! Thread [%p] is not finished.", static_cast<void*>(this));
        quit();
        if (!QThread::wait(static_cast<unsigned long>(kDestructionWaitMs)))
            LUMORA_DEBUG("Thread is not finished.");
        return 0;
    }
    LUMORA_CATCH_AND_LOG
    return -1;
}

int CPortTCP::GetSocketState()
{
    try {
        return m_nSocketState;
    }
    LUMORA_CATCH_AND_LOG
    return -1;
}

// One body for the four setters: the handler picks the field by the event's key. A connect under
// way keeps its limit, as the running timer is not armed again.
template <class Event> int CPortTCP::f_SetTimeout(int msec)
{
    Event event(msec);
    f_OnSetTimeoutEvent(&event);
    return m_nLastResult;
}

int CPortTCP::SetConnectTimeout(int msec)
{
    return f_SetTimeout<CPortTCPEventSetConnectTimeout>(msec);
}

int CPortTCP::GetConnectTimeout() const { return m_nConnectTimeout; }

int CPortTCP::SetSendTimeout(int msec)
{
    return f_SetTimeout<CPortTCPEventSetSendTimeout>(msec);
}

int CPortTCP::GetSendTimeout() const { return m_nSendTimeout; }

int CPortTCP::SetReceiveTimeout(int msec)
{
    return f_SetTimeout<CPortTCPEventSetReceiveTimeout>(msec);
}

int CPortTCP::GetReceiveTimeout() const { return m_nReceiveTimeout; }

int CPortTCP::SetFrameTimeout(int msec)
{
    return f_SetTimeout<CPortTCPEventSetFrameTimeout>(msec);
}

int CPortTCP::GetFrameTimeout() const { return m_nFrameTimeout; }
void CPortTCP::SetClearBeforeSend(bool on) { m_bClearBeforeSend = on; }
bool CPortTCP::IsClearBeforeSend() const { return m_bClearBeforeSend; }
int CPortTCP::GetTransportState() const { return m_tsTransportState; }

// After a pending connect is aborted, m_tsTransportState stays TS_OPENING until the queued
// f_OnDisconnected has run, so a Connect made in between gets -4. On an unconnected socket nothing
// is reported.
void CPortTCP::Abort()
{
    try {
        f_StopOwnTimer();
        switch (m_nSocketState) {
        case QAbstractSocket::HostLookupState:
        case QAbstractSocket::ConnectingState:
            // A connect aborted midway is dropped without reports of its
            // own; the close arrives through the event loop.
            f_CreateSocket();
            emit InnerDisconnect();
            break;
        case QAbstractSocket::ConnectedState:
        case QAbstractSocket::ClosingState:
            f_SocketClose();
            break;
        default:
            break;
        }
    }
    LUMORA_CATCH_AND_LOG
}

// ---------------------------------------------------------------------------
// Socket life

// A fresh socket: the old one is dropped without reports.
void CPortTCP::f_CreateSocket()
{
    ReleaseSocket();
}

// Sets the socket state directly, so StateChanged is not emitted. m_tsTransportState is left alone
// too; f_OnConnectTimerTimeout, which needs it closed, sets it itself.
void CPortTCP::ReleaseSocket()
{
    try {
        f_StopOwnTimer();
        f_SocketDrop();
        m_nSocketState = QAbstractSocket::UnconnectedState;
    }
    LUMORA_CATCH_AND_LOG
}

// Derives the state from the socket alone, which also ends TS_SENDING and TS_RECEIVING. A closing
// socket already counts as TS_CLOSED, so sends and receives are refused from then on.
void CPortTCP::UpdateTransportState()
{
    switch (m_nSocketState) {
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
        m_tsTransportState = TS_OPENING;
        break;
    case QAbstractSocket::ConnectedState:
    case QAbstractSocket::BoundState:
        m_tsTransportState = TS_CONNECTED;
        break;
    default:
        m_tsTransportState = TS_CLOSED;
        break;
    }
}

// Result and state are set before Error goes out, because directly connected slots run inside the
// emit and may ask for them.
void CPortTCP::ReportSocketError()
{
    const int socketError = m_nSocketError;
    m_nLastResult = SocketErrorCode(socketError);
    UpdateTransportState();
    LUMORA_DEBUG("Socket error.(code=%d)", socketError);
    emit Error(m_nKey, m_nLastResult);
}

// Acts once, as the flag is cleared at the end. f_OnDisconnected passes false: the socket is
// closed by then, and f_SocketClose must not be entered again from there.
void CPortTCP::f_CheckEndWhenEmpty(bool abortSocket)
{
    if (!m_bEndWhenEmpty)
        return;
    if (abortSocket)
        f_SocketClose();
    m_bEndWhenEmpty = false;
}

// ---------------------------------------------------------------------------
// Handlers

void CPortTCP::f_RegisterEventFunctions()
{
    f_RegisterEventFunction(CPortTCPEvent::KeyConnect, &CPortTCP::f_OnConnectEvent);
    f_RegisterEventFunction(CPortTCPEvent::KeySend, &CPortTCP::f_OnSendEvent);
    // A queued receive runs the blocking read, which waits for a whole frame; the public Receive
    // calls f_ReceiveNonBlocking instead.
    f_RegisterEventFunction(CPortTCPEvent::KeyReceive, &CPortTCP::f_OnReceiveEvent);
    f_RegisterEventFunction(CPortTCPEvent::KeyDisconnect, &CPortTCP::f_OnDisconnectEvent);
    f_RegisterEventFunction(CPortTCPEvent::KeyDisconnected, &CPortTCP::f_OnDisconnectedEvent);
    f_RegisterEventFunction(CPortTCPEvent::KeySetConnectTimeout, &CPortTCP::f_OnSetTimeoutEvent);
    f_RegisterEventFunction(CPortTCPEvent::KeySetSendTimeout, &CPortTCP::f_OnSetTimeoutEvent);
    f_RegisterEventFunction(CPortTCPEvent::KeySetReceiveTimeout, &CPortTCP::f_OnSetTimeoutEvent);
    f_RegisterEventFunction(CPortTCPEvent::KeySetFrameTimeout, &CPortTCP::f_OnSetTimeoutEvent);
}

// A port that is not closed answers -4 without Error, since the refusal says nothing about the
// connection that exists. A bad host or port gives -3 with Error.
void CPortTCP::f_OnConnectEvent(CEventBase* event)
{
    auto* connectEvent = static_cast<CPortTCPEventConnect*>(event);
    m_nLastResult = 0;
    if (m_tsTransportState != TS_CLOSED) {
        m_nLastResult = -4;
        return;
    }
    m_strHost = connectEvent->m_strHost;
    if (m_strHost.isEmpty()) {
        // Reported like every other refused connect, so that whoever waits
        // for the connection learns that it will not come.
        LUMORA_DEBUG("Host name is empty.");
        m_nLastResult = -3;
        emit Error(m_nKey, m_nLastResult);
        return;
    }
    bool ok = false;
    // The range test keeps the quint16 cast below lossless; 70000 would otherwise turn into 4464.
    const int port = connectEvent->m_strPort.toInt(&ok, 10);
    if (!ok || port < 1 || port > 65535) {
        LUMORA_DEBUG("Port number is invalid.");
        m_nLastResult = -3;
        emit Error(m_nKey, m_nLastResult);
        return;
    }
    m_nPort = port;
    // In blocking mode the socket's own reports are held back, because this handler emits
    // Connected or Error after its wait and receivers would hear them twice.
    m_bSocketSilent = m_bBlocking;
    m_tsTransportState = TS_OPENING;
    emit ConnectStart(m_nKey);
    m_Proxy = QNetworkProxy(QNetworkProxy::NoProxy);
    emit ConnectCheck(m_nKey, QStringLiteral("Connect Start"));
    f_SocketConnectToHost(m_strHost, static_cast<quint16>(m_nPort));
    // The connect may already have failed or been dropped by a slot, so the limit is armed only
    // while an answer is due.
    if (!m_bBlocking) {
        // The socket has no limit of its own: an unreachable host would hold
        // the connect for minutes.
        if (m_nSocketState == QAbstractSocket::HostLookupState
            || m_nSocketState == QAbstractSocket::ConnectingState)
            f_StartOwnTimer(m_nConnectTimeout);
        return;
    }
    if (f_SocketWaitForConnected(m_nConnectTimeout)) {
        m_tsTransportState = TS_CONNECTED;
        m_bConnected = true;
        emit Connected(m_nKey);
    } else {
        m_tsTransportState = TS_CLOSED;
        ReportSocketError();
    }
}

// A port that is still opening accepts data too: f_SocketWrite keeps it until the connection
// stands. A closed port refuses with -5.
void CPortTCP::f_OnSendEvent(CEventBase* event)
{
    auto* sendEvent = static_cast<CPortTCPEventSend*>(event);
    m_nLastResult = 0;
    if (m_tsTransportState == TS_CLOSED) {
        m_nLastResult = -5;
        emit Error(m_nKey, m_nLastResult);
        LUMORA_DEBUG("m_tsTransportState != TS_CONNECTED");
        return;
    }
    m_tsTransportState = TS_SENDING;
    m_arySend = sendEvent->m_aryData;
    // Drops what was received earlier, so that a late reply is not read as the answer to the new
    // data.
    if (sendEvent->m_bClearBeforeSend) {
        m_ReadBuffer.clear();
        emit ReceiveBufferCleared(m_nKey);
    }
    emit SendStart(m_nKey);
    // The write returns -1 when the socket is neither connecting nor connected. A failing kernel
    // write does not show here; it arrives as Error on a later turn.
    if (f_SocketWrite(m_arySend) != m_arySend.size()) {
        ReportSocketError();
        return;
    }
    emit SendCompleted(m_nKey, m_arySend, m_arySend.size());
}

// The start of both reads: -5 and Error where the port cannot read (open
// false), else the receiving state with an empty buffer.
bool CPortTCP::f_BeginReceive(bool open)
{
    m_nLastResult = 0;
    if (!open) {
        m_nLastResult = -5;
        emit Error(m_nKey, m_nLastResult);
        return false;
    }
    m_tsTransportState = TS_RECEIVING;
    m_aryReceive.clear();
    emit ReceiveStart(m_nKey);
    return true;
}

// The end of both reads: what was read goes to the caller and out as
// Received.
void CPortTCP::f_DeliverReceived(CPortTCPEventReceive* event)
{
    if (event->m_pOut)
        event->m_pOut->append(m_aryReceive);
    emit Received(m_nKey, m_aryReceive, m_aryReceive.size());
    UpdateTransportState();
}

void CPortTCP::f_ReceiveNonBlocking(CEventBase* event)
{
    auto* receiveEvent = static_cast<CPortTCPEventReceive*>(event);
    if (!f_BeginReceive(m_tsTransportState != TS_CLOSED))
        return;
    try {
        // Takes at most kReadChunk bytes and does not wait; the rest stays for the next call. With
        // an empty buffer Received still goes out, with size 0.
        m_aryReceive = f_SocketRead(kReadChunk);
        f_DeliverReceived(receiveEvent);
    } catch (...) {
        // Without this an exception would leave the port in TS_RECEIVING although nothing is being
        // read.
        UpdateTransportState();
        throw;
    }
}

// Needs TS_CONNECTED, where the non-blocking read accepts any state but closed. Bytes that arrived
// right behind the first frame are delivered with it, because everything read is appended.
void CPortTCP::f_OnReceiveEvent(CEventBase* event)
{
    auto* receiveEvent = static_cast<CPortTCPEventReceive*>(event);
    if (!f_BeginReceive(m_tsTransportState == TS_CONNECTED))
        return;
    QElapsedTimer elapsed;
    elapsed.start();
    int wait = m_nReceiveTimeout;
    for (;;) {
        if (wait <= 0 || !f_SocketWaitForReadyRead(wait)) {
            ReportSocketError();
            return;
        }
        m_aryReceive.append(f_SocketRead(kReadChunk));
        if (IsFrameComplete(m_aryReceive, receiveEvent->m_nFrameRuleType,
                            receiveEvent->m_nFrameFixedLength, receiveEvent->m_nFrameFieldStart,
                            receiveEvent->m_nFrameFieldEnd, receiveEvent->m_nFrameRadix,
                            receiveEvent->m_bFrameForward, receiveEvent->m_bFrameMsbFirst))
            break;
        // The receive time-out bounds the whole frame, the frame time-out the gap between
        // arrivals, and the smaller one counts. With 5000 and 600 ms the next wait is 600 after
        // 1000 ms but 300 after 4700. At 0 or below the loop gives up.
        const qint64 remaining = m_nReceiveTimeout - elapsed.elapsed();
        wait = static_cast<int>(qMin<qint64>(remaining, m_nFrameTimeout));
    }
    f_DeliverReceived(receiveEvent);
}

void CPortTCP::f_OnDisconnectEvent(CEventBase*)
{
    m_nLastResult = 0;
    emit DisconnectStart(m_nKey);
    f_StopOwnTimer();
    f_SocketClose();
    m_tsTransportState = TS_CLOSED;
    m_bConnected = false;
    emit Disconnected(m_nKey);
}

void CPortTCP::f_OnDisconnectedEvent(CEventBase*)
{
    m_nLastResult = 0;
    m_tsTransportState = TS_CLOSED;
    m_bConnected = false;
    emit Disconnected(m_nKey);
}

void CPortTCP::f_OnSetTimeoutEvent(CEventBase* event)
{
    auto* timeoutEvent = static_cast<CPortTCPEventSetTimeout*>(event);
    switch (timeoutEvent->GetKey()) {
    case CPortTCPEvent::KeySetConnectTimeout:
        m_nConnectTimeout = timeoutEvent->m_nMsec;
        break;
    case CPortTCPEvent::KeySetSendTimeout:
        m_nSendTimeout = timeoutEvent->m_nMsec;
        break;
    case CPortTCPEvent::KeySetReceiveTimeout:
        m_nReceiveTimeout = timeoutEvent->m_nMsec;
        break;
    case CPortTCPEvent::KeySetFrameTimeout:
        m_nFrameTimeout = timeoutEvent->m_nMsec;
        break;
    default:
        break;
    }
    m_nLastResult = 0;
}

// ---------------------------------------------------------------------------
// Socket slots

void CPortTCP::f_OnConnected()
{
    try {
        f_CheckEndWhenEmpty(true);
        LUMORA_DEBUG("f_OnConnected()");
        f_StopOwnTimer();
        m_tsTransportState = TS_CONNECTED;
        emit Connected(m_nKey);
    }
    LUMORA_CATCH_AND_LOG
}

// Reached from f_SocketClose when a standing connection ends, and through the queued
// InnerDisconnect after an aborted connect. m_nLastResult is not touched, so the code of a
// preceding error survives.
void CPortTCP::f_OnDisconnected()
{
    try {
        f_CheckEndWhenEmpty(false);
        LUMORA_DEBUG("f_OnDisconnected()");
        f_StopOwnTimer();
        m_tsTransportState = TS_CLOSED;
        m_bConnected = false;
        emit Disconnected(m_nKey);
    }
    LUMORA_CATCH_AND_LOG
}

void CPortTCP::f_OnError(QAbstractSocket::SocketError socketError)
{
    try {
        f_CheckEndWhenEmpty(true);
        LUMORA_DEBUG("f_OnError()");
        f_StopOwnTimer();
        // After a peer close the socket still counts as connected here, and so does the port until
        // f_SocketPeerClosed closes it. After a failed connect this gives TS_CLOSED.
        UpdateTransportState();
        m_nLastResult = SocketErrorCode(static_cast<int>(socketError));
        emit Error(m_nKey, m_nLastResult);
    }
    LUMORA_CATCH_AND_LOG
}

void CPortTCP::f_OnConnectTimerTimeout()
{
    try {
        const int state = m_nSocketState;
        // The connect may have been answered or aborted before the time-out was handled. The own
        // timer does not pass f_TakeTimeout, so stale time-outs are sorted out here.
        if (state != QAbstractSocket::HostLookupState && state != QAbstractSocket::ConnectingState)
            return;
        LUMORA_DEBUG("Connect timed out after %d ms.", m_nConnectTimeout);
        // Dropping the socket also moves m_nLookup on, so a lookup or queued refusal that answers
        // later is ignored. Only Error is emitted, neither StateChanged nor Disconnected.
        f_CreateSocket();
        m_tsTransportState = TS_CLOSED;
        m_bConnected = false;
        m_nLastResult = SocketErrorCode(static_cast<int>(QAbstractSocket::SocketTimeoutError));
        LUMORA_DEBUG("Socket error.(code=%d)", static_cast<int>(QAbstractSocket::SocketTimeoutError));
        emit Error(m_nKey, m_nLastResult);
    }
    LUMORA_CATCH_AND_LOG
}

void CPortTCP::f_OnStateChanged(QAbstractSocket::SocketState)
{
    try {
        LUMORA_DEBUG("f_OnStateChanged()");
        UpdateTransportState();
        emit StateChanged(m_nKey);
    }
    LUMORA_CATCH_AND_LOG
}

// Tells that the read buffer has grown, not that a frame is complete. Bytes left over by a partial
// read bring no further signal until more arrive.
void CPortTCP::f_OnReadyRead()
{
    try {
        f_CheckEndWhenEmpty(true);
        LUMORA_DEBUG("f_OnReadyRead()");
        emit ReadyRead(m_nKey);
    }
    LUMORA_CATCH_AND_LOG
}

void CPortTCP::f_OnOwnTimerTimeout()
{
    f_OnConnectTimerTimeout();
}


// ---------------------------------------------------------------------------
// The socket: non-blocking, watched through the thread's poller. Its
// reports follow a QTcpSocket's: stateChanged before connected, and on a
// failed connect before the error; a peer close reports the error while
// the state is still connected, then closing, unconnected, disconnected.

int CPortTCP::SocketErrorFromErrno(int error, bool connecting)
{
    // The same errno means different things by phase: a reset during the handshake counts as
    // refused, result -1000, but on a standing connection as closed by the peer, result -1001.
    switch (error) {
    case ECONNREFUSED:
        return QAbstractSocket::ConnectionRefusedError;
    case ECONNRESET:
    case EPIPE:
        return connecting ? int(QAbstractSocket::ConnectionRefusedError)
                          : int(QAbstractSocket::RemoteHostClosedError);
    case ETIMEDOUT:
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ENETDOWN:
        return QAbstractSocket::NetworkError;
    case EACCES:
    case EPERM:
        return QAbstractSocket::SocketAccessError;
    case EADDRINUSE:
        return QAbstractSocket::AddressInUseError;
    case EADDRNOTAVAIL:
        return QAbstractSocket::SocketAddressNotAvailableError;
    case EMFILE:
    case ENFILE:
    case ENOBUFS:
    case ENOMEM:
        return QAbstractSocket::SocketResourceError;
    default:
        return connecting ? int(QAbstractSocket::UnknownSocketError)
                          : int(QAbstractSocket::NetworkError);
    }
}

// The state is stored before the report, and slots of StateChanged may close or reconnect the
// socket from inside it. Callers that go on working with the socket must therefore compare state
// or descriptor afterwards. Setting the same state again is reported too, as when a second address
// is tried.
void CPortTCP::f_SocketSetState(QAbstractSocket::SocketState state)
{
    m_nSocketState = state;
    if (!m_bSocketSilent)
        f_OnStateChanged(state);
}

// Registers the descriptor on first use and changes its mask later. A mask that is already set
// costs no call; after a failed Modify the old one stays remembered, so the next call tries again.
void CPortTCP::f_SocketWatch(quint32 events)
{
    if (m_nFd < 0 || !f_Poller())
        return;
    if (m_nWatch < 0) {
        m_nWatch = f_Poller()->Add(m_nFd, events, this);
        m_nWatchEvents = events;
    } else if (events != m_nWatchEvents && f_Poller()->Modify(m_nWatch, m_nFd, events)) {
        m_nWatchEvents = events;
    }
}

// Leaves m_nSocketState to the caller and reports nothing. Unsent bytes are lost, while the read
// buffer is kept; f_SocketConnectToHost empties it for the next connection.
void CPortTCP::f_SocketDrop()
{
    // Makes callbacks that captured an earlier number stale: lookups, queued refusals and queued
    // write errors compare it before they act.
    ++m_nLookup;
    if (m_nFd >= 0) {
        // The watch is removed before close(), after which the kernel may give the same number to
        // another descriptor.
        if (m_nWatch >= 0 && f_Poller())
            f_Poller()->Remove(m_nWatch, m_nFd);
        ::close(m_nFd);
    }
    m_nFd = -1;
    m_nWatch = -1;
    m_nWatchEvents = 0;
    m_WriteBuffer.clear();
}

void CPortTCP::f_SocketConnectToHost(const QString& host, quint16 port)
{
    f_SocketDrop();
    m_HostAddresses.clear();
    m_nPort = port;
    m_nSocketError = QAbstractSocket::UnknownSocketError;
    m_ReadBuffer.clear();
    f_SocketSetState(QAbstractSocket::HostLookupState);
    if (m_nSocketState != QAbstractSocket::HostLookupState)
        return;
    QHostAddress address;
    // An address in digits needs no lookup. m_HostAddresses stays empty then, so a failure has no
    // second address to turn to.
    if (address.setAddress(host)) {
        f_SocketConnectTo(address);
        return;
    }
    // A name: looked up on the side, answered through the event loop.
    const int lookup = ++m_nLookup;
    // With this as context, Qt drops the answer if the port is gone. The number check drops
    // answers overtaken by a newer connect, a close or the blocking lookup.
    QHostInfo::lookupHost(host, this, [this, lookup](const QHostInfo& info) {
        if (lookup == m_nLookup)
            f_OnHostLookedUp(info);
    });
}

void CPortTCP::f_OnHostLookedUp(const QHostInfo& info)
{
    try {
        if (m_nSocketState != QAbstractSocket::HostLookupState)
            return;
        m_HostAddresses.clear();
        for (const QHostAddress& address : info.addresses()) {
            if (address.protocol() == QAbstractSocket::IPv4Protocol
                || address.protocol() == QAbstractSocket::IPv6Protocol)
                m_HostAddresses.append(address);
        }
        if (!f_SocketConnectNext())
            f_SocketFailConnect(QAbstractSocket::HostNotFoundError);
    }
    LUMORA_CATCH_AND_LOG
}

// The address leaves the list before it is tried. True says that an attempt was made, not that it
// worked.
bool CPortTCP::f_SocketConnectNext()
{
    if (m_HostAddresses.isEmpty())
        return false;
    f_SocketConnectTo(m_HostAddresses.takeFirst());
    return true;
}

void CPortTCP::f_SocketConnectTo(const QHostAddress& address)
{
    f_SocketSetState(QAbstractSocket::ConnectingState);
    if (m_nSocketState != QAbstractSocket::ConnectingState)
        return;
    sockaddr_storage storage{};
    socklen_t size = 0;
    const quint16 port = static_cast<quint16>(m_nPort);
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(port);
        // These bytes are already in network order and are copied as they are, whereas
        // toIPv4Address gives a host-order number that needs htonl.
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        std::memcpy(&in6->sin6_addr, &bytes, sizeof(bytes));
        in6->sin6_scope_id = address.scopeId().toUInt();
        size = sizeof(sockaddr_in6);
    } else {
        auto* in4 = reinterpret_cast<sockaddr_in*>(&storage);
        in4->sin_family = AF_INET;
        in4->sin_port = htons(port);
        in4->sin_addr.s_addr = htonl(address.toIPv4Address());
        size = sizeof(sockaddr_in);
    }
    const int fd = ::socket(storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        f_SocketFailConnect(SocketErrorFromErrno(errno, true));
        return;
    }
    int rc = 0;
    do {
        rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&storage), size);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0 && errno != EINPROGRESS) {
        // Refused before the kernel even tried: reported on a later turn,
        // like every other answer to a connect.
        const int error = SocketErrorFromErrno(errno, true);
        ::close(fd);
        const int lookup = ++m_nLookup;
        QMetaObject::invokeMethod(
            this,
            [this, lookup, error]() {
                if (lookup != m_nLookup || m_nSocketState != QAbstractSocket::ConnectingState)
                    return;
                if (!f_SocketConnectNext())
                    f_SocketFailConnect(error);
            },
            Qt::QueuedConnection);
        return;
    }
    // From here on f_SocketDrop closes the descriptor. A connect() that succeeded at once is also
    // completed by the first EPOLLOUT, so both cases share one path to ConnectedState.
    m_nFd = fd;
    // Writable once the handshake is done (or failed).
    f_SocketWatch(EPOLLOUT);
}

void CPortTCP::f_SocketFailConnect(int socketError)
{
    f_SocketDrop();
    m_nSocketError = socketError;
    f_SocketSetState(QAbstractSocket::UnconnectedState);
    if (!m_bSocketSilent)
        f_OnError(static_cast<QAbstractSocket::SocketError>(socketError));
}

// Serves failed reads and writes on a standing connection as well as a peer close. In silent mode
// the reason just stays in m_nSocketError.
void CPortTCP::f_SocketPeerClosed(int socketError)
{
    const int fd = m_nFd;
    m_nSocketError = socketError;
    if (!m_bSocketSilent)
        f_OnError(static_cast<QAbstractSocket::SocketError>(socketError));
    // The error's receivers may have closed or replaced the socket.
    if (m_nFd == fd && m_nFd >= 0)
        f_SocketClose();
}

void CPortTCP::f_SocketClose()
{
    ++m_nLookup;
    const int previous = m_nSocketState;
    if (previous == QAbstractSocket::UnconnectedState) {
        f_SocketDrop();
        return;
    }
    if (previous == QAbstractSocket::ConnectedState) {
        // One last attempt that does not wait: bytes the kernel will not take now are lost in
        // f_SocketDrop.
        f_SocketFlush();
        const int fd = m_nFd;
        f_SocketSetState(QAbstractSocket::ClosingState);
        if (m_nFd != fd)
            return;
    }
    f_SocketDrop();
    f_SocketSetState(QAbstractSocket::UnconnectedState);
    if (m_nSocketState != QAbstractSocket::UnconnectedState)
        return;
    if ((previous == QAbstractSocket::ConnectedState || previous == QAbstractSocket::ClosingState)
        && !m_bSocketSilent)
        f_OnDisconnected();
}

// Moves what the kernel holds into m_ReadBuffer. False means the connection is over, with the
// reason in m_nSocketError; bytes read before that are kept, and callers report them first.
bool CPortTCP::f_SocketFill()
{
    char chunk[kFillChunk];
    for (;;) {
        const ssize_t count = ::read(m_nFd, chunk, sizeof(chunk));
        if (count > 0) {
            m_ReadBuffer.append(chunk, static_cast<int>(count));
            // A short read means there is no more for now, which spares a call that would end in
            // EAGAIN. Of 20000 waiting bytes the first read takes 16384, the second 3616, and the
            // loop ends.
            if (count < static_cast<ssize_t>(sizeof(chunk)))
                return true;
            continue;
        }
        if (count == 0) {
            m_nSocketError = QAbstractSocket::RemoteHostClosedError;
            return false;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return true;
        m_nSocketError = SocketErrorFromErrno(errno, false);
        return false;
    }
}

qint64 CPortTCP::f_SocketWrite(const QByteArray& bytes)
{
    switch (m_nSocketState) {
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
        // Goes out once the connection stands.
        m_WriteBuffer.append(bytes);
        return bytes.size();
    case QAbstractSocket::ConnectedState:
        break;
    default:
        m_nSocketError = QAbstractSocket::UnknownSocketError;
        return -1;
    }
    m_WriteBuffer.append(bytes);
    if (!f_SocketFlush()) {
        // A write that fails is reported like a QTcpSocket reports it: on a
        // later turn, as the socket's error.
        const int fd = m_nFd;
        const int error = m_nSocketError;
        const int lookup = m_nLookup;
        // The caller is inside Send and about to emit SendCompleted; a report made in place would
        // put the error ahead of it.
        QMetaObject::invokeMethod(
            this,
            [this, fd, error, lookup]() {
                // Acts only on the connection that failed: a close or reconnect in the meantime
                // has moved the number on.
                if (m_nFd == fd && m_nFd >= 0 && lookup == m_nLookup
                    && m_nSocketState == QAbstractSocket::ConnectedState)
                    f_SocketPeerClosed(error);
            },
            Qt::QueuedConnection);
    }
    return bytes.size();
}

bool CPortTCP::f_SocketFlush()
{
    if (m_nFd < 0)
        return false;
    int written = 0;
    while (written < m_WriteBuffer.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into EPIPE; SIGPIPE would by default
        // end the process.
        const ssize_t count = ::send(m_nFd, m_WriteBuffer.constData() + written,
                                     size_t(m_WriteBuffer.size() - written), MSG_NOSIGNAL);
        if (count > 0) {
            written += static_cast<int>(count);
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        m_WriteBuffer.clear();
        m_nSocketError = SocketErrorFromErrno(count < 0 ? errno : EPIPE, false);
        return false;
    }
    // Sent bytes are removed once at the end, not after each call. If 600 of 1000 bytes went out
    // before EAGAIN, the last 400 stay for the next EPOLLOUT.
    if (written == m_WriteBuffer.size())
        m_WriteBuffer.clear();
    else if (written > 0)
        m_WriteBuffer.remove(0, written);
    // EPOLLOUT is asked for only while bytes wait, since an idle socket is almost always writable
    // and would bring needless events.
    f_SocketWatch(m_WriteBuffer.isEmpty() ? quint32(EPOLLIN) : quint32(EPOLLIN | EPOLLOUT));
    return true;
}

QByteArray CPortTCP::f_SocketRead(int maxSize)
{
    if (m_ReadBuffer.size() <= maxSize) {
        QByteArray bytes;
        bytes.swap(m_ReadBuffer);
        return bytes;
    }
    QByteArray bytes = m_ReadBuffer.left(maxSize);
    m_ReadBuffer.remove(0, maxSize);
    return bytes;
}

// Called for the poller's events and directly by f_SocketWaitForConnected. The descriptor is noted
// so that a socket replaced by a slot is noticed after a report.
void CPortTCP::f_OnSocketEvents(quint32 events)
{
    try {
        if (m_nFd < 0)
            return;
        const int fd = m_nFd;
        if (m_nSocketState == QAbstractSocket::ConnectingState) {
            int error = 0;
            socklen_t size = sizeof(error);
            if (::getsockopt(m_nFd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
                error = errno;
            if (error == 0 && (events & EPOLLERR))
                error = ECONNREFUSED;
            if (error != 0) {
                // The name's next address, if any, as a QTcpSocket would.
                if (!m_HostAddresses.isEmpty()) {
                    f_SocketDrop();
                    f_SocketConnectNext();
                    return;
                }
                f_SocketFailConnect(SocketErrorFromErrno(error, true));
                return;
            }
            if (!(events & EPOLLOUT))
                return;
            // From waiting for the handshake the watch turns to reading, plus writing if data was
            // sent while connecting. It is set before the reports, whose slots may close the
            // socket.
            f_SocketWatch(m_WriteBuffer.isEmpty() ? quint32(EPOLLIN)
                                                  : quint32(EPOLLIN | EPOLLOUT));
            f_SocketSetState(QAbstractSocket::ConnectedState);
            if (m_nFd != fd || m_nSocketState != QAbstractSocket::ConnectedState)
                return;
            if (!m_bSocketSilent)
                f_OnConnected();
            // Sends what f_SocketWrite kept during the connect, after Connected, so receivers hear
            // of the connection before a write error.
            if (m_nFd == fd && !m_WriteBuffer.isEmpty() && !f_SocketFlush())
                f_SocketPeerClosed(m_nSocketError);
            return;
        }
        if (m_nSocketState != QAbstractSocket::ConnectedState)
            return;
        if ((events & EPOLLOUT) && !m_WriteBuffer.isEmpty() && !f_SocketFlush()) {
            f_SocketPeerClosed(m_nSocketError);
            return;
        }
        if (!(events & (EPOLLIN | EPOLLHUP | EPOLLERR)))
            return;
        const int before = m_ReadBuffer.size();
        const bool open = f_SocketFill();
        // Copied because a slot of ReadyRead may change m_nSocketError, for example through a
        // failed send.
        const int error = m_nSocketError;
        // Reported before the close, so receivers can still read the last answer of a peer that
        // hangs up right after it.
        if (m_ReadBuffer.size() > before && !m_bSocketSilent) {
            f_OnReadyRead();
            if (m_nFd != fd)
                return;
        }
        if (!open)
            f_SocketPeerClosed(error);
    }
    LUMORA_CATCH_AND_LOG
}

bool CPortTCP::f_SocketWaitForConnected(int msec)
{
    QElapsedTimer elapsed;
    elapsed.start();
    // The lookup begun by f_SocketConnectToHost answers through the event loop, which does not run
    // during this wait. It is made stale and the name is looked up here instead.
    if (m_nSocketState == QAbstractSocket::HostLookupState) {
        // A name looked up while the caller waits.
        ++m_nLookup;
        // This call is not cut short by msec, but its time counts: after 1200 of 3000 ms the
        // handshake gets 1800. If nothing is left, the poll below looks just once.
        const QHostInfo info = QHostInfo::fromName(m_strHost);
        f_OnHostLookedUp(info);
    }
    if (m_nSocketState == QAbstractSocket::ConnectingState && m_nFd >= 0) {
        const int left = static_cast<int>(qMax<qint64>(0, msec - elapsed.elapsed()));
        const int rc = PollFor(m_nFd, POLLOUT, left);
        if (rc > 0) {
            f_OnSocketEvents(EPOLLOUT);
        } else {
            f_SocketDrop();
            m_nSocketError = QAbstractSocket::SocketTimeoutError;
            f_SocketSetState(QAbstractSocket::UnconnectedState);
        }
    }
    return m_nSocketState == QAbstractSocket::ConnectedState;
}

// True when new bytes came in. If the peer closes right behind its last bytes the result is still
// true, so f_OnReceiveEvent reads them; should the frame be incomplete, its next wait finds the
// socket closed and fails.
bool CPortTCP::f_SocketWaitForReadyRead(int msec)
{
    if (m_nSocketState != QAbstractSocket::ConnectedState || m_nFd < 0)
        return false;
    const int rc = PollFor(m_nFd, POLLIN, msec);
    if (rc <= 0) {
        m_nSocketError = QAbstractSocket::SocketTimeoutError;
        return false;
    }
    const int fd = m_nFd;
    const int before = m_ReadBuffer.size();
    const bool open = f_SocketFill();
    const int error = m_nSocketError;
    const bool arrived = m_ReadBuffer.size() > before;
    if (arrived && !m_bSocketSilent) {
        f_OnReadyRead();
        if (m_nFd != fd)
            return arrived;
    }
    if (!open) {
        f_SocketPeerClosed(error);
        return arrived;
    }
    return arrived;
}
