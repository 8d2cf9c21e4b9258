/*
 * Drives simulated projector records with numeric commands and checks both what the records hold
 * afterwards and that the commands complete. Each test function and each data row starts from a
 * new store, function layer and demo object with 13 loopback projectors, built in init and dropped
 * in cleanup, so no record state carries over. A test usually refreshes all ids first with command
 * 1 and act 1, then sends a set (act 2) or a get (act 1) and compares. The tables name a field as
 * a string, which Field turns into a read of the record, so one test body serves many rows. Two
 * tests replace the fixture, one with 2000 records and one with an altered profile file.
 */
#include <QtTest>

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "core/TransportLog.h"
#include "requests/CreateDemoData.h"
#include "requests/DataFunctions.h"
#include "model/ModelProfile.h"
#include "model/ProfileList.h"
#include "model/ProjectorData.h"
#include "store/LumoraData.h"

#include "RequestTestSupport.h"

// Demo mode as the main window runs it: every command goes first to the
// demo data, is then marked for local completion and handed to the request
// layer. The records are read back field by field.

namespace {

// The record's fields by name, as the tables below name them.
QVariant Field(const CProjectorData* r, const QString& name)
{
    // Built once, on the first call; the entries read the record they are given, so the table
    // holds no record state. Grouped fields come back as one list, which lets a single row check
    // several members, but the order inside the list must match the expected values further down.
    // The record must not be null.
    static const QHash<QString, std::function<QVariant(const CProjectorData*)>> fields = {
        {"connection", [](auto r) { return QVariant(r->m_ConnectionState); }},
        {"identified", [](auto r) { return QVariant(r->m_Identified); }},
        {"mac1", [](auto r) { return QVariant(r->GetMacAddress1Text()); }},
        {"mac2", [](auto r) { return QVariant(r->GetMacAddress2Text()); }},
        {"mac3", [](auto r) { return QVariant(r->GetMacAddress3Text()); }},
        {"modelCode",
         [](auto r) {
             // Each byte becomes two lower-case hex digits with a leading zero, so 0x13, 0x00,
             // 0x10, 0xff reads "13 00 10 ff".
             return QVariant(QStringLiteral("%1 %2 %3 %4")
                                 .arg(r->m_ModelCode1.GetUChar(), 2, 16, QLatin1Char('0'))
                                 .arg(r->m_ModelCode2.GetUChar(), 2, 16, QLatin1Char('0'))
                                 .arg(r->m_ModelCode3.GetUChar(), 2, 16, QLatin1Char('0'))
                                 .arg(r->m_ModelCode4.GetUChar(), 2, 16, QLatin1Char('0')));
         }},
        {"profileCode",
         [](auto r) {
             // A record without a profile gives -1, so a missing profile shows up as a failed
             // comparison instead of a null access.
             return QVariant(r->m_ModelProfile ? r->m_ModelProfile->m_ModelCode : -1);
         }},
        {"projectorName", [](auto r) { return QVariant(r->m_ProjectorName.GetString()); }},
        {"modelName", [](auto r) { return QVariant(r->m_ModelName.GetString()); }},
        {"statusKnown", [](auto r) { return QVariant(r->m_StatusValid.GetBool()); }},
        {"sleep", [](auto r) { return QVariant(r->m_PowerSaveStandby.GetBool()); }},
        {"lightMode", [](auto r) { return QVariant(r->m_LampMode.GetInt()); }},
        {"lampModeValue", [](auto r) { return QVariant(r->m_LampModeMark.GetInt()); }},
        {"power", [](auto r) { return QVariant(r->m_PowerStatus.GetInt()); }},
        {"powerByte", [](auto r) { return QVariant(int(r->m_PowerStatusIsOne.GetUChar())); }},
        {"errorBits", [](auto r) { return QVariant(r->m_ErrorStatus1.GetInt()); }},
        {"lamp1",
         [](auto r) {
             // The order is info state, usage time, second value, third value. The lamp 2 list has
             // the same first three entries and no fourth.
             return QVariant(QVariantList{r->m_Lamp1InfoState.GetInt(), r->m_Lamp1UsageTime.GetInt(),
                                          r->m_Lamp1Value2.GetInt(), r->m_Lamp1Value3.GetInt()});
         }},
        {"lamp2",
         [](auto r) {
             return QVariant(QVariantList{r->m_Lamp2InfoState.GetInt(), r->m_Lamp2UsageTime.GetInt(),
                                          r->m_Lamp2Value2.GetInt()});
         }},
        {"filter",
         [](auto r) {
             return QVariant(
                 QVariantList{r->m_FilterInfoState.GetInt(), r->m_FilterUsageTime.GetInt()});
         }},
        {"input",
         [](auto r) {
             // The last entry, m_PowerStatusIs16, is read along with the input because an input
             // get renews it too: getRenewsWithoutChanging sets it to 1 and expects 0 afterwards.
             return QVariant(QVariantList{r->m_InputTerminalCode.GetInt(),
                                          r->m_InputTerminalGroup.GetInt(),
                                          r->m_InputTerminalNumber.GetInt(),
                                          r->m_PowerStatusIs16.GetInt()});
         }},
        {"pictureMute", [](auto r) { return QVariant(r->m_PictureMute.GetInt()); }},
        {"soundMute", [](auto r) { return QVariant(r->m_SoundMute.GetInt()); }},
        {"osdMute", [](auto r) { return QVariant(r->m_OnScreenMute.GetInt()); }},
        {"freeze", [](auto r) { return QVariant(r->m_Freeze.GetBool()); }},
        {"signal",
         [](auto r) {
             return QVariant(QStringList{r->m_SourceName.GetString(),
                                         r->m_HorizontalFrequency.GetString(),
                                         r->m_VerticalFrequency.GetString(),
                                         r->m_SyncPolarity.GetString()});
         }},
        {"edgeBlending",
         [](auto r) {
             return QVariant(QVariantList{r->m_EdgeBlendingMode.GetInt(),
                                          r->m_EdgeBlendingMarker.GetInt(),
                                          r->m_EdgeBlendingBlendCurve.GetInt()});
         }},
        {"panel",
         [](auto r) {
             return QVariant(QVariantList{r->m_PanelResolutionH.GetInt(),
                                          r->m_PanelResolutionV.GetInt()});
         }},
        {"sides",
         [](auto r) {
             // Each side is flattened to 11 numbers: the control, then status, upper limit, lower
             // limit, default and current of the range, then the same five of the position.
             // Sides() relies on this order.
             QVariantList all;
             for (const CEdgeBlendingSide& s : r->m_EdgeBlendingSides) {
                 all.append(QVariant(QVariantList{
                     s.m_Control.GetInt(), s.m_Range.m_Status.GetInt(),
                     s.m_Range.m_UpperLimit.GetInt(), s.m_Range.m_LowerLimit.GetInt(),
                     s.m_Range.m_Default.GetInt(), s.m_Range.m_Current.GetInt(),
                     s.m_Position.m_Status.GetInt(), s.m_Position.m_UpperLimit.GetInt(),
                     s.m_Position.m_LowerLimit.GetInt(), s.m_Position.m_Default.GetInt(),
                     s.m_Position.m_Current.GetInt()}));
             }
             return QVariant(all);
         }},
        {"areas",
         [](auto r) {
             // Nested as area, channel, five values. Areas() builds the same nesting with four
             // channels, so a change to ChannelCount needs a change there as well.
             QVariantList all;
             for (const CBlackLevelArea& a : r->m_BlackLevelAreas) {
                 QVariantList groups;
                 for (int c = 0; c < CBlackLevelArea::ChannelCount; ++c) {
                     const CParamGroup5* g = a.GetChannel(c);
                     groups.append(QVariant(QVariantList{
                         g->m_Status.GetInt(), g->m_UpperLimit.GetInt(), g->m_LowerLimit.GetInt(),
                         g->m_Default.GetInt(), g->m_Current.GetInt()}));
                 }
                 all.append(QVariant(groups));
             }
             return QVariant(all);
         }},
        {"testPattern",
         [](auto r) {
             return QVariant(QVariantList{r->m_TestPatternActive.GetInt(), r->m_TestPattern.GetInt(),
                                          r->m_TestPatternLevel1.GetInt(),
                                          r->m_TestPatternLevel2.GetInt(),
                                          r->m_TestPatternLevel3.GetInt()});
         }},
        {"uniformity",
         [](auto r) {
             // For the cells only the list sizes are given, as 3060 values would swamp a failure
             // message. With 60 columns and 17 rows each colour list is expected to hold 60 * 17 =
             // 1020 cells.
             return QVariant(QVariantList{r->m_UniformityMode.GetInt(),
                                          r->m_UniformityColumns.GetInt(),
                                          r->m_UniformityRows.GetInt(),
                                          r->m_UniformityTable.GetInt(), r->m_UniformityR.size(),
                                          r->m_UniformityG.size(), r->m_UniformityB.size()});
         }},
        {"uniformityMode", [](auto r) { return QVariant(r->m_UniformityMode.GetInt()); }},
        {"uniformityCellsZero",
         [](auto r) {
             // A cell has to be zero and also report itself as updated, so a zero that was never
             // written does not pass. Empty lists would pass, which is why the sizes are checked
             // through the uniformity field.
             for (const auto* list : {&r->m_UniformityR, &r->m_UniformityG, &r->m_UniformityB}) {
                 for (const CVariantParameter& v : *list) {
                     if (v.GetInt() != 0 || !v.IsUpdated())
                         return QVariant(false);
                 }
             }
             return QVariant(true);
         }},
        {"gammaTone",
         [](auto r) {
             return QVariant(QVariantList{r->m_GammaToneMode.GetInt(), r->m_GammaTonePoints.GetInt(),
                                          r->m_GammaToneRange.GetInt(),
                                          r->m_GammaToneTable.GetInt()});
         }},
        {"gammaToneMode", [](auto r) { return QVariant(r->m_GammaToneMode.GetInt()); }},
        {"gammaLists",
         [](auto r) {
             QVariantList all;
             // One inner list per channel. The values are widened to int so that they compare as
             // numbers with the int lists in the tables, such as the -16 of the gamma rows.
             for (const auto* list : {&r->m_GammaTone0, &r->m_GammaTone1, &r->m_GammaTone2}) {
                 QVariantList values;
                 for (const CVariantParameter& v : *list)
                     values.append(int(v.GetChar()));
                 all.append(QVariant(values));
             }
             return QVariant(all);
         }},
        {"shutter", [](auto r) { return QVariant(int(r->m_ShutterMode.GetUChar())); }},
    };
    // An unknown name yields a text holding that name, so a typing error in a table fails its
    // comparison and shows which name was wrong.
    const auto field = fields.constFind(name);
    return field == fields.constEnd() ? QVariant(QStringLiteral("no field ") + name)
                                      : (*field)(r);
}

// The fields compared before and after in unlistedCommandsChangeNothing. Each name must be a key
// in Field: an unknown one would give the same text both times and check nothing. The two mode
// fields are left out because they are the first entries of uniformity and gammaTone.
QStringList AllFieldNames()
{
    return {"connection", "identified", "mac1", "mac2", "mac3", "modelCode", "profileCode",
            "projectorName", "modelName", "statusKnown", "sleep", "lightMode", "lampModeValue",
            "power", "powerByte", "errorBits", "lamp1", "lamp2", "filter", "input", "pictureMute",
            "soundMute", "osdMute", "freeze", "signal", "edgeBlending", "sides", "areas",
            "testPattern", "uniformity", "gammaTone", "gammaLists", "shutter"};
}

// The four sides as the first refresh leaves them. Each has control 1, a range with status 0,
// limits 127 and 1, default and current 100, and a position with status 0, limits 127 and 0,
// default and current 0.
QVariantList Sides()
{
    QVariantList sides;
    for (int i = 0; i < 4; ++i)
        sides.append(QVariant(QVariantList{1, 0, 127, 1, 100, 100, 0, 127, 0, 0, 0}));
    return sides;
}

// Nine areas of four channels, each channel with status 0, upper limit 100, and lower limit,
// default and current all 0.
QVariantList Areas()
{
    QVariantList areas;
    const QVariant group(QVariantList{0, 100, 0, 0, 0});
    for (int i = 0; i < 9; ++i)
        areas.append(QVariant(QVariantList{group, group, group, group}));
    return areas;
}

// After the first fill the projector name is the model name with this suffix, while the model name
// itself goes without it.
QString Series(const char* model)
{
    return QString::fromLatin1(model) + QLatin1String(" Series");
}

// Three channels of six points, matching the point count 6 in the gammaTone row. Tests change
// single entries of the result to describe one altered point.
QVariantList ZeroLists()
{
    const QVariant six(QVariantList{0, 0, 0, 0, 0, 0});
    return {six, six, six};
}

} // namespace

