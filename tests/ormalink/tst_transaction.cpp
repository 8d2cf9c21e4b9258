// Command transactions on LAN connections against the projector simulator
// on 127.0.0.1: answers and error answers, the raw exchange, recovery of a
// closed connection, several targets and the message hook.
#include <QtTest>

#include "OrmalinkTestSupport.h"
#include "pjsim/Projector.h"

using namespace ormalinktest;

namespace {

const QByteArray kStatusRequest = QByteArray::fromHex("00C0000000C0");

// Listen() must have succeeded first, since the port is read from the projector. The local array
// keeps the port text alive for the length of the call. A negative return is an error code.
int OpenLan(const pjsim::Projector& projector)
{
    const QByteArray port = QByteArray::number(projector.Port());
    return PJCommDevOpen(ORMALINK_KIND_LAN, "127.0.0.1", port.constData(), 1);
}

} // namespace

class TestTransaction : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void answerDecoding_data();
    void answerDecoding();
    void wireResults_data();
    void wireResults();
    void withoutAnswerBufferOnlySends();
    void badArguments_data();
    void badArguments();
    void rawReplyEndsAfterSilence_data();
    void rawReplyEndsAfterSilence();
    void rawReplyCutAtAnswerSize();
    void closedConnectionRecovered_data();
    void closedConnectionRecovered();
    void silentProjectorTimesOut();
    void everyOpenDevice();
    void messageHook();

private:
    // New for each data row, so scripts, received frames and the accepted count start afresh.
    pjsim::Projector* m_pProjector = nullptr;
};

void TestTransaction::initTestCase()
{
    UseShortWaits();
}

void TestTransaction::init()
{
    RestoreSettings();
    PJSetLanRecoveryParameter(3, 20);
    m_pProjector = new pjsim::Projector(this);
    QVERIFY(m_pProjector->Listen());
}

void TestTransaction::cleanup()
{
    // Each pass closes the connection at index 0 and asks again, so the loop ends only if closing
    // takes the entry out of the list. The projector is deleted afterwards, once its connections
    // are closed.
    for (int n = OrmalinkConnectionGet(0, nullptr, nullptr, nullptr); n > 0;
         n = OrmalinkConnectionGet(0, nullptr, nullptr, nullptr)) {
        int handle = -1;
        OrmalinkConnectionGet(0, &handle, nullptr, nullptr);
        PJCommDevClose(handle);
    }
    delete m_pProjector;
    m_pProjector = nullptr;
}

void TestTransaction::answerDecoding_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("copied"); // bytes of the reply found in the answer

    const QByteArray answer = WithChecksum("20 C0 00 00 03 01 02 03");
    QTest::newRow("answer") << answer << 0 << answer.size();
    // In an error answer the sixth byte is the class and the seventh the detail. Classes 0 to 5
    // give -(base + detail) with the bases 100, 110, 120, 140, 150 and 160: class 2 detail 18 is
    // -(120 + 18) = -138, and class 3 starts at 140 because class 2 reaches up to 139. The rows
    // for classes 6 and 7 expect -179 and -189, the one for class 8 -190.
    QTest::newRow("class 0 detail 3") << WithChecksum("A0 C0 00 00 02 00 03") << -103 << 8;
    QTest::newRow("class 1 detail 3") << WithChecksum("A0 C0 00 00 02 01 03") << -113 << 8;
    // Class and detail are those of the -103 row, but a length byte of 3 instead of 2 turns the
    // result into -190. The frame is still copied whole, 8 + 1 = 9 bytes with the checksum.
    QTest::newRow("length byte 3") << WithChecksum("A0 C0 00 00 03 00 03 00") << -190 << 9;
    QTest::newRow("class 0 detail 9") << WithChecksum("A0 C0 00 00 02 00 09") << -109 << 8;
    QTest::newRow("class 1 detail 9") << WithChecksum("A0 C0 00 00 02 01 09") << -119 << 8;
    QTest::newRow("class 2 detail 18") << WithChecksum("A0 C0 00 00 02 02 12") << -138 << 8;
    QTest::newRow("class 2 detail 19") << WithChecksum("A0 C0 00 00 02 02 13") << -139 << 8;
    QTest::newRow("class 3 detail 8") << WithChecksum("A0 C0 00 00 02 03 08") << -148 << 8;
    QTest::newRow("class 3 detail 9") << WithChecksum("A0 C0 00 00 02 03 09") << -149 << 8;
    QTest::newRow("class 4 detail 0") << WithChecksum("A0 C0 00 00 02 04 00") << -150 << 8;
    QTest::newRow("class 5 detail 9") << WithChecksum("A0 C0 00 00 02 05 09") << -169 << 8;
    QTest::newRow("class 6") << WithChecksum("A0 C0 00 00 02 06 01") << -179 << 8;
    QTest::newRow("class 7") << WithChecksum("A0 C0 00 00 02 07 00") << -189 << 8;
    QTest::newRow("class 8") << WithChecksum("A0 C0 00 00 02 08 00") << -190 << 8;
    // A frame that is not the answer is skipped while waiting.
    const QByteArray other = WithChecksum("20 88 00 00 01 05");
    QTest::newRow("other frame first") << other + answer << 0 << answer.size();
}

