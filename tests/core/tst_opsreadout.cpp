#include "EngineTestRig.h"

#include "model/BlackLevelArea.h"
#include "model/GainInfo.h"

// The full status read-out against a simulated projector: the frames it
// sends by model, what it stores, the refusals and failures each read
// tolerates, and how it ends.

using namespace enginetest;
using namespace enginetest::readoutprofile;

namespace {

QByteArray Frame(int classByte, int command, const char* hexData = "")
{
    return Request(static_cast<quint8>(classByte), static_cast<quint8>(command), Hex(hexData));
}

QByteArray Frame(int classByte, int command, std::initializer_list<int> data)
{
    QByteArray bytes;
    for (int value : data)
        bytes.append(static_cast<char>(value));
    return Request(static_cast<quint8>(classByte), static_cast<quint8>(command), bytes);
}

// The black-level item codes in the order the read-out walks them: area 0
// to 8, each REF, R, G, B.
const int kBlackLevelOrder[36] = {0x04, 0x19, 0x1A, 0x1B, 0x01, 0x10, 0x11, 0x12, 0x07,
                                  0x22, 0x23, 0x24, 0x03, 0x16, 0x17, 0x18, 0x05, 0x1C,
                                  0x1D, 0x1E, 0x09, 0x28, 0x29, 0x2A, 0x0C, 0x31, 0x32,
                                  0x33, 0x0A, 0x2B, 0x2C, 0x2D, 0x0B, 0x2E, 0x2F, 0x30};

// The read-out of the OpsFull model with blending on, a 4 x 3 uniformity
// grid and two gamma points.
QList<QByteArray> FullModelFrames()
{
    QList<QByteArray> frames{kStatus, kBasicInfo};
    frames << Frame(0x03, 0xB0, "2c") << Frame(0x03, 0xB0, "9a00") << Frame(0x03, 0xB0, "9a01")
           << Frame(0x03, 0xB0, "9a02") << Frame(0x03, 0xB0, "07") << Frame(0x00, 0x85, "05")
           << Frame(0x03, 0x8C) << Frame(0x03, 0x95) << Frame(0x00, 0x92, "ff")
           << Frame(0x00, 0xD0, "000301") << Frame(0x00, 0xD0, "000401")
           << Frame(0x00, 0xD0, "000501") << Frame(0x00, 0x88) << Frame(0x00, 0xBF, "0106");
    for (const char* gain : {"000001", "010001", "050001", "960001", "900001", "160001", "a90001"})
        frames << Frame(0x03, 0x04, gain);
    for (int sub = 0; sub < 6; ++sub)
        frames << Frame(0x03, 0x04, {0x3A, sub, 0x01});
    frames << Frame(0x03, 0xC8, "36") << Frame(0x02, 0x20, "00") << Frame(0x02, 0x20, "01")
           << Frame(0x03, 0xC8, "1f") << Frame(0x03, 0xB0, "0a") << Frame(0x03, 0xB0, "df00");
    for (int sub : {0x02, 0x01, 0x03, 0x04}) {
        for (int side = 0; side < 4; ++side)
            frames << Frame(0x03, 0xB0, {0xDF, sub, side});
    }
    for (int code : kBlackLevelOrder)
        frames << Frame(0x03, 0xB0, {0xDF, 0x05, code});
    frames << Frame(0x03, 0xB0, "df06") << Frame(0x00, 0x85, "02") << Frame(0x03, 0xB0, "26")
           << Frame(0x01, 0xA1) << Frame(0x03, 0xD5, "00") << Frame(0x03, 0xD5, "06");
    for (int colour = 0; colour < 3; ++colour)
        frames << Frame(0x03, 0xD5, {0x01, 0x00, colour, 0x00, 0x00, 0x04, 0x03});
    frames << Frame(0x03, 0xD5, "04") << Frame(0x03, 0xD5, "0e") << Frame(0x03, 0xD5, "08");
    for (int plane = 0; plane < 3; ++plane) {
        for (int point = 0; point < 2; ++point)
            frames << Frame(0x03, 0xD5, {0x09, plane, point});
    }
    frames << Frame(0x03, 0xD5, "0c");
    return frames;
}

// The OpsNew model: the newer lamp, gain and test-pattern reads, the
// marker of all sides, one gamma point.
QList<QByteArray> NewModelFrames()
{
    return {kStatus,
            kBasicInfo,
            Frame(0x03, 0xB0, "07"),
            Frame(0x03, 0x96, "0001"),
            Frame(0x03, 0x96, "0101"),
            Frame(0x03, 0x95),
            Frame(0x03, 0x05, "000001"),
            Frame(0x03, 0x05, "010001"),
            Frame(0x03, 0x05, "050001"),
            Frame(0x03, 0x05, "530001"),
            Frame(0x03, 0xB0, "0a"),
            Frame(0x03, 0xB0, "df00"),
            Frame(0x03, 0xB0, "df02ff"),
            Frame(0x00, 0x85, "02"),
            Frame(0x03, 0xC8, "35"),
            Frame(0x03, 0xD5, "08"),
            Frame(0x03, 0xD5, "090000"),
            Frame(0x03, 0xD5, "090100"),
            Frame(0x03, 0xD5, "090200")};
}

// A row of the simulator that refuses, or never answers.
pjsim::Handler Refusing(quint8 errorClass, quint8 errorCode)
{
    return [errorClass, errorCode](const pjsim::Frame&, pjsim::ProjectorState&) {
        return pjsim::Reply::Refused(errorClass, errorCode);
    };
}

// Tells of each request it leaves unanswered.
pjsim::Handler Silent(std::function<void()> ignored)
{
    return [ignored](const pjsim::Frame&, pjsim::ProjectorState&) {
        ignored();
        return pjsim::Reply::None();
    };
}

} // namespace

