// The request table of the request layer: which event every pair of act and
// command builds, and what each event's handler asks of the command engine
// for every target projector.

#include "requests/DataFunctions.h"

#include <memory>

#include "base/GainId.h"
#include "base/RequestCommand.h"
#include "core/CommandFunctions.h"
#include "core/TransportLog.h"
#include "requests/DataFunctionsEvent.h"
#include "store/LumoraData.h"

namespace {

// Acts of the factory tables.
constexpr int kActOther = 0;
// The act is half of the factory lookup, so one command number can serve two requests. CmdGain,
// for example, builds a GetGain event under act 1 and a SetGain event under act 2.
constexpr int kActGet = 1;
constexpr int kActSet = 2;

// The factory of every request event: the request's identifiers and a copy
// of its targets, then the event's values when the list holds them all.
template <class E>
CDataFunctionsEvent* MakeEvent(int cmd, int act, const QList<CVariantParameter>* params, int from,
                               const QList<int>* targets, int ackKey, bool cache, bool log)
{
    // The unique_ptr owns the event while targets and values are copied in, so an exception from
    // any of those steps frees it instead of leaking it.
    std::unique_ptr<E> event(new E);
    // A null target list is accepted and leaves the event's own list as its constructor made it.
    // If that list is empty, a per-target handler simply makes no engine call.
    if (targets)
        event->targets = *targets;
    // These fields, together with targets, are what LUMORA_TAIL later passes to the engine. The
    // tail also reads eid, which is not assigned here, so it must be in place on the event before
    // a handler runs.
    event->cache = cache;
    event->from = from;
    event->act = act;
    event->cmd = cmd;
    event->ackKey = ackKey;
    // The call gets the concrete E rather than the base class, so the values taken are chosen by
    // event type. The factory has no failure result: with null params, or values that were not
    // taken, the event is still returned and its value members stay as constructed.
    if (params)
        f_TakeValuesIfPresent(*event, *params);
    // LogName() is called on the type, so every event type given to this factory must offer it as
    // a static function. The entry is written while the event is being built, before the caller
    // has received it.
    if (log)
        CDataFunctions::f_AddEnqueueEventLog(E::LogName());
    // Ownership passes to the caller as a raw base pointer. This keeps the signature identical for
    // every E, which lets all instantiations be registered as the same kind of function pointer.
    return event.release();
}

} // namespace

// The common tail of every engine call: event id, target, sender, act,
// command, acknowledgement key and cache flag.
#define LUMORA_TAIL(e, id) (e).eid, (id), (e).from, (e).act, (e).cmd, (e).ackKey, (e).cache

// A handler that makes one engine call per known target. CALL sees the
// engine as `engine`, the event as `e` and the target id as `id`.
#define LUMORA_PER_TARGET(Name, CALL)                                                              \
    f_AddHandler(CDataFunctionsEvent##Name::Key, [this](CDataFunctionsEvent* base) {               \
        f_ForEachTarget<CDataFunctionsEvent##Name>(                                                \
            base, [&](CCommandFunctions& engine, const CDataFunctionsEvent##Name& e, int id) {     \
                CALL;                                                                              \
            });                                                                                    \
    })


// Runs one call per target that has a projector record, handing it the engine, the event as its
// concrete type E, and the id. The call is run before this function returns, which is why the
// callers' inner lambdas may capture by reference.
template <class E, class Call>
void CDataFunctions::f_ForEachTarget(CDataFunctionsEvent* base, Call call)
{
    // The cast gives null when the base pointer is null or the event is not an E. That case, a
    // null engine and absent projector data all end the request here without a call and without
    // any report to the sender. The engine is fetched once, so every target of a request goes to
    // the same one.
    auto* event = dynamic_cast<E*>(base);
    CCommandFunctions* engine = f_Engine();
    if (!event || !engine || !m_LumoraData)
        return;
    // The loop walks its own copy, so a change to the event's list during a call cannot disturb
    // the iteration. QList shares its data implicitly, so the copy is cheap, and const keeps the
    // range loop from detaching it.
    const QList<int> targets = event->targets;
    // Targets are served in list order and duplicates are not merged. With targets 3, 7, 3 and no
    // record for 7, the call runs twice for 3 and not at all for 7.
    for (int id : targets) {
        // An id without a record is skipped; the others still queue.
        if (!m_LumoraData->GetProjectorLocked(id))
            continue;
        // The call receives the whole event, so each target gets the same values and the same
        // event id; only the target id differs between the calls of one request.
        call(*engine, *event, id);
    }
}

