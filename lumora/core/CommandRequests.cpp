// The enqueue methods of the command engine: each packs an operation's
// values and the request's identifiers into the operation's event, appends
// it to the projector's pending list and asks the engine to look at that
// projector. The operation runs later, from the event loop.

#include "core/CommandFunctions.h"

#include <QMutexLocker>

#include <memory>

#include "base/ExceptionLog.h"
#include "core/ProtocolConstants.h"
#include "model/ProjectorData.h"

// Takes ownership of event.
int CCommandFunctions::f_Queue(CCommandFunctionsEvent* event, int key, const RequestIds& ids)
{
    // The raw pointer gets an owner before anything else runs, so the early return below and an
    // exception from the allocation or the append both free the event. Callers can therefore pass
    // the result of release() and forget it.
    std::unique_ptr<CCommandFunctionsEvent> owned(event);
    // The record is looked up here even though f_Enqueue has just checked it, because AllUpdate
    // and LensControl call this method directly and because the record itself is needed for its
    // list and mutex.
    CProjectorData* record = FindRecord(ids.targetID);
    if (!record)
        return ProtocolConstants::ResultNoRecord;
    // The key is what later code uses to choose the static_cast for the event, as TakeValues and
    // MergeLensControl do. It has to belong to the concrete type that was built, since nothing
    // checks the pair at run time.
    owned->SetKey(key);
    // The identifiers are written after the caller has filled in the operation's values, and
    // before the event becomes visible in the list. Once it is appended, another thread may read
    // it, so no field may be set after that point.
    owned->SetID(ids.eventID);
    owned->targetID = ids.targetID;
    owned->from = ids.from;
    owned->act = ids.act;
    owned->cmd = ids.cmd;
    owned->ackKey = ids.ackKey;
    owned->cache = ids.cache;
    // The container receives only the raw pointer while owned still holds the event.
    // RemoveQueuedEvents deletes event and container separately, so the container must not delete
    // its event; for the same reason both need their own owner here until the append has
    // succeeded.
    auto container = std::make_unique<CEventContainer>(owned.get());
    {
        // m_QueueMutex guards m_PendingList, and the methods here that change the list take it
        // too. The inner block limits the lock to the append, so that it is free again when the
        // signal goes out.
        QMutexLocker locker(&record->m_QueueMutex);
        record->m_PendingList.append(container.get());
    }
    // From here the list owns both objects. release() only forgets the pointer and does not touch
    // the object, so it does no harm if the engine has already taken the entry since the lock was
    // dropped.
    container.release();
    owned.release();
    // Emitted after the append, so that whoever reacts finds the entry, and outside the lock,
    // because a directly connected slot runs inside this call and would block on a non-recursive
    // mutex it tried to take again. The argument comes from ids and not from the event, which may
    // be gone by now.
    emit CheckCommand(ids.targetID);
    return 0;
}

// Event appears in no parameter, so each caller must name it, while Fill is deduced from the
// lambda. The template is defined in a .cpp file, so it can only be instantiated by code in this
// same file.
template <typename Event, typename Fill>
int CCommandFunctions::f_Enqueue(int key, const RequestIds& ids, Fill fill)
{
    // Building the event, filling it and queueing it all run inside the try, so a failure in any
    // of them is logged and ends in ResultQueueFailure instead of reaching the caller as an
    // exception.
    try {
        // An unknown projector is turned away before an event is allocated and its values,
        // possibly a long list, are assigned.
        if (!FindRecord(ids.targetID))
            return ProtocolConstants::ResultNoRecord;
        auto event = std::make_unique<Event>();
        // fill runs right here, before this method returns. That is why the callers' lambdas may
        // capture their parameters by reference; if fill were stored and run later, those
        // references would dangle.
        fill(*event);
        // f_Queue is the owner from its first statement on, so the event must not be used here
        // after release(), whatever the result is.
        return f_Queue(event.release(), key, ids);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

// For operations without values. Fill could not be deduced from a call with two arguments, so this
// overload supplies a lambda that does nothing and leaves the event as its constructor made it.
template <typename Event>
int CCommandFunctions::f_Enqueue(int key, const RequestIds& ids)
{
    return f_Enqueue<Event>(key, ids, [](Event&) {});
}

// The pattern of the methods below: 0 means that the event is in the pending list, not that the
// projector has carried it out. ResultNoRecord means that targetID matches no record, and
// ResultQueueFailure that an exception was caught. The values are not range-checked here; power is
// an unsigned char, so a caller's 256 has already become 0 on the way in.
int CCommandFunctions::SetPower(unsigned char power, int eventID, int targetID, int from, int act,
                                int cmd, int ackKey, bool cache)
{
    // The event type and the key are named separately and must match. The braces fill RequestIds
    // by position, and six of the seven entries are ints, so two swapped entries would still
    // compile and send the request to the wrong projector or under the wrong number.
    return f_Enqueue<CCommandFunctionsEventSetPower>(
        CommandEventKey::SetPower, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.power = power; });
}

int CCommandFunctions::SetInputTerminal(unsigned char terminal, int eventID, int targetID, int from,
                                        int act, int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetInputTerminal>(
        CommandEventKey::SetInputTerminal, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.terminal = terminal; });
}

