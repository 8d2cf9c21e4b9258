/*
 * Builds the main window, runs the parts of its life that need no projector traffic, and takes it
 * down again. f_Construct creates the store first, then the form, style, timers and request layer,
 * since each later step uses an earlier one; the destructor silences the signal sources and then
 * frees users before what they use. If the profile does not load, construction ends early with
 * most pointers null, so the event handlers and slots test their pointers before working. The
 * option record in the store is the shared state behind the log commands and the automatic
 * refresh. Event handlers and timer callbacks catch their own exceptions, because none may travel
 * through Qt's event loop.
 */
#include "app/LumoraMainWindow.h"

#include "base/RequestCommand.h"
#include "ui_LumoraMainWindow.h"

#include "app/ButtonAreaWidget.h"
#include "app/MainAreaWidget.h"
#include "app/ProjectorSelectAreaWidget.h"
#include "autoadjust/AutoAdjustDebugWindow.h"
#include "autoadjust/AutoAdjustTabWidget.h"
#include "autoadjust/ControlAreaWidget.h"
#include "base/ExceptionLog.h"
#include "core/CommandFunctions.h"
#include "core/DeviceAccess.h"
#include "listedit/DialogProjectorListEdit.h"
#include "model/VariantParameter.h"
#include "platform/Clock.h"
#include "platform/ShippedFiles.h"
#include "requests/CreateDemoData.h"
#include "requests/DataFunctions.h"
#include "store/CommandLine.h"
#include "store/LumoraData.h"
#include "store/OptionSettings.h"
#include "widgets/DesignStyle.h"
#include "widgets/ProjectorTree.h"
#include "widgets/Prompt.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QShowEvent>

namespace {

// Start height in pixels, which ApplyDesignStyle also turns into the smallest height the user can
// choose.
constexpr int kStartHeight = 747;
constexpr int kFromShell = 1;

} // namespace

LumoraMainWindow::LumoraMainWindow(QWidget* parent)
    : LumoraMainWindow(CMainWindowSetup(), parent)
{
}

// The parentheses in new Ui::LumoraMainWindow() matter: they zero the form's pointers, and a null
// centralWidget is how the rest of the class recognises that setupUi has not run. With plain new
// those tests would read indeterminate values.
LumoraMainWindow::LumoraMainWindow(const CMainWindowSetup& setup, QWidget* parent)
    : QMainWindow(parent, Qt::WindowFlags()),
      m_Setup(setup),
      m_Ui(new Ui::LumoraMainWindow()) // value-initialised: null until set up
{
    // Both handlers log, free and rethrow, so the creator of the window still sees the failure and
    // never gets a half-built object.
    try {
        f_Construct();
    } catch (const std::exception& caught) {
        f_LogException(caught);
        f_DeleteOwned();
        throw;
    } catch (...) {
        f_LogUnknownException();
        f_DeleteOwned();
        throw;
    }
}

// Frees users before what they use: the demo data hold pointers to the request layer and the
// store, and the request layer holds the store. The destructor follows the same order, so a new
// owned object belongs in both places. Pointers that were never set are null, and deleting null
// does nothing.
void LumoraMainWindow::f_DeleteOwned()
{
    // The destructor does not run for a constructor that throws.
    delete m_DemoData;
    delete m_DataThread;
    delete m_LumoraData;
    delete m_Ui;
    delete m_DesignStyle;
    m_DemoData = nullptr;
    m_DataThread = nullptr;
    m_LumoraData = nullptr;
    m_Ui = nullptr;
    m_DesignStyle = nullptr;
}

