#include "EngineTestRig.h"

#include <QSignalSpy>

#include "core/ProtocolConstants.h"
#include "model/ModelProfile.h"

// The command engine end to end: CDeviceAccess over loopback TCP to
// simulated projectors, with short timers (reply wait 400 ms, byte gap
// 150 ms, idle close 300 ms, connect time-out 300 ms).

using namespace enginetest;

namespace {

// The models of tests/data/core/engine_profile.ini.
const Model kFullModel = {{0x21, 0x00, 0x10, 0x01}};
const Model kBareModel = {{0x23, 0x00, 0x10, 0x01}};

} // namespace

class TestCommandEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startStepsAndResultSignals();
    void simpleOperations_data();
    void simpleOperations();
    void openConnectionSkipsStartSteps();
    void operationWithoutRequestCompletes();
    void powerSaveStandby();
    void unknownModel();
    void refusalMidway();
    void connectionLostMidway();
    void connectionFailsAtFirstStep();
    void cancelRunningAndIdle();
    void twoProjectorsAtOnce();
    void dispatchIsSlicedAcrossTurns();
    void badRepliesEndOperation_data();
    void badRepliesEndOperation();
    void lateReplyIsNotTheNextAnswer();
    void wallClockStepDoesNotStallOperation();
    void cachedReadAnswersFromRecord();
    void queueRules();
    void simulatorKnowsEveryRequest();

private:
    std::unique_ptr<Rig> m_Rig;
    pjsim::Projector* m_Second = nullptr;
};

void TestCommandEngine::initTestCase()
{
    QuietEngineLog();
}

void TestCommandEngine::init()
{
    // The projectors report standby until a test switches them on.
    m_Rig = std::make_unique<Rig>(QStringLiteral(LUMORA_TEST_DATA_DIR "/core/engine_profile.ini"),
                                  0x00);
    m_Second = &m_Rig->AddProjector();
    QVERIFY(m_Rig->IsReady());
    QCOMPARE(m_Rig->Engine().SetDeviceAccess(&m_Rig->Access()), -1);
}

void TestCommandEngine::cleanup()
{
    m_Second = nullptr;
    m_Rig.reset();
}

// A first operation runs the start steps, then its own request, and ends
// with Completed, AckEndReceived and UpdateTiming carrying its ids.
void TestCommandEngine::startStepsAndResultSignals()
{
    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    QSignalSpy states(&m_Rig->Engine(), &CCommandFunctions::TransportStateUpdate);
    QCOMPARE(m_Rig->Engine().SetPictureMute(1, 11, 1, 2, 3, 4, 111, false), 0);
    // Nothing runs inside the enqueue call.
    QCOMPARE(record->m_Step, -1);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11, 1));

    QCOMPARE(m_Rig->Frames(), (QList<QByteArray>{kStatus, kBasicInfo, Hex("021000000012")}));
    QVERIFY(m_Rig->State().power.pictureMute);
    QCOMPARE(record->m_PictureMute.GetInt(), 1);
    QCOMPARE(record->m_RawPictureMute.GetInt(), 1);
    QCOMPARE(record->m_ConnectionState, 3);
    QVERIFY(record->m_Identified);
    QVERIFY(record->m_ModelProfile);
    QVERIFY(record->m_ModelProfile->SetIdentification);
    QCOMPARE(record->m_ModelName.GetString(), QStringLiteral("PJSIM-01"));
    QCOMPARE(record->m_Step, -1);
    QVERIFY(record->m_Parameters.isEmpty());
    QVERIFY(!states.isEmpty());
    QCOMPARE(states.first().at(0).toInt(), 1);

    // The connection closes once the queue stays empty.
    m_Rig->Run(kDisconnectMs - 1);
    QCOMPARE(m_Rig->Access().GetSocketState(1), int(QAbstractSocket::ConnectedState));
    m_Rig->Run(1);
    QTRY_COMPARE(m_Rig->Projector().OpenConnectionCount(), 0);
    QCOMPARE(m_Rig->Access().GetSocketState(1), -1);
}

