/*
 * Shows and edits the gamma tone of the one selected projector. UpdateView reads that projector's
 * record into the mode box, the memory and level buttons, the sliders and the graph; user actions
 * leave as signals, and their effect appears once the record has changed and UpdateView runs
 * again. The code here never writes the tone values themselves, only the undo history kept in the
 * record. The current level ties buttons, sliders and graph together, so it has to change in the
 * page and in the graph at the same time. Styling, slider ranges and button positions wait for the
 * first show.
 */
#include "pages/GammaTabWidget.h"

#include "base/ConnectionState.h"
#include "base/ExceptionLog.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"
#include "model/UndoHistory.h"
#include "pages/GammaGraphDrawWidget.h"
#include "pages/GammaGraphWidget.h"
#include "store/LumoraData.h"
#include "ui_GammaTabWidget.h"
#include "widgets/ApplyStyleSheet.h"
#include "widgets/DesignStyle.h"
#include "widgets/Prompt.h"

#include <QButtonGroup>
#include <QMouseEvent>
#include <QShowEvent>

namespace {

// The point value at the top of the graph's scale. With six points the uncorrected line runs
// through 0, 200000, 400000 and so on up to 1000000.
constexpr int kFullScale = 1000000;

// Colour indices are 0 red, 1 green and 2 blue, the same order as m_Sliders and the colour
// argument of the value request. Any other index falls through to the third list.
const QVector<CVariantParameter>& Values(const CProjectorData* p, int color)
{
    return color == 0 ? p->m_GammaTone0 : color == 1 ? p->m_GammaTone1 : p->m_GammaTone2;
}

// The projector's correction of one colour at one point, signed; a point
// beyond the end of its list reads as 0.
int ValueAt(const CProjectorData* p, int color, int point)
{
    const QVector<CVariantParameter>& values = Values(p, color);
    // Whether plain char is signed depends on the platform. The cast makes a stored byte of 0xFF
    // read as -1 everywhere, not as 255, and keeps results within -128 .. 127.
    return point >= 0 && point < values.size()
               ? static_cast<signed char>(values.at(point).GetChar())
               : 0;
}

} // namespace

GammaTabWidget::GammaTabWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    try {
        ui = new Ui::GammaTabWidget;
        // Creates the child widgets and also connects the slots named on_object_signal by their
        // object names, so those have no connect call below. Renaming such a widget in the form or
        // such a slot here silently drops the connection.
        ui->setupUi(this);
        // The array index is the level number used throughout the page and equals the projector's
        // point index: 0 is 0 %, 1 is 20 %, 5 is 100 %.
        m_LevelButtons[0] = ui->radioButtonLevel0;
        m_LevelButtons[1] = ui->radioButtonLevel20;
        m_LevelButtons[2] = ui->radioButtonLevel40;
        m_LevelButtons[3] = ui->radioButtonLevel60;
        m_LevelButtons[4] = ui->radioButtonLevel80;
        m_LevelButtons[5] = ui->radioButtonLevel100;
        m_MemoryButtons[0] = ui->radioButtonMemory1;
        m_MemoryButtons[1] = ui->radioButtonMemory2;
        m_MemoryButtons[2] = ui->radioButtonMemory3;
        m_Sliders[0] = ui->widgetAdjustmentRed;
        m_Sliders[1] = ui->widgetAdjustmentGreen;
        m_Sliders[2] = ui->widgetAdjustmentBlue;

        ui->widgetGammaGraph->SetData(m_pData);
        ui->widgetGammaGraph->SetDesignStyle(m_pDesignStyle);

        // Whoever checks a memory button, the user or UpdateView, picks
        // that memory.
        for (int i = 0; i < MemoryCount; ++i)
            connect(m_MemoryButtons[i], &QRadioButton::toggled, this, [this, i](bool on) {
                // The button losing its check also emits toggled, with false. Ignoring that keeps
                // the last picked memory even when f_UncheckGroup clears the whole group.
                if (on)
                    m_nCurrentMemory = i;
            });

        connect(ui->widgetGammaGraph, &GammaGraphWidget::Clicked, this,
                &GammaTabWidget::OnGraphClicked);
        connect(ui->widgetAdjustmentRed, &AdjustmentSliderWidget::ControlConfirmed, this,
                &GammaTabWidget::OnRedControlConfirmed);
        connect(ui->widgetAdjustmentGreen, &AdjustmentSliderWidget::ControlConfirmed, this,
                &GammaTabWidget::OnGreenControlConfirmed);
        connect(ui->widgetAdjustmentBlue, &AdjustmentSliderWidget::ControlConfirmed, this,
                &GammaTabWidget::OnBlueControlConfirmed);
        connect(ui->widgetAdjustmentRed, &AdjustmentSliderWidget::CurrentValueChanged, this,
                &GammaTabWidget::OnRedValueChanged);
        connect(ui->widgetAdjustmentGreen, &AdjustmentSliderWidget::CurrentValueChanged, this,
                &GammaTabWidget::OnGreenValueChanged);
        connect(ui->widgetAdjustmentBlue, &AdjustmentSliderWidget::CurrentValueChanged, this,
                &GammaTabWidget::OnBlueValueChanged);
        connect(ui->widgetAdjustmentRed, &AdjustmentSliderWidget::ControlCanceled, this,
                &GammaTabWidget::OnRedControlCanceled);
        connect(ui->widgetAdjustmentGreen, &AdjustmentSliderWidget::ControlCanceled, this,
                &GammaTabWidget::OnGreenControlCanceled);
        connect(ui->widgetAdjustmentBlue, &AdjustmentSliderWidget::ControlCanceled, this,
                &GammaTabWidget::OnBlueControlCanceled);
    } LUMORA_CATCH_LOG_RETHROW
}

