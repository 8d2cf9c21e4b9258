/*
 * Puts two orientation buttons around the layout canvas and keeps their look in step with the
 * stored layout. A click restyles the buttons and sends a request; UpdateView later reads the
 * orientation from the store, corrects the look and refreshes the canvas. Data, style and lists
 * are handed through to the canvas, whose move and selection signals travel outwards. The area
 * reads the selection through the same list pointer as the canvas, so SetLists and SetData belong
 * before a refresh that is to show a layout.
 */
#include "listedit/LayoutEditAreaWidget.h"

#include "ui_LayoutEditAreaWidget.h"

#include "base/ExceptionLog.h"
#include "listedit/LayoutEditWidget.h"
#include "listedit/LayoutView.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "widgets/AdjustmentControls.h"
#include "widgets/ApplyStyleSheet.h"
#include "widgets/DesignStyle.h"

LayoutEditAreaWidget::LayoutEditAreaWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    try {
        ui = new Ui::LayoutEditAreaWidget;
        ui->setupUi(this); // also connects the two buttons' clicked slots
        // The form has to exist before this, as the canvas is one of the widgets setupUi creates.
        connect(ui->widgetLayoutImage, &LayoutEditWidget::MoveLayoutRequest, this,
                &LayoutEditAreaWidget::OnMoveLayoutRequest);
        connect(ui->widgetLayoutImage, &LayoutEditWidget::LayoutEditSelectionChanged, this,
                &LayoutEditAreaWidget::LayoutEditSelectionChanged);
    } LUMORA_CATCH_LOG_RETHROW
}

LayoutEditAreaWidget::~LayoutEditAreaWidget()
{
    // The children are cut off while their pointers can still be read from ui. Deleting ui frees
    // just the structure holding those pointers; the widgets themselves go with their Qt parent.
    if (ui) {
        f_DisconnectChildren(this, {ui->widgetLayoutImage, ui->pushButtonLandscape,
                                    ui->pushButtonPortrait});
    }
    delete ui;
}

void LayoutEditAreaWidget::SetData(CLumoraData* data)
{
    LumoraSubWidget::SetData(data);
    ui->widgetLayoutImage->SetData(data);
}

void LayoutEditAreaWidget::SetDesignStyle(CDesignStyle* style)
{
    LumoraSubWidget::SetDesignStyle(style);
    ui->widgetLayoutImage->SetDesignStyle(style);
}

void LayoutEditAreaWidget::SetLists(QList<PJ_LIST_SELECTION_INFO>* projectorListSelection,
                                    QList<int>* layoutedProjectors)
{
    // The area needs the selection alone, to find the layout whose orientation the buttons show;
    // the laid-out list is of use to the canvas only.
    m_pSelection = projectorListSelection;
    ui->widgetLayoutImage->SetLists(projectorListSelection, layoutedProjectors);
}

LayoutEditWidget* LayoutEditAreaWidget::Canvas() const
{
    return ui->widgetLayoutImage;
}

void LayoutEditAreaWidget::f_ShowOrientation(int orientation)
{
    // Values other than 1 count as landscape. The value is recorded before the style test, so
    // GetShownOrientation is right even without a style.
    m_nShownOrientation = orientation == 1 ? 1 : 0;
    if (!m_pDesignStyle)
        return;
    const QString& selected = (*m_pDesignStyle)[CDesignStyle::LayoutPushButtonSelectStyle];
    const QString& other = (*m_pDesignStyle)[CDesignStyle::LayoutPushButtonNoSelectStyle];
    const bool portrait = m_nShownOrientation == 1;
    ui->pushButtonLandscape->SetStyleSheets(portrait ? other : selected, QString(), QString(),
                                            QString(), QString());
    ui->pushButtonPortrait->SetStyleSheets(portrait ? selected : other, QString(), QString(),
                                           QString(), QString());
}

void LayoutEditAreaWidget::on_pushButtonLandscape_clicked()
{
    try {
        // The look changes before the request goes out. If the receiver refreshes the area during
        // the emit, the stored orientation therefore has the last word; the other order would
        // overwrite it.
        f_ShowOrientation(0);
        emit SetOrientationRequest(0);
    } LUMORA_CATCH_AND_LOG
}

void LayoutEditAreaWidget::on_pushButtonPortrait_clicked()
{
    try {
        f_ShowOrientation(1);
        emit SetOrientationRequest(1);
    } LUMORA_CATCH_AND_LOG
}

void LayoutEditAreaWidget::OnMoveLayoutRequest(const QString& layoutPath, int layoutIndex, int x,
                                               int y)
{
    emit MoveLayoutRequest(layoutPath, layoutIndex, x, y);
}

void LayoutEditAreaWidget::UpdateView()
{
    try {
        const bool hasEntry = m_pSelection && !m_pSelection->isEmpty();
        // The entry is tested before the group is looked up, and the result may still be null,
        // which the next step treats as landscape.
        const CGroupLayout* layout =
            hasEntry ? FindGroupLayout(m_pData, CurrentLayoutGroupId(m_pSelection)) : nullptr;
        // No entry, or a group the store does not hold: the landscape look.
        f_ShowOrientation(layout && layout->m_Orientation != 0 ? 1 : 0);
        ui->widgetLayoutImage->UpdateView();
    } LUMORA_CATCH_AND_LOG
}

// Reads through the style pointer unchecked; showEvent calls it only when a style is set.
void LayoutEditAreaWidget::f_ApplyStyles()
{
    const CDesignStyle& style = *m_pDesignStyle;
    ApplyLanguageFont();
    for (QLabel* label :
         {ui->labelLandscape, ui->labelOrientation, ui->labelPortrait, ui->labelLayoutImage}) {
        f_ApplyStyleSheet(label, style[CDesignStyle::CmnLabelStyle]);
    }
    ui->pushButtonLandscape->SetStyleSheets(style[CDesignStyle::LayoutPushButtonSelectStyle],
                                            QString(), QString(), QString(), QString());
    ui->pushButtonPortrait->SetStyleSheets(style[CDesignStyle::LayoutPushButtonNoSelectStyle],
                                           QString(), QString(), QString(), QString());
    f_ApplyStyleSheet(ui->centralWidget, style[CDesignStyle::LayoutEditCentralWidgetStyle]);
}

void LayoutEditAreaWidget::showEvent(QShowEvent* event)
{
    try {
        // Styling happens at the first show alone, so a style has to be set before then to reach
        // the labels and the background.
        if (!m_bShown) {
            m_bShown = true;
            if (m_pDesignStyle)
                f_ApplyStyles();
            setMouseTracking(true);
        }
        LumoraSubWidget::showEvent(event);
    } LUMORA_CATCH_AND_LOG
}

void LayoutEditAreaWidget::paintEvent(QPaintEvent* /*event*/)
{
    // The central widget and the children draw the area.
}
