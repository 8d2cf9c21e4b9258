/*
 * Runs the auto-adjust engine thread against a scripted fake host that stands in for the page, the
 * projectors and the camera. A test sets the host's settings and answers, builds an engine on a
 * shortened time scale and lets it run, either as the real run or with a test body on the engine's
 * thread. It then compares the return code, the UI state, the recorded events and the trace lines.
 * The host's UI state links the two threads: the engine polls it until an answer, an error, a
 * cancel or a time limit ends the wait. The last tests check the clock and the frame conversion
 * alone.
 */
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QMutex>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "AutoAdjustProbe.h"
#include "FakeAutoAdjustHost.h"
#include "autoadjust/engine/AutoAdjustCaptureFrame.h"
#include "autoadjust/engine/AutoAdjustClock.h"
#include "autoadjust/engine/AutoAdjustDebug.h"
#include "autoadjust/engine/AutoAdjustThread.h"
#include "model/GainInfo.h"
#include "model/ProjectorData.h"
#include "platform/Clock.h"

using Answer = FakeAutoAdjustHost::Answer;
// Qt Test carries row values in QVariant, so a type used with addColumn and QFETCH has to be
// declared as a metatype. The macro specialises a Qt template and therefore stands at global
// scope, outside the unnamed namespace and ahead of the first use.
Q_DECLARE_METATYPE(FakeAutoAdjustHost::Answer)

namespace {

// Projectors are addressed in two ways. Requests carry these ids, which show up as 3 and 7 in the
// expected strings, while host records and wrappers without ById in their name take the index 0 or
// 1. setPresetById(kPj1, 3) and setPreset(0, 3) therefore address the same projector.
constexpr int kPj1 = FakeAutoAdjustHost::Pj1Id;
constexpr int kPj2 = FakeAutoAdjustHost::Pj2Id;
// A silent wait ends after this many pauses of 10 nominal ms.
constexpr qint64 kLimitPauses = 6001;
// A pause of 10 nominal ms shrinks to 0.01 ms. The 6001 pauses of a full silent wait then ask for
// about 60 ms of sleep, or for at least six seconds when the 1 ms floor applies.
constexpr double kTestScale = 0.001;
// The two projectors' pictures in the camera frame, side by side.
const QRect kPj1Rect(QPoint(60, 80), QPoint(339, 399));
// A QRect built from two corner points includes both corners, so each picture is 280 wide and 320
// high. PJ1 covers x from 60 to 339 and PJ2 starts at 300, which leaves 40 shared columns for the
// two pictures to overlap in.
const QRect kPj2Rect(QPoint(300, 80), QPoint(579, 399));

// The real engine with its steps reachable: without a body it runs as the
// page runs it; with one, the body runs on the engine's thread after the
// run's targets are taken from the host.
class EngineProbe : public AutoAdjustThread
{
public:
    explicit EngineProbe(FakeAutoAdjustHost* host)
        : AutoAdjustThread(host)
    {
    }

    // Has to be set before the thread starts, because run() looks at it once to choose between the
    // real run and the body. It executes on the engine's thread, so whatever it captures by
    // reference must live until that thread has ended.
    std::function<int(EngineProbe&)> body;
    // Starts at 1, which is neither success (0) nor one of the engine's codes -1000 (failed) and
    // -2000 (canceled), so a body that never finished cannot pass for a result. The engine's
    // thread writes it; read it only once that thread has ended.
    int result = 1;

    using AutoAdjustThread::adjustInitFunc;
    using AutoAdjustThread::blackParamOf;
    using AutoAdjustThread::dynamicContrastBefore;
    using AutoAdjustThread::dynamicContrastRead;
    using AutoAdjustThread::endRun;
    using AutoAdjustThread::fullRun;
    using AutoAdjustThread::gammaColorOf;
    using AutoAdjustThread::gammaNow;
    using AutoAdjustThread::getBlackLevel;
    using AutoAdjustThread::getGammaTone;
    using AutoAdjustThread::getWhiteBalance;
    using AutoAdjustThread::markerModeBefore;
    using AutoAdjustThread::readTarget;
    using AutoAdjustThread::savedInput;
    using AutoAdjustThread::setBlackLevel;
    using AutoAdjustThread::setExposureValue;
    using AutoAdjustThread::setGammaCorrection;
    using AutoAdjustThread::setGammaCorrectionById;
    using AutoAdjustThread::setGammaSettings;
    using AutoAdjustThread::setGammaTone;
    using AutoAdjustThread::setMarkerMode;
    using AutoAdjustThread::setPreset;
    using AutoAdjustThread::setPresetById;
    using AutoAdjustThread::setShutter;
    using AutoAdjustThread::setWhiteBalance;
    using AutoAdjustThread::suspendDynamicContrast;
    using AutoAdjustThread::waitUIStateChange;
    using AutoAdjustThread::wbChannelOf;
    using AutoAdjustThread::wbContrastNow;

protected:
    void run() override
    {
        // Without a body the base class does everything, including taking the targets from the
        // host, so nothing may be prepared here for that case.
        if (!body) {
            AutoAdjustThread::run();
            return;
        }
        // Steps called from a body work on these members, so they are filled before the body
        // starts. They are read from the host at this point rather than in the constructor, so a
        // test may still change the host's settings after it has built the engine.
        m_Demo = tab->IsDemoMode();
        referenceProjector = tab->GetReferenceProjector();
        m_TargetIds = tab->GetTargetIds();
        // True only when white balance, black level and gamma tone are all off. One of the three
        // switched on is enough to make it false, whatever the uniformity setting says.
        uniformityOnly = !tab->IsWhiteBalanceEnabled() && !tab->IsBlackLevelEnabled() &&
                         !tab->IsGammaToneEnabled();
        result = body(*this);
    }
};

// A guard against a hung run, not a time limit: a full run in the sanitizer
// build on a loaded two-core machine takes well over 20 s.
bool RunToEnd(QThread& thread, int timeoutMs = 90000)
{
    // Callers pass engines they have not started yet as well as engines that are already running,
    // so the helper has to cope with both. A false return means the thread did not end within the
    // limit.
    return proberig::RunToEnd(thread, timeoutMs);
}

using proberig::Describe;

} // namespace

// Qt Test calls the private slots in the order of their declaration, with init() before and
// cleanup() after each data row. A slot whose name ends in _data only fills the table for the slot
// of the same name. Each row therefore gets a new host, and an engine only if the test builds one.
class TestAutoAdjustEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void waitUIStateChange_data();
    void waitUIStateChange();
    void waitForFrameTestHasNoLimit();
    void ackHeldWhileCameraNotReady_data();
    void ackHeldWhileCameraNotReady();

    void wrapperMappings_data();
    void wrapperMappings();
    void staleAckNeverEndsNextWait();
    void engineCopiesClampAndSum();
    void readBacksComeFromTheAcknowledgedRecord();
    void nameMappers_data();
    void nameMappers();

    void demoFullRun();
    void demoCancelStopsAtNextTick();
    void adjustInitFunc_data();
    void adjustInitFunc();
    void suspendDynamicContrast_data();
    void suspendDynamicContrast();
    void refusedInitRequestRestoresInOrder();
    void resultsStep_data();
    void resultsStep();
    void frameTest_data();
    void frameTest();
    void requestStopEndsSilentWait();
    void demoRunOnSmallStack();

    void clockScalesCountsAndStops();
    void clockFollowsTestClock();
    void captureFrameAndBmp();