// The order of the steps is binding. ApplyDesignStyle writes to the form without testing it, so
// setupUi comes first; LoadLayoutList may show a warning that carries the design style, so the
// style exists before the list is read; the connection table needs the request layer.
void LumoraMainWindow::f_Construct()
{
    // Step 2: the data store parses the command line, chooses the language,
    // prepares the translation and creates engine, device access and
    // records.
    const QStringList arguments =
        m_Setup.arguments.isEmpty() ? QCoreApplication::arguments() : m_Setup.arguments;
    m_LumoraData = m_Setup.profilePath.isEmpty()
                       ? new CLumoraData(arguments, this)
                       : new CLumoraData(arguments, this, m_Setup.profilePath);
    // The hook runs after the store has parsed the arguments but before the translator is
    // installed and the profile is read, so option values set here hold for every later step.
    if (m_Setup.prepareStore)
        m_Setup.prepareStore(*m_LumoraData);

    // Step 3.
    if (m_LumoraData->m_LanguageInfo.m_bTranslatorReady &&
        m_LumoraData->m_LanguageInfo.m_pTranslator)
        QCoreApplication::installTranslator(m_LumoraData->m_LanguageInfo.m_pTranslator);

    // Step 4: without a usable model profile nothing else is built.
    m_bProfileLoaded = m_LumoraData->LoadProfile();
    // This is a normal return, not a failure of the constructor: the store stays alive and the
    // destructor will run. The request layer, the style, the timers and the form's widgets stay
    // null from here on.
    if (!m_bProfileLoaded)
        return;

    // Steps 5 to 8.
    m_Ui->setupUi(this);
    m_NativeMessageWorker.SetReceiver(this, m_LumoraData);
    ApplyDesignStyle();
    m_AreaConnectionCount = ConnectAreaSignals();
    LoadLayoutList();

    // Step 9.
    f_CreateTimers();

    // Steps 10 and 11.
    m_DataThread = new CDataFunctions(m_LumoraData);
    // The two demo connections below are added to this count only if connect succeeded: 13 from
    // the table become 15 in demo mode, and a lower figure reveals a connection that was not made.
    m_ConstructorConnectionCount = f_ConnectConstructorSignals();

    // Step 12: demo mode routes every command through the demo data.
    if (m_LumoraData->m_CommandLine && m_LumoraData->m_CommandLine->m_bDemo) {
        setWindowTitle(windowTitle() + QStringLiteral(" (DEMO)"));
        m_DemoData = new CCreateDemoData(nullptr);
        m_DemoData->SetLumoraData(m_LumoraData);
        m_DemoData->SetDataFunctions(m_DataThread);
        if (connect(m_DataThread, &CDataFunctions::UpdateTiming, this,
                    &LumoraMainWindow::UpdateAllView))
            ++m_ConstructorConnectionCount;
        if (connect(m_DataThread, &CDataFunctions::UpdateError, this,
                    &LumoraMainWindow::UpdateAllView))
            ++m_ConstructorConnectionCount;
        // Set before the log commands of step 13, because those already go through SendCommand and
        // have to take the demo route.
        m_LumoraData->m_DemoMode = true;
        m_LumoraData->SetOfflineMode(true);
    }

    // Step 13.
    ApplyCommandLineLog();
    // Both sends read the option record, which ApplyCommandLineLog has just adjusted. The path
    // goes first so that the folder is known when logging is switched on.
    SendLogPath(kFromShell);
    SendLogEnable(kFromShell);

    // Step 14.
    if (m_DemoData && m_LumoraData->GetProjectorIds(true).isEmpty())
        CreateDemoProjectorList();

    // Step 15.
    SetAutoRefresh(true);
}

