// The tool's side of the window messages with Lumora on a real X display:
// a fake Lumora window posts "WRP4" and the other messages, with the link's
// secret, to the tool's main window; a foreign X client (tests/support/
// xstranger) without it is not heard; the switch connects to the
// simulator after the receive timer's tick, keeps each projector's work in
// its work file, and the communication state goes back to Lumora's window.
// The tool's timers run on a test clock that the tests move.
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QWidget>
#include <QX11Info>
#include <QtTest>

#include <xcb/xcb.h>

#include <unistd.h>

#include "../../support/TestHelpers.h"
#include "../link/SendTestSupport.h"
#include "../link/ShellTestSupport.h"
#include "../model/PromptRecorder.h"
#include "../link/BoxAnswerer.h"
#include "platform/Clock.h"
#include "platform/winmsg/InProcessBackend.h"
#include "platform/winmsg/WinMsg.h"
#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/LumoraLink.h"
#include "warpline/link/QmsmsgShell.h"
#include "warpline/link/Qmsresource.h"
#include "warpline/link/ShellState.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/SaveCommands.h"
#include "warpline/model/UndoRedoLib.h"

namespace winmsg = platform::winmsg;

namespace {

// What reaches the fake Lumora window.
class LumoraInbox : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, long*) override
    {
        winmsg::Message posted;
        if (winmsg::DecodeNativeEvent(eventType, message, &posted) && posted.window == window &&
            posted.message == Qmsglobal::LinkMessages.CommunicationState)
            received << posted;
        return false;
    }
    winmsg::WindowHandle window = 0;
    QList<winmsg::Message> received;
};

constexpr quint64 kSecret = 0x0123456789abcdefULL;

// The foreign X client: another program on the display.
QString Stranger()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/xstranger");
}

// Posts as the stranger; secret "" sends none.
bool StrangerPost(winmsg::WindowHandle target, const char* name, quint32 wParam, quint32 lParam,
                  winmsg::WindowHandle sender, const QString& secret = QString())
{
    QStringList arguments{QStringLiteral("post"),  QString::number(target),
                          QLatin1String(name),     QString::number(wParam),
                          QString::number(lParam), QString::number(sender)};
    if (!secret.isEmpty())
        arguments << secret;
    return QProcess::execute(Stranger(), arguments) == 0;
}

QByteArray Fingerprint(const QString& path)
{
    QString copy = path;
    Qmsglobal::SaveDataFiles(copy);
    return sendtest::ReadAll(path);
}

} // namespace

class tst_warplink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void addressTexts_data();
    void addressTexts();
    void fullTableReusesTheOldestEntry();
    void switchConnectsAfterTheTick();
    void messagesWithinOneTickMakeOneSwitch();
    void demoLumoraOpensNoConnection();
    void workFilesFollowTheProjector();
    void unreadableWorkFile_data();
    void unreadableWorkFile();
    void strangersAreNotHeard();
    void withoutASecretNothingIsLumoras();
    void secretLineAndAnnouncement();
    void closeDialogClosesTheMessageBox();
    void inputChangeLeavesMarkerMode();
    void markerTimersRunOnTheClock();
    void escapeIsInjectedOnce();

private:
    void Post(const char* name, quint32 wParam, quint32 lParam);
    // Posts a visible state and waits until the tool has read it, so that
    // everything posted before has been read too.
    void Sync(bool visible);
    // Posts "WRP4" for the address and waits until the tool has read it.
    void PostSwitch(quint32 address);
    // Maps a window and waits for its exposure: every event the display
    // queued for this process before, other clients' included, has been
    // handled then.
    void Flush();

    std::unique_ptr<platform::ScopedTestClock> m_Clock;
    std::unique_ptr<shelltest::Bench> m_Bench;
    std::unique_ptr<PromptRecorder> m_Prompt;
    std::unique_ptr<frmImage> m_Tool;
    std::unique_ptr<QWidget> m_Lumora;
    LumoraInbox m_Inbox;
    winmsg::WindowHandle m_LumoraWindow = 0;
    QTemporaryDir m_Dir;
};

