/*
 * Drives command-engine operations end to end over loopback TCP and turns the engine's result
 * signals into text lines that a test compares with expected ones. A test builds a Rig, checks
 * IsReady, calls AddRecord, queues operations through Engine() and then lets WaitForLines run the
 * event loop while Results collects the lines. The CompletedLines, ErrorLines and NackLines
 * helpers spell out the same text that Results writes, so a format change must be made in both
 * places. The recorded lines add up until Clear is called, and WaitForLines counts them from
 * there.
 */
#pragma once

// What the operation tests share: the command engine with its device
// access (short timers) and records of the readout_profile.ini models, one
// simulated projector on 127.0.0.1 at a free port, and a recorder of every
// result signal.

#include <QtTest>

#include <QLoggingCategory>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

#include "core/CommandFunctions.h"
#include "core/DeviceAccess.h"
#include "model/ProfileList.h"
#include "model/ProjectorData.h"
#include "pjsim/Frame.h"
#include "pjsim/Projector.h"

namespace opstest {

// fromHex skips characters that are not hex digits, so a typing error gives a shorter frame, not a
// failure.
inline QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

const int kReceiveMs = 400;
const int kFrameMs = 150;
const int kDisconnectMs = 300;
const int kConnectMs = 300;
// Far longer than the device timers above, so an operation that ends by time-out still reports its
// error lines before the test's wait gives up.
const int kWaitMs = 5000;

// Model codes of the fixture's models, byte 1 to byte 4.
const std::array<quint8, 4> kFullModel = {{0x31, 0x00, 0x10, 0x01}};
// The codes differ from kFullModel in byte 1 alone, which is what tells the fixture's models
// apart.
const std::array<quint8, 4> kNewModel = {{0x33, 0x00, 0x10, 0x01}};
const std::array<quint8, 4> kQuietModel = {{0x35, 0x00, 0x10, 0x01}};
const std::array<quint8, 4> kSetOnlyModel = {{0x37, 0x00, 0x10, 0x01}};

// The two start requests, in sending order. The fifth byte is the data length and the last one the
// sum of those before it: bf + 01 = c0 here, bf + 01 + 02 = c2 below.
const QByteArray kStatus = QByteArray::fromHex("00bf00000100c0");
const QByteArray kBasicInfo = QByteArray::fromHex("00bf00000102c2");

// Every result signal of the engine, one line each, in order.
class Results : public QObject
{
public:
    explicit Results(CCommandFunctions& engine)
    {
        connect(&engine, &CCommandFunctions::Completed, this,
                [this](int eid, int target, int, int, int) {
                    Add(QStringLiteral("completed %1 %2").arg(eid).arg(target));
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
        // The three end signals put the target first and the ack key second, the reverse of the
        // lines above: operation 11 gives "completed 11 1", then "ackend 1 111".
        connect(&engine, &CCommandFunctions::AckEndReceived, this,
                [this](int id, int key) { Add(QStringLiteral("ackend %1 %2").arg(id).arg(key)); });
        connect(&engine, &CCommandFunctions::NackEndReceived, this,
                [this](int id, int key) { Add(QStringLiteral("nackend %1 %2").arg(id).arg(key)); });
        connect(&engine, &CCommandFunctions::ErrorEndReceived, this, [this](int id, int key) {
            Add(QStringLiteral("errorend %1 %2").arg(id).arg(key));
        });
        connect(&engine, &CCommandFunctions::UpdateTiming, this,
                [this](int cmd, int, int, int target) {
                    Add(QStringLiteral("timing %1 %2").arg(cmd).arg(target));
                });
        // The address is left out of the line, so expected lines hold only message, code, command
        // and target.
        connect(&engine, &CCommandFunctions::UpdateError, this,
                [this](QString msg, QString, int code, int cmd, int, int, int target) {
                    Add(QStringLiteral("update %1|%2 %3 %4")
                            .arg(msg).arg(code).arg(cmd).arg(target));
                });
    }

    QStringList Lines() const { return m_Lines; }
    void Clear() { m_Lines.clear(); }
    // Called after every line.
    void SetOnLine(std::function<void()> callback) { m_OnLine = std::move(callback); }

private:
    void Add(const QString& line)
    {
        // Appended before the callback runs, because the callback counts Lines() and has to see
        // this one.
        m_Lines.append(line);
        if (m_OnLine)
            m_OnLine();
    }
    QStringList m_Lines;
    std::function<void()> m_OnLine;
};

// The result lines of one operation (cmd 4, ack key eid + 100, target 1).
inline QStringList CompletedLines(int eid)
{
    // For eid 11: "completed 11 1", "ackend 1 111", "timing 4 1".
    return {QStringLiteral("completed %1 1").arg(eid), QStringLiteral("ackend 1 %1").arg(eid + 100),
            QStringLiteral("timing 4 1")};
}

inline QStringList ErrorLines(int code, int eid)
{
    // For code -301 and eid 11: "error -301 11 1", "errorend 1 111", "update Error|-301 4 1".
    return {QStringLiteral("error %1 %2 1").arg(code).arg(eid),
            QStringLiteral("errorend 1 %1").arg(eid + 100),
            QStringLiteral("update Error|%1 4 1").arg(code)};
}

inline QStringList NackLines(int code, int eid)
{
    return {QStringLiteral("nack %1 %2 1").arg(code).arg(eid),
            QStringLiteral("nackend 1 %1").arg(eid + 100),
            QStringLiteral("update Nack received.|%1 4 1").arg(code)};
}

// Engine, device access, one record (target 1) and its projector.
class Rig
{
public:
    Rig()
    {
        // The filter applies to the whole process and stays in force after the rig is gone.
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        m_Profiles = std::make_unique<CProfileList>(
            QStringLiteral(LUMORA_TEST_DATA_DIR "/core/readout_profile.ini"));
        m_Access = std::make_unique<CDeviceAccess>();
        m_Access->SetReceiveInterval(kReceiveMs);
        m_Access->SetFrameInterval(kFrameMs);
        m_Access->SetDisconnectInterval(kDisconnectMs);
        m_Access->SetConnectTimeout(kConnectMs);
        m_Engine = std::make_unique<CCommandFunctions>();
        // Handed over by address while still empty; AddRecord fills the same map later.
        m_Engine->SetProjectorMap(&m_Map);
        m_Engine->SetDeviceAccess(m_Access.get());
        m_Results = std::make_unique<Results>(*m_Engine);
        m_Projector = std::make_unique<pjsim::Projector>();
        // Listening starts here because AddRecord needs the port number.
        m_Listening = m_Projector->Listen();
    }

    ~Rig()
    {
        // The order matters: transfers are aborted while the engine still exists, and the recorder
        // goes before the objects it listens to. The records outlive the engine and device access
        // that work on them, and the profiles go last because each record was given a pointer to
        // them.
        m_Access->AbortAll();
        m_Results.reset();
        m_Access.reset();
        m_Engine.reset();
        qDeleteAll(m_Map);
        m_Map.clear();
        m_Projector.reset();
        m_Profiles.reset();
    }

    bool IsReady() const { return m_Listening && m_Profiles && !m_Profiles->m_LoadFailed; }

    CProjectorData* AddRecord(const std::array<quint8, 4>& model)
    {
        // The map owns the record and ~Rig deletes it. Call this once per rig, since a second
        // insert under key 1 would replace the pointer without deleting the first record.
        auto* record = new CProjectorData(m_Profiles.get(), 1);
        record->m_Address = QStringLiteral("127.0.0.1");
        record->m_PortText = QString::number(m_Projector->Port());
        record->m_DeviceType = 0;
        m_Map.insert(1, record);
        // The simulator reports this code, and the engine picks the record's model profile by it.
        m_Projector->State().identity.modelCodes = model;
        m_Projector->State().power.status = 0x01;
        return record;
    }

    CCommandFunctions& Engine() { return *m_Engine; }
    pjsim::Projector& Projector() { return *m_Projector; }
    pjsim::ProjectorState& State() { return m_Projector->State(); }
    Results& Signals() { return *m_Results; }
    QList<QByteArray> Frames() const { return m_Projector->ReceivedFrames(); }
    // The frames after the two start steps.
    QList<QByteArray> OwnFrames() const { return m_Projector->ReceivedFrames().mid(2); }

    // Waits for the result lines of count operations, then a little longer
    // so that a second set of signals would show. It runs the event loop
    // without pauses, so a read-out of a hundred requests takes
    // milliseconds.
    bool WaitForLines(int count)
    {
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        // The count is compared with lines, not operations. A finished operation gives three
        // lines, so pass 3 for one operation and 9 for three.
        m_Results->SetOnLine([this, count, &loop]() {
            if (m_Results->Lines().size() >= count)
                loop.quit();
        });
        // Lines that are already there trigger no callback, so without this check the loop would
        // run until the deadline.
        if (m_Results->Lines().size() < count) {
            deadline.start(kWaitMs);
            loop.exec();
        }
        // The callback refers to the local loop and must be gone before this method returns.
        // Clearing it here also keeps extra lines from cutting the wait below short.
        m_Results->SetOnLine(nullptr);
        // Taken before the extra 50 ms, so a line that arrives only then can't turn a missed
        // deadline into success.
        const bool reached = m_Results->Lines().size() >= count;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
        return reached;
    }

private:
    std::unique_ptr<CProfileList> m_Profiles;
    std::unique_ptr<CDeviceAccess> m_Access;
    std::unique_ptr<CCommandFunctions> m_Engine;
    QMap<int, CProjectorData*> m_Map;
    std::unique_ptr<Results> m_Results;
    std::unique_ptr<pjsim::Projector> m_Projector;
    bool m_Listening = false;
};

// A request frame of the protocol, built by the simulator's own writer.
inline QByteArray Request(quint8 classByte, quint8 command, const QByteArray& data = QByteArray())
{
    // The writer adds the length and checksum: Request(0x03, 0xB0, Hex("07")) gives 03 b0 00 00 01
    // 07 bb.
    return pjsim::BuildFrame(classByte, command, data);
}

} // namespace opstest
