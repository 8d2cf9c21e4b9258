/*
 * Emits the signals of the areas, the engine and the helpers at a main window, or calls its slots,
 * and compares the requests that come out or the window's refresh and save counters. Record
 * installs the recorder that fills two parallel lists, and Flatten turns a request into the number
 * row the tables expect. Tests of exact times make a stepped clock before the window; the others
 * wait in real time. Each test gets a new home folder and prompt, except that the rows of the
 * request table share one window and the home it was built on.
 */
#include <QDir>
#include <QFile>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <functional>
#include <memory>

#include "../store/LayoutTestSupport.h"
#include "ScriptedPrompt.h"
#include "StoreTestSupport.h"

#include "app/LumoraMainWindow.h"
#include "app/MainAreaWidget.h"
#include "app/NativeMessageWorker.h"
#include "app/ProjectorSelectAreaWidget.h"
#include "autoadjust/ControlAreaWidget.h"
#include "base/MsecTick.h"
#include "core/CommandFunctions.h"
#include "core/DeviceAccess.h"
#include "core/TransportLog.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"
#include "pjsim/Projector.h"
#include "platform/Clock.h"
#include "requests/DataFunctions.h"
#include "store/LumoraData.h"

// Request dispatch and update notices of the main window on the offscreen
// platform: every request slot reached through the areas' signals and
// recorded just before the request layer, the delay queue, the coalesced
// refresh, the error reports and a real request to the projector
// simulator on 127.0.0.1.

// Emits one request signal from the area that carries it.
using Emitter = std::function<void(LumoraMainWindow&, QList<int>*, int*)>;
// Each expected request: command, act, 1 when a list is passed, values.
using Expected = QList<QList<int>>;
// A std::function must be declared as a metatype before a test column can hold it. Expected is a
// list of lists of int, which Qt registers without a declaration.
Q_DECLARE_METATYPE(Emitter)

namespace {

// The row form is command, act, list flag, then the values. The flag tells a missing list from an
// empty one: {1, 1, 0} passed no list, while {56, 1, 1} passed one without values. Targets, key
// and text are left out, so tests compare those separately.
QList<int> Flatten(const CSentRequest& sent)
{
    QList<int> row{sent.command, sent.act, sent.hasParams ? 1 : 0};
    return row + sent.params;
}

} // namespace

class TestDispatch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cleanupTestCase();

    void requestTable_data();
    void requestTable();
    void projectorNameIsText();
    void gainPresetClass();
    void delayQueueServesInOrder();
    void delayQueueAddInTimeoutGap();
    void oneNoticeOneRefresh();
    void timersFireAtTheirLengths();
    void noticeStreamRefreshesEveryMidFlow();
    void demoNoticesShareOneRedraw();
    void socketErrorGoesToLog();
    void toolStateMarksFirstRecord();
    void autoRefreshAndResize();
    void brightnessReachesProjector();

private:
    CMainWindowSetup Setup(bool demo) const;
    void Record(LumoraMainWindow& window);

    // Members are destroyed from last to first, so the table's window goes before the prompt and
    // the home folder it was built on. The functions that free them by hand keep the same order.
    std::unique_ptr<CTestHome> m_Home;
    std::unique_ptr<CScriptedPrompt> m_Prompt;
    // One window for all rows of the request table: a row only emits and
    // reads what reached the request layer, and a window per row made the
    // table take most of the sanitizer run.
    std::unique_ptr<LumoraMainWindow> m_TableWindow;
    // These two lists run in step: the request at an index was recorded at the tick with the same
    // index.
    QList<CSentRequest> m_Sent;
    QList<qint64> m_SentAt;
};

// Demo mode is switched on by an argument, as on a command line. The delays are short but keep
// their order, the update delay (100) below the mid-flow time (500) and the request delay (200)
// below the late one (1000), so a test can see which of a pair fired. Tests that need other gaps
// overwrite single fields before they build the window.
CMainWindowSetup TestDispatch::Setup(bool demo) const
{
    CMainWindowSetup setup;
    setup.arguments = QStringList{QStringLiteral("Lumora")};
    if (demo)
        setup.arguments << QStringLiteral("/DEMO");
    setup.profilePath = ShippedProfilePath();
    setup.designStylePath = QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/DesignStyle.xml");
    // A second is 100 ms here.
    setup.updateDelayMs = 100;
    setup.midFlowMs = 500;
    setup.delayRequestMs = 200;
    setup.lateRequestMs = 1000;
    setup.resizeMs = 20;
    return setup;
}

// Both lists are emptied first, so requests from before this call are not seen. The tick is read
// as the request arrives; under a stepped clock the differences between ticks are therefore exact.
void TestDispatch::Record(LumoraMainWindow& window)
{
    m_Sent.clear();
    m_SentAt.clear();
    window.SetRequestRecorder([this](const CSentRequest& sent) {
        m_Sent << sent;
        m_SentAt << f_GetMsecTick();
    });
}

// For any other test, a window left by the table is freed first and then a new home and prompt are
// made. The table's first row finds no window and takes the same path; later rows leave at once.
void TestDispatch::init()
{
    if (qstrcmp(QTest::currentTestFunction(), "requestTable") != 0)
        m_TableWindow.reset();
    else if (m_TableWindow)
        return; // the table's rows keep the home their window lives in
    // Assigning alone would build the new prompt while the old one still lived. The reset also
    // takes the old prompt away before its home folder is replaced.
    m_Prompt.reset();
    m_Home = std::make_unique<CTestHome>();
    QVERIFY(m_Home->IsValid());
    m_Prompt = std::make_unique<CScriptedPrompt>();
    m_Sent.clear();
    m_SentAt.clear();
}

void TestDispatch::cleanup()
{
    // While the table's window lives, its home and prompt have to stay, so nothing is freed
    // between rows.
    if (m_TableWindow)
        return;
    m_Prompt.reset();
    m_Home.reset();
}

// When the table is the last function to run, no further init comes to free its window, so it is
// done here. After another test the pointers are already null and the resets do nothing.
void TestDispatch::cleanupTestCase()
{
    m_TableWindow.reset();
    m_Prompt.reset();
    m_Home.reset();
}