void TestCommandEngine::simpleOperations_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("expected");

    namespace K = CommandEventKey;
    QTest::newRow("power on") << int(K::SetPower) << 1 << Hex("020000000002") << "power" << 1;
    QTest::newRow("power off") << int(K::SetPower) << 0 << Hex("020100000003") << "power" << 0;
    QTest::newRow("picture mute off") << int(K::SetPictureMute) << 0 << Hex("021100000013")
                                      << "picture" << 0;
    QTest::newRow("sound mute on") << int(K::SetSoundMute) << 1 << Hex("021200000014") << "sound"
                                   << 1;
    QTest::newRow("osd mute on") << int(K::SetOSDMute) << 1 << Hex("021400000016") << "osd" << 1;
    QTest::newRow("lens home") << int(K::LensHomePosition) << 0 << Hex("022600000028") << "home"
                               << 1;
    QTest::newRow("identify") << int(K::Identification) << 0 << Hex("03d6000000d9") << "identify"
                              << 1;
    QTest::newRow("lens mute on") << int(K::SetLensMuteOn) << 0 << Hex("021600000018")
                                  << "shutter" << 0;
    QTest::newRow("lens mute off") << int(K::SetLensMuteOff) << 0 << Hex("021700000019")
                                   << "shutter" << 1;
    QTest::newRow("calibration") << int(K::SetLensCalibration) << 0 << Hex("023300000035")
                                 << "calibration" << 1;
    QTest::newRow("lamp mode") << int(K::GetLampMode) << 0 << Hex("03b000000107bb") << "lamp"
                               << 1;
    QTest::newRow("installation") << int(K::GetInstallationPosition) << 0
                                  << Hex("03a200000100a6") << "installation" << 3;
    QTest::newRow("shutter read") << int(K::GetShutterMode) << 0 << Hex("03c80000013602")
                                  << "shutter" << 0;
    QTest::newRow("input status") << int(K::GetInputTerminal) << 0 << Hex("00850000010288")
                                  << "pattern" << 1;
}

// Each simple operation sends its request after the start steps and
// stores what its table says.
void TestCommandEngine::simpleOperations()
{
    QFETCH(int, key);
    QFETCH(int, value);
    QFETCH(QByteArray, request);
    QFETCH(QString, field);
    QFETCH(int, expected);

    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    pjsim::ProjectorState& state = m_Rig->State();
    state.power.status = 0x01;
    state.lamp.mode = 1;
    state.installation.position = 3;
    state.installation.shutter = 0;
    state.installation.testPattern = 0x30;
    CCommandFunctions& e = m_Rig->Engine();
    const unsigned char v = static_cast<unsigned char>(value);
    namespace K = CommandEventKey;
    int result = -99;
    switch (key) {
    case K::SetPower: result = e.SetPower(v, 11, 1, 2, 3, 4, 111, false); break;
    case K::SetPictureMute: result = e.SetPictureMute(v, 11, 1, 2, 3, 4, 111, false); break;
    case K::SetSoundMute: result = e.SetSoundMute(v, 11, 1, 2, 3, 4, 111, false); break;
    case K::SetOSDMute: result = e.SetOSDMute(v, 11, 1, 2, 3, 4, 111, false); break;
    case K::LensHomePosition: result = e.LensHomePosition(11, 1, 2, 3, 4, 111, false); break;
    case K::Identification: result = e.Identification(11, 1, 2, 3, 4, 111, false); break;
    case K::SetLensMuteOn: result = e.SetLensMuteOn(11, 1, 2, 3, 4, 111, false); break;
    case K::SetLensMuteOff: result = e.SetLensMuteOff(11, 1, 2, 3, 4, 111, false); break;
    case K::SetLensCalibration: result = e.SetLensCalibration(11, 1, 2, 3, 4, 111, false); break;
    case K::GetLampMode: result = e.GetLampMode(11, 1, 2, 3, 4, 111, false); break;
    case K::GetInstallationPosition:
        result = e.GetInstallationPosition(11, 1, 2, 3, 4, 111, false);
        break;
    case K::GetShutterMode: result = e.GetShutterMode(11, 1, 2, 3, 4, 111, false); break;
    case K::GetInputTerminal: result = e.GetInputTerminal(11, 1, 2, 3, 4, 111, false); break;
    default: break;
    }
    QCOMPARE(result, 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11, 1));
    QCOMPARE(m_Rig->Frames(), (QList<QByteArray>{kStatus, kBasicInfo, request}));

    int actual = -1;
    if (field == QLatin1String("power"))
        actual = state.power.status;
    else if (field == QLatin1String("picture"))
        actual = record->m_PictureMute.GetInt();
    else if (field == QLatin1String("sound"))
        actual = state.power.soundMute && record->m_SoundMute.GetInt() == 1 ? 1 : 0;
    else if (field == QLatin1String("osd"))
        actual = record->m_OnScreenMute.GetInt() == 1 && state.power.osdMute ? 1 : 0;
    else if (field == QLatin1String("home"))
        actual = state.lens.homeCount;
    else if (field == QLatin1String("identify"))
        actual = state.installation.identifyCount;
    else if (field == QLatin1String("shutter"))
        actual = record->m_ShutterMode.GetInt();
    else if (field == QLatin1String("calibration"))
        actual = state.lens.calibrationCount;
    else if (field == QLatin1String("lamp"))
        actual = record->m_LampMode.GetInt();
    else if (field == QLatin1String("installation"))
        actual = record->m_InstallationPosition.GetInt();
    else if (field == QLatin1String("pattern"))
        actual = record->m_TestPatternActive.GetInt();
    QCOMPARE(actual, expected);
}

