// The request layer: checks, local completion, event building and dispatch.
// The request table (factories and handlers) is in DataFunctionsTable.cpp.

#include "requests/DataFunctions.h"

#include <QDebug>
#include <QElapsedTimer>

#include <memory>

#include "base/ConnectionState.h"
#include "base/DebugLog.h"
#include "base/ExceptionLog.h"
#include "base/MsecTick.h"
#include "base/RequestCommand.h"
#include "core/TransportLog.h"
#include "model/ProjectorData.h"
#include "requests/DataFunctionsEvent.h"
#include "store/LumoraData.h"

namespace {

// These commands end without a state change or a signal when they are completed locally.
// f_CompleteLocally asks only after its switch has dealt with the log commands 178 to 180, so of
// the numbers from 181 up, 181, 183 and 184 still go through the simulated projector exchange.
bool IsSilentLocalCommand(int cmd)
{
    return cmd == 182 || (cmd >= 185 && cmd <= 191);
}

} // namespace

CDataFunctions::CDataFunctions(CLumoraData* data) : CLumoraThread(nullptr), m_LumoraData(data)
{
    // Owned by the guard until the tables stand, so that a failure here
    // leaves nothing behind.
    std::unique_ptr<CTransportLog> log;
    try {
        try {
            log.reset(new CTransportLog(nullptr));
        } catch (...) {
            LUMORA_DEBUG("Memory alloc failed : CTransportLog");
            throw;
        }
        // The member only borrows the pointer until release below. If a later step throws, the
        // guard deletes the log, and since the destructor does not run for an object whose
        // constructor failed, nothing deletes it a second time.
        m_TransportLog = log.get();

        for (LocalResult& entry : m_LocalResults) {
            entry.local = false;
            entry.code = 0;
            entry.text.clear();
        }

        // The function is virtual, but during construction the call reaches this class's version
        // even if a class is derived from it.
        f_RegisterEventFunctions();
        f_RegisterFactories();

        connect(m_TransportLog, &CTransportLog::ErrorOccurred, this,
                &CDataFunctions::ErrorNotificationProc);
        // The connection is made, so nothing after this can fail; from here the destructor owns
        // the log.
        log.release();
    }
    LUMORA_CATCH_LOG_RETHROW
}

CDataFunctions::~CDataFunctions()
{
    try {
        // Cuts the log's outgoing signals first, so that nothing it emits while being deleted
        // reaches ErrorNotificationProc on a half-destroyed layer.
        if (m_TransportLog)
            m_TransportLog->disconnect();
        disconnect();
        delete m_TransportLog;
        m_TransportLog = nullptr;
        for (QMap<int, EventFactory>& table : m_FactoryTables)
            table.clear();
        m_HandlerTable.clear();
        for (LocalResult& entry : m_LocalResults)
            entry.text.clear();
    }
    LUMORA_CATCH_AND_LOG
}

// The checks run in the order command, sender, act, and the first failure decides the code: id 200
// with sender 11 gives RefusedCommand. The command check must stay ahead of the table access
// below, because id is used there as an array index.
int CDataFunctions::Request(int id, QList<CVariantParameter>* param, int from, int act,
                            QList<int>* target, int ackKey, bool cache, bool log)
{
    try {
        // Compared unsigned: a negative number counts as too large.
        if (static_cast<unsigned int>(id) > static_cast<unsigned int>(MaxCommand))
            return RefusedCommand;
        if (static_cast<unsigned int>(from) > static_cast<unsigned int>(MaxSender))
            return RefusedSender;
        if (static_cast<unsigned int>(act) > static_cast<unsigned int>(MaxCommand))
            return RefusedAct;

        // A marked command is completed here whatever its act.
        if (m_LocalResults[static_cast<size_t>(id)].local) {
            // Has its own catch so that a failure during local completion is logged and the caller
            // still gets RequestDone. The outer catch would turn it into RefusedException.
            try {
                f_CompleteLocally(id, param, from, act, target, ackKey, cache, log);
            }
            LUMORA_CATCH_AND_LOG
            return RequestDone;
        }

        int code = RequestDone;
        // The event lives until Request returns, so a handler must copy what it needs later and
        // must not keep the pointer.
        std::unique_ptr<CDataFunctionsEvent> event(
            f_CreateEvent(id, param, from, act, target, ackKey, cache, log, &code));
        if (!event)
            return code;

        // An event whose key has no handler is dropped here, and the request still counts as done.
        const auto handler = m_HandlerTable.constFind(event->GetKey());
        if (handler != m_HandlerTable.constEnd()) {
            try {
                (*handler)(event.get());
            }
            LUMORA_CATCH_AND_LOG
        }
        return RequestDone;
    }
    LUMORA_CATCH_AND_LOG
    return RefusedException;
}

