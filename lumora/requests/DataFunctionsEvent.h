/*
 * Turns the untyped parameter list of a request into typed events, one class per kind of request.
 * Each class sets its key in its constructor and reads its own fields in TakeValues, and the
 * request layer then finds the handler by that key. The targets and identifiers common to all
 * requests sit in the base class CDataFunctionsEvent. TakeValues does not check the list length,
 * so it has to be called through f_TakeValuesIfPresent or after an equal check against ValueCount.
 * Macros generate the plain classes and are undefined at the end, so that only the classes reach
 * the including files.
 */
#pragma once

#include <QList>
#include <QString>

#include "core/EventBase.h"
#include "core/TransportLogItem.h"
#include "model/VariantParameter.h"

// Event keys of the request layer: the key of a request event selects its
// handler. 74 is not used; 82 and 83 have no handler.
namespace DataEventKey {
// These are not command numbers: adding a log entry is command 178 but key 75. Values must stay
// unique, because the handler table holds one handler per key and a second insert replaces the
// first. The enum is unscoped on purpose of use: its values convert to the int constant Key of
// each class without a cast.
enum Key {
    SetPower = 2,
    SetInputTerminal = 3,
    SetPictureMute = 4,
    SetSoundMute = 5,
    SetOSDMute = 6,
    SetFreeze = 7,
    AutoAllUpdate = 8,
    GetAllGain = 9,
    GetGain = 10,
    // The reads from here to GetVolume carry no values, so which gain is meant depends on the key
    // alone. GetGain above instead takes the gain class and sub-code from the request.
    GetBrightness = 11,
    GetContrast = 12,
    GetSharpness = 13,
    GetHue = 14,
    GetColor = 15,
    GetVolume = 16,
    GetLampMode = 17,
    GetOrientation = 18,
    GetInstallationPosition = 19,
    // Carries class and sub-code in the request, while the six writes after it, SetBrightness to
    // SetVolume, carry only the relative flag and the value.
    SetGain = 20,
    SetBrightness = 21,
    SetContrast = 22,
    SetSharpness = 23,
    SetHue = 24,
    SetColor = 25,
    SetVolume = 26,
    SetLampMode = 27,
    SetProjectorName = 28,
    LensControl = 29,
    LensPositionControl = 30,
    LensHomePosition = 31,
    Identification = 32,
    GetShutterMode = 33,
    SetLensMuteOff = 34,
    SetLensMuteOn = 35,
    SetLensCalibration = 36,
    StoreLensPosition = 37,
    MoveLensPosition = 38,
    ResetLensPosition = 39,
    StoreRefLensPosition = 40,
    MoveRefLensPosition = 41,
    ResetRefLensPosition = 42,
    SetLoadBySignal = 43,
    SetForcedMute = 44,
    SetMenuAngle = 45,
    SetOrientation = 46,
    SetEdgeBlendingMode = 47,
    SetEdgeBlendingMarker = 48,
    SetEdgeBlendingControl = 49,
    SetEdgeBlendingRange = 50,
    SetEdgeBlendingPosition = 51,
    SetEdgeBlendingBlackLevel = 52,
    SetEdgeBlendingBlackLevelRefRGB = 53,
    SetEdgeBlendingBlendCurve = 54,
    GetEdgeBlendingRange = 55,
    GetEdgeBlendingBlackLevel = 56,
    SetUniformityMode = 57,
    SetUniformityParameter = 58,
    SetUniformityParameterRGB = 59,
    SaveUniformity = 60,
    LoadUniformity = 61,
    GetUniformityParameter = 62,
    SetUniformityGrid = 63,
    SetGammaToneMode = 64,
    SetGammaToneValue = 65,
    SetGammaToneValueRGB = 66,
    SaveGammaTone = 67,
    LoadGammaTone = 68,
    GetGammaToneValue = 69,
    GetInputTerminal = 70,
    SetTestPattern = 71,
    SetMarkerMode = 72,
    Stop = 73,
    // The three log keys matter only for requests that are dispatched. A log command marked for
    // local completion is selected by its command number and never looks up a handler.
    AddLog = 75,
    ChangeLogPath = 76,
    LogEnable = 77,
    CommandCompleted = 78,
    CommandErrorEnd = 79,
    // Events with this key and the next can be built, but the handler lookup finds nothing, so
    // Request returns RequestDone without further effect.
    CommandCompletedSchedule = 82,
    CommandErrorEndSchedule = 83,
};
} // namespace DataEventKey