// The next operation on the open connection of an identified projector
// sends its own request at once; the read-out always runs the start steps.
void TestCommandEngine::openConnectionSkipsStartSteps()
{
    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    m_Rig->State().installation.orientation = 2;
    QCOMPARE(m_Rig->Engine().SetPictureMute(1, 11, 1, 2, 3, 4, 111, false), 0);
    QCOMPARE(m_Rig->Engine().GetOrientation(12, 1, 2, 3, 4, 112, false), 0);
    QCOMPARE(m_Rig->Engine().SetSoundMute(2, 13, 1, 2, 3, 4, 113, false), 0);
    QVERIFY(m_Rig->WaitForLines(9));
    QCOMPARE(m_Rig->Signals().Lines(),
             CompletedLines(11, 1) + CompletedLines(12, 1) + CompletedLines(13, 1));
    QCOMPARE(m_Rig->Frames(),
             (QList<QByteArray>{kStatus, kBasicInfo, Hex("021000000012"),
                                pjsim::BuildFrame(0x03, 0xB0, Hex("0a")), Hex("021300000015")}));
    QCOMPARE(m_Rig->Projector().AcceptedCount(), 1);
    QCOMPARE(record->m_Orientation.GetInt(), 2);
    // A value other than 1 switches off and is stored as it came.
    QCOMPARE(record->m_SoundMute.GetInt(), 2);

    m_Rig->ClearRecorded();
    QCOMPARE(m_Rig->Engine().AllUpdate(14, 1, 2, 3, 4, 114, false), 0);
    QVERIFY(m_Rig->WaitForLines(1));
    QCOMPARE(m_Rig->Frames().mid(0, 2), (QList<QByteArray>{kStatus, kBasicInfo}));
}

// An operation whose model lacks it, on a projector that skipped the start
// steps, still ends with its completion signals.
void TestCommandEngine::operationWithoutRequestCompletes()
{
    m_Rig->AddRecord(kBareModel);
    QCOMPARE(m_Rig->Engine().SetPictureMute(1, 11, 1, 2, 3, 4, 111, false), 0);
    QCOMPARE(m_Rig->Engine().Identification(12, 1, 2, 3, 4, 112, false), 0);
    QCOMPARE(m_Rig->Engine().GetOrientation(13, 1, 2, 3, 4, 113, false), 0);
    QVERIFY(m_Rig->WaitForLines(9));
    QCOMPARE(m_Rig->Signals().Lines(),
             CompletedLines(11, 1) + CompletedLines(12, 1) + CompletedLines(13, 1));
    QCOMPARE(m_Rig->Frames().size(), 3);
    QCOMPARE(m_Rig->State().installation.identifyCount, 0);

    // After start steps that exchanged frames it completes the same way.
    m_Rig->Signals().Clear();
    m_Rig->Run(kDisconnectMs);
    QTRY_COMPARE(m_Rig->Projector().OpenConnectionCount(), 0);
    QCOMPARE(m_Rig->Engine().Identification(14, 1, 2, 3, 4, 114, false), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(14, 1));
}