class TestOpsReadout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fullReadoutFillsRecord();
    void newerRequestForms();
    void readsSwitchedOff();
    void powerSaveStandbyEndsAfterStartSteps();
    void toleratedRefusals_data();
    void toleratedRefusals();
    void failuresEndReadout_data();
    void failuresEndReadout();
    void lampFailureDroppedWhileLampIsOff();
    void refusedBlackLevelMarksItsChannel();
    void idleCloseMeetsNewRequests_data();
    void idleCloseMeetsNewRequests();

private:
    void PrepareFullState();
    // Waits for count result lines; each request the simulator ignores
    // times out on the clock once it has come in.
    bool WaitTimingOut(int count);
    pjsim::Handler Ignoring();
    std::unique_ptr<Rig> m_Rig;
    int m_Ignored = 0;
    QEventLoop* m_Waiting = nullptr;
};

void TestOpsReadout::init()
{
    QuietEngineLog();
    m_Ignored = 0;
    m_Rig = std::make_unique<Rig>(readoutprofile::Path());
    QVERIFY(m_Rig->IsReady());
}

void TestOpsReadout::cleanup()
{
    m_Rig.reset();
}

pjsim::Handler TestOpsReadout::Ignoring()
{
    return Silent([this] {
        ++m_Ignored;
        if (m_Waiting)
            m_Waiting->quit();
    });
}

bool TestOpsReadout::WaitTimingOut(int count)
{
    // The event loop runs without pauses, as in WaitForLines: a read-out is
    // a hundred turns.
    int timedOut = 0;
    while (m_Rig->Signals().Lines().size() < count) {
        if (m_Ignored == timedOut) {
            QEventLoop loop;
            QTimer deadline;
            deadline.setSingleShot(true);
            connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
            m_Rig->Signals().SetOnLine([&] {
                if (m_Rig->Signals().Lines().size() >= count)
                    loop.quit();
            });
            m_Waiting = &loop;
            deadline.start(kWaitMs);
            loop.exec();
            m_Waiting = nullptr;
            m_Rig->Signals().SetOnLine(nullptr);
            if (!deadline.isActive())
                return false;
            continue;
        }
        timedOut = m_Ignored;
        m_Rig->Run(kReceiveMs);
    }
    return m_Rig->WaitForLines(count, kSettleMs);
}

