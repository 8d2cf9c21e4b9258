// Frame Test on the multi-screen page in the window, with the scene camera
// looking at two simulated projectors: every request goes through the
// page's relay and the real command engine to pjsim, and every frame the
// engine captures is rendered from what the projectors were told.
#include <QtTest>

#include <QLabel>
#include <QMutex>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>

#include <memory>

#include "../autoadjust/ScenePageRig.h"
#include "PageTestRig.h"

#include "autoadjust/AutoAdjustTabWidget.h"
#include "autoadjust/camera/AutoAdjustCamera.h"
#include "autoadjust/engine/AutoAdjustClock.h"
#include "autoadjust/engine/AutoAdjustDebug.h"
#include "base/RequestCommand.h"
#include "scenesim/Scene.h"

namespace {

const QString kFrameTestDone = QStringLiteral(
    "Frame Test is complete.\nCheck the result on the camera setting screen.\nThe detection "
    "results will be deleted when this dialog is closed.");

QMutex g_TraceMutex;
QStringList g_Traces;

// The three numbers of the last trace line "<prefix>a, b, c)".
QList<int> TracedTriple(const QString& prefix)
{
    QMutexLocker lock(&g_TraceMutex);
    for (int i = g_Traces.size() - 1; i >= 0; --i) {
        if (!g_Traces.at(i).startsWith(prefix))
            continue;
        const QRegularExpression numbers(QStringLiteral("(-?\\d+), (-?\\d+), (-?\\d+)\\)"));
        const QRegularExpressionMatch match = numbers.match(g_Traces.at(i), prefix.size());
        if (!match.hasMatch())
            return {};
        return {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
    }
    return {};
}

// What the page showed while its frame-test message was open.
struct DuringMessage
{
    bool seen = false;
    QString stackPage;
    bool runActive = false;
    QPixmap picture;
    QSize labelSize;
    quint8 blending[2] = {};
    quint8 pattern[2] = {};
};

} // namespace

class TestAutoAdjustFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void frameTestOnTheScene_data();
    void frameTestOnTheScene();
    void resultPictureOnThePage();
    void cancelDuringTheSettle();
    void colourValuesAtTheFramePoints();

private:
    // The window shown with the page, two HL-U950 simulators set to the
    // scene's start in the layout, selected, and the scene camera on the
    // page.
    void Start(scenesim::Layout layout);
    // Answers the frame-test message, noting what the page showed then.
    void WatchMessage();
    bool WaitForRunEnd();
    template <class W> W* Child(const char* name) const
    {
        return m_Page->findChild<W*>(QLatin1String(name));
    }
    // The seam along the line the points are read on, in frame pixels:
    // where the second projector's picture begins and the first one's ends.
    QPair<double, double> Seam(scenesim::Layout layout) const;

    std::unique_ptr<pagetest::PageTestRig> m_Rig;
    AutoAdjustTabWidget* m_Page = nullptr;
    CSceneCamera* m_Camera = nullptr;
    QList<int> m_Ids;
    DuringMessage m_During;
};

void TestAutoAdjustFrame::initTestCase()
{
    CAutoAdjustClock::SetTimeScale(0.001, 1);
    AutoAdjustDebugSetSink([](const CAutoAdjustTraceLine& line) {
        QMutexLocker lock(&g_TraceMutex);
        g_Traces << line.text;
    });
}

void TestAutoAdjustFrame::cleanup()
{
    m_Page = nullptr;
    m_Camera = nullptr;
    m_Rig.reset();
    m_Ids.clear();
    m_During = DuringMessage();
    CAutoAdjustCamera::SetFactory({});
    QMutexLocker lock(&g_TraceMutex);
    g_Traces.clear();
}

void TestAutoAdjustFrame::cleanupTestCase()
{
    AutoAdjustDebugSetSink({});
}