void tst_warplink::initTestCase()
{
    sendtest::Home();
    QVERIFY(m_Dir.isValid());
    qApp->installNativeEventFilter(&m_Inbox);
}

void tst_warplink::init()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    ResetCorrectionModel(3);
    m_Clock = std::make_unique<platform::ScopedTestClock>();
    m_Bench = std::make_unique<shelltest::Bench>();
    sendtest::ModelFor(3);
    m_Prompt = std::make_unique<PromptRecorder>();
    Qmsglobal::Settings.IPAddress.clear();
    Qmsglobal::ResetLink();
    Qmsglobal::BusyCount = 0;
    UndoRedoLib::CreateUndoList();
    Qmsglobal::SetLinkSecret(kSecret);
    m_Lumora = std::make_unique<QWidget>();
    m_Lumora->setWindowTitle(QStringLiteral("Lumora"));
    m_Lumora->setGeometry(1300, 700, 200, 100);
    m_Lumora->show();
    m_LumoraWindow = winmsg::WindowHandle(m_Lumora->winId());
    m_Inbox.window = m_LumoraWindow;
    m_Inbox.received.clear();
    m_Tool = std::make_unique<frmImage>(nullptr);
    Qmsglobal::SetEditor(m_Tool.get());
    m_Tool->Window()->setGeometry(100, 100, 400, 300);
    m_Tool->Window()->show();
    m_Tool->SetWindowEnabled(false);
    m_Tool->StartLink();
    QVERIFY(QTest::qWaitForWindowExposed(m_Tool->Window()));
}

void tst_warplink::cleanup()
{
    m_Tool.reset();
    m_Lumora.reset();
    m_Prompt.reset();
    m_Bench.reset();
    m_Clock.reset();
    Qmsglobal::SetLinkSecret(0);
}

void tst_warplink::Post(const char* name, quint32 wParam, quint32 lParam)
{
    QVERIFY(
        winmsg::PostNamed(Qmsglobal::ToolWindow, name, wParam, lParam, m_LumoraWindow, kSecret));
}

void tst_warplink::Sync(bool visible)
{
    Qmsglobal::VisibleFlag = !visible;
    Post("WRP4_VisibleState", visible ? 1 : 0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(Qmsglobal::VisibleFlag, visible, 10000);
}

void tst_warplink::PostSwitch(quint32 address)
{
    Post("WRP4", address, quint32(m_LumoraWindow));
    Sync(Qmsglobal::VisibleFlag);
}

void tst_warplink::Flush()
{
    QWidget marker;
    marker.setGeometry(1300, 900, 20, 20);
    marker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&marker));
}

void tst_warplink::addressTexts_data()
{
    QTest::addColumn<quint32>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("first octet high") << 0xC0A8000Au << "192.168.0.10";
    QTest::newRow("loopback") << 0x7F000002u << "127.0.0.2";
    QTest::newRow("all ones") << 0xFFFFFFFFu << "255.255.255.255";
    QTest::newRow("zero") << 0u << "0.0.0.0";
}

void tst_warplink::addressTexts()
{
    QFETCH(quint32, number);
    QFETCH(QString, text);
    QCOMPARE(Qmsglobal::IpNumberToText(number), text);
    QCOMPARE(Qmsglobal::IpTextToNumber(text), number);
    // Texts that are no address give 0.
    for (const char* bad : {"", "1.2.3", "1.2.3.256", "a.b.c.d", "1.2.3.4.5", "-1.2.3.4"})
        QCOMPARE(Qmsglobal::IpTextToNumber(QString::fromLatin1(bad)), 0u);
}