// Power-save standby: power off ends with -42 after the start steps and is
// not sent; power on is.
void TestCommandEngine::powerSaveStandby()
{
    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    m_Rig->State().power.status = 0x10;
    QCOMPARE(m_Rig->Engine().SetPower(0, 11, 1, 2, 3, 4, 111, false), 0);
    QCOMPARE(m_Rig->Engine().SetPower(1, 12, 1, 2, 3, 4, 112, false), 0);
    QVERIFY(m_Rig->WaitForLines(6));
    QCOMPARE(m_Rig->Signals().Lines(), ErrorLines(-42, 11, 1) + CompletedLines(12, 1));
    QCOMPARE(m_Rig->Frames(), (QList<QByteArray>{kStatus, kBasicInfo, Hex("020000000002")}));
    QVERIFY(record->m_PowerSaveStandby.GetBool());
    QCOMPARE(record->m_PowerStatusIs16.GetInt(), 1);
    QCOMPARE(int(m_Rig->State().power.status), 0x01);
}

// A projector whose model is not in the profile set ends with -43 after the
// status request; its record holds the built-in profile.
void TestCommandEngine::unknownModel()
{
    CProjectorData* record = m_Rig->AddRecord({{0x99, 0x01, 0x02, 0x03}});
    QCOMPARE(m_Rig->Engine().SetPictureMute(1, 11, 1, 2, 3, 4, 111, false), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), ErrorLines(-43, 11, 1));
    QCOMPARE(m_Rig->Frames(), QList<QByteArray>{kStatus});
    QCOMPARE(record->m_ConnectionState, 0);
    QCOMPARE(record->m_ModelProfile, m_Rig->Profiles().GetBuiltInProfile());
    QCOMPARE(record->m_ModelCode1.GetInt(), 0x99);
    QCOMPARE(record->m_ModelCode4.GetInt(), 0x03);
}

// A refusal of the operation's own request ends it with the refusal code;
// the value written before the request stays; the next operation runs.
void TestCommandEngine::refusalMidway()
{
    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    m_Rig->ScriptAfter(2, pjsim::ReplyScript::Refused(0x02, 0x0D));
    QCOMPARE(m_Rig->Engine().SetPictureMute(1, 11, 1, 2, 3, 4, 111, false), 0);
    QCOMPARE(m_Rig->Engine().GetLampMode(12, 1, 2, 3, 4, 112, false), 0);
    QVERIFY(m_Rig->WaitForLines(6));
    QCOMPARE(m_Rig->Signals().Lines(),
             QStringList({QStringLiteral("nack -133 11 1"), QStringLiteral("nackend 1 111"),
                          QStringLiteral("update Nack received.|127.0.0.1|-133 4 1")})
                 + CompletedLines(12, 1));
    QCOMPARE(record->m_PictureMute.GetInt(), 1);
    QVERIFY(!m_Rig->State().power.pictureMute);
    QVERIFY(record->m_LampMode.IsUpdated());
}

// The connection lost while the operation's request waits: -301, and the
// next operation connects again.
void TestCommandEngine::connectionLostMidway()
{
    m_Rig->AddRecord(kFullModel);
    m_Rig->ScriptAfter(2, pjsim::ReplyScript::Close());
    QCOMPARE(m_Rig->Engine().SetOSDMute(1, 11, 1, 2, 3, 4, 111, false), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), ErrorLines(-301, 11, 1));
    m_Rig->Signals().Clear();
    QCOMPARE(m_Rig->Engine().SetOSDMute(1, 12, 1, 2, 3, 4, 112, false), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(12, 1));
    QCOMPARE(m_Rig->Projector().AcceptedCount(), 2);
}

