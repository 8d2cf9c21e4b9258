// The main area with the fake correction tool on the X display of
// xvfb-run: the tool started with its language and the link's secret, the
// window it names embedded at page 6 (a stranger's window of the same
// title is not), the messages it receives for selections and page changes,
// its state message taken only from the embedded window with the secret
// (a foreign X client's forgery is not), its menus over its page, its
// start again after it ended, a tool that never comes, and its close.
#include "StoreTestSupport.h"
#include "app/MainAreaWidget.h"
#include "app/ToolProcess.h"
#include "app/NativeMessageWorker.h"
#include "platform/Clock.h"
#include "platform/winmsg/WinMsg.h"
#include "widgets/DesignStyle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>

namespace winmsg = platform::winmsg;

namespace {

bool ProcessGone(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) != 0;
}

// Collects the toolkit's warnings (what would reach stderr) while it exists.
class WarningCapture
{
public:
    WarningCapture()
    {
        s_Lines.clear();
        m_Previous = qInstallMessageHandler(&WarningCapture::Handler);
    }
    ~WarningCapture() { qInstallMessageHandler(m_Previous); }
    static QStringList Lines() { return s_Lines; }

private:
    static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type != QtDebugMsg)
            s_Lines << QString::fromLatin1(context.category ? context.category : "") +
                           QStringLiteral(": ") + text;
    }
    static QStringList s_Lines;
    QtMessageHandler m_Previous = nullptr;
};
QStringList WarningCapture::s_Lines;

} // namespace

class TestMainAreaX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void embedsAndTalksToTheTool();
    void stateMessageIsConsumed();
    void startsWithTheLanguage_data();
    void startsWithTheLanguage();
    void closeEndsAToolThatIgnoresIt();
    void toolThatNeverComesIsNotWaitedFor_data();
    void toolThatNeverComesIsNotWaitedFor();
    void silentToolWaitsOnTheClock();
    void endedToolStartsAgainOnItsPage();
    void toolMenuOpensOverItsPage();
    void strangerWindowIsNotEmbedded();
    void endedToolIsForgotten();

private:
    void Build(int language);
    QStringList Lines() const;
    // The message lines after the first `from` lines.
    QStringList MessagesSince(int from) const;
    bool WaitForLine(const QString& line, int ms = 5000) const;
    int AddProjector(const QString& address);

    QTemporaryDir m_Dir;
    QString m_Log;
    std::unique_ptr<CLumoraData> m_Store;
    CDesignStyle m_Style;
    QMainWindow* m_Window = nullptr;
    MainAreaWidget* m_Area = nullptr;
};

void TestMainAreaX11::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (run under xvfb-run)");
    QVERIFY(m_Dir.isValid());
    QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + "/Tools/Warpline4"));
}

void TestMainAreaX11::init()
{
    static int run = 0;
    m_Log = m_Dir.filePath(QStringLiteral("tool%1.log").arg(++run));
    qputenv("FAKETOOL_LOG", m_Log.toLocal8Bit());
    qunsetenv("FAKETOOL_IGNORE_CLOSE");
    qunsetenv("FAKETOOL_SILENT");
    qunsetenv("FAKETOOL_EXIT");
    CCorrectionToolSetup setup;
    setup.windowWaitMs = 10000;
    setup.closeWaitMs = 3000;
    MainAreaWidget::SetToolSetup(setup);
}

void TestMainAreaX11::cleanup()
{
    delete m_Window;
    m_Window = nullptr;
    m_Area = nullptr;
    m_Store.reset();
}

void TestMainAreaX11::Build(int language)
{
    m_Store = MakeStore();
    m_Store->m_LanguageInfo.m_nLanguage = language;
    m_Window = new QMainWindow;
    m_Window->setWindowTitle(QStringLiteral("Lumora"));
    m_Area = new MainAreaWidget(m_Window);
    m_Window->setCentralWidget(m_Area);
    m_Area->SetData(m_Store.get());
    m_Area->SetDesignStyle(&m_Style);
    m_Area->UpdateView();
    m_Window->resize(982, 632);
    // Away from the top-left corner, where other tests on the same display
    // grab their windows.
    m_Window->move(900, 440);
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window));
}

