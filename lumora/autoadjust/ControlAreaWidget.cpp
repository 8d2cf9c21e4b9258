/*
 * Fills the strip's controls from the reported state of the selection and turns the user's input
 * into request signals. UpdateView goes from the projector records to the controls; the slots go
 * the other way and write nothing to the records. Both rest on GetSelectedProjectors, the slots
 * through NewTargetList, where m_bAll swaps the selection for the whole layout. SetDesignStyle has
 * to come before the first show, the one time the styles are applied.
 */
#include "autoadjust/ControlAreaWidget.h"

#include "ui_ControlAreaWidget.h"

#include <QPaintEvent>
#include <QResizeEvent>
#include <QShowEvent>

#include <initializer_list>

#include "autoadjust/AutoAdjustSliderStyle.h"
#include "base/ExceptionLog.h"
#include "model/CodeNameMap.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"
#include "platform/winmsg/WinMsg.h"
#include "store/ListSelectionInfo.h"
#include "store/LumoraData.h"
#include "widgets/DesignStyle.h"
#include "widgets/ProjectorTree.h"

namespace {
constexpr int kConnected = 3;

// The pattern types of a profile, ascending code; the first entry of a
// code names it.
QMap<int, QString> PatternTypesOf(const CModelProfile* profile)
{
    QMap<int, QString> types;
    if (!profile || !profile->m_TestPatternType)
        return types;
    for (const CCodeNameEntry* entry : profile->m_TestPatternType->Entries()) {
        // insert() replaces the name under a key it already has, so without this test the last
        // entry of a code would win.
        if (entry && !types.contains(entry->m_nCode))
            types.insert(entry->m_nCode, entry->m_strName);
    }
    return types;
}
} // namespace

ControlAreaWidget::ControlAreaWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    try {
        ui = new Ui::ControlAreaWidget;
        ui->setupUi(this);
        // The background of the style sheet is painted only with this set.
        ui->widgetBase->setAttribute(Qt::WA_StyledBackground, true);
        ui->centralWidget->setAttribute(Qt::WA_StyledBackground, true);
        // These slots do not follow the on_object_signal naming that setupUi connects by itself.
        // The on_ slots below do, so renaming their widgets in the form cuts them off without a
        // build error.
        connect(ui->widgetTestPatternWhite, &AdjustmentSliderWidget::CurrentValueChanged, this,
                &ControlAreaWidget::OnTestPatternValueChanged);
        connect(ui->widgetTestPatternWhite, &AdjustmentSliderWidget::ControlCanceled, this,
                &ControlAreaWidget::OnTestPatternControlCanceled);
        connect(ui->widgetTestPatternWhite, &AdjustmentSliderWidget::ControlConfirmed, this,
                &ControlAreaWidget::OnTestPatternControlConfirmed);
    } LUMORA_CATCH_LOG_RETHROW
}

ControlAreaWidget::~ControlAreaWidget()
{
    delete ui;
}

// Keeps the selection order, so first() is the projector UpdateView shows. Group entries and ids
// without a record are left out, and an empty layout gives an empty list whatever is selected.
QList<CProjectorData*> ControlAreaWidget::GetSelectedProjectors() const
{
    QList<CProjectorData*> projectors;
    if (!m_pData || m_pData->m_LayoutedProjectors.isEmpty())
        return projectors;
    for (const PJ_LIST_SELECTION_INFO& entry : m_pData->m_ProjectorListSelection) {
        if (entry.kind != ProjectorTree::KindProjector)
            continue;
        if (CProjectorData* record = m_pData->GetProjector(entry.id))
            projectors << record;
    }
    return projectors;
}

// Never null, but empty without data or with no projector selected while m_bAll is off. With
// m_bAll on, the layout's ids are copied without a look at the selection or connection state.
QList<int>* ControlAreaWidget::NewTargetList() const
{
    auto* targets = new QList<int>;
    if (m_bAll) {
        if (m_pData)
            *targets = m_pData->m_LayoutedProjectors;
        return targets;
    }
    for (const CProjectorData* record : GetSelectedProjectors())
        *targets << record->m_SettingNumber;
    return targets;
}

