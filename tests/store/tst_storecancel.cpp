/*
 * Checks what becomes of a projector's operations when it is deleted, or its store destroyed,
 * while they wait or run. init sets up the simulator and the store; AddSimulated adds a record
 * that leads to the simulator, Queue hands three operations to the engine, and WaitForRequest
 * returns once a request has arrived. EndSpies counts how the operations end and has to be built
 * before the end it is to see. Network work goes through the event loop, so the tests wait for
 * results with QTRY macros, and where nothing more may happen they wait past the time of a late
 * reply.
 */
#include <QtTest>

#include <QSignalSpy>
#include <QStandardPaths>

#include "core/CommandFunctions.h"
#include "core/DeviceAccess.h"
#include "model/ProjectorData.h"
#include "pjsim/Cluster.h"
#include "pjsim/Projector.h"
#include "store/LumoraData.h"

#include "StoreTestSupport.h"

// Deleting projectors whose operations are queued or running, against a
// simulated projector on 127.0.0.1, with short device-access timers.

namespace {

// Leaves time to delete a projector while its request is unanswered, and stays well below the 3000
// that init sets as the receive interval.
const int kReplyDelayMs = 600;

// Records the engine's end signals from its construction on; anything emitted earlier isn't
// counted.
struct EndSpies
{
    explicit EndSpies(CCommandFunctions* engine)
        : completed(engine, &CCommandFunctions::Completed),
          error(engine, &CCommandFunctions::Error),
          nack(engine, &CCommandFunctions::NackReceived),
          canceled(engine, &CCommandFunctions::Canceled),
          errorEnd(engine, &CCommandFunctions::ErrorEndReceived)
    {
    }

    // errorEnd is left out because a cancelled operation emits it beside Canceled, and one end
    // would count twice.
    int Ends() const { return completed.count() + error.count() + nack.count() + canceled.count(); }

    QSignalSpy completed;
    QSignalSpy error;
    QSignalSpy nack;
    QSignalSpy canceled;
    QSignalSpy errorEnd;
};

} // namespace

class TestStoreCancel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void deleteCancelsRunningAndQueuedWork();
    void deleteBeforeAnythingRanSendsNothing();
    void deleteWhileConnectingStillEnds();
    void ungroupedProjectorIsCancelledToo();
    void freedIdServesNewProjector();
    void storeDestroyedWithWorkPending();

private:
    CProjectorData* AddSimulated(CLumoraData& store);
    void Queue(CLumoraData& store, int id, int firstEvent);
    bool WaitForRequest();

    // Declared before the store, so the store would be destroyed first even without cleanup.
    std::unique_ptr<pjsim::Projector> m_Sim;
    std::unique_ptr<CLumoraData> m_Store;
};

void TestStoreCancel::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

// Runs before each test function, so connections, received frames and changed timers don't carry
// over.
void TestStoreCancel::init()
{
    m_Sim = std::make_unique<pjsim::Projector>();
    // Port 0 leaves the choice of a free port to the system; AddSimulated asks for the number with
    // Port().
    QVERIFY(m_Sim->Listen(0));
    m_Store = MakeStore();
    CDeviceAccess* access = m_Store->m_DeviceAccess;
    access->SetDisconnectInterval(50);
    access->SetReceiveInterval(3000);
    access->SetFrameInterval(300);
    access->SetConnectTimeout(500);
}

void TestStoreCancel::cleanup()
{
    // The store goes first, while the simulator that its sockets lead to still exists.
    m_Store.reset();
    m_Sim.reset();
}

// Each call adds a record with its own id for the same simulator, so one test can have several
// projectors there.
CProjectorData* TestStoreCancel::AddSimulated(CLumoraData& store)
{
    return store.AddProjector(QString(), 0, 1, QStringLiteral("127.0.0.1"),
                              QString::number(m_Sim->Port()), true, QString());
}

