#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>

#include "pages/LumoraSubWidget.h"
#include "store/ListSelectionInfo.h"
#include "widgets/ProjectorTree.h"

struct CAdjustmentRequest;
class CDesignStyle;
class CLumoraData;
class CProjectorData;
class ClickableLabel;
class CustomStylePushButton;
class DroppableLabel;
class MiniLayoutWidget;
class QFocusEvent;
class QLabel;
class QMouseEvent;
class QPaintEvent;
class QResizeEvent;
class QShowEvent;
class QTreeWidgetEx;
class TreeWidgetItem;

// The dialogs the pane's buttons open, behind a seam so that tests run them
// without a user: the delay question and the wait between two power-on
// commands, and the About box. The default runs the real dialogs, created
// for one use with the pane as parent.
class CPaneDialogs
{
public:
    virtual ~CPaneDialogs();

    // DialogProjectorPowerOn, starting at *delaySeconds; gives its result
    // (QMessageBox::Ok 400h after OK, with the chosen delay written back).
    virtual int AskPowerOnDelay(QWidget* parent, int language, CDesignStyle* style,
                                int* delaySeconds);
    // DialogPowerOnWait for the given seconds; gives its result
    // (QMessageBox::Ok 400h once the wait is over).
    virtual int WaitPowerOn(QWidget* parent, int language, CDesignStyle* style, int seconds);
    // The About box, run modally.
    virtual int ShowAbout(QWidget* parent, CLumoraData* data, CDesignStyle* style);

    // The real length of the wait dialog's 30-second tick (tests shorten it).
    void SetWaitTickMilliseconds(int milliseconds) { m_nWaitTickMs = milliseconds; }

    static CPaneDialogs& Default();

private:
    int m_nWaitTickMs = 30000;
};

// The projector list pane on the left of Lumora's window: the small layout
// image, the tree of the store's groups with their projectors and their
// states, the Edit button, the selection's name, input and address, and the
// buttons Power On, Power Off, Identification, Refresh, Save, Load and
// About.
//
// The tree's items have the columns and kinds of ProjectorTree
// (widgets/ProjectorTree.h); only the name shows.
// A structural change of the list (the store's list-change time moved
// since the last build) rebuilds the tree; every other refresh only
// updates names and states in place.
class ProjectorSelectAreaWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    explicit ProjectorSelectAreaWidget(QWidget* parent = nullptr);
    ~ProjectorSelectAreaWidget() override;

    void SetData(CLumoraData* data);
    void SetDesignStyle(CDesignStyle* style);
    // Not owned; null returns to the real dialogs.
    void SetDialogs(CPaneDialogs* dialogs);

    // The display state 0 to 7 of a record (see the class comment).
    int GetProjectorState(CProjectorData* record);
    // The projector's name, else "(" + its address text + ")"; empty for
    // a null record.
    static QString GetProjectorDisplayName(CProjectorData* record);

    // false rebuilds the tree from the store, true updates the names and
    // states of the items there are.
    void UpdateProjectorTree(bool update);
    // Builds the records and the layouted projectors of the tree's
    // selection and emits ProjectorListSelectionChanged, unless blocked.
    void NotifySelectionChanged();
    // Hands the store's selection and layouted projectors to the small
    // layout and redraws it.
    void UpdateSmallLayout();
    // Posts WRP4_PowerOff (0, 0) to the correction tool's window.
    void PostPowerOffNotice();
    void ShowAboutDialog();

    // True when the next UpdateView updates rather than rebuilds.
    bool IsTreeCurrent() const;
    qint64 TreeBuildTime() const { return m_nTreeBuildTime; }
    int PowerOnDelay() const { return m_nPowerOnDelay; }
    bool IsIpLinkEnabled() const { return m_bIpLinkEnabled; }
    // The number of projector items showing the wait animation.
    int WaitingItemCount() const { return m_ItemStates.Count(); }

    // The controls, by their object names.
    QTreeWidgetEx* Tree() const { return m_treeWidgetProjectorList; }
    MiniLayoutWidget* SmallLayout() const { return m_widgetSmallLayout; }
    QLabel* NameLabel() const { return m_labelName; }
    QLabel* InputLabel() const { return m_labelInput; }
    ClickableLabel* IpLabel() const { return m_labelIP; }
    QLabel* NoProjectorLabel() const { return m_labelNoProjector; }
    CustomStylePushButton* EditButton() const { return m_pushButtonEdit; }
    CustomStylePushButton* PowerOnButton() const { return m_pushButtonPowerOn; }
    CustomStylePushButton* PowerOffButton() const { return m_pushButtonPowerOff; }
    CustomStylePushButton* IdentificationButton() const { return m_pushButtonIdentification; }
    CustomStylePushButton* RefreshButton() const { return m_pushButtonRefresh; }
    CustomStylePushButton* SaveButton() const { return m_pushButtonSave; }
    CustomStylePushButton* LoadButton() const { return m_pushButtonLoad; }
    CustomStylePushButton* AboutButton() const { return m_pushButtonAbout; }

