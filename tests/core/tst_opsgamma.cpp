#include "EngineTestRig.h"

#include "core/ProtocolConstants.h"

// The gamma-tone operations end to end against a simulated projector:
// their frames, the points they write, the refusal of points the
// projector or the record does not have, and set-then-read round trips.

using namespace enginetest;
using namespace enginetest::opsprofile;

namespace {

namespace K = CommandEventKey;

const int kPoints = 100;

// Starts the operation of key (eventID eid) with the enqueue method's
// values in its order: set (value, point, channel), three channels (red,
// green, blue, point), read (point, channel).
int Start(CCommandFunctions& e, int key, const QList<int>& v, int eid = 11)
{
    const int ack = eid + 100;
    switch (key) {
    case K::SetGammaToneMode: return e.SetGammaToneMode(v.value(0), eid, 1, 2, 3, 4, ack, false);
    case K::SetGammaToneValue:
        return e.SetGammaToneValue(v.value(0), v.value(1), short(v.value(2)), eid, 1, 2, 3, 4, ack,
                                   false);
    case K::SetGammaToneValueRGB:
        return e.SetGammaToneValueRGB(v.value(0), v.value(1), v.value(2), v.value(3), eid, 1, 2, 3,
                                      4, ack, false);
    case K::SaveGammaTone: return e.SaveGammaTone(v.value(0), eid, 1, 2, 3, 4, ack, false);
    case K::LoadGammaTone: return e.LoadGammaTone(v.value(0), eid, 1, 2, 3, 4, ack, false);
    case K::GetGammaToneValue:
        return e.GetGammaToneValue(v.value(0), short(v.value(1)), eid, 1, 2, 3, 4, ack, false);
    default: return -99;
    }
}

// The point count and lists as a points read leaves them; blue may be
// given a length of its own.
void SetPoints(CProjectorData* r, int points, int lists = -1, int blue = -1)
{
    r->m_GammaTonePoints.SetUChar(static_cast<unsigned char>(points));
    const int size = lists < 0 ? points : lists;
    r->m_GammaTone0 = QVector<CVariantParameter>(size);
    r->m_GammaTone1 = QVector<CVariantParameter>(size);
    r->m_GammaTone2 = QVector<CVariantParameter>(blue < 0 ? size : blue);
    r->m_GammaTone3 = QVector<CVariantParameter>(size);
}

const QVector<CVariantParameter>& Channel(const CProjectorData* r, int channel)
{
    switch (channel) {
    case 0: return r->m_GammaTone0;
    case 1: return r->m_GammaTone1;
    case 2: return r->m_GammaTone2;
    default: return r->m_GammaTone3;
    }
}

// Record values by name, separated by blanks: "1:20" (point 20 of
// channel 1), "mode".
QString Field(const CProjectorData* r, const QString& names)
{
    QStringList values;
    for (const QString& name : names.split(QLatin1Char(' '))) {
        if (name == QLatin1String("mode")) {
            values.append(QString::number(r->m_GammaToneMode.GetInt()));
            continue;
        }
        const QStringList parts = name.split(QLatin1Char(':'));
        values.append(QString::number(
            Channel(r, parts.value(0).toInt()).value(parts.value(1).toInt()).GetInt()));
    }
    return values.join(QLatin1Char(' '));
}

QString Dump(const CProjectorData* r)
{
    QStringList parts{QString::number(r->m_GammaToneMode.GetInt()),
                      QString::number(r->m_GammaTonePoints.GetInt())};
    for (int channel = 0; channel < 4; ++channel) {
        QStringList points;
        for (const CVariantParameter& point : Channel(r, channel))
            points.append(QString::number(point.GetInt()));
        parts.append(points.join(QLatin1Char(',')));
    }
    return parts.join(QLatin1Char('|'));
}

} // namespace

class TestOpsGamma : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QuietEngineLog(); }
    void init();
    void cleanup() { m_Rig.reset(); }

    void sendsAndStores_data();
    void sendsAndStores();
    void threeChannelsStopAtRefusal();
    void refusesPointsOutsideRecord_data();
    void refusesPointsOutsideRecord();
    void setThenRead_data();
    void setThenRead();
    void withoutFlagOrInStandby();

private:
    std::unique_ptr<Rig> m_Rig;
};

void TestOpsGamma::init()
{
    m_Rig = std::make_unique<Rig>(opsprofile::Path());
    QVERIFY(m_Rig->IsReady());
    m_Rig->State().gamma.pointCount = kPoints;
}

