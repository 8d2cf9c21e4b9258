/*
 * Builds and runs an area with a tree of groups, layouts and projectors, the details of the
 * selected entry and the buttons that act on it. UpdateView is the entry point for changed data:
 * it rebuilds the tree or refreshes it in place, then brings the details and buttons in line. The
 * tree's selection is copied into m_Selection and, for the layout it belongs to, m_Layouted;
 * details, buttons and commands read these copies, not the tree. Every report of a selection may
 * lead straight back into UpdateView, so m_bRebuilding and m_nSelectionDepth keep such a nested
 * call from rebuilding the tree under its caller. Commands leave as signals, and the styles and
 * the wait animation are set up at the first show.
 */
#include "listedit/LayoutSelectAreaWidget.h"
#include "listedit/ProjectorTreeItems.h"

#include <QAbstractSocket>
#include <QDesktopServices>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVector>

#include "base/ConnectionState.h"
#include "base/ExceptionLog.h"
#include "base/MsecTick.h"
#include "core/DeviceAccess.h"
#include "listedit/LayoutView.h"
#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"
#include "widgets/ApplyStyleSheet.h"
#include "widgets/ClickableLabel.h"
#include "widgets/CustomStylePushButton.h"
#include "widgets/DesignStyle.h"
#include "widgets/DroppableLabel.h"
#include "widgets/ProjectorStatePictures.h"
#include "widgets/ProjectorTree.h"
#include "widgets/Prompt.h"
#include "widgets/QTreeWidgetEx.h"
#include "widgets/TreeWidgetItem.h"
#include "widgets/WaitAnimation.h"

using namespace ProjectorTree;

namespace {

// A host name of letters, digits and hyphens in dot-separated labels of 1
// to 63 characters, none starting or ending with a hyphen, whose last label
// is not all digits (that would be a malformed IPv4 address).
bool f_IsHostName(const QString& text)
{
    // The length limit covers the whole name with its dots; the 63 character limit below covers
    // one label.
    if (text.isEmpty() || text.size() > 253)
        return false;
    // Empty parts are kept by the split, so a leading, trailing or doubled dot gives an empty
    // label, which the loop refuses.
    const QStringList labels = text.split(QLatin1Char('.'));
    for (const QString& label : labels) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith(QLatin1Char('-')) ||
            label.endsWith(QLatin1Char('-')))
            return false;
        for (const QChar c : label) {
            // Compared by code unit, not with QChar::isLetter, so that letters outside ASCII are
            // refused.
            const ushort u = c.unicode();
            const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                            (u >= '0' && u <= '9') || u == '-';
            if (!ok)
                return false;
        }
    }
    // The loop above has refused empty labels, so the last one has at least one character and true
    // cannot survive by default. "hall.7" is refused because its last label is "7"; "7.hall"
    // passes.
    bool digitsOnly = true;
    for (const QChar c : labels.last())
        digitsOnly = digitsOnly && c.isDigit();
    return !digitsOnly;
}

// Creates one child of the form. The object name is more than a label: connectSlotsByName finds
// the on_..._... slots by it. The parent owns the widget, so nothing here is deleted by hand.
template <typename T> T* f_Make(QWidget* parent, const char* name, int x, int y, int w, int h)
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
    // The order matters: ConnectSignals uses the widget pointers that f_BuildForm stores in
    // m_Form. A failure is logged and passed on, so no half-built area is handed to the caller.
    try {
        StatePictures::Init();
        f_BuildForm();
        ConnectSignals();
    } LUMORA_CATCH_LOG_RETHROW
}

LayoutSelectAreaWidget::~LayoutSelectAreaWidget()
{
    // Pairs with the Acquire in showEvent. An area that was never shown, or was first shown
    // without a style, holds no clock and must not release one.
    if (m_bClockHeld)
        CWaitAnimation::Shared()->Release();
    // The tree's focus-out must not reach this half-destroyed area.
    if (m_Form.treeWidgetProjectorList)
        m_Form.treeWidgetProjectorList->disconnect(this);
    // Done while the tree's items still exist: the tree is a child widget and is deleted only
    // later, by the base class destructor.
    m_ItemStates.Clear();
}

