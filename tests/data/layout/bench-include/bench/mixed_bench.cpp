// A bench of Lumora that also reaches the correction tool's model.
#include "store/LumoraData.h"
#include "warpline/model/Points.h"
#include "app/Main.h"
