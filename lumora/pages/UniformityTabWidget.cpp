/*
 * Drives the page on which one projector's uniformity values are adjusted block by block.
 * UpdateView takes the selected projector's record and either fills the controls from it or
 * disables and empties them. What the user does leaves as request signals carrying a target list,
 * or goes through the adjustment helper, which works on the blocks selected in the grid. A new
 * selection or angle refreshes the adjusters without a full UpdateView. Styles and adjuster ranges
 * are set once, at the first show.
 */
#include "pages/UniformityTabWidget.h"

#include "base/ConnectionState.h"
#include "ui_UniformityTabWidget.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeySequence>
#include <QResizeEvent>
#include <QShowEvent>
#include <QToolTip>

#include "base/ExceptionLog.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"
#include "model/UndoHistory.h"
#include "pages/UniformityAdjustment.h"
#include "pages/UniformityGridScene.h"
#include "pages/UniformityGridWidget.h"
#include "store/LumoraData.h"
#include "widgets/AdjustmentControls.h"
#include "widgets/DesignStyle.h"
#include "widgets/Prompt.h"

namespace {

// The grid-pattern colours by button, in the order of the palette. Yellow
// is 0xFFFF02 on the wire, not 0xFFFF00.
constexpr int kGridColors[8] = {0xFFFFFF, 0xFF0000, 0xFFFF02, 0x00FF00,
                                0x00FFFF, 0x0000FF, 0xFF00FF, 0x000000};
// Index of the button checked when the record's colour is none of the palette's.
constexpr int kRedButton = 1;

// The offset limits of an adjuster, the same range as one block value.
constexpr int kValueMinimum = -128;
constexpr int kValueMaximum = 127;

// An index outside the list reads as 0, so a tooltip can be shown before any values have arrived.
// The cast keeps the sign: the byte 0xFB reads as -5.
int BlockValue(const QVector<CVariantParameter>& values, int index)
{
    // Signed whatever the platform's char: a block holds -128 .. 127.
    return index >= 0 && index < values.size()
               ? static_cast<signed char>(values.at(index).GetChar())
               : 0;
}

} // namespace

UniformityTabWidget::UniformityTabWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    try {
        ui = new Ui::UniformityTabWidget;
        ui->setupUi(this); // also connects the on_..._clicked slots
        setObjectName(QStringLiteral("UniformityTabWidget"));
        ui->centralWidget->setAttribute(Qt::WA_StyledBackground, true);
        ui->widgetColorPallete->setAttribute(Qt::WA_StyledBackground, true);
        ui->pushButtonRed->setChecked(false);

        // The helper receives pointers to widgets that setupUi creates, so it can only be built
        // after that call.
        m_pAdjustment = std::make_unique<CUniformityAdjustment>(ui->widgetUniformityGrid, this);
        m_pAdjustment->SetAdjusters(ui->widgetAdjustmentRed, ui->widgetAdjustmentGreen,
                                    ui->widgetAdjustmentBlue);
        m_pAdjustment->SetMedianFields(ui->lineEditRed, ui->lineEditGreen, ui->lineEditBlue);
        m_pAdjustment->SetUndoRedoButtons(ui->pushButtonUndo, ui->pushButtonRedo);

        // Only the adjusters follow a new selection; the rest of the page does not depend on which
        // blocks are selected.
        connect(ui->widgetUniformityGrid, &UniformityGridWidget::selectChanged, this,
                &UniformityTabWidget::UpdateParameterControls);
        struct Adjuster
        {
            AdjustmentPlusMinusWidget* widget;
            void (UniformityTabWidget::*changed)(int);
            void (UniformityTabWidget::*canceled)(int);
            void (UniformityTabWidget::*confirmed)(int);
            const char* minus;
            const char* plus;
        };
        // One row per colour, so that the three adjusters are wired alike. Ctrl with the colour's
        // letter steps up, and Shift added to it steps down.
        const Adjuster adjusters[3] = {
            {ui->widgetAdjustmentRed, &UniformityTabWidget::OnRedValueChanged,
             &UniformityTabWidget::OnRedControlCanceled,
             &UniformityTabWidget::OnRedControlConfirmed, "Ctrl+Shift+R", "Ctrl+R"},
            {ui->widgetAdjustmentGreen, &UniformityTabWidget::OnGreenValueChanged,
             &UniformityTabWidget::OnGreenControlCanceled,
             &UniformityTabWidget::OnGreenControlConfirmed, "Ctrl+Shift+G", "Ctrl+G"},
            {ui->widgetAdjustmentBlue, &UniformityTabWidget::OnBlueValueChanged,
             &UniformityTabWidget::OnBlueControlCanceled,
             &UniformityTabWidget::OnBlueControlConfirmed, "Ctrl+Shift+B", "Ctrl+B"},
        };
        for (const Adjuster& a : adjusters) {
            connect(a.widget, &AdjustmentPlusMinusWidget::CurrentValueChanged, this, a.changed);
            connect(a.widget, &AdjustmentPlusMinusWidget::ControlCanceled, this, a.canceled);
            connect(a.widget, &AdjustmentPlusMinusWidget::ControlConfirmed, this, a.confirmed);
            a.widget->SetMinusShortcut(QKeySequence(QLatin1String(a.minus)));
            a.widget->SetPlusShortcut(QKeySequence(QLatin1String(a.plus)));
        }
        ui->pushButtonUndo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
        ui->pushButtonRedo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Y")));

        // Tooltip events reach the view's viewport, not the view itself.
        ui->widgetUniformityGrid->installEventFilter(this);
        ui->widgetUniformityGrid->viewport()->installEventFilter(this);
    } LUMORA_CATCH_LOG_RETHROW
}

