#pragma once

// The tool's tie to the Lumora that started it. Lumora hands the tool the
// link's secret on a socket that it made for this start and put on the
// tool's standard input; the process that made that socket is the host.
// The tool ends with its host, however the host ends: a crash and a kill
// included, and whatever the platform plugin (offscreen tells the tool
// nothing when Lumora goes).
namespace Qmsglobal {

// Called at the very start, before the application object, when a secret
// was read from fd. When fd is such a socket, asks the kernel to kill this
// process when its parent ends, then checks that the host is still its
// parent: a host that ended before the request was made (the spawn and
// the request race) has left the tool with another parent, and false says
// so; the tool then ends at once and never shows its window. True when
// the host is there, or when fd is no host's socket (a start by hand or by
// a test that pipes the secret in): there is nothing to watch.
bool WatchHost(int fd);

} // namespace Qmsglobal