QStringList TestMainAreaX11::Lines() const
{
    QFile file(m_Log);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList TestMainAreaX11::MessagesSince(int from) const
{
    QStringList messages;
    const QStringList lines = Lines();
    for (int i = from; i < lines.size(); ++i) {
        if (lines[i].startsWith(QLatin1String("msg ")))
            messages << lines[i].mid(4);
    }
    return messages;
}

bool TestMainAreaX11::WaitForLine(const QString& line, int ms) const
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        if (Lines().contains(line))
            return true;
        QTest::qWait(20);
    }
    return Lines().contains(line);
}

int TestMainAreaX11::AddProjector(const QString& address)
{
    CProjectorData* record =
        m_Store->AddProjector(QString(), 0, 1, address, QStringLiteral("7142"), true, QString());
    return record ? m_Store->m_ProjectorMap->key(record) : -1;
}

void TestMainAreaX11::embedsAndTalksToTheTool()
{
    Build(1);
    const QString lumora = QString::number(m_Window->winId());
    QTabWidget* tabs = m_Area->TabWidget();
    QTRY_VERIFY_WITH_TIMEOUT(m_Area->ToolContainer(), 10000);
    QVERIFY(m_Area->ToolWindow() != 0);
    QCOMPARE(m_Store->m_CorrectionToolWindow, m_Area->ToolWindow());
    QCOMPARE(tabs->count(), 8);
    QCOMPARE(tabs->widget(6), m_Area->ToolContainer());
    QCOMPARE(tabs->tabText(6), QStringLiteral("Geometric Correction"));
    QCOMPARE(tabs->widget(7)->objectName(), QStringLiteral("tabAutoAdjust"));
    QCOMPARE(tabs->indexOf(m_Area->findChild<QWidget*>(QStringLiteral("tabWrp"))), -1);
    // The tool's window now lives inside the container.
    QVERIFY(WaitForLine(QStringLiteral("msg WRP4 0 %1 %1").arg(lumora)));
    QCOMPARE(MessagesSince(0), (QStringList{QStringLiteral("WRP4_VisibleState 0 0 %1").arg(lumora),
                                            QStringLiteral("WRP4 0 %1 %1").arg(lumora)}));
    QVERIFY(Lines().contains(QStringLiteral("args /L=JPN")));

    // The tool's state message reaches the signal only from the embedded
    // window, posted to Lumora's window.
    NativeMessageWorker worker;
    worker.SetReceiver(m_Window, m_Store.get());
    qApp->installNativeEventFilter(&worker);
    QList<QPair<QHostAddress, int>> states;
    connect(&worker, &NativeMessageWorker::Wrp4CommunicationStateReceived, this,
            [&](QHostAddress address, int state) { states << qMakePair(address, state); });
    QVERIFY(winmsg::PostNamed(m_Area->ToolWindow(), "FAKETOOL_ReportState", 0xC0A8000Au, 1));
    QTRY_COMPARE_WITH_TIMEOUT(states.count(), 1, 5000);
    QCOMPARE(states[0].first, QHostAddress(QStringLiteral("192.168.0.10")));
    QCOMPARE(states[0].second, 1);
    QWidget stranger;
    stranger.setWindowTitle(QStringLiteral("stranger"));
    stranger.move(1500, 750);
    stranger.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stranger));
    QVERIFY(winmsg::PostNamed(m_Window->winId(), "WRP4_CommunicationState", 0xC0A8000Au, 2,
                              stranger.winId()));
    QVERIFY(winmsg::PostNamed(stranger.winId(), "WRP4_CommunicationState", 0xC0A8000Au, 2,
                              m_Area->ToolWindow()));
    QVERIFY(winmsg::PostNamed(m_Area->ToolWindow(), "FAKETOOL_ReportState", 0xC0A8000Bu, 0));
    QTRY_COMPARE_WITH_TIMEOUT(states.count(), 2, 5000);
    QCOMPARE(states[1].first, QHostAddress(QStringLiteral("192.168.0.11")));
    QCOMPARE(states[1].second, 0);
    // A foreign X client forges the tool's window in data32[2]; without the
    // secret nothing is taken.
    const QString xstranger = QCoreApplication::applicationDirPath() + QStringLiteral("/xstranger");
    QCOMPARE(QProcess::execute(xstranger, {QStringLiteral("post"), lumora,
                                           QStringLiteral("WRP4_CommunicationState"),
                                           QString::number(0xC0A8000Cu), QStringLiteral("2"),
                                           QString::number(m_Area->ToolWindow())}),
             0);
    QCOMPARE(QProcess::execute(xstranger, {QStringLiteral("post"), lumora,
                                           QStringLiteral("WRP4_CommunicationState"),
                                           QString::number(0xC0A8000Du), QStringLiteral("2"),
                                           QString::number(m_Area->ToolWindow()),
                                           QString::number(m_Area->ToolSecret() ^ 1, 16)}),
             0);
    QVERIFY(winmsg::PostNamed(m_Area->ToolWindow(), "FAKETOOL_ReportState", 0xC0A8000Eu, 0));
    QTRY_COMPARE_WITH_TIMEOUT(states.count(), 3, 5000);
    QCOMPARE(states[2].first, QHostAddress(QStringLiteral("192.168.0.14")));
    qApp->removeNativeEventFilter(&worker);
    QVERIFY(Lines().contains(QStringLiteral("secret yes")));
    QVERIFY(Lines().filter(QStringLiteral("ignored ")).isEmpty());

    // Selections: one projector, two, the same again, a group.
    const int first = AddProjector(QStringLiteral("192.168.0.10"));
    const int second = AddProjector(QStringLiteral("192.168.0.20"));
    QVERIFY(first > 0 && second > 0);
    PJ_LIST_SELECTION_INFO one;
    one.id = first;
    PJ_LIST_SELECTION_INFO two;
    two.id = second;
    PJ_LIST_SELECTION_INFO group;
    group.kind = 1;
    group.id = 1;

    int mark = Lines().size();
    m_Store->m_ProjectorListSelection = {one};
    m_Area->UpdateView();
    QVERIFY(WaitForLine(QStringLiteral("msg WRP4 3232235530 %1 %1").arg(lumora)));
    QCOMPARE(MessagesSince(mark),
             (QStringList{QStringLiteral("WRP4_CloseDialog 0 0 %1").arg(lumora),
                          QStringLiteral("WRP4 3232235530 %1 %1").arg(lumora)}));

    mark = Lines().size();
    m_Store->m_ProjectorListSelection = {one, two};
    m_Area->UpdateView();
    QVERIFY(WaitForLine(QStringLiteral("msg WRP4 0 %1 %1").arg(lumora)));
    QTest::qWait(100);
    QCOMPARE(MessagesSince(mark),
             (QStringList{QStringLiteral("WRP4_CloseDialog 0 0 %1").arg(lumora),
                          QStringLiteral("WRP4 0 %1 %1").arg(lumora)}));

    // Unchanged (still none): nothing is sent.
    mark = Lines().size();
    m_Area->UpdateView();
    m_Store->m_ProjectorListSelection = {group};
    m_Area->UpdateView();
    m_Store->m_ProjectorListSelection = {one};
    m_Area->UpdateView();
    m_Store->m_ProjectorListSelection = {group};
    m_Area->UpdateView();
    QVERIFY(WaitForLine(QStringLiteral("msg WRP4 3232235530 %1 %1").arg(lumora)));
    QTest::qWait(200);
    QCOMPARE(MessagesSince(mark),
             (QStringList{QStringLiteral("WRP4_CloseDialog 0 0 %1").arg(lumora),
                          QStringLiteral("WRP4 3232235530 %1 %1").arg(lumora),
                          QStringLiteral("WRP4_CloseDialog 0 0 %1").arg(lumora),
                          QStringLiteral("WRP4 0 %1 %1").arg(lumora)}));

    // Pages: 6 is the tool's; every change closes the tool's dialog first.
    QSignalSpy tabs6(m_Area, &MainAreaWidget::OnTabChanged);
    mark = Lines().size();
    for (int page : {6, 2, 3}) {
        m_Store->m_CurrentMainTab = page;
        m_Area->UpdateView();
    }
    QVERIFY(WaitForLine(QStringLiteral("msg WRP4_VisibleState 1 0 %1").arg(lumora)));
    QTest::qWait(200);
    QCOMPARE(MessagesSince(mark),
             (QStringList{QStringLiteral("WRP4_CloseDialog 0 0 %1").arg(lumora),
                          QStringLiteral("WRP4_VisibleState 1 0 %1").arg(lumora),
                          QStringLiteral("WRP4_CloseDialog 0 0 %1").arg(lumora),
                          QStringLiteral("WRP4_VisibleState 0 0 %1").arg(lumora),
                          QStringLiteral("WRP4_CloseDialog 0 0 %1").arg(lumora),
                          QStringLiteral("WRP4_VisibleState 0 0 %1").arg(lumora)}));
    QCOMPARE(tabs6.count(), 3);
    QCOMPARE(tabs6[0][0].toInt(), 6);

    // Close: the tool gets the close request and ends within the wait.
    const qint64 pid = m_Area->ToolProcess()->processId();
    QElapsedTimer timer;
    timer.start();
    delete m_Window;
    m_Window = nullptr;
    m_Area = nullptr;
    QVERIFY(timer.elapsed() < 3000);
    QVERIFY(ProcessGone(pid));
    const QStringList lines = Lines();
    QVERIFY(lines.contains(QStringLiteral("close")));
    QCOMPARE(lines.filter(QStringLiteral("WRP4_CloseDialog")).size(), 8);
}

