/*
 * Drives the QmscomProc connection procedures against a simulated projector and checks return
 * codes, the frames or texts the simulator received, and the values left in the shared Qmscom,
 * Qmsmsg and Qmsglobal variables. A test typically builds a Bench, then a PromptRecorder that
 * answers message boxes and records their text numbers, then alters the simulator's state or the
 * first model table entry before making the call. The mode and LAN2 procedures run on a connection
 * opened with Bench::Open, while the identity, grid and connect procedures make their own.
 * ModelGrid is pure calculation and is tested without a simulator.
 */
#include <QtTest>

#include "../model/PromptRecorder.h"
#include "ShellTestSupport.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/QmscomProc.h"
#include "warpline/model/CorrectionState.h"

using shelltest::Hex;

// The connection procedures against the projector simulator.
class tst_warpconnect : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls private slots in the order declared here, whatever the order of the bodies. A
    // slot ending in _data is no test itself: it fills the table from which the slot of the same
    // name without the suffix takes one row per run.
    void identityWithBothReplaceValues();
    void identityWithWidthReplaceOnly();
    void identityOfUnknownModel();
    void modelGrid_data();
    void modelGrid();
    void ensureModeAlready6();
    void ensureModeWrites6();
    void prepareModeAlreadyOn();
    void prepareModeSwitchesOn();
    void prepareModeRefusedAsksAndEnables();
    void lan2Query();
    void connectSelectsResolution();
    void connectUnreachable();
    void connectClosedAfterIdentity();
    void readProjectorGrid();
};

void tst_warpconnect::identityWithBothReplaceValues()
{
    shelltest::Bench bench;
    PromptRecorder prompt;
    // The reference points into the shared table, so the values set through it are the ones
    // ReadProjectorIdentity finds. With both set they take the place of the panel size, and one
    // frame is enough.
    ModelProfile& model = Profile::ModelTable.Entries.first();
    model.ReplaceResolutionH = 1280;
    model.ReplaceResolutionV = 800;
    qint32 code = 0, w = 0, h = 0;
    QString name;
    QCOMPARE(QmscomProc::ReadProjectorIdentity(code, name, w, h, true), 0);
    QCOMPARE(code, shelltest::kModelCode);
    QCOMPARE(name, QStringLiteral("PJ-130"));
    QCOMPARE(w, 1280);
    QCOMPARE(h, 800);
    // Never asked for its panel size.
    QCOMPARE(bench.FramesHex(), QStringList({"00 bf 00 00 01 00 c0"}));
    QVERIFY(!Qmscom::ProjectorConnected);
}

// One replacement value is not enough. With the height left unset the 1280 is dropped too and both
// sizes come from the panel: 1920 x 1080, not a mixture such as 1280 x 1080.
void tst_warpconnect::identityWithWidthReplaceOnly()
{
    shelltest::Bench bench;
    PromptRecorder prompt;
    Profile::ModelTable.Entries.first().ReplaceResolutionH = 1280;
    bench.projector.State().installation.panelWidth = 1920;
    bench.projector.State().installation.panelHeight = 1080;
    qint32 code = 0, w = 0, h = 0;
    QString name;
    QCOMPARE(QmscomProc::ReadProjectorIdentity(code, name, w, h, true), 0);
    // The second frame asks for the panel size. The last byte of these frames is the sum of the
    // bytes before it, here 01 + a1 = a2, so an edited frame needs a new last byte too.
    QCOMPARE(bench.FramesHex(), QStringList({"00 bf 00 00 01 00 c0", "01 a1 00 00 00 a2"}));
    QCOMPARE(w, 1920);
    QCOMPARE(h, 1080);
}

// A code the table lacks gives -100, box 272 and pending state 1. A projector that cannot be
// reached is told apart by pending state 2 and by showing no box, see connectUnreachable.
void tst_warpconnect::identityOfUnknownModel()
{
    shelltest::Bench bench;
    PromptRecorder prompt;
    bench.projector.State().identity.modelCodes = {{0x77, 0x00, 0x01, 0x00}};
    qint32 code = 0, w = 0, h = 0;
    QString name;
    QCOMPARE(QmscomProc::ReadProjectorIdentity(code, name, w, h, true), -100);
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({272}));
    QCOMPARE(Qmsmsg::PendingCommState, qint16(1));
}