UniformityTabWidget::~UniformityTabWidget()
{
    if (ui) {
        ui->widgetUniformityGrid->removeEventFilter(this);
        ui->widgetUniformityGrid->viewport()->removeEventFilter(this);
        // The focus leaves a child while the page is half destroyed; that
        // must not reach the page's slots.
        f_DisconnectChildren(this, {ui->widgetUniformityGrid, ui->widgetAdjustmentRed,
                                    ui->widgetAdjustmentGreen, ui->widgetAdjustmentBlue});
    }
    // Released by hand because the helper holds pointers to the page's widgets; as a member it
    // would otherwise outlive this destructor's body. Deleting ui frees only the structure of
    // pointers, while the widgets are children of the page and go with its base class.
    m_pAdjustment.reset();
    delete ui;
}

// ---- Targets.

QList<int> UniformityTabWidget::GetTargetList() const
{
    // Holds one id at most: exactly one entry of kind 0 must be selected. With two projectors
    // selected the list stays empty, and the slots that test it send nothing.
    QList<int> targets;
    if (!m_pData)
        return targets;
    const QList<PJ_LIST_SELECTION_INFO>& selection = m_pData->m_ProjectorListSelection;
    if (selection.size() == 1 && selection.first().kind == 0)
        targets << selection.first().id;
    return targets;
}

QList<CProjectorData*> UniformityTabWidget::GetSelectedProjectors() const
{
    QList<CProjectorData*> projectors;
    if (!m_pData || m_pData->m_LayoutedProjectors.isEmpty())
        return projectors;
    for (const PJ_LIST_SELECTION_INFO& entry : m_pData->m_ProjectorListSelection) {
        if (entry.kind != 0)
            continue;
        // An id without a record is left out, so callers get no null pointers in the list.
        if (CProjectorData* projector = m_pData->GetProjector(entry.id))
            projectors << projector;
    }
    return projectors;
}

CProjectorData* UniformityTabWidget::f_SingleProjector() const
{
    // The count is taken after the filtering in GetSelectedProjectors. One projector selected
    // along with an entry of another kind still counts as single here, whereas GetTargetList is
    // empty then.
    const QList<CProjectorData*> projectors = GetSelectedProjectors();
    return projectors.size() == 1 ? projectors.first() : nullptr;
}

bool UniformityTabWidget::f_Usable(const CProjectorData* p) const
{
    // A record without a profile is refused here, which lets f_ShowProjector use the profile
    // without testing it.
    if (!p || !p->m_ModelProfile)
        return false;
    const CModelProfile* profile = p->m_ModelProfile;
    // A usable projector has a known grid size, is connected and out of standby, and its model can
    // report the blocks and both report and set the mode. If one of these is missing the whole
    // page is disabled.
    return p->m_UniformityColumns.GetInt() != 0 && p->m_UniformityRows.GetInt() != 0 &&
           p->m_ConnectionState == ConnectionConnected && profile->UniformityFunctions &&
           profile->ReqUniformityBlockInformation && profile->ReqUniformityMode &&
           profile->SetUniformityMode && !p->m_PowerSaveStandby.GetBool();
}

// ---- Refresh.

void UniformityTabWidget::UpdateView()
{
    // May be null, when none or several projectors are selected; f_Usable answers false for that
    // and the page is emptied.
    CProjectorData* projector = f_SingleProjector();
    if (f_Usable(projector))
        f_ShowProjector(projector);
    else
        f_ShowNothing(false);
}