// The tool's state message is the filter's: taken or dropped, it is
// consumed, so the toolkit reports no unhandled client message for it. Any
// other client message still reaches the toolkit, which reports it; that
// report is also the proof that the capture sees the toolkit's warnings.
void TestMainAreaX11::stateMessageIsConsumed()
{
    Build(0);
    QTRY_VERIFY_WITH_TIMEOUT(m_Area->ToolContainer(), 10000);
    QVERIFY(m_Area->ToolWindow() != 0);
    NativeMessageWorker worker;
    worker.SetReceiver(m_Window, m_Store.get());
    qApp->installNativeEventFilter(&worker);
    QSignalSpy states(&worker, &NativeMessageWorker::Wrp4CommunicationStateReceived);
    WarningCapture capture;
    const QString lumora = QString::number(m_Window->winId());
    // Taken: the tool reports a state, three times as it does per report.
    for (quint32 state : {0u, 1u, 2u})
        QVERIFY(
            winmsg::PostNamed(m_Area->ToolWindow(), "FAKETOOL_ReportState", 0xC0A8000Au, state));
    QTRY_COMPARE_WITH_TIMEOUT(states.count(), 3, 5000);
    // Dropped: a wrong sender from this client, a forgery from a foreign one.
    QVERIFY(winmsg::PostNamed(m_Window->winId(), "WRP4_CommunicationState", 0xC0A8000Au, 2,
                              m_Window->winId()));
    const QString xstranger = QCoreApplication::applicationDirPath() + QStringLiteral("/xstranger");
    QCOMPARE(QProcess::execute(xstranger, {QStringLiteral("post"), lumora,
                                           QStringLiteral("WRP4_CommunicationState"),
                                           QString::number(0xC0A8000Cu), QStringLiteral("2"),
                                           QString::number(m_Area->ToolWindow())}),
             0);
    // Last, after the others in the server's order: a message nobody handles.
    QVERIFY(winmsg::PostNamed(m_Window->winId(), "LUMORA_TEST_Unknown", 0, 0));
    auto reported = [](const QString& name) {
        return WarningCapture::Lines()
            .filter(QStringLiteral("Unhandled client message"))
            .filter(name);
    };
    QTRY_COMPARE_WITH_TIMEOUT(reported(QStringLiteral("LUMORA_TEST_Unknown")).count(), 1, 5000);
    qApp->removeNativeEventFilter(&worker);
    QCOMPARE(states.count(), 3);
    QCOMPARE(reported(QStringLiteral("WRP4_CommunicationState")), QStringList());
}

