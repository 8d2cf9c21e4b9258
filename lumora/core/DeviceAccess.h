#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QVector>
#include <QMap>
#include <QNetworkProxy>
#include <QObject>
#include <QString>

#include <deque>
#include <vector>

#include "core/DeviceAccessRequest.h"
#include "core/Transport.h"

class CPortTCP;

// Lumora's one gateway to the projectors' TCP connections.
//
// It keeps one CTransport per projector (target id 0 to 4999), opens the
// connection on demand when a frame is to be sent, sends a projector's frames
// one after the other, collects reply bytes until a whole frame has come
// (6 bytes plus the 12-bit data length in the low nibble of byte 3 and
// byte 4), watches each reply with a receive time-out and a byte-gap
// time-out, and closes a connection when told its projector is idle.
//
// Requests (Send, Disconnect) are queued and run on a later turn of the event
// loop; results come back as signals carrying a time stamp, the projector's
// address text and the target id. Everything runs on the GUI thread.
class CDeviceAccess : public QObject
{
    Q_OBJECT

public:
    static const int kTargetSlots = 5000;
    static const int kReceiveMaxSize = 5000;

    explicit CDeviceAccess(QObject* parent = nullptr);
    ~CDeviceAccess() override;

    // Queues one frame for the target; the first frame of a projector
    // without connection opens it to address:port. 0, or -1 for a target id
    // outside 0 to 4999 (nothing is queued).
    int Send(int nTargetID, const QByteArray& frame, int nConnectionKind, int nDeviceType,
             const QString& strAddress, const QString& strPort, bool bBlocking);
    // Queues an abort of the target's connection. 0, or -1 as for Send.
    int Disconnect(int nTargetID);
    // Drops the target's queued requests, stops its timers and aborts its
    // connection; Canceled (target) follows. 0, or -1 when there was no
    // connection to abort.
    int Cancel(int nTargetID);
    int AbortAll();

    // The QAbstractSocket::SocketState of the target's socket, -1 without
    // transport.
    int GetSocketState(int nTargetID);
    bool IsSocketOpen(int nTargetID);
    QNetworkProxy GetProxy(int nTargetID);
    int GetLastResult(int nTargetID);
    void StartDisconnectTimer(int nTargetID);
    void StopDisconnectTimer(int nTargetID);
    // The frame just delivered was not the answer to the target's request
    // (an earlier request's late reply): wait for the answer again, with a
    // fresh reply wait.
    void ContinueReplyWait(int nTargetID);
    bool IsCanceled(int nTargetID);
    // True while the device access reports the end (StateChanged,
    // DisconnectCompleted) of a connection of the target that is no longer
    // its current one: a newer connection has been opened, or a frame
    // queued for the target will open one. What such a report says about
    // the target's connection belongs to the old one only.
    bool IsReportingFormerConnection(int nTargetID) const;
    int GetFreeSlot();

    // Timer lengths of every port, in ms: idle close (500), reply wait
    // (5000), gap between the bytes of one reply (600) and the connect
    // time-out (3000). A change applies to existing ports too.
    void SetDisconnectInterval(int msec);
    int GetDisconnectInterval() const;
    void SetReceiveInterval(int msec);
    int GetReceiveInterval() const;
    void SetFrameInterval(int msec);
    int GetFrameInterval() const;
    void SetConnectTimeout(int msec);
    int GetConnectTimeout() const;

signals:
    void ConnectCompleted(QDateTime time, QString target, QString msg, int nTargetID);
    void SendCompleted(QDateTime time, QString target, QByteArray data, int nTargetID);
    void Received(QDateTime time, QString target, QByteArray data, int nTargetID);
    void DisconnectCompleted(QDateTime time, QString target, QString msg, int nTargetID);
    void Error(QDateTime time, QString target, int code, int nTargetID);
    void Canceled(int nTargetID);
    void CheckEvent(int nTargetID);
    void DeleteLatorSignal(int nTargetID, CTransport* transport);
    void StateChanged(int nTargetID);
    void AckEndReceived(int id, int ackKey);
    void NackEndReceived(int id, int ackKey);
    void ErrorEndReceived(int id, int ackKey);
    void ConnectCheck(QDateTime time, QString target, QString msg, int nTargetID);

public slots:
    void f_OnCheckEvent(int nTargetID);
    void f_OnConnected(int target);
    void f_OnReadyRead(int target);
    void f_OnDisconnected(int target);
    void f_OnError(int target, int code);
    void DeleteLator(int nTargetID, CTransport* transport);
    void f_OnStateChanged(int nTargetID);
    void f_OnFrameTimerTimeout(int nTargetID);
    void f_OnReceiveTimerTimeout(int nTargetID);
    void f_OnDisconnectTimerTimeout(int nTargetID);
    void f_OnConnectCheck(int target, QString strMes);

private:
    static bool IsValidTarget(int nTargetID);
    void f_QueueCheck(int nTargetID);
    // The target's transport; null when it has none, or when the signal
    // being handled comes from a port already taken out.
    CTransport* f_FindTransport(int nTargetID);
    CTransport* f_Transport(int nTargetID) const;
    // Every current transport, in target id order.
    QList<CTransport*> f_AllTransports() const;
    void f_RunSend(const CDeviceAccessRequest* request);
    CTransport* f_CreateTransport(const CDeviceAccessRequest* request);
    void f_SendFirstPending(int nTargetID, CTransport* transport);
    // f_FindTransport, except that a transport whose connection was
    // canceled is ended here (f_EndCanceled) and null returned.
    CTransport* f_LiveTransport(int nTargetID);
    void f_EndCanceled(int nTargetID, CTransport* transport);
    void f_RefreshState(CTransport* transport);
    void f_OnReplyTimeout(int nTargetID, int otherTimer);
    void RemoveTransport(int nTargetID, CTransport* transport);
    void f_ApplyIntervals(CPortTCP* port) const;
    void f_ApplyIntervalsToAll() const;

    // The transport of each target id, null without one: looked up several
    // times per frame, in constant time.
    std::vector<CTransport*> m_Transports;
    QVector<bool> m_TransportSlots;
    // Held by value: a frame queued costs no allocation of its own.
    std::deque<CDeviceAccessRequest> m_RequestList;
    // Frames queued in m_RequestList per target.
    QVector<int> m_QueuedSends;
    // The target whose former connection's end is being reported, or -1.
    int m_nFormerTarget = -1;
    // A CheckEvent is on its way to run the queued requests.
    bool m_bCheckQueued = false;
    // Taken out and waiting for DeleteLator; deleted with the device access
    // if that never comes.
    QList<CTransport*> m_RemovedTransports;
    int m_nDisconnectInterval;
    int m_nReceiveInterval;
    int m_nFrameInterval;
    int m_nConnectTimeout;
};
