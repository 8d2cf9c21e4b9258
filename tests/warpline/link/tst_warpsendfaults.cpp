#include <QtTest>

#include "../model/PromptRecorder.h"
#include "SendTestSupport.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/WarpData.h"

// A correction of entry 3 sent to a projector that fails from one frame
// on: whatever the fault, a send that turned the picture mute on turns it
// off again where the projector still listens, a send that leaves it on or
// fails says so in a box, and only a send whose data and mute off both
// arrived counts as sent.
//
// The frames of the send, counted from 1: the model information and the
// readiness check of the connection (1, 2), the model information, the
// mode read and the mode write of the preparation (3 to 7), the mute on
// (8, 9), the mode write (10, 11), the seven data blocks and the end
// block (12 to 19), the mute off (20, 21). Each guarded command is a
// status request followed by the command.
class tst_warpsendfaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sendWithFault_data();
    void sendWithFault();
    void muteOffAfterRefusalAccepted();
};

namespace {

enum class Fault { Silent, Dead, Refusal, Late };

pjsim::ReplyScript ScriptOf(Fault fault)
{
    switch (fault) {
    case Fault::Silent: return pjsim::ReplyScript::Silent();
    case Fault::Dead: {
        pjsim::ReplyScript script;
        script.closeInsteadOfReply = true;
        return script;
    }
    case Fault::Refusal: return pjsim::ReplyScript::Refused(0x02, 0x03);
    case Fault::Late: return pjsim::ReplyScript::Delayed(1000);
    }
    return {};
}

} // namespace

void tst_warpsendfaults::initTestCase()
{
    sendtest::Home();
}

void tst_warpsendfaults::sendWithFault_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<QVector<quint32>>("boxes");
    const auto row = [](const char* name, Fault fault, int from, bool sent, bool muted,
                        QVector<quint32> boxes) {
        QTest::newRow(name) << int(fault) << from << sent << muted << boxes;
    };
    // Silent from frame K: before the mute nothing is muted; after it the
    // projector hears nothing more, so it stays black, and the box says
    // the projector did not answer.
    row("silent from 3", Fault::Silent, 3, false, false, {74});
    row("silent from 8", Fault::Silent, 8, false, false, {74});
    row("silent from 15", Fault::Silent, 15, false, true, {74});
    row("silent from 20", Fault::Silent, 20, false, true, {74});
    row("silent from 21", Fault::Silent, 21, false, true, {74});
    // The connection closed at every request from frame K.
    // (the preparation tries its mode write twice, each reported)
    row("dead from 3", Fault::Dead, 3, false, false, {74, 74});
    row("dead from 8", Fault::Dead, 8, false, false, {74});
    row("dead from 15", Fault::Dead, 15, false, true, {74});
    row("dead from 20", Fault::Dead, 20, false, true, {74});
    row("dead from 21", Fault::Dead, 21, false, true, {74});
    // One refusal (02h 03h) at frame K, the question answered Cancel: the
    // mute goes off after it all the same. A refused model information or
    // readiness check before the mute is reported and the send goes on;
    // one before the mute off keeps the mute off from being sent.
    row("refusal at 3", Fault::Refusal, 3, true, false, {142});
    row("refusal at 8", Fault::Refusal, 8, true, false, {142});
    row("refusal at 15", Fault::Refusal, 15, false, false, {225});
    row("refusal at 20", Fault::Refusal, 20, false, true, {142});
    row("refusal at 21", Fault::Refusal, 21, false, true, {142});
    // Every answer 1 s late from frame K (the answer time-out is 300 ms):
    // the projector acts on what reaches it but the tool hears nothing in
    // time, so the send has failed; a readiness check that times out keeps
    // the mute off from being sent.
    row("late from 3", Fault::Late, 3, false, false, {74});
    row("late from 8", Fault::Late, 8, false, false, {74});
    row("late from 15", Fault::Late, 15, false, true, {74});
    row("late from 20", Fault::Late, 20, false, true, {74});
    row("late from 21", Fault::Late, 21, false, false, {74});
}

void tst_warpsendfaults::sendWithFault()
{
    QFETCH(int, fault);
    QFETCH(int, from);
    QFETCH(bool, sent);
    QFETCH(bool, muted);
    QFETCH(QVector<quint32>, boxes);
    ResetCorrectionModel(3);
    shelltest::Bench bench;
    PromptRecorder prompt; // the refusal's question answered Cancel, its default
    sendtest::ModelFor(3);
    sendtest::ShapeCorrection();
    PJSetCommDevReSendCounter(0);
    for (int k = 1; k < from; ++k)
        bench.projector.PushScript(pjsim::ReplyScript());
    if (Fault(fault) == Fault::Refusal)
        bench.projector.PushScript(ScriptOf(Fault::Refusal));
    else
        bench.projector.SetScript(ScriptOf(Fault(fault)));

    qint16 toMemory = 0;
    const bool result = QmscomProc::SendCorrectionData(toMemory);
    PJSetCommDevReSendCounter(1);
    // Late answers still change the projector: give them the time.
    if (Fault(fault) == Fault::Late)
        QTest::qWait(2500);
    const auto& state = bench.projector.State();
    // The frames the send was written for, up to the fault.
    const QList<QByteArray> frames = bench.projector.ReceivedFrames();
    QVERIFY(frames.size() >= from);
    if (from == 21)
        QCOMPARE(frames.at(20), shelltest::Hex("021100000013"));
    // A fault at the readiness check before the mute: no mute is sent.
    if (from == 8)
        QVERIFY(!frames.contains(shelltest::Hex("021000000012")));

    if (qEnvironmentVariableIsSet("SHOW_FRAMES"))
        qDebug() << "sent" << result << "muted" << state.power.pictureMute << "boxes"
                 << prompt.TextNumbers();
    QCOMPARE(result, sent);
    QCOMPARE(state.power.pictureMute, muted);
    QCOMPARE(prompt.TextNumbers(), boxes);
    // What the tool believes matches what it could see: a mute it could
    // not take back is still marked.
    if (!muted && Fault(fault) != Fault::Late)
        QVERIFY(!Qmscom::PictureMuted);
    if (muted)
        QVERIFY(Qmscom::PictureMuted);
    QVERIFY(!Qmscom::ProjectorConnected);
    Qmscom::PictureMuted = false;
}

void tst_warpsendfaults::muteOffAfterRefusalAccepted()
{
    // A refused data block, the question answered OK: the enable command,
    // the mode and the data once more, then the mute off; the send counts.
    ResetCorrectionModel(3);
    shelltest::Bench bench;
    PromptRecorder prompt;
    prompt.answers = {Qmsmsg::AnswerOk};
    sendtest::ModelFor(3);
    sendtest::ShapeCorrection();
    for (int k = 1; k < 15; ++k)
        bench.projector.PushScript(pjsim::ReplyScript());
    bench.projector.PushScript(pjsim::ReplyScript::Refused(0x02, 0x03));
    qint16 toMemory = 0;
    QVERIFY(QmscomProc::SendCorrectionData(toMemory));
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({225}));
    QVERIFY(!bench.projector.State().power.pictureMute);
    QVERIFY(!Qmscom::PictureMuted);
    QCOMPARE(bench.projector.ReceivedFrames().last(), shelltest::Hex("021100000013"));
}

QTEST_GUILESS_MAIN(tst_warpsendfaults)
#include "tst_warpsendfaults.moc"