// This method and the two after it have the same signature and the same field name, so a copy that
// keeps the neighbour's event type or key compiles without complaint. Both have to change
// together.
int CCommandFunctions::SetPictureMute(unsigned char on, int eventID, int targetID, int from,
                                      int act, int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetPictureMute>(
        CommandEventKey::SetPictureMute, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.on = on; });
}

int CCommandFunctions::SetSoundMute(unsigned char on, int eventID, int targetID, int from, int act,
                                    int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetSoundMute>(
        CommandEventKey::SetSoundMute, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.on = on; });
}

int CCommandFunctions::SetOSDMute(unsigned char on, int eventID, int targetID, int from, int act,
                                  int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetOSDMute>(
        CommandEventKey::SetOSDMute, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.on = on; });
}

int CCommandFunctions::SetFreeze(unsigned char freeze, int eventID, int targetID, int from, int act,
                                 int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetFreeze>(
        CommandEventKey::SetFreeze, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.freeze = freeze; });
}

// value is a short while the other three are ints. A larger number is narrowed at the call, before
// this code sees it: 40000 would typically arrive as -25536.
int CCommandFunctions::SetGain(int gainClass, int gainSub, short value, int relative, int eventID,
                               int targetID, int from, int act, int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetGain>(
        CommandEventKey::SetGain, {eventID, targetID, from, act, cmd, ackKey, cache}, [&](auto& e) {
            e.gainClass = gainClass;
            e.gainSub = gainSub;
            e.value = value;
            e.relative = relative;
        });
}

int CCommandFunctions::GetGain(const QList<int>& gainIds, int eventID, int targetID, int from,
                               int act, int cmd, int ackKey, bool cache)
{
    // The event gets its own QList. Qt shares the data until one side changes it, so the
    // assignment is cheap, and the caller may alter or destroy its list while the event waits. An
    // empty list is queued like any other.
    return f_Enqueue<CCommandFunctionsEventGetGain>(
        CommandEventKey::GetGain, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.gainIds = gainIds; });
}

// A read has nothing to pack, so the event carries only the identifiers. What the projector
// answers does not come back through the return value, which speaks of the queueing alone.
int CCommandFunctions::GetLampMode(int eventID, int targetID, int from, int act, int cmd,
                                   int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventGetLampMode>(
        CommandEventKey::GetLampMode, {eventID, targetID, from, act, cmd, ackKey, cache});
}

int CCommandFunctions::GetOrientation(int eventID, int targetID, int from, int act, int cmd,
                                      int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventGetOrientation>(
        CommandEventKey::GetOrientation, {eventID, targetID, from, act, cmd, ackKey, cache});
}

int CCommandFunctions::GetInstallationPosition(int eventID, int targetID, int from, int act,
                                               int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventGetInstallationPosition>(
        CommandEventKey::GetInstallationPosition,
        {eventID, targetID, from, act, cmd, ackKey, cache});
}

// mode is stored exactly as given; a value the projector does not know is still queued and still
// returns 0 here.
int CCommandFunctions::SetLampMode(int mode, int eventID, int targetID, int from, int act, int cmd,
                                   int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetLampMode>(
        CommandEventKey::SetLampMode, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.mode = mode; });
}

int CCommandFunctions::SetProjectorName(const QString& name, int eventID, int targetID, int from,
                                        int act, int cmd, int ackKey, bool cache)
{
    // The event keeps its own QString, so name need not outlive the call. Neither its length nor
    // its characters are checked at this point; an empty name is queued too.
    return f_Enqueue<CCommandFunctionsEventSetProjectorName>(
        CommandEventKey::SetProjectorName, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.name = name; });
}

