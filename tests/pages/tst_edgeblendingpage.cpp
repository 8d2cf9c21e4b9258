// The edge-blending page and its black-level panel, offscreen: which
// controls the profile's flags and the record enable, the side numbers and
// opposite-side limits of side changes, the black-level reset confirmation,
// the arrangements by menu angle, and the panel's own rules.
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <memory>

#include "ScriptedPrompt.h"
#include "StoreTestSupport.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"
#include "pages/EdgeBlendingBlackLevelWidget.h"
#include "pages/EdgeBlendingDrawWidget.h"
#include "pages/EdgeBlendingInputWidget.h"
#include "pages/EdgeBlendingTabWidget.h"
#include "widgets/AdjustmentPlusMinusWidget.h"
#include "widgets/AdjustmentSliderWidget.h"
#include "widgets/CustomStylePushButton.h"
#include "widgets/DesignStyle.h"
#include "widgets/QCheckBoxEx.h"
#include "widgets/QComboBoxEx.h"
#include "widgets/QRadioButtonEx.h"

using namespace EdgeBlending;

namespace {

using Flag = bool CModelProfile::*;

// The sixteen edge-blending flags by their profile key.
const QList<QPair<QString, Flag>>& EdgeBlendingFlags()
{
    // The list is built once and handed out by reference. The Fixture uses it to set the flags,
    // and enabling() uses it to clear the one named by a data row. A key that matches no pair
    // clears nothing, so a misspelt key in a row would silently run that row with the full
    // profile.
    static const QList<QPair<QString, Flag>> flags = {
        {"EdgeBlendingFunctions", &CModelProfile::EdgeBlendingFunctions},
        {"EdgeBlendingMarkerUseAll", &CModelProfile::EdgeBlendingMarkerUseAll},
        {"ReqEdgeBlendingMode", &CModelProfile::ReqEdgeBlendingMode},
        {"SetEdgeBlendingMode", &CModelProfile::SetEdgeBlendingMode},
        {"ReqEdgeBlendingControl", &CModelProfile::ReqEdgeBlendingControl},
        {"SetEdgeBlendingControl", &CModelProfile::SetEdgeBlendingControl},
        {"ReqEdgeBlendingRange", &CModelProfile::ReqEdgeBlendingRange},
        {"SetEdgeBlendingRange", &CModelProfile::SetEdgeBlendingRange},
        {"ReqEdgeBlendingPosition", &CModelProfile::ReqEdgeBlendingPosition},
        {"SetEdgeBlendingPosition", &CModelProfile::SetEdgeBlendingPosition},
        {"ReqEdgeBlendingMarker", &CModelProfile::ReqEdgeBlendingMarker},
        {"SetEdgeBlendingMarker", &CModelProfile::SetEdgeBlendingMarker},
        {"ReqEdgeBlendingBlackLevel", &CModelProfile::ReqEdgeBlendingBlackLevel},
        {"SetEdgeBlendingBlackLevel", &CModelProfile::SetEdgeBlendingBlackLevel},
        {"ReqEdgeBlendingBlendCurve", &CModelProfile::ReqEdgeBlendingBlendCurve},
        {"SetEdgeBlendingBlendCurve", &CModelProfile::SetEdgeBlendingBlendCurve},
    };
    return flags;
}

// One request the page emitted.
struct Sent
{
    QString name;
    QList<int> targets;
    QList<int> args;
    // Filled only for control, range and position requests; the other requests keep 0.
    int oppositeLimit = 0; // the opposite input's limit at the emit
};

// A store with projectors 1 (and 2) that carry a profile of all sixteen
// edge-blending flags, a 1920 x 1200 panel and four blended sides, and a
// page on it that records its requests.
struct Fixture
{
    // Builds the store first, then selects projector 1, hands the store to the page and starts
    // recording last, so whatever the page emits while taking the data is not in sent. Tests that
    // change the record or the selection afterwards call UpdateView() themselves to make the page
    // read it.
    explicit Fixture(int projectors = 1, QWidget* parent = nullptr)
        : store(MakeStore()),
          page(parent)
    {
        // Reset() runs before the loop so that it cannot undo the flags set there.
        profile.Reset();
        for (const auto& flag : EdgeBlendingFlags())
            profile.*(flag.second) = true;
        for (int id = 1; id <= projectors; ++id) {
            CProjectorData* record = store->CreateProjector(id);
            // All projectors point at the one profile member, so clearing a flag in f.profile
            // changes every projector of the fixture.
            record->m_ModelProfile = &profile;
            // 3 is the connection state in which the enabling() rows expect usable controls; the
            // row with 1 expects the whole page off.
            record->m_ConnectionState = 3;
            record->m_PowerSaveStandby.SetBool(false);
            record->m_EdgeBlendingMode.SetInt(1);
            record->m_PanelResolutionH.SetInt(1920);
            record->m_PanelResolutionV.SetInt(1200);
            for (int side = 0; side < 4; ++side) {
                CEdgeBlendingSide& s = record->m_EdgeBlendingSides[side];
                s.m_Control.SetInt(1);
                s.m_Range.m_UpperLimit.SetInt(1000);
                // Each side gets its own numbers, so a mix-up between sides shows in a comparison:
                // ranges 100, 110, 120, 130 and positions 0, 5, 10, 15 for record sides 0 to 3.
                s.m_Range.m_Current.SetInt(100 + side * 10);
                s.m_Position.m_UpperLimit.SetInt(500);
                s.m_Position.m_Current.SetInt(side * 5);
            }
            for (int area = 0; area < 9; ++area)
                for (int channel = 0; channel < 4; ++channel) {
                    CParamGroup5* group = record->m_BlackLevelAreas[area].GetChannel(channel);
                    group->m_UpperLimit.SetInt(127);
                    group->m_LowerLimit.SetInt(-128);
                    // The value tells where it came from: area 8, channel 3 holds 83, and area 1,
                    // channel 1 holds 11. A slider loaded from the wrong area or channel therefore
                    // shows a wrong number.
                    group->m_Current.SetInt(area * 10 + channel);
                }
            store->m_LayoutedProjectors << id;
        }
        Select({1});
        page.SetData(store.get());
        // Must stay after SetData(), otherwise requests sent during set-up would count in the
        // tests that expect an exact number of them.
        Record();
    }
    CProjectorData* Projector(int id = 1) const { return store->GetProjector(id); }
    // Replaces the selection rather than adding to it. An empty list selects nothing. Only the
    // store changes here; the tests refresh the page afterwards.
    void Select(const QList<int>& ids)
    {
        store->m_ProjectorListSelection.clear();
        for (int id : ids) {
            PJ_LIST_SELECTION_INFO entry;
            entry.kind = 0;
            entry.id = id;
            store->m_ProjectorListSelection << entry;
        }
    }
    EdgeBlendingInputWidget* Input(int ctl) const { return page.SideInput(ctl); }
    EdgeBlendingInputWidget* Opposite(int ctl) const
    {
        // Indexed by control code, not by record side: the table relies on Top, Bottom, Right and
        // Left being 1 to 4 in that order. Slot 0 is only a filler.
        static const int opposite[] = {0, Bottom, Top, Left, Right};
        return page.SideInput(opposite[ctl]);
    }
    EdgeBlendingBlackLevelWidget* Panel() const { return page.BlackLevelWidget(); }

