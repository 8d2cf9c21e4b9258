// A bench of the correction tool.
#include "libs/ormalink/ormalink.h"
#include "warpline/model/Points.h"
