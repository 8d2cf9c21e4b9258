/*
 * Runs the tool's main window from the instance check to the final clean-up. Load claims the
 * session's socket, registers the window as editor and correction sender, starts the link with the
 * host program and tries the first projector connection. From then on menus, timers, posted
 * messages and dialogs call into the shared Qmsglobal state, chiefly Settings, and the window
 * mostly forwards the work. Closing the window and losing it to the host both end in Unload, which
 * acts once, saves the settings and takes the link down. Load must therefore come before any use
 * of the window, and Unload before the text module is gone.
 */
#include "warpline/app/frmImage.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLocalSocket>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/UserFolders.h"
#include "platform/winmsg/WinMsg.h"
#include "warpline/app/Qmsstart.h"
#include "warpline/link/DataFiles.h"
#include "warpline/link/EnumMonitors.h"
#include "warpline/link/LumoraLink.h"
#include "warpline/link/Markers.h"
#include "warpline/link/Qmsabout.h"
#include "warpline/link/Qmsapmode.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/QmscomProc.h"
#include "warpline/link/QmsmsgShell.h"
#include "warpline/link/Qmsresource.h"
#include "warpline/link/Qmsset.h"
#include "warpline/link/Qmsview.h"
#include "warpline/link/ShellState.h"
#include "warpline/link/WarpData.h"
#include "warpline/model/Moves.h"
#include "warpline/model/Profile.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/SaveCommands.h"
#include "warpline/model/inifile.h"

#include <unistd.h>

#include <xcb/xcb.h>

// ---- SingleInstance ----------------------------------------------------