void TestAutoAdjustFrame::Start(scenesim::Layout layout)
{
    scenepage::Start(m_Rig, pagetest::models::kU950, m_Page, m_Camera, m_Ids,
                     scenesim::Scenario(layout),
                     [](CSceneCamera& camera) { camera.Settings().seed = 11; });
    if (QTest::currentTestFailed())
        return;
    // Shown, so that the result picture has the size a user sees; the
    // first show lists the cameras and opens the scene camera.
    m_Rig->Window().show();
    m_Rig->MainArea()
        .findChild<QTabWidget*>(QStringLiteral("tabWidgetControlArea"))
        ->setCurrentIndex(7);
    QVERIFY(QTest::qWaitForWindowExposed(&m_Rig->Window()));
    QVERIFY(m_Page->isVisible());
    QVERIFY(m_Camera);
    QCOMPARE(m_Page->GetCameraName(), QStringLiteral("Scene Camera"));
    QCOMPARE(m_Page->IsCaptureNotReady(), 0);
    m_Rig->SelectProjectors(m_Ids);
    m_Rig->ClearSent();
}

void TestAutoAdjustFrame::WatchMessage()
{
    auto* stack = Child<QStackedWidget>("stackedWidget");
    auto* label = Child<QLabel>("lastImagePreview");
    m_Rig->Prompt().AnswerMessageWith([this, stack, label](const CMessageRequest&) {
        m_During.seen = true;
        m_During.stackPage = stack->currentWidget()->objectName();
        m_During.runActive = m_Page->IsRunActive();
        m_During.picture = label->pixmap(Qt::ReturnByValue);
        m_During.labelSize = label->size();
        for (int i = 0; i < 2; ++i) {
            m_During.blending[i] = m_Rig->SimState(m_Ids.at(i)).edgeBlending.mode;
            m_During.pattern[i] = m_Rig->SimState(m_Ids.at(i)).installation.testPattern;
        }
        // The page as the user sees it behind the message, on request.
        const QString shot = qEnvironmentVariable("AUTOADJUST_FRAME_SCREENSHOT");
        if (!shot.isEmpty()) {
            QWidget& window = m_Rig->Window();
            // As under a real message box, the page paints first.
            QTest::qWait(50);
            window.screen()->grabWindow(window.winId()).save(shot);
        }
        return int(QMessageBox::Ok);
    });
}

bool TestAutoAdjustFrame::WaitForRunEnd()
{
    const bool ended =
        m_Rig->WaitFor([this]() { return !m_Page->IsRunActive(); }, pagetest::kRunEndWaitMs);
    // The engine object goes once its thread has ended.
    QTest::qWait(0);
    return ended;
}

QPair<double, double> TestAutoAdjustFrame::Seam(scenesim::Layout layout) const
{
    const scenesim::Geometry& geometry = m_Camera->Scene().geometry();
    const int first = layout == scenesim::Layout::Swapped ? 1 : 0;
    // Corners go top left, top right, bottom right, bottom left.
    const auto a = geometry.PanelFrameQuad(first);
    const auto b = geometry.PanelFrameQuad(1 - first);
    if (layout == scenesim::Layout::Stacked)
        return {(b[0].y() + b[1].y()) / 2, (a[2].y() + a[3].y()) / 2};
    return {(b[0].x() + b[3].x()) / 2, (a[1].x() + a[2].x()) / 2};
}

// ---------------------------------------------------------------------------

void TestAutoAdjustFrame::frameTestOnTheScene_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("side");
    // PJ1's blend side as the wire numbers it: right 2, left 3, bottom 1.
    QTest::newRow("side by side: Horizontal") << int(scenesim::Layout::Side) << 2;
    QTest::newRow("swapped: Horizontal rotation") << int(scenesim::Layout::Swapped) << 3;
    QTest::newRow("stacked: Vertical") << int(scenesim::Layout::Stacked) << 1;
}

