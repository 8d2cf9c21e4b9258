/*
 * Drives sends through the tool's link code into a simulated projector and checks the bytes that
 * arrive, the boxes shown and the state left on both sides. A typical case resets the correction
 * model, picks a model profile, opens the bench, collects the inverse positions into the shared
 * arrays and then sends. That order matters: the block builders read those arrays, and the arrays
 * reflect the correction as it was when they were collected. Profile, arrays, target memory and
 * connection state are global, so the cases set up what they depend on.
 */
#include <QtTest>

#include <cstring>
#include <limits>

#include "../model/PromptRecorder.h"
#include "SendTestSupport.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/WarpData.h"
#include "warpline/model/Qmsfile.h"
#include "warpline/model/StandLib.h"

using shelltest::Hex;

// Sending corrections against the projector simulator: the 03 CB and
// 03 C1 frames, the .tgf block and distortion.bin against golden files,
// the warp data layouts, the refusal retry and the resends.
class tst_warpsend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void warpBlocksAtOffsets();
    void blockSizes_data();
    void blockSizes();
    void tgfBlockFrame();
    void tgfBlockGolden();
    void tgfBlockLimit_data();
    void tgfBlockLimit();
    void distortionFileGolden();
    void fixedPointRounding();
    void refusalAsksEnablesAndResends();
    void refusalCancelled();
    void silentProjectorResends();
    void sendCorrectionData();
    void demoModeNeverReachesOrmalink();
    void crossedPointsAreNotSent();
    void lightTableRunsOnInverseMode();
};

void tst_warpsend::initTestCase()
{
    sendtest::Home();
}

// 10000 bytes at 4086 per block give 4086 + 4086 + 1828, followed by a block with count 0 that
// marks the end.
void tst_warpsend::warpBlocksAtOffsets()
{
    ResetCorrectionModel(3);
    shelltest::Bench bench;
    PromptRecorder prompt;
    sendtest::ModelFor(3).SendDataSize = 4086;
    QVERIFY(bench.Open());
    QByteArray data(10000, '\0');
    // The pattern repeats after 256 bytes, and 4086 is no multiple of 256, so blocks that were
    // swapped or written at a wrong offset would show in the comparison with warpData.
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i * 7 + 3);
    Qmscom::TargetMemory = 2;
    QVERIFY(Qmscom::SendWarpBlocks(data, data.size()));
    const QList<QByteArray> frames = bench.projector.ReceivedFrames();
    const auto blocks = sendtest::WarpFrames(frames);
    QCOMPARE(blocks.size(), 4);
    // The end block stands at 3 * 4086 = 12258, not at 10000: offsets advance by the full block
    // size even after a short block.
    const quint32 offsets[] = {0, 4086, 8172, 12258};
    const quint32 counts[] = {4086, 4086, 1828, 0};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(blocks.at(i).offset, offsets[i]);
        QCOMPARE(blocks.at(i).count, counts[i]);
        QCOMPARE(int(blocks.at(i).memory), 2);
    }
    // Direct: no status request in between; the first frame exactly.
    QCOMPARE(frames.size(), 4);
    // 14 bytes of header, 4086 of data and 1 checksum byte.
    QCOMPARE(frames.first().size(), 4101);
    // The frame length 0fff is high byte first and counts the memory byte, offset, count and data:
    // 1 + 4 + 4 + 4086 = 4095. The offset and the count behind it are low byte first, so 4086
    // (0x0FF6) reads f6 0f 00 00.
    QCOMPARE(frames.first().left(14), Hex("03cb000fff02"
                                          "00000000"
                                          "f60f0000"));
    // The end frame has no data, so its length is 9, and its offset e2 2f is 12258. The checksum
    // is the low byte of the sum of the bytes before it.
    QCOMPARE(frames.last(), [] {
        QByteArray end = Hex("03cb00000902"
                             "e22f0000"
                             "00000000");
        quint8 sum = 0;
        for (char c : end)
            sum = quint8(sum + quint8(c));
        end.append(char(sum));
        return end;
    }());
    QCOMPARE(bench.projector.State().warp.warpData, data);
    QCOMPARE(bench.projector.State().warp.warpEndCount, 1);
    QVERIFY(prompt.boxes.isEmpty());
}

