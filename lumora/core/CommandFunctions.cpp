/*
 * Runs the queued operations of each projector one at a time. A CheckCommand signal takes the next
 * event off the record's queue and calls the handler registered for its key; the handler sends a
 * frame and returns. Replies, errors and cancels from the device access then become engine events
 * that call the same handler again, with m_Step saying where it stands, until FinishSequence
 * reports the outcome and asks for the next check. The record holds the running operation's ids,
 * step and result; TargetWork holds the per-target state kept beside it.
 */
#include "core/CommandFunctions.h"

#include <QDebug>
#include <QMutexLocker>
#include <QTextCodec>
#include <QThread>

#include <memory>

#include "base/ConnectionState.h"
#include "base/DebugLog.h"
#include "base/ExceptionLog.h"
#include "core/CommandIndex.h"
#include "core/DeviceAccess.h"
#include "core/ProtocolConstants.h"
#include "model/GainInfo.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"

namespace {

// m_ResultKind / m_SequenceOutcome.
enum ResultKind {
    // No engine event has reached the operation yet. FinishSequence reports an operation that ends
    // in this state as accepted.
    KindNone = 0,
    KindAccepted = 1,
    KindError = 2,
    KindRefused = 3,
    KindCanceled = 4
};

// The steps of the record that the engine tells apart.
const int kStepIdle = -1;
// Taken off the queue, but its handler has not begun a step. IsSequenceBusy still counts this as
// free, and f_ResultRecord drops results that arrive in it.
const int kStepDispatched = 0;
// The status request is the first frame of the start steps, so a failure here means the projector
// was not reached or did not answer properly.
const int kStepStatus = 1;
const int kStepNeverEntered = 4;

// The thread id is an opaque handle in Qt; as a pointer it can be printed with %p.
void* ThreadTag()
{
    return static_cast<void*>(QThread::currentThreadId());
}

QString ErrorText()
{
    return QStringLiteral("Error");
}
QString NackText()
{
    return QStringLiteral("Nack received.");
}
QString CanceledText()
{
    return QStringLiteral("User canceled.");
}

} // namespace

CCommandFunctions::CCommandFunctions() : CLumoraThread(nullptr)
{
    try {
        // Queued, so a check emitted from inside a handler or FinishSequence runs on a later turn
        // of the event loop and never nests in the operation that asked for it.
        connect(this, &CCommandFunctions::CheckCommand, this, &CCommandFunctions::f_OnCheckCommand,
                Qt::QueuedConnection);
        f_RegisterEventFunctions();
    }
    LUMORA_CATCH_LOG_RETHROW
}

CCommandFunctions::~CCommandFunctions()
{
    try {
        // The container does not delete its event, so both are deleted here, the event first
        // because only the container knows it.
        for (TargetWork& work : m_Work) {
            for (CEventContainer* container : qAsConst(work.abandoned)) {
                delete container->GetEvent();
                delete container;
            }
            work.abandoned.clear();
        }
        // Values of operations that never ended (their records are
        // deleted, or outlive the engine and never run them again).
        qDeleteAll(m_LiveParameters);
        m_LiveParameters.clear();
    }
    LUMORA_CATCH_AND_LOG
}

// Binds each event key to its handler. A key that can be queued must be listed here:
// f_OnCheckCommand ends an event without a handler with ResultQueueFailure. The same handler
// serves the start of an operation and all its later results.
void CCommandFunctions::f_RegisterEventFunctions()
{
    namespace K = CommandEventKey;
    using C = CCommandFunctions;
    f_RegisterEventFunction(K::Empty, &C::EmptyProc);
    f_RegisterEventFunction(K::SequenceCompleted, &C::SequenceCompletedProc);
    f_RegisterEventFunction(K::OnError, &C::OnErrorProc);
    f_RegisterEventFunction(K::NackReceived, &C::NackReceivedProc);
    f_RegisterEventFunction(K::Canceled, &C::CanceledProc);
    f_RegisterEventFunction(K::SetPower, &C::SetPowerProc);
    f_RegisterEventFunction(K::SetInputTerminal, &C::SetInputTerminalProc);
    f_RegisterEventFunction(K::SetPictureMute, &C::SetPictureMuteProc);
    f_RegisterEventFunction(K::SetSoundMute, &C::SetSoundMuteProc);
    f_RegisterEventFunction(K::SetOSDMute, &C::SetOSDMuteProc);
    f_RegisterEventFunction(K::SetFreeze, &C::SetFreezeProc);
    f_RegisterEventFunction(K::SetGain, &C::SetGainProc);
    f_RegisterEventFunction(K::Cancel, &C::CancelProc);
    f_RegisterEventFunction(K::AllUpdate, &C::AllUpdateProc);
    f_RegisterEventFunction(K::GetGain, &C::GetGainProc);
    f_RegisterEventFunction(K::GetLampMode, &C::GetLampModeProc);
    f_RegisterEventFunction(K::GetOrientation, &C::GetOrientationProc);
    f_RegisterEventFunction(K::GetInstallationPosition, &C::GetInstallationPositionProc);
    f_RegisterEventFunction(K::SetLampMode, &C::SetLampModeProc);
    f_RegisterEventFunction(K::SetProjectorName, &C::SetProjectorNameProc);
    f_RegisterEventFunction(K::LensControl, &C::LensControlProc);
    f_RegisterEventFunction(K::LensPositionControl, &C::LensPositionControlProc);
    f_RegisterEventFunction(K::LensHomePosition, &C::LensHomePositionProc);
    f_RegisterEventFunction(K::Identification, &C::IdentificationProc);
    f_RegisterEventFunction(K::GetShutterMode, &C::GetShutterModeProc);
    f_RegisterEventFunction(K::SetLensMuteOff, &C::SetLensMuteOffProc);
    f_RegisterEventFunction(K::SetLensMuteOn, &C::SetLensMuteOnProc);
    f_RegisterEventFunction(K::SetLensCalibration, &C::SetLensCalibrationProc);
    f_RegisterEventFunction(K::StoreLensPosition, &C::StoreLensPositionProc);
    f_RegisterEventFunction(K::MoveLensPosition, &C::MoveLensPositionProc);
    f_RegisterEventFunction(K::ResetLensPosition, &C::ResetLensPositionProc);
    f_RegisterEventFunction(K::StoreRefLensPosition, &C::StoreRefLensPositionProc);
    f_RegisterEventFunction(K::MoveRefLensPosition, &C::MoveRefLensPositionProc);
    f_RegisterEventFunction(K::ResetRefLensPosition, &C::ResetRefLensPositionProc);
    f_RegisterEventFunction(K::SetLoadBySignal, &C::SetLoadBySignalProc);
    f_RegisterEventFunction(K::SetForcedMute, &C::SetForcedMuteProc);
    f_RegisterEventFunction(K::SetMenuAngle, &C::SetMenuAngleProc);
    f_RegisterEventFunction(K::SetOrientation, &C::SetOrientationProc);
    f_RegisterEventFunction(K::SetEdgeBlendingMode, &C::SetEdgeBlendingModeProc);
    f_RegisterEventFunction(K::SetEdgeBlendingMarker, &C::SetEdgeBlendingMarkerProc);
    f_RegisterEventFunction(K::SetEdgeBlendingControl, &C::SetEdgeBlendingControlProc);
    f_RegisterEventFunction(K::SetEdgeBlendingRange, &C::SetEdgeBlendingRangeProc);
    f_RegisterEventFunction(K::SetEdgeBlendingPosition, &C::SetEdgeBlendingPositionProc);
    f_RegisterEventFunction(K::SetEdgeBlendingBlackLevel, &C::SetEdgeBlendingBlackLevelProc);
    f_RegisterEventFunction(K::SetEdgeBlendingBlackLevelRefRGB,
                            &C::SetEdgeBlendingBlackLevelRefRGBProc);
    f_RegisterEventFunction(K::SetEdgeBlendingBlendCurve, &C::SetEdgeBlendingBlendCurveProc);
    f_RegisterEventFunction(K::GetEdgeBlendingRange, &C::GetEdgeBlendingRangeProc);
    f_RegisterEventFunction(K::GetEdgeBlendingBlackLevel, &C::GetEdgeBlendingBlackLevelProc);
    f_RegisterEventFunction(K::SetUniformityMode, &C::SetUniformityModeProc);
    f_RegisterEventFunction(K::SetUniformityParameter, &C::SetUniformityParameterProc);
    f_RegisterEventFunction(K::SetUniformityParameterRGB, &C::SetUniformityParameterRGBProc);
    f_RegisterEventFunction(K::SaveUniformity, &C::SaveUniformityProc);
    f_RegisterEventFunction(K::LoadUniformity, &C::LoadUniformityProc);
    f_RegisterEventFunction(K::GetUniformityParameter, &C::GetUniformityParameterProc);
    f_RegisterEventFunction(K::SetUniformityGrid, &C::SetUniformityGridProc);
    f_RegisterEventFunction(K::SetGammaToneMode, &C::SetGammaToneModeProc);
    f_RegisterEventFunction(K::SetGammaToneValue, &C::SetGammaToneValueProc);
    f_RegisterEventFunction(K::SetGammaToneValueRGB, &C::SetGammaToneValueRGBProc);
    f_RegisterEventFunction(K::SaveGammaTone, &C::SaveGammaToneProc);
    f_RegisterEventFunction(K::LoadGammaTone, &C::LoadGammaToneProc);
    f_RegisterEventFunction(K::GetGammaToneValue, &C::GetGammaToneValueProc);
    f_RegisterEventFunction(K::GetInputTerminal, &C::GetInputTerminalProc);
    f_RegisterEventFunction(K::SetTestPattern, &C::SetTestPatternProc);
    f_RegisterEventFunction(K::SetMuteAllSchedule, &C::SetMuteAllScheduleProc);
    f_RegisterEventFunction(K::SetMarkerMode, &C::SetMarkerModeProc);
}