// Every request slot through the signal of an area: the commands, acts and
// values sent, in order, with sender 1, cache off, log on and the signal's
// targets; the first request carries the drawn key, follow-ups none.
void TestDispatch::requestTable_data()
{
    QTest::addColumn<Emitter>("emitter");
    QTest::addColumn<Expected>("expected");
    // The queue frees the list after the delayed refresh.
    QTest::addColumn<bool>("queueOwnsList");

    // These helpers take the window as an argument because the rows are made before the table's
    // window exists; it is built when the first row runs.
    auto main = [](LumoraMainWindow& w) { return w.MainArea(); };
    auto pane = [](LumoraMainWindow& w) { return w.ProjectorSelectArea(); };

    // One entry of the table: the name, the call that emits the signal, the requests it must lead
    // to in order, and whether the window takes over the target list. The arguments of send are
    // the window, the target list and the key pointer, which is null in the rows without a key.
    struct Row
    {
        const char* name;
        Emitter send;
        Expected expected;
        bool owned;
    };
    // The lambdas below run long after this function has returned, and they pass the addresses of
    // these lists. Static lists still exist then; plain locals would be gone.
    static QList<int> values{5, 6};
    static QList<int> red{1, 2}, green{3, 4}, blue{5, 6};
    // How to read a row: "gain" emits 7, 2, -4 and true, and expects {10, 2, 1, 1, 7, 2, -4}, that
    // is command 10, act 2, a list, then the flag moved to the front before class, sub-code and
    // value. Signals for one fixed gain class fill that in themselves, so contrast 40 becomes 0,
    // 1, 255, 40. A second entry such as {1, 1, 0} is the refresh that follows the change at once.
    const QList<Row> rows{
        {"power on", [=](auto& w, auto t, auto k) { emit pane(w)->PJSetPowerRequest(t, 1, k); },
         {{2, 2, 1, 1}}, true},
        {"power 2 is off",
         [=](auto& w, auto t, auto k) { emit pane(w)->PJSetPowerRequest(t, 2, k); },
         {{2, 2, 1, 0}}, true},
        {"refresh", [=](auto& w, auto t, auto k) { emit pane(w)->RefreshRequest(t, k); },
         {{1, 1, 0}}, false},
        {"identification",
         [=](auto& w, auto t, auto k) { emit pane(w)->IdentificationRequest(t, k); },
         {{97, 2, 0}}, false},
        {"input", [=](auto& w, auto t, auto k) { emit main(w)->PJSetInputRequest(t, 12, k); },
         {{3, 2, 1, 12}}, true},
        {"picture blank",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetPictureBlankRequest(t, 1, k); },
         {{5, 2, 1, 1}}, false},
        {"osd mute", [=](auto& w, auto t, auto k) { emit main(w)->PJSetOSDMuteRequest(t, 0, k); },
         {{6, 2, 1, 0}}, false},
        {"light mode",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetLightModeRequest(t, 2, k); },
         {{56, 2, 1, 2}, {1, 1, 0}}, false},
        {"light mode from the pane",
         [=](auto& w, auto t, auto k) { emit pane(w)->PJSetLightModeRequest(t, 3, k); },
         {{56, 2, 1, 3}, {1, 1, 0}}, false},
        {"freeze", [=](auto& w, auto t, auto k) { emit main(w)->PJSetFreezeRequest(t, 1, k); },
         {{7, 2, 1, 1}}, false},
        {"gain", [=](auto& w, auto t, auto k) { emit main(w)->PJSetGainRequest(t, 7, 2, -4, true, k); },
         {{10, 2, 1, 1, 7, 2, -4}}, false},
        {"light adjust",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetGainLightAdjustRequest(t, 80, false, k); },
         {{10, 2, 1, 0, 150, 255, 80}}, false},
        {"gamma settings",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetGainGammaSettingsRequest(t, 2, true, k); },
         {{10, 2, 1, 1, 169, 255, 2}}, false},
        {"gamma correction",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetGainGammaCorrectionRequest(t, 9, k); },
         {{10, 2, 1, 0, 22, 255, 9}}, false},
        {"contrast 40",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetGainContrastRequest(t, 40, false, k); },
         {{10, 2, 1, 0, 1, 255, 40}}, false},
        {"brightness +3",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetGainBrightnessRequest(t, 3, true, k); },
         {{10, 2, 1, 1, 0, 255, 3}}, false},
        {"brightness from the pane",
         [=](auto& w, auto t, auto k) { emit pane(w)->PJSetGainBrightnessRequest(t, 9, false, k); },
         {{10, 2, 1, 0, 0, 255, 9}}, false},
        {"white balance 4, 7",
         [=](auto& w, auto t, auto k) {
             // The first number becomes the sub-code under class 58 and the second the value,
             // where the single-value gain signals send 255 as the sub-code.
             emit main(w)->PJSetGainRefWhiteBalAdjustRequest(t, 4, 7, false, k);
         },
         {{10, 2, 1, 0, 58, 4, 7}}, false},
        {"lens stop",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetLensControlStopRequest(t, 3, k); },
         {{47, 2, 1, 3, 0}}, false},
        {"lens shift",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetLensShiftRequest(t, 2, -5, k); },
         {{47, 2, 1, 2, -5}}, false},
        {"lens home", [=](auto& w, auto t, auto k) { emit main(w)->PJSetLensShiftHomeRequest(t, k); },
         {{49, 2, 0}}, false},
        {"focus", [=](auto& w, auto t, auto k) { emit main(w)->PJSetFocusRequest(t, 4, k); },
         {{47, 2, 1, 1, 4}}, false},
        {"periphery focus",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetPeripheryFocusRequest(t, -2, k); },
         {{47, 2, 1, 6, -2}}, false},
        {"zoom", [=](auto& w, auto t, auto k) { emit main(w)->PJSetZoomRequest(t, 1, k); },
         {{47, 2, 1, 0, 1}}, false},
        {"shutter 0", [=](auto& w, auto t, auto k) { emit main(w)->PJSetShutterRequest(t, 0, k); },
         {{99, 2, 0}}, false},
        {"shutter 2", [=](auto& w, auto t, auto k) { emit main(w)->PJSetShutterRequest(t, 2, k); },
         {{100, 2, 0}}, false},
        {"shutter -1", [=](auto& w, auto t, auto k) { emit main(w)->PJSetShutterRequest(t, -1, k); },
         {{100, 2, 0}}, false},
        {"lens calibration",
         [=](auto& w, auto t, auto k) { emit main(w)->PJExecLensCaribrationRequest(t, k); },
         {{101, 2, 0}}, false},
        {"lens memory store",
         [=](auto& w, auto t, auto k) { emit main(w)->PJLensMemoryStoreRequest(t, k); },
         {{102, 2, 0}}, false},
        {"lens memory move",
         [=](auto& w, auto t, auto k) { emit main(w)->PJLensMemoryMoveRequest(t, k); },
         {{103, 2, 0}}, false},
        {"lens memory reset",
         [=](auto& w, auto t, auto k) { emit main(w)->PJLensMemoryResetRequest(t, k); },
         {{104, 2, 0}}, false},
        {"ref lens store",
         [=](auto& w, auto t, auto k) { emit main(w)->PJRefLensMemoryStoreRequest(t, 2, k); },
         {{105, 2, 1, 2}}, false},
        {"ref lens move",
         [=](auto& w, auto t, auto k) { emit main(w)->PJRefLensMemoryMoveRequest(t, 1, k); },
         {{106, 2, 1, 1}}, false},
        {"ref lens reset",
         [=](auto& w, auto t, auto k) { emit main(w)->PJRefLensMemoryResetRequest(t, 0, k); },
         {{107, 2, 1, 0}}, false},
        {"load by signal",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetLoadBySignalRequest(t, 1, k); },
         {{108, 2, 1, 1}}, false},
        {"forced mute",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetForcedMuteRequest(t, 1, k); },
         {{109, 2, 1, 1}}, false},
        {"menu angle", [=](auto& w, auto t, auto k) { emit main(w)->PJSetMenuAngleRequest(t, 3, k); },
         {{110, 2, 1, 3}}, false},
        {"orientation",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetOrientationRequest(t, 2, k); },
         {{111, 2, 1, 2}}, false},
        {"edge mode 1",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetEdgeBlendingModeRequest(t, 1, k); },
         {{112, 2, 1, 1}, {1, 1, 0}}, false},
        {"edge mode 0",
         [=](auto& w, auto t, auto k) { emit pane(w)->PJSetEdgeBlendingModeRequest(t, 0, k); },
         {{112, 2, 1, 0}}, false},
        {"marker 6",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetEdgeBlendingMarkerRequest(t, 6, k); },
         {{113, 2, 1, 255, 6}}, false},
        {"edge control",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetEdgeBlendingControlRequest(t, 2, 1, k); },
         {{114, 2, 1, 2, 1}}, false},
        {"edge range",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetEdgeBlendingRangeRequest(t, 3, 90, k); },
         {{115, 2, 1, 3, 0, 90}}, false},
        {"edge position",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetEdgeBlendingPositionRequest(t, 1, 40, k); },
         {{116, 2, 1, 1, 0, 40}}, false},
        {"black level rgb",
         [=](auto& w, auto t, auto k) {
             // With two numbers this signal leads to command 118, and the first number is sent as
             // it is. The overload with three numbers, added after this table, leads to command
             // 117 and looks an item code up first.
             emit main(w)->PJSetEdgeBlendingBlackLevelRequest(t, 4, 12, k);
         },
         {{118, 2, 1, 4, 0, 12}}, false},
        {"blend curve",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetEdgeBlendingBlendCurveRequest(t, 2, k); },
         {{119, 2, 1, 2}}, false},
        {"pattern on",
         [=](auto& w, auto t, auto k) { emit w.ControlArea()->PJSetTestPatternModeRequest(t, 1, k); },
         {{131, 2, 1, 48, 255, 255, 255}}, true},
        {"pattern off",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetTestPatternModeRequest(t, 0, k); },
         {{131, 2, 1, 0, 0, 0, 0}}, true},
        {"pattern type 1 %",
         [=](auto& w, auto t, auto k) {
             // The percentage is turned into a level out of 255 and sent three times: 1 % is 2.55
             // and goes out as 3, and 50 % in the next row is 127.5 and goes out as 128.
             emit w.ControlArea()->PJSetTestPatternTypeRequest(t, 7, 1, k);
         },
         {{131, 2, 1, 7, 3, 3, 3}}, true},
        {"white 50 %",
         [=](auto& w, auto t, auto k) { emit w.ControlArea()->PJSetTestPatternWhiteRequest(t, 50, k); },
         {{131, 2, 1, 48, 128, 128, 128}}, true},
        {"white 100 %",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetTestPatternWhiteRequest(t, 100, k); },
         {{131, 2, 1, 48, 255, 255, 255}}, true},
        {"white 0 %",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetTestPatternWhiteRequest(t, 0, k); },
         {{131, 2, 1, 48, 0, 0, 0}}, true},
        {"uniformity mode 1",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetUniformityModeRequest(t, 1, k); },
         {{120, 2, 1, 1}, {124, 2, 1, 0}, {1, 1, 0}}, false},
        {"uniformity mode 0",
         [=](auto& w, auto t, auto k) { emit pane(w)->PJSetUniformityModeRequest(t, 0, k); },
         {{120, 2, 1, 0}}, false},
        {"uniformity param",
         [=](auto& w, auto t, auto k) {
             // Six numbers and one list: this overload uses command 121, and the list's values
             // follow the numbers once.
             emit main(w)->PJSetUniformityParamRequest(t, 1, 2, 3, 4, 1, 2, &values, k);
         },
         {{121, 2, 1, 1, 2, 3, 4, 1, 2, 5, 6}}, false},
        {"uniformity param grey",
         [=](auto& w, auto t, auto k) {
             // Five numbers and one list: command 122 carries three lists, so the same list is
             // sent three times over, 5, 6, 5, 6, 5, 6.
             emit main(w)->PJSetUniformityParamRequest(t, 1, 3, 4, 2, 1, &values, k);
         },
         {{122, 2, 1, 1, 3, 4, 2, 1, 5, 6, 5, 6, 5, 6}}, false},
        {"uniformity param rgb",
         [=](auto& w, auto t, auto k) {
             // With three lists, their values are joined in the order red, green, blue. The lists
             // differ, so a swapped pair would show in the expected row.
             emit main(w)->PJSetUniformityParamRequest(t, 0, 3, 4, 2, 1, &red, &green, &blue, k);
         },
         {{122, 2, 1, 0, 3, 4, 2, 1, 1, 2, 3, 4, 5, 6}}, false},
        {"save uniformity",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSaveUniformityRequest(t, 3, k); },
         {{123, 2, 1, 3}, {124, 2, 1, 3}, {1, 1, 0}}, false},
        {"load uniformity",
         [=](auto& w, auto t, auto k) { emit main(w)->PJLoadUniformityRequest(t, 2, k); },
         {{124, 2, 1, 2}, {1, 1, 0}}, false},
        {"uniformity grid",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetUniformityGridRequest(t, 1, 2, k); },
         {{125, 2, 1, 1, 2}}, false},
        {"gamma mode 1",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetGammaToneModeRequest(t, 1, k); },
         {{126, 2, 1, 1}, {130, 2, 1, 0}, {1, 1, 0}}, false},
        {"gamma mode 0",
         [=](auto& w, auto t, auto k) { emit pane(w)->PJSetGammaToneModeRequest(t, 0, k); },
         {{126, 2, 1, 0}}, false},
        {"gamma value",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetGammaToneValueRequest(t, 9, 2, 1, k); },
         {{127, 2, 1, 9, 2, 1}}, false},
        {"gamma value grey",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetGammaToneValueRequest(t, 9, 2, k); },
         {{128, 2, 1, 9, 9, 9, 2}}, false},
        {"gamma value rgb",
         [=](auto& w, auto t, auto k) {
             // Four numbers go out unchanged under command 128. The row before gives two, 9 and 2,
             // and the first is repeated to fill the three colours; the row before that gives
             // three and uses command 127 instead.
             emit pane(w)->PJSetGammaToneValueRequest(t, 1, 2, 3, 4, k);
         },
         {{128, 2, 1, 1, 2, 3, 4}}, false},
        {"gamma save 2",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSaveGammaToneRequest(t, 2, k); },
         {{129, 2, 1, 2}, {130, 2, 1, 2}, {1, 1, 0}}, false},
        {"gamma load", [=](auto& w, auto t, auto k) { emit main(w)->PJLoadGammaToneRequest(t, 1, k); },
         {{130, 2, 1, 1}, {1, 1, 0}}, false},
        {"get gain", [=](auto& w, auto t, auto k) { emit main(w)->PJGetGainParameter(t, 58, 4, k); },
         {{10, 1, 1, 58, 4}}, false},
        {"get lamp mode", [=](auto& w, auto t, auto k) { emit main(w)->PJGetLampMode(t, k); },
         {{56, 1, 1}}, false},
        {"get orientation", [=](auto& w, auto t, auto k) { emit main(w)->PJGetOrientation(t, k); },
         {{73, 1, 1}}, false},
        {"get installation",
         [=](auto& w, auto t, auto k) { emit main(w)->PJGetInstallationPosition(t, k); },
         {{74, 1, 1}}, false},
        {"get shutter", [=](auto& w, auto t, auto k) { emit main(w)->PJGetShutterMode(t, k); },
         {{98, 1, 1}}, false},
        {"get edge range",
         [=](auto& w, auto t, auto k) { emit main(w)->PJGetEdgeBlendingRange(t, 2, k); },
         {{115, 1, 1, 2}}, false},
        {"get gamma value",
         [=](auto& w, auto t, auto k) { emit main(w)->PJGetGammaToneValue(t, 3, 1, k); },
         {{127, 1, 1, 3, 1}}, false},
        {"get input", [=](auto& w, auto t, auto k) { emit main(w)->PJGetInputRequest(t, k); },
         {{138, 1, 1}}, false},
        {"get uniformity param",
         [=](auto& w, auto t, auto k) {
             // Reading uses the same command 121 as writing, but with act 1 and no values after
             // the six numbers.
             emit main(w)->PJGetUniformityParamRequest(t, 1, 2, 3, 4, 5, 6, k);
         },
         {{121, 1, 1, 1, 2, 3, 4, 5, 6}}, false},
        {"marker mode",
         [=](auto& w, auto t, auto k) { emit main(w)->PJSetMarkerModeRequest(t, 1, k); },
         {{132, 2, 1, 1}}, false},
    };

    // The black-level rows take their item codes from the record's table.
    int itemCode = 0;
    // The expected code is looked up here instead of being written as a number, so these rows
    // check that the slot sends the table's code for the pair 1, 2, followed by 0 and the value
    // 33.
    QVERIFY(CProjectorData::GetBlackLevelItemCode(1, 2, &itemCode));
    QList<Row> all = rows;
    all << Row{"black level",
               [=](auto& w, auto t, auto k) {
                   emit main(w)->PJSetEdgeBlendingBlackLevelRequest(t, 1, 2, 33, k);
               },
               {{117, 2, 1, itemCode, 0, 33}}, false};
    all << Row{"get black level",
               [=](auto& w, auto t, auto k) { emit main(w)->PJGetEdgeBlendingBlackLevel(t, 1, 2, k); },
               {{117, 1, 1, itemCode}}, false};
    int none = 0;
    // The pair 9, 0 must have no item code, or the two rows that expect no request at all would
    // test nothing.
    QVERIFY(!CProjectorData::GetBlackLevelItemCode(9, 0, &none));
    all << Row{"black level without item",
               [=](auto& w, auto t, auto k) {
                   emit main(w)->PJSetEdgeBlendingBlackLevelRequest(t, 9, 0, 33, k);
               },
               {}, false};
    all << Row{"get black level without item",
               [=](auto& w, auto t, auto k) { emit main(w)->PJGetEdgeBlendingBlackLevel(t, 9, 0, k); },
               {}, false};

    // Each entry becomes two rows, one with a key pointer and one with null. The difference is
    // carried by the row's name alone: the test looks for the ending ", key", so the suffix must
    // stay the same in both places.
    for (const Row& row : all) {
        for (bool withKey : {true, false}) {
            QTest::newRow(qPrintable(QString::fromLatin1(row.name) +
                                     (withKey ? QStringLiteral(", key") : QStringLiteral(""))))
                << row.send << row.expected << row.owned;
        }
    }
}