void UniformityTabWidget::f_ShowProjector(CProjectorData* p)
{
    const CModelProfile* profile = p->m_ModelProfile;
    UniformityGridWidget* grid = ui->widgetUniformityGrid;

    // The blocks take their shape from the panel; a model may name the
    // panel it really has, which then stands for the reported one.
    if (profile->ReqPanelResolution)
        grid->SetPanelResolution(p->m_PanelResolutionH.GetInt(), p->m_PanelResolutionV.GetInt());
    // The replacement counts only when both sides are given; with one of them 0 the reported
    // resolution stays.
    const int replaceH = profile->GetIntValue(159);
    const int replaceV = profile->GetIntValue(160);
    if (replaceH != 0 && replaceV != 0) {
        grid->SetPanelResolution(replaceH, replaceV);
        // Written back to the record as well, because on_checkBoxGrid_clicked sends nothing while
        // the record's resolution is 0.
        p->m_PanelResolutionH.SetInt(replaceH);
        p->m_PanelResolutionV.SetInt(replaceV);
    }

    const int columns = p->m_UniformityColumns.GetInt();
    const int rows = p->m_UniformityRows.GetInt();
    // A new layout drops the selection and turns the view back to 0 degrees, so it is done only
    // when the counts differ. An ordinary refresh thus keeps what the user has selected. The
    // resolution is set earlier because it takes effect at the layout.
    if (grid->GetColumnCount() != columns || grid->GetRowCount() != rows)
        grid->SetGridSize(columns, rows);

    ui->checkBoxMode->setEnabled(true);
    // setChecked does not emit clicked, so filling the controls from the record sends no request
    // back to the projector.
    ui->checkBoxMode->setChecked(p->m_UniformityMode.GetInt() == 1);
    // With the mode off everything but the switch is disabled, and the switch stays usable so that
    // the mode can be turned on again.
    if (p->m_UniformityMode.GetInt() == 0) {
        f_ShowNothing(true);
        return;
    }

    // The memories need all three abilities: storing the values, reporting the chosen table and
    // choosing one.
    const bool memories = profile->StoreUniformityParameter && profile->ReqUniformityTableSelect &&
                          profile->SetUniformityTableSelect;
    f_SetMemoryControls(memories, p->m_UniformityTable.GetInt());

    // Editing needs both reading and writing of the values. A model with only one of them gets an
    // empty, disabled grid, while its mode switch and grid pattern still work.
    if (profile->ReqUniformityParameter && profile->SetUniformityParameter) {
        ui->pushButtonUndo->setEnabled(p->m_UniformityUndo.CanUndo());
        ui->pushButtonRedo->setEnabled(p->m_UniformityUndo.CanRedo());
        f_SetAngleControls(true);
        ui->pushButtonReset->setEnabled(true);
        grid->setEnabled(true);
        m_pAdjustment->UpdateAdjusters(p);
    } else {
        ui->pushButtonUndo->setEnabled(false);
        ui->pushButtonRedo->setEnabled(false);
        f_SetAngleControls(false);
        ui->pushButtonReset->setEnabled(false);
        f_ClearGrid();
        // Without blocks the medians of an earlier projector mean nothing.
        m_pAdjustment->UpdateAdjusters(nullptr);
    }

    f_SetGridPatternControls(p);
    // Comes last because it shows or hides the blocks by the enabled state set in the branches
    // above.
    grid->UpdateView();
}

// Mode off (the mode switch stays as it is), or nothing to show.
void UniformityTabWidget::f_ShowNothing(bool modeOff)
{
    if (!modeOff) {
        ui->checkBoxMode->setEnabled(false);
        ui->checkBoxMode->setChecked(false);
    }
    // No memory is checked for -1, and m_nMemory keeps the user's last choice.
    f_SetMemoryControls(false, -1);
    f_SetAngleControls(false);
    for (QWidget* button :
         {static_cast<QWidget*>(ui->pushButtonMemorySave),
          static_cast<QWidget*>(ui->pushButtonMemoryLoad),
          static_cast<QWidget*>(ui->pushButtonUndo), static_cast<QWidget*>(ui->pushButtonRedo),
          static_cast<QWidget*>(ui->pushButtonReset)})
        button->setEnabled(false);
    m_pAdjustment->ClearAdjusters();
    // Leaves a grid of 0 x 0, so the next projector shown differs in its counts and gets a new
    // layout.
    f_ClearGrid();
    ui->lineEditRed->clear();
    ui->lineEditGreen->clear();
    ui->lineEditBlue->clear();
    ui->checkBoxGrid->setEnabled(false);
    ui->checkBoxGrid->setChecked(false);
    for (QAbstractButton* button : f_ColorButtons())
        button->setEnabled(false);
    ui->widgetUniformityGrid->UpdateView();
}

