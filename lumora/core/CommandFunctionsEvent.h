/*
 * Carries projector requests, and the engine's own signals about them, as plain data objects. Each
 * concrete class derives from CCommandFunctionsEvent, writes its key into ekey in its constructor
 * and adds fields for the values its operation needs. The code that creates an event fills in the
 * shared identifiers and these values; the key then selects the step machine, so key and class
 * have to stay paired for the values to be found. Simple operations are generated by macros, while
 * those with an unusual set of fields are written out by hand.
 */
#pragma once

#include <QList>
#include <QString>

#include "core/EventBase.h"
#include "model/VariantParameter.h"

// Event keys of the command engine. 1 to 6 and 14 belong to the engine
// itself; every other key selects one projector operation's step machine.
namespace CommandEventKey {
// The numbers are written out, so adding or moving a line leaves the other keys unchanged. Two
// enumerators with the same number would still compile, so a new key needs an unused one; 67 is
// the first after the current end. The enum is unscoped, which lets keys convert to integers
// implicitly, and the namespace keeps short names such as Empty out of the global scope.
enum Key {
    // No event class below sets this key, and the value 2 has no name.
    Empty = 1,
    SequenceCompleted = 3,
    OnError = 4,
    NackReceived = 5,
    Canceled = 6,
    SetPower = 7,
    SetInputTerminal = 8,
    SetPictureMute = 9,
    SetSoundMute = 10,
    SetOSDMute = 11,
    SetFreeze = 12,
    SetGain = 13,
    // Sits between the operation keys 7 to 13 and 15 to 66, so a plain range test such as "key >=
    // 7" would wrongly count it as an operation.
    Cancel = 14,
    AllUpdate = 15,
    GetGain = 16,
    GetLampMode = 17,
    GetOrientation = 18,
    GetInstallationPosition = 19,
    SetLampMode = 20,
    SetProjectorName = 21,
    LensControl = 22,
    LensPositionControl = 23,
    LensHomePosition = 24,
    Identification = 25,
    GetShutterMode = 26,
    SetLensMuteOff = 27,
    SetLensMuteOn = 28,
    SetLensCalibration = 29,
    StoreLensPosition = 30,
    MoveLensPosition = 31,
    ResetLensPosition = 32,
    StoreRefLensPosition = 33,
    MoveRefLensPosition = 34,
    ResetRefLensPosition = 35,
    SetLoadBySignal = 36,
    SetForcedMute = 37,
    SetMenuAngle = 38,
    SetOrientation = 39,
    SetEdgeBlendingMode = 40,
    SetEdgeBlendingMarker = 41,
    SetEdgeBlendingControl = 42,
    SetEdgeBlendingRange = 43,
    SetEdgeBlendingPosition = 44,
    SetEdgeBlendingBlackLevel = 45,
    SetEdgeBlendingBlackLevelRefRGB = 46,
    SetEdgeBlendingBlendCurve = 47,
    GetEdgeBlendingRange = 48,
    GetEdgeBlendingBlackLevel = 49,
    SetUniformityMode = 50,
    SetUniformityParameter = 51,
    SetUniformityParameterRGB = 52,
    SaveUniformity = 53,
    LoadUniformity = 54,
    GetUniformityParameter = 55,
    SetUniformityGrid = 56,
    SetGammaToneMode = 57,
    SetGammaToneValue = 58,
    SetGammaToneValueRGB = 59,
    SaveGammaTone = 60,
    LoadGammaTone = 61,
    GetGammaToneValue = 62,
    GetInputTerminal = 63,
    SetTestPattern = 64,
    SetMuteAllSchedule = 65,
    SetMarkerMode = 66,
};
} // namespace CommandEventKey

// The common part of every event of the command engine: after the base's
// identifier (the request's event id) and key, the request's identifiers as
// they travel back in the result signals.
class CCommandFunctionsEvent : public CEventBase
{
public:
    // These fields start as false or zero in engine events as well as operation events. Nothing
    // here copies them from one event to another, so an event that reports on a request has to be
    // given that request's values by its creator. This class leaves ekey alone; only the derived
    // constructors set it.
    bool cache = false;
    int targetID = 0;
    int from = 0;
    int act = 0;
    int cmd = 0;
    int ackKey = 0;
};

