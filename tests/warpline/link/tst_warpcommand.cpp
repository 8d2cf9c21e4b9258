#include <QtTest>

#include "../model/PromptRecorder.h"
#include "ShellTestSupport.h"
#include "pjsim/SerialEndpoint.h"
#include "warpline/link/Qmscom.h"

using shelltest::Hex;

// The command layer against the projector simulator: the frames on the
// wire, what the simulator keeps, and the result handling of each command.
class tst_warpcommand : public QObject
{
    Q_OBJECT

private slots:
    void frames_data();
    void frames();
    void modeWriteTimeOutCloses();
    void modeWriteRefusalSetsCommandRejected();
    void unknownTextCommand();
    void notReadyStatus();
    void lateAnswerBeforeRetry_data();
    void lateAnswerBeforeRetry();
    void textCommandKeepsState();
    void demoModeNeverReachesOrmalink();
    void comSpeed7OpensAt38400();
    void openTexts_data();
    void openTexts();
    void answerBufferTakesWholeRawReply();
    void modelInfoAndPanel();
    void itemReadAbove6();
    void showErrorMappers_data();
    void showErrorMappers();
};

// Operations by number, so that the table can name them.
enum Op {
    Status,
    Model,
    Panel,
    ModeRead,
    ModeWrite,
    Enable1,
    Enable0,
    ItemRead,
    ItemWrite,
    MuteOn
};

void tst_warpcommand::frames_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("argument");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("status") << int(Status) << 0 << Hex("00bf00000102c2");
    QTest::newRow("model") << int(Model) << 0 << Hex("00bf00000100c0");
    QTest::newRow("panel") << int(Panel) << 0 << Hex("01a1000000a2");
    QTest::newRow("mode read") << int(ModeRead) << 0 << Hex("03b0000001be72");
    for (int m = 0; m <= 3; ++m) {
        QByteArray frame = Hex("03b1000002be");
        frame.append(char(m));
        frame.append(char(0x74 + m));
        QTest::addRow("mode write %d", m) << int(ModeWrite) << m << frame;
    }
    QTest::newRow("enable type 1") << int(Enable1) << 0 << Hex("020f000002da00ed");
    QTest::newRow("enable type 0") << int(Enable0) << 0 << Hex("03100000055a080001007b");
    QTest::newRow("item 1Eh read") << int(ItemRead) << 0 << Hex("03c80000011eea");
    QTest::newRow("item 1Eh write") << int(ItemWrite) << 0 << Hex("03c90000021e06f2");
    QTest::newRow("picture mute on") << int(MuteOn) << 0 << Hex("021000000012");
}

void tst_warpcommand::frames()
{
    QFETCH(int, op);
    QFETCH(int, argument);
    QFETCH(QByteArray, frame);
    shelltest::Bench bench;
    PromptRecorder prompt;
    QVERIFY(bench.Open());
    auto& warp = bench.projector.State().warp;
    warp.projectorMode = 2;
    bool ok = true;
    qint16 status = 0;
    quint8 c1 = 0, c2 = 0, c3 = 0;
    QString name;
    qint32 w = 0, h = 0;
    qint16 value = 0;
    switch (op) {
    case Status: ok = Qmscom::ReadStatus(status); break;
    case Model: ok = Qmscom::ReadModelInfo(c1, c2, c3, name) == 0; break;
    case Panel: ok = Qmscom::ReadPanelResolution(w, h) == 0; break;
    case ModeRead: ok = Qmscom::ReadGeometricMode(false, 0) == 0; break;
    case ModeWrite:
        Qmscom::CurrentCorrectionMode = qint16(argument);
        ok = Qmscom::WriteGeometricMode();
        break;
    case Enable1: ok = Qmscom::SendEnableCommand(1); break;
    case Enable0: ok = Qmscom::SendEnableCommand(0); break;
    case ItemRead: ok = Qmscom::ReadProjectorMode(value) == 0; break;
    case ItemWrite: ok = Qmscom::WriteProjectorMode() == 0; break;
    case MuteOn: Qmscom::SetPictureMute(1); break;
    }
    QVERIFY(ok);
    const QList<QByteArray> frames = bench.projector.ReceivedFrames();
    QVERIFY(!frames.isEmpty());
    QCOMPARE(frames.last().toHex(' '), frame.toHex(' '));
    // Guarded commands ask for the status first.
    const bool guarded = op == ModeWrite || op == Enable0 || op == Enable1 || op == MuteOn;
    QCOMPARE(frames.size(), guarded ? 2 : 1);
    if (guarded)
        QCOMPARE(frames.first(), Hex("00bf00000102c2"));
    // The simulator kept what was sent.
    if (op == ModeWrite)
        QCOMPARE(int(warp.geometricMode), argument);
    if (op == Enable1)
        QCOMPARE(warp.enableType1Count, 1);
    if (op == Enable0)
        QCOMPARE(warp.enableType0Count, 1);
    if (op == ItemWrite)
        QCOMPARE(int(warp.projectorMode), 6);
    if (op == ItemRead)
        QCOMPARE(int(value), 2);
    if (op == MuteOn)
        QVERIFY(bench.projector.State().power.pictureMute);
    QVERIFY(prompt.boxes.isEmpty());
}

