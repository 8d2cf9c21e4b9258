#include "listedit/LayoutSelectAreaWidget.h"

#include <QFont>
#include <QLabel>
#include <QMetaObject>
#include <QShowEvent>

#include "core/ExceptionLog.h"
#include "model/ProjectorData.h"
#include "store/LumoraData.h"
#include "widgets/ClickableLabel.h"
#include "widgets/CustomStylePushButton.h"
#include "widgets/DroppableLabel.h"
#include "widgets/QTreeWidgetEx.h"
#include "widgets/TreeWidgetItem.h"

namespace {

template <typename T>
T* f_Make(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    T* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

} // namespace

LayoutSelectAreaWidget::LayoutSelectAreaWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    try {
        f_BuildForm();
        ConnectSignals();
    } LUMORA_CATCH_LOG_RETHROW
}

LayoutSelectAreaWidget::~LayoutSelectAreaWidget() = default;

void LayoutSelectAreaWidget::f_BuildForm()
{
    setObjectName(QStringLiteral("LayoutSelectAreaWidget"));
    resize(294, 702);
    Form& f = m_Form;
    f.centralWidget = f_Make<QWidget>(this, "centralWidget", 0, 0, 294, 702);
    QWidget* c = f.centralWidget;
    f.labelGroupedProjectorsHeader =
        f_Make<QLabel>(c, "labelGroupedProjectorsHeader", 10, 6, 274, 26);
    f.treeWidgetProjectorList =
        f_Make<QTreeWidgetEx>(c, "treeWidgetProjectorList", 10, 36, 274, 300);
    f.labelGroupMark = f_Make<QLabel>(c, "labelGroupMark", 10, 346, 6, 22);
    f.labelGroupTitel = f_Make<QLabel>(c, "labelGroupTitel", 22, 346, 262, 22);
    f.pushButtonGroupAdd = f_Make<CustomStylePushButton>(c, "pushButtonGroupAdd", 10, 372, 88, 28);
    f.pushButtonGroupEdit =
        f_Make<CustomStylePushButton>(c, "pushButtonGroupEdit", 103, 372, 88, 28);
    f.pushButtonGroupDelete =
        f_Make<CustomStylePushButton>(c, "pushButtonGroupDelete", 196, 372, 88, 28);
    f.labelLayoutMark = f_Make<QLabel>(c, "labelLayoutMark", 10, 406, 6, 22);
    f.labelLayoutTitle = f_Make<QLabel>(c, "labelLayoutTitle", 22, 406, 262, 22);
    f.pushButtonLayoutAdd =
        f_Make<CustomStylePushButton>(c, "pushButtonLayoutAdd", 10, 432, 88, 28);
    f.pushButtonLayoutEdit =
        f_Make<CustomStylePushButton>(c, "pushButtonLayoutEdit", 103, 432, 88, 28);
    f.pushButtonLayoutDelete =
        f_Make<CustomStylePushButton>(c, "pushButtonLayoutDelete", 196, 432, 88, 28);
    f.labelProjectorMark = f_Make<QLabel>(c, "labelProjectorMark", 10, 466, 6, 22);
    f.labelProjectorTitle = f_Make<QLabel>(c, "labelProjectorTitle", 22, 466, 262, 22);
    f.pushButtonProjectorAdd =
        f_Make<CustomStylePushButton>(c, "pushButtonProjectorAdd", 10, 492, 88, 28);
    f.pushButtonProjectorEdit =
        f_Make<CustomStylePushButton>(c, "pushButtonProjectorEdit", 103, 492, 88, 28);
    f.pushButtonProjectorDelete =
        f_Make<CustomStylePushButton>(c, "pushButtonProjectorDelete", 196, 492, 88, 28);
    f.labelSelectionTitle = f_Make<QLabel>(c, "labelSelectionTitle", 10, 528, 274, 24);
    f.labelSelectionArea = f_Make<DroppableLabel>(c, "labelSelectionArea", 10, 554, 274, 72);
    f.labelNameTitle = f_Make<QLabel>(c, "labelNameTitle", 14, 558, 60, 20);
    f.labelName = f_Make<QLabel>(c, "labelName", 80, 558, 200, 20);
    f.labelInputTitle = f_Make<QLabel>(c, "labelInputTitle", 14, 580, 60, 20);
    f.labelInput = f_Make<QLabel>(c, "labelInput", 80, 580, 200, 20);
    f.labelIPTitle = f_Make<QLabel>(c, "labelIPTitle", 14, 602, 60, 20);
    f.labelIP = f_Make<ClickableLabel>(c, "labelIP", 80, 602, 200, 20);
    f.pushButtonPowerOn = f_Make<CustomStylePushButton>(c, "pushButtonPowerOn", 10, 634, 135, 28);
    f.pushButtonPowerOff =
        f_Make<CustomStylePushButton>(c, "pushButtonPowerOff", 149, 634, 135, 28);
    f.pushButtonIdentification =
        f_Make<CustomStylePushButton>(c, "pushButtonIdentification", 10, 668, 135, 28);
    f.pushButtonRefresh = f_Make<CustomStylePushButton>(c, "pushButtonRefresh", 149, 668, 135, 28);

    f.treeWidgetProjectorList->setColumnCount(1);
    f.treeWidgetProjectorList->setHeaderLabels({QStringLiteral("1")});
    f.treeWidgetProjectorList->setHeaderHidden(true);
    f.treeWidgetProjectorList->setSelectionMode(QAbstractItemView::SingleSelection);

    f.labelGroupedProjectorsHeader->setText(tr("Projector List"));
    f.labelGroupTitel->setText(tr("Group"));
    f.labelLayoutTitle->setText(tr("Layout"));
    f.labelProjectorTitle->setText(tr("Projector"));
    for (CustomStylePushButton* b :
         {f.pushButtonGroupAdd, f.pushButtonLayoutAdd, f.pushButtonProjectorAdd})
        b->setText(tr("Add..."));
    for (CustomStylePushButton* b :
         {f.pushButtonGroupEdit, f.pushButtonLayoutEdit, f.pushButtonProjectorEdit})
        b->setText(tr("Edit..."));
    for (CustomStylePushButton* b :
         {f.pushButtonGroupDelete, f.pushButtonLayoutDelete, f.pushButtonProjectorDelete})
        b->setText(tr("Delete..."));
    f.labelSelectionTitle->setText(tr("Selection"));
    f.labelNameTitle->setText(tr("Name:"));
    f.labelInputTitle->setText(tr("Input:"));
    f.labelIPTitle->setText(tr("IP:"));
    for (QLabel* l : {f.labelNameTitle, f.labelInputTitle, f.labelIPTitle})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* l : {static_cast<QLabel*>(f.labelName), f.labelInput,
                      static_cast<QLabel*>(f.labelIP)})
        l->setText(QStringLiteral("-"));
    f.pushButtonPowerOn->setText(tr("Power On"));
    f.pushButtonPowerOff->setText(tr("Power Off"));
    f.pushButtonIdentification->setText(tr("Identification"));
    f.pushButtonRefresh->setText(tr("Refresh"));

    QMetaObject::connectSlotsByName(this);
}

