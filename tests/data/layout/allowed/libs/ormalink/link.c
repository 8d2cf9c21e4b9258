#include "libs/ormawire/ormawire.h"
#include <stdio.h>