void TestMainAreaX11::startsWithTheLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("argument");
    QTest::newRow("Japanese") << 1 << "/L=JPN";
    QTest::newRow("Chinese") << 7 << "/L=CHI";
    QTest::newRow("French") << 3 << "/L=ENG";
    QTest::newRow("English") << 0 << "/L=ENG";
}

void TestMainAreaX11::startsWithTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, argument);
    Build(language);
    QTRY_VERIFY_WITH_TIMEOUT(m_Area->ToolContainer(), 10000);
    QCOMPARE(Lines().value(0), QStringLiteral("args ") + argument);
}

void TestMainAreaX11::closeEndsAToolThatIgnoresIt()
{
    qputenv("FAKETOOL_IGNORE_CLOSE", "1");
    CCorrectionToolSetup setup = MainAreaWidget::ToolSetup();
    // Long enough for a loaded machine to deliver the close to the tool
    // before the wait ends and the tool is killed.
    setup.closeWaitMs = 2000;
    MainAreaWidget::SetToolSetup(setup);
    Build(0);
    QTRY_VERIFY_WITH_TIMEOUT(m_Area->ToolContainer(), 10000);
    const qint64 pid = m_Area->ToolProcess()->processId();
    QElapsedTimer timer;
    timer.start();
    delete m_Window;
    m_Window = nullptr;
    m_Area = nullptr;
    QVERIFY(timer.elapsed() >= 2000);
    QVERIFY(ProcessGone(pid));
    QVERIFY(Lines().contains(QStringLiteral("close")));
}

