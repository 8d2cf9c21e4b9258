/*
 * Lets the user edit a copy of the adjustment settings and hands it back only on OK. The caller
 * fills the fields through the setters before exec(), since showEvent copies them into the
 * controls; on_pushButtonOK_clicked copies the controls back, and the getters are meant to be read
 * only after ResultOk. Between the two, clicks change just the controls and m_ReferenceChoice. The
 * demo and debug switches come from the process's own command line, not from the caller.
 */
#include "autoadjust/DialogAutoAdjustSelect.h"

#include "ui_DialogAutoAdjustSelect.h"

#include <QCoreApplication>
#include <QShowEvent>

#include "autoadjust/AutoAdjustSliderStyle.h"
#include "base/ExceptionLog.h"
#include "model/CodeNameMap.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"
#include "store/CommandLine.h"
#include "widgets/DesignStyle.h"

namespace {
// A language without a case of its own, such as the 0 the caller passes when it has no data, gets
// Segoe UI.
QString FontFamilyOf(int language)
{
    switch (language) {
    case 1: return QStringLiteral("Meiryo");
    case 7: return QStringLiteral("Microsoft Yahei");
    default: return QStringLiteral("Segoe UI");
    }
}
} // namespace

DialogAutoAdjustSelect::DialogAutoAdjustSelect(QWidget* parent)
    : QDialog(parent),
      ui(new Ui::DialogAutoAdjustSelect)
{
    ui->setupUi(this);
    const CCommandLine commandLine(QCoreApplication::arguments());
    m_Demo = commandLine.m_bDemo;
    m_Debug = commandLine.m_bDebug;
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);
}

DialogAutoAdjustSelect::~DialogAutoAdjustSelect()
{
    delete ui;
}

// These are captions for the reference buttons, not projector ids: the caller passes places in the
// layout counted from 1, or 0 for a target the layout does not hold.
void DialogAutoAdjustSelect::SetProjectorNumbers(int pj1Number, int pj2Number)
{
    m_Pj1Number = pj1Number;
    m_Pj2Number = pj2Number;
}

void DialogAutoAdjustSelect::ApplyStyles()
{
    const QString family = FontFamilyOf(m_Language);
    QList<QWidget*> widgets = findChildren<QWidget*>();
    // findChildren() does not return the dialog itself, so it is added for the font change.
    widgets << this;
    for (QWidget* widget : widgets) {
        QFont font = widget->font();
        font.setFamily(family);
        widget->setFont(font);
    }
    // The fonts follow the language even without a design style; only the style sheets need one.
    if (!m_pDesignStyle)
        return;
    const CDesignStyle& style = *m_pDesignStyle;
    ui->centralWidget->setStyleSheet(style[CDesignStyle::CmnCentralBackgroundStyleSheet]);
    for (QLabel* label : ui->centralWidget->findChildren<QLabel*>())
        label->setStyleSheet(style[CDesignStyle::CmnLabelStyle]);
    for (QFrame* line : {ui->lblLineTop, ui->lblLineMiddle, ui->lblLineBottom})
        line->setStyleSheet(style[CDesignStyle::CmnVerticalLineStyleSheet]);
    for (CustomStylePushButton* button : {ui->pushButtonOK, ui->pushButtonCancel})
        button->SetStyleSheets(style[CDesignStyle::SubWindowButtonStyle],
                               style[CDesignStyle::SubWindowButtonPressedStyle],
                               style[CDesignStyle::SubWindowButtonFocusedStyle],
                               style[CDesignStyle::SubWindowButtonFloatingStyle],
                               style[CDesignStyle::SubWindowButtonDisabledStyle]);
    for (QCheckBoxEx* box :
         {ui->checkBoxImageLog, ui->checkBoxPreset, ui->checkBoxLightAdjust,
          ui->checkBoxWhiteBalance, ui->checkBoxBlackLevel, ui->checkBoxGammaTone,
          ui->checkBoxGammaCorrection, ui->checkBoxUniformity}) {
        box->SetStyleSheets(style[CDesignStyle::CmnCheckBoxToggleSwitchStyleSheet],
                            style[CDesignStyle::CmnCheckBoxToggleSwitchStyleSheetFocused]);
        box->SetArrowKeySwitch(true);
    }
    for (QRadioButtonEx* radio : {ui->radioButtonPJ_Auto, ui->radioButtonPJ_1, ui->radioButtonPJ_2})
        radio->SetStyleSheets(style[CDesignStyle::CmnRadioButtonStyleSheet],
                              style[CDesignStyle::CmnRadioButtonStyleSheetFocused]);
    AdjustmentSliderWidget* slider = ui->widgetAdjustmentRaster;
    ApplyAutoAdjustSliderStyle(slider, style);
}

