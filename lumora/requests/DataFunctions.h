#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <functional>

#include "core/LumoraThread.h"
#include "model/VariantParameter.h"

class CCommandFunctions;
class CDataFunctionsEvent;
class CLumoraData;
class CTransportLog;

// The request layer: the one entry through which Lumora's user interface
// asks anything of the projectors.
//
// A request names a command number, an act (0 other, 1 GET, 2 SET), a
// sender, the target projectors and a parameter list. Request checks it and
// either refuses it with a positive code, completes it locally (demo and
// off-line work, see SetLocalResult), or builds the request event of its
// act and command and runs the event's handler at once, which queues one
// command-engine operation per target projector that the data store holds.
// Nothing waits in this layer: the engine queues per projector, and the
// projectors' outcome arrives later through the engine's own signals.
//
// The layer owns the communication log and hands the log commands (178
// add, 179 folder, 180 switch) to it.
//
// Everything runs on the GUI thread; the worker base's thread is never
// started. The handlers take the data store's data lock for each projector
// lookup only; the local completion takes no lock.
class CDataFunctions : public CLumoraThread
{
    Q_OBJECT

public:
    // The refusals of Request.
    enum RequestResult {
        RequestDone = 0,
        RefusedSender = 3,      // from above 10
        RefusedCommand = 4,     // command above 191
        RefusedAct = 5,         // act not 0, 1 or 2
        RefusedNoEvent = 6,     // no event for this act and command
        RefusedDuplicate = 8,   // registration only: the act already has the command
        RefusedException = 9,   // the event could not be built
    };

    static constexpr int MaxCommand = 191;
    static constexpr int MaxSender = 10;

    // Builds the event of one request: command number, act, parameter list
    // (may be null), sender, target list (may be null), acknowledgement key,
    // cache flag and log flag.
    typedef CDataFunctionsEvent* (*EventFactory)(int cmd, int act,
                                                 const QList<CVariantParameter>* params, int from,
                                                 const QList<int>* targets, int ackKey, bool cache,
                                                 bool log);

    // The store is not owned. Creates the communication log; rethrows when
    // that fails.
    explicit CDataFunctions(CLumoraData* data);
    ~CDataFunctions() override;
    CDataFunctions(const CDataFunctions&) = delete;
    CDataFunctions& operator=(const CDataFunctions&) = delete;

    // 0 when completed locally or dispatched, else one of the refusals
    // above. The three numbers are compared unsigned, so negative values
    // are refused as too large. param and target are read during the call
    // only.
    int Request(int id, QList<CVariantParameter>* param, int from, int act, QList<int>* target,
                int ackKey, bool cache, bool log);

    // Marks command id (0 to 191) for local completion with this result;
    // later requests of the command never reach the command engine. Other
    // numbers are ignored. Nothing clears a mark.
    void SetLocalResult(int id, const QString& text, int code);
    bool IsLocalResult(int id) const;

    // Start-up hook after the layout list is read; needs no layer.
    static int OnProjectorListLoaded();

    // The owned communication log (the main window connects the device
    // access's frame signals to it).
    CTransportLog* GetTransportLog() const { return m_TransportLog; }

    // Registers the factory of one act and command: 5 for an act other
    // than 0, 1 or 2, 8 when that act already has the command (the first
    // one stays), else 0.
    int f_RegisterEventFactory(int act, int cmd, EventFactory factory);

    // Writes "f_AddEnqueueEventLog : Event:<name>" to the debug log.
    static void f_AddEnqueueEventLog(const char* name);

public slots:
    // The communication log's failures, as UpdateError with four zeros.
    void ErrorNotificationProc(QString msg, int code);
    // The command engine's result signals, connected queued by the main
    // window. They have no effect: the results reach the window through
    // the engine's own signals.
    void f_OnCompleted(int eventID, int targetID, int from, int act, int cmd);
    void f_OnError(int errorCode, int eventID, int targetID, int from, int act, int cmd);
    void f_OnNackReceived(int nackCode, int eventID, int targetID, int from, int act, int cmd);
    void f_OnCanceled(int eventID, int targetID, int from, int act, int cmd);

signals:
    void CompletedUpdateTargetList();
    void UpdateTiming(int cmd, int from, int act, int target);
    void UpdateError(QString msg, QString strTarget, int code, int cmd, int from, int act,
                     int target);
    void CompleteGetGain(int dataID);
    void TransportStateUpdate(int target);
    void AckEndReceived(int id, int ackKey);
    void NackEndReceived(int id, int ackKey);
    void ErrorEndReceived(int id, int ackKey);

protected:
    void f_RegisterEventFunctions() override;

private:
    typedef std::function<void(CDataFunctionsEvent*)> Handler;

    struct LocalResult
    {
        bool local = false;
        int code = 0;
        QString text;
    };

    // The event of (act, cmd), or null with *code 5, 6 or 9.
    CDataFunctionsEvent* f_CreateEvent(int cmd, const QList<CVariantParameter>* params, int from,
                                       int act, const QList<int>* targets, int ackKey, bool cache,
                                       bool log, int* code);
    void f_CompleteLocally(int cmd, const QList<CVariantParameter>* params, int from, int act,
                           const QList<int>* targets, int ackKey, bool cache, bool log);
    void f_CompleteProjectorCommand(int cmd, int from, int act, const QList<int>& targets);

    // Table filling (DataFunctionsTable.cpp).
    void f_RegisterFactories();
    void f_RegisterHandlers();
    void f_AddHandler(int key, Handler handler);
    // Calls call(engine, event, target id) for each target the data store
    // holds, in list order, looked up under the data lock.
    template <class E, class Call>
    void f_ForEachTarget(CDataFunctionsEvent* base, Call call);
    // The handler of a gain read of fixed gain ids.
    template <class E>
    void f_AddGainRead(const QList<int>& ids);
    // The handler of a single gain write: a fixed class and sub-code, the
    // event's value and relative flag.
    template <class E>
    void f_AddGainWrite(int gainClass, int gainSub);
    CCommandFunctions* f_Engine() const;

    // The entry the worker base is given for every key; it runs the
    // handler table's entry.
    void f_BaseDispatch(CEventBase* event);

    CLumoraData* m_LumoraData = nullptr;
    CTransportLog* m_TransportLog = nullptr;
    std::array<LocalResult, MaxCommand + 1> m_LocalResults;
    // Index 0 other acts, 1 GET, 2 SET.
    std::array<QMap<int, EventFactory>, 3> m_FactoryTables;
    QMap<int, Handler> m_HandlerTable;
};