private:
    // Declared before the engine so that it is destroyed after it: members go in reverse order,
    // and the engine keeps using the host pointer it was given. Swapping the two declarations
    // would leave an engine with a dangling host during destruction.
    std::unique_ptr<FakeAutoAdjustHost> m_Host;
    std::unique_ptr<EngineProbe> m_Engine;

    // An engine on the fake host. Pauses last max(0.01 ms, floorMs): a
    // floor of 1 ms gives an answer from the test's thread six real seconds
    // before a wait gives up, however loaded the machine; a test that waits
    // only for a time-out takes floor 0, so its 6001 pauses pass at once.
    EngineProbe& NewEngine(int floorMs = 1, double scale = kTestScale)
    {
        // The scale is static, and a clock takes it over when it is constructed. It is set just
        // before the engine is built and put back right after, so a special floor stays with this
        // engine and does not leak into clocks created later.
        CAutoAdjustClock::SetTimeScale(scale, floorMs);
        m_Engine = std::make_unique<EngineProbe>(m_Host.get());
        CAutoAdjustClock::SetTimeScale(kTestScale, 1);
        m_Host->Attach(m_Engine.get());
        return *m_Engine;
    }
    int RunBody(std::function<int(EngineProbe&)> body, int floorMs = 1)
    {
        // An engine the test has already built is used again with the floor it was built with;
        // floorMs then has no effect. Only a missing engine is created with the floor given here.
        EngineProbe& engine = m_Engine ? *m_Engine : NewEngine(floorMs);
        engine.body = std::move(body);
        // A run that does not end gives 1, the same value as an untouched result. The tests expect
        // other values, so a hang shows up as a failed comparison, and result is not read while
        // the engine may still be writing it.
        if (!RunToEnd(engine))
            return 1;
        return engine.result;
    }
};

void TestAutoAdjustEngine::initTestCase()
{
    // Turns off debug output of the default logging category to keep the test log short. The trace
    // lines that the tests compare are collected by the sink installed below.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    CAutoAdjustClock::SetTimeScale(kTestScale, 1);
    proberig::InstallTraceSink();
}

void TestAutoAdjustEngine::init()
{
    // The old engine goes first because it holds a plain pointer to the old host, which the next
    // line replaces. The traces are cleared last, so anything the old engine logged while it was
    // torn down does not count for the next test.
    m_Engine.reset();
    m_Host = proberig::ReadyHost();
    proberig::ClearTraces();
}

// A test that failed with its engine still running stops it, so that the
// next test starts clean.
void TestAutoAdjustEngine::cleanup()
{
    // The pointer is null in tests that never build an engine, such as the clock and frame tests,
    // so the helper is also called with null.
    proberig::StopEngine(m_Engine.get());
}

void TestAutoAdjustEngine::cleanupTestCase()
{
    // Same order as in init(): the engine before the host it points to. The sink is removed last,
    // when no engine is left that could still write a trace.
    m_Engine.reset();
    m_Host.reset();
    AutoAdjustDebugSetSink({});
}

// ---- The wait. ----

void TestAutoAdjustEngine::waitUIStateChange_data()
{
    // Each row pairs one way a wait can end with the code it returns, the state it leaves and the
    // trace it writes. Refusal, error and silence all return -1000 and differ only in state and
    // trace, so checking the code alone would not tell them apart.
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("injectState"); // written by the page after the relay
    QTest::addColumn<bool>("cancel"); // the user cancels while the request is pending
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("finalState");
    QTest::addColumn<QString>("trace");
    QTest::addColumn<qint64>("pauses"); // -1: not checked

    QTest::newRow("acknowledged") << Answer::Ack << 0 << false << 0 << 8 << QString() << qint64(-1);
    QTest::newRow("refused") << Answer::Refuse << 0 << false << -1000 << 9
                             << "TextEdit: The command execution failed." << qint64(-1);
    QTest::newRow("error") << Answer::Error << 0 << false << -1000 << 9
                           << "TextEdit: The command execution failed." << qint64(-1);
    QTest::newRow("capture error")
        << Answer::Silent << 5 << false << -1000 << 5 << "TextEdit: Capture failed" << qint64(-1);
    QTest::newRow("camera error") << Answer::Silent << 6 << false << -1000 << 6
                                  << "TextEdit: Camera startup failed" << qint64(-1);
    QTest::newRow("cancel while pending")
        << Answer::Silent << 0 << true << -2000 << 18 << "TextEdit: User canceled" << qint64(-1);
    // Cancel wins over an acknowledgement seen in the same poll.
    QTest::newRow("cancel and ack together")
        << Answer::Ack << 0 << true << -2000 << 18 << "TextEdit: User canceled" << qint64(-1);
    // Silence leaves the state at 7, the pending value that the body wrote. Giving up is thus
    // visible only through the return code and the trace, and the pause count shows that the wait
    // used up its full limit first.
    QTest::newRow("silence") << Answer::Silent << 0 << false << -1000 << 7
                             << "TextEdit: No response." << kLimitPauses;
}

void TestAutoAdjustEngine::waitUIStateChange()
{
    QFETCH(Answer, answer);
    QFETCH(int, injectState);
    QFETCH(bool, cancel);
    QFETCH(int, result);
    QFETCH(int, finalState);
    QFETCH(QString, trace);
    QFETCH(qint64, pauses);

    m_Host->SetAnswer(QStringLiteral("sigPJGetLampMode"), answer);
    // Called for a request as it reaches the host, so the injected state or the cancel falls
    // between the request and the first poll. The lambda refers to locals of this function, which
    // is fine as long as the run ends before the function returns.
    m_Host->onRequest = [&](const FakeAutoAdjustHost::Event&) {
        if (injectState)
            m_Host->SetUIState(injectState);
        if (cancel)
            m_Host->Cancel();
    };
    FakeAutoAdjustHost* host = m_Host.get();
    const int got = RunBody(
        [host](EngineProbe& e) {
            // The pending state is written before the request goes out. In the other order a quick
            // acknowledgement of 8 could be overwritten by 7, and the wait would run into its time
            // limit.
            host->SetUIState(7);
            emit e.sigPJGetLampMode(kPj1);
            // A blocking call to the host's thread returns after the relay has
            // answered, so the first poll sees the whole answer.
            e.readTarget(kPj1);
            return e.waitUIStateChange(8);
        },
        0);
    QCOMPARE(got, result);
    QCOMPARE(m_Host->GetUIState(), finalState);
    if (!trace.isEmpty())
        QVERIFY2(proberig::Traces().contains(trace), qPrintable(proberig::Traces().join('\n')));
    // The count is exact only for a wait that runs its full length. In the other rows it depends
    // on when the answer is seen, so they carry -1.
    if (pauses >= 0)
        QCOMPARE(m_Engine->Pauses(), pauses);
}

void TestAutoAdjustEngine::waitForFrameTestHasNoLimit()
{
    // With floor 0 the pauses pass as fast as they can, which lets far more than one time limit go
    // by in a short real time.
    EngineProbe& engine = NewEngine(0);
    // Waiting for 19 is the exception among the waits: no time limit applies, whereas the wait for
    // 8 gives up after 6001 pauses. The engine would stay in this body for good if the test did
    // not write 19 further down.
    engine.body = [](EngineProbe& e) { return e.waitUIStateChange(19); };
    engine.start();
    // Ten time limits pass without an end.
    QTRY_VERIFY_WITH_TIMEOUT(engine.Pauses() > 10 * kLimitPauses, 30000);
    QVERIFY(engine.isRunning());
    // Written from the test's thread while the engine is polling. It is the only thing here that
    // ends the wait, so the result of 0 and the absence of the time-out trace both follow from
    // this write.
    m_Host->SetUIState(19);
    QVERIFY(RunToEnd(engine));
    QCOMPARE(engine.result, 0);
    QVERIFY(!proberig::Traces().contains(QStringLiteral("TextEdit: No response.")));
}