GammaTabWidget::~GammaTabWidget()
{
    // Frees only the struct of pointers; the widgets it points to are children of this page and go
    // with it.
    delete ui;
}

void GammaTabWidget::SetData(CLumoraData* data)
{
    LumoraSubWidget::SetData(data);
    ui->widgetGammaGraph->SetData(data);
}

void GammaTabWidget::SetDesignStyle(CDesignStyle* style)
{
    LumoraSubWidget::SetDesignStyle(style);
    ui->widgetGammaGraph->SetDesignStyle(style);
}

GammaGraphWidget* GammaTabWidget::Graph() const
{
    return ui->widgetGammaGraph;
}

// ---- Selection.

QList<CProjectorData*> GammaTabWidget::GetSelectedProjectors() const
{
    QList<CProjectorData*> records;
    if (!m_pData || m_pData->m_LayoutedProjectors.isEmpty())
        return records;
    // Entries of another kind and ids without a record are passed over, so the result can be
    // shorter than the selection. One projector selected together with an entry of another kind
    // gives one record here but no target in GetTargetList, which is why the editing actions check
    // both.
    for (const PJ_LIST_SELECTION_INFO& entry : m_pData->m_ProjectorListSelection) {
        if (entry.kind != 0)
            continue;
        if (CProjectorData* record = m_pData->GetProjector(entry.id))
            records.append(record);
    }
    return records;
}

QList<int> GammaTabWidget::GetTargetList() const
{
    QList<int> targets;
    // Judged by the selection alone: the id is returned without checking that a record for it
    // exists.
    if (m_pData && m_pData->m_ProjectorListSelection.size() == 1 &&
        m_pData->m_ProjectorListSelection.first().kind == 0)
        targets.append(m_pData->m_ProjectorListSelection.first().id);
    return targets;
}

// The pointer is good for the moment only. Each action asks again instead of keeping it, because
// both the selection and the records can change between events.
CProjectorData* GammaTabWidget::f_SingleProjector() const
{
    const QList<CProjectorData*> records = GetSelectedProjectors();
    return records.size() == 1 ? records.first() : nullptr;
}

bool GammaTabWidget::IsLive(const CProjectorData* projector)
{
    // The null test comes first, so callers may pass the result of f_SingleProjector unchecked.
    // Exactly six points are required, which lets the level arrays be indexed by point number.
    if (!projector || projector->m_GammaTonePoints.GetInt() != LevelCount ||
        projector->m_ConnectionState != ConnectionConnected ||
        projector->m_PowerSaveStandby.GetBool())
        return false;
    // Only the functions for the mode and the point count are required here. Those for the values
    // and for the memories are tested separately in UpdateView, since a live projector may lack
    // either.
    const CModelProfile* profile = projector->m_ModelProfile;
    return profile && profile->GammaToneFunctions && profile->ReqGammaToneAdjustmentPoints &&
           profile->ReqGammaToneMode && profile->SetGammaToneMode;
}

