// Projector list edits: the slots of the list pane and the list editor,
// f_AddProjectors, which they and the demo list share, and the demo
// projector list.

#include "app/LumoraMainWindow.h"

#include "app/MainAreaWidget.h"
#include "app/ProjectorSelectAreaWidget.h"
#include "autoadjust/ControlAreaWidget.h"

#include "base/DefaultPort.h"
#include "base/ExceptionLog.h"
#include "base/MsecTick.h"
#include "core/CommandFunctions.h"
#include "listedit/DialogProjectorListEdit.h"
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

// More than the demo groups take: three groups of four use 12 ids, so with sixteen records in an
// otherwise empty store four stay outside the demo groups.
constexpr int kDemoProjectorCount = 16;
// Also the step between the groups' shares of the id list: group 0 starts at index 0, group 1 at 4
// and group 2 at 8.
constexpr int kDemoProjectorsPerLayout = 4;
// Used as whole paths. Without a backslash in them the groups stand at the top level.
const char* const kDemoGroups[] = {"Layout-1", "Layout-2", "Layout-3"};

// The cell a freed layout slot gets.
const QPoint kFreedCell(10, 0);
// A projector covers 2 x 2 cells of the 12 x 12 canvas from its cell on.
constexpr int kLastCell = 10;

// Builds a group path from its parts: "A" and "B" give "A\B", and an empty parent gives "B" alone,
// without a leading backslash.
QString ChildPath(const QString& parentPath, const QString& name)
{
    return parentPath.isEmpty() ? name : parentPath + QLatin1Char('\\') + name;
}

// The first record (in id order) with that address text, or null.
CProjectorData* FindByAddress(const QMap<int, CProjectorData*>& map, const QString& address)
{
    // The texts have to be equal character by character; two spellings of one address count as
    // different. Null entries are skipped.
    for (CProjectorData* record : map) {
        if (record && record->m_Address == address)
            return record;
    }
    return nullptr;
}

} // namespace

// Copies the given records into the store, then saves and, on request, reads the new projectors.
// The store makes its own records from the fields, so those in the map stay with the caller. The
// result is -1 when the store gives no record, otherwise 0, also for a null map or when the limit
// cut the list short; 0 therefore does not prove that all were added.
int LumoraMainWindow::f_AddProjectors(QMap<int, CProjectorData*>* map, bool refresh)
{
    try {
        if (!m_LumoraData || !map)
            return 0;
        QMap<int, CProjectorData*> created;
        for (auto it = map->cbegin(); it != map->cend(); ++it) {
            // Tested anew before each record, as each one added raises the count. With 1999 in the
            // store and three in the map, one is added, the prompt appears once, and the break
            // leaves out the other two. Those added before are still saved and refreshed below.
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
            // Only these seven values are taken over; whatever else the given record holds does
            // not reach the store.
            CProjectorData* record = m_LumoraData->AddProjector(
                d->m_SettingName, d->m_DeviceType, d->m_LanType, d->m_Address, d->m_PortText,
                d->m_Enabled, d->m_Comment.GetString());
            if (!record)
                return -1;
            // Keyed by the number the store gave, not by the key in the caller's map, which may be
            // a mere counter.
            created.insert(record->m_SettingNumber, record);
        }
        f_SaveLayoutList();
        // Only the records added by this call are read, not the whole store.
        if (refresh && !created.isEmpty())
            f_RefreshAllProjectors(&created, nullptr);
        return 0;
    } LUMORA_CATCH_AND_LOG
    return 0;
}

