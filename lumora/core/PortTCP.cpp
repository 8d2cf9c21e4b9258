#include "core/PortTCP.h"

#include <QAuthenticator>
#include <QDebug>
#include <QElapsedTimer>
#include <QNetworkProxy>

#include "core/ExceptionLog.h"
#include "core/PortTCPEvent.h"

namespace {
const char* const kDefaultHost = "192.168.0.10";
const int kDefaultPort = 7142;
// How often Destruction looks whether the port's thread has finished, and
// how long it waits before it forces the thread to quit.
const unsigned long kDestructionPollMs = 1000;
const qint64 kDestructionWaitMs = 5000;
} // namespace

CPortTCP::CPortTCP(QObject* parent) : CPortBase(parent)
{
    try {
        f_CreateSocket();
        m_strHost = QString::fromLatin1(kDefaultHost);
        m_nPort = kDefaultPort;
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
        m_ConnectTimer.setSingleShot(true);
        connect(&m_ConnectTimer, &QTimer::timeout, this, &CPortTCP::f_OnConnectTimerTimeout);
        connect(this, &CPortTCP::InnerDisconnect, this, &CPortTCP::f_OnDisconnected,
                Qt::QueuedConnection);
    }
    LUMORA_CATCH_LOG_RETHROW
}

CPortTCP::~CPortTCP()
{
    try {
        m_ConnectTimer.stop();
        if (m_pSocket) {
            // A socket still connected reports its own close while it is
            // destroyed; this port is half gone by then.
            disconnect(m_pSocket, nullptr, this, nullptr);
            delete m_pSocket;
            m_pSocket = nullptr;
        }
    }
    LUMORA_CATCH_AND_LOG
}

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
        qDebug("CPortTCP::Destruction");
        f_ClearEventQueue();
        Disconnect();
        f_Abort();
        if (!wait)
            return 0;
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < kDestructionWaitMs) {
            if (!isRunning()) {
                qDebug("[%p] Finished.", static_cast<void*>(this));
                return 0;
            }
            QThread::wait(kDestructionPollMs);
        }
        qDebug("Timeout! Thread [%p] is not finished.", static_cast<void*>(this));
        quit();
        if (!QThread::wait(static_cast<unsigned long>(kDestructionWaitMs)))
            qDebug("Thread is not finished.");
        return 0;
    }
    LUMORA_CATCH_AND_LOG
    return -1;
}

int CPortTCP::GetSocketState()
{
    try {
        return m_pSocket ? static_cast<int>(m_pSocket->state())
                         : static_cast<int>(QAbstractSocket::UnconnectedState);
    }
    LUMORA_CATCH_AND_LOG
    return -1;
}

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

void CPortTCP::Abort()
{
    try {
        if (!m_pSocket)
            return;
        m_ConnectTimer.stop();
        switch (m_pSocket->state()) {
        case QAbstractSocket::HostLookupState:
        case QAbstractSocket::ConnectingState:
            // A socket aborted while connecting would report errors of its
            // own; a fresh socket stands in and the close arrives through
            // the event loop.
            f_CreateSocket();
            emit InnerDisconnect();
            break;
        case QAbstractSocket::ConnectedState:
        case QAbstractSocket::ClosingState:
            m_pSocket->abort();
            break;
        default:
            break;
        }
    }
    LUMORA_CATCH_AND_LOG
}

// ---------------------------------------------------------------------------
// Socket life

void CPortTCP::f_CreateSocket()
{
    ReleaseSocket();
    m_pSocket = new QTcpSocket();
    m_pSocket->setProxy(QNetworkProxy::NoProxy);
    connect(m_pSocket, &QTcpSocket::connected, this, &CPortTCP::f_OnConnected);
    connect(m_pSocket, &QTcpSocket::disconnected, this, &CPortTCP::f_OnDisconnected);
    connect(m_pSocket, &QTcpSocket::errorOccurred, this, &CPortTCP::f_OnError);
    connect(m_pSocket, &QTcpSocket::hostFound, this, &CPortTCP::f_OnHostFound);
    connect(m_pSocket, &QTcpSocket::proxyAuthenticationRequired, this,
            &CPortTCP::f_OnProxyAuthenticationRequired);
    connect(m_pSocket, &QTcpSocket::stateChanged, this, &CPortTCP::f_OnStateChanged);
    connect(m_pSocket, &QTcpSocket::aboutToClose, this, &CPortTCP::f_OnAboutToClose);
    connect(m_pSocket, &QTcpSocket::bytesWritten, this, &CPortTCP::f_OnBytesWritten);
    connect(m_pSocket, &QTcpSocket::readChannelFinished, this, &CPortTCP::f_OnReadChannelFinished);
    connect(m_pSocket, &QTcpSocket::readyRead, this, &CPortTCP::f_OnReadyRead);
    connect(m_pSocket, &QObject::destroyed, this, qOverload<QObject*>(&CPortTCP::f_OnDestroyed));
}

