#pragma once

// What the operation tests share: the command engine over CDeviceAccess to
// one simulated projector on 127.0.0.1 (a free port), with short timers,
// the model profiles of tests/data/core/ops_profile.ini, and the result
// signals recorded one line each.

#include <QtTest>

#include <QLoggingCategory>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <QStringList>

#include <array>
#include <memory>

#include "core/CommandFunctions.h"
#include "core/DeviceAccess.h"
#include "model/ProfileList.h"
#include "model/ProjectorData.h"
#include "pjsim/Frame.h"
#include "pjsim/Projector.h"

namespace ops {

inline QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

const int kReceiveMs = 400;
const int kFrameMs = 150;
const int kDisconnectMs = 300;
const int kConnectMs = 300;
const int kWaitMs = 5000;

// Model codes of the fixture's models, byte 1 to byte 4.
using Model = std::array<quint8, 4>;
const Model kFullModel = {{0x31, 0x00, 0x10, 0x01}};
const Model kOlderModel = {{0x33, 0x00, 0x10, 0x01}};
const Model kNoneModel = {{0x35, 0x00, 0x10, 0x01}};
const Model kReadlessModel = {{0x37, 0x00, 0x10, 0x01}};

// The start steps' requests: status and basic information.
inline QList<QByteArray> StartFrames()
{
    return {Hex("00bf00000100c0"), Hex("00bf00000102c2")};
}

// Every request of the operations below carries eventID eid, target 1,
// from 2, act 3, cmd 4 and ack key eid + 100.
inline QStringList CompletedLines(int eid, int target = 1)
{
    return {QStringLiteral("completed %1 %2").arg(eid).arg(target),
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
    void Clear() { m_Lines.clear(); }

private:
    void Add(const QString& line) { m_Lines.append(line); }
    QStringList m_Lines;
};

// The engine, its device access, one record (target 1) and its projector.
// Create it in init(), reset it in cleanup().
class Fixture
{
public:
    Fixture()
    {
        profiles = std::make_unique<CProfileList>(
            QStringLiteral(LUMORA_TEST_DATA_DIR "/core/ops_profile.ini"));
        access = std::make_unique<CDeviceAccess>();
        access->SetReceiveInterval(kReceiveMs);
        access->SetFrameInterval(kFrameMs);
        access->SetDisconnectInterval(kDisconnectMs);
        access->SetConnectTimeout(kConnectMs);
        engine = std::make_unique<CCommandFunctions>();
        engine->SetProjectorMap(&map);
        engine->SetDeviceAccess(access.get());
        results = std::make_unique<Results>(*engine);
        projector = std::make_unique<pjsim::Projector>();
        listening = projector->Listen();
    }

    ~Fixture()
    {
        access->AbortAll();
        results.reset();
        access.reset();
        engine.reset();
        qDeleteAll(map);
        map.clear();
        projector.reset();
        profiles.reset();
    }

    bool Ready() const { return listening && profiles && !profiles->m_LoadFailed; }

    // The record of target 1 for the projector, which reports the model.
    CProjectorData* AddRecord(const Model& model = kFullModel)
    {
        auto* record = new CProjectorData(profiles.get(), 1);
        record->m_Address = QStringLiteral("127.0.0.1");
        record->m_PortText = QString::number(projector->Port());
        record->m_DeviceType = 0;
        map.insert(1, record);
        projector->State().identity.modelCodes = model;
        projector->State().power.status = 0x01;
        return record;
    }

    QList<QByteArray> Frames() const { return projector->ReceivedFrames(); }

    // The frames after the start steps.
    QList<QByteArray> OwnFrames() const
    {
        QList<QByteArray> frames = projector->ReceivedFrames();
        const QList<QByteArray> start = StartFrames();
        if (frames.mid(0, start.size()) == start)
            frames = frames.mid(start.size());
        return frames;
    }

    // Runs the event loop until the result lines are complete (three per
    // operation; the update notice is the last of each) or kWaitMs pass.
    bool WaitForResults(int operations = 1)
    {
        auto done = [&] { return results->Lines().size() >= 3 * operations; };
        if (done())
            return true;
        QEventLoop loop;
        auto check = [&] {
            if (done())
                loop.quit();
        };
        const QMetaObject::Connection timing =
            QObject::connect(engine.get(), &CCommandFunctions::UpdateTiming, &loop, check,
                             Qt::QueuedConnection);
        const QMetaObject::Connection error =
            QObject::connect(engine.get(), &CCommandFunctions::UpdateError, &loop, check,
                             Qt::QueuedConnection);
        QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(timing);
        QObject::disconnect(error);
        return done();
    }

    std::unique_ptr<CProfileList> profiles;
    std::unique_ptr<CDeviceAccess> access;
    std::unique_ptr<CCommandFunctions> engine;
    QMap<int, CProjectorData*> map;
    std::unique_ptr<Results> results;
    std::unique_ptr<pjsim::Projector> projector;
    bool listening = false;
};

inline void QuietEngineLog()
{
    // The engine logs every result; the test output keeps to the results.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

} // namespace ops