// Fills the store with sample projectors and groups, in the numbered steps below. The order
// matters: the records have to be in the store before their ids can be listed, and the groups need
// their members before the layout slots can be filled.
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
            // A template only carries values to f_AddProjectors. It never enters the store and is
            // deleted at the end of this function.
            auto* record = new CProjectorData(m_LumoraData->m_ProfileList, 0);
            record->m_SettingName.clear();
            record->m_DeviceType = 0;
            record->m_LanType = 1;
            record->m_Address = address;
            record->m_PortText = QString::number(kDefaultProjectorPort);
            record->m_Enabled = true;
            record->m_Comment.SetString(QString());
            templates.insert(k, record);
        }
        // Deletes the templates when the scope ends, also when one of the later steps throws. As
        // it is declared after the map, it is destroyed before it and still finds the map intact.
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
                // Only a positive id stands for a new group; anything else gives null, which the
                // loops below skip.
                group = id > 0 ? m_LumoraData->GetGroup(id) : nullptr;
            } else {
                qDebug("CreateDemoProjectorList: group [%s] exists", name);
            }
            // Null is appended too, so that the index stays that of kDemoGroups. If "Layout-1"
            // already exists, "Layout-2" still gets the 5th to 8th id and not the first four.
            demoGroups << group;
        }

        // 4 and 5: the 1st to 4th enabled id join the first group, and so
        // on; with fewer ids the groups get what there is.
        const QList<int> ids = m_LumoraData->GetProjectorIds(true);
        for (int g = 0; g < demoGroups.size(); ++g) {
            CProjectorGroup* group = demoGroups[g];
            // For g = 1 this takes the indexes 4 to 7. A range that runs past the end is cut short
            // and one that starts behind it is empty, so six ids give groups of four, two and
            // none.
            const QList<int> members =
                ids.mid(g * kDemoProjectorsPerLayout, kDemoProjectorsPerLayout);
            if (!group || members.isEmpty())
                continue;
            // The call below is given only the path, so the ids have to be set here anew before
            // each call.
            m_LumoraData->m_PlacementIds = members;
            m_LumoraData->AddSelectedProjectorsToGroup(group->m_Path);
        }
        // Otherwise the share of the last demo group would stay behind as the current placement.
        m_LumoraData->m_PlacementIds.clear();

        // 6: only the demo groups get their members into their layouts'
        // first slots; the groups of a loaded list keep theirs.
        for (CProjectorGroup* group : demoGroups) {
            if (!group || !group->m_Layout || !group->m_Members)
                continue;
            // Sorted, so that the slots fill in ascending id order whatever order the keys come
            // in.
            QList<int> members = group->m_Members->keys();
            std::sort(members.begin(), members.end());
            // A reference, so the assignments below change the layout itself and not a copy.
            QList<int>& layoutSlots = group->m_Layout->m_ProjectorIds;
            // Stops at the shorter list: surplus members stay in the group without a slot, and
            // surplus slots keep what they hold.
            for (int i = 0; i < members.size() && i < layoutSlots.size(); ++i)
                layoutSlots[i] = members[i];
        }
        // The save in f_AddProjectors came before the groups. Written only
        // at the close, they would be lost by any other end of the run
        // (Ctrl+C in the terminal, the display gone), and the next start,
        // finding enabled records, would build no demo list and show no
        // layout at all.
        f_FinishListEdit(true);
    } LUMORA_CATCH_AND_LOG
}

// ---- Shared steps of the list edits.

void LumoraMainWindow::f_FinishListEdit(bool markChanged)
{
    // The common end of the list edits: stamp the change if asked, write the list, then bring an
    // open editor up to date. The store has to be in its final state before the call, because both
    // the file and the view are made from it.
    if (!m_LumoraData)
        return;
    // Edits of the groups and their members set the stamp. A new group name, a moved cell or
    // another orientation is saved without it.
    if (markChanged)
        m_LumoraData->m_LayoutChangeTime = f_GetMsecTick();
    f_SaveLayoutList();
    // A hidden editor needs no update, as OnOpenProjectorListEditRequest deletes it and builds a
    // new one.
    if (m_ProjectorListEdit && m_ProjectorListEdit->isVisible())
        m_ProjectorListEdit->UpdateView();
}

// Shows a message with a single OK button in the window's language and style. It also works
// without m_LumoraData, and then uses language 0. The parent decides which window the message
// belongs to: the editor while it is in use, otherwise the main window.
void LumoraMainWindow::f_ShowListMessage(QWidget* parent, const QString& title,
                                         const QString& message, int icon)
{
    CMessageRequest request;
    request.parent = parent;
    request.language = m_LumoraData ? m_LumoraData->m_LanguageInfo.m_nLanguage : 0;
    request.title = title;
    request.message = message;
    request.icon = icon;
    request.buttons = QMessageBox::Ok;
    request.defaultButton = QMessageBox::Ok;
    request.style = m_DesignStyle;
    f_PromptMessage(request);
}