// ---------------------------------------------------------------------------
// Wiring

int CCommandFunctions::SetProjectorMap(QMap<int, CProjectorData*>* map)
{
    try {
        // The map can be set once. A second call leaves the first map in place and returns -1, as
        // records may already be in use through it.
        if (m_ProjectorMap)
            return -1;
        m_ProjectorMap = map;
        return 0;
    }
    LUMORA_CATCH_AND_LOG
    return -1;
}

int CCommandFunctions::SetDeviceAccess(CDeviceAccess* access)
{
    try {
        // Accepted once only, since a second round of connects would deliver signals twice. A null
        // access connects nothing, returns 0 and leaves the place open for a later call.
        if (m_DeviceAccess)
            return -1;
        m_DeviceAccess = access;
        if (!access)
            return 0;
        connect(access, &CDeviceAccess::ConnectCompleted, this,
                &CCommandFunctions::f_OnConnectCompleted);
        connect(access, &CDeviceAccess::DisconnectCompleted, this,
                &CCommandFunctions::f_OnDisconnected);
        // f_OnError has two overloads. The access must reach this one, which remembers the request
        // of a reply wait that ran out before it passes the code on.
        connect(access, &CDeviceAccess::Error, this,
                QOverload<QDateTime, QString, int, int>::of(&CCommandFunctions::f_OnError));
        connect(access, &CDeviceAccess::SendCompleted, this, &CCommandFunctions::f_OnSendCompleted);
        connect(access, &CDeviceAccess::Received, this, &CCommandFunctions::f_OnReceived);
        connect(access, &CDeviceAccess::Canceled, this, &CCommandFunctions::f_OnCanceled);
        // Direct, so the handler runs inside the emission and asks the access about the very
        // change being reported, before any later signal is handled.
        connect(access, &CDeviceAccess::StateChanged, this, &CCommandFunctions::f_OnStateChanged,
                Qt::DirectConnection);
        // Signal to signal: the access's own end reports leave the engine through the same three
        // signals that f_EmitResult uses.
        connect(access, &CDeviceAccess::AckEndReceived, this, &CCommandFunctions::AckEndReceived);
        connect(access, &CDeviceAccess::NackEndReceived, this, &CCommandFunctions::NackEndReceived);
        connect(access, &CDeviceAccess::ErrorEndReceived, this,
                &CCommandFunctions::ErrorEndReceived);
        return 0;
    }
    LUMORA_CATCH_AND_LOG
    return -1;
}

// A result reaches its record through three look-ups in a row
// (f_DeliverResult, the result proc, the step machine's entry) with no
// signal and no other work in between; at 2000 projectors each search of
// the store's map costs about 100 instructions and several cache misses.
// The record found first is handed to the next look-up of the same target
// (once: a later look-up, after signals whose slots may have changed the
// map, searches again).
class CCommandFunctions::HintScope
{
public:
    HintScope(const CCommandFunctions* engine, int targetID, CProjectorData* record)
        : m_Engine(engine)
    {
        m_Engine->m_RecordHint = {targetID, record};
    }
    // A hint that no look-up used must not outlive the scope, because the record may be deleted
    // afterwards.
    ~HintScope() { m_Engine->m_RecordHint = {}; }
    // A copy's destructor would clear the hint while the original scope still counts on it.
    HintScope(const HintScope&) = delete;
    HintScope& operator=(const HintScope&) = delete;

private:
    const CCommandFunctions* m_Engine;
};

