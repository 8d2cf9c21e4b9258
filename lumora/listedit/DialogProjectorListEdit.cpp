/*
 * Builds the editor window from three child areas and sits between them and the outside: what an
 * area signals arrives in a slot here and leaves as a signal of the dialog. The tree area's
 * selection notice hands over two list pointers, which the dialog keeps and which the later slots
 * read for the layout path, the free cells and the projector to highlight. A pick on the canvas
 * runs the other way, from a tile index through the stored layout to a tree item. SetData has to
 * come before the slots that look into the store can do more than forward. UpdateView then redraws
 * the tree and the canvas.
 */
#include "listedit/DialogProjectorListEdit.h"

#include <QShowEvent>

#include <cstdlib>

#include "base/ExceptionLog.h"
#include "listedit/LayoutEditAreaWidget.h"
#include "listedit/LayoutSelectAreaWidget.h"
#include "listedit/LayoutView.h"
#include "listedit/ProjectorListEditMenuAreaWidget.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"
#include "widgets/ApplyStyleSheet.h"
#include "widgets/DesignStyle.h"
#include "widgets/ProjectorTree.h"

namespace {

constexpr int kEditorWidth = 1280;
constexpr int kEditorHeight = 747;
// The menu strip starts at y 2 and is 41 high, so the areas below it begin at 2 + 41 = 43.
constexpr int kAreaTop = 43;
// 747 - 43 - 2 = 702, which leaves a border of two pixels at the bottom like the one at the top.
constexpr int kAreaHeight = kEditorHeight - kAreaTop - 2;
// The layout grid's cells run from 0 to this in both directions.
constexpr int kLastCell = 10;

} // namespace

// The form has to be built first, because styling and connecting both use the widgets it creates.
// The style given here reaches the dialog's own font and background; the areas receive theirs
// through SetDesignStyle. A failure is logged and thrown on to the caller.
DialogProjectorListEdit::DialogProjectorListEdit(QWidget* parent, CDesignStyle* designStyle)
    : QDialog(parent),
      m_pDesignStyle(designStyle)
{
    try {
        setObjectName(QStringLiteral("DialogProjectorListEdit"));
        setFixedSize(kEditorWidth, kEditorHeight);
        setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
        setWindowTitle(tr("Projector List Editor"));
        f_BuildForm();
        QMetaObject::connectSlotsByName(this);
        if (m_pDesignStyle)
            f_ApplyDesignStyle();
        f_ConnectAreas();
    } LUMORA_CATCH_LOG_RETHROW
}

// Nothing is deleted here: the areas are children of the central widget and that is a child of the
// dialog, so Qt destroys them in the base class destructor.
DialogProjectorListEdit::~DialogProjectorListEdit()
{
    // The areas outlive this part of the object; nothing they send while
    // they are torn down may reach the slots.
    for (QObject* area : {static_cast<QObject*>(m_pMenuArea), static_cast<QObject*>(m_pSelectArea),
                          static_cast<QObject*>(m_pEditArea)}) {
        if (area)
            disconnect(area, nullptr, this, nullptr);
    }
}

void DialogProjectorListEdit::f_BuildForm()
{
    m_pCentralWidget = new QWidget(this);
    m_pCentralWidget->setObjectName(QStringLiteral("centralWidget"));
    m_pCentralWidget->setGeometry(0, 0, kEditorWidth, kEditorHeight);

    m_pMenuArea = new ProjectorListEditMenuAreaWidget(m_pCentralWidget);
    m_pMenuArea->setObjectName(QStringLiteral("widgetMenuArea"));
    m_pMenuArea->setGeometry(2, 2, 1276, 41);

    // Side by side the two lower areas fill the width without a gap: 2 + 294 = 296 is where the
    // canvas area starts, and 296 + 982 = 1278 leaves two pixels at the right edge.
    m_pSelectArea = new LayoutSelectAreaWidget(m_pCentralWidget);
    m_pSelectArea->setObjectName(QStringLiteral("widgetLayoutSelectArea"));
    m_pSelectArea->setGeometry(2, kAreaTop, 294, kAreaHeight);

    m_pEditArea = new LayoutEditAreaWidget(m_pCentralWidget);
    m_pEditArea->setObjectName(QStringLiteral("widgetLayoutEditArea"));
    m_pEditArea->setGeometry(296, kAreaTop, 982, kAreaHeight);
}

