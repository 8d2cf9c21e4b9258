#include "EngineTestRig.h"

#include "core/ProtocolConstants.h"
#include "model/GainInfo.h"
#include "model/ModelProfile.h"

// The picture operations against a simulated projector: their frames, the
// values they write before and after a request, the models that lack them,
// and sets that a following read brings back.

using namespace enginetest;
using namespace enginetest::readoutprofile;

class TestOpsPicture : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void frames_data();
    void frames();
    void inputTerminal();
    void gainSetMovesCachedValues_data();
    void gainSetMovesCachedValues();
    void gainRead();
    void gainReadWithoutIdsCompletesAtOnce();
    void setThenRead();
    void lampModeWithoutCommandChangesNothing();
    void nameWithoutReadBackKeepsSentName();
    void longNameIsCut();
    void powerSaveStandby();

private:
    std::unique_ptr<Rig> m_Rig;
};

void TestOpsPicture::init()
{
    QuietEngineLog();
    m_Rig = std::make_unique<Rig>(readoutprofile::Path());
    QVERIFY(m_Rig->IsReady());
}

void TestOpsPicture::cleanup()
{
    m_Rig.reset();
}

void TestOpsPicture::frames_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QList<QByteArray>>("sent");

    QTest::newRow("input 10") << "input" << QList<QByteArray>{Hex("0203000002010a12")};
    QTest::newRow("freeze on") << "freeze" << QList<QByteArray>{Hex("0198000001019b")};
    QTest::newRow("brightness -3") << "gain"
                                   << QList<QByteArray>{Request(0x03, 0x10, Hex("000000fdff"))};
    QTest::newRow("volume +2 relative")
        << "volume" << QList<QByteArray>{Request(0x03, 0x10, Hex("0500010200"))};
    QTest::newRow("gain read") << "read"
                               << QList<QByteArray>{Request(0x03, 0x04, Hex("000001")),
                                                    Request(0x03, 0x04, Hex("3a0201"))};
    QTest::newRow("lamp mode 2") << "lamp" << QList<QByteArray>{Request(0x03, 0xB1, Hex("0702"))};
    QTest::newRow("name") << "name"
                          << QList<QByteArray>{Request(0x03, 0xB1,
                                                       Hex("2c") + QByteArray("Hall A") +
                                                           QByteArray(11, '\0')),
                                               Request(0x03, 0xB0, Hex("2c"))};
}

// Each operation's frames after the start steps, byte for byte.
void TestOpsPicture::frames()
{
    QFETCH(QString, operation);
    QFETCH(QList<QByteArray>, sent);
    m_Rig->AddRecord(kFullModel);
    CCommandFunctions& e = m_Rig->Engine();
    int result = -99;
    if (operation == QLatin1String("input"))
        result = e.SetInputTerminal(10, 11, 1, 2, 3, 4, 111, false);
    else if (operation == QLatin1String("freeze"))
        result = e.SetFreeze(1, 11, 1, 2, 3, 4, 111, false);
    else if (operation == QLatin1String("gain"))
        result = e.SetGain(0x00, 0x00, -3, 0, 11, 1, 2, 3, 4, 111, false);
    else if (operation == QLatin1String("volume"))
        result = e.SetGain(0x05, 0x00, 2, 1, 11, 1, 2, 3, 4, 111, false);
    else if (operation == QLatin1String("read"))
        result = e.GetGain({0x0000, 0x3A02}, 11, 1, 2, 3, 4, 111, false);
    else if (operation == QLatin1String("lamp"))
        result = e.SetLampMode(2, 11, 1, 2, 3, 4, 111, false);
    else if (operation == QLatin1String("name"))
        result = e.SetProjectorName(QStringLiteral("Hall A"), 11, 1, 2, 3, 4, 111, false);
    QCOMPARE(result, 0);
    QVERIFY(m_Rig->WaitForLines(3, kSettleMs));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11));
    QCOMPARE(m_Rig->OwnFrames(), sent);
}

