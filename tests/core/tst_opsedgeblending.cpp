/*
 * Drives CCommandFunctions through the Rig: a test adds a projector record, starts an operation by
 * its key, waits for the signal lines and then compares the lines, the frames the simulator
 * received and the record's values as text. Start tells only whether the request was accepted;
 * success, refusal or error comes later in the signals. Simulator values therefore have to be set
 * before Start, and results read after WaitForLines.
 */
#include "EngineTestRig.h"

#include "core/ProtocolConstants.h"

// The edge-blending operations end to end against a simulated projector:
// their frames, the record changes made before sending, the loops over
// sides and channels, the refusal of sides and areas the record does not
// hold, and set-then-read round trips.

using namespace enginetest;
using namespace enginetest::opsprofile;

namespace {

namespace K = CommandEventKey;

// Starts the operation of key (eventID eid): values in the enqueue
// method's order.
int Start(CCommandFunctions& e, int key, const QList<int>& v, int eid = 11)
{
    // value() gives 0 for a missing entry, so a read can pass a single value, such as {2} for side
    // 2.
    const int a = v.value(0);
    const int b = v.value(1);
    const int c = v.value(2);
    switch (key) {
    case K::SetEdgeBlendingMode: return e.SetEdgeBlendingMode(a, eid, 1, 2, 3, 4, eid + 100, false);
    case K::SetEdgeBlendingMarker:
        return e.SetEdgeBlendingMarker(a, b, eid, 1, 2, 3, 4, eid + 100, false);
    case K::SetEdgeBlendingControl:
        return e.SetEdgeBlendingControl(a, b, eid, 1, 2, 3, 4, eid + 100, false);
    case K::SetEdgeBlendingRange:
        return e.SetEdgeBlendingRange(a, b, c, eid, 1, 2, 3, 4, eid + 100, false);
    case K::SetEdgeBlendingPosition:
        return e.SetEdgeBlendingPosition(a, b, c, eid, 1, 2, 3, 4, eid + 100, false);
    case K::SetEdgeBlendingBlackLevel:
        // The cast to short keeps small negative levels: -1 goes out as the bytes ff ff.
        return e.SetEdgeBlendingBlackLevel(a, b, short(c), eid, 1, 2, 3, 4, eid + 100, false);
    case K::SetEdgeBlendingBlackLevelRefRGB:
        return e.SetEdgeBlendingBlackLevelRefRGB(a, b, short(c), eid, 1, 2, 3, 4, eid + 100,
                                                 false);
    case K::SetEdgeBlendingBlendCurve:
        return e.SetEdgeBlendingBlendCurve(a, eid, 1, 2, 3, 4, eid + 100, false);
    case K::GetEdgeBlendingRange:
        return e.GetEdgeBlendingRange(a, eid, 1, 2, 3, 4, eid + 100, false);
    case K::GetEdgeBlendingBlackLevel:
        return e.GetEdgeBlendingBlackLevel(a, eid, 1, 2, 3, 4, eid + 100, false);
    // The tests expect 0 from Start, so a key without a case here fails the test.
    default: return -99;
    }
}

QString Group(const CParamGroup5& g)
{
    // "2 500 0 0 120" reads as status 2, upper limit 500, lower limit 0, default 0 and current
    // value 120.
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(g.m_Status.GetInt())
        .arg(g.m_UpperLimit.GetInt())
        .arg(g.m_LowerLimit.GetInt())
        .arg(g.m_Default.GetInt())
        .arg(g.m_Current.GetInt());
}

// One value of the record's edge blending, by name: "mode", "curve",
// "markers" (all sides, then sides 0-3), "controlS", "rangeS" and
// "positionS" (the current value of side S), "rangeGroupS" (the whole
// group), "blackA.C" (current of area A, channel C), "blackGroupA.C",
// "areaA" (the four currents).
QString Field(const CProjectorData* r, const QString& name)
{
    // Takes the number behind the prefix: "control3" gives side 3. Text that is no number gives 0,
    // so the caller must pass the whole prefix.
    auto number = [&name](const char* prefix) { return name.mid(int(qstrlen(prefix))).toInt(); };
    // Splits what follows the prefix at the dot: "black0.1" gives area 0 and channel 1.
    auto areaChannel = [&name](const char* prefix, int* area, int* channel) {
        const QStringList parts = name.mid(int(qstrlen(prefix))).split(QLatin1Char('.'));
        *area = parts.value(0).toInt();
        *channel = parts.value(1).toInt();
    };
    if (name == QLatin1String("mode"))
        return QString::number(r->m_EdgeBlendingMode.GetInt());
    if (name == QLatin1String("curve"))
        return QString::number(r->m_EdgeBlendingBlendCurve.GetInt());
    if (name == QLatin1String("markers")) {
        // The value for all sides comes first, so "0 0 1 0 0" is a marker on side 1.
        QStringList values{QString::number(r->m_EdgeBlendingMarker.GetInt())};
        for (const CVariantParameter& marker : r->m_EdgeBlendingMarkers)
            values.append(QString::number(marker.GetInt()));
        return values.join(QLatin1Char(' '));
    }
    if (name.startsWith(QLatin1String("control")))
        return QString::number(r->m_EdgeBlendingSides.at(number("control")).m_Control.GetInt());
    // Has to come before the test for "range", which "rangeGroup2" would match as well: "Group2"
    // would then parse as 0 and side 0 would be read.
    if (name.startsWith(QLatin1String("rangeGroup")))
        return Group(r->m_EdgeBlendingSides.at(number("rangeGroup")).m_Range);
    if (name.startsWith(QLatin1String("range")))
        return QString::number(
            r->m_EdgeBlendingSides.at(number("range")).m_Range.m_Current.GetInt());
    if (name.startsWith(QLatin1String("position")))
        return QString::number(
            r->m_EdgeBlendingSides.at(number("position")).m_Position.m_Current.GetInt());
    int area = 0;
    int channel = 0;
    // The same order rule holds here, as "blackGroup0.1" also starts with "black".
    if (name.startsWith(QLatin1String("blackGroup"))) {
        areaChannel("blackGroup", &area, &channel);
        return Group(*r->m_BlackLevelAreas.at(area).GetChannel(channel));
    }
    if (name.startsWith(QLatin1String("black"))) {
        areaChannel("black", &area, &channel);
        return QString::number(
            r->m_BlackLevelAreas.at(area).GetChannel(channel)->m_Current.GetInt());
    }
    if (name.startsWith(QLatin1String("area"))) {
        QStringList values;
        for (int c = 0; c < 4; ++c)
            values.append(QString::number(
                r->m_BlackLevelAreas.at(number("area")).GetChannel(c)->m_Current.GetInt()));
        return values.join(QLatin1Char(' '));
    }
    // Equals none of the expected texts, so a misspelt field name fails its row.
    return QStringLiteral("?");
}

// Every edge-blending value of the record.
QString Dump(const CProjectorData* r)
{
    // Tests compare this text from before and after an operation, so a change in a side or area
    // they did not ask for shows too. m_Step and m_Parameters are not part of it and are checked
    // separately.
    QStringList parts{Field(r, QStringLiteral("mode")), Field(r, QStringLiteral("curve")),
                      Field(r, QStringLiteral("markers"))};
    for (const CEdgeBlendingSide& side : r->m_EdgeBlendingSides)
        parts << QString::number(side.m_Control.GetInt()) << Group(side.m_Range)
              << Group(side.m_Position);
    for (const CBlackLevelArea& area : r->m_BlackLevelAreas) {
        for (int c = 0; c < 4; ++c)
            parts << Group(*area.GetChannel(c));
    }
    return parts.join(QLatin1Char('|'));
}

} // namespace