// Runs one row: emits the signal, compares the recorded requests, then checks the key and who owns
// the target list. The window is kept for the next row, so the test must not count on an empty
// delay queue or on a fresh key counter.
void TestDispatch::requestTable()
{
    QFETCH(Emitter, emitter);
    QFETCH(Expected, expected);
    QFETCH(bool, queueOwnsList);
    const bool withKey = QString::fromLatin1(QTest::currentDataTag()).endsWith(", key");

    if (!m_TableWindow) {
        m_TableWindow = std::make_unique<LumoraMainWindow>(Setup(true));
        QVERIFY(m_TableWindow->IsProfileLoaded());
        // A fixed count of signal connections: a signal added to an area or left unconnected
        // changes it, and then the table needs another look too.
        QCOMPARE(m_TableWindow->AreaConnectionCount(), 100);
    }
    LumoraMainWindow& window = *m_TableWindow;
    Record(window);

    // The list is made on the heap because some slots hand it to the delay queue, which deletes it
    // later. The copy beside it is what the checks use, as the pointer may no longer belong to
    // this function after the call.
    auto* targets = new QList<int>{2, 5};
    const QList<int> sentTargets = *targets;
    // A start value that no slot hands out, so an untouched key can be told from one set to 0.
    int key = -7;
    // Entries of earlier rows may still be waiting in the shared window, so the row looks at the
    // growth of the queue and not at its length.
    const int queuedBefore = window.DelayedRefreshCount();
    emitter(window, targets, withKey ? &key : nullptr);

    QList<QList<int>> got;
    for (const CSentRequest& sent : m_Sent)
        got << Flatten(sent);
    // The comparison covers number and order of the requests as well as their values, so a missing
    // or additional follow-up fails here. It comes before the loop, which would pass without a
    // check if nothing had been sent.
    QCOMPARE(got, expected);
    for (int i = 0; i < m_Sent.size(); ++i) {
        const CSentRequest& sent = m_Sent.at(i);
        QCOMPARE(sent.from, 1);
        QVERIFY(!sent.cache);
        QVERIFY(sent.log);
        QVERIFY(sent.hasTargets);
        QCOMPARE(sent.targets, sentTargets);
        // The caller waits for one key, so it goes with the first request. A refresh sent behind a
        // mode change carries 0, as do all requests of a row without a key.
        QCOMPARE(sent.ackKey, (withKey && i == 0) ? key : 0);
    }
    // The key has three outcomes: 1 or more when something was sent, 0 when the slot sent nothing,
    // and the untouched -7 when no pointer was given.
    if (withKey)
        QCOMPARE(key >= 1, !expected.isEmpty());
    if (withKey && expected.isEmpty())
        QCOMPARE(key, 0);
    if (!withKey)
        QCOMPARE(key, -7);

    // Lists the delay queue takes are freed by it, after their refresh.
    QCOMPARE(window.DelayedRefreshCount() > queuedBefore, queueOwnsList);
    // A list the queue took must not be deleted here, as that would free it twice; one it did not
    // take has no other owner.
    if (!queueOwnsList)
        delete targets;
}

