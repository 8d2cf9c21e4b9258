#pragma once

#include <QString>

// The per-user folders of the suite. Lumora keeps its settings, layout list,
// logs and traces in its own folder; the correction tool keeps its settings
// and work files in "Tools" below it. Both folders are created on demand.
//
// The base is the per-user data location (XDG_DATA_HOME, else
// HOME/.local/share). It must be an absolute path: the tool changes its
// working folder at start, so a relative base would name another folder in
// each program. A relative one is refused: the folders are then empty texts
// and CheckUserFolder says why.
namespace platform {

// True when the per-user base folder is usable; otherwise false and
// *problem (when given) says which setting is at fault. Both programs call
// it once at start, before anything changes the working folder.
bool CheckUserFolder(QString* problem = nullptr);

// "<per-user data location>/Halvane/Lumora", created when missing.
// Returns an empty text when the folder cannot be created or the base is
// refused.
QString LumoraUserFolder();

// "<LumoraUserFolder>/Tools", created when missing; empty when it cannot be.
QString ToolsUserFolder();

// Where the single-instance socket `name` of a program lives for this
// session: $XDG_RUNTIME_DIR/<name> when that folder is the user's own and
// shut to others; else <LumoraUserFolder>/<name>; else
// /tmp/<name>-<uid>/<name>, in a folder created owner-only and used only
// while it is a real folder of the user's, shut to others. Each candidate
// must fit a socket address. Empty when none is usable.
QString SessionSocketPath(const QString& name);

} // namespace platform