// Three operations: power on, picture mute, power off; events firstEvent
// to firstEvent + 2 with the acknowledgement keys 100 above them.
void TestStoreCancel::Queue(CLumoraData& store, int id, int firstEvent)
{
    CCommandFunctions* engine = store.m_CommandFunctions;
    // A result of 0 means that the operation was accepted; its outcome follows as a signal. With
    // firstEvent 11 the events are 11 to 13 and the keys 111 to 113.
    QCOMPARE(engine->SetPower(1, firstEvent, id, 1, 0, 2, firstEvent + 100, false), 0);
    QCOMPARE(engine->SetPictureMute(1, firstEvent + 1, id, 1, 0, 7, firstEvent + 101, false), 0);
    QCOMPARE(engine->SetPower(0, firstEvent + 2, id, 1, 0, 3, firstEvent + 102, false), 0);
}

// The spy is built before the list is looked at, so no frame is missed in between. A frame that
// came earlier in the same test is enough for an immediate true.
bool TestStoreCancel::WaitForRequest()
{
    QSignalSpy frames(m_Sim.get(), &pjsim::Projector::FrameReceived);
    return !m_Sim->ReceivedFrames().isEmpty() || frames.wait(3000);
}

// The running operation ends as cancelled while its record is still there,
// and the report can look the projector up: the data lock is not held
// while the operations are cancelled. The queued ones never run.
void TestStoreCancel::deleteCancelsRunningAndQueuedWork()
{
    CLumoraData& store = *m_Store;
    CProjectorData* record = AddSimulated(store);
    QVERIFY(record);
    const int id = record->m_SettingNumber;
    // Makes the record look saved, so that the deletion has a section number to mark as freed.
    record->m_KeyName = QStringLiteral("Setting %1").arg(id, 3, 10, QLatin1Char('0'));
    record->m_NeedsKeyName = false;
    m_Sim->SetReplyDelay(kReplyDelayMs);

    EndSpies spies(store.m_CommandFunctions);
    bool lockFree = false;
    bool recordSeen = false;
    // With a direct connection the lambda runs inside the emit, while the cancel is going on. A
    // queued one would run later, when the record is gone and the lock free in any case.
    connect(store.m_CommandFunctions, &CCommandFunctions::Canceled, this,
            [&](int, int targetID, int, int, int) {
                // If the deletion held the mutex, lock() could hang here. The lock is given back
                // before GetProjectorLocked, which is called without holding it.
                lockFree = store.m_DataMutex.tryLock();
                if (!lockFree)
                    return;
                store.m_DataMutex.unlock();
                recordSeen = store.GetProjectorLocked(targetID) != nullptr;
            },
            Qt::DirectConnection);

    Queue(store, id, 11);
    QVERIFY(WaitForRequest());
    QCOMPARE(spies.Ends(), 0);

    QCOMPARE(store.DeleteModifyProjectors({id}), 0);
    QVERIFY(!store.GetProjector(id));
    QVERIFY(store.m_FreedSettingNumbers->at(id));
    QVERIFY(!store.m_UsedSettingNumbers->at(id));

    QTRY_COMPARE_WITH_TIMEOUT(spies.canceled.count(), 1, 2000);
    QVERIFY(lockFree);
    QVERIFY(recordSeen);
    // The first two arguments of Canceled are the event and the projector id. The second one of
    // ErrorEndReceived is the acknowledgement key, here 11 + 100 = 111.
    const QList<QVariant> canceled = spies.canceled.first();
    QCOMPARE(canceled.at(0).toInt(), 11);
    QCOMPARE(canceled.at(1).toInt(), id);
    QCOMPARE(spies.errorEnd.count(), 1);
    QCOMPARE(spies.errorEnd.first().at(1).toInt(), 111);

    // Nothing else ends, and nothing more reaches the projector, once its
    // late reply would have come.
    const int frames = m_Sim->ReceivedFrames().size();
    QTest::qWait(kReplyDelayMs + 300);
    QCOMPARE(spies.Ends(), 1);
    QCOMPARE(m_Sim->ReceivedFrames().size(), frames);
    QTRY_COMPARE_WITH_TIMEOUT(m_Sim->OpenConnectionCount(), 0, 2000);
}

