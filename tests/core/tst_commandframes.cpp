#include <QtTest>

#include <QSignalSpy>

#include <memory>

#include "EngineFrames.h"
#include "TestHelpers.h"

#include "core/CommandFunctions.h"
#include "core/ProtocolConstants.h"
#include "model/ProfileList.h"
#include "model/ProjectorData.h"

// The frame writer, the request table, the refusal codes, the late-reply
// mapping and the reply check of the command engine, without a network.

namespace {

// The engine with one record of engine_profile.ini in its map, and no
// device access: the tests call its slots with what a port would report.
struct OfflineEngine
{
    explicit OfflineEngine(int target)
        : profiles(QStringLiteral(LUMORA_TEST_DATA_DIR "/core/engine_profile.ini"))
        , record(std::make_unique<CProjectorData>(&profiles, target))
    {
        map.insert(target, record.get());
        mapResult = engine.SetProjectorMap(&map);
    }

    CProfileList profiles;
    QMap<int, CProjectorData*> map;
    std::unique_ptr<CProjectorData> record;
    CCommandFunctions engine;
    int mapResult = -1;
};

QList<CVariantParameter> Text(const QString& text)
{
    CVariantParameter parameter;
    parameter.SetString(text);
    return {parameter};
}

} // namespace

class TestCommandFrames : public QObject
{
    Q_OBJECT

private slots:
    void makeFrame_data();
    void makeFrame();
    void makeFrameRefusesOversizedData();
    void buildCommand_data();
    void buildCommand();
    void buildCommandEveryIndex();
    void buildCommandRefusals();
    void checksum();
    void nackCodes_data();
    void nackCodes();
    void commandIndex_data();
    void commandIndex();
    void replyMatching_data();
    void replyMatching();
    void replyCheck_data();
    void replyCheck();
    void lateReplyStoredOnlyForTimedOutRequest();
    void idleRecordKeepsStateOnResults();
};

void TestCommandFrames::makeFrame_data()
{
    QTest::addColumn<int>("classByte");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("no data") << 0x02 << 0x00 << QByteArray() << Hex("020000000002");
    QTest::newRow("one byte") << 0x00 << 0xBF << Hex("00") << Hex("00bf00000100c0");
    QByteArray big(300, '\x01');
    QByteArray bigFrame = Hex("03d500012c") + big;
    bigFrame.append(char((0x03 + 0xD5 + 0x01 + 0x2C + 300) & 0xFF));
    QTest::newRow("300 bytes") << 0x03 << 0xD5 << big << bigFrame;
    QByteArray full(4095, '\0');
    QByteArray fullFrame = Hex("03d5000fff") + full;
    fullFrame.append(char((0x03 + 0xD5 + 0x0F + 0xFF) & 0xFF));
    QTest::newRow("4095 bytes") << 0x03 << 0xD5 << full << fullFrame;
}

void TestCommandFrames::makeFrame()
{
    QFETCH(int, classByte);
    QFETCH(int, command);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, expected);

    QByteArray frame("stale");
    const int size = CCommandFunctions::MakeFrame(frame, classByte, command, data.size(),
                                                  data.isEmpty() ? nullptr : &data);
    QCOMPARE(frame, expected);
    QCOMPARE(size, expected.size());
    QVERIFY(CCommandFunctions::CheckChecksum(frame));
    QVERIFY(CCommandFunctions::IsFrameSizeValid(frame));
    QCOMPARE(CCommandFunctions::GetDataLength(frame), data.size());
}

// A block longer than the 12-bit length field holds is refused, not masked
// into a frame whose length field lies.
void TestCommandFrames::makeFrameRefusesOversizedData()
{
    const QByteArray data(4096, '\x11');
    QByteArray frame("stale");
    QCOMPARE(CCommandFunctions::MakeFrame(frame, 0x03, 0xD5, data.size(), &data),
             ProtocolConstants::ResultQueueFailure);
    QVERIFY(frame.isEmpty());
    // A length that differs from the data given is refused the same way.
    const QByteArray three = Hex("010203");
    QCOMPARE(CCommandFunctions::MakeFrame(frame, 0x03, 0xD5, 2, &three),
             ProtocolConstants::ResultQueueFailure);
    QCOMPARE(CCommandFunctions::MakeFrame(frame, 0x03, 0xD5, 1, nullptr),
             ProtocolConstants::ResultQueueFailure);

    // The uniformity set carries its values in one frame: 4088 values fit
    // (7 + 4088 = 4095 data bytes), one more does not.
    QList<CVariantParameter> params = Ints({0, 0, 0, 0, 100, 41});
    for (int i = 0; i < 4088; ++i)
        params.append(Ints({i}).first());
    QByteArray built;
    QCOMPARE(CCommandFunctions::BuildCommand(&built, 76, &params), 4095 + 6);
    QCOMPARE(CCommandFunctions::GetDataLength(built), 4095);
    params.append(Ints({1}).first());
    QCOMPARE(CCommandFunctions::BuildCommand(&built, 76, &params),
             ProtocolConstants::ResultQueueFailure);
    QVERIFY(built.isEmpty());
}