void TestOpsGamma::sendsAndStores_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QList<QByteArray>>("frames");
    // 0: completed; otherwise the refusal code.
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    using F = QList<QByteArray>;
    // -16 travels as F0h and is kept as that byte, 240.
    QTest::newRow("green point 20") << int(K::SetGammaToneValue) << QList<int>{-16, 20, 1}
                                    << F{Hex("03d50000040a0114f0eb")} << 0 << "1:20 0:20 2:20"
                                    << "240 0 0";
    QTest::newRow("fourth channel") << int(K::SetGammaToneValue) << QList<int>{7, 3, 3}
                                    << F{Hex("03d50000040a030307f3")} << 0 << "3:3" << "7";
    // A channel the projector does not have goes out (and is refused
    // there); no list changes.
    QTest::newRow("channel 4") << int(K::SetGammaToneValue) << QList<int>{7, 3, 4}
                               << F{Hex("03d50000040a040307f4")} << -111 << "0:3 1:3 2:3 3:3"
                               << "0 0 0 0";
    QTest::newRow("point 5 in three channels")
        << int(K::SetGammaToneValueRGB) << QList<int>{10, 20, 30, 5}
        << F{Hex("03d50000040a00050af5"), Hex("03d50000040a01051400"),
             Hex("03d50000040a02051e0b")}
        << 0 << "0:5 1:5 2:5 3:5" << "10 20 30 0";
    QTest::newRow("mode") << int(K::SetGammaToneMode) << QList<int>{1}
                          << F{Hex("03d50000020f01ea")} << 0 << "mode" << "1";
    QTest::newRow("save") << int(K::SaveGammaTone) << QList<int>{1}
                          << F{Hex("03d50000020b01e6")} << 0 << "mode" << "0";
    QTest::newRow("load") << int(K::LoadGammaTone) << QList<int>{2}
                          << F{Hex("03d50000020d02e9")} << 0 << "mode" << "0";
    QTest::newRow("read blue point 99") << int(K::GetGammaToneValue) << QList<int>{99, 2}
                                        << F{Hex("03d500000309026349")} << 0 << "2:99 2:98"
                                        << "249 0";
}

void TestOpsGamma::sendsAndStores()
{
    QFETCH(int, key);
    QFETCH(QList<int>, values);
    QFETCH(QList<QByteArray>, frames);
    QFETCH(int, refusal);
    QFETCH(QString, field);
    QFETCH(QString, expected);

    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    SetPoints(record, kPoints);
    m_Rig->State().gamma.points[pjsim::ProjectorState::GammaKey(2, 99)] = -7;
    QCOMPARE(Start(m_Rig->Engine(), key, values), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), refusal ? NackLines(refusal, 11) : CompletedLines(11));
    QCOMPARE(m_Rig->Frames(), StartFrames() + frames);
    QCOMPARE(Field(record, field), expected);
}

// A refusal of the green frame leaves blue unsent; red and green were
// written before their frames went out.
void TestOpsGamma::threeChannelsStopAtRefusal()
{
    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    SetPoints(record, kPoints);
    m_Rig->ScriptAfter(3, pjsim::ReplyScript::Refused(0x02, 0x02));
    QCOMPARE(Start(m_Rig->Engine(), K::SetGammaToneValueRGB, {10, 20, 30, 5}), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), NackLines(-122, 11));
    QCOMPARE(m_Rig->OwnFrames().size(), 2);
    QCOMPARE(Field(record, QStringLiteral("0:5 1:5 2:5")), QStringLiteral("10 20 0"));
    QCOMPARE(record->m_WorkCounters, (QList<int>{0, 0}));
}

