#include <QtTest>

#include <QLineEdit>

#include "PageTestRig.h"

#include "model/GainInfo.h"
#include "pages/PictureTabWidget.h"
#include "widgets/AdjustmentSliderWidget.h"
#include "widgets/QCheckBoxEx.h"

// The picture page in Lumora's window against simulated projectors: what a
// confirmed slider or a switch of the page reaches on each projector, and
// what the page shows after the refresh.
class TestPictureTabPjsim : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void brightnessReachesTheProjector();
    void lightAdjustClampsForEachProjector();
    void freezeReachesEveryProjector();
    void idWithoutRecordBetweenTwoProjectors();

private:
    // A projector whose light adjust (in light mode 0) has the limits and
    // current value.
    int AddLightProjector(qint16 lower, qint16 upper, qint16 current);

    std::unique_ptr<pagetest::PageTestRig> m_Rig;
    PictureTabWidget* m_Page = nullptr;
};

void TestPictureTabPjsim::init()
{
    m_Rig = std::make_unique<pagetest::PageTestRig>();
    QVERIFY(m_Rig->IsReady());
    m_Page = m_Rig->Page<PictureTabWidget>();
    QVERIFY(m_Page);
}

void TestPictureTabPjsim::cleanup()
{
    m_Page = nullptr;
    m_Rig.reset();
}

int TestPictureTabPjsim::AddLightProjector(qint16 lower, qint16 upper, qint16 current)
{
    const int id = m_Rig->AddProjector();
    if (id < 0)
        return id;
    pjsim::ProjectorState& state = m_Rig->SimState(id);
    state.lamp.mode = 0;
    state.gains[0x9600] = {upper, lower, upper, current, 2};
    return id;
}

void TestPictureTabPjsim::brightnessReachesTheProjector()
{
    const int id = m_Rig->AddProjector();
    QVERIFY(id > 0);
    m_Rig->SimState(id).gains[0x0000] = {100, 0, 50, 42, 2};
    QVERIFY(m_Rig->Refresh({id}));
    m_Rig->SelectProjectors({id});
    AdjustmentSliderWidget* slider = m_Page->BrightnessSlider();
    QVERIFY(slider->isEnabled());
    QCOMPARE(slider->Value(), 42);

    emit slider->ControlConfirmed(30);
    QVERIFY(m_Rig->WaitForIdle());
    QCOMPARE(m_Rig->SimState(id).gains.value(0x0000).current, qint16(30));
    // Read back from the projector, the slider shows it.
    m_Rig->SimState(id).gains[0x0000].current = 31;
    QVERIFY(m_Rig->Refresh({id}));
    QCOMPARE(slider->Value(), 31);
    QCOMPARE(slider->findChild<QLineEdit*>()->text(), QStringLiteral("31"));
}

// +20 on currents 90 and 50 of limits 0..100: 100 and 70, each sent as an
// absolute value to its own projector.
void TestPictureTabPjsim::lightAdjustClampsForEachProjector()
{
    const int first = AddLightProjector(0, 100, 90);
    const int second = AddLightProjector(0, 100, 50);
    QVERIFY(first > 0 && second > 0);
    QVERIFY(m_Rig->Refresh());
    m_Rig->SelectProjectors({first, second});
    AdjustmentSliderWidget* slider = m_Page->LightAdjustSlider();
    QVERIFY(slider->isEnabled());
    QCOMPARE(slider->Minimum(), -100);
    QCOMPARE(slider->Maximum(), 100);

    m_Rig->ClearSent();
    emit slider->ControlConfirmed(20);
    QVERIFY(m_Rig->WaitForIdle());
    QCOMPARE(m_Rig->SimState(first).gains.value(0x9600).current, qint16(100));
    QCOMPARE(m_Rig->SimState(second).gains.value(0x9600).current, qint16(70));
    const QList<CSentRequest> sent = m_Rig->Sent();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).targets, QList<int>{first});
    QCOMPARE(sent.at(0).params, (QList<int>{0, 150, 255, 100}));
    QCOMPARE(sent.at(1).targets, QList<int>{second});
    QCOMPARE(sent.at(1).params, (QList<int>{0, 150, 255, 70}));
}

void TestPictureTabPjsim::freezeReachesEveryProjector()
{
    const int first = m_Rig->AddProjector();
    const int second = m_Rig->AddProjector(pagetest::models::kB500);
    QVERIFY(first > 0 && second > 0);
    m_Rig->SelectProjectors({first, second});
    auto* freeze = static_cast<QCheckBoxEx*>(m_Page->FreezeSwitch());
    QVERIFY(freeze->isEnabled());
    QVERIFY(!freeze->isChecked());
    freeze->click();
    QVERIFY(m_Rig->WaitForIdle());
    QVERIFY(m_Rig->SimState(first).power.freeze);
    QVERIFY(m_Rig->SimState(second).power.freeze);
    QVERIFY(m_Rig->Refresh());
    QVERIFY(freeze->isChecked());
    freeze->click();
    QVERIFY(m_Rig->WaitForIdle());
    QVERIFY(!m_Rig->SimState(first).power.freeze);
    QVERIFY(!m_Rig->SimState(second).power.freeze);
}

// A selected id whose record is gone, between two projectors: each of the
// two still gets the value clamped by its own limits.
void TestPictureTabPjsim::idWithoutRecordBetweenTwoProjectors()
{
    const int first = AddLightProjector(0, 100, 90);
    const int last = AddLightProjector(0, 40, 10);
    QVERIFY(first > 0 && last > 0);
    QVERIFY(m_Rig->Refresh());
    const int missing = 1999;
    QVERIFY(!m_Rig->Record(missing));
    m_Rig->SelectProjectors({first, missing, last});
    AdjustmentSliderWidget* slider = m_Page->LightAdjustSlider();
    QVERIFY(slider->isEnabled());
    emit slider->ControlConfirmed(20);
    QVERIFY(m_Rig->WaitForIdle());
    QCOMPARE(m_Rig->SimState(first).gains.value(0x9600).current, qint16(100));
    QCOMPARE(m_Rig->SimState(last).gains.value(0x9600).current, qint16(30));
}

QTEST_MAIN(TestPictureTabPjsim)
#include "tst_picturetab_pjsim.moc"