LumoraMainWindow::~LumoraMainWindow()
{
    // Only the steps up to the store are guarded. If one of them throws, the exception is logged
    // and the delayed target lists, the form and the style are still freed below.
    try {
        // 1 and 2: the timers.
        platform::ClockTimer* timers[] = {m_RefreshTimer, m_DelayRequestTimer, m_UpdateDelayTimer,
                                          m_MidFlowTimer, m_ResizeTimer};
        // All timers are stopped before the first one is disconnected. They are null when
        // construction ended at the profile.
        for (platform::ClockTimer* timer : timers) {
            if (timer)
                timer->stop();
        }
        for (platform::ClockTimer* timer : timers) {
            if (timer)
                timer->disconnect();
        }
        // 3: the command engine (and the device access, whose frame
        // signals reach the log that goes next).
        if (m_LumoraData && m_LumoraData->m_CommandFunctions)
            m_LumoraData->m_CommandFunctions->disconnect();
        if (m_LumoraData && m_LumoraData->m_DeviceAccess)
            m_LumoraData->m_DeviceAccess->disconnect(this);
        // 4: the list editor.
        if (m_ProjectorListEdit) {
            if (m_ProjectorListEdit->isVisible()) {
                m_ProjectorListEdit->close();
            } else {
                delete m_ProjectorListEdit;
                m_ProjectorListEdit = nullptr;
            }
        }
        // 5: the request layer, then the window's own connections in both
        // directions: the areas outlive this destructor (the base deletes
        // them) and must not reach the window's slots while they go.
        if (m_DataThread)
            m_DataThread->disconnect();
        disconnect();
        if (m_Ui && m_Ui->centralWidget) {
            QObject* senders[] = {m_Ui->widgetProjectorSelectArea, m_Ui->widgetButtonArea,
                                  m_Ui->widgetMainArea, m_Ui->widgetControlArea};
            for (QObject* sender : senders) {
                if (sender)
                    sender->disconnect(this);
            }
        }
        m_NativeMessageWorker.disconnect(this);
        // The list pane's focus slots read the style while the widget tree
        // goes after this body: it forgets style and store before both are
        // freed.
        if (ProjectorSelectAreaWidget* pane = ProjectorSelectArea()) {
            pane->SetDesignStyle(nullptr);
            pane->SetData(nullptr);
        }
        // 6 to 8.
        delete m_DemoData;
        m_DemoData = nullptr;
        // Goes before the store, whose pointer it was given when it was created.
        if (m_DataThread) {
            qDebug("delete m_DataThread");
            delete m_DataThread;
            m_DataThread = nullptr;
        }
        if (m_LumoraData) {
            qDebug("delete m_LumoraData");
            delete m_LumoraData;
            m_LumoraData = nullptr;
        }
    } LUMORA_CATCH_AND_LOG
    // 9: what remains is owned by value or by the widget tree.
    for (CDelayedRefresh& entry : m_DelayedRefreshes)
        delete entry.targets;
    m_DelayedRefreshes.clear();
    // Frees only the structure of pointers that setupUi filled; the widgets are children of the
    // window and are deleted by the base class afterwards.
    delete m_Ui;
    m_Ui = nullptr;
    delete m_DesignStyle;
    m_DesignStyle = nullptr;
}

ProjectorSelectAreaWidget* LumoraMainWindow::ProjectorSelectArea() const
{
    // m_Ui alone is not enough to test: it exists from the constructor on, while the area pointers
    // are set only together with centralWidget. The other three accessors rely on the same rule.
    return m_Ui && m_Ui->centralWidget ? m_Ui->widgetProjectorSelectArea : nullptr;
}

ButtonAreaWidget* LumoraMainWindow::ButtonArea() const
{
    return m_Ui && m_Ui->centralWidget ? m_Ui->widgetButtonArea : nullptr;
}

MainAreaWidget* LumoraMainWindow::MainArea() const
{
    return m_Ui && m_Ui->centralWidget ? m_Ui->widgetMainArea : nullptr;
}

ControlAreaWidget* LumoraMainWindow::ControlArea() const
{
    return m_Ui && m_Ui->centralWidget ? m_Ui->widgetControlArea : nullptr;
}

