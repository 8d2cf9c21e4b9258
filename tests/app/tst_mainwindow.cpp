#include <QLabel>
#include <QLibraryInfo>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

#include "../store/LayoutTestSupport.h"
#include "ScriptedPrompt.h"
#include "StoreTestSupport.h"

#include "app/ButtonAreaWidget.h"
#include "app/LumoraMain.h"
#include "app/LumoraMainWindow.h"
#include "app/MainAreaWidget.h"
#include "app/ProjectorSelectAreaWidget.h"
#include "autoadjust/ControlAreaWidget.h"
#include "core/TransportLog.h"
#include "model/ProjectorData.h"
#include "platform/Clock.h"
#include "platform/UserFolders.h"
#include "requests/DataFunctions.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/OptionSettings.h"
#include "store/ProjectorGroup.h"
#include "widgets/QTreeWidgetEx.h"

// The main window on the offscreen platform, each test function with a
// per-user folder of its own: construction and its early stop, the demo
// list, the log commands, the timers, the area geometry, the tab slots,
// the close, and the start-up function with its single-instance check and
// profile error.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void demoStartBuildsDemoList();
    void demoKeepsListWithEnabledRecord();
    void demoFillsOnlyItsGroupsOverDisabledList();
    void demoListOutlivesRunWithoutClose();
    void logCommands_data();
    void logCommands();
    void refreshInterval_data();
    void refreshInterval();
    void resizePlacesAreas();
    void firstShowRefreshesOnce();
    void tabSlots();
    void closeWritesLayoutList();
    void addProjectorsStopsAt2000();
    void unusableLayoutListIsReported_data();
    void unusableLayoutListIsReported();
    void missingProfileStopsEarly();
    void runWithoutProfileExitsOne();
    void runWithRelativeHomeExitsOne();
    void runAsLaterStartExitsAtOnce();
    void toolkitCatalogue_data();
    void toolkitCatalogue();

private:
    CMainWindowSetup Setup(const QStringList& arguments) const;
    QString LayoutPath() const { return CLumoraData::GetLayoutListPath(); }

    std::unique_ptr<CTestHome> m_Home;
};

CMainWindowSetup TestMainWindow::Setup(const QStringList& arguments) const
{
    CMainWindowSetup setup;
    setup.arguments = QStringList{QStringLiteral("Lumora")} + arguments;
    setup.profilePath = ShippedProfilePath();
    setup.designStylePath = QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/DesignStyle.xml");
    return setup;
}

void TestMainWindow::init()
{
    m_Home = std::make_unique<CTestHome>();
    QVERIFY(m_Home->IsValid());
    // The fake correction tool lies beside the tests; these windows start
    // none (tst_mainarea_x11 embeds it).
    CCorrectionToolSetup tool;
    tool.program = QStringLiteral("/nonexistent/Warpline4");
    MainAreaWidget::SetToolSetup(tool);
}

void TestMainWindow::cleanup()
{
    m_Home.reset();
}