void LayoutSelectAreaWidget::f_BuildForm()
{
    setObjectName(QStringLiteral("LayoutSelectAreaWidget"));
    resize(294, 702);
    Form& f = m_Form;
    // Placed at the origin and as large as the area, so the coordinates below are also those of
    // the area itself.
    f.centralWidget = f_Make<QWidget>(this, "centralWidget", 0, 0, 294, 702);
    QWidget* c = f.centralWidget;
    f.labelGroupedProjectorsHeader =
        f_Make<QLabel>(c, "labelGroupedProjectorsHeader", 10, 6, 274, 26);
    f.treeWidgetProjectorList =
        f_Make<QTreeWidgetEx>(c, "treeWidgetProjectorList", 10, 36, 274, 300);
    f.labelGroupMark = f_Make<QLabel>(c, "labelGroupMark", 10, 346, 6, 22);
    f.labelGroupTitel = f_Make<QLabel>(c, "labelGroupTitel", 22, 346, 262, 22);
    // Three buttons share a row: 88 wide at 10, 103 and 196, with gaps of 5, ending at 284 like
    // the 274 wide tree above that starts at 10. The layout and projector rows repeat these
    // positions.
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
    // Created before the name, input and IP labels because later siblings are stacked above
    // earlier ones; created after them, this frame would cover them.
    f.labelSelectionArea = f_Make<DroppableLabel>(c, "labelSelectionArea", 10, 554, 274, 72);
    // The titles have room for their longest translation ("Entrée :").
    f.labelNameTitle = f_Make<QLabel>(c, "labelNameTitle", 12, 558, 78, 20);
    f.labelName = f_Make<QLabel>(c, "labelName", 94, 558, 186, 20);
    f.labelInputTitle = f_Make<QLabel>(c, "labelInputTitle", 12, 580, 78, 20);
    f.labelInput = f_Make<QLabel>(c, "labelInput", 94, 580, 186, 20);
    f.labelIPTitle = f_Make<QLabel>(c, "labelIPTitle", 12, 602, 78, 20);
    f.labelIP = f_Make<ClickableLabel>(c, "labelIP", 94, 602, 186, 20);
    f.pushButtonPowerOn = f_Make<CustomStylePushButton>(c, "pushButtonPowerOn", 10, 634, 135, 28);
    f.pushButtonPowerOff =
        f_Make<CustomStylePushButton>(c, "pushButtonPowerOff", 149, 634, 135, 28);
    f.pushButtonIdentification =
        f_Make<CustomStylePushButton>(c, "pushButtonIdentification", 10, 668, 135, 28);
    f.pushButtonRefresh = f_Make<CustomStylePushButton>(c, "pushButtonRefresh", 149, 668, 135, 28);

    // The view has one column, but the items carry more texts, such as path, kind and id. These
    // serve as data that the rebuild, the refresh and the selection code read back.
    f.treeWidgetProjectorList->setColumnCount(1);
    f.treeWidgetProjectorList->setHeaderLabels({QStringLiteral("1")});
    f.treeWidgetProjectorList->setHeaderHidden(true);
    // Rows of one line and one picture size: no row is measured on its own.
    f.treeWidgetProjectorList->setUniformRowHeights(true);
    // The user can select one row at a time. The selection is still kept as a list, and the code
    // that reads it also copes with several entries.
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
    for (QLabel* l :
         {static_cast<QLabel*>(f.labelName), f.labelInput, static_cast<QLabel*>(f.labelIP)})
        l->setText(QStringLiteral("-"));
    f.pushButtonPowerOn->setText(tr("Power On"));
    f.pushButtonPowerOff->setText(tr("Power Off"));
    f.pushButtonIdentification->setText(tr("Identification"));
    f.pushButtonRefresh->setText(tr("Refresh"));

    QFont title(QStringLiteral("Meiryo UI"), 12, QFont::Bold);
    for (QLabel* l : {f.labelGroupTitel, f.labelLayoutTitle, f.labelProjectorTitle,
                      f.labelSelectionTitle, f.labelNameTitle, f.labelInputTitle, f.labelIPTitle})
        l->setFont(title);
    QFont bold(QStringLiteral("Meiryo UI"), 11, QFont::Bold);
    f.labelGroupedProjectorsHeader->setFont(bold);
    for (QPushButton* b : f.centralWidget->findChildren<CustomStylePushButton*>()) {
        // The narrow buttons of three take a smaller size where a
        // translation would not fit otherwise ("Supprimer...").
        QFont font = bold;
        // An 88 pixel wide button takes up to 80 pixels of text, as 8 are kept free. Starting at
        // 11 points, the font loses a point per round until the text fits; it stops at 8 points
        // even if the text is still too wide.
        while (font.pointSize() > 8 &&
               QFontMetrics(font).horizontalAdvance(b->text()) + 8 > b->width())
            font.setPointSize(font.pointSize() - 1);
        b->setFont(font);
    }
    QFont normal(QStringLiteral("Meiryo UI"), 11, QFont::Normal);
    for (QLabel* l :
         {static_cast<QLabel*>(f.labelName), f.labelInput, static_cast<QLabel*>(f.labelIP)})
        l->setFont(normal);
    QFont treeFont = f.treeWidgetProjectorList->font();
    treeFont.setPointSize(11);
    f.treeWidgetProjectorList->setFont(treeFont);

    QWidget* order[] = {
        f.treeWidgetProjectorList,   f.pushButtonGroupAdd,     f.pushButtonGroupEdit,
        f.pushButtonGroupDelete,     f.pushButtonLayoutAdd,    f.pushButtonLayoutEdit,
        f.pushButtonLayoutDelete,    f.pushButtonProjectorAdd, f.pushButtonProjectorEdit,
        f.pushButtonProjectorDelete, f.pushButtonPowerOn,      f.pushButtonPowerOff,
        f.pushButtonIdentification,  f.pushButtonRefresh};
    // setTabOrder links just two widgets, so each one is chained to its predecessor; the array
    // order is the order of the Tab key.
    for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Connects slots such as on_pushButtonPowerOn_clicked to the child whose object name stands in
    // the middle. It has to run after all children exist and are named. Renaming a widget or a
    // slot alone still compiles but loses the connection.
    QMetaObject::connectSlotsByName(this);
}