// Ends a membership in the three places that hold it: the layout's slot, the record's m_GroupList
// and the group's m_Members. All three have to change together. The record itself stays in the
// store, and nothing is saved; both are left to the caller. A null group, such as from an unknown
// path, changes nothing.
void LumoraMainWindow::f_TakeOutOfGroup(CProjectorGroup* group, CProjectorData* record)
{
    if (!group || !record)
        return;
    const int id = record->m_SettingNumber;
    if (CGroupLayout* layout = group->m_Layout) {
        // The layout keeps its number of slots: the freed one goes to the
        // end, with the cell that empty slots get.
        const int index = layout->m_ProjectorIds.indexOf(id);
        // Slots 7, 3, 9, empty with the cells a, b, c, d become, without 3, the slots 7, 9, empty,
        // empty with the cells a, c, d and (10, 0). The ids and cells behind the freed slot move
        // up together, so each remaining projector keeps its cell.
        if (index >= 0) {
            layout->m_ProjectorIds.removeAt(index);
            layout->m_ProjectorIds.append(CGroupLayout::EmptyPlace);
            if (index < layout->m_Cells.size())
                layout->m_Cells.removeAt(index);
            layout->m_Cells.append(kFreedCell);
        }
    }
    record->m_GroupList.remove(group->m_Id);
    // Marks the record's group list as altered; f_JoinGroup and OnMoveProjectorRequest do the same
    // after their change.
    record->m_GroupListChanged = true;
    if (group->m_Members)
        group->m_Members->remove(id);
}

// The counterpart of f_TakeOutOfGroup: enters the membership in the group, in a layout slot if one
// is free, and in the record. Saving is left to the caller.
void LumoraMainWindow::f_JoinGroup(CProjectorGroup* group, CProjectorData* record)
{
    if (!group || !record || !group->m_Members)
        return;
    const int id = record->m_SettingNumber;
    // A second join changes nothing; without this test the projector would take a second slot in
    // the layout.
    if (group->m_Members->contains(id))
        return;
    group->m_Members->insert(id, id);
    if (CGroupLayout* layout = group->m_Layout) {
        // The first free slot, its cell unchanged; with none the projector
        // is a member without a slot.
        for (int& slot : layout->m_ProjectorIds) {
            // The loop variable is a reference, so the id is written straight into the layout. The
            // break keeps it to one slot.
            if (slot < 0) {
                slot = id;
                break;
            }
        }
    }
    record->m_GroupList.insert(group->m_Id, group->m_Path);
    record->m_GroupListChanged = true;
}

// Looks for a cell where a further projector overlaps none of the placed ones. When no cell is
// free, or an argument or the layout is missing, x and y are not written, so the caller has to
// give them a starting value.
void LumoraMainWindow::f_FindFreeLayoutCell(CProjectorGroup* group, int* x, int* y)
{
    if (!group || !group->m_Layout || !x || !y)
        return;
    const CGroupLayout& layout = *group->m_Layout;
    if (layout.m_ProjectorIds.isEmpty()) {
        *x = 0;
        *y = 0;
        return;
    }
    // The placed projectors: the slots up to the first empty one, each at
    // the cell of its id's first slot.
    QList<QPoint> placed;
    for (const int id : layout.m_ProjectorIds) {
        if (id == CGroupLayout::EmptyPlace)
            break;
        const int first = layout.m_ProjectorIds.indexOf(id);
        if (first >= 0 && first < layout.m_Cells.size())
            placed << layout.m_Cells.at(first);
    }
    // Searches row by row from the top left, so the topmost free cell wins, and within its row the
    // leftmost. Both bounds include 10, the last cell from which two cells still fit on a canvas
    // of 12.
    for (int cy = 0; cy <= kLastCell; ++cy) {
        for (int cx = 0; cx <= kLastCell; ++cx) {
            // Two squares of 2 x 2 cells overlap when their corners lie at most one cell apart in
            // both directions. With projectors at (0, 0) and (3, 0), cx 0 and 1 clash with the
            // first and 2 to 4 with the second, so (5, 0) is found. Row 1 would clash with a row 0
            // filled at 0, 2, 4, 6, 8 and 10, and the result is then (0, 2).
            const bool taken = std::any_of(placed.cbegin(), placed.cend(), [&](const QPoint& p) {
                return std::abs(cx - p.x()) <= 1 && std::abs(cy - p.y()) <= 1;
            });
            if (!taken) {
                *x = cx;
                *y = cy;
                return;
            }
        }
    }
}