// Unlike LensControl, this goes straight to f_Enqueue with no look at what is already waiting, so
// two calls leave two events in the list, in the order of the calls.
int CCommandFunctions::LensPositionControl(int item, int mode, short position, int eventID,
                                           int targetID, int from, int act, int cmd, int ackKey,
                                           bool cache)
{
    return f_Enqueue<CCommandFunctionsEventLensPositionControl>(
        CommandEventKey::LensPositionControl, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) {
            e.item = item;
            e.mode = mode;
            e.position = position;
        });
}

int CCommandFunctions::LensHomePosition(int eventID, int targetID, int from, int act, int cmd,
                                        int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventLensHomePosition>(
        CommandEventKey::LensHomePosition, {eventID, targetID, from, act, cmd, ackKey, cache});
}

int CCommandFunctions::Identification(int eventID, int targetID, int from, int act, int cmd,
                                      int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventIdentification>(
        CommandEventKey::Identification, {eventID, targetID, from, act, cmd, ackKey, cache});
}

int CCommandFunctions::GetShutterMode(int eventID, int targetID, int from, int act, int cmd,
                                      int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventGetShutterMode>(
        CommandEventKey::GetShutterMode, {eventID, targetID, from, act, cmd, ackKey, cache});
}

// Off and on are two operations with their own event types and keys, not one operation with a flag
// as in SetPictureMute. Anything that picks out lens mute requests by key has to name both.
int CCommandFunctions::SetLensMuteOff(int eventID, int targetID, int from, int act, int cmd,
                                      int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetLensMuteOff>(
        CommandEventKey::SetLensMuteOff, {eventID, targetID, from, act, cmd, ackKey, cache});
}

int CCommandFunctions::SetLensMuteOn(int eventID, int targetID, int from, int act, int cmd,
                                     int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetLensMuteOn>(
        CommandEventKey::SetLensMuteOn, {eventID, targetID, from, act, cmd, ackKey, cache});
}

int CCommandFunctions::SetLensCalibration(int eventID, int targetID, int from, int act, int cmd,
                                          int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetLensCalibration>(
        CommandEventKey::SetLensCalibration, {eventID, targetID, from, act, cmd, ackKey, cache});
}

// Store, move and reset carry no value and are not merged. They are appended in the order of the
// calls, so a store requested before a move also stands before it in the list.
int CCommandFunctions::StoreLensPosition(int eventID, int targetID, int from, int act, int cmd,
                                         int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventStoreLensPosition>(
        CommandEventKey::StoreLensPosition, {eventID, targetID, from, act, cmd, ackKey, cache});
}

int CCommandFunctions::MoveLensPosition(int eventID, int targetID, int from, int act, int cmd,
                                        int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventMoveLensPosition>(
        CommandEventKey::MoveLensPosition, {eventID, targetID, from, act, cmd, ackKey, cache});
}

int CCommandFunctions::ResetLensPosition(int eventID, int targetID, int from, int act, int cmd,
                                         int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventResetLensPosition>(
        CommandEventKey::ResetLensPosition, {eventID, targetID, from, act, cmd, ackKey, cache});
}

// The three reference variants differ from the plain ones above by one extra int, which comes
// first. Since the identifiers are ints as well, a forgotten value shifts every later argument by
// one place; only the total number of arguments reveals it.
int CCommandFunctions::StoreRefLensPosition(int value, int eventID, int targetID, int from, int act,
                                            int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventStoreRefLensPosition>(
        CommandEventKey::StoreRefLensPosition, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.value = value; });
}

int CCommandFunctions::MoveRefLensPosition(int value, int eventID, int targetID, int from, int act,
                                           int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventMoveRefLensPosition>(
        CommandEventKey::MoveRefLensPosition, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.value = value; });
}

int CCommandFunctions::ResetRefLensPosition(int value, int eventID, int targetID, int from, int act,
                                            int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventResetRefLensPosition>(
        CommandEventKey::ResetRefLensPosition, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.value = value; });
}

int CCommandFunctions::SetLoadBySignal(int value, int eventID, int targetID, int from, int act,
                                       int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetLoadBySignal>(
        CommandEventKey::SetLoadBySignal, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.value = value; });
}

