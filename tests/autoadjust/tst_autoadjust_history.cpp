/*
 * Checks undo and redo of the auto adjustment from two sides: the history store on its own, and
 * the engine run that sends a stored record back to the projectors. The store tests feed
 * CAutoAdjustHistory with target copies and look at its index, count and records. The re-apply
 * tests put a record, and usually the projectors' copies, into the fake host, run a real
 * AutoAdjustThread over it and compare the recorded requests. Record, copies, settings and queued
 * answers must be in place before RunReapply, since that call starts the thread and waits for its
 * end.
 */
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "AutoAdjustProbe.h"
#include "FakeAutoAdjustHost.h"
#include "autoadjust/engine/AutoAdjustClock.h"
#include "autoadjust/engine/AutoAdjustHistory.h"
#include "autoadjust/engine/AutoAdjustTargetCopy.h"
#include "autoadjust/engine/AutoAdjustThread.h"
#include "model/ProjectorData.h"

using Answer = FakeAutoAdjustHost::Answer;

namespace {

constexpr int kPj1 = FakeAutoAdjustHost::Pj1Id;
constexpr int kPj2 = FakeAutoAdjustHost::Pj2Id;

// A target copy whose light adjust tells the runs apart.
CAutoAdjustTargetValues Target(int id, int light)
{
    CAutoAdjustTargetValues values;
    values.valid = true;
    values.id = id;
    // This gain is the one that ends up in lightAdjust of a history record, so the tests can tell
    // from that field which run a record came from.
    values.gains[0x9600].current = light;
    return values;
}

QList<CAutoAdjustTargetValues> Targets(int light)
{
    // PJ2 gets 1000 more than PJ1, so that values landing in the wrong slot are noticed.
    return {Target(kPj1, light), Target(kPj2, light + 1000)};
}

// A record with distinct values in every field of both slots.
AutoAdjustHistoryRecord FilledRecord(int modeValue)
{
    AutoAdjustHistoryRecord r;
    const int ids[2] = {kPj1, kPj2};
    for (int k = 0; k < 2; ++k) {
        // Slot 0 counts from 100 and slot 1 from 200. The light adjust is therefore 104 for PJ1
        // and 204 for PJ2, numbers the expected requests below rely on.
        const int base = 100 * (k + 1);
        r.projectorId[k] = ids[k];
        r.picturePreset[k] = base + 1;
        r.gammaCorrection[k] = base + 2;
        r.gammaSettings[k] = base + 3;
        r.lightAdjust[k] = base + 4;
        for (int c = 0; c < 3; ++c)
            r.contrast[k][c] = base + 10 + c;
        for (int ch = 0; ch < 4; ++ch)
            r.blackLevel[k][ch] = base + 20 + ch;
        // Runs from -8 at point 0, colour 0 to 9 at point 5, colour 2, so negative values are
        // covered too. Both slots hold the same numbers.
        for (int p = 0; p < 6; ++p)
            for (int c = 0; c < 3; ++c)
                r.gammaTone[k][p][c] = p * 3 + c - 8;
        // All three modes share the one value, so a single test row switches them together.
        r.edgeBlendingMode[k] = modeValue;
        r.gammaToneMode[k] = modeValue;
        r.uniformityMode[k] = modeValue;
        // Four entries for a grid of 2 by 2: the lists must keep the size that width times height
        // gives.
        r.uniformityR[k] = {1, 2, 3, 4};
        r.uniformityG[k] = {5, 6, 7, 8};
        r.uniformityB[k] = {9, 10, 11, 12};
        r.uniformityWidth[k] = 2;
        r.uniformityHeight[k] = 2;
    }
    return r;
}

bool RunToEnd(QThread& thread)
{
    return proberig::RunToEnd(thread, 20000);
}

// "name(id,args...)" for the requests of one projector.
QStringList RequestsOf(const QList<FakeAutoAdjustHost::Event>& events, int id)
{
    QList<FakeAutoAdjustHost::Event> own;
    // value(0) yields a default that converts to 0 when an event has no arguments, so such an
    // event is left out for a real projector id instead of causing an access beyond the list.
    for (const FakeAutoAdjustHost::Event& event : events)
        if (event.args.value(0).toInt() == id)
            own << event;
    return proberig::Describe(own);
}

} // namespace