void TestTransaction::answerDecoding()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, result);
    QFETCH(int, copied);
    const int handle = OpenLan(*m_pProjector);
    QVERIFY(handle >= 0);
    m_pProjector->SetScript(pjsim::ReplyScript::Raw(reply));
    unsigned char answer[ORMALINK_ANSWER_SIZE];
    int length = -5;
    QCOMPARE(PJAnyCommand(handle, Bytes(kStatusRequest), kStatusRequest.size(), answer, &length),
             result);
    QCOMPARE(length, copied);
    // Taking the right end drops a frame that came before the answer: of the 7 + 9 bytes in the
    // last row only the final 9 count.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(answer), length), reply.right(copied));
    QCOMPARE(PJGetFunctionResult(handle), result);
    // An error answer is an answer too, so the request is not sent again.
    QCOMPARE(m_pProjector->ReceivedFrames(), QList<QByteArray>{kStatusRequest});
}

void TestTransaction::wireResults_data()
{
    QTest::addColumn<int>("wire");
    QTest::addColumn<int>("result");
    // Pairs of wire code and result. Several codes share one result: 1002, 3003 and 5004 all
    // become -3, the value the time-out tests expect. Even 0 becomes -8, so a success must not be
    // put through this mapping.
    const int table[][2] = {
        {1001, -2},  {1002, -3},  {3003, -3}, {5004, -3}, {2001, -4},  {2002, -5},  {2003, -6},
        {2004, -7},  {2006, -9},  {2009, -1}, {-1, -1},   {2010, -99}, {3001, -13}, {3002, -14},
        {5002, -10}, {5003, -10}, {-2, -12},  {1000, -8}, {2005, -8},  {2008, -8},  {0, -8}};
    for (const auto& row : table)
        QTest::addRow("%d", row[0]) << row[0] << row[1];
}

void TestTransaction::wireResults()
{
    QFETCH(int, wire);
    QFETCH(int, result);
    QCOMPARE(OrmalinkWireResult(wire), result);
}

void TestTransaction::withoutAnswerBufferOnlySends()
{
    const int handle = OpenLan(*m_pProjector);
    QVERIFY(handle >= 0);
    // With a silent projector a call that waited for an answer would take at least the 400 ms of
    // silentProjectorTimesOut(), so the limit of 300 ms below tells the two apart.
    m_pProjector->SetScript(pjsim::ReplyScript::Silent());
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(PJAnyCommand(handle, Bytes(kStatusRequest), kStatusRequest.size(), nullptr, nullptr),
             0);
    QVERIFY(timer.elapsed() < 300);
    QVERIFY(WaitFor([&] { return m_pProjector->ReceivedFrames().size() == 1; }));
}

void TestTransaction::badArguments_data()
{
    QTest::addColumn<bool>("null");
    QTest::addColumn<int>("length");
    QTest::newRow("null frame") << true << 6;
    QTest::newRow("length 0") << false << 0;
    QTest::newRow("length 4102") << false << 4102;
}

