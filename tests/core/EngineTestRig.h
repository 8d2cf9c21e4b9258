#pragma once

// What the engine and operation tests share: the command engine over
// CDeviceAccess with short timers, records of a model-profile fixture of
// tests/data/core, simulated projectors on 127.0.0.1 at free ports, and a
// recorder of every result signal. The engine's timers run on the rig's
// test clock: a time-out falls due when a test moves the clock, never while
// it waits for a reply.

#include <QtTest>

#include <QEventLoop>
#include <QLoggingCategory>
#include <QStringList>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "TestHelpers.h"

#include "core/CommandFunctions.h"
#include "core/DeviceAccess.h"
#include "model/ProfileList.h"
#include "model/ProjectorData.h"
#include "pjsim/Frame.h"
#include "pjsim/Projector.h"
#include "platform/Clock.h"

namespace enginetest {

// Reply wait, byte gap, idle close and connect time-out of the device
// access; how long a test waits for results (real time, for the sockets),
// and how long it then watches for more.
const int kReceiveMs = 400;
const int kFrameMs = 150;
const int kDisconnectMs = 300;
const int kConnectMs = 300;
const int kWaitMs = 5000;
const int kSettleMs = 50;

// Model codes a projector reports, byte 1 to byte 4.
using Model = std::array<quint8, 4>;

// The models of tests/data/core/ops_profile.ini (installation, edge
// blending, uniformity and gamma tone).
namespace opsprofile {
inline QString Path()
{
    return QStringLiteral(LUMORA_TEST_DATA_DIR "/core/ops_profile.ini");
}
const Model kFullModel = {{0x31, 0x00, 0x10, 0x01}};
const Model kOlderModel = {{0x33, 0x00, 0x10, 0x01}};
const Model kNoneModel = {{0x35, 0x00, 0x10, 0x01}};
const Model kReadlessModel = {{0x37, 0x00, 0x10, 0x01}};
} // namespace opsprofile

// The models of tests/data/core/readout_profile.ini (read-out, picture and
// lens).
namespace readoutprofile {
inline QString Path()
{
    return QStringLiteral(LUMORA_TEST_DATA_DIR "/core/readout_profile.ini");
}
const Model kFullModel = {{0x31, 0x00, 0x10, 0x01}};
const Model kNewModel = {{0x33, 0x00, 0x10, 0x01}};
const Model kQuietModel = {{0x35, 0x00, 0x10, 0x01}};
const Model kSetOnlyModel = {{0x37, 0x00, 0x10, 0x01}};
} // namespace readoutprofile

// The start steps' requests: status and basic information.
const QByteArray kStatus = Hex("00bf00000100c0");
const QByteArray kBasicInfo = Hex("00bf00000102c2");

inline QList<QByteArray> StartFrames()
{
    return {kStatus, kBasicInfo};
}

// A request frame of the protocol, built by the simulator's own writer.
inline QByteArray Request(quint8 classByte, quint8 command, const QByteArray& data = QByteArray())
{
    return pjsim::BuildFrame(classByte, command, data);
}

// Parameters of a request, each set with SetInt.
inline QList<CVariantParameter> IntParams(const QList<int>& values)
{
    QList<CVariantParameter> list;
    for (int value : values) {
        CVariantParameter parameter;
        parameter.SetInt(value);
        list.append(parameter);
    }
    return list;
}

// The engine logs every result; the test output keeps to the results.
inline void QuietEngineLog()
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

// Every result signal of the engine, one line each, in order.
class Results : public QObject
{
public:
    explicit Results(CCommandFunctions& engine)
    {
        connect(&engine, &CCommandFunctions::Completed, this,
                [this](int eid, int target, int from, int act, int cmd) {
                    Add(QStringLiteral("completed %1 %2 %3 %4 %5")
                            .arg(eid)
                            .arg(target)
                            .arg(from)
                            .arg(act)
                            .arg(cmd));
                });
        connect(&engine, &CCommandFunctions::Error, this,
                [this](int code, int eid, int target, int, int, int) {
                    Add(QStringLiteral("error %1 %2 %3").arg(code).arg(eid).arg(target));
                });
        connect(&engine, &CCommandFunctions::NackReceived, this,
                [this](int code, int eid, int target, int, int, int) {
                    Add(QStringLiteral("nack %1 %2 %3").arg(code).arg(eid).arg(target));
                });
        connect(&engine, &CCommandFunctions::Canceled, this,
                [this](int eid, int target, int, int, int) {
                    Add(QStringLiteral("canceled %1 %2").arg(eid).arg(target));
                });
        connect(&engine, &CCommandFunctions::AckEndReceived, this,
                [this](int id, int key) { Add(QStringLiteral("ackend %1 %2").arg(id).arg(key)); });
        connect(&engine, &CCommandFunctions::NackEndReceived, this,
                [this](int id, int key) { Add(QStringLiteral("nackend %1 %2").arg(id).arg(key)); });
        connect(&engine, &CCommandFunctions::ErrorEndReceived, this, [this](int id, int key) {
            Add(QStringLiteral("errorend %1 %2").arg(id).arg(key));
        });
        connect(&engine, &CCommandFunctions::UpdateTiming, this,
                [this](int cmd, int from, int act, int target) {
                    Add(QStringLiteral("timing %1 %2 %3 %4")
                            .arg(cmd)
                            .arg(from)
                            .arg(act)
                            .arg(target));
                });
        connect(&engine, &CCommandFunctions::UpdateError, this,
                [this](QString msg, QString address, int code, int cmd, int, int, int target) {
                    Add(QStringLiteral("update %1|%2|%3 %4 %5")
                            .arg(msg, address)
                            .arg(code)
                            .arg(cmd)
                            .arg(target));
                });
    }

