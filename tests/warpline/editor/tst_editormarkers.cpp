// The projector's markers and grid lines as the editor's switches drive
// them: the grid-line bitmaps, the frames pjsim on 127.0.0.2 receives for
// each switch and colour, and what a refusal or a failed send ends.
#include <QApplication>
#include <QTemporaryDir>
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
    ModelProfile& model = shelltest::SetSingleModel();
    Q_UNUSED(model);
    sendtest::ModelFor(id).MarkerType = markerType;
    Qmsglobal::Settings.ModelCode = shelltest::kModelCode;
}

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

private:
    QTemporaryDir m_Home;
};

void tst_editormarkers::initTestCase()
{
    QVERIFY(m_Home.isValid());
    qputenv("HOME", m_Home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (m_Home.path() + "/.config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (m_Home.path() + "/.local/share").toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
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
    UseEntry(3, 2);
    shelltest::Bench bench;
    sendtest::ModelFor(3).MarkerType = 2;
    PromptRecorder prompt;
    frmImage form;
    form.m_PanelColumn = Selection(65, Range(0, 64, 1));
    form.m_PanelRow = Selection(49, {});
    QVERIFY(bench.Open());
    // Marker mode off: switched on, the colour (red), the two bitmaps.
    QCOMPARE(form.ShowPanelGridLines(), 0);
    QList<QByteArray> frames = bench.projector.ReceivedFrames();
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
    bench.projector.ClearReceived();
    QCOMPARE(form.ShowPanelGridLines(), 0);
    frames = bench.projector.ReceivedFrames();
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames.at(0), columns);
    QVERIFY(prompt.boxes.isEmpty());
}

void tst_editormarkers::panelMarkerModeRefused()
{
    UseEntry(3, 2);
    shelltest::Bench bench;
    PromptRecorder prompt;
    frmImage form;
    Qmsglobal::Settings.MarkerDisplay = 1;
    Qmsglobal::Settings.GridLineDisplay = 1;
    QVERIFY(bench.Open());
    // The projector does not know the command: no box, the marker
    // functions off.
    bench.projector.PushScript(pjsim::ReplyScript::Refused(0x00, 0x00));
    qint32 result = 0;
    form.PanelMarkerModeOn(result);
    QCOMPARE(result, -100);
    QVERIFY(prompt.boxes.isEmpty());
    QCOMPARE(int(Qmsglobal::Settings.MarkerDisplay), 0);
    QCOMPARE(int(Qmsglobal::Settings.GridLineDisplay), 0);
    QVERIFY(!Qmsglobal::MarkerAvailable);
    // Any other answer: -1, the mode and the colour forgotten.
    Qmsglobal::LastMarkerColor = 1;
    bench.projector.ClearReceived();
    bench.projector.Commands().Add(
        0x03, 0xD2, QByteArray("\x00", 1), [](const pjsim::Frame& request, pjsim::ProjectorState&) {
            return pjsim::Reply::Accepted(request.data.left(1) + QByteArray("\x02", 1));
        });
    form.PanelMarkerModeOn(result);
    QCOMPARE(result, -1);
    QVERIFY(!Qmsglobal::MarkerModeOn);
    QCOMPARE(int(Qmsglobal::LastMarkerColor), -1);
}

QTEST_MAIN(tst_editormarkers)
#include "tst_editormarkers.moc"
