// A fuzz target whose oracle compares both programs' readers of one file.
#include "store/LumoraData.h"
#include "warpline/model/Points.h"