void ControlAreaWidget::PostInputChange()
{
    if (!m_pData || !m_pData->m_CorrectionToolWindow)
        return;
    // Posted, so the strip does not wait for the tool. internalWinId() does not force a native
    // window into being, as winId() would.
    platform::winmsg::PostNamed(m_pData->m_CorrectionToolWindow, "WRP4_InputChange", 0, 0,
                                platform::winmsg::WindowHandle(window()->internalWinId()));
}

// One selected projector that is not connected, lacks test-pattern functions or is in power-save
// standby locks the strip for the whole selection, even with m_bAll on. setChecked() and
// setCurrentIndex() do not emit clicked or activated, so a refresh sends no request back.
void ControlAreaWidget::UpdateView()
{
    try {
        const QList<CProjectorData*> selected = GetSelectedProjectors();
        bool usable = !selected.isEmpty();
        for (const CProjectorData* record : selected) {
            const CModelProfile* profile = record->m_ModelProfile;
            if (record->m_ConnectionState != kConnected || !profile ||
                !profile->TestPatternFunctions || record->m_PowerSaveStandby.GetBool()) {
                usable = false;
                break;
            }
        }
        AdjustmentSliderWidget* slider = ui->widgetTestPatternWhite;
        QMap<int, QString> types;
        int typeToSelect = -1;
        if (!usable) {
            ui->checkBoxTestPatternAll->setEnabled(false);
            ui->checkBoxTestPatternMode->setEnabled(false);
            ui->comboBoxTestPatternType->setEnabled(false);
            slider->SetControlsEnabled(false);
            slider->SetValue(0);
            slider->UpdateControls();
            ui->checkBoxTestPatternMode->setChecked(false);
        } else {
            const CProjectorData* first = selected.first();
            const CModelProfile* profile = first->m_ModelProfile;
            ui->checkBoxTestPatternAll->setEnabled(true);
            ui->checkBoxTestPatternMode->setEnabled(true);
            ui->checkBoxTestPatternAll->setChecked(m_bAll);
            ui->checkBoxTestPatternMode->setChecked(first->m_TestPatternActive.GetInt() == 1);
            ui->comboBoxTestPatternType->setEnabled(true);
            slider->SetControlsEnabled(ui->checkBoxTestPatternMode->isChecked());
            const int sum = first->m_TestPatternLevel1.GetInt() +
                            first->m_TestPatternLevel2.GetInt() +
                            first->m_TestPatternLevel3.GetInt();
            // The three levels as one percentage, cut to a whole number: 128 each gives 384, and
            // 38400 / 765 shows 50. Without UseTestPatternRequest2 the slider shows only 0 or 100,
            // so that 50 becomes 100, while a sum of 7 or less is cut to 0 and stays 0.
            const int percent = sum * 100 / 765;
            slider->SetValue(profile->UseTestPatternRequest2 ? percent : (percent != 0 ? 100 : 0));
            slider->UpdateControls();
            types = PatternTypesOf(profile);
            typeToSelect = first->m_TestPattern.GetInt();
        }
        QComboBox* list = ui->comboBoxTestPatternType;
        // Rebuilt only when the types differ from those listed. For an unusable selection types is
        // empty, which empties the list too.
        if (types != m_PatternTypes) {
            list->clear();
            for (auto it = types.cbegin(); it != types.cend(); ++it)
                list->addItem(it.value(), it.key());
            m_PatternTypes = types;
        }
        // The code is looked up, not used as a row; one the list lacks gives -1, which shows no
        // type.
        list->setCurrentIndex(usable ? list->findData(typeToSelect) : -1);
    } LUMORA_CATCH_AND_LOG
}