void tst_warplink::fullTableReusesTheOldestEntry()
{
    Qmsglobal::ResetProjectorTable();
    for (int i = 1; i <= Qmsglobal::ProjectorTableSize; ++i)
        Qmsglobal::RegisterProjectorIp(QStringLiteral("10.0.%1.%2").arg(i / 256).arg(i % 256));
    QCOMPARE(Qmsglobal::ProjectorCount, qint16(1000));
    // Entry 1 used again, so entry 2 is the oldest; its work file and
    // history go with it.
    Qmsglobal::RegisterProjectorIp(QStringLiteral("10.0.0.1"));
    QVERIFY(Qmsglobal::ProjectorFound);
    QCOMPARE(Qmsglobal::CurrentProjectorEntry(), qint16(1));
    Qmsglobal::RegisterProjectorIp(QStringLiteral("10.0.0.1"));
    const QString oldWork = Qmsglobal::WorkFilePath(QStringLiteral("10.0.0.2"));
    QVERIFY(QDir().mkpath(Qmsglobal::WorkFolder()));
    QFile file(oldWork);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    UndoRedoLib::History(2).AddData(std::make_shared<clsUndoData>());
    QVERIFY(UndoRedoLib::History(2).undoCount() > 0);

    Qmsglobal::RegisterProjectorIp(QStringLiteral("10.9.9.9"));
    QVERIFY(!Qmsglobal::ProjectorFound);
    QCOMPARE(Qmsglobal::CurrentProjectorEntry(), qint16(2));
    QCOMPARE(Qmsglobal::CurrentProjectorSlot, qint16(2));
    QCOMPARE(Qmsglobal::ProjectorTableEntry(2), QStringLiteral("10.9.9.9"));
    QCOMPARE(Qmsglobal::ProjectorCount, qint16(1000));
    QVERIFY(!QFile::exists(oldWork));
    QCOMPARE(UndoRedoLib::History(2).undoCount(), 0);
    // The current entry is never the one that gives way.
    Qmsglobal::RegisterProjectorIp(QStringLiteral("10.9.9.10"));
    QCOMPARE(Qmsglobal::CurrentProjectorEntry(), qint16(3));
    QCOMPARE(Qmsglobal::ProjectorTableEntry(2), QStringLiteral("10.9.9.9"));
}

void tst_warplink::switchConnectsAfterTheTick()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (run under xvfb-run)");
    Sync(true);
    PostSwitch(0x7F000002u);
    QVERIFY(m_Tool->tmrReceive.isActive());
    m_Clock->Run(99);
    QVERIFY(Qmsglobal::Settings.IPAddress.isEmpty());
    m_Clock->Run(1);
    QCOMPARE(Qmsglobal::Settings.IPAddress, QStringLiteral("127.0.0.2"));
    QVERIFY(!m_Tool->tmrReceive.isActive());
    QCOMPARE(Qmsglobal::LumoraWindow, m_LumoraWindow);
    QVERIFY(m_Tool->IsWindowEnabled());
    QVERIFY(!m_Bench->projector.ReceivedFrames().isEmpty());
    QCOMPARE(Qmsmsg::PendingCommState, qint16(1));

    // The end of the user's next action reports it once, with the tool as sender.
    m_Tool->ReportCommunicationState();
    QTRY_COMPARE_WITH_TIMEOUT(m_Inbox.received.size(), 1, 10000);
    QCOMPARE(m_Inbox.received.at(0).wParam, 0x7F000002u);
    QCOMPARE(m_Inbox.received.at(0).lParam, 0u);
    QCOMPARE(m_Inbox.received.at(0).sender, Qmsglobal::ToolWindow);
    m_Tool->ReportCommunicationState();
    // A failed command: reported once with 1.
    Qmsmsg::PendingCommState = 3;
    m_Tool->ReportCommunicationState();
    QTRY_COMPARE_WITH_TIMEOUT(m_Inbox.received.size(), 2, 10000);
    QCOMPARE(m_Inbox.received.at(1).lParam, 1u);
    m_Tool->ReportCommunicationState();
    Sync(true);
    QCOMPARE(m_Inbox.received.size(), 2);

    // The same address again enables the window without a reconnection.
    m_Tool->SetWindowEnabled(false);
    m_Bench->projector.ClearReceived();
    Post("WRP4", 0x7F000002u, quint32(m_LumoraWindow));
    QTRY_VERIFY_WITH_TIMEOUT(m_Tool->IsWindowEnabled(), 10000);
    QVERIFY(!m_Tool->tmrReceive.isActive());
    QVERIFY(m_Bench->projector.ReceivedFrames().isEmpty());
}

