/*
 * Drives CDataFunctions::Request and checks what comes out: the return code, the operations queued
 * on the target records, the emitted signals and the log files. One store with records 3, 5 and 7
 * serves the whole run, while init builds a new CDataFunctions for each case and cleanup empties
 * the queues and resets the connection states, so nothing carries over. The request table lists
 * the pairs of act and command that have an event, and its generator adds a refusal row for the
 * remaining pairs of acts 0 to 2. The later cases mark commands with SetLocalResult, after which
 * Request finishes them on the spot instead of queueing.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCodec>

#include <memory>
#include <set>
#include <utility>

#include "base/MsecTick.h"
#include "core/CommandFunctions.h"
#include "core/CommandFunctionsEvent.h"
#include "core/TransportLog.h"
#include "model/ProjectorData.h"
#include "requests/DataFunctions.h"
#include "store/LumoraData.h"

#include "RequestTestSupport.h"

// The request layer over a real data store and command engine: what every
// request is refused with or queues for its targets (read back from the
// records' pending lists; no operation runs), the local completion, and the
// log commands on real files.

namespace {

namespace K = CommandEventKey;

// The values an engine operation was queued with, in the order of its
// enqueue method; list values (gain ids, uniformity cells) as a nested list.
QVariantList ValuesOf(const CCommandFunctionsEvent* e)
{
// Name is pasted onto the event class name, and the first class that fits ends the function. The
// cast turns the field into a plain int, so the result has the same form as the numbers in the
// table.
#define ONE(Name, field)                                                                           \
    if (auto* x = dynamic_cast<const CCommandFunctionsEvent##Name*>(e))                            \
        return {static_cast<int>(x->field)};
// An event without values gives an empty list, which stays distinct from the text returned at the
// end for an unknown class.
#define NONE(Name)                                                                                 \
    if (dynamic_cast<const CCommandFunctionsEvent##Name*>(e))                                      \
        return {};
    NONE(AllUpdate)
    NONE(GetLampMode)
    NONE(GetOrientation)
    NONE(GetInstallationPosition)
    NONE(GetShutterMode)
    NONE(GetInputTerminal)
    NONE(LensHomePosition)
    NONE(Identification)
    NONE(SetLensMuteOff)
    NONE(SetLensMuteOn)
    NONE(SetLensCalibration)
    NONE(StoreLensPosition)
    NONE(MoveLensPosition)
    NONE(ResetLensPosition)
    ONE(SetPower, power)
    ONE(SetInputTerminal, terminal)
    ONE(SetPictureMute, on)
    ONE(SetSoundMute, on)
    ONE(SetOSDMute, on)
    ONE(SetFreeze, freeze)
    ONE(SetLampMode, mode)
    ONE(StoreRefLensPosition, value)
    ONE(MoveRefLensPosition, value)
    ONE(ResetRefLensPosition, value)
    ONE(SetLoadBySignal, value)
    ONE(SetForcedMute, value)
    ONE(SetMenuAngle, angle)
    ONE(SetOrientation, orientation)
    ONE(SetEdgeBlendingMode, mode)
    ONE(SetEdgeBlendingBlendCurve, curve)
    ONE(GetEdgeBlendingRange, side)
    ONE(GetEdgeBlendingBlackLevel, itemCode)
    ONE(SetUniformityMode, mode)
    ONE(SaveUniformity, table)
    ONE(LoadUniformity, table)
    ONE(SetGammaToneMode, mode)
    ONE(SaveGammaTone, table)
    ONE(LoadGammaTone, table)
    ONE(SetMarkerMode, mode)
#undef ONE
#undef NONE
    if (auto* x = dynamic_cast<const CCommandFunctionsEventGetGain*>(e)) {
        QVariantList ids;
        for (int id : x->gainIds)
            ids.append(id);
        // The explicit QVariant keeps the ids as one nested entry. Bare braces around the list
        // could be read as a copy of it, which would give a flat list.
        return {QVariant(ids)};
    }
    if (auto* x = dynamic_cast<const CCommandFunctionsEventSetGain*>(e))
        return {x->gainClass, x->gainSub, int(x->value), x->relative};
    if (auto* x = dynamic_cast<const CCommandFunctionsEventSetProjectorName*>(e))
        return {x->name};
    if (auto* x = dynamic_cast<const CCommandFunctionsEventLensControl*>(e))
        return {x->item, x->drive};
    if (auto* x = dynamic_cast<const CCommandFunctionsEventLensPositionControl*>(e))
        return {x->item, x->mode, int(x->position)};
    if (auto* x = dynamic_cast<const CCommandFunctionsEventSetEdgeBlendingMarker*>(e))
        return {x->side, x->value};
    if (auto* x = dynamic_cast<const CCommandFunctionsEventSetEdgeBlendingControl*>(e))
        return {x->side, x->value};
    if (auto* x = dynamic_cast<const CCommandFunctionsEventSetEdgeBlendingRange*>(e))
        return {x->side, x->secondValue, x->level};
    if (auto* x = dynamic_cast<const CCommandFunctionsEventSetEdgeBlendingPosition*>(e))
        return {x->side, x->secondValue, x->level};
    if (auto* x = dynamic_cast<const CCommandFunctionsEventSetEdgeBlendingBlackLevel*>(e))
        return {x->itemCode, x->secondValue, int(x->level)};
    if (auto* x = dynamic_cast<const CCommandFunctionsEventSetEdgeBlendingBlackLevelRefRGB*>(e))
        return {x->area, x->secondValue, int(x->level)};
    // Packs the cells into one QVariant, so that their number cannot be confused with the fixed
    // values before them.
    const auto cells = [](const QList<CVariantParameter>& values) {
        QVariantList list;
        for (const CVariantParameter& value : values)
            list.append(value.GetInt());
        return QVariant(list);
    };
    if (auto* x = dynamic_cast<const CCommandFunctionsEventSetUniformityParameter*>(e))
        return {x->plane, x->colour, x->x, x->y, x->width, x->height, cells(x->values)};
    // This event has no colour and so one fixed value less. From the same request list it
    // therefore takes one more cell: {55, 66, 77} where the event above gets {66, 77}.
    if (auto* x = dynamic_cast<const CCommandFunctionsEventSetUniformityParameterRGB*>(e))
        return {x->plane, x->x, x->y, x->width, x->height, cells(x->values)};
    if (auto* x = dynamic_cast<const CCommandFunctionsEventGetUniformityParameter*>(e))
        return {x->plane, x->colour, x->x, x->y, x->width, x->height};
    if (auto* x = dynamic_cast<const CCommandFunctionsEventSetUniformityGrid*>(e))
        return {x->gridMode, x->gridColour};
    if (auto* x = dynamic_cast<const CCommandFunctionsEventSetGammaToneValue*>(e))
        return {x->value1, x->value2, int(x->value3)};
    if (auto* x = dynamic_cast<const CCommandFunctionsEventSetGammaToneValueRGB*>(e))
        return {x->value1, x->value2, x->value3, x->value4};
    if (auto* x = dynamic_cast<const CCommandFunctionsEventGetGammaToneValue*>(e))
        return {x->value1, int(x->value2)};
    if (auto* x = dynamic_cast<const CCommandFunctionsEventSetTestPattern*>(e))
        return {x->value1, x->value2, x->value3, x->value4};
    // No row expects this text. An event class without a branch above thus fails with a readable
    // difference instead of passing for one without values.
    return {QStringLiteral("unknown event")};
}

// The values of a gain read: one nested list of gain ids.
QVariantList Ids(std::initializer_list<int> ids)
{
    QVariantList list;
    for (int id : ids)
        list.append(id);
    // Must have the same nested shape as the gain branch of ValuesOf, or the comparison fails even
    // with equal ids.
    return QVariantList{QVariant(list)};
}

// The parameters most rows send: a distinct value at every position, the
// fourth beyond the 16-bit range (70000 read as short is 4464).
const QVariantList kStandard{11, -5, 300, 70000, 44, 55, 66, 77};

QString ReadLog(const QString& path)
{
    QFile file(path);
    // A missing file reads as empty text, so the caller's comparison reports it.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The log is UTF-16. The codec consumes a byte order mark at the start, so the compared text
    // does not contain it.
    return QTextCodec::codecForName("UTF-16")->toUnicode(file.readAll());
}

} // namespace


class TestDataFunctions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void requestTable_data();
    void requestTable();
    void requestWithoutTargetsQueuesNothing();

    void localCompletion_data();
    void localCompletion();
    void localCompletionTakesAnyAct();
    void localCompletionOfQuietCommands();

    void logCommands_data();
    void logCommands();
    void shortLogRequests_data();
    void shortLogRequests();
    void logFailureReachesUpdateError();
    void errorNotification();

private:
    // Adds a row for a pair that is accepted and records the pair in m_TablePairs.
    void Row(const char* tag, int act, int cmd, const QVariantList& params, int key,
             const QVariantList& values, const char* name);
    // Adds a row for a request that must be refused with the given code.
    void Refusal(const char* tag, int act, int cmd, int from, int code);

    // Built once in initTestCase and shared by all cases. Declared before m_Functions, which holds
    // a pointer to it, so it is destroyed after it.
    std::unique_ptr<CLumoraData> m_Store;
    // New for each case, because marks from SetLocalResult and the log switch live in it. The log
    // cases expect logging to be off at the start, although an earlier case switches it on.
    std::unique_ptr<CDataFunctions> m_Functions;
    // The act and command pairs that have an event. Filled while the table is built, then used to
    // decide which pairs get a refusal row.
    std::set<std::pair<int, int>> m_TablePairs;
};

void TestDataFunctions::initTestCase()
{
    // Must come before the store is made, so that standard paths already point to the test
    // locations and not to the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    m_Store = MakeQuietStore();
    QVERIFY(m_Store->m_CommandFunctions);
    // 5 and 7 are the targets of the request table, 3 that of most local completions. 99 is used
    // elsewhere as an id without a record, so it must not be added here.
    for (int id : {3, 5, 7})
        QVERIFY(AddLoopbackProjector(*m_Store, id));
}

// QtTest calls this before every data row as well, not just once per test function.
void TestDataFunctions::init()
{
    m_Functions = std::make_unique<CDataFunctions>(m_Store.get());
}

void TestDataFunctions::cleanup()
{
    m_Functions.reset();
    for (int id : {3, 5, 7}) {
        CProjectorData* record = m_Store->GetProjector(id);
        // Frees the queued events. The table expects exactly one operation per target or none, so
        // a leftover would break the next row.
        DropPendingOperations(record);
        // A local completion leaves record 3 in state 3, while the case on quiet commands expects
        // to find 0.
        record->m_ConnectionState = 0;
    }
}

// Fills in what accepted rows have in common: sender 3, a parameter list that is present, return
// code 0 and nothing queued beforehand. Rows that need something else there call newRow
// themselves.
void TestDataFunctions::Row(const char* tag, int act, int cmd, const QVariantList& params,
                            int key, const QVariantList& values, const char* name)
{
    m_TablePairs.insert({act, cmd});
    QTest::newRow(tag) << act << cmd << 3 << params << true << 0 << key << values
                       << QString::fromUtf8(name) << false;
}

// Refused rows send the standard parameters and expect key 0 and no name, so neither a queued
// operation nor an enqueue log line is asked for.
void TestDataFunctions::Refusal(const char* tag, int act, int cmd, int from, int code)
{
    QTest::newRow(tag) << act << cmd << from << kStandard << true << code << 0 << QVariantList()
                       << QString() << false;
}

void TestDataFunctions::requestTable_data()
{
    QTest::addColumn<int>("act");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<int>("from");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<bool>("hasParams");
    QTest::addColumn<int>("code");
    // The engine operation queued per target; 0: none.
    QTest::addColumn<int>("key");
    QTest::addColumn<QVariantList>("values");
    // The enqueue log line's name; empty: no line.
    QTest::addColumn<QString>("name");
    // The targets have work queued before the request.
    QTest::addColumn<bool>("queuedBefore");

    const QVariantList& s = kStandard;
    const QVariantList none;
    // The set must start empty, or the count below could hide a row that is gone.
    m_TablePairs.clear();

    // GET.
    Row("GET 1", 1, 1, none, K::AllUpdate, none, "(GET)Auto All Update");
    // The upper byte of a gain id is the gain class and the lower byte the sub-code: 0x0500 is
    // class 5, sub-code 0. This command reads classes 0 to 5 in one operation.
    Row("GET 9", 1, 9, none, K::GetGain, Ids({0x0000, 0x0100, 0x0200, 0x0300, 0x0400, 0x0500}),
        "(GET)AllGain");
    // Class and sub-code come from the request: 150 is 0x96, so {150, 0} becomes 0x9600.
    Row("GET 10", 1, 10, {150, 0}, K::GetGain, Ids({0x9600}), "(GET)AllGain");
    Row("GET 23", 1, 23, none, K::GetGain, Ids({0x0100}), "(GET)Contrast");
    Row("GET 24", 1, 24, none, K::GetGain, Ids({0x0000}), "(GET)Brightness");
    // The unusual name is part of the expected log line, which is compared letter by letter, so it
    // must stay as it is.
    Row("GET 25", 1, 25, none, K::GetGain, Ids({0x0400}), "()GetSharpness");
    Row("GET 26", 1, 26, none, K::GetGain, Ids({0x0200}), "(GET)Color");
    Row("GET 27", 1, 27, none, K::GetGain, Ids({0x0300}), "(GET)Hue");
    Row("GET 42", 1, 42, none, K::GetGain, Ids({0x0500}), "(GET)Volume");
    Row("GET 56", 1, 56, none, K::GetLampMode, none, "(GET)LampMode");
    Row("GET 73", 1, 73, none, K::GetOrientation, none, "(GET)Orientation");
    Row("GET 74", 1, 74, none, K::GetInstallationPosition, none, "(GET)InstallationPosition");
    Row("GET 98", 1, 98, none, K::GetShutterMode, none, "(GET)ShutterMode");
    Row("GET 115", 1, 115, s, K::GetEdgeBlendingRange, {11}, "(GET)EdgeBlendingRange");
    Row("GET 117", 1, 117, s, K::GetEdgeBlendingBlackLevel, {11}, "(GET)EdgeBlendingBlackLevel");
    // Takes the first six entries of the standard list and ignores the last two.
    Row("GET 121", 1, 121, s, K::GetUniformityParameter, {11, -5, 300, 70000, 44, 55},
        "(GET)UniformityParameter");
    Row("GET 127", 1, 127, s, K::GetGammaToneValue, {11, -5}, "(GET)GammaToneValue");
    Row("GET 138", 1, 138, none, K::GetInputTerminal, none, "(GET)InputTerminal");
    // Queues the same operation as command 121. The event still carries 169 as its command, which
    // requestTable checks.
    Row("GET 169", 1, 169, s, K::GetUniformityParameter, {11, -5, 300, 70000, 44, 55},
        "(GET)UniformityParameter");

    // SET.
    Row("SET 2", 2, 2, s, K::SetPower, {11}, "(SET)Power");
    Row("SET 3", 2, 3, s, K::SetInputTerminal, {11}, "(SET)InputTerminal");
    Row("SET 4 sound mute", 2, 4, s, K::SetSoundMute, {11}, "(SET)SoundMute");
    Row("SET 5 picture mute", 2, 5, s, K::SetPictureMute, {11}, "(SET)PictureMute");
    Row("SET 6", 2, 6, s, K::SetOSDMute, {11}, "(SET)OSDMute");
    Row("SET 7", 2, 7, s, K::SetFreeze, {11}, "(SET)Freeze");
    // Relative flag, class, sub-code, value in; class, sub-code, value,
    // relative flag out.
    Row("SET 10", 2, 10, s, K::SetGain, {-5, 300, 4464, 11}, "(SET)Gain");
    // The single-gain commands take only a flag and a value, here 11 and -5. Class and sub-code
    // are fixed per command: the class matches the upper byte in the GET rows, and the sub-code is
    // 255 except for volume, which uses 0.
    Row("SET 23", 2, 23, s, K::SetGain, {1, 255, -5, 11}, "(SET)Contrast");
    Row("SET 24", 2, 24, {1, -5}, K::SetGain, {0, 255, -5, 1}, "(SET)Brightness");
    Row("SET 25", 2, 25, s, K::SetGain, {4, 255, -5, 11}, "(SET)Sharpness");
    Row("SET 26", 2, 26, s, K::SetGain, {2, 255, -5, 11}, "(SET)Color");
    Row("SET 27", 2, 27, s, K::SetGain, {3, 255, -5, 11}, "(SET)Hue");
    Row("SET 42", 2, 42, s, K::SetGain, {5, 0, -5, 11}, "(SET)Volume");
    Row("SET 47", 2, 47, s, K::LensControl, {11, -5}, "(SET)LensControl");
    Row("SET 48", 2, 48, s, K::LensPositionControl, {11, -5, 300}, "(SET)LensPositionControl");
    Row("SET 49", 2, 49, none, K::LensHomePosition, none, "(SET)LensHomePosition");
    Row("SET 56", 2, 56, s, K::SetLampMode, {11}, "(SET)LampMode");
    Row("SET 97", 2, 97, none, K::Identification, none, "(SET)Identification");
    Row("SET 99", 2, 99, none, K::SetLensMuteOff, none, "(SET)LensMuteOff");
    Row("SET 100", 2, 100, none, K::SetLensMuteOn, none, "(SET)LensMuteOn");
    Row("SET 101", 2, 101, none, K::SetLensCalibration, none, "(SET)LensCalibration");
    Row("SET 102", 2, 102, none, K::StoreLensPosition, none, "(SET)StoreLensPosition");
    Row("SET 103", 2, 103, none, K::MoveLensPosition, none, "(SET)MoveLensPosition");
    Row("SET 104", 2, 104, none, K::ResetLensPosition, none, "(SET)ResetLensPosition");
    Row("SET 105", 2, 105, s, K::StoreRefLensPosition, {11}, "(SET)StoreRefLensPosition");
    Row("SET 106", 2, 106, s, K::MoveRefLensPosition, {11}, "(SET)MoveRefLensPosition");
    Row("SET 107", 2, 107, s, K::ResetRefLensPosition, {11}, "(SET)ResetRefLensPosition");
    Row("SET 108", 2, 108, s, K::SetLoadBySignal, {11}, "(SET)LoadBySignal");
    Row("SET 109", 2, 109, s, K::SetForcedMute, {11}, "(SET)ForcedMute");
    Row("SET 110", 2, 110, s, K::SetMenuAngle, {11}, "(SET)MenuAngle");
    Row("SET 111", 2, 111, s, K::SetOrientation, {11}, "(SET)Orientation");
    Row("SET 112", 2, 112, s, K::SetEdgeBlendingMode, {11}, "(SET)EdgeBlendingMode");
    Row("SET 113", 2, 113, s, K::SetEdgeBlendingMarker, {11, -5}, "(SET)EdgeBlendingMarker");
    Row("SET 114", 2, 114, s, K::SetEdgeBlendingControl, {11, -5}, "(SET)EdgeBlendingControl");
    Row("SET 115", 2, 115, s, K::SetEdgeBlendingRange, {11, -5, 300}, "(SET)EdgeBlendingRange");
    Row("SET 116", 2, 116, s, K::SetEdgeBlendingPosition, {11, -5, 300},
        "(SET)EdgeBlendingPosition");
    Row("SET 117", 2, 117, s, K::SetEdgeBlendingBlackLevel, {11, -5, 300},
        "(SET)EdgeBlendingBlackLevel");
    Row("SET 118", 2, 118, s, K::SetEdgeBlendingBlackLevelRefRGB, {11, -5, 300},
        "(SET)EdgeBlendingBlackLevelRefRGB");
    Row("SET 119", 2, 119, s, K::SetEdgeBlendingBlendCurve, {11}, "(SET)EdgeBlendingBlendCurve");
    Row("SET 120", 2, 120, s, K::SetUniformityMode, {11}, "(SET)UniformityMode");
    // Six fixed values, then the rest of the list as cells: of the eight standard entries 66 and
    // 77 remain.
    Row("SET 121", 2, 121, s, K::SetUniformityParameter,
        {11, -5, 300, 70000, 44, 55, QVariantList{66, 77}}, "(SET)UniformityParameter");
    // Without a colour only five values are fixed, so 55 becomes the first cell. The log line
    // carries the same name as for command 121.
    Row("SET 122", 2, 122, s, K::SetUniformityParameterRGB,
        {11, -5, 300, 70000, 44, QVariantList{55, 66, 77}}, "(SET)UniformityParameter");
    Row("SET 123", 2, 123, s, K::SaveUniformity, {11}, "(SET)SaveUniformity");
    Row("SET 124", 2, 124, s, K::LoadUniformity, {11}, "(SET)LoadUniformity");
    Row("SET 125", 2, 125, s, K::SetUniformityGrid, {11, -5}, "(SET)UniformityGrid");
    Row("SET 126", 2, 126, s, K::SetGammaToneMode, {11}, "(SET)GammaToneMode");
    Row("SET 127", 2, 127, {-16, 20, 1}, K::SetGammaToneValue, {-16, 20, 1},
        "(SET)GammaToneValue");
    Row("SET 128", 2, 128, s, K::SetGammaToneValueRGB, {11, -5, 300, 70000},
        "(SET)GammaToneValueRGB");
    Row("SET 129", 2, 129, s, K::SaveGammaTone, {11}, "(SET)SaveGammaTone");
    Row("SET 130", 2, 130, s, K::LoadGammaTone, {11}, "(SET)LoadGammaTone");
    Row("SET 131", 2, 131, s, K::SetTestPattern, {11, -5, 300, 70000}, "(SET)TestPattern");
    Row("SET 132", 2, 132, s, K::SetMarkerMode, {11}, "(SET)MarkerMode");
    Row("SET 133", 2, 133, {QStringLiteral("Hall A")}, K::SetProjectorName,
        {QStringLiteral("Hall A")}, "(SET)ProjectorName");

    // Other acts: none queues an operation. The log rows change the log
    // (see the log tests); the completion rows have no effect.
    QTest::newRow("act 0 cmd 170 stop") << 0 << 170 << 3 << QVariantList() << true << 0 << 0
                                        << QVariantList() << QStringLiteral("Stop") << true;
    // Row cannot express work queued beforehand, so the stop row is written out above and its pair
    // has to be added by hand. Otherwise the generator below would also demand a refusal for it.
    m_TablePairs.insert({0, 170});
    Row("act 0 cmd 178", 0, 178, none, 0, none, "(ADD)Log");
    Row("act 0 cmd 179", 0, 179, none, 0, none, "(Change)LogPath");
    Row("act 0 cmd 180", 0, 180, {false}, 0, none, "LogEnable");
    Row("act 0 cmd 183", 0, 183, s, 0, none, "CommandCompleted");
    Row("act 0 cmd 184", 0, 184, s, 0, none, "CommandErrorEnd");
    Row("act 0 cmd 190", 0, 190, s, 0, none, "CommandCompletedSchedule");
    Row("act 0 cmd 191", 0, 191, s, 0, none, "CommandErrorEndSchedule");
    // 19 pairs of act 1, 53 of act 2 and 8 of act 0. The number has to change with every pair
    // added or removed; it exposes a pair entered twice, which the set would swallow.
    QCOMPARE(int(m_TablePairs.size()), 80);

    // Values read as signed 16 bits keep that range only.
    QTest::newRow("SET 47 short drive") << 2 << 47 << 3 << QVariantList{1, 70000} << true << 0
                                        << int(K::LensControl) << QVariantList{1, 4464}
                                        << QStringLiteral("(SET)LensControl") << false;
    // The uniformity list is every entry after the fixed values; a list
    // shorter than the event reads leaves the values and the list empty.
    QTest::newRow("SET 121 seven entries")
        << 2 << 121 << 3 << QVariantList{1, 2, 3, 4, 5, 6, 7} << true << 0
        << int(K::SetUniformityParameter) << QVariantList{1, 2, 3, 4, 5, 6, QVariantList{7}}
        << QStringLiteral("(SET)UniformityParameter") << false;
    // Six entries would fill the fixed values but leave no cell. That already counts as too short,
    // and the entries that are there are dropped as well.
    QTest::newRow("SET 121 six entries")
        << 2 << 121 << 3 << QVariantList{1, 2, 3, 4, 5, 6} << true << 0
        << int(K::SetUniformityParameter) << QVariantList{0, 0, 0, 0, 0, 0, QVariantList()}
        << QStringLiteral("(SET)UniformityParameter") << false;
    // The single 9 is not used for the first value either: a short list is ignored as a whole, yet
    // the operation is still queued.
    QTest::newRow("SET 48 short list") << 2 << 48 << 3 << QVariantList{9} << true << 0
                                       << int(K::LensPositionControl) << QVariantList{0, 0, 0}
                                       << QStringLiteral("(SET)LensPositionControl") << false;
    // The request gets a null list pointer here, not an empty list; the power value falls back to
    // 0.
    QTest::newRow("SET 2 no list") << 2 << 2 << 3 << QVariantList() << false << 0
                                   << int(K::SetPower) << QVariantList{0}
                                   << QStringLiteral("(SET)Power") << false;
    // An empty list leads to an empty name, and the request is queued rather than refused.
    QTest::newRow("SET 133 no entry") << 2 << 133 << 3 << QVariantList() << true << 0
                                      << int(K::SetProjectorName) << QVariantList{QString()}
                                      << QStringLiteral("(SET)ProjectorName") << false;

    // Refusals: checked in the order command, sender, act, and unsigned.
    Refusal("cmd 192", 2, 192, 3, 4);
    // Read as unsigned, -1 is a huge number and fails the same upper limit as 192.
    Refusal("cmd -1", 2, -1, 3, 4);
    // Command and sender are both out of range; code 4 shows that the command is checked first.
    Refusal("cmd 192 from 11", 2, 192, 11, 4);
    // 191 is the highest valid command, so this time the sender 11 is what gets refused.
    Refusal("cmd 191 from 11", 0, 191, 11, 3);
    Refusal("from -1", 2, 2, -1, 3);
    // Sender 10 is still valid, so the check goes on to the act and answers 5.
    Refusal("from 10 act 192", 192, 2, 10, 5);
    // Act 3 passes the range check that stops 192, yet the answer is the same 5, because an
    // unmarked command has no events beyond act 2.
    Refusal("act 3", 3, 2, 3, 5);
    Refusal("act 191", 191, 2, 3, 5);
    Refusal("act -1", -1, 2, 3, 5);
    // Every other pair of act 0, 1 or 2 has no event.
    for (int act = 0; act <= 2; ++act) {
        // 3 acts times 192 commands are 576 pairs; without the 80 listed ones this makes 496
        // refusal rows.
        for (int cmd = 0; cmd <= 191; ++cmd) {
            if (m_TablePairs.count({act, cmd}))
                continue;
            const QByteArray tag = QStringLiteral("act %1 cmd %2 no event").arg(act).arg(cmd).toLatin1();
            Refusal(tag.constData(), act, cmd, 3, 6);
        }
    }
}

// Sends one request to targets 5, 99 and 7, then compares the return code and what stands in the
// queues of the two records that exist.
void TestDataFunctions::requestTable()
{
    QFETCH(int, act);
    QFETCH(int, cmd);
    QFETCH(int, from);
    QFETCH(QVariantList, params);
    QFETCH(bool, hasParams);
    QFETCH(int, code);
    QFETCH(int, key);
    QFETCH(QVariantList, values);
    QFETCH(QString, name);
    QFETCH(bool, queuedBefore);

    CProjectorData* five = m_Store->GetProjector(5);
    CProjectorData* seven = m_Store->GetProjector(7);
    // Puts one power operation on each target directly through the engine, so that the stop
    // request has something to remove.
    if (queuedBefore) {
        for (int id : {5, 7})
            QCOMPARE(m_Store->m_CommandFunctions->SetPower(1, 0, id, 1, 2, 2, 0, false), 0);
    }
    // QtTest fails the row if this exact debug message does not arrive, so the call also checks
    // that the line is written. It must be registered before the request is made.
    if (!name.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("f_AddEnqueueEventLog : Event:") + name));

    QList<CVariantParameter> list = Params(params);
    // 99 has no record: skipped, the others still queue.
    QList<int> targets{5, 99, 7};
    const int ackKey = 4242;
    // Request takes command, list, sender and act in this order, while the table's columns run
    // act, command, sender.
    QCOMPARE(m_Functions->Request(cmd, hasParams ? &list : nullptr, from, act, &targets, ackKey,
                                  true, true),
             code);

    // Covers refusals, the act 0 rows and the stop row. For the last one, empty queues mean that
    // the operation put there beforehand is gone.
    if (key == 0) {
        QVERIFY(PendingOperations(five).isEmpty());
        QVERIFY(PendingOperations(seven).isEmpty());
        return;
    }
    for (CProjectorData* record : {five, seven}) {
        const QList<CCommandFunctionsEvent*> queued = PendingOperations(record);
        QCOMPARE(queued.size(), 1);
        const CCommandFunctionsEvent* e = queued.first();
        // PendingOperations casts dynamically, so an event of a foreign type would show up here as
        // null.
        QVERIFY(e);
        QCOMPARE(e->GetKey(), key);
        QCOMPARE(e->GetID(), 0);
        // Each target gets an event of its own, addressed to it; sender, act, command and key are
        // the same in both.
        QCOMPARE(e->targetID, record->m_SettingNumber);
        QCOMPARE(e->from, from);
        QCOMPARE(e->act, act);
        QCOMPARE(e->cmd, cmd);
        QCOMPARE(e->ackKey, ackKey);
        QCOMPARE(e->cache, true);
        QCOMPARE(ValuesOf(e), values);
    }
}

// A missing target list and an empty one are both accepted with 0 and queue nothing. Record 3 is
// checked too, as the sender might be mistaken for a target.
void TestDataFunctions::requestWithoutTargetsQueuesNothing()
{
    QList<CVariantParameter> list = Params({1});
    QCOMPARE(m_Functions->Request(2, &list, 1, 2, nullptr, 0, false, false), 0);
    QList<int> empty;
    QCOMPARE(m_Functions->Request(2, &list, 1, 2, &empty, 0, false, false), 0);
    for (int id : {3, 5, 7})
        QVERIFY(PendingOperations(m_Store->GetProjector(id)).isEmpty());
}

void TestDataFunctions::localCompletion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    // Code 0 reports success through UpdateTiming; another code reports the text through
    // UpdateError.
    QTest::newRow("completed") << QString() << 0;
    QTest::newRow("error") << QStringLiteral("Lamp cover open") << -21;
}

void TestDataFunctions::localCompletion()
{
    QFETCH(QString, text);
    QFETCH(int, code);

    struct Seen
    {
        int target;
        int state;
        // Time at which the signal was heard, used to prove the pause between the two states.
        qint64 tick;
    };
    QList<Seen> seen;
    // Reads the state while the signal is being handled. A QSignalSpy keeps only the arguments, so
    // afterwards just the final state 3 would be visible.
    connect(m_Functions.get(), &CDataFunctions::TransportStateUpdate, this, [&](int target) {
        CProjectorData* record = m_Store->GetProjector(target);
        seen.append({target, record ? record->m_ConnectionState : -1, f_GetMsecTick()});
    });
    QSignalSpy timing(m_Functions.get(), &CDataFunctions::UpdateTiming);
    QSignalSpy error(m_Functions.get(), &CDataFunctions::UpdateError);

    // Marks the power command. From now on Request answers it with this text and code, and no
    // engine operation is made.
    m_Functions->SetLocalResult(2, text, code);
    QVERIFY(m_Functions->IsLocalResult(2));
    QList<CVariantParameter> list = Params({1});
    QList<int> targets{3, 99};
    QCOMPARE(m_Functions->Request(2, &list, 1, 2, &targets, 0, false, false), 0);

    // 1, then at least one tick later 3; an id without a record has no
    // state to change but still hears its result.
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen.at(0).target, 3);
    QCOMPARE(seen.at(0).state, 1);
    QCOMPARE(seen.at(1).target, 3);
    QCOMPARE(seen.at(1).state, 3);
    // Strictly later: Request must let the tick advance between the two states, so that they never
    // share a timestamp.
    QVERIFY(seen.at(1).tick > seen.at(0).tick);
    QCOMPARE(m_Store->GetProjector(3)->m_ConnectionState, 3);
    // Without the mark the same request would have queued a SetPower operation, as the table
    // shows.
    QVERIFY(PendingOperations(m_Store->GetProjector(3)).isEmpty());

    if (code == 0) {
        QCOMPARE(error.count(), 0);
        QCOMPARE(timing.count(), 2);
        // The arguments are command, sender, act and target. Target 99 is reported although it has
        // no record.
        QCOMPARE(timing.at(0), (QVariantList{2, 1, 2, 3}));
        QCOMPARE(timing.at(1), (QVariantList{2, 1, 2, 99}));
    } else {
        QCOMPARE(timing.count(), 0);
        QCOMPARE(error.count(), 2);
        // Text, address and code come first, followed by the same four numbers. The address is
        // read from the record, so it is empty for 99.
        QCOMPARE(error.at(0), (QVariantList{text, QStringLiteral("127.0.0.1"), code, 2, 1, 2, 3}));
        QCOMPARE(error.at(1), (QVariantList{text, QString(), code, 2, 1, 2, 99}));
    }
}

void TestDataFunctions::localCompletionTakesAnyAct()
{
    QSignalSpy timing(m_Functions.get(), &CDataFunctions::UpdateTiming);
    QList<int> targets{3};

    // The starting point: command 60 is unmarked, so act 3 is refused.
    QCOMPARE(m_Functions->Request(60, nullptr, 1, 3, &targets, 0, false, false), 5);
    // Numbers outside the table are no marks.
    m_Functions->SetLocalResult(192, QString(), 0);
    m_Functions->SetLocalResult(-1, QString(), 0);
    QVERIFY(!m_Functions->IsLocalResult(192));
    QVERIFY(!m_Functions->IsLocalResult(-1));

    // A marked command completes locally with any act up to 191, also one
    // that no event exists for; act 192 is still refused first.
    m_Functions->SetLocalResult(60, QString(), 0);
    QCOMPARE(m_Functions->Request(60, nullptr, 1, 3, &targets, 0, false, false), 0);
    QCOMPARE(m_Functions->Request(60, nullptr, 1, 1, &targets, 0, false, false), 0);
    // The mark does not lift the range check on the act, and the count below shows that no signal
    // was sent for this call.
    QCOMPARE(m_Functions->Request(60, nullptr, 1, 192, &targets, 0, false, false), 5);
    QCOMPARE(timing.count(), 2);
    // The first 3 is the act and the second the target; the next entry has act 1 and makes the
    // difference visible.
    QCOMPARE(timing.at(0), (QVariantList{60, 1, 3, 3}));
    QCOMPARE(timing.at(1), (QVariantList{60, 1, 1, 3}));
    QVERIFY(PendingOperations(m_Store->GetProjector(3)).isEmpty());
}

void TestDataFunctions::localCompletionOfQuietCommands()
{
    // QSignalSpy cannot be copied, so the array relies on its elements being constructed in place,
    // which C++17 guarantees.
    QSignalSpy spies[] = {
        QSignalSpy(m_Functions.get(), &CDataFunctions::UpdateTiming),
        QSignalSpy(m_Functions.get(), &CDataFunctions::UpdateError),
        QSignalSpy(m_Functions.get(), &CDataFunctions::TransportStateUpdate),
        QSignalSpy(m_Functions.get(), &CDataFunctions::AckEndReceived),
        QSignalSpy(m_Functions.get(), &CDataFunctions::NackEndReceived),
        QSignalSpy(m_Functions.get(), &CDataFunctions::ErrorEndReceived),
        QSignalSpy(m_Functions.get(), &CDataFunctions::CompleteGetGain),
        QSignalSpy(m_Functions.get(), &CDataFunctions::CompletedUpdateTargetList),
    };
    QList<int> targets{3};
    QList<CVariantParameter> list = Params({true});
    // These commands finish locally without signalling anything, in contrast to the power command.
    // Only 180 has an effect: it reads the true from the list as its switch.
    for (int cmd : {180, 182, 185, 191}) {
        m_Functions->SetLocalResult(cmd, QString(), 0);
        QCOMPARE(m_Functions->Request(cmd, &list, 1, 0, &targets, 0, false, false), 0);
    }
    // 180 switched the log on; nothing else happened.
    QVERIFY(m_Functions->GetTransportLog()->IsLogEnabled());
    for (const QSignalSpy& spy : spies)
        QCOMPARE(spy.count(), 0);
    // A power completion would have left 3 here; these commands do not touch the connection state.
    QCOMPARE(m_Store->GetProjector(3)->m_ConnectionState, 0);
}

void TestDataFunctions::logCommands_data()
{
    // The same steps run twice, once through the request events and once through the local
    // completion, and both must write the same file.
    QTest::addColumn<bool>("local");
    QTest::newRow("request events") << false;
    QTest::newRow("local completion") << true;
}

void TestDataFunctions::logCommands()
{
    QFETCH(bool, local);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CTransportLog* log = m_Functions->GetTransportLog();
    QVERIFY(log);
    QVERIFY(!log->IsLogEnabled());
    // With these marks Request takes the local path for the log commands, which must still change
    // the log and not merely report success.
    if (local) {
        for (int cmd : {178, 179, 180})
            m_Functions->SetLocalResult(cmd, QString(), 0);
    }
    QSignalSpy ack(m_Functions.get(), &CDataFunctions::AckEndReceived);

    QList<CVariantParameter> folder = Params({dir.path()});
    // Log commands act on the log and not on projectors, so they take effect even without a target
    // list.
    QCOMPARE(m_Functions->Request(179, &folder, 1, 0, nullptr, 0, false, false), 0);
    QCOMPARE(log->GetLogPath(), dir.path());
    QList<CVariantParameter> on = Params({true});
    QCOMPARE(m_Functions->Request(180, &on, 1, 0, nullptr, 0, false, false), 0);
    QVERIFY(log->IsLogEnabled());

    const QDateTime time(QDate(2024, 5, 6), QTime(7, 8, 9, 10));
    // The length is given because the frame contains zero bytes; without it the array would end
    // after the first byte.
    const QByteArray frame("\x02\x00\x00\x00\x00\x02", 6);
    // The entries are time, kind, address, bytes and byte count. Kind 1 appears as Tx in the file.
    QList<CVariantParameter> entry =
        Params({time, 1, QStringLiteral("127.0.0.1"), frame, frame.size()});
    QList<int> targets{3, 5};
    QCOMPARE(m_Functions->Request(178, &entry, 1, 0, &targets, 77, false, false), 0);

    // The file is named after the date of the entry, not the current day.
    const QString text = ReadLog(dir.filePath(QStringLiteral("COMM20240506.txt")));
    // Two targets still produce a single line. The milliseconds are padded to three digits, so 10
    // appears as 010.
    QCOMPARE(text, QStringLiteral("2024/05/06 07:08:09.010,127.0.0.1,Tx,02,00,00,00,00,02\r\n"));
    // Only the local completion acknowledges each target.
    if (local) {
        QCOMPARE(ack.count(), 2);
        // The arguments are the target and the key 77 passed with the request.
        QCOMPARE(ack.at(0), (QVariantList{3, 77}));
        QCOMPARE(ack.at(1), (QVariantList{5, 77}));
    } else {
        QCOMPARE(ack.count(), 0);
    }

    QList<CVariantParameter> off = Params({false});
    QCOMPARE(m_Functions->Request(180, &off, 1, 0, nullptr, 0, false, false), 0);
    QVERIFY(!log->IsLogEnabled());
    // With logging off the entry is accepted with 0 but dropped, so the file keeps its text.
    QCOMPARE(m_Functions->Request(178, &entry, 1, 0, &targets, 77, false, false), 0);
    QCOMPARE(ReadLog(dir.filePath(QStringLiteral("COMM20240506.txt"))), text);
}

void TestDataFunctions::shortLogRequests_data()
{
    logCommands_data();
}

// Log requests with fewer entries than they read: the local completion
// takes the same defaults as the request events, and reads nothing past the
// end of the list.
void TestDataFunctions::shortLogRequests()
{
    QFETCH(bool, local);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CTransportLog* log = m_Functions->GetTransportLog();
    QList<CVariantParameter> folder = Params({dir.path()});
    QList<CVariantParameter> on = Params({true});
    // Folder and switch are set before any mark is made, so both rows start from the same working
    // log.
    QCOMPARE(m_Functions->Request(179, &folder, 1, 0, nullptr, 0, false, false), 0);
    QCOMPARE(m_Functions->Request(180, &on, 1, 0, nullptr, 0, false, false), 0);
    if (local) {
        for (int cmd : {178, 179, 180})
            m_Functions->SetLocalResult(cmd, QString(), 0);
    }

    // Two of five entries: a fresh entry (now, kind 0, nothing else).
    QList<CVariantParameter> partial =
        Params({QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)), 1});
    QList<int> targets{3};
    QCOMPARE(m_Functions->Request(178, &partial, 1, 0, &targets, 9, false, false), 0);
    // The entry gets the current time, so the file name is not known beforehand and has to be
    // searched for.
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("COMM*.txt")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    // The time in the short list is valid, yet it must not be used: an incomplete entry is
    // discarded as a whole.
    QVERIFY(files.first() != QStringLiteral("COMM20010203.txt"));
    const QString text = ReadLog(dir.filePath(files.first()));
    // Address and bytes are empty, and kind 0 appears as Ex instead of the Tx that the given 1
    // would produce.
    QVERIFY2(text.endsWith(QStringLiteral(",,Ex,\r\n")), qPrintable(text));
    QCOMPARE(text.count(QStringLiteral("\r\n")), 1);

    // No entry at all: an empty folder, logging off.
    QList<CVariantParameter> empty;
    QCOMPARE(m_Functions->Request(180, &empty, 1, 0, nullptr, 0, false, false), 0);
    QVERIFY(!log->IsLogEnabled());
    QCOMPARE(m_Functions->Request(179, &empty, 1, 0, nullptr, 0, false, false), 0);
    QCOMPARE(log->GetLogPath(), QString());

    // Without a list the local completion leaves the log alone.
    if (local) {
        QCOMPARE(m_Functions->Request(179, nullptr, 1, 0, nullptr, 0, false, false), 0);
        // Switched on again first, as the empty list above turned logging off. Only then does the
        // next call show that a missing list leaves the switch alone, whereas an empty one clears
        // it.
        QCOMPARE(m_Functions->Request(180, &on, 1, 0, nullptr, 0, false, false), 0);
        QCOMPARE(m_Functions->Request(180, nullptr, 1, 0, nullptr, 0, false, false), 0);
        QVERIFY(log->IsLogEnabled());
    }
}

void TestDataFunctions::logFailureReachesUpdateError()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder below a plain file can be neither made nor opened.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    {
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QSignalSpy error(m_Functions.get(), &CDataFunctions::UpdateError);
    QList<CVariantParameter> folder = Params({blocker + QStringLiteral("/logs")});
    QList<CVariantParameter> on = Params({true});
    // The folder is not tested when it is set: this call succeeds, and the problem comes up only
    // when an entry is written.
    QCOMPARE(m_Functions->Request(179, &folder, 1, 0, nullptr, 0, false, false), 0);
    QCOMPARE(m_Functions->Request(180, &on, 1, 0, nullptr, 0, false, false), 0);
    QList<CVariantParameter> entry =
        Params({QDateTime::currentDateTime(), 1, QStringLiteral("127.0.0.1"), QByteArray("\x01"), 1});
    // The request itself still returns 0, so a failed write can be noticed only through the
    // signal.
    QCOMPARE(m_Functions->Request(178, &entry, 1, 0, nullptr, 0, false, false), 0);

    QCOMPARE(error.count(), 1);
    const QVariantList args = error.first();
    // The wording may differ between systems, so it only has to be present; the remaining
    // arguments are compared exactly.
    QVERIFY(!args.at(0).toString().isEmpty());
    // Address, command, sender, act and target stay empty or 0 although request 178 caused the
    // error: a log failure belongs to no projector request.
    QCOMPARE(args.mid(1), (QVariantList{QString(), int(CTransportLog::ErrorOpen), 0, 0, 0, 0}));
}

void TestDataFunctions::errorNotification()
{
    QSignalSpy error(m_Functions.get(), &CDataFunctions::UpdateError);
    // Calls the handler directly and expects the same argument layout as for a log failure, with
    // the text and code passed through unchanged.
    m_Functions->ErrorNotificationProc(QStringLiteral("disk full"), 7);
    QCOMPARE(error.count(), 1);
    QCOMPARE(error.first(), (QVariantList{QStringLiteral("disk full"), QString(), 7, 0, 0, 0, 0}));
}

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestDataFunctions)
#include "tst_datafunctions.moc"
