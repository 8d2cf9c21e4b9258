#pragma once

#include <QAbstractSocket>
#include <QHostAddress>

#include "core/PortBase.h"

class QHostInfo;
class CPortTCPEventReceive;

// The TCP form of the port, over one non-blocking POSIX socket watched
// through the thread's CSocketPoller (one epoll set for all ports), so that
// the event loop's cost per wake-up does not grow with the number of open
// connections. The socket keeps the states and error numbers of
// QAbstractSocket and reports them in the same order a QTcpSocket does.
//
// Result codes in GetLastResult: 0 done; -3 empty host or invalid port
// text; -4 connect while not disconnected; -5 send or receive while
// disconnected; -1000 - n for socket error n (0 to 22) and -1099 for any
// other socket error. Every failure is also emitted as Error (key, code).
class CPortTCP : public CPortBase, private CSocketPoller::SocketClient
{
    Q_OBJECT

public:
    enum TransportState {
        TS_CLOSED = 0,
        TS_OPENING = 1,
        TS_CONNECTED = 2,
        TS_SENDING = 3,
        TS_RECEIVING = 4,
    };

    static const int kDefaultConnectTimeout = 3000;
    static const int kDefaultSendTimeout = 3000;
    static const int kDefaultReceiveTimeout = 3000;
    static const int kDefaultFrameTimeout = 600;
    // One read takes at most this many bytes from the socket.
    static const int kReadChunk = 8192;

    explicit CPortTCP(QObject* parent = nullptr);
    ~CPortTCP() override;

    int Connect(const QString& host, const QString& port, bool blocking) override;
    int Connect(bool blocking) override;
    int Disconnect() override;
    int Send(const QByteArray& bytes, int position, int length) override;
    int Receive(QByteArray* out, int maxSize) override;
    int Destruction(bool wait) override;
    int GetSocketState() override;
    void ReleaseSocket() override;

    // A non-blocking connect that has not completed within the connect
    // time-out is aborted and reported as a socket time-out (-1005); a
    // blocking connect waits at most that long.
    int SetConnectTimeout(int msec);
    int GetConnectTimeout() const;
    int SetSendTimeout(int msec);
    int GetSendTimeout() const;
    int SetReceiveTimeout(int msec);
    int GetReceiveTimeout() const;
    int SetFrameTimeout(int msec);
    int GetFrameTimeout() const;
    void SetClearBeforeSend(bool on);
    bool IsClearBeforeSend() const;
    int GetTransportState() const;

    // The result code of a socket error: -1000 - n for n from 0 to 22,
    // -1099 for any other.
    static int SocketErrorCode(int socketError);

signals:
    void InnerDisconnect();

public slots:
    void Abort() override;

private slots:
    void f_OnConnected();
    void f_OnDisconnected();
    void f_OnError(QAbstractSocket::SocketError socketError);
    void f_OnStateChanged(QAbstractSocket::SocketState state);
    void f_OnReadyRead();
    void f_OnConnectTimerTimeout();

protected:
    void f_RegisterEventFunctions() override;
    void f_OnOwnTimerTimeout() override;

private:
    void f_OnConnectEvent(CEventBase* event);
    void f_OnSendEvent(CEventBase* event);
    void f_OnReceiveEvent(CEventBase* event);
    void f_OnDisconnectEvent(CEventBase* event);
    void f_OnDisconnectedEvent(CEventBase* event);
    void f_OnSetTimeoutEvent(CEventBase* event);
    void f_ReceiveNonBlocking(CEventBase* event);
    bool f_BeginReceive(bool open);
    void f_DeliverReceived(CPortTCPEventReceive* event);
    template <class Event> int f_SetTimeout(int msec);

    // The socket. Its reports (state changes, connected, ready read, error,
    // disconnected) go to the slots above unless a blocking connect has
    // silenced them, as signals of a QTcpSocket would.
    void f_SocketConnectToHost(const QString& host, quint16 port);
    void f_SocketConnectTo(const QHostAddress& address);
    // Tries the next address a name was looked up to; false when none is
    // left.
    bool f_SocketConnectNext();
    void f_OnHostLookedUp(const QHostInfo& info);
    bool f_SocketWaitForConnected(int msec);
    bool f_SocketWaitForReadyRead(int msec);
    // Reads what the kernel holds into the read buffer: false when the
    // peer closed or the connection failed (m_nSocketError says which).
    bool f_SocketFill();
    qint64 f_SocketWrite(const QByteArray& bytes);
    bool f_SocketFlush();
    QByteArray f_SocketRead(int maxSize);
    // Graceful close (close) and abort: both end with Unconnected and, for
    // a connection that was up, disconnected.
    void f_SocketClose();
    // Drops the socket without any report.
    void f_SocketDrop();
    void f_SocketSetState(QAbstractSocket::SocketState state);
    void f_SocketFailConnect(int socketError);
    void f_SocketPeerClosed(int socketError);
    void f_SocketWatch(quint32 events);
    void f_OnSocketEvents(quint32 events) override;
    static int SocketErrorFromErrno(int error, bool connecting);

    void f_CreateSocket();
    void UpdateTransportState();
    void ReportSocketError();
    // Handles the flag that asks the socket slots to drop the connection.
    void f_CheckEndWhenEmpty(bool abortSocket);

    bool m_bBlocking = true;
    int m_nFd = -1;
    int m_nWatch = -1;
    quint32 m_nWatchEvents = 0;
    int m_nSocketState = QAbstractSocket::UnconnectedState;
    int m_nSocketError = QAbstractSocket::UnknownSocketError;
    bool m_bSocketSilent = false;
    // Identifies the host lookup whose answer is awaited (0: none).
    int m_nLookup = 0;
    QByteArray m_ReadBuffer;
    QByteArray m_WriteBuffer;
    // Addresses of the looked-up name not tried yet, in the resolver's
    // order (as a QTcpSocket tries them).
    QList<QHostAddress> m_HostAddresses;
    int m_nConnectTimeout = kDefaultConnectTimeout;
    int m_nSendTimeout = kDefaultSendTimeout;
    int m_nReceiveTimeout = kDefaultReceiveTimeout;
    int m_nFrameTimeout = kDefaultFrameTimeout;
    int m_tsTransportState = TS_CLOSED;
    bool m_bClearBeforeSend = false;
};