// The rows expect the send size raised to the minimum and then held to 4086 at most: 512 with
// minimum 2048 sends 2048 at a time, and 5000 sends 4086. With no data the end block is still
// sent.
void tst_warpsend::blockSizes_data()
{
    QTest::addColumn<int>("sendSize");
    QTest::addColumn<int>("minSize");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QList<quint32>>("counts");
    QTest::newRow("1024, minimum 0") << 1024 << 0 << 2500 << QList<quint32>{1024, 1024, 452, 0};
    QTest::newRow("512, minimum 2048") << 512 << 2048 << 4100 << QList<quint32>{2048, 2048, 4, 0};
    QTest::newRow("5000") << 5000 << 1024 << 5000 << QList<quint32>{4086, 914, 0};
    QTest::newRow("4087") << 4087 << 1024 << 4087 << QList<quint32>{4086, 1, 0};
    QTest::newRow("no data") << 4086 << 1024 << 0 << QList<quint32>{0};
}

void tst_warpsend::blockSizes()
{
    QFETCH(int, sendSize);
    QFETCH(int, minSize);
    QFETCH(int, bytes);
    QFETCH(QList<quint32>, counts);
    ResetCorrectionModel(3);
    shelltest::Bench bench;
    PromptRecorder prompt;
    ModelProfile& model = sendtest::ModelFor(3);
    model.SendDataSize = sendSize;
    model.MinSendDataSize = minSize;
    QVERIFY(bench.Open());
    QVERIFY(Qmscom::SendWarpBlocks(QByteArray(bytes, 'w'), bytes));
    const auto blocks = sendtest::WarpFrames(bench.projector.ReceivedFrames());
    QList<quint32> got;
    quint32 offset = 0;
    for (const auto& block : blocks) {
        got << block.count;
        QCOMPARE(block.offset, offset);
        // Steps by the block size and not by block.count, since the block after a short one still
        // starts on a multiple of the block size.
        offset += quint32(Qmscom::WarpBlockSize());
    }
    QCOMPARE(got, counts);
}

void tst_warpsend::tgfBlockFrame()
{
    ResetCorrectionModel(0);
    shelltest::Bench bench;
    PromptRecorder prompt;
    sendtest::ModelFor(0);
    sendtest::ShapeCorrection();
    // Fills the position arrays that BuildTgfBlock reads two lines below; the shape has to be
    // applied before this call to be part of them.
    Qmsglobal::CollectInversePositions(false);
    QByteArray block;
    QVERIFY(Qmsglobal::BuildTgfBlock(*Qmsglobal::CorrectionData, Qmsglobal::InversePositionsX,
                                     Qmsglobal::InversePositionsY, block));
    // 217 bytes come before the values, then 17 * 13 = 221 X values and as many Y values of 4
    // bytes each: 217 + 2 * 884 = 1985.
    QCOMPARE(block.size(), 1985);
    QVERIFY(bench.Open());
    Qmscom::TargetMemory = 3;
    QVERIFY(Qmscom::SendTgfData(block));
    const QList<QByteArray> frames = bench.projector.ReceivedFrames();
    // Guarded: the status first.
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames.first(), Hex("00bf00000102c2"));
    const QByteArray& frame = frames.last();
    // 10 bytes of header, 1984 of the block and 1 checksum byte.
    QCOMPARE(frame.size(), 1995);
    // The length 07c5 is high byte first: 1989 = 1 memory byte + 2 zero bytes + 2 bytes for L +
    // 1984 of data. L itself is low byte first, c0 07 for 1984.
    QCOMPARE(frame.left(10), Hex("03c10007c503"
                                 "0000"
                                 "c007"));
    // L bytes: the block's last byte is not sent.
    QCOMPARE(frame.mid(10, 1984), block.left(1984));
    QCOMPARE(bench.projector.State().warp.tgfBlock, block.left(1984));
    QCOMPARE(int(bench.projector.State().warp.tgfMemory), 3);
}