void TestOpsReadout::PrepareFullState()
{
    pjsim::ProjectorState& s = m_Rig->State();
    s.identity.projectorName = QByteArrayLiteral("Hall 1");
    s.lamp.mode = 1;
    s.lamp.lensCover = 1;
    s.signal.error1 = 0x00000102;
    s.signal.error2 = -3;
    s.signal.error3 = 4;
    s.signal.error4 = 5;
    s.signal.error5 = 6;
    s.gains[0x0000] = {100, 0, 50, 42, 2};
    s.gains[0x0500] = {40, 0, 20, 9, 2};
    s.gains[0x3A05] = {255, -255, 0, -17, 2};
    s.lens.loadBySignal = true;
    s.installation.menuAngle = 2;
    s.installation.orientation = 1;
    s.installation.testPattern = 3;
    s.installation.testLevels = {{0xFF, 0x00, 0xFF}};
    s.edgeBlending.mode = 1;
    s.edgeBlending.sides[2].range = 120;
    s.edgeBlending.sides[3].position = 7;
    s.edgeBlending.sides[1].marker = true;
    s.edgeBlending.blackLevel[0][1] = -4;
    s.edgeBlending.blendCurve = 2;
    s.uniformity.columns = 4;
    s.uniformity.rows = 3;
    s.uniformity.mode = 1;
    s.uniformity.table = 2;
    s.uniformity.values[pjsim::ProjectorState::UniformityKey(0, 1, 6)] = 12;
    s.gamma.pointCount = 2;
    s.gamma.mode = 1;
    s.gamma.table = 3;
    s.gamma.points[pjsim::ProjectorState::GammaKey(2, 1)] = 77;
}

