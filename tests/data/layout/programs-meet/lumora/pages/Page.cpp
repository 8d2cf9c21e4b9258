#include "pages/Page.h"
#include "warpline/model/Points.h"