int GammaTabWidget::HitLevel(int x, int width, int count)
{
    if (count < 2 || width <= 0)
        return -1;
    const int spacing = width / (count - 1);
    // Both ends of the zone are exclusive. At width 500 with six points the spacing is 100 and the
    // tolerance 20, so the line at 100 is hit from x 81 to 119. At width 100 the spacing is 20 and
    // the tolerance 10: x 29 hits level 1 and x 30 hits nothing. A spacing below 2 gives tolerance
    // 0 and no hit at all.
    const int tolerance = spacing >= 40 ? 20 : spacing / 2;
    for (int i = 0; i < count; ++i) {
        // Multiplying before dividing keeps rounding from adding up: at width 503 the last line
        // stands at 503, while five spacings of 100 would end at 500.
        const int at = width * i / (count - 1);
        if (at - tolerance < x && x < at + tolerance)
            return i;
    }
    return -1;
}

// ---- Refresh.

void GammaTabWidget::UpdateView()
{
    // The refresh goes from the strictest case to the fullest: not live, mode off, values not
    // adjustable, everything available. Each early return must leave every control in a defined
    // state, because the previous refresh may have shown another projector.
    CProjectorData* p = f_SingleProjector();
    if (!IsLive(p)) {
        ui->checkBoxMode->setEnabled(false);
        ui->checkBoxMode->setChecked(false);
        f_SetGroupEnabled(ui->buttonGroupMemory, false);
        f_UncheckGroup(ui->buttonGroupMemory);
        f_SetGroupEnabled(ui->buttonGroupLevel, false);
        f_UncheckGroup(ui->buttonGroupLevel);
        for (CustomStylePushButton* button :
             {ui->pushButtonMemorySave, ui->pushButtonMemoryLoad, ui->pushButtonUndo,
              ui->pushButtonRedo, ui->pushButtonReset})
            button->setEnabled(false);
        ui->widgetGammaGraph->setEnabled(false);
        for (AdjustmentSliderWidget* slider : m_Sliders)
            slider->SetControlsEnabled(false);
        f_SetSliders(0, 0, 0);
        // No points are fed on this path, so the graph redraws, disabled, with the ones it was
        // given last.
        ui->widgetGammaGraph->UpdateView();
        return;
    }

    const CModelProfile* profile = p->m_ModelProfile;
    ui->checkBoxMode->setEnabled(true);
    // Setting the check in code emits toggled but not clicked, so a refresh does not send the mode
    // request back to the projector. Any mode other than 1 shows as off.
    ui->checkBoxMode->setChecked(p->m_GammaToneMode.GetInt() == 1);
    if (p->m_GammaToneMode.GetInt() != 1) {
        f_SetGroupEnabled(ui->buttonGroupMemory, false);
        f_UncheckGroup(ui->buttonGroupMemory);
        ui->pushButtonMemorySave->setEnabled(false);
        ui->pushButtonMemoryLoad->setEnabled(false);
        f_CloseWithoutAdjustment();
        return;
    }

    // Memories need all three functions: storing, asking for the selected table and selecting one.
    // If one is missing, the whole memory row is switched off.
    const bool memories = profile->StoreGammaToneParameter && profile->ReqGammaToneTableSelect &&
                          profile->SetGammaToneTableSelect;
    if (memories) {
        f_SetGroupEnabled(ui->buttonGroupMemory, true);
        // Checking the button also sets m_nCurrentMemory through its toggled connection. A memory
        // the user picked but did not load therefore gives way to the projector's own table at the
        // next refresh. A table number outside 0 .. 2 leaves the choice as it was.
        const int memory = p->m_GammaToneTable.GetInt();
        if (memory >= 0 && memory < MemoryCount)
            m_MemoryButtons[memory]->setChecked(true);
    } else {
        f_SetGroupEnabled(ui->buttonGroupMemory, false);
        f_UncheckGroup(ui->buttonGroupMemory);
    }
    ui->pushButtonMemorySave->setEnabled(memories);
    ui->pushButtonMemoryLoad->setEnabled(memories);

    // Values must be both readable and writable; with only one of the two there is nothing to
    // adjust.
    if (!(profile->ReqGammaToneParameter && profile->SetGammaToneParameter)) {
        f_CloseWithoutAdjustment();
        return;
    }
    f_UpdateUndoRedo(p);
    f_SetGroupEnabled(ui->buttonGroupLevel, true);
    // This emits no clicked signal, so f_SelectLevel is not entered again from within the refresh.
    m_LevelButtons[m_nCurrentLevel]->setChecked(true);
    f_UpdateSliders(p);
    ui->pushButtonReset->setEnabled(true);

    GammaGraphWidget* graph = ui->widgetGammaGraph;
    const int n = p->m_GammaTonePoints.GetInt();
    const int step = p->m_GammaToneRange.GetInt();
    // The count has to be set before the points, because SetPoint ignores an index at or beyond
    // it.
    graph->SetPointCount(n);
    for (int i = 0; i < n; ++i) {
        // IsLive has made sure that n is 6, so the divisor is 5. The correction is scaled by the
        // projector's range and added to the straight line: with a range of 1000, a correction of
        // -5 at point 2 gives 400000 - 5000 = 395000.
        const int base = (kFullScale / (n - 1)) * i;
        graph->SetPoint(i, base + step * ValueAt(p, 0, i), base + step * ValueAt(p, 1, i),
                        base + step * ValueAt(p, 2, i));
    }
    graph->setEnabled(true);
    graph->UpdateView();
}