// The input code as the pages know it is stored, also where the model
// switches terminal 18 as 16; a projector without the terminal answers
// FFh: -111, and the input values stay.
void TestOpsPicture::inputTerminal()
{
    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    CCommandFunctions& e = m_Rig->Engine();
    QCOMPARE(e.SetInputTerminal(10, 11, 1, 2, 3, 4, 111, false), 0);
    QVERIFY(m_Rig->WaitForLines(3, kSettleMs));
    QCOMPARE(record->m_InputTerminalCode.GetInt(), 10);
    QCOMPARE(record->m_InputTerminalGroup.GetInt(), 2);
    QCOMPARE(record->m_InputTerminalNumber.GetInt(), 5);
    QCOMPARE(int(m_Rig->State().input.group), 2);
    QCOMPARE(int(m_Rig->State().input.terminal), 5);

    m_Rig->Signals().Clear();
    QCOMPARE(e.SetInputTerminal(0, 12, 1, 2, 3, 4, 112, false), 0);
    QVERIFY(m_Rig->WaitForLines(3, kSettleMs));
    QCOMPARE(m_Rig->Signals().Lines(), ErrorLines(-111, 12));
    QCOMPARE(record->m_InputTerminalCode.GetInt(), 10);

    // The terminal rule of the engine's own model table.
    m_Rig->ClearRecorded();
    record->m_ModelProfile->m_ModelCode = 0x0B001001;
    QVERIFY(e.MapsTerminal18To16(record));
    QCOMPARE(e.SetInputTerminal(18, 13, 1, 2, 3, 4, 113, false), 0);
    QVERIFY(m_Rig->WaitForLines(3, kSettleMs));
    QCOMPARE(m_Rig->Frames().last(), Request(0x02, 0x03, Hex("0110")));
    QCOMPARE(record->m_InputTerminalCode.GetInt(), 18);
    QCOMPARE(record->m_InputTerminalGroup.GetInt(), 4);
    QCOMPARE(record->m_InputTerminalNumber.GetInt(), 3);
}

void TestOpsPicture::gainSetMovesCachedValues_data()
{
    QTest::addColumn<int>("gainClass");
    QTest::addColumn<int>("sub");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("relative");
    QTest::addColumn<QList<int>>("moved");
    QTest::addColumn<QList<int>>("kept");

    QTest::newRow("relative -5 on 50") << 0x00 << 0x00 << -5 << 1 << QList<int>{0x0000}
                                       << QList<int>{0x00FF, 0x0100};
    QTest::newRow("contrast FFh moves 0100h")
        << 0x01 << 0xFF << 45 << 0 << QList<int>{0x01FF, 0x0100} << QList<int>{0x0000};
    QTest::newRow("white balance only its sub-code")
        << 0x3A << 0x02 << 45 << 0 << QList<int>{0x3A02} << QList<int>{0x3A00, 0x3A01};
    QTest::newRow("light FFh moves 9600h")
        << 0x96 << 0xFF << 45 << 0 << QList<int>{0x96FF, 0x9600} << QList<int>{0x0000};
}

// A gain set moves the cached current value of both gain maps before its
// request goes out; a refusal leaves it moved.
void TestOpsPicture::gainSetMovesCachedValues()
{
    QFETCH(int, gainClass);
    QFETCH(int, sub);
    QFETCH(int, value);
    QFETCH(int, relative);
    QFETCH(QList<int>, moved);
    QFETCH(QList<int>, kept);
    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    for (CGainInfo* gain : record->m_GainInfos)
        gain->m_Current.SetInt(50);
    for (CGainInfo* gain : record->m_GainInfosReply)
        gain->m_Current.SetInt(50);
    m_Rig->Projector().Commands().Add(0x03, 0x10, [](const pjsim::Frame&, pjsim::ProjectorState&) {
        return pjsim::Reply::Refused(0x02, 0x01);
    });
    QCOMPARE(m_Rig->Engine().SetGain(gainClass, sub, static_cast<short>(value), relative, 11, 1, 2,
                                     3, 4, 111, false),
             0);
    QVERIFY(m_Rig->WaitForLines(3, kSettleMs));
    QCOMPARE(m_Rig->Signals().Lines(), NackLines(-121, 11));
    for (int id : moved) {
        QCOMPARE(record->m_GainInfos.value(id)->m_Current.GetInt(), 45);
        QCOMPARE(record->m_GainInfosReply.value(id)->m_Current.GetInt(), 45);
    }
    for (int id : kept)
        QCOMPARE(record->m_GainInfos.value(id)->m_Current.GetInt(), 50);
}