void CPortTCP::ReleaseSocket()
{
    try {
        m_ConnectTimer.stop();
        if (!m_pSocket)
            return;
        disconnect(m_pSocket, nullptr, this, nullptr);
        switch (m_pSocket->state()) {
        case QAbstractSocket::HostLookupState:
        case QAbstractSocket::ConnectingState:
        case QAbstractSocket::ListeningState:
            m_pSocket->deleteLater();
            break;
        default:
            delete m_pSocket;
            break;
        }
        m_pSocket = nullptr;
    }
    LUMORA_CATCH_AND_LOG
}

void CPortTCP::UpdateTransportState()
{
    if (!m_pSocket) {
        m_tsTransportState = TS_CLOSED;
        return;
    }
    switch (m_pSocket->state()) {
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

void CPortTCP::ReportSocketError()
{
    const int socketError = m_pSocket ? static_cast<int>(m_pSocket->error())
                                      : static_cast<int>(QAbstractSocket::UnknownSocketError);
    m_nLastResult = SocketErrorCode(socketError);
    UpdateTransportState();
    qDebug("Socket error.(code=%d)", socketError);
    emit Error(m_nKey, m_nLastResult);
}

void CPortTCP::f_CheckEndWhenEmpty(bool abortSocket)
{
    if (!m_bEndWhenEmpty)
        return;
    if (abortSocket && m_pSocket)
        m_pSocket->abort();
    m_bEndWhenEmpty = false;
}

// ---------------------------------------------------------------------------
// Handlers

void CPortTCP::f_RegisterEventFunctions()
{
    f_RegisterEventFunction(CPortTCPEvent::KeyConnect, &CPortTCP::f_OnConnectEvent);
    f_RegisterEventFunction(CPortTCPEvent::KeySend, &CPortTCP::f_OnSendEvent);
    f_RegisterEventFunction(CPortTCPEvent::KeyReceive, &CPortTCP::f_OnReceiveEvent);
    f_RegisterEventFunction(CPortTCPEvent::KeyDisconnect, &CPortTCP::f_OnDisconnectEvent);
    f_RegisterEventFunction(CPortTCPEvent::KeyDisconnected, &CPortTCP::f_OnDisconnectedEvent);
    f_RegisterEventFunction(CPortTCPEvent::KeySetConnectTimeout, &CPortTCP::f_OnSetTimeoutEvent);
    f_RegisterEventFunction(CPortTCPEvent::KeySetSendTimeout, &CPortTCP::f_OnSetTimeoutEvent);
    f_RegisterEventFunction(CPortTCPEvent::KeySetReceiveTimeout, &CPortTCP::f_OnSetTimeoutEvent);
    f_RegisterEventFunction(CPortTCPEvent::KeySetFrameTimeout, &CPortTCP::f_OnSetTimeoutEvent);
}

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
        qDebug("Host name is empty.");
        m_nLastResult = -3;
        emit Error(m_nKey, m_nLastResult);
        return;
    }
    bool ok = false;
    const int port = connectEvent->m_strPort.toInt(&ok, 10);
    if (!ok || port < 1 || port > 65535) {
        qDebug("Port number is invalid.");
        m_nLastResult = -3;
        emit Error(m_nKey, m_nLastResult);
        return;
    }
    m_nPort = port;
    if (!m_pSocket)
        f_CreateSocket();
    m_pSocket->blockSignals(m_bBlocking);
    m_tsTransportState = TS_OPENING;
    emit ConnectStart(m_nKey);
    m_Proxy = m_pSocket->proxy();
    emit ConnectCheck(m_nKey, QStringLiteral("Connect Start"));
    m_pSocket->connectToHost(m_strHost, static_cast<quint16>(m_nPort), QIODevice::ReadWrite,
                             QAbstractSocket::AnyIPProtocol);
    if (!m_bBlocking) {
        // The socket has no limit of its own: an unreachable host would hold
        // the connect for minutes.
        if (m_pSocket && (m_pSocket->state() == QAbstractSocket::HostLookupState
                          || m_pSocket->state() == QAbstractSocket::ConnectingState))
            m_ConnectTimer.start(m_nConnectTimeout);
        return;
    }
    if (m_pSocket->waitForConnected(m_nConnectTimeout)) {
        m_tsTransportState = TS_CONNECTED;
        m_bConnected = true;
        emit Connected(m_nKey);
    } else {
        m_tsTransportState = TS_CLOSED;
        ReportSocketError();
    }
}

