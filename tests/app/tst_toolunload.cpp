// The real Lumora on an X server of the test's own, with the real
// correction tool embedded and connected to a simulated HL-U950 that
// Lumora's list holds and the user selects: a kill -9 of Lumora gives the tool the
// unload a destruction of its window gives: its settings file written, the
// second LAN port's send switched off, the markers off at the projector,
// and the tool gone by itself within its bound. A Lumora killed while the
// tool is still starting leaves no tool behind either. The test is the
// subreaper of what it starts, so an orphaned tool becomes its child, to
// be reaped here or killed by a guard whatever the outcome.
#include "ProgramRun.h"
#include "pjsim/Projector.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QX11Info>
#include <QtTest>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The tool's start under the sanitizer build takes several times longer.
constexpr int kStartMs = 120000;
// The tool's own bound on its unload, and some time to end after it.
constexpr int kUnloadBoundMs = 10000;
constexpr int kEndSlackMs = 5000;
const QString kTool = QStringLiteral(LUMORA_BIN_DIR "/Tools/Warpline4");
const QString kHost = QStringLiteral(LUMORA_TEST_BIN_DIR "/toolhost");

QString ToolSettingsFile(const CProgramFolders& folders)
{
    return folders.Data() + QStringLiteral("/Halvane/Lumora/Tools/Warpline4.ini");
}

// The X window whose title holds title (the tool's top-level, wherever it
// was reparented to), by xdotool's search; 0 while there is none.
quint32 FindWindow(const QString& title)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--name"), title});
    if (!search.waitForFinished(5000)) {
        search.kill();
        search.waitForFinished();
        return 0;
    }
    const QList<QByteArray> lines = search.readAllStandardOutput().split('\n');
    return lines.isEmpty() ? 0 : lines.first().trimmed().toUInt();
}

quint32 ParentOf(quint32 window)
{
    xcb_connection_t* c = QX11Info::connection();
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    const quint32 parent = tree ? tree->parent : 0;
    std::free(tree);
    return parent;
}

// Places in windows as the shipped fonts lay them out: the Geometric
// Correction tab in Lumora's window, the Grid Lines switch in the tool's.
constexpr QPoint kToolTab(1163, 25);
constexpr QPoint kGridLinesSwitch(35, 442);

bool Xdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// A left click at a place of window, through the X server's input.
bool ClickAt(quint32 window, QPoint at)
{
    xcb_connection_t* c = QX11Info::connection();
    xcb_translate_coordinates_reply_t* moved = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, QX11Info::appRootWindow(), qint16(at.x()),
                                     qint16(at.y())),
        nullptr);
    if (!moved)
        return false;
    const QPoint place(moved->dst_x, moved->dst_y);
    std::free(moved);
    return Xdotool({QStringLiteral("mousemove"), QString::number(place.x()),
                    QString::number(place.y()), QStringLiteral("click"), QStringLiteral("1")});
}

bool IsViewable(quint32 window)
{
    xcb_connection_t* c = QX11Info::connection();
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return viewable;
}

// Lumora's projector list with one projector at address, in one group, as
// Lumora writes it (UTF-16 after a byte-order mark).
bool WriteList(const QString& path, const QString& address)
{
    const QString text =
        QStringLiteral("[Header Info]\r\nMagicCode=HALVANE-LUMORA-01\r\nRevCode=Rev.1.0\r\n"
                       "[Setting 001]\r\nSettingName=Wall\r\nDeviceType=LAN\r\nLanType=IP\r\n"
                       "IPAddress=%1\r\nLanPort=7142\r\nEnabled=True\r\nGroupList=1\r\n"
                       "Comment=\r\nLastPjName=HL-U950\r\n[Group Layout]\r\nOrientation001=0\r\n"
                       "Proj001=1,-1,-1,-1,-1,-1,\r\nPosi001=0,2,4,6,8,10,\r\n[Group]\r\n"
                       "001=\"G1\"\r\n")
            .arg(address);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write("\xff\xfe", 2);
    file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return file.flush();
}

bool IsMarkerMode(const QByteArray& frame, quint8 on)
{
    return frame.size() >= 8 && quint8(frame.at(0)) == 0x03 && quint8(frame.at(1)) == 0xD2 &&
           quint8(frame.at(5)) == 0x00 && quint8(frame.at(6)) == on;
}

} // namespace

