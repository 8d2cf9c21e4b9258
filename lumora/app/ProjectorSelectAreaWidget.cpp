#include "app/ProjectorSelectAreaWidget.h"

#include "core/ExceptionLog.h"
#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"
#include "widgets/DesignStyle.h"

#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTreeWidget>

namespace {

constexpr int kMargin = 6;
constexpr int kTitleHeight = 24;

} // namespace

ProjectorSelectAreaWidget::ProjectorSelectAreaWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    setObjectName(QStringLiteral("ProjectorSelectAreaWidget"));
    setAttribute(Qt::WA_StyledBackground, true);

    m_pTitle = new QLabel(tr("Projector List"), this);
    m_pTitle->setObjectName(QStringLiteral("labelListTitle"));

    m_pTree = new QTreeWidget(this);
    m_pTree->setObjectName(QStringLiteral("treeWidgetProjectorList"));
    m_pTree->setColumnCount(4);
    m_pTree->setHeaderLabels({tr("Name"), tr("IP Address"), QString(), QString()});
    m_pTree->setColumnHidden(ColumnPath, true);
    m_pTree->setColumnHidden(ColumnId, true);
    m_pTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pTree->setRootIsDecorated(true);
    m_pTree->header()->setStretchLastSection(false);
    m_pTree->header()->setSectionResizeMode(ColumnName, QHeaderView::Stretch);
    m_pTree->header()->setSectionResizeMode(ColumnAddress, QHeaderView::ResizeToContents);
    connect(m_pTree, &QTreeWidget::itemSelectionChanged, this,
            &ProjectorSelectAreaWidget::f_OnSelectionChanged);
}

ProjectorSelectAreaWidget::~ProjectorSelectAreaWidget()
{
    // The tree's selection changes while it is torn down; no signal then.
    if (m_pTree)
        m_pTree->disconnect(this);
}

void ProjectorSelectAreaWidget::UpdateView()
{
    try {
        if (!m_pData || !m_pData->m_ProjectorMap || !m_pData->m_Groups)
            return;
        const int projectors = m_pData->GetProjectorCount();
        const int groups = m_pData->GetNamedGroupCount();
        if (!m_bBuilt || m_BuiltChangeTime != m_pData->m_LayoutChangeTime ||
            m_BuiltProjectorCount != projectors || m_BuiltGroupCount != groups)
            f_Rebuild();
        else
            f_RefreshTexts();
    } LUMORA_CATCH_AND_LOG
}

QString ProjectorSelectAreaWidget::f_ProjectorName(int id) const
{
    const CProjectorData* record = m_pData->GetProjector(id);
    if (!record)
        return QString();
    // The name the projector reports, else its address in brackets.
    const QString name = record->m_ProjectorName.GetString();
    return name.isEmpty() ? QStringLiteral("(%1)").arg(record->m_Address) : name;
}

QString ProjectorSelectAreaWidget::f_ProjectorAddress(int id) const
{
    const CProjectorData* record = m_pData->GetProjector(id);
    return record ? record->m_Address : QString();
}

QTreeWidgetItem* ProjectorSelectAreaWidget::f_GroupItem(const QString& path, int groupId,
                                                        bool hasMembers)
{
    // Find or create the items of every segment of the path.
    QTreeWidgetItem* parent = nullptr;
    const QStringList segments = path.split(QLatin1Char('\\'));
    QString partial;
    for (int i = 0; i < segments.size(); ++i) {
        partial = i == 0 ? segments[i] : partial + QLatin1Char('\\') + segments[i];
        QTreeWidgetItem* found = nullptr;
        const int count = parent ? parent->childCount() : m_pTree->topLevelItemCount();
        for (int k = 0; k < count && !found; ++k) {
            QTreeWidgetItem* item = parent ? parent->child(k) : m_pTree->topLevelItem(k);
            if (item->text(ColumnPath) == partial &&
                item->data(ColumnName, Qt::UserRole).toInt() != KindProjector)
                found = item;
        }
        if (!found) {
            found = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_pTree);
            found->setText(ColumnName, segments[i]);
            found->setText(ColumnPath, partial);
            found->setText(ColumnId, QStringLiteral("-1"));
            found->setData(ColumnName, Qt::UserRole, int(KindFolder));
        }
        parent = found;
    }
    if (parent) {
        parent->setText(ColumnId, QString::number(groupId));
        parent->setData(ColumnName, Qt::UserRole, int(hasMembers ? KindGroup : KindFolder));
    }
    return parent;
}

