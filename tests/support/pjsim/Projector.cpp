/*
 * Simulates one projector: it records each request and works out the answer from the reply
 * scripts, the command table and the state. Respond and RespondText only return a list of timed
 * writes, so they serve any transport. With the projector's own server, a Connection cuts the
 * socket's input into lines and frames, passes them to OnTextLine or OnFrame, and gets the writes
 * back through Queue, which sends them one after the other.
 */
#include "pjsim/Projector.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

namespace pjsim {

// One accepted connection: its input reader and the queue of timed writes
// (reply pieces, raw bytes, closes) that go out one after the other.
class Connection : public QObject
{
public:
    using Step = Projector::Write;

    Connection(QTcpSocket* socket, Projector* owner)
        : m_pSocket(socket),
          m_pOwner(owner)
    {
        // Takes the socket over from the server, whose child it was, so that it lives as long as
        // this connection.
        m_pSocket->setParent(this);
        m_Timer.setSingleShot(true);
        QObject::connect(&m_Timer, &QTimer::timeout, this, [this]() { RunStep(); });
        QObject::connect(m_pSocket, &QTcpSocket::readyRead, this, [this]() { OnReadyRead(); });
        QObject::connect(m_pSocket, &QTcpSocket::disconnected, this,
                         [this]() { m_pOwner->OnConnectionClosed(this); });
    }

    ~Connection() override
    {
        // The socket reports its own close while it is destroyed.
        QObject::disconnect(m_pSocket, nullptr, this, nullptr);
        delete m_pSocket;
    }

    // A running timer already belongs to the first step, so new steps just line up behind it. Each
    // delay counts from the step before, not from this call.
    void Queue(const QList<Step>& steps)
    {
        m_Steps.append(steps);
        if (!m_Timer.isActive() && !m_Steps.isEmpty())
            m_Timer.start(qMax(0, m_Steps.first().delayMs));
    }

    // Drops the steps still waiting, but bytes already given to the socket are sent before it
    // disconnects. The socket's disconnected signal then leads to OnConnectionClosed.
    void Close()
    {
        m_Steps.clear();
        m_Timer.stop();
        m_pSocket->disconnectFromHost();
    }

private:
    void OnReadyRead()
    {
        // Text commands ("op ..." CR LF) arrive between frames; a frame never
        // starts with "op" (its class byte is 00h..03h).
        // What has arrived, in one block of its size: readAll would grow a
        // buffer of its own chunk size and copy it for every request.
        m_Input.append(m_pSocket->read(m_pSocket->bytesAvailable()));
        while (!m_Input.isEmpty()) {
            if (m_Reader.Pending().isEmpty()) {
                if (m_Input.startsWith("op")) {
                    const int end = m_Input.indexOf("\r\n");
                    if (end < 0)
                        return;
                    const QByteArray line = m_Input.left(end);
                    m_Input.remove(0, end + 2);
                    m_pOwner->OnTextLine(this, line);
                    continue;
                }
                // May be the start of "op"; the next byte decides.
                if (m_Input == "o")
                    return;
            }
            // Frame bytes go in one at a time, so that a text line right
            // after a frame is seen as such.
            m_Reader.Append(m_Input.left(1));
            m_Input.remove(0, 1);
            Frame frame;
            while (m_Reader.Next(&frame))
                m_pOwner->OnFrame(this, frame);
        }
    }

    void RunStep()
    {
        if (m_Steps.isEmpty())
            return;
        const Step step = m_Steps.takeFirst();
        // On a socket no longer connected the bytes are skipped, while the queue still moves on.
        if (!step.bytes.isEmpty() && m_pSocket->state() == QAbstractSocket::ConnectedState) {
            m_pSocket->write(step.bytes);
            // Hands the piece to the kernel now, so that pieces sent with a gap are not gathered
            // in Qt's buffer.
            m_pSocket->flush();
        }
        if (step.close) {
            Close();
            return;
        }
        if (!m_Steps.isEmpty())
            m_Timer.start(qMax(0, m_Steps.first().delayMs));
    }