    // Connects the page's request signals to lambdas that append to sent. The lambdas hold this,
    // so the Fixture has to stay where it was built. They run inside the emit, which means an
    // entry is already there when the click or confirmation that caused it returns.
    void Record()
    {
        // The signals pass their targets by pointer, so the list is copied at the emit and a later
        // change by the page cannot alter what was recorded.
        auto add = [this](const QString& name, QList<int>* targets, QList<int> args,
                          int limit = 0) {
            sent << Sent{name, *targets, args, limit};
        };
        QObject::connect(&page, &LumoraSubWidget::PJSetEdgeBlendingModeRequest,
                         [add](QList<int>* t, int v, int*) { add("mode", t, {v}); });
        QObject::connect(&page, &LumoraSubWidget::PJSetEdgeBlendingMarkerRequest,
                         [add](QList<int>* t, int v, int*) { add("marker", t, {v}); });
        // Makes one handler per signal name for the three requests that share the form side,
        // value. Since the handler runs during the emit, the limit it reads is the one in force at
        // that moment, not the one after the page has finished.
        auto sideSignal = [this, add](const QString& name) {
            return [this, add, name](QList<int>* t, int side, int v, int*) {
                // Side 0 top, 1 bottom, 2 right, 3 left; the opposite input
                // must hold its limit before the request leaves.
                static const int oppositeCtl[] = {Bottom, Top, Left, Right};
                // The mask keeps the index within the four entries. Side 3, the left one, reads
                // the limit of the Right input. The table is in record side order, unlike the one
                // in Opposite(), which goes by control code.
                add(name, t, {side, v}, page.SideInput(oppositeCtl[side & 3])->Limit());
            };
        };
        QObject::connect(&page, &LumoraSubWidget::PJSetEdgeBlendingControlRequest,
                         sideSignal("control"));
        QObject::connect(&page, &LumoraSubWidget::PJSetEdgeBlendingRangeRequest,
                         sideSignal("range"));
        QObject::connect(&page, &LumoraSubWidget::PJSetEdgeBlendingPositionRequest,
                         sideSignal("position"));
        // The black-level request has two overloads, and the parameter list picks one. This one
        // carries area, channel and value; the shorter one below carries area and value and is
        // recorded under its own name, so a reset can be told from a single channel change.
        QObject::connect(&page,
                         QOverload<QList<int>*, int, int, int, int*>::of(
                             &LumoraSubWidget::PJSetEdgeBlendingBlackLevelRequest),
                         [add](QList<int>* t, int area, int channel, int v, int*) {
                             add("blackLevel", t, {area, channel, v});
                         });
        QObject::connect(&page,
                         QOverload<QList<int>*, int, int, int*>::of(
                             &LumoraSubWidget::PJSetEdgeBlendingBlackLevelRequest),
                         [add](QList<int>* t, int area, int v, int*) {
                             add("blackLevelRef", t, {area, v});
                         });
        QObject::connect(&page, &LumoraSubWidget::PJSetEdgeBlendingBlendCurveRequest,
                         [add](QList<int>* t, int v, int*) { add("curve", t, {v}); });
    }

    // The order of these members matters. They are destroyed in reverse, so the page goes before
    // the store it reads, and the store before the profile its projectors point to.
    CModelProfile profile;
    std::unique_ptr<CLumoraData> store;
    EdgeBlendingTabWidget page;
    QList<Sent> sent;
};

// Finds the switch by its object name inside the input. The name has to match the one the widget
// sets, or findChild() returns null and the tests crash on it. RangeOf() and PositionOf() work the
// same way.
QCheckBoxEx* SwitchOf(EdgeBlendingInputWidget* input)
{
    return input->findChild<QCheckBoxEx*>(QStringLiteral("checkBox"));
}

AdjustmentPlusMinusWidget* RangeOf(EdgeBlendingInputWidget* input)
{
    return input->findChild<AdjustmentPlusMinusWidget*>(QStringLiteral("buttonRangeWidget"));
}

AdjustmentPlusMinusWidget* PositionOf(EdgeBlendingInputWidget* input)
{
    // The spelling of this name is part of the lookup; it can only change together with the object
    // name in the widget.
    return input->findChild<AdjustmentPlusMinusWidget*>(QStringLiteral("buttonPosionWidget"));
}

// What is enabled on the page, in one comparable line.
struct Enabled
{
    // The tests fill this struct by position, so the field order is also the order of the values
    // in every brace list. A new field has to be added to operator==, toString() and ReadEnabled()
    // as well.
    bool mode, modeChecked, marker, sides, drawing, blackLevel, curve;
    bool operator==(const Enabled& o) const
    {
        return mode == o.mode && modeChecked == o.modeChecked && marker == o.marker &&
               sides == o.sides && drawing == o.drawing && blackLevel == o.blackLevel &&
               curve == o.curve;
    }
};

// QCOMPARE finds this overload through the type's namespace and prints both sides with it when
// they differ, for example "mode 1(on) marker 1 sides 0 draw 0 black 1 curve 1". QTest::toString()
// returns allocated text, which Qt Test frees.
char* toString(const Enabled& e)
{
    return QTest::toString(QStringLiteral("mode %1%2 marker %3 sides %4 draw %5 black %6 curve %7")
                               .arg(e.mode)
                               .arg(e.modeChecked ? "(on)" : "(off)")
                               .arg(e.marker)
                               .arg(e.sides)
                               .arg(e.drawing)
                               .arg(e.blackLevel)
                               .arg(e.curve));
}

// Reads the state from the widgets. A group counts as enabled only if all of its inspected
// controls are, so false means that at least one is disabled, not that all of them are.
Enabled ReadEnabled(const Fixture& f)
{
    bool sides = true;
    for (int ctl = Top; ctl <= Left; ++ctl) {
        EdgeBlendingInputWidget* input = f.Input(ctl);
        // Looks at the switch and the range of each side. The position control is left out, so a
        // side with only that control disabled would still count as enabled.
        sides = sides && SwitchOf(input)->isEnabled() && RangeOf(input)->isEnabled();
    }
    EdgeBlendingBlackLevelWidget* panel = f.Panel();
    // The black-level group is the area list, the reset button and the four sliders; the curve
    // buttons form a group of their own because the page can disable one without the other.
    bool blackLevel = panel->AreaComboBox()->isEnabled() && panel->ResetButton()->isEnabled();
    bool curve = true;
    for (int c = 0; c < 4; ++c)
        blackLevel = blackLevel && panel->Slider(c)->isEnabled();
    for (int c = 0; c < EdgeBlendingBlackLevelWidget::CurveCount; ++c)
        curve = curve && panel->CurveButton(c)->isEnabled();
    return Enabled{f.page.ModeCheckBox()->isEnabled(),
                   f.page.ModeCheckBox()->isChecked(),
                   f.page.MarkerCheckBox()->isEnabled(),
                   sides,
                   f.page.DrawWidget()->IsDrawEnabled(),
                   blackLevel,
                   curve};
}

} // namespace