// ---- Groups.

void LumoraMainWindow::OnAddGroupRequest(QString parentPath, QString groupName)
{
    // Qt does not support exceptions that leave a slot through the signal that called it, so the
    // edits handle them here; the macro after the closing brace supplies the handlers.
    try {
        if (!m_LumoraData)
            return;
        // The result is not looked at: saving and updating follow in either case, and the editor
        // then shows what the store really holds.
        m_LumoraData->AddGroup(ChildPath(parentPath, groupName));
        f_FinishListEdit(true);
    } LUMORA_CATCH_AND_LOG
}

void LumoraMainWindow::OnSetGroupNameRequest(QString newName, QString groupPath)
{
    try {
        if (!m_LumoraData)
            return;
        // The new name comes first and the path of the group to rename second, in the slot as in
        // the store's function.
        m_LumoraData->RenameGroup(newName, groupPath);
        f_FinishListEdit(false);
    } LUMORA_CATCH_AND_LOG
}

void LumoraMainWindow::OnDeleteGroupRequest(QString groupPath)
{
    try {
        if (!m_LumoraData)
            return;
        // The group has to go first: only then do projectors that were in no other group count as
        // ungrouped for the next call. Those that belong to another group as well are kept.
        m_LumoraData->DeleteGroup(groupPath);
        m_LumoraData->DeleteUngroupedProjectors();
        f_FinishListEdit(true);
    } LUMORA_CATCH_AND_LOG
}

void LumoraMainWindow::OnMoveGroupRequest(QString sourcePath, QString destinationPath)
{
    try {
        if (!m_LumoraData)
            return;
        // Source first, then destination; OnMoveProjectorRequest takes its two paths the other way
        // round.
        m_LumoraData->MoveGroup(sourcePath, destinationPath);
        f_FinishListEdit(true);
    } LUMORA_CATCH_AND_LOG
}

// ---- Projectors.

void LumoraMainWindow::OnAddProjectorRequest(QString parentPath, QMap<int, CProjectorData*>* datas)
{
    // The -1 makes f_AddProjectorsToGroup find the group by its path.
    try {
        f_AddProjectorsToGroup(parentPath, -1, datas);
    } LUMORA_CATCH_AND_LOG
}

void LumoraMainWindow::OnAddLayoutRequest(QString parentPath, QString layoutName,
                                          QMap<int, CProjectorData*>* datas)
{
    try {
        if (!m_LumoraData)
            return;
        // The id of the new group is passed on directly, so its path need not be looked up again
        // and is left empty below.
        const int groupId = m_LumoraData->AddGroup(ChildPath(parentPath, layoutName));
        f_AddProjectorsToGroup(QString(), groupId, datas);
    } LUMORA_CATCH_AND_LOG
}