CProjectorData* CCommandFunctions::FindRecord(int targetID) const
{
    // The hint is used up by the first look-up of its target. A look-up of another target goes to
    // the map and leaves the hint alone.
    if (m_RecordHint.record && m_RecordHint.targetID == targetID) {
        CProjectorData* record = m_RecordHint.record;
        m_RecordHint = {};
        return record;
    }
    if (!m_ProjectorMap)
        return nullptr;
    // value() rather than operator[], which would insert a null record for an unknown target.
    return m_ProjectorMap->value(targetID, nullptr);
}

// Creates an empty entry on the first use of a target, so callers need no null check. Code that
// must not create one asks m_Work.contains first, as f_OnDisconnected does.
CCommandFunctions::TargetWork& CCommandFunctions::f_Work(int targetID)
{
    return m_Work[targetID];
}

// ---------------------------------------------------------------------------
// Dispatcher

// Starting a projector's operation (its start steps, its first frame) takes
// tens of microseconds; a read-out of every projector queues thousands of
// checks at once. One turn of the event loop runs them for one slice, the
// rest wait in order for the next turns, so the window keeps its pace.
bool CCommandFunctions::f_DeferCheck(int nTargetID)
{
    // f_RunDeferredChecks is calling: the check has had its wait and must run now, or it would go
    // back to the end of the list for ever.
    if (m_bRunningDeferred)
        return false;
    if (!m_DeferredChecks.empty()) {
        // Behind the ones already waiting.
        m_DeferredChecks.push_back(nTargetID);
        return true;
    }
    if (!m_bCheckSliceOpen) {
        // The slice lasts until the event loop reaches what is posted now:
        // the next turn.
        m_bCheckSliceOpen = true;
        m_CheckSlice.start();
        QMetaObject::invokeMethod(
            this, [this]() { m_bCheckSliceOpen = false; }, Qt::QueuedConnection);
        return false;
    }
    // The time counts from the first check of this turn and takes in whatever else ran since. With
    // a slice of 2,000,000 ns, a check arriving after 1.5 ms runs at once and one arriving after
    // 2.1 ms is deferred.
    if (m_CheckSlice.nsecsElapsed() <= m_nCheckSliceNs)
        return false;
    m_DeferredChecks.push_back(nTargetID);
    // One posted call drains the whole list, so a second is not posted while the first is under
    // way.
    if (!m_bDeferredQueued) {
        m_bDeferredQueued = true;
        QMetaObject::invokeMethod(this, &CCommandFunctions::f_RunDeferredChecks,
                                  Qt::QueuedConnection);
    }
    return true;
}

// Drains the deferred checks in their order of arrival for one slice, then posts itself again if
// some are left. The checks that its operations emit are queued signals, so they come in on later
// turns and line up behind the list.
void CCommandFunctions::f_RunDeferredChecks()
{
    // Cleared before the loop, so that the test at the end can post the next call.
    m_bDeferredQueued = false;
    QElapsedTimer slice;
    slice.start();
    m_bRunningDeferred = true;
    while (!m_DeferredChecks.empty()) {
        const int target = m_DeferredChecks.front();
        m_DeferredChecks.pop_front();
        f_OnCheckCommand(target);
        // Tested after the check and not before it: at least one target is served each turn, even
        // if the slice is very short or one check overruns it.
        if (slice.nsecsElapsed() > m_nCheckSliceNs)
            break;
    }
    m_bRunningDeferred = false;
    if (!m_DeferredChecks.empty() && !m_bDeferredQueued) {
        m_bDeferredQueued = true;
        QMetaObject::invokeMethod(this, &CCommandFunctions::f_RunDeferredChecks,
                                  Qt::QueuedConnection);
    }
}

// Starts the next waiting operation of a projector if none runs. Extra calls do no harm: a check
// that finds an operation running leaves it alone, and FinishSequence asks for another check when
// that operation ends.
void CCommandFunctions::f_OnCheckCommand(int nTargetID)
{
    if (f_DeferCheck(nTargetID))
        return;
    // Declared outside the try block so that f_EndAfterException can still end the operation after
    // a catch.
    CProjectorData* record = nullptr;
    try {
        record = FindRecord(nTargetID);
        if (!record)
            return;
        // Operations taken off a queue whose connection failed, whose
        // running operation ended without ending them.
        if (record->m_Step == kStepIdle && !f_Work(nTargetID).abandoned.isEmpty())
            f_EndAbandoned(record, nTargetID, ProtocolConstants::ResultSocketError);

        bool empty = true;
        {
            // The mutex guards the pending list alone and is held only for the look at it, not
            // while the device access or a handler runs.
            QMutexLocker locker(&record->m_QueueMutex);
            empty = record->m_PendingList.isEmpty();
        }
        if (empty) {
            // With nothing waiting, the connection may time out, but only while no request is
            // under way. Steps 1 to 3 and those from 5 up belong to a running operation that still
            // needs the connection.
            if ((record->m_Step == kStepIdle || record->m_Step == kStepDispatched ||
                 record->m_Step == kStepNeverEntered) &&
                m_DeviceAccess)
                m_DeviceAccess->StartDisconnectTimer(nTargetID);
            return;
        }
        // Stopped even while another operation still runs, because the waiting one will need the
        // same connection.
        if (m_DeviceAccess)
            m_DeviceAccess->StopDisconnectTimer(nTargetID);
        if (record->m_Step != kStepIdle)
            return;

        // Claims the projector before the handler is called. The results of the previous operation
        // are reset with it; a leftover result code would make the next replies count as late.
        record->m_Step = kStepDispatched;
        record->m_ResultKind = KindNone;
        record->m_SequenceOutcome = KindNone;
        record->m_ResultCode = 0;

        CEventContainer* container = nullptr;
        {
            // The list was unlocked since the first look and may have been emptied, so it is
            // tested again under the same lock as the take.
            QMutexLocker locker(&record->m_QueueMutex);
            if (!record->m_PendingList.isEmpty())
                container = record->m_PendingList.takeFirst();
        }
        if (!container) {
            record->m_Step = kStepIdle;
            return;
        }
        // The event lives until this function returns. A handler must not keep a pointer to it;
        // BeginStep copies the ids it needs into the record.
        std::unique_ptr<CEventBase> event(container->GetEvent());
        delete container;
        // An empty container is skipped, and a new check lets the operations behind it go on.
        if (!event) {
            record->m_Step = kStepIdle;
            emit CheckCommand(nTargetID);
            return;
        }
        if (!f_CallEventFunction(event.get())) {
            // Every key the enqueue methods use has a handler; an event
            // without one must not leave the projector dispatched for ever.
            LUMORA_DEBUG("CCommandFunctions::f_OnCheckCommand no handler for key %d", event->GetKey());
            // BeginStep did not run for this event, so its ids are copied here. Without them
            // FinishWithError would report the failure under the ids of the previous operation.
            auto* request = static_cast<CCommandFunctionsEvent*>(event.get());
            record->m_RunningKey = event->GetKey();
            record->m_RunningEventId = event->GetID();
            record->m_RunningTargetId = request->targetID;
            record->m_RunningFrom = request->from;
            record->m_RunningAct = request->act;
            record->m_RunningCmd = request->cmd;
            record->m_RunningAckKey = request->ackKey;
            FinishWithError(record, ProtocolConstants::ResultQueueFailure);
            return;
        }
        // A handler that returned without starting (busy record) leaves the
        // projector free for its next operation.
        if (record->m_Step == kStepDispatched) {
            // An operation that began and already ended inside its handler is idle by now and has
            // emitted its own check through FinishSequence, so it does not come here.
            record->m_Step = kStepIdle;
            emit CheckCommand(nTargetID);
        }
        return;
    }
    LUMORA_CATCH_AND_LOG
    f_EndAfterException(record);
}

