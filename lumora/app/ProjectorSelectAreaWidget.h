#pragma once

#include <QList>

#include "pages/LumoraSubWidget.h"
#include "store/ListSelectionInfo.h"

class QLabel;
class QShowEvent;
class QTreeWidget;
class QTreeWidgetItem;

// The projector list pane on the left of Lumora's window: the tree of the
// data store's groups with their projectors, and the projectors that
// belong to no group.
//
// For now a plain tree: one item per group (nested by path), under it one
// item per member, and the ungrouped projectors after the groups; the
// columns are the name and the address. The pane's buttons, state icons
// and small layout are not built yet. A change of the tree selection is
// reported as ProjectorListSelectionChanged.
class ProjectorSelectAreaWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    explicit ProjectorSelectAreaWidget(QWidget* parent = nullptr);
    ~ProjectorSelectAreaWidget() override;

    QTreeWidget* Tree() const { return m_pTree; }

    // Tree columns.
    enum Column { ColumnName = 0, ColumnAddress = 1, ColumnPath = 2, ColumnId = 3 };
    // Item kinds (PJ_LIST_SELECTION_INFO::kind).
    enum Kind { KindProjector = 0, KindGroup = 1, KindFolder = 2 };

public slots:
    // Rebuilds the tree when the list changed since the last build (the
    // store's list-change time, or the number of records or groups);
    // otherwise refreshes names and addresses in place.
    void UpdateView() override;

signals:
    void ProjectorListSelectionChanged(QList<PJ_LIST_SELECTION_INFO> projectorListSelection,
                                       QList<int> layoutedProjectors);
    void OpenProjectorListEditRequest();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void f_Rebuild();
    void f_RefreshTexts();
    void f_OnSelectionChanged();
    QTreeWidgetItem* f_GroupItem(const QString& path, int groupId, bool hasMembers);
    QString f_ProjectorName(int id) const;
    QString f_ProjectorAddress(int id) const;

    QLabel* m_pTitle = nullptr;
    QTreeWidget* m_pTree = nullptr;
    bool m_bShown = false;
    bool m_bBuilt = false;
    qint64 m_BuiltChangeTime = 0;
    int m_BuiltProjectorCount = -1;
    int m_BuiltGroupCount = -1;
};
