#pragma once
#include "store/LumoraData.h"
