// Projector list edits: the slots of the list pane and the list editor
// (bodies follow with the list edits), f_AddProjectors, which they and the
// demo list share, and the demo projector list.

#include "app/LumoraMainWindow.h"

#include "app/MainAreaWidget.h"
#include "app/ProjectorSelectAreaWidget.h"
#include "autoadjust/ControlAreaWidget.h"

#include "core/ExceptionLog.h"
#include "core/MsecTick.h"
#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"
#include "widgets/Prompt.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>

namespace {

// The store holds at most this many records.
constexpr int kMaxProjectors = 2000;

constexpr int kDemoProjectorCount = 16;
constexpr int kDemoProjectorsPerLayout = 4;
const char* const kDemoGroups[] = {"Layout-1", "Layout-2", "Layout-3"};

} // namespace

int LumoraMainWindow::f_AddProjectors(QMap<int, CProjectorData*>* map, bool refresh)
{
    try {
        if (!m_LumoraData || !map)
            return 0;
        QMap<int, CProjectorData*> created;
        for (auto it = map->cbegin(); it != map->cend(); ++it) {
            if (m_LumoraData->GetProjectorCount() >= kMaxProjectors) {
                CMessageRequest request;
                request.parent = this;
                request.language = m_LumoraData->m_LanguageInfo.m_nLanguage;
                request.title = QCoreApplication::translate("QObject", "LumoraMsgTitle");
                request.message = tr("Up to 2000 settings can be entered.");
                request.icon = QMessageBox::Warning;
                request.style = m_DesignStyle;
                f_PromptMessage(request);
                break;
            }
            const CProjectorData* d = it.value();
            if (!d)
                continue;
            CProjectorData* record = m_LumoraData->AddProjector(
                d->m_SettingName, d->m_DeviceType, d->m_LanType, d->m_Address, d->m_PortText,
                d->m_Enabled, d->m_Comment.GetString());
            if (!record)
                return -1;
            created.insert(record->m_SettingNumber, record);
        }
        m_LumoraData->SaveLayoutList();
        if (refresh && !created.isEmpty())
            f_RefreshAllProjectors(&created, nullptr);
        return 0;
    } LUMORA_CATCH_AND_LOG
    return 0;
}

void LumoraMainWindow::CreateDemoProjectorList()
{
    try {
        if (!m_LumoraData)
            return;
        // 1 and 2: sixteen template records, handed to the store.
        QMap<int, CProjectorData*> templates;
        for (int k = 0; k < kDemoProjectorCount; ++k) {
            const QString address = QStringLiteral("192.168.0.%1").arg(k + 1);
            qDebug("--- Connect IP Address List ---");
            qDebug("%s", qUtf8Printable(address));
            auto* record = new CProjectorData(m_LumoraData->m_ProfileList, 0);
            record->m_SettingName.clear();
            record->m_DeviceType = 0;
            record->m_LanType = 1;
            record->m_Address = address;
            record->m_PortText = QStringLiteral("7142");
            record->m_Enabled = true;
            record->m_Comment.SetString(QString());
            templates.insert(k, record);
        }
        struct DeleteAll
        {
            QMap<int, CProjectorData*>* map;
            ~DeleteAll() { qDeleteAll(*map); }
        } deleteTemplates{&templates};
        f_AddProjectors(&templates, true);

        // 3: the three demo groups. A group of that path that the loaded
        // list already has is left as it is and gets no demo projectors.
        QList<CProjectorGroup*> demoGroups;
        for (const char* name : kDemoGroups) {
            const QString path = QString::fromLatin1(name);
            CProjectorGroup* group = nullptr;
            if (!m_LumoraData->FindGroupByPath(path)) {
                const int id = m_LumoraData->AddGroup(path);
                group = id > 0 ? m_LumoraData->GetGroup(id) : nullptr;
            } else {
                qDebug("CreateDemoProjectorList: group [%s] exists", name);
            }
            demoGroups << group;
        }

        // 4 and 5: the 1st to 4th enabled id join the first group, and so
        // on; with fewer ids the groups get what there is.
        const QList<int> ids = m_LumoraData->GetProjectorIds(true);
        for (int g = 0; g < demoGroups.size(); ++g) {
            CProjectorGroup* group = demoGroups[g];
            const QList<int> members =
                ids.mid(g * kDemoProjectorsPerLayout, kDemoProjectorsPerLayout);
            if (!group || members.isEmpty())
                continue;
            m_LumoraData->m_PlacementIds = members;
            m_LumoraData->AddSelectedProjectorsToGroup(group->m_Path);
        }
        m_LumoraData->m_PlacementIds.clear();

        // 6: only the demo groups get their members into their layouts'
        // first slots; the groups of a loaded list keep theirs.
        for (CProjectorGroup* group : demoGroups) {
            if (!group || !group->m_Layout || !group->m_Members)
                continue;
            QList<int> members = group->m_Members->keys();
            std::sort(members.begin(), members.end());
            QList<int>& layoutSlots = group->m_Layout->m_ProjectorIds;
            for (int i = 0; i < members.size() && i < layoutSlots.size(); ++i)
                layoutSlots[i] = members[i];
        }
        m_LumoraData->m_LayoutChangeTime = f_GetMsecTick();
    } LUMORA_CATCH_AND_LOG
}