void LumoraMainWindow::ApplyDesignStyle()
{
    // The width stays as the form set it and only the height is forced. The resulting size then
    // becomes the minimum, so the window can grow but not shrink below its start size.
    resize(width(), kStartHeight);
    setMinimumSize(size());

    const QString path = m_Setup.designStylePath.isEmpty()
                             ? platform::ShippedFilePath(QStringLiteral("DesignStyle.xml"))
                             : m_Setup.designStylePath;
    m_DesignStyle = new CDesignStyle();
    // A missing or unreadable file leaves every sheet empty.
    m_DesignStyle->Load(path);

    m_Ui->centralWidget->setStyleSheet(
        m_DesignStyle->Sheet(CDesignStyle::MainWindowBackgroundStyle));

    // Each area receives the store and the style before its first UpdateView. The list pane gets
    // no redraw here, since the layout list is loaded only after this method; showEvent redraws
    // it.
    m_Ui->widgetProjectorSelectArea->SetData(m_LumoraData);
    m_Ui->widgetProjectorSelectArea->SetDesignStyle(m_DesignStyle);
    m_Ui->widgetButtonArea->SetData(m_LumoraData);
    m_Ui->widgetButtonArea->SetDesignStyle(m_DesignStyle);
    m_Ui->widgetButtonArea->UpdateView();
    m_Ui->widgetControlArea->SetData(m_LumoraData);
    m_Ui->widgetControlArea->SetDesignStyle(m_DesignStyle);
    m_Ui->widgetControlArea->UpdateView();
    m_Ui->widgetMainArea->SetData(m_LumoraData);
    m_Ui->widgetMainArea->SetDesignStyle(m_DesignStyle);
    m_Ui->widgetMainArea->UpdateView();
    // The list pane's Edit button follows the multi-screen run.
    if (AutoAdjustTabWidget* page = m_Ui->widgetMainArea->AutoAdjustPage())
        connect(page, &AutoAdjustTabWidget::RunActiveChanged, this, [this]() {
            // The pane is looked up when the signal arrives rather than captured, so a form that
            // is gone gives null here and not a stale pointer.
            if (ProjectorSelectAreaWidget* pane = ProjectorSelectArea())
                pane->UpdateView();
        });
}

// A warning about the projector list file, with an OK button, in the
// list's language and style; the caller sets the message.
CMessageRequest LumoraMainWindow::f_ListWarningRequest(QWidget* parent) const
{
    CMessageRequest request;
    request.parent = parent;
    request.language = m_LumoraData->m_LanguageInfo.m_nLanguage;
    // The title is looked up in the "QObject" translation context; tr() would search this class's
    // own context instead.
    request.title = QCoreApplication::translate("QObject", "LumoraMsgTitle");
    request.icon = QMessageBox::Warning;
    request.buttons = QMessageBox::Ok;
    request.defaultButton = QMessageBox::Ok;
    request.style = m_DesignStyle;
    request.wordWrap = true;
    return request;
}

void LumoraMainWindow::LoadLayoutList()
{
    const int result = m_LumoraData->LoadLayoutList();
    // Only -2 and -3 lead to a message, with a text of its own for each; every other result, 0
    // included, passes silently.
    if (result != -2 && result != -3)
        return;

    // While the constructor runs the list editor does not exist yet, so the message then has no
    // parent.
    CMessageRequest request = f_ListWarningRequest(m_ProjectorListEdit);
    const QString message = result == -2 ? tr("MainMsgUserListReadErrorMessage")
                                         : tr("The projector list was deleted because loading the "
                                              "layout list failed.");
    // The store kept the file it could not use beside the new one; the
    // user is told where.
    request.message = message + QLatin1Char('\n') +
                      tr("The previous file was kept as %1.")
                          .arg(CLumoraData::GetLayoutListPath() + QStringLiteral(".bak"));
    f_PromptMessage(request);
}

// Example of the warning flag over four saves: fail, fail, succeed, fail. The first failure warns
// and sets it, the second returns quietly, the success clears it, and the last failure warns
// again. Without a store the result is -3 and no warning is raised.
int LumoraMainWindow::f_SaveLayoutList(bool warnNow)
{
    if (!m_LumoraData)
        return -3;
    const int result = m_LumoraData->SaveLayoutList();
    if (result == 0) {
        m_LayoutSaveFailureShown = false;
        return result;
    }
    // The edits live on in memory and every later save tries again, so the
    // user is told once, not at every edit.
    if (m_LayoutSaveFailureShown)
        return result;
    // Set before the warning is shown or queued, so that another save failing while the modal box
    // is open does not raise a second one.
    m_LayoutSaveFailureShown = true;
    if (warnNow)
        f_ShowLayoutSaveWarning();
    else
        QMetaObject::invokeMethod(this, &LumoraMainWindow::f_ShowLayoutSaveWarning,
                                  Qt::QueuedConnection);
    return result;
}