void TestTransaction::badArguments()
{
    QFETCH(bool, null);
    QFETCH(int, length);
    const int handle = OpenLan(*m_pProjector);
    // Longer than the largest length tried, so 4102 bytes could really be read from it and only
    // the length itself can be the reason for -9.
    const QByteArray frame(4200, '\0');
    unsigned char answer[ORMALINK_ANSWER_SIZE];
    const unsigned char* bytes = null ? nullptr : Bytes(frame);
    QCOMPARE(PJAnyCommand(handle, bytes, length, answer, nullptr), -9);
    QCOMPARE(PJAnyCommandEx(handle, bytes, length, answer, nullptr, -1), -9);
    // Gives a frame sent by mistake time to arrive; without the pause the list could be empty just
    // because it is early.
    Settle(50);
    QVERIFY(m_pProjector->ReceivedFrames().isEmpty());
}

void TestTransaction::rawReplyEndsAfterSilence_data()
{
    QTest::addColumn<int>("idleMs");
    QTest::addColumn<int>("gapMs"); // between the two pieces of the reply
    QTest::addColumn<int>("received");
    // The reply comes in two pieces: the default 50 ms of silence takes both
    // across a short gap, 5 ms only the first before a long one. Each gap is
    // far from its silence, so a late wake-up on a loaded machine cannot turn
    // the outcome (a long gap costs nothing: the row ends after the first
    // piece).
    QTest::newRow("default (-1)") << -1 << 10 << 12;
    QTest::newRow("5 ms") << 5 << 1000 << 4;
}

void TestTransaction::rawReplyEndsAfterSilence()
{
    QFETCH(int, idleMs);
    QFETCH(int, gapMs);
    QFETCH(int, received);
    const int handle = OpenLan(*m_pProjector);
    QVERIFY(handle >= 0);
    const QByteArray reply("OK\r\nPWR=01\r\n", 12);
    // The script sends the first 4 bytes, the timer below the other 8. With 50 ms of silence
    // allowed and a gap of 10 ms both arrive, 4 + 8 = 12; with 5 ms against 1000 ms the call ends
    // after 4.
    m_pProjector->SetScript(pjsim::ReplyScript::Raw(reply.left(4)));
    // The second piece is copied into the timer: it may fire after this
    // function has returned, until the projector goes in cleanup().
    const QMetaObject::Connection second =
        connect(m_pProjector, &pjsim::Projector::FrameReceived, this, [&](const QByteArray&) {
            pjsim::Projector* projector = m_pProjector;
            // The projector is the timer's context object, so a shot still pending when it is
            // deleted is dropped.
            QTimer::singleShot(gapMs, projector,
                               [projector, rest = reply.mid(4)] { projector->SendRaw(rest); });
        });
    unsigned char answer[ORMALINK_ANSWER_SIZE];
    int length = -1;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(PJAnyCommandEx(handle, Bytes(kStatusRequest), kStatusRequest.size(), answer, &length,
                            idleMs),
             0);
    const qint64 elapsed = timer.elapsed();
    QCOMPARE(length, received);
    disconnect(second);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(answer), length), reply.left(received));
    // The silence counts from the last piece: 10 + 50 = 60 ms at least. The other row needs no
    // bound, as its length of 4 already shows the early end.
    if (idleMs < 0)
        QVERIFY2(elapsed >= gapMs + 50, qPrintable(QString::number(elapsed)));
}

void TestTransaction::rawReplyCutAtAnswerSize()
{
    const int handle = OpenLan(*m_pProjector);
    QVERIFY(handle >= 0);
    // Must be longer than ORMALINK_ANSWER_SIZE, or nothing would be cut. The letters change from
    // byte to byte, so a lost or shifted byte shows in the comparison.
    QByteArray reply(5000, 'x');
    for (int i = 0; i < reply.size(); ++i)
        reply[i] = static_cast<char>('a' + i % 26);
    m_pProjector->SetScript(pjsim::ReplyScript::Raw(reply));
    // Sixteen guard bytes follow the answer area. Their value is not among the letters of the
    // reply, so a write past the limit would show.
    QByteArray answer(ORMALINK_ANSWER_SIZE + 16, '\x7F');
    int length = -1;
    QCOMPARE(PJAnyCommandEx(handle, Bytes(kStatusRequest), kStatusRequest.size(),
                            reinterpret_cast<unsigned char*>(answer.data()), &length, 30),
             0);
    QCOMPARE(length, ORMALINK_ANSWER_SIZE);
    QCOMPARE(answer.left(ORMALINK_ANSWER_SIZE), reply.left(ORMALINK_ANSWER_SIZE));
    QCOMPARE(answer.mid(ORMALINK_ANSWER_SIZE), QByteArray(16, '\x7F'));
}

