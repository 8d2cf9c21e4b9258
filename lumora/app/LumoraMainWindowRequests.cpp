// Command dispatch: SendCommand, the two refresh helpers, the delay queue's
// entry and the request slots. Every request slot is one row of
// kRequestTable (command, act, parameter builder, follow-up); the slot only
// gathers its arguments and hands the row to f_Dispatch.

#include "app/LumoraMainWindow.h"

#include "base/DebugLog.h"
#include "base/ExceptionLog.h"
#include "base/GainId.h"
#include "base/MsecTick.h"
#include "base/RequestCommand.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"
#include "model/VariantParameter.h"
#include "platform/Clock.h"
#include "requests/CreateDemoData.h"
#include "requests/DataFunctions.h"
#include "store/LumoraData.h"

#include <initializer_list>
#include <memory>

namespace {

// Turns typed user requests into numbered projector commands and passes them to the data thread. A
// slot's arguments go through a table row's builder, which makes the parameter list. The
// dispatcher then hands out an acknowledge key, sends the command, and runs the row's follow-up: a
// refresh, a queued refresh or a memory load. Sending comes before the follow-up, because the
// follow-up asks for state that the command may have changed. Both paths, direct refresh and table
// dispatch, meet in one send method, where demo handling and recording also happen. Delayed
// refreshes share one queue and one timer, and the queue keeps the target list pointers it is
// given.
constexpr int kActGet = 1;
constexpr int kFromShell = 1;

} // namespace

// The single way out to the data thread. Returns what the thread's Request returns, or 0 when the
// data store or the thread is missing or an exception was caught and logged. A caller therefore
// can't tell these failures apart from a Request that itself gives 0.
int LumoraMainWindow::SendCommand(int command, QList<CVariantParameter>* params, int from, int act,
                                  QList<int>* targets, int ackKey, bool cache, bool log)
{
    try {
        if (targets)
            LUMORA_DEBUG("LumoraMain::SendCommand command[%d] targetCnt[%d]", command,
                         int(targets->size()));
        else
            LUMORA_DEBUG("LumoraMain::SendCommand command[%d]", command);
        // Must come before the demo branch and the final call, which use both pointers. A request
        // dropped here is not recorded either.
        if (!m_LumoraData || !m_DataThread)
            return 0;

        // Demo mode and offline mode must both be on and a demo object must exist. The demo object
        // gets the current data store first, so that its command handling works on that store.
        // There is no return after this block: the request is still recorded and passed to the
        // thread below.
        if (m_LumoraData->m_DemoMode && m_LumoraData->m_OfflineMode && m_DemoData) {
            LUMORA_DEBUG("LumoraMain::SendCommand OfflineMode");
            m_DemoData->SetLumoraData(m_LumoraData);
            m_DemoData->SendCommand(command, params, from, act, targets, ackKey, cache, log);
            // Posted after the demo object has handled the command, with an empty text and 0 as
            // the result.
            m_DataThread->SetLocalResult(command, QString(), 0);
        }
        // The recorder sees the request just before the thread does. The values are copied into
        // the record, so the recorder can keep them after the parameter and target lists are gone.
        if (m_RequestRecorder) {
            CSentRequest sent;
            sent.command = command;
            // Keeps a null list distinct from an empty one, since sent.params is empty in both
            // cases. The rows of kRequestTable use both forms.
            sent.hasParams = params != nullptr;
            if (params) {
                for (const CVariantParameter& value : *params)
                    sent.params << value.GetInt();
                // first() needs a non-empty list, hence the test. The text comes from the first
                // parameter alone, which is where the projector name row puts its string.
                if (!params->isEmpty())
                    sent.text = params->first().GetString();
            }
            sent.from = from;
            sent.act = act;
            sent.hasTargets = targets != nullptr;
            if (targets)
                sent.targets = *targets;
            sent.ackKey = ackKey;
            sent.cache = cache;
            sent.log = log;
            m_RequestRecorder(sent);
        }
        return m_DataThread->Request(command, params, from, act, targets, ackKey, cache, log);
    } LUMORA_CATCH_AND_LOG
    return 0;
}

// Asks the given targets for a full update. A key is made only when the caller passed a place for
// it and the data store exists; otherwise the request goes out with key 0. Follow-ups pass null
// here, so their refreshes carry no key of their own.
int LumoraMainWindow::f_RefreshProjectors(QList<int>* targets, int* ackKey)
{
    try {
        int key = 0;
        if (ackKey && m_LumoraData) {
            // The key is written to the caller before the command is sent, so it is already in
            // place while SendCommand runs.
            key = m_LumoraData->NewAckKey();
            *ackKey = key;
        }
        return SendCommand(CmdAllUpdate, nullptr, kFromShell, kActGet, targets, key, false, true);
    } LUMORA_CATCH_AND_LOG
    return 0;
}

// Refreshes the projectors whose ids are the map's keys; the records themselves are not read. QMap
// iterates in key order, so keys 7, 2 and 5 give the list 2, 5, 7. A null or empty map sends
// nothing and leaves *ackKey as it was.
void LumoraMainWindow::f_RefreshAllProjectors(QMap<int, CProjectorData*>* map, int* ackKey)
{
    try {
        if (!map || map->isEmpty())
            return;
        QList<int> ids;
        for (auto it = map->cbegin(); it != map->cend(); ++it)
            ids << it.key();
        f_RefreshProjectors(&ids, ackKey);
    } LUMORA_CATCH_AND_LOG
}

// ---- The request table.

// The arguments of one request signal after the target list and before
// the key pointer: numbers and flags in order, the one text, the lists.
struct LumoraMainWindow::CSlotArgs
{
    // Numbers in the order the slot lists them. Builders address them by position, so the order
    // here and in the row's builder must change together. A bool arrives as 0 or 1.
    QVector<int> v;
    QString text;
    // Borrowed pointers, not copies: the lists must stay alive until the builder has run. An entry
    // may be null.
    QVector<const QList<int>*> lists;

    // The default argument lets a slot without values pass {}. A single value such as CSlotArgs{0}
    // makes a list holding one 0, not an empty one.
    CSlotArgs(std::initializer_list<int> values = {}) : v(values) {}
    // QVector::value gives 0 for an index outside the list instead of failing. A builder that
    // reads a position the slot did not fill therefore works with 0, and a wrong index shows up as
    // a wrong value rather than a crash.
    int operator[](int i) const { return v.value(i); }
};