// Lets Enabled travel as a test data column, which goes through the meta-type system. It has to
// stand outside the namespace and before the first addColumn() or QFETCH of the type.
Q_DECLARE_METATYPE(Enabled)

class TestEdgeBlendingPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in order of declaration and feeds each _data table to the function
    // of the same name. Each test builds its own fixture or panel, so none relies on what an
    // earlier one left behind.
    void enabling_data();
    void enabling();
    void twoProjectorsTargetNothing();
    void modeClickDecidesAtOnce();
    void inactivePageHoldsNoAreaList();
    void markerFromSideMarkers();
    void sides_data();
    void sides();
    void sidesOnAPageWithoutStyle();
    void valuesAndLimitsFromTheRecord();
    void blackLevelReset_data();
    void blackLevelReset();
    void blackLevelChannelValue();
    void blendCurveRequest();
    void layoutByMenuAngle_data();
    void layoutByMenuAngle();
    void layoutFollowsTheParent();
    void panelAreasAndCurves();
    void panelDisablesBlackLevel();
    void panelCurveRowIsOneTabStop();
    void styledPageShows();
};

// Each row departs from the first one in a single respect: a missing flag, the mode, the panel
// size, sleep or the connection. The expected value then shows how far that one change reaches.
void TestEdgeBlendingPage::enabling_data()
{
    QTest::addColumn<QString>("cleared"); // a flag the profile lacks
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("panelWidth");
    QTest::addColumn<int>("panelHeight");
    QTest::addColumn<bool>("asleep");
    QTest::addColumn<int>("connection");
    QTest::addColumn<Enabled>("expected");

    // mode, mode checked, marker, sides, drawing, black level, curve
    const Enabled all{true, true, true, true, true, true, true};
    // Here even the mode box is off and unchecked, although the record's mode is 1 in the rows
    // that use it.
    const Enabled inactive{false, false, false, false, false, false, false};
    QTest::newRow("all flags, mode 1") << "" << 1 << 1920 << 1200 << false << 3 << all;
    // With blending off the mode box itself stays enabled, as it is the way to switch blending on
    // again; everything that depends on the mode is off.
    QTest::newRow("mode 0") << "" << 0 << 1920 << 1200 << false << 3
                            << Enabled{true, false, false, false, false, false, false};
    QTest::newRow("no marker set") << "SetEdgeBlendingMarker" << 1 << 1920 << 1200 << false << 3
                                   << Enabled{true, true, false, true, true, true, true};
    // One missing side flag, read or set, takes the switches and ranges of the sides and the
    // drawing with it, while marker, black level and curve are untouched. The position row below
    // shows the same for a set flag.
    QTest::newRow("no control read") << "ReqEdgeBlendingControl" << 1 << 1920 << 1200 << false << 3
                                     << Enabled{true, true, true, false, false, true, true};
    QTest::newRow("no position set") << "SetEdgeBlendingPosition" << 1 << 1920 << 1200 << false << 3
                                     << Enabled{true, true, true, false, false, true, true};
    QTest::newRow("no black level read")
        << "ReqEdgeBlendingBlackLevel" << 1 << 1920 << 1200 << false << 3
        << Enabled{true, true, true, true, true, false, true};
    QTest::newRow("no blend curve set") << "SetEdgeBlendingBlendCurve" << 1 << 1920 << 1200 << false
                                        << 3 << Enabled{true, true, true, true, true, true, false};
    // This flag decides which marker values are read, not whether the marker can be used.
    // enabling() sets both sources to 1, so the outcome is the same either way;
    // markerFromSideMarkers() tells them apart.
    QTest::newRow("marker use-all only changes the read")
        << "EdgeBlendingMarkerUseAll" << 1 << 1920 << 1200 << false << 3 << all;
    // Without the mode read, or without the functions flag in the next row, the page is inactive
    // as a whole. Compare the row without a marker flag, which loses just the marker.
    QTest::newRow("no mode read") << "ReqEdgeBlendingMode" << 1 << 1920 << 1200 << false << 3
                                  << inactive;
    QTest::newRow("no functions") << "EdgeBlendingFunctions" << 1 << 1920 << 1200 << false << 3
                                  << inactive;
    QTest::newRow("asleep") << "" << 1 << 1920 << 1200 << true << 3 << inactive;
    QTest::newRow("not connected") << "" << 1 << 1920 << 1200 << false << 1 << inactive;
    // One unusable dimension is enough to switch off all four sides, including top and bottom,
    // whose own dimension is still 1200. Controls that need no panel size stay enabled.
    QTest::newRow("panel width 0") << "" << 1 << 0 << 1200 << false << 3
                                   << Enabled{true, true, true, false, false, true, true};
    QTest::newRow("panel height 0") << "" << 1 << 1920 << 0 << false << 3
                                    << Enabled{true, true, true, false, false, true, true};
    QTest::newRow("panel size negative")
        << "" << 1 << -1 << -1 << false << 3 << Enabled{true, true, true, false, false, true, true};
}