void tst_warpconnect::modelGrid_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("dotSpacing");
    QTest::addColumn<int>("xSpace");
    QTest::addColumn<double>("imageWidth");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("gridH");
    QTest::addColumn<int>("gridV");
    QTest::addColumn<int>("outWidth");
    // Whole steps plus the closing point: 1920 / 32 = 60 gives 61 columns, and 1200 / 32 = 37.5
    // gives 37 + 1 = 38 rows.
    QTest::newRow("DotSpacing 32 on 1920x1200")
        << 1 << 32 << 16 << 0.0 << 1920 << 1200 << 61 << 38 << 1920;
    QTest::newRow("spacing 16") << 1 << 16 << 16 << 0.0 << 1920 << 1200 << 121 << 76 << 1920;
    // The x spacing of 8 wins over DotSpacing: 1024 / 8 + 1 = 129 columns. The rows then use 16
    // dots, 768 / 16 + 1 = 49, where 32 would give 25.
    QTest::newRow("own x spacing keeps it")
        << 1 << 32 << 8 << 0.0 << 1024 << 768 << 129 << 49 << 1024;
    // The image size replaces the width and is cut to an even number, 1000. Here the part step
    // counts as a whole one: 1000 / 16 = 62.5 becomes 63, plus 1 gives 64 columns.
    QTest::newRow("image size 1000.5 to even")
        << 1 << 16 << 16 << 1000.5 << 1024 << 768 << 64 << 49 << 1000;
    // Type 0 does not follow the 16-dot spacing. Its 17 columns make 16 cells, and the rows fit
    // square cells: 1280 / 16 = 80 and 800 / 80 + 1 = 11. In the next row 1024 / 16 = 64 and 768 /
    // 64 + 1 = 13.
    QTest::newRow("type 0, height 800") << 0 << 16 << 16 << 0.0 << 1280 << 800 << 17 << 11 << 1280;
    QTest::newRow("type 0, height 768") << 0 << 16 << 16 << 0.0 << 1024 << 768 << 17 << 13 << 1024;
}

void tst_warpconnect::modelGrid()
{
    QFETCH(int, type);
    QFETCH(int, dotSpacing);
    QFETCH(int, xSpace);
    QFETCH(double, imageWidth);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, gridH);
    QFETCH(int, gridV);
    QFETCH(int, outWidth);
    ModelProfile& model = shelltest::SetSingleModel();
    model.DotSpacing = qint16(dotSpacing);
    model.XGridDotSpace = qint16(xSpace);
    model.XImageSize = imageWidth;
    // Passed by reference: ModelGrid reads the size from w and h and may write a new width back,
    // which the image size row checks.
    qint32 w = width, h = height;
    qint16 gh = 0, gv = 0;
    QmscomProc::ModelGrid(qint16(type), 0, w, h, gh, gv);
    QCOMPARE(int(gh), gridH);
    QCOMPARE(int(gv), gridV);
    QCOMPARE(int(w), outWidth);
}

void tst_warpconnect::ensureModeAlready6()
{
    shelltest::Bench bench;
    PromptRecorder prompt;
    QVERIFY(bench.Open());
    bench.projector.State().warp.projectorMode = 6;
    QCOMPARE(QmscomProc::EnsureProjectorMode(), 0);
    QVERIFY(prompt.boxes.isEmpty());
    QCOMPARE(bench.FramesHex(), QStringList({"03 c8 00 00 01 1e ea"}));
}

// No answer is queued for the first call, so the recorder's own answer lets it go on: box 275,
// then mode 6 is written and the picture muted.
void tst_warpconnect::ensureModeWrites6()
{
    shelltest::Bench bench;
    PromptRecorder prompt;
    QVERIFY(bench.Open());
    bench.projector.State().warp.projectorMode = 2;
    QCOMPARE(QmscomProc::EnsureProjectorMode(), 0);
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({275}));
    QCOMPARE(int(bench.projector.State().warp.projectorMode), 6);
    QVERIFY(bench.projector.State().power.pictureMute);
    // Cancel: nothing is written.
    bench.projector.State().warp.projectorMode = 1;
    // The mode had to be set back first. The call above left it at 6, and EnsureProjectorMode
    // would then return 0 without asking, leaving this answer unused.
    prompt.answers = {Qmsmsg::AnswerCancel};
    QCOMPARE(QmscomProc::EnsureProjectorMode(), -1);
    QCOMPARE(int(bench.projector.State().warp.projectorMode), 1);
}