// A gain read stores each reply into the reply map and the page map; a
// refusal ends it, the ids after it stay invalid. An unlisted class is
// set without a flag check.
void TestOpsPicture::gainRead()
{
    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    pjsim::ProjectorState& state = m_Rig->State();
    state.gains[0x0100] = {80, -10, 40, 61, 2};
    state.gains[0x0500] = {30, 0, 10, 12, 2};
    int calls = 0;
    m_Rig->Projector().Commands().Add(
        0x03, 0x04, Hex("05"), [&calls](const pjsim::Frame&, pjsim::ProjectorState&) {
            ++calls;
            return pjsim::Reply::Refused(0x00, 0x01);
        });
    QCOMPARE(m_Rig->Engine().GetGain({0x0100, 0x0500, 0x9600}, 11, 1, 2, 3, 4, 111, false), 0);
    QVERIFY(m_Rig->WaitForLines(3, kSettleMs));
    QCOMPARE(m_Rig->Signals().Lines(), NackLines(-101, 11));
    QCOMPARE(m_Rig->OwnFrames().size(), 2);
    QCOMPARE(calls, 1);
    const CGainInfo* contrast = record->m_GainInfos.value(0x0100);
    QVERIFY(contrast->m_Current.IsUpdated());
    QCOMPARE(contrast->m_Current.GetInt(), 61);
    QCOMPARE(contrast->m_UpperLimit.GetInt(), 80);
    QCOMPARE(contrast->m_LowerLimit.GetInt(), -10);
    QCOMPARE(contrast->m_Default.GetInt(), 40);
    QCOMPARE(contrast->m_Status.GetInt(), 2);
    QCOMPARE(contrast->m_DefaultValid.GetInt(), 1);
    QVERIFY(!record->m_GainInfos.value(0x0500)->m_Current.IsUpdated());
    QVERIFY(!record->m_GainInfos.value(0x9600)->m_Status.IsUpdated());

    // An unlisted class goes out as a picture gain, whatever the flags.
    m_Rig->ClearRecorded();
    QCOMPARE(m_Rig->Engine().SetGain(0x7F, 0x01, 3, 0, 12, 1, 2, 3, 4, 112, false), 0);
    QVERIFY(m_Rig->WaitForLines(3, kSettleMs));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(12));
    QCOMPARE(m_Rig->Frames().last(), Request(0x03, 0x10, Hex("7f01000300")));
}

// Nothing to read: the operation completes without a frame, and the next
// operation of the projector runs.
void TestOpsPicture::gainReadWithoutIdsCompletesAtOnce()
{
    m_Rig->AddRecord(kFullModel);
    QCOMPARE(m_Rig->Engine().GetGain({}, 11, 1, 2, 3, 4, 111, false), 0);
    QCOMPARE(m_Rig->Engine().SetFreeze(0, 12, 1, 2, 3, 4, 112, false), 0);
    QVERIFY(m_Rig->WaitForLines(6, kSettleMs));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11) + CompletedLines(12));
    QCOMPARE(m_Rig->Frames(),
             (QList<QByteArray>{kStatus, kBasicInfo, Request(0x01, 0x98, Hex("00"))}));
}

// What a set stores, a following read gets back from the projector.
void TestOpsPicture::setThenRead()
{
    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    CCommandFunctions& e = m_Rig->Engine();
    m_Rig->State().gains[0x0000] = {100, 0, 50, 50, 2};
    QCOMPARE(e.SetGain(0x00, 0x00, 7, 1, 11, 1, 2, 3, 4, 111, false), 0);
    QCOMPARE(e.SetLampMode(1, 12, 1, 2, 3, 4, 112, false), 0);
    QCOMPARE(e.SetProjectorName(QStringLiteral("Left wall"), 13, 1, 2, 3, 4, 113, false), 0);
    QCOMPARE(e.SetFreeze(1, 14, 1, 2, 3, 4, 114, false), 0);
    QCOMPARE(e.SetInputTerminal(7, 15, 1, 2, 3, 4, 115, false), 0);
    QVERIFY(m_Rig->WaitForLines(15, kSettleMs));
    QCOMPARE(record->m_Freeze.GetBool(), true);
    QCOMPARE(record->m_ProjectorName.GetString(), QStringLiteral("Left wall"));

    // Forget what the sets wrote, then read it all back.
    record->m_GainInfos.value(0x0000)->m_Current.SetInt(0);
    record->m_LampMode.SetInt(0);
    record->m_ProjectorName.SetString(QString());
    record->m_Freeze.SetBool(false);
    record->m_InputTerminalCode.SetInt(0);
    m_Rig->Signals().Clear();
    QCOMPARE(e.GetGain({0x0000}, 16, 1, 2, 3, 4, 116, false), 0);
    QCOMPARE(e.GetLampMode(17, 1, 2, 3, 4, 117, false), 0);
    QCOMPARE(e.AllUpdate(18, 1, 2, 3, 4, 118, false), 0);
    QVERIFY(m_Rig->WaitForLines(9, kSettleMs));
    QCOMPARE(m_Rig->Signals().Lines(),
             CompletedLines(16) + CompletedLines(17) + CompletedLines(18));
    QCOMPARE(record->m_GainInfos.value(0x0000)->m_Current.GetInt(), 57);
    QCOMPARE(record->m_LampMode.GetInt(), 1);
    QCOMPARE(record->m_ProjectorName.GetString(), QStringLiteral("Left wall"));
    QCOMPARE(record->m_Freeze.GetBool(), true);
    QCOMPARE(record->m_InputTerminalCode.GetInt(), 7);
}

