#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace pjsim {

// How a simulated projector answers a request. The default-constructed
// script answers at once, in one piece, from the command table.
struct ReplyScript
{
    // Wait before the first byte of the reply.
    int delayMs = 0;
    // Split the reply: the sizes of the leading pieces (the rest of the reply
    // is the last piece) and the gap between pieces.
    QList<int> pieces;
    int pieceGapMs = 0;
    // Ignore the request: no reply, no change of state.
    bool silent = false;
    // Refuse the request with this error class and code (class | A0h)
    // instead of running it; the state stays as it was.
    bool refuse = false;
    quint8 errorClass = 0;
    quint8 errorCode = 0;
    // Send the reply with a wrong checksum byte.
    bool badChecksum = false;
    // Bytes sent right after the reply, in its last piece.
    QByteArray trailing;
    // Close the connection (after the delay) instead of replying.
    bool closeInsteadOfReply = false;
    // Close the connection after the reply went out.
    bool closeAfterReply = false;
    // Send these bytes (after the delay) in place of the reply; the request
    // is not run.
    bool replace = false;
    QByteArray replacement;
    // A one-shot script that waits for its request: it stays first in the
    // queue until a binary request of this class and command whose data
    // begins with matchData arrives; requests before it (a refresh that
    // happens to fall between) get the default script.
    bool matchRequest = false;
    quint8 matchClass = 0;
    quint8 matchCommand = 0;
    QByteArray matchData;

    ReplyScript For(quint8 classByte, quint8 command, const QByteArray& dataPrefix = {}) const
    {
        ReplyScript script = *this;
        script.matchRequest = true;
        script.matchClass = classByte;
        script.matchCommand = command;
        script.matchData = dataPrefix;
        return script;
    }

    static ReplyScript Delayed(int ms)
    {
        ReplyScript script;
        script.delayMs = ms;
        return script;
    }
    static ReplyScript Split(const QList<int>& pieces, int gapMs)
    {
        ReplyScript script;
        script.pieces = pieces;
        script.pieceGapMs = gapMs;
        return script;
    }
    static ReplyScript Silent()
    {
        ReplyScript script;
        script.silent = true;
        return script;
    }
    static ReplyScript Refused(quint8 errorClass, quint8 errorCode)
    {
        ReplyScript script;
        script.refuse = true;
        script.errorClass = errorClass;
        script.errorCode = errorCode;
        return script;
    }
    static ReplyScript BadChecksum()
    {
        ReplyScript script;
        script.badChecksum = true;
        return script;
    }
    static ReplyScript Trailing(const QByteArray& bytes)
    {
        ReplyScript script;
        script.trailing = bytes;
        return script;
    }
    static ReplyScript Raw(const QByteArray& bytes, int delayMs = 0)
    {
        ReplyScript script;
        script.replace = true;
        script.replacement = bytes;
        script.delayMs = delayMs;
        return script;
    }
    static ReplyScript Close(int delayMs = 0)
    {
        ReplyScript script;
        script.closeInsteadOfReply = true;
        script.delayMs = delayMs;
        return script;
    }
};

} // namespace pjsim