class TestOpsEdgeBlending : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QuietEngineLog(); }
    void init();
    void cleanup() { m_Rig.reset(); }

    void sendsAndStores_data();
    void sendsAndStores();
    void markerLoopStopsAtRefusal();
    void refusesSideOrAreaOutsideRecord_data();
    void refusesSideOrAreaOutsideRecord();
    void setThenRead_data();
    void setThenRead();
    void withoutFlagOrInStandby();

private:
    std::unique_ptr<Rig> m_Rig;
};

void TestOpsEdgeBlending::init()
{
    // Qt Test calls init and cleanup around each data row, so one row's connection, record and
    // simulator state do not reach the next. If a check fails here, the test function is not run.
    m_Rig = std::make_unique<Rig>(opsprofile::Path());
    QVERIFY(m_Rig->IsReady());
}

void TestOpsEdgeBlending::sendsAndStores_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QList<QByteArray>>("frames");
    // 0: completed; otherwise the refusal code.
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    using F = QList<QByteArray>;
    // In these frames the fifth byte counts the bytes between itself and the last one, and the
    // last is the low byte of the sum of all bytes before it. Here df 00 01 makes 3, and 03 + b1 +
    // 03 + df + 00 + 01 is 197h, so the frame ends in 97. The cast to int matches the column's
    // type, which Qt Test checks at run time.
    QTest::newRow("mode on") << kFullModel << int(K::SetEdgeBlendingMode) << QList<int>{1}
                             << F{Hex("03b1000003df000197")} << 0 << "mode" << "1";
    QTest::newRow("marker of one side")
        << kOlderModel << int(K::SetEdgeBlendingMarker) << QList<int>{1, 1}
        << F{Hex("03b1000004df0201019b")} << 0 << "markers" << "0 0 1 0 0";
    // 255 stands for all sides. This model takes it as ff in one frame, and the record sets the
    // common value together with the four sides.
    QTest::newRow("marker of all sides in one frame")
        << kFullModel << int(K::SetEdgeBlendingMarker) << QList<int>{255, 1}
        << F{Hex("03b1000004df02ff0199")} << 0 << "markers" << "1 1 1 1 1";
    // The older model gets one frame for each of the sides 0 to 3, and the record's common value
    // stays 0.
    QTest::newRow("marker of all sides, side by side")
        << kOlderModel << int(K::SetEdgeBlendingMarker) << QList<int>{255, 1}
        << F{Hex("03b1000004df0200019a"), Hex("03b1000004df0201019b"),
             Hex("03b1000004df0202019c"), Hex("03b1000004df0203019d")}
        << 0 << "markers" << "0 1 1 1 1";
    // A side the projector does not have goes out and is refused there;
    // the record's markers are not touched.
    QTest::newRow("marker of side 7")
        << kFullModel << int(K::SetEdgeBlendingMarker) << QList<int>{7, 1}
        << F{Hex("03b1000004df020701a1")} << -111 << "markers" << "0 0 0 0 0";
    QTest::newRow("control of the left side")
        << kFullModel << int(K::SetEdgeBlendingControl) << QList<int>{3, 1}
        << F{Hex("03b1000004df0103019c")} << 0 << "control3" << "1";
    // 300 is 012Ch and travels low byte first, as 2c 01.
    QTest::newRow("range of the right side")
        << kFullModel << int(K::SetEdgeBlendingRange) << QList<int>{2, 0, 300}
        << F{Hex("03b1000006df0302002c01cb")} << 0 << "range2" << "300";
    // With second value 1 the frame still goes out, but the record's current range does not take
    // the 300 and stays 0.
    QTest::newRow("range with second value 1")
        << kFullModel << int(K::SetEdgeBlendingRange) << QList<int>{2, 1, 300}
        << F{Hex("03b1000006df0302012c01cc")} << 0 << "range2" << "0";
    QTest::newRow("position of the bottom side")
        << kFullModel << int(K::SetEdgeBlendingPosition) << QList<int>{1, 0, 100}
        << F{Hex("03b1000006df040100640002")} << 0 << "position1" << "100";
    QTest::newRow("black level of centre red")
        << kFullModel << int(K::SetEdgeBlendingBlackLevel) << QList<int>{25, 0, -1}
        << F{Hex("03b1000006df051900ffffb5")} << 0 << "black0.1" << "-1";
    // One request becomes four frames, with the selectors 03, 16, 17 and 18 (hex) for the area's
    // four channels. Selectors do not follow the area order: the next one, 19h or 25, is channel 1
    // of area 0.
    QTest::newRow("black level of the left area")
        << kFullModel << int(K::SetEdgeBlendingBlackLevelRefRGB) << QList<int>{3, 0, 5}
        << F{Hex("03b1000006df0503000500a6"), Hex("03b1000006df0516000500b9"),
             Hex("03b1000006df0517000500ba"), Hex("03b1000006df0518000500bb")}
        << 0 << "area3" << "5 5 5 5";
    QTest::newRow("blend curve") << kFullModel << int(K::SetEdgeBlendingBlendCurve)
                                 << QList<int>{3} << F{Hex("03b1000003df06039f")} << 0 << "curve"
                                 << "3";
    // The 120 is what sendsAndStores puts into the simulator for side 2.
    QTest::newRow("read range of the right side")
        << kFullModel << int(K::GetEdgeBlendingRange) << QList<int>{2}
        << F{Hex("03b0000003df03029a")} << 0 << "rangeGroup2" << "2 500 0 0 120";
    // The lower limit -31 and the preset -3 show that negative values come back with their sign.
    QTest::newRow("read black level of centre red")
        << kFullModel << int(K::GetEdgeBlendingBlackLevel) << QList<int>{25}
        << F{Hex("03b0000003df0519b3")} << 0 << "blackGroup0.1" << "2 31 -31 0 -3";
}

