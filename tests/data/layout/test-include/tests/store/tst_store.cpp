// A store test that reaches the pages above the store.
#include "store/LumoraData.h"
#include "pages/Page.h"
#include "../pages/PageFixture.h"
#include "TestHelpers.h"
#include "model/Record.h"
#include "../core/CoreFixture.h"