// A read-out of a model with every read: its frames in order, its values
// in the record, and one set of result signals.
void TestOpsReadout::fullReadoutFillsRecord()
{
    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    PrepareFullState();
    QCOMPARE(m_Rig->Engine().AllUpdate(11, 1, 2, 3, 4, 111, false), 0);
    QVERIFY(m_Rig->WaitForLines(3, kSettleMs));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11));
    QCOMPARE(m_Rig->Frames(), FullModelFrames());
    QCOMPARE(record->m_Step, -1);
    QVERIFY(record->m_Parameters.isEmpty());
    QCOMPARE(record->m_WorkCounters, (QList<int>{0, 0}));

    QCOMPARE(record->m_ProjectorName.GetString(), QStringLiteral("Hall 1"));
    QCOMPARE(record->m_MacAddress1.GetByteArray(), Hex("0200000000aa"));
    QVERIFY(record->m_MacAddressValid1.GetBool());
    QCOMPARE(record->m_MacAddress2.GetByteArray(), Hex("0200000000bb"));
    QCOMPARE(record->m_MacAddress3.GetByteArray(), QByteArray(6, '\0'));
    QVERIFY(!record->m_MacAddressValid3.GetBool());
    QVERIFY(record->m_MacAddressValid3.IsUpdated());
    QCOMPARE(record->m_LampMode.GetInt(), 1);
    QCOMPARE(record->m_LensCoverState.GetInt(), 1);
    QCOMPARE(record->m_Lamp1InfoState.GetInt(), 0);
    QCOMPARE(record->m_Lamp1UsageTime.GetLong(), 3600 + 7200);
    QCOMPARE(record->m_Lamp1Value2.GetLong(), 36000 - 3600);
    QCOMPARE(record->m_Lamp2InfoState.GetInt(), 9);
    QCOMPARE(record->m_FilterInfoState.GetInt(), 0);
    QCOMPARE(record->m_FilterUsageTime.GetLong(), 1800);
    QCOMPARE(record->m_FilterLimitTime.GetLong(), 360000);
    QCOMPARE(record->m_SourceName.GetString(), QStringLiteral("HDMI1"));
    QCOMPARE(record->m_HorizontalFrequency.GetString(), QStringLiteral("67.50kHz"));
    QCOMPARE(record->m_VerticalFrequency.GetString(), QStringLiteral("60.00Hz"));
    QCOMPARE(record->m_SyncPolarity.GetString(), QStringLiteral("H:+ V:+"));
    QCOMPARE(record->m_ErrorStatus1.GetULong(), 0x102u);
    QCOMPARE(record->m_ErrorStatus2.GetInt(), -3);
    QCOMPARE(record->m_ErrorStatus3.GetInt(), 4);
    QCOMPARE(record->m_ErrorStatus4.GetInt(), 5);
    QCOMPARE(record->m_ErrorStatus5.GetInt(), 6);
    QCOMPARE(record->m_SerialNumber.GetString(), QStringLiteral("SIM0000001"));

    // Gains: read ones copied into the page map; 0200h to 0400h are
    // invalidated and not read.
    const CGainInfo* brightness = record->m_GainInfos.value(0x0000);
    QCOMPARE(brightness->m_Current.GetInt(), 42);
    QCOMPARE(brightness->m_UpperLimit.GetInt(), 100);
    QCOMPARE(brightness->m_Status.GetInt(), 2);
    QCOMPARE(record->m_GainInfos.value(0x0500)->m_Current.GetInt(), 9);
    QCOMPARE(record->m_GainInfos.value(0x3A05)->m_Current.GetInt(), -17);
    QCOMPARE(record->m_GainInfos.value(0x3A05)->m_LowerLimit.GetInt(), -255);
    for (int id : {0x0200, 0x0300, 0x0400})
        QVERIFY(!record->m_GainInfos.value(id)->m_Current.IsUpdated());

    QCOMPARE(record->m_ShutterMode.GetInt(), 1);
    QCOMPARE(record->m_LoadBySignal.GetInt(), 1);
    QCOMPARE(record->m_ForcedMute.GetInt(), 0);
    QCOMPARE(record->m_MenuAngle.GetInt(), 2);
    QCOMPARE(record->m_Orientation.GetInt(), 1);
    QCOMPARE(record->m_EdgeBlendingMode.GetInt(), 1);
    QCOMPARE(record->m_EdgeBlendingMarkers.at(1).GetInt(), 1);
    QCOMPARE(record->m_EdgeBlendingMarkers.at(0).GetInt(), 0);
    QCOMPARE(record->m_EdgeBlendingSides.at(2).m_Range.m_Current.GetInt(), 120);
    QCOMPARE(record->m_EdgeBlendingSides.at(2).m_Range.m_Status.GetInt(), 2);
    QCOMPARE(record->m_EdgeBlendingSides.at(3).m_Position.m_Current.GetInt(), 7);
    QCOMPARE(record->m_BlackLevelAreas.at(0).m_R.m_Current.GetInt(), -4);
    QCOMPARE(record->m_BlackLevelAreas.at(8).m_B.m_Status.GetInt(), 2);
    QCOMPARE(record->m_EdgeBlendingBlendCurve.GetInt(), 2);
    QCOMPARE(record->m_TestPatternActive.GetInt(), 1);
    QCOMPARE(record->m_TestPattern.GetInt(), 3);
    QCOMPARE(record->m_TestPatternLevel1.GetInt(), 0xFF);
    QCOMPARE(record->m_TestPatternLevel2.GetInt(), 0x00);
    QCOMPARE(record->m_TestPatternLevel3.GetInt(), 0xFF);
    QCOMPARE(record->m_PanelResolutionH.GetInt(), 1920);
    QCOMPARE(record->m_PanelResolutionV.GetInt(), 1200);
    QCOMPARE(record->m_UniformityColumns.GetInt(), 4);
    QCOMPARE(record->m_UniformityRows.GetInt(), 3);
    QCOMPARE(record->m_UniformityG.size(), 12);
    QCOMPARE(record->m_UniformityG.at(6).GetInt(), 12);
    QCOMPARE(record->m_UniformityR.at(6).GetInt(), 0);
    QCOMPARE(record->m_UniformityMode.GetInt(), 1);
    QCOMPARE(record->m_UniformityTable.GetInt(), 2);
    QCOMPARE(record->m_GammaToneMode.GetInt(), 1);
    QCOMPARE(record->m_GammaTonePoints.GetInt(), 2);
    QCOMPARE(record->m_GammaTone2.at(1).GetInt(), 77);
    QCOMPARE(record->m_GammaToneTable.GetInt(), 3);

    // A second read-out on the open connection runs the start steps again.
    m_Rig->ClearRecorded();
    QCOMPARE(m_Rig->Engine().AllUpdate(12, 1, 2, 3, 4, 112, false), 0);
    QVERIFY(m_Rig->WaitForLines(3, kSettleMs));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(12));
    QCOMPARE(m_Rig->Frames(), FullModelFrames());
}