QString SingleInstance::DefaultName()
{
    return platform::SessionSocketPath(QStringLiteral("Warpline4"));
}

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent),
      m_Name(name)
{
    connect(&m_Server, &QLocalServer::newConnection, this, [this]() {
        // One signal may stand for several waiting connections, so the queue is emptied until it
        // returns null.
        while (QLocalSocket* socket = m_Server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket]() {
                // Claim's probe connects and leaves without writing, so it never causes a
                // FrontRequested; the text sent by RequestFront does.
                if (socket->readAll().contains("front"))
                    emit FrontRequested();
                // This hang-up is what RequestFront waits for in waitForDisconnected.
                socket->disconnectFromServer();
            });
            // The server owns its sockets until it is destroyed itself; deleting each one at its
            // disconnect keeps them from piling up during a long run.
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

SingleInstance::~SingleInstance()
{
    m_Server.close();
}

bool SingleInstance::Claim()
{
    if (m_Name.isEmpty()) {
        m_First = true;
        return true;
    }
    // A connection succeeds only while some process listens on the name, so a leftover socket file
    // does not count as a running instance. The probe waits at most 500 ms and sends nothing.
    QLocalSocket probe;
    probe.connectToServer(m_Name);
    if (probe.waitForConnected(500)) {
        probe.disconnectFromServer();
        m_First = false;
        return false;
    }
    // Nobody answers: a name left by an ended instance is taken over.
    QLocalServer::removeServer(m_Name);
    // The option is applied when listen creates the socket, so it has to be set first. It limits
    // access to the user who runs the process.
    m_Server.setSocketOptions(QLocalServer::UserAccessOption);
    m_First = m_Server.listen(m_Name);
    return m_First;
}

// True means the connection was made; the results of the later waits are not looked at.
// Connecting, writing and waiting for the hang-up may each take timeoutMs, so the default of 1000
// can hold the caller for about three seconds.
bool SingleInstance::RequestFront(int timeoutMs)
{
    if (m_Name.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_Name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write("front\n");
    // Load calls this before the event loop runs, so the bytes have to be pushed out here by the
    // flush and the blocking wait.
    socket.flush();
    socket.waitForBytesWritten(timeoutMs);
    socket.waitForDisconnected(timeoutMs);
    return true;
}

// ---- the link's native event filter -----------------------------------

namespace {

// Hands the messages posted to the main window to the link's window
// procedure, and notices the host destroying the window.
class LinkEventFilter : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit LinkEventFilter(frmImage* form)
        : m_Form(form)
    {
    }
    // Returning true keeps the event from Qt, false lets Qt handle it as usual. For a decoded
    // message MainWindowProc's answer decides; a destroy notice is passed on to Qt even when it is
    // acted on.
    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override
    {
        Q_UNUSED(result);
        platform::winmsg::Message posted;
        if (platform::winmsg::DecodeNativeEvent(eventType, message, &posted))
            return Qmsglobal::MainWindowProc(posted);
        if (eventType == platform::winmsg::kNativeEventType && message) {
            const auto* event = static_cast<const xcb_generic_event_t*>(message);
            // The top bit of response_type marks an event sent by another client, so it is masked
            // off: 0x91 and 0x11 both compare as 17, the destroy notice.
            if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY) {
                const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
                // Notices for other windows are ignored, and so are all of them while ToolWindow
                // is still zero. The call is queued because HostDestroyedWindow runs Unload, which
                // deletes this filter; a direct call would free the object while its own method is
                // still running.
                if (Qmsglobal::ToolWindow && destroyed->window == Qmsglobal::ToolWindow)
                    QMetaObject::invokeMethod(m_Form, &frmImage::HostDestroyedWindow,
                                              Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    // Not owned. The form owns the filter through m_LinkFilter, so the pointer outlasts the
    // filter.
    frmImage* m_Form;
};

} // namespace

// ---- frmImage ----------------------------------------------------------

frmImage::frmImage(SingleInstance* instance, QWidget* parent)
    : QMainWindow(parent),
      m_pInstance(instance)
{
    setObjectName(QStringLiteral("frmImage"));
    setWindowTitle(QStringLiteral("Warpline 4"));
    picSub = new QWidget(this);
    picSub->setObjectName(QStringLiteral("picSub"));
    // Without this the widget would not paint its palette's black background.
    picSub->setAutoFillBackground(true);
    QPalette palette = picSub->palette();
    palette.setColor(QPalette::Window, Qt::black);
    picSub->setPalette(palette);
    setCentralWidget(picSub);

    // Intervals are set here, but no timer is started by the constructor.
    tmrReceive.setInterval(100);
    tmrMarkerWait.setInterval(100);
    tmrMarkerDraw.setInterval(5000);
    // Stopping first makes this timer fire once per start, 5 seconds after it. MarkerDisplay is
    // read at that moment, so a change made during the wait counts.
    connect(&tmrMarkerDraw, &QTimer::timeout, this, [this]() {
        tmrMarkerDraw.stop();
        if (Qmsglobal::Settings.MarkerDisplay == 1)
            Qmsglobal::UpdateMarkers(false, false);
    });
    connect(&tmrMarkerWait, &QTimer::timeout, this, []() { Qmsglobal::MarkerWaitStep(); });
    connect(&tmrReceive, &QTimer::timeout, this, [this]() { Qmsglobal::ReceiveTimerTick(this); });
    BuildMenus();
    BuildPopupMenus();
    // Must follow BuildMenus, because ConnectDialogs looks its actions up by name and uses the
    // pointers unchecked.
    ConnectDialogs();
    // The instance may be null; Load then skips the claim and Unload treats the window as the
    // first one.
    if (m_pInstance)
        connect(m_pInstance, &SingleInstance::FrontRequested, this, [this]() { FrontWindow(); });
}

frmImage::~frmImage()
{
    // After Unload the filter is already null, so this block serves a window that is destroyed
    // without having been unloaded.
    if (m_LinkFilter) {
        // The filter class is local to this file, so the member holds it under another type and
        // the cast is needed to reach the native filter interface.
        QCoreApplication::instance()->removeNativeEventFilter(
            static_cast<LinkEventFilter*>(m_LinkFilter.get()));
        qApp->removeEventFilter(this);
        Qmsglobal::SetLinkWindow(nullptr);
    }
    // Load registered this window in both places; the pointers must not outlive it.
    Qmsglobal::SetEditor(nullptr);
    Qmsglobal::SetCorrectionSender(nullptr);
}

// A null parent puts the menu in the menu bar. The title stays empty until SetMainWindowTexts
// fills it from the text number. Names are the keys of the maps, and menus and actions share
// m_TextNumbers, so a name used twice would overwrite the earlier entry's text.
QMenu* frmImage::AddMenu(QMenu* parent, const QString& name, quint32 text)
{
    QMenu* menu = parent ? parent->addMenu(QString()) : menuBar()->addMenu(QString());
    menu->setObjectName(name);
    m_Menus.insert(name, menu);
    m_TextNumbers.insert(name, text);
    return menu;
}

// A null menu puts the action straight into the menu bar, as is done for mnuTestPattern. The same
// rule of unique names applies as in AddMenu.
QAction* frmImage::AddAction(QMenu* menu, const QString& name, quint32 text, bool enabled)
{
    QAction* action = menu ? menu->addAction(QString()) : menuBar()->addAction(QString());
    action->setObjectName(name);
    action->setEnabled(enabled);
    m_Actions.insert(name, action);
    m_TextNumbers.insert(name, text);
    return action;
}

void frmImage::BuildMenus()
{
    // Entries whose commands belong to parts not built yet stay disabled.
    QMenu* file = AddMenu(nullptr, QStringLiteral("mnuFile"), 155);
    connect(AddAction(file, QStringLiteral("mnuFileOpen"), 151, true), &QAction::triggered, this,
            []() { QmscomProc::OpenDataFile(); });
    connect(AddAction(file, QStringLiteral("mnuFileSave"), 152, true), &QAction::triggered, this,
            []() { Qmsglobal::SaveFile(); });
    connect(AddAction(file, QStringLiteral("mnuFileSaveAs"), 153, true), &QAction::triggered, this,
            []() { Qmsglobal::SaveFileAs(); });
    file->addSeparator();
    // Exit takes the same way as the window's close button: close leads to closeEvent and so to
    // Unload.
    connect(AddAction(file, QStringLiteral("mnuFileExit"), 156, true), &QAction::triggered, this,
            &QWidget::close);

    QMenu* option = AddMenu(nullptr, QStringLiteral("mnuOption"), 116);
    QMenu* area = AddMenu(option, QStringLiteral("mnuOptionCorrectionArea"), 244);
    // The text numbers do not follow the order of the entries (246, 258, 245 and so on), so they
    // are listed rather than counted.
    const struct
    {
        const char* name;
        quint32 text;
    } areas[] = {{"mnuOptionCorrectionAreaUL", 246}, {"mnuOptionCorrectionAreaT", 258},
                 {"mnuOptionCorrectionAreaUR", 245}, {"mnuOptionCorrectionAreaL", 259},
                 {"mnuOptionCorrectionAreaC", 260},  {"mnuOptionCorrectionAreaR", 261},
                 {"mnuOptionCorrectionAreaLL", 247}, {"mnuOptionCorrectionAreaB", 262},
                 {"mnuOptionCorrectionAreaLR", 248}};
    for (const auto& entry : areas)
        AddAction(area, QString::fromLatin1(entry.name), entry.text, false);
    // Entries created disabled here may be enabled later: ConnectDialogs does that for the mode
    // and communication settings, the help entries and the test pattern.
    AddAction(option, QStringLiteral("mnuOptionResolution"), 238, false);
    AddAction(option, QStringLiteral("mnuOptionModeSettings"), 114, false);
    AddAction(option, QStringLiteral("mnuOptionCommunicationSettings"), 113, false);
    QMenu* split = AddMenu(option, QStringLiteral("mnuOptionSendSplit"), 249);
    AddAction(split, QStringLiteral("mnuOptionSendSplitH"), 242, false);
    AddAction(split, QStringLiteral("mnuOptionSendSplitV"), 243, false);
    connect(AddAction(option, QStringLiteral("mnuOptionReset"), 270, true), &QAction::triggered,
            this, [this]() {
                // Any answer but OK leaves the data untouched.
                if (Qmsmsg::ConfirmReset() != Qmsmsg::AnswerOk)
                    return;
                QmscomProc::ResetToDefault();
                UpDatefrmImage();
            });

    AddAction(nullptr, QStringLiteral("mnuTestPattern"), 222, false);

    QMenu* help = AddMenu(nullptr, QStringLiteral("mnuHelp"), 117);
    AddAction(help, QStringLiteral("mnuHelpHelp"), 213, false);
    AddAction(help, QStringLiteral("mnuHelpAbout"), 118, false);
}

void frmImage::BuildPopupMenus()
{
    // The popup menus of the buttons and the view; their commands belong
    // to the correction editor, so the entries stay disabled here.
    const auto popup = [this](const QString& name) {
        // A popup menu belongs to the window but not to the menu bar. It gets no text number,
        // which is how SetMainWindowTexts knows to leave its title empty.
        auto* menu = new QMenu(this);
        menu->setObjectName(name);
        m_Menus.insert(name, menu);
        return menu;
    };
    const auto entry = [this](QMenu* menu, const QString& name, quint32 text) {
        QAction* action = menu->addAction(QString());
        action->setObjectName(name);
        action->setEnabled(false);
        m_Actions.insert(name, action);
        // This list separates the popup entries from the menu bar's actions, although both live in
        // m_Actions.
        m_PopupEntries << name;
        m_TextNumbers.insert(name, text);
    };
    // Each kind yields one menu with one entry: "Bow" gives mnuPopupBow with mnuPopupBowReset,
    // text 6.
    for (const char* kind :
         {"SkewTilt", "Keystone", "WidthHeight", "Bow", "Pincushion", "Linear", "Position"}) {
        const QString name = QStringLiteral("mnuPopup") + QLatin1String(kind);
        entry(popup(name), name + QStringLiteral("Reset"), 6);
    }
    QMenu* point = popup(QStringLiteral("mnuPopupPoint"));
    entry(point, QStringLiteral("mnuPopupPointReset"), 6);
    entry(point, QStringLiteral("mnuPopupPointSelectReset"), 254);
    entry(popup(QStringLiteral("mnuPopupGridPoint")),
          QStringLiteral("mnuPopupGridPointSelectReset"), 254);
    entry(popup(QStringLiteral("mnuPopupGrid")), QStringLiteral("mnuPopupGridEdit"), 280);
    QMenu* mode = popup(QStringLiteral("mnuPopupMode"));
    // Entries 0 to 3 take the texts 400 to 403.
    for (int i = 0; i <= 3; ++i)
        entry(mode, QStringLiteral("mnuPopupModeNum%1").arg(i), quint32(400 + i));
    QMenu* split = popup(QStringLiteral("mnuPopupSendSplit"));
    entry(split, QStringLiteral("mnuPopupSendSplitH"), 242);
    entry(split, QStringLiteral("mnuPopupSendSplitV"), 243);
    QMenu* save = popup(QStringLiteral("mnuPopupSave"));
    // Entries 0 to 2 take the texts 401 to 403, the same ones as mode entries 1 to 3.
    for (int i = 0; i <= 2; ++i)
        entry(save, QStringLiteral("mnuPopupSaveNum%1").arg(i), quint32(401 + i));
}

void frmImage::SetPopupTexts()
{
    // Needs the text module loaded and BuildPopupMenus done; it covers just the entries that
    // SetMainWindowTexts skips.
    for (const QString& name : qAsConst(m_PopupEntries))
        m_Actions.value(name)->setText(Qmsresource::LoadText(m_TextNumbers.value(name)));
}

void frmImage::SetMainWindowTexts()
{
    for (auto it = m_Menus.constBegin(); it != m_Menus.constEnd(); ++it)
        if (m_TextNumbers.contains(it.key()))
            it.value()->setTitle(Qmsresource::LoadText(m_TextNumbers.value(it.key())));
    for (auto it = m_Actions.constBegin(); it != m_Actions.constEnd(); ++it)
        if (!m_PopupEntries.contains(it.key()))
            it.value()->setText(Qmsresource::LoadText(m_TextNumbers.value(it.key())));
}

// The title serves as a flag: Load renames a refused second instance to "WRP4_Multi", and such a
// window is not brought forward. Changing the caption elsewhere would therefore also switch this
// method off.
bool frmImage::FrontWindow()
{
    if (windowTitle() != QLatin1String("Warpline 4"))
        return false;
    show();
    raise();
    activateWindow();
    return true;
}

bool frmImage::Load()
{
    // 1. One instance per user.
    if (m_pInstance && !m_pInstance->Claim()) {
        setWindowTitle(QStringLiteral("WRP4_Multi"));
        // The result is ignored, since this start ends whether or not the first instance could be
        // reached.
        m_pInstance->RequestFront();
        return false;
    }
    // Comes after the claim, so a refused start never registers itself as the editor.
    Qmsglobal::SetEditor(this);
    Qmsglobal::SetCorrectionSender(this);
    Qmsglobal::InstallTgfBlockBuilder();
    // The marker state of a fresh window.
    Qmsglobal::MarkerBusy = false;
    Qmsglobal::MarkerModeOn = false;
    Qmsglobal::LastMarkerColor = -1;
    Qmsglobal::MarkerAvailable = true;
    Qmsglobal::MarkerPending = false;
    // 3. Font and texts.
    Qmsresource::SetFormFont(this);
    SetMainWindowTexts();
    // 4.
    Qmsmsg::PendingCommState = 0;
    // 7. Popup texts, caption and placement.
    SetPopupTexts();
    Qmsglobal::SetWorkAreaProvider(&Qmsglobal::ScreenWorkArea);
    Qmsglobal::InitMainWindow(this);
    // 2. The messages with Lumora; the projector table of this run.
    StartLink();
    // 8. Every run starts without work files.
    Qmsglobal::DeleteWorkFolder(platform::ToolsUserFolder());
    // 9.
    const ToolSettings& s = Qmsglobal::Settings;
    // An empty name or a code missing from the model table (a negative index) means the saved
    // model cannot be used.
    if (s.ModelName.isEmpty() || Profile::FindModel(s.ModelCode) < 0)
        Qmsglobal::ResetToDefaultResolution();
    // 10. The editor's preparation: the thinned grid of the entry.
    InitThinGrid();
    // 11. The first connection.
    if (!s.IPAddress.isEmpty()) {
        // Zero makes ChangePJConnect pass false as the second argument of ConnectProjector; the
        // settings dialog's menu entry passes 1.
        ChangePJConnect(0);
        Redraw();
    } else {
        Redraw();
        // Without an address no connection is tried and the whole window, its menu bar included,
        // takes no input. Load still counts as successful.
        setEnabled(false);
    }
    return true;
}

// Connects once, clears the picture mute on success and closes the connection again, so none stays
// open afterwards and later commands have to open their own. The grid is rebuilt and redrawn
// whatever the outcome. A nonzero confirm is handed on to ConnectProjector as true.
void frmImage::ChangePJConnect(qint16 confirm)
{
    // Has to be matched by the EndBusy below, so no early return may be added between the two.
    Qmsglobal::BeginBusy(this);
    Qmsglobal::MarkerAvailable = true;
    Qmsglobal::MarkerPending = false;
    const qint16 result = QmscomProc::ConnectProjector(false, confirm != 0);
    // A result of zero or more is not enough on its own; the connection must also be open.
    if (result >= 0 && Qmscom::ProjectorConnected)
        Qmscom::SetPictureMute(0);
    // Tested apart from the result, so that a connection left open by a failed attempt is closed
    // too.
    if (Qmscom::ProjectorConnected)
        Qmsglobal::CloseProjector();
    Qmsglobal::EndBusy(this);
    InitThinGrid();
    Redraw();
}

void frmImage::InitThinGrid()
{
    Qmsglobal::ResetThinGridMarkerState();
    Qmsglobal::BuildStepVisibleGrid();
}

void frmImage::Redraw()
{
    // This only asks for a repaint. Several requests before the event loop runs again become one,
    // so callers may repeat it freely.
    picSub->update();
}

// The sender interface registered in Load ends here. toMemory is passed by reference, so the
// caller sees any change made to it.
bool frmImage::SendCorrectionData(qint16& toMemory)
{
    return QmscomProc::SendCorrectionData(toMemory);
}

// This and the marker and grid methods after it hand their arguments to Qmsmarker and return its
// result unchanged; the logic and its state live there.
qint32 frmImage::MarkerModeON_Func()
{
    return Qmsmarker::MarkerModeON_Func();
}
qint32 frmImage::MarkerModeOFF_Func()
{
    return Qmsmarker::MarkerModeOFF_Func();
}
qint32 frmImage::MarkerColor_Func()
{
    return Qmsmarker::MarkerColor_Func();
}
qint32 frmImage::MarkerType1Draw_Func(qint16 id, qint16 x, qint16 y)
{
    return Qmsmarker::MarkerType1Draw_Func(id, x, y);
}
qint32 frmImage::MarkerType2Draw_Func(const QByteArray& data, qint32 byteCount, qint32 pointCount)
{
    return Qmsmarker::MarkerType2Draw_Func(data, byteCount, pointCount);
}
qint32 frmImage::MarkerRetry(const QByteArray& data, qint32 byteCount, qint32 pointCount)
{
    return Qmsmarker::MarkerRetry(data, byteCount, pointCount);
}
qint32 frmImage::MarkerType2Delete_Func(bool forced)
{
    return Qmsmarker::MarkerType2Delete_Func(forced);
}
qint32 frmImage::GridDrawX_Func()
{
    return Qmsmarker::GridDrawX_Func();
}
qint32 frmImage::GridDrawY_Func()
{
    return Qmsmarker::GridDrawY_Func();
}
qint32 frmImage::GridDrawXRetry()
{
    return Qmsmarker::GridDrawXRetry();
}
qint32 frmImage::GridDrawYRetry()
{
    return Qmsmarker::GridDrawYRetry();
}
qint32 frmImage::GridDelete_Func()
{
    return Qmsmarker::GridDelete_Func();
}
void frmImage::BeginBusy()
{
    Qmsglobal::BeginBusy(this);
}
void frmImage::EndBusy()
{
    Qmsglobal::EndBusy(this);
}

// Both closeEvent and HostDestroyedWindow lead here, and the start procedure calls it once more
// after the event loop. The text module is freed last, because the projector steps before it can
// still report failures that need texts.
void frmImage::Unload()
{
    if (m_Unloaded)
        return;
    // Set before the work starts, so a call that arrives while a step below is still running
    // returns at once.
    m_Unloaded = true;
    ToolSettings& s = Qmsglobal::Settings;
    // 1. Placement, resolution and settings of the first instance.
    if (!m_pInstance || m_pInstance->IsFirst()) {
        // Placements are stored in twips, not pixels: at 15 twips per pixel a window at x = 100 is
        // saved as 1500.
        const double tx = Qmsglobal::TwipsPerPixelX();
        const double ty = Qmsglobal::TwipsPerPixelY();
        auto placement = [&]() {
            Qmsglobal::FormPlacement form;
            // Maximized is tested first, so it wins when both states are set.
            form.WindowState = isMaximized() ? 2 : (isMinimized() ? 1 : 0);
            // For a maximized or minimized window this is the rectangle it returns to, so its
            // normal size is what gets saved. The current geometry steps in when there is no valid
            // one.
            const QRect frame = normalGeometry().isValid() ? normalGeometry() : geometry();
            form.Left = frame.x() * tx;
            form.Top = frame.y() * ty;
            form.Width = frame.width() * tx;
            form.Height = frame.height() * ty;
            return form;
        };
        Qmsglobal::StoreWindowPlacement(placement(), true);
        // The second record has the same rectangle but always state 0, so a maximized window is
        // stored once with 2 and once with 0.
        Qmsglobal::FormPlacement normal = placement();
        normal.WindowState = 0;
        Qmsglobal::StoreWindowPlacement(normal, false);
        const int index = Profile::FindModel(s.ModelCode);
        // With an unknown model the saved ResolutionID stays as it is.
        if (index >= 0) {
            const ModelProfile& model = Profile::ModelTable.Entries.at(index);
            // These are copies, so whatever ModelGrid does to them leaves the resolution in the
            // settings alone.
            qint32 width = s.ResolutionX, height = s.ResolutionY;
            qint16 gridH = 0, gridV = 0;
            QmscomProc::ModelGrid(model.GeometricType, index, width, height, gridH, gridV);
            const qint32 id = Qmsglobal::ResolutionList.GetResolutionID(model.GeometricType, width,
                                                                        height, gridH, gridV);
            // A negative id means the list has no such resolution; the old id is then kept.
            if (id >= 0 && id != s.ResolutionID)
                s.ResolutionID = static_cast<qint16>(id);
        }
        // Comes after the placement and the resolution id, so both are part of what is written.
        inifile::SaveSettings();
    }
    // 2. The file transfer switch of a second LAN port.
    if (!s.IPAddress.isEmpty() && Profile::GetLan2(s.ModelCode) == 1) {
        Qmsglobal::BeginBusy(this);
        // OpenProjector fails at once in demo mode, and the command is then skipped. The answer is
        // not examined, so a projector that does not reply cannot stop the closing.
        if (Qmsglobal::OpenProjector()) {
            QString answer;
            Qmscom::SendTextCommand(QStringLiteral("op cust.wp.send = 0"), answer, 200);
            Qmsglobal::CloseProjector();
        }
        Qmsglobal::EndBusy(this);
    }
    // Marker mode off on the projector when the tool switched it on.
    if (!s.IPAddress.isEmpty())
        Qmsglobal::SwitchMarkerModeOff();
    // The timers stop before the link and the texts go, so that no tick runs into what is released
    // below.
    tmrReceive.stop();
    tmrMarkerWait.stop();
    tmrMarkerDraw.stop();
    // The link's window procedure goes with the window.
    if (m_LinkFilter) {
        // Taken out of the application before it is freed; the null pointer left behind makes the
        // destructor skip its own removal.
        QCoreApplication::instance()->removeNativeEventFilter(
            static_cast<LinkEventFilter*>(m_LinkFilter.get()));
        m_LinkFilter.reset();
    }
    // Stands outside the block above because removing a filter that is not installed does nothing.
    qApp->removeEventFilter(this);
    Qmsglobal::SetLinkWindow(nullptr);
    // 6.
    Qmsresource::FreeTextLibrary();
}

void frmImage::closeEvent(QCloseEvent* event)
{
    // Runs while the window still exists, since Unload reads its state and geometry. The close is
    // always accepted; nothing here can cancel it.
    Unload();
    event->accept();
}

// ---- the link with Lumora ----------------------------------------------

void frmImage::StartLink()
{
    // The messages are registered before the filter that decodes them is installed.
    Qmsglobal::RegisterLinkMessages();
    Qmsglobal::ResetProjectorTable();
    Qmsglobal::SetLinkWindow(this);
    // A repeated call keeps the existing filter; a second one would handle each posted message
    // twice.
    if (!m_LinkFilter) {
        auto filter = std::make_unique<LinkEventFilter>(this);
        // Installing does not pass ownership to Qt, so m_LinkFilter keeps the object alive until
        // Unload or the destructor.
        QCoreApplication::instance()->installNativeEventFilter(filter.get());
        m_LinkFilter = std::move(filter);
        // Installed on the application rather than the window, because eventFilter has to see the
        // events of child widgets and menus too.
        qApp->installEventFilter(this);
    }
}

void frmImage::tmrReceiveExecute()
{
    Qmsglobal::ReceiveExecute(this);
}

void frmImage::ReadAllReset()
{
    // The points are recalculated from the reset values before the redraw; without that step the
    // picture would still show the old ones.
    Qmsglobal::CorrectionData->AllReset();
    Qmsglobal::CorrectionData->CalcAllPoints(false);
    Redraw();
}

void frmImage::ReportCommunicationState()
{
    Qmsglobal::ReportCommunicationState();
}

void frmImage::HostDestroyedWindow()
{
    // Does nothing if the window was already closed. Leaving the event loop then lets the start
    // procedure finish.
    Unload();
    QCoreApplication::exit(0);
}

// Sees the events of the whole application and picks out the window's own. After a mouse release
// the report is put off with a zero timer, so the click's handler runs first and the report
// carries its outcome.
bool frmImage::eventFilter(QObject* watched, QEvent* event)
{
    // The filter also gets objects that are not widgets; the cast gives null for them and they are
    // passed through.
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool mine = widget && (widget->window() == this ||
                                 (qobject_cast<QMenu*>(widget) && isAncestorOf(widget)) ||
                                 widget->parentWidget() == this);
    // The extra window test leaves Escape to dialogs and popup menus, which close themselves with
    // it. Within the main window HandleEscapeKey's answer decides whether the key goes any
    // further.
    if (mine && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && widget->window() == this)
        return Qmsglobal::HandleEscapeKey();
    // The end of a user action: Lumora learns the outcome of the last
    // connection or command.
    if (mine && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, this, [this]() { ReportCommunicationState(); });
    return QMainWindow::eventFilter(watched, event);
}

// ---- the settings and mode dialogs, the test pattern -------------------

void frmImage::ConnectDialogs()
{
    // The lookup gives null for an unknown name, so the names here must match those in BuildMenus
    // exactly.
    QAction* mode = m_Actions.value(QStringLiteral("mnuOptionModeSettings"));
    mode->setEnabled(true);
    connect(mode, &QAction::triggered, this, [this]() {
        Qmsapmode dialog(this);
        dialog.exec();
    });
    QAction* settings = m_Actions.value(QStringLiteral("mnuOptionCommunicationSettings"));
    settings->setEnabled(true);
    connect(settings, &QAction::triggered, this, [this]() { ShowQmssetFrm(1); });
    QAction* about = m_Actions.value(QStringLiteral("mnuHelpAbout"));
    about->setEnabled(true);
    connect(about, &QAction::triggered, this, [this]() {
        Qmsabout box(this);
        box.exec();
    });
    QAction* help = m_Actions.value(QStringLiteral("mnuHelpHelp"));
    help->setEnabled(true);
    // HelpFile is read at the click, not when the connection is made.
    connect(help, &QAction::triggered, this,
            []() { QDesktopServices::openUrl(QUrl::fromLocalFile(Qmsglobal::HelpFile)); });
    QAction* pattern = m_Actions.value(QStringLiteral("mnuTestPattern"));
    pattern->setEnabled(true);
    pattern->setCheckable(true);
    connect(pattern, &QAction::toggled, this, [this](bool on) {
        Qmsglobal::Settings.TestPattern = on ? 1 : 0;
        if (!on) {
            if (m_TestPattern)
                m_TestPattern->hide();
            return;
        }
        // Created at the first switch-on and reused afterwards; switching off merely hides it.
        if (!m_TestPattern)
            m_TestPattern = new Qmsview(this);
        connect(
            m_TestPattern, &Qmsview::MainWindowRequested, this,
            [this]() {
                raise();
                activateWindow();
            },
            Qt::UniqueConnection);
        m_TestPattern->showFullScreen();
        // The full-screen pattern has just covered this window, whose menu is needed to switch it
        // off again.
        raise();
        m_TestPattern->Redraw();
        m_TestPattern->Inidraw();
    });
}

void frmImage::ShowQmssetFrm(qint16 confirm)
{
    // This must be a copy: the dialog changes the global settings, and a reference would compare
    // them with themselves.
    const ToolSettings before = Qmsglobal::Settings;
    Qmsset dialog(this);
    // Any result other than 1 leaves the connection alone.
    if (dialog.ShowDaialog() != 1)
        return;
    const ToolSettings& after = Qmsglobal::Settings;
    // Only these five fields lead to a reconnect. Confirming the dialog with, say, the same
    // address and port does not touch the projector, while a changed LANPort alone does.
    if (before.ConnectDevice != after.ConnectDevice || before.ComPort != after.ComPort ||
        before.ComSpeed != after.ComSpeed || before.IPAddress != after.IPAddress ||
        before.LANPort != after.LANPort)
        ChangePJConnect(confirm);
}