// The first start in demo mode: the title, sixteen records, three layouts
// of four in the first slots of default layouts, four ungrouped records,
// and every connection of both tables made.
void TestMainWindow::demoStartBuildsDemoList()
{
    CScriptedPrompt prompt;
    LumoraMainWindow window(Setup({QStringLiteral("/DEMO")}));
    QVERIFY(window.IsProfileLoaded());
    QCOMPARE(window.windowTitle(), QStringLiteral("Lumora (DEMO)"));
    QCOMPARE(window.AreaConnectionCount(), 100);
    QCOMPARE(window.ConstructorConnectionCount(), 15);
    QVERIFY(prompt.messages.isEmpty());

    CLumoraData* data = window.Data();
    QCOMPARE(data->GetProjectorIds(false),
             (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    for (int id = 1; id <= 16; ++id) {
        const CProjectorData* record = data->GetProjector(id);
        QCOMPARE(record->m_Address, QStringLiteral("192.168.0.%1").arg(id));
        QCOMPARE(record->m_PortText, QStringLiteral("7142"));
        QCOMPARE(record->m_DeviceType, 0);
        QCOMPARE(record->m_LanType, 1);
        QVERIFY(record->m_Enabled);
        QVERIFY(!record->m_SettingName.isEmpty());
        // The refresh of the new records reached the demo data.
        QVERIFY(record->m_DemoFilled);
        QCOMPARE(record->m_GroupList.isEmpty(), id > 12);
    }
    const QList<QPoint> cells{{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}, {10, 0}};
    for (int g = 0; g < 3; ++g) {
        const CProjectorGroup* group =
            data->FindGroupByPath(QStringLiteral("Layout-%1").arg(g + 1));
        QVERIFY(group);
        const int first = g * 4 + 1;
        QCOMPARE(group->m_Members->keys(), (QList<int>{first, first + 1, first + 2, first + 3}));
        QCOMPARE(group->m_Layout->m_ProjectorIds,
                 (QList<int>{first, first + 1, first + 2, first + 3, -1, -1}));
        QCOMPARE(group->m_Layout->m_Cells, cells);
        QCOMPARE(group->m_Layout->m_Orientation, 0);
    }
    QCOMPARE(data->GetNamedGroupCount(), 3);
    // The records were written at once.
    QVERIFY(ReadUtf16(LayoutPath()).contains(QLatin1String("192.168.0.16")));
}

// A loaded list with an enabled record gets no demo projectors.
void TestMainWindow::demoKeepsListWithEnabledRecord()
{
    {
        const auto store = MakeStore();
        QVERIFY(store->AddProjector(QStringLiteral("Hall"), 0, 1, QStringLiteral("10.0.0.5"),
                                    QStringLiteral("7142"), true, QString()));
        QCOMPARE(store->SaveLayoutList(), 0);
    }
    LumoraMainWindow window(Setup({QStringLiteral("/DEMO")}));
    QCOMPARE(window.Data()->GetProjectorCount(), 1);
    QVERIFY(!window.Data()->FindGroupByPath(QStringLiteral("Layout-1")));
}

// Over a list whose records are all disabled the demo records are added
// after them and fill the demo groups; the loaded group keeps its layout.
void TestMainWindow::demoFillsOnlyItsGroupsOverDisabledList()
{
    QList<int> hallSlots;
    QList<QPoint> hallCells;
    {
        const auto store = MakeStore();
        for (int k = 1; k <= 2; ++k)
            QVERIFY(store->AddProjector(QString(), 0, 1, QStringLiteral("10.0.0.%1").arg(k),
                                        QStringLiteral("7142"), false, QString()));
        const int hall = store->AddGroup(QStringLiteral("Hall"));
        QVERIFY(hall > 0);
        store->m_PlacementIds = {1, 2};
        QCOMPARE(store->AddSelectedProjectorsToGroup(QStringLiteral("Hall")), 0);
        CGroupLayout* layout = store->GetGroup(hall)->m_Layout;
        layout->m_ProjectorIds = {2, 1, -1, -1, -1, -1};
        layout->m_Cells[0] = QPoint(4, 6);
        layout->m_Cells[1] = QPoint(8, 2);
        hallSlots = layout->m_ProjectorIds;
        hallCells = layout->m_Cells;
        QCOMPARE(store->SaveLayoutList(), 0);
    }
    LumoraMainWindow window(Setup({QStringLiteral("/DEMO")}));
    CLumoraData* data = window.Data();
    QCOMPARE(data->GetProjectorCount(), 18);
    const CProjectorGroup* hall = data->FindGroupByPath(QStringLiteral("Hall"));
    QVERIFY(hall);
    QCOMPARE(hall->m_Layout->m_ProjectorIds, hallSlots);
    QCOMPARE(hall->m_Layout->m_Cells, hallCells);
    const CProjectorGroup* first = data->FindGroupByPath(QStringLiteral("Layout-1"));
    QVERIFY(first);
    QCOMPARE(first->m_Layout->m_ProjectorIds, (QList<int>{3, 4, 5, 6, -1, -1}));
    const CProjectorGroup* third = data->FindGroupByPath(QStringLiteral("Layout-3"));
    QCOMPARE(third->m_Layout->m_ProjectorIds, (QList<int>{11, 12, 13, 14, -1, -1}));
}

// A demo run that ends without the window's close (Ctrl+C in the terminal,
// the display gone) leaves layout.lst as the run wrote it: the demo list is
// on disk with its layouts and memberships before the close, and the next
// start shows the three layouts instead of an empty pane.
void TestMainWindow::demoListOutlivesRunWithoutClose()
{
    {
        // Destroyed without a close: nothing is saved on the way out.
        LumoraMainWindow first(Setup({QStringLiteral("/DEMO")}));
        QVERIFY(first.Data()->FindGroupByPath(QStringLiteral("Layout-3")));
    }
    const QString written = ReadUtf16(LayoutPath());
    QVERIFY(written.contains(QLatin1String("003=\"Layout-3\"")));
    QVERIFY(written.contains(QLatin1String("Proj002=5,6,7,8,-1,-1,")));

    LumoraMainWindow second(Setup({QStringLiteral("/DEMO")}));
    CLumoraData* data = second.Data();
    QCOMPARE(data->GetProjectorCount(), 16);
    QCOMPARE(data->GetNamedGroupCount(), 3);
    for (int g = 0; g < 3; ++g) {
        const CProjectorGroup* group =
            data->FindGroupByPath(QStringLiteral("Layout-%1").arg(g + 1));
        QVERIFY(group);
        const int first = g * 4 + 1;
        const QList<int> members{first, first + 1, first + 2, first + 3};
        QCOMPARE(group->m_Members->keys(), members);
        QCOMPARE(group->m_Layout->m_ProjectorIds, members + QList<int>({-1, -1}));
        for (const int id : members)
            QVERIFY(data->GetProjector(id)->m_GroupList.contains(group->m_Id));
    }
    for (int id = 13; id <= 16; ++id)
        QVERIFY(data->GetProjector(id)->m_GroupList.isEmpty());

    second.show();
    QCOMPARE(second.ProjectorSelectArea()->Tree()->topLevelItemCount(), 3);
    const QLabel* none =
        second.ProjectorSelectArea()->findChild<QLabel*>(QStringLiteral("labelNoProjector"));
    QVERIFY(none);
    QVERIFY(none->isHidden());
}

// Commands 179 and 180 carry the option record's log folder and switch as
// the command line left them; the request layer hands them to the log.
void TestMainWindow::logCommands_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("explicitFolder");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("no /LOG") << QStringList() << false << false;
    QTest::newRow("no /LOG, demo") << QStringList{QStringLiteral("/DEMO")} << false << false;
    QTest::newRow("/LOG=dir") << QStringList{QStringLiteral("/LOG=%1")} << true << true;
    QTest::newRow("/LOG=dir, demo")
        << QStringList{QStringLiteral("/LOG=%1"), QStringLiteral("/DEMO")} << true << true;
    QTest::newRow("/LOG") << QStringList{QStringLiteral("/LOG")} << false << true;
}

void TestMainWindow::logCommands()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, explicitFolder);
    QFETCH(bool, enabled);

    const QString folder = m_Home->FilePath(QStringLiteral("logs"));
    for (QString& argument : arguments)
        argument = argument.contains(QLatin1String("%1")) ? argument.arg(folder) : argument;
    LumoraMainWindow window(Setup(arguments));
    const QString expected = explicitFolder ? folder : platform::LumoraUserFolder();
    QCOMPARE(window.Data()->m_OptionSettings->m_strSaveLogPath, expected);
    QCOMPARE(window.Data()->m_OptionSettings->m_bSaveLog, enabled);
    CTransportLog* log = window.DataFunctions()->GetTransportLog();
    QCOMPARE(log->GetLogPath(), expected);
    QCOMPARE(log->IsLogEnabled(), enabled);
}