// Adds the projectors that are not yet listed and makes all the given ones members of one group. A
// positive groupId chooses the group, otherwise groupPath does. The given records stay with the
// caller.
void LumoraMainWindow::f_AddProjectorsToGroup(const QString& groupPath, int groupId,
                                              QMap<int, CProjectorData*>* datas)
{
    if (!m_LumoraData || !m_LumoraData->m_ProjectorMap)
        return;
    // A reference to the live map, not a copy: the second loop looks up records that
    // f_AddProjectors has put into the store in between.
    const QMap<int, CProjectorData*>& store = *m_LumoraData->m_ProjectorMap;
    if (datas) {
        // An address already listed is not added again; a new port is
        // taken over and read at once.
        QMap<int, CProjectorData*> fresh;
        for (CProjectorData* d : qAsConst(*datas)) {
            if (!d)
                continue;
            if (CProjectorData* existing = FindByAddress(store, d->m_Address)) {
                // Of a listed projector only the port is taken over, and only a different port
                // causes a refresh. Its name, comment and other settings stay as they are.
                if (existing->m_PortText != d->m_PortText) {
                    existing->m_PortText = d->m_PortText;
                    QList<int> ids{existing->m_SettingNumber};
                    f_RefreshProjectors(&ids, nullptr);
                }
                // Skips only the adding; the second loop still makes the listed projector a member
                // of the group.
                continue;
            }
            // The size serves as the next key, so the entries get 0, 1, 2 and keep the order of
            // the given map. Only pointers are entered, no copies.
            fresh.insert(fresh.size(), d);
        }
        if (!fresh.isEmpty())
            f_AddProjectors(&fresh, true);

        // Looked up after the adding. Null is allowed, as f_JoinGroup then does nothing and the
        // new projectors are in the list without this group.
        CProjectorGroup* group = groupId > 0 ? m_LumoraData->GetGroup(groupId)
                                             : m_LumoraData->FindGroupByPath(groupPath);
        // Runs over all the given entries and not only the fresh ones, since a projector that was
        // already listed is to join as well.
        for (const CProjectorData* d : qAsConst(*datas)) {
            if (!d)
                continue;
            CProjectorData* record = FindByAddress(store, d->m_Address);
            // There is no record for an entry that was left out, for example because the limit on
            // records was reached.
            if (record && record->m_SettingNumber > 0)
                f_JoinGroup(group, record);
        }
    }
    // Also runs without datas, so a new, still empty layout from OnAddLayoutRequest is saved and
    // shown.
    f_FinishListEdit(true);
}

// Takes the projector out of one group only. It leaves the store when that was its last group: one
// that is in "Layout-1" and "Layout-2" stays listed after its removal from "Layout-1".
void LumoraMainWindow::OnDeleteProjectorRequest(QString groupPath, int projectorId)
{
    try {
        if (!m_LumoraData)
            return;
        CProjectorData* record = m_LumoraData->GetProjector(projectorId);
        if (!record) {
            qDebug("OnDeleteProjectorRequest: no projector [%d]", projectorId);
            return;
        }
        f_TakeOutOfGroup(m_LumoraData->FindGroupByPath(groupPath), record);
        // The record may be gone after this call, so it must not be used below.
        m_LumoraData->DeleteUngroupedProjectors();
        f_FinishListEdit(true);
    } LUMORA_CATCH_AND_LOG
}

// Moves a membership from one group to the other and gives the projector a free cell in the
// destination's layout. Note the order of the paths: destination first, then source.
void LumoraMainWindow::OnMoveProjectorRequest(int projectorId, QString destinationPath,
                                              QString sourcePath)
{
    try {
        if (!m_LumoraData)
            return;
        CProjectorData* record = m_LumoraData->GetProjector(projectorId);
        if (!record) {
            qDebug("OnMoveProjectorRequest: no projector [%d]", projectorId);
            return;
        }
        CProjectorGroup* source = m_LumoraData->FindGroupByPath(sourcePath);
        CProjectorGroup* destination = m_LumoraData->FindGroupByPath(destinationPath);
        // All conditions are tested before anything changes. If the projector is already a member
        // of the destination, or one of the groups is unknown, it also stays in its source group,
        // so a move cannot leave it without any group.
        if (source && destination && destination->m_Members &&
            !destination->m_Members->contains(projectorId)) {
            f_TakeOutOfGroup(source, record);
            int x = 0;
            int y = 0;
            // The cell is sought before the projector gets its slot. Afterwards the old cell of
            // that slot would count as taken too. A destination with one projector at (0, 0) gives
            // (2, 0). The zeros set above remain when no cell is free.
            f_FindFreeLayoutCell(destination, &x, &y);
            destination->m_Members->insert(projectorId, projectorId);
            record->m_GroupList.insert(destination->m_Id, destination->m_Path);
            record->m_GroupListChanged = true;
            if (CGroupLayout* layout = destination->m_Layout) {
                // Unlike f_JoinGroup, which keeps the cell of the free slot, the move also sets
                // the cell. Without an empty slot the projector is a member that has no place in
                // the layout.
                const int slot = layout->m_ProjectorIds.indexOf(CGroupLayout::EmptyPlace);
                if (slot >= 0) {
                    layout->m_ProjectorIds[slot] = projectorId;
                    if (slot < layout->m_Cells.size())
                        layout->m_Cells[slot] = QPoint(x, y);
                }
            }
        }
        f_FinishListEdit(true);
    } LUMORA_CATCH_AND_LOG
}

