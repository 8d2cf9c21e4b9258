#pragma once

#include <QDateTime>
#include <QHostAddress>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>

#include "app/NativeMessageWorker.h"
#include "store/ListSelectionInfo.h"

class ButtonAreaWidget;
class CDataFunctions;
class CCreateDemoData;
class CDesignStyle;
struct CMessageRequest;
class CLumoraData;
class CProjectorData;
class CVariantParameter;
class ControlAreaWidget;
class CProjectorGroup;
class DialogProjectorListEdit;
class MainAreaWidget;
class ProjectorSelectAreaWidget;
class QDialog;

namespace platform {
class ClockTimer;
}

namespace Ui {
class LumoraMainWindow;
}

// What a test may change about the main window; the defaults are the
// program's.
struct CMainWindowSetup
{
    // The command line, program path first; empty: the application's.
    QStringList arguments;
    // The model profile; empty: "Profile.ini" beside the program.
    QString profilePath;
    // The design style; empty: "DesignStyle.xml" beside the program.
    QString designStylePath;
    // Timer lengths in milliseconds. The refresh timer repeats every
    // option-record interval (minutes, at least 1) times minuteMs.
    int minuteMs = 60000;
    int updateDelayMs = 1000;
    int midFlowMs = 5000;
    int delayRequestMs = 2000;
    // The second refresh of the projectors that slept at a power-on.
    int lateRequestMs = 10000;
    int resizeMs = 100;
    // Called with the new data store before anything reads it (tests set
    // option values here).
    std::function<void(CLumoraData&)> prepareStore;
};

// Lumora's only top-level window and the owner of everything that lives
// for the whole run: the data store, the request layer, the demo data, the
// design style, the form with its four areas, the window-message filter
// and the five timers.
//
// Construction (LumoraMainWindow.cpp) runs fifteen steps and stops after
// the model profile when that does not load (IsProfileLoaded() false; main
// reports it and destroys the window). Every request signal of the areas
// reaches one slot of the window: the table is in
// LumoraMainWindowConnections.cpp, and docs/app.md says which slots are
// built and which still have empty bodies.
//
// Source files: LumoraMainWindow.cpp (construction, style, layout list,
// timers, log commands, show, resize, close, tab slots, destruction),
// LumoraMainWindowConnections.cpp (the area and constructor connection
// tables), LumoraMainWindowRequests.cpp (SendCommand, the refresh helpers,
// the request slots), LumoraMainWindowUpdates.cpp (update notices, timers'
// slots and error reports), LumoraMainWindowListEdit.cpp (list edits,
// f_AddProjectors, the demo projector list).
//
// Everything runs on the GUI thread.
// One command request as SendCommand hands it on (the recording seam's
// view: parameter values copied, lists flattened).
struct CSentRequest
{
    int command = 0;
    // False: no parameter list (null).
    bool hasParams = false;
    QList<int> params;
    QString text;
    int from = 0;
    int act = 0;
    bool hasTargets = false;
    QList<int> targets;
    int ackKey = 0;
    bool cache = false;
    bool log = false;
};

class LumoraMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit LumoraMainWindow(QWidget* parent = nullptr);
    explicit LumoraMainWindow(const CMainWindowSetup& setup, QWidget* parent = nullptr);
    ~LumoraMainWindow() override;

    // The result of loading the model profile; main ends the program when
    // it is false.
    bool IsProfileLoaded() const { return m_bProfileLoaded; }
    // The native event filter that main installs.
    NativeMessageWorker* MessageWorker() { return &m_NativeMessageWorker; }

    CLumoraData* Data() const { return m_LumoraData; }
    CDataFunctions* DataFunctions() const { return m_DataThread; }
    CCreateDemoData* DemoData() const { return m_DemoData; }
    CDesignStyle* DesignStyle() const { return m_DesignStyle; }

    // The areas of the form (null when construction stopped early).
    ProjectorSelectAreaWidget* ProjectorSelectArea() const;
    ButtonAreaWidget* ButtonArea() const;
    MainAreaWidget* MainArea() const;
    ControlAreaWidget* ControlArea() const;

    // The timers (null when construction stopped early). They run on the
    // clock in use (platform::Clock), so a test moves them on a test clock.
    platform::ClockTimer* RefreshTimer() const { return m_RefreshTimer; }
    platform::ClockTimer* UpdateDelayTimer() const { return m_UpdateDelayTimer; }
    platform::ClockTimer* MidFlowTimer() const { return m_MidFlowTimer; }
    platform::ClockTimer* DelayRequestTimer() const { return m_DelayRequestTimer; }
    platform::ClockTimer* ResizeTimer() const { return m_ResizeTimer; }

    // How many connections ConnectAreaSignals and the constructor's table
    // made (100, and 13 or 15 in demo mode, when all is well).
    int AreaConnectionCount() const { return m_AreaConnectionCount; }
    int ConstructorConnectionCount() const { return m_ConstructorConnectionCount; }

    // ---- Command dispatch (LumoraMainWindowRequests.cpp).
    // Hands one command request to the request layer; in demo mode the demo
    // data apply it to the records first and the command completes
    // locally. The request layer's result (0 accepted), or 0 after an
    // exception.
    int SendCommand(int command, QList<CVariantParameter>* params, int from, int act,
                    QList<int>* targets, int ackKey, bool cache, bool log);
    // Command 1 (a refresh of everything) for the targets; a key is drawn
    // and written through ackKey when it is not null.
    int f_RefreshProjectors(QList<int>* targets, int* ackKey);
    // f_RefreshProjectors for every id of the map, in key order; nothing
    // for a null or empty map.
    void f_RefreshAllProjectors(QMap<int, CProjectorData*>* map, int* ackKey);
    // Queues a refresh of the targets after the delayed-request length and,
    // unless noLateList, one of lateTargets after the late length. The queue
    // owns and frees every list it takes (a null or empty late list is left
    // to the caller). Entries are served in the order queued.
    void f_AddDelayRequest(QList<int>* targets, bool noLateList, QList<int>* lateTargets);
    // The gain preset: class 83 when the first target with a record and a
    // model profile has SetPictureManagement, else 144; nothing is sent for
    // a null or empty list (the key pointer then reads 0).
    void f_PJSetGainPreset(QList<int>* targets, int value, int* ackKey);

    // Tests: sees every request before the request layer does.
    void SetRequestRecorder(std::function<void(const CSentRequest&)> recorder)
    {
        m_RequestRecorder = std::move(recorder);
    }
    // Tests and benchmarks: full refreshes of every view, refreshes of the
    // list pane alone (transport state), layout-list saves of the
    // coalesced refresh, and the delay queue's length.
    int ViewRefreshCount() const { return m_ViewRefreshCount; }
    int ListPaneRefreshCount() const { return m_ListPaneRefreshCount; }
    int LayoutSaveCount() const { return m_LayoutSaveCount; }
    double LayoutSaveMilliseconds() const { return m_LayoutSaveNs / 1e6; }
    int DelayedRefreshCount() const { return int(m_DelayedRefreshes.size()); }

    // One row of the request table and a slot's arguments
    // (LumoraMainWindowRequests.cpp).
    struct CSlotArgs;
    struct CRequestRow;

    // ---- List edits (LumoraMainWindowListEdit.cpp).
    // Creates a store record from every template record of the map, in key
    // order, up to 2000 records (then one message and no more), saves the
    // layout list and, when refresh is set, refreshes the new records.
    // 0, or -1 when the store could not create a record (nothing saved).
    int f_AddProjectors(QMap<int, CProjectorData*>* map, bool refresh);
    // The first cell (x, then y, 0 to 10) that no placed projector of the
    // group's layout covers; (0, 0) for a layout without slots; x and y
    // stay as they are when every cell is covered.
    void f_FindFreeLayoutCell(CProjectorGroup* group, int* x, int* y);
    // The projector list editor while it exists (tests).
    DialogProjectorListEdit* ProjectorListEditor() const { return m_ProjectorListEdit; }
    // The made-up installation of demo mode: sixteen projectors, three
    // layouts of four.
    void CreateDemoProjectorList();