// The refresh timer repeats every interval of minutes, at least one; it
// runs only with the switch on, and the close stops it.
void TestMainWindow::refreshInterval_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("interval");

    QTest::newRow("5 minutes") << 5 << true << 300000;
    QTest::newRow("0 minutes") << 0 << true << 60000;
    QTest::newRow("-1 minutes") << -1 << true << 60000;
    QTest::newRow("switch off") << 1 << false << 60000;
}

void TestMainWindow::refreshInterval()
{
    QFETCH(int, minutes);
    QFETCH(bool, automatic);
    QFETCH(int, interval);

    CMainWindowSetup setup = Setup({});
    setup.prepareStore = [=](CLumoraData& data) {
        data.m_OptionSettings->m_nAutoUpdateInterval = minutes;
        data.m_OptionSettings->m_bAutoUpdate = automatic;
    };
    LumoraMainWindow window(setup);
    platform::ClockTimer* timer = window.RefreshTimer();
    QVERIFY(timer);
    QCOMPARE(timer->interval(), interval);
    QVERIFY(!timer->isSingleShot());
    QCOMPARE(timer->isActive(), automatic);

    // The other four: single-shot, idle, their lengths.
    QCOMPARE(window.UpdateDelayTimer()->interval(), 1000);
    QCOMPARE(window.MidFlowTimer()->interval(), 5000);
    QCOMPARE(window.DelayRequestTimer()->interval(), 2000);
    QCOMPARE(window.ResizeTimer()->interval(), 100);
    for (platform::ClockTimer* other : {window.UpdateDelayTimer(), window.MidFlowTimer(),
                                        window.DelayRequestTimer(), window.ResizeTimer()}) {
        QVERIFY(other->isSingleShot());
        QVERIFY(!other->isActive());
    }

    window.show();
    window.close();
    QVERIFY(!timer->isActive());
}

