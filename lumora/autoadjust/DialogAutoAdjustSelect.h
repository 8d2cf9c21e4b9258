/*
 * Holds the choices for an automatic adjustment run between the page and the dialog's widgets. The
 * caller fills the members through the setters and sets the style pointer, runs exec(), and reads
 * the getters back when the result is ResultOk. The inline setters and getters touch only the
 * members and check no range, so a value comes back as given unless the dialog's own handlers
 * change it in between.
 */
#pragma once

#include <QDialog>
#include <QList>

class CDesignStyle;
class CProjectorData;
class QShowEvent;

namespace Ui {
class DialogAutoAdjustSelect;
}

// The settings of the automatic adjustment: which steps a run performs,
// the reference projector, preset, light adjust, gamma correction, image
// log and the raster level. The dialog works on its own copies, which the
// page reads back after OK. exec() gives 1024 after OK, 0x00400000 after
// Cancel and 0 after Escape.
class DialogAutoAdjustSelect : public QDialog
{
    Q_OBJECT

public:
    // Both values equal Qt's standard button codes for Ok and Cancel, not QDialog::Accepted (1)
    // and Rejected (0). A caller must compare exec() with ResultOk; a test against Accepted would
    // miss an OK.
    static constexpr int ResultOk = 0x00000400;
    static constexpr int ResultCancel = 0x00400000;

    explicit DialogAutoAdjustSelect(QWidget* parent = nullptr);
    ~DialogAutoAdjustSelect() override;

    void SetProjectorNumbers(int pj1Number, int pj2Number);
    void SetReferenceProjector(int value) { m_ReferenceProjector = value; }
    int GetReferenceProjector() const { return m_ReferenceProjector; }
    void SetLightAdjustEnabled(bool on) { m_LightAdjust = on; }
    bool IsLightAdjustEnabled() const { return m_LightAdjust; }
    void SetWhiteBalanceEnabled(bool on) { m_WhiteBalance = on; }
    bool IsWhiteBalanceEnabled() const { return m_WhiteBalance; }
    void SetBlackLevelEnabled(bool on) { m_BlackLevel = on; }
    bool IsBlackLevelEnabled() const { return m_BlackLevel; }
    void SetGammaToneEnabled(bool on) { m_GammaTone = on; }
    bool IsGammaToneEnabled() const { return m_GammaTone; }
    void SetUniformityEnabled(bool on) { m_Uniformity = on; }
    bool IsUniformityEnabled() const { return m_Uniformity; }
    void SetPresetEnabled(bool on) { m_Preset = on; }
    bool IsPresetEnabled() const { return m_Preset; }
    void SetPresetIndex(int value) { m_PresetIndex = value; }
    int GetPresetIndex() const { return m_PresetIndex; }
    void SetGammaCorrectionEnabled(bool on) { m_GammaCorrection = on; }
    bool IsGammaCorrectionEnabled() const { return m_GammaCorrection; }
    void SetImageLogEnabled(bool on) { m_ImageLog = on; }
    bool IsImageLogEnabled() const { return m_ImageLog; }
    void SetRasterLevel(int value) { m_RasterLevel = value; }
    int GetRasterLevel() const { return m_RasterLevel; }
    // Keeps the pointer and not a copy: the list belongs to the caller and must outlive the
    // dialog's use of it.
    void SetTargetList(const QList<CProjectorData*>* targets) { m_TargetList = targets; }
    void SetLanguage(int language) { m_Language = language; }

    // Not owned; the page sets it before exec().
    CDesignStyle* m_pDesignStyle = nullptr;

protected slots:
    void showEvent(QShowEvent* event) override;
    // The slot names follow Qt's on_object_signal pattern, which connectSlotsByName matches at run
    // time. Renaming a widget or a slot on one side alone still compiles but loses the connection.
    void on_pushButtonOK_clicked();
    void on_pushButtonCancel_clicked();
    void on_checkBoxLightAdjust_clicked(bool checked);
    void on_checkBoxWhiteBalance_clicked(bool checked);
    void on_checkBoxBlackLevel_clicked(bool checked);
    void on_checkBoxGammaTone_clicked(bool checked);
    void on_checkBoxUniformity_clicked(bool checked);
    void on_checkBoxPreset_clicked(bool checked);
    void on_checkBoxGammaCorrection_clicked(bool checked);
    void on_checkBoxImageLog_clicked(bool checked);
    void on_radioButtonPJ_Auto_clicked();
    void on_radioButtonPJ_1_clicked();
    void on_radioButtonPJ_2_clicked();

private:
    void ApplyStyles();
    void FillPresetList();

    Ui::DialogAutoAdjustSelect* ui = nullptr;
    int m_ReferenceProjector = 0;
    int m_ReferenceChoice = 0;
    int m_Pj1Number = 1;
    int m_Pj2Number = 2;
    // Without setter calls, white balance, gamma tone, preset and gamma correction are on, while
    // light adjust, black level, uniformity and the image log are off.
    bool m_LightAdjust = false;
    bool m_WhiteBalance = true;
    bool m_BlackLevel = false;
    bool m_GammaTone = true;
    bool m_Uniformity = false;
    int m_RasterLevel = 30;
    bool m_Preset = true;
    int m_PresetIndex = 5;
    bool m_GammaCorrection = true;
    bool m_ImageLog = false;
    const QList<CProjectorData*>* m_TargetList = nullptr;
    int m_Language = 0;
    bool m_Demo = false;
    bool m_Debug = false;
    QString m_Title;
};