    QStringList Lines() const { return m_Lines; }
    int Count(const QString& prefix) const
    {
        int count = 0;
        for (const QString& line : m_Lines)
            count += line.startsWith(prefix) ? 1 : 0;
        return count;
    }
    void Clear() { m_Lines.clear(); }
    // Called after every line.
    void SetOnLine(std::function<void()> callback) { m_OnLine = std::move(callback); }

private:
    void Add(const QString& line)
    {
        m_Lines.append(line);
        if (m_OnLine)
            m_OnLine();
    }
    QStringList m_Lines;
    std::function<void()> m_OnLine;
};

// The result lines of one operation. Every request of the tests carries
// eventID eid, from 2, act 3, cmd 4 and ack key eid + 100.
inline QStringList CompletedLines(int eid, int target = 1)
{
    return {QStringLiteral("completed %1 %2 2 3 4").arg(eid).arg(target),
            QStringLiteral("ackend %1 %2").arg(target).arg(eid + 100),
            QStringLiteral("timing 4 2 3 %1").arg(target)};
}

inline QStringList ErrorLines(int code, int eid, int target = 1)
{
    return {QStringLiteral("error %1 %2 %3").arg(code).arg(eid).arg(target),
            QStringLiteral("errorend %1 %2").arg(target).arg(eid + 100),
            QStringLiteral("update Error|127.0.0.1|%1 4 %2").arg(code).arg(target)};
}

inline QStringList NackLines(int code, int eid, int target = 1)
{
    return {QStringLiteral("nack %1 %2 %3").arg(code).arg(eid).arg(target),
            QStringLiteral("nackend %1 %2").arg(target).arg(eid + 100),
            QStringLiteral("update Nack received.|127.0.0.1|%1 4 %2").arg(code).arg(target)};
}

// The engine, its device access, the records and their projectors. Create
// it in init(), reset it in cleanup().
class Rig
{
public:
    // profilePath: a model-profile file; powerStatus: the power status the
    // rig's projectors report until a test changes it.
    explicit Rig(const QString& profilePath, quint8 powerStatus = 0x01)
        : m_PowerStatus(powerStatus)
    {
        m_Profiles = std::make_unique<CProfileList>(profilePath);
        m_Access = std::make_unique<CDeviceAccess>();
        m_Access->SetReceiveInterval(kReceiveMs);
        m_Access->SetFrameInterval(kFrameMs);
        m_Access->SetDisconnectInterval(kDisconnectMs);
        m_Access->SetConnectTimeout(kConnectMs);
        m_Engine = std::make_unique<CCommandFunctions>();
        m_Wired = m_Engine->SetProjectorMap(&m_Map) == 0
                  && m_Engine->SetDeviceAccess(m_Access.get()) == 0;
        m_Results = std::make_unique<Results>(*m_Engine);
        AddProjector();
    }

