// The projector's markers and grid lines as the editor's switches drive
// them: the grid-line bitmaps, the frames pjsim on 127.0.0.2 receives for
// each switch and colour, and what a refusal or a failed send ends.
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "../link/SendTestSupport.h"
#include "../link/ShellTestSupport.h"
#include "../model/PromptRecorder.h"
#include "EditorTestSupport.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/Markers.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/Units.h"
#include "warpline/model/EditorServices.h"
#include "warpline/model/Qmsglobal.h"

using shelltest::Hex;

namespace {

// The pixels whose bit is set in a bitmap of one bit per pixel, the first
// pixel of each byte in its most significant bit.
QList<int> SetPixels(const QByteArray& bits)
{
    QList<int> pixels;
    for (int k = 0; k < bits.size(); ++k)
        for (int bit = 0; bit < 8; ++bit)
            if (quint8(bits.at(k)) & (0x80 >> bit))
                pixels << 8 * k + bit;
    return pixels;
}

QList<int> Range(int from, int to, int step)
{
    QList<int> list;
    for (int i = from; i <= to; i += step)
        list << i;
    return list;
}

std::vector<bool> Selection(int n, const QList<int>& chosen)
{
    std::vector<bool> flags(size_t(n), false);
    for (int i : chosen)
        flags[size_t(i)] = true;
    return flags;
}

// The model on entry id with marker type t, its panel the entry's.
void UseEntry(int id, qint16 markerType)
{
    ResetCorrectionModel(id);
    shelltest::SetSingleModel();
    sendtest::ModelFor(id).MarkerType = markerType;
    Qmsglobal::Settings.ModelCode = shelltest::kModelCode;
}

// The marker frames (03 D2) pjsim received, as hex texts.
QStringList MarkerFrames(const pjsim::Projector& projector)
{
    QStringList list;
    for (const QByteArray& frame : projector.ReceivedFrames())
        if (frame.startsWith(Hex("03d2")))
            list << QString::fromLatin1(frame.toHex());
    return list;
}

// The sub-commands (data bytes 0 and 1) of the marker frames.
QStringList MarkerSubs(const pjsim::Projector& projector)
{
    QStringList list;
    for (const QByteArray& frame : projector.ReceivedFrames())
        if (frame.startsWith(Hex("03d2")))
            list << QString::fromLatin1(frame.mid(5, 2).toHex());
    return list;
}

void SelectPoint(int h, int v)
{
    Qmsglobal::ClearPointSelection();
    Qmsglobal::PointSelected[size_t(Qmsglobal::MarkIndex(h, v))] = true;
}

// The correction of entry id reset before the bench sets its model up.
struct EntryReset
{
    explicit EntryReset(int id) { ResetCorrectionModel(id); }
};

// The correction of an entry reset, pjsim with the model of that entry and
// marker type, a scripted prompt and the editor installed with its thinned
// grid.
struct MarkerRig
{
    MarkerRig(int id, qint16 markerType) : entry(id)
    {
        sendtest::ModelFor(id).MarkerType = markerType;
        Qmsglobal::SetEditor(&form);
        form.InitThinGrid();
    }
    EntryReset entry;
    shelltest::Bench bench;
    PromptRecorder prompt;
    frmImage form;
};

} // namespace

class tst_editormarkers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void bitmaps_data();
    void bitmaps();
    void arrayDelete();
    void panelGridLines();
    void panelMarkerModeRefused();
    void gridLineFrames();
    void type1GetsNoGridLines();
    void allOffNeverOnSendsNothing();
    void gridOffKeepsMarkers();
    void markersWithParameterKind_data();
    void markersWithParameterKind();
    void colourWhileOff();
    void queryRefused();
    void failedTickEndsDrag();
    void markerTypeZero();
    void tickWhileSending();
    void secondKeyDuringToggle();

private:
    QTemporaryDir m_Home;
};

