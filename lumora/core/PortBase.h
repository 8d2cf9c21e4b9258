#pragma once

#include <QByteArray>
#include <QNetworkProxy>
#include <QString>

#include "core/EventThread.h"
#include "core/SocketPoller.h"

// One connection to one projector, independent of the transport. It holds
// the connection target, the rule that tells when a received frame is
// complete, the three timers the device access drives (idle close, reply
// wait, byte gap), the last result code and the port's signals.
//
// The timers are deadlines in the thread's one CSocketPoller structure, not
// timers of the event loop each: a port starts and stops its reply wait for
// every request, and the event loop's timer lists grow with every timer.
//
// The port's worker thread is never started: every operation builds its
// event and runs its handler on the caller's (GUI) thread.
class CPortBase : public CEventThread, protected CSocketPoller::DeadlineClient
{
    Q_OBJECT

public:
    // The timers of a port, for the timer operations below.
    enum PortTimer { PortTimerDisconnect = 0, PortTimerReceive = 1, PortTimerFrame = 2 };

    static const int kDefaultDisconnectInterval = 500;
    static const int kDefaultReceiveInterval = 5000;
    static const int kDefaultFrameInterval = 600;

    explicit CPortBase(QObject* parent = nullptr);
    ~CPortBase() override;

    virtual int Connect(const QString& host, const QString& port, bool blocking) = 0;
    virtual int Connect(bool blocking) = 0;
    virtual int Disconnect() = 0;
    // Sends length bytes from position (-1: to the end).
    virtual int Send(const QByteArray& bytes, int position, int length) = 0;
    // Appends what the connection holds to out (when given).
    virtual int Receive(QByteArray* out, int maxSize) = 0;
    virtual int Destruction(bool wait) = 0;
    // The socket state as QAbstractSocket::SocketState numbers it.
    virtual int GetSocketState() = 0;
    virtual void ReleaseSocket();

    // The frame rule: type 0 to 5, fixed length, length field start and end,
    // radix of a text field, reading direction and bit order.
    void SetFrameRule(int type, int fixedLength, int fieldStart, int fieldEnd, int radix,
                      bool forward, bool msbFirst);
    bool IsFrameComplete(const QByteArray& bytes) const;
    static bool IsFrameComplete(const QByteArray& bytes, int type, int fixedLength,
                                int fieldStart, int fieldEnd, int radix, bool forward,
                                bool msbFirst);
    // The number of bytes the first frame in bytes takes under the rule: -1
    // while the length field cannot be read yet; type 0 takes the whole
    // buffer. A buffer is complete when it holds at least that many bytes.
    int GetFrameLength(const QByteArray& bytes) const;
    static int GetFrameLength(const QByteArray& bytes, int type, int fixedLength,
                              int fieldStart, int fieldEnd, int radix, bool forward,
                              bool msbFirst);

    QString GetHost() const;
    int GetPort() const;
    bool IsConnected() const;
    QByteArray GetSendData() const;
    QByteArray GetReceiveData() const;
    int GetLastResult() const;
    QNetworkProxy GetProxy() const;
    int GetKey() const;
    void SetKey(int key);

    // Timers. A time-out is handled on a turn of the event loop, and one
    // that reaches the port after its timer was stopped or restarted is
    // dropped; every other one is emitted as the timer's signal. Changing a
    // running timer's interval starts it again.
    void f_StartTimer(PortTimer timer);
    void f_StopTimer(PortTimer timer);
    bool IsTimerActive(PortTimer timer) const;
    void SetTimerInterval(PortTimer timer, int msec);
    int GetTimerInterval(PortTimer timer) const;

signals:
    void ConnectStart(int key);
    void Connected(int key);
    void ConnectCheck(int key, QString strMes);
    void DisconnectStart(int key);
    void Disconnected(int key);
    void SendStart(int key);
    void SendCompleted(int key, QByteArray data, int size);
    void ReceiveStart(int key);
    void Received(int key, QByteArray data, int size);
    void Error(int key, int code);
    void DisconnectedFromPeer(int key);
    void ReceiveBufferCleared(int key);
    void ReadyRead(int key);
    void DisconnectTimerTimeout(int key);
    void ReceiveTimerTimeout(int key);
    void FrameTimerTimeout(int key);
    void StateChanged(int key);

public slots:
    virtual void Abort() = 0;
    void f_OnDisconnectTimerTimeout();
    void f_OnReceiveTimerTimeout();
    void f_OnFrameTimerTimeout();

protected:
    // The port timers 0 to 2 and one more a port may use for itself.
    static const int kPortTimerCount = 3;
    static const int kOwnTimer = 3;
    void f_StartOwnTimer(int msec);
    void f_StopOwnTimer();
    // The own timer's deadline has passed.
    virtual void f_OnOwnTimerTimeout() {}
    void f_OnDeadline(int timerId) override;
    // True when a delivered time-out of the timer is genuine: the timer was
    // started, has not been stopped since, and is not running again.
    bool f_TakeTimeout(PortTimer timer);
    static bool IsPortTimer(PortTimer timer) { return timer >= 0 && timer < kPortTimerCount; }
    CSocketPoller* f_Poller() const { return m_pPoller; }

    QString m_strHost;
    int m_nPort = 0;
    int m_nFrameRuleType = 0;
    int m_nFrameFixedLength = 0;
    int m_nFrameFieldStart = 0;
    int m_nFrameFieldEnd = 0;
    int m_nFrameRadix = 0;
    bool m_bFrameForward = false;
    bool m_bFrameMsbFirst = false;
    bool m_bConnected = false;
    QByteArray m_arySend;
    QByteArray m_aryReceive;
    int m_nLastResult = 0;
    QNetworkProxy m_Proxy;
    CSocketPoller* m_pPoller = nullptr;
    CSocketPoller::Deadline m_Deadlines[kPortTimerCount + 1];
    int m_nTimerInterval[kPortTimerCount] = {kDefaultDisconnectInterval, kDefaultReceiveInterval,
                                             kDefaultFrameInterval};
    // Set while a timer runs or has fired without its time-out handled.
    bool m_bTimerArmed[kPortTimerCount] = {false, false, false};
    int m_nKey = 0;
};