// The four areas follow the window's size.
void TestMainWindow::resizePlacesAreas()
{
    LumoraMainWindow window(Setup({}));
    QCOMPARE(window.size(), QSize(1280, 747));
    QCOMPARE(window.minimumSize(), QSize(1280, 747));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(1400, 900);
    QTRY_COMPARE(window.ProjectorSelectArea()->size(), QSize(294, 896));
    QCOMPARE(window.ButtonArea()->geometry(), QRect(296, 2, 1102, 41));
    QCOMPARE(window.ControlArea()->geometry(), QRect(296, 826, 1102, 72));
    QCOMPARE(window.MainArea()->geometry(), QRect(296, 43, 1102, 783));
    QVERIFY(window.ResizeTimer()->isActive());
}

// The first show refreshes every projector once, with one request, just
// after the show (the window appears before thousands of read-outs are
// queued); a later show does not.
void TestMainWindow::firstShowRefreshesOnce()
{
    platform::TestClock clock;
    platform::Clock::SetInstance(&clock);
    struct Uninstall
    {
        ~Uninstall() { platform::Clock::SetInstance(nullptr); }
    } uninstall;
    LumoraMainWindow window(Setup({QStringLiteral("/DEMO")}));
    QSignalSpy timing(window.DataFunctions(), &CDataFunctions::UpdateTiming);
    window.show();
    QCoreApplication::processEvents();
    QCOMPARE(timing.count(), 0);
    clock.Advance(1);
    QCOMPARE(timing.count(), 16);
    for (const QList<QVariant>& notice : timing)
        QCOMPARE(notice.at(0).toInt(), 1);
    // The tree shows the list once it is shown.
    // The three demo layouts with four projectors each; ungrouped records
    // have no item.
    QTreeWidget* tree = window.ProjectorSelectArea()->Tree();
    QCOMPARE(tree->topLevelItemCount(), 3);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Layout-1"));
    QCOMPARE(tree->topLevelItem(0)->childCount(), 4);
    const QTreeWidgetItem* first = tree->topLevelItem(0)->child(0);
    QCOMPARE(first->text(1), QStringLiteral("Layout-1\\") + first->text(0));
    QCOMPARE(first->text(2), QStringLiteral("1"));

    window.showMinimized();
    window.showNormal();
    QCoreApplication::processEvents();
    clock.Advance(1000);
    QCOMPARE(timing.count(), 16);
}

// The page tabs and buttons store the page; a tab change refreshes the
// selected projectors with one request, and nothing without a selection.
void TestMainWindow::tabSlots()
{
    LumoraMainWindow window(Setup({QStringLiteral("/DEMO")}));
    window.show();
    QSignalSpy timing(window.DataFunctions(), &CDataFunctions::UpdateTiming);

    emit window.ButtonArea()->OnTabChangeButtonClicked(3);
    QCOMPARE(window.Data()->m_CurrentMainTab, 3);
    QCOMPARE(timing.count(), 0);

    emit window.MainArea()->OnTabChanged(5);
    QCOMPARE(window.Data()->m_CurrentMainTab, 5);
    QCOMPARE(timing.count(), 0);

    PJ_LIST_SELECTION_INFO first;
    first.id = 2;
    PJ_LIST_SELECTION_INFO second;
    second.id = 7;
    window.Data()->m_ProjectorListSelection = {first, second};
    emit window.MainArea()->OnTabChanged(1);
    QCOMPARE(window.Data()->m_CurrentMainTab, 1);
    QCOMPARE(timing.count(), 2);
    QCOMPARE(timing.at(0).at(3).toInt(), 2);
    QCOMPARE(timing.at(1).at(3).toInt(), 7);
}