void LayoutSelectAreaWidget::ConnectSignals()
{
    // Connects the slots whose names do not follow the on_..._... pattern; connecting one of the
    // others here as well would run it twice per signal.
    Form& f = m_Form;
    connect(f.labelIP, &ClickableLabel::clicked, this, &LayoutSelectAreaWidget::OnClickedIPLabel);
    QTreeWidgetEx* tree = f.treeWidgetProjectorList;
    connect(tree, &QTreeWidgetEx::focusIn, this,
            &LayoutSelectAreaWidget::OnTreeWidgetProjectorListFocusIn);
    connect(tree, &QTreeWidgetEx::focusOut, this,
            &LayoutSelectAreaWidget::OnTreeWidgetProjectorListFocusOut);
    connect(tree, &QTreeWidgetEx::dragEntered, this,
            &LayoutSelectAreaWidget::OnDragEnterProjectorList);
    connect(tree, &QTreeWidgetEx::dragMoved, this,
            &LayoutSelectAreaWidget::OnDragMoveProjectorList);
    connect(tree, &QTreeWidgetEx::dropped, this, &LayoutSelectAreaWidget::OnDropProjectorList);
    // The shortcuts have to be set after the button texts: setText replaces a button's shortcut
    // with the one its text defines, or clears it. A later setText on these four buttons would
    // need the shortcut set again.
    f.pushButtonIdentification->setShortcut(QKeySequence(Qt::ALT + Qt::Key_I));
    f.pushButtonPowerOn->setShortcut(QKeySequence(Qt::ALT + Qt::Key_N));
    f.pushButtonPowerOff->setShortcut(QKeySequence(Qt::ALT + Qt::Key_F));
    f.pushButtonRefresh->setShortcut(QKeySequence(Qt::ALT + Qt::Key_R));
    tree->setAcceptDrops(true);
    // Only the starting value: on_treeWidgetProjectorList_itemSelectionChanged switches dragging
    // off and on with the selection.
    tree->setDragEnabled(true);
    tree->setDragDropMode(QAbstractItemView::InternalMove);
    // The details' frame takes drops; nothing acts on them.
    f.labelSelectionArea->setAcceptDrops(true);
}

void LayoutSelectAreaWidget::SetData(CLumoraData* data)
{
    LumoraSubWidget::SetData(data);
}

void LayoutSelectAreaWidget::SetDesignStyle(CDesignStyle* style)
{
    // showEvent applies the style sheets once, at the first show, and only if a style is set by
    // then.
    LumoraSubWidget::SetDesignStyle(style);
}

void LayoutSelectAreaWidget::SetLanguage(int language)
{
    m_nLanguage = language;
}

// ---- First show and styles ---------------------------------------------

void LayoutSelectAreaWidget::showEvent(QShowEvent* event)
{
    LumoraSubWidget::showEvent(event);
    try {
        // Show events come again whenever the area is hidden and shown. Without this guard the
        // frame signal would be connected several times and the clock acquired more often than the
        // destructor releases it.
        if (m_bShown)
            return;
        m_bShown = true;
        if (DesignStyle()) {
            ApplyLanguageFont();
            CWaitAnimation* clock = CWaitAnimation::Shared();
            connect(clock, &CWaitAnimation::frameChanged, this,
                    &LayoutSelectAreaWidget::OnWaitFrameChanged);
            clock->Acquire();
            // Set only after Acquire has returned, so the destructor releases exactly what was
            // acquired, even if a step in between throws.
            m_bClockHeld = true;
            ApplyStyles();
        }
        setMouseTracking(true);
    } LUMORA_CATCH_AND_LOG
}

void LayoutSelectAreaWidget::paintEvent(QPaintEvent* event)
{
    // The area draws nothing of its own; what is seen comes from centralWidget, which lies over
    // it, and from that widget's children.
    Q_UNUSED(event)
}

