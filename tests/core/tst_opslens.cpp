/*
 * Starts lens operations on the engine and checks the bytes that reach the simulated projector.
 * Queue() maps an operation name from a data row to the engine call, and the tests then wait for
 * three signal lines per operation before they look at anything else. Frames are judged in two
 * parts: the first two belong to the start steps, and the rest, from OwnFrames(), belong to the
 * operation. The last test chains several operations on one projector, so there the order of the
 * calls and the point of each wait are part of what is tested.
 */
#include "EngineTestRig.h"

#include "core/ProtocolConstants.h"

// The lens operations against a simulated projector: their frames, the
// models that lack them, the two-request reference memory operations and a
// position that survives a trip through the lens memory.

using namespace enginetest;
using namespace enginetest::readoutprofile;

class TestOpsLens : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void frames_data();
    void frames();
    void modelWithoutLensOperations_data();
    void modelWithoutLensOperations();
    void refusedProfileSelectionSendsNoAction();
    void powerSaveStandby();
    void positionThroughLensMemory();

private:
    // Made anew by init() and dropped by cleanup() around each data row, so stored lens memories
    // and replaced command handlers do not leak into the next row.
    std::unique_ptr<Rig> m_Rig;
};

void TestOpsLens::init()
{
    QuietEngineLog();
    m_Rig = std::make_unique<Rig>(readoutprofile::Path());
    QVERIFY(m_Rig->IsReady());
}

void TestOpsLens::cleanup()
{
    m_Rig.reset();
}

namespace {
// The lens operations by name, queued with event id 11.
int Queue(CCommandFunctions& e, const QString& name, int a = 0, int b = 0, int c = 0)
{
    // The meaning of a, b and c depends on the name: drive uses a and b, position uses all three,
    // the reference memory operations use a, and store, move and reset ignore them.
    if (name == QLatin1String("drive"))
        return e.LensControl(a, b, 11, 1, 2, 3, 4, 111, false);
    if (name == QLatin1String("position"))
        return e.LensPositionControl(a, b, static_cast<short>(c), 11, 1, 2, 3, 4, 111, false);
    if (name == QLatin1String("store"))
        return e.StoreLensPosition(11, 1, 2, 3, 4, 111, false);
    if (name == QLatin1String("move"))
        return e.MoveLensPosition(11, 1, 2, 3, 4, 111, false);
    if (name == QLatin1String("reset"))
        return e.ResetLensPosition(11, 1, 2, 3, 4, 111, false);
    if (name == QLatin1String("store ref"))
        return e.StoreRefLensPosition(a, 11, 1, 2, 3, 4, 111, false);
    if (name == QLatin1String("move ref"))
        return e.MoveRefLensPosition(a, 11, 1, 2, 3, 4, 111, false);
    if (name == QLatin1String("reset ref"))
        return e.ResetRefLensPosition(a, 11, 1, 2, 3, 4, 111, false);
    // Differs from the 0 that the tests expect, so a name without a branch fails before any
    // waiting starts.
    return -99;
}
} // namespace

void TestOpsLens::frames_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<QList<QByteArray>>("sent");

    // Written out in full to pin down header and checksum: 02+18+00+00+02+01+00 = 1dh. The other
    // rows let Request() build the frame from the command bytes and the data.
    QTest::newRow("focus stop") << "drive" << 1 << 0 << 0
                                << QList<QByteArray>{Hex("021800000201001d")};
    QTest::newRow("zoom plus") << "drive" << 0 << 0x7F << 0
                               << QList<QByteArray>{Request(0x02, 0x18, Hex("007f"))};
    // The second value goes out as one raw byte: 0x81, which is 129 as an int, is sent as 81h.
    QTest::newRow("shift left") << "drive" << 2 << 0x81 << 0
                                << QList<QByteArray>{Request(0x02, 0x18, Hex("0281"))};
    // The position travels as 16 bits in two's complement, low byte first: -2 is FFFEh and goes
    // out as fe ff after the two selector bytes 01 02.
    QTest::newRow("position -2") << "position" << 1 << 2 << -2
                                 << QList<QByteArray>{Request(0x02, 0x1D, Hex("0102feff"))};
    // A positive value above 255 shows the byte order: 300 is 012Ch and goes out as 2c 01.
    QTest::newRow("position 300") << "position" << 0 << 0 << 300
                                  << QList<QByteArray>{Request(0x02, 0x1D, Hex("00002c01"))};
    // Store, move and reset share one command and differ in its data byte: 01 stores, 00 moves, 02
    // resets.
    QTest::newRow("store memory") << "store" << 0 << 0 << 0
                                  << QList<QByteArray>{Request(0x02, 0x1E, Hex("01"))};
    QTest::newRow("move memory") << "move" << 0 << 0 << 0
                                 << QList<QByteArray>{Request(0x02, 0x1E, Hex("00"))};
    QTest::newRow("reset memory") << "reset" << 0 << 0 << 0
                                  << QList<QByteArray>{Request(0x02, 0x1E, Hex("02"))};
    // A reference memory takes two requests. 27h selects the memory by number, then 1Fh carries
    // the action with the same codes as 1Eh: 00 moves, 01 stores, 02 resets. The action frame
    // holds no number, so it depends on the selection sent before it.
    QTest::newRow("move ref 2") << "move ref" << 2 << 0 << 0
                                << QList<QByteArray>{Request(0x02, 0x27, Hex("02")),
                                                     Request(0x02, 0x1F, Hex("00"))};
    QTest::newRow("store ref 1") << "store ref" << 1 << 0 << 0
                                 << QList<QByteArray>{Request(0x02, 0x27, Hex("01")),
                                                      Request(0x02, 0x1F, Hex("01"))};
    QTest::newRow("reset ref 3") << "reset ref" << 3 << 0 << 0
                                 << QList<QByteArray>{Request(0x02, 0x27, Hex("03")),
                                                      Request(0x02, 0x1F, Hex("02"))};
}