// Applies the row to a fully enabled fixture, refreshes once and compares the whole page state,
// then checks what the disabled controls display.
void TestEdgeBlendingPage::enabling()
{
    QFETCH(QString, cleared);
    QFETCH(int, mode);
    QFETCH(int, panelWidth);
    QFETCH(int, panelHeight);
    QFETCH(bool, asleep);
    QFETCH(int, connection);
    QFETCH(Enabled, expected);

    Fixture f;
    for (const auto& flag : EdgeBlendingFlags())
        if (flag.first == cleared)
            f.profile.*(flag.second) = false;
    CProjectorData* record = f.Projector();
    record->m_EdgeBlendingMode.SetInt(mode);
    record->m_PanelResolutionH.SetInt(panelWidth);
    record->m_PanelResolutionV.SetInt(panelHeight);
    record->m_PowerSaveStandby.SetBool(asleep);
    record->m_ConnectionState = connection;
    // Both marker sources are set to 1, so the box is checked whichever of them the page reads.
    // That is why the checked state can be compared with expected.marker below.
    record->m_EdgeBlendingMarkers[0].SetInt(1);
    record->m_EdgeBlendingMarker.SetInt(1);

    // Comes after all changes to the profile and the record, since the refresh is what brings them
    // onto the page.
    f.page.UpdateView();
    QCOMPARE(ReadEnabled(f), expected);
    // The target follows the selection, not the projector's state: rows such as asleep or not
    // connected still name projector 1.
    QCOMPARE(f.page.TargetIds(), QList<int>{1});
    // A disabled marker is also unchecked; an enabled one shows the value.
    QCOMPARE(f.page.MarkerCheckBox()->isChecked(), expected.marker);
    if (!expected.sides) {
        // Not allowed: 1 and 0 and an unchecked switch on every side.
        for (int ctl = Top; ctl <= Left; ++ctl)
            QVERIFY(!SwitchOf(f.Input(ctl))->isChecked());
    }
    // The record holds 10 to 13 for the area shown, so a 0 in each slider proves that the page
    // cleared it instead of leaving the old value in a disabled control.
    if (!expected.blackLevel)
        for (int c = 0; c < 4; ++c)
            QCOMPARE(f.Panel()->Slider(c)->Value(), 0);
    QVERIFY(f.sent.isEmpty()); // a refresh never sends
}

// Two projectors in the store are no obstacle as long as one is selected, which the first
// comparison establishes. Selecting both turns the target into -1 and disables the page.
void TestEdgeBlendingPage::twoProjectorsTargetNothing()
{
    Fixture f(2);
    f.page.UpdateView();
    QCOMPARE(ReadEnabled(f), (Enabled{true, true, true, true, true, true, true}));
    f.Select({1, 2});
    f.page.UpdateView();
    QCOMPARE(f.page.TargetIds(), QList<int>{-1});
    QCOMPARE(ReadEnabled(f), (Enabled{false, false, false, false, false, false, false}));
    // Whatever still reaches the slots goes nowhere.
    f.page.on_checkBoxMaker_clicked(true);
    f.page.OnBlendCurveChanged(3);
    f.page.OnContValueChanged(Left, KindRange, true, 50, 0);
    QVERIFY(f.sent.isEmpty());

    // The laid-out list empty: no target either, whatever the selection.
    f.Select({1});
    // Projector 1 is selected again here, so the emptied layout list is the only reason left for
    // having no target.
    f.store->m_LayoutedProjectors.clear();
    f.page.UpdateView();
    QCOMPARE(f.page.TargetIds(), QList<int>{-1});
    QVERIFY(!f.page.ModeCheckBox()->isEnabled());
}

// Nothing answers the requests in this test, so the record keeps mode 1 throughout and
// UpdateView() is not called again after the first click. The enabled states can therefore come
// only from the click itself.
void TestEdgeBlendingPage::modeClickDecidesAtOnce()
{
    Fixture f;
    f.page.show();
    f.page.UpdateView();
    QVERIFY(f.page.ModeCheckBox()->isChecked());
    f.page.ModeCheckBox()->click(); // off
    QCOMPARE(f.sent.size(), 1);
    QCOMPARE(f.sent[0].name, QStringLiteral("mode"));
    QCOMPARE(f.sent[0].targets, QList<int>{1});
    QCOMPARE(f.sent[0].args, QList<int>{0});
    // The mode box has to stay enabled after switching off, or the second click would do nothing:
    // Qt ignores click() on a disabled button.
    QCOMPARE(ReadEnabled(f), (Enabled{true, false, false, false, false, false, false}));

    f.page.ModeCheckBox()->click(); // on again, before any refresh
    QCOMPARE(f.sent.size(), 2);
    QCOMPARE(f.sent[1].args, QList<int>{1});
    QCOMPARE(ReadEnabled(f), (Enabled{true, true, true, true, true, true, true}));
    // The side inputs show the record's values again, not the placeholders.
    QCOMPARE(f.Input(Left)->Range(), 130);
    QVERIFY(SwitchOf(f.Input(Left))->isChecked());
}

void TestEdgeBlendingPage::inactivePageHoldsNoAreaList()
{
    Fixture f;
    f.page.UpdateView();
    // The panel holds a pointer to the record's own list, not a copy. It must be dropped by the
    // time the projector is deleted, or the panel would read freed memory.
    QCOMPARE(f.Panel()->AreaData(), &f.Projector()->m_BlackLevelAreas);
    f.Select({});
    f.page.UpdateView();
    QCOMPARE(f.Panel()->AreaData(), nullptr);
    // The projector may now go: nothing on the page reads it.
    f.store->DeleteModifyProjectors({1});
    // setCurrentIndex() works on a disabled combo box too, so the panel still has to cope with an
    // area change while it has no list.
    f.Panel()->AreaComboBox()->setCurrentIndex(4);
    f.Panel()->ResetButton()->click();
    QVERIFY(f.sent.isEmpty());
}