// The common part of every request event: the request's targets and
// identifiers. The base's identifier stays 0; its key selects the handler.
class CDataFunctionsEvent : public CEventBase
{
public:
    // Copy of the request's target ids, in request order.
    QList<int> targets;
    bool cache = false;
    // Sender 0 to 10.
    int from = 0;
    // 0 other, 1 GET, 2 SET.
    int act = 0;
    // Command number 0 to 191.
    int cmd = 0;
    // Chosen by the requester to recognise the answer: the layer hands the request's key back with
    // AckEndReceived.
    int ackKey = 0;
};

// Every request event class below declares, for the request layer's
// factory:
//   Key          its event key
//   ValueCount   how many entries of the parameter list it reads; with a
//                shorter list it reads none and keeps its defaults
//   LogName()    the name written by the enqueue log line
//   TakeValues() reads its values from a list of at least ValueCount
//                entries

// Reads the first entries of a list as ints into the fields, in order.
template <class... Fields>
void f_TakeInts(const QList<CVariantParameter>& p, Fields&... fields)
{
    // The comma fold runs from left to right, so the index and the fields advance together: for
    // fields a and b, a gets entry 0 and b entry 1. QList::at does not report a missing entry to
    // the caller, so the list must already be known to hold one entry per field.
    int index = 0;
    ((fields = p.at(index++).GetInt()), ...);
}

// An event's values from a request's list; a list shorter than the event
// reads leaves the event's defaults.
template <class E>
void f_TakeValuesIfPresent(E& event, const QList<CVariantParameter>& params)
{
    // It is all or nothing: a list of one entry for an event that reads two leaves both fields at
    // their defaults, not just the second. Longer lists are accepted, and the extra entries are
    // ignored unless the event collects them, as the two uniformity writes do.
    if (params.size() >= E::ValueCount)
        event.TakeValues(params);
}

// Name is pasted into the constructor's name, so it must match the class it is used in. The macro
// leaves the access at public, which the fields and TakeValues written after it rely on.
// ValueCount is a compile-time constant so that templates can read it as E::ValueCount without an
// object.
#define LUMORA_DATA_EVENT_HEAD(Name, KeyValue, Text, Count)                                        \
public:                                                                                            \
    static constexpr int Key = KeyValue;                                                           \
    static constexpr int ValueCount = Count;                                                       \
    static const char* LogName() { return Text; }                                                 \
    CDataFunctionsEvent##Name() { ekey = Key; }

// A request without values.
#define LUMORA_DATA_EVENT_NO_VALUES(Name, Text)                                                    \
    class CDataFunctionsEvent##Name : public CDataFunctionsEvent                                   \
    {                                                                                              \
        LUMORA_DATA_EVENT_HEAD(Name, DataEventKey::Name, Text, 0)                                  \
        void TakeValues(const QList<CVariantParameter>&) {}                                        \
    };

// Requests with one to four int values, P0 onwards.
#define LUMORA_DATA_EVENT_INT1(Name, Text, a)                                                      \
    class CDataFunctionsEvent##Name : public CDataFunctionsEvent                                   \
    {                                                                                              \
        LUMORA_DATA_EVENT_HEAD(Name, DataEventKey::Name, Text, 1)                                  \
        int a = 0;                                                                                 \
        void TakeValues(const QList<CVariantParameter>& p) { a = p.at(0).GetInt(); }               \
    };

// The arguments after the text become the field names, and their order is the order of the list
// entries. GetGain below, with gainClass and gainSub, reads gainClass from entry 0 and gainSub
// from entry 1.
#define LUMORA_DATA_EVENT_INT2(Name, Text, a, b)                                                   \
    class CDataFunctionsEvent##Name : public CDataFunctionsEvent                                   \
    {                                                                                              \
        LUMORA_DATA_EVENT_HEAD(Name, DataEventKey::Name, Text, 2)                                  \
        int a = 0;                                                                                 \
        int b = 0;                                                                                 \
        void TakeValues(const QList<CVariantParameter>& p) { f_TakeInts(p, a, b); }                \
    };

// Needs three entries; with two, a, b and c all remain 0, and a handler cannot tell that from a
// request that sent three zeros.
#define LUMORA_DATA_EVENT_INT3(Name, Text, a, b, c)                                                \
    class CDataFunctionsEvent##Name : public CDataFunctionsEvent                                   \
    {                                                                                              \
        LUMORA_DATA_EVENT_HEAD(Name, DataEventKey::Name, Text, 3)                                  \
        int a = 0;                                                                                 \
        int b = 0;                                                                                 \
        int c = 0;                                                                                 \
        void TakeValues(const QList<CVariantParameter>& p) { f_TakeInts(p, a, b, c); }             \
    };