void tst_warpcommand::modeWriteTimeOutCloses()
{
    shelltest::Bench bench;
    PromptRecorder prompt;
    QVERIFY(bench.Open());
    pjsim::ReplyScript normal;
    pjsim::ReplyScript silent;
    silent.silent = true;
    bench.projector.PushScript(normal); // the status
    bench.projector.PushScript(silent); // the write, first try
    bench.projector.PushScript(silent); // and its resend
    Qmscom::CurrentCorrectionMode = 1;
    QVERIFY(!Qmscom::WriteGeometricMode());
    QVERIFY(!Qmscom::ProjectorConnected);
    QCOMPARE(Qmsmsg::PendingCommState, qint16(3));
    QVERIFY(prompt.boxes.isEmpty()); // -3 shows no box
    // A following command of the same action fails at once.
    bench.projector.ClearReceived();
    QCOMPARE(Qmscom::ReadGeometricMode(false, 0), qint16(-1));
    QVERIFY(!Qmscom::WriteGeometricMode());
    QVERIFY(bench.projector.ReceivedFrames().isEmpty());
}

void tst_warpcommand::modeWriteRefusalSetsCommandRejected()
{
    shelltest::Bench bench;
    PromptRecorder prompt;
    QVERIFY(bench.Open());
    pjsim::ReplyScript normal;
    pjsim::ReplyScript refuse;
    refuse.refuse = true;
    refuse.errorClass = 0x02; // class 2, detail 3: -123
    refuse.errorCode = 0x03;
    bench.projector.PushScript(normal);
    bench.projector.PushScript(refuse);
    Qmscom::CurrentCorrectionMode = 1;
    QVERIFY(!Qmscom::WriteGeometricMode());
    QVERIFY(Qmscom::CommandRejected);
    QVERIFY(Qmscom::ProjectorConnected);
    QVERIFY(prompt.boxes.isEmpty());
    // The next write starts with the flag clear.
    QVERIFY(Qmscom::WriteGeometricMode());
    QVERIFY(!Qmscom::CommandRejected);
}

void tst_warpcommand::unknownTextCommand()
{
    shelltest::Bench bench;
    PromptRecorder prompt;
    QVERIFY(bench.Open());
    QString answer;
    QCOMPARE(Qmscom::SendTextCommand(QStringLiteral("op no.such.item ?"), answer, 200), -100);
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({142}));
    QCOMPARE(bench.projector.ReceivedTexts(), QList<QByteArray>({"op no.such.item ?"}));
    // In small letters too.
    prompt.Clear();
    pjsim::ReplyScript lower;
    lower.replace = true;
    lower.replacement = QByteArrayLiteral("unknown command\r\n");
    bench.projector.PushScript(lower);
    QCOMPARE(Qmscom::SendTextCommand(QStringLiteral("op lan.ip ?"), answer, 200), -100);
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({142}));
}