// Must run once per dialog: the connections are not marked unique, so a second run would send each
// request out twice.
void DialogProjectorListEdit::f_ConnectAreas()
{
    using D = DialogProjectorListEdit;
    using S = LayoutSelectAreaWidget;
    LayoutSelectAreaWidget* select = m_pSelectArea;
    connect(select, &S::ProjectorListSelectionChanged, this, &D::OnProjectorListSelectionChanged);
    connect(select, &S::AddProjectorRequest, this, &D::OnAddProjectorRequest);
    connect(select, &S::EditProjectorRequest, this, &D::OnEditProjectorRequest);
    connect(select, &LumoraSubWidget::PJSetProjectorNameRequest, this,
            &D::OnPJSetProjectorNameRequest);
    connect(select, &S::DeleteProjectorRequest, this, &D::OnDeleteProjectorRequest);
    connect(select, &S::AddLayoutRequest, this, &D::OnAddLayoutRequest);
    connect(select, &S::AddGroupRequest, this, &D::OnAddGroupRequest);
    connect(select, &S::SetGroupNameRequest, this, &D::OnSetGroupNameRequest);
    connect(select, &S::DeleteGroupRequest, this, &D::OnDeleteGroupRequest);
    connect(select, &LumoraSubWidget::PJSetPowerRequest, this, &D::OnPJSetPowerRequest);
    connect(select, &LumoraSubWidget::RefreshRequest, this, &D::OnRefreshRequest);
    connect(select, &LumoraSubWidget::IdentificationRequest, this, &D::OnIdentificationRequest);
    connect(select, &S::MoveProjectorRequest, this, &D::OnMoveProjectorRequest);
    connect(select, &S::MoveGroupRequest, this, &D::OnMoveGroupRequest);

    using E = LayoutEditAreaWidget;
    connect(m_pEditArea, &E::SetOrientationRequest, this, &D::OnSetOrientationRequest);
    connect(m_pEditArea, &E::MoveLayoutRequest, this, &D::OnMoveLayoutRequest);
    connect(m_pEditArea, &E::LayoutEditSelectionChanged, this, &D::OnLayoutEditSelectionChanged);

    using M = ProjectorListEditMenuAreaWidget;
    connect(m_pMenuArea, &M::ClickBackButton, this, &D::BackButton);
    connect(m_pMenuArea, &M::ImportRequest, this, &D::OnImportRequest);
    connect(m_pMenuArea, &M::ExportRequest, this, &D::OnExportRequest);
}

// Uses the style pointer without a test, so the callers check it first.
void DialogProjectorListEdit::f_ApplyDesignStyle()
{
    ApplyLayoutLanguageFont(this, m_nLanguage);
    f_ApplyStyleSheet(m_pCentralWidget, (*m_pDesignStyle)[CDesignStyle::MainWindowBackgroundStyle]);
}

// Set the language before the dialog is first shown, since that is when the dialog's own font is
// applied with it; the tree area is told at once.
void DialogProjectorListEdit::SetLanguage(int language)
{
    m_nLanguage = language;
    m_pSelectArea->SetLanguage(language);
}

// The store is not owned, and setting it draws nothing; the areas show the new data after the next
// UpdateView.
void DialogProjectorListEdit::SetData(CLumoraData* data)
{
    m_pData = data;
    m_pEditArea->SetData(data);
    m_pSelectArea->SetData(data);
    m_pMenuArea->SetData(data);
}

// Passes the pointer on without restyling the dialog, whose own sheet is applied in showEvent the
// first time it becomes visible.
void DialogProjectorListEdit::SetDesignStyle(CDesignStyle* designStyle)
{
    m_pDesignStyle = designStyle;
    m_pEditArea->SetDesignStyle(designStyle);
    m_pSelectArea->SetDesignStyle(designStyle);
    m_pMenuArea->SetDesignStyle(designStyle);
}

void DialogProjectorListEdit::UpdateView()
{
    try {
        // Counted before the work, so a refresh that fails halfway is counted too.
        ++m_nUpdateCount;
        m_pSelectArea->UpdateView();
        m_pEditArea->UpdateView();
    } LUMORA_CATCH_AND_LOG
}

void DialogProjectorListEdit::showEvent(QShowEvent* event)
{
    try {
        if (!m_bStyled) {
            // Set before the styling, so a failure in it is not repeated at each later show.
            // Styling again after the constructor picks up a language or style that was set in
            // between.
            m_bStyled = true;
            if (m_pDesignStyle)
                f_ApplyDesignStyle();
            m_pSelectArea->UpdateView();
            setMouseTracking(true);
        }
        QDialog::showEvent(event);
    } LUMORA_CATCH_AND_LOG
}