void TestAutoAdjustEngine::ackHeldWhileCameraNotReady_data()
{
    QTest::addColumn<bool>("demo");
    QTest::addColumn<qint64>("readyAfterMs"); // -1: the camera never gets ready
    QTest::addColumn<int>("floorMs"); // 1: the wait outlasts the test's poll
    QTest::addColumn<int>("result");

    QTest::newRow("held until ready") << false << qint64(1000) << 1 << 0;
    // The held time counts; a camera not ready within its start limit
    // (10 s) is a camera start failure.
    QTest::newRow("never ready") << false << qint64(-1) << 0 << -1000;
    QTest::newRow("demo ignores the camera") << true << qint64(-1) << 0 << 0;
}

void TestAutoAdjustEngine::ackHeldWhileCameraNotReady()
{
    QFETCH(bool, demo);
    QFETCH(qint64, readyAfterMs);
    QFETCH(int, floorMs);
    QFETCH(int, result);

    m_Host->settings.demo = demo;
    // The camera is marked as not ready before the engine exists, so even the first poll finds the
    // acknowledgement and the missing camera together.
    m_Host->SetCaptureNotReady(1);
    EngineProbe& engine = NewEngine(floorMs);
    FakeAutoAdjustHost* host = m_Host.get();
    engine.body = [host](EngineProbe& e) {
        host->SetUIState(7);
        emit e.sigPJSetShutter(kPj1, 0);
        e.readTarget(kPj1); // the acknowledgement is in before the first poll
        return e.waitUIStateChange(8);
    };
    engine.start();
    if (readyAfterMs >= 0) {
        // Waits on the engine's nominal time, not on real time. At a floor of 1 ms, 1000 nominal
        // ms are 100 pauses, roughly a tenth of a second, while the engine's own limit of 10 s is
        // 1000 pauses away. With floor 0 that limit could pass before this poll looks again.
        QTRY_VERIFY_WITH_TIMEOUT(engine.NominalMsecs() >= readyAfterMs, 10000);
        // The state already reads 8 while the engine is still running, which shows that the
        // acknowledgement has arrived and is being held back rather than being late.
        QCOMPARE(m_Host->GetUIState(), 8);
        QVERIFY(engine.isRunning());
        m_Host->SetCaptureNotReady(0);
    }
    QVERIFY(RunToEnd(engine));
    QCOMPARE(engine.result, result);
    if (readyAfterMs < 0 && !demo) {
        // With 10 ms per pause this is exactly 1000 pauses. The failure changes the state from 8
        // to 6, so the acknowledgement that was already in does not survive it.
        QCOMPARE(engine.Pauses(), qint64(10000 / CAutoAdjustClock::PauseMs));
        QCOMPARE(m_Host->GetUIState(), 6);
    } else
        QVERIFY(engine.NominalMsecs() >= readyAfterMs);
}

// ---- The wrappers. ----

void TestAutoAdjustEngine::wrapperMappings_data()
{
    // Separates wrappers that tolerate a refusal from those that pass it on. setGammaCorrection
    // returns 0 for a refusal, while setGammaCorrectionById returns -1000 although it sends the
    // same signal. Silence and cancel are not covered by that tolerance: the silent row still
    // fails and the canceled rows still return -2000.
    QTest::addColumn<QString>("wrapper");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("cancelFirst");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("finalState"); // -1: not checked (the relay may answer later)

    // A refusal that the wrapper tolerates counts as success and leaves 1.
    QTest::newRow("setPresetById refused")
        << "setPresetById"
        << "sigPJSetGainPresetRequest" << Answer::Refuse << false << 0 << 1;
    QTest::newRow("setGammaCorrection refused")
        << "setGammaCorrection"
        << "sigPJSetGainGammaCorrectionRequest" << Answer::Refuse << false << 0 << 1;
    QTest::newRow("setGammaSettings refused")
        << "setGammaSettings"
        << "sigPJSetGainGammaSettingsRequest" << Answer::Refuse << false << 0 << 1;
    QTest::newRow("setGammaCorrection silent")
        << "setGammaCorrection"
        << "sigPJSetGainGammaCorrectionRequest" << Answer::Silent << false << -1000 << 7;
    QTest::newRow("setPreset refused")
        << "setPreset"
        << "sigPJSetGainPresetRequest" << Answer::Refuse << false << -1000 << 9;
    QTest::newRow("setGammaCorrectionById refused")
        << "setGammaCorrectionById"
        << "sigPJSetGainGammaCorrectionRequest" << Answer::Refuse << false << -1000 << 9;
    QTest::newRow("setPreset canceled")
        << "setPreset"
        << "sigPJSetGainPresetRequest" << Answer::Ack << true << -2000 << -1;
    QTest::newRow("setPresetById canceled")
        << "setPresetById"
        << "sigPJSetGainPresetRequest" << Answer::Ack << true << -2000 << -1;
    QTest::newRow("setMarkerMode refused")
        << "setMarkerMode"
        << "sigPJSetMarkerModeRequest" << Answer::Refuse << false << 0 << 1;
    // Camera settings fail the run only on a cancel.
    QTest::newRow("camera silent") << "setExposureValue"
                                   << "sigSetExposureValue" << Answer::Silent << false << 0 << 12;
    QTest::newRow("camera canceled") << "setExposureValue"
                                     << "sigSetExposureValue" << Answer::Ack << true << -2000 << -1;
}

void TestAutoAdjustEngine::wrapperMappings()
{
    QFETCH(QString, wrapper);
    QFETCH(QString, signal);
    QFETCH(Answer, answer);
    QFETCH(bool, cancelFirst);
    QFETCH(int, result);
    QFETCH(int, finalState);

    m_Host->SetAnswer(signal, answer);
    // Camera requests are answered through their own switch, not through the table filled by
    // SetAnswer, so a silent row has to turn this off as well.
    m_Host->answerCamera = answer != Answer::Silent;
    // The cancel is in place before the engine starts. The request is nevertheless sent once, as
    // the event count below expects, and the cancel is reported by the wait that follows it.
    if (cancelFirst)
        m_Host->Cancel();
    const int got = RunBody(
        [wrapper](EngineProbe& e) {
            if (wrapper == QLatin1String("setPresetById"))
                return e.setPresetById(kPj1, 3);
            if (wrapper == QLatin1String("setPreset"))
                return e.setPreset(0, 3);
            if (wrapper == QLatin1String("setGammaCorrection"))
                return e.setGammaCorrection(0, 1);
            if (wrapper == QLatin1String("setGammaSettings"))
                return e.setGammaSettings(0, 22);
            if (wrapper == QLatin1String("setGammaCorrectionById"))
                return e.setGammaCorrectionById(kPj1, 1);
            if (wrapper == QLatin1String("setMarkerMode"))
                return e.setMarkerMode(0, 255);
            if (wrapper == QLatin1String("setExposureValue"))
                return e.setExposureValue(-7);
            // Reached only when a row names a wrapper that is not handled above. No row expects 1,
            // so a misspelt name fails the test instead of passing unnoticed.
            return 1;
        },
        answer == Answer::Silent ? 0 : 1);
    QCOMPARE(got, result);
    if (finalState >= 0)
        QCOMPARE(m_Host->GetUIState(), finalState);
    // Exactly one request per call: a wrapper repeats nothing after a refusal or a silence, and
    // does not skip the request after an early cancel.
    QCOMPARE(m_Host->EventsNamed(signal).size(), 1);
    if (wrapper == QLatin1String("setMarkerMode"))
        QVERIFY(proberig::Traces().contains(
            QStringLiteral("TextEdit: Marker Mode command failed. PJ1")));
}