// Ends a refresh for a live projector whose values cannot be edited at present. The memory
// controls are left alone, so the caller sets those first and returns right afterwards.
void GammaTabWidget::f_CloseWithoutAdjustment()
{
    ui->pushButtonUndo->setEnabled(false);
    ui->pushButtonRedo->setEnabled(false);
    f_SetGroupEnabled(ui->buttonGroupLevel, false);
    f_UncheckGroup(ui->buttonGroupLevel);
    ui->pushButtonReset->setEnabled(false);
    ui->widgetGammaGraph->setEnabled(false);
    for (AdjustmentSliderWidget* slider : m_Sliders)
        slider->SetControlsEnabled(false);
    // A model that switches the mode but cannot set the values shows the
    // mode off.
    ui->checkBoxMode->setChecked(false);
    f_SetSliders(0, 0, 0);
    ui->widgetGammaGraph->UpdateView();
}

void GammaTabWidget::f_SetGroupEnabled(QButtonGroup* group, bool enabled)
{
    // A QButtonGroup is no widget and has no enabled state of its own, so each button is set.
    for (QAbstractButton* button : group->buttons())
        button->setEnabled(enabled);
}

void GammaTabWidget::f_UncheckGroup(QButtonGroup* group)
{
    // An exclusive group keeps one button checked; unchecking all of them
    // needs it lifted for the moment.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

// Also enables the sliders, so it must run only for a projector whose values may be edited.
// f_SelectLevel relies on UpdateView having disabled the level buttons otherwise.
void GammaTabWidget::f_UpdateSliders(const CProjectorData* projector)
{
    for (int c = 0; c < 3; ++c) {
        m_Sliders[c]->SetControlsEnabled(true);
        f_SetSlider(c, ValueAt(projector, c, m_nCurrentLevel));
    }
}

void GammaTabWidget::f_SetSlider(int color, int value)
{
    m_Sliders[color]->SetValue(value);
    m_Sliders[color]->UpdateControls();
}

void GammaTabWidget::f_SetSliders(int red, int green, int blue)
{
    f_SetSlider(0, red);
    f_SetSlider(1, green);
    f_SetSlider(2, blue);
}

void GammaTabWidget::f_UpdateUndoRedo(const CProjectorData* projector)
{
    ui->pushButtonUndo->setEnabled(projector->m_GammaToneUndo.CanUndo());
    ui->pushButtonRedo->setEnabled(projector->m_GammaToneUndo.CanRedo());
}

// ---- Levels and the graph.

void GammaTabWidget::f_SelectLevel(int level)
{
    // Needs a level within 0 .. 5, since it later indexes m_LevelButtons. It is kept even without
    // a selected projector, and the next projector shown starts at the same level.
    m_nCurrentLevel = level;
    ui->widgetGammaGraph->SetSelectedLevel(level);
    if (CProjectorData* p = f_SingleProjector())
        f_UpdateSliders(p);
}

// The number in these slot names is the input percentage, while the argument passed on is the
// level index: 20 becomes 1 and 100 becomes 5.
void GammaTabWidget::on_radioButtonLevel0_clicked(bool checked)
{
    if (checked)
        f_SelectLevel(0);
}

void GammaTabWidget::on_radioButtonLevel20_clicked(bool checked)
{
    if (checked)
        f_SelectLevel(1);
}

void GammaTabWidget::on_radioButtonLevel40_clicked(bool checked)
{
    if (checked)
        f_SelectLevel(2);
}

void GammaTabWidget::on_radioButtonLevel60_clicked(bool checked)
{
    if (checked)
        f_SelectLevel(3);
}

void GammaTabWidget::on_radioButtonLevel80_clicked(bool checked)
{
    if (checked)
        f_SelectLevel(4);
}

void GammaTabWidget::on_radioButtonLevel100_clicked(bool checked)
{
    if (checked)
        f_SelectLevel(5);
}

void GammaTabWidget::OnGraphClicked(QWidget* sender, QMouseEvent* event)
{
    Q_UNUSED(sender);
    // Only while live: then the projector reports the page's six points.
    // The count may change between a refresh and the click, and a count
    // below two has no spacing to divide by.
    CProjectorData* p = f_SingleProjector();
    if (!event || !IsLive(p))
        return;
    // The x position is relative to the curve layer, which receives the press, while the width is
    // the graph's. The hit test is right only as long as that layer starts at the graph's left
    // edge and shares its width.
    const int level = HitLevel(qRound(event->localPos().x()), ui->widgetGammaGraph->width(),
                               p->m_GammaTonePoints.GetInt());
    if (level < 0 || level >= LevelCount)
        return;
    // Must be set before UpdateView, which checks the button and loads the sliders for the current
    // level.
    m_nCurrentLevel = level;
    ui->widgetGammaGraph->SetSelectedLevel(level);
    m_LevelButtons[level]->setFocus(Qt::OtherFocusReason);
    UpdateView();
}

// ---- Sliders.

void GammaTabWidget::f_ControlConfirmed(int color, int value)
{
    // Both are needed: the record holds the old values and the history, the target list addresses
    // the request.
    CProjectorData* p = f_SingleProjector();
    QList<int> targets = GetTargetList();
    if (!p || targets.isEmpty())
        return;
    const int level = m_nCurrentLevel;
    GAMMA_TONE_UNDO_INFO record;
    // All three colours are recorded though one changes, so a single undo step describes the whole
    // level. With (5, -3, 0) at level 2 and green confirmed at 4, Before is (5, -3, 0), After is
    // (5, 4, 0), and the request carries value 4, level 2, colour 1.
    record.BeforeR = record.AfterR = ValueAt(p, 0, level);
    record.BeforeG = record.AfterG = ValueAt(p, 1, level);
    record.BeforeB = record.AfterB = ValueAt(p, 2, level);
    record.Level = level;
    int* after[3] = {&record.AfterR, &record.AfterG, &record.AfterB};
    *after[color] = value;
    // Recorded even when nothing changes, so Undo steps back over every
    // confirmation the user made.
    p->m_GammaToneUndo.Push(record);
    // Compared before the request goes out, while the record still holds the old value. The record
    // is not used after the emit, because receivers may run inside it. They are given the address
    // of a local list, so they need a direct connection and must copy what they keep.
    const bool changed = value != ValueAt(p, color, level);
    f_UpdateUndoRedo(p);
    if (changed)
        emit PJSetGammaToneValueRequest(&targets, value, level, color);
}

void GammaTabWidget::OnRedControlConfirmed(int value)
{
    f_ControlConfirmed(0, value);
}

void GammaTabWidget::OnGreenControlConfirmed(int value)
{
    f_ControlConfirmed(1, value);
}

void GammaTabWidget::OnBlueControlConfirmed(int value)
{
    f_ControlConfirmed(2, value);
}

void GammaTabWidget::OnRedValueChanged(int)
{
}

void GammaTabWidget::OnGreenValueChanged(int)
{
}

void GammaTabWidget::OnBlueValueChanged(int)
{
}

void GammaTabWidget::OnRedControlCanceled(int)
{
}

void GammaTabWidget::OnGreenControlCanceled(int)
{
}

void GammaTabWidget::OnBlueControlCanceled(int)
{
}

// ---- History.

void GammaTabWidget::f_Restore(bool undo)
{
    CProjectorData* p = f_SingleProjector();
    QList<int> targets = GetTargetList();
    if (!p || targets.isEmpty())
        return;
    CUndoHistory<GAMMA_TONE_UNDO_INFO>& history = p->m_GammaToneUndo;
    GAMMA_TONE_UNDO_INFO record;
    // The step is taken in the history here, even if no request follows because the values already
    // match.
    if (!(undo ? history.Undo(record) : history.Redo(record)))
        return;
    if (record.Level < 0 || record.Level >= LevelCount)
        return;
    const int level = record.Level;
    m_nCurrentLevel = level;
    ui->widgetGammaGraph->SetSelectedLevel(level);
    // Has to come before the sliders are set below: it loads them with the projector's present
    // values and would overwrite the restored ones. It also updates the Undo and Redo buttons
    // after the step.
    UpdateView();

    const int wanted[3] = {undo ? record.BeforeR : record.AfterR,
                           undo ? record.BeforeG : record.AfterG,
                           undo ? record.BeforeB : record.AfterB};
    // One differing colour goes out as a single-value request, two or three as one request for the
    // whole level. If the projector has (5, 4, 0) and undo wants (5, -3, 0), only green differs
    // and -3 is sent for colour 1. With no difference nothing is sent. The colour index is used
    // only when exactly one differs.
    int differing = 0;
    int color = -1;
    for (int c = 0; c < 3; ++c) {
        if (wanted[c] != ValueAt(p, c, level)) {
            ++differing;
            color = c;
        }
    }
    if (differing >= 2) {
        f_SetSliders(wanted[0], wanted[1], wanted[2]);
        // The overloads differ only in the number of integers, and the level comes last here but
        // before the colour in the single-value form. The compiler will not notice a swapped
        // order.
        emit PJSetGammaToneValueRequest(&targets, wanted[0], wanted[1], wanted[2], level);
    } else if (differing == 1) {
        f_SetSlider(color, wanted[color]);
        emit PJSetGammaToneValueRequest(&targets, wanted[color], level, color);
    }
}

void GammaTabWidget::on_pushButtonUndo_clicked()
{
    f_Restore(true);
}

void GammaTabWidget::on_pushButtonRedo_clicked()
{
    f_Restore(false);
}

void GammaTabWidget::on_pushButtonReset_clicked()
{
    if (!f_Confirm(tr("Resets the selected level's gamma adjustment value to %1.\nIs it OK?")
                       .arg(QStringLiteral("0"))))
        return;
    // Looked up after the question, as events are processed while it is open and the selection may
    // have moved on.
    CProjectorData* p = f_SingleProjector();
    QList<int> targets = GetTargetList();
    if (!p || targets.isEmpty())
        return;
    const int level = m_nCurrentLevel;
    // Only the Before values and the level are filled in; a redo of this step restores the After
    // values the struct starts with.
    GAMMA_TONE_UNDO_INFO record;
    record.BeforeR = ValueAt(p, 0, level);
    record.BeforeG = ValueAt(p, 1, level);
    record.BeforeB = ValueAt(p, 2, level);
    record.Level = level;
    p->m_GammaToneUndo.Push(record);
    f_UpdateUndoRedo(p);
    // Shows the result at once, ahead of the projector's answer; the next refresh puts the
    // record's values there again.
    f_SetSliders(0, 0, 0);
    // Sent even for a level already at 0: the projector may hold another
    // value than the last refresh showed.
    emit PJSetGammaToneValueRequest(&targets, 0, level);
}

// ---- Mode and memories.

void GammaTabWidget::on_checkBoxMode_clicked(bool checked)
{
    QList<int> targets = GetTargetList();
    if (targets.isEmpty())
        return;
    emit PJSetGammaToneModeRequest(&targets, checked ? 1 : 0);
}

// Picking a memory only notes its index; nothing is sent until Save or Load is pressed.
void GammaTabWidget::on_radioButtonMemory1_clicked(bool checked)
{
    if (checked)
        m_nCurrentMemory = 0;
}

void GammaTabWidget::on_radioButtonMemory2_clicked(bool checked)
{
    if (checked)
        m_nCurrentMemory = 1;
}

void GammaTabWidget::on_radioButtonMemory3_clicked(bool checked)
{
    if (checked)
        m_nCurrentMemory = 2;
}

void GammaTabWidget::on_pushButtonMemorySave_clicked()
{
    // Taken before the question, so the answer applies to the projector that was selected when it
    // was asked.
    QList<int> targets = GetTargetList();
    if (targets.isEmpty())
        return;
    if (!f_Confirm(tr("Saves the current adjustment value. Is it OK?")))
        return;
    emit PJSaveGammaToneRequest(&targets, m_nCurrentMemory);
}

void GammaTabWidget::on_pushButtonMemoryLoad_clicked()
{
    QList<int> targets = GetTargetList();
    if (targets.isEmpty() || !f_SingleProjector())
        return;
    if (!f_Confirm(tr("Discards the current adjustment value and reads the adjustment value.\n"
                      "Is it OK?\nThis operation clears the [Undo] and [Redo] memories.")))
        return;
    // The id is kept, not the record pointer, so the record can be found again after the request.
    const int id = targets.first();
    emit PJLoadGammaToneRequest(&targets, m_nCurrentMemory);
    // The loaded values no longer follow from the recorded edits. The
    // record is looked up again: the request ran in between.
    if (CProjectorData* p = m_pData ? m_pData->GetProjector(id) : nullptr)
        p->m_GammaToneUndo.Clear();
}

bool GammaTabWidget::f_Confirm(const QString& message)
{
    return ConfirmOkCancel(tr("Lumora"), message, QMessageBox::Warning);
}

// ---- Focus between the radio groups.

bool GammaTabWidget::focusNextPrevChild(bool next)
{
    // Applies only when the focus is about to enter a radio group. If Tab would land on the first
    // memory button while the third is checked, the focus goes to the third. In all other cases
    // the ordinary move below takes place.
    QWidget* focus = focusWidget();
    if (focus) {
        for (QButtonGroup* group : {ui->buttonGroupMemory, ui->buttonGroupLevel}) {
            const QList<QAbstractButton*> buttons = group->buttons();
            // Moving out of a group is left to the ordinary move. The cast gives null for a widget
            // that is no button, and null is in no group.
            if (buttons.contains(qobject_cast<QAbstractButton*>(focus)))
                continue;
            // The widget the ordinary move would reach.
            QWidget* reached = next ? focus->nextInFocusChain() : focus->previousInFocusChain();
            // The focus chain is a ring, so the walk skips widgets that are disabled or take no
            // Tab focus and stops when it is back at the start.
            while (reached && reached != focus &&
                   (!(reached->focusPolicy() & Qt::TabFocus) || !reached->isEnabled()))
                reached = next ? reached->nextInFocusChain() : reached->previousInFocusChain();
            if (!reached || reached == focus ||
                !buttons.contains(qobject_cast<QAbstractButton*>(reached)))
                continue;
            // With no button checked, as after f_UncheckGroup, there is no preferred entry and the
            // ordinary move decides.
            if (QAbstractButton* checked = group->checkedButton()) {
                checked->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    }
    return LumoraSubWidget::focusNextPrevChild(next);
}

// ---- First show.

void GammaTabWidget::showEvent(QShowEvent* event)
{
    LumoraSubWidget::showEvent(event);
    if (m_bStyled)
        return;
    // Set whether or not a design style is there, so the style has to be set before the page is
    // first shown.
    m_bStyled = true;
    if (m_pDesignStyle)
        f_ApplyDesignStyle();
    for (AdjustmentSliderWidget* slider : m_Sliders) {
        // The range of the signed byte that ValueAt returns, so every value a projector can report
        // fits on the slider.
        slider->SetMinimum(-128);
        slider->SetMaximum(127);
        slider->SetReferenceValue(0, true);
        slider->SetValue(0);
        slider->SetRelativeMode(false);
        slider->UpdateControls();
    }
    // Each level button stands centred over its line, whatever width its
    // text takes in the language's font and style.
    const QRect graph = ui->widgetGammaGraph->geometry();
    for (int i = 0; i < LevelCount; ++i) {
        QRadioButton* button = m_LevelButtons[i];
        // The last line would fall one pixel outside the graph, so it is pulled in: at width 500,
        // level 5 gives 500 and becomes 499. With the graph at x 40, level 1 has its line at 140,
        // and a button 60 wide is placed at 110.
        const int lineX = qMin(graph.width() * i / (LevelCount - 1), graph.width() - 1);
        // The size hint depends on the font and style sheet, so this has to follow
        // f_ApplyDesignStyle.
        const QSize size = button->sizeHint();
        button->setGeometry(graph.x() + lineX - size.width() / 2, button->y(), size.width(),
                            button->height());
    }
    setMouseTracking(true);
    // The set-up put the sliders at 0; a refresh that came before the first
    // show would otherwise stay hidden until the next one.
    UpdateView();
}

void GammaTabWidget::f_ApplyDesignStyle()
{
    ApplyLanguageFont();
    // Dereferenced without a test; the caller checks that a style is set.
    const CDesignStyle& s = *m_pDesignStyle;
    f_ApplyStyleSheet(ui->centralWidget, s[CDesignStyle::CmnCentralBackgroundStyleSheet]);
    // A braced list in a range-based for needs one common element type, hence the casts to
    // QWidget.
    for (QWidget* label :
         {static_cast<QWidget*>(ui->labelGammaGraphValue10),
          static_cast<QWidget*>(ui->labelGammaGraphValue05),
          static_cast<QWidget*>(ui->labelGammaGraphValue00),
          static_cast<QWidget*>(ui->labelLevelTitle), static_cast<QWidget*>(ui->labelModeTitle),
          static_cast<QWidget*>(ui->labelModeOff), static_cast<QWidget*>(ui->labelModeOn),
          static_cast<QWidget*>(ui->labelMemoryTitle),
          static_cast<QWidget*>(ui->labelAdjustmentTitle),
          static_cast<QWidget*>(ui->labelAdjustmentRedTitle),
          static_cast<QWidget*>(ui->labelAdjustmentGreenTitle),
          static_cast<QWidget*>(ui->labelAdjustmentBlueTitle)})
        f_ApplyStyleSheet(label, s[CDesignStyle::CmnLabelStyle]);
    f_ApplyStyleSheet(ui->lblLineTop, s[CDesignStyle::CmnHorizonLineStyleSheet]);
    f_ApplyStyleSheet(ui->lblLineTopLeft, s[CDesignStyle::CmnVerticalLineStyleSheet]);
    f_ApplyStyleSheet(ui->lblLineTopRight, s[CDesignStyle::CmnVerticalLineStyleSheet]);
    f_ApplyStyleSheet(ui->widgetGammaGraph, s[CDesignStyle::GammaGraphStyle]);

    ui->radioButtonLevel0->SetStyleSheets(s[CDesignStyle::GammaRadioButtonLevel0Style],
                                          s[CDesignStyle::GammaRadioButtonLevel0StyleFocused]);
    // The four inner levels share one pair of sheets; only the two end levels have their own.
    for (QRadioButtonEx* button : {ui->radioButtonLevel20, ui->radioButtonLevel40,
                                   ui->radioButtonLevel60, ui->radioButtonLevel80})
        button->SetStyleSheets(s[CDesignStyle::GammaRadioButtonLevel20Style],
                               s[CDesignStyle::GammaRadioButtonLevel20StyleFocused]);
    ui->radioButtonLevel100->SetStyleSheets(s[CDesignStyle::GammaRadioButtonLevel100Style],
                                            s[CDesignStyle::GammaRadioButtonLevel100StyleFocused]);
    // The memory buttons wear the level buttons' look: without a sheet of
    // their own the dark page all but hides their indicators.
    for (QRadioButtonEx* button :
         {ui->radioButtonMemory1, ui->radioButtonMemory2, ui->radioButtonMemory3})
        button->SetStyleSheets(s[CDesignStyle::GammaRadioButtonLevel20Style],
                               s[CDesignStyle::GammaRadioButtonLevel20StyleFocused]);

    ui->checkBoxMode->SetStyleSheets(s[CDesignStyle::CmnCheckBoxToggleSwitchStyleSheet],
                                     s[CDesignStyle::CmnCheckBoxToggleSwitchStyleSheetFocused]);
    ui->checkBoxMode->SetArrowKeySwitch(true);

    const QString& button = s[CDesignStyle::CmnPushButtonStyleSheet];
    // These buttons look the same in all five states, so one sheet fills every argument.
    for (CustomStylePushButton* push :
         {ui->pushButtonMemorySave, ui->pushButtonMemoryLoad, ui->pushButtonUndo,
          ui->pushButtonRedo, ui->pushButtonReset})
        push->SetStyleSheets(button, button, button, button, button);

    for (AdjustmentSliderWidget* slider : m_Sliders) {
        // The sheets are matched to button states by position alone, and the floating sheet fills
        // two of the six places. Keep the order the same for the left and right buttons.
        slider->SetLeftButtonStyleSheets(s[CDesignStyle::PictureButtonLeftStyle],
                                         s[CDesignStyle::PictureButtonLeftPressedStyle],
                                         s[CDesignStyle::PictureButtonLeftFocusedStyle],
                                         s[CDesignStyle::PictureButtonLeftFloatingStyle],
                                         s[CDesignStyle::PictureButtonLeftFloatingStyle],
                                         s[CDesignStyle::PictureButtonLeftHighLightSytle]);
        slider->SetRightButtonStyleSheets(s[CDesignStyle::PictureButtonRightStyle],
                                          s[CDesignStyle::PictureButtonRightPressedStyle],
                                          s[CDesignStyle::PictureButtonRightFocusedStyle],
                                          s[CDesignStyle::PictureButtonRightFloatingStyle],
                                          s[CDesignStyle::PictureButtonRightFloatingStyle],
                                          s[CDesignStyle::PictureButtonRightHighLightSytle]);
        slider->SetLineEditStyleSheets(s[CDesignStyle::CmnTextboxStyleSheet],
                                       s[CDesignStyle::CmnTextboxStyleSheet]);
        slider->SetSliderStyleSheets(
            s[CDesignStyle::PictureSliderStyle], s[CDesignStyle::PictureSliderStyle],
            s[CDesignStyle::PictureSliderCenterStyle], s[CDesignStyle::PictureSliderCenterStyle]);
    }
}