void tst_editormarkers::initTestCase()
{
    QVERIFY(m_Home.isValid());
    editortest::UseHome(m_Home.path());
    Units::SetFixedTwipsPerPixel(15);
}

void tst_editormarkers::init()
{
    Qmsmarker::ClearMarkerModeFlags();
    Qmsglobal::MarkerAvailable = true;
    Qmsglobal::MarkerBusy = false;
    Qmsglobal::MarkerPending = false;
}

void tst_editormarkers::bitmaps_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QList<int>>("columns"); // grid columns selected
    QTest::addColumn<QList<int>>("rows"); // grid rows selected
    QTest::addColumn<QList<int>>("pixelColumns"); // the bits set
    QTest::addColumn<QList<int>>("pixelRows");
    // Entry 3: 1024 x 768, 65 x 49, 16 pixels apart.
    QTest::newRow("W 1024 all columns")
        << 3 << Range(0, 64, 1) << QList<int>{} << Range(0, 1008, 16) + QList<int>{1023}
        << QList<int>{};
    QTest::newRow("no column") << 3 << QList<int>{} << QList<int>{0} << QList<int>{}
                               << QList<int>{0};
    // Entry 5: 1920 x 1200, 121 x 76.
    QTest::newRow("W 1920 last column") << 5 << QList<int>{120} << QList<int>{} << QList<int>{1919}
                                        << QList<int>{};
    QTest::newRow("H 1200 all rows") << 5 << QList<int>{} << Range(0, 75, 1) << QList<int>{}
                                     << Range(0, 1184, 16) + QList<int>{1199};
    // Entry 7: 4096 x 2176, 65 x 35, 64 pixels apart: the bottom row two
    // rows high 16 rows above the panel's end.
    QTest::newRow("H 2176 last row") << 7 << QList<int>{} << QList<int>{34} << QList<int>{}
                                     << QList<int>{2159, 2160};
    QTest::newRow("H 2176 without the last row")
        << 7 << QList<int>{} << QList<int>{0, 33} << QList<int>{} << QList<int>{0, 2112};
}

void tst_editormarkers::bitmaps()
{
    QFETCH(int, entry);
    QFETCH(QList<int>, columns);
    QFETCH(QList<int>, rows);
    QFETCH(QList<int>, pixelColumns);
    QFETCH(QList<int>, pixelRows);
    UseEntry(entry, 2);
    frmImage form;
    const clsResolution& e = Qmsglobal::ResolutionList.Resolution(entry);
    const int w = e.ResolutionWidth;
    const int h = e.ResolutionHeight;
    // The main view's selection and the panel's give the same bitmaps.
    Qmsglobal::VisibleColumn = Selection(e.GridHorizontal, columns);
    Qmsglobal::VisibleRow = Selection(e.GridVertical, rows);
    form.MakeGridLineBits();
    QCOMPARE(Qmsglobal::GridLinesX.size(), w / 8 + 1);
    QCOMPARE(Qmsglobal::GridLinesY.size(), h / 8 + 1);
    QCOMPARE(SetPixels(Qmsglobal::GridLinesX), pixelColumns);
    QCOMPARE(SetPixels(Qmsglobal::GridLinesY), pixelRows);
    const QByteArray x = Qmsglobal::GridLinesX;
    const QByteArray y = Qmsglobal::GridLinesY;
    Qmsglobal::VisibleColumn.clear();
    Qmsglobal::VisibleRow.clear();
    form.m_PanelColumn = Selection(e.GridHorizontal, columns);
    form.m_PanelRow = Selection(e.GridVertical, rows);
    form.MakePanelGridLineBits();
    QCOMPARE(Qmsglobal::GridLinesX, x);
    QCOMPARE(Qmsglobal::GridLinesY, y);
}