void TestAutoAdjustEngine::staleAckNeverEndsNextWait()
{
    // The previous request left 8; this one gets no answer and must time
    // out rather than take the old 8.
    m_Host->SetAnswer(QStringLiteral("sigPJSetShutter"), Answer::Silent);
    FakeAutoAdjustHost* host = m_Host.get();
    const int got = RunBody(
        [host](EngineProbe& e) {
            // Puts the old acknowledgement back by hand. The wrapper has to replace it with the
            // pending state before it sends, otherwise the wait would end at its first poll with a
            // false success. The exact pause count shows that it ran to the limit.
            host->SetUIState(8);
            return e.setShutter(kPj1, 1);
        },
        0);
    QCOMPARE(got, -1000);
    QCOMPARE(m_Engine->Pauses(), kLimitPauses);
}

void TestAutoAdjustEngine::engineCopiesClampAndSum()
{
    const int got = RunBody([](EngineProbe& e) {
        // The copy is indexed by colour, projector and entry. From 120 a step of 20 would give 140
        // and is held at 127; the next step of -1 starts from the held value and gives 126. On the
        // other side, -125 less 10 would be -135 and is held at -128.
        e.gammaNow[0][0][2] = 120;
        e.gammaNow[2][1][4] = -125;
        int r = e.setGammaTone(QStringLiteral("R"), 0, 2, 20); // past 127
        r |= e.setGammaTone(QStringLiteral("R"), 0, 2, -1); // from the kept 127
        r |= e.setGammaTone(QStringLiteral("B"), 1, 4, -10); // below -128
        // CENTER steps add up: 5, then 8, and 9 after the last one. The LEFT call in between sends
        // 0 and leaves the CENTER sum at 8, so the final step still lands on 9.
        r |= e.setBlackLevel(QStringLiteral("CENTER"), QStringLiteral("G"), 0, 5);
        r |= e.setBlackLevel(QStringLiteral("CENTER"), QStringLiteral("G"), 0, 3);
        r |= e.setBlackLevel(QStringLiteral("LEFT"), QStringLiteral("G"), 0, 4);
        r |= e.setBlackLevel(QStringLiteral("CENTER"), QStringLiteral("G"), 0, 1);
        // White balance: the step is added to the copy, the sum goes out
        // as an absolute value.
        r |= e.setWhiteBalance(QStringLiteral("B"), 1, 6, true);
        r |= e.setWhiteBalance(QStringLiteral("B"), 1, -2, true);
        // An unknown colour name maps to channel -1. The request still goes out, with the value 0,
        // and the step of 9 is dropped.
        r |= e.setWhiteBalance(QStringLiteral("x"), 1, 9, true);
        // The codes are collected with OR, so one failing call makes the result non-zero and hides
        // the gamma value. Getting 126 therefore shows both that all calls succeeded and that the
        // copy holds the clamped sum.
        return r ? r : e.gammaNow[0][0][2];
    });
    QCOMPARE(got, 126);
    QCOMPARE(Describe(m_Host->EventsNamed(QStringLiteral("sigPJSetGammaToneValue"))),
             QStringList({"sigPJSetGammaToneValue(3,127,2,0)", "sigPJSetGammaToneValue(3,126,2,0)",
                          "sigPJSetGammaToneValue(7,-128,4,2)"}));
    QCOMPARE(Describe(m_Host->EventsNamed(QStringLiteral("sigPJSetEdgeBlendingBlackLevel"))),
             QStringList({"sigPJSetEdgeBlendingBlackLevel(3,0,2,5)",
                          "sigPJSetEdgeBlendingBlackLevel(3,0,2,8)",
                          "sigPJSetEdgeBlendingBlackLevel(3,0,2,0)",
                          "sigPJSetEdgeBlendingBlackLevel(3,0,2,9)"}));
    QCOMPARE(Describe(m_Host->EventsNamed(QStringLiteral("sigPJSetGainRefWhiteBalanceAdjust"))),
             QStringList({"sigPJSetGainRefWhiteBalanceAdjust(7,5,6,false)",
                          "sigPJSetGainRefWhiteBalanceAdjust(7,5,4,false)",
                          "sigPJSetGainRefWhiteBalanceAdjust(7,-1,0,false)"}));
}

void TestAutoAdjustEngine::readBacksComeFromTheAcknowledgedRecord()
{
    // The values arrive with the acknowledgement, as the command engine
    // fills the record before it reports the end.
    FakeAutoAdjustHost::Reply wb;
    wb.edit = [](CProjectorData& record, const QVariantList&) {
        // The item key holds the two numbers of the request: 0x3A is 58 and 0x04 is 4, which gives
        // sigPJGetRefWhiteBalance(7,58,4). The 4 is also the channel number that the name G maps
        // to.
        record.GetGainInfo(0x3A04)->m_Current.SetInt(-17);
    };
    m_Host->SetReply(QStringLiteral("sigPJGetRefWhiteBalance"), wb);
    FakeAutoAdjustHost::Reply black;
    black.edit = [](CProjectorData& record, const QVariantList&) {
        record.m_BlackLevelAreas[0].m_B.m_Current.SetInt(41);
    };
    m_Host->SetReply(QStringLiteral("sigPJGetEdgeBlendingBlackLevel"), black);
    FakeAutoAdjustHost::Reply gamma;
    gamma.edit = [](CProjectorData& record, const QVariantList&) {
        record.m_GammaTone1[3].SetChar(-5);
    };
    m_Host->SetReply(QStringLiteral("sigPJGetGammaToneValue"), gamma);

    QList<int> got;
    RunBody([&got](EngineProbe& e) {
        // Each getter sends its request, waits for the acknowledgement and only then reads the
        // record. Reading earlier would return the value from before the edit. Entry 9 was never
        // edited and gives 0, while entry 3 gives the -5 written by the reply.
        got << e.getWhiteBalance(QStringLiteral("G"), 1) << e.getBlackLevel(QStringLiteral("B"), 0)
            << e.getGammaTone(QStringLiteral("G"), 0, 3)
            << e.getGammaTone(QStringLiteral("G"), 0, 9);
        return 0;
    });
    QCOMPARE(got, QList<int>({-17, 41, -5, 0}));
    QCOMPARE(
        Describe(m_Host->Requests()),
        QStringList({"sigPJGetRefWhiteBalance(7,58,4)", "sigPJGetEdgeBlendingBlackLevel(3,0,3)",
                     "sigPJGetGammaToneValue(3,3,1)", "sigPJGetGammaToneValue(3,9,1)"}));
}

void TestAutoAdjustEngine::nameMappers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("wb");
    QTest::addColumn<int>("black");
    QTest::addColumn<int>("gamma");

    // The three mappers number the same colours differently: R is 3 for white balance, 1 for black
    // level and 0 for gamma. An unknown name gives -1, 0 and 0, so for gamma it cannot be told
    // apart from R.
    QTest::newRow("R") << "R" << 3 << 1 << 0;
    QTest::newRow("G") << "G" << 4 << 2 << 1;
    QTest::newRow("B") << "B" << 5 << 3 << 2;
    QTest::newRow("REF") << "REF" << -1 << 0 << 0;
    // Names compare with case.
    QTest::newRow("r") << "r" << -1 << 0 << 0;
    QTest::newRow("b") << "b" << -1 << 0 << 0;
    QTest::newRow("empty") << "" << -1 << 0 << 0;
}

void TestAutoAdjustEngine::nameMappers()
{
    QFETCH(QString, name);
    QFETCH(int, wb);
    QFETCH(int, black);
    QFETCH(int, gamma);
    QCOMPARE(EngineProbe::wbChannelOf(name), wb);
    QCOMPARE(EngineProbe::blackParamOf(name), black);
    QCOMPARE(EngineProbe::gammaColorOf(name), gamma);
}