public slots:
    // ---- Page choice (LumoraMainWindow.cpp).
    void OnMainTabChanged(int index);
    void OnTabChangeButtonClicked(int index);

    // ---- Update notices, refresh and error reports
    // ---- (LumoraMainWindowUpdates.cpp).
    void OnWrp4CommunicationStateReceived(QHostAddress address, int state);
    void OnDeviceError(QDateTime time, QString target, int code, int targetId);
    void UpdateAllView();
    void OnTmrUpdateAllProjectors_Tick();
    void OnTimerUpdateDelay();
    void OnTimerUpdateMidFlow();
    void OnTimerDelayRequest();
    void OnTimerResizeEnd();
    void OnReceiveUpdateTiming(int cmd, int from, int act, int target);
    void OnReceiveUpdateError(QString msg, QString strTarget, int code, int cmd, int from, int act,
                              int target);
    void OnTransportStateUpdate(int target);

    // ---- Projector list edits, selection and the list editor
    // ---- (LumoraMainWindowListEdit.cpp).
    void OnSetGroupNameRequest(QString newName, QString groupPath);
    void OnDeleteGroupRequest(QString groupPath);
    void OnDeleteProjectorRequest(QString groupPath, int projectorId);
    void OnAddProjectorRequest(QString parentPath, QMap<int, CProjectorData*>* datas);
    void OnEditProjectorRequest(QString oldIP, QString newIP, QMap<int, CProjectorData*>* datas);
    void OnAddGroupRequest(QString parentPath, QString groupName);
    void OnAddLayoutRequest(QString parentPath, QString layoutName,
                            QMap<int, CProjectorData*>* datas);
    void OnMoveLayoutRequest(QString layoutPath, int layoutId, int x, int y);
    void OnSetOrientationRequest(QString layoutPath, int orientation);
    void OnImportRequest(QString filePath);
    void OnExportRequest(QString filePath, QString groupPath);
    void OnSaveRequest(QString filePath);
    void OnMoveProjectorRequest(int projectorId, QString destinationPath, QString sourcePath);
    void OnMoveGroupRequest(QString sourcePath, QString destinationPath);
    void OnProjectorListSelectionChanged(QList<PJ_LIST_SELECTION_INFO> projectorListSelection,
                                         QList<int> layoutedProjectors);
    void OnProjectorListEditorSelectionChanged(QList<PJ_LIST_SELECTION_INFO> projectorListSelection,
                                               QList<int> layoutedProjectors);
    void OnProjectorListEditorClosed(int result);
    void OnOpenProjectorListEditRequest();

    // ---- Request slots: one per request signal of the page base, named
    // ---- "On" + the signal (LumoraMainWindowRequests.cpp): each runs one
    // ---- row of the request table there.
    void OnPJSetPowerRequest(QList<int>* targetList, int value, int* ackKey);
    void OnRefreshRequest(QList<int>* targetList, int* ackKey);
    void OnIdentificationRequest(QList<int>* targetList, int* ackKey);
    void OnPJSetInputRequest(QList<int>* targetList, int value, int* ackKey);
    void OnPJSetPictureBlankRequest(QList<int>* targetList, int value, int* ackKey);
    void OnPJSetOSDMuteRequest(QList<int>* targetList, int value, int* ackKey);
    void OnPJSetLightModeRequest(QList<int>* targetList, int value, int* ackKey);
    void OnPJSetFreezeRequest(QList<int>* targetList, int value, int* ackKey);
    void OnPJSetGainRequest(QList<int>* targetList, int gain, int sub, int value, bool isRelative,
                            int* ackKey);
    void OnPJSetGainLightAdjustRequest(QList<int>* targetList, int value, bool isRelative,
                                       int* ackKey);
    void OnPJSetGainGammaSettingsRequest(QList<int>* targetList, int value, bool isRelative,
                                         int* ackKey);
    void OnPJSetGainPresetRequest(QList<int>* targetList, int value, int* ackKey);
    void OnPJSetGainGammaCorrectionRequest(QList<int>* targetList, int value, int* ackKey);
    void OnPJSetGainContrastRequest(QList<int>* targetList, int value, bool isRelative,
                                    int* ackKey);
    void OnPJSetGainBrightnessRequest(QList<int>* targetList, int value, bool isRelative,
                                      int* ackKey);
    void OnPJSetGainRefWhiteBalAdjustRequest(QList<int>* targetList, int category, int value,
                                             bool isRelative, int* ackKey);
    void OnPJSetLensControlStopRequest(QList<int>* targetList, int kind, int* ackKey);
    void OnPJSetLensShiftRequest(QList<int>* targetList, int kind, int value, int* ackKey);
    void OnPJSetLensShiftHomeRequest(QList<int>* targetList, int* ackKey);
    void OnPJSetFocusRequest(QList<int>* targetList, int value, int* ackKey);
    void OnPJSetPeripheryFocusRequest(QList<int>* targetList, int value, int* ackKey);
    void OnPJSetZoomRequest(QList<int>* targetList, int value, int* ackKey);
    void OnPJSetShutterRequest(QList<int>* targetList, int value, int* ackKey);
    void OnPJExecLensCaribrationRequest(QList<int>* targetList, int* ackKey);
    void OnPJLensMemoryStoreRequest(QList<int>* targetList, int* ackKey);
    void OnPJLensMemoryMoveRequest(QList<int>* targetList, int* ackKey);
    void OnPJLensMemoryResetRequest(QList<int>* targetList, int* ackKey);
    void OnPJRefLensMemoryStoreRequest(QList<int>* targetList, int profile, int* ackKey);
    void OnPJRefLensMemoryMoveRequest(QList<int>* targetList, int profile, int* ackKey);
    void OnPJRefLensMemoryResetRequest(QList<int>* targetList, int profile, int* ackKey);
    void OnPJSetLoadBySignalRequest(QList<int>* targetList, int value, int* ackKey);
    void OnPJSetForcedMuteRequest(QList<int>* targetList, int value, int* ackKey);
    void OnPJSetMenuAngleRequest(QList<int>* targetList, int value, int* ackKey);
    void OnPJSetOrientationRequest(QList<int>* targetList, int value, int* ackKey);
    void OnPJSetEdgeBlendingModeRequest(QList<int>* targetList, int value, int* ackKey);
    void OnPJSetEdgeBlendingMarkerRequest(QList<int>* targetList, int value, int* ackKey);
    void OnPJSetEdgeBlendingControlRequest(QList<int>* targetList, int position, int value,
                                           int* ackKey);
    void OnPJSetEdgeBlendingRangeRequest(QList<int>* targetList, int position, int value,
                                         int* ackKey);
    void OnPJSetEdgeBlendingPositionRequest(QList<int>* targetList, int position, int value,
                                            int* ackKey);
    void OnPJSetEdgeBlendingBlackLevelRequest(QList<int>* targetList, int position, int param,
                                              int value, int* ackKey);
    void OnPJSetEdgeBlendingBlackLevelRequest(QList<int>* targetList, int position, int value,
                                              int* ackKey);
    void OnPJSetEdgeBlendingBlendCurveRequest(QList<int>* targetList, int value, int* ackKey);
    void OnPJSetTestPatternModeRequest(QList<int>* targetList, int value, int* ackKey);
    void OnPJSetTestPatternTypeRequest(QList<int>* targetList, int type, int percent, int* ackKey);
    void OnPJSetTestPatternWhiteRequest(QList<int>* targetList, int percent, int* ackKey);
    void OnPJSetUniformityModeRequest(QList<int>* targetList, int value, int* ackKey);
    void OnPJSetUniformityParamRequest(QList<int>* targetList, int plane, int color, int x, int y,
                                       int width, int height, QList<int>* value, int* ackKey);
    void OnPJSetUniformityParamRequest(QList<int>* targetList, int plane, int x, int y, int width,
                                       int height, QList<int>* value, int* ackKey);
    void OnPJSetUniformityParamRequest(QList<int>* targetList, int plane, int x, int y, int width,
                                       int height, QList<int>* red, QList<int>* green,
                                       QList<int>* blue, int* ackKey);
    void OnPJSaveUniformityRequest(QList<int>* targetList, int memory, int* ackKey);
    void OnPJLoadUniformityRequest(QList<int>* targetList, int memory, int* ackKey);
    void OnPJSetUniformityGridRequest(QList<int>* targetList, int gridMode, int gridColor,
                                      int* ackKey);
    void OnPJSetGammaToneModeRequest(QList<int>* targetList, int value, int* ackKey);
    void OnPJSetGammaToneValueRequest(QList<int>* targetList, int value, int point, int color,
                                      int* ackKey);
    void OnPJSetGammaToneValueRequest(QList<int>* targetList, int value, int point, int* ackKey);
    void OnPJSetGammaToneValueRequest(QList<int>* targetList, int red, int green, int blue,
                                      int point, int* ackKey);
    void OnPJSaveGammaToneRequest(QList<int>* targetList, int memory, int* ackKey);
    void OnPJLoadGammaToneRequest(QList<int>* targetList, int memory, int* ackKey);
    void OnPJSetProjectorNameRequest(QList<int>* targetList, QString name, int* ackKey);
    void OnPJGetGainParameter(QList<int>* targetList, int gain, int sub, int* ackKey);
    void OnPJGetLampMode(QList<int>* targetList, int* ackKey);
    void OnPJGetOrientation(QList<int>* targetList, int* ackKey);
    void OnPJGetInstallationPosition(QList<int>* targetList, int* ackKey);
    void OnPJGetShutterMode(QList<int>* targetList, int* ackKey);
    void OnPJGetEdgeBlendingRange(QList<int>* targetList, int position, int* ackKey);
    void OnPJGetEdgeBlendingBlackLevel(QList<int>* targetList, int position, int param,
                                       int* ackKey);
    void OnPJGetGammaToneValue(QList<int>* targetList, int point, int color, int* ackKey);
    void OnPJGetInputRequest(QList<int>* targetList, int* ackKey);
    void OnPJGetUniformityParamRequest(QList<int>* targetList, int plane, int color, int x, int y,
                                       int width, int height, int* ackKey);
    void OnPJSetMarkerModeRequest(QList<int>* targetList, int value, int* ackKey);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void f_Construct();
    // Frees what the window owns outside the widget tree, for a
    // constructor that throws.
    void f_DeleteOwned();
    void ApplyDesignStyle();
    // The area table; gives the number of connections made.
    int ConnectAreaSignals();
    // The engine, device access, request layer and log table (demo rows
    // included when the demo data exist); gives the number made.
    int f_ConnectConstructorSignals();
    void LoadLayoutList();
    // Saves layout.lst (CLumoraData::SaveLayoutList) and gives its result.
    // The first save of a run that fails, and the first after a save that
    // succeeded again, warns once, naming the folder; the failures between
    // stay quiet. The warning is shown at once when warnNow, else from the
    // event loop (a caller holding the update or data lock must not run a
    // modal box).
    int f_SaveLayoutList(bool warnNow = false);
    void f_ShowLayoutSaveWarning();
    CMessageRequest f_ListWarningRequest(QWidget* parent) const;
    void f_CreateTimers();
    void ApplyCommandLineLog();
    void SendLogPath(int from);
    void SendLogEnable(int from);
    void SetAutoRefresh(bool on);
    // The ids of the projectors the user selected in the list pane: the
    // projector entries of the store's selection, or the layouted
    // projectors when the selection holds no projector entry.
    QList<int> f_SelectedProjectorIds() const;

    // ---- List edits (LumoraMainWindowListEdit.cpp).
    // Marks the list as changed when asked, saves layout.lst and refreshes
    // the editor when it is shown.
    void f_FinishListEdit(bool markChanged);
    // The list pane, the control area and the main area redraw, in this
    // order.
    void f_UpdatePaneControlMain();
    // One OK message of the list edits through the prompt seam.
    void f_ShowListMessage(QWidget* parent, const QString& title, const QString& message, int icon);
    // The projector leaves the group: its slot is freed to the end of the
    // layout (cell (10, 0)) and both memberships go.
    void f_TakeOutOfGroup(CProjectorGroup* group, CProjectorData* record);
    // The projector joins the group (nothing when it is a member): the
    // first free slot, and the membership both ways.
    void f_JoinGroup(CProjectorGroup* group, CProjectorData* record);
    // The templates' new addresses become records, known ones take the
    // template's port, and all join the group (by id when groupId > 0,
    // else by path).
    void f_AddProjectorsToGroup(const QString& groupPath, int groupId,
                                QMap<int, CProjectorData*>* datas);

    // ---- Request table (LumoraMainWindowRequests.cpp).
    void f_Dispatch(const CRequestRow& row, QList<int>* targets, int* ackKey,
                    const CSlotArgs& args);
    void f_RunFollowUp(const CRequestRow& row, QList<int>* targets, const CSlotArgs& args,
                       QList<int>* sleeping);

    // ---- Updates (LumoraMainWindowUpdates.cpp).
    // Arms the two update timers (up to 10 attempts).
    void f_OnCheckTimerUpdate();
    // The coalesced refresh: views, layout list saved, views.
    void f_OnUpdateTimingProc();
    // Which views a refresh covers.
    enum EViews { ViewListPane = 1, ViewControl = 2, ViewMain = 4, ViewEditor = 8, ViewAll = 15 };
    // Refreshes the views at once, in the order list pane, main area,
    // control area, editor (when open and visible).
    void f_RefreshViews(int views);
    // Collects the views for one refresh at the next turn of the event
    // loop, however many notices ask for it.
    void f_ScheduleViews(int views);
    void f_RunScheduledViews();
    void f_StartDelayTimer();

    CMainWindowSetup m_Setup;
    Ui::LumoraMainWindow* m_Ui = nullptr;
    CLumoraData* m_LumoraData = nullptr;
    CDataFunctions* m_DataThread = nullptr;
    CCreateDemoData* m_DemoData = nullptr;
    CDesignStyle* m_DesignStyle = nullptr;
    NativeMessageWorker m_NativeMessageWorker;
    // The projector list editor while it exists (created on its first
    // open request).
    DialogProjectorListEdit* m_ProjectorListEdit = nullptr;
    bool m_bProfileLoaded = false;
    bool m_bShownOnce = false;
    int m_AreaConnectionCount = 0;
    int m_ConstructorConnectionCount = 0;

    platform::ClockTimer* m_RefreshTimer = nullptr;
    platform::ClockTimer* m_UpdateDelayTimer = nullptr;
    platform::ClockTimer* m_MidFlowTimer = nullptr;
    platform::ClockTimer* m_DelayRequestTimer = nullptr;
    platform::ClockTimer* m_ResizeTimer = nullptr;

    // Delayed refreshes: each target list (owned) with the tick
    // (f_GetMsecTick) it is due, served in the order queued.
    struct CDelayedRefresh
    {
        QList<int>* targets = nullptr;
        qint64 due = 0;
    };
    QList<CDelayedRefresh> m_DelayedRefreshes;
    // Views asked for by immediate refreshes, run at the next loop turn.
    int m_ScheduledViews = 0;
    bool m_ViewsScheduled = false;

    std::function<void(const CSentRequest&)> m_RequestRecorder;
    int m_ViewRefreshCount = 0;
    int m_ListPaneRefreshCount = 0;
    int m_LayoutSaveCount = 0;
    qint64 m_LayoutSaveNs = 0;
    // A failed save of layout.lst was reported and no save succeeded since.
    bool m_LayoutSaveFailureShown = false;

    QMutex m_UpdateDelayMutex;
    QMutex m_MidFlowMutex;
    QMutex m_UpdateMutex;
    QMutex m_ResizeMutex;
};