void ProjectorSelectAreaWidget::f_Rebuild()
{
    const QSignalBlocker blocker(m_pTree);
    m_pTree->clear();

    // Groups in path order, so that a parent comes before its children.
    QMap<QString, CProjectorGroup*> groups;
    for (CProjectorGroup* group : *m_pData->m_Groups) {
        if (group && !group->m_Path.isEmpty())
            groups.insert(group->m_Path, group);
    }
    QMap<int, bool> grouped;
    for (CProjectorGroup* group : groups) {
        const bool hasMembers = group->m_Members && !group->m_Members->isEmpty();
        QTreeWidgetItem* groupItem = f_GroupItem(group->m_Path, group->m_Id, hasMembers);
        if (!groupItem || !group->m_Members)
            continue;
        for (int id : group->m_Members->keys()) {
            if (!m_pData->GetProjector(id))
                continue;
            grouped.insert(id, true);
            auto* item = new QTreeWidgetItem(groupItem);
            item->setText(ColumnName, f_ProjectorName(id));
            item->setText(ColumnAddress, f_ProjectorAddress(id));
            item->setText(ColumnPath, group->m_Path + QLatin1Char('\\') + f_ProjectorName(id));
            item->setText(ColumnId, QString::number(id));
            item->setData(ColumnName, Qt::UserRole, int(KindProjector));
            item->setData(ColumnAddress, Qt::UserRole, group->m_Id);
        }
        groupItem->setExpanded(true);
    }
    for (int id : m_pData->m_ProjectorMap->keys()) {
        if (grouped.contains(id))
            continue;
        auto* item = new QTreeWidgetItem(m_pTree);
        item->setText(ColumnName, f_ProjectorName(id));
        item->setText(ColumnAddress, f_ProjectorAddress(id));
        item->setText(ColumnPath, f_ProjectorName(id));
        item->setText(ColumnId, QString::number(id));
        item->setData(ColumnName, Qt::UserRole, int(KindProjector));
        item->setData(ColumnAddress, Qt::UserRole, 0);
    }

    m_bBuilt = true;
    m_BuiltChangeTime = m_pData->m_LayoutChangeTime;
    m_BuiltProjectorCount = m_pData->GetProjectorCount();
    m_BuiltGroupCount = m_pData->GetNamedGroupCount();
}

void ProjectorSelectAreaWidget::f_RefreshTexts()
{
    QTreeWidgetItemIterator it(m_pTree);
    for (; *it; ++it) {
        QTreeWidgetItem* item = *it;
        if (item->data(ColumnName, Qt::UserRole).toInt() != KindProjector)
            continue;
        const int id = item->text(ColumnId).toInt();
        const QString name = f_ProjectorName(id);
        if (!name.isEmpty() && item->text(ColumnName) != name)
            item->setText(ColumnName, name);
        const QString address = f_ProjectorAddress(id);
        if (item->text(ColumnAddress) != address)
            item->setText(ColumnAddress, address);
    }
}

void ProjectorSelectAreaWidget::f_OnSelectionChanged()
{
    try {
        if (!m_pData)
            return;
        QList<PJ_LIST_SELECTION_INFO> selection;
        const QList<QTreeWidgetItem*> items = m_pTree->selectedItems();
        for (QTreeWidgetItem* item : items) {
            PJ_LIST_SELECTION_INFO info;
            info.listIndex = selection.size();
            info.name = item->text(ColumnName);
            info.path = item->text(ColumnPath);
            info.kind = item->data(ColumnName, Qt::UserRole).toInt();
            info.id = item->text(ColumnId).toInt();
            info.groupId = info.kind == KindProjector
                               ? item->data(ColumnAddress, Qt::UserRole).toInt()
                               : info.id;
            selection << info;
        }
        // One group with members stands for its layout.
        QList<int> layouted;
        if (selection.size() == 1 && selection.first().kind == KindGroup) {
            const CProjectorGroup* group = m_pData->GetGroup(selection.first().id);
            if (group && group->m_Layout) {
                for (int id : group->m_Layout->m_ProjectorIds) {
                    if (id >= 0)
                        layouted << id;
                }
            }
        }
        emit ProjectorListSelectionChanged(selection, layouted);
    } LUMORA_CATCH_AND_LOG
}

void ProjectorSelectAreaWidget::showEvent(QShowEvent* event)
{
    try {
        if (m_bShown)
            return;
        m_bShown = true;
        ApplyLanguageFont();
        if (m_pDesignStyle) {
            setStyleSheet(m_pDesignStyle->Sheet(CDesignStyle::PjSelectCentralWidgetStyle));
            m_pTitle->setStyleSheet(m_pDesignStyle->Sheet(CDesignStyle::PjSelectListTitleStyle));
            m_pTree->setStyleSheet(m_pDesignStyle->Sheet(CDesignStyle::PjSelectGroupTreeStyle));
        }
    } LUMORA_CATCH_AND_LOG
    Q_UNUSED(event);
}

void ProjectorSelectAreaWidget::resizeEvent(QResizeEvent* event)
{
    const QSize size = event->size();
    m_pTitle->setGeometry(kMargin, kMargin, size.width() - 2 * kMargin, kTitleHeight);
    const int top = kMargin + kTitleHeight + kMargin;
    m_pTree->setGeometry(kMargin, top, size.width() - 2 * kMargin,
                         qMax(0, size.height() - top - kMargin));
}