// ---- The list pane's and the list editor's slots.

void LumoraMainWindow::OnSetGroupNameRequest(QString, QString)
{
}

void LumoraMainWindow::OnDeleteGroupRequest(QString)
{
}

void LumoraMainWindow::OnDeleteProjectorRequest(QString, int)
{
}

void LumoraMainWindow::OnAddProjectorRequest(QString, QMap<int, CProjectorData*>*)
{
}

void LumoraMainWindow::OnEditProjectorRequest(QString, QString, QMap<int, CProjectorData*>*)
{
}

void LumoraMainWindow::OnAddGroupRequest(QString, QString)
{
}

void LumoraMainWindow::OnAddLayoutRequest(QString, QString, QMap<int, CProjectorData*>*)
{
}

void LumoraMainWindow::OnMoveLayoutRequest(QString, int, int, int)
{
}

void LumoraMainWindow::OnSetOrientationRequest(QString, int)
{
}

void LumoraMainWindow::OnImportRequest(QString)
{
}

void LumoraMainWindow::OnExportRequest(QString, QString)
{
}

void LumoraMainWindow::OnSaveRequest(QString)
{
}

void LumoraMainWindow::OnMoveProjectorRequest(int, QString, QString)
{
}

void LumoraMainWindow::OnMoveGroupRequest(QString, QString)
{
}

void LumoraMainWindow::OnProjectorListSelectionChanged(
    QList<PJ_LIST_SELECTION_INFO> projectorListSelection, QList<int> layoutedProjectors)
{
    // The list pane's selection becomes the store's; the views follow, and
    // a newly shown layout is read from its projectors.
    try {
        if (!m_LumoraData)
            return;
        const QList<int>& current = m_LumoraData->m_LayoutedProjectors;
        const bool unchanged = !current.isEmpty() && current == layoutedProjectors;
        m_LumoraData->m_ProjectorListSelection = projectorListSelection;
        m_LumoraData->m_LayoutedProjectors = layoutedProjectors;
        if (ProjectorSelectAreaWidget* pane = ProjectorSelectArea())
            pane->UpdateView();
        if (ControlAreaWidget* controls = ControlArea())
            controls->UpdateView();
        if (MainAreaWidget* mainArea = MainArea())
            mainArea->UpdateView();
        if (!unchanged && !layoutedProjectors.isEmpty()) {
            QList<int> targets = layoutedProjectors;
            f_RefreshProjectors(&targets, nullptr);
        }
    } LUMORA_CATCH_AND_LOG
}

void LumoraMainWindow::OnProjectorListEditorSelectionChanged(QList<PJ_LIST_SELECTION_INFO>,
                                                             QList<int>)
{
}

void LumoraMainWindow::OnProjectorListEditorClosed(int)
{
}

void LumoraMainWindow::OnOpenProjectorListEditRequest()
{
}
