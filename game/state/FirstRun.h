#pragma once

#include "engine/Store.h"

// What a new player's save starts with. A key that was never written reads as 0, and for the
// sound and music switches 0 means off: a new player would start the game in silence. So the
// switches that have never been stored are stored as on (1). A switch that is stored, with any
// value, is the player's own choice and is left as it is, so a player who turned the music off
// keeps it off. Safe to call at any time and as often as wanted; it writes only on the first run,
// and never while the save could not be read yet (the player is not known to be new then).
void StoreFirstRunDefaults(engine::Store& store);