void TestOpsEdgeBlending::sendsAndStores()
{
    QFETCH(Model, model);
    QFETCH(int, key);
    QFETCH(QList<int>, values);
    QFETCH(QList<QByteArray>, frames);
    QFETCH(int, refusal);
    QFETCH(QString, field);
    QFETCH(QString, expected);

    CProjectorData* record = m_Rig->AddRecord(model);
    pjsim::ProjectorState& state = m_Rig->State();
    // These differ from the 0 the record starts with, so the two read rows pass only if the reply
    // was stored. They are set before Start because the operation may be under way once it
    // returns.
    state.edgeBlending.sides[2].range = 120;
    state.edgeBlending.blackLevel[0][1] = -3;
    // Rows with a refusal expect 0 here too, since the projector's answer comes later.
    QCOMPARE(Start(m_Rig->Engine(), key, values), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), refusal ? NackLines(refusal, 11) : CompletedLines(11));
    // The start steps of a new connection send their own frames ahead of the operation's.
    QCOMPARE(m_Rig->Frames(), StartFrames() + frames);
    QCOMPARE(Field(record, field), expected);
}

// On a model that takes one marker frame per side, a refusal stops the
// walk: the sides already sent keep their new marker, the rest are not
// sent.
void TestOpsEdgeBlending::markerLoopStopsAtRefusal()
{
    CProjectorData* record = m_Rig->AddRecord(kOlderModel);
    // The first three frames are answered as usual: two start frames and the marker for side 0.
    // The refusal therefore meets the frame for side 1.
    m_Rig->ScriptAfter(3, pjsim::ReplyScript::Refused(0x02, 0x01));
    QCOMPARE(Start(m_Rig->Engine(), K::SetEdgeBlendingMarker, {255, 1}), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), NackLines(-121, 11));
    QCOMPARE(m_Rig->OwnFrames(),
             (QList<QByteArray>{Hex("03b1000004df0200019a"), Hex("03b1000004df0201019b")}));
    // Side 1 holds the new marker although its frame was refused: the record is changed before the
    // frame goes out and is not put back. Sides 2 and 3 were not reached.
    QCOMPARE(Field(record, QStringLiteral("markers")), QStringLiteral("0 1 1 0 0"));
    // A refusal has to clear the walk's working state as well, so that nothing of it is left for
    // the next operation on this record.
    QCOMPARE(record->m_Step, -1);
    QVERIFY(record->m_Parameters.isEmpty());
    QCOMPARE(record->m_WorkCounters, (QList<int>{0, 0}));
}

