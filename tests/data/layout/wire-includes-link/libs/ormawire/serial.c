#include "libs/ormalink/ormalink.h"
#include <QString>
#include <string.h>