void tst_warpsend::tgfBlockGolden()
{
    ResetCorrectionModel(0);
    sendtest::ShapeCorrection();
    Qmsglobal::CorrectionData->SetDataSplitType(3);
    Qmsglobal::CollectInversePositions(false);
    QByteArray block;
    QVERIFY(Qmsglobal::BuildTgfBlock(*Qmsglobal::CorrectionData, Qmsglobal::InversePositionsX,
                                     Qmsglobal::InversePositionsY, block));
    QVERIFY(sendtest::MatchesGolden(block, QStringLiteral("tgf_17x13.tgf")));
    // The fields the layout names.
    const auto be32 = [&block](int at) {
        return (quint32(quint8(block.at(at))) << 24) | (quint32(quint8(block.at(at + 1))) << 16) |
               (quint32(quint8(block.at(at + 2))) << 8) | quint32(quint8(block.at(at + 3)));
    };
    const auto be16 = [&block](int at) {
        return (quint8(block.at(at)) << 8) | quint8(block.at(at + 1));
    };
    // 1800 equals 1985 - 185, the bytes from the TGD0 mark to the end of the block.
    QCOMPARE(be32(92), 1800u);
    QCOMPARE(be32(100), 1800u);
    QCOMPARE(be16(215), 450);
    QCOMPARE(block.mid(185, 4), QByteArrayLiteral("TGD0"));
    QCOMPARE(be16(193), 13);
    QCOMPARE(be16(195), 17);
    QCOMPARE(be16(205), 2);
    QCOMPARE(be16(209), 384);
    QCOMPARE(be16(211), 512);
    // Column by column: the second X value is point (0, 1); the Y values
    // start at 1101.
    float value = 0;
    // The X values start at 217, so the second one is at 221. The array is stored row by row with
    // 17 columns, which puts point (0, 1) at index 17. The copy through memcpy turns the bits into
    // a float without converting the number.
    const quint32 second = be32(221);
    std::memcpy(&value, &second, 4);
    QCOMPARE(value, Qmsglobal::InversePositionsX.at(17));
    const quint32 firstY = be32(1101);
    std::memcpy(&value, &firstY, 4);
    QCOMPARE(value, Qmsglobal::InversePositionsY.at(0));
}

// A block takes 217 + 8 bytes per point. 484 points make 4089 bytes and L = 4088, which still goes
// out; 485 points make 4097 bytes and are refused. 97 x 5 is there because it gives exactly one
// point too many.
void tst_warpsend::tgfBlockLimit_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("fits");
    QTest::newRow("484 points") << 22 << 22 << true;
    QTest::newRow("485 points") << 97 << 5 << false;
    QTest::newRow("506 points") << 22 << 23 << false;
}

void tst_warpsend::tgfBlockLimit()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(bool, fits);
    ResetCorrectionModel(0);
    shelltest::Bench bench;
    PromptRecorder prompt;
    sendtest::ModelFor(0);
    Qmsglobal::CorrectionData->SetResolution(1024, 768, columns, rows, 1, 1, 0);
    Qmsglobal::CorrectionData->CalcAllPoints(false);
    Qmsglobal::CollectInversePositions(false);
    QVERIFY(bench.Open());
    // Without a path SendTgfData sends to the projector; with one, as further down, it writes a
    // file. Both ways have to meet the same limit.
    const bool sent = Qmsglobal::SendTgfData(QString(), false);
    QCOMPARE(sent, fits);
    const QList<QByteArray> frames = bench.projector.ReceivedFrames();
    if (fits) {
        // The largest block that fits: L = 4088.
        QCOMPARE(sendtest::CountFrames(frames, 0x03, 0xC1), 1);
        QCOMPARE(frames.last().size(), 4099);
        QVERIFY(prompt.boxes.isEmpty());
    } else {
        QCOMPARE(prompt.TextNumbers(), QVector<quint32>({148}));
        // Not even a status request has gone out, so the size is checked before the projector is
        // spoken to.
        QVERIFY(frames.isEmpty());
        // A .tgf file is not written either.
        const QString path = sendtest::Home().filePath(QStringLiteral("big.tgf"));
        prompt.Clear();
        QVERIFY(!Qmsglobal::SendTgfData(path, false));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(prompt.TextNumbers(), QVector<quint32>({148}));
        // Nor sent as a block read from a file.
        prompt.Clear();
        // 4092 bytes mean L = 4091, three more than the largest block above. The mark at 185 makes
        // the block look like a real one, so that its size is what gets it refused.
        QByteArray block(4092, '\0');
        std::memcpy(block.data() + 185, "TGD0", 4);
        QVERIFY(!Qmscom::SendTgfData(block));
        QCOMPARE(prompt.TextNumbers(), QVector<quint32>({148}));
        QVERIFY(bench.projector.ReceivedFrames().isEmpty());
    }
}