class TestDemoData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // QtTest pairs a test with its table by the _data suffix, so both slots have to be renamed
    // together.
    void refreshFillsDemoValues_data();
    void refreshFillsDemoValues();
    void setThenRefreshShowsWhatWasSet_data();
    void setThenRefreshShowsWhatWasSet();
    void powerClearsMutesAndWakes();
    void getRenewsWithoutChanging();
    void mutedAndStandbyIdsStaySo();
    void commandBeforeFirstRefreshStillFills();
    void unlistedCommandsChangeNothing();
    void refreshOfManyProjectorsIsOnePass();
    void unknownModelTakesProfileByPosition();
    void logCommandsPassThrough();

private:
    // What the main window does with a command in demo mode.
    int Send(int command, const QVariantList& values, int act, const QList<int>& ids,
             bool withParams = true);
    // Replaces the whole fixture with a store on the given profile file and records with the ids 1
    // to projectors. Tests that need another size or profile call it again after init.
    void BuildDemo(const QString& profilePath, int projectors);
    // A pointer from here may be kept across commands but not across BuildDemo or cleanup, which
    // replace or drop the store behind it.
    CProjectorData* Record(int id) { return m_Store->GetProjector(id); }

    // Declared in order of dependence: m_Functions is given a pointer to the store, and m_Demo one
    // to each of the two. Members are destroyed in reverse, so users go before what they use.
    std::unique_ptr<CLumoraData> m_Store;
    std::unique_ptr<CDataFunctions> m_Functions;
    std::unique_ptr<CCreateDemoData> m_Demo;
    // Ids in ascending order, so id n stands at position n - 1. This is the usual target list of a
    // refresh.
    QList<int> m_Ids;
};

