#pragma once

#include <QString>

// The per-user folders of the suite. Lumora keeps its settings, layout list,
// logs and traces in its own folder; the correction tool keeps its settings
// and work files in "Tools" below it. Both folders are created on demand.
namespace platform {

// "<per-user data location>/Halvane/Lumora", created when missing.
// Returns an empty text when the folder cannot be created.
QString LumoraUserFolder();

// "<LumoraUserFolder>/Tools", created when missing; empty when it cannot be.
QString ToolsUserFolder();

} // namespace platform