void LayoutSelectAreaWidget::ConnectSignals()
{
}

void LayoutSelectAreaWidget::SetData(CLumoraData* data)
{
    LumoraSubWidget::SetData(data);
}

void LayoutSelectAreaWidget::SetDesignStyle(CDesignStyle* style)
{
    LumoraSubWidget::SetDesignStyle(style);
}

void LayoutSelectAreaWidget::SetLanguage(int language)
{
    m_nLanguage = language;
}

void LayoutSelectAreaWidget::SelectTreeItem(int id, QString path, int kind)
{
    Q_UNUSED(id)
    Q_UNUSED(path)
    Q_UNUSED(kind)
}

QString LayoutSelectAreaWidget::GetProjectorDisplayName(CProjectorData* record)
{
    Q_UNUSED(record)
    return QString();
}

int LayoutSelectAreaWidget::GetStateKind(CProjectorData* record)
{
    Q_UNUSED(record)
    return 0;
}

void LayoutSelectAreaWidget::UpdateView() {}
void LayoutSelectAreaWidget::showEvent(QShowEvent* event) { LumoraSubWidget::showEvent(event); }
void LayoutSelectAreaWidget::paintEvent(QPaintEvent* event) { Q_UNUSED(event) }
void LayoutSelectAreaWidget::ApplyStyles() {}
void LayoutSelectAreaWidget::f_Rebuild() {}
void LayoutSelectAreaWidget::f_Refresh() {}
void LayoutSelectAreaWidget::f_UpdateProjectorItem(QTreeWidgetItem*, CProjectorData*) {}
void LayoutSelectAreaWidget::UpdateSelection() {}
void LayoutSelectAreaWidget::f_UpdateDetails() {}
void LayoutSelectAreaWidget::f_UpdateButtons() {}
QTreeWidgetItem* LayoutSelectAreaWidget::f_CurrentItem() const { return nullptr; }
QList<int>* LayoutSelectAreaWidget::f_TargetList() const { return nullptr; }
void LayoutSelectAreaWidget::on_pushButtonProjectorDelete_clicked() {}
void LayoutSelectAreaWidget::on_pushButtonProjectorEdit_clicked() {}
void LayoutSelectAreaWidget::on_pushButtonProjectorAdd_clicked() {}
void LayoutSelectAreaWidget::on_pushButtonLayoutAdd_clicked() {}
void LayoutSelectAreaWidget::on_pushButtonLayoutEdit_clicked() {}
void LayoutSelectAreaWidget::on_pushButtonLayoutDelete_clicked() {}
void LayoutSelectAreaWidget::on_pushButtonGroupAdd_clicked() {}
void LayoutSelectAreaWidget::on_pushButtonGroupEdit_clicked() {}
void LayoutSelectAreaWidget::on_pushButtonGroupDelete_clicked() {}
void LayoutSelectAreaWidget::on_treeWidgetProjectorList_itemSelectionChanged() {}
void LayoutSelectAreaWidget::on_pushButtonPowerOn_clicked() {}
void LayoutSelectAreaWidget::on_pushButtonPowerOff_clicked() {}
void LayoutSelectAreaWidget::on_pushButtonIdentification_clicked() {}
void LayoutSelectAreaWidget::on_pushButtonRefresh_clicked() {}
void LayoutSelectAreaWidget::OnClickedIPLabel(ClickableLabel*, QMouseEvent*) {}
void LayoutSelectAreaWidget::OnDragEnterProjectorList(QDragEnterEvent*) {}
void LayoutSelectAreaWidget::OnDragMoveProjectorList(QDragMoveEvent*) {}
void LayoutSelectAreaWidget::OnDropProjectorList(QDropEvent*) {}
void LayoutSelectAreaWidget::OnTreeWidgetProjectorListFocusIn(QFocusEvent*) {}
void LayoutSelectAreaWidget::OnTreeWidgetProjectorListFocusOut(QFocusEvent*) {}
void LayoutSelectAreaWidget::OnWaitFrameChanged(int) {}