namespace {

// Whether the command goes out with no list (Null), with a list left empty, or with a list the
// builder fills. f_Dispatch creates the list for both Empty and List; what tells them apart is
// that the Empty rows have no builder.
enum class EParams { Null, Empty, List };

// What f_RunFollowUp does after the command was sent. The conditional kinds test the first value
// the slot passed, not the first parameter that the builder produced.
enum class EFollow {
    None,
    // Refresh of the same targets, no key.
    Refresh,
    // Refresh when the first value is 1.
    RefreshIfOne,
    // The targets refreshed after the delayed-request length (the queue
    // takes the list).
    Delay,
    // Delay, and for a power-on the sleeping ones once more later.
    Power,
    // The load of memory 0 when the first value is 1.
    LoadUniformityIfOne,
    // Works as the uniformity case above, but through the gamma tone load row.
    LoadGammaIfOne,
    // The load of the memory just saved.
    LoadUniformitySame,
    // Uses the first slot value as the memory number, so the save row must keep that number in
    // first place.
    LoadGammaSame,
};

using CVariantList = QList<CVariantParameter>;
using CArgs = LumoraMainWindow::CSlotArgs;

// Adds each number as its own parameter, behind what the list already holds. Builders can
// therefore call it several times to compose one list, and the order of the calls is the order
// sent.
void Append(CVariantList* params, std::initializer_list<int> values)
{
    for (int value : values) {
        CVariantParameter parameter;
        parameter.SetInt(value);
        params->append(parameter);
    }
}

// A null list adds nothing, so the parameter list just comes out shorter. The count is not
// compared with any width or height sent before it.
void AppendList(CVariantList* params, const QList<int>* values)
{
    if (!values)
        return;
    for (int value : *values)
        Append(params, {value});
}

// The level of a test pattern's red, green and blue from a percent.
int PatternLevel(int percent)
{
    // Adding 99 before the division rounds up, so a small percent does not fall to black: 1 gives
    // 354 / 100 = 3, and 50 gives 12849 / 100 = 128. The ends stay exact, with 0 giving 99 / 100 =
    // 0 and 100 giving 25599 / 100 = 255. Percent is expected within 0 to 100.
    return (percent * 255 + 99) / 100;
}

// First parameter of a gain set command: 1 for a relative change, 0 for an absolute value. Any
// non-zero input counts as relative.
int Mode(int isRelative)
{
    return isRelative ? 1 : 0;
}

// Builds the parameter list; false: nothing is sent. May choose another
// command than the row's.
using FBuild = bool (*)(const CArgs& a, int* command, CVariantList* params);

// Common builders.
bool AllValues(const CArgs& a, int*, CVariantList* params)
{
    // Sends the slot's numbers unchanged and in slot order. For rows using this builder,
    // reordering the arguments in the slot changes what is sent.
    for (int value : a.v)
        Append(params, {value});
    return true;
}

// Folds position (a[0]) and param (a[1]) into the one item code the command uses. The set and get
// rows share it, so both address an item by the same code. The extra flag keeps it from matching
// FBuild, which is why those rows wrap it in a lambda.
bool BlackLevelItem(const CArgs& a, int*, CVariantList* params, bool withValue)
{
    int itemCode = 0;
    // A pair without an item code makes the builder return false. f_Dispatch then sends nothing,
    // sets the caller's key to 0 and skips the follow-up.
    if (!CProjectorData::GetBlackLevelItemCode(a[0], a[1], &itemCode))
        return false;
    // Setting sends the code, a fixed 0 and the value; reading sends the code alone. The value
    // sits in a[2], which the get slot does not fill.
    if (withValue)
        Append(params, {itemCode, 0, a[2]});
    else
        Append(params, {itemCode});
    return true;
}

} // namespace

// One request described as data. f_Dispatch reads it to build and send the command, f_RunFollowUp
// to decide what comes after. Adding a request means a new row, a matching ERow entry in the same
// place, and a slot.
struct LumoraMainWindow::CRequestRow
{
    // Used for the log line when nothing is sent. It is no key: overloaded requests share a name,
    // so rows are found by ERow.
    const char* name;
    // The command sent unless the builder writes another one, as the shutter row does.
    int command;
    int act;
    EParams params;
    // Null when there is nothing to fill in. In a row with EParams::Null the builder is handed a
    // null list and must not touch it.
    FBuild build;
    EFollow follow;
};