class TestAutoAdjustHistory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void storeRows_data();
    void storeRows();
    void fillSlotReadsEveryField();

    void reapplySendsTheRecordInOrder_data();
    void reapplySendsTheRecordInOrder();
    void reapplyFailures_data();
    void reapplyFailures();
    void reapplySkipsEmptySlotAndMissingProfile();
    void demoUndoSendsNothing();

private:
    // The host is declared first and so destroyed last. The engine keeps a plain pointer to it and
    // must go before it.
    std::unique_ptr<FakeAutoAdjustHost> m_Host;
    std::unique_ptr<AutoAdjustThread> m_Engine;

    // The undo/redo run of the real engine over the fake host; the result.
    int RunReapply()
    {
        // This setting makes the engine do the re-apply run and has to be set before the thread
        // starts.
        m_Host->settings.undoRedo = true;
        m_Engine = std::make_unique<AutoAdjustThread>(m_Host.get());
        m_Host->Attach(m_Engine.get());
        // A thread that doesn't end in time gives 1, which differs from both results the tests
        // expect, 0 and -1000.
        if (!RunToEnd(*m_Engine))
            return 1;
        return m_Host->runResult;
    }
    void HostKnowsBoth()
    {
        // Hands the host a copy of each projector's present values, filed under its id. The engine
        // takes from it which of the optional gamma requests a model wants.
        m_Host->historyTargets.insert(kPj1, CopyTargetValues(&m_Host->Record(0)));
        m_Host->historyTargets.insert(kPj2, CopyTargetValues(&m_Host->Record(1)));
    }
};

void TestAutoAdjustHistory::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    // A pause of at least 1 ms, so that an answer the test thread gives
    // arrives within a wait also on a loaded machine.
    CAutoAdjustClock::SetTimeScale(0.001, 1);
}

void TestAutoAdjustHistory::init()
{
    // The old engine goes first, because replacing the host below destroys the object the engine
    // still points to.
    m_Engine.reset();
    m_Host = std::make_unique<FakeAutoAdjustHost>();
    m_Host->SetUIState(1);
    m_Host->SetCancelState(0);
    m_Host->SetCaptureNotReady(0);
}

// ---- The history store. ----

void TestAutoAdjustHistory::storeRows_data()
{
    // Each step: 'r' a successful run (before-record at index 0, then the
    // after-record), 'u' Undo, 'd' Redo.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("record0Light"); // -1: not checked
    QTest::addColumn<bool>("undo");
    QTest::addColumn<bool>("redo");

    QTest::newRow("fresh") << QString() << false << 0 << 0 << -1 << false << false;
    // One run fills two records, 0 with the settings before it and 1 with those after it. Count is
    // thus the index of the last record and not the number of records.
    QTest::newRow("one run") << "r" << false << 1 << 1 << 0 << true << false;
    // Record 0 holds the settings before the first run (light 0 below);
    // after 100 runs the first after-record (light 1) has moved there.
    QTest::newRow("100 runs drop the oldest")
        << QString(100, QLatin1Char('r')) << false << 99 << 99 << 1 << true << false;
    // Back at index 0, the run takes record 0 again (the settings now,
    // light 2) and ends the history at record 1.
    QTest::newRow("two undos then a run") << "rruur" << false << 1 << 1 << 2 << true << false;
    QTest::newRow("undo at index 1") << "ru" << false << 0 << 1 << -1 << false << true;
    // The index goes 1, 0, 1, 2, 1, 2. The run after the first undo writes record 1 again, so the
    // count ends at 2 and not 3.
    QTest::newRow("redo back to the count") << "rurrud" << false << 2 << 2 << -1 << true << false;
    QTest::newRow("undo below 0 does nothing") << "ruu" << false << 0 << 1 << -1 << false << true;
    QTest::newRow("redo beyond the count does nothing")
        << "rd" << false << 1 << 1 << -1 << true << false;
    // A demo run moves index and count like a real one, up to the same limit of 99.
    QTest::newRow("demo counts up to 99")
        << QString(120, QLatin1Char('r')) << true << 99 << 99 << -1 << true << false;
}

