// A bench of Lumora: anything the program is built from.
#include "pages/Page.h"
#include "core/Engine.h"
#include "platform/winmsg/WinMsg.h"
