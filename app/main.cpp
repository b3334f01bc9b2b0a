/*
 * Passes the command line to KickoffMain, whose result becomes the exit status.
 */
#include "app/Launch.h"

int main(int argc, char** argv) {
    return KickoffMain(argc, argv);
}