void ControlAreaWidget::showEvent(QShowEvent* event)
{
    try {
        if (!m_bShown && m_pDesignStyle) {
            ApplyLanguageFont();
            const CDesignStyle& style = *m_pDesignStyle;
            for (QLabel* label : findChildren<QLabel*>())
                label->setStyleSheet(style[CDesignStyle::CmnLabelStyle]);
            ui->centralWidget->setStyleSheet(style[CDesignStyle::MainAreaCentralWidgetStyle]);
            ui->widgetBase->setStyleSheet(style[CDesignStyle::CmnCentralBackgroundStyleSheet]);
            ui->checkBoxTestPatternAll->SetStyleSheets(
                style[CDesignStyle::CmnCheckBoxPushSwitchStyleSheet],
                style[CDesignStyle::CmnCheckBoxPushSwitchStyleSheetFocused]);
            ui->checkBoxTestPatternMode->SetStyleSheets(
                style[CDesignStyle::CmnCheckBoxToggleSwitchStyleSheet],
                style[CDesignStyle::CmnCheckBoxToggleSwitchStyleSheetFocused]);
            ui->checkBoxTestPatternMode->SetArrowKeySwitch(true);
            AdjustmentSliderWidget* slider = ui->widgetTestPatternWhite;
            ApplyAutoAdjustSliderStyle(slider, style);
            ui->comboBoxTestPatternType->SetStyleSheets(
                style[CDesignStyle::CmnComboboxStyleSheet],
                style[CDesignStyle::CmnComboboxStyleSheetFocused],
                style[CDesignStyle::CmnComboboxStyleSheetDisable]);
            slider->SetMinimum(0);
            slider->SetMaximum(100);
            slider->SetReferenceValue(100, true);
            slider->SetValue(100);
            slider->SetRelativeMode(false);
            slider->UpdateControls();
        }
        m_bShown = true;
    } LUMORA_CATCH_AND_LOG
    LumoraSubWidget::showEvent(event);
}

void ControlAreaWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
}

void ControlAreaWidget::resizeEvent(QResizeEvent* event)
{
    ui->centralWidget->resize(event->size());
    LumoraSubWidget::resizeEvent(event);
}

void ControlAreaWidget::on_checkBoxTestPatternMode_clicked(bool checked)
{
    try {
        QList<int>* targets = NewTargetList();
        PostInputChange();
        // 1 and 0 match the coding UpdateView reads back from m_TestPatternActive.
        emit PJSetTestPatternModeRequest(targets, checked ? 1 : 0);
    } LUMORA_CATCH_AND_LOG
}

void ControlAreaWidget::on_checkBoxTestPatternAll_clicked(bool checked)
{
    // Sends nothing itself: the flag takes effect with the next request's target list.
    m_bAll = checked;
}

void ControlAreaWidget::OnTestPatternValueChanged(int value)
{
    Q_UNUSED(value);
}

void ControlAreaWidget::OnTestPatternControlCanceled(int value)
{
    // Nothing to take back, since the value changes before it were never sent.
    Q_UNUSED(value);
}

void ControlAreaWidget::OnTestPatternControlConfirmed(int value)
{
    try {
        // The list has no current item when the reported code is not in it; the level is then sent
        // with type 1.
        const QVariant data = ui->comboBoxTestPatternType->currentIndex() >= 0
                                  ? ui->comboBoxTestPatternType->currentData()
                                  : QVariant();
        const int type = data.isValid() ? data.toInt() : 1;
        emit PJSetTestPatternTypeRequest(NewTargetList(), type, value);
    } LUMORA_CATCH_AND_LOG
}

// activated comes from the user's choice, also when the same item is picked again, so that sends
// the type anew. The level goes out as 100, whatever the slider shows.
void ControlAreaWidget::on_comboBoxTestPatternType_activated(int index)
{
    try {
        if (index < 0)
            return;
        const QVariant data = ui->comboBoxTestPatternType->itemData(index);
        if (!data.isValid())
            return;
        QList<int>* targets = NewTargetList();
        // The tool is told only if the mode box is off; with the pattern on, a change of type is
        // not announced.
        if (!ui->checkBoxTestPatternMode->isChecked())
            PostInputChange();
        emit PJSetTestPatternTypeRequest(targets, data.toInt(), 100);
    } LUMORA_CATCH_AND_LOG
}
