#include "app/Options.h"

int main(int argc, char** argv) {
    return KickoffMain(argc, argv);
}