// The close saves the list even when nothing changed.
void TestMainWindow::closeWritesLayoutList()
{
    LumoraMainWindow window(Setup({QStringLiteral("/DEMO")}));
    window.show();
    QVERIFY(QFile::remove(LayoutPath()));
    window.close();
    const QString written = ReadUtf16(LayoutPath());
    QVERIFY(written.contains(QLatin1String("192.168.0.16")));
    QVERIFY(written.contains(QLatin1String("Layout-3")));
}

// The 2000th record is the last: the next template gives one message and
// no record; what was created is saved. (No refresh: outside demo mode it
// would go to the network.)
void TestMainWindow::addProjectorsStopsAt2000()
{
    LumoraMainWindow window(Setup({}));
    CLumoraData* data = window.Data();
    for (int k = 1; k < 2000; ++k)
        QVERIFY(data->AddProjector(QString(), 0, 1,
                                   QStringLiteral("127.1.%1.%2").arg(k / 250).arg(k % 250),
                                   QStringLiteral("7142"), true, QString()));
    QMap<int, CProjectorData*> templates;
    for (int k = 0; k < 3; ++k) {
        auto* record = new CProjectorData(data->m_ProfileList, 0);
        record->m_LanType = 1;
        record->m_Address = QStringLiteral("127.2.0.%1").arg(k + 1);
        record->m_PortText = QStringLiteral("7142");
        record->m_Enabled = true;
        templates.insert(k, record);
    }
    CScriptedPrompt prompt;
    QCOMPARE(window.f_AddProjectors(&templates, false), 0);
    qDeleteAll(templates);
    QCOMPARE(data->GetProjectorCount(), 2000);
    QCOMPARE(data->GetProjector(2000)->m_Address, QStringLiteral("127.2.0.1"));
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(prompt.messages.first().message,
             QStringLiteral("Up to 2000 settings can be entered."));
    QCOMPARE(prompt.messages.first().icon, int(QMessageBox::Warning));
    QVERIFY(ReadUtf16(LayoutPath()).contains(QLatin1String("127.2.0.1")));
    QVERIFY(!ReadUtf16(LayoutPath()).contains(QLatin1String("127.2.0.2")));
}

// A foreign or an invalid layout.lst gives one warning that names the kept
// file; the start goes on with an empty list.
void TestMainWindow::unusableLayoutListIsReported_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");

    QTest::newRow("foreign") << QByteArray("[Header Info]\r\nMagicCode=OTHER-PROGRAM\r\n")
                             << QStringLiteral("The file format is corrupted.");
    QTest::newRow("invalid")
        << FamilyHeader() + "[Setting 001]\r\nSettingName=P1\r\nDeviceType=LAN\r\nLanType=IP\r\n"
                            "IPAddress=10.0.0.1\r\nLanPort=7142\r\nEnabled=True\r\nGroupList=1\r\n"
                            "[Group]\r\n001=\"A\"\r\n"
        << QStringLiteral("The projector list was deleted because loading the layout list "
                          "failed.");
}

void TestMainWindow::unusableLayoutListIsReported()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, text);

    QVERIFY(WriteText(LayoutPath(), content));
    CScriptedPrompt prompt;
    LumoraMainWindow window(Setup({}));
    QCOMPARE(prompt.messages.size(), 1);
    const CMessageRequest& message = prompt.messages.first();
    QCOMPARE(message.title, QStringLiteral("Lumora"));
    QCOMPARE(message.icon, int(QMessageBox::Warning));
    QVERIFY2(message.message.startsWith(text), qPrintable(message.message));
    QVERIFY2(message.message.contains(LayoutPath() + QStringLiteral(".bak")),
             qPrintable(message.message));
    QCOMPARE(ReadBytes(LayoutPath() + QStringLiteral(".bak")), content);
    QCOMPARE(window.Data()->GetProjectorCount(), 0);
}

