/*
 * Keeps one process-wide flag, which a FreshProcess reset puts back to false.
 */
#include "game/core/MenuArrival.h"

#include "game/core/FreshProcess.h"

bool MenuArrival::openCup = false;
namespace {
[[maybe_unused]] const bool resetRequest =
    FreshProcess::OnReset([] { MenuArrival::openCup = false; });
}  // namespace