void TestAutoAdjustHistory::storeRows()
{
    QFETCH(QString, steps);
    QFETCH(bool, demo);
    auto history = std::make_unique<CAutoAdjustHistory>();
    // Serves as the light value. In "rruur" the first two runs store 0, 1 and 2. After two undos
    // the third run stores 2 as its before-record and 3 after it, which is why record 0 is
    // expected to hold 2.
    int run = 0;
    for (QChar step : steps) {
        if (step == QLatin1Char('r')) {
            // The engine stores the before-record only at index 0.
            if (history->Index() == 0 && !demo)
                history->StoreBefore(Targets(run));
            // Raised between the two stores, so that the before-record and the after-record of one
            // run differ by 1.
            ++run;
            history->StoreAfter(demo ? QList<CAutoAdjustTargetValues>() : Targets(run), demo);
        } else {
            // Every letter other than 'r' and 'u' counts as a redo, so the step strings should
            // keep to the three letters.
            history->Step(step == QLatin1Char('u') ? -1 : +1);
        }
    }
    QTEST(history->Index(), "index");
    QTEST(history->Count(), "count");
    QFETCH(int, record0Light);
    if (record0Light >= 0) {
        QCOMPARE(history->Record(0).lightAdjust[0], record0Light);
        QCOMPARE(history->Record(0).lightAdjust[1], record0Light + 1000);
    }
    if (demo) {
        // Nothing stored: every record is still empty.
        QCOMPARE(history->Record(1).projectorId[0], 0);
        QCOMPARE(history->Record(99).projectorId[0], 0);
    } else if (history->Count() > 0) {
        // Count itself is a valid index here, and the last record must have been filled.
        QCOMPARE(history->Record(history->Count()).projectorId[0], kPj1);
    }
    QTEST(history->UndoPossible(), "undo");
    QTEST(history->RedoPossible(), "redo");
}

void TestAutoAdjustHistory::fillSlotReadsEveryField()
{
    CProjectorData& pj = m_Host->Record(0);
    // The list gets 20 entries, each holding its own index, so a lost or shifted entry shows. The
    // width of 5 and height of 4 checked below multiply to the same 20.
    m_Host->Record(0).m_UniformityR.resize(20);
    for (int i = 0; i < 20; ++i)
        pj.m_UniformityR[i].SetInt(i);
    // The copy is taken after the list is filled, as it has to carry those entries. The gains,
    // gamma and black level are then set on the copy itself.
    CAutoAdjustTargetValues values = CopyTargetValues(&pj);
    values.gains[0x9600].current = 77;
    values.gains[0x3A04].current = 12;
    values.gains[0x1600].current = 1;
    values.gains[0xA900].current = 22;
    // This gain and the next get different numbers, 4 and 6, so the result reveals which of them
    // the preset was taken from.
    values.gains[0x5300].current = 4;
    values.gains[0x9000].current = 6;
    // The copy holds one list per colour with the points inside, while the record is indexed by
    // slot, point and colour. Entry 0 of colour 1 therefore turns up as gammaTone[1][0][1].
    values.gammaTone[1] = {-3, 5};
    values.blackLevel[2].current = 345;
    AutoAdjustHistoryRecord record;
    FillHistorySlot(record, 1, values);
    // The slot follows the argument and not the projector: PJ1 is stored in slot 1 on purpose.
    QCOMPARE(record.projectorId[1], kPj1);
    QCOMPARE(record.lightAdjust[1], 77);
    QCOMPARE(record.contrast[1][1], 12);
    QCOMPARE(record.gammaCorrection[1], 1);
    QCOMPARE(record.gammaSettings[1], 22);
    // The preset gain by the model's picture management.
    QCOMPARE(record.picturePreset[1], values.reqPictureManagement ? 4 : 6);
    QCOMPARE(record.gammaTone[1][0][1], -3);
    QCOMPARE(record.gammaTone[1][1][1], 5);
    QCOMPARE(record.gammaTone[1][2][1], 0); // beyond the list
    QCOMPARE(record.blackLevel[1][2], 345);
    QCOMPARE(record.uniformityR[1].size(), 20);
    QCOMPARE(record.uniformityR[1].at(19), 19);
    QCOMPARE(record.uniformityWidth[1], 5);
    QCOMPARE(record.uniformityHeight[1], 4);
    QCOMPARE(record.uniformityX[1], 0);
    // Filling slot 1 must leave slot 0 empty, as a projector id of 0 is what marks a slot to be
    // skipped on re-apply.
    QCOMPARE(record.projectorId[0], 0);
}

