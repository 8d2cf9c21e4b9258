/*
 * Drives the edge-blending page through its widgets and slots, then compares the page, the logged
 * requests and the simulated projector state. A test seeds the simulator directly, refreshes so
 * the application's records catch up, and selects projectors before acting. Logs are cleared just
 * before the action, so setup traffic is not counted, and WaitForIdle() comes before the results
 * of sending are read. The rig owns everything the tests touch and is rebuilt for each run.
 */
#include <QtTest>

#include "PageTestRig.h"

#include "app/ProjectorSelectAreaWidget.h"
#include "model/ProjectorData.h"
#include "pages/EdgeBlendingBlackLevelWidget.h"
#include "pages/EdgeBlendingDrawWidget.h"
#include "pages/EdgeBlendingInputWidget.h"
#include "pages/EdgeBlendingRules.h"
#include "pages/EdgeBlendingTabWidget.h"
#include "widgets/AdjustmentPlusMinusWidget.h"
#include "widgets/AdjustmentSliderWidget.h"
#include "widgets/CustomStylePushButton.h"
#include "widgets/QCheckBoxEx.h"
#include "widgets/QComboBoxEx.h"

using namespace EdgeBlending;

// Lets the model travel inside a QVariant, which the data table needs for addColumn and QFETCH.
Q_DECLARE_METATYPE(pagetest::Model)

// The edge-blending page in Lumora's window against simulated projectors:
// the side numbers that reach the projector and come back, the black-level
// item codes, the mode switch, and a selection of two.
class TestEdgeBlendingPagePjsim : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so no projector
    // or logged request carries over. A failed QVERIFY here keeps the test body from running.
    void init();
    void cleanup();

    void leftRangeReachesSideThree_data();
    void leftRangeReachesSideThree();
    void blackLevelArrivesAsItemCode();
    void resetAsksThenSendsCommand118();
    void modeOffSendsAndDisablesAtOnce();
    void twoProjectorsSendNothing();
    void savedSidesLoadOnAnotherProjector();

private:
    // A projector with blending on and every side blended; the HL-U900
    // unless told.
    int AddBlendingProjector(const pagetest::Model& model = pagetest::models::kU900);
    // Matches on both type and object name; findChild returns null if either differs, so the
    // string must follow the name the input widget gives its child.
    static AdjustmentPlusMinusWidget* RangeOf(EdgeBlendingInputWidget* input)
    {
        return input->findChild<AdjustmentPlusMinusWidget*>(QStringLiteral("buttonRangeWidget"));
    }

    // Owns the rig that m_Page is obtained from, so the page pointer is dropped before the rig is
    // destroyed.
    std::unique_ptr<pagetest::PageTestRig> m_Rig;
    EdgeBlendingTabWidget* m_Page = nullptr;
};

void TestEdgeBlendingPagePjsim::init()
{
    m_Rig = std::make_unique<pagetest::PageTestRig>();
    QVERIFY(m_Rig->IsReady());
    m_Page = m_Rig->Page<EdgeBlendingTabWidget>();
    QVERIFY(m_Page);
}

void TestEdgeBlendingPagePjsim::cleanup()
{
    m_Page = nullptr;
    m_Rig.reset();
}

// Returns the new id, or a negative value if adding or refreshing fails; callers check for an id
// above 0 before using it.
int TestEdgeBlendingPagePjsim::AddBlendingProjector(const pagetest::Model& model)
{
    const int id = m_Rig->AddProjector(model);
    if (id < 0)
        return id;
    pjsim::ProjectorState& state = m_Rig->SimState(id);
    state.edgeBlending.mode = 1;
    // Each side gets its own numbers, so a mix-up of sides shows: ranges run 100, 110, 120, 130
    // and positions 0, 5, 10, 15 for sides 0 to 3.
    for (size_t side = 0; side < 4; ++side) {
        state.edgeBlending.sides[side].control = 1;
        state.edgeBlending.sides[side].range = qint16(100 + 10 * side);
        state.edgeBlending.sides[side].position = qint16(5 * side);
    }
    // The values above were written straight into the simulator, so the application knows them
    // only after this refresh.
    return m_Rig->Refresh({id}) ? id : -1;
}

