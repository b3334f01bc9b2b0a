/*
 * Defines the cup request flag, false at start and after a reset.
 */
#include "game/state/MenuArrival.h"

#include "game/state/FreshProcess.h"

bool MenuArrival::openCup = false;
namespace {
[[maybe_unused]] const bool resetRequest =
    FreshProcess::OnReset([] { MenuArrival::openCup = false; });
}  // namespace