void LayoutSelectAreaWidget::ApplyStyles()
{
    // Dereferenced without a test: the caller must make sure that a style is set, as showEvent
    // does.
    const CDesignStyle& style = *DesignStyle();
    Form& f = m_Form;
    f_ApplyStyleSheet(f.centralWidget, style[CDesignStyle::PjSelectCentralWidgetStyle]);
    f_ApplyStyleSheet(f.treeWidgetProjectorList, style[CDesignStyle::PjSelectGroupTreeStyle]);
    f_ApplyStyleSheet(f.labelGroupedProjectorsHeader, style[CDesignStyle::PjSelectListTitleStyle]);
    f_ApplyStyleSheet(f.labelSelectionTitle, style[CDesignStyle::PjSelectListTitleStyle]);
    f_ApplyStyleSheet(f.labelSelectionArea, style[CDesignStyle::PjSelectLabelSelectAreaStyle]);
    for (QLabel* l : {f.labelProjectorTitle, f.labelLayoutTitle, f.labelGroupTitel,
                      f.labelNameTitle, f.labelInputTitle, f.labelIPTitle, f.labelName,
                      f.labelInput, static_cast<QLabel*>(f.labelIP)})
        f_ApplyStyleSheet(l, style[CDesignStyle::SubWindowTextStyle]);
    f_ApplyStyleSheet(f.labelProjectorMark, style[CDesignStyle::LayoutLabelProjectorMarkStyle]);
    f_ApplyStyleSheet(f.labelLayoutMark, style[CDesignStyle::LayoutLabelLayoutMarkStyle]);
    f_ApplyStyleSheet(f.labelGroupMark, style[CDesignStyle::LayoutLabelGroupMark]);
    for (CustomStylePushButton* b :
         {f.pushButtonGroupAdd, f.pushButtonGroupEdit, f.pushButtonGroupDelete,
          f.pushButtonLayoutAdd, f.pushButtonLayoutEdit, f.pushButtonLayoutDelete,
          f.pushButtonProjectorAdd, f.pushButtonProjectorEdit, f.pushButtonProjectorDelete,
          f.pushButtonPowerOn, f.pushButtonIdentification, f.pushButtonRefresh}) {
        b->SetStyleSheets(style[CDesignStyle::SubWindowButtonStyle],
                          style[CDesignStyle::SubWindowButtonPressedStyle],
                          style[CDesignStyle::SubWindowButtonFocusedStyle],
                          style[CDesignStyle::SubWindowButtonFloatingStyle],
                          style[CDesignStyle::SubWindowButtonDisabledStyle]);
    }
    // Left out of the loop above because it has a single sheet: passed for all five states, it
    // makes the button look the same pressed, focused, hovered or disabled.
    const QString& off = style[CDesignStyle::PjSelectSwitchOffStyle];
    f.pushButtonPowerOff->SetStyleSheets(off, off, off, off, off);
    f.labelIP->setCursor(Qt::ArrowCursor);
}

void LayoutSelectAreaWidget::OnTreeWidgetProjectorListFocusIn(QFocusEvent*)
{
    if (DesignStyle())
        f_ApplyStyleSheet(m_Form.treeWidgetProjectorList,
                          (*DesignStyle())[CDesignStyle::PjSelectGroupTreeStyleFocusIn]);
}

void LayoutSelectAreaWidget::OnTreeWidgetProjectorListFocusOut(QFocusEvent*)
{
    if (DesignStyle())
        f_ApplyStyleSheet(m_Form.treeWidgetProjectorList,
                          (*DesignStyle())[CDesignStyle::PjSelectGroupTreeStyleFocusOut]);
}

// ---- Names and states ----------------------------------------------------

QString LayoutSelectAreaWidget::GetProjectorDisplayName(CProjectorData* record)
{
    // After an exception the name is returned empty, which f_Refresh takes as a reason to leave
    // the item's text alone.
    QString name;
    try {
        name = ProjectorDisplayName(record);
    } LUMORA_CATCH_AND_LOG
    return name;
}

int LayoutSelectAreaWidget::GetStateKind(CProjectorData* record) const
{
    return ProjectorTreeState(Data(), record);
}

int LayoutSelectAreaWidget::StateKindFor(const CProjectorData* record, int socketState)
{
    return ProjectorTreeState(record, socketState);
}

void LayoutSelectAreaWidget::OnWaitFrameChanged(int frameNumber)
{
    try {
        // Runs for each frame of the shared clock, so m_ItemStates must not keep an item the tree
        // has deleted; f_Rebuild clears it before the tree for that reason.
        m_ItemStates.ShowWaitFrame(frameNumber);
    } LUMORA_CATCH_AND_LOG
}

// ---- The tree ------------------------------------------------------------

void LayoutSelectAreaWidget::UpdateView()
{
    try {
        CLumoraData* data = Data();
        if (!data)
            return;
        // The editor answers every selection report with UpdateView, so this
        // can be entered from a rebuild or a selection change of the tree:
        // such a call only refreshes, and leaves the build time alone, so a
        // pending change still rebuilds on the next call.
        if (m_bRebuilding || m_nSelectionDepth > 0) {
            f_Refresh();
        } else {
            // The new time is taken before building, so a change stamped during the build counts
            // as newer and rebuilds on the next call. With a last time of 5000, a change stamped
            // 5000 rebuilds; if that call ran at 5003, the next one compares 5000 with 5003 and
            // only refreshes. A call that merely refreshes moves the time on as well.
            const qint64 lastBuild = m_nLastBuildTime;
            m_nLastBuildTime = f_GetMsecTick();
            // A change stamped in the same millisecond as the last build may
            // not be in the tree yet, so an equal time rebuilds too.
            if (data->m_LayoutChangeTime >= lastBuild)
                f_Rebuild();
            else
                f_Refresh();
        }
        // Details and buttons come last, as both read m_Selection and m_Layouted, which the
        // rebuild or the refresh may just have renewed.
        f_UpdateDetails();
        f_UpdateButtons();
    } LUMORA_CATCH_AND_LOG
}

