// Update notices, the coalesced refresh, the timers' slots and the error
// reports.
//
// Completion and error notices arm two single-shot timers: the update
// delay restarts with every notice, the mid-flow timer only when a burst
// begins, so a burst is refreshed one second after its last notice and at
// least every five seconds while it lasts. The immediate refreshes
// (transport state, errors, the request layer's notices in demo mode, one
// per target inside one call) are collected and run once at the next turn
// of the event loop.

#include "app/LumoraMainWindow.h"

#include "app/ButtonAreaWidget.h"
#include "app/MainAreaWidget.h"
#include "app/ProjectorSelectAreaWidget.h"
#include "autoadjust/ControlAreaWidget.h"
#include "base/DebugLog.h"
#include "base/ExceptionLog.h"
#include "base/MsecTick.h"
#include "core/DeviceAccess.h"
#include "core/TransportLog.h"
#include "listedit/DialogProjectorListEdit.h"
#include "model/ProjectorData.h"
#include "platform/Clock.h"
#include "requests/DataFunctions.h"
#include "store/LumoraData.h"
#include "widgets/Prompt.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMutexLocker>
#include <QNetworkProxy>
#include <QTimer>

#include <exception>

namespace {

// Device and request notices are turned here into view refreshes along two paths. Completions,
// errors of known targets and communication states go through f_OnCheckTimerUpdate; whichever
// timer expires first stops the other and runs f_OnUpdateTimingProc, which also saves the layout
// list. Immediate requests go through f_ScheduleViews, which merges their view masks for
// f_RunScheduledViews. Both paths end in f_RefreshViews, which does nothing until the user
// interface exists and the profile is loaded. Device errors go only to the transport log, and the
// last slots serve delayed refreshes and fit the areas to the window.
const char* const kTimeFormat = "yyyy/MM/dd HH:mm:ss.zzz";

// Returns the array by value, so a caller may use its constData() only within the same statement.
// Local 8-bit text is what the "%s" of the log calls takes.
QByteArray Now()
{
    return QDateTime::currentDateTime().toString(QLatin1String(kTimeFormat)).toLocal8Bit();
}

// The texts of the device access's socket error codes: -1000 - n for the
// socket error n, -1099 for any other.
QString SocketErrorText(int code)
{
    // The position in this table is the error number, in the order of
    // QAbstractSocket::SocketError. A text inserted or removed in the middle would shift the
    // meaning of all the codes after it.
    static const char* const kTexts[] = {
        "The connection was refused by the peer (or timed out).",
        "The remote host closed the connection. Note that the client socket (i.e., this socket) "
        "will be closed after the remote close notification has been sent.",
        "The host address was not found.",
        "The socket operation failed because the application lacked the required privileges.",
        "The local system ran out of resources (e.g., too many sockets).",
        "The socket operation timed out.",
        "The datagram was larger than the operating system's limit (which can be as low as 8192 "
        "bytes).",
        "An error occurred with the network (e.g., the network cable was accidentally plugged "
        "out).",
        "The address specified to QUdpSocket::bind() is already in use and was set to be "
        "exclusive.",
        "The address specified to QUdpSocket::bind() does not belong to the host.",
        "The requested socket operation is not supported by the local operating system (e.g., "
        "lack of IPv6 support).",
        "Used by QAbstractSocketEngine only, The last operation attempted has not finished yet "
        "(still in progress in the background).",
        "The socket is using a proxy, and the proxy requires authentication.",
        "The SSL/TLS handshake failed, so the connection was closed (only used in QSslSocket)",
        "Could not contact the proxy server because the connection to that server was denied",
        "The connection to the proxy server was closed unexpectedly (before the connection to "
        "the final peer was established)",
        "The connection to the proxy server timed out or the proxy server stopped responding in "
        "the authentication phase.",
        "The proxy address set with setProxy() (or the application proxy) was not found.",
        "The connection negotiation with the proxy server because the response from the proxy "
        "server could not be understood.",
        "An operation was attempted while the socket was in a state that did not permit it.",
        "The SSL library being used reported an internal error. This is probably the result of a "
        "bad installation or misconfiguration of the library.",
        "Invalid data (certificate, key, cypher, etc.) was provided and its use resulted in an "
        "error in the SSL library.",
        "A temporary error occurred (e.g., operation would block and socket is non-blocking).",
    };
    constexpr int kCount = int(sizeof(kTexts) / sizeof(kTexts[0]));
    // Has to be tested by itself: -1099 would give n = 99, which lies beyond the table and would
    // return an empty text.
    if (code == -1099)
        return QStringLiteral("An unidentified error occurred.");
    // The code -1000 gives n = 0, the refused connection, and -1005 gives n = 5, the timeout. A
    // code above -1000, such as 0, gives a negative n, so both bounds are needed; whatever falls
    // outside yields a null string.
    const int n = -1000 - code;
    if (n >= 0 && n < kCount)
        return QString::fromLatin1(kTexts[n]);
    return QString();
}

// Type, host, port, user and an empty field for the password, each with
// its ",": the password is never written.
QString ProxyFields(const QNetworkProxy& proxy)
{
    // An HTTP proxy "proxy" on port 8080 with the user "op" gives "3,proxy,8080,op,,". The
    // trailing comma lets OnDeviceError append a second proxy directly behind the first.
    return QString::number(int(proxy.type())) + QLatin1Char(',') + proxy.hostName() +
           QLatin1Char(',') + QString::number(proxy.port()) + QLatin1Char(',') + proxy.user() +
           QLatin1Char(',') + QLatin1Char(',');
}

} // namespace