// A tool that cannot start, or that ends at once, is not waited for: the
// window shows at once and the page says so within moments, long before
// the wait for the window line would end.
void TestMainAreaX11::toolThatNeverComesIsNotWaitedFor_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("missing") << m_Dir.filePath(QStringLiteral("no-such-tool"));
    QTest::newRow("ends at once") << QStringLiteral("/bin/true");
}

void TestMainAreaX11::toolThatNeverComesIsNotWaitedFor()
{
    QFETCH(QString, program);
    CCorrectionToolSetup setup = MainAreaWidget::ToolSetup();
    setup.program = program;
    MainAreaWidget::SetToolSetup(setup);
    QElapsedTimer timer;
    timer.start();
    Build(0);
    QTRY_VERIFY_WITH_TIMEOUT(m_Area->ToolMissingLine()->isVisibleTo(m_Area->TabWidget()->widget(6)),
                             2000);
    QVERIFY(timer.elapsed() < 2000);
    QVERIFY(!m_Area->ToolContainer());
    QCOMPARE(m_Area->TabWidget()->widget(6)->objectName(), QStringLiteral("tabWrp"));
    QCOMPARE(m_Area->ToolWindow(), quintptr(0));
    m_Store->m_CurrentMainTab = 6;
    m_Area->UpdateView();
    QTRY_VERIFY(m_Area->ToolMissingLine()->isVisible());
}

