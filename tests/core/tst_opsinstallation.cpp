/*
 * Drives the engine's set operations and compares the outcome with what the simulated projector
 * received and what the record holds. The data rows name an operation by key and a record value by
 * name; Start() turns the key into a call and Field() turns the name into text, so one test body
 * serves a whole table. A start call that returns 0 has not finished its work, so the tests wait
 * for three signal lines per operation before they compare final results. Replies and projector
 * states that a test needs have to be set up before the operation starts, because its first frames
 * already go to the simulator.
 */
#include "EngineTestRig.h"

#include "core/ProtocolConstants.h"

// The installation, marker and test-pattern operations end to end against a
// simulated projector: the frames they send, what they write into the
// record, and when they send nothing.

using namespace enginetest;
using namespace enginetest::opsprofile;

namespace {

namespace K = CommandEventKey;

// Starts the operation of key with its values (eventID 11).
int Start(CCommandFunctions& e, int key, const QList<int>& v)
{
    // The expected signal lines are built with the same id, as in CompletedLines(11), so a change
    // here has to be made in the tests as well.
    const int eid = 11;
    switch (key) {
    case K::SetLoadBySignal: return e.SetLoadBySignal(v.value(0), eid, 1, 2, 3, 4, 111, false);
    case K::SetForcedMute: return e.SetForcedMute(v.value(0), eid, 1, 2, 3, 4, 111, false);
    case K::SetMenuAngle: return e.SetMenuAngle(v.value(0), eid, 1, 2, 3, 4, 111, false);
    case K::SetOrientation: return e.SetOrientation(v.value(0), eid, 1, 2, 3, 4, 111, false);
    case K::SetMarkerMode: return e.SetMarkerMode(v.value(0), eid, 1, 2, 3, 4, 111, false);
    // The test pattern takes four values, the pattern and three levels. QList::value() gives 0 for
    // a missing index, so a row that is too short runs with zeros instead of stopping the test.
    case K::SetTestPattern:
        return e.SetTestPattern(v.value(0), v.value(1), v.value(2), v.value(3), eid, 1, 2, 3, 4,
                                111, false);
    // The callers compare the result with 0, so a key without a case fails its row at once instead
    // of waiting for signals that cannot come.
    default: return -99;
    }
}

// The record's installation values, by name.
QString Field(const CProjectorData* r, const QString& name)
{
    if (name == QLatin1String("loadBySignal"))
        return QString::number(r->m_LoadBySignal.GetInt());
    if (name == QLatin1String("forcedMute"))
        return QString::number(r->m_ForcedMute.GetInt());
    if (name == QLatin1String("menuAngle"))
        return QString::number(r->m_MenuAngle.GetInt());
    if (name == QLatin1String("orientation"))
        return QString::number(r->m_Orientation.GetInt());
    if (name == QLatin1String("markerMode"))
        return QString::number(r->m_MarkerMode.GetInt());
    // Five record fields go into one string, so a single comparison covers them all. Numbers are
    // printed in decimal: pattern 0x30 with three levels of 50 reads "48 50 50 50 active 1".
    if (name == QLatin1String("testPattern"))
        return QStringLiteral("%1 %2 %3 %4 active %5")
            .arg(r->m_TestPattern.GetInt())
            .arg(r->m_TestPatternLevel1.GetInt())
            .arg(r->m_TestPatternLevel2.GetInt())
            .arg(r->m_TestPatternLevel3.GetInt())
            .arg(r->m_TestPatternActive.GetInt());
    // An unknown name yields a text that no row expects, so a misspelt field name fails the
    // comparison.
    return QStringLiteral("?");
}

QString AllFields(const CProjectorData* r)
{
    QStringList fields;
    // A new field has to be added here as well as in Field(), or sendsNothing() will not notice
    // when it changes.
    for (const char* name :
         {"loadBySignal", "forcedMute", "menuAngle", "orientation", "markerMode", "testPattern"})
        fields.append(Field(r, QLatin1String(name)));
    return fields.join(QLatin1Char('|'));
}

// What the last read-out left: a pattern on screen and every value set.
void FillAsRead(CProjectorData* r)
{
    r->m_LoadBySignal.SetUChar(0);
    r->m_ForcedMute.SetUChar(0);
    r->m_MenuAngle.SetUChar(1);
    r->m_Orientation.SetUChar(3);
    r->m_MarkerMode.SetUChar(0);
    // Pattern and levels differ from both test-pattern rows of sendsNothing(), 0 0 0 0 and 0x31 9
    // 9 9, so a write by either one shows up in the snapshot.
    r->m_TestPattern.SetUChar(0x30);
    r->m_TestPatternLevel1.SetUChar(0xFF);
    r->m_TestPatternLevel2.SetUChar(0xFF);
    r->m_TestPatternLevel3.SetUChar(0xFF);
    r->m_TestPatternActive.SetUChar(1);
}

} // namespace