void CCommandFunctions::f_EndAfterException(CProjectorData* record)
{
    // An operation interrupted by an exception would otherwise wait for a
    // reply that never comes.
    try {
        // The record is null if the exception came before the look-up. An idle record has already
        // reported its end, and finishing it again would send a second result to its caller.
        if (record && record->m_Step != kStepIdle)
            FinishWithError(record, ProtocolConstants::ResultQueueFailure);
    }
    LUMORA_CATCH_AND_LOG
}

// Leaves the record at the dispatched step, so f_OnCheckCommand sets it idle and goes on to the
// next event.
void CCommandFunctions::EmptyProc(CEventBase*) {}

// ---------------------------------------------------------------------------
// Results from the device access and the reply check

void CCommandFunctions::f_FillRunningIds(const CProjectorData* record,
                                         CCommandFunctionsEvent& event) const
{
    // The event keeps its own engine key. That key differs from the running operation's, which is
    // how BeginStep tells a result from a start; the target ID is what f_ResultRecord looks the
    // record up by.
    event.eid = record->m_RunningEventId;
    event.targetID = record->m_RunningTargetId;
    event.from = record->m_RunningFrom;
    event.act = record->m_RunningAct;
    event.cmd = record->m_RunningCmd;
    event.ackKey = record->m_RunningAckKey;
}

// Hands a result of the device access or the reply check to the engine
// handler proc: code becomes the record's result code, and event carries
// the running operation's ids.
void CCommandFunctions::f_DeliverResult(int nTargetID, int code, CCommandFunctionsEvent& event,
                                        void (CCommandFunctions::*proc)(CEventBase*))
{
    CProjectorData* record = nullptr;
    try {
        record = FindRecord(nTargetID);
        // A record that has not run an operation under this ID has nothing the result could belong
        // to, so the result is dropped.
        if (!record || record->m_RunningTargetId != nTargetID)
            return;
        // Set before the handler is called: OnErrorProc may replace the code, and
        // CheckSequenceResult passes it on to the caller.
        record->m_ResultCode = code;
        f_FillRunningIds(record, event);
        const HintScope hint(this, nTargetID, record);
        (this->*proc)(&event);
        return;
    }
    LUMORA_CATCH_AND_LOG
    f_EndAfterException(record);
}

// Called by f_OnReceived once an acceptance matches the running request. The event can live on the
// stack because the handler has returned before this function does.
void CCommandFunctions::f_OnSequenceCompleted(int nTargetID)
{
    CCommandFunctionsEventSequenceCompleted event;
    f_DeliverResult(nTargetID, 0, event, &CCommandFunctions::SequenceCompletedProc);
}

void CCommandFunctions::f_OnError(QDateTime, QString, int code, int nTargetID)
{
    try {
        CProjectorData* record = FindRecord(nTargetID);
        if (!record)
            return;
        // A reply wait that ran out: its reply may still come, and is then
        // stored for this request only.
        TargetWork& work = f_Work(nTargetID);
        // Only a request still waiting for its reply can have timed out. The saved frame lets
        // f_OnReceived recognise the late answer by class, command and echoed data, and store it
        // without advancing the operation that runs by then.
        if (work.awaiting && code == ProtocolConstants::ResultShortReply)
            work.timedOutRequest = record->m_LastSentFrame;
        // From here on, a frame that arrives is no longer taken for the answer to the failed
        // request.
        work.awaiting = false;
        f_OnError(code, nTargetID);
    }
    LUMORA_CATCH_AND_LOG
}

void CCommandFunctions::f_OnError(int code, int nTargetID)
{
    CCommandFunctionsEventOnError event;
    f_DeliverResult(nTargetID, code, event, &CCommandFunctions::OnErrorProc);
}

// The code comes from GetNackCode, which packs error class and code into one number: a refusal of
// class 1 with code 3 arrives here as -113.
void CCommandFunctions::f_OnNackReceived(int code, int nTargetID)
{
    CCommandFunctionsEventNackReceived event;
    f_DeliverResult(nTargetID, code, event, &CCommandFunctions::NackReceivedProc);
}

void CCommandFunctions::f_OnCanceled(int nTargetID)
{
    CProjectorData* record = nullptr;
    try {
        TargetWork& work = f_Work(nTargetID);
        // Tells CancelProc that the abort has been reported. When the device access reports it
        // from within its Cancel call, CancelProc sees the flag cleared and keeps nothing for
        // later.
        work.cancelAwaited = false;
        const bool deferred = work.deferredCancel;
        // The deferred state is taken over and cleared before anything is emitted, so it is used
        // for one cancel only.
        work.deferredCancel = false;
        const QList<CVariantParameter*> deferredParameters = work.deferredParameters;
        work.deferredParameters.clear();
        record = FindRecord(nTargetID);
        if (!record) {
            // The projector was deleted while its connection was still
            // opening: the operation ends for its caller all the same, and
            // its values go with it.
            if (deferred) {
                for (CVariantParameter* parameter : deferredParameters) {
                    // remove() succeeds only for a pointer still in the set. One that has been
                    // freed meanwhile is skipped without being touched.
                    if (m_LiveParameters.remove(parameter))
                        delete parameter;
                }
                const CCommandFunctionsEventCanceled& ids = work.deferredIds;
                f_EmitResult(KindCanceled, ProtocolConstants::ResultCanceled, ids.eid,
                             ids.targetID, ids.from, ids.act, ids.cmd, ids.ackKey,
                             work.deferredAddress);
            }
            return;
        }
        work.awaiting = false;
        if (record->m_RunningTargetId != nTargetID)
            return;
        CCommandFunctionsEventCanceled event;
        // The ids come from the record and not from the cancel request, so the caller of the
        // interrupted operation is the one who hears of its end.
        f_FillRunningIds(record, event);
        CanceledProc(&event);
        return;
    }
    LUMORA_CATCH_AND_LOG
    f_EndAfterException(record);
}

