// What the user is told, and what the projector is left with, when a model
// of the shipped data/Profile.ini refuses, falls silent, is in standby or
// lacks what the button bar offers: the editor against pjsim on 127.0.0.2,
// every message box a real one, answered with a key as a user would.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "../link/BoxAnswerer.h"
#include "../link/SendTestSupport.h"
#include "../link/ShellTestSupport.h"
#include "EditorTestSupport.h"
#include "ProjectorSends.h"
#include "ShippedModels.h"
#include "warpline/editor/CorrectionView.h"
#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/PictureBox.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/QmsmsgShell.h"
#include "warpline/link/Qmsresource.h"
#include "warpline/link/Qmsset.h"
#include "warpline/link/Units.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/EditorServices.h"
#include "warpline/model/Qmsglobal.h"

using shelltest::Hex;

namespace {

// The tool's boxes shown for real (its own prompt on the window) and
// answered from the keyboard: each box's text is recorded, and the box is
// closed by the next answer of the script; Return (its default button)
// once the script is used up.
class KeyedBoxes : public BoxAnswerer
{
public:
    explicit KeyedBoxes(QWidget* window)
        : m_Prompt(window)
    {
        Qmsmsg::SetPrompt(&m_Prompt);
    }
    ~KeyedBoxes() { Qmsmsg::SetPrompt(nullptr); }
    KeyedBoxes(const KeyedBoxes&) = delete;
    KeyedBoxes& operator=(const KeyedBoxes&) = delete;

    // The text numbers of the boxes seen, in order (0 for a text the
    // library does not hold).
    QVector<quint32> Numbers() const
    {
        QVector<quint32> numbers;
        for (const QString& text : texts) {
            quint32 number = 0;
            for (quint32 n : {74u, 75u, 142u, 225u, 275u, 272u, 224u})
                if (Qmsresource::LoadText(n) == text)
                    number = n;
            numbers << number;
        }
        return numbers;
    }

    // The numbers for a failure message.
    QByteArray Described() const
    {
        QStringList list;
        for (quint32 n : Numbers())
            list << QString::number(n);
        return (list.join(QLatin1Char(' ')) + QStringLiteral(" | ") +
                texts.join(QStringLiteral(" | ")))
            .toUtf8();
    }

private:
    Qmsmsg::WidgetPrompt m_Prompt;
};

// A model of the shipped table on the bench, connected by the loaded and
// shown window; the mode question of a model that edits in projector mode
// 6 answered OK.
struct ShippedRig
{
    bool Load(const QByteArray& code, const QString& name)
    {
        if (!editortest::UseShippedModel(bench, code, name))
            return false;
        boxes.reset(new KeyedBoxes(form.Window()));
        if (!editortest::ShowLoaded(form))
            return false;
        boxes->texts.clear();
        bench.projector.ClearReceived();
        return Qmsglobal::Settings.ModelCode == editortest::ToolModelCode(code);
    }

    // One point of the point kind chosen with a click and dragged 20
    // pixels right and 10 up: one send.
    void DragPoint()
    {
        Qmsglobal::CorrectionData->SetCurrentCorrection(7);
        form.UpDatefrmImage();
        CorrectionView* view = form.Window()->picSub;
        const clsCorrectionData& data = *Qmsglobal::CorrectionData;
        const int h = editortest::NextShownColumn(0), v = editortest::NextShownRow(0);
        const size_t i = size_t(h + v * data.GridHorizontal());
        const QPoint grip(qRound(form.m_PointX[i] / 15), qRound(form.m_PointY[i] / 15));
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, grip);
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, grip);
        QMouseEvent move(QEvent::MouseMove, grip + QPoint(20, -10), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, grip + QPoint(20, -10));
    }

    void Click(int button)
    {
        QTest::mouseClick(form.Window()->picImage[size_t(button)], Qt::LeftButton);
    }

    shelltest::Bench bench;
    frmImage form;
    std::unique_ptr<KeyedBoxes> boxes;
};

// The marker frames (03 D2) among frames.
int MarkerFrames(const QList<QByteArray>& frames)
{
    return sendtest::CountFrames(frames, 0x03, 0xD2);
}

} // namespace

class tst_editorfaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void failedSendTellsWhy_data();
    void failedSendTellsWhy();
    void oneBoxForOneConnect_data();
    void oneBoxForOneConnect();
    void markerSwitchesForcedOff_data();
    void markerSwitchesForcedOff();
    void markerModeLeftOnGoesOff();

