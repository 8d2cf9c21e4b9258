/*
 * Turns a request frame into a reply. Handle brings the power state up to date, Find picks the
 * row, and that row's handler changes the state and builds the Reply, whose kind tells which of
 * its fields count. The clock behind NowMsecs is one for the whole process and can be replaced, so
 * timed states can be moved on without waiting.
 */
#include "pjsim/CommandTable.h"

#include <QElapsedTimer>

namespace pjsim {

Reply Reply::Accepted(const QByteArray& data)
{
    Reply reply;
    reply.kind = Accept;
    reply.data = data;
    return reply;
}

Reply Reply::Refused(quint8 errorClass, quint8 errorCode)
{
    Reply reply;
    reply.kind = Refuse;
    reply.errorClass = errorClass;
    reply.errorCode = errorCode;
    return reply;
}

Reply Reply::None()
{
    Reply reply;
    reply.kind = NoReply;
    return reply;
}

quint16 CommandTable::Key(quint8 classByte, quint8 command)
{
    return static_cast<quint16>((classByte << 8) | command);
}

void CommandTable::Add(quint8 classByte, quint8 command, const QByteArray& dataPrefix,
                       Handler handler)
{
    QList<Row>& rows = m_Rows[Key(classByte, command)];
    for (Row& row : rows) {
        // Replacing in place keeps the prefixes under one key unique, so Find never meets a tie.
        if (row.prefix == dataPrefix) {
            row.handler = std::move(handler);
            return;
        }
    }
    rows.append(Row{dataPrefix, std::move(handler)});
}

void CommandTable::Add(quint8 classByte, quint8 command, Handler handler)
{
    // An empty prefix matches any data, so this row answers when no longer prefix does.
    Add(classByte, command, QByteArray(), std::move(handler));
}

void CommandTable::Remove(quint8 classByte, quint8 command, const QByteArray& dataPrefix)
{
    auto it = m_Rows.find(Key(classByte, command));
    if (it == m_Rows.end())
        return;
    for (int i = it->size() - 1; i >= 0; --i) {
        if (it->at(i).prefix == dataPrefix)
            it->removeAt(i);
    }
    if (it->isEmpty())
        m_Rows.erase(it);
}

const CommandTable::Row* CommandTable::Find(const Frame& request) const
{
    auto it = m_Rows.constFind(Key(request.classByte, request.command));
    if (it == m_Rows.constEnd())
        return nullptr;
    const Row* best = nullptr;
    // With prefixes DFh and DFh 03h, the data DFh 03h 01h gets the second row, whatever the order
    // of adding.
    for (const Row& row : *it) {
        if (request.data.startsWith(row.prefix)
            && (!best || row.prefix.size() > best->prefix.size()))
            best = &row;
    }
    return best;
}

bool CommandTable::Knows(const Frame& request) const { return Find(request) != nullptr; }

int CommandTable::Size() const
{
    int count = 0;
    for (const QList<Row>& rows : m_Rows)
        count += rows.size();
    return count;
}

namespace {
ClockFunction g_Clock;
} // namespace

ClockFunction SetClock(ClockFunction clock)
{
    // Handed back so that the caller can restore it; setting an empty function brings back the
    // steady clock.
    ClockFunction previous = std::move(g_Clock);
    g_Clock = std::move(clock);
    return previous;
}

qint64 NowMsecs()
{
    if (g_Clock)
        return g_Clock();
    // Starts at the first call that reaches it, so its times count from there.
    static QElapsedTimer steady = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return steady.elapsed();
}

Reply CommandTable::Handle(const Frame& request, ProjectorState& state) const
{
    // A warm-up that ended since the last request shows in this one.
    state.power.Settle(NowMsecs());
    const Row* row = Find(request);
    // A row added with an empty handler is answered as unknown, though Knows reports it.
    if (!row || !row->handler)
        return m_UnknownReply;
    return row->handler(request, state);
}

void CommandTable::SetUnknownCommandReply(const Reply& reply) { m_UnknownReply = reply; }

CommandTable CommandTable::Defaults()
{
    CommandTable table;
    AddDefaultCommands(table);
    return table;
}

} // namespace pjsim