void LayoutSelectAreaWidget::f_Rebuild()
{
    CLumoraData* data = Data();
    QTreeWidgetEx* tree = m_Form.treeWidgetProjectorList;
    // Stays set through UpdateSelection below, whose signal can lead back into UpdateView; that
    // nested call must not start a second rebuild.
    m_bRebuilding = true;

    // Selection by path; a later item with the same path replaces an earlier.
    QHash<QString, QString> remembered;
    // Read before the tree is cleared, and kept as texts rather than pointers, because the items
    // themselves are about to be deleted.
    for (QTreeWidgetItem* item : tree->selectedItems())
        remembered.insert(item->text(ColumnPath), item->text(ColumnId));

    QVector<QTreeWidgetItem*> work;
    {
        // Clearing the tree would otherwise report an empty selection through
        // itemSelectionChanged, and listeners would see the selection vanish and return.
        const QSignalBlocker blocker(tree);
        // Before tree->clear(), so that no deleted item is left to receive a wait frame.
        m_ItemStates.Clear();
        tree->clear();
    }

    // Group and projector items, attached under their groups.
    CProjectorTreeItems built = BuildProjectorTreeItems(
        data, [](CProjectorData* record) { return GetProjectorDisplayName(record); },
        [this](CProjectorData* record) { return GetStateKind(record); },
        [this](QTreeWidgetItem* item, int state) { m_ItemStates.SetItemState(item, state); });
    // Holds the built items at every level, whether or not they found their way under a top level
    // item.
    work = built.work;
    const QList<QTreeWidgetItem*>& topLevel = built.topLevel;

    // Items that never reach the tree are freed (by their topmost owner).
    QList<QTreeWidgetItem*> detachedRoots;
    QVector<QTreeWidgetItem*> shown;
    shown.reserve(work.size());
    {
        const QSignalBlocker blocker(tree);
        tree->addTopLevelItems(topLevel);
        for (QTreeWidgetItem* item : qAsConst(work)) {
            // Adding a top level item takes its whole subtree into the tree, so treeWidget() tells
            // for any depth whether the item arrived. Of those that did not, only the parentless
            // ones are listed: deleting an item deletes its children, and a listed child would be
            // freed twice.
            if (item->treeWidget() == tree)
                shown << item;
            else if (!item->parent())
                detachedRoots << item;
        }
        // Waiting items that did not reach the tree go with their roots.
        m_ItemStates.Retain([tree](QTreeWidgetItem* item) { return item->treeWidget() == tree; });
        // Only after Retain, whose test calls treeWidget() on the items and so needs them alive.
        qDeleteAll(detachedRoots);

        tree->expandAll();
        tree->sortItems(ColumnName, Qt::AscendingOrder);

        // Restore: a group or layout by its path, a projector by path and id.
        for (QTreeWidgetItem* item : qAsConst(shown)) {
            const QString path = item->text(ColumnPath);
            // Two projectors of the same display name in one layout share a path, for example
            // "Hall\PJ" with ids 3 and 7. If 7 was selected, the path matches both items and the
            // id picks the second.
            const auto found = remembered.constFind(path);
            if (found != remembered.cend()) {
                if (item->text(ColumnKind) != KindText(KindProjector) ||
                    item->text(ColumnId) == found.value())
                    item->setSelected(true);
            }
            // The add commands set this path before they emit their request. Making the item
            // current also selects it, so a new group or layout is selected as soon as it appears.
            if (!m_strPendingPath.isEmpty() && m_strPendingPath == path)
                tree->setCurrentItem(item);
        }
    }
    // Dropped whether or not the path was found, so that it cannot move the selection in some
    // later rebuild.
    m_strPendingPath.clear();
    // Outside the blocked section, so that the tree's focusIn signal can still reach the handler
    // that changes its style.
    tree->setFocus(Qt::OtherFocusReason);
    // Called by hand because the selection was restored with the tree's signals blocked: until
    // here m_Selection still describes the old tree.
    UpdateSelection();
    m_bRebuilding = false;
}