void tst_warplink::messagesWithinOneTickMakeOneSwitch()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (run under xvfb-run)");
    // Hidden: the switch waits, so both messages come before its tick.
    Sync(false);
    Post("WRP4", 0x7F000003u, quint32(m_LumoraWindow));
    Post("WRP4", 0x7F000002u, quint32(m_LumoraWindow));
    Sync(false);
    QVERIFY(m_Tool->tmrReceive.isActive());
    QCOMPARE(Qmsglobal::ReceivedIpAddress, QStringLiteral("127.0.0.2"));
    // Ticks while the tool is hidden leave the switch waiting.
    m_Clock->Run(300);
    QVERIFY(Qmsglobal::Settings.IPAddress.isEmpty());
    QVERIFY(m_Tool->tmrReceive.isActive());
    Sync(true);
    m_Clock->Run(100);
    QCOMPARE(Qmsglobal::Settings.IPAddress, QStringLiteral("127.0.0.2"));
    QVERIFY(!m_Tool->tmrReceive.isActive());
    QCOMPARE(Qmsglobal::ProjectorCount, qint16(1));
    QCOMPARE(Qmsglobal::ProjectorTableEntry(1), QStringLiteral("127.0.0.2"));
}

// A "WRP4" from the proven Lumora that names no window comes from a demo:
// the tool follows the selection but never connects to its made-up
// address, and reports no state; the next one from a real Lumora connects.
void tst_warplink::demoLumoraOpensNoConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (run under xvfb-run)");
    Sync(true);
    Post("WRP4", 0x7F000002u, 0);
    Sync(true);
    QVERIFY(m_Tool->tmrReceive.isActive());
    m_Clock->Run(100);
    QCOMPARE(Qmsglobal::Settings.IPAddress, QStringLiteral("127.0.0.2"));
    QVERIFY(!m_Tool->tmrReceive.isActive());
    QVERIFY(m_Tool->IsWindowEnabled());
    QCOMPARE(Qmsglobal::LumoraWindow, winmsg::WindowHandle(0));
    // Every later action of the tool finds no connection to open.
    QVERIFY(!Qmsglobal::OpenProjector());
    Qmsmsg::PendingCommState = 3;
    m_Tool->ReportCommunicationState();
    Sync(true);
    Flush();
    QCOMPARE(m_Bench->projector.AcceptedCount(), 0);
    QVERIFY(m_Bench->projector.ReceivedFrames().isEmpty());
    QVERIFY(m_Inbox.received.isEmpty());

    // Lumora proper names its window: its selection is connected to.
    PostSwitch(0x7F000003u);
    m_Clock->Run(100);
    PostSwitch(0x7F000002u);
    m_Clock->Run(100);
    QCOMPARE(Qmsglobal::Settings.IPAddress, QStringLiteral("127.0.0.2"));
    QCOMPARE(Qmsglobal::LumoraWindow, m_LumoraWindow);
    QVERIFY(m_Bench->projector.AcceptedCount() > 0);
}