void tst_warpcommand::notReadyStatus()
{
    shelltest::Bench bench;
    PromptRecorder prompt;
    QVERIFY(bench.Open());
    bench.projector.State().power.status = 3;
    Qmscom::SetFrame(Hex("021000000012"));
    QCOMPARE(Qmscom::SendFrameChecked(300), -1000);
    // The status and the mode read; the frame itself never went.
    QCOMPARE(bench.FramesHex(), QStringList({"00 bf 00 00 01 02 c2", "03 b0 00 00 01 be 72"}));
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({75}));
    QVERIFY(!bench.projector.State().power.pictureMute);
    // The frame to send is still in the buffer.
    QCOMPARE(Qmscom::LastFrame(), Hex("021000000012"));
}

void tst_warpcommand::lateAnswerBeforeRetry_data()
{
    QTest::addColumn<bool>("lateStatus");
    QTest::addColumn<int>("delayMs");
    // The status read's answer is late; the model read after it must get
    // its own answer, not the status read's second one.
    QTest::newRow("status, then model read") << true << 1900;
    // The model read's answer is late; the readiness check of the guarded
    // send after it must read a status, not the model read's second answer
    // (which looked like "not ready": box 75 and the frame never sent).
    QTest::newRow("model read, then guarded send") << false << 1900;
    // Later still, after the retry went out: the answer goes with the
    // closed connection and the retry's own answer counts.
    QTest::newRow("status answered after its retry") << true << 2300;
}

// An answer that comes during the last poll of an attempt whose answer time
// has passed is collected, but the attempt times out all the same; the
// recovery reconnects and sends the request again. The late answer belongs
// to the closed connection: the request sent anew gets its own answer, and
// the exchanges after it theirs.
void tst_warpcommand::lateAnswerBeforeRetry()
{
    QFETCH(bool, lateStatus);
    QFETCH(int, delayMs);
    shelltest::Bench bench;
    PromptRecorder prompt;
    // Polls of 200 ms: the first attempt waits ten of them (2 s), past its
    // answer time of 1.2 s but within the transaction's 2.4 s, so a retry
    // follows; an answer after 1.9 s falls into its last poll, one after
    // 2.3 s comes when the retry has been sent.
    OrmawireTimingSet(ORMAWIRE_T_IDLE, 200);
    Qmscom::AnswerTimeOut = 1200;
    QVERIFY(bench.Open());
    const QByteArray late = lateStatus ? Hex("02") : Hex("00");
    bench.projector.PushScript(pjsim::ReplyScript::Delayed(delayMs).For(0x00, 0xBF, late));
    quint8 c1 = 0, c2 = 0, c3 = 0;
    QString name;
    if (lateStatus) {
        QVERIFY(Qmscom::CheckReady(Qmscom::AnswerTimeOut));
        QCOMPARE(Qmscom::ReadModelInfo(c1, c2, c3, name), 0);
    } else {
        QCOMPARE(Qmscom::ReadModelInfo(c1, c2, c3, name), 0);
        Qmscom::SetFrame(Hex("021000000012"));
        const qint32 sent = Qmscom::SendFrameChecked(Qmscom::AnswerTimeOut);
        QCOMPARE(prompt.TextNumbers(), QVector<quint32>());
        QVERIFY(sent >= 0);
        QVERIFY(bench.projector.State().power.pictureMute);
        QCOMPARE(bench.FramesHex().last(), QStringLiteral("02 10 00 00 00 12"));
    }
    QCOMPARE(name, QStringLiteral("PJ-130"));
    QCOMPARE(int(c1), 0x13);
    QVERIFY(Qmscom::ProjectorConnected);
    QVERIFY(prompt.boxes.isEmpty());
}