void LayoutSelectAreaWidget::f_Refresh()
{
    // Used without a null test; UpdateView has already returned if there is no data.
    CLumoraData* data = Data();
    QTreeWidgetEx* tree = m_Form.treeWidgetProjectorList;
    // An index by id, so that the loop below need not search the group list for each item. Null
    // entries are skipped, and of two groups with the same id the first counts.
    QHash<int, const CProjectorGroup*> groups;
    if (data->m_Groups) {
        for (const CProjectorGroup* group : qAsConst(*data->m_Groups)) {
            if (group && !groups.contains(group->m_Id))
                groups.insert(group->m_Id, group);
        }
    }
    bool selectedRenamed = false;
    bool anySelected = false;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QTreeWidgetItem* item = *it;
        const bool projector = item->text(ColumnKind) == KindText(KindProjector);
        const int id = item->text(ColumnId).toInt();
        CProjectorData* record = nullptr;
        QString name;
        if (projector) {
            record = data->GetProjector(id);
            name = GetProjectorDisplayName(record);
        } else if (const CProjectorGroup* group = groups.value(id)) {
            name = group->GetGroupName();
        }
        const bool selected = item->isSelected();
        anySelected = anySelected || selected;
        // An empty name, as for a group that is no longer in the list, leaves the item as it is.
        if (!name.isEmpty() && name != item->text(ColumnName)) {
            const QString path = item->text(ColumnPath);
            const int slash = path.lastIndexOf(QLatin1Char('\\'));
            item->setText(ColumnName, name);
            item->setText(ColumnPath, slash < 0 ? name : path.left(slash + 1) + name);
            if (selected)
                selectedRenamed = true;
        }
        if (record) {
            const int state = GetStateKind(record);
            // The state is compared with the text kept in the item, so only items whose state has
            // changed are given a new one.
            if (QString::number(state) != item->text(ColumnState))
                m_ItemStates.SetItemState(item, state);
        }
    }
    // Sorted after the loop: moving items while the iterator walks the tree could make it skip or
    // repeat some.
    tree->sortItems(ColumnName, Qt::AscendingOrder);
    if (anySelected) {
        const QList<QTreeWidgetItem*> selected = tree->selectedItems();
        // Sorting may have moved the selected row out of sight.
        if (!selected.isEmpty())
            tree->scrollToItem(selected.first());
    }
    // m_Selection holds copies of name and path, and changing an item's text does not count as a
    // selection change, so the copies are renewed here. The signal may enter UpdateView again; a
    // refresh there finds the names equal and goes no further. It comes last so that no iterator
    // is in use by then.
    if (selectedRenamed)
        UpdateSelection();
}

void LayoutSelectAreaWidget::SelectTreeItem(int id, QString path, int kind)
{
    try {
        const QString kindText = QString::number(kind);
        QTreeWidgetEx* tree = m_Form.treeWidgetProjectorList;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            QTreeWidgetItem* item = *it;
            // All three are needed: one projector can stand under several layouts with the same
            // id, and the kind keeps a group and a projector with equal ids apart.
            if (item->text(ColumnPath) == path && item->text(ColumnId).toInt() == id &&
                item->text(ColumnKind) == kindText) {
                // This also selects the item, and itemSelectionChanged then renews m_Selection.
                // Without a match the selection stays as it was.
                tree->setCurrentItem(item);
                return;
            }
        }
    } LUMORA_CATCH_AND_LOG
}

// ---- Selection, details and buttons -----------------------------------

void LayoutSelectAreaWidget::UpdateSelection()
{
    // Collects the entries and, alongside, the one layout they belong to: the common parent of
    // selected projectors, or a layout selected alone. Projectors of layouts 12 and 15 together,
    // or a group, belong to none.
    QList<PJ_LIST_SELECTION_INFO> selection;
    bool notOnlyProjectors = false;
    bool mismatch = false;
    int layoutId = -1;
    bool haveLayout = false;
    for (QTreeWidgetItem* item : m_Form.treeWidgetProjectorList->selectedItems()) {
        PJ_LIST_SELECTION_INFO entry;
        entry.listIndex = item->text(ColumnNumber).toInt();
        entry.name = item->text(ColumnName);
        entry.path = item->text(ColumnPath);
        entry.kind = item->text(ColumnKind).toInt();
        entry.id = item->text(ColumnId).toInt();
        entry.groupId = item->text(ColumnGroupId).toInt();
        selection << entry;
        if (entry.kind != KindProjector) {
            // From the first group or layout on, the parents of projectors no longer matter: the
            // layout is then decided after the loop.
            notOnlyProjectors = true;
        } else if (!notOnlyProjectors && !mismatch) {
            QTreeWidgetItem* parent = item->parent();
            if (parent && parent->text(ColumnKind) == QLatin1String("1")) {
                const int parentId = parent->text(ColumnId).toInt();
                if (!haveLayout) {
                    haveLayout = true;
                    layoutId = parentId;
                } else if (parentId != layoutId) {
                    mismatch = true;
                }
            }
        }
    }
    if (notOnlyProjectors || mismatch) {
        // Overrides whatever the loop found: only a single selected layout still counts, and the
        // id goes back to -1 otherwise.
        haveLayout = selection.size() == 1 && selection.first().kind == KindLayout;
        layoutId = haveLayout ? selection.first().id : -1;
    }
    // Stays empty without a layout, without data, or when the group or its member map is missing;
    // the projector commands are then disabled.
    QList<int> layouted;
    if (haveLayout && Data()) {
        const CProjectorGroup* group = Data()->GetGroup(layoutId);
        if (group && group->m_Members)
            layouted = group->m_Members->keys();
    }
    // Both lists are stored before the signal, because receivers get pointers to these members and
    // may call UpdateView, which reads them too. The contents behind the pointers change with the
    // next selection.
    m_Selection = selection;
    m_Layouted = layouted;
    emit ProjectorListSelectionChanged(&m_Selection, &m_Layouted);
}