// Completion notice of one request. Only a target that is still in the data arms the timers; an
// unknown one is logged and causes no refresh.
void LumoraMainWindow::OnReceiveUpdateTiming(int cmd, int from, int act, int target)
{
    static const QByteArray frame(81, '#');
    LUMORA_DEBUG("%s", frame.constData());
    LUMORA_DEBUG("[%s] LumoraMain::OnReceiveUpdateTiming cmd[%d] from[%d] act[%d] target[%d]\n",
                 Now().constData(), cmd, from, act, target);
    LUMORA_DEBUG("%s", frame.constData());
    if (m_LumoraData && m_LumoraData->GetProjector(target))
        f_OnCheckTimerUpdate();
    else
        LUMORA_DEBUG("LumoraMain::OnReceiveUpdateTiming target not found[%d]", target);
}

// Error notice of one request. A known target arms the timers as a completion does, which brings
// the full refresh and the layout save later; the three views scheduled at the end are refreshed
// for an unknown target too.
void LumoraMainWindow::OnReceiveUpdateError(QString msg, QString strTarget, int code, int cmd,
                                            int from, int act, int target)
{
    static const QByteArray frame(81, '#');
    LUMORA_DEBUG("%s", frame.constData());
    LUMORA_DEBUG("[%s] LumoraMain::OnReceiveUpdateError msg[%s], strTarget[%s], code[%d], cmd[%d], "
                 "from[%d], act[%d], target[%d]\n",
                 Now().constData(), msg.toLocal8Bit().constData(),
                 strTarget.toLocal8Bit().constData(), code, cmd, from, act, target);
    LUMORA_DEBUG("%s", frame.constData());
    if (m_LumoraData && m_LumoraData->GetProjector(target))
        f_OnCheckTimerUpdate();
    // The list pane shows the failure from the record's outcome fields.
    f_ScheduleViews(ViewListPane | ViewControl | ViewMain);
}

