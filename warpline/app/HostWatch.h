#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

// The tool's tie to the Lumora that started it. Lumora hands the tool the
// link's secret on a socket that it made for this start and put on the
// tool's standard input; the process that made that socket is the host.
// The tool ends with its host, however the host ends: a crash and a kill
// included, and whatever the platform plugin (offscreen tells the tool
// nothing when Lumora goes). A host that goes while the tool's window
// stands gets the same unload as a host that destroys that window: the
// settings written, the projector taken out of the states the tool put it
// in; one that goes before ends the tool at once.
namespace Qmsglobal {

// How long the unload after the host's end may take before the process
// ends regardless (a projector that no longer answers, a box left open).
constexpr unsigned kHostGoneUnloadSeconds = 10;

// Called at the very start, before the application object, when a secret
// was read from fd. When fd is such a socket, asks the kernel for a signal
// when its parent ends, then checks that the host is still its parent: a
// host that ended before the request was made (the spawn and the request
// race) has left the tool with another parent, and false says so; the tool
// then ends at once and never shows its window. Until a HostGoneNotice
// stands, the host's end ends the process at once. True when the host is
// there, or when fd is no host's socket (a start by hand or by a test that
// pipes the secret in): there is nothing to watch.
bool WatchHost(int fd);

// From its construction on, the host's end is reported by HostGone from
// the event loop (never from the signal itself) and the process ends at
// the latest kHostGoneUnloadSeconds after it. Made once the main window
// stands; without a watched host it never reports.
class HostGoneNotice : public QObject
{
    Q_OBJECT
public:
    explicit HostGoneNotice(QObject* parent = nullptr);
    ~HostGoneNotice() override;

signals:
    void HostGone();

private:
    void Drain();
    std::unique_ptr<QSocketNotifier> m_Notifier;
};

} // namespace Qmsglobal