// Mode 2 counts as switched on. It is taken over into CurrentCorrectionMode as it is, not turned
// into the 1 that prepareModeSwitchesOn ends with.
void tst_warpconnect::prepareModeAlreadyOn()
{
    shelltest::Bench bench;
    PromptRecorder prompt;
    QVERIFY(bench.Open());
    bench.projector.State().warp.geometricMode = 2;
    QCOMPARE(QmscomProc::PrepareGeometricMode(), 0);
    QCOMPARE(Qmscom::CurrentCorrectionMode, qint16(2));
    // No write, no mute.
    for (const QString& frame : bench.FramesHex())
        QVERIFY2(!frame.startsWith("03 b1") && !frame.startsWith("02 10"), qPrintable(frame));
    // FramesHex gives lower-case digits and startsWith minds the case, so prefixes in upper case
    // would match nothing and the loop above would prove nothing.
    QVERIFY(!bench.projector.State().power.pictureMute);
}

void tst_warpconnect::prepareModeSwitchesOn()
{
    shelltest::Bench bench;
    PromptRecorder prompt;
    QVERIFY(bench.Open());
    QCOMPARE(QmscomProc::PrepareGeometricMode(), 0);
    QCOMPARE(int(bench.projector.State().warp.geometricMode), 1);
    QVERIFY(bench.projector.State().power.pictureMute);
    QVERIFY(prompt.boxes.isEmpty());
}

void tst_warpconnect::prepareModeRefusedAsksAndEnables()
{
    shelltest::Bench bench;
    PromptRecorder prompt;
    QVERIFY(bench.Open());
    // The write of 0 is refused with -123 (class 2, detail 3).
    bench.projector.Commands().Add(0x03, 0xB1, Hex("be00"),
                                   [](const pjsim::Frame&, pjsim::ProjectorState&) {
                                       return pjsim::Reply::Refused(0x02, 0x03);
                                   });
    // The refusing handler stays in place for both halves of the test, so each call has to ask. On
    // OK the correction is enabled by its type, and the mode ends at 1 although the write was
    // refused.
    prompt.answers = {Qmsmsg::AnswerOk};
    QCOMPARE(QmscomProc::PrepareGeometricMode(), 0);
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({225}));
    QCOMPARE(prompt.boxes.first().defaultAnswer, Qmsmsg::AnswerCancel);
    // The correction being edited is of type 1 (the default correction).
    QCOMPARE(bench.projector.State().warp.enableType1Count, 1);
    QCOMPARE(int(bench.projector.State().warp.geometricMode), 1);
    // Cancel ends the preparation.
    bench.projector.State().warp.geometricMode = 0;
    prompt.answers = {Qmsmsg::AnswerCancel};
    QCOMPARE(QmscomProc::PrepareGeometricMode(), -1);
    QCOMPARE(int(bench.projector.State().warp.geometricMode), 0);
}

void tst_warpconnect::lan2Query()
{
    shelltest::Bench bench;
    PromptRecorder prompt;
    Profile::ModelTable.Entries.first().Lan2 = 1;
    QVERIFY(bench.Open());
    // A known address alone does not stop the query: both values are asked for and this one is
    // overwritten.
    Qmsglobal::Settings.Lan2Address = QStringLiteral("10.0.0.1");
    QCOMPARE(QmscomProc::ReadLan2Address(0), 0);
    QCOMPARE(bench.projector.ReceivedTexts(),
             QList<QByteArray>(
                 {"op lan.mode = 1", "op lan.ip ?", "op lan.subnet ?", "op lan.mode = 0"}));
    QCOMPARE(Qmsglobal::Settings.Lan2Address, QStringLiteral("192.168.10.20"));
    QCOMPARE(Qmsglobal::Settings.Lan2SubnetMask, QStringLiteral("255.255.255.0"));
    // The two questions stand between lan.mode = 1 and lan.mode = 0, so the projector must not be
    // left in mode 1 afterwards.
    QCOMPARE(bench.projector.State().warp.texts.value("lan.mode"), QByteArray("0"));
    // Both known: not asked again.
    bench.projector.ClearReceived();
    QCOMPARE(QmscomProc::ReadLan2Address(0), 0);
    QVERIFY(bench.projector.ReceivedTexts().isEmpty());
}