void TestCommandFrames::buildCommand_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<CVariantParameter>>("params");
    QTest::addColumn<QByteArray>("expected");

    const QList<CVariantParameter> none;
    QTest::newRow("2 power on") << 2 << none << Hex("020000000002");
    QTest::newRow("63 status") << 63 << none << Hex("00bf00000100c0");
    QTest::newRow("91 identity") << 91 << none << Hex("01d300000101d6");
    QTest::newRow("65 basic information") << 65 << none << Hex("00bf00000102c2");
    QTest::newRow("4 input switch") << 4 << Ints({0xA1}) << Hex("0203000002" "01a1" "a9");
    // Every parameter is its low byte: 300 gives 2Ch, -1 gives FFh.
    QTest::newRow("11 gain set low bytes")
        << 11 << Ints({0x01, 300, -1, 0x05, 0x00}) << Hex("0310000005" "012cff0500" "49");
    // The flag encoding of the old test pattern: 256 is 00h, 1/255/-1 01h.
    QTest::newRow("14 flags 256 1 -1") << 14 << Ints({0x30, 256, 1, -1})
                                       << Hex("0389000005" "0530000101" "c8");
    QTest::newRow("14 flags 255 0 0") << 14 << Ints({0x30, 255, 0, 0})
                                      << Hex("0389000005" "0530010000" "c7");
    QTest::newRow("45 mac 1") << 45 << Ints({1}) << Hex("03b0000002" "9a01" "50");
    QTest::newRow("51 black level") << 51 << Ints({25}) << Hex("03b0000003" "df0519" "b3");
    QTest::newRow("59 range") << 59 << Ints({2, 0, 0x2C, 0x01})
                              << Hex("03b1000006" "df0302002c01" "cb");
    QTest::newRow("73 three") << 73 << Ints({0, 0x80, 0x07}) << Hex("03d2000004" "05008007" "65");
    QTest::newRow("84 gamma set") << 84 << Ints({1, 20, -16}) << Hex("03d5000004" "0a0114f0" "eb");

    QByteArray name = Hex("2c616263") + QByteArray(14, '\0');
    QByteArray nameFrame = Hex("03b1000012") + name;
    nameFrame.append(char(CCommandFunctions::CheckSum(nameFrame)));
    QTest::newRow("55 name abc") << 55 << Text(QStringLiteral("abc")) << nameFrame;
    QByteArray longName = Hex("2c") + QByteArray("ABCDEFGHIJKLMNOPQ");
    QByteArray longFrame = Hex("03b1000012") + longName;
    longFrame.append(char(CCommandFunctions::CheckSum(longFrame)));
    QTest::newRow("55 name cut to 17") << 55 << Text(QStringLiteral("ABCDEFGHIJKLMNOPQRST"))
                                       << longFrame;
    // Shift-JIS: two bytes per kana; the 9th character straddles byte 17
    // and keeps its first byte only.
    const QString kana = QString::fromUtf8("\xe3\x81\x82").repeated(9);
    QByteArray kanaData = Hex("2c") + Hex("82a0").repeated(8) + Hex("82");
    QByteArray kanaFrame = Hex("03b1000012") + kanaData;
    kanaFrame.append(char(CCommandFunctions::CheckSum(kanaFrame)));
    QTest::newRow("55 name shift-jis cut") << 55 << Text(kana) << kanaFrame;

    QByteArray name49 = Hex("01") + QByteArray(49, '\0');
    QByteArray name49Frame = Hex("038b000032") + name49;
    name49Frame.append(char(CCommandFunctions::CheckSum(name49Frame)));
    QTest::newRow("20 empty name") << 20 << Text(QString()) << name49Frame;
}