void LumoraMainWindow::f_ShowLayoutSaveWarning()
{
    try {
        // Tested again because the queued call runs later than the save that asked for it.
        if (!m_LumoraData)
            return;
        CMessageRequest request = f_ListWarningRequest(
            m_ProjectorListEdit && m_ProjectorListEdit->isVisible()
                ? static_cast<QWidget*>(m_ProjectorListEdit)
                : static_cast<QWidget*>(this));
        // Names the folder, not the file, in the platform's spelling: on Windows a list path of
        // C:/Data/lists/layout.lst is shown as C:\Data\lists.
        const QString folder =
            QDir::toNativeSeparators(QFileInfo(CLumoraData::GetLayoutListPath()).absolutePath());
        request.message = tr("The projector list could not be saved in the folder %1.\n"
                             "Check that the folder can be written and has free space; until "
                             "then, changes to the list are lost when Lumora closes.")
                              .arg(folder);
        f_PromptMessage(request);
    } LUMORA_CATCH_AND_LOG
}

// Creates and connects the timers but starts none of them. The repeating one is started by
// SetAutoRefresh, the last step of construction.
void LumoraMainWindow::f_CreateTimers()
{
    m_RefreshTimer = new platform::ClockTimer(this);
    m_RefreshTimer->setSingleShot(false);
    // An interval of 0 or a missing option record counts as one minute, which keeps the timer from
    // firing without pause. With the default minuteMs, an interval of 5 gives 5 * 60000 = 300000
    // ms.
    const int minutes = qMax(1, m_LumoraData->m_OptionSettings
                                    ? int(m_LumoraData->m_OptionSettings->m_nAutoUpdateInterval)
                                    : 1);
    m_RefreshTimer->setInterval(minutes * m_Setup.minuteMs);
    connect(m_RefreshTimer, &platform::ClockTimer::timeout, this,
            &LumoraMainWindow::OnTmrUpdateAllProjectors_Tick);

    m_UpdateDelayTimer = new platform::ClockTimer(this);
    m_UpdateDelayTimer->setSingleShot(true);
    m_UpdateDelayTimer->setInterval(m_Setup.updateDelayMs);
    // A queued connection runs the slot from a posted event, outside the timer's own signal. The
    // mid-flow and delayed-request timers do the same; the refresh and resize timers use the
    // default connection.
    connect(m_UpdateDelayTimer, &platform::ClockTimer::timeout, this,
            &LumoraMainWindow::OnTimerUpdateDelay, Qt::QueuedConnection);

    m_MidFlowTimer = new platform::ClockTimer(this);
    m_MidFlowTimer->setSingleShot(true);
    m_MidFlowTimer->setInterval(m_Setup.midFlowMs);
    connect(m_MidFlowTimer, &platform::ClockTimer::timeout, this,
            &LumoraMainWindow::OnTimerUpdateMidFlow, Qt::QueuedConnection);

    m_DelayRequestTimer = new platform::ClockTimer(this);
    m_DelayRequestTimer->setSingleShot(true);
    m_DelayRequestTimer->setInterval(m_Setup.delayRequestMs);
    connect(m_DelayRequestTimer, &platform::ClockTimer::timeout, this,
            &LumoraMainWindow::OnTimerDelayRequest, Qt::QueuedConnection);

    m_ResizeTimer = new platform::ClockTimer(this);
    m_ResizeTimer->setSingleShot(true);
    m_ResizeTimer->setInterval(m_Setup.resizeMs);
    m_ResizeTimer->stop();
    connect(m_ResizeTimer, &platform::ClockTimer::timeout, this,
            &LumoraMainWindow::OnTimerResizeEnd);
}

void LumoraMainWindow::ApplyCommandLineLog()
{
    try {
        if (!m_LumoraData->m_OptionSettings || !m_LumoraData->m_CommandLine)
            return;
        COptionSettings options = *m_LumoraData->m_OptionSettings;
        // The switch always replaces the stored value, the folder only when one was given. With a
        // stored "save log" of true, a stored folder D:/logs and a command line that sets neither,
        // the result is false with the folder still D:/logs.
        options.m_bSaveLog = m_LumoraData->m_CommandLine->m_bLog;
        if (!m_LumoraData->m_CommandLine->m_strLogFolder.isEmpty())
            options.m_strSaveLogPath = m_LumoraData->m_CommandLine->m_strLogFolder;
        *m_LumoraData->m_OptionSettings = options;
    } LUMORA_CATCH_AND_LOG
}

