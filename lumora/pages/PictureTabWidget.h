#pragma once

#include <QList>
#include <QMap>
#include <QPair>

#include <functional>

#include "pages/LumoraSubWidget.h"

class AdjustmentSliderWidget;
class CCodeNameEntry;
class CCodeNameMap;
class CProjectorData;
class QComboBoxEx;
class QPaintEvent;
class QResizeEvent;
class QShowEvent;

namespace Ui {
class PictureTabWidget;
}

// The value sent to one of several projectors when a slider moved by
// difference: current + difference, held within lower..upper.
int ClampedPictureValue(int current, int difference, int lower, int upper);

// The page "Picture" of the main area: light mode, light adjust, picture
// preset, gamma correction, gamma settings, contrast, brightness, the
// reference white balance, picture blank, OSD mute and freeze of the
// selected projectors.
//
// Every user action becomes request signals of the page base; the page
// never waits for an answer, and the new values come back only through its
// next UpdateView. A slider confirmed with one target record sends its value
// with the whole target list; with several, it is a difference, and each
// projector gets its own current value plus the difference held within its
// own limits, one signal each (never relative). Switches and combo boxes
// send one signal with the whole target list. Every target list is the
// page's own and is freed after its signal returns.
//
// UpdateView brings the controls in line with the target records in one
// pass: a record is usable while connected (state 3) and not in deep
// sleep; a selection entry without a record counts as not usable and gets
// no slider signal. Combo boxes are rebuilt only when their merged items
// changed. With several records only light adjust (as a relative slider)
// and the light mode, blank, OSD mute and freeze controls stay usable.
//
// Styles are applied once, at the first show, and only with a design style.
class PictureTabWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    explicit PictureTabWidget(QWidget* parent = nullptr);
    ~PictureTabWidget() override;

    // The form's controls (tests).
    AdjustmentSliderWidget* LightAdjustSlider() const;
    AdjustmentSliderWidget* GammaSettingsSlider() const;
    AdjustmentSliderWidget* ContrastSlider() const;
    AdjustmentSliderWidget* BrightnessSlider() const;
    // Index 0 to 5: contrast R, G, B, brightness R, G, B.
    AdjustmentSliderWidget* WhiteBalanceSlider(int index) const;
    QComboBoxEx* LightModeBox() const;
    QComboBoxEx* PresetBox() const;
    QComboBoxEx* GammaCorrectionBox() const;
    QWidget* BlankSwitch() const;
    QWidget* OSDMuteSwitch() const;
    QWidget* FreezeSwitch() const;
    bool IsStyled() const { return m_bStyled; }

    // Target ids: the projector ids of the selection's projector entries, in
    // selection order.
    QList<int> GetSelectedProjectorIds() const;
    // The same entries with their records, paired by position; empty while
    // the laid-out list is empty. Entries without a record are left out.
    QList<QPair<int, CProjectorData*>> GetSelectedProjectors() const;

public slots:
    void UpdateView() override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void OnLightAdjustValueChanged(int value);
    void OnGammaSettingsValueChanged(int value);
    void OnContrastValueChanged(int value);
    void OnBrightnessValueChanged(int value);
    void OnContrastRValueChanged(int value);
    void OnContrastGValueChanged(int value);
    void OnContrastBValueChanged(int value);
    void OnBrightnessRValueChanged(int value);
    void OnBrightnessGValueChanged(int value);
    void OnBrightnessBValueChanged(int value);
    void OnLightAdjustControlCanceled(int value);
    void OnGammaSettingsControlCanceled(int value);
    void OnContrastControlCanceled(int value);
    void OnBrightnessControlCanceled(int value);
    void OnContrastRControlCanceled(int value);
    void OnContrastGControlCanceled(int value);
    void OnContrastBControlCanceled(int value);
    void OnBrightnessRControlCanceled(int value);
    void OnBrightnessGControlCanceled(int value);
    void OnBrightnessBControlCanceled(int value);
    void OnLightAdjustControlConfirmed(int value);
    void OnGammaSettingsControlConfirmed(int value);
    void OnContrastControlConfirmed(int value);
    void OnBrightnessControlConfirmed(int value);
    void OnContrastRControlConfirmed(int value);
    void OnContrastGControlConfirmed(int value);
    void OnContrastBControlConfirmed(int value);
    void OnBrightnessRControlConfirmed(int value);
    void OnBrightnessGControlConfirmed(int value);
    void OnBrightnessBControlConfirmed(int value);
    void on_checkBoxBlank_clicked(bool checked);
    void on_checkBoxOSDMute_clicked(bool checked);
    void on_checkBoxFreeze_clicked(bool checked);
    void on_comboBoxLightMode_activated(int index);
    void on_comboBoxPreset_activated(int index);
    void on_comboBoxGammaCorrection_activated(int index);

private:
    using Items = QMap<int, const CCodeNameEntry*>;
    // One signal of a slider for the targets, with the value.
    using SliderEmit = std::function<void(QList<int>* targets, int value)>;

    void ApplyStyles();
    // The slider rule for the gain: one record, the value with the whole id
    // list; several, a clamped value for each.
    void ConfirmSlider(int gainId, int value, const SliderEmit& send);
    // The code stored in the item at index, or false (index -1, no data).
    static bool ItemCode(QComboBoxEx* box, int index, int* code);

    void ShowNoTarget();
    // Reloads the box when items differ from shown (then shown becomes
    // items), and selects value's item (-1 when none).
    static void LoadComboBox(QComboBoxEx* box, const Items& items, Items* shown, int value);
    static void MergeItems(Items* items, const CCodeNameMap* table);
    // Range, reference and value of a slider from one gain.
    static void ShowGain(AdjustmentSliderWidget* slider, const CProjectorData* record, int gainId,
                         bool tenths);
    static void ClearSlider(AdjustmentSliderWidget* slider);

    Ui::PictureTabWidget* ui = nullptr;
    bool m_bStyled = false;
    Items m_LightModeItems;
    Items m_PresetItems;
    Items m_GammaCorrectionItems;
};
