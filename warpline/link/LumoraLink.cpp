#include "warpline/link/LumoraLink.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QKeyEvent>
#include <QLockFile>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>
#include <vector>

#include "platform/UserFolders.h"
#include "warpline/link/DataFiles.h"
#include "warpline/link/Markers.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/QmsmsgShell.h"
#include "warpline/link/ShellState.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/EditorServices.h"
#include "warpline/model/Profile.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Qmsmsg.h"
#include "warpline/model/SaveCommands.h"
#include "warpline/model/StandLib.h"
#include "warpline/model/UndoRedoLib.h"

namespace winmsg = platform::winmsg;

namespace Qmsglobal {

LinkMessageNumbers LinkMessages;
WindowHandle LumoraWindow = 0;
bool VisibleFlag = false;
WindowHandle ToolWindow = 0;
bool ProjectorFound = false;
qint16 ProjectorCount = 0;
QString ReceivedIpAddress;

namespace {

quint64 g_Secret = 0;
bool g_EscapeCopyPending = false;
bool g_SwitchPending = false; // tmrReceive runs
QPointer<QWidget> g_MainWindow;

struct ProjectorTable
{
    std::array<QString, ProjectorTableSize + 1> address; // entries 1..1000
    // When each entry was last made current (a counter, not a clock).
    std::array<quint64, ProjectorTableSize + 1> lastUse{};
    quint64 uses = 0;
    qint16 current = 1;
};
ProjectorTable g_Table;

void MakeCurrent(int entry)
{
    g_Table.current = qint16(entry);
    g_Table.lastUse[size_t(entry)] = ++g_Table.uses;
    CurrentProjectorSlot = qint16(entry);
}

} // namespace

void SetLinkWindow(QWidget* window)
{
    g_MainWindow = window;
    ToolWindow = window ? WindowHandle(window->winId()) : 0;
}

void RegisterLinkMessages()
{
    LinkMessages.Wrp4 = RegisterMessage(QStringLiteral("WRP4"));
    LinkMessages.VisibleState = RegisterMessage(QStringLiteral("WRP4_VisibleState"));
    LinkMessages.CommunicationState = RegisterMessage(QStringLiteral("WRP4_CommunicationState"));
    LinkMessages.InputChange = RegisterMessage(QStringLiteral("WRP4_InputChange"));
    LinkMessages.PowerOff = RegisterMessage(QStringLiteral("WRP4_PowerOff"));
    LinkMessages.CloseDialog = RegisterMessage(QStringLiteral("WRP4_CloseDialog"));
}

quint32 RegisterMessage(const QString& name)
{
    return winmsg::RegisterMessage(name.toLatin1().constData());
}

bool PostWindowMessage(WindowHandle window, quint32 message, quint32 wParam, quint32 lParam)
{
    return winmsg::PostMessage(window, message, wParam, lParam, ToolWindow, g_Secret);
}

quint64 LinkSecret()
{
    return g_Secret;
}

void SetLinkSecret(quint64 secret)
{
    g_Secret = secret;
}

quint64 ReadLinkSecret(int fd, int waitMs)
{
    if (fd < 0 || isatty(fd))
        return 0;
    QByteArray line;
    QElapsedTimer clock;
    clock.start();
    while (line.size() < 64 && !line.contains('\n')) {
        pollfd ready{fd, POLLIN, 0};
        const int left = int(qMax<qint64>(0, waitMs - clock.elapsed()));
        const int polled = poll(&ready, 1, left);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            break;
        char c = 0;
        const ssize_t n = read(fd, &c, 1);
        if (n <= 0)
            break;
        line += c;
    }
    quint64 secret = 0;
    return winmsg::ParseLinkSecretLine(line, &secret) ? secret : 0;
}

bool AnnounceLinkWindow(int fd)
{
    if (!g_Secret || !ToolWindow || fd < 0)
        return false;
    const QByteArray line = winmsg::WindowAnnouncementLine(ToolWindow);
    return write(fd, line.constData(), size_t(line.size())) == line.size();
}

QString IpNumberToText(quint32 number)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg((number >> 24) & 0xff)
        .arg((number >> 16) & 0xff)
        .arg((number >> 8) & 0xff)
        .arg(number & 0xff);
}

