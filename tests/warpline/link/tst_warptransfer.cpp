/*
 * Sends warp data through the whole path of the tool and checks both ends: the file that reaches a
 * local TFTP server and the text commands that reach the simulated projector. The server is
 * started once for the class, on a free port and with a temporary folder as its root. Each test
 * then resets the model, opens a bench, sets up LAN2 and calls Send. The successful order is to
 * ask for the receiving state, switch it on if needed, transfer the file, compare checksums, and
 * then apply and store; the failure tests stop this chain at different points.
 */
#include <QProcess>
#include <QUdpSocket>
#include <QtTest>

#include <unistd.h>

#include "../model/PromptRecorder.h"
#include "SendTestSupport.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/WarpData.h"
#include "warpline/model/Qmsfile.h"

// The warp data of a model with a second LAN port: distortion.bin by TFTP
// to a real tftpd-hpa on 127.0.0.1, framed by the text commands that the
// projector simulator answers.
class tst_warptransfer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void fileArrivesAndIsApplied();
    void receivingAlreadyOn();
    void wrongChecksumIsNotApplied();
    void transferFailure();
    void badNumberEndsTheTransfer();
    void missingModuleEndsTheTransfer();

private:
    bool Send(shelltest::Bench& bench, qint16 memory);
    QByteArray ExpectedFile() const { return sendtest::ReadAll(Qmsfile::DistortionFilePath()); }
    QString Expected() const;

    // Declared before m_Server so that it is destroyed after it: members go in reverse order, and
    // the folder must outlive the process that serves it.
    QTemporaryDir m_Root;
    QProcess m_Server;
    quint16 m_Port = 0;
};