void CDataFunctions::SetLocalResult(int id, const QString& text, int code)
{
    try {
        if (id < 0 || id > MaxCommand)
            return;
        // Marking the same command again replaces its code and text. For commands that complete
        // per projector, code 0 later produces UpdateTiming, and any other code produces
        // UpdateError with this text.
        LocalResult& entry = m_LocalResults[static_cast<size_t>(id)];
        entry.local = true;
        entry.code = code;
        entry.text = text;
    }
    LUMORA_CATCH_AND_LOG
}

bool CDataFunctions::IsLocalResult(int id) const
{
    try {
        if (id < 0 || id > MaxCommand)
            return false;
        return m_LocalResults[static_cast<size_t>(id)].local;
    }
    LUMORA_CATCH_AND_LOG
    return false;
}

int CDataFunctions::OnProjectorListLoaded()
{
    return 0;
}

int CDataFunctions::f_RegisterEventFactory(int act, int cmd, EventFactory factory)
{
    try {
        if (act < 0 || act > 2)
            return RefusedAct;
        QMap<int, EventFactory>& table = m_FactoryTables[static_cast<size_t>(act)];
        // Tested before the insert because QMap::insert would replace the factory already there.
        // Each act has its own table, so one command number may be registered once under each act.
        if (table.contains(cmd))
            return RefusedDuplicate;
        table.insert(cmd, factory);
        return RequestDone;
    }
    LUMORA_CATCH_AND_LOG
    return RefusedException;
}

void CDataFunctions::f_AddEnqueueEventLog(const char* name)
{
    try {
        LUMORA_DEBUG("f_AddEnqueueEventLog : Event:%s",
                     QString::fromUtf8(name).toUtf8().constData());
    }
    LUMORA_CATCH_AND_LOG
}

// The caller owns the returned event. The act is checked again because Request only limits it to
// 191: act 7 on an unmarked command gets that far and would index past the three tables.
CDataFunctionsEvent* CDataFunctions::f_CreateEvent(int cmd, const QList<CVariantParameter>* params,
                                                   int from, int act, const QList<int>* targets,
                                                   int ackKey, bool cache, bool log, int* code)
{
    *code = RequestDone;
    if (act < 0 || act > 2) {
        *code = RefusedAct;
        return nullptr;
    }
    // A missing command yields null here without adding an entry to the table.
    const EventFactory factory =
        m_FactoryTables[static_cast<size_t>(act)].value(cmd, nullptr);
    if (!factory) {
        *code = RefusedNoEvent;
        return nullptr;
    }
    try {
        return factory(cmd, act, params, from, targets, ackKey, cache, log);
    } catch (const std::exception& e) {
        f_LogException(e);
    } catch (...) {
    }
    *code = RefusedException;
    return nullptr;
}

// Splits marked commands into three groups: log commands act on the owned log, silent ones do
// nothing, and the rest imitate an exchange with each target. A null target list ends the last
// group without any signal.
void CDataFunctions::f_CompleteLocally(int cmd, const QList<CVariantParameter>* params, int from,
                                       int act, const QList<int>* targets, int ackKey, bool cache,
                                       bool log)
{
    Q_UNUSED(cache);
    Q_UNUSED(log);

    // The log commands read their values as their request events do: a list
    // shorter than the event reads leaves the event's defaults (a fresh
    // entry, an empty folder, logging off), never an entry past the end.
    switch (cmd) {
    case CmdAddLog:
        if (params && m_TransportLog) {
            CDataFunctionsEventAddLog event;
            f_TakeValuesIfPresent(event, *params);
            m_TransportLog->AddLog(event.item);
            if (targets) {
                // Iterates over a copy, since a slot run directly by the emit could change the
                // caller's list.
                const QList<int> ids = *targets;
                for (int id : ids)
                    emit AckEndReceived(id, ackKey);
            }
        }
        return;
    case CmdChangeLogPath:
        if (params && m_TransportLog) {
            CDataFunctionsEventChangeLogPath event;
            f_TakeValuesIfPresent(event, *params);
            m_TransportLog->SetLogPath(event.folder);
        }
        return;
    case CmdLogEnable:
        if (params && m_TransportLog) {
            CDataFunctionsEventLogEnable event;
            f_TakeValuesIfPresent(event, *params);
            m_TransportLog->SetLogEnabled(event.enabled);
        }
        return;
    default:
        break;
    }
    if (IsSilentLocalCommand(cmd))
        return;
    if (!targets)
        return;
    f_CompleteProjectorCommand(cmd, from, act, *targets);
}