    ~Rig()
    {
        m_Access->AbortAll();
        m_Results.reset();
        m_Access.reset();
        m_Engine.reset();
        qDeleteAll(m_Map);
        m_Map.clear();
        m_Projectors.clear();
        m_Profiles.reset();
    }

    // The profiles loaded, the engine took the map and the device access,
    // and every projector listens.
    bool IsReady() const { return m_Listening && m_Wired && !m_Profiles->m_LoadFailed; }

    // A further projector, listening.
    pjsim::Projector& AddProjector()
    {
        m_Projectors.push_back(std::make_unique<pjsim::Projector>());
        pjsim::Projector& projector = *m_Projectors.back();
        m_Listening = projector.Listen() && m_Listening;
        projector.State().power.status = m_PowerStatus;
        return projector;
    }

    // The record of target for the projector (the first one unless given),
    // which reports the model.
    CProjectorData* AddRecord(const Model& model, int target = 1,
                              pjsim::Projector* projector = nullptr)
    {
        pjsim::Projector& peer = projector ? *projector : Projector();
        auto* record = new CProjectorData(m_Profiles.get(), target);
        record->m_Address = QStringLiteral("127.0.0.1");
        record->m_PortText = QString::number(peer.Port());
        record->m_DeviceType = 0;
        m_Map.insert(target, record);
        peer.State().identity.modelCodes = model;
        return record;
    }

    // The first projector answers the next passed requests (the start steps
    // are two) as usual and the one after them with script.
    void ScriptAfter(int passed, const pjsim::ReplyScript& script)
    {
        for (int i = 0; i < passed; ++i)
            Projector().PushScript(pjsim::ReplyScript());
        Projector().PushScript(script);
    }

    // Forgets the result lines and the first projector's frames so far.
    void ClearRecorded()
    {
        m_Results->Clear();
        Projector().ClearReceived();
    }

    CCommandFunctions& Engine() { return *m_Engine; }
    CDeviceAccess& Access() { return *m_Access; }
    CProfileList& Profiles() { return *m_Profiles; }
    // The first projector.
    pjsim::Projector& Projector() { return *m_Projectors.front(); }
    pjsim::ProjectorState& State() { return Projector().State(); }
    Results& Signals() { return *m_Results; }
    platform::TestClock& Clock() { return m_Clock.clock(); }
    // Moves the clock, firing the engine's timers that fall due, each
    // handled before the next.
    void Run(qint64 msec) { m_Clock.Run(msec); }
    QList<QByteArray> Frames() const { return m_Projectors.front()->ReceivedFrames(); }

    // The first projector's frames after the start steps.
    QList<QByteArray> OwnFrames() const
    {
        QList<QByteArray> frames = Frames();
        const QList<QByteArray> start = StartFrames();
        if (frames.mid(0, start.size()) == start)
            frames = frames.mid(start.size());
        return frames;
    }

    // Runs the event loop until count result lines are in or kWaitMs pass,
    // then settleMs longer, and moves the clock by settleMs (kSettleMs: so
    // that a second set of signals would show). It runs the loop without
    // pauses (QTest::qWait and QTRY sleep
    // between turns), so a read-out of a hundred requests takes
    // milliseconds.
    bool WaitForLines(int count, int settleMs = 0)
    {
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        m_Results->SetOnLine([this, count, &loop]() {
            if (m_Results->Lines().size() >= count)
                loop.quit();
        });
        if (m_Results->Lines().size() < count) {
            deadline.start(kWaitMs);
            loop.exec();
        }
        m_Results->SetOnLine(nullptr);
        const bool reached = m_Results->Lines().size() >= count;
        if (settleMs > 0) {
            QTimer::singleShot(settleMs, &loop, &QEventLoop::quit);
            loop.exec();
            m_Clock.Run(settleMs);
        }
        return reached;
    }

private:
    // First in, last out: everything below arms its timers on it.
    platform::ScopedTestClock m_Clock;
    quint8 m_PowerStatus;
    std::unique_ptr<CProfileList> m_Profiles;
    std::unique_ptr<CDeviceAccess> m_Access;
    std::unique_ptr<CCommandFunctions> m_Engine;
    QMap<int, CProjectorData*> m_Map;
    std::unique_ptr<Results> m_Results;
    std::vector<std::unique_ptr<pjsim::Projector>> m_Projectors;
    bool m_Listening = true;
    bool m_Wired = false;
};

} // namespace enginetest

Q_DECLARE_METATYPE(enginetest::Model)