void TestOpsEdgeBlending::refusesSideOrAreaOutsideRecord_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("values");

    // The record holds sides 0 to 3, so 4 is the first one outside.
    QTest::newRow("control of side 4") << int(K::SetEdgeBlendingControl) << QList<int>{4, 1};
    QTest::newRow("control of side -1") << int(K::SetEdgeBlendingControl) << QList<int>{-1, 1};
    // 260 would go out as side 4.
    QTest::newRow("control of side 260") << int(K::SetEdgeBlendingControl) << QList<int>{260, 1};
    QTest::newRow("range of side 4") << int(K::SetEdgeBlendingRange) << QList<int>{4, 0, 300};
    // The side is checked here as well, although with second value 1 the range is not stored in
    // the record.
    QTest::newRow("range of side 4, second value 1")
        << int(K::SetEdgeBlendingRange) << QList<int>{4, 1, 300};
    // 256 would go out as side 0.
    QTest::newRow("range of side 256") << int(K::SetEdgeBlendingRange) << QList<int>{256, 0, 10};
    // 255 means all sides for a marker, but not for a position.
    QTest::newRow("position of side 255")
        << int(K::SetEdgeBlendingPosition) << QList<int>{255, 0, 10};
    // Area 8 is still valid, as setThenRead uses it; 9 is one too far.
    QTest::newRow("black level of area 9")
        << int(K::SetEdgeBlendingBlackLevelRefRGB) << QList<int>{9, 0, 1};
    QTest::newRow("black level of area -1")
        << int(K::SetEdgeBlendingBlackLevelRefRGB) << QList<int>{-1, 0, 1};
}

