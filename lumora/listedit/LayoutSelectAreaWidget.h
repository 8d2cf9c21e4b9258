#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include "pages/LumoraSubWidget.h"
#include "store/ListSelectionInfo.h"
#include "widgets/ProjectorTree.h"

class CDesignStyle;
class CLumoraData;
class CProjectorData;
class ClickableLabel;
class CustomStylePushButton;
class DroppableLabel;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QFocusEvent;
class QLabel;
class QMouseEvent;
class QPaintEvent;
class QShowEvent;
class QTreeWidgetEx;
class QTreeWidgetItem;

// The left area of the projector list editor: the tree of groups, layouts
// and projectors (a projector shows once under every layout that holds it),
// the buttons that add, edit and delete them, the details of the selected
// entry and the power, identification and refresh buttons. The area never
// changes the data store: every change leaves it as a signal, and the
// result comes back through UpdateView.
//
// Tree items are TreeWidgetItems with the columns and kinds of
// ProjectorTree (widgets/ProjectorTree.h): a layout is a group with
// members, a group without members is a folder.
class LayoutSelectAreaWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    // The form's widgets (built in code; fixed positions).
    struct Form
    {
        QWidget* centralWidget = nullptr;
        QLabel* labelGroupedProjectorsHeader = nullptr;
        QTreeWidgetEx* treeWidgetProjectorList = nullptr;
        QLabel* labelGroupMark = nullptr;
        QLabel* labelGroupTitel = nullptr;
        CustomStylePushButton* pushButtonGroupAdd = nullptr;
        CustomStylePushButton* pushButtonGroupEdit = nullptr;
        CustomStylePushButton* pushButtonGroupDelete = nullptr;
        QLabel* labelLayoutMark = nullptr;
        QLabel* labelLayoutTitle = nullptr;
        CustomStylePushButton* pushButtonLayoutAdd = nullptr;
        CustomStylePushButton* pushButtonLayoutEdit = nullptr;
        CustomStylePushButton* pushButtonLayoutDelete = nullptr;
        QLabel* labelProjectorMark = nullptr;
        QLabel* labelProjectorTitle = nullptr;
        CustomStylePushButton* pushButtonProjectorAdd = nullptr;
        CustomStylePushButton* pushButtonProjectorEdit = nullptr;
        CustomStylePushButton* pushButtonProjectorDelete = nullptr;
        QLabel* labelSelectionTitle = nullptr;
        DroppableLabel* labelSelectionArea = nullptr;
        QLabel* labelNameTitle = nullptr;
        QLabel* labelName = nullptr;
        QLabel* labelInputTitle = nullptr;
        QLabel* labelInput = nullptr;
        QLabel* labelIPTitle = nullptr;
        ClickableLabel* labelIP = nullptr;
        CustomStylePushButton* pushButtonPowerOn = nullptr;
        CustomStylePushButton* pushButtonPowerOff = nullptr;
        CustomStylePushButton* pushButtonIdentification = nullptr;
        CustomStylePushButton* pushButtonRefresh = nullptr;
    };

    explicit LayoutSelectAreaWidget(QWidget* parent = nullptr);
    ~LayoutSelectAreaWidget() override;

    // The page base's store and style (not owned).
    void SetData(CLumoraData* data);
    void SetDesignStyle(CDesignStyle* style);
    // The language of the dialog's texts (as the editor dialog's).
    void SetLanguage(int language);
    int Language() const { return m_nLanguage; }

    // Makes the first item (all levels) with this path (column 1), id
    // (column 2) and kind (column 4) current; nothing when there is none.
    void SelectTreeItem(int id, QString path, int kind);

    // The name last read from the projector, else "(" + its address text +
    // ")"; empty for no record.
    static QString GetProjectorDisplayName(CProjectorData* record);

    // The status class 0 to 7 of a projector (see StatePictures::State);
    // 2 for no record.
    int GetStateKind(CProjectorData* record) const;
    // The same for a given socket state (QAbstractSocket::SocketState, -1
    // without transport).
    static int StateKindFor(const CProjectorData* record, int socketState);

    const Form& GetForm() const { return m_Form; }
    QList<PJ_LIST_SELECTION_INFO>* SelectionList() { return &m_Selection; }
    QList<int>* LayoutedProjectors() { return &m_Layouted; }
    // Path of the item the next rebuild makes current (the add commands).
    void SetPendingCurrentPath(const QString& path) { m_strPendingPath = path; }
    QString PendingCurrentPath() const { return m_strPendingPath; }
    qint64 LastBuildTime() const { return m_nLastBuildTime; }
    bool IsIPLinkShown() const { return m_bLinkShown; }

    // Drag and drop inside the tree (LayoutSelectAreaDrag.cpp): whether the
    // first selection entry may be dropped on the item at position, or on
    // no item. The position is in the coordinates of the tree's viewport,
    // as the tree's drag events give it (QTreeWidget::itemAt, visualItemRect).
    bool CanDropAt(QPoint position) const;

