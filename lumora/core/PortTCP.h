#pragma once

#include <QAbstractSocket>
#include <QTcpSocket>
#include <QTimer>

#include "core/PortBase.h"

class QAuthenticator;
class CPortTCPEventReceive;

// The TCP form of the port, over one QTcpSocket.
//
// Result codes in GetLastResult: 0 done; -3 empty host or invalid port
// text; -4 connect while not disconnected; -5 send or receive while
// disconnected; -1000 - n for socket error n (0 to 22) and -1099 for any
// other socket error. Every failure is also emitted as Error (key, code).
class CPortTCP : public CPortBase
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
    void f_OnHostFound();
    void f_OnProxyAuthenticationRequired(const QNetworkProxy& proxy, QAuthenticator* authenticator);
    void f_OnStateChanged(QAbstractSocket::SocketState state);
    void f_OnAboutToClose();
    void f_OnBytesWritten(qint64 bytes);
    void f_OnReadChannelFinished();
    void f_OnReadyRead();
    void f_OnDestroyed(QObject* object);
    void f_OnDestroyed();
    void f_OnConnectTimerTimeout();

protected:
    void f_RegisterEventFunctions() override;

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

    void f_CreateSocket();
    void UpdateTransportState();
    void ReportSocketError();
    // Handles the flag that asks the socket slots to drop the connection.
    void f_CheckEndWhenEmpty(bool abortSocket);

    bool m_bBlocking = true;
    QTcpSocket* m_pSocket = nullptr;
    int m_nConnectTimeout = kDefaultConnectTimeout;
    int m_nSendTimeout = kDefaultSendTimeout;
    int m_nReceiveTimeout = kDefaultReceiveTimeout;
    int m_nFrameTimeout = kDefaultFrameTimeout;
    int m_tsTransportState = TS_CLOSED;
    bool m_bClearBeforeSend = false;
    QTimer m_ConnectTimer;
};