// ---- Engine events: built on the stack, never queued.
class CCommandFunctionsEventSequenceCompleted : public CCommandFunctionsEvent
{
public:
    // ekey is inherited, so it can't be set in this class's initializer list. The body assigns it
    // after the base constructors have run, replacing whatever they left there.
    CCommandFunctionsEventSequenceCompleted() { ekey = CommandEventKey::SequenceCompleted; }
};
class CCommandFunctionsEventOnError : public CCommandFunctionsEvent
{
public:
    // The class adds no error code or text; a handler gets the key and the common identifiers
    // only.
    CCommandFunctionsEventOnError() { ekey = CommandEventKey::OnError; }
};
class CCommandFunctionsEventNackReceived : public CCommandFunctionsEvent
{
public:
    CCommandFunctionsEventNackReceived() { ekey = CommandEventKey::NackReceived; }
};
class CCommandFunctionsEventCanceled : public CCommandFunctionsEvent
{
public:
    CCommandFunctionsEventCanceled() { ekey = CommandEventKey::Canceled; }
};
class CCommandFunctionsEventCancel : public CCommandFunctionsEvent
{
public:
    // Key 14, not the 6 of Canceled. Both classes convert to the common base, so the compiler
    // won't notice if one is passed in place of the other.
    CCommandFunctionsEventCancel() { ekey = CommandEventKey::Cancel; }
};

// ---- Operation events, one class per operation key, with the operation's
// ---- values in the order of its enqueue method.

// An operation without values of its own.
#define LUMORA_COMMAND_EVENT_NO_VALUES(Name)                                                       \
    class CCommandFunctionsEvent##Name : public CCommandFunctionsEvent                             \
    {                                                                                              \
    public:                                                                                        \
        CCommandFunctionsEvent##Name() { ekey = CommandEventKey::Name; }                           \
    };

// An operation with one value.
#define LUMORA_COMMAND_EVENT_ONE_VALUE(Name, Type, member)                                         \
    class CCommandFunctionsEvent##Name : public CCommandFunctionsEvent                             \
    {                                                                                              \
    public:                                                                                        \
        CCommandFunctionsEvent##Name() { ekey = CommandEventKey::Name; }                           \
        Type member{};                                                                             \
    };

// Expands to CCommandFunctionsEventSetPower, with key 7 and an unsigned char named power that
// starts at 0. Class name and key both come from the one Name argument, so they can't drift apart,
// and a name without an enumerator doesn't compile. The macro supplies the closing semicolon
// itself.
LUMORA_COMMAND_EVENT_ONE_VALUE(SetPower, unsigned char, power)
LUMORA_COMMAND_EVENT_ONE_VALUE(SetInputTerminal, unsigned char, terminal)
LUMORA_COMMAND_EVENT_ONE_VALUE(SetPictureMute, unsigned char, on)
LUMORA_COMMAND_EVENT_ONE_VALUE(SetSoundMute, unsigned char, on)
LUMORA_COMMAND_EVENT_ONE_VALUE(SetOSDMute, unsigned char, on)
LUMORA_COMMAND_EVENT_ONE_VALUE(SetFreeze, unsigned char, freeze)

class CCommandFunctionsEventSetGain : public CCommandFunctionsEvent
{
public:
    CCommandFunctionsEventSetGain() { ekey = CommandEventKey::SetGain; }
    int gainClass = 0;
    int gainSub = 0;
    // A signed 16-bit field, unlike its int neighbours: it holds -32768 to 32767, and a larger int
    // assigned to it is narrowed.
    short value = 0;
    int relative = 0;
};

// With no fields of its own, the key is the whole request. GetGain on the next line takes a list,
// so one event can name several gains, and the list starts empty.
LUMORA_COMMAND_EVENT_NO_VALUES(AllUpdate)
LUMORA_COMMAND_EVENT_ONE_VALUE(GetGain, QList<int>, gainIds)
LUMORA_COMMAND_EVENT_NO_VALUES(GetLampMode)
LUMORA_COMMAND_EVENT_NO_VALUES(GetOrientation)
LUMORA_COMMAND_EVENT_NO_VALUES(GetInstallationPosition)
LUMORA_COMMAND_EVENT_ONE_VALUE(SetLampMode, int, mode)
LUMORA_COMMAND_EVENT_ONE_VALUE(SetProjectorName, QString, name)

class CCommandFunctionsEventLensControl : public CCommandFunctionsEvent
{
public:
    CCommandFunctionsEventLensControl() { ekey = CommandEventKey::LensControl; }
    int item = 0;
    int drive = 0;
};

