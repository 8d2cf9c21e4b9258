/*
 * Hands the command line to f_LumoraMain and returns its result.
 */
#include "app/LumoraMain.h"

int main(int argc, char** argv)
{
    return f_LumoraMain(argc, argv);
}