void TestDemoData::initTestCase()
{
    // Set once before init builds the first store, so that paths taken from QStandardPaths lead to
    // Qt's test locations and not to the user's own files.
    QStandardPaths::setTestModeEnabled(true);
}

void TestDemoData::BuildDemo(const QString& profilePath, int projectors)
{
    // The demo object and the function layer hold raw pointers to the old store, so both have to
    // go before m_Store is replaced.
    m_Demo.reset();
    m_Functions.reset();
    m_Store = MakeQuietStore(profilePath);
    m_Ids.clear();
    for (int id = 1; id <= projectors; ++id) {
        QVERIFY(AddLoopbackProjector(*m_Store, id));
        m_Ids.append(id);
    }
    m_Functions = std::make_unique<CDataFunctions>(m_Store.get());
    m_Demo = std::make_unique<CCreateDemoData>();
    m_Demo->SetLumoraData(m_Store.get());
    m_Demo->SetDataFunctions(m_Functions.get());
    m_Store->m_DemoMode = true;
    m_Store->SetOfflineMode(true);
}

void TestDemoData::init()
{
    // Thirteen records reach every id that the tables and tests name with demo values of its own,
    // the highest being 13.
    BuildDemo(ShippedProfilePath(), 13);
}

void TestDemoData::cleanup()
{
    m_Demo.reset();
    m_Functions.reset();
    m_Store.reset();
}