// Gives the projector at oldIP a new address and reads it again. The given records serve only for
// the check that the address is not in use.
void LumoraMainWindow::OnEditProjectorRequest(QString oldIP, QString newIP,
                                              QMap<int, CProjectorData*>* datas)
{
    try {
        if (!m_LumoraData || !m_LumoraData->m_ProjectorMap)
            return;
        const QMap<int, CProjectorData*>& store = *m_LumoraData->m_ProjectorMap;
        if (datas) {
            for (const CProjectorData* d : qAsConst(*datas)) {
                // The first address already in the store refuses the whole edit, before any record
                // has been changed.
                if (d && FindByAddress(store, d->m_Address)) {
                    f_ShowListMessage(this, tr("Lumora"),
                                      tr("The IP address is already registered."),
                                      QMessageBox::Warning);
                    return;
                }
            }
        }
        // There is no break, so each record that carries the old address is changed.
        for (CProjectorData* record : store) {
            if (!record || record->m_Address != oldIP)
                continue;
            const int id = record->m_SettingNumber;
            // Comes before the change of address, so that commands of this projector begun for the
            // old address are cancelled before the refresh issues new ones.
            if (m_LumoraData->m_CommandFunctions)
                m_LumoraData->m_CommandFunctions->Cancel(0, id, 0, 0, 0, 0, false);
            record->m_Address = newIP;
            QList<int> ids{id};
            f_RefreshProjectors(&ids, nullptr);
        }
    } LUMORA_CATCH_AND_LOG
}

// ---- Layouts.

void LumoraMainWindow::OnMoveLayoutRequest(QString layoutPath, int layoutId, int x, int y)
{
    try {
        if (!m_LumoraData)
            return;
        CProjectorGroup* group = m_LumoraData->FindGroupByPath(layoutPath);
        if (group && group->m_Layout) {
            // A reference, so the assignment below goes into the layout and not into a copy.
            QList<QPoint>& cells = group->m_Layout->m_Cells;
            // Despite its name, layoutId is the index of a slot in this layout: with four cells, 0
            // to 3 are valid. Any other index ends the slot without a save.
            if (layoutId < 0 || layoutId >= cells.size()) {
                qDebug("OnMoveLayoutRequest: slot [%d] outside the layout of [%s]", layoutId,
                       qUtf8Printable(layoutPath));
                return;
            }
            cells[layoutId] = QPoint(x, y);
        }
        f_FinishListEdit(false);
    } LUMORA_CATCH_AND_LOG
}

void LumoraMainWindow::OnSetOrientationRequest(QString layoutPath, int orientation)
{
    try {
        if (!m_LumoraData)
            return;
        CProjectorGroup* group = m_LumoraData->FindGroupByPath(layoutPath);
        if (group && group->m_Layout)
            group->m_Layout->m_Orientation = orientation;
        // Runs for an unknown path as well; the list is then written again unchanged.
        f_FinishListEdit(false);
    } LUMORA_CATCH_AND_LOG
}

// ---- Import, export and the adjustment data file.

void LumoraMainWindow::OnImportRequest(QString filePath)
{
    // Reads a list into the store, saves it if the reading succeeded, tells the user and then
    // reads the projectors.
    try {
        if (!m_LumoraData)
            return;
        const int result = m_LumoraData->ImportLayoutList(filePath);
        // Only a list that was read replaces layout.lst: a refused file
        // leaves the running list and its file as they were.
        if (result == 0)
            f_SaveLayoutList();
        // The editor is updated before the message appears, so the user already sees the imported
        // list behind it. Without an editor the import gives no message.
        if (m_ProjectorListEdit) {
            if (m_ProjectorListEdit->isVisible())
                m_ProjectorListEdit->UpdateView();
            const QString title = QCoreApplication::translate("QObject", "LumoraMsgTitle");
            // 0 is success, and -2 and -3 share one error text. Any other result shows nothing.
            if (result == 0) {
                f_ShowListMessage(m_ProjectorListEdit, tr("Lumora"),
                                  tr("The layout list has been imported."),
                                  QMessageBox::Information);
            } else if (result == -2 || result == -3) {
                f_ShowListMessage(m_ProjectorListEdit, title, tr("MainMsgUserListReadErrorMessage"),
                                  QMessageBox::Warning);
            }
        }
        // Done for every result: after a refused file this reads the projectors of the list that
        // is still there.
        QList<int> ids = m_LumoraData->GetProjectorIds(true);
        f_RefreshProjectors(&ids, nullptr);
    } LUMORA_CATCH_AND_LOG
}