// A whole Frame Test: the layout by the blend side of PJ1 the engine asks
// for, the measuring points on the scene's true seam, and at the end both
// projectors blending, on their inputs again and showing no pattern.
void TestAutoAdjustFrame::frameTestOnTheScene()
{
    QFETCH(int, layout);
    QFETCH(int, side);
    const scenesim::Layout l = scenesim::Layout(layout);
    Start(l);
    if (QTest::currentTestFailed())
        return;
    pjsim::ProjectorState::Input inputs[2];
    for (int i = 0; i < 2; ++i)
        inputs[i] = m_Rig->SimState(m_Ids.at(i)).input;
    WatchMessage();
    m_Page->on_pushButtonFrameTest_clicked();
    QVERIFY(m_Page->IsRunActive());
    QVERIFY(WaitForRunEnd());

    // The frame test's own message only, no result message after it.
    QCOMPARE(m_Rig->Prompt().messages.size(), 1);
    QCOMPARE(m_Rig->Prompt().messages.first().message, kFrameTestDone);

    // Only PJ1's blend side of the layout is asked for.
    QList<int> asked;
    for (const CSentRequest& sent : m_Rig->SentWithoutRefreshes()) {
        if (sent.command == CmdEdgeBlendingRange) {
            QCOMPARE(sent.targets, QList<int>{m_Ids.at(0)});
            asked << sent.params.value(0, -1);
        }
    }
    QCOMPARE(asked, QList<int>{side});

    // X0 in the first picture only, X1 in the middle of the blend, X2 in
    // the second only (Y for stacked), each D = 10 beyond the seam's ends.
    const QList<int> points =
        TracedTriple(l == scenesim::Layout::Stacked ? QStringLiteral("Color Value: Y=(")
                                                    : QStringLiteral("Color Value: X=("));
    QCOMPARE(points.size(), 3);
    const QPair<double, double> seam = Seam(l);
    const QString got = QStringLiteral("%1 %2 %3 seam %4..%5")
                            .arg(points[0])
                            .arg(points[1])
                            .arg(points[2])
                            .arg(seam.first)
                            .arg(seam.second);
    // The corners are taken a few pixels inside each picture, so the
    // points may lie up to about 4 px toward the second projector, never
    // more than a rounding away toward the first.
    const double expected[3] = {seam.first - 10, (seam.first + seam.second) / 2, seam.second + 10};
    for (int i = 0; i < 3; ++i) {
        const double off = points[i] - expected[i];
        QVERIFY2(off >= -1 && off <= 5, qPrintable(got));
    }
    QVERIFY2(points[0] < seam.first && points[1] > seam.first && points[1] < seam.second &&
                 points[2] > seam.second,
             qPrintable(got));

    // The message came while the engine still waited for it, on the
    // result picture; closing it put the viewfinder back.
    QVERIFY(m_During.seen);
    QVERIFY(m_During.runActive);
    QCOMPARE(m_During.stackPage, QStringLiteral("previewPage"));
    QCOMPARE(Child<QStackedWidget>("stackedWidget")->currentWidget()->objectName(),
             QStringLiteral("viewfinderPage"));
    QVERIFY(!m_Page->Engine());
    QCOMPARE(m_Page->GetUIState(), 0);

    // Restored by the time the message came: blending on, inputs back,
    // which ends the patterns.
    for (int i = 0; i < 2; ++i) {
        const pjsim::ProjectorState& state = m_Rig->SimState(m_Ids.at(i));
        QCOMPARE(m_During.blending[i], quint8(1));
        QCOMPARE(m_During.pattern[i], quint8(0));
        QCOMPARE(state.edgeBlending.mode, quint8(1));
        QCOMPARE(state.installation.testPattern, quint8(0));
        QCOMPARE(state.input.terminal, inputs[i].terminal);
        QCOMPARE(state.input.group, inputs[i].group);
    }
}

// The picture the page shows behind the message: the whole mask scaled
// into the result label without distortion, the outline and the points in
// green on it.
void TestAutoAdjustFrame::resultPictureOnThePage()
{
    Start(scenesim::Layout::Side);
    if (QTest::currentTestFailed())
        return;
    WatchMessage();
    m_Page->on_pushButtonFrameTest_clicked();
    QVERIFY(WaitForRunEnd());
    QVERIFY(m_During.seen);

    const QPixmap& picture = m_During.picture;
    QVERIFY(!picture.isNull());
    const QSize label = m_During.labelSize;
    const QString sizes = QStringLiteral("picture %1 x %2 in label %3 x %4")
                              .arg(picture.width())
                              .arg(picture.height())
                              .arg(label.width())
                              .arg(label.height());
    // Fits the label and fills it along one side.
    QVERIFY2(picture.width() <= label.width() && picture.height() <= label.height(),
             qPrintable(sizes));
    QVERIFY2(picture.width() == label.width() || picture.height() == label.height(),
             qPrintable(sizes));
    // 4:3 as the camera's frame, within the rounding of one pixel.
    QVERIFY2(std::abs(picture.width() * 3 - picture.height() * 4) <= 4, qPrintable(sizes));

    // Green on it, where the outline runs; the mask is grey (lit) and
    // black (dark) elsewhere.
    const QImage image = picture.toImage();
    int green = 0;
    int grey = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() > c.red() + 40 && c.green() > c.blue() + 40)
                ++green;
            else if (c.red() > 100 && qAbs(c.red() - c.green()) < 8)
                ++grey;
        }
    }
    QVERIFY2(green > 100, qPrintable(QString::number(green)));
    QVERIFY2(grey > image.width() * image.height() / 4, qPrintable(QString::number(grey)));
    // The corners of the frame lie outside the wall: dark.
    QVERIFY(image.pixelColor(2, 2).value() < 30);
}

