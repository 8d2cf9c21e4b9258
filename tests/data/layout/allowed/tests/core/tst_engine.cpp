// A core test: its folder, what the core reaches, the simulator.
#include <QtTest>
#include <core/Engine.h>
#include "platform/UserFolders.h"
#include "model/Record.h"
#include "pjsim/Projector.h"