void LumoraMainWindow::OnExportRequest(QString filePath, QString groupPath)
{
    try {
        if (!m_LumoraData)
            return;
        const int result = m_LumoraData->ExportLayoutList(filePath, groupPath);
        // The cast gives both branches the type QWidget*; two pointers to different classes have
        // no common type in a conditional expression.
        QWidget* parent = m_ProjectorListEdit ? static_cast<QWidget*>(m_ProjectorListEdit) : this;
        if (result == 0) {
            // Success is reported only while the editor is visible. A failure is always reported,
            // over the main window if there is no editor.
            if (m_ProjectorListEdit && m_ProjectorListEdit->isVisible())
                f_ShowListMessage(m_ProjectorListEdit, tr("Lumora"),
                                  tr("The layout list has been exported."),
                                  QMessageBox::Information);
        } else {
            // The user learns that nothing was written.
            f_ShowListMessage(parent, tr("Lumora"), tr("Failed to save the file."),
                              QMessageBox::Information);
        }
    } LUMORA_CATCH_AND_LOG
}

void LumoraMainWindow::OnSaveRequest(QString filePath)
{
    try {
        if (!m_LumoraData)
            return;
        // Only a failure is reported; a successful save stays silent.
        if (m_LumoraData->SaveDataFile(filePath) != 0)
            f_ShowListMessage(this, tr("Lumora"), tr("Failed to save the file."),
                              QMessageBox::Information);
    } LUMORA_CATCH_AND_LOG
}

// ---- Selection and the editor.

void LumoraMainWindow::OnProjectorListSelectionChanged(
    QList<PJ_LIST_SELECTION_INFO> projectorListSelection, QList<int> layoutedProjectors)
{
    if (!m_LumoraData)
        return;
    // Has to be worked out before the stored list is overwritten below. The lists are compared
    // element by element, so the same ids in another order count as a change.
    const bool unchanged = !m_LumoraData->m_LayoutedProjectors.isEmpty() &&
                           m_LumoraData->m_LayoutedProjectors == layoutedProjectors;
    m_LumoraData->m_ProjectorListSelection = projectorListSelection;
    m_LumoraData->m_LayoutedProjectors = layoutedProjectors;
    f_UpdatePaneControlMain();
    // Spares the devices a new reading when the selection names the same projectors again. From 1,
    // 2 to 1, 2, 3 all three are read, not only the added one. The views were updated just before,
    // so they show the new selection without waiting for the answers.
    if (!unchanged && !layoutedProjectors.isEmpty())
        f_RefreshProjectors(&layoutedProjectors, nullptr);
}

// In contrast to the slot of the pane, this one stores the selection and updates the editor alone:
// it reads no projectors, and the panes of the main window follow when the editor closes.
void LumoraMainWindow::OnProjectorListEditorSelectionChanged(
    QList<PJ_LIST_SELECTION_INFO> projectorListSelection, QList<int> layoutedProjectors)
{
    if (!m_LumoraData)
        return;
    m_LumoraData->m_ProjectorListSelection = projectorListSelection;
    m_LumoraData->m_LayoutedProjectors = layoutedProjectors;
    if (m_ProjectorListEdit && m_ProjectorListEdit->isVisible())
        m_ProjectorListEdit->UpdateView();
}

void LumoraMainWindow::OnProjectorListEditorClosed(int)
{
    // The dialog's result code is ignored, since the edits took effect while it was open. What
    // remains is to bring the panes up to the state the editor left.
    f_UpdatePaneControlMain();
}

