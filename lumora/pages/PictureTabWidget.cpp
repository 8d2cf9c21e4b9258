/*
 * Turns slider confirmations, switch clicks and combo box choices into request signals for the
 * selected projectors, and redraws those controls from the projectors' records. UpdateView walks
 * the selected records, merges their values and works out what can be adjusted, then fills the
 * controls; the handlers read the selection afresh when the user acts and keep nothing from the
 * refresh. Both sides must agree on one rule: with one record a slider holds an absolute value,
 * with several a difference, which ConfirmSlider turns into a value for each projector. The item
 * maps kept between refreshes let the combo boxes be refilled only when their choices change.
 */
#include "pages/PictureTabWidget.h"

#include "base/ConnectionState.h"
#include "base/GainId.h"
#include "ui_PictureTabWidget.h"

#include <QLabel>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QShowEvent>

#include "base/ExceptionLog.h"
#include "model/CodeNameEntry.h"
#include "model/CodeNameMap.h"
#include "model/GainInfo.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"
#include "store/LumoraData.h"
#include "widgets/AdjustmentSliderWidget.h"
#include "widgets/DesignStyle.h"
#include "widgets/QCheckBoxEx.h"
#include "widgets/QComboBoxEx.h"

namespace {

// Gain ids of the page's sliders and combo boxes.
constexpr int kGainBrightness = Gain::Id(Gain::Brightness);
constexpr int kGainContrast = Gain::Id(Gain::Contrast);
constexpr int kGainGammaCorrection = Gain::Id(Gain::GammaCorrection);
// These sub-codes do not follow the order of kWhiteBalanceGains, which puts the contrast gains
// first: index 0 there has sub-code 3, and index 3 has sub-code 0. An index into that array must
// therefore not be sent as a category.
constexpr int kGainBrightnessR = Gain::Id(Gain::RefWhiteBalance, 0);
constexpr int kGainBrightnessG = Gain::Id(Gain::RefWhiteBalance, 1);
constexpr int kGainBrightnessB = Gain::Id(Gain::RefWhiteBalance, 2);
constexpr int kGainContrastR = Gain::Id(Gain::RefWhiteBalance, 3);
constexpr int kGainContrastG = Gain::Id(Gain::RefWhiteBalance, 4);
constexpr int kGainContrastB = Gain::Id(Gain::RefWhiteBalance, 5);
constexpr int kGainLightAdjust = Gain::Id(Gain::LightAdjust);
constexpr int kGainGammaSettings = Gain::Id(Gain::GammaSettings);
// The white-balance category of a request is the gain's sub-code.
constexpr int kWhiteBalanceGains[6] = {kGainContrastR,   kGainContrastG,   kGainContrastB,
                                       kGainBrightnessR, kGainBrightnessG, kGainBrightnessB};

// The one status under which a gain can enable its control; with any other value the gain counts
// like a missing one.
constexpr int kStatusAdjustable = 2;

// Connected and not in power-save standby. The record must not be null, which holds for the pairs
// from GetSelectedProjectors. UpdateView takes neither values nor combo box items from a record
// that fails this test.
bool IsUsable(const CProjectorData* record)
{
    return record->m_ConnectionState == ConnectionConnected &&
           !record->m_PowerSaveStandby.GetBool();
}

// Accepts null, so the result of a gain lookup can be passed in without a check of its own.
bool IsAdjustable(const CGainInfo* gain)
{
    return gain && gain->m_Status.GetInt() == kStatusAdjustable;
}

// The value common to every record so far: the first sets it, a later
// different one makes it -1.
void Merge(bool* seen, int* common, int value)
{
    // The flag tells "nothing merged yet" from "values differ", since both leave -1 in the result.
    // Values 3, 3, 5 give 3, 3, -1, and a further 5 leaves it at -1. The combo boxes show -1 as no
    // choice.
    if (!*seen) {
        *seen = true;
        *common = value;
    } else if (*common != value) {
        *common = -1;
    }
}

} // namespace

// Moves a value by a difference and keeps it within the limits. With limits 0 to 100, a current
// value of 80 and a difference of 50 give 130 and so 100; a difference of -100 gives -20 and so 0.
int ClampedPictureValue(int current, int difference, int lower, int upper)
{
    // Added in 64 bits, because two ints near their extremes would overflow before the limits
    // could be applied.
    const long long value = static_cast<long long>(current) + difference;
    if (value > upper)
        return upper;
    if (value < lower)
        return lower;
    return static_cast<int>(value);
}

