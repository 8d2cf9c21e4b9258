// Every model of the shipped profile against the projector simulator that
// reports that model's code: the loaded window connects it, shows the
// model's grid, and one point dragged with the mouse reaches the projector
// (03 C1 for a coarse grid, 03 CB blocks for a fine one, distortion.bin by
// TFTP for a model with a second LAN port), the picture unmuted after it.
#include <QApplication>
#include <QMetaObject>
#include <QTemporaryDir>
#include <QtTest>

#include "../link/SendTestSupport.h"
#include "../link/ShellTestSupport.h"
#include "../link/TftpReceiver.h"
#include "../model/PromptRecorder.h"
#include "EditorTestSupport.h"
#include "ProjectorSends.h"
#include "ShippedModels.h"
#include "warpline/editor/CorrectionView.h"
#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/LumoraLink.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/Qmsresource.h"
#include "warpline/link/Units.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/Profile.h"
#include "warpline/model/Qmsfile.h"

class tst_editormodels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void shippedModel_data();
    void shippedModel();

private:
    QTemporaryDir m_Home;
};

void tst_editormodels::initTestCase()
{
    QVERIFY(m_Home.isValid());
    editortest::UseHome(m_Home.path());
    Units::SetFixedTwipsPerPixel(15);
    Qmsresource::SetProgramFolder(QStringLiteral(LUMORA_BIN_DIR "/Tools"));
    Qmscom::SetTransferLibraryPath(QStringLiteral(LUMORA_BIN_DIR "/Tools/libormatftp.so"));
}

void tst_editormodels::cleanup()
{
    Qmsglobal::SetEditor(nullptr);
    Qmsglobal::SetCorrectionSender(nullptr);
    Qmscom::TftpPortText = QStringLiteral("-p=69");
}

void tst_editormodels::shippedModel_data()
{
    QTest::addColumn<QByteArray>("code"); // as pjsim --model takes it
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    // "tgf" one 03 C1 block, "warp" 03 CB blocks, "file" distortion.bin.
    QTest::addColumn<QString>("road");
    QTest::newRow("HL-E200") << QByteArray("130010FF") << "HL-E200" << 2 << 17 << 11 << "tgf";
    QTest::newRow("HL-B500") << QByteArray("150010FF") << "HL-B500" << 2 << 17 << 11 << "tgf";
    QTest::newRow("HL-U900") << QByteArray("170010FF") << "HL-U900" << 5 << 121 << 76 << "warp";
    QTest::newRow("HL-U950") << QByteArray("190010FF") << "HL-U950" << 5 << 121 << 76 << "file";
}