namespace {

// Positions in kRequestTable. Each entry must stand at the same place as its row, with RowCount
// last so that it equals the number of rows. Overloads of one request have separate entries, for
// example three for the uniformity parameters.
enum ERow {
    RowPower, RowRefresh, RowIdentification, RowInput, RowPictureBlank, RowOSDMute,
    RowLightMode, RowFreeze, RowGain, RowGainLightAdjust, RowGainGammaSettings, RowGainPreset,
    RowGainGammaCorrection, RowGainContrast, RowGainBrightness, RowGainWhiteBalance,
    RowLensStop, RowLensShift, RowLensShiftHome, RowFocus, RowPeripheryFocus, RowZoom,
    RowShutter, RowLensCalibration, RowLensMemoryStore, RowLensMemoryMove, RowLensMemoryReset,
    RowRefLensStore, RowRefLensMove, RowRefLensReset, RowLoadBySignal, RowForcedMute,
    RowMenuAngle, RowOrientation, RowEdgeMode, RowEdgeMarker, RowEdgeControl, RowEdgeRange,
    RowEdgePosition, RowEdgeBlackLevel, RowEdgeBlackLevelRGB, RowEdgeBlendCurve,
    RowPatternMode, RowPatternType, RowPatternWhite, RowUniformityMode, RowUniformityParam,
    RowUniformityParamGrey, RowUniformityParamRGB, RowSaveUniformity, RowLoadUniformity,
    RowUniformityGrid, RowGammaToneMode, RowGammaToneValue, RowGammaToneValueGrey,
    RowGammaToneValueRGB, RowSaveGammaTone, RowLoadGammaTone, RowProjectorName,
    RowGetGain, RowGetLampMode, RowGetOrientation, RowGetInstallationPosition,
    RowGetShutterMode, RowGetEdgeRange, RowGetEdgeBlackLevel, RowGetGammaToneValue,
    RowGetInput, RowGetUniformityParam, RowMarkerMode, RowCount
};

// Act values carried by the rows: 2 changes a setting, 1 reads it. The same command number can
// appear with both, as CmdGain does.
constexpr int kSet = 2;
constexpr int kGet = 1;

using Row = LumoraMainWindow::CRequestRow;

// In ERow order: one row per request signal.
const Row kRequestTable[] = {
    {"PJSetPowerRequest", CmdPower, kSet, EParams::List,
     [](const CArgs& a, int*, CVariantList* p) {
         // Anything but 1 is sent as 0, so a value of 5 switches off. The power follow-up tests
         // for exactly 1 too, which keeps both in step on what counts as power-on.
         Append(p, {a[0] == 1 ? 1 : 0});
         return true;
     },
     EFollow::Power},
    {"RefreshRequest", CmdAllUpdate, kGet, EParams::Null, nullptr, EFollow::None},
    {"IdentificationRequest", CmdIdentification, kSet, EParams::Null, nullptr, EFollow::None},
    {"PJSetInputRequest", CmdInputTerminal, kSet, EParams::List, AllValues, EFollow::Delay},
    {"PJSetPictureBlankRequest", CmdPictureMute, kSet, EParams::List, AllValues, EFollow::None},
    {"PJSetOSDMuteRequest", CmdOsdMute, kSet, EParams::List, AllValues, EFollow::None},
    {"PJSetLightModeRequest", CmdLampMode, kSet, EParams::List, AllValues, EFollow::Refresh},
    {"PJSetFreezeRequest", CmdFreeze, kSet, EParams::List, AllValues, EFollow::None},
    // (gain, sub, value, isRelative)
    {"PJSetGainRequest", CmdGain, kSet, EParams::List,
     [](const CArgs& a, int*, CVariantList* p) {
         // The mode moves from last place to first. Slot values (gain, sub, 10, true) go out as 1,
         // gain, sub, 10.
         Append(p, {Mode(a[3]), a[0], a[1], a[2]});
         return true;
     },
     EFollow::None},
    {"PJSetGainLightAdjustRequest", CmdGain, kSet, EParams::List,
     [](const CArgs& a, int*, CVariantList* p) {
         // Same four-part layout as the general gain row, with the gain and its sub fixed here.
         // The slot supplies just the value and the mode: (-5, true) becomes 1, LightAdjust,
         // kSubThis, -5.
         Append(p, {Mode(a[1]), Gain::LightAdjust, Gain::kSubThis, a[0]});
         return true;
     },
     EFollow::None},
    {"PJSetGainGammaSettingsRequest", CmdGain, kSet, EParams::List,
     [](const CArgs& a, int*, CVariantList* p) {
         Append(p, {Mode(a[1]), Gain::GammaSettings, Gain::kSubThis, a[0]});
         return true;
     },
     EFollow::None},
    // (value, class): the class is chosen by f_PJSetGainPreset.
    {"PJSetGainPresetRequest", CmdGain, kSet, EParams::List,
     [](const CArgs& a, int*, CVariantList* p) {
         // The mode is fixed at 0, so a preset is sent as an absolute value. The class stands
         // second in the parameters but second in the slot values as well, behind the value, so
         // the two must not be swapped.
         Append(p, {0, a[1], Gain::kSubThis, a[0]});
         return true;
     },
     EFollow::None},
    {"PJSetGainGammaCorrectionRequest", CmdGain, kSet, EParams::List,
     [](const CArgs& a, int*, CVariantList* p) {
         // No relative form exists for this request: the mode is a constant 0.
         Append(p, {0, Gain::GammaCorrection, Gain::kSubThis, a[0]});
         return true;
     },
     EFollow::None},
    {"PJSetGainContrastRequest", CmdGain, kSet, EParams::List,
     [](const CArgs& a, int*, CVariantList* p) {
         Append(p, {Mode(a[1]), Gain::Contrast, Gain::kSubThis, a[0]});
         return true;
     },
     EFollow::None},
    {"PJSetGainBrightnessRequest", CmdGain, kSet, EParams::List,
     [](const CArgs& a, int*, CVariantList* p) {
         Append(p, {Mode(a[1]), Gain::Brightness, Gain::kSubThis, a[0]});
         return true;
     },
     EFollow::None},
    // (category, value, isRelative)
    {"PJSetGainRefWhiteBalAdjustRequest", CmdGain, kSet, EParams::List,
     [](const CArgs& a, int*, CVariantList* p) {
         // The category takes the sub position, where the other fixed gains send kSubThis. Slot
         // values (category, 20, false) become 0, RefWhiteBalance, category, 20.
         Append(p, {Mode(a[2]), Gain::RefWhiteBalance, a[0], a[1]});
         return true;
     },
     EFollow::None},
    {"PJSetLensControlStopRequest", CmdLensControl, kSet, EParams::List,
     [](const CArgs& a, int*, CVariantList* p) {
         // Stopping uses the same command as moving, with the kind in front and 0 where the
         // movement value goes.
         Append(p, {a[0], 0});
         return true;
     },
     EFollow::None},
    {"PJSetLensShiftRequest", CmdLensControl, kSet, EParams::List, AllValues, EFollow::None},
    {"PJSetLensShiftHomeRequest", CmdLensHomePosition, kSet, EParams::Null, nullptr, EFollow::None},
    {"PJSetFocusRequest", CmdLensControl, kSet, EParams::List,
     [](const CArgs& a, int*, CVariantList* p) {
         // Here, and in the periphery focus and zoom rows, the fixed first number stands where the
         // lens shift row sends its kind. The three requests differ only in that number: 1 here, 6
         // and 0 in the other two.
         Append(p, {1, a[0]});
         return true;
     },
     EFollow::None},
    {"PJSetPeripheryFocusRequest", CmdLensControl, kSet, EParams::List,
     [](const CArgs& a, int*, CVariantList* p) {
         Append(p, {6, a[0]});
         return true;
     },
     EFollow::None},
    {"PJSetZoomRequest", CmdLensControl, kSet, EParams::List,
     [](const CArgs& a, int*, CVariantList* p) {
         Append(p, {0, a[0]});
         return true;
     },
     EFollow::None},
    // Lens mute off for 0, on for anything else.
    {"PJSetShutterRequest", CmdLensMuteOn, kSet, EParams::Null,
     [](const CArgs& a, int* command, CVariantList*) {
         *command = a[0] == 0 ? CmdLensMuteOff : CmdLensMuteOn;
         // The row sends no parameters, so the on or off state travels in the choice of command
         // alone.
         return true;
     },
     EFollow::None},
    {"PJExecLensCaribrationRequest", CmdLensCalibration, kSet, EParams::Null, nullptr,
     EFollow::None},
    {"PJLensMemoryStoreRequest", CmdStoreLensPosition, kSet, EParams::Null, nullptr, EFollow::None},
    {"PJLensMemoryMoveRequest", CmdMoveLensPosition, kSet, EParams::Null, nullptr, EFollow::None},
    {"PJLensMemoryResetRequest", CmdResetLensPosition, kSet, EParams::Null, nullptr, EFollow::None},
    {"PJRefLensMemoryStoreRequest", CmdStoreRefLensPosition, kSet, EParams::List, AllValues,
     EFollow::None},
    {"PJRefLensMemoryMoveRequest", CmdMoveRefLensPosition, kSet, EParams::List, AllValues,
     EFollow::None},
    {"PJRefLensMemoryResetRequest", CmdResetRefLensPosition, kSet, EParams::List, AllValues,
     EFollow::None},
    {"PJSetLoadBySignalRequest", CmdLoadBySignal, kSet, EParams::List, AllValues, EFollow::None},
    {"PJSetForcedMuteRequest", CmdForcedMute, kSet, EParams::List, AllValues, EFollow::None},
    {"PJSetMenuAngleRequest", CmdMenuAngle, kSet, EParams::List, AllValues, EFollow::None},
    {"PJSetOrientationRequest", CmdSetOrientation, kSet, EParams::List, AllValues, EFollow::None},
    {"PJSetEdgeBlendingModeRequest", CmdEdgeBlendingMode, kSet, EParams::List, AllValues,
     EFollow::RefreshIfOne},
    {"PJSetEdgeBlendingMarkerRequest", CmdEdgeBlendingMarker, kSet, EParams::List,
     [](const CArgs& a, int*, CVariantList* p) {
         Append(p, {255, a[0]});
         return true;
     },
     EFollow::None},
    {"PJSetEdgeBlendingControlRequest", CmdEdgeBlendingControl, kSet, EParams::List, AllValues,
     EFollow::None},
    {"PJSetEdgeBlendingRangeRequest", CmdEdgeBlendingRange, kSet, EParams::List,
     [](const CArgs& a, int*, CVariantList* p) {
         // Position and value are separated by a fixed 0, the same layout as in the edge position
         // row. Slot values (2, 40) go out as 2, 0, 40.
         Append(p, {a[0], 0, a[1]});
         return true;
     },
     EFollow::None},
    {"PJSetEdgeBlendingPositionRequest", CmdEdgeBlendingPosition, kSet, EParams::List,
     [](const CArgs& a, int*, CVariantList* p) {
         Append(p, {a[0], 0, a[1]});
         return true;
     },
     EFollow::None},
    // (position, param, value)
    {"PJSetEdgeBlendingBlackLevelRequest", CmdEdgeBlendingBlackLevel, kSet, EParams::List,
     [](const CArgs& a, int* c, CVariantList* p) { return BlackLevelItem(a, c, p, true); },
     EFollow::None},
    // (position, value)
    {"PJSetEdgeBlendingBlackLevelRequest", CmdEdgeBlendingBlackLevelRefRGB, kSet, EParams::List,
     [](const CArgs& a, int*, CVariantList* p) {
         // Sends the position as it came, without the item code lookup of the row above. This form
         // therefore has no case in which it declines to send.
         Append(p, {a[0], 0, a[1]});
         return true;
     },
     EFollow::None},
    {"PJSetEdgeBlendingBlendCurveRequest", CmdEdgeBlendingBlendCurve, kSet, EParams::List,
     AllValues, EFollow::None},
    {"PJSetTestPatternModeRequest", CmdTestPattern, kSet, EParams::List,
     [](const CArgs& a, int*, CVariantList* p) {
         // The mode is turned into a pattern and its colour levels: 1 sends pattern 48 at full
         // level, and any other value sends four zeros. The list has four entries in both cases,
         // as in the other two pattern rows.
         if (a[0] == 1)
             Append(p, {48, 255, 255, 255});
         else
             Append(p, {0, 0, 0, 0});
         return true;
     },
     EFollow::Delay},
    // (type, percent)
    {"PJSetTestPatternTypeRequest", CmdTestPattern, kSet, EParams::List,
     [](const CArgs& a, int*, CVariantList* p) {
         // The percent is converted once and used for red, green and blue, so the pattern stays
         // neutral. Type 3 at 50 percent goes out as 3, 128, 128, 128.
         const int level = PatternLevel(a[1]);
         Append(p, {a[0], level, level, level});
         return true;
     },
     EFollow::Delay},
    {"PJSetTestPatternWhiteRequest", CmdTestPattern, kSet, EParams::List,
     [](const CArgs& a, int*, CVariantList* p) {
         // Fixed to pattern 48, the one the mode row switches on, but at a chosen level: 100
         // percent gives the same parameters as that row's 48, 255, 255, 255.
         const int level = PatternLevel(a[0]);
         Append(p, {48, level, level, level});
         return true;
     },
     EFollow::Delay},
    {"PJSetUniformityModeRequest", CmdUniformityMode, kSet, EParams::List, AllValues,
     EFollow::LoadUniformityIfOne},
    // (plane, color, x, y, width, height; values)
    {"PJSetUniformityParamRequest", CmdUniformityParameter, kSet, EParams::List,
     [](const CArgs& a, int* c, CVariantList* p) {
         // The six numbers must come before the values. Plane 0, color 1, x 0, y 0, width 2,
         // height 1 with values 10 and 20 gives 0, 1, 0, 0, 2, 1, 10, 20.
         AllValues(a, c, p);
         AppendList(p, a.lists.value(0));
         return true;
     },
     EFollow::None},
    // (plane, x, y, width, height; values as red, green and blue)
    {"PJSetUniformityParamRequest", CmdUniformityParameterRGB, kSet, EParams::List,
     [](const CArgs& a, int* c, CVariantList* p) {
         // The same list is appended three times as whole blocks, not interleaved: values 10 and
         // 20 become 10, 20, 10, 20, 10, 20 behind the five leading numbers.
         AllValues(a, c, p);
         for (int colour = 0; colour < 3; ++colour)
             AppendList(p, a.lists.value(0));
         return true;
     },
     EFollow::None},
    // (plane, x, y, width, height; red, green, blue)
    {"PJSetUniformityParamRequest", CmdUniformityParameterRGB, kSet, EParams::List,
     [](const CArgs& a, int* c, CVariantList* p) {
         // Red comes complete, then green, then blue, matching the list order the slot gives to
         // WithLists. A null colour list contributes nothing, which moves the following colours
         // forward in the parameters.
         AllValues(a, c, p);
         for (int colour = 0; colour < 3; ++colour)
             AppendList(p, a.lists.value(colour));
         return true;
     },
     EFollow::None},
    {"PJSaveUniformityRequest", CmdSaveUniformity, kSet, EParams::List, AllValues,
     EFollow::LoadUniformitySame},
    {"PJLoadUniformityRequest", CmdLoadUniformity, kSet, EParams::List, AllValues,
     EFollow::Refresh},
    {"PJSetUniformityGridRequest", CmdUniformityGrid, kSet, EParams::List, AllValues,
     EFollow::None},
    {"PJSetGammaToneModeRequest", CmdGammaToneMode, kSet, EParams::List, AllValues,
     EFollow::LoadGammaIfOne},
    // (value, point, color)
    {"PJSetGammaToneValueRequest", CmdGammaToneValue, kSet, EParams::List, AllValues,
     EFollow::None},
    // (value, point)
    {"PJSetGammaToneValueRequest", CmdGammaToneValueRGB, kSet, EParams::List,
     [](const CArgs& a, int*, CVariantList* p) {
         // One value serves for all three colours and the point goes last, as in the RGB row
         // below. Value 7 at point 3 becomes 7, 7, 7, 3.
         Append(p, {a[0], a[0], a[0], a[1]});
         return true;
     },
     EFollow::None},
    // (red, green, blue, point)
    {"PJSetGammaToneValueRequest", CmdGammaToneValueRGB, kSet, EParams::List, AllValues,
     EFollow::None},
    {"PJSaveGammaToneRequest", CmdSaveGammaTone, kSet, EParams::List, AllValues,
     EFollow::LoadGammaSame},
    {"PJLoadGammaToneRequest", CmdLoadGammaTone, kSet, EParams::List, AllValues, EFollow::Refresh},
    {"PJSetProjectorNameRequest", CmdProjectorName, kSet, EParams::List,
     [](const CArgs& a, int*, CVariantList* p) {
         // The only row that sends text. It reads a.text because a.v holds just numbers.
         CVariantParameter name;
         name.SetString(a.text);
         p->append(name);
         return true;
     },
     EFollow::None},
    {"PJGetGainParameter", CmdGain, kGet, EParams::List, AllValues, EFollow::None},
    {"PJGetLampMode", CmdLampMode, kGet, EParams::Empty, nullptr, EFollow::None},
    {"PJGetOrientation", CmdGetOrientation, kGet, EParams::Empty, nullptr, EFollow::None},
    {"PJGetInstallationPosition", CmdGetInstallationPosition, kGet, EParams::Empty, nullptr,
     EFollow::None},
    {"PJGetShutterMode", CmdShutterMode, kGet, EParams::Empty, nullptr, EFollow::None},
    {"PJGetEdgeBlendingRange", CmdEdgeBlendingRange, kGet, EParams::List, AllValues, EFollow::None},
    // (position, param)
    {"PJGetEdgeBlendingBlackLevel", CmdEdgeBlendingBlackLevel, kGet, EParams::List,
     [](const CArgs& a, int* c, CVariantList* p) { return BlackLevelItem(a, c, p, false); },
     EFollow::None},
    {"PJGetGammaToneValue", CmdGammaToneValue, kGet, EParams::List, AllValues, EFollow::None},
    {"PJGetInputRequest", CmdGetInputTerminal, kGet, EParams::Empty, nullptr, EFollow::None},
    {"PJGetUniformityParamRequest", CmdUniformityParameter, kGet, EParams::List, AllValues,
     EFollow::None},
    {"PJSetMarkerModeRequest", CmdMarkerMode, kSet, EParams::List, AllValues, EFollow::None},
};

// Catches a row or an ERow entry added without its partner. It compares counts only: two swapped
// rows still compile and would send each other's command.
static_assert(sizeof(kRequestTable) / sizeof(kRequestTable[0]) == RowCount,
              "one row per request signal, in ERow order");

// A plain index without a range check; RowCount is not a valid argument.
const Row& RowOf(ERow row)
{
    return kRequestTable[row];
}

} // namespace