PictureTabWidget::PictureTabWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    try {
        ui = new Ui::PictureTabWidget;
        // The generated setupUi also connects by name, which is how the on_<object>_<signal> slots
        // below are reached; there is no explicit connect for them. Renaming a widget in the form
        // or a slot here breaks that tie without a compile error.
        ui->setupUi(this);
        // One row per slider with its three handlers as member pointers, so the loop below wires
        // all of them alike. A slider added to the form needs a row here, or its confirmations
        // reach no handler.
        struct SliderSlots
        {
            AdjustmentSliderWidget* slider;
            void (PictureTabWidget::*changed)(int);
            void (PictureTabWidget::*canceled)(int);
            void (PictureTabWidget::*confirmed)(int);
        };
        const SliderSlots sliders[] = {
            {ui->widgetLightAdjust, &PictureTabWidget::OnLightAdjustValueChanged,
             &PictureTabWidget::OnLightAdjustControlCanceled,
             &PictureTabWidget::OnLightAdjustControlConfirmed},
            {ui->widgetGammaSettings, &PictureTabWidget::OnGammaSettingsValueChanged,
             &PictureTabWidget::OnGammaSettingsControlCanceled,
             &PictureTabWidget::OnGammaSettingsControlConfirmed},
            {ui->widgetContrast, &PictureTabWidget::OnContrastValueChanged,
             &PictureTabWidget::OnContrastControlCanceled,
             &PictureTabWidget::OnContrastControlConfirmed},
            {ui->widgetBrightness, &PictureTabWidget::OnBrightnessValueChanged,
             &PictureTabWidget::OnBrightnessControlCanceled,
             &PictureTabWidget::OnBrightnessControlConfirmed},
            {ui->widgetContrastR, &PictureTabWidget::OnContrastRValueChanged,
             &PictureTabWidget::OnContrastRControlCanceled,
             &PictureTabWidget::OnContrastRControlConfirmed},
            {ui->widgetContrastG, &PictureTabWidget::OnContrastGValueChanged,
             &PictureTabWidget::OnContrastGControlCanceled,
             &PictureTabWidget::OnContrastGControlConfirmed},
            {ui->widgetContrastB, &PictureTabWidget::OnContrastBValueChanged,
             &PictureTabWidget::OnContrastBControlCanceled,
             &PictureTabWidget::OnContrastBControlConfirmed},
            {ui->widgetBrightnessR, &PictureTabWidget::OnBrightnessRValueChanged,
             &PictureTabWidget::OnBrightnessRControlCanceled,
             &PictureTabWidget::OnBrightnessRControlConfirmed},
            {ui->widgetBrightnessG, &PictureTabWidget::OnBrightnessGValueChanged,
             &PictureTabWidget::OnBrightnessGControlCanceled,
             &PictureTabWidget::OnBrightnessGControlConfirmed},
            {ui->widgetBrightnessB, &PictureTabWidget::OnBrightnessBValueChanged,
             &PictureTabWidget::OnBrightnessBControlCanceled,
             &PictureTabWidget::OnBrightnessBControlConfirmed},
        };
        for (const SliderSlots& row : sliders) {
            connect(row.slider, &AdjustmentSliderWidget::CurrentValueChanged, this, row.changed);
            connect(row.slider, &AdjustmentSliderWidget::ControlCanceled, this, row.canceled);
            connect(row.slider, &AdjustmentSliderWidget::ControlConfirmed, this, row.confirmed);
        }
    } LUMORA_CATCH_LOG_RETHROW
}

// Frees only the structure of widget pointers. The widgets are children of this page and are
// deleted by the QWidget base afterwards.
PictureTabWidget::~PictureTabWidget()
{
    delete ui;
}

AdjustmentSliderWidget* PictureTabWidget::LightAdjustSlider() const
{
    return ui->widgetLightAdjust;
}

AdjustmentSliderWidget* PictureTabWidget::GammaSettingsSlider() const
{
    return ui->widgetGammaSettings;
}

AdjustmentSliderWidget* PictureTabWidget::ContrastSlider() const
{
    return ui->widgetContrast;
}

AdjustmentSliderWidget* PictureTabWidget::BrightnessSlider() const
{
    return ui->widgetBrightness;
}

// Indexes 0 to 2 are the contrast sliders and 3 to 5 the brightness ones, the order of
// kWhiteBalanceGains; an index outside 0 to 5 gives null.
AdjustmentSliderWidget* PictureTabWidget::WhiteBalanceSlider(int index) const
{
    AdjustmentSliderWidget* const sliders[6] = {ui->widgetContrastR,   ui->widgetContrastG,
                                                ui->widgetContrastB,   ui->widgetBrightnessR,
                                                ui->widgetBrightnessG, ui->widgetBrightnessB};
    return index >= 0 && index < 6 ? sliders[index] : nullptr;
}

QComboBoxEx* PictureTabWidget::LightModeBox() const
{
    return ui->comboBoxLightMode;
}

QComboBoxEx* PictureTabWidget::PresetBox() const
{
    return ui->comboBoxPreset;
}

QComboBoxEx* PictureTabWidget::GammaCorrectionBox() const
{
    return ui->comboBoxGammaCorrection;
}