void LumoraMainWindow::SendLogPath(int from)
{
    try {
        if (!m_LumoraData->m_OptionSettings)
            return;
        QList<CVariantParameter> params;
        CVariantParameter folder;
        folder.SetString(m_LumoraData->m_OptionSettings->m_strSaveLogPath);
        params << folder;
        // A null target list and key 0: the command concerns the program's log, so it names no
        // projector and asks for no key.
        SendCommand(CmdChangeLogPath, &params, from, 0, nullptr, 0, false, false);
    } LUMORA_CATCH_AND_LOG
}

void LumoraMainWindow::SendLogEnable(int from)
{
    try {
        if (!m_LumoraData->m_OptionSettings)
            return;
        QList<CVariantParameter> params;
        CVariantParameter enabled;
        enabled.SetBool(m_LumoraData->m_OptionSettings->m_bSaveLog);
        params << enabled;
        SendCommand(CmdLogEnable, &params, from, 0, nullptr, 0, false, false);
    } LUMORA_CATCH_AND_LOG
}

void LumoraMainWindow::SetAutoRefresh(bool on)
{
    if (!m_RefreshTimer)
        return;
    // Passing true is only a request: the timer starts if the user's automatic-update option is on
    // as well. Passing false always stops it.
    const bool enabled = m_LumoraData && m_LumoraData->m_OptionSettings &&
                         m_LumoraData->m_OptionSettings->m_bAutoUpdate;
    if (enabled && on)
        m_RefreshTimer->start();
    else
        m_RefreshTimer->stop();
}

void LumoraMainWindow::showEvent(QShowEvent* event)
{
    Q_UNUSED(event);
    try {
        // Show events also come when a hidden window is shown again; the first read-out of all
        // projectors must not be repeated then.
        if (m_bShownOnce || !m_Ui || !m_Ui->centralWidget)
            return;
        m_Ui->widgetButtonArea->UpdateView();
        m_Ui->widgetProjectorSelectArea->UpdateView();
        m_Ui->widgetControlArea->UpdateView();
        m_Ui->widgetMainArea->UpdateView();
        // The read-out of every projector starts from a timer, behind what
        // the show has posted (layouts, polish, the first paint), so that
        // the window does not wait for thousands of read-outs to be queued
        // before it first appears. (A zero timeout would be a posted call,
        // run in the same pass as the show's own events.)
        platform::ClockTimer::singleShot(1, this, [this]() {
            // The try block around showEvent has been left by the time this runs, so the callback
            // needs its own.
            try {
                if (m_LumoraData)
                    f_RefreshAllProjectors(m_LumoraData->m_ProjectorMap, nullptr);
            } LUMORA_CATCH_AND_LOG
        });
        // Set last: if a redraw above throws, the flag stays false and the next show tries again.
        m_bShownOnce = true;
        setAttribute(Qt::WA_MouseTracking, true);
    } LUMORA_CATCH_AND_LOG
}

void LumoraMainWindow::paintEvent(QPaintEvent* event)
{
    // The central widget's style sheet paints the background.
    Q_UNUSED(event);
}