void TestTransaction::closedConnectionRecovered_data()
{
    QTest::addColumn<int>("count");
    // Every recovery run closes and reopens: the count is not a number of
    // tries of which one must succeed.
    QTest::newRow("3 (default)") << 3;
    QTest::newRow("1") << 1;
}

void TestTransaction::closedConnectionRecovered()
{
    QFETCH(int, count);
    QCOMPARE(PJSetLanRecoveryParameter(count, 20), 0);
    const int handle = OpenLan(*m_pProjector);
    QVERIFY(handle >= 0);
    QVERIFY(WaitFor([&] { return m_pProjector->AcceptedCount() == 1; }));
    // Scripts are used in turn: the first request makes the projector close the connection, the
    // second gets the answer.
    m_pProjector->PushScript(pjsim::ReplyScript::Close());
    const QByteArray answer = WithChecksum("20 C0 00 00 01 07");
    m_pProjector->PushScript(pjsim::ReplyScript::Raw(answer));
    unsigned char buffer[ORMALINK_ANSWER_SIZE];
    int length = 0;
    QCOMPARE(PJAnyCommand(handle, Bytes(kStatusRequest), kStatusRequest.size(), buffer, &length),
             0);
    // The projector may notice the last connection after the call has returned, hence the wait;
    // the pause then lets a surplus one show. With a count of 3 the total is 1 + 3 = 4, with 1 it
    // is 2.
    QVERIFY(WaitFor([&] { return m_pProjector->AcceptedCount() >= 1 + count; }));
    Settle(20);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(buffer), length), answer);
    QCOMPARE(m_pProjector->AcceptedCount(), 1 + count);
    // The request goes out once more after the recovery, not once for every reopening: 2 frames
    // even with 4 connections.
    QCOMPARE(m_pProjector->ReceivedFrames().size(), 2);
}

void TestTransaction::silentProjectorTimesOut()
{
    PJCommDevSetAckTimeout(100);
    const int handle = OpenLan(*m_pProjector);
    QVERIFY(handle >= 0);
    m_pProjector->SetScript(pjsim::ReplyScript::Silent());
    unsigned char buffer[ORMALINK_ANSWER_SIZE];
    int length = -1;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(PJAnyCommand(handle, Bytes(kStatusRequest), kStatusRequest.size(), buffer, &length),
             -3);
    QCOMPARE(length, 0);
    QCOMPARE(PJGetFunctionResult(handle), -3);
    // At least ten polls of 40 ms, though the answer time-out is 100 ms;
    // by then the transaction's deadline, (1 + 1) x 100 ms, has passed, so
    // no recovery starts.
    QVERIFY(timer.elapsed() >= 400);
    QVERIFY2(timer.elapsed() < 1500, qPrintable(QString::number(timer.elapsed())));
    Settle(20);
    // The time-out led neither to a new connection nor to a second frame.
    QCOMPARE(m_pProjector->AcceptedCount(), 1);
    QCOMPARE(m_pProjector->ReceivedFrames().size(), 1);
}