// The newer request forms, the marker of all sides and one gamma point.
void TestOpsReadout::newerRequestForms()
{
    CProjectorData* record = m_Rig->AddRecord(kNewModel);
    pjsim::ProjectorState& s = m_Rig->State();
    s.edgeBlending.mode = 1;
    s.edgeBlending.markerAll = true;
    s.gamma.pointCount = 1;
    s.lamp.items[0][1] = 5000;
    s.lamp.items[1][1] = 6000;
    s.gains[0x5300] = {10, 0, 0, 4, 2};
    s.installation.testPattern = 2;
    s.installation.testLevels = {{1, 2, 3}};
    QCOMPARE(m_Rig->Engine().AllUpdate(11, 1, 2, 3, 4, 111, false), 0);
    QVERIFY(m_Rig->WaitForLines(3, kSettleMs));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11));
    QCOMPARE(m_Rig->Frames(), NewModelFrames());
    QCOMPARE(record->m_Lamp1UsageTime.GetLong(), 5000);
    QCOMPARE(record->m_Lamp2UsageTime.GetLong(), 6000);
    QCOMPARE(record->m_Lamp2InfoState.GetInt(), 0);
    QCOMPARE(record->m_GainInfos.value(0x5300)->m_Current.GetInt(), 4);
    QCOMPARE(record->m_GainInfos.value(0x5300)->m_DefaultValid.GetInt(), 1);
    QCOMPARE(record->m_EdgeBlendingMarker.GetInt(), 1);
    QCOMPARE(record->m_TestPattern.GetInt(), 2);
    QCOMPARE(record->m_TestPatternLevel3.GetInt(), 3);
    // Reads the model lacks leave their values reset or invalid.
    QCOMPARE(record->m_ProjectorName.GetString(), QString());
    QCOMPARE(record->m_SourceName.GetString(), QStringLiteral("-"));
    QCOMPARE(record->m_SerialNumber.GetString(), QStringLiteral("-"));
    QVERIFY(!record->m_MacAddressValid1.GetBool());
}

// A model whose flags switch every read off: after the start steps only
// the orientation is read, which every model answers.
void TestOpsReadout::readsSwitchedOff()
{
    CProjectorData* record = m_Rig->AddRecord(kQuietModel);
    m_Rig->State().installation.orientation = 3;
    m_Rig->State().edgeBlending.mode = 1;
    QCOMPARE(m_Rig->Engine().AllUpdate(11, 1, 2, 3, 4, 111, false), 0);
    QVERIFY(m_Rig->WaitForLines(3, kSettleMs));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11));
    QCOMPARE(m_Rig->Frames(), (QList<QByteArray>{kStatus, kBasicInfo, Frame(0x03, 0xB0, "0a")}));
    QCOMPARE(record->m_Orientation.GetInt(), 3);
    QCOMPARE(record->m_Lamp1InfoState.GetInt(), 9);
    QCOMPARE(record->m_FilterInfoState.GetInt(), 9);
    QCOMPARE(record->m_FilterUsageTime.GetLong(), -1);
    for (int id : {0x0000, 0x0100, 0x0500})
        QVERIFY(!record->m_GainInfos.value(id)->m_Current.IsUpdated());
}

