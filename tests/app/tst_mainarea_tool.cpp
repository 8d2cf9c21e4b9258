// End to end on an X server of its own: Lumora's main area starts the real
// correction tool with the link's secret and embeds the window the tool
// names; the tool takes Lumora's messages (they carry the secret), gives
// the focus back to Lumora's
// window when its page is left, and ends with 0 when the area closes it.
#include "StoreTestSupport.h"
#include "app/MainAreaWidget.h"
#include "app/ToolProcess.h"
#include "platform/winmsg/WinMsg.h"
#include "widgets/DesignStyle.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QX11Info>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>

namespace winmsg = platform::winmsg;

namespace {

xcb_window_t InputFocus()
{
    xcb_connection_t* c = QX11Info::connection();
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t focus = reply ? reply->focus : XCB_NONE;
    std::free(reply);
    return focus;
}

} // namespace

class TestMainAreaTool : public QObject
{
    Q_OBJECT

private slots:
    void startsAndEmbedsTheRealTool();
};

void TestMainAreaTool::startsAndEmbedsTheRealTool()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (run under xvfb-run)");
    const QString program = QStringLiteral(LUMORA_BIN_DIR "/Tools/Warpline4");
    QVERIFY(QFile::exists(program));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The tool's settings, work files and single-instance socket stay in
    // the test's own folder.
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("share")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
    CCorrectionToolSetup setup;
    setup.program = program;
    setup.windowWaitMs = 15000;
    setup.closeWaitMs = 10000;
    MainAreaWidget::SetToolSetup(setup);

    std::unique_ptr<CLumoraData> store = MakeStore();
    store->m_LanguageInfo.m_nLanguage = 0;
    CDesignStyle style;
    auto* window = new QMainWindow;
    window->setWindowTitle(QStringLiteral("Lumora"));
    auto* area = new MainAreaWidget(window);
    window->setCentralWidget(area);
    area->SetData(store.get());
    area->SetDesignStyle(&style);
    area->UpdateView();
    window->resize(982, 632);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QTRY_VERIFY_WITH_TIMEOUT(area->ToolContainer(), 15000);
    QVERIFY(area->ToolWindow() != 0);
    QVERIFY(area->ToolSecret() != 0);
    QCOMPARE(store->m_CorrectionToolSecret, area->ToolSecret());
    QCOMPARE(area->TabWidget()->widget(6), area->ToolContainer());
    ToolProcess* tool = area->ToolProcess();
    QVERIFY(tool);
    QVERIFY(tool->isRunning());
    // Embedded, the tool's window is no top-level window any more.
    QCOMPARE(winmsg::WindowProcessId(area->ToolWindow()), qint64(0));

    // Leaving a page other than the tool's tells the tool it is hidden;
    // the tool, having taken Lumora's window from "WRP4", gives it the
    // focus.
    xcb_set_input_focus(QX11Info::connection(), XCB_INPUT_FOCUS_POINTER_ROOT,
                        XCB_INPUT_FOCUS_POINTER_ROOT, XCB_CURRENT_TIME);
    xcb_flush(QX11Info::connection());
    QTRY_VERIFY(InputFocus() != xcb_window_t(window->winId()));
    store->m_CurrentMainTab = 2;
    area->UpdateView();
    QTRY_COMPARE_WITH_TIMEOUT(InputFocus(), xcb_window_t(window->winId()), 20000);

    // Closing the area closes the tool, which ends normally.
    // (A process ended by a signal reports -1.)
    QSignalSpy finished(tool, &ToolProcess::finished);
    delete window;
    QVERIFY(finished.count() == 1 || finished.wait(15000));
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
}

QTEST_MAIN(TestMainAreaTool)
#include "tst_mainarea_tool.moc"