void CCommandFunctions::f_OnDisconnected(QDateTime, QString, QString, int nTargetID)
{
    try {
        // The end of a connection that a newer one has replaced says
        // nothing about the request the newer one carries.
        const bool former =
            m_DeviceAccess && m_DeviceAccess->IsReportingFormerConnection(nTargetID);
        // contains() keeps a disconnect from creating work for a target that never had any.
        if (!former && m_Work.contains(nTargetID)) {
            TargetWork& work = f_Work(nTargetID);
            work.awaiting = false;
            // A late reply could only have come over the connection that has just closed.
            work.timedOutRequest.clear();
        }
        // Sent for a former connection as well: operations may be waiting, and a check that finds
        // nothing to start does no harm.
        emit CheckCommand(nTargetID);
    }
    LUMORA_CATCH_AND_LOG
}

void CCommandFunctions::f_OnConnectStart(int) {}
// An open connection needs no step here, because operations advance on replies, errors and
// cancels.
void CCommandFunctions::f_OnConnectCompleted(QDateTime, QString, QString, int) {}
void CCommandFunctions::f_OnDisconnectStart(int) {}
void CCommandFunctions::f_OnSendStart(int) {}
void CCommandFunctions::f_OnReceiveStart(int) {}
void CCommandFunctions::f_OnProgress(int, int) {}
void CCommandFunctions::f_OnDisconnectedFromPeer(int) {}

void CCommandFunctions::f_SetNextEventIsPooled(CProjectorData* record)
{
    LUMORA_DEBUG("[%p:%p] CCommandFunctions::f_SetNextEventIsPooled()[%d:%d]", ThreadTag(),
           static_cast<void*>(this), record->m_RunningKey, record->m_Step);
    // The base's run loop, which alone reads these, never runs here.
    if (record->m_Step == kStepDispatched) {
        m_bNextEventIsPooled = true;
        m_bEndWhenEmpty = true;
    }
}

// Hands an engine event to the running operation's step machine.
void CCommandFunctions::f_RunResult(CProjectorData* record, CCommandFunctionsEvent& event)
{
    // Calls the handler that started the operation again, this time with an engine event. If the
    // key has no handler, any result but an acceptance still ends the operation, so the projector
    // does not stay busy.
    const EventFunction handler = f_FindEventFunction(record->m_RunningKey);
    if (handler) {
        const HintScope hint(this, event.targetID, record);
        (this->*handler)(&event);
    } else
        CheckSequenceResult(record);
}

// The record of an engine event whose operation runs; null without a
// record or while no operation runs (see f_SetNextEventIsPooled).
CProjectorData* CCommandFunctions::f_ResultRecord(const CCommandFunctionsEvent& event,
                                                  const char* handler)
{
    CProjectorData* record = FindRecord(event.targetID);
    if (!record)
        return nullptr;
    LUMORA_DEBUG("[%p:%p] CCommandFunctions::%s()[%d:%d]", ThreadTag(), static_cast<void*>(this),
           handler, record->m_RunningKey, record->m_Step);
    if (record->m_Step == kStepIdle || record->m_Step == kStepDispatched) {
        // Only a dispatched record changes the base's flags; for an idle one the call does no more
        // than log. Either way the result goes no further.
        f_SetNextEventIsPooled(record);
        return nullptr;
    }
    return record;
}

void CCommandFunctions::SequenceCompletedProc(CEventBase* base)
{
    auto* event = static_cast<CCommandFunctionsEvent*>(base);
    CProjectorData* record = f_ResultRecord(*event, "SequenceCompletedProc");
    if (!record)
        return;
    record->m_ResultKind = KindAccepted;
    // m_ResultKind describes the latest reply, m_SequenceOutcome the operation as a whole, where a
    // refusal outlasts later acceptances. A refused request followed by an accepted one leaves
    // kind 1 and outcome 3.
    if (record->m_SequenceOutcome != KindRefused)
        record->m_SequenceOutcome = KindAccepted;
    f_RunResult(record, *event);
}

void CCommandFunctions::OnErrorProc(CEventBase* base)
{
    auto* event = static_cast<CCommandFunctionsEvent*>(base);
    CProjectorData* record = f_ResultRecord(*event, "OnErrorProc");
    if (!record)
        return;
    record->m_ResultKind = KindError;
    record->m_SequenceOutcome = KindError;
    // The codes of the socket range are folded into one, so callers need to know a single code for
    // a failed connection. This has to happen before f_RunResult, which may already report it.
    if (record->m_ResultCode >= ProtocolConstants::SocketCodeFirst &&
        record->m_ResultCode <= ProtocolConstants::SocketCodeLast)
        record->m_ResultCode = ProtocolConstants::ResultSocketError;
    f_RunResult(record, *event);
}

void CCommandFunctions::NackReceivedProc(CEventBase* base)
{
    auto* event = static_cast<CCommandFunctionsEvent*>(base);
    CProjectorData* record = f_ResultRecord(*event, "NackReceivedProc");
    if (!record)
        return;
    // Must be read before the outcome is overwritten below. It is true for the first refusal in a
    // row of requests and false for the ones after it.
    record->m_FirstRefusal = record->m_SequenceOutcome != KindRefused;
    record->m_ResultKind = KindRefused;
    record->m_SequenceOutcome = KindRefused;
    f_RunResult(record, *event);
}

void CCommandFunctions::CanceledProc(CEventBase* base)
{
    auto* event = static_cast<CCommandFunctionsEvent*>(base);
    CProjectorData* record = f_ResultRecord(*event, "CanceledProc");
    if (!record)
        return;
    // f_OnCanceled passes no code of its own, so the record's earlier code is replaced here.
    record->m_ResultCode = ProtocolConstants::ResultCanceled;
    record->m_ResultKind = KindCanceled;
    record->m_SequenceOutcome = KindCanceled;
    f_RunResult(record, *event);
}

// ---------------------------------------------------------------------------
// Ending an operation

bool CCommandFunctions::IsSequenceBusy(CProjectorData* record)
{
    // Dispatched is not busy: f_OnCheckCommand sets that step just before it calls the handler,
    // and the handler would otherwise refuse its own start.
    if (record->m_Step != kStepIdle && record->m_Step != kStepDispatched) {
        m_bPoolEvent = true;
        return true;
    }
    return false;
}