void UniformityTabWidget::f_SetMemoryControls(bool enabled, int memory)
{
    QAbstractButton* radios[3] = {ui->radioButtonMemory1, ui->radioButtonMemory2,
                                  ui->radioButtonMemory3};
    for (int i = 0; i < 3; ++i) {
        radios[i]->setEnabled(enabled);
        // An exclusive group keeps its checked button: only the disabling
        // shows.
        radios[i]->setChecked(false);
    }
    ui->pushButtonMemorySave->setEnabled(enabled);
    ui->pushButtonMemoryLoad->setEnabled(enabled);
    // A table number of 1 checks radioButtonMemory2 and makes it the target of save and load. A
    // number outside 0..2 checks nothing and leaves m_nMemory as it was.
    if (enabled && memory >= 0 && memory <= 2) {
        radios[memory]->setChecked(true);
        m_nMemory = memory;
    }
}

void UniformityTabWidget::f_SetAngleControls(bool enabled)
{
    QAbstractButton* radios[4] = {ui->radioButtonAngle0, ui->radioButtonAngle90,
                                  ui->radioButtonAngle180, ui->radioButtonAngle270};
    for (QAbstractButton* radio : radios) {
        radio->setEnabled(enabled);
        radio->setChecked(false);
    }
    // The angle is the view's own and not part of the projector's record. It has to be read after
    // any new layout, which sets it back to 0.
    const int angle = ui->widgetUniformityGrid->GetRotation();
    if (enabled && angle >= 0 && angle <= 3)
        radios[angle]->setChecked(true);
}

void UniformityTabWidget::f_SetGridPatternControls(const CProjectorData* p)
{
    ui->checkBoxGrid->setEnabled(true);
    ui->checkBoxGrid->setChecked(p->m_MarkerMode.GetInt() == 1);
    const QList<QAbstractButton*> buttons = f_ColorButtons();
    for (QAbstractButton* button : buttons) {
        button->setEnabled(true);
        button->setChecked(false);
    }
    // The colour is looked up by its exact value: 0x00FF00 is entry 3 and checks Green, while
    // 0xFFFF00 equals no entry, yellow being 0xFFFF02, and so checks Red.
    const int color = p->m_UniformityGridColor.GetInt();
    int checked = kRedButton;
    for (int i = 0; i < 8; ++i)
        if (kGridColors[i] == color)
            checked = i;
    buttons.at(checked)->setChecked(true);
}

void UniformityTabWidget::f_ClearGrid()
{
    UniformityGridWidget* grid = ui->widgetUniformityGrid;
    grid->setEnabled(false);
    // Pages with nothing to show come here at every refresh; an already empty grid is not laid out
    // again.
    if (grid->GetColumnCount() != 0 || grid->GetRowCount() != 0)
        grid->SetGridSize(0, 0);
}

void UniformityTabWidget::UpdateParameterControls()
{
    // Without a single projector the adjusters keep their state; emptying them is left to
    // UpdateView.
    if (CProjectorData* projector = f_SingleProjector())
        m_pAdjustment->UpdateAdjusters(projector);
}

QList<QAbstractButton*> UniformityTabWidget::f_ColorButtons() const
{
    // The order must match kGridColors and the style keys in f_ApplyStyles, since all three are
    // read with the same index. Moving a button in only one of them would check or paint the wrong
    // colour.
    return {ui->pushButtonWhite,   ui->pushButtonRed,       ui->pushButtonYellow,
            ui->pushButtonGreen,   ui->pushButtonLightBlue, ui->pushButtonBlue,
            ui->pushButtonMagenta, ui->pushButtonBlack};
}

// ---- First show, size.

void UniformityTabWidget::showEvent(QShowEvent* event)
{
    LumoraSubWidget::showEvent(event);
    // Fonts, styles and ranges are set at the first show only; later shows return here.
    if (m_bStyled)
        return;
    m_bStyled = true;
    ApplyLanguageFont();
    // The design style may be absent; the adjusters still need their ranges, so they are set up
    // outside this test.
    if (m_pDesignStyle)
        f_ApplyStyles();
    f_SetUpAdjusters();
    setMouseTracking(true);
}

void UniformityTabWidget::resizeEvent(QResizeEvent* event)
{
    LumoraSubWidget::resizeEvent(event);
    // The central widget is sized by hand to fill the page.
    ui->centralWidget->resize(event->size());
}

