// End to end on an X server of its own: Lumora's main area embeds the
// real correction tool, Lumora's engine powers a simulated HL-E200 on,
// the simulator warms up to the running state, Lumora names the projector,
// the tool connects, and its Send button puts the correction into the
// projector (one 03 C1 block, the picture unmuted after it).
#include "StoreTestSupport.h"
#include "app/MainAreaWidget.h"
#include "app/ToolProcess.h"
#include "core/CommandFunctions.h"
#include "pjsim/Projector.h"
#include "platform/Clock.h"
#include "store/ListSelectionInfo.h"
#include "widgets/DesignStyle.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QX11Info>
#include <QtTest>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <unistd.h>

namespace {

int CountFrames(const QList<QByteArray>& frames, quint8 classByte, quint8 command)
{
    int count = 0;
    for (const QByteArray& frame : frames)
        if (frame.size() >= 2 && quint8(frame.at(0)) == classByte && quint8(frame.at(1)) == command)
            ++count;
    return count;
}

// A left click at (x, y) of window, through the X server's input.
void ClickIn(xcb_window_t window, int x, int y)
{
    xcb_connection_t* c = QX11Info::connection();
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, QX11Info::appRootWindow(), qint16(x), qint16(y)),
        nullptr);
    if (!at)
        return;
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, QX11Info::appRootWindow(),
                        at->dst_x, at->dst_y, 0);
    xcb_test_fake_input(c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(c);
    std::free(at);
}

} // namespace

class TestMainAreaToolSend : public QObject
{
    Q_OBJECT

private slots:
    void powerOnToReceivedCorrection();
};

void TestMainAreaToolSend::powerOnToReceivedCorrection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (run under xvfb-run)");
    const QString program = QStringLiteral(LUMORA_BIN_DIR "/Tools/Warpline4");
    QVERIFY(QFile::exists(program));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("share")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
    // A loopback address of this run alone (the tool refuses 127.0.0.1),
    // on the port the tool uses by default.
    const QString address = QStringLiteral("127.76.%1.2").arg(getpid() % 250 + 1);
    pjsim::Projector projector;
    QVERIFY(projector.Listen(QHostAddress(address), 7142));
    projector.State().identity.modelCodes = {{0x13, 0x00, 0x10, 0xFF}};
    projector.State().identity.modelName = QByteArrayLiteral("HL-E200");
    QCOMPARE(projector.State().power.status, quint8(0x00));

    CCorrectionToolSetup setup;
    setup.program = program;
    setup.windowWaitMs = 15000;
    setup.closeWaitMs = 10000;
    MainAreaWidget::SetToolSetup(setup);
    std::unique_ptr<CLumoraData> store = MakeStore();
    store->m_LanguageInfo.m_nLanguage = 0;
    CProjectorData* record =
        store->AddProjector(QString(), 0, 1, address, QStringLiteral("7142"), true, QString());
    QVERIFY(record);
    const int id = store->m_ProjectorMap->key(record);
    CDesignStyle style;
    auto* window = new QMainWindow;
    window->setWindowTitle(QStringLiteral("Lumora"));
    auto* area = new MainAreaWidget(window);
    window->setCentralWidget(area);
    area->SetData(store.get());
    area->SetDesignStyle(&style);
    area->UpdateView();
    window->resize(1200, 860);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY_WITH_TIMEOUT(area->ToolContainer(), 15000);
    ToolProcess* tool = area->ToolProcess();
    QVERIFY(tool && tool->isRunning());

    // Lumora powers the projector on; it warms up, then runs. The
    // simulator keeps the suite's clock seam.
    pjsim::SetClock([]() { return platform::Clock::NowMsecs(); });
    QCOMPARE(store->m_CommandFunctions->SetPower(1, 1, id, 1, 2, 2, 0, false), 0);
    QTRY_COMPARE_WITH_TIMEOUT(projector.State().power.status, quint8(0x01), 15000);
    {
        // The clock seam from now on, moved past the warm-up.
        platform::ScopedTestClock clock(platform::Clock::NowMsecs());
        QCOMPARE(projector.State().power.status, quint8(0x01));
        clock.Advance(projector.State().power.warmUpMs);
        projector.State().power.Settle(pjsim::NowMsecs());
    }
    pjsim::SetClock({});
    QCOMPARE(projector.State().power.status, quint8(0x04));

    // The tool's page shown, the projector named: the tool connects.
    projector.ClearReceived();
    store->m_CurrentMainTab = 6;
    PJ_LIST_SELECTION_INFO one;
    one.id = id;
    store->m_ProjectorListSelection = {one};
    area->UpdateView();
    // Identified with its panel, then the readiness check: the
    // connection's last frame (the editor changed to the model's grid, so
    // no mute off follows).
    QTRY_VERIFY_WITH_TIMEOUT(projector.ReceivedFrames().contains(QByteArray::fromHex("01a10000" "00a2")),
                             30000);
    QTRY_COMPARE_WITH_TIMEOUT(projector.ReceivedFrames().last(),
                              QByteArray::fromHex("00bf00000102c2"), 30000);
    QCOMPARE(CountFrames(projector.ReceivedFrames(), 0x03, 0xC1), 0);
    projector.ClearReceived();

    // The Send button (button 23) of the embedded window; a click that
    // comes while the tool still refreshes its window is given again.
    for (int attempt = 0; attempt < 5 && projector.ReceivedFrames().isEmpty(); ++attempt) {
        ClickIn(xcb_window_t(area->ToolWindow()), 43, 334);
        for (int waited = 0; waited < 4000 && projector.ReceivedFrames().isEmpty(); waited += 50)
            QTest::qWait(50);
    }
    QTRY_COMPARE_WITH_TIMEOUT(CountFrames(projector.ReceivedFrames(), 0x03, 0xC1), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(projector.ReceivedFrames().last() ==
                                 QByteArray::fromHex("021100000013"),
                             20000);
    QVERIFY(!projector.State().power.pictureMute);
    QVERIFY(!projector.State().warp.tgfBlock.isEmpty());

    QSignalSpy finished(tool, &ToolProcess::finished);
    delete window;
    QVERIFY(finished.count() == 1 || finished.wait(15000));
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
}

QTEST_MAIN(TestMainAreaToolSend)
#include "tst_mainarea_toolsend.moc"