void CPortTCP::f_OnSendEvent(CEventBase* event)
{
    auto* sendEvent = static_cast<CPortTCPEventSend*>(event);
    m_nLastResult = 0;
    if (m_tsTransportState == TS_CLOSED || !m_pSocket) {
        m_nLastResult = -5;
        emit Error(m_nKey, m_nLastResult);
        qDebug("m_tsTransportState != TS_CONNECTED");
        return;
    }
    m_tsTransportState = TS_SENDING;
    m_arySend = sendEvent->m_aryData;
    if (sendEvent->m_bClearBeforeSend) {
        m_pSocket->readAll();
        emit ReceiveBufferCleared(m_nKey);
    }
    emit SendStart(m_nKey);
    if (m_pSocket->write(m_arySend) != m_arySend.size()) {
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
    if (!f_BeginReceive(m_tsTransportState != TS_CLOSED && m_pSocket))
        return;
    try {
        m_aryReceive = m_pSocket->read(kReadChunk);
        f_DeliverReceived(receiveEvent);
    } catch (...) {
        UpdateTransportState();
        throw;
    }
}

void CPortTCP::f_OnReceiveEvent(CEventBase* event)
{
    auto* receiveEvent = static_cast<CPortTCPEventReceive*>(event);
    if (!f_BeginReceive(m_tsTransportState == TS_CONNECTED && m_pSocket))
        return;
    QElapsedTimer elapsed;
    elapsed.start();
    int wait = m_nReceiveTimeout;
    for (;;) {
        if (wait <= 0 || !m_pSocket->waitForReadyRead(wait)) {
            ReportSocketError();
            return;
        }
        m_aryReceive.append(m_pSocket->read(kReadChunk));
        if (IsFrameComplete(m_aryReceive, receiveEvent->m_nFrameRuleType,
                            receiveEvent->m_nFrameFixedLength, receiveEvent->m_nFrameFieldStart,
                            receiveEvent->m_nFrameFieldEnd, receiveEvent->m_nFrameRadix,
                            receiveEvent->m_bFrameForward, receiveEvent->m_bFrameMsbFirst))
            break;
        const qint64 remaining = m_nReceiveTimeout - elapsed.elapsed();
        wait = static_cast<int>(qMin<qint64>(remaining, m_nFrameTimeout));
    }
    f_DeliverReceived(receiveEvent);
}

void CPortTCP::f_OnDisconnectEvent(CEventBase*)
{
    m_nLastResult = 0;
    emit DisconnectStart(m_nKey);
    m_ConnectTimer.stop();
    if (m_pSocket)
        m_pSocket->close();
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
        qDebug("f_OnConnected()");
        m_ConnectTimer.stop();
        m_tsTransportState = TS_CONNECTED;
        emit Connected(m_nKey);
    }
    LUMORA_CATCH_AND_LOG
}

void CPortTCP::f_OnDisconnected()
{
    try {
        f_CheckEndWhenEmpty(false);
        qDebug("f_OnDisconnected()");
        m_ConnectTimer.stop();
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
        qDebug("f_OnError()");
        m_ConnectTimer.stop();
        UpdateTransportState();
        m_nLastResult = SocketErrorCode(static_cast<int>(socketError));
        emit Error(m_nKey, m_nLastResult);
    }
    LUMORA_CATCH_AND_LOG
}

void CPortTCP::f_OnConnectTimerTimeout()
{
    try {
        if (!m_pSocket)
            return;
        const QAbstractSocket::SocketState state = m_pSocket->state();
        if (state != QAbstractSocket::HostLookupState && state != QAbstractSocket::ConnectingState)
            return;
        qDebug("Connect timed out after %d ms.", m_nConnectTimeout);
        f_CreateSocket();
        m_tsTransportState = TS_CLOSED;
        m_bConnected = false;
        m_nLastResult = SocketErrorCode(static_cast<int>(QAbstractSocket::SocketTimeoutError));
        qDebug("Socket error.(code=%d)", static_cast<int>(QAbstractSocket::SocketTimeoutError));
        emit Error(m_nKey, m_nLastResult);
    }
    LUMORA_CATCH_AND_LOG
}

void CPortTCP::f_OnHostFound() { qDebug("f_OnHostFound()"); }

void CPortTCP::f_OnProxyAuthenticationRequired(const QNetworkProxy&, QAuthenticator*)
{
    qDebug("f_OnProxyAuthenticationRequired()");
}

void CPortTCP::f_OnStateChanged(QAbstractSocket::SocketState)
{
    try {
        qDebug("f_OnStateChanged()");
        UpdateTransportState();
        emit StateChanged(m_nKey);
    }
    LUMORA_CATCH_AND_LOG
}

void CPortTCP::f_OnAboutToClose() { qDebug("f_OnAboutToClose()"); }
void CPortTCP::f_OnBytesWritten(qint64) { qDebug("f_OnBytesWritten()"); }
void CPortTCP::f_OnReadChannelFinished() { qDebug("f_OnReadChannelFinished()"); }

void CPortTCP::f_OnReadyRead()
{
    try {
        f_CheckEndWhenEmpty(true);
        qDebug("f_OnReadyRead()");
        emit ReadyRead(m_nKey);
    }
    LUMORA_CATCH_AND_LOG
}

void CPortTCP::f_OnDestroyed(QObject*) { qDebug("f_OnDestroyed()"); }
void CPortTCP::f_OnDestroyed() { qDebug("f_OnDestroyed()"); }