// Runs one table row: build the parameters, note sleeping projectors, make the key, send, follow
// up. An empty or null target list is not refused here and goes on to SendCommand. Exceptions are
// caught and logged, so they do not reach the signal's sender.
void LumoraMainWindow::f_Dispatch(const CRequestRow& row, QList<int>* targets, int* ackKey,
                                  const CSlotArgs& args)
{
    try {
        // A local copy, because the builder may replace the command while the table row is
        // constant.
        int command = row.command;
        std::unique_ptr<CVariantList> params;
        if (row.params != EParams::Null)
            params = std::make_unique<CVariantList>();
        // Building comes before a key is made, so a declined request uses up no key.
        if (row.build && !row.build(args, &command, params.get())) {
            // Nothing to send: a waiting page must not wait for a key.
            LUMORA_DEBUG("LumoraMain::%s nothing to send", row.name);
            if (ackKey)
                *ackKey = 0;
            return;
        }

        // The sleeping projectors of a power-on, before the command changes
        // anything.
        std::unique_ptr<QList<int>> sleeping;
        // An empty list can result when none of the targets sleeps; f_RunFollowUp treats that like
        // no list. For other rows, and for a power-off, the pointer stays null.
        if (row.follow == EFollow::Power && args[0] == 1 && targets && m_LumoraData) {
            sleeping = std::make_unique<QList<int>>();
            for (int id : *targets) {
                // An id without a record is left out of the late list, but still gets the power
                // command and the normal delayed refresh.
                const CProjectorData* record = m_LumoraData->GetProjector(id);
                if (record && record->m_PowerSaveStandby.GetBool())
                    sleeping->append(id);
            }
        }

        // 0 stands for no key. It is sent when the caller passed no place for one, as the
        // follow-up loads do.
        int key = 0;
        if (ackKey && m_LumoraData) {
            key = m_LumoraData->NewAckKey();
            *ackKey = key;
        }
        // Sends the possibly replaced command, not row.command. The result is not looked at, so
        // the follow-up also runs when SendCommand returned 0.
        SendCommand(command, params.get(), kFromShell, row.act, targets, key, false, true);
        // Frees this request's parameters before the follow-up, which may dispatch another row
        // with a list of its own.
        params.reset();
        // release() gives up ownership: from here on f_RunFollowUp has to queue the sleeping list
        // or delete it.
        f_RunFollowUp(row, targets, args, sleeping.release());
    } LUMORA_CATCH_AND_LOG
}