// ---- The re-apply run. ----

void TestAutoAdjustHistory::reapplySendsTheRecordInOrder_data()
{
    QTest::addColumn<int>("modeValue");
    QTest::newRow("modes on") << 1;
    QTest::newRow("modes off") << 0;
    // A mode other than 0 and 1 is not sent at all, though the values that belong to it still are.
    QTest::newRow("other mode values") << 2;
}

void TestAutoAdjustHistory::reapplySendsTheRecordInOrder()
{
    QFETCH(int, modeValue);
    m_Host->historyRecord = FilledRecord(modeValue);
    HostKnowsBoth();
    QCOMPARE(RunReapply(), 0);

    const QString id = QString::number(kPj2);
    QStringList expected;
    expected << QStringLiteral("sigPJSetLightAdjust(%1,204,false)").arg(id)
             << QStringLiteral("sigPJSetGainPresetRequest(%1,201)").arg(id);
    // The two gamma requests depend on flags of the model, so the expectation reads them from the
    // same kind of copy the host was given.
    const CAutoAdjustTargetValues pj2 = CopyTargetValues(&m_Host->Record(1));
    if (pj2.reqVideoModeGamma)
        expected << QStringLiteral("sigPJSetGainGammaCorrectionRequest(%1,202)").arg(id);
    if (pj2.reqGainGamma)
        expected << QStringLiteral("sigPJSetGainGammaSettingsRequest(%1,203)").arg(id);
    // Switching on comes before the values and switching off after them, here and for edge
    // blending and gamma tone. The order within the list is part of what is checked.
    if (modeValue == 1)
        expected << QStringLiteral("sigPJSetUniformityMode(%1,1)").arg(id);
    // The last arguments come from FilledRecord: width 2, height 2 and a list of four entries,
    // which is printed by its length.
    for (int c = 0; c < 3; ++c)
        expected
            << QStringLiteral("sigPJSetUniformityParamRequest(%1,0,%2,0,0,2,2,[4])").arg(id).arg(c);
    expected << QStringLiteral("sigPJSaveUniformityRequest(%1,0)").arg(id);
    if (modeValue == 0)
        expected << QStringLiteral("sigPJSetUniformityMode(%1,0)").arg(id);
    // Colour c goes out as argument 3 + c. The values are 200 + 10 + c, so 210 to 212 for slot 1.
    for (int c = 0; c < 3; ++c)
        expected << QStringLiteral("sigPJSetGainRefWhiteBalanceAdjust(%1,%2,%3,false)")
                        .arg(id)
                        .arg(3 + c)
                        .arg(210 + c);
    if (modeValue == 1)
        expected << QStringLiteral("sigPJSetEdgeBlendingMode(%1,1)").arg(id);
    for (int ch = 0; ch < 4; ++ch)
        expected << QStringLiteral("sigPJSetEdgeBlendingBlackLevel(%1,0,%2,%3)")
                        .arg(id)
                        .arg(ch)
                        .arg(220 + ch);
    if (modeValue == 0)
        expected << QStringLiteral("sigPJSetEdgeBlendingMode(%1,0)").arg(id);
    if (modeValue == 1)
        expected << QStringLiteral("sigPJSetGammaToneMode(%1,1)").arg(id);
    // Points form the outer loop and colours the inner one, 18 requests in all, followed by a
    // single save to memory 0.
    for (int p = 0; p < 6; ++p)
        for (int c = 0; c < 3; ++c)
            expected << QStringLiteral("sigPJSetGammaToneValue(%1,%2,%3,%4)")
                            .arg(id)
                            .arg(p * 3 + c - 8)
                            .arg(p)
                            .arg(c);
    expected << QStringLiteral("sigPJSaveGammaTone(%1,0)").arg(id);
    if (modeValue == 0)
        expected << QStringLiteral("sigPJSetGammaToneMode(%1,0)").arg(id);
    QCOMPARE(RequestsOf(m_Host->Requests(), kPj2), expected);
    // Slot 0 went first, with its own values.
    const QList<FakeAutoAdjustHost::Event> requests = m_Host->Requests();
    QCOMPARE(requests.first().args.value(0).toInt(), kPj1);
    // 100 + 4 is the light adjust of slot 0, so the very first request already carries that slot's
    // own value.
    QCOMPARE(requests.first().args.value(1).toInt(), 104);
    // Only the number is compared for PJ1. The list above spells out PJ2's id and values and can't
    // be matched against it directly.
    QCOMPARE(RequestsOf(requests, kPj1).size(), expected.size());
}