// Ends the operation unless the latest result was an acceptance. On true the record is idle and
// its result has been reported, so the caller must return without sending anything more.
bool CCommandFunctions::CheckSequenceResult(CProjectorData* record)
{
    if (record->m_ResultKind == KindAccepted)
        return false;
    // Without an accepted status reply, the record may not go on showing the projector as
    // connected.
    if (record->m_Step == kStepStatus)
        record->m_ConnectionState = ConnectionNone;
    switch (record->m_ResultKind) {
    case KindError:
    case KindRefused: FinishSequence(record, record->m_ResultCode); break;
    case KindCanceled: FinishSequence(record, ProtocolConstants::ResultCanceled); break;
    // No result has come at all. Code 0 goes with the kind that FinishSequence turns into an
    // acceptance.
    default: FinishSequence(record, 0); break;
    }
    return true;
}

// For failures the engine finds itself, such as a frame that could not be built or sent. Kind and
// outcome are set first because FinishSequence chooses its signals by the kind.
void CCommandFunctions::FinishWithError(CProjectorData* record, int code)
{
    record->m_ResultKind = KindError;
    record->m_SequenceOutcome = KindError;
    record->m_ResultCode = code;
    FinishSequence(record, code);
}

// Emits the three signals of one outcome: the result with its ids, the end signal with the
// acknowledgement key, then the update. It takes plain values and no record, so it also serves
// operations that never started and projectors deleted meanwhile. A kind outside the four listed
// emits nothing.
void CCommandFunctions::f_EmitResult(int kind, int code, int eventID, int targetID, int from,
                                     int act, int cmd, int ackKey, const QString& address)
{
    switch (kind) {
    case KindAccepted:
        emit Completed(eventID, targetID, from, act, cmd);
        emit AckEndReceived(targetID, ackKey);
        emit UpdateTiming(cmd, from, act, targetID);
        break;
    case KindError:
        emit Error(code, eventID, targetID, from, act, cmd);
        emit ErrorEndReceived(targetID, ackKey);
        emit UpdateError(ErrorText(), address, code, cmd, from, act, targetID);
        break;
    case KindRefused:
        emit NackReceived(code, eventID, targetID, from, act, cmd);
        emit NackEndReceived(targetID, ackKey);
        emit UpdateError(NackText(), address, code, cmd, from, act, targetID);
        break;
    case KindCanceled:
        emit Canceled(eventID, targetID, from, act, cmd);
        emit ErrorEndReceived(targetID, ackKey);
        // The code is fixed here because CancelProc ends its operation with 0 passed to
        // FinishSequence.
        emit UpdateError(CanceledText(), address, ProtocolConstants::ResultCanceled, cmd, from, act,
                         targetID);
        break;
    default: break;
    }
}

// The single way out of a running operation: it frees the operation's values, sets the record
// idle, reports the result and asks for the next check. The clean-up comes before the signals, so
// a slot already finds the record idle.
void CCommandFunctions::FinishSequence(CProjectorData* record, int code)
{
    try {
        ClearParameters(record);
        for (int& counter : record->m_WorkCounters)
            counter = 0;
        record->m_Step = kStepIdle;
        const int target = record->m_RunningTargetId;
        TargetWork& work = f_Work(target);
        // Values gathered for this operation's requests must not show up in the frames of the next
        // one.
        work.requestValues.clear();
        work.awaiting = false;

        // An operation that ended before any engine event (its start steps
        // were skipped and it sent nothing of its own) has completed: its
        // caller waits for the acknowledgement like for any other.
        int kind = record->m_ResultKind;
        if (kind == KindNone)
            kind = KindAccepted;
        f_EmitResult(kind, code, record->m_RunningEventId, target, record->m_RunningFrom,
                     record->m_RunningAct, record->m_RunningCmd, record->m_RunningAckKey,
                     record->m_Address);
        // Operations taken off the queue by f_OnStateChanged end after the one they waited behind.
        // They share its code if it ended as an error with a code other than 0, and get
        // ResultSocketError otherwise.
        if (!work.abandoned.isEmpty())
            f_EndAbandoned(record, target,
                           kind == KindError && code != 0 ? code
                                                          : ProtocolConstants::ResultSocketError);
        emit CheckCommand(target);
    }
    LUMORA_CATCH_AND_LOG
}

// Operations that lost their chance when the connection failed at its first
// start step: each ends as an error, in queue order.
void CCommandFunctions::f_EndAbandoned(CProjectorData* record, int targetID, int code)
{
    TargetWork& work = f_Work(targetID);
    // The list is copied and emptied before the first signal. A slot that calls Cancel then finds
    // nothing left to delete, and the containers handled below are freed once.
    const QList<CEventContainer*> abandoned = work.abandoned;
    work.abandoned.clear();
    for (CEventContainer* container : abandoned) {
        std::unique_ptr<CEventBase> base(container->GetEvent());
        delete container;
        auto* event = static_cast<CCommandFunctionsEvent*>(base.get());
        if (!event)
            continue;
        f_EmitResult(KindError, code, event->GetID(), event->targetID, event->from, event->act,
                     event->cmd, event->ackKey, record->m_Address);
    }
}

// ---------------------------------------------------------------------------
// Cancel and connection changes

int CCommandFunctions::Cancel(int eventID, int targetID, int from, int act, int cmd, int ackKey,
                              bool cache)
{
    try {
        // An unknown target is the only case with its own return code. Otherwise 0 comes back
        // whether or not an operation was running.
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        f_ClearEventQueue();
        CCommandFunctionsEventCancel event;
        event.eid = eventID;
        event.targetID = targetID;
        event.from = from;
        event.act = act;
        event.cmd = cmd;
        event.ackKey = ackKey;
        event.cache = cache;
        // Called directly and not queued, since a queued cancel would wait behind the very
        // operation it is to stop.
        CancelProc(&event);
    }
    LUMORA_CATCH_AND_LOG
    return 0;
}