void TestEdgeBlendingPagePjsim::leftRangeReachesSideThree_data()
{
    QTest::addColumn<pagetest::Model>("model");
    QTest::newRow("HL-U900") << pagetest::models::kU900;
    // Reads its panel size since the profile asks for it.
    QTest::newRow("HL-B500") << pagetest::models::kB500;
}

void TestEdgeBlendingPagePjsim::leftRangeReachesSideThree()
{
    QFETCH(pagetest::Model, model);
    const int id = AddBlendingProjector(model);
    QVERIFY(id > 0);
    m_Rig->SelectProjectors({id});
    CProjectorData* record = m_Rig->Record(id);
    // The width checked here is what the expected limits further down are worked out from.
    QCOMPARE(record->m_PanelResolutionH.GetInt(), 1920);
    QCOMPARE(record->m_PanelResolutionV.GetInt(), 1200);

    EdgeBlendingInputWidget* left = m_Page->SideInput(Left);
    EdgeBlendingInputWidget* right = m_Page->SideInput(Right);
    // The simulator's side 3 is the left one, 2 the right one.
    QCOMPARE(left->Range(), 130);
    QCOMPARE(right->Range(), 120);
    QVERIFY(m_Page->DrawWidget()->IsDrawEnabled());

    m_Rig->ClearSent();
    // Emits the control's signal directly, standing in for a user who confirms 240.
    emit RangeOf(left)->ControlConfirmed(240);
    QVERIFY(m_Rig->WaitForIdle());
    QCOMPARE(m_Rig->SimState(id).edgeBlending.sides[3].range, qint16(240));
    QCOMPARE(m_Rig->SimState(id).edgeBlending.sides[2].range, qint16(120));
    // The right side may use what the left range leaves of the width, less 15: with 240 on the
    // left that is 1665, and with 250 it drops to 1655.
    QCOMPARE(right->Limit(), 1920 - 240 - 15);

    // Read back: the left input shows what the projector holds.
    m_Rig->SimState(id).edgeBlending.sides[3].range = 250;
    QVERIFY(m_Rig->Refresh({id}));
    QCOMPARE(left->Range(), 250);
    QCOMPARE(right->Limit(), 1920 - 250 - 15);
}

void TestEdgeBlendingPagePjsim::blackLevelArrivesAsItemCode()
{
    const int id = AddBlendingProjector();
    QVERIFY(id > 0);
    m_Rig->SelectProjectors({id});
    EdgeBlendingBlackLevelWidget* panel = m_Page->BlackLevelWidget();
    QVERIFY(panel->Slider(1)->isEnabled());
    // The same index 8 picks the combo box entry, the item code and the row in the simulator's
    // black-level table; slider 1 is the column.
    panel->AreaComboBox()->setCurrentIndex(8); // "Border(Right)"
    m_Rig->ClearSent();
    emit panel->Slider(1)->ControlConfirmed(-9);
    QVERIFY(m_Rig->WaitForIdle());

    int itemCode = -1;
    QVERIFY(CProjectorData::GetBlackLevelItemCode(8, 1, &itemCode));
    const QList<CSentRequest> sent = m_Rig->SentWithoutRefreshes();
    // QCOMPARE leaves the test on a mismatch, so sent[0] is read only when an entry exists.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].command, 117);
    QCOMPARE(sent[0].targets, QList<int>{id});
    QVERIFY2(sent[0].params.contains(itemCode), qPrintable(QString::number(itemCode)));
    QCOMPARE(m_Rig->SimState(id).edgeBlending.blackLevel[8][1], qint16(-9));
}

