#pragma once

#include <QtGlobal>

#include "scenesim/Geometry.h"

// One full run of the multi-screen page on the simulated scene; prints its
// figures. 0 when the run ended, 1 when it did not within an hour, 2 when
// the rig could not be set up.
int RunFullAdjustment(scenesim::Layout layout, double timeScale, quint64 seed);