    QTcpSocket* m_pSocket;
    Projector* m_pOwner;
    FrameReader m_Reader;
    QByteArray m_Input;
    QList<Step> m_Steps;
    QTimer m_Timer;
};

Projector::Projector(QObject* parent)
    : QObject(parent),
      m_Commands(CommandTable::Defaults())
{
    connect(&m_Server, &QTcpServer::newConnection, this, &Projector::OnNewConnection);
}

Projector::~Projector()
{
    m_Server.close();
    // The connections have no parent and must be deleted here. The list is emptied first so that
    // none of them is found in it while it is being destroyed.
    const QList<Connection*> connections = m_Connections;
    m_Connections.clear();
    qDeleteAll(connections);
}

// Refuses while already listening, whereas the overload with only a port closes the server and
// listens anew.
bool Projector::Listen(const QHostAddress& address, quint16 port)
{
    if (m_Server.isListening() || !address.isLoopback())
        return false;
    if (!m_Server.listen(address, port))
        return false;
    // Read back from the server, as port 0 lets the system choose one. The value stays after
    // StopListening.
    m_Port = m_Server.serverPort();
    return true;
}

bool Projector::Listen(quint16 port)
{
    if (m_Server.isListening())
        m_Server.close();
    if (!m_Server.listen(QHostAddress::LocalHost, port))
        return false;
    m_Port = m_Server.serverPort();
    return true;
}

quint16 Projector::Port() const
{
    return m_Port;
}
void Projector::StopListening()
{
    // Ends only the listening; connections already accepted stay open.
    m_Server.close();
}
bool Projector::IsListening() const
{
    return m_Server.isListening();
}

void Projector::SetScript(const ReplyScript& script)
{
    m_Script = script;
}
ReplyScript Projector::Script() const
{
    return m_Script;
}
void Projector::PushScript(const ReplyScript& script)
{
    m_OneShotScripts.append(script);
}
// Chooses the script for one request. Only the first one-shot script is considered: if it waits
// for another request, it stays in place, holds back those behind it, and the standing script
// applies. Text lines pass null and so never use up a script that must match a request.
ReplyScript Projector::TakeScript(const Frame* frame)
{
    if (m_OneShotScripts.isEmpty())
        return m_Script;
    const ReplyScript& next = m_OneShotScripts.first();
    if (next.matchRequest &&
        (!frame || frame->classByte != next.matchClass || frame->command != next.matchCommand ||
         !frame->data.startsWith(next.matchData)))
        return m_Script;
    return m_OneShotScripts.takeFirst();
}

void Projector::ClearScripts()
{
    m_Script = ReplyScript();
    m_OneShotScripts.clear();
}
void Projector::SetReplyDelay(int ms)
{
    // Changes the standing script only: one-shot scripts keep their own delay, and a later
    // SetScript replaces this value.
    m_Script.delayMs = ms;
}

void Projector::SendRaw(const QByteArray& bytes, int delayMs)
{
    // The delay starts after the steps a connection already has waiting.
    for (Connection* connection : qAsConst(m_Connections))
        connection->Queue({Connection::Step{delayMs, bytes, false}});
}

void Projector::CloseConnections()
{
    // Works on a copy, because closing can report the disconnect at once and OnConnectionClosed
    // then removes the entry from m_Connections.
    const QList<Connection*> connections = m_Connections;
    for (Connection* connection : connections)
        connection->Close();
}

ProjectorState& Projector::State()
{
    return m_State;
}
CommandTable& Projector::Commands()
{
    return m_Commands;
}
QList<QByteArray> Projector::ReceivedFrames() const
{
    return m_Received;
}
QList<QByteArray> Projector::ReceivedTexts() const
{
    return m_ReceivedTexts;
}
void Projector::ClearReceived()
{
    m_Received.clear();
    m_ReceivedTexts.clear();
}

void Projector::OnTextLine(Connection* connection, const QByteArray& line)
{
    for (const Write& write : RespondText(line))
        connection->Queue({Connection::Step{write.delayMs, write.bytes, write.close}});
}

QList<Projector::Write> Projector::RespondText(const QByteArray& line)
{
    m_ReceivedTexts.append(line);
    // For a text line only silent, replace and delayMs of the script have an effect.
    const ReplyScript script = TakeScript(nullptr);
    if (script.silent)
        return {};
    const QByteArray reply = script.replace ? script.replacement : AnswerTextLine(line, m_State);
    return {Write{script.delayMs, reply, false}};
}
int Projector::AcceptedCount() const
{
    return m_nAccepted;
}
int Projector::OpenConnectionCount() const
{
    return m_Connections.size();
}

void Projector::OnNewConnection()
{
    // One signal may find several connections waiting, so all are taken.
    while (QTcpSocket* socket = m_Server.nextPendingConnection()) {
        ++m_nAccepted;
        auto* connection = new Connection(socket, this);
        m_Connections.append(connection);
        emit ClientConnected();
    }
}

void Projector::OnConnectionClosed(Connection* connection)
{
    // A connection no longer in the list has been dealt with, so ClientDisconnected is emitted
    // once for each.
    if (!m_Connections.removeOne(connection))
        return;
    // This runs inside a signal of the connection's own socket, so deletion has to wait for the
    // event loop.
    connection->deleteLater();
    emit ClientDisconnected();
}

void Projector::OnFrame(Connection* connection, const Frame& frame)
{
    const QList<Write> writes = Respond(frame);
    if (!writes.isEmpty())
        connection->Queue(writes);
}

// Turns a frame into timed writes; an empty list means no answer. Silence, a close and a
// replacement are settled before the command table is asked, so in those cases the request does
// not reach Handle.
QList<Projector::Write> Projector::Respond(const Frame& frame)
{
    m_Received.append(frame.raw);
    emit FrameReceived(frame.raw);
    // A damaged frame is recorded but gets no answer, and it uses up no one-shot script.
    if (!frame.checksumOk)
        return {};
    const ReplyScript script = TakeScript(&frame);
    if (script.silent)
        return {};
    if (script.closeInsteadOfReply)
        return {Write{script.delayMs, QByteArray(), true}};
    if (script.replace)
        return {Write{script.delayMs, script.replacement, false}};
    const QByteArray reply = BuildReplyBytes(frame, script);
    if (reply.isEmpty())
        return {};

    QList<Write> steps;
    int offset = 0;
    // With 10 reply bytes and pieces of 3 and 4, the 3 go out after delayMs, then 4 and the
    // remaining 3 each after pieceGapMs.
    for (int size : script.pieces) {
        if (offset >= reply.size())
            break;
        // A negative size counts as 0 and one too large is cut to what is left.
        const int take = qBound(0, size, reply.size() - offset);
        steps.append(Write{steps.isEmpty() ? script.delayMs : script.pieceGapMs,
                           reply.mid(offset, take), false});
        offset += take;
    }
    if (offset < reply.size())
        steps.append(Write{steps.isEmpty() ? script.delayMs : script.pieceGapMs,
                           reply.mid(offset), false});
    // There is at least one step here: the reply is not empty, and what the pieces do not cover is
    // added above.
    steps.last().close = script.closeAfterReply;
    return steps;
}

QByteArray Projector::BuildReplyBytes(const Frame& request, const ReplyScript& script)
{
    // A scripted refusal bypasses the command table, so the state stays as it is.
    const Reply reply = script.refuse ? Reply::Refused(script.errorClass, script.errorCode)
                                      : m_Commands.Handle(request, m_State);
    QByteArray bytes;
    switch (reply.kind) {
    case Reply::Accept:
        // The class byte carries the outcome: a request of class 02h is accepted with 22h and
        // refused with A2h.
        bytes = BuildFrame(request.classByte | 0x20, request.command, reply.data);
        break;
    case Reply::Refuse: {
        QByteArray data;
        data.append(static_cast<char>(reply.errorClass));
        data.append(static_cast<char>(reply.errorCode));
        bytes = BuildFrame(request.classByte | 0xA0, request.command, data);
        break;
    }
    case Reply::NoReply: return QByteArray();
    }
    // Adding 1 makes the checksum wrong whatever it was; FFh becomes 00h. It happens before the
    // trailing bytes are added, while the checksum is still the last byte.
    if (script.badChecksum)
        bytes[bytes.size() - 1] = static_cast<char>(static_cast<quint8>(bytes.back()) + 1);
    // These bytes lie outside the frame but count as part of the reply when it is split into
    // pieces.
    bytes.append(script.trailing);
    return bytes;
}

} // namespace pjsim