class TestOpsInstallation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QuietEngineLog(); }
    void init();
    void cleanup() { m_Rig.reset(); }

    void sendsAndStores_data();
    void sendsAndStores();
    void valueIsInRecordBeforeReply();
    void sendsNothing_data();
    void sendsNothing();
    void refusedValueStays();

private:
    // Qt Test calls init() and cleanup() around each data row, so no frames, signal lines or
    // simulator state carry over from one row to the next.
    std::unique_ptr<Rig> m_Rig;
};

void TestOpsInstallation::init()
{
    m_Rig = std::make_unique<Rig>(opsprofile::Path());
    // A failed check in init() makes Qt Test skip the test function, so the bodies can use m_Rig
    // without checking it again.
    QVERIFY(m_Rig->IsReady());
}

void TestOpsInstallation::sendsAndStores_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    // The last byte of a frame is the low byte of the sum of the bytes before it:
    // 02+21+00+00+02+00+01 = 26h. A changed value therefore changes two bytes of the expected
    // frame.
    QTest::newRow("load by signal on") << kFullModel << int(K::SetLoadBySignal) << QList<int>{1}
                                       << Hex("0221000002000126") << "loadBySignal" << "1";
    // Shares the command bytes 02 21 with load by signal; the first data byte, 01 instead of 00,
    // tells the two apart.
    QTest::newRow("forced mute on") << kFullModel << int(K::SetForcedMute) << QList<int>{1}
                                    << Hex("0221000002010127") << "forcedMute" << "1";
    // The operation takes a code, not degrees: 2 is sent as the 02 after 1f and is stored as 2.
    QTest::newRow("menu angle 270") << kFullModel << int(K::SetMenuAngle) << QList<int>{2}
                                    << Hex("03c90000021f02ef") << "menuAngle" << "2";
    QTest::newRow("orientation") << kFullModel << int(K::SetOrientation) << QList<int>{1}
                                 << Hex("03b10000020a01c1") << "orientation" << "1";
    // The marker mode comes back in the reply and is stored from there.
    QTest::newRow("marker mode") << kFullModel << int(K::SetMarkerMode) << QList<int>{1}
                                 << Hex("03d20000020001d8") << "markerMode" << "1";
    // This form starts its data with 35h and carries the levels as they are: 50 is 32h, three
    // times. The sum 1CCh leaves cch as the last byte.
    QTest::newRow("test pattern, second form")
        << kFullModel << int(K::SetTestPattern) << QList<int>{0x30, 50, 50, 50}
        << Hex("03c90000053530323232cc") << "testPattern" << "48 50 50 50 active 1";
    // This form starts its data with 05h and sends 01 for a level of 50, while the record still
    // keeps the full 50.
    QTest::newRow("test pattern, first form")
        << kOlderModel << int(K::SetTestPattern) << QList<int>{0x30, 50, 50, 50}
        << Hex("03890000050530010101c9") << "testPattern" << "48 50 50 50 active 1";
    // A level of 256 does not fit in a byte: it goes out as 00 and is stored as 0, just like the
    // level that is 0 from the start.
    QTest::newRow("test pattern, first form, one level off")
        << kOlderModel << int(K::SetTestPattern) << QList<int>{0x30, 50, 0, 256}
        << Hex("03890000050530010000c7") << "testPattern" << "48 50 0 0 active 1";
    // Pattern 0 is sent like any other pattern, but it clears the active flag in the record.
    QTest::newRow("test pattern off")
        << kOlderModel << int(K::SetTestPattern) << QList<int>{0, 0, 0, 0}
        << Hex("0389000005050000000096") << "testPattern" << "0 0 0 0 active 0";
}

// Each operation sends its one request after the start steps and writes
// its value into the record.
void TestOpsInstallation::sendsAndStores()
{
    QFETCH(Model, model);
    QFETCH(int, key);
    QFETCH(QList<int>, values);
    QFETCH(QByteArray, frame);
    QFETCH(QString, field);
    QFETCH(QString, expected);

    CProjectorData* record = m_Rig->AddRecord(model);
    QCOMPARE(Start(m_Rig->Engine(), key, values), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11));
    // The whole list is compared, so a repeated or additional request fails the row, not just a
    // wrong one.
    QCOMPARE(m_Rig->Frames(), StartFrames() + QList<QByteArray>{frame});
    QCOMPARE(Field(record, field), expected);
}