// With the use-all flag off the box goes by the side markers: one of them at 1 is enough to check
// it, even though the single marker value is 0.
void TestEdgeBlendingPage::markerFromSideMarkers()
{
    Fixture f;
    f.profile.EdgeBlendingMarkerUseAll = false;
    CProjectorData* record = f.Projector();
    record->m_EdgeBlendingMarker.SetInt(0);
    record->m_EdgeBlendingMarkers[2].SetInt(1);
    f.page.UpdateView();
    QVERIFY(f.page.MarkerCheckBox()->isChecked());
    record->m_EdgeBlendingMarkers[2].SetInt(0);
    f.page.UpdateView();
    QVERIFY(!f.page.MarkerCheckBox()->isChecked());

    // The box is unchecked at this point, so the click checks it and sends 1. The request is the
    // ordinary marker request; the flag changes only how the state is read.
    f.page.MarkerCheckBox()->click();
    QCOMPARE(f.sent.size(), 1);
    QCOMPARE(f.sent[0].name, QStringLiteral("marker"));
    QCOMPARE(f.sent[0].args, QList<int>{1});
}

// ctl is the control code of the input and side the number the request must carry; the two count
// differently, for instance right is sent as 2 and left as 3. The dimension is the panel height
// for top and bottom and the width for left and right.
void TestEdgeBlendingPage::sides_data()
{
    QTest::addColumn<int>("ctl");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("dimension");

    QTest::newRow("top range") << int(Top) << "range" << 0 << 1200;
    QTest::newRow("bottom range") << int(Bottom) << "range" << 1 << 1200;
    QTest::newRow("left range") << int(Left) << "range" << 3 << 1920;
    QTest::newRow("right range") << int(Right) << "range" << 2 << 1920;
    QTest::newRow("left position") << int(Left) << "position" << 3 << 1920;
    QTest::newRow("right position") << int(Right) << "position" << 2 << 1920;
    QTest::newRow("top switch") << int(Top) << "control" << 0 << 1200;
    QTest::newRow("left switch") << int(Left) << "control" << 3 << 1920;
}

// Changes one value on one side and checks both the request and the limit of the opposite input.
// In the "left range" row the position stays 15, so the right input's limit becomes 1920 - 321 -
// 15 = 1584; in "left position" it is 1920 - 130 - 45 = 1745.
void TestEdgeBlendingPage::sides()
{
    QFETCH(int, ctl);
    QFETCH(QString, kind);
    QFETCH(int, side);
    QFETCH(int, dimension);

    Fixture f;
    f.page.UpdateView();
    EdgeBlendingInputWidget* input = f.Input(ctl);
    int range = input->Range();
    int position = input->Position();
    int value = 0;
    if (kind == "range") {
        range = value = 321;
        // Emitting the control's own signal stands for a value confirmed by the user and needs no
        // real mouse or key input.
        emit RangeOf(input)->ControlConfirmed(range);
    } else if (kind == "position") {
        position = value = 45;
        emit PositionOf(input)->ControlConfirmed(position);
    } else {
        // Switching a side off leaves its range and position alone, so the opposite limit still
        // subtracts them: for left, 1920 - 130 - 15 = 1775.
        SwitchOf(input)->click(); // off
        value = 0;
    }
    QCOMPARE(f.sent.size(), 1);
    QCOMPARE(f.sent[0].name, kind);
    QCOMPARE(f.sent[0].targets, QList<int>{1});
    QCOMPARE(f.sent[0].args, (QList<int>{side, value}));
    // The limit reached the opposite input before the request left.
    QCOMPARE(f.sent[0].oppositeLimit, dimension - range - position);
    // The first check used the limit stored during the emit; this one makes sure that nothing put
    // it back afterwards.
    QCOMPARE(f.Opposite(ctl)->Limit(), dimension - range - position);
}

void TestEdgeBlendingPage::sidesOnAPageWithoutStyle()
{
    // Shown without a design style: the side inputs still know their sides.
    Fixture f;
    f.page.show();
    // Waiting until the window is exposed makes sure that the show has been processed before the
    // side codes are read.
    QVERIFY(QTest::qWaitForWindowExposed(&f.page));
    f.page.UpdateView();
    EdgeBlendingInputWidget* left = f.Input(Left);
    QCOMPARE(left->SideCode(), int(Left));
    const int position = left->Position();
    emit RangeOf(left)->ControlConfirmed(200);
    QCOMPARE(f.sent.size(), 1);
    QCOMPARE(f.sent[0].args, (QList<int>{3, 200}));
    QCOMPARE(f.Input(Right)->Limit(), 1920 - 200 - position);
    QCOMPARE(f.sent[0].oppositeLimit, 1920 - 200 - position);
}