void TestAutoAdjustHistory::reapplyFailures_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<int>("answer"); // Answer
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("finalState");
    // The re-apply goes on to the end of both slots.
    QTest::addColumn<bool>("goesOn");

    // A refusal of the light adjust or of a mode switch ends the run with -1000, while a refused
    // value, such as black level or preset, is passed over and the run still returns 0.
    QTest::newRow("refused light adjust ends")
        << "sigPJSetLightAdjust" << int(Answer::Refuse) << -1000 << 9 << false;
    QTest::newRow("refused uniformity mode ends")
        << "sigPJSetUniformityMode" << int(Answer::Refuse) << -1000 << 9 << false;
    QTest::newRow("refused gamma tone mode ends")
        << "sigPJSetGammaToneMode" << int(Answer::Refuse) << -1000 << 9 << false;
    QTest::newRow("refused black level goes on")
        << "sigPJSetEdgeBlendingBlackLevel" << int(Answer::Refuse) << 0 << 8 << true;
    // This row answers with Error where the others use Refuse, and the run has to go on just the
    // same.
    QTest::newRow("refused white balance goes on")
        << "sigPJSetGainRefWhiteBalanceAdjust" << int(Answer::Error) << 0 << 8 << true;
    QTest::newRow("refused uniformity values go on")
        << "sigPJSetUniformityParamRequest" << int(Answer::Refuse) << 0 << 8 << true;
    QTest::newRow("refused preset goes on")
        << "sigPJSetGainPresetRequest" << int(Answer::Refuse) << 0 << 8 << true;
    // Silence is treated more strictly than refusal: the same request that may be refused ends the
    // run when no answer comes within the limit.
    QTest::newRow("silent black level ends on the limit")
        << "sigPJSetEdgeBlendingBlackLevel" << int(Answer::Silent) << -1000 << 7 << false;
}