// Arms both timers for one notice. With a notice every half second the delay timer is pushed back
// each time and does not expire, while the mid-flow timer keeps its first start and fires after
// five seconds. Its slot stops the delay timer, so the next notice finds both inactive and begins
// a new burst.
void LumoraMainWindow::f_OnCheckTimerUpdate()
{
    LUMORA_DEBUG("LumoraMain::f_OnCheckTimerUpdate");
    if (!m_UpdateDelayTimer || !m_MidFlowTimer)
        return;
    // The first successful pass returns from inside the loop, so the prompt below is reached only
    // after ten failed attempts.
    for (int attempt = 1; attempt <= 10; ++attempt) {
        try {
            // Must be tested before the delay timer is started below, since afterwards that timer
            // would look active even at the beginning of a burst. Restarting the mid-flow timer on
            // every notice would remove the upper limit on the wait.
            if (!m_UpdateDelayTimer->isActive() || !m_MidFlowTimer->isActive()) {
                QMutexLocker lock(&m_MidFlowMutex);
                m_MidFlowTimer->start();
            }
            {
                QMutexLocker lock(&m_UpdateDelayMutex);
                m_UpdateDelayTimer->start();
            }
            return;
        } catch (const std::exception& caught) {
            LUMORA_DEBUG("%d : %s", attempt, caught.what());
        } catch (...) {
            LUMORA_DEBUG("%d : %s", attempt, "unknown exception");
        }
    }
    const QString title = QCoreApplication::translate("QObject", "LumoraMsgTitle");
    f_PromptCritical(this, title, tr("MsgUnknownError"));
}

// The burst has gone quiet. The mid-flow timer is stopped first, otherwise it would fire later for
// a burst already handled. Its mutex is released before m_UpdateMutex is taken, so the two are not
// held together.
void LumoraMainWindow::OnTimerUpdateDelay()
{
    if (m_MidFlowTimer) {
        QMutexLocker lock(&m_MidFlowMutex);
        m_MidFlowTimer->stop();
    }
    QMutexLocker lock(&m_UpdateMutex);
    f_OnUpdateTimingProc();
}

// The burst is still running at its time limit. Stopping the delay timer prevents a second refresh
// for the same notices and makes the next notice start both timers again.
void LumoraMainWindow::OnTimerUpdateMidFlow()
{
    if (m_UpdateDelayTimer) {
        QMutexLocker lock(&m_UpdateDelayMutex);
        m_UpdateDelayTimer->stop();
    }
    QMutexLocker lock(&m_UpdateMutex);
    f_OnUpdateTimingProc();
}

// Runs with m_UpdateMutex held by either timer slot and takes m_DataMutex inside it; code needing
// both must keep that order. The inner try keeps a failed save from skipping the second refresh. A
// complete run with the profile loaded adds two to m_ViewRefreshCount.
void LumoraMainWindow::f_OnUpdateTimingProc()
{
    LUMORA_DEBUG("LumoraMain::f_OnUpdateTimingProc");
    try {
        f_RefreshViews(ViewAll);
        if (m_LumoraData) {
            try {
                QElapsedTimer clock;
                // Started before the lock, so the time added to m_LayoutSaveNs includes waiting
                // for m_DataMutex. A save that throws changes neither the count nor the time.
                clock.start();
                QMutexLocker lock(&m_LumoraData->m_DataMutex);
                f_SaveLayoutList();
                ++m_LayoutSaveCount;
                m_LayoutSaveNs += clock.nsecsElapsed();
            } LUMORA_CATCH_AND_LOG
        }
        f_RefreshViews(ViewAll);
    } LUMORA_CATCH_AND_LOG
}

void LumoraMainWindow::UpdateAllView()
{
    // The request layer's notices of a locally completed command come one
    // per target inside one call: they share one refresh.
    if (m_DataThread && sender() == m_DataThread) {
        f_ScheduleViews(ViewAll);
        return;
    }
    f_RefreshViews(ViewAll);
}