// Drops all that waits for the target, then stops what runs. Waiting operations are deleted
// without a signal; only a running one is reported as canceled.
void CCommandFunctions::CancelProc(CEventBase* base)
{
    auto* event = static_cast<CCommandFunctionsEvent*>(base);
    CProjectorData* record = FindRecord(event->targetID);
    if (!record)
        return;
    {
        QMutexLocker locker(&record->m_QueueMutex);
        for (CEventContainer* container : qAsConst(record->m_PendingList)) {
            delete container->GetEvent();
            delete container;
        }
        record->m_PendingList.clear();
    }
    TargetWork& work = f_Work(event->targetID);
    for (CEventContainer* container : qAsConst(work.abandoned)) {
        delete container->GetEvent();
        delete container;
    }
    work.abandoned.clear();
    // A late answer to an older request is no longer stored after a cancel.
    work.timedOutRequest.clear();

    const bool running = record->m_Step != kStepIdle && record->m_Step != kStepDispatched;
    // Set before the call, because f_OnCanceled may run inside it and clear the flag. If it is
    // still set afterwards, the abort will be reported on a later turn.
    work.cancelAwaited = true;
    // A negative value means there was nothing to abort, so no Canceled signal will follow and the
    // operation is ended below. A missing device access counts as the same.
    const int aborted = m_DeviceAccess ? m_DeviceAccess->Cancel(event->targetID) : -1;
    if (aborted >= 0) {
        // The device access reports the abort with Canceled, at once for an
        // open connection, on a later turn for one still opening. Until then
        // the running ids are kept apart from the record.
        if (work.cancelAwaited && running) {
            work.deferredCancel = true;
            f_FillRunningIds(record, work.deferredIds);
            work.deferredAddress = record->m_Address;
            // Copies the pointers, not the values. Record and work then name the same parameters,
            // and m_LiveParameters decides which of the two frees them.
            work.deferredParameters = record->m_Parameters;
        }
        return;
    }
    work.cancelAwaited = false;
    if (running) {
        work.awaiting = false;
        record->m_ResultCode = ProtocolConstants::ResultCanceled;
        record->m_ResultKind = KindCanceled;
        record->m_SequenceOutcome = KindCanceled;
        // The kind set above decides the signals; the 0 passed here is not reported.
        FinishSequence(record, 0);
    }
}

void CCommandFunctions::f_OnStateChanged(int nTargetID)
{
    try {
        // Emitted ahead of all the tests, so listeners hear of every state change, including those
        // the engine itself ignores.
        emit TransportStateUpdate(nTargetID);
        if (!m_DeviceAccess || m_DeviceAccess->IsSocketOpen(nTargetID))
            return;
        // An old connection that closed after a newer one was asked for:
        // the projector has not failed, its next connection is on its way.
        if (m_DeviceAccess->IsReportingFormerConnection(nTargetID))
            return;
        if (m_DeviceAccess->IsCanceled(nTargetID)) {
            qDebug() << "CCommandFunctions::f_OnStateChanged Canceled Communication. nTargetID:"
                     << nTargetID;
            return;
        }
        // Only a failure at the status request empties the queue. If the connection is lost at a
        // later step, the waiting operations stay and may open a new one.
        CProjectorData* record = FindRecord(nTargetID);
        if (!record || record->m_Step != kStepStatus)
            return;
        // The projector could not be reached for the first request: what
        // waits behind it would fail the same way, one connect time-out
        // after the other. The queue is taken off now and ended with the
        // running operation's error (FinishSequence).
        record->m_ModelProfile = nullptr;
        // The record returns to its unidentified state, so old values are not taken for those of a
        // connected projector.
        record->m_ConnectionState = ConnectionNone;
        record->m_Identified = false;
        f_ClearEventQueue();
        TargetWork& work = f_Work(nTargetID);
        QMutexLocker locker(&record->m_QueueMutex);
        // Ownership of the containers moves from the queue to the work entry. Both lines run under
        // the lock, so an operation is in one list or the other and is freed once.
        work.abandoned.append(record->m_PendingList);
        record->m_PendingList.clear();
    }
    LUMORA_CATCH_AND_LOG
}

// ---------------------------------------------------------------------------
// Helpers of the step machines

CProjectorData* CCommandFunctions::BeginStep(CEventBase* base, int ownKey, bool* starting)
{
    *starting = false;
    auto* event = static_cast<CCommandFunctionsEvent*>(base);
    CProjectorData* record = FindRecord(event->targetID);
    if (!record)
        return nullptr;
    // The event's own key means a start; any other key is an engine event that brings a result for
    // the running operation. A null return tells the handler to stop in both cases: the record was
    // busy, or the operation has just ended.
    if (event->GetKey() == ownKey) {
        if (IsSequenceBusy(record))
            return nullptr;
        record->m_RunningKey = ownKey;
        emit TransportStateUpdate(record->m_SettingNumber);
        // The ids are kept in the record because the event is deleted when f_OnCheckCommand
        // returns, while results come in later and have to be reported under these ids.
        record->m_RunningEventId = event->GetID();
        record->m_RunningTargetId = event->targetID;
        record->m_RunningFrom = event->from;
        record->m_RunningAct = event->act;
        record->m_RunningCmd = event->cmd;
        record->m_RunningAckKey = event->ackKey;
        *starting = true;
        return record;
    }
    if (CheckSequenceResult(record))
        return nullptr;
    return record;
}

// Takes an operation through the steps every one begins with. True means step 5 or later is
// reached and the handler may send its own requests. False means it must return: a start request
// is on its way, or the operation has ended.
bool CCommandFunctions::RunStartSteps(CProjectorData* record)
{
    bool send = false;
    // StartSteps does the work in its condition and is repeated for as long as it returns true.
    while (StartSteps(record, &send)) {
    }
    if (record->m_Step >= 5)
        return true;
    if (record->m_Step == kStepIdle || !send)
        return false;
    int index = -1;
    // Steps 1 to 3 each stand for one request: status, identity and basic information. Any other
    // step below 5 has none, and nothing is sent.
    switch (record->m_Step) {
    case 1: index = CommandIndex::StatusRequest; break;
    case 2: index = CommandIndex::IdentityRequest; break;
    case 3: index = CommandIndex::BasicInfoRequest; break;
    default: return false;
    }
    QByteArray frame;
    if (BuildCommand(&frame, index, nullptr) <= 0 || SendFrame(record, frame) != 0)
        FinishWithError(record, ProtocolConstants::ResultQueueFailure);
    return false;
}

// Sends one request and moves the operation to nextStep, where its result will be handled. After
// false the operation has been ended and reported, so the handler must return.
bool CCommandFunctions::SendRequest(CProjectorData* record, int index,
                                    const QList<CVariantParameter>* params, int nextStep)
{
    // Set before the frame goes out: a result is run against this step, even if it is delivered
    // before the send returns.
    record->m_Step = nextStep;
    QByteArray frame;
    if (BuildCommand(&frame, index, params) <= 0 || SendFrame(record, frame) != 0) {
        FinishWithError(record, ProtocolConstants::ResultQueueFailure);
        return false;
    }
    return true;
}