quint32 IpTextToNumber(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return 0;
    quint32 number = 0;
    for (const QString& part : parts) {
        bool ok = false;
        const uint value = part.toUInt(&ok, 10);
        if (!ok || value > 255)
            return 0;
        number = (number << 8) | value;
    }
    return number;
}

void ResetProjectorTable()
{
    g_Table = ProjectorTable();
    ProjectorFound = false;
    ProjectorCount = 0;
}

QString ProjectorTableEntry(int entry)
{
    return entry >= 1 && entry <= ProjectorTableSize ? g_Table.address[size_t(entry)] : QString();
}

qint16 CurrentProjectorEntry()
{
    return g_Table.current;
}

void RegisterProjectorIp(const QString& address)
{
    ProjectorFound = false;
    for (int i = 1; i <= ProjectorTableSize; ++i) {
        if (g_Table.address[size_t(i)] == address && !address.isEmpty()) {
            MakeCurrent(i);
            ProjectorFound = true;
            return;
        }
    }
    for (int i = 1; i <= ProjectorTableSize; ++i) {
        if (g_Table.address[size_t(i)].isEmpty()) {
            g_Table.address[size_t(i)] = address;
            ++ProjectorCount;
            MakeCurrent(i);
            return;
        }
    }
    // Every entry used: the one left longest ago gives way, so that the new
    // projector never inherits the current projector's history.
    int oldest = 0;
    for (int i = 1; i <= ProjectorTableSize; ++i) {
        if (i == g_Table.current)
            continue;
        if (!oldest || g_Table.lastUse[size_t(i)] < g_Table.lastUse[size_t(oldest)])
            oldest = i;
    }
    QFile::remove(WorkFilePath(g_Table.address[size_t(oldest)]));
    g_Table.address[size_t(oldest)] = address;
    UndoRedoLib::History(oldest).ClearData();
    MakeCurrent(oldest);
}

namespace {

// The work folder this run holds. Tools of one user in several sessions
// share the user folder: each takes the first of "temp", "temp-2" ...
// "temp-9" whose lock no running tool holds, so that no start deletes or
// writes the work files another tool switches between. A lock left by an
// ended run is taken over (its process is gone).
struct WorkClaim
{
    bool attempted = false;
    QString toolsFolder;
    QString name;
    std::unique_ptr<QLockFile> lock;
    WorkFolderProblem problem = WorkFolderProblem::None;
};
WorkClaim g_Claim;
constexpr int kWorkFolderSlots = 9;

// The texts of the warning boxes of a run without work files.
constexpr quint32 kAllWorkFoldersHeldText = 522;
constexpr quint32 kWorkFolderNotWritableText = 523;

// A folder or file named in a box, on a line of its own below the text.
QString PathTrail(const QString& path)
{
    return QStringLiteral("\n\n") + QDir::toNativeSeparators(path);
}

QString SlotName(int slot)
{
    return slot == 1 ? QStringLiteral("temp") : QStringLiteral("temp-%1").arg(slot);
}

// The run goes on without work files; the user learns why, and so which
// remedy applies: end another tool, or give the folder back its rights.
void ShowNoWorkFolderBox(WorkFolderProblem problem, const QString& toolsFolder)
{
    Qmsmsg::Box box;
    box.textNumber = problem == WorkFolderProblem::AllHeld ? kAllWorkFoldersHeldText
                                                           : kWorkFolderNotWritableText;
    box.icon = Qmsmsg::Icon::Warning;
    if (!toolsFolder.isEmpty())
        box.trailText = PathTrail(toolsFolder);
    Qmsmsg::ShowBox(box);
}

} // namespace

WorkFolderProblem LastWorkFolderProblem()
{
    return g_Claim.problem;
}