void tst_warplink::workFilesFollowTheProjector()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (run under xvfb-run)");
    pjsim::Projector second;
    QVERIFY(second.Listen(QHostAddress(QStringLiteral("127.0.0.3")), m_Bench->projector.Port()));
    second.State() = m_Bench->projector.State();
    const QString probe = m_Dir.filePath(QStringLiteral("probe.wr4"));
    const auto switchTo = [&](quint32 number, const QString& text) {
        PostSwitch(number);
        m_Clock->Run(100);
        QCOMPARE(Qmsglobal::Settings.IPAddress, text);
        QVERIFY(!m_Tool->tmrReceive.isActive());
    };
    Sync(true);
    switchTo(0x7F000002u, QStringLiteral("127.0.0.2"));
    const QByteArray reset = Fingerprint(probe);
    sendtest::ShapeCorrection();
    const QByteArray shapedA = Fingerprint(probe);
    QVERIFY(shapedA != reset);

    switchTo(0x7F000003u, QStringLiteral("127.0.0.3"));
    QVERIFY(QFile::exists(Qmsglobal::WorkFilePath(QStringLiteral("127.0.0.2"))));
    // A projector never seen before starts from the reset correction.
    QCOMPARE(Fingerprint(probe), reset);

    switchTo(0x7F000002u, QStringLiteral("127.0.0.2"));
    QCOMPARE(Fingerprint(probe), shapedA);
    // The user's file name is not the work file's.
    QVERIFY(!Qmsglobal::CurrentDataFile.contains(QStringLiteral("temp127")));

    // No projector: the window is disabled, A's work is kept at once, and
    // nothing is written for the empty address.
    QFile::remove(Qmsglobal::WorkFilePath(QStringLiteral("127.0.0.2")));
    PostSwitch(0);
    m_Clock->Run(100);
    QVERIFY(Qmsglobal::Settings.IPAddress.isEmpty());
    QVERIFY(!m_Tool->tmrReceive.isActive());
    QVERIFY(!m_Tool->IsWindowEnabled());
    QVERIFY(QFile::exists(Qmsglobal::WorkFilePath(QStringLiteral("127.0.0.2"))));
    switchTo(0x7F000003u, QStringLiteral("127.0.0.3"));
    QVERIFY(!QFile::exists(Qmsglobal::WorkFilePath(QString())));
    switchTo(0x7F000002u, QStringLiteral("127.0.0.2"));
    QCOMPARE(Fingerprint(probe), shapedA);
}

// A work file of projector 127.0.0.2 that cannot be read: cut inside a
// line, random bytes, empty, or holding a value out of range. The switch
// to it shows its box, naming the file, in a real modal loop closed by a
// key press; the projector gets the reset correction of its model from the
// shipped profile, never the correction of the projector the editor left;
// nothing is sent beyond what a switch to a readable work file sends; the
// file stays as it was, byte for byte.
void tst_warplink::unreadableWorkFile_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<quint32>("text");
    QTest::newRow("cut inside a line") << "cut" << 197u;
    QTest::newRow("random bytes") << "random" << 197u;
    QTest::newRow("empty") << "empty" << 197u;
    QTest::newRow("a value out of range") << "bad value" << 197u;
}