class TestToolUnload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void lumoraKilledWhileEmbedded();
    void lumoraKilledWhileToolStarts();
};

void TestToolUnload::initTestCase()
{
    if (!QX11Info::isPlatformX11())
        QSKIP("needs an X display (runs on one of its own)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("needs xdotool");
    QVERIFY(QFileInfo(CProgramFolders::Program()).isExecutable());
    QCOMPARE(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
}

void TestToolUnload::lumoraKilledWhileEmbedded()
{
    CProgramFolders folders;
    QVERIFY(folders.IsValid());
    // A loopback address of this run alone (the tool refuses 127.0.0.1).
    const QString address = QStringLiteral("127.77.%1.2").arg(getpid() % 250 + 1);
    pjsim::Projector projector;
    QVERIFY(projector.Listen(QHostAddress(address), 7142));
    projector.State().identity.modelCodes = {{0x19, 0x00, 0x10, 0xFF}};
    projector.State().identity.modelName = QByteArrayLiteral("HL-U950");
    projector.State().power.status = 0x04;

    // The tool's settings as the tool writes them (a file cut by hand is
    // refused with a box): a first tool, started by the stand-in host and
    // left by it, writes them at its unload. They name no projector yet.
    const QString settings = ToolSettingsFile(folders);
    {
        QProcess host;
        host.setProcessEnvironment(folders.Environment(QStringLiteral("offscreen")));
        host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        host.start(kHost, {kTool, QStringLiteral("/L=ENG")});
        QVERIFY(host.waitForStarted(10000));
        QVERIFY(host.waitForReadyRead(10000));
        const QByteArray line = host.readLine();
        QVERIFY(line.startsWith("tool "));
        const pid_t first = pid_t(line.mid(5).trimmed().toLongLong());
        CProcessGuard guard(first);
        // Its window announced: it runs its loop.
        QElapsedTimer clock;
        clock.start();
        while (!host.canReadLine() && clock.elapsed() < kStartMs)
            host.waitForReadyRead(100);
        QVERIFY(host.readLine().startsWith("out "));
        host.kill();
        QVERIFY(host.waitForFinished(10000));
        QVERIFY(WaitForEnd(first, kUnloadBoundMs + kEndSlackMs, true) != -1);
        guard.Release();
    }
    {
        // UTF-16 after a byte-order mark, as the tool writes it.
        QStringList lines = CProgramFolders::ReadList(settings).split(QLatin1Char('\n'));
        for (QString& entry : lines)
            if (entry.endsWith(QLatin1Char('\r')))
                entry.chop(1);
        // Written anew from here: the unload's own writing is looked for
        // (its mark line, the projector Lumora named).
        lines.removeAll(QStringLiteral(";0:NormalMode"));
        const QString text = lines.join(QStringLiteral("\r\n"));
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("\xff\xfe", 2);
        file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    }

    // Lumora's list: the simulated projector alone, in one group.
    QVERIFY(WriteList(folders.LayoutList(), address));

    QProcess lumora;
    folders.Start(&lumora, {QStringLiteral("/L=ENG")}, QString());
    QVERIFY(lumora.waitForStarted());
    CProcessGuard lumoraGuard(pid_t(lumora.processId()));
    const pid_t toolPid = WaitForChild(lumora.processId(), "Warpline4", kStartMs);
    QVERIFY(toolPid > 0);
    CProcessGuard tool(toolPid);
    // The tool's window, embedded in Lumora's page.
    quint32 window = 0;
    const quint32 root = quint32(QX11Info::appRootWindow());
    QTRY_VERIFY_WITH_TIMEOUT((window = FindWindow(QStringLiteral("Warpline 4 Lumora"))) != 0 &&
                                 ParentOf(window) != root && ParentOf(window) != 0,
                             kStartMs);
    const quint32 main = FindWindow(QStringLiteral("^Lumora$"));
    QVERIFY(main != 0);

    // The user selects the projector (the list has the keyboard focus),
    // then opens the Geometric Correction page: the tool connects.
    QVERIFY(Xdotool({QStringLiteral("windowfocus"), QString::number(main)}));
    QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Down")}));
    QVERIFY(ClickAt(main, kToolTab));
    QTRY_VERIFY_WITH_TIMEOUT(IsViewable(window), 30000);
    const auto readsMode = [&projector]() {
        for (const QByteArray& frame : projector.ReceivedFrames())
            if (frame.size() >= 2 && quint8(frame.at(0)) == 0x03 && quint8(frame.at(1)) == 0xB0)
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(readsMode(), kStartMs);
    // The tool asks to change the projector's mode: OK, by a key.
    quint32 question = 0;
    QTRY_VERIFY_WITH_TIMEOUT((question = FindWindow(QStringLiteral("^Warpline 4$"))) != 0 &&
                                 IsViewable(question),
                             kStartMs);
    QVERIFY(Xdotool({QStringLiteral("windowfocus"), QString::number(question)}));
    QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_VERIFY_WITH_TIMEOUT(!IsViewable(question), 30000);
    // Done with its connect: no frame of the tool for a while (Lumora's
    // own polling comes once a minute at most).
    QElapsedTimer settling;
    settling.start();
    for (int quiet = 0, seen = -1; quiet < 1500 && settling.elapsed() < 60000;) {
        const int count = projector.ReceivedFrames().size();
        quiet = count == seen ? quiet + 100 : 0;
        seen = count;
        QTest::qWait(100);
    }

    // Grid lines on (its switch in the tool's panel): the projector goes
    // into marker mode.
    QVERIFY(ClickAt(window, kGridLinesSwitch));
    QTRY_COMPARE_WITH_TIMEOUT(projector.State().installation.markerMode, quint8(1), 30000);
    // The marker updates settle before Lumora goes.
    QTest::qWait(1000);
    projector.ClearReceived();
    const QDateTime written = QFileInfo(settings).lastModified();

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(::kill(pid_t(lumora.processId()), SIGKILL), 0);
    QVERIFY(lumora.waitForFinished(10000));
    lumoraGuard.Release();
    const int status = WaitForEnd(toolPid, kUnloadBoundMs + kEndSlackMs, true);
    QVERIFY2(status != -1, "the tool outlived Lumora beyond its bound");
    tool.Release();
    QVERIFY2(WIFEXITED(status), "the tool did not end by itself");
    QCOMPARE(WEXITSTATUS(status), 0);
    QVERIFY2(clock.elapsed() < kUnloadBoundMs + kEndSlackMs, qPrintable(QString::number(clock.elapsed())));

    // The projector out of the tool's states: the second LAN port's send
    // off first, then the marker mode.
    const QList<QByteArray> texts = projector.ReceivedTexts();
    QVERIFY2(texts.contains(QByteArrayLiteral("op cust.wp.send = 0")),
             texts.join(" | ").constData());
    bool markersOff = false;
    for (const QByteArray& frame : projector.ReceivedFrames())
        markersOff = markersOff || IsMarkerMode(frame, 0);
    QVERIFY(markersOff);
    QCOMPARE(projector.State().installation.markerMode, quint8(0));
    QVERIFY(!projector.State().power.pictureMute);

    // The settings written by the unload.
    const QString text = CProgramFolders::ReadList(settings);
    QVERIFY2(text.contains(QLatin1String(";0:NormalMode")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("IPAddress=%1").arg(address)));
    QVERIFY(QFileInfo(settings).lastModified() >= written);
}

// Lumora killed as soon as its tool exists, before the tool's window is
// there to embed: the tool ends by itself, at once and without a window.
void TestToolUnload::lumoraKilledWhileToolStarts()
{
    CProgramFolders folders;
    QVERIFY(folders.IsValid());
    QProcess lumora;
    folders.Start(&lumora, {QStringLiteral("/DEMO")}, QString());
    QVERIFY(lumora.waitForStarted());
    const pid_t toolPid = WaitForChild(lumora.processId(), "Warpline4", kStartMs);
    QVERIFY(toolPid > 0);
    CProcessGuard tool(toolPid);
    QCOMPARE(::kill(pid_t(lumora.processId()), SIGKILL), 0);
    QVERIFY(lumora.waitForFinished(10000));
    const int status = WaitForEnd(toolPid, kUnloadBoundMs + kEndSlackMs, true);
    QVERIFY2(status != -1, "the tool outlived Lumora");
    tool.Release();
    // Whether caught before its window stood (it ends at once) or just
    // after (its unload), it ends by itself.
    QVERIFY2(WIFEXITED(status), "the tool did not end by itself");
    QCOMPARE(WEXITSTATUS(status), 0);
}

QTEST_MAIN(TestToolUnload)
#include "tst_toolunload.moc"