void TestTransaction::everyOpenDevice()
{
    PJCommDevSetAckTimeout(50);
    QCOMPARE(PJSetCommDevReSendCounter(2), 0);
    pjsim::Projector second;
    QVERIFY(second.Listen());
    const int first = OpenLan(*m_pProjector);
    const int other = OpenLan(second);
    QVERIFY(first >= 0 && other >= 0);
    m_pProjector->SetScript(pjsim::ReplyScript::Raw(WithChecksum("20 C0 00 00 00")));
    second.SetScript(pjsim::ReplyScript::Raw(WithChecksum("20 C0 00 00 00")));
    unsigned char buffer[ORMALINK_ANSWER_SIZE];
    // The handle -1 addresses the open connections together; each keeps its own result.
    QCOMPARE(PJAnyCommand(-1, Bytes(kStatusRequest), kStatusRequest.size(), buffer, nullptr), 0);
    QCOMPARE(PJGetFunctionResult(first), 0);
    QCOMPARE(PJGetFunctionResult(other), 0);

    // A silent one is resent to alone, up to the largest resend count.
    second.SetScript(pjsim::ReplyScript::Silent());
    m_pProjector->ClearReceived();
    second.ClearReceived();
    // One failure is enough to make the whole call return -3, although the first projector
    // answered.
    QCOMPARE(PJAnyCommand(-1, Bytes(kStatusRequest), kStatusRequest.size(), buffer, nullptr), -3);
    QCOMPARE(PJGetFunctionResult(first), 0);
    QCOMPARE(PJGetFunctionResult(other), -3);
    Settle(50);
    QCOMPARE(m_pProjector->ReceivedFrames().size(), 1);
    // The first send plus the two resends set above, 1 + 2 = 3.
    QCOMPARE(second.ReceivedFrames().size(), 3);
    // The second projector is destroyed on return, before cleanup() runs, so its connection is
    // closed here.
    PJCommDevClose(other);
}

void TestTransaction::messageHook()
{
    ScriptedDialog dialog;
    QVERIFY(dialog.IsValid());
    PJCommDevSetAckTimeout(50);
    QCOMPARE(PJCommDevSetErrorMessageDisplay(1, 77, "Warpline4"), 0);
    const int handle = OpenLan(*m_pProjector);
    QVERIFY(handle >= 0);
    m_pProjector->SetScript(pjsim::ReplyScript::Silent());
    unsigned char buffer[ORMALINK_ANSWER_SIZE];

    dialog.Reset();
    QCOMPARE(PJAnyCommand(handle, Bytes(kStatusRequest), kStatusRequest.size(), buffer, nullptr),
             -3);
    int function = 0, result = 0, owner = 0, hint = -1;
    QCOMPARE(dialog.Calls("PJDispErrorMessageBox"), 1);
    dialog.LastMessage(&function, &result, &owner, &hint);
    // The number tells which function reports: 29 after PJAnyCommand, 20 after PJGetFunctionResult
    // below.
    QCOMPARE(function, 29);
    QCOMPARE(result, -3);
    QCOMPARE(owner, 77);
    QCOMPARE(hint, 1); // a time-out of a LAN command
    QCOMPARE(dialog.LastCaption(), QByteArray("Warpline4"));

    // Success reaches the message box too: the dialog module decides.
    dialog.Reset();
    // Reading the result worked, so the hint is 0 although the value read is -3.
    QCOMPARE(PJGetFunctionResult(handle), -3);
    dialog.LastMessage(&function, &result, &owner, &hint);
    QCOMPARE(function, 20);
    QCOMPARE(hint, 0);

    // Codes of the no-message list stay silent; adding twice keeps one
    // entry, so one removal brings the message back.
    PJCommDevSetNoErrorMessage(-3, 0);
    PJCommDevSetNoErrorMessage(-3, 0);
    // Taking out a code that was never put in is no error.
    QCOMPARE(PJCommDevSetNoErrorMessage(-555, 1), 0);
    dialog.Reset();
    QCOMPARE(PJAnyCommand(handle, Bytes(kStatusRequest), kStatusRequest.size(), buffer, nullptr),
             -3);
    QCOMPARE(dialog.Calls("PJDispErrorMessageBox"), 0);
    PJCommDevSetNoErrorMessage(-3, 1);
    QCOMPARE(PJAnyCommand(handle, Bytes(kStatusRequest), kStatusRequest.size(), buffer, nullptr),
             -3);
    // The dialog was not reset since the check for 0, so this one message comes from the call
    // after the removal.
    QCOMPARE(dialog.Calls("PJDispErrorMessageBox"), 1);

    // Display off: nothing.
    PJCommDevSetErrorMessageDisplay(0, 0, nullptr);
    dialog.Reset();
    QCOMPARE(PJAnyCommand(handle, Bytes(kStatusRequest), kStatusRequest.size(), buffer, nullptr),
             -3);
    QCOMPARE(dialog.Calls("PJDispErrorMessageBox"), 0);
}

QTEST_GUILESS_MAIN(TestTransaction)
#include "tst_transaction.moc"