// A projector that cannot be reached: the first operation fails at its
// first start step, and every operation queued behind it ends with the
// same error at once instead of vanishing or trying again.
void TestCommandEngine::connectionFailsAtFirstStep()
{
    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    m_Rig->Projector().StopListening();
    QSignalSpy attempts(&m_Rig->Access(), &CDeviceAccess::ConnectCheck);
    QCOMPARE(m_Rig->Engine().SetPictureMute(1, 11, 1, 2, 3, 4, 111, false), 0);
    QCOMPARE(m_Rig->Engine().SetSoundMute(1, 12, 1, 2, 3, 4, 112, false), 0);
    QCOMPARE(m_Rig->Engine().GetLampMode(13, 1, 2, 3, 4, 113, false), 0);
    QVERIFY(m_Rig->WaitForLines(9));
    QCOMPARE(m_Rig->Signals().Lines(),
             ErrorLines(-301, 11, 1) + ErrorLines(-301, 12, 1) + ErrorLines(-301, 13, 1));
    QCOMPARE(attempts.count(), 1);
    QCOMPARE(record->m_ConnectionState, 0);
    QVERIFY(record->m_PendingList.isEmpty());
    QCOMPARE(record->m_Step, -1);
    // Nothing further happens afterwards.
    m_Rig->Run(kConnectMs + kReceiveMs);
    QCOMPARE(m_Rig->Signals().Lines().size(), 9);
}

// Cancel ends the running operation with -10 and drops what waits behind
// it; on an idle projector it only empties the queue.
void TestCommandEngine::cancelRunningAndIdle()
{
    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    QCOMPARE(m_Rig->Engine().Cancel(1, 99, 2, 3, 4, 5, false), -2);
    m_Rig->ScriptAfter(2, pjsim::ReplyScript::Delayed(2000));
    QSignalSpy frames(&m_Rig->Projector(), &pjsim::Projector::FrameReceived);
    QCOMPARE(m_Rig->Engine().SetPictureMute(1, 11, 1, 2, 3, 4, 111, false), 0);
    QCOMPARE(m_Rig->Engine().SetSoundMute(1, 12, 1, 2, 3, 4, 112, false), 0);
    QTRY_COMPARE_WITH_TIMEOUT(frames.count(), 3, kWaitMs);
    QCOMPARE(m_Rig->Engine().Cancel(20, 1, 2, 3, 4, 120, false), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(),
             QStringList({QStringLiteral("canceled 11 1"), QStringLiteral("errorend 1 111"),
                          QStringLiteral("update User canceled.|127.0.0.1|-10 4 1")}));
    // The canceled request's reply wait does not strike later.
    m_Rig->Run(kReceiveMs + 100);
    QCOMPARE(m_Rig->Signals().Lines().size(), 3);
    QCOMPARE(record->m_Step, -1);
    QVERIFY(record->m_PendingList.isEmpty());

    // Idle: the queue goes, no signal.
    m_Rig->Signals().Clear();
    QCOMPARE(m_Rig->Engine().SetSoundMute(1, 13, 1, 2, 3, 4, 113, false), 0);
    QCOMPARE(m_Rig->Engine().Cancel(21, 1, 2, 3, 4, 121, false), 0);
    QVERIFY(record->m_PendingList.isEmpty());
    m_Rig->Run(kReceiveMs + 100);
    QVERIFY(m_Rig->Signals().Lines().isEmpty());

}

// Two projectors run at once: the second one's first request goes out while
// the first one still waits for its slow replies.
void TestCommandEngine::twoProjectorsAtOnce()
{
    CProjectorData* first = m_Rig->AddRecord(kFullModel);
    CProjectorData* second = m_Rig->AddRecord(kFullModel, 2, m_Second);
    m_Rig->Projector().SetReplyDelay(150);
    QStringList timeline;
    connect(m_Second, &pjsim::Projector::FrameReceived, this,
            [&timeline](QByteArray) { timeline.append(QStringLiteral("frame 2")); });
    connect(&m_Rig->Engine(), &CCommandFunctions::Completed, this,
            [&timeline](int, int target, int, int, int) {
                timeline.append(QStringLiteral("completed %1").arg(target));
            });
    QCOMPARE(m_Rig->Engine().SetPictureMute(1, 11, 1, 2, 3, 4, 111, false), 0);
    QCOMPARE(m_Rig->Engine().SetPictureMute(1, 12, 2, 2, 3, 4, 112, false), 0);
    QVERIFY(m_Rig->WaitForLines(6));
    QCOMPARE(m_Rig->Signals().Count(QStringLiteral("completed")), 2);
    QCOMPARE(timeline.first(), QStringLiteral("frame 2"));
    QCOMPARE(timeline.indexOf(QStringLiteral("completed 2")), 3);
    QCOMPARE(timeline.last(), QStringLiteral("completed 1"));
    QVERIFY(first->m_PictureMute.GetInt() == 1 && second->m_PictureMute.GetInt() == 1);
    QCOMPARE(m_Rig->Frames().size(), 3);
    QCOMPARE(m_Second->ReceivedFrames().size(), 3);
}