// A model that cannot set the lamp mode: nothing is sent and the record
// keeps the mode the projector has.
void TestOpsPicture::lampModeWithoutCommandChangesNothing()
{
    CProjectorData* record = m_Rig->AddRecord(kSetOnlyModel);
    record->m_LampMode.SetInt(1);
    record->m_RawLampMode.SetUChar(1);
    QCOMPARE(m_Rig->Engine().SetLampMode(3, 11, 1, 2, 3, 4, 111, false), 0);
    QVERIFY(m_Rig->WaitForLines(3, kSettleMs));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11));
    QVERIFY(m_Rig->OwnFrames().isEmpty());
    QCOMPARE(record->m_LampMode.GetInt(), 1);
    QCOMPARE(record->m_RawLampMode.GetInt(), 1);
    QCOMPARE(int(m_Rig->State().lamp.mode), 0);
}

// A model that takes the name but cannot report it: the record holds the
// name as it was sent.
void TestOpsPicture::nameWithoutReadBackKeepsSentName()
{
    CProjectorData* record = m_Rig->AddRecord(kSetOnlyModel);
    QCOMPARE(m_Rig->Engine().SetProjectorName(QStringLiteral("Stage\\Right"), 11, 1, 2, 3, 4, 111,
                                              false),
             0);
    QVERIFY(m_Rig->WaitForLines(3, kSettleMs));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11));
    QCOMPARE(m_Rig->OwnFrames().size(), 1);
    QCOMPARE(record->m_ProjectorName.GetString(), QStringLiteral("Stage\\Right"));
    QVERIFY(record->m_ProjectorName.IsUpdated());
    QCOMPARE(m_Rig->State().identity.projectorName, QByteArray("Stage\\Right"));
}

// A name longer than the field is cut to 17 bytes on the wire; the record
// holds what the projector reports back.
void TestOpsPicture::longNameIsCut()
{
    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    QCOMPARE(m_Rig->Engine().SetProjectorName(QStringLiteral("Projector of the north wall"), 11,
                                              1, 2, 3, 4, 111, false),
             0);
    QVERIFY(m_Rig->WaitForLines(3, kSettleMs));
    QCOMPARE(m_Rig->OwnFrames().first(),
             Request(0x03, 0xB1, Hex("2c") + QByteArray("Projector of the ")));
    QCOMPARE(record->m_ProjectorName.GetString(), QStringLiteral("Projector of the "));
}

// Every picture operation refuses to act in power-save standby.
void TestOpsPicture::powerSaveStandby()
{
    m_Rig->AddRecord(kFullModel);
    m_Rig->State().power.status = 0x10;
    QCOMPARE(m_Rig->Engine().SetGain(0, 0, 1, 0, 11, 1, 2, 3, 4, 111, false), 0);
    QCOMPARE(m_Rig->Engine().SetProjectorName(QStringLiteral("x"), 12, 1, 2, 3, 4, 112, false), 0);
    QVERIFY(m_Rig->WaitForLines(6, kSettleMs));
    QCOMPARE(m_Rig->Signals().Lines(), ErrorLines(-42, 11) + ErrorLines(-42, 12));
    QVERIFY(m_Rig->OwnFrames().isEmpty());
}

QTEST_GUILESS_MAIN(TestOpsPicture)
#include "tst_opspicture.moc"