// Reads entries 0 to 3 as ints. A value that has to be read with GetShort needs the variant below
// or a class written out by hand.
#define LUMORA_DATA_EVENT_INT4(Name, Text, a, b, c, d)                                             \
    class CDataFunctionsEvent##Name : public CDataFunctionsEvent                                   \
    {                                                                                              \
        LUMORA_DATA_EVENT_HEAD(Name, DataEventKey::Name, Text, 4)                                  \
        int a = 0;                                                                                 \
        int b = 0;                                                                                 \
        int c = 0;                                                                                 \
        int d = 0;                                                                                 \
        void TakeValues(const QList<CVariantParameter>& p) { f_TakeInts(p, a, b, c, d); }          \
    };

// Two ints and a signed 16-bit level.
#define LUMORA_DATA_EVENT_INT2_SHORT(Name, Text, a, b, c)                                          \
    class CDataFunctionsEvent##Name : public CDataFunctionsEvent                                   \
    {                                                                                              \
        LUMORA_DATA_EVENT_HEAD(Name, DataEventKey::Name, Text, 3)                                  \
        int a = 0;                                                                                 \
        int b = 0;                                                                                 \
        int c = 0;                                                                                 \
        void TakeValues(const QList<CVariantParameter>& p)                                         \
        {                                                                                          \
            f_TakeInts(p, a, b);                                                                   \
            c = p.at(2).GetShort();                                                                \
        }                                                                                          \
    };

// ---- GET (act 1).
LUMORA_DATA_EVENT_NO_VALUES(AutoAllUpdate, "(GET)Auto All Update")
LUMORA_DATA_EVENT_NO_VALUES(GetAllGain, "(GET)AllGain")
LUMORA_DATA_EVENT_INT2(GetGain, "(GET)AllGain", gainClass, gainSub)
LUMORA_DATA_EVENT_NO_VALUES(GetContrast, "(GET)Contrast")
LUMORA_DATA_EVENT_NO_VALUES(GetBrightness, "(GET)Brightness")
LUMORA_DATA_EVENT_NO_VALUES(GetSharpness, "()GetSharpness")
LUMORA_DATA_EVENT_NO_VALUES(GetColor, "(GET)Color")
LUMORA_DATA_EVENT_NO_VALUES(GetHue, "(GET)Hue")
LUMORA_DATA_EVENT_NO_VALUES(GetVolume, "(GET)Volume")
LUMORA_DATA_EVENT_NO_VALUES(GetLampMode, "(GET)LampMode")
LUMORA_DATA_EVENT_NO_VALUES(GetOrientation, "(GET)Orientation")
LUMORA_DATA_EVENT_NO_VALUES(GetInstallationPosition, "(GET)InstallationPosition")
LUMORA_DATA_EVENT_NO_VALUES(GetShutterMode, "(GET)ShutterMode")
LUMORA_DATA_EVENT_INT1(GetEdgeBlendingRange, "(GET)EdgeBlendingRange", side)
LUMORA_DATA_EVENT_INT1(GetEdgeBlendingBlackLevel, "(GET)EdgeBlendingBlackLevel", itemCode)
LUMORA_DATA_EVENT_INT2(GetGammaToneValue, "(GET)GammaToneValue", point, channel)
LUMORA_DATA_EVENT_NO_VALUES(GetInputTerminal, "(GET)InputTerminal")

// Shared by GET 121 and GET 169.
class CDataFunctionsEventGetUniformityParameter : public CDataFunctionsEvent
{
    // All six entries are required: a list of five leaves every field at 0, including width and
    // height.
    LUMORA_DATA_EVENT_HEAD(GetUniformityParameter, DataEventKey::GetUniformityParameter,
                           "(GET)UniformityParameter", 6)
    int plane = 0;
    // Sits at entry 1, ahead of x. The RGB write further down has no such field, so its later
    // entries lie one place earlier.
    int colour = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    void TakeValues(const QList<CVariantParameter>& p)
    {
        // The argument order is the list order. All fields are ints, so swapping two of them still
        // compiles and silently exchanges their values.
        f_TakeInts(p, plane, colour, x, y, width, height);
    }
};

