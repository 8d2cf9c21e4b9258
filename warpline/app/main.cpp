/*
 * Passes the command line to WarplineMain and returns its result.
 */
#include "warpline/app/WarplineMain.h"

int main(int argc, char** argv)
{
    return WarplineMain(argc, argv);
}