// Takes ownership of sleeping. The targets are used again for the follow-up; with Delay and Power
// the pointer is stored in the queue, so it must stay valid after this call. Follow-ups are sent
// without a key, so the caller's key belongs to the main command alone.
void LumoraMainWindow::f_RunFollowUp(const CRequestRow& row, QList<int>* targets,
                                     const CSlotArgs& args, QList<int>* sleeping)
{
    switch (row.follow) {
    case EFollow::None:
        break;
    case EFollow::Refresh:
        f_RefreshProjectors(targets, nullptr);
        break;
    case EFollow::RefreshIfOne:
        if (args[0] == 1)
            f_RefreshProjectors(targets, nullptr);
        break;
    case EFollow::Delay:
        // Queues the targets without a late list. The refresh comes when the timer serves the
        // entry, not now.
        f_AddDelayRequest(targets, true, nullptr);
        break;
    case EFollow::Power:
        // With sleeping projectors two entries are queued: the targets after the short wait and
        // the sleeping ones after the late one. If projectors 1, 2 and 3 are switched on and 2 was
        // asleep, 2 is in both.
        if (sleeping && !sleeping->isEmpty()) {
            f_AddDelayRequest(targets, false, sleeping);
        } else {
            f_AddDelayRequest(targets, true, nullptr);
            // The list is null or empty here and was not queued, so it is freed at this point.
            delete sleeping;
        }
        // Skips the delete at the end: the sleeping list now belongs to the queue or is already
        // gone.
        return;
    case EFollow::LoadUniformityIfOne:
        // Switching the mode on continues with a load of memory 0, and the load row's own
        // follow-up is a refresh. One request thus sends three commands. The chain ends there,
        // since a refresh dispatches no further row.
        if (args[0] == 1)
            f_Dispatch(RowOf(RowLoadUniformity), targets, nullptr, CSlotArgs{0});
        break;
    case EFollow::LoadUniformitySame:
        // Saving to memory 3 is followed by loading memory 3 and then, through the load row, by a
        // refresh.
        f_Dispatch(RowOf(RowLoadUniformity), targets, nullptr, CSlotArgs{args[0]});
        break;
    case EFollow::LoadGammaIfOne:
        // The same chain as for uniformity: mode, load of memory 0, refresh.
        if (args[0] == 1)
            f_Dispatch(RowOf(RowLoadGammaTone), targets, nullptr, CSlotArgs{0});
        break;
    case EFollow::LoadGammaSame:
        f_Dispatch(RowOf(RowLoadGammaTone), targets, nullptr, CSlotArgs{args[0]});
        break;
    }
    // Reached with null in practice, because f_Dispatch collects sleeping projectors for power
    // rows only. Deleting null does nothing.
    delete sleeping;
}

// Queues up to two refreshes and makes sure the timer runs. Queued lists are kept as pointers, so
// the caller must not free them or pass a local list.
void LumoraMainWindow::f_AddDelayRequest(QList<int>* targets, bool noLateList,
                                         QList<int>* lateTargets)
{
    try {
        // Read once, so both entries count from the same moment.
        const qint64 now = f_GetMsecTick();
        // Each list keeps its own due time, so a list added while a time-out
        // is on its way to its slot is served all the same.
        if (targets)
            m_DelayedRefreshes.append({targets, now + m_Setup.delayRequestMs});
        // A late list that is empty or switched off by noLateList is neither queued nor freed
        // here; that stays with the caller.
        if (!noLateList && lateTargets && !lateTargets->isEmpty())
            m_DelayedRefreshes.append({lateTargets, now + m_Setup.lateRequestMs});
        // A running timer is left alone. Restarting it for each new entry would push back the
        // entries that are already waiting.
        if (m_DelayRequestTimer && !m_DelayRequestTimer->isActive())
            f_StartDelayTimer();
    } LUMORA_CATCH_AND_LOG
}