// The tests use act 1 for a get, 2 for a set and 0 for the log commands. With withParams false the
// list pointer is null, which is a different case from an empty list. The return value is that of
// Request, 0 for a completed command.
int TestDemoData::Send(int command, const QVariantList& values, int act, const QList<int>& ids,
                       bool withParams)
{
    // Local copies, because both calls take pointers to lists that are not const. They get the
    // same two lists, which live until Request has returned.
    QList<CVariantParameter> params = Params(values);
    QList<int> targets = ids;
    QList<CVariantParameter>* list = withParams ? &params : nullptr;
    // The store is handed over again before each command. This must not reset anything, since the
    // tests expect a set value to outlive the next refresh.
    m_Demo->SetLumoraData(m_Store.get());
    m_Demo->SendCommand(command, list, 1, act, &targets, 0, false, false);
    // The mark has to be in place before Request. With it the command is reported through
    // UpdateTiming and leaves no pending operation on the record, which the tests check.
    m_Functions->SetLocalResult(command, QString(), 0);
    return m_Functions->Request(command, list, 1, act, &targets, 0, false, false);
}

// The first table goes through the fields of one record, id 4. The second lists, for the other
// ids, mainly the fields in which they differ from it.
void TestDemoData::refreshFillsDemoValues_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    const QString empty;
    // The comparison is exact, so the blank in front of the vertical frequency is part of the
    // expected text.
    const QStringList defaultSignal{"1280x1024 60Hz", "63.96[kHz]", " 60.02[Hz]", "H:(+) V:(+)"};
    const QVariantList lamp1{0, 345600, 3600, 100};
    const QVariantList lamp2Absent{9, 0, 0};
    // The used and worn lists have the same usage times and differ in the third entry alone, 0
    // against 10. That entry tells the lamps of id 5 from those of id 6.
    const QVariantList usedLamp1{0, 90000, 0, 100};
    const QVariantList usedLamp2{9, 3600, 0};
    const QVariantList wornLamp1{0, 90000, 10, 100};
    const QVariantList wornLamp2{9, 3600, 10};

    // Id 4 takes the plain first fill, apart from its input.
    const struct
    {
        const char* field;
        QVariant value;
    } common[] = {
        {"connection", 3},
        {"panel", QVariantList{1920, 1200}},
        {"identified", true},
        {"mac1", "01-23-45-67-89-ab"},
        {"mac2", "fe-dc-ba-98-76-54"},
        {"mac3", "45-67-89-ab-cd-ef"},
        {"modelCode", "13 00 10 ff"},
        {"profileCode", 0x130010FF},
        {"projectorName", Series(CCreateDemoData::ModelA)},
        {"modelName", CCreateDemoData::ModelA},
        {"statusKnown", true},
        {"lightMode", 0},
        {"power", 4},
        {"powerByte", 0},
        {"errorBits", 0},
        {"lamp1", lamp1},
        {"lamp2", lamp2Absent},
        {"filter", QVariantList{0, 345600}},
        {"input", QVariantList{6, 2, 1, 0}},
        {"pictureMute", 0},
        {"soundMute", 0},
        {"osdMute", 0},
        {"freeze", false},
        {"signal", QStringList{"", "", "", ""}},
        {"edgeBlending", QVariantList{1, 1, 1}},
        {"sides", Sides()},
        {"areas", Areas()},
        {"testPattern", QVariantList{1, 1, 100, 100, 100}},
        {"uniformity", QVariantList{1, 60, 17, 1, 1020, 1020, 1020}},
        {"uniformityCellsZero", true},
        {"gammaTone", QVariantList{1, 6, 1563, 1}},
        {"gammaLists", ZeroLists()},
    };
    // The tag carries id and field, so a single failing row can be picked out and run by name.
    for (const auto& row : common)
        QTest::newRow(qPrintable(QStringLiteral("id 4 ") + row.field)) << 4 << row.field << row.value;

    // Ids 1 to 4 take the models B, C, D and A. From id 5 on the rows check special conditions:
    // used or worn lamps and filters, picture mute on 7 and 8, power status 0 on 9 and 12.
    // profileCode is the four model bytes read as one number, so 15 00 10 ff goes with 0x150010FF.
    const struct
    {
        int id;
        const char* field;
        QVariant value;
    } byId[] = {
        {1, "modelCode", "15 00 10 ff"},
        {1, "profileCode", 0x150010FF},
        {1, "projectorName", Series(CCreateDemoData::ModelB)},
        {1, "modelName", CCreateDemoData::ModelB},
        {1, "signal", QStringList{"No signal", "", "", ""}},
        {1, "input", QVariantList{1, 1, 1, 0}},
        {1, "panel", QVariantList{1920, 1200}},
        {1, "lamp2", lamp2Absent},
        {2, "modelCode", "17 00 10 ff"},
        {2, "profileCode", 0x170010FF},
        {2, "modelName", CCreateDemoData::ModelC},
        {2, "projectorName", Series(CCreateDemoData::ModelC)},
        {2, "signal", QStringList{"NTSC358", "15.73[kHz]", " 59.93[Hz]", "H:(+) V:(+)"}},
        {2, "lamp2", QVariantList{0, 345600, 0}},
        {2, "input", QVariantList{1, 1, 1, 0}},
        {3, "modelCode", "19 00 10 ff"},
        {3, "profileCode", 0x190010FF},
        {3, "modelName", CCreateDemoData::ModelD},
        {3, "signal", QStringList{"", "", "", ""}},
        {3, "lamp2", QVariantList{0, 345600, 0}},
        {3, "input", QVariantList{6, 2, 1, 0}},
        {5, "modelName", CCreateDemoData::ModelA},
        {5, "signal", defaultSignal},
        {5, "input", QVariantList{1, 1, 1, 0}},
        {5, "power", 4},
        {5, "sleep", false},
        {5, "lightMode", 2},
        {5, "lamp1", usedLamp1},
        {5, "lamp2", usedLamp2},
        {5, "filter", QVariantList{0, 3999600}},
        {5, "errorBits", 3},
        {6, "lamp1", wornLamp1},
        {6, "lamp2", wornLamp2},
        {6, "filter", QVariantList{10, 3999600}},
        {6, "lightMode", 2},
        {6, "errorBits", 3},
        {7, "pictureMute", 1},
        {8, "pictureMute", 1},
        {8, "power", 4},
        {9, "power", 0},
        {12, "power", 0},
        {10, "lamp1", wornLamp1},
        {11, "filter", QVariantList{10, 3999600}},
        {13, "lamp2", wornLamp2},
        {13, "sides", Sides()},
    };
    for (const auto& row : byId) {
        QTest::newRow(qPrintable(QStringLiteral("id %1 %2").arg(row.id).arg(row.field)))
            << row.id << row.field << row.value;
    }
    Q_UNUSED(empty);
}

