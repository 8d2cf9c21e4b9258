// The gamma page in Lumora's window against simulated projectors: a
// confirmed slider reaches the simulator and comes back with the refresh,
// Reset and its undo go as the projector's three-colour set, and a page
// that is not live sends nothing.
#include "PageTestRig.h"

#include "pages/GammaGraphDrawWidget.h"
#include "pages/GammaGraphWidget.h"
#include "pages/GammaTabWidget.h"
#include "widgets/AdjustmentSliderWidget.h"

#include <QRadioButton>

namespace {

// Parameters are the value, the point and the channel: {10, 2, 0} sets channel 0 at point 2 to 10.
constexpr int kCommandColour = 127;
// Parameters are the three channel values, then the point, so one request covers all three
// colours.
constexpr int kCommandThree = 128;

// A simulator as the page wants it: six points, the step 1563, mode on.
void SetUpGamma(pjsim::ProjectorState& state)
{
    state.gamma.mode = 1;
    state.gamma.pointCount = 6;
    state.gamma.range = 1563;
}

// A point with no entry reads as 0, so a zero here does not prove that a write took place.
qint16 SimValue(pagetest::PageTestRig& rig, int id, int channel, int point)
{
    return rig.SimState(id).gamma.points.value(
        pjsim::ProjectorState::GammaKey(static_cast<quint8>(channel), static_cast<quint8>(point)));
}

// Finds by object name and type and returns null if nothing matches, so the names passed here must
// follow the form.
AdjustmentSliderWidget* Slider(GammaTabWidget* page, const char* name)
{
    return page->findChild<AdjustmentSliderWidget*>(QLatin1String(name));
}

} // namespace

// Each test builds its own rig, so no projector, sent request or undo entry carries over to the
// next.
class TestGammaTabPjsim : public QObject
{
    Q_OBJECT

private slots:
    void sliderReachesSimulator();
    void resetAndUndoThreeColours();
    void twoProjectorsSendNothing();
};

void TestGammaTabPjsim::sliderReachesSimulator()
{
    pagetest::PageTestRig rig;
    QVERIFY(rig.IsReady());
    const int id = rig.AddProjector(pagetest::models::kU900);
    QVERIFY(id > 0);
    SetUpGamma(rig.SimState(id));
    QVERIFY(rig.Refresh({id}));
    rig.SelectProjectors({id});
    auto* page = rig.Page<GammaTabWidget>();
    QVERIFY(page);
    AdjustmentSliderWidget* red = Slider(page, "widgetAdjustmentRed");
    QVERIFY(red->isEnabled());

    // The level buttons map to point indexes: 40 is point 2, and 20 in the next test is point 1.
    page->findChild<QRadioButton*>(QStringLiteral("radioButtonLevel40"))->click();
    QCOMPARE(page->CurrentLevel(), 2);
    rig.ClearSent();
    // Emitting the signal stands in for the user's confirmation without moving the slider, so the
    // 10 it shows later must come from the refresh.
    emit red->ControlConfirmed(10);
    QVERIFY(rig.WaitForIdle());
    QCOMPARE(rig.SentWithoutRefreshes().size(), 1);
    const CSentRequest sent = rig.SentWithoutRefreshes().first();
    QCOMPARE(sent.command, kCommandColour);
    QCOMPARE(sent.params, (QList<int>{10, 2, 0}));
    QCOMPARE(sent.targets, QList<int>{id});
    QCOMPARE(SimValue(rig, id, 0, 2), qint16(10));
    // The same point in the next channel stays 0, which shows that only the one colour was
    // written.
    QCOMPARE(SimValue(rig, id, 1, 2), qint16(0));

    QVERIFY(rig.Refresh({id}));
    QCOMPARE(red->Value(), 10);
    // Point 2 starts at 400000 and each step adds 1563, so red is 400000 + 15630 = 415630, while
    // the unadjusted green stays at the base.
    QCOMPARE(page->Graph()->DrawWidget()->Red(2), 400000 + 1563 * 10);
    QCOMPARE(page->Graph()->DrawWidget()->Green(2), 400000);
}

