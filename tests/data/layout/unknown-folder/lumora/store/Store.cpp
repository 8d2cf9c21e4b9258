#include "nowhere/Thing.h"