// Arms the timer for the entry at the head of the queue. Does nothing without a timer or with an
// empty queue, where first() would not be allowed.
void LumoraMainWindow::f_StartDelayTimer()
{
    if (!m_DelayRequestTimer || m_DelayedRefreshes.isEmpty())
        return;
    const qint64 wait = m_DelayedRefreshes.first().due - f_GetMsecTick();
    // An entry already due gives a negative wait, which becomes 0: due 1000 at tick 1200 gives
    // -200 and so an immediate time-out. The upper bound is the largest int, so the 64-bit wait
    // cannot overflow in the conversion.
    m_DelayRequestTimer->setInterval(int(qBound<qint64>(0, wait, 0x7fffffff)));
    m_DelayRequestTimer->start();
}

// Chooses between two gain classes by the projector model, then dispatches the preset row. One
// command goes to the whole list, so a mixed selection gets a single class.
void LumoraMainWindow::f_PJSetGainPreset(QList<int>* targets, int value, int* ackKey)
{
    try {
        // The class is read from the targets, so without any there is nothing to decide. The key
        // is set to 0, as f_Dispatch does when it sends nothing.
        if (!targets || targets->isEmpty()) {
            LUMORA_DEBUG("LumoraMainWindow::f_PJSetGainPreset: no target");
            if (ackKey)
                *ackKey = 0;
            return;
        }
        // The first target that has a record with a model profile decides
        // the class for all.
        bool pictureManagement = false;
        if (m_LumoraData) {
            // Targets without a record or profile are passed over. If 4 has no record and 7 has a
            // profile with SetPictureManagement on, both get the picture management class. When no
            // target has a profile, the picture preset class is used.
            for (int id : *targets) {
                const CProjectorData* record = m_LumoraData->GetProjector(id);
                if (record && record->m_ModelProfile) {
                    pictureManagement = record->m_ModelProfile->SetPictureManagement;
                    break;
                }
            }
        }
        if (pictureManagement)
            LUMORA_DEBUG("LumoraMainWindow::f_PJSetGainPreset: GAINID_PICTUREMANAGEMENT");
        else
            LUMORA_DEBUG("LumoraMainWindow::f_PJSetGainPreset: GAINID_PICTUREPRESET");
        // Value first, class second, as the preset row's builder expects. The parameters become 0,
        // class, kSubThis, value.
        f_Dispatch(
            RowOf(RowGainPreset), targets, ackKey,
            CSlotArgs{value, pictureManagement ? Gain::PictureManagement : Gain::PicturePreset});
    } LUMORA_CATCH_AND_LOG
}

// ---- Request slots.

namespace {

// Adds the lists behind the numbers already in args. Null pointers are added too, which keeps the
// positions: with green null, blue is still at index 2.
LumoraMainWindow::CSlotArgs WithLists(LumoraMainWindow::CSlotArgs args,
                                      std::initializer_list<const QList<int>*> lists)
{
    for (const QList<int>* list : lists)
        args.lists << list;
    return args;
}

} // namespace

// The target list ends up in the delay queue, so it must outlive this call.
void LumoraMainWindow::OnPJSetPowerRequest(QList<int>* targetList, int value, int* ackKey)
{
    f_Dispatch(RowOf(RowPower), targetList, ackKey, {value});
}

void LumoraMainWindow::OnRefreshRequest(QList<int>* targetList, int* ackKey)
{
    f_Dispatch(RowOf(RowRefresh), targetList, ackKey, {});
}

void LumoraMainWindow::OnIdentificationRequest(QList<int>* targetList, int* ackKey)
{
    f_Dispatch(RowOf(RowIdentification), targetList, ackKey, {});
}

// Followed by a delayed refresh, for which the queue keeps the target list.
void LumoraMainWindow::OnPJSetInputRequest(QList<int>* targetList, int value, int* ackKey)
{
    f_Dispatch(RowOf(RowInput), targetList, ackKey, {value});
}

void LumoraMainWindow::OnPJSetPictureBlankRequest(QList<int>* targetList, int value, int* ackKey)
{
    f_Dispatch(RowOf(RowPictureBlank), targetList, ackKey, {value});
}

void LumoraMainWindow::OnPJSetOSDMuteRequest(QList<int>* targetList, int value, int* ackKey)
{
    f_Dispatch(RowOf(RowOSDMute), targetList, ackKey, {value});
}

// Followed at once by a refresh of the same targets.
void LumoraMainWindow::OnPJSetLightModeRequest(QList<int>* targetList, int value, int* ackKey)
{
    f_Dispatch(RowOf(RowLightMode), targetList, ackKey, {value});
}

void LumoraMainWindow::OnPJSetFreezeRequest(QList<int>* targetList, int value, int* ackKey)
{
    f_Dispatch(RowOf(RowFreeze), targetList, ackKey, {value});
}

// isRelative becomes 0 or 1 in fourth place, where the builder reads the mode.
void LumoraMainWindow::OnPJSetGainRequest(QList<int>* targetList, int gain, int sub, int value,
                                          bool isRelative, int* ackKey)
{
    f_Dispatch(RowOf(RowGain), targetList, ackKey, {gain, sub, value, isRelative});
}

void LumoraMainWindow::OnPJSetGainLightAdjustRequest(QList<int>* targetList, int value,
                                                     bool isRelative, int* ackKey)
{
    f_Dispatch(RowOf(RowGainLightAdjust), targetList, ackKey, {value, isRelative});
}

void LumoraMainWindow::OnPJSetGainGammaSettingsRequest(QList<int>* targetList, int value,
                                                       bool isRelative, int* ackKey)
{
    f_Dispatch(RowOf(RowGainGammaSettings), targetList, ackKey, {value, isRelative});
}

// Goes through f_PJSetGainPreset instead of straight to the table, because the row needs a gain
// class as its second value.
void LumoraMainWindow::OnPJSetGainPresetRequest(QList<int>* targetList, int value, int* ackKey)
{
    f_PJSetGainPreset(targetList, value, ackKey);
}

void LumoraMainWindow::OnPJSetGainGammaCorrectionRequest(QList<int>* targetList, int value,
                                                         int* ackKey)
{
    f_Dispatch(RowOf(RowGainGammaCorrection), targetList, ackKey, {value});
}

void LumoraMainWindow::OnPJSetGainContrastRequest(QList<int>* targetList, int value,
                                                  bool isRelative, int* ackKey)
{
    f_Dispatch(RowOf(RowGainContrast), targetList, ackKey, {value, isRelative});
}

void LumoraMainWindow::OnPJSetGainBrightnessRequest(QList<int>* targetList, int value,
                                                    bool isRelative, int* ackKey)
{
    f_Dispatch(RowOf(RowGainBrightness), targetList, ackKey, {value, isRelative});
}

void LumoraMainWindow::OnPJSetGainRefWhiteBalAdjustRequest(QList<int>* targetList, int category,
                                                           int value, bool isRelative,
                                                           int* ackKey)
{
    f_Dispatch(RowOf(RowGainWhiteBalance), targetList, ackKey, {category, value, isRelative});
}

