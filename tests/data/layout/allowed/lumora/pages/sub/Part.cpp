#include "../Page.h"
#include "search/Search.h"
#include "widgets/Button.h"