void tst_warpcommand::textCommandKeepsState()
{
    shelltest::Bench bench;
    PromptRecorder prompt;
    QVERIFY(bench.Open());
    QString answer;
    QCOMPARE(Qmscom::SendTextCommand(QStringLiteral("op cust.wp.send = 1"), answer, 200), 0);
    QCOMPARE(answer, QStringLiteral("op cust.wp.send = 1"));
    QCOMPARE(Qmscom::SendTextCommand(QStringLiteral("op cust.wp.send ?"), answer, 200), 0);
    QCOMPARE(answer, QStringLiteral("op cust.wp.send = 1"));
    // A frame after a text line is still a frame.
    qint16 status = 0;
    QVERIFY(Qmscom::ReadStatus(status));
    QVERIFY(prompt.boxes.isEmpty());
}

void tst_warpcommand::demoModeNeverReachesOrmalink()
{
    shelltest::Bench bench;
    PromptRecorder prompt;
    Qmsglobal::Settings.DemoMode = 1;
    const int before = Qmscom::OrmalinkCallCount();
    QVERIFY(!Qmsglobal::OpenProjector());
    QCOMPARE(Qmscom::OrmalinkCallCount(), before);
    // LAN without an address: refused before Ormalink too, without a box.
    Qmsglobal::Settings.DemoMode = 0;
    Qmsglobal::Settings.IPAddress.clear();
    QVERIFY(!Qmsglobal::OpenProjector());
    QCOMPARE(Qmscom::OrmalinkCallCount(), before);
    QVERIFY(prompt.boxes.isEmpty());
    QCOMPARE(bench.projector.AcceptedCount(), 0);
}

void tst_warpcommand::comSpeed7OpensAt38400()
{
    shelltest::Bench bench;
    PromptRecorder prompt;
    pjsim::SerialEndpoint line;
    QVERIFY(line.Open(38400));
    qputenv("ORMAWIRE_COM_MAP", ("COM2=" + line.SlavePath()).toLocal8Bit());
    ToolSettings& s = Qmsglobal::Settings;
    s.ConnectDevice = 0;
    s.ComPort = 1;
    s.ComSpeed = 7;
    QVERIFY(Qmsglobal::OpenProjector());
    QCOMPARE(line.LineSpeed(), 38400);
    QVERIFY(line.LineIs8N1());
    quint8 c1 = 0, c2 = 0, c3 = 0;
    QString name;
    QCOMPARE(Qmscom::ReadModelInfo(c1, c2, c3, name), 0);
    Qmsglobal::CloseProjector();
    qunsetenv("ORMAWIRE_COM_MAP");
    QVERIFY(prompt.boxes.isEmpty());
}

void tst_warpcommand::openTexts_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("speed");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("COM1 4800") << 0 << 0 << 0 << "COM1"
                               << "4800";
    QTest::newRow("COM3 115200") << 0 << 2 << 4 << "COM3"
                                 << "115200";
    QTest::newRow("speed 7") << 0 << 0 << 7 << "COM1"
                             << "38400";
    QTest::newRow("speed -1") << 0 << 0 << -1 << "COM1"
                              << "38400";
    QTest::newRow("LAN") << 1 << 0 << 0 << "127.0.0.2"
                         << "7142";
    QTest::newRow("USB") << 2 << 0 << 0 << "USB1"
                         << "";
}

void tst_warpcommand::openTexts()
{
    QFETCH(int, device);
    QFETCH(int, port);
    QFETCH(int, speed);
    QFETCH(QString, first);
    QFETCH(QString, second);
    ToolSettings& s = Qmsglobal::Settings;
    s.ConnectDevice = qint16(device);
    s.ComPort = qint16(port);
    s.ComSpeed = qint16(speed);
    s.IPAddress = QStringLiteral("127.0.0.2");
    s.LANPort = QStringLiteral("7142");
    s.USBDeviceIndex = 0;
    const auto texts = Qmscom::OpenTexts();
    QCOMPARE(texts.first, first);
    QCOMPARE(texts.second, second);
}

