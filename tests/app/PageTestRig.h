#pragma once

// The rig of the adjustment-page tests: Lumora's main window as the program
// builds it (data store, request layer, command engine, main area with its
// six pages), its pages wired to the window's request slots exactly as the
// main area wires them, and simulated projectors (tests/support/pjsim) on
// 127.0.0.1 at free ports behind the engine, with short transport timers.
// In demo mode the window's own sixteen demo projectors stand in for the
// simulators.
//
// Use, one rig per test function (create it in init(), reset it in
// cleanup()):
//
//     pagetest::PageTestRig rig;                   // or PageTestRig(true): demo
//     QVERIFY(rig.IsReady());
//     const int id = rig.AddProjector();           // pjsim, read once (command 1)
//     rig.SimState(id).gains[0x0000] = {100, 0, 50, 40, 2};
//     QVERIFY(rig.Refresh({id}));                  // command 1, wait, UpdateView
//     rig.SelectProjectors({id});                  // selection and laid-out list
//     auto* page = rig.Page<PictureTabWidget>();   // the main area's page
//     ... act on the page's controls ...
//     QVERIFY(rig.WaitForIdle());                  // every request answered
//     QCOMPARE(rig.SimState(id).gains.value(0x0000).current, 30);
//
// Every request the window hands to the request layer is recorded as well
// (Sent()), so a test can check what the page asked for without reading
// frames. Waits run the event loop without pauses and end on conditions,
// with generous limits; nothing depends on wall-clock timing.
//
// Link: lumora_app pjsim lumora_test_support. Include path: tests/support
// (through lumora_test_support) and tests/ for "../store/LayoutTestSupport.h".

#include <QtTest>

#include <QEventLoop>
#include <QLoggingCategory>
#include <QMap>
#include <QMutexLocker>
#include <QNetworkProxy>
#include <QTimer>

#include <array>
#include <functional>
#include <map>
#include <memory>

#include "../store/LayoutTestSupport.h"
#include "ScriptedPrompt.h"
#include "StoreTestSupport.h"

#include "app/LumoraMainWindow.h"
#include "app/MainAreaWidget.h"
#include "core/CommandFunctions.h"
#include "core/DeviceAccess.h"
#include "model/ProjectorData.h"
#include "pages/LumoraSubWidget.h"
#include "pjsim/Projector.h"
#include "store/ListSelectionInfo.h"
#include "store/LumoraData.h"