void tst_editormodels::shippedModel()
{
    QFETCH(QByteArray, code);
    QFETCH(QString, name);
    QFETCH(int, entry);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QString, road);
    QVERIFY(Qmsresource::LoadTextLibrary());
    ResetCorrectionModel(3);
    shelltest::Bench bench;
    PromptRecorder prompt;
    // The shipped table, and a tool that has never met a projector.
    QVERIFY(editortest::UseShippedModel(bench, code, name));
    ToolSettings& s = Qmsglobal::Settings;
    auto& state = bench.projector.State();
    TftpReceiver tftp;
    if (road == QLatin1String("file")) {
        // The second LAN port is the simulator's own loopback address; the
        // projector's checksum answer is that of the file it received.
        state.warp.texts["lan.ip"] = "127.0.0.2";
        pjsim::Projector* projector = &bench.projector;
        QVERIFY(tftp.Start("127.0.0.2", [projector](const QByteArray& file) {
            const quint16 sum =
                file.size() < 2
                    ? 0
                    : quint16((quint8(file.at(file.size() - 2)) << 8) | quint8(file.back()));
            const QByteArray text =
                "0x" + QByteArray::number(sum, 16).rightJustified(4, '0').toUpper();
            QMetaObject::invokeMethod(
                projector, [projector, text]() { projector->State().warp.texts["cust.wp.ck.sum"] = text; },
                Qt::QueuedConnection);
        }));
        Qmscom::TftpPortText = QStringLiteral("-p=%1").arg(tftp.Port());
    }

    frmImage form;
    QVERIFY(editortest::ShowLoaded(form));
    // Connected with the model's own code and panel, on its grid.
    QCOMPARE(s.ModelCode, editortest::ToolModelCode(code));
    QCOMPARE(s.ModelName, name);
    QCOMPARE(int(s.ResolutionX), 1920);
    QCOMPARE(int(s.ResolutionY), 1200);
    QCOMPARE(Qmsglobal::ResolutionList.CurrentID(), entry);
    QCOMPARE(Qmsglobal::CorrectionData->GridHorizontal(), columns);
    QCOMPARE(Qmsglobal::CorrectionData->GridVertical(), rows);
    // A model that edits in projector mode 6 asks once (and is answered
    // OK); nothing else is asked or reported.
    const QVector<quint32> asked = prompt.TextNumbers();
    QCOMPARE(asked, Profile::GetGeometricMode(s.ModelCode) == 1 ? QVector<quint32>({275})
                                                                : QVector<quint32>());
    QVERIFY(!state.power.pictureMute);
    prompt.Clear();
    bench.projector.ClearReceived();

    // One point dragged 20 pixels right and 10 up.
    EditorWindow* window = form.Window();
    Qmsglobal::CorrectionData->SetCurrentCorrection(7);
    form.UpDatefrmImage();
    CorrectionView* view = window->picSub;
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    const int h = editortest::NextShownColumn(0), v = editortest::NextShownRow(0);
    const size_t i = size_t(h + v * data.GridHorizontal());
    const QPoint grip(qRound(form.m_PointX[i] / 15), qRound(form.m_PointY[i] / 15));
    // Chosen with a click, then dragged.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, grip);
    QCOMPARE(sendtest::CountFrames(bench.projector.ReceivedFrames(), 0x03, 0xC1) +
                 sendtest::CountFrames(bench.projector.ReceivedFrames(), 0x03, 0xCB),
             0);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, grip);
    QVERIFY(gPointDragging);
    QMouseEvent move(QEvent::MouseMove, grip + QPoint(20, -10), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    editortest::Screenshot(window, qPrintable(QStringLiteral("model-%1.png").arg(name)));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, grip + QPoint(20, -10));
    QVERIFY(data.CorrectionPoint(h, v).CorrectionPointCoarseHorizontal() > 0);

    const QList<QByteArray> frames = bench.projector.ReceivedFrames();
    Qmsglobal::CollectInversePositions(false);
    if (road == QLatin1String("tgf")) {
        QCOMPARE(sendtest::CountFrames(frames, 0x03, 0xC1), 1);
        QByteArray block;
        QVERIFY(Qmsglobal::BuildTgfBlock(data, Qmsglobal::InversePositionsX,
                                         Qmsglobal::InversePositionsY, block));
        QCOMPARE(state.warp.tgfBlock, block.left(block.size() - 1));
    } else if (road == QLatin1String("warp")) {
        const auto blocks = sendtest::WarpFrames(frames);
        QVERIFY(blocks.size() >= 2);
        QCOMPARE(blocks.first().offset, 0u);
        QCOMPARE(blocks.last().count, 0u);
        // Floats of every point, through the light table of the inverse
        // mode.
        QCOMPARE(state.warp.warpData.size(), columns * rows * 8);
        QCOMPARE(state.warp.warpEndCount, 1);
    } else {
        tftp.Stop();
        QVERIFY(tftp.Complete());
        QCOMPARE(tftp.FileName(), QStringLiteral("distortion.bin"));
        QCOMPARE(tftp.File(), sendtest::ReadAll(Qmsfile::DistortionFilePath()));
        QCOMPARE(state.warp.playCount, 1);
        QVERIFY(bench.projector.ReceivedTexts().contains(QByteArray("op cust.wp.send = 1")));
    }
    QVERIFY2(prompt.boxes.isEmpty(),
             qPrintable(QStringLiteral("boxes %1").arg(prompt.TextNumbers().size())));
    QVERIFY(!state.power.pictureMute);
    QVERIFY(!Qmscom::PictureMuted);
    form.Unload();
}

QTEST_MAIN(tst_editormodels)
#include "tst_editormodels.moc"