void UniformityTabWidget::f_ApplyStyles()
{
    const CDesignStyle& style = *m_pDesignStyle;
    ui->centralWidget->setStyleSheet(style[CDesignStyle::CmnCentralBackgroundStyleSheet]);
    for (QLabel* label :
         {ui->labelModeTitle, ui->labelModeOff, ui->labelModeOn, ui->labelMemoryTitle,
          ui->labelAdjustmentTitle, ui->labelAdjustmentRedTitle, ui->labelAdjustmentGreenTitle,
          ui->labelAdjustmentBlueTitle, ui->labelProjectorAngleTitle, ui->labelGridTitle,
          ui->labelGridOff, ui->labelGridOn})
        label->setStyleSheet(style[CDesignStyle::CmnLabelStyle]);
    for (QLabel* line : {ui->lblLineTop, ui->lblLineMiddle, ui->lblLineMiddle2})
        line->setStyleSheet(style[CDesignStyle::CmnHorizonLineStyleSheet]);
    for (QLabel* line : {ui->lblLineTopLeft, ui->lblLineTopRight})
        line->setStyleSheet(style[CDesignStyle::CmnVerticalLineStyleSheet]);

    // Both sheets are handed over at once because the grid swaps them itself as the focus comes
    // and goes.
    ui->widgetUniformityGrid->SetStyleSheets(style[CDesignStyle::UniformityGridStyle],
                                             style[CDesignStyle::UniformityGridStyleFocused]);
    ui->radioButtonAngle0->SetStyleSheets(
        style[CDesignStyle::UniformityRadioButtonAngle0Style],
        style[CDesignStyle::UniformityRadioButtonAngle0StyleFocused]);
    ui->radioButtonAngle90->SetStyleSheets(
        style[CDesignStyle::UniformityRadioButtonAngle90Style],
        style[CDesignStyle::UniformityRadioButtonAngle90StyleFocused]);
    // The 180 and 270 degree buttons share one pair of sheets.
    for (QRadioButtonEx* radio : {ui->radioButtonAngle180, ui->radioButtonAngle270})
        radio->SetStyleSheets(style[CDesignStyle::UniformityRadioButtonAngle180Style],
                              style[CDesignStyle::UniformityRadioButtonAngle180StyleFocused]);
    // The memory buttons look as the gamma page's level and memory buttons
    // do: without a sheet the dark page all but hides their indicators.
    for (QRadioButtonEx* radio :
         {ui->radioButtonMemory1, ui->radioButtonMemory2, ui->radioButtonMemory3})
        radio->SetStyleSheets(style[CDesignStyle::GammaRadioButtonLevel20Style],
                              style[CDesignStyle::GammaRadioButtonLevel20StyleFocused]);

    for (QCheckBoxEx* box : {ui->checkBoxMode, ui->checkBoxGrid})
        box->SetStyleSheets(style[CDesignStyle::CmnCheckBoxToggleSwitchStyleSheet],
                            style[CDesignStyle::CmnCheckBoxToggleSwitchStyleSheetFocused]);
    ui->checkBoxMode->SetArrowKeySwitch(true);

    const QString& button = style[CDesignStyle::CmnPushButtonStyleSheet];
    for (CustomStylePushButton* push :
         {ui->pushButtonMemorySave, ui->pushButtonMemoryLoad, ui->pushButtonUndo,
          ui->pushButtonRedo, ui->pushButtonReset})
        push->SetStyleSheets(button, button, button, button, button);

    ui->widgetColorPallete->setStyleSheet(style[CDesignStyle::UniformityPalleteStyle]);
    // In the order of f_ColorButtons, as the loop below pairs the two by index.
    const CDesignStyle::Slot colorKeys[8] = {CDesignStyle::UniformityPushButtonWhiteStyle,
                                             CDesignStyle::UniformityPushButtonRedStyle,
                                             CDesignStyle::UniformityPushButtonYellowStyle,
                                             CDesignStyle::UniformityPushButtonGreenStyle,
                                             CDesignStyle::UniformityPushButtonLightBlueStyle,
                                             CDesignStyle::UniformityPushButtonBlueStyle,
                                             CDesignStyle::UniformityPushButtonMagentaStyle,
                                             CDesignStyle::UniformityPushButtonBlackStyle};
    const QList<QAbstractButton*> colors = f_ColorButtons();
    for (int i = 0; i < 8; ++i) {
        const QString& sheet = style[colorKeys[i]];
        // The cast is not checked at run time, so every button listed in f_ColorButtons has to be
        // a CustomStylePushButton.
        static_cast<CustomStylePushButton*>(colors.at(i))
            ->SetStyleSheets(sheet, sheet, sheet, sheet, sheet);
    }

    const QString& textbox = style[CDesignStyle::CmnTextboxStyleSheet];
    for (AdjustmentPlusMinusWidget* adjuster :
         {ui->widgetAdjustmentRed, ui->widgetAdjustmentGreen, ui->widgetAdjustmentBlue}) {
        adjuster->SetMinusButtonStyleSheets(button, QString(), QString(), QString(), QString());
        adjuster->SetPlusButtonStyleSheets(button, QString(), QString(), QString(), QString());
        adjuster->SetLineEditStyleSheets(textbox, textbox);
    }
    for (QLineEdit* field : {ui->lineEditRed, ui->lineEditGreen, ui->lineEditBlue}) {
        field->setStyleSheet(textbox);
        // These fields only display the medians the helper writes into them, so the user cannot
        // type there.
        field->setEnabled(false);
        field->clear();
    }
}