public slots:
    void UpdateView() override;

    void on_pushButtonProjectorDelete_clicked();
    void on_pushButtonProjectorEdit_clicked();
    void on_pushButtonProjectorAdd_clicked();
    void on_pushButtonLayoutAdd_clicked();
    void on_pushButtonLayoutEdit_clicked();
    void on_pushButtonLayoutDelete_clicked();
    void on_pushButtonGroupAdd_clicked();
    void on_pushButtonGroupEdit_clicked();
    void on_pushButtonGroupDelete_clicked();
    void on_treeWidgetProjectorList_itemSelectionChanged();
    void on_pushButtonPowerOn_clicked();
    void on_pushButtonPowerOff_clicked();
    void on_pushButtonIdentification_clicked();
    void on_pushButtonRefresh_clicked();
    void OnClickedIPLabel(ClickableLabel* sender, QMouseEvent* event);
    void OnDragEnterProjectorList(QDragEnterEvent* event);
    void OnDragMoveProjectorList(QDragMoveEvent* event);
    void OnDropProjectorList(QDropEvent* event);
    void OnTreeWidgetProjectorListFocusIn(QFocusEvent* event);
    void OnTreeWidgetProjectorListFocusOut(QFocusEvent* event);
    void OnWaitFrameChanged(int frameNumber);

signals:
    // Power, refresh, identification and the projector name go out through
    // the page base's signals of those names.
    // Both lists stay the area's until its next selection processing.
    void ProjectorListSelectionChanged(QList<PJ_LIST_SELECTION_INFO>* projectorListSelection,
                                       QList<int>* layoutedProjectors);
    // The maps and their records stay the area's.
    void AddProjectorRequest(QString parentPath, QMap<int, CProjectorData*>* datas);
    void EditProjectorRequest(QString oldIP, QString newIP, QMap<int, CProjectorData*>* datas);
    void DeleteProjectorRequest(QString parentPath, int projectorId);
    void AddLayoutRequest(QString parentPath, QString groupName, QMap<int, CProjectorData*>* datas);
    void AddGroupRequest(QString parentPath, QString groupName);
    void SetGroupNameRequest(QString newName, QString oldPath);
    void DeleteGroupRequest(QString groupPath);
    void MoveProjectorRequest(int projectorId, QString dstGroupPath, QString srcGroupPath);
    void MoveGroupRequest(QString groupPath, QString dstParentPath);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ConnectSignals();
    void f_BuildForm();
    void ApplyStyles();
    void f_Rebuild();
    void f_Refresh();
    void UpdateSelection();
    void f_UpdateDetails();
    void f_UpdateButtons();
    void f_ShowPlainIP(const QString& text);
    // ---- Add, edit and delete commands (LayoutSelectAreaCommands.cpp).
    // Runs the projector search for at most maxCount projectors on the
    // remembered interface, and remembers the interface it used last. True
    // when a choice was accepted: records then holds one new request record
    // per chosen projector, keyed 0, 1, 2 ..., which the caller frees.
    bool f_SearchProjectors(int maxCount, QMap<int, CProjectorData*>* records);

    Form m_Form;
    int m_nLanguage = 0;
    bool m_bShown = false;
    bool m_bClockHeld = false;
    bool m_bRebuilding = false;
    int m_nSelectionDepth = 0;
    qint64 m_nLastBuildTime = 0;
    bool m_bLinkShown = false;
    QList<PJ_LIST_SELECTION_INFO> m_Selection;
    QList<int> m_Layouted;
    QString m_strPendingPath;
    // The projector items' state look and those showing the wait animation.
    CProjectorTreeStates m_ItemStates;
    // The remembered network interface of the projector search.
    int m_nSearchInterfaceIndex = 0;
    QString m_strSearchAddress1;
    QString m_strSearchAddress2;
};
