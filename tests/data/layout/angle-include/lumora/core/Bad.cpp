// A core file that reaches the store above it in angle brackets.
#include <QString>
#include <store/LumoraData.h>
#include <vector>