private:
    QTemporaryDir m_Home;
};

void tst_editorfaults::initTestCase()
{
    QVERIFY(m_Home.isValid());
    editortest::UseHome(m_Home.path());
    Units::SetFixedTwipsPerPixel(15);
    Qmsresource::SetProgramFolder(QStringLiteral(LUMORA_BIN_DIR "/Tools"));
}

void tst_editorfaults::init()
{
    // The unload of a window frees the library.
    QVERIFY(Qmsresource::LoadTextLibrary());
    ResetCorrectionModel(3);
    Qmscom::PictureMuted = false;
}

void tst_editorfaults::cleanup()
{
    Qmsglobal::SetEditor(nullptr);
    Qmsglobal::SetCorrectionSender(nullptr);
}

namespace {
enum class Fault { Refused, RefusedTwice, Silent, ErrorAnswer };
} // namespace

void tst_editorfaults::failedSendTellsWhy_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QVector<quint32>>("boxes");
    const QList<int> ok = {QMessageBox::Ok};
    const QList<int> cancel = {QMessageBox::Cancel};
    // Refused with 02h 03h (geometric correction off): the question; the
    // user who turns it down needs no further box.
    QTest::newRow("HL-U900 refused, question cancelled")
        << QByteArray("170010FF") << "HL-U900" << int(Fault::Refused) << cancel
        << QVector<quint32>{225};
    // The question answered OK, the resend refused again: a box says so.
    QTest::newRow("HL-U900 refused again after OK")
        << QByteArray("170010FF") << "HL-U900" << int(Fault::RefusedTwice) << ok
        << QVector<quint32>{225, 142};
    QTest::newRow("HL-E200 refused again after OK")
        << QByteArray("130010FF") << "HL-E200" << int(Fault::RefusedTwice) << ok
        << QVector<quint32>{225, 142};
    // No answer to the data.
    QTest::newRow("HL-U900 silent") << QByteArray("170010FF") << "HL-U900" << int(Fault::Silent)
                                    << cancel << QVector<quint32>{74};
    // An error answer (00h 01h) is a refusal, not a missing answer.
    QTest::newRow("HL-U900 error answer")
        << QByteArray("170010FF") << "HL-U900" << int(Fault::ErrorAnswer) << cancel
        << QVector<quint32>{142};
    QTest::newRow("HL-E200 error answer")
        << QByteArray("130010FF") << "HL-E200" << int(Fault::ErrorAnswer) << cancel
        << QVector<quint32>{142};
}

void tst_editorfaults::failedSendTellsWhy()
{
    QFETCH(QByteArray, code);
    QFETCH(QString, name);
    QFETCH(int, fault);
    QFETCH(QList<int>, answers);
    QFETCH(QVector<quint32>, boxes);
    ShippedRig rig;
    QVERIFY(rig.Load(code, name));
    Qmsglobal::SetEditor(&rig.form);
    Qmsglobal::SetCorrectionSender(&rig.form);
    const auto& state = rig.bench.projector.State();
    const QByteArray warpBefore = state.warp.warpData;
    const QByteArray tgfBefore = state.warp.tgfBlock;
    // The data command of the model: 03 C1 for a coarse grid, 03 CB for a
    // fine one.
    const quint8 data = Qmsglobal::CorrectionData->GeometricType() == 1 ? 0xCB : 0xC1;
    switch (Fault(fault)) {
    case Fault::Refused:
        rig.bench.projector.PushScript(pjsim::ReplyScript::Refused(0x02, 0x03).For(0x03, data));
        break;
    case Fault::RefusedTwice:
        for (int i = 0; i < 2; ++i)
            rig.bench.projector.PushScript(pjsim::ReplyScript::Refused(0x02, 0x03).For(0x03, data));
        break;
    case Fault::Silent:
        // Every 03 CB goes unanswered (the tool's resends and Ormalink's
        // own); a short wait for each.
        Qmscom::AnswerTimeOut = 600;
        Qmsglobal::Settings.LANTimeOut = 600;
        for (int i = 0; i < 8; ++i)
            rig.bench.projector.PushScript(pjsim::ReplyScript::Silent().For(0x03, data));
        break;
    case Fault::ErrorAnswer:
        rig.bench.projector.PushScript(pjsim::ReplyScript::Refused(0x00, 0x01).For(0x03, data));
        break;
    }
    rig.boxes->answers = answers;
    rig.DragPoint();
    rig.bench.projector.ClearScripts();

    QVERIFY2(rig.boxes->Numbers() == boxes, rig.boxes->Described().constData());
    // The projector keeps its correction, and its picture.
    QCOMPARE(state.warp.warpData, warpBefore);
    QCOMPARE(state.warp.tgfBlock, tgfBefore);
    QVERIFY(!state.power.pictureMute);
    const QList<QByteArray> frames = rig.bench.projector.ReceivedFrames();
    // The resend after OK went with the enable command and the mode.
    const bool resent = Fault(fault) == Fault::RefusedTwice;
    const int enables = data == 0xCB ? sendtest::CountFrames(frames, 0x02, 0x0F)
                                     : sendtest::CountFrames(frames, 0x03, 0x10);
    QCOMPARE(enables, resent ? 1 : 0);
    QCOMPARE(sendtest::CountFrames(frames, 0x03, data) >= (resent ? 2 : 1), true);
    QCOMPARE(frames.last(), Hex("021100000013"));
    rig.form.Unload();
}