// Refreshes the views whose bits are set, in a fixed order. An exception from one of them is
// logged and skips the views after it as well as the counters.
void LumoraMainWindow::f_RefreshViews(int views)
{
    if (!m_Ui || !m_bProfileLoaded)
        return;
    try {
        if (views & ViewListPane) {
            if (ProjectorSelectAreaWidget* pane = ProjectorSelectArea())
                pane->UpdateView();
        }
        if (views & ViewMain) {
            if (MainAreaWidget* area = MainArea())
                area->UpdateView();
        }
        if (views & ViewControl) {
            if (ControlAreaWidget* area = ControlArea())
                area->UpdateView();
        }
        // The editor is refreshed only while it is visible.
        if ((views & ViewEditor) && m_ProjectorListEdit && m_ProjectorListEdit->isVisible())
            m_ProjectorListEdit->UpdateView();
        // The counters look for exact masks, so a mixed mask such as the one from
        // OnReceiveUpdateError is refreshed but counted in neither.
        if (views == ViewAll)
            ++m_ViewRefreshCount;
        else if (views == (ViewListPane | ViewEditor))
            ++m_ListPaneRefreshCount;
    } LUMORA_CATCH_AND_LOG
}

// Adds the views to the pending mask and arms one run, however many calls come before it. The mask
// and the flag have no lock, so this must be called on the window's thread. Passing the window as
// context drops the pending run if the window is destroyed first.
void LumoraMainWindow::f_ScheduleViews(int views)
{
    m_ScheduledViews |= views;
    if (m_ViewsScheduled)
        return;
    m_ViewsScheduled = true;
    QTimer::singleShot(0, this, &LumoraMainWindow::f_RunScheduledViews);
}

void LumoraMainWindow::f_RunScheduledViews()
{
    // The mask is copied and both members are cleared before the refresh. A request made while the
    // views update then arms a new run; clearing afterwards would lose it.
    const int views = m_ScheduledViews;
    m_ScheduledViews = 0;
    m_ViewsScheduled = false;
    f_RefreshViews(views);
}

// The open state is looked up for the log only; the list pane and the editor are scheduled whether
// the connection began or ended.
void LumoraMainWindow::OnTransportStateUpdate(int target)
{
    static const QByteArray frame(56, '+');
    LUMORA_DEBUG("%s", frame.constData());
    LUMORA_DEBUG("[%s] LumoraMain::OnTransportStateUpdate target[%d]\n", Now().constData(), target);
    LUMORA_DEBUG("%s", frame.constData());
    const bool open = m_LumoraData && m_LumoraData->m_DeviceAccess &&
                      m_LumoraData->m_DeviceAccess->IsSocketOpen(target);
    LUMORA_DEBUG("LumoraMain::OnTransportStateUpdate Connect[%s]", open ? "START" : "END");
    f_ScheduleViews(ViewListPane | ViewEditor);
}

// Writes one line holding the target's own proxy, the application proxy, the code and its text.
// Without a log it does nothing, and for a code unknown to SocketErrorText the line ends after
// "):".
void LumoraMainWindow::OnDeviceError(QDateTime time, QString target, int code, int targetId)
{
    try {
        CTransportLog* log = m_DataThread ? m_DataThread->GetTransportLog() : nullptr;
        if (!log)
            return;
        // Stays a default-constructed proxy when there is no device access, so the line keeps the
        // same number of fields.
        QNetworkProxy portProxy;
        if (m_LumoraData && m_LumoraData->m_DeviceAccess)
            portProxy = m_LumoraData->m_DeviceAccess->GetProxy(targetId);
        const QString line = QStringLiteral("Proxy(") + ProxyFields(portProxy) +
                             ProxyFields(QNetworkProxy::applicationProxy()) +
                             QStringLiteral(") Code(") + QString::number(code) +
                             QStringLiteral("):") + SocketErrorText(code);
        log->AddFreeLog(time, target, line, targetId);
    } LUMORA_CATCH_AND_LOG
}

