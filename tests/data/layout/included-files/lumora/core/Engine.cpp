#include "Codes.def"
#include "Engine.h"
