#include "core/CommandIF.h"
