/*
 * Exercises a PictureTabWidget from two sides: control signals go in and request signals come out,
 * or store fields change and the controls are read after a refresh. Before each test a new store
 * and page are set up and the page's signals are connected to a list; the test then adds profiles,
 * records and gains and chooses the targets. Store changes don't reach the controls by themselves,
 * so the tests call UpdateView after them. The page points to the store and the records point to
 * the profiles, which fixes the order in which they are taken down.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>

#include <memory>
#include <vector>

#include "StoreTestSupport.h"

#include "model/CodeNameEntry.h"
#include "model/CodeNameMap.h"
#include "model/GainInfo.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"
#include "pages/PictureTabWidget.h"
#include "store/LumoraData.h"
#include "widgets/AdjustmentSliderWidget.h"
#include "widgets/DesignStyle.h"
#include "widgets/QCheckBoxEx.h"
#include "widgets/QComboBoxEx.h"

// The picture page over small record fixtures: the slider rule (one target,
// several targets clamped each to its own limits), the switches and combo
// boxes, and the refresh with its edge cases. Nothing is sent anywhere: the
// page's request signals are recorded as they leave it.

namespace {

// One request signal as it left the page.
struct Emitted
{
    // A short name given in Record, not the name of the Qt signal.
    QString signal;
    // A copy of the ids made during the emit, because the signal only passes a pointer to a list.
    QList<int> targets;
    // One number for most requests; white balance has two, the category and then the value.
    QList<int> values;
    // The flag as sent by the gain sliders. Signals without such a flag are recorded as false.
    bool relative = false;
};

// QCOMPARE needs this to compare lists of records; the order within targets and values counts too.
bool operator==(const Emitted& a, const Emitted& b)
{
    return a.signal == b.signal && a.targets == b.targets && a.values == b.values &&
           a.relative == b.relative;
}

// QTest picks this up for the text of a failed comparison. One target 1 with value 100 reads
// "lightadjust [1 ] 100".
char* toString(const Emitted& e)
{
    QString text = e.signal + QStringLiteral(" [");
    for (int id : e.targets)
        text += QString::number(id) + QLatin1Char(' ');
    text += QStringLiteral("]");
    for (int v : e.values)
        text += QLatin1Char(' ') + QString::number(v);
    if (e.relative)
        text += QStringLiteral(" relative");
    // QTest releases the text with delete[], so it must come from an allocation that fits, as
    // qstrdup makes.
    return qstrdup(qPrintable(text));
}

// Gain ids as GetGainInfo takes them. The six white-balance ids, 0x3A00 to 0x3A05, are written out
// where they are used.
constexpr int kLightAdjust = 0x9600;
constexpr int kGammaSettings = 0xA900;
constexpr int kContrast = 0x0100;
constexpr int kBrightness = 0x0000;
constexpr int kPresetGain = 0x9000;
constexpr int kGammaCorrection = 0x1600;

} // namespace

// Data columns and QFETCH carry these types in a QVariant. The macro has to stand outside the
// unnamed namespace and before the first use.
Q_DECLARE_METATYPE(Emitted)
Q_DECLARE_METATYPE(QList<Emitted>)

class TestPictureTab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QTest runs init and cleanup around each test function and also around each data row, so no
    // row sees the records or signals of the row before.
    void init();
    void cleanup();

    void clampRule_data();
    void clampRule();
    void sliderRule_data();
    void sliderRule();
    void whiteBalanceCategory_data();
    void whiteBalanceCategory();
    void missingRecordIsSkippedWithItsId();
    void movingOrCancellingSendsNothing();
    void switchesSendTheWholeList_data();
    void switchesSendTheWholeList();
    void comboBoxesSendTheItemCode();

    void noTargetState();
    void oneProjectorShowsItsGains();
    void lightAdjustNeedsLightModeZeroSoFar_data();
    void lightAdjustNeedsLightModeZeroSoFar();
    void relativeRangeFromTheLastProjector();
    void gammaSettingsInTenths();
    void lightModeItemsMergeByCode();
    void disconnectedProjectorUnchecksSwitches();
    void unchangedRefreshKeepsComboBoxes();
    void severalTargetsDisableTheOtherControls();
    void stylesOnceAtTheFirstShow();

private:
    // A model with every picture function and empty code tables.
    CModelProfile* NewProfile();
    // A connected record of id with the profile, in the store.
    CProjectorData* AddRecord(int id, CModelProfile* profile);
    // Status 2 is the value with which the tests expect an enabled control; another status is
    // passed to get a disabled one.
    static void SetGain(CProjectorData* record, int gainId, int lower, int upper, int current,
                        int status = 2, int defaultValue = 0, bool defaultValid = false);
    // Projector entries in this order, laid out as given (the ids unless
    // layouted is given).
    void Select(const QList<int>& ids, const QList<int>& layouted = {-1});
    void Record();

    // Keeps the profiles alive, because the records refer to them by plain pointer.
    std::vector<std::unique_ptr<CModelProfile>> m_Profiles;
    std::unique_ptr<CLumoraData> m_Store;
    std::unique_ptr<PictureTabWidget> m_Page;
    // Grows over the whole test, so a test with several actions compares the complete sequence at
    // its end.
    QList<Emitted> m_Emitted;
};

// The function flags are set one by one, so a test can switch off a single function and see its
// effect. The returned pointer can be used for the rest of the test but belongs to m_Profiles.
CModelProfile* TestPictureTab::NewProfile()
{
    auto profile = std::make_unique<CModelProfile>();
    profile->ReqLightAdjust = true;
    profile->ReqPicturePreset = true;
    profile->ReqPictureManagement = false;
    profile->ReqVideoModeGamma = true;
    profile->ReqGainGamma = true;
    profile->ReqGainPicture = true;
    profile->ReqRefWhiteBalance = true;
    // The three code tables start empty, so the combo boxes show just the items that a test adds.
    profile->m_EcologicalMark->Clear();
    profile->m_GainPicturePreset->Clear();
    profile->m_GainVideoModeGamma->Clear();
    m_Profiles.push_back(std::move(profile));
    // The vector may move its entries when it grows, but the profile behind a unique_ptr stays in
    // place, so pointers handed out earlier remain valid.
    return m_Profiles.back().get();
}

CProjectorData* TestPictureTab::AddRecord(int id, CModelProfile* profile)
{
    auto* record = new CProjectorData(nullptr, id);
    record->m_ModelProfile = profile;
    // Together with the standby flag below this makes the record usable for the refresh. State 0
    // or a set standby flag makes it unusable, as disconnectedProjectorUnchecksSwitches shows.
    record->m_ConnectionState = 3;
    record->m_PowerSaveStandby.SetBool(false);
    // Light adjust depends on light mode 0, so a test that wants it disabled has to change this.
    record->m_LampMode.SetInt(0);
    m_Store->m_ProjectorMap->insert(id, record);
    return record;
}

void TestPictureTab::SetGain(CProjectorData* record, int gainId, int lower, int upper, int current,
                             int status, int defaultValue, bool defaultValid)
{
    CGainInfo* gain = record->GetGainInfo(gainId);
    // A failed check returns from this helper only; the calling test is marked as failed but runs
    // on.
    QVERIFY(gain);
    gain->m_LowerLimit.SetInt(lower);
    gain->m_UpperLimit.SetInt(upper);
    gain->m_Current.SetInt(current);
    gain->m_Status.SetInt(status);
    gain->m_Default.SetInt(defaultValue);
    gain->m_DefaultValid.SetInt(defaultValid ? 1 : 0);
}

// Fills both lists that decide the targets, the selection and the laid-out projectors. Select({1,
// 2}) puts both ids in both lists, while Select({1}, {}) selects 1 with nothing laid out.
void TestPictureTab::Select(const QList<int>& ids, const QList<int>& layouted)
{
    QList<PJ_LIST_SELECTION_INFO> selection;
    for (int id : ids) {
        PJ_LIST_SELECTION_INFO entry;
        // The size before the append, so the entries are numbered from 0.
        entry.listIndex = selection.size();
        // Kind 0 is a projector entry; the group in switchesSendTheWholeList has kind 1.
        entry.kind = 0;
        entry.id = id;
        entry.groupId = 1;
        selection << entry;
    }
    m_Store->m_ProjectorListSelection = selection;
    // -1 alone stands for "as selected". An empty list can't serve for that, because it is a case
    // of its own that the tests need.
    m_Store->m_LayoutedProjectors = layouted == QList<int>{-1} ? ids : layouted;
}

void TestPictureTab::Record()
{
    PictureTabWidget* page = m_Page.get();
    // Each connection below holds its own copy of this helper, so it may go out of scope when
    // Record returns. A null target list is recorded as an empty one.
    auto add = [this](const char* name, QList<int>* targets, QList<int> values, bool relative) {
        m_Emitted << Emitted{QString::fromLatin1(name), targets ? *targets : QList<int>(), values,
                             relative};
    };
    connect(page, &LumoraSubWidget::PJSetGainLightAdjustRequest, this,
            [add](QList<int>* t, int v, bool r, int*) { add("lightadjust", t, {v}, r); });
    connect(page, &LumoraSubWidget::PJSetGainGammaSettingsRequest, this,
            [add](QList<int>* t, int v, bool r, int*) { add("gammasettings", t, {v}, r); });
    connect(page, &LumoraSubWidget::PJSetGainContrastRequest, this,
            [add](QList<int>* t, int v, bool r, int*) { add("contrast", t, {v}, r); });
    connect(page, &LumoraSubWidget::PJSetGainBrightnessRequest, this,
            [add](QList<int>* t, int v, bool r, int*) { add("brightness", t, {v}, r); });
    // The category comes before the value, both here and in the expected lists.
    connect(page, &LumoraSubWidget::PJSetGainRefWhiteBalAdjustRequest, this,
            [add](QList<int>* t, int c, int v, bool r, int*) {
                add("whitebalance", t, {c, v}, r);
            });
    // The switches and combo boxes have no relative flag in their signals. The last parameter, the
    // key, is ignored throughout.
    connect(page, &LumoraSubWidget::PJSetPictureBlankRequest, this,
            [add](QList<int>* t, int v, int*) { add("blank", t, {v}, false); });
    connect(page, &LumoraSubWidget::PJSetOSDMuteRequest, this,
            [add](QList<int>* t, int v, int*) { add("osdmute", t, {v}, false); });
    connect(page, &LumoraSubWidget::PJSetFreezeRequest, this,
            [add](QList<int>* t, int v, int*) { add("freeze", t, {v}, false); });
    connect(page, &LumoraSubWidget::PJSetLightModeRequest, this,
            [add](QList<int>* t, int v, int*) { add("lightmode", t, {v}, false); });
    connect(page, &LumoraSubWidget::PJSetGainPresetRequest, this,
            [add](QList<int>* t, int v, int*) { add("preset", t, {v}, false); });
    connect(page, &LumoraSubWidget::PJSetGainGammaCorrectionRequest, this,
            [add](QList<int>* t, int v, int*) { add("gammacorrection", t, {v}, false); });
}

void TestPictureTab::initTestCase()
{
    // Turns off debug output of the default category, so the test log stays readable.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

void TestPictureTab::init()
{
    m_Store = MakeStore();
    m_Page = std::make_unique<PictureTabWidget>();
    // The store is still empty here. Records added later are found through the same pointer,
    // without a second SetData.
    m_Page->SetData(m_Store.get());
    m_Emitted.clear();
    // The page is new for each test, so connecting again doesn't record a signal twice.
    Record();
}

void TestPictureTab::cleanup()
{
    // The page goes first because it holds a pointer to the store, then the store with its
    // records, and last the profiles those records point to.
    m_Page.reset();
    m_Store.reset();
    m_Profiles.clear();
}

// ---------------------------------------------------------------------------
// Actions

void TestPictureTab::clampRule_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("difference");
    QTest::addColumn<int>("expected");
    // 90 + 20 is 110 and is held at the upper limit; in the last row the sum doesn't fit into an
    // int and must still end at 100.
    QTest::newRow("90 +20 is held at 100") << 90 << 20 << 100;
    QTest::newRow("50 +20") << 50 << 20 << 70;
    QTest::newRow("90 -60") << 90 << -60 << 30;
    QTest::newRow("50 -60 is held at 0") << 50 << -60 << 0;
    QTest::newRow("100 +0") << 100 << 0 << 100;
    QTest::newRow("no overflow") << 90 << 2147483647 << 100;
}

// Limits 0..100.
void TestPictureTab::clampRule()
{
    QFETCH(int, current);
    QFETCH(int, difference);
    QFETCH(int, expected);
    QCOMPARE(ClampedPictureValue(current, difference, 0, 100), expected);
}

void TestPictureTab::sliderRule_data()
{
    // The confirmed number means two things: with one target record it is the new value, with
    // several it is a difference added to each current value.
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("confirmed");
    QTest::addColumn<QList<Emitted>>("expected");
    // Records 1 (current 90) and 2 (current 50), limits 0..100.
    QTest::newRow("two targets +20")
        << QList<int>{1, 2} << 20
        << QList<Emitted>{{"lightadjust", {1}, {100}, false}, {"lightadjust", {2}, {70}, false}};
    // 90 - 60 is 30, but 50 - 60 is -10 and is held at 0, so the two projectors no longer move by
    // the same amount.
    QTest::newRow("two targets -60")
        << QList<int>{1, 2} << -60
        << QList<Emitted>{{"lightadjust", {1}, {30}, false}, {"lightadjust", {2}, {0}, false}};
    // The signals follow the order of the selection and not the order of the ids.
    QTest::newRow("selection order")
        << QList<int>{2, 1} << 20
        << QList<Emitted>{{"lightadjust", {2}, {70}, false}, {"lightadjust", {1}, {100}, false}};
    // 30 is sent as it is; added to the current 90 it would have been held at 100.
    QTest::newRow("one target at 30")
        << QList<int>{1} << 30 << QList<Emitted>{{"lightadjust", {1}, {30}, false}};
    // The id without a record still travels in the whole list of the one
    // target record; the window ignores it.
    QTest::newRow("one record and a missing id")
        << QList<int>{1, 77} << 30 << QList<Emitted>{{"lightadjust", {1, 77}, {30}, false}};
}

void TestPictureTab::sliderRule()
{
    QFETCH(QList<int>, ids);
    QFETCH(int, confirmed);
    QFETCH(QList<Emitted>, expected);
    // Both records are present in each row, so the selection alone decides which are targets.
    CModelProfile* profile = NewProfile();
    SetGain(AddRecord(1, profile), kLightAdjust, 0, 100, 90);
    SetGain(AddRecord(2, profile), kLightAdjust, 0, 100, 50);
    Select(ids);
    // Stands for the user letting go of the slider. No refresh ran before, so the page must take
    // targets, limits and current values from the store at this moment.
    emit m_Page->LightAdjustSlider()->ControlConfirmed(confirmed);
    // Relative is false even for several targets, because the page has already turned the
    // difference into an absolute value for each projector.
    QCOMPARE(m_Emitted, expected);
}

void TestPictureTab::whiteBalanceCategory_data()
{
    // The sliders count contrast first and the categories brightness first, so slider 0 has
    // category 3 and slider 3 has category 0. The category equals the last digit of the gain id.
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("gain");
    QTest::addColumn<int>("category");
    QTest::newRow("contrast R") << 0 << 0x3A03 << 3;
    QTest::newRow("contrast G") << 1 << 0x3A04 << 4;
    QTest::newRow("contrast B") << 2 << 0x3A05 << 5;
    QTest::newRow("brightness R") << 3 << 0x3A00 << 0;
    QTest::newRow("brightness G") << 4 << 0x3A01 << 1;
    QTest::newRow("brightness B") << 5 << 0x3A02 << 2;
}

// Each white-balance slider sends its own category, and with several
// targets clamps with its own gain.
void TestPictureTab::whiteBalanceCategory()
{
    QFETCH(int, slider);
    QFETCH(int, gain);
    QFETCH(int, category);
    CModelProfile* profile = NewProfile();
    CProjectorData* first = AddRecord(1, profile);
    CProjectorData* second = AddRecord(2, profile);
    // Close to opposite limits, so that one shared difference is applied in full to one projector
    // and cut for the other.
    SetGain(first, gain, -10, 10, 8);
    SetGain(second, gain, -10, 10, -9);
    Select({1});
    emit m_Page->WhiteBalanceSlider(slider)->ControlConfirmed(4);
    Select({1, 2});
    // 8 - 3 is 5 and within the limits; -9 - 3 is -12 and is held at -10. The single target before
    // it takes 4 as the value itself.
    emit m_Page->WhiteBalanceSlider(slider)->ControlConfirmed(-3);
    const QList<Emitted> expected{{"whitebalance", {1}, {category, 4}, false},
                                  {"whitebalance", {1}, {category, 5}, false},
                                  {"whitebalance", {2}, {category, -10}, false}};
    QCOMPARE(m_Emitted, expected);
}

// A selected projector whose record is gone drops out of the ids and the
// records together: every other projector keeps its own value.
void TestPictureTab::missingRecordIsSkippedWithItsId()
{
    // Id 2 is selected below but gets no record. Records 1 and 3 have different limits and current
    // values, so a shift between ids and records would give wrong numbers.
    CModelProfile* profile = NewProfile();
    SetGain(AddRecord(1, profile), kBrightness, 0, 100, 90);
    SetGain(AddRecord(3, profile), kBrightness, 0, 40, 10);
    Select({1, 2, 3});
    emit m_Page->BrightnessSlider()->ControlConfirmed(20);
    // 90 + 20 is held at 100 and 10 + 20 is 30. If only the records were thinned out, the second
    // signal would go to id 2.
    const QList<Emitted> expected{{"brightness", {1}, {100}, false},
                                  {"brightness", {3}, {30}, false}};
    QCOMPARE(m_Emitted, expected);
    // The refresh treats the missing one as absent too: two records remain.
    m_Page->UpdateView();
    // The light mode box works for several projectors and the preset box for a single one, so the
    // pair shows that more than one record was counted.
    QVERIFY(m_Page->LightModeBox()->isEnabled());
    QVERIFY(!m_Page->PresetBox()->isEnabled());
}

void TestPictureTab::movingOrCancellingSendsNothing()
{
    SetGain(AddRecord(1, NewProfile()), kContrast, 0, 100, 50);
    Select({1});
    // A value in passing and a cancelled change are for display only; the request waits for the
    // confirmation.
    emit m_Page->ContrastSlider()->CurrentValueChanged(60);
    emit m_Page->ContrastSlider()->ControlCanceled(50);
    QVERIFY(m_Emitted.isEmpty());
    // No laid-out projectors: no target records, so no slider signal.
    Select({1}, {});
    // The projector is still selected and has a record, but it isn't laid out and so is no target
    // for the slider.
    emit m_Page->ContrastSlider()->ControlConfirmed(60);
    QVERIFY(m_Emitted.isEmpty());
}

void TestPictureTab::switchesSendTheWholeList_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<int>("on");
    QTest::addColumn<int>("off");
    QTest::newRow("blank") << 0 << "blank" << 1 << 0;
    QTest::newRow("osd mute") << 1 << "osdmute" << 1 << 0;
    // Freeze is switched off with 2 where the other two send 0, so the codes can't be shared
    // between the switches.
    QTest::newRow("freeze") << 2 << "freeze" << 1 << 2;
}

// One signal with every projector id of the selection (groups left out),
// connected or not.
void TestPictureTab::switchesSendTheWholeList()
{
    QFETCH(int, which);
    QFETCH(QString, signal);
    QFETCH(int, on);
    QFETCH(int, off);
    CModelProfile* profile = NewProfile();
    AddRecord(1, profile);
    // Not connected, but its id must still be in the list; unlike the sliders, a switch isn't
    // decided record by record.
    AddRecord(2, profile)->m_ConnectionState = 0;
    Select({1, 2});
    PJ_LIST_SELECTION_INFO group;
    group.kind = 1;
    group.id = 9;
    // Placed between the two projectors, so the expected ids {1, 2} also show that leaving out the
    // group keeps the order.
    m_Store->m_ProjectorListSelection.insert(1, group);
    m_Page->UpdateView();
    // The order in this list must match the numbers in the which column. The page returns the
    // switches as QWidget, hence the cast.
    auto* box = static_cast<QCheckBoxEx*>(
        QList<QWidget*>{m_Page->BlankSwitch(), m_Page->OSDMuteSwitch(), m_Page->FreezeSwitch()}.at(
            which));
    // A click on a disabled box does nothing, so without this check a disabled switch would show
    // up only as missing signals.
    QVERIFY(box->isEnabled());
    // The refresh left the box unchecked, so the first click sends the code for on and the second
    // the code for off.
    box->click();
    box->click();
    const QList<Emitted> expected{{signal, {1, 2}, {on}, false}, {signal, {1, 2}, {off}, false}};
    QCOMPARE(m_Emitted, expected);
}

// The item's code; index -1 and an item without data send nothing; the
// current item chosen again is sent again.
void TestPictureTab::comboBoxesSendTheItemCode()
{
    CModelProfile* profile = NewProfile();
    // The codes differ from the item positions: "Eco" is at index 1 and has code 2, so sending the
    // index would be noticed.
    profile->m_EcologicalMark->Add(0, QStringLiteral("Normal"), false);
    profile->m_EcologicalMark->Add(2, QStringLiteral("Eco"), false);
    profile->m_GainPicturePreset->Add(5, QStringLiteral("Standard"), false);
    profile->m_GainVideoModeGamma->Add(7, QStringLiteral("Dynamic"), false);
    CProjectorData* record = AddRecord(1, profile);
    SetGain(record, kPresetGain, 0, 10, 5);
    SetGain(record, kGammaCorrection, 0, 10, 7);
    Select({1});
    m_Page->UpdateView();
    QComboBoxEx* light = m_Page->LightModeBox();
    QCOMPARE(light->count(), 2);
    // Sent twice on purpose: the page must not drop a choice because it is already the current
    // one.
    emit light->activated(1);
    emit light->activated(1);
    emit light->activated(-1);
    // Lands at index 2 without a code, so there is nothing to send when it is chosen.
    light->addItem(QStringLiteral("no data"));
    emit light->activated(2);
    emit m_Page->PresetBox()->activated(0);
    emit m_Page->GammaCorrectionBox()->activated(0);
    const QList<Emitted> expected{{"lightmode", {1}, {2}, false},
                                  {"lightmode", {1}, {2}, false},
                                  {"preset", {1}, {5}, false},
                                  {"gammacorrection", {1}, {7}, false}};
    QCOMPARE(m_Emitted, expected);
}

// ---------------------------------------------------------------------------
// Refresh

void TestPictureTab::noTargetState()
{
    // First brings the page into a filled state with the switches on, so the checks below prove a
    // reset and not just the state after construction.
    CProjectorData* record = AddRecord(1, NewProfile());
    SetGain(record, kContrast, 0, 100, 50);
    record->m_PictureMute.SetInt(1);
    record->m_OnScreenMute.SetInt(1);
    record->m_Freeze.SetBool(true);
    Select({1});
    m_Page->UpdateView();
    QVERIFY(m_Page->ContrastSlider()->isEnabled());
    QVERIFY(static_cast<QCheckBoxEx*>(m_Page->FreezeSwitch())->isChecked());

    // The first pass has a selection but an empty layout, the second a layout but no selection.
    // Each alone must be enough to leave the page without a target.
    for (const QList<int>& layouted : {QList<int>{}, QList<int>{1}}) {
        // Nothing laid out, then nothing selected.
        if (layouted.isEmpty())
            Select({1}, {});
        else
            Select({}, layouted);
        // The second pass starts from an already cleared page, so it shows that this state is
        // stable when the selection is missing.
        m_Page->UpdateView();
        for (QComboBoxEx* box :
             {m_Page->LightModeBox(), m_Page->PresetBox(), m_Page->GammaCorrectionBox()})
            QVERIFY(!box->isEnabled());
        for (QWidget* w :
             {m_Page->BlankSwitch(), m_Page->OSDMuteSwitch(), m_Page->FreezeSwitch()}) {
            QVERIFY(!w->isEnabled());
            QVERIFY(!static_cast<QCheckBoxEx*>(w)->isChecked());
        }
        // The four single sliders and the six for white balance must all go back to an empty range
        // at 0.
        QList<AdjustmentSliderWidget*> sliders{
            m_Page->LightAdjustSlider(), m_Page->GammaSettingsSlider(), m_Page->ContrastSlider(),
            m_Page->BrightnessSlider()};
        for (int i = 0; i < 6; ++i)
            sliders << m_Page->WhiteBalanceSlider(i);
        for (AdjustmentSliderWidget* slider : sliders) {
            QVERIFY(!slider->isEnabled());
            QCOMPARE(slider->Minimum(), 0);
            QCOMPARE(slider->Maximum(), 0);
            QCOMPARE(slider->Value(), 0);
        }
        // Clearing the range must not take away the decimal place, which belongs to the slider and
        // not to the projector.
        QCOMPARE(m_Page->GammaSettingsSlider()->Decimals(), 1);
    }
}

void TestPictureTab::oneProjectorShowsItsGains()
{
    CModelProfile* profile = NewProfile();
    CProjectorData* record = AddRecord(1, profile);
    // Has a valid default of 100 besides the current value 80; the slider must show the current
    // one.
    SetGain(record, kLightAdjust, 0, 100, 80, 2, 100, true);
    SetGain(record, kBrightness, -20, 20, -5);
    SetGain(record, 0x3A02, -50, 50, 7);
    // Same limits and value as the gain above but status 0, so the status alone makes the
    // difference between the two sliders.
    SetGain(record, 0x3A01, -50, 50, 7, 0);
    record->m_LampMode.SetInt(0);
    Select({1});
    m_Page->UpdateView();
    AdjustmentSliderWidget* light = m_Page->LightAdjustSlider();
    QVERIFY(light->isEnabled());
    QCOMPARE(light->Minimum(), 0);
    QCOMPARE(light->Maximum(), 100);
    QCOMPARE(light->Value(), 80);
    // The text field must follow a value set by the refresh, not only one set by the user.
    QCOMPARE(light->findChild<QLineEdit*>()->text(), QStringLiteral("80"));
    QCOMPARE(m_Page->BrightnessSlider()->Minimum(), -20);
    QCOMPARE(m_Page->BrightnessSlider()->Value(), -5);
    // Brightness B has status 2, brightness G not.
    QVERIFY(m_Page->WhiteBalanceSlider(5)->isEnabled());
    // Slider 5 belongs to gain 0x3A02 and slider 4 to 0x3A01, as in the rows of
    // whiteBalanceCategory.
    QCOMPARE(m_Page->WhiteBalanceSlider(5)->Value(), 7);
    QVERIFY(!m_Page->WhiteBalanceSlider(4)->isEnabled());
    // The stored current value is 7, but a disabled slider is cleared and doesn't show it.
    QCOMPARE(m_Page->WhiteBalanceSlider(4)->Value(), 0);
    // Without the profile's white-balance function nothing of it is
    // adjustable; light mode 1 disables light adjust.
    profile->ReqRefWhiteBalance = false;
    // The gain for light adjust keeps status 2 and its limits, so the mode alone must switch the
    // slider off.
    record->m_LampMode.SetInt(1);
    m_Page->UpdateView();
    QVERIFY(!m_Page->WhiteBalanceSlider(5)->isEnabled());
    QVERIFY(!light->isEnabled());
    QCOMPARE(light->Maximum(), 0);
    // Setting ranges and values during a refresh must not look like user input, or each refresh
    // would send requests back to the projectors.
    QVERIFY(m_Emitted.isEmpty());
}

void TestPictureTab::lightAdjustNeedsLightModeZeroSoFar_data()
{
    QTest::addColumn<int>("firstMode");
    QTest::addColumn<int>("secondMode");
    QTest::addColumn<bool>("enabled");
    // The order of the selection matters. A first projector in mode 0 enables the slider and a
    // later mode 1 doesn't take that back, but a first one in mode 1 keeps it off even if mode 0
    // follows.
    QTest::newRow("0 then 1") << 0 << 1 << true;
    QTest::newRow("1 then 0") << 1 << 0 << false;
    QTest::newRow("0 then 0") << 0 << 0 << true;
}

void TestPictureTab::lightAdjustNeedsLightModeZeroSoFar()
{
    QFETCH(int, firstMode);
    QFETCH(int, secondMode);
    QFETCH(bool, enabled);
    CModelProfile* profile = NewProfile();
    CProjectorData* first = AddRecord(1, profile);
    CProjectorData* second = AddRecord(2, profile);
    SetGain(first, kLightAdjust, 0, 100, 50);
    SetGain(second, kLightAdjust, 0, 100, 50);
    // Set after SetGain with equal gains for both, so only the modes can decide the result.
    first->m_LampMode.SetInt(firstMode);
    second->m_LampMode.SetInt(secondMode);
    Select({1, 2});
    m_Page->UpdateView();
    QCOMPARE(m_Page->LightAdjustSlider()->isEnabled(), enabled);
    // A disabled slider also has its range cleared, so both checks follow the same flag.
    QCOMPARE(m_Page->LightAdjustSlider()->Maximum(), enabled ? 100 : 0);
}

// Several projectors: a relative slider over the limits of the last one
// that offers light adjust; value 0.
void TestPictureTab::relativeRangeFromTheLastProjector()
{
    CModelProfile* profile = NewProfile();
    SetGain(AddRecord(1, profile), kLightAdjust, 0, 100, 30);
    SetGain(AddRecord(2, profile), kLightAdjust, 0, 200, 150);
    Select({1, 2});
    m_Page->UpdateView();
    AdjustmentSliderWidget* light = m_Page->LightAdjustSlider();
    QVERIFY(light->isEnabled());
    // The limits 0..200 of record 2 give a range of 200 in both directions. The 0..100 of record 1
    // plays no part here; when a value is confirmed, each projector is still held to its own
    // limits.
    QCOMPARE(light->Minimum(), -200);
    QCOMPARE(light->Maximum(), 200);
    // The current values 30 and 150 have no common value to show, so the slider starts at no
    // change.
    QCOMPARE(light->Value(), 0);
    // A difference of 0 shows as an empty field.
    QVERIFY(light->findChild<QLineEdit*>()->text().isEmpty());
}

// Limits 0..100 show as 0.0 to 10.0; the slider confirms the integers.
void TestPictureTab::gammaSettingsInTenths()
{
    // The store and the slider both work in whole tenths; only the text has the decimal point, so
    // 55 is shown as 5.5.
    SetGain(AddRecord(1, NewProfile()), kGammaSettings, 0, 100, 55);
    Select({1});
    m_Page->UpdateView();
    AdjustmentSliderWidget* gamma = m_Page->GammaSettingsSlider();
    QVERIFY(gamma->isEnabled());
    QCOMPARE(gamma->Decimals(), 1);
    QCOMPARE(gamma->Minimum(), 0);
    QCOMPARE(gamma->Maximum(), 100);
    QCOMPARE(gamma->Value(), 55);
    QCOMPARE(gamma->findChild<QLineEdit*>()->text(), QStringLiteral("5.5"));
    // The top of the scale, shown as 10.0, is sent as 100 and not divided.
    emit gamma->ControlConfirmed(100);
    const QList<Emitted> expected{{"gammasettings", {1}, {100}, false}};
    QCOMPARE(m_Emitted, expected);
}

// Two tables sharing code 1: one item, named as in the later projector's
// table, items by code; the current item only while both agree.
void TestPictureTab::lightModeItemsMergeByCode()
{
    // The tables together hold the codes 1 and 4, then 0 and 1. Neither insertion order gives the
    // expected 0, 1, 4, so the items must be sorted by code.
    CModelProfile* early = NewProfile();
    early->m_EcologicalMark->Add(1, QStringLiteral("Eco (early)"), false);
    early->m_EcologicalMark->Add(4, QStringLiteral("Quiet"), false);
    CModelProfile* late = NewProfile();
    late->m_EcologicalMark->Add(0, QStringLiteral("Normal"), false);
    late->m_EcologicalMark->Add(1, QStringLiteral("Eco (late)"), false);
    CProjectorData* first = AddRecord(1, early);
    CProjectorData* second = AddRecord(2, late);
    first->m_LampMode.SetInt(1);
    second->m_LampMode.SetInt(1);
    Select({1, 2});
    m_Page->UpdateView();
    QComboBoxEx* box = m_Page->LightModeBox();
    // Four table entries give three items, because code 1 is shared.
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->itemText(0), QStringLiteral("Normal"));
    QCOMPARE(box->itemText(1), QStringLiteral("Eco (late)"));
    QCOMPARE(box->itemText(2), QStringLiteral("Quiet"));
    QCOMPARE(box->itemData(1).toInt(), 1);
    // Both projectors are in mode 1, and the index is the place in the merged list, which here
    // happens to equal the code.
    QCOMPARE(box->currentIndex(), 1);
    // Different light modes: no current item. Preset and gamma correction
    // are off for several projectors.
    second->m_LampMode.SetInt(0);
    m_Page->UpdateView();
    QCOMPARE(box->currentIndex(), -1);
    QVERIFY(!m_Page->PresetBox()->isEnabled());
    QCOMPARE(m_Page->PresetBox()->currentIndex(), -1);
    QVERIFY(!m_Page->GammaCorrectionBox()->isEnabled());
}

// The controls come from the connected one; the switches are on only when
// every projector is usable and has them on.
void TestPictureTab::disconnectedProjectorUnchecksSwitches()
{
    CModelProfile* profile = NewProfile();
    CProjectorData* on = AddRecord(1, profile);
    CProjectorData* off = AddRecord(2, profile);
    // Both records are set up alike, so what changes later comes only from the connection or
    // standby state of one of them.
    for (CProjectorData* record : {on, off}) {
        record->m_PictureMute.SetInt(1);
        record->m_OnScreenMute.SetInt(1);
        record->m_Freeze.SetBool(true);
        SetGain(record, kLightAdjust, 0, 100, 50);
    }
    Select({1, 2});
    m_Page->UpdateView();
    for (QWidget* w : {m_Page->BlankSwitch(), m_Page->OSDMuteSwitch(), m_Page->FreezeSwitch()})
        QVERIFY(static_cast<QCheckBoxEx*>(w)->isChecked());

    off->m_ConnectionState = 0;
    m_Page->UpdateView();
    for (QWidget* w : {m_Page->BlankSwitch(), m_Page->OSDMuteSwitch(), m_Page->FreezeSwitch()}) {
        // The switches stay enabled because one usable projector is enough to operate them. They
        // are unchecked although both records still store "on".
        QVERIFY(w->isEnabled());
        QVERIFY(!static_cast<QCheckBoxEx*>(w)->isChecked());
    }
    // The controls with ranges and items are filled from the usable record alone.
    QVERIFY(m_Page->LightAdjustSlider()->isEnabled());
    QVERIFY(m_Page->LightModeBox()->isEnabled());

    // In deep sleep a record is not usable either.
    off->m_ConnectionState = 3;
    // Connected again but in standby, so the second way of being unusable is tested apart from the
    // first.
    off->m_PowerSaveStandby.SetBool(true);
    m_Page->UpdateView();
    QVERIFY(!static_cast<QCheckBoxEx*>(m_Page->FreezeSwitch())->isChecked());
    // Both unusable: everything disabled.
    on->m_ConnectionState = 0;
    // Neither record is usable now: one is disconnected and the other is still in standby.
    m_Page->UpdateView();
    QVERIFY(!m_Page->FreezeSwitch()->isEnabled());
    QVERIFY(!m_Page->LightModeBox()->isEnabled());
    QVERIFY(!m_Page->LightAdjustSlider()->isEnabled());
    QVERIFY(m_Emitted.isEmpty());
}

// A refresh with the same merged items leaves each list alone (an open list
// stays as it is); other items rebuild it.
void TestPictureTab::unchangedRefreshKeepsComboBoxes()
{
    CModelProfile* profile = NewProfile();
    profile->m_EcologicalMark->Add(0, QStringLiteral("Normal"), false);
    profile->m_GainPicturePreset->Add(3, QStringLiteral("Cinema"), false);
    CProjectorData* record = AddRecord(1, profile);
    SetGain(record, kPresetGain, 0, 10, 3);
    Select({1});
    m_Page->UpdateView();
    // A role that serves only as a marker on an item. It is lost when the list is rebuilt, so
    // finding it later proves that the item was left alone; it must differ from the roles the page
    // sets itself.
    const int mark = Qt::UserRole + 7;
    for (QComboBoxEx* box : {m_Page->LightModeBox(), m_Page->PresetBox()}) {
        QCOMPARE(box->count(), 1);
        box->setItemData(0, QStringLiteral("kept"), mark);
    }
    QCOMPARE(m_Page->PresetBox()->currentIndex(), 0);
    // Code 5 isn't in the table. The items are the same as before, so only the current item may
    // change, to none.
    record->m_LampMode.SetInt(5);
    m_Page->UpdateView();
    for (QComboBoxEx* box : {m_Page->LightModeBox(), m_Page->PresetBox()})
        QCOMPARE(box->itemData(0, mark).toString(), QStringLiteral("kept"));
    QCOMPARE(m_Page->LightModeBox()->currentIndex(), -1);

    // One more item in the light mode table only. That list is rebuilt and loses its marker, while
    // the preset list must keep its own.
    profile->m_EcologicalMark->Add(2, QStringLiteral("Eco"), false);
    m_Page->UpdateView();
    QCOMPARE(m_Page->LightModeBox()->count(), 2);
    QVERIFY(!m_Page->LightModeBox()->itemData(0, mark).isValid());
    QCOMPARE(m_Page->PresetBox()->itemData(0, mark).toString(), QStringLiteral("kept"));

    // A single projector that is not usable empties the preset list, while
    // the light mode list keeps its items.
    record->m_ConnectionState = 0;
    m_Page->UpdateView();
    // The two boxes treat an unusable projector differently, so they can't share one way of
    // clearing.
    QCOMPARE(m_Page->PresetBox()->count(), 0);
    QCOMPARE(m_Page->LightModeBox()->count(), 2);
    QCOMPARE(m_Page->LightModeBox()->currentIndex(), -1);
}

void TestPictureTab::severalTargetsDisableTheOtherControls()
{
    CModelProfile* profile = NewProfile();
    // Both projectors offer all three gains with status 2 and equal limits, so a disabled slider
    // below is due to the number of targets alone.
    for (int id : {1, 2}) {
        CProjectorData* record = AddRecord(id, profile);
        SetGain(record, kLightAdjust, 0, 100, 50);
        SetGain(record, kContrast, 0, 100, 50);
        SetGain(record, kGammaSettings, 0, 100, 50);
    }
    Select({1});
    m_Page->UpdateView();
    QVERIFY(m_Page->ContrastSlider()->isEnabled());
    QVERIFY(m_Page->GammaSettingsSlider()->isEnabled());
    Select({1, 2});
    m_Page->UpdateView();
    // Of the three sliders only this one works with several targets; the others are disabled and
    // cleared.
    QVERIFY(m_Page->LightAdjustSlider()->isEnabled());
    for (AdjustmentSliderWidget* slider :
         {m_Page->ContrastSlider(), m_Page->GammaSettingsSlider()}) {
        QVERIFY(!slider->isEnabled());
        QCOMPARE(slider->Maximum(), 0);
    }
    // Back to one: absolute again.
    Select({2});
    m_Page->UpdateView();
    // The relative range would start at -100. Value and text must also return to the current 50,
    // after the difference had been shown as 0.
    QCOMPARE(m_Page->LightAdjustSlider()->Minimum(), 0);
    QCOMPARE(m_Page->LightAdjustSlider()->Value(), 50);
    QCOMPARE(m_Page->LightAdjustSlider()->findChild<QLineEdit*>()->text(), QStringLiteral("50"));
}

// The first show with a design style applies it; later shows do not.
void TestPictureTab::stylesOnceAtTheFirstShow()
{
    CDesignStyle style;
    // The path is put together at compile time from a macro that must be defined as a string
    // literal.
    QVERIFY(style.Load(QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/DesignStyle.xml")));
    // With an empty style text the comparison after the first show would pass even if nothing had
    // been applied.
    QVERIFY(!style[CDesignStyle::CmnLabelStyle].isEmpty());
    m_Page->SetDesignStyle(&style);
    auto* label = m_Page->findChild<QLabel*>(QStringLiteral("labelFreeze"));
    QVERIFY(label);
    // Setting the style only stores it; the labels must wait for the first show.
    QVERIFY(label->styleSheet().isEmpty());
    m_Page->show();
    QVERIFY(m_Page->IsStyled());
    QCOMPARE(label->styleSheet(), style[CDesignStyle::CmnLabelStyle]);
    QVERIFY(m_Page->hasMouseTracking());
    // Clears the sheet by hand, so a second application of the style at the next show would become
    // visible.
    label->setStyleSheet(QString());
    m_Page->hide();
    m_Page->show();
    QVERIFY(label->styleSheet().isEmpty());

    // Without a design style the first show leaves the toolkit's look.
    PictureTabWidget plain;
    plain.show();
    QVERIFY(plain.findChild<QLabel*>(QStringLiteral("labelFreeze"))->styleSheet().isEmpty());
}

// Creates the application object for the widgets and runs the slots; the moc output below is
// needed because the test class is defined in this source file.
QTEST_MAIN(TestPictureTab)
#include "tst_picturetab.moc"