void tst_warpsend::distortionFileGolden()
{
    ResetCorrectionModel(3);
    sendtest::ShapeCorrection();
    Qmsglobal::CollectInversePositions(false);
    const QByteArray warp = Qmsglobal::BuildWarpData(
        *Qmsglobal::CorrectionData, Qmsglobal::InversePositionsX, Qmsglobal::InversePositionsY);
    // 65 * 49 points with two 4-byte values each: 3185 * 8 = 25480.
    QCOMPARE(warp.size(), 25480);
    quint16 checksum = 0;
    QVERIFY(Qmsfile::WriteDistortionFile(warp, warp.size(), 2, checksum));
    const QByteArray file = sendtest::ReadAll(Qmsfile::DistortionFilePath());
    // 32 bytes of header, the 25480 bytes of warp data and a 2-byte checksum.
    QCOMPARE(file.size(), 25514);
    QCOMPARE(file.left(4), QByteArrayLiteral("SWF2"));
    QVERIFY(sendtest::MatchesGolden(file, QStringLiteral("distortion_65x49.bin")));
    // The checksum is a 16-bit sum that wraps and covers the warp data only, not the header. It is
    // stored high byte first at 32 + 25480 = 25512.
    quint16 sum = 0;
    for (char c : warp)
        sum = quint16(sum + quint8(c));
    QCOMPARE(checksum, sum);
    QCOMPARE(quint8(file.at(25512)), quint8(sum >> 8));
    QCOMPARE(quint8(file.at(25513)), quint8(sum & 0xFF));
    // Without a target memory the digit is 0; the rest stays.
    QVERIFY(Qmsfile::WriteDistortionFile(warp, warp.size(), 255, checksum));
    const QByteArray applied = sendtest::ReadAll(Qmsfile::DistortionFilePath());
    QCOMPARE(applied.left(4), QByteArrayLiteral("SWF0"));
    // The checksum bytes are part of this comparison; they stay the same because the changed digit
    // lies in the header, outside the sum.
    QCOMPARE(applied.mid(4), file.mid(4));
}

void tst_warpsend::fixedPointRounding()
{
    // Entry 9 lays its warp data out in fixed point with grid offsets 640.
    ResetCorrectionModel(9);
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    const int n = data.GridHorizontal() * data.GridVertical();
    QVector<float> x(n, 0.0f), y(n, 0.0f);
    // Chosen so that adding the offset 640 leaves exactly 0.5, 1.5 and 2.5 steps of 1/4096. The
    // ties survive as floats, since a float near 640 resolves 1/16384. Halves go to the even
    // neighbour: 0.5 becomes 0, while 1.5 and 2.5 both become 2.
    x[0] = float(0.5 / 4096 - 640);
    x[1] = float(1.5 / 4096 - 640);
    y[0] = float(2.5 / 4096 - 640);
    const QByteArray warp = Qmsglobal::BuildWarpData(data, x, y);
    QCOMPARE(warp.size(), 8 * n);
    QCOMPARE(qint32(sendtest::Le32(warp, 0)), 0);
    QCOMPARE(qint32(sendtest::Le32(warp, 4)), 2);
    // In this layout the Y values follow after all n X values, so the first one is at 4 * n.
    QCOMPARE(qint32(sendtest::Le32(warp, 4 * n)), 2);
    // The offsets went into the arrays.
    QCOMPARE(x.at(2), 640.0f);
}

void tst_warpsend::refusalAsksEnablesAndResends()
{
    ResetCorrectionModel(3);
    shelltest::Bench bench;
    PromptRecorder prompt;
    prompt.answers << Qmsmsg::AnswerOk;
    sendtest::ModelFor(3);
    QVERIFY(bench.Open());
    // With this model the data go out without a status request before them, so the single refusal
    // meets the first data block.
    bench.projector.PushScript(pjsim::ReplyScript::Refused(0x02, 0x03));
    Qmsglobal::CollectInversePositions(false);
    Qmscom::TargetMemory = 2;
    QVERIFY(Qmsglobal::SendWarpData(QString(), false));
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({225}));
    QCOMPARE(prompt.boxes.first().buttons, Qmsmsg::Buttons::OkCancel);
    QCOMPARE(prompt.boxes.first().defaultAnswer, Qmsmsg::AnswerCancel);
    const QList<QByteArray> frames = bench.projector.ReceivedFrames();
    // The refused block, status and enable, status and the mode (memory
    // 2), then the whole data once more.
    QCOMPARE(frames.at(1), Hex("00bf00000102c2"));
    QCOMPARE(frames.at(2), Hex("020f000002da00ed"));
    QCOMPARE(frames.at(3), Hex("00bf00000102c2"));
    QCOMPARE(frames.at(4), Hex("03b1000002be0276"));
    const auto blocks = sendtest::WarpFrames(frames);
    // The refused block, then seven blocks for 25480 bytes (six of 4086 and one of 964), then the
    // end block. The second pass begins again at offset 0 and does not continue behind the refused
    // block.
    QCOMPARE(blocks.size(), 1 + 7 + 1);
    QCOMPARE(blocks.at(1).offset, 0u);
    QCOMPARE(blocks.last().count, 0u);
    QCOMPARE(int(Qmscom::CurrentCorrectionMode), 2);
    QCOMPARE(bench.projector.State().warp.enableType1Count, 1);
    QCOMPARE(bench.projector.State().warp.warpData.size(), 25480);
}