// ---- Runs. ----

void TestAutoAdjustEngine::demoFullRun()
{
    m_Host->settings.demo = true;
    // No body is set, so this goes through the real run from start to finish, including its own
    // set-up and finish message.
    EngineProbe& engine = NewEngine();
    QVERIFY(RunToEnd(engine));

    QCOMPARE(Describe(m_Host->EventsNamed(QStringLiteral("SetProgressStep"))),
             QStringList({"SetProgressStep(1,0)", "SetProgressStep(2,1)", "SetProgressStep(3,3)",
                          "SetProgressStep(4,5)"}));
    // Each step: the bar back to 0, then 101 ticks of +1.
    QList<int> expected;
    // Four steps with 102 values each, 0 to 101, make 408 progress messages. The list is compared
    // as a whole, so a lost, repeated or reordered tick fails the test.
    for (int step = 0; step < 4; ++step) {
        expected << 0;
        for (int v = 1; v <= 101; ++v)
            expected << v;
    }
    QList<int> values;
    for (const auto& event : m_Host->EventsNamed(QStringLiteral("sigSetProgressRateToUI")))
        values << event.args.at(0).toInt();
    QCOMPARE(values, expected);
    QCOMPARE(m_Host->GetUIState(), 20);
    QCOMPARE(m_Host->runResult, 0);
    // A demo run that completes sends no request at all to the projectors; a canceled one does, as
    // the next test shows.
    QVERIFY(m_Host->Requests().isEmpty());
    QCOMPARE(m_Host->EventsNamed(QStringLiteral("StoreHistoryAfter")).size(), 1);
    const QStringList names = m_Host->EventNames();
    QCOMPARE(names.last(), QStringLiteral("sigAdjustFinishToUI"));
    // The result must be stored before the finish message goes out, because whoever handles that
    // message may read the result straight away.
    QVERIFY(names.indexOf(QStringLiteral("SetRunResult")) <
            names.indexOf(QStringLiteral("sigAdjustFinishToUI")));
    QVERIFY(names.contains(QStringLiteral("SetMeasurePoints")));
    QVERIFY(proberig::Traces().contains(QStringLiteral("TextEdit: Auto Adjustment START")));
    QVERIFY(
        proberig::Traces().contains(QStringLiteral("TextEdit: Profile CameraName=[Test camera]")));
    QVERIFY(proberig::Traces().contains(QStringLiteral("TextEdit: Auto Adjustment END\n\n")));
}

void TestAutoAdjustEngine::demoCancelStopsAtNextTick()
{
    m_Host->settings.demo = true;
    m_Host->onProgress = [this](int value) {
        // The bar passes 50 in every step, so the count of started steps picks out the second one.
        if (value == 50 && m_Host->EventsNamed(QStringLiteral("SetProgressStep")).size() == 2)
            m_Host->Cancel();
    };
    EngineProbe& engine = NewEngine();
    QVERIFY(RunToEnd(engine));

    const QList<FakeAutoAdjustHost::Event> progress =
        m_Host->EventsNamed(QStringLiteral("sigSetProgressRateToUI"));
    QCOMPARE(progress.last().args.at(0).toInt(), 50);
    // The first step contributes its full 102 values, 0 to 101, and the second 51 values, 0 to 50.
    // A tick sent after the cancel would make the sum larger than 153.
    QCOMPARE(progress.size(), 102 + 51);
    QCOMPARE(m_Host->EventsNamed(QStringLiteral("SetProgressStep")).size(), 2);
    // Even in demo mode the cancel path sends blending requests to both projectors, in the order
    // PJ1, PJ2.
    QCOMPARE(Describe(m_Host->Requests()),
             QStringList({"sigPJSetEdgeBlendingMode(3,0)", "sigPJSetEdgeBlendingMode(7,0)"}));
    QCOMPARE(m_Host->EventNames().last(), QStringLiteral("sigAdjustFinishToUI"));
    QCOMPARE(m_Host->runResult, -2000);
}

void TestAutoAdjustEngine::adjustInitFunc_data()
{
    // A reference of 1 names PJ1, and 0 leaves the choice to the engine. With no fixed reference
    // neither projector is exempt, so the second row expects white balance requests for both:
    // three channels, 3 to 5, on each of the ids 3 and 7.
    QTest::addColumn<int>("reference");
    QTest::addColumn<bool>("pj2Blending");
    QTest::addColumn<QStringList>("whiteBalance");
    QTest::addColumn<QStringList>("gammaValues");
    QTest::addColumn<int>("blackLevelRequests");

    // The reference keeps its white balance and gamma tone; PJ2 without
    // blending skips the black level initialisation altogether.
    QTest::newRow("reference PJ1, PJ2 unblended")
        << 1 << false
        << QStringList({"sigPJSetGainRefWhiteBalanceAdjust(7,3,0,false)",
                        "sigPJSetGainRefWhiteBalanceAdjust(7,4,0,false)",
                        "sigPJSetGainRefWhiteBalanceAdjust(7,5,0,false)"})
        << QStringList({"sigPJSetGammaToneValue(7,0,1,2)"}) << 0;
    QTest::newRow("automatic reference, both blended")
        << 0 << true
        << QStringList({"sigPJSetGainRefWhiteBalanceAdjust(3,3,0,false)",
                        "sigPJSetGainRefWhiteBalanceAdjust(3,4,0,false)",
                        "sigPJSetGainRefWhiteBalanceAdjust(3,5,0,false)",
                        "sigPJSetGainRefWhiteBalanceAdjust(7,3,0,false)",
                        "sigPJSetGainRefWhiteBalanceAdjust(7,4,0,false)",
                        "sigPJSetGainRefWhiteBalanceAdjust(7,5,0,false)"})
        << QStringList({"sigPJSetGammaToneValue(3,0,4,0)", "sigPJSetGammaToneValue(7,0,1,2)"}) << 8;
}