void TestCommandFrames::buildCommand()
{
    QFETCH(int, index);
    QFETCH(QList<CVariantParameter>, params);
    QFETCH(QByteArray, expected);

    QByteArray frame;
    const int size =
        CCommandFunctions::BuildCommand(&frame, index, params.isEmpty() ? nullptr : &params);
    QCOMPARE(frame.toHex(), expected.toHex());
    QCOMPARE(size, expected.size());
}

// Every index builds a valid frame when given enough parameters; the
// trailing lists grow with the list.
void TestCommandFrames::buildCommandEveryIndex()
{
    const QList<CVariantParameter> ten = Ints({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    for (int index = 0; index < CCommandFunctions::CommandIndexCount; ++index) {
        QByteArray frame;
        QVERIFY2(CCommandFunctions::BuildCommand(&frame, index, &ten) > 0,
                 qPrintable(QString::number(index)));
        QVERIFY(CCommandFunctions::CheckChecksum(frame));
        QVERIFY(CCommandFunctions::IsFrameSizeValid(frame));
        QCOMPARE(frame.at(2), '\0');
    }
    QByteArray frame;
    QCOMPARE(CCommandFunctions::BuildCommand(&frame, 73, &ten), 6 + 11);
    const QList<CVariantParameter> six = Ints({0, 0, 0, 0, 0, 0});
    QCOMPARE(CCommandFunctions::BuildCommand(&frame, 76, &six), 6 + 7);
}

void TestCommandFrames::buildCommandRefusals()
{
    QByteArray frame("untouched");
    QCOMPARE(CCommandFunctions::BuildCommand(&frame, 92, nullptr), 0);
    QCOMPARE(CCommandFunctions::BuildCommand(&frame, -1, nullptr), 0);
    QCOMPARE(frame, QByteArray("untouched"));
    // A row whose values are missing is not sent with invented bytes.
    QCOMPARE(CCommandFunctions::BuildCommand(&frame, 4, nullptr),
             ProtocolConstants::ResultQueueFailure);
    QVERIFY(frame.isEmpty());
    const QList<CVariantParameter> two = Ints({0, 1});
    QCOMPARE(CCommandFunctions::BuildCommand(&frame, 76, &two),
             ProtocolConstants::ResultQueueFailure);
}

void TestCommandFrames::checksum()
{
    QVERIFY(!CCommandFunctions::CheckChecksum(QByteArray()));
    QVERIFY(!CCommandFunctions::CheckChecksum(Hex("00")));
    QVERIFY(CCommandFunctions::CheckChecksum(Hex("0000")));
    QVERIFY(CCommandFunctions::CheckChecksum(Hex("ff0100")));
    QVERIFY(!CCommandFunctions::CheckChecksum(Hex("020000000003")));
    QCOMPARE(int(CCommandFunctions::CheckSum(Hex("ffff02"))), 0x00);
    QCOMPARE(int(CCommandFunctions::CheckSum(Hex("ffff02"), 2)), 0xFE);
    // The high nibble of byte 3 is not part of the length.
    QCOMPARE(CCommandFunctions::GetDataLength(Hex("200000f1")), -1);
    QCOMPARE(CCommandFunctions::GetDataLength(Hex("200000f100")), 256);
    QVERIFY(CCommandFunctions::IsNackCode(-100));
    QVERIFY(CCommandFunctions::IsNackCode(-190));
    QVERIFY(!CCommandFunctions::IsNackCode(-99));
    QVERIFY(!CCommandFunctions::IsNackCode(-191));
}

void TestCommandFrames::nackCodes_data()
{
    QTest::addColumn<int>("errorClass");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<int>("expected");

    const int firstCode[] = {-100, -110, -120, -140, -150, -160};
    const int lastCode[] = {-109, -119, -139, -149, -159, -169};
    const int decoded[] = {9, 9, 19, 9, 9, 9};
    for (int c = 0; c <= 5; ++c) {
        for (int e : {0, 1, decoded[c] - 1}) {
            QTest::addRow("class %d code %d", c, e) << c << e << firstCode[c] - e;
        }
        for (int e : {decoded[c], 200, 255})
            QTest::addRow("class %d code %d", c, e) << c << e << lastCode[c];
    }
    QTest::newRow("class 2 code 13") << 2 << 13 << -133;
    QTest::newRow("class 6 code 0") << 6 << 0 << -179;
    QTest::newRow("class 6 code 9") << 6 << 9 << -179;
    QTest::newRow("class 7 code 3") << 7 << 3 << -189;
    QTest::newRow("class 8") << 8 << 0 << -190;
    QTest::newRow("class 9") << 9 << 4 << -190;
    QTest::newRow("class 255") << 255 << 255 << -190;
}

void TestCommandFrames::nackCodes()
{
    QFETCH(int, errorClass);
    QFETCH(int, errorCode);
    QFETCH(int, expected);
    QByteArray data;
    data.append(char(errorClass)).append(char(errorCode));
    QCOMPARE(CCommandFunctions::GetNackCode(Frame(0xA2, 0x10, data)), expected);
    // An acceptance is no refusal.
    QCOMPARE(CCommandFunctions::GetNackCode(Frame(0x22, 0x10, data)), 0);
}

void TestCommandFrames::commandIndex_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("expected");

    QTest::newRow("status") << Frame(0x20, 0xBF, Hex("00")) << 63;
    QTest::newRow("serial") << Frame(0x20, 0xBF, Hex("0106")) << 64;
    QTest::newRow("basic") << Frame(0x20, 0xBF, Hex("02")) << 65;
    QTest::newRow("bf 3") << Frame(0x20, 0xBF, Hex("03")) << -1;
    QTest::newRow("remark") << Frame(0x20, 0x88, Hex("00000000")) << 0;
    QTest::newRow("source") << Frame(0x20, 0x92, Hex("63")) << 1;
    QTest::newRow("input status no data counts as 0") << Frame(0x20, 0x85, QByteArray()) << 34;
    QTest::newRow("lens cover") << Frame(0x20, 0x85, Hex("05")) << 37;
    QTest::newRow("freeze") << Frame(0x21, 0x98, QByteArray()) << 38;
    QTest::newRow("identity") << Frame(0x21, 0xD3, Hex("01")) << 91;
    QTest::newRow("power off") << Frame(0x22, 0x01, QByteArray()) << 3;
    QTest::newRow("osd off") << Frame(0x22, 0x15, QByteArray()) << 10;
    QTest::newRow("lens position") << Frame(0x22, 0x1D, QByteArray()) << 24;
    QTest::newRow("gain set class 4") << Frame(0x23, 0x10, Hex("04")) << 12;
    QTest::newRow("gain set class 5") << Frame(0x23, 0x10, Hex("05")) << 13;
    QTest::newRow("gain set class 16h") << Frame(0x23, 0x10, Hex("16")) << -1;
    QTest::newRow("gain read") << Frame(0x23, 0x05, Hex("02")) << 33;
    QTest::newRow("lamp mode") << Frame(0x23, 0xB0, Hex("0701")) << 41;
    QTest::newRow("orientation not mapped") << Frame(0x23, 0xB0, Hex("0a01")) << -1;
    QTest::newRow("name set") << Frame(0x23, 0xB1, Hex("2c")) << 55;
    QTest::newRow("shutter") << Frame(0x23, 0xC8, Hex("3601")) << 68;
    QTest::newRow("grid 2") << Frame(0x23, 0xD2, Hex("05")) << 73;
    QTest::newRow("refusal never maps") << Frame(0xA3, 0xB0, Hex("0701")) << -1;
    QTest::newRow("two bytes") << Hex("20bf") << -1;
    QTest::newRow("uniformity not mapped") << Frame(0x23, 0xD5, Hex("00")) << -1;
}

void TestCommandFrames::commandIndex()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, expected);
    QCOMPARE(CCommandFunctions::GetCommandIndex(reply), expected);
}