void tst_editormarkers::arrayDelete()
{
    std::vector<qint16> list{1, 2, 3, 4, 5};
    frmImage::ArrayDelete(list, 1);
    QCOMPARE(list, (std::vector<qint16>{1, 3, 4, 5}));
    frmImage::ArrayDelete(list, 3);
    QCOMPARE(list, (std::vector<qint16>{1, 3, 4}));
    // The last element down to index - 1 .. upper - 1, index + 1 .. upper -
    // 1 cleared, one shorter.
    std::vector<qint16> tall{1, 2, 3, 4, 5, 6, 7, 9};
    frmImage::ArrayDeleteReplacement(tall, 3);
    QCOMPARE(tall, (std::vector<qint16>{1, 2, 9, 9, 0, 0, 0}));
}

void tst_editormarkers::panelGridLines()
{
    MarkerRig rig(3, 2);
    rig.form.m_PanelColumn = Selection(65, Range(0, 64, 1));
    rig.form.m_PanelRow = Selection(49, {});
    QVERIFY(rig.bench.Open());
    // Marker mode off: switched on, the colour (red), the two bitmaps.
    QCOMPARE(rig.form.ShowPanelGridLines(), 0);
    QList<QByteArray> frames = rig.bench.projector.ReceivedFrames();
    QCOMPARE(frames.size(), 4);
    QCOMPARE(frames.at(0), Hex("03d20000020001d8"));
    QCOMPARE(frames.at(1), Hex("03d2000004" "01ff0000" "d9"));
    const QByteArray columns = frames.at(2);
    QCOMPARE(columns.size(), 138);
    QCOMPARE(columns.left(9), Hex("03d2000084050000" "04"));
    for (int k = 0; k < 128; ++k)
        QCOMPARE(quint8(columns.at(9 + k)), quint8(k == 127 ? 0x01 : k % 2 == 0 ? 0x80 : 0x00));
    QCOMPARE(quint8(columns.at(137)), quint8(0x63));
    QCOMPARE(frames.at(3).left(9), Hex("03d2000064050100" "03"));
    QCOMPARE(frames.at(3).mid(9, 96), QByteArray(96, '\0'));
    // Marker mode already on and the colour sent: only the bitmaps.
    rig.bench.projector.ClearReceived();
    QCOMPARE(rig.form.ShowPanelGridLines(), 0);
    frames = rig.bench.projector.ReceivedFrames();
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames.at(0), columns);
    QVERIFY(rig.prompt.boxes.isEmpty());
}

void tst_editormarkers::panelMarkerModeRefused()
{
    MarkerRig rig(3, 2);
    Qmsglobal::Settings.MarkerDisplay = 1;
    Qmsglobal::Settings.GridLineDisplay = 1;
    QVERIFY(rig.bench.Open());
    // The projector does not know the command: no box, the marker
    // functions off.
    rig.bench.projector.PushScript(pjsim::ReplyScript::Refused(0x00, 0x00));
    qint32 result = 0;
    rig.form.PanelMarkerModeOn(result);
    QCOMPARE(result, -100);
    QVERIFY(rig.prompt.boxes.isEmpty());
    QCOMPARE(int(Qmsglobal::Settings.MarkerDisplay), 0);
    QCOMPARE(int(Qmsglobal::Settings.GridLineDisplay), 0);
    QVERIFY(!Qmsglobal::MarkerAvailable);
    // Any other answer: -1, the mode and the colour forgotten.
    Qmsglobal::LastMarkerColor = 1;
    rig.bench.projector.ClearReceived();
    rig.bench.projector.Commands().Add(
        0x03, 0xD2, QByteArray("\x00", 1), [](const pjsim::Frame& request, pjsim::ProjectorState&) {
            return pjsim::Reply::Accepted(request.data.left(1) + QByteArray("\x02", 1));
        });
    rig.form.PanelMarkerModeOn(result);
    QCOMPARE(result, -1);
    QVERIFY(!Qmsglobal::MarkerModeOn);
    QCOMPARE(int(Qmsglobal::LastMarkerColor), -1);
}