void TestDemoData::refreshFillsDemoValues()
{
    QFETCH(int, id);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);

    // Every row refreshes all 13 records and then reads one field. One request with 13 targets
    // must give 13 signals, one for each target.
    QSignalSpy timing(m_Functions.get(), &CDataFunctions::UpdateTiming);
    const QDateTime before = QDateTime::currentDateTime();
    QCOMPARE(Send(1, {}, 1, m_Ids), 0);
    QCOMPARE(timing.count(), m_Ids.size());

    CProjectorData* record = Record(id);
    QCOMPARE(Field(record, field), expected);
    // The last reply lies two days back.
    const qint64 age = record->m_LastCommTime.secsTo(before);
    // The start time was taken before the refresh, so a refresh that stamps the record one second
    // later gives 172800 - 1 = 172799 seconds. The 5 seconds either way allow for such delays.
    QVERIFY2(age >= 2 * 86400 - 5 && age <= 2 * 86400 + 5, qPrintable(QString::number(age)));
    // Nothing went to the command engine.
    QVERIFY(PendingOperations(record).isEmpty());
}

// Each row is one set on id 4 with a single field to read back. The same expected value has to
// hold right after the set and after a further refresh.
void TestDemoData::setThenRefreshShowsWhatWasSet_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    // The values of command 127 are gamma value, point and channel. {-16, 2, 1} therefore puts -16
    // at index 2 of list 1 and leaves the other 17 entries at 0.
    QVariantList greenPoint2 = ZeroLists();
    greenPoint2[1] = QVariantList{0, 0, -16, 0, 0, 0};

    // The parameter and the stored status use different numbers: 0 is stored as 0, but 1 is stored
    // as 4.
    QTest::newRow("power off") << 2 << QVariantList{0} << 4 << "power" << QVariant(0);
    QTest::newRow("power on") << 2 << QVariantList{1} << 4 << "power" << QVariant(4);
    // Group and number follow from the code, five to a group: (8 - 1) / 5 + 1 = 2 and (8 - 1) % 5
    // + 1 = 3. Code 5 is the last of group 1, as 4 / 5 + 1 = 1 and 4 % 5 + 1 = 5. For -3, -4 / 5
    // gives 0 and -4 % 5 gives -4, hence group 1 and number -3.
    QTest::newRow("input 8") << 3 << QVariantList{8} << 4 << "input"
                             << QVariant(QVariantList{8, 2, 3, 0});
    QTest::newRow("input 5") << 3 << QVariantList{5} << 4 << "input"
                             << QVariant(QVariantList{5, 1, 5, 0});
    // Truncating division, remainder with the sign of code - 1.
    QTest::newRow("input -3") << 3 << QVariantList{-3} << 4 << "input"
                              << QVariant(QVariantList{-3, 1, -3, 0});
    QTest::newRow("picture mute") << 5 << QVariantList{1} << 4 << "pictureMute" << QVariant(1);
    QTest::newRow("osd mute") << 6 << QVariantList{1} << 4 << "osdMute" << QVariant(1);
    QTest::newRow("freeze on") << 7 << QVariantList{1} << 4 << "freeze" << QVariant(true);
    // Freeze is not simply on for any nonzero value: 2 reads back as off.
    QTest::newRow("freeze 2 is off") << 7 << QVariantList{2} << 4 << "freeze" << QVariant(false);
    // Command 56 writes two members, the mark and the mode, so each has its own row. Command 98
    // writes the shutter mode and must leave the mark at 0.
    QTest::newRow("lamp mode value") << 56 << QVariantList{3} << 4 << "lampModeValue" << QVariant(3);
    QTest::newRow("lamp mode shown") << 56 << QVariantList{3} << 4 << "lightMode" << QVariant(3);
    QTest::newRow("shutter") << 98 << QVariantList{1} << 4 << "shutter" << QVariant(1);
    QTest::newRow("shutter leaves lamp mode") << 98 << QVariantList{1} << 4 << "lampModeValue"
                                              << QVariant(0);
    QTest::newRow("uniformity mode") << 120 << QVariantList{0} << 4 << "uniformityMode"
                                     << QVariant(0);
    QTest::newRow("gamma tone mode") << 126 << QVariantList{0} << 4 << "gammaToneMode"
                                     << QVariant(0);
    QTest::newRow("gamma tone value") << 127 << QVariantList{-16, 2, 1} << 4 << "gammaLists"
                                      << QVariant(greenPoint2);
    // Channels run from 0 to 2 and points from 0 to 5. Channel 3 and point 6 are the first values
    // past the end and have to be ignored without touching another entry.
    QTest::newRow("gamma tone channel 3") << 127 << QVariantList{-16, 2, 3} << 4 << "gammaLists"
                                          << QVariant(ZeroLists());
    QTest::newRow("gamma tone point 6") << 127 << QVariantList{-16, 6, 0} << 4 << "gammaLists"
                                        << QVariant(ZeroLists());
    QTest::newRow("projector name") << 133 << QVariantList{QStringLiteral("Hall A")} << 4
                                    << "projectorName" << QVariant(QStringLiteral("Hall A"));
    // A list shorter than the set reads changes nothing.
    QTest::newRow("gamma tone value short") << 127 << QVariantList{-16, 2} << 4 << "gammaLists"
                                            << QVariant(ZeroLists());
    QTest::newRow("power empty list") << 2 << QVariantList() << 4 << "power" << QVariant(4);
}