// Works in two passes: every known target goes to communicating, then each goes to connected and
// reports its result. The wait between them happens once per request, however many targets there
// are.
void CDataFunctions::f_CompleteProjectorCommand(int cmd, int from, int act,
                                                const QList<int>& targetList)
{
    const QList<int> targets = targetList;
    for (int id : targets) {
        CProjectorData* record = m_LumoraData ? m_LumoraData->GetProjector(id) : nullptr;
        if (!record)
            continue;
        record->m_ConnectionState = ConnectionCommunicating;
        emit TransportStateUpdate(id);
    }

    // At least one tick of the millisecond clock lies between the two
    // states, so that whoever compares update times sees them in order. A
    // test clock stands still: the spin ends after two real milliseconds.
    const qint64 start = f_GetMsecTick();
    QElapsedTimer spin;
    spin.start();
    while (f_GetMsecTick() == start && spin.elapsed() < 2) {}

    // The reference stays valid through the emits below because the table is a fixed array that
    // never moves its entries.
    const LocalResult& result = m_LocalResults[static_cast<size_t>(cmd)];
    for (int id : targets) {
        // Looked up again rather than kept from the first pass, as slots run by the earlier
        // signals may have changed the store.
        CProjectorData* record = m_LumoraData ? m_LumoraData->GetProjector(id) : nullptr;
        if (record) {
            record->m_ConnectionState = ConnectionConnected;
            emit TransportStateUpdate(id);
        }
        // The result is sent even for an id without a record. With targets 1 and 9, 9 unknown and
        // code 0, target 1 gets two state updates and both get UpdateTiming. In the error case the
        // unknown target's address text is empty.
        if (result.code == 0)
            emit UpdateTiming(cmd, from, act, id);
        else
            emit UpdateError(result.text, record ? record->GetIPAddressText() : QString(),
                             result.code, cmd, from, act, id);
    }
}

void CDataFunctions::ErrorNotificationProc(QString msg, int code)
{
    try {
        emit UpdateError(msg, QString(), code, 0, 0, 0, 0);
    }
    LUMORA_CATCH_AND_LOG
}

void CDataFunctions::f_OnCompleted(int, int, int, int, int) {}

void CDataFunctions::f_OnError(int, int, int, int, int, int) {}

void CDataFunctions::f_OnNackReceived(int, int, int, int, int, int) {}

void CDataFunctions::f_OnCanceled(int, int, int, int, int) {}

void CDataFunctions::f_RegisterEventFunctions()
{
    try {
        // Must come before the loop, which copies the keys that this call puts into the table.
        f_RegisterHandlers();
        // The worker base gets the same keys; its loop never runs, so this
        // only keeps the base's map complete.
        for (auto it = m_HandlerTable.constBegin(); it != m_HandlerTable.constEnd(); ++it)
            f_RegisterEventFunction(it.key(), &CDataFunctions::f_BaseDispatch);
    }
    LUMORA_CATCH_LOG_RETHROW
}

void CDataFunctions::f_AddHandler(int key, Handler handler)
{
    // Inserting a key again replaces the earlier handler, unlike the factory registration, where
    // the first one stays.
    m_HandlerTable.insert(key, std::move(handler));
}

void CDataFunctions::f_BaseDispatch(CEventBase* event)
{
    try {
        // The base passes a general event; one that is not a request event has no request key to
        // look up and is ignored.
        auto* request = dynamic_cast<CDataFunctionsEvent*>(event);
        if (!request)
            return;
        const auto handler = m_HandlerTable.constFind(request->GetKey());
        if (handler != m_HandlerTable.constEnd())
            (*handler)(request);
    }
    LUMORA_CATCH_AND_LOG
}

// Reads the engine from the store on every call instead of keeping a copy. The result is null
// without a store or while the store's pointer is null, so callers have to check it.
CCommandFunctions* CDataFunctions::f_Engine() const
{
    return m_LumoraData ? m_LumoraData->m_CommandFunctions : nullptr;
}