void LumoraMainWindow::resizeEvent(QResizeEvent* event)
{
    try {
        if (!m_Ui || !m_Ui->centralWidget)
            return;
        const int w = event->size().width();
        const int h = event->size().height();
        // The list pane keeps its width and the button and control areas keep their heights; the
        // main area takes what is left. For a window of 1200 x 800 with s = 300, b = 60 and c =
        // 80, the pane becomes 300 x 796, the button area 896 x 60, the control area 896 x 80 at
        // (302, 718), and the main area 896 x 656.
        const int s = m_Ui->widgetProjectorSelectArea->width();
        const int b = m_Ui->widgetButtonArea->height();
        const int c = m_Ui->widgetControlArea->height();

        m_Ui->centralWidget->resize(w, h);
        m_Ui->widgetProjectorSelectArea->resize(s, h - 4);
        m_Ui->widgetButtonArea->resize(w - s - 4, b);
        // Only this area is moved, because it hangs on the bottom edge; the others keep the
        // positions they already have.
        m_Ui->widgetControlArea->move(s + 2, h - c - 2);
        m_Ui->widgetControlArea->resize(w - s - 4, c);
        m_Ui->widgetMainArea->resize(w - s - 4, h - b - c - 4);

        // Null until f_CreateTimers has run. Each resize event calls start again, so the slot is
        // meant to follow the last event of a drag and not every step of it.
        if (m_ResizeTimer) {
            QMutexLocker lock(&m_ResizeMutex);
            m_ResizeTimer->start();
        }
    } LUMORA_CATCH_AND_LOG
}

void LumoraMainWindow::closeEvent(QCloseEvent* event)
{
    // Accepted before any of the work below, so a failure while saving cannot keep the window
    // open.
    event->accept();
    try {
        // Stopped first, so that no automatic refresh starts while the runs are awaited or a save
        // warning is open.
        SetAutoRefresh(false);
        const QRect frame = frameGeometry();
        qDebug("app pos[%d %d] size[%d %d]", frame.x(), frame.y(), frame.width(), frame.height());
        if (!m_LumoraData)
            return;
        // A multi-screen run ends before anything of the window goes.
        if (MainArea() && MainArea()->AutoAdjustPage())
            MainArea()->AutoAdjustPage()->EndRunsAndWait();
        m_LumoraData->StoreSettings();
        // Warns at once: after the last window closes the event loop may end, and a queued warning
        // would then never appear.
        f_SaveLayoutList(true);
        AutoAdjustDebugClose();
    } LUMORA_CATCH_AND_LOG
}

QList<int> LumoraMainWindow::f_SelectedProjectorIds() const
{
    QList<int> ids;
    if (!m_LumoraData)
        return ids;
    for (const PJ_LIST_SELECTION_INFO& entry : m_LumoraData->m_ProjectorListSelection) {
        // Keeps the order of the selection and drops groups, ids below 1 and repeats: projector 3,
        // a group, projector 3, projector 5 gives 3, 5.
        if (entry.kind == ProjectorTree::KindProjector && entry.id > 0 && !ids.contains(entry.id))
            ids << entry.id;
    }
    // The fallback can be empty too, so callers have to test the result before sending anything.
    if (ids.isEmpty())
        ids = m_LumoraData->m_LayoutedProjectors;
    return ids;
}

void LumoraMainWindow::OnMainTabChanged(int index)
{
    try {
        if (!m_LumoraData || !m_Ui || !m_Ui->centralWidget)
            return;
        // Stored before the redraws, so that a view reading the index meets the new page. The main
        // area is left out here, whereas OnTabChangeButtonClicked redraws it and leaves out the
        // button area.
        m_LumoraData->m_CurrentMainTab = index;
        m_Ui->widgetButtonArea->UpdateView();
        m_Ui->widgetProjectorSelectArea->UpdateView();
        m_Ui->widgetControlArea->UpdateView();
        // Of the two page slots only this one reads the projectors again. The null key pointer
        // means that the caller does not want to follow the request.
        QList<int> ids = f_SelectedProjectorIds();
        if (!ids.isEmpty())
            f_RefreshProjectors(&ids, nullptr);
    } LUMORA_CATCH_AND_LOG
}

void LumoraMainWindow::OnTabChangeButtonClicked(int index)
{
    try {
        if (!m_LumoraData || !m_Ui || !m_Ui->centralWidget)
            return;
        m_LumoraData->m_CurrentMainTab = index;
        m_Ui->widgetMainArea->UpdateView();
        m_Ui->widgetProjectorSelectArea->UpdateView();
        m_Ui->widgetControlArea->UpdateView();
    } LUMORA_CATCH_AND_LOG
}