// With model entry 0 each block is preceded by a status request. The first script answers that
// request normally, so that the refusal meets the 03 C1 frame and not the status.
void tst_warpsend::refusalCancelled()
{
    ResetCorrectionModel(0);
    shelltest::Bench bench;
    PromptRecorder prompt; // Cancel, the default
    sendtest::ModelFor(0);
    QVERIFY(bench.Open());
    pjsim::ReplyScript normal;
    bench.projector.PushScript(normal); // the status
    bench.projector.PushScript(pjsim::ReplyScript::Refused(0x02, 0x03));
    Qmsglobal::CollectInversePositions(false);
    QVERIFY(!Qmsglobal::SendTgfData(QString(), false));
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({225}));
    // One frame and no enable command: after Cancel nothing is changed on the projector and
    // nothing is sent again.
    QCOMPARE(sendtest::CountFrames(bench.projector.ReceivedFrames(), 0x03, 0xC1), 1);
    QCOMPARE(bench.projector.State().warp.enableType0Count, 0);
}

void tst_warpsend::silentProjectorResends()
{
    ResetCorrectionModel(3);
    shelltest::Bench bench;
    PromptRecorder prompt;
    sendtest::ModelFor(3).GeometricSendRetry = 2;
    // Turns off the resends of the layer below, so that the frames counted at the end come from
    // GeometricSendRetry alone. The counter outlives the test and is put back to 1 after the send.
    PJSetCommDevReSendCounter(0);
    QVERIFY(bench.Open());
    QVERIFY(Qmscom::SetAckTimeout(200));
    // SetScript applies to every request from here on, where PushScript answers a single one. The
    // short time-out above keeps the three waits brief.
    bench.projector.SetScript(pjsim::ReplyScript::Silent());
    QVERIFY(!Qmscom::SendWarpBlocks(QByteArray(100, 'a'), 100));
    PJSetCommDevReSendCounter(1);
    // The block and two resends, then the connection is closed.
    QCOMPARE(sendtest::CountFrames(bench.projector.ReceivedFrames(), 0x03, 0xCB), 3);
    QVERIFY(!Qmscom::ProjectorConnected);
    QCOMPARE(Qmsmsg::PendingCommState, qint16(3));
}

void tst_warpsend::sendCorrectionData()
{
    ResetCorrectionModel(3);
    shelltest::Bench bench;
    PromptRecorder prompt;
    sendtest::ModelFor(3);
    sendtest::ShapeCorrection();
    qint16 toMemory = 0;
    // The bench is not opened here: SendCorrectionData makes the connection itself and has closed
    // it again by the time it returns.
    QVERIFY(QmscomProc::SendCorrectionData(toMemory));
    QCOMPARE(int(Qmscom::TargetMemory), 255);
    const auto& warp = bench.projector.State().warp;
    QCOMPARE(warp.warpData.size(), 25480);
    QCOMPARE(int(warp.warpBlocks.first().memory), 255);
    // The mode was off: switched on (memory 1) with the picture muted;
    // the mute goes off after the data.
    QCOMPARE(int(warp.geometricMode), 1);
    QVERIFY(!bench.projector.State().power.pictureMute);
    QVERIFY(!Qmscom::ProjectorConnected);
    // The data are the warp data of the correction, floats row by row.
    Qmsglobal::CollectInversePositions(false);
    // The expected data are built from positions collected afresh, since building can write into
    // the shared arrays and the send has already used them.
    QCOMPARE(warp.warpData,
             Qmsglobal::BuildWarpData(*Qmsglobal::CorrectionData, Qmsglobal::InversePositionsX,
                                      Qmsglobal::InversePositionsY));
    QVERIFY(prompt.boxes.isEmpty());
}