// Each operation sends exactly its frames after the start steps and
// completes once.
void TestOpsLens::frames()
{
    QFETCH(QString, operation);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(QList<QByteArray>, sent);
    m_Rig->AddRecord(kFullModel);
    QCOMPARE(Queue(m_Rig->Engine(), operation, a, b, c), 0);
    QVERIFY(m_Rig->WaitForLines(3, kSettleMs));
    // The full list is compared, so a two-request operation that reported completion after each
    // request would fail here.
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11));
    QCOMPARE(m_Rig->Frames().mid(0, 2), (QList<QByteArray>{kStatus, kBasicInfo}));
    QCOMPARE(m_Rig->OwnFrames(), sent);
}

void TestOpsLens::modelWithoutLensOperations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("drive") << "drive";
    QTest::newRow("store memory") << "store";
    QTest::newRow("move ref") << "move ref";
}

// A model without the operation: nothing of its own goes out, and the
// operation still completes.
void TestOpsLens::modelWithoutLensOperations()
{
    QFETCH(QString, operation);
    m_Rig->AddRecord(kQuietModel);
    // Drive takes both values and the reference move takes 1 as its memory number; store ignores
    // them.
    QCOMPARE(Queue(m_Rig->Engine(), operation, 1, 0x7F), 0);
    QVERIFY(m_Rig->WaitForLines(3, kSettleMs));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11));
    QVERIFY(m_Rig->OwnFrames().isEmpty());
}

// The action on a reference memory is sent only once its profile was
// selected.
void TestOpsLens::refusedProfileSelectionSendsNoAction()
{
    m_Rig->AddRecord(kFullModel);
    // Replaces the simulator's answer to the selection command alone, so the start steps still
    // succeed and the refusal hits the operation's first own request.
    m_Rig->Projector().Commands().Add(0x02, 0x27, [](const pjsim::Frame&, pjsim::ProjectorState&) {
        return pjsim::Reply::Refused(0x02, 0x02);
    });
    QCOMPARE(Queue(m_Rig->Engine(), QStringLiteral("store ref"), 4), 0);
    QVERIFY(m_Rig->WaitForLines(3, kSettleMs));
    // The refusal bytes 0x02 and 0x02 give -(100 + 10*2 + 2) = -122.
    QCOMPARE(m_Rig->Signals().Lines(), NackLines(-122, 11));
    QCOMPARE(m_Rig->OwnFrames(), QList<QByteArray>{Request(0x02, 0x27, Hex("04"))});
    // Nothing was stored on the projector either, which confirms that no action got through.
    QVERIFY(m_Rig->State().lens.memories.isEmpty());
}

// In power-save standby nothing moves: -42 after the start steps.
void TestOpsLens::powerSaveStandby()
{
    m_Rig->AddRecord(kFullModel);
    // Set before the operation is queued, because its start steps already question the projector.
    // The model supports the operation, so standby is what stops it.
    m_Rig->State().power.status = 0x0F;
    QCOMPARE(Queue(m_Rig->Engine(), QStringLiteral("position"), 0, 0, 10), 0);
    QVERIFY(m_Rig->WaitForLines(3, kSettleMs));
    QCOMPARE(m_Rig->Signals().Lines(), ErrorLines(ProtocolConstants::ResultPowerSaveStandby, 11));
    QVERIFY(m_Rig->OwnFrames().isEmpty());
}

// The projector's lens memory keeps a position: set, store, go home, move
// back. The protocol reads no lens position, so the simulator's state
// shows where the lens stands.
void TestOpsLens::positionThroughLensMemory()
{
    m_Rig->AddRecord(kFullModel);
    CCommandFunctions& e = m_Rig->Engine();
    // The three operations are queued without waiting in between and have to run in this order:
    // storing after the move home would save the home position instead of -120.
    QCOMPARE(e.LensPositionControl(1, 0, -120, 11, 1, 2, 3, 4, 111, false), 0);
    QCOMPARE(e.StoreRefLensPosition(2, 12, 1, 2, 3, 4, 112, false), 0);
    QCOMPARE(e.LensHomePosition(13, 1, 2, 3, 4, 113, false), 0);
    // Three operations with three lines each make nine. This wait has to come before the next
    // call, or the lens could be moved back before the check sees it at home.
    QVERIFY(m_Rig->WaitForLines(9, kSettleMs));
    QVERIFY(m_Rig->State().lens.positions.isEmpty());
    QCOMPARE(e.MoveRefLensPosition(2, 14, 1, 2, 3, 4, 114, false), 0);
    // The recorded lines were not cleared, so the count goes on: nine from before and three for
    // the move back.
    QVERIFY(m_Rig->WaitForLines(12, kSettleMs));
    QCOMPARE(m_Rig->Signals().Lines(),
             CompletedLines(11) + CompletedLines(12) + CompletedLines(13) + CompletedLines(14));
    // The key 1 is the first argument of the position call above. The simulator had no positions
    // left after the move home, so -120 can come from nowhere but memory 2.
    QCOMPARE(m_Rig->State().lens.positions.value(1), -120);
    QCOMPARE(int(m_Rig->State().lens.profile), 2);
}

QTEST_GUILESS_MAIN(TestOpsLens)
#include "tst_opslens.moc"