// Cancel while the engine lets the first pattern settle: no frame is
// taken, the run says "User canceled." and the projectors are back on
// their inputs.
void TestAutoAdjustFrame::cancelDuringTheSettle()
{
    Start(scenesim::Layout::Side);
    if (QTest::currentTestFailed())
        return;
    CCommandFunctions* engine = &m_Rig->Engine();
    QMetaObject::Connection onAck;
    bool canceled = false;
    m_Rig->Window().SetRequestRecorder([&](const CSentRequest& request) {
        if (canceled || request.command != CmdTestPattern ||
            request.targets.value(0) != m_Ids.at(1))
            return;
        // PJ2's pattern of the search with both lit: once it is
        // acknowledged the settling wait begins.
        onAck = connect(engine, &CCommandFunctions::AckEndReceived, this, [&](int id, int) {
            if (id != m_Ids.at(1) || canceled)
                return;
            canceled = true;
            QTimer::singleShot(0, m_Page,
                               [this]() { m_Page->on_pushButtonExecuteCancel_clicked(); });
        });
    });
    m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
    m_Page->on_pushButtonFrameTest_clicked();
    QVERIFY(WaitForRunEnd());
    disconnect(onAck);

    QVERIFY(canceled);
    QCOMPARE(m_Camera->FramesRendered(), 0);
    QCOMPARE(m_Rig->Prompt().messages.size(), 1);
    QCOMPARE(m_Rig->Prompt().messages.first().message, QStringLiteral("User canceled."));
    QCOMPARE(m_Rig->Prompt().messages.first().icon, int(QMessageBox::Warning));
    QVERIFY(m_Rig->WaitForIdle());
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(m_Rig->SimState(m_Ids.at(i)).installation.testPattern, quint8(0));
        QCOMPARE(m_Rig->SimState(m_Ids.at(i)).edgeBlending.mode, quint8(1));
    }
}

// Get Color Value after a Frame Test reads the colours at the points the
// frame test placed: one capture, the three rows traced with the points'
// row coordinates, lit points brighter than the dark room.
void TestAutoAdjustFrame::colourValuesAtTheFramePoints()
{
    Start(scenesim::Layout::Side);
    if (QTest::currentTestFailed())
        return;
    WatchMessage();
    m_Page->on_pushButtonFrameTest_clicked();
    QVERIFY(WaitForRunEnd());
    const QList<int> rows = TracedTriple(QStringLiteral("Color Value: Y=("));
    QCOMPARE(rows.size(), 3);
    {
        QMutexLocker lock(&g_TraceMutex);
        g_Traces.clear();
    }
    m_Page->on_pushButtonGetColorValue_clicked();
    QVERIFY(WaitForRunEnd());
    QMutexLocker lock(&g_TraceMutex);
    for (int j = 0; j < 3; ++j) {
        const QString prefix = QStringLiteral("Color Value: Y%1 ").arg(j + 1);
        const QStringList lines = g_Traces.filter(QRegularExpression(QLatin1Char('^') + prefix));
        QVERIFY2(lines.size() == 1, qPrintable(g_Traces.join(QLatin1Char('\n'))));
        const QRegularExpression values(
            QStringLiteral("^Color Value: Y\\d +(\\d+) \\( *(\\d+), *(\\d+), *(\\d+)\\)"));
        const QRegularExpressionMatch match = values.match(lines.first());
        QVERIFY2(match.hasMatch(), qPrintable(lines.first()));
        QCOMPARE(match.captured(1).toInt(), rows.at(j));
        // The input's picture of both projectors lights the points.
        QVERIFY2(match.captured(3).toInt() > 20, qPrintable(lines.first()));
    }
}

QTEST_MAIN(TestAutoAdjustFrame)
#include "tst_autoadjust_frame.moc"