void tst_warplink::unreadableWorkFile()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (run under xvfb-run)");
    QFETCH(QString, damage);
    QFETCH(quint32, text);
    // Both simulators report the shipped profile's HL-E200.
    QCOMPARE(Profile::LoadProfile(false, true,
                                  QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/Profile.ini")),
             qint16(0));
    auto& state = m_Bench->projector.State();
    state.identity.modelCodes = {{0x13, 0x00, 0x10, 0xFF}};
    state.identity.modelName = QByteArrayLiteral("HL-E200");
    pjsim::Projector second;
    QVERIFY(second.Listen(QHostAddress(QStringLiteral("127.0.0.3")), m_Bench->projector.Port()));
    second.State() = state;
    Qmscom::AnswerTimeOut = 3000;
    Qmsglobal::Settings.LANTimeOut = 3000;
    Qmsresource::SetProgramFolder(QStringLiteral(LUMORA_BIN_DIR "/Tools"));
    QVERIFY(Qmsresource::LoadTextLibrary());
    const QString probe = m_Dir.filePath(QStringLiteral("probe.wr4"));
    const auto switchTo = [&](quint32 number, const QString& address) {
        PostSwitch(number);
        m_Clock->Run(100);
        QCOMPARE(Qmsglobal::Settings.IPAddress, address);
        QVERIFY(!m_Tool->tmrReceive.isActive());
    };
    const auto sentTo = [](const pjsim::Projector& projector) {
        return qMakePair(projector.ReceivedFrames(), projector.ReceivedTexts());
    };
    Sync(true);
    switchTo(0x7F000002u, QStringLiteral("127.0.0.2"));
    QCOMPARE(Qmsglobal::Settings.ModelName, QStringLiteral("HL-E200"));
    const QByteArray reset = Fingerprint(probe);
    sendtest::ShapeCorrection();
    switchTo(0x7F000003u, QStringLiteral("127.0.0.3"));
    sendtest::ShapeCorrection();
    Qmsglobal::CorrectionData->SetCorrectionParam(0, CorrectionKind::Position, 9, 9, false);
    Qmsglobal::CorrectionData->CalcAllPoints(false);
    const QByteArray shapedB = Fingerprint(probe);
    QVERIFY(shapedB != reset);
    // What a switch to a readable work file sends: the connection alone.
    m_Bench->projector.ClearReceived();
    switchTo(0x7F000002u, QStringLiteral("127.0.0.2"));
    const auto readable = sentTo(m_Bench->projector);
    QVERIFY(!readable.first.isEmpty());
    QCOMPARE(sendtest::CountFrames(readable.first, 0x03, 0xC1), 0);
    QVERIFY(sendtest::WarpFrames(readable.first).isEmpty());
    switchTo(0x7F000003u, QStringLiteral("127.0.0.3"));

    const QString work = Qmsglobal::WorkFilePath(QStringLiteral("127.0.0.2"));
    QByteArray bytes = sendtest::ReadAll(work);
    QVERIFY(bytes.size() > 1000);
    if (damage == QLatin1String("cut")) {
        int cut = bytes.size() / 2;
        while (cut < bytes.size() &&
               (bytes.at(cut) == '\r' || bytes.at(cut) == '\n' || bytes.at(cut - 1) == '\n'))
            ++cut;
        bytes.truncate(cut);
    } else if (damage == QLatin1String("random")) {
        QRandomGenerator random(81);
        for (char& byte : bytes)
            byte = char(random.bounded(256));
    } else if (damage == QLatin1String("empty")) {
        bytes.clear();
    } else {
        const int at = bytes.indexOf("SKEW1=");
        QVERIFY(at >= 0);
        bytes.replace(at, bytes.indexOf('\r', at) - at, "SKEW1=99999");
    }
    QVERIFY(WriteText(work, bytes));

    m_Bench->projector.ClearReceived();
    Qmsmsg::WidgetPrompt prompt;
    Qmsmsg::SetPrompt(&prompt);
    QStringList shown;
    {
        BoxAnswerer answerer(Qt::Key_Return);
        switchTo(0x7F000002u, QStringLiteral("127.0.0.2"));
        shown = answerer.texts;
    }
    Qmsmsg::SetPrompt(m_Prompt.get());
    QCOMPARE(shown, QStringList({Qmsresource::LoadText(text) + QStringLiteral("\n\n") + work}));
    QCOMPARE(Fingerprint(probe), reset);
    const auto unreadable = sentTo(m_Bench->projector);
    QCOMPARE(unreadable.first, readable.first);
    QCOMPARE(unreadable.second, readable.second);
    QCOMPARE(sendtest::ReadAll(work), bytes);
    // The other projector's work is still its own.
    switchTo(0x7F000003u, QStringLiteral("127.0.0.3"));
    QCOMPARE(Fingerprint(probe), shapedB);
    Qmsresource::FreeTextLibrary();
}