class CCommandFunctionsEventLensPositionControl : public CCommandFunctionsEvent
{
public:
    CCommandFunctionsEventLensPositionControl() { ekey = CommandEventKey::LensPositionControl; }
    int item = 0;
    int mode = 0;
    // Signed 16-bit, so negative positions can be expressed down to -32768.
    short position = 0;
};

// Lens mute uses two keys, 27 and 28, one per state, so neither class has a flag; SetPictureMute
// instead has one key and an "on" value. Likewise the plain store, move and reset events carry
// nothing, while their Ref counterparts carry an int.
LUMORA_COMMAND_EVENT_NO_VALUES(LensHomePosition)
LUMORA_COMMAND_EVENT_NO_VALUES(Identification)
LUMORA_COMMAND_EVENT_NO_VALUES(GetShutterMode)
LUMORA_COMMAND_EVENT_NO_VALUES(SetLensMuteOff)
LUMORA_COMMAND_EVENT_NO_VALUES(SetLensMuteOn)
LUMORA_COMMAND_EVENT_NO_VALUES(SetLensCalibration)
LUMORA_COMMAND_EVENT_NO_VALUES(StoreLensPosition)
LUMORA_COMMAND_EVENT_NO_VALUES(MoveLensPosition)
LUMORA_COMMAND_EVENT_NO_VALUES(ResetLensPosition)
LUMORA_COMMAND_EVENT_ONE_VALUE(StoreRefLensPosition, int, value)
LUMORA_COMMAND_EVENT_ONE_VALUE(MoveRefLensPosition, int, value)
LUMORA_COMMAND_EVENT_ONE_VALUE(ResetRefLensPosition, int, value)
LUMORA_COMMAND_EVENT_ONE_VALUE(SetLoadBySignal, int, value)
LUMORA_COMMAND_EVENT_ONE_VALUE(SetForcedMute, int, value)
LUMORA_COMMAND_EVENT_ONE_VALUE(SetMenuAngle, int, angle)
LUMORA_COMMAND_EVENT_ONE_VALUE(SetOrientation, int, orientation)
LUMORA_COMMAND_EVENT_ONE_VALUE(SetEdgeBlendingMode, int, mode)

// Side and value: marker and control.
#define LUMORA_COMMAND_EVENT_SIDE_VALUE(Name)                                                      \
    class CCommandFunctionsEvent##Name : public CCommandFunctionsEvent                             \
    {                                                                                              \
    public:                                                                                        \
        CCommandFunctionsEvent##Name() { ekey = CommandEventKey::Name; }                           \
        int side = 0;                                                                              \
        int value = 0;                                                                             \
    };
LUMORA_COMMAND_EVENT_SIDE_VALUE(SetEdgeBlendingMarker)
LUMORA_COMMAND_EVENT_SIDE_VALUE(SetEdgeBlendingControl)
#undef LUMORA_COMMAND_EVENT_SIDE_VALUE

// Side (or item code, or area), second value and a 16-bit level.
#define LUMORA_COMMAND_EVENT_LEVEL(Name, first, LevelType)                                         \
    class CCommandFunctionsEvent##Name : public CCommandFunctionsEvent                             \
    {                                                                                              \
    public:                                                                                        \
        CCommandFunctionsEvent##Name() { ekey = CommandEventKey::Name; }                           \
        int first = 0;                                                                             \
        int secondValue = 0;                                                                       \
        LevelType level = 0;                                                                       \
    };
LUMORA_COMMAND_EVENT_LEVEL(SetEdgeBlendingRange, side, int)
LUMORA_COMMAND_EVENT_LEVEL(SetEdgeBlendingPosition, side, int)
LUMORA_COMMAND_EVENT_LEVEL(SetEdgeBlendingBlackLevel, itemCode, short)
LUMORA_COMMAND_EVENT_LEVEL(SetEdgeBlendingBlackLevelRefRGB, area, short)
#undef LUMORA_COMMAND_EVENT_LEVEL

LUMORA_COMMAND_EVENT_ONE_VALUE(SetEdgeBlendingBlendCurve, int, curve)
LUMORA_COMMAND_EVENT_ONE_VALUE(GetEdgeBlendingRange, int, side)
LUMORA_COMMAND_EVENT_ONE_VALUE(GetEdgeBlendingBlackLevel, int, itemCode)
LUMORA_COMMAND_EVENT_ONE_VALUE(SetUniformityMode, int, mode)