// Offers the picture presets of the first target's model only; the second target's profile is not
// consulted. It runs at each show, after the caller has set the target list and the preset index.
void DialogAutoAdjustSelect::FillPresetList()
{
    const CProjectorData* pj1 =
        m_TargetList && !m_TargetList->isEmpty() ? m_TargetList->first() : nullptr;
    const CModelProfile* profile = pj1 ? pj1->m_ModelProfile : nullptr;
    // Declared out here because profile may point to it until the list is filled.
    CModelProfile defaults;
    if (!profile && m_Demo) {
        defaults.SetDefaultGainPicturePreset();
        profile = &defaults;
    }
    ui->comboBoxPreset->clear();
    // Outside demo mode the model must also support the preset request. If not, or without a
    // preset table, the list stays empty and the stored index becomes 0 even before OK.
    if (!profile || !profile->m_GainPicturePreset || (!m_Demo && !profile->ReqPicturePreset)) {
        m_PresetIndex = 0;
        return;
    }
    // Ascending code; the first entry of a code names it.
    QMap<int, QString> names;
    for (const CCodeNameEntry* entry : profile->m_GainPicturePreset->Entries()) {
        if (entry && !names.contains(entry->m_nCode))
            names.insert(entry->m_nCode, entry->m_strName);
    }
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        ui->comboBoxPreset->addItem(it.value(), it.key());
    // m_PresetIndex holds a preset code, not a row: with codes 0, 3 and 5 in the list, a stored 3
    // selects row 1, and OK returns 3 again. A code the list lacks falls back to the first row,
    // the lowest code.
    const int found = ui->comboBoxPreset->findData(m_PresetIndex);
    ui->comboBoxPreset->setCurrentIndex(found >= 0 ? found : 0);
}

void DialogAutoAdjustSelect::showEvent(QShowEvent* event)
{
    try {
        setWindowTitle(m_Title);
        ApplyStyles();
        AdjustmentSliderWidget* slider = ui->widgetAdjustmentRaster;
        slider->SetMinimum(1);
        slider->SetMaximum(100);
        slider->SetReferenceValue(100, true);
        slider->SetValue(100);
        slider->SetRelativeMode(false);
        slider->UpdateControls();
        for (CustomStylePushButton* button : {ui->pushButtonOK, ui->pushButtonCancel}) {
            button->setVisible(true);
            button->setEnabled(true);
        }
        ui->pushButtonOK->setFocus();
        ui->checkBoxLightAdjust->setChecked(m_LightAdjust);
        ui->checkBoxWhiteBalance->setChecked(m_WhiteBalance);
        ui->checkBoxBlackLevel->setChecked(m_BlackLevel);
        ui->checkBoxGammaTone->setChecked(m_GammaTone);
        ui->checkBoxUniformity->setChecked(m_Uniformity);
        // Clicks on the radio buttons change this working copy, so Cancel leaves
        // m_ReferenceProjector as it was.
        m_ReferenceChoice = m_ReferenceProjector;
        ui->radioButtonPJ_1->setEnabled(true);
        ui->radioButtonPJ_2->setEnabled(true);
        ui->radioButtonPJ_1->setText(QString::number(m_Pj1Number));
        ui->radioButtonPJ_2->setText(QString::number(m_Pj2Number));
        if (m_ReferenceChoice == 1)
            ui->radioButtonPJ_1->setChecked(true);
        else if (m_ReferenceChoice == 2)
            ui->radioButtonPJ_2->setChecked(true);
        else
            ui->radioButtonPJ_Auto->setChecked(true);
        // Hidden outside a debug run, yet still filled below and read back on OK, so these
        // settings pass through unchanged. The list type is spelled out because check boxes and a
        // label share no deducible pointer type.
        for (QWidget* widget :
             std::initializer_list<QWidget*>{ui->checkBoxPreset, ui->checkBoxGammaCorrection,
                                             ui->checkBoxImageLog, ui->labelImageLogTitle})
            widget->setVisible(m_Debug);
        ui->checkBoxPreset->setChecked(m_Preset);
        ui->checkBoxGammaCorrection->setChecked(m_GammaCorrection);
        ui->checkBoxImageLog->setChecked(m_ImageLog);
        // Comes after the range and the starting value of 100 set above, which would otherwise
        // replace the stored level.
        slider->SetValue(m_RasterLevel);
        slider->UpdateControls();
        FillPresetList();
    } LUMORA_CATCH_AND_LOG
    QDialog::showEvent(event);
}