void TestStoreCancel::deleteBeforeAnythingRanSendsNothing()
{
    CLumoraData& store = *m_Store;
    const int id = AddSimulated(store)->m_SettingNumber;
    EndSpies spies(store.m_CommandFunctions);
    // No turn of the event loop lies between this and the deletion, so nothing has started. Such
    // work is dropped without an end signal, and no connection is made.
    Queue(store, id, 21);
    QCOMPARE(store.DeleteModifyProjectors({id}), 0);
    QTest::qWait(300);
    QCOMPARE(spies.Ends(), 0);
    QVERIFY(m_Sim->ReceivedFrames().isEmpty());
    QCOMPARE(m_Sim->AcceptedCount(), 0);
}

// A connection still opening reports its abort on a later turn, when the
// record is gone: the caller hears of the end all the same, once.
void TestStoreCancel::deleteWhileConnectingStillEnds()
{
    // Keeps the connection attempt open, so that the deletion meets a socket still in the
    // connecting state.
    pjsim::StalledPort stalled;
    QVERIFY(stalled.Open());
    CLumoraData& store = *m_Store;
    // Raised from the 500 of init, so the attempt doesn't time out by itself before the deletion.
    store.m_DeviceAccess->SetConnectTimeout(3000);
    CProjectorData* record = store.AddProjector(QString(), 0, 1, QStringLiteral("127.0.0.1"),
                                                QString::number(stalled.Port()), true, QString());
    QVERIFY(record);
    const int id = record->m_SettingNumber;

    EndSpies spies(store.m_CommandFunctions);
    Queue(store, id, 41);
    // The deletion has to wait for this state; any earlier, the work might not have started and
    // would end without a signal.
    QTRY_VERIFY_WITH_TIMEOUT(store.m_DeviceAccess->GetSocketState(id)
                                 == QAbstractSocket::ConnectingState,
                             2000);

    QCOMPARE(store.DeleteModifyProjectors({id}), 0);
    QTRY_COMPARE_WITH_TIMEOUT(spies.canceled.count(), 1, 2000);
    QCOMPARE(spies.canceled.first().at(0).toInt(), 41);
    QCOMPARE(spies.canceled.first().at(1).toInt(), id);
    QCOMPARE(spies.errorEnd.count(), 1);
    QCOMPARE(spies.errorEnd.first().at(1).toInt(), 141);
    // Time for a second report to arrive, in case both the cancel and the socket's abort gave one.
    QTest::qWait(200);
    QCOMPARE(spies.Ends(), 1);
}