void TestEdgeBlendingPagePjsim::resetAsksThenSendsCommand118()
{
    const int id = AddBlendingProjector();
    QVERIFY(id > 0);
    m_Rig->SelectProjectors({id});
    EdgeBlendingBlackLevelWidget* panel = m_Page->BlackLevelWidget();
    panel->AreaComboBox()->setCurrentIndex(6); // "Border(Bottom)"
    m_Rig->ClearSent();

    // The answer has to be in place before the click, since click() emits its signal at once and
    // the question is asked in response.
    m_Rig->Prompt().AnswerMessage(QMessageBox::Cancel);
    panel->ResetButton()->click();
    QVERIFY(m_Rig->WaitForIdle());
    QVERIFY(m_Rig->SentWithoutRefreshes().isEmpty());

    m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
    panel->ResetButton()->click();
    QVERIFY(m_Rig->WaitForIdle());
    // Counts the cancelled question too, which shows that both clicks asked.
    QCOMPARE(m_Rig->Prompt().messages.size(), 2);
    QVERIFY(m_Rig->Prompt().messages.last().message.endsWith(QStringLiteral("\n\nBorder(Bottom)")));
    const QList<CSentRequest> sent = m_Rig->SentWithoutRefreshes();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].command, 118);
    QCOMPARE(sent[0].targets, QList<int>{id});
    // Only the first two parameters are pinned: the area index 6 chosen above, then 0.
    QCOMPARE(sent[0].params.mid(0, 2), (QList<int>{6, 0}));
}

void TestEdgeBlendingPagePjsim::modeOffSendsAndDisablesAtOnce()
{
    const int id = AddBlendingProjector();
    QVERIFY(id > 0);
    m_Rig->SelectProjectors({id});
    QCheckBoxEx* mode = m_Page->ModeCheckBox();
    QVERIFY(mode->isChecked());
    QVERIFY(m_Page->SideInput(Top)->findChild<QCheckBoxEx*>()->isEnabled());

    m_Rig->ClearSent();
    // No event loop runs between this click and the next three checks, so they see what the page
    // did by itself.
    mode->click();
    // Before any answer or refresh the sides are off.
    QVERIFY(!m_Page->DrawWidget()->IsDrawEnabled());
    QVERIFY(!m_Page->SideInput(Top)->findChild<QCheckBoxEx*>()->isEnabled());
    QVERIFY(!m_Page->BlackLevelWidget()->Slider(0)->isEnabled());
    QVERIFY(m_Rig->WaitForIdle());
    QCOMPARE(m_Rig->SimState(id).edgeBlending.mode, quint8(0));
    const QList<CSentRequest> sent = m_Rig->SentWithoutRefreshes();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].command, 112);

    QVERIFY(m_Rig->Refresh({id}));
    QVERIFY(mode->isEnabled());
    QVERIFY(!mode->isChecked());
    QVERIFY(!m_Page->DrawWidget()->IsDrawEnabled());
}

void TestEdgeBlendingPagePjsim::twoProjectorsSendNothing()
{
    const int first = AddBlendingProjector();
    const int second = AddBlendingProjector();
    QVERIFY(first > 0 && second > 0);
    m_Rig->SelectProjectors({first, second});
    // Two selected projectors give the single target -1 instead of their ids.
    QCOMPARE(m_Page->TargetIds(), QList<int>{-1});
    QVERIFY(!m_Page->ModeCheckBox()->isEnabled());
    QVERIFY(!m_Page->BlackLevelWidget()->AreaComboBox()->isEnabled());

    m_Rig->ClearSent();
    // Whatever still reaches the page's slots goes nowhere.
    m_Page->on_checkBoxMode_clicked(false);
    m_Page->OnContValueChanged(Left, KindRange, true, 50, 0);
    m_Page->OnBlendCurveChanged(2);
    m_Page->OnBlackLevelChanged(1, 0, 5);
    QVERIFY(m_Rig->WaitForIdle());
    QVERIFY(m_Rig->SentWithoutRefreshes().isEmpty());
    // Mode 1 and range 130 are the seeded values; a leaked call would have left 0 or 50.
    QCOMPARE(m_Rig->SimState(first).edgeBlending.mode, quint8(1));
    QCOMPARE(m_Rig->SimState(second).edgeBlending.sides[3].range, qint16(130));
}