void TestAutoAdjustEngine::adjustInitFunc()
{
    QFETCH(int, reference);
    QFETCH(bool, pj2Blending);
    QFETCH(QStringList, whiteBalance);
    QFETCH(QStringList, gammaValues);
    QFETCH(int, blackLevelRequests);

    m_Host->settings.reference = reference;
    m_Host->settings.blackLevel = true;
    m_Host->settings.uniformity = true;
    CProjectorData& pj1 = m_Host->Record(0);
    CProjectorData& pj2 = m_Host->Record(1);
    pj1.m_MarkerMode.SetInt(1);
    // The record and the request use 0 in opposite senses. In the record 0 means closed, while
    // sigPJSetShutter with 0 opens the shutter, so the expected request for this closed projector
    // is (7,0).
    pj2.m_ShutterMode.SetInt(0); // closed
    pj2.m_EdgeBlendingMode.SetInt(pj2Blending ? 1 : 0);
    // One non-zero gamma entry per projector, and just these entries are expected to be written to
    // 0. PJ1's colour 0, entry 4 gives (3,0,4,0) and PJ2's colour 2, entry 1 gives (7,0,1,2). The
    // sign makes no difference: 9 and -3 are both reset.
    pj1.m_GammaTone0[4].SetChar(9);
    pj2.m_GammaTone2[1].SetChar(-3);

    m_Host->UseRectangles(kPj1Rect, kPj2Rect);
    const int got = RunBody([](EngineProbe& e) { return e.adjustInitFunc(); });
    QCOMPARE(got, 0);

    const QStringList requests = Describe(m_Host->Requests());
    // Marker mode 255 has to be the first request of all. The request with 0 follows only for PJ1,
    // whose marker mode was 1 when the run began.
    QCOMPARE(requests.first(), QStringLiteral("sigPJSetMarkerModeRequest(3,255)"));
    QVERIFY(requests.contains(QStringLiteral("sigPJSetMarkerModeRequest(3,0)")));
    QVERIFY(!requests.contains(QStringLiteral("sigPJSetMarkerModeRequest(7,0)")));
    QCOMPARE(requests.filter(QStringLiteral("sigPJSetShutter")),
             QStringList({"sigPJSetShutter(7,0)"}));

    // The opened shutter's wait (five seconds on this model).
    const QStringList traces = proberig::Traces();
    const int start = traces.indexOf(QStringLiteral("TextEdit: 5 second wait start"));
    const int end = traces.indexOf(QStringLiteral("TextEdit: 5 second wait end"));
    QVERIFY2(start >= 0 && end > start, qPrintable(traces.join('\n')));
    // The five seconds are nominal. At the test's scale they take a few milliseconds, so this
    // looks at the engine's clock and not at elapsed time.
    QVERIFY(m_Engine->NominalMsecs() >= 5000);
    QCOMPARE(traces.filter(QStringLiteral("TextEdit: Shutter Open PJ2")).size(), 2);

    // Uniformity zeros: one list of columns x rows per colour and target.
    const QList<FakeAutoAdjustHost::Event> uniformity =
        m_Host->EventsNamed(QStringLiteral("sigPJSetUniformityParamRequest"));
    QCOMPARE(uniformity.size(), 6);
    // Requests come grouped by projector and then by colour. For i = 4 that means PJ2 and colour
    // 1, since 4 is not below 3 and 4 % 3 is 1. The 20 values are the 5 columns times the 4 rows
    // sent in the same request.
    for (int i = 0; i < uniformity.size(); ++i) {
        const QVariantList& args = uniformity.at(i).args;
        QCOMPARE(args.at(0).toInt(), i < 3 ? kPj1 : kPj2);
        QCOMPARE(args.at(2).toInt(), i % 3);
        QCOMPARE(args.at(5).toInt(), 5);
        QCOMPARE(args.at(6).toInt(), 4);
        const QVariantList values = args.at(7).toList();
        QCOMPARE(values.size(), 20);
        QVERIFY(std::all_of(values.begin(), values.end(),
                            [](const QVariant& v) { return v.toInt() == 0; }));
    }

    QCOMPARE(requests.filter(QStringLiteral("sigPJSetGainRefWhiteBalanceAdjust")), whiteBalance);
    QCOMPARE(requests.filter(QStringLiteral("sigPJSetGammaToneValue")), gammaValues);
    QCOMPARE(requests.filter(QStringLiteral("sigPJSetEdgeBlendingBlackLevel")).size(),
             blackLevelRequests);
    // A fixed reference of PJ1 keeps its gamma tone mode as well as its values, so the request is
    // missing in that row. PJ2 is never the reference in these rows and gets it once each time.
    QCOMPARE(requests.filter(QStringLiteral("sigPJSetGammaToneMode(3,1)")).size(),
             reference == 1 ? 0 : 1);
    QCOMPARE(requests.filter(QStringLiteral("sigPJSetGammaToneMode(7,1)")).size(), 1);
    // Both targets get the preset and, on this model, gamma correction.
    QCOMPARE(requests.filter(QStringLiteral("sigPJSetGainPresetRequest")),
             QStringList({"sigPJSetGainPresetRequest(3,5)", "sigPJSetGainPresetRequest(7,5)"}));
    QCOMPARE(m_Host->EventsNamed(QStringLiteral("StoreHistoryBefore")).size(), 1);
    QVERIFY(traces.contains(QStringLiteral("TextEdit: Initialize END\n")));
}

void TestAutoAdjustEngine::suspendDynamicContrast_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<int>("read");

    // Both projectors are read, but only PJ1, whose value is 2, is switched off; PJ2 already reads
    // 0 and is left alone. The change on PJ1 is enclosed by blending off and blending on. The 159
    // in the requests is the 0x9F of the item key 0x9F00.
    QTest::newRow("HIGH-BRIGHT") << 0
                                 << QStringList({"sigPJGetDynamicContrast(3,159,0)",
                                                 "sigPJGetDynamicContrast(7,159,0)",
                                                 "sigPJSetEdgeBlendingMode(3,0)",
                                                 "sigPJSetDynamicContrast(3,159,255,0)",
                                                 "sigPJSetEdgeBlendingMode(3,1)"})
                                 << 0;
    QTest::newRow("sRGB") << 5 << QStringList() << -1000;
    QTest::newRow("code not in the table") << 2 << QStringList() << -1000;
}

void TestAutoAdjustEngine::suspendDynamicContrast()
{
    QFETCH(int, preset);
    QFETCH(QStringList, requests);
    QFETCH(int, read);

    m_Host->settings.presetIndex = preset;
    m_Host->Record(0).GetGainInfo(0x9F00)->m_Current.SetInt(2);
    m_Host->Record(1).GetGainInfo(0x9F00)->m_Current.SetInt(0);
    // Start values that the engine does not leave in either case, so a body that never ran cannot
    // match the expected numbers.
    int before0 = -1;
    int readResult = 1;
    const int got = RunBody([&](EngineProbe& e) {
        const int r = e.suspendDynamicContrast();
        before0 = e.dynamicContrastBefore[0];
        readResult = e.dynamicContrastRead;
        return r;
    });
    QCOMPARE(got, 0);
    QCOMPARE(Describe(m_Host->Requests()), requests);
    // -1000 in dynamicContrastRead marks that nothing was read, and 0 marks valid saved values.
    // The function itself returns 0 both ways, so a preset without dynamic contrast is not a
    // failure.
    QCOMPARE(readResult, read);
    QCOMPARE(before0, read == 0 ? 2 : 0);
}

void TestAutoAdjustEngine::refusedInitRequestRestoresInOrder()
{
    CProjectorData& pj1 = m_Host->Record(0);
    pj1.m_MarkerMode.SetInt(1);
    pj1.m_UniformityGridColor.SetInt(0x00FF00);
    m_Host->Record(1).m_EdgeBlendingMode.SetInt(0);
    m_Host->Record(1).m_InputTerminalCode.SetInt(0xA2);
    m_Host->UseRectangles(kPj1Rect, kPj2Rect);
    // Queued answers are used up in order: the first preset request, for PJ1, succeeds and the
    // second, for PJ2, is refused. The run thus fails halfway, when both projectors already have
    // changes to take back.
    m_Host->QueueAnswer(QStringLiteral("sigPJSetGainPresetRequest"), Answer::Ack);
    m_Host->QueueAnswer(QStringLiteral("sigPJSetGainPresetRequest"), Answer::Refuse);

    const int got = RunBody([](EngineProbe& e) {
        // What the dynamic-contrast read leaves.
        e.dynamicContrastRead = 0;
        e.dynamicContrastBefore[1] = 3;
        const int r = e.fullRun();
        e.endRun(r);
        return r;
    });
    QCOMPARE(got, -1000);
    QCOMPARE(m_Host->runResult, -1000);

    const QStringList requests = Describe(m_Host->Requests());
    const int refused = requests.lastIndexOf(QStringLiteral("sigPJSetGainPresetRequest(7,5)"));
    QVERIFY(refused > 0);
    // Restores run projector by projector. PJ2's dynamic contrast needs blending off before and on
    // after it, and only then is its own saved mode 0 put back, which explains three blending
    // requests in a row. The grid returns only on PJ1, whose marker mode was 1; 65280 is its
    // colour 0x00FF00.
    QCOMPARE(requests.mid(refused + 1),
             QStringList({"sigPJSetEdgeBlendingMode(3,1)", "sigPJSetInputRequest(3,161)",
                          "sigPJSetShutter(3,0)", "sigPJSetUniformityGridRequest(3,1,65280)",
                          "sigPJSetEdgeBlendingMode(7,0)", "sigPJSetDynamicContrast(7,159,255,3)",
                          "sigPJSetEdgeBlendingMode(7,1)", "sigPJSetEdgeBlendingMode(7,0)",
                          "sigPJSetInputRequest(7,162)", "sigPJSetShutter(7,0)"}));
    const QStringList names = m_Host->EventNames();
    QCOMPARE(names.last(), QStringLiteral("sigAdjustFinishToUI"));
    QCOMPARE(names.at(names.size() - 2), QStringLiteral("SetRunResult"));
    // The refusal's state, not the last restore's acknowledgement: the page
    // names the failure by it.
    QCOMPARE(m_Host->GetUIState(), 9);
}