// ---- SET (act 2).
LUMORA_DATA_EVENT_INT1(SetPower, "(SET)Power", power)
LUMORA_DATA_EVENT_INT1(SetInputTerminal, "(SET)InputTerminal", terminal)
LUMORA_DATA_EVENT_INT1(SetSoundMute, "(SET)SoundMute", on)
LUMORA_DATA_EVENT_INT1(SetPictureMute, "(SET)PictureMute", on)
LUMORA_DATA_EVENT_INT1(SetOSDMute, "(SET)OSDMute", on)
LUMORA_DATA_EVENT_INT1(SetFreeze, "(SET)Freeze", freeze)

// Relative flag, gain class, sub-code, then the signed 16-bit value.
class CDataFunctionsEventSetGain : public CDataFunctionsEvent
{
    // The relative flag comes first here, which puts the class at entry 1 and the sub-code at
    // entry 2. GetGain starts with the class at entry 0, so the two lists cannot be built alike.
    LUMORA_DATA_EVENT_HEAD(SetGain, DataEventKey::SetGain, "(SET)Gain", 4)
    int relative = 0;
    int gainClass = 0;
    int gainSub = 0;
    // Kept as an int although it is read as a short; widening a signed value keeps its sign.
    int value = 0;
    void TakeValues(const QList<CVariantParameter>& p)
    {
        // Takes entries 0 to 2 and leaves entry 3 for the GetShort read. A list of 1, 2, 3, -10
        // gives relative 1, gainClass 2, gainSub 3 and value -10.
        f_TakeInts(p, relative, gainClass, gainSub);
        value = p.at(3).GetShort();
    }
};

// The single gain writes: relative flag and value; class and sub-code come
// with the request kind.
LUMORA_DATA_EVENT_INT2(SetContrast, "(SET)Contrast", relative, value)
LUMORA_DATA_EVENT_INT2(SetBrightness, "(SET)Brightness", relative, value)
LUMORA_DATA_EVENT_INT2(SetSharpness, "(SET)Sharpness", relative, value)
LUMORA_DATA_EVENT_INT2(SetColor, "(SET)Color", relative, value)
LUMORA_DATA_EVENT_INT2(SetHue, "(SET)Hue", relative, value)
LUMORA_DATA_EVENT_INT2(SetVolume, "(SET)Volume", relative, value)

class CDataFunctionsEventLensControl : public CDataFunctionsEvent
{
    // Written out instead of generated because the two entries are read differently: item with
    // GetInt and drive with GetShort, where the two-int macro would read both with GetInt.
    LUMORA_DATA_EVENT_HEAD(LensControl, DataEventKey::LensControl, "(SET)LensControl", 2)
    int item = 0;
    // Signed, so negative values are possible; 0 is also what a list shorter than two entries
    // leaves.
    int drive = 0;
    void TakeValues(const QList<CVariantParameter>& p)
    {
        item = p.at(0).GetInt();
        drive = p.at(1).GetShort();
    }
};

// The names map to entries 0, 1 and 2 in this order, and only the last, position, is read with
// GetShort. Moving a name to another place would change both its entry and the way it is read.
LUMORA_DATA_EVENT_INT2_SHORT(LensPositionControl, "(SET)LensPositionControl", item, mode, position)
LUMORA_DATA_EVENT_NO_VALUES(LensHomePosition, "(SET)LensHomePosition")
LUMORA_DATA_EVENT_INT1(SetLampMode, "(SET)LampMode", mode)
LUMORA_DATA_EVENT_NO_VALUES(Identification, "(SET)Identification")
LUMORA_DATA_EVENT_NO_VALUES(SetLensMuteOff, "(SET)LensMuteOff")
LUMORA_DATA_EVENT_NO_VALUES(SetLensMuteOn, "(SET)LensMuteOn")
LUMORA_DATA_EVENT_NO_VALUES(SetLensCalibration, "(SET)LensCalibration")
LUMORA_DATA_EVENT_NO_VALUES(StoreLensPosition, "(SET)StoreLensPosition")
LUMORA_DATA_EVENT_NO_VALUES(MoveLensPosition, "(SET)MoveLensPosition")
LUMORA_DATA_EVENT_NO_VALUES(ResetLensPosition, "(SET)ResetLensPosition")
LUMORA_DATA_EVENT_INT1(StoreRefLensPosition, "(SET)StoreRefLensPosition", value)
LUMORA_DATA_EVENT_INT1(MoveRefLensPosition, "(SET)MoveRefLensPosition", value)
LUMORA_DATA_EVENT_INT1(ResetRefLensPosition, "(SET)ResetRefLensPosition", value)
LUMORA_DATA_EVENT_INT1(SetLoadBySignal, "(SET)LoadBySignal", value)
LUMORA_DATA_EVENT_INT1(SetForcedMute, "(SET)ForcedMute", value)
LUMORA_DATA_EVENT_INT1(SetMenuAngle, "(SET)MenuAngle", angle)
LUMORA_DATA_EVENT_INT1(SetOrientation, "(SET)Orientation", orientation)
LUMORA_DATA_EVENT_INT1(SetEdgeBlendingMode, "(SET)EdgeBlendingMode", mode)
LUMORA_DATA_EVENT_INT2(SetEdgeBlendingMarker, "(SET)EdgeBlendingMarker", side, value)
LUMORA_DATA_EVENT_INT2(SetEdgeBlendingControl, "(SET)EdgeBlendingControl", side, value)
LUMORA_DATA_EVENT_INT3(SetEdgeBlendingRange, "(SET)EdgeBlendingRange", side, secondValue, level)
LUMORA_DATA_EVENT_INT3(SetEdgeBlendingPosition, "(SET)EdgeBlendingPosition", side, secondValue,
                       level)