void TestGammaTabPjsim::resetAndUndoThreeColours()
{
    pagetest::PageTestRig rig;
    QVERIFY(rig.IsReady());
    const int id = rig.AddProjector(pagetest::models::kU900);
    QVERIFY(id > 0);
    pjsim::ProjectorState& state = rig.SimState(id);
    SetUpGamma(state);
    // Three different values with mixed signs, so a swapped channel or a lost sign would show in
    // the undo.
    state.gamma.points[pjsim::ProjectorState::GammaKey(0, 1)] = 5;
    state.gamma.points[pjsim::ProjectorState::GammaKey(1, 1)] = -6;
    state.gamma.points[pjsim::ProjectorState::GammaKey(2, 1)] = 7;
    QVERIFY(rig.Refresh({id}));
    rig.SelectProjectors({id});
    auto* page = rig.Page<GammaTabWidget>();
    page->findChild<QRadioButton*>(QStringLiteral("radioButtonLevel20"))->click();
    QCOMPARE(Slider(page, "widgetAdjustmentGreen")->Value(), -6);

    // The answer is set first because invokeMethod runs the slot directly on this thread, and a
    // message box would need its reply before the call returns.
    rig.Prompt().AnswerMessage(QMessageBox::Ok);
    rig.ClearSent();
    QVERIFY(QMetaObject::invokeMethod(page, "on_pushButtonReset_clicked"));
    QVERIFY(rig.WaitForIdle());
    QCOMPARE(rig.SentWithoutRefreshes().size(), 1);
    QCOMPARE(rig.SentWithoutRefreshes().first().command, kCommandThree);
    QCOMPARE(rig.SentWithoutRefreshes().first().params, (QList<int>{0, 0, 0, 1}));
    for (int c = 0; c < 3; ++c)
        QCOMPARE(SimValue(rig, id, c, 1), qint16(0));

    // The records now hold the reset zeros, so the 5, -6 and 7 sent below can only come from the
    // undo history.
    QVERIFY(rig.Refresh({id}));
    rig.ClearSent();
    QVERIFY(QMetaObject::invokeMethod(page, "on_pushButtonUndo_clicked"));
    QVERIFY(rig.WaitForIdle());
    QCOMPARE(rig.SentWithoutRefreshes().size(), 1);
    QCOMPARE(rig.SentWithoutRefreshes().first().command, kCommandThree);
    QCOMPARE(rig.SentWithoutRefreshes().first().params, (QList<int>{5, -6, 7, 1}));
    QCOMPARE(SimValue(rig, id, 0, 1), qint16(5));
    QCOMPARE(SimValue(rig, id, 1, 1), qint16(-6));
    QCOMPARE(SimValue(rig, id, 2, 1), qint16(7));
}

void TestGammaTabPjsim::twoProjectorsSendNothing()
{
    pagetest::PageTestRig rig;
    QVERIFY(rig.IsReady());
    const int first = rig.AddProjector(pagetest::models::kU900);
    const int second = rig.AddProjector(pagetest::models::kU900);
    QVERIFY(first > 0 && second > 0);
    SetUpGamma(rig.SimState(first));
    SetUpGamma(rig.SimState(second));
    QVERIFY(rig.Refresh());
    rig.SelectProjectors({first});
    auto* page = rig.Page<GammaTabWidget>();
    AdjustmentSliderWidget* red = Slider(page, "widgetAdjustmentRed");
    // With one projector the slider is live, so the disabling below is due to the second
    // selection.
    QVERIFY(red->isEnabled());

    rig.SelectProjectors({first, second});
    QVERIFY(!red->isEnabled());
    QVERIFY(!page->Graph()->isEnabled());
    rig.ClearSent();
    rig.Prompt().AnswerMessage(QMessageBox::Ok);
    // The signal and the two slots bypass the disabled widgets, so the page's handlers themselves
    // have to hold the requests back.
    emit red->ControlConfirmed(10);
    QVERIFY(QMetaObject::invokeMethod(page, "on_pushButtonReset_clicked"));
    QVERIFY(QMetaObject::invokeMethod(page, "on_checkBoxMode_clicked", Q_ARG(bool, false)));
    QVERIFY(rig.WaitForIdle());
    QVERIFY(rig.SentWithoutRefreshes().isEmpty());
    QCOMPARE(SimValue(rig, first, 0, 0), qint16(0));
    QCOMPARE(rig.SimState(first).gamma.mode, quint8(1));
    // A refused change must leave no undo entry either, or Undo would have something to send.
    QCOMPARE(rig.Record(first)->m_GammaToneUndo.Count(), 0);
}

QTEST_MAIN(TestGammaTabPjsim)
#include "tst_gammatab_pjsim.moc"