QString ClaimWorkFolder(const QString& toolsFolder)
{
    if (g_Claim.lock && g_Claim.toolsFolder == toolsFolder)
        return g_Claim.name;
    g_Claim = WorkClaim();
    g_Claim.attempted = true;
    g_Claim.toolsFolder = toolsFolder;
    // Held means held by a live process: every lock there and the folder
    // writable. A lock that could not be made, or a stale one that could
    // not be taken over, is the folder's fault, not another tool's.
    bool allHeld = true;
    for (int slot = 1; slot <= kWorkFolderSlots; ++slot) {
        auto lock = std::make_unique<QLockFile>(
            QDir(toolsFolder).filePath(SlotName(slot) + QStringLiteral(".lock")));
        // Held for the whole run: only a lock whose process has ended is
        // stale, never one that is merely old.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            g_Claim.name = SlotName(slot);
            g_Claim.lock = std::move(lock);
            return g_Claim.name;
        }
        allHeld = allHeld && lock->error() == QLockFile::LockFailedError;
    }
    const bool writable = access(QFile::encodeName(toolsFolder).constData(), W_OK | X_OK) == 0;
    g_Claim.problem =
        allHeld && writable ? WorkFolderProblem::AllHeld : WorkFolderProblem::NotWritable;
    if (g_Claim.problem == WorkFolderProblem::AllHeld)
        qWarning("Warpline4: every work folder of %s is held by a running tool; this run keeps no "
                 "work files",
                 qPrintable(toolsFolder));
    else
        qWarning("Warpline4: no work folder of %s can be written; this run keeps no work files",
                 qPrintable(toolsFolder));
    return QString();
}

void ReleaseWorkFolder()
{
    g_Claim = WorkClaim();
}

QString WorkFolder()
{
    const QString tools = platform::ToolsUserFolder();
    // Without a tool folder there is nowhere to keep work: a relative
    // "temp" would land in the program folder.
    if (tools.isEmpty())
        return QString();
    if (!g_Claim.attempted || g_Claim.toolsFolder != tools)
        return QDir(tools).filePath(QStringLiteral("temp"));
    return g_Claim.name.isEmpty() ? QString() : QDir(tools).filePath(g_Claim.name);
}

QString WorkFilePath(const QString& address)
{
    // Only a dotted IPv4 address as the toolkit prints it back names a
    // work file: "010.0.0.2" and "10.0.0.2" are one projector, and a text
    // from a settings file must not reach a path.
    const QHostAddress host(address);
    if (host.protocol() != QAbstractSocket::IPv4Protocol || host.toString() != address)
        return QString();
    if (WorkFolder().isEmpty())
        return QString();
    return QDir(WorkFolder()).filePath(QStringLiteral("temp") + address + QStringLiteral(".wr4"));
}

void DeleteWorkFolder(const QString& toolsFolder)
{
    if (toolsFolder.isEmpty()) {
        // The tool folder could not be made: the data folder cannot be
        // written.
        g_Claim = WorkClaim();
        g_Claim.attempted = true;
        g_Claim.problem = WorkFolderProblem::NotWritable;
        ShowNoWorkFolderBox(g_Claim.problem, QString());
        return;
    }
    if (!QDir::isAbsolutePath(toolsFolder))
        return;
    // Only the folder this run holds: another tool's stays untouched.
    const QString name = ClaimWorkFolder(toolsFolder);
    if (name.isEmpty()) {
        ShowNoWorkFolderBox(g_Claim.problem, toolsFolder);
        return;
    }
    const QString path = QDir(toolsFolder).filePath(name);
    const QFileInfo info(path);
    if (info.isSymLink()) {
        // The link itself goes; what it points to stays.
        QFile::remove(path);
        return;
    }
    // removeRecursively removes links inside without following them.
    StandLib::DeleteFolder(path);
}

qint16 SaveProjectorWork(const QString& address)
{
    if (WorkFilePath(address).isEmpty())
        return 0;
    StandLib::CreateDirectories(StandLib::AddPathSeparator(WorkFolder()));
    const QString userFile = CurrentDataFile;
    const qint16 modified = DataModified;
    QString path = WorkFilePath(address);
    SaveDataFiles(path);
    CurrentDataFile = userFile;
    DataModified = modified;
    return 0;
}

namespace {

// "The file could not be read."
constexpr quint32 kWorkFileUnreadableText = 148;

// The user never chose a work file: while one is read, every box it
// shows names it, after the box's own text.
class NamingPrompt : public Qmsmsg::Prompt
{
public:
    explicit NamingPrompt(const QString& path)
        : m_pInner(Qmsmsg::CurrentPrompt()),
          m_Trail(PathTrail(path))
    {
        Qmsmsg::SetPrompt(this);
    }
    ~NamingPrompt() override { Qmsmsg::SetPrompt(m_pInner); }
    NamingPrompt(const NamingPrompt&) = delete;
    NamingPrompt& operator=(const NamingPrompt&) = delete;