void TestDemoData::setThenRefreshShowsWhatWasSet()
{
    QFETCH(int, command);
    QFETCH(QVariantList, values);
    QFETCH(int, id);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);

    // The first refresh fills the record, so that the one at the end meets a filled record and
    // shows that it keeps the set value instead of writing the demo value over it.
    QCOMPARE(Send(1, {}, 1, m_Ids), 0);
    // Created after the refresh, so it counts the signals of the set alone: one target, one
    // signal.
    QSignalSpy timing(m_Functions.get(), &CDataFunctions::UpdateTiming);
    QCOMPARE(Send(command, values, 2, {id}), 0);
    QCOMPARE(timing.count(), 1);
    QCOMPARE(Field(Record(id), field), expected);
    QCOMPARE(Send(1, {}, 1, m_Ids), 0);
    QCOMPARE(Field(Record(id), field), expected);
    QVERIFY(PendingOperations(Record(id)).isEmpty());
}

void TestDemoData::powerClearsMutesAndWakes()
{
    QCOMPARE(Send(1, {}, 1, m_Ids), 0);
    CProjectorData* record = Record(4);
    for (int command : {5, 6, 7})
        QCOMPARE(Send(command, {1}, 2, {4}), 0);
    // Written straight to the record so that the power set finds something to act on: a sound mute
    // it has to clear and a sleep flag that power off has to keep.
    record->m_SoundMute.SetInt(1);
    record->m_PowerSaveStandby.SetBool(true);

    // Off: standby and every mute and the freeze off, the sleep flag kept.
    QCOMPARE(Send(2, {0}, 2, {4}), 0);
    QCOMPARE(record->m_PowerStatus.GetInt(), 0);
    QVERIFY(record->m_PowerSaveStandby.GetBool());
    QCOMPARE(Field(record, "pictureMute"), QVariant(0));
    QCOMPARE(Field(record, "soundMute"), QVariant(0));
    QCOMPARE(Field(record, "osdMute"), QVariant(0));
    QCOMPARE(Field(record, "freeze"), QVariant(false));

    // On: running, and awake.
    QCOMPARE(Send(5, {1}, 2, {4}), 0);
    // The picture mute set just before gives this power on something to clear, as the power off
    // had already cleared all mutes.
    QCOMPARE(Send(2, {1}, 2, {4}), 0);
    QCOMPARE(record->m_PowerStatus.GetInt(), 4);
    QVERIFY(!record->m_PowerSaveStandby.GetBool());
    QCOMPARE(Field(record, "pictureMute"), QVariant(0));
}