// Checks the numbers a refresh puts into the side inputs, first with a valid panel size and then
// with a width of 0.
void TestEdgeBlendingPage::valuesAndLimitsFromTheRecord()
{
    Fixture f;
    f.page.UpdateView();
    // Record sides: 0 top, 1 bottom, 2 right, 3 left; range 100 + 10 n,
    // position 5 n.
    QCOMPARE(f.Input(Top)->Range(), 100);
    QCOMPARE(f.Input(Bottom)->Range(), 110);
    QCOMPARE(f.Input(Right)->Range(), 120);
    QCOMPARE(f.Input(Left)->Range(), 130);
    QCOMPARE(f.Input(Left)->Position(), 15);
    // The scale is drawing pixels per panel pixel. Its numerators, 265 and 430, are one less than
    // the height and width of the 431 by 266 drawing.
    QCOMPARE(f.Input(Top)->Scale(), 265.0 / 1200);
    QCOMPARE(f.Input(Left)->Scale(), 430.0 / 1920);
    // A side's limit is what the opposite side leaves of the dimension, so the top limit uses the
    // bottom values: 1200 - 110 - 5 = 1085. The left limit uses the right ones: 1920 - 120 - 10 =
    // 1790.
    QCOMPARE(f.Input(Top)->Limit(), 1200 - 110 - 5);
    QCOMPARE(f.Input(Bottom)->Limit(), 1200 - 100 - 0);
    QCOMPARE(f.Input(Right)->Limit(), 1920 - 130 - 15);
    QCOMPARE(f.Input(Left)->Limit(), 1920 - 120 - 10);
    // The drawing got the left side's values in drawing pixels.
    QVERIFY(f.page.DrawWidget()->IsDrawEnabled());

    // A panel size of 0: no scale, no limit, the sides stay off.
    Fixture g;
    // Only the width is cleared. The top limit below is 0 nevertheless, as the page treats the
    // panel size as a whole.
    g.Projector()->m_PanelResolutionH.SetInt(0);
    g.page.UpdateView();
    QCOMPARE(g.Input(Left)->Scale(), 0.0);
    QCOMPARE(g.Input(Right)->Limit(), 0);
    QCOMPARE(g.Input(Top)->Limit(), 0);
    QVERIFY(!g.page.DrawWidget()->IsDrawEnabled());
    // The black level and curve still work.
    emit g.Panel()->Slider(2)->ControlConfirmed(7);
    QCOMPARE(g.sent.size(), 1);
    QCOMPARE(g.sent[0].name, QStringLiteral("blackLevel"));
}

// The answer 0 stands for a message box closed without a choice, which must count as a refusal
// just like Cancel.
void TestEdgeBlendingPage::blackLevelReset_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("sends");

    QTest::newRow("Border(Bottom), Ok") << 6 << "Border(Bottom)" << int(QMessageBox::Ok) << true;
    QTest::newRow("Border(Bottom), Cancel")
        << 6 << "Border(Bottom)" << int(QMessageBox::Cancel) << false;
    QTest::newRow("Left, closed") << 3 << "Left" << 0 << false;
    QTest::newRow("Center, Ok") << 0 << "Center" << int(QMessageBox::Ok) << true;
}

// Follows a reset from the panel's button through the question to the request, and checks each
// part of the question on the way. Only Ok may lead to a request.
void TestEdgeBlendingPage::blackLevelReset()
{
    QFETCH(int, area);
    QFETCH(QString, name);
    QFETCH(int, answer);
    QFETCH(bool, sends);

    Fixture f;
    CDesignStyle style;
    f.page.SetDesignStyle(&style);
    f.page.UpdateView();
    f.Panel()->AreaComboBox()->setCurrentIndex(area);
    // The scripted prompt has to be in place with its answer before the click, because the
    // question is asked and answered while the click is still running.
    CScriptedPrompt prompt;
    prompt.AnswerMessage(answer);
    f.Panel()->ResetButton()->click();

    QCOMPARE(prompt.messages.size(), 1);
    const CMessageRequest& asked = prompt.messages[0];
    // The area name stands alone after a blank line at the end, so the user can see which area is
    // about to be reset.
    QVERIFY(asked.message.endsWith(QStringLiteral("\n\n") + name));
    QVERIFY(asked.message.startsWith(
        QStringLiteral("Reset the black level setting values in the following areas.")));
    QCOMPARE(asked.title, QStringLiteral("Lumora"));
    QCOMPARE(asked.buttons, int(QMessageBox::Ok | QMessageBox::Cancel));
    // Cancel is the default button, so pressing Enter without reading does not reset anything.
    QCOMPARE(asked.defaultButton, int(QMessageBox::Cancel));
    QCOMPARE(asked.icon, int(QMessageBox::Question));
    QCOMPARE(asked.parent, &f.page);
    QCOMPARE(asked.style, &style);
    // A refused question ends here: the contents of a request are checked only when one was sent.
    if (!sends) {
        QVERIFY(f.sent.isEmpty());
        return;
    }
    QCOMPARE(f.sent.size(), 1);
    QCOMPARE(f.sent[0].name, QStringLiteral("blackLevelRef"));
    QCOMPARE(f.sent[0].targets, QList<int>{1});
    // The request carries the area and the value 0, without a channel.
    QCOMPARE(f.sent[0].args, (QList<int>{area, 0}));
}

void TestEdgeBlendingPage::blackLevelChannelValue()
{
    Fixture f;
    f.page.UpdateView();
    EdgeBlendingBlackLevelWidget* panel = f.Panel();
    // Items before data: the first area shown is "Top".
    QCOMPARE(panel->CurrentArea(), 1);
    // The combo box and the panel have to agree on the area; its slider 1 shows 1 * 10 + 1 = 11.
    QCOMPARE(panel->AreaComboBox()->currentIndex(), 1);
    QCOMPARE(panel->Slider(1)->Value(), 11);

    // Choosing another area reloads the sliders from the record without a page refresh: area 8
    // gives 80 to 83.
    panel->AreaComboBox()->setCurrentIndex(8);
    QCOMPARE(panel->AreaComboBox()->currentText(), QStringLiteral("Border(Right)"));
    QCOMPARE(panel->Slider(0)->Value(), 80);
    QCOMPARE(panel->Slider(3)->Value(), 83);
    QCOMPARE(panel->Slider(1)->Minimum(), -128);
    QCOMPARE(panel->Slider(1)->Maximum(), 127);
    emit panel->Slider(1)->ControlConfirmed(-17);
    QCOMPARE(f.sent.size(), 1);
    QCOMPARE(f.sent[0].name, QStringLiteral("blackLevel"));
    // Area, channel and value in that order. The negative value passes unchanged, as the limits
    // run from -128 to 127.
    QCOMPARE(f.sent[0].args, (QList<int>{8, 1, -17}));

    // A refresh keeps the user's area and reloads it.
    f.Projector()->m_BlackLevelAreas[8].m_B.m_Current.SetInt(-5);
    f.page.UpdateView();
    QCOMPARE(panel->CurrentArea(), 8);
    // m_B is channel 3, so the new value shows in the last slider. The reload happens although the
    // area index did not change.
    QCOMPARE(panel->Slider(3)->Value(), -5);
}