void tst_warptransfer::initTestCase()
{
    sendtest::Home();
    const QString daemon = QStringLiteral("/usr/sbin/in.tftpd");
    // A skip in initTestCase skips the tests of the class as well, so a machine without the server
    // reports skipped and not failed.
    if (!QFile::exists(daemon))
        QSKIP("tftpd-hpa is not installed (scripts/install-deps)");
    if (getuid() != 0)
        QSKIP("tftpd-hpa runs its chroot as root only");
    QVERIFY(m_Root.isValid());
    // A free UDP port on loopback, then the server on it.
    for (int attempt = 0; attempt < 5 && m_Server.state() != QProcess::Running; ++attempt) {
        // Binding to port 0 lets the system choose a free port. The probe must be closed before
        // the server can take that port, and in this gap another process may grab it, hence up to
        // five attempts.
        QUdpSocket probe;
        QVERIFY(probe.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        m_Port = probe.localPort();
        probe.close();
        m_Server.setProcessChannelMode(QProcess::ForwardedChannels);
        // Running in the foreground keeps the server a direct child that QProcess can stop.
        // Without --create it would refuse the upload, since init removes the file before each
        // test. With --secure the folder becomes the server's root, so a plain distortion.bin ends
        // up in m_Root.
        m_Server.start(daemon,
                       {QStringLiteral("--listen"), QStringLiteral("--foreground"),
                        QStringLiteral("--address"), QStringLiteral("127.0.0.1:%1").arg(m_Port),
                        QStringLiteral("--create"), QStringLiteral("--permissive"),
                        QStringLiteral("--user"), QStringLiteral("root"), QStringLiteral("--umask"),
                        QStringLiteral("022"), QStringLiteral("--secure"), m_Root.path()});
        // A started process need not have bound its socket yet, so the port is tried until binding
        // fails. The wait also ends when the server has exited, and the loop then picks another
        // port.
        QVERIFY(m_Server.waitForStarted(5000));
        // Bound once the port cannot be taken any more.
        QTRY_VERIFY_WITH_TIMEOUT(
            m_Server.state() != QProcess::Running ||
                !QUdpSocket().bind(QHostAddress(QStringLiteral("127.0.0.1")), m_Port),
            10000);
    }
    QCOMPARE(m_Server.state(), QProcess::Running);
    Qmscom::SetTransferLibraryPath(QStringLiteral(LUMORA_BIN_DIR "/Tools/libormatftp.so"));
}

void tst_warptransfer::cleanupTestCase()
{
    if (m_Server.state() == QProcess::Running) {
        // The server gets five seconds to end by itself before it is killed. The last wait
        // collects the process, so that it is gone before its folder is removed.
        m_Server.terminate();
        if (!m_Server.waitForFinished(5000))
            m_Server.kill();
        m_Server.waitForFinished(5000);
    }
}

void tst_warptransfer::init()
{
    // A file left by an earlier test would make the checks for its presence or absence
    // meaningless.
    QFile::remove(QDir(m_Root.path()).filePath(QStringLiteral("distortion.bin")));
    // Set anew before each test because transferFailure replaces the port text with one that
    // cannot work.
    Qmscom::TftpPortText = QStringLiteral("-p=%1").arg(m_Port);
}

QString tst_warptransfer::Expected() const
{
    const QByteArray file = ExpectedFile();
    const quint16 sum = quint16((quint8(file.at(file.size() - 2)) << 8) | quint8(file.back()));
    return QStringLiteral("%1").arg(sum, 4, 16, QLatin1Char('0')).toUpper();
}

bool tst_warptransfer::Send(shelltest::Bench& bench, qint16 memory)
{
    // A bench that does not open also gives false, so the tests that expect a failure check the
    // prompt as well as the result.
    if (!bench.Open())
        return false;
    // The positions are collected first, as in ChecksumOfCurrentCorrection, so that both build the
    // data from the same input.
    Qmsglobal::CollectInversePositions(false);
    Qmscom::TargetMemory = memory;
    return Qmsglobal::SendWarpData(QString(), false);
}

namespace {

// The model with a second LAN port on entry 3, its address known.
void PrepareLan2()
{
    ResetCorrectionModel(3);
}

// Call this after PrepareLan2, which resets the settings to their defaults and would wipe the
// address and mask set here.
void SetLan2(ModelProfile& model)
{
    model.Lan2 = 1;
    Qmsglobal::Settings.Lan2Address = QStringLiteral("127.0.0.1");
    Qmsglobal::Settings.Lan2SubnetMask = QStringLiteral("255.0.0.0");
}

// The checksum the projector will report: that of the data of entry 3's
// correction as the tool will build it.
QString ChecksumOfCurrentCorrection()
{
    // Call this after the correction has its final shape; a later change would give the sent file
    // another sum than the one reported.
    Qmsglobal::CollectInversePositions(false);
    const QByteArray warp = Qmsglobal::BuildWarpData(
        *Qmsglobal::CorrectionData, Qmsglobal::InversePositionsX, Qmsglobal::InversePositionsY);
    // The sum keeps 16 bits and wraps: 0xFFFF plus 2 gives 1. Bytes are added unsigned, because a
    // signed 0xF0 would count as -16. The result is padded to four capital digits, so 0x1AB
    // becomes "01AB".
    quint16 sum = 0;
    for (char c : warp)
        sum = quint16(sum + quint8(c));
    return QStringLiteral("%1").arg(sum, 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

void tst_warptransfer::fileArrivesAndIsApplied()
{
    PrepareLan2();
    shelltest::Bench bench;
    PromptRecorder prompt;
    SetLan2(sendtest::ModelFor(3));
    sendtest::ShapeCorrection();
    auto& warp = bench.projector.State().warp;
    warp.texts["cust.wp.ck.sum"] = "0x" + ChecksumOfCurrentCorrection().toLatin1();
    // Memory 2 appears in the last command below as "op cust.wp.write = 1".
    QVERIFY(Send(bench, 2));
    QVERIFY(prompt.boxes.isEmpty());
    // Byte for byte what the tool wrote.
    const QByteArray arrived =
        sendtest::ReadAll(QDir(m_Root.path()).filePath(QStringLiteral("distortion.bin")));
    QCOMPARE(arrived.size(), 25514);
    QCOMPARE(arrived, ExpectedFile());
    QCOMPARE(arrived.left(4), QByteArrayLiteral("SWF2"));
    QCOMPARE(bench.projector.ReceivedTexts(),
             QList<QByteArray>({"op cust.wp.send ?", "op cust.wp.send = 1", "op cust.wp.ck.sum ?",
                                "op cust.wp.play", "op cust.wp.write = 1"}));
    QCOMPARE(warp.playCount, 1);
    // No binary data blocks.
    QCOMPARE(sendtest::CountFrames(bench.projector.ReceivedFrames(), 0x03, 0xCB), 0);
}

void tst_warptransfer::receivingAlreadyOn()
{
    PrepareLan2();
    shelltest::Bench bench;
    PromptRecorder prompt;
    SetLan2(sendtest::ModelFor(3));
    auto& warp = bench.projector.State().warp;
    warp.texts["cust.wp.send"] = "1";
    warp.texts["cust.wp.ck.sum"] = "0x" + ChecksumOfCurrentCorrection().toLatin1();
    // Only applied: the receiving goes off again, nothing is stored.
    QVERIFY(Send(bench, 255));
    // Since receiving was already on, no "send = 1" goes out. Memory 255 replaces the closing
    // write command by "send = 0".
    QCOMPARE(bench.projector.ReceivedTexts(),
             QList<QByteArray>({"op cust.wp.send ?", "op cust.wp.ck.sum ?", "op cust.wp.play",
                                "op cust.wp.send = 0"}));
    QCOMPARE(warp.texts.value("cust.wp.send"), QByteArray("0"));
    QCOMPARE(ExpectedFile().left(4), QByteArrayLiteral("SWF0"));
}

void tst_warptransfer::wrongChecksumIsNotApplied()
{
    PrepareLan2();
    shelltest::Bench bench;
    PromptRecorder prompt;
    SetLan2(sendtest::ModelFor(3));
    sendtest::ShapeCorrection();
    auto& warp = bench.projector.State().warp;
    // The right digits in small letters still differ (the comparison is
    // exact); a correction whose sum has no letters gets another value.
    const QString expected = ChecksumOfCurrentCorrection();
    // For example "01AB" is reported as "01ab", while "0123" has no letters and is replaced by
    // "ffff", which cannot equal a sum made of digits alone.
    const QString reported =
        expected.toLower() != expected ? expected.toLower() : QStringLiteral("ffff");
    warp.texts["cust.wp.ck.sum"] = "0x" + reported.toLatin1();
    QVERIFY(!Send(bench, 2));
    QCOMPARE(prompt.boxes.size(), 1);
    QCOMPARE(prompt.boxes.first().icon, Qmsmsg::Icon::Warning);
    // The projector's answer had "0x" in front, but the box shows both sums without it.
    QCOMPARE(prompt.boxes.first().text,
             QStringLiteral("Check Sum Error\n\nLAN2\nApplication Check Sum = ") + expected +
                 QStringLiteral("\nop cust.wp.ck.sum ?   = ") + reported);
    QCOMPARE(warp.playCount, 0);
    QVERIFY(!bench.projector.ReceivedTexts().contains("op cust.wp.play"));
    QVERIFY(!bench.projector.ReceivedTexts().contains("op cust.wp.write = 1"));
    // The file did arrive; it is not applied.
    QVERIFY(QFile::exists(QDir(m_Root.path()).filePath(QStringLiteral("distortion.bin"))));
}

void tst_warptransfer::transferFailure()
{
    PrepareLan2();
    shelltest::Bench bench;
    PromptRecorder prompt;
    SetLan2(sendtest::ModelFor(3));
    // A port the module refuses: the transfer fails at once.
    Qmscom::TftpPortText = QStringLiteral("-p=0");
    // Receiving is switched on before the transfer starts, so a failed transfer leaves the
    // projector with two commands and no checksum question.
    QVERIFY(!Send(bench, 1));
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({103}));
    QCOMPARE(prompt.boxes.first().icon, Qmsmsg::Icon::Warning);
    QCOMPARE(prompt.boxes.first().trailText,
             QStringLiteral("\n\nLAN2\n    IP Address  = 127.0.0.1\n    Subnet Mask = 255.0.0.0"));
    // The receiving stays on; nothing else is asked.
    QCOMPARE(bench.projector.ReceivedTexts(),
             QList<QByteArray>({"op cust.wp.send ?", "op cust.wp.send = 1"}));
}

void tst_warptransfer::badNumberEndsTheTransfer()
{
    PrepareLan2();
    shelltest::Bench bench;
    PromptRecorder prompt;
    SetLan2(sendtest::ModelFor(3));
    // The answer must be a number. "on" ends the transfer at the first question, before receiving
    // is switched on and before a file is sent.
    bench.projector.State().warp.texts["cust.wp.send"] = "on";
    QVERIFY(!Send(bench, 1));
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({293}));
    QCOMPARE(bench.projector.ReceivedTexts(), QList<QByteArray>({"op cust.wp.send ?"}));
    QVERIFY(!QFile::exists(QDir(m_Root.path()).filePath(QStringLiteral("distortion.bin"))));
}

void tst_warptransfer::missingModuleEndsTheTransfer()
{
    PrepareLan2();
    shelltest::Bench bench;
    PromptRecorder prompt;
    SetLan2(sendtest::ModelFor(3));
    Qmscom::SetTransferLibraryPath(m_Root.filePath(QStringLiteral("no-such-module.so")));
    QVERIFY(!Send(bench, 1));
    // The path is shared by the tests and otherwise set once in initTestCase, so it has to be put
    // back for a test that follows.
    Qmscom::SetTransferLibraryPath(QStringLiteral(LUMORA_BIN_DIR "/Tools/libormatftp.so"));
    // The same text as for an unreadable number, and not 103, which reports a transfer that was
    // tried and failed.
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({293}));
}

// No GUI application is needed, since the boxes go to PromptRecorder instead of the screen.
QTEST_GUILESS_MAIN(tst_warptransfer)
#include "tst_warptransfer.moc"