void tst_editormarkers::gridLineFrames()
{
    MarkerRig rig(3, 2);
    // Grid lines on, markers off, the projector not in marker mode.
    rig.form.ToggleGridLineDisplay();
    QCOMPARE(int(Qmsglobal::Settings.GridLineDisplay), 1);
    QStringList frames = MarkerFrames(rig.bench.projector);
    QCOMPARE(frames.size(), 6);
    QCOMPARE(frames.at(0), QStringLiteral("03d200000200ffd6"));
    QCOMPARE(frames.at(1), QStringLiteral("03d20000020001d8"));
    QCOMPARE(frames.at(2), QStringLiteral("03d200000401ff0000d9"));
    QVERIFY(frames.at(3).startsWith(QStringLiteral("03d2000084050000" "04")));
    QCOMPARE(frames.at(3).mid(18, 256), QString::fromLatin1(Qmsglobal::GridLinesX.left(128).toHex()));
    QVERIFY(frames.at(4).startsWith(QStringLiteral("03d2000064050100" "03")));
    QCOMPARE(frames.at(4).mid(18, 192), QString::fromLatin1(Qmsglobal::GridLinesY.left(96).toHex()));
    // The type-2 list deleted (the command's four data bytes).
    QCOMPARE(frames.at(5), QStringLiteral("03d200000403ff0000db"));
    QCOMPARE(rig.bench.projector.State().uniformity.gridMasks[0], Qmsglobal::GridLinesX.left(128));
    // Switched off again: the query, then marker mode off.
    rig.bench.projector.ClearReceived();
    rig.form.ToggleGridLineDisplay();
    QCOMPARE(MarkerFrames(rig.bench.projector),
             QStringList({"03d200000200ffd6", "03d20000020000d7"}));
    QVERIFY(!Qmsglobal::MarkerModeOn);
    // White while on; the same colour again sends nothing.
    rig.form.ToggleGridLineDisplay();
    rig.bench.projector.ClearReceived();
    qint32 white = 0;
    rig.form.SelectMarkerColor(white);
    QCOMPARE(MarkerFrames(rig.bench.projector), QStringList({"03d200000401ffffffd7"}));
    rig.bench.projector.ClearReceived();
    rig.form.SelectMarkerColor(white);
    QCOMPARE(MarkerFrames(rig.bench.projector), QStringList());
    QVERIFY(rig.prompt.boxes.isEmpty());
}

void tst_editormarkers::type1GetsNoGridLines()
{
    MarkerRig rig(3, 1);
    Qmsglobal::CorrectionData->SetCurrentCorrection(CorrectionKind::CorrectionPointCoarse);
    SelectPoint(4, 4);
    rig.form.ToggleGridLineDisplay();
    rig.form.ToggleMarkerDisplay();
    rig.form.ToggleGridLineDisplay();
    rig.form.ToggleMarkerDisplay();
    const QStringList subs = MarkerSubs(rig.bench.projector);
    QVERIFY(!subs.isEmpty());
    for (const QString& sub : subs)
        QVERIFY2(!sub.startsWith(QStringLiteral("05")), qPrintable(sub));
    // The marker was shown at the point (4, 4) x 16 at some time.
    QVERIFY(subs.contains(QStringLiteral("0200")));
}

void tst_editormarkers::allOffNeverOnSendsNothing()
{
    MarkerRig rig(3, 2);
    rig.form.ApplyMarkerDisplay();
    QCOMPARE(rig.bench.projector.AcceptedCount(), 0);
    QVERIFY(rig.bench.projector.ReceivedFrames().isEmpty());
}