// Another X client knows the names and the windows but not the secret:
// naming Lumora's window in lParam and data32[2], or a window of its own
// that claims Lumora's process in _NET_WM_PID, gets it heard for nothing,
// and neither does a wrong secret.
void tst_warplink::strangersAreNotHeard()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (run under xvfb-run)");
    QVERIFY(QFile::exists(Stranger()));
    QProcess claimant;
    claimant.start(Stranger(), {QStringLiteral("window"), QStringLiteral("Lumora"),
                                QString::number(QCoreApplication::applicationPid())});
    QVERIFY(claimant.waitForReadyRead(5000));
    const winmsg::WindowHandle forged = claimant.readLine().trimmed().toULongLong();
    QVERIFY(forged != 0);
    QCOMPARE(winmsg::WindowProcessId(forged), QCoreApplication::applicationPid());

    Sync(true);
    const winmsg::WindowHandle tool = Qmsglobal::ToolWindow;
    const quint32 lumora = quint32(m_LumoraWindow);
    QVERIFY(StrangerPost(tool, "WRP4", 0x7F000002u, lumora, m_LumoraWindow));
    QVERIFY(StrangerPost(tool, "WRP4", 0x7F000003u, quint32(forged), forged));
    QVERIFY(StrangerPost(tool, "WRP4", 0x7F000004u, lumora, m_LumoraWindow, QStringLiteral("1")));
    QVERIFY(StrangerPost(tool, "WRP4_VisibleState", 0, 0, m_LumoraWindow));
    QVERIFY(StrangerPost(tool, "WRP4_VisibleState", 0, 0, forged));
    Qmsglobal::Settings.MarkerDisplay = 1;
    QVERIFY(StrangerPost(tool, "WRP4_InputChange", 0, 0, m_LumoraWindow));
    QVERIFY(StrangerPost(tool, "WRP4_PowerOff", 0, 0, m_LumoraWindow));
    Flush();
    QVERIFY(!m_Tool->tmrReceive.isActive());
    QCOMPARE(Qmsglobal::LumoraWindow, winmsg::WindowHandle(0));
    QVERIFY(Qmsglobal::ReceivedIpAddress.isEmpty());
    QVERIFY(Qmsglobal::VisibleFlag);
    QCOMPARE(Qmsglobal::Settings.MarkerDisplay, qint16(1));
    Qmsglobal::Settings.MarkerDisplay = 0;

    // With the secret the same message is heard.
    Post("WRP4", 0x7F000002u, lumora);
    Flush();
    QCOMPARE(Qmsglobal::LumoraWindow, m_LumoraWindow);
    QCOMPARE(Qmsglobal::ReceivedIpAddress, QStringLiteral("127.0.0.2"));
    claimant.closeWriteChannel();
    QVERIFY(claimant.waitForFinished(5000));
}

// A tool started without a secret (by a user) acts on no message, not even
// one that carries none.
void tst_warplink::withoutASecretNothingIsLumoras()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (run under xvfb-run)");
    Qmsglobal::SetLinkSecret(0);
    const winmsg::WindowHandle tool = Qmsglobal::ToolWindow;
    QVERIFY(winmsg::PostNamed(tool, "WRP4", 0x7F000002u, quint32(m_LumoraWindow), m_LumoraWindow));
    QVERIFY(winmsg::PostNamed(tool, "WRP4", 0x7F000002u, quint32(m_LumoraWindow), m_LumoraWindow,
                              kSecret));
    QVERIFY(winmsg::PostNamed(tool, "WRP4_VisibleState", 1, 0, m_LumoraWindow));
    Flush();
    QVERIFY(!m_Tool->tmrReceive.isActive());
    QCOMPARE(Qmsglobal::LumoraWindow, winmsg::WindowHandle(0));
    QVERIFY(!Qmsglobal::VisibleFlag);
}

// The secret line on the standard input and the window line on the
// standard output.
void tst_warplink::secretLineAndAnnouncement()
{
    int pipeFds[2];
    QCOMPARE(pipe(pipeFds), 0);
    const QByteArray line = winmsg::LinkSecretLine(kSecret);
    QCOMPARE(line, QByteArray("0123456789abcdef\n"));
    QCOMPARE(write(pipeFds[1], line.constData(), size_t(line.size())), ssize_t(line.size()));
    QCOMPARE(Qmsglobal::ReadLinkSecret(pipeFds[0], 100), kSecret);
    // Closed without a line, or a line that is no secret: none.
    QCOMPARE(write(pipeFds[1], "0000000000000000\n", 17), ssize_t(17));
    QCOMPARE(Qmsglobal::ReadLinkSecret(pipeFds[0], 100), quint64(0));
    close(pipeFds[1]);
    QCOMPARE(Qmsglobal::ReadLinkSecret(pipeFds[0], 100), quint64(0));
    close(pipeFds[0]);

    QCOMPARE(pipe(pipeFds), 0);
    Qmsglobal::SetLinkSecret(0);
    QVERIFY(!Qmsglobal::AnnounceLinkWindow(pipeFds[1]));
    Qmsglobal::SetLinkSecret(kSecret);
    if (Qmsglobal::ToolWindow) {
        QVERIFY(Qmsglobal::AnnounceLinkWindow(pipeFds[1]));
        char buffer[64] = {};
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer - 1);
        winmsg::WindowHandle named = 0;
        QVERIFY(winmsg::ParseWindowAnnouncementLine(QByteArray(buffer, int(n)), &named));
        QCOMPARE(named, Qmsglobal::ToolWindow);
    }
    close(pipeFds[0]);
    close(pipeFds[1]);
}