class CCommandFunctionsEventSetUniformityParameter : public CCommandFunctionsEvent
{
public:
    CCommandFunctionsEventSetUniformityParameter()
    {
        ekey = CommandEventKey::SetUniformityParameter;
    }
    int plane = 0;
    int colour = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Starts empty, and the area starts at zero size, so a default-built event describes no values
    // for no area. QList shares its data between copies until one is changed, which keeps copying
    // a long list cheap.
    QList<CVariantParameter> values;
};

class CCommandFunctionsEventSetUniformityParameterRGB : public CCommandFunctionsEvent
{
public:
    CCommandFunctionsEventSetUniformityParameterRGB()
    {
        ekey = CommandEventKey::SetUniformityParameterRGB;
    }
    // There is no colour field, unlike the single-colour event, because the list holds all three
    // colours. Its length therefore has to be a multiple of three: with 12 entries, 0 to 3 are
    // red, 4 to 7 green and 8 to 11 blue.
    int plane = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Red values, then green, then blue: a third each.
    QList<CVariantParameter> values;
};

LUMORA_COMMAND_EVENT_ONE_VALUE(SaveUniformity, int, table)
LUMORA_COMMAND_EVENT_ONE_VALUE(LoadUniformity, int, table)

class CCommandFunctionsEventGetUniformityParameter : public CCommandFunctionsEvent
{
public:
    CCommandFunctionsEventGetUniformityParameter()
    {
        ekey = CommandEventKey::GetUniformityParameter;
    }
    // Plane, colour and area match the setter's fields, but there is no list, so the values read
    // can't travel back in this event.
    int plane = 0;
    int colour = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class CCommandFunctionsEventSetUniformityGrid : public CCommandFunctionsEvent
{
public:
    CCommandFunctionsEventSetUniformityGrid() { ekey = CommandEventKey::SetUniformityGrid; }
    // The colour below is packed into one int: red 255, green 128 and blue 0 give 0xFF8000, or
    // 16744448.
    int gridMode = 0;
    // 24-bit colour: red in bits 16..23, green 8..15, blue 0..7.
    int gridColour = 0;
};

LUMORA_COMMAND_EVENT_ONE_VALUE(SetGammaToneMode, int, mode)

class CCommandFunctionsEventSetGammaToneValue : public CCommandFunctionsEvent
{
public:
    CCommandFunctionsEventSetGammaToneValue() { ekey = CommandEventKey::SetGammaToneValue; }
    // The names give only the position in the enqueue method's argument order, so swapping two of
    // them compiles silently.
    int value1 = 0;
    int value2 = 0;
    short value3 = 0;
};

class CCommandFunctionsEventSetGammaToneValueRGB : public CCommandFunctionsEvent
{
public:
    CCommandFunctionsEventSetGammaToneValueRGB() { ekey = CommandEventKey::SetGammaToneValueRGB; }
    int value1 = 0;
    int value2 = 0;
    // An int here, whereas value3 of SetGammaToneValue is a short: 40000 fits this field but not
    // that one.
    int value3 = 0;
    int value4 = 0;
};

LUMORA_COMMAND_EVENT_ONE_VALUE(SaveGammaTone, int, table)
LUMORA_COMMAND_EVENT_ONE_VALUE(LoadGammaTone, int, table)

class CCommandFunctionsEventGetGammaToneValue : public CCommandFunctionsEvent
{
public:
    CCommandFunctionsEventGetGammaToneValue() { ekey = CommandEventKey::GetGammaToneValue; }
    int value1 = 0;
    // The short comes second here, while value2 of the setter is an int.
    short value2 = 0;
};

LUMORA_COMMAND_EVENT_NO_VALUES(GetInputTerminal)

class CCommandFunctionsEventSetTestPattern : public CCommandFunctionsEvent
{
public:
    CCommandFunctionsEventSetTestPattern() { ekey = CommandEventKey::SetTestPattern; }
    int value1 = 0;
    int value2 = 0;
    int value3 = 0;
    int value4 = 0;
};

// Further macro-built events have to go above the #undef lines below, which keep the macro names
// from reaching files that include this header.
LUMORA_COMMAND_EVENT_ONE_VALUE(SetMuteAllSchedule, unsigned char, value)
LUMORA_COMMAND_EVENT_ONE_VALUE(SetMarkerMode, int, mode)

#undef LUMORA_COMMAND_EVENT_NO_VALUES
#undef LUMORA_COMMAND_EVENT_ONE_VALUE