void tst_editorfaults::oneBoxForOneConnect_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("standby");
    QTest::addColumn<bool>("refuseModeWrite");
    QTest::addColumn<QVector<quint32>>("boxes");
    // The tool starts on its default entry: the resolution change is
    // answered OK first. In standby the projector is not ready, once; for a
    // model that edits in projector mode 6, after the mode question
    // (answered OK).
    QTest::newRow("HL-U900 in standby")
        << QByteArray("170010FF") << "HL-U900" << true << false << QVector<quint32>{224, 275, 75};
    QTest::newRow("HL-E200 in standby")
        << QByteArray("130010FF") << "HL-E200" << true << false << QVector<quint32>{224, 75};
    // Ready: the mute the mode change turned on goes off, and so does the
    // mute off that clears one left from before.
    QTest::newRow("HL-U900 ready")
        << QByteArray("170010FF") << "HL-U900" << false << false << QVector<quint32>{224, 275};
    QTest::newRow("HL-E200 ready")
        << QByteArray("130010FF") << "HL-E200" << false << false << QVector<quint32>{224};
    // The mode write refused after the mute went on: its box, and the
    // picture unmuted all the same.
    QTest::newRow("HL-U900 mode write refused")
        << QByteArray("170010FF") << "HL-U900" << false << true << QVector<quint32>{224, 275, 142};
}

void tst_editorfaults::oneBoxForOneConnect()
{
    // Started alone, the projector named in the communication settings.
    QFETCH(QByteArray, code);
    QFETCH(QString, name);
    QFETCH(bool, standby);
    QFETCH(bool, refuseModeWrite);
    QFETCH(QVector<quint32>, boxes);
    shelltest::Bench bench;
    QVERIFY(editortest::UseShippedModel(bench, code, name));
    const QString port = Qmsglobal::Settings.LANPort;
    Qmsglobal::Settings.IPAddress.clear();
    auto& state = bench.projector.State();
    state.power.status = standby ? 0x00 : 0x04;
    // Muted by someone before the tool came.
    state.power.pictureMute = !standby;
    if (refuseModeWrite)
        bench.projector.PushScript(pjsim::ReplyScript::Refused(0x02, 0x03).For(0x03, 0xC9));
    frmImage form;
    KeyedBoxes keyed(form.Window());
    QVERIFY(editortest::ShowLoaded(form));
    QVERIFY(keyed.texts.isEmpty());
    keyed.answers = {QMessageBox::Ok, QMessageBox::Ok};
    QTimer::singleShot(0, this, [port]() {
        auto* dialog = qobject_cast<Qmsset*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->lan_option->setChecked(true);
        dialog->Text1->setText(QStringLiteral("127.0.0.2"));
        dialog->edtLANPort->setText(port);
        dialog->okbutton->click();
    });
    form.MenuAction(QStringLiteral("mnuOptionCommunicationSettings"))->trigger();
    QCOMPARE(Qmsglobal::Settings.IPAddress, QStringLiteral("127.0.0.2"));
    QVERIFY2(keyed.Numbers() == boxes, keyed.Described().constData());
    // A picture that was on stays on; a muted one is unmuted where the
    // projector listens.
    QVERIFY(!state.power.pictureMute || standby);
    QVERIFY(!Qmscom::PictureMuted);
    form.Unload();
}