void tst_warplink::closeDialogClosesTheMessageBox()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (run under xvfb-run)");
    QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Information, QStringLiteral("Lumora"), QStringLiteral("text"),
                        QMessageBox::Ok, m_Tool->Window());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    QTRY_VERIFY(box && box->isVisible());
    Post("WRP4_CloseDialog", 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!box || !box->isVisible(), 10000);
}

void tst_warplink::inputChangeLeavesMarkerMode()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (run under xvfb-run)");
    for (const char* name : {"WRP4_InputChange", "WRP4_PowerOff"}) {
        Qmsglobal::Settings.MarkerDisplay = 1;
        Qmsglobal::Settings.GridLineDisplay = 1;
        Qmsglobal::MarkerModeOn = true;
        Qmsglobal::LastMarkerColor = 2;
        m_Bench->projector.ClearReceived();
        Post(name, 0, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!Qmsglobal::MarkerModeOn, 10000);
        QCOMPARE(Qmsglobal::Settings.MarkerDisplay, qint16(0));
        QCOMPARE(Qmsglobal::Settings.GridLineDisplay, qint16(0));
        QCOMPARE(Qmsglobal::LastMarkerColor, qint16(-1));
        // The projector left marker mode by itself: nothing is sent.
        QVERIFY(m_Bench->projector.ReceivedFrames().isEmpty());
    }
}

// The marker wait ticks at its interval (here, with markers off, its tick
// only stops it); the marker display ends its interval after it started.
void tst_warplink::markerTimersRunOnTheClock()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (run under xvfb-run)");
    Qmsglobal::Settings.MarkerDisplay = 0;
    m_Tool->tmrMarkerWait.setInterval(100);
    const int draw = m_Tool->tmrMarkerDraw.interval();
    QVERIFY(draw > 100);
    m_Tool->SetMarkerWaitTimer(true);
    m_Tool->SetMarkerDrawTimer(true);
    m_Clock->Run(99);
    QVERIFY(m_Tool->tmrMarkerWait.isActive());
    m_Clock->Run(1);
    QVERIFY(!m_Tool->tmrMarkerWait.isActive());
    QCOMPARE(m_Tool->tmrMarkerDraw.remainingTime(), draw - 100);
    m_Clock->Run(draw - 101);
    QVERIFY(m_Tool->tmrMarkerDraw.isActive());
    m_Clock->Run(1);
    QVERIFY(!m_Tool->tmrMarkerDraw.isActive());
}

void tst_warplink::escapeIsInjectedOnce()
{
    winmsg::InProcessBackend backend;
    winmsg::SetBackend(&backend);
    Qmsglobal::ResetLink();
    // The user's Escape is injected and consumed; its copy coming back goes
    // on to the editor's keys and is not injected again, so one key press
    // gives one Escape and never repeats.
    QVERIFY(Qmsglobal::HandleEscapeKey());
    QCOMPARE(backend.injectedKeys, QList<quint32>{winmsg::kKeysymEscape});
    QVERIFY(!Qmsglobal::HandleEscapeKey());
    QCOMPARE(backend.injectedKeys.size(), 1);
    QVERIFY(Qmsglobal::HandleEscapeKey());
    QCOMPARE(backend.injectedKeys.size(), 2);
    winmsg::SetBackend(nullptr);
}

QTEST_MAIN(tst_warplink)
#include "tst_warplink.moc"