namespace pagetest {

// How long a test waits for a whole auto-adjust run through the real
// engine and simulators to end: a scene run takes some 20 s in the normal
// build, several times that in the sanitizer build on two cores.
const int kRunEndWaitMs = 480000;

// Reply wait, byte gap, idle close and connect time-out of the device
// access; how long a wait lasts at most. Short enough to keep a test
// quick, long enough that a loaded machine running the sanitizer build
// never turns a slow answer into a time-out.
const int kReceiveMs = 3000;
const int kFrameMs = 1500;
const int kDisconnectMs = 2000;
const int kConnectMs = 2000;
const int kWaitMs = 15000;

// Model codes a simulated projector reports, byte 1 to byte 4, of the
// models of the shipped Profile.ini (data/Profile.ini).
using Model = std::array<quint8, 4>;
namespace models {
// Entry model: picture gains only, no light adjust, preset or white balance.
const Model kE200 = {{0x13, 0x00, 0x10, 0xFF}};
// Light adjust, preset, gamma correction, white balance; no gamma settings,
// no picture management.
const Model kB500 = {{0x15, 0x00, 0x10, 0x01}};
// Every picture function, picture management included; edge blending,
// uniformity and gamma tone.
const Model kU900 = {{0x17, 0x00, 0x10, 0xFF}};
const Model kU950 = {{0x19, 0x00, 0x10, 0xFF}};
} // namespace models

class PageTestRig
{
public:
    // demo: the window starts in demo mode (/DEMO) with its demo projectors;
    // AddProjector is then not to be used.
    // locale, where given ("fr_FR", "ja_JP", ...), chooses the language as
    // the system's locale would, with its translation from the build.
    // debug: the window starts with /DEBUG.
    explicit PageTestRig(bool demo = false, const QString& locale = QString(),
                         bool debug = false)
        : m_Demo(demo)
    {
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        m_Home = std::make_unique<CTestHome>();
        m_Prompt = std::make_unique<CScriptedPrompt>();
        // The pages never need the correction tool; a missing program keeps
        // the main area from starting one should a test show the window.
        CCorrectionToolSetup tool;
        tool.program = m_Home->FilePath(QStringLiteral("no-such-tool"));
        tool.windowWaitMs = 0;
        MainAreaWidget::SetToolSetup(tool);

        CMainWindowSetup setup;
        setup.arguments = QStringList{QStringLiteral("Lumora")};
        if (demo)
            setup.arguments << QStringLiteral("/DEMO");
        if (debug)
            setup.arguments << QStringLiteral("/DEBUG");
        setup.profilePath = ShippedProfilePath();
        setup.designStylePath = QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/DesignStyle.xml");
        setup.updateDelayMs = 100;
        setup.midFlowMs = 500;
        setup.delayRequestMs = 200;
        setup.lateRequestMs = 1000;
        setup.resizeMs = 20;
        if (!locale.isEmpty()) {
            setup.prepareStore = [this, locale](CLumoraData& data) {
                data.m_LanguageInfo.ChooseLanguage(QString(), QLocale(locale));
                data.m_LanguageInfo.LoadTranslator(&m_Context, QStringLiteral(LUMORA_BIN_DIR),
                                                   QStringLiteral("Lumora"));
            };
        }
        m_Window = std::make_unique<LumoraMainWindow>(setup);
        m_Window->SetRequestRecorder([this](const CSentRequest& sent) { m_Sent << sent; });
        CLumoraData* data = m_Window->Data();
        if (data && data->m_DeviceAccess) {
            data->m_DeviceAccess->SetReceiveInterval(kReceiveMs);
            data->m_DeviceAccess->SetFrameInterval(kFrameMs);
            data->m_DeviceAccess->SetDisconnectInterval(kDisconnectMs);
            data->m_DeviceAccess->SetConnectTimeout(kConnectMs);
        }
        if (data && data->m_CommandFunctions) {
            CCommandFunctions* engine = data->m_CommandFunctions;
            auto ended = [this](int id, int key) { f_Ended(id, key); };
            QObject::connect(engine, &CCommandFunctions::AckEndReceived, &m_Context, ended);
            QObject::connect(engine, &CCommandFunctions::NackEndReceived, &m_Context, ended);
            QObject::connect(engine, &CCommandFunctions::ErrorEndReceived, &m_Context, ended);
        }
    }

    ~PageTestRig()
    {
        CLumoraData* data = m_Window ? m_Window->Data() : nullptr;
        if (data && data->m_DeviceAccess)
            data->m_DeviceAccess->AbortAll();
        m_Window.reset();
        m_Projectors.clear();
        m_Prompt.reset();
        m_Home.reset();
    }

    PageTestRig(const PageTestRig&) = delete;
    PageTestRig& operator=(const PageTestRig&) = delete;

    // The profile loaded, the window built, every simulator listening.
    bool IsReady() const
    {
        return m_Home->IsValid() && m_Window->IsProfileLoaded() && m_Window->MainArea() &&
               m_Listening;
    }
    bool IsDemo() const { return m_Demo; }

    // ---- Projectors.