// In power-save standby the read-out ends after the start steps, as
// accepted; what it invalidated stays invalid.
void TestOpsReadout::powerSaveStandbyEndsAfterStartSteps()
{
    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    record->m_ProjectorName.SetString(QStringLiteral("old"));
    m_Rig->State().power.status = 0x0F;
    QCOMPARE(m_Rig->Engine().AllUpdate(11, 1, 2, 3, 4, 111, false), 0);
    QVERIFY(m_Rig->WaitForLines(3, kSettleMs));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11));
    QCOMPARE(m_Rig->Frames(), (QList<QByteArray>{kStatus, kBasicInfo}));
    QVERIFY(record->m_PowerSaveStandby.GetBool());
    QVERIFY(!record->m_ProjectorName.IsUpdated());
    QCOMPARE(record->m_ProjectorName.GetString(), QStringLiteral("old"));
}

void TestOpsReadout::toleratedRefusals_data()
{
    QTest::addColumn<int>("classByte");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<int>("errorClass");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QString>("check");

    QTest::newRow("last read refused") << 0x03 << 0xD5 << Hex("0c") << 0 << 1 << "table";
    QTest::newRow("filter -100") << 0x03 << 0x95 << QByteArray() << 0 << 0 << "filter 0";
    QTest::newRow("filter -190") << 0x03 << 0x95 << QByteArray() << 9 << 0 << "filter 0";
    QTest::newRow("filter -101") << 0x03 << 0x95 << QByteArray() << 0 << 1 << "filter none";
    QTest::newRow("MAC -101") << 0x03 << 0xB0 << Hex("9a") << 0 << 1 << "mac";
    QTest::newRow("no signal -123") << 0x00 << 0xD0 << QByteArray() << 2 << 3 << "signal";
    QTest::newRow("lamp mode -101") << 0x03 << 0xB0 << Hex("07") << 0 << 1 << "lamp 6";
    QTest::newRow("lens cover -101") << 0x00 << 0x85 << Hex("05") << 0 << 1 << "cover 2";
    QTest::newRow("gamma points refused") << 0x03 << 0xD5 << Hex("08") << 1 << 2 << "no gamma";
}

// Refusals never end the read-out: each row keeps its reset value or the
// value the refusal stands for, and the read-out completes.
void TestOpsReadout::toleratedRefusals()
{
    QFETCH(int, classByte);
    QFETCH(int, command);
    QFETCH(QByteArray, prefix);
    QFETCH(int, errorClass);
    QFETCH(int, errorCode);
    QFETCH(QString, check);
    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    PrepareFullState();
    record->m_GammaToneTable.SetInt(9);
    m_Rig->Projector().Commands().Add(static_cast<quint8>(classByte), static_cast<quint8>(command),
                                      prefix, Refusing(quint8(errorClass), quint8(errorCode)));
    QCOMPARE(m_Rig->Engine().AllUpdate(11, 1, 2, 3, 4, 111, false), 0);
    QVERIFY(m_Rig->WaitForLines(3, kSettleMs));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11));

    if (check == QLatin1String("table")) {
        QCOMPARE(m_Rig->Frames(), FullModelFrames());
        QCOMPARE(record->m_GammaToneTable.GetInt(), 9);
    } else if (check == QLatin1String("filter 0")) {
        QCOMPARE(record->m_FilterInfoState.GetInt(), 0);
        QCOMPARE(record->m_FilterUsageTime.GetLong(), 0);
        QCOMPARE(record->m_FilterLimitTime.GetLong(), 360000);
    } else if (check == QLatin1String("filter none")) {
        QCOMPARE(record->m_FilterInfoState.GetInt(), 9);
        QCOMPARE(record->m_FilterUsageTime.GetLong(), -1);
        QCOMPARE(record->m_FilterLimitTime.GetLong(), -1);
    } else if (check == QLatin1String("mac")) {
        QCOMPARE(record->m_MacAddress1.GetByteArray(), QByteArray(6, '\0'));
        QCOMPARE(record->m_MacAddress2.GetByteArray(), QByteArray(6, '\0'));
        QVERIFY(!record->m_MacAddressValid1.GetBool());
        QVERIFY(!record->m_MacAddressValid2.GetBool());
    } else if (check == QLatin1String("signal")) {
        QCOMPARE(record->m_HorizontalFrequency.GetString(), QStringLiteral("-"));
        QCOMPARE(record->m_VerticalFrequency.GetString(), QStringLiteral("-"));
        QCOMPARE(record->m_SyncPolarity.GetString(), QStringLiteral("-"));
        QCOMPARE(record->m_ErrorStatus1.GetULong(), 0x102u);
    } else if (check == QLatin1String("lamp 6")) {
        QCOMPARE(record->m_LampMode.GetInt(), 6);
    } else if (check == QLatin1String("cover 2")) {
        QCOMPARE(record->m_LensCoverState.GetInt(), 2);
    } else if (check == QLatin1String("no gamma")) {
        // The record knew no points yet: no point is asked.
        for (const QByteArray& frame : m_Rig->Frames())
            QVERIFY(!frame.startsWith(Hex("03d500000309")));
        QCOMPARE(m_Rig->Frames().last(), Frame(0x03, 0xD5, "0c"));
    }
}

