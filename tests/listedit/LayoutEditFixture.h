#pragma once

#include <QLabel>
#include <QList>
#include <QPoint>
#include <QString>

#include <memory>

#include "listedit/LayoutProjectorWidget.h"
#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/ListSelectionInfo.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"
#include "widgets/CustomStylePushButton.h"

#include "StoreTestSupport.h"

using Cells = QList<QPoint>;

// A store with one layout "Hall" whose positions hold the given cells, a
// projector at each (named "PJ-<n>" and at 192.168.0.<10 + n>), the
// layout's projectors as the laid-out list and the first of them, as a
// projector entry, the current entry. The lists are the editor's.
struct LayoutStoreFixture
{
    explicit LayoutStoreFixture(const Cells& cells, int orientation = 0)
        : store(MakeStore())
    {
        groupId = store->AddGroup(QStringLiteral("Hall"));
        CGroupLayout* layout = Layout();
        layout->m_Orientation = orientation;
        for (int i = 0; i < cells.size(); ++i) {
            CProjectorData* record =
                store->AddProjector(QString(), 0, 1, QStringLiteral("192.168.0.%1").arg(11 + i),
                                    QStringLiteral("7142"), true, QString());
            record->m_ProjectorName.SetString(QStringLiteral("PJ-%1").arg(i + 1));
            store->AddProjectorToGroup(record->m_SettingNumber, groupId);
            layout->m_ProjectorIds[i] = record->m_SettingNumber;
            layout->m_Cells[i] = cells.at(i);
            ids << record->m_SettingNumber;
        }
        layouted = ids;
        if (!ids.isEmpty())
            selection << ProjectorEntry(0);
    }

    // The entry the editor's tree gives for the projector at a position.
    PJ_LIST_SELECTION_INFO ProjectorEntry(int position) const
    {
        PJ_LIST_SELECTION_INFO entry;
        entry.kind = 0;
        entry.id = ids.at(position);
        entry.groupId = groupId;
        entry.name = QStringLiteral("PJ-%1").arg(position + 1);
        entry.path = QStringLiteral("Hall\\") + entry.name;
        return entry;
    }

    PJ_LIST_SELECTION_INFO LayoutEntry() const
    {
        PJ_LIST_SELECTION_INFO entry;
        entry.kind = 1;
        entry.id = groupId;
        entry.groupId = groupId;
        entry.name = QStringLiteral("Hall");
        entry.path = QStringLiteral("Hall");
        return entry;
    }

    CGroupLayout* Layout() const { return store->GetGroup(groupId)->m_Layout; }

    std::unique_ptr<CLumoraData> store;
    int groupId = -1;
    QList<int> ids;
    QList<PJ_LIST_SELECTION_INFO> selection;
    QList<int> layouted;
};

inline CustomStylePushButton* TileButton(LayoutProjectorWidget* tile)
{
    return tile->findChild<CustomStylePushButton*>(QStringLiteral("pushButton"));
}

inline QString TileName(LayoutProjectorWidget* tile)
{
    return tile->findChild<QLabel*>(QStringLiteral("projectorName"))->text();
}

inline QString TileNumber(LayoutProjectorWidget* tile)
{
    return tile->findChild<QLabel*>(QStringLiteral("layoutNum"))->text();
}