    // A further simulated projector, powered on and reporting the model,
    // added to the store as the list editor adds one (LAN, 127.0.0.1, its
    // port, enabled) and read once with command 1. Gives the projector id,
    // or -1 when it could not be added or read.
    int AddProjector(const Model& model = models::kU900)
    {
        auto projector = std::make_unique<pjsim::Projector>();
        m_Listening = projector->Listen() && m_Listening;
        projector->State().power.status = 0x01;
        projector->State().identity.modelCodes = model;
        CLumoraData* data = m_Window->Data();
        const QList<int> before = data->GetProjectorIds(false);
        QMap<int, CProjectorData*> templates;
        auto* record = new CProjectorData(data->m_ProfileList, 0);
        record->m_DeviceType = 0;
        record->m_LanType = 1;
        record->m_Address = QStringLiteral("127.0.0.1");
        record->m_PortText = QString::number(projector->Port());
        record->m_Enabled = true;
        templates.insert(0, record);
        const int added = m_Window->f_AddProjectors(&templates, false);
        qDeleteAll(templates);
        if (added != 0)
            return -1;
        int id = -1;
        for (int candidate : data->GetProjectorIds(false)) {
            if (!before.contains(candidate))
                id = candidate;
        }
        if (id < 0)
            return -1;
        m_Projectors[id] = std::move(projector);
        return Refresh({id}) ? id : -1;
    }

    // The simulator behind a projector id (AddProjector's); the id must be
    // one of them.
    pjsim::Projector& Sim(int id) { return *m_Projectors.at(id); }
    pjsim::ProjectorState& SimState(int id) { return Sim(id).State(); }
    // The store's record of the id, null when there is none.
    CProjectorData* Record(int id) const { return m_Window->Data()->GetProjector(id); }
    // Every projector id of the store, ascending (the demo's too).
    QList<int> ProjectorIds() const { return m_Window->Data()->GetProjectorIds(false); }

    // ---- The window and the pages.

    LumoraMainWindow& Window() { return *m_Window; }
    CLumoraData& Data() { return *m_Window->Data(); }
    MainAreaWidget& MainArea() { return *m_Window->MainArea(); }
    CCommandFunctions& Engine() { return *m_Window->Data()->m_CommandFunctions; }
    // The main area's page of that class (the one the window's dispatch is
    // wired to), null when the main area has none. Asked of the area, not
    // its tree: a page enters the tree at its first show.
    template <class P> P* Page() const
    {
        for (int i = 0; i < 8; ++i) {
            if (P* page = qobject_cast<P*>(m_Window->MainArea()->Page(i)))
                return page;
        }
        return nullptr;
    }
    // Answers the window's and the pages' message boxes and file dialogs.
    CScriptedPrompt& Prompt() { return *m_Prompt; }

    // ---- Selection, as the projector list pane reports it.

    // A projector entry of the pane's selection (kind 0); groupId is the
    // layout it sits in.
    static PJ_LIST_SELECTION_INFO ProjectorEntry(int projectorId, int groupId = 1)
    {
        PJ_LIST_SELECTION_INFO entry;
        entry.kind = 0;
        entry.id = projectorId;
        entry.groupId = groupId;
        entry.name = QStringLiteral("(127.0.0.1)");
        entry.path = QStringLiteral("Layout-%1\\(127.0.0.1)").arg(groupId);
        return entry;
    }
    // A layout (kind 1) or group (kind 2) entry.
    static PJ_LIST_SELECTION_INFO GroupEntry(int groupId, int kind = 1)
    {
        PJ_LIST_SELECTION_INFO entry;
        entry.kind = kind;
        entry.id = groupId;
        entry.groupId = groupId;
        entry.name = QStringLiteral("Layout-%1").arg(groupId);
        entry.path = entry.name;
        return entry;
    }