// Operations queued for many projectors in one turn start within the
// dispatch slice; the rest start on later turns, one slice each, in their
// order, and every one of them completes. A slice of 0 starts one
// operation per turn.
void TestCommandEngine::dispatchIsSlicedAcrossTurns()
{
    const int count = 5;
    QList<CProjectorData*> records;
    for (int target = 1; target <= count; ++target) {
        pjsim::Projector& peer = target == 1 ? m_Rig->Projector()
                                 : target == 2 ? *m_Second
                                               : m_Rig->AddProjector();
        records.append(m_Rig->AddRecord(kFullModel, target, &peer));
    }
    QVERIFY(m_Rig->IsReady());
    QCOMPARE(m_Rig->Engine().GetDispatchSlice(), 4000);
    m_Rig->Engine().SetDispatchSlice(0);
    for (int target = 1; target <= count; ++target) {
        QCOMPARE(m_Rig->Engine().SetPictureMute(1, 10 + target, target, 2, 3, 4, 100 + target,
                                                false),
                 0);
    }
    auto started = [&records]() {
        int running = 0;
        for (CProjectorData* record : qAsConst(records))
            running += record->m_Step != -1 ? 1 : 0;
        return running;
    };
    QCOMPARE(started(), 0);
    for (int turn = 1; turn <= count; ++turn) {
        QCoreApplication::sendPostedEvents();
        QCOMPARE(started(), turn);
        QCOMPARE(records.at(turn - 1)->m_Step != -1, true);
    }
    // Queued behind the running ones, each starts when its projector's
    // first operation has ended.
    for (int target = 1; target <= count; ++target) {
        QCOMPARE(m_Rig->Engine().SetSoundMute(1, 20 + target, target, 2, 3, 4, 200 + target,
                                              false),
                 0);
    }
    QVERIFY(m_Rig->WaitForLines(6 * count));
    QCOMPARE(m_Rig->Signals().Count(QStringLiteral("completed")), 2 * count);
    for (int target = 1; target <= count; ++target) {
        const QStringList lines = m_Rig->Signals().Lines().filter(
            QRegularExpression(QStringLiteral("^completed \\d+ %1 ").arg(target)));
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(0).startsWith(QStringLiteral("completed %1 ").arg(10 + target)));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("completed %1 ").arg(20 + target)));
        QCOMPARE(records.at(target - 1)->m_PictureMute.GetInt(), 1);
        QCOMPARE(records.at(target - 1)->m_SoundMute.GetInt(), 1);
    }
}

void TestCommandEngine::badRepliesEndOperation_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("code");

    QByteArray badSum = Hex("2210000000");
    badSum.append(char(0x33));
    QTest::newRow("checksum") << badSum << -401;
    QTest::newRow("refusal without error bytes") << Hex("a210000000b2") << -402;
    QTest::newRow("refusal with one byte") << pjsim::BuildFrame(0xA2, 0x10, Hex("02")) << -402;
    QTest::newRow("other command") << pjsim::BuildFrame(0x22, 0x11) << -402;
    QTest::newRow("class without 20h") << pjsim::BuildFrame(0x02, 0x10) << -402;
    QTest::newRow("length field too large") << Hex("2210000001") + Hex("32") << -21;
}