void TestAutoAdjustHistory::reapplyFailures()
{
    QFETCH(QString, signal);
    QFETCH(int, answer);
    QFETCH(bool, goesOn);
    // The modes must be 1, so that each mode request goes out before its values. With 2 those
    // requests wouldn't be sent and the rows for them would meet no failure.
    m_Host->historyRecord = FilledRecord(1);
    HostKnowsBoth();
    // Queued once, the answer meets the first request of that name, which belongs to PJ1 because
    // slot 0 is sent first.
    m_Host->QueueAnswer(signal, Answer(answer));
    // A silent projector runs the wait to its limit: no pause floor there.
    if (Answer(answer) == Answer::Silent)
        CAutoAdjustClock::SetTimeScale(0.001, 0);
    const int result = RunReapply();
    // Set back before the first check, since a failing check leaves the function and the scale
    // would stay changed for the tests that follow.
    CAutoAdjustClock::SetTimeScale(0.001, 1);
    QTEST(result, "result");
    // The run leaves the state the last request left.
    QFETCH(int, finalState);
    QCOMPARE(m_Host->GetUIState(), finalState);
    if (goesOn) {
        // Every request of both slots went out, the gamma tone included.
        QVERIFY(RequestsOf(m_Host->Requests(), kPj1)
                    .contains(QStringLiteral("sigPJSaveGammaTone(%1,0)").arg(kPj1)));
        QVERIFY(RequestsOf(m_Host->Requests(), kPj2)
                    .contains(QStringLiteral("sigPJSaveGammaTone(%1,0)").arg(kPj2)));
        if (signal == QLatin1String("sigPJSetEdgeBlendingBlackLevel")) {
            const QStringList pj1 = RequestsOf(m_Host->Requests(), kPj1);
            // One of the four was refused, and the other three channels must still be sent.
            QCOMPARE(pj1.filter(QStringLiteral("BlackLevel")).size(), 4);
        }
    } else {
        // The run has to stop at the failed request: nothing reaches PJ2, and the failed request
        // is the last one recorded.
        QVERIFY(RequestsOf(m_Host->Requests(), kPj2).isEmpty());
        QCOMPARE(m_Host->Requests().last().name, signal);
    }
}

void TestAutoAdjustHistory::reapplySkipsEmptySlotAndMissingProfile()
{
    AutoAdjustHistoryRecord record = FilledRecord(1);
    // An id of 0 marks the slot as empty, and the other values left in it must not be sent.
    record.projectorId[0] = 0;
    m_Host->historyRecord = record;
    // PJ2 has no copy: removed from the list since its run.
    QCOMPARE(RunReapply(), 0);
    const QList<FakeAutoAdjustHost::Event> requests = m_Host->Requests();
    for (const FakeAutoAdjustHost::Event& event : requests)
        QCOMPARE(event.args.value(0).toInt(), kPj2);
    const QStringList pj2 = RequestsOf(requests, kPj2);
    // Without a copy the engine can't know what the model supports and leaves out the two optional
    // gamma requests. The rest of the record, from the preset to the final save, still goes out.
    QVERIFY(pj2.filter(QStringLiteral("GammaCorrection")).isEmpty());
    QVERIFY(pj2.filter(QStringLiteral("GammaSettings")).isEmpty());
    QVERIFY(!pj2.filter(QStringLiteral("sigPJSetGainPresetRequest")).isEmpty());
    QVERIFY(!pj2.filter(QStringLiteral("sigPJSaveGammaTone")).isEmpty());
}

void TestAutoAdjustHistory::demoUndoSendsNothing()
{
    m_Host->settings.demo = true;
    // The record is full, so the empty request list below comes from the demo setting and not from
    // slots with nothing to send.
    m_Host->historyRecord = FilledRecord(1);
    QCOMPARE(RunReapply(), 0);
    QVERIFY(m_Host->Requests().isEmpty());
}

// Builds a main with a QCoreApplication, so the tests need no display. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestAutoAdjustHistory)
#include "tst_autoadjust_history.moc"