// A set writes its value before the request goes out: the page shows it
// while the projector is still busy.
void TestOpsInstallation::valueIsInRecordBeforeReply()
{
    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    // The first two frames are the start steps and get their normal replies; the delay hits the
    // third, the operation's own request.
    m_Rig->ScriptAfter(2, pjsim::ReplyScript::Delayed(300));
    QCOMPARE(m_Rig->Engine().SetForcedMute(1, 11, 1, 2, 3, 4, 111, false), 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_Rig->Frames().size(), 3, kWaitMs);
    QCOMPARE(record->m_ForcedMute.GetInt(), 1);
    // No signal line yet shows that the value checked above was stored while the operation was
    // still open.
    QVERIFY(m_Rig->Signals().Lines().isEmpty());
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11));
    // The delayed request was carried out too: the simulator's own state has changed, not just the
    // record.
    QVERIFY(m_Rig->State().lens.forcedMute);
}

void TestOpsInstallation::sendsNothing_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<bool>("standby");
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("values");

    const QList<int> one{1};
    for (bool standby : {false, true}) {
        // The standby rows use the model that supports the operations, so standby is the one
        // reason left for sending nothing. The other rows leave the power state alone and use a
        // model without them.
        const Model model = standby ? kFullModel : kNoneModel;
        const char* why = standby ? "standby" : "no flag";
        QTest::addRow("%s: load by signal", why)
            << model << standby << int(K::SetLoadBySignal) << one;
        QTest::addRow("%s: forced mute", why) << model << standby << int(K::SetForcedMute) << one;
        QTest::addRow("%s: menu angle", why) << model << standby << int(K::SetMenuAngle) << one;
        QTest::addRow("%s: orientation", why)
            << model << standby << int(K::SetOrientation) << one;
        QTest::addRow("%s: marker mode", why) << model << standby << int(K::SetMarkerMode) << one;
        QTest::addRow("%s: test pattern off", why)
            << model << standby << int(K::SetTestPattern) << QList<int>{0, 0, 0, 0};
        QTest::addRow("%s: test pattern on", why)
            << model << standby << int(K::SetTestPattern) << QList<int>{0x31, 9, 9, 9};
    }
}

// A model without the operation, or a projector in power-save standby,
// gets no request of the operation's own, and the record keeps what the
// projector last reported: the test pattern too, which is only written
// when it is sent.
void TestOpsInstallation::sendsNothing()
{
    QFETCH(Model, model);
    QFETCH(bool, standby);
    QFETCH(int, key);
    QFETCH(QList<int>, values);

    CProjectorData* record = m_Rig->AddRecord(model);
    // Has to be set before Start(), since the start steps already question the projector.
    if (standby)
        m_Rig->State().power.status = 0x0F;
    // Fills the record before the snapshot is taken, so the later comparison is against known
    // values and not against those of a new record.
    FillAsRead(record);
    const QString before = AllFields(record);
    QCOMPARE(Start(m_Rig->Engine(), key, values), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    // The two cases end differently: standby is reported as an error, while a missing operation
    // counts as completed.
    QCOMPARE(m_Rig->Signals().Lines(),
             standby ? ErrorLines(ProtocolConstants::ResultPowerSaveStandby, 11)
                     : CompletedLines(11));
    QCOMPARE(m_Rig->Frames(), StartFrames());
    QCOMPARE(AllFields(record), before);
    // The simulator starts with pattern 0 while the record was filled with 0x30, so this checks
    // the projector's side separately from the record.
    QCOMPARE(m_Rig->State().installation.testPattern, quint8(0));
}

// A refused request leaves the value it wrote before sending.
void TestOpsInstallation::refusedValueStays()
{
    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    m_Rig->ScriptAfter(2, pjsim::ReplyScript::Refused(0x01, 0x02));
    QCOMPARE(m_Rig->Engine().SetMenuAngle(2, 11, 1, 2, 3, 4, 111, false), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    // The result code follows from the two refusal bytes 0x01 and 0x02: -(100 + 10*1 + 2) = -112.
    QCOMPARE(m_Rig->Signals().Lines(), NackLines(-112, 11));
    QCOMPARE(record->m_MenuAngle.GetInt(), 2);
    // The simulator never applied the angle, so after a refusal record and projector disagree: 2
    // here, 0 there.
    QCOMPARE(m_Rig->State().installation.menuAngle, quint8(0));
}

// Creates a QCoreApplication, which supplies the event loop without needing a display. The moc
// include below is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestOpsInstallation)
#include "tst_opsinstallation.moc"