// The fields must be complete before done(), which ends exec() and lets the caller read them.
void DialogAutoAdjustSelect::on_pushButtonOK_clicked()
{
    m_ReferenceProjector = m_ReferenceChoice;
    m_LightAdjust = ui->checkBoxLightAdjust->isChecked();
    m_WhiteBalance = ui->checkBoxWhiteBalance->isChecked();
    m_BlackLevel = ui->checkBoxBlackLevel->isChecked();
    m_GammaTone = ui->checkBoxGammaTone->isChecked();
    m_Uniformity = ui->checkBoxUniformity->isChecked();
    m_Preset = ui->checkBoxPreset->isChecked();
    m_GammaCorrection = ui->checkBoxGammaCorrection->isChecked();
    m_ImageLog = ui->checkBoxImageLog->isChecked();
    m_RasterLevel = ui->widgetAdjustmentRaster->Value();
    // The item's code, not its row; an empty list gives 0, as FillPresetList has already stored.
    m_PresetIndex = ui->comboBoxPreset->count() > 0 ? ui->comboBoxPreset->currentData().toInt() : 0;
    done(ResultOk);
}

void DialogAutoAdjustSelect::on_pushButtonCancel_clicked()
{
    done(ResultCancel);
}

// Qt has switched the box by the time clicked arrives, so setChecked() only confirms that state,
// here and in the seven slots that follow. The matching field waits for OK.
void DialogAutoAdjustSelect::on_checkBoxLightAdjust_clicked(bool checked)
{
    ui->checkBoxLightAdjust->setChecked(checked);
}

void DialogAutoAdjustSelect::on_checkBoxWhiteBalance_clicked(bool checked)
{
    ui->checkBoxWhiteBalance->setChecked(checked);
}

void DialogAutoAdjustSelect::on_checkBoxBlackLevel_clicked(bool checked)
{
    ui->checkBoxBlackLevel->setChecked(checked);
}

void DialogAutoAdjustSelect::on_checkBoxGammaTone_clicked(bool checked)
{
    ui->checkBoxGammaTone->setChecked(checked);
}

void DialogAutoAdjustSelect::on_checkBoxUniformity_clicked(bool checked)
{
    ui->checkBoxUniformity->setChecked(checked);
}

// This box and the two after it are hidden unless m_Debug is set, so a user reaches their slots
// only in a debug run.
void DialogAutoAdjustSelect::on_checkBoxPreset_clicked(bool checked)
{
    ui->checkBoxPreset->setChecked(checked);
}

void DialogAutoAdjustSelect::on_checkBoxGammaCorrection_clicked(bool checked)
{
    ui->checkBoxGammaCorrection->setChecked(checked);
}

void DialogAutoAdjustSelect::on_checkBoxImageLog_clicked(bool checked)
{
    ui->checkBoxImageLog->setChecked(checked);
}

void DialogAutoAdjustSelect::on_radioButtonPJ_Auto_clicked()
{
    ui->radioButtonPJ_Auto->setChecked(true);
    m_ReferenceChoice = 0;
}

// The choice is the position in the target list, not the number on the button: a button captioned
// 4 still stores 1 here if it stands for the first target.
void DialogAutoAdjustSelect::on_radioButtonPJ_1_clicked()
{
    ui->radioButtonPJ_1->setChecked(true);
    m_ReferenceChoice = 1;
}

void DialogAutoAdjustSelect::on_radioButtonPJ_2_clicked()
{
    ui->radioButtonPJ_2->setChecked(true);
    m_ReferenceChoice = 2;
}