int CCommandFunctions::SetForcedMute(int value, int eventID, int targetID, int from, int act,
                                     int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetForcedMute>(
        CommandEventKey::SetForcedMute, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.value = value; });
}

int CCommandFunctions::SetMenuAngle(int angle, int eventID, int targetID, int from, int act,
                                    int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetMenuAngle>(
        CommandEventKey::SetMenuAngle, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.angle = angle; });
}

int CCommandFunctions::SetOrientation(int orientation, int eventID, int targetID, int from, int act,
                                      int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetOrientation>(
        CommandEventKey::SetOrientation, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.orientation = orientation; });
}

int CCommandFunctions::SetEdgeBlendingMode(int mode, int eventID, int targetID, int from, int act,
                                           int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetEdgeBlendingMode>(
        CommandEventKey::SetEdgeBlendingMode, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.mode = mode; });
}

// The marker and the control method below take the same pair in the same order, side first. Both
// are ints, so exchanging them at a call is not noticed by the compiler.
int CCommandFunctions::SetEdgeBlendingMarker(int side, int value, int eventID, int targetID,
                                             int from, int act, int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetEdgeBlendingMarker>(
        CommandEventKey::SetEdgeBlendingMarker, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) {
            e.side = side;
            e.value = value;
        });
}

int CCommandFunctions::SetEdgeBlendingControl(int side, int value, int eventID, int targetID,
                                              int from, int act, int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetEdgeBlendingControl>(
        CommandEventKey::SetEdgeBlendingControl, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) {
            e.side = side;
            e.value = value;
        });
}

// Range and position share the fields side, secondValue and level, and are told apart only by
// event type and key. Here level is an int, whereas the black level methods below take it as a
// short.
int CCommandFunctions::SetEdgeBlendingRange(int side, int secondValue, int level, int eventID,
                                            int targetID, int from, int act, int cmd, int ackKey,
                                            bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetEdgeBlendingRange>(
        CommandEventKey::SetEdgeBlendingRange, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) {
            e.side = side;
            e.secondValue = secondValue;
            e.level = level;
        });
}

int CCommandFunctions::SetEdgeBlendingPosition(int side, int secondValue, int level, int eventID,
                                               int targetID, int from, int act, int cmd, int ackKey,
                                               bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetEdgeBlendingPosition>(
        CommandEventKey::SetEdgeBlendingPosition,
        {eventID, targetID, from, act, cmd, ackKey, cache}, [&](auto& e) {
            e.side = side;
            e.secondValue = secondValue;
            e.level = level;
        });
}

// itemCode and secondValue stay ints, but level is a short and can hold a negative number. A value
// outside -32768 to 32767 is already narrowed when it gets here.
int CCommandFunctions::SetEdgeBlendingBlackLevel(int itemCode, int secondValue, short level,
                                                 int eventID, int targetID, int from, int act,
                                                 int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetEdgeBlendingBlackLevel>(
        CommandEventKey::SetEdgeBlendingBlackLevel,
        {eventID, targetID, from, act, cmd, ackKey, cache}, [&](auto& e) {
            e.itemCode = itemCode;
            e.secondValue = secondValue;
            e.level = level;
        });
}

// The same shape as the method above, except that the first value is stored as area and not as
// itemCode, so the two lambdas cannot be exchanged.
int CCommandFunctions::SetEdgeBlendingBlackLevelRefRGB(int area, int secondValue, short level,
                                                       int eventID, int targetID, int from, int act,
                                                       int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetEdgeBlendingBlackLevelRefRGB>(
        CommandEventKey::SetEdgeBlendingBlackLevelRefRGB,
        {eventID, targetID, from, act, cmd, ackKey, cache}, [&](auto& e) {
            e.area = area;
            e.secondValue = secondValue;
            e.level = level;
        });
}

int CCommandFunctions::SetEdgeBlendingBlendCurve(int curve, int eventID, int targetID, int from,
                                                 int act, int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetEdgeBlendingBlendCurve>(
        CommandEventKey::SetEdgeBlendingBlendCurve,
        {eventID, targetID, from, act, cmd, ackKey, cache}, [&](auto& e) { e.curve = curve; });
}

// Only side is needed to ask for a range; the setter's secondValue and level have no counterpart
// in this event.
int CCommandFunctions::GetEdgeBlendingRange(int side, int eventID, int targetID, int from, int act,
                                            int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventGetEdgeBlendingRange>(
        CommandEventKey::GetEdgeBlendingRange, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.side = side; });
}