QWidget* PictureTabWidget::BlankSwitch() const
{
    return ui->checkBoxBlank;
}

QWidget* PictureTabWidget::OSDMuteSwitch() const
{
    return ui->checkBoxOSDMute;
}

QWidget* PictureTabWidget::FreezeSwitch() const
{
    return ui->checkBoxFreeze;
}

// ---------------------------------------------------------------------------
// Targets

QList<int> PictureTabWidget::GetSelectedProjectorIds() const
{
    // Ids of the projector entries (kind 0) in selection order. Unlike GetSelectedProjectors this
    // asks for no record, so an id stays in the list even when the store has none for it. Without
    // a store or a selection the list is empty, and the switch and combo box handlers emit it all
    // the same.
    QList<int> ids;
    if (!m_pData)
        return ids;
    for (const PJ_LIST_SELECTION_INFO& entry : m_pData->m_ProjectorListSelection) {
        if (entry.kind == 0)
            ids << entry.id;
    }
    return ids;
}

QList<QPair<int, CProjectorData*>> PictureTabWidget::GetSelectedProjectors() const
{
    // One list of (id, record) pairs, so that an entry whose record is
    // missing (a projector deleted while still selected) drops out of both
    // at once and every later projector keeps its own record.
    QList<QPair<int, CProjectorData*>> targets;
    // An empty layout list counts as no target even if entries are still selected, so UpdateView
    // then blanks the page and ConfirmSlider sends nothing.
    if (!m_pData || m_pData->m_LayoutedProjectors.isEmpty())
        return targets;
    for (const PJ_LIST_SELECTION_INFO& entry : m_pData->m_ProjectorListSelection) {
        if (entry.kind != 0)
            continue;
        if (CProjectorData* record = m_pData->GetProjector(entry.id))
            targets << qMakePair(entry.id, record);
    }
    return targets;
}

// ---------------------------------------------------------------------------
// Events

void PictureTabWidget::showEvent(QShowEvent* event)
{
    LumoraSubWidget::showEvent(event);
    // Styling happens at the first show only. The store and the design style have to be set before
    // it, because a later show does not come back to ApplyStyles.
    if (m_bStyled)
        return;
    ApplyStyles();
    m_bStyled = true;
    setMouseTracking(true);
}

// The page paints nothing itself; what is seen comes from the central widget and its children.
void PictureTabWidget::paintEvent(QPaintEvent*)
{
}

void PictureTabWidget::resizeEvent(QResizeEvent* event)
{
    LumoraSubWidget::resizeEvent(event);
    // The central widget is kept at the full size of the page by hand, so that its background
    // covers all of it.
    ui->centralWidget->resize(event->size());
}

