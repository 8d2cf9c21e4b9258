#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QtGlobal>

#include <functional>

#include "pjsim/Frame.h"
#include "pjsim/State.h"

namespace pjsim {

// What a command handler answers.
struct Reply
{
    enum Kind { Accept, Refuse, NoReply };

    Kind kind = Accept;
    // Acceptance: the data of the reply frame.
    QByteArray data;
    // Refusal: data bytes 0 and 1 of the reply frame.
    quint8 errorClass = 0;
    quint8 errorCode = 0;

    static Reply Accepted(const QByteArray& data = QByteArray());
    static Reply Refused(quint8 errorClass, quint8 errorCode);
    static Reply None();
};

// A handler reads the request and the projector's state, changes the state
// as the command would, and returns the reply.
using Handler = std::function<Reply(const Frame& request, ProjectorState& state)>;

// The commands a simulated projector understands, keyed by class byte,
// command byte and a prefix of the data bytes (many commands share class and
// command and differ in their first data bytes). The entry with the longest
// matching prefix answers.
//
// To teach the simulator a command, add one row:
//   table.Add(0x03, 0xB1, QByteArray("\xDF\x03", 2), [](const Frame& r, ProjectorState& s) {
//       ... update s from r.data ...
//       return Reply::Accepted(...);
//   });
// The rows it knows out of the box are in DefaultCommands.cpp.
class CommandTable
{
public:
    // Replaces a row with the same class, command and prefix.
    void Add(quint8 classByte, quint8 command, const QByteArray& dataPrefix, Handler handler);
    void Add(quint8 classByte, quint8 command, Handler handler);
    void Remove(quint8 classByte, quint8 command, const QByteArray& dataPrefix = QByteArray());
    bool Knows(const Frame& request) const;
    int Size() const;

    // The reply of the matching row; a request no row matches gets the
    // unknown-command reply (a refusal with error class 00h, code 00h,
    // unless changed).
    Reply Handle(const Frame& request, ProjectorState& state) const;
    void SetUnknownCommandReply(const Reply& reply);

    // A table with the default rows.
    static CommandTable Defaults();

private:
    struct Row
    {
        QByteArray prefix;
        Handler handler;
    };
    static quint16 Key(quint8 classByte, quint8 command);
    const Row* Find(const Frame& request) const;

    QMap<quint16, QList<Row>> m_Rows;
    Reply m_UnknownReply = Reply::Refused(0x00, 0x00);
};

// The answer to one text command line ("op key = value" or "op key ?",
// without its CR LF): "op key = value" CR LF, or "Unknown Command" CR LF
// for a key the state does not hold.
QByteArray AnswerTextLine(const QByteArray& line, ProjectorState& state);

// Adds the default rows to a table.
void AddDefaultCommands(CommandTable& table);

} // namespace pjsim