// The projector name goes as text.
void TestDispatch::projectorNameIsText()
{
    LumoraMainWindow window(Setup(true));
    Record(window);
    // A local list will do here, since this slot leaves the list with its caller. The name is
    // recorded in the text field, apart from the number values.
    QList<int> targets{3};
    int key = 0;
    window.OnPJSetProjectorNameRequest(&targets, QStringLiteral("Hall A"), &key);
    QCOMPARE(m_Sent.size(), 1);
    QCOMPARE(m_Sent.first().command, 133);
    QCOMPARE(m_Sent.first().text, QStringLiteral("Hall A"));
    QVERIFY(key >= 1);
    QCOMPARE(m_Sent.first().ackKey, key);
}

// The preset's gain class comes from the first target that has a record
// with a model profile; without one it is the picture preset; an empty or
// missing list sends nothing.
void TestDispatch::gainPresetClass()
{
    LumoraMainWindow window(Setup(true));
    Record(window);
    CProjectorData* second = window.Data()->GetProjector(2);
    CProjectorData* third = window.Data()->GetProjector(3);
    QVERIFY(second && third);
    // The shipped profiles are kept aside, because the two records are given profiles of this
    // function for the time of the test.
    CModelProfile* const secondProfile = second->m_ModelProfile;
    CModelProfile* const thirdProfile = third->m_ModelProfile;
    CModelProfile managed;
    managed.SetPictureManagement = true;
    CModelProfile plain;
    plain.SetPictureManagement = false;
    // Projector 2 has no profile and projector 3 has a managed one, so the class sent tells which
    // record was asked: 83 when 3 was reached, 144 when none had a profile.
    second->m_ModelProfile = nullptr;
    third->m_ModelProfile = &managed;

    struct Case
    {
        QList<int> targets;
        int gainClass;
    };
    const QList<Case> cases{
        {{2, 3}, 83},      // the first has no profile: the next one decides
        {{999, 3, 2}, 83}, // an unknown id is passed over
        {{2}, 144},        // nobody has a profile
        {{999}, 144},
    };
    for (const Case& c : cases) {
        m_Sent.clear();
        // The signal takes a pointer to a list that can be changed, so each case works on a copy.
        // The request must still carry the full list, unknown id 999 included: the search picks
        // the class and does not filter the targets.
        QList<int> targets = c.targets;
        emit window.MainArea()->PJSetGainPresetRequest(&targets, 4, nullptr);
        QCOMPARE(m_Sent.size(), 1);
        QCOMPARE(Flatten(m_Sent.first()), (QList<int>{10, 2, 1, 0, c.gainClass, 255, 4}));
        QCOMPARE(m_Sent.first().targets, c.targets);
    }
    // Now the deciding profile is there but without picture management, which gives the same class
    // 144 as having no profile. This call comes from the other area, so both routes are covered.
    third->m_ModelProfile = &plain;
    m_Sent.clear();
    QList<int> targets{3, 2};
    int key = 0;
    emit window.ProjectorSelectArea()->PJSetGainPresetRequest(&targets, 1, &key);
    QCOMPARE(Flatten(m_Sent.value(0)), (QList<int>{10, 2, 1, 0, 144, 255, 1}));
    QCOMPARE(m_Sent.value(0).ackKey, key);

    m_Sent.clear();
    QList<int> empty;
    // The key starts at 5 so that the reset to 0 can be seen. The second call passes neither list
    // nor key and must simply return.
    key = 5;
    emit window.MainArea()->PJSetGainPresetRequest(&empty, 1, &key);
    emit window.MainArea()->PJSetGainPresetRequest(nullptr, 1, nullptr);
    QVERIFY(m_Sent.isEmpty());
    QCOMPARE(key, 0);
    // The two local profiles are destroyed before the window, which was made earlier, so its
    // records must not point at them any longer.
    second->m_ModelProfile = secondProfile;
    third->m_ModelProfile = thirdProfile;
}