    // Makes selection and layouted the store's current selection and
    // laid-out list (running numbers in order), as the window does when the
    // pane reports ProjectorListSelectionChanged, then refreshes the pages.
    void SetSelection(QList<PJ_LIST_SELECTION_INFO> selection, const QList<int>& layouted)
    {
        for (int i = 0; i < selection.size(); ++i)
            selection[i].listIndex = i;
        Data().m_ProjectorListSelection = selection;
        Data().m_LayoutedProjectors = layouted;
        UpdateView();
    }
    // The projectors selected in this order, each a projector entry, and
    // laid out (an id without a record is selected all the same).
    void SelectProjectors(const QList<int>& ids)
    {
        QList<PJ_LIST_SELECTION_INFO> selection;
        for (int id : ids)
            selection << ProjectorEntry(id);
        SetSelection(selection, ids);
    }
    void ClearSelection() { SetSelection({}, {}); }

    // The main area's refresh of all six pages, as after a change of the
    // selection or of projector data.
    void UpdateView() { m_Window->MainArea()->UpdateView(); }

    // ---- The engine.

    // Command 1 (a read of all values) for the ids (every projector of the
    // store when empty) through the window, as the pane's refresh asks;
    // waits until each has ended, then refreshes the pages. False when a
    // target did not end in time.
    bool Refresh(QList<int> ids = {})
    {
        if (ids.isEmpty())
            ids = ProjectorIds();
        int key = 0;
        m_Window->f_RefreshProjectors(&ids, &key);
        // Demo mode completes every request inside the call, without end
        // signals.
        const bool ended = m_Demo || WaitFor([&]() {
                               for (int id : ids) {
                                   if (!m_Ends.contains(qMakePair(id, key)))
                                       return false;
                               }
                               return true;
                           });
        const bool idle = WaitForIdle();
        UpdateView();
        return ended && idle;
    }

    // Runs the event loop until no record has an operation running or
    // queued (the requests sent so far have all been answered, failed or
    // timed out). False after kWaitMs.
    bool WaitForIdle(int timeoutMs = kWaitMs)
    {
        return WaitFor([this]() { return IsIdle(); }, timeoutMs);
    }

    bool IsIdle() const
    {
        const QMap<int, CProjectorData*>* map = m_Window->Data()->m_ProjectorMap;
        if (!map)
            return true;
        for (CProjectorData* record : *map) {
            QMutexLocker lock(&record->m_QueueMutex);
            if (record->m_Step != -1 || !record->m_PendingList.isEmpty())
                return false;
        }
        return true;
    }

    // Runs the event loop until done() holds, checking it after every end
    // signal of the engine and every few milliseconds; false after
    // timeoutMs.
    bool WaitFor(const std::function<bool()>& done, int timeoutMs = kWaitMs)
    {
        if (done())
            return true;
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&]() {
            if (done())
                loop.quit();
        });
        m_OnEnd = [&]() {
            if (done())
                loop.quit();
        };
        deadline.start(timeoutMs);
        poll.start(5);
        loop.exec();
        m_OnEnd = nullptr;
        return done();
    }

    // ---- What reached the request layer.

    // Every request the window handed on since the last ClearSent, in order.
    QList<CSentRequest> Sent() const { return m_Sent; }
    // The same without the refreshes (command 1).
    QList<CSentRequest> SentWithoutRefreshes() const
    {
        QList<CSentRequest> list;
        for (const CSentRequest& sent : m_Sent) {
            if (sent.command != 1)
                list << sent;
        }
        return list;
    }
    void ClearSent() { m_Sent.clear(); }

private:
    void f_Ended(int id, int key)
    {
        m_Ends.insert(qMakePair(id, key));
        if (m_OnEnd)
            m_OnEnd();
    }

    bool m_Demo = false;
    bool m_Listening = true;
    std::unique_ptr<CTestHome> m_Home;
    std::unique_ptr<CScriptedPrompt> m_Prompt;
    std::map<int, std::unique_ptr<pjsim::Projector>> m_Projectors;
    // Receives the engine's signals; disconnected before the window goes.
    QObject m_Context;
    std::unique_ptr<LumoraMainWindow> m_Window;
    QList<CSentRequest> m_Sent;
    QSet<QPair<int, int>> m_Ends;
    std::function<void()> m_OnEnd;
};

} // namespace pagetest
