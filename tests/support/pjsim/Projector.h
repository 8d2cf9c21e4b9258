#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>

#include "pjsim/CommandTable.h"
#include "pjsim/Frame.h"
#include "pjsim/Script.h"
#include "pjsim/State.h"

namespace pjsim {

// The port a simulated projector listens on when the command line names
// none: the projectors' own control port.
constexpr quint16 kDefaultFirstPort = 7142;

class Connection;

// One simulated projector on 127.0.0.1. It accepts any number of
// connections, cuts what arrives into request frames, records every frame,
// and answers each from its command table and state, shaped by the reply
// scripts of the test.
//
// It lives on the thread that creates it and works through that thread's
// event loop, so a test drives it and the code under test from one loop.
// Requests whose checksum is wrong are recorded and not answered.
class Projector : public QObject
{
    Q_OBJECT

public:
    explicit Projector(QObject* parent = nullptr);
    ~Projector() override;

    // Listens on 127.0.0.1 at port (0: a free port, see Port()).
    bool Listen(quint16 port = 0);
    // Listens on another loopback address (127.0.0.0/8 only).
    bool Listen(const QHostAddress& address, quint16 port);
    quint16 Port() const;
    // Refuses new connections from now on (the port is closed); open
    // connections stay. Listen(Port()) opens it again.
    void StopListening();
    bool IsListening() const;

    // The script for every reply that has no one-shot script.
    void SetScript(const ReplyScript& script);
    ReplyScript Script() const;
    // Scripts for the next requests, one per request in arrival order.
    void PushScript(const ReplyScript& script);
    void ClearScripts();
    // Shorthand for the delay of the default script.
    void SetReplyDelay(int ms);

    // Sends bytes to every open connection after delayMs, behind replies
    // already on their way: an unsolicited or late frame, or any junk.
    void SendRaw(const QByteArray& bytes, int delayMs = 0);
    // Closes every open connection now.
    void CloseConnections();

    ProjectorState& State();
    CommandTable& Commands();

    // One timed write of an answer: after delayMs (counted from the write
    // before it, or from the request), bytes go out, then the connection
    // closes when close is set.
    struct Write
    {
        int delayMs = 0;
        QByteArray bytes;
        bool close = false;
    };
    // Takes one request frame as if it had come over a connection of this
    // projector: records it, emits FrameReceived, and gives the writes of
    // its answer (none when it is not answered). The connections of Listen
    // run every frame through here; a server of its own (the cluster
    // program's) can do the same.
    QList<Write> Respond(const Frame& frame);
    // The same for one text command line ("op ..." without its CR LF).
    QList<Write> RespondText(const QByteArray& line);

    // Every frame received, exactly as it came, oldest first.
    QList<QByteArray> ReceivedFrames() const;
    // Text command lines received ("op ..." up to CR LF, without it), in
    // order; ClearReceived clears them too.
    QList<QByteArray> ReceivedTexts() const;
    void ClearReceived();
    // Connections accepted since construction, and open now.
    int AcceptedCount() const;
    int OpenConnectionCount() const;

signals:
    void FrameReceived(QByteArray frame);
    void ClientConnected();
    void ClientDisconnected();

private:
    friend class Connection;
    void OnNewConnection();
    void OnFrame(Connection* connection, const Frame& frame);
    void OnTextLine(Connection* connection, const QByteArray& line);
    void OnConnectionClosed(Connection* connection);
    QByteArray BuildReplyBytes(const Frame& request, const ReplyScript& script);
    // The next one-shot script for this request (null: a text line), or
    // the default one.
    ReplyScript TakeScript(const Frame* frame);

    QTcpServer m_Server;
    quint16 m_Port = 0;
    QList<Connection*> m_Connections;
    ReplyScript m_Script;
    QList<ReplyScript> m_OneShotScripts;
    ProjectorState m_State;
    CommandTable m_Commands;
    QList<QByteArray> m_Received;
    QList<QByteArray> m_ReceivedTexts;
    int m_nAccepted = 0;
};

} // namespace pjsim