// Power-on of three with one asleep, a second one 100 ms ("1 s") later:
// the first three at 200, the sleeper at 1000, then the second three at
// once behind it and their sleeper at 1100.
void TestDispatch::delayQueueServesInOrder()
{
    platform::ScopedTestClock clock;
    LumoraMainWindow window(Setup(true));
    CLumoraData* data = window.Data();
    // Projectors 2 and 5 are marked as asleep, so a power-on list that holds one of them makes two
    // entries: the whole list after the short delay and the sleeper alone after the late one.
    data->GetProjector(2)->m_PowerSaveStandby.SetBool(true);
    data->GetProjector(5)->m_PowerSaveStandby.SetBool(true);
    Record(window);

    const qint64 start = f_GetMsecTick();
    // The queue deletes these lists after their refresh, so they are made with new and never freed
    // here.
    emit window.ProjectorSelectArea()->PJSetPowerRequest(new QList<int>{1, 2, 3}, 1, nullptr);
    clock.Run(100);
    const qint64 second = f_GetMsecTick();
    emit window.ProjectorSelectArea()->PJSetPowerRequest(new QList<int>{4, 5, 6}, 1, nullptr);
    // Entries in order with their due times from the start: {1, 2, 3} at 200, {2} at 1000, {4, 5,
    // 6} at 300 and {5} at 1100.
    QCOMPARE(window.DelayedRefreshCount(), 4);

    // 99 brings the clock to 199, one short of the first due time, and the next step serves
    // exactly one entry.
    clock.Run(99);
    QCOMPARE(window.DelayedRefreshCount(), 4);
    clock.Run(1);
    QCOMPARE(window.DelayedRefreshCount(), 3);
    // This runs to 1200, past the last due time of 1100. An empty queue must also leave its timer
    // stopped.
    clock.Run(1000);
    QCOMPARE(window.DelayedRefreshCount(), 0);
    QVERIFY(!window.DelayRequestTimer()->isActive());

    QList<QList<int>> refreshed;
    QList<qint64> at;
    // The power commands were recorded too; refreshes are command 1, and their ticks are picked
    // with them to keep the pairs together.
    for (int i = 0; i < m_Sent.size(); ++i) {
        if (m_Sent.at(i).command == 1) {
            refreshed << m_Sent.at(i).targets;
            at << m_SentAt.at(i);
        }
    }
    QCOMPARE(refreshed, (QList<QList<int>>{{1, 2, 3}, {2}, {4, 5, 6}, {5}}));
    QCOMPARE(at[0] - start, qint64(200));
    QCOMPARE(at[1] - start, qint64(1000));
    // Due at 300, but served behind the sleeper.
    QCOMPARE(at[2], at[1]);
    QCOMPARE(at[3] - second, qint64(1000));

    // Power-off: the targets once, no late entry.
    m_Sent.clear();
    // Both targets are still marked as asleep, so the single entry shows that the late refresh
    // depends on the power being switched on and not on the mark alone.
    emit window.ProjectorSelectArea()->PJSetPowerRequest(new QList<int>{2, 5}, 0, nullptr);
    QCOMPARE(window.DelayedRefreshCount(), 1);
    clock.Run(200);
    QCOMPARE(window.DelayedRefreshCount(), 0);
    QCOMPARE(m_Sent.size(), 2);
    QCOMPARE(Flatten(m_Sent.at(1)), (QList<int>{1, 1, 0}));
}