int CCommandFunctions::GetEdgeBlendingBlackLevel(int itemCode, int eventID, int targetID, int from,
                                                 int act, int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventGetEdgeBlendingBlackLevel>(
        CommandEventKey::GetEdgeBlendingBlackLevel,
        {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.itemCode = itemCode; });
}

// The record's m_UniformityMode is not touched here. RunOneFrame sets it when the frame's values
// are put together, so between this call and that moment the record still shows the old mode.
int CCommandFunctions::SetUniformityMode(int mode, int eventID, int targetID, int from, int act,
                                         int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetUniformityMode>(
        CommandEventKey::SetUniformityMode, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.mode = mode; });
}

// The rectangle and the number of values are judged only when the operation starts, in TakeValues,
// so a 0 from here can still be followed by a refusal. A rectangle 3 wide and 2 high needs exactly
// 6 values, and its frame then holds 7 + 6 = 13 bytes.
int CCommandFunctions::SetUniformityParameter(int plane, int colour, int x, int y, int width,
                                              int height, const QList<CVariantParameter>& values,
                                              int eventID, int targetID, int from, int act, int cmd,
                                              int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetUniformityParameter>(
        CommandEventKey::SetUniformityParameter, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) {
            e.plane = plane;
            e.colour = colour;
            e.x = x;
            e.y = y;
            e.width = width;
            e.height = height;
            // The values are kept as a list of the event's own, row by row within the rectangle:
            // with a width of 3, the fourth value belongs to the first cell of the second row.
            e.values = values;
        });
}

// There is no colour argument, because the operation walks through all three itself. values holds
// all of red, then all of green, then all of blue: for a 2 x 2 rectangle that makes 12 entries,
// red at 0 to 3, green at 4 to 7 and blue at 8 to 11. Triples per cell would pass the count check
// and still store the wrong colours.
int CCommandFunctions::SetUniformityParameterRGB(int plane, int x, int y, int width, int height,
                                                 const QList<CVariantParameter>& values,
                                                 int eventID, int targetID, int from, int act,
                                                 int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetUniformityParameterRGB>(
        CommandEventKey::SetUniformityParameterRGB,
        {eventID, targetID, from, act, cmd, ackKey, cache}, [&](auto& e) {
            e.plane = plane;
            e.x = x;
            e.y = y;
            e.width = width;
            e.height = height;
            e.values = values;
        });
}

// table is cut to an unsigned char when the operation starts and then sent as the frame's only
// value. The cell lists in the record are neither read nor changed by this.
int CCommandFunctions::SaveUniformity(int table, int eventID, int targetID, int from, int act,
                                      int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSaveUniformity>(
        CommandEventKey::SaveUniformity, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.table = table; });
}

// Loading sends the table number alone; RunOneFrame neither refills nor invalidates the record's
// cell lists for it. A caller that needs the new cells has to request them with
// GetUniformityParameter.
int CCommandFunctions::LoadUniformity(int table, int eventID, int targetID, int from, int act,
                                      int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventLoadUniformity>(
        CommandEventKey::LoadUniformity, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.table = table; });
}

// Before the request goes out, InvalidateCells clears the stamps of the cells concerned, for plane
// 0 and colours 0 to 2 only. On a grid of 10 columns, x 2, y 1, width 3 and height 2 means cells
// 12 to 14 and 22 to 24.
int CCommandFunctions::GetUniformityParameter(int plane, int colour, int x, int y, int width,
                                              int height, int eventID, int targetID, int from,
                                              int act, int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventGetUniformityParameter>(
        CommandEventKey::GetUniformityParameter, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) {
            e.plane = plane;
            e.colour = colour;
            e.x = x;
            e.y = y;
            e.width = width;
            e.height = height;
        });
}

// A gridMode of 0 or less sends just the marker mode, and needs no known grid. Above 0, colour and
// both line masks follow, and the start is refused if the grid size is unknown. gridColour is
// split from the top: 0xFF8000 goes out as FFh, 80h, 00h.
int CCommandFunctions::SetUniformityGrid(int gridMode, int gridColour, int eventID, int targetID,
                                         int from, int act, int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetUniformityGrid>(
        CommandEventKey::SetUniformityGrid, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) {
            e.gridMode = gridMode;
            e.gridColour = gridColour;
        });
}