// Every commit of an adjuster is an offset from 0 over the selection.
void UniformityTabWidget::f_SetUpAdjusters()
{
    for (AdjustmentPlusMinusWidget* adjuster :
         {ui->widgetAdjustmentRed, ui->widgetAdjustmentGreen, ui->widgetAdjustmentBlue}) {
        adjuster->SetMinimum(kValueMinimum);
        adjuster->SetMaximum(kValueMaximum);
        // With 0 as the starting point the confirmed value is itself the offset: 5 raises the
        // selected blocks by 5 and -5 lowers them.
        adjuster->SetReferenceValue(0);
        adjuster->SetValue(0);
        adjuster->SetButtonOnlyMode(true);
    }
}

// ---- Tooltip and focus.

bool UniformityTabWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Takes only the tooltip events of the grid and its viewport; all others go on to the base
    // class.
    UniformityGridWidget* grid = ui ? ui->widgetUniformityGrid : nullptr;
    if (!grid || event->type() != QEvent::ToolTip ||
        (watched != grid && watched != grid->viewport()))
        return LumoraSubWidget::eventFilter(watched, event);

    const auto* help = static_cast<QHelpEvent*>(event);
    const int columns = grid->GetColumnCount();
    const int rows = grid->GetRowCount();
    const CProjectorData* p = f_SingleProjector();
    if (columns > 0 && rows > 0 && p) {
        // One pixel of frame lies between the view and its viewport.
        const QPoint local = grid->mapFromGlobal(help->globalPos()) - QPoint(1, 1);
        const int index = grid->Scene()->BlockIndexAt(grid->mapToScene(local));
        if (index >= 0) {
            const int column = index % columns;
            const int row = index / columns;
            // The value lists follow the record's column count, whereas the index came from the
            // grid's; the two can differ until the next refresh. With 5 columns in both, index 7
            // is row 1, column 2, and the tip reads R2C3.
            const int cell = row * p->m_UniformityColumns.GetInt() + column;
            QToolTip::showText(help->globalPos(),
                               tr("[R%1C%2]RGB(%3,%4,%5)")
                                   .arg(row + 1)
                                   .arg(column + 1)
                                   .arg(BlockValue(p->m_UniformityR, cell))
                                   .arg(BlockValue(p->m_UniformityG, cell))
                                   .arg(BlockValue(p->m_UniformityB, cell)),
                               grid);
            return true;
        }
    }
    // Off the blocks an earlier tip is taken away, and returning true keeps the event from any
    // further handling.
    QToolTip::hideText();
    event->ignore();
    return true;
}

bool UniformityTabWidget::focusNextPrevChild(bool next)
{
    // Makes Tab enter a group of radio buttons at its checked button instead of the one that comes
    // first in the focus chain.
    QWidget* focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus)) {
        const QList<QAbstractButton*> groups[2] = {
            {ui->radioButtonMemory1, ui->radioButtonMemory2, ui->radioButtonMemory3},
            {ui->radioButtonAngle0, ui->radioButtonAngle90, ui->radioButtonAngle180,
             ui->radioButtonAngle270}};
        for (const QList<QAbstractButton*>& group : groups) {
            // The focus is already inside this group, so Tab is left to its usual course. A focus
            // widget that is no button casts to null, which the group does not contain.
            if (group.contains(qobject_cast<QAbstractButton*>(focus)))
                continue;
            // The widget Tab would reach: the next one in the chain that
            // takes the focus by Tab.
            QWidget* reached = nullptr;
            // The focus chain is a ring, so the walk ends when it comes back to the widget it
            // started from.
            for (QWidget* w = next ? focus->nextInFocusChain() : focus->previousInFocusChain();
                 w && w != focus; w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
                const Qt::FocusPolicy policy = w->focusPolicy();
                if ((policy == Qt::StrongFocus || policy == Qt::TabFocus) && w->isEnabled() &&
                    w->isVisible()) {
                    reached = w;
                    break;
                }
            }
            // Only the group that Tab is about to enter matters. If it would reach
            // radioButtonAngle0 while 180 degrees is checked, the focus goes to
            // radioButtonAngle180.
            if (!reached || !group.contains(qobject_cast<QAbstractButton*>(reached)))
                continue;
            for (QAbstractButton* button : group) {
                if (button->isChecked()) {
                    button->setFocus(Qt::OtherFocusReason);
                    return true;
                }
            }
        }
    }
    // Also reached when the group has no checked button; the usual order then decides.
    return LumoraSubWidget::focusNextPrevChild(next);
}