void LumoraMainWindow::OnPJSetLensControlStopRequest(QList<int>* targetList, int kind,
                                                     int* ackKey)
{
    f_Dispatch(RowOf(RowLensStop), targetList, ackKey, {kind});
}

void LumoraMainWindow::OnPJSetLensShiftRequest(QList<int>* targetList, int kind, int value,
                                               int* ackKey)
{
    f_Dispatch(RowOf(RowLensShift), targetList, ackKey, {kind, value});
}

void LumoraMainWindow::OnPJSetLensShiftHomeRequest(QList<int>* targetList, int* ackKey)
{
    f_Dispatch(RowOf(RowLensShiftHome), targetList, ackKey, {});
}

void LumoraMainWindow::OnPJSetFocusRequest(QList<int>* targetList, int value, int* ackKey)
{
    f_Dispatch(RowOf(RowFocus), targetList, ackKey, {value});
}

void LumoraMainWindow::OnPJSetPeripheryFocusRequest(QList<int>* targetList, int value,
                                                    int* ackKey)
{
    f_Dispatch(RowOf(RowPeripheryFocus), targetList, ackKey, {value});
}

void LumoraMainWindow::OnPJSetZoomRequest(QList<int>* targetList, int value, int* ackKey)
{
    f_Dispatch(RowOf(RowZoom), targetList, ackKey, {value});
}

// The value selects one of two commands and is not itself sent.
void LumoraMainWindow::OnPJSetShutterRequest(QList<int>* targetList, int value, int* ackKey)
{
    f_Dispatch(RowOf(RowShutter), targetList, ackKey, {value});
}

void LumoraMainWindow::OnPJExecLensCaribrationRequest(QList<int>* targetList, int* ackKey)
{
    f_Dispatch(RowOf(RowLensCalibration), targetList, ackKey, {});
}

void LumoraMainWindow::OnPJLensMemoryStoreRequest(QList<int>* targetList, int* ackKey)
{
    f_Dispatch(RowOf(RowLensMemoryStore), targetList, ackKey, {});
}

void LumoraMainWindow::OnPJLensMemoryMoveRequest(QList<int>* targetList, int* ackKey)
{
    f_Dispatch(RowOf(RowLensMemoryMove), targetList, ackKey, {});
}

void LumoraMainWindow::OnPJLensMemoryResetRequest(QList<int>* targetList, int* ackKey)
{
    f_Dispatch(RowOf(RowLensMemoryReset), targetList, ackKey, {});
}

void LumoraMainWindow::OnPJRefLensMemoryStoreRequest(QList<int>* targetList, int profile,
                                                     int* ackKey)
{
    f_Dispatch(RowOf(RowRefLensStore), targetList, ackKey, {profile});
}

void LumoraMainWindow::OnPJRefLensMemoryMoveRequest(QList<int>* targetList, int profile,
                                                    int* ackKey)
{
    f_Dispatch(RowOf(RowRefLensMove), targetList, ackKey, {profile});
}

void LumoraMainWindow::OnPJRefLensMemoryResetRequest(QList<int>* targetList, int profile,
                                                     int* ackKey)
{
    f_Dispatch(RowOf(RowRefLensReset), targetList, ackKey, {profile});
}

void LumoraMainWindow::OnPJSetLoadBySignalRequest(QList<int>* targetList, int value, int* ackKey)
{
    f_Dispatch(RowOf(RowLoadBySignal), targetList, ackKey, {value});
}

void LumoraMainWindow::OnPJSetForcedMuteRequest(QList<int>* targetList, int value, int* ackKey)
{
    f_Dispatch(RowOf(RowForcedMute), targetList, ackKey, {value});
}

void LumoraMainWindow::OnPJSetMenuAngleRequest(QList<int>* targetList, int value, int* ackKey)
{
    f_Dispatch(RowOf(RowMenuAngle), targetList, ackKey, {value});
}

void LumoraMainWindow::OnPJSetOrientationRequest(QList<int>* targetList, int value, int* ackKey)
{
    f_Dispatch(RowOf(RowOrientation), targetList, ackKey, {value});
}

// A value of 1 also triggers a refresh of the targets; other values send just the mode.
void LumoraMainWindow::OnPJSetEdgeBlendingModeRequest(QList<int>* targetList, int value,
                                                      int* ackKey)
{
    f_Dispatch(RowOf(RowEdgeMode), targetList, ackKey, {value});
}

void LumoraMainWindow::OnPJSetEdgeBlendingMarkerRequest(QList<int>* targetList, int value,
                                                        int* ackKey)
{
    f_Dispatch(RowOf(RowEdgeMarker), targetList, ackKey, {value});
}

void LumoraMainWindow::OnPJSetEdgeBlendingControlRequest(QList<int>* targetList, int position,
                                                         int value, int* ackKey)
{
    f_Dispatch(RowOf(RowEdgeControl), targetList, ackKey, {position, value});
}

void LumoraMainWindow::OnPJSetEdgeBlendingRangeRequest(QList<int>* targetList, int position,
                                                       int value, int* ackKey)
{
    f_Dispatch(RowOf(RowEdgeRange), targetList, ackKey, {position, value});
}

void LumoraMainWindow::OnPJSetEdgeBlendingPositionRequest(QList<int>* targetList, int position,
                                                          int value, int* ackKey)
{
    f_Dispatch(RowOf(RowEdgePosition), targetList, ackKey, {position, value});
}

// The form with a param can end without sending, when position and param have no item code.
// *ackKey is then 0.
void LumoraMainWindow::OnPJSetEdgeBlendingBlackLevelRequest(QList<int>* targetList, int position,
                                                            int param, int value, int* ackKey)
{
    f_Dispatch(RowOf(RowEdgeBlackLevel), targetList, ackKey, {position, param, value});
}

void LumoraMainWindow::OnPJSetEdgeBlendingBlackLevelRequest(QList<int>* targetList, int position,
                                                            int value, int* ackKey)
{
    f_Dispatch(RowOf(RowEdgeBlackLevelRGB), targetList, ackKey, {position, value});
}

void LumoraMainWindow::OnPJSetEdgeBlendingBlendCurveRequest(QList<int>* targetList, int value,
                                                            int* ackKey)
{
    f_Dispatch(RowOf(RowEdgeBlendCurve), targetList, ackKey, {value});
}

// This and the two slots below queue a delayed refresh, so the target list must stay valid after
// they return.
void LumoraMainWindow::OnPJSetTestPatternModeRequest(QList<int>* targetList, int value,
                                                     int* ackKey)
{
    f_Dispatch(RowOf(RowPatternMode), targetList, ackKey, {value});
}

void LumoraMainWindow::OnPJSetTestPatternTypeRequest(QList<int>* targetList, int type,
                                                     int percent, int* ackKey)
{
    f_Dispatch(RowOf(RowPatternType), targetList, ackKey, {type, percent});
}

void LumoraMainWindow::OnPJSetTestPatternWhiteRequest(QList<int>* targetList, int percent,
                                                      int* ackKey)
{
    f_Dispatch(RowOf(RowPatternWhite), targetList, ackKey, {percent});
}