QString DialogProjectorListEdit::SelectionLayoutPath(const QList<PJ_LIST_SELECTION_INFO>* selection)
{
    if (!selection || selection->isEmpty())
        return QString();
    // With several entries selected the first one decides.
    const PJ_LIST_SELECTION_INFO& entry = selection->first();
    if (entry.kind != ProjectorTree::KindProjector)
        return entry.path;
    // For the path A\B\P1 and the name P1 the length is 6 - 2 - 1 = 3, which leaves A\B. The lower
    // bound of 0 matters because left() returns the whole string for a negative length.
    return entry.path.left(qMax(0, entry.path.size() - entry.name.size() - 1));
}

QList<QPoint> DialogProjectorListEdit::FindFreeCells(const CLumoraData* data,
                                                     const QList<PJ_LIST_SELECTION_INFO>* selection,
                                                     int count)
{
    // Doubles as the result, so the early return below hands back an empty list.
    QList<QPoint> taken;
    const CGroupLayout* layout = FindGroupLayout(data, CurrentLayoutGroupId(selection));
    if (!layout || count <= 0)
        return taken;

    QList<QPoint> blocked;
    for (int id : layout->m_ProjectorIds) {
        if (id == CGroupLayout::EmptyPlace)
            break;
        // The cell list can be shorter than the id list; a projector without a cell blocks
        // nothing.
        const int position = layout->IndexOfProjector(id);
        if (position >= 0 && position < layout->m_Cells.size())
            blocked << layout->m_Cells.at(position);
    }
    // Both lists are captured by reference, so a cell taken during the scan counts in the next
    // test. A projector placed at (1, 0) blocks x 0 to 2 in rows 0 and 1, which makes (3, 0) the
    // first free cell.
    const auto isFree = [&](int x, int y) {
        for (const QList<QPoint>* cells : {&blocked, &taken}) {
            for (const QPoint& cell : *cells) {
                if (std::abs(x - cell.x()) <= 1 && std::abs(y - cell.y()) <= 1)
                    return false;
            }
        }
        return true;
    };
    // On an empty layout the scan takes (0, 0), (2, 0), (4, 0) and so on to (10, 0), then finds
    // row 1 blocked throughout and goes on with (0, 2). Both loops stop once count is reached; on
    // a crowded grid the result is shorter than count, so callers must go by its size.
    for (int y = 0; y <= kLastCell && taken.size() < count; ++y) {
        for (int x = 0; x <= kLastCell && taken.size() < count; ++x) {
            if (isFree(x, y))
                taken << QPoint(x, y);
        }
    }
    return taken;
}

void DialogProjectorListEdit::OnProjectorListSelectionChanged(
    QList<PJ_LIST_SELECTION_INFO>* projectorListSelection, QList<int>* layoutedProjectors)
{
    try {
        // Pointers are kept, not copies: the lists have to stay alive as long as the dialog uses
        // them, and changes their owner makes show up here without another notice.
        m_pSelection = projectorListSelection;
        m_pLayouted = layoutedProjectors;
        // The canvas must hold the lists before it is refreshed, because its refresh reads the
        // selection and the laid-out count from them.
        m_pEditArea->SetLists(projectorListSelection, layoutedProjectors);
        m_pEditArea->UpdateView();
        m_pSelectArea->UpdateView();
    } LUMORA_CATCH_AND_LOG
}

// Sends the addition first and then one move for each free cell found, so that new projectors do
// not lie on top of the placed ones. Without a map the count is 0, no cell is searched and the
// bare request still goes out.
void DialogProjectorListEdit::OnAddProjectorRequest(QString parentPath,
                                                    QMap<int, CProjectorData*>* datas)
{
    try {
        const int count = datas ? datas->size() : 0;
        // Read before the emit, since a receiver may change the list behind the pointer. With two
        // projectors laid out and three added, the moves below name the positions 2, 3 and 4.
        const int k0 = m_pLayouted ? m_pLayouted->size() : 0;
        // The cells are searched on the layout as it stands before the
        // addition, and the layout is named by its own path: a projector
        // entry's path ends in the projector, which names no group.
        const QList<QPoint> cells = FindFreeCells(m_pData, m_pSelection, count);
        const QString layoutPath = SelectionLayoutPath(m_pSelection);
        // Has to precede the moves: they address positions that exist only once the addition has
        // been applied, so the receiver must apply it before this emit returns.
        emit AddProjectorRequest(parentPath, datas);
        // Runs over the cells found, not over the projectors added; those beyond the last free
        // cell get no move request.
        for (int i = 0; i < cells.size(); ++i)
            emit MoveLayoutRequest(layoutPath, k0 + i, cells.at(i).x(), cells.at(i).y());
    } LUMORA_CATCH_AND_LOG
}

void DialogProjectorListEdit::OnEditProjectorRequest(QString oldIP, QString newIP,
                                                     QMap<int, CProjectorData*>* datas)
{
    emit EditProjectorRequest(oldIP, newIP, datas);
}

