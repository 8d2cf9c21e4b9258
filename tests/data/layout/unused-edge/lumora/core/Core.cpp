#include "platform/UserFolders.h"
