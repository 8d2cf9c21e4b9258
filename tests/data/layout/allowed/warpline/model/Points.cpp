#include "platform/UserFolders.h"
#include "libs/ormalink/ormalink.h"
#include <QString>