// The target list and the ackKey pointer pass through unread, here and in the power, refresh and
// identification slots below; the dialog takes ownership of neither.
void DialogProjectorListEdit::OnPJSetProjectorNameRequest(QList<int>* targetList, QString name,
                                                          int* ackKey)
{
    emit PJSetProjectorNameRequest(targetList, name, ackKey);
}

void DialogProjectorListEdit::OnDeleteProjectorRequest(QString parentPath, int projectorId)
{
    emit DeleteProjectorRequest(parentPath, projectorId);
}

void DialogProjectorListEdit::OnAddLayoutRequest(QString parentPath, QString layoutName,
                                                 QMap<int, CProjectorData*>* datas)
{
    emit AddLayoutRequest(parentPath, layoutName, datas);
}

void DialogProjectorListEdit::OnAddGroupRequest(QString parentPath, QString groupName)
{
    emit AddGroupRequest(parentPath, groupName);
}

void DialogProjectorListEdit::OnSetGroupNameRequest(QString newName, QString oldPath)
{
    emit SetGroupNameRequest(newName, oldPath);
}

void DialogProjectorListEdit::OnDeleteGroupRequest(QString groupPath)
{
    emit DeleteGroupRequest(groupPath);
}

void DialogProjectorListEdit::OnPJSetPowerRequest(QList<int>* targetList, int value, int* ackKey)
{
    emit PJSetPowerRequest(targetList, value, ackKey);
}

void DialogProjectorListEdit::OnRefreshRequest(QList<int>* targetList, int* ackKey)
{
    emit RefreshRequest(targetList, ackKey);
}

void DialogProjectorListEdit::OnIdentificationRequest(QList<int>* targetList, int* ackKey)
{
    emit IdentificationRequest(targetList, ackKey);
}

void DialogProjectorListEdit::OnMoveProjectorRequest(int projectorId, QString dstGroupPath,
                                                     QString srcGroupPath)
{
    emit MoveProjectorRequest(projectorId, dstGroupPath, srcGroupPath);
}

void DialogProjectorListEdit::OnMoveGroupRequest(QString groupPath, QString dstParentPath)
{
    emit MoveGroupRequest(groupPath, dstParentPath);
}

// The canvas area reports the bare orientation, so the layout it belongs to is added from the
// selection. Without a selection the path is empty and the request is sent all the same.
void DialogProjectorListEdit::OnSetOrientationRequest(int orientation)
{
    emit SetOrientationRequest(SelectionLayoutPath(m_pSelection), orientation);
}

// Unlike the orientation, a move already carries its layout path from the canvas and needs nothing
// added.
void DialogProjectorListEdit::OnMoveLayoutRequest(const QString& layoutPath, int layoutIndex, int x,
                                                  int y)
{
    emit MoveLayoutRequest(layoutPath, layoutIndex, x, y);
}

// Turns a tile index into a tree item: index to projector id through the layout, id to record
// through the store, record to display name for the path. A step that finds nothing ends the slot
// and leaves the tree as it is.
void DialogProjectorListEdit::OnLayoutEditSelectionChanged(int layoutIndex)
{
    try {
        // The index is a position within one layout, so it has a clear meaning only while exactly
        // one entry is selected.
        if (!m_pData || !m_pSelection || m_pSelection->size() != 1)
            return;
        const CProjectorGroup* group = m_pData->GetGroup(m_pSelection->first().groupId);
        if (!group || !group->m_Layout)
            return;
        const QList<int>& ids = group->m_Layout->m_ProjectorIds;
        // The canvas has a fixed number of tiles, while the layout may hold fewer ids.
        if (layoutIndex < 0 || layoutIndex >= ids.size())
            return;
        const int id = ids.at(layoutIndex);
        CProjectorData* record = id >= 0 ? m_pData->GetProjector(id) : nullptr;
        if (!record)
            return;
        // The path is group path, backslash, display name, the same form that SelectionLayoutPath
        // takes apart again.
        m_pSelectArea->SelectTreeItem(id,
                                      group->m_Path + QLatin1Char('\\') +
                                          LayoutSelectAreaWidget::GetProjectorDisplayName(record),
                                      0);
    } LUMORA_CATCH_AND_LOG
}

void DialogProjectorListEdit::BackButton()
{
    close();
}

void DialogProjectorListEdit::OnImportRequest(QString filePath)
{
    emit ImportRequest(filePath);
}

// The menu knows just the file, so the selected layout's path is added here; it is empty while
// nothing is selected.
void DialogProjectorListEdit::OnExportRequest(QString filePath)
{
    emit ExportRequest(filePath, SelectionLayoutPath(m_pSelection));
}