void TestOpsReadout::failuresEndReadout_data()
{
    QTest::addColumn<int>("classByte");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<QByteArray>("lastSent");

    // A lamp read that times out ends the read-out after the filter row.
    QTest::newRow("lamp time-out") << 0x03 << 0x8C << QByteArray() << Frame(0x03, 0x95);
    // A signal text that times out ends it after the sync polarity.
    QTest::newRow("source name time-out")
        << 0x00 << 0x92 << QByteArray() << Frame(0x00, 0xD0, "000501");
    // A plain read that times out ends it at once.
    QTest::newRow("serial time-out") << 0x00 << 0xBF << Hex("01") << Frame(0x00, 0xBF, "0106");
    QTest::newRow("light time-out") << 0x03 << 0x04 << Hex("96") << Frame(0x03, 0x04, "960001");
}

// Failures that a row does not let pass end the read-out with their code.
void TestOpsReadout::failuresEndReadout()
{
    QFETCH(int, classByte);
    QFETCH(int, command);
    QFETCH(QByteArray, prefix);
    QFETCH(QByteArray, lastSent);
    m_Rig->AddRecord(kFullModel);
    m_Rig->Projector().Commands().Add(static_cast<quint8>(classByte), static_cast<quint8>(command),
                                      prefix, Ignoring());
    QCOMPARE(m_Rig->Engine().AllUpdate(11, 1, 2, 3, 4, 111, false), 0);
    QVERIFY(WaitTimingOut(3));
    QCOMPARE(m_Ignored, 1);
    QCOMPARE(m_Rig->Signals().Lines(), ErrorLines(-21, 11));
    QCOMPARE(m_Rig->Frames().last(), lastSent);
}

// A lamp read that fails while another lamp read was refused as
// unsupported, on a projector whose lamp is off (power status 5), does not
// end the read-out; nor does a failed brightness read.
void TestOpsReadout::lampFailureDroppedWhileLampIsOff()
{
    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    record->m_GainInfos.value(0x0000)->m_Current.SetInt(33);
    record->m_GainInfos.value(0x0000)->m_UpperLimit.SetInt(100);
    m_Rig->State().power.status = 0x05;
    m_Rig->State().gains[0x0500] = {40, 0, 20, 9, 2};
    m_Rig->Projector().Commands().Add(0x03, 0x8C, Ignoring());
    m_Rig->Projector().Commands().Add(0x03, 0x95, Refusing(0x00, 0x01));
    m_Rig->Projector().Commands().Add(0x03, 0x04, Hex("00"), Ignoring());
    QCOMPARE(m_Rig->Engine().AllUpdate(11, 1, 2, 3, 4, 111, false), 0);
    QVERIFY(WaitTimingOut(3));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11));
    QCOMPARE(m_Rig->Frames().last(), Frame(0x03, 0xD5, "0c"));
    QCOMPARE(record->m_Lamp1InfoState.GetInt(), 9);
    QCOMPARE(record->m_GainInfos.value(0x0500)->m_Current.GetInt(), 9);
    // The brightness was cleared before its read and stays so.
    QCOMPARE(record->m_GainInfos.value(0x0000)->m_Current.GetInt(), 0);
    QCOMPARE(record->m_GainInfos.value(0x0000)->m_UpperLimit.GetInt(), 0);
}