void PictureTabWidget::ApplyStyles()
{
    if (!m_pDesignStyle)
        return;
    const CDesignStyle& style = *m_pDesignStyle;
    ApplyLanguageFont();
    ui->centralWidget->setStyleSheet(style[CDesignStyle::CmnCentralBackgroundStyleSheet]);
    // Only the labels directly on the central widget are taken. A recursive search would also
    // restyle any label inside the sliders and other composite widgets.
    for (QLabel* label :
         ui->centralWidget->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        label->setStyleSheet(style[CDesignStyle::CmnLabelStyle]);
    for (QCheckBoxEx* box : {ui->checkBoxBlank, ui->checkBoxOSDMute, ui->checkBoxFreeze}) {
        box->SetStyleSheets(style[CDesignStyle::CmnCheckBoxToggleSwitchStyleSheet],
                            style[CDesignStyle::CmnCheckBoxToggleSwitchStyleSheetFocused]);
        box->SetArrowKeySwitch(true);
    }
    AdjustmentSliderWidget* const sliders[] = {
        ui->widgetLightAdjust, ui->widgetGammaSettings, ui->widgetContrast,  ui->widgetBrightness,
        ui->widgetContrastR,   ui->widgetContrastG,     ui->widgetContrastB, ui->widgetBrightnessR,
        ui->widgetBrightnessG, ui->widgetBrightnessB};
    // The step buttons take the design's disabled sheets when disabled: in
    // the hover sheet a disabled button would look as if it were under the
    // mouse.
    for (AdjustmentSliderWidget* slider : sliders) {
        slider->SetLeftButtonStyleSheets(style[CDesignStyle::PictureButtonLeftStyle],
                                         style[CDesignStyle::PictureButtonLeftPressedStyle],
                                         style[CDesignStyle::PictureButtonLeftFocusedStyle],
                                         style[CDesignStyle::PictureButtonLeftFloatingStyle],
                                         style[CDesignStyle::PictureButtonLeftDisabledStyle],
                                         style[CDesignStyle::PictureButtonLeftHighLightSytle]);
        slider->SetRightButtonStyleSheets(style[CDesignStyle::PictureButtonRightStyle],
                                          style[CDesignStyle::PictureButtonRightPressedStyle],
                                          style[CDesignStyle::PictureButtonRightFocusedStyle],
                                          style[CDesignStyle::PictureButtonRightFloatingStyle],
                                          style[CDesignStyle::PictureButtonRightDisabledStyle],
                                          style[CDesignStyle::PictureButtonRightHighLightSytle]);
        slider->SetLineEditStyleSheets(style[CDesignStyle::CmnTextboxStyleSheet],
                                       style[CDesignStyle::CmnTextboxStyleSheet]);
        slider->SetSliderStyleSheets(style[CDesignStyle::PictureSliderStyle],
                                     style[CDesignStyle::PictureSliderStyle],
                                     style[CDesignStyle::PictureSliderCenterStyle],
                                     style[CDesignStyle::PictureSliderCenterStyle]);
        slider->SetRelativeMode(false);
    }
    for (QComboBoxEx* box :
         {ui->comboBoxLightMode, ui->comboBoxPreset, ui->comboBoxGammaCorrection})
        box->SetStyleSheets(style[CDesignStyle::CmnComboboxStyleSheet],
                            style[CDesignStyle::CmnComboboxStyleSheetFocused],
                            style[CDesignStyle::CmnComboboxStyleSheetDisable]);
}

// ---------------------------------------------------------------------------
// Actions

void PictureTabWidget::ConfirmSlider(int gainId, int value, const SliderEmit& send)
{
    // Shared by the slider handlers; send emits the signal that belongs to the slider. The records
    // are looked up at the moment of confirming, so a projector removed since the last refresh is
    // no longer counted when choosing between absolute value and difference.
    const QList<QPair<int, CProjectorData*>> targets = GetSelectedProjectors();
    if (targets.isEmpty())
        return;
    // This test has to match the one for a single target in UpdateView. If the two differed, a
    // difference would be sent as an absolute value or the other way round.
    if (targets.size() == 1) {
        QList<int> ids = GetSelectedProjectorIds();
        send(&ids, value);
        return;
    }
    // Several projectors: the value is a difference, and each gets its own
    // current value moved by it, within its own limits.
    for (const auto& target : targets) {
        // Each projector gets a request of its own, because the resulting values differ. With
        // limits 0 to 100 and a difference of 20, projectors at 50 and 90 are sent 70 and 100. A
        // projector without this gain is left out, since there is no current value to start from.
        const CGainInfo* gain = target.second->GetGainInfo(gainId);
        if (!gain)
            continue;
        QList<int> ids{target.first};
        send(&ids, ClampedPictureValue(gain->m_Current.GetInt(), value, gain->m_LowerLimit.GetInt(),
                                       gain->m_UpperLimit.GetInt()));
    }
}

// The handlers for changed and canceled values do nothing, so moving a slider or giving up a
// change sends no request; only a confirmation does.
void PictureTabWidget::OnLightAdjustValueChanged(int)
{
}

void PictureTabWidget::OnGammaSettingsValueChanged(int)
{
}

void PictureTabWidget::OnContrastValueChanged(int)
{
}

void PictureTabWidget::OnBrightnessValueChanged(int)
{
}

void PictureTabWidget::OnContrastRValueChanged(int)
{
}

void PictureTabWidget::OnContrastGValueChanged(int)
{
}

void PictureTabWidget::OnContrastBValueChanged(int)
{
}

void PictureTabWidget::OnBrightnessRValueChanged(int)
{
}

void PictureTabWidget::OnBrightnessGValueChanged(int)
{
}

void PictureTabWidget::OnBrightnessBValueChanged(int)
{
}

void PictureTabWidget::OnLightAdjustControlCanceled(int)
{
}

void PictureTabWidget::OnGammaSettingsControlCanceled(int)
{
}

void PictureTabWidget::OnContrastControlCanceled(int)
{
}

void PictureTabWidget::OnBrightnessControlCanceled(int)
{
}

void PictureTabWidget::OnContrastRControlCanceled(int)
{
}

void PictureTabWidget::OnContrastGControlCanceled(int)
{
}

void PictureTabWidget::OnContrastBControlCanceled(int)
{
}

void PictureTabWidget::OnBrightnessRControlCanceled(int)
{
}

void PictureTabWidget::OnBrightnessGControlCanceled(int)
{
}

void PictureTabWidget::OnBrightnessBControlCanceled(int)
{
}

// The relative flag is false here and in the other confirm handlers, even with several projectors
// selected: ConfirmSlider has already turned the difference into an absolute value, and a true
// flag would have it applied a second time.
void PictureTabWidget::OnLightAdjustControlConfirmed(int value)
{
    ConfirmSlider(kGainLightAdjust, value, [this](QList<int>* targets, int v) {
        emit PJSetGainLightAdjustRequest(targets, v, false);
    });
}

// The value goes out as the slider delivers it. The division by ten in ShowGain concerns the
// slider's range and has no counterpart here.
void PictureTabWidget::OnGammaSettingsControlConfirmed(int value)
{
    ConfirmSlider(kGainGammaSettings, value, [this](QList<int>* targets, int v) {
        emit PJSetGainGammaSettingsRequest(targets, v, false);
    });
}

void PictureTabWidget::OnContrastControlConfirmed(int value)
{
    ConfirmSlider(kGainContrast, value, [this](QList<int>* targets, int v) {
        emit PJSetGainContrastRequest(targets, v, false);
    });
}

void PictureTabWidget::OnBrightnessControlConfirmed(int value)
{
    ConfirmSlider(kGainBrightness, value, [this](QList<int>* targets, int v) {
        emit PJSetGainBrightnessRequest(targets, v, false);
    });
}

// The low byte of the gain id is the sub-code, used as the request's category: 3, 4 and 5 for the
// contrast handlers, 0, 1 and 2 for the brightness ones. The full id goes to ConfirmSlider, which
// needs it to find each projector's current value and limits.
void PictureTabWidget::OnContrastRControlConfirmed(int value)
{
    ConfirmSlider(kGainContrastR, value, [this](QList<int>* targets, int v) {
        emit PJSetGainRefWhiteBalAdjustRequest(targets, kGainContrastR & 0xFF, v, false);
    });
}

void PictureTabWidget::OnContrastGControlConfirmed(int value)
{
    ConfirmSlider(kGainContrastG, value, [this](QList<int>* targets, int v) {
        emit PJSetGainRefWhiteBalAdjustRequest(targets, kGainContrastG & 0xFF, v, false);
    });
}

void PictureTabWidget::OnContrastBControlConfirmed(int value)
{
    ConfirmSlider(kGainContrastB, value, [this](QList<int>* targets, int v) {
        emit PJSetGainRefWhiteBalAdjustRequest(targets, kGainContrastB & 0xFF, v, false);
    });
}

void PictureTabWidget::OnBrightnessRControlConfirmed(int value)
{
    ConfirmSlider(kGainBrightnessR, value, [this](QList<int>* targets, int v) {
        emit PJSetGainRefWhiteBalAdjustRequest(targets, kGainBrightnessR & 0xFF, v, false);
    });
}

void PictureTabWidget::OnBrightnessGControlConfirmed(int value)
{
    ConfirmSlider(kGainBrightnessG, value, [this](QList<int>* targets, int v) {
        emit PJSetGainRefWhiteBalAdjustRequest(targets, kGainBrightnessG & 0xFF, v, false);
    });
}

void PictureTabWidget::OnBrightnessBControlConfirmed(int value)
{
    ConfirmSlider(kGainBrightnessB, value, [this](QList<int>* targets, int v) {
        emit PJSetGainRefWhiteBalAdjustRequest(targets, kGainBrightnessB & 0xFF, v, false);
    });
}

// The clicked signal follows a user's click and not setChecked, so the updates that UpdateView
// makes to the switches send no request. The list can live on the stack because it is used only
// until the emit returns.
void PictureTabWidget::on_checkBoxBlank_clicked(bool checked)
{
    QList<int> ids = GetSelectedProjectorIds();
    emit PJSetPictureBlankRequest(&ids, checked ? 1 : 0);
}

void PictureTabWidget::on_checkBoxOSDMute_clicked(bool checked)
{
    QList<int> ids = GetSelectedProjectorIds();
    emit PJSetOSDMuteRequest(&ids, checked ? 1 : 0);
}

// Freeze has its own codes, 1 for on and 2 for off, where the other two switches send 1 and 0.
void PictureTabWidget::on_checkBoxFreeze_clicked(bool checked)
{
    QList<int> ids = GetSelectedProjectorIds();
    emit PJSetFreezeRequest(&ids, checked ? 1 : 2);
}

// Gives the code stored with a row, which is what the requests carry, not the row number. It
// returns false for an index outside the box, a row without data or data that is not a number, and
// the callers then send nothing. The result in code may be used only after true, since a failed
// conversion writes 0 there.
bool PictureTabWidget::ItemCode(QComboBoxEx* box, int index, int* code)
{
    if (index < 0 || index >= box->count())
        return false;
    const QVariant data = box->itemData(index, Qt::UserRole);
    if (!data.isValid())
        return false;
    bool ok = false;
    *code = data.toInt(&ok);
    return ok;
}

// Like clicked, activated comes only from a user's choice. The setCurrentIndex calls of a refresh
// do not raise it, so showing a projector's mode does not send that mode back to it.
void PictureTabWidget::on_comboBoxLightMode_activated(int index)
{
    int code = 0;
    if (!ItemCode(ui->comboBoxLightMode, index, &code))
        return;
    QList<int> ids = GetSelectedProjectorIds();
    emit PJSetLightModeRequest(&ids, code);
}

void PictureTabWidget::on_comboBoxPreset_activated(int index)
{
    int code = 0;
    if (!ItemCode(ui->comboBoxPreset, index, &code))
        return;
    QList<int> ids = GetSelectedProjectorIds();
    emit PJSetGainPresetRequest(&ids, code);
}

void PictureTabWidget::on_comboBoxGammaCorrection_activated(int index)
{
    int code = 0;
    if (!ItemCode(ui->comboBoxGammaCorrection, index, &code))
        return;
    QList<int> ids = GetSelectedProjectorIds();
    emit PJSetGainGammaCorrectionRequest(&ids, code);
}

// ---------------------------------------------------------------------------
// Refresh

void PictureTabWidget::MergeItems(Items* items, const CCodeNameMap* table)
{
    // A profile may have no table for this item; it then adds no rows.
    if (!table)
        return;
    // By code: a later projector's entry replaces an earlier one's.
    for (const CCodeNameEntry* entry : table->Entries()) {
        if (entry)
            items->insert(entry->m_nCode, entry);
    }
}

// Fills the box only if the items differ from those in shown, the set it was last filled with. The
// sets hold entry pointers, so equal codes from another profile's table count as a change and
// refill the box. The current row is set on each call, whether or not the rows were rebuilt.
void PictureTabWidget::LoadComboBox(QComboBoxEx* box, const Items& items, Items* shown, int value)
{
    if (items != *shown) {
        box->clear();
        for (const CCodeNameEntry* entry : items)
            box->addItem(entry->m_strName, entry->m_nCode);
        *shown = items;
    }
    // A negative value, meaning mixed or unknown, clears the choice. A code that is not among the
    // rows does the same, because findData then returns -1.
    box->setCurrentIndex(value < 0 ? -1 : box->findData(value, Qt::UserRole));
}

void PictureTabWidget::ShowGain(AdjustmentSliderWidget* slider, const CProjectorData* record,
                                int gainId, bool tenths)
{
    const CGainInfo* gain = record->GetGainInfo(gainId);
    // A record without this gain shows the same zeroed slider as no target at all.
    if (!gain) {
        ClearSlider(slider);
        return;
    }
    const int lower = gain->m_LowerLimit.GetInt();
    const int upper = gain->m_UpperLimit.GetInt();
    if (tenths) {
        // Limits are stored in tenths for this kind of slider: raw limits of -30 and 30 become a
        // range of -3.0 to 3.0. The default and the current value below are passed on undivided.
        slider->SetRangeF(lower / 10.0, upper / 10.0, 1);
    } else {
        slider->SetMinimum(lower);
        slider->SetMaximum(upper);
    }
    // The default is marked as a usable reference only if its validity flag is exactly 1.
    slider->SetReferenceValue(gain->m_Default.GetInt(), gain->m_DefaultValid.GetInt() == 1);
    if (!tenths)
        slider->UpdateControls();
    slider->SetValue(gain->m_Current.GetInt());
    // The light adjust slider may still be in relative mode from a refresh with several
    // projectors, so absolute mode is restored here.
    slider->SetRelativeMode(false);
    slider->UpdateControls();
}

// Collapses the slider to the range 0 to 0 at value 0. It changes neither the enabled state nor
// the relative mode: callers set the first themselves, and ShowGain restores the second.
void PictureTabWidget::ClearSlider(AdjustmentSliderWidget* slider)
{
    slider->SetMinimum(0);
    slider->SetMaximum(0);
    slider->SetReferenceValue(0, true);
    slider->SetValue(0);
    slider->UpdateControls();
}

// The combo boxes are only disabled. Their rows and remembered item sets stay together, so
// selecting projectors with the same choices again needs no refill.
void PictureTabWidget::ShowNoTarget()
{
    for (QComboBoxEx* box :
         {ui->comboBoxLightMode, ui->comboBoxPreset, ui->comboBoxGammaCorrection})
        box->setEnabled(false);
    for (QCheckBoxEx* box : {ui->checkBoxBlank, ui->checkBoxOSDMute, ui->checkBoxFreeze}) {
        box->setEnabled(false);
        box->setChecked(false);
    }
    // This slider gets its range in fractional form elsewhere, so it is zeroed in that form too,
    // before the clearing common to all sliders.
    ui->widgetGammaSettings->SetRangeF(0, 0, 1);
    AdjustmentSliderWidget* const sliders[] = {
        ui->widgetLightAdjust, ui->widgetGammaSettings, ui->widgetContrast,  ui->widgetBrightness,
        ui->widgetContrastR,   ui->widgetContrastG,     ui->widgetContrastB, ui->widgetBrightnessR,
        ui->widgetBrightnessG, ui->widgetBrightnessB};
    for (AdjustmentSliderWidget* slider : sliders) {
        slider->SetControlsEnabled(false);
        ClearSlider(slider);
    }
}

// Works in two steps, first gathering from the records, then setting the controls. Without targets
// the page is blanked; with one target it shows that projector's values; with several it offers
// the light mode, the three switches and light adjust as a difference.
void PictureTabWidget::UpdateView()
{
    const QList<QPair<int, CProjectorData*>> targets = GetSelectedProjectors();
    if (targets.isEmpty()) {
        ShowNoTarget();
        return;
    }

    bool anyUsable = false;
    Items lightModeItems;
    Items presetItems;
    Items gammaCorrectionItems;
    bool lightModeSeen = false, presetSeen = false, gammaCorrectionSeen = false;
    int lightMode = -1, preset = -1, gammaCorrection = -1;
    // These start true and can only fall to false, so a switch shows on only if it is on for each
    // target. Two blanked projectors and a third in standby give off, as an unusable record clears
    // all three.
    bool blankOn = true, osdMuteOn = true, freezeOn = true;
    bool presetAdjustable = false, gammaCorrectionAdjustable = false;
    bool lightAdjustable = false, gammaSettingsAdjustable = false;
    bool contrastAdjustable = false, brightnessAdjustable = false;
    bool whiteBalanceAdjustable[6] = {};
    // The last usable record that offers light adjust: its limits give the
    // relative range for several projectors.
    const CProjectorData* lightRecord = nullptr;

    for (const auto& target : targets) {
        const CProjectorData* record = target.second;
        if (!IsUsable(record)) {
            blankOn = osdMuteOn = freezeOn = false;
            continue;
        }
        const CModelProfile* profile = record->m_ModelProfile;
        if (profile)
            MergeItems(&lightModeItems, profile->m_EcologicalMark);
        // Merged even when the record has no model profile; in that case it adds a value but no
        // rows to the box.
        Merge(&lightModeSeen, &lightMode, record->m_LampMode.GetInt());

        if (profile && profile->ReqPicturePreset) {
            MergeItems(&presetItems, profile->m_GainPicturePreset);
            // The flag becomes true as soon as one usable record has the gain in adjustable
            // status, and later records cannot clear it. The other adjustable flags but light
            // adjust's are gathered the same way.
            const CGainInfo* gain = record->GetPicturePresetGainInfo();
            if (gain)
                Merge(&presetSeen, &preset, gain->m_Current.GetInt());
            presetAdjustable = presetAdjustable || IsAdjustable(gain);
        }
        if (profile && profile->ReqVideoModeGamma) {
            MergeItems(&gammaCorrectionItems, profile->m_GainVideoModeGamma);
            const CGainInfo* gain = record->GetGainInfo(kGainGammaCorrection);
            if (gain)
                Merge(&gammaCorrectionSeen, &gammaCorrection, gain->m_Current.GetInt());
            gammaCorrectionAdjustable = gammaCorrectionAdjustable || IsAdjustable(gain);
        }

        if (blankOn)
            blankOn = record->m_PictureMute.GetInt() == 1;
        if (osdMuteOn)
            osdMuteOn = record->m_OnScreenMute.GetInt() == 1;
        if (freezeOn)
            freezeOn = record->m_Freeze.GetBool();

        // Light adjust needs light mode 0 common to every usable record so
        // far; once enabled it stays so for this refresh.
        if (profile && profile->ReqLightAdjust) {
            lightRecord = record;
            if (!lightAdjustable && lightMode == 0)
                lightAdjustable = IsAdjustable(record->GetGainInfo(kGainLightAdjust));
        }
        if (profile && profile->ReqGainGamma)
            gammaSettingsAdjustable =
                gammaSettingsAdjustable || IsAdjustable(record->GetGainInfo(kGainGammaSettings));
        if (profile && profile->ReqGainPicture) {
            contrastAdjustable =
                contrastAdjustable || IsAdjustable(record->GetGainInfo(kGainContrast));
            brightnessAdjustable =
                brightnessAdjustable || IsAdjustable(record->GetGainInfo(kGainBrightness));
        }
        if (profile && profile->ReqRefWhiteBalance) {
            for (int i = 0; i < 6; ++i)
                whiteBalanceAdjustable[i] =
                    whiteBalanceAdjustable[i] ||
                    IsAdjustable(record->GetGainInfo(kWhiteBalanceGains[i]));
        }
        anyUsable = true;
    }

    ui->comboBoxLightMode->setEnabled(anyUsable);
    if (anyUsable) {
        LoadComboBox(ui->comboBoxLightMode, lightModeItems, &m_LightModeItems, lightMode);
    } else {
        ui->comboBoxLightMode->setCurrentIndex(-1);
        // With no usable target no items were gathered, so this stores an empty set. The next
        // refresh that finds items sees a difference and fills the box anew.
        m_LightModeItems = lightModeItems;
    }

    // Counts all targets with a record, usable or not. Two selected projectors of which one is in
    // standby still take the path for several, as they do in ConfirmSlider.
    const bool single = targets.size() == 1;
    if (single) {
        ui->comboBoxPreset->setEnabled(presetAdjustable);
        // The rows are loaded even when the preset cannot be changed; -1 then leaves the disabled
        // box without a choice.
        LoadComboBox(ui->comboBoxPreset, presetItems, &m_PresetItems,
                     presetAdjustable ? preset : -1);
        ui->comboBoxGammaCorrection->setEnabled(gammaCorrectionAdjustable);
        LoadComboBox(ui->comboBoxGammaCorrection, gammaCorrectionItems, &m_GammaCorrectionItems,
                     gammaCorrectionAdjustable ? gammaCorrection : -1);
    } else {
        // Rows and remembered sets stay as they are, so LoadComboBox can still compare correctly
        // when a single projector is selected again.
        for (QComboBoxEx* box : {ui->comboBoxPreset, ui->comboBoxGammaCorrection}) {
            box->setEnabled(false);
            box->setCurrentIndex(-1);
        }
    }

    const struct
    {
        QCheckBoxEx* box;
        bool on;
    } switches[] = {{ui->checkBoxBlank, blankOn},
                    {ui->checkBoxOSDMute, osdMuteOn},
                    {ui->checkBoxFreeze, freezeOn}};
    for (const auto& row : switches) {
        row.box->setEnabled(anyUsable);
        // With no usable target the switches are off and disabled, whatever was gathered.
        row.box->setChecked(anyUsable && row.on);
    }

    // Ties each slider to its gain and its flag. The white-balance rows use the index order of
    // kWhiteBalanceGains, in which the flags were filled; reordering one without the other would
    // enable the wrong sliders.
    const struct
    {
        AdjustmentSliderWidget* slider;
        int gainId;
        bool adjustable;
    } sliders[] = {
        {ui->widgetLightAdjust, kGainLightAdjust, lightAdjustable},
        {ui->widgetGammaSettings, kGainGammaSettings, gammaSettingsAdjustable},
        {ui->widgetContrast, kGainContrast, contrastAdjustable},
        {ui->widgetBrightness, kGainBrightness, brightnessAdjustable},
        {ui->widgetContrastR, kGainContrastR, whiteBalanceAdjustable[0]},
        {ui->widgetContrastG, kGainContrastG, whiteBalanceAdjustable[1]},
        {ui->widgetContrastB, kGainContrastB, whiteBalanceAdjustable[2]},
        {ui->widgetBrightnessR, kGainBrightnessR, whiteBalanceAdjustable[3]},
        {ui->widgetBrightnessG, kGainBrightnessG, whiteBalanceAdjustable[4]},
        {ui->widgetBrightnessB, kGainBrightnessB, whiteBalanceAdjustable[5]},
    };
    if (single) {
        const CProjectorData* record = targets.first().second;
        for (const auto& row : sliders) {
            const bool tenths = row.gainId == kGainGammaSettings;
            // A single target that is not usable leaves every flag false, so all sliders end up
            // disabled and zeroed here.
            row.slider->SetControlsEnabled(row.adjustable);
            if (row.adjustable) {
                ShowGain(row.slider, record, row.gainId, tenths);
            } else {
                if (tenths)
                    row.slider->SetRangeF(0, 0, 1);
                ClearSlider(row.slider);
            }
        }
        return;
    }

    // Several projectors: light adjust alone, as a difference that may move
    // the lowest projector to the top of the widest range and back.
    AdjustmentSliderWidget* light = ui->widgetLightAdjust;
    light->SetControlsEnabled(lightAdjustable);
    const CGainInfo* lightGain = lightRecord ? lightRecord->GetGainInfo(kGainLightAdjust) : nullptr;
    if (lightAdjustable && lightGain) {
        const int lower = lightGain->m_LowerLimit.GetInt();
        const int upper = lightGain->m_UpperLimit.GetInt();
        // With limits 20 to 100 the difference runs from -80 to 80, enough to take a projector
        // from 20 to 100 or from 100 to 20. Where that would overshoot on another projector,
        // ConfirmSlider stops at that projector's own limit.
        light->SetMinimum(lower - upper);
        light->SetMaximum(upper - lower);
        light->UpdateControls();
        // Each refresh puts the difference back to 0, so a new one counts from the projectors'
        // values at that time and not from the last change.
        light->SetValue(0);
        light->SetRelativeMode(true);
        light->UpdateControls();
    } else {
        ClearSlider(light);
    }
    // The other sliders have no form for several projectors, so they are zeroed and disabled
    // whatever their flags say.
    for (const auto& row : sliders) {
        if (row.slider == light)
            continue;
        if (row.gainId == kGainGammaSettings)
            row.slider->SetRangeF(0, 0, 1);
        ClearSlider(row.slider);
        row.slider->SetControlsEnabled(false);
    }
}