void tst_editormarkers::gridOffKeepsMarkers()
{
    MarkerRig rig(3, 2);
    Qmsglobal::CorrectionData->SetCurrentCorrection(CorrectionKind::CorrectionPointCoarse);
    SelectPoint(4, 4);
    rig.form.ToggleMarkerDisplay();
    rig.form.ToggleGridLineDisplay();
    QVERIFY(MarkerSubs(rig.bench.projector).contains(QStringLiteral("0500")));
    const int deletes = rig.bench.projector.State().warp.gridDeletes;
    rig.bench.projector.ClearReceived();
    rig.form.ToggleGridLineDisplay();
    // The grid lines deleted, the markers sent again.
    const QStringList subs = MarkerSubs(rig.bench.projector);
    QCOMPARE(subs.first(), QStringLiteral("00ff"));
    QVERIFY(subs.indexOf(QStringLiteral("05ff")) >= 0);
    QVERIFY(subs.indexOf(QStringLiteral("0301")) > subs.indexOf(QStringLiteral("05ff")));
    QCOMPARE(rig.bench.projector.State().warp.gridDeletes, deletes + 1);
    QCOMPARE(rig.bench.projector.State().warp.type2Points, Hex("40004000"));
}

void tst_editormarkers::markersWithParameterKind_data()
{
    QTest::addColumn<bool>("gridToo");
    QTest::addColumn<QStringList>("subs");
    // Markers only: marker mode on, the grid lines deleted.
    QTest::newRow("markers only") << false << QStringList({"00ff", "0001", "05ff"});
    // Both: marker mode on, the colour, the grid lines drawn.
    QTest::newRow("both") << true << QStringList({"00ff", "0001", "01ff", "0500", "0501"});
}

void tst_editormarkers::markersWithParameterKind()
{
    MarkerRig rig(3, 2);
    QFETCH(bool, gridToo);
    QFETCH(QStringList, subs);
    Qmsglobal::CorrectionData->SetCurrentCorrection(CorrectionKind::KeyStone);
    SelectPoint(4, 4);
    Qmsglobal::Settings.GridLineDisplay = gridToo ? 1 : 0;
    rig.form.ToggleMarkerDisplay();
    QCOMPARE(MarkerSubs(rig.bench.projector), subs);
    QVERIFY(rig.bench.projector.State().warp.type2Points.isEmpty());
}

void tst_editormarkers::colourWhileOff()
{
    MarkerRig rig(3, 2);
    qint32 green = 3;
    rig.form.SelectMarkerColor(green);
    QCOMPARE(int(Qmsglobal::Settings.MarkerColor), 3);
    QCOMPARE(rig.bench.projector.AcceptedCount(), 0);
    rig.form.ToggleGridLineDisplay();
    QVERIFY(MarkerFrames(rig.bench.projector).contains(QStringLiteral("03d200000401" "00ff00" "d9")));
}

void tst_editormarkers::queryRefused()
{
    MarkerRig rig(3, 2);
    rig.bench.projector.Commands().Add(
        0x03, 0xD2, QByteArray("\x00", 1), [](const pjsim::Frame& request, pjsim::ProjectorState&) {
            return pjsim::Reply::Accepted(request.data.left(1) + QByteArray("\x02", 1));
        });
    rig.form.ToggleGridLineDisplay();
    // The command's own report, then text 142; nothing more is sent.
    QVERIFY(rig.prompt.TextNumbers().endsWith(142));
    QCOMPARE(MarkerSubs(rig.bench.projector), QStringList({"00ff"}));
    QCOMPARE(int(Qmsglobal::Settings.GridLineDisplay), 0);
    QCOMPARE(int(Qmsglobal::Settings.MarkerDisplay), 0);
    QVERIFY(!Qmsglobal::MarkerAvailable);
    QCOMPARE(rig.form.m_ButtonState[28], 1);
    QCOMPARE(rig.form.m_ButtonState[29], 1);
}