// A list added after the timer expired but before its queued slot ran is
// still refreshed, and in order.
void TestDispatch::delayQueueAddInTimeoutGap()
{
    platform::ScopedTestClock clock;
    CMainWindowSetup setup = Setup(true);
    setup.delayRequestMs = 50;
    LumoraMainWindow window(setup);
    Record(window);

    window.OnPJSetInputRequest(new QList<int>{1}, 3, nullptr);
    QVERIFY(window.DelayRequestTimer()->isActive());
    // The timer expires; its queued slot has not run yet.
    clock.Advance(70);
    QVERIFY(!window.DelayRequestTimer()->isActive());
    // The list arrives at 70 and the timer must start again for it, though an older entry is still
    // waiting.
    window.OnPJSetInputRequest(new QList<int>{2}, 4, nullptr);
    QVERIFY(window.DelayRequestTimer()->isActive());

    // The slot serves the first list; the second is due 50 after it came.
    QCoreApplication::processEvents();
    QCOMPARE(window.DelayedRefreshCount(), 1);
    clock.Run(49);
    QCOMPARE(window.DelayedRefreshCount(), 1);
    clock.Run(1);
    QCOMPARE(window.DelayedRefreshCount(), 0);
    QList<QList<int>> refreshed;
    QList<qint64> at;
    // Times are counted from the first recorded request, the input command sent at 0. The first
    // list is refreshed at 70, when its slot at last runs, and the second at 120, which is 70 plus
    // its own delay of 50.
    for (int i = 0; i < m_Sent.size(); ++i) {
        if (m_Sent.at(i).command == 1) {
            refreshed << m_Sent.at(i).targets;
            at << m_SentAt.at(i) - m_SentAt.first();
        }
    }
    QCOMPARE(refreshed, (QList<QList<int>>{{1}, {2}}));
    QCOMPARE(at, (QList<qint64>{70, 120}));
    // Serving both lists must leave no timer running that would fire on an empty queue.
    clock.Run(100);
    QVERIFY(!window.DelayRequestTimer()->isActive());
    QCOMPARE(window.DelayedRefreshCount(), 0);
}

// One completion notice of the engine: one coalesced refresh (every view,
// the layout list saved, every view) a "second" later; an unknown target
// arms nothing.
void TestDispatch::oneNoticeOneRefresh()
{
    platform::ScopedTestClock clock;
    CMainWindowSetup setup = Setup(true);
    // The mid-flow time is well above the update delay, so the refreshes in this test can come
    // from the update delay alone.
    setup.updateDelayMs = 600;
    setup.midFlowMs = 1500;
    LumoraMainWindow window(setup);
    // The counters are read after the window has had time to settle, so work left from its start
    // does not count as a refresh.
    clock.Run(50);
    const int views = window.ViewRefreshCount();
    const int saves = window.LayoutSaveCount();
    CCommandFunctions* engine = window.Data()->m_CommandFunctions;

    // The last number of a notice is the target. The demo records have the ids 1 to 16, so 4000
    // belongs to nobody.
    emit engine->UpdateTiming(1, 1, 1, 4000);
    QVERIFY(!window.UpdateDelayTimer()->isActive());
    clock.Run(200);
    QCOMPARE(window.LayoutSaveCount(), saves);

    emit engine->UpdateTiming(1, 1, 1, 3);
    QVERIFY(window.UpdateDelayTimer()->isActive());
    QVERIFY(window.MidFlowTimer()->isActive());
    clock.Run(599);
    QCOMPARE(window.LayoutSaveCount(), saves);
    clock.Run(1);
    QCOMPARE(window.LayoutSaveCount(), saves + 1);
    // The refresh redraws every view before and after the save, which is why the view counter
    // rises by two while the save counter rises by one.
    QCOMPARE(window.ViewRefreshCount(), views + 2);
    QVERIFY(!window.UpdateDelayTimer()->isActive());
    QVERIFY(!window.MidFlowTimer()->isActive());
    // 1800 is longer than the mid-flow time of 1500: had that timer been left running, it would
    // save a second time here.
    clock.Run(1800);
    QCOMPARE(window.LayoutSaveCount(), saves + 1);

    // Two notices 90 ms apart: one refresh, a delay after the second.
    emit engine->UpdateTiming(1, 1, 1, 3);
    clock.Run(90);
    // An error notice arms the same delay as a completion. It comes at 90 and starts the 600
    // again, so the refresh is due at 690, not at 600; the steps of 599 and 1 end exactly there.
    emit engine->UpdateError(QStringLiteral("Error"), QStringLiteral("192.168.0.3"), -301, 1, 1, 1,
                             3);
    clock.Run(599);
    QCOMPARE(window.LayoutSaveCount(), saves + 1);
    clock.Run(1);
    QCOMPARE(window.LayoutSaveCount(), saves + 2);
    clock.Run(1800);
    QCOMPARE(window.LayoutSaveCount(), saves + 2);
    // The error notice must not open a message box, as the scripted prompt would have noted it.
    QVERIFY(m_Prompt->criticals.isEmpty());
}

// The lengths the program runs with: a notice is followed by a refresh
// 1000 ms later, not a millisecond sooner; notices that keep coming are
// refreshed 5000 ms after the first of them, exactly, and the update delay
// is stopped with it.
void TestDispatch::timersFireAtTheirLengths()
{
    platform::ScopedTestClock clock;
    CMainWindowSetup setup = Setup(true);
    // The two lengths are put back to the defaults of a fresh setup, and the checks below pin
    // those defaults to the numbers the test counts with.
    setup.updateDelayMs = CMainWindowSetup().updateDelayMs;
    setup.midFlowMs = CMainWindowSetup().midFlowMs;
    QCOMPARE(setup.updateDelayMs, 1000);
    QCOMPARE(setup.midFlowMs, 5000);
    LumoraMainWindow window(setup);
    clock.Run(0);
    const int saves = window.LayoutSaveCount();
    CCommandFunctions* engine = window.Data()->m_CommandFunctions;

    emit engine->UpdateTiming(1, 1, 1, 3);
    QCOMPARE(window.UpdateDelayTimer()->remainingTime(), 1000);
    QCOMPARE(window.MidFlowTimer()->remainingTime(), 5000);
    clock.Run(999);
    QCOMPARE(window.LayoutSaveCount(), saves);
    clock.Run(1);
    QCOMPARE(window.LayoutSaveCount(), saves + 1);
    QVERIFY(!window.MidFlowTimer()->isActive());

    // A notice every 900 ms keeps the delay from running out; the mid-flow
    // timer started with the first one ends the wait.
    emit engine->UpdateTiming(1, 1, 1, 3);
    // Five notices, the last at 4500, move the end of the update delay to 5500. The mid-flow timer
    // is not restarted by them, so it has 500 left and ends the wait at 5000.
    for (int i = 0; i < 5; ++i) {
        clock.Run(900);
        QCOMPARE(window.LayoutSaveCount(), saves + 1);
        emit engine->UpdateTiming(1, 1, 1, 3);
    }
    QCOMPARE(window.MidFlowTimer()->remainingTime(), 500);
    clock.Run(499);
    QCOMPARE(window.LayoutSaveCount(), saves + 1);
    clock.Run(1);
    QCOMPARE(window.LayoutSaveCount(), saves + 2);
    // Had the update delay kept running, it would save once more at 5500; the long run that
    // follows shows that nothing comes.
    QVERIFY(!window.UpdateDelayTimer()->isActive());
    clock.Run(10000);
    QCOMPARE(window.LayoutSaveCount(), saves + 2);
}