// A side or area the record does not hold (values from a file, say) is
// refused when the operation starts: nothing goes to the projector, the
// record is unchanged, and the caller gets an error.
void TestOpsEdgeBlending::refusesSideOrAreaOutsideRecord()
{
    QFETCH(int, key);
    QFETCH(QList<int>, values);

    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    const QString before = Dump(record);
    QCOMPARE(Start(m_Rig->Engine(), key, values), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), ErrorLines(ProtocolConstants::ResultInvalidRequest, 11));
    // Not even the start frames are sent, so the check comes before the start steps.
    QVERIFY(m_Rig->Frames().isEmpty());
    QCOMPARE(Dump(record), before);
    QCOMPARE(record->m_Step, -1);
    QVERIFY(record->m_Parameters.isEmpty());

    // The projector's next request runs as usual.
    m_Rig->Signals().Clear();
    // Uses eventID 12, so lines of the refused request, which carry 11, could not pass for this
    // one's.
    QCOMPARE(Start(m_Rig->Engine(), K::SetEdgeBlendingMode, {1}, 12), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(12));
}

void TestOpsEdgeBlending::setThenRead_data()
{
    QTest::addColumn<int>("setKey");
    QTest::addColumn<QList<int>>("setValues");
    QTest::addColumn<int>("readKey");
    QTest::addColumn<int>("readValue");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    QTest::newRow("range") << int(K::SetEdgeBlendingRange) << QList<int>{2, 0, 300}
                           << int(K::GetEdgeBlendingRange) << 2 << "rangeGroup2"
                           << "2 500 0 0 300";
    // Selector 47 is channel 2 of area 8; set and read take the same selector.
    QTest::newRow("black level") << int(K::SetEdgeBlendingBlackLevel) << QList<int>{47, 0, -7}
                                 << int(K::GetEdgeBlendingBlackLevel) << 47 << "blackGroup8.2"
                                 << "2 31 -31 0 -7";
    // The set takes the area number and writes four channels, while the read takes a selector: 30
    // is channel 3 of area 4.
    QTest::newRow("black level of an area")
        << int(K::SetEdgeBlendingBlackLevelRefRGB) << QList<int>{4, 0, 12}
        << int(K::GetEdgeBlendingBlackLevel) << 30 << "blackGroup4.3" << "2 31 -31 0 12";
}

// What a set stores, the projector keeps: a read afterwards fills the
// record's group with the value that was set and the projector's limits.
void TestOpsEdgeBlending::setThenRead()
{
    QFETCH(int, setKey);
    QFETCH(QList<int>, setValues);
    QFETCH(int, readKey);
    QFETCH(int, readValue);
    QFETCH(QString, field);
    QFETCH(QString, expected);

    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    QCOMPARE(Start(m_Rig->Engine(), setKey, setValues, 11), 0);
    // Started without waiting for the first operation; the lines must still come in order, 11
    // before 12.
    QCOMPARE(Start(m_Rig->Engine(), readKey, {readValue}, 12), 0);
    // Three lines for each of the two operations.
    QVERIFY(m_Rig->WaitForLines(6));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11) + CompletedLines(12));
    QCOMPARE(Field(record, field), expected);
    // The second operation found the connection open and the projector
    // known: no further start steps.
    QCOMPARE(m_Rig->Frames().size() - 2,
             setKey == K::SetEdgeBlendingBlackLevelRefRGB ? 5 : 2);
}

// Without the model's flag nothing of the operation is sent; in
// power-save standby the operation fails with -42 before its own frame.
void TestOpsEdgeBlending::withoutFlagOrInStandby()
{
    CProjectorData* record = m_Rig->AddRecord(kReadlessModel);
    const QString before = Dump(record);
    QCOMPARE(Start(m_Rig->Engine(), K::GetEdgeBlendingRange, {2}), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    // A missing flag is no error to the caller: the operation completes like one that was sent.
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11));
    QCOMPARE(m_Rig->Frames(), StartFrames());
    QCOMPARE(Dump(record), before);

    m_Rig->ClearRecorded();
    m_Rig->State().power.status = 0x10;
    // Makes the start steps run again and meet the new power status; with the connection still
    // marked open they would be skipped.
    record->m_ConnectionState = 0;
    QCOMPARE(Start(m_Rig->Engine(), K::SetEdgeBlendingRange, {2, 0, 300}, 12), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(),
             ErrorLines(ProtocolConstants::ResultPowerSaveStandby, 12));
    QCOMPARE(m_Rig->Frames(), StartFrames());
    // The dump is the one from the top of the test, so the 300 must not have reached the record:
    // the standby check comes before the change.
    QCOMPARE(Dump(record), before);
}

// Runs the tests with a QCoreApplication and no GUI. The .moc include below is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestOpsEdgeBlending)
#include "tst_opsedgeblending.moc"
