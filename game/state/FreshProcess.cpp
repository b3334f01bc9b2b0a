#include "game/state/FreshProcess.h"

#include <vector>

namespace FreshProcess {

namespace {

// Made on first use, so that registrations from any file's static initialisation find it.
std::vector<Reset>& Resets() {
    static std::vector<Reset> resets;
    return resets;
}

}  // namespace

bool OnReset(Reset reset) {
    Resets().push_back(reset);
    return true;
}

void ResetAll() {
    for (Reset reset : Resets()) reset();
}

}  // namespace FreshProcess