// Notices every 50 ms for 3 s: a refresh every mid-flow time (1 s here)
// while they come and one a delay (400 ms) after the last.
void TestDispatch::noticeStreamRefreshesEveryMidFlow()
{
    platform::ScopedTestClock clock;
    CMainWindowSetup setup = Setup(true);
    setup.updateDelayMs = 400;
    setup.midFlowMs = 1000;
    LumoraMainWindow window(setup);
    clock.Run(50);
    const int saves = window.LayoutSaveCount();
    CCommandFunctions* engine = window.Data()->m_CommandFunctions;
    QList<int> savesAt;
    // The notices come closer together than the 400 of the update delay, so that delay never runs
    // out inside the loop and the saves seen here come from the mid-flow timer.
    for (int t = 0; t <= 3000; t += 50) {
        // The check stands before the notice: a save made during the last step is noted at the
        // time the step ended. The mid-flow timer is off after a save, and the notice below starts
        // it again from this moment, which gives 1000, 2000 and 3000.
        if (window.LayoutSaveCount() - saves > savesAt.size())
            savesAt << t;
        // The target walks through the ids 1 to 16 and starts over, so notices for different
        // projectors share the same timers.
        emit engine->UpdateTiming(1, 1, 1, 1 + (t / 50) % 16);
        // There is no step after the notice at 3000, so the clock still stands at 3000 and the 400
        // of the last delay can be counted from there.
        if (t < 3000)
            clock.Run(50);
    }
    QCOMPARE(savesAt, (QList<int>{1000, 2000, 3000}));
    clock.Run(399);
    QCOMPARE(window.LayoutSaveCount(), saves + 3);
    clock.Run(1);
    QCOMPARE(window.LayoutSaveCount(), saves + 4);
    clock.Run(1500);
    QCOMPARE(window.LayoutSaveCount(), saves + 4);
}

// In demo mode a refresh of all sixteen completes inside the call with a
// notice per projector: one redraw of every view follows in the next loop
// turn. A burst of transport changes gives one redraw of the list pane.
void TestDispatch::demoNoticesShareOneRedraw()
{
    CMainWindowSetup setup = Setup(true);
    // A minute is far longer than the test, so the coalesced refresh cannot run and add to the
    // counters.
    setup.updateDelayMs = 60000;
    setup.midFlowMs = 60000;
    LumoraMainWindow window(setup);
    QTest::qWait(50);
    QSignalSpy notices(window.DataFunctions(), &CDataFunctions::UpdateTiming);
    const int views = window.ViewRefreshCount();
    const int pane = window.ListPaneRefreshCount();

    window.f_RefreshAllProjectors(window.Data()->m_ProjectorMap, nullptr);
    // The notices have all arrived by now, but no view has been redrawn, since the redraw waits
    // for the event loop.
    QCOMPARE(notices.count(), 16);
    QCOMPARE(window.ViewRefreshCount(), views);
    QTest::qWait(20);
    QCOMPARE(window.ViewRefreshCount(), views + 1);
    QTest::qWait(50);
    QCOMPARE(window.ViewRefreshCount(), views + 1);

    CCommandFunctions* engine = window.Data()->m_CommandFunctions;
    // 40 changes run through the sixteen ids more than twice; the pane's counter stays still until
    // the loop turns and then rises by one. The counter for full redraws is not touched.
    for (int i = 0; i < 40; ++i)
        emit engine->TransportStateUpdate(1 + i % 16);
    QCOMPARE(window.ListPaneRefreshCount(), pane);
    QTest::qWait(20);
    QCOMPARE(window.ListPaneRefreshCount(), pane + 1);
    QCOMPARE(window.ViewRefreshCount(), views + 1);

    // Error notices: one redraw of the three areas, the coalesced refresh
    // armed.
    for (int i = 0; i < 5; ++i)
        emit engine->UpdateError(QStringLiteral("Nack received."), QStringLiteral("192.168.0.2"),
                                 -121, 10, 1, 2, 2);
    QVERIFY(window.UpdateDelayTimer()->isActive());
    QTest::qWait(20);
    // The redraw for errors is counted by neither of these counters, so both stay where they were.
    // A full redraw for each error would show here.
    QCOMPARE(window.ListPaneRefreshCount(), pane + 1);
    QCOMPARE(window.ViewRefreshCount(), views + 1);
}

// A socket error: one "Ex" line with both proxies (no password) and the
// error's text, and nothing shown.
void TestDispatch::socketErrorGoesToLog()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The application's proxy is shared by the whole process, so the old one is kept and put back
    // after the block. The inner block makes sure the window is gone before that.
    const QNetworkProxy previous = QNetworkProxy::applicationProxy();
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy,
                                                     QStringLiteral("proxy.test"), 3128,
                                                     QStringLiteral("pat"),
                                                     QStringLiteral("hidden-pw")));
    {
        LumoraMainWindow window(Setup(true));
        CTransportLog* log = window.DataFunctions()->GetTransportLog();
        QVERIFY(log);
        log->SetLogPath(folder.path());
        log->SetLogEnabled(true);
        // One time is used for the three errors and for the name of the log file, so the file
        // looked for belongs to the day the errors carry.
        const QDateTime time = QDateTime::currentDateTime();
        // Three kinds of code: one with a text of its own, one for an unidentified error, and one
        // without a text, whose line ends right after the colon.
        emit window.Data()->m_DeviceAccess->Error(time, QStringLiteral("192.168.0.9"), -1005, 9);
        emit window.Data()->m_DeviceAccess->Error(time, QStringLiteral("192.168.0.9"), -1099, 9);
        emit window.Data()->m_DeviceAccess->Error(time, QStringLiteral("192.168.0.9"), -1500, 9);

        QFile file(QDir(folder.path()).filePath(CTransportLog::LogFileName(time.date())));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QTextCodec::codecForName("UTF-16")->toUnicode(file.readAll());
        // The log may hold other lines, so only those with a proxy entry are kept. Trimming takes
        // off the carriage return that splitting at the line feed can leave.
        QStringList lines;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            if (line.contains(QLatin1String("Proxy(")))
                lines << line.trimmed();
        }
        QCOMPARE(lines.size(), 3);
        // The first half is the empty default proxy, the second the one set above, where 3 is Qt's
        // value for an HTTP proxy. The field after the user name stays empty in the log.
        const QString proxies = QStringLiteral("Proxy(0,,0,,,3,proxy.test,3128,pat,,) ");
        QVERIFY2(lines[0].endsWith(proxies + QStringLiteral("Code(-1005):The socket operation "
                                                             "timed out.")),
                 qPrintable(lines[0]));
        QVERIFY(lines[0].contains(QLatin1String("Ex")));
        QVERIFY(lines[1].endsWith(proxies +
                                  QStringLiteral("Code(-1099):An unidentified error occurred.")));
        QVERIFY(lines[2].endsWith(proxies + QStringLiteral("Code(-1500):")));
        // The whole file is searched, not just the three lines, so the password may not turn up
        // anywhere else in the log either.
        QVERIFY(!text.contains(QLatin1String("hidden-pw")));
        QVERIFY(m_Prompt->messages.isEmpty());
        QVERIFY(m_Prompt->criticals.isEmpty());
    }
    QNetworkProxy::setApplicationProxy(previous);
}