// ---- Confirmations.

bool UniformityTabWidget::f_Confirm(const QString& message)
{
    return ConfirmOkCancel(tr("Lumora"), message, QMessageBox::Warning);
}

// ---- Mode and memories.

void UniformityTabWidget::on_checkBoxMode_clicked(bool checked)
{
    QList<int> targets = GetTargetList();
    if (targets.isEmpty())
        return;
    // The signal carries the address of a local list that is gone once this slot returns. A
    // receiver has to be connected directly and copy the ids if it keeps them.
    emit PJSetUniformityModeRequest(&targets, checked ? 1 : 0);
}

void UniformityTabWidget::f_SetMemory(int memory, bool checked)
{
    // Choosing a memory sends nothing to the projector; the number is only kept for the next save
    // or load.
    if (checked)
        m_nMemory = memory;
}

void UniformityTabWidget::on_radioButtonMemory1_clicked(bool checked)
{
    // Memories count from 0, so the button of memory 1 stands for number 0.
    f_SetMemory(0, checked);
}

void UniformityTabWidget::on_radioButtonMemory2_clicked(bool checked)
{
    f_SetMemory(1, checked);
}

void UniformityTabWidget::on_radioButtonMemory3_clicked(bool checked)
{
    f_SetMemory(2, checked);
}

void UniformityTabWidget::on_pushButtonMemorySave_clicked()
{
    QList<int> targets = GetTargetList();
    // Tested before the question, so the user is not asked to confirm something that has no
    // target.
    if (targets.isEmpty())
        return;
    if (!f_Confirm(tr("Saves the current adjustment value.\nIs it OK?")))
        return;
    emit PJSaveUniformityRequest(&targets, m_nMemory);
}

void UniformityTabWidget::on_pushButtonMemoryLoad_clicked()
{
    QList<int> targets = GetTargetList();
    // Loading wants the projector's record too, because its undo history is cleared afterwards.
    if (targets.isEmpty() || !f_SingleProjector())
        return;
    if (!f_Confirm(tr("Discards the current adjustment value and reads the adjustment value.\nIs "
                      "it OK?\nThis operation clears the [Undo] and [Redo] memories.")))
        return;
    emit PJLoadUniformityRequest(&targets, m_nMemory);
    // The loaded values no longer follow from the recorded edits. Looked up
    // again: the record is the one the request went to.
    if (m_pData) {
        // The lookup can give null, so the result is tested before the history is cleared.
        if (CProjectorData* projector = m_pData->GetProjector(targets.first()))
            projector->m_UniformityUndo.Clear();
    }
}

// ---- Cell edits.

void UniformityTabWidget::OnRedValueChanged(int /*value*/)
{
}

void UniformityTabWidget::OnGreenValueChanged(int /*value*/)
{
}

void UniformityTabWidget::OnBlueValueChanged(int /*value*/)
{
}

// Nothing has to be taken back on a cancel, because the slots for a changing value send nothing; a
// value goes out only once it is confirmed.
void UniformityTabWidget::OnRedControlCanceled(int /*value*/)
{
}

void UniformityTabWidget::OnGreenControlCanceled(int /*value*/)
{
}

void UniformityTabWidget::OnBlueControlCanceled(int /*value*/)
{
}

void UniformityTabWidget::OnRedControlConfirmed(int value)
{
    // The third argument is the colour: 0 for red, 1 for green, 2 for blue. The projector may be
    // null and the list empty; both are handed on untested.
    m_pAdjustment->ApplyOffset(f_SingleProjector(), GetTargetList(), 0, value);
}

void UniformityTabWidget::OnGreenControlConfirmed(int value)
{
    m_pAdjustment->ApplyOffset(f_SingleProjector(), GetTargetList(), 1, value);
}