int CCommandFunctions::SetGammaToneMode(int mode, int eventID, int targetID, int from, int act,
                                        int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetGammaToneMode>(
        CommandEventKey::SetGammaToneMode, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.mode = mode; });
}

// Only value3 is a short. The RGB method below takes four ints, so its third value is not
// narrowed.
int CCommandFunctions::SetGammaToneValue(int value1, int value2, short value3, int eventID,
                                         int targetID, int from, int act, int cmd, int ackKey,
                                         bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetGammaToneValue>(
        CommandEventKey::SetGammaToneValue, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) {
            e.value1 = value1;
            e.value2 = value2;
            e.value3 = value3;
        });
}

int CCommandFunctions::SetGammaToneValueRGB(int value1, int value2, int value3, int value4,
                                            int eventID, int targetID, int from, int act, int cmd,
                                            int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetGammaToneValueRGB>(
        CommandEventKey::SetGammaToneValueRGB, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) {
            e.value1 = value1;
            e.value2 = value2;
            e.value3 = value3;
            e.value4 = value4;
        });
}

int CCommandFunctions::SaveGammaTone(int table, int eventID, int targetID, int from, int act,
                                     int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSaveGammaTone>(
        CommandEventKey::SaveGammaTone, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.table = table; });
}

int CCommandFunctions::LoadGammaTone(int table, int eventID, int targetID, int from, int act,
                                     int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventLoadGammaTone>(
        CommandEventKey::LoadGammaTone, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.table = table; });
}

// In this read the short is the second value, whereas in SetGammaToneValue it is the third;
// arguments copied from one call to the other do not line up.
int CCommandFunctions::GetGammaToneValue(int value1, short value2, int eventID, int targetID,
                                         int from, int act, int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventGetGammaToneValue>(
        CommandEventKey::GetGammaToneValue, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) {
            e.value1 = value1;
            e.value2 = value2;
        });
}

int CCommandFunctions::GetInputTerminal(int eventID, int targetID, int from, int act, int cmd,
                                        int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventGetInputTerminal>(
        CommandEventKey::GetInputTerminal, {eventID, targetID, from, act, cmd, ackKey, cache});
}

// Four plain ints, followed by six more for the identifiers: their order is the only thing that
// tells them apart.
int CCommandFunctions::SetTestPattern(int value1, int value2, int value3, int value4, int eventID,
                                      int targetID, int from, int act, int cmd, int ackKey,
                                      bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetTestPattern>(
        CommandEventKey::SetTestPattern, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) {
            e.value1 = value1;
            e.value2 = value2;
            e.value3 = value3;
            e.value4 = value4;
        });
}

int CCommandFunctions::SetMuteAllSchedule(unsigned char value, int eventID, int targetID, int from,
                                          int act, int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetMuteAllSchedule>(
        CommandEventKey::SetMuteAllSchedule, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.value = value; });
}

// The grid pattern does not come through here. SetUniformityGridProc writes m_MarkerMode and sends
// the marker frame in its own first step, so a change to this path leaves that one as it is.
int CCommandFunctions::SetMarkerMode(int mode, int eventID, int targetID, int from, int act,
                                     int cmd, int ackKey, bool cache)
{
    return f_Enqueue<CCommandFunctionsEventSetMarkerMode>(
        CommandEventKey::SetMarkerMode, {eventID, targetID, from, act, cmd, ackKey, cache},
        [&](auto& e) { e.mode = mode; });
}