void TestDemoData::getRenewsWithoutChanging()
{
    QCOMPARE(Send(1, {}, 1, m_Ids), 0);
    CProjectorData* record = Record(4);
    QCOMPARE(Send(3, {9}, 2, {4}), 0);
    // A deliberately wrong value: the input get below has to bring it back to 0, while the input
    // code 9 stays.
    record->m_PowerStatusIs16.SetInt(1);
    const qint64 stamp = record->m_PowerStatus.GetUpdateTick();
    // The update tick has to move on before the gets. Without the pause the renewed tick could
    // equal the stored one and the strict comparison would fail.
    QTest::qWait(5);

    // The gets carry a parameter of 1 on purpose. Were it taken as a set, the picture mute and the
    // shutter mode would read 1 and the projector name would change.
    for (int command : {2, 3, 5, 6, 7, 56, 98, 133})
        QCOMPARE(Send(command, {1}, 1, {4}), 0);
    QVERIFY(record->m_PowerStatus.GetUpdateTick() > stamp);
    QCOMPARE(record->m_PowerStatus.GetInt(), 4);
    // The input read derives group, index and status from the code again.
    QCOMPARE(Field(record, "input"), QVariant(QVariantList{9, 2, 4, 0}));
    QCOMPARE(record->m_PictureMute.GetInt(), 0);
    QCOMPARE(record->m_ProjectorName.GetString(), Series(CCreateDemoData::ModelA));
    QCOMPARE(record->m_ShutterMode.GetInt(), 0);
    // A set without a list changes nothing and still completes.
    QSignalSpy timing(m_Functions.get(), &CDataFunctions::UpdateTiming);
    // Passes a null list instead of an empty one, so the demo data has to check the pointer before
    // it reads a value.
    QCOMPARE(Send(2, {}, 2, {4}, false), 0);
    QCOMPARE(timing.count(), 1);
    QCOMPARE(record->m_PowerStatus.GetInt(), 4);
}

// A set works at once on these ids too, but the next refresh puts their demo state back: 7 and 8
// are muted again, 9 and 12 return to power status 0. Id 10 has no such power rule, so its power
// off stays, and id 6, which was not touched, keeps running.
void TestDemoData::mutedAndStandbyIdsStaySo()
{
    QCOMPARE(Send(1, {}, 1, m_Ids), 0);
    QCOMPARE(Send(5, {0}, 2, {7, 8}), 0);
    QCOMPARE(Send(2, {1}, 2, {9, 12}), 0);
    QCOMPARE(Record(7)->m_PictureMute.GetInt(), 0);
    QCOMPARE(Record(9)->m_PowerStatus.GetInt(), 4);
    // Another id keeps its set values.
    QCOMPARE(Send(2, {0}, 2, {10}), 0);

    QCOMPARE(Send(1, {}, 1, m_Ids), 0);
    QCOMPARE(Record(7)->m_PictureMute.GetInt(), 1);
    QCOMPARE(Record(8)->m_PictureMute.GetInt(), 1);
    QCOMPARE(Record(9)->m_PowerStatus.GetInt(), 0);
    QCOMPARE(Record(12)->m_PowerStatus.GetInt(), 0);
    QCOMPARE(Record(10)->m_PowerStatus.GetInt(), 0);
    QCOMPARE(Record(6)->m_PowerStatus.GetInt(), 4);
}

// Every locally completed command leaves connection state 3 behind; the
// first refresh still fills the record.
void TestDemoData::commandBeforeFirstRefreshStillFills()
{
    QCOMPARE(Send(2, {1}, 2, {4, 5}), 0);
    QCOMPARE(Record(4)->m_ConnectionState, 3);
    // The model name is still empty although the connection state is already 3. The state
    // therefore cannot tell whether a record has been filled; m_DemoFilled does that.
    QCOMPARE(Record(4)->m_ModelName.GetString(), QString());

    QCOMPARE(Send(1, {}, 1, m_Ids), 0);
    for (int id : {4, 5}) {
        CProjectorData* record = Record(id);
        QCOMPARE(record->m_ModelName.GetString(), QString::fromLatin1(CCreateDemoData::ModelA));
        QCOMPARE(Field(record, "uniformity"), QVariant(QVariantList{1, 60, 17, 1, 1020, 1020, 1020}));
        QCOMPARE(record->m_EdgeBlendingSides.size(), 4);
        QCOMPARE(record->m_BlackLevelAreas.size(), 9);
        QVERIFY(record->m_DemoFilled);
    }
    QCOMPARE(Field(Record(5), "lamp1"), QVariant(QVariantList{0, 90000, 0, 100}));

    // A record whose connection settings were taken over from another
    // starts unfilled again.
    CProjectorData other(m_Store->m_ProfileList, 40);
    QCOMPARE(Record(4)->AssignSettings(&other), 0);
    QVERIFY(!Record(4)->m_DemoFilled);
    // On a filled record a refresh would keep this mute. It goes back to 0 here because the
    // cleared flag makes the refresh fill the record from the start.
    Record(4)->m_PictureMute.SetInt(1);
    QCOMPARE(Send(1, {}, 1, {4}), 0);
    QCOMPARE(Record(4)->m_PictureMute.GetInt(), 0);
}

