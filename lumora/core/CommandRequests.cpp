// The enqueue methods of the command engine: each packs an operation's
// values and the request's identifiers into the operation's event, appends
// it to the projector's pending list and asks the engine to look at that
// projector. The operation runs later, from the event loop.

#include "core/CommandFunctions.h"

#include <QMutexLocker>

#include <memory>

#include "core/ExceptionLog.h"
#include "core/ProtocolConstants.h"
#include "model/ProjectorData.h"

// Takes ownership of event.
int CCommandFunctions::f_Queue(CCommandFunctionsEvent* event, int key, int eventID, int targetID,
                               int from, int act, int cmd, int ackKey, bool cache)
{
    std::unique_ptr<CCommandFunctionsEvent> owned(event);
    CProjectorData* record = FindRecord(targetID);
    if (!record)
        return ProtocolConstants::ResultNoRecord;
    owned->SetKey(key);
    owned->SetID(eventID);
    owned->targetID = targetID;
    owned->from = from;
    owned->act = act;
    owned->cmd = cmd;
    owned->ackKey = ackKey;
    owned->cache = cache;
    auto container = std::make_unique<CEventContainer>(owned.get());
    {
        QMutexLocker locker(&record->m_QueueMutex);
        record->m_PendingList.append(container.get());
    }
    container.release();
    owned.release();
    emit CheckCommand(targetID);
    return 0;
}