void LumoraMainWindow::f_UpdatePaneControlMain()
{
    // Each of the three areas is looked up and tested for itself, so one that is missing does not
    // keep the others from being updated.
    if (ProjectorSelectAreaWidget* pane = ProjectorSelectArea())
        pane->UpdateView();
    if (ControlAreaWidget* area = ControlArea())
        area->UpdateView();
    if (MainAreaWidget* area = MainArea())
        area->UpdateView();
}

// Opens the editor, or brings the focus to it when it is already open. There is one editor at
// most, held in m_ProjectorListEdit.
void LumoraMainWindow::OnOpenProjectorListEditRequest()
{
    try {
        // The editor may delete or replace records a run is adjusting.
        if (m_LumoraData && m_LumoraData->m_AutoAdjustRunActive)
            return;
        if (m_ProjectorListEdit) {
            if (m_ProjectorListEdit->isVisible()) {
                m_ProjectorListEdit->setFocus(Qt::OtherFocusReason);
                return;
            }
            // Closing only hides the dialog, so the old one is deleted here. Its connections go
            // with it, and the new editor starts afresh from the store.
            delete m_ProjectorListEdit;
            m_ProjectorListEdit = nullptr;
        }
        // The window is the parent and so deletes an editor that is still there when the window
        // itself ends.
        auto* editor = new DialogProjectorListEdit(this, m_DesignStyle);
        m_ProjectorListEdit = editor;
        // Language, data and style are set before the connections are made, so signals the editor
        // emits while it is being filled do not reach the slots of the window.
        editor->SetLanguage(m_LumoraData ? m_LumoraData->m_LanguageInfo.m_nLanguage : 0);
        editor->SetData(m_LumoraData);
        editor->SetDesignStyle(m_DesignStyle);
        using E = DialogProjectorListEdit;
        using W = LumoraMainWindow;
        // These connections use function pointers, so a signal or slot that does not match stops
        // the build, unlike the text tables of the areas. Power, refresh and identification end in
        // the same slots as the requests of the list pane.
        connect(editor, &E::PJSetPowerRequest, this, &W::OnPJSetPowerRequest);
        connect(editor, &E::RefreshRequest, this, &W::OnRefreshRequest);
        connect(editor, &E::IdentificationRequest, this, &W::OnIdentificationRequest);
        connect(editor, &E::PJSetProjectorNameRequest, this, &W::OnPJSetProjectorNameRequest);
        connect(editor, &E::SetGroupNameRequest, this, &W::OnSetGroupNameRequest);
        connect(editor, &E::DeleteGroupRequest, this, &W::OnDeleteGroupRequest);
        connect(editor, &E::DeleteProjectorRequest, this, &W::OnDeleteProjectorRequest);
        connect(editor, &E::AddProjectorRequest, this, &W::OnAddProjectorRequest);
        connect(editor, &E::EditProjectorRequest, this, &W::OnEditProjectorRequest);
        connect(editor, &E::AddGroupRequest, this, &W::OnAddGroupRequest);
        connect(editor, &E::AddLayoutRequest, this, &W::OnAddLayoutRequest);
        connect(editor, &E::MoveLayoutRequest, this, &W::OnMoveLayoutRequest);
        connect(editor, &E::SetOrientationRequest, this, &W::OnSetOrientationRequest);
        connect(editor, &E::ImportRequest, this, &W::OnImportRequest);
        connect(editor, &E::ExportRequest, this, &W::OnExportRequest);
        connect(editor, &E::MoveProjectorRequest, this, &W::OnMoveProjectorRequest);
        connect(editor, &E::MoveGroupRequest, this, &W::OnMoveGroupRequest);
        // The signal has the same name as that of the list pane but goes to the editor's own slot,
        // as the derived one would update the panes and read the projectors at each click.
        connect(editor, &E::ProjectorListSelectionChanged, this,
                &W::OnProjectorListEditorSelectionChanged);
        // QDialog emits finished for each way of closing, accepted or rejected, so the panes are
        // updated in all cases.
        connect(editor, &QDialog::finished, this, &W::OnProjectorListEditorClosed);
        // Has to come before show, since a change of modality has no effect on a visible window.
        // show returns at once, unlike exec, and that is why the editor lives on the heap and its
        // edits arrive through the slots above.
        editor->setModal(true);
        editor->show();
    } LUMORA_CATCH_AND_LOG
}