void LumoraMainWindow::OnWrp4CommunicationStateReceived(QHostAddress address, int state)
{
    try {
        if (!m_LumoraData || !m_LumoraData->m_ProjectorMap)
            return;
        const QString text = address.toString();
        for (CProjectorData* record : *m_LumoraData->m_ProjectorMap) {
            // Addresses are compared as text, so m_Address must be written the way
            // QHostAddress::toString() writes it. Null entries are skipped.
            if (!record || record->m_Address != text)
                continue;
            // The state sets three outcome fields together: state 1, for example, gives kind 2,
            // outcome 2 and code -301. Any other state leaves the record unchanged but still arms
            // the timers below.
            switch (state) {
            case 0:
                record->m_ResultKind = 1;
                record->m_SequenceOutcome = 1;
                record->m_ResultCode = 0;
                break;
            case 1:
                record->m_ResultKind = 2;
                record->m_SequenceOutcome = 2;
                record->m_ResultCode = -301;
                break;
            case 2:
                record->m_ResultKind = 3;
                record->m_SequenceOutcome = 3;
                record->m_ResultCode = -100;
                break;
            default: break;
            }
            f_OnCheckTimerUpdate();
            // Only the first record with the address is updated, and an address without a record
            // changes nothing.
            return;
        }
    } LUMORA_CATCH_AND_LOG
}

void LumoraMainWindow::OnTmrUpdateAllProjectors_Tick()
{
    if (m_LumoraData)
        f_RefreshAllProjectors(m_LumoraData->m_ProjectorMap, nullptr);
}

void LumoraMainWindow::OnTimerDelayRequest()
{
    try {
        // Served in the order queued: every entry that is due goes now,
        // the first one that is not yet due sets the next wait.
        const qint64 now = f_GetMsecTick();
        // The tick is read once, before the loop. With entries due at 100 and 250 and a tick of
        // 210, the first is served and the second ends the loop.
        while (!m_DelayedRefreshes.isEmpty() && m_DelayedRefreshes.first().due <= now) {
            // The entry leaves the queue before its refresh runs, so the queue no longer holds a
            // list that is about to be deleted. The entry owns its targets, and
            // f_RefreshProjectors must not keep the pointer after it returns.
            const CDelayedRefresh entry = m_DelayedRefreshes.takeFirst();
            f_RefreshProjectors(entry.targets, nullptr);
            delete entry.targets;
        }
        // A timer that is already running is left alone, so its wait is not begun again.
        if (m_DelayRequestTimer && !m_DelayRequestTimer->isActive())
            f_StartDelayTimer();
    } LUMORA_CATCH_AND_LOG
}

// Fits the four areas to the window with the timer stopped, then starts it again, even when an
// area is missing and the layout was skipped. The mutex covers just the stop and the start, not
// the resizing between them.
void LumoraMainWindow::OnTimerResizeEnd()
{
    if (!m_Ui || !m_ResizeTimer)
        return;
    {
        QMutexLocker lock(&m_ResizeMutex);
        m_ResizeTimer->stop();
    }
    ProjectorSelectAreaWidget* pane = ProjectorSelectArea();
    ButtonAreaWidget* buttons = ButtonArea();
    MainAreaWidget* mainArea = MainArea();
    ControlAreaWidget* control = ControlArea();
    if (pane && buttons && mainArea && control) {
        const int w = width();
        const int h = height();
        // The pane's width and the heights of the buttons and the control area are kept as they
        // are; everything else follows from them. A window of 1000 by 700 with s = 200, b = 60 and
        // c = 100 gives a pane height of 696, a width of 796 for the other areas and a main area
        // height of 536.
        const int s = pane->width();
        const int b = buttons->height();
        const int c = control->height();
        if (QWidget* central = centralWidget()) {
            if (central->size() != QSize(w, h))
                central->resize(w, h);
        }
        if (pane->height() != h - 4)
            pane->resize(s, h - 4);
        if (buttons->width() != w - s - 4)
            buttons->resize(w - s - 4, b);
        if (control->width() != w - s - 4)
            control->resize(w - s - 4, c);
        const QSize mainSize(w - s - 4, h - b - c - 4);
        if (mainArea->size() != mainSize)
            mainArea->resize(mainSize);
    }
    QMutexLocker lock(&m_ResizeMutex);
    m_ResizeTimer->start();
}