int CCommandFunctions::SetPower(unsigned char power, int eventID, int targetID, int from, int act,
                                int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetPower> event(new CCommandFunctionsEventSetPower());
        event->power = power;
        return f_Queue(event.release(), CommandEventKey::SetPower, eventID, targetID, from, act,
                       cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetInputTerminal(unsigned char terminal, int eventID, int targetID, int from,
                                        int act, int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetInputTerminal> event(
            new CCommandFunctionsEventSetInputTerminal());
        event->terminal = terminal;
        return f_Queue(event.release(), CommandEventKey::SetInputTerminal, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetPictureMute(unsigned char on, int eventID, int targetID, int from,
                                      int act, int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetPictureMute> event(
            new CCommandFunctionsEventSetPictureMute());
        event->on = on;
        return f_Queue(event.release(), CommandEventKey::SetPictureMute, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetSoundMute(unsigned char on, int eventID, int targetID, int from, int act,
                                    int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetSoundMute> event(
            new CCommandFunctionsEventSetSoundMute());
        event->on = on;
        return f_Queue(event.release(), CommandEventKey::SetSoundMute, eventID, targetID, from, act,
                       cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetOSDMute(unsigned char on, int eventID, int targetID, int from, int act,
                                  int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetOSDMute> event(
            new CCommandFunctionsEventSetOSDMute());
        event->on = on;
        return f_Queue(event.release(), CommandEventKey::SetOSDMute, eventID, targetID, from, act,
                       cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetFreeze(unsigned char freeze, int eventID, int targetID, int from, int act,
                                 int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetFreeze> event(
            new CCommandFunctionsEventSetFreeze());
        event->freeze = freeze;
        return f_Queue(event.release(), CommandEventKey::SetFreeze, eventID, targetID, from, act,
                       cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetGain(int gainClass, int gainSub, short value, int relative, int eventID,
                               int targetID, int from, int act, int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetGain> event(new CCommandFunctionsEventSetGain());
        event->gainClass = gainClass;
        event->gainSub = gainSub;
        event->value = value;
        event->relative = relative;
        return f_Queue(event.release(), CommandEventKey::SetGain, eventID, targetID, from, act, cmd,
                       ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::GetGain(const QList<int>& gainIds, int eventID, int targetID, int from,
                               int act, int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventGetGain> event(new CCommandFunctionsEventGetGain());
        event->gainIds = gainIds;
        return f_Queue(event.release(), CommandEventKey::GetGain, eventID, targetID, from, act, cmd,
                       ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::GetLampMode(int eventID, int targetID, int from, int act, int cmd,
                                   int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventGetLampMode> event(
            new CCommandFunctionsEventGetLampMode());
        return f_Queue(event.release(), CommandEventKey::GetLampMode, eventID, targetID, from, act,
                       cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::GetOrientation(int eventID, int targetID, int from, int act, int cmd,
                                      int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventGetOrientation> event(
            new CCommandFunctionsEventGetOrientation());
        return f_Queue(event.release(), CommandEventKey::GetOrientation, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::GetInstallationPosition(int eventID, int targetID, int from, int act,
                                               int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventGetInstallationPosition> event(
            new CCommandFunctionsEventGetInstallationPosition());
        return f_Queue(event.release(), CommandEventKey::GetInstallationPosition, eventID, targetID,
                       from, act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetLampMode(int mode, int eventID, int targetID, int from, int act, int cmd,
                                   int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetLampMode> event(
            new CCommandFunctionsEventSetLampMode());
        event->mode = mode;
        return f_Queue(event.release(), CommandEventKey::SetLampMode, eventID, targetID, from, act,
                       cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetProjectorName(const QString& name, int eventID, int targetID, int from,
                                        int act, int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetProjectorName> event(
            new CCommandFunctionsEventSetProjectorName());
        event->name = name;
        return f_Queue(event.release(), CommandEventKey::SetProjectorName, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::LensPositionControl(int item, int mode, short position, int eventID,
                                           int targetID, int from, int act, int cmd, int ackKey,
                                           bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventLensPositionControl> event(
            new CCommandFunctionsEventLensPositionControl());
        event->item = item;
        event->mode = mode;
        event->position = position;
        return f_Queue(event.release(), CommandEventKey::LensPositionControl, eventID, targetID,
                       from, act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::LensHomePosition(int eventID, int targetID, int from, int act, int cmd,
                                        int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventLensHomePosition> event(
            new CCommandFunctionsEventLensHomePosition());
        return f_Queue(event.release(), CommandEventKey::LensHomePosition, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::Identification(int eventID, int targetID, int from, int act, int cmd,
                                      int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventIdentification> event(
            new CCommandFunctionsEventIdentification());
        return f_Queue(event.release(), CommandEventKey::Identification, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::GetShutterMode(int eventID, int targetID, int from, int act, int cmd,
                                      int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventGetShutterMode> event(
            new CCommandFunctionsEventGetShutterMode());
        return f_Queue(event.release(), CommandEventKey::GetShutterMode, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetLensMuteOff(int eventID, int targetID, int from, int act, int cmd,
                                      int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetLensMuteOff> event(
            new CCommandFunctionsEventSetLensMuteOff());
        return f_Queue(event.release(), CommandEventKey::SetLensMuteOff, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetLensMuteOn(int eventID, int targetID, int from, int act, int cmd,
                                     int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetLensMuteOn> event(
            new CCommandFunctionsEventSetLensMuteOn());
        return f_Queue(event.release(), CommandEventKey::SetLensMuteOn, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetLensCalibration(int eventID, int targetID, int from, int act, int cmd,
                                          int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetLensCalibration> event(
            new CCommandFunctionsEventSetLensCalibration());
        return f_Queue(event.release(), CommandEventKey::SetLensCalibration, eventID, targetID,
                       from, act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::StoreLensPosition(int eventID, int targetID, int from, int act, int cmd,
                                         int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventStoreLensPosition> event(
            new CCommandFunctionsEventStoreLensPosition());
        return f_Queue(event.release(), CommandEventKey::StoreLensPosition, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::MoveLensPosition(int eventID, int targetID, int from, int act, int cmd,
                                        int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventMoveLensPosition> event(
            new CCommandFunctionsEventMoveLensPosition());
        return f_Queue(event.release(), CommandEventKey::MoveLensPosition, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::ResetLensPosition(int eventID, int targetID, int from, int act, int cmd,
                                         int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventResetLensPosition> event(
            new CCommandFunctionsEventResetLensPosition());
        return f_Queue(event.release(), CommandEventKey::ResetLensPosition, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::StoreRefLensPosition(int value, int eventID, int targetID, int from, int act,
                                            int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventStoreRefLensPosition> event(
            new CCommandFunctionsEventStoreRefLensPosition());
        event->value = value;
        return f_Queue(event.release(), CommandEventKey::StoreRefLensPosition, eventID, targetID,
                       from, act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::MoveRefLensPosition(int value, int eventID, int targetID, int from, int act,
                                           int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventMoveRefLensPosition> event(
            new CCommandFunctionsEventMoveRefLensPosition());
        event->value = value;
        return f_Queue(event.release(), CommandEventKey::MoveRefLensPosition, eventID, targetID,
                       from, act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::ResetRefLensPosition(int value, int eventID, int targetID, int from, int act,
                                            int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventResetRefLensPosition> event(
            new CCommandFunctionsEventResetRefLensPosition());
        event->value = value;
        return f_Queue(event.release(), CommandEventKey::ResetRefLensPosition, eventID, targetID,
                       from, act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetLoadBySignal(int value, int eventID, int targetID, int from, int act,
                                       int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetLoadBySignal> event(
            new CCommandFunctionsEventSetLoadBySignal());
        event->value = value;
        return f_Queue(event.release(), CommandEventKey::SetLoadBySignal, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetForcedMute(int value, int eventID, int targetID, int from, int act,
                                     int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetForcedMute> event(
            new CCommandFunctionsEventSetForcedMute());
        event->value = value;
        return f_Queue(event.release(), CommandEventKey::SetForcedMute, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetMenuAngle(int angle, int eventID, int targetID, int from, int act,
                                    int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetMenuAngle> event(
            new CCommandFunctionsEventSetMenuAngle());
        event->angle = angle;
        return f_Queue(event.release(), CommandEventKey::SetMenuAngle, eventID, targetID, from, act,
                       cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetOrientation(int orientation, int eventID, int targetID, int from, int act,
                                      int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetOrientation> event(
            new CCommandFunctionsEventSetOrientation());
        event->orientation = orientation;
        return f_Queue(event.release(), CommandEventKey::SetOrientation, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetEdgeBlendingMode(int mode, int eventID, int targetID, int from, int act,
                                           int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetEdgeBlendingMode> event(
            new CCommandFunctionsEventSetEdgeBlendingMode());
        event->mode = mode;
        return f_Queue(event.release(), CommandEventKey::SetEdgeBlendingMode, eventID, targetID,
                       from, act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetEdgeBlendingMarker(int side, int value, int eventID, int targetID,
                                             int from, int act, int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetEdgeBlendingMarker> event(
            new CCommandFunctionsEventSetEdgeBlendingMarker());
        event->side = side;
        event->value = value;
        return f_Queue(event.release(), CommandEventKey::SetEdgeBlendingMarker, eventID, targetID,
                       from, act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetEdgeBlendingControl(int side, int value, int eventID, int targetID,
                                              int from, int act, int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetEdgeBlendingControl> event(
            new CCommandFunctionsEventSetEdgeBlendingControl());
        event->side = side;
        event->value = value;
        return f_Queue(event.release(), CommandEventKey::SetEdgeBlendingControl, eventID, targetID,
                       from, act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetEdgeBlendingRange(int side, int secondValue, int level, int eventID,
                                            int targetID, int from, int act, int cmd, int ackKey,
                                            bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetEdgeBlendingRange> event(
            new CCommandFunctionsEventSetEdgeBlendingRange());
        event->side = side;
        event->secondValue = secondValue;
        event->level = level;
        return f_Queue(event.release(), CommandEventKey::SetEdgeBlendingRange, eventID, targetID,
                       from, act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetEdgeBlendingPosition(int side, int secondValue, int level, int eventID,
                                               int targetID, int from, int act, int cmd, int ackKey,
                                               bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetEdgeBlendingPosition> event(
            new CCommandFunctionsEventSetEdgeBlendingPosition());
        event->side = side;
        event->secondValue = secondValue;
        event->level = level;
        return f_Queue(event.release(), CommandEventKey::SetEdgeBlendingPosition, eventID, targetID,
                       from, act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetEdgeBlendingBlackLevel(int itemCode, int secondValue, short level,
                                                 int eventID, int targetID, int from, int act,
                                                 int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetEdgeBlendingBlackLevel> event(
            new CCommandFunctionsEventSetEdgeBlendingBlackLevel());
        event->itemCode = itemCode;
        event->secondValue = secondValue;
        event->level = level;
        return f_Queue(event.release(), CommandEventKey::SetEdgeBlendingBlackLevel, eventID,
                       targetID, from, act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetEdgeBlendingBlackLevelRefRGB(int area, int secondValue, short level,
                                                       int eventID, int targetID, int from, int act,
                                                       int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetEdgeBlendingBlackLevelRefRGB> event(
            new CCommandFunctionsEventSetEdgeBlendingBlackLevelRefRGB());
        event->area = area;
        event->secondValue = secondValue;
        event->level = level;
        return f_Queue(event.release(), CommandEventKey::SetEdgeBlendingBlackLevelRefRGB, eventID,
                       targetID, from, act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetEdgeBlendingBlendCurve(int curve, int eventID, int targetID, int from,
                                                 int act, int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetEdgeBlendingBlendCurve> event(
            new CCommandFunctionsEventSetEdgeBlendingBlendCurve());
        event->curve = curve;
        return f_Queue(event.release(), CommandEventKey::SetEdgeBlendingBlendCurve, eventID,
                       targetID, from, act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::GetEdgeBlendingRange(int side, int eventID, int targetID, int from, int act,
                                            int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventGetEdgeBlendingRange> event(
            new CCommandFunctionsEventGetEdgeBlendingRange());
        event->side = side;
        return f_Queue(event.release(), CommandEventKey::GetEdgeBlendingRange, eventID, targetID,
                       from, act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::GetEdgeBlendingBlackLevel(int itemCode, int eventID, int targetID, int from,
                                                 int act, int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventGetEdgeBlendingBlackLevel> event(
            new CCommandFunctionsEventGetEdgeBlendingBlackLevel());
        event->itemCode = itemCode;
        return f_Queue(event.release(), CommandEventKey::GetEdgeBlendingBlackLevel, eventID,
                       targetID, from, act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetUniformityMode(int mode, int eventID, int targetID, int from, int act,
                                         int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetUniformityMode> event(
            new CCommandFunctionsEventSetUniformityMode());
        event->mode = mode;
        return f_Queue(event.release(), CommandEventKey::SetUniformityMode, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetUniformityParameter(int plane, int colour, int x, int y, int width,
                                              int height, const QList<CVariantParameter>& values,
                                              int eventID, int targetID, int from, int act, int cmd,
                                              int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetUniformityParameter> event(
            new CCommandFunctionsEventSetUniformityParameter());
        event->plane = plane;
        event->colour = colour;
        event->x = x;
        event->y = y;
        event->width = width;
        event->height = height;
        event->values = values;
        return f_Queue(event.release(), CommandEventKey::SetUniformityParameter, eventID, targetID,
                       from, act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetUniformityParameterRGB(int plane, int x, int y, int width, int height,
                                                 const QList<CVariantParameter>& values,
                                                 int eventID, int targetID, int from, int act,
                                                 int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetUniformityParameterRGB> event(
            new CCommandFunctionsEventSetUniformityParameterRGB());
        event->plane = plane;
        event->x = x;
        event->y = y;
        event->width = width;
        event->height = height;
        event->values = values;
        return f_Queue(event.release(), CommandEventKey::SetUniformityParameterRGB, eventID,
                       targetID, from, act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SaveUniformity(int table, int eventID, int targetID, int from, int act,
                                      int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSaveUniformity> event(
            new CCommandFunctionsEventSaveUniformity());
        event->table = table;
        return f_Queue(event.release(), CommandEventKey::SaveUniformity, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::LoadUniformity(int table, int eventID, int targetID, int from, int act,
                                      int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventLoadUniformity> event(
            new CCommandFunctionsEventLoadUniformity());
        event->table = table;
        return f_Queue(event.release(), CommandEventKey::LoadUniformity, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::GetUniformityParameter(int plane, int colour, int x, int y, int width,
                                              int height, int eventID, int targetID, int from,
                                              int act, int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventGetUniformityParameter> event(
            new CCommandFunctionsEventGetUniformityParameter());
        event->plane = plane;
        event->colour = colour;
        event->x = x;
        event->y = y;
        event->width = width;
        event->height = height;
        return f_Queue(event.release(), CommandEventKey::GetUniformityParameter, eventID, targetID,
                       from, act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetUniformityGrid(int gridMode, int gridColour, int eventID, int targetID,
                                         int from, int act, int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetUniformityGrid> event(
            new CCommandFunctionsEventSetUniformityGrid());
        event->gridMode = gridMode;
        event->gridColour = gridColour;
        return f_Queue(event.release(), CommandEventKey::SetUniformityGrid, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetGammaToneMode(int mode, int eventID, int targetID, int from, int act,
                                        int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetGammaToneMode> event(
            new CCommandFunctionsEventSetGammaToneMode());
        event->mode = mode;
        return f_Queue(event.release(), CommandEventKey::SetGammaToneMode, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetGammaToneValue(int value1, int value2, short value3, int eventID,
                                         int targetID, int from, int act, int cmd, int ackKey,
                                         bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetGammaToneValue> event(
            new CCommandFunctionsEventSetGammaToneValue());
        event->value1 = value1;
        event->value2 = value2;
        event->value3 = value3;
        return f_Queue(event.release(), CommandEventKey::SetGammaToneValue, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetGammaToneValueRGB(int value1, int value2, int value3, int value4,
                                            int eventID, int targetID, int from, int act, int cmd,
                                            int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetGammaToneValueRGB> event(
            new CCommandFunctionsEventSetGammaToneValueRGB());
        event->value1 = value1;
        event->value2 = value2;
        event->value3 = value3;
        event->value4 = value4;
        return f_Queue(event.release(), CommandEventKey::SetGammaToneValueRGB, eventID, targetID,
                       from, act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SaveGammaTone(int table, int eventID, int targetID, int from, int act,
                                     int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSaveGammaTone> event(
            new CCommandFunctionsEventSaveGammaTone());
        event->table = table;
        return f_Queue(event.release(), CommandEventKey::SaveGammaTone, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::LoadGammaTone(int table, int eventID, int targetID, int from, int act,
                                     int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventLoadGammaTone> event(
            new CCommandFunctionsEventLoadGammaTone());
        event->table = table;
        return f_Queue(event.release(), CommandEventKey::LoadGammaTone, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::GetGammaToneValue(int value1, short value2, int eventID, int targetID,
                                         int from, int act, int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventGetGammaToneValue> event(
            new CCommandFunctionsEventGetGammaToneValue());
        event->value1 = value1;
        event->value2 = value2;
        return f_Queue(event.release(), CommandEventKey::GetGammaToneValue, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::GetInputTerminal(int eventID, int targetID, int from, int act, int cmd,
                                        int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventGetInputTerminal> event(
            new CCommandFunctionsEventGetInputTerminal());
        return f_Queue(event.release(), CommandEventKey::GetInputTerminal, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetTestPattern(int value1, int value2, int value3, int value4, int eventID,
                                      int targetID, int from, int act, int cmd, int ackKey,
                                      bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetTestPattern> event(
            new CCommandFunctionsEventSetTestPattern());
        event->value1 = value1;
        event->value2 = value2;
        event->value3 = value3;
        event->value4 = value4;
        return f_Queue(event.release(), CommandEventKey::SetTestPattern, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetMuteAllSchedule(unsigned char value, int eventID, int targetID, int from,
                                          int act, int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetMuteAllSchedule> event(
            new CCommandFunctionsEventSetMuteAllSchedule());
        event->value = value;
        return f_Queue(event.release(), CommandEventKey::SetMuteAllSchedule, eventID, targetID,
                       from, act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::SetMarkerMode(int mode, int eventID, int targetID, int from, int act,
                                     int cmd, int ackKey, bool cache)
{
    try {
        if (!FindRecord(targetID))
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventSetMarkerMode> event(
            new CCommandFunctionsEventSetMarkerMode());
        event->mode = mode;
        return f_Queue(event.release(), CommandEventKey::SetMarkerMode, eventID, targetID, from,
                       act, cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::AllUpdate(int eventID, int targetID, int from, int act, int cmd, int ackKey,
                                 bool cache)
{
    try {
        CProjectorData* record = FindRecord(targetID);
        if (!record)
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventAllUpdate> event(
            new CCommandFunctionsEventAllUpdate());
        // Only the newest read-out waits; one already running stays.
        RemoveQueuedEvents(record, QList<int>{CommandEventKey::AllUpdate});
        return f_Queue(event.release(), CommandEventKey::AllUpdate, eventID, targetID, from, act,
                       cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

int CCommandFunctions::LensControl(int item, int drive, int eventID, int targetID, int from,
                                   int act, int cmd, int ackKey, bool cache)
{
    try {
        CProjectorData* record = FindRecord(targetID);
        if (!record)
            return ProtocolConstants::ResultNoRecord;
        std::unique_ptr<CCommandFunctionsEventLensControl> event(
            new CCommandFunctionsEventLensControl());
        event->item = item;
        event->drive = drive;
        // A waiting drive of the same kind stands for this one.
        if (MergeLensControl(record, item, drive))
            return 0;
        return f_Queue(event.release(), CommandEventKey::LensControl, eventID, targetID, from, act,
                       cmd, ackKey, cache);
    }
    LUMORA_CATCH_AND_LOG
    return ProtocolConstants::ResultQueueFailure;
}

void CCommandFunctions::RemoveQueuedEvents(CProjectorData* record, const QList<int>& keys)
{
    QMutexLocker locker(&record->m_QueueMutex);
    for (int i = 0; i < record->m_PendingList.size();) {
        CEventContainer* container = record->m_PendingList.at(i);
        CEventBase* event = container ? container->GetEvent() : nullptr;
        if (event && keys.contains(event->GetKey())) {
            record->m_PendingList.removeAt(i);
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
    const int value = drive & 0xFF;
    if (value == 0)
        return 0;
    return value <= 127 ? 1 : 2;
}
} // namespace

bool CCommandFunctions::MergeLensControl(CProjectorData* record, int item, int drive)
{
    const int kind = DriveKind(drive);
    bool equivalentWaits = false;
    QMutexLocker locker(&record->m_QueueMutex);
    for (int i = 0; i < record->m_PendingList.size(); ++i) {
        CEventContainer* container = record->m_PendingList.at(i);
        CEventBase* base = container ? container->GetEvent() : nullptr;
        if (!base || base->GetKey() != CommandEventKey::LensControl)
            continue;
        auto* waiting = static_cast<CCommandFunctionsEventLensControl*>(base);
        if (waiting->item != item)
            continue;
        if (DriveKind(waiting->drive) != kind) {
            record->m_PendingList.removeAt(i);
            delete base;
            delete container;
            break;
        }
        equivalentWaits = true;
    }
    return equivalentWaits;
}