// Leaving its last group deletes a projector with everything a deletion
// does, its cancel included.
void TestStoreCancel::ungroupedProjectorIsCancelledToo()
{
    CLumoraData& store = *m_Store;
    const int grouped = AddSimulated(store)->m_SettingNumber;
    // Both records lead to the same address and port, so the cancel has to go by the id.
    const int alone = AddSimulated(store)->m_SettingNumber;
    QCOMPARE(store.AddGroup(QStringLiteral("Hall")), 1);
    store.m_PlacementIds = {grouped};
    QCOMPARE(store.AddSelectedProjectorsToGroup(QStringLiteral("Hall")), 0);
    store.m_PlacementIds = {alone};
    QCOMPARE(store.AddSelectedProjectorsToGroup(QStringLiteral("Hall")), 0);
    m_Sim->SetReplyDelay(kReplyDelayMs);

    EndSpies spies(store.m_CommandFunctions);
    Queue(store, grouped, 31);
    QVERIFY(WaitForRequest());

    // Taking the other projector out of the group leaves this one alone.
    store.RemoveProjectorFromGroup(alone, 1);
    // Membership is kept in the group and in the record, so both sides are cleared here.
    store.RemoveGroupFromProjector(alone, store.GetGroup(1));
    QCOMPARE(store.DeleteUngroupedProjectors(), 0);
    QVERIFY(store.GetProjector(grouped));
    QVERIFY(!store.GetProjector(alone));
    // The other projector's first operation is still waiting for its delayed reply and must not be
    // ended.
    QCOMPARE(spies.Ends(), 0);

    QCOMPARE(store.DeleteGroup(QStringLiteral("Hall")), 0);
    QCOMPARE(store.DeleteUngroupedProjectors(), 0);
    QVERIFY(!store.GetProjector(grouped));
    QTRY_COMPARE_WITH_TIMEOUT(spies.canceled.count(), 1, 2000);
    QCOMPARE(spies.canceled.first().at(0).toInt(), 31);
    QCOMPARE(spies.canceled.first().at(1).toInt(), grouped);
    QTest::qWait(kReplyDelayMs + 300);
    QCOMPARE(spies.Ends(), 1);
    QVERIFY(!store.m_UsedSettingNumbers->at(grouped));
}

// A projector added under the id of a deleted one starts without any of its
// predecessor's work.
void TestStoreCancel::freedIdServesNewProjector()
{
    CLumoraData& store = *m_Store;
    const int id = AddSimulated(store)->m_SettingNumber;
    m_Sim->SetReplyDelay(kReplyDelayMs);
    Queue(store, id, 41);
    QVERIFY(WaitForRequest());
    QCOMPARE(store.DeleteModifyProjectors({id}), 0);

    m_Sim->SetReplyDelay(0);
    CProjectorData* next = AddSimulated(store);
    QVERIFY(next);
    // AddProjector takes the lowest free id, which is the one just given up.
    QCOMPARE(next->m_SettingNumber, id);
    // Built after the deletion and a new add, so it counts from here on. Event 51 can't be
    // confused with the old 41 to 43.
    EndSpies spies(store.m_CommandFunctions);
    QCOMPARE(store.m_CommandFunctions->SetPower(1, 51, id, 1, 0, 2, 151, false), 0);
    QTRY_COMPARE_WITH_TIMEOUT(spies.Ends(), 1, 5000);
    QCOMPARE(spies.completed.count(), 1);
    QCOMPARE(spies.completed.first().at(0).toInt(), 51);
    // The late reply to the deleted projector's request would fall in this wait, and must not end
    // anything for the new one.
    QTest::qWait(kReplyDelayMs + 300);
    QCOMPARE(spies.Ends(), 1);
}

// The store is destroyed at the end of the inner block with one projector's operation running and
// another's still waiting. The test passes if nothing crashes and the connections to the simulator
// close.
void TestStoreCancel::storeDestroyedWithWorkPending()
{
    const int port = m_Sim->Port();
    {
        auto store = MakeStore();
        CProjectorData* running = AddSimulated(*store);
        CProjectorData* queued = store->AddProjector(QString(), 0, 1, QStringLiteral("127.0.0.1"),
                                                     QString::number(port), true, QString());
        m_Sim->SetReplyDelay(kReplyDelayMs);
        Queue(*store, running->m_SettingNumber, 61);
        QVERIFY(WaitForRequest());
        // Queued after the wait, so these get no turn of the event loop before the store goes.
        Queue(*store, queued->m_SettingNumber, 71);
    }
    // A timer or reply that still referred to the destroyed store would fire during this wait.
    QTest::qWait(kReplyDelayMs + 300);
    QTRY_COMPARE_WITH_TIMEOUT(m_Sim->OpenConnectionCount(), 0, 2000);
}

// Sockets and timers need an event loop, which the QCoreApplication made here provides.
QTEST_GUILESS_MAIN(TestStoreCancel)
#include "tst_storecancel.moc"