void TestCommandFrames::replyMatching_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("replyOf");
    QTest::addColumn<bool>("answerOf");

    const QByteArray lamp = Frame(0x03, 0xB0, Hex("07"));
    QTest::newRow("acceptance") << lamp << Frame(0x23, 0xB0, Hex("0701")) << true << true;
    QTest::newRow("refusal") << lamp << Frame(0xA3, 0xB0, Hex("0201")) << true << true;
    QTest::newRow("class without 20h") << lamp << Frame(0x03, 0xB0, Hex("0701")) << false << false;
    QTest::newRow("other command") << lamp << Frame(0x23, 0xB1, Hex("0701")) << false << false;
    QTest::newRow("other sub-code") << lamp << Frame(0x23, 0xB0, Hex("0a01")) << true << false;
    QTest::newRow("echo missing") << lamp << Frame(0x23, 0xB0, QByteArray()) << true << false;
    const QByteArray range = Frame(0x03, 0xB0, Hex("df0302"));
    QTest::newRow("blending sub-code") << range << Frame(0x23, 0xB0, Hex("df0402")) << true
                                       << false;
    QTest::newRow("blending echo") << range << Frame(0x23, 0xB0, Hex("df0302")) << true << true;
    const QByteArray hfreq = Frame(0x00, 0xD0, Hex("000301"));
    QTest::newRow("signal item") << hfreq << Frame(0x20, 0xD0, Hex("0301")) << true << true;
    QTest::newRow("other signal item") << hfreq << Frame(0x20, 0xD0, Hex("0401")) << true << false;
    // Commands without a known echo match on class and command.
    QTest::newRow("power") << Frame(0x02, 0x00, QByteArray()) << Frame(0x22, 0x00, QByteArray())
                           << true << true;
    QTest::newRow("gamma set") << Frame(0x03, 0xD5, Hex("0a0114f0"))
                               << Frame(0x23, 0xD5, QByteArray()) << true << true;
}