// The correction tool's state for an address two records share: only the
// lower id changes; state 5 changes nothing but refreshes a "second" later.
void TestDispatch::toolStateMarksFirstRecord()
{
    platform::ScopedTestClock clock;
    CMainWindowSetup setup = Setup(true);
    LumoraMainWindow window(setup);
    clock.Run(50);
    CProjectorData* third = window.Data()->GetProjector(3);
    CProjectorData* seventh = window.Data()->GetProjector(7);
    // Both records now answer to one address. The seventh gets the values of a good result, so a
    // change meant for the third would be visible in it.
    seventh->m_Address = third->m_Address;
    seventh->m_ResultKind = 1;
    seventh->m_SequenceOutcome = 1;
    seventh->m_ResultCode = 0;
    const int saves = window.LayoutSaveCount();

    // State 2 is stored as kind 3, outcome 3 and code -100. The next calls bring state 1, which
    // gives kind 2 and code -301, and state 0, which clears the code and sets kind and outcome to
    // 1.
    emit window.MessageWorker()->Wrp4CommunicationStateReceived(QHostAddress(third->m_Address), 2);
    QCOMPARE(third->m_ResultKind, 3);
    QCOMPARE(third->m_SequenceOutcome, 3);
    QCOMPARE(third->m_ResultCode, -100);
    QCOMPARE(seventh->m_ResultKind, 1);
    QCOMPARE(seventh->m_SequenceOutcome, 1);
    QCOMPARE(seventh->m_ResultCode, 0);
    clock.Run(setup.updateDelayMs);
    QCOMPARE(window.LayoutSaveCount(), saves + 1);

    emit window.MessageWorker()->Wrp4CommunicationStateReceived(QHostAddress(third->m_Address), 1);
    QCOMPARE(third->m_ResultCode, -301);
    QCOMPARE(third->m_ResultKind, 2);
    emit window.MessageWorker()->Wrp4CommunicationStateReceived(QHostAddress(third->m_Address), 0);
    QCOMPARE(third->m_ResultCode, 0);
    QCOMPARE(third->m_SequenceOutcome, 1);
    // The two states before this came without a clock step between them, so they share one refresh
    // and the save counter rises by one.
    clock.Run(setup.updateDelayMs);
    QCOMPARE(window.LayoutSaveCount(), saves + 2);

    // State 5 is not one the record stores: the values of state 0 stay, though the refresh is
    // armed as for the others.
    emit window.MessageWorker()->Wrp4CommunicationStateReceived(QHostAddress(third->m_Address), 5);
    QCOMPARE(third->m_ResultKind, 1);
    QCOMPARE(third->m_ResultCode, 0);
    clock.Run(setup.updateDelayMs - 1);
    QCOMPARE(window.LayoutSaveCount(), saves + 2);
    clock.Run(1);
    QCOMPARE(window.LayoutSaveCount(), saves + 3);

    // An address nobody has: nothing armed.
    emit window.MessageWorker()->Wrp4CommunicationStateReceived(QHostAddress("10.9.9.9"), 2);
    QVERIFY(!window.UpdateDelayTimer()->isActive());
}

// The refresh timer's tick asks for every record in id order; the resize
// check puts the areas back.
void TestDispatch::autoRefreshAndResize()
{
    platform::ScopedTestClock clock;
    // Shown, the main area would start the correction tool and wait for
    // its window: a program that is not there, no waiting.
    const CCorrectionToolSetup previous = MainAreaWidget::ToolSetup();
    CCorrectionToolSetup tool;
    tool.program = m_Home->FilePath(QStringLiteral("no-such-tool"));
    tool.windowWaitMs = 0;
    MainAreaWidget::SetToolSetup(tool);
    const CMainWindowSetup setup = Setup(true);
    LumoraMainWindow window(setup);
    Record(window);
    // The slot is called directly, so the test does not depend on the length of that timer. All
    // sixteen records go into a single request, not one request each.
    window.OnTmrUpdateAllProjectors_Tick();
    QCOMPARE(m_Sent.size(), 1);
    QCOMPARE(Flatten(m_Sent.first()), (QList<int>{1, 1, 0}));
    QCOMPARE(m_Sent.first().targets,
             (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));

    window.resize(1400, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(window.ResizeTimer()->isActive());
    // The size the layout gave the area is kept before both areas are spoiled by hand. The pane
    // gets a wrong height but keeps its width.
    const QSize mainSize = window.MainArea()->size();
    window.MainArea()->resize(10, 10);
    window.ProjectorSelectArea()->resize(window.ProjectorSelectArea()->width(), 20);
    // One step short of the 20 the wrong size is still there; the next step runs the check, which
    // restores the main area and sets the pane to the window's height less 4.
    clock.Run(setup.resizeMs - 1);
    QCOMPARE(window.MainArea()->size(), QSize(10, 10));
    clock.Run(1);
    QCOMPARE(window.MainArea()->size(), mainSize);
    QCOMPARE(window.ProjectorSelectArea()->height(), window.height() - 4);
    // The timer is still running after it fired, so the check repeats.
    QVERIFY(window.ResizeTimer()->isActive());
    MainAreaWidget::SetToolSetup(previous);
}

// A brightness request from the main area reaches the projector simulator
// as its gain frame.
void TestDispatch::brightnessReachesProjector()
{
    // The simulator is made before the window and so outlives it, and its port must be known
    // before the record is filled.
    pjsim::Projector projector;
    QVERIFY(projector.Listen());
    // Without demo mode the request leaves the program, so this test uses real sockets and real
    // time.
    LumoraMainWindow window(Setup(false));
    QVERIFY(window.IsProfileLoaded());
    // The record is a template: its address and port point at the simulator, and the window gives
    // the projector an id of its own, which is read back afterwards.
    QMap<int, CProjectorData*> templates;
    auto* record = new CProjectorData(window.Data()->m_ProfileList, 0);
    record->m_DeviceType = 0;
    record->m_LanType = 1;
    record->m_Address = QStringLiteral("127.0.0.1");
    record->m_PortText = QString::number(projector.Port());
    record->m_Enabled = true;
    templates.insert(0, record);
    QCOMPARE(window.f_AddProjectors(&templates, false), 0);
    // The templates stay with the caller, so they are freed here, after the window has added its
    // projector.
    qDeleteAll(templates);
    const QList<int> ids = window.Data()->GetProjectorIds(false);
    QCOMPARE(ids.size(), 1);

    QList<int> targets = ids;
    int key = 0;
    emit window.MainArea()->PJSetGainBrightnessRequest(&targets, 40, false, &key);
    QVERIFY(key >= 1);
    // Class 0 (brightness), sub-code FFh, absolute, 40.
    const QByteArray expected = pjsim::BuildFrame(0x03, 0x10, QByteArray::fromHex("00ff002800"));
    // Other frames may arrive before or after this one, so the test looks for it among all
    // received and tries again for up to 5 seconds. If it never comes, the message lists the
    // received frames in hex.
    QTRY_VERIFY2_WITH_TIMEOUT(projector.ReceivedFrames().contains(expected),
                              qPrintable(QString::fromLatin1(
                                  [&] {
                                      QByteArray all;
                                      for (const QByteArray& f : projector.ReceivedFrames())
                                          all += f.toHex() + ' ';
                                      return all;
                                  }())),
                              5000);
}

QTEST_MAIN(TestDispatch)
#include "tst_dispatch.moc"