void TestOpsGamma::refusesPointsOutsideRecord_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("points");
    // -1: one list entry per point.
    QTest::addColumn<int>("lists");
    QTest::addColumn<int>("blue");

    const int one = K::SetGammaToneValue;
    const int three = K::SetGammaToneValueRGB;
    QTest::newRow("point at the count") << one << QList<int>{1, kPoints, 0} << kPoints << -1 << -1;
    QTest::newRow("point -1") << one << QList<int>{1, -1, 0} << kPoints << -1 << -1;
    // 300 would go out as point 44.
    QTest::newRow("point 300") << one << QList<int>{1, 300, 0} << kPoints << -1 << -1;
    QTest::newRow("points not read yet") << one << QList<int>{1, 0, 1} << 0 << -1 << -1;
    QTest::newRow("lists not sized") << one << QList<int>{1, 0, 1} << kPoints << 0 << -1;
    QTest::newRow("fourth channel past its list")
        << one << QList<int>{1, 50, 3} << kPoints << 40 << -1;
    QTest::newRow("channel 7 past the count") << one << QList<int>{1, kPoints, 7} << kPoints << -1
                                              << -1;
    QTest::newRow("three channels at the count")
        << three << QList<int>{1, 2, 3, kPoints} << kPoints << -1 << -1;
    QTest::newRow("three channels, blue list short")
        << three << QList<int>{1, 2, 3, 60} << kPoints << -1 << 50;
}

// A point outside the projector's points or the record's list (values from
// a file, say) is refused when the operation starts: nothing goes to the
// projector and the record is unchanged.
void TestOpsGamma::refusesPointsOutsideRecord()
{
    QFETCH(int, key);
    QFETCH(QList<int>, values);
    QFETCH(int, points);
    QFETCH(int, lists);
    QFETCH(int, blue);

    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    SetPoints(record, points, lists, blue);
    const QString before = Dump(record);
    QCOMPARE(Start(m_Rig->Engine(), key, values), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), ErrorLines(ProtocolConstants::ResultInvalidRequest, 11));
    QVERIFY(m_Rig->Frames().isEmpty());
    QCOMPARE(Dump(record), before);
    QCOMPARE(record->m_Step, -1);
    QVERIFY(record->m_Parameters.isEmpty());
}

void TestOpsGamma::setThenRead_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("point");
    // The values per channel 0-3 as the record reads them after the set.
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("green point 20") << int(K::SetGammaToneValue) << QList<int>{-16, 20, 1} << 20
                                    << QList<int>{0, 240, 0, 0};
    QTest::newRow("last point in three channels")
        << int(K::SetGammaToneValueRGB) << QList<int>{-128, 127, -1, kPoints - 1} << kPoints - 1
        << QList<int>{128, 127, 255, 0};
}

// The projector keeps what a set sends: reading the point back gives the
// value the set stored.
void TestOpsGamma::setThenRead()
{
    QFETCH(int, key);
    QFETCH(QList<int>, values);
    QFETCH(int, point);
    QFETCH(QList<int>, expected);

    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    SetPoints(record, kPoints);
    QCOMPARE(Start(m_Rig->Engine(), key, values, 11), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11));
    QList<int> written;
    for (int channel = 0; channel < 4; ++channel)
        written.append(Channel(record, channel).at(point).GetInt());
    QCOMPARE(written, expected);

    SetPoints(record, kPoints);
    QList<int> read;
    for (int channel = 0; channel < 4; ++channel) {
        m_Rig->Signals().Clear();
        QCOMPARE(Start(m_Rig->Engine(), K::GetGammaToneValue, {point, channel}, 12), 0);
        QVERIFY(m_Rig->WaitForLines(3));
        QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(12));
        QVERIFY(Channel(record, channel).at(point).IsUpdated());
        read.append(Channel(record, channel).at(point).GetInt());
    }
    QCOMPARE(read, expected);
}

// Without the model's flag nothing of the operation is sent; in
// power-save standby the operation fails with -42 before its own frame.
void TestOpsGamma::withoutFlagOrInStandby()
{
    CProjectorData* record = m_Rig->AddRecord(kReadlessModel);
    SetPoints(record, kPoints);
    QCOMPARE(Start(m_Rig->Engine(), K::SaveGammaTone, {1}), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11));
    QCOMPARE(m_Rig->Frames(), StartFrames());
    QCOMPARE(m_Rig->State().gamma.storedTable, quint8(0));

    m_Rig->ClearRecorded();
    m_Rig->State().power.status = 0x0F;
    record->m_ConnectionState = 0;
    const QString before = Dump(record);
    QCOMPARE(Start(m_Rig->Engine(), K::SetGammaToneValue, {5, 1, 0}, 12), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(),
             ErrorLines(ProtocolConstants::ResultPowerSaveStandby, 12));
    QCOMPARE(m_Rig->Frames(), StartFrames());
    QCOMPARE(Dump(record), before);
}

QTEST_GUILESS_MAIN(TestOpsGamma)
#include "tst_opsgamma.moc"