LUMORA_DATA_EVENT_INT2_SHORT(SetEdgeBlendingBlackLevel, "(SET)EdgeBlendingBlackLevel", itemCode,
                             secondValue, level)
LUMORA_DATA_EVENT_INT2_SHORT(SetEdgeBlendingBlackLevelRefRGB, "(SET)EdgeBlendingBlackLevelRefRGB",
                             area, secondValue, level)
LUMORA_DATA_EVENT_INT1(SetEdgeBlendingBlendCurve, "(SET)EdgeBlendingBlendCurve", curve)
LUMORA_DATA_EVENT_INT1(SetUniformityMode, "(SET)UniformityMode", mode)

// Six values, then every further entry of the request as the value list.
class CDataFunctionsEventSetUniformityParameter : public CDataFunctionsEvent
{
    // The count of 7 is the six fixed entries plus at least one value. A request with only the six
    // fixed entries therefore reads nothing, and the fixed fields stay 0 as well.
    LUMORA_DATA_EVENT_HEAD(SetUniformityParameter, DataEventKey::SetUniformityParameter,
                           "(SET)UniformityParameter", 7)
    int plane = 0;
    int colour = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Holds variants rather than ints, so their conversion is left to whoever uses them.
    QList<CVariantParameter> values;
    void TakeValues(const QList<CVariantParameter>& p)
    {
        f_TakeInts(p, plane, colour, x, y, width, height);
        // Copies from entry 6 to the end, so a list of 30 entries gives 24 values. The start index
        // must equal the number of fields read above; a new fixed field means raising this index
        // and ValueCount together.
        values = p.mid(6);
    }
};

// Five values, then every further entry (red, green, blue thirds).
class CDataFunctionsEventSetUniformityParameterRGB : public CDataFunctionsEvent
{
    // One entry fewer than the single-colour write, because no colour is named: five fixed entries
    // plus at least one value.
    LUMORA_DATA_EVENT_HEAD(SetUniformityParameterRGB, DataEventKey::SetUniformityParameterRGB,
                           "(SET)UniformityParameter", 6)
    int plane = 0;
    // Entry 1 here, but entry 2 in the single-colour write.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // The three colours follow one another in this one list, so its order carries the meaning and
    // has to be kept when it is passed on.
    QList<CVariantParameter> values;
    void TakeValues(const QList<CVariantParameter>& p)
    {
        f_TakeInts(p, plane, x, y, width, height);
        // Starts right after the five fixed entries. A list of 17 entries gives 12 values, which
        // makes four per colour: 0 to 3 red, 4 to 7 green and 8 to 11 blue.
        values = p.mid(5);
    }
};

// Saving and loading name the table in the same way, by entry 0. An empty list leaves table at 0,
// the same as an explicit 0.
LUMORA_DATA_EVENT_INT1(SaveUniformity, "(SET)SaveUniformity", table)
LUMORA_DATA_EVENT_INT1(LoadUniformity, "(SET)LoadUniformity", table)
LUMORA_DATA_EVENT_INT2(SetUniformityGrid, "(SET)UniformityGrid", gridMode, gridColour)
LUMORA_DATA_EVENT_INT1(SetGammaToneMode, "(SET)GammaToneMode", mode)
// Value, point, channel: the order the engine's single-channel set takes.
LUMORA_DATA_EVENT_INT3(SetGammaToneValue, "(SET)GammaToneValue", value, point, channel)
LUMORA_DATA_EVENT_INT4(SetGammaToneValueRGB, "(SET)GammaToneValueRGB", value1, value2, value3,
                       value4)
