// A core file that reaches the store above it.
#include "core/CommandIF.h"

#include "store/LumoraData.h"