// Goes from the first curve to the last. Showing curve 4 during the refresh must send nothing,
// which the count of exactly two requests confirms.
void TestEdgeBlendingPage::blendCurveRequest()
{
    Fixture f;
    f.Projector()->m_EdgeBlendingBlendCurve.SetInt(4);
    f.page.UpdateView();
    QCOMPARE(f.Panel()->CheckedCurve(), 4);
    f.Panel()->CurveButton(0)->click();
    f.Panel()->CurveButton(9)->click();
    QCOMPARE(f.sent.size(), 2);
    QCOMPARE(f.sent[0].args, QList<int>{0});
    QCOMPARE(f.sent[1].args, QList<int>{9});
    QCOMPARE(f.sent[1].name, QStringLiteral("curve"));
}

// Angles 1 and 2 give the tall arrangement. An angle outside the known ones falls back to the
// landscape one, as 0 does.
void TestEdgeBlendingPage::layoutByMenuAngle_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("0") << 0 << true;
    QTest::newRow("90") << 1 << false;
    QTest::newRow("270") << 2 << false;
    QTest::newRow("other") << 3 << true;
}

// IsCompactLayout() is true for landscape, which is also the state before the first refresh.
void TestEdgeBlendingPage::layoutByMenuAngle()
{
    QFETCH(int, angle);
    QFETCH(bool, landscape);
    Fixture f;
    QVERIFY(f.page.IsCompactLayout());
    f.Projector()->m_MenuAngle.SetInt(angle);
    f.page.UpdateView();
    QCOMPARE(f.page.IsCompactLayout(), landscape);
    // Without a parent the page takes the arrangement's minimum size.
    QCOMPARE(f.page.size(), landscape ? QSize(961, 853) : QSize(961, 1018));
    // The drawing swaps its sides between the arrangements. It becomes 431 - 266 = 165 taller in
    // the tall one, and both the page height (853 to 1018) and the panel position (586 to 751)
    // grow by the same 165.
    QCOMPARE(f.page.DrawWidget()->geometry(),
             landscape ? QRect(261, 168, 431, 266) : QRect(327, 168, 266, 431));
    QCOMPARE(f.Panel()->pos(), landscape ? QPoint(0, 586) : QPoint(0, 751));
    QCOMPARE(f.Input(Bottom)->pos(), landscape ? QPoint(260, 433) : QPoint(232, 608));
    // The drawing scales stay those of the landscape drawing.
    QCOMPARE(f.Input(Top)->Scale(), 265.0 / 1200);
    // The layout survives the first show.
    f.page.show();
    QCOMPARE(f.page.IsCompactLayout(), landscape);
}

void TestEdgeBlendingPage::layoutFollowsTheParent()
{
    // Declared before the fixture on purpose of lifetime: the page is a member, not a heap object,
    // so it has to be destroyed and leave its parent before the parent deletes its children.
    QWidget parent;
    parent.resize(1200, 900);
    Fixture f(1, &parent);
    f.page.SetPageLayout(true);
    QCOMPARE(f.page.size(), QSize(1200, 900));
    f.page.SetPageLayout(false);
    // Each axis takes the larger of the parent's size and the arrangement's minimum: the width
    // 1200 exceeds 961, but the height 900 is below 1018, so the page ends up taller than its
    // parent.
    QCOMPARE(f.page.size(), QSize(1200, 1018));
    QVERIFY(!f.page.IsCompactLayout());
    QWidget* central = f.page.findChild<QWidget*>(QStringLiteral("centralWidget"));
    QVERIFY(central);
    QCOMPARE(central->size(), QSize(1200, 1018));
}

// Uses the panel alone, without page or store, so that its own signals can be counted.
void TestEdgeBlendingPage::panelAreasAndCurves()
{
    EdgeBlendingBlackLevelWidget panel;
    // The nine items are there without a style.
    QCOMPARE(panel.AreaComboBox()->count(), 9);
    QCOMPARE(panel.GetAreaName(6), QStringLiteral("Border(Bottom)"));
    // An index just outside either end returns an empty name instead of reading past the nine
    // items.
    QCOMPARE(panel.GetAreaName(9), QString());
    QCOMPARE(panel.GetAreaName(-1), QString());
    QSignalSpy reset(&panel, &EdgeBlendingBlackLevelWidget::BlackLevelResetEvent);
    QSignalSpy changed(&panel, &EdgeBlendingBlackLevelWidget::BlackLevelChangedEvent);
    QSignalSpy curve(&panel, &EdgeBlendingBlackLevelWidget::BlendCurveChangedEvent);
    // No area list yet: nothing is current, nothing is reported.
    panel.AreaComboBox()->setCurrentIndex(3);
    // The combo box accepts an index without data, but the panel counts an area as current only
    // when it has a list.
    QCOMPARE(panel.CurrentArea(), -1);
    panel.ResetButton()->click();
    emit panel.Slider(0)->ControlConfirmed(5);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(changed.count(), 0);

    QList<CBlackLevelArea> areas;
    for (int area = 0; area < 9; ++area) {
        CBlackLevelArea a;
        // m_Ref is what Slider(0) shows, so its limits and value are the ones checked below.
        a.m_Ref.m_UpperLimit.SetInt(60);
        a.m_Ref.m_LowerLimit.SetInt(-60);
        // The default of 2 differs from both the current value and 0, which lets the reset check
        // show that the event carries 0 and not this default.
        a.m_Ref.m_Default.SetInt(2);
        a.m_Ref.m_Current.SetInt(area);
        areas << a;
    }
    panel.SetAreaData(&areas);
    // A current index was there already: that area stays.
    QCOMPARE(panel.CurrentArea(), 1);
    panel.AreaComboBox()->setCurrentIndex(3);
    QCOMPARE(panel.CurrentArea(), 3);
    QCOMPARE(panel.Slider(0)->Value(), 3);
    QCOMPARE(panel.Slider(0)->Maximum(), 60);
    panel.ResetButton()->click();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(reset.at(0), (QVariantList{3, 0}));

    // Programmatic changes report nothing.
    panel.SetBlendCurve(0);
    QCOMPARE(panel.CheckedCurve(), 0);
    // 10 is one past the last curve and -1 one before the first; both are ignored and the earlier
    // choice stays checked.
    panel.SetBlendCurve(10);
    QCOMPARE(panel.CheckedCurve(), 0);
    panel.SetBlendCurve(-1);
    QCOMPARE(panel.CheckedCurve(), 0);
    panel.SetBlendCurve(7);
    QCOMPARE(panel.CheckedCurve(), 7);
    panel.SetControlsEnabled(true, true);
    QCOMPARE(curve.count(), 0);
    QCOMPARE(changed.count(), 0);
    // A click on the checked curve reports it again; the row is exclusive.
    panel.CurveButton(7)->click();
    // The first click hits the curve that is already checked, so its check state does not change.
    // Reporting only changes of state would miss it and give one event instead of two.
    panel.CurveButton(2)->click();
    QCOMPARE(curve.count(), 2);
    QCOMPARE(curve.at(1), QVariantList{2});
    QVERIFY(!panel.CurveButton(7)->isChecked());

    // A list shorter than nine areas loads nothing past its end.
    QList<CBlackLevelArea> shortList = areas.mid(0, 2);
    // Area 8 is chosen while the full list is still set. The two-entry list then has no entry 8,
    // so the panel must keep the index without reading from the list.
    panel.AreaComboBox()->setCurrentIndex(8);
    panel.SetAreaData(&shortList);
    QCOMPARE(panel.CurrentArea(), 8);
}