// Without a model profile only the store exists.
void TestMainWindow::missingProfileStopsEarly()
{
    CMainWindowSetup setup = Setup({});
    setup.profilePath = m_Home->FilePath(QStringLiteral("missing/Profile.ini"));
    LumoraMainWindow window(setup);
    QVERIFY(!window.IsProfileLoaded());
    QVERIFY(window.Data());
    QVERIFY(!window.DataFunctions());
    QVERIFY(!window.ProjectorSelectArea());
    QVERIFY(!window.RefreshTimer());
    QVERIFY(!QFile::exists(LayoutPath()));
}

// No Profile.ini: the critical box through the seam, exit code 1, and the
// instance socket is gone afterwards.
void TestMainWindow::runWithoutProfileExitsOne()
{
    CScriptedPrompt prompt;
    CLumoraStartup startup;
    startup.instanceSocket = m_Home->FilePath(QStringLiteral("Lumora"));
    startup.window = Setup({});
    startup.window.profilePath = m_Home->FilePath(QStringLiteral("missing/Profile.ini"));
    bool shown = false;
    startup.onShown = [&shown](LumoraMainWindow&) { shown = true; };
    QCOMPARE(f_RunLumora(startup), 1);
    QVERIFY(!shown);
    QCOMPARE(prompt.criticals.size(), 1);
    QCOMPARE(prompt.criticals.first().title, QStringLiteral("Lumora"));
    QCOMPARE(prompt.criticals.first().text, QStringLiteral("Profile read failed."));
    QVERIFY(!QFile::exists(startup.instanceSocket));
}

// A relative HOME would give Lumora another user folder than the tool's:
// the start says so and ends with 1 before anything is read or listened on.
void TestMainWindow::runWithRelativeHomeExitsOne()
{
    CScriptedPrompt prompt;
    CLumoraStartup startup;
    startup.instanceSocket = m_Home->FilePath(QStringLiteral("Lumora"));
    startup.window = Setup({QStringLiteral("/DEMO")});
    bool shown = false;
    startup.onShown = [&shown](LumoraMainWindow&) { shown = true; };
    startup.runEventLoop = false;
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", "relative");
    const int result = f_RunLumora(startup);
    qputenv("HOME", home);
    QCOMPARE(result, 1);
    QVERIFY(!shown);
    QCOMPARE(prompt.criticals.size(), 1);
    QVERIFY2(prompt.criticals.first().text.contains(
                 QLatin1String("HOME is the relative path \"relative\"")),
             qPrintable(prompt.criticals.first().text));
    QVERIFY(!QFile::exists(startup.instanceSocket));
}

// A running instance answers: the start ends with 0 before any window or
// file exists.
void TestMainWindow::runAsLaterStartExitsAtOnce()
{
    QLocalServer first;
    const QString socket = m_Home->FilePath(QStringLiteral("Lumora"));
    QVERIFY(first.listen(socket));

    CScriptedPrompt prompt;
    CLumoraStartup startup;
    startup.instanceSocket = socket;
    startup.window = Setup({QStringLiteral("/DEMO")});
    bool shown = false;
    startup.onShown = [&shown](LumoraMainWindow&) { shown = true; };
    startup.runEventLoop = false;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(f_RunLumora(startup), 0);
    QVERIFY(clock.elapsed() < 3000);
    QVERIFY(!shown);
    QVERIFY(!QFile::exists(LayoutPath()));
    QVERIFY(prompt.messages.isEmpty() && prompt.criticals.isEmpty());
    QVERIFY(first.isListening());
}

// The toolkit's catalogue per language: none for English, and the others
// are found in the toolkit's folder when the program's folder has none.
void TestMainWindow::toolkitCatalogue_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("file");

    QTest::newRow("English") << 0 << QString();
    QTest::newRow("Japanese") << 1 << QStringLiteral("qt_ja");
    QTest::newRow("French") << 3 << QStringLiteral("qt_fr");
    QTest::newRow("Chinese") << 7 << QStringLiteral("qt_zh_CN");
    QTest::newRow("German") << 2 << QStringLiteral("qt_ja");
}

void TestMainWindow::toolkitCatalogue()
{
    QFETCH(int, language);
    QFETCH(QString, file);

    QCOMPARE(f_ToolkitCatalogueName(language), file);
    if (file.isEmpty())
        return;
    QTranslator translator;
    QVERIFY2(translator.load(file, QLibraryInfo::location(QLibraryInfo::TranslationsPath)),
             "qttranslations5-l10n missing?");
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