// Bypasses f_Enqueue because the list has to be cleaned between building the event and appending
// it.
int CCommandFunctions::AllUpdate(int eventID, int targetID, int from, int act, int cmd, int ackKey,
                                 bool cache)
{
    try {
        CProjectorData* record = FindRecord(targetID);
        if (!record)
            return ProtocolConstants::ResultNoRecord;
        // The new event is built before the old ones are removed, so if this allocation fails, a
        // read-out that is already waiting stays in the list.
        auto event = std::make_unique<CCommandFunctionsEventAllUpdate>();
        // Only the newest read-out waits; one already running stays.
        RemoveQueuedEvents(record, QList<int>{CommandEventKey::AllUpdate});
        // RemoveQueuedEvents has released the queue mutex by now. f_Queue takes it again, so the
        // two calls must not be wrapped in one lock on a non-recursive mutex.
        return f_Queue(event.release(), CommandEventKey::AllUpdate,
                       {eventID, targetID, from, act, cmd, ackKey, cache});
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

// A result of 0 has two meanings here: the event was appended, or an equivalent one was already
// waiting. In the second case nothing is added and this call's identifiers, eventID and ackKey
// among them, are dropped with the event.
int CCommandFunctions::LensControl(int item, int drive, int eventID, int targetID, int from,
                                   int act, int cmd, int ackKey, bool cache)
{
    try {
        CProjectorData* record = FindRecord(targetID);
        if (!record)
            return ProtocolConstants::ResultNoRecord;
        // Built before the merge, because the merge may delete a waiting drive. If this allocation
        // fails, the list is still as it was.
        auto event = std::make_unique<CCommandFunctionsEventLensControl>();
        event->item = item;
        // The full int is kept, although the merge compares only the kind derived from its low
        // byte.
        event->drive = drive;
        // A waiting drive of the same kind stands for this one.
        if (MergeLensControl(record, item, drive))
            return 0;
        // Reached when no equivalent drive waits, which includes the case where the merge has just
        // removed a drive of another kind; this event then goes to the end of the list, not into
        // the freed place.
        return f_Queue(event.release(), CommandEventKey::LensControl,
                       {eventID, targetID, from, act, cmd, ackKey, cache});
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

// Works on waiting events only, under the queue mutex, so the caller must not hold that mutex
// already. The events are deleted, not handed back: no pointer to one of them may be used
// afterwards.
void CCommandFunctions::RemoveQueuedEvents(CProjectorData* record, const QList<int>& keys)
{
    QMutexLocker locker(&record->m_QueueMutex);
    // The loop header has no increment. Removing entry i moves the next one into its place, so i
    // must stand still then; with matches at 0 and 1, a step after the first removal would skip
    // the second.
    for (int i = 0; i < record->m_PendingList.size();) {
        CEventContainer* container = record->m_PendingList.at(i);
        // A null container, or one without an event, is passed over and stays in the list.
        CEventBase* event = container ? container->GetEvent() : nullptr;
        if (event && keys.contains(event->GetKey())) {
            record->m_PendingList.removeAt(i);
            // The list was the owner, so both objects are freed here. The event is deleted through
            // CEventBase*, which requires a virtual destructor in that class, and the container
            // must not delete the event a second time.
            delete event;
            delete container;
            continue;
        }
        ++i;
    }
}

namespace {
// Lens drives fall into three kinds: stop, one direction, the other.
int DriveKind(int drive)
{
    // Only the low byte counts, read as an unsigned number: -1 becomes 255 and falls into kind 2,
    // while 256 becomes 0 and counts as a stop.
    const int value = drive & 0xFF;
    if (value == 0)
        return 0;
    // 1 to 127 give kind 1, and 128 to 255 give kind 2, which is the sign of the byte if it is
    // read as a signed number.
    return value <= 127 ? 1 : 2;
}
} // namespace

// Compares a new drive with the waiting ones for the same item. True means that the caller should
// queue nothing. If a drive of 127 waits, a new 1 is of the same kind and gives true; a new 0
// removes the waiting drive and gives false, so that the stop is queued in its place.
bool CCommandFunctions::MergeLensControl(CProjectorData* record, int item, int drive)
{
    const int kind = DriveKind(drive);
    bool equivalentWaits = false;
    // Held for the whole scan, so that the engine cannot take or delete an entry while it is being
    // examined. It is released on return, before LensControl calls f_Queue, which locks the same
    // mutex.
    QMutexLocker locker(&record->m_QueueMutex);
    for (int i = 0; i < record->m_PendingList.size(); ++i) {
        CEventContainer* container = record->m_PendingList.at(i);
        CEventBase* base = container ? container->GetEvent() : nullptr;
        if (!base || base->GetKey() != CommandEventKey::LensControl)
            continue;
        // The cast is valid because the key has just been checked and f_Queue stored it together
        // with this event type.
        auto* waiting = static_cast<CCommandFunctionsEventLensControl*>(base);
        // Each item is merged separately; a waiting drive for another item neither replaces this
        // one nor is removed by it.
        if (waiting->item != item)
            continue;
        if (DriveKind(waiting->drive) != kind) {
            record->m_PendingList.removeAt(i);
            delete base;
            delete container;
            // The scan ends after one removal, which is why the index needs no correction for the
            // entry that has moved up.
            break;
        }
        equivalentWaits = true;
    }
    return equivalentWaits;
}
