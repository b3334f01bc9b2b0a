#include "game/shop/Greetings.h"

// Greetings carries no data and no handlers: the greeting panel's content is scene data, and the
// class only lets the scene name the panel's component.