void TestCommandFrames::replyMatching()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    QFETCH(bool, replyOf);
    QFETCH(bool, answerOf);
    QCOMPARE(CCommandFunctions::IsReplyOf(request, reply), replyOf);
    QCOMPARE(CCommandFunctions::IsAnswerOf(request, reply), answerOf);
}

// The reply check on a record whose operation waits at step 6; the engine
// events end in the empty handler, so the record shows what they set.
void TestCommandFrames::replyCheck_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("resultBefore");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("lateError");

    const QByteArray lamp = Frame(0x03, 0xB0, Hex("07"));
    const QByteArray power = Frame(0x02, 0x00, QByteArray());
    QTest::newRow("accepted") << lamp << Frame(0x23, 0xB0, Hex("0701")) << 0 << 1 << 0 << 0;
    QTest::newRow("short") << power << Hex("22000000") << 0 << 2 << -21 << 0;
    QTest::newRow("bad length") << power << Hex("22000000020024") << 0 << 2 << -21 << 0;
    QByteArray badSum = Frame(0x22, 0x00, QByteArray());
    badSum[badSum.size() - 1] = char(badSum.back() + 1);
    QTest::newRow("bad checksum") << power << badSum << 0 << 2 << -401 << 0;
    QTest::newRow("refusal") << power << Frame(0xA2, 0x00, Hex("020d")) << 0 << 3 << -133 << 0;
    QTest::newRow("refusal without data") << power << Hex("a200000000a2") << 0 << 2 << -402 << 0;
    QTest::newRow("refusal with one byte") << power << Frame(0xA2, 0x00, Hex("02")) << 0 << 2
                                           << -402 << 0;
    QTest::newRow("class without 20h") << power << Frame(0x02, 0x00, QByteArray()) << 0 << 2
                                       << -402 << 0;
    QTest::newRow("other command") << power << Frame(0x22, 0x01, QByteArray()) << 0 << 2 << -402
                                   << 0;
    QTest::newRow("refusal of other command") << power << Frame(0xA2, 0x01, Hex("0000")) << 0
                                              << 2 << -402 << 0;
    QTest::newRow("other sub-code") << lamp << Frame(0x23, 0xB0, Hex("0a01")) << 0 << 2 << -402
                                    << 0;
    // After the operation failed (a time-out set -21), frames are late:
    // bad ones go straight out as Error, nothing of the operation changes.
    QTest::newRow("late short") << power << Hex("22000000") << -21 << 0 << -21 << -402;
    QTest::newRow("late checksum") << power << badSum << -21 << 0 << -21 << -401;
    QTest::newRow("late refusal ignored") << power << Frame(0xA2, 0x00, Hex("020d")) << -21 << 0
                                          << -21 << 0;
    QTest::newRow("late acceptance") << power << Frame(0x22, 0x00, QByteArray()) << -21 << 0
                                     << -21 << 0;
}