void tst_warpconnect::connectSelectsResolution()
{
    shelltest::Bench bench;
    PromptRecorder prompt;
    bench.projector.State().installation.panelWidth = 1920;
    bench.projector.State().installation.panelHeight = 1200;
    Qmsglobal::ResolutionList = clsResolutionList();
    // Looked up before connecting, from the grid 1920 / 16 + 1 = 121 by 1200 / 16 + 1 = 76. The
    // check for a negative ID keeps a missing entry from passing as a match.
    const qint32 expected = Qmsglobal::ResolutionList.GetResolutionID(1, 1920, 1200, 121, 76);
    QVERIFY(expected >= 0);
    const qint16 result = QmscomProc::ConnectProjector(false, false);
    // 1 means the connection changed the current entry, 0 that it was already the right one. Both
    // are success, and which one comes depends on the entry a new list starts with.
    QVERIFY2(result == 0 || result == 1, qPrintable(QString::number(result)));
    QCOMPARE(Qmsglobal::ResolutionList.CurrentID(), expected);
    QCOMPARE(Qmsglobal::Settings.ModelName, QStringLiteral("PJ-130"));
    QCOMPARE(int(Qmsglobal::Settings.ResolutionX), 1920);
    QCOMPARE(int(Qmsglobal::Settings.ResolutionY), 1200);
}

void tst_warpconnect::connectClosedAfterIdentity()
{
    shelltest::Bench bench;
    PromptRecorder prompt;
    // A type-0 model on a 1280 x 800 panel while the editor holds the
    // 1920 x 1200 entry an older file was taken for.
    ModelProfile& model = Profile::ModelTable.Entries.first();
    model.GeometricType = 0;
    model.Lan2 = 1;
    bench.projector.State().installation.panelWidth = 1280;
    bench.projector.State().installation.panelHeight = 800;
    Qmsglobal::ResolutionList = clsResolutionList();
    Qmsglobal::ResolutionList.SetCurrentID(2);
    Qmsglobal::InitCorrectionData();
    // The entry goes from 2 to 1, hence 1. Both entries have 17 x 11 points, so it is the panel
    // size that decides between them.
    QCOMPARE(QmscomProc::ConnectProjector(true, false), qint16(1));
    QCOMPARE(Qmsglobal::ResolutionList.CurrentID(), 1);
    // Only the identity went out; the LAN2 query and the readiness check
    // find no connection and are left out, without a box.
    QCOMPARE(bench.FramesHex(), QStringList({"00 bf 00 00 01 00 c0", "01 a1 00 00 00 a2"}));
    QVERIFY(bench.projector.ReceivedTexts().isEmpty());
    QVERIFY(!Qmscom::ProjectorConnected);
    QVERIFY(prompt.boxes.isEmpty());
    // The same resolution: 0.
    bench.projector.ClearReceived();
    QCOMPARE(QmscomProc::ConnectProjector(true, false), qint16(0));
}

void tst_warpconnect::connectUnreachable()
{
    shelltest::Bench bench;
    PromptRecorder prompt;
    bench.projector.StopListening();
    // The failure is only left in PendingCommState; ConnectProjector itself shows nothing.
    QCOMPARE(QmscomProc::ConnectProjector(false, false), qint16(-2));
    QCOMPARE(Qmsmsg::PendingCommState, qint16(2));
    QVERIFY(prompt.boxes.isEmpty());
}

void tst_warpconnect::readProjectorGrid()
{
    shelltest::Bench bench;
    PromptRecorder prompt;
    qint32 code = 0, w = 0, h = 0, gh = 0, gv = 0;
    qint16 type = -1;
    QCOMPARE(QmscomProc::ReadProjectorGrid(code, type, w, h, gh, gv), 0);
    QCOMPARE(type, qint16(1));
    QCOMPARE(gh, 121);
    QCOMPARE(gv, 76);
    // The connection is closed after success as well as after the -100 below, so a caller has
    // nothing to clean up on either path.
    QVERIFY(!Qmscom::ProjectorConnected);
    // DotSpacing 32 gives 61 x 38, which no entry has: text 272.
    Profile::ModelTable.Entries.first().DotSpacing = 32;
    QCOMPARE(QmscomProc::ReadProjectorGrid(code, type, w, h, gh, gv), -100);
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({272}));
    QVERIFY(!Qmscom::ProjectorConnected);
}

// Runs without a GUI application, so no real dialog can open and prompts have to go to the
// recorder. The .moc include must stay because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(tst_warpconnect)
#include "tst_warpconnect.moc"