int CCommandFunctions::SendFrame(CProjectorData* record, const QByteArray& frame)
{
    try {
        // f_OnReceived takes each reply as late while the code is not 0. The code of an earlier
        // refusal would otherwise make it discard the answer to this frame.
        record->m_ResultCode = 0;
        if (frame.isEmpty() || !m_DeviceAccess)
            return ProtocolConstants::ResultQueueFailure;
        return m_DeviceAccess->Send(record->m_RunningTargetId, frame, record->m_ConnectionKind,
                                    record->m_DeviceType, QString(record->m_Address),
                                    QString(record->m_PortText), false);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

// ---------------------------------------------------------------------------
// Parameter list

void CCommandFunctions::AddParameterUChar(CProjectorData* record, unsigned char value)
{
    // The value is entered twice: the record's list gives it its index, and m_LiveParameters marks
    // it as still to be freed. ClearParameters does not free a pointer missing from the set.
    auto* parameter = new CVariantParameter();
    parameter->SetUChar(value);
    record->m_Parameters.append(parameter);
    m_LiveParameters.insert(parameter);
}

void CCommandFunctions::AddParameterInt(CProjectorData* record, int value)
{
    auto* parameter = new CVariantParameter();
    parameter->SetInt(value);
    record->m_Parameters.append(parameter);
    m_LiveParameters.insert(parameter);
}

void CCommandFunctions::AddParameterBool(CProjectorData* record, bool value)
{
    auto* parameter = new CVariantParameter();
    parameter->SetBool(value);
    record->m_Parameters.append(parameter);
    m_LiveParameters.insert(parameter);
}

void CCommandFunctions::AddParameterString(CProjectorData* record, const QString& value)
{
    auto* parameter = new CVariantParameter();
    parameter->SetString(value);
    record->m_Parameters.append(parameter);
    m_LiveParameters.insert(parameter);
}

void CCommandFunctions::ClearParameters(CProjectorData* record)
{
    for (CVariantParameter* parameter : qAsConst(record->m_Parameters)) {
        // After a deferred cancel two lists may name the same value. The one that takes it out of
        // the set first deletes it, and the other passes it by.
        if (m_LiveParameters.remove(parameter))
            delete parameter;
    }
    record->m_Parameters.clear();
}

// An index outside the list gives 0, as do the getters below with their own neutral values, so a
// missing value cannot be told from a real 0.
unsigned char CCommandFunctions::GetParameterUChar(CProjectorData* record, int index) const
{
    const CVariantParameter* p = record->m_Parameters.value(index, nullptr);
    return p ? p->GetUChar() : 0;
}

int CCommandFunctions::GetParameterInt(CProjectorData* record, int index) const
{
    const CVariantParameter* p = record->m_Parameters.value(index, nullptr);
    return p ? p->GetInt() : 0;
}

bool CCommandFunctions::GetParameterBool(CProjectorData* record, int index) const
{
    const CVariantParameter* p = record->m_Parameters.value(index, nullptr);
    return p ? p->GetBool() : false;
}

QString CCommandFunctions::GetParameterString(CProjectorData* record, int index) const
{
    const CVariantParameter* p = record->m_Parameters.value(index, nullptr);
    return p ? p->GetString() : QString();
}

// Changes a value that is already there. An index outside the list is ignored, and the list does
// not grow.
void CCommandFunctions::SetParameterBool(CProjectorData* record, int index, bool value)
{
    if (CVariantParameter* p = record->m_Parameters.value(index, nullptr))
        p->SetBool(value);
}

void CCommandFunctions::SetParameterInt(CProjectorData* record, int index, int value)
{
    if (CVariantParameter* p = record->m_Parameters.value(index, nullptr))
        p->SetInt(value);
}

// Copies a run of the parameters for a request, so the result stays valid after ClearParameters. A
// negative count means up to the end.
QList<CVariantParameter> CCommandFunctions::ParameterValues(CProjectorData* record, int first,
                                                            int count) const
{
    QList<CVariantParameter> values;
    const int size = record->m_Parameters.size();
    // With 5 values, first 2 and count 2 give end 4 and copy indexes 2 and 3; count -1 gives end 5
    // and copies 2 to 4. A negative first starts at 0, but still counts toward the end.
    const int end = count < 0 ? size : qMin(size, first + count);
    for (int i = qMax(0, first); i < end; ++i) {
        const CVariantParameter* p = record->m_Parameters.at(i);
        // A null entry is copied as a default value, so the ones after it keep their positions in
        // the request.
        values.append(p ? *p : CVariantParameter());
    }
    return values;
}

// The list belongs to the target and not to the single request: it keeps growing over the steps of
// an operation until FinishSequence empties it.
QList<CVariantParameter>& CCommandFunctions::RequestValues(CProjectorData* record)
{
    return f_Work(record->m_RunningTargetId).requestValues;
}

void CCommandFunctions::ClearGainValues(CProjectorData* record, int gainId)
{
    CGainInfo* gain = record->m_GainInfos.value(gainId, nullptr);
    if (!gain)
        return;
    // Class and sub-code identify the gain and keep their numbers. All the rest goes to 0, the
    // validity of the default included, so that a default of 0 does not count as one that was
    // read.
    gain->m_Class.SetInt(gain->m_Class.GetInt());
    gain->m_SubCode.SetInt(gain->m_SubCode.GetInt());
    gain->m_UpperLimit.SetInt(0);
    gain->m_LowerLimit.SetInt(0);
    gain->m_Current.SetInt(0);
    gain->m_DefaultValid.SetInt(0);
    gain->m_Default.SetInt(0);
    gain->m_Status.SetInt(0);
}

// Turns the raw byte into the mode to show. Raw 0 and 1 stand as they are; 2 to 5 count only if
// the model has several eco modes, so raw 3 gives 3 with such a profile and 6 with another or
// none. From 6 up the mode is 6.
void CCommandFunctions::DeriveLampMode(CProjectorData* record)
{
    const int raw = record->m_RawLampMode.GetUChar();
    int mode = 6;
    if (raw <= 1)
        mode = raw;
    else if (raw <= 5)
        mode = record->m_ModelProfile && record->m_ModelProfile->UseMultipleEcoMode ? raw : 6;
    record->m_LampMode.SetInt(mode);
}

QString CCommandFunctions::ApplyBackslashRule(const QString& text)
{
    // Looked up once and kept for later calls. Where the codec is not available, texts pass
    // through unchanged.
    static QTextCodec* const shiftJis = QTextCodec::codecForName("Shift-JIS");
    if (!shiftJis)
        return text;
    // Asks the codec itself what byte 5Ch stands for. Some Shift-JIS mappings turn it into the yen
    // sign, and that character is then put back to a backslash throughout the text.
    const QString decoded = shiftJis->toUnicode(QByteArray(1, '\\'));
    if (decoded.isEmpty() || decoded == QLatin1String("\\"))
        return text;
    QString result = text;
    result.replace(decoded, QStringLiteral("\\"));
    return result;
}