void TestCommandFrames::replyCheck()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    QFETCH(int, resultBefore);
    QFETCH(int, kind);
    QFETCH(int, code);
    QFETCH(int, lateError);

    OfflineEngine offline(7);
    CProjectorData* record = offline.record.get();
    CCommandFunctions& engine = offline.engine;
    QSignalSpy errors(&engine, &CCommandFunctions::Error);

    record->m_RunningTargetId = 7;
    record->m_RunningEventId = 70;
    record->m_RunningKey = CommandEventKey::Empty;
    record->m_Step = 6;
    const QDateTime now = QDateTime::currentDateTime();
    engine.f_OnSendCompleted(now, QString(), request, 7);
    QCOMPARE(record->m_LastSentFrame, request);
    record->m_ResultCode = resultBefore;
    engine.f_OnReceived(now, QString(), reply, 7);

    QCOMPARE(record->m_LastReplyFrame, reply);
    QCOMPARE(record->m_ResultKind, kind);
    QCOMPARE(record->m_ResultCode, code);
    QCOMPARE(record->m_Step, 6);
    if (lateError != 0) {
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().at(0).toInt(), lateError);
        QCOMPARE(errors.first().at(1).toInt(), 70);
        QCOMPARE(errors.first().at(2).toInt(), 7);
    } else {
        QCOMPARE(errors.count(), 0);
    }
}

// A reply that comes after its request timed out is stored for that
// request, once; an unsolicited frame after a refusal is not stored.
void TestCommandFrames::lateReplyStoredOnlyForTimedOutRequest()
{
    OfflineEngine offline(3);
    CProjectorData* record = offline.record.get();
    CCommandFunctions& engine = offline.engine;
    record->m_RunningTargetId = 3;
    record->m_RunningKey = CommandEventKey::Empty;
    record->m_Step = 6;
    const QDateTime now = QDateTime::currentDateTime();
    const QByteArray lamp = Frame(0x03, 0xB0, Hex("07"));
    const QByteArray lampReply = Frame(0x23, 0xB0, Hex("0701"));

    // Refused: the projector then sends an acceptance nobody asked for.
    engine.f_OnSendCompleted(now, QString(), lamp, 3);
    engine.f_OnReceived(now, QString(), Frame(0xA3, 0xB0, Hex("0001")), 3);
    QCOMPARE(record->m_ResultCode, -101);
    engine.f_OnReceived(now, QString(), lampReply, 3);
    QVERIFY(!record->m_RawLampMode.IsUpdated());

    // Timed out: the late reply is stored, a second copy is not.
    engine.f_OnSendCompleted(now, QString(), lamp, 3);
    engine.f_OnError(now, QString(), ProtocolConstants::ResultShortReply, 3);
    QCOMPARE(record->m_ResultCode, -21);
    engine.f_OnReceived(now, QString(), Frame(0x23, 0xB0, Hex("0a02")), 3);
    QVERIFY(!record->m_RawLampMode.IsUpdated());
    engine.f_OnReceived(now, QString(), lampReply, 3);
    QVERIFY(record->m_RawLampMode.IsUpdated());
    QCOMPARE(int(record->m_RawLampMode.GetUChar()), 1);
    record->m_RawLampMode.Clear(false);
    engine.f_OnReceived(now, QString(), lampReply, 3);
    QVERIFY(!record->m_RawLampMode.IsUpdated());
    QCOMPARE(record->m_ResultKind, 2);
}

// Results that reach an idle record change nothing but the result code.
void TestCommandFrames::idleRecordKeepsStateOnResults()
{
    OfflineEngine offline(4);
    CProjectorData* record = offline.record.get();
    CCommandFunctions& engine = offline.engine;
    QCOMPARE(offline.mapResult, 0);
    QCOMPARE(engine.SetProjectorMap(&offline.map), -1);
    QSignalSpy completed(&engine, &CCommandFunctions::Completed);
    QSignalSpy failed(&engine, &CCommandFunctions::Error);
    record->m_RunningTargetId = 4;
    record->m_ResultKind = 1;
    record->m_SequenceOutcome = 1;
    engine.f_OnError(-1007, 4);
    QCOMPARE(record->m_ResultCode, -1007);
    engine.f_OnNackReceived(-133, 4);
    QCOMPARE(record->m_ResultCode, -133);
    engine.f_OnSequenceCompleted(4);
    QCOMPARE(record->m_Step, -1);
    QCOMPARE(record->m_ResultKind, 1);
    QCOMPARE(record->m_SequenceOutcome, 1);
    QCOMPARE(record->m_ResultCode, 0);
    QCOMPARE(completed.count(), 0);
    QCOMPARE(failed.count(), 0);
    // Another target's results never reach this record.
    engine.f_OnError(-1007, 5);
    QCOMPARE(record->m_ResultCode, 0);
}

QTEST_GUILESS_MAIN(TestCommandFrames)
#include "tst_commandframes.moc"
