#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUdpSocket>

#include "platform/Clock.h"
#include "search/SearchSettings.h"

// One projector found by the search.
struct PJSearchInfo
{
    QString name;
    QHostAddress address;
    // The reply's value at offset 20; the search dialog uses 255 for an
    // address that did not answer.
    int value = 0;
};

// The UDP handshake that finds projectors: a 128-byte request, broadcast on
// one interface (sent four times, 500 ms apart) or sent once to each address
// of a list; replies are checked, a broadcast reply is answered with an
// accept, and every projector that answered is kept once in the found list.
//
// The address list holds the own address of the chosen interface first,
// then the destinations (for a broadcast exactly one, the interface's
// broadcast address). The own address is never sent to; it tells the own
// broadcast echo apart and, with the netmask, which addresses a reply may
// declare.
//
// Everything runs on the GUI thread through the event loop.
class PJSearchUdp : public QObject
{
    Q_OBJECT

public:
    enum Command : int {
        SRCH_CMD_BROADCAST = 2,
        SRCH_CMD_UNICAST = 3,
        SRCH_CMD_ACCEPT = 5,
        SRCH_CMD_NOTIFY = 8,
    };
    // The reply check's results.
    enum CheckResult : int {
        CheckRejected = 0,
        CheckUnicastAnswer = 1,
        CheckBroadcastAnswer = 2,
        CheckNotification = 3,
    };
    static constexpr int RequestSize = 128;
    static constexpr int ReplySize = 256;
    // With this bit in the application flag, a reply's flags at offset 144
    // must share a bit with it.
    static constexpr int AppFlagCheckBit = 0x2000;

    PJSearchUdp(QObject* parent, int appFlag, const QList<QHostAddress>& addressList,
                const CSearchUdpSettings& settings = CSearchUdpSettings());
    ~PJSearchUdp() override;

    // Starts a search (2 broadcast, 3 directed): 1 when started, 0 when the
    // own address is missing or the socket cannot be bound.
    int Start(int command);
    // Stops the resends and closes the socket; later replies are not read.
    int Stop();
    void SetAddressList(const QList<QHostAddress>& addressList);
    // The netmask of the interface whose address is entry 0. A reply may
    // declare an address other than its sender only inside that subnet; a
    // null netmask allows none.
    void SetNetmask(const QHostAddress& netmask);
    bool IsSearching() const;
    int PJListCount() const;
    // 1 and the entry, or 0 for an index outside the list.
    int GetPJInfo(int index, PJSearchInfo* out) const;
    // Appends an entry unless its address is listed already; 0 either way.
    int AddPJ(const QHostAddress& address, const QString& name, int value);
    // The reply check (a buffer of ReplySize bytes): 0 reject, 1 answer to a
    // directed request, 2 answer to a broadcast request, 3 notification.
    int SearchAckDataCheck(const QByteArray& reply, const QHostAddress& sender);
    int SendDatagram(const QHostAddress& address, const char* data, qint64 size);

    // For tests and the benchmark.
    const QByteArray& Request() const { return m_Request; }
    quint16 SeqNo() const { return m_SeqNo; }
    int CurrentCommand() const { return m_Command; }
    quint16 BoundPort() const;
    int AcceptsSent() const { return m_nAcceptsSent; }

    // Handles one datagram the socket read, of any length (public for the
    // fuzz target).
    void f_HandleReply(const QByteArray& datagram, const QHostAddress& sender);

private slots:
    void UdpSendTimeout();
    void UdpReadyRead();
    void UdpSocketError();
    void UdpSocketDisconnect();

private:
    bool f_InOwnSubnet(const QHostAddress& address) const;
    // This PC's address, or the network or broadcast address of its subnet.
    bool f_IsNoProjectorAddress(const QHostAddress& address) const;
    void f_SendToDestinations();

    int m_AppFlag = 0;
    QList<QHostAddress> m_AddressList;
    QList<PJSearchInfo> m_PJList;
    QByteArray m_Request;
    quint16 m_SeqNo = 0;
    quint32 m_TimeStamp = 0;
    int m_Command = 0;
    QUdpSocket m_Socket;
    platform::ClockTimer m_ResendTimer;
    int m_Port = 5320;
    int m_ResendCount = 0;
    bool m_bSearching = false;

    CSearchUdpSettings m_Settings;
    QHostAddress m_Netmask;
    // The senders answered with an accept since the last broadcast went
    // out: one accept per sender and broadcast, however often it replies.
    QSet<quint32> m_AcceptedSenders;
    int m_nAcceptsSent = 0;
};
