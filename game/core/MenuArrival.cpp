/*
 * Stores the cup request, off until a match sets it.
 */
#include "game/core/MenuArrival.h"

bool MenuArrival::openCup = false;