void tst_editorfaults::markerSwitchesForcedOff_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("usable");
    // Geometric type 0 (marker type 1): both switches forced off.
    QTest::newRow("HL-E200") << QByteArray("130010FF") << "HL-E200" << false;
    QTest::newRow("HL-B500") << QByteArray("150010FF") << "HL-B500" << false;
    // Geometric type 1, marker type 2: markers and grid lines at a click.
    QTest::newRow("HL-U900") << QByteArray("170010FF") << "HL-U900" << true;
}

void tst_editorfaults::markerSwitchesForcedOff()
{
    QFETCH(QByteArray, code);
    QFETCH(QString, name);
    QFETCH(bool, usable);
    ShippedRig rig;
    QVERIFY(rig.Load(code, name));
    // The point kind, where markers show.
    rig.Click(12);
    QCOMPARE(Qmsglobal::CorrectionData->CurrentCorrection(), 7);
    rig.bench.projector.ClearReceived();
    const ToolSettings& s = Qmsglobal::Settings;
    if (!usable) {
        QCOMPARE(rig.form.m_ButtonState[28], 1);
        QCOMPARE(rig.form.m_ButtonState[29], 1);
        for (int click = 0; click < 3; ++click) {
            rig.Click(28);
            rig.Click(29);
        }
        // The M and G keys are the same switches.
        QTest::keyClick(rig.form.Window(), Qt::Key_M);
        QTest::keyClick(rig.form.Window(), Qt::Key_G);
        QCOMPARE(MarkerFrames(rig.bench.projector.ReceivedFrames()), 0);
        QCOMPARE(s.MarkerDisplay, qint16(0));
        QCOMPARE(s.GridLineDisplay, qint16(0));
        QCOMPARE(rig.bench.projector.State().installation.markerMode, quint8(0));
    } else {
        // What the forced state must not take away.
        QCOMPARE(rig.form.m_ButtonState[28], 0);
        rig.Click(28);
        QCOMPARE(s.MarkerDisplay, qint16(1));
        QCOMPARE(rig.form.m_ButtonState[28], 2);
        QVERIFY(rig.bench.projector.ReceivedFrames().contains(Hex("03d20000020001d8")));
        QCOMPARE(rig.bench.projector.State().installation.markerMode, quint8(1));
        const int markers = MarkerFrames(rig.bench.projector.ReceivedFrames());
        rig.Click(29);
        QCOMPARE(s.GridLineDisplay, qint16(1));
        QVERIFY(MarkerFrames(rig.bench.projector.ReceivedFrames()) > markers);
    }
    QVERIFY(rig.boxes->texts.isEmpty());
    rig.form.Unload();
    // The unload leaves the projector out of marker mode either way.
    QCOMPARE(rig.bench.projector.State().installation.markerMode, quint8(0));
}

void tst_editorfaults::markerModeLeftOnGoesOff()
{
    // The projector was put in marker mode by the tool (as a click on the
    // grey switch did): the next state computation that forces the
    // switches off has the mode switched off, once the action is over.
    ShippedRig rig;
    QVERIFY(rig.Load("130010FF", "HL-E200"));
    rig.Click(12);
    auto& state = rig.bench.projector.State();
    state.installation.markerMode = 1;
    Qmsglobal::MarkerModeOn = true;
    Qmsglobal::Settings.MarkerDisplay = 1;
    rig.bench.projector.ClearReceived();
    rig.Click(1);
    QCOMPARE(Qmsglobal::Settings.MarkerDisplay, qint16(0));
    QTRY_COMPARE(state.installation.markerMode, quint8(0));
    QVERIFY(!Qmsglobal::MarkerModeOn);
    QCOMPARE(MarkerFrames(rig.bench.projector.ReceivedFrames()), 1);
    QVERIFY(rig.bench.projector.ReceivedFrames().contains(Hex("03d20000020000d7")));
    // Once off, a refresh sends nothing more.
    rig.form.PostButtonUpdate();
    QTest::qWait(50);
    QCOMPARE(MarkerFrames(rig.bench.projector.ReceivedFrames()), 1);
    QVERIFY(rig.boxes->texts.isEmpty());
    rig.form.Unload();
}

QTEST_MAIN(tst_editorfaults)
#include "tst_editorfaults.moc"