// Bad replies to the operation's own request end it with their codes.
void TestCommandEngine::badRepliesEndOperation()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, code);
    m_Rig->AddRecord(kFullModel);
    m_Rig->ScriptAfter(2, pjsim::ReplyScript::Raw(reply));
    QCOMPARE(m_Rig->Engine().SetPictureMute(1, 11, 1, 2, 3, 4, 111, false), 0);
    if (code == -21) {
        // A reply that never completes: once its bytes are in (the byte gap
        // is the next time-out), the time-outs run out.
        QTRY_COMPARE(m_Rig->Clock().NextDue(), m_Rig->Clock().Msecs() + kFrameMs);
        m_Rig->Run(kReceiveMs);
    }
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), ErrorLines(code, 11, 1));
}

// A reply that comes after its request timed out is stored for that
// request, and not taken as the answer of the next request of the same
// command.
void TestCommandEngine::lateReplyIsNotTheNextAnswer()
{
    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    m_Rig->State().lamp.mode = 1;
    m_Rig->State().installation.orientation = 2;
    // The lamp mode is answered 250 ms (real time) after its request, after
    // its reply wait ran out on the clock and the next request went out.
    m_Rig->ScriptAfter(2, pjsim::ReplyScript::Delayed(250));
    m_Rig->Projector().PushScript(pjsim::ReplyScript::Delayed(150));
    QCOMPARE(m_Rig->Engine().GetLampMode(11, 1, 2, 3, 4, 111, false), 0);
    QCOMPARE(m_Rig->Engine().GetOrientation(12, 1, 2, 3, 4, 112, false), 0);
    QTRY_COMPARE(m_Rig->Frames().size(), 3);
    m_Rig->Run(kReceiveMs);
    QVERIFY(m_Rig->WaitForLines(6));
    QCOMPARE(m_Rig->Signals().Lines(), ErrorLines(-21, 11, 1) + CompletedLines(12, 1));
    QCOMPARE(record->m_Orientation.GetInt(), 2);
    QCOMPARE(record->m_RawLampMode.GetInt(), 1);
    QCOMPARE(record->m_LampMode.GetInt(), 1);

    // A projector that answers with a stray frame and then not at all: the
    // running request still times out instead of waiting for ever.
    m_Rig->Signals().Clear();
    m_Rig->Projector().PushScript(pjsim::ReplyScript::Delayed(250));
    m_Rig->Projector().PushScript(pjsim::ReplyScript::Silent());
    const int frames = m_Rig->Frames().size();
    QSignalSpy received(&m_Rig->Access(), &CDeviceAccess::Received);
    QCOMPARE(m_Rig->Engine().GetLampMode(13, 1, 2, 3, 4, 113, false), 0);
    QCOMPARE(m_Rig->Engine().GetOrientation(14, 1, 2, 3, 4, 114, false), 0);
    QTRY_COMPARE(m_Rig->Frames().size(), frames + 1);
    m_Rig->Run(kReceiveMs);
    QTRY_COMPARE(m_Rig->Frames().size(), frames + 2);
    QTRY_COMPARE(received.count(), 1);
    m_Rig->Run(kReceiveMs);
    QVERIFY(m_Rig->WaitForLines(6));
    QCOMPARE(m_Rig->Signals().Lines(), ErrorLines(-21, 13, 1) + ErrorLines(-21, 14, 1));
}

// The wall clock stepping back between send and reply does not make the
// answer look late.
void TestCommandEngine::wallClockStepDoesNotStallOperation()
{
    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    // Connected after the engine: runs once the engine has stamped the send.
    connect(&m_Rig->Access(), &CDeviceAccess::SendCompleted, this,
            [record](QDateTime, QString, QByteArray, int) {
                record->m_LastCommTime = QDateTime::currentDateTime().addSecs(3600);
            });
    QCOMPARE(m_Rig->Engine().SetPictureMute(1, 11, 1, 2, 3, 4, 111, false), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11, 1));
    QCOMPARE(record->m_PictureMute.GetInt(), 1);
}