// A tool that runs but never names its window: the window stays live
// while the wait runs on the clock, and its end gives the page's line.
void TestMainAreaX11::silentToolWaitsOnTheClock()
{
    qputenv("FAKETOOL_SILENT", "1");
    platform::ScopedTestClock clock;
    QElapsedTimer timer;
    timer.start();
    Build(0);
    QVERIFY(WaitForLine(QStringLiteral("secret yes")));
    QVERIFY(timer.elapsed() < 5000);
    QVERIFY(!m_Area->ToolMissingLine()->isVisibleTo(m_Area->TabWidget()->widget(6)));
    clock.Run(9999);
    QVERIFY(!m_Area->ToolMissingLine()->isVisibleTo(m_Area->TabWidget()->widget(6)));
    clock.Run(1);
    QVERIFY(m_Area->ToolMissingLine()->isVisibleTo(m_Area->TabWidget()->widget(6)));
    QVERIFY(!m_Area->ToolContainer());
    delete m_Window;
    m_Window = nullptr;
    m_Area = nullptr;
}

// File > Exit ends the tool; showing its page again starts and embeds a
// new one, once per show: a tool that keeps failing is not started in a
// loop.
void TestMainAreaX11::endedToolStartsAgainOnItsPage()
{
    Build(0);
    QTRY_VERIFY_WITH_TIMEOUT(m_Area->ToolContainer(), 10000);
    PJ_LIST_SELECTION_INFO one;
    one.id = AddProjector(QStringLiteral("192.168.0.10"));
    m_Store->m_ProjectorListSelection = {one};
    m_Store->m_CurrentMainTab = 2;
    m_Area->UpdateView();
    const qint64 first = m_Area->ToolProcess()->processId();
    QVERIFY(winmsg::PostNamed(m_Area->ToolWindow(), "FAKETOOL_Exit", 0, 0));
    QTRY_VERIFY_WITH_TIMEOUT(!m_Area->ToolContainer(), 10000);
    QCOMPARE(m_Area->ToolWindow(), quintptr(0));
    QCOMPARE(m_Area->TabWidget()->widget(6)->objectName(), QStringLiteral("tabWrp"));
    QCOMPARE(Lines().filter(QStringLiteral("args ")).size(), 1);

    m_Store->m_CurrentMainTab = 6;
    m_Area->UpdateView();
    QTRY_VERIFY_WITH_TIMEOUT(m_Area->ToolContainer(), 10000);
    QVERIFY(m_Area->ToolProcess()->processId() != first);
    QCOMPARE(m_Area->TabWidget()->widget(6), m_Area->ToolContainer());
    QCOMPARE(m_Area->TabWidget()->currentIndex(), 6);
    QCOMPARE(m_Store->m_CorrectionToolWindow, m_Area->ToolWindow());
    QCOMPARE(Lines().filter(QStringLiteral("args ")).size(), 2);
    // The new tool is told the projector still selected.
    const QString lumora = QString::number(m_Window->winId());
    QVERIFY(WaitForLine(QStringLiteral("msg WRP4 3232235530 %1 %1").arg(lumora)));
    // The tool records each message as it handles it; the two may come in
    // either order through the X server.
    QVERIFY(WaitForLine(QStringLiteral("msg WRP4_VisibleState 1 0 %1").arg(lumora)));
    QCOMPARE(Lines().filter(QStringLiteral("msg WRP4 3232235530")).size(), 2);

    // From now on every start fails at once.
    qputenv("FAKETOOL_EXIT", "1");
    m_Store->m_CurrentMainTab = 2;
    m_Area->UpdateView();
    QVERIFY(winmsg::PostNamed(m_Area->ToolWindow(), "FAKETOOL_Exit", 0, 0));
    QTRY_VERIFY_WITH_TIMEOUT(!m_Area->ToolContainer(), 10000);
    for (int show = 1; show <= 2; ++show) {
        m_Store->m_CurrentMainTab = 6;
        m_Area->UpdateView();
        QTRY_VERIFY_WITH_TIMEOUT(m_Area->ToolMissingLine()->isVisible(), 5000);
        QTest::qWait(200);
        QCOMPARE(Lines().filter(QStringLiteral("args ")).size(), 2 + show);
        m_Store->m_CurrentMainTab = 2;
        m_Area->UpdateView();
    }
    QVERIFY(!m_Area->ToolContainer());
}