LUMORA_DATA_EVENT_INT1(SaveGammaTone, "(SET)SaveGammaTone", table)
LUMORA_DATA_EVENT_INT1(LoadGammaTone, "(SET)LoadGammaTone", table)
LUMORA_DATA_EVENT_INT4(SetTestPattern, "(SET)TestPattern", value1, value2, value3, value4)
LUMORA_DATA_EVENT_INT1(SetMarkerMode, "(SET)MarkerMode", mode)

// The name of P0; empty when the request has no entry.
class CDataFunctionsEventSetProjectorName : public CDataFunctionsEvent
{
    LUMORA_DATA_EVENT_HEAD(SetProjectorName, DataEventKey::SetProjectorName, "(SET)ProjectorName",
                           1)
    QString name;
    // An entry that holds empty text gives the same result as a missing one, so an empty name
    // alone does not show which of the two was sent.
    void TakeValues(const QList<CVariantParameter>& p) { name = p.at(0).GetString(); }
};

// ---- Other acts (act 0).
LUMORA_DATA_EVENT_NO_VALUES(Stop, "Stop")

// A log entry from P0 (time), P1 (kind), P2 (target), P3 (bytes) and P4
// (length). Without five entries it carries a fresh entry: now, kind 0,
// nothing else.
class CDataFunctionsEventAddLog : public CDataFunctionsEvent
{
    // The default entry is stamped anew for each event as it is constructed, not once for the
    // class. Four entries are treated like none: the stamped entry stays as it is and the four are
    // not used.
    LUMORA_DATA_EVENT_HEAD(AddLog, DataEventKey::AddLog, "(ADD)Log", 5)
    CTransportLogItem item = CTransportLogItem::Stamped();
    void TakeValues(const QList<CVariantParameter>& p)
    {
        // Each entry is read with the getter of its own type, so the caller has to build the list
        // in exactly this order: date and time, int, text, bytes, int.
        item.Set(p.at(0).GetDateTime(), p.at(1).GetInt(), p.at(2).GetString(),
                 p.at(3).GetByteArray(), p.at(4).GetInt());
    }
};

// The log folder of P0; empty when the request has no entry.
class CDataFunctionsEventChangeLogPath : public CDataFunctionsEvent
{
    // Local completion builds this event on the stack and passes folder to the log even when the
    // list was empty. Only a missing list leaves the log's folder untouched.
    LUMORA_DATA_EVENT_HEAD(ChangeLogPath, DataEventKey::ChangeLogPath, "(Change)LogPath", 1)
    QString folder;
    void TakeValues(const QList<CVariantParameter>& p) { folder = p.at(0).GetString(); }
};

// The log switch of P0; off when the request has no entry.
class CDataFunctionsEventLogEnable : public CDataFunctionsEvent
{
    // In local completion an empty list therefore switches the log off, because the default false
    // is passed on, while a null list changes nothing.
    LUMORA_DATA_EVENT_HEAD(LogEnable, DataEventKey::LogEnable, "LogEnable", 1)
    bool enabled = false;
    void TakeValues(const QList<CVariantParameter>& p) { enabled = p.at(0).GetBool(); }
};

// The four completion events differ in how many ints they carry: one, two, three and four. The
// first two have handlers; the two schedule forms after them exist as classes and keys only.
LUMORA_DATA_EVENT_INT1(CommandCompleted, "CommandCompleted", value1)
LUMORA_DATA_EVENT_INT2(CommandErrorEnd, "CommandErrorEnd", value1, value2)
LUMORA_DATA_EVENT_INT3(CommandCompletedSchedule, "CommandCompletedSchedule", value1, value2,
                       value3)
LUMORA_DATA_EVENT_INT4(CommandErrorEndSchedule, "CommandErrorEndSchedule", value1, value2, value3,
                       value4)

#undef LUMORA_DATA_EVENT_HEAD
#undef LUMORA_DATA_EVENT_NO_VALUES
#undef LUMORA_DATA_EVENT_INT1
#undef LUMORA_DATA_EVENT_INT2
#undef LUMORA_DATA_EVENT_INT3
#undef LUMORA_DATA_EVENT_INT4
#undef LUMORA_DATA_EVENT_INT2_SHORT
