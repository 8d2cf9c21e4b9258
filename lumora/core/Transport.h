#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class CPortTCP;

// One projector's connection inside the device access: its port, the reply
// bytes collected so far and the frames waiting to be sent.
class CTransport : public QObject
{
    Q_OBJECT

public:
    enum State {
        StateNew = 0,
        StateReplied = 1,
        StateConnecting = 2,
        StateIdle = 3,
        StateAwaitingReply = 4,
        StateListening = 6,
        StateClosed = 7,
    };

    explicit CTransport(QObject* parent = nullptr);
    // Deletes the port, and with it the socket.
    ~CTransport() override;

    // Reply bytes collected since the last send or connect.
    QByteArray m_aryReceived;
    // The projector's address text; every signal of the device access
    // carries it as its target text.
    QString m_strTarget;
    QString m_strPort;
    // Handed over with the first send from the projector's connection
    // settings and kept as they came.
    int m_nConnectionKind = 0;
    int m_nDeviceType = 0;
    int m_nState = StateNew;
    bool m_bCanceled = false;
    CPortTCP* m_pPort = nullptr;
    QList<QByteArray> m_listPending;
};