void tst_warpcommand::answerBufferTakesWholeRawReply()
{
    shelltest::Bench bench;
    PromptRecorder prompt;
    QVERIFY(bench.Open());
    // A raw reply longer than the buffer: Ormalink copies 4104 bytes.
    pjsim::ReplyScript longReply;
    longReply.replace = true;
    longReply.replacement = QByteArray(5000, 'x');
    bench.projector.PushScript(longReply);
    QString answer;
    QVERIFY(Qmscom::SendTextCommand(QStringLiteral("op lan.ip ?"), answer, 200) >= 0);
    QCOMPARE(Qmscom::AnswerLength, Qmscom::AnswerBufferSize);
    QCOMPARE(answer.size(), Qmscom::AnswerBufferSize - 2);
}

void tst_warpcommand::modelInfoAndPanel()
{
    shelltest::Bench bench;
    PromptRecorder prompt;
    QVERIFY(bench.Open());
    auto& state = bench.projector.State();
    state.identity.modelCodes = {{0x1A, 0x02, 0x30, 0x00}};
    state.identity.modelName = QByteArrayLiteral("WL-9");
    state.installation.panelWidth = 1280;
    state.installation.panelHeight = 800;
    quint8 c1 = 0, c2 = 0, c3 = 0;
    QString name;
    QCOMPARE(Qmscom::ReadModelInfo(c1, c2, c3, name), 0);
    QCOMPARE(int(c1), 0x1A);
    QCOMPARE(int(c2), 0x02);
    QCOMPARE(int(c3), 0x30);
    QCOMPARE(name, QStringLiteral("WL-9"));
    qint32 w = 0, h = 0;
    QCOMPARE(Qmscom::ReadPanelResolution(w, h), 0);
    QCOMPARE(w, 1280);
    QCOMPARE(h, 800);
}

void tst_warpcommand::itemReadAbove6()
{
    shelltest::Bench bench;
    PromptRecorder prompt;
    QVERIFY(bench.Open());
    bench.projector.State().warp.projectorMode = 7;
    qint16 value = 0;
    QCOMPARE(Qmscom::ReadProjectorMode(value), -1);
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({142}));
}

void tst_warpcommand::showErrorMappers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("pending");
    QTest::newRow("command 1") << 0 << 1 << 74 << 3;
    QTest::newRow("command 3") << 0 << 3 << 75 << 3;
    QTest::newRow("command other") << 0 << -100 << 142 << 3;
    QTest::newRow("kind 9 as command") << 9 << 1 << 74 << 3;
    QTest::newRow("open") << 1 << -8 << 0 << 2;
    QTest::newRow("setting 2") << 2 << -1 << 0 << 1;
    QTest::newRow("setting 3") << 3 << -1 << 0 << 1;
    QTest::newRow("answer -3") << 4 << -3 << 0 << 3;
    QTest::newRow("answer -5") << 4 << -5 << 0 << 3;
    QTest::newRow("answer -6") << 4 << -6 << 142 << 3;
    QTest::newRow("answer -100") << 4 << -100 << 142 << 3;
    QTest::newRow("file -7") << 5 << -7 << 206 << 9;
    QTest::newRow("file -10") << 5 << -10 << 0 << 9;
}

void tst_warpcommand::showErrorMappers()
{
    QFETCH(int, kind);
    QFETCH(int, code);
    QFETCH(int, text);
    QFETCH(int, pending);
    PromptRecorder prompt;
    Qmsmsg::PendingCommState = 9; // kind 5 leaves it
    Qmsmsg::ShowError(qint16(kind), code);
    QCOMPARE(int(Qmsmsg::PendingCommState), pending);
    if (text == 0) {
        QVERIFY(prompt.boxes.isEmpty());
    } else {
        QCOMPARE(prompt.boxes.size(), 1);
        QCOMPARE(int(prompt.boxes.first().textNumber), text);
        QCOMPARE(prompt.boxes.first().icon, Qmsmsg::Icon::Critical);
        QCOMPARE(prompt.boxes.first().buttons, Qmsmsg::Buttons::Ok);
    }
}

QTEST_GUILESS_MAIN(tst_warpcommand)
#include "tst_warpcommand.moc"