    Qmsmsg::Answer Show(const Qmsmsg::Box& box) override
    {
        if (!m_pInner)
            return box.defaultAnswer;
        Qmsmsg::Box named = box;
        named.trailText += m_Trail;
        return m_pInner->Show(named);
    }
    QString ShowFileDialog(Qmsmsg::FileDialogKind kind, Qmsmsg::FileDialogControl& control) override
    {
        return m_pInner ? m_pInner->ShowFileDialog(kind, control) : QString();
    }
    QString Text(quint32 textNumber) const override
    {
        return m_pInner ? m_pInner->Text(textNumber) : QString();
    }

private:
    Qmsmsg::Prompt* m_pInner;
    QString m_Trail;
};

} // namespace

qint16 LoadProjectorWork(const QString& address)
{
    const QString path = WorkFilePath(address);
    if (!path.isEmpty())
        StandLib::CreateDirectories(StandLib::AddPathSeparator(WorkFolder()));
    if (!path.isEmpty() && QFile::exists(path)) {
        const QString userFile = CurrentDataFile;
        const qint32 entry = ResolutionList.CurrentID();
        qint32 result = 0;
        {
            const NamingPrompt naming(path);
            const int shown = Qmsmsg::ShownBoxCount();
            result = QmscomProc::OpenDataFilePath(path);
            // Every failed read says so, also one that no step below
            // reported.
            if (result < 0 && Qmsmsg::ShownBoxCount() == shown)
                Qmsmsg::ShowErrorText(kWorkFileUnreadableText);
        }
        if (result < 0) {
            // A work file that cannot be read gives this projector the
            // reset correction of its own entry, never what the editor
            // held before: that is another projector's correction. The
            // file stays as it is.
            ApplyProjectorResolution(entry);
            frmImage().ReadAllReset();
            frmImage().UpDatefrmImage();
        }
        CurrentDataFile = userFile;
    } else {
        frmImage().ReadAllReset();
    }
    return 0;
}

namespace {

void LeaveMarkerMode()
{
    Settings.MarkerDisplay = 0;
    Settings.GridLineDisplay = 0;
    MarkerModeOn = false;
    LastMarkerColor = -1;
}

void CloseOpenMessageBox()
{
    QWidget* modal = QApplication::activeModalWidget();
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            box = qobject_cast<QMessageBox*>(widget);
            if (box && box->isVisible())
                break;
            box = nullptr;
        }
    }
    if (!box)
        return;
    // The Escape the box would have had from the user: a box without a way
    // out by Escape stays open, as it would for the user's key.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &press);
}

} // namespace

bool MainWindowProc(const winmsg::Message& message)
{
    if (!message.message || (ToolWindow && message.window != ToolWindow))
        return false;
    const bool linkMessage =
        message.message == LinkMessages.Wrp4 || message.message == LinkMessages.VisibleState ||
        message.message == LinkMessages.InputChange || message.message == LinkMessages.PowerOff ||
        message.message == LinkMessages.CloseDialog;
    if (!linkMessage)
        return false;
    // Only the Lumora that started the tool knows the secret; without one
    // (started by a user) nothing is Lumora's.
    if (!g_Secret || message.secret != g_Secret)
        return true;
    EditorServices& editor = frmImage();
    if (message.message == LinkMessages.Wrp4) {
        // The sender is proven by the secret; lParam only names where the
        // state reports go. A demo Lumora names none: its addresses are
        // made up, so the tool then works as in its own demo mode and
        // never opens a connection to them.
        LumoraWindow = message.lParam;
        LinkDemo = message.lParam == 0;
        editor.HideTooltip();
        const QString address = message.wParam ? IpNumberToText(message.wParam) : QString();
        if (g_SwitchPending) {
            // The switch already waiting takes the newest address.
            ReceivedIpAddress = address;
            editor.SetReceiveIpAddress(address);
        } else if (address != Settings.IPAddress) {
            ReceivedIpAddress = address;
            editor.SetReceiveIpAddress(address);
            editor.AllbuttonDisable();
            editor.UpdateButtonImage();
            editor.Redraw();
            g_SwitchPending = true;
            editor.SetReceiveTimer(true);
        } else {
            editor.SetWindowEnabled(!address.isEmpty());
        }
        editor.PostButtonUpdate();
        return true;
    }
    if (message.message == LinkMessages.VisibleState) {
        if (message.wParam == 1) {
            VisibleFlag = true;
        } else if (message.wParam == 0) {
            VisibleFlag = false;
            winmsg::SetInputFocus(LumoraWindow);
        }
        return true;
    }
    if (message.message == LinkMessages.InputChange || message.message == LinkMessages.PowerOff) {
        // The projector has left marker mode by itself; nothing is sent.
        LeaveMarkerMode();
        if (editor.IsWindowEnabled()) {
            editor.PostButtonUpdate();
            editor.Redraw();
        }
        return true;
    }
    if (message.message == LinkMessages.CloseDialog) {
        CloseOpenMessageBox();
        return true;
    }
    return false;
}