void tst_warpsend::demoModeNeverReachesOrmalink()
{
    ResetCorrectionModel(3);
    shelltest::Bench bench;
    PromptRecorder prompt;
    sendtest::ModelFor(3);
    Qmsglobal::Settings.DemoMode = 1;
    // The counter is compared with its value before the send, because other tests in the same
    // process add to it.
    const int calls = Qmscom::OrmalinkCallCount();
    qint16 toMemory = 0;
    QVERIFY(!QmscomProc::SendCorrectionData(toMemory));
    QCOMPARE(Qmscom::OrmalinkCallCount(), calls);
    QCOMPARE(bench.projector.AcceptedCount(), 0);
    QVERIFY(prompt.boxes.isEmpty());
}

void tst_warpsend::crossedPointsAreNotSent()
{
    ResetCorrectionModel(3);
    shelltest::Bench bench;
    PromptRecorder prompt;
    sendtest::ModelFor(3);
    Qmsglobal::InverseMode = 1;
    // Point (5, 5) pushed past its right neighbour.
    Qmsglobal::CorrectionData->SetPointParam(CorrectionKind::CorrectionPointCoarse, 5, 5, 40, 0,
                                             false);
    Qmsglobal::CorrectionData->CalcAllPoints(false);
    QVERIFY(bench.Open());
    Qmsglobal::CollectInversePositions(false);
    QVERIFY(!Qmsglobal::SendWarpData(QString(), false));
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({294}));
    QVERIFY(bench.projector.ReceivedFrames().isEmpty());
    // Values that are no numbers are refused too.
    prompt.Clear();
    // Takes the crossing back, so that the value set below is the only reason left for a refusal.
    Qmsglobal::CorrectionData->SetPointParam(CorrectionKind::CorrectionPointCoarse, 5, 5, 0, 0,
                                             false);
    Qmsglobal::CorrectionData->CalcAllPoints(false);
    Qmsglobal::CollectInversePositions(false);
    // Written after collecting, which would overwrite it. Ordered comparisons with NaN are false,
    // so a test for crossed neighbours does not necessarily catch it.
    Qmsglobal::InversePositionsY[100] = std::numeric_limits<float>::quiet_NaN();
    QVERIFY(!Qmsglobal::SendWarpData(QString(), false));
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({294}));
}

void tst_warpsend::lightTableRunsOnInverseMode()
{
    ResetCorrectionModel(3);
    shelltest::Bench bench;
    PromptRecorder prompt;
    sendtest::ModelFor(3);
    Qmsglobal::InverseMode = 1;
    // Every point 10 pixels to the right: the table moves the image back.
    for (qint32 v = 0; v < 49; ++v)
        for (qint32 h = 0; h < 65; ++h)
            Qmsglobal::CorrectionData->SetPointParam(CorrectionKind::CorrectionPointCoarse, h, v,
                                                     10, 0, false);
    Qmsglobal::CorrectionData->CalcAllPoints(false);
    QVERIFY(bench.Open());
    Qmsglobal::CollectInversePositions(false);
    // Row 20, column 30 of a grid 65 points wide. The value is read before the send, which works
    // on the same arrays.
    const float before = Qmsglobal::InversePositionsX.at(65 * 20 + 30);
    QVERIFY(Qmsglobal::SendWarpData(QString(), false));
    QVERIFY(prompt.boxes.isEmpty());
    const QByteArray& sent = bench.projector.State().warp.warpData;
    QCOMPARE(sent.size(), 25480);
    float x = 0;
    // Here X and Y alternate, 8 bytes per point, unlike the fixed-point layout with its separate
    // halves.
    const quint32 bits = sendtest::Le32(sent, 8 * (65 * 20 + 30));
    std::memcpy(&x, &bits, 4);
    // The table moves the image back by the shift of the points.
    const float shift = before - float(30 * 16);
    // Without a real shift the next check would hold even if the table did nothing. With a
    // position of 490 before the send, the shift is 10 and the projector has to receive 470, the
    // mirror image around 480.
    QVERIFY(shift > 1.0f);
    QCOMPARE(x, float(30 * 16) - shift);
}

QTEST_GUILESS_MAIN(tst_warpsend)
#include "tst_warpsend.moc"