void TestDemoData::unlistedCommandsChangeNothing()
{
    QCOMPARE(Send(1, {}, 1, m_Ids), 0);
    const QStringList names = AllFieldNames();
    // Taken after the refresh, so the comparison covers filled values and not just empty ones.
    QVariantList before;
    for (const QString& name : names)
        before.append(Field(Record(4), name));

    // Gains, lens, test pattern, edge blending and a refresh with the set
    // act: nothing simulated.
    QCOMPARE(Send(9, {}, 1, {4}), 0);
    // These return 0 as well: the request layer completes a marked command whether or not the demo
    // data did anything with it.
    QCOMPARE(Send(10, {0, 0, 255, 50}, 2, {4}), 0);
    QCOMPARE(Send(24, {0, 50}, 2, {4}), 0);
    QCOMPARE(Send(47, {1, 2}, 2, {4}), 0);
    QCOMPARE(Send(113, {0, 0}, 2, {4}), 0);
    QCOMPARE(Send(131, {1, 2, 3, 4}, 2, {4}), 0);
    QCOMPARE(Send(1, {}, 2, {4}), 0);
    // Command 120 does change the mode as a set. As a get its parameter 0 must be ignored, so the
    // mode stays at 1.
    QCOMPARE(Send(120, {0}, 1, {4}), 0);
    // A target without a record is passed over.
    QCOMPARE(Send(2, {0}, 2, {4000}), 0);

    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(Field(Record(4), names.at(i)), before.at(i));
}

void TestDemoData::refreshOfManyProjectorsIsOnePass()
{
    BuildDemo(ShippedProfilePath(), 2000);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(Send(1, {}, 1, m_Ids), 0);
    // The first refresh fills the records and the second passes over filled ones; the time limit
    // covers both.
    QCOMPARE(Send(1, {}, 1, m_Ids), 0);
    // One pass over 2000 records takes a fraction of a second; a pass per
    // target would take minutes.
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    // The first, a middle and the last record show that the pass reached the whole list. 1020 is
    // 60 * 17 cells again.
    for (int id : {1, 1000, 2000}) {
        QCOMPARE(Record(id)->m_ConnectionState, 3);
        QCOMPARE(Record(id)->m_UniformityR.size(), 1020);
    }
}

void TestDemoData::unknownModelTakesProfileByPosition()
{
    // The shipped profile with model codes that no demo projector reports.
    QFile shipped(ShippedProfilePath());
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QByteArray text = shipped.readAll();
    // Changing the first digit of each key leaves no profile that matches the codes 13, 15, 17 and
    // 19 of the demo models. QByteArray::replace does nothing when the text is not found, so the
    // keys must be spelled as in the shipped file, where the one for 15 has six digits and not
    // eight.
    text.replace("130010FF=", "330010FF=");
    text.replace("150010=", "350010=");
    text.replace("170010FF=", "370010FF=");
    text.replace("190010FF=", "390010FF=");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Profile.ini"));
    QFile copy(path);
    QVERIFY(copy.open(QIODevice::WriteOnly));
    QCOMPARE(copy.write(text), qint64(text.size()));
    // Closing flushes the buffered text to disk; BuildDemo opens the file by its path and would
    // otherwise read it incomplete.
    copy.close();

    BuildDemo(path, 6);
    const QList<CModelProfile*> profiles = m_Store->m_ProfileList->GetProfileList();
    // The modulo 5 below depends on this count, so a profile added to the shipped file needs a
    // change in both places.
    QCOMPARE(profiles.size(), 5);

    // Position in the target list, not the id, picks the profile.
    QCOMPARE(Send(1, {}, 1, {6, 2, 3, 4, 5, 1}), 0);
    // Must repeat the target list of the refresh above, as the index in this array stands for the
    // position in that list.
    const int order[] = {6, 2, 3, 4, 5, 1};
    // Positions 0 to 5 take the profiles 0, 1, 2, 3, 4 and 0 again, so ids 6 and 1 share the first
    // profile. Had the id been used, id 6 at position 0 would have got another one.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(Record(order[i])->m_ModelProfile, profiles.at(i % 5));
    // Rules out that the loop passed merely because all entries were the same profile.
    QVERIFY(Record(2)->m_ModelProfile != Record(3)->m_ModelProfile);
}

void TestDemoData::logCommandsPassThrough()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CTransportLog* log = m_Functions->GetTransportLog();
    // Command 179 sets the log path and 180 switches logging on or off. They concern the log and
    // not a record, hence act 0 and no targets.
    QCOMPARE(Send(179, {dir.path()}, 0, {}), 0);
    QCOMPARE(Send(180, {true}, 0, {}), 0);
    QCOMPARE(log->GetLogPath(), dir.path());
    QVERIFY(log->IsLogEnabled());
    // Straight from the demo data, without the window's mark.
    QList<CVariantParameter> off = Params({false});
    // No Request follows, so the switch can only have come through SendCommand itself. The target
    // pointer is null here, which the demo data has to accept for this command.
    m_Demo->SendCommand(180, &off, 1, 0, nullptr, 0, false, false);
    QVERIFY(!log->IsLogEnabled());
}

// Runs with a QCoreApplication, so no display is needed. The moc include after it is required
// because a class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestDemoData)
#include "tst_demodata.moc"