// Registers a handler for a read whose gain ids are known at registration. Each target gets a
// single GetGain call with the whole list, so reading six gains costs one engine call per
// projector, not six.
template <class E>
void CDataFunctions::f_AddGainRead(const QList<int>& ids)
{
    // The ids are captured by value because the handler is stored and runs long after the caller's
    // temporary list is gone. A reference capture here would dangle.
    f_AddHandler(E::Key, [this, ids](CDataFunctionsEvent* base) {
        f_ForEachTarget<E>(base, [&](CCommandFunctions& engine, const E& e, int id) {
            engine.GetGain(ids, LUMORA_TAIL(e, id));
        });
    });
}

// Registers a handler for a write whose class and sub-code are fixed at registration, while the
// value and the relative flag come from the event. E must therefore have members named value and
// relative.
template <class E>
void CDataFunctions::f_AddGainWrite(int gainClass, int gainSub)
{
    // Both codes are parameters of this function, so they are copied into the stored handler; only
    // the inner lambda, which is finished before the handler returns, may refer to them.
    f_AddHandler(E::Key, [this, gainClass, gainSub](CDataFunctionsEvent* base) {
        f_ForEachTarget<E>(base, [&](CCommandFunctions& engine, const E& e, int id) {
            // The engine takes the value as a short, so it must lie within -32768 to 32767 to
            // arrive unchanged. This holds for relative steps as well as absolute values.
            engine.SetGain(gainClass, gainSub, static_cast<short>(e.value), e.relative,
                           LUMORA_TAIL(e, id));
        });
    });
}