void TestAutoAdjustEngine::resultsStep_data()
{
    QTest::addColumn<Answer>("lastPreset");
    QTest::addColumn<bool>("cancelAtLastPreset");
    QTest::addColumn<int>("result");

    QTest::newRow("all acknowledged") << Answer::Ack << false << 0;
    // A refusal in the results step is passed over; a cancel ends the run.
    QTest::newRow("preset refused") << Answer::Refuse << false << 0;
    QTest::newRow("canceled at the preset") << Answer::Silent << true << -2000;
}

void TestAutoAdjustEngine::resultsStep()
{
    QFETCH(Answer, lastPreset);
    QFETCH(bool, cancelAtLastPreset);
    QFETCH(int, result);

    m_Host->Record(0).m_MarkerMode.SetInt(1);
    m_Host->Record(0).m_UniformityGridColor.SetInt(0x0000FF);
    // Two preset requests in the initialisation, then two at the end.
    for (int i = 0; i < 3; ++i)
        m_Host->QueueAnswer(QStringLiteral("sigPJSetGainPresetRequest"), Answer::Ack);
    m_Host->QueueAnswer(QStringLiteral("sigPJSetGainPresetRequest"), lastPreset);
    int presets = 0;
    m_Host->onRequest = [&](const FakeAutoAdjustHost::Event& event) {
        // Counts preset requests only, so the cancel falls on the fourth one. Its answer is silent
        // in that row, which leaves the cancel as the thing that ends the wait.
        if (event.name == QLatin1String("sigPJSetGainPresetRequest") && ++presets == 4 &&
            cancelAtLastPreset)
            m_Host->Cancel();
    };
    m_Host->Record(1).m_InputTerminalCode.SetInt(1); // no lamp wait for this input
    m_Host->UseRectangles(kPj1Rect, kPj2Rect);
    const int got = RunBody([](EngineProbe& e) {
        const int r = e.fullRun();
        e.endRun(r);
        return r;
    });
    QCOMPARE(got, result);
    QCOMPARE(m_Host->runResult, result);

    const QStringList requests = Describe(m_Host->Requests());
    // The first input request marks the start of the results step, and what comes before it
    // belongs to the earlier steps. Comparing everything from here to the end also catches extra
    // requests after the last expected one.
    const int start = requests.indexOf(QStringLiteral("sigPJSetInputRequest(3,161)"));
    QVERIFY2(start > 0, qPrintable(requests.join('\n')));
    QStringList expected = {"sigPJSetInputRequest(3,161)",
                            "sigPJSetInputRequest(7,1)",
                            "sigPJGetLampMode(3)",
                            "sigPJSetUniformityGridRequest(3,1,255)",
                            "sigPJSetGainPresetRequest(3,5)",
                            "sigPJSetGainGammaCorrectionRequest(3,1)",
                            "sigPJSetGainPresetRequest(7,5)"};
    if (result == 0) {
        // After a refused preset the run still goes on to gamma correction and ends with state 20,
        // so this row expects the same requests as the fully acknowledged one.
        expected << "sigPJSetGainGammaCorrectionRequest(7,1)";
        QCOMPARE(m_Host->GetUIState(), 20);
        QVERIFY(proberig::Traces().contains(QStringLiteral("TextEdit: PJ2 Set Preset=5")));
    } else {
        // The cancel's restore: blending back, input back, shutter open, grid.
        expected << "sigPJSetEdgeBlendingMode(3,1)"
                 << "sigPJSetInputRequest(3,161)"
                 << "sigPJSetShutter(3,0)"
                 << "sigPJSetUniformityGridRequest(3,1,255)"
                 << "sigPJSetEdgeBlendingMode(7,1)"
                 << "sigPJSetInputRequest(7,1)"
                 << "sigPJSetShutter(7,0)";
    }
    QCOMPARE(requests.mid(start), expected);
    QCOMPARE(m_Host->EventNames().last(), QStringLiteral("sigAdjustFinishToUI"));
    // The restored inputs are each followed by a second's sleep, the lamp
    // wait by one more.
    QVERIFY(m_Engine->NominalMsecs() >= 3000);
}

void TestAutoAdjustEngine::frameTest_data()
{
    QTest::addColumn<bool>("demo");
    QTest::newRow("demo") << true;
    QTest::newRow("projectors") << false;
}

void TestAutoAdjustEngine::frameTest()
{
    QFETCH(bool, demo);
    m_Host->settings.demo = demo;
    m_Host->settings.frameTest = true;
    // Only PJ2 gets marker mode 1, so the grid has to come back on id 7 alone.
    m_Host->Record(1).m_MarkerMode.SetInt(1);
    m_Host->UseRectangles(kPj1Rect, kPj2Rect);
    EngineProbe& engine = NewEngine();
    QVERIFY(RunToEnd(engine));

    QCOMPARE(m_Host->runResult, 0);
    // A frame test is a run with a single step and does not go through the four steps of a full
    // run.
    QCOMPARE(Describe(m_Host->EventsNamed(QStringLiteral("SetProgressStep"))),
             QStringList({"SetProgressStep(1,6)"}));
    const QStringList names = m_Host->EventNames();
    QCOMPARE(names.filter(QStringLiteral("sigFrameDetectionFinishToUI")).size(), 1);
    QCOMPARE(names.last(), QStringLiteral("sigAdjustFinishToUI"));
    // The detection message comes before the result is stored, and the general finish message is
    // the very last event. The page thus gets both messages, in this order.
    QVERIFY(names.indexOf(QStringLiteral("sigFrameDetectionFinishToUI")) <
            names.indexOf(QStringLiteral("SetRunResult")));
    const QStringList requests = Describe(m_Host->Requests());
    if (demo) {
        QVERIFY(requests.isEmpty());
        return;
    }
    // Markers off first; blending back as it was; the grid back on the
    // target whose marker mode was 1, just before the finish message.
    QCOMPARE(requests.first(), QStringLiteral("sigPJSetMarkerModeRequest(3,255)"));
    QVERIFY(requests.contains(QStringLiteral("sigPJSetMarkerModeRequest(7,0)")));
    // Off for the single searches, on again, and back as it was.
    QCOMPARE(requests.filter(QStringLiteral("sigPJSetEdgeBlendingMode")),
             QStringList({"sigPJSetEdgeBlendingMode(3,0)", "sigPJSetEdgeBlendingMode(7,0)",
                          "sigPJSetEdgeBlendingMode(3,1)", "sigPJSetEdgeBlendingMode(7,1)",
                          "sigPJSetEdgeBlendingMode(3,1)", "sigPJSetEdgeBlendingMode(7,1)"}));
    // 16711680 is 0xFF0000, the grid colour found in the record and sent back as a plain number.
    QCOMPARE(requests.last(), QStringLiteral("sigPJSetUniformityGridRequest(7,1,16711680)"));
    QVERIFY(proberig::Traces().contains(
        QStringLiteral("TextEdit: Frame Detection Single Execute End")));
}