// The tool's menus open where its page lies on the screen, also after
// Lumora's window has moved.
void TestMainAreaX11::toolMenuOpensOverItsPage()
{
    Build(0);
    QTRY_VERIFY_WITH_TIMEOUT(m_Area->ToolContainer(), 10000);
    m_Store->m_CurrentMainTab = 6;
    m_Area->UpdateView();
    QTRY_VERIFY(m_Area->ToolContainer()->isVisible());
    for (const QPoint& place : {QPoint(40, 30), QPoint(700, 300)}) {
        m_Window->move(place);
        QTRY_COMPARE(m_Window->pos(), place);
        QTest::qWait(50);
        const int mark = Lines().size();
        QVERIFY(winmsg::PostNamed(m_Area->ToolWindow(), "FAKETOOL_OpenMenu", 0, 0));
        QStringList menu;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(menu = Lines().mid(mark).filter(QRegularExpression(QStringLiteral("^menu "))))
                 .isEmpty(),
            5000);
        const QStringList parts = menu.first().split(QLatin1Char(' '));
        QCOMPARE(parts.size(), 5);
        const QRect opened(parts[1].toInt(), parts[2].toInt(), parts[3].toInt(), parts[4].toInt());
        const QRect page(m_Area->ToolContainer()->mapToGlobal(QPoint(0, 0)),
                         m_Area->ToolContainer()->size());
        // Just below the File title in the tool's top-left corner.
        QVERIFY2(page.contains(opened.topLeft()),
                 qPrintable(QStringLiteral("menu at %1,%2, page at %3,%4")
                                .arg(opened.x())
                                .arg(opened.y())
                                .arg(page.x())
                                .arg(page.y())));
        QVERIFY(opened.left() - page.left() < 100);
        QVERIFY(opened.top() - page.top() < 100);
    }
}

// A window of another client titled as the tool's, even one that claims
// the tool's process, is never embedded: only the window the started tool
// names on its standard output is.
void TestMainAreaX11::strangerWindowIsNotEmbedded()
{
    QProcess stranger;
    stranger.start(QCoreApplication::applicationDirPath() + QStringLiteral("/xstranger"),
                   {QStringLiteral("window"), QStringLiteral("<Warpline 4 Lumora>"),
                    QString::number(QCoreApplication::applicationPid())});
    QVERIFY(stranger.waitForReadyRead(5000));
    const quintptr strangerWindow = quintptr(stranger.readLine().trimmed().toULongLong());
    QVERIFY(strangerWindow != 0);
    QCOMPARE(winmsg::WindowProcessId(strangerWindow), QCoreApplication::applicationPid());

    Build(0);
    QTRY_VERIFY_WITH_TIMEOUT(m_Area->ToolContainer(), 10000);
    QVERIFY(m_Area->ToolWindow() != strangerWindow);
    QVERIFY(Lines().contains(QStringLiteral("window %1").arg(m_Area->ToolWindow())));
    QCOMPARE(m_Store->m_CorrectionToolWindow, m_Area->ToolWindow());
    stranger.closeWriteChannel();
    QVERIFY(stranger.waitForFinished(5000));
}

// Once the tool's process has ended its window id is nobody's: nothing is
// posted to it any more.
void TestMainAreaX11::endedToolIsForgotten()
{
    Build(0);
    QTRY_VERIFY_WITH_TIMEOUT(m_Area->ToolWindow() != 0, 10000);
    ToolProcess* tool = m_Area->ToolProcess();
    tool->kill();
    QVERIFY(tool->waitForFinished(5000));
    QTRY_COMPARE_WITH_TIMEOUT(m_Area->ToolWindow(), quintptr(0), 5000);
    QCOMPARE(m_Store->m_CorrectionToolWindow, quintptr(0));
}

QTEST_MAIN(TestMainAreaX11)
#include "tst_mainarea_x11.moc"