// The adjustment data file saved on projector A (Left on with range 4, the
// other sides their own values) and loaded on projector B gives B each of
// A's sides under its own number: Left stays Left.
void TestEdgeBlendingPagePjsim::savedSidesLoadOnAnotherProjector()
{
    const int a = AddBlendingProjector();
    const int b = AddBlendingProjector();
    QVERIFY(a > 0 && b > 0);
    pjsim::ProjectorState& stateA = m_Rig->SimState(a);
    // Both arrays are indexed by side number, so Left, side 3, is on with range 4. Sides 0 and 2
    // are off, yet their ranges must still be carried over.
    const quint8 control[] = {0, 1, 0, 1};
    const qint16 range[] = {100, 200, 300, 4};
    for (size_t side = 0; side < 4; ++side) {
        stateA.edgeBlending.sides[side].control = control[side];
        stateA.edgeBlending.sides[side].range = range[side];
        stateA.edgeBlending.sides[side].position = qint16(side + 1);
    }
    // B starts with range 50 and position 0 on every side, values A uses nowhere, so a side that
    // was not loaded fails the comparison.
    for (pjsim::ProjectorState::BlendSide& side : m_Rig->SimState(b).edgeBlending.sides)
        side = {0, 50, 0, false};
    QVERIFY(m_Rig->Refresh({a, b}));
    m_Rig->SelectProjectors({a});
    // The directory is deleted when this object goes out of scope, so it must outlive the load.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.dat"));
    QCOMPARE(m_Rig->Window().Data()->SaveDataFile(path), 0);

    m_Rig->SelectProjectors({b});
    m_Rig->Prompt().AnswerFile(path);
    // Drops the frames of the earlier refreshes so that the scan below does not pick them up.
    m_Rig->Sim(b).ClearReceived();
    // Calls the slot by name, which works whatever its access level; the result is false if no
    // such slot exists.
    QVERIFY(QMetaObject::invokeMethod(m_Rig->Window().ProjectorSelectArea(),
                                      "on_pushButtonLoad_clicked"));
    QVERIFY(m_Rig->WaitForIdle());
    for (size_t side = 0; side < 4; ++side) {
        const pjsim::ProjectorState::BlendSide& got = m_Rig->SimState(b).edgeBlending.sides[side];
        QCOMPARE(got.control, control[side]);
        QCOMPARE(got.range, range[side]);
        QCOMPARE(got.position, qint16(side + 1));
    }
    QCOMPARE(m_Rig->SimState(b).edgeBlending.sides[3].range, qint16(4));
    QCOMPARE(m_Rig->SimState(b).edgeBlending.sides[2].range, qint16(300));
    // The range frames: Left's 4 names side 3, Right's 300 side 2.
    QMap<int, QByteArray> rangeBySide;
    const QByteArray rangeSet = QByteArray::fromHex("03b1");
    const QByteArray rangeSub = QByteArray::fromHex("df03");
    // Counting from the marker, the side number is at offset 2 and the value at offsets 4 and 5,
    // hence the size check for six bytes. A later frame for the same side replaces the earlier
    // one.
    for (const QByteArray& frame : m_Rig->Sim(b).ReceivedFrames()) {
        const int at = frame.indexOf(rangeSub);
        if (frame.startsWith(rangeSet) && at > 0 && frame.size() >= at + 6)
            rangeBySide[quint8(frame.at(at + 2))] = frame.mid(at + 4, 2);
    }
    // The value is sent low byte first: 4 is 0x0004, giving 04 00, and 300 is 0x012c, giving 2c
    // 01. A side without a frame yields an empty array and fails.
    QCOMPARE(rangeBySide.value(3), QByteArray::fromHex("0400"));
    QCOMPARE(rangeBySide.value(2), QByteArray::fromHex("2c01"));
}

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is defined in a
// source file, not a header.
QTEST_MAIN(TestEdgeBlendingPagePjsim)
#include "tst_edgeblendingpage_pjsim.moc"