// The two arguments of SetControlsEnabled() work independently: the first covers the area list,
// the reset button and the sliders, the second the curve buttons.
void TestEdgeBlendingPage::panelDisablesBlackLevel()
{
    EdgeBlendingBlackLevelWidget panel;
    QList<CBlackLevelArea> areas;
    for (int area = 0; area < 9; ++area) {
        CBlackLevelArea a;
        for (int channel = 0; channel < 4; ++channel) {
            a.GetChannel(channel)->m_UpperLimit.SetInt(127);
            a.GetChannel(channel)->m_LowerLimit.SetInt(-128);
            a.GetChannel(channel)->m_Current.SetInt(20 + channel);
        }
        areas << a;
    }
    panel.SetAreaData(&areas);
    // Non-zero values of 20 to 23 are loaded first, so the zeros after disabling are known to come
    // from the disabling.
    QCOMPARE(panel.Slider(2)->Value(), 22);
    panel.SetControlsEnabled(false, true);
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(panel.Slider(c)->Value(), 0);
        QVERIFY(!panel.Slider(c)->isEnabled());
    }
    QVERIFY(!panel.AreaComboBox()->isEnabled());
    QVERIFY(!panel.ResetButton()->isEnabled());
    for (int c = 0; c < EdgeBlendingBlackLevelWidget::CurveCount; ++c)
        QVERIFY(panel.CurveButton(c)->isEnabled());
    panel.SetControlsEnabled(true, false);
    QVERIFY(panel.Slider(0)->isEnabled());
    QVERIFY(!panel.CurveButton(5)->isEnabled());
}

// The row of curve buttons must behave like one stop for the Tab key, and that stop has to move
// along with the checked curve.
void TestEdgeBlendingPage::panelCurveRowIsOneTabStop()
{
    QWidget window;
    // Qt's default tab order follows creation, so the two line edits enclose the panel and give
    // the focus somewhere to go on either side.
    auto* before = new QLineEdit(&window);
    auto* panel = new EdgeBlendingBlackLevelWidget(&window);
    panel->move(0, 30);
    auto* after = new QLineEdit(&window);
    after->move(0, 300);
    window.resize(980, 340);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Keyboard focus is reported only in an active window; without this wait the focus checks
    // would depend on timing.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Q_UNUSED(before);

    // The first, a middle and the last button, so that neither the buttons before the checked one
    // nor those after it catch the Tab.
    for (int checked : {0, 6, 9}) {
        panel->SetBlendCurve(checked);
        // Into the row from the blue slider: the checked curve.
        QWidget* blue = panel->Slider(3);
        // Falls back to the slider itself if no inner widget takes Tab. Starting from the last
        // inner stop matters, because a Tab from an earlier one would only move on within the
        // slider.
        QWidget* last = blue;
        // The last widget of the slider's own chain that takes Tab.
        for (QWidget* w = blue->nextInFocusChain(); w && blue->isAncestorOf(w);
             w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled())
                last = w;
        last->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), last);
        QTest::keyClick(last, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(),
                     static_cast<QWidget*>(panel->CurveButton(checked)));
        // Out of the row with one Tab, whichever curve is checked.
        QTest::keyClick(panel->CurveButton(checked), Qt::Key_Tab);
        // One Tab has to leave the row even from curve 0, with nine unchecked buttons still to
        // come.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(after));
        // And back in with Backtab: the checked curve again.
        QTest::keyClick(after, Qt::Key_Backtab);
        QTRY_COMPARE(QApplication::focusWidget(),
                     static_cast<QWidget*>(panel->CurveButton(checked)));
    }
}

// Loads the real style file and checks that applying it does not reset the state of the page, the
// sides or the panel.
void TestEdgeBlendingPage::styledPageShows()
{
    // The shipped style on a shown page: titles, font and the panel's look,
    // and the side inputs keep their sides and titles.
    Fixture f;
    CDesignStyle style;
    // The file is found relative to the test data directory given at build time. A failed load
    // ends the test here, before the page gets the style.
    QVERIFY(style.Load(QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/DesignStyle.xml")));
    f.page.SetDesignStyle(&style);
    f.page.UpdateView();
    f.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.page));
    QVERIFY(f.page.ModeCheckBox()->isChecked()); // the shown mode stays
    QCOMPARE(f.Input(Right)->SideCode(), int(Right));
    QCOMPARE(f.Input(Right)->findChild<QLabel*>(QStringLiteral("labelTitle"))->text(),
             QStringLiteral("Control Right"));
    QCOMPARE(f.Panel()->AreaComboBox()->count(), 9);
    QCOMPARE(f.Panel()->Slider(1)->Value(), 11); // the area survives the style
    // Optional: if the variable names a file, the page is saved there as a picture. The test
    // result does not depend on it.
    const QString shot = qEnvironmentVariable("LUMORA_EDGE_SHOT");
    if (!shot.isEmpty())
        f.page.grab().save(shot);
}

// Creates the application object and runs the slots. The moc file is included below because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestEdgeBlendingPage)
#include "tst_edgeblendingpage.moc"