// A value of 1 also loads memory 0 and refreshes the targets.
void LumoraMainWindow::OnPJSetUniformityModeRequest(QList<int>* targetList, int value,
                                                    int* ackKey)
{
    f_Dispatch(RowOf(RowUniformityMode), targetList, ackKey, {value});
}

void LumoraMainWindow::OnPJSetUniformityParamRequest(QList<int>* targetList, int plane,
                                                     int color, int x, int y, int width,
                                                     int height, QList<int>* value, int* ackKey)
{
    // The values are read while f_Dispatch builds the parameters, so the caller's list is not
    // needed by the builder afterwards.
    f_Dispatch(RowOf(RowUniformityParam), targetList, ackKey,
               WithLists({plane, color, x, y, width, height}, {value}));
}

void LumoraMainWindow::OnPJSetUniformityParamRequest(QList<int>* targetList, int plane, int x,
                                                     int y, int width, int height,
                                                     QList<int>* value, int* ackKey)
{
    // One list for all colours; the row's builder repeats it for red, green and blue.
    f_Dispatch(RowOf(RowUniformityParamGrey), targetList, ackKey,
               WithLists({plane, x, y, width, height}, {value}));
}

void LumoraMainWindow::OnPJSetUniformityParamRequest(QList<int>* targetList, int plane, int x,
                                                     int y, int width, int height,
                                                     QList<int>* red, QList<int>* green,
                                                     QList<int>* blue, int* ackKey)
{
    // The list order red, green, blue is the order in which the builder sends them.
    f_Dispatch(RowOf(RowUniformityParamRGB), targetList, ackKey,
               WithLists({plane, x, y, width, height}, {red, green, blue}));
}

// After saving, the same memory is loaded again and the targets are refreshed.
void LumoraMainWindow::OnPJSaveUniformityRequest(QList<int>* targetList, int memory, int* ackKey)
{
    f_Dispatch(RowOf(RowSaveUniformity), targetList, ackKey, {memory});
}

void LumoraMainWindow::OnPJLoadUniformityRequest(QList<int>* targetList, int memory, int* ackKey)
{
    f_Dispatch(RowOf(RowLoadUniformity), targetList, ackKey, {memory});
}

void LumoraMainWindow::OnPJSetUniformityGridRequest(QList<int>* targetList, int gridMode,
                                                    int gridColor, int* ackKey)
{
    f_Dispatch(RowOf(RowUniformityGrid), targetList, ackKey, {gridMode, gridColor});
}

// A value of 1 also loads gamma tone memory 0 and refreshes the targets.
void LumoraMainWindow::OnPJSetGammaToneModeRequest(QList<int>* targetList, int value,
                                                   int* ackKey)
{
    f_Dispatch(RowOf(RowGammaToneMode), targetList, ackKey, {value});
}

void LumoraMainWindow::OnPJSetGammaToneValueRequest(QList<int>* targetList, int value,
                                                    int point, int color, int* ackKey)
{
    f_Dispatch(RowOf(RowGammaToneValue), targetList, ackKey, {value, point, color});
}

void LumoraMainWindow::OnPJSetGammaToneValueRequest(QList<int>* targetList, int value,
                                                    int point, int* ackKey)
{
    // No color argument: the builder copies the value to the three colours and uses the RGB
    // command.
    f_Dispatch(RowOf(RowGammaToneValueGrey), targetList, ackKey, {value, point});
}

void LumoraMainWindow::OnPJSetGammaToneValueRequest(QList<int>* targetList, int red, int green,
                                                    int blue, int point, int* ackKey)
{
    f_Dispatch(RowOf(RowGammaToneValueRGB), targetList, ackKey, {red, green, blue, point});
}

void LumoraMainWindow::OnPJSaveGammaToneRequest(QList<int>* targetList, int memory, int* ackKey)
{
    f_Dispatch(RowOf(RowSaveGammaTone), targetList, ackKey, {memory});
}

void LumoraMainWindow::OnPJLoadGammaToneRequest(QList<int>* targetList, int memory, int* ackKey)
{
    f_Dispatch(RowOf(RowLoadGammaTone), targetList, ackKey, {memory});
}

void LumoraMainWindow::OnPJSetProjectorNameRequest(QList<int>* targetList, QString name,
                                                   int* ackKey)
{
    // The text has no place in the braces of numbers the other slots use, so the arguments are
    // filled by hand.
    CSlotArgs args;
    args.text = name;
    f_Dispatch(RowOf(RowProjectorName), targetList, ackKey, args);
}

// Reading a gain sends gain and sub without the leading mode that the set rows put in front.
void LumoraMainWindow::OnPJGetGainParameter(QList<int>* targetList, int gain, int sub,
                                            int* ackKey)
{
    f_Dispatch(RowOf(RowGetGain), targetList, ackKey, {gain, sub});
}

void LumoraMainWindow::OnPJGetLampMode(QList<int>* targetList, int* ackKey)
{
    f_Dispatch(RowOf(RowGetLampMode), targetList, ackKey, {});
}

void LumoraMainWindow::OnPJGetOrientation(QList<int>* targetList, int* ackKey)
{
    f_Dispatch(RowOf(RowGetOrientation), targetList, ackKey, {});
}

void LumoraMainWindow::OnPJGetInstallationPosition(QList<int>* targetList, int* ackKey)
{
    f_Dispatch(RowOf(RowGetInstallationPosition), targetList, ackKey, {});
}

void LumoraMainWindow::OnPJGetShutterMode(QList<int>* targetList, int* ackKey)
{
    f_Dispatch(RowOf(RowGetShutterMode), targetList, ackKey, {});
}

void LumoraMainWindow::OnPJGetEdgeBlendingRange(QList<int>* targetList, int position,
                                                int* ackKey)
{
    f_Dispatch(RowOf(RowGetEdgeRange), targetList, ackKey, {position});
}

// Uses the same item code lookup as the set request, and likewise sends nothing and sets the key
// to 0 if the pair has no code.
void LumoraMainWindow::OnPJGetEdgeBlendingBlackLevel(QList<int>* targetList, int position,
                                                     int param, int* ackKey)
{
    f_Dispatch(RowOf(RowGetEdgeBlackLevel), targetList, ackKey, {position, param});
}

// Point and color go out in the same order as in the set request, but without the value in front.
void LumoraMainWindow::OnPJGetGammaToneValue(QList<int>* targetList, int point, int color,
                                             int* ackKey)
{
    f_Dispatch(RowOf(RowGetGammaToneValue), targetList, ackKey, {point, color});
}

void LumoraMainWindow::OnPJGetInputRequest(QList<int>* targetList, int* ackKey)
{
    f_Dispatch(RowOf(RowGetInput), targetList, ackKey, {});
}

void LumoraMainWindow::OnPJGetUniformityParamRequest(QList<int>* targetList, int plane,
                                                     int color, int x, int y, int width,
                                                     int height, int* ackKey)
{
    // The same six leading numbers as in the set request with a color, without the value list
    // behind them.
    f_Dispatch(RowOf(RowGetUniformityParam), targetList, ackKey, {plane, color, x, y, width, height});
}

void LumoraMainWindow::OnPJSetMarkerModeRequest(QList<int>* targetList, int value, int* ackKey)
{
    f_Dispatch(RowOf(RowMarkerMode), targetList, ackKey, {value});
}