void LayoutSelectAreaWidget::on_treeWidgetProjectorList_itemSelectionChanged()
{
    try {
        {
            // Counts the depth up now and down when the block is left, by an exception too. While
            // it is above zero, UpdateView will not rebuild, which would delete the items the tree
            // is still working on when it reports the change.
            struct Depth
            {
                int& n;
                ~Depth() { --n; }
            } depth{++m_nSelectionDepth};
            UpdateSelection();
        }
        // The last projector of a layout cannot be dragged away.
        const bool lastOne = m_Selection.size() == 1 && m_Selection.first().kind == KindProjector &&
                             m_Layouted.size() == 1;
        m_Form.treeWidgetProjectorList->setDragEnabled(!lastOne);
    } LUMORA_CATCH_AND_LOG
}

void LayoutSelectAreaWidget::f_ShowPlainIP(const QString& text)
{
    m_Form.labelIP->setText(text);
    if (DesignStyle())
        f_ApplyStyleSheet(m_Form.labelIP, (*DesignStyle())[CDesignStyle::SubWindowTextStyle]);
    m_Form.labelIP->setCursor(Qt::ArrowCursor);
    // Makes OnClickedIPLabel ignore clicks; it has to change together with the text, as the label
    // remains clickable.
    m_bLinkShown = false;
}

void LayoutSelectAreaWidget::f_UpdateDetails()
{
    Form& f = m_Form;
    const QString dash = QStringLiteral("-");
    if (m_Selection.size() != 1) {
        f.labelName->setText(dash);
        f.labelInput->setText(dash);
        f_ShowPlainIP(dash);
        return;
    }
    const PJ_LIST_SELECTION_INFO& entry = m_Selection.first();
    f.labelName->setText(entry.name);
    // Null for layouts and groups, and for a projector whose record is gone; the name is then
    // still shown, with dashes for the rest.
    CProjectorData* record =
        entry.kind == KindProjector && Data() ? Data()->GetProjector(entry.id) : nullptr;
    if (!record) {
        f.labelInput->setText(dash);
        f_ShowPlainIP(dash);
        return;
    }
    // The input is shown for a connected projector only, while the address and its link do not
    // depend on the connection.
    f.labelInput->setText(
        record->m_ConnectionState == ConnectionConnected ? record->GetInputTerminalText() : dash);
    f.labelIP->setText(record->GetIPAddressText());
    if (DesignStyle())
        f_ApplyStyleSheet(f.labelIP, (*DesignStyle())[CDesignStyle::StaticUrlStyle]);
    f.labelIP->setCursor(Qt::PointingHandCursor);
    m_bLinkShown = true;
}

void LayoutSelectAreaWidget::f_UpdateButtons()
{
    Form& f = m_Form;
    int projectors = 0;
    int layouts = 0;
    int groups = 0;
    for (const PJ_LIST_SELECTION_INFO& entry : qAsConst(m_Selection)) {
        if (entry.kind == KindProjector)
            ++projectors;
        else if (entry.kind == KindLayout)
            ++layouts;
        else if (entry.kind == KindFolder)
            ++groups;
    }
    const int count = m_Selection.size();
    const int laidOut = m_Layouted.size();
    // With 99 named groups one more may still be added, so adding ends at 100.
    const bool room = Data() && Data()->GetNamedGroupCount() <= 99;
    int depth = 0;
    if (groups == 1) {
        for (const PJ_LIST_SELECTION_INFO& entry : qAsConst(m_Selection)) {
            // The depth is one more than the number of backslashes: "A\B\C" has depth 3 and may
            // still take a group, "A\B\C\D" has depth 4 and may not. This is the same limit of
            // four that CanDropAt applies to moved groups.
            if (entry.kind == KindFolder)
                depth = 1 + entry.path.count(QLatin1Char('\\'));
        }
    }
    f.pushButtonProjectorEdit->setEnabled(projectors == 1);
    // The last projector of a layout cannot be deleted, just as it cannot be dragged away.
    f.pushButtonProjectorDelete->setEnabled(projectors == 1 && laidOut != 1);
    // With a layout selected, laidOut is the number of its projectors. The limit of six must stay
    // equal to kLayoutPlaces and MaxLayoutProjectors in the command and drag code.
    f.pushButtonProjectorAdd->setEnabled(layouts == 1 && laidOut != 6);
    f.pushButtonLayoutEdit->setEnabled(layouts == 1);
    f.pushButtonLayoutDelete->setEnabled(layouts == 1);
    f.pushButtonGroupEdit->setEnabled(groups == 1);
    f.pushButtonGroupDelete->setEnabled(groups == 1);
    // No depth test here, since layouts do not count as a level.
    f.pushButtonLayoutAdd->setEnabled(room && (groups == 1 || count == 0));
    f.pushButtonGroupAdd->setEnabled(room && (count == 0 || (groups == 1 && depth <= 3)));
    const bool command = projectors >= 1 && laidOut > 0;
    f.pushButtonIdentification->setEnabled(command);
    f.pushButtonRefresh->setEnabled(command);
    // The power buttons follow the selected projector; without its record
    // both stay off.
    const PJ_LIST_SELECTION_INFO* first = nullptr;
    for (const PJ_LIST_SELECTION_INFO& entry : qAsConst(m_Selection)) {
        if (entry.kind == KindProjector) {
            first = &entry;
            break;
        }
    }
    const CProjectorData* record = first && Data() ? Data()->GetProjector(first->id) : nullptr;
    const int power = record ? record->m_PowerStatus.GetInt() : 0;
    // A missing record gives 0 and so counts as not on. If a record exists and commands are
    // possible, exactly one of the two power buttons is enabled.
    const bool on = power >= 1 && power <= 4;
    f.pushButtonPowerOff->setEnabled(command && record && on);
    f.pushButtonPowerOn->setEnabled(command && record && !on);
}