// A read with the cache flag answers from a value already read, without a
// request.
void TestCommandEngine::cachedReadAnswersFromRecord()
{
    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    m_Rig->State().installation.shutter = 0;
    QCOMPARE(m_Rig->Engine().GetShutterMode(11, 1, 2, 3, 4, 111, true), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11, 1));
    QCOMPARE(m_Rig->Frames().size(), 3);
    QCOMPARE(record->m_ShutterMode.GetInt(), 0);
    m_Rig->Signals().Clear();
    QCOMPARE(m_Rig->Engine().GetShutterMode(12, 1, 2, 3, 4, 112, true), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(12, 1));
    QCOMPARE(m_Rig->Frames().size(), 3);
}

// Enqueue rules: unknown targets, read-outs that replace each other, lens
// drives that merge.
void TestCommandEngine::queueRules()
{
    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    QSignalSpy checks(&m_Rig->Engine(), &CCommandFunctions::CheckCommand);
    QCOMPARE(m_Rig->Engine().SetPower(1, 1, 42, 0, 0, 0, 0, false), -2);
    QCOMPARE(m_Rig->Engine().AllUpdate(1, 42, 0, 0, 0, 0, false), -2);
    QCOMPARE(checks.count(), 0);

    auto keys = [record]() {
        QList<int> list;
        for (CEventContainer* container : qAsConst(record->m_PendingList))
            list.append(container->GetEvent()->GetKey());
        return list;
    };
    auto ids = [record]() {
        QList<int> list;
        for (CEventContainer* container : qAsConst(record->m_PendingList))
            list.append(container->GetEvent()->GetID());
        return list;
    };
    // In one event-loop turn nothing runs: the queue shows the rules.
    QCOMPARE(m_Rig->Engine().AllUpdate(1, 1, 0, 0, 0, 0, false), 0);
    QCOMPARE(m_Rig->Engine().SetPower(1, 2, 1, 0, 0, 0, 0, false), 0);
    QCOMPARE(m_Rig->Engine().AllUpdate(3, 1, 0, 0, 0, 0, false), 0);
    QCOMPARE(m_Rig->Engine().AllUpdate(4, 1, 0, 0, 0, 0, false), 0);
    QCOMPARE(ids(), (QList<int>{2, 4}));

    QCOMPARE(m_Rig->Engine().LensControl(1, 130, 5, 1, 0, 0, 0, 0, false), 0);
    QCOMPARE(m_Rig->Engine().LensControl(1, 5, 6, 1, 0, 0, 0, 0, false), 0);
    QCOMPARE(ids(), (QList<int>{2, 4, 6}));
    const int before = checks.count();
    QCOMPARE(m_Rig->Engine().LensControl(1, 5, 7, 1, 0, 0, 0, 0, false), 0);
    QCOMPARE(checks.count(), before);
    QCOMPARE(m_Rig->Engine().LensControl(2, 5, 8, 1, 0, 0, 0, 0, false), 0);
    QCOMPARE(m_Rig->Engine().LensControl(1, 0, 9, 1, 0, 0, 0, 0, false), 0);
    QCOMPARE(ids(), (QList<int>{2, 4, 8, 9}));
    QCOMPARE(keys(), (QList<int>{CommandEventKey::SetPower, CommandEventKey::AllUpdate,
                                 CommandEventKey::LensControl, CommandEventKey::LensControl}));
    QCOMPARE(m_Rig->Engine().Cancel(0, 1, 0, 0, 0, 0, false), 0);
    QVERIFY(record->m_PendingList.isEmpty());
}

// Every request the engine can build has a row in the simulator, so the
// operations can be tested against it.
void TestCommandEngine::simulatorKnowsEveryRequest()
{
    pjsim::CommandTable table = pjsim::CommandTable::Defaults();
    const QList<CVariantParameter> params = IntParams({0, 0, 0, 0, 1, 1, 0});
    for (int index = 0; index < CCommandFunctions::CommandIndexCount; ++index) {
        QByteArray bytes;
        QVERIFY(CCommandFunctions::BuildCommand(&bytes, index, &params) > 0);
        pjsim::FrameReader reader;
        reader.Append(bytes);
        pjsim::Frame frame;
        QVERIFY(reader.Next(&frame));
        QVERIFY2(table.Knows(frame), qPrintable(QString::number(index)));
    }
}

QTEST_GUILESS_MAIN(TestCommandEngine)
#include "tst_commandengine.moc"
