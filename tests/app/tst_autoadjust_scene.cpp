// The multi-screen page with a camera that looks at two simulated
// projectors: requests go through the page's relay and the real command
// engine to pjsim, and the next frame the page captures shows what the
// projectors were told.
#include <QtTest>

#include <cmath>

#include "PageTestRig.h"

#include "../autoadjust/ScenePageRig.h"
#include "autoadjust/AutoAdjustTabWidget.h"
#include "autoadjust/engine/AutoAdjustClock.h"
#include "scenesim/Scene.h"

namespace {

constexpr int kAcknowledged = 8;
constexpr int kCaptured = 4;

// The mean of one channel (0 red, 1 green, 2 blue) of a bottom-up 24-bit
// 640 x 480 BMP over the 11 x 11 pixels around a frame point.
double MeanOf(const QByteArray& bmp, const QPointF& at, int channel)
{
    double sum = 0;
    int count = 0;
    for (int dy = -5; dy <= 5; ++dy) {
        for (int dx = -5; dx <= 5; ++dx) {
            const int x = qRound(at.x()) + dx;
            const int y = qRound(at.y()) + dy;
            const int offset = 54 + (479 - y) * 640 * 3 + x * 3 + (2 - channel);
            sum += uchar(bmp.at(offset));
            ++count;
        }
    }
    return sum / count;
}

} // namespace

class TestAutoAdjustScene : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void whiteBalanceLowersTheNextFramesBlue();
    void inputSwitchEndsThePattern();

private:
    QByteArray Capture();
    bool Relay(const std::function<void()>& request);
    // The frame point in the middle of PJ2's own area (outside its ramp).
    QPointF Pj2Own() const;
    QPointF Pj1Own() const;

    std::unique_ptr<pagetest::PageTestRig> m_Rig;
    AutoAdjustTabWidget* m_Page = nullptr;
    CSceneCamera* m_Camera = nullptr;
    QList<int> m_Ids;
};

void TestAutoAdjustScene::init()
{
    CAutoAdjustClock::SetTimeScale(0.001, 1);
    scenepage::Start(m_Rig, pagetest::models::kU950, m_Page, m_Camera, m_Ids, scenesim::Scenario());
    if (QTest::currentTestFailed())
        return;
    m_Rig->SelectProjectors(m_Ids);
    // The page makes its camera when it first lists them.
    QVERIFY(!m_Page->Camera());
    m_Page->on_pushButtonCameraUpdate_clicked();
    QVERIFY(m_Camera);
    QCOMPARE(m_Page->GetCameraName(), QStringLiteral("Scene Camera"));
    QCOMPARE(m_Page->IsCaptureNotReady(), 0);
    m_Camera->Settings().seed = 7;
}

void TestAutoAdjustScene::cleanup()
{
    m_Rig.reset();
    m_Page = nullptr;
    m_Camera = nullptr;
    m_Ids.clear();
    CAutoAdjustCamera::SetFactory({});
}

QByteArray TestAutoAdjustScene::Capture()
{
    m_Page->slotCaptureStartFromThread(2);
    if (m_Page->GetUIState() != kCaptured)
        return QByteArray();
    return m_Page->GetCaptureData();
}

bool TestAutoAdjustScene::Relay(const std::function<void()>& request)
{
    m_Page->SetUIState(1);
    request();
    return m_Rig->WaitFor([this]() { return m_Page->GetUIState() == kAcknowledged; });
}

QPointF TestAutoAdjustScene::Pj2Own() const
{
    // PJ2 blends on its left side over 300 columns.
    const scenesim::Scene& scene = m_Camera->Scene();
    return scene.WallToFrame(scene.PanelToWall(1, QPointF(300 + 810, 600)));
}

QPointF TestAutoAdjustScene::Pj1Own() const
{
    const scenesim::Scene& scene = m_Camera->Scene();
    return scene.WallToFrame(scene.PanelToWall(0, QPointF(810, 600)));
}

void TestAutoAdjustScene::whiteBalanceLowersTheNextFramesBlue()
{
    const QByteArray before = Capture();
    QCOMPARE(before.size(), 921654);
    // The contrast of blue (0x3A05) to -30, sent as the engine sends it.
    QVERIFY(Relay(
        [this]() { m_Page->slotPJSetGainRefWhiteBalanceAdjust(m_Ids.at(1), 5, -30, false); }));
    QCOMPARE(m_Rig->SimState(m_Ids.at(1)).gains.value(0x3A05).current, qint16(-30));
    const QByteArray after = Capture();
    QCOMPARE(after.size(), 921654);

    // The input's picture (drive 0.45) through contrast -30 and PJ2's gamma
    // 2.35 leaves (1 - 30/256)^2.35 of its blue light; the camera's blue
    // sees red and green too (mix 0.01, 0.08, 0.85 over PJ2's cast 1.05,
    // 1.00, 0.93), so its linear blue keeps
    const double blueLeft = std::pow(1.0 - 30.0 / 256.0, 2.35);
    const double expected = (0.01 * 1.05 + 0.08 * 1.00 + 0.85 * 0.93 * blueLeft) /
                            (0.01 * 1.05 + 0.08 * 1.00 + 0.85 * 0.93);
    using scenesim::camera::LinearOf;
    const double ratio =
        LinearOf(MeanOf(after, Pj2Own(), 2)) / LinearOf(MeanOf(before, Pj2Own(), 2));
    QVERIFY2(qAbs(ratio - expected) < 0.03,
             qPrintable(QStringLiteral("blue kept %1, model %2").arg(ratio).arg(expected)));
    // Red in PJ2's area, and PJ1's blue, stay within the noise.
    QVERIFY(qAbs(MeanOf(after, Pj2Own(), 0) - MeanOf(before, Pj2Own(), 0)) < 1.5);
    QVERIFY(qAbs(MeanOf(after, Pj1Own(), 2) - MeanOf(before, Pj1Own(), 2)) < 1.5);
}

void TestAutoAdjustScene::inputSwitchEndsThePattern()
{
    const QByteArray picture = Capture();
    QCOMPARE(picture.size(), 921654);
    QVERIFY(Relay([this]() { m_Page->slotPJSetTestPatternType(m_Ids.at(1), 48, 100); }));
    QVERIFY(m_Rig->SimState(m_Ids.at(1)).installation.testPattern != 0);
    const QByteArray pattern = Capture();
    QCOMPARE(pattern.size(), 921654);
    // The full raster is far brighter than the input's picture.
    QVERIFY(MeanOf(pattern, Pj2Own(), 1) > MeanOf(picture, Pj2Own(), 1) + 40);

    QVERIFY(Relay([this]() { m_Page->slotPJSetInputRequest(m_Ids.at(1), 0xA2); }));
    QCOMPARE(int(m_Rig->SimState(m_Ids.at(1)).installation.testPattern), 0);
    const QByteArray back = Capture();
    QCOMPARE(back.size(), 921654);
    QVERIFY(qAbs(MeanOf(back, Pj2Own(), 1) - MeanOf(picture, Pj2Own(), 1)) < 1.5);
}

QTEST_MAIN(TestAutoAdjustScene)
#include "tst_autoadjust_scene.moc"
