#pragma once

#include <QList>
#include <QObject>

#include "pjsim/Projector.h"

namespace pjsim {

// Several simulated projectors side by side on 127.0.0.1.
class Cluster : public QObject
{
    Q_OBJECT

public:
    explicit Cluster(QObject* parent = nullptr);
    ~Cluster() override;

    // Starts count projectors on firstPort, firstPort + 1, ... (with
    // firstPort 0, each on a free port). False, with none left running,
    // when one of them cannot listen.
    bool Start(quint16 firstPort, int count);
    void Stop();

    int Count() const;
    Projector* At(int index) const;
    QList<Projector*> Projectors() const;

private:
    QList<Projector*> m_Projectors;
};

// A port on 127.0.0.1 at which a connection attempt neither succeeds nor
// fails: its listening socket takes no connection and its queue is kept
// full, so further handshakes get no answer until they time out. It stands
// in for a projector that is switched off or unreachable. Linux only.
class StalledPort
{
public:
    StalledPort() = default;
    ~StalledPort();
    StalledPort(const StalledPort&) = delete;
    StalledPort& operator=(const StalledPort&) = delete;

    bool Open();
    void Close();
    quint16 Port() const;

private:
    int m_nListenFd = -1;
    QList<int> m_FillerFds;
    quint16 m_Port = 0;
};

} // namespace pjsim
