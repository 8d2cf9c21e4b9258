#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

#include "pjsim/Frame.h"
#include "pjsim/Projector.h"

class QSocketNotifier;

namespace pjsim {

// The projectors of the pjsim program: like a Cluster, but every listening
// socket and connection is a plain non-blocking socket in one epoll set,
// and every timed write waits in one ordered queue behind one timer. The
// event loop watches one descriptor and runs one timer, however many
// projectors and connections there are, so that a process can answer
// hundreds of projectors at full pace.
//
// Each projector's answers come from its Projector (Respond): the same
// command table, state and scripts as a projector of a Cluster. Its own
// listening socket and connection signals are not used. Linux only.
class EpollCluster : public QObject
{
    Q_OBJECT

public:
    explicit EpollCluster(QObject* parent = nullptr);
    ~EpollCluster() override;

    // Starts count projectors on 127.0.0.1 (or address, which must lie in
    // 127.0.0.0/8) at firstPort, firstPort + 1, ... (with firstPort 0, each
    // on a free port). False, with none left running, when one of them
    // cannot listen or the address is not a loopback one.
    bool Start(quint16 firstPort, int count);
    bool Start(const QHostAddress& address, quint16 firstPort, int count);
    void Stop();

    int Count() const;
    Projector* At(int index) const;
    quint16 Port(int index) const;
    QHostAddress Address() const;

    // Called with every frame a projector receives (outgoing false, the
    // frame as it came) and every answer it writes (outgoing true, the
    // bytes of one write), in the order they pass.
    using TrafficObserver =
        std::function<void(int projector, bool outgoing, const QByteArray& bytes)>;
    void SetTrafficObserver(TrafficObserver observer);

private:
    struct Connection
    {
        int fd = -1;
        int projector = -1;
        // Bumped when the slot is freed: writes still queued for an older
        // connection in the slot are dropped.
        quint32 generation = 0;
        FrameReader reader;
        // Bytes not yet cut into a text line or handed to the reader.
        QByteArray input;
        std::deque<Projector::Write> writes;
        // A timed write of this connection is in the queue.
        bool scheduled = false;
        // Bytes the kernel did not take yet, and a close waiting for them.
        QByteArray output;
        bool closeWhenFlushed = false;
        bool watchingOutput = false;
    };
    struct Due
    {
        qint64 dueMs;
        quint64 order;
        int connection;
        quint32 generation;
        bool operator>(const Due& other) const
        {
            return dueMs != other.dueMs ? dueMs > other.dueMs : order > other.order;
        }
    };

    void OnReadable();
    void OnTimer();
    void Accept(int listener);
    void Read(int index);
    void Flush(int index);
    void CloseConnection(int index);
    void Schedule(int index);
    void RunWrite(int index);
    void ArmTimer();
    void Watch(int index, bool output);
    static qint64 NowMs();

    int m_nEpollFd = -1;
    std::unique_ptr<QSocketNotifier> m_Notifier;
    QTimer m_Timer;
    QList<Projector*> m_Projectors;
    std::vector<int> m_ListenFds;
    std::vector<quint16> m_Ports;
    std::vector<Connection> m_Connections;
    std::vector<int> m_FreeConnections;
    std::priority_queue<Due, std::vector<Due>, std::greater<Due>> m_Due;
    quint64 m_nOrder = 0;
    QHostAddress m_Address;
    TrafficObserver m_Observer;
};

} // namespace pjsim
