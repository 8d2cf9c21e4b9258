// Full runs of the multi-screen page with one adjustment step, the scene
// camera over two simulated projectors behind the real command engine;
// judged by the scene's truth.
#include <QtTest>

#include "PageTestRig.h"

#include "../autoadjust/ScenePageRig.h"
#include "autoadjust/AutoAdjustTabWidget.h"
#include "autoadjust/engine/AutoAdjustClock.h"
#include "scenesim/Scene.h"
#include "scenesim/Truth.h"

class TestAutoAdjustSceneSteps : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void blackLevelOnly();
    void uniformityOnly_data();
    void uniformityOnly();

private:
    bool Run();

    std::unique_ptr<pagetest::PageTestRig> m_Rig;
    AutoAdjustTabWidget* m_Page = nullptr;
    CSceneCamera* m_Camera = nullptr;
    QList<int> m_Ids;
};

void TestAutoAdjustSceneSteps::init()
{
    CAutoAdjustClock::SetTimeScale(0.001, 1);
    scenepage::Start(m_Rig, pagetest::models::kU950, m_Page, m_Camera, m_Ids, scenesim::Scenario());
    if (QTest::currentTestFailed())
        return;
    m_Rig->SelectProjectors(m_Ids);
    m_Page->on_pushButtonCameraUpdate_clicked();
    QVERIFY(m_Camera);
}

void TestAutoAdjustSceneSteps::cleanup()
{
    m_Rig.reset();
    m_Page = nullptr;
    m_Camera = nullptr;
    m_Ids.clear();
    CAutoAdjustCamera::SetFactory({});
}

// Execution answered Ok; true when the run completed.
bool TestAutoAdjustSceneSteps::Run()
{
    m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
    m_Page->on_pushButtonAutoAdjustExecution_clicked();
    if (!m_Rig->WaitFor([this]() { return !m_Page->IsRunActive(); }, pagetest::kRunEndWaitMs))
        return false;
    QTest::qWait(0);
    return m_Rig->Prompt().messages.last().message == QLatin1String("Auto adjustment is complete.");
}

void TestAutoAdjustSceneSteps::blackLevelOnly()
{
    m_Page->SetAdjustSteps(false, false, true, false, false);
    const double before = scenesim::Truth(m_Camera->Scene()).BlackStepPct();
    QVERIFY2(Run(), qPrintable(m_Rig->Prompt().messages.last().message));
    const double after = scenesim::Truth(m_Camera->Scene()).BlackStepPct();
    QVERIFY2(after < before / 2, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
    for (int id : m_Ids) {
        QCOMPARE(m_Rig->SimState(id).edgeBlending.mode, quint8(1));
        QCOMPARE(m_Rig->SimState(id).installation.testPattern, quint8(0));
    }
}

void TestAutoAdjustSceneSteps::uniformityOnly_data()
{
    QTest::addColumn<int>("orientation");
    QTest::newRow("desktop") << 0;
    QTest::newRow("PJ2 on the ceiling") << 3;
}

// PJ1's blue falls off toward its corners: its own chroma spread (PJ2's
// shutter closed for the truth) is halved, while every cell keeps its
// luminance against the centre (the step divides luminance out and
// corrects colour only, so the fall-off of light stays); every grid is
// written whole, stored in table 0, and blending is back on.
void TestAutoAdjustSceneSteps::uniformityOnly()
{
    QFETCH(int, orientation);
    m_Rig->SimState(m_Ids.at(1)).installation.orientation = quint8(orientation);
    QVERIFY(m_Rig->Refresh(m_Ids));
    m_Page->SetAdjustSteps(false, false, false, false, true);
    for (int id : m_Ids)
        m_Rig->SimState(id).uniformity.storedTable = 0xFF;
    pjsim::ProjectorState& pj2 = m_Rig->SimState(m_Ids.at(1));
    // PJ1's cells alone: XYZ row by row.
    const auto ownCells = [this, &pj2]() {
        const quint8 shutter = pj2.installation.shutter;
        pj2.installation.shutter = 0;
        const scenesim::Truth truth(m_Camera->Scene());
        pj2.installation.shutter = shutter;
        return truth.Of(0).cells;
    };
    constexpr size_t kCentre = size_t((scenesim::Truth::kRows / 2) * scenesim::Truth::kColumns +
                                      scenesim::Truth::kColumns / 2);
    const auto chromaSpread = [](const std::vector<scenesim::Rgb>& cells) {
        const auto uv = [](const scenesim::Rgb& xyz) {
            const double d = xyz[0] + 15 * xyz[1] + 3 * xyz[2];
            return std::array<double, 2>{{4 * xyz[0] / d, 9 * xyz[1] / d}};
        };
        const auto centre = uv(cells[kCentre]);
        double spread = 0;
        for (const scenesim::Rgb& cell : cells) {
            const auto c = uv(cell);
            spread = std::max(spread, std::hypot(c[0] - centre[0], c[1] - centre[1]));
        }
        return spread;
    };
    const std::vector<scenesim::Rgb> before = ownCells();
    QVERIFY2(Run(), qPrintable(m_Rig->Prompt().messages.last().message));
    const std::vector<scenesim::Rgb> after = ownCells();
    QVERIFY2(
        chromaSpread(after) < chromaSpread(before) / 2,
        qPrintable(QStringLiteral("%1 -> %2").arg(chromaSpread(before)).arg(chromaSpread(after))));
    // Luminance against the centre cell, after over before.
    double shift = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        const double ratio =
            (after[i][1] / after[kCentre][1]) / (before[i][1] / before[kCentre][1]);
        shift = std::max(shift, std::abs(ratio - 1));
    }
    QVERIFY2(shift < 0.01, qPrintable(QString::number(shift)));
    for (int id : m_Ids) {
        const pjsim::ProjectorState& s = m_Rig->SimState(id);
        QCOMPARE(s.uniformity.storedTable, quint8(0));
        QCOMPARE(s.edgeBlending.mode, quint8(1));
        QCOMPARE(s.uniformity.mode, quint8(1));
        for (quint8 colour = 0; colour < 3; ++colour)
            QVERIFY(s.uniformity.values.contains(
                pjsim::ProjectorState::UniformityKey(0, colour, 16 * 10 - 1)));
    }
}

QTEST_MAIN(TestAutoAdjustSceneSteps)
#include "tst_autoadjust_scene_steps.moc"