void UniformityTabWidget::OnBlueControlConfirmed(int value)
{
    m_pAdjustment->ApplyOffset(f_SingleProjector(), GetTargetList(), 2, value);
}

void UniformityTabWidget::on_pushButtonReset_clicked()
{
    // Asked first, so that a refusal leaves both the values and the undo history alone.
    if (!f_Confirm(tr("Resets the uniformity adjustment value to 0.\nIs it OK?")))
        return;
    m_pAdjustment->Reset(f_SingleProjector(), GetTargetList());
}

void UniformityTabWidget::on_pushButtonUndo_clicked()
{
    // Whether the button can be pressed at all is decided in f_ShowProjector from the record's
    // CanUndo, and likewise for redo.
    m_pAdjustment->Undo(f_SingleProjector(), GetTargetList());
}

void UniformityTabWidget::on_pushButtonRedo_clicked()
{
    m_pAdjustment->Redo(f_SingleProjector(), GetTargetList());
}

// ---- Angle.

void UniformityTabWidget::f_SetAngle(int angleIndex, bool checked)
{
    // Only the button being switched on sets the angle.
    if (!checked)
        return;
    ui->widgetUniformityGrid->SetRotation(angleIndex);
    // Turning the view changes its transform and not the selection, so no selectChanged arrives
    // and the adjusters are refreshed by this call.
    UpdateParameterControls();
}

void UniformityTabWidget::on_radioButtonAngle0_clicked(bool checked)
{
    // One index step is 90 degrees, so the four buttons pass 0 to 3.
    f_SetAngle(0, checked);
}

void UniformityTabWidget::on_radioButtonAngle90_clicked(bool checked)
{
    f_SetAngle(1, checked);
}

void UniformityTabWidget::on_radioButtonAngle180_clicked(bool checked)
{
    f_SetAngle(2, checked);
}

void UniformityTabWidget::on_radioButtonAngle270_clicked(bool checked)
{
    f_SetAngle(3, checked);
}

// ---- Grid pattern.

void UniformityTabWidget::on_checkBoxGrid_clicked()
{
    const CProjectorData* p = f_SingleProjector();
    // The pattern is requested only when both the block counts and the panel resolution are known;
    // a 0 in any of the four sends nothing.
    if (!p || p->m_UniformityColumns.GetInt() == 0 || p->m_UniformityRows.GetInt() == 0 ||
        p->m_PanelResolutionH.GetInt() == 0 || p->m_PanelResolutionV.GetInt() == 0)
        return;
    QList<int> targets = GetTargetList();
    if (targets.isEmpty())
        return;
    // The state is read from the check box and not taken as an argument, because f_SetGridColor
    // calls this slot as well.
    emit PJSetUniformityGridRequest(&targets, ui->checkBoxGrid->isChecked() ? 1 : 0,
                                    p->m_UniformityGridColor.GetInt());
}

// The colour is kept in the record and goes out with the grid pattern:
// at once while it is on, else with the next switch-on.
void UniformityTabWidget::f_SetGridColor(int color)
{
    CProjectorData* p = f_SingleProjector();
    if (!p)
        return;
    // Stored before the call below, which reads the colour from the record. With the pattern on,
    // pressing Blue stores 0x0000FF and sends it along with a 1.
    p->m_UniformityGridColor.SetInt(color);
    if (ui->checkBoxGrid->isChecked())
        on_checkBoxGrid_clicked();
}

void UniformityTabWidget::on_pushButtonWhite_clicked()
{
    // Taking the value from the palette ensures that f_SetGridPatternControls finds this button
    // again at the next refresh.
    f_SetGridColor(kGridColors[0]);
}

void UniformityTabWidget::on_pushButtonRed_clicked()
{
    f_SetGridColor(kGridColors[1]);
}

void UniformityTabWidget::on_pushButtonYellow_clicked()
{
    f_SetGridColor(kGridColors[2]);
}

void UniformityTabWidget::on_pushButtonGreen_clicked()
{
    f_SetGridColor(kGridColors[3]);
}

void UniformityTabWidget::on_pushButtonLightBlue_clicked()
{
    f_SetGridColor(kGridColors[4]);
}

void UniformityTabWidget::on_pushButtonBlue_clicked()
{
    f_SetGridColor(kGridColors[5]);
}

void UniformityTabWidget::on_pushButtonMagenta_clicked()
{
    f_SetGridColor(kGridColors[6]);
}

void UniformityTabWidget::on_pushButtonBlack_clicked()
{
    // Black is 0, so a record whose colour is 0 shows this button as checked and does not fall
    // back to Red.
    f_SetGridColor(kGridColors[7]);
}