// A black-level item the projector refuses marks its channel's state 1;
// the read-out walks all 36 items regardless.
void TestOpsReadout::refusedBlackLevelMarksItsChannel()
{
    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    PrepareFullState();
    m_Rig->Projector().Commands().Add(0x03, 0xB0, Hex("df0519"), Refusing(0x01, 0x01));
    m_Rig->Projector().Commands().Add(0x03, 0xB0, Hex("df0530"), Refusing(0x01, 0x01));
    QCOMPARE(m_Rig->Engine().AllUpdate(11, 1, 2, 3, 4, 111, false), 0);
    QVERIFY(m_Rig->WaitForLines(3, kSettleMs));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11));
    QCOMPARE(m_Rig->Frames(), FullModelFrames());
    QCOMPARE(record->m_BlackLevelAreas.at(0).m_R.m_Status.GetInt(), 1);
    QCOMPARE(record->m_BlackLevelAreas.at(8).m_B.m_Status.GetInt(), 1);
    QCOMPARE(record->m_BlackLevelAreas.at(0).m_Ref.m_Status.GetInt(), 2);
    QCOMPARE(record->m_BlackLevelAreas.at(0).m_G.m_Status.GetInt(), 2);
}

// The idle close of the read-out's connection falls due while the event
// loop is busy (the clock moves on without the loop turning), and a timer
// in that busy stretch queues three sets. The old
// connection closes and a new one carries the sets: the old one's end, which
// is reported on a later turn, must not end the operations of the new one.
// With the sets queued before the idle close, the old connection carries
// them.
void TestOpsReadout::idleCloseMeetsNewRequests_data()
{
    QTest::addColumn<int>("queueAtMs");
    QTest::addColumn<int>("connections");
    QTest::newRow("queued 15 ms after the idle close") << 215 << 2;
    QTest::newRow("queued 15 ms before the idle close") << 185 << 1;
}

void TestOpsReadout::idleCloseMeetsNewRequests()
{
    QFETCH(int, queueAtMs);
    QFETCH(int, connections);
    const int idleCloseMs = 200;
    const int busyUntilMs = 230;
    m_Rig->Access().SetDisconnectInterval(idleCloseMs);
    m_Rig->AddRecord(kFullModel);
    PrepareFullState();
    CCommandFunctions& e = m_Rig->Engine();
    QCOMPARE(e.AllUpdate(11, 1, 2, 3, 4, 111, false), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11));
    QCOMPARE(m_Rig->Projector().AcceptedCount(), 1);

    // The idle close starts on the turn after the read-out's last signal.
    QTRY_COMPARE(m_Rig->Clock().NextDue(), m_Rig->Clock().Msecs() + idleCloseMs);
    platform::ClockTimer::singleShot(queueAtMs, this, [&e]() {
        e.SetGain(0x00, 0x00, 7, 1, 12, 1, 2, 3, 4, 112, false);
        e.SetInputTerminal(7, 13, 1, 2, 3, 4, 113, false);
        e.SetPower(0, 14, 1, 2, 3, 4, 114, false);
    });
    // Both fall due in one busy stretch: Advance fires them in due order
    // without turning the event loop in between.
    m_Rig->Clock().Advance(busyUntilMs);
    QVERIFY(m_Rig->WaitForLines(12, kSettleMs));
    QCOMPARE(m_Rig->Signals().Lines(),
             CompletedLines(11) + CompletedLines(12) + CompletedLines(13) + CompletedLines(14));
    QCOMPARE(m_Rig->Projector().AcceptedCount(), connections);
    QCOMPARE(m_Rig->State().gains.value(0x0000).current, 49);
    QCOMPARE(m_Rig->State().power.status, quint8(0x00));
}

QTEST_GUILESS_MAIN(TestOpsReadout)
#include "tst_opsreadout.moc"