// ---- Projector commands -----------------------------------------------

void LayoutSelectAreaWidget::on_pushButtonPowerOn_clicked()
{
    try {
        // The kind is not tested here: f_UpdateButtons enables the button only while a projector
        // is selected.
        if (m_Selection.isEmpty())
            return;
        // The receiver takes the list over.
        emit PJSetPowerRequest(new QList<int>{m_Selection.first().id}, 1);
    } LUMORA_CATCH_AND_LOG
}

void LayoutSelectAreaWidget::on_pushButtonIdentification_clicked()
{
    try {
        if (m_Selection.isEmpty())
            return;
        // A local list, unlike the one of the power request: it ends with this call, so a receiver
        // has to use or copy it during the signal and must not delete it.
        QList<int> targets{m_Selection.first().id};
        emit IdentificationRequest(&targets);
    } LUMORA_CATCH_AND_LOG
}

void LayoutSelectAreaWidget::on_pushButtonRefresh_clicked()
{
    try {
        if (m_Selection.isEmpty())
            return;
        // Lent to the receiver for the duration of the signal, as in the identification command.
        QList<int> targets{m_Selection.first().id};
        emit RefreshRequest(&targets);
    } LUMORA_CATCH_AND_LOG
}

void LayoutSelectAreaWidget::on_pushButtonPowerOff_clicked()
{
    try {
        CMessageRequest request;
        request.parent = this;
        request.language = Data() ? Data()->m_LanguageInfo.m_nLanguage : 0;
        request.style = DesignStyle();
        request.title = tr("Lumora");
        QString message = tr("Turn off the power of the following projectors.\nIs it OK?");
        for (const PJ_LIST_SELECTION_INFO& entry : qAsConst(m_Selection))
            message += QLatin1Char('\n') + entry.name;
        request.message = message;
        request.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        // Cancel is the default, so pressing Enter by accident does not switch a projector off.
        request.defaultButton = QMessageBox::Cancel;
        request.icon = QMessageBox::Question;
        // The prompt waits in its own event loop, in which the area may be destroyed; after it, no
        // member may be touched before this pointer has been tested.
        const QPointer<LayoutSelectAreaWidget> self(this);
        const int answer = f_PromptMessage(request);
        if (!self || answer != QMessageBox::Ok)
            return;
        QList<int> targets;
        for (const PJ_LIST_SELECTION_INFO& entry : qAsConst(m_Selection)) {
            if (entry.kind == KindProjector)
                targets << entry.id;
        }
        // Copied to the heap because the receiver takes this list over, as with power on. Without
        // a projector nothing is allocated or sent.
        if (!targets.isEmpty())
            emit PJSetPowerRequest(new QList<int>(targets), 0);
    } LUMORA_CATCH_AND_LOG
}

void LayoutSelectAreaWidget::OnClickedIPLabel(ClickableLabel*, QMouseEvent*)
{
    try {
        // Without a link the label shows a dash, which is not an address to open.
        if (!m_bLinkShown)
            return;
        // The address comes from layout lists, imported ones too: only a
        // plain address or host name is opened, never a text that could
        // carry a path, query or another scheme.
        const QString text = m_Form.labelIP->text();
        if (!CProjectorData::IsValidIPv4Address(text, 1) && !f_IsHostName(text))
            return;
        // Put together from parts instead of parsed from one string, so the text can only become
        // the host; scheme and path are fixed here.
        QUrl url;
        url.setScheme(QStringLiteral("http"));
        url.setHost(text);
        url.setPath(QStringLiteral("/"));
        if (url.isValid())
            QDesktopServices::openUrl(url);
    } LUMORA_CATCH_AND_LOG
}