void tst_editormarkers::failedTickEndsDrag()
{
    MarkerRig rig(3, 2);
    Qmsglobal::CorrectionData->SetCurrentCorrection(CorrectionKind::CorrectionPointCoarse);
    Qmsglobal::Settings.MarkerDisplay = 1;
    SelectPoint(4, 4);
    QCOMPARE(Qmsglobal::UpdateMarkers(true, false), 0);
    QVERIFY(rig.form.tmrMarkerWait.isActive());
    Qmsglobal::Settings.IPAddress.clear();
    gPointDragging = true;
    Qmsglobal::MarkerPending = true;
    rig.form.tmrMarkerWait_Timer();
    QVERIFY(!gPointDragging);
    QVERIFY(!Qmsglobal::MarkerPending);
    QVERIFY(!Qmsglobal::MarkerBusy);
    // A tick with the markers off only stops the timer.
    rig.form.tmrMarkerWait.start();
    Qmsglobal::Settings.MarkerDisplay = 0;
    rig.form.tmrMarkerWait_Timer();
    QVERIFY(!rig.form.tmrMarkerWait.isActive());
}

void tst_editormarkers::markerTypeZero()
{
    MarkerRig rig(3, 0);
    rig.form.ToggleMarkerDisplay();
    QCOMPARE(rig.prompt.TextNumbers(), QVector<quint32>({74}));
    QCOMPARE(rig.bench.projector.AcceptedCount(), 0);
    // The button state puts the switch back.
    QCOMPARE(int(Qmsglobal::Settings.MarkerDisplay), 0);
}

void tst_editormarkers::tickWhileSending()
{
    MarkerRig rig(3, 2);
    Qmsglobal::CorrectionData->SetCurrentCorrection(CorrectionKind::CorrectionPointCoarse);
    Qmsglobal::Settings.MarkerDisplay = 1;
    SelectPoint(4, 4);
    QCOMPARE(Qmsglobal::UpdateMarkers(true, false), 0);
    // The projector answers slowly; the wait lets the events run.
    rig.bench.projector.SetScript(pjsim::ReplyScript::Delayed(300));
    int blocksDuring = -1;
    bool busyDuring = false;
    QTimer::singleShot(100, this, [&]() {
        busyDuring = Qmsglobal::MarkerBusy;
        // A second tick meanwhile starts no send of its own.
        const int before = MarkerSubs(rig.bench.projector).count(QStringLiteral("0301"));
        rig.form.tmrMarkerWait_Timer();
        blocksDuring = MarkerSubs(rig.bench.projector).count(QStringLiteral("0301")) - before;
        // A selection changed meanwhile waits for the running send.
        SelectPoint(8, 8);
        Qmsglobal::MarkerPending = true;
    });
    rig.form.tmrMarkerWait_Timer();
    QVERIFY(busyDuring);
    QCOMPARE(blocksDuring, 0);
    QCOMPARE(rig.bench.projector.State().warp.type2Points, Hex("40004000"));
    // The pending selection was collected again and goes with the next
    // tick.
    QVERIFY(!Qmsglobal::MarkerPending);
    QVERIFY(rig.form.tmrMarkerWait.isActive());
    rig.bench.projector.SetScript(pjsim::ReplyScript());
    rig.form.tmrMarkerWait_Timer();
    QCOMPARE(rig.bench.projector.State().warp.type2Points, Hex("80008000"));
    QCOMPARE(MarkerSubs(rig.bench.projector).count(QStringLiteral("0301")), 2);
}

void tst_editormarkers::secondKeyDuringToggle()
{
    MarkerRig rig(3, 2);
    rig.form.UpdateButtonState();
    rig.form.m_IgnoreKeyUp = false;
    rig.bench.projector.SetScript(pjsim::ReplyScript::Delayed(300));
    bool ranDuring = false;
    QTimer::singleShot(100, this, [&]() {
        // M released again while the first release's commands run.
        rig.form.KeyUp(77, 0);
        ranDuring = true;
    });
    rig.form.KeyUp(77, 0);
    QVERIFY(ranDuring);
    QCOMPARE(int(Qmsglobal::Settings.MarkerDisplay), 1);
    QCOMPARE(MarkerSubs(rig.bench.projector).count(QStringLiteral("00ff")), 1);
    QVERIFY(Qmsglobal::MarkerModeOn);
}

QTEST_MAIN(tst_editormarkers)
#include "tst_editormarkers.moc"