signals:
    void ProjectorListSelectionChanged(QList<PJ_LIST_SELECTION_INFO> projectorListSelection,
                                       QList<int> layoutedProjectors);
    void OpenProjectorListEditRequest();

public slots:
    void on_pushButtonEdit_clicked();
    void on_pushButtonPowerOn_clicked();
    void on_pushButtonPowerOff_clicked();
    void on_pushButtonRefresh_clicked();
    void on_pushButtonIdentification_clicked();
    void on_pushButtonSave_clicked();
    void on_pushButtonLoad_clicked();
    void on_pushButtonAbout_clicked();
    void on_treeWidgetProjectorList_itemSelectionChanged();
    void UpdateView() override;
    void OnClickedIPLabel(ClickableLabel* sender, QMouseEvent* event);
    void OnTreeWidgetProjectorListFocusIn(QFocusEvent* event);
    void OnTreeWidgetProjectorListFocusOut(QFocusEvent* event);
    void OnSmallLayoutProjectorClicked(int layoutNum, bool isCtrlPressed);
    void OnWaitFrameChanged(int frameNumber);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The requests of a loaded adjustment data file, in their order, each
    // with the load's target list.
    void EmitAdjustmentRequests(QList<int>* targets, const QList<CAdjustmentRequest>& requests);
    void f_BuildForm();
    void f_ArrangeControls();
    void ConnectSignals();
    void ApplyDesignStyle();
    void f_RefreshTree();
    void f_RebuildTree();
    void f_UpdateTreeItems();
    void f_UpdateEditMode();
    void f_PlaceTreeAndEditButton();
    void f_UpdateLabels();
    void f_UpdateButtonStates();
    void f_SetLinkLook(bool link);
    int f_Language() const;
    // The projectors a power button acts on: the selected projectors, else
    // the single group's layout.
    QList<int> f_PowerTargets(bool* groupStandsIn) const;
    static QList<int> f_SlotList(const CLumoraData* data, int groupId);
    bool f_IsEditMode() const;
    // True when shown is what GetProjectorDisplayName gives for the record.
    static bool f_IsDisplayName(const CProjectorData* record, const QString& shown);
    int f_SelectionHeaderTop() const;

    // Controls, by object name (built in code; the slots are connected by
    // name).
    QWidget* m_centralWidget = nullptr;
    QWidget* m_widgetPJFrameBorder = nullptr;
    QLabel* m_labelGroupedProjectorsHeader = nullptr;
    QTreeWidgetEx* m_treeWidgetProjectorList = nullptr;
    CustomStylePushButton* m_pushButtonEdit = nullptr;
    QLabel* m_labelNoProjector = nullptr;
    QLabel* m_labelLayoutImageHeader = nullptr;
    MiniLayoutWidget* m_widgetSmallLayout = nullptr;
    QLabel* m_labelSelectionTitle = nullptr;
    DroppableLabel* m_labelSelectionArea = nullptr;
    QLabel* m_labelNameTitle = nullptr;
    QLabel* m_labelInputTitle = nullptr;
    QLabel* m_labelIPTitle = nullptr;
    QLabel* m_labelName = nullptr;
    QLabel* m_labelInput = nullptr;
    ClickableLabel* m_labelIP = nullptr;
    CustomStylePushButton* m_pushButtonPowerOn = nullptr;
    CustomStylePushButton* m_pushButtonPowerOff = nullptr;
    CustomStylePushButton* m_pushButtonIdentification = nullptr;
    CustomStylePushButton* m_pushButtonRefresh = nullptr;
    // The adjustment data file last saved or loaded: Load starts there.
    QString m_AdjustmentFilePath;
    CustomStylePushButton* m_pushButtonSave = nullptr;
    CustomStylePushButton* m_pushButtonLoad = nullptr;
    CustomStylePushButton* m_pushButtonAbout = nullptr;

    bool m_bShown = false;
    qint64 m_nTreeBuildTime = 0;
    bool m_bIpLinkEnabled = false;
    bool m_bSelectionSignalBlocked = false;
    // Inside a rebuild: a refresh that the rebuild's own selection signal
    // leads to updates (the tree was just built).
    bool m_bRebuilding = false;
    // Holds the shared wait clock from the first show on (with a style).
    bool m_bWaitClockHeld = false;
    int m_nPowerOnDelay = 0;
    // 1 Edit, 0 Add, -1 not placed yet.
    int m_nEditMode = -1;
    CPaneDialogs* m_pDialogs = nullptr;

    // The items of the last rebuild: every projector item and every group
    // item (the tree changes its items only through a rebuild).
    QVector<TreeWidgetItem*> m_ProjectorItems;
    QVector<int> m_ProjectorIds;
    QVector<int> m_ProjectorStates;
    QVector<QString> m_ProjectorNames;
    QVector<TreeWidgetItem*> m_GroupItems;
    // The projector items' state look and those showing the wait animation.
    CProjectorTreeStates m_ItemStates;
};