bool HandleEscapeKey()
{
    if (g_EscapeCopyPending) {
        // Our own injected copy goes on to the window's key handling, and
        // is not injected again, or one key would repeat forever.
        g_EscapeCopyPending = false;
        return false;
    }
    // Without a display to inject into, the key itself goes on.
    if (!winmsg::InjectKey(winmsg::kKeysymEscape))
        return false;
    g_EscapeCopyPending = true;
    return true;
}

void ReceiveTimerTick(QWidget* form)
{
    if (BusyCount != 0 || !VisibleFlag)
        return;
    BeginBusy(form);
    if (BusyCount == 1)
        ReceiveExecute(form);
    EndBusy(form);
}

void ReceiveExecute(QWidget* form)
{
    EditorServices& editor = frmImage();
    const QString newAddress = ReceivedIpAddress;
    const QString oldAddress = Settings.IPAddress;
    if (newAddress != oldAddress) {
        if (!oldAddress.isEmpty() && Profile::GetLan2(Settings.ModelCode) == 1) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (OpenProjector()) {
                QString answer;
                Qmscom::SendTextCommand(QStringLiteral("op cust.wp.send = 0"), answer, 200);
                Settings.Lan2Address.clear();
                Settings.Lan2SubnetMask.clear();
            }
            CloseProjector();
            QApplication::restoreOverrideCursor();
        }
        Settings.ModelCode = 0;
        if (!newAddress.isEmpty()) {
            editor.customGrid_Save();
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (MarkerModeOn) {
                if (OpenProjector()) {
                    editor.SetMarkerWaitTimer(false);
                    editor.SetMarkerDrawTimer(false);
                    Qmsmarker::MarkerModeOFF_Func();
                }
                CloseProjector();
                LeaveMarkerMode();
            }
            Settings.IPAddress = newAddress;
            // The work of the projector being left is kept; with no
            // projector there was none (it was saved on leaving the last).
            if (!oldAddress.isEmpty())
                SaveProjectorWork(oldAddress);
            editor.ChangePJConnect(0);
            RegisterProjectorIp(newAddress);
            if (ProjectorFound)
                LoadProjectorWork(newAddress);
            else
                editor.ReadAllReset();
            QApplication::restoreOverrideCursor();
            editor.HidePanels();
            editor.ShowCorrectionView();
            editor.SetCorrectionViewEnabled(true);
            editor.SetWindowEnabled(true);
        } else {
            // Leaving for no projector keeps the work of the one left, as
            // any other switch does.
            editor.SetWindowEnabled(false);
            Settings.IPAddress.clear();
            SaveProjectorWork(oldAddress);
        }
    } else if (!newAddress.isEmpty()) {
        editor.SetWindowEnabled(true);
    }
    Q_UNUSED(form);
    editor.PostButtonUpdate();
    // A "WRP4" that came while the switch waited for a projector names the
    // projector now selected: the next tick switches to it.
    if (ReceivedIpAddress != Settings.IPAddress)
        return;
    g_SwitchPending = false;
    editor.SetReceiveTimer(false);
}

void ReportCommunicationState()
{
    const qint16 state = Qmsmsg::PendingCommState;
    Qmsmsg::PendingCommState = 0;
    if (state == 0 || !LumoraWindow)
        return;
    PostWindowMessage(LumoraWindow, LinkMessages.CommunicationState,
                      IpTextToNumber(Settings.IPAddress), state == 1 ? 0 : 1);
}

void ResetLink()
{
    LinkMessages = LinkMessageNumbers();
    LumoraWindow = 0;
    VisibleFlag = false;
    ToolWindow = 0;
    ReceivedIpAddress.clear();
    g_Secret = 0;
    g_EscapeCopyPending = false;
    g_SwitchPending = false;
    LinkDemo = false;
    g_MainWindow = nullptr;
    ResetProjectorTable();
}

} // namespace Qmsglobal