void TestAutoAdjustEngine::requestStopEndsSilentWait()
{
    // Real pauses of 10 ms: the wait would last a minute.
    EngineProbe& engine = NewEngine(0, 1.0);
    // The second shutter request goes out only if the first returns 0. After a stop the first must
    // return an error, so the result is -1 and just one request is recorded.
    engine.body = [](EngineProbe& e) { return e.setShutter(kPj1, 0) ? -1 : e.setShutter(kPj2, 0); };
    m_Host->SetAnswer(QStringLiteral("sigPJSetShutter"), Answer::Silent);
    engine.start();
    // The stop is requested only after the first request has reached the host, so it meets the
    // engine inside the wait and not before it.
    QTRY_COMPARE(m_Host->EventsNamed(QStringLiteral("sigPJSetShutter")).size(), 1);
    QElapsedTimer timer;
    timer.start();
    engine.RequestStop();
    QVERIFY(RunToEnd(engine, 1000));
    QVERIFY(timer.elapsed() < 1000);
    QCOMPARE(engine.result, -1);
    QCOMPARE(m_Host->EventsNamed(QStringLiteral("sigPJSetShutter")).size(), 1);
}

void TestAutoAdjustEngine::demoRunOnSmallStack()
{
    m_Host->settings.demo = true;
    m_Host->settings.blackLevel = true;
    m_Host->settings.uniformity = true;
    EngineProbe& engine = NewEngine();
    // Takes effect only if set before the thread starts. One 640 x 480 frame with 3 bytes per
    // pixel is 921600 bytes, far more than these 262144, so a frame buffer held as a local array
    // would overflow this stack.
    engine.setStackSize(256 * 1024);
    QVERIFY(RunToEnd(engine));
    QCOMPARE(m_Host->runResult, 0);
    QCOMPARE(m_Host->GetUIState(), 20);
}

// ---- Clock and frames. ----

void TestAutoAdjustEngine::clockScalesCountsAndStops()
{
    CAutoAdjustClock clock; // scale 0.001, floor 1
    QElapsedTimer timer;
    timer.start();
    // The 3000 nominal ms take about 3 ms at this scale. Sleep adds to the nominal time but not to
    // the pause count: 3000 plus one pause of 10 gives 3010, with a count of 1.
    QCOMPARE(clock.Sleep(3000), 0);
    QCOMPARE(clock.Pause(), 0);
    QVERIFY(timer.elapsed() < 200);
    QCOMPARE(clock.NominalMsecs(), qint64(3010));
    QCOMPARE(clock.Pauses(), qint64(1));
    clock.RequestStop();
    // After a stop both calls return the cancel code at once and add nothing to the nominal time,
    // which stays at 3010.
    QCOMPARE(clock.Sleep(1000), -2000);
    QCOMPARE(clock.Pause(), -2000);
    QCOMPARE(clock.NominalMsecs(), qint64(3010));

    // The clock is built between the two calls and keeps the floor of 20 even though the scale is
    // put back before it pauses. The check asks for 15 ms rather than 20 to leave room for timer
    // tolerance.
    CAutoAdjustClock::SetTimeScale(kTestScale, 20);
    CAutoAdjustClock floored;
    CAutoAdjustClock::SetTimeScale(kTestScale, 1);
    timer.restart();
    QCOMPARE(floored.Pause(), 0);
    QVERIFY(timer.elapsed() >= 15);
}

void TestAutoAdjustEngine::clockFollowsTestClock()
{
    platform::ScopedTestClock testClock;
    // Scale 1 and floor 0 make nominal and clock time the same, so a sleep of 1000 needs the test
    // clock to move by a full 1000 ms.
    CAutoAdjustClock::SetTimeScale(1, 0);
    CAutoAdjustClock clock;
    CAutoAdjustClock::SetTimeScale(kTestScale, 1);
    // Written by the sleeping thread and read by the test's thread while that one is still
    // running, hence atomic. The value 1 means that the sleep has not returned.
    std::atomic<int> result{1};
    std::unique_ptr<QThread> sleeper(QThread::create([&]() { result = clock.Sleep(1000); }));
    sleeper->start();
    QTest::qWait(20);
    QCOMPARE(result.load(), 1); // the test clock has not moved
    // Moves the test clock by 10 ms per round, so about 100 rounds are enough. The limit of 500
    // rounds keeps a sleep that never ends from hanging the test here.
    for (int i = 0; i < 500 && !sleeper->isFinished(); ++i) {
        testClock.Advance(10);
        QTest::qWait(1);
    }
    QVERIFY(sleeper->wait(1000));
    QCOMPARE(result.load(), 0);
    QVERIFY(testClock.clock().Msecs() - 1000000 >= 1000);
}

void TestAutoAdjustEngine::captureFrameAndBmp()
{
    QImage wide(1280, 720, QImage::Format_ARGB32);
    wide.fill(QColor(10, 200, 30));
    // Whatever the input size and format, the result is 640 x 480 in RGB888. A source with other
    // proportions is used so that the size cannot come out right by accident, and one plain colour
    // lets the centre pixel be compared exactly.
    const QImage frame = ToCaptureFrame(wide);
    QCOMPARE(frame.size(), QSize(640, 480));
    QCOMPARE(frame.format(), QImage::Format_RGB888);
    QCOMPARE(frame.pixelColor(320, 240), QColor(10, 200, 30));

    const QByteArray bmp = EncodeCaptureBmp(frame);
    // 54 header bytes plus 640 x 480 x 3 = 921600 pixel bytes. A row has 1920 bytes, already a
    // multiple of four, so BMP row padding adds nothing.
    QCOMPARE(bmp.size(), 921654);
    QCOMPARE(bmp.left(2), QByteArray("BM"));
    auto le32 = [&bmp](int at) {
        // The casts to quint8 keep bytes from 0x80 upwards positive where char is signed. The
        // width 640 is stored as 0x80 0x02 and gives 128 + 2 * 256; without the cast the first
        // byte would count as -128.
        return int(quint8(bmp[at])) | int(quint8(bmp[at + 1])) << 8 |
               int(quint8(bmp[at + 2])) << 16 | int(quint8(bmp[at + 3])) << 24;
    };
    // The header positions follow the BMP format: 10 is the offset of the pixel data, 18 the
    // width, 22 the height, 28 the bits per pixel and 30 the compression, where 0 means
    // uncompressed.
    QCOMPARE(le32(10), 54);
    QCOMPARE(le32(18), 640);
    QCOMPARE(le32(22), 480); // positive: bottom-up rows
    QCOMPARE(int(quint8(bmp[28])), 24);
    QCOMPARE(le32(30), 0);
    // First stored pixel is the bottom-left one, blue first.
    QCOMPARE(QByteArray(bmp.constData() + 54, 3), QByteArray("\x1e\xc8\x0a", 3));

    // A null image passes through both functions as an empty result, so a caller can test the
    // result instead of the input.
    QVERIFY(ToCaptureFrame(QImage()).isNull());
    QVERIFY(EncodeCaptureBmp(QImage()).isEmpty());
}

// Builds a main() with a QCoreApplication and no GUI, which still provides the event loop used by
// the polling checks. The moc include has to follow because the Q_OBJECT class is declared in this
// source and not in a header.
QTEST_GUILESS_MAIN(TestAutoAdjustEngine)
#include "tst_autoadjust_engine.moc"