// Fills the handler table, keyed by event type rather than by act and command, so two commands
// that build the same event share one handler. The handlers that use the engine or the log capture
// this, so the table must not be run after the object is gone. No handler deletes its event; that
// stays with whoever dispatches it.
void CDataFunctions::f_RegisterHandlers()
{
    // ---- Reads.
    LUMORA_PER_TARGET(AutoAllUpdate, engine.AllUpdate(LUMORA_TAIL(e, id)));
    // The list order is the order in which the ids reach the engine. A gain added here joins the
    // combined read only; a read of its own needs its own event, handler and factory pair.
    f_AddGainRead<CDataFunctionsEventGetAllGain>(
        {Gain::Id(Gain::Brightness), Gain::Id(Gain::Contrast), Gain::Id(Gain::Color),
         Gain::Id(Gain::Hue), Gain::Id(Gain::Sharpness), Gain::Id(Gain::Volume)});
    // f_AddGainRead does not fit this event, because the gain to read is named by the request
    // itself and is not known until the handler runs.
    f_AddHandler(CDataFunctionsEventGetGain::Key, [this](CDataFunctionsEvent* base) {
        auto* request = dynamic_cast<CDataFunctionsEventGetGain*>(base);
        // The event must be checked here as well as in f_ForEachTarget, since its class and
        // sub-code are read before that function gets to do its own cast.
        if (!request)
            return;
        // Built once per request and kept in the handler's scope, so the inner lambda can refer to
        // it for every target.
        const QList<int> ids{Gain::Id(request->gainClass, request->gainSub)};
        f_ForEachTarget<CDataFunctionsEventGetGain>(
            base, [&](CCommandFunctions& engine, const CDataFunctionsEventGetGain& e, int id) {
                engine.GetGain(ids, LUMORA_TAIL(e, id));
            });
    });
    // The single reads use the same engine call as the combined one, with a list of one id. They
    // name only the gain class and leave the sub-code to Gain::Id.
    f_AddGainRead<CDataFunctionsEventGetContrast>({Gain::Id(Gain::Contrast)});
    f_AddGainRead<CDataFunctionsEventGetBrightness>({Gain::Id(Gain::Brightness)});
    f_AddGainRead<CDataFunctionsEventGetSharpness>({Gain::Id(Gain::Sharpness)});
    f_AddGainRead<CDataFunctionsEventGetColor>({Gain::Id(Gain::Color)});
    f_AddGainRead<CDataFunctionsEventGetHue>({Gain::Id(Gain::Hue)});
    f_AddGainRead<CDataFunctionsEventGetVolume>({Gain::Id(Gain::Volume)});
    LUMORA_PER_TARGET(GetLampMode, engine.GetLampMode(LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(GetOrientation, engine.GetOrientation(LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(GetInstallationPosition,
                      engine.GetInstallationPosition(LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(GetShutterMode, engine.GetShutterMode(LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(GetEdgeBlendingRange,
                      engine.GetEdgeBlendingRange(e.side, LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(GetEdgeBlendingBlackLevel,
                      engine.GetEdgeBlendingBlackLevel(e.itemCode, LUMORA_TAIL(e, id)));
    // Serves both read commands that build this event. Plane, colour and the x, y, width and
    // height values are passed in the same order as in the matching write, which adds the values
    // after them.
    LUMORA_PER_TARGET(GetUniformityParameter,
                      engine.GetUniformityParameter(e.plane, e.colour, e.x, e.y, e.width,
                                                    e.height, LUMORA_TAIL(e, id)));
    // The point goes before the channel, and only the channel is narrowed to a short. The write
    // below puts the value in front of the same two arguments.
    LUMORA_PER_TARGET(GetGammaToneValue,
                      engine.GetGammaToneValue(e.point, static_cast<short>(e.channel),
                                               LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(GetInputTerminal, engine.GetInputTerminal(LUMORA_TAIL(e, id)));

    // ---- Power, input, mutes.
    LUMORA_PER_TARGET(SetPower,
                      engine.SetPower(static_cast<unsigned char>(e.power), LUMORA_TAIL(e, id)));
    // The cast keeps the low 8 bits, so only 0 to 255 reaches the engine unchanged. A terminal of
    // 300 would arrive as 44, which is 300 - 256.
    LUMORA_PER_TARGET(SetInputTerminal,
                      engine.SetInputTerminal(static_cast<unsigned char>(e.terminal),
                                              LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(SetPictureMute,
                      engine.SetPictureMute(static_cast<unsigned char>(e.on), LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(SetSoundMute,
                      engine.SetSoundMute(static_cast<unsigned char>(e.on), LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(SetOSDMute,
                      engine.SetOSDMute(static_cast<unsigned char>(e.on), LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(SetFreeze,
                      engine.SetFreeze(static_cast<unsigned char>(e.freeze), LUMORA_TAIL(e, id)));

    // ---- Gain writes: class, sub-code, value, relative flag.
    LUMORA_PER_TARGET(SetGain, engine.SetGain(e.gainClass, e.gainSub, static_cast<short>(e.value),
                                              e.relative, LUMORA_TAIL(e, id)));
    // The six named gain writes differ from the general SetGain above only in where class and
    // sub-code come from: here they are fixed per event type, there the request supplies them.
    f_AddGainWrite<CDataFunctionsEventSetBrightness>(Gain::Brightness, Gain::kSubThis);
    f_AddGainWrite<CDataFunctionsEventSetContrast>(Gain::Contrast, Gain::kSubThis);
    f_AddGainWrite<CDataFunctionsEventSetSharpness>(Gain::Sharpness, Gain::kSubThis);
    f_AddGainWrite<CDataFunctionsEventSetHue>(Gain::Hue, Gain::kSubThis);
    f_AddGainWrite<CDataFunctionsEventSetColor>(Gain::Color, Gain::kSubThis);
    // Volume is written under the main sub-code, unlike the five picture gains, which use
    // kSubThis. Keep the difference when adding or copying a line here.
    f_AddGainWrite<CDataFunctionsEventSetVolume>(Gain::Volume, Gain::kSubMain);
    LUMORA_PER_TARGET(SetLampMode, engine.SetLampMode(e.mode, LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(SetProjectorName, engine.SetProjectorName(e.name, LUMORA_TAIL(e, id)));

    // ---- Lens.
    LUMORA_PER_TARGET(LensControl, engine.LensControl(e.item, e.drive, LUMORA_TAIL(e, id)));
    // Only the position is narrowed to a short, so it must lie within -32768 to 32767; item and
    // mode are passed on as they are.
    LUMORA_PER_TARGET(LensPositionControl,
                      engine.LensPositionControl(e.item, e.mode, static_cast<short>(e.position),
                                                 LUMORA_TAIL(e, id)));
    // This and the next seven requests carry no values of their own. The event type alone picks
    // the engine call, and the tail supplies everything else.
    LUMORA_PER_TARGET(LensHomePosition, engine.LensHomePosition(LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(Identification, engine.Identification(LUMORA_TAIL(e, id)));
    // Lens mute is split into two events, each with its own engine call, whereas the picture,
    // sound and OSD mutes use one event with an on value.
    LUMORA_PER_TARGET(SetLensMuteOff, engine.SetLensMuteOff(LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(SetLensMuteOn, engine.SetLensMuteOn(LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(SetLensCalibration, engine.SetLensCalibration(LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(StoreLensPosition, engine.StoreLensPosition(LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(MoveLensPosition, engine.MoveLensPosition(LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(ResetLensPosition, engine.ResetLensPosition(LUMORA_TAIL(e, id)));
    // The three reference position calls mirror store, move and reset above, but each also passes
    // a value from the request.
    LUMORA_PER_TARGET(StoreRefLensPosition,
                      engine.StoreRefLensPosition(e.value, LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(MoveRefLensPosition, engine.MoveRefLensPosition(e.value, LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(ResetRefLensPosition,
                      engine.ResetRefLensPosition(e.value, LUMORA_TAIL(e, id)));

    // ---- Installation.
    LUMORA_PER_TARGET(SetLoadBySignal, engine.SetLoadBySignal(e.value, LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(SetForcedMute, engine.SetForcedMute(e.value, LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(SetMenuAngle, engine.SetMenuAngle(e.angle, LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(SetOrientation, engine.SetOrientation(e.orientation, LUMORA_TAIL(e, id)));

    // ---- Edge blending.
    LUMORA_PER_TARGET(SetEdgeBlendingMode, engine.SetEdgeBlendingMode(e.mode, LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(SetEdgeBlendingMarker,
                      engine.SetEdgeBlendingMarker(e.side, e.value, LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(SetEdgeBlendingControl,
                      engine.SetEdgeBlendingControl(e.side, e.value, LUMORA_TAIL(e, id)));
    // The order is side, second value, level. Range and position take the same three members in
    // the same order, so exchanging the two calls would still look plausible but send the wrong
    // request.
    LUMORA_PER_TARGET(SetEdgeBlendingRange,
                      engine.SetEdgeBlendingRange(e.side, e.secondValue, e.level,
                                                  LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(SetEdgeBlendingPosition,
                      engine.SetEdgeBlendingPosition(e.side, e.secondValue, e.level,
                                                     LUMORA_TAIL(e, id)));
    // Unlike range and position, the black level calls narrow the level to a short. The first
    // argument is an item code here and an area in the reference RGB call that follows.
    LUMORA_PER_TARGET(SetEdgeBlendingBlackLevel,
                      engine.SetEdgeBlendingBlackLevel(e.itemCode, e.secondValue,
                                                       static_cast<short>(e.level),
                                                       LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(SetEdgeBlendingBlackLevelRefRGB,
                      engine.SetEdgeBlendingBlackLevelRefRGB(e.area, e.secondValue,
                                                             static_cast<short>(e.level),
                                                             LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(SetEdgeBlendingBlendCurve,
                      engine.SetEdgeBlendingBlendCurve(e.curve, LUMORA_TAIL(e, id)));

    // ---- Uniformity.
    LUMORA_PER_TARGET(SetUniformityMode, engine.SetUniformityMode(e.mode, LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(SetUniformityParameter,
                      engine.SetUniformityParameter(e.plane, e.colour, e.x, e.y, e.width,
                                                    e.height, e.values, LUMORA_TAIL(e, id)));
    // The RGB form takes no colour argument, so its x follows directly after the plane. The values
    // are handed over as one member, and their count is not compared with width and height here.
    LUMORA_PER_TARGET(SetUniformityParameterRGB,
                      engine.SetUniformityParameterRGB(e.plane, e.x, e.y, e.width, e.height,
                                                       e.values, LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(SaveUniformity, engine.SaveUniformity(e.table, LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(LoadUniformity, engine.LoadUniformity(e.table, LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(SetUniformityGrid,
                      engine.SetUniformityGrid(e.gridMode, e.gridColour, LUMORA_TAIL(e, id)));

    // ---- Gamma tone.
    LUMORA_PER_TARGET(SetGammaToneMode, engine.SetGammaToneMode(e.mode, LUMORA_TAIL(e, id)));
    // The value comes first, then the same point and channel that the read uses to select what it
    // returns.
    LUMORA_PER_TARGET(SetGammaToneValue,
                      engine.SetGammaToneValue(e.value, e.point, static_cast<short>(e.channel),
                                               LUMORA_TAIL(e, id)));
    // The four values are passed by position, so their order in the event decides their meaning to
    // the engine. The test pattern call below works the same way.
    LUMORA_PER_TARGET(SetGammaToneValueRGB,
                      engine.SetGammaToneValueRGB(e.value1, e.value2, e.value3, e.value4,
                                                  LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(SaveGammaTone, engine.SaveGammaTone(e.table, LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(LoadGammaTone, engine.LoadGammaTone(e.table, LUMORA_TAIL(e, id)));

    // ---- Test pattern and markers.
    LUMORA_PER_TARGET(SetTestPattern,
                      engine.SetTestPattern(e.value1, e.value2, e.value3, e.value4,
                                            LUMORA_TAIL(e, id)));
    LUMORA_PER_TARGET(SetMarkerMode, engine.SetMarkerMode(e.mode, LUMORA_TAIL(e, id)));

    // ---- Other acts.
    LUMORA_PER_TARGET(Stop, engine.Cancel(LUMORA_TAIL(e, id)));

    // The log commands act once per request, whatever its targets.
    f_AddHandler(CDataFunctionsEventAddLog::Key, [this](CDataFunctionsEvent* base) {
        auto* e = dynamic_cast<CDataFunctionsEventAddLog*>(base);
        // These three handlers bypass f_ForEachTarget, so they need neither an engine nor
        // projector data. Without a transport log the request is dropped silently.
        if (e && m_TransportLog)
            m_TransportLog->AddLog(CTransportLogItem(e->item));
    });
    f_AddHandler(CDataFunctionsEventChangeLogPath::Key, [this](CDataFunctionsEvent* base) {
        auto* e = dynamic_cast<CDataFunctionsEventChangeLogPath*>(base);
        if (e && m_TransportLog)
            m_TransportLog->SetLogPath(e->folder);
    });
    f_AddHandler(CDataFunctionsEventLogEnable::Key, [this](CDataFunctionsEvent* base) {
        auto* e = dynamic_cast<CDataFunctionsEventLogEnable*>(base);
        if (e && m_TransportLog)
            m_TransportLog->SetLogEnabled(e->enabled);
    });

    // The completion notices carry their values and do nothing further; the
    // two schedule notices have no handler at all.
    f_AddHandler(CDataFunctionsEventCommandCompleted::Key, [](CDataFunctionsEvent*) {});
    // The empty handler still gives the key an entry in the table, and it captures nothing because
    // it touches neither the event nor this object.
    f_AddHandler(CDataFunctionsEventCommandErrorEnd::Key, [](CDataFunctionsEvent*) {});
}

#undef LUMORA_PER_TARGET
#undef LUMORA_TAIL

// Fills the factory table that turns an act and a command into a MakeEvent instantiation. The 80
// pairs build 79 event types, since one read event is reached by two commands. A new request needs
// a pair here and, if it is to have an effect, a handler for its event type in f_RegisterHandlers.
void CDataFunctions::f_RegisterFactories()
{
    // GET: 19 pairs.
    f_RegisterEventFactory(kActGet, CmdAllUpdate, &MakeEvent<CDataFunctionsEventAutoAllUpdate>);
    f_RegisterEventFactory(kActGet, CmdAllGain, &MakeEvent<CDataFunctionsEventGetAllGain>);
    f_RegisterEventFactory(kActGet, CmdGain, &MakeEvent<CDataFunctionsEventGetGain>);
    f_RegisterEventFactory(kActGet, CmdContrast, &MakeEvent<CDataFunctionsEventGetContrast>);
    f_RegisterEventFactory(kActGet, CmdBrightness, &MakeEvent<CDataFunctionsEventGetBrightness>);
    f_RegisterEventFactory(kActGet, CmdSharpness, &MakeEvent<CDataFunctionsEventGetSharpness>);
    f_RegisterEventFactory(kActGet, CmdColor, &MakeEvent<CDataFunctionsEventGetColor>);
    f_RegisterEventFactory(kActGet, CmdHue, &MakeEvent<CDataFunctionsEventGetHue>);
    f_RegisterEventFactory(kActGet, CmdVolume, &MakeEvent<CDataFunctionsEventGetVolume>);
    f_RegisterEventFactory(kActGet, CmdLampMode, &MakeEvent<CDataFunctionsEventGetLampMode>);
    // Orientation has separate command numbers for reading and writing, while commands such as
    // CmdLampMode are registered under both acts with one number.
    f_RegisterEventFactory(kActGet, CmdGetOrientation,
                           &MakeEvent<CDataFunctionsEventGetOrientation>);
    f_RegisterEventFactory(kActGet, CmdGetInstallationPosition,
                           &MakeEvent<CDataFunctionsEventGetInstallationPosition>);
    f_RegisterEventFactory(kActGet, CmdShutterMode, &MakeEvent<CDataFunctionsEventGetShutterMode>);
    f_RegisterEventFactory(kActGet, CmdEdgeBlendingRange,
                           &MakeEvent<CDataFunctionsEventGetEdgeBlendingRange>);
    f_RegisterEventFactory(kActGet, CmdEdgeBlendingBlackLevel,
                           &MakeEvent<CDataFunctionsEventGetEdgeBlendingBlackLevel>);
    f_RegisterEventFactory(kActGet, CmdUniformityParameter,
                           &MakeEvent<CDataFunctionsEventGetUniformityParameter>);
    f_RegisterEventFactory(kActGet, CmdGammaToneValue,
                           &MakeEvent<CDataFunctionsEventGetGammaToneValue>);
    // The read has its own command number; CmdInputTerminal is registered only under the set act.
    f_RegisterEventFactory(kActGet, CmdGetInputTerminal,
                           &MakeEvent<CDataFunctionsEventGetInputTerminal>);
    // A second command for the same event type, so it runs the same handler as
    // CmdUniformityParameter. The event keeps the command it was built with, and the tail passes
    // that number on to the engine.
    f_RegisterEventFactory(kActGet, CmdGetUniformityParameterAlt,
                           &MakeEvent<CDataFunctionsEventGetUniformityParameter>);

    // SET: 53 pairs.
    f_RegisterEventFactory(kActSet, CmdPower, &MakeEvent<CDataFunctionsEventSetPower>);
    f_RegisterEventFactory(kActSet, CmdInputTerminal,
                           &MakeEvent<CDataFunctionsEventSetInputTerminal>);
    f_RegisterEventFactory(kActSet, CmdSoundMute, &MakeEvent<CDataFunctionsEventSetSoundMute>);
    f_RegisterEventFactory(kActSet, CmdPictureMute, &MakeEvent<CDataFunctionsEventSetPictureMute>);
    f_RegisterEventFactory(kActSet, CmdOsdMute, &MakeEvent<CDataFunctionsEventSetOSDMute>);
    f_RegisterEventFactory(kActSet, CmdFreeze, &MakeEvent<CDataFunctionsEventSetFreeze>);
    // The same number as the general gain read. The act alone decides between the two events, so
    // passing the wrong act turns a read into a write.
    f_RegisterEventFactory(kActSet, CmdGain, &MakeEvent<CDataFunctionsEventSetGain>);
    f_RegisterEventFactory(kActSet, CmdContrast, &MakeEvent<CDataFunctionsEventSetContrast>);
    f_RegisterEventFactory(kActSet, CmdBrightness, &MakeEvent<CDataFunctionsEventSetBrightness>);
    f_RegisterEventFactory(kActSet, CmdSharpness, &MakeEvent<CDataFunctionsEventSetSharpness>);
    f_RegisterEventFactory(kActSet, CmdColor, &MakeEvent<CDataFunctionsEventSetColor>);
    f_RegisterEventFactory(kActSet, CmdHue, &MakeEvent<CDataFunctionsEventSetHue>);
    f_RegisterEventFactory(kActSet, CmdVolume, &MakeEvent<CDataFunctionsEventSetVolume>);
    f_RegisterEventFactory(kActSet, CmdLensControl, &MakeEvent<CDataFunctionsEventLensControl>);
    f_RegisterEventFactory(kActSet, CmdLensPositionControl,
                           &MakeEvent<CDataFunctionsEventLensPositionControl>);
    // Requests that trigger an action and carry no value, such as this one and CmdIdentification,
    // are also registered under the set act.
    f_RegisterEventFactory(kActSet, CmdLensHomePosition,
                           &MakeEvent<CDataFunctionsEventLensHomePosition>);
    f_RegisterEventFactory(kActSet, CmdLampMode, &MakeEvent<CDataFunctionsEventSetLampMode>);
    f_RegisterEventFactory(kActSet, CmdIdentification,
                           &MakeEvent<CDataFunctionsEventIdentification>);
    f_RegisterEventFactory(kActSet, CmdLensMuteOff, &MakeEvent<CDataFunctionsEventSetLensMuteOff>);
    f_RegisterEventFactory(kActSet, CmdLensMuteOn, &MakeEvent<CDataFunctionsEventSetLensMuteOn>);
    f_RegisterEventFactory(kActSet, CmdLensCalibration,
                           &MakeEvent<CDataFunctionsEventSetLensCalibration>);
    f_RegisterEventFactory(kActSet, CmdStoreLensPosition,
                           &MakeEvent<CDataFunctionsEventStoreLensPosition>);
    f_RegisterEventFactory(kActSet, CmdMoveLensPosition,
                           &MakeEvent<CDataFunctionsEventMoveLensPosition>);
    f_RegisterEventFactory(kActSet, CmdResetLensPosition,
                           &MakeEvent<CDataFunctionsEventResetLensPosition>);
    f_RegisterEventFactory(kActSet, CmdStoreRefLensPosition,
                           &MakeEvent<CDataFunctionsEventStoreRefLensPosition>);
    f_RegisterEventFactory(kActSet, CmdMoveRefLensPosition,
                           &MakeEvent<CDataFunctionsEventMoveRefLensPosition>);
    f_RegisterEventFactory(kActSet, CmdResetRefLensPosition,
                           &MakeEvent<CDataFunctionsEventResetRefLensPosition>);
    f_RegisterEventFactory(kActSet, CmdLoadBySignal,
                           &MakeEvent<CDataFunctionsEventSetLoadBySignal>);
    f_RegisterEventFactory(kActSet, CmdForcedMute, &MakeEvent<CDataFunctionsEventSetForcedMute>);
    f_RegisterEventFactory(kActSet, CmdMenuAngle, &MakeEvent<CDataFunctionsEventSetMenuAngle>);
    f_RegisterEventFactory(kActSet, CmdSetOrientation,
                           &MakeEvent<CDataFunctionsEventSetOrientation>);
    f_RegisterEventFactory(kActSet, CmdEdgeBlendingMode,
                           &MakeEvent<CDataFunctionsEventSetEdgeBlendingMode>);
    f_RegisterEventFactory(kActSet, CmdEdgeBlendingMarker,
                           &MakeEvent<CDataFunctionsEventSetEdgeBlendingMarker>);
    f_RegisterEventFactory(kActSet, CmdEdgeBlendingControl,
                           &MakeEvent<CDataFunctionsEventSetEdgeBlendingControl>);
    // Range and black level exist under both acts; the other edge blending commands are registered
    // for writing only.
    f_RegisterEventFactory(kActSet, CmdEdgeBlendingRange,
                           &MakeEvent<CDataFunctionsEventSetEdgeBlendingRange>);
    f_RegisterEventFactory(kActSet, CmdEdgeBlendingPosition,
                           &MakeEvent<CDataFunctionsEventSetEdgeBlendingPosition>);
    f_RegisterEventFactory(kActSet, CmdEdgeBlendingBlackLevel,
                           &MakeEvent<CDataFunctionsEventSetEdgeBlendingBlackLevel>);
    f_RegisterEventFactory(kActSet, CmdEdgeBlendingBlackLevelRefRGB,
                           &MakeEvent<CDataFunctionsEventSetEdgeBlendingBlackLevelRefRGB>);
    f_RegisterEventFactory(kActSet, CmdEdgeBlendingBlendCurve,
                           &MakeEvent<CDataFunctionsEventSetEdgeBlendingBlendCurve>);
    f_RegisterEventFactory(kActSet, CmdUniformityMode,
                           &MakeEvent<CDataFunctionsEventSetUniformityMode>);
    f_RegisterEventFactory(kActSet, CmdUniformityParameter,
                           &MakeEvent<CDataFunctionsEventSetUniformityParameter>);
    f_RegisterEventFactory(kActSet, CmdUniformityParameterRGB,
                           &MakeEvent<CDataFunctionsEventSetUniformityParameterRGB>);
    f_RegisterEventFactory(kActSet, CmdSaveUniformity,
                           &MakeEvent<CDataFunctionsEventSaveUniformity>);
    f_RegisterEventFactory(kActSet, CmdLoadUniformity,
                           &MakeEvent<CDataFunctionsEventLoadUniformity>);
    f_RegisterEventFactory(kActSet, CmdUniformityGrid,
                           &MakeEvent<CDataFunctionsEventSetUniformityGrid>);
    f_RegisterEventFactory(kActSet, CmdGammaToneMode,
                           &MakeEvent<CDataFunctionsEventSetGammaToneMode>);
    f_RegisterEventFactory(kActSet, CmdGammaToneValue,
                           &MakeEvent<CDataFunctionsEventSetGammaToneValue>);
    f_RegisterEventFactory(kActSet, CmdGammaToneValueRGB,
                           &MakeEvent<CDataFunctionsEventSetGammaToneValueRGB>);
    f_RegisterEventFactory(kActSet, CmdSaveGammaTone, &MakeEvent<CDataFunctionsEventSaveGammaTone>);
    f_RegisterEventFactory(kActSet, CmdLoadGammaTone, &MakeEvent<CDataFunctionsEventLoadGammaTone>);
    f_RegisterEventFactory(kActSet, CmdTestPattern, &MakeEvent<CDataFunctionsEventSetTestPattern>);
    f_RegisterEventFactory(kActSet, CmdMarkerMode, &MakeEvent<CDataFunctionsEventSetMarkerMode>);
    f_RegisterEventFactory(kActSet, CmdProjectorName,
                           &MakeEvent<CDataFunctionsEventSetProjectorName>);

    // Other acts: 8 pairs.
    f_RegisterEventFactory(kActOther, CmdStop, &MakeEvent<CDataFunctionsEventStop>);
    // The log commands use act 0, so a request for them sent with the get or set act does not
    // match these entries.
    f_RegisterEventFactory(kActOther, CmdAddLog, &MakeEvent<CDataFunctionsEventAddLog>);
    f_RegisterEventFactory(kActOther, CmdChangeLogPath,
                           &MakeEvent<CDataFunctionsEventChangeLogPath>);
    f_RegisterEventFactory(kActOther, CmdLogEnable, &MakeEvent<CDataFunctionsEventLogEnable>);
    f_RegisterEventFactory(kActOther, CmdCommandCompleted,
                           &MakeEvent<CDataFunctionsEventCommandCompleted>);
    f_RegisterEventFactory(kActOther, CmdCommandErrorEnd,
                           &MakeEvent<CDataFunctionsEventCommandErrorEnd>);
    // The two schedule notices can be built like any other event, but f_RegisterHandlers adds
    // nothing for their types. Whoever dispatches events must therefore accept a key that has no
    // handler.
    f_RegisterEventFactory(kActOther, CmdCommandCompletedSchedule,
                           &MakeEvent<CDataFunctionsEventCommandCompletedSchedule>);
    f_RegisterEventFactory(kActOther, CmdCommandErrorEndSchedule,
                           &MakeEvent<CDataFunctionsEventCommandErrorEndSchedule>);
}
